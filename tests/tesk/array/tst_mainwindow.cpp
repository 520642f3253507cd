// The parameter window: readiness rule, validators, pressure/intensity coupling,
// checks of "Продолжить" in their order, the example, browse, help and About.
#include "array/mainwindow.h"
#include "wizard/wizard_state.h"
#include "wizard_navigator.h"
#include "tesk_test_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace tesk_test;

namespace {

// Every refusal box raised by the checks behind "Продолжить" and by the help button carries this
// title.
const QString kErrTitle = QStringLiteral("Ошибка!");

// Looks up a radio button by object name.
QRadioButton *radio(QWidget &w, const char *name) { return named<QRadioButton>(&w, name); }

// Types into an edit as a user does (through its validator and length limit).
void type(QLineEdit *e, const QString &text)
{
    // Selecting all and deleting with a key, then typing each character, sends the text through
    // the edit's validator and length limit. setText would bypass both.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Puts a stand-in for the desktop's opener first on PATH for the life of the
// object: it records the file it is asked to open and exits with `exitCode`
// (3 is the opener's "no application for this type"). Without an exit code no
// opener is found at all.
class FakeOpener {
public:
    // The PATH in force at construction is saved first, so the destructor can put it back.
    explicit FakeOpener(int exitCode, bool present = true) : m_path(qgetenv("PATH"))
    {
        if (present) {
            QFile script(m_dir.filePath("xdg-open"));
            script.open(QIODevice::WriteOnly);
            // The script writes its first argument, the file it was asked to open, into the
            // "opened" file and exits with the chosen code.
            script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\nexit %2\n")
                             .arg(opened()).arg(exitCode).toUtf8());
            script.close();
            // Without the owner's execute bit the shell could not run the script as a program.
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        // When present, the temporary folder goes in front of the old PATH. When absent, PATH is
        // only that empty folder, so no opener is found on it at all.
        qputenv("PATH", m_dir.path().toLocal8Bit() + (present ? ":" + m_path : QByteArray()));
    }
    // Restoring PATH keeps later tests from running with the temporary folder on it.
    ~FakeOpener() { qputenv("PATH", m_path); }
    QString opened() const { return m_dir.filePath("opened"); }
    QString openedFile() const
    {
        QFile f(opened());
        // An empty string means the script never ran, because only the script writes this file.
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
    }

private:
    // The folder, with the script and the record it writes, is removed when the object dies.
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsEmptyAndCentred();
    void formTexts_data();
    void formTexts();
    void tabOrder();
    void validators_data();
    void validators();
    void enableRuleNeedsAllInputs_data();
    void enableRuleNeedsAllInputs();
    void txtRule_data();
    void txtRule();
    void couplingPressureMode();
    void couplingIntensityMode();
    void couplingRefusesZeroDensityOrSpeed();
    void longCoupledValueIsStoredWhole();
    void continueChecksInOrder_data();
    void continueChecksInOrder();
    void exampleFillsAndPasses_data();
    void exampleFillsAndPasses();
    void notFirstRefills();
    void browseChoosesAndCancels();
    void helpOpensPdfOrComplains_data();
    void helpOpensPdfOrComplains();
    void aboutNamesBuild();
    void userCloseNoKeepsWindow();
    void userCloseYesCleansAndQuits();

private:
    // Fills every input with a valid array through typing (pressure mode).
    void fillValid(MainWindow &w);
    // Both objects are created afresh in init and deleted in cleanup, so each test gets its own
    // application folder and scratch folder.
    AppFolder *m_app = nullptr;
    QTemporaryDir *m_tmp = nullptr;
    // Rewritten by continueChecksInOrder when a row supplies its own file content.
    QString m_elements; // a valid element file of 4 elements
};

void TestMainWindow::init()
{
    // The wizard record and MainWindow's static name and initintens outlive any window, so each
    // test resets them before building a new one.
    wizard = WizardState();
    MainWindow::name.clear();
    MainWindow::initintens = 0;
    m_app = new AppFolder;
    m_tmp = new QTemporaryDir;
    m_elements = m_tmp->filePath("elements.txt");
    QFile f(m_elements);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A skipped two-word heading, then four elements 3 cm out on the axes. They lie well inside
    // the 5 cm rim of fillValid's 10 cm aperture, which is why the passing rows expect exactly 4
    // elements.
    f.write("x y\n3 0\n0 3\n-3 0\n0 -3\n");
}

void TestMainWindow::cleanup()
{
    // The scratch folder is deleted before the application folder.
    delete m_tmp;
    delete m_app;
}

void TestMainWindow::fillValid(MainWindow &w)
{
    // Eleven edits are typed and the file edit is set, covering the twelve inputs
    // enableRuleNeedsAllInputs clears one by one.
    type(edit(w, "lineEdit"), "10");     // aperture, cm
    type(edit(w, "lineEdit_2"), "8");    // curvature radius
    type(edit(w, "lineEdit_4"), "1.5");  // MHz
    type(edit(w, "lineEdit_5"), "0.3");  // element radius
    type(edit(w, "lineEdit_9"), "1");    // hole radius
    type(edit(w, "lineEdit_7"), "1000"); // density
    type(edit(w, "lineEdit_6"), "1500"); // speed of sound
    // These three are the focus coordinates x, y and z in cm. Only x and y take a minus sign, and
    // z is the focal distance here set equal to the curvature radius.
    type(edit(w, "lineEdit_3"), "-1");
    type(edit(w, "lineEdit_11"), "0.5");
    type(edit(w, "lineEdit_12"), "8");
    // Pressure on the element in MPa, typed in the default pressure mode.
    type(edit(w, "lineEdit_10"), "0.1");
    // The file edit has no validator, so setText fills it just as typing would.
    edit(w, "lineEdit_8")->setText(m_elements);
}

void TestMainWindow::startsEmptyAndCentred()
{
    MainWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Ввод параметров"));
    // The window opens at its minimum size, 823 by 652, centred on the primary screen's available
    // area: its left edge is the area's centre x minus 411.
    QCOMPARE(w.minimumSize(), QSize(823, 652));
    QCOMPARE(w.size(), QSize(823, 652));
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(w.x(), avail.center().x() - 823 / 2);
    QCOMPARE(w.y(), avail.center().y() - 652 / 2);
    QVERIFY(!w.windowIcon().isNull());
    // "Продолжить" stays disabled until every input is filled. The window starts in pressure mode,
    // with the intensity edit disabled.
    QVERIFY(!button(w, "pushButton_2")->isEnabled());
    QVERIFY(radio(w, "radioButton")->isChecked());
    QVERIFY(edit(w, "lineEdit_10")->isEnabled());
    QVERIFY(!edit(w, "lineEdit_13")->isEnabled());
    // CH holds one flag per input, 13 in all, and none is set on a new empty window.
    QCOMPARE(MainWindow::CH, QVector<bool>(13, false));
}

void TestMainWindow::formTexts_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    const QList<QPair<const char *, const char *>> rows = {
        {"label_6", "Характеристики\nрешетки:"}, {"label", "Апертура (D):"},
        {"label_2", "Радиус кривизны (F):"}, {"label_4", "Рабочая частота:"},
        {"label_5", "Радиус элемента (a):"}, {"label_19", "Радиус отверстия:"},
        {"label_11", "см"}, {"label_12", "см"}, {"label_21", "МГц"}, {"label_14", "см"}, {"label_18", "см"},
        {"label_7", "Характеристики среды:"}, {"label_8", "Плотность:"}, {"label_16", "кг/м<sup>3"},
        {"label_9", "Скорость звука:"}, {"label_15", "м/с"}, {"label_3", "Положение фокуса:"},
        {"label_23", "Координаты\nфокуса:"}, {"label_24", "<center>x"}, {"label_25", "<center>y"},
        {"label_26", "<center>z"}, {"label_20", "см"}, {"radioButton", " Давление на \n элементе:"},
        {"label_17", "МПа"}, {"radioButton_2", " Интенсивность\n на элементе:"},
        {"label_10", "Массив положений элементов:"}, {"pushButton", "Обзор"}, {"pushButton_2", "Продолжить"},
        {"pushButton_3", "Справка"}, {"pushButton_4", "О программе"},
        {"pushButton_5", "Ввести данные для примера"},
    };
    // Each row is named after its member, so a failing text points straight at the widget.
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromUtf8(row.second);
}

void TestMainWindow::formTexts()
{
    QFETCH(QString, member);
    QFETCH(QString, text);
    MainWindow w;
    QWidget *widget = w.findChild<QWidget *>(member);
    QVERIFY(widget);
    // Labels, buttons and radio buttons all expose a "text" property, so one lookup covers them
    // all.
    QCOMPARE(widget->property("text").toString(), text);
}

void TestMainWindow::tabOrder()
{
    MainWindow w;
    // Only these names are collected while walking the chain, because the focus chain also passes
    // other widgets, such as the window and the remaining buttons.
    const QStringList expected = {"lineEdit", "lineEdit_2", "lineEdit_4", "lineEdit_5", "lineEdit_9",
                                  "lineEdit_7", "lineEdit_6", "lineEdit_3", "lineEdit_11", "lineEdit_12",
                                  "radioButton", "lineEdit_10", "radioButton_2", "lineEdit_13", "lineEdit_8",
                                  "pushButton", "pushButton_2", "pushButton_3"};
    QStringList chain;
    QWidget *start = edit(w, "lineEdit");
    QWidget *next = start;
    // nextInFocusChain is followed until it comes back to the first edit, so the whole loop is
    // read once.
    do {
        if (expected.contains(next->objectName()))
            chain << next->objectName();
        next = next->nextInFocusChain();
    } while (next != start);
    QCOMPARE(chain, expected);
}

void TestMainWindow::validators_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole number") << "lineEdit" << "12" << "12";
    QTest::newRow("decimal") << "lineEdit_7" << "99.5" << "99.5";
    // A second decimal point is dropped as typed, so "1.2.3" ends as "1.23".
    QTest::newRow("second point refused") << "lineEdit_2" << "1.2.3" << "1.23";
    QTest::newRow("exponent refused") << "lineEdit_4" << "1e5" << "15";
    // A minus is refused in positive-only edits such as z, but accepted as the first character of
    // x and y.
    QTest::newRow("minus refused") << "lineEdit_12" << "-4" << "4";
    QTest::newRow("minus in x") << "lineEdit_3" << "-4.5" << "-4.5";
    QTest::newRow("minus in y") << "lineEdit_11" << "-.5" << "-.5";
    QTest::newRow("minus only leading") << "lineEdit_11" << "4-5" << "45";
    // The sixth character fills the edit, so a seventh is dropped.
    QTest::newRow("seventh character") << "lineEdit_6" << "1234567" << "123456";
    // The path edit takes any character, even ones the number edits refuse.
    QTest::newRow("file edit free") << "lineEdit_8" << "a b/c-1e5.txt" << "a b/c-1e5.txt";
}

