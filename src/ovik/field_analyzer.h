#pragma once
// Side-maximum analysis of one computed field: the focus node, the main maximum,
// the largest value outside a small box around the focus and its distance from the
// vertical plane through the array axis and the focus. One row of side_maxes.txt
// per analysis.

#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

#include "ovik/field.h"
#include "ovik/outdir.h"

namespace ovik {

// Half sizes of the box around the focus that holds the main lobe, m.
inline constexpr double kSpotHalfX = 0.005;
inline constexpr double kSpotHalfY = 0.005;
inline constexpr double kSpotHalfZ = 0.015;

// Index of the node nearest to coord among the first n nodes: only nodes within
// 1 m count, of two equally near nodes the later wins, and an exact hit ends the
// search. 0 when no node is that near (or coord is not a number).
int nearestNodeIndex(const std::vector<double> &nodes, int n, double coord);

// Distance in the x-y plane of the side maximum from the line through the origin
// and the focus (the plane x = 0 when the focus has x = 0). Finite for every
// finite focus and side maximum, however small or large the focus' x is against
// its y: a focus with x = 5e-324 and y = 0 lies in the plane y = 0, one with
// x = 1e-300 and y = 0.001 next to the plane x = 0.
double calcDistToScanPlane(double x_focus, double y_focus, double x_side_max, double y_side_max);

// The side-max table's ten columns, in order, as its header line names them,
// and a row's values in that order.
inline constexpr const char *kSideMaxColumns[] = {"Focus_X",      "Focus_Y",      "Focus_Z",
                                                  "SideMax_X",    "SideMax_Y",    "SideMax_Z",
                                                  "AmpInFocus",   "AmpInSideMax", "DistaToScanPlane",
                                                  "RatioMainSide"};
inline constexpr std::size_t kSideMaxColumnCount = std::size(kSideMaxColumns);
std::array<double, kSideMaxColumnCount> sideMaxRowValues(const SideMaxRow &row);

// Creates side_maxes.txt in the output folder and writes its header line; the
// table is a record file (rows written in place). Throws OutputError on failure.
OutFile CreateTxtForSideMaxInfo();

// One TAB-separated row of ten numbers, passed to the file in one write
// (nothing without a file); throws OutputError when it does not reach the file.
void AddSideMaxInfo(OutFile &infoFile, double x_f, double y_f, double z_f, double x_s, double y_s,
                    double z_s, double amp_f, double amp_s, double dist, double ratio);
void AddSideMaxInfo(OutFile &infoFile, const SideMaxRow &row);

} // namespace ovik
