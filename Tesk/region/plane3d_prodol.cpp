#include "region/plane3d_prodol.h"

#include "wizard/wizard_state.h"

#include <cmath>

namespace {

// Degrees to radians with pi taken as 3.1415.
constexpr double kDegree = 0.01745277777777778;

// The plane through the axis at azimuth phi (degrees): u across the axis along
// (sin, cos, 0), v along the axis, t along the horizontal normal (cos, -sin, 0).
// Azimuth 0 is the y-z plane, 90 the x-z plane.
PlaneScene3D::SheetFrame axialFrame(double phi)
{
    const double p = phi * kDegree;
    return {{0, 0, 0}, {std::sin(p), std::cos(p), 0}, {0, 0, 1}, {std::cos(p), -std::sin(p), 0}};
}

double distanceTo(double zmax, double r) { return std::sqrt(zmax * zmax + r * r); }

} // namespace

plane3d_prodol::plane3d_prodol(QWidget *parent) : PlaneScene3D(parent) {}

void plane3d_prodol::SetPrPlainParam(double Szminpr_qual, double Sphipr_qual, int SNrpr_qual,
                                     int SNzpr_qual, double Sdrpr_qual, double Sdzpr_qual,
                                     double Szmaxpr_qual, double Srpr_qual)
{
    zminpr_qual = Szminpr_qual;
    phipr_qual = int(Sphipr_qual);
    Nrpr_qual = SNrpr_qual;
    Nzpr_qual = SNzpr_qual;
    drpr_qual = Sdrpr_qual;
    dzpr_qual = Sdzpr_qual;
    zmaxpr_qual = Szmaxpr_qual;
    rpr_qual = Srpr_qual;
}

double plane3d_prodol::planeDistance() { return distanceTo(wizard.zmaxpr, wizard.rpr); }

void plane3d_prodol::ClickOnBut() { fitPlaneAnd(planeDistance(), focusDistance()); }

void plane3d_prodol::ClickOnBut_no_foc() { nSca = scaleForDistance(planeDistance()); }

void plane3d_prodol::ClickOnBut_qual(double Zmaxpr_qual, double Rpr_qual)
{
    fitPlaneAnd(planeDistance(), distanceTo(Zmaxpr_qual, Rpr_qual));
}

void plane3d_prodol::paintGL()
{
    Scene3D::paintGL();
    if (!sceneHasUnit())
        return;
    if (wizard.is_prodol)
        paint_pr_plain(wizard.zminpr, wizard.zmaxpr, wizard.rpr, wizard.phipr);
    if (wizard.is_scan)
        paint_pr_plain_qual(zminpr_qual, zmaxpr_qual, rpr_qual, phipr_qual);
    if (wizard.is_foc)
        drawFocusSphere();
}

void plane3d_prodol::paint_pr_plain(double zmin, double zmax, double r, double phi)
{
    // Two sheets 0.01 apart, each seen from its own side.
    drawPlaneSheets(axialFrame(phi), r / wizard.R, zmin / wizard.R, zmax / wizard.R, 0.005);
}

void plane3d_prodol::paint_pr_plain_qual(double zmin, double zmax, double r, double phi)
{
    drawFrameStrips(axialFrame(phi), r / wizard.R, zmin / wizard.R, zmax / wizard.R, 0.006);
}
