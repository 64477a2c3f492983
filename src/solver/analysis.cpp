// Dual estimates, consumption and the stability intervals of stocks and prices.
#include "solver/analysis.h"

#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace lp {

Analysis an;
AnalysisQ anq;

namespace {

// The largest magnitude of a column of values, at least 1: the scale a zero is judged by.
double scale(const double* v, int from, int to) {
    double s = 1;
    for (int k = from; k <= to; ++k) s = std::max(s, std::fabs(v[k]));
    return s;
}

// x + y, where what cancels to within the rounding of its terms (as a pivot judges it) is
// exactly 0: a bound of 1.4e-14 where a stock of 96 met a ratio of -96 is a bound of 0.
double add(double x, double y) {
    const double s = x + y;
    return std::fabs(s) <= EPS * std::max(std::fabs(x), std::fabs(y)) ? 0.0 : s;
}

// The row in which column j is basic, 0 if none.
int basic_row(const Problem& p, int j) {
    for (int i = 1; i <= p.m; ++i)
        if (p.bc[i] == j) return i;
    return 0;
}

const Q& qa(const Problem& p, int i, int j) { return p.q.t->at(i, j); }

// intust in fractions.
void intust_q(const Problem& p) {
    const int m = p.m, n = p.n;
    for (int k = 1; k <= m; ++k) {
        const int col = p.bn[k];
        Q lo, hi, t;
        bool has_lo = false, has_hi = false, pinned = false;
        for (int l = 1; l <= m && col > 0; ++l) {
            const Q& v = qa(p, l, col);
            if (sgn(v) == 0) continue;
            if (p.bc[l] > p.n1) {
                pinned = true;
                continue;
            }
            t = -qa(p, l, n + 1) / v;
            if (sgn(v) > 0 && (!has_lo || t > lo)) lo = t, has_lo = true;
            if (sgn(v) < 0 && (!has_hi || t < hi)) hi = t, has_hi = true;
        }
        if (pinned) lo = hi = 0, has_lo = has_hi = true;
        if (p.sign[k] < 0) {
            std::swap(lo, hi), std::swap(has_lo, has_hi);
            lo = -lo, hi = -hi;
        }
        const Q b = decimal(p.ent.b[k]);
        anq.intrhs[k][0] = has_lo ? Q(lo + b) : Q(0);
        anq.intrhs[k][1] = has_hi ? Q(hi + b) : Q(0);
        an.intrhs[k][0] = has_lo ? nearest(anq.intrhs[k][0]) : -OPEN;
        an.intrhs[k][1] = has_hi ? nearest(anq.intrhs[k][1]) : OPEN;
    }
}

// intst_c in fractions.
void intst_c_q(const Problem& p, const double* cost) {
    const int m = p.m, n = p.n;
    const bool max = p.pr == -1;
    for (int j = 1; j <= n; ++j) {
        Q lo, hi, t;
        bool has_lo = false, has_hi = false;
        const Q cj = decimal(cost[j]);
        if (p.nb[j] == 0) {
            (max ? hi : lo) = qa(p, m + 1, j) + cj;
            (max ? has_hi : has_lo) = true;
        } else if (const int r = basic_row(p, j)) {
            for (int k = 1; k <= p.n1; ++k) {
                const Q& v = qa(p, r, k);
                if (p.nb[k] != 0 || sgn(v) == 0) continue;
                t = -qa(p, m + 1, k) / v;
                if ((max ? sgn(v) > 0 : sgn(v) < 0) && (!has_lo || t > lo)) lo = t, has_lo = true;
                if ((max ? sgn(v) < 0 : sgn(v) > 0) && (!has_hi || t < hi)) hi = t, has_hi = true;
            }
            if (has_lo) lo += cj;
            if (has_hi) hi += cj;
        }
        anq.intc[j][0] = has_lo ? lo : Q(0);
        anq.intc[j][1] = has_hi ? hi : Q(0);
        an.intc[j][0] = has_lo ? nearest(lo) : -OPEN;
        an.intc[j][1] = has_hi ? nearest(hi) : OPEN;
    }
}

} // namespace

Q dual_estimate_q(const Problem& p, int k) {
    const int col = p.bn[k];
    if (col <= 0 || !exact(p)) return Q(0);
    const Q y = qa(p, p.m + 1, col) + decimal(p.c[col]);
    return p.sign[k] < 0 ? Q(-y) : y;
}

Q consumption_q(const Problem& p, int k) {
    if (!exact(p)) return Q(0);
    const int s = p.bd[k];
    const Q* x = s > 0 ? exact_x(p, s) : s < 0 ? exact_x(p, -s) : nullptr;
    Q left = x ? *x : Q(0);
    if (s < 0) left = -left;
    const Q b = decimal(p.ent.b[k]);
    return p.flip[k] < 0 ? Q(b + left) : Q(b - left);
}

