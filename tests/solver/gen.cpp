#include "gen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gen {

const char* name(Verdict v) {
    switch (v) {
    case Verdict::optimal: return "optimal";
    case Verdict::infeasible: return "infeasible";
    case Verdict::unbounded: return "unbounded";
    case Verdict::unknown: break;
    }
    return "unknown";
}

double sig(double v, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    double d = std::strtod(buf, nullptr);
    return d == 0 ? 0.0 : d; // no "-0" in a file
}

namespace {

// splitmix64: a few lines, and the same sequence everywhere.
struct Rng {
    uint64_t s;
    Rng(const char* family, uint64_t seed) {
        uint64_t h = 0xcbf29ce484222325ull; // FNV-1a, so that families with one seed differ
        for (const char* p = family; *p; ++p) h = (h ^ uint8_t(*p)) * 0x100000001b3ull;
        s = h ^ (seed * 0x9e3779b97f4a7c15ull);
    }
    uint64_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int in(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }
    double unit() { return double(next() >> 11) * 0x1p-53; }
    bool chance(double p) { return unit() < p; }
};

using Vec = std::vector<double>;

struct Row {
    Vec a;
    std::string rel;
    double b = 0;
};

struct Draft {
    int n = 0;
    bool max = true;
    Vec c; // 0-based
    double c0 = 0;
    std::vector<Row> rows;
    Verdict built = Verdict::unknown;
    bool dual_friendly = false;
};

Draft draft(int n, bool max) {
    Draft d;
    d.n = n, d.max = max;
    d.c.assign(size_t(n), 0);
    return d;
}

// Mostly 2..20 each way; a family that needs no rational check sometimes goes to 30 x 40.
void size(Rng& r, bool big, int& m, int& n) {
    m = r.in(2, 20), n = r.in(2, 20);
    if (big && r.chance(0.15)) m = r.in(21, 30), n = r.in(21, 40);
}

// Integers or quarters: exact in binary, so that sums and multiples built from them are
// exact too and a constructed point or ray holds in the data as GLPK reads it.
double coef(Rng& r, bool quarter, double zero = 0.2) {
    if (r.chance(zero)) return 0;
    return quarter ? r.in(-40, 40) / 4.0 : double(r.in(-9, 9));
}

Vec coefs(Rng& r, int n, bool quarter, double zero = 0.2) {
    Vec a(static_cast<size_t>(n));
    for (double& v : a) v = coef(r, quarter, zero);
    return a;
}

Vec point(Rng& r, int n, double zero, int hi) {
    Vec x(static_cast<size_t>(n));
    for (double& v : x) v = r.chance(zero) ? 0 : r.in(1, hi);
    return x;
}

const char* relation(Rng& r, double le, double ge) {
    double u = r.unit();
    return u < le ? "<=" : u < le + ge ? ">=" : "==";
}

double dot(const Vec& a, const Vec& x) {
    double s = 0;
    for (size_t j = 0; j < a.size(); ++j) s += a[j] * x[j];
    return s;
}

// A row that x satisfies: tight when margin is 0, which piles rows onto one vertex.
Row admitted(Vec a, const std::string& rel, const Vec& x, double margin) {
    double act = dot(a, x);
    double b = rel == "<=" ? act + margin : rel == ">=" ? act - margin : act;
    return {std::move(a), rel, b == 0 ? 0.0 : b};
}

// Positive coefficients under a "<=": every variable is bounded, so no criterion is
// unbounded.
Row bounding(Rng& r, int n, bool quarter, const Vec& x) {
    Vec a(static_cast<size_t>(n));
    for (double& v : a) v = quarter ? r.in(1, 40) / 4.0 : r.in(1, 9);
    return admitted(std::move(a), "<=", x, quarter ? r.in(0, 40) / 4.0 : r.in(0, 5));
}

Row flipped(Row row) {
    for (double& v : row.a) v = v == 0 ? 0.0 : -v;
    row.b = row.b == 0 ? 0.0 : -row.b;
    if (row.rel != "==") row.rel = row.rel == "<=" ? ">=" : "<=";
    return row;
}

Row scaled(Row row, double k) {
    if (k < 0) return scaled(flipped(std::move(row)), -k);
    for (double& v : row.a) v *= k;
    row.b *= k;
    return row;
}

// The sum of two rows as a valid row: opposite inequalities are brought to one sense first.
Row sum(const Row& p, const Row& q) {
    Row s = p, t = q;
    if (s.rel == "==") std::swap(s, t);
    if (s.rel != "==" && t.rel != "==" && s.rel != t.rel) t = flipped(t);
    for (size_t j = 0; j < s.a.size(); ++j) s.a[j] += t.a[j];
    s.b += t.b;
    return s;
}

template <class T> void shuffle(Rng& r, std::vector<T>& v) {
    for (int i = int(v.size()) - 1; i > 0; --i) std::swap(v[size_t(i)], v[size_t(r.in(0, i))]);
}

// 0 .. n-1 in a random order.
std::vector<size_t> order(Rng& r, size_t n) {
    std::vector<size_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = i;
    shuffle(r, v);
    return v;
}

Lp finish(const char* family, uint64_t seed, Draft d) {
    Lp p;
    p.family = family, p.seed = seed, p.max = d.max;
    p.m = int(d.rows.size()), p.n = d.n;
    p.c.assign(size_t(p.n) + 2, 0);
    for (int j = 1; j <= p.n; ++j) p.c[size_t(j)] = d.c[size_t(j - 1)];
    p.c[size_t(p.n) + 1] = d.c0;
    p.a.assign(size_t(p.m) + 1, Vec(size_t(p.n) + 1, 0));
    p.b.assign(size_t(p.m) + 1, 0);
    p.rel.assign(size_t(p.m) + 1, "");
    for (int i = 1; i <= p.m; ++i) {
        const Row& row = d.rows[size_t(i - 1)];
        for (int j = 1; j <= p.n; ++j) p.a[size_t(i)][size_t(j)] = row.a[size_t(j - 1)];
        p.b[size_t(i)] = row.b;
        p.rel[size_t(i)] = row.rel;
    }
    p.built = d.built;
    p.dual_friendly = d.dual_friendly;
    return p;
}

Lp dense_le(uint64_t seed) {
    Rng r("dense_le", seed);
    int m, n;
    size(r, true, m, n);
    Draft d = draft(n, true);
    for (double& v : d.c) v = sig(1 + 99 * r.unit(), 3);
    if (r.chance(0.3)) d.c0 = sig(200 * r.unit() - 100, 3);
    for (int i = 0; i < m; ++i) {
        Vec a(static_cast<size_t>(n));
        for (double& v : a) v = r.chance(0.1) ? 0 : sig(0.1 + 99.9 * r.unit(), 3);
        d.rows.push_back({a, "<=", sig(10 + 990 * r.unit(), 4)});
    }
    // A column without a positive coefficient would make the maximum unbounded.
    for (int j = 0; j < n; ++j) {
        bool any = false;
        for (auto& row : d.rows) any = any || row.a[size_t(j)] > 0;
        if (any) continue;
        const int i = r.in(0, m - 1);
        d.rows[size_t(i)].a[size_t(j)] = sig(0.1 + 99.9 * r.unit(), 3);
    }
    d.built = Verdict::optimal;
    return finish("dense_le", seed, d);
}

// Mixed relations, coefficients and right-hand sides of both signs, all met by one point.
Draft around(Rng& r, int m, int n, bool quarter, bool bound) {
    Draft d = draft(n, r.chance(0.5));
    Vec x = point(r, n, 0.3, 5);
    for (int i = 0; i < m - (bound ? 1 : 0); ++i) {
        std::string rel = relation(r, 0.45, 0.3);
        double margin = r.chance(0.3) ? 0 : quarter ? r.in(1, 40) / 4.0 : r.in(1, 5);
        d.rows.push_back(admitted(coefs(r, n, quarter), rel, x, margin));
    }
    if (bound) d.rows.push_back(bounding(r, n, quarter, x));
    shuffle(r, d.rows);
    d.c = coefs(r, n, quarter);
    if (r.chance(0.3)) d.c0 = coef(r, quarter, 0);
    d.built = bound ? Verdict::optimal : Verdict::unknown;
    return d;
}

Lp mixed(uint64_t seed) {
    Rng r("mixed", seed);
    int m, n;
    size(r, true, m, n);
    return finish("mixed", seed, around(r, m, n, true, true));
}

// Tight rows at a vertex with many zeros (often the origin, so the right-hand sides are 0),
// repeated, multiplied, added together, and equations implied by other equations.
Lp degenerate(uint64_t seed) {
    Rng r("degenerate", seed);
    const int m = r.in(3, 20), n = r.in(2, 20);
    Draft d = draft(n, r.chance(0.5));
    Vec x = r.chance(0.3) ? Vec(size_t(n), 0) : point(r, n, 0.5, 3);
    const int nbase = r.in(1, std::max(1, (m - 1) / 2));
    // One draw per statement throughout: the order of a call's arguments is the compiler's.
    for (int i = 0; i < nbase; ++i) {
        Vec a = coefs(r, n, false, 0.25);
        const char* rel = relation(r, 0.4, 0.3);
        double margin = r.chance(0.8) ? 0 : r.in(1, 5);
        d.rows.push_back(admitted(a, rel, x, margin));
    }
    // Derived rows come from the first rows only, so their numbers stay small.
    auto base = [&] { return d.rows[size_t(r.in(0, nbase - 1))]; };
    while (int(d.rows.size()) < m - 1) {
        switch (r.in(0, 3)) {
        case 0: d.rows.push_back(base()); break;
        case 1: {
            const int k[] = {2, 3, -1, -2};
            Row src = base();
            d.rows.push_back(scaled(src, k[r.in(0, 3)]));
            break;
        }
        case 2: {
            Row p = base();
            Row q = base();
            d.rows.push_back(sum(p, q));
            break;
        }
        default: {
            std::vector<size_t> eqs;
            for (size_t i = 0; i < d.rows.size(); ++i)
                if (d.rows[i].rel == "==") eqs.push_back(i);
            if (eqs.empty()) {
                d.rows.push_back(admitted(coefs(r, n, false, 0.25), "==", x, 0));
                break;
            }
            const int k[] = {1, 2, -1};
            auto multiple = [&] {
                const Row& src = d.rows[eqs[size_t(r.in(0, int(eqs.size()) - 1))]];
                return scaled(src, k[r.in(0, 2)]);
            };
            Row e = multiple();
            Row f = multiple();
            d.rows.push_back(sum(e, f));
        }
        }
    }
    d.rows.push_back(bounding(r, n, false, x));
    shuffle(r, d.rows);
    d.c = coefs(r, n, false);
    if (r.chance(0.2)) d.c0 = coef(r, false, 0);
    d.built = Verdict::optimal;
    return finish("degenerate", seed, d);
}

// A feasible system and one row that contradicts a positive combination of its rows; in
// half of them the contradiction also needs x >= 0.
Lp infeasible(uint64_t seed) {
    Rng r("infeasible", seed);
    const int m = r.in(2, 19), n = r.in(2, 20);
    Draft d = around(r, m, n, false, r.chance(0.5));
    Vec g(size_t(n), 0);
    double h = 0;
    const std::vector<size_t> pick = order(r, d.rows.size());
    const int k = r.in(1, std::min(3, m));
    for (int t = 0; t < k; ++t) {
        const Row& row = d.rows[pick[size_t(t)]];
        // Every row brought to "<=", then added with a positive weight: g x <= h is implied.
        double s = row.rel == "<=" ? 1 : row.rel == ">=" ? -1 : r.chance(0.5) ? 1 : -1;
        s *= r.in(1, 3);
        for (int j = 0; j < n; ++j) g[size_t(j)] += s * row.a[size_t(j)];
        h += s * row.b;
    }
    if (r.chance(0.5))
        for (double& v : g)
            if (r.chance(0.3)) v -= r.in(1, 3); // smaller on x >= 0: still implied
    Row bad{g, ">=", h + r.in(1, 5)};
    const int form = r.in(0, 2);
    if (form == 1) bad = flipped(bad);
    if (form == 2) bad.rel = "==";
    d.rows.insert(d.rows.begin() + r.in(0, int(d.rows.size())), bad);
    d.built = Verdict::infeasible;
    return finish("infeasible", seed, d);
}

// A feasible point and a direction d >= 0 that every row admits and the criterion gains on.
Lp unbounded(uint64_t seed) {
    Rng r("unbounded", seed);
    const int m = r.in(2, 20), n = r.in(2, 20);
    Draft d = draft(n, r.chance(0.5));
    Vec x = point(r, n, 0.3, 5);
    const std::vector<size_t> cols = order(r, size_t(n));
    Vec ray(size_t(n), 0);
    const int along = r.in(1, std::max(1, n / 2));
    for (int t = 0; t < along; ++t) ray[cols[size_t(t)]] = 1;
    const size_t key = cols[0];
    for (int i = 0; i < m; ++i) {
        Vec a = coefs(r, n, false);
        std::string rel = relation(r, 0.4, 0.3);
        double ad = dot(a, ray);
        bool ok = rel == "<=" ? ad <= 0 : rel == ">=" ? ad >= 0 : ad == 0;
        if (!ok) {
            double want = rel == "==" ? 0 : rel == "<=" ? -r.in(0, 3) : r.in(0, 3);
            a[key] += want - ad;
        }
        d.rows.push_back(admitted(a, rel, x, r.chance(0.3) ? 0 : r.in(1, 5)));
    }
    d.c = coefs(r, n, false);
    const double gain = d.max ? 1 : -1, cd = dot(d.c, ray);
    if (gain * cd <= 0) d.c[key] += gain * r.in(1, 5) - cd;
    if (r.chance(0.2)) d.c0 = coef(r, false, 0);
    d.built = Verdict::unbounded;
    return finish("unbounded", seed, d);
}

// One-digit factors times 10^-4 .. 10^3 on every row and column of an integer problem: the
// numbers keep their few digits, so the scaled data is the scaled problem exactly.
Lp badly_scaled(uint64_t seed) {
    Rng r("scaled", seed);
    const int m = r.in(2, 20), n = r.in(2, 20);
    Draft d = around(r, m, n, false, true);
    auto factor = [&] {
        double digit = r.in(1, 9);
        return digit * std::pow(10.0, r.in(-4, 3));
    };
    Vec rs(static_cast<size_t>(m)), cs(static_cast<size_t>(n));
    for (double& v : rs) v = factor();
    for (double& v : cs) v = factor();
    for (int i = 0; i < m; ++i) {
        Row& row = d.rows[size_t(i)];
        for (int j = 0; j < n; ++j)
            row.a[size_t(j)] = sig(row.a[size_t(j)] * rs[size_t(i)] * cs[size_t(j)], 6);
        row.b = sig(row.b * rs[size_t(i)], 6);
    }
    for (int j = 0; j < n; ++j) d.c[size_t(j)] = sig(d.c[size_t(j)] * cs[size_t(j)], 6);
    return finish("scaled", seed, d);
}

// A few rows of an integer problem times 10^-12 .. 10^-7: their entries are small beside the
// other rows' in every column, yet genuine, and a ratio test that takes them for residues
// passes over the row they bound. A positive factor changes no plan.
Lp small_rows(uint64_t seed) {
    Rng r("small_rows", seed);
    const int m = r.in(2, 20), n = r.in(2, 20);
    Draft d = around(r, m, n, false, true);
    const std::vector<size_t> pick = order(r, d.rows.size());
    const int k = r.in(1, std::max(1, m / 3));
    for (int t = 0; t < k; ++t) {
        const double digit = r.in(1, 9);
        const double f = digit * std::pow(10.0, -r.in(7, 12));
        Row& row = d.rows[pick[size_t(t)]];
        for (double& v : row.a) v = sig(v * f, 6);
        row.b = sig(row.b * f, 6);
    }
    Lp p = finish("small_rows", seed, d);
    p.glpk_scaled = true;
    return p;
}

// Rows beside near twins: each twin is a row of an integer problem with every entry and its
// right-hand side moved by 10^-8 .. 10^-6 of itself, at full precision, so that the pair
// meets at a vertex far off or nowhere, and a first phase can end with an artificial variable
// at a small level. GLPK settles the verdict. Twins closer than 10^-8 leave problems whose
// verdict turns on violations of 1e-10 of a row, where GLPK's answers, its rational simplex's
// included, are not exact either.
Lp near_parallel(uint64_t seed) {
    Rng r("near_parallel", seed);
    const int m = r.in(1, 10), n = r.in(2, 20);
    Draft d = around(r, m, n, false, r.chance(0.5));
    const int k = r.in(1, std::min(3, m));
    const std::vector<size_t> pick = order(r, d.rows.size());
    for (int t = 0; t < k; ++t) {
        Row twin = d.rows[pick[size_t(t)]];
        const double eps = std::pow(10.0, -r.in(6, 8));
        auto moved = [&](double v) { return v * (1 + eps * (2 * r.unit() - 1)); };
        for (double& v : twin.a) v = moved(v);
        twin.b = twin.b == 0 && r.chance(0.5) ? eps * r.in(-5, 5) : moved(twin.b);
        if (r.chance(0.5)) twin.rel = relation(r, 0.3, 0.3);
        d.rows.push_back(twin);
    }
    shuffle(r, d.rows);
    d.built = Verdict::unknown;
    Lp p = finish("near_parallel", seed, d);
    p.digits = 17;
    p.duals_defined = false;
    return p;
}

// Everything from -9..9 and no structure, so all three outcomes come up. Right-hand sides
// lean towards the side the origin meets, or most problems would have no plan.
Lp smallint(uint64_t seed) {
    Rng r("smallint", seed);
    const int m = r.in(2, 20), n = r.in(2, 20);
    Draft d = draft(n, r.chance(0.5));
    for (int i = 0; i < m; ++i) {
        Vec a(static_cast<size_t>(n));
        for (double& v : a) v = r.in(-9, 9);
        std::string rel = relation(r, 0.65, 0.25);
        double b = rel == "<=" ? r.in(-2, 9) : rel == ">=" ? r.in(-9, 2) : r.in(-9, 9);
        d.rows.push_back({a, rel, b});
    }
    for (double& v : d.c) v = r.in(-9, 9);
    if (r.chance(0.3)) d.c0 = r.in(-9, 9);
    return finish("smallint", seed, d);
}

// Seeds 2k and 2k+1 are one problem maximised and minimised; without the bounding row one
// or both may be unbounded.
Lp minmax(uint64_t seed) {
    Rng r("minmax", seed / 2);
    int m, n;
    size(r, true, m, n);
    Draft d = around(r, m, n, true, r.chance(0.5));
    d.max = seed % 2 == 0;
    return finish("minmax", seed, d);
}

// Min with costs >= 0 or max with costs <= 0, and no equations: the slack basis is
// pseudo-optimal. Half are built around a feasible point, the others may be infeasible.
Lp dual(uint64_t seed) {
    Rng r("dual", seed);
    int m, n;
    size(r, true, m, n);
    Draft d = draft(n, r.chance(0.5));
    for (double& v : d.c) {
        v = r.chance(0.15) ? 0 : r.in(1, 40) / 4.0;
        if (d.max && v != 0) v = -v;
    }
    if (r.chance(0.3)) d.c0 = coef(r, true, 0);
    const bool feasible = r.chance(0.5);
    Vec x = point(r, n, 0.3, 5);
    for (int i = 0; i < m; ++i) {
        Vec a(static_cast<size_t>(n));
        for (double& v : a) v = r.chance(0.2) ? 0 : r.in(-10, 40) / 4.0;
        std::string rel = r.chance(0.7) ? ">=" : "<=";
        if (feasible)
            d.rows.push_back(admitted(a, rel, x, r.chance(0.3) ? 0 : r.in(1, 40) / 4.0));
        else
            d.rows.push_back({a, rel, r.in(-20, 80) / 4.0});
    }
    d.built = feasible ? Verdict::optimal : Verdict::unknown;
    d.dual_friendly = true;
    return finish("dual", seed, d);
}

// Hundredths from lo to hi.
double cents(Rng& r, int lo, int hi) { return r.in(lo, hi) / 100.0; }

Lp classroom_int(uint64_t seed, Rng& r, int m, int n) {
    Draft d = draft(n, r.chance(0.5));
    for (int i = 0; i < m; ++i) {
        Vec a(static_cast<size_t>(n));
        for (double& v : a) v = r.chance(0.2) ? 0 : r.in(-9, 9);
        std::string rel = relation(r, 0.6, 0.25);
        double b = rel == "<=" ? r.in(-2, 9) : rel == ">=" ? r.in(-9, 2) : r.in(-5, 5);
        d.rows.push_back({a, rel, b});
    }
    for (double& v : d.c) v = r.in(-9, 9);
    if (r.chance(0.3)) d.c0 = r.in(-9, 9);
    return finish("classroom", seed, d);
}

// Rows a point of small integers meets, counted in hundredths so that every right-hand side
// is exactly the two-decimal number the file writes; half of them bounded by a row of
// positive coefficients.
Lp classroom_cents(uint64_t seed, Rng& r, int m, int n) {
    Draft d = draft(n, r.chance(0.5));
    std::vector<int> x(static_cast<size_t>(n));
    for (int& v : x) v = r.chance(0.4) ? 0 : r.in(1, 4);
    const bool bound = r.chance(0.5);
    for (int i = 0; i < m; ++i) {
        const bool last = bound && i == m - 1;
        std::vector<int> a(static_cast<size_t>(n));
        for (int& v : a) v = last ? r.in(1, 999) : r.chance(0.2) ? 0 : r.in(-999, 999);
        std::string rel = last ? "<=" : relation(r, 0.5, 0.3);
        long act = 0;
        for (int j = 0; j < n; ++j) act += long(a[size_t(j)]) * x[size_t(j)];
        const long margin = r.chance(0.3) ? 0 : r.in(1, 500);
        const long b = rel == "<=" ? act + margin : rel == ">=" ? act - margin : act;
        Row row{Vec(size_t(n)), rel, b / 100.0};
        for (int j = 0; j < n; ++j) row.a[size_t(j)] = a[size_t(j)] / 100.0;
        d.rows.push_back(row);
    }
    for (double& v : d.c) v = r.chance(0.2) ? 0 : cents(r, -999, 999);
    if (r.chance(0.3)) d.c0 = cents(r, -999, 999);
    d.built = bound ? Verdict::optimal : Verdict::unknown;
    return finish("classroom", seed, d);
}

Lp classroom_dual(uint64_t seed, Rng& r, int m, int n) {
    Draft d = draft(n, r.chance(0.5));
    for (double& v : d.c) {
        v = r.chance(0.15) ? 0 : cents(r, 1, 999);
        if (d.max && v != 0) v = -v;
    }
    for (int i = 0; i < m; ++i) {
        Vec a(static_cast<size_t>(n));
        for (double& v : a) v = r.chance(0.2) ? 0 : cents(r, -300, 999);
        d.rows.push_back({a, r.chance(0.7) ? ">=" : "<=", cents(r, -2000, 8000)});
    }
    d.dual_friendly = true;
    return finish("classroom", seed, d);
}

void put(std::string& out, double v, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " %.*g", digits, v == 0 ? 0.0 : v);
    out += buf;
}

} // namespace

