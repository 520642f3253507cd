// The page order: where each step leads, where the region window opens after
// the preview, the whole road walked page by page, one step a click (a double
// click's second click on the old page or on the new one in its place), and the
// lifecycle of the pages the navigator makes.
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
#include <QPushButton>
#include <QStyleHints>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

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

// A click of the left button on `b` as the window system hands it over: queued
// for the window of b's page and delivered by the next pass of the event loop,
// to that window whatever has become of it since.
void queueClick(QPushButton *b)
{
    using W = QWindowSystemInterface;
    QWindow *window = b->window()->windowHandle();
    const QPoint centre = b->rect().center();
    const QPointF local = b->mapTo(b->window(), centre);
    const QPointF global = b->mapToGlobal(centre);
    W::handleMouseEvent<W::AsynchronousDelivery>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
    W::handleMouseEvent<W::AsynchronousDelivery>(window, local, global, Qt::NoButton, Qt::LeftButton,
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

// The mouse presses, releases and double clicks that reach `page` or any widget
// on it, as "type name" items, whichever window the window system gave them to.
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
    queueClick(b);
    if (between)
        deliverQueued();
    QVERIFY(b);
    queueClick(b);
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
    QTest::addColumn<int>("gap");        // ms from the first press to the second; 0: the double-click time
    QTest::addColumn<QString>("elsewhere"); // where the second click goes instead: a button of the new page
    QTest::addColumn<bool>("taken");     // whether the new page takes the second click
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
    for (const auto &s : steps) {
        const auto row = [&](const char *when, int gap, bool taken) {
            QTest::addRow("%s, %s", s.name, when)
                << s.page << s.tab << QString::fromLatin1(s.button) << QString::fromLatin1(s.next)
                << QString::fromLatin1(s.under) << gap << QString() << taken
                << QString::fromLatin1(taken ? s.twice : s.next);
        };
        // The spacing of an ordinary double click, quick to slow.
        for (const auto &[when, gap] : {std::pair{"40 ms", 40}, {"150 ms", 150}, {"350 ms", 350}})
            row(when, gap, false);
        // As the toolkit counts: a press as long after the last one as the
        // double-click time, or longer, begins a click of its own.
        row("after the double-click time", 0, true);
    }
    // A click of its own on another button of the new page, at once.
    QTest::newRow("region transverse, next, elsewhere 50 ms after")
        << N::Page_Region << 0 << "pushButton_7" << "RadialQuality_wnd" << "pushButton_3" << 50 << "Button_def"
        << true << "RadialQuality_wnd";
    QTest::newRow("transverse quality, back, elsewhere 50 ms after")
        << N::Page_TransverseQuality << 0 << "pushButton_3" << "plane_ch_wnd" << "pushButton_7" << 50 << "Button_def"
        << true << "plane_ch_wnd";
}

// A person's double click on Back or Next, both clicks through the window system
// at one screen point: the first takes the step, and the page it opens, in the
// old page's place, has a button of its own at that point; the second click goes
// to whatever window is there by then. Within the double-click time it is the
// same person's double click: no control of the new page sees it and no second
// step is taken. Later, or elsewhere, it is a click like any other.
void TestWizardNavigator::secondClickOfDoubleClick()
{
    using N = WizardNavigator;
    QFETCH(N::Page, page);
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(QString, under);
    QFETCH(int, gap);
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
    const ulong time = nextEventTime();
    QCOMPARE(clickAt(point, time), old->windowHandle());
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
    const ulong after = gap ? ulong(gap) : ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QVERIFY(clickAt(elsewhere.isEmpty() ? point : centreOf(target), time + after));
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
    QVERIFY(clickAt(point, time + 40));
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
