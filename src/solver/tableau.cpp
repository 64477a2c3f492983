// Tableau operations. Values are held in double; a value that rounding left of an exact
// zero is stored as exactly 0, judged against the values it came from, so later sign and
// zero tests are exact comparisons.
#include "solver/tableau.h"

#include "solver/exact.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lp {

// The two passes over the whole tableau get wider-vector versions where the processor has
// them: AVX-512 takes an eighth off the largest solves beside AVX2. Without contraction into
// fused multiply-adds (ISO C++ mode) every version computes the same values bit for bit.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) &&                             \
    !defined(__SANITIZE_ADDRESS__)
#define LPD_WIDE __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define LPD_WIDE
#endif

namespace {
// Every column in its own slot: the map of a tableau whose columns are in order.
struct Identity {
    int16_t at[COLS];
    Identity() {
        for (int j = 0; j < COLS; ++j) at[j] = int16_t(j);
    }
};
const Identity identity;

// Each column's slot.
inline const int16_t* slots(const Problem& p) { return p.front ? p.pos : identity.at; }
} // namespace

void basisp(Problem& p) {
    for (int j = 1; j <= p.n; ++j) p.nb[j] = 0;
    for (int i = 1; i <= p.m; ++i)
        if (p.bc[i] > 0 && p.bc[i] < COLS) p.nb[p.bc[i]] = 1;
}

namespace {
LPD_WIDE void zfunk_double(Problem& p, const double* cost) {
    const int m = p.m, n = p.n;
    p.nb[n + 1] = 0;
    double* z = p.a[m + 1];
    // Each column's sum adds its terms in row order. Beside the sum, the size of its terms:
    // what cancels below EPS of them is rounding.
    const double* row[ROWS];
    double cb[ROWS];
    int nr = 0;
    for (int i = 1; i <= m; ++i)
        if (cost[p.bc[i]] != 0) // a row of cost 0 adds exact zeros only
            row[nr] = p.a[i], cb[nr] = cost[p.bc[i]], ++nr;
    double sum[COLS], mag[COLS];
    // Sixteen columns at a time down all the rows, their sums held in registers: summed row
    // by row over the whole width, they went to memory and back for every row.
    typedef double V __attribute__((vector_size(64)));
    typedef long long VI __attribute__((vector_size(64)));
    constexpr int W = int(sizeof(V) / sizeof(double));
    const VI nosign = VI{} + 0x7fffffffffffffffLL;
    int j0 = 1;
    for (; j0 + 2 * W - 1 <= n + 1; j0 += 2 * W) {
        V s0{}, s1{}, g0{}, g1{};
        for (int k = 0; k < nr; ++k) {
            V x0, x1;
            std::memcpy(&x0, row[k] + j0, sizeof x0);
            std::memcpy(&x1, row[k] + j0 + W, sizeof x1);
            const V t0 = x0 * cb[k], t1 = x1 * cb[k];
            s0 += t0, s1 += t1;
            g0 += V(VI(t0) & nosign), g1 += V(VI(t1) & nosign);
        }
        std::memcpy(sum + j0, &s0, sizeof s0);
        std::memcpy(sum + j0 + W, &s1, sizeof s1);
        std::memcpy(mag + j0, &g0, sizeof g0);
        std::memcpy(mag + j0 + W, &g1, sizeof g1);
    }
    for (int j = j0; j <= n + 1; ++j) sum[j] = mag[j] = 0;
    for (int k = 0; k < nr; ++k)
        for (int j = j0; j <= n + 1; ++j) {
            const double t = row[k][j] * cb[k];
            sum[j] += t;
            mag[j] += std::fabs(t);
        }
    // Slot j holds column col_at[j] while the columns are out of order.
    const int16_t* col = p.front ? p.col_at : identity.at;
    double* zsize = p.zsize;
    for (int j = 1; j <= n + 1; ++j) {
        const int c = j <= n ? col[j] : j;
        if (p.nb[c] == 1) {
            z[j] = zsize[j] = 0;
            continue;
        }
        const double cj = j <= n ? cost[c] : -cost[n + 1];
        const double v = sum[j] - cj;
        zsize[j] = mag[j] + std::fabs(cj);
        z[j] = std::fabs(v) <= EPS * zsize[j] ? 0.0 : v;
    }
}
} // namespace

