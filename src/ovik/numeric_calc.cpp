#include "ovik/numeric_calc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ovik {

namespace {
constexpr double kTwoPi = 6.283185307179586;
} // namespace

std::vector<triangle> sliceOnTrisProper(const Array &array, int32_t numberOfTrisOnLine) {
    std::vector<triangle> tris;
    const int32_t m = numberOfTrisOnLine / 2;
    if (m <= 0 || array.Elements.empty())
        return tris;
    const double h = array.Aperture / m;
    const double half = array.Aperture / 2;
    const double a = array.ElementRadius;

    // isNeed only says yes for elements closer than a to the centroid, so each row
    // of squares needs only the elements whose centre lies within a + h of it in y;
    // the answer does not depend on the order of the elements tried.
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
        tris.push_back(t);
    };

    for (int32_t j = 0; j < m; ++j) {
        const double yj = half - j * h;
        const double yj1 = half - (j + 1) * h;
        rowArray.Elements.clear();
        for (const Element &e : array.Elements)
            if (std::abs(e.Center.Y - 0.5 * (yj + yj1)) <= a + h)
                rowArray.Elements.push_back(e);
        if (rowArray.Elements.empty())
            continue;
        for (int32_t i = 0; i < m; ++i) {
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

// The compiled copies (numeric_calc_<isa>.cpp).
namespace sse2 {
void sums(const double *, const double *, const double *, const double *, unsigned long,
          const double *, const double *, const double *, unsigned long, double, double *, double *);
}
namespace avx2 {
void sums(const double *, const double *, const double *, const double *, unsigned long,
          const double *, const double *, const double *, unsigned long, double, double *, double *);
}
namespace avx512 {
void sums(const double *, const double *, const double *, const double *, unsigned long,
          const double *, const double *, const double *, unsigned long, double, double *, double *);
}

std::vector<Kernel> availableKernels() {
    std::vector<Kernel> list;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        list.push_back({"avx512", &avx512::sums});
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        list.push_back({"avx2", &avx2::sums});
    list.push_back({"sse2", &sse2::sums});
    return list;
}

const Kernel &selectedKernel() {
    static const Kernel chosen = availableKernels().front();
    return chosen;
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
    const raleigh::Kernel &kernel = raleigh::selectedKernel();
    for (std::size_t start = 0; start < nodes; start += kChunk) {
        const std::size_t n = std::min(kChunk, nodes - start);
        kernel.sums(tris.X.data(), tris.Y.data(), tris.Z.data(), tris.Area.data(), tris.paddedCount(),
                    x + start, y + start, z + start, n, waveNumber, re, im);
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

} // namespace ovik
