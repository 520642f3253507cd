#include "quality/axialquality_wnd.h"
#include "ui_axialquality_wnd.h"

#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

using region_form::InputKind;
using region_form::WhileTyping;

namespace {
enum { FieldLastZ, FieldHalfWidth, FocusLastZ, FocusHalfWidth, AzimuthCopy = -1 };
} // namespace

AxialQuality_wnd::AxialQuality_wnd(QWidget *parent) : QualityWindow(parent), ui(new Ui::AxialQuality_wnd)
{
    ui->setupUi(this);
    // The view takes the keyboard after a click, so its keys turn and zoom it.
    ui->widget->setFocusPolicy(Qt::StrongFocus);
    applyWindowLook(this);
    setWindowTitle(tesk::msg::kAxialQualityTitle);

    const region_form::InputRules rules(this);
    rules.apply({ui->lineEdit_21, ui->lineEdit_20, ui->lineEdit_19, ui->lineEdit_6, ui->lineEdit_7,
                 ui->lineEdit_8},
                InputKind::UnsignedDecimal);
    rules.apply({ui->lineEdit_16}, InputKind::SignedDecimal);
    rules.apply({ui->lineEdit_15, ui->lineEdit_17, ui->lineEdit_10, ui->lineEdit_11}, InputKind::Count);

    // The field-calculation column stores its inputs and follows every text; the
    // focus-shift column counts whole nodes. Its displays are read back as the
    // frame's extent, so a text still being typed ("5.") is computed like any
    // other rather than leaving the value of an earlier text standing.
    m_displays = {
        {ui->lineEdit_21, ui->lineEdit_20, ui->lineEdit_15, {ui->lineEdit_21, ui->lineEdit_15, ui->lineEdit_20},
         ui->lineEdit_18, WhileTyping::Recompute, false, &wizard.zminpr, &wizard.dzpr, &wizard.Nzpr},
        {nullptr, ui->lineEdit_19, ui->lineEdit_17, {ui->lineEdit_17, ui->lineEdit_19}, ui->lineEdit_14,
         WhileTyping::Recompute, false, nullptr, &wizard.drpr, &wizard.Nrpr},
        {ui->lineEdit_6, ui->lineEdit_7, ui->lineEdit_10, {ui->lineEdit_6, ui->lineEdit_7, ui->lineEdit_10},
         ui->lineEdit_12, WhileTyping::Recompute, true},
        {nullptr, ui->lineEdit_8, ui->lineEdit_11, {ui->lineEdit_8, ui->lineEdit_11}, ui->lineEdit_13,
         WhileTyping::Recompute, true},
    };
}

AxialQuality_wnd::~AxialQuality_wnd()
{
    delete ui;
}

void AxialQuality_wnd::SetCalcData(double zminpr, double zmaxpr, double rpr, double phipr,
                                   double Nrpr, double Nzpr, double drpr, double dzpr)
{
    // Each input write runs its edit as typing would; the displays follow.
    region_form::writeLength(ui->lineEdit_21, zminpr);
    region_form::writeNumber(ui->lineEdit_16, phipr);
    region_form::writeNumber(ui->lineEdit_17, Nrpr);
    region_form::writeNumber(ui->lineEdit_15, Nzpr);
    region_form::writeLength(ui->lineEdit_19, drpr);
    region_form::writeLength(ui->lineEdit_20, dzpr);
    region_form::showText(ui->lineEdit_18, region_form::numberText(zmaxpr * 100));
    region_form::showText(ui->lineEdit_14, region_form::numberText(rpr * 100));
    setPlaneFlag(Plane::Axial, true);
    wizard.is_scan = false;
    wizard.is_foc = false;
    ui->widget->updateGL();
}

void AxialQuality_wnd::SetScaleGL()
{
    ui->widget->ClickOnBut_no_foc();
}

// ---------------------------------------------------------------------------
// The edit of one input (all eleven slots end here).

