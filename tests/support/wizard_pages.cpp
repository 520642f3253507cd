/*
 * Drives the wizard from its first window to the page a test asks for by clicking the pages'
 * buttons in a user's order, loading the example first, and leaves the shared wizard state reset
 * to the small array with a focus. It also lists the visible windows by class name and frees pages
 * posted for deletion.
 */
#include "wizard_pages.h"

#include "array/mainwindow.h"
#include "array/show_tesk_wnd.h"
#include "quality/axialquality_wnd.h"
#include "quality/radialquality_wnd.h"
#include "region/plane_ch_wnd.h"
#include "wizard/wizard_state.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace tesk_test {

// A fresh state, then the small array with zF at 0.08 m; all three focus coordinates are marked
// set, with x and y kept at their defaults.
void resetWizard()
{
    wizard = WizardState();
    setSmallArray(wizard);
    wizard.zF = 0.08;
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
}

QWidget *reach(WizardNavigator &navigator, WizardNavigator::Page page, int tab)
{
    using N = WizardNavigator;
    MainWindow *first = navigator.start();
    if (!QTest::qWaitForWindowExposed(first))
        return nullptr;
    {
        // Scoped, so the catcher stops once the example's box has been answered with Ok.
        ModalCatcher note;
        button(first, "pushButton_5")->click(); // the example
    }
    if (page == N::Page_Parameters)
        return first;
    button(first, "pushButton_2")->click();
    auto *preview = static_cast<Show_Tesk_wnd *>(first->previewPage());
    if (page == N::Page_Preview) {
        preview->setCurrentIndex(tab);
        return preview;
    }
    button(preview, "pushButton_4")->click();
    plane_ch_wnd *region = shownPage<plane_ch_wnd>();
    // The axial quality page, and tab 1 of the region page, go through the region window's second
    // tab and its buttons; every other page uses the first.
    const bool axial = page == N::Page_AxialQuality || (page == N::Page_Region && tab == 1);
    region->setCurrentIndex(axial ? 1 : 0);
    button(region, axial ? "Button_def_2" : "Button_def")->click();
    if (page == N::Page_Region)
        return region;
    button(region, axial ? "pushButton_9" : "pushButton_7")->click();
    return axial ? static_cast<QWidget *>(shownPage<AxialQuality_wnd>()) : shownPage<RadialQuality_wnd>();
}

QStringList shownWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << QString::fromLatin1(w->metaObject()->className());
    return names;
}

// Delivers pending DeferredDelete events now, so pages closed with deleteLater are freed before
// the next step.
void freeLeftPages() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace tesk_test