std::string Lp::text() const {
    std::string out = max ? "max" : "min";
    out += " " + std::to_string(m) + " " + std::to_string(n) + "\n";
    for (int j = 1; j <= n + 1; ++j) put(out, c[size_t(j)], digits);
    out += "\n";
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) put(out, a[size_t(i)][size_t(j)], digits);
        out += " " + rel[size_t(i)];
        put(out, b[size_t(i)], digits);
        out += "\n";
    }
    return out;
}

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"dense_le", 300, false, dense_le},
        {"mixed", 300, false, mixed},
        {"degenerate", 300, true, degenerate},
        {"infeasible", 300, true, infeasible},
        {"unbounded", 300, true, unbounded},
        {"scaled", 300, true, badly_scaled},
        {"smallint", 300, true, smallint},
        {"minmax", 300, false, minmax},
        {"dual", 300, false, dual},
        {"small_rows", 300, true, small_rows},
        {"near_parallel", 300, true, near_parallel},
    };
    return all;
}

Lp make(const Family& f, uint64_t seed) { return f.make(seed); }

Lp classroom(uint64_t seed) {
    Rng r("classroom", seed);
    const int m = r.in(2, 12), n = r.in(2, 12);
    switch (seed % 3) {
    case 0: return classroom_int(seed, r, m, n);
    case 1: return classroom_cents(seed, r, m, n);
    default: return classroom_dual(seed, r, m, n);
    }
}

} // namespace gen
