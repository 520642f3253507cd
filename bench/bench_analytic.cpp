// The analytic far-field sum on one core: the literal transcription of the
// model against the kernel Pondrix uses, on every implementation this CPU runs.
// Counters: terms/s and ns/term (element-node terms per second of CPU time, and
// its inverse in nanoseconds, which the library prints with an "s"), vs_literal
// (speed-up over the literal sum measured earlier in this run, CPU time against
// CPU time), maxErr/max (largest deviation from the literal values on every
// 20th row, relative to their largest modulus).

#include "bench_common.h"

#include <time.h>

#include <complex>
#include <map>
#include <string>
#include <vector>

#include "ovik/analytic_kernel.h"

namespace {

using namespace bench;
using cd = std::complex<double>;

// CPU time of this thread: the figures are per core, and other processes on the
// machine must not inflate them.
double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

constexpr size_t kCheckEvery = 20;

std::map<std::string, double> g_literalRate; // terms per second, per plane

void literalPlane(const ovik::Array &a, double c, const Plane &p, size_t rowStep, std::vector<cd> &out) {
    const size_t nx = p.x.size();
    for (size_t j = 0; j < p.rowY.size(); j += rowStep)
        for (size_t i = 0; i < nx; ++i)
            out[j * nx + i] = literalElementsField(a, c, {p.x[i], p.rowY[j], p.rowZ[j]});
}

// The literal values on the rows the kernels are checked on, once per plane.
const std::vector<cd> &literalCheckRows(const Plane &p) {
    static std::map<std::string, std::vector<cd>> cache;
    auto it = cache.find(p.name);
    if (it == cache.end()) {
        std::vector<cd> v(p.nodes());
        literalPlane(benchArray(), water().SpeedOfSound, p, kCheckEvery, v);
        it = cache.emplace(p.name, std::move(v)).first;
    }
    return it->second;
}

void literalCase(benchmark::State &state, Plane (*make)()) {
    const ovik::Array a = benchArray();
    const double c = water().SpeedOfSound;
    const Plane p = make();
    std::vector<cd> out(p.nodes());
    double seconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        literalPlane(a, c, p, 1, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        seconds += threadSeconds() - t0;
    }
    const double terms = double(p.nodes()) * double(a.Elements.size());
    reportTerms(state, terms);
    g_literalRate[p.name] = terms * double(state.iterations()) / seconds;
}

void kernelCase(benchmark::State &state, Plane (*make)(), ovik::SimdIsa isa) {
    if (!ovik::simdIsaSupported(isa)) {
        state.SkipWithError("this CPU cannot run it");
        return;
    }
    const ovik::Array a = benchArray();
    const double c = water().SpeedOfSound;
    const Plane p = make();
    const size_t nx = p.x.size();
    std::vector<cd> out(p.nodes());
    double seconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        ovik::AnalyticTerms terms = ovik::makeAnalyticTerms(a, c); // once per field, as Pondrix does
        for (size_t j = 0; j < p.rowY.size(); ++j)
            ovik::analyticRowWith(isa, terms, p.x.data(), nx, p.rowY[j], p.rowZ[j], out.data() + j * nx);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        seconds += threadSeconds() - t0;
    }
    const double terms = double(p.nodes()) * double(a.Elements.size());
    reportTerms(state, terms);
    auto lit = g_literalRate.find(p.name);
    if (lit != g_literalRate.end())
        state.counters["vs_literal"] = terms * double(state.iterations()) / seconds / lit->second;

    const std::vector<cd> &want = literalCheckRows(p);
    double maxAbs = 0, maxErr = 0;
    for (size_t j = 0; j < p.rowY.size(); j += kCheckEvery)
        for (size_t i = 0; i < nx; ++i) {
            maxAbs = std::max(maxAbs, std::abs(want[j * nx + i]));
            maxErr = std::max(maxErr, std::abs(out[j * nx + i] - want[j * nx + i]));
        }
    state.counters["maxErr/max"] = maxErr / maxAbs;
    state.SetLabel(ovik::simdIsa() == isa ? "chosen at run time" : "");
}

const int registered = [] {
    for (Plane (*make)() : {transversePlane, axialPlane}) {
        const std::string plane = make().name;
        benchmark::RegisterBenchmark(("analytic/" + plane + "/literal").c_str(), literalCase, make)
            ->Unit(benchmark::kMillisecond);
        for (ovik::SimdIsa isa : {ovik::SimdIsa::Scalar, ovik::SimdIsa::Sse2,
                                      ovik::SimdIsa::Avx2, ovik::SimdIsa::Avx512})
            benchmark::RegisterBenchmark(("analytic/" + plane + "/" + ovik::simdIsaName(isa)).c_str(),
                                         kernelCase, make, isa)
                ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace
