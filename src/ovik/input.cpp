#include "ovik/input.h"

#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/textform.h"
#include "ovik/wave.h"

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

void InputLines::refuse(const msg::Message &why, std::initializer_list<std::string> items) const {
    const std::string path = "\"" + m_path + "\": ";
    throw InputError(fill(msg::kReadRefused.en, {path + fill(why.en, items)}),
                     fill(msg::kReadRefused.ru, {path + fill(why.ru, items)}));
}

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
    if (m_read > m_maxBytes) refuse(msg::kFileTooLong, {std::to_string(m_maxBytes)});
    m_buffer.append(chunk, n);
    return true;
}

bool InputLines::next(std::string &line) {
    if (m_done) return false;
    while (true) {
        const std::size_t lf = m_buffer.find('\n', m_pos);
        const std::size_t pending = (lf == std::string::npos ? m_buffer.size() : lf) - m_pos;
        if (pending > kMaxInputLineBytes)
            refuse(msg::kLineTooLong, {std::to_string(m_lines + 1), std::to_string(kMaxInputLineBytes)});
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

// One element line: two numbers separated by white space (a CR among it),
// with white space before and after.
bool parseElementLine(const std::string &line, Point &p) {
    std::string tokens[2];
    int count = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t end = pos;
        while (end < line.size() && spaceAt(line, end) == 0) ++end;
        if (end > pos) {
            if (count == 2) return false;
            tokens[count++] = line.substr(pos, end - pos);
        }
        pos = end;
        if (pos < line.size()) pos += spaceAt(line, pos);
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

// Refusals of a file's content: the file's own refusal (wrongFile), the file,
// and the reason, for a value with its line (from 1).
[[noreturn]] void refuseFile(const msg::Message &wrongFile, const std::string &path, const msg::Message &reason,
                             std::initializer_list<std::string> items) {
    throw InputError(fill(msg::kFileRefused.en, {wrongFile.en, path, fill(reason.en, items)}),
                     fill(msg::kFileRefused.ru, {wrongFile.ru, path, fill(reason.ru, items)}));
}

[[noreturn]] void refuseLine(const msg::Message &wrongFile, const std::string &path, size_t line,
                             const std::string &reasonEn, const std::string &reasonRu) {
    const std::string at = std::to_string(line);
    throw InputError(fill(msg::kValueRefused.en, {wrongFile.en, path, at, reasonEn}),
                     fill(msg::kValueRefused.ru, {wrongFile.ru, path, at, reasonRu}));
}

[[noreturn]] void refuseLine(const msg::Message &wrongFile, const std::string &path, size_t line,
                             const msg::Message &reason, std::initializer_list<std::string> items) {
    refuseLine(wrongFile, path, line, fill(reason.en, items), fill(reason.ru, items));
}

// A reason that names a value: the quantity in the channel's language, then the text as written.
[[noreturn]] void refuseValue(const msg::Message &wrongFile, const std::string &path, size_t line,
                              const msg::Message &reason, const msg::Message &quantity, const std::string &text) {
    const std::string shown = shownText(text);
    refuseLine(wrongFile, path, line, fill(reason.en, {quantity.en, shown}), fill(reason.ru, {quantity.ru, shown}));
}

// Value `index` of a parameter file (on line index + 1) as a number as written:
// a decimal comma, trailing text or an empty value would read as some other
// number, and so compute something else than the file means.
double numberValue(const msg::Message &wrongFile, const std::string &path, const std::vector<std::string> &values,
                   size_t index, const msg::Message &quantity) {
    double v;
    if (!tryParseReal(values[index], v))
        refuseValue(wrongFile, path, index + 1, msg::kNotANumber, quantity, values[index]);
    return v;
}

// A physical quantity that every node of the field divides by or scales with:
// a positive finite number.
double positiveValue(const msg::Message &wrongFile, const std::string &path, const std::vector<std::string> &values,
                     size_t index, const msg::Message &quantity) {
    const double v = numberValue(wrongFile, path, values, index, quantity);
    if (!(std::isfinite(v) && v > 0))
        refuseValue(wrongFile, path, index + 1, msg::kNotPositive, quantity, values[index]);
    return v;
}

double finiteValue(const msg::Message &wrongFile, const std::string &path, const std::vector<std::string> &values,
                   size_t index, const msg::Message &quantity) {
    const double v = numberValue(wrongFile, path, values, index, quantity);
    if (!std::isfinite(v)) refuseValue(wrongFile, path, index + 1, msg::kNotFinite, quantity, values[index]);
    return v;
}

// A file that takes exactly `takes` values and has one line more, a line
// without a value (a line end after the last value, or a blank line among
// them), is refused on that line, `lineOffset` + its index, as such.
void refuseExtraBlankLine(const msg::Message &wrongFile, const std::string &path,
                          const std::vector<std::string> &values, size_t takes, size_t lineOffset, size_t valuesTaken) {
    if (values.size() != takes + 1) return;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].empty())
            refuseLine(wrongFile, path, lineOffset + i,
                       i + 1 == values.size() ? msg::kLineEndAfterValues : msg::kBlankAmongValues,
                       {std::to_string(valuesTaken)});
}

// Too few values for a file that takes at least `takes` of them (values after
// those are not read), or not exactly `takes` when `exact`.
void requireValueCount(const msg::Message &wrongFile, const std::string &path, const std::vector<std::string> &values,
                       size_t takes, bool exact, const msg::Message &what) {
    if (values.size() == takes || (!exact && values.size() > takes)) return;
    if (exact) refuseExtraBlankLine(wrongFile, path, values, takes, 1, takes);
    const std::string has = std::to_string(values.size()), need = std::to_string(takes);
    throw InputError(
        fill(msg::kFileRefused.en, {wrongFile.en, path, fill((exact ? msg::kNotExactValues : msg::kTooFewValues).en,
                                                             {has, need, what.en})}),
        fill(msg::kFileRefused.ru, {wrongFile.ru, path, fill((exact ? msg::kNotExactValues : msg::kTooFewValues).ru,
                                                             {has, need, what.ru})}));
}

ReadNumber numberRead(const std::string &path, const std::vector<std::string> &values, size_t index, double v) {
    return {v, path, index + 1, values[index]};
}

} // namespace

