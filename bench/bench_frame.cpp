// Field computations as Pondrix runs them, for the 256-element benchmark array:
//
// frame/analytic/*: AnalytCalcPressureField on a Field, through the frame and
//   the row shapes the program forms, -proc 1: the transverse plane 201 × 201
//   ("xy", rows of 201 nodes along x) against the axial plane 101 × 301 ("yz",
//   y from −1 to 1 cm, z from 5 to 20 cm: rows of one node, so the nodes of
//   consecutive rows fill the vector lanes together), and the same nodes as an
//   "xz" plane (rows of 101 nodes along x). Counters: terms/s and
//   ns/term per core (element-node terms per second of the process's CPU time).
// frame/guard/*: the check every computed field passes before it is used (no
//   value that is not a finite number), on the analytic field of the same
//   planes. Counters: ns/node, and vs_field, its time as a share of the
//   plane's analytic computation measured above.
// frame/numCalc/*: NumericCalcPressureField, -proc 1, N = 1000, on a 41 × 41
//   transverse plane through the centre of curvature and the same node counts as
//   a "yz" plane (rows of one node, grouped across rows). Counters: terms/s per
//   core (triangle-node terms per second of the process's CPU time, the
//   triangulation included), triangles.
// pondrix/*: the built pondrix on input files of the same array, timed and
//   measured from outside (wall time, CPU time of all its threads, peak resident
//   set): numCalc on a 61 × 61 transverse plane with -proc 1 and -proc 0, and
//   scan-side with 9 × 9 focus positions over a 101 × 101 scanning plane, "xy"
//   against "yz" with the same counts, -proc 0.
//
//   build/bench/pondrix_bench --benchmark_filter='frame|pondrix' --benchmark_counters_tabular=true

#include "bench_common.h"

#include <cstdio>
#include <map>
#include <string>

#include "ovik/analytic_calc.h"
#include "ovik/field_guard.h"
#include "ovik/log.h"
#include "ovik/numeric_calc.h"
#include "pondrix_run.h"

namespace {

using namespace bench;

double processCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + 1e-6 * double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
}

using pondrix_test::grid;

// 201 × 201 nodes 0.1 mm apart across the focus.
ovik::Field transverse() { return grid("xy", 201, 201, 1, -0.01, -0.01, kCurvatureRadius, 0.0001, 0.0001, 1); }
// 101 (y, 0.2 mm apart) × 301 (z from 5 to 20 cm, 0.5 mm apart) nodes through the axis.
ovik::Field axial() { return grid("yz", 1, 101, 301, 0, -0.01, 0.05, 1, 0.0002, 0.0005); }
// The same nodes turned into the xz plane: rows of 101 nodes along x.
ovik::Field axialXZ() { return grid("xz", 101, 1, 301, -0.01, 0, 0.05, 0.0002, 1, 0.0005); }

std::map<std::string, double> g_fieldSeconds; // CPU seconds of one analytic field, by grid type

void analyticFrameCase(benchmark::State &state, ovik::Field (*make)()) {
    const ovik::Array array = benchArray();
    const ovik::Medium medium = water();
    ovik::Field field = make();
    double seconds = 0;
    for (auto _ : state) {
        Quiet quiet;
        const double t0 = processCpuSeconds();
        ovik::AnalytCalcPressureField(field, 1, array, medium, false);
        seconds += processCpuSeconds() - t0;
    }
    g_fieldSeconds[field.Type] = seconds / double(state.iterations());
    const double terms = double(field.Value.size()) * double(array.Elements.size());
    state.counters["terms/s"] = terms * double(state.iterations()) / seconds;
    state.counters["ns/term"] = seconds * 1e9 / (terms * double(state.iterations()));
    state.SetLabel(field.Type + " " + std::to_string(field.Nx * field.Ny * field.Nz) + " nodes");
}

void guardCase(benchmark::State &state, ovik::Field (*make)()) {
    const ovik::Array array = benchArray();
    const ovik::Medium medium = water();
    ovik::Field field = make();
    {
        Quiet quiet;
        ovik::AnalytCalcPressureField(field, 1, array, medium, false);
    }
    double seconds = 0;
    for (auto _ : state) {
        const double t0 = processCpuSeconds();
        ovik::RequireFiniteField(field, array, medium, ovik::FieldFocus::point(0, 0, kCurvatureRadius));
        benchmark::ClobberMemory();
        seconds += processCpuSeconds() - t0;
    }
    const double perField = seconds / double(state.iterations());
    state.counters["ns/node"] = perField * 1e9 / double(field.Value.size());
    if (auto sum = g_fieldSeconds.find(field.Type); sum != g_fieldSeconds.end())
        state.counters["vs_field"] = perField / sum->second;
    state.SetLabel(field.Type + " " + std::to_string(field.Value.size()) + " nodes");
}

ovik::Field numTransverse() { return grid("xy", 41, 41, 1, -0.01, -0.01, kCurvatureRadius, 0.0005, 0.0005, 1); }
ovik::Field numAxial() { return grid("yz", 1, 41, 41, 0, -0.01, 0.12, 1, 0.0005, 0.0005); }

void numericFrameCase(benchmark::State &state, ovik::Field (*make)()) {
    const ovik::Array array = benchArray();
    const ovik::Medium medium = water();
    ovik::Field field = make();
    const double triangles = double(ovik::sliceOnTrisProper(array, 1000).size());
    double seconds = 0;
    for (auto _ : state) {
        Quiet quiet;
        const double t0 = processCpuSeconds();
        ovik::NumericCalcPressureField(field, 1, array, medium, 1000, false);
        seconds += processCpuSeconds() - t0;
    }
    const double terms = double(field.Value.size()) * triangles;
    state.counters["terms/s"] = terms * double(state.iterations()) / seconds;
    state.counters["triangles"] = triangles;
    state.SetLabel(field.Type);
}

