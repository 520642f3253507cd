// Binary field files to the byte, and the field dump.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ovik/field.h"
#include "ovik/output_binary.h"
#include "ovik/outdir.h"
#include "ovik/run_error.h"
#include "ovik_records.h"

namespace fs = std::filesystem;
using namespace ovik;

namespace {

// Builds a Field of the given type and node counts, with fixed origins and different steps per
// axis so that coordinates on different axes never coincide. Each value is purely imaginary with
// modulus 100 i + 10 j + k + 1. For example, node (2, 1, 0) has modulus 211. The moduli stay
// distinct while every count is at most 10.
Field grid(const std::string &type, int nx, int ny, int nz) {
    Field f;
    f.Type = type;
    f.Nx = nx;
    f.Ny = ny;
    f.Nz = nz;
    f.MinX = -0.002;
    f.MinY = 0.001;
    f.MinZ = 0.05;
    f.Dx = 0.001;
    f.Dy = 0.002;
    f.Dz = 0.003;
    // The loop below writes through index() into Value, so it relies on PrepareGrid having already
    // given Value a slot for every node.
    f.PrepareGrid();
    // Distinct moduli that tell the nodes apart: 100 i + 10 j + k + 1.
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k)
                f.Value[f.index(i, j, k)] = {0, -(100.0 * i + 10.0 * j + k + 1)};
    return f;
}

