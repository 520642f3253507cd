// The triangle record and the triangulation of the element-covered bowl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ovik/numeric_calc.h"
#include "ovik/triangle.h"

using namespace ovik;

namespace {

// An element placed on the bowl by hand, so these tests need nothing but the record.
Element elementAt(int id, double x, double y, double R) {
    Element e;
    e.ID = id;
    e.Center = {x, y, R - std::sqrt(R * R - x * x - y * y)};
    return e;
}

Array bowl(double aperture, double R, double a) {
    Array arr;
    arr.Aperture = aperture;
    arr.CurvatureRadius = R;
    arr.ElementRadius = a;
    arr.Frequency = 1e6;
    return arr;
}

double dist(const Point &p, const Point &q) {
    return std::hypot(p.X - q.X, p.Y - q.Y, p.Z - q.Z);
}

} // namespace

TEST(Triangle, CentroidHeronAreaAndProjection) {
    triangle t;
    t.V1 = {0, 0, 0};
    t.V2 = {3, 0, 0};
    t.V3 = {0, 4, 0};
    t.computeCentroids();
    EXPECT_DOUBLE_EQ(t.Center.X, 1);
    EXPECT_DOUBLE_EQ(t.Center.Y, 4.0 / 3);
    t.computeArea();
    EXPECT_DOUBLE_EQ(t.Area, 6);

    // A tilted triangle in 3D: area = |cross product| / 2.
    t.V1 = {0, 0, 0};
    t.V2 = {1, 0, 1};
    t.V3 = {0, 2, 0};
    t.computeArea();
    EXPECT_NEAR(t.Area, 0.5 * std::sqrt(4 + 0 + 4), 1e-15);

    // A degenerate (collinear) triangle has area 0, not NaN.
    t.V1 = {0, 0, 0};
    t.V2 = {0.1, 0.1, 0};
    t.V3 = {0.3, 0.3, 0};
    t.computeArea();
    EXPECT_EQ(t.Area, 0);

    // Projection puts every corner on the sphere about (0, 0, R), below its centre.
    const double R = 0.13;
    t.V1 = {0.01, 0.02, 0};
    t.V2 = {-0.05, 0.03, 0};
    t.V3 = {0.07, -0.06, 0};
    t.projectOnArray(R);
    for (const Point &p : {t.V1, t.V2, t.V3}) {
        EXPECT_NEAR(dist(p, {0, 0, R}), R, 1e-15);
        EXPECT_GT(p.Z, 0);
    }
    EXPECT_DOUBLE_EQ(t.V1.Z, R - std::sqrt(R * R - 0.01 * 0.01 - 0.02 * 0.02));
}

TEST(Triangle, IsNeedIsStrictCircleAtApexAndNarrowerRadiallyWhenTilted) {
    Array arr = bowl(0.2, 0.1, 0.01);
    arr.Elements.push_back(elementAt(0, 0, 0, arr.CurvatureRadius));
    triangle t;
    t.Center = {0.0099, 0, 0};
    EXPECT_TRUE(t.isNeed(arr));
    t.Center = {0, -0.0099, 0};
    EXPECT_TRUE(t.isNeed(arr));
    t.Center = {0.01, 0, 0}; // exactly on the rim
    EXPECT_FALSE(t.isNeed(arr));

    // Element at x = 0.06 on a bowl of R = 0.1: tilt β = asin(0.6), cos β = 0.8.
    Array tilted = bowl(0.2, 0.1, 0.01);
    tilted.Elements.push_back(elementAt(0, 0.06, 0, 0.1));
    t.Center = {0.06 + 0.0085, 0, 0}; // along the radial direction, beyond a·cos β
    EXPECT_FALSE(t.isNeed(tilted));
    t.Center = {0.06 - 0.0075, 0, 0}; // radial, inside a·cos β
    EXPECT_TRUE(t.isNeed(tilted));
    t.Center = {0.06, 0.0095, 0}; // across the radial direction, inside a
    EXPECT_TRUE(t.isNeed(tilted));

    Array none = bowl(0.2, 0.1, 0.01);
    t.Center = {0, 0, 0};
    EXPECT_FALSE(t.isNeed(none));
}

TEST(SliceOnTris, CornerOrderOfTheTwoTrianglesPerSquare) {
    // Aperture 2, N = 4: m = 2 squares per side of h = 1, rows from y = +1 down.
    Array arr = bowl(2, 1000, 10); // one huge element covers everything
    arr.Elements.push_back(elementAt(0, 0, 0, arr.CurvatureRadius));
    const auto tris = sliceOnTrisProper(arr, 4);
    ASSERT_EQ(tris.size(), 8u);
    auto flat = [](const Point &p) { return std::make_pair(p.X, p.Y); };
    using P = std::pair<double, double>;
    // Square (row 0, column 0): T1 then T2.
    EXPECT_EQ(flat(tris[0].V1), P(-1, 1));
    EXPECT_EQ(flat(tris[0].V2), P(-1, 0));
    EXPECT_EQ(flat(tris[0].V3), P(0, 1));
    EXPECT_EQ(flat(tris[1].V1), P(0, 1));
    EXPECT_EQ(flat(tris[1].V2), P(-1, 0));
    EXPECT_EQ(flat(tris[1].V3), P(0, 0));
    // Next square along the row, then the next row.
    EXPECT_EQ(flat(tris[2].V1), P(0, 1));
    EXPECT_EQ(flat(tris[4].V1), P(-1, 0));
    EXPECT_EQ(flat(tris[7].V3), P(1, -1));
    // Corners and centroid lie on the bowl; the area is that of the lifted triangle.
    for (const triangle &t : tris) {
        EXPECT_NEAR(dist(t.V1, {0, 0, 1000}), 1000, 1e-9);
        EXPECT_NEAR(t.Center.Z, (t.V1.Z + t.V2.Z + t.V3.Z) / 3, 1e-18);
        EXPECT_NEAR(t.Area, 0.5, 1e-6);
    }
}

