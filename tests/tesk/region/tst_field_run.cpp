// The region window's field calculation runs, with a stand-in calculator script
// in calc that records its start and keeps working until it is ended: the
// refusals of both tabs, the refusal while our calculator still works, failed
// steps, the old results going with the marker, and the exit ending it.
#include "wizard/calculator_process.h"
#include "wizard/del_temp_files.h"
#include "region/plane_ch_wnd.h"
#include "results/result_wnd.h"
#include "run_fixture.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

#include <signal.h>

using namespace tesk_test;

namespace {

// Stands in for the calculator: writes its id, then works for a minute or until
// it is ended. It does not exec, so the started id stays the shell running this
// script; its short sleeps end soon after the shell, whatever signal that got.
const QByteArray kStandInScript = "#!/bin/sh\n"
                                  "echo $$ > calculator.pid\n"
                                  "i=0; while [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\n";

// The transverse region 5 x 3 nodes at z0 = 8 cm and the axial one 3 x 4 nodes.
const QStringList &kPoper = kFocalPlaneRegion;
const QStringList kProdol = {"lineEdit_6=7", "lineEdit_5=0.2", "lineEdit_4=0.1",
                             "lineEdit_7=90", "lineEdit_8=4", "lineEdit_9=2"};

QByteArray fixed(double v)
{
    return QByteArray::number(v, 'f', 6);
}

// A node line of the calculator's text result: x y value.
using NodeLine = std::function<QByteArray(int k, double x, double y)>;
QByteArray plainLine(int, double x, double y)
{
    return fixed(x) + ' ' + fixed(y) + " 0.500000";
}

// The calculator's text result of the transverse region kPoper: 7 header lines,
// then `nodes` of its 5 x 3 nodes (x from -2 to 2 mm outer, y from -1 to 1 mm
// inner), each line as `line` writes it.
QByteArray resultFile(int nodes = 15, const NodeLine &line = plainLine)
{
    QByteArray out = "-0.002000\r\n0.001000\r\n0.002000\r\n-0.001000\r\n0.001000\r\n0.001000\r\n0.500000\r\n";
    for (int k = 0; k < nodes; ++k)
        out += line(k, 0.001 * (k / 3) - 0.002, 0.001 * (k % 3) - 0.001) + "\r\n";
    return out;
}

// The same file with node 7's value (or every value) written as `value`.
QByteArray withValue(const QByteArray &value, bool everyNode = false)
{
    return resultFile(15, [=](int k, double x, double y) {
        return fixed(x) + ' ' + fixed(y) + ' ' + (everyNode || k == 7 ? value : QByteArray("0.500000"));
    });
}

// The same file with every x shifted by `dx` and written as given.
QByteArray shiftedX(double dx, int decimals = 6)
{
    return resultFile(15, [=](int, double x, double y) {
        return QByteArray::number(x + dx, 'f', decimals) + ' ' + fixed(y) + " 0.500000";
    });
}

} // namespace

class TestFieldRun : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void startsAndRefusesWhileWorking_data();
    void startsAndRefusesWhileWorking();
    void failedStepsChangeNothing_data();
    void failedStepsChangeNothing();
    void writesTheSetOfTheTabPressed();
    void elementBeyondTheRimAtTheRunsAzimuth();
    void resultRequests_data();
    void resultRequests();
    void exitEndsOurCalculator();

private:
    QString calc(const QString &name) const { return m_app->filePath("calc/" + name); }
    AppFolder *m_app = nullptr;
};

void TestFieldRun::init()
{
    wizard = WizardState();
    setSmallArray(wizard);
    wizard.Elem = {{0.02, -0.0}, {0.0, -0.02}};
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
    wizard.zF = 0.08;
    m_app = new AppFolder;
    QVERIFY(m_app->replaceFile("calc/calc.sh", kStandInScript));
    // An earlier run's result: the marker, both result files and its log.
    for (const char *old : {"calc/calcdone", "calc/AbsField_XY.txt", "calc/AbsField_YZ.txt", "calc/log.txt"})
        QVERIFY(m_app->writeFile(old, "old"));
}

void TestFieldRun::cleanup()
{
    calculator::endAll();
    deleteTopLevels();
    del_temp_files(m_app->path());
    QFile::remove(calc("calculator.pid"));
    delete m_app;
}

