#include "region/plane_ch_wnd.h"
#include "ui_plane_ch_wnd.h"

#include "region/field_run.h"
#include "region/help_picture.h"
#include "region/helpwindowaxial.h"
#include "region/helpwindowpoper.h"
#include "region/plane3D.h"
#include "region/plane3d_prodol.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCloseEvent>

using region_form::InputKind;
using region_form::WhileTyping;

namespace {

// The focus fields of both tabs edit the same three values.
struct FocusValue {
    double *value;
    bool *isSet;
};
const std::array<FocusValue, 3> kFocus = {{{&wizard.xF, &wizard.xF_is_set},
                                           {&wizard.yF, &wizard.yF_is_set},
                                           {&wizard.zF, &wizard.zF_is_set}}};

void recomputePoper()
{
    wizard.rxp = (wizard.Nxp - 1) * wizard.dxp;
    wizard.ryp = (wizard.Nyp - 1) * wizard.dyp;
}

void recomputeProdol()
{
    wizard.zmaxpr = wizard.zminpr + (wizard.Nzpr - 1) * wizard.dzpr;
    wizard.rpr = (wizard.Nrpr - 1) * wizard.drpr;
}

} // namespace

plane_ch_wnd::plane_ch_wnd(QWidget *parent) : QTabWidget(parent), ui(new Ui::plane_ch_wnd)
{
    ui->setupUi(this);
    const Unit L = Unit::Length, P = Unit::Plain;
    parts(Plane::Transverse) = {{{ui->lineEdit, &wizard.zop, &wizard.zop_is_set, L},
                      {ui->lineEdit_10, &wizard.Nxp, &wizard.Nxp_is_set, P},
                      {ui->lineEdit_11, &wizard.Nyp, &wizard.Nyp_is_set, P},
                      {ui->lineEdit_2, &wizard.dxp, &wizard.dxp_is_set, L},
                      {ui->lineEdit_3, &wizard.dyp, &wizard.dyp_is_set, L}},
                     {ui->X_Focus_Poper, ui->Y_Focus_Poper, ui->Z_Focus_Poper},
                     ui->widget, ui->pushButton_4, ui->pushButton_7, ui->pushButton_6,
                     recomputePoper};
    parts(Plane::Axial) = {{{ui->lineEdit_6, &wizard.zminpr, &wizard.zminpr_is_set, L},
                       {ui->lineEdit_7, &wizard.phipr, &wizard.phipr_is_set, P},
                       {ui->lineEdit_9, &wizard.Nrpr, &wizard.Nrpr_is_set, P},
                       {ui->lineEdit_8, &wizard.Nzpr, &wizard.Nzpr_is_set, P},
                       {ui->lineEdit_4, &wizard.drpr, &wizard.drpr_is_set, L},
                       {ui->lineEdit_5, &wizard.dzpr, &wizard.dzpr_is_set, L}},
                      {ui->X_Focus_Axial, ui->Y_Focus_Axial, ui->Z_Focus_Axial},
                      ui->widget_2, ui->pushButton_3, ui->pushButton_9, ui->pushButton_5,
                      recomputeProdol};

    // The displays wait for a final digit before they change: while a text ends
    // in a point or a minus sign they keep what they show.
    enum { HalfWidthX, HalfWidthY, LastZ, HalfWidthR };
    m_displays = {
        {nullptr, ui->lineEdit_2, ui->lineEdit_10, {ui->lineEdit_2, ui->lineEdit_10}, ui->lineEdit_12,
         WhileTyping::Keep, false, nullptr, &wizard.dxp, &wizard.Nxp},
        {nullptr, ui->lineEdit_3, ui->lineEdit_11, {ui->lineEdit_3, ui->lineEdit_11}, ui->lineEdit_13,
         WhileTyping::Keep, false, nullptr, &wizard.dyp, &wizard.Nyp},
        {ui->lineEdit_6, ui->lineEdit_5, ui->lineEdit_8, {ui->lineEdit_5, ui->lineEdit_8, ui->lineEdit_6},
         ui->lineEdit_14, WhileTyping::Keep, false, &wizard.zminpr, &wizard.dzpr, &wizard.Nzpr},
        {nullptr, ui->lineEdit_4, ui->lineEdit_9, {ui->lineEdit_4, ui->lineEdit_9}, ui->lineEdit_15,
         WhileTyping::Keep, false, nullptr, &wizard.drpr, &wizard.Nrpr},
    };
    for (Plane tab : {Plane::Transverse, Plane::Axial}) {
        for (const RegionValue &v : parts(tab).region)
            m_fields[v.field] = {tab, v.value, v.isSet, v.unit, Zoom::MayReset, -1};
        for (int i = 0; i < 3; ++i)
            m_fields[parts(tab).focus[i]] = {tab, kFocus[i].value, kFocus[i].isSet, L, Zoom::MayReset, -1};
    }
    m_fields[ui->lineEdit_2].display = m_fields[ui->lineEdit_10].display = HalfWidthX;
    m_fields[ui->lineEdit_3].display = m_fields[ui->lineEdit_11].display = HalfWidthY;
    m_fields[ui->lineEdit_6].display = m_fields[ui->lineEdit_5].display = m_fields[ui->lineEdit_8].display = LastZ;
    m_fields[ui->lineEdit_4].display = m_fields[ui->lineEdit_9].display = HalfWidthR;
    // The focus depth never resets the transverse sketch's zoom to 1: it keeps
    // the fit to the plane and focus while the depth is typed.
    m_fields[ui->Z_Focus_Poper].zoom = Zoom::KeepFit;

    // The sketches take the keyboard after a click, so their keys turn and zoom them.
    ui->widget->setFocusPolicy(Qt::StrongFocus);
    ui->widget_2->setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(tesk::msg::kRegionWindowTitle);
    connect(this, &QTabWidget::currentChanged, this, &plane_ch_wnd::tabChanged);

    ui->widget->ClickOnBut();
    ui->widget->updateGL();
    applyButtonRule(Plane::Transverse);

    const region_form::InputRules rules(this);
    rules.apply({ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->Z_Focus_Poper, ui->lineEdit_6,
                 ui->lineEdit_5, ui->lineEdit_4, ui->Z_Focus_Axial},
                InputKind::UnsignedDecimal);
    rules.apply({ui->X_Focus_Poper, ui->Y_Focus_Poper, ui->X_Focus_Axial, ui->Y_Focus_Axial,
                 ui->lineEdit_7},
                InputKind::SignedDecimal);
    rules.apply({ui->lineEdit_10, ui->lineEdit_11, ui->lineEdit_8, ui->lineEdit_9}, InputKind::Count);

    applyWindowLook(this);
}

