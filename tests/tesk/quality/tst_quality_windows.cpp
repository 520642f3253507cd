// The axial and transverse quality windows: their forms, the step on from the
// region window, the live editing of both regions, the default sets, Back with
// the edited region and the exit question; and the focus-shift frame in their views.
#include "quality/axialquality_wnd.h"
#include "region/plane3D.h"
#include "region/plane3d_prodol.h"
#include "region/plane_ch_wnd.h"
#include "quality/radialquality_wnd.h"
#include "scene_probe.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"
#include "wizard_navigator.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tesk_test;

namespace {

// The worked array: R = 12 cm held as a float, aperture 15 cm.
void setWorkedArray()
{
    // Each test row starts from a fresh WizardState, so flags and stores set by an earlier row
    // (is_scan, the plane flags, steps, zop) cannot leak in; the worked values are then written
    // over the defaults. Lengths in the state are in metres while the windows show centimetres: A
    // = 0.15 is the 15 cm aperture, and later checks compare a shown 12 with zop 0.12.
    wizard = WizardState();
    wizard.R = 0.12f;
    wizard.A = 0.15;
    wizard.rotv = 0.02;
    wizard.r = 0.005;
    wizard.Elem = {{0.03, -0.02}};
}

// Finds a line edit by object name and returns its current text; the name becomes a Latin-1 C
// string because edit() takes const char*, which works since every object name here is ASCII.
QString text(const QWidget *w, const QString &name)
{
    return edit(w, name.toLatin1().constData())->text();
}

// True when the named push button is enabled; used for the run buttons and the show buttons alike.
bool enabled(const QWidget *w, const char *name)
{
    return button(w, name)->isEnabled();
}

// Run buttons and show buttons (main, side, combined) of each window.
const char *const kRun[] = {"pushButton", "pushButton_2"};
// The side show button is pushButton_7 in the axial window but pushButton_6 in the transverse one,
// so each list runs main, side, combined and index 1 is the side button in either plane, which
// form() relies on when checking its text.
QStringList showButtons(Plane plane)
{
    return plane == Plane::Axial ? QStringList{"pushButton_4", "pushButton_7", "pushButton_6"}
                          : QStringList{"pushButton_4", "pushButton_6", "pushButton_7"};
}

// Each entry is "objectName=text". Axial field column: start z 4.5, azimuth 0, N_r 76, N_z 301 and
// steps 0.05, so the field z_max display is 4.5 + 300 × 0.05 = 19.5 and r is 75 × 0.05 = 3.75, the
// same set the main default button writes.
const QStringList kAxialFieldColumn = {"lineEdit_21=4.5", "lineEdit_16=0",   "lineEdit_17=76",
                                       "lineEdit_15=301", "lineEdit_19=0.05", "lineEdit_20=0.05"};
// Axial focus-shift column: start z 6, steps 0.05, N_z 241 and N_r 51, giving focus z_max 6 + 240
// × 0.05 = 18 and r 50 × 0.05 = 2.5.
const QStringList kAxialFocusColumn = {"lineEdit_6=6", "lineEdit_7=0.05", "lineEdit_8=0.05",
                                       "lineEdit_10=241", "lineEdit_11=51"};
// Transverse field column: z0 12, steps 0.05 in x and y and 76 points each, so each half width is
// 75 × 0.05 = 3.75.
const QStringList kRadialFieldColumn = {"lineEdit_4=12", "lineEdit_5=0.05", "lineEdit_6=0.05",
                                        "lineEdit_17=76", "lineEdit_16=76"};
// The transverse focus column has no plane input of its own; its 51 × 51 grid at step 0.05 spans
// 50 × 0.05 = 2.5 each way.
const QStringList kRadialFocusColumn = {"lineEdit_2=0.05", "lineEdit_3=0.05", "lineEdit_10=51",
                                        "lineEdit_11=51"};

// Filling both columns completes the window, which raises is_scan and enables the runs (see
// buttonsFollowBothColumns); tests that need a complete window before their own change call this
// first.
void fillBoth(QWidget *w, Plane plane)
{
    fill(w, plane == Plane::Axial ? kAxialFieldColumn + kAxialFocusColumn
                                  : kRadialFieldColumn + kRadialFocusColumn);
}

// The plane's own flag: is_prodol for axial, is_poper for transverse. It follows the
// field-calculation column alone: it rises once that column is filled and drops when one of its
// inputs is emptied.
bool flagOf(Plane plane)
{
    return plane == Plane::Axial ? wizard.is_prodol : wizard.is_poper;
}

} // namespace

// Each slot with a _data partner runs once per row, an axial and a transverse row in every case,
// on a window made by makeQualityWindow or by the navigator.
class TestQualityWindows : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and each of its data rows, so every row begins
    // from the worked array.
    void init() { setWorkedArray(); }
    void cleanup();

    void form_data();
    void form();
    void tabOrder_data();
    void tabOrder();
    void transferFromRegionWindow_data();
    void transferFromRegionWindow();
    void editing_data();
    void editing();
    void trailingPointInFocusColumnOnly_data();
    void trailingPointInFocusColumnOnly();
    void emptyingAFieldInput_data();
    void emptyingAFieldInput();
    void emptyingThePlaneEmptiesItsCopy_data();
    void emptyingThePlaneEmptiesItsCopy();
    void buttonsFollowBothColumns_data();
    void buttonsFollowBothColumns();
    void defaultSets_data();
    void defaultSets();
    void defaultStepsCutToSixCharacters_data();
    void defaultStepsCutToSixCharacters();
    void defaultAgainChangesNothing_data();
    void defaultAgainChangesNothing();
    void backWithEditedRegion_data();
    void backWithEditedRegion();
    void exitQuestion_data();
    void exitQuestion();
    void focusShiftFrameInTheView_data();
    void focusShiftFrameInTheView();
};

// Runs after each row; deleteTopLevels clears the windows the row left, including those the
// navigator made or the test released from a unique_ptr, so visibleTopLevels in a later row counts
// only that row's windows.
void TestQualityWindows::cleanup()
{
    deleteTopLevels();
}

