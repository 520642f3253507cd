// The region window: its form rules, the edit cascade of every field, the fills
// from the wizard state, the default buttons, the tab change and its page steps.
#include "region/helpwindowaxial.h"
#include "region/helpwindowpoper.h"
#include "region/plane3D.h"
#include "region/plane3d_prodol.h"
#include "region/plane_ch_wnd.h"
#include "array/show_tesk_wnd.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"
#include "wizard_navigator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tesk_test;

namespace {

QString text(QWidget *w, const char *name)
{
    // Returns the current text of the line edit called `name` in `w`, as found by the shared edit
    // lookup.
    return edit(w, name)->text();
}

// What the parameter window leaves behind: the array of the examples and a
// focus at the centre of curvature, typed as 0, 0 and 13 cm.
void setArrayAndFocus()
{
    wizard.A = 0.12;
    wizard.R = 0.13f;
    wizard.r = 0.003;
    wizard.rotv = 0.02;
    wizard.xF = 0;
    wizard.yF = 0;
    wizard.zF = 0.13;
    // The three set flags are what let the window's fills show the focus; firstEntryFromPreview
    // reads xF = -0.015 m back as "-1.5".
    wizard.xF_is_set = wizard.yF_is_set = wizard.zF_is_set = true;
}

// A complete transverse region: z0 = 13 cm, steps of 0.04 and 0.05 cm, and 51 x 41 nodes. The
// shown half-sides are 50 x 0.04 = 2 cm and 40 x 0.05 = 2 cm.
const QStringList kPoperRegion = {
    "lineEdit=13", "lineEdit_2=0.04", "lineEdit_3=0.05",
    "lineEdit_10=51", "lineEdit_11=41"};
// A complete axial region: z_min = 6.5 cm, dz = 0.05 cm, dr = 0.04 cm, azimuth 30, with 241 z
// nodes and 51 r nodes. This gives z_max = 6.5 + 240 x 0.05 = 18.5 cm and R = 50 x 0.04 = 2 cm.
const QStringList kProdolRegion = {
    "lineEdit_6=6.5", "lineEdit_5=0.05", "lineEdit_4=0.04",
    "lineEdit_7=30", "lineEdit_8=241", "lineEdit_9=51"};

bool enabled(QWidget *w, const char *name)
{
    // True when the push button called `name` in `w` is enabled.
    return button(w, name)->isEnabled();
}

} // namespace

class TestPlaneChWnd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void formAndConstruction();
    void constructionAppliesButtonRule();
    void focusOrder_data();
    void focusOrder();
    void typing_data();
    void typing();
    void halfWidthFollowsTyping();
    void clearingACount();
    void displays_data();
    void displays();
    void storedValues_data();
    void storedValues();
    void everyEditDisablesResults_data();
    void everyEditDisablesResults();
    void loneMinusCountsAsFocus();
    void zoomAfterEdits();
    void defaultsTransverse();
    void defaultsAxial();
    void defaultsAgainKeepShownValues();
    void refillKeepsTypedNumbers();
    void firstEntryFromPreview();
    void entryWithFocusFlagFalse();
    void reentryShowsStoredRegion();
    void tabChangeSwitchesPlane();
    void notFirstPoper();
    void notFirstProdol();
    void backOpensPreviewWithoutQuestion_data();
    void backOpensPreviewWithoutQuestion();
    void userCloseAsksAndNoKeeps();
    void userCloseYesCleansAndQuits();
    void helpButtonsOpenWindows();
};

void TestPlaneChWnd::init()
{
    // The window reads and writes the global wizard state, so each test starts from a fresh
    // default state and inherits no flags or values from the test before it.
    wizard = WizardState();
}

void TestPlaneChWnd::cleanup()
{
    // Deletes the top-level windows a test left open, such as help windows and the preview opened
    // by the back buttons.
    deleteTopLevels();
}

void TestPlaneChWnd::formAndConstruction()
{
    plane_ch_wnd w(nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("Выбор области расчета поля"));
    QCOMPARE(w.count(), 2);
    QCOMPARE(w.currentIndex(), 0);
    QCOMPARE(w.tabText(0), QStringLiteral("Поперечная плоскость"));
    QCOMPARE(w.tabText(1), QStringLiteral("Аксиальная плоскость"));
    QCOMPARE(w.minimumSize(), QSize(823, 652)); // the common look at 96 dpi
    QCOMPARE(w.findChild<plane3D *>("widget")->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(w.findChild<plane3d_prodol *>("widget_2")->focusPolicy(), Qt::StrongFocus);

    // Lists the 17 input fields of both tabs, three focus coordinates per tab included. Each takes
    // at most six characters, filters keys through a validator and starts enabled.
    for (const char *name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_10", "lineEdit_11",
                             "X_Focus_Poper", "Y_Focus_Poper", "Z_Focus_Poper", "lineEdit_4",
                             "lineEdit_5", "lineEdit_6", "lineEdit_7", "lineEdit_8", "lineEdit_9",
                             "X_Focus_Axial", "Y_Focus_Axial", "Z_Focus_Axial"}) {
        QCOMPARE(edit(&w, name)->maxLength(), 6);
        QVERIFY2(edit(&w, name)->validator(), name);
        QVERIFY2(edit(&w, name)->isEnabled(), name);
    }
    // Lists the four computed displays: R_x, R_y, z_max and R. They only show results, so they
    // have no validator and stay disabled.
    for (const char *name : {"lineEdit_12", "lineEdit_13", "lineEdit_14", "lineEdit_15"}) {
        QVERIFY2(!edit(&w, name)->validator(), name);
        QVERIFY2(!edit(&w, name)->isEnabled(), name);
    }
    // With a default wizard state, nothing is complete, so both tabs' run, results and next
    // buttons start disabled.
    for (const char *name : {"pushButton_4", "pushButton_6", "pushButton_7", "pushButton_3",
                             "pushButton_5", "pushButton_9"})
        QVERIFY2(!enabled(&w, name), name);
    // Back, defaults and help need no data, so they are usable from the start.
    for (const char *name : {"pushButton_8", "pushButton_10", "Button_def", "Button_def_2",
                             "Help_Button_Poper", "Help_Button_Axial"})
        QVERIFY2(enabled(&w, name), name);
    QCOMPARE(button(&w, "pushButton_8")->text(),
             QStringLiteral("<Назад к обзору внешнего вида решетки"));
    QCOMPARE(button(&w, "pushButton_7")->text(), QStringLiteral("Далее к оценке качества поля>"));
}

