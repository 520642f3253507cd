// Focus scans and series steps: the stored element far fields against the direct
// sum, the progress reports, empty focus grids and the series visiting orders.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ovik/analytic_calc.h"
#include "ovik/array.h"
#include "ovik/field.h"
#include "ovik/focus_scan.h"
#include "ovik/outdir.h"
#include "ovik/run_error.h"
#include "ovik_records.h"
#include "pondrix_support.h"

using namespace ovik;
using pondrix_test::TempDir;

namespace {

Array smallArray() {
    Array a = pondrix_test::bowlArray(0.17, 0.13, 0.0035, 1e6);
    a.Name = "test";
    const double xy[][2] = {{0, 0.02}, {0.02, 0}, {-0.03, 0.01}, {0.01, -0.04}, {-0.05, -0.03}, {0.06, 0.02}, {0, -0.07}};
    int id = 0;
    for (auto [x, y] : xy)
        a.AddElement(id++, x, y);
    return a;
}

Medium water() { return pondrix_test::waterMedium(); }
using pondrix_test::stepGrid;

// Runs the scan in a temporary output folder; returns the console text (with a
// refused scan's message after "--refused--").
std::string scan(Field &focus, Field &field, Array &array, std::size_t budget, int procNum = 2) {
    TempDir dir;
    const std::string old = OutDir;
    OutDir = dir.path().string();
    testing::internal::CaptureStdout();
    std::string refused;
    try {
        scanFocusForSideMaxes(focus, procNum, field, array, water(), budget);
    } catch (const RunError &e) {
        refused = "\n--refused--\n" + std::to_string(e.exitCode()) + " " + e.console();
    }
    std::string out = testing::internal::GetCapturedStdout() + refused;
    out += "\n--table--\n" + pondrix_test::readFile(dir.path() / "side_maxes.txt");
    OutDir = old;
    return out;
}

std::vector<std::string> matching(const std::string &text, const std::string &pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (const std::string &line : pondrix_test::splitLines(text))
        if (std::regex_search(line, re))
            found.push_back(line);
    return found;
}

} // namespace

// Every instruction set this CPU runs: the stored far fields against the direct
// sum, on rows of several lane groups (37 nodes: a full block of four groups and
// a partial one) and on several z-planes, so several workers fill and read.
namespace ovik {
// The instruction set's name where a case prints its parameter (ctest lists it).
static void PrintTo(SimdIsa isa, std::ostream *os) { *os << simdIsaName(isa); }
} // namespace ovik

class StoredFarFields : public ::testing::TestWithParam<SimdIsa> {
protected:
    void SetUp() override {
        m_saved = simdIsa();
        if (!setSimdIsa(GetParam()))
            GTEST_SKIP() << "this CPU cannot run " << simdIsaName(GetParam());
    }
    void TearDown() override { setSimdIsa(m_saved); }
    SimdIsa m_saved = SimdIsa::Scalar;
};

TEST_P(StoredFarFields, GiveTheDirectSum) {
    // A volume of rows of several lane groups, a plane along y and z whose rows
    // of one node share their lane groups, and a z line longer than one item.
    struct Shape {
        const char *type;
        int nx, ny, nz;
    } shapes[] = {{"volume", 37, 3, 4}, {"yz", 1, 23, 11}, {"z", 1, 1, 200}};
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.type);
        Array array = smallArray();
        Field focusDirect = stepGrid("xy", 2, 2, 1, -0.002, -0.001, 0.12, 0.003);
        Field focusStored = focusDirect;
        Field fieldDirect = stepGrid(s.type, s.nx, s.ny, s.nz, -0.018, -0.002, 0.11, 0.001);
        Field fieldStored = fieldDirect;

        const std::string direct = scan(focusDirect, fieldDirect, array, 0, 3);
        const std::string stored = scan(focusStored, fieldStored, array, kFarFieldStoreBudget, 3);

        double largest = 0;
        for (const auto &v : fieldDirect.Value)
            largest = std::max(largest, std::abs(v));
        ASSERT_GT(largest, 0);
        for (size_t n = 0; n < fieldDirect.Value.size(); ++n)
            ASSERT_LE(std::abs(fieldDirect.Value[n] - fieldStored.Value[n]), 1e-12 * largest) << n;
        for (size_t n = 0; n < focusDirect.Value.size(); ++n) {
            EXPECT_NEAR(focusDirect.Value[n].real(), focusStored.Value[n].real(), 1e-12);
            EXPECT_EQ(focusStored.Value[n].imag(), 0.0);
        }
        EXPECT_EQ(fieldDirect.SideMaxI, fieldStored.SideMaxI);
        EXPECT_EQ(fieldDirect.MainMaxK, fieldStored.MainMaxK);
        // The same lines either way, but for the measured times.
        const auto withoutTimes = [](const std::string &s) {
            return std::regex_replace(s, std::regex("(took|Remaining:) [^\\n]*"), "$1 T");
        };
        EXPECT_EQ(withoutTimes(direct), withoutTimes(stored));
    }
}

