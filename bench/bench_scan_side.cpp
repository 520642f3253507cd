// The side-maximum focus scan: an 11 × 11 focus grid over a transverse scanning
// plane of 101 × 101 and of 61 × 61 nodes, with the 256-element array.
//
// literal: per focus position the whole field summed term by term as the model
//   states it, then the side-maximum analysis. Timed on kLiteralFocus of the 121
//   positions (the first, the middle and the last) and scaled to all of them.
// stored:  the scan Pondrix runs (element far fields of the scanning grid kept
//   across the focus positions), all 121 positions.
// direct:  the same scan with no memory for the store (the vector kernel per
//   focus position), all 121 positions.
// Both scans run with -proc 1: one thread computes each field. Times are wall time (the figure users wait
// on) and the CPU time of the whole process (all threads). Counters: terms/s, ns/term (focus × node ×
// element terms), vs_literal (wall-time speed-up over the scaled literal scan of
// this run), ratioErr (largest deviation of the stored scan's ratios from the
// literal ones), fieldErr/max (last field against the literal one, relative to
// its largest modulus).

#include "bench_common.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ovik/field_analyzer.h"
#include "ovik/focus_scan.h"
#include "ovik/log.h"
#include "ovik/outdir.h"

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

constexpr int kFocusSide = 11;
constexpr int kFocusCount = kFocusSide * kFocusSide;
constexpr int kLiteralFocus[] = {0, kFocusCount / 2, kFocusCount - 1};

ovik::Field transverseGrid(int n, double half) {
    ovik::Field f;
    f.Type = "xy";
    f.Nx = f.Ny = n;
    f.Nz = 1;
    f.MinX = f.MinY = -half;
    f.MinZ = kCurvatureRadius;
    f.Dx = f.Dy = 2 * half / (n - 1);
    f.Dz = 1;
    f.X = f.Y = lattice(-half, f.Dx, n);
    f.Z = {kCurvatureRadius};
    f.Value.assign(size_t(n) * n, 0);
    return f;
}

// Focus positions 1 mm apart around the centre of curvature.
ovik::Field focusGrid() { return transverseGrid(kFocusSide, 0.005); }

// 101 × 101 nodes 0.2 mm apart, or 61 × 61 nodes 0.4 mm apart, over ±1 cm / ±1.2 cm.
ovik::Field scanGrid(int n) { return n == 101 ? transverseGrid(101, 0.01) : transverseGrid(61, 0.012); }

struct LiteralResult {
    double secondsPerFocus = 0;
    std::map<int, double> ratio;   // by focus index
    std::vector<std::complex<double>> lastField;
};

std::map<int, LiteralResult> g_literal; // by scanning grid size

void focusOf(const ovik::Field &focus, int n, double &x, double &y, double &z) {
    x = focus.X[n % kFocusSide];
    y = focus.Y[n / kFocusSide];
    z = focus.Z[0];
}

void literalCase(benchmark::State &state) {
    const int side = int(state.range(0));
    ovik::Array array = benchArray();
    const double c = water().SpeedOfSound;
    const ovik::Field focus = focusGrid();
    ovik::Field field = scanGrid(side);
    LiteralResult result;
    double seconds = 0;
    ovik::OutFile noTable;
    for (auto _ : state) {
        for (int n : kLiteralFocus) {
            double x, y, z;
            focusOf(focus, n, x, y, z);
            const auto t0 = Clock::now();
            setFocus(array, x, y, z);
            for (int j = 0; j < field.Ny; ++j)
                for (int i = 0; i < field.Nx; ++i)
                    field.Value[field.index(i, j, 0)] = literalElementsField(array, c, {field.X[i], field.Y[j], z});
            result.ratio[n] = field.MainSideMaxRationAndDistanceNEW(noTable, x, y, z);
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    }
    result.lastField = field.Value;
    result.secondsPerFocus = seconds / double(state.iterations()) / std::size(kLiteralFocus);
    const double terms = double(field.Value.size()) * kElements * std::size(kLiteralFocus);
    reportTerms(state, terms);
    state.counters["scan_s(121,scaled)"] = result.secondsPerFocus * kFocusCount;
    g_literal[side] = std::move(result);
}

void scanCase(benchmark::State &state, bool stored) {
    const int side = int(state.range(0));
    const ovik::Array steered = benchArray();
    const ovik::Medium medium = water();
    const std::string outDir = (std::filesystem::temp_directory_path() / "pondrix_bench_scan").string();
    std::filesystem::create_directories(outDir);
    const std::string oldOutDir = ovik::OutDir;
    ovik::OutDir = outDir;

    ovik::Field focus = focusGrid();
    ovik::Field field = scanGrid(side);
    double seconds = 0;
    for (auto _ : state) {
        ovik::Array array = steered;
        focus = focusGrid();
        const auto t0 = Clock::now();
        {
            Quiet quiet;
            ovik::scanFocusForSideMaxes(focus, 1, field, array, medium, stored ? ovik::kFarFieldStoreBudget : 0);
        }
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    ovik::OutDir = oldOutDir;
    std::filesystem::remove_all(outDir);

    const double perScan = seconds / double(state.iterations());
    reportTerms(state, double(field.Value.size()) * kElements * kFocusCount);
    state.counters["scan_s"] = perScan;
    state.counters["store_MiB"] =
        stored ? double(ovik::ElementFarFields::bytesNeeded(field, steered)) / (1 << 20) : 0.0;

    auto lit = g_literal.find(side);
    if (lit == g_literal.end())
        return;
    state.counters["vs_literal"] = lit->second.secondsPerFocus * kFocusCount / perScan;
    double ratioErr = 0;
    for (auto [n, ratio] : lit->second.ratio)
        ratioErr = std::max(ratioErr, std::abs(focus.Value[n].real() - ratio));
    state.counters["ratioErr"] = ratioErr;
    double largest = 0, err = 0;
    for (size_t n = 0; n < field.Value.size(); ++n) {
        largest = std::max(largest, std::abs(lit->second.lastField[n]));
        err = std::max(err, std::abs(field.Value[n] - lit->second.lastField[n]));
    }
    state.counters["fieldErr/max"] = err / largest;
}

const int registered = [] {
    std::FILE *devNull = std::fopen("/dev/null", "w");
    if (devNull)
        ovik::setLogFile(devNull);
    for (int side : {101, 61}) {
        const std::string plane = std::to_string(side) + "x" + std::to_string(side);
        benchmark::RegisterBenchmark(("scanSide/" + plane + "/literal").c_str(), literalCase)
            ->Arg(side)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark(("scanSide/" + plane + "/stored").c_str(), scanCase, true)
            ->Arg(side)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
        benchmark::RegisterBenchmark(("scanSide/" + plane + "/direct").c_str(), scanCase, false)
            ->Arg(side)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
    }
    return 0;
}();

} // namespace
