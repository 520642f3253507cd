/*
 * Window for choosing the field region, on two tabs, transverse and axial, each holding region
 * fields, focus fields and run, next and results buttons gathered in m_tabs. Every field change
 * reaches edited(), which stores the text in the shared `wizard` state (centimetres typed, metres
 * stored), recomputes extents, derives the plane and focus flags from which fields hold text,
 * refits the sketch and sets the buttons. Fills and defaults write `wizard` values into fields,
 * and the slots those writes trigger read the shown text back. A tab change, CheckData and the
 * NotFirst_* calls resynchronise fields and buttons; a successful run keeps its grid in G.
 */
#include "plane_ch_wnd.h"
#include "ui_plane_ch_wnd.h"

#include "field_run.h"
#include "helpwindowaxial.h"
#include "helpwindowpoper.h"
#include "show_tesk_wnd.h"
#include "window_look.h"
#include "wizard_state.h"

#include <QCloseEvent>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

// Every region and focus field holds at most this many characters; a longer
// text written by the program is cut to it, and the cut text is what counts.
constexpr int kFieldLength = 6;

// Exactly one point, with digits on either side optional: "12.5", ".5" and "12." match, while "12"
// and "-1.5" do not.
const QString kUnsignedDecimal = QStringLiteral("^[0-9]*[.]{1}[0-9]*$");
// The same pattern with an optional leading minus, so "-.5" matches.
const QString kSignedDecimal = QStringLiteral("^[-]{0,1}[0-9]*[.]{1}[0-9]*$");
// One to five digits with no sign or point, so a node count is at most 99999.
const QString kCount = QStringLiteral("^[0-9]{1,5}$");

// A field text as a number: anything that is not one (empty, "." or "-") is 0.
double parsed(const QLineEdit *field)
{
    return field->text().toDouble();
}

double lengthOf(const QLineEdit *field)
{
    // The field shows centimetres, so "2.5" gives 0.025 m.
    return parsed(field) / 100;
}

QString shown(double value)
{
    // Six significant digits can exceed the six-character field: 0.0416667 is nine characters long
    // and is cut to "0.0416" when written.
    return QString::number(value, 'g', 6);
}

// Writes a length held in metres into a field that shows centimetres.
void writeLength(QLineEdit *field, double metres)
{
    field->setText(shown(metres * 100));
}

void writePlain(QLineEdit *field, double value)
{
    field->setText(shown(value));
}

bool anyEmpty(const QList<QLineEdit *> &fields)
{
    for (const QLineEdit *f : fields)
        if (f->text().isEmpty())
            return true;
    return false;
}

// First part of a display's update: a blank while one of its inputs is empty;
// true when every input ends in a digit, so the display can be recomputed;
// false (display kept) while one of them is still being typed ("2." or "-").
bool displayReady(const QList<QLineEdit *> &group, QLineEdit *display)
{
    // Without this, an empty input would read as 0 and the display would show an extent computed
    // from it.
    if (anyEmpty(group)) {
        display->setText(QStringLiteral(" "));
        return false;
    }
    // back() always has a character here, since anyEmpty has ruled out empty texts.
    for (const QLineEdit *f : group)
        if (!f->text().back().isDigit())
            return false;
    return true;
}

} // namespace

