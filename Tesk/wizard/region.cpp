/*
 * Turns a region's axes into node counts and coordinate ranges, and from them builds the
 * calculator's grid-file lines, the run's Grid and the messages of the region checks. planeRegion
 * sets each axis's shape from the plane's traits. Every later function reads that shape only
 * through nodeCount, lo and hi, so an axis from the centre and one from its minimum go through the
 * same code. One fault function serves the field and the estimation checks; only the count order
 * and the number of regions differ.
 */
#include "wizard/region.h"

#include "wizard/RectIn.h"
#include "wizard/messages.h"

#include <initializer_list>

double Axis::nodeCount() const
{
    // Count 3 with step 0.5 from the centre gives 5 nodes over −1..1; from a minimum of 2 it gives
    // 3 nodes over 2..3.
    return fromCentre ? 2 * count - 1 : count;
}

double Axis::lo() const
{
    return fromCentre ? -(count - 1) * step : min;
}

double Axis::hi() const
{
    return fromCentre ? (count - 1) * step : min + (count - 1) * step;
}

Region planeRegion(Plane plane, double at, double firstCount, double firstStep, double firstMin,
                   double secondCount, double secondStep)
{
    const bool fromMin = planeTraits(plane).firstFromMin;
    // firstMin is kept only for an axis that starts at its minimum and is 0 otherwise; the second
    // axis always runs from the centre.
    return {plane, at, {firstCount, firstStep, fromMin ? firstMin : 0, !fromMin},
            {secondCount, secondStep, 0, true}};
}

PlaneRegions noRegions()
{
    return {planeRegion(Plane::Transverse, 0, 0, 0, 0, 0, 0), planeRegion(Plane::Axial, 0, 0, 0, 0, 0, 0)};
}

double planeAngleOf(const Region &r)
{
    return r.plane == Plane::Axial ? input_set::planeAngle(r.at) : 0.0;
}

input_set::GridLines gridLines(const Region &r)
{
    const PlaneTraits &p = planeTraits(r.plane);
    const Axis *axes[2] = {&r.first, &r.second};
    // fileOrder holds axis indices (0 first, 1 second), so a and b come in the file's order, which
    // may differ from the plots' order.
    const Axis &a = *axes[p.fileOrder[0]];
    const Axis &b = *axes[p.fileOrder[1]];
    // The fixed coordinate of a "yz" plane is x = 0: the azimuth turns the array instead.
    const double fixed = r.plane == Plane::Transverse ? r.at : 0.0;
    return {QString::fromLatin1(p.gridType), fixed, a.nodeCount(), b.nodeCount(), a.lo(), b.lo(), a.step,
            b.step};
}

Grid gridOf(const Region &r)
{
    return Grid(int(r.first.nodeCount()), int(r.second.nodeCount()), r.first.step, r.second.step, r.first.lo(),
                r.first.hi(), r.second.lo(), r.second.hi());
}

namespace {

using namespace tesk::msg;

QString letter(const Region &r, int axis)
{
    return QLatin1String(planeTraits(r.plane).letters[axis]);
}

const Axis &axisOf(const Region &r, int axis)
{
    return axis == 0 ? r.first : r.second;
}

struct Named {
    const Region &region;
    const QString &name;
};

// The one check of both runs: the counts of each region in turn, along the axes
// in `countOrder`; with two regions the second inside the first; then the steps
// of every region along each axis, in the plane's order.
QString fault(std::initializer_list<Named> regions, std::array<int, 2> countOrder)
{
    // Each region has all its counts checked before the next region. A count of 1 from the centre
    // would give a single node.
    for (const Named &n : regions)
        for (int axis : countOrder)
            if (axisOf(n.region, axis).count <= 1)
                return kTooFewPoints.arg(n.name, letter(n.region, axis));
    // Containment is checked only once every count has passed, and only with two regions; the
    // first one listed is the outer one.
    if (regions.size() == 2) {
        const Region &outer = regions.begin()->region;
        const Region &inner = (regions.begin() + 1)->region;
        if (!RectIn(outer.first.lo(), outer.first.hi(), outer.second.lo(), outer.second.hi(), inner.first.lo(),
                    inner.first.hi(), inner.second.lo(), inner.second.hi()))
            return kShiftOutsideField;
    }
    const Region &any = regions.begin()->region;
    // The axis is the outer loop, so a zero step along the file's first axis in either region is
    // reported before any zero step along the second. The letter is taken from the first region.
    for (int axis : planeTraits(any.plane).fileOrder)
        for (const Named &n : regions)
            if (axisOf(n.region, axis).step == 0)
                return kZeroStep.arg(letter(any, axis));
    return {};
}

} // namespace

QString fieldRegionFault(const Region &region)
{
    const int *order = planeTraits(region.plane).fileOrder;
    return fault({{region, kRegion}}, {order[0], order[1]});
}

QString estimationRegionFault(const Region &field, const Region &shift)
{
    // Here counts go first axis then second, not in file order. The field region is listed first,
    // so it is the outer one of the containment check.
    return fault({{field, kFieldRegion}, {shift, kShiftRegion}}, {0, 1});
}
