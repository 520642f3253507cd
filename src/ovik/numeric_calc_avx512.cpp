// AVX-512 copy of the Rayleigh sum kernel; only called on CPUs that report AVX-512F.
#if defined(__x86_64__)
#pragma GCC target("avx512f")
#include <immintrin.h>

typedef double vd __attribute__((vector_size(64)));
typedef __INT64_TYPE__ vi __attribute__((vector_size(64)));
static inline __attribute__((always_inline)) vd vsqrt(vd v) { return (vd)_mm512_mask_sqrt_pd((__m512d)v, 0xFF, (__m512d)v); }

#define OVIK_FNMADD(a, b, c) ((vd)_mm512_fnmadd_pd((__m512d)(a), (__m512d)(b), (__m512d)(c)))
#define OVIK_KERNEL_NS avx512
#define OVIK_W 8
#define OVIK_G 8
#include "ovik/numeric_calc_kernel.inl"
#endif
