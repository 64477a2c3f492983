#include "pivot_minimum.h"

#include <cstddef>

namespace bench {

// The vector widths the solver's passes get, and no more.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) &&                             \
    !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void minimum_pass(double* __restrict t, const double* __restrict pr, const double* __restrict f,
                  int rows, int width, double sign) {
    for (int i = 0; i < rows; ++i) {
        double* r = t + size_t(i) * size_t(width);
        const double g = f[i] * sign;
        for (int k = 0; k < width; ++k) r[k] -= g * pr[k];
    }
    // The buffer is seen to be used, so that no pass is merged with the next or dropped.
    asm volatile("" : : "r"(t) : "memory");
}

} // namespace bench
