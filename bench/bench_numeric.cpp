// numCalc's cost: the numeric Rayleigh sum for N = 1000 on a 41 × 41 transverse
// plane through the bowl's centre of curvature, for a realistic 256-element array
// (3.5 mm elements, 17 cm aperture, 13 cm curvature, 2 cm hole, 1 MHz, water),
// against a literal scalar transcription of the formulas measured in the same run.
//
//   build/bench/pondrix_bench --benchmark_filter=NumCalc
//
// Counters: terms/s and ns/term (triangle-node terms on one core; a transverse
// plane is computed by one worker), triangles (kept), max_rel_err (largest
// difference to the literal sum over its largest modulus, on the nodes both compute).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <vector>

#include "bench_common.h"
#include "ovik/numeric_calc.h"

using namespace ovik;

namespace {

constexpr double kTwoPiLiteral = 6.283185307179586;
constexpr double kSpeedOfSound = 1500;
constexpr int kTrisOnLine = 1000;
constexpr int kPlaneNodes = 41;
constexpr double kPlaneStep = 0.0005;

struct Setup {
    Array array = bench::benchArray(); // its focus plays no part: numCalc radiates in phase
    std::vector<triangle> tris = sliceOnTrisProper(array, kTrisOnLine);
    TriangleSoA soa{tris};
    double k = array.Frequency * kTwoPiLiteral / kSpeedOfSound;
    std::vector<double> x, y, z; // the plane's nodes, x fastest
    Setup() {
        for (int j = 0; j < kPlaneNodes; ++j)
            for (int i = 0; i < kPlaneNodes; ++i) {
                x.push_back(-0.01 + i * kPlaneStep);
                y.push_back(-0.01 + j * kPlaneStep);
                z.push_back(array.CurvatureRadius);
            }
    }
};

const Setup &setup() {
    static const Setup s;
    return s;
}

// The formulas as written, one term at a time: distance, complex exponential,
// then i · (−k / 2π) · S. Kept here only as the yardstick.
std::complex<double> literalSum(const std::vector<triangle> &tris, const Point &p, double k) {
    std::complex<double> s = 0;
    for (const triangle &t : tris) {
        const double r = std::sqrt((t.Center.X - p.X) * (t.Center.X - p.X) + (t.Center.Y - p.Y) * (t.Center.Y - p.Y) +
                                   (t.Center.Z - p.Z) * (t.Center.Z - p.Z));
        s += (t.Area / r) * std::exp(std::complex<double>(0, k * r));
    }
    return std::complex<double>(0, 1) * (-k / kTwoPiLiteral) * s;
}

// The literal sum is slow: it covers the plane's middle row only.
constexpr int kLiteralRow = kPlaneNodes / 2;

void setCounters(benchmark::State &state, double termsPerIteration) {
    state.counters["triangles"] = double(setup().soa.Count);
    bench::reportTerms(state, termsPerIteration);
}

void BM_NumCalc_Literal(benchmark::State &state) {
    const Setup &s = setup();
    std::vector<std::complex<double>> row(kPlaneNodes);
    for (auto _ : state) {
        for (int i = 0; i < kPlaneNodes; ++i) {
            const size_t n = size_t(kLiteralRow) * kPlaneNodes + i;
            row[i] = literalSum(s.tris, {s.x[n], s.y[n], s.z[n]}, s.k);
        }
        benchmark::DoNotOptimize(row.data());
    }
    setCounters(state, double(kPlaneNodes) * double(s.tris.size()));
}

// The whole plane through one compiled copy of the sum (the one numCalc picks
// for this CPU first), checked against the literal row.
void BM_NumCalc_Plane(benchmark::State &state) {
    const Setup &s = setup();
    const auto kernels = raleigh::availableKernels();
    if (size_t(state.range(0)) >= kernels.size()) {
        state.SkipWithError("instruction set not available on this CPU");
        return;
    }
    const raleigh::Kernel &kernel = kernels[size_t(state.range(0))];
    state.SetLabel(kernel.name);
    const size_t nodes = s.x.size();
    std::vector<double> re(nodes), im(nodes);
    for (auto _ : state) {
        kernel.sums(s.soa.X.data(), s.soa.Y.data(), s.soa.Z.data(), s.soa.Area.data(), s.soa.paddedCount(), s.soa.Box,
                    s.x.data(), s.y.data(), s.z.data(), nodes, s.k, re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
    }
    double worst = 0, largest = 0;
    for (int i = 0; i < kPlaneNodes; ++i) {
        const size_t n = size_t(kLiteralRow) * kPlaneNodes + i;
        const auto lit = literalSum(s.tris, {s.x[n], s.y[n], s.z[n]}, s.k);
        const auto fast = std::complex<double>(0, -s.k / kTwoPiLiteral) * std::complex<double>(re[n], im[n]);
        worst = std::max(worst, std::abs(fast - lit));
        largest = std::max(largest, std::abs(lit));
    }
    state.counters["max_rel_err"] = worst / largest;
    setCounters(state, double(nodes) * double(s.soa.Count));
}

void BM_NumCalc_Slicing(benchmark::State &state) {
    const Array &arr = setup().array;
    size_t count = 0;
    for (auto _ : state) {
        auto tris = sliceOnTrisProper(arr, kTrisOnLine);
        count = tris.size();
        benchmark::DoNotOptimize(tris.data());
    }
    state.counters["triangles"] = double(count);
}

} // namespace

BENCHMARK(BM_NumCalc_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
// 0 = the best copy for this CPU, then the lower ones down to the scalar copy.
BENCHMARK(BM_NumCalc_Plane)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NumCalc_Slicing)->Unit(benchmark::kMillisecond)->Iterations(3);
