#pragma once
// The estimation runs of the quality windows: the main-maximum run in main_max
// and the side-maxima run in side_max, on the axial or the transverse plane. One
// algorithm for the four; the plane and the kind are values, not branches of it.
//
// A run refuses while our calculator still works in its folder, writes the input
// set (grid_calc.txt the focus positions, grid_scan.txt the field region), checks
// both regions, removes the done marker and the old results, starts the folder's
// script and shows the wait message; then it records the focus grid and its sizes.

#include "files/grid.h"

#include <QString>

#include <memory>
class QWidget;

namespace estimation_run {

enum class Plane { Axial, Transverse };
enum class Kind { Main, Side };

// One axis of a region: `count` points spaced `step` apart, either from the
// centre to the edge (centre included: 2·count − 1 nodes over ±(count − 1)·step)
// or from `min` on (count nodes).
struct Axis {
    double count = 0;
    double step = 0;
    double min = 0;
    bool fromCentre = false;

    double lo() const;
    double hi() const;
    int nodes() const;
};

// A region of a quality window: its plane (azimuth in degrees on the axial
// plane, z0 in metres on the transverse plane) and its two axes, first z and
// second r on the axial plane, first x and second y on the transverse one.
struct Region {
    double plane = 0;
    Axis first;
    Axis second;
};

// What became of a run: whether it got past its checks, and the grid of the
// focus positions when the calculator was started, for the caller to keep while
// it offers the run's result.
struct Outcome {
    bool checked = false;
    std::unique_ptr<Grid> grid;
};

// The check messages in their order; empty when both regions pass.
QString regionFault(Plane plane, const Region &field, const Region &shift);

// The run of one kind from one window. `field` is the field-calculation region
// (already stored in `wizard` by the window), `shift` the focus-shift region.
Outcome run(QWidget *window, Plane plane, Kind kind, const Region &field, const Region &shift);

// The work folder of a kind, with the application folder.
QString folderOf(Kind kind);

} // namespace estimation_run
