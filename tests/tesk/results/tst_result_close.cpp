// Closing result windows: each of the three kinds, opened by its page after
// real runs through the shipped scripts, stays open when the user answers "Нет"
// to the close question and is freed, with its plot, raster data and grids, when
// the user answers "Да". A field run's grid serves every window of that run, and
// the windows and the page that ran it go in any order.
#include "wizard/del_temp_files.h"
#include "files/grid.h"
#include "region/plane_ch_wnd.h"
#include "plots/plot.h"
#include "quality/radialquality_wnd.h"
#include "results/result_main_and_side_wnd.h"
#include "results/result_wnd.h"
#include "results/result_wnd_qual.h"
#include "run_fixture.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_zoomer.h>

#include <memory>

using namespace tesk_test;

class TestResultClose : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void userCloseFreesTheWindow_data();
    void userCloseFreesTheWindow();
    void windowsOfOneRunAndItsPageGoInAnyOrder();

private:
    // A new shown page that has run what `kind` shows, or null.
    QWidget *pageThatRan(const QString &kind);
    std::unique_ptr<AppFolder> m_app;
};

void TestResultClose::initTestCase()
{
    m_app = appFolderWithCalculator(true);
    QVERIFY(m_app);
}

void TestResultClose::init()
{
    startWizard({{0.02, -0.0}, {-0.02, -0.01}, {0.0, 0.02}});
}

void TestResultClose::cleanup()
{
    deleteTopLevels();
}

void TestResultClose::cleanupTestCase()
{
    del_temp_files(m_app->path());
}

QWidget *TestResultClose::pageThatRan(const QString &kind)
{
    if (kind == "field")
        return fieldPageThatRan(*m_app, 0, kFocalPlaneRegion);
    wizard.is_poper = true;
    auto *page = new RadialQuality_wnd;
    fill(page, kTransverseFieldRegion + kTransverseShiftRegion);
    page->show();
    const bool main = kind != "side", side = kind != "main";
    if (main && !runAndWait(*m_app, page, "pushButton", "main_max"))
        return nullptr;
    if (side && !runAndWait(*m_app, page, "pushButton_2", "side_max"))
        return nullptr;
    return page;
}

void TestResultClose::userCloseFreesTheWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("showButton");
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("field") << "field" << QByteArray("pushButton_6") << QByteArray("Result_wnd");
    QTest::newRow("main maximum") << "main" << QByteArray("pushButton_4") << QByteArray("Result_Wnd_qual");
    QTest::newRow("side maximum") << "side" << QByteArray("pushButton_6") << QByteArray("Result_Wnd_qual");
    QTest::newRow("combined") << "both" << QByteArray("pushButton_7") << QByteArray("Result_Main_and_Side_wnd");
}

void TestResultClose::userCloseFreesTheWindow()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, showButton);
    QFETCH(QByteArray, className);
    QWidget *page = pageThatRan(kind);
    QVERIFY(page);
    const int grids = Grid::liveCount(); // the page's grid of its run included

    QWidget *w = clickShow(page, showButton.constData());
    QVERIFY(w);
    QCOMPARE(QByteArray(w->metaObject()->className()), className);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The window's own: its copy of the run's grid and its plot's grid, or the
    // combined plot's two.
    QCOMPARE(Grid::liveCount(), grids + 2);
    QPointer<QWidget> window(w);
    QPointer<QwtPlot> plot(named<QwtPlot>(w, "widget"));
    QPointer<QwtPlotZoomer> zoomer(plot->canvas()->findChild<QwtPlotZoomer *>());
    QVERIFY(zoomer);

    {
        ModalCatcher catcher({Answer::no()});
        QVERIFY(!userClose(w));
        QCOMPARE(catcher.titles(), QStringList{kExitTitle});
        QCOMPARE(catcher.texts(), QStringList{kExitText});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window && window->isVisible());
    QVERIFY(plot);
    QCOMPARE(Grid::liveCount(), grids + 2);

    {
        ModalCatcher catcher({Answer::yes()});
        QVERIFY(userClose(w));
        QCOMPARE(catcher.count(), 1);
    }
    QTRY_VERIFY(window.isNull());
    QVERIFY(plot.isNull());
    QVERIFY(zoomer.isNull());
    QCOMPARE(Grid::liveCount(), grids);
    QVERIFY(page->isVisible()); // only the result window went
}

// Two windows of one field run, then the page itself: the first window closed by
// the user, the page freed while the second is open (its run's grid goes with
// it), and the second closed by the user after that.
void TestResultClose::windowsOfOneRunAndItsPageGoInAnyOrder()
{
    const int before = Grid::liveCount();
    plane_ch_wnd *page = fieldPageThatRan(*m_app, 0, kFocalPlaneRegion);
    QVERIFY(page);
    QCOMPARE(Grid::liveCount(), before + 1);
    QWidget *first = clickShow(page, "pushButton_6");
    QVERIFY(first);
    QWidget *second = clickShow(page, "pushButton_6");
    QVERIFY(second);
    QVERIFY(QTest::qWaitForWindowExposed(second));
    QCOMPARE(Grid::liveCount(), before + 5);
    const VDOUB3 shown = named<Plot>(second, "widget")->GetZ();

    QPointer<QWidget> firstWindow(first), secondWindow(second);
    {
        ModalCatcher catcher({Answer::yes()});
        QVERIFY(userClose(first));
    }
    QTRY_VERIFY(firstWindow.isNull());
    QCOMPARE(Grid::liveCount(), before + 3);

    delete page;
    QCOMPARE(Grid::liveCount(), before + 2);
    QVERIFY(secondWindow && secondWindow->isVisible());
    QCOMPARE(named<Plot>(second, "widget")->GetZ(), shown);
    second->repaint(); // draws from its own data

    {
        ModalCatcher catcher({Answer::yes()});
        QVERIFY(userClose(second));
    }
    QTRY_VERIFY(secondWindow.isNull());
    QCOMPARE(Grid::liveCount(), before);
}

QTEST_MAIN(TestResultClose)
#include "tst_result_close.moc"
