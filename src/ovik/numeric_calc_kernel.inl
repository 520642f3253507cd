// The vectorised Rayleigh sum, included once per instruction set by
// simd_unit.inc after the shared vector math (simd_math.inc); the unit also
// defines kRaleighGroup, the nodes summed together per pass over the triangles.

namespace raleigh_kernel {

typedef double VUnaligned __attribute__((vector_size(W * 8), aligned(8), may_alias));

static inline __attribute__((always_inline)) V load(const double *p) { return *(const VUnaligned *)p; }

// Largest distance of the vector path: a product of up to 8 distances stays far
// below the double range.
constexpr double kMaxDistance = 1.0e4;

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
            ::ovik::raleigh::selfTerm(A[t], k, re, im);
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
    V accRe[G], accIm[G], nx[G], ny[G], nz[G];
    for (int g = 0; g < G; ++g) {
        accRe[g] = V{};
        accIm[g] = V{};
        nx[g] = splat(px[g]);
        ny[g] = splat(py[g]);
        nz[g] = splat(pz[g]);
    }
    const V vk = splat(k);
    for (unsigned long t = 0; t < padded; t += W) {
        const V x = load(X + t), y = load(Y + t), z = load(Z + t), a = load(A + t);
        V r[G];
        for (int g = 0; g < G; ++g) {
            const V dx = x - nx[g], dy = y - ny[g], dz = z - nz[g];
            r[g] = sqrtv(dx * dx + dy * dy + dz * dz);
        }
        // Area / r for all G nodes with one division: a / (r0 r1 … ) times the
        // product of the other distances. (The divider, shared with the square
        // root, is what limits this loop.)
        V before[G], after[G];
        before[0] = splat(1.0);
        for (int g = 1; g < G; ++g)
            before[g] = before[g - 1] * r[g - 1];
        after[G - 1] = splat(1.0);
        for (int g = G - 2; g >= 0; --g)
            after[g] = after[g + 1] * r[g + 1];
        const V inv = a / (before[G - 1] * r[G - 1]);
        for (int g = 0; g < G; ++g) {
            const V amp = inv * (before[g] * after[g]);
            V s, c;
            sincosv(vk * r[g], s, c);
            accRe[g] += amp * c;
            accIm[g] += amp * s;
        }
    }
    for (int g = 0; g < G; ++g) {
        double re = 0, im = 0;
        for (int l = 0; l < W; ++l) {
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
// W; box = {min X, max X, min Y, max Y, min Z, max Z} of the centroids.
void sums(const double *X, const double *Y, const double *Z, const double *A, unsigned long padded,
          const double *box, const double *px, const double *py, const double *pz,
          unsigned long nodes, double k, double *re, double *im) {
    // Nodes that some centroid is so far from that the phase leaves the range of
    // the fast reduction, or that the product of kRaleighGroup distances could overflow
    // (beyond 10 km), are summed term by term.
    double rMax = k > 0 ? kc::kMaxPhase / k : kMaxDistance;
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
        while (g < kRaleighGroup && i + g < nodes && inRange(i + g))
            ++g;
        if (g == kRaleighGroup)
            sumNodes<kRaleighGroup>(X, Y, Z, A, padded, px + i, py + i, pz + i, k, re + i, im + i);
        else
            for (unsigned long n = i; n < i + g; ++n)
                sumNodes<1>(X, Y, Z, A, padded, px + n, py + n, pz + n, k, re + n, im + n);
        for (unsigned long n = i; n < i + g; ++n)
            if (!__builtin_isfinite(re[n]) || !__builtin_isfinite(im[n]))
                scalarNode(X, Y, Z, A, padded, px[n], py[n], pz[n], k, re[n], im[n]);
        i += g;
        if (g < kRaleighGroup && i < nodes) { // the node that stopped the group is out of range
            scalarNode(X, Y, Z, A, padded, px[i], py[i], pz[i], k, re[i], im[i]);
            ++i;
        }
    }
}

} // namespace raleigh_kernel
