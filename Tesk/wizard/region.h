#pragma once
// One region of a plane as a value: the plane, where it lies on the array and
// its two axes. The form makes it, the run writes it into the calculator's grid
// files and checks it, the run's grid is made from it, and the result windows
// list it. Lengths in metres.

#include "files/grid.h"
#include "wizard/input_set.h"
#include "wizard/plane.h"

#include <QString>

#include <array>

// One axis of a region: `count` points `step` apart, either from the centre to
// the edge (centre included: 2·count − 1 nodes over ±(count − 1)·step) or from
// `min` on (count nodes). Counts are whole numbers held in doubles, as the
// forms and WizardState hold them.
struct Axis {
    double count = 0;
    double step = 0;
    double min = 0; // the first node of an axis that starts at its minimum
    bool fromCentre = true;

    double nodeCount() const;
    double lo() const;
    double hi() const;
};

// `at` fixes the plane on the array: z0 (m) of a transverse plane, the azimuth
// (degrees) of an axial one. `first` and `second` are the plots' horizontal and
// vertical axes: x and y, or z and r. Make regions with planeRegion, which gives
// the axes the shape of their plane.
struct Region {
    Plane plane = Plane::Transverse;
    double at = 0;
    Axis first;
    Axis second;
};

// A region of the plane's type: a transverse x and y from the centre, an axial
// z from `firstMin` and r from the axis.
Region planeRegion(Plane plane, double at, double firstCount, double firstStep, double firstMin,
                   double secondCount, double secondStep);

// A region of each plane, by plane, with nothing in it yet: what a window
// that lists regions of either plane holds before it is given one.
using PlaneRegions = std::array<Region, 2>;
PlaneRegions noRegions();

// The angle (radians) by which the element positions and the focus of the
// plane's input set are turned: the azimuth of an axial plane, 0 otherwise.
double planeAngleOf(const Region &r);

// The region as the calculator's grid file holds it.
input_set::GridLines gridLines(const Region &r);

// The grid of the run over the region: (nodes, steps, ranges) along the first
// axis, then the second; counts truncated to whole nodes.
Grid gridOf(const Region &r);

// The checks of a run's regions, as the message of the first that fails; empty
// when all pass. A field calculation: both counts, then both steps, in the
// plane's order of axes (x, y; r, z). An estimation: the counts of the
// field-calculation region, then of the focus-shift region (x, y; z, r), the
// focus-shift region inside the other, then the steps of both along each axis
// in the plane's order.
QString fieldRegionFault(const Region &region);
QString estimationRegionFault(const Region &field, const Region &shift);