plane_ch_wnd::plane_ch_wnd(QWidget *parent) : QTabWidget(parent), ui(new Ui::plane_ch_wnd)
{
    ui->setupUi(this);
    // Each tab's parts, as edited, applyButtonRule and computeFlags use them: region fields, focus
    // fields x, y and z, the run, next and results buttons, the tab's own plane flag and the other
    // tab's flag.
    m_tabs[Poper] = {{ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_10, ui->lineEdit_11},
                     {ui->X_Focus_Poper, ui->Y_Focus_Poper, ui->Z_Focus_Poper},
                     ui->pushButton_4, ui->pushButton_7, ui->pushButton_6,
                     &wizard.is_poper, &wizard.is_prodol};
    // The axial tab has six region fields to the transverse tab's five; lineEdit_7 is among them.
    m_tabs[Prodol] = {{ui->lineEdit_6, ui->lineEdit_5, ui->lineEdit_4, ui->lineEdit_7, ui->lineEdit_8,
                       ui->lineEdit_9},
                      {ui->X_Focus_Axial, ui->Y_Focus_Axial, ui->Z_Focus_Axial},
                      ui->pushButton_3, ui->pushButton_9, ui->pushButton_5,
                      &wizard.is_prodol, &wizard.is_poper};

    // The sketches take the keyboard after a click, so their keys turn and zoom them.
    ui->widget->setFocusPolicy(Qt::StrongFocus);
    ui->widget_2->setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("Выбор области расчета поля"));
    // Connected once setupUi has built the tabs, so only later tab changes refill the fields from
    // `wizard`.
    connect(this, &QTabWidget::currentChanged, this, &plane_ch_wnd::tabChanged);

    // The transverse tab shows first: its sketch is drawn and its buttons are set from the flags
    // `wizard` already holds, before any field has text.
    ui->widget->ClickOnBut();
    ui->widget->updateGL();
    applyButtonRule(Poper);

    // Three validators, each owned by the window through its parent and shared by all fields of
    // its kind.
    auto *unsignedDecimal = new QRegExpValidator(QRegExp(kUnsignedDecimal, Qt::CaseSensitive), this);
    auto *signedDecimal = new QRegExpValidator(QRegExp(kSignedDecimal, Qt::CaseSensitive), this);
    auto *count = new QRegExpValidator(QRegExp(kCount, Qt::CaseSensitive), this);
    const QList<QLineEdit *> unsignedFields = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3,
                                               ui->Z_Focus_Poper, ui->lineEdit_6, ui->lineEdit_5,
                                               ui->lineEdit_4, ui->Z_Focus_Axial};
    const QList<QLineEdit *> signedFields = {ui->X_Focus_Poper, ui->Y_Focus_Poper, ui->X_Focus_Axial,
                                             ui->Y_Focus_Axial, ui->lineEdit_7};
    const QList<QLineEdit *> countFields = {ui->lineEdit_10, ui->lineEdit_11, ui->lineEdit_8,
                                            ui->lineEdit_9};
    // Seventeen fields in all (eight unsigned, five signed, four counts), one for each edit slot.
    for (QLineEdit *f : unsignedFields)
        f->setValidator(unsignedDecimal);
    for (QLineEdit *f : signedFields)
        f->setValidator(signedDecimal);
    for (QLineEdit *f : countFields)
        f->setValidator(count);
    for (const QList<QLineEdit *> &kind : {unsignedFields, signedFields, countFields})
        for (QLineEdit *f : kind)
            f->setMaxLength(kFieldLength);

    applyWindowLook(this);
}

plane_ch_wnd::~plane_ch_wnd()
{
    // ui is allocated by the constructor and owned here.
    delete ui;
}

// ---------------------------------------------------------------------------
// Rules shared by the fills, the edits and CheckData.

void plane_ch_wnd::recomputeDerived(TabIndex tab)
{
    // Extents come from counts and steps: 51 nodes 0.001 m apart span (51 - 1) * 0.001 = 0.05 m.
    if (tab == Poper) {
        wizard.rxp = (wizard.Nxp - 1) * wizard.dxp;
        wizard.ryp = (wizard.Nyp - 1) * wizard.dyp;
    } else {
        // Last axial node: a zminpr of 0.05, an Nzpr of 241 and a dzpr of 0.0005 give 0.05 + 240 *
        // 0.0005 = 0.17 m.
        wizard.zmaxpr = wizard.zminpr + (wizard.Nzpr - 1) * wizard.dzpr;
        wizard.rpr = (wizard.Nrpr - 1) * wizard.drpr;
    }
}

