/*
 * Writes a Field's absolute values as little-endian binary files, and its whole state as a
 * streamed CBOR map. writeNodesFile serves every slice and line file: it writes the sizes, then
 * one record per node of its coordinates and scaled magnitude, optionally followed by the nine
 * focus and maximum indices. The Print members choose which axes vary and at which indices the
 * others stay. DumpField streams writeFieldCbor into an OutFile and wraps any output error in its
 * own message.
 */
#include "ovik/output_binary.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/run_error.h"

namespace ovik {

namespace {

// Writes the low byte first, whatever the host's byte order; e.g. 1 becomes 01 00 00 00 00 00 00
// 00.
void putLittleEndian(OutFile &f, uint64_t bits) {
    unsigned char bytes[8];
    for (int b = 0; b < 8; ++b)
        bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
    f.write(bytes, sizeof bytes);
}

void sayStarted() {
    report(msg::kBinStart);
}

void sayFinished() {
    report(msg::kBinEnd);
}

// Node count of an axis and its coordinates.
struct AxisNodes {
    int count;
    const std::vector<double> *nodes;
};

// One binary file: the nodes met by running the varying axes (outer first) while
// the other axes stay at the given indices. A fixed index outside its axis leaves
// no node to write, so the file then holds zero sizes and no records.
void writeNodesFile(Field &field, const char *name, bool normalize, std::array<int, 3> at,
                    std::initializer_list<int> varying, bool trailer) {
    sayStarted();
    OutFile f = createBinFileInOutDir(name);

    // Without normalize the factor is 1, so magnitudes are written unscaled.
    const double norm = normalize ? field.NormalisingFactor() : 1;

    const AxisNodes axes[3] = {{field.Nx, &field.X}, {field.Ny, &field.Y}, {field.Nz, &field.Z}};
    // Only fixed axes are checked; e.g. pointOnZ == Nz in the XY file clears present, giving sizes
    // 0 0 and no records instead of reading outside the field.
    bool present = true;
    for (int a = 0; a < 3; ++a) {
        bool isVarying = false;
        for (int v : varying)
            isVarying = isVarying || v == a;
        if (!isVarying && (at[a] < 0 || at[a] >= axes[a].count))
            present = false;
    }
    const int *ax = varying.begin();
    const int outer = ax[0];
    // Clamping keeps a negative axis count from reaching writeSizesBin as a size.
    const int outerCount = present ? std::max(axes[outer].count, 0) : 0;

    // One varying axis gives records (coordinate, value); otherwise the first two entries are
    // outer and inner, and records are (outer coordinate, inner coordinate, value), with the inner
    // index running fastest.
    if (varying.size() == 1) {
        writeSizesBin(f, {outerCount});
        for (int p = 0; p < outerCount; ++p) {
            std::array<int, 3> n = at;
            n[outer] = p;
            writeValuesBin(f, {(*axes[outer].nodes)[p], field.Abs(n[0], n[1], n[2]) * norm});
        }
    } else {
        const int inner = ax[1];
        const int innerCount = present ? std::max(axes[inner].count, 0) : 0;
        writeSizesBin(f, {outerCount, innerCount});
        for (int p = 0; p < outerCount; ++p) {
            for (int q = 0; q < innerCount; ++q) {
                std::array<int, 3> n = at;
                n[outer] = p;
                n[inner] = q;
                writeValuesBin(f, {(*axes[outer].nodes)[p], (*axes[inner].nodes)[q],
                                   field.Abs(n[0], n[1], n[2]) * norm});
            }
        }
    }
    // Only PrintAbsFieldYZBinary passes true, so only the YZ file ends with the index trailer.
    if (trailer)
        writeFieldInfoBin(f, field);
    // The file takes its final name only here; an exception thrown earlier leaves f to its
    // destructor, which discards it.
    f.close();
    sayFinished();
}

constexpr int kAxisX = 0, kAxisY = 1, kAxisZ = 2;

} // namespace

// Each size goes out as the 64-bit two's complement pattern of its value, so a negative index such
// as -1 is written as eight 0xFF bytes.
void writeSizesBin(OutFile &f, std::initializer_list<int64_t> sizes) {
    for (int64_t s : sizes)
        putLittleEndian(f, static_cast<uint64_t>(s));
}

void writeValuesBin(OutFile &f, std::initializer_list<double> values) {
    for (double v : values) {
        uint64_t bits;
        // memcpy takes the double's IEEE bit pattern without breaking aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        putLittleEndian(f, bits);
    }
}

// Nine 64-bit values: focus, main maximum and side maximum indices, each in I, J, K order.
void writeFieldInfoBin(OutFile &f, const Field &field) {
    writeSizesBin(f, {field.FocusI, field.FocusJ, field.FocusK, field.MainMaxI, field.MainMaxJ,
                      field.MainMaxK, field.SideMaxI, field.SideMaxJ, field.SideMaxK});
}

void Field::PrintAbsFieldXYBinary(bool normalize, int pointOnZ) {
    writeNodesFile(*this, "AbsField_XY", normalize, {0, 0, pointOnZ}, {kAxisX, kAxisY}, false);
}

void Field::PrintAbsFieldXZBinary(bool normalize, int pointOnY) {
    writeNodesFile(*this, "AbsField_XZ", normalize, {0, pointOnY, 0}, {kAxisX, kAxisZ}, false);
}

void Field::PrintAbsFieldYZBinary(bool normalize, int pointOnX) {
    writeNodesFile(*this, "AbsField_YZ", normalize, {pointOnX, 0, 0}, {kAxisY, kAxisZ}, true);
}

void Field::PrintAbsFieldXBinary(bool normalize, int pointOnY, int pointOnZ) {
    writeNodesFile(*this, "AbsField_X", normalize, {0, pointOnY, pointOnZ}, {kAxisX}, false);
}

void Field::PrintAbsFieldYBinary(bool normalize, int pointOnX, int pointOnZ) {
    writeNodesFile(*this, "AbsField_Y", normalize, {pointOnX, 0, pointOnZ}, {kAxisY}, false);
}

void Field::PrintAbsFieldZBinary(bool normalize, int pointOnX, int pointOnY) {
    writeNodesFile(*this, "AbsField_Z", normalize, {pointOnX, pointOnY, 0}, {kAxisZ}, false);
}

// Writes three files through the given node, XZ, YZ, then XY, between its own start and end
// reports.
void Field::PrintAbsField2DBinary(bool normalize, int pointOnX, int pointOnY, int pointOnZ) {
    sayStarted();
    PrintAbsFieldXZBinary(normalize, pointOnY);
    PrintAbsFieldYZBinary(normalize, pointOnX);
    PrintAbsFieldXYBinary(normalize, pointOnZ);
    sayFinished();
}

// A Type not listed writes no file but still reports start and end; "volume" cuts through the
// centre nodes, e.g. Nx = 101 gives index 50.
void Field::PrintAbsFieldBinary(bool normalize) {
    sayStarted();
    if (Type == "x")
        PrintAbsFieldXBinary(normalize, 0, 0);
    else if (Type == "y")
        PrintAbsFieldYBinary(normalize, 0, 0);
    else if (Type == "z")
        PrintAbsFieldZBinary(normalize, 0, 0);
    else if (Type == "xy")
        PrintAbsFieldXYBinary(normalize, 0);
    else if (Type == "xz")
        PrintAbsFieldXZBinary(normalize, 0);
    else if (Type == "yz")
        PrintAbsFieldYZBinary(normalize, 0);
    else if (Type == "volume")
        PrintAbsField2DBinary(normalize, Nx / 2, Ny / 2, Nz / 2);
    sayFinished();
}

namespace {

// A CBOR encoder that streams: the bytes gather in a small buffer handed on
// whenever it fills.
class CborStream {
public:
    // The callable is held by reference, so it must outlive the stream.
    explicit CborStream(const std::function<void(std::string_view)> &put) : m_put(put) { m_buffer.reserve(kChunk); }
    ~CborStream() = default;

