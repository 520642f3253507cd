#pragma once
// The axial plane view: the array scene with the calculation plane through the array
// axis at the azimuth phipr as a translucent green rectangle, the black frame of a
// quality window's focus-shift region and the focus as a small black sphere. It reads
// `wizard` when it paints and when a zoom operation runs, and never writes it; none of its
// operations repaints, the owner calls updateGL() after them.

#include "region/plane_scene3d.h"

class plane3d_prodol : public PlaneScene3D {
    Q_OBJECT
public:
    explicit plane3d_prodol(QWidget *parent = nullptr);

    // The focus-shift region, set only by SetPrPlainParam, kept exactly as passed.
    double zminpr_qual = 0; // first z, m
    int phipr_qual = 0;     // azimuth, whole degrees
    int Nrpr_qual = 0;      // points from the axis to the edge, axis included
    int Nzpr_qual = 0;      // nodes along z
    double drpr_qual = 0;
    double dzpr_qual = 0;
    double zmaxpr_qual = 0; // last z, m
    double rpr_qual = 0;    // half width across the axis, m

    // The azimuth is truncated towards zero to whole degrees.
    void SetPrPlainParam(double Szminpr_qual, double Sphipr_qual, int SNrpr_qual, int SNzpr_qual,
                         double Sdrpr_qual, double Sdzpr_qual, double Szmaxpr_qual,
                         double Srpr_qual);

    void ClickOnBut() override; // fit the calculation plane and the focus
    void ClickOnBut_no_foc(); // fit the calculation plane
    void ClickOnBut_qual(double Zmaxpr_qual, double Rpr_qual); // plane and region

    // Distance from the apex to the calculation plane's far corner, in metres.
    static double planeDistance();

protected:
    void paintGL() override;

    void paint_pr_plain(double zmin, double zmax, double r, double phi);
    void paint_pr_plain_qual(double zmin, double zmax, double r, double phi);
};