void plane_ch_wnd::refitView(TabIndex tab, Zoom zoom)
{
    // The zoom returns to 1 only when the caller allows it and both this tab's plane and the focus
    // are incomplete; KeepFit never resets it.
    const bool resetToOne = zoom == Zoom::MayReset && !*m_tabs[tab].plane && !wizard.is_foc;
    if (tab == Poper) {
        ui->widget->ClickOnBut();
        if (resetToOne)
            ui->widget->RescaleToOne();
        ui->widget->updateGL();
    } else {
        ui->widget_2->ClickOnBut();
        if (resetToOne)
            ui->widget_2->RescaleToOne();
        ui->widget_2->updateGL();
    }
}

void plane_ch_wnd::repaintView(TabIndex tab)
{
    // Redraws without the refit that refitView does.
    if (tab == Poper)
        ui->widget->updateGL();
    else
        ui->widget_2->updateGL();
}

// Run and Next need a complete plane and focus; the results button only ever
// loses its enabling here (a run gives it back).
void plane_ch_wnd::applyButtonRule(TabIndex tab)
{
    const TabParts &t = m_tabs[tab];
    const bool ready = wizard.is_foc && *t.plane;
    t.run->setEnabled(ready);
    t.next->setEnabled(ready);
    if (!ready)
        t.results->setEnabled(false);
}

void plane_ch_wnd::computeFlags(TabIndex tab)
{
    // Unlike edited(), the flags come here from the stored *_is_set values, not from what the
    // fields show.
    const bool regionSet = tab == Poper
        ? wizard.zop_is_set && wizard.Nxp_is_set && wizard.Nyp_is_set && wizard.dxp_is_set && wizard.dyp_is_set
        : wizard.zminpr_is_set && wizard.phipr_is_set && wizard.Nrpr_is_set && wizard.Nzpr_is_set && wizard.drpr_is_set
            && wizard.dzpr_is_set;
    *m_tabs[tab].otherPlane = false;
    *m_tabs[tab].plane = regionSet;
    // The focus belongs to both tabs, so the same three flags decide it in either tab.
    wizard.is_foc = wizard.xF_is_set && wizard.yF_is_set && wizard.zF_is_set;
}

// ---------------------------------------------------------------------------
// The edit of one field (all seventeen slots end here).

void plane_ch_wnd::edited(TabIndex tab, QLineEdit *field, double &value, bool &isSet, Unit unit,
                          Zoom zoom)
{
    const TabParts &t = m_tabs[tab];
    // Stored before recomputeDerived runs, so the extents use the new value; lengths go from
    // centimetres to metres, and the other fields are stored as typed.
    value = unit == Unit::Length ? lengthOf(field) : parsed(field);
    // Set means non-empty, so "." or "-" count as set while holding 0.
    isSet = !field->text().isEmpty();
    recomputeDerived(tab);

    *t.plane = true;
    *t.otherPlane = false;
    wizard.is_scan = false;
    wizard.is_foc = true;
    // Plane and focus follow the texts of this tab's own fields, not the stored flags, so a field
    // emptied in the other tab does not count here.
    if (anyEmpty(t.region))
        *t.plane = false;
    for (const QLineEdit *f : t.focus)
        if (f->text().isEmpty())
            wizard.is_foc = false;

    refitView(tab, zoom);

    // Same rule as applyButtonRule, but spelled out because the results button is disabled here
    // even when the tab is ready.
    const bool ready = wizard.is_foc && *t.plane;
    t.run->setEnabled(ready);
    t.next->setEnabled(ready);
    // Any edit makes an earlier result stale, the axial focus x included.
    t.results->setEnabled(false);
}

void plane_ch_wnd::showHalfWidthX()
{
    // Shows the x extent in centimetres and stores both inputs itself: a step of "0.1" and a count
    // of "51" show (51 - 1) * 0.001 * 100 = 5.
    if (displayReady({ui->lineEdit_2, ui->lineEdit_10}, ui->lineEdit_12)) {
        wizard.dxp = lengthOf(ui->lineEdit_2);
        wizard.Nxp = parsed(ui->lineEdit_10);
        writePlain(ui->lineEdit_12, (wizard.Nxp - 1) * wizard.dxp * 100);
    }
}

