// End-to-end runs of the built pondrix in the focus-scan and series modes on small
// input sets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "pondrix_support.h"

using namespace pondrix_test;

namespace {

// A small array of seven elements, water, and grids in the wizard's form.
void writeInputs(const fs::path &dir, const std::string &gridCalc) {
    // The array file's lines use CRLF endings, like every input file these tests write.
    writeFile(dir / "array.txt", crlfLines({"Name: test", "Aperture: 0.17", "R: 0.13", "r: 0.0035",
                                            "nu: 1e+06", "hole: 0.01"}));
    writeFile(dir / "medium.txt", crlfLines({"water", "1000", "1500"}));
    // Seven element positions, one coordinate pair per CRLF line.
    writeFile(dir / "array_elements.txt", "0 0.02\r\n0.02 0\r\n-0.03 0.01\r\n0.01 -0.04\r\n-0.05 -0.03\r\n"
                                          "0.06 0.02\r\n0 -0.07\r\n");
    writeFile(dir / "grid_calc.txt", gridCalc);
    writeFile(dir / "focus.txt", crlfLines({"0", "0", "0.13"}));
}

// A grid file reads: plane, level, node counts, first nodes, steps. Here the xy plane at 0.13 has
// x at -0.002, 0 and 0.002 and y at 0 and 0.003, which gives 6 nodes. kScanGrid's 9 nodes per axis
// from -0.008 in steps of 0.002 span -0.008 to 0.008.
const std::string kFocusGrid3x2 = crlfLines({"xy", "0.13", "3", "2", "-0.002", "0", "0.002", "0.003"});
const std::string kScanGrid = crlfLines({"xy", "0.13", "9", "9", "-0.008", "-0.008", "0.002", "0.002"});

// The search resumes one character past each hit, so overlapping occurrences are counted too.
size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Assembles the 8 bytes as little-endian whatever the host's byte order, then reinterprets the
// bits as a double.
double realAt(const std::string &bytes, size_t offset) {
    uint64_t bits = 0;
    for (int b = 7; b >= 0; --b)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[offset + b]);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

int64_t integerAt(const std::string &bytes, size_t offset) {
    uint64_t v = 0;
    for (int b = 7; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + b]);
    return static_cast<int64_t>(v);
}

} // namespace

