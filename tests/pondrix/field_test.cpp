#include "ovik/field.h"
#include "ovik/field_guard.h"
#include "ovik/run_error.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace ovik;

namespace {

Field grid(int nx, int ny, int nz, double minX = 0, double dx = 0.001) {
    Field f;
    f.Nx = nx;
    f.Ny = ny;
    f.Nz = nz;
    f.MinX = minX;
    f.Dx = dx;
    f.Dy = f.Dz = 0.001;
    f.PrepareGrid();
    return f;
}

// The array (no element yet) and the medium whose values the guard's messages name.
Array guardedArray() {
    Array array;
    array.Aperture = 0.1;
    array.CurvatureRadius = 0.1;
    array.ElementRadius = 0.003;
    array.Frequency = 1e6;
    return array;
}

Medium water() {
    Medium medium;
    medium.SpeedOfSound = 1500;
    return medium;
}

} // namespace

TEST(FieldGrid, NodesLieOnTheMicrometreLattice) {
    Field f = grid(41, 1, 1, -0.01, 0.0005);
    EXPECT_EQ(f.X[0], -0.01);
    EXPECT_EQ(f.X[20], 0);
    EXPECT_EQ(f.X[40], 0.01);

    // 0.000249 * 1e6 is just below 249: the step is 248 micrometres.
    f = grid(3, 1, 1, 0, 0.000249);
    EXPECT_EQ(f.X[1], 248 / 1e6);
    f = grid(2, 1, 1, 0, 0.001001);
    EXPECT_EQ(f.X[1], 1000 / 1e6);
    f = grid(1, 1, 1, 0.0123457, 1);
    EXPECT_EQ(f.X[0], 0.012345);
    f = grid(2, 1, 1, -0.0123457, 0.001);
    EXPECT_EQ(f.X[0], -0.012345); // truncated toward zero
}

// At the edge of the lattice an index times the step leaves 32 bits before
// the sum is back inside: -2000 m + 2 * 1500 m.
TEST(FieldGrid, NodesAtTheEdgeOfTheLattice) {
    Field f = grid(3, 1, 1, -2000, 1500);
    ASSERT_TRUE(f.GridIsBuildable());
    EXPECT_EQ(f.X, (std::vector<double>{-2000, -500, 1000}));
    f = grid(3, 1, 1, 2147.483647, -2147.483647);
    ASSERT_TRUE(f.GridIsBuildable());
    EXPECT_EQ(f.X, (std::vector<double>{2147.483647, 0, -2147.483647}));
}

TEST(FieldGrid, BuildableOnlyWithinTheLattice) {
    Field f;
    f.Nx = f.Ny = f.Nz = 1;
    EXPECT_TRUE(f.GridIsBuildable());
    f.Nx = 0;
    EXPECT_TRUE(f.GridIsBuildable());
    f.Nx = -1;
    EXPECT_FALSE(f.GridIsBuildable());
    f.Nx = 2;
    f.Dx = 2147; // 2147 m: the last node still fits
    EXPECT_TRUE(f.GridIsBuildable());
    f.Nx = 3;
    EXPECT_FALSE(f.GridIsBuildable());
    f.Nx = 1;
    f.Dx = NAN; // unused with one node
    EXPECT_TRUE(f.GridIsBuildable());
    f.MinX = INFINITY;
    EXPECT_FALSE(f.GridIsBuildable());
}

TEST(FieldGrid, LargestModulusAndItsNode) {
    Field f = grid(6, 2, 3);
    EXPECT_EQ(f.MaxValue(), 0);
    EXPECT_EQ(f.IndexesOfMaxValue(), (std::array<int32_t, 3>{5, 1, 2})); // ties: last visited
    f.Value[f.index(2, 0, 0)] = {3, 4};
    f.Value[f.index(5, 0, 0)] = {0, -5};
    f.Value[f.index(1, 1, 2)] = {NAN, 0};
    EXPECT_EQ(f.Abs(2, 0, 0), 5);
    EXPECT_EQ(f.MaxValue(), 5);
    EXPECT_EQ(f.MainMaxValue, 5);
    EXPECT_EQ(f.IndexesOfMaxValue(), (std::array<int32_t, 3>{5, 0, 0}));
}

