// Tableau operations. Sums and products are formed in double and stored as float; every
// stored value below eps_a in magnitude becomes exactly 0, so later tests are exact.
#include "solver/tableau.h"

#include <cmath>

namespace lp {

static inline float clean(float v) { return std::fabs(v) < eps_a ? 0.0f : v; }

// The two passes over the whole tableau get a wider-vector version where the processor has
// one. Without contraction into fused multiply-adds (ISO C++ mode) every version computes
// the same values bit for bit.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) &&                             \
    !defined(__SANITIZE_ADDRESS__)
#define LPD_WIDE __attribute__((target_clones("avx2", "default")))
#else
#define LPD_WIDE
#endif

void basisp(Problem& p) {
    for (int j = 1; j <= p.n; ++j) p.nb[j] = 0;
    for (int i = 1; i <= p.m; ++i)
        if (p.bc[i] > 0 && p.bc[i] < COLS) p.nb[p.bc[i]] = 1;
}

LPD_WIDE void zfunk(Problem& p, const float* cost) {
    const int m = p.m, n = p.n;
    p.nb[n + 1] = 0;
    float* z = p.a[m + 1];
    for (int j = 1; j <= n + 1; ++j) z[j] = 0;
    // Row by row, so the tableau is read in memory order; each column's sum still adds its
    // terms in row order, as the method prescribes.
    double sum[COLS];
    for (int j = 1; j <= n + 1; ++j) sum[j] = 0;
    for (int i = 1; i <= m; ++i) {
        double cb = cost[p.bc[i]];
        if (cb == 0) continue; // adds exact zeros only
        const float* r = p.a[i];
        for (int j = 1; j <= n + 1; ++j) sum[j] += double(r[j]) * cb;
    }
    for (int j = 1; j <= n + 1; ++j) {
        if (p.nb[j] == 1) {
            z[j] = 0;
            continue;
        }
        float v = j <= n ? float(sum[j] - double(cost[j])) : float(sum[j] + double(cost[n + 1]));
        z[j] = clean(v);
    }
    if (p.dv != 0 && n > 0) {
        p.o = 1;
        for (int j = 1; j <= n; ++j)
            if (-p.pr * z[j] < 0) {
                p.o = 0;
                break;
            }
    }
}

float rstolb(Problem& p, int16_t& col, int sign, int k) {
    float best = 0;
    const float* z = p.a[p.m + 1];
    for (int j = 1; j <= k; ++j) {
        if (p.nb[j] == 1) continue;
        float t = z[j] * float(sign);
        if (best < t) {
            best = t;
            col = int16_t(j);
        }
    }
    return best;
}

int rstroka(Problem& p, int16_t& row, int col) {
    float mn = INF, piv = 0;
    const int n1 = p.n + 1;
    for (int i = 1; i <= p.m; ++i) {
        float t = p.a[i][col];
        if (!(t > PIVOT_MIN)) continue;
        float r = float(double(p.a[i][n1]) / double(t));
        if (r < mn) {
            mn = r, piv = t;
            row = int16_t(i);
        } else if (r == mn && piv < TIE_GUARD * t) {
            // Among tied rows the lowest wins, unless its element is tiny beside another
            // tied row's: such a pivot wrecks a single-precision tableau (degenerate vertices
            // of badly scaled problems).
            piv = t;
            row = int16_t(i);
        }
    }
    p.min_teta = mn;
    return mn < INF ? 1 : 0;
}

LPD_WIDE void peres(Problem& p, int col, int row) {
    const int m = p.m, n = p.n;
    const double piv = p.a[row][col];
    float* pr = p.a[row];
    // The pivot row first: every other row is reduced with these stored values.
    for (int j = 1; j <= n + 1; ++j) pr[j] = clean(float(double(pr[j]) / piv));
    pr[col] = float(piv);
    for (int i = 1; i <= m; ++i) {
        if (i == row) continue;
        float* r = p.a[i];
        const double f = r[col];
        // The pivot column is computed along with the rest (no branch in the loop, so it
        // vectorises) and set to the unit vector afterwards.
        if (f != 0) {
            for (int j = 1; j <= n + 1; ++j) r[j] = clean(float(double(r[j]) - f * double(pr[j])));
        } else {
            for (int j = 1; j <= n + 1; ++j) r[j] = clean(r[j]);
        }
    }
    for (int i = 1; i <= m + 1; ++i) p.a[i][col] = 0;
    p.a[row][col] = 1;
}

void first(Problem& p) {
    for (int i = 1; i <= p.m; ++i) p.bn[i] = p.bc[i];
}

void aeqb(Problem& p) {
    for (int i = 1; i <= p.m; ++i) p.a[i][p.n + 1] = p.b[i];
}

void beqa(Problem& p) {
    for (int i = 1; i <= p.m; ++i) p.b[i] = p.a[i][p.n + 1];
}

void step(Problem& p, int col, int row, const float* cost) {
    p.bc[row] = int16_t(col);
    peres(p, col, row);
    basisp(p);
    zfunk(p, cost);
}

void set_xopt(Problem& p) {
    for (int j = 1; j <= p.n; ++j) p.xopt[j] = 0;
    for (int i = 1; i <= p.m; ++i) p.xopt[p.bc[i]] = p.a[i][p.n + 1];
}

void bcopy(float* dst, const float* src, int k) {
    for (int i = 0; i <= k; ++i) dst[i] = src[i];
}

} // namespace lp
