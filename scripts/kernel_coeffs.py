#!/usr/bin/env python3
"""Recomputes the polynomial coefficients in src/ovik/analytic_kernel_coeffs.h.

Chebyshev interpolation in 50-digit arithmetic (python3-mpmath), converted to
powers of the interval variable t in [-1, 1] and rounded to doubles; prints the
coefficients and the largest error of the double-precision evaluation.
Not part of the build.
"""
import math
import mpmath as mp

mp.mp.dps = 50


def cheb(g, deg):
    n = deg + 1
    xs = [mp.cos(mp.pi * (k + mp.mpf(1) / 2) / n) for k in range(n)]
    ys = [g(x) for x in xs]
    c = [2 * sum(ys[k] * mp.cos(mp.pi * j * (k + mp.mpf(1) / 2) / n) for k in range(n)) / n
         for j in range(n)]
    c[0] /= 2
    # Chebyshev to monomials in t
    T = [[mp.mpf(1)], [mp.mpf(0), mp.mpf(1)]]
    for j in range(2, n):
        a = [mp.mpf(0)] + [2 * v for v in T[j - 1]]
        b = T[j - 2] + [mp.mpf(0)] * (len(a) - len(T[j - 2]))
        T.append([a[i] - b[i] for i in range(len(a))])
    out = [mp.mpf(0)] * n
    for j in range(n):
        for i, v in enumerate(T[j]):
            out[i] += c[j] * v
    return [float(v) for v in out]


def horner(a, t):
    r = 0.0
    for v in reversed(a):
        r = r * t + v
    return r


def directivity(x):
    x = mp.mpf(x)
    return mp.mpf(1) if x == 0 else 2 * mp.besselj(1, x) / x


def show(name, a):
    print(name, "= {", ", ".join(repr(v) for v in a), "}")


# D(x) = 2 J1(x)/x for x <= 8 as a polynomial in t = 2 x^2 / 64 - 1
small = cheb(lambda t: directivity(mp.sqrt((t + 1) * 32)), 14)
show("kSmall", small)
print("  max error", max(abs(horner(small, (2 * x * x - 64) / 64) - float(directivity(x)))
                         for x in [8 * i / 4000 for i in range(4001)]))


# x > 8: J1 = sqrt(2/(pi x)) (P cos chi - Q sin chi), chi = x - 3 pi/4; t = 2 * 64 / x^2 - 1
def pq(x):
    chi = x - 3 * mp.pi / 4
    j, y = mp.besselj(1, x), mp.bessely(1, x)
    k = mp.sqrt(mp.pi * x / 2)
    return k * (j * mp.cos(chi) + y * mp.sin(chi)), k * (-j * mp.sin(chi) + y * mp.cos(chi))


def x_of(t):
    return 8 / mp.sqrt((t + 1) / 2)


P = cheb(lambda t: pq(x_of(t))[0], 9)
XQ = cheb(lambda t: pq(x_of(t))[1] * x_of(t), 9)
show("kP", P)
show("kXQ", XQ)
worst, x = 0, 8.0
while x < 2000:
    t = 128 / (x * x) - 1
    p, q = horner(P, t), horner(XQ, t) / x
    v = 2 / math.sqrt(math.pi) / (x * math.sqrt(x)) * (p * (math.sin(x) - math.cos(x)) + q * (math.sin(x) + math.cos(x)))
    worst = max(worst, abs(v - float(directivity(x))))
    x *= 1.003
print("  max error", worst)

# sin r = r + r^3 S(r^2), cos r = 1 - r^2/2 + r^4 C(r^2) for |r| <= pi/4, as powers of z = r^2
R2 = (mp.pi / 4) ** 2


def in_z(g, deg):
    a = cheb(lambda t: g((t + 1) * R2 / 2), deg)
    out = [mp.mpf(0)] * len(a)
    for i, ai in enumerate(a):
        for j in range(i + 1):
            out[j] += ai * mp.binomial(i, j) * (2 / R2) ** j * (-1) ** (i - j)
    return [float(v) for v in out]


show("kSin", in_z(lambda z: (mp.sin(mp.sqrt(z)) - mp.sqrt(z)) / mp.sqrt(z) ** 3 if z > 0 else -mp.mpf(1) / 6, 5))
show("kCos", in_z(lambda z: (mp.cos(mp.sqrt(z)) - 1 + z / 2) / z ** 2 if z > 0 else mp.mpf(1) / 24, 5))


def split(v, bits):
    m, e = mp.frexp(v)
    return mp.ldexp(mp.nint(mp.ldexp(m, bits)), e - bits)


h = mp.pi / 2
p1 = split(h, 33)
p2 = split(h - p1, 33)
print("kHalfPi1", repr(float(p1)), "kHalfPi2", repr(float(p2)), "kHalfPi3", repr(float(h - p1 - p2)),
      "kHalfPi2Rest", repr(float(h - p1)))