void TestPlaneChWnd::constructionAppliesButtonRule()
{
    // Setting the flags before construction shows that the constructor itself applies the button
    // rule, with no edit needed.
    wizard.is_foc = true;
    wizard.is_poper = true;
    plane_ch_wnd w(nullptr);
    QVERIFY(enabled(&w, "pushButton_4"));
    QVERIFY(enabled(&w, "pushButton_7"));
    QVERIFY(!enabled(&w, "pushButton_6"));
    QVERIFY(!enabled(&w, "pushButton_3")); // the axial tab is not set up here
}

void TestPlaneChWnd::focusOrder_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::newRow("transverse tab")
        << QStringList{"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_10", "lineEdit_11",
                       "lineEdit_12", "lineEdit_13", "X_Focus_Poper", "Y_Focus_Poper",
                       "Z_Focus_Poper", "Help_Button_Poper", "pushButton_4", "comboBox",
                       "pushButton_6", "pushButton_8", "pushButton_7"};
    QTest::newRow("axial tab")
        << QStringList{"lineEdit_6", "lineEdit_5", "lineEdit_4", "lineEdit_7", "lineEdit_8",
                       "lineEdit_9", "lineEdit_14", "lineEdit_15", "X_Focus_Axial",
                       "Y_Focus_Axial", "Z_Focus_Axial", "Help_Button_Axial", "pushButton_3",
                       "comboBox_2", "pushButton_5", "pushButton_10", "pushButton_9"};
}

// The keyboard walks each tab's fields and buttons in the form's order.
void TestPlaneChWnd::focusOrder()
{
    QFETCH(QStringList, order);
    plane_ch_wnd w(nullptr);
    // The chain walked from the first name must match the whole list in order, so a widget missing
    // from the chain or out of place fails the comparison.
    QCOMPARE(focusChain(&w, order), order);
}

void TestPlaneChWnd::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unsigned: digits and one point") << "lineEdit" << "12.3.4" << "12.34";
    QTest::newRow("unsigned: no minus") << "Z_Focus_Poper" << "-5" << "5";
    // A comma and letters are refused key by key, so "0,5e1" keeps only "051".
    QTest::newRow("unsigned: no letters") << "lineEdit_5" << "0,5e1" << "051";
    // The six-character limit cuts the seventh and eighth keys.
    QTest::newRow("unsigned: seventh character") << "lineEdit_2" << "0.123456" << "0.1234";
    // A minus is taken only as the first character, so the second one in "-1-2.5" is dropped.
    QTest::newRow("signed: leading minus only") << "X_Focus_Poper" << "-1-2.5" << "-12.5";
    QTest::newRow("signed azimuth") << "lineEdit_7" << "-30.5" << "-30.5";
    // Count fields take five digits at most, one fewer than the length limit.
    QTest::newRow("count: five digits") << "lineEdit_10" << "123456" << "12345";
    QTest::newRow("count: no point") << "lineEdit_8" << "24.1" << "241";
    QTest::newRow("count: no minus") << "lineEdit_9" << "-5" << "5";
    // Every other field's kind: a minus sign and a point tell the three apart.
    for (const char *name : {"lineEdit_3", "lineEdit_6", "lineEdit_4", "Z_Focus_Axial"})
        QTest::newRow(name) << name << "-1.5" << "1.5";
    // These fields keep the minus, so they are the signed kind, like the transverse x focus.
    for (const char *name : {"Y_Focus_Poper", "X_Focus_Axial", "Y_Focus_Axial"})
        QTest::newRow(name) << name << "-1.5" << "-1.5";
    // lineEdit_11 drops both the minus and the point, so it is a count like lineEdit_10.
    QTest::newRow("lineEdit_11") << "lineEdit_11" << "-1.5" << "15";
}

void TestPlaneChWnd::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    plane_ch_wnd w(nullptr);
    QLineEdit *e = edit(&w, field.toLatin1().constData());
    // keyClicks sends each character as a key press, so the validator and the length limit judge
    // every key as typing would.
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), shown);
}

void TestPlaneChWnd::halfWidthFollowsTyping()
{
    plane_ch_wnd w(nullptr);
    // N_x = 51 is set first, so each key in the step field updates the display straight away as
    // (51 - 1) x dx.
    edit(&w, "lineEdit_10")->setText("51");
    QLineEdit *dx = edit(&w, "lineEdit_2");
    const struct {
        char key;
        const char *display;
        double dxp;
    } steps[] = {{'2', "100", 0.02}, {'.', "100", 0.02}, {'5', "125", 0.025}};
    for (const auto &s : steps) {
        QTest::keyClick(dx, s.key);
        QCOMPARE(text(&w, "lineEdit_12"), QString::fromLatin1(s.display));
        QCOMPARE(wizard.dxp, s.dxp);
    }
    // rxp is the half-side in metres: 50 x 0.025 = 1.25.
    QCOMPARE(wizard.rxp, 50 * 0.025);
}

