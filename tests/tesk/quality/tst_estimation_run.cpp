// The estimation runs of both quality windows: the containment test, the checks
// in their order with their messages, the grid files each window writes, what a
// refused attempt leaves, and, with the real calculator through the shipped
// scripts, an axial main-maximum and a transverse side-maxima run on tiny grids;
// with the real calculator failing, what the show buttons then say.
#include "wizard/RectIn.h"
#include "quality/axialquality_wnd.h"
#include "wizard/calculator_process.h"
#include "wizard/del_temp_files.h"
#include "quality/radialquality_wnd.h"
#include "results/result_wnd_qual.h"
#include "run_fixture.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace tesk_test;

namespace {

const QStringList &kAxialField = kAxialFieldRegion;
const QStringList &kTransverseField = kTransverseFieldRegion;
const QStringList &kAxialShift = kAxialShiftRegion;
const QStringList &kTransverseShift = kTransverseShiftRegion;

// Stands in for the calculator: notes that it ran and ends at once.
const QByteArray kStandIn = "#!/bin/sh\necho started > started\n";

} // namespace

class TestEstimationRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rectIn_data();
    void rectIn();
    void checks_data();
    void checks();
    void refusedAttemptKeepsMembers();
    void gridFilesAndButtons_data();
    void gridFilesAndButtons();
    void realCalculator_data();
    void realCalculator();
    void failedEstimationsTold();

private:
    std::unique_ptr<AppFolder> m_app;
};

void TestEstimationRun::initTestCase()
{
    m_app = appFolderWithCalculator(false);
    QVERIFY(m_app);
}

void TestEstimationRun::init()
{
    startWizard({{0.02, -0.0}, {-0.02, -0.01}});
    for (const char *folder : {"main_max", "side_max"})
        QVERIFY(m_app->writeFile(QStringLiteral("%1/Pondrix.sh").arg(folder), kStandIn));
}

void TestEstimationRun::cleanup()
{
    deleteTopLevels();
}

void TestEstimationRun::cleanupTestCase()
{
    del_temp_files(m_app->path());
    QFile::remove(m_app->filePath("main_max/started"));
    QFile::remove(m_app->filePath("side_max/started"));
}

void TestEstimationRun::rectIn_data()
{
    QTest::addColumn<QList<double>>("rects"); // Xmin Xmax Ymin Ymax, then xmin xmax ymin ymax
    QTest::addColumn<bool>("inside");
    QTest::newRow("same rectangle") << QList<double>{0, 1, -1, 1, 0, 1, -1, 1} << true;
    QTest::newRow("strictly inside") << QList<double>{0, 1, -1, 1, 0.2, 0.8, -0.5, 0.5} << true;
    QTest::newRow("past xmin") << QList<double>{0, 1, -1, 1, -0.1, 0.8, -0.5, 0.5} << false;
    QTest::newRow("past ymin") << QList<double>{0, 1, -1, 1, 0.2, 0.8, -1.1, 0.5} << false;
    QTest::newRow("past xmax") << QList<double>{0, 1, -1, 1, 0.2, 1.1, -0.5, 0.5} << false;
    QTest::newRow("past ymax") << QList<double>{0, 1, -1, 1, 0.2, 0.8, -0.5, 1.1} << false;
    QTest::newRow("a line inside") << QList<double>{0, 1, 0, 0, 0.2, 0.8, 0, 0} << true;
    QTest::newRow("NaN") << QList<double>{0, 1, -1, 1, qQNaN(), 0.8, -0.5, 0.5} << false;
    QTest::newRow("NaN border") << QList<double>{0, 1, -1, qQNaN(), 0.2, 0.8, -0.5, 0.5} << false;
}

void TestEstimationRun::rectIn()
{
    QFETCH(QList<double>, rects);
    QFETCH(bool, inside);
    QCOMPARE(RectIn(rects[0], rects[1], rects[2], rects[3], rects[4], rects[5], rects[6], rects[7]), inside);
}