TEST(StoredFarFieldsMemory, PlanesAlongYOrZNeedNoMoreThanATransversePlane) {
    const Array array = smallArray();
    const std::size_t xy = ElementFarFields::bytesNeeded(stepGrid("xy", 101, 101, 1, 0, 0, 0.1, 0.001), array);
    EXPECT_LE(ElementFarFields::bytesNeeded(stepGrid("yz", 1, 101, 101, 0, 0, 0.1, 0.001), array), xy);
    EXPECT_LE(ElementFarFields::bytesNeeded(stepGrid("xz", 101, 1, 101, 0, 0, 0.1, 0.001), array), xy);
    // within a few per cent of the values themselves
    EXPECT_LE(xy, std::size_t(101 * 101 * 7 * 16 * 1.05));
}

INSTANTIATE_TEST_SUITE_P(Isa, StoredFarFields,
                         ::testing::Values(SimdIsa::Scalar, SimdIsa::Sse2, SimdIsa::Avx2,
                                           SimdIsa::Avx512),
                         [](const auto &info) { return std::string(simdIsaName(info.param)); });

TEST(SideMaxScan, ProgressTableAndMessages) {
    Array array = smallArray();
    Field focus = stepGrid("xy", 2, 2, 1, -0.002, 0.0, 0.13, 0.004);
    Field field = stepGrid("xy", 9, 9, 1, -0.008, -0.008, 0.13, 0.002);
    const std::string out = scan(focus, field, array, kFarFieldStoreBudget);

    const auto reports = matching(out, "^Calculated: ");
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], "Calculated: 0%. Can't define remaining time");
    EXPECT_EQ(reports[1].rfind("Calculated: 25%. Remaining: ", 0), 0u);
    EXPECT_EQ(reports[2].rfind("Calculated: 50%. Remaining: ", 0), 0u);
    EXPECT_EQ(reports[3].rfind("Calculated: 75%. Remaining: ", 0), 0u);
    EXPECT_EQ(out.rfind("Focus scanning for Side Maxes has started\nField calculation has started on ", 0), 0u);
    EXPECT_EQ(matching(out, "^Field calculation has finished").size(), 4u);
    EXPECT_EQ(matching(out, "^Focus scanning for Side Maxes has finished. It took ").size(), 1u);

    // Rows in focus order, x fastest.
    const auto rows = matching(out.substr(out.find("--table--")), "\t0\\.130000\t");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].rfind("-0.002000\t0.000000\t", 0), 0u);
    EXPECT_EQ(rows[1].rfind("0.002000\t0.000000\t", 0), 0u);
    EXPECT_EQ(rows[2].rfind("-0.002000\t0.004000\t", 0), 0u);
    EXPECT_EQ(rows[3].rfind("0.002000\t0.004000\t", 0), 0u);
    for (const auto &v : focus.Value) {
        EXPECT_GT(v.real(), 0);
        EXPECT_EQ(v.imag(), 0);
    }
}

TEST(SideMaxScan, EmptyFocusAxisGivesEmptyScan) {
    Array array = smallArray();
    Field focus = stepGrid("xy", 0, 3, 1, 0, 0, 0.13, 0.001);
    Field field = stepGrid("xy", 5, 5, 1, -0.002, -0.002, 0.13, 0.001);
    const std::string out = scan(focus, field, array, kFarFieldStoreBudget);
    EXPECT_TRUE(matching(out, "^Calculated|^Field calculation").empty()) << out;
    EXPECT_EQ(matching(out, "^Focus scanning for Side Maxes has finished").size(), 1u);
    EXPECT_EQ(pondrix_test::splitLines(out.substr(out.find("--table--"))).size(), 2u); // marker + header
}