// Per plane, the expected object names and texts of the form; the three input lists are told apart
// only by how they filter typed keys, which form() checks.
void TestQualityWindows::form_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("unsignedInputs");
    QTest::addColumn<QStringList>("signedInputs");
    QTest::addColumn<QStringList>("countInputs");
    QTest::addColumn<QStringList>("disabledFields"); // copies and displays
    QTest::addColumn<QStringList>("defaultButtons");
    QTest::addColumn<QStringList>("sideLevels");     // left to right
    // The axial main default button reads "поумолчанию" and the side one "по умолчанию"; the
    // labels are compared exactly, so both spellings are pinned as they stand.
    QTest::newRow("axial") << Plane::Axial << "Аксиальная плоскость: оценка качества поля"
                           << QStringList{"lineEdit_21", "lineEdit_20", "lineEdit_19", "lineEdit_6",
                                          "lineEdit_7", "lineEdit_8"}
                           << QStringList{"lineEdit_16"}
                           << QStringList{"lineEdit_15", "lineEdit_17", "lineEdit_10", "lineEdit_11"}
                           << QStringList{"lineEdit_9", "lineEdit_18", "lineEdit_14", "lineEdit_12",
                                          "lineEdit_13"}
                           << QStringList{"Button_def_main", "Задать\nпараметры\nпоумолчанию",
                                          "Button_def_side", "Задать\nпараметры\nпо умолчанию"}
                           << QStringList{"doubleSpinBox_4", "doubleSpinBox_5", "doubleSpinBox_6"};
    // The transverse window has no signed input, so its signed list is empty and that loop does
    // nothing; its side level spin boxes are listed in the reverse name order of the axial ones.
    QTest::newRow("transverse") << Plane::Transverse << "Поперечная плоскость: оценка качества поля"
                                << QStringList{"lineEdit_4", "lineEdit_5", "lineEdit_6", "lineEdit_2",
                                               "lineEdit_3"}
                                << QStringList{}
                                << QStringList{"lineEdit_17", "lineEdit_16", "lineEdit_10", "lineEdit_11"}
                                << QStringList{"lineEdit", "lineEdit_14", "lineEdit_15", "lineEdit_12",
                                               "lineEdit_13"}
                                << QStringList{"Button_def", "Задать\nпараметры\nпоумолчанию",
                                               "Button_def_2", "Задать\nпараметры\nпоумолчанию"}
                                << QStringList{"doubleSpinBox_6", "doubleSpinBox_5", "doubleSpinBox_4"};
}

void TestQualityWindows::form()
{
    QFETCH(Plane, plane);
    QFETCH(QString, title);
    QFETCH(QStringList, unsignedInputs);
    QFETCH(QStringList, signedInputs);
    QFETCH(QStringList, countInputs);
    QFETCH(QStringList, disabledFields);
    QFETCH(QStringList, defaultButtons);
    QFETCH(QStringList, sideLevels);
    // makeQualityWindow returns an owning pointer; w.get() hands the raw widget to the lookup
    // helpers.
    const auto w = makeQualityWindow(plane);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->minimumSize(), QSize(823, 652));
    // StrongFocus lets the view named "widget" take focus both by Tab and by click.
    QCOMPARE(w->findChild<QWidget *>("widget")->focusPolicy(), Qt::StrongFocus);

    // On a fresh window neither column is complete, so both runs and all three show buttons start
    // disabled.
    for (const char *b : kRun)
        QVERIFY(!enabled(w.get(), b));
    for (const QString &b : showButtons(plane))
        QVERIFY(!enabled(w.get(), b.toLatin1().constData()));

    // Typing "-1.5x" and "123456" tells the three input rules apart.
    const auto typed = [&](const QString &name, const QString &keys) {
        // keyClicks sends one key at a time, so the validator and maxLength judge each key as they
        // would a user's typing; setText would put the whole text in without that per-key
        // filtering.
        QLineEdit *e = edit(w.get(), name.toLatin1().constData());
        e->clear();
        QTest::keyClicks(e, keys);
        return e->text();
    };
    // For an unsigned input "-1.5x" loses the minus and the x, leaving "1.5"; "1234.56" stops at
    // "1234.5" because the seventh character goes past the maximum length of six.
    for (const QString &f : unsignedInputs) {
        QCOMPARE(typed(f, "-1.5x"), QStringLiteral("1.5"));
        QCOMPARE(typed(f, "1234.56"), QStringLiteral("1234.5"));
    }
    for (const QString &f : signedInputs)
        QCOMPARE(typed(f, "-1.5x"), QStringLiteral("-1.5"));
    // A count input refuses the minus and the point, and "-1.234567" ends as "12345": the sixth
    // digit is refused although six characters would fit, so counts take at most five digits.
    for (const QString &f : countInputs)
        QCOMPARE(typed(f, "-1.234567"), QStringLiteral("12345"));
    for (const QString &f : unsignedInputs + signedInputs + countInputs)
        QCOMPARE(edit(w.get(), f.toLatin1().constData())->maxLength(), 6);
    // Copies and displays are written only by the window itself: each is disabled and carries no
    // validator.
    for (const QString &f : disabledFields) {
        QLineEdit *e = edit(w.get(), f.toLatin1().constData());
        QVERIFY2(!e->isEnabled() && !e->validator(), qPrintable(f));
    }

    // defaultButtons holds name, label, name, label: indices 0 and 2 are object names, 1 and 3 the
    // expected texts.
    QCOMPARE(button(w.get(), defaultButtons[0].toLatin1().constData())->text(), defaultButtons[1]);
    QCOMPARE(button(w.get(), defaultButtons[2].toLatin1().constData())->text(), defaultButtons[3]);
    // pushButton is the main-maximum run in both planes; index 1 of showButtons is the side show
    // button in either plane.
    QCOMPARE(button(w.get(), "pushButton")->text(), QStringLiteral("по главному\nмаксимуму"));
    QCOMPARE(button(w.get(), showButtons(plane)[1].toLatin1().constData())->text(),
             QStringLiteral("Показать результат оценки по\nпобочным максимумам"));
    // Back is enabled even while both columns are empty.
    QCOMPARE(button(w.get(), "pushButton_3")->text(), QStringLiteral("<Назад к расчету\nполя решетки"));
    QVERIFY(enabled(w.get(), "pushButton_3"));
    QCOMPARE(named<QComboBox>(w.get(), "comboBox")->currentIndex(), 0);

    // Contour levels: 0.9, 0.7, 0.5 and 0.32 each, never outside 0 ... 1; the
    // side row in its left-to-right order.
    const QList<QPair<const char *, double>> levels = {
        {"doubleSpinBox", 0.9}, {"doubleSpinBox_2", 0.7}, {"doubleSpinBox_3", 0.5}};
    // The three main contour spin boxes have the same names and the same 0.9, 0.7 and 0.5 in both
    // planes.
    for (const auto &l : levels)
        QCOMPARE(named<QDoubleSpinBox>(w.get(), l.first)->value(), l.second);
    // The window is shown and exposed first so the layout has placed the side spin boxes before
    // their x positions are read.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    int lastX = -1;
    for (const QString &s : sideLevels) {
        auto *box = named<QDoubleSpinBox>(w.get(), s.toLatin1().constData());
        QCOMPARE(box->value(), 0.32);
        // Out-of-range values clamp: 7 becomes the maximum 1.0 and -1 the minimum 0.0.
        box->setValue(7);
        QCOMPARE(box->value(), 1.0);
        box->setValue(-1);
        QCOMPARE(box->value(), 0.0);
        // Each side box must sit strictly right of the one before it; lastX starts at -1 so a
        // first box at x = 0 still passes.
        const int x = box->mapTo(w.get(), QPoint()).x();
        QVERIFY2(x > lastX, qPrintable(s));
        lastX = x;
    }
}

