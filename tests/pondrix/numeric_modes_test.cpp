// The numeric Rayleigh field and the exact on-axis solution as whole computations:
// the node layout they fill, their messages, and the two modes of the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ovik/exact_solution.h"
#include "ovik/wave.h"
#include "ovik/numeric_calc.h"
#include "ovik/parallel.h"
#include "ovik_records.h"
#include "pondrix_support.h"

using namespace ovik;
using namespace pondrix_test;

namespace {

using ovik::kTwoPi;

Field grid(int nx, int ny, int nz, double x0, double y0, double z0, double d) {
    return stepGrid("volume", nx, ny, nz, x0, y0, z0, d);
}

// The example bowl with its first `count` elements (at most three).
Array exampleArray(int count = 3) {
    Array arr = bowlArray(0.17, 0.13, 0.0035, 1e6);
    const double xy[][2] = {{0, 0}, {0.04, 0.01}, {-0.02, -0.05}};
    for (int i = 0; i < count; ++i)
        arr.AddElement(i, xy[i][0], xy[i][1]);
    return arr;
}

// Input files of a run in dir: array, medium and one element line per entry.
void writeInputs(const fs::path &dir, const std::vector<std::string> &elements, const std::string &gridLines) {
    writeFile(dir / "array.txt", crlfLines({"Name: test", "Aperture: 0.17", "R: 0.13", "a: 0.0035", "f: 1e+06",
                                            "hole: 0.02"}));
    writeFile(dir / "medium.txt", crlfLines({"Name: Water", "rho: 1000", "c: 1500", "C: 4200", "att: 0"}));
    std::string els;
    for (const std::string &e : elements)
        els += e + "\r\n";
    writeFile(dir / "array_elements.txt", els);
    writeFile(dir / "grid_calc.txt", gridLines);
}

// Node values of a text field file: the third number of every line after the 7-line header.
std::vector<double> fieldFileValues(const std::string &text) {
    std::vector<double> values;
    const auto lines = splitLines(text);
    for (size_t i = 7; i < lines.size(); ++i) {
        double a, b, v;
        if (std::sscanf(lines[i].c_str(), "%lf %lf %lf", &a, &b, &v) == 3)
            values.push_back(v);
    }
    return values;
}

} // namespace

TEST(NumericCalcPressureField, EveryNodeOfEveryPlaneGetsItsOwnSum) {
    // Three planes on two threads, rows of 5 nodes (not a multiple of the node
    // groups), so a mix-up of planes, rows or columns shows.
    const Array arr = exampleArray();
    Medium water;
    water.SpeedOfSound = 1500;
    Field f = grid(5, 2, 3, -0.004, 0.001, 0.1, 0.003);
    NumericCalcPressureField(f, 2, arr, water, 200, true);
    const auto tris = sliceOnTrisProper(arr, 200);
    ASSERT_FALSE(tris.empty());
    const double k = 1e6 * kTwoPi / 1500;
    for (int kz = 0; kz < 3; ++kz)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 5; ++i) {
                const auto ref = sumUpRaleigh(tris, {f.X[i], f.Y[j], f.Z[kz]}, k);
                EXPECT_NEAR(std::abs(f.Value[f.index(i, j, kz)] - ref), 0, 1e-12 * std::abs(ref))
                    << i << " " << j << " " << kz;
            }
}

TEST(NumericCalcPressureField, GridsOfEveryShapeGiveTheSameValuesOnAnyThreadCount) {
    // Rows of one node (planes along y and z, a z line) and short rows fill the
    // kernel's node groups across rows; the grouping depends on the grid alone.
    const Array arr = exampleArray();
    Medium water;
    water.SpeedOfSound = 1500;
    const auto tris = sliceOnTrisProper(arr, 200);
    const double k = 1e6 * kTwoPi / 1500;
    struct Shape {
        const char *type;
        int nx, ny, nz;
    } shapes[] = {{"yz", 1, 11, 9}, {"z", 1, 1, 70}, {"volume", 3, 4, 5}, {"xz", 13, 1, 3}};
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.type);
        Field one = stepGrid(s.type, s.nx, s.ny, s.nz, -0.004, 0.001, 0.1, 0.003);
        Field many = one;
        NumericCalcPressureField(one, 1, arr, water, 200, false);
        NumericCalcPressureField(many, 3, arr, water, 200, false);
        ASSERT_EQ(one.Value, many.Value);
        for (int kz = 0; kz < s.nz; ++kz)
            for (int j = 0; j < s.ny; ++j)
                for (int i = 0; i < s.nx; ++i) {
                    const auto ref = sumUpRaleigh(tris, {one.X[i], one.Y[j], one.Z[kz]}, k);
                    EXPECT_NEAR(std::abs(one.Value[one.index(i, j, kz)] - ref), 0, 1e-12 * std::abs(ref))
                        << i << " " << j << " " << kz;
                }
    }
}

