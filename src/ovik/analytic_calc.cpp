#include "ovik/analytic_calc.h"

#include "ovik/analytic_kernel.h"
#include "ovik/grid_nodes.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/parallel.h"
#include "ovik/textform.h"

#include <algorithm>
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

int64_t analyticRowsPerItem(const Field &field) { return rowsPerItem(field.Nx, kAnalyticItemNodes); }

void CalcFieldByRows(Field &field, int32_t procNumber, bool printStat,
                     const std::function<void(int64_t firstRow, int64_t rowCount)> &rows) {
    int n = resolveThreadCount(procNumber);
    SetThreadLimit(n);
    report(msg::kCalcStart, {std::to_string(n)});

    RowRun run;
    // A grid without a node along x has no row to compute, however many there are along y and z.
    run.rows = field.Nx > 0 ? int64_t(std::max(field.Nz, 0)) * std::max(field.Ny, 0) : 0;
    run.rowsPerItem = analyticRowsPerItem(field);
    run.queueCapacity = size_t(std::max(field.Nz, 1));
    run.printStat = printStat;
    run.startTime = std::chrono::steady_clock::now();
    RunRowWorkers(run, rows);

    reportTook(msg::kCalcEnd, run.startTime);
}

void AnalytCalcPressureField(Field &field, int32_t procNumber, const Array &array, const Medium &medium,
                             bool printStat) {
    // Per-element constants once per focus; each worker sums its rows.
    const AnalyticTerms terms = makeAnalyticTerms(array, medium.SpeedOfSound);
    const int64_t nx = field.Nx, ny = field.Ny;
    CalcFieldByRows(field, procNumber, printStat, [&](int64_t first, int64_t count) {
        std::complex<double> *out = field.Value.data() + size_t(first * nx);
        if (nx >= kShortRow) {
            for (int64_t r = first; r < first + count; ++r, out += nx)
                analyticRow(terms, field.X.data(), size_t(nx), field.Y[size_t(r % ny)], field.Z[size_t(r / ny)],
                            out);
            return;
        }
        // Short rows (a plane along y or z has rows of one node) fill the lanes together.
        NodeCoordinates nodes;
        nodes.fill(field, first * nx, count * nx);
        analyticNodes(terms, nodes.X.data(), nodes.Y.data(), nodes.Z.data(), size_t(count * nx), out);
    });
}

} // namespace ovik
