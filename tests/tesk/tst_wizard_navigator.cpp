// The page order: where each step leads, where the region window opens after
// the preview, the whole road walked page by page, one step a click (a double
// click's second click, or further quick clicks, on the old page or on the new
// one in its place), and the lifecycle of the pages the navigator makes.
#include "wizard_navigator.h"

#include "array/mainwindow.h"
#include "array/scene3D.h"
#include "array/show_tesk_wnd.h"
#include "quality/axialquality_wnd.h"
#include "quality/radialquality_wnd.h"
#include "region/plane_ch_wnd.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleHints>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>

using namespace tesk_test;

Q_DECLARE_METATYPE(WizardNavigator::Page)
Q_DECLARE_METATYPE(PageStep)

namespace {

// What a step left behind is freed once the step's slot has returned.
void freeLeftPages()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The class names of the shown top-level windows.
QStringList shownWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << QString::fromLatin1(w->metaObject()->className());
    return names;
}

template <class Page> Page *shownPage()
{
    return visibleTopLevels<Page>().value(0);
}

int livePages()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<MainWindow *>(w) || qobject_cast<Show_Tesk_wnd *>(w) || qobject_cast<plane_ch_wnd *>(w) ||
                     qobject_cast<AxialQuality_wnd *>(w) || qobject_cast<RadialQuality_wnd *>(w)
                 ? 1
                 : 0;
    return n;
}

