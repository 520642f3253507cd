#include "ovik/input.h"

#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/textform.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace ovik {

namespace {

const std::string kBom = "\xEF\xBB\xBF";

[[noreturn]] void fail(const msg::Message &m, std::initializer_list<std::string> items = {}) {
    throw InputError(fill(m.en, items), fill(m.ru, items));
}

[[noreturn]] void failOpen(const std::string &path, int err) {
    fail(msg::kOpenFailed, {"open \"" + path + "\": " + std::strerror(err ? err : EIO)});
}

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

InputLines::InputLines(const std::string &path, std::size_t maxBytes) : m_path(path), m_maxBytes(maxBytes) {
    errno = 0;
    m_file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!m_file) failOpen(path, path.empty() ? ENOENT : errno);
}

InputLines::~InputLines() {
    if (m_file) std::fclose(m_file);
}

void InputLines::refuse(const std::string &why) const { fail(msg::kReadRefused, {"\"" + m_path + "\": " + why}); }

bool InputLines::fillBuffer() {
    char chunk[65536];
    errno = 0;
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, m_file);
    if (n == 0) {
        if (std::ferror(m_file)) failOpen(m_path, errno);
        m_eof = true;
        return false;
    }
    m_read += n;
    if (m_read > m_maxBytes) refuse("more than " + std::to_string(m_maxBytes) + " bytes");
    m_buffer.append(chunk, n);
    return true;
}

bool InputLines::next(std::string &line) {
    if (m_done) return false;
    while (true) {
        const std::size_t lf = m_buffer.find('\n', m_pos);
        const std::size_t pending = (lf == std::string::npos ? m_buffer.size() : lf) - m_pos;
        if (pending > kMaxInputLineBytes)
            refuse("line " + std::to_string(m_lines + 1) + " is longer than " + std::to_string(kMaxInputLineBytes) +
                   " bytes");
        if (lf != std::string::npos || m_eof) {
            line.assign(m_buffer, m_pos, pending);
            m_pos += pending + 1;
            if (m_lines++ == 0)
                while (line.compare(0, kBom.size(), kBom) == 0) line.erase(0, kBom.size());
            if (lf == std::string::npos) {
                // The text after the last line end: the end of the content.
                m_done = true;
                while (line.size() >= kBom.size() && line.compare(line.size() - kBom.size(), kBom.size(), kBom) == 0)
                    line.erase(line.size() - kBom.size());
            }
            return true;
        }
        m_buffer.erase(0, m_pos);
        m_pos = 0;
        fillBuffer();
    }
}

namespace {

// The value of one parameter-file line: after the last colon, trimmed.
std::string paramValue(const std::string &line) {
    const size_t colon = line.rfind(':');
    return trimSpace(colon == std::string::npos ? line : line.substr(colon + 1));
}

// One element line: two numbers separated by blanks or tabs, an optional CR at the end.
bool parseElementLine(std::string line, Point &p) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto blank = [&](size_t i) { return line[i] == ' ' || line[i] == '\t' || line[i] == '\v' || line[i] == '\f'; };
    std::string tokens[2];
    int count = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && blank(pos)) ++pos;
        size_t end = pos;
        while (end < line.size() && !blank(end)) ++end;
        if (end > pos) {
            if (count == 2) return false;
            tokens[count++] = line.substr(pos, end - pos);
        }
        pos = end;
    }
    return count == 2 && tryParseReal(tokens[0], p.X) && tryParseReal(tokens[1], p.Y);
}

} // namespace

