#include "array/front_tesk.h"

#include "wizard/messages.h"
#include "wizard/wizard_state.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

// Degrees per radian as the drawing has always used it (180 / 3.14): the element
// ellipses turn by this angle, the centre points stand at their exact positions.
constexpr double kDegPerRad = 57.324840764331206;

QPen solidPen(Qt::GlobalColor colour)
{
    return QPen(QBrush(colour), 2);
}

} // namespace

Front_Tesk::Front_Tesk(QWidget *parent) : QWidget(parent) {}

Front_Tesk::~Front_Tesk() = default;

int Front_Tesk::pixel(double v)
{
    // Truncated toward zero like a plain conversion, but only once the value is
    // known to fit: an element file may hold any number ("1e300 1e300").
    if (!(v > -kPixelLimit))
        return std::isnan(v) ? 0 : -kPixelLimit;
    if (!(v < kPixelLimit))
        return kPixelLimit;
    return int(v);
}

double Front_Tesk::scaleFor(int w, int h, double aperture)
{
    return (h >= w ? w - 50 : h - 50) / aperture;
}

void Front_Tesk::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const double A = wizard.A;
    const double R = wizard.R;
    const double r = wizard.r;
    const double rotv = wizard.rotv;
    const double K = scaleFor(w, h, A);

    QPainter painter(this);
    painter.translate(w / 2.0, h / 2.0);

    // The parameter window admits only a positive aperture; without one there is
    // no scale, and only the axes are drawn.
    if (std::isfinite(K)) {
        painter.setPen(solidPen(Qt::red));
        painter.setBrush(QBrush(Qt::white));
        painter.drawEllipse(pixel(-K * A / 2), pixel(-K * A / 2), pixel(K * A), pixel(K * A));
        painter.drawEllipse(pixel(-K * rotv), pixel(-K * rotv), pixel(2 * K * rotv), pixel(2 * K * rotv));

        painter.setPen(solidPen(Qt::blue));
        // Height of an element's spherical cap: the disk's rim sits this much
        // nearer the centre of curvature than its middle.
        const double hc = (1 - std::cos(std::asin(r / R))) * R;
        for (const QList<double> &row : wizard.Elem) {
            if (row.size() < 2)
                continue;
            const double x = row[0];
            const double y = row[1]; // stored negated: screen y points down
            const double rho = std::sqrt(x * x + y * y);
            const double cos_g = std::cos(std::asin(rho / R));
            // An element beyond the curvature radius (or larger than it) has no
            // tilt on the bowl: only its centre is marked.
            if (std::isfinite(cos_g) && std::isfinite(hc)) {
                const double alpha = std::atan2(y, x) * kDegPerRad;
                const double shift = (rho - rho / R * hc) * K;
                painter.rotate(alpha);
                painter.translate(shift, 0);
                painter.drawEllipse(pixel(-K * r * cos_g), pixel(-K * r), pixel(2 * K * r * cos_g),
                                    pixel(2 * K * r));
                painter.translate(-shift, 0);
                painter.rotate(-alpha);
            }
            painter.drawPoint(pixel(x * K), pixel(y * K));
        }
    }

    painter.setPen(solidPen(Qt::black));
    painter.setFont(QFont(QStringLiteral("Arial"), 15));
    const int m = std::min(w, h);
    painter.drawLine(0, int(m / 2.0 - 3), 0, int(-m / 2.0 + 3));
    painter.drawText(9, int(-m / 2.0 + 18), tesk::msg::kAxisY);
    painter.drawLine(int(-m / 2.0 + 3), 0, int(m / 2.0 - 3), 0);
    painter.drawText(int(m / 2.0 - 5), -9, tesk::msg::kAxisX);
}