Q extra_cost_q(const Problem& p) {
    Q cost(0);
    if (!exact(p)) return cost;
    for (int k = 1; k <= p.m; ++k) {
        const Q b0 = decimal(p.b0[k]);
        const Q bought = decimal(p.ent.b[k]) - b0;
        const Q over = consumption_q(p, k) - b0;
        const Q excess = over < bought ? over : bought;
        if (sgn(excess) > 0) cost += excess * decimal(p.d[k][1]);
    }
    return cost;
}

double add_typed(double a, double b) {
    if (!fractions) return a + b;
    return rounded(decimal(a) + decimal(b));
}

void intust(const Problem& p) {
    if (exact(p)) return intust_q(p);
    const int m = p.m, n = p.n;
    for (int k = 1; k <= m; ++k) {
        const int col = p.bn[k];
        double lo = -OPEN, hi = OPEN;
        bool has_lo = false, has_hi = false, pinned = false;
        for (int l = 1; l <= m && col > 0; ++l) {
            const double v = p.a[l][col];
            if (v == 0) continue;
            // An artificial variable must stay at 0, not merely at 0 or above.
            if (p.bc[l] > p.n1) {
                pinned = true;
                continue;
            }
            const double t = -p.a[l][n + 1] / v;
            if (v > 0 && t > lo) lo = t, has_lo = true;
            if (v < 0 && t < hi) hi = t, has_hi = true;
        }
        if (pinned) lo = hi = 0, has_lo = has_hi = true;
        // The interval is one of the canonical row's right-hand side; a negated row moves
        // the other way.
        if (p.sign[k] < 0) {
            std::swap(lo, hi), std::swap(has_lo, has_hi);
            lo = -lo, hi = -hi;
        }
        an.intrhs[k][0] = has_lo ? add(lo, p.ent.b[k]) : -OPEN;
        an.intrhs[k][1] = has_hi ? add(hi, p.ent.b[k]) : OPEN;
    }
}

double dual_estimate(const Problem& p, int k) {
    if (exact(p)) return nearest(dual_estimate_q(p, k));
    const int col = p.bn[k];
    if (col <= 0) return 0;
    const double y = add(p.a[p.m + 1][col], p.c[col]);
    return y == 0 ? 0.0 : p.sign[k] * y;
}

double consumption(const Problem& p, int k) {
    if (exact(p)) return nearest(consumption_q(p, k));
    const int s = p.bd[k];
    // What the slack says the row leaves over, in the row as it was before the slack came.
    const double left = s > 0 ? p.xopt[s] : s < 0 ? -p.xopt[-s] : 0.0;
    return add(p.ent.b[k], -p.flip[k] * left);
}

double extra_cost(const Problem& p) {
    if (exact(p)) return nearest(extra_cost_q(p));
    double cost = 0;
    for (int k = 1; k <= p.m; ++k) {
        const double bought = p.ent.b[k] - p.b0[k];
        const double excess = std::min(add(consumption(p, k), -p.b0[k]), bought);
        if (excess > 0) cost += excess * p.d[k][1];
    }
    return cost;
}

void intst_c(const Problem& p, const double* cost) {
    if (exact(p)) return intst_c_q(p, cost);
    const int m = p.m, n = p.n;
    const bool max = p.pr == -1;
    for (int j = 1; j <= n; ++j) {
        double lo = -OPEN, hi = OPEN;
        if (p.nb[j] == 0) {
            const double z = add(p.a[m + 1][j], cost[j]);
            (max ? hi : lo) = z;
        } else if (const int r = basic_row(p, j)) {
            bool has_lo = false, has_hi = false;
            for (int k = 1; k <= p.n1; ++k) {
                const double v = p.a[r][k];
                if (p.nb[k] != 0 || v == 0) continue;
                const double t = -p.a[m + 1][k] / v;
                if ((max ? v > 0 : v < 0) && t > lo) lo = t, has_lo = true;
                if ((max ? v < 0 : v > 0) && t < hi) hi = t, has_hi = true;
            }
            lo = has_lo ? add(lo, cost[j]) : -OPEN;
            hi = has_hi ? add(hi, cost[j]) : OPEN;
        }
        an.intc[j][0] = lo, an.intc[j][1] = hi;
    }
}

void apply_purchases(Problem& p) {
    Entered& e = p.ent;
    // On top of b0, which stays as first entered.
    for (int i = 1; i <= e.m; ++i) e.b[i] = add_typed(p.b0[i], p.d[i][2]);
    restore(p);
}

void adopt_prices(Problem& p) {
    for (int j = 1; j <= p.ent.n; ++j) {
        p.ent.c[j] = add_typed(p.ent.c[j], an.dc[j]);
        p.c[j] = add_typed(p.c[j], an.dc[j]);
    }
    std::fill(std::begin(an.dc), std::end(an.dc), 0.0);
    forget(p);
}

