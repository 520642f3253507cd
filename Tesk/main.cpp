// Tesk: the wizard in front of the field calculator Pondrix.
#include "wizard/wizard_state.h"
#include "wizard_navigator.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    // No region or focus field of the region window holds text yet.
    for (bool *flag : {&wizard.zop_is_set, &wizard.Nxp_is_set, &wizard.Nyp_is_set, &wizard.dxp_is_set, &wizard.dyp_is_set,
                       &wizard.zminpr_is_set, &wizard.phipr_is_set, &wizard.Nrpr_is_set, &wizard.Nzpr_is_set,
                       &wizard.drpr_is_set, &wizard.dzpr_is_set, &wizard.xF_is_set, &wizard.yF_is_set, &wizard.zF_is_set})
        *flag = false;

    QApplication app(argc, argv);

    // The wizard speaks Russian whatever the locale: Qt's own texts (file
    // dialog, edit menus) follow when the Qt translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    // The first parameter window lives until the event loop returns; the pages
    // after it come and go with the steps.
    WizardNavigator navigator;
    navigator.start();
    return app.exec();
}