// Reads a little-endian file back as 8-byte words.
struct Words {
    // Holds the whole file, so size() is a byte count, not a word count.
    std::vector<unsigned char> bytes;
    size_t size() const { return bytes.size(); }
    // Builds the word from its eight bytes, starting with the highest one (b = 7), so byte 0 of
    // the word ends up least significant whatever the host's byte order. For example, 03 00 00 00
    // 00 00 00 00 gives 3. There is no bounds check: word must be below size() / 8.
    int64_t integer(size_t word) const {
        uint64_t v = 0;
        for (int b = 7; b >= 0; --b)
            v = (v << 8) | bytes[word * 8 + b];
        return static_cast<int64_t>(v);
    }
    // Reinterprets the same 64 bits as an IEEE double through memcpy, which avoids type-punning
    // through pointers.
    double real(size_t word) const {
        const uint64_t bits = static_cast<uint64_t>(integer(word));
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
};

// Adds readers over the folder m_dir that OutDirTest provides to each test.
class BinaryTest : public pondrix_test::OutDirTest {
protected:
    // A missing file fails the expectation and yields an empty Words, so the size assertions that
    // follow stop the test.
    Words read(const std::string &name) const {
        std::ifstream in(m_dir / name, std::ios::binary);
        EXPECT_TRUE(in.good()) << name;
        return {{std::istreambuf_iterator<char>(in), {}}};
    }
    // Sorts the names so that comparisons do not depend on the directory's iteration order.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

// 160 bytes are two 8-byte header words (Nx, Ny) plus 6 records of three doubles (x, y, modulus):
// 16 + 6 * 24.
TEST_F(BinaryTest, PlaneXYOfThreeByTwo) {
    Field f = grid("xy", 3, 2, 1);
    f.PrintAbsFieldBinary(false);
    EXPECT_EQ(files(), std::vector<std::string>{"AbsField_XY.bin"});
    const Words w = read("AbsField_XY.bin");
    ASSERT_EQ(w.size(), 160u);
    EXPECT_EQ(w.integer(0), 3);
    EXPECT_EQ(w.integer(1), 2);
    // x outer, y inner: records (x, y, v).
    size_t at = 2;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(w.real(at++), f.X[i]);
            EXPECT_EQ(w.real(at++), f.Y[j]);
            EXPECT_EQ(w.real(at++), 100.0 * i + 10.0 * j + 1);
        }
}

// 232 bytes are a 16-byte header, 6 records of 24 bytes and a trailer of nine 8-byte integers: 16
// + 144 + 72. The trailer starts at word 2 + 6 * 3 = 20.
TEST_F(BinaryTest, PlaneYZCarriesTheNineIndices) {
    Field f = grid("yz", 1, 3, 2);
    f.FocusI = 0, f.FocusJ = 1, f.FocusK = 2;
    f.MainMaxI = 3, f.MainMaxJ = 4, f.MainMaxK = 5;
    // A negative index checks that the trailer holds signed 64-bit integers.
    f.SideMaxI = 6, f.SideMaxJ = 7, f.SideMaxK = -8;
    f.PrintAbsFieldBinary(false);
    const Words w = read("AbsField_YZ.bin");
    ASSERT_EQ(w.size(), 232u);
    EXPECT_EQ(w.integer(0), 3);
    EXPECT_EQ(w.integer(1), 2);
    EXPECT_EQ(w.real(2), f.Y[0]);
    EXPECT_EQ(w.real(3), f.Z[0]);
    EXPECT_EQ(w.real(6), f.Z[1]); // second record: (Y[0], Z[1])
    // Word 19 is the last record's modulus: j = 2, k = 1 gives 10 * 2 + 1 + 1 = 22.
    EXPECT_EQ(w.real(2 + 3 * 5 + 2), 22.0); // last record: j = 2, k = 1
    const int64_t trailer[] = {0, 1, 2, 3, 4, 5, 6, 7, -8};
    for (size_t n = 0; n < 9; ++n)
        EXPECT_EQ(w.integer(20 + n), trailer[n]) << n;
}

// Searching again from one past each match counts overlapping occurrences too.
size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// With 7 x 4 x 3 nodes the central planes are XZ at j = 2 (21 records), YZ at i = 3 (12 records
// plus the nine-index trailer) and XY at k = 1 (28 records).
TEST_F(BinaryTest, VolumeWritesItsCentralPlanes) {
    // Centre indices that differ on every axis (3, 2, 1), so that no two can be mixed up.
    Field f = grid("volume", 7, 4, 3);
    testing::internal::CaptureStdout();
    f.PrintAbsFieldBinary(false);
    const std::string out = testing::internal::GetCapturedStdout();
    // Dispatcher, the three-plane writer and each file writer.
    EXPECT_EQ(count(out, "Binary Field output has started\n"), 5u);
    EXPECT_EQ(count(out, "Binary Field output has finished\n"), 5u);
    EXPECT_EQ(files(), (std::vector<std::string>{"AbsField_XY.bin", "AbsField_XZ.bin", "AbsField_YZ.bin"}));
    const Words xz = read("AbsField_XZ.bin"), yz = read("AbsField_YZ.bin"), xy = read("AbsField_XY.bin");
    // Each record is 24 bytes after the 16-byte header. Only the YZ file carries the 72-byte
    // trailer.
    ASSERT_EQ(xz.size(), 16u + 24 * 21);
    ASSERT_EQ(yz.size(), 16u + 24 * 12 + 72);
    ASSERT_EQ(xy.size(), 16u + 24 * 28);
    EXPECT_EQ(xz.integer(0), 7);
    EXPECT_EQ(xz.integer(1), 3);
    EXPECT_EQ(yz.integer(0), 4);
    EXPECT_EQ(yz.integer(1), 3);
    EXPECT_EQ(xy.integer(0), 7);
    EXPECT_EQ(xy.integer(1), 4);
    // First value of each: XZ at j = 2, YZ at i = 3, XY at k = 1.
    EXPECT_EQ(xz.real(4), 21.0);
    EXPECT_EQ(yz.real(4), 301.0);
    EXPECT_EQ(xy.real(4), 2.0);
}

// count is the number of nodes along the line. firstValue is the modulus expected at its first
// node.
struct LineCase {
    const char *type;
    int nx, ny, nz;
    const char *file;
    int count;
    double firstValue;
};

// Lets googletest name a failing case by its grid type instead of dumping raw bytes.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.type; }

class LineFiles : public BinaryTest, public ::testing::WithParamInterface<LineCase> {};

// A line file is one header word holding the count, then count pairs of (coordinate, modulus),
// giving 8 + 16 * count bytes. Word 2 is the first modulus and word 2 * count the last. For "x"
// with 4 nodes, the last is 100 * 3 + 1 = 301.
TEST_P(LineFiles, PairsOfCoordinateAndValue) {
    const LineCase &c = GetParam();
    Field f = grid(c.type, c.nx, c.ny, c.nz);
    f.PrintAbsFieldBinary(false);
    const Words w = read(c.file);
    ASSERT_EQ(w.size(), 8u + 16 * c.count);
    EXPECT_EQ(w.integer(0), c.count);
    EXPECT_EQ(w.real(2), c.firstValue);
    EXPECT_EQ(w.real(2 * c.count), 100.0 * (c.nx - 1) + 10.0 * (c.ny - 1) + (c.nz - 1) + 1);
}

// The name generator turns each case's type into the test name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, LineFiles,
                         ::testing::Values(LineCase{"x", 4, 1, 1, "AbsField_X.bin", 4, 1.0},
                                           LineCase{"y", 1, 3, 1, "AbsField_Y.bin", 3, 1.0},
                                           LineCase{"z", 1, 1, 5, "AbsField_Z.bin", 5, 1.0}),
                         [](const auto &info) { return std::string(info.param.type); });

