// The field road end to end with the real calculator: the region window's run
// button writes the input set into calc and starts the shipped calc.sh, which
// runs the built pondrix; once its done marker is there, the results button
// opens a result window whose plot holds the file's numbers in the chosen
// quantity. A calculator that fails is told at the result request in its own
// words, and a site's wrapper in place of pondrix is our calculator all the same.
#include "wizard/calculator_process.h"
#include "wizard/del_temp_files.h"
#include "field_results.h"
#include "region/plane_ch_wnd.h"
#include "plots/plot.h"
#include "results/result_wnd.h"
#include "run_fixture.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <qwt_scale_widget.h>

#include <cmath>
#include <map>
#include <utility>

using namespace tesk_test;

namespace {

// 5 x 3 nodes on the focal plane z = 8 cm; 4 x 3 nodes along the axis from 7 cm.
const QStringList &kPoper = kFocalPlaneRegion;
QStringList prodol(const QString &phi)
{
    return {"lineEdit_6=7", "lineEdit_5=0.2", "lineEdit_4=0.1", "lineEdit_7=" + phi, "lineEdit_8=4", "lineEdit_9=2"};
}

// The file's nodes by their two coordinates (as written, m) with their values;
// empty unless the file holds exactly `count` nodes.
using Nodes = std::map<std::pair<qint64, qint64>, double>;
std::pair<qint64, qint64> key(double a, double b)
{
    return {std::llround(a * 1e6), std::llround(b * 1e6)};
}

Nodes nodesOfFile(const QString &path, int count)
{
    const QList<double> numbers = numbersOfFile(path);
    Nodes nodes;
    if (numbers.size() != 7 + 3 * count)
        return nodes;
    for (int k = 0; k < count; ++k)
        nodes[key(numbers[7 + 3 * k], numbers[8 + 3 * k])] = numbers[9 + 3 * k];
    return nodes;
}

Result_wnd *onlyResultWindow()
{
    const QList<Result_wnd *> shown = visibleTopLevels<Result_wnd>();
    return shown.size() == 1 ? shown.first() : nullptr;
}

} // namespace

class TestFieldE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void runToResultWindow_data();
    void runToResultWindow();
    void quantities_data();
    void quantities();
    void failedCalculatorTold();
    void wrapperInPlaceOfCalculator();

private:
    // Asks for the result in the combo's quantity; the one window it opened.
    Result_wnd *requestResult(plane_ch_wnd *w, int tab, int quantity);
    std::unique_ptr<AppFolder> m_app;
};

void TestFieldE2e::initTestCase()
{
    m_app = appFolderWithCalculator(false);
    QVERIFY(m_app);
}

void TestFieldE2e::init()
{
    // One element at (2, 0) cm: the field is symmetric about the y-z plane only.
    startWizard({{0.02, -0.0}});
    wizard.initpres = 200000;
}

void TestFieldE2e::cleanup()
{
    deleteTopLevels();
}

void TestFieldE2e::cleanupTestCase()
{
    del_temp_files(m_app->path());
}

Result_wnd *TestFieldE2e::requestResult(plane_ch_wnd *w, int tab, int quantity)
{
    named<QComboBox>(w, tab == 0 ? "comboBox" : "comboBox_2")->setCurrentIndex(quantity);
    ModalCatcher catcher;
    button(w, tab == 0 ? "pushButton_6" : "pushButton_5")->click();
    if (catcher.count() != 0)
        qWarning() << "unexpected box:" << catcher.texts();
    return onlyResultWindow();
}

void TestFieldE2e::runToResultWindow_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("region");
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<bool>("symmetric"); // in the across coordinate
    QTest::newRow("transverse") << 0 << kPoper << 5 << 3 << false;
    // 0.000249 m is 248 whole micrometres to the calculator: its nodes drift from
    // the nominal ones, and the result is sound all the same.
    QTest::newRow("transverse, a step of 0.0249 cm") << 0 << with(kPoper, "lineEdit_2=0.0249") << 5 << 3 << false;
    QTest::newRow("axial, 0 degrees") << 1 << prodol("0") << 4 << 3 << true;
    QTest::newRow("axial, 90 degrees") << 1 << prodol("90") << 4 << 3 << false;
}

