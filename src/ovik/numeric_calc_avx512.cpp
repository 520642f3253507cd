// AVX-512 copy of the Rayleigh sum kernel; only called on CPUs that report AVX-512F.
#if defined(__x86_64__)
#pragma GCC target("avx512f")
#include <immintrin.h>

typedef double vd __attribute__((vector_size(64)));
typedef __INT64_TYPE__ vi __attribute__((vector_size(64)));
static inline __attribute__((always_inline)) vd vsqrt(vd v) { return (vd)_mm512_mask_sqrt_pd((__m512d)v, 0xFF, (__m512d)v); }
static inline __attribute__((always_inline)) bool anyLane(vi m) {
    return _mm512_test_epi64_mask((__m512i)m, (__m512i)m) != 0;
}

#define OVIK_KERNEL_NS avx512
#define OVIK_W 8
#define OVIK_G 4
#include "ovik/numeric_calc_kernel.inl"
#endif