// Expected Tab chain per plane: field column, its displays, focus column and its displays, the two
// runs, combo box, show buttons, Back, then the contour boxes with main and side levels
// alternating.
void TestQualityWindows::tabOrder_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("axial") << Plane::Axial
                           << QStringList{"lineEdit_21", "lineEdit_20", "lineEdit_19", "lineEdit_16",
                                          "lineEdit_15", "lineEdit_17", "lineEdit_18", "lineEdit_14",
                                          "lineEdit_6", "lineEdit_7", "lineEdit_8", "lineEdit_9",
                                          "lineEdit_10", "lineEdit_11", "lineEdit_12", "lineEdit_13",
                                          "pushButton", "pushButton_2", "comboBox", "pushButton_4",
                                          "pushButton_7", "pushButton_6", "pushButton_3",
                                          "doubleSpinBox", "doubleSpinBox_4", "doubleSpinBox_2",
                                          "doubleSpinBox_5", "doubleSpinBox_3", "doubleSpinBox_6"};
    QTest::newRow("transverse") << Plane::Transverse
                                << QStringList{"lineEdit_4", "lineEdit_5", "lineEdit_6", "lineEdit_17",
                                               "lineEdit_16", "lineEdit_14", "lineEdit_15", "lineEdit",
                                               "lineEdit_2", "lineEdit_3", "lineEdit_10", "lineEdit_11",
                                               "lineEdit_12", "lineEdit_13", "pushButton", "pushButton_2",
                                               "comboBox", "pushButton_4", "pushButton_6", "pushButton_7",
                                               "pushButton_3", "doubleSpinBox", "doubleSpinBox_6",
                                               "doubleSpinBox_2", "doubleSpinBox_5", "doubleSpinBox_3",
                                               "doubleSpinBox_4"};
}

void TestQualityWindows::tabOrder()
{
    QFETCH(Plane, plane);
    QFETCH(QStringList, order);
    const auto w = makeQualityWindow(plane);
    // The whole chain is compared as one list, so a single widget out of place fails the row.
    QCOMPARE(focusChain(w.get(), order), order);
}

// Each row fills the region window, presses its Next button and lists what the quality window must
// then show; the empty list is the focus-shift column and its displays, which the step on leaves
// blank.
void TestQualityWindows::transferFromRegionWindow_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QStringList>("region"); // region window fields
    QTest::addColumn<QStringList>("shown");  // quality window fields after Next
    QTest::addColumn<QStringList>("empty");
    // Axial: the region's start 7.5, azimuth 0, N_r 51, N_z 241 and steps 0.2 and 0.1 move into
    // the field column, and the displays follow: z_max 7.5 + 240 × 0.1 = 31.5, r 50 × 0.2 = 10 and
    // the azimuth copy 0.
    QTest::newRow("axial")
        << Plane::Axial
        << QStringList{"lineEdit_6=7.5", "lineEdit_7=0", "lineEdit_9=51", "lineEdit_8=241", "lineEdit_4=0.2",
                       "lineEdit_5=0.1"}
        << QStringList{"lineEdit_21=7.5", "lineEdit_16=0", "lineEdit_17=51", "lineEdit_15=241",
                       "lineEdit_19=0.2", "lineEdit_20=0.1", "lineEdit_9=0", "lineEdit_18=31.5", "lineEdit_14=10"}
        << QStringList{"lineEdit_6", "lineEdit_7", "lineEdit_8", "lineEdit_10", "lineEdit_11", "lineEdit_12",
                       "lineEdit_13"};
    // A typed ".12345" arrives as typed, not cut from "0.12345".
    QTest::newRow("transverse")
        << Plane::Transverse
        << QStringList{"lineEdit=.12345", "lineEdit_2=0.04", "lineEdit_3=0.05", "lineEdit_10=51", "lineEdit_11=41"}
        << QStringList{"lineEdit_4=.12345", "lineEdit=.12345", "lineEdit_5=0.04", "lineEdit_6=0.05",
                       "lineEdit_17=51", "lineEdit_16=41", "lineEdit_14=2", "lineEdit_15=2"}
        << QStringList{"lineEdit_2", "lineEdit_3", "lineEdit_10", "lineEdit_11", "lineEdit_12", "lineEdit_13"};
}

