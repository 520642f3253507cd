// Tesk: the wizard in front of the field calculator Pondrix.
#include "mainwindow.h"
#include "wizard_state.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    // No region or focus field of the region window holds text yet.
    for (bool *flag : {&ws.zop_is_set, &ws.Nxp_is_set, &ws.Nyp_is_set, &ws.dxp_is_set, &ws.dyp_is_set,
                       &ws.zminpr_is_set, &ws.phipr_is_set, &ws.Nrpr_is_set, &ws.Nzpr_is_set,
                       &ws.drpr_is_set, &ws.dzpr_is_set, &ws.xF_is_set, &ws.yF_is_set, &ws.zF_is_set})
        *flag = false;

    QApplication app(argc, argv);

    // The wizard speaks Russian whatever the locale: Qt's own texts (file
    // dialog, edit menus) follow when the Qt translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    MainWindow window;
    window.show();
    return app.exec();
}