void plane_ch_wnd::showHalfWidthY()
{
    // The same for y, from lineEdit_3 and lineEdit_11 into lineEdit_13.
    if (displayReady({ui->lineEdit_3, ui->lineEdit_11}, ui->lineEdit_13)) {
        wizard.dyp = lengthOf(ui->lineEdit_3);
        wizard.Nyp = parsed(ui->lineEdit_11);
        writePlain(ui->lineEdit_13, (wizard.Nyp - 1) * wizard.dyp * 100);
    }
}

void plane_ch_wnd::showLastZ()
{
    // Last z in centimetres from three inputs: a first z of "5", a step of "0.05" and a count of
    // "241" give 5 + 240 * 0.05 = 17.
    if (displayReady({ui->lineEdit_5, ui->lineEdit_8, ui->lineEdit_6}, ui->lineEdit_14)) {
        wizard.dzpr = lengthOf(ui->lineEdit_5);
        wizard.Nzpr = parsed(ui->lineEdit_8);
        wizard.zminpr = lengthOf(ui->lineEdit_6);
        writePlain(ui->lineEdit_14, wizard.zminpr * 100 + (wizard.Nzpr - 1) * wizard.dzpr * 100);
    }
}

void plane_ch_wnd::showHalfWidthR()
{
    // Radial extent in centimetres, from drpr and Nrpr.
    if (displayReady({ui->lineEdit_4, ui->lineEdit_9}, ui->lineEdit_15)) {
        wizard.drpr = lengthOf(ui->lineEdit_4);
        wizard.Nrpr = parsed(ui->lineEdit_9);
        writePlain(ui->lineEdit_15, (wizard.Nrpr - 1) * wizard.drpr * 100);
    }
}

void plane_ch_wnd::on_lineEdit_textChanged(QString)
{
    edited(Poper, ui->lineEdit, wizard.zop, wizard.zop_is_set, Unit::Length);
}

void plane_ch_wnd::on_lineEdit_2_textChanged(QString)
{
    // showHalfWidthX stores dxp and Nxp from the fields, the same values edited then stores, so
    // the order of the two calls leaves the same numbers.
    showHalfWidthX();
    edited(Poper, ui->lineEdit_2, wizard.dxp, wizard.dxp_is_set, Unit::Length);
}

void plane_ch_wnd::on_lineEdit_10_textChanged(QString)
{
    showHalfWidthX();
    edited(Poper, ui->lineEdit_10, wizard.Nxp, wizard.Nxp_is_set, Unit::Plain);
}

void plane_ch_wnd::on_lineEdit_3_textChanged(QString)
{
    showHalfWidthY();
    edited(Poper, ui->lineEdit_3, wizard.dyp, wizard.dyp_is_set, Unit::Length);
}

void plane_ch_wnd::on_lineEdit_11_textChanged(QString)
{
    showHalfWidthY();
    edited(Poper, ui->lineEdit_11, wizard.Nyp, wizard.Nyp_is_set, Unit::Plain);
}

void plane_ch_wnd::on_X_Focus_Poper_textChanged(QString)
{
    // The focus fields of both tabs write the same xF, yF and zF.
    edited(Poper, ui->X_Focus_Poper, wizard.xF, wizard.xF_is_set, Unit::Length);
}

void plane_ch_wnd::on_Y_Focus_Poper_textChanged(QString)
{
    edited(Poper, ui->Y_Focus_Poper, wizard.yF, wizard.yF_is_set, Unit::Length);
}

void plane_ch_wnd::on_Z_Focus_Poper_textChanged(QString)
{
    // The focus depth never resets the transverse sketch's zoom to 1: it keeps
    // the fit to the plane and focus while the depth is typed.
    edited(Poper, ui->Z_Focus_Poper, wizard.zF, wizard.zF_is_set, Unit::Length, Zoom::KeepFit);
}

