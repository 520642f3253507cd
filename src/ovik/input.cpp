#include "ovik/input.h"

#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/textform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace ovik {

namespace {

const std::string kBom = "\xEF\xBB\xBF";

[[noreturn]] void fail(const char *en, const char *ru) { throw InputError(en, ru); }

// Length of the UTF-8 white-space character at s[pos], or 0 when there is none.
size_t spaceAt(const std::string &s, size_t pos) {
    unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    auto byte = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; };
    if (c == 0xC2 && (byte(pos + 1) == 0x85 || byte(pos + 1) == 0xA0)) return 2; // NEL, no-break space
    if (c == 0xE1 && byte(pos + 1) == 0x9A && byte(pos + 2) == 0x80) return 3;    // U+1680
    if (c == 0xE2 && byte(pos + 1) == 0x80) {
        unsigned char t = byte(pos + 2);
        if ((t >= 0x80 && t <= 0x8A) || t == 0xA8 || t == 0xA9 || t == 0xAF) return 3; // U+2000..200A, 2028, 2029, 202F
    }
    if (c == 0xE2 && byte(pos + 1) == 0x81 && byte(pos + 2) == 0x9F) return 3; // U+205F
    if (c == 0xE3 && byte(pos + 1) == 0x80 && byte(pos + 2) == 0x80) return 3; // U+3000
    return 0;
}

// Length of the UTF-8 white-space character that ends s[0, end), or 0.
size_t spaceBefore(const std::string &s, size_t end) {
    for (size_t len = 1; len <= 3 && len <= end; ++len)
        if (spaceAt(s, end - len) == len) return len;
    return 0;
}

} // namespace

std::string trimSpace(const std::string &s) {
    size_t begin = 0, end = s.size();
    while (begin < end) {
        size_t n = spaceAt(s, begin);
        if (n == 0 || begin + n > end) break;
        begin += n;
    }
    while (end > begin) {
        size_t n = spaceBefore(s, end);
        if (n == 0 || end - n < begin) break;
        end -= n;
    }
    return s.substr(begin, end - begin);
}

std::string readFileWithoutBOM(const std::string &path) {
    errno = 0;
    std::FILE *f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    int err = path.empty() ? ENOENT : errno;
    std::string content;
    if (f) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
        if (std::ferror(f)) err = errno ? errno : EIO;
        else err = 0;
        std::fclose(f);
    }
    if (!f || err) {
        std::string text = format(msg::kOpenFailed, ("open \"" + path + "\": " + std::strerror(err)).c_str());
        throw InputError(text, text);
    }
    while (content.compare(0, kBom.size(), kBom) == 0) content.erase(0, kBom.size());
    while (content.size() >= kBom.size() &&
           content.compare(content.size() - kBom.size(), kBom.size(), kBom) == 0)
        content.erase(content.size() - kBom.size());
    return content;
}

