// The calculator's input set: the number rule, the bytes of every file of both
// plane sets (labels, tabs, CR LF, the missing last line end), the turned
// element positions and focus, the grid lines of a region of either plane,
// the elements the calculator leaves out, and a writing that fails part way.
#include "wizard/input_set.h"
#include "wizard/region.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray u8(const char *s) { return QByteArray(s); }

// The array and medium of the tests, the element table as the parameter window
// keeps it (y negated): elements at (2, 0), (0, 2) and (-2, 0) cm.
WizardState exampleState()
{
    WizardState s;
    tesk_test::setSmallArray(s);
    s.Elem = {{0.02, -0.0}, {0.0, -0.02}, {-0.02, -0.0}};
    s.xF = 0.01;
    s.yF = -0.02;
    s.zF = 0.08;
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QByteArray kArrayBytes = u8("Название решетки:    Brel-Toskin\r\n"
                                  "Апертура решетки, м:     0.1\r\n"
                                  "Радиус кривизны решетки, м:     0.08\r\n"
                                  "Радиус элементов решетки, м:     0.003\r\n"
                                  "Рабочая частота решетки, Гц:    1e+06\r\n"
                                  "Радиус отверстия, м:     0.01");
const QByteArray kMediumBytes = u8("Название среды:\t\t\tWater\r\n"
                                   "Плотность, кг/м3:\t\t1000\r\n"
                                   "Скорость звука в среде, м/с:\t1500\r\n"
                                   "Теплоемкость, Дж/кг/К:\t\t4200\r\n"
                                   "Поглощение в среде, дБ/см/МГц:\t0");

} // namespace

class TestInputSet : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void rotation_data();
    void rotation();
    void planeSets_data();
    void planeSets();
    void estimationSetWritesGridsInOrder();
    void emptyElementTableGivesEmptyFile();
    void writingStopsAtFirstFailure();
    void elementsBeyondTheRim_data();
    void elementsBeyondTheRim();
};

void TestInputSet::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("float 0.13") << double(0.13f) << "0.13";
    QTest::newRow("heat capacity") << 4200.0 << "4200";
    QTest::newRow("count") << 101.0 << "101";
    QTest::newRow("largest count") << 199997.0 << "199997";
    QTest::newRow("step") << 0.05 << "0.05";
    QTest::newRow("small step") << 5e-05 << "5e-05";
    QTest::newRow("frequency") << 1e6 << "1e+06";
    QTest::newRow("edge of plain form") << 1e-4 << "0.0001";
    QTest::newRow("rounded to six") << 0.123456789 << "0.123457";
    QTest::newRow("rounds up into exponent") << 999999.7 << "1e+06";
    QTest::newRow("negative") << -0.025 << "-0.025";
    QTest::newRow("negative zero") << -0.0 << "0";
}

void TestInputSet::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(input_set::number(value), text);
}

void TestInputSet::rotation_data()
{
    QTest::addColumn<double>("phi");
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<QByteArray>("focus");
    // At 0 the rows are the true positions (y sign undone), focus unturned.
    QTest::newRow("0") << 0.0 << u8("0.02 0\r\n0 0.02\r\n-0.02 0\r\n") << u8("0.01\r\n-0.02\r\n0.08");
    QTest::newRow("30") << 30.0
                        << u8("0.0173205 0.01\r\n-0.01 0.0173205\r\n-0.0173205 -0.01\r\n")
                        << u8("0.0186603\r\n-0.0123205\r\n0.08");
    // 3.14159265 / 2 misses pi / 2: cos is about 1.8e-09, so x keeps a trace.
    QTest::newRow("90") << 90.0
                        << u8("3.58979e-11 0.02\r\n-0.02 3.58979e-11\r\n-3.58979e-11 -0.02\r\n")
                        << u8("0.02\r\n0.01\r\n0.08");
}

void TestInputSet::rotation()
{
    QFETCH(double, phi);
    QFETCH(QByteArray, elements);
    QFETCH(QByteArray, focus);
    const WizardState s = exampleState();
    const QList<QList<double>> before = s.Elem;
    QTemporaryDir dir;
    const double a = input_set::planeAngle(phi);
    QCOMPARE(input_set::write(dir.path(), s, a, {}), QString());
    QCOMPARE(readAll(dir.filePath("array_elements.txt")), elements);
    QCOMPARE(readAll(dir.filePath("focus.txt")), focus);
    QCOMPARE(s.Elem, before); // the table itself is not turned

    // A third value of a row goes along unchanged.
    const QList<QList<double>> turned = rotateEl({{0.05, -0.0, 7.0}}, a);
    QCOMPARE(turned.first().size(), 3);
    QCOMPARE(turned.first()[2], 7.0);
}

