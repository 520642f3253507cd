#include "ovik/exact_solution.h"

#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/textform.h"
#include "ovik/wave.h"

#include <chrono>
#include <algorithm>
#include <cmath>
#include <string>

namespace ovik {

std::complex<double> exactSolutionOnZ(const Array &array, double speedOfSound, double z) {
    const double a = array.ElementRadius;
    const double k = waveNumber(array.Frequency, speedOfSound);
    const double h = k / 2;
    const double s = std::sqrt(a * a + z * z);
    // s − z cancels badly far out on the axis, where the field is small and the
    // difference is all that matters: use a² / (s + z) there.
    const double d = z > 0 ? a * a / (s + z) : s - z;
    return std::complex<double>(0, -2) * std::exp(std::complex<double>(0, h * (s + z))) * std::sin(h * d);
}

void CalcExactSolutionOnZ(Field &field, const Array &array, const Medium &medium) {
    report(msg::kExactStart);
    const auto startTime = std::chrono::steady_clock::now();

    // Node (0, 0, k) is the first entry of plane k; a grid without nodes along x
    // or y has no such entry, and nothing is written.
    const std::size_t planeSize = std::size_t(std::max(field.Nx, 0)) * std::size_t(std::max(field.Ny, 0));
    if (planeSize > 0)
        for (std::size_t k = 0; k < std::size_t(std::max(field.Nz, 0)); ++k)
            field.Value[k * planeSize] = exactSolutionOnZ(array, medium.SpeedOfSound, field.Z[k]);

    reportTook(msg::kExactEnd, startTime);
}

} // namespace ovik
