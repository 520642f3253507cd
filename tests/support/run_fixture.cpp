/*
 * Drives end-to-end runs through the GUI. It builds an application folder with the calculator
 * installed and resets the global wizard state for a case. It clicks a run button and waits for
 * the done marker, then identifies the result window a show button opened by comparing the visible
 * result windows before and after the click. fieldPageThatRan combines opening the region window,
 * typing the region and running.
 */
#include "run_fixture.h"

#include "region/plane_ch_wnd.h"
#include "results/result_main_and_side_wnd.h"
#include "results/result_wnd.h"
#include "results/result_wnd_qual.h"
#include "wizard/wizard_state.h"

#include <QApplication>
#include <QDebug>
#include <QPushButton>

namespace tesk_test {

std::unique_ptr<AppFolder> appFolderWithCalculator(bool estimations)
{
    auto app = std::make_unique<AppFolder>();
    // && short-circuits, so the estimation scripts are not installed once the calculator has
    // failed.
    bool ok = app->installCalculator();
    if (estimations)
        ok = ok && app->installAppFile(QStringLiteral("main_max/Pondrix.sh")) &&
             app->installAppFile(QStringLiteral("side_max/Pondrix.sh"));
    if (!ok) {
        qWarning() << "the calculator could not be put into" << app->path();
        return nullptr;
    }
    return app;
}

void startWizard(const QList<QList<double>> &elements)
{
    wizard = WizardState();
    setSmallArray(wizard);
    wizard.Elem = elements;
    // zF is 0.08 m, the 8 cm focal plane the region constants use. x and y keep the values
    // WizardState() gives them.
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
    wizard.zF = 0.08;
}

bool runAndWait(const AppFolder &app, QWidget *page, const char *runButton, const QString &folder)
{
    return startRun(page, runButton) && app.waitForDone(folder);
}

plane_ch_wnd *fieldPageThatRan(const AppFolder &app, int tab, const QStringList &region)
{
    plane_ch_wnd *page = openRegionWindow(tab, region);
    // Tab 0 runs from pushButton_4 and any other tab from pushButton_3; both runs work in the calc
    // folder.
    return runAndWait(app, page, tab == 0 ? "pushButton_4" : "pushButton_3", QStringLiteral("calc")) ? page
                                                                                                    : nullptr;
}

QList<QWidget *> shownResultWindows()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((qobject_cast<Result_wnd *>(w) || qobject_cast<Result_Wnd_qual *>(w) ||
             qobject_cast<Result_Main_and_Side_wnd *>(w)) &&
            w->isVisible())
            out << w;
    return out;
}

QWidget *clickShow(QWidget *page, const char *showButton)
{
    const QList<QWidget *> before = shownResultWindows();
    // Any message box caught during the click counts as failure, even if a window also opened.
    ModalCatcher catcher;
    button(page, showButton)->click();
    catcher.stop();
    if (catcher.count() != 0) {
        qWarning() << "unexpected box:" << catcher.texts();
        return nullptr;
    }
    QList<QWidget *> opened = shownResultWindows();
    // Windows already shown are subtracted. Only exactly one new window counts; none or two give
    // null.
    for (QWidget *w : before)
        opened.removeAll(w);
    return opened.size() == 1 ? opened.first() : nullptr;
}

} // namespace tesk_test