plane_ch_wnd::~plane_ch_wnd()
{
    delete ui;
}

// ---------------------------------------------------------------------------
// Rules shared by the fills, the edits and CheckData.

Plane plane_ch_wnd::currentTab() const
{
    return planeOfTab(currentIndex());
}

QList<QLineEdit *> plane_ch_wnd::regionFields(Plane tab) const
{
    QList<QLineEdit *> out;
    for (const RegionValue &v : parts(tab).region)
        out << v.field;
    return out;
}

void plane_ch_wnd::refitView(Plane tab, Zoom zoom)
{
    PlaneScene3D *view = parts(tab).view;
    view->ClickOnBut();
    if (zoom == Zoom::MayReset && !planeFlag(tab) && !wizard.is_foc)
        view->RescaleToOne();
    view->updateGL();
}

// Run and Next need a complete plane and focus; the results button only ever
// loses its enabling here (a run gives it back).
void plane_ch_wnd::applyButtonRule(Plane tab)
{
    const TabParts &t = parts(tab);
    region_form::applyReadiness(wizard.is_foc && planeFlag(tab), {t.run, t.next}, {t.results},
                                region_form::Results::DisableWhenNotReady);
}

void plane_ch_wnd::computeFlags(Plane tab)
{
    bool regionSet = true;
    for (const RegionValue &v : parts(tab).region)
        regionSet = regionSet && *v.isSet;
    setActivePlane(tab, regionSet);
    wizard.is_foc = wizard.xF_is_set && wizard.yF_is_set && wizard.zF_is_set;
}