void plane_ch_wnd::on_lineEdit_6_textChanged(QString)
{
    showLastZ();
    edited(Prodol, ui->lineEdit_6, wizard.zminpr, wizard.zminpr_is_set, Unit::Length);
}

void plane_ch_wnd::on_lineEdit_5_textChanged(QString)
{
    showLastZ();
    edited(Prodol, ui->lineEdit_5, wizard.dzpr, wizard.dzpr_is_set, Unit::Length);
}

void plane_ch_wnd::on_lineEdit_8_textChanged(QString)
{
    showLastZ();
    edited(Prodol, ui->lineEdit_8, wizard.Nzpr, wizard.Nzpr_is_set, Unit::Plain);
}

void plane_ch_wnd::on_lineEdit_4_textChanged(QString)
{
    showHalfWidthR();
    edited(Prodol, ui->lineEdit_4, wizard.drpr, wizard.drpr_is_set, Unit::Length);
}

void plane_ch_wnd::on_lineEdit_9_textChanged(QString)
{
    showHalfWidthR();
    edited(Prodol, ui->lineEdit_9, wizard.Nrpr, wizard.Nrpr_is_set, Unit::Plain);
}

void plane_ch_wnd::on_lineEdit_7_textChanged(QString)
{
    // The angle field lineEdit_7 is stored as typed, without the centimetre conversion.
    edited(Prodol, ui->lineEdit_7, wizard.phipr, wizard.phipr_is_set, Unit::Plain);
}

void plane_ch_wnd::on_X_Focus_Axial_textChanged(QString)
{
    edited(Prodol, ui->X_Focus_Axial, wizard.xF, wizard.xF_is_set, Unit::Length);
}

void plane_ch_wnd::on_Y_Focus_Axial_textChanged(QString)
{
    edited(Prodol, ui->Y_Focus_Axial, wizard.yF, wizard.yF_is_set, Unit::Length);
}

void plane_ch_wnd::on_Z_Focus_Axial_textChanged(QString)
{
    // Unlike the transverse depth, the axial depth may reset its sketch's zoom.
    edited(Prodol, ui->Z_Focus_Axial, wizard.zF, wizard.zF_is_set, Unit::Length);
}

// ---------------------------------------------------------------------------
// Fills from `wizard`. Each write runs the field's own edit slot, which takes the
// shown (possibly cut) text back into `wizard`.

namespace {
// A region field is written only when it held text before; otherwise the
// plane it belongs to cannot be complete.
void fillRegionField(QLineEdit *field, bool isSet, const QString &text, bool &plane)
{
    // A field with no value is not written, so no slot runs and the cleared plane flag stays
    // false.
    if (isSet)
        field->setText(text);
    else
        plane = false;
}

// A focus field without a value is emptied, and the focus is incomplete.
void fillFocusField(QLineEdit *field, bool isSet, double metres)
{
    if (isSet) {
        // Written in centimetres; the slot stores the shown text back in metres.
        writeLength(field, metres);
    } else {
        field->setText(QString());
        // When the field was already empty, setText runs no slot, so is_foc is cleared here in any
        // case.
        wizard.is_foc = false;
    }
}

QString cm(double metres)
{
    return shown(metres * 100);
}
} // namespace

void plane_ch_wnd::fillPoperRegion()
{
    // Counts are written plain and lengths in centimetres; each write runs its slot, which also
    // updates the extent displays.
    fillRegionField(ui->lineEdit, wizard.zop_is_set, cm(wizard.zop), wizard.is_poper);
    fillRegionField(ui->lineEdit_10, wizard.Nxp_is_set, shown(wizard.Nxp), wizard.is_poper);
    fillRegionField(ui->lineEdit_11, wizard.Nyp_is_set, shown(wizard.Nyp), wizard.is_poper);
    fillRegionField(ui->lineEdit_2, wizard.dxp_is_set, cm(wizard.dxp), wizard.is_poper);
    fillRegionField(ui->lineEdit_3, wizard.dyp_is_set, cm(wizard.dyp), wizard.is_poper);
}

