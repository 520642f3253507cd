// The page order: where each step leads, where the region window opens after
// the preview, the whole road walked page by page, one step a double click (its
// clicks queued together, or the second reaching a page the step kept), and the
// lifecycle of the pages the navigator makes. What the page a click's step
// opens does with the further clicks is tested in wizard/tst_double_click_guard.
#include "wizard_navigator.h"

#include "array/mainwindow.h"
#include "array/scene3D.h"
#include "array/show_tesk_wnd.h"
#include "quality/axialquality_wnd.h"
#include "quality/radialquality_wnd.h"
#include "region/plane_ch_wnd.h"
#include "tesk_test_support.h"
#include "wizard_pages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tesk_test;

Q_DECLARE_METATYPE(WizardNavigator::Page)
Q_DECLARE_METATYPE(PageStep)

namespace {

// The pages of the wizard alive now, shown or not.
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
    void roundTripsFreeLeftPages();
};

void TestWizardNavigator::init() { resetWizard(); }

void TestWizardNavigator::cleanup() { deleteTopLevels(); }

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
