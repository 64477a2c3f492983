/*
 * Checks in exact arithmetic that a final simplex basis proves the claimed end: an optimum, an
 * unbounded criterion or an infeasible system. `data` and `basis` turn the program's arrays into
 * `Data` and `Basis`; each of the three judges then builds a `Columns` view, has its layout
 * confirmed, fills the basis matrix and its transpose, and solves linear systems with them. The
 * optimal and unbounded judges first need a feasible plan, while the infeasible one looks for a
 * contradicting combination of rows. An empty string means proven, and any other text names the
 * first check that failed.
 */
#include "exact_judge.h"

#include "certify.h"
#include "solver/exact.h"

namespace judge {

namespace {

using Vec = std::vector<Q>;
using Mat = std::vector<Vec>;
using cert::solve;

// The canonical form's columns in the rows' orientation as entered, whatever rows the
// program negated: the main variables, a slack per inequality in row order (+1 in a "<="
// row, -1 in a ">=" row), then the artificial columns, each the unit column of the row it
// started basic in, negative where that row's right-hand side is (the row was negated
// before its artificial came).
struct Columns {
    // Held by reference, so the Data and Basis must outlive this view.
    const Data& d;
    const Basis& bs;
    int slacks = 0;
    std::vector<int> slack_row; // n+1..n1 -> row

