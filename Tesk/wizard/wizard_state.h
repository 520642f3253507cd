#pragma once
// The wizard's memory: one record that every page reads and writes directly.
// SI units throughout (metres, Hz, Pa, m/s, kg/m3; phipr in degrees); the forms
// convert to cm, MHz and MPa on the way in and out. Only the GUI thread touches it.

#include <QList>
#include <QString>

struct WizardState {
    // Array and medium.
    double A = 0;        // aperture: diameter of the bowl
    float R = 0;         // radius of curvature; also the unit of every 3D scene
    double r = 0;        // radius of one element
    double rotv = 0;     // radius of the central hole
    double nu = 0;       // working frequency
    double c = 0;        // speed of sound
    double ro = 0;       // density
    double initpres = 0; // pressure amplitude on the element surface
    float C = 4200;      // heat capacity, fixed
    float pvs = 0;       // absorption, fixed
    QList<QList<double>> Elem; // element centres in file order: [0] = x, [1] = -y

    // Focus.
    double xF = 0, yF = 0, zF = 0;
    bool xF_is_set = false, yF_is_set = false, zF_is_set = false;

    // Transverse region (plane z = zop). Nxp, Nyp are half counts (centre included).
    double zop = 0, rxp = 0, ryp = 0, Nxp = 0, Nyp = 0, dxp = 0, dyp = 0;
    bool zop_is_set = false, Nxp_is_set = false, Nyp_is_set = false;
    bool dxp_is_set = false, dyp_is_set = false;

    // Axial region (plane through the axis at azimuth phipr). Nrpr is a half count,
    // Nzpr the full count along z.
    double zminpr = 0, zmaxpr = 0, rpr = 0, phipr = 0, Nrpr = 0, Nzpr = 0, drpr = 0, dzpr = 0;
    bool zminpr_is_set = false, phipr_is_set = false, Nrpr_is_set = false;
    bool Nzpr_is_set = false, drpr_is_set = false, dzpr_is_set = false;

    // Plane and view flags.
    bool is_poper = false, is_prodol = false, is_foc = false, is_scan = false;

    // Last field calculation.
    int Nx_G = 0, Ny_G = 0;
    QString file_to_calc;
    bool is_dl_press = false, is_press = false, is_intens = false, is_dl_intens = false;

    // Quality estimation.
    bool is_side = false, is_press_qual = false, is_intens_qual = false;
    int Nx_G_qual = 0, Ny_G_qual = 0;
    int Nx_G_qual_main = 0, Ny_G_qual_main = 0;
    int Nx_G_qual_side = 0, Ny_G_qual_side = 0;
    QList<double> contourLevels, contourLevels_main, contourLevels_side;
    QString file_to_calc_qual;
    QString file_to_calc_field_in_max;
    QString name_of_file_main_max_axial, name_of_file_side_max_axial;
    QString name_of_file_main_max_poper, name_of_file_side_max_poper;
    double XF_max_pos = 0, YF_max_pos = 0;
};

// The one instance, alive from before start-up until the process ends. (Not named
// `ws`: Qt 5 puts a deprecated stream manipulator of that name in the global namespace.)
extern WizardState wizard;