void zfunk(Problem& p, const double* cost) {
    if (exact(p))
        qx::zfunk(p, cost);
    else
        zfunk_double(p, cost);
    const int n = p.n;
    const double* z = p.a[p.m + 1];
    if (p.dv != 0 && n > 0) {
        // Judged over the columns that may enter: artificial ones left by a primal plan
        // (beyond n1) never do.
        const int k = p.n1 > 0 && p.n1 <= n ? p.n1 : n;
        const int16_t* at = slots(p);
        p.o = 1;
        for (int j = 1; j <= k; ++j)
            if (-p.pr * z[at[j]] < 0) {
                p.o = 0;
                break;
            }
    }
}

double rstolb(Problem& p, int16_t& col, int sign, int k) {
    if (exact(p)) return qx::rstolb(p, col, sign, k);
    // The column found is written once, at the end, and sign converted once: left to the
    // compiler, both happened in the loop, a few per cent of a large solve.
    double best = 0;
    int at = 0;
    const double s = sign;
    const double* z = p.a[p.m + 1];
    if (p.front) {
        // The non-basic columns are the slots 1..front, out of order: a tie goes to the
        // lowest column all the same.
        for (int slot = 1; slot <= p.front; ++slot) {
            const int j = p.col_at[slot];
            const double t = z[slot] * s;
            if (j <= k && (best < t || (t == best && t > 0 && j < at))) best = t, at = j;
        }
    } else {
        for (int j = 1; j <= k; ++j) {
            if (p.nb[j] == 1) continue;
            const double t = z[j] * s;
            if (best < t) best = t, at = j;
        }
    }
    if (at != 0) col = int16_t(at);
    return best;
}

int bland_col(const Problem& p, int sign, int k) {
    const double* z = p.a[p.m + 1];
    const int16_t* at = slots(p);
    for (int j = 1; j <= k; ++j)
        if (p.nb[j] != 1 && z[at[j]] * double(sign) > 0) return j;
    return 0;
}

bool is_pivot(const Problem& p, int row, int col) {
    if (exact(p)) return p.a[row][col] != 0; // exact: nothing is rounding
    const int16_t* at = slots(p);
    col = at[col];
    const double v = std::fabs(p.a[row][col]);
    if (!(v > PIVOT_MIN)) return false;
    double big = 0;
    for (int i = 1; i <= p.m; ++i) big = std::max(big, std::fabs(p.a[i][col]));
    if (v > EPS * big) return true;
    // Small beside its column; a genuine entry of a row of small numbers is not small there.
    // The basic columns' entries are the basis' unit vectors, not the row's numbers: with
    // them every row's scale would be at least 1.
    big = 0;
    for (int j = 1; j <= p.n; ++j)
        if (p.nb[j] != 1) big = std::max(big, std::fabs(p.a[row][at[j]]));
    return v > EPS * big;
}

int rstroka(Problem& p, int16_t& row, int col, bool bland) {
    if (exact(p)) return qx::rstroka(p, row, col, bland);
    // A step may be longer than INF: data below it can have a ratio above it (1e29 / 0.01),
    // and that is a long step, not an unbounded criterion.
    double mn = HUGE_VAL, piv = 0;
    const int n1 = p.n + 1;
    col = slots(p)[col];
    for (int i = 1; i <= p.m; ++i) {
        const double t = p.a[i][col];
        // Every positive element bounds the step, however small: peres stores what rounding
        // leaves of a zero as exactly 0, so what is left is genuine, and a row passed over
        // here is broken by the plan the pivot makes.
        if (!(t > PIVOT_MIN)) continue;
        const double r = p.a[i][n1] / t;
        if (r < mn) {
            mn = r, piv = t;
            row = int16_t(i);
        } else if (r == mn && (bland ? p.bc[i] < p.bc[row] : piv < TIE_GUARD * t)) {
            // Among tied rows the lowest wins, unless its element is tiny beside another
            // tied row's: such a pivot multiplies the rounding of every row it touches.
            piv = t;
            row = int16_t(i);
        }
    }
    p.min_teta = mn;
    return mn < HUGE_VAL ? 1 : 0;
}

