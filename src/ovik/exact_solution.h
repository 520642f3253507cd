#pragma once
// Exact pressure on the axis of one baffled circular piston of the array's element
// radius, centred at the origin and facing +z.

#include <complex>

#include "ovik/array.h"
#include "ovik/field.h"

namespace ovik {

// Pressure at height z relative to the pressure amplitude on the piston:
// -2i · e^(i h (s + z)) · sin(h (s − z)), h = k / 2, s = sqrt(a² + z²).
std::complex<double> exactSolutionOnZ(const Array &array, double speedOfSound, double z);

// Fills node (0, 0, k) of field for every k with the on-axis pressure at Z[k],
// whatever X[0] and Y[0] are; every other node is left as it is. Runs on the
// calling thread and prints its start and end lines.
void CalcExactSolutionOnZ(Field &field, const Array &array, const Medium &medium);

} // namespace ovik
