#include "wizard_navigator.h"

#include "array/mainwindow.h"
#include "array/show_tesk_wnd.h"
#include "quality/axialquality_wnd.h"
#include "quality/radialquality_wnd.h"
#include "region/plane_ch_wnd.h"
#include "wizard/messages.h"
#include "wizard/plane.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QIcon>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// The region window's form size: the least a preview hands over to it.
constexpr int kRegionFormWidth = 701;
constexpr int kRegionFormHeight = 529;

// The preview's front view: Back from there names the parameter window anew.
constexpr int kFrontViewTab = 0;

bool isQuality(WizardNavigator::Page page)
{
    return page == WizardNavigator::Page_TransverseQuality || page == WizardNavigator::Page_AxialQuality;
}

// The plane of a quality window, and the quality window of a plane.
Plane qualityPlane(WizardNavigator::Page page)
{
    return page == WizardNavigator::Page_AxialQuality ? Plane::Axial : Plane::Transverse;
}

WizardNavigator::Page qualityPage(Plane plane)
{
    return plane == Plane::Axial ? WizardNavigator::Page_AxialQuality : WizardNavigator::Page_TransverseQuality;
}

// A quality window takes the region of its plane as it stands in `wizard`; the
// focus stays behind, as the quality window moves it over a region of its own.
template <class Quality, class... Region> void enterQuality(Quality *page, Region... region)
{
    page->SetCalcData(region...);
    page->SetScaleGL();
    page->show();
}

} // namespace

WizardNavigator::WizardNavigator() = default;

WizardNavigator::~WizardNavigator()
{
    // The pages still here go with the navigator; a parameter window takes its
    // preview along.
    for (const QPointer<QWidget> &page : m_pages)
        delete page.data();
}

MainWindow *WizardNavigator::start()
{
    m_first = static_cast<MainWindow *>(makePage(Page_Parameters));
    m_first->show();
    return m_first;
}

template <class P> P *WizardNavigator::made(Page id)
{
    auto *page = new P(nullptr);
    connect(page, &P::stepAsked, this, [this, page, id](PageStep way, int tab) { step(page, id, way, tab); });
    return page;
}

QWidget *WizardNavigator::makePage(Page id)
{
    // Pages freed since are forgotten.
    m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(), [](const QPointer<QWidget> &p) { return p.isNull(); }),
                  m_pages.end());
    QWidget *page = nullptr;
    switch (id) {
    case Page_Parameters: {
        // Every parameter window is built with a preview of its own, which it holds.
        std::unique_ptr<QWidget> preview(made<Show_Tesk_wnd>(Page_Preview));
        auto *params = made<MainWindow>(Page_Parameters);
        params->setPreviewPage(std::move(preview));
        page = params;
        break;
    }
    case Page_Preview: page = made<Show_Tesk_wnd>(id); break;
    case Page_Region: page = made<plane_ch_wnd>(id); break;
    case Page_TransverseQuality: page = made<RadialQuality_wnd>(id); break;
    case Page_AxialQuality: page = made<AxialQuality_wnd>(id); break;
    case Page_None: return nullptr;
    }
    m_pages << page;
    return page;
}

WizardNavigator::Page WizardNavigator::nextId(Page from, PageStep step, int tab)
{
    const bool next = step == PageStep::Next;
    switch (from) {
    case Page_Parameters:
        return next ? Page_Preview : Page_None;
    case Page_Preview:
        return next ? Page_Region : Page_Parameters;
    case Page_Region:
        if (!next)
            return Page_Preview;
        return qualityPage(planeOfTab(tab));
    case Page_TransverseQuality:
    case Page_AxialQuality:
        return next ? Page_None : Page_Region;
    case Page_None:
        break;
    }
    return Page_None;
}

QRect WizardNavigator::regionWindowGeometry(const QRect &page, const QPoint &framePos)
{
    if (page.width() < kRegionFormWidth || page.height() < kRegionFormHeight)
        return QRect(framePos.x(), framePos.y(), kRegionFormWidth, kRegionFormHeight);
    return page;
}

