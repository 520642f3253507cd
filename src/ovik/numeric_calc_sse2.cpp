// Baseline x86-64 (SSE2) copy of the Rayleigh sum kernel: runs on every x86-64 CPU.
#if defined(__x86_64__)
#include <emmintrin.h>

typedef double vd __attribute__((vector_size(16)));
typedef __INT64_TYPE__ vi __attribute__((vector_size(16)));
static inline __attribute__((always_inline)) vd vsqrt(vd v) { return (vd)_mm_sqrt_pd((__m128d)v); }

#define OVIK_KERNEL_NS sse2
#define OVIK_W 2
#define OVIK_G 4
#include "ovik/numeric_calc_kernel.inl"
#endif