void AxialQuality_wnd::edited(int display)
{
    using namespace region_form;
    if (display == AzimuthCopy)
        region_form::showText(ui->lineEdit_9, ui->lineEdit_16->text());
    else
        updateDisplay(m_displays[display]);

    // The focus-shift region goes only to the view.
    const double zminpr_qual = metresOf(ui->lineEdit_6);
    const double phipr_qual = valueOf(ui->lineEdit_9);
    const int Nrpr_qual = int(valueOf(ui->lineEdit_11));
    const int Nzpr_qual = int(valueOf(ui->lineEdit_10));
    const double drpr_qual = metresOf(ui->lineEdit_8);
    const double dzpr_qual = metresOf(ui->lineEdit_7);
    const double zmaxpr_qual = metresOf(ui->lineEdit_12);
    const double rpr_qual = metresOf(ui->lineEdit_13);

    storeFieldColumn();

    // A display holding its blank counts as filled.
    wizard.is_scan = !anyEmpty({ui->lineEdit_6, ui->lineEdit_9, ui->lineEdit_11, ui->lineEdit_10,
                                ui->lineEdit_8, ui->lineEdit_7, ui->lineEdit_12, ui->lineEdit_13});
    const bool fieldComplete = !anyEmpty({ui->lineEdit_21, ui->lineEdit_16, ui->lineEdit_17, ui->lineEdit_15,
                                          ui->lineEdit_19, ui->lineEdit_20, ui->lineEdit_18, ui->lineEdit_14});
    setPlaneFlag(Plane::Axial, fieldComplete);

    ui->widget->SetPrPlainParam(zminpr_qual, phipr_qual, Nrpr_qual, Nzpr_qual, drpr_qual, dzpr_qual,
                                zmaxpr_qual, rpr_qual);
    ui->widget->ClickOnBut_qual(zmaxpr_qual, rpr_qual);
    editDone(ui->widget, fieldComplete, ui->pushButton, ui->pushButton_2);
}

void AxialQuality_wnd::storeFieldColumn()
{
    using namespace region_form;
    wizard.zminpr = metresOf(ui->lineEdit_21);
    wizard.phipr = valueOf(ui->lineEdit_16);
    wizard.Nrpr = valueOf(ui->lineEdit_17);
    wizard.Nzpr = valueOf(ui->lineEdit_15);
    wizard.drpr = metresOf(ui->lineEdit_19);
    wizard.dzpr = metresOf(ui->lineEdit_20);
    wizard.zmaxpr = metresOf(ui->lineEdit_18);
    wizard.rpr = metresOf(ui->lineEdit_14);
}

void AxialQuality_wnd::on_lineEdit_21_textChanged(QString) { edited(FieldLastZ); }
void AxialQuality_wnd::on_lineEdit_20_textChanged(QString) { edited(FieldLastZ); }
void AxialQuality_wnd::on_lineEdit_15_textChanged(QString) { edited(FieldLastZ); }
void AxialQuality_wnd::on_lineEdit_19_textChanged(QString) { edited(FieldHalfWidth); }
void AxialQuality_wnd::on_lineEdit_17_textChanged(QString) { edited(FieldHalfWidth); }
void AxialQuality_wnd::on_lineEdit_16_textChanged(QString) { edited(AzimuthCopy); }
void AxialQuality_wnd::on_lineEdit_6_textChanged(QString) { edited(FocusLastZ); }
void AxialQuality_wnd::on_lineEdit_7_textChanged(QString) { edited(FocusLastZ); }
void AxialQuality_wnd::on_lineEdit_10_textChanged(QString) { edited(FocusLastZ); }
void AxialQuality_wnd::on_lineEdit_8_textChanged(QString) { edited(FocusHalfWidth); }
void AxialQuality_wnd::on_lineEdit_11_textChanged(QString) { edited(FocusHalfWidth); }

// ---------------------------------------------------------------------------
// Default sets: the focus-shift region centred on the depth R, reaching a third
// of the aperture radius off the axis; the field-calculation region on the same
// plane, larger by 1.5 across and 1.25 along z. Each text set runs its edit.