// Input files of the benchmark array, water and a focus at the centre of curvature.
void writeInputs(const pondrix_test::fs::path &dir) {
    using pondrix_test::crlfLines;
    using pondrix_test::writeFile;
    writeFile(dir / "array.txt", crlfLines({"Name: bench256", "Aperture: 0.17", "R: 0.13", "r: 0.0035", "nu: 1e+06",
                                            "hole: 0.02"}));
    writeFile(dir / "medium.txt", crlfLines({"water", "1000", "1500"}));
    std::string elements;
    char line[80];
    for (const ovik::Element &e : benchArray().Elements) {
        std::snprintf(line, sizeof line, "%.17g %.17g\r\n", e.Center.X, e.Center.Y);
        elements += line;
    }
    writeFile(dir / "array_elements.txt", elements);
    writeFile(dir / "focus.txt", crlfLines({"0", "0", "0.13"}));
    writeFile(dir / "numcalc.txt", crlfLines({"xy", "0.13", "61", "61", "-0.006", "-0.006", "0.0002", "0.0002"}));
    writeFile(dir / "foci.txt", crlfLines({"xy", "0.13", "9", "9", "-0.004", "-0.004", "0.001", "0.001"}));
    writeFile(dir / "scan_xy.txt", crlfLines({"xy", "0.13", "101", "101", "-0.01", "-0.01", "0.0002", "0.0002"}));
    writeFile(dir / "scan_yz.txt", crlfLines({"yz", "0", "101", "101", "-0.01", "0.12", "0.0002", "0.0002"}));
}

std::map<std::string, pondrix_test::RunResult> g_runs; // by case, the last run

// Runs pondrix with args; `versus` names an earlier case to compare with.
void programCase(benchmark::State &state, std::vector<std::string> args, std::string self, std::string versus) {
    pondrix_test::TempDir dir;
    writeInputs(dir.path());
    pondrix_test::RunResult r;
    double wall = 0, cpu = 0;
    long rss = 0;
    for (auto _ : state) {
        r = pondrix_test::runProgram(PONDRIX_EXE, dir.path(), args);
        if (r.exitCode != 0) {
            state.SkipWithError(("pondrix failed: " + r.out + r.err).c_str());
            return;
        }
        wall += r.wallSeconds;
        cpu += r.cpuSeconds;
        rss = std::max(rss, r.maxRssKiB);
        state.SetIterationTime(r.wallSeconds);
    }
    const double n = double(state.iterations());
    r.wallSeconds = wall / n;
    r.cpuSeconds = cpu / n;
    r.maxRssKiB = rss;
    state.counters["wall_s"] = r.wallSeconds;
    state.counters["cpu_s"] = r.cpuSeconds;
    state.counters["peakRSS_MiB"] = double(rss) / 1024;
    g_runs[self] = r;
    auto base = g_runs.find(versus);
    if (base != g_runs.end()) {
        state.counters["time_vs"] = r.wallSeconds / base->second.wallSeconds;
        state.counters["speedup_vs"] = base->second.wallSeconds / r.wallSeconds;
        state.counters["memory_vs"] = double(r.maxRssKiB) / double(base->second.maxRssKiB);
    }
    state.SetLabel(versus.empty() ? "" : "against " + versus);
}

const int registered = [] {
    std::FILE *devNull = std::fopen("/dev/null", "w");
    if (devNull)
        ovik::setLogFile(devNull);
    benchmark::RegisterBenchmark("frame/analytic/transverse201x201/proc1", analyticFrameCase, transverse)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("frame/analytic/axial101x301/proc1", analyticFrameCase, axial)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("frame/analytic/axialXZ101x301/proc1", analyticFrameCase, axialXZ)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

    benchmark::RegisterBenchmark("frame/guard/transverse201x201", guardCase, transverse)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/guard/axial101x301", guardCase, axial)->Unit(benchmark::kMicrosecond);

    benchmark::RegisterBenchmark("frame/numCalc/transverse41x41/proc1", numericFrameCase, numTransverse)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("frame/numCalc/axial41x41/proc1", numericFrameCase, numAxial)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);

    auto program = [](const std::string &name, std::vector<std::string> args, const std::string &versus,
                      int iterations) {
        benchmark::RegisterBenchmark(("pondrix/" + name).c_str(), programCase, args, name, versus)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(iterations);
    };
    program("numCalc/transverse61x61/proc1", {"-mode=numCalc", "-gridcalc=numcalc.txt", "-proc=1"}, "", 3);
    program("numCalc/transverse61x61/proc0", {"-mode=numCalc", "-gridcalc=numcalc.txt", "-proc=0"},
            "numCalc/transverse61x61/proc1", 3);
    program("scanSide/9x9/xy101x101/proc0",
            {"-mode=scan-side", "-gridcalc=foci.txt", "-gridscan=scan_xy.txt", "-proc=0"}, "", 3);
    program("scanSide/9x9/yz101x101/proc0",
            {"-mode=scan-side", "-gridcalc=foci.txt", "-gridscan=scan_yz.txt", "-proc=0"},
            "scanSide/9x9/xy101x101/proc0", 3);
    return 0;
}();

} // namespace
