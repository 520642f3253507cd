#pragma once
// The analytic far-field model written term by term as the model states it, the
// yardstick the fast kernel is checked against in the tests and measured against
// in the benchmarks: distance, local frame, θ by the plain arctangent of a
// hypotenuse, the C library's J1, and the steering phase as a complex exponential
// of its own. Header only, with no test framework, so the benchmarks can use it.

#include <cmath>
#include <complex>

#include "ovik/array.h"
#include "ovik/wave.h"

namespace literal_far_field {

using ovik::kTwoPi;

// An element on a bowl of radius R whose centre projects to (x, y), facing the
// centre of curvature, built without the array's own placement code.
inline ovik::Element bowlElement(int id, double x, double y, double R) {
    ovik::Element e;
    e.ID = id;
    double rho = std::hypot(x, y);
    e.Center = {x, y, R - std::sqrt(R * R - rho * rho)};
    if (rho > 0) {
        e.SinPhi = x / rho;
        e.CosPhi = y / rho;
    }
    e.SinGamma = rho / R;
    e.CosGamma = std::sqrt(1 - e.SinGamma * e.SinGamma);
    return e;
}

// The steered array's field at (px, py, pz) for speed of sound c.
inline std::complex<double> elementsField(const ovik::Array &a, double c, double px, double py, double pz) {
    std::complex<double> sum = 0;
    for (const ovik::Element &e : a.Elements) {
        double dx = px - e.Center.X, dy = py - e.Center.Y, dz = pz - e.Center.Z;
        double r = std::sqrt(dx * dx + dy * dy + dz * dz);
        double xl = e.CosPhi * dx - e.SinPhi * dy;
        double yl = e.CosGamma * e.SinPhi * dx + e.CosGamma * e.CosPhi * dy + e.SinGamma * dz;
        double zl = -e.SinGamma * e.SinPhi * dx - e.SinGamma * e.CosPhi * dy + e.CosGamma * dz;
        double theta = std::atan(std::hypot(xl, yl) / zl);
        double k = a.Frequency * kTwoPi / c;
        double amp = k * a.ElementRadius * a.ElementRadius / 2 / r;
        double x = std::sin(theta) * k * a.ElementRadius;
        if (x != 0)
            amp = ::j1(x) * 2 * amp / x;
        std::complex<double> far(amp * std::sin(k * r), -amp * std::cos(k * r));
        sum += far * std::exp(std::complex<double>(0, -k * e.PhaseShift));
    }
    return sum;
}

} // namespace literal_far_field
