#include "ovik/analytic_calc.h"

#include "ovik/analytic_kernel.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/parallel.h"
#include "ovik/textform.h"

#include <chrono>
#include <cmath>

namespace ovik {

double calculateDistance(const Point &p1, const Point &p2) {
    double dx = p1.X - p2.X, dy = p1.Y - p2.Y, dz = p1.Z - p2.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Point calculateLocalFieldPosition(const Point &p, const Element &e) {
    double dx = p.X - e.Center.X, dy = p.Y - e.Center.Y, dz = p.Z - e.Center.Z;
    Point local;
    local.X = e.CosPhi * dx - e.SinPhi * dy;
    local.Y = e.CosGamma * e.SinPhi * dx + e.CosGamma * e.CosPhi * dy + e.SinGamma * dz;
    local.Z = -e.SinGamma * e.SinPhi * dx - e.SinGamma * e.CosPhi * dy + e.CosGamma * dz;
    return local;
}

double calculateDegree(const Point &p, const Element &e) {
    Point local = calculateLocalFieldPosition(p, e);
    return std::atan(std::hypot(local.X, local.Y) / local.Z);
}

std::complex<double> circTransducerFarField(double a, double k, double theta, double r) {
    double amp = k * a * a / 2 / r;
    double x = std::sin(theta) * k * a;
    // J1(x)/x is even; glibc's j1 takes negative arguments as they are.
    if (x != 0 || std::isnan(x)) amp = ::j1(x) * 2 * amp / x;
    double kr = k * r;
    return {amp * std::sin(kr), -amp * std::cos(kr)};
}

std::complex<double> AnalytCalcElementsField(const Array &array, double c, const Point &p) {
    std::complex<double> sum = 0;
    for (const auto &e : array.Elements) {
        double r = calculateDistance(e.Center, p);
        // The far field divides by the distance: a point on an element's centre
        // gets nothing from that element (the row kernel does the same).
        if (r == 0) continue;
        double k = waveNumber(array.Frequency, c);
        sum += circTransducerFarField(array.ElementRadius, k, calculateDegree(p, e), r) *
               std::polar(1.0, -k * e.PhaseShift);
    }
    return sum;
}

void CalcFieldByRows(Field &field, int32_t procNumber, bool printStat,
                     const std::function<void(int32_t row, int32_t plane)> &row) {
    int n = resolveThreadCount(procNumber);
    SetThreadLimit(n);
    sayLine({msg::kCalcStartEn, std::to_string(n), msg::kCalcStartEn2});
    logLine({msg::kCalcStartRu, std::to_string(n), msg::kCalcStartRu2});

    PlaneRun run;
    run.planes = field.Nz;
    run.tokens = int64_t(field.Nz) * field.Ny;
    run.printStat = printStat;
    run.startTime = std::chrono::steady_clock::now();
    const int32_t ny = field.Ny;
    RunPlaneWorkers(run, [&](int32_t k, CompletionQueue &tokens) {
        for (int32_t j = 0; j < ny; ++j) {
            row(j, k);
            tokens.push();
        }
    });

    auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - run.startTime);
    std::string text = formatDuration(took.count());
    sayText(format(msg::kCalcEndEn, text.c_str()));
    logText(format(msg::kCalcEndRu, text.c_str()));
}

void AnalytCalcPressureField(Field &field, int32_t procNumber, const Array &array, const Medium &medium,
                             bool printStat) {
    // Per-element constants once per focus; each worker sums a row at a time.
    const AnalyticTerms terms = makeAnalyticTerms(array, medium.SpeedOfSound);
    const size_t nx = size_t(field.Nx), ny = size_t(field.Ny);
    CalcFieldByRows(field, procNumber, printStat, [&](int32_t j, int32_t k) {
        std::complex<double> *plane = field.Value.data() + size_t(k) * nx * ny;
        analyticRow(terms, field.X.data(), nx, field.Y[size_t(j)], field.Z[size_t(k)], plane + size_t(j) * nx);
    });
}

} // namespace ovik
