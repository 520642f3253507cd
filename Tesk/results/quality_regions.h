#pragma once
// The regions a quality estimation records: the field-calculation region and the
// focus-shift region of each run, on the axial or the transverse plane.

// Axial plane: first z (m), azimuth (degrees), nodes along z, points from the axis
// to the edge (axis included), steps across and along the axis (m).
struct AxialRegion {
    double Zminpr = 0;
    double Phipr = 0;
    int FNzpr = 0;
    int FNrpr = 0;
    double Drpr = 0;
    double Dzpr = 0;
};

// Transverse plane: z0 (m), half widths (m), points from the centre to the edge
// (centre included) and steps (m).
struct TransverseRegion {
    double Zop = 0;
    double Rxp = 0;
    double Ryp = 0;
    double FNxp = 0;
    double FNyp = 0;
    double Dxp = 0;
    double Dyp = 0;
};