void TestPlaneChWnd::clearingACount()
{
    plane_ch_wnd w(nullptr);
    setArrayAndFocus();
    // SetFocusDefault and the filled region make both the region and the focus complete, so the
    // run button is enabled before the count is cleared.
    w.SetFocusDefault();
    fill(&w, kPoperRegion);
    QVERIFY(wizard.is_poper);
    QVERIFY(enabled(&w, "pushButton_4"));

    // Clearing the count stores 0 and unsets its flag instead of keeping the last value.
    edit(&w, "lineEdit_10")->clear();
    QCOMPARE(wizard.Nxp, 0.0);
    QVERIFY(!wizard.Nxp_is_set);
    // An emptied display shows a single space, not an empty text.
    QCOMPARE(text(&w, "lineEdit_12"), QStringLiteral(" "));
    QVERIFY(!wizard.is_poper);
    // The half-side formula still runs with N = 0: (0 - 1) x dxp = -dxp.
    QCOMPARE(wizard.rxp, -wizard.dxp);
    QVERIFY(!enabled(&w, "pushButton_4"));
    QVERIFY(!enabled(&w, "pushButton_7"));
}

void TestPlaneChWnd::displays_data()
{
    QTest::addColumn<QStringList>("fields"); // name=text, written in order
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("shown");
    QTest::newRow("R_x") << QStringList{"lineEdit_10=51", "lineEdit_2=0.04"} << "lineEdit_12" << "2";
    QTest::newRow("R_y") << QStringList{"lineEdit_3=0.05", "lineEdit_11=41"} << "lineEdit_13" << "2";
    QTest::newRow("z_max") << QStringList{"lineEdit_6=6.5", "lineEdit_5=0.05", "lineEdit_8=241"}
                           << "lineEdit_14" << "18.5";
    // z_max is recomputed whichever of its three inputs is written last.
    QTest::newRow("z_max from z_min last")
        << QStringList{"lineEdit_5=0.05", "lineEdit_8=241", "lineEdit_6=6.5"} << "lineEdit_14" << "18.5";
    QTest::newRow("R") << QStringList{"lineEdit_9=51", "lineEdit_4=0.04"} << "lineEdit_15" << "2";
    // With only N_r set, R cannot be computed, so the display shows a single space.
    QTest::newRow("one input empty") << QStringList{"lineEdit_9=51"} << "lineEdit_15" << " ";
    // The text "1." ends in a point, so the display keeps the earlier 50 x 0.04 = 2 and does not
    // show 50 x 1 = 50.
    QTest::newRow("typing a point keeps the display")
        << QStringList{"lineEdit_9=51", "lineEdit_4=0.04", "lineEdit_4=1."} << "lineEdit_15" << "2";
    // Here 2 x 0.33333 = 0.66666 is shown with up to six digits and no trailing zeros.
    QTest::newRow("6 digits, no trailing zeros")
        << QStringList{"lineEdit_10=3", "lineEdit_2=.33333"} << "lineEdit_12" << "0.66666";
}

void TestPlaneChWnd::displays()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, display);
    QFETCH(QString, shown);
    plane_ch_wnd w(nullptr);
    for (const QString &f : fields) {
        const QStringList nameText = f.split('=');
        // setText runs the edit handlers without the validator, so each row writes exactly the
        // text given, in the row's order.
        edit(&w, nameText[0].toLatin1().constData())->setText(nameText[1]);
    }
    QCOMPARE(text(&w, display.toLatin1().constData()), shown);
}

void TestPlaneChWnd::storedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("isSet");
    // Lengths typed in cm are held in m; counts and the azimuth as typed.
    QTest::newRow("z0") << "lineEdit" << "13" << 0.13 << true;
    QTest::newRow("dr_x") << "lineEdit_2" << "0.04" << 0.0004 << true;
    QTest::newRow("dr_y") << "lineEdit_3" << "2." << 0.02 << true;
    QTest::newRow("N_x") << "lineEdit_10" << "51" << 51.0 << true;
    QTest::newRow("N_y") << "lineEdit_11" << "7" << 7.0 << true;
    QTest::newRow("x_F transverse") << "X_Focus_Poper" << "-1.5" << -0.015 << true;
    // A lone point stores 0 and counts as set, as does the lone minus below; only an empty text
    // leaves the flag unset.
    QTest::newRow("y_F transverse") << "Y_Focus_Poper" << "." << 0.0 << true;
    QTest::newRow("z_F transverse") << "Z_Focus_Poper" << "" << 0.0 << false;
    QTest::newRow("z_min") << "lineEdit_6" << "6.5" << 0.065 << true;
    QTest::newRow("dz") << "lineEdit_5" << "0.05" << 0.0005 << true;
    QTest::newRow("dr") << "lineEdit_4" << "0.04" << 0.0004 << true;
    QTest::newRow("phi") << "lineEdit_7" << "-30.5" << -30.5 << true;
    QTest::newRow("N_z") << "lineEdit_8" << "241" << 241.0 << true;
    QTest::newRow("N_r") << "lineEdit_9" << "51" << 51.0 << true;
    QTest::newRow("x_F axial") << "X_Focus_Axial" << "2" << 0.02 << true;
    QTest::newRow("y_F axial") << "Y_Focus_Axial" << "-" << 0.0 << true;
    QTest::newRow("z_F axial") << "Z_Focus_Axial" << "12.5" << 0.125 << true;
}