// In the transverse row the typed ".12345" reaches both z0 and its copy unchanged, and the half
// widths are (51 − 1) × 0.04 = 2 and (41 − 1) × 0.05 = 2.
void TestQualityWindows::transferFromRegionWindow()
{
    QFETCH(Plane, plane);
    QFETCH(QStringList, region);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, empty);
    // zF and the three focus set flags are given before the region page is made;
    // backWithEditedRegion starts from the same values.
    wizard.zF = 0.12;
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
    WizardNavigator navigator;
    auto *regionWindow = qobject_cast<plane_ch_wnd *>(navigator.makePage(WizardNavigator::Page_Region));
    regionWindow->SetFocusDefault();
    // Page index 1 is the axial region and 0 the transverse one, the same indices Back is checked
    // to restore.
    regionWindow->setCurrentIndex(plane == Plane::Axial ? 1 : 0);
    fill(regionWindow, region);
    // A distinct geometry lets the test confirm that the quality window takes the region window's
    // exact place and size.
    regionWindow->setGeometry(100, 80, 950, 720);
    regionWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(regionWindow));
    // zop is read after the region is filled and shown, so the later comparison checks that the
    // Next click itself leaves it unchanged in the transverse plane.
    const double zop = wizard.zop;

    // The catcher counts modal dialogs; the step on must open none.
    ModalCatcher catcher;
    // pushButton_9 is the axial Next button and pushButton_7 the transverse one.
    QTest::mouseClick(button(regionWindow, plane == Plane::Axial ? "pushButton_9" : "pushButton_7"),
                      Qt::LeftButton);
    QCOMPARE(catcher.count(), 0);
    QVERIFY(!regionWindow->isVisible());
    QWidget *q = nullptr;
    if (plane == Plane::Axial) {
        // Exactly one window of the plane's quality class must be visible; q is kept as a QWidget
        // so the checks below serve both classes.
        const auto shownWindows = visibleTopLevels<AxialQuality_wnd>();
        QCOMPARE(shownWindows.size(), 1);
        q = shownWindows.first();
    } else {
        const auto shownWindows = visibleTopLevels<RadialQuality_wnd>();
        QCOMPARE(shownWindows.size(), 1);
        q = shownWindows.first();
    }
    QCOMPARE(q->geometry(), QRect(100, 80, 950, 720));
    QCOMPARE(textsOf(q, shown), shown);
    for (const QString &name : empty)
        QVERIFY2(text(q, name).isEmpty(), qPrintable(name));
    // The field column arrived complete, so the plane flag is up; with the focus column empty
    // is_scan stays down and is_foc is false, so runs and show buttons are disabled.
    QVERIFY(flagOf(plane));
    QVERIFY(!wizard.is_scan);
    QVERIFY(!wizard.is_foc);
    if (plane == Plane::Transverse)
        QCOMPARE(wizard.zop, zop);
    for (const char *b : kRun)
        QVERIFY(!enabled(q, b));
    for (const QString &b : showButtons(plane))
        QVERIFY(!enabled(q, b.toLatin1().constData()));
}

// Each row writes "name=text" pairs and lists displays; the shown values follow start + (N − 1) ×
// step for z_max and (N − 1) × step for r, r_x and r_y.
void TestQualityWindows::editing_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("axial field z_max") << Plane::Axial
        << QStringList{"lineEdit_21=5", "lineEdit_20=0.5", "lineEdit_15=241"} << QStringList{"lineEdit_18=125"};
    QTest::newRow("axial focus z_max") << Plane::Axial
        << QStringList{"lineEdit_6=5", "lineEdit_7=0.5", "lineEdit_10=241"} << QStringList{"lineEdit_12=125"};
    QTest::newRow("axial field r") << Plane::Axial
        << QStringList{"lineEdit_19=0.5", "lineEdit_17=51"} << QStringList{"lineEdit_14=25"};
    QTest::newRow("axial focus r") << Plane::Axial
        << QStringList{"lineEdit_11=51", "lineEdit_8=0.5"} << QStringList{"lineEdit_13=25"};
    // The formula is applied as it stands: N_r = 1 gives 0 × 0.5 = 0, and N_r = 0 gives (0 − 1) ×
    // 0.5 = −0.5.
    QTest::newRow("axial N_r 1 and 0") << Plane::Axial
        << QStringList{"lineEdit_19=0.5", "lineEdit_17=1", "lineEdit_8=0.5", "lineEdit_11=0"}
        << QStringList{"lineEdit_14=0", "lineEdit_13=-0.5"};
    QTest::newRow("axial N_z 1") << Plane::Axial
        << QStringList{"lineEdit_21=5", "lineEdit_20=0.5", "lineEdit_15=1"} << QStringList{"lineEdit_18=5"};
    QTest::newRow("axial azimuth copied") << Plane::Axial
        << QStringList{"lineEdit_16=-30.5"} << QStringList{"lineEdit_9=-30.5"};
    // 5 + 99998 × 99999 = 9999700007, shown with six significant digits in exponent form as
    // 9.9997e+09.
    QTest::newRow("axial display in exponent form") << Plane::Axial
        << QStringList{"lineEdit_21=5", "lineEdit_20=99999", "lineEdit_15=99999"}
        << QStringList{"lineEdit_18=9.9997e+09"};
    QTest::newRow("transverse field r_x") << Plane::Transverse
        << QStringList{"lineEdit_5=0.5", "lineEdit_17=51"} << QStringList{"lineEdit_14=25"};
    QTest::newRow("transverse focus r_x") << Plane::Transverse
        << QStringList{"lineEdit_2=0.5", "lineEdit_10=51"} << QStringList{"lineEdit_12=25"};
    QTest::newRow("transverse r_y") << Plane::Transverse
        << QStringList{"lineEdit_6=0.05", "lineEdit_16=76", "lineEdit_3=0.05", "lineEdit_11=76"}
        << QStringList{"lineEdit_15=3.75", "lineEdit_13=3.75"};
    QTest::newRow("transverse N_x 1 and 0") << Plane::Transverse
        << QStringList{"lineEdit_5=0.5", "lineEdit_17=1", "lineEdit_2=0.5", "lineEdit_10=0"}
        << QStringList{"lineEdit_14=0", "lineEdit_12=-0.5"};
    // The typed ".5" is copied as text, not rewritten as "0.5".
    QTest::newRow("transverse z0 copied") << Plane::Transverse
        << QStringList{"lineEdit_4=.5"} << QStringList{"lineEdit=.5"};
    // With only the step typed and N_x empty, the display holds a single space rather than
    // nothing; the expected text after '=' is that space.
    QTest::newRow("one input empty") << Plane::Transverse
        << QStringList{"lineEdit_5=0.5"} << QStringList{"lineEdit_14= "};
}

// Typed texts and the displays they give, in either column.
void TestQualityWindows::editing()
{
    QFETCH(Plane, plane);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, shown);
    const auto w = makeQualityWindow(plane);
    fill(w.get(), writes);
    // Each entry splits at its first '=' into object name and expected text.
    for (const QString &nt : shown) {
        const int eq = nt.indexOf('=');
        QLineEdit *e = edit(w.get(), nt.left(eq).toLatin1().constData());
        QCOMPARE(e->text(), nt.mid(eq + 1));
        if (!e->isEnabled())
            QCOMPARE(e->cursorPosition(), 0); // a long number shows its start
    }
}