void plane_ch_wnd::disableResults()
{
    for (const TabParts &t : m_tabs)
        t.results->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The edit of one field (all seventeen slots end here).

void plane_ch_wnd::edited(QLineEdit *field)
{
    const FieldRule rule = m_fields.value(field);
    if (rule.display >= 0)
        region_form::updateDisplay(m_displays[rule.display]);

    const TabParts &t = parts(rule.tab);
    *rule.value = rule.unit == Unit::Length ? region_form::metresOf(field) : region_form::valueOf(field);
    *rule.isSet = !field->text().isEmpty();
    t.recomputeDerived();

    setActivePlane(rule.tab, !region_form::anyEmpty(regionFields(rule.tab)));
    wizard.is_scan = false;
    wizard.is_foc = !region_form::anyEmpty({t.focus[0], t.focus[1], t.focus[2]});

    refitView(rule.tab, rule.zoom);
    // Any edit makes an earlier result stale, the axial focus x included.
    region_form::applyReadiness(wizard.is_foc && planeFlag(rule.tab), {t.run, t.next}, {t.results},
                                region_form::Results::DisableAlways);
}

void plane_ch_wnd::on_lineEdit_textChanged(QString) { edited(ui->lineEdit); }
void plane_ch_wnd::on_lineEdit_2_textChanged(QString) { edited(ui->lineEdit_2); }
void plane_ch_wnd::on_lineEdit_3_textChanged(QString) { edited(ui->lineEdit_3); }
void plane_ch_wnd::on_lineEdit_10_textChanged(QString) { edited(ui->lineEdit_10); }
void plane_ch_wnd::on_lineEdit_11_textChanged(QString) { edited(ui->lineEdit_11); }
void plane_ch_wnd::on_X_Focus_Poper_textChanged(QString) { edited(ui->X_Focus_Poper); }
void plane_ch_wnd::on_Y_Focus_Poper_textChanged(QString) { edited(ui->Y_Focus_Poper); }
void plane_ch_wnd::on_Z_Focus_Poper_textChanged(QString) { edited(ui->Z_Focus_Poper); }
void plane_ch_wnd::on_lineEdit_4_textChanged(QString) { edited(ui->lineEdit_4); }
void plane_ch_wnd::on_lineEdit_5_textChanged(QString) { edited(ui->lineEdit_5); }
void plane_ch_wnd::on_lineEdit_6_textChanged(QString) { edited(ui->lineEdit_6); }
void plane_ch_wnd::on_lineEdit_7_textChanged(QString) { edited(ui->lineEdit_7); }
void plane_ch_wnd::on_lineEdit_8_textChanged(QString) { edited(ui->lineEdit_8); }
void plane_ch_wnd::on_lineEdit_9_textChanged(QString) { edited(ui->lineEdit_9); }
void plane_ch_wnd::on_X_Focus_Axial_textChanged(QString) { edited(ui->X_Focus_Axial); }
void plane_ch_wnd::on_Y_Focus_Axial_textChanged(QString) { edited(ui->Y_Focus_Axial); }
void plane_ch_wnd::on_Z_Focus_Axial_textChanged(QString) { edited(ui->Z_Focus_Axial); }

// ---------------------------------------------------------------------------
// Fills from `wizard`. Each write runs the field's own edit slot, which takes the
// shown (possibly cut) text back into `wizard`.

namespace {
// A region field is written only when it held text before; otherwise the
// plane it belongs to cannot be complete.
void fillRegionField(QLineEdit *field, bool isSet, const QString &text, Plane plane)
{
    if (isSet)
        field->setText(text);
    else
        setPlaneFlag(plane, false);
}
} // namespace

void plane_ch_wnd::fillRegion(Plane tab)
{
    for (const RegionValue &v : parts(tab).region) {
        if (!*v.isSet) {
            setPlaneFlag(tab, false);
            continue;
        }
        if (v.unit == Unit::Length)
            region_form::writeLength(v.field, *v.value);
        else
            region_form::writeNumber(v.field, *v.value);
    }
}

// A focus field without a value is emptied, and the focus is incomplete.
void plane_ch_wnd::fillFocus(Plane tab)
{
    for (int i = 0; i < 3; ++i) {
        QLineEdit *field = parts(tab).focus[i];
        if (*kFocus[i].isSet) {
            region_form::writeLength(field, *kFocus[i].value);
        } else {
            field->setText(QString());
            wizard.is_foc = false;
        }
    }
}

void plane_ch_wnd::SetFocusDefault()
{
    // The focus goes into both tabs whatever its flags say; writing it sets them.
    for (int i = 0; i < 3; ++i)
        for (Plane tab : {Plane::Transverse, Plane::Axial})
            region_form::writeLength(parts(tab).focus[i], *kFocus[i].value);
    fillRegion(Plane::Transverse);
    fillFocus(Plane::Transverse);
    fillRegion(Plane::Axial);
}

void plane_ch_wnd::CheckData()
{
    const Plane tab = currentTab();
    computeFlags(tab);
    applyButtonRule(tab);
    parts(tab).view->updateGL();
    disableResults();
}

void plane_ch_wnd::tabChanged()
{
    const Plane tab = currentTab();
    setActivePlane(tab, true);
    wizard.is_foc = true;
    fillRegion(tab);
    fillFocus(tab);
    applyButtonRule(tab);
    parts(tab).view->updateGL();
    disableResults();
}

// Changing the tab (from the first, for the axial one) refills it from `wizard`
// first; then each region field takes the quality window's text, in the
// quality window's order, where it held text before.
void plane_ch_wnd::fillFromTexts(Plane tab, std::initializer_list<TextForField> texts)
{
    setCurrentIndex(planeTraits(tab).tab);
    for (const TextForField &t : texts)
        fillRegionField(t.field, t.isSet, t.text, tab);
    fillFocus(tab);
    applyButtonRule(tab);
    parts(tab).view->updateGL();
}

void plane_ch_wnd::NotFirst_poper(QString zop_text, QString Nxp_text, QString Nyp_text,
                                  QString dxp_text, QString dyp_text, QString, QString)
{
    const WizardState &w = wizard;
    fillFromTexts(Plane::Transverse, {{ui->lineEdit, w.zop_is_set, zop_text},
                                      {ui->lineEdit_2, w.dxp_is_set, dxp_text},
                                      {ui->lineEdit_3, w.dyp_is_set, dyp_text},
                                      {ui->lineEdit_10, w.Nxp_is_set, Nxp_text},
                                      {ui->lineEdit_11, w.Nyp_is_set, Nyp_text}});
}

void plane_ch_wnd::NotFirst_prodol(QString zminpr_text, QString phipr_text, QString Nrpr_text,
                                   QString Nzpr_text, QString drpr_text, QString dzpr_text, QString,
                                   QString)
{
    const WizardState &w = wizard;
    fillFromTexts(Plane::Axial, {{ui->lineEdit_6, w.zminpr_is_set, zminpr_text},
                                 {ui->lineEdit_7, w.phipr_is_set, phipr_text},
                                 {ui->lineEdit_8, w.Nzpr_is_set, Nzpr_text},
                                 {ui->lineEdit_9, w.Nrpr_is_set, Nrpr_text},
                                 {ui->lineEdit_4, w.drpr_is_set, drpr_text},
                                 {ui->lineEdit_5, w.dzpr_is_set, dzpr_text}});
}

// ---------------------------------------------------------------------------
// Default parameters. Each value is stored, then written; the field's slot
// stores the shown text back. When the field already showed that text no slot
// runs, so the shown value is taken back here as well: `wizard` always ends with
// the numbers the fields show.

namespace {
const auto setDefault = region_form::writeDefault;
} // namespace

void plane_ch_wnd::on_Button_def_clicked()
{
    const double R = wizard.R;
    setDefault(ui->X_Focus_Poper, wizard.xF, 0, 100);
    setDefault(ui->Y_Focus_Poper, wizard.yF, 0, 100);
    setDefault(ui->Z_Focus_Poper, wizard.zF, R, 100);
    setDefault(ui->lineEdit, wizard.zop, R, 100);
    setDefault(ui->lineEdit_10, wizard.Nxp, 51, 1);
    setDefault(ui->lineEdit_11, wizard.Nyp, 51, 1);
    setDefault(ui->lineEdit_2, wizard.dxp, wizard.A / 2 / 3 / (wizard.Nxp - 1), 100);
    setDefault(ui->lineEdit_3, wizard.dyp, wizard.A / 2 / 3 / (wizard.Nyp - 1), 100);
}

void plane_ch_wnd::on_Button_def_2_clicked()
{
    const double R = wizard.R;
    setDefault(ui->lineEdit_6, wizard.zminpr, R + R / (-2), 100);
    setDefault(ui->lineEdit_7, wizard.phipr, 0, 1);
    setDefault(ui->lineEdit_9, wizard.Nrpr, 51, 1);
    setDefault(ui->lineEdit_8, wizard.Nzpr, 241, 1);
    wizard.dzpr = R / (wizard.Nzpr - 1);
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
    emit stepAsked(PageStep::Back, planeTraits(Plane::Transverse).tab);
}

void plane_ch_wnd::on_pushButton_10_clicked()
{
    emit stepAsked(PageStep::Back, planeTraits(Plane::Axial).tab);
}

// Next: on to the quality window of the tab's plane.
void plane_ch_wnd::on_pushButton_7_clicked()
{
    emit stepAsked(PageStep::Next, planeTraits(Plane::Transverse).tab);
}

void plane_ch_wnd::on_pushButton_9_clicked()
{
    emit stepAsked(PageStep::Next, planeTraits(Plane::Axial).tab);
}

void plane_ch_wnd::on_Help_Button_Poper_clicked()
{
    openHelpWindow(new HelpWindowPoper(nullptr));
}

void plane_ch_wnd::on_Help_Button_Axial_clicked()
{
    openHelpWindow(new HelpWindowAxial(nullptr));
}

void plane_ch_wnd::closeEvent(QCloseEvent *event)
{
    wizardPageCloseEvent(this, event);
}

// ---------------------------------------------------------------------------
// Field calculation (field_run.cpp holds the steps).

void plane_ch_wnd::on_pushButton_4_clicked()
{
    if (auto g = field_run::run(this, Plane::Transverse)) {
        ui->pushButton_6->setEnabled(true);
        G = std::move(g);
    }
}

void plane_ch_wnd::on_pushButton_3_clicked()
{
    if (auto g = field_run::run(this, Plane::Axial)) {
        ui->pushButton_5->setEnabled(true);
        G = std::move(g);
    }
}

void plane_ch_wnd::on_pushButton_6_clicked()
{
    field_run::showResult(this, Plane::Transverse, G.get(), ui->comboBox->currentIndex(),
                          {ui->X_Focus_Poper->text(), ui->Y_Focus_Poper->text(),
                           ui->Z_Focus_Poper->text()});
}

void plane_ch_wnd::on_pushButton_5_clicked()
{
    field_run::showResult(this, Plane::Axial, G.get(), ui->comboBox_2->currentIndex(),
                          {ui->X_Focus_Axial->text(), ui->Y_Focus_Axial->text(),
                           ui->Z_Focus_Axial->text()});
}
