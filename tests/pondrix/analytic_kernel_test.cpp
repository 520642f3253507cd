// The analytic kernel against a term-by-term transcription of the far-field
// formulas (arctangent, hypotenuse, C library Bessel function, complex
// exponential), on every implementation this CPU can run.

#include "ovik/analytic_kernel.h"
#include "literal_far_field.h"
#include "ovik/analytic_calc.h"
#include "ovik_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

using namespace ovik;

namespace {

using ovik::kTwoPi;
using cd = std::complex<double>;

using literal_far_field::bowlElement;

// Sets each element's PhaseShift to the straight-line distance from its centre to (fx, fy, fz);
// the focus test below relies on this making every element's term at that point purely imaginary.
void focus(Array &a, double fx, double fy, double fz) {
    for (Element &e : a.Elements)
        e.PhaseShift = std::hypot(fx - e.Center.X, fy - e.Center.Y, fz - e.Center.Z);
}

// The order runs from Scalar to Avx512, and IsaRequestedByName takes back() as the best set, so
// the order matters; IsaSelection expects Scalar to be supported, so the list should never be
// empty.
std::vector<SimdIsa> supportedIsas() {
    std::vector<SimdIsa> v;
    for (SimdIsa i : {SimdIsa::Scalar, SimdIsa::Sse2, SimdIsa::Avx2, SimdIsa::Avx512})
        if (simdIsaSupported(i))
            v.push_back(i);
    return v;
}

// A bowl with a hole, elements on rings; frequency set so that k·a = ka.
Array ringArray(double ka, int rings, double a, double c) {
    Array arr;
    arr.CurvatureRadius = 0.13;
    arr.Aperture = 0.17;
    arr.ElementRadius = a;
    // Since k = f·2π/c, this frequency gives k = ka/a. Example: ka 12.6, a 0.003, c 1500 gives f ≈
    // 1.0027e6 Hz.
    arr.Frequency = ka / a * c / kTwoPi;
    int id = 0;
    for (int ring = 0; ring < rings; ++ring) {
        // Ring radii run evenly from 0.015 to 0.085; max(1, rings - 1) keeps a single ring from
        // dividing by zero. With 4 rings the step is about 0.0233.
        double rho = 0.015 + ring * 0.07 / std::max(1, rings - 1);
        // Rings hold 5, 8, 11, 14, ... elements, so 2, 3 and 4 rings give 13, 24 and 38 elements.
        int count = 5 + 3 * ring;
        for (int j = 0; j < count; ++j) {
            // The 0.3·ring offset turns each ring a little, so no two rings line up at the same
            // angles.
            double phi = kTwoPi * (j + 0.3 * ring) / count;
            arr.Elements.push_back(bowlElement(id++, rho * std::sin(phi), rho * std::cos(phi), 0.13));
        }
    }
    return arr;
}

struct PlaneCase {
    std::string name;
    double ka;
    double c;
    // Row j of `rows` lies at y and z interpolated linearly from (y0, z0) to (y1, z1); every row
    // spans x0..x1.
    double fx, fy, fz;     // focus
    double x0, x1;         // row extent
    double y0, y1, z0, z1; // row positions
};

// The case's name, also where ctest lists the case.
void PrintTo(const PlaneCase &c, std::ostream *os) { *os << c.name; }

class KernelAccuracy : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(KernelAccuracy, MatchesTheLiteralFormulasOnEveryIsa) {
    const PlaneCase &pc = GetParam();
    Array arr = ringArray(pc.ka, 4, 0.003, pc.c);
    focus(arr, pc.fx, pc.fy, pc.fz);
    AnalyticTerms terms = makeAnalyticTerms(arr, pc.c);

