// The vectorised Rayleigh sum against the plain scalar sum, on every instruction
// set this machine runs, including the awkward nodes (on a centroid, very far away).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "ovik/simd.h"
#include "ovik/numeric_calc.h"
#include "ovik/wave.h"

using namespace ovik;

namespace {

using ovik::kTwoPi;

std::vector<triangle> randomTriangles(size_t n, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> pos(-0.08, 0.08), area(1e-8, 1e-7);
    std::vector<triangle> tris(n);
    for (triangle &t : tris) {
        t.Center = {pos(gen), pos(gen), 0.02 + 0.1 * std::abs(pos(gen))};
        t.Area = area(gen);
    }
    return tris;
}

// What rounding alone may change in the sum: each term's modulus times its
// conditioning, 1 + k·r (one unit of rounding in r moves the phase by k·r·ε).
double roundingScale(const std::vector<triangle> &tris, const Point &p, double k) {
    double s = 0;
    for (const triangle &t : tris) {
        const double r = std::hypot(t.Center.X - p.X, t.Center.Y - p.Y, t.Center.Z - p.Z);
        s += r > 0 ? t.Area / r * (1 + k * r) : 0;
    }
    return s * k / kTwoPi * 1e-15 + 1e-300;
}

// The kernel tables of every instruction set this CPU runs, the scalar one included.
std::vector<const SimdKernels *> supportedKernels() {
    std::vector<const SimdKernels *> list;
    for (SimdIsa isa : kAllSimdIsas)
        if (simdIsaSupported(isa))
            list.push_back(&simdKernels(isa));
    return list;
}

} // namespace

TEST(RaleighKernels, EveryInstructionSetMatchesTheScalarSum) {
    const auto kernels = supportedKernels();
    ASSERT_GE(kernels.size(), 2u);
    EXPECT_STREQ(kernels.front()->name, "scalar");

    const double k = 2 * M_PI * 1e6 / 1500;
    // Counts that are not multiples of any vector width or node group.
    for (size_t n : {1u, 7u, 37u, 1001u}) {
        const auto tris = randomTriangles(n, unsigned(n));
        const TriangleSoA soa(tris);
        std::vector<Point> nodes;
        for (int i = 0; i < 11; ++i)
            nodes.push_back({-0.05 + 0.01 * i, 0.003 * i, 0.13 - 0.01 * i});
        nodes.push_back(tris[n / 2].Center);  // exactly on a centroid
        nodes.push_back({0, 0, 300.0});       // phase k·r beyond the fast reduction's range
        nodes.push_back({0.2, -0.1, -0.05});  // behind the bowl
        std::vector<double> x, y, z;
        for (const Point &p : nodes) {
            x.push_back(p.X);
            y.push_back(p.Y);
            z.push_back(p.Z);
        }
        for (const SimdKernels *kernel : kernels) {
            SCOPED_TRACE(kernel->name);
            std::vector<double> re(nodes.size()), im(nodes.size());
            kernel->raleighSums(soa.X.data(), soa.Y.data(), soa.Z.data(), soa.Area.data(), soa.paddedCount(), soa.Box,
                        x.data(), y.data(), z.data(), nodes.size(), k, re.data(), im.data());
            for (size_t i = 0; i < nodes.size(); ++i) {
                const std::complex<double> ref = sumUpRaleigh(tris, nodes[i], k);
                const std::complex<double> got = std::complex<double>(0, -k / kTwoPi) * std::complex<double>(re[i], im[i]);
                EXPECT_LE(std::abs(got - ref), roundingScale(tris, nodes[i], k))
                    << "n " << n << " node " << i;
            }
        }
        // The public entry (selected kernel, prefactor applied) agrees too.
        std::vector<std::complex<double>> values(nodes.size());
        sumUpRaleigh(soa, x.data(), y.data(), z.data(), nodes.size(), k, values.data());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const auto ref = sumUpRaleigh(tris, nodes[i], k);
            EXPECT_LE(std::abs(values[i] - ref), roundingScale(tris, nodes[i], k));
            // Alone or in a group of nodes: the same sum up to rounding.
            EXPECT_LE(std::abs(sumUpRaleigh(soa, nodes[i], k) - ref), roundingScale(tris, nodes[i], k));
        }
    }
}

TEST(RaleighKernels, PhaseReductionHoldsOverTheWholeFastRange) {
    // One triangle, nodes at distances whose phase k·r sweeps up to the limit of the
    // fast path: sin and cos must stay accurate to rounding of the phase itself.
    std::vector<triangle> tris(1);
    tris[0].Area = 1;
    const TriangleSoA soa(tris);
    const double k = 1.0;
    for (const SimdKernels *kernel : supportedKernels()) {
        SCOPED_TRACE(kernel->name);
        double worst = 0;
        for (double r = 1e-3; r < 9.9e5; r *= 1.0137) {
            const double z = r;
            double re, im;
            kernel->raleighSums(soa.X.data(), soa.Y.data(), soa.Z.data(), soa.Area.data(), soa.paddedCount(), soa.Box,
                        &tris[0].Center.X, &tris[0].Center.Y, &z, 1, k, &re, &im);
            // k = 1 and r = z exactly, so the phase carries no rounding: the result
            // must match libm's sin and cos of r to a few units of 1e-16.
            const double tol = 1e-15;
            worst = std::max(worst, (std::abs(re * r - std::cos(r)) + std::abs(im * r - std::sin(r))) / tol);
        }
        EXPECT_LE(worst, 2.0);
    }
}

TEST(RaleighKernels, NodeOnACentroidGetsTheDiskSelfTerm) {
    // A single triangle under the node: the value is finite, and is the Rayleigh
    // integral over a disk of the same area: −i k/2π · 2π (e^{ikρ} − 1)/(ik) = 1 − e^{ikρ}.
    std::vector<triangle> tris(1);
    tris[0].Center = {0.01, 0.02, 0.003};
    tris[0].Area = 1e-7;
    const double k = 4188.79;
    const auto p = sumUpRaleigh(tris, tris[0].Center, k);
    const double rho = std::sqrt(1e-7 / M_PI);
    const auto expected = 1.0 - std::exp(std::complex<double>(0, k * rho));
    EXPECT_NEAR(p.real(), expected.real(), 1e-15);
    EXPECT_NEAR(p.imag(), expected.imag(), 1e-15);
    EXPECT_EQ(sumUpRaleigh(TriangleSoA(tris), tris[0].Center, k), p);
    // No triangles: exactly zero.
    EXPECT_EQ(sumUpRaleigh(std::vector<triangle>{}, {0, 0, 0.1}, k), std::complex<double>(0, 0));
    EXPECT_EQ(sumUpRaleigh(TriangleSoA{}, {0, 0, 0.1}, k), std::complex<double>(0, 0));
}

TEST(RaleighKernels, FollowTheProgramsOneChoiceOfInstructionSet) {
    const SimdIsa before = simdIsa();
    for (SimdIsa isa : {SimdIsa::Scalar, SimdIsa::Sse2, SimdIsa::Avx2, SimdIsa::Avx512}) {
        if (!setSimdIsa(isa))
            continue;
        EXPECT_STREQ(simd().name, simdIsaName(isa));
        EXPECT_EQ(simd().raleighSums, simdKernels(isa).raleighSums);
    }
    setSimdIsa(before);
    EXPECT_STREQ(simd().name, simdIsaName(before));
}