Purchase best_purchase(const Problem& p, double volume) {
    Purchase r;
    const Entered& u = p.ent;
    int offered[ROWS]{}, buy = 0;
    for (int i = 1; i <= u.m; ++i)
        if (p.d[i][0] > 0) offered[++buy] = i;
    r.m = u.m + buy + (buy > 0 ? 1 : 0);
    r.n = u.n + buy;
    if (r.m > MAXM || r.n > MAXN) {
        r.is = Purchase::Is::too_large;
        return r;
    }
    auto q = std::make_unique<Problem>(); // large: not on the stack
    Entered& e = q->ent;
    e.m = int16_t(r.m), e.n = int16_t(r.n), e.pr = u.pr;
    std::memcpy(e.tip, u.tip, sizeof e.tip);
    for (int i = 1; i <= u.m; ++i) {
        for (int j = 1; j <= u.n; ++j) e.a[i][j] = u.a[i][j];
        e.b[i] = p.b0[i];
        std::memcpy(e.s[i], u.s[i], sizeof e.s[i]);
    }
    // What is bought goes to the left-hand side: a x - d rel b0, whatever the relation.
    const int fund = u.m + 1;
    for (int t = 1; t <= buy; ++t) {
        const int k = offered[t], j = u.n + t, row = fund + t;
        e.a[k][j] = -1;
        e.a[fund][j] = p.d[k][1];
        e.a[row][j] = 1;
        e.b[row] = p.d[k][0];
        std::strcpy(e.s[row], "<=");
    }
    if (buy > 0) {
        e.b[fund] = volume;
        std::strcpy(e.s[fund], "<=");
    }
    for (int j = 1; j <= u.n; ++j) e.c[j] = u.c[j];
    e.c[r.n + 1] = u.c[u.n + 1];
    take_entered(*q);
    // In fractions while they stay quick; the screen's own host must not show this run.
    struct Quiet {
        bool was = fractions;
        Host& before = host();
        explicit Quiet(bool decimals) {
            if (decimals) fractions = false;
            set_host(nullptr);
        }
        ~Quiet() {
            set_host(&before);
            fractions = was;
        }
    } quiet(fractions && too_large_for_fractions(e));
    switch (solve(*q, Method::primal)) {
    case End::optimal: r.is = Purchase::Is::best; break;
    case End::infeasible: r.is = Purchase::Is::infeasible; return r;
    case End::unbounded: r.is = Purchase::Is::unbounded; return r;
    default: return r;
    }
    for (int t = 1; t <= buy; ++t) {
        r.d[offered[t]] = shown(q->xopt[u.n + t]);
        r.dq[offered[t]] = x_text(*q, u.n + t);
    }
    r.criterion = q->a[q->m + 1][q->n + 1];
    r.criterion_q = cell_text(*q, q->m + 1, q->n + 1);
    return r;
}

bool optimal_estimates(const Problem& p) {
    for (int j = 1; j <= p.n1; ++j)
        if (p.a[p.m + 1][j] * p.pr > 0) return false;
    return true;
}

bool primal_degenerate(const Problem& p) {
    if (exact(p)) {
        for (int i = 1; i <= p.m; ++i)
            if (sgn(qa(p, i, p.n + 1)) == 0) return true;
        return false;
    }
    double col[ROWS];
    for (int i = 1; i <= p.m; ++i) col[i] = p.a[i][p.n + 1];
    const double tol = FEAS_TOL * scale(col, 1, p.m);
    for (int i = 1; i <= p.m; ++i)
        if (std::fabs(col[i]) <= tol) return true;
    return false;
}

bool dual_degenerate(const Problem& p) {
    if (exact(p)) {
        for (int j = 1; j <= p.n1; ++j)
            if (p.nb[j] == 0 && sgn(qa(p, p.m + 1, j)) == 0) return true;
        return false;
    }
    const double tol = FEAS_TOL * scale(p.c, 1, p.n1);
    for (int j = 1; j <= p.n1; ++j)
        if (p.nb[j] == 0 && std::fabs(p.a[p.m + 1][j]) <= tol) return true;
    return false;
}

Trial judge_prices(const Problem& p, const double* cost) {
    if (optimal_estimates(p)) return Trial::basis;
    if (!primal_degenerate(p)) return Trial::outside; // the plan's only basis
    // The primal method from this basis with the smallest-subscript rule, which cannot
    // cycle: while its pivots keep the plan (a ratio of 0) it only changes the plan's
    // basis; the first step of a positive length improves on the plan.
    static Problem q;
    q = p;
    for (int it = 0; it < 1000 * (q.m + q.n); ++it) {
        const int col = bland_col(q, q.pr, priced_columns(q));
        if (col == 0) return Trial::plan;
        int16_t row = 0;
        if (!rstroka(q, row, col, true) || q.min_teta > 0) return Trial::outside;
        step(q, col, row, cost);
    }
    return Trial::outside;
}

} // namespace lp
