#pragma once
// Pondrix's one mechanism for vector code. Every vector kernel (the analytic
// row and node sums, the numeric Rayleigh sum, the steering sum of the stored
// far fields) is written once, in GCC vector extensions, and compiled once per
// instruction set of the list below into a unit of its own (simd_unit.inc; the
// build makes one translation unit per entry of the list, reading it from this
// file). Each unit fills one table of kernels; one table is chosen when the
// program starts: the best the CPU runs, or a lower one that the environment
// variable PONDRIX_SIMD names (scalar, sse2, avx2, avx512). The scalar table
// holds the reference versions built on the C library's functions.

#include <cstddef>

namespace ovik {

struct AnalyticTerms;

// The instruction sets, lowest first: X(identifier, name, GCC target, vector bits).
// The target's features are also what the CPU must report to run the copy.
#define OVIK_SIMD_ISAS(X)                                                                                     \
    X(Sse2, "sse2", "sse2", 128)                                                                             \
    X(Avx2, "avx2", "avx2,fma", 256)                                                                         \
    X(Avx512, "avx512", "avx512f,avx512dq,avx2,fma", 512)

#define OVIK_SIMD_ENUM(id, name, target, bits) id,
enum class SimdIsa { Scalar, OVIK_SIMD_ISAS(OVIK_SIMD_ENUM) };
#undef OVIK_SIMD_ENUM

// The analytic terms as plain pointers: the vector code touches no library type.
struct TermsView {
    const AnalyticTerms *terms;
    const double *cx, *cy, *cz, *ux, *uy, *vx, *vy, *vz, *ps;
    std::size_t count;
    double k, amp0, ka2, reach;
};

// Where a vector block cannot be trusted the reference computes it; out holds
// interleaved (real, imaginary) pairs.
using FallbackRow = void (*)(const AnalyticTerms &, const double *x, std::size_t n, double y, double z, double *out);
using FallbackPoints = void (*)(const AnalyticTerms &, const double *x, const double *y, const double *z,
                                std::size_t n, double *out);

// One instruction set's kernels.
struct SimdKernels {
    const char *name;
    // The analytic sum on one row (x[i], y, z), and at nodes of any shape.
    void (*analyticRow)(const TermsView &t, const double *x, std::size_t n, double y, double z, double *out,
                        FallbackRow fallback);
    void (*analyticPoints)(const TermsView &t, const double *x, const double *y, const double *z, std::size_t n,
                           double *out, FallbackPoints fallback);
    // S = Σ Area / r · e^(i k r) over `padded` SoA triangles for `nodes` nodes
    // (no prefactor); box is TriangleSoA::Box.
    void (*raleighSums)(const double *X, const double *Y, const double *Z, const double *A, unsigned long padded,
                        const double *box, const double *px, const double *py, const double *pz,
                        unsigned long nodes, double k, double *re, double *im);
    // The stored far fields of n nodes (groups of kStoreLanes lanes, the
    // elements of each group one after another) times the steering factors,
    // summed in element order; out holds interleaved (real, imaginary) pairs.
    void (*steerAndSum)(const double *block, int elements, int n, int groups, const double *steerRe,
                        const double *steerIm, double *out);
};

// The reference versions the scalar table holds (analytic_kernel.cpp, numeric_calc.cpp).
void analyticRowReference(const TermsView &t, const double *x, std::size_t n, double y, double z, double *out,
                          FallbackRow fallback);
void analyticPointsReference(const TermsView &t, const double *x, const double *y, const double *z, std::size_t n,
                             double *out, FallbackPoints fallback);
namespace raleigh {
void scalarSums(const double *X, const double *Y, const double *Z, const double *A, unsigned long padded,
                const double *box, const double *px, const double *py, const double *pz, unsigned long nodes,
                double k, double *re, double *im);
} // namespace raleigh

// Lanes of a group of the stored far fields, whatever the instruction set.
inline constexpr int kStoreLanes = 8;

// The table chosen at start-up (or by setSimdIsa).
const SimdKernels &simd();
SimdIsa simdIsa();
// The table of one instruction set; the scalar one when the CPU cannot run it.
const SimdKernels &simdKernels(SimdIsa isa);
// Whether this CPU can run the instruction set.
bool simdIsaSupported(SimdIsa isa);
// The best instruction set this CPU runs, or the one request names when the CPU
// runs it; request may be null.
SimdIsa simdIsaFor(const char *request);
// Whether name is the name of an instruction set of the list (or "scalar"); isa receives it.
bool simdIsaNamed(const char *name, SimdIsa &isa);
// Selects an instruction set (for tests and measurements); returns false and
// changes nothing when the CPU cannot run it.
bool setSimdIsa(SimdIsa isa);
const char *simdIsaName(SimdIsa isa);
// Every instruction set, lowest first, the scalar reference included.
inline constexpr SimdIsa kAllSimdIsas[] = {
#define OVIK_SIMD_ALL(id, name, target, bits) SimdIsa::id,
    SimdIsa::Scalar, OVIK_SIMD_ISAS(OVIK_SIMD_ALL)
#undef OVIK_SIMD_ALL
};

} // namespace ovik
