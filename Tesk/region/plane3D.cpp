/*
 * Draws the transverse planes in the 3D scene: the field plane from wizard's region, the
 * focus-shift plane from the values SetPopPlainParam keeps, and the focus sphere, each only while
 * its wizard flag is set; the zoom calls pass fitPlaneAnd the field plane's distance and that of
 * the focus or the focus-shift plane.
 */
#include "region/plane3D.h"

#include "wizard/wizard_state.h"

#include <QtGlobal>

#include <cmath>

namespace {

// The plane z = Z: u along x, v along y, t along z.
PlaneScene3D::SheetFrame transverseFrame(double Z)
{
    return {{0, 0, Z}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}

// Distance from the origin to the plane's edge along its wider axis; e.g. z0 3, rx 4, ry 2 gives
// sqrt(9 + 16) = 5.
double distanceTo(double z0, double rx, double ry)
{
    const double rmax = qMax(rx, ry);
    return std::sqrt(z0 * z0 + rmax * rmax);
}

} // namespace

plane3D::plane3D(QWidget *parent) : PlaneScene3D(parent) {}

void plane3D::SetPopPlainParam(double Szop_qual, int SNxp_qual, int SNyp_qual, double Sdxp_qual,
                               double Sdyp_qual, double, double)
{
    zop_qual = Szop_qual;
    Nxp_qual = SNxp_qual;
    Nyp_qual = SNyp_qual;
    dxp_qual = Sdxp_qual;
    dyp_qual = Sdyp_qual;
    // Half widths come from count and step: 51 nodes 0.002 m apart give 0.1 m.
    rxp_qual = (Nxp_qual - 1) * dxp_qual;
    ryp_qual = (Nyp_qual - 1) * dyp_qual;
}

double plane3D::planeDistance() { return distanceTo(wizard.zop, wizard.rxp, wizard.ryp); }

void plane3D::ClickOnBut() { fitPlaneAnd(planeDistance(), focusDistance()); }

void plane3D::ClickOnBut_no_foc() { nSca = scaleForDistance(planeDistance()); }

void plane3D::ClickOnBut_qual(double Zop_qual, double Rxp_qual, double Ryp_qual)
{
    fitPlaneAnd(planeDistance(), distanceTo(Zop_qual, Rxp_qual, Ryp_qual));
}

void plane3D::paintGL()
{
    Scene3D::paintGL();
    if (!sceneHasUnit())
        return;
    // The plane writes depth, so whatever lies behind it is hidden from the camera.
    if (wizard.is_poper)
        paint_p_plain(wizard.zop, wizard.rxp, wizard.ryp);
    if (wizard.is_scan)
        paint_pop_plain_qual(zop_qual, rxp_qual, ryp_qual);
    if (wizard.is_foc)
        drawFocusSphere();
}

void plane3D::paint_p_plain(double zopo, double rxpo, double rypo)
{
    // Coordinates are divided by wizard.R, so a plane whose z0 equals R lies at Z = 1.
    const double X = rxpo / wizard.R, Y = rypo / wizard.R, Z = zopo / wizard.R;
    drawPlaneSheets(transverseFrame(Z), X, -Y, Y, 0.0);
}

void plane3D::paint_pop_plain_qual(double zo, double rx, double ry)
{
    const double X = rx / wizard.R, Y = ry / wizard.R, Z = zo / wizard.R;
    // The focus-shift plane is outlined with strips of width 0.006 rather than drawn as sheets.
    drawFrameStrips(transverseFrame(Z), X, -Y, Y, 0.006);
}
