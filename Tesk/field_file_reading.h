#pragma once
// What the three field-file readers share: a scanner of white-space separated
// decimal numbers that reads its device in blocks, and the rule that sizes a
// plane result before anything is allocated.

#include "grid.h"

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

namespace field_file {

// Reads decimal numbers ('.' point, optional sign and exponent, nan and inf) one
// at a time, as a text stream does: a number ends where its text stops fitting a
// number, and after the first missing or malformed number every later read fails.
class NumberScanner {
public:
    explicit NumberScanner(QIODevice &device);

    // The next number; false (and `value` = 0) once the numbers ran out or failed.
    bool next(double &value);
    // True when nothing but white space is left.
    bool onlySpaceLeft();

private:
    bool skipSpace();       // false at the end of the data
    bool fillMore();        // appends the next block; false at the end of the device
    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

// Nodes that a result of zeros may have when the file cannot fill it: a missing or
// short file still yields the requested shape up to this size (about 100 MB).
constexpr qint64 kZeroFillNodes = qint64(1) << 22;

// The plane result of zeros of i_size x j_size nodes, when that shape is allowed:
// counts not negative and the node count within kZeroFillNodes or within what the
// file could hold (`nodesFileCanHold`). Otherwise an empty result (no planes).
VDOUB3 zeroPlaneResult(int i_size, int j_size, qint64 nodesFileCanHold);

} // namespace field_file