    // CBOR major types: 5 is a map of n key/value pairs, 4 an array of n items, 3 a text string of
    // n bytes.
    void map(std::size_t n) { head(5, n); }
    void array(std::size_t n) { head(4, n); }
    void text(std::string_view s) {
        head(3, s.size());
        append(s);
    }
    void key(std::string_view s) { text(s); }
    // A negative v is encoded as major type 1 with argument -1 - v; e.g. -5 gives argument 4, the
    // single byte 0x24.
    void integer(int64_t v) {
        if (v >= 0)
            head(0, uint64_t(v));
        else
            head(1, uint64_t(-1 - v));
    }
    // NaN and infinities use the 3-byte half-precision forms; a finite value that survives a round
    // trip through float takes 5 bytes, any other value takes 9; e.g. 0.5 gives FA 3F 00 00 00,
    // while 0.1 needs FB and eight bytes.
    void real(double v) {
        if (std::isnan(v)) {
            bytes({0xF9, 0x7E, 0x00});
        } else if (std::isinf(v)) {
            bytes({0xF9, uint8_t(v > 0 ? 0x7C : 0xFC), 0x00});
        } else if (v >= double(std::numeric_limits<float>::lowest()) && v <= double(std::numeric_limits<float>::max()) &&
                   double(float(v)) == v) {
            const float f = float(v);
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            bytes({0xFA});
            bigEndian(bits, 4);
        } else {
            uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            bytes({0xFB});
            bigEndian(bits, 8);
        }
    }
    void reals(const std::vector<double> &values) {
        array(values.size());
        for (double v : values)
            real(v);
    }
    // Must be called after the last item, or up to 64 KiB of encoded bytes never reach put.
    void finish() {
        if (!m_buffer.empty())
            m_put(m_buffer);
        m_buffer.clear();
    }

private:
    static constexpr std::size_t kChunk = std::size_t(64) << 10;

