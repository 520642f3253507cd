#pragma once
// Polynomial coefficients of the analytic kernel's special functions, lowest
// power first. Chebyshev interpolants computed in 50-digit arithmetic and
// converted to powers of the interval variable t ∈ [−1, 1]; the truncation
// error of each is below 1e-16. Shared by the scalar and vector code;
// scripts/kernel_coeffs.py recomputes them.

namespace ovik::kernelcoeffs {

// D(x) = 2 J1(x) / x for x² = s ≤ kSmallLimit: a polynomial in t = 2 s / kSmallLimit − 1.
inline constexpr double kSmallLimit = 64; // x ≤ 8
inline constexpr int kSmallCount = 15;
inline constexpr double kSmall[kSmallCount] = {
    -0.11628765591198215,   0.16211732077179516,    0.30303330287613267,   -0.5191897305718332,
    0.3171675286544379,     -0.10949163642599007,   0.024913628784519807,  -0.004058078987733441,
    0.0004989891627392956,  -4.809150076063923e-05, 3.7369051783370155e-06, -2.393371323446647e-07,
    1.2862401521498788e-08, -5.916061487542229e-10, 2.3311896961374864e-11,
};

// For x > 8: J1(x) = sqrt(2 / (π x)) (P cos χ − Q sin χ), χ = x − 3π/4, with
// P and x·Q polynomials in t = 2 · 64 / x² − 1. Then
// D = (2 / sqrt(π)) x^(−3/2) (P (sin x − cos x) + Q (sin x + cos x)).
inline constexpr int kAsymptoticCount = 10;
inline constexpr double kP[kAsymptoticCount] = {
    1.0009070262780815,     0.0008988049416707525,  -7.959694664122684e-06, 2.453676525005271e-07,
    -1.470878455370412e-08, 1.360382606558118e-09,  -1.7056843708607872e-10, 2.699536129150848e-11,
    -5.993590467415566e-12, 1.3685754892543956e-12,
};
inline constexpr double kXQ[kAsymptoticCount] = {
    0.37421499221959675,    -0.0007697167057658508, 1.4569614563623321e-05, -6.633567820641226e-07,
    5.136300964278452e-08,  -5.721474547338173e-09, 8.262700612533915e-10,  -1.4658623267991967e-10,
    3.6812891621037544e-11, -9.131132763661618e-12,
};
inline constexpr double kTwoOverSqrtPi = 1.1283791670955126;

// sin r = r + r³ S(r²) and cos r = 1 − r²/2 + r⁴ C(r²) for |r| ≤ π/4.
inline constexpr int kTrigCount = 6;
inline constexpr double kSin[kTrigCount] = {
    -0.16666666666666663,  0.008333333333330948,  -0.00019841269836758574,
    2.755731610255244e-06, -2.5051131845003624e-08, 1.5918129294866608e-10,
};
inline constexpr double kCos[kTrigCount] = {
    0.041666666666666664,   -0.0013888888888887398, 2.480158729876569e-05,
    -2.7557317271729793e-07, 2.08761462684032e-09,  -1.1382632425521719e-11,
};
// π/2 in three parts; the first two hold 33 bits each, so q · part is exact for |q| < 2^20.
inline constexpr double kTwoOverPi = 0.6366197723675814;
inline constexpr double kHalfPi1 = 1.5707963267341256;
inline constexpr double kHalfPi2 = 6.077100506303966e-11;
inline constexpr double kHalfPi3 = 2.0222662487959506e-21;
// With a fused multiply-add two parts suffice: the first, and the rest of π/2 rounded.
inline constexpr double kHalfPi2Rest = 6.077100506506192e-11;
// Arguments the reduction above serves exactly enough; beyond them (a phase of
// a million radians, a piston of x > 10^6) the C library takes over.
inline constexpr double kMaxPhase = 1e6;
// A node at an element's centre (r² = 0, or below the smallest normal double)
// is where the far-field model divides by zero: that element contributes
// nothing to the node, as in the point-by-point sum.
inline constexpr double kCentreR2 = 2.2250738585072014e-308;
inline constexpr double kMaxDirectivityS = 1e12;

} // namespace ovik::kernelcoeffs
