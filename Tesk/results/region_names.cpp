/*
 * Converts between Region values and the fixed named fields and argument lists. axialRegion and
 * transverseRegion both call planeRegion, each with its own argument order. regionOf reads
 * WizardState's fields for one plane. The record classes unpack a run's field region into their
 * plain members and its shift region into the _main or _side members, chosen by folder. regions()
 * rebuilds all three Regions from those members. The result windows' SetType maps their bool to a
 * Plane, and their SetData builds regions from the named arguments while ignoring the unnamed
 * ones.
 */
#include "results/region_names.h"

#include "results/result_main_and_side_wnd.h"
#include "results/result_wnd.h"
#include "results/result_wnd_qual.h"
#include "wizard/wizard_state.h"

// Any folder other than SideMax yields the main region.
const Region &QualityRegions::shift(WorkFolder folder) const
{
    return folder == WorkFolder::SideMax ? side : main;
}

Region regionOf(const WizardState &s, Plane plane)
{
    // Only the named WizardState fields of the chosen plane are read; the other plane's are
    // ignored.
    return plane == Plane::Axial ? axialRegion(s.zminpr, s.phipr, s.Nzpr, s.Nrpr, s.drpr, s.dzpr)
                                 : transverseRegion(s.zop, s.Nxp, s.Nyp, s.dxp, s.dyp);
}

Region axialRegion(double zminpr, double phipr, double Nzpr, double Nrpr, double drpr, double dzpr)
{
    // The azimuth goes first, then z count, z step and first z, then the count and step across the
    // axis. record reads these back from at, first.count, first.step, first.min, second.count and
    // second.step.
    return planeRegion(Plane::Axial, phipr, Nzpr, dzpr, zminpr, Nrpr, drpr);
}

Region transverseRegion(double zop, double Nxp, double Nyp, double dxp, double dyp)
{
    // The transverse plane has no first coordinate of its own, so 0 goes where the axial call
    // passes zminpr.
    return planeRegion(Plane::Transverse, zop, Nxp, dxp, 0, Nyp, dyp);
}

// ---------------------------------------------------------------------------
// The quality windows' members. An axial window keeps its counts as whole numbers.

void AxialQualityRecord::record(WorkFolder folder, const Region &field, const Region &shift)
{
    Zminpr = field.first.min;
    Phipr = field.at;
    // int() drops any fraction of a count, because the axial members are int.
    FNzpr = int(field.first.count);
    FNrpr = int(field.second.count);
    Drpr = field.second.step;
    Dzpr = field.first.step;
    // The field region is overwritten on every run; only the shift region is split by folder. Any
    // folder other than MainMax writes the _side members.
    const bool main = folder == WorkFolder::MainMax;
    (main ? Zminpr_main : Zminpr_side) = shift.first.min;
    (main ? Phipr_main : Phipr_side) = shift.at;
    (main ? FNzpr_main : FNzpr_side) = int(shift.first.count);
    (main ? FNrpr_main : FNrpr_side) = int(shift.second.count);
    (main ? Drpr_main : Drpr_side) = shift.second.step;
    (main ? Dzpr_main : Dzpr_side) = shift.first.step;
}

QualityRegions AxialQualityRecord::regions() const
{
    return {Plane::Axial, axialRegion(Zminpr, Phipr, FNzpr, FNrpr, Drpr, Dzpr),
            axialRegion(Zminpr_main, Phipr_main, FNzpr_main, FNrpr_main, Drpr_main, Dzpr_main),
            axialRegion(Zminpr_side, Phipr_side, FNzpr_side, FNrpr_side, Drpr_side, Dzpr_side)};
}

void TransverseQualityRecord::record(WorkFolder folder, const Region &field, const Region &shift)
{
    Zop = field.at;
    // Rxp and Ryp are recorded from hi(), but transverseRegion takes no half width, so regions()
    // rebuilds without them.
    Rxp = field.first.hi();
    Ryp = field.second.hi();
    FNxp = field.first.count;
    FNyp = field.second.count;
    Dxp = field.first.step;
    Dyp = field.second.step;
    const bool main = folder == WorkFolder::MainMax;
    (main ? Zop_main : Zop_side) = shift.at;
    (main ? Rxp_main : Rxp_side) = shift.first.hi();
    (main ? Ryp_main : Ryp_side) = shift.second.hi();
    (main ? FNxp_main : FNxp_side) = shift.first.count;
    (main ? FNyp_main : FNyp_side) = shift.second.count;
    (main ? Dxp_main : Dxp_side) = shift.first.step;
    (main ? Dyp_main : Dyp_side) = shift.second.step;
}