void TestEstimationRun::checks_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QStringList>("field");
    QTest::addColumn<QStringList>("shift");
    QTest::addColumn<QString>("message");
    const QString few = QStringLiteral("Область расчета поля не может быть задана менее, чем двумя точками по %1");
    const QString fewShift =
        QStringLiteral("Область смещения фокуса не может быть задана менее, чем двумя точками по %1");
    const QString outside = QStringLiteral("Область смещения фокуса должна находиться внутри области расчета поля!");
    const QString zero = QStringLiteral("Невозможен нулевой шаг по %1!");
    // Axial: counts z before r, field before shift; then containment; steps r before z.
    QTest::newRow("axial field N_z") << Plane::Axial << with(with(kAxialField, "lineEdit_15=1"), "lineEdit_17=1")
                                     << kAxialShift << few.arg("z");
    QTest::newRow("axial field N_r") << Plane::Axial << with(kAxialField, "lineEdit_17=1")
                                     << with(kAxialShift, "lineEdit_10=1") << few.arg("r");
    QTest::newRow("axial shift N_z") << Plane::Axial << kAxialField
                                     << with(with(kAxialShift, "lineEdit_10=1"), "lineEdit_11=0") << fewShift.arg("z");
    QTest::newRow("axial shift N_r") << Plane::Axial << kAxialField << with(kAxialShift, "lineEdit_11=1")
                                     << fewShift.arg("r");
    QTest::newRow("axial one step past z_max") << Plane::Axial << kAxialField << with(kAxialShift, "lineEdit_10=5")
                                               << outside;
    QTest::newRow("axial one step past r") << Plane::Axial << kAxialField
                                           << with(with(kAxialShift, "lineEdit_11=4"), "lineEdit_8=1") << outside;
    // A zero step collapses the focus shift to a line (here a point) that lies inside.
    QTest::newRow("axial zero steps: r first") << Plane::Axial << kAxialField
                                               << with(with(kAxialShift, "lineEdit_8=0"), "lineEdit_7=0")
                                               << zero.arg("r");
    QTest::newRow("axial zero dz") << Plane::Axial << kAxialField << with(kAxialShift, "lineEdit_7=0")
                                   << zero.arg("z");
    QTest::newRow("transverse field N_x") << Plane::Transverse << with(kTransverseField, "lineEdit_17=1")
                                          << kTransverseShift << few.arg("x");
    QTest::newRow("transverse field N_y") << Plane::Transverse << with(kTransverseField, "lineEdit_16=0")
                                          << kTransverseShift << few.arg("y");
    QTest::newRow("transverse shift N_x") << Plane::Transverse << kTransverseField
                                          << with(kTransverseShift, "lineEdit_10=1") << fewShift.arg("x");
    QTest::newRow("transverse shift N_y") << Plane::Transverse << kTransverseField
                                          << with(kTransverseShift, "lineEdit_11=1") << fewShift.arg("y");
    QTest::newRow("transverse one step past y") << Plane::Transverse << kTransverseField
                                                << with(with(kTransverseShift, "lineEdit_11=4"), "lineEdit_3=1")
                                                << outside;
    QTest::newRow("transverse zero steps: x first") << Plane::Transverse << kTransverseField
                                                    << with(with(kTransverseShift, "lineEdit_2=0"), "lineEdit_3=0")
                                                    << zero.arg("x");
    QTest::newRow("transverse zero dy") << Plane::Transverse << kTransverseField
                                        << with(kTransverseShift, "lineEdit_3=0") << zero.arg("y");
}