// An empty scanning grid (no rows, or rows without nodes: an empty value array
// under every row) has no field, so no ratio: 0 / 0 is refused before its row
// is written, and nothing crashes on the way.
TEST(SideMaxScan, EmptyScanningGridIsRefusedWithoutACrash) {
    for (const auto &[nx, ny] : {std::pair{4, 0}, std::pair{0, 4}}) {
        Array array = smallArray();
        Field focus = stepGrid("xy", 1, 1, 1, 0, 0, 0.13, 0.001);
        Field field = stepGrid("xy", nx, ny, 1, 0, 0, 0.13, 0.001);
        const std::string out = scan(focus, field, array, kFarFieldStoreBudget);
        EXPECT_NE(out.find("\n--refused--\n1 The ratio of the side maximum to the main maximum has no finite value at "
                           "focus position 0 0 0 (x y z 0 0 0.13): the side maximum 0 divided by the main maximum 0 "
                           "is NaN; computed from aperture 0.17, "),
                  std::string::npos)
            << nx << " x " << ny << "\n" << out;
        EXPECT_EQ(pondrix_test::splitLines(out.substr(out.find("--table--"))).size(), 2u); // marker + header
    }
}

TEST(MainMaxScan, PressureAtEachSteeredFocus) {
    Array array = smallArray();
    Field focus = stepGrid("xy", 2, 1, 1, -0.003, 0.001, 0.125, 0.006);
    testing::internal::CaptureStdout();
    focus.AnalytScanFocusForMainMaxes(array, water());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Focus scanning for Main Maxes has started\n");
    for (int i = 0; i < 2; ++i) {
        Array steered = smallArray();
        steered.SetFocus(focus.X[i], focus.Y[0], focus.Z[0]);
        const auto expected = AnalytCalcElementsField(steered, 1500, Point{focus.X[i], focus.Y[0], focus.Z[0]});
        EXPECT_EQ(focus.Value[i], expected);
    }
    // The array keeps the last focus.
    EXPECT_DOUBLE_EQ(array.Elements[0].PhaseShift,
                     std::sqrt(std::pow(focus.X[1] - array.Elements[0].Center.X, 2) +
                               std::pow(focus.Y[0] - array.Elements[0].Center.Y, 2) +
                               std::pow(focus.Z[0] - array.Elements[0].Center.Z, 2)));
}

struct SeriesCase {
    const char *name;
    const char *mode;
    int nx, ny, nz;
    std::vector<std::array<int, 4>> steps; // number, j, k, percent
};

void PrintTo(const SeriesCase &c, std::ostream *os) { *os << c.name; }

class SeriesOrder : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesOrder, Steps) {
    const SeriesCase &c = GetParam();
    Field g;
    g.Nx = c.nx;
    g.Ny = c.ny;
    g.Nz = c.nz;
    std::vector<std::array<int, 4>> got;
    for (const SeriesStep &s : seriesSteps(c.mode, g))
        got.push_back({s.number, s.j, s.k, s.percent});
    EXPECT_EQ(got, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesOrder,
    ::testing::Values(
        SeriesCase{"multY", "multY", 1, 3, 1, {{1, 0, 0, 0}, {2, 1, 0, 33}, {3, 2, 0, 66}}},
        SeriesCase{"multZ", "multZ", 1, 5, 2, {{1, 0, 0, 0}, {2, 0, 1, 50}}},
        SeriesCase{"multYZ",
                   "multYZ",
                   1, 3, 2,
                   {{1, 0, 0, 0}, {2, 1, 0, 16}, {3, 2, 0, 33}, {4, 2, 1, 83}, {5, 1, 1, 66}, {6, 0, 1, 50}}},
        // An odd last z row is visited ascending only.
        SeriesCase{"multYZOddZ",
                   "multYZ",
                   1, 2, 3,
                   {{1, 0, 0, 0}, {2, 1, 0, 16}, {3, 1, 1, 50}, {4, 0, 1, 33}, {5, 0, 2, 66}, {6, 1, 2, 83}}},
        // The percentages divide by every node of the series grid, x too.
        SeriesCase{"multYZWithX", "multYZ", 2, 2, 2, {{1, 0, 0, 0}, {2, 1, 0, 12}, {3, 1, 1, 37}, {4, 0, 1, 25}}},
        SeriesCase{"multYZNoX", "multYZ", 0, 2, 2, {}},
        SeriesCase{"multYNoY", "multY", 1, 0, 4, {}},
        SeriesCase{"other", "multX", 1, 3, 3, {}}),
    [](const auto &info) { return std::string(info.param.name); });