Array NewArrayFromFile(const std::string &path, ReadNumber *frequency) {
    auto v = parseParamFile(path);
    const auto &wrong = msg::kWrongArray;
    requireValueCount(wrong, path, v, 5, false, msg::kArrayValues);
    Array a;
    a.Name = v[0];
    a.Aperture = positiveValue(wrong, path, v, 1, msg::kAperture);
    a.CurvatureRadius = positiveValue(wrong, path, v, 2, msg::kCurvatureRadius);
    a.ElementRadius = positiveValue(wrong, path, v, 3, msg::kElementRadius);
    a.Frequency = positiveValue(wrong, path, v, 4, msg::kFrequency);
    if (frequency) *frequency = numberRead(path, v, 4, a.Frequency);
    report(msg::kArrayRead, {a.Name});
    return a;
}

Medium NewMediumFromFile(const std::string &path, ReadNumber *speedOfSound) {
    auto v = parseParamFile(path);
    requireValueCount(msg::kWrongMedium, path, v, 3, false, msg::kMediumValues);
    Medium m;
    m.Name = v[0];
    // Used by no model, yet a density that is not one tells of a file that is not what it seems.
    m.Density = positiveValue(msg::kWrongMedium, path, v, 1, msg::kDensity);
    m.SpeedOfSound = positiveValue(msg::kWrongMedium, path, v, 2, msg::kSpeedOfSound);
    if (speedOfSound) *speedOfSound = numberRead(path, v, 2, m.SpeedOfSound);
    report(msg::kMediumRead, {m.Name});
    return m;
}