void TestQualityWindows::trailingPointInFocusColumnOnly_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("count");   // name=text
    QTest::addColumn<QString>("step");    // the step field
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("typed"); // step texts in turn, then "display text"
    QTest::addColumn<QStringList>("shown");
    // Focus-shift column: a text ending in the point leaves a display that is still
    // right; one that would show an earlier text's value is blanked.
    QTest::newRow("transverse focus") << Plane::Transverse << "lineEdit_10=51" << "lineEdit_2" << "lineEdit_12"
                                      << QStringList{"5", "5.", "5.0", "5.5", "5."}
                                      << QStringList{"250", "250", "250", "275", " "};
    // Field-calculation column: every text counts at once.
    QTest::newRow("transverse field") << Plane::Transverse << "lineEdit_17=51" << "lineEdit_5" << "lineEdit_14"
                                      << QStringList{"5", "5.", "5.5", "5."}
                                      << QStringList{"250", "250", "275", "250"};
    // The axial focus-shift display is read back as the frame's extent: it is
    // recomputed rather than left standing or blanked.
    QTest::newRow("axial focus") << Plane::Axial << "lineEdit_11=51" << "lineEdit_8" << "lineEdit_13"
                                 << QStringList{"5", "5.", "5.5", "5."} << QStringList{"250", "250", "275", "250"};
    // The axial field row shows that every step text counts at once there: 5, 5.5 and 5. give 50 ×
    // 5 = 250, 50 × 5.5 = 275 and 250 again.
    QTest::newRow("axial field") << Plane::Axial << "lineEdit_17=51" << "lineEdit_19" << "lineEdit_14"
                                 << QStringList{"5", "5.5", "5."} << QStringList{"250", "275", "250"};
}

// Each text is set whole with setText and the display read at once; in the transverse focus row
// "5." after "5.5" would leave 275, which no longer fits 5, so it is blanked to " ", while "5."
// after "5" keeps the correct 250.
void TestQualityWindows::trailingPointInFocusColumnOnly()
{
    QFETCH(Plane, plane);
    QFETCH(QString, count);
    QFETCH(QString, step);
    QFETCH(QString, display);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    const auto w = makeQualityWindow(plane);
    fill(w.get(), {count});
    for (int i = 0; i < typed.size(); ++i) {
        // The count is filled once beforehand: 51 points give the 50 steps behind every shown
        // value.
        edit(w.get(), step.toLatin1().constData())->setText(typed[i]);
        QCOMPARE(text(w.get(), display), shown[i]);
    }
}

// Each row names a field-column input and the display derived from it.
void TestQualityWindows::emptyingAFieldInput_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("display");
    QTest::newRow("axial N_z") << Plane::Axial << "lineEdit_15" << "lineEdit_18";
    QTest::newRow("axial dr") << Plane::Axial << "lineEdit_19" << "lineEdit_14";
    QTest::newRow("transverse dr_x") << Plane::Transverse << "lineEdit_5" << "lineEdit_14";
    QTest::newRow("transverse N_y") << Plane::Transverse << "lineEdit_16" << "lineEdit_15";
}

// An emptied input stores 0, blanks its display, zeroes the derived value and
// disables both runs; the focus-shift frame stays drawn.
void TestQualityWindows::emptyingAFieldInput()
{
    QFETCH(Plane, plane);
    QFETCH(QString, field);
    QFETCH(QString, display);
    const auto w = makeQualityWindow(plane);
    // Both columns complete, so the plane flag, is_scan and the main run are up before the input
    // is emptied.
    fillBoth(w.get(), plane);
    QVERIFY(flagOf(plane) && wizard.is_scan);
    QVERIFY(enabled(w.get(), "pushButton"));

    edit(w.get(), field.toLatin1().constData())->clear();
    QCOMPARE(text(w.get(), display), QStringLiteral(" "));
    // Keyed by the row tags, each entry pairs the emptied input's store with the derived store it
    // feeds; a tag renamed in the data function must be renamed here too, or the const lookup
    // yields a pair of null pointers.
    const QHash<QString, QPair<double *, double *>> stored = {
        {"axial N_z", {&wizard.Nzpr, &wizard.zmaxpr}},
        {"axial dr", {&wizard.drpr, &wizard.rpr}},
        {"transverse dr_x", {&wizard.dxp, &wizard.rxp}},
        {"transverse N_y", {&wizard.Nyp, &wizard.ryp}}};
    const auto target = stored[QString::fromLatin1(QTest::currentDataTag())];
    QCOMPARE(*target.first, 0.0);
    QCOMPARE(*target.second, 0.0);
    // Emptying drops the plane flag, yet is_scan stays true here, unlike emptying the plane input;
    // both runs are disabled all the same.
    QVERIFY(!flagOf(plane));
    QVERIFY(wizard.is_scan);
    for (const char *b : kRun)
        QVERIFY(!enabled(w.get(), b));
}

// Each row pairs a plane input with its disabled copy.
void TestQualityWindows::emptyingThePlaneEmptiesItsCopy_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("copy");
    QTest::newRow("axial azimuth") << Plane::Axial << "lineEdit_16" << "lineEdit_9";
    QTest::newRow("transverse z0") << Plane::Transverse << "lineEdit_4" << "lineEdit";
}

void TestQualityWindows::emptyingThePlaneEmptiesItsCopy()
{
    QFETCH(Plane, plane);
    QFETCH(QString, field);
    QFETCH(QString, copy);
    const auto w = makeQualityWindow(plane);
    fillBoth(w.get(), plane);
    // The view is read as PlaneScene3D; after the fill its nSca differs from 1.0f, and it must be
    // back at 1.0f once the plane input is emptied.
    auto *view = w->findChild<PlaneScene3D *>("widget");
    QVERIFY(view->nSca != 1.0f);
    edit(w.get(), field.toLatin1().constData())->clear();
    QVERIFY(text(w.get(), copy).isEmpty());
    QVERIFY(!flagOf(plane));
    // Emptying the plane clears is_scan as well as the flag, whereas emptying another field input
    // leaves is_scan set.
    QVERIFY(!wizard.is_scan);
    QCOMPARE(view->nSca, 1.0f);
    QVERIFY(!enabled(w.get(), "pushButton"));
}