// The guard finds the first node (storage order) that is not a finite number,
// a node on an element's own centre included (no model leaves a value there
// open); the message names that node and the inputs.
TEST(FieldGuard, FirstNodeThatIsNotFiniteEvenAtAnElementCentre) {
    Field f = grid(4, 3, 2); // x 0..3 mm, y 0..2 mm, z 0..1 mm
    Array array = guardedArray();
    array.Elements.push_back({});
    array.Elements.back().Center = {0.001, 0.002, 0}; // node (1, 2, 0)
    const Medium medium = water();

    EXPECT_EQ(firstNonFiniteNode(f), -1);
    RequireFiniteField(f, array, medium, FieldFocus::inPhase());
    f.Value[f.index(3, 1, 1)] = {0, -INFINITY};
    f.Value[f.index(2, 2, 1)] = {NAN, NAN};
    EXPECT_EQ(firstNonFiniteNode(f), int64_t(f.index(3, 1, 1)));
    try {
        RequireFiniteField(f, array, medium, FieldFocus::point(0, 0, 0.1));
        ADD_FAILURE() << "no refusal";
    } catch (const RunError &e) {
        EXPECT_EQ(e.exitCode(), kExitBadInput);
        EXPECT_EQ(e.console(), "The computed field is not a finite number at node 3 1 1 (x y z 0.003 0.001 0.001): 0 "
                               "-Inf; computed from aperture 0.1, curvature radius 0.1, element radius 0.003, "
                               "frequency 1e+06, speed of sound 1500, wave number 4188.790204786391, 1 elements, "
                               "focus 0 0 0.1; no result is written");
    }
    f.Value[f.index(1, 2, 0)] = {NAN, 0}; // on the element's centre
    EXPECT_EQ(firstNonFiniteNode(f), int64_t(f.index(1, 2, 0)));
}

// Parts that are finite can still have a modulus that is not: the guard checks
// the modulus, which every result file holds; and, for the files that hold the
// moduli divided by the largest one, those quotients.
TEST(FieldGuard, ModulusAndNormalisedModulusMustBeFinite) {
    Field f = grid(3, 2, 1);
    Array array = guardedArray();
    const Medium medium = water();

    f.Value[f.index(2, 0, 0)] = {1e308, -1e308};    // modulus about 1.4e308: finite
    f.Value[f.index(0, 1, 0)] = {1.5e308, 1.5e308}; // modulus beyond the largest double
    EXPECT_EQ(firstNonFiniteNode(f), int64_t(f.index(0, 1, 0)));
    try {
        RequireFiniteField(f, array, medium, FieldFocus::eachNode());
        ADD_FAILURE() << "no refusal";
    } catch (const RunError &e) {
        EXPECT_EQ(e.exitCode(), kExitBadInput);
        EXPECT_EQ(e.console().rfind("The modulus of the computed field is not a finite number at node 0 1 0 (x y z 0 "
                                    "0.001 0): 1.5e+308 1.5e+308 has the modulus +Inf; computed from aperture 0.1",
                                    0),
                  0u)
            << e.console();
        EXPECT_EQ(e.log().rfind("Модуль рассчитанного поля не является конечным числом в точке 0 1 0", 0), 0u);
    }

    // The largest modulus so small that its reciprocal overflows: every
    // quotient is infinite or, for a zero node, not a number.
    f.Value.assign(f.Value.size(), {0, 0});
    f.Value[f.index(1, 1, 0)] = {5e-315, 0};
    EXPECT_EQ(firstNonFiniteNode(f), -1);
    RequireFiniteField(f, array, medium, FieldFocus::eachNode()); // unnormalised: written as it is
    EXPECT_EQ(firstNonFiniteScaledNode(f, f.NormalisingFactor()), 0);
    try {
        RequireFiniteField(f, array, medium, FieldFocus::eachNode(), true);
        ADD_FAILURE() << "no refusal";
    } catch (const RunError &e) {
        EXPECT_EQ(e.console().rfind("The normalised field is not a finite number at node 0 0 0 (x y z 0 0 0): the "
                                    "modulus 0 divided by the largest modulus 5e-315 is NaN; computed from ",
                                    0),
                  0u)
            << e.console();
    }
    // A field that is zero everywhere stays zero; a small one is fine.
    f.Value.assign(f.Value.size(), {0, 0});
    RequireFiniteField(f, array, medium, FieldFocus::eachNode(), true);
    f.Value[f.index(2, 1, 0)] = {3e-300, 4e-300};
    RequireFiniteField(f, array, medium, FieldFocus::eachNode(), true);
}

// No side-max row with a number that is not finite reaches the table: the
// guard names the column (the ratio, the scan's result, with the two maxima it
// divides; else the first in the table's order), the focus position and the
// inputs.
struct SideMaxRowCase {
    const char *name;
    void (*spoil)(SideMaxRow &);
    const char *console; // the console message's start
    const char *log;     // the log message's start
};

void PrintTo(const SideMaxRowCase &c, std::ostream *os) { *os << c.name; }

class SideMaxRowGuard : public ::testing::TestWithParam<SideMaxRowCase> {};

