// numCalc's cost on one core: the numeric Rayleigh sum for N = 1000 on a 41 × 41
// transverse plane through the bowl's centre of curvature, for the 256-element
// benchmark array, through each instruction set's kernel, against a literal
// transcription of the formulas measured earlier in the same run; and the
// triangulation itself.
//
//   build/bench/pondrix_bench --benchmark_filter=numCalc
//
// Counters: terms/s and ns/term (triangle-node terms per second of CPU time, and
// its inverse in nanoseconds, which the library prints with an "s"), vs_literal
// (speed-up over the literal sum, CPU time against CPU time), maxErr/max
// (largest deviation from the literal values on the plane's middle row, relative
// to their largest modulus), triangles (kept by the triangulation).

#include "bench_common.h"

#include <time.h>

#include <complex>
#include <vector>

#include "ovik/numeric_calc.h"
#include "ovik/simd.h"

namespace {

using namespace bench;
using cd = std::complex<double>;

constexpr int kTrisOnLine = 1000;
constexpr int kPlaneNodes = 41;

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

struct Setup {
    ovik::Array array = benchArray(); // its focus plays no part: numCalc radiates in phase
    std::vector<ovik::triangle> tris = ovik::sliceOnTrisProper(array, kTrisOnLine);
    ovik::TriangleSoA soa{tris};
    double k = array.Frequency * kTwoPi / water().SpeedOfSound;
    std::vector<double> x, y, z; // the plane's nodes, x fastest, on the micrometre lattice
    Setup() {
        const std::vector<double> axis = lattice(-0.01, 0.0005, kPlaneNodes);
        for (int j = 0; j < kPlaneNodes; ++j)
            for (int i = 0; i < kPlaneNodes; ++i) {
                x.push_back(axis[i]);
                y.push_back(axis[j]);
                z.push_back(kCurvatureRadius);
            }
    }
};

const Setup &setup() {
    static const Setup s;
    return s;
}

// The formulas as written, one term at a time in list order: distance, complex
// exponential, then i · (−k / 2π) · S. Kept here only as the yardstick.
cd literalSum(const std::vector<ovik::triangle> &tris, const ovik::Point &p, double k) {
    cd s = 0;
    for (const ovik::triangle &t : tris) {
        const double r = std::sqrt((t.Center.X - p.X) * (t.Center.X - p.X) + (t.Center.Y - p.Y) * (t.Center.Y - p.Y) +
                                   (t.Center.Z - p.Z) * (t.Center.Z - p.Z));
        s += (t.Area / r) * std::exp(cd(0, k * r));
    }
    return cd(0, 1) * (-k / kTwoPi) * s;
}

// The literal sum is slow: it covers the plane's middle row, which is also the
// row the kernels are checked on.
constexpr int kCheckRow = kPlaneNodes / 2;
double g_literalRate = 0; // terms per second of CPU time

const std::vector<cd> &literalRow() {
    static const std::vector<cd> row = [] {
        const Setup &s = setup();
        std::vector<cd> v(kPlaneNodes);
        for (int i = 0; i < kPlaneNodes; ++i) {
            const size_t n = size_t(kCheckRow) * kPlaneNodes + i;
            v[i] = literalSum(s.tris, {s.x[n], s.y[n], s.z[n]}, s.k);
        }
        return v;
    }();
    return row;
}

void literalCase(benchmark::State &state) {
    const Setup &s = setup();
    std::vector<cd> row(kPlaneNodes);
    double seconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        for (int i = 0; i < kPlaneNodes; ++i) {
            const size_t n = size_t(kCheckRow) * kPlaneNodes + i;
            row[i] = literalSum(s.tris, {s.x[n], s.y[n], s.z[n]}, s.k);
        }
        benchmark::DoNotOptimize(row.data());
        benchmark::ClobberMemory();
        seconds += threadSeconds() - t0;
    }
    const double terms = double(kPlaneNodes) * double(s.tris.size());
    reportTerms(state, terms);
    g_literalRate = terms * double(state.iterations()) / seconds;
    state.counters["triangles"] = double(s.tris.size());
}

// The whole plane through one compiled copy of the sum.
void kernelCase(benchmark::State &state, ovik::SimdIsa isa) {
    const Setup &s = setup();
    if (!ovik::simdIsaSupported(isa)) {
        state.SkipWithError("instruction set not available on this CPU");
        return;
    }
    const ovik::SimdKernels &kernel = ovik::simdKernels(isa);
    const size_t nodes = s.x.size();
    std::vector<double> re(nodes), im(nodes);
    double seconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        kernel.raleighSums(s.soa.X.data(), s.soa.Y.data(), s.soa.Z.data(), s.soa.Area.data(), s.soa.paddedCount(),
                    s.soa.Box, s.x.data(), s.y.data(), s.z.data(), nodes, s.k, re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
        seconds += threadSeconds() - t0;
    }
    const double terms = double(nodes) * double(s.soa.Count);
    reportTerms(state, terms);
    if (g_literalRate > 0)
        state.counters["vs_literal"] = terms * double(state.iterations()) / seconds / g_literalRate;

    const std::vector<cd> &want = literalRow();
    double maxAbs = 0, maxErr = 0;
    for (int i = 0; i < kPlaneNodes; ++i) {
        const size_t n = size_t(kCheckRow) * kPlaneNodes + i;
        const cd got = cd(0, -s.k / kTwoPi) * cd(re[n], im[n]);
        maxAbs = std::max(maxAbs, std::abs(want[i]));
        maxErr = std::max(maxErr, std::abs(got - want[i]));
    }
    state.counters["maxErr/max"] = maxErr / maxAbs;
    state.counters["triangles"] = double(s.soa.Count);
    state.SetLabel(ovik::simdIsa() == isa ? "chosen at run time" : "");
}

void slicingCase(benchmark::State &state) {
    const ovik::Array &arr = setup().array;
    size_t count = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        auto tris = ovik::sliceOnTrisProper(arr, kTrisOnLine);
        count = tris.size();
        benchmark::DoNotOptimize(tris.data());
        seconds += threadSeconds() - t0;
    }
    state.counters["triangles"] = double(count);
    state.counters["cpu_ms"] = 1e3 * seconds / double(state.iterations());
}

const int registered = [] {
    benchmark::RegisterBenchmark("numCalc/transverse41/literal", literalCase)->Unit(benchmark::kMillisecond)->Iterations(1);
    for (ovik::SimdIsa isa : ovik::kAllSimdIsas)
        benchmark::RegisterBenchmark((std::string("numCalc/transverse41/") + ovik::simdIsaName(isa)).c_str(),
                                     kernelCase, isa)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(isa == ovik::simdIsa() ? 5 : 2);
    benchmark::RegisterBenchmark("numCalc/slicing", slicingCase)->Unit(benchmark::kMillisecond)->Iterations(3);
    return 0;
}();

} // namespace
