// The exact on-axis field of one piston: its closed form, its zeros and maxima.
#include <gtest/gtest.h>

#include <cmath>

#include "ovik/exact_solution.h"
#include "ovik/wave.h"
#include "ovik_records.h"

using namespace ovik;

namespace {
using ovik::kTwoPi;

Array piston(double a, double f) { return pondrix_test::bowlArray(0.17, 0.13, a, f); }
} // namespace

TEST(ExactSolution, IsTheDifferenceOfTheDirectAndTheRimWave) {
    // The Rayleigh integral over the piston on its axis is e^{ikz} − e^{iks}.
    const Array arr = piston(0.0035, 1e6);
    const double c = 1500, k = 1e6 * kTwoPi / c, a = 0.0035;
    for (double z : {0.0, 1e-4, 0.002, 0.0081, 0.05, 0.3, -0.004}) {
        const double s = std::sqrt(a * a + z * z);
        const auto expected = std::exp(std::complex<double>(0, k * z)) - std::exp(std::complex<double>(0, k * s));
        const auto p = exactSolutionOnZ(arr, c, z);
        EXPECT_NEAR(p.real(), expected.real(), 1e-12) << z;
        EXPECT_NEAR(p.imag(), expected.imag(), 1e-12) << z;
    }
    EXPECT_NEAR(std::abs(exactSolutionOnZ(arr, c, 0)), 2 * std::abs(std::sin(k * a / 2)), 1e-14);
}

TEST(ExactSolution, ZerosAndMaximaOfTwoWhereTheRimPathDifferenceSaysSo) {
    // |p| = 2 |sin(h d)|, d = s − z: maxima 2 at h d = (2n+1) π/2, zeros at h d = n π,
    // i.e. d = (2n+1) λ/2 and d = n λ, at z = (a² − d²) / (2 d) while d < a.
    const double a = 0.003, c = 1500, f = 1e6;
    const Array arr = piston(a, f);
    const double lambda = c / f * (2 * M_PI / kTwoPi); // the wavelength of the k used
    int maxima = 0, zeros = 0;
    for (int n = 0;; ++n) {
        const double dMax = (2 * n + 1) * lambda / 2, dZero = (n + 1) * lambda;
        if (dMax >= a)
            break;
        const double zMax = (a * a - dMax * dMax) / (2 * dMax);
        EXPECT_NEAR(std::abs(exactSolutionOnZ(arr, c, zMax)), 2.0, 1e-12) << n;
        // A true maximum along z: lower on both sides.
        EXPECT_LT(std::abs(exactSolutionOnZ(arr, c, zMax * 1.01)), 2.0);
        EXPECT_LT(std::abs(exactSolutionOnZ(arr, c, zMax * 0.99)), 2.0);
        ++maxima;
        if (dZero < a) {
            const double zZero = (a * a - dZero * dZero) / (2 * dZero);
            EXPECT_NEAR(std::abs(exactSolutionOnZ(arr, c, zZero)), 0.0, 1e-12) << n;
            ++zeros;
        }
    }
    // a = 3 mm, λ = 1.5 mm: maxima at d = 0.75, 2.25 mm, zeros at d = 1.5 mm.
    EXPECT_EQ(maxima, 2);
    EXPECT_EQ(zeros, 1);
    // The last maximum sits at a²/λ − λ/4, the end of the near field.
    EXPECT_NEAR((a * a - lambda * lambda / 4) / lambda, 0.005625, 1e-12);
}

TEST(ExactSolution, FarOutItBecomesThePistonFarField) {
    // |p| = 2 sin(k a² / (2 (s + z))) → k a² / (2 z); with x = k a² / (4z) the
    // ratio is 1 − x²/6 − a²/(4z²) up to terms of order x⁴ and a⁴/z⁴.
    const double a = 0.0035, c = 1480;
    const Array arr = piston(a, 1e6);
    const double k = 1e6 * kTwoPi / c;
    for (double z : {0.2, 1.0, 10.0, 1e4}) {
        const double far = k * a * a / (2 * z);
        const double x = k * a * a / (4 * z);
        const double p = std::abs(exactSolutionOnZ(arr, c, z));
        const double eps = a * a / (4 * z * z);
        EXPECT_NEAR(p / far, 1 - x * x / 6 - eps, x * x * x * x / 50 + x * x * eps + 1e-14) << z;
    }
}