TEST_P(SideMaxRowGuard, NamesTheColumn) {
    const SideMaxRowCase &c = GetParam();
    Array array = guardedArray();
    const Medium medium = water();
    SideMaxRow row{1e-315, -0.001, 0.13, -0.0085, 0.0095, 0.13, 5.9, 1.8, 0.0085, 1.8 / 5.9};
    RequireFiniteSideMaxRow(row, {0, 2, 0}, array, medium); // every number finite
    c.spoil(row);
    try {
        RequireFiniteSideMaxRow(row, {0, 2, 0}, array, medium);
        ADD_FAILURE() << "no refusal";
    } catch (const RunError &e) {
        EXPECT_EQ(e.exitCode(), kExitBadInput);
        EXPECT_EQ(e.console().rfind(c.console, 0), 0u) << e.console();
        EXPECT_EQ(e.log().rfind(c.log, 0), 0u) << e.log();
        const std::string end = "; computed from aperture 0.1, curvature radius 0.1, element radius 0.003, frequency "
                                "1e+06, speed of sound 1500, wave number 4188.790204786391, 0 elements; no result is "
                                "written";
        EXPECT_EQ(e.console().substr(e.console().size() - std::min(e.console().size(), end.size())), end);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SideMaxRowGuard,
    ::testing::Values(
        SideMaxRowCase{"Distance", [](SideMaxRow &r) { r.distance = NAN; },
                       "The side-max table's column DistaToScanPlane has no finite value at focus position 0 2 0 (x y "
                       "z 1e-315 -0.001 0.13): NaN, with the side maximum at x y z -0.0085 0.0095 0.13; computed from ",
                       "Столбец DistaToScanPlane таблицы боковых максимумов не имеет конечного значения в положении "
                       "фокуса 0 2 0 (x y z 1e-315 -0.001 0.13): NaN, боковой максимум в точке x y z -0.0085 0.0095 "
                       "0.13; исходные данные: апертура 0.1"},
        SideMaxRowCase{"FocusX", [](SideMaxRow &r) { r.focusX = INFINITY; },
                       "The side-max table's column Focus_X has no finite value at focus position 0 2 0 (x y z +Inf "
                       "-0.001 0.13): +Inf, with the side maximum at ",
                       "Столбец Focus_X таблицы боковых максимумов"},
        SideMaxRowCase{"SideMaximumZ", [](SideMaxRow &r) { r.sideZ = NAN; },
                       "The side-max table's column SideMax_Z has no finite value at focus position 0 2 0 (x y z 1e-315 "
                       "-0.001 0.13): NaN, with the side maximum at x y z -0.0085 0.0095 NaN; ",
                       "Столбец SideMax_Z "},
        SideMaxRowCase{"MainMaximum", [](SideMaxRow &r) { r.mainMax = INFINITY; },
                       "The side-max table's column AmpInFocus has no finite value at focus position 0 2 0 (x y z "
                       "1e-315 -0.001 0.13): +Inf, ",
                       "Столбец AmpInFocus "},
        SideMaxRowCase{"SideMaximum", [](SideMaxRow &r) { r.sideMax = -INFINITY; },
                       "The side-max table's column AmpInSideMax has no finite value at focus position 0 2 0 (x y z "
                       "1e-315 -0.001 0.13): -Inf, ",
                       "Столбец AmpInSideMax "},
        // Of two columns that are not finite, the first in the table's order is named...
        SideMaxRowCase{"SideMaximumYAndDistance",
                       [](SideMaxRow &r) {
                           r.sideY = NAN;
                           r.distance = NAN;
                       },
                       "The side-max table's column SideMax_Y has no finite value at focus position 0 2 0 (x y z 1e-315 "
                       "-0.001 0.13): NaN, with the side maximum at x y z -0.0085 NaN 0.13; ",
                       "Столбец SideMax_Y "},
        // ...but the ratio before any.
        SideMaxRowCase{"DistanceAndRatio",
                       [](SideMaxRow &r) {
                           r.distance = NAN;
                           r.ratio = NAN;
                       },
                       "The ratio of the side maximum to the main maximum has no finite value at focus position 0 2 0 "
                       "(x y z 1e-315 -0.001 0.13): the side maximum 1.8 divided by the main maximum 5.9 is NaN; ",
                       "Отношение бокового максимума к основному "},
        SideMaxRowCase{"Ratio",
                       [](SideMaxRow &r) {
                           r.mainMax = r.sideMax = 0;
                           r.ratio = NAN; // 0 / 0
                       },
                       "The ratio of the side maximum to the main maximum has no finite value at focus position 0 2 0 "
                       "(x y z 1e-315 -0.001 0.13): the side maximum 0 divided by the main maximum 0 is NaN; computed "
                       "from ",
                       "Отношение бокового максимума к основному не имеет конечного значения в положении фокуса 0 2 0 "}),
    [](const auto &info) { return std::string(info.param.name); });
