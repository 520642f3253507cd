/*
 * Reads field files as white-space separated numbers, and sizes a plane result of zeros before
 * anything is allocated. It then checks a result that has been read. Planes 0 and 1 must hold the
 * calculator's node coordinates, given by a micrometre lattice for each axis. Plane 2 holds the
 * values: they may be tested for being finite and non-negative, or for being NaN throughout.
 */
#include "files/field_file_reading.h"

#include <QIODevice>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace field_file {

namespace {

constexpr qint64 kBlockBytes = 1 << 20;
// A number's text is never longer than this; a longer run of non-blank
// characters fails as a number anyway.
constexpr qsizetype kLongestNumber = 512;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

NumberScanner::NumberScanner(QIODevice &device) : m_device(device) {}

// The read part is dropped before each read, so the buffer holds at most the unfinished token plus
// one new block.
bool NumberScanner::fillMore()
{
    if (m_pos > 0) { // drop what has been read
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const QByteArray block = m_device.read(kBlockBytes);
    if (block.isEmpty())
        return false;
    m_buffer.append(block);
    return true;
}

bool NumberScanner::skipSpace()
{
    for (;;) {
        while (m_pos < m_buffer.size() && isSpace(m_buffer.at(m_pos)))
            ++m_pos;
        if (m_pos < m_buffer.size())
            return true;
        if (!fillMore())
            return false;
    }
}

bool NumberScanner::next(double &value)
{
    value = 0;
    if (m_failed || !skipSpace()) {
        m_failed = true;
        return false;
    }
    // Make sure the whole token (up to the next blank) is in the buffer.
    qsizetype end = m_pos;
    // A token that runs to the buffer's end may go on in the next block, so more is read until a
    // blank appears, the device ends or the 512-character cap stops the search.
    for (;;) {
        while (end < m_buffer.size() && !isSpace(m_buffer.at(end)) && end - m_pos < kLongestNumber)
            ++end;
        if (end < m_buffer.size() || end - m_pos >= kLongestNumber)
            break;
        const qsizetype offset = end - m_pos;
        if (!fillMore())
            break;
        end = m_pos + offset; // fillMore moved the unread part to the front
    }
    const char *first = m_buffer.constData() + m_pos;
    const char *last = m_buffer.constData() + end;
    const char *start = first;
    // "+5" loses its plus, while "++5", "+-5" and a lone "+" keep it so that from_chars fails on
    // them; m_pos still advances from `first`, so the plus is consumed.
    if (start < last && *start == '+' && start + 1 < last && start[1] != '-' && start[1] != '+')
        ++start; // from_chars takes no plus sign
    double v = 0;
    const auto [ptr, ec] = std::from_chars(start, last, v, std::chars_format::general);
    // Example: "abc" or the out-of-range "1e999" fail here, and every later call fails too.
    // "12abc" yields 12 and leaves "abc" for the next call, which then fails.
    if (ec != std::errc()) {
        m_failed = true;
        return false;
    }
    m_pos += ptr - first; // a number ends where its text stops fitting one
    value = v;
    return true;
}

bool NumberScanner::onlySpaceLeft()
{
    return !skipSpace();
}

// Example: 2048 x 2048 = 4194304 nodes is not above kZeroFillNodes and is always allowed; 3000 x
// 3000 = 9000000 is allowed only if the file can hold that many.
VDOUB3 zeroPlaneResult(int i_size, int j_size, qint64 nodesFileCanHold)
{
    if (i_size < 0 || j_size < 0)
        return {};
    const qint64 nodes = qint64(i_size) * qint64(j_size);
    if (nodes > kZeroFillNodes && nodes > nodesFileCanHold)
        return {};
    return VDOUB3(3, VDOUB2(size_t(i_size), VDOUB(size_t(j_size), 0.0)));
}

namespace {

constexpr double kMicro = 1e6;

bool fitsInt32(double v)
{
    return std::isfinite(v) && v > double(std::numeric_limits<int32_t>::min()) - 1.0 &&
           v < double(std::numeric_limits<int32_t>::max()) + 1.0;
}

// The calculator's nodes of an axis, in whole micrometres.
struct Lattice {
    bool valid = false;
    int64_t count = 0, start = 0, step = 0;
    double at(int64_t i) const { return double(start + i * step) / kMicro; }
};

// Example: a count of 3 with min 0.5 and step 0.25 gives start 500000 and step 250000, so the last
// node is 1000000, valid, and at(2) = 1.0. A fractional or non-positive count is invalid, and the
// step is ignored for one node.
Lattice latticeOf(const GridAxis &axis)
{
    Lattice l;
    if (!fitsInt32(axis.count) || axis.count < 1 || axis.count != std::trunc(axis.count))
        return l;
    l.count = int64_t(axis.count);
    if (!fitsInt32(axis.min * kMicro) || (l.count > 1 && !fitsInt32(axis.step * kMicro)))
        return l;
    l.start = int32_t(axis.min * kMicro);
    l.step = l.count > 1 ? int32_t(axis.step * kMicro) : 0;
    const int64_t last = l.start + (l.count - 1) * l.step;
    l.valid = last >= std::numeric_limits<int32_t>::min() && last <= std::numeric_limits<int32_t>::max();
    return l;
}

} // namespace

// Node (i, j) needs an x within tolerance of h.at(i) and a y within tolerance of v.at(j). Only the
// plane count is checked for plane 2, not its shape.
bool coordinatesFit(const VDOUB3 &z, const GridAxis &horizontal, const GridAxis &vertical,
                    double tolerance)
{
    const Lattice h = latticeOf(horizontal), v = latticeOf(vertical);
    if (!h.valid || !v.valid || z.size() != 3)
        return false;
    for (int plane = 0; plane < 2; ++plane)
        if (qint64(z[size_t(plane)].size()) != h.count)
            return false;
    for (int64_t i = 0; i < h.count; ++i) {
        const VDOUB &xs = z[0][size_t(i)], &ys = z[1][size_t(i)];
        if (qint64(xs.size()) != v.count || qint64(ys.size()) != v.count)
            return false;
        const double x = h.at(i);
        for (int64_t j = 0; j < v.count; ++j)
            // Written so that a NaN fails as well.
            if (!(std::abs(xs[size_t(j)] - x) <= tolerance) || !(std::abs(ys[size_t(j)] - v.at(j)) <= tolerance))
                return false;
    }
    return true;
}

namespace {

// Fewer than three planes fails, while an empty plane passes.
bool planeFinite(const VDOUB3 &z, size_t plane)
{
    if (z.size() < 3)
        return false;
    for (const VDOUB &row : z[plane])
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace

bool coordinatesFinite(const VDOUB3 &z)
{
    return planeFinite(z, 0) && planeFinite(z, 1);
}

bool valuesAreModuli(const VDOUB3 &z)
{
    if (!planeFinite(z, 2))
        return false;
    for (const VDOUB &row : z[2])
        for (double v : row)
            if (v < 0)
                return false;
    return true;
}

// Returns false when there are no values at all, so an empty plane is not taken as all NaN; one
// infinite value also gives false.
bool valuesAllNaN(const VDOUB3 &z)
{
    bool any = false;
    if (z.size() < 3)
        return false;
    for (const VDOUB &row : z[2])
        for (double v : row) {
            if (!std::isnan(v))
                return false;
            any = true;
        }
    return any;
}

} // namespace field_file
