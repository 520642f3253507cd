#pragma once
// The regions under the names the wizard has always given them. The runs, the
// shows and the result windows pass regions as values (wizard/region.h); the
// fixed names stand here alone, as thin adapters: WizardState's region fields,
// the argument lists of the result windows' SetType and SetData…, and the
// members in which a quality window keeps the regions of its runs. (A quality
// window's SetCalcData types a region into its form and stays with the form.)

#include "wizard/region.h"
#include "wizard/work_folders.h"

struct WizardState;

// The regions of a quality window's runs, all on the window's plane: the
// field-calculation region of the last run of either kind and the focus-shift
// region of the last run of each kind.
struct QualityRegions {
    Plane plane = Plane::Transverse;
    Region field, main, side;

    const Region &shift(WorkFolder folder) const; // main_max: main, side_max: side
};

// A plane's region as WizardState holds it: transverse zop, Nxp, Nyp, dxp, dyp;
// axial phipr, zminpr, Nzpr, dzpr, Nrpr, drpr.
Region regionOf(const WizardState &s, Plane plane);

// A region from the names of an argument list: lengths in metres, the azimuth
// in degrees, counts as the lists give them.
Region axialRegion(double zminpr, double phipr, double Nzpr, double Nrpr, double drpr, double dzpr);
Region transverseRegion(double zop, double Nxp, double Nyp, double dxp, double dyp);

// What a quality window records of its runs.
class QualityRecord {
public:
    // A run of the estimation in `folder` that got past its checks: its field
    // region and its focus-shift region.
    virtual void record(WorkFolder folder, const Region &field, const Region &shift) = 0;
    virtual QualityRegions regions() const = 0;

protected:
    ~QualityRecord() = default;
};

// The members of AxialQuality_wnd that hold its runs' regions.
class AxialQualityRecord : public QualityRecord {
public:
    // Field-calculation region of the last run of either kind.
    double Zminpr = 0, Phipr = 0;
    int FNzpr = 0, FNrpr = 0;
    double Drpr = 0, Dzpr = 0;
    // Focus-shift region of the last main-maximum and side-maxima run.
    double Zminpr_main = 0, Phipr_main = 0;
    int FNzpr_main = 0, FNrpr_main = 0;
    double Drpr_main = 0, Dzpr_main = 0;
    double Zminpr_side = 0, Phipr_side = 0;
    int FNzpr_side = 0, FNrpr_side = 0;
    double Drpr_side = 0, Dzpr_side = 0;

    void record(WorkFolder folder, const Region &field, const Region &shift) override;
    QualityRegions regions() const override;

protected:
    ~AxialQualityRecord() = default;
};

// The members of RadialQuality_wnd that hold its runs' regions.
class TransverseQualityRecord : public QualityRecord {
public:
    // Field-calculation region of the last run of either kind.
    double Zop = 0, Rxp = 0, Ryp = 0, FNxp = 0, FNyp = 0, Dxp = 0, Dyp = 0;
    // Focus-shift region of the last main-maximum and side-maxima run.
    double Zop_main = 0, Rxp_main = 0, Ryp_main = 0, FNxp_main = 0, FNyp_main = 0, Dxp_main = 0,
           Dyp_main = 0;
    double Zop_side = 0, Rxp_side = 0, Ryp_side = 0, FNxp_side = 0, FNyp_side = 0, Dxp_side = 0,
           Dyp_side = 0;

    void record(WorkFolder folder, const Region &field, const Region &shift) override;
    QualityRegions regions() const override;

protected:
    ~TransverseQualityRecord() = default;
};
