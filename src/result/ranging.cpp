// Ranging of the problem as stated, read off the program's optimal tableau: each element of
// the stated problem (a row or a column) owns the program's columns that stand for it (its
// shifted, mirrored or split columns, the slacks and artificials of its rows, the slack of
// its upper bound's row), and a ratio test passes over what the element itself owns, as the
// element's own other bound or side is no basis change of the stated problem.
#include "result/ranging.h"

#include "result/result.h"
#include "solver/analysis.h"
#include "solver/tableau.h"

#include <cmath>
#include <limits>
#include <utility>

namespace res {

namespace {

// A tableau entry smaller than this moves nothing, as a pivot would judge it.
constexpr double TINY = 1e-9;

using Kind = lp::Mapping::Kind;

// A fraction, or an open end of either sign.
struct X {
    lp::Q v;
    int inf = 0; // -1, +1 for an open end
    X() = default;
    explicit X(const lp::Q& q) : v(q) {}
    static X open(int s) {
        X x;
        x.inf = s;
        return x;
    }
};
X operator-(const X& a) { return a.inf ? X::open(-a.inf) : X(lp::Q(-a.v)); }
X operator+(const X& a, const X& b) {
    if (a.inf || b.inf) return X::open(a.inf ? a.inf : b.inf);
    return X(lp::Q(a.v + b.v));
}
X operator-(const X& a, const X& b) { return a + -b; }
// Only finite values are multiplied and divided: the open ends are guarded before.
X operator*(const X& a, const X& b) { return X(lp::Q(a.v * b.v)); }
X operator/(const X& a, const X& b) { return X(lp::Q(a.v / b.v)); }
bool operator<(const X& a, const X& b) {
    if (a.inf || b.inf) return a.inf < b.inf;
    return a.v < b.v;
}
bool operator>(const X& a, const X& b) { return b < a; }

// The arithmetic of the doubles: near zeros and cancellations judged as a pivot judges them.
struct Doubles {
    using T = double;
    static T num(double v) { return v; }
    static T open(int s) { return s * std::numeric_limits<double>::infinity(); }
    static bool is_open(T v) { return std::isinf(v); }
    static bool zero(T v) { return std::fabs(v) <= TINY; }
    static T abs(T v) { return std::fabs(v); }
    // x + y, where what cancels to within the rounding of its terms is exactly 0, as the
    // analysis of the program's form judges it.
    static T add(T x, T y) {
        const double s = x + y;
        if (std::isinf(s)) return s;
        return std::fabs(s) <= lp::EPS * std::max(std::fabs(x), std::fabs(y)) ? 0.0 : s;
    }
    static T cell(const lp::Problem& p, int i, int j) { return p.a[i][j]; }
    static T dual(const lp::Problem& p, int r) { return lp::dual_estimate(p, r); }
    static bool degenerate(T v, double scale) { return std::fabs(v) <= lp::FEAS_TOL * scale; }
    static std::vector<T> x(const lp::Problem& p, const lp::Mapping& map) {
        return lp::original_x(map, p.xopt);
    }
};

// The same in fractions: every zero is exact, the data the decimals the doubles show.
struct Fractions {
    using T = X;
    static T num(double v) { return std::isinf(v) ? X::open(v < 0 ? -1 : 1) : X(lp::decimal(v)); }
    static T open(int s) { return X::open(s); }
    static bool is_open(const T& v) { return v.inf != 0; }
    static bool zero(const T& v) { return v.inf == 0 && sgn(v.v) == 0; }
    static T abs(const T& v) { return v.inf ? X::open(1) : X(lp::Q(::abs(v.v))); }
    static T add(const T& x, const T& y) { return x + y; }
    static T cell(const lp::Problem& p, int i, int j) { return X(*lp::exact_cell(p, i, j)); }
    static T dual(const lp::Problem& p, int r) { return X(lp::dual_estimate_q(p, r)); }
    static bool degenerate(const T& v, double) { return zero(v); }
    static std::vector<T> x(const lp::Problem& p, const lp::Mapping& map) {
        std::vector<T> x;
        for (const lp::Q& v : original_x_q(map, p)) x.emplace_back(v);
        return x;
    }
};

// A row or column's figures in the arithmetic N.
template <class N> struct Figures {
    using T = typename N::T;
    Status status = Status::basic;
    T activity{}, lower{}, upper{}, cost{}, marginal{};
    T activity_range[2]{}, cost_range[2]{}, objective_at[2]{};
    std::string limit[2];
};

struct Model {
    const lp::Problem& p;
    const lp::General& g;
    const lp::Mapping& map;
    int rows = 0;               // elements 0..rows-1 are g's rows, then g's columns
    std::vector<int> owner;     // per tableau column: its element, -1 for none
    std::vector<bool> free_col; // per element: a free column (split), which bounds nothing
    std::vector<int> brow;      // per tableau column: the row it is basic in, 0 for none