// Every step: the next page, made anew ("Продолжить" shows the preview built with
// its parameter window instead), the flags of the step, the old page's geometry,
// the old page left, the new one entered. The old page closes before the new one
// shows, within this one call: the show cancels the end the toolkit plans when
// its last visible window closes, so a step never ends the program.
void WizardNavigator::step(QWidget *from, Page fromId, PageStep way, int tab)
{
    // A page once left is never the current page again (every visit makes a new
    // one): what it asks now comes from a click that was on its way before the
    // step it already took, and a second step would open a second next page.
    if (m_left.contains(from))
        return;
    const Page to = nextId(fromId, way, tab);
    if (to == Page_None)
        return;
    QWidget *page = fromId == Page_Parameters ? static_cast<MainWindow *>(from)->previewPage() : makePage(to);
    writeStepFlags(fromId, to);
    page->setGeometry(fromId == Page_Preview && to == Page_Region
                          ? regionWindowGeometry(from->geometry(), from->pos())
                          : from->geometry());
    leave(from, page);
    enter(page, to, from, fromId, tab);
    m_doubleClick.pageShown(page);
}

// The plane and view flags the steps write, all of them here (what each writes
// is said where the plane's flags are kept).
void WizardNavigator::writeStepFlags(Page from, Page to)
{
    if (from == Page_Preview && to == Page_Region)
        stepFlagsPreviewToRegion();
    else if (isQuality(from) && to == Page_Region)
        stepFlagsQualityToRegion(qualityPlane(from));
    else if (from == Page_Region && isQuality(to))
        stepFlagsRegionToQuality(qualityPlane(to));
}

// The old page closes (a close made by the program asks nothing) and, when it is
// not the first parameter window, is freed once the step is over: the step runs
// inside one of the page's own slots. A parameter window and its preview count
// as one page: a step between them frees nothing, and a step that leaves the
// preview frees the parameter window that holds it.
void WizardNavigator::leave(QWidget *from, QWidget *to)
{
    m_left.erase(std::remove_if(m_left.begin(), m_left.end(), [](const QPointer<QWidget> &p) { return p.isNull(); }),
                 m_left.end());
    m_left << from;
    from->close();
    QWidget *left = holderOf(from);
    if (left != holderOf(to) && left != m_first.data())
        left->deleteLater();
}

QWidget *WizardNavigator::holderOf(QWidget *page) const
{
    for (const QPointer<QWidget> &p : m_pages)
        if (auto *params = qobject_cast<MainWindow *>(p.data()); params && params->previewPage() == page)
            return params;
    return page;
}

// A page filled with its state and shown, as the step into it asks.
void WizardNavigator::enter(QWidget *page, Page to, QWidget *from, Page fromId, int tab)
{
    switch (to) {
    case Page_Parameters: {
        auto *params = static_cast<MainWindow *>(page);
        params->not_first();
        // Back from the front view names the window anew; from the 3D view it
        // keeps the title it was built with.
        if (tab == kFrontViewTab) {
            params->setWindowTitle(tesk::msg::kParameterWindowBackTitle);
            params->setWindowIcon(QIcon(windowIconPath()));
        }
        params->show();
        return;
    }
    case Page_Preview:
        page->show();
        return;
    case Page_Region: {
        auto *region = static_cast<plane_ch_wnd *>(page);
        if (fromId == Page_Preview) {
            region->SetFocusDefault();
            region->show();
            region->CheckData();
            return;
        }
        // Back from a quality window: the tab of its plane, filled with the
        // texts of its field-calculation column.
        if (fromId == Page_TransverseQuality) {
            const QStringList t = static_cast<RadialQuality_wnd *>(from)->fieldCalcTexts();
            region->NotFirst_poper(t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
        } else {
            const QStringList t = static_cast<AxialQuality_wnd *>(from)->fieldCalcTexts();
            region->NotFirst_prodol(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
        }
        region->show();
        return;
    }
    case Page_TransverseQuality:
        enterQuality(static_cast<RadialQuality_wnd *>(page), wizard.zop, wizard.rxp, wizard.ryp, wizard.Nxp,
                     wizard.Nyp, wizard.dxp, wizard.dyp);
        return;
    case Page_AxialQuality:
        enterQuality(static_cast<AxialQuality_wnd *>(page), wizard.zminpr, wizard.zmaxpr, wizard.rpr,
                     wizard.phipr, wizard.Nrpr, wizard.Nzpr, wizard.drpr, wizard.dzpr);
        return;
    case Page_None:
        return;
    }
}
