/*
 * Reads a field binary file into a plane result. The zero result is sized from the request and the
 * file's length, and the two stored counts and the length are compared with the request. The
 * result is then filled from 24-byte records read in blocks. The stored counts only decide the
 * check: records are placed by the requested counts whatever the file says.
 */
#include "files/read_from_file_main_max.h"

#include "files/field_file_reading.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace {

constexpr qint64 kSizesBytes = 16;   // two 64-bit node counts
constexpr qint64 kRecordBytes = 24;  // p, q, v
constexpr qint64 kTrailerBytes = 72; // nine node indices closing a YZ file
// 65536 records, 1.5 MiB per read.
constexpr qint64 kRecordsPerBlock = 1 << 16;

double littleEndianDouble(const char *bytes)
{
    // The bits are taken little-endian and then copied into a double, so the value does not depend
    // on the host's byte order.
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

VDOUB3 read_from_file_main_max(QString name, int i_size, int j_size, bool is_prod,
                               FieldFileCheck *check)
{
    FieldFileCheck found;
    QFile file(name);
    found.opened = file.open(QIODevice::ReadOnly);
    const qint64 length = found.opened ? file.size() : 0;
    // Records the length could supply, plus one: 16 + 24 * 10 bytes give 11.
    const qint64 canHold = length > kSizesBytes ? (length - kSizesBytes) / kRecordBytes + 1 : 0;
    VDOUB3 z = field_file::zeroPlaneResult(i_size, j_size, canHold);
    if (!found.opened || z.empty()) {
        if (check)
            *check = found;
        return z;
    }

    const QByteArray sizes = file.read(kSizesBytes);
    const qint64 nodes = qint64(i_size) * j_size;
    if (sizes.size() == kSizesBytes) {
        const qint64 outer = qFromLittleEndian<qint64>(sizes.constData());
        const qint64 inner = qFromLittleEndian<qint64>(sizes.constData() + 8);
        // The file lists the outer axis first: y (across) of a YZ file, x of an XY file.
        const bool sizesMatch = is_prod ? (outer == j_size && inner == i_size)
                                        : (outer == i_size && inner == j_size);
        // For example, a 51 x 241 YZ file takes 16 + 24 * 12291 + 72 = 295072 bytes.
        const qint64 expected = kSizesBytes + kRecordBytes * nodes + (is_prod ? kTrailerBytes : 0);
        found.sizesMatched = sizesMatch;
        found.matched = sizesMatch && length == expected;
    }

    qint64 k = 0;
    while (k < nodes) {
        // Reading stops at the last requested node, so a YZ trailer is never taken as data.
        const qint64 want = qMin(kRecordsPerBlock, nodes - k) * kRecordBytes;
        const QByteArray block = file.read(want);
        if (block.isEmpty())
            break;
        const qint64 items = block.size() / 8; // a partly present item counts as 0
        for (qint64 item = 0; item < items; ++item) {
            const qint64 node = k + item / 3;
            const double value = littleEndianDouble(block.constData() + item * 8);
            const int which = int(item % 3); // 0 = p, 1 = q, 2 = v
            size_t i, j;
            int plane;
            if (is_prod) {
                i = size_t(node % i_size);
                j = size_t(node / i_size);
                // YZ: i runs fastest, p goes to [1] and q to [0]; node 52 with an i_size of 51 is
                // i 1, j 1.
                plane = which == 0 ? 1 : which == 1 ? 0 : 2;
            } else {
                i = size_t(node / j_size);
                j = size_t(node % j_size);
                plane = which;
            }
            z[size_t(plane)][i][j] = value;
        }
        // A short block means the end of the file; the nodes not reached stay 0.
        if (block.size() < want)
            break;
        k += block.size() / kRecordBytes;
    }
    if (check)
        *check = found;
    return z;
}