    Columns(const Data& d_, const Basis& bs_) : d(d_), bs(bs_) {
        // Padding for indices 0..n lets a column number index the list directly. With n = 2 and
        // relations <, =, > it becomes 0 0 0 1 3: column 3 is row 1's slack, column 4 is row 3's.
        slack_row.assign(size_t(d.n) + 1, 0);
        for (int i = 1; i <= d.m; ++i)
            if (d.rel[size_t(i)] != '=') slack_row.push_back(i), ++slacks;
    }
    // Must hold before `column` is called, since `column` indexes slack_row with any j up to n1.
    bool laid_out() const { return d.n + slacks == bs.n1; }
    // Rows count from 1, so 0 is free to mean that no row started with this column.
    int artificial_row(int j) const {
        for (int i = 1; i <= d.m; ++i)
            if (bs.start[size_t(i)] == j) return i;
        return 0;
    }
    bool artificial(int j) const { return j > bs.n1; }
    // Column j, 0-based by row; false for a column the form has not.
    bool column(int j, Vec& v) const {
        v.assign(size_t(d.m), 0);
        if (j >= 1 && j <= d.n) {
            for (int i = 1; i <= d.m; ++i) v[size_t(i - 1)] = d.a[size_t(i)][size_t(j)];
            return true;
        }
        if (j > d.n && j <= bs.n1) {
            const int i = slack_row[size_t(j)];
            v[size_t(i - 1)] = d.rel[size_t(i)] == '<' ? 1 : -1;
            return true;
        }
        // Main and slack columns have returned by now, so j <= n1 can only be a number below 1.
        const int i = artificial_row(j);
        if (j <= bs.n1 || i == 0) return false;
        // A right-hand side of -4 gives the column -1, so the artificial starts at +4; a zero
        // right-hand side keeps +1.
        v[size_t(i - 1)] = sgn(d.b[size_t(i)]) < 0 ? -1 : 1;
        return true;
    }
    // The bound on j matters: c[n+1] is the constant term, while column n+1 may be a slack, which
    // costs 0.
    Q cost(int j) const { return j >= 1 && j <= d.n ? d.c[size_t(j)] : Q(0); }
};

// The basis matrix and its transpose; false where a basic column is none of the form's.
bool matrices(const Columns& cs, Mat& B, Mat& BT) {
    const int m = cs.d.m;
    B.assign(size_t(m), Vec(size_t(m)));
    BT = B;
    Vec v;
    for (int k = 1; k <= m; ++k) {
        // Column k of B is the variable basic in row k, so a solution of B is ordered by basis
        // position and one of BT by row.
        if (!cs.column(cs.bs.col[size_t(k)], v)) return false;
        for (int i = 0; i < m; ++i)
            B[size_t(i)][size_t(k - 1)] = BT[size_t(k - 1)][size_t(i)] = v[size_t(i)];
    }
    return true;
}

std::string row_name(int i) { return "row " + std::to_string(i); }

// The basis' plan: x over the main and slack columns, and every row as entered met by it.
std::string plan(const Columns& cs, const Mat& B, Vec& x) {
    const Data& d = cs.d;
    Vec b(d.b.begin() + 1, d.b.end()), xb;
    if (!solve(B, b, xb)) return "the basis is singular";
    // Non-basic columns stay at 0. There is no room for artificial ones, which is why the loop
    // skips them before storing.
    x.assign(size_t(cs.bs.n1) + 1, 0);
    for (int k = 1; k <= d.m; ++k) {
        const int j = cs.bs.col[size_t(k)];
        const Q& v = xb[size_t(k - 1)];
        if (sgn(v) < 0) return "x" + std::to_string(j) + " = " + lp::text(v) + " < 0";
        if (cs.artificial(j)) {
            if (sgn(v) != 0) return "artificial x" + std::to_string(j) + " = " + lp::text(v);
            continue;
        }
        x[size_t(j)] = v;
    }
    // Uses the main variables alone, so the rows are tested without relying on the slack values.
    for (int i = 1; i <= d.m; ++i) {
        Q lhs = 0;
        for (int j = 1; j <= d.n; ++j) lhs += d.a[size_t(i)][size_t(j)] * x[size_t(j)];
        const Q& rhs = d.b[size_t(i)];
        const char r = d.rel[size_t(i)];
        if (r == '<' ? lhs > rhs : r == '>' ? lhs < rhs : lhs != rhs)
            return row_name(i) + ": " + lp::text(lhs) + " " + r + " " + lp::text(rhs) + " fails";
    }
    return "";
}

} // namespace

Data data(const lp::Entered& e) {
    Data d;
    d.m = e.m, d.n = e.n, d.max = e.pr == -1;
    d.a.assign(size_t(d.m) + 1, Vec(size_t(d.n) + 1, 0));
    d.b.assign(size_t(d.m) + 1, 0);
    // Two extra places: index 0 is unused and n+1 holds the constant term.
    d.c.assign(size_t(d.n) + 2, 0);
    d.rel.assign(size_t(d.m) + 1, '=');
    for (int j = 1; j <= d.n + 1; ++j) d.c[size_t(j)] = lp::decimal(e.c[j]);
    for (int i = 1; i <= d.m; ++i) {
        for (int j = 1; j <= d.n; ++j) d.a[size_t(i)][size_t(j)] = lp::decimal(e.a[i][j]);
        d.b[size_t(i)] = lp::decimal(e.b[i]);
        d.rel[size_t(i)] = lp::is_le(e.s[i]) ? '<' : lp::is_ge(e.s[i]) ? '>' : '=';
    }
    return d;
}

Basis basis(const lp::Problem& p) {
    Basis bs;
    bs.col.assign(size_t(p.m) + 1, 0);
    bs.start.assign(size_t(p.m) + 1, 0);
    for (int i = 1; i <= p.m; ++i) bs.col[size_t(i)] = p.bc[i], bs.start[size_t(i)] = p.bn[i];
    bs.n1 = p.n1;
    return bs;
}

Optimum optimum(const Data& d, const Basis& bs) {
    Optimum out;
    const Columns cs(d, bs);
    if (!cs.laid_out())
        return out.fault = "the columns before the artificial ones are not laid out so", out;
    Mat B, BT;
    if (!matrices(cs, B, BT)) return out.fault = "a basic column is none of the form's", out;
    if (out.fault = plan(cs, B, out.x); !out.fault.empty()) return out;
    // y solves BT y = cb. For max 3x with 2x <= 4 and x basic, y = 3/2, the reduced cost is 3 - 2
    // * 3/2 = 0, and both objectives are 6. With the slack basic instead, y = 0 and x would
    // improve by 3.
    Vec cb(size_t(d.m)), y;
    for (int k = 1; k <= d.m; ++k) cb[size_t(k - 1)] = cs.cost(bs.col[size_t(k)]);
    if (!solve(BT, cb, y)) return out.fault = "the basis is singular", out;
    out.y.assign(size_t(d.m) + 1, 0);
    for (int i = 1; i <= d.m; ++i) out.y[size_t(i)] = y[size_t(i - 1)];
    // dF/db: a "<=" row's stock is worth something to a maximum, a ">=" row's costs it; a
    // minimum the other way round.
    const int want = d.max ? 1 : -1;
    // This also prices the slack columns: in a maximum, y = -2 on a "<=" row gives its slack a
    // reduced cost of 0 - (-2) = 2, so bringing it in would gain.
    for (int i = 1; i <= d.m; ++i) {
        const Q& v = out.y[size_t(i)];
        const char r = d.rel[size_t(i)];
        if ((r == '<' && sgn(v) * want < 0) || (r == '>' && sgn(v) * want > 0))
            return out.fault = "the dual estimate of " + row_name(i) + " " + lp::text(v) +
                               " has the wrong sign",
                   out;
    }
    // Both sums start from the constant term, so it cannot make them differ.
    out.objective = d.c[size_t(d.n) + 1];
    Q dual = d.c[size_t(d.n) + 1];
    for (int j = 1; j <= d.n; ++j) {
        Q reduced = d.c[size_t(j)];
        for (int i = 1; i <= d.m; ++i) reduced -= out.y[size_t(i)] * d.a[size_t(i)][size_t(j)];
        if (sgn(reduced) * want > 0)
            return out.fault = "x" + std::to_string(j) + " would improve by " + lp::text(reduced),
                   out;
        if (sgn(reduced) != 0 && sgn(out.x[size_t(j)]) != 0)
            return out.fault = "x" + std::to_string(j) + " is not 0 at a non-zero reduced cost",
                   out;
        out.objective += d.c[size_t(j)] * out.x[size_t(j)];
    }
    for (int i = 1; i <= d.m; ++i) {
        Q lhs = 0;
        for (int j = 1; j <= d.n; ++j) lhs += d.a[size_t(i)][size_t(j)] * out.x[size_t(j)];
        if (sgn(out.y[size_t(i)]) != 0 && lhs != d.b[size_t(i)])
            return out.fault = row_name(i) + " is slack at a non-zero dual estimate", out;
        dual += out.y[size_t(i)] * d.b[size_t(i)];
    }
    if (dual != out.objective)
        return out.fault = "the dual objective " + lp::text(dual) + " is not the primal " +
                           lp::text(out.objective),
               out;
    return out;
}

std::string unbounded(const Data& d, const Basis& bs) {
    const Columns cs(d, bs);
    if (!cs.laid_out()) return "the columns before the artificial ones are not laid out so";
    Mat B, BT;
    if (!matrices(cs, B, BT)) return "a basic column is none of the form's";
    Vec x;
    if (std::string f = plan(cs, B, x); !f.empty()) return f;
    // Basic artificial columns lie beyond n1 and are not marked; the search below never tries them
    // as entering columns.
    std::vector<bool> basic(size_t(bs.n1) + 1, false);
    for (int k = 1; k <= d.m; ++k)
        if (bs.col[size_t(k)] <= bs.n1) basic[size_t(bs.col[size_t(k)])] = true;
    const int gain = d.max ? 1 : -1;
    Vec a, w;
    for (int q = 1; q <= bs.n1; ++q) {
        if (basic[size_t(q)]) continue;
        // The result needs no test: q is within 1..n1 and the layout has been confirmed.
        cs.column(q, a);
        if (!solve(B, a, w)) return "the basis is singular";
        // The ray x + t (e_q - B^-1 a_q) over the main variables.
        Vec dir(size_t(d.n) + 1, 0);
        // An entering slack has no entry in dir; its effect shows in the basic main variables.
        if (q <= d.n) dir[size_t(q)] = 1;
        bool ray = true;
        for (int k = 1; k <= d.m && ray; ++k) {
            const int j = bs.col[size_t(k)];
            const Q& v = w[size_t(k - 1)];
            // A positive v would drive that basic variable below 0 at some step, and an artificial
            // one may not move at all. For max x1 with x1 - x2 <= 1 and x1 basic, entering x2
            // gives v = -1, direction (1, 1) and gain 1.
            ray = sgn(v) <= 0 && !(cs.artificial(j) && sgn(v) != 0);
            if (j <= d.n) dir[size_t(j)] = -v;
        }
        if (!ray) continue;
        Q gained = 0;
        for (int j = 1; j <= d.n; ++j) gained += d.c[size_t(j)] * dir[size_t(j)];
        for (int i = 1; i <= d.m && ray; ++i) {
            Q g = 0;
            for (int j = 1; j <= d.n; ++j) g += d.a[size_t(i)][size_t(j)] * dir[size_t(j)];
            const char r = d.rel[size_t(i)];
            ray = r == '<' ? sgn(g) <= 0 : r == '>' ? sgn(g) >= 0 : sgn(g) == 0;
        }
        if (ray && sgn(gained) * gain > 0) return "";
    }
    return "no non-basic column's ray improves the criterion for ever";
}

std::string infeasible(const Data& d, const Basis& bs) {
    const Columns cs(d, bs);
    if (!cs.laid_out()) return "the columns before the artificial ones are not laid out so";
    Mat B, BT;
    if (!matrices(cs, B, BT)) return "a basic column is none of the form's";
    // For any x >= 0 meeting the rows, the signs of z give zAx <= zb < 0, yet zA >= 0 makes zAx >=
    // 0: a contradiction.
    auto proves = [&](const Vec& z) {
        Q zb = 0;
        for (int i = 1; i <= d.m; ++i) {
            const Q& v = z[size_t(i - 1)];
            const char r = d.rel[size_t(i)];
            if ((r == '<' && sgn(v) < 0) || (r == '>' && sgn(v) > 0)) return false;
            zb += v * d.b[size_t(i)];
        }
        if (sgn(zb) >= 0) return false;
        for (int j = 1; j <= d.n; ++j) {
            Q za = 0;
            for (int i = 1; i <= d.m; ++i) za += z[size_t(i - 1)] * d.a[size_t(i)][size_t(j)];
            if (sgn(za) < 0) return false;
        }
        return true;
    };
    // First-phase costs are 1 on artificial columns and 0 elsewhere. The solution z has zb equal
    // to the sum of the basic artificials, so it is negated to make zb negative. For x1 <= 1 and
    // x1 >= 2 with x1 and row 2's artificial basic, z = (-1, 1) becomes (1, -1), giving zA = 0 and
    // zb = -1.
    Vec aux(size_t(d.m)), z;
    for (int k = 1; k <= d.m; ++k) aux[size_t(k - 1)] = cs.artificial(bs.col[size_t(k)]) ? 1 : 0;
    if (!solve(BT, aux, z)) return "the basis is singular";
    for (Q& v : z) v = -v;
    if (proves(z)) return "";
    for (int r = 0; r < d.m; ++r) {
        // Solving BT z = e yields row r of the inverse, and zb is then the value of the variable
        // basic there, so only a negative one can pass. BT was found regular above, so the result
        // of the solve is not tested.
        Vec e(size_t(d.m), 0);
        e[size_t(r)] = 1;
        solve(BT, e, z);
        if (proves(z)) return "";
    }
    return "neither the first phase's estimates nor a row of the inverse prove it";
}

} // namespace judge