    const int nx = 23, rows = 7; // 23 is no multiple of any vector width: tails are covered
    std::vector<double> xs(nx);
    for (int i = 0; i < nx; ++i)
        xs[i] = pc.x0 + (pc.x1 - pc.x0) * i / (nx - 1);
    // The reference values are computed once, before any instruction set runs, and shared by all
    // of them.
    std::vector<cd> expected(nx * rows);
    double maxAbs = 0;
    for (int j = 0; j < rows; ++j) {
        double y = pc.y0 + (pc.y1 - pc.y0) * j / (rows - 1);
        double z = pc.z0 + (pc.z1 - pc.z0) * j / (rows - 1);
        for (int i = 0; i < nx; ++i) {
            expected[j * nx + i] = literal_far_field::elementsField(arr, pc.c, xs[i], y, z);
            maxAbs = std::max(maxAbs, std::abs(expected[j * nx + i]));
        }
    }
    // maxAbs scales the tolerance below. A field of all zeros would make that bound say nothing,
    // so it is refused.
    ASSERT_GT(maxAbs, 0);
    for (SimdIsa isa : supportedIsas()) {
        SCOPED_TRACE(simdIsaName(isa));
        std::vector<cd> got(nx);
        for (int j = 0; j < rows; ++j) {
            double y = pc.y0 + (pc.y1 - pc.y0) * j / (rows - 1);
            double z = pc.z0 + (pc.z1 - pc.z0) * j / (rows - 1);
            // `got` is reused for each row; only the current row's nodes are checked against
            // `expected`.
            analyticRowWith(isa, terms, xs.data(), nx, y, z, got.data());
            for (int i = 0; i < nx; ++i) {
                // modulus, and the value itself: the phase must be right too
                double err = std::abs(got[i] - expected[j * nx + i]);
                // The bound is relative to the largest value in the whole plane, not to each node,
                // so nodes near nulls are not held to relative accuracy.
                ASSERT_LE(err, 1e-9 * maxAbs) << "row " << j << " node " << i;
            }
        }
    }
}

// The lambda names each instance after PlaneCase::name, so each name must be unique and usable as
// a gtest test name.
INSTANTIATE_TEST_SUITE_P(
    Planes, KernelAccuracy,
    ::testing::Values(
        // transverse plane through the focus, 1 MHz-like k·a
        PlaneCase{"transverse", 12.6, 1500, 0, 0, 0.13, -0.01, 0.01, -0.01, 0.01, 0.13, 0.13},
        // axial plane from near the bowl to beyond the focus, steered off axis
        PlaneCase{"axial", 12.6, 1500, 0.004, -0.002, 0.12, -0.02, 0.02, 0, 0, 0.01, 0.25},
        // very small pistons: D stays near 1
        PlaneCase{"tinyKa", 0.05, 1500, 0, 0, 0.13, -0.05, 0.05, -0.03, 0.03, 0.05, 0.2},
        // large pistons, wide angles, points behind the bowl
        PlaneCase{"ka40", 40, 1480, 0, 0.01, 0.1, -0.3, 0.3, -0.2, 0.2, -0.1, 0.3},
        PlaneCase{"ka100", 100, 1540, 0.01, 0, 0.13, -0.12, 0.12, -0.12, 0.12, 0.005, 0.2},
        // far away: large phases
        PlaneCase{"far", 60, 343, 0, 0, 0.13, -2, 2, -1, 1, 3, 5}),
    [](const auto &info) { return info.param.name; });

// One piston at the apex: on its axis |p| = k a²/(2r). Off axis this is multiplied by 2J1(x)/x
// with x = k a sinθ.
TEST(AnalyticKernel, SinglePistonOnItsAxis) {
    Array arr;
    arr.ElementRadius = 0.004;
    arr.Frequency = 1e6;
    arr.Elements.push_back(bowlElement(0, 0, 0, 0.13));
    const double c = 1500, k = arr.Frequency * kTwoPi / c;
    AnalyticTerms terms = makeAnalyticTerms(arr, c);
    std::vector<double> xs = {0, 0.01};
    for (SimdIsa isa : supportedIsas()) {
        SCOPED_TRACE(simdIsaName(isa));
        cd out[2];
        analyticRowWith(isa, terms, xs.data(), 2, 0, 0.05, out);
        // With k ≈ 4188.8 rad/m, a = 0.004 and r = 0.05, the expected modulus is about 0.670.
        EXPECT_NEAR(std::abs(out[0]), k * 0.004 * 0.004 / 2 / 0.05, 1e-14);
        // r ≈ 0.05099 and sinθ = 0.01/r, so x ≈ 3.29.
        double r = std::hypot(0.01, 0.05), x = k * 0.004 * 0.01 / r;
        EXPECT_NEAR(std::abs(out[1]), k * 0.004 * 0.004 / 2 / r * 2 * ::j1(x) / x, 1e-14);
    }
}

TEST(AnalyticKernel, DirectivityOfEveryIsaMatchesTheBesselFunction) {
    // One piston at the apex with k·a = 300; a row at height h sweeps sin θ from
    // 0 to nearly 1, so x = k a sin θ covers 0 .. 300 densely, in every lane.
    Array arr;
    arr.ElementRadius = 0.01;
    // The same formula as in ringArray, here giving k·a = 300.
    arr.Frequency = 300 / arr.ElementRadius * 1500 / kTwoPi;
    arr.Elements.push_back(bowlElement(0, 0, 0, 0.13));
    const double k = arr.Frequency * kTwoPi / 1500, a = arr.ElementRadius, h = 0.002;
    AnalyticTerms terms = makeAnalyticTerms(arr, 1500);
    const int n = 4001;
    std::vector<double> xs(n);
    // xs runs from 0 to 0.5 quadratically. With h = 0.002, sinθ reaches about 0.99999, so x
    // reaches nearly 300.
    for (int i = 0; i < n; ++i)
        xs[i] = 0.5 * std::pow(double(i) / (n - 1), 2); // dense near the axis
    std::vector<cd> out(n);
    for (SimdIsa isa : supportedIsas()) {
        SCOPED_TRACE(simdIsaName(isa));
        analyticRowWith(isa, terms, xs.data(), n, 0, h, out.data());
        for (int i = 0; i < n; ++i) {
            double r = std::hypot(xs[i], h), x = k * a * (xs[i] / r);
            double want = x == 0 ? 1 : 2 * ::j1(x) / x;
            // Dividing by the on-axis amplitude k a²/(2r) leaves |D|. Only moduli are compared, so
            // the sign of 2J1(x)/x is dropped.
            double got = std::abs(out[i]) / (k * a * a / 2 / r); // |D|
            ASSERT_NEAR(got, std::abs(want), 1e-13) << "x = " << x;
        }
    }
}

TEST(AnalyticKernel, AtTheFocusEveryTermIsMinusITimesItsAmplitude) {
    Array arr = ringArray(10, 3, 0.0035, 1500);
    const double fx = 0.003, fy = -0.001, fz = 0.125;
    focus(arr, fx, fy, fz);
    cd expected = 0;
    const double k = arr.Frequency * kTwoPi / 1500, a = arr.ElementRadius;
    for (const Element &e : arr.Elements) {
        double dx = fx - e.Center.X, dy = fy - e.Center.Y, dz = fz - e.Center.Z;
        double r = std::sqrt(dx * dx + dy * dy + dz * dz);
        // This projects the offset onto the unit axis (-sinγ·sinφ, -sinγ·cosφ, cosγ). 1 - zl²/r²
        // is then sin² of the angle off that axis.
        double zl = -e.SinGamma * e.SinPhi * dx - e.SinGamma * e.CosPhi * dy + e.CosGamma * dz;
        double x = k * a * std::sqrt(1 - zl * zl / (r * r));
        // Because PhaseShift equals r at the focus, the propagation phase cancels and each term is
        // expected to be -i times its amplitude and directivity.
        expected += cd(0, -k * a * a / 2 / r * 2 * ::j1(x) / x);
    }
    AnalyticTerms terms = makeAnalyticTerms(arr, 1500);
    for (SimdIsa isa : supportedIsas()) {
        SCOPED_TRACE(simdIsaName(isa));
        cd out;
        // &fx serves as a row of one node.
        analyticRowWith(isa, terms, &fx, 1, fy, fz, &out);
        EXPECT_NEAR(out.real(), 0, 1e-12 * std::abs(expected));
        EXPECT_NEAR(out.imag(), expected.imag(), 1e-12 * std::abs(expected));
    }
}

// For the element at the node, r is zero. The result must stay finite and equal the sum over the
// other elements alone.
TEST(AnalyticKernel, NodeAtAnElementCentreTakesNothingFromThatElement) {
    Array arr = ringArray(12, 2, 0.0035, 1500);
    focus(arr, 0, 0, 0.13);
    const Element &hit = arr.Elements[3];
    Array others = arr;
    others.Elements.erase(others.Elements.begin() + 3);
    AnalyticTerms all = makeAnalyticTerms(arr, 1500), rest = makeAnalyticTerms(others, 1500);
    // the centre among ordinary nodes, in every lane position of a vector
    for (int at = 0; at < 9; ++at) {
        std::vector<double> xs(9);
        for (int i = 0; i < 9; ++i)
            xs[i] = hit.Center.X + (i - at) * 0.001;
        for (SimdIsa isa : supportedIsas()) {
            SCOPED_TRACE(simdIsaName(isa));
            std::vector<cd> got(9), want(9);
            analyticRowWith(isa, all, xs.data(), 9, hit.Center.Y, hit.Center.Z, got.data());
            // The reference computes only node `at`, with the terms of the array without element
            // 3.
            analyticRowWith(isa, rest, xs.data() + at, 1, hit.Center.Y, hit.Center.Z, want.data() + at);
            ASSERT_TRUE(std::isfinite(got[at].real()) && std::isfinite(got[at].imag()));
            EXPECT_NEAR(std::abs(got[at] - want[at]), 0, 1e-12 * std::abs(want[at]));
        }
    }
}

TEST(AnalyticKernel, ArgumentsBeyondTheVectorRangeStillMatchTheReference) {
    // phases of millions of radians (nodes 100 m away) and pistons with k·a = 2e6
    struct Case {
        double ka, y, z;
    } cases[] = {{60, 0, 100}, {2e6, 0.05, 0.2}};
    for (const Case &c : cases) {
        Array arr = ringArray(c.ka, 2, 0.003, 343);
        focus(arr, 0, 0, 0.13);
        AnalyticTerms terms = makeAnalyticTerms(arr, 343);
        std::vector<double> xs(21);
        for (int i = 0; i < 21; ++i)
            xs[i] = -0.1 + 0.01 * i;
        std::vector<cd> want(21), got(21);
        // The Scalar result is the reference here, not the literal formulas.
        analyticRowWith(SimdIsa::Scalar, terms, xs.data(), xs.size(), c.y, c.z, want.data());
        for (SimdIsa isa : supportedIsas()) {
            SCOPED_TRACE(simdIsaName(isa));
            analyticRowWith(isa, terms, xs.data(), xs.size(), c.y, c.z, got.data());
            for (int i = 0; i < 21; ++i)
                ASSERT_LE(std::abs(got[i] - want[i]), 1e-12 * std::abs(want[i])) << "node " << i;
        }
    }
}

TEST(AnalyticKernel, ArrayWithoutElementsGivesZero) {
    Array arr;
    arr.ElementRadius = 0.003;
    arr.Frequency = 1e6;
    AnalyticTerms terms = makeAnalyticTerms(arr, 1500);
    std::vector<double> xs(19, 0.01);
    for (SimdIsa isa : supportedIsas()) {
        // The output is prefilled with 7+7i, so the test also checks that every slot is
        // overwritten.
        std::vector<cd> out(19, cd(7, 7));
        analyticRowWith(isa, terms, xs.data(), xs.size(), 0, 0.1, out.data());
        for (cd v : out)
            EXPECT_EQ(v, cd(0, 0));
    }
}

TEST(AnalyticKernel, DirectivityMatchesTheBesselFunctionEverywhere) {
    // dense in x near the origin and over the range arrays reach, then sparse far out
    double worst = 0, at = 0;
    // pistonDirectivity takes x², not x, and is compared with 2J1(x)/x, which is 1 at x = 0.
    auto check = [&](double x) {
        double want = x == 0 ? 1 : 2 * ::j1(x) / x;
        double err = std::abs(pistonDirectivity(x * x) - want);
        if (err > worst) {
            worst = err;
            at = x;
        }
    };
    for (int i = 0; i <= 400000; ++i)
        check(i * 1e-4); // 0 .. 40
    // A ratio of 1.0001 from 40 to 1e5 gives roughly 78,000 points.
    for (double x = 40; x < 1e5; x *= 1.0001)
        check(x);
    // The fixed seed makes the random points the same on every run.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(0, 30);
    for (int i = 0; i < 100000; ++i)
        check(u(rng));
    EXPECT_LT(worst, 1e-13) << "at x = " << at;
    EXPECT_NEAR(pistonDirectivity(0), 1, 1e-15);
    // Only finiteness is required for an argument of 1e300.
    EXPECT_TRUE(std::isfinite(pistonDirectivity(1e300)));
}

TEST(AnalyticKernel, IsaRequestedByName) {
    const std::vector<SimdIsa> isas = supportedIsas();
    const SimdIsa best = isas.back();
    // A null name, an empty name, an upper-case name and an unknown name all fall back to the best
    // supported set.
    EXPECT_EQ(simdIsaFor(nullptr), best);
    EXPECT_EQ(simdIsaFor(""), best);
    EXPECT_EQ(simdIsaFor("AVX2"), best); // names are lower case
    EXPECT_EQ(simdIsaFor("neon"), best);
    for (SimdIsa isa : isas)
        EXPECT_EQ(simdIsaFor(simdIsaName(isa)), isa);
    for (SimdIsa isa : {SimdIsa::Sse2, SimdIsa::Avx2, SimdIsa::Avx512}) {
        // Naming an unsupported set also gives the best supported one.
        if (!simdIsaSupported(isa)) {
            EXPECT_EQ(simdIsaFor(simdIsaName(isa)), best);
        }
    }
}

TEST(AnalyticKernel, IsaSelection) {
    EXPECT_TRUE(simdIsaSupported(SimdIsa::Scalar));
    SimdIsa chosen = simdIsa();
    EXPECT_TRUE(simdIsaSupported(chosen));
    for (SimdIsa isa : supportedIsas()) {
        // setSimdIsa returns true for a supported set and makes simdIsa() report it.
        EXPECT_TRUE(setSimdIsa(isa));
        EXPECT_EQ(simdIsa(), isa);
    }
    for (SimdIsa isa : {SimdIsa::Scalar, SimdIsa::Sse2, SimdIsa::Avx2, SimdIsa::Avx512}) {
        if (!simdIsaSupported(isa)) {
            EXPECT_FALSE(setSimdIsa(isa));
        }
    }
    // The selection is shared state read by later tests, so the original choice is restored.
    setSimdIsa(chosen);
}

} // namespace