void TestFieldE2e::runToResultWindow()
{
    QFETCH(int, tab);
    QFETCH(QStringList, region);
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(bool, symmetric);
    const bool axial = tab == 1;
    plane_ch_wnd *w = fieldPageThatRan(*m_app, tab, region);
    QVERIFY(w);
    const QString file = m_app->filePath(axial ? "calc/AbsField_YZ.txt" : "calc/AbsField_XY.txt");
    QCOMPARE(wizard.file_to_calc, file);
    const Nodes nodes = nodesOfFile(file, nx * ny);
    QCOMPARE(int(nodes.size()), nx * ny);

    Result_wnd *result = requestResult(w, tab, 0);
    QVERIFY(result);
    QVERIFY(QTest::qWaitForWindowExposed(result));
    Plot *plot = named<Plot>(result, "widget");
    const VDOUB3 z = plot->GetZ();
    QCOMPARE(int(z[2].size()), nx);
    QCOMPARE(int(z[2][0].size()), ny);

    // Every plotted node (cm) is a node of the file with the file's value.
    double largest = 0;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const double first = z[0][i][j] / 100, second = z[1][i][j] / 100;
            // The axial file names the coordinate across the axis first.
            const auto at = nodes.find(axial ? key(second, first) : key(first, second));
            QVERIFY2(at != nodes.end(), qPrintable(QStringLiteral("node %1 %2").arg(i).arg(j)));
            QCOMPARE(z[2][i][j], at->second);
            largest = std::max(largest, at->second);
        }
    // The axial plane at 90 degrees holds the element; at 0 it is the mirror plane.
    if (axial) {
        const double below = z[2][1][0], above = z[2][1][ny - 1];
        QCOMPARE(z[1][1][0], -z[1][1][ny - 1]);
        if (symmetric)
            QVERIFY(std::abs(above - below) <= 1e-6 * above);
        else
            QVERIFY2(std::abs(above - below) > 1e-3 * above,
                     qPrintable(QStringLiteral("%1 %2").arg(below).arg(above)));
    }

    const QwtScaleWidget *bar = plot->axisWidget(QwtPlot::yRight);
    QCOMPARE(bar->colorBarInterval().minValue(), 0.0);
    QCOMPARE(bar->colorBarInterval().maxValue(), largest);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), axial ? QString("z, см") : QString("x, см"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), axial ? QString("r, см") : QString("y, см"));
    QCOMPARE(named<QLabel>(result, "Focus_Label")->text(),
             QStringLiteral("Фокус: x= 0 см, y= 0 см, z= 8 см."));
    QCOMPARE(result->size(), axial ? QSize(1070, 593) : QSize(535, 593));
    QVERIFY(result->x() >= 100 && result->x() <= 109);
    QVERIFY(result->y() >= 100 && result->y() <= 109);
}

void TestFieldE2e::quantities_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("factor"); // plotted = factor * v^power
    QTest::addColumn<int>("power");
    QTest::newRow("dimensionless pressure") << 0 << 1.0 << 1;
    QTest::newRow("pressure, MPa") << 1 << 0.2 << 1;
    QTest::newRow("intensity, W/cm2") << 2 << 200000.0 * 200000 / 2 / 1000 / 1500 / 10000 << 2;
    QTest::newRow("dimensionless intensity") << 3 << 1.0 << 2;
}

// The combo's index decides the one quantity flag and the plotted numbers.
void TestFieldE2e::quantities()
{
    QFETCH(int, index);
    QFETCH(double, factor);
    QFETCH(int, power);
    plane_ch_wnd *w = fieldPageThatRan(*m_app, 0, kPoper);
    QVERIFY(w);
    wizard.is_dl_press = wizard.is_press = wizard.is_intens = wizard.is_dl_intens = true;
    Result_wnd *result = requestResult(w, 0, index);
    QVERIFY(result);
    const QList<bool> flags = {wizard.is_dl_press, wizard.is_press, wizard.is_intens,
                               wizard.is_dl_intens};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(flags[k], k == index);
    const Nodes nodes = nodesOfFile(wizard.file_to_calc, 15);
    const VDOUB3 z = named<Plot>(result, "widget")->GetZ();
    const double v = nodes.at(key(0, 0));
    const double expected = factor * (power == 2 ? v * v : v);
    QVERIFY(std::abs(z[2][2][1] - expected) <= 1e-12 * expected);
}