void TestQualityWindows::buttonsFollowBothColumns_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::newRow("axial") << Plane::Axial;
    QTest::newRow("transverse") << Plane::Transverse;
}

// Runs need both columns complete; every edit, also one that changes nothing of
// either region, takes the show buttons away.
void TestQualityWindows::buttonsFollowBothColumns()
{
    QFETCH(Plane, plane);
    const auto w = makeQualityWindow(plane);
    // The field column alone raises the plane flag but not is_scan, and the runs stay off until
    // the focus column is filled too.
    const QStringList field = plane == Plane::Axial ? kAxialFieldColumn : kRadialFieldColumn;
    const QStringList focus = plane == Plane::Axial ? kAxialFocusColumn : kRadialFocusColumn;
    fill(w.get(), field);
    QVERIFY(flagOf(plane) && !wizard.is_scan);
    QVERIFY(!enabled(w.get(), "pushButton"));
    fill(w.get(), focus);
    QVERIFY(wizard.is_scan);
    for (const char *b : kRun)
        QVERIFY(enabled(w.get(), b));

    // Each input in turn: the show buttons are forced on first, so finding them off afterwards
    // shows this one edit turned them off. Appending "0" leaves decimals like 0.05 at the same
    // value, so edits that change no number are covered; the runs stay on because both columns
    // remain complete.
    for (const QString &nt : field + focus) {
        for (const QString &b : showButtons(plane))
            button(w.get(), b.toLatin1().constData())->setEnabled(true);
        QLineEdit *e = edit(w.get(), nt.section('=', 0, 0).toLatin1().constData());
        e->setText(e->text() + "0"); // "51" -> "510", "0.05" -> "0.050"
        for (const QString &b : showButtons(plane))
            QVERIFY2(!enabled(w.get(), b.toLatin1().constData()), qPrintable(nt));
        for (const char *b : kRun)
            QVERIFY2(enabled(w.get(), b), qPrintable(nt));
    }
}

// Each row names a default button, the texts it must write and whether a notice must appear.
void TestQualityWindows::defaultSets_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("notice");
    // Main defaults for A = 15 cm: steps 15 / 300 = 0.05, focus z_max 6 + 240 × 0.05 = 18, field
    // z_max 4.5 + 300 × 0.05 = 19.5, focus r 50 × 0.05 = 2.5 and field r 75 × 0.05 = 3.75.
    QTest::newRow("axial main") << Plane::Axial << "Button_def_main"
        << QStringList{"lineEdit_6=6", "lineEdit_9=0", "lineEdit_10=241", "lineEdit_11=51", "lineEdit_8=0.05",
                       "lineEdit_7=0.05", "lineEdit_21=4.5", "lineEdit_16=0", "lineEdit_15=301", "lineEdit_17=76",
                       "lineEdit_19=0.05", "lineEdit_20=0.05", "lineEdit_12=18", "lineEdit_18=19.5",
                       "lineEdit_13=2.5", "lineEdit_14=3.75"}
        << false;
    // Side defaults use steps 0.5; the starts are not listed, yet 18 = 6 + 24 × 0.5 and 19.5 = 4.5
    // + 30 × 0.5 match starts of 6 and 4.5, focus r stays 5 × 0.5 = 2.5 and field r becomes 8 ×
    // 0.5 = 4.
    QTest::newRow("axial side") << Plane::Axial << "Button_def_side"
        << QStringList{"lineEdit_10=25", "lineEdit_15=31", "lineEdit_11=6", "lineEdit_17=9", "lineEdit_7=0.5",
                       "lineEdit_20=0.5", "lineEdit_8=0.5", "lineEdit_19=0.5", "lineEdit_12=18", "lineEdit_18=19.5",
                       "lineEdit_13=2.5", "lineEdit_14=4"}
        << true;
    // Transverse main: z0 12 and its copy, counts 51 and 76, steps 0.05, so focus half widths 50 ×
    // 0.05 = 2.5 and field half widths 75 × 0.05 = 3.75.
    QTest::newRow("transverse main") << Plane::Transverse << "Button_def"
        << QStringList{"lineEdit=12", "lineEdit_10=51", "lineEdit_11=51", "lineEdit_2=0.05", "lineEdit_3=0.05",
                       "lineEdit_4=12", "lineEdit_17=76", "lineEdit_16=76", "lineEdit_5=0.05", "lineEdit_6=0.05",
                       "lineEdit_12=2.5", "lineEdit_13=2.5", "lineEdit_14=3.75", "lineEdit_15=3.75"}
        << false;
    // Transverse side: steps 0.5, focus N_x 6 giving 5 × 0.5 = 2.5 and field N_x 9 giving 8 × 0.5
    // = 4.
    QTest::newRow("transverse side") << Plane::Transverse << "Button_def_2"
        << QStringList{"lineEdit_2=0.5", "lineEdit_3=0.5", "lineEdit_10=6", "lineEdit_17=9", "lineEdit_12=2.5",
                       "lineEdit_14=4"}
        << true;
}