void TestInputSet::planeSets_data()
{
    // Regions as planeRegion takes them: the plane's z0 or azimuth, the first
    // axis (x, or z) as count, step and minimum, the second (y, or r) as count
    // and step; x, y and r count from the centre, z from its minimum.
    QTest::addColumn<bool>("axial");
    QTest::addColumn<QList<double>>("region");
    QTest::addColumn<QByteArray>("grid");
    QTest::newRow("transverse") << false << QList<double>{0.08, 3, 0.001, 0, 2, 0.0005}
                                << u8("xy\r\n0.08\r\n5\r\n3\r\n-0.002\r\n-0.0005\r\n0.001\r\n0.0005");
    // One point along x: the half width 0 is written 0, not -0.
    QTest::newRow("transverse, one point") << false << QList<double>{0.08, 1, 0, 0, 2, 0.0005}
                                           << u8("xy\r\n0.08\r\n1\r\n3\r\n0\r\n-0.0005\r\n0\r\n0.0005");
    // The "yz" file lists r (as y) before z, and x = 0 whatever the azimuth.
    QTest::newRow("axial") << true << QList<double>{30, 241, 5e-05, 0.065, 51, 0.0004}
                           << u8("yz\r\n0\r\n101\r\n241\r\n-0.02\r\n0.065\r\n0.0004\r\n5e-05");
}