// The program's own path (the frame, its items of rows and the kernel shapes it
// forms) on grids of every orientation, with rows and items that leave partial
// vector blocks: on every instruction set each node gets, to the last bit, the
// value the row kernel gives it alone, whatever the thread count, and that value
// is the literal sum's.
TEST(AnalyticKernel, EveryGridShapeOnEveryIsaGivesTheRowKernelsValues) {
    struct Shape {
        const char *type;
        int nx, ny, nz;
    } shapes[] = {{"xy", 23, 5, 1},  {"yz", 1, 37, 9}, {"xz", 29, 1, 6},      {"x", 45, 1, 1},
                  {"y", 1, 50, 1},   {"z", 1, 1, 203}, {"volume", 5, 4, 13}, {"volume", 70, 2, 2}};
    Array arr = ringArray(12.6, 3, 0.003, 1500);
    focus(arr, 0.001, -0.002, 0.08);
    const Medium water = pondrix_test::waterMedium();
    const AnalyticTerms terms = makeAnalyticTerms(arr, water.SpeedOfSound);
    const SimdIsa saved = simdIsa();
    for (SimdIsa isa : supportedIsas()) {
        ASSERT_TRUE(setSimdIsa(isa));
        for (const Shape &s : shapes) {
            SCOPED_TRACE(std::string(simdIsaName(isa)) + " " + s.type + " " + std::to_string(s.nx) + "x" +
                         std::to_string(s.ny) + "x" + std::to_string(s.nz));
            // stepGrid builds the grid for each Shape. Its nx, ny and nz leave partial vector
            // blocks in rows and items.
            Field one = pondrix_test::stepGrid(s.type, s.nx, s.ny, s.nz, -0.004, -0.003, 0.06, 0.0007);
            Field many = one;
            // Output printed by AnalytCalcPressureField is captured and thrown away.
            testing::internal::CaptureStdout();
            AnalytCalcPressureField(one, 1, arr, water, false);
            AnalytCalcPressureField(many, 3, arr, water, false);
            testing::internal::GetCapturedStdout();
            // One thread and three threads must give identical values, to the last bit.
            ASSERT_EQ(one.Value, many.Value);
            double maxAbs = 0;
            for (const cd &v : one.Value)
                maxAbs = std::max(maxAbs, std::abs(v));
            ASSERT_GT(maxAbs, 0);
            for (int k = 0; k < s.nz; ++k)
                for (int j = 0; j < s.ny; ++j)
                    for (int i = 0; i < s.nx; ++i) {
                        const cd got = one.Value[one.index(i, j, k)];
                        cd alone;
                        analyticRowWith(isa, terms, &one.X[size_t(i)], 1, one.Y[size_t(j)], one.Z[size_t(k)], &alone);
                        // Each node must equal, exactly, the row kernel's value for that node
                        // computed alone, which rules out any effect of its position in a block.
                        ASSERT_EQ(got, alone) << i << " " << j << " " << k;
                        const cd literal =
                            literal_far_field::elementsField(arr, water.SpeedOfSound, one.X[i], one.Y[j], one.Z[k]);
                        // The literal sum is held only to the same plane-relative bound as
                        // KernelAccuracy.
                        ASSERT_LE(std::abs(got - literal), 1e-9 * maxAbs) << i << " " << j << " " << k;
                    }
        }
    }
    // Restores the set chosen before the test, because setSimdIsa changed it for all callers.
    setSimdIsa(saved);
}
