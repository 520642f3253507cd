// Physical validation of the numeric Rayleigh field for one element at the apex
// (what -one computes): against the exact on-axis field in the near field and
// against the analytic far-field model far out, within error bounds derived from
// the triangulation (see each test). The bounds shrink with the triangulation
// step h = aperture / (N / 2).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

#include "ovik/analytic_calc.h"
#include "ovik/exact_solution.h"
#include "ovik/numeric_calc.h"
#include "pondrix_support.h"

using namespace ovik;

namespace {

constexpr double kC = 1500, kFreq = 1e6, kA = 0.0035;
const double kK = kFreq * 6.283185307179586 / kC;

Array oneElementArray(double aperture, double R) {
    Array arr;
    arr.Aperture = aperture;
    arr.CurvatureRadius = R;
    arr.ElementRadius = kA;
    arr.Frequency = kFreq;
    arr.AddElement(0, 0, 0);
    return arr;
}

double keptArea(const std::vector<triangle> &tris) {
    double s = 0;
    for (const triangle &t : tris)
        s += t.Area;
    return s;
}

} // namespace

// Near field, on the axis, against exactSolutionZ. The exact field is the
// Rayleigh integral over the flat disk D; numCalc sums the centroid rule over the
// kept triangles K, lifted onto a cap of the bowl. Three error terms, each
// bounded separately:
//  - rim: K and D differ only in a band one cell wide along the rim, where the
//    integrand is e^{iks}/s (s the distance to the rim), so the error is
//    k/(2π s) · | |K| − πa² |;
//  - cells: the centroid rule is exact for a linear integrand; on a uniform grid
//    the second-order remainders of the interior cells cancel into a rim term of
//    order (k h)²/12 · (a/s)²;
//  - cap: a point at radius ρ of the cap stands sag = ρ²/(2R) above the plane,
//    shifting the phase by k·sag·z/r; integrated over the disk this is at most
//    k² z / (4R) · (a² − z² ln(1 + a²/z²)).
TEST(NumericValidation, NearFieldOnAxisAgreesWithTheExactSolution) {
    struct Case { double R; int N; } cases[] = {
        {100.0, 200}, // practically flat: cells and rim dominate
        {100.0, 600}, // three times finer: the bound is about ten times smaller
        {0.13, 400},  // the example bowl: the element's own curvature dominates
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.R << " N " << c.N);
        const Array arr = oneElementArray(0.008, c.R);
        const auto tris = sliceOnTrisProper(arr, c.N);
        const TriangleSoA soa(tris);
        const double h = arr.Aperture / (c.N / 2);
        const double areaError = std::abs(keptArea(tris) - std::numbers::pi * kA * kA);
        double worstRatio = 0;
        // z from λ/3 to twice the near-field length a²/λ: every zero and maximum.
        for (double z = 0.0005; z <= 0.012; z += 0.00025) {
            const double s = std::hypot(kA, z);
            const double rim = kK / (2 * std::numbers::pi * s) * areaError;
            const double cells = (kK * h) * (kK * h) / 12 * (kA / s) * (kA / s);
            const double cap = kK * kK * z / (4 * c.R) * (kA * kA - z * z * std::log(1 + kA * kA / (z * z)));
            const double bound = rim + cells + cap;
            const auto numeric = sumUpRaleigh(soa, {0, 0, z}, kK);
            const auto exact = exactSolutionOnZ(arr, kC, z);
            EXPECT_LE(std::abs(std::abs(numeric) - std::abs(exact)), bound) << "z " << z;
            worstRatio = std::max(worstRatio, std::abs(std::abs(numeric) - std::abs(exact)) / bound);
        }
        // The bound is not slack by orders of magnitude: it would catch a lost
        // prefactor or a misplaced triangle.
        EXPECT_GT(worstRatio, 0.05);
    }
}

// Far field, on the axis, against the analytic model (one piston's far field,
// k a²/(2z) on the axis). Relative gaps, each derived on the axis:
//  - area: the numeric field is proportional to the kept area: | |K|/πa² − 1 |;
//  - Fresnel and cap: the phase across the element is quadratic in ρ with
//    x = k a²/4 · |1/z − 1/R| at its mean; the far-field model drops it, which
//    lowers the modulus by x²/6;
//  - distance: the exact on-axis field has s + z = 2z (1 + a²/(4z²)) where the
//    far field has 2z: a²/(4z²).
// Off the axis the quadratic phase is a first-order perturbation: its part that
// differs from the mean is at most x in size and x/2 on average over the disk, so
// the modulus moves by at most x/2 of the on-axis value there.
TEST(NumericValidation, FarFieldAgreesWithTheAnalyticModel) {
    const double R = 0.13;
    for (int N : {500, 1000, 2000}) {
        SCOPED_TRACE(testing::Message() << "N " << N);
        const Array arr = oneElementArray(0.17, R);
        const auto tris = sliceOnTrisProper(arr, N);
        const TriangleSoA soa(tris);
        const double area = std::abs(keptArea(tris) / (std::numbers::pi * kA * kA) - 1);
        for (double z : {0.2, 0.3, 0.45, 0.7, 1.0}) {
            const double x = kK * kA * kA / 4 * std::abs(1 / z - 1 / R);
            const double relBound = area + x * x / 6 + kA * kA / (4 * z * z);
            const double numeric = std::abs(sumUpRaleigh(soa, {0, 0, z}, kK));
            const double analytic = std::abs(AnalytCalcElementsField(arr, kC, {0, 0, z}));
            EXPECT_NEAR(numeric / analytic, 1.0, 1.1 * relBound) << "z " << z;
        }
        // Across the main lobe and the first side lobes at z = 0.45 m.
        const double z = 0.45;
        const double axis = std::abs(AnalytCalcElementsField(arr, kC, {0, 0, z}));
        const double x = kK * kA * kA / 4 * std::abs(1 / z - 1 / R);
        for (double off = 0; off <= 0.2; off += 0.01) {
            const double numeric = std::abs(sumUpRaleigh(soa, {off, 0.3 * off, z}, kK));
            const double analytic = std::abs(AnalytCalcElementsField(arr, kC, {off, 0.3 * off, z}));
            EXPECT_LE(std::abs(numeric - analytic), axis * (area + x / 2)) << "off " << off;
        }
    }
}

