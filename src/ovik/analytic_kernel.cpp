#include "ovik/analytic_kernel.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ovik {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Directivity with the C library's Bessel function: the yardstick.
double referenceDirectivity(double s) {
    if (s <= 0)
        return 1;
    double x = std::sqrt(s);
    return 2 * ::j1(x) / x;
}

void rowReference(const AnalyticTerms &t, const double *x, size_t n, double y, double z,
                  std::complex<double> *out) {
    const size_t m = t.size();
    for (size_t i = 0; i < n; ++i) {
        double re = 0, im = 0;
        for (size_t e = 0; e < m; ++e) {
            double dx = x[i] - t.Cx[e], dy = y - t.Cy[e], dz = z - t.Cz[e];
            double r2 = dx * dx + dy * dy + dz * dz;
            if (!(r2 > 0))
                continue; // the node is the element's centre
            double zp = t.Nx[e] * dx + t.Ny[e] * dy + t.Nz[e] * dz;
            double sin2 = 1 - zp * zp / r2;
            double s = t.DirectivityFactor * (sin2 > 0 ? sin2 : 0);
            double r = std::sqrt(r2);
            double amp = t.AmplitudeFactor / r * referenceDirectivity(s);
            double phase = t.WaveNumber * (r - t.PhaseShift[e]);
            re += amp * std::sin(phase);
            im -= amp * std::cos(phase);
        }
        out[i] = {re, im};
    }
}

AnalyticIsa bestIsa() {
    return AnalyticIsa::Scalar;
}

std::atomic<int> g_isa{-1};

} // namespace

AnalyticTerms makeAnalyticTerms(const Array &array, double speedOfSound) {
    AnalyticTerms t;
    const double k = array.Frequency * kTwoPi / speedOfSound;
    const double a = array.ElementRadius;
    t.WaveNumber = k;
    t.AmplitudeFactor = k * a * a / 2;
    t.DirectivityFactor = (k * a) * (k * a);
    const size_t m = array.Elements.size();
    for (auto *v : {&t.Cx, &t.Cy, &t.Cz, &t.Nx, &t.Ny, &t.Nz, &t.PhaseShift})
        v->resize(m);
    for (size_t e = 0; e < m; ++e) {
        const Element &el = array.Elements[e];
        t.Cx[e] = el.Center.X;
        t.Cy[e] = el.Center.Y;
        t.Cz[e] = el.Center.Z;
        t.Nx[e] = -el.SinGamma * el.SinPhi;
        t.Ny[e] = -el.SinGamma * el.CosPhi;
        t.Nz[e] = el.CosGamma;
        t.PhaseShift[e] = el.PhaseShift;
    }
    return t;
}

double pistonDirectivity(double s) {
    return referenceDirectivity(s);
}

bool analyticIsaSupported(AnalyticIsa isa) {
    return isa == AnalyticIsa::Scalar;
}

const char *analyticIsaName(AnalyticIsa isa) {
    switch (isa) {
    case AnalyticIsa::Scalar: return "scalar";
    case AnalyticIsa::Sse2: return "sse2";
    case AnalyticIsa::Avx2: return "avx2";
    case AnalyticIsa::Avx512: return "avx512";
    }
    return "?";
}

AnalyticIsa analyticIsa() {
    int v = g_isa.load(std::memory_order_relaxed);
    if (v < 0) {
        AnalyticIsa isa = bestIsa();
        if (const char *want = std::getenv("PONDRIX_SIMD")) {
            for (AnalyticIsa c : {AnalyticIsa::Scalar, AnalyticIsa::Sse2, AnalyticIsa::Avx2,
                                  AnalyticIsa::Avx512})
                if (std::strcmp(want, analyticIsaName(c)) == 0 && analyticIsaSupported(c))
                    isa = c;
        }
        v = int(isa);
        g_isa.store(v, std::memory_order_relaxed);
    }
    return AnalyticIsa(v);
}

bool setAnalyticIsa(AnalyticIsa isa) {
    if (!analyticIsaSupported(isa))
        return false;
    g_isa.store(int(isa), std::memory_order_relaxed);
    return true;
}

void analyticRowWith(AnalyticIsa isa, const AnalyticTerms &terms, const double *x, size_t n,
                     double y, double z, std::complex<double> *out) {
    switch (isa) {
    default:
        rowReference(terms, x, n, y, z, out);
    }
}

void analyticRow(const AnalyticTerms &terms, const double *x, size_t n, double y, double z,
                 std::complex<double> *out) {
    analyticRowWith(analyticIsa(), terms, x, n, y, z, out);
}

} // namespace ovik
