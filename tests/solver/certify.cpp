/*
 * Judges a claimed optimal basis by rebuilding it in rationals from the problem's own
 * coefficients, so no tolerance enters. certify lays out the non-artificial columns, gathers the
 * basic ones into a matrix and calls solve twice: once for the levels, once on the transpose for
 * the row multipliers. The signs of the levels and of the reduced costs then decide. A failed
 * check returns early with optimal still false, so x and objective count only when optimal is
 * true.
 */
#include "certify.h"

#include <gmpxx.h>

#include <cstdlib>

namespace cert {

namespace {

using Q = mpq_class;
using Mat = std::vector<std::vector<Q>>;

} // namespace

bool solve(Mat m, std::vector<Q> r, std::vector<Q>& z) {
    const size_t k = r.size();
    for (size_t c = 0; c < k; ++c) {
        // The first nonzero entry will do as pivot: rationals carry no rounding error, so its size
        // does not matter.
        size_t p = c;
        while (p < k && m[p][c] == 0) ++p;
        if (p == k) return false;
        std::swap(m[p], m[c]);
        std::swap(r[p], r[c]);
        for (size_t i = 0; i < k; ++i) {
            if (i == c || m[i][c] == 0) continue;
            // f is a copy because the first pass of the loop below changes m[i][c]. Starting at j
            // = c is enough, since row c already holds zeros to its left.
            const Q f = m[i][c] / m[c][c];
            for (size_t j = c; j < k; ++j) m[i][j] -= f * m[c][j];
            r[i] -= f * r[c];
        }
    }
    z.assign(k, 0);
    for (size_t i = 0; i < k; ++i) z[i] = r[i] / m[i][i];
    return true;
}

Proof certify(const gen::Lp& g, const Basis& bs) {
    Proof out;
    const int m = g.m, n = g.n;
    // The canonical columns in the rows' own orientation: a slack is +1 in a "<=" row and -1
    // in a ">=" row, whichever way the program turned the row; an artificial column is the
    // unit column of its row turned as the program turned it for a negative right-hand side.
    std::vector<std::vector<Q>> cols(1, std::vector<Q>(size_t(m), 0));
    std::vector<bool> artificial(1, false);
    for (int j = 1; j <= n; ++j) {
        std::vector<Q> v(static_cast<size_t>(m));
        for (int i = 1; i <= m; ++i) v[size_t(i - 1)] = Q(g.a[size_t(i)][size_t(j)]);
        cols.push_back(v), artificial.push_back(false);
    }
    for (int i = 1; i <= m; ++i) {
        const std::string& r = g.rel[size_t(i)];
        if (r == "==") continue;
        std::vector<Q> v(size_t(m), 0);
        v[size_t(i - 1)] = r == "<=" ? 1 : -1;
        cols.push_back(v), artificial.push_back(false);
    }
    if (int(cols.size()) - 1 != bs.n1) return out;
    auto column = [&](int j, std::vector<Q>& v) {
        if (j >= 1 && j <= bs.n1) return v = cols[size_t(j)], true;
        for (int i = 1; i <= m; ++i)
            if (bs.start[size_t(i)] == j) {
                v.assign(size_t(m), 0);
                v[size_t(i - 1)] = g.b[size_t(i)] < 0 ? -1 : 1;
                return true;
            }
        return false;
    };
    auto cost = [&](int j) { return j <= n ? Q(g.c[size_t(j)]) : Q(0); };
    Mat B(static_cast<size_t>(m), std::vector<Q>(static_cast<size_t>(m)));
    Mat BT = B;
    std::vector<Q> rhs(static_cast<size_t>(m)), cb(static_cast<size_t>(m));
    for (int k = 1; k <= m; ++k) {
        std::vector<Q> v;
        if (!column(bs.col[size_t(k)], v)) return out;
        for (int i = 0; i < m; ++i)
            B[size_t(i)][size_t(k - 1)] = BT[size_t(k - 1)][size_t(i)] = v[size_t(i)];
        rhs[size_t(k - 1)] = Q(g.b[size_t(k)]);
        cb[size_t(k - 1)] = cost(bs.col[size_t(k)]);
    }
    std::vector<Q> x, y;
    // The levels solve B x = b and the multipliers solve the transposed system with the basic
    // costs. A column listed as basic twice makes B singular and is refused here.
    if (!solve(B, rhs, x) || !solve(BT, cb, y)) return out;
    out.x.assign(size_t(n) + 1, 0);
    Q obj = Q(g.c[size_t(n) + 1]);
    for (int k = 1; k <= m; ++k) {
        const int j = bs.col[size_t(k)];
        const Q& v = x[size_t(k - 1)];
        // An artificial column may stay basic only at level zero; at any other level its row does
        // not hold in the main variables and slacks alone.
        if (v < 0 || (j > bs.n1 && v != 0)) return out;
        if (j <= n) out.x[size_t(j)] = v.get_d(), obj += cost(j) * v;
    }
    std::vector<bool> basic(cols.size(), false);
    for (int k = 1; k <= m; ++k)
        if (bs.col[size_t(k)] <= bs.n1) basic[size_t(bs.col[size_t(k)])] = true;
    for (int j = 1; j <= bs.n1; ++j) {
        if (basic[size_t(j)]) continue;
        // Reduced cost c_j - y·a_j: with cost 3 and y·a_j = 5 it is -2, which passes for a maximum
        // and fails for a minimum.
        Q d = cost(j);
        for (int i = 0; i < m; ++i) d -= y[size_t(i)] * cols[size_t(j)][size_t(i)];
        if (g.max ? d > 0 : d < 0) return out;
    }
    out.optimal = true;
    out.objective = obj.get_d();
    return out;
}

} // namespace cert