    Model(const lp::Problem& p_, const lp::General& g_, const lp::Mapping& m_)
        : p(p_), g(g_), map(m_), rows(int(g_.rows.size())) {
        const size_t elements = g.rows.size() + g.cols.size();
        owner.assign(size_t(p.n) + 2, -1);
        brow.assign(size_t(p.n) + 2, 0);
        free_col.assign(elements, false);
        for (size_t j = 0; j < map.cols.size(); ++j) {
            const lp::Mapping::Col& c = map.cols[j];
            const int e = rows + int(j);
            switch (c.kind) {
            case Kind::shift:
            case Kind::mirror: owner[size_t(c.j)] = e; break;
            case Kind::split:
                owner[size_t(c.j)] = owner[size_t(c.j) + 1] = e;
                free_col[size_t(e)] = true;
                break;
            case Kind::fixed: break;
            }
        }
        for (int l = 1; l <= p.m; ++l) brow[size_t(p.bc[l])] = l;
        for (int r = 1; r <= p.m; ++r) {
            const int e = row_owner(r);
            if (p.bd[r] != 0) owner[size_t(std::abs(p.bd[r]))] = e;
            if (p.bn[r] > p.n1) owner[size_t(p.bn[r])] = e;
        }
    }
    int row_owner(int r) const {
        const lp::Mapping::Row& from = map.rows[size_t(r)];
        return from.bound ? rows + from.k : from.k;
    }
    const std::string& name(int e) const {
        return e < rows ? g.rows[size_t(e)] : g.cols[size_t(e - rows)];
    }
    // Element e's value over the main columns, less its constant: (column, coefficient).
    std::vector<std::pair<int, double>> form(int e) const {
        std::vector<std::pair<int, double>> f;
        auto col = [&](int j, double v) {
            const lp::Mapping::Col& c = map.cols[size_t(j)];
            switch (c.kind) {
            case Kind::shift: f.push_back({c.j, v}); break;
            case Kind::mirror: f.push_back({c.j, -v}); break;
            case Kind::split: f.push_back({c.j, v}), f.push_back({c.j + 1, -v}); break;
            case Kind::fixed: break;
            }
        };
        if (e >= rows)
            col(e - rows, 1);
        else
            for (auto [j, v] : g.a[size_t(e)]) col(j, v);
        return f;
    }
    // Program row r's own slack is out of the basis: the row holds at its side.
    bool active(int r) const { return p.bd[r] != 0 && p.nb[std::abs(p.bd[r])] == 0; }
};

// The ranging in the arithmetic N (Doubles or Fractions) of one model.
template <class N> struct Ranger {
    using T = typename N::T;
    using F = Figures<N>;
    const Model& md;
    const lp::Problem& p;

    explicit Ranger(const Model& m) : md(m), p(m.p) {}

    T beta(int l) const { return N::cell(p, l, p.n + 1); }

    // What moves when an element's activity moves by one unit with the other non-basic
    // variables kept: right-hand sides of the program's rows, and a non-basic column.
    struct Drive {
        std::vector<std::pair<int, T>> rhs; // (program row, change of its right-hand side)
        int col = 0;                        // a non-basic main column that moves, 0 none
        T dcol = N::num(0);
        T constant = N::num(0); // what the objective's constant gains
    };

    // The basic variables' change per unit, by tableau row.
    std::vector<T> basic_change(const Drive& d) const {
        std::vector<T> w(size_t(p.m) + 1, N::num(0));
        for (int l = 1; l <= p.m; ++l) {
            T s = N::num(0);
            for (const auto& [r, db] : d.rhs)
                s = s + db * N::num(p.sign[r]) * N::cell(p, l, p.bn[r]);
            if (d.col) s = s - d.dcol * N::cell(p, l, d.col);
            w[size_t(l)] = s;
        }
        return w;
    }

    T marginal(const Drive& d) const {
        T y = d.constant;
        for (const auto& [r, db] : d.rhs) y = N::add(y, db * N::dual(p, r));
        if (d.col) y = N::add(y, -d.dcol * N::cell(p, p.m + 1, d.col));
        return y;
    }

    // The first basic variable to reach its bound as the change w goes down (0) and up (1):
    // the steps, and the tableau rows (0 for none). What e or a free column owns bounds
    // nothing.
    void ratio(const std::vector<T>& w, int e, int e2, T step[2], int at[2]) const {
        step[0] = step[1] = N::open(1), at[0] = at[1] = 0;
        const T zero = N::num(0);
        for (int l = 1; l <= p.m; ++l) {
            const int o = md.owner[size_t(p.bc[l])];
            if (o == e || o == e2 || (o >= 0 && md.free_col[size_t(o)])) continue;
            const T& v = w[size_t(l)];
            if (N::zero(v)) continue;
            // An artificial variable stays at 0 either way.
            const T b = p.bc[l] > p.n1 ? zero : std::max(beta(l), zero);
            for (int side = 0; side < 2; ++side) {
                if (p.bc[l] <= p.n1 && (side == 1) != (v < zero)) continue;
                const T t = b / N::abs(v);
                if (t < step[side]) step[side] = t, at[side] = l;
            }
        }
    }

    std::string limit_name(int col) const {
        const int o = col > 0 ? md.owner[size_t(col)] : -1;
        return o >= 0 ? md.name(o) : std::string();
    }

    // A non-basic element: its bound moved while the basis stays primal feasible.
    void bound_range(int e, const Drive& d, F& x) const {
        const std::vector<T> w = basic_change(d);
        T step[2];
        int at[2];
        ratio(w, e, e, step, at);
        x.marginal = marginal(d);
        x.activity_range[0] = N::add(x.activity, -step[0]);
        x.activity_range[1] = N::add(x.activity, step[1]);
        for (int side = 0; side < 2; ++side)
            x.limit[side] = at[side] ? limit_name(p.bc[at[side]]) : std::string();
        const bool max = md.g.max;
        if (x.status == Status::free)
            x.cost_range[0] = x.cost_range[1] = x.cost;
        else if (x.status == Status::fixed)
            x.cost_range[0] = N::open(-1), x.cost_range[1] = N::open(1);
        else if ((x.status == Status::lower) != max)
            x.cost_range[0] = N::add(x.cost, -x.marginal), x.cost_range[1] = N::open(1);
        else
            x.cost_range[0] = N::open(-1), x.cost_range[1] = N::add(x.cost, -x.marginal);
    }

    // A basic element: the range of its cost with the basis dual feasible, and its value in
    // the basis that the entering variable makes at each end.
    void cost_range(int e, F& x) const {
        const std::vector<std::pair<int, double>> f = md.form(e);
        const T zero = N::num(0);
        T lo = N::open(-1), hi = N::open(1);
        int qlo = 0, qhi = 0;
        T glo = zero, ghi = zero;
        for (int q = 1; q <= p.n1; ++q) {
            if (p.nb[q] != 0 || md.owner[size_t(q)] == e) continue;
            // The change of q's estimate per unit of the element's cost.
            T gq = zero;
            for (auto [c, k] : f) {
                if (const int l = md.brow[size_t(c)])
                    gq = gq + N::num(k) * N::cell(p, l, q);
                else if (c == q)
                    gq = gq - N::num(k);
            }
            if (N::zero(gq)) continue;
            const T t = -N::cell(p, p.m + 1, q) / gq;
            if (N::num(p.pr) * gq > zero) {
                if (std::max(t, zero) < hi) hi = std::max(t, zero), qhi = q, ghi = gq;
            } else if (std::min(t, zero) > lo)
                lo = std::min(t, zero), qlo = q, glo = gq;
        }
        x.cost_range[0] = N::add(x.cost, lo), x.cost_range[1] = N::add(x.cost, hi);
        const int qs[2] = {qlo, qhi};
        const T gs[2] = {glo, ghi};
        for (int side = 0; side < 2; ++side) {
            const int q = qs[side];
            x.limit[side] = limit_name(q);
            if (!q) {
                x.activity_range[side] = x.activity;
                continue;
            }
            // q enters, from 0 upwards; the element itself is free meanwhile.
            std::vector<T> w(size_t(p.m) + 1, zero);
            for (int l = 1; l <= p.m; ++l) w[size_t(l)] = -N::cell(p, l, q);
            T step[2];
            int at[2];
            ratio(w, e, md.owner[size_t(q)], step, at);
            const T rate = -gs[side];
            x.activity_range[side] = N::is_open(step[1]) ? N::open(rate > zero ? 1 : -1)
                                                         : N::add(x.activity, rate * step[1]);
        }
    }

    Drive drive(int e, Status s) const {
        Drive d;
        const T one = N::num(1);
        if (e < md.rows) {
            for (int r = 1; r <= p.m; ++r) {
                const lp::Mapping::Row& from = md.map.rows[size_t(r)];
                if (from.bound || from.k != e) continue;
                const bool ge = lp::is_ge(p.ent.s[r]), le = lp::is_le(p.ent.s[r]);
                if (s == Status::fixed || (s == Status::lower && ge) || (s == Status::upper && le))
                    d.rhs.push_back({r, one});
            }
            return d;
        }
        const int j = e - md.rows;
        const lp::Mapping::Col& c = md.map.cols[size_t(j)];
        switch (c.kind) {
        case Kind::shift:
            if (p.nb[c.j] == 0)
                d.col = c.j, d.dcol = one;
            else
                for (int r = 1; r <= p.m; ++r)
                    if (md.map.rows[size_t(r)].bound && md.map.rows[size_t(r)].k == j)
                        d.rhs.push_back({r, one});
            break;
        case Kind::mirror: d.col = c.j, d.dcol = -one; break;
        case Kind::split: d.col = c.j, d.dcol = one; break;
        case Kind::fixed:
            // Its value sits in every row it is in, and in the constant.
            d.constant = N::num(md.g.c[size_t(j)]);
            for (int r = 1; r <= p.m; ++r) {
                const lp::Mapping::Row& from = md.map.rows[size_t(r)];
                if (from.bound) continue;
                for (auto [k, v] : md.g.a[size_t(from.k)])
                    if (k == j) d.rhs.push_back({r, -N::num(v)});
            }
            break;
        }
        return d;
    }

    void finish(int e, F& x) const {
        if (x.status == Status::basic) {
            x.marginal = N::num(0);
            cost_range(e, x);
        } else
            bound_range(e, drive(e, x.status), x);
        // The objective at the ends, as the report of bounds and costs states it.
        const T crit = N::cell(p, p.m + 1, p.n + 1), zero = N::num(0);
        for (int side = 0; side < 2; ++side) {
            const int sgn = side ? 1 : -1;
            T& o = x.objective_at[side];
            if (x.status != Status::basic) {
                const T& v = x.activity_range[side];
                o = N::is_open(v)
                        ? (N::zero(x.marginal) ? crit : N::open(x.marginal > zero ? sgn : -sgn))
                        : N::add(crit, x.marginal * N::add(v, -x.activity));
            } else {
                const T& c = x.cost_range[side];
                o = N::is_open(c)
                        ? (N::zero(x.activity) ? crit : N::open(x.activity > zero ? sgn : -sgn))
                        : N::add(crit, N::add(c, -x.cost) * x.activity);
            }
        }
    }

    struct Out {
        std::vector<F> rows, cols;
        bool primal_degenerate = false, dual_degenerate = false;
    };

    Out run(const std::vector<int>& cols) const {
        Out out;
        const lp::General& g = md.g;
        const std::vector<T> x = N::x(p, md.map);
        for (size_t i = 0; i < g.rows.size(); ++i) {
            F r;
            r.lower = N::num(g.row_lo[i]), r.upper = N::num(g.row_hi[i]);
            r.activity = N::num(0);
            for (auto [j, v] : g.a[i]) r.activity = N::add(r.activity, N::num(v) * x[size_t(j)]);
            r.cost = N::num(0);
            r.status = row_status(md, int(i));
            finish(int(i), r);
            out.rows.push_back(std::move(r));
        }
        double big = 1;
        for (int l = 1; l <= p.m; ++l) big = std::max(big, std::fabs(p.a[l][p.n + 1]));
        for (int l = 1; l <= p.m; ++l) {
            const int o = md.owner[size_t(p.bc[l])];
            if (!(o >= 0 && md.free_col[size_t(o)]) && N::degenerate(beta(l), big))
                out.primal_degenerate = true;
        }
        for (int j : cols) {
            F c;
            c.lower = N::num(g.col_lo[size_t(j)]), c.upper = N::num(g.col_hi[size_t(j)]);
            c.activity = x[size_t(j)];
            c.cost = N::num(g.c[size_t(j)]);
            c.status = col_status(md, j);
            finish(md.rows + j, c);
            out.cols.push_back(std::move(c));
        }
        double cbig = 1;
        for (int j = 1; j <= p.n1; ++j) cbig = std::max(cbig, std::fabs(p.c[j]));
        for (const auto* list : {&out.rows, &out.cols})
            for (const F& f : *list)
                if (f.status != Status::basic && f.status != Status::fixed &&
                    N::degenerate(f.marginal, cbig))
                    out.dual_degenerate = true;
        return out;
    }

    static Status row_status(const Model& md, int i) {
        const lp::Problem& p = md.p;
        if (md.g.row_lo[size_t(i)] == md.g.row_hi[size_t(i)]) return Status::fixed;
        for (int r = 1; r <= p.m; ++r) {
            const lp::Mapping::Row& from = md.map.rows[size_t(r)];
            if (from.bound || from.k != i || !md.active(r)) continue;
            return lp::is_ge(p.ent.s[r]) ? Status::lower : Status::upper;
        }
        return Status::basic;
    }

    static Status col_status(const Model& md, int j) {
        const lp::Problem& p = md.p;
        const lp::Mapping::Col& c = md.map.cols[size_t(j)];
        switch (c.kind) {
        case Kind::shift:
            if (p.nb[c.j] == 0) return Status::lower;
            for (int r = 1; r <= p.m; ++r)
                if (md.map.rows[size_t(r)].bound && md.map.rows[size_t(r)].k == j && md.active(r))
                    return Status::upper;
            return Status::basic;
        case Kind::mirror: return p.nb[c.j] == 0 ? Status::upper : Status::basic;
        case Kind::split: return p.nb[c.j] || p.nb[c.j + 1] ? Status::basic : Status::free;
        case Kind::fixed: return Status::fixed;
        }
        return Status::basic;
    }
};

void copy(const Figures<Doubles>& f, Ranged& x) {
    x.status = f.status;
    x.activity = f.activity, x.lower = f.lower, x.upper = f.upper;
    x.cost = f.cost, x.marginal = f.marginal;
    for (int s = 0; s < 2; ++s) {
        x.activity_range[s] = f.activity_range[s];
        x.cost_range[s] = f.cost_range[s];
        x.objective_at[s] = f.objective_at[s];
        x.limit[s] = f.limit[s];
    }
}

std::string text(const X& v) { return v.inf ? std::string() : lp::text(v.v); }
double value(const X& v) {
    return v.inf ? v.inf * std::numeric_limits<double>::infinity() : lp::rounded(v.v);
}

// The exact figures, and their doubles the nearest values of them: in fractions the
// doubles' own ratio tests would break ties the fractions do not have.
void copy(const Figures<Fractions>& f, Ranged& x) {
    x.status = f.status;
    const X* from[] = {&f.activity, &f.lower, &f.upper, &f.cost, &f.marginal};
    double* to[] = {&x.activity, &x.lower, &x.upper, &x.cost, &x.marginal};
    std::string* tq[] = {&x.q.activity, &x.q.lower, &x.q.upper, &x.q.cost, &x.q.marginal};
    for (int k = 0; k < 5; ++k) *to[k] = value(*from[k]), *tq[k] = text(*from[k]);
    for (int s = 0; s < 2; ++s) {
        x.activity_range[s] = value(f.activity_range[s]);
        x.cost_range[s] = value(f.cost_range[s]);
        x.objective_at[s] = value(f.objective_at[s]);
        x.q.activity_range[s] = text(f.activity_range[s]);
        x.q.cost_range[s] = text(f.cost_range[s]);
        x.q.objective_at[s] = text(f.objective_at[s]);
        x.limit[s] = f.limit[s];
    }
}

// The figures of one arithmetic into the report.
template <class N> void report(const Model& md, const std::vector<int>& cols, Ranging& out) {
    const auto d = Ranger<N>(md).run(cols);
    out.primal_degenerate = d.primal_degenerate, out.dual_degenerate = d.dual_degenerate;
    for (size_t i = 0; i < md.g.rows.size(); ++i) {
        Ranged r;
        r.name = md.g.rows[i];
        copy(d.rows[i], r);
        out.rows.push_back(std::move(r));
    }
    for (size_t k = 0; k < cols.size(); ++k) {
        Ranged c;
        c.name = md.g.cols[size_t(cols[k])];
        copy(d.cols[k], c);
        out.cols.push_back(std::move(c));
    }
}

} // namespace

const char* status_code(Status s) {
    switch (s) {
    case Status::basic: return "BS";
    case Status::lower: return "NL";
    case Status::upper: return "NU";
    case Status::free: return "NF";
    case Status::fixed: return "NS";
    }
    return "";
}

std::vector<lp::Q> original_x_q(const lp::Mapping& map, const lp::Problem& p) {
    std::vector<lp::Q> x;
    if (!lp::exact(p)) return x;
    auto at = [&](int j) { return *lp::exact_x(p, j); };
    for (const lp::Mapping::Col& c : map.cols) {
        switch (c.kind) {
        case Kind::shift: x.push_back(lp::decimal(c.v) + at(c.j)); break;
        case Kind::mirror: x.push_back(lp::decimal(c.v) - at(c.j)); break;
        case Kind::split: x.push_back(at(c.j) - at(c.j + 1)); break;
        case Kind::fixed: x.push_back(lp::decimal(c.v)); break;
        }
    }
    return x;
}

Ranging ranging(const lp::Problem& p, const lp::General& g, const lp::Mapping& map,
                const std::vector<int>& cols) {
    Ranging out;
    // Only the form that map describes can be read back.
    if (map.rows.size() != size_t(p.m) + 1 || map.cols.size() != g.cols.size() ||
        g.rows.size() != g.a.size())
        return out;
    const Model md(p, g, map);
    if (lp::exact(p))
        report<Fractions>(md, cols, out);
    else
        report<Doubles>(md, cols, out);
    return out;
}

} // namespace res