void AxialQuality_wnd::fillDefaults(int Nrpr_qual, int Nzpr_qual)
{
    using namespace region_form;
    const double R = wizard.R;
    // The focus-shift values live only in the form.
    writeLength(ui->lineEdit_6, R + R / (-2));
    ui->lineEdit_9->setText(numberText(0));
    writeNumber(ui->lineEdit_11, Nrpr_qual);
    writeNumber(ui->lineEdit_10, Nzpr_qual);
    const double drpr_qual = wizard.A / 2 / 3 / (Nrpr_qual - 1);
    writeLength(ui->lineEdit_8, drpr_qual);
    const double dzpr_qual = R / (Nzpr_qual - 1);
    writeLength(ui->lineEdit_7, dzpr_qual);

    const double Nrpr = int(Nrpr_qual * 1.5);
    const double Nzpr = int(Nzpr_qual * 1.25);
    writeDefault(ui->lineEdit_21, wizard.zminpr, R + R * 1.25 / (-2), 100);
    writeDefault(ui->lineEdit_16, wizard.phipr, 0, 1);
    writeDefault(ui->lineEdit_17, wizard.Nrpr, Nrpr, 1);
    writeDefault(ui->lineEdit_15, wizard.Nzpr, Nzpr, 1);
    writeDefault(ui->lineEdit_19, wizard.drpr, drpr_qual, 100);
    writeDefault(ui->lineEdit_20, wizard.dzpr, dzpr_qual, 100);
}

void AxialQuality_wnd::on_Button_def_main_clicked()
{
    fillDefaults(51, 241);
}

void AxialQuality_wnd::on_Button_def_side_clicked()
{
    fillDefaults(6, 25);
    showNotice(this, QString::fromUtf8(region_form::kCoarseDefaultsNotice));
}

// ---------------------------------------------------------------------------
// Estimation runs. The focus-shift extent comes from its counts and steps, never
// from a display, which a text still being typed may leave behind.

Region AxialQuality_wnd::fieldRegion() const
{
    using namespace region_form;
    return axialRegion(metresOf(ui->lineEdit_21), valueOf(ui->lineEdit_16), valueOf(ui->lineEdit_15),
                       valueOf(ui->lineEdit_17), metresOf(ui->lineEdit_19), metresOf(ui->lineEdit_20));
}

Region AxialQuality_wnd::shiftRegion() const
{
    using namespace region_form;
    // The focus grid counts whole nodes.
    return axialRegion(metresOf(ui->lineEdit_6), valueOf(ui->lineEdit_9), int(valueOf(ui->lineEdit_10)),
                       int(valueOf(ui->lineEdit_11)), metresOf(ui->lineEdit_8), metresOf(ui->lineEdit_7));
}

void AxialQuality_wnd::on_pushButton_clicked()
{
    startRun(WorkFolder::MainMax, *this);
}

void AxialQuality_wnd::on_pushButton_2_clicked()
{
    startRun(WorkFolder::SideMax, *this);
}

// ---------------------------------------------------------------------------
// Back and exit.

void AxialQuality_wnd::on_pushButton_3_clicked()
{
    askBack();
}

QStringList AxialQuality_wnd::fieldCalcTexts() const
{
    // z_min, phi, N_r, N_z, dr, dz, z_max, r
    return {ui->lineEdit_21->text(), ui->lineEdit_16->text(), ui->lineEdit_17->text(), ui->lineEdit_15->text(),
            ui->lineEdit_19->text(), ui->lineEdit_20->text(), ui->lineEdit_18->text(), ui->lineEdit_14->text()};
}

// ---------------------------------------------------------------------------
// Results.

QualityShowButtons AxialQuality_wnd::showButtons() const
{
    return {ui->pushButton_4, ui->pushButton_7, ui->pushButton_6};
}

QualityShowRequest AxialQuality_wnd::showRequest()
{
    return formShowRequest(this, *ui, G.get(), regions());
}

void AxialQuality_wnd::on_pushButton_4_clicked()
{
    showMainResult(showRequest());
}

void AxialQuality_wnd::on_pushButton_7_clicked()
{
    showSideResult(showRequest());
}

void AxialQuality_wnd::on_pushButton_6_clicked()
{
    showCombinedResult(showRequest());
}