void plane_ch_wnd::fillPoperFocus()
{
    fillFocusField(ui->X_Focus_Poper, wizard.xF_is_set, wizard.xF);
    fillFocusField(ui->Y_Focus_Poper, wizard.yF_is_set, wizard.yF);
    fillFocusField(ui->Z_Focus_Poper, wizard.zF_is_set, wizard.zF);
}

void plane_ch_wnd::fillProdolRegion()
{
    fillRegionField(ui->lineEdit_6, wizard.zminpr_is_set, cm(wizard.zminpr), wizard.is_prodol);
    fillRegionField(ui->lineEdit_7, wizard.phipr_is_set, shown(wizard.phipr), wizard.is_prodol);
    fillRegionField(ui->lineEdit_9, wizard.Nrpr_is_set, shown(wizard.Nrpr), wizard.is_prodol);
    fillRegionField(ui->lineEdit_8, wizard.Nzpr_is_set, shown(wizard.Nzpr), wizard.is_prodol);
    fillRegionField(ui->lineEdit_4, wizard.drpr_is_set, cm(wizard.drpr), wizard.is_prodol);
    fillRegionField(ui->lineEdit_5, wizard.dzpr_is_set, cm(wizard.dzpr), wizard.is_prodol);
}

void plane_ch_wnd::fillProdolFocus()
{
    fillFocusField(ui->X_Focus_Axial, wizard.xF_is_set, wizard.xF);
    fillFocusField(ui->Y_Focus_Axial, wizard.yF_is_set, wizard.yF);
    fillFocusField(ui->Z_Focus_Axial, wizard.zF_is_set, wizard.zF);
}

void plane_ch_wnd::SetFocusDefault()
{
    // The focus goes into both tabs whatever its flags say; writing it sets them.
    writeLength(ui->X_Focus_Poper, wizard.xF);
    writeLength(ui->X_Focus_Axial, wizard.xF);
    writeLength(ui->Y_Focus_Poper, wizard.yF);
    writeLength(ui->Y_Focus_Axial, wizard.yF);
    writeLength(ui->Z_Focus_Poper, wizard.zF);
    writeLength(ui->Z_Focus_Axial, wizard.zF);
    // The regions are refilled where their flags allow; the axial focus was written above, so only
    // the transverse focus is filled again.
    fillPoperRegion();
    fillPoperFocus();
    fillProdolRegion();
}

void plane_ch_wnd::CheckData()
{
    // Index 0 is the transverse tab, and any other index the axial one.
    const TabIndex tab = currentIndex() == 0 ? Poper : Prodol;
    computeFlags(tab);
    applyButtonRule(tab);
    repaintView(tab);
    // Both results buttons are disabled, whichever tab is shown.
    ui->pushButton_5->setEnabled(false);
    ui->pushButton_6->setEnabled(false);
}

void plane_ch_wnd::tabChanged()
{
    if (currentIndex() == 0) {
        wizard.is_prodol = false;
        wizard.is_poper = true;
        // The focus starts as complete; fillPoperFocus and the slots its writes trigger clear it
        // when a focus value or text is missing.
        wizard.is_foc = true;
        // is_poper, likewise set first, becomes false when a region value is missing or an edit
        // slot finds an empty region field.
        fillPoperRegion();
        fillPoperFocus();
        applyButtonRule(Poper);
        repaintView(Poper);
    } else {
        wizard.is_prodol = true;
        wizard.is_poper = false;
        wizard.is_foc = true;
        fillProdolRegion();
        fillProdolFocus();
        applyButtonRule(Prodol);
        repaintView(Prodol);
    }
    // A tab change disables both results buttons, so results shown from either tab come from a run
    // made since that tab was last entered.
    ui->pushButton_5->setEnabled(false);
    ui->pushButton_6->setEnabled(false);
}

