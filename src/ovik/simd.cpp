/*
 * Gathers one kernel table per instruction set into a list in SimdIsa order, tests the CPU once
 * for each set's target features, and picks the active table during static initialization. The
 * pick is the set PONDRIX_SIMD names when the CPU runs it, else the highest set it runs. It sits
 * in an atomic that setSimdIsa may overwrite, and simd() reads it on every call.
 */
#include "ovik/simd.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace ovik {

// The vector units' tables (simd_unit.inc, one unit per instruction set).
#define OVIK_SIMD_DECLARE(id, name, target, bits)                                                            \
    namespace simd_##id {                                                                                   \
    extern const SimdKernels kKernels;                                                                      \
    }
// Declares each unit's kKernels table inside its own simd_<id> namespace, so the list below can
// point at it.
OVIK_SIMD_ISAS(OVIK_SIMD_DECLARE)
#undef OVIK_SIMD_DECLARE

namespace {

// The reference versions, and the baseline's steering sum (it has no scalar
// form of its own: the baseline runs everywhere).
const SimdKernels kScalar = {"scalar", analyticRowReference, analyticPointsReference, raleigh::scalarSums,
                             simd_Sse2::kKernels.steerAndSum};

bool cpuHas(std::string_view feature) {
    // The choice is made during static initialization, before constructors may have set up GCC's
    // CPU data, so it is initialized here explicitly.
    __builtin_cpu_init();
    if (feature == "sse2") return __builtin_cpu_supports("sse2");
    if (feature == "avx2") return __builtin_cpu_supports("avx2");
    if (feature == "fma") return __builtin_cpu_supports("fma");
    if (feature == "avx512f") return __builtin_cpu_supports("avx512f");
    if (feature == "avx512dq") return __builtin_cpu_supports("avx512dq");
    return false; // a feature this test does not know is not assumed
}

// Whether the CPU reports every feature of a GCC target list ("avx2,fma").
bool cpuRuns(std::string_view target) {
    // "avx2,fma" checks "avx2" and then "fma"; on the last piece comma is npos, so substr takes
    // the rest and the view empties.
    while (!target.empty()) {
        const size_t comma = target.find(',');
        if (!cpuHas(target.substr(0, comma))) return false;
        target = comma == std::string_view::npos ? std::string_view() : target.substr(comma + 1);
    }
    return true;
}

struct Entry {
    SimdIsa isa;
    const SimdKernels *kernels;
    bool runs;
};

// Scalar comes first and then the macro's order, matching the SimdIsa values, so entryOf can index
// by the enum; the CPU tests run once, on the first call.
const Entry *entries() {
    static const Entry list[] = {
        {SimdIsa::Scalar, &kScalar, true},
#define OVIK_SIMD_ENTRY(id, name, target, bits) {SimdIsa::id, &simd_##id::kKernels, cpuRuns(target)},
        OVIK_SIMD_ISAS(OVIK_SIMD_ENTRY)
#undef OVIK_SIMD_ENTRY
    };
    return list;
}

constexpr size_t kCount = std::size(kAllSimdIsas);

const Entry &entryOf(SimdIsa isa) { return entries()[size_t(isa)]; }

// Entries go lowest first, so the last runnable one is the highest; Scalar always runs.
SimdIsa bestIsa() {
    SimdIsa best = SimdIsa::Scalar;
    for (size_t i = 0; i < kCount; ++i)
        if (entries()[i].runs) best = entries()[i].isa;
    return best;
}

// -1 means no choice yet.
std::atomic<int> g_isa{-1};

SimdIsa chosen() {
    int v = g_isa.load(std::memory_order_relaxed);
    if (v < 0) {
        // A null or unknown name, or "avx512" on a CPU without avx512dq, gives bestIsa.
        v = int(simdIsaFor(std::getenv("PONDRIX_SIMD")));
        g_isa.store(v, std::memory_order_relaxed);
    }
    return SimdIsa(v);
}

// The choice is made once, when the program starts.
[[maybe_unused]] const SimdIsa g_atStart = chosen();

} // namespace

// The range check keeps entryOf from indexing past the list for values outside the enum.
bool simdIsaSupported(SimdIsa isa) { return size_t(isa) < kCount && entryOf(isa).runs; }

const char *simdIsaName(SimdIsa isa) { return size_t(isa) < kCount ? entryOf(isa).kernels->name : "?"; }

bool simdIsaNamed(const char *name, SimdIsa &isa) {
    for (SimdIsa c : kAllSimdIsas)
        if (name && std::strcmp(name, simdIsaName(c)) == 0) {
            isa = c;
            return true;
        }
    return false;
}

SimdIsa simdIsaFor(const char *request) {
    SimdIsa named;
    return simdIsaNamed(request, named) && simdIsaSupported(named) ? named : bestIsa();
}

SimdIsa simdIsa() { return chosen(); }

bool setSimdIsa(SimdIsa isa) {
    if (!simdIsaSupported(isa)) return false;
    g_isa.store(int(isa), std::memory_order_relaxed);
    return true;
}

// An unsupported set falls straight to scalar, not to the best lower set.
const SimdKernels &simdKernels(SimdIsa isa) { return *entryOf(simdIsaSupported(isa) ? isa : SimdIsa::Scalar).kernels; }

const SimdKernels &simd() { return simdKernels(chosen()); }

} // namespace ovik