QualityRegions TransverseQualityRecord::regions() const
{
    return {Plane::Transverse, transverseRegion(Zop, FNxp, FNyp, Dxp, Dyp),
            transverseRegion(Zop_main, FNxp_main, FNyp_main, Dxp_main, Dyp_main),
            transverseRegion(Zop_side, FNxp_side, FNyp_side, Dxp_side, Dyp_side)};
}

// ---------------------------------------------------------------------------
// The result windows' SetType and SetData…: the half widths (Srxp, Sryp) are
// derived from count and step where they are shown, so they are not kept.

namespace {

Plane planeOf(bool typeIsProdol)
{
    // true selects the axial plane.
    return typeIsProdol ? Plane::Axial : Plane::Transverse;
}

} // namespace

void Result_wnd::SetType(bool T)
{
    m_plane = planeOf(T);
}

void Result_wnd::SetData(double Szminpr, double Sphipr, int SNzpr, int SNrpr, double Sdrpr, double Sdzpr,
                         double Szop, double, double, double SNxp, double SNyp, double Sdxp, double Sdyp)
{
    // The half-width arguments (the 8th and 9th) are unnamed and ignored.
    m_regions = {transverseRegion(Szop, SNxp, SNyp, Sdxp, Sdyp),
                 axialRegion(Szminpr, Sphipr, SNzpr, SNrpr, Sdrpr, Sdzpr)};
}

void Result_Wnd_qual::SetType(bool T)
{
    m_plane = planeOf(T);
}

// The field-calculation region is not listed: only the focus-shift region (_qual).
void Result_Wnd_qual::SetData(double, double, int, int, double, double, double, double, double, double,
                              double, double, double, double Szminpr_qual, double Sphipr_qual,
                              int SNzpr_qual, int SNrpr_qual, double Sdrpr_qual, double Sdzpr_qual,
                              double Szop_qual, double, double, double SNxp_qual, double SNyp_qual,
                              double Sdxp_qual, double Sdyp_qual)
{
    m_regions = {transverseRegion(Szop_qual, SNxp_qual, SNyp_qual, Sdxp_qual, Sdyp_qual),
                 axialRegion(Szminpr_qual, Sphipr_qual, SNzpr_qual, SNrpr_qual, Sdrpr_qual, Sdzpr_qual)};
}

void Result_Main_and_Side_wnd::SetType(bool T)
{
    m_plane = planeOf(T);
}

// The field-calculation region is not listed: only the focus-shift regions.
void Result_Main_and_Side_wnd::SetData_prodol(double, double, int, int, double, double, double Szminpr_main,
                                              double Sphipr_main, int SNzpr_main, int SNrpr_main,
                                              double Sdrpr_main, double Sdzpr_main, double Szminpr_side,
                                              double Sphipr_side, int SNzpr_side, int SNrpr_side,
                                              double Sdrpr_side, double Sdzpr_side)
{
    // Each SetData_ call fills only its own plane's slot in m_main and m_side, and the other
    // plane's regions stay as they were.
    const int axial = int(Plane::Axial);
    m_main[axial] = axialRegion(Szminpr_main, Sphipr_main, SNzpr_main, SNrpr_main, Sdrpr_main, Sdzpr_main);
    m_side[axial] = axialRegion(Szminpr_side, Sphipr_side, SNzpr_side, SNrpr_side, Sdrpr_side, Sdzpr_side);
}

void Result_Main_and_Side_wnd::SetData_poper(double, double, double, double, double, double, double,
                                             double Szop_main, double, double, double SNxp_main,
                                             double SNyp_main, double Sdxp_main, double Sdyp_main,
                                             double Szop_side, double, double, double SNxp_side,
                                             double SNyp_side, double Sdxp_side, double Sdyp_side)
{
    // The transverse counterpart of SetData_prodol: it fills only the transverse slot, and its
    // unnamed arguments are ignored.
    const int transverse = int(Plane::Transverse);
    m_main[transverse] = transverseRegion(Szop_main, SNxp_main, SNyp_main, Sdxp_main, Sdyp_main);
    m_side[transverse] = transverseRegion(Szop_side, SNxp_side, SNyp_side, Sdxp_side, Sdyp_side);
}