std::vector<std::string> splitParamContent(const std::string &content) {
    std::vector<std::string> values;
    size_t start = 0;
    while (true) {
        size_t lf = content.find('\n', start);
        values.push_back(paramValue(content.substr(start, lf == std::string::npos ? std::string::npos : lf - start)));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return values;
}

std::vector<std::string> parseParamFile(const std::string &path) {
    InputLines lines(path, kMaxParamFileBytes);
    std::vector<std::string> values;
    for (std::string line; lines.next(line);) values.push_back(paramValue(line));
    return values;
}

namespace {

// A physical quantity that must be a positive finite number: refused like a
// bad file, naming the file and the value as written.
void requirePositive(const msg::Message &wrongFile, const std::string &path, const msg::Message &quantity,
                     const std::string &text, double value) {
    if (std::isfinite(value) && value > 0) return;
    throw InputError(fill(msg::kNotPositive.en, {wrongFile.en, path, quantity.en, text}),
                     fill(msg::kNotPositive.ru, {wrongFile.ru, path, quantity.ru, text}));
}

} // namespace

Array NewArrayFromFile(const std::string &path) {
    auto v = parseParamFile(path);
    if (v.size() < 5) fail(msg::kWrongArray);
    Array a;
    a.Name = v[0];
    a.Aperture = parseReal(v[1]);
    a.CurvatureRadius = parseReal(v[2]);
    a.ElementRadius = parseReal(v[3]);
    a.Frequency = parseReal(v[4]);
    // Every node of the field divides by these: 0 (a decimal comma reads as 0)
    // or a non-number would turn the whole field into NaN.
    requirePositive(msg::kWrongArray, path, msg::kCurvatureRadius, v[2], a.CurvatureRadius);
    requirePositive(msg::kWrongArray, path, msg::kFrequency, v[4], a.Frequency);
    report(msg::kArrayRead, {a.Name});
    return a;
}

Medium NewMediumFromFile(const std::string &path) {
    auto v = parseParamFile(path);
    if (v.size() < 3) fail(msg::kWrongMedium);
    Medium m;
    m.Name = v[0];
    m.Density = parseReal(v[1]);
    m.SpeedOfSound = parseReal(v[2]);
    requirePositive(msg::kWrongMedium, path, msg::kSpeedOfSound, v[2], m.SpeedOfSound);
    report(msg::kMediumRead, {m.Name});
    return m;
}

std::vector<int32_t> ReadTurnOffElementsFromFile(const std::string &path) {
    InputLines lines(path, kMaxListFileBytes);
    std::vector<int32_t> ids;
    for (std::string line; lines.next(line);)
        if (std::string value = paramValue(line); !value.empty()) ids.push_back(parseCount(value));
    return ids;
}

std::vector<Point> parseElementLines(const std::string &content) {
    std::vector<Point> points;
    size_t start = 0;
    while (start < content.size()) {
        size_t lf = content.find('\n', start);
        Point p;
        if (!parseElementLine(content.substr(start, lf == std::string::npos ? std::string::npos : lf - start), p))
            break;
        points.push_back(p);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return points;
}

void Array::AddElementsFromFile(const std::string &path) {
    // Streamed: the list ends at its first line that is not two numbers, and
    // what follows is never read.
    InputLines lines(path, kMaxListFileBytes);
    int32_t id = 0;
    Point p;
    for (std::string line; lines.next(line) && parseElementLine(line, p); ++id) AddElement(id, p.X, p.Y);
    report(msg::kElementsRead, {std::to_string(Elements.size())});
}

void Array::SetFocusFromFile(const std::string &path) {
    auto v = parseParamFile(path);
    if (v.size() != 3) fail(msg::kWrongFocus);
    double x = parseReal(v[0]), y = parseReal(v[1]), z = parseReal(v[2]);
    SetFocus(x, y, z);
    report(msg::kFocusSet, {shortestNumber(x), shortestNumber(y), shortestNumber(z)});
}

namespace {

// The members a grid type reads, in file order.
enum class Slot { Nx, Ny, Nz, MinX, MinY, MinZ, Dx, Dy, Dz };

Field gridFromParams(const std::vector<std::string> &values, std::initializer_list<Slot> slots,
                     const std::string &path) {
    if (values.size() != slots.size()) fail(msg::kWrongGrid);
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
    // A negative count or a coordinate off the 32-bit micrometre lattice cannot
    // be built: refuse the file rather than guess.
    if (!f.GridIsBuildable()) fail(msg::kWrongGrid);
    // The size in 64 bits before anything is allocated: a grid beyond the memory
    // this run may use is refused with its size, not found out by filling memory.
    const std::uint64_t need = f.GridBytes(), have = usableMemoryBytes();
    auto tooLarge = [&] {
        fail(msg::kGridTooLarge, {path, std::to_string(f.Nx), std::to_string(f.Ny), std::to_string(f.Nz),
                                  std::to_string(need), std::to_string(have)});
    };
    if (need > have) tooLarge();
    try {
        f.PrepareGrid();
    } catch (const std::bad_alloc &) {
        tooLarge();
    } catch (const std::length_error &) {
        tooLarge();
    }
    return f;
}

} // namespace

Field newVolGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, {S::Nx, S::Ny, S::Nz, S::MinX, S::MinY, S::MinZ, S::Dx, S::Dy, S::Dz}, path);
}
Field newXYGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, {S::MinZ, S::Nx, S::Ny, S::MinX, S::MinY, S::Dx, S::Dy}, path);
}
Field newXZGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, {S::MinY, S::Nx, S::Nz, S::MinX, S::MinZ, S::Dx, S::Dz}, path);
}
Field newYZGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, {S::MinX, S::Ny, S::Nz, S::MinY, S::MinZ, S::Dy, S::Dz}, path);
}
Field newXGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, {S::MinY, S::MinZ, S::Nx, S::MinX, S::Dx}, path);
}
Field newYGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, {S::MinX, S::MinZ, S::Ny, S::MinY, S::Dy}, path);
}
Field newZGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, {S::MinX, S::MinY, S::Nz, S::MinZ, S::Dz}, path);
}

Field NewGridFromFile(const std::string &path) {
    auto values = parseParamFile(path);
    const std::string type = values[0];
    std::vector<std::string> rest(values.begin() + 1, values.end());
    Field f;
    if (type == "x") f = newXGridFromParams(rest, path);
    else if (type == "y") f = newYGridFromParams(rest, path);
    else if (type == "z") f = newZGridFromParams(rest, path);
    else if (type == "xy") f = newXYGridFromParams(rest, path);
    else if (type == "xz") f = newXZGridFromParams(rest, path);
    else if (type == "yz") f = newYZGridFromParams(rest, path);
    else if (type == "volume") f = newVolGridFromParams(rest, path);
    else fail(msg::kWrongGridType);
    f.Type = type;
    report(msg::kGridRead);
    return f;
}

std::uint64_t usableMemoryBytes() {
    std::uint64_t bytes = std::uint64_t(sysconf(_SC_PHYS_PAGES)) * std::uint64_t(sysconf(_SC_PAGESIZE));
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            bytes = std::min<std::uint64_t>(bytes, limit.rlim_cur);
    }
    // A container's memory limit: beyond it the process is killed, not refused.
    std::ifstream cgroup("/sys/fs/cgroup/memory.max");
    std::uint64_t cgroupMax = 0;
    if (cgroup >> cgroupMax && cgroupMax > 0) bytes = std::min(bytes, cgroupMax);
    return bytes;
}

} // namespace ovik
