// AVX2 + FMA copy of the Rayleigh sum kernel; only called on CPUs that report both.
#if defined(__x86_64__)
#pragma GCC target("avx2,fma")
#include <immintrin.h>

typedef double vd __attribute__((vector_size(32)));
typedef __INT64_TYPE__ vi __attribute__((vector_size(32)));
static inline __attribute__((always_inline)) vd vsqrt(vd v) { return (vd)_mm256_sqrt_pd((__m256d)v); }

#define OVIK_FNMADD(a, b, c) ((vd)_mm256_fnmadd_pd((__m256d)(a), (__m256d)(b), (__m256d)(c)))
#define OVIK_KERNEL_NS avx2
#define OVIK_W 4
#define OVIK_G 8
#include "ovik/numeric_calc_kernel.inl"
#endif