// Each modulus is divided by the largest, 211 at node (2, 1), so all lie in [0, 1] with 1 at the
// maximum. Printing also records that maximum in MainMaxValue.
TEST_F(BinaryTest, NormalisedValuesLieInUnitRange) {
    Field f = grid("xy", 3, 2, 1);
    f.PrintAbsFieldBinary(true);
    const Words w = read("AbsField_XY.bin");
    double largest = 0;
    for (size_t n = 0; n < 6; ++n) {
        const double v = w.real(4 + 3 * n);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
        largest = std::max(largest, v);
    }
    EXPECT_NEAR(largest, 1.0, 1e-16);
    EXPECT_EQ(f.MainMaxValue, 211.0);
}

// When the maximum is zero the output is still all zeros, with no NaN from dividing by it, and the
// file keeps its 160-byte size.
TEST_F(BinaryTest, NormalisedAllZeroFieldStaysZero) {
    Field f = grid("xy", 3, 2, 1);
    for (auto &v : f.Value)
        v = 0;
    f.PrintAbsFieldBinary(true);
    const Words w = read("AbsField_XY.bin");
    ASSERT_EQ(w.size(), 160u);
    for (size_t n = 0; n < 6; ++n)
        EXPECT_EQ(w.real(4 + 3 * n), 0.0);
}

TEST_F(BinaryTest, UnknownTypeAndEmptyAxes) {
    Field f = grid("xy", 3, 2, 1);
    // The type match is case-sensitive: "XY" writes no file, only the start and finish lines.
    f.Type = "XY";
    testing::internal::CaptureStdout();
    f.PrintAbsFieldBinary(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Binary Field output has started\nBinary Field output has finished\n");
    EXPECT_TRUE(files().empty());

    // No plane at the third axis: zero sizes and no records, never a read
    // outside the grid.
    Field empty = grid("volume", 3, 2, 0);
    // With Nz = 0 the XZ file is a bare header and the YZ file a header plus trailer. The XY
    // header's first word is 0.
    empty.PrintAbsFieldBinary(false);
    EXPECT_EQ(read("AbsField_XZ.bin").size(), 16u);
    EXPECT_EQ(read("AbsField_YZ.bin").size(), 16u + 72);
    const Words xy = read("AbsField_XY.bin");
    ASSERT_EQ(xy.size(), 16u);
    EXPECT_EQ(xy.integer(0), 0);
}

// DumpField writes field.gob as CBOR of one ordered object; its key order, integer-versus-float
// kinds and the exact console line are all checked. Value is an array of [real, imag] pairs. Entry
// 5 is node j = 2, k = 1, whose imaginary part is -22.
TEST_F(BinaryTest, DumpCarriesTheWholeRecord) {
    Field f = grid("yz", 1, 3, 2);
    f.SideMaxValue = 0.25;
    f.MainMaxK = 1;
    testing::internal::CaptureStdout();
    f.DumpField();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Field dumping has acomplished\n");

    const Words w = read("field.gob");
    const auto j = nlohmann::ordered_json::from_cbor(w.bytes);
    std::vector<std::string> keys;
    for (const auto &item : j.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Nx", "Ny", "Nz", "MinX", "MinY", "MinZ", "Dx", "Dy", "Dz", "X", "Y",
                                              "Z", "Value", "FocusI", "FocusJ", "FocusK", "MainMaxValue",
                                              "MainMaxI", "MainMaxJ", "MainMaxK", "SideMaxValue", "SideMaxI",
                                              "SideMaxJ", "SideMaxK", "Type"}));
    EXPECT_TRUE(j["Ny"].is_number_integer());
    EXPECT_EQ(j["Ny"], 3);
    EXPECT_TRUE(j["MinZ"].is_number_float());
    EXPECT_EQ(j["MinZ"].get<double>(), 0.05);
    EXPECT_EQ(j["Z"].get<std::vector<double>>(), f.Z);
    ASSERT_EQ(j["Value"].size(), 6u);
    EXPECT_EQ(j["Value"][5][1].get<double>(), -22.0);
    EXPECT_EQ(j["SideMaxValue"].get<double>(), 0.25);
    EXPECT_EQ(j["MainMaxK"], 1);
    EXPECT_EQ(j["Type"], "yz");
}

