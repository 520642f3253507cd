#include "ovik/output_binary.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "ovik/log.h"
#include "ovik/messages.h"

namespace ovik {

namespace {

void putLittleEndian(OutFile &f, uint64_t bits) {
    unsigned char bytes[8];
    for (int b = 0; b < 8; ++b)
        bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
    f.write(bytes, sizeof bytes);
}

void sayStarted() {
    sayLine({msg::kBinStartEn});
    logLine({msg::kBinStartRu});
}

void sayFinished() {
    sayLine({msg::kBinEndEn});
    logLine({msg::kBinEndRu});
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

    double norm = 1;
    if (normalize) {
        // An all-zero field stays all zero rather than turning into NaN.
        const double m = field.MaxValue();
        if (m != 0)
            norm = 1 / m;
    }

    const AxisNodes axes[3] = {{field.Nx, &field.X}, {field.Ny, &field.Y}, {field.Nz, &field.Z}};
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
    const int outerCount = present ? std::max(axes[outer].count, 0) : 0;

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
    if (trailer)
        writeFieldInfoBin(f, field);
    sayFinished();
}

constexpr int kAxisX = 0, kAxisY = 1, kAxisZ = 2;

} // namespace

void writeSizesBin(OutFile &f, std::initializer_list<int64_t> sizes) {
    for (int64_t s : sizes)
        putLittleEndian(f, static_cast<uint64_t>(s));
}

void writeValuesBin(OutFile &f, std::initializer_list<double> values) {
    for (double v : values) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        putLittleEndian(f, bits);
    }
}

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

void Field::PrintAbsField2DBinary(bool normalize, int pointOnX, int pointOnY, int pointOnZ) {
    sayStarted();
    PrintAbsFieldXZBinary(normalize, pointOnY);
    PrintAbsFieldYZBinary(normalize, pointOnX);
    PrintAbsFieldXYBinary(normalize, pointOnZ);
    sayFinished();
}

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

std::vector<uint8_t> fieldToCbor(const Field &field) {
    nlohmann::ordered_json j;
    j["Nx"] = field.Nx;
    j["Ny"] = field.Ny;
    j["Nz"] = field.Nz;
    j["MinX"] = field.MinX;
    j["MinY"] = field.MinY;
    j["MinZ"] = field.MinZ;
    j["Dx"] = field.Dx;
    j["Dy"] = field.Dy;
    j["Dz"] = field.Dz;
    j["X"] = field.X;
    j["Y"] = field.Y;
    j["Z"] = field.Z;
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (const auto &v : field.Value)
        values.push_back({v.real(), v.imag()});
    j["Value"] = std::move(values);
    j["FocusI"] = field.FocusI;
    j["FocusJ"] = field.FocusJ;
    j["FocusK"] = field.FocusK;
    j["MainMaxValue"] = field.MainMaxValue;
    j["MainMaxI"] = field.MainMaxI;
    j["MainMaxJ"] = field.MainMaxJ;
    j["MainMaxK"] = field.MainMaxK;
    j["SideMaxValue"] = field.SideMaxValue;
    j["SideMaxI"] = field.SideMaxI;
    j["SideMaxJ"] = field.SideMaxJ;
    j["SideMaxK"] = field.SideMaxK;
    j["Type"] = field.Type;
    return nlohmann::ordered_json::to_cbor(j);
}

void Field::DumpField() {
    OutFile f = createGobFileInOutDir("field");
    std::string error;
    if (!f) {
        error = "no file to write to";
    } else {
        try {
            const std::vector<uint8_t> bytes = fieldToCbor(*this);
            errno = 0;
            const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f.get());
            if (written != bytes.size() || std::fflush(f.get()) != 0)
                error = errno ? std::strerror(errno) : "short write";
        } catch (const std::exception &e) {
            error = e.what();
        }
    }
    if (error.empty()) {
        sayLine({msg::kDumpDoneEn});
        logLine({msg::kDumpDoneRu, joinPath(OutDir, "field.gob")});
    } else {
        const std::string text = format(msg::kDumpFailed, error.c_str());
        sayText(text);
        logText(text);
    }
}

} // namespace ovik
