#pragma once
// Shared pieces of Pondrix's benchmarks: a realistic array, the planes the
// cases compute, a literal transcription of the analytic far-field term (the
// yardstick every fast kernel is measured against, in the same run), and the
// counters each case reports. main() is in main.cpp; each kernel's cases live
// in a file of their own.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ovik/array.h"
#include "ovik/field.h"
#include "ovik/wave.h"
#include "literal_far_field.h"
#include "ovik_fixtures.h"

namespace bench {

using ovik::kTwoPi;

// The benchmark array: 256 pistons of 3.5 mm radius on a bowl of 17 cm aperture
// and 13 cm curvature radius with a 2 cm central hole, at 1 MHz. The layout is a
// sunflower spiral in the annulus 1.4 cm ≤ ρ ≤ 8.1 cm (projected), computed here
// so the cases need no file; neighbouring centres are at least 8.3 mm apart,
// more than an element's 7 mm diameter.
inline constexpr int kElements = 256;
inline constexpr double kElementRadius = 0.0035;
inline constexpr double kAperture = 0.17;
inline constexpr double kCurvatureRadius = 0.13;
inline constexpr double kFrequency = 1e6;

using literal_far_field::bowlElement;

inline void setFocus(ovik::Array &a, double fx, double fy, double fz) {
    for (ovik::Element &e : a.Elements) {
        double dx = fx - e.Center.X, dy = fy - e.Center.Y, dz = fz - e.Center.Z;
        e.PhaseShift = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
}

// The array steered to its centre of curvature (0, 0, 13 cm).
inline ovik::Array benchArray() {
    ovik::Array a = pondrix_test::bowlArray(kAperture, kCurvatureRadius, kElementRadius, kFrequency);
    a.Name = "bench256";
    const double rmin = 0.014, rmax = 0.081, golden = kTwoPi / 2 * (3 - std::sqrt(5.0));
    for (int i = 0; i < kElements; ++i) {
        double rho = std::sqrt(rmin * rmin + (rmax * rmax - rmin * rmin) * (i + 0.5) / kElements);
        double phi = i * golden;
        a.Elements.push_back(bowlElement(i, rho * std::sin(phi), rho * std::cos(phi), kCurvatureRadius));
    }
    for (size_t i = 0; i < a.Elements.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const ovik::Point &p = a.Elements[i].Center, &q = a.Elements[j].Center;
            if (std::hypot(p.X - q.X, p.Y - q.Y, p.Z - q.Z) < 2 * kElementRadius) {
                std::fprintf(stderr, "bench array: elements %zu and %zu overlap\n", i, j);
                std::abort();
            }
        }
    setFocus(a, 0, 0, kCurvatureRadius);
    return a;
}

inline ovik::Medium water() { return pondrix_test::waterMedium(); }

// A plane of nodes: rows along x, one row per (y, z) pair. Node coordinates lie
// on the micrometre lattice like those of a grid file.
struct Plane {
    const char *name;
    std::vector<double> x;
    std::vector<double> rowY, rowZ;
    size_t nodes() const { return x.size() * rowY.size(); }
};

inline std::vector<double> lattice(double min, double step, int n) {
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = double(int(min * 1e6) + i * int(step * 1e6)) / 1e6;
    return v;
}

// 201 × 201 nodes, 0.1 mm apart, across the focus.
inline Plane transversePlane() {
    Plane p{"transverse", lattice(-0.01, 0.0001, 201), {}, {}};
    for (double y : lattice(-0.01, 0.0001, 201)) {
        p.rowY.push_back(y);
        p.rowZ.push_back(kCurvatureRadius);
    }
    return p;
}

// 101 (x, 0.2 mm apart) × 301 (z from 5 to 20 cm, 0.5 mm apart) nodes through the
// axis, as an "xz" grid: rows along x (the wizard's axial plane is a "yz" grid;
// bench_frame.cpp times that one through the program's frame).
inline Plane axialPlane() {
    Plane p{"xzAxial", lattice(-0.01, 0.0002, 101), {}, {}};
    for (double z : lattice(0.05, 0.0005, 301)) {
        p.rowY.push_back(0);
        p.rowZ.push_back(z);
    }
    return p;
}

// The analytic far-field term by term, the yardstick of the fast kernels.
inline std::complex<double> literalElementsField(const ovik::Array &a, double c, const ovik::Point &p) {
    return literal_far_field::elementsField(a, c, p.X, p.Y, p.Z);
}

// Element-node terms per second of one core, and the process's peak memory.
inline void reportTerms(benchmark::State &state, double termsPerIteration) {
    state.counters["terms/s"] =
        benchmark::Counter(termsPerIteration * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ns/term"] = benchmark::Counter(termsPerIteration * double(state.iterations()) * 1e-9,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peakRSS_MiB"] = double(ru.ru_maxrss) / 1024;
}

// Console lines off for the measured computations (the log is sent nowhere
// by the cases that print).
class Quiet {
public:
    Quiet() {
        std::fflush(stdout);
        m_saved = dup(1);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        close(devNull);
    }
    ~Quiet() {
        std::fflush(stdout);
        dup2(m_saved, 1);
        close(m_saved);
    }

private:
    int m_saved;
};

} // namespace bench
