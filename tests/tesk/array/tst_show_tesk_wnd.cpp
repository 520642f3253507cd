// The array preview: its form, the steps back to the parameter window and on to
// the region window, and its exit question.
#include "array/front_tesk.h"
#include "array/mainwindow.h"
#include "region/plane_ch_wnd.h"
#include "array/scene3D.h"
#include "array/show_tesk_wnd.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"
#include "wizard_navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tesk_test;

namespace {

// Fills the shared wizard state with a two-element array, a hole and a focus whose three
// coordinates are all marked as set, so every page built from it has complete data; the region
// window later shows the focus values 0.01 and 0.13 as 1 and 13.
void setArray()
{
    wizard.A = 0.12;
    wizard.R = 0.13f;
    wizard.r = 0.003;
    wizard.rotv = 0.02;
    wizard.Elem = {{0.0, 0.0}, {0.03, -0.02}};
    wizard.xF = 0.01;
    wizard.yF = 0;
    wizard.zF = 0.13;
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
}


} // namespace

class TestShowTeskWnd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void nextOpensRegionWindow_data();
    void nextOpensRegionWindow();
    void backOpensParameterWindow_data();
    void backOpensParameterWindow();
    void stepKeepsProgramRunning();
    void userCloseAsks();
};

void TestShowTeskWnd::init()
{
    // Resets the shared wizard state to a default-constructed one, so no test depends on what an
    // earlier test left in it.
    wizard = WizardState();
}

void TestShowTeskWnd::cleanup()
{
    // Every page step leaves its windows behind; a parameter window takes its
    // own preview page (a member) with it.
    QSet<QWidget *> members;
    // Gathers the preview page of each open parameter window first, so the second pass schedules
    // only the top-level widgets outside that set for deletion.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *params = qobject_cast<MainWindow *>(w))
            members << params->previewPage();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!members.contains(w))
            w->deleteLater();
    // deleteLater only posts events; sending the deferred deletions here destroys the windows now,
    // so the next test's search for visible top-level windows finds none of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestShowTeskWnd::form()
{
    Show_Tesk_wnd page;
    QCOMPARE(page.windowTitle(), QStringLiteral("Моделирование решетки"));
    // The page is a two-tab widget that opens on the front view.
    QCOMPARE(page.count(), 2);
    QCOMPARE(page.currentIndex(), 0);
    QCOMPARE(page.tabText(0), QStringLiteral("Вид спереди"));
    QCOMPARE(page.tabText(1), QStringLiteral("3D"));
    QCOMPARE(page.minimumSize(), QSize(823, 652));
    QVERIFY(page.findChild<Front_Tesk *>("graphicsView"));
    auto *scene = page.findChild<Scene3D *>("widget");
    QVERIFY(scene);
    QCOMPARE(scene->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(page.findChild<QLabel *>("label")->text(), QStringLiteral("Данная решетка: вид спереди."));
    QCOMPARE(page.findChild<QLabel *>("label_2")->text(),
             QStringLiteral("Данная решетка: трехмерная модель. Кликните на решетку и используйте  "
                            "колесико\nмыши или клавиши \"+\" и \"\u2212\" для масштабирования, а "
                            "левую кнопку мыши и\nстрелки на клавиатуре \u2212 для вращения."));
    // Each tab has its own pair of buttons: pushButton_2 and pushButton_4 serve the front tab,
    // pushButton and pushButton_3 the 3D tab, as the data rows below use them.
    for (const char *back : {"pushButton_2", "pushButton"})
        QCOMPARE(button(&page, back)->text(), QStringLiteral("< Назад"));
    for (const char *next : {"pushButton_4", "pushButton_3"})
        QCOMPARE(button(&page, next)->text(), QStringLiteral("Далее >"));
}

void TestShowTeskWnd::nextOpensRegionWindow_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<QSize>("regionSize");
    // The region window's minimum (823 x 652 at 96 dpi) still holds for the
    // small rectangle handed over, so a low page gives 823 wide, not its own width.
    QTest::newRow("front tab, low page") << 0 << "pushButton_4" << QSize(900, 500) << QSize(823, 652);
    QTest::newRow("3D tab, low page") << 1 << "pushButton_3" << QSize(900, 500) << QSize(823, 652);
    // A page at least as large as the region form's minimum hands over its own size unchanged,
    // here 900 x 700.
    QTest::newRow("front tab, large page") << 0 << "pushButton_4" << QSize(900, 700) << QSize(900, 700);
    QTest::newRow("3D tab, large page") << 1 << "pushButton_3" << QSize(900, 700) << QSize(900, 700);
}

