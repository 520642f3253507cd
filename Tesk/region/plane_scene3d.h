#pragma once
// What the transverse and the axial plane views share on top of the array scene:
// the focus sphere, the translucent plane drawn as two sheets, the black frame of the
// focus-shift region and the zoom that fits a distance from the apex into the view.
//
// Both planes are rectangles in a frame of their own: u across (|u| <= U), v along
// (Vmin <= v <= Vmax) and t off the plane, so one routine draws either plane and frame.

#include "array/scene3D.h"

class PlaneScene3D : public Scene3D {
    Q_OBJECT
public:
    explicit PlaneScene3D(QWidget *parent = nullptr);

    void RescaleToOne();
    // Fits the zoom to the calculation plane and the focus.
    virtual void ClickOnBut() = 0;

    // Zoom factor that keeps every point within d metres of the apex within 1/1.3 of
    // the view's shorter half extent, whatever the rotation; never above 1.5.
    static GLfloat scaleForDistance(double d);

    // A plane's own frame in scene units: point = o + u*eu + v*ev + t*en.
    struct SheetFrame {
        double o[3];
        double eu[3];
        double ev[3];
        double en[3];
        void vertex(double u, double v, double t) const;
    };

protected:
    // The translucent green plane: one sheet at t = +offset facing +en and one at
    // t = -offset facing -en; each shows only from its own side.
    static void drawPlaneSheets(const SheetFrame &frame, double U, double Vmin, double Vmax,
                                double offset);
    // The focus-shift region's outline: four opaque black strips inside its edges,
    // each drawn at t = +offset facing +en and at t = -offset facing -en.
    static void drawFrameStrips(const SheetFrame &frame, double U, double Vmin, double Vmax,
                                double offset);
    // The focus as a small black sphere, while the focus fields are complete.
    static void drawFocusSphere();
    // Distance of the focus from the apex, in metres.
    static double focusDistance();
    // Zooms to fit the calculation plane, reaching dPlane from the apex, and what
    // must show with it (the focus, a region), reaching dOther.
    void fitPlaneAnd(double dPlane, double dOther);

    static constexpr double kStripWidth = 0.02;
};

// The sphere vertex of azimuth u and polar angle v, with z negated; drawn about a
// centre whose z is negated too, it lands at the centre's true depth.
void CalcShereVertex_2(float u, float v, const float *center, float radius);
// A whole sphere, in both windings, in black.
void drw_Fool_Shpere(const float *center, float radius, int numU, int numV);
