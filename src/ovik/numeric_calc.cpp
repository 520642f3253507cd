#include "ovik/numeric_calc.h"

#include "ovik/grid_nodes.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/parallel.h"
#include "ovik/simd.h"
#include "ovik/textform.h"
#include "ovik/wave.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>

namespace ovik {

namespace {
// Nodes one worker takes at once: whole rows, at least this many.
constexpr int64_t kItemNodes = 64;
} // namespace

namespace {

// The squares' rows j of the triangulation a worker takes at once.
constexpr int32_t kSliceRowsPerItem = 8;

// The kept triangles of rows j0 .. j1 − 1 of squares, in the list's order, whole
// or (Kept = TriangleCentroid) as far as the sums need them.
template <class Kept>
std::vector<Kept> sliceRows(const Array &array, int32_t m, int32_t j0, int32_t j1) {
    // Small lists, grown as needed: they stay in the threads' own heaps, where
    // neither mapping nor unmapping memory makes the threads wait on each other.
    std::vector<Kept> tris;
    const double h = array.Aperture / m;
    const double half = array.Aperture / 2;
    const double a = array.ElementRadius;
    // isNeed compares squares, so a negative radius keeps what its magnitude
    // keeps; a negative aperture tiles the same square from the other corner.
    const double reach = std::fabs(a) + std::fabs(h);

    // isNeed only says yes for elements closer than a to the centroid, so each row
    // of squares needs only the elements whose centre lies within a + h of it in y,
    // and only the columns within a + h of one of them in x; the answer does not
    // depend on the order of the elements tried.
    std::vector<char> column(std::size_t(m), 0);
    Array rowArray;
    rowArray.ElementRadius = a;
    rowArray.CurvatureRadius = array.CurvatureRadius;

    auto consider = [&](triangle t) {
        t.computeCentroids();
        if (!t.isNeed(rowArray))
            return;
        t.projectOnArray(array.CurvatureRadius);
        t.computeCentroids();
        t.computeArea();
        if constexpr (std::is_same_v<Kept, triangle>)
            tris.push_back(t);
        else
            tris.push_back({t.Center.X, t.Center.Y, t.Center.Z, t.Area});
    };

    for (int32_t j = j0; j < j1; ++j) {
        const double yj = half - j * h;
        const double yj1 = half - (j + 1) * h;
        rowArray.Elements.clear();
        for (const Element &e : array.Elements)
            if (std::abs(e.Center.Y - 0.5 * (yj + yj1)) <= reach)
                rowArray.Elements.push_back(e);
        if (rowArray.Elements.empty())
            continue;
        std::fill(column.begin(), column.end(), 0);
        for (const Element &e : rowArray.Elements) {
            const double c1 = (e.Center.X - reach + half) / h, c2 = (e.Center.X + reach + half) / h;
            const double first = std::floor(std::min(c1, c2));
            const double last = std::ceil(std::max(c1, c2));
            for (double i = std::max(first, 0.0); i <= std::min(last, double(m - 1)); ++i)
                column[std::size_t(i)] = 1;
        }
        for (int32_t i = 0; i < m; ++i) {
            if (!column[std::size_t(i)])
                continue;
            const double xi = -half + i * h;
            const double xi1 = -half + (i + 1) * h;
            triangle t1;
            t1.V1 = {xi, yj, 0};
            t1.V2 = {xi, yj1, 0};
            t1.V3 = {xi1, yj, 0};
            triangle t2;
            t2.V1 = {xi1, yj, 0};
            t2.V2 = {xi, yj1, 0};
            t2.V3 = {xi1, yj1, 0};
            consider(t1);
            consider(t2);
        }
    }
    return tris;
}

} // namespace

namespace {

// The triangulation in groups of rows of squares, sliced on the threads; joined
// in order they are the list of a serial pass.
template <class Kept>
std::vector<std::vector<Kept>> slicedParts(const Array &array, int32_t numberOfTrisOnLine) {
    const int32_t m = numberOfTrisOnLine / 2;
    if (m <= 0 || array.Elements.empty())
        return {};
    const int64_t items = (int64_t(m) + kSliceRowsPerItem - 1) / kSliceRowsPerItem;
    std::vector<std::vector<Kept>> parts{std::size_t(items)};
    RunShared(items, [&](int64_t item) {
        const int32_t j0 = int32_t(item) * kSliceRowsPerItem;
        parts[std::size_t(item)] = sliceRows<Kept>(array, m, j0, std::min(m, j0 + kSliceRowsPerItem));
    });
    return parts;
}

std::vector<const std::vector<TriangleCentroid> *> pointersTo(const std::vector<std::vector<TriangleCentroid>> &parts) {
    std::vector<const std::vector<TriangleCentroid> *> list;
    for (const auto &part : parts)
        list.push_back(&part);
    return list;
}

} // namespace

std::vector<triangle> sliceOnTrisProper(const Array &array, int32_t numberOfTrisOnLine) {
    std::vector<std::vector<triangle>> parts = slicedParts<triangle>(array, numberOfTrisOnLine);
    std::size_t total = 0;
    for (const auto &part : parts)
        total += part.size();
    std::vector<triangle> tris;
    tris.reserve(total);
    for (auto &part : parts) {
        tris.insert(tris.end(), part.begin(), part.end());
        std::vector<triangle>().swap(part);
    }
    return tris;
}

namespace raleigh {

void selfTerm(double area, double k, double &re, double &im) {
    // The 1/r singularity is integrable: over a disk of radius ρ around the node
    // ∫ e^(ikr)/r dA = 2π ∫0^ρ e^(ikr) dr = 2π (e^(ikρ) − 1) / (ik).
    const double rho = std::sqrt(area / std::numbers::pi);
    if (k == 0) {
        re += kTwoPi * rho;
        return;
    }
    const double phase = k * rho;
    re += kTwoPi / k * std::sin(phase);
    im += kTwoPi / k * (1 - std::cos(phase));
}

// The C library's sqrt, sin and cos per term: the yardstick of the vector copies.
void scalarSums(const double *X, const double *Y, const double *Z, const double *A, unsigned long padded,
                const double * /*box*/, const double *px, const double *py, const double *pz, unsigned long nodes,
                double k, double *re, double *im) {
    for (unsigned long i = 0; i < nodes; ++i) {
        double sr = 0, si = 0;
        for (unsigned long t = 0; t < padded; ++t) {
            const double dx = X[t] - px[i], dy = Y[t] - py[i], dz = Z[t] - pz[i];
            const double r2 = dx * dx + dy * dy + dz * dz;
            if (r2 == 0) {
                selfTerm(A[t], k, sr, si);
                continue;
            }
            const double r = std::sqrt(r2);
            sr += A[t] / r * std::cos(k * r);
            si += A[t] / r * std::sin(k * r);
        }
        re[i] = sr;
        im[i] = si;
    }
}

} // namespace raleigh

std::complex<double> sumUpRaleigh(const std::vector<triangle> &tris, const Point &point,
                                  double waveNumber) {
    std::complex<double> s = 0;
    for (const triangle &t : tris) {
        const double dx = t.Center.X - point.X, dy = t.Center.Y - point.Y, dz = t.Center.Z - point.Z;
        const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (r == 0) {
            double re = 0, im = 0;
            raleigh::selfTerm(t.Area, waveNumber, re, im);
            s += std::complex<double>(re, im);
            continue;
        }
        s += t.Area / r * std::exp(std::complex<double>(0, waveNumber * r));
    }
    return std::complex<double>(0, 1) * (-waveNumber / kTwoPi) * s;
}

void sumUpRaleigh(const TriangleSoA &tris, const double *x, const double *y, const double *z,
                  std::size_t nodes, double waveNumber, std::complex<double> *values) {
    constexpr std::size_t kChunk = 64;
    double re[kChunk], im[kChunk];
    const auto sums = simd().raleighSums;
    for (std::size_t start = 0; start < nodes; start += kChunk) {
        const std::size_t n = std::min(kChunk, nodes - start);
        sums(tris.X.data(), tris.Y.data(), tris.Z.data(), tris.Area.data(), tris.paddedCount(),
                    tris.Box, x + start, y + start, z + start, n, waveNumber, re, im);
        // -i k / 2π · (re + i im) = k / 2π · (im − i re)
        for (std::size_t i = 0; i < n; ++i)
            values[start + i] = std::complex<double>(waveNumber / kTwoPi * im[i], -waveNumber / kTwoPi * re[i]);
    }
}

std::complex<double> sumUpRaleigh(const TriangleSoA &tris, const Point &point, double waveNumber) {
    std::complex<double> v;
    sumUpRaleigh(tris, &point.X, &point.Y, &point.Z, 1, waveNumber, &v);
    return v;
}

void NumericCalcPressureField(Field &field, int32_t procNumber, const Array &array, const Medium &medium,
                              int32_t numberOfTrisOnLine, bool printStat) {
    const int n = resolveThreadCount(procNumber);
    SetThreadLimit(n);

    RowRun run;
    // A grid without a node along x has no row to compute, however many there are along y and z.
    run.rows = field.Nx > 0 ? int64_t(std::max(field.Nz, 0)) * std::max(field.Ny, 0) : 0;
    run.tokensPerRow = std::max(field.Nx, 0); // one token per node
    run.queueCapacity = std::size_t(std::max(field.Nz, 1));
    run.printStat = printStat;
    // The reported time includes the triangulation.
    run.startTime = std::chrono::steady_clock::now();

    report(msg::kNumCalcStart);

    // The centroids and areas straight from the sliced parts: the joined list
    // itself is never needed here.
    const TriangleSoA tris(pointersTo(slicedParts<TriangleCentroid>(array, numberOfTrisOnLine)));
    report(msg::kSliced, {std::to_string(tris.Count)});

    const double k = waveNumber(array.Frequency, medium.SpeedOfSound);
    const int64_t nx = std::max(field.Nx, 0);
    run.rowsPerItem = rowsPerItem(nx, kItemNodes);
    RunRowWorkers(run, [&](int64_t first, int64_t count) {
        std::complex<double> *values = field.Value.data() + std::size_t(first * nx);
        NodeCoordinates nodes;
        nodes.fill(field, first * nx, count * nx);
        // The item's nodes in storage order: the kernel's node groups run on across
        // the ends of rows, so no row leaves a group part-filled.
        sumUpRaleigh(tris, nodes.X.data(), nodes.Y.data(), nodes.Z.data(), std::size_t(count * nx), k, values);
    });

    reportTook(msg::kNumCalcEnd, run.startTime);
}

} // namespace ovik
