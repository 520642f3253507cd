#pragma once
// The last guard before a computed pressure field is used. The inputs are
// checked where they are read, but finite inputs can still overflow inside the
// model (a focus 1e300 m away, a radius of 1e300 m): such a field holds values
// that are not finite numbers and must not be written as a result.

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

// Index (storage order) of the first node whose value is not a finite number,
// a node on an element's centre excepted (the model's singular point, whose value
// is left open); -1 when there is none. One pass over the values; the element
// test runs only at such nodes.
int64_t firstNonFiniteNode(const Field &field, const Array &array);

// Throws RunError (exit code 1) when the field holds such a node, naming the
// node, its value and the inputs it was computed from.
void RequireFiniteField(const Field &field, const Array &array, const Medium &medium, const FieldFocus &focus);

} // namespace ovik