void TestFieldRun::refusals_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("region");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("gridStart");
    const QByteArray xy = "xy\r\n0.08\r\n";
    const QByteArray yz = "yz\r\n0\r\n";
    // One point on both axes: only the first axis is named.
    QTest::newRow("x and y one point") << 0 << with(with(kPoper, "lineEdit_10=1"), "lineEdit_11=1")
        << "Область не может быть задана менее, чем двумя точками по x" << xy + "1\r\n1\r\n0\r\n";
    QTest::newRow("y one point") << 0 << with(kPoper, "lineEdit_11=1")
        << "Область не может быть задана менее, чем двумя точками по y" << xy;
    QTest::newRow("x step zero") << 0 << with(kPoper, "lineEdit_2=0.")
        << "Невозможен нулевой шаг по x!" << xy;
    QTest::newRow("y step zero") << 0 << with(kPoper, "lineEdit_3=.0")
        << "Невозможен нулевой шаг по y!" << xy;
    QTest::newRow("r one point") << 1 << with(kProdol, "lineEdit_9=0")
        << "Область не может быть задана менее, чем двумя точками по r" << yz + "-1\r\n";
    QTest::newRow("z one point") << 1 << with(kProdol, "lineEdit_8=1")
        << "Область не может быть задана менее, чем двумя точками по z" << yz;
    QTest::newRow("r step zero") << 1 << with(kProdol, "lineEdit_4=0")
        << "Невозможен нулевой шаг по r!" << yz;
    QTest::newRow("z step zero") << 1 << with(kProdol, "lineEdit_5=0")
        << "Невозможен нулевой шаг по z!" << yz;
}

// A refused run has written its input set and touched nothing else: the marker
// and old results stay, no calculator starts, no results button, no grid.
void TestFieldRun::refusals()
{
    QFETCH(int, tab);
    QFETCH(QStringList, region);
    QFETCH(QString, message);
    QFETCH(QByteArray, gridStart);
    plane_ch_wnd *w = openRegionWindow(tab, region);
    QPushButton *run = button(w, tab == 0 ? "pushButton_4" : "pushButton_3");
    QVERIFY(run->isEnabled());
    {
        ModalCatcher catcher;
        run->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        QCOMPARE(catcher.texts(), QStringList{message});
    }
    QVERIFY(contentOf(calc("grid_calc.txt")).startsWith(gridStart));
    QCOMPARE(wizard.file_to_calc,
             calc(tab == 0 ? "AbsField_XY.txt" : "AbsField_YZ.txt"));
    QCOMPARE(contentOf(calc("calcdone")), QByteArray("old"));
    QCOMPARE(contentOf(calc("AbsField_XY.txt")), QByteArray("old"));
    QVERIFY(!calculator::runningIn(m_app->filePath("calc")));
    QVERIFY(!m_app->exists("calc/calculator.pid"));
    QVERIFY(!button(w, tab == 0 ? "pushButton_6" : "pushButton_5")->isEnabled());
    QCOMPARE(wizard.Nx_G, 0);
    QCOMPARE(wizard.Ny_G, 0);
}

void TestFieldRun::startsAndRefusesWhileWorking_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::newRow("transverse") << 0 << 5 << 3;
    QTest::newRow("axial") << 1 << 4 << 3;
}

void TestFieldRun::startsAndRefusesWhileWorking()
{
    QFETCH(int, tab);
    QFETCH(int, nx);
    QFETCH(int, ny);
    plane_ch_wnd *w = openRegionWindow(tab, tab == 0 ? kPoper : kProdol);
    QPushButton *run = button(w, tab == 0 ? "pushButton_4" : "pushButton_3");
    QPushButton *results = button(w, tab == 0 ? "pushButton_6" : "pushButton_5");
    {
        ModalCatcher catcher;
        run->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Внимание!")});
        QCOMPARE(catcher.texts(),
                 QStringList{QStringLiteral("Нажимте ОК по окончании работы программы расчета")});
    }
    // The marker, both earlier results and the earlier log went before the start.
    for (const char *old : {"calcdone", "AbsField_XY.txt", "AbsField_YZ.txt", "log.txt"})
        QVERIFY2(!m_app->exists(QStringLiteral("calc/") + old), old);
    QVERIFY(results->isEnabled());
    QCOMPARE(wizard.Nx_G, nx);
    QCOMPARE(wizard.Ny_G, ny);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->exists("calc/calculator.pid"), 10000);
    const QByteArray setBefore = contentOf(calc("grid_calc.txt"));

    // While it works, neither tab may start another one in calc.
    for (const char *other : {"pushButton_4", "pushButton_3"}) {
        w->setCurrentIndex(QByteArray(other) == "pushButton_4" ? 0 : 1);
        fill(w, QByteArray(other) == "pushButton_4" ? kPoper : kProdol);
        m_app->writeFile("calc/calcdone", "marker of the working run");
        ModalCatcher catcher;
        button(w, other)->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        QVERIFY(catcher.texts().first().contains(QStringLiteral("еще выполняет")));
        QCOMPARE(contentOf(calc("grid_calc.txt")), setBefore);
        QVERIFY(m_app->exists("calc/calcdone"));
    }
    QCOMPARE(wizard.Nx_G, nx);

    // Once it has ended, a run goes ahead again.
    const qint64 pid = contentOf(calc("calculator.pid")).trimmed().toLongLong();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGKILL);
    QTRY_VERIFY_WITH_TIMEOUT(!calculator::runningIn(m_app->filePath("calc")), 10000);
    QFile::remove(calc("calculator.pid"));
    w->setCurrentIndex(tab);
    fill(w, tab == 0 ? kPoper : kProdol);
    ModalCatcher catcher;
    run->click();
    QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Внимание!")});
    QTRY_VERIFY_WITH_TIMEOUT(m_app->exists("calc/calculator.pid"), 10000);
}

