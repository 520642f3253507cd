#pragma once
// The wizard's page order. The pages know nothing of one another: their Back and
// Next buttons ask for a step (stepAsked), and the navigator decides where the
// step leads (nextId), makes the page, places it, writes the flags the step
// writes, leaves the old page and enters the new one with its state. It also
// keeps the pages' lifecycle: a page a step made is freed once a later step
// leaves it; the parameter window made at start-up lives as long as the
// navigator; a preview goes with the parameter window it was built with.
// One step a click: a page a step has left asks in vain (a double click whose
// second click reaches the old page before it is gone), and the page a click's
// step shows ignores the presses that make a double click with that click's
// (further clicks of a double or impatient click that reach the new page in the
// old one's place).

#include "wizard/double_click_guard.h"
#include "wizard/page_step.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class MainWindow;
class QWidget;

class WizardNavigator : public QObject {
    Q_OBJECT
public:
    // The pages, in the wizard's order.
    enum Page {
        Page_Parameters,        // MainWindow
        Page_Preview,           // Show_Tesk_wnd
        Page_Region,            // plane_ch_wnd
        Page_TransverseQuality, // RadialQuality_wnd
        Page_AxialQuality,      // AxialQuality_wnd
        Page_None               // no page lies that way
    };

    WizardNavigator();
    ~WizardNavigator() override;

    // The first page: a parameter window with its preview, shown.
    MainWindow *start();

    // A new page of that kind as a step makes it: listened to by this navigator
    // and freed once a step leaves it; not placed, filled nor shown. A parameter
    // window comes with its own preview.
    QWidget *makePage(Page id);

    // Where a step asked on `tab` of page `from` leads: the whole page order.
    static Page nextId(Page from, PageStep step, int tab);

    // Where the region window opens when it follows a preview with geometry
    // `page` whose frame stands at `framePos`: a preview smaller than the region
    // window's form (701 x 529) hands over that size at its frame position, a
    // larger one its own geometry.
    static QRect regionWindowGeometry(const QRect &page, const QPoint &framePos);

private:
    // A new page of class P that asks this navigator for its steps as page `id`.
    template <class P> P *made(Page id);
    void step(QWidget *from, Page fromId, PageStep step, int tab);
    static void writeStepFlags(Page from, Page to);
    void leave(QWidget *from, QWidget *to);
    void enter(QWidget *page, Page to, QWidget *from, Page fromId, int tab);
    QWidget *holderOf(QWidget *page) const;

    QPointer<MainWindow> m_first;        // made at start-up, never freed by a step
    QList<QPointer<QWidget>> m_pages;    // every page made here, the first one included
    QList<QPointer<QWidget>> m_left;     // the pages a step has left, until they are freed
    DoubleClickGuard m_doubleClick;      // the further presses of a click that made a step
};