void TestPlaneChWnd::storedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(bool, isSet);
    // Maps each field to its stored value and set flag in the wizard state. Both tabs' focus
    // fields point at the same xF, yF and zF.
    const QHash<QString, QPair<double *, bool *>> target = {
        {"lineEdit", {&wizard.zop, &wizard.zop_is_set}},        {"lineEdit_2", {&wizard.dxp, &wizard.dxp_is_set}},
        {"lineEdit_3", {&wizard.dyp, &wizard.dyp_is_set}},      {"lineEdit_10", {&wizard.Nxp, &wizard.Nxp_is_set}},
        {"lineEdit_11", {&wizard.Nyp, &wizard.Nyp_is_set}},     {"X_Focus_Poper", {&wizard.xF, &wizard.xF_is_set}},
        {"Y_Focus_Poper", {&wizard.yF, &wizard.yF_is_set}},     {"Z_Focus_Poper", {&wizard.zF, &wizard.zF_is_set}},
        {"lineEdit_6", {&wizard.zminpr, &wizard.zminpr_is_set}}, {"lineEdit_5", {&wizard.dzpr, &wizard.dzpr_is_set}},
        {"lineEdit_4", {&wizard.drpr, &wizard.drpr_is_set}},    {"lineEdit_7", {&wizard.phipr, &wizard.phipr_is_set}},
        {"lineEdit_8", {&wizard.Nzpr, &wizard.Nzpr_is_set}},    {"lineEdit_9", {&wizard.Nrpr, &wizard.Nrpr_is_set}},
        {"X_Focus_Axial", {&wizard.xF, &wizard.xF_is_set}},     {"Y_Focus_Axial", {&wizard.yF, &wizard.yF_is_set}},
        {"Z_Focus_Axial", {&wizard.zF, &wizard.zF_is_set}}};
    plane_ch_wnd w(nullptr);
    QLineEdit *e = edit(&w, field.toLatin1().constData());
    *target[field].first = 99; // must be overwritten, also by an empty text
    // Writing "1" first makes the later text a change even when it is empty, so the edit handler
    // runs on it.
    e->setText("1");
    e->setText(typed);
    QCOMPARE(*target[field].first, stored);
    QCOMPARE(*target[field].second, isSet);
    // No field edit may turn on is_scan.
    QVERIFY(!wizard.is_scan);
}

void TestPlaneChWnd::everyEditDisablesResults_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("newText");
    for (const char *f : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_10", "lineEdit_11",
                          "X_Focus_Poper", "Y_Focus_Poper", "Z_Focus_Poper"})
        QTest::newRow(f) << 0 << f << "3";
    // The axial focus x too: a result computed for another focus must not stay on offer.
    for (const char *f : {"lineEdit_6", "lineEdit_5", "lineEdit_4", "lineEdit_7", "lineEdit_8",
                          "lineEdit_9", "X_Focus_Axial", "Y_Focus_Axial", "Z_Focus_Axial"})
        QTest::newRow(f) << 1 << f << "3";
}

void TestPlaneChWnd::everyEditDisablesResults()
{
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, newText);
    setArrayAndFocus();
    plane_ch_wnd w(nullptr);
    // The focus defaults are applied before the tab is chosen and filled, so the fields below are
    // typed into a window that already holds a focus.
    w.SetFocusDefault();
    w.setCurrentIndex(tab);
    fill(&w, tab == 0 ? kPoperRegion : kProdolRegion);
    // The focus is also typed on the tab itself, in cm, so both region and focus are complete
    // there.
    fill(&w, tab == 0 ? QStringList{"X_Focus_Poper=0", "Y_Focus_Poper=0", "Z_Focus_Poper=13"}
                      : QStringList{"X_Focus_Axial=0", "Y_Focus_Axial=0", "Z_Focus_Axial=13"});
    const char *run = tab == 0 ? "pushButton_4" : "pushButton_3";
    const char *next = tab == 0 ? "pushButton_7" : "pushButton_9";
    const char *results = tab == 0 ? "pushButton_6" : "pushButton_5";
    QVERIFY(enabled(&w, run));
    QVERIFY(enabled(&w, next));
    QCOMPARE(wizard.is_poper, tab == 0);
    QCOMPARE(wizard.is_prodol, tab == 1);
    QVERIFY(wizard.is_foc);

    // The results button is enabled by hand to stand for a finished run. Any field edit must take
    // it away while the run and next buttons stay enabled.
    button(&w, results)->setEnabled(true); // as a finished run leaves it
    edit(&w, field.toLatin1().constData())->setText(newText);
    QVERIFY(enabled(&w, run));
    QVERIFY(enabled(&w, next));
    QVERIFY(!enabled(&w, results));
}

void TestPlaneChWnd::loneMinusCountsAsFocus()
{
    setArrayAndFocus();
    plane_ch_wnd w(nullptr);
    w.SetFocusDefault();
    fill(&w, kPoperRegion);
    // A lone minus in a signed focus field stores 0 and counts as set, so the focus stays complete
    // and the run stays possible.
    edit(&w, "Y_Focus_Poper")->setText("-");
    QCOMPARE(wizard.yF, 0.0);
    QVERIFY(wizard.yF_is_set);
    QVERIFY(wizard.is_foc);
    QVERIFY(enabled(&w, "pushButton_4"));
}