// With -donemark, a single scan-main run prints no progress lines and starts no separate field
// calculation.
TEST(QualityModes, ScanMainWritesNormalisedBinaryTextAndDoneMarker) {
    TempDir dir;
    writeInputs(dir.path(), kFocusGrid3x2);
    const RunResult r = runPondrix(dir.path(), {"-mode=scan-main", "-genbin", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Focus scanning for Main Maxes has started\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Calculated:"), std::string::npos);
    EXPECT_EQ(r.out.find("Field calculation has started"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));

    const std::string bin = readFile(dir.path() / "AbsField_XY.bin");
    // 160 bytes is a 16-byte header plus 24 bytes for each of the 6 nodes; the value read is the
    // third 8-byte field of node n.
    ASSERT_EQ(bin.size(), 160u);
    double largest = 0;
    for (size_t n = 0; n < 6; ++n) {
        const double v = realAt(bin, 16 + 24 * n + 16);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
        largest = std::max(largest, v);
    }
    // The binary values are scaled so that the largest is exactly 1.
    EXPECT_NEAR(largest, 1.0, 1e-15);
    // The text file keeps the pressures themselves: 13 lines.
    const auto lines = splitLines(readFile(dir.path() / "AbsField_XY.txt"));
    EXPECT_EQ(lines.size(), 13u);
    EXPECT_GT(std::stod(lines[6]), 1.0);
}

// scan-side runs one field calculation per focus node, 6 here. A progress line precedes each step,
// with the percent truncated: 1/6 gives 16%, 4/6 gives 66% and 5/6 gives 83%.
TEST(QualityModes, ScanSideWritesTableRatiosAndDoneMarker) {
    TempDir dir;
    writeInputs(dir.path(), kFocusGrid3x2);
    writeFile(dir.path() / "grid_scan.txt", kScanGrid);
    const RunResult r =
        runPondrix(dir.path(), {"-mode", "scan-side", "-gridscan", "grid_scan.txt", "-genbin", "-gengob", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(count(r.out, "Field calculation has started on"), 6u);
    for (const char *report : {"Calculated: 0%. Can't define remaining time\n", "Calculated: 16%. Remaining: ",
                               "Calculated: 33%.", "Calculated: 50%.", "Calculated: 66%.", "Calculated: 83%."})
        EXPECT_EQ(count(r.out, report), 1u) << report;
    EXPECT_EQ(count(r.out, "Focus scanning for Side Maxes has finished. It took "), 1u);
    EXPECT_EQ(count(r.out, "Field dumping has acomplished\n"), 1u);
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
    EXPECT_TRUE(fs::exists(dir.path() / "field.gob"));

    const auto table = splitLines(readFile(dir.path() / "side_maxes.txt"));
    // The table has a header line plus one row per focus node.
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[0].rfind("Focus_X\tFocus_Y\t", 0), 0u);
    const auto text = splitLines(readFile(dir.path() / "AbsField_XY.txt"));
    ASSERT_EQ(text.size(), 13u);
    // The text file's values are the tables' ratios (last column), in x-outer order.
    const int rowOf[6] = {1, 4, 2, 5, 3, 6}; // node line n -> table row (x fastest in the table)
    for (int n = 0; n < 6; ++n) {
        const std::string &row = table[rowOf[n]];
        // Only the first 8 characters are compared, so a difference in printed precision between
        // the two files does not matter.
        const std::string ratio = row.substr(row.rfind('\t') + 1, 8);
        EXPECT_EQ(text[7 + n].substr(text[7 + n].rfind(' ') + 1, 8), ratio) << n;
    }
    // The binary file holds the same ratios, not normalised.
    const std::string bin = readFile(dir.path() / "AbsField_XY.bin");
    ASSERT_EQ(bin.size(), 160u);
    // Offset 32 is node 0's third field, which should match the first node line of the text.
    EXPECT_NEAR(realAt(bin, 16 + 16), std::stod(text[7].substr(text[7].rfind(' ') + 1)), 1e-6);
}

struct MissingGridCase {
    const char *mode;
    const char *message;
};

// Lets gtest print a parameter by its mode alone in test names and failure messages.
void PrintTo(const MissingGridCase &c, std::ostream *os) { *os << c.mode; }

class MissingGrid : public ::testing::TestWithParam<MissingGridCase> {};

// Each of these modes needs a second grid (-gridscan or -gridmult) that is not given here. The run
// must exit with code 1 and leave no output files, no done marker and no step folder.
TEST_P(MissingGrid, EndsWithCodeOneAndNoDoneMarker) {
    TempDir dir;
    writeInputs(dir.path(), kFocusGrid3x2);
    const RunResult r = runPondrix(dir.path(), {"-mode", GetParam().mode, "-genbin", "-donemark"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "calcdone"));
    EXPECT_FALSE(fs::exists(dir.path() / "AbsField_XY.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "AbsField_XY.bin"));
    EXPECT_FALSE(fs::exists(dir.path() / "1"));
}

// gtest accepts only letters, digits and underscores in parameter names, so dashes are dropped:
// "scan-side" becomes "scanside".
INSTANTIATE_TEST_SUITE_P(Modes, MissingGrid,
                         ::testing::Values(MissingGridCase{"scan-side", ""}, MissingGridCase{"multY", ""},
                                           MissingGridCase{"multZ", ""}, MissingGridCase{"multYZ", ""}),
                         [](const auto &info) {
                             std::string n = info.param.mode;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

// The series grid puts x at 0.001 and z at 0.125, with 3 y nodes from -0.002 in steps of 0.002.
// Each step writes into folder 1, 2 or 3. Only the last step writes the text file, and the log and
// done marker stay in the base folder.
TEST(QualityModes, MultYStepsIntoNumberedFolders) {
    TempDir dir;
    writeInputs(dir.path(), crlfLines({"xy", "0.13", "5", "5", "-0.004", "-0.004", "0.002", "0.002"}));
    writeFile(dir.path() / "grid_mult.txt", crlfLines({"y", "0.001", "0.125", "3", "-0.002", "0.002"}));
    const RunResult r = runPondrix(dir.path(), {"-mode", "multY", "-gridmult", "grid_mult.txt", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const char *step : {"1", "2", "3"}) {
        EXPECT_TRUE(fs::exists(dir.path() / step / "AbsField_XY.bin")) << step;
        EXPECT_FALSE(fs::exists(dir.path() / step / "log.txt")) << step;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "4"));
    EXPECT_TRUE(fs::exists(dir.path() / "3" / "AbsField_XY.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "2" / "AbsField_XY.txt"));
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
    EXPECT_TRUE(fs::exists(dir.path() / "log.txt"));
    for (const char *report : {"Calculated: 0%. Can't define remaining time\n", "Calculated: 33%. Remaining: ",
                               "Calculated: 66%. Remaining: "})
        EXPECT_EQ(count(r.out, report), 1u) << report;

    // Focus x and z from the series grid's borders, y from its nodes.
    const auto table = splitLines(readFile(dir.path() / "side_maxes.txt"));
    ASSERT_EQ(table.size(), 4u);
    // Each row starts with the focus x, y and z: x and z come from the series grid rather than
    // from focus.txt's 0.13.
    EXPECT_EQ(table[1].rfind("0.001000\t-0.002000\t0.125000\t", 0), 0u);
    EXPECT_EQ(table[2].rfind("0.001000\t0.000000\t0.125000\t", 0), 0u);
    EXPECT_EQ(table[3].rfind("0.001000\t0.002000\t0.125000\t", 0), 0u);
}

// The series rows are visited in serpentine order: y rises along z = 0.125, then falls along z =
// 0.129. multYZ writes no done marker despite -donemark, and no text output.
TEST(QualityModes, MultYZVisitsInSerpentineAndEndsAfterItsLoop) {
    TempDir dir;
    writeInputs(dir.path(), crlfLines({"yz", "0", "5", "4", "-0.004", "0.12", "0.002", "0.003"}));
    writeFile(dir.path() / "grid_mult.txt",
              crlfLines({"yz", "0.0005", "3", "2", "-0.002", "0.125", "0.002", "0.004"}));
    const RunResult r =
        runPondrix(dir.path(), {"-mode", "multYZ", "-gridmult", "grid_mult.txt", "-genbin", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "calcdone"));
    EXPECT_EQ(count(r.out, "Text file Field output"), 0u);

    const auto table = splitLines(readFile(dir.path() / "side_maxes.txt"));
    ASSERT_EQ(table.size(), 7u);
    const char *order[] = {"-0.002000\t0.125000", "0.000000\t0.125000", "0.002000\t0.125000",
                           "0.002000\t0.129000", "0.000000\t0.129000", "-0.002000\t0.129000"};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(table[n + 1].rfind(std::string("0.000500\t") + order[n] + "\t", 0), 0u) << n;

    // Each step's YZ file carries that step's focus node (nearest nodes of the
    // 5 x 4 calculation grid) in its trailer.
    const int focusJ[] = {1, 2, 3, 3, 2, 1};
    const int focusK[] = {2, 2, 2, 3, 3, 3};
    for (int n = 0; n < 6; ++n) {
        const std::string bin = readFile(dir.path() / std::to_string(n + 1) / "AbsField_YZ.bin");
        // 20 nodes of 24 bytes follow the 16-byte header, then a 72-byte trailer.
        ASSERT_EQ(bin.size(), 16u + 24 * 20 + 72) << n;
        const size_t trailer = 16 + 24 * 20;
        EXPECT_EQ(integerAt(bin, trailer), 0);
        EXPECT_EQ(integerAt(bin, trailer + 8), focusJ[n]) << n;
        EXPECT_EQ(integerAt(bin, trailer + 16), focusK[n]) << n;
    }
}

// The grid puts x at 0 and y at 0.001, with 2 z nodes from 0.12 in steps of 0.01, so z is 0.12 and
// then 0.13. Only two step folders appear, and neither the done marker nor step 2's text file is
// written.
TEST(QualityModes, MultZEndsAfterItsLoop) {
    TempDir dir;
    writeInputs(dir.path(), kFocusGrid3x2);
    writeFile(dir.path() / "grid_mult.txt", crlfLines({"z", "0", "0.001", "2", "0.12", "0.01"}));
    const RunResult r = runPondrix(dir.path(), {"-mode", "multZ", "-gridmult", "grid_mult.txt", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(fs::exists(dir.path() / "2" / "AbsField_XY.bin"));
    EXPECT_FALSE(fs::exists(dir.path() / "3"));
    EXPECT_FALSE(fs::exists(dir.path() / "calcdone"));
    EXPECT_FALSE(fs::exists(dir.path() / "2" / "AbsField_XY.txt"));
    const auto table = splitLines(readFile(dir.path() / "side_maxes.txt"));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[2].rfind("0.000000\t0.001000\t0.130000\t", 0), 0u);
    EXPECT_EQ(count(r.out, "Calculated: 50%. Remaining: "), 1u);
}

// Series whose focus x is tiny against its y, down to the smallest double: each
// row's distance is that of its side maximum from the plane through the axis
// and the focus, which is x = 0 for a focus off the x axis (to within that x)
// and y = 0 for one on it, and no number of the table is NaN or infinite. The
// example's inputs, the series grid's y nodes -1, 0 and 1 mm (z nodes 0.125 m
// and 0.13 m where z steps).
struct TinyFocusXCase {
    const char *name;
    const char *mode;
    const char *x;
};

void PrintTo(const TinyFocusXCase &c, std::ostream *os) { *os << c.name; }

class TinyFocusX : public ::testing::TestWithParam<TinyFocusXCase> {};

TEST_P(TinyFocusX, SeriesTableHoldsTheDistanceFromThePlane) {
    const TinyFocusXCase &c = GetParam();
    TempDir dir;
    copyExample(dir.path());
    const std::string mode = c.mode;
    // The series grid is built per mode, with the case's x value inserted verbatim as the grid's
    // first number.
    const std::string grid = mode == "multY"   ? crlfLines({"y", c.x, "0.13", "3", "-0.001", "0.001"})
                             : mode == "multZ" ? crlfLines({"z", c.x, "-0.001", "2", "0.125", "0.005"})
                                               : crlfLines({"yz", c.x, "3", "2", "-0.001", "0.125", "0.001", "0.005"});
    writeFile(dir.path() / "grid_mult.txt", grid);
    const RunResult r = runPondrix(dir.path(), {"-mode", c.mode, "-gridmult", "grid_mult.txt", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // Of these three modes, only multY writes the done marker.
    EXPECT_EQ(fs::exists(dir.path() / "calcdone"), mode == "multY");

    const double x = std::strtod(c.x, nullptr); // stod refuses a subnormal value
    const auto table = splitLines(readFile(dir.path() / "side_maxes.txt"));
    ASSERT_EQ(table.size(), mode == "multY" ? 4u : mode == "multZ" ? 3u : 7u);
    for (size_t n = 1; n < table.size(); ++n) {
        std::vector<std::string> cells;
        // Any trailing CR is cut before the row is split on tabs, so the last cell parses in full.
        std::istringstream row(table[n].substr(0, table[n].find('\r')));
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 10u) << table[n];
        std::vector<double> v;
        for (const std::string &cell : cells) {
            char *end = nullptr;
            v.push_back(std::strtod(cell.c_str(), &end));
            // Each cell must parse in full, to its end, as a finite number.
            EXPECT_TRUE(std::isfinite(v.back()) && *end == 0) << "row " << n << ": " << table[n];
        }
        // Focus y and the side maximum's x and y are whole micrometres: as printed.
        const double expected = x == 0 || v[1] != 0 ? std::fabs(v[3]) : std::fabs(v[4]);
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", expected);
        EXPECT_EQ(cells[8], text) << "row " << n << ": " << table[n];
    }
}

// The x values run from zero through 1e-200, 1e-300 and a subnormal down to the smallest positive
// double and its negative, and each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Series, TinyFocusX,
    ::testing::Values(TinyFocusXCase{"AlongYWithoutX", "multY", "0"},
                      TinyFocusXCase{"AlongYAtXOf1eMinus200", "multY", "1e-200"},
                      TinyFocusXCase{"AlongYAtXOf1eMinus300", "multY", "1e-300"},
                      TinyFocusXCase{"AlongYAtASubnormalX", "multY", "1e-315"},
                      TinyFocusXCase{"AlongYAtTheSmallestX", "multY", "5e-324"},
                      TinyFocusXCase{"AlongYAtTheSmallestNegativeX", "multY", "-5e-324"},
                      TinyFocusXCase{"AlongZAtXOf1eMinus200", "multZ", "1e-200"},
                      TinyFocusXCase{"AlongZAtTheSmallestX", "multZ", "5e-324"},
                      TinyFocusXCase{"OverAPlaneAtASubnormalX", "multYZ", "1e-315"},
                      TinyFocusXCase{"OverAPlaneAtTheSmallestX", "multYZ", "5e-324"}),
    [](const auto &info) { return std::string(info.param.name); });
