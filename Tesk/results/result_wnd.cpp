#include "results/result_wnd.h"

#include "plots/plot_export.h"
#include "results/result_window_look.h"
#include "ui_result_wnd.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

namespace {
const QSize kBaseSize(535, 593); // at 96 dpi
} // namespace

Result_wnd::Result_wnd(QWidget *parent, Grid *g)
    : QWidget(parent), ui(new Ui::Result_wnd), m_grid(g ? std::optional<Grid>(*g) : std::nullopt)
{
    // Nothing shows a closed result window again: closing frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The axial plane is twice as wide; the transverse flag wins when both are set.
    const bool doubled = wizard.is_prodol && !wizard.is_poper;
    ui->setupUi(this); // the plot reads `wizard` and the result file here
    setWindowTitle(tesk::msg::kFieldResultTitle);
    applyResultWindowLook(this, kBaseSize, doubled);
}

Result_wnd::~Result_wnd() { delete ui; }

void Result_wnd::SetType(bool T) { Type_prodol = T; }

void Result_wnd::SetData(double Szminpr, double Sphipr, int SNzpr, int SNrpr, double Sdrpr,
                         double Sdzpr, double Szop, double Srxp, double Sryp, double SNxp,
                         double SNyp, double Sdxp, double Sdyp)
{
    m_axial = {Szminpr, Sphipr, SNzpr, SNrpr, Sdrpr, Sdzpr};
    m_transverse = {Szop, Srxp, Sryp, SNxp, SNyp, Sdxp, Sdyp};
}

void Result_wnd::Axes_Title(QString /*file_name*/, double X_Focus, double Y_Focus, double Z_Focus)
{
    ui->Focus_Label->setText(tesk::msg::kFocusLabel.arg(QString::number(X_Focus, 'g', 6),
                                                        QString::number(Y_Focus, 'g', 6),
                                                        QString::number(Z_Focus, 'g', 6)));
}

void Result_wnd::on_pushButton_clicked()
{
    Plot *plot = ui->widget;
    exportPlot(this, plot, [plot] { return plot->GetZ(); });
}

void Result_wnd::on_pushButton_2_clicked()
{
    showRegionParameters(this, Type_prodol, m_axial, m_transverse, false);
}

void Result_wnd::closeEvent(QCloseEvent *event) { resultWindowCloseEvent(this, event); }