void TestQualityWindows::defaultSets()
{
    QFETCH(Plane, plane);
    QFETCH(QString, button);
    QFETCH(QStringList, shown);
    QFETCH(bool, notice);
    const auto w = makeQualityWindow(plane);
    ModalCatcher catcher;
    // The row's QString named button hides the helper of the same name, hence the tesk_test::
    // qualifier.
    QTest::mouseClick(tesk_test::button(w.get(), button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(textsOf(w.get(), shown), shown);
    // One default click completes both columns, so the flag, is_scan and both runs are up.
    QVERIFY(flagOf(plane) && wizard.is_scan);
    for (const char *b : kRun)
        QVERIFY(enabled(w.get(), b));
    // Stores are in metres: the shown z0 12 is zop 0.12, and the axial start 4.5 is zminpr 0.045.
    if (plane == Plane::Transverse)
        QCOMPARE(wizard.zop, 0.12);
    else
        QCOMPARE(wizard.zminpr, 0.045);
    // Only the side defaults raise a notice: a single "Внимание!" box carrying the coarse-defaults
    // text.
    if (notice) {
        QCOMPARE(catcher.titles(), QStringList{QStringLiteral("Внимание!")});
        QCOMPARE(catcher.texts(), QStringList{QString::fromUtf8(region_form::kCoarseDefaultsNotice)});
    } else {
        QCOMPARE(catcher.count(), 0);
    }
}

void TestQualityWindows::defaultStepsCutToSixCharacters_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("axial") << Plane::Axial << "Button_def_main"
                           << QStringList{"lineEdit_8", "lineEdit_19"};
    QTest::newRow("transverse") << Plane::Transverse << "Button_def"
                                << QStringList{"lineEdit_2", "lineEdit_3", "lineEdit_5", "lineEdit_6"};
}

// A = 10 cm: the step A/300 = 0.0333... cm keeps its first six characters, and
// what is stored and shown follows the cut text.
void TestQualityWindows::defaultStepsCutToSixCharacters()
{
    QFETCH(Plane, plane);
    QFETCH(QString, button);
    QFETCH(QStringList, steps);
    // A = 0.1 m makes A / 300 = 0.000333... m, that is 0.0333... cm before the cut.
    wizard.A = 0.1;
    const auto w = makeQualityWindow(plane);
    tesk_test::button(w.get(), button.toLatin1().constData())->click();
    // Every default step field reads "0.0333", its first six characters.
    for (const QString &s : steps)
        QCOMPARE(text(w.get(), s), QStringLiteral("0.0333"));
    if (plane == Plane::Axial) {
        // Stored and derived values follow the cut text: drpr 0.000333, field r (76 − 1) × 0.0333
        // = 2.4975 and focus r (51 − 1) × 0.0333 = 1.665.
        QCOMPARE(wizard.drpr, 0.000333);
        QCOMPARE(text(w.get(), "lineEdit_14"), QStringLiteral("2.4975"));
        QCOMPARE(text(w.get(), "lineEdit_13"), QStringLiteral("1.665"));
    } else {
        // rxp = 75 × 0.000333 = 0.024975 m, and the focus half width is 50 × 0.0333 = 1.665 cm.
        QCOMPARE(wizard.dxp, 0.000333);
        QCOMPARE(wizard.rxp, 0.024975);
        QCOMPARE(text(w.get(), "lineEdit_12"), QStringLiteral("1.665"));
    }
}

void TestQualityWindows::defaultAgainChangesNothing_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QString>("button");
    QTest::newRow("axial") << Plane::Axial << "Button_def_main";
    QTest::newRow("transverse") << Plane::Transverse << "Button_def";
}

void TestQualityWindows::defaultAgainChangesNothing()
{
    QFETCH(Plane, plane);
    QFETCH(QString, button);
    wizard.A = 0.1;
    const auto w = makeQualityWindow(plane);
    // The first click writes the cut steps; the show buttons are then forced on, and a second
    // click that writes the same texts must leave them on, unlike any typed edit in
    // buttonsFollowBothColumns.
    tesk_test::button(w.get(), button.toLatin1().constData())->click();
    for (const QString &b : showButtons(plane))
        tesk_test::button(w.get(), b.toLatin1().constData())->setEnabled(true);
    tesk_test::button(w.get(), button.toLatin1().constData())->click();
    for (const QString &b : showButtons(plane))
        QVERIFY(enabled(w.get(), b.toLatin1().constData()));
    // The stores hold what the fields show, not the uncut A/300.
    QCOMPARE(plane == Plane::Axial ? wizard.drpr : wizard.dxp, 0.000333);
}

// Each row lists edits made after the main defaults and what the region window must show after
// Back.
void TestQualityWindows::backWithEditedRegion_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("regionShown");
    // Axial: start 5, N_r 11 and dz ".12345" go back as typed; N_z 301 and dr 0.05 come from the
    // defaults, and the region's r display is (11 − 1) × 0.05 = 0.5.
    QTest::newRow("axial") << Plane::Axial << QStringList{"lineEdit_21=5", "lineEdit_17=11", "lineEdit_20=.12345"}
                           << QStringList{"lineEdit_6=5", "lineEdit_7=0", "lineEdit_9=11", "lineEdit_8=301",
                                          "lineEdit_4=0.05", "lineEdit_5=.12345", "lineEdit_15=0.5"};
    // Transverse: z0 11 and N_y 21 go back; N_x 76 and both steps 0.05 come from the defaults, and
    // the region display shows (21 − 1) × 0.05 = 1.
    QTest::newRow("transverse") << Plane::Transverse << QStringList{"lineEdit_4=11", "lineEdit_16=21"}
                                << QStringList{"lineEdit=11", "lineEdit_2=0.05", "lineEdit_3=0.05",
                                               "lineEdit_10=76", "lineEdit_11=21", "lineEdit_13=1"};
}

void TestQualityWindows::backWithEditedRegion()
{
    QFETCH(Plane, plane);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, regionShown);
    wizard.zF = 0.12;
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
    // Every listed per-field set flag of both planes is raised before the page is made, on top of
    // the focus values above.
    for (bool *f : {&wizard.zop_is_set, &wizard.Nxp_is_set, &wizard.Nyp_is_set, &wizard.dxp_is_set,
                    &wizard.dyp_is_set, &wizard.zminpr_is_set, &wizard.phipr_is_set, &wizard.Nrpr_is_set,
                    &wizard.Nzpr_is_set, &wizard.drpr_is_set, &wizard.dzpr_is_set})
        *f = true;
    WizardNavigator navigator;
    QWidget *q = navigator.makePage(plane == Plane::Axial ? WizardNavigator::Page_AxialQuality
                                                          : WizardNavigator::Page_TransverseQuality);
    // The main defaults complete both columns before the edits, so Back carries a complete region.
    tesk_test::button(q, plane == Plane::Axial ? "Button_def_main" : "Button_def")->click();
    fill(q, edits);
    // The geometry is set before Back so the region window can be checked for taking the same
    // place and size.
    q->setGeometry(90, 70, 980, 740);
    q->show();
    QVERIFY(QTest::qWaitForWindowExposed(q));

    ModalCatcher catcher;
    QTest::mouseClick(button(q, "pushButton_3"), Qt::LeftButton);
    // Back opens no dialog and hides the quality window.
    QCOMPARE(catcher.count(), 0);
    QVERIFY(!q->isVisible());
    const auto regions = visibleTopLevels<plane_ch_wnd>();
    QCOMPARE(regions.size(), 1);
    plane_ch_wnd *r = regions.first();
    QCOMPARE(r->geometry(), QRect(90, 70, 980, 740));
    // Back returns to the region page of the same plane: index 1 for axial, 0 for transverse.
    QCOMPARE(r->currentIndex(), plane == Plane::Axial ? 1 : 0);
    QCOMPARE(textsOf(r, regionShown), regionShown);
    // After Back the plane flag is up and is_foc set, and the region's Next button is enabled.
    QVERIFY(flagOf(plane) && wizard.is_foc);
    QVERIFY(enabled(r, plane == Plane::Axial ? "pushButton_9" : "pushButton_7"));
}