void TestPlaneChWnd::zoomAfterEdits()
{
    wizard.R = 0.13f;
    plane_ch_wnd w(nullptr);
    auto *view = w.findChild<plane3D *>("widget");
    auto *viewAxial = w.findChild<plane3d_prodol *>("widget_2");

    // Region complete, focus not: the view fits the region, it is not reset.
    fill(&w, kPoperRegion);
    // init cleared the focus flags and no focus was typed, so only the region is complete here.
    QVERIFY(wizard.is_poper && !wizard.is_foc);
    // The farthest point of the plane: z0 = 13 cm, half-sides 50 x 0.04 and
    // 40 x 0.05 cm, so 2 cm; the zoom is R / (1.3 x its distance from the apex)
    // = 13 / (1.3 x sqrt(13^2 + 2^2)).
    QCOMPARE(view->nSca, 0.760286f);

    // Neither complete: zoom 1 after any field but the transverse focus depth.
    edit(&w, "lineEdit")->clear();
    // Clearing z0 leaves neither the region nor the focus complete.
    QCOMPARE(view->nSca, 1.0f);
    edit(&w, "Z_Focus_Poper")->setText("1");
    QVERIFY(view->nSca != 1.0f);
    edit(&w, "Z_Focus_Poper")->setText("2");
    QVERIFY(view->nSca != 1.0f);
    edit(&w, "Y_Focus_Poper")->setText("0");
    // The y focus is not the focus depth, so writing it brings the zoom back to 1.
    QCOMPARE(view->nSca, 1.0f);

    // The axial tab's own view follows its own fields.
    edit(&w, "Z_Focus_Axial")->setText("2");
    QCOMPARE(viewAxial->nSca, 1.0f);
}

void TestPlaneChWnd::defaultsTransverse()
{
    wizard.A = 0.12;
    wizard.R = 0.13f;
    plane_ch_wnd w(nullptr);
    // With A = 12 cm and R = 13 cm set, the defaults put the focus at (0, 0, 13) cm and z0 at 13
    // cm, with 51 x 51 nodes 0.04 cm apart.
    QTest::mouseClick(button(&w, "Button_def"), Qt::LeftButton);
    const QStringList expected = {
        "X_Focus_Poper=0", "Y_Focus_Poper=0", "Z_Focus_Poper=13", "lineEdit=13",
        "lineEdit_10=51",  "lineEdit_11=51",  "lineEdit_2=0.04",  "lineEdit_3=0.04",
        "lineEdit_12=2",   "lineEdit_13=2"};
    QCOMPARE(textsOf(&w, expected), expected);
    QCOMPARE(wizard.zF, 0.13);
    QCOMPARE(wizard.zop, 0.13);
    QCOMPARE(wizard.Nxp, 51.0);
    QCOMPARE(wizard.dxp, 0.0004);
    QCOMPARE(wizard.dyp, 0.0004);
    // rxp = (51 - 1) x 0.0004 m.
    QCOMPARE(wizard.rxp, 50 * 0.0004);
    QVERIFY(wizard.zop_is_set && wizard.Nxp_is_set && wizard.Nyp_is_set && wizard.dxp_is_set && wizard.dyp_is_set);
    QVERIFY(wizard.xF_is_set && wizard.yF_is_set && wizard.zF_is_set);
    QVERIFY(wizard.is_poper && wizard.is_foc && !wizard.is_prodol);
    QVERIFY(enabled(&w, "pushButton_4"));
    QVERIFY(enabled(&w, "pushButton_7"));
    // No run has happened yet, so the results button stays disabled.
    QVERIFY(!enabled(&w, "pushButton_6"));
}

void TestPlaneChWnd::defaultsAxial()
{
    wizard.A = 0.12;
    wizard.R = 0.13f;
    plane_ch_wnd w(nullptr);
    w.setCurrentIndex(1);
    // The axial defaults button is clicked on its own tab, which is made current first.
    QTest::mouseClick(button(&w, "Button_def_2"), Qt::LeftButton);
    const QStringList expected = {
        "lineEdit_6=6.5", "lineEdit_7=0", "lineEdit_9=51",
        "lineEdit_8=241", "lineEdit_4=0.04",
        // 13 / 240 = 0.0541667 does not fit: the field keeps its first six characters.
        "lineEdit_5=0.0541", "X_Focus_Axial=0", "Y_Focus_Axial=0",
        "Z_Focus_Axial=13", "lineEdit_15=2", "lineEdit_14=19.484"};
    QCOMPARE(textsOf(&w, expected), expected);
    QCOMPARE(wizard.dzpr, 0.000541); // the cut text, not R / 240
    QCOMPARE(wizard.zminpr, 0.065);
    QCOMPARE(wizard.Nzpr, 241.0);
    QCOMPARE(wizard.drpr, 0.0004);
    // z_max is built from the cut step: 0.065 + 240 x 0.000541 = 0.19484 m, which lineEdit_14
    // shows as 19.484.
    QCOMPARE(wizard.zmaxpr, 0.065 + 240 * 0.000541);
    QVERIFY(wizard.is_prodol && wizard.is_foc && !wizard.is_poper);
    QVERIFY(enabled(&w, "pushButton_3"));
    // pushButton_9 is the axial tab's next button, so it opens along with the axial run.
    QVERIFY(enabled(&w, "pushButton_9"));
}