std::vector<std::string> splitParamContent(const std::string &content) {
    std::vector<std::string> values;
    size_t start = 0;
    while (true) {
        size_t lf = content.find('\n', start);
        std::string line = content.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        size_t colon = line.rfind(':');
        values.push_back(trimSpace(colon == std::string::npos ? line : line.substr(colon + 1)));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return values;
}

std::vector<std::string> parseParamFile(const std::string &path) {
    return splitParamContent(readFileWithoutBOM(path));
}

Array NewArrayFromFile(const std::string &path) {
    auto v = parseParamFile(path);
    if (v.size() < 5) fail(msg::kWrongArrayEn, msg::kWrongArrayRu);
    Array a;
    a.Name = v[0];
    a.Aperture = parseReal(v[1]);
    a.CurvatureRadius = parseReal(v[2]);
    a.ElementRadius = parseReal(v[3]);
    a.Frequency = parseReal(v[4]);
    sayLine({msg::kArrayReadEn, a.Name, msg::kArrayReadEn2});
    logLine({msg::kArrayReadRu, a.Name});
    return a;
}

Medium NewMediumFromFile(const std::string &path) {
    auto v = parseParamFile(path);
    if (v.size() < 3) fail(msg::kWrongMediumEn, msg::kWrongMediumRu);
    Medium m;
    m.Name = v[0];
    m.Density = parseReal(v[1]);
    m.SpeedOfSound = parseReal(v[2]);
    sayLine({msg::kMediumReadEn, m.Name});
    logLine({msg::kMediumReadRu, m.Name});
    return m;
}

std::vector<int32_t> ReadTurnOffElementsFromFile(const std::string &path) {
    std::vector<int32_t> ids;
    for (const auto &value : parseParamFile(path))
        if (!value.empty()) ids.push_back(parseCount(value));
    return ids;
}

std::vector<Point> parseElementLines(const std::string &content) {
    std::vector<Point> points;
    size_t start = 0;
    while (start < content.size()) {
        size_t lf = content.find('\n', start);
        std::string line = content.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> tokens;
        size_t pos = 0;
        while (pos < line.size()) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\v' || line[pos] == '\f'))
                ++pos;
            size_t end = pos;
            while (end < line.size() && !(line[end] == ' ' || line[end] == '\t' || line[end] == '\v' || line[end] == '\f'))
                ++end;
            if (end > pos) tokens.push_back(line.substr(pos, end - pos));
            pos = end;
        }
        Point p;
        if (tokens.size() != 2 || !tryParseReal(tokens[0], p.X) || !tryParseReal(tokens[1], p.Y)) break;
        points.push_back(p);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return points;
}

void Array::AddElementsFromFile(const std::string &path) {
    auto points = parseElementLines(readFileWithoutBOM(path));
    for (size_t i = 0; i < points.size(); ++i) AddElement(int32_t(i), points[i].X, points[i].Y);
    std::string count = std::to_string(Elements.size());
    sayLine({msg::kElementsReadEn, count});
    logLine({msg::kElementsReadRu, count});
}

void Array::SetFocusFromFile(const std::string &path) {
    auto v = parseParamFile(path);
    if (v.size() != 3) fail(msg::kWrongFocusEn, msg::kWrongFocusRu);
    double x = parseReal(v[0]), y = parseReal(v[1]), z = parseReal(v[2]);
    SetFocus(x, y, z);
    sayLine({msg::kFocusSetEn, shortestNumber(x), shortestNumber(y), shortestNumber(z)});
    logLine({msg::kFocusSetRu, shortestNumber(x), shortestNumber(y), shortestNumber(z)});
}

namespace {

// The members a grid type reads, in file order.
enum class Slot { Nx, Ny, Nz, MinX, MinY, MinZ, Dx, Dy, Dz };

Field gridFromParams(const std::vector<std::string> &values, std::initializer_list<Slot> slots) {
    if (values.size() != slots.size()) fail(msg::kWrongGridEn, msg::kWrongGridRu);
    Field f;
    // Axes a type fixes have one node and the step 1.
    f.Nx = f.Ny = f.Nz = 1;
    f.Dx = f.Dy = f.Dz = 1;
    size_t i = 0;
    for (Slot s : slots) {
        const std::string &v = values[i++];
        switch (s) {
        case Slot::Nx: f.Nx = parseCount(v); break;
        case Slot::Ny: f.Ny = parseCount(v); break;
        case Slot::Nz: f.Nz = parseCount(v); break;
        case Slot::MinX: f.MinX = parseReal(v); break;
        case Slot::MinY: f.MinY = parseReal(v); break;
        case Slot::MinZ: f.MinZ = parseReal(v); break;
        case Slot::Dx: f.Dx = parseReal(v); break;
        case Slot::Dy: f.Dy = parseReal(v); break;
        case Slot::Dz: f.Dz = parseReal(v); break;
        }
    }
    // A negative count, a coordinate off the 32-bit micrometre lattice or a grid
    // too large for memory cannot be built: refuse the file rather than guess.
    if (!f.GridIsBuildable()) fail(msg::kWrongGridEn, msg::kWrongGridRu);
    try {
        f.PrepareGrid();
    } catch (const std::bad_alloc &) {
        fail(msg::kWrongGridEn, msg::kWrongGridRu);
    } catch (const std::length_error &) {
        fail(msg::kWrongGridEn, msg::kWrongGridRu);
    }
    return f;
}

} // namespace

Field newVolGridFromParams(const std::vector<std::string> &v) {
    using S = Slot;
    return gridFromParams(v, {S::Nx, S::Ny, S::Nz, S::MinX, S::MinY, S::MinZ, S::Dx, S::Dy, S::Dz});
}
Field newXYGridFromParams(const std::vector<std::string> &v) {
    using S = Slot;
    return gridFromParams(v, {S::MinZ, S::Nx, S::Ny, S::MinX, S::MinY, S::Dx, S::Dy});
}
Field newXZGridFromParams(const std::vector<std::string> &v) {
    using S = Slot;
    return gridFromParams(v, {S::MinY, S::Nx, S::Nz, S::MinX, S::MinZ, S::Dx, S::Dz});
}
Field newYZGridFromParams(const std::vector<std::string> &v) {
    using S = Slot;
    return gridFromParams(v, {S::MinX, S::Ny, S::Nz, S::MinY, S::MinZ, S::Dy, S::Dz});
}
Field newXGridFromParams(const std::vector<std::string> &v) {
    using S = Slot;
    return gridFromParams(v, {S::MinY, S::MinZ, S::Nx, S::MinX, S::Dx});
}
Field newYGridFromParams(const std::vector<std::string> &v) {
    using S = Slot;
    return gridFromParams(v, {S::MinX, S::MinZ, S::Ny, S::MinY, S::Dy});
}
Field newZGridFromParams(const std::vector<std::string> &v) {
    using S = Slot;
    return gridFromParams(v, {S::MinX, S::MinY, S::Nz, S::MinZ, S::Dz});
}

Field NewGridFromFile(const std::string &path) {
    auto values = parseParamFile(path);
    const std::string type = values[0];
    std::vector<std::string> rest(values.begin() + 1, values.end());
    Field f;
    if (type == "x") f = newXGridFromParams(rest);
    else if (type == "y") f = newYGridFromParams(rest);
    else if (type == "z") f = newZGridFromParams(rest);
    else if (type == "xy") f = newXYGridFromParams(rest);
    else if (type == "xz") f = newXZGridFromParams(rest);
    else if (type == "yz") f = newYZGridFromParams(rest);
    else if (type == "volume") f = newVolGridFromParams(rest);
    else fail(msg::kWrongGridTypeEn, msg::kWrongGridTypeRu);
    f.Type = type;
    sayLine({msg::kGridReadEn});
    logLine({msg::kGridReadRu});
    return f;
}

} // namespace ovik