void TestQualityWindows::exitQuestion_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::newRow("axial") << Plane::Axial;
    QTest::newRow("transverse") << Plane::Transverse;
}

void TestQualityWindows::exitQuestion()
{
    QFETCH(Plane, plane);
    AppFolder app;
    // A file under main_max shows whether the yes answer removes it on exit.
    QVERIFY(app.writeFile("/main_max/grid_scan.txt", "1"));
    // The window is released from its unique_ptr; cleanup deletes the top-level windows left after
    // the row.
    QWidget *q = makeQualityWindow(plane).release();
    q->show();
    QVERIFY(QTest::qWaitForWindowExposed(q));
    {
        ModalCatcher catcher({Answer::no()});
        // Answering no refuses the close: userClose returns false, and the window and the file
        // both stay.
        QVERIFY(!userClose(q));
        QCOMPARE(catcher.titles(), QStringList{kExitTitle});
        QCOMPARE(catcher.texts(), QStringList{kExitText});
        QVERIFY(q->isVisible());
        QVERIFY(app.exists("/main_max/grid_scan.txt"));
    }
    ModalCatcher catcher({Answer::yes()});
    // Answering yes ends the event loop with exit code 0 and removes the file.
    QCOMPARE(execUntilQuit([&] { userClose(q); }), 0);
    QVERIFY(!app.exists("/main_max/grid_scan.txt"));
}

void TestQualityWindows::focusShiftFrameInTheView_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::newRow("axial") << Plane::Axial;
    QTest::newRow("transverse") << Plane::Transverse;
}

// The frame is drawn where the focus-shift column puts it, inside the plane of
// the field-calculation column.
void TestQualityWindows::focusShiftFrameInTheView()
{
    QFETCH(Plane, plane);
    setSceneArray(); // R = 13 cm
    const auto w = makeQualityWindow(plane);
    // A fixed size keeps the probe positions the same on every run.
    w->resize(1100, 800);
    auto *view = w->findChild<Scene3D *>("widget");
    if (plane == Plane::Axial) {
        // Field: z 4 ... 16 cm, r 6 cm at azimuth 0; focus shift: z 9 ... 15 cm, r 2.5 cm.
        fill(w.get(), {"lineEdit_21=4", "lineEdit_16=0", "lineEdit_17=7", "lineEdit_15=13", "lineEdit_19=1",
                        "lineEdit_20=1", "lineEdit_6=9", "lineEdit_7=1", "lineEdit_8=0.5", "lineEdit_10=7",
                        "lineEdit_11=6"});
    } else {
        // Field: z0 13 cm, half widths 10 and 6 cm; focus shift: 6 and 2 cm.
        fill(w.get(), {"lineEdit_4=13", "lineEdit_5=1", "lineEdit_6=1", "lineEdit_17=11", "lineEdit_16=7",
                        "lineEdit_2=1", "lineEdit_3=1", "lineEdit_10=7", "lineEdit_11=3"});
    }
    // Both columns are complete, so is_scan is up and the frame is drawn.
    QVERIFY(wizard.is_scan);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // xRot 0 with yRot −90 looks at the axial y-z plane from +x; yRot 0 looks along z onto the
    // transverse plane.
    view->xRot = 0;
    view->yRot = plane == Plane::Axial ? -90 : 0;
    const QImage frame = grabScene(*view, plane == Plane::Axial ? QStringLiteral("quality_axial_frame")
                                                          : QStringLiteral("quality_transverse_frame"));
    // Positions in metres are divided by u = 0.13, the R of the scene array, to give view
    // coordinates; the transverse plane at z0 = 13 cm then sits at z = 1.
    const float u = 0.13f;
    if (plane == Plane::Axial) {
        // On the y-z plane seen from +x: s along y, z along z.
        const auto at = [](double s, double z) { return QVector3D(0, float(s), float(z)); };
        // Axial: the frame's side edges at s = ±2.5 cm and its ends at z = 15 and 9 cm, each
        // probed 0.01 view units inside, are black; the frame centre at z = 12 cm and s = 4.5 cm,
        // outside the 2.5 cm frame but inside the 6 cm field, show the plane over white.
        checkProbes(frame, *view,
                    {{at(0.025 / u - 0.01, 0.12 / u), kBlack},
                     {at(-0.025 / u + 0.01, 0.12 / u), kBlack},
                     {at(0.01 / u, 0.15 / u - 0.01), kBlack},
                     {at(0.01 / u, 0.09 / u + 0.01), kBlack},
                     {at(0.01 / u, 0.12 / u), planeOver(kWhite)},
                     {at(0.045 / u, 0.12 / u), planeOver(kWhite)}});
    } else {
        const auto at = [](double x, double y) { return QVector3D(float(x), float(y), 1); };
        // Transverse: the x edges at ±6 cm and the y edges at ±2 cm, probed 0.01 inside, are
        // black; x = 8 cm lies outside the 6 cm frame but inside the 10 cm field and shows the
        // plane over the bowl's inside.
        checkProbes(frame, *view,
                    {{at(0.06 / u - 0.01, -0.01 / u), kBlack},
                     {at(-0.06 / u + 0.01, -0.01 / u), kBlack},
                     {at(-0.03 / u, 0.02 / u - 0.01), kBlack},
                     {at(-0.03 / u, -0.02 / u + 0.01), kBlack},
                     {at(0.08 / u, -0.01 / u), planeOver(kBowlInside)}});
    }
}

// QTEST_MAIN creates the application object and runs each private slot of TestQualityWindows; the
// moc include supplies the class's Q_OBJECT code.
QTEST_MAIN(TestQualityWindows)
#include "tst_quality_windows.moc"