void plane_ch_wnd::NotFirst_poper(QString zop_text, QString Nxp_text, QString Nyp_text,
                                  QString dxp_text, QString dyp_text, QString, QString)
{
    // currentChanged fires only when the index actually changes; if the transverse tab is already
    // shown, no refill runs and only the texts below are written.
    setCurrentIndex(0);
    // A text is written only where the field's flag is set; otherwise is_poper is cleared.
    fillRegionField(ui->lineEdit, wizard.zop_is_set, zop_text, wizard.is_poper);
    fillRegionField(ui->lineEdit_2, wizard.dxp_is_set, dxp_text, wizard.is_poper);
    fillRegionField(ui->lineEdit_3, wizard.dyp_is_set, dyp_text, wizard.is_poper);
    fillRegionField(ui->lineEdit_10, wizard.Nxp_is_set, Nxp_text, wizard.is_poper);
    fillRegionField(ui->lineEdit_11, wizard.Nyp_is_set, Nyp_text, wizard.is_poper);
    fillPoperFocus();
    applyButtonRule(Poper);
    repaintView(Poper);
}

void plane_ch_wnd::NotFirst_prodol(QString zminpr_text, QString phipr_text, QString Nrpr_text,
                                   QString Nzpr_text, QString drpr_text, QString dzpr_text, QString,
                                   QString)
{
    // Changing the tab refills the axial tab from `wizard` first.
    setCurrentIndex(1);
    // As in the transverse variant, each text is written only where its flag is set, and is_prodol
    // is cleared otherwise.
    fillRegionField(ui->lineEdit_6, wizard.zminpr_is_set, zminpr_text, wizard.is_prodol);
    fillRegionField(ui->lineEdit_7, wizard.phipr_is_set, phipr_text, wizard.is_prodol);
    fillRegionField(ui->lineEdit_8, wizard.Nzpr_is_set, Nzpr_text, wizard.is_prodol);
    fillRegionField(ui->lineEdit_9, wizard.Nrpr_is_set, Nrpr_text, wizard.is_prodol);
    fillRegionField(ui->lineEdit_4, wizard.drpr_is_set, drpr_text, wizard.is_prodol);
    fillRegionField(ui->lineEdit_5, wizard.dzpr_is_set, dzpr_text, wizard.is_prodol);
    fillProdolFocus();
    applyButtonRule(Prodol);
    repaintView(Prodol);
}

// ---------------------------------------------------------------------------
// Default parameters. Each value is stored, then written; the field's slot
// stores the shown text back. When the field already showed that text no slot
// runs, so the shown value is taken back here as well: `wizard` always ends with
// the numbers the fields show.

namespace {
// Example: a zop of 0.08 m shows "8" and reads back as 0.08, while a dzpr of 0.000416667 m shows
// as "0.0416667", is cut to "0.0416" and reads back as 0.000416.
void setDefault(QLineEdit *field, double &store, double value, double toShown)
{
    store = value;
    field->setText(shown(value * toShown));
    store = parsed(field) / toShown;
}
} // namespace

void plane_ch_wnd::on_Button_def_clicked()
{
    const double R = wizard.R;
    setDefault(ui->X_Focus_Poper, wizard.xF, 0, 100);
    setDefault(ui->Y_Focus_Poper, wizard.yF, 0, 100);
    // The focus and the plane are both placed at depth R.
    setDefault(ui->Z_Focus_Poper, wizard.zF, R, 100);
    setDefault(ui->lineEdit, wizard.zop, R, 100);
    // Counts go before steps, because the steps below divide by Nxp - 1 and Nyp - 1 as just
    // stored.
    setDefault(ui->lineEdit_10, wizard.Nxp, 51, 1);
    setDefault(ui->lineEdit_11, wizard.Nyp, 51, 1);
    // wizard.A / 6 spread over 50 steps: with an A of 0.3 m, each step is 0.001 m and shows as
    // "0.1".
    setDefault(ui->lineEdit_2, wizard.dxp, wizard.A / 2 / 3 / (wizard.Nxp - 1), 100);
    setDefault(ui->lineEdit_3, wizard.dyp, wizard.A / 2 / 3 / (wizard.Nyp - 1), 100);
}

