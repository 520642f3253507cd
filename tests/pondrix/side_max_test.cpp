// Side-maximum analysis: nearest-node search, the exclusion box, tie rules, the
// distance to the scan plane and the rows of side_maxes.txt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "ovik/field.h"
#include "ovik/field_analyzer.h"
#include "ovik/outdir.h"
#include "ovik_records.h"

namespace fs = std::filesystem;
using namespace ovik;

namespace {

Field planeXY(int nx, int ny, double minX, double minY, double step, double z = 0.1) {
    Field f;
    f.Type = "xy";
    f.Nx = nx;
    f.Ny = ny;
    f.Nz = 1;
    f.MinX = minX;
    f.MinY = minY;
    f.MinZ = z;
    f.Dx = f.Dy = step;
    f.Dz = 1;
    f.PrepareGrid();
    return f;
}

class OutDirTest : public pondrix_test::OutDirTest {
protected:
    std::string read(const std::string &name) const {
        std::ifstream in(m_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

const char *kHeader = "Focus_X\tFocus_Y\tFocus_Z\tSideMax_X\tSideMax_Y\tSideMax_Z\tAmpInFocus\tAmpInSideMax\t"
                      "DistaToScanPlane\tRatioMainSide\r\n";

} // namespace

struct NearestCase {
    const char *name;
    std::vector<double> nodes;
    double coord;
    int expected;
};

void PrintTo(const NearestCase &c, std::ostream *os) { *os << c.name; }

class NearestNode : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestNode, FindsIndex) {
    const NearestCase &c = GetParam();
    EXPECT_EQ(nearestNodeIndex(c.nodes, static_cast<int>(c.nodes.size()), c.coord), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestNode,
    ::testing::Values(NearestCase{"OnNode", {0.0, 0.001, 0.002, 0.003}, 0.002, 2},
                      NearestCase{"HalfwayTakesLater", {0.0, 0.25, 0.5, 0.75}, 0.375, 2},
                      NearestCase{"ExactHitEndsSearch", {0.0, 0.001, 0.001}, 0.001, 1},
                      NearestCase{"NearerLater", {0.0, 0.001, 0.002}, 0.0016, 2},
                      NearestCase{"BeyondOneMetre", {0.0, 0.001, 0.002}, 1.2, 0},
                      NearestCase{"ExactlyOneMetreCounts", {-0.5, 0.0}, 1.0, 1},
                      NearestCase{"NotANumber", {0.0, 0.001}, std::nan(""), 0},
                      NearestCase{"NoNodes", {}, 0.0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct DistanceCase {
    const char *name;
    double xf, yf, xs, ys;
    double expected;
    double tolerance = 0; // 0: within 4 ulps (EXPECT_DOUBLE_EQ)
};

void PrintTo(const DistanceCase &c, std::ostream *os) { *os << c.name; }

class CalcDistToScanPlane : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(CalcDistToScanPlane, IsTheDistanceFromThePlaneThroughTheAxisAndTheFocus) {
    const DistanceCase &c = GetParam();
    const double d = calcDistToScanPlane(c.xf, c.yf, c.xs, c.ys);
    if (c.tolerance > 0)
        EXPECT_NEAR(d, c.expected, c.tolerance);
    else
        EXPECT_DOUBLE_EQ(d, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcDistToScanPlane,
    ::testing::Values(
        DistanceCase{"FocusWithoutX", 0, 0.01, 0.003, 0.02, 0.003}, // the plane x = 0
        DistanceCase{"FocusOnTheAxis", 0, 0, -0.004, 1, 0.004},     // the plane x = 0 too
        DistanceCase{"Diagonal", 0.01, 0.01, 0.02, 0, 0.02 / std::sqrt(2.0), 1e-15},
        DistanceCase{"FocusWithoutY", 0.01, 0, 0.5, -0.003, 0.003}, // the plane y = 0
        DistanceCase{"SideMaximumInThePlane", 0.003, 0.004, -0.006, -0.008, 0, 1e-18},
        DistanceCase{"ThreeFourFive", -0.003, 0.004, 0.0085, 0.0095, 0.0125, 1e-16},
        // A focus whose x is tiny against its y: the plane is x = 0 but for
        // that much, where the slope y / x and its square overflow (the
        // issue's series at x = 1e-200, 1e-300, 1e-315 and 5e-324, the
        // example's side maxima).
        DistanceCase{"XOf1eMinus200", 1e-200, -0.001, -0.0085, 0.0095, 0.0085},
        DistanceCase{"XOf1eMinus300", 1e-300, 0.001, 0.0085, -0.0095, 0.0085},
        DistanceCase{"SubnormalX", 1e-315, -0.001, -0.0085, 0.0095, 0.0085},
        DistanceCase{"SmallestX", 5e-324, 0.001, 0.0085, -0.0095, 0.0085},
        DistanceCase{"SmallestNegativeX", -5e-324, 0.001, 0.0085, -0.0095, 0.0085},
        DistanceCase{"InfiniteSlope", 1e-300, 1e10, -0.0085, 0.0095, 0.0085},
        // Just either side of the switch to the inverse slope (2^500 = 3.27e150).
        DistanceCase{"SlopeOf1e150", 1e-152, 0.01, 0.0085, -0.0095, 0.0085, 1e-17},
        DistanceCase{"SlopeOf1e151", 1e-153, 0.01, 0.0085, -0.0095, 0.0085},
        // A tiny x with y = 0 still lies in the plane y = 0.
        DistanceCase{"SmallestXWithoutY", 5e-324, 0, -0.0085, 0.0075, 0.0075},
        DistanceCase{"XOf1eMinus200WithoutY", 1e-200, 0, -0.0085, -0.0075, 0.0075},
        // A y tiny against x: the plane y = 0, the slope underflows harmlessly.
        DistanceCase{"SubnormalY", 0.01, 1e-320, 0.0085, -0.0095, 0.0095},
        DistanceCase{"BothSmallest", 5e-324, 5e-324, 0.02, 0, 0.02 / std::sqrt(2.0), 1e-15},
        DistanceCase{"BothSubnormal", -0x1p-1060, 0x1p-1059, 0.002, 0.001, 0.005 / std::sqrt(5.0), 1e-17}),
    [](const auto &info) { return std::string(info.param.name); });

// Wherever the slope formula |m x_s - y_s| / sqrt(m^2 + 1), m = y / x,
// does not overflow, the distance is that formula's to the bit, so the side-max
// table of every ordinary focus reads as it did: foci on the micrometre lattice
// and series foci whose x is given with six significant digits, against side
// maxima around them.
TEST(CalcDistToScanPlaneOrdinary, IsTheSlopeFormulaToTheBit) {
    auto slopeFormula = [](double xf, double yf, double xs, double ys) {
        if (xf == 0) return std::fabs(xs);
        const double m = yf / xf;
        return std::fabs(m * xs - ys) / std::sqrt(m * m + 1);
    };
    std::vector<double> foci;
    for (int n = -200; n <= 200; n += 3) foci.push_back(n * 0.00025);
    for (double x : {1.23457e-5, -3.5e-6, 0.0123457, 1e-6, 2e-100})
        foci.push_back(x);
    std::vector<double> sides;
    for (int n = -40; n <= 40; n += 7) sides.push_back(n * 0.0005);
    for (double xf : foci)
        for (double yf : foci)
            for (double xs : sides)
                for (double ys : sides) {
                    const double d = calcDistToScanPlane(xf, yf, xs, ys), ref = slopeFormula(xf, yf, xs, ys);
                    ASSERT_TRUE(d == ref || (std::isnan(d) && std::isnan(ref)))
                        << xf << " " << yf << " " << xs << " " << ys << ": " << d << " against " << ref;
                }
}

// Analysis cases on a 21 x 21 plane with 1 mm steps around the origin, focus at
// the centre unless stated: values are put at chosen nodes over a floor.
struct AnalysisCase {
    const char *name;
    std::vector<std::tuple<int, int, double>> values; // i, j, modulus
    double xf, yf;
    int sideI, sideJ;      // expected side maximum node
    double sideValue;      // expected SideMaxValue
    int mainI, mainJ;      // expected main maximum node
};

void PrintTo(const AnalysisCase &c, std::ostream *os) { *os << c.name; }

class SideMaxAnalysis : public OutDirTest, public ::testing::WithParamInterface<AnalysisCase> {};

TEST_P(SideMaxAnalysis, FindsNodes) {
    const AnalysisCase &c = GetParam();
    Field f = planeXY(21, 21, -0.01, -0.01, 0.001);
    for (auto [i, j, v] : c.values)
        f.Value[f.index(i, j, 0)] = {0, v};
    OutFile none;
    const double ratio = f.MainSideMaxRationAndDistanceNEW(none, c.xf, c.yf, 0.1);
    EXPECT_EQ(f.SideMaxI, c.sideI);
    EXPECT_EQ(f.SideMaxJ, c.sideJ);
    EXPECT_EQ(f.SideMaxK, 0);
    EXPECT_DOUBLE_EQ(f.SideMaxValue, c.sideValue);
    EXPECT_EQ(f.MainMaxI, c.mainI);
    EXPECT_EQ(f.MainMaxJ, c.mainJ);
    EXPECT_DOUBLE_EQ(ratio, c.sideValue / f.Abs(c.mainI, c.mainJ, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideMaxAnalysis,
    ::testing::Values(
        // The box spans 5 nodes on each side of the focus node (10 +- 5).
        AnalysisCase{"EdgeOfBoxExcluded", {{10, 10, 10}, {15, 10, 5}, {16, 10, 4}}, 0, 0, 16, 10, 4, 10, 10},
        AnalysisCase{"CornerOfBoxExcluded", {{10, 10, 10}, {5, 5, 6}, {4, 10, 3}}, 0, 0, 4, 10, 3, 10, 10},
        // Equal side maxima: the first in i, j, k order stays.
        AnalysisCase{"SideTieSmallestI", {{10, 10, 10}, {18, 2, 3}, {2, 18, 3}, {2, 19, 3}}, 0, 0, 2, 18, 3, 10, 10},
        // Equal main maxima: the last in i, j, k order wins; both are outside
        // each other's box only through the side search.
        AnalysisCase{"MainTieLast", {{10, 10, 10}, {0, 20, 10}}, 0, 0, 0, 20, 10, 10, 10},
        // The box follows the focus, not the main maximum.
        AnalysisCase{"BoxAroundFocus", {{10, 10, 10}, {19, 19, 2}}, 0.009, 0.009, 10, 10, 10, 10, 10}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OutDirTest, BoxCoveringGridKeepsPreviousSideNode) {
    Field f = planeXY(5, 5, -0.002, -0.002, 0.001);
    f.Value[f.index(2, 2, 0)] = 3;
    f.Value[f.index(0, 4, 0)] = 2;
    f.SideMaxI = 3;
    f.SideMaxJ = 1;
    OutFile table = CreateTxtForSideMaxInfo();
    EXPECT_EQ(f.MainSideMaxRationAndDistanceNEW(table, 0, 0, 0.1), 0.0);
    table.close();
    EXPECT_EQ(f.SideMaxValue, 0.0);
    EXPECT_EQ(f.SideMaxI, 3);
    EXPECT_EQ(f.SideMaxJ, 1);
    EXPECT_EQ(read("side_maxes.txt"), std::string(kHeader) +
                                          "0.000000\t0.000000\t0.100000\t0.001000\t-0.001000\t0.100000\t"
                                          "3.000000\t0.000000\t0.001000\t0.000000\r\n");
}

TEST_F(OutDirTest, RowsOfTheTable) {
    Field f = planeXY(21, 21, -0.01, -0.01, 0.001);
    f.Value[f.index(12, 9, 0)] = 8;   // main lobe near the focus
    f.Value[f.index(19, 3, 0)] = {0, -2}; // side lobe at (0.009, -0.007)
    OutFile table = CreateTxtForSideMaxInfo();
    const double ratio = f.MainSideMaxRationAndDistanceNEW(table, 0.0021, -0.0012, 0.1);
    EXPECT_EQ(f.FocusI, 12);
    EXPECT_EQ(f.FocusJ, 9);
    EXPECT_EQ(f.FocusK, 0);
    EXPECT_DOUBLE_EQ(ratio, 0.25);
    // The row is on disk while the table is still open.
    const std::string early = read("side_maxes.txt");
    EXPECT_EQ(std::count(early.begin(), early.end(), '\n'), 2) << early;

    // All-zero field: ratio 0/0, written as NaN; side node unchanged.
    Field zero = planeXY(3, 2, 0, 0, 0.02);
    EXPECT_TRUE(std::isnan(zero.MainSideMaxRationAndDistanceNEW(table, 0.5, 0.5, 0.1)));
    table.close();

    const double m = -0.0012 / 0.0021;
    const double dist = std::fabs(m * 0.009 + 0.007) / std::sqrt(m * m + 1);
    char expectedDist[32];
    std::snprintf(expectedDist, sizeof expectedDist, "%.6f", dist);
    EXPECT_EQ(read("side_maxes.txt"),
              std::string(kHeader) + "0.002100\t-0.001200\t0.100000\t0.009000\t-0.007000\t0.100000\t8.000000\t"
                                     "2.000000\t" + expectedDist + "\t0.250000\r\n" +
                  "0.500000\t0.500000\t0.100000\t0.000000\t0.000000\t0.100000\t0.000000\t0.000000\t"
                  "0.000000\tNaN\r\n");
}

TEST(SideMaxAnalysisEmpty, GridWithoutNodesWritesNaNCoordinates) {
    Field f = planeXY(0, 3, 0, 0, 0.001);
    OutFile none;
    EXPECT_TRUE(std::isnan(f.MainSideMaxRationAndDistanceNEW(none, 0, 0, 0)));
    EXPECT_EQ(f.SideMaxValue, 0.0);
}
