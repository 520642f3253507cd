#include "ovik/exact_solution.h"

#include <cmath>

namespace ovik {

namespace {
constexpr double kTwoPi = 6.283185307179586;
} // namespace

std::complex<double> exactSolutionOnZ(const Array &array, double speedOfSound, double z) {
    const double a = array.ElementRadius;
    const double k = array.Frequency * kTwoPi / speedOfSound;
    const double h = k / 2;
    const double s = std::sqrt(a * a + z * z);
    // s − z cancels badly far out on the axis, where the field is small and the
    // difference is all that matters: use a² / (s + z) there.
    const double d = z > 0 ? a * a / (s + z) : s - z;
    return std::complex<double>(0, -2) * std::exp(std::complex<double>(0, h * (s + z))) * std::sin(h * d);
}

} // namespace ovik
