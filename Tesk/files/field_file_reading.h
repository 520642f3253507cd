#pragma once
// What the three field-file readers share: a scanner of white-space separated
// decimal numbers that reads its device in blocks, and the rule that sizes a
// plane result before anything is allocated; and what their callers use to tell
// a sound result from a damaged one: the node coordinates the calculator gives a
// grid, and the checks of a plane result's coordinates and values.

#include "files/grid.h"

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

// One axis of a grid as the calculator reads it from its grid file: the node
// count, the first node and the step (metres).
struct GridAxis {
    double count = 0;
    double min = 0;
    double step = 0;
};

// How far a coordinate read back may lie from the calculator's node. The text
// files print six decimals, so 1 um is their precision. The binary files hold the
// calculator's doubles exactly, and its nodes are whole micrometres, so any other
// grid's node lies at least 1 um away, while forming the same coordinate again
// (within +-2147 m) is exact to far better than 1e-12 m: 1 nm is tight and safe.
constexpr double kTextTolerance = 1e-6;
constexpr double kBinaryTolerance = 1e-9;

// True when the plane result has as many rows as `horizontal` has nodes, each of
// as many nodes as `vertical` has, and node (i, j) lies within `tolerance` of
// the calculator's node i of `horizontal` and node j of `vertical`, every
// coordinate finite. The calculator places the nodes of an axis in whole
// micrometres: the first node and the step are each cut toward zero to whole
// micrometres and the nodes summed in them, so a node may lie up to a micrometre
// a step away from its nominal place (a step of 0.000249 m is 248 um, as
// 0.000249 * 1e6 is just below 249 in double precision). An axis of which the
// calculator places no such nodes (a count that is not a whole number from 1 to
// 2^31 - 1, nodes beyond the +-2147.483647 m its 32-bit micrometre counts can
// hold) fits no result.
bool coordinatesFit(const VDOUB3 &z, const GridAxis &horizontal, const GridAxis &vertical,
                    double tolerance);

// True when every coordinate ([0], [1]) of the plane result is finite.
bool coordinatesFinite(const VDOUB3 &z);
// True when every value ([2]) of the plane result is a finite number not below 0:
// what a modulus, or a ratio of two, can be.
bool valuesAreModuli(const VDOUB3 &z);
// True when the plane result has values and none of them is a number (NaN).
bool valuesAllNaN(const VDOUB3 &z);

} // namespace field_file
