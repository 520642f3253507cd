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
// C library's functions, and the vector versions of every instruction set of
// Pondrix's one vector mechanism (simd.h), which chooses one at start-up.

#include <complex>
#include <cstddef>
#include <vector>

#include "ovik/array.h"
#include "ovik/simd.h"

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
// instruction set chosen for this CPU. A node at an element's centre (r = 0),
// where the far-field model divides by zero, gets no contribution from that
// element. Safe to call from several threads on the same terms.
void analyticRow(const AnalyticTerms &terms, const double *x, size_t n, double y, double z,
                 std::complex<double> *out);

// The same at nodes of any shape (x[i], y[i], z[i]), i < n: nodes of short rows,
// or of a row along y or z, fill the vector lanes together. Each node's value
// is the one analyticRow gives it, to the last bit.
void analyticNodes(const AnalyticTerms &terms, const double *x, const double *y, const double *z, size_t n,
                   std::complex<double> *out);

// The row sum through the kernels of one instruction set, whatever is selected
// (for tests and measurements).
void analyticRowWith(SimdIsa isa, const AnalyticTerms &terms, const double *x, size_t n, double y, double z,
                     std::complex<double> *out);

// D = 2 J1(x) / x as a function of s = x² ≥ 0, with the same approximation as the
// vector implementations; absolute error below 1e-13 for every s.
double pistonDirectivity(double s);

} // namespace ovik
