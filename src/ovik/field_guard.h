#pragma once
// The last guard before a computed pressure field is used. The inputs are
// checked where they are read, but finite inputs can still overflow inside the
// model (a focus 1e300 m away, a radius of 1e300 m): such a field holds values
// that are not finite numbers and must not be written as a result. The guard
// checks what is written: the real and imaginary parts and the modulus of every
// node, and, where the field is written divided by its largest modulus, those
// quotients too.

#include <array>
#include <cstdint>

#include "ovik/array.h"
#include "ovik/field.h"

namespace ovik {

// The focus a field was computed for, as the guard's message names it.
struct FieldFocus {
    enum class Kind { InPhase, Point, EachNode };
    Kind kind = Kind::InPhase; // InPhase: no focus (the numeric model, the exact solution)
    Point at;                  // Kind::Point: the focus; EachNode: each node is its own focus (the main scan)

    static FieldFocus inPhase() { return {}; }
    static FieldFocus point(double x, double y, double z) { return {Kind::Point, Point{x, y, z}}; }
    static FieldFocus eachNode() { return {Kind::EachNode, {}}; }
};

// Index (storage order) of the first node whose value or modulus is not a
// finite number; -1 when there is none. One pass of integer tests over the
// values; the modulus is computed only where a part is near the largest double.
int64_t firstNonFiniteNode(const Field &field);
// Index of the first node whose modulus times `factor` (the normalising factor
// of the binary files) is not a finite number; -1 when there is none.
int64_t firstNonFiniteScaledNode(const Field &field, double factor);

// Throws RunError (exit code 1) when the field holds such a node, naming the
// node, its value and the inputs it was computed from. With `normalised`, the
// moduli divided by the largest one (as the binary files hold them) are
// checked too.
void RequireFiniteField(Field &field, const Array &array, const Medium &medium, const FieldFocus &focus,
                        bool normalised = false);

// Throws RunError (exit code 1) when a column of a side-max row is not a finite
// number, naming the column, the focus position (its node `focusNode` of the
// focus grid and its coordinates) and the inputs: the ratio (the scan's
// result) with the two maxima it divides, else the first such column in the
// table's order with its value and the side maximum's node. Called on a field
// RequireFiniteField passed and before the row is written, so no row with a
// number that is not finite reaches the table. The inputs are finite, the
// field and so both maxima are, and so is the distance (calcDistToScanPlane),
// so the one such row a run meets is a ratio of 0 / 0 (a side maximum is never
// above the main one): a field zero at every node, whatever the focus.
void RequireFiniteSideMaxRow(const SideMaxRow &row, const std::array<int, 3> &focusNode, const Array &array,
                             const Medium &medium);

} // namespace ovik