void RequireWaveNumber(const ReadNumber &frequency, const ReadNumber &speedOfSound) {
    // Positive finite f and c can still give an infinite k (f = 1e308, or c a
    // denormal) or one rounded to 0; every phase of the field is k times a length.
    const double k = waveNumber(frequency.value, speedOfSound.value);
    if (std::isfinite(k) && k > 0) return;
    auto text = [&](const char *m) {
        return fill(m, {shortestNumber(k), shownText(frequency.text), frequency.path, std::to_string(frequency.line),
                        shownText(speedOfSound.text), speedOfSound.path, std::to_string(speedOfSound.line)});
    };
    throw InputError(text(msg::kWaveNumber.en), text(msg::kWaveNumber.ru));
}

std::vector<int32_t> ReadTurnOffElementsFromFile(const std::string &path) {
    InputLines lines(path, kMaxListFileBytes);
    std::vector<int32_t> ids;
    size_t line = 0;
    for (std::string text; lines.next(text);) {
        ++line;
        const std::string value = paramValue(text);
        if (value.empty()) continue;
        // An ID that is not a whole number would read as 0 and turn off element 0.
        int32_t id;
        if (!tryParseCount(value, id))
            refuseValue(msg::kWrongTurnOffList, path, line, msg::kNotWhole, msg::kElementId, value);
        ids.push_back(id);
    }
    return ids;
}

namespace {

// The lines of an element file in order: every line holds an element, two
// numbers, except blank lines at the end of the file; any other line refuses
// the file. A list that stopped at its first odd line would compute the field
// of part of the array and call it done.
class ElementLines {
public:
    explicit ElementLines(const std::string &path) : m_path(path) {}
    // The next line: true with p filled when it holds an element, false for a blank one.
    bool take(const std::string &line, Point &p) {
        ++m_line;
        if (trimSpace(line).empty()) {
            if (m_firstBlank == 0) m_firstBlank = m_line;
            return false;
        }
        if (m_firstBlank != 0)
            refuseLine(msg::kWrongElements, m_path, m_firstBlank, msg::kBlankElementLine, {std::to_string(m_line)});
        if (!parseElementLine(line, p)) {
            // The CR of a CR LF line end is not part of the text.
            std::string text = line;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            refuseLine(msg::kWrongElements, m_path, m_line, msg::kNotTwoNumbers, {shownText(text)});
        }
        return true;
    }

private:
    const std::string &m_path;
    size_t m_line = 0;
    size_t m_firstBlank = 0; // the first of the blank lines seen last, 0 when none
};

} // namespace