    // The major type fills the top three bits; an argument up to 23 fits in the same byte, and
    // larger ones follow in 1, 2, 4 or 8 bytes flagged by 24 to 27; e.g. a 300-byte text starts 79
    // 01 2C.
    void head(uint8_t major, uint64_t n) {
        const uint8_t m = uint8_t(major << 5);
        if (n <= 23) {
            bytes({uint8_t(m | n)});
        } else if (n <= 0xFF) {
            bytes({uint8_t(m | 24)});
            bigEndian(n, 1);
        } else if (n <= 0xFFFF) {
            bytes({uint8_t(m | 25)});
            bigEndian(n, 2);
        } else if (n <= 0xFFFFFFFFu) {
            bytes({uint8_t(m | 26)});
            bigEndian(n, 4);
        } else {
            bytes({uint8_t(m | 27)});
            bigEndian(n, 8);
        }
    }
    void bigEndian(uint64_t v, int size) {
        char b[8];
        for (int i = 0; i < size; ++i)
            b[i] = char(v >> (8 * (size - 1 - i)));
        append(std::string_view(b, std::size_t(size)));
    }
    void bytes(std::initializer_list<uint8_t> list) {
        for (uint8_t b : list)
            m_buffer.push_back(char(b));
        // The size is checked only after a whole piece is added, so a chunk handed on can exceed
        // kChunk by that piece.
        if (m_buffer.size() >= kChunk)
            finish();
    }
    void append(std::string_view s) {
        m_buffer.append(s);
        if (m_buffer.size() >= kChunk)
            finish();
    }

    const std::function<void(std::string_view)> &m_put;
    std::string m_buffer;
};

} // namespace

void writeFieldCbor(const Field &field, const std::function<void(std::string_view)> &put) {
    CborStream c(put);
    // The count must equal the pairs written below, which are 25; a key added or removed needs
    // this number changed, or decoders misread everything after the map.
    c.map(25);
    c.key("Nx");
    c.integer(field.Nx);
    c.key("Ny");
    c.integer(field.Ny);
    c.key("Nz");
    c.integer(field.Nz);
    c.key("MinX");
    c.real(field.MinX);
    c.key("MinY");
    c.real(field.MinY);
    c.key("MinZ");
    c.real(field.MinZ);
    c.key("Dx");
    c.real(field.Dx);
    c.key("Dy");
    c.real(field.Dy);
    c.key("Dz");
    c.real(field.Dz);
    c.key("X");
    c.reals(field.X);
    c.key("Y");
    c.reals(field.Y);
    c.key("Z");
    c.reals(field.Z);
    c.key("Value");
    // Each complex value becomes a two-item array [real, imaginary].
    c.array(field.Value.size());
    for (const auto &v : field.Value) {
        c.array(2);
        c.real(v.real());
        c.real(v.imag());
    }
    c.key("FocusI");
    c.integer(field.FocusI);
    c.key("FocusJ");
    c.integer(field.FocusJ);
    c.key("FocusK");
    c.integer(field.FocusK);
    c.key("MainMaxValue");
    c.real(field.MainMaxValue);
    c.key("MainMaxI");
    c.integer(field.MainMaxI);
    c.key("MainMaxJ");
    c.integer(field.MainMaxJ);
    c.key("MainMaxK");
    c.integer(field.MainMaxK);
    c.key("SideMaxValue");
    c.real(field.SideMaxValue);
    c.key("SideMaxI");
    c.integer(field.SideMaxI);
    c.key("SideMaxJ");
    c.integer(field.SideMaxJ);
    c.key("SideMaxK");
    c.integer(field.SideMaxK);
    c.key("Type");
    c.text(field.Type);
    c.finish();
}

std::vector<uint8_t> fieldToCbor(const Field &field) {
    std::vector<uint8_t> bytes;
    // Gathers every chunk into one vector, giving the same bytes a dump file gets.
    writeFieldCbor(field, [&](std::string_view chunk) { bytes.insert(bytes.end(), chunk.begin(), chunk.end()); });
    return bytes;
}

void Field::DumpField() {
    try {
        OutFile f = createGobFileInOutDir("field");
        // A failed write throws OutputError out of writeFieldCbor, straight to the catch below.
        writeFieldCbor(*this, [&](std::string_view chunk) { f.write(chunk); });
        f.close();
        report(msg::kDumpDone, {f.path()});
    } catch (const OutputError &e) {
        // The file is already discarded by its destructor here; both texts of kDumpFailed are
        // filled with the inner error's console and log texts respectively.
        throw OutputError(fill(msg::kDumpFailed.en, {e.console()}), fill(msg::kDumpFailed.ru, {e.log()}));
    }
}

} // namespace ovik