void TestMainWindow::validators()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    MainWindow w;
    QLineEdit *e = w.findChild<QLineEdit *>(edit);
    type(e, typed);
    QCOMPARE(e->text(), shown);
}

void TestMainWindow::enableRuleNeedsAllInputs_data()
{
    QTest::addColumn<QString>("cleared");
    // One row per input, the twelve that fillValid fills.
    for (const char *e : {"lineEdit", "lineEdit_2", "lineEdit_4", "lineEdit_5", "lineEdit_9", "lineEdit_7",
                          "lineEdit_6", "lineEdit_3", "lineEdit_11", "lineEdit_12", "lineEdit_10", "lineEdit_8"})
        QTest::newRow(e) << QString::fromLatin1(e);
}

void TestMainWindow::enableRuleNeedsAllInputs()
{
    QFETCH(QString, cleared);
    MainWindow w;
    QPushButton *go = button(w, "pushButton_2");
    fillValid(w);
    QVERIFY(go->isEnabled());
    // k counts the set flags, 13 when all inputs are filled. Clearing any one input drops it to 12
    // and disables the button.
    QCOMPARE(MainWindow::k, 13);
    QLineEdit *e = w.findChild<QLineEdit *>(cleared);
    const QString old = e->text();
    e->clear();
    QVERIFY(!go->isEnabled());
    QCOMPARE(MainWindow::k, 12);
    // Restoring the text enables the button again, so the rule follows edits in both directions.
    e->setText(old);
    QVERIFY(go->isEnabled());
}