TEST(SliceOnTris, KeptRegionFollowsTheElementsAndNotTheirOrder) {
    const double R = 0.13, a = 0.0035;
    Array arr = bowl(0.17, R, a);
    // No elements: no triangle at all (and no work).
    EXPECT_TRUE(sliceOnTrisProper(arr, 1000).empty());

    arr.Elements.push_back(elementAt(0, 0, 0, R));
    arr.Elements.push_back(elementAt(1, 0.05, 0.03, R));
    arr.Elements.push_back(elementAt(2, -0.06, -0.045, R));
    const int N = 1000;
    const auto tris = sliceOnTrisProper(arr, N);
    const double h = 0.17 / (N / 2);

    // Flat kept area per element: a circle at the apex, and for a tilted element
    // the region a² sin²ψ + b² cos²ψ > d², of area π (a² + b²) / 2, b = a cos β.
    double expected = M_PI * a * a;
    for (int e = 1; e < 3; ++e) {
        const double rho = std::hypot(arr.Elements[e].Center.X, arr.Elements[e].Center.Y);
        const double cb = std::cos(std::asin(rho / R));
        expected += M_PI * (a * a + a * a * cb * cb) / 2;
    }
    const double flatArea = tris.size() * h * h / 2;
    // Only triangles cut by a rim can be kept or dropped wrongly, each worth at
    // most half its area, with random signs: about 2·(2πa/h) such triangles per
    // element, so the count error is a random walk; allow six of its steps' spread.
    const double rimTriangles = 3 * 2 * (2 * M_PI * a / h);
    EXPECT_NEAR(flatArea, expected, 6 * std::sqrt(rimTriangles) * h * h / 4);

    // Every kept centroid lies on the bowl; areas are those of the lifted triangles.
    for (const triangle &t : tris) {
        EXPECT_NEAR(dist(t.Center, {0, 0, R}), R, 1e-6); // a chord's centroid sits just inside the sphere
        EXPECT_GE(t.Area, h * h / 2 * (1 - 1e-12));
        EXPECT_LT(t.Area, h * h / 2 * 1.5);
    }

    // Reordered elements keep the same triangles in the same order.
    Array reordered = arr;
    std::reverse(reordered.Elements.begin(), reordered.Elements.end());
    const auto again = sliceOnTrisProper(reordered, N);
    ASSERT_EQ(again.size(), tris.size());
    for (size_t t = 0; t < tris.size(); ++t) {
        EXPECT_EQ(again[t].Center.X, tris[t].Center.X);
        EXPECT_EQ(again[t].Center.Y, tris[t].Center.Y);
    }

    // The row pre-filter changes nothing: the literal test over all elements agrees,
    // also for a negative radius (it enters squared) and a negative aperture (the
    // same square walked from the opposite corner).
    auto literalCount = [N](const Array &array) {
        size_t literal = 0;
        const int m = N / 2;
        const double step = array.Aperture / m, half = array.Aperture / 2;
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i)
                for (int which = 0; which < 2; ++which) {
                    const double x0 = -half + i * step, x1 = -half + (i + 1) * step;
                    const double y0 = half - j * step, y1 = half - (j + 1) * step;
                    triangle t;
                    if (which == 0) {
                        t.V1 = {x0, y0, 0}; t.V2 = {x0, y1, 0}; t.V3 = {x1, y0, 0};
                    } else {
                        t.V1 = {x1, y0, 0}; t.V2 = {x0, y1, 0}; t.V3 = {x1, y1, 0};
                    }
                    t.computeCentroids();
                    literal += t.isNeed(array);
                }
        return literal;
    };
    EXPECT_EQ(literalCount(arr), tris.size());
    Array negative = arr;
    negative.ElementRadius = -a;
    EXPECT_EQ(sliceOnTrisProper(negative, N).size(), tris.size());
    negative = arr;
    negative.Aperture = -arr.Aperture;
    EXPECT_EQ(sliceOnTrisProper(negative, N).size(), literalCount(negative));
}

TEST(SliceOnTris, TooCoarseOrEmptyGivesNothing) {
    Array arr = bowl(0.17, 0.13, 0.0035);
    arr.Elements.push_back(elementAt(0, 0, 0, 0.13));
    EXPECT_TRUE(sliceOnTrisProper(arr, 1).empty());
    EXPECT_TRUE(sliceOnTrisProper(arr, 0).empty());
    EXPECT_TRUE(sliceOnTrisProper(arr, -10).empty());
    arr.ElementRadius = 0;
    EXPECT_TRUE(sliceOnTrisProper(arr, 100).empty());
}

TEST(TriangleSoA, PaddedWithZeroAreaCopies) {
    std::vector<triangle> tris(3);
    for (int t = 0; t < 3; ++t) {
        tris[t].Center = {double(t), 2.0 * t, 3.0 * t};
        tris[t].Area = 1 + t;
    }
    TriangleSoA soa(tris);
    EXPECT_EQ(soa.Count, 3u);
    ASSERT_EQ(soa.paddedCount() % TriangleSoA::kPad, 0u);
    EXPECT_EQ(soa.Y[1], 2);
    EXPECT_EQ(soa.Area[2], 3);
    for (size_t t = 3; t < soa.paddedCount(); ++t) {
        EXPECT_EQ(soa.Area[t], 0);
        EXPECT_EQ(soa.Z[t], 6);
    }
    EXPECT_EQ(TriangleSoA(std::vector<triangle>{}).paddedCount(), 0u);
}