void TestPlaneChWnd::defaultsAgainKeepShownValues()
{
    // A second click writes the same texts, so no edit runs; the stored values
    // must still be the shown ones, not the uncut defaults.
    wizard.A = 0.12;
    // R = 13 cm with 240 z steps gives the uncut step 13 / 240 that the field cannot hold.
    wizard.R = 0.13f;
    plane_ch_wnd w(nullptr);
    w.setCurrentIndex(1);
    button(&w, "Button_def_2")->click();
    button(&w, "Button_def_2")->click();
    // After two clicks, dzpr is still the cut 0.0541 cm and not 13 / 240 cm.
    QCOMPARE(wizard.dzpr, 0.000541);
    QCOMPARE(wizard.zF, 0.13);
    w.setCurrentIndex(0);
    button(&w, "Button_def")->click();
    button(&w, "Button_def")->click();
    QCOMPARE(wizard.zop, 0.13);
    QCOMPARE(wizard.zF, 0.13);
}

// A refill writes what the user typed, not one character more: ".12345" comes
// back as ".12345", not cut from "0.12345" to "0.1234".
void TestPlaneChWnd::refillKeepsTypedNumbers()
{
    setArrayAndFocus();
    plane_ch_wnd w(nullptr);
    w.SetFocusDefault();
    // ".12345" is six characters and is stored as 0.12345 cm = 0.0012345 m.
    edit(&w, "lineEdit")->setText(".12345");
    edit(&w, "X_Focus_Poper")->setText("-.1234");
    QCOMPARE(wizard.zop, 0.0012345);
    w.setCurrentIndex(1);
    // Entering the axial tab refills its focus fields with the text as typed, not a reformatted
    // number.
    QCOMPARE(text(&w, "X_Focus_Axial"), QStringLiteral("-.1234"));
    w.setCurrentIndex(0);
    QCOMPARE(text(&w, "lineEdit"), QStringLiteral(".12345"));
    QCOMPARE(text(&w, "X_Focus_Poper"), QStringLiteral("-.1234"));
    QCOMPARE(wizard.zop, 0.0012345);
    // -.1234 cm is stored as -0.001234 m.
    QCOMPARE(wizard.xF, -0.001234);
}

void TestPlaneChWnd::firstEntryFromPreview()
{
    setArrayAndFocus();
    wizard.xF = -0.015;
    plane_ch_wnd w(nullptr);
    w.SetFocusDefault();
    w.show();
    // CheckData follows show, as on arrival from the preview. It fills the focus fields of both
    // tabs from the wizard state and leaves every region field empty.
    w.CheckData();
    for (const char *name : {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_10", "lineEdit_11",
                             "lineEdit_4", "lineEdit_5", "lineEdit_6", "lineEdit_7", "lineEdit_8",
                             "lineEdit_9"})
        QVERIFY2(text(&w, name).isEmpty(), name);
    for (const char *tab : {"Poper", "Axial"}) {
        QCOMPARE(text(&w, QByteArray("X_Focus_") + tab), QStringLiteral("-1.5"));
        QCOMPARE(text(&w, QByteArray("Y_Focus_") + tab), QStringLiteral("0"));
        QCOMPARE(text(&w, QByteArray("Z_Focus_") + tab), QStringLiteral("13"));
    }
    QCOMPARE(w.currentIndex(), 0);
    QVERIFY(!wizard.is_poper);
    QVERIFY(!wizard.is_prodol);
    // The focus is complete but neither region is, so every run, results and next button stays
    // disabled.
    QVERIFY(wizard.is_foc);
    for (const char *name : {"pushButton_4", "pushButton_6", "pushButton_7", "pushButton_3",
                             "pushButton_5", "pushButton_9"})
        QVERIFY2(!enabled(&w, name), name);
}

void TestPlaneChWnd::entryWithFocusFlagFalse()
{
    setArrayAndFocus();
    // A focus coordinate whose flag is off on entry is shown and stored as 0, and is then marked
    // set.
    wizard.yF_is_set = false;
    plane_ch_wnd w(nullptr);
    w.SetFocusDefault();
    w.CheckData();
    QCOMPARE(text(&w, "Y_Focus_Poper"), QStringLiteral("0"));
    QCOMPARE(text(&w, "Y_Focus_Axial"), QStringLiteral("0"));
    QVERIFY(wizard.yF_is_set);
    QVERIFY(wizard.is_foc);
}

void TestPlaneChWnd::reentryShowsStoredRegion()
{
    setArrayAndFocus();
    {
        // A first window types both regions into the wizard state and is destroyed at the end of
        // this block, so only the stored values carry over.
        plane_ch_wnd first(nullptr);
        first.SetFocusDefault();
        fill(&first, kPoperRegion);
        first.setCurrentIndex(1);
        fill(&first, kProdolRegion);
    }
    wizard.is_poper = wizard.is_prodol = wizard.is_foc = false; // as the preview's Next leaves them
    plane_ch_wnd w(nullptr);
    w.SetFocusDefault();
    w.show();
    w.CheckData();
    // The new window shows the stored texts of both tabs exactly as they were typed.
    QCOMPARE(textsOf(&w, kPoperRegion + kProdolRegion), kPoperRegion + kProdolRegion);
    QCOMPARE(text(&w, "lineEdit_14"), QStringLiteral("18.5"));
    QCOMPARE(text(&w, "lineEdit_12"), QStringLiteral("2"));
    // The transverse tab is current, so only its region flag comes back on, and no results button
    // is offered before a run.
    QVERIFY(wizard.is_poper && wizard.is_foc && !wizard.is_prodol);
    QVERIFY(enabled(&w, "pushButton_4"));
    QVERIFY(enabled(&w, "pushButton_7"));
    QVERIFY(!enabled(&w, "pushButton_6"));
    QVERIFY(!enabled(&w, "pushButton_5"));
}