void TestShowTeskWnd::nextOpensRegionWindow()
{
    QFETCH(int, tab);
    QFETCH(QString, next);
    QFETCH(QSize, pageSize);
    QFETCH(QSize, regionSize);
    setArray();
    // These flags start opposite to the values the region window's fill and check leave, so the
    // later checks show that the step ran that fill.
    wizard.is_side = wizard.is_poper = wizard.is_prodol = true;
    wizard.is_foc = false;

    WizardNavigator navigator;
    auto *page = qobject_cast<Show_Tesk_wnd *>(navigator.makePage(WizardNavigator::Page_Preview));
    page->setMinimumSize(0, 0); // to hand over a page smaller than the region form
    page->setGeometry(QRect(QPoint(60, 40), pageSize));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->setCurrentIndex(tab);
    // Read after showing, since the region window must open at the page's frame position, compared
    // below.
    const QPoint framePos = page->pos();

    ModalCatcher catcher;
    // The button name is a QString in the data table and goes to button() as a Latin-1 C string.
    QTest::mouseClick(button(page, next.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(catcher.count(), 0); // a page step asks nothing
    QVERIFY(!page->isVisible());

    const QList<plane_ch_wnd *> regions = visibleTopLevels<plane_ch_wnd>();
    QCOMPARE(regions.size(), 1);
    plane_ch_wnd *region = regions.first();
    // The region window takes the page's frame position and the size from the data row.
    QCOMPARE(region->geometry(), QRect(framePos, regionSize));
    QCOMPARE(region->currentIndex(), 0);
    QCOMPARE(region->findChild<QLineEdit *>("X_Focus_Poper")->text(), QStringLiteral("1"));
    QCOMPARE(region->findChild<QLineEdit *>("Z_Focus_Axial")->text(), QStringLiteral("13"));
    // The flags are those of the region window's own fill and check.
    QVERIFY(!wizard.is_side);
    QVERIFY(!wizard.is_poper);
    QVERIFY(!wizard.is_prodol);
    QVERIFY(wizard.is_foc);
    // Right after opening, the region window's pushButton_4 is disabled.
    QVERIFY(!button(region, "pushButton_4")->isEnabled());
}

void TestShowTeskWnd::backOpensParameterWindow_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("title");
    // Each tab's back button leads to a differently titled parameter window.
    QTest::newRow("front tab") << 0 << "pushButton_2" << QStringLiteral("Выбор начальных параметров");
    QTest::newRow("3D tab") << 1 << "pushButton" << QStringLiteral("Ввод параметров");
}

void TestShowTeskWnd::backOpensParameterWindow()
{
    QFETCH(int, tab);
    QFETCH(QString, back);
    QFETCH(QString, title);
    setArray();
    WizardNavigator navigator;
    auto *page = qobject_cast<Show_Tesk_wnd *>(navigator.makePage(WizardNavigator::Page_Preview));
    // 950 x 720 is above the page's 823 x 652 minimum, so this exact rectangle can be expected
    // back on the parameter window.
    page->setGeometry(80, 60, 950, 720);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->setCurrentIndex(tab);

    ModalCatcher catcher;
    QTest::mouseClick(button(page, back.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(catcher.count(), 0);
    QVERIFY(!page->isVisible());
    const QList<MainWindow *> params = visibleTopLevels<MainWindow>();
    QCOMPARE(params.size(), 1);
    QCOMPARE(params.first()->windowTitle(), title);
    // The parameter window opens over exactly the rectangle the page had.
    QCOMPARE(params.first()->geometry(), QRect(80, 60, 950, 720));
}

void TestShowTeskWnd::stepKeepsProgramRunning()
{
    // The old page closes before the next one shows; the event loop must not
    // take that moment for the last window closing.
    setArray();
    WizardNavigator navigator;
    QWidget *page = navigator.makePage(WizardNavigator::Page_Preview);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // The click runs inside the event loop; the return code is 7 only if that loop kept running
    // until the timer's exit call, rather than ending when the page closed.
    const int rc = execUntilQuit([&] {
        button(page, "pushButton_4")->click();
        QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
    });
    QCOMPARE(rc, 7);
    // Exactly one region window is still shown after the loop ends.
    QCOMPARE(visibleTopLevels<plane_ch_wnd>().size(), 1);
}

void TestShowTeskWnd::userCloseAsks()
{
    AppFolder app;
    Show_Tesk_wnd page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The catcher answers no to the single modal question.
    ModalCatcher catcher({Answer::no()});
    // With that answer userClose reports false and the page remains shown; the only question asked
    // carries the exit title.
    QVERIFY(!userClose(&page));
    QCOMPARE(catcher.titles(), QStringList{kExitTitle});
    QVERIFY(page.isVisible());
}

QTEST_MAIN(TestShowTeskWnd)
#include "tst_show_tesk_wnd.moc"