// Each run kind refuses with the first failing check, starts nothing and enables
// no show button.
void TestEstimationRun::checks()
{
    QFETCH(Plane, plane);
    QFETCH(QStringList, field);
    QFETCH(QStringList, shift);
    QFETCH(QString, message);
    for (const char *run : {"pushButton", "pushButton_2"}) {
        const auto w = makeQualityWindow(plane);
        fill(w.get(), field + shift);
        QFile::remove(m_app->filePath("main_max/started"));
        QFile::remove(m_app->filePath("side_max/started"));
        ModalCatcher catcher;
        QTest::mouseClick(button(w.get(), run), Qt::LeftButton);
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        QCOMPARE(catcher.texts(), QStringList{message});
        QVERIFY(!m_app->exists("main_max/started") && !m_app->exists("side_max/started"));
        for (const char *show : {"pushButton_4", "pushButton_6", "pushButton_7"})
            QVERIFY(!button(w.get(), show)->isEnabled());
    }
}

// A refused attempt leaves the written files (and the old marker), but not its
// regions in the window: a later show lists the last started run.
void TestEstimationRun::refusedAttemptKeepsMembers()
{
    QVERIFY(m_app->writeFile("main_max/calcdone"));
    AxialQuality_wnd w(nullptr);
    fill(&w, kAxialField + kAxialShift);
    {
        ModalCatcher catcher;
        button(&w, "pushButton")->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Внимание!")});
    }
    QCOMPARE(w.FNzpr_main, 3);
    QVERIFY(w.main_is_ready);
    QVERIFY(m_app->writeFile("main_max/calcdone"));

    fill(&w, {"lineEdit_10=9"}); // past the field region
    ModalCatcher catcher;
    button(&w, "pushButton")->click();
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(w.FNzpr_main, 3);
    QCOMPARE(w.Zminpr_main, 0.07);
    QVERIFY(m_app->exists("main_max/calcdone"));
    QVERIFY(contentOf(m_app->filePath("main_max/grid_calc.txt")).contains("\r\n9\r\n"));
}

void TestEstimationRun::gridFilesAndButtons_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QByteArray>("gridCalc");
    QTest::addColumn<QByteArray>("gridScan");
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<QString>("largerShift");
    QTest::addColumn<int>("sideNx");
    QTest::newRow("axial") << Plane::Axial << QByteArray("yz\r\n0\r\n3\r\n3\r\n-0.005\r\n0.07\r\n0.005\r\n0.01")
                           << QByteArray("yz\r\n0\r\n5\r\n5\r\n-0.02\r\n0.06\r\n0.01\r\n0.01") << 3 << 3
                           << "lineEdit_10=4" << 4;
    QTest::newRow("transverse") << Plane::Transverse
                                << QByteArray("xy\r\n0.08\r\n3\r\n3\r\n-0.005\r\n-0.005\r\n0.005\r\n0.005")
                                << QByteArray("xy\r\n0.08\r\n5\r\n5\r\n-0.02\r\n-0.02\r\n0.01\r\n0.01") << 3 << 3
                                << "lineEdit_10=3" << 5;
}

