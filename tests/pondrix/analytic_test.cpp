#include "ovik/analytic_calc.h"

#include <cmath>
#include <gtest/gtest.h>

#include "ovik_records.h"

using namespace ovik;

namespace {

constexpr double kC = 1500, kF = 1e6, kA = 0.003;
const double kK = kF * kTwoPi / kC;

Array apexElement() {
    Array a = pondrix_test::bowlArray(0.1, 0.08, kA, kF);
    a.AddElement(0, 0, 0);
    return a;
}

Array ringArray() {
    Array a = apexElement();
    a.Elements.clear();
    for (int i = 0; i < 8; ++i) a.AddElement(i, 0.03 * std::cos(i * 0.8), 0.03 * std::sin(i * 0.8));
    return a;
}

using pondrix_test::stepGrid;

// Only the speed of sound enters the model.
Medium water() {
    Medium m = pondrix_test::waterMedium();
    m.SpeedOfSound = kC;
    return m;
}

// 2 J1(x) / x, 1 at 0.
double directivity(double x) { return x == 0 ? 1 : 2 * ::j1(x) / x; }

} // namespace

TEST(AnalyticModel, SinglePistonOnAndOffItsAxis) {
    Array a = apexElement();
    a.SetFocus(0, 0, 0.05);
    // On the axis the modulus is k a^2 / (2 z).
    Field axis = stepGrid("z", 1, 1, 5, 0, 0, 0.02, 0.01);
    AnalytCalcPressureField(axis, 2, a, water(), true);
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(axis.Abs(0, 0, k), kK * kA * kA / (2 * axis.Z[size_t(k)]), 1e-12) << k;
    // Off the axis it falls with 2 J1(x) / x, x = k a sin(theta).
    Field line = stepGrid("x", 5, 1, 1, -0.004, 0, 0.05, 0.002);
    AnalytCalcPressureField(line, 1, a, water(), true);
    for (int i = 0; i < 5; ++i) {
        double x = line.X[size_t(i)], r = std::hypot(x, 0.05);
        double expected = kK * kA * kA / (2 * r) * std::abs(directivity(kK * kA * std::abs(x) / r));
        EXPECT_NEAR(line.Abs(i, 0, 0), expected, 1e-12) << i;
    }
}

TEST(AnalyticModel, AtTheFocusEveryTermIsMinusIAmp) {
    Array a = ringArray();
    const Point focus{0.002, -0.001, 0.06};
    a.SetFocus(focus.X, focus.Y, focus.Z);
    std::complex<double> expected = 0;
    for (const auto &e : a.Elements) {
        double r = calculateDistance(e.Center, focus);
        double sinTheta = std::sin(calculateDegree(focus, e));
        expected += std::complex<double>(0, -1) * (kK * kA * kA / (2 * r)) * directivity(kK * kA * sinTheta);
    }
    std::complex<double> p = AnalytCalcElementsField(a, kC, focus);
    EXPECT_NEAR(p.real(), 0, 1e-9);
    EXPECT_NEAR(p.imag(), expected.imag(), 1e-9);
}

TEST(AnalyticModel, GridMatchesTheSinglePointSum) {
    // Nodes in front of and behind the element planes, and one on an element's centre.
    Array a = ringArray();
    a.SetFocus(0.001, 0, 0.05);
    const Element &e0 = a.Elements[0];
    Field f = stepGrid("yz", 1, 4, 5, e0.Center.X, e0.Center.Y - 0.002, e0.Center.Z - 0.02, 0.01);
    f.MinY = e0.Center.Y; // reach the element's centre exactly at j = 0 after quantisation
    f.PrepareGrid();
    AnalytCalcPressureField(f, 3, a, water(), true);
    for (int j = 0; j < f.Ny; ++j)
        for (int k = 0; k < f.Nz; ++k) {
            std::complex<double> ref = AnalytCalcElementsField(a, kC, {f.X[0], f.Y[size_t(j)], f.Z[size_t(k)]});
            std::complex<double> got = f.Value[f.index(0, j, k)];
            EXPECT_TRUE(std::isfinite(got.real()) && std::isfinite(got.imag())) << j << " " << k;
            EXPECT_NEAR(std::abs(got - ref), 0, 1e-9 * std::max(1.0, std::abs(ref))) << j << " " << k;
        }
}

TEST(AnalyticModel, ANodeOnAnElementCentreSkipsThatElement) {
    Array a = apexElement();
    a.AddElement(1, 0.01, 0);
    a.SetFocus(0, 0, 0.05);
    Array other = a;
    other.Elements.erase(other.Elements.begin());
    std::complex<double> p = AnalytCalcElementsField(a, kC, {0, 0, 0});
    EXPECT_EQ(p, AnalytCalcElementsField(other, kC, {0, 0, 0}));
}

TEST(AnalyticModel, NoElementsNoField) {
    Array a = apexElement();
    a.Elements.clear();
    Field f = stepGrid("xy", 3, 3, 1, -0.001, -0.001, 0.05, 0.001);
    f.Value[4] = {1, 1};
    AnalytCalcPressureField(f, 0, a, water(), true);
    for (const auto &v : f.Value) EXPECT_EQ(v, std::complex<double>(0, 0));
}

TEST(AnalyticModel, FarFieldPieces) {
    // On the axis the directivity is 1 and the term is -i amp e^(i k r).
    std::complex<double> p = circTransducerFarField(kA, kK, 0, 0.1);
    double amp = kK * kA * kA / 2 / 0.1;
    EXPECT_NEAR(p.real(), amp * std::sin(kK * 0.1), 1e-15);
    EXPECT_NEAR(p.imag(), -amp * std::cos(kK * 0.1), 1e-15);
    // Behind the element's plane the plain arctangent gives a negative angle,
    // and the directivity is even in it.
    Element e;
    EXPECT_LT(calculateDegree({0.01, 0, -0.01}, e), 0);
    EXPECT_NEAR(std::abs(circTransducerFarField(kA, kK, -0.5, 0.1)),
                std::abs(circTransducerFarField(kA, kK, 0.5, 0.1)), 1e-15);
    Point local = calculateLocalFieldPosition({0.01, 0.02, 0.03}, e);
    EXPECT_EQ(local.X, 0.01);
    EXPECT_EQ(local.Y, 0.02);
    EXPECT_EQ(local.Z, 0.03);
}