// The dump streams its encoding; it must stay the bytes the json library
// writes for the same record, across every head size, the binary32 and binary16
// forms and the encoder's buffer boundaries.
TEST(FieldDump, StreamedEncodingMatchesTheJsonLibrary) {
    // Each value is chosen to force a different CBOR form. 70000 values need a 32-bit array length
    // and span many encoder buffers. 300 needs a 16-bit integer. 24 X entries are the first count
    // that needs an 8-bit length byte. The fixed edge values are -0.0, ±infinity, NaN and a
    // 300-character string. The extreme indices are -70000 and the full int32 range, while unset
    // fields keep their defaults.
    Field f;
    f.Nx = 70000; // a 32-bit array head; 1.4 MB of values spans many buffers
    f.Ny = 300;   // a 16-bit integer
    f.Nz = 1;
    f.MinX = -0.0;
    f.MinY = 0.5;  // exact in binary32
    f.MinZ = 0.1;  // not exact
    f.Dx = std::numeric_limits<double>::infinity();
    f.Dy = -std::numeric_limits<double>::infinity();
    f.Dz = std::nan("");
    f.X.resize(24, 1e-300); // an 8-bit array head
    f.Y.resize(300, 3e38);  // beyond binary32's range: binary64
    f.Z = {};
    f.Value.resize(size_t(f.Nx));
    for (size_t n = 0; n < f.Value.size(); ++n)
        f.Value[n] = {double(n) * 0.001, -double(n)};
    f.FocusI = -1;
    f.FocusJ = -25;
    f.FocusK = -70000;
    f.MainMaxI = 23;
    f.MainMaxJ = 24;
    f.MainMaxK = 2147483647;
    f.SideMaxI = -2147483647 - 1;
    f.Type = std::string(300, 't');

    // ordered_json keeps insertion order, so the reference is built key by key in the dump's order
    // for the bytes to be comparable.
    nlohmann::ordered_json j;
    j["Nx"] = f.Nx;
    j["Ny"] = f.Ny;
    j["Nz"] = f.Nz;
    j["MinX"] = f.MinX;
    j["MinY"] = f.MinY;
    j["MinZ"] = f.MinZ;
    j["Dx"] = f.Dx;
    j["Dy"] = f.Dy;
    j["Dz"] = f.Dz;
    j["X"] = f.X;
    j["Y"] = f.Y;
    j["Z"] = f.Z;
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto &v : f.Value)
        values.push_back({v.real(), v.imag()});
    j["Value"] = std::move(values);
    j["FocusI"] = f.FocusI;
    j["FocusJ"] = f.FocusJ;
    j["FocusK"] = f.FocusK;
    j["MainMaxValue"] = f.MainMaxValue;
    j["MainMaxI"] = f.MainMaxI;
    j["MainMaxJ"] = f.MainMaxJ;
    j["MainMaxK"] = f.MainMaxK;
    j["SideMaxValue"] = f.SideMaxValue;
    j["SideMaxI"] = f.SideMaxI;
    j["SideMaxJ"] = f.SideMaxJ;
    j["SideMaxK"] = f.SideMaxK;
    j["Type"] = f.Type;
    // Compares the whole encoded byte vectors.
    EXPECT_TRUE(fieldToCbor(f) == nlohmann::ordered_json::to_cbor(j));
}

// Points OutDir at a subfolder that does not exist. DumpField must throw OutputError with
// kExitNotWritten and a message naming the full target path and the system error. It must also
// never print its success line.
TEST_F(BinaryTest, DumpIntoMissingFolderFailsTheRunNamingThePath) {
    OutDir = (m_dir / "missing").string();
    Field f = grid("xy", 1, 1, 1);
    testing::internal::CaptureStdout();
    try {
        f.DumpField();
        ADD_FAILURE() << "no OutputError";
    } catch (const OutputError &e) {
        EXPECT_EQ(e.exitCode(), kExitNotWritten);
        EXPECT_EQ(e.console(), "Error in dumping of Field An error occurred on creating the files for output " +
                                   (m_dir / "missing/field.gob").string() + ": No such file or directory");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("acomplished"), std::string::npos);
}