void TestInputSet::planeSets()
{
    QFETCH(bool, axial);
    QFETCH(QList<double>, region);
    QFETCH(QByteArray, grid);
    const QList<double> &v = region;
    const input_set::GridLines lines =
        gridLines(planeRegion(axial ? Plane::Axial : Plane::Transverse, v[0], v[1], v[2], v[3], v[4], v[5]));
    QTemporaryDir dir;
    QCOMPARE(input_set::write(dir.path(), exampleState(), 0, {{"grid_calc.txt", lines}}), QString());
    QCOMPARE(readAll(dir.filePath("array.txt")), kArrayBytes);
    QCOMPARE(readAll(dir.filePath("medium.txt")), kMediumBytes);
    QCOMPARE(readAll(dir.filePath("grid_calc.txt")), grid);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

void TestInputSet::estimationSetWritesGridsInOrder()
{
    // An estimation: focus positions in grid_calc.txt, the field region in
    // grid_scan.txt; a grid file may name any plane of the set.
    const WizardState s = exampleState();
    QTemporaryDir dir;
    const auto focusGrid = gridLines(planeRegion(Plane::Axial, 30, 4, 0.002, 0.07, 3, 0.001));
    const auto fieldGrid = gridLines(planeRegion(Plane::Axial, 30, 21, 0.001, 0.06, 11, 0.001));
    QCOMPARE(input_set::write(dir.path(), s, input_set::planeAngle(30),
                              {{"grid_calc.txt", focusGrid}, {"grid_scan.txt", fieldGrid}}),
             QString());
    QCOMPARE(readAll(dir.filePath("grid_calc.txt")),
             u8("yz\r\n0\r\n5\r\n4\r\n-0.002\r\n0.07\r\n0.001\r\n0.002"));
    QCOMPARE(readAll(dir.filePath("grid_scan.txt")),
             u8("yz\r\n0\r\n21\r\n21\r\n-0.01\r\n0.06\r\n0.001\r\n0.001"));
    QCOMPARE(readAll(dir.filePath("focus.txt")), u8("0.0186603\r\n-0.0123205\r\n0.08"));
}

void TestInputSet::emptyElementTableGivesEmptyFile()
{
    WizardState s = exampleState();
    s.Elem.clear();
    QTemporaryDir dir;
    QFile old(dir.filePath("array_elements.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("0.02 0\r\n");
    old.close();
    QCOMPARE(input_set::write(dir.path(), s, 0, {}), QString());
    QCOMPARE(readAll(dir.filePath("array_elements.txt")), QByteArray());
}

void TestInputSet::writingStopsAtFirstFailure()
{
    const WizardState s = exampleState();
    QTemporaryDir dir;

    // No work folder: nothing is written and the message names the folder.
    const QString missing = dir.filePath("calc");
    QString error = input_set::write(missing, s, 0, {});
    QVERIFY(error.contains(QStringLiteral("Не найдена рабочая папка")));
    QVERIFY(error.contains(missing));
    QVERIFY(!QDir(missing).exists());

    // focus.txt cannot be replaced (a folder of that name): the files before it
    // are written, the grid after it is not, and the old grid file stays.
    QVERIFY(QDir(dir.path()).mkdir("focus.txt"));
    QFile old(dir.filePath("grid_calc.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const Region region = planeRegion(Plane::Transverse, 0.08, 3, 0.001, 0, 3, 0.001);
    error = input_set::write(dir.path(), s, 0, {{"grid_calc.txt", gridLines(region)}});
    QVERIFY(error.contains(dir.filePath("focus.txt")));
    QCOMPARE(readAll(dir.filePath("array.txt")), kArrayBytes);
    QVERIFY(QFile::exists(dir.filePath("array_elements.txt")));
    QCOMPARE(readAll(dir.filePath("grid_calc.txt")), u8("old"));
}

void TestInputSet::elementsBeyondTheRim_data()
{
    QTest::addColumn<QList<double>>("elements"); // x y pairs in cm, as the element file holds them
    QTest::addColumn<double>("phi");
    QTest::addColumn<int>("position"); // the first element left out, from 1; 0: none
    // The aperture is 10 cm: the rim lies 5 cm from the axis. (5, 0) lies on it;
    // turned, its six-digit coordinates put it just beyond or just within.
    const QList<double> onRim{2, 0, 0, 2, 5, 0};
    QTest::newRow("on the rim") << onRim << 0.0 << 0;
    QTest::newRow("on the rim, azimuth 20") << onRim << 20.0 << 0;  // 0.0469846 0.017101
    QTest::newRow("on the rim, azimuth 30") << onRim << 30.0 << 3;  // 0.0433013 0.025
    QTest::newRow("on the rim, azimuth 1") << onRim << 1.0 << 3;    // 0.0499924 0.00087262
    QTest::newRow("on the rim, azimuth 4") << onRim << 4.0 << 0;    // 0.0498782 0.00348782
    QTest::newRow("first of two beyond") << QList<double>{2, 0, 0, 5.1, -6, 0} << 0.0 << 2;
    QTest::newRow("beyond at any azimuth") << QList<double>{2, 0, 3, 4.001} << 45.0 << 2;
}

// Tesk's verdict is the calculator's: the set is written as the run writes it
// (the check aside) and the built calculator reads it.
void TestInputSet::elementsBeyondTheRim()
{
    QFETCH(QList<double>, elements);
    QFETCH(double, phi);
    QFETCH(int, position);
    WizardState s = exampleState();
    s.Elem.clear();
    for (int i = 0; i + 1 < elements.size(); i += 2)
        s.Elem.append(QList<double>{elements[i] / 100, elements[i + 1] / -100});
    const double angle = input_set::planeAngle(phi);

    const std::optional<input_set::ElementBeyondRim> beyond = input_set::elementBeyondRim(s, angle);
    QCOMPARE(beyond ? beyond->position : 0, position);
    QTemporaryDir refused;
    const QString error = input_set::write(refused.path(), s, angle, {});
    if (beyond) {
        QCOMPARE(beyond->halfAperture, 0.05);
        QVERIFY(!(beyond->distance <= 0.05));
        QCOMPARE(error, input_set::beyondRimText(*beyond));
        QVERIFY(error.startsWith(QStringLiteral("Элемент № %1 ").arg(position)));
        QVERIFY(QDir(refused.path()).isEmpty()); // nothing written
    } else {
        QCOMPARE(error, QString());
    }

    QTemporaryDir dir;
    const Region one = planeRegion(Plane::Transverse, 0.08, 1, 0.001, 0, 1, 0.001);
    const QList<QPair<QString, QByteArray>> files = {
        {"array.txt", input_set::arrayFile(s)},
        {"medium.txt", input_set::mediumFile(s)},
        {"array_elements.txt", input_set::elementFile(rotateEl(s.Elem, angle))},
        {"focus.txt", input_set::focusFile(0, 0, 0.08)},
        {"grid_calc.txt", input_set::gridFile(gridLines(one))},
    };
    for (const auto &f : files) {
        QFile out(dir.filePath(f.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(f.second);
    }
    QProcess calculator;
    calculator.setWorkingDirectory(dir.path());
    calculator.start(tesk_test::builtAppFile("pondrix"), {"-mode", "calc"});
    QVERIFY(calculator.waitForFinished(60000));
    QCOMPARE(calculator.exitCode(), 0);
    const QByteArray out = calculator.readAllStandardOutput();
    // The calculator numbers its elements from 0.
    const QByteArray leftOut = QByteArrayLiteral("Wrong coordinates of element ");
    const int at = out.indexOf(leftOut);
    QCOMPARE(at >= 0 ? out.mid(at + leftOut.size()).split('\n').first().trimmed().toInt() + 1 : 0, position);
}

QTEST_GUILESS_MAIN(TestInputSet)
#include "tst_input_set.moc"
