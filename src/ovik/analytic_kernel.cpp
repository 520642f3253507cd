#include "ovik/analytic_kernel.h"

#include <immintrin.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ovik/analytic_kernel_coeffs.h"
#include "ovik/wave.h"

namespace ovik {

namespace {

// Where a vector block cannot be trusted, the reference computes it; out holds
// interleaved (real, imaginary) pairs.
using FallbackRow = void (*)(const AnalyticTerms &, const double *, size_t, double, double, double *);
using FallbackPoints = void (*)(const AnalyticTerms &, const double *, const double *, const double *, size_t,
                                double *);

// The terms as plain pointers: the vector code touches no library type.
struct TermsView {
    const AnalyticTerms *terms;
    const double *cx, *cy, *cz, *ux, *uy, *vx, *vy, *vz, *ps;
    size_t count;
    double k, amp0, ka2, reach;
};

TermsView viewOf(const AnalyticTerms &t) {
    return {&t, t.Cx.data(), t.Cy.data(), t.Cz.data(), t.Ux.data(), t.Uy.data(), t.Vx.data(), t.Vy.data(), t.Vz.data(),
            t.PhaseShift.data(), t.size(), t.WaveNumber, t.AmplitudeFactor, t.DirectivityFactor, t.Reach};
}

// Directivity with the C library's Bessel function: the yardstick.
double referenceDirectivity(double s) {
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
        if (!(r2 >= kernelcoeffs::kCentreR2))
            continue; // the node is the element's centre
        double xu = t.Ux[e] * dx + t.Uy[e] * dy;
        double yv = t.Vx[e] * dx + t.Vy[e] * dy + t.Vz[e] * dz;
        double s = (xu * xu + yv * yv) / r2;
        double r = std::sqrt(r2);
        double amp = t.AmplitudeFactor / r * referenceDirectivity(s);
        double phase = t.WaveNumber * (r - t.PhaseShift[e]);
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

// One copy of the vector body per instruction set, each compiled for its own
// target only; every helper has internal linkage, so none can be shared
// between the copies by the linker.
#pragma GCC push_options
#pragma GCC target("avx512f,avx2,fma")
namespace kernel_avx512 {
namespace {
constexpr int W = 8;
constexpr int kBlock = 3;
typedef double V __attribute__((vector_size(64)));
typedef long VI __attribute__((vector_size(64)));
typedef unsigned long VU __attribute__((vector_size(64)));
inline V fmav(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
constexpr bool kHasFma = true;
inline V sqrtv(V a) { return _mm512_mask_sqrt_pd(a, 0xff, a); }
inline V rsqrtEstimate(V a) { return _mm512_mask_rsqrt14_pd(a, 0xff, a); } // 14 bits
constexpr int kNewtonSteps = 2;
inline bool anyTrue(VI m) { return _mm512_test_epi64_mask(__m512i(m), __m512i(m)) != 0; }
#include "ovik/analytic_kernel_vec.inc"
} // namespace
} // namespace kernel_avx512
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2,fma")
namespace kernel_avx2 {
namespace {
constexpr int W = 4;
constexpr int kBlock = 3;
typedef double V __attribute__((vector_size(32)));
typedef long VI __attribute__((vector_size(32)));
typedef unsigned long VU __attribute__((vector_size(32)));
inline V fmav(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
constexpr bool kHasFma = true;
inline V sqrtv(V a) { return _mm256_sqrt_pd(a); }
inline V rsqrtEstimate(V a) { return 1.0 / _mm256_sqrt_pd(a); } // exact here
constexpr int kNewtonSteps = 0;
inline bool anyTrue(VI m) { return _mm256_movemask_pd(__m256d(m)) != 0; }
#include "ovik/analytic_kernel_vec.inc"
} // namespace
} // namespace kernel_avx2
#pragma GCC pop_options

// The x86-64 baseline: SSE2, two lanes, no fused multiply-add.
namespace kernel_sse2 {
namespace {
constexpr int W = 2;
constexpr int kBlock = 4;
typedef double V __attribute__((vector_size(16)));
typedef long VI __attribute__((vector_size(16)));
typedef unsigned long VU __attribute__((vector_size(16)));
inline V fmav(V a, V b, V c) { return a * b + c; }
constexpr bool kHasFma = false;
inline V sqrtv(V a) { return _mm_sqrt_pd(a); }
inline V rsqrtEstimate(V a) { return 1.0 / _mm_sqrt_pd(a); } // exact here
constexpr int kNewtonSteps = 0;
inline bool anyTrue(VI m) { return _mm_movemask_pd(__m128d(m)) != 0; }
#include "ovik/analytic_kernel_vec.inc"
} // namespace
} // namespace kernel_sse2

namespace {

AnalyticIsa bestIsa() {
    __builtin_cpu_init();
    // The side-scan store's AVX-512 sum also uses AVX-512DQ, so ask for both: a CPU with
    // AVX-512F alone (the old many-core parts) takes the AVX2 versions everywhere.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return AnalyticIsa::Avx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return AnalyticIsa::Avx2;
    return AnalyticIsa::Sse2;
}

std::atomic<int> g_isa{-1};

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
    if (!(s > kc::kSmallLimit))
        return horner(kc::kSmall, s * (2 / kc::kSmallLimit) - 1);
    if (s > kc::kMaxDirectivityS)
        return referenceDirectivity(s);
    double x = std::sqrt(s);
    double t = 2 * kc::kSmallLimit / s - 1;
    double p = horner(kc::kP, t), q = horner(kc::kXQ, t) / x;
    double sn = std::sin(x), cs = std::cos(x);
    return kc::kTwoOverSqrtPi / (x * std::sqrt(x)) * (p * (sn - cs) + q * (sn + cs));
}

bool analyticIsaSupported(AnalyticIsa isa) {
    static const AnalyticIsa best = bestIsa();
    return int(isa) <= int(best);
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

AnalyticIsa analyticIsaFor(const char *request) {
    AnalyticIsa isa = bestIsa();
    if (request)
        for (AnalyticIsa c : {AnalyticIsa::Scalar, AnalyticIsa::Sse2, AnalyticIsa::Avx2, AnalyticIsa::Avx512})
            if (std::strcmp(request, analyticIsaName(c)) == 0 && analyticIsaSupported(c))
                isa = c;
    return isa;
}

AnalyticIsa analyticIsa() {
    int v = g_isa.load(std::memory_order_relaxed);
    if (v < 0) {
        v = int(analyticIsaFor(std::getenv("PONDRIX_SIMD")));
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
    double *o = reinterpret_cast<double *>(out);
    switch (isa) {
    case AnalyticIsa::Avx512:
        if (analyticIsaSupported(isa))
            return kernel_avx512::row(viewOf(terms), x, n, y, z, o, fallbackRow);
        break;
    case AnalyticIsa::Avx2:
        if (analyticIsaSupported(isa))
            return kernel_avx2::row(viewOf(terms), x, n, y, z, o, fallbackRow);
        break;
    case AnalyticIsa::Sse2:
        return kernel_sse2::row(viewOf(terms), x, n, y, z, o, fallbackRow);
    case AnalyticIsa::Scalar:
        break;
    }
    rowReference(terms, x, n, y, z, out);
}

void analyticNodesWith(AnalyticIsa isa, const AnalyticTerms &terms, const double *x, const double *y,
                       const double *z, size_t n, std::complex<double> *out) {
    double *o = reinterpret_cast<double *>(out);
    switch (isa) {
    case AnalyticIsa::Avx512:
        if (analyticIsaSupported(isa))
            return kernel_avx512::points(viewOf(terms), x, y, z, n, o, fallbackPoints);
        break;
    case AnalyticIsa::Avx2:
        if (analyticIsaSupported(isa))
            return kernel_avx2::points(viewOf(terms), x, y, z, n, o, fallbackPoints);
        break;
    case AnalyticIsa::Sse2:
        return kernel_sse2::points(viewOf(terms), x, y, z, n, o, fallbackPoints);
    case AnalyticIsa::Scalar:
        break;
    }
    pointsReference(terms, x, y, z, n, out);
}

void analyticNodes(const AnalyticTerms &terms, const double *x, const double *y, const double *z, size_t n,
                   std::complex<double> *out) {
    analyticNodesWith(analyticIsa(), terms, x, y, z, n, out);
}

void analyticRow(const AnalyticTerms &terms, const double *x, size_t n, double y, double z,
                 std::complex<double> *out) {
    analyticRowWith(analyticIsa(), terms, x, n, y, z, out);
}

} // namespace ovik