namespace {

// Moduli on the axis from a YZ field file written for a grid with y = 0 first:
// z → value of the lines whose y is 0.
std::map<double, double> axisValues(const std::string &text) {
    std::map<double, double> values;
    const auto lines = pondrix_test::splitLines(text);
    for (size_t i = 7; i < lines.size(); ++i) {
        double y, z, v;
        if (std::sscanf(lines[i].c_str(), "%lf %lf %lf", &y, &z, &v) == 3 && y == 0)
            values[z] = v;
    }
    return values;
}

} // namespace

// The same comparisons through the program's modes as a user runs them with -one
// (numCalc always slices with N = 1000): a nearly flat bowl of 16 mm aperture, so
// the triangles are 32 µm wide. Bounds as above, plus the files' 6 decimals.
TEST(NumericValidation, ModesAgreeWhenRunWithOneElement) {
    using namespace pondrix_test;
    TempDir dir;
    const double aperture = 0.016, R = 100;
    writeFile(dir.path() / "array.txt", crlfLines({"Name: flat", "Aperture: 0.016", "R: 100", "a: 0.0035",
                                                   "f: 1e+06", "hole: 0"}));
    writeFile(dir.path() / "medium.txt", crlfLines({"Name: Water", "rho: 1000", "c: 1500", "C: 4200", "att: 0"}));
    writeFile(dir.path() / "focus.txt", crlfLines({"0", "0", "0.3"}));
    // Near field: y = 0 and 0.5 mm, z from 0.5 mm in steps of 0.5 mm.
    writeFile(dir.path() / "near.txt", crlfLines({"yz", "0", "2", "24", "0", "0.0005", "0.0005", "0.0005"}));
    writeFile(dir.path() / "far.txt", crlfLines({"yz", "0", "2", "4", "0", "0.2", "0.0005", "0.1"}));

    auto run = [&](const std::string &mode, const std::string &grid) {
        const RunResult r = runPondrix(dir.path(), {"-mode", mode, "-one", "-gridcalc", grid});
        EXPECT_EQ(r.exitCode, 0) << mode << r.out << r.err;
        return axisValues(readFile(dir.path() / "AbsField_YZ.txt"));
    };
    const auto numericNear = run("numCalc", "near.txt");
    const auto exactNear = run("exactSolutionZ", "near.txt");
    const auto numericFar = run("numCalc", "far.txt");
    const auto analyticFar = run("calc", "far.txt");
    ASSERT_EQ(numericNear.size(), 24u);
    ASSERT_EQ(exactNear.size(), 24u);
    ASSERT_EQ(numericFar.size(), 4u);
    ASSERT_EQ(analyticFar.size(), 4u);

    const Array arr = oneElementArray(aperture, R);
    const auto tris = sliceOnTrisProper(arr, 1000);
    const double h = aperture / 500;
    const double area = keptArea(tris);
    for (const auto &[z, numeric] : numericNear) {
        const double s = std::hypot(kA, z);
        const double rim = kK / (2 * std::numbers::pi * s) * std::abs(area - std::numbers::pi * kA * kA);
        const double cells = (kK * h) * (kK * h) / 12 * (kA / s) * (kA / s);
        const double cap = kK * kK * z / (4 * R) * (kA * kA - z * z * std::log(1 + kA * kA / (z * z)));
        EXPECT_NEAR(numeric, exactNear.at(z), rim + cells + cap + 1e-6) << "z " << z;
    }
    for (const auto &[z, numeric] : numericFar) {
        const double x = kK * kA * kA / 4 * std::abs(1 / z - 1 / R);
        const double relBound = std::abs(area / (std::numbers::pi * kA * kA) - 1) + x * x / 6 + kA * kA / (4 * z * z);
        EXPECT_NEAR(numeric, analyticFar.at(z), 1.1 * relBound * analyticFar.at(z) + 1e-6) << "z " << z;
    }
}
