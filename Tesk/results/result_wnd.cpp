#include "results/result_wnd.h"

#include "plots/plot_export.h"
#include "results/result_window_look.h"
#include "ui_result_wnd.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"

namespace {
const QSize kBaseSize(535, 593); // at 96 dpi
} // namespace

Result_wnd::Result_wnd(QWidget *parent, Grid *g)
    : QWidget(parent), ui(new Ui::Result_wnd), m_grid(g ? std::optional<Grid>(*g) : std::nullopt)
{
    // Nothing shows a closed result window again: closing frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The plane of the flags, as the plot reads them.
    const std::optional<Plane> plane = flaggedPlane();
    const bool doubled = plane && planeTraits(*plane).doubleWidth;
    ui->setupUi(this); // the plot reads `wizard` and the result file here
    setWindowTitle(tesk::msg::kFieldResultTitle);
    applyResultWindowLook(this, kBaseSize, doubled);
}

Result_wnd::~Result_wnd() { delete ui; }

void Result_wnd::setRegion(const Region &region)
{
    m_plane = region.plane;
    m_regions[size_t(region.plane)] = region;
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
    showRegionParameters(this, m_regions[size_t(m_plane)], false);
}

void Result_wnd::closeEvent(QCloseEvent *event) { resultWindowCloseEvent(this, event); }
