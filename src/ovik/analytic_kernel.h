#pragma once
// The hot loop of the analytic far-field sum: every element's baffled-piston
// far field, steered to the focus, summed at the nodes of one grid row.
//
// Per term the far field is
//     (k a² / 2r) · D(x) · (−i) · e^{i k (r − PhaseShift)},   D(x) = 2 J1(x) / x,
// with x = k a sin θ and θ the angle between the element's axis and the
// direction to the node. The element frame is orthonormal, so
// sin²θ = (x′² + y′²) / r² (= 1 − (z′/r)², in the form that keeps its precision
// near the axis), and D is even, so the kernel works with x² and needs neither
// an arctangent nor a hypotenuse per term. The steering phase is folded into
// the propagation phase: one sine/cosine pair per term.
//
// Several implementations compute the same sum: a scalar reference built on the
// C library's functions, and vector versions for AVX-512, AVX2+FMA and the
// x86-64 baseline (SSE2). One of them is chosen at run time, once, for the CPU
// the program runs on; the environment variable PONDRIX_SIMD (scalar, sse2,
// avx2, avx512) or setAnalyticIsa can ask for a lower one.

#include <complex>
#include <cstddef>
#include <vector>

#include "ovik/array.h"

namespace ovik {

// Per-element constants for one array, medium and focus, as structure of arrays.
struct AnalyticTerms {
    double WaveNumber = 0;        // k = 2π f / c
    double AmplitudeFactor = 0;   // k a² / 2
    double DirectivityFactor = 0; // (k a)²: x² = (k a)² sin²θ
    // Element centres, the local x′ and y′ axes scaled by k a (x′ has no z part),
    // and focus distances: x² = ((U·d)² + (V·d)²) / r² for d = node − centre.
    std::vector<double> Cx, Cy, Cz, Ux, Uy, Vx, Vy, Vz, PhaseShift;
    // Unit inward normals (the local z′ axis), for sums of other shapes.
    std::vector<double> Nx, Ny, Nz;
    // Largest |centre| + |PhaseShift|: bounds the phases of a row.
    double Reach = 0;

    size_t size() const { return Cx.size(); }
};

// Built once per focus: reads the elements' centres, orientation and PhaseShift.
AnalyticTerms makeAnalyticTerms(const Array &array, double speedOfSound);

// Values at the nodes (x[i], y, z), i < n, of one grid row into out[i], with the
// implementation chosen for this CPU. A node at an element's centre (r = 0),
// where the far-field model divides by zero, gets no contribution from that
// element. Safe to call from several threads on the same terms.
void analyticRow(const AnalyticTerms &terms, const double *x, size_t n, double y, double z,
                 std::complex<double> *out);

// The same at nodes of any shape (x[i], y[i], z[i]), i < n: nodes of short rows,
// or of a row along y or z, fill the vector lanes together. Each node's value
// is the one analyticRow gives it, to the last bit.
void analyticNodes(const AnalyticTerms &terms, const double *x, const double *y, const double *z, size_t n,
                   std::complex<double> *out);

enum class AnalyticIsa { Scalar, Sse2, Avx2, Avx512 };

// The implementation analyticRow uses: on first use, analyticIsaFor the value of
// PONDRIX_SIMD, unless setAnalyticIsa chose one before.
AnalyticIsa analyticIsa();
// The best implementation this CPU runs, or the one request names ("scalar",
// "sse2", "avx2", "avx512") when the CPU runs it; request may be null.
AnalyticIsa analyticIsaFor(const char *request);
// Whether this CPU can run the implementation.
bool analyticIsaSupported(AnalyticIsa isa);
// Selects an implementation (for tests and measurements); returns false and
// changes nothing when the CPU cannot run it.
bool setAnalyticIsa(AnalyticIsa isa);
const char *analyticIsaName(AnalyticIsa isa);

// One implementation, whatever is selected.
void analyticRowWith(AnalyticIsa isa, const AnalyticTerms &terms, const double *x, size_t n,
                     double y, double z, std::complex<double> *out);

void analyticNodesWith(AnalyticIsa isa, const AnalyticTerms &terms, const double *x, const double *y,
                       const double *z, size_t n, std::complex<double> *out);

// D = 2 J1(x) / x as a function of s = x² ≥ 0, with the same approximation as the
// vector implementations; absolute error below 1e-13 for every s.
double pistonDirectivity(double s);

} // namespace ovik
