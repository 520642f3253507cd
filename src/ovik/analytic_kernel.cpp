/*
 * Evaluates the analytic far-field sum. makeAnalyticTerms turns an array and its focus into
 * per-element constants. viewOf exposes those constants as raw pointers to the vector kernels of
 * simd() or simdKernels(isa), which also receive the scalar reference as their fallback.
 * pistonDirectivity gives the kernels' directivity approximation in scalar form. PhaseShift is
 * copied into the terms, so they must be rebuilt after each new focus.
 */
#include "ovik/analytic_kernel.h"

#include <cmath>

#include "ovik/analytic_kernel_coeffs.h"
#include "ovik/wave.h"

namespace ovik {

namespace {

// The view points into t's vectors, so it is valid only while t lives unresized.
TermsView viewOf(const AnalyticTerms &t) {
    return {&t, t.Cx.data(), t.Cy.data(), t.Cz.data(), t.Ux.data(), t.Uy.data(), t.Vx.data(), t.Vy.data(), t.Vz.data(),
            t.PhaseShift.data(), t.size(), t.WaveNumber, t.AmplitudeFactor, t.DirectivityFactor, t.Reach};
}

// Directivity with the C library's Bessel function: the yardstick.
double referenceDirectivity(double s) {
    // Covers the on-axis limit 1 of 2 J1(x)/x, and negative s too.
    if (s <= 0)
        return 1;
    double x = std::sqrt(s);
    return 2 * ::j1(x) / x;
}

// The reference value at one node.
std::complex<double> referenceNode(const AnalyticTerms &t, double x, double y, double z) {
    const size_t m = t.size();
    double re = 0, im = 0;
    for (size_t e = 0; e < m; ++e) {
        double dx = x - t.Cx[e], dy = y - t.Cy[e], dz = z - t.Cz[e];
        double r2 = dx * dx + dy * dy + dz * dz;
        // Also skips an r2 that is not a number.
        if (!(r2 >= kernelcoeffs::kCentreR2))
            continue; // the node is the element's centre
        double xu = t.Ux[e] * dx + t.Uy[e] * dy;
        double yv = t.Vx[e] * dx + t.Vy[e] * dy + t.Vz[e] * dz;
        // U and V already carry k a, so s is x² itself: k a = 10 and θ = 30° give s = 25.
        double s = (xu * xu + yv * yv) / r2;
        double r = std::sqrt(r2);
        double amp = t.AmplitudeFactor / r * referenceDirectivity(s);
        // At the focus r equals each PhaseShift, so all phases are zero and the terms add in
        // phase.
        double phase = t.WaveNumber * (r - t.PhaseShift[e]);
        // amp · (sin φ − i cos φ) equals −i · amp · e^{iφ}, with no complex multiply.
        re += amp * std::sin(phase);
        im -= amp * std::cos(phase);
    }
    return {re, im};
}

void rowReference(const AnalyticTerms &t, const double *x, size_t n, double y, double z,
                  std::complex<double> *out) {
    for (size_t i = 0; i < n; ++i)
        out[i] = referenceNode(t, x[i], y, z);
}

void pointsReference(const AnalyticTerms &t, const double *x, const double *y, const double *z, size_t n,
                     std::complex<double> *out) {
    for (size_t i = 0; i < n; ++i)
        out[i] = referenceNode(t, x[i], y[i], z[i]);
}

void fallbackRow(const AnalyticTerms &t, const double *x, size_t n, double y, double z, double *out) {
    rowReference(t, x, n, y, z, reinterpret_cast<std::complex<double> *>(out));
}

void fallbackPoints(const AnalyticTerms &t, const double *x, const double *y, const double *z, size_t n,
                    double *out) {
    pointsReference(t, x, y, z, n, reinterpret_cast<std::complex<double> *>(out));
}

} // namespace

AnalyticTerms makeAnalyticTerms(const Array &array, double speedOfSound) {
    AnalyticTerms t;
    const double k = waveNumber(array.Frequency, speedOfSound);
    const double a = array.ElementRadius;
    t.WaveNumber = k;
    t.AmplitudeFactor = k * a * a / 2;
    const double ka = k * a;
    t.DirectivityFactor = ka * ka;
    const size_t m = array.Elements.size();
    for (auto *v : {&t.Cx, &t.Cy, &t.Cz, &t.Ux, &t.Uy, &t.Vx, &t.Vy, &t.Vz, &t.PhaseShift, &t.Nx, &t.Ny, &t.Nz})
        v->resize(m);
    for (size_t e = 0; e < m; ++e) {
        const Element &el = array.Elements[e];
        t.Cx[e] = el.Center.X;
        t.Cy[e] = el.Center.Y;
        t.Cz[e] = el.Center.Z;
        // With k a = 1 and cos φ = 0, sin φ = 1, cos γ = 0.8, sin γ = 0.6, this gives x′ = (0, −1,
        // 0), y′ = (0.8, 0, 0.6) and normal (−0.6, 0, 0.8), which are mutually orthogonal.
        t.Ux[e] = ka * el.CosPhi;
        t.Uy[e] = -ka * el.SinPhi;
        t.Vx[e] = ka * el.CosGamma * el.SinPhi;
        t.Vy[e] = ka * el.CosGamma * el.CosPhi;
        t.Vz[e] = ka * el.SinGamma;
        t.Nx[e] = -el.SinGamma * el.SinPhi;
        t.Ny[e] = -el.SinGamma * el.CosPhi;
        t.Nz[e] = el.CosGamma;
        t.PhaseShift[e] = el.PhaseShift;
        const double reach = std::sqrt(t.Cx[e] * t.Cx[e] + t.Cy[e] * t.Cy[e] + t.Cz[e] * t.Cz[e]) +
                             std::abs(el.PhaseShift);
        // written so that a value that is not a number propagates
        t.Reach = reach > t.Reach || std::isnan(reach) ? reach : t.Reach;
    }
    return t;
}

double pistonDirectivity(double s) {
    namespace kc = kernelcoeffs;
    auto horner = [](const auto &c, double t) {
        double r = c[std::size(c) - 1];
        for (size_t i = std::size(c) - 1; i-- > 0;)
            r = r * t + c[i];
        return r;
    };
    // A NaN s also takes this branch. s/32 − 1 maps [0, 64] onto [−1, 1], so s = 16 gives t =
    // −0.5.
    if (!(s > kc::kSmallLimit))
        return horner(kc::kSmall, s * (2 / kc::kSmallLimit) - 1);
    if (s > kc::kMaxDirectivityS)
        return referenceDirectivity(s);
    double x = std::sqrt(s);
    // t runs from 1 at s = 64 towards −1 as s grows; s = 256 (x = 16) gives t = −0.5.
    double t = 2 * kc::kSmallLimit / s - 1;
    // The second polynomial approximates x·Q, so dividing by x yields Q.
    double p = horner(kc::kP, t), q = horner(kc::kXQ, t) / x;
    double sn = std::sin(x), cs = std::cos(x);
    return kc::kTwoOverSqrtPi / (x * std::sqrt(x)) * (p * (sn - cs) + q * (sn + cs));
}

void analyticRowReference(const TermsView &t, const double *x, size_t n, double y, double z, double *out,
                          FallbackRow) {
    rowReference(*t.terms, x, n, y, z, reinterpret_cast<std::complex<double> *>(out));
}

void analyticPointsReference(const TermsView &t, const double *x, const double *y, const double *z, size_t n,
                             double *out, FallbackPoints) {
    pointsReference(*t.terms, x, y, z, n, reinterpret_cast<std::complex<double> *>(out));
}

void analyticRowWith(SimdIsa isa, const AnalyticTerms &terms, const double *x, size_t n, double y, double z,
                     std::complex<double> *out) {
    // Fixes the instruction set instead of using the start-up choice. out is read as interleaved
    // real/imaginary doubles, the layout of a std::complex<double> array.
    simdKernels(isa).analyticRow(viewOf(terms), x, n, y, z, reinterpret_cast<double *>(out), fallbackRow);
}

void analyticNodes(const AnalyticTerms &terms, const double *x, const double *y, const double *z, size_t n,
                   std::complex<double> *out) {
    simd().analyticPoints(viewOf(terms), x, y, z, n, reinterpret_cast<double *>(out), fallbackPoints);
}

void analyticRow(const AnalyticTerms &terms, const double *x, size_t n, double y, double z,
                 std::complex<double> *out) {
    simd().analyticRow(viewOf(terms), x, n, y, z, reinterpret_cast<double *>(out), fallbackRow);
}

} // namespace ovik