// Both kinds in one window: the grid files, the sizes of the last run and of
// each kind, and the show buttons from the ready flags.
void TestEstimationRun::gridFilesAndButtons()
{
    QFETCH(Plane, plane);
    QFETCH(QByteArray, gridCalc);
    QFETCH(QByteArray, gridScan);
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(QString, largerShift);
    QFETCH(int, sideNx);
    const auto w = makeQualityWindow(plane);
    fill(w.get(), plane == Plane::Axial ? kAxialField + kAxialShift : kTransverseField + kTransverseShift);
    const char *sideShow = plane == Plane::Axial ? "pushButton_7" : "pushButton_6";
    const char *bothShow = plane == Plane::Axial ? "pushButton_6" : "pushButton_7";
    {
        ModalCatcher catcher;
        button(w.get(), "pushButton")->click();
        QCOMPARE(catcher.texts(), QStringList{QStringLiteral("Нажимте ОК по окончании работы программы расчета")});
    }
    QCOMPARE(contentOf(m_app->filePath("main_max/grid_calc.txt")), gridCalc);
    QCOMPARE(contentOf(m_app->filePath("main_max/grid_scan.txt")), gridScan);
    QTRY_VERIFY(m_app->exists("main_max/started"));
    QCOMPARE(wizard.Nx_G_qual_main, nx);
    QCOMPARE(wizard.Ny_G_qual_main, ny);
    QVERIFY(button(w.get(), "pushButton_4")->isEnabled());
    QVERIFY(!button(w.get(), sideShow)->isEnabled());
    QVERIFY(!button(w.get(), bothShow)->isEnabled());
    const QString bin = plane == Plane::Axial ? "AbsField_YZ.bin" : "AbsField_XY.bin";
    QCOMPARE(wizard.file_to_calc_qual, bin);
    QCOMPARE(plane == Plane::Axial ? wizard.name_of_file_main_max_axial : wizard.name_of_file_main_max_poper,
             m_app->filePath("main_max/" + bin));

    // The side run with a larger focus shift: the last run's sizes follow it,
    // the main pair stays.
    fill(w.get(), {largerShift});
    {
        ModalCatcher catcher;
        button(w.get(), "pushButton_2")->click();
        QCOMPARE(catcher.count(), 1);
    }
    QCOMPARE(contentOf(m_app->filePath("side_max/grid_scan.txt")), gridScan);
    QCOMPARE(wizard.Nx_G_qual_main, nx);
    QCOMPARE(wizard.Nx_G_qual_side, sideNx);
    QCOMPARE(wizard.Nx_G_qual, sideNx);
    for (const char *show : {"pushButton_4", sideShow, bothShow})
        QVERIFY(button(w.get(), show)->isEnabled());
}

void TestEstimationRun::realCalculator_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("loss"); // what goes behind the wizard's back before the show
    QTest::newRow("axial main maximum") << Plane::Axial << "pushButton" << "main_max" << QString();
    QTest::newRow("transverse side maxima") << Plane::Transverse << "pushButton_2" << "side_max" << QString();
    QTest::newRow("axial main maximum, result file removed")
        << Plane::Axial << "pushButton" << "main_max" << "result file";
    QTest::newRow("transverse side maxima, result file removed")
        << Plane::Transverse << "pushButton_2" << "side_max" << "result file";
    QTest::newRow("transverse side maxima, work folder removed")
        << Plane::Transverse << "pushButton_2" << "side_max" << "work folder";
}