void TestFieldRun::failedStepsChangeNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("input file") << "focus.txt" << "Не удалось записать файл входных данных";
    QTest::newRow("old result") << "AbsField_YZ.txt" << "Не удалось удалить файл прежнего расчета";
    QTest::newRow("script") << "calc.sh" << "Не найден сценарий запуска";
}

// After a good run, a run whose writing, clean-up or start fails shows an error
// and no wait message, and leaves the grid, the counts and the button as they were.
void TestFieldRun::failedStepsChangeNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    plane_ch_wnd *w = openRegionWindow(0, kPoper);
    {
        ModalCatcher catcher;
        button(w, "pushButton_4")->click();
        QCOMPARE(catcher.count(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_app->exists("calc/calculator.pid"), 10000);
    calculator::endAll();
    QVERIFY(button(w, "pushButton_6")->isEnabled());

    // A folder where the file should be: it can be neither replaced nor removed.
    QFile::remove(calc(fault));
    QVERIFY(QDir(m_app->filePath("calc")).mkdir(fault));
    if (fault == "calc.sh")
        QVERIFY(QDir(m_app->filePath("calc")).rmdir(fault));
    QFile::remove(calc("calculator.pid"));
    fill(w, with(kPoper, "lineEdit_10=4")); // an edit disables the results button
    button(w, "pushButton_6")->setEnabled(true);
    {
        ModalCatcher catcher;
        button(w, "pushButton_4")->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        QVERIFY2(catcher.texts().first().contains(message), qPrintable(catcher.texts().first()));
    }
    QDir(m_app->filePath("calc")).rmdir(fault);
    QCOMPARE(wizard.Nx_G, 5);
    QCOMPARE(wizard.Ny_G, 3);
    QVERIFY(button(w, "pushButton_6")->isEnabled());
    QVERIFY(!calculator::runningIn(m_app->filePath("calc")));
    QVERIFY(!m_app->exists("calc/calculator.pid"));
}

// An element on the rim that "Продолжить" took (at the azimuth it knew) lies
// just beyond it as the set of a plane at 30 degrees writes it: that run is
// refused before it writes anything, naming the element; at 20 it lies within.
void TestFieldRun::elementBeyondTheRimAtTheRunsAzimuth()
{
    wizard.Elem = {{0.02, -0.0}, {0.05, -0.0}}; // (2, 0) and (5, 0) cm; the rim lies at 5 cm
    plane_ch_wnd *w = openRegionWindow(1, with(kProdol, "lineEdit_7=30"));
    {
        ModalCatcher catcher;
        button(w, "pushButton_3")->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        QCOMPARE(catcher.texts(),
                 QStringList{QStringLiteral("Элемент № 2 файла положений элементов лежит за краем решетки: "
                                            "расстояние от его центра до оси 5.000003 см больше радиуса "
                                            "решетки 5 см. Проверьте правильность введенных параметров!")});
    }
    QVERIFY(!m_app->exists("calc/array_elements.txt"));
    QVERIFY(!m_app->exists("calc/grid_calc.txt"));
    QCOMPARE(contentOf(calc("calcdone")), QByteArray("old"));
    QVERIFY(!calculator::runningIn(m_app->filePath("calc")));

    fill(w, with(kProdol, "lineEdit_7=20"));
    ModalCatcher catcher;
    button(w, "pushButton_3")->click();
    QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Внимание!")}); // the wait for the calculator
    QCOMPARE(contentOf(calc("array_elements.txt")), QByteArray("0.0187939 0.0068404\r\n0.0469846 0.017101\r\n"));
}

// The set follows the button, not plane flags that disagree with the tab.
void TestFieldRun::writesTheSetOfTheTabPressed()
{
    plane_ch_wnd *w = openRegionWindow(1, kProdol);
    wizard.is_poper = true;
    wizard.is_prodol = false;
    ModalCatcher catcher;
    button(w, "pushButton_3")->click();
    QCOMPARE(contentOf(calc("grid_calc.txt")),
             QByteArray("yz\r\n0\r\n3\r\n4\r\n-0.001\r\n0.07\r\n0.001\r\n0.002"));
    QCOMPARE(wizard.file_to_calc, calc("AbsField_YZ.txt"));
    // At 90 degrees the first element (2, 0) cm lies on y.
    QVERIFY(contentOf(calc("array_elements.txt")).startsWith("3.58979e-11 0.02\r\n"));
}

void TestFieldRun::resultRequests_data()
{
    QTest::addColumn<QString>("calculator"); // "runs", "ended", or "ended after a line"
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QByteArray>("file"); // empty: no result file
    QTest::addColumn<QString>("message"); // empty: the window opens; %1: the file
    QTest::addColumn<int>("quantity");    // the combo's index: 0 dimensionless pressure, 2 intensity
    const QString notDone = "Расчет поля не был произведен. Повторите расчет.";
    const QString damaged = "Файл результата расчета поля поврежден:\n%1\nПовторите расчет.";
    QTest::newRow("finished") << "ended" << true << resultFile() << QString() << 2;
    QTest::newRow("a coordinate within the file's precision")
        << "ended" << true << shiftedX(0.9e-6, 7) << QString() << 2;

    // Without the marker: while our calculator works, the sentence alone; once it
    // has ended, with its last log line or the note that it left none.
    QTest::newRow("still working") << "runs" << false << resultFile() << notDone << 2;
    QTest::newRow("ended without a log line")
        << "ended" << false << resultFile()
        << notDone + "\nПрограмма расчета завершила работу, не закончив расчет." << 2;
    QTest::newRow("ended after a log line")
        << "ended after a line" << false << QByteArray()
        << notDone + "\nПоследнее сообщение программы расчета:\n2026/12/14 10:00:01 the last words" << 2;
    QTest::newRow("no result file")
        << "ended" << true << QByteArray() << "Файл результата расчета поля не найден:\n%1\nПовторите расчет." << 2;
    // A folder removed behind the wizard's back: said, not taken for a calculator
    // that ended without finishing.
    QTest::newRow("work folder removed")
        << "ended, folder removed" << true << resultFile()
        << "Не найдена рабочая папка программы расчета:\n" + QCoreApplication::applicationDirPath() + "/calc" << 2;

    // Damaged: the run did happen, so the box names the file.
    QTest::newRow("a node short") << "ended" << true << resultFile().chopped(11) << damaged << 2;
    QTest::newRow("another grid's nodes") << "ended" << true << resultFile(12) << damaged << 2;
    QTest::newRow("an empty value column")
        << "ended" << true
        << resultFile(15, [](int, double x, double y) { return fixed(x) + ' ' + fixed(y); }) << damaged << 2;
    QTest::newRow("one NaN value") << "ended" << true << withValue("NaN") << damaged << 2;
    QTest::newRow("one +Inf among finite values") << "ended" << true << withValue("+Inf") << damaged << 2;
    QTest::newRow("every value -Inf") << "ended" << true << withValue("-Inf", true) << damaged << 2;
    QTest::newRow("coordinates of 1e300") << "ended" << true << shiftedX(1e300) << damaged << 2;
    QTest::newRow("a NaN coordinate")
        << "ended" << true
        << resultFile(15, [](int k, double x, double y) {
               return (k == 4 ? QByteArray("NaN") : fixed(x)) + ' ' + fixed(y) + " 0.500000";
           })
        << damaged << 2;
    QTest::newRow("coordinates 2 um off") << "ended" << true << shiftedX(2e-6) << damaged << 2;
    QTest::newRow("another region's coordinates") << "ended" << true << shiftedX(0.001) << damaged << 2;
    QTest::newRow("a negative value") << "ended" << true << withValue("-0.500000") << damaged << 2;

    // Sound moduli whose plotted values are too large to show: intensity squares
    // them; the lookup divides them by the 0.1 x 0.1 cm cell.
    const QString tooLarge = "Значения результата расчета поля слишком велики для отображения в выбранной "
                             "величине:\n%1\nВыберите другую величину или проверьте параметры и повторите расчет.";
    const QByteArray huge = withValue(fixed(1e300), true);
    QTest::newRow("moduli of 1e300 as intensity") << "ended" << true << huge << tooLarge << 2;
    QTest::newRow("moduli of 1e300 as dimensionless pressure") << "ended" << true << huge << QString() << 0;
    QTest::newRow("moduli of 5e306 as dimensionless pressure")
        << "ended" << true << withValue(fixed(5e306), true) << tooLarge << 0;
}

// A result window only for a finished run whose file holds the run's 5 x 3 nodes
// where the calculator places them, with finite numbers.
void TestFieldRun::resultRequests()
{
    QFETCH(QString, calculator);
    QFETCH(bool, marker);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(int, quantity);
    plane_ch_wnd *w = openRegionWindow(0, kPoper);
    {
        ModalCatcher catcher;
        button(w, "pushButton_4")->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_app->exists("calc/calculator.pid"), 10000);
    if (calculator == "ended after a line")
        QVERIFY(m_app->writeFile("calc/log.txt", "2026/12/14 10:00:00 first\n"
                                                 "2026/12/14 10:00:01 the last words\r\n\n"));
    if (calculator != "runs")
        calculator::endAll();
    QCOMPARE(calculator::runningIn(m_app->filePath("calc")), calculator == "runs");
    if (marker)
        QVERIFY(m_app->writeFile("calc/calcdone"));
    if (!file.isEmpty())
        QVERIFY(m_app->writeFile("calc/AbsField_XY.txt", file));
    // Moved away rather than removed, so that it comes back whole after the request.
    const bool folderRemoved = calculator == "ended, folder removed";
    if (folderRemoved)
        QVERIFY(QDir(m_app->path()).rename("calc", "calc.moved-away"));
    wizard.initpres = 1e5; // 100 kPa on the element: a modulus of 1 is 0.33 W/cm2
    wizard.is_dl_press = quantity != 0;
    named<QComboBox>(w, "comboBox")->setCurrentIndex(quantity);

    ModalCatcher catcher;
    button(w, "pushButton_6")->click();
    if (folderRemoved)
        QVERIFY(QDir(m_app->path()).rename("calc.moved-away", "calc"));
    const QList<Result_wnd *> windows = visibleTopLevels<Result_wnd>();
    if (message.isEmpty()) {
        QCOMPARE(catcher.texts(), QStringList());
        QCOMPARE(windows.size(), 1);
        QCOMPARE(wizard.is_dl_press, quantity == 0);
        QCOMPARE(wizard.is_intens, quantity == 2);
    } else {
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        QCOMPARE(catcher.texts(), QStringList{message.contains("%1") ? message.arg(calc("AbsField_XY.txt")) : message});
        QVERIFY(windows.isEmpty());
        // nothing else changes
        QCOMPARE(wizard.is_dl_press, quantity != 0);
        QVERIFY(!wizard.is_intens);
    }
}

// Yes to the exit question ends our calculator before the folders are cleaned.
void TestFieldRun::exitEndsOurCalculator()
{
    plane_ch_wnd *w = openRegionWindow(0, kPoper);
    {
        ModalCatcher catcher;
        button(w, "pushButton_4")->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_app->exists("calc/calculator.pid"), 10000);
    const qint64 pid = contentOf(calc("calculator.pid")).trimmed().toLongLong();
    QVERIFY(!processGone(pid));

    ModalCatcher catcher({Answer::yes()});
    const int code = execUntilQuit([w] { userClose(w); });
    QCOMPARE(code, 0);
    QCOMPARE(catcher.titles(), QStringList{kExitTitle});
    QVERIFY(processGone(pid));
    QVERIFY(!calculator::runningIn(m_app->filePath("calc")));
    QVERIFY(!m_app->exists("calc/grid_calc.txt"));
    QVERIFY(m_app->exists("calc/calc.sh"));
}

QTEST_MAIN(TestFieldRun)
#include "tst_field_run.moc"