namespace {

// Row r less f times the pivot row over slots from..to, what rounding leaves of a zero
// stored as 0.
inline void reduce(double* r, const double* pr, double f, int from, int to) {
    for (int j = from; j <= to; ++j) {
        const double x = r[j], fy = f * pr[j], d = x - fy;
        r[j] = std::fabs(d) <= EPS * std::max(std::fabs(x), std::fabs(fy)) ? 0.0 : d;
    }
}

// The objective row's zeros judged by the size of the terms it carries: what the pivot added
// to each estimate's terms, f times the pivot row.
inline void grow_sizes(Problem& p, const double* pr, double f, int from, int to) {
    double* z = p.a[p.m + 1];
    for (int j = from; j <= to; ++j) {
        p.zsize[j] += std::fabs(f * pr[j]);
        if (std::fabs(z[j]) <= EPS * p.zsize[j]) z[j] = 0;
    }
}

} // namespace

LPD_WIDE void peres(Problem& p, int col, int row, bool objective, int out) {
    if (exact(p)) return qx::peres(p, col, row, objective);
    if (p.front && out == 0) unpack(p);
    const int m = p.m, n = p.n, last = objective ? m + 1 : m;
    // With the columns out of order only the non-basic slots 1..front and the right-hand
    // sides change: a basic column is a unit vector whose pivot-row entry is 0.
    const bool packed = p.front != 0;
    const int width = packed ? p.front : n + 1, q = packed ? p.pos[col] : col;
    const double piv = p.a[row][q];
    double* pr = p.a[row];
    // The pivot row first: every other row is reduced with these stored values. A division
    // cancels nothing, so nothing of it is rounding residue.
    for (int j = 1; j <= width; ++j) pr[j] = pr[j] / piv;
    if (packed) pr[n + 1] = pr[n + 1] / piv;
    // The leaving column's unit entry divided: the column it becomes takes the entering
    // one's slot, which holds the unit vector it leaves behind in the leaving one's slot.
    const double lead = packed ? 1.0 / piv : 0;
    pr[q] = piv;
    const double f_z = p.a[m + 1][q];
    for (int i = 1; i <= last; ++i) {
        if (i == row) continue;
        double* r = p.a[i];
        const double f = r[q];
        if (f == 0) continue; // the row stays as it is
        // The pivot column is computed along with the rest (no branch in the loop, so it
        // vectorises) and set to the unit vector afterwards.
        reduce(r, pr, f, 1, width);
        if (!packed) continue;
        reduce(r, pr, f, n + 1, n + 1);
        const double fy = f * lead, d = 0.0 - fy;
        r[q] = std::fabs(d) <= EPS * std::fabs(fy) ? 0.0 : d;
    }
    if (packed) {
        // Slot q now holds the leaving column, basic until now: its row entry, its size 0.
        pr[q] = lead;
        p.zsize[q] = 0;
    }
    if (objective) {
        grow_sizes(p, pr, f_z, 1, width);
        if (packed) grow_sizes(p, pr, f_z, n + 1, n + 1);
        if (!packed) p.zsize[q] = 0; // basic from now on
    }
    if (packed) {
        const int to = p.pos[out];
        p.pos[col] = int16_t(to), p.pos[out] = int16_t(q);
        p.col_at[to] = int16_t(col), p.col_at[q] = int16_t(out);
        return;
    }
    for (int i = 1; i <= m + 1; ++i) p.a[i][col] = 0;
    p.a[row][col] = 1;
}

