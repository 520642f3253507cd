/*
 * Sizes result windows from a 96-dpi base, sets their icon and minimum size, builds the parameter
 * text of a region for either plane, and places new windows near a fixed corner. The minimum size
 * is always the single-width scaled base, and showRegionParameters chooses the text by the
 * region's plane.
 */
#include "results/result_window_look.h"

#include "wizard/messages.h"
#include "wizard/window_look.h"

#include <QIcon>
#include <QWidget>

#include <cstdlib>

QSize resultWindowSize(double dpiX, const QSize &base, bool doubledWidth)
{
    // Both sides use the horizontal dpi. For example, dpiX 144 and a base width of 535 give 802.5,
    // which doubles to 1605 before truncation or truncates to 802 at single width.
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
QString cm(double metres) { return g6(metres * 100); }

} // namespace

QString axialRegionText(double zminpr, double phipr, int Nzpr, int Nrpr, double drpr, double dzpr)
{
    // The last three values are derived: z max is zmin + (Nz − 1)·dz, and r runs symmetrically
    // from −(Nr − 1)·dr to (Nr − 1)·dr. For example, Nr 5 with dr 0.01 m gives −4 to 4 cm.
    return tesk::msg::kAxialRegionLines.arg(cm(zminpr), g6(phipr), QString::number(Nzpr), QString::number(Nrpr),
                                            cm(drpr), cm(dzpr), cm(zminpr + (Nzpr - 1) * dzpr),
                                            cm((1 - Nrpr) * drpr), cm((Nrpr - 1) * drpr));
}

QString transverseRegionText(double zop, double Nxp, double Nyp, double dxp, double dyp)
{
    return tesk::msg::kTransverseRegionLines.arg(cm(zop), cm(-(Nxp - 1) * dxp), cm((Nxp - 1) * dxp),
                                                 cm(-(Nyp - 1) * dyp), cm((Nyp - 1) * dyp), g6(Nxp), g6(Nyp),
                                                 cm(dxp), cm(dyp));
}

void showRegionParameters(QWidget *window, const Region &r, bool transverseFullStop)
{
    // The fields map by plane. Axial takes z min from first.min, dz from first.step and dr from
    // second.step. Transverse takes x from first and y from second.
    const QString text = r.plane == Plane::Axial
                             ? axialRegionText(r.first.min, r.at, int(r.first.count), int(r.second.count),
                                               r.second.step, r.first.step)
                             : transverseRegionText(r.at, r.first.count, r.second.count, r.first.step,
                                                    r.second.step) +
                                   (transverseFullStop ? QStringLiteral(".") : QString());
    showAbout(window, tesk::msg::kParametersBoxTitle, text);
}

void placeResultWindow(QWidget *window)
{
    const int x = 100 + std::rand() % 10;
    const int y = 100 + std::rand() % 10;
    window->setGeometry(x, y, window->width(), window->height());
}