void TestMainWindow::txtRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("name.txt") << "/tmp/a.txt" << true;
    // The rule only asks for a lower-case ".txt" ending: ".txt" alone passes, while "A.TXT" and a
    // trailing blank do not.
    QTest::newRow(".txt alone") << ".txt" << true;
    QTest::newRow("txt") << "txt" << false;
    QTest::newRow("t") << "t" << false;
    QTest::newRow("upper case") << "/tmp/A.TXT" << false;
    QTest::newRow("other suffix") << "/tmp/a.dat" << false;
    QTest::newRow("trailing blank") << "/tmp/a.txt " << false;
}

void TestMainWindow::txtRule()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    MainWindow w;
    // name is preset so the test can show a refused path leaves it untouched, while an accepted
    // one replaces it.
    MainWindow::name = QStringLiteral("before");
    edit(w, "lineEdit_8")->setText(text);
    QCOMPARE(MainWindow::CH[0], accepted);
    QCOMPARE(MainWindow::name, accepted ? text : QStringLiteral("before"));
    edit(w, "lineEdit_8")->clear();
    // Clearing the path drops the flag, whatever it was before.
    QVERIFY(!MainWindow::CH[0]);
}

void TestMainWindow::couplingPressureMode()
{
    MainWindow w;
    QLineEdit *pressure = edit(w, "lineEdit_10");
    QLineEdit *intensity = edit(w, "lineEdit_13");
    type(pressure, "0.25");
    // While the intensity cannot be computed it shows one blank. The blank is still text, so the
    // intensity's flag CH[11] is set.
    QCOMPARE(intensity->text(), QStringLiteral(" ")); // density and speed still empty
    QVERIFY(MainWindow::CH[11]);                       // the blank counts as text
    type(edit(w, "lineEdit_7"), "1000");
    QCOMPARE(intensity->text(), QStringLiteral(" "));
    type(edit(w, "lineEdit_6"), "1500");
    // Traced: 0.25 MPa is 2.5e5 Pa, and p²/(2ρc) = 6.25e10 / 3e6 = 20833.3. The edit shows that
    // value over 1e4, to six significant digits.
    QCOMPARE(intensity->text(), QStringLiteral("2.08333"));
    QCOMPARE(wizard.initpres, 2.5e5);
    QCOMPARE(MainWindow::initintens, 2.5e5 * 2.5e5 / 2 / 1000 / 1500);
    QCOMPARE(wizard.ro, 1000.0);
    QCOMPARE(wizard.c, 1500.0);

    // The other radio button recomputes nothing until an input changes.
    QTest::mouseClick(radio(w, "radioButton_2"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(radio(w, "radioButton_2")->isChecked());
    QVERIFY(intensity->isEnabled());
    QVERIFY(!pressure->isEnabled());
    QCOMPARE(pressure->text(), QStringLiteral("0.25"));
    QCOMPARE(intensity->text(), QStringLiteral("2.08333"));
    type(edit(w, "lineEdit_7"), "2000");
    // In intensity mode the pressure is derived as sqrt(2ρcI) from the shown intensity times 1e4.
    // With ρ = 2000 this is sqrt(1.25e11) ≈ 353553 Pa, shown as 0.353553 MPa.
    QCOMPARE(pressure->text(), QString::number(std::sqrt(2 * 2000 * 1500 * 2.08333e4) / 1e6, 'g', 6));
}

void TestMainWindow::couplingIntensityMode()
{
    MainWindow w;
    QTest::mouseClick(radio(w, "radioButton_2"), Qt::LeftButton, {}, QPoint(5, 5));
    type(edit(w, "lineEdit_7"), "1000");
    type(edit(w, "lineEdit_6"), "1500");
    QLineEdit *pressure = edit(w, "lineEdit_10");
    // The pressure stays a blank until an intensity is typed.
    QCOMPARE(pressure->text(), QStringLiteral(" ")); // no intensity yet
    type(edit(w, "lineEdit_13"), "2.0833");
    // Traced: sqrt(2 · 1000 · 1500 · 20833) = sqrt(6.2499e10) ≈ 249998 Pa, shown in MPa as
    // 0.249998.
    QCOMPARE(pressure->text(), QStringLiteral("0.249998"));
    QCOMPARE(MainWindow::initintens, 2.0833e4);
    QCOMPARE(wizard.initpres, std::sqrt(2 * 1000 * 1500 * 2.0833e4));
    QVERIFY(MainWindow::CH[10] && MainWindow::CH[11]);
    // In intensity mode, clearing the intensity blanks the pressure and also drops CH[11].
    edit(w, "lineEdit_13")->clear();
    QCOMPARE(pressure->text(), QStringLiteral(" "));
    QVERIFY(!MainWindow::CH[11]);
}

void TestMainWindow::couplingRefusesZeroDensityOrSpeed()
{
    // A zero (or a bare point, which reads as zero) would divide by zero.
    for (const char *zero : {"0", ".", "0.000"}) {
        MainWindow w;
        type(edit(w, "lineEdit_10"), "0.25");
        type(edit(w, "lineEdit_7"), QString::fromLatin1(zero));
        type(edit(w, "lineEdit_6"), "1500");
        QCOMPARE(edit(w, "lineEdit_13")->text(), QStringLiteral(" "));
        // A refused coupling must not leave an infinite or NaN intensity in the static.
        QVERIFY(std::isfinite(MainWindow::initintens));
        type(edit(w, "lineEdit_7"), "1000");
        type(edit(w, "lineEdit_6"), QString::fromLatin1(zero));
        QCOMPARE(edit(w, "lineEdit_13")->text(), QStringLiteral(" "));
    }
}

void TestMainWindow::longCoupledValueIsStoredWhole()
{
    // A tiny density and speed make the coupled pressure 1.41421e-08 MPa: cut to
    // the six typed characters it would read as 1.4142 MPa.
    MainWindow w;
    fillValid(w);
    QTest::mouseClick(radio(w, "radioButton_2"), Qt::LeftButton, {}, QPoint(5, 5));
    type(edit(w, "lineEdit_7"), "0.0001");
    type(edit(w, "lineEdit_6"), "0.0001");
    type(edit(w, "lineEdit_13"), "1");
    // The coupled value is set by the window, not typed, so the six-character limit does not cut
    // it.
    QCOMPARE(edit(w, "lineEdit_10")->text(), QStringLiteral("1.41421e-08"));
    ModalCatcher catcher;
    button(w, "pushButton_2")->click();
    QCOMPARE(catcher.count(), 0);
    // Continue stores the whole shown text converted to Pa, not a shortened one.
    QCOMPARE(wizard.initpres, 1.41421e-08 * 1e6);

    // And back in pressure mode a long coupled intensity is shown whole too.
    MainWindow w2;
    type(edit(w2, "lineEdit_7"), "0.0001");
    type(edit(w2, "lineEdit_6"), "1500");
    type(edit(w2, "lineEdit_10"), "100");
    // Traced: 100 MPa is 1e8 Pa, and 1e16 / 2 / 1e-4 / 1500 ≈ 3.33e16, shown over 1e4 as
    // 3.33333e+12, longer than six characters.
    QCOMPARE(edit(w2, "lineEdit_13")->text(), QString::number(1e16 / 2 / 1e-4 / 1500 / 1e4, 'g', 6));
}

void TestMainWindow::continueChecksInOrder_data()
{
    // name=value pairs typed over the valid set, in order; a radio button's name
    // alone is clicked; phipr=value is the axial plane's azimuth (degrees) the
    // region window holds.
    QTest::addColumn<QStringList>("edits");
    // An empty content keeps the valid four-element file written in init.
    QTest::addColumn<QByteArray>("elements"); // element file content; empty: valid file
    QTest::addColumn<bool>("missingFile");
    QTest::addColumn<QString>("message");     // empty: passes

    const QString noFile = QStringLiteral("Такого файла не существует! Выберете другой файл.");
    const QString badElems = QStringLiteral("Ошибка при чтении массива элементов. Проверьте текстовый файл!");
    const QString aperture = QStringLiteral(
        "Радиус решетки превышает радиус кривизны. Проверьте правильность введенных параметров!");
    const QString element = QStringLiteral(
        "Радиус элемента превышает радиус решетки. Проверьте правильность введенных параметров!");
    const QString hole = QStringLiteral(
        "Радиус отверстия превышает радиус решетки. Проверьте правильность введенных параметров!");
    // One message template serves every zero-or-below check, filled with the input's label.
    const auto zero = [](const char *what) {
        return QStringLiteral("Параметр «%1» должен быть больше нуля. Проверьте правильность введенных "
                              "параметров!").arg(QString::fromUtf8(what));
    };

    // Rows named "X before Y" fail two checks at once, so the message shows which check runs
    // first. Missing file comes before the zero checks, the zero checks before reading the
    // elements, reading before the geometry, and the geometry before the rim.
    QTest::newRow("valid") << QStringList() << QByteArray() << false << QString();
    QTest::newRow("missing file") << QStringList() << QByteArray() << true << noFile;
    QTest::newRow("missing file before zero density")
        << QStringList{"lineEdit_7=0"} << QByteArray() << true << noFile;
    QTest::newRow("zero curvature") << QStringList{"lineEdit_2=0"} << QByteArray() << false
                                    << zero("Радиус кривизны");
    // A bare point reads as zero and is refused like "0".
    QTest::newRow("zero frequency") << QStringList{"lineEdit_4=."} << QByteArray() << false
                                    << zero("Рабочая частота");
    QTest::newRow("zero element radius") << QStringList{"lineEdit_5=0.0"} << QByteArray() << false
                                         << zero("Радиус элемента");
    QTest::newRow("zero density") << QStringList{"lineEdit_7=0"} << QByteArray() << false << zero("Плотность");
    QTest::newRow("zero speed") << QStringList{"lineEdit_6=0"} << QByteArray() << false
                                << zero("Скорость звука");
    QTest::newRow("zero pressure") << QStringList{"lineEdit_10=0"} << QByteArray() << false
                                   << zero("Давление на элементе");
    QTest::newRow("pressure a point") << QStringList{"lineEdit_10=."} << QByteArray() << false
                                      << zero("Давление на элементе");
    QTest::newRow("zero intensity") << QStringList{"radioButton_2", "lineEdit_13=0"} << QByteArray() << false
                                    << zero("Интенсивность на элементе");
    QTest::newRow("intensity a point") << QStringList{"radioButton_2", "lineEdit_13=."} << QByteArray() << false
                                       << zero("Интенсивность на элементе");
    QTest::newRow("intensity passes") << QStringList{"radioButton_2", "lineEdit_13=0.0001"} << QByteArray()
                                      << false << QString();
    QTest::newRow("zero speed before zero pressure")
        << QStringList{"lineEdit_6=0", "lineEdit_10=0"} << QByteArray() << false << zero("Скорость звука");
    QTest::newRow("zero density before bad elements")
        << QStringList{"lineEdit_7=0"} << QByteArray("1 a") << false << zero("Плотность");
    QTest::newRow("bad elements") << QStringList() << QByteArray("one 1 2") << false << badElems;
    QTest::newRow("bad elements before geometry")
        << QStringList{"lineEdit=26", "lineEdit_2=13"} << QByteArray("1 2 3") << false << badElems;
    // 13 cm is a 32-bit 0.13, slightly below the 64-bit 0.26 / 2.
    QTest::newRow("aperture 26 curvature 13") << QStringList{"lineEdit=26", "lineEdit_2=13"} << QByteArray()
                                              << false << aperture;
    QTest::newRow("aperture before element")
        << QStringList{"lineEdit=26", "lineEdit_2=13", "lineEdit_5=20"} << QByteArray() << false << aperture;
    // An element radius equal to the array radius passes, while a hole radius equal to it is
    // refused.
    QTest::newRow("element radius 10 of 20 passes")
        << QStringList{"lineEdit=20", "lineEdit_2=10", "lineEdit_5=10"} << QByteArray() << false << QString();
    QTest::newRow("element radius 10.1 of 20")
        << QStringList{"lineEdit=20", "lineEdit_2=10", "lineEdit_5=10.1"} << QByteArray() << false << element;
    QTest::newRow("element before hole")
        << QStringList{"lineEdit=20", "lineEdit_2=10", "lineEdit_5=10.1", "lineEdit_9=10"} << QByteArray()
        << false << element;
    QTest::newRow("hole radius 10 of 20")
        << QStringList{"lineEdit=20", "lineEdit_2=10", "lineEdit_9=10"} << QByteArray() << false << hole;

    // Elements beyond the rim (half the aperture, 5 cm), judged as the calculator
    // reads the element file: turned by the azimuth, six digits a number. (5, 0)
    // lies on the rim: turned by 30 degrees it is written 0.0433013 0.025, just
    // beyond it; by 20 degrees 0.0469846 0.017101, just within.
    const auto beyond = [](int n, const char *distance, const char *half) {
        return QStringLiteral("Элемент № %1 файла положений элементов лежит за краем решетки: расстояние от его "
                              "центра до оси %2 см больше радиуса решетки %3 см. Проверьте правильность "
                              "введенных параметров!")
            .arg(n)
            .arg(QString::fromLatin1(distance), QString::fromLatin1(half));
    };
    const QByteArray onRim("3 0\n0 3\n-3 0\n5 0\n");
    QTest::newRow("element on the rim") << QStringList() << onRim << false << QString();
    QTest::newRow("element on the rim, azimuth 20") << QStringList{"phipr=20"} << onRim << false << QString();
    // Turned by 30 degrees and rounded to six digits, (5, 0) lies 5.000003 cm from the axis, just
    // past the 5 cm rim.
    QTest::newRow("element on the rim, azimuth 30")
        << QStringList{"phipr=30"} << onRim << false << beyond(4, "5.000003", "5");
    QTest::newRow("first element beyond the rim named")
        << QStringList() << QByteArray("3 0\n0 3\n-4 3.0001\n6 0\n") << false << beyond(3, "5.00006", "5");
    // The example's element file with an aperture of 5 cm: no element within.
    QTest::newRow("example elements, aperture 5")
        << QStringList{"lineEdit=5", "lineEdit_8=" + QCoreApplication::applicationDirPath() +
                                         "/Elements_Brel_Toskin.txt"}
        << QByteArray() << false << beyond(1, "2.5228", "2.5");
    QTest::newRow("hole before element beyond the rim")
        << QStringList{"lineEdit_9=5"} << QByteArray("3 0\n0 3\n6 0\n0 -3\n") << false << hole;
}

void TestMainWindow::continueChecksInOrder()
{
    QFETCH(QStringList, edits);
    QFETCH(QByteArray, elements);
    QFETCH(bool, missingFile);
    QFETCH(QString, message);

    // start shows the parameter window as the wizard's first page.
    WizardNavigator navigator;
    MainWindow &w = *navigator.start();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    fillValid(w);
    for (const QString &pair : edits) {
        const QStringList kv = pair.split('=');
        // A lone name is clicked as a radio button, phipr goes straight into the record, and any
        // other pair is typed into the named edit.
        if (kv.size() == 1)
            QTest::mouseClick(radio(w, kv[0].toLatin1().constData()), Qt::LeftButton, {}, QPoint(5, 5));
        else if (kv[0] == QLatin1String("phipr"))
            wizard.phipr = kv[1].toDouble();
        else
            type(w.findChild<QLineEdit *>(kv[0]), pair.section('=', 1));
    }
    // Truncate so shorter content leaves none of the init file's bytes behind.
    if (!elements.isEmpty()) {
        QFile f(m_elements);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(elements);
    }
    // The missing path is set after the edits, so it wins over any path typed by a row.
    if (missingFile)
        edit(w, "lineEdit_8")->setText(m_tmp->filePath("absent.txt"));
    // An enabled button makes sure a refusal comes from the checks behind it, not from the enable
    // rule.
    QVERIFY(button(w, "pushButton_2")->isEnabled());

    // The record is copied before the click so the refused cases can show nothing was stored.
    const WizardState before = wizard;
    ModalCatcher catcher;
    button(w, "pushButton_2")->click();
    // On success the window hides, and the preview page appears in its place with the same
    // geometry, with the four elements read.
    if (message.isEmpty()) {
        QCOMPARE(catcher.count(), 0);
        QVERIFY(!w.isVisible());
        QVERIFY(w.previewPage()->isVisible());
        QCOMPARE(w.previewPage()->geometry(), w.geometry());
        QCOMPARE(wizard.Elem.size(), 4);
        // Closing the preview ends the row without the page staying shown.
        w.previewPage()->close();
        return;
    }
    // Exactly one box is raised, with the error title and this row's text.
    QCOMPARE(catcher.titles(), QStringList{kErrTitle});
    QCOMPARE(catcher.texts(), QStringList{message});
    QVERIFY(w.isVisible());
    QVERIFY(!w.previewPage()->isVisible());
    QVERIFY(button(w, "pushButton_2")->isEnabled());
    // For the missing file and the zero checks, the stored fields are compared with the copy to
    // show nothing of the refused input reached the record.
    if (missingFile || message.contains(QStringLiteral("нуля"))) {
        // Nothing of the refused input reached the record.
        QCOMPARE(wizard.A, before.A);
        QCOMPARE(wizard.ro, before.ro);
        QCOMPARE(wizard.nu, before.nu);
        QCOMPARE(wizard.xF_is_set, before.xF_is_set);
    }
}

void TestMainWindow::exampleFillsAndPasses_data()
{
    QTest::addColumn<bool>("intensityMode");
    QTest::newRow("pressure") << false;
    QTest::newRow("intensity") << true;
}

void TestMainWindow::exampleFillsAndPasses()
{
    QFETCH(bool, intensityMode);
    WizardNavigator navigator;
    MainWindow &w = *navigator.start();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Whatever the form held before, the example prevails.
    type(edit(w, "lineEdit_7"), "3");
    type(edit(w, "lineEdit_6"), "7");
    type(edit(w, "lineEdit_10"), "9");
    if (intensityMode) {
        QTest::mouseClick(radio(w, "radioButton_2"), Qt::LeftButton, {}, QPoint(5, 5));
        type(edit(w, "lineEdit_13"), "5");
    }

    ModalCatcher catcher;
    button(w, "pushButton_5")->click();
    // The title carries a trailing blank.
    QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Параметры по умолчанию ")});
    QVERIFY(catcher.texts().first().startsWith(QStringLiteral(
        "В качестве примера рассмотрена типичная решетка для ультразвуковой хирургии:<br /><br />")));

    const QStringList names = {"lineEdit", "lineEdit_2", "lineEdit_4", "lineEdit_5", "lineEdit_7",
                               "lineEdit_6", "lineEdit_9", "lineEdit_3", "lineEdit_11", "lineEdit_12"};
    const QStringList shown = {"17", "13", "1", "0.35", "1000", "1500", "2", "0", "0", "13"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(w.findChild<QLineEdit *>(names[i])->text(), shown[i]);
    QCOMPARE(edit(w, "lineEdit_8")->text(), QCoreApplication::applicationDirPath() + "/Elements_Brel_Toskin.txt");
    // The mode decides which value is derived: in pressure mode the 2.08333 intensity follows the
    // 0.25 MPa pressure, and in intensity mode the 0.249998 pressure follows the 2.0833 intensity.
    QCOMPARE(edit(w, "lineEdit_10")->text(), intensityMode ? QStringLiteral("0.249998") : QStringLiteral("0.25"));
    QCOMPARE(edit(w, "lineEdit_13")->text(), intensityMode ? QStringLiteral("2.0833") : QStringLiteral("2.08333"));
    QCOMPARE(wizard.ro, 1000.0);
    QCOMPARE(wizard.c, 1500.0);
    // Before continuing, zF holds the float 0.13f widened to double. After "Продолжить" it holds
    // the double 0.13.
    QCOMPARE(wizard.R, 0.13f);
    QCOMPARE(wizard.zF, static_cast<double>(0.13f));
    QCOMPARE(MainWindow::CH, QVector<bool>(13, true));
    QVERIFY(button(w, "pushButton_2")->isEnabled());

    ModalCatcher none;
    button(w, "pushButton_2")->click();
    QCOMPARE(none.count(), 0);
    QVERIFY(w.previewPage()->isVisible());
    // After "Продолжить" the record is in SI units: 17 cm becomes 0.17, 1 MHz becomes 1e6, 0.35 cm
    // becomes 0.0035 and the 2 cm hole becomes 0.02.
    QCOMPARE(wizard.A, 0.17);
    QCOMPARE(wizard.R, 0.13f);
    QCOMPARE(wizard.nu, 1e6);
    QCOMPARE(wizard.r, 0.0035);
    QCOMPARE(wizard.rotv, 0.02);
    QCOMPARE(wizard.zF, 0.13);
    QVERIFY(wizard.xF_is_set && wizard.yF_is_set && wizard.zF_is_set);
    QCOMPARE(wizard.initpres, intensityMode ? 249998.0 : 2.5e5);
    QCOMPARE(wizard.Elem.size(), 256);
    w.previewPage()->close();
}

void TestMainWindow::notFirstRefills()
{
    {
        MainWindow first;
        QTest::mouseClick(radio(first, "radioButton_2"), Qt::LeftButton, {}, QPoint(5, 5));
        ModalCatcher catcher;
        button(first, "pushButton_5")->click();
        button(first, "pushButton_2")->click();
        QCOMPARE(catcher.count(), 1); // the example note only
    }
    // CH is static, so it is cleared here to show it is not_first that sets the second window's
    // flags.
    MainWindow::CH.fill(false);
    MainWindow w;
    QCOMPARE(MainWindow::CH, QVector<bool>(13, false));
    // not_first refills the form from the record in pressure mode. The intensity is recomputed
    // from the stored 249998 Pa as p² / 3e6 over 1e4.
    w.not_first();
    QCOMPARE(MainWindow::CH, QVector<bool>(13, true));
    QVERIFY(button(w, "pushButton_2")->isEnabled());
    QVERIFY(radio(w, "radioButton")->isChecked());
    QCOMPARE(edit(w, "lineEdit")->text(), QStringLiteral("17"));
    QCOMPARE(edit(w, "lineEdit_2")->text(), QStringLiteral("13"));
    QCOMPARE(edit(w, "lineEdit_12")->text(), QStringLiteral("13"));
    QCOMPARE(edit(w, "lineEdit_10")->text(), QStringLiteral("0.249998"));
    QCOMPARE(edit(w, "lineEdit_13")->text(), QString::number(0.249998e6 * 0.249998e6 / 3e6 / 1e4, 'g', 6));
    QCOMPARE(wizard.initpres, 249998.0);
    QCOMPARE(edit(w, "lineEdit_8")->text(), QCoreApplication::applicationDirPath() + "/Elements_Brel_Toskin.txt");
}

void TestMainWindow::browseChoosesAndCancels()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The table is seeded so the test can see a file choice empty it.
    wizard.Elem = {{1, 2}};
    {
        ModalCatcher catcher({Answer::chooseFile(m_elements)});
        button(w, "pushButton")->click();
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.seen().first().className, QStringLiteral("QFileDialog"));
        QCOMPARE(catcher.seen().first().title, QStringLiteral("Открыть файл"));
        QCOMPARE(catcher.seen().first().labels,
                 QStringList({"Папка:", "Имя файла:", "Тип файлов:", "Открыть", "Отмена"}));
        QVERIFY(!catcher.refusedChoice());
        QVERIFY(!catcher.timedOut());
    }
    // The chosen path fills the edit and sets the path flag, and the element table is emptied.
    QCOMPARE(edit(w, "lineEdit_8")->text(), m_elements);
    QVERIFY(MainWindow::CH[0]);
    QVERIFY(wizard.Elem.isEmpty());
    {
        // Cancelling keeps the earlier path, name and flag.
        ModalCatcher catcher({Answer::reject()});
        button(w, "pushButton")->click();
        QCOMPARE(catcher.count(), 1);
        QVERIFY(!catcher.timedOut());
    }
    QCOMPARE(edit(w, "lineEdit_8")->text(), m_elements);
    QCOMPARE(MainWindow::name, m_elements);
    QVERIFY(MainWindow::CH[0]);

    // A chosen file without ".txt" is shown but does not count. The dialog opens
    // in the folder of the first choice and may already hold the keyboard focus
    // in its name field by the time the file is chosen: the choice still counts.
    const QString dat = m_tmp->filePath("elements.dat");
    QVERIFY(QFile::copy(m_elements, dat));
    {
        std::unique_ptr<ModalCatcher> catcher;
        QElapsedTimer waited;
        waited.start();
        QTimer armWhenFocused;
        // The timer arms the answering catcher only once the dialog's name field holds the focus.
        // After 15 s without that, it rejects the dialog so the test does not hang, and the
        // catcher check below then fails.
        connect(&armWhenFocused, &QTimer::timeout, [&] {
            QWidget *focus = QApplication::focusWidget();
            if (catcher)
                return;
            if (focus && focus->objectName() == QLatin1String("fileNameEdit"))
                catcher = std::make_unique<ModalCatcher>(QList<Answer>{Answer::chooseFile(dat)});
            else if (waited.elapsed() > 15000 && QApplication::activeModalWidget())
                static_cast<QDialog *>(QApplication::activeModalWidget())->reject();
        });
        // Polling every 10 ms keeps running while the dialog's own modal loop blocks the click
        // below.
        armWhenFocused.start(10);
        button(w, "pushButton")->click();
        QVERIFY(catcher);
        QCOMPARE(catcher->count(), 1);
        QVERIFY(!catcher->refusedChoice());
        QVERIFY(!catcher->timedOut());
    }
    QCOMPARE(edit(w, "lineEdit_8")->text(), dat);
    // The .dat path is shown in the edit but does not set the path flag.
    QVERIFY(!MainWindow::CH[0]);
}

void TestMainWindow::helpOpensPdfOrComplains_data()
{
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("opener");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("complains");
    // Columns: whether help.pdf exists, whether the opener script is on PATH, its exit code, and
    // whether the error box is expected.
    QTest::newRow("no document") << false << true << 0 << true;
    QTest::newRow("opened") << true << true << 0 << false;
    QTest::newRow("no viewer") << true << true << 3 << true;
    QTest::newRow("no opener") << true << false << 0 << true;
}

// The user sees the message whenever the document does not open, also when the
// desktop's opener starts and then finds no viewer.
void TestMainWindow::helpOpensPdfOrComplains()
{
    QFETCH(bool, document);
    QFETCH(bool, opener);
    QFETCH(int, exitCode);
    QFETCH(bool, complains);
    if (document)
        QVERIFY(m_app->writeFile("help.pdf", "%PDF-1.4\n"));
    MainWindow w;
    // The script is put on PATH after the window is built, and PATH is restored when it goes out
    // of scope at the end of the test.
    const FakeOpener fake(exitCode, opener);
    ModalCatcher catcher;
    button(w, "pushButton_3")->click();
    if (complains) {
        // The opener runs as a separate process, so the box is awaited for up to 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(catcher.count(), 1, 10000);
        QCOMPARE(catcher.titles(), QStringList{kErrTitle});
        QCOMPARE(catcher.texts(), QStringList{QStringLiteral("Невозможно открыть pdf файл!")});
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(fake.openedFile(), m_app->filePath("help.pdf"), 10000);
        // No QProcess child remains on the window once the opener has finished.
        QTRY_VERIFY(w.findChildren<QProcess *>().isEmpty()); // the opener has ended
        QCOMPARE(catcher.count(), 0);
    }
    // Without a document or without an opener, the script never ran, so no file was recorded.
    if (!document || !opener)
        QVERIFY(fake.openedFile().isEmpty());
}

void TestMainWindow::aboutNamesBuild()
{
    MainWindow w;
    ModalCatcher catcher;
    button(w, "pushButton_4")->click();
    QCOMPARE(catcher.titles(), QStringList{QStringLiteral("О Veltrin")});
    const QString text = catcher.texts().value(0);
    // The text starts with the program's name and the build's word size from QSysInfo::WordSize,
    // 64 on a 64-bit build.
    QVERIFY(text.startsWith(QStringLiteral("Veltrin 1.0 (%1 bit)<br /><br />").arg(QSysInfo::WordSize)));
    QVERIFY(text.contains(QStringLiteral("Veltrin developers")));
}

void TestMainWindow::userCloseNoKeepsWindow()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    type(edit(w, "lineEdit"), "17");
    ModalCatcher catcher({Answer::no()});
    // userClose returns false when the exit question is answered No, and the window and its input
    // stay as they were.
    QVERIFY(!userClose(&w));
    QCOMPARE(catcher.titles(), QStringList{kExitTitle});
    QVERIFY(w.isVisible());
    QCOMPARE(edit(w, "lineEdit")->text(), QStringLiteral("17"));
}

void TestMainWindow::userCloseYesCleansAndQuits()
{
    // A result file in main_max shows that answering Yes removes the run's output.
    QVERIFY(m_app->writeFile("/main_max/AbsField_YZ.bin", "x"));
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ModalCatcher catcher({Answer::yes()});
    // execUntilQuit runs the event loop until the application quits, and the exit code must be 0.
    QCOMPARE(execUntilQuit([&] { userClose(&w); }), 0);
    QCOMPARE(catcher.count(), 1);
    QVERIFY(!w.isVisible());
    QVERIFY(!m_app->exists("/main_max/AbsField_YZ.bin"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