// A click of the left button at the screen point `global` of `window` as the
// window system hands it over: the press at event time `time`, the release 10 ms
// later, queued for that window and delivered by the next pass of the event
// loop, to that window whatever has become of it since.
void queueClick(QWindow *window, const QPoint &global, ulong time)
{
    using W = QWindowSystemInterface;
    const QPointF local = window->mapFromGlobal(global);
    W::handleMouseEvent<W::AsynchronousDelivery>(window, time, local, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
    W::handleMouseEvent<W::AsynchronousDelivery>(window, time + 10, local, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
}

void deliverQueued()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The page `page` shown on `tab`, reached from the start as a user does: the
// example, "Продолжить", Next to the region window and its defaults, Next to
// the quality window of the tab's plane.
QWidget *reach(WizardNavigator &navigator, WizardNavigator::Page page, int tab)
{
    using N = WizardNavigator;
    MainWindow *first = navigator.start();
    if (!QTest::qWaitForWindowExposed(first))
        return nullptr;
    {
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
    const bool axial = page == N::Page_AxialQuality || (page == N::Page_Region && tab == 1);
    region->setCurrentIndex(axial ? 1 : 0);
    button(region, axial ? "Button_def_2" : "Button_def")->click();
    if (page == N::Page_Region)
        return region;
    button(region, axial ? "pushButton_9" : "pushButton_7")->click();
    return axial ? static_cast<QWidget *>(shownPage<AxialQuality_wnd>()) : shownPage<RadialQuality_wnd>();
}

// A preview once the region holds values: the region window reached on its
// transverse tab with its defaults, then Back to a new preview, shown on `tab`.
QWidget *previewWithRegion(WizardNavigator &navigator, int tab)
{
    QWidget *region = reach(navigator, WizardNavigator::Page_Region, 0);
    if (!region)
        return nullptr;
    button(region, "pushButton_8")->click();
    auto *preview = shownPage<Show_Tesk_wnd>();
    preview->setCurrentIndex(tab);
    return preview;
}

// Event times for a test's clicks, each far beyond the last: the clock the
// window system stamps its events with, which no test waits for.
ulong nextEventTime()
{
    static ulong time = 1000000;
    return time += 100000;
}

QPoint centreOf(const QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// A click on `b` at event time `time`, queued as above for the window of b's page.
void queueClick(QPushButton *b, ulong time)
{
    queueClick(b->window()->windowHandle(), centreOf(b), time);
}

// The platform's double-click time, ms: the gaps between presses are parts of it.
int doubleClickTime()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// The event time `fraction` of the double-click time after `time`, on the
// window system's clock, which counts 32-bit milliseconds and wraps.
ulong timeAfter(ulong time, double fraction)
{
    return quint32(time + ulong(std::lround(fraction * doubleClickTime())));
}

// A step a click made: the click through the window system at the Next of
// `region` (the region window on its transverse tab), its press's event time,
// and the transverse quality window it opened, settled and shown at that point
// (null when the click did not open it there).
struct ClickedStep {
    QPoint point;
    ulong time = 0;
    QWidget *opened = nullptr;
};

ClickedStep clickNext(QWidget *region)
{
    ClickedStep step;
    if (!settledOnScreen(region))
        return step;
    step.point = centreOf(tesk_test::button(region, "pushButton_7"));
    step.time = nextEventTime();
    if (clickAt(step.point, step.time) != region->windowHandle() ||
        shownWindows() != QStringList{QStringLiteral("RadialQuality_wnd")})
        return step;
    QWidget *opened = shownPage<QWidget>();
    if (settledOnScreen(opened) &&
        QTest::qWaitFor([&] { return QGuiApplication::topLevelAt(step.point) == opened->windowHandle(); }))
        step.opened = opened;
    return step;
}

// A click on the transverse region window's Next, made through the window
// system, and what it left: the quality window it opened, and a catcher armed
// after the region was reached that counts every modal box since.
struct ClickedFromRegion {
    AppFolder app; // the example's element file beside the program
    WizardNavigator navigator;
    QWidget *region = reach(navigator, WizardNavigator::Page_Region, 0);
    ModalCatcher none;
    ClickedStep step = region ? clickNext(region) : ClickedStep{};
};

// The mouse presses, releases, double clicks and moves with a button held that
// reach `page` or any widget on it, as "type name" items, whichever window the
// window system gave them to.
class PageMouseSpy : public QObject {
public:
    explicit PageMouseSpy(QWidget *page) : m_page(page) { qApp->installEventFilter(this); }
    const QStringList &seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const char *type = e->type() == QEvent::MouseButtonPress      ? "press"
                           : e->type() == QEvent::MouseButtonRelease  ? "release"
                           : e->type() == QEvent::MouseButtonDblClick ? "double click"
                           : e->type() == QEvent::MouseMove && static_cast<QMouseEvent *>(e)->buttons() != Qt::NoButton
                               ? "move"
                               : nullptr;
        auto *w = qobject_cast<QWidget *>(o);
        if (type && w && m_page && (w == m_page || m_page->isAncestorOf(w)))
            m_seen << QString::fromLatin1(type) + QLatin1Char(' ') + w->objectName();
        return false;
    }

private:
    QPointer<QWidget> m_page;
    QStringList m_seen;
};

} // namespace

class TestWizardNavigator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nextId_data();
    void nextId();
    void regionGeometryRule_data();
    void regionGeometryRule();
    void wholeRoad();
    void doubleClickStepsOnce_data();
    void doubleClickStepsOnce();
    void secondClickOfDoubleClick_data();
    void secondClickOfDoubleClick();
    void pressOnAnotherWindowIsTaken();
    void ignoredDragMovesNoWidget();
    void lostReleaseTakesNextClick();
    void keyboardStepTakesNextClick();
    void roundTripsFreeLeftPages();
};

void TestWizardNavigator::init()
{
    wizard = WizardState();
    setSmallArray(wizard);
    wizard.zF = 0.08;
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
}

void TestWizardNavigator::cleanup()
{
    deleteTopLevels();
}

void TestWizardNavigator::nextId_data()
{
    using N = WizardNavigator;
    QTest::addColumn<N::Page>("from");
    QTest::addColumn<PageStep>("step");
    QTest::addColumn<int>("tab");
    QTest::addColumn<N::Page>("to");
    const PageStep next = PageStep::Next, back = PageStep::Back;
    QTest::newRow("continue") << N::Page_Parameters << next << 0 << N::Page_Preview;
    QTest::newRow("nothing before the parameters") << N::Page_Parameters << back << 0 << N::Page_None;
    QTest::newRow("preview back, front view") << N::Page_Preview << back << 0 << N::Page_Parameters;
    QTest::newRow("preview back, 3D") << N::Page_Preview << back << 1 << N::Page_Parameters;
    QTest::newRow("preview next, front view") << N::Page_Preview << next << 0 << N::Page_Region;
    QTest::newRow("preview next, 3D") << N::Page_Preview << next << 1 << N::Page_Region;
    QTest::newRow("region back, transverse") << N::Page_Region << back << 0 << N::Page_Preview;
    QTest::newRow("region back, axial") << N::Page_Region << back << 1 << N::Page_Preview;
    QTest::newRow("region next, transverse") << N::Page_Region << next << 0 << N::Page_TransverseQuality;
    QTest::newRow("region next, axial") << N::Page_Region << next << 1 << N::Page_AxialQuality;
    QTest::newRow("transverse quality back") << N::Page_TransverseQuality << back << 0 << N::Page_Region;
    QTest::newRow("axial quality back") << N::Page_AxialQuality << back << 0 << N::Page_Region;
    QTest::newRow("nothing after transverse quality") << N::Page_TransverseQuality << next << 0 << N::Page_None;
    QTest::newRow("nothing after axial quality") << N::Page_AxialQuality << next << 0 << N::Page_None;
}

void TestWizardNavigator::nextId()
{
    QFETCH(WizardNavigator::Page, from);
    QFETCH(PageStep, step);
    QFETCH(int, tab);
    QFETCH(WizardNavigator::Page, to);
    QCOMPARE(WizardNavigator::nextId(from, step, tab), to);
}

void TestWizardNavigator::regionGeometryRule_data()
{
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("expected");
    const QPoint frame(7, 5);
    QTest::newRow("narrower") << QRect(10, 30, 700, 600) << QRect(frame, QSize(701, 529));
    QTest::newRow("lower") << QRect(10, 30, 900, 528) << QRect(frame, QSize(701, 529));
    QTest::newRow("both smaller") << QRect(10, 30, 467, 342) << QRect(frame, QSize(701, 529));
    QTest::newRow("exactly the form") << QRect(10, 30, 701, 529) << QRect(10, 30, 701, 529);
    QTest::newRow("larger") << QRect(10, 30, 1000, 800) << QRect(10, 30, 1000, 800);
}

void TestWizardNavigator::regionGeometryRule()
{
    QFETCH(QRect, page);
    QFETCH(QRect, expected);
    QCOMPARE(WizardNavigator::regionWindowGeometry(page, QPoint(7, 5)), expected);
}

// Every page of the road, there and back, from the first parameter window on: one
// page shown at a time in the place of the one before, no question asked, each
// page left freed but the first parameter window and the preview it holds, and
// everything gone with the navigator.
void TestWizardNavigator::wholeRoad()
{
    AppFolder app; // the example's element file beside the program
    const QRect place(40, 30, 1000, 760);
    const auto shownAlone = [&](const char *className) {
        return shownWindows() == QStringList{QString::fromLatin1(className)} &&
               shownPage<QWidget>()->geometry() == place;
    };
    QPointer<MainWindow> first;
    QPointer<QWidget> firstPreview;
    {
        WizardNavigator navigator;
        first = navigator.start();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QCOMPARE(shownWindows(), QStringList{"MainWindow"});
        {
            ModalCatcher note;
            button(first, "pushButton_5")->click(); // the example
        }
        first->setGeometry(place);
        firstPreview = first->previewPage();

        ModalCatcher none;
        button(first, "pushButton_2")->click();
        freeLeftPages();
        QVERIFY(shownAlone("Show_Tesk_wnd"));
        QVERIFY(firstPreview->isVisible());

        button(firstPreview, "pushButton_4")->click();
        freeLeftPages();
        QVERIFY(shownAlone("plane_ch_wnd"));
        QVERIFY(first && firstPreview); // the start-up window and its preview live on

        // On from each tab to the quality window of its plane, with the region, and back.
        struct Leg {
            int tab;
            const char *defaults, *next, *quality, *count, *countText;
        };
        for (const Leg &leg : {Leg{1, "Button_def_2", "pushButton_9", "AxialQuality_wnd", "lineEdit_15", "241"},
                               Leg{0, "Button_def", "pushButton_7", "RadialQuality_wnd", "lineEdit_17", "51"}}) {
            QPointer<plane_ch_wnd> region = shownPage<plane_ch_wnd>();
            region->setCurrentIndex(leg.tab);
            button(region, leg.defaults)->click();
            button(region, leg.next)->click();
            freeLeftPages();
            QVERIFY(region.isNull());
            QVERIFY(shownAlone(leg.quality));
            QWidget *quality = shownPage<QWidget>();
            QCOMPARE(edit(quality, leg.count)->text(), QString::fromLatin1(leg.countText));
            button(quality, "pushButton_3")->click();
            freeLeftPages();
            QVERIFY(shownAlone("plane_ch_wnd"));
            QCOMPARE(shownPage<plane_ch_wnd>()->currentIndex(), leg.tab);
        }

        // Back to a preview of its own, and to a new parameter window with its own preview.
        button(shownPage<plane_ch_wnd>(), "pushButton_8")->click();
        freeLeftPages();
        QVERIFY(shownAlone("Show_Tesk_wnd"));
        QVERIFY(shownPage<Show_Tesk_wnd>() != firstPreview);
        button(shownPage<Show_Tesk_wnd>(), "pushButton_2")->click();
        freeLeftPages();
        QVERIFY(shownAlone("MainWindow"));
        QPointer<MainWindow> second = shownPage<MainWindow>();
        QVERIFY(second != first);
        QCOMPARE(second->windowTitle(), QStringLiteral("Выбор начальных параметров"));
        QCOMPARE(edit(second, "lineEdit")->text(), QStringLiteral("17"));

        // "Продолжить" shows the new window's own preview and keeps the window;
        // leaving that preview frees both.
        QPointer<QWidget> secondPreview = second->previewPage();
        button(second, "pushButton_2")->click();
        freeLeftPages();
        QVERIFY(shownAlone("Show_Tesk_wnd"));
        QVERIFY(second && secondPreview->isVisible());
        button(secondPreview, "pushButton_3")->click();
        freeLeftPages();
        QVERIFY(shownAlone("plane_ch_wnd"));
        QVERIFY(second.isNull() && secondPreview.isNull());
        QVERIFY(first && firstPreview);
        QCOMPARE(livePages(), 3); // the first parameter window, its preview, the region window
        QCOMPARE(none.count(), 0);
    }
    QVERIFY(first.isNull() && firstPreview.isNull());
    QCOMPARE(livePages(), 0);
}

void TestWizardNavigator::doubleClickStepsOnce_data()
{
    using N = WizardNavigator;
    QTest::addColumn<N::Page>("page");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next"); // the class of the one page shown after
    QTest::addColumn<bool>("between"); // the first click's events handled before the second comes
    const struct {
        const char *name;
        N::Page page;
        int tab;
        const char *button, *next;
    } buttons[] = {
        {"parameters, continue", N::Page_Parameters, 0, "pushButton_2", "Show_Tesk_wnd"},
        {"preview front view, back", N::Page_Preview, 0, "pushButton_2", "MainWindow"},
        {"preview front view, next", N::Page_Preview, 0, "pushButton_4", "plane_ch_wnd"},
        {"preview 3D, back", N::Page_Preview, 1, "pushButton", "MainWindow"},
        {"preview 3D, next", N::Page_Preview, 1, "pushButton_3", "plane_ch_wnd"},
        {"region transverse, back", N::Page_Region, 0, "pushButton_8", "Show_Tesk_wnd"},
        {"region axial, back", N::Page_Region, 1, "pushButton_10", "Show_Tesk_wnd"},
        {"region transverse, next", N::Page_Region, 0, "pushButton_7", "RadialQuality_wnd"},
        {"region axial, next", N::Page_Region, 1, "pushButton_9", "AxialQuality_wnd"},
        {"transverse quality, back", N::Page_TransverseQuality, 0, "pushButton_3", "plane_ch_wnd"},
        {"axial quality, back", N::Page_AxialQuality, 0, "pushButton_3", "plane_ch_wnd"},
    };
    for (const auto &b : buttons) {
        // Both clicks queued before the first step is taken, as on a slow machine
        // or a quick double click; and the second one arriving at the old page
        // after the first step's events have all been handled, where that page
        // lives on (the parameter window made at start-up and its preview): a
        // page a step frees is gone by then, and a click at its place reaches the
        // new page (secondClickOfDoubleClick).
        const bool kept = b.page == N::Page_Parameters || b.page == N::Page_Preview;
        for (bool between : {false, true}) {
            if (between && !kept)
                continue;
            QTest::addRow("%s, %s", b.name, between ? "events between" : "both queued")
                << b.page << b.tab << QString::fromLatin1(b.button) << QString::fromLatin1(b.next) << between;
        }
    }
}

// A double click on any Back or Next: one step, one page shown, the old page
// hidden, no box; also once the pages the step left are freed.
void TestWizardNavigator::doubleClickStepsOnce()
{
    QFETCH(WizardNavigator::Page, page);
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(bool, between);
    AppFolder app; // the example's element file beside the program
    WizardNavigator navigator;
    QWidget *old = reach(navigator, page, tab);
    QVERIFY(old);
    QCOMPARE(shownWindows().size(), 1);
    QVERIFY(settledOnScreen(old));
    const QPointer<QPushButton> b = tesk_test::button(old, button.toLatin1().constData());
    QVERIFY(b->isVisible() && b->isEnabled());

    ModalCatcher none;
    const ulong time = nextEventTime();
    queueClick(b, time);
    if (between)
        deliverQueued();
    QVERIFY(b);
    queueClick(b, timeAfter(time, 0.25));
    deliverQueued();
    QCOMPARE(shownWindows(), QStringList{next});
    freeLeftPages();
    deliverQueued();
    QCOMPARE(shownWindows(), QStringList{next});
    QCOMPARE(none.count(), 0);
}

void TestWizardNavigator::secondClickOfDoubleClick_data()
{
    using N = WizardNavigator;
    QTest::addColumn<N::Page>("page"); // the preview: once the region holds values
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button"); // the old page's button, clicked first
    QTest::addColumn<QString>("next");   // the class of the page that click opens
    QTest::addColumn<QString>("under");  // the button of that page at the same point
    // When each further press comes after the first, in double-click times; the
    // first `queued` of them reach the old page before it goes (queued with the
    // first click), the rest are aimed at the same point once the new page shows.
    QTest::addColumn<QList<double>>("presses");
    QTest::addColumn<int>("queued");
    QTest::addColumn<bool>("wraps"); // the first press 16 ms before the window system's clock wraps
    QTest::addColumn<QString>("elsewhere"); // where the last click goes instead: a button of the new page
    QTest::addColumn<bool>("taken");     // whether the new page takes the last click
    QTest::addColumn<QString>("then");   // the class of the one page shown at the end
    const struct {
        const char *name;
        N::Page page;
        int tab;
        const char *button, *next, *under, *twice;
    } steps[] = {
        {"region transverse, next", N::Page_Region, 0, "pushButton_7", "RadialQuality_wnd", "pushButton_3",
         "plane_ch_wnd"},
        {"region axial, next", N::Page_Region, 1, "pushButton_9", "AxialQuality_wnd", "pushButton_3", "plane_ch_wnd"},
        {"transverse quality, back", N::Page_TransverseQuality, 0, "pushButton_3", "plane_ch_wnd", "pushButton_7",
         "RadialQuality_wnd"},
        {"axial quality, back", N::Page_AxialQuality, 0, "pushButton_3", "plane_ch_wnd", "pushButton_9",
         "AxialQuality_wnd"},
        {"preview front view, next", N::Page_Preview, 0, "pushButton_4", "plane_ch_wnd", "pushButton_7",
         "RadialQuality_wnd"},
        {"preview 3D, next", N::Page_Preview, 1, "pushButton_3", "plane_ch_wnd", "pushButton_7",
         "RadialQuality_wnd"},
    };
    using Presses = QList<double>;
    for (const auto &s : steps) {
        const auto row = [&](const char *when, const Presses &presses, bool taken, int queued = 0,
                             bool wraps = false) {
            QTest::addRow("%s, %s", s.name, when)
                << s.page << s.tab << QString::fromLatin1(s.button) << QString::fromLatin1(s.next)
                << QString::fromLatin1(s.under) << presses << queued << wraps << QString() << taken
                << QString::fromLatin1(taken ? s.twice : s.next);
        };
        // The spacing of an ordinary double click, quick to slow.
        for (const auto &[when, at] : {std::pair{"second press at a tenth", 0.1}, {"second press at 3/8", 0.375},
                                       {"second press at 7/8", 0.875}})
            row(when, {at}, false);
        // A person who clicks again as the next page is slow to appear: every
        // press within the double-click time of the first belongs to it.
        row("three presses", {0.3, 0.75}, false);
        row("four presses", {0.25, 0.5, 0.8}, false);
        // As the toolkit counts: a press as long after the first as the
        // double-click time, or longer, begins a click of its own.
        row("second press at the double-click time", {1.0}, true);
        const bool firstTwo = &s < steps + 2;
        if (firstTwo) {
            // The time runs from the first press, not from the last one ignored.
            row("three presses, the third at the double-click time", {0.6, 1.0}, true);
            // The second press reached the old page before it went: it does not
            // end what the new page ignores.
            row("three presses, the second on the old page", {0.3, 0.6}, false, 1);
            // Event times are the window system's 32-bit milliseconds.
            row("second press across the clock's wrap", {0.1}, false, 0, true);
        }
    }
    // A click of its own on another button of the new page, at once.
    QTest::newRow("region transverse, next, elsewhere at an eighth")
        << N::Page_Region << 0 << "pushButton_7" << "RadialQuality_wnd" << "pushButton_3" << QList<double>{0.125}
        << 0 << false << "Button_def" << true << "RadialQuality_wnd";
    QTest::newRow("transverse quality, back, elsewhere at an eighth")
        << N::Page_TransverseQuality << 0 << "pushButton_3" << "plane_ch_wnd" << "pushButton_7"
        << QList<double>{0.125} << 0 << false << "Button_def" << true << "plane_ch_wnd";
}

// A person's double click on Back or Next, or more clicks, all through the
// window system at one screen point: the first takes the step, and the page it
// opens, in the old page's place, has a button of its own at that point; each
// further click goes to whatever window is there by then, and moves the pointer
// a pixel with the button held. Within the double-click time of the first press
// it is the same person's double click: no control of the new page sees it and
// no second step is taken. Later, or elsewhere, it is a click like any other.
void TestWizardNavigator::secondClickOfDoubleClick()
{
    using N = WizardNavigator;
    QFETCH(N::Page, page);
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(QString, under);
    QFETCH(QList<double>, presses);
    QFETCH(int, queued);
    QFETCH(bool, wraps);
    QFETCH(QString, elsewhere);
    QFETCH(bool, taken);
    QFETCH(QString, then);
    AppFolder app; // the example's element file beside the program
    WizardNavigator navigator;
    QWidget *old = page == N::Page_Preview ? previewWithRegion(navigator, tab) : reach(navigator, page, tab);
    QVERIFY(old);
    QVERIFY(settledOnScreen(old));
    QPushButton *first = tesk_test::button(old, button.toLatin1().constData());
    QVERIFY(first->isVisible() && first->isEnabled());
    const QPoint point = centreOf(first);

    ModalCatcher none;
    const ulong time = wraps ? 0xFFFFFFF0 : nextEventTime();
    if (wraps)
        QVERIFY(timeAfter(time, presses.value(0)) < time);
    if (queued) {
        queueClick(first, time);
        for (int i = 0; i < queued; ++i)
            queueClick(old->windowHandle(), point, timeAfter(time, presses[i]));
        deliverQueued();
    } else {
        QCOMPARE(clickAt(point, time), old->windowHandle());
    }
    QCOMPARE(shownWindows(), QStringList{next});
    const QPointer<QWidget> opened = shownPage<QWidget>();
    QVERIFY(settledOnScreen(opened));
    QTRY_COMPARE(QGuiApplication::topLevelAt(point), opened->windowHandle());
    QPushButton *below = tesk_test::button(opened, under.toLatin1().constData());
    QCOMPARE(opened->childAt(opened->mapFromGlobal(point)), below);
    QVERIFY(below->isEnabled());

    QPushButton *target = elsewhere.isEmpty() ? below : tesk_test::button(opened, elsewhere.toLatin1().constData());
    const QSignalSpy clicks(target, &QAbstractButton::clicked);
    const PageMouseSpy reached(opened);
    const QPoint drag(1, 1);
    for (int i = queued; i < presses.size() - 1; ++i)
        QCOMPARE(clickAt(point, timeAfter(time, presses[i]), drag), opened->windowHandle());
    QCOMPARE(reached.seen(), QStringList());
    QVERIFY(clickAt(elsewhere.isEmpty() ? point : centreOf(target), timeAfter(time, presses.last()), drag));
    freeLeftPages();
    deliverQueued();
    QCOMPARE(shownWindows(), QStringList{then});
    if (taken) {
        QCOMPARE(clicks.count(), 1);
    } else {
        QCOMPARE(reached.seen(), QStringList());
        QCOMPARE(clicks.count(), 0);
        QVERIFY(opened && opened->isVisible()); // the page the first click opened
    }
    QCOMPARE(none.count(), 0);
}

// Right after a click's step, a press at the same point and time that the window
// system gives to another window of the program (a message box standing over the
// page there) is that window's, and it takes the click.
void TestWizardNavigator::pressOnAnotherWindowIsTaken()
{
    ClickedFromRegion clicked;
    QVERIFY(clicked.region);
    const ClickedStep &step = clicked.step;
    QVERIFY(step.opened);
    ModalCatcher &none = clicked.none;
    QCOMPARE(none.count(), 0);
    none.stop(); // the box is the test's to click

    QMessageBox box(QMessageBox::Information, QStringLiteral("box"), QStringLiteral("over the page"),
                    QMessageBox::Ok);
    box.show();
    QVERIFY(settledOnScreen(&box));
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    box.move(box.pos() + step.point - centreOf(ok));
    QVERIFY(settledOnScreen(&box));
    QTRY_COMPARE(QGuiApplication::topLevelAt(step.point), box.windowHandle());
    QCOMPARE(box.childAt(box.mapFromGlobal(step.point)), ok);

    const QSignalSpy clicks(ok, &QAbstractButton::clicked);
    const PageMouseSpy reached(step.opened);
    QCOMPARE(clickAt(step.point, timeAfter(step.time, 0.25)), box.windowHandle());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(reached.seen(), QStringList());
    QCOMPARE(shownWindows().count(QStringLiteral("RadialQuality_wnd")), 1);
}

// The pointer moved with the button of an ignored press held: no widget of the
// page sees the drag, not even one that holds the mouse (a view being dragged,
// an open list), which the toolkit hands every move.
void TestWizardNavigator::ignoredDragMovesNoWidget()
{
    ClickedFromRegion clicked;
    QVERIFY(clicked.region);
    const ClickedStep &step = clicked.step;
    QVERIFY(step.opened);
    ModalCatcher &none = clicked.none;

    QWidget *holder = step.opened->childAt(step.opened->mapFromGlobal(step.point));
    QVERIFY(holder);
    holder->grabMouse();
    const PageMouseSpy reached(step.opened);
    QCOMPARE(clickAt(step.point, timeAfter(step.time, 0.25), QPoint(2, 1)), step.opened->windowHandle());
    holder->releaseMouse();
    QCOMPARE(reached.seen(), QStringList());
    QCOMPARE(shownWindows(), QStringList{"RadialQuality_wnd"});
    QCOMPARE(none.count(), 0);
}

// A press the page ignored whose release never came (the window system gave it
// elsewhere): the next click, once the double-click time is over, is the page's
// with its release.
void TestWizardNavigator::lostReleaseTakesNextClick()
{
    ClickedFromRegion clicked;
    QVERIFY(clicked.region);
    const ClickedStep &step = clicked.step;
    QVERIFY(step.opened);
    ModalCatcher &none = clicked.none;
    QPushButton *back = tesk_test::button(step.opened, "pushButton_3");
    QCOMPARE(step.opened->childAt(step.opened->mapFromGlobal(step.point)), back);

    const QSignalSpy clicks(back, &QAbstractButton::clicked);
    const PageMouseSpy reached(step.opened);
    QCOMPARE(pressAt(step.point, timeAfter(step.time, 0.25)), step.opened->windowHandle());
    QCOMPARE(reached.seen(), QStringList());
    QCOMPARE(clickAt(step.point, timeAfter(step.time, 2)), step.opened->windowHandle());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(shownWindows(), QStringList{"plane_ch_wnd"});
    QCOMPARE(none.count(), 0);
}

// A step made with the keyboard comes from no click, even right after one: the
// page it opens takes a click at once at the point of that earlier click.
void TestWizardNavigator::keyboardStepTakesNextClick()
{
    AppFolder app; // the example's element file beside the program
    WizardNavigator navigator;
    QWidget *old = reach(navigator, WizardNavigator::Page_Region, 0);
    QVERIFY(old);
    QVERIFY(settledOnScreen(old));
    const QPoint point = centreOf(tesk_test::button(old, "Button_def"));
    const ulong time = nextEventTime();
    ModalCatcher none;
    QCOMPARE(clickAt(point, time), old->windowHandle()); // the defaults once more: no step
    QCOMPARE(shownWindows(), QStringList{"plane_ch_wnd"});

    QTest::keyClick(tesk_test::button(old, "pushButton_7"), Qt::Key_Space);
    QCOMPARE(shownWindows(), QStringList{"RadialQuality_wnd"});
    QWidget *opened = shownPage<QWidget>();
    QVERIFY(settledOnScreen(opened));
    QTRY_COMPARE(QGuiApplication::topLevelAt(point), opened->windowHandle());
    // The control there takes the press, as the double click the toolkit makes
    // of a second press so soon at that point, and its release.
    const QWidget *at = opened->childAt(opened->mapFromGlobal(point));
    QVERIFY(at);
    const PageMouseSpy reached(opened);
    QVERIFY(clickAt(point, timeAfter(time, 0.1)));
    QVERIFY(reached.seen().contains(QStringLiteral("double click ") + at->objectName()));
    QVERIFY(reached.seen().contains(QStringLiteral("release ") + at->objectName()));
    QCOMPARE(none.count(), 0);
}

// Back and Next over and over: every page a step has left is freed, with its GL
// views, so the number of live pages and views stays flat.
void TestWizardNavigator::roundTripsFreeLeftPages()
{
    WizardNavigator navigator;
    auto *start = qobject_cast<plane_ch_wnd *>(navigator.makePage(WizardNavigator::Page_Region));
    start->SetFocusDefault();
    start->show();
    start->setCurrentIndex(1);
    button(start, "Button_def_2")->click();

    const auto liveViews = [] {
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            n += qobject_cast<Scene3D *>(w) ? 1 : 0;
        return n;
    };
    const int views = liveViews();
    QCOMPARE(livePages(), 1);
    for (int trip = 0; trip < 6; ++trip) {
        const bool axial = trip % 2 == 0;
        plane_ch_wnd *region = shownPage<plane_ch_wnd>();
        QVERIFY(region);
        region->setCurrentIndex(axial ? 1 : 0);
        if (!axial)
            button(region, "Button_def")->click();
        button(region, axial ? "pushButton_9" : "pushButton_7")->click();
        freeLeftPages();
        QCOMPARE(livePages(), 1);
        QWidget *quality = axial ? static_cast<QWidget *>(shownPage<AxialQuality_wnd>())
                                 : shownPage<RadialQuality_wnd>();
        QVERIFY(quality);
        button(quality, "pushButton_3")->click();
        freeLeftPages();
        QCOMPARE(livePages(), 1);
        QCOMPARE(liveViews(), views);
    }
}

QTEST_MAIN(TestWizardNavigator)
#include "tst_wizard_navigator.moc"