std::vector<Point> parseElementLines(const std::string &content, const std::string &path) {
    std::vector<Point> points;
    ElementLines lines(path);
    for (size_t start = 0;;) {
        const size_t lf = content.find('\n', start);
        Point p;
        if (lines.take(content.substr(start, lf == std::string::npos ? std::string::npos : lf - start), p))
            points.push_back(p);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return points;
}

void Array::AddElementsFromFile(const std::string &path) {
    // Streamed: an element is placed as its line is read, and a line that is
    // not one refuses the file before what follows is read.
    InputLines lines(path, kMaxListFileBytes);
    ElementLines elements(path);
    int32_t id = 0;
    Point p;
    for (std::string line; lines.next(line);)
        if (elements.take(line, p)) AddElement(id++, p.X, p.Y);
    report(msg::kElementsRead, {std::to_string(Elements.size())});
}

Point Array::SetFocusFromFile(const std::string &path) {
    auto v = parseParamFile(path);
    const auto &wrong = msg::kWrongFocus;
    requireValueCount(wrong, path, v, 3, true, msg::kFocusValues);
    Point focus;
    focus.X = finiteValue(wrong, path, v, 0, msg::kFocusX);
    focus.Y = finiteValue(wrong, path, v, 1, msg::kFocusY);
    focus.Z = finiteValue(wrong, path, v, 2, msg::kFocusZ);
    SetFocus(focus.X, focus.Y, focus.Z);
    report(msg::kFocusSet, {shortestNumber(focus.X), shortestNumber(focus.Y), shortestNumber(focus.Z)});
    return focus;
}

namespace {

// The members a grid type reads, in file order.
enum class Slot { Nx, Ny, Nz, MinX, MinY, MinZ, Dx, Dy, Dz };

// What a refusal calls each member: the count, the first node and the step of
// each axis, or the fixed coordinate when the type reads no count for that axis.
const msg::Message kSlotNames[] = {{"Nx", "Nx"},       {"Ny", "Ny"},       {"Nz", "Nz"},
                                   {"min x", "min x"}, {"min y", "min y"}, {"min z", "min z"},
                                   {"dx", "dx"},       {"dy", "dy"},       {"dz", "dz"}};
const msg::Message kFixedNames[] = {{"x", "x"}, {"y", "y"}, {"z", "z"}};

// Whether a whole number's text lies beyond the 32-bit range (tryParseCount
// holds it as the nearest limit).
bool countBeyondRange(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
    return text.size() > 10 || (text.size() == 10 && text > "2147483647");
}

Field gridFromParams(const std::vector<std::string> &values, const char *type, std::initializer_list<Slot> slots,
                     const std::string &path) {
    const auto &wrong = msg::kWrongGrid;
    // The values follow the type line: value i is on line i + 2.
    refuseExtraBlankLine(wrong, path, values, slots.size(), 2, slots.size() + 1);
    if (values.size() != slots.size())
        refuseFile(wrong, path, msg::kGridValueCount,
                   {type, std::to_string(slots.size()), std::to_string(values.size())});
    Field f;
    // Axes a type fixes have one node and the step 1.
    f.Nx = f.Ny = f.Nz = 1;
    f.Dx = f.Dy = f.Dz = 1;
    int32_t *counts[] = {&f.Nx, &f.Ny, &f.Nz};
    double *reals[] = {&f.MinX, &f.MinY, &f.MinZ, &f.Dx, &f.Dy, &f.Dz};
    int valueOf[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1}; // index of each member's value, -1 when fixed
    int index = 0;
    for (Slot s : slots) valueOf[int(s)] = index++;
    for (Slot s : slots) {
        const int m = int(s);
        const std::string &v = values[size_t(valueOf[m])];
        const size_t line = size_t(valueOf[m]) + 2; // the type is line 1
        // The first node of an axis the type fixes is that axis's fixed coordinate.
        const msg::Message &name = m >= 3 && m < 6 && valueOf[m - 3] < 0 ? kFixedNames[m - 3] : kSlotNames[m];
        // Every value a number as written: 41.0 as a count, or 0,0005 as a step,
        // read as 0 would compute something else than the file means.
        if (m < 3 && !tryParseCount(v, *counts[m])) refuseValue(wrong, path, line, msg::kNotWhole, name, v);
        if (m >= 3 && !tryParseReal(v, *reals[m - 3])) refuseValue(wrong, path, line, msg::kNotANumber, name, v);
    }
    // Each axis in turn: its count, its first node and its step, each where the
    // nodes use it; the value is on line index + 2 (the type is line 1).
    auto refuse = [&](int m, const msg::Message &reason, const msg::Message &name) {
        refuseValue(wrong, path, size_t(valueOf[m]) + 2, reason, name, values[size_t(valueOf[m])]);
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t n = *counts[axis];
        const double min = *reals[axis], d = *reals[axis + 3];
        const bool fixed = valueOf[axis] < 0;
        const msg::Message &minName = fixed ? kFixedNames[axis] : kSlotNames[3 + axis];
        if (n < 0) refuse(axis, msg::kNegativeCount, kSlotNames[axis]);
        // A count read beyond 32 bits is held as the largest one: named as written.
        if (!fixed && countBeyondRange(values[size_t(valueOf[axis])]))
            refuse(axis, msg::kCountBeyondRange, kSlotNames[axis]);
        // An axis without nodes leaves nothing to compute, yet the run would
        // end as if it had computed the field.
        if (n == 0) {
            const std::string shown = shownText(values[size_t(valueOf[axis])]);
            refuseLine(wrong, path, size_t(valueOf[axis]) + 2, msg::kNoNodes,
                       {kSlotNames[axis].en, shown, kFixedNames[axis].en});
        }
        if (!std::isfinite(min)) refuse(3 + axis, msg::kNotFinite, minName);
        // A step the file gives is finite even where one node uses none of it:
        // the field file's header carries it.
        if (valueOf[6 + axis] >= 0 && !std::isfinite(d)) refuse(6 + axis, msg::kNotFinite, kSlotNames[6 + axis]);
        if (!axisOnLattice(1, min, d)) refuse(3 + axis, msg::kBeyondLattice, minName);
        // Only a count read from the file can reach beyond the first node.
        if (!axisOnLattice(n, min, d)) {
            const size_t countLine = size_t(valueOf[axis]) + 2;
            const std::string shown = shownText(values[size_t(valueOf[axis])]);
            refuseLine(wrong, path, countLine, msg::kGridOffLattice,
                       {kSlotNames[axis].en, shown, kFixedNames[axis].en, shortestNumber(min), shortestNumber(d)});
        }
    }
    const std::string nx = std::to_string(f.Nx), ny = std::to_string(f.Ny), nz = std::to_string(f.Nz);
    if (!f.GridIsBuildable()) refuseFile(wrong, path, msg::kGridTooManyNodes, {nx, ny, nz});
    // The size in 64 bits before anything is allocated: a grid beyond the memory
    // this run may use is refused with its size, not found out by filling memory.
    const std::uint64_t needBytes = f.GridBytes(), haveBytes = usableMemoryBytes();
    const std::string need = std::to_string(needBytes), have = std::to_string(haveBytes);
    if (needBytes > haveBytes) refuseFile(wrong, path, msg::kGridTooLarge, {nx, ny, nz, need, have});
    try {
        f.PrepareGrid();
    } catch (const std::bad_alloc &) {
        // Less than the limit, but the system would not give it (the program and
        // its libraries use part of the address space too).
        refuseFile(wrong, path, msg::kGridNotAllocated, {nx, ny, nz, need, have});
    } catch (const std::length_error &) {
        refuseFile(wrong, path, msg::kGridNotAllocated, {nx, ny, nz, need, have});
    }
    return f;
}

} // namespace

Field newVolGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, "volume", {S::Nx, S::Ny, S::Nz, S::MinX, S::MinY, S::MinZ, S::Dx, S::Dy, S::Dz}, path);
}
Field newXYGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, "xy", {S::MinZ, S::Nx, S::Ny, S::MinX, S::MinY, S::Dx, S::Dy}, path);
}
Field newXZGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, "xz", {S::MinY, S::Nx, S::Nz, S::MinX, S::MinZ, S::Dx, S::Dz}, path);
}
Field newYZGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, "yz", {S::MinX, S::Ny, S::Nz, S::MinY, S::MinZ, S::Dy, S::Dz}, path);
}
Field newXGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, "x", {S::MinY, S::MinZ, S::Nx, S::MinX, S::Dx}, path);
}
Field newYGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, "y", {S::MinX, S::MinZ, S::Ny, S::MinY, S::Dy}, path);
}
Field newZGridFromParams(const std::vector<std::string> &v, const std::string &path) {
    using S = Slot;
    return gridFromParams(v, "z", {S::MinX, S::MinY, S::Nz, S::MinZ, S::Dz}, path);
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
    else refuseLine(msg::kWrongGridType, path, 1, msg::kUnknownGridType, {shownText(type)});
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
