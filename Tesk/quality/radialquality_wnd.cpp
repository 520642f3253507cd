#include "quality/radialquality_wnd.h"
#include "ui_radialquality_wnd.h"

#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

using region_form::InputKind;
using region_form::WhileTyping;

namespace {
enum { FieldHalfWidthX, FieldHalfWidthY, FocusHalfWidthX, FocusHalfWidthY, PlaneCopy = -1 };
} // namespace

RadialQuality_wnd::RadialQuality_wnd(QWidget *parent) : QualityWindow(parent), ui(new Ui::RadialQuality_wnd)
{
    ui->setupUi(this);
    // The view takes the keyboard after a click, so its keys turn and zoom it.
    ui->widget->setFocusPolicy(Qt::StrongFocus);
    applyWindowLook(this);
    setWindowTitle(tesk::msg::kTransverseQualityTitle);

    const region_form::InputRules rules(this);
    rules.apply({ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6, ui->lineEdit_2, ui->lineEdit_3},
                InputKind::UnsignedDecimal);
    rules.apply({ui->lineEdit_17, ui->lineEdit_16, ui->lineEdit_10, ui->lineEdit_11}, InputKind::Count);

    // The field-calculation column follows every text. The focus-shift column
    // waits for a final digit: while a text ends in a point its display stays as
    // long as it still shows the inputs' value, and is blanked when it would
    // show the value of an earlier text.
    m_displays = {
        {nullptr, ui->lineEdit_5, ui->lineEdit_17, {ui->lineEdit_5, ui->lineEdit_17}, ui->lineEdit_14,
         WhileTyping::Recompute, false},
        {nullptr, ui->lineEdit_6, ui->lineEdit_16, {ui->lineEdit_6, ui->lineEdit_16}, ui->lineEdit_15,
         WhileTyping::Recompute, false},
        {nullptr, ui->lineEdit_2, ui->lineEdit_10, {ui->lineEdit_2, ui->lineEdit_10}, ui->lineEdit_12,
         WhileTyping::KeepIfCurrent, false},
        {nullptr, ui->lineEdit_3, ui->lineEdit_11, {ui->lineEdit_3, ui->lineEdit_11}, ui->lineEdit_13,
         WhileTyping::KeepIfCurrent, false},
    };
}

RadialQuality_wnd::~RadialQuality_wnd()
{
    delete ui;
}

void RadialQuality_wnd::SetCalcData(double SZop, double Srxp, double Sryp, double SNxp, double SNyp,
                                    double Sdxp, double Sdyp)
{
    // Each input write runs its edit as typing would; the displays follow.
    region_form::writeLength(ui->lineEdit_4, SZop);
    region_form::showText(ui->lineEdit_14, region_form::numberText(Srxp * 100));
    region_form::showText(ui->lineEdit_15, region_form::numberText(Sryp * 100));
    region_form::writeNumber(ui->lineEdit_17, SNxp);
    region_form::writeNumber(ui->lineEdit_16, SNyp);
    region_form::writeLength(ui->lineEdit_5, Sdxp);
    region_form::writeLength(ui->lineEdit_6, Sdyp);
}

void RadialQuality_wnd::SetScaleGL()
{
    ui->widget->ClickOnBut_no_foc();
}

// ---------------------------------------------------------------------------
// The edit of one input (all nine slots end here).

void RadialQuality_wnd::edited(int display)
{
    using namespace region_form;
    if (display == PlaneCopy)
        region_form::showText(ui->lineEdit, ui->lineEdit_4->text());
    else
        updateDisplay(m_displays[display]);

    // The focus-shift region goes only to the view; its half widths are computed.
    const double zop_qual = metresOf(ui->lineEdit);
    const double Nxp_qual = valueOf(ui->lineEdit_10);
    const double Nyp_qual = valueOf(ui->lineEdit_11);
    const double dxp_qual = metresOf(ui->lineEdit_2);
    const double dyp_qual = metresOf(ui->lineEdit_3);
    const double rxp_qual = (Nxp_qual - 1) * dxp_qual;
    const double ryp_qual = (Nyp_qual - 1) * dyp_qual;

    storeFieldColumn();

    wizard.is_scan = !anyEmpty({ui->lineEdit, ui->lineEdit_10, ui->lineEdit_11, ui->lineEdit_2, ui->lineEdit_3});
    // A display holding its blank counts as filled.
    const bool fieldComplete = !anyEmpty({ui->lineEdit_4, ui->lineEdit_17, ui->lineEdit_16, ui->lineEdit_5,
                                          ui->lineEdit_6, ui->lineEdit_14, ui->lineEdit_15});
    setPlaneFlag(Plane::Transverse, fieldComplete);

    ui->widget->SetPopPlainParam(zop_qual, int(Nxp_qual), int(Nyp_qual), dxp_qual, dyp_qual, rxp_qual,
                                 ryp_qual);
    ui->widget->ClickOnBut_qual(zop_qual, rxp_qual, ryp_qual);
    editDone(ui->widget, fieldComplete, ui->pushButton, ui->pushButton_2);
}

void RadialQuality_wnd::storeFieldColumn()
{
    using namespace region_form;
    wizard.zop = metresOf(ui->lineEdit_4);
    wizard.Nxp = valueOf(ui->lineEdit_17);
    wizard.Nyp = valueOf(ui->lineEdit_16);
    wizard.dxp = metresOf(ui->lineEdit_5);
    wizard.dyp = metresOf(ui->lineEdit_6);
    wizard.rxp = metresOf(ui->lineEdit_14);
    wizard.ryp = metresOf(ui->lineEdit_15);
}