// The triangulation is shared among the threads and joined in row order: the
// list is the same whatever the thread limit.
TEST(NumericCalcPressureField, TriangulationIsTheSameOnAnyThreadCount) {
    const Array arr = exampleArray();
    SetThreadLimit(1);
    const auto serial = sliceOnTrisProper(arr, 1000);
    SetThreadLimit(5);
    const auto shared = sliceOnTrisProper(arr, 1000);
    SetThreadLimit(0);
    ASSERT_EQ(serial.size(), shared.size());
    ASSERT_GT(serial.size(), 100u);
    for (size_t i = 0; i < serial.size(); ++i) {
        ASSERT_EQ(serial[i].Center.X, shared[i].Center.X) << i;
        ASSERT_EQ(serial[i].Center.Y, shared[i].Center.Y) << i;
        ASSERT_EQ(serial[i].Area, shared[i].Area) << i;
    }
}

TEST(NumericCalcPressureField, FocusDoesNotMatterAndNoElementsGiveZeros) {
    Array arr = exampleArray();
    Medium water;
    water.SpeedOfSound = 1500;
    Field a = grid(3, 3, 1, -0.01, -0.01, 0.12, 0.01);
    NumericCalcPressureField(a, 1, arr, water, 100, true);
    arr.SetFocus(0.01, 0.02, 0.1);
    Field b = grid(3, 3, 1, -0.01, -0.01, 0.12, 0.01);
    NumericCalcPressureField(b, 1, arr, water, 100, true);
    EXPECT_EQ(a.Value, b.Value);
    EXPECT_GT(std::abs(a.Value[4]), 0);

    arr.Elements.clear();
    Field c = grid(3, 3, 2, -0.01, -0.01, 0.12, 0.01);
    NumericCalcPressureField(c, 0, arr, water, 1000, true);
    for (const auto &v : c.Value)
        EXPECT_EQ(v, std::complex<double>(0, 0));
}

TEST(CalcExactSolutionOnZ, FillsOnlyTheFirstNodeOfEachPlaneOnTheAxis) {
    Array arr = exampleArray();
    Medium water;
    water.SpeedOfSound = 1500;
    // X[0] and Y[0] are off the axis: the value is still the on-axis one.
    Field f = grid(2, 5, 4, 0.003, -0.002, 0.001, 0.002);
    CalcExactSolutionOnZ(f, arr, water);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 2; ++i) {
                const auto v = f.Value[f.index(i, j, k)];
                if (i == 0 && j == 0)
                    EXPECT_EQ(v, exactSolutionOnZ(arr, 1500, f.Z[k]));
                else
                    EXPECT_EQ(v, std::complex<double>(0, 0));
            }
    // A grid without nodes along an axis has nothing to fill.
    Field empty = grid(0, 3, 2, 0, 0, 0.01, 0.001);
    CalcExactSolutionOnZ(empty, arr, water);
    EXPECT_TRUE(empty.Value.empty());
}