void TestPlaneChWnd::tabChangeSwitchesPlane()
{
    setArrayAndFocus();
    plane_ch_wnd w(nullptr);
    w.SetFocusDefault();
    fill(&w, kPoperRegion);
    w.CheckData();
    QVERIFY(wizard.is_poper);

    // The results button is enabled by hand to stand for a finished transverse run. The tab change
    // must disable it.
    button(&w, "pushButton_6")->setEnabled(true); // after a transverse run
    w.setCurrentIndex(1);
    QVERIFY(!wizard.is_poper);
    QVERIFY(!wizard.is_prodol); // the axial region is still empty
    QVERIFY(wizard.is_foc);
    // Entering the axial tab refills its focus depth from the stored 0.13 m.
    QCOMPARE(text(&w, "Z_Focus_Axial"), QStringLiteral("13"));
    QVERIFY(!enabled(&w, "pushButton_3"));
    QVERIFY(!enabled(&w, "pushButton_6"));

    fill(&w, kProdolRegion);
    QVERIFY(wizard.is_prodol);
    button(&w, "pushButton_5")->setEnabled(true);
    w.setCurrentIndex(0);
    QVERIFY(wizard.is_poper);
    QVERIFY(!wizard.is_prodol);
    QVERIFY(enabled(&w, "pushButton_4"));
    // Returning to the transverse tab disables both tabs' results buttons and turns on the flag of
    // the entered tab's region only.
    QVERIFY(!enabled(&w, "pushButton_5"));
    QVERIFY(!enabled(&w, "pushButton_6"));

    // A focus field emptied on one tab is emptied on the other when it is entered.
    edit(&w, "X_Focus_Poper")->clear();
    w.setCurrentIndex(1);
    // The cleared transverse x focus reaches the axial tab only when that tab is entered, and it
    // leaves the focus incomplete there.
    QVERIFY(text(&w, "X_Focus_Axial").isEmpty());
    QVERIFY(!wizard.is_foc);
    QVERIFY(!enabled(&w, "pushButton_3"));
}

void TestPlaneChWnd::notFirstPoper()
{
    setArrayAndFocus();
    wizard.zop_is_set = wizard.Nxp_is_set = wizard.Nyp_is_set = wizard.dxp_is_set = true;
    wizard.dyp_is_set = false;
    wizard.is_poper = true;
    wizard.is_prodol = false;
    plane_ch_wnd w(nullptr);
    // NotFirst_poper writes only the texts whose wizard flag is set. dy is unset, so lineEdit_3
    // stays empty.
    w.NotFirst_poper("12", "21", "31", "0.1", "0.2", "9", "9");
    QCOMPARE(w.currentIndex(), 0);
    QCOMPARE(text(&w, "lineEdit"), QStringLiteral("12"));
    QCOMPARE(text(&w, "lineEdit_10"), QStringLiteral("21"));
    QCOMPARE(text(&w, "lineEdit_11"), QStringLiteral("31"));
    QCOMPARE(text(&w, "lineEdit_2"), QStringLiteral("0.1"));
    QVERIFY(text(&w, "lineEdit_3").isEmpty());
    // R_x is still computed from what was written: (21 - 1) x 0.1 = 2 cm.
    QCOMPARE(text(&w, "lineEdit_12"), QStringLiteral("2"));
    QCOMPARE(text(&w, "Z_Focus_Poper"), QStringLiteral("13"));
    QVERIFY(!wizard.is_poper);
    // Without dy the region is incomplete, so the run and next buttons stay disabled and is_poper
    // is cleared.
    QVERIFY(!enabled(&w, "pushButton_4"));
    QVERIFY(!enabled(&w, "pushButton_7"));
}

void TestPlaneChWnd::notFirstProdol()
{
    setArrayAndFocus();
    wizard.zminpr_is_set = wizard.phipr_is_set = wizard.Nrpr_is_set = wizard.drpr_is_set = wizard.dzpr_is_set = true;
    wizard.Nzpr_is_set = false;
    wizard.zminpr = 0.01; // refilled by the tab change, then replaced by the passed texts
    wizard.phipr = 10;
    wizard.Nrpr = 5;
    wizard.drpr = 0.001;
    wizard.dzpr = 0.001;
    wizard.is_prodol = true;
    plane_ch_wnd w(nullptr);
    // The call makes the axial tab current. Its refill first writes the stored values, which the
    // passed texts then replace.
    w.NotFirst_prodol("6.5", "45", "11", "241", "0.1", "0.05", "99", "99");
    QCOMPARE(w.currentIndex(), 1);
    QCOMPARE(text(&w, "lineEdit_6"), QStringLiteral("6.5"));
    QCOMPARE(text(&w, "lineEdit_7"), QStringLiteral("45"));
    QCOMPARE(text(&w, "lineEdit_9"), QStringLiteral("11"));
    QVERIFY(text(&w, "lineEdit_8").isEmpty()); // N_z only when its flag is set
    QCOMPARE(text(&w, "lineEdit_4"), QStringLiteral("0.1"));
    QCOMPARE(text(&w, "lineEdit_5"), QStringLiteral("0.05"));
    // The passed "6.5" is stored as 0.065 m, replacing the 0.01 set above.
    QCOMPARE(wizard.zminpr, 0.065);
    QCOMPARE(wizard.phipr, 45.0);
    QVERIFY(!wizard.is_prodol);
    QVERIFY(!enabled(&w, "pushButton_3"));

    // With N_z's flag also set, a fresh window gets all six texts, and z_max = 6.5 + 240 x 0.05 =
    // 18.5 cm.
    wizard.Nzpr_is_set = true;
    plane_ch_wnd again(nullptr);
    again.NotFirst_prodol("6.5", "45", "11", "241", "0.1", "0.05", "99", "99");
    QCOMPARE(text(&again, "lineEdit_8"), QStringLiteral("241"));
    QCOMPARE(text(&again, "lineEdit_14"), QStringLiteral("18.5"));
    QVERIFY(wizard.is_prodol && wizard.is_foc);
    QVERIFY(enabled(&again, "pushButton_3"));
    QVERIFY(enabled(&again, "pushButton_9"));
}

