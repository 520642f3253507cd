#include "results/result_window_look.h"

#include "wizard/window_look.h"

#include <QIcon>
#include <QStringList>
#include <QWidget>

QSize resultWindowSize(double dpiX, const QSize &base, bool doubledWidth)
{
    const double w0 = dpiX * base.width() / 96;
    const double h0 = dpiX * base.height() / 96;
    return QSize(static_cast<int>(doubledWidth ? 2 * w0 : w0), static_cast<int>(h0));
}

void applyResultWindowLook(QWidget *window, const QSize &base, bool doubledWidth)
{
    window->setWindowIcon(QIcon(windowIconPath()));
    const double dpi = window->physicalDpiX();
    const QSize size = resultWindowSize(dpi, base, doubledWidth);
    window->setGeometry(window->x(), window->y(), size.width(), size.height());
    window->setMinimumSize(resultWindowSize(dpi, base, false));
}

namespace {

QString g6(double v) { return QString::number(v, 'g', 6); }
QString cm(double metres) { return g6(metres * 100) + QStringLiteral(" см"); }

} // namespace

QString axialRegionText(double zminpr, double phipr, int Nzpr, int Nrpr, double drpr, double dzpr)
{
    return QStringList{
        QStringLiteral("z<sub>min</sub> = ") + cm(zminpr),
        QStringLiteral("&phi; = ") + g6(phipr) + QStringLiteral("&deg;"),
        QStringLiteral("N<sub>z</sub> = ") + QString::number(Nzpr),
        QStringLiteral("N<sub>r</sub> = ") + QString::number(Nrpr),
        QStringLiteral("dr = ") + cm(drpr),
        QStringLiteral("dz = ") + cm(dzpr),
        QStringLiteral("z<sub>max</sub> = ") + cm(zminpr + (Nzpr - 1) * dzpr),
        QStringLiteral("r<sub>min</sub> = ") + cm((1 - Nrpr) * drpr),
        QStringLiteral("r<sub>max</sub> = ") + cm((Nrpr - 1) * drpr),
    }.join(QStringLiteral("<br />"));
}

QString transverseRegionText(double zop, double Nxp, double Nyp, double dxp, double dyp)
{
    return QStringList{
        QStringLiteral("z<sub>0</sub> = ") + cm(zop),
        QStringLiteral("x<sub>min</sub> = ") + cm(-(Nxp - 1) * dxp),
        QStringLiteral("x<sub>max</sub> = ") + cm((Nxp - 1) * dxp),
        QStringLiteral("y<sub>min</sub> = ") + cm(-(Nyp - 1) * dyp),
        QStringLiteral("y<sub>max</sub> = ") + cm((Nyp - 1) * dyp),
        QStringLiteral("N<sub>x</sub> = ") + g6(Nxp),
        QStringLiteral("N<sub>y</sub> = ") + g6(Nyp),
        QStringLiteral("dx = ") + cm(dxp),
        QStringLiteral("dy = ") + cm(dyp),
    }.join(QStringLiteral("<br />"));
}

void showRegionParameters(QWidget *window, const Region &r, bool transverseFullStop)
{
    const QString text = r.plane == Plane::Axial
                             ? axialRegionText(r.first.min, r.at, int(r.first.count), int(r.second.count),
                                               r.second.step, r.first.step)
                             : transverseRegionText(r.at, r.first.count, r.second.count, r.first.step,
                                                    r.second.step) +
                                   (transverseFullStop ? QStringLiteral(".") : QString());
    showAbout(window, QStringLiteral("Параметры"), text);
}