void pack(Problem& p) {
    // The exact pivot passes over the pivot row's non-zero columns alone already.
    if (p.front || exact(p)) return;
    const int m = p.m, n = p.n;
    int16_t order[COLS];
    int k = 0;
    for (int j = 1; j <= n; ++j)
        if (p.nb[j] != 1) order[++k] = int16_t(j);
    const int front = k;
    for (int j = 1; j <= n; ++j)
        if (p.nb[j] == 1) order[++k] = int16_t(j);
    // A basis short of a column in some row, or no column left to enter: nothing to gain.
    int basic = 0;
    for (int i = 1; i <= m; ++i) basic += p.bc[i] > 0 && p.bc[i] <= n;
    if (front == 0 || basic != m || n - front != m) return;
    for (int s = 1; s <= n; ++s) p.col_at[s] = order[s], p.pos[order[s]] = int16_t(s);
    p.col_at[n + 1] = p.pos[n + 1] = int16_t(n + 1);
    p.front = int16_t(front);
    // The slack basis of a problem of inequalities is in order already: its columns last.
    bool moved = false;
    for (int s = 1; s <= n && !moved; ++s) moved = order[s] != s;
    if (!moved) return;
    double tmp[COLS];
    auto permute = [&](double* r) {
        for (int s = 1; s <= n; ++s) tmp[s] = r[order[s]];
        std::memcpy(r + 1, tmp + 1, sizeof(double) * size_t(n));
    };
    for (int i = 1; i <= m + 1; ++i) permute(p.a[i]);
    permute(p.zsize);
}

void unpack(Problem& p) {
    if (!p.front) return;
    const int m = p.m, n = p.n;
    double tmp[COLS];
    auto permute = [&](double* r) {
        for (int s = 1; s <= n; ++s) tmp[p.col_at[s]] = r[s];
        std::memcpy(r + 1, tmp + 1, sizeof(double) * size_t(n));
    };
    for (int i = 1; i <= m + 1; ++i) permute(p.a[i]);
    permute(p.zsize);
    p.front = 0;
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

void step(Problem& p, int col, int row, const double* cost) {
    const int out = p.bc[row];
    p.bc[row] = int16_t(col);
    peres(p, col, row, false, out > 0 && out <= p.n ? out : 0);
    basisp(p);
    zfunk(p, cost);
}

void advance(Problem& p, int col, int row) {
    const int out = p.bc[row];
    p.bc[row] = int16_t(col);
    peres(p, col, row, true, out > 0 && out <= p.n ? out : 0);
    if (out > 0 && out < COLS) p.nb[out] = 0;
    p.nb[col] = 1;
}

void set_xopt(Problem& p) {
    if (exact(p)) return qx::set_xopt(p);
    for (int j = 1; j <= p.n; ++j) p.xopt[j] = 0;
    for (int i = 1; i <= p.m; ++i) p.xopt[p.bc[i]] = p.a[i][p.n + 1];
}

void bcopy(double* dst, const double* src, int k) {
    for (int i = 0; i <= k; ++i) dst[i] = src[i];
}

bool feasible(const Problem& p, const double* x, double tol) {
    const Entered& e = p.ent;
    double xmax = 0;
    for (int j = 1; j <= e.n; ++j) xmax = std::max(xmax, std::fabs(x[j]));
    for (int j = 1; j <= e.n; ++j)
        if (x[j] < -tol * std::max(1.0, xmax)) return false;
    for (int i = 1; i <= e.m; ++i) {
        double lhs = 0, scale = std::fabs(e.b[i]);
        for (int j = 1; j <= e.n; ++j) {
            const double t = e.a[i][j] * x[j];
            lhs += t;
            scale = std::max(scale, std::fabs(t));
        }
        const double over = lhs - e.b[i], lim = tol * scale;
        if (is_le(e.s[i]) ? over > lim : is_ge(e.s[i]) ? -over > lim : std::fabs(over) > lim)
            return false;
    }
    return true;
}

Bases::Slot& Bases::find(const Key& k) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint64_t w : k) h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    const size_t mask = slots.size() - 1;
    for (size_t at = size_t(h ^ (h >> 31)) & mask;; at = (at + 1) & mask)
        if (slots[at].it == 0 || slots[at].k == k) return slots[at];
}

int Bases::repeat(const Problem& p, int it) {
    Key k{};
    for (int i = 1; i <= p.m; ++i) {
        const int c = p.bc[i];
        k[size_t(c) / 64] |= uint64_t(1) << (c % 64);
    }
    if (2 * (used + 1) > slots.size()) {
        std::vector<Slot> old(std::max<size_t>(64, 2 * slots.size()));
        old.swap(slots);
        for (const Slot& s : old)
            if (s.it != 0) find(s.k) = s;
    }
    Slot& s = find(k);
    if (s.it != 0) return s.it;
    s.k = k, s.it = it;
    ++used;
    return 0;
}

} // namespace lp
