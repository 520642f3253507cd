/*
 * Shows the quality-result window and builds its main-maximum label. The constructor builds the
 * form, then sizes the window by the flagged plane. setRegion records the plane and region that
 * both Axes_Title and the parameters box read, so it must come before Axes_Title, which takes the
 * azimuth from the axial region. Saving exports the plot's values, and closing goes to the shared
 * close handler.
 */
#include "results/result_wnd_qual.h"
#include "ui_result_wnd_qual.h"

#include "plots/plot_export.h"
#include "plots/plot_main_max.h"
#include "results/result_window_look.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCloseEvent>

#include <cmath>

namespace {

QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

QString mainMaximumLabel(Plane plane, double maxvalue, double phi)
{
    const auto label = [maxvalue](double x, double y, double z) {
        return tesk::msg::kMainMaximumLabel.arg(g6(maxvalue), g6(x * 100), g6(y * 100), g6(z * 100));
    };
    if (plane == Plane::Axial) {
        // On the axial plane YF_max_pos is read as the radius and XF_max_pos as z. At phi 0 the
        // point is (0, r, z) unchanged.
        const double r = wizard.YF_max_pos;
        double x = 0, y = r;
        if (phi != 0) {
            // Rounding leaves about 1e-17 r where a side is 0 (90 degrees): show 0, not "-6e-17".
            const auto exact = [r](double v) { return std::abs(v) <= 1e-12 * std::abs(r) ? 0.0 : v; };
            // Converts degrees to radians. For example, phi 90 with r 0.02 m gives sin 1 and cos
            // about 6e-17, so x is 2 cm and y is shown as 0.
            const double a = phi * M_PI / 180.0;
            x = exact(r * std::sin(a));
            y = exact(r * std::cos(a));
        }
        return label(x, y, wizard.XF_max_pos);
    }
    return label(wizard.XF_max_pos, wizard.YF_max_pos, wizard.zop);
}

Result_Wnd_qual::Result_Wnd_qual(QWidget *parent, Grid *g)
    : QWidget(parent), ui(new Ui_Result_Wnd_qual), G(g ? std::optional<Grid>(*g) : std::nullopt)
{
    // Nothing shows a closed result window again: closing frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setWindowTitle(tesk::msg::kQualityResultTitle);
    const std::optional<Plane> plane = flaggedPlane();
    applyResultWindowLook(this, QSize(538, 605), plane && planeTraits(*plane).doubleWidth);
}

Result_Wnd_qual::~Result_Wnd_qual()
{
    delete ui;
}

void Result_Wnd_qual::setRegion(const Region &shift)
{
    m_plane = shift.plane;
    m_regions[size_t(shift.plane)] = shift;
}

void Result_Wnd_qual::Axes_Title(QString, double maxvalue, QList<double>, bool is)
{
    const double phi = m_regions[size_t(Plane::Axial)].at;
    ui->Focus_Label->setText(is ? QString() : mainMaximumLabel(m_plane, maxvalue, phi));
}

void Result_Wnd_qual::exportDocument()
{
    auto *plot = ui->widget;
    exportPlot(this, plot, [plot] { return plot->GetZ(); });
}

void Result_Wnd_qual::on_pushButton_clicked()
{
    exportDocument();
}

void Result_Wnd_qual::on_pushButton_2_clicked()
{
    showRegionParameters(this, m_regions[size_t(m_plane)], true);
}

void Result_Wnd_qual::closeEvent(QCloseEvent *event)
{
    resultWindowCloseEvent(this, event);
}