// From the run button through the shipped script and the real calculator to its
// done marker: the binary result holds one record per node of the focus grid,
// and the show opens its window. When the result file or the whole folder went
// after the run, the show names what is missing; it never tells a run that
// finished as one that did not.
void TestEstimationRun::realCalculator()
{
    QFETCH(Plane, plane);
    QFETCH(QString, run);
    QFETCH(QString, folder);
    QFETCH(QString, loss);
    QVERIFY(m_app->installAppFile(folder + "/Pondrix.sh"));
    const auto w = makeQualityWindow(plane);
    fill(w.get(), plane == Plane::Axial ? kAxialField + kAxialShift : kTransverseField + kTransverseShift);
    QVERIFY(runAndWait(*m_app, w.get(), run.toLatin1().constData(), folder));
    const bool side = folder == "side_max";
    const int nx = side ? wizard.Nx_G_qual_side : wizard.Nx_G_qual_main;
    const int ny = side ? wizard.Ny_G_qual_side : wizard.Ny_G_qual_main;
    QCOMPARE(nx * ny, 9);
    const QByteArray bin =
        contentOf(m_app->filePath(folder + (plane == Plane::Axial ? "/AbsField_YZ.bin" : "/AbsField_XY.bin")));
    QCOMPARE(bin.size(), 16 + 24 * nx * ny + (plane == Plane::Axial ? 72 : 0));
    if (side)
        QVERIFY(m_app->exists("side_max/side_maxes.txt"));

    const QString binPath = m_app->filePath(folder + (plane == Plane::Axial ? "/AbsField_YZ.bin" : "/AbsField_XY.bin"));
    QString message;
    if (loss == "result file") {
        QVERIFY(QFile::remove(binPath));
        message = QStringLiteral("Файл результата оценки качества поля по %1 максимумам не найден:\n%2\n"
                                 "Повторите оценку.")
                      .arg(side ? "побочным" : "главным", binPath);
    }
    // Moved away rather than removed, so that it comes back whole after the show.
    const QString moved = folder + ".moved-away";
    if (loss == "work folder") {
        QVERIFY(QDir(m_app->path()).rename(folder, moved));
        message = "Не найдена рабочая папка программы расчета:\n" + m_app->filePath(folder);
    }
    const char *show = !side ? "pushButton_4" : plane == Plane::Axial ? "pushButton_7" : "pushButton_6";
    ModalCatcher catcher;
    button(w.get(), show)->click();
    if (loss == "work folder")
        QVERIFY(QDir(m_app->path()).rename(moved, folder));
    QCOMPARE(catcher.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(visibleTopLevels<Result_Wnd_qual>().size(), message.isEmpty() ? 1 : 0);
}

// Both estimations fail: scripts in place of the shipped ones give pondrix a focus
// grid file that does not exist. The main show says that the estimation was not
// made and adds the calculator's last log line, which names that file; the
// combined show adds the last line of each. An earlier run's log is gone first.
void TestEstimationRun::failedEstimationsTold()
{
    AppFolder scope; // puts the scripts back at the end
    for (const char *mode : {"main", "side"})
        QVERIFY(scope.replaceFile(QStringLiteral("%1_max/Pondrix.sh").arg(mode),
                                  QByteArray("#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n"
                                             "exec ../pondrix -mode scan-") +
                                      mode + " -gridcalc no_such_focus_grid.txt -gridscan grid_scan.txt -genbin "
                                             "-donemark\n"));
    QVERIFY(m_app->writeFile("main_max/log.txt", "2026/12/14 10:00:00 an earlier run's last line\n"));
    const auto w = makeQualityWindow(Plane::Transverse);
    fill(w.get(), kTransverseField + kTransverseShift);
    QVERIFY(startRun(w.get(), "pushButton"));
    QVERIFY(startRun(w.get(), "pushButton_2"));
    QTRY_VERIFY_WITH_TIMEOUT(!calculator::runningIn(m_app->filePath("main_max")) &&
                                 !calculator::runningIn(m_app->filePath("side_max")),
                             120000);
    const QString lastLine = QStringLiteral("Последнее сообщение программы расчета:\n");
    struct Show {
        const char *button;
        QStringList starts; // the text's parts before the calculator's lines, in order
    };
    for (const Show &show :
         {Show{"pushButton_4",
               {QStringLiteral("Оценка качества поля по главным максимумам не была произведена! Повторите оценку.\n") +
                lastLine}},
          Show{"pushButton_7",
               {QStringLiteral("Оценка качества поля по главным и побочным максимумам не была произведена! "
                               "Повторите оценку.\nПо главным максимумам. ") + lastLine,
                QStringLiteral("\nПо побочным максимумам. ") + lastLine}}}) {
        ModalCatcher catcher;
        button(w.get(), show.button)->click();
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Ошибка!")});
        const QString text = catcher.texts().value(0);
        QVERIFY2(text.startsWith(show.starts[0]), qPrintable(text));
        int at = 0;
        for (const QString &part : show.starts) {
            at = text.indexOf(part, at);
            QVERIFY2(at >= 0, qPrintable(text));
            QVERIFY2(text.indexOf("no_such_focus_grid.txt", at) > at, qPrintable(text));
            ++at;
        }
        QVERIFY2(!text.contains("earlier run"), qPrintable(text));
    }
}

QTEST_MAIN(TestEstimationRun)
#include "tst_estimation_run.moc"
