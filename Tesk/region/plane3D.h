#pragma once
// The transverse plane view: the array scene with the calculation plane z = zop as a
// translucent green rectangle, the black frame of a quality window's focus-shift
// region and the focus as a small black sphere. It reads `wizard` when it paints and when
// a zoom operation runs, and never writes it; none of its operations repaints, the
// owner calls updateGL() after them.

#include "region/plane_scene3d.h"

class plane3D : public PlaneScene3D {
    Q_OBJECT
public:
    explicit plane3D(QWidget *parent = nullptr);

    // The focus-shift region, set only by SetPopPlainParam. Metres; counts run from
    // the centre to the edge, centre included.
    double zop_qual = 0;
    double dxp_qual = 0;
    double dyp_qual = 0;
    int Nxp_qual = 0;
    int Nyp_qual = 0;
    double rxp_qual = 0; // always (Nxp_qual - 1) * dxp_qual
    double ryp_qual = 0; // always (Nyp_qual - 1) * dyp_qual

    // The half widths are derived from the counts and steps; the two passed are unused.
    void SetPopPlainParam(double Szop_qual, int SNxp_qual, int SNyp_qual, double Sdxp_qual,
                          double Sdyp_qual, double Srxp_qual, double Sryp_qual);

    void ClickOnBut() override; // fit the calculation plane and the focus
    void ClickOnBut_no_foc(); // fit the calculation plane
    void ClickOnBut_qual(double Zop_qual, double Rxp_qual, double Ryp_qual); // plane and region

    // Distance from the apex to the calculation plane's farthest edge, in metres.
    static double planeDistance();

protected:
    void paintGL() override;

    void paint_p_plain(double zopo, double rxpo, double rypo);
    void paint_pop_plain_qual(double zo, double rx, double ry);
};