void plane_ch_wnd::on_Button_def_2_clicked()
{
    const double R = wizard.R;
    // R + R / (-2) is R / 2, so the axial range starts halfway to R.
    setDefault(ui->lineEdit_6, wizard.zminpr, R + R / (-2), 100);
    setDefault(ui->lineEdit_7, wizard.phipr, 0, 1);
    setDefault(ui->lineEdit_9, wizard.Nrpr, 51, 1);
    setDefault(ui->lineEdit_8, wizard.Nzpr, 241, 1);
    // R spread over 240 steps, so the range nominally ends at 1.5 R; with an R of 0.1 the cut
    // shown step gives 0.05 + 240 * 0.000416 = 0.14984 m. It is stored first so that the
    // setDefault below can take it as its value.
    wizard.dzpr = R / (wizard.Nzpr - 1);
    // Radial step as in the transverse defaults: wizard.A / 6 over Nrpr - 1 steps.
    setDefault(ui->lineEdit_4, wizard.drpr, wizard.A / 2 / 3 / (wizard.Nrpr - 1), 100);
    setDefault(ui->lineEdit_5, wizard.dzpr, wizard.dzpr, 100);
    setDefault(ui->X_Focus_Axial, wizard.xF, 0, 100);
    setDefault(ui->Y_Focus_Axial, wizard.yF, 0, 100);
    setDefault(ui->Z_Focus_Axial, wizard.zF, R, 100);
}

// ---------------------------------------------------------------------------
// Page steps, help and exit.

void plane_ch_wnd::on_pushButton_8_clicked()
{
    // Replaces this page with a new, parentless Show_Tesk_wnd at the same position and size.
    auto *preview = new Show_Tesk_wnd(nullptr);
    preview->setGeometry(geometry());
    // Closed before the new page shows, so this page's close handling runs first.
    close();
    preview->show();
}

void plane_ch_wnd::on_pushButton_10_clicked()
{
    // Takes the same step as pushButton_8.
    on_pushButton_8_clicked();
}

// Each click opens a new help window with no parent.
void plane_ch_wnd::on_Help_Button_Poper_clicked()
{
    (new HelpWindowPoper(nullptr))->show();
}

void plane_ch_wnd::on_Help_Button_Axial_clicked()
{
    (new HelpWindowAxial(nullptr))->show();
}

void plane_ch_wnd::closeEvent(QCloseEvent *event)
{
    wizardPageCloseEvent(this, event);
}

// ---------------------------------------------------------------------------
// Field calculation (field_run.cpp holds the steps).

void plane_ch_wnd::on_pushButton_4_clicked()
{
    // run returns null when no grid comes of it, and then the results button and G stay as they
    // were; G holds the latest successful run of either tab.
    if (Grid *g = field_run::run(this, field_run::Plane::Transverse)) {
        ui->pushButton_6->setEnabled(true);
        G = g;
    }
}

void plane_ch_wnd::on_pushButton_3_clicked()
{
    if (Grid *g = field_run::run(this, field_run::Plane::Axial)) {
        // The axial run enables only the axial results button.
        ui->pushButton_5->setEnabled(true);
        G = g;
    }
}

void plane_ch_wnd::on_pushButton_6_clicked()
{
    // The focus is passed as the text the transverse fields show, not as the stored metres,
    // together with the combo box's choice.
    field_run::showResult(this, field_run::Plane::Transverse, G, ui->comboBox->currentIndex(),
                          {ui->X_Focus_Poper->text(), ui->Y_Focus_Poper->text(),
                           ui->Z_Focus_Poper->text()});
}

void plane_ch_wnd::on_pushButton_5_clicked()
{
    // Likewise, from the axial tab's combo box and focus fields.
    field_run::showResult(this, field_run::Plane::Axial, G, ui->comboBox_2->currentIndex(),
                          {ui->X_Focus_Axial->text(), ui->Y_Focus_Axial->text(),
                           ui->Z_Focus_Axial->text()});
}