TEST(PondrixNumericModes, NumCalcReportsTheTrianglesAndReadsNoFocus) {
    TempDir dir;
    writeInputs(dir.path(), {"0 0", "0.04 0.01"}, crlfLines({"xy", "0.12", "3", "2", "-0.002", "0", "0.002", "0.002"}));
    // No focus.txt: mode numCalc must not need it.
    const RunResult r = runPondrix(dir.path(), {"-mode", "numCalc", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

    const Array arr = exampleArray(2);
    const auto tris = sliceOnTrisProper(arr, 1000);
    const auto out = splitLines(r.out);
    auto find = [&](const std::string &prefix) {
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i].rfind(prefix, 0) == 0)
                return int(i);
        return -1;
    };
    const int start = find("Numberic field calculation has started on");
    const int sliced = find("Slicing array on triangles has finished. Number of active triangles ");
    const int end = find("Numeric field calculation has finished. It took ");
    ASSERT_GE(start, 0) << r.out;
    EXPECT_EQ(out[start], "Numberic field calculation has started on");
    EXPECT_EQ(sliced, start + 1);
    EXPECT_EQ(out[sliced], "Slicing array on triangles has finished. Number of active triangles " +
                               std::to_string(tris.size()));
    EXPECT_GT(end, sliced);

    const auto log = logMessages(readFile(dir.path() / "log.txt"));
    const std::vector<std::string> expectedLog = {
        "Численный расчет поля начался",
        "Разбиение решетки на треугольники закончено. Активных треугольников " + std::to_string(tris.size())};
    auto it = std::search(log.begin(), log.end(), expectedLog.begin(), expectedLog.end());
    ASSERT_NE(it, log.end()) << readFile(dir.path() / "log.txt");
    EXPECT_EQ((it + 2)->rfind("Численный расчет поля закончен. Он занял ", 0), 0u);

    // The written moduli are those of the sum (6 decimals in the file, x outer).
    const auto values = fieldFileValues(readFile(dir.path() / "AbsField_XY.txt"));
    ASSERT_EQ(values.size(), 6u);
    const double k = 1e6 * kTwoPi / 1500;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(values[i * 2 + j], std::abs(sumUpRaleigh(tris, {-0.002 + 0.002 * i, 0.002 * j, 0.12}, k)),
                        1e-6);
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
}

// An array without an element would give a field of zeros never computed:
// numCalc refuses it before any work; the exact on-axis solution, which uses no
// element, still runs.
TEST(PondrixNumericModes, NumCalcWithoutElementsIsRefused) {
    TempDir dir;
    // The only element lies outside the aperture and is refused.
    writeInputs(dir.path(), {"0.5 0"}, crlfLines({"xy", "0.12", "2", "2", "0", "0", "0.001", "0.001"}));
    writeFile(dir.path() / "calcdone", "");
    RunResult r = runPondrix(dir.path(), {"-mode", "numCalc", "-donemark"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("\nWrong Array file! array_elements.txt: no element left: 1 read, 1 outside the aperture, 0 "
                         "turned off\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Slicing array"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir.path() / "AbsField_XY.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "calcdone"));

    r = runPondrix(dir.path(), {"-mode", "exactSolutionZ", "-donemark"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(fs::exists(dir.path() / "AbsField_XY.txt"));
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
}

TEST(PondrixNumericModes, ExactSolutionZFillsTheAxisColumnOfAnAxialPlane) {
    TempDir dir;
    // Element file missing: -one does not read it.
    writeInputs(dir.path(), {}, crlfLines({"yz", "0", "5", "3", "-0.002", "0.002", "0.001", "0.003"}));
    fs::remove(dir.path() / "array_elements.txt");
    const RunResult r = runPondrix(dir.path(), {"-mode", "exactSolutionZ", "-one"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\nExact Solution on Z calculation has started\n"
                         "Exact Solution on Z calculation has finished. It took "),
              std::string::npos)
        << r.out;
    const auto log = logMessages(readFile(dir.path() / "log.txt"));
    EXPECT_NE(std::find(log.begin(), log.end(), "Расчет точного решения по оси Z"), log.end());

    Array arr;
    arr.ElementRadius = 0.0035;
    arr.Frequency = 1e6;
    const auto values = fieldFileValues(readFile(dir.path() / "AbsField_YZ.txt"));
    ASSERT_EQ(values.size(), 15u);
    // Whatever the order of the file's lines, the nonzero values are the three
    // on-axis ones and there are exactly three of them.
    std::vector<double> nonzero;
    for (double v : values)
        if (v != 0)
            nonzero.push_back(v);
    ASSERT_EQ(nonzero.size(), 3u);
    std::vector<double> expected;
    for (double z : {0.002, 0.005, 0.008})
        expected.push_back(std::abs(exactSolutionOnZ(arr, 1500, z)));
    std::sort(nonzero.begin(), nonzero.end());
    std::sort(expected.begin(), expected.end());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(nonzero[i], expected[i], 1e-6);
}
