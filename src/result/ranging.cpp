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

namespace res {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// A tableau entry smaller than this moves nothing, as a pivot would judge it.
constexpr double TINY = 1e-9;

using Kind = lp::Mapping::Kind;

// x + y, where what cancels to within the rounding of its terms is exactly 0, as the
// analysis of the program's form judges it.
double add(double x, double y) {
    const double s = x + y;
    if (std::isinf(s)) return s;
    return std::fabs(s) <= lp::EPS * std::max(std::fabs(x), std::fabs(y)) ? 0.0 : s;
}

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
    double beta(int l) const { return p.a[l][p.n + 1]; }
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

// What moves when an element's activity moves by one unit with the other non-basic
// variables kept: right-hand sides of the program's rows, and a non-basic column.
struct Drive {
    std::vector<std::pair<int, double>> rhs; // (program row, change of its right-hand side)
    int col = 0;                             // a non-basic main column that moves, 0 none
    double dcol = 0;
    double constant = 0; // what the objective's constant gains
};

// The basic variables' change per unit, by tableau row.
std::vector<double> basic_change(const Model& md, const Drive& d) {
    const lp::Problem& p = md.p;
    std::vector<double> w(size_t(p.m) + 1, 0.0);
    for (int l = 1; l <= p.m; ++l) {
        double s = 0;
        for (auto [r, db] : d.rhs) s += db * p.sign[r] * p.a[l][p.bn[r]];
        if (d.col) s -= d.dcol * p.a[l][d.col];
        w[size_t(l)] = s;
    }
    return w;
}

double marginal(const Model& md, const Drive& d) {
    const lp::Problem& p = md.p;
    double y = d.constant;
    for (auto [r, db] : d.rhs) y = add(y, db * lp::dual_estimate(p, r));
    if (d.col) y = add(y, -d.dcol * p.a[p.m + 1][d.col]);
    return y;
}

// The first basic variable to reach its bound as the change w goes down (0) and up (1):
// the steps, and the tableau rows (0 for none). What e or a free column owns bounds nothing.
void ratio(const Model& md, const std::vector<double>& w, int e, int e2, double step[2],
           int at[2]) {
    const lp::Problem& p = md.p;
    step[0] = step[1] = inf, at[0] = at[1] = 0;
    for (int l = 1; l <= p.m; ++l) {
        const int o = md.owner[size_t(p.bc[l])];
        if (o == e || o == e2 || (o >= 0 && md.free_col[size_t(o)])) continue;
        const double v = w[size_t(l)];
        if (std::fabs(v) <= TINY) continue;
        // An artificial variable stays at 0 either way.
        const double b = p.bc[l] > p.n1 ? 0.0 : std::max(md.beta(l), 0.0);
        for (int side = 0; side < 2; ++side) {
            if (p.bc[l] <= p.n1 && (side == 1) != (v < 0)) continue;
            const double t = b / std::fabs(v);
            if (t < step[side]) step[side] = t, at[side] = l;
        }
    }
}

std::string limit_name(const Model& md, int col) {
    const int o = col > 0 ? md.owner[size_t(col)] : -1;
    return o >= 0 ? md.name(o) : std::string();
}

// A non-basic element: its bound moved while the basis stays primal feasible.
void bound_range(const Model& md, int e, const Drive& d, Ranged& x) {
    const std::vector<double> w = basic_change(md, d);
    double step[2];
    int at[2];
    ratio(md, w, e, e, step, at);
    x.marginal = marginal(md, d);
    x.activity_range[0] = add(x.activity, -step[0]);
    x.activity_range[1] = add(x.activity, step[1]);
    for (int side = 0; side < 2; ++side)
        x.limit[side] = at[side] ? limit_name(md, md.p.bc[at[side]]) : std::string();
    const bool max = md.g.max;
    if (x.status == Status::free)
        x.cost_range[0] = x.cost_range[1] = x.cost;
    else if (x.status == Status::fixed)
        x.cost_range[0] = -inf, x.cost_range[1] = inf;
    else if ((x.status == Status::lower) != max)
        x.cost_range[0] = add(x.cost, -x.marginal), x.cost_range[1] = inf;
    else
        x.cost_range[0] = -inf, x.cost_range[1] = add(x.cost, -x.marginal);
}

// A basic element: the range of its cost with the basis dual feasible, and its value in the
// basis that the entering variable makes at each end.
void cost_range(const Model& md, int e, Ranged& x) {
    const lp::Problem& p = md.p;
    const std::vector<std::pair<int, double>> f = md.form(e);
    double lo = -inf, hi = inf;
    int qlo = 0, qhi = 0;
    double glo = 0, ghi = 0;
    for (int q = 1; q <= p.n1; ++q) {
        if (p.nb[q] != 0 || md.owner[size_t(q)] == e) continue;
        // The change of q's estimate per unit of the element's cost.
        double gq = 0;
        for (auto [c, k] : f) {
            if (const int l = md.brow[size_t(c)])
                gq += k * p.a[l][q];
            else if (c == q)
                gq -= k;
        }
        if (std::fabs(gq) <= TINY) continue;
        const double t = -p.a[p.m + 1][q] / gq;
        if (p.pr * gq > 0) {
            if (std::max(t, 0.0) < hi) hi = std::max(t, 0.0), qhi = q, ghi = gq;
        } else if (std::min(t, 0.0) > lo)
            lo = std::min(t, 0.0), qlo = q, glo = gq;
    }
    x.cost_range[0] = add(x.cost, lo), x.cost_range[1] = add(x.cost, hi);
    const int qs[2] = {qlo, qhi};
    const double gs[2] = {glo, ghi};
    for (int side = 0; side < 2; ++side) {
        const int q = qs[side];
        x.limit[side] = limit_name(md, q);
        if (!q) {
            x.activity_range[side] = x.activity;
            continue;
        }
        // q enters, from 0 upwards; the element itself is free meanwhile.
        std::vector<double> w(size_t(p.m) + 1);
        for (int l = 1; l <= p.m; ++l) w[size_t(l)] = -p.a[l][q];
        double step[2];
        int at[2];
        ratio(md, w, e, md.owner[size_t(q)], step, at);
        const double rate = -gs[side];
        x.activity_range[side] =
            step[1] == inf ? (rate > 0 ? inf : -inf) : add(x.activity, rate * step[1]);
    }
}

Drive drive(const Model& md, int e, Status s) {
    const lp::Problem& p = md.p;
    Drive d;
    if (e < md.rows) {
        for (int r = 1; r <= p.m; ++r) {
            const lp::Mapping::Row& from = md.map.rows[size_t(r)];
            if (from.bound || from.k != e) continue;
            const bool ge = lp::is_ge(p.ent.s[r]), le = lp::is_le(p.ent.s[r]);
            if (s == Status::fixed || (s == Status::lower && ge) || (s == Status::upper && le))
                d.rhs.push_back({r, 1.0});
        }
        return d;
    }
    const int j = e - md.rows;
    const lp::Mapping::Col& c = md.map.cols[size_t(j)];
    switch (c.kind) {
    case Kind::shift:
        if (p.nb[c.j] == 0)
            d.col = c.j, d.dcol = 1;
        else
            for (int r = 1; r <= p.m; ++r)
                if (md.map.rows[size_t(r)].bound && md.map.rows[size_t(r)].k == j)
                    d.rhs.push_back({r, 1.0});
        break;
    case Kind::mirror: d.col = c.j, d.dcol = -1; break;
    case Kind::split: d.col = c.j, d.dcol = 1; break;
    case Kind::fixed:
        // Its value sits in every row it is in, and in the constant.
        d.constant = md.g.c[size_t(j)];
        for (int r = 1; r <= p.m; ++r) {
            const lp::Mapping::Row& from = md.map.rows[size_t(r)];
            if (from.bound) continue;
            for (auto [k, v] : md.g.a[size_t(from.k)])
                if (k == j) d.rhs.push_back({r, -v});
        }
        break;
    }
    return d;
}

Status row_status(const Model& md, int i) {
    const lp::Problem& p = md.p;
    if (md.g.row_lo[size_t(i)] == md.g.row_hi[size_t(i)]) return Status::fixed;
    for (int r = 1; r <= p.m; ++r) {
        const lp::Mapping::Row& from = md.map.rows[size_t(r)];
        if (from.bound || from.k != i || !md.active(r)) continue;
        return lp::is_ge(p.ent.s[r]) ? Status::lower : Status::upper;
    }
    return Status::basic;
}

Status col_status(const Model& md, int j) {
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

void finish(const Model& md, int e, Ranged& x) {
    if (x.status == Status::basic) {
        x.marginal = 0;
        cost_range(md, e, x);
    } else
        bound_range(md, e, drive(md, e, x.status), x);
    // The objective at the ends, as the report of bounds and costs states it.
    const double F = criterion(md.p);
    for (int side = 0; side < 2; ++side) {
        const double sgn = side ? 1 : -1;
        double& o = x.objective_at[side];
        if (x.status != Status::basic) {
            const double v = x.activity_range[side];
            o = std::isinf(v) ? (std::fabs(x.marginal) <= TINY ? F : sgn * x.marginal * inf)
                              : add(F, x.marginal * add(v, -x.activity));
        } else {
            const double c = x.cost_range[side];
            o = std::isinf(c) ? (std::fabs(x.activity) <= TINY ? F : sgn * x.activity * inf)
                              : add(F, add(c, -x.cost) * x.activity);
        }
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

Ranging ranging(const lp::Problem& p, const lp::General& g, const lp::Mapping& map,
                const std::vector<int>& cols) {
    Ranging out;
    // Only the form that map describes can be read back.
    if (map.rows.size() != size_t(p.m) + 1 || map.cols.size() != g.cols.size() ||
        g.rows.size() != g.a.size())
        return out;
    const Model md(p, g, map);
    const std::vector<double> x = lp::original_x(map, p.xopt);
    for (size_t i = 0; i < g.rows.size(); ++i) {
        Ranged r;
        r.name = g.rows[i];
        r.lower = g.row_lo[i], r.upper = g.row_hi[i];
        for (auto [j, v] : g.a[i]) r.activity = add(r.activity, v * x[size_t(j)]);
        r.status = row_status(md, int(i));
        finish(md, int(i), r);
        out.rows.push_back(std::move(r));
    }
    double big = 1;
    for (int l = 1; l <= p.m; ++l) big = std::max(big, std::fabs(md.beta(l)));
    for (int l = 1; l <= p.m; ++l) {
        const int o = md.owner[size_t(p.bc[l])];
        if (!(o >= 0 && md.free_col[size_t(o)]) && std::fabs(md.beta(l)) <= lp::FEAS_TOL * big)
            out.primal_degenerate = true;
    }
    for (int j : cols) {
        Ranged c;
        c.name = g.cols[size_t(j)];
        c.lower = g.col_lo[size_t(j)], c.upper = g.col_hi[size_t(j)];
        c.activity = x[size_t(j)];
        c.cost = g.c[size_t(j)];
        c.status = col_status(md, j);
        finish(md, md.rows + j, c);
        out.cols.push_back(std::move(c));
    }
    double cbig = 1;
    for (int j = 1; j <= p.n1; ++j) cbig = std::max(cbig, std::fabs(p.c[j]));
    for (const auto* list : {&out.rows, &out.cols})
        for (const Ranged& x : *list)
            if (x.status != Status::basic && x.status != Status::fixed &&
                std::fabs(x.marginal) <= lp::FEAS_TOL * cbig)
                out.dual_degenerate = true;
    return out;
}

} // namespace res
