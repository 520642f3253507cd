#include "ovik/triangle.h"

#include <algorithm>
#include <cmath>

namespace ovik {

void triangle::computeCentroids() {
    Center.X = (V1.X + V2.X + V3.X) / 3;
    Center.Y = (V1.Y + V2.Y + V3.Y) / 3;
    Center.Z = (V1.Z + V2.Z + V3.Z) / 3;
}

namespace {
double distance(const Point &a, const Point &b) {
    const double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double bowlHeight(double R, double x, double y) {
    // A corner beyond the sphere's equator (possible only when the aperture is
    // wider than 2R) is put on the equator rather than turned into a NaN that
    // would poison every node's sum.
    return R - std::sqrt(std::max(0.0, R * R - x * x - y * y));
}
} // namespace

void triangle::computeArea() {
    const double l1 = distance(V1, V2);
    const double l2 = distance(V1, V3);
    const double l3 = distance(V2, V3);
    const double s = (l1 + l2 + l3) * 0.5;
    // Rounding can make the product of a degenerate triangle slightly negative.
    Area = std::sqrt(std::max(0.0, (s - l1) * s * (s - l2) * (s - l3)));
}

void triangle::projectOnArray(double R) {
    V1.Z = bowlHeight(R, V1.X, V1.Y);
    V2.Z = bowlHeight(R, V2.X, V2.Y);
    V3.Z = bowlHeight(R, V3.X, V3.Y);
}

bool triangle::isNeed(const Array &array) const {
    const double a2 = array.ElementRadius * array.ElementRadius;
    for (const Element &e : array.Elements) {
        const double ex = e.Center.X, ey = e.Center.Y;
        const double dx = Center.X - ex, dy = Center.Y - ey;
        const double d2 = dx * dx + dy * dy;
        if (!(a2 > d2))
            continue;
        // The element disk seen from above is an ellipse: semi-axis a across the
        // radial direction, a·cos(tilt) along it.
        const double beta = std::asin(std::hypot(ex, ey) / array.CurvatureRadius);
        const double cb = std::cos(beta);
        const double b2 = cb * cb * a2;
        if (b2 > d2)
            return true;
        const double psi = std::atan2(ey, ex) - std::atan2(dy, dx);
        const double sp = std::sin(psi), cp = std::cos(psi);
        if (a2 * sp * sp + b2 * cp * cp > d2)
            return true;
    }
    return false;
}

namespace {
std::vector<TriangleCentroid> centroidsOf(const std::vector<triangle> &tris) {
    std::vector<TriangleCentroid> list;
    list.reserve(tris.size());
    for (const triangle &t : tris)
        list.push_back({t.Center.X, t.Center.Y, t.Center.Z, t.Area});
    return list;
}
} // namespace

TriangleSoA::TriangleSoA(const std::vector<triangle> &tris) {
    const std::vector<TriangleCentroid> list = centroidsOf(tris);
    *this = TriangleSoA(std::vector<const std::vector<TriangleCentroid> *>{&list});
}

TriangleSoA::TriangleSoA(const std::vector<const std::vector<TriangleCentroid> *> &parts) {
    for (const auto *part : parts)
        Count += part->size();
    const std::size_t padded = (Count + kPad - 1) / kPad * kPad;
    X.resize(padded);
    Y.resize(padded);
    Z.resize(padded);
    Area.resize(padded, 0.0);
    std::size_t t = 0;
    for (const auto *part : parts)
        for (const TriangleCentroid &tri : *part) {
            X[t] = tri.X;
            Y[t] = tri.Y;
            Z[t] = tri.Z;
            Area[t] = tri.Area;
            ++t;
        }
    if (Count) {
        Box[0] = Box[1] = X[0];
        Box[2] = Box[3] = Y[0];
        Box[4] = Box[5] = Z[0];
    }
    for (t = 0; t < Count; ++t) {
        Box[0] = std::min(Box[0], X[t]);
        Box[1] = std::max(Box[1], X[t]);
        Box[2] = std::min(Box[2], Y[t]);
        Box[3] = std::max(Box[3], Y[t]);
        Box[4] = std::min(Box[4], Z[t]);
        Box[5] = std::max(Box[5], Z[t]);
    }
    // Padding: a real centroid with no area adds exactly nothing.
    const Point last = Count ? Point{X[Count - 1], Y[Count - 1], Z[Count - 1]} : Point{};
    for (t = Count; t < padded; ++t) {
        X[t] = last.X;
        Y[t] = last.Y;
        Z[t] = last.Z;
    }
}

} // namespace ovik