// The calculator fails: a script in place of the shipped one gives pondrix a grid
// file that does not exist. The result request says that the calculation was not
// made and adds the calculator's last log line, which names that file; asked
// again, it says the same. The log an earlier run left is gone before the start.
void TestFieldE2e::failedCalculatorTold()
{
    AppFolder scope; // puts the shipped script back at the end
    QVERIFY(scope.replaceFile("calc/calc.sh", "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n"
                                              "exec ../pondrix -mode calc -gridcalc no_such_grid.txt -donemark\n"));
    QVERIFY(m_app->writeFile("calc/log.txt", "2026/12/14 10:00:00 an earlier run's last line\n"));
    plane_ch_wnd *w = openRegionWindow(0, kPoper);
    QVERIFY(startRun(w, "pushButton_4"));
    QTRY_VERIFY_WITH_TIMEOUT(!calculator::runningIn(m_app->filePath("calc")), 120000);
    for (int request = 0; request < 2; ++request) {
        ModalCatcher catcher;
        button(w, "pushButton_6")->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        const QString text = catcher.texts().value(0);
        QVERIFY2(text.startsWith(QStringLiteral("Расчет поля не был произведен. Повторите расчет.\n"
                                                "Последнее сообщение программы расчета:\n")),
                 qPrintable(text));
        QVERIFY2(text.contains("no_such_grid.txt"), qPrintable(text));
        QVERIFY2(!text.contains("earlier run"), qPrintable(text));
        QVERIFY(visibleTopLevels<Result_wnd>().isEmpty());
    }
}

// A site's wrapper script in place of pondrix, which runs the calculator as its
// child and then stays on (as a scheduler's epilogue would): while it runs, calc
// is busy; its finished result opens; a confirmed exit ends it with everything
// it started before the work files go.
void TestFieldE2e::wrapperInPlaceOfCalculator()
{
    AppFolder scope; // puts the calculator back at the end
    const QByteArray wrapper = "#!/bin/sh\n"
                               "echo $$ > wrapper.pid\n"
                               "\"" + builtAppFile("pondrix").toUtf8() + "\" \"$@\"\n"
                               "sleep 120 &\n"
                               "echo $! > wrapper_child.pid\n"
                               "wait\n";
    QVERIFY(scope.replaceFile("pondrix", wrapper, true));
    plane_ch_wnd *w = openRegionWindow(0, kPoper);
    QVERIFY(startRun(w, "pushButton_4"));
    QVERIFY(m_app->waitForDone("calc"));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->exists("calc/wrapper_child.pid"), 60000);
    const qint64 wrapperPid = contentOf(m_app->filePath("calc/wrapper.pid")).trimmed().toLongLong();
    const qint64 childPid = contentOf(m_app->filePath("calc/wrapper_child.pid")).trimmed().toLongLong();
    QVERIFY(wrapperPid > 0 && childPid > 0);
    QVERIFY(!processGone(wrapperPid) && !processGone(childPid));
    QVERIFY(calculator::runningIn(m_app->filePath("calc")));
    {
        ModalCatcher catcher;
        button(w, "pushButton_4")->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        QVERIFY2(catcher.texts().value(0).contains(QStringLiteral("еще выполняет")), qPrintable(catcher.texts().value(0)));
    }
    QVERIFY(requestResult(w, 0, 0));

    ModalCatcher catcher({Answer::yes()});
    QCOMPARE(execUntilQuit([w] { userClose(w); }), 0);
    QCOMPARE(catcher.titles(), QStringList{kExitTitle});
    QVERIFY(processGone(wrapperPid));
    QVERIFY(processGone(childPid));
    QVERIFY(!calculator::runningIn(m_app->filePath("calc")));
    QVERIFY(!m_app->exists("calc/grid_calc.txt"));
    QFile::remove(m_app->filePath("calc/wrapper.pid"));
    QFile::remove(m_app->filePath("calc/wrapper_child.pid"));
}

QTEST_MAIN(TestFieldE2e)
#include "tst_field_e2e.moc"