void RadialQuality_wnd::on_lineEdit_4_textChanged(QString) { edited(PlaneCopy); }
void RadialQuality_wnd::on_lineEdit_5_textChanged(QString) { edited(FieldHalfWidthX); }
void RadialQuality_wnd::on_lineEdit_17_textChanged(QString) { edited(FieldHalfWidthX); }
void RadialQuality_wnd::on_lineEdit_6_textChanged(QString) { edited(FieldHalfWidthY); }
void RadialQuality_wnd::on_lineEdit_16_textChanged(QString) { edited(FieldHalfWidthY); }
void RadialQuality_wnd::on_lineEdit_2_textChanged(QString) { edited(FocusHalfWidthX); }
void RadialQuality_wnd::on_lineEdit_10_textChanged(QString) { edited(FocusHalfWidthX); }
void RadialQuality_wnd::on_lineEdit_3_textChanged(QString) { edited(FocusHalfWidthY); }
void RadialQuality_wnd::on_lineEdit_11_textChanged(QString) { edited(FocusHalfWidthY); }

// ---------------------------------------------------------------------------
// Default sets: the focus-shift region on the plane z = R, reaching a third of
// the aperture radius off the axis; the field-calculation region on the same
// plane, larger by 1.5 in the counts. Each text set runs its edit.

void RadialQuality_wnd::fillDefaults(double Nxp_qual, double Nyp_qual)
{
    using namespace region_form;
    const double R = wizard.R;
    // The focus-shift values live only in the form. The plane copy takes R in
    // full; the copy of z0 below replaces it.
    ui->lineEdit->setText(numberText(R * 100));
    writeNumber(ui->lineEdit_10, Nxp_qual);
    writeNumber(ui->lineEdit_11, Nyp_qual);
    const double dxp_qual = wizard.A / 2 / 3 / (Nxp_qual - 1);
    const double dyp_qual = wizard.A / 2 / 3 / (Nyp_qual - 1);
    writeLength(ui->lineEdit_2, dxp_qual);
    writeLength(ui->lineEdit_3, dyp_qual);

    writeDefault(ui->lineEdit_4, wizard.zop, R, 100);
    writeDefault(ui->lineEdit_17, wizard.Nxp, int(Nxp_qual * 1.5), 1);
    writeDefault(ui->lineEdit_16, wizard.Nyp, int(Nyp_qual * 1.5), 1);
    writeDefault(ui->lineEdit_5, wizard.dxp, dxp_qual, 100);
    writeDefault(ui->lineEdit_6, wizard.dyp, dyp_qual, 100);
}

void RadialQuality_wnd::on_Button_def_clicked()
{
    fillDefaults(51, 51);
}

void RadialQuality_wnd::on_Button_def_2_clicked()
{
    fillDefaults(6, 6);
    showNotice(this, QString::fromUtf8(region_form::kCoarseDefaultsNotice));
}

// ---------------------------------------------------------------------------
// Estimation runs.

Region RadialQuality_wnd::fieldRegion() const
{
    using namespace region_form;
    return transverseRegion(metresOf(ui->lineEdit_4), valueOf(ui->lineEdit_17), valueOf(ui->lineEdit_16),
                            metresOf(ui->lineEdit_5), metresOf(ui->lineEdit_6));
}

Region RadialQuality_wnd::shiftRegion() const
{
    using namespace region_form;
    return transverseRegion(metresOf(ui->lineEdit), valueOf(ui->lineEdit_10), valueOf(ui->lineEdit_11),
                            metresOf(ui->lineEdit_2), metresOf(ui->lineEdit_3));
}

void RadialQuality_wnd::on_pushButton_clicked()
{
    startRun(WorkFolder::MainMax, *this);
}

void RadialQuality_wnd::on_pushButton_2_clicked()
{
    startRun(WorkFolder::SideMax, *this);
}

// ---------------------------------------------------------------------------
// Back and exit.

void RadialQuality_wnd::on_pushButton_3_clicked()
{
    askBack();
}

QStringList RadialQuality_wnd::fieldCalcTexts() const
{
    // z0, N_x, N_y, dr_x, dr_y, r_x, r_y
    return {ui->lineEdit_4->text(), ui->lineEdit_17->text(), ui->lineEdit_16->text(), ui->lineEdit_5->text(),
            ui->lineEdit_6->text(), ui->lineEdit_14->text(), ui->lineEdit_15->text()};
}

// ---------------------------------------------------------------------------
// Results.

QualityShowButtons RadialQuality_wnd::showButtons() const
{
    return {ui->pushButton_4, ui->pushButton_6, ui->pushButton_7};
}

QualityShowRequest RadialQuality_wnd::showRequest()
{
    return formShowRequest(this, *ui, G.get(), regions());
}

void RadialQuality_wnd::on_pushButton_4_clicked()
{
    showMainResult(showRequest());
}

void RadialQuality_wnd::on_pushButton_6_clicked()
{
    showSideResult(showRequest());
}

void RadialQuality_wnd::on_pushButton_7_clicked()
{
    showCombinedResult(showRequest());
}