void TestPlaneChWnd::backOpensPreviewWithoutQuestion_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("back");
    QTest::newRow("transverse") << 0 << "pushButton_8";
    QTest::newRow("axial") << 1 << "pushButton_10";
}

void TestPlaneChWnd::backOpensPreviewWithoutQuestion()
{
    QFETCH(int, tab);
    QFETCH(QString, back);
    setArrayAndFocus();
    WizardNavigator navigator;
    // The page is made through the navigator, so back can open the preview as the wizard does.
    auto *w = qobject_cast<plane_ch_wnd *>(navigator.makePage(WizardNavigator::Page_Region));
    w->setCurrentIndex(tab);
    w->SetFocusDefault();
    // This geometry is set so the test can check that the preview takes over the page's place and
    // size.
    w->setGeometry(120, 90, 900, 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const bool poper = wizard.is_poper, prodol = wizard.is_prodol, foc = wizard.is_foc;

    ModalCatcher catcher;
    QTest::mouseClick(button(w, back.toLatin1().constData()), Qt::LeftButton);
    // Going back asks no question, and the wizard's plane and focus flags are left as they were.
    QCOMPARE(catcher.count(), 0);
    QVERIFY(!w->isVisible());
    Show_Tesk_wnd *preview = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Show_Tesk_wnd *>(t))
            preview = p;
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->geometry(), QRect(120, 90, 900, 700));
    // The preview opens on its first tab whichever region tab was left.
    QCOMPARE(preview->currentIndex(), 0);
    QCOMPARE(wizard.is_poper, poper);
    QCOMPARE(wizard.is_prodol, prodol);
    QCOMPARE(wizard.is_foc, foc);
}

void TestPlaneChWnd::userCloseAsksAndNoKeeps()
{
    AppFolder app;
    QVERIFY(app.writeFile("/calc/array.txt", "1"));
    plane_ch_wnd w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ModalCatcher catcher({Answer::no()});
    // Answering no refuses the close, so the window stays visible and the work file stays.
    QVERIFY(!userClose(&w));
    QCOMPARE(catcher.titles(), QStringList{kExitTitle});
    QCOMPARE(catcher.texts(), QStringList{kExitText});
    QVERIFY(w.isVisible());
    QVERIFY(app.exists("/calc/array.txt"));
}

void TestPlaneChWnd::userCloseYesCleansAndQuits()
{
    AppFolder app;
    QVERIFY(app.writeFile("/calc/array.txt", "1"));
    QVERIFY(app.writeFile("/side_max/side_maxes.txt", "1"));
    plane_ch_wnd w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ModalCatcher catcher({Answer::yes()});
    // The close runs inside execUntilQuit, and the test expects exit code 0 after the yes answer.
    const int rc = execUntilQuit([&] { userClose(&w); });
    QCOMPARE(rc, 0);
    QCOMPARE(catcher.count(), 1);
    QVERIFY(!app.exists("/calc/array.txt"));
    QVERIFY(!app.exists("/side_max/side_maxes.txt"));
    // The yes answer deletes the files in both folders but keeps the calc folder itself.
    QVERIFY(QDir(app.filePath("/calc")).exists());
}

void TestPlaneChWnd::helpButtonsOpenWindows()
{
    plane_ch_wnd w(nullptr);
    w.show();
    QTest::mouseClick(button(&w, "Help_Button_Poper"), Qt::LeftButton);
    // A second click opens another transverse help window rather than raising the first one.
    QTest::mouseClick(button(&w, "Help_Button_Poper"), Qt::LeftButton);
    w.setCurrentIndex(1);
    QTest::mouseClick(button(&w, "Help_Button_Axial"), Qt::LeftButton);
    const QList<HelpWindowPoper *> poper = visibleTopLevels<HelpWindowPoper>();
    const QList<HelpWindowAxial *> axial = visibleTopLevels<HelpWindowAxial>();
    QCOMPARE(poper.size(), 2);
    QCOMPARE(axial.size(), 1);
    QCOMPARE(poper[0]->geometry(), poper[1]->geometry()); // one above the other
    QVERIFY(w.isVisible());                                // not modal, nothing closed
    // Help windows are not modal, so no modal widget is active while they are open.
    QVERIFY(!QApplication::activeModalWidget());

    // A closed help window is freed; the others and the page stay.
    QPointer<HelpWindowPoper> closed(poper[0]);
    QVERIFY(userClose(closed));
    // QTRY_VERIFY waits because the window is freed a little after the close, once the event loop
    // runs; the QPointer turns null at that point.
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(visibleTopLevels<HelpWindowPoper>(), QList<HelpWindowPoper *>{poper[1]});
    QCOMPARE(visibleTopLevels<HelpWindowAxial>().size(), 1);
    // Closing one help window leaves the other help windows and the page open.
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TestPlaneChWnd)
#include "tst_plane_ch_wnd.moc"
