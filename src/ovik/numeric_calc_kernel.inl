// The vectorised Rayleigh sum, written once in GCC vector extensions and compiled
// once per instruction set. The including file sets the target, then defines
//   OVIK_KERNEL_NS    the namespace of this copy (sse2, avx2, avx512),
//   OVIK_W            doubles per vector register,
//   OVIK_G            nodes summed together per pass over the triangles,
//   vsqrt(vd)         the ISA's square root,
//   OVIK_FNMADD(a, b, c)  c − a·b with one rounding, where the ISA has it,
// after typedefs vd (OVIK_W doubles) and vi (OVIK_W 64-bit integers).
//
// Nothing from the standard library is used here: an inline function compiled
// under a wider target could otherwise be merged into code that runs on a CPU
// without that instruction set.

namespace ovik::raleigh {
// Exact contribution of the triangle a node sits on (defined once, in numeric_calc.cpp).
void selfTerm(double area, double k, double &re, double &im);
} // namespace ovik::raleigh

namespace ovik::raleigh::OVIK_KERNEL_NS {

typedef double vdu __attribute__((vector_size(OVIK_W * 8), aligned(8), may_alias));

static inline __attribute__((always_inline)) vd load(const double *p) { return *(const vdu *)p; }
static inline __attribute__((always_inline)) vd splat(double v) { return vd{} + v; }

// Largest phase for which the three-part reduction below is exact to rounding:
// the quadrant count must stay below 2^20 so n·pio2_1 and n·pio2_2 are exact.
constexpr double kMaxPhase = 1.0e6;
// Largest distance of the vector path: a product of up to 8 distances stays far
// below the double range.
constexpr double kMaxDistance = 1.0e4;

// sin and cos of x >= 0 (x < kMaxPhase): reduce to |y| <= pi/4 by a three-part
// Cody-Waite split of pi/2, then the classic minimax polynomials on that range.
static inline __attribute__((always_inline)) void sincosPos(vd x, vd &sinx, vd &cosx) {
    const double kShift = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer
    const vd t = x * 0.63661977236758134308 + kShift;
    const vd n = t - kShift;
    const vi q = (vi)t; // low bits of the mantissa hold n
#ifdef OVIK_FNMADD
    // With a fused multiply-add, x − n·C1 is exact before its one rounding, so
    // π/2 split in two doubles suffices.
    vd y = OVIK_FNMADD(n, splat(1.5707963267948966), x);
    y = OVIK_FNMADD(n, splat(6.123233995736766e-17), y);
#else
    vd y = x - n * 1.57079632673412561417e+00;
    y = y - n * 6.07710050630396597660e-11;
    y = y - n * 2.02226624879595063154e-21;
#endif

    const vd z = y * y;
    const vd ps = -1.66666666666666324348e-01 +
                  z * (8.33333333332248946124e-03 +
                       z * (-1.98412698298579493134e-04 +
                            z * (2.75573137070700676789e-06 +
                                 z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10))));
    const vd s = y + y * z * ps;
    const vd pc = 4.16666666666666019037e-02 +
                  z * (-1.38888888888741095749e-03 +
                       z * (2.48015872894767294178e-05 +
                            z * (-2.75573143513906633035e-07 +
                                 z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
    const vd c = (1.0 - 0.5 * z) + z * z * pc;

    const vi one = vi{} + 1, two = vi{} + 2;
    const vi swap = (q & one) != 0;
    const vd s1 = swap ? c : s;
    const vd c1 = swap ? s : c;
    sinx = (vd)((vi)s1 ^ ((q & two) << 62));
    cosx = (vd)((vi)c1 ^ (((q + one) & two) << 62));
}

// One node, term by term with the C library: exact for every distance, and the
// self-contribution for a node on a centroid.
static void scalarNode(const double *X, const double *Y, const double *Z, const double *A,
                       unsigned long padded, double px, double py, double pz, double k, double &re,
                       double &im) {
    re = im = 0;
    for (unsigned long t = 0; t < padded; ++t) {
        const double dx = X[t] - px, dy = Y[t] - py, dz = Z[t] - pz;
        const double r2 = dx * dx + dy * dy + dz * dz;
        if (r2 == 0) {
            selfTerm(A[t], k, re, im);
            continue;
        }
        const double r = __builtin_sqrt(r2);
        const double amp = A[t] / r;
        re += amp * __builtin_cos(k * r);
        im += amp * __builtin_sin(k * r);
    }
}

// Sums over all (padded) triangles for G nodes at once, so each block of
// centroids is loaded once per G nodes. No test per term: a node on a centroid
// divides by zero there (as does a product of distances that underflows), which
// leaves its sum non-finite, and the caller redoes it term by term.
template <int G>
static inline void sumNodes(const double *X, const double *Y, const double *Z, const double *A,
                            unsigned long padded, const double *px, const double *py,
                            const double *pz, double k, double *outRe, double *outIm) {
    vd accRe[G], accIm[G], nx[G], ny[G], nz[G];
    for (int g = 0; g < G; ++g) {
        accRe[g] = vd{};
        accIm[g] = vd{};
        nx[g] = splat(px[g]);
        ny[g] = splat(py[g]);
        nz[g] = splat(pz[g]);
    }
    const vd vk = splat(k);
    for (unsigned long t = 0; t < padded; t += OVIK_W) {
        const vd x = load(X + t), y = load(Y + t), z = load(Z + t), a = load(A + t);
        vd r[G];
        for (int g = 0; g < G; ++g) {
            const vd dx = x - nx[g], dy = y - ny[g], dz = z - nz[g];
            r[g] = vsqrt(dx * dx + dy * dy + dz * dz);
        }
        // Area / r for all G nodes with one division: a / (r0 r1 … ) times the
        // product of the other distances. (The divider, shared with the square
        // root, is what limits this loop.)
        vd before[G], after[G];
        before[0] = splat(1.0);
        for (int g = 1; g < G; ++g)
            before[g] = before[g - 1] * r[g - 1];
        after[G - 1] = splat(1.0);
        for (int g = G - 2; g >= 0; --g)
            after[g] = after[g + 1] * r[g + 1];
        const vd inv = a / (before[G - 1] * r[G - 1]);
        for (int g = 0; g < G; ++g) {
            const vd amp = inv * (before[g] * after[g]);
            vd s, c;
            sincosPos(vk * r[g], s, c);
            accRe[g] += amp * c;
            accIm[g] += amp * s;
        }
    }
    for (int g = 0; g < G; ++g) {
        double re = 0, im = 0;
        for (int l = 0; l < OVIK_W; ++l) {
            re += accRe[g][l];
            im += accIm[g][l];
        }
        outRe[g] = re;
        outIm[g] = im;
    }
}

static inline double farthest2(double p, double lo, double hi) {
    const double a = (p - lo) * (p - lo), b = (p - hi) * (p - hi);
    return a > b ? a : b;
}

// S = sum of Area / r · e^(i k r) for each node; arrays padded to a multiple of
// OVIK_W; box = {min X, max X, min Y, max Y, min Z, max Z} of the centroids.
void sums(const double *X, const double *Y, const double *Z, const double *A, unsigned long padded,
          const double *box, const double *px, const double *py, const double *pz,
          unsigned long nodes, double k, double *re, double *im) {
    // Nodes that some centroid is so far from that the phase leaves the range of
    // the fast reduction, or that the product of OVIK_G distances could overflow
    // (beyond 10 km), are summed term by term.
    double rMax = k > 0 ? kMaxPhase / k : kMaxDistance;
    if (!(rMax < kMaxDistance))
        rMax = kMaxDistance;
    auto inRange = [&](unsigned long i) {
        return farthest2(px[i], box[0], box[1]) + farthest2(py[i], box[2], box[3]) +
                   farthest2(pz[i], box[4], box[5]) <
               rMax * rMax;
    };
    unsigned long i = 0;
    while (i < nodes) {
        unsigned long g = 0;
        while (g < OVIK_G && i + g < nodes && inRange(i + g))
            ++g;
        if (g == OVIK_G)
            sumNodes<OVIK_G>(X, Y, Z, A, padded, px + i, py + i, pz + i, k, re + i, im + i);
        else
            for (unsigned long n = i; n < i + g; ++n)
                sumNodes<1>(X, Y, Z, A, padded, px + n, py + n, pz + n, k, re + n, im + n);
        for (unsigned long n = i; n < i + g; ++n)
            if (!__builtin_isfinite(re[n]) || !__builtin_isfinite(im[n]))
                scalarNode(X, Y, Z, A, padded, px[n], py[n], pz[n], k, re[n], im[n]);
        i += g;
        if (g < OVIK_G && i < nodes) { // the node that stopped the group is out of range
            scalarNode(X, Y, Z, A, padded, px[i], py[i], pz[i], k, re[i], im[i]);
            ++i;
        }
    }
}

} // namespace ovik::raleigh::OVIK_KERNEL_NS
