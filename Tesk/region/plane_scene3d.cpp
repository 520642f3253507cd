/*
 * Shared zoom and drawing helpers for the plane views. They turn distances in metres into the
 * scene zoom nSca, and they draw sheets, frames and the focus sphere in scene units, where each
 * length is divided by wizard.R. A view's zoom operation picks one or two distances and passes
 * them through fitPlaneAnd or scaleForDistance. Its paintGL builds a SheetFrame and hands it, with
 * scaled extents, to drawPlaneSheets or drawFrameStrips, then calls drawFocusSphere. All of them
 * read `wizard` and none writes it; the GL calls need a current context, as inside paintGL.
 */
#include "region/plane_scene3d.h"

#include "wizard/wizard_state.h"

#include <cmath>

PlaneScene3D::PlaneScene3D(QWidget *parent) : Scene3D(parent) {}

void PlaneScene3D::RescaleToOne() { nSca = 1; }

GLfloat PlaneScene3D::scaleForDistance(double d)
{
    // Zoom falls as the distance grows: R = 0.1 m and d = 0.2 m give 0.1 / (1.3 * 0.2) ≈ 0.38.
    GLfloat s = GLfloat(double(wizard.R) / (1.3 * d));
    // A distance of 0 (or a scene without a unit yet) gives the largest zoom.
    if (!(s <= kMaxScale))
        s = kMaxScale;
    return s;
}

double PlaneScene3D::focusDistance() { return std::sqrt(wizard.xF * wizard.xF + wizard.yF * wizard.yF + wizard.zF * wizard.zF); }

void PlaneScene3D::fitPlaneAnd(double dPlane, double dOther)
{
    // The farther of the two sets the zoom: 0.3 m and 0.5 m fit as 0.5 m.
    nSca = scaleForDistance(dPlane >= dOther ? dPlane : dOther);
}

void PlaneScene3D::SheetFrame::vertex(double u, double v, double t) const
{
    // The point o + u*eu + v*ev + t*en, so t moves off the sheet along its normal.
    glVertex3f(float(o[0] + u * eu[0] + v * ev[0] + t * en[0]),
               float(o[1] + u * eu[1] + v * ev[1] + t * en[1]),
               float(o[2] + u * eu[2] + v * ev[2] + t * en[2]));
}

void PlaneScene3D::drawPlaneSheets(const SheetFrame &f, double U, double Vmin, double Vmax,
                                   double offset)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(78 / 255.0f, 186 / 255.0f, 111 / 255.0f, 0.5f);
    glBegin(GL_QUADS);
    // The quad at +offset and the one at -offset run their corners in opposite order, so each
    // faces away from the other.
    f.vertex(U, Vmax, offset);
    f.vertex(-U, Vmax, offset);
    f.vertex(-U, Vmin, offset);
    f.vertex(U, Vmin, offset);

    f.vertex(U, Vmin, -offset);
    f.vertex(-U, Vmin, -offset);
    f.vertex(-U, Vmax, -offset);
    f.vertex(U, Vmax, -offset);
    glEnd();
    // Blending goes off again, so whatever is drawn after this, strips and sphere included, starts
    // without it.
    glDisable(GL_BLEND);
}

void PlaneScene3D::drawFrameStrips(const SheetFrame &f, double U, double Vmin, double Vmax,
                                   double offset)
{
    const double w = kStripWidth;
    // Alpha 0, but blending is off here: the strips come out opaque black.
    glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    // Eight quads: a strip of width w inside each of the four edges, once at +offset and once at
    // -offset in reversed corner order.
    glBegin(GL_QUADS);
    const double t = offset;
    // Facing +en.
    f.vertex(U, Vmax, t);      f.vertex(-U, Vmax, t);     f.vertex(-U, Vmax - w, t); f.vertex(U, Vmax - w, t);
    f.vertex(-U, Vmax, t);     f.vertex(-U, Vmin, t);     f.vertex(-U + w, Vmin, t); f.vertex(-U + w, Vmax, t);
    f.vertex(-U, Vmin, t);     f.vertex(U, Vmin, t);      f.vertex(U, Vmin + w, t);  f.vertex(-U, Vmin + w, t);
    f.vertex(U, Vmin, t);      f.vertex(U, Vmax, t);      f.vertex(U - w, Vmax, t);  f.vertex(U - w, Vmin, t);
    // Facing -en.
    f.vertex(U, Vmax - w, -t); f.vertex(-U, Vmax - w, -t); f.vertex(-U, Vmax, -t);    f.vertex(U, Vmax, -t);
    f.vertex(-U + w, Vmax, -t); f.vertex(-U + w, Vmin, -t); f.vertex(-U, Vmin, -t);   f.vertex(-U, Vmax, -t);
    f.vertex(-U, Vmin + w, -t); f.vertex(U, Vmin + w, -t); f.vertex(U, Vmin, -t);     f.vertex(-U, Vmin, -t);
    f.vertex(U - w, Vmin, -t); f.vertex(U - w, Vmax, -t);  f.vertex(U, Vmax, -t);     f.vertex(U, Vmin, -t);
    glEnd();
}

void PlaneScene3D::drawFocusSphere()
{
    // The z is negated here and again in CalcShereVertex_2, so the sphere's centre ends at z = +zF
    // / R.
    const float centre[3] = {float(wizard.xF / wizard.R), float(wizard.yF / wizard.R), float(-wizard.zF / wizard.R)};
    drw_Fool_Shpere(centre, 0.02f, 10, 10);
}

void CalcShereVertex_2(float u, float v, const float *center, float radius)
{
    // u is the azimuth around z and v the angle from the +z axis.
    glVertex3f(center[0] + radius * std::sin(v) * std::cos(u),
               center[1] + radius * std::sin(v) * std::sin(u),
               -(center[2] + radius * std::cos(v)));
}

void drw_Fool_Shpere(const float *center, float radius, int numU, int numV)
{
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    // Counts below 1 are raised to 1, so the steps below stay finite.
    if (numU < 1)
        numU = 1;
    if (numV < 1)
        numV = 1;
    const float du = 6.283184f / numU;
    const float dv = 3.141592f / numV;

    glBegin(GL_QUADS);
    for (float v = 0; v < 3.141592f; v += dv)
        for (float u = 0; u < 6.283184f; u += du) {
            CalcShereVertex_2(u, v, center, radius);
            CalcShereVertex_2(u + du, v, center, radius);
            CalcShereVertex_2(u + du, v + dv, center, radius);
            CalcShereVertex_2(u, v + dv, center, radius);
        }
    glEnd();

    // The same patches again in reversed corner order, so each patch has a quad facing each way.
    glBegin(GL_QUADS);
    for (float v = 0; v < 3.141592f; v += dv)
        for (float u = 0; u < 6.283184f; u += du) {
            CalcShereVertex_2(u, v, center, radius);
            CalcShereVertex_2(u, v + dv, center, radius);
            CalcShereVertex_2(u + du, v + dv, center, radius);
            CalcShereVertex_2(u + du, v, center, radius);
        }
    glEnd();
}
