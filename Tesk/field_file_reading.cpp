#include "field_file_reading.h"

#include <QIODevice>

#include <charconv>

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
    if (start < last && *start == '+' && start + 1 < last && start[1] != '-' && start[1] != '+')
        ++start; // from_chars takes no plus sign
    double v = 0;
    const auto [ptr, ec] = std::from_chars(start, last, v, std::chars_format::general);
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

VDOUB3 zeroPlaneResult(int i_size, int j_size, qint64 nodesFileCanHold)
{
    if (i_size < 0 || j_size < 0)
        return {};
    const qint64 nodes = qint64(i_size) * qint64(j_size);
    if (nodes > kZeroFillNodes && nodes > nodesFileCanHold)
        return {};
    return VDOUB3(3, VDOUB2(size_t(i_size), VDOUB(size_t(j_size), 0.0)));
}

} // namespace field_file
