// The vectorised Rayleigh sum, written once in GCC vector extensions and compiled
// once per instruction set. The including file sets the target, then defines
//   OVIK_KERNEL_NS    the namespace of this copy (sse2, avx2, avx512),
//   OVIK_W            doubles per vector register,
//   OVIK_G            nodes summed together per pass over the triangles,
//   vsqrt(vd), anyLane(vi)  the two operations that need the ISA's intrinsics,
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

// sin and cos of x >= 0 (x < kMaxPhase): reduce to |y| <= pi/4 by a three-part
// Cody-Waite split of pi/2, then the classic minimax polynomials on that range.
static inline __attribute__((always_inline)) void sincosPos(vd x, vd &sinx, vd &cosx) {
    const double kShift = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer
    const vd t = x * 0.63661977236758134308 + kShift;
    const vd n = t - kShift;
    const vi q = (vi)t; // low bits of the mantissa hold n
    vd y = x - n * 1.57079632673412561417e+00;
    y = y - n * 6.07710050630396597660e-11;
    y = y - n * 2.02226624879595063154e-21;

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

static inline void scalarBlock(const double *X, const double *Y, const double *Z, const double *A,
                               double px, double py, double pz, double k, double &re, double &im) {
    for (int l = 0; l < OVIK_W; ++l) {
        const double dx = X[l] - px, dy = Y[l] - py, dz = Z[l] - pz;
        const double r2 = dx * dx + dy * dy + dz * dz;
        if (r2 == 0) {
            selfTerm(A[l], k, re, im);
            continue;
        }
        const double r = __builtin_sqrt(r2);
        const double amp = A[l] / r;
        re += amp * __builtin_cos(k * r);
        im += amp * __builtin_sin(k * r);
    }
}

// Sums over all (padded) triangles for G nodes at once, so each block of
// centroids is loaded once per G nodes.
template <int G>
static inline void sumNodes(const double *X, const double *Y, const double *Z, const double *A,
                            unsigned long padded, const double *px, const double *py,
                            const double *pz, double k, double *outRe, double *outIm) {
    vd accRe[G], accIm[G], nx[G], ny[G], nz[G];
    double tailRe[G], tailIm[G];
    for (int g = 0; g < G; ++g) {
        accRe[g] = vd{};
        accIm[g] = vd{};
        nx[g] = splat(px[g]);
        ny[g] = splat(py[g]);
        nz[g] = splat(pz[g]);
        tailRe[g] = tailIm[g] = 0;
    }
    // Beyond this distance the phase leaves the range of the fast reduction.
    const double r2Max = k > 0 ? (kMaxPhase / k) * (kMaxPhase / k) : __builtin_inf();
    const vd vr2Max = splat(r2Max);
    const vd vk = splat(k);
    for (unsigned long t = 0; t < padded; t += OVIK_W) {
        const vd x = load(X + t), y = load(Y + t), z = load(Z + t), a = load(A + t);
        for (int g = 0; g < G; ++g) {
            const vd dx = x - nx[g], dy = y - ny[g], dz = z - nz[g];
            const vd r2 = dx * dx + dy * dy + dz * dz;
            if (__builtin_expect(anyLane((r2 == 0) | (r2 > vr2Max)), 0)) {
                // A node on a centroid, or very far away: exact scalar terms.
                scalarBlock(X + t, Y + t, Z + t, A + t, px[g], py[g], pz[g], k, tailRe[g], tailIm[g]);
                continue;
            }
            const vd r = vsqrt(r2);
            const vd amp = a / r;
            vd s, c;
            sincosPos(vk * r, s, c);
            accRe[g] += amp * c;
            accIm[g] += amp * s;
        }
    }
    for (int g = 0; g < G; ++g) {
        double re = tailRe[g], im = tailIm[g];
        for (int l = 0; l < OVIK_W; ++l) {
            re += accRe[g][l];
            im += accIm[g][l];
        }
        outRe[g] = re;
        outIm[g] = im;
    }
}

// S = sum of Area / r · e^(i k r) for each node; arrays padded to a multiple of OVIK_W.
void sums(const double *X, const double *Y, const double *Z, const double *A, unsigned long padded,
          const double *px, const double *py, const double *pz, unsigned long nodes, double k,
          double *re, double *im) {
    unsigned long i = 0;
    for (; i + OVIK_G <= nodes; i += OVIK_G)
        sumNodes<OVIK_G>(X, Y, Z, A, padded, px + i, py + i, pz + i, k, re + i, im + i);
    for (; i < nodes; ++i)
        sumNodes<1>(X, Y, Z, A, padded, px + i, py + i, pz + i, k, re + i, im + i);
}

} // namespace ovik::raleigh::OVIK_KERNEL_NS
