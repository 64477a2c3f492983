// The check of a method's end on the problem as entered: the basis factored afresh in long
// double, its levels, estimates and, where the verdict rests on them, a column or a row of
// the tableau computed from the data.
#include "solver/check.h"
#include "solver/exact.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lp {

namespace {

using LD = long double;

// How far below 0, relative to the terms it is summed from, a level may come out of the
// factorisation and still be rounding of the double tableau it judges; and how far an
// estimate may improve. Long double carries eleven more bits than the tableau: a basis whose
// inverse grew to 1e6 still leaves its values exact to far below these.
constexpr LD LEVEL_TOL = 1e-9L;
constexpr LD COST_TOL = 1e-11L;
// What long double's rounding leaves of an exact zero, relative to the terms it came from: a
// thousand of its 1e-19 steps in one elimination step; in a product with B^-1, whose entries
// carry the elimination's error grown by the basis' condition, a ten-millionth of double's
// EPS more. The data have 17 digits at most, and a genuine value that cancels further than
// that is beyond what the data can tell from 0.
constexpr LD RESIDUE = 1e-16L;
constexpr LD RESIDUE_PRODUCT = 1e-15L;

// The canonical form laid from the problem as entered, with each slack and starting
// column's row and the entries' largest magnitudes.
struct Canon {
    int m = 0, n = 0;
    std::vector<LD> a;                // rows 0..m, columns 0..n+1 (the right-hand sides)
    std::vector<int> unit;            // each column's only row when it is a slack or starting one
    std::vector<LD> rowamax, colamax; // each row's largest |a| of a main variable; each column's
    // What it was laid from: a run's every end is judged on the same form, laid once.
    bool valid = false;
    long laid = 0; // how many forms were laid before this one
    std::vector<int> key;
    std::vector<double> data;
    LD& at(int i, int j) { return a[size_t(i) * size_t(n + 2) + size_t(j)]; }
};

// The inverse of one basis of a canonical form, and what it gives.
struct Basis {
    int m = 0, n = 0;
    const Canon* c = nullptr;
    std::vector<LD> inv; // B^-1, rows and columns 0..m
    std::vector<LD> x, y;
    std::vector<LD> scale;       // each basic level's scale: its row's, or the plan's
    std::vector<LD> rowmax;      // each row's largest |B^-1| entry; empty until asked for
    std::vector<LD> z, zmag;     // each column's estimate and the size of its terms
    bool blocks = false;         // inv from the kernel: a row's nonzeros are the kernel's rows, and
    std::vector<int> urow;       // a unit column's position its own row
    std::vector<int> bcol, kcol; // each position's column; the kernel's columns
    std::vector<char> done;      // a unit column's row of inv is filled in
    std::vector<char> unsure;    // a unit column's level its bound says may be rounding of 0
    std::vector<LD> r, mag, size;
    std::vector<LD> g; // the elimination's working rows
    std::vector<int> pos, row, cover, nz, cols;
    long laid = -1; // the form inv was computed on, and its basis
    std::vector<int> of;
    LD ymax = 0;
    LD at(int i, int j) const { return c->a[size_t(i) * size_t(n + 2) + size_t(j)]; }
    LD& bi(int i, int k) { return inv[size_t(i) * size_t(m + 1) + size_t(k)]; }
    int unit(int j) const { return c->unit[size_t(j)]; }
};

void canon_key(const Problem& p, std::vector<int>& key) {
    const Entered& e = p.ent;
    key.assign({p.m, p.n, e.m, e.n, p.n1});
    for (int i = 1; i <= p.m; ++i) key.insert(key.end(), {p.sign[i], p.flip[i], p.bd[i], p.bn[i]});
}

// Whether the form f holds was laid from what p holds now.
bool same_source(const Problem& p, Canon& f, std::vector<int>& key) {
    if (!f.valid) return false;
    canon_key(p, key);
    if (key != f.key) return false;
    const Entered& e = p.ent;
    const size_t w = size_t(e.n) + 1;
    for (int i = 1; i <= p.m; ++i)
        if (std::memcmp(&e.a[i][1], &f.data[size_t(i - 1) * w], sizeof(double) * size_t(e.n)) !=
                0 ||
            std::memcmp(&e.b[i], &f.data[size_t(i - 1) * w + size_t(e.n)], sizeof(double)) != 0)
            return false;
    return true;
}

// The canonical form as kanf and oprisp make it, from the problem as entered and the
// multipliers, slack and starting columns they recorded. False when the tableau's columns are
// not all accounted for that way: then there is nothing to judge it against.
bool lay(const Problem& p, Canon& f) {
    const Entered& e = p.ent;
    const int m = p.m, n = p.n;
    if (e.m != m || e.n > n || m < 1) return false;
    f.m = m, f.n = n;
    f.a.assign(size_t(m + 1) * size_t(n + 2), 0);
    std::vector<char> known(size_t(n + 1), 0);
    for (int j = 1; j <= e.n; ++j) known[size_t(j)] = 1;
    f.unit.assign(size_t(n + 1), 0);
    for (int i = 1; i <= m; ++i) {
        const int s = p.sign[i], fl = p.flip[i];
        if ((s != 1 && s != -1) || (fl != 1 && fl != -1)) return false;
        for (int j = 1; j <= e.n; ++j) f.at(i, j) = LD(s) * LD(e.a[i][j]);
        f.at(i, n + 1) = LD(s) * LD(e.b[i]);
        if (p.bd[i] != 0) {
            const int col = std::abs(int(p.bd[i]));
            if (col <= e.n || col > n || known[size_t(col)]) return false;
            f.at(i, col) = LD(p.bd[i] > 0 ? 1 : -1) * LD(s * fl);
            known[size_t(col)] = 1;
            f.unit[size_t(col)] = i;
        }
    }
    // The artificial columns: each the unit column of the row it started basic in.
    for (int i = 1; i <= m; ++i) {
        const int col = p.bn[i];
        if (col > p.n1 && col <= n && p.n1 < n && !known[size_t(col)]) {
            f.at(i, col) = 1;
            known[size_t(col)] = 1;
            f.unit[size_t(col)] = i;
        }
    }
    for (int j = 1; j <= n; ++j)
        if (!known[size_t(j)]) return false;
    // Taken on the data in double, which long double holds exactly; the other columns'
    // only entry is 1 or -1.
    std::vector<double> col(size_t(e.n + 1), 0);
    f.rowamax.assign(size_t(m + 1), 0);
    for (int i = 1; i <= m; ++i) {
        double row = 0;
        for (int j = 1; j <= e.n; ++j) {
            const double v = std::fabs(e.a[i][j]);
            col[size_t(j)] = std::max(col[size_t(j)], v);
            row = std::max(row, v);
        }
        f.rowamax[size_t(i)] = row;
    }
    f.colamax.assign(size_t(n + 1), 1);
    for (int j = 1; j <= e.n; ++j) f.colamax[size_t(j)] = col[size_t(j)];
    return true;
}

// The canonical form of p for f, laid anew only when what it is laid from changed.
bool canonical(const Problem& p, Basis& f) {
    thread_local Canon form;
    thread_local std::vector<int> key;
    if (!same_source(p, form, key)) {
        form.valid = false;
        if (!lay(p, form)) return false;
        canon_key(p, form.key);
        const Entered& e = p.ent;
        const size_t w = size_t(e.n) + 1;
        form.data.assign(size_t(p.m) * w, 0);
        for (int i = 1; i <= p.m; ++i) {
            std::memcpy(&form.data[size_t(i - 1) * w], &e.a[i][1], sizeof(double) * size_t(e.n));
            form.data[size_t(i - 1) * w + size_t(e.n)] = e.b[i];
        }
        form.valid = true;
        ++form.laid;
    }
    f.c = &form;
    f.m = form.m, f.n = form.n;
    return true;
}

// Gauss-Jordan elimination with partial pivoting on the r x 2r matrix g = [M | I], what is
// within RESIDUE of its terms stored as 0; its right half is then M^-1. False for a singular
// M. A basis is mostly unit columns: only the pivot row's nonzeros change a row, and a zero
// of it would leave every entry as it is.
bool gauss_jordan(std::vector<LD>& g, int r, std::vector<int>& nz) {
    const int w = 2 * r;
    auto G = [&](int i, int j) -> LD& { return g[size_t(i) * size_t(w) + size_t(j)]; };
    nz.reserve(size_t(w));
    for (int c = 0; c < r; ++c) {
        int q = c;
        for (int i = c + 1; i < r; ++i)
            if (std::fabs(G(i, c)) > std::fabs(G(q, c))) q = i;
        if (G(q, c) == 0) return false;
        if (q != c)
            for (int j = 0; j < w; ++j) std::swap(G(q, j), G(c, j));
        const LD piv = G(c, c);
        nz.clear();
        for (int j = 0; j < w; ++j)
            if (G(c, j) != 0) {
                G(c, j) /= piv;
                nz.push_back(j);
            }
        for (int i = 0; i < r; ++i) {
            if (i == c || G(i, c) == 0) continue;
            const LD t = G(i, c);
            for (int j : nz) {
                const LD x = G(i, j), ty = t * G(c, j), d = x - ty;
                G(i, j) = std::fabs(d) <= RESIDUE * std::max(std::fabs(x), std::fabs(ty)) ? 0 : d;
            }
        }
    }
    return true;
}

// B^-1 by Gauss-Jordan elimination with partial pivoting; false for a singular basis.
bool invert(const Problem& p, Basis& f) {
    const int m = f.m, w = 2 * m;
    std::vector<LD> g(size_t(m) * size_t(w), 0);
    auto G = [&](int i, int j) -> LD& { return g[size_t(i) * size_t(w) + size_t(j)]; };
    for (int i = 0; i < m; ++i) {
        for (int k = 0; k < m; ++k) {
            const int col = p.bc[k + 1];
            if (col < 1 || col > f.n) return false;
            G(i, k) = f.at(i + 1, col);
        }
        G(i, m + i) = 1;
    }
    std::vector<int> nz;
    if (!gauss_jordan(g, m, nz)) return false;
    f.inv.assign(size_t(m + 1) * size_t(m + 1), 0);
    f.rowmax.assign(size_t(m + 1), 0);
    f.blocks = false;
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < m; ++k) {
            f.bi(i + 1, k + 1) = G(i, m + k);
            f.rowmax[size_t(i + 1)] = std::max(f.rowmax[size_t(i + 1)], std::fabs(G(i, m + k)));
        }
    return true;
}

// B^-1 from the basis' kernel alone. A slack or starting column in the basis is the unit
// column of its row, so with those rows and columns last B is block triangular, [K 0; L D]
// with D diagonal, and B^-1 = [K^-1 0; -D^-1 L K^-1  D^-1]. K, the main variables' columns on
// the rows no unit column covers, is eliminated as invert eliminates the whole basis; a unit
// column's row of B^-1 is a product with K^-1, made by unit_row when asked for. The same
// inverse to long double's rounding at a fraction of the work: a basis near an optimum keeps
// most of its slacks. False when it is singular, two unit columns sharing a row among the ways.
bool invert_kernel(const Problem& p, Basis& f) {
    const int m = f.m;
    f.blocks = false;
    f.cover.assign(size_t(m + 1), 0);
    f.pos.clear();
    for (int k = 1; k <= m; ++k) {
        const int col = p.bc[k];
        if (col < 1 || col > f.n) return false;
        const int u = f.unit(col);
        if (u == 0) {
            f.pos.push_back(k);
            continue;
        }
        if (f.cover[size_t(u)] != 0) return false;
        f.cover[size_t(u)] = k;
    }
    f.row.clear();
    for (int i = 1; i <= m; ++i)
        if (f.cover[size_t(i)] == 0) f.row.push_back(i);
    const int r = int(f.pos.size()), w = 2 * r;
    f.g.assign(size_t(r) * size_t(w), 0);
    auto G = [&](int i, int j) -> LD& { return f.g[size_t(i) * size_t(w) + size_t(j)]; };
    for (int i = 0; i < r; ++i) {
        for (int k = 0; k < r; ++k) G(i, k) = f.at(f.row[size_t(i)], p.bc[f.pos[size_t(k)]]);
        G(i, r + i) = 1;
    }
    if (!gauss_jordan(f.g, r, f.nz)) return false;
    f.inv.assign(size_t(m + 1) * size_t(m + 1), 0);
    for (int k = 0; k < r; ++k)
        for (int i = 0; i < r; ++i) f.bi(f.pos[size_t(k)], f.row[size_t(i)]) = G(k, r + i);
    f.bcol.assign(p.bc, p.bc + m + 1);
    f.kcol.clear();
    for (int k : f.pos) f.kcol.push_back(p.bc[k]);
    for (int s = 1; s <= m; ++s)
        if (f.cover[size_t(s)] != 0)
            f.bi(f.cover[size_t(s)], s) = 1 / f.at(s, p.bc[f.cover[size_t(s)]]);
    f.done.assign(size_t(m + 1), 0);
    f.urow.assign(size_t(m + 1), 0);
    for (int i = 1; i <= m; ++i)
        if (f.cover[size_t(i)] != 0) f.urow[size_t(f.cover[size_t(i)])] = i;
    f.rowmax.clear();
    f.blocks = true;
    return true;
}

// Row u of B^-1 for a unit column's position u, -D^-1 L K^-1 on the kernel's rows, made
// when first asked for: most ends need none of them.
void unit_row(Basis& f, int u) {
    if (!f.blocks || f.urow[size_t(u)] == 0 || f.done[size_t(u)]) return;
    f.done[size_t(u)] = 1;
    const int s = f.urow[size_t(u)], r = int(f.kcol.size()), w = 2 * r;
    const LD d = f.at(s, f.bcol[size_t(u)]);
    for (int i = 0; i < r; ++i) {
        LD v = 0, mag = 0;
        for (int k = 0; k < r; ++k) {
            const LD l = f.at(s, f.kcol[size_t(k)]);
            if (l == 0) continue;
            const LD t = l * f.g[size_t(k) * size_t(w) + size_t(r + i)];
            v += t;
            mag += std::fabs(t);
        }
        f.bi(u, f.row[size_t(i)]) = std::fabs(v) <= RESIDUE * mag ? 0 : -v / d;
    }
}

void unit_rows(Basis& f) {
    for (int i = 1; i <= f.m; ++i) unit_row(f, i);
}

// Calls fn(k) for the columns k of row i of B^-1 that may be nonzero, in their order.
template <class Fn> void row_terms(const Basis& f, int i, Fn fn) {
    if (!f.blocks) {
        for (int k = 1; k <= f.m; ++k) fn(k);
        return;
    }
    const int s = f.urow[size_t(i)];
    bool own = s != 0;
    for (int k : f.row) {
        if (own && s < k) fn(s), own = false;
        fn(k);
    }
    if (own) fn(s);
}

// Each row's largest |B^-1| entry, for the tolerances of B^-1 A.
LD rowmax(Basis& f, int i) {
    if (f.rowmax.empty()) {
        unit_rows(f);
        f.rowmax.assign(size_t(f.m + 1), 0);
        for (int r = 1; r <= f.m; ++r)
            for (int k = 1; k <= f.m; ++k)
                f.rowmax[size_t(r)] = std::max(f.rowmax[size_t(r)], std::fabs(f.bi(r, k)));
    }
    return f.rowmax[size_t(i)];
}

// A residual of the refinement: what is within a few of long double's steps of its terms is
// their rounding, and refining on it would only put residues where exact zeros were.
LD residual(LD v, LD size) { return std::fabs(v) <= 1e-18L * size ? 0 : v; }

// The levels x_B = B^-1 b, refined once on the residual, with the size of their terms; and
// the duals y = c_B B^-1, refined the same way. Every sum takes its terms in the order of
// its index, whichever loop runs outside; a zero term is left out, as adding it changes no
// sum that starts from +0 (and the sign of a zero residual reaches no level).
void solve(const Problem& p, Basis& f, const double* cost) {
    const int m = f.m, rhs = f.n + 1;
    f.x.assign(size_t(m + 1), 0);
    f.y.assign(size_t(m + 1), 0);
    std::vector<LD>& r = f.r;
    std::vector<LD>& mag = f.mag;
    std::vector<LD>& size = f.size;
    r.assign(size_t(m + 1), 0);
    mag.assign(size_t(m + 1), 0);
    size.assign(size_t(m + 1), 0);
    std::vector<int>& nz = f.nz;
    for (int i = 1; i <= m; ++i) {
        if (f.blocks && f.urow[size_t(i)] != 0) continue;
        LD x = 0, g = 0;
        row_terms(f, i, [&](int k) {
            const LD v = f.bi(i, k), b = f.at(k, rhs);
            if (v == 0 || b == 0) return;
            const LD t = v * b;
            x += t;
            g += std::fabs(t);
        });
        f.x[size_t(i)] = x;
        mag[size_t(i)] = g;
    }
    if (f.blocks) {
        // A unit column's level from its own row, (b_s - L x_K) / d, and a bound on the size
        // of its terms in B^-1 b: |B^-1| is at most |D^-1| |L| |K^-1| there.
        f.unsure.assign(size_t(m + 1), 0);
        for (int i = 1; i <= m; ++i) {
            const int s = f.urow[size_t(i)];
            if (s == 0) continue;
            LD v = f.at(s, rhs), g = std::fabs(v);
            for (size_t k = 0; k < f.kcol.size(); ++k) {
                const LD l = f.at(s, f.kcol[k]);
                if (l == 0) continue;
                const int q = f.pos[k];
                v -= l * f.x[size_t(q)];
                g += std::fabs(l) * mag[size_t(q)];
            }
            f.x[size_t(i)] = v / f.at(s, f.bcol[size_t(i)]);
            mag[size_t(i)] = g * (1 + 1e-12L);
        }
    }
    // The residual b - B x, row by row, its terms in the order of the basis: in a basis
    // laid out by the kernel, a row meets the kernel's columns and its own unit column only.
    for (int k = 1; k <= m; ++k) {
        LD v = f.at(k, rhs), sz = std::fabs(v);
        auto term = [&](int i) {
            const LD xi = f.x[size_t(i)];
            if (xi == 0) return;
            const LD a = f.at(k, p.bc[i]);
            if (a == 0) return;
            const LD t = a * xi;
            v -= t;
            sz += std::fabs(t);
        };
        if (!f.blocks) {
            for (int i = 1; i <= m; ++i) term(i);
        } else {
            const int own = f.cover[size_t(k)];
            bool left = own != 0;
            for (int i : f.pos) {
                if (left && own < i) term(own), left = false;
                term(i);
            }
            if (left) term(own);
        }
        r[size_t(k)] = v;
        size[size_t(k)] = sz;
    }
    nz.clear();
    for (int k = 1; k <= m; ++k) {
        r[size_t(k)] = residual(r[size_t(k)], size[size_t(k)]);
        if (r[size_t(k)] != 0) nz.push_back(k);
    }
    if (!nz.empty()) unit_rows(f);
    for (int i = 1; i <= m; ++i) {
        LD x = f.x[size_t(i)];
        for (int k : nz) x += f.bi(i, k) * r[size_t(k)];
        if (std::fabs(x) <= RESIDUE_PRODUCT * mag[size_t(i)]) {
            // A unit column's level within its bound may be what factored's would call 0:
            // kept, and judged both ways.
            if (f.blocks && f.urow[size_t(i)] != 0)
                f.unsure[size_t(i)] = 1;
            else
                x = 0;
        }
        f.x[size_t(i)] = x;
    }
    // A main variable is judged against the plan's largest level (and 1), as feasible()
    // judges it; a slack or an artificial variable against its row's right-hand side and
    // its coefficients at that level: a row of small numbers keeps its own small scale.
    const Entered& e = p.ent;
    LD xmax = 1;
    for (int i = 1; i <= m; ++i)
        if (p.bc[i] <= e.n) xmax = std::max(xmax, std::fabs(f.x[size_t(i)]));
    f.scale.assign(size_t(m + 1), xmax);
    for (int i = 1; i <= m; ++i) {
        if (p.bc[i] <= e.n) continue;
        // Rounding is monotone: the largest coefficient times xmax is the largest product.
        const int row = f.unit(p.bc[i]);
        f.scale[size_t(i)] = std::max(std::fabs(f.at(row, rhs)), f.c->rowamax[size_t(row)] * xmax);
    }

    std::fill(mag.begin(), mag.end(), 0);
    for (int i = 1; i <= m; ++i) {
        const LD c = cost[p.bc[i]];
        if (c == 0) continue;
        unit_row(f, i);
        row_terms(f, i, [&](int k) {
            const LD v = f.bi(i, k);
            if (v == 0) return;
            const LD t = c * v;
            f.y[size_t(k)] += t;
            mag[size_t(k)] += std::fabs(t);
        });
    }
    std::vector<int>& ynz = f.cols;
    ynz.clear();
    for (int k = 1; k <= m; ++k)
        if (f.y[size_t(k)] != 0) ynz.push_back(k);
    nz.clear();
    for (int i = 1; i <= m; ++i) {
        const int col = p.bc[i], u = f.unit(col);
        LD v = cost[col], sz = std::fabs(v);
        auto term = [&](int k) {
            const LD a = f.at(k, col);
            if (a == 0) return;
            const LD t = f.y[size_t(k)] * a;
            v -= t;
            sz += std::fabs(t);
        };
        if (u != 0) {
            if (f.y[size_t(u)] != 0) term(u);
        } else {
            for (int k : ynz) term(k);
        }
        r[size_t(i)] = residual(v, sz);
        if (r[size_t(i)] != 0) nz.push_back(i);
    }
    for (int i : nz) {
        unit_row(f, i);
        row_terms(f, i, [&](int k) { f.y[size_t(k)] += r[size_t(i)] * f.bi(i, k); });
    }
    f.ymax = 0;
    for (int k = 1; k <= m; ++k) {
        if (std::fabs(f.y[size_t(k)]) <= RESIDUE_PRODUCT * mag[size_t(k)]) f.y[size_t(k)] = 0;
        f.ymax = std::max(f.ymax, std::fabs(f.y[size_t(k)]));
    }

    // Every column's estimate y a_j - c_j, as zfunk defines it, with the size of its terms,
    // over the rows whose dual is not 0, in their order. The main variables' row by row over
    // the form, so that it is read in its order, each column's terms still added in the order
    // of their rows; a slack or starting column has no entry but in its own row.
    const int n = f.n, main = p.ent.n;
    f.z.resize(size_t(n + 1));
    f.zmag.resize(size_t(n + 1));
    for (int j = 1; j <= n; ++j) {
        f.z[size_t(j)] = -LD(cost[j]);
        f.zmag[size_t(j)] = std::fabs(LD(cost[j]));
    }
    for (int j = main + 1; j <= n; ++j) {
        const int u = f.unit(j);
        if (u == 0 || f.y[size_t(u)] == 0) continue;
        const LD t = f.y[size_t(u)] * f.at(u, j);
        f.z[size_t(j)] += t;
        f.zmag[size_t(j)] += std::fabs(t);
    }
    // Two columns at a time down the rows, their sums held in registers: the rows' entries of
    // both share a cache line, and a sum taken to memory and back at every row cost most.
    nz.clear();
    for (int k = 1; k <= m; ++k)
        if (f.y[size_t(k)] != 0) nz.push_back(k);
    const LD* form = f.c->a.data();
    const size_t w = size_t(n + 2);
    for (int j = 1; j <= main; j += 2) {
        const bool pair = j + 1 <= main;
        LD z0 = f.z[size_t(j)], g0 = f.zmag[size_t(j)];
        LD z1 = pair ? f.z[size_t(j + 1)] : 0, g1 = pair ? f.zmag[size_t(j + 1)] : 0;
        for (int k : nz) {
            const LD yk = f.y[size_t(k)];
            const LD* at = form + size_t(k) * w + size_t(j);
            if (at[0] != 0) {
                const LD t = yk * at[0];
                z0 += t;
                g0 += std::fabs(t);
            }
            if (pair && at[1] != 0) {
                const LD t = yk * at[1];
                z1 += t;
                g1 += std::fabs(t);
            }
        }
        f.z[size_t(j)] = z0, f.zmag[size_t(j)] = g0;
        if (pair) f.z[size_t(j + 1)] = z1, f.zmag[size_t(j + 1)] = g1;
    }
}

LD colmax(const Basis& f, int j) { return f.c->colamax[size_t(j)]; }

// Column j's estimate, and how far from 0 it must be to be more than rounding: COST_TOL of
// its terms, and above the inverse's own residues.
LD estimate(const Basis& f, int j, LD& tol) {
    // A term made from a residue of B^-1 has no partner to cancel: judged against the
    // duals' and the column's size too.
    tol = std::max(COST_TOL * f.zmag[size_t(j)], RESIDUE_PRODUCT * f.ymax * colmax(f, j));
    return f.z[size_t(j)];
}

// Element (i, j) of B^-1 A, and the least size it is genuine at: EPS of its terms, as peres
// judges it, and above the inverse's residues.
LD element(Basis& f, int i, int j, LD& tol) {
    unit_row(f, i);
    LD v = 0, mag = 0;
    for (int k = 1; k <= f.m; ++k) {
        const LD t = f.bi(i, k) * f.at(k, j);
        v += t;
        mag += std::fabs(t);
    }
    tol = RESIDUE_PRODUCT * std::max(mag, rowmax(f, i) * colmax(f, j));
    return v;
}

LD level_tol(const Basis& f, int i) { return LEVEL_TOL * f.scale[size_t(i)]; }

bool level_short(const Basis& f, int i) { return f.x[size_t(i)] < -level_tol(f, i); }

bool improves(const Basis& f, int sign, int j) {
    LD tol = 0;
    const LD z = estimate(f, j, tol);
    return LD(sign) * z > tol;
}

// Whether a basic level is below 0 beyond rounding, or a column among 1..k would improve.
bool levels_short(const Problem& p, const Basis& f) {
    for (int i = 1; i <= p.m; ++i)
        if (level_short(f, i)) return true;
    return false;
}

// Whether the tableau's levels have drifted from the data's beyond what the verdict can bear.
bool unsure(const Basis& f, int i) { return f.blocks && f.unsure[size_t(i)]; }

bool drifted(const Problem& p, const Basis& f) {
    for (int i = 1; i <= p.m; ++i) {
        const LD t = LD(p.a[i][p.n + 1]);
        if (std::fabs(t - f.x[size_t(i)]) > level_tol(f, i)) return true;
        if (unsure(f, i) && std::fabs(t) > level_tol(f, i)) return true;
    }
    return false;
}

bool any_improves(const Problem& p, const Basis& f, int sign, int k) {
    for (int j = 1; j <= k; ++j)
        if (p.nb[j] != 1 && improves(f, sign, j)) return true;
    return false;
}

// The tableau laid anew: B^-1 A and B^-1 b, what is within EPS of its terms stored as 0 as
// peres stores it, a level within rounding of 0 as 0, and the objective row from the duals,
// whose estimates are kept down to COST_TOL of their terms.
void rebuild(Problem& p, Basis& f, const double* cost) {
    const int m = p.m, n = p.n, rhs = n + 1;
    basisp(p);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (p.nb[j] == 1) {
                p.a[i][j] = p.bc[i] == j ? 1.0 : 0.0;
                continue;
            }
            LD tol = 0;
            const LD v = element(f, i, j, tol);
            p.a[i][j] = std::fabs(v) <= tol ? 0.0 : double(v);
        }
        const LD x = f.x[size_t(i)];
        p.a[i][rhs] = std::fabs(x) <= level_tol(f, i) ? 0.0 : double(x);
    }
    double* z = p.a[m + 1];
    LD crit = LD(cost[rhs]);
    for (int i = 1; i <= m; ++i) crit += LD(cost[p.bc[i]]) * LD(p.a[i][rhs]);
    for (int j = 1; j <= n; ++j) {
        if (p.nb[j] == 1) {
            z[j] = 0;
            continue;
        }
        LD tol = 0;
        const LD v = estimate(f, j, tol);
        z[j] = std::fabs(v) <= tol ? 0.0 : double(v);
    }
    z[rhs] = double(crit);
    p.nb[rhs] = 0;
}

// The basis factored by invert, as every tableau laid anew is.
bool factored(Problem& p, Basis& f, const double* cost) {
    if (!canonical(p, f) || !invert(p, f)) return false;
    solve(p, f, cost);
    return true;
}

// The same from the kernel: what an end that holds is judged on. An end it finds wrong, or a
// basis it cannot factor, is judged again on factored's, which also lays the tableau anew,
// so a tableau laid anew never rests on this factorisation. The ends of one run often share
// their basis (the first phase's end and its plan confirmed, a second phase that needed no
// pivot): the inverse is kept while form and basis stay.
bool quick(Problem& p, const double* cost, Basis*& out) {
    thread_local Basis f;
    out = &f;
    if (!canonical(p, f)) return false;
    thread_local std::vector<int> now;
    now.assign(p.bc + 1, p.bc + 1 + f.m);
    if (f.laid != f.c->laid || now != f.of) {
        f.laid = -1;
        f.of = now;
        if (!invert_kernel(p, f)) return false;
        f.laid = f.c->laid;
    }
    solve(p, f, cost);
    return true;
}

// Dual steps from a rebuilt basis whose estimates allow no improvement and whose levels are
// short: each brings the most negative level into 0 by the dual ratio test over columns
// 1..k, until the basis is a plan again (or a short row has no negative element left).
void regain_plan(Problem& p, const double* cost, int k) {
    const int rhs = p.n + 1;
    for (int steps = 0; steps < 50 * (p.m + p.n); ++steps) {
        int row = 0;
        for (int i = 1; i <= p.m; ++i)
            if (p.a[i][rhs] < 0 && (row == 0 || p.a[i][rhs] < p.a[row][rhs])) row = i;
        if (row == 0) return;
        int col = 0;
        double best = INF;
        for (int j = 1; j <= k; ++j) {
            if (p.nb[j] == 1 || !(p.a[row][j] < 0) || !is_pivot(p, row, j)) continue;
            const double q = std::fabs(p.a[p.m + 1][j] / p.a[row][j]);
            if (q < best) best = q, col = j;
        }
        if (col == 0) return;
        host().pivot(p, {col, row, Pivot::Rule::dual, cost});
        step(p, col, row, cost);
        ++p.pivots;
        refactor(p, cost);
    }
}

} // namespace

void refactor(Problem& p, const double* cost) {
    if (exact(p)) return; // an exact tableau is its data
    thread_local Basis f;
    if (factored(p, f, cost)) rebuild(p, f, cost);
}

namespace {

// Whether the primal method's end is contradicted by the data, and whether for a level
// below 0; an end holds when there is no basis to judge it by.
bool primal_wrong(Problem& p, Basis& f, int sign, int k, int col, bool& short_level) {
    short_level = levels_short(p, f);
    bool wrong = short_level || drifted(p, f);
    if (col == 0) return wrong || any_improves(p, f, sign, k);
    // Unbounded along col: its estimate improves and no element of its column bounds it.
    wrong = wrong || !improves(f, sign, col);
    for (int i = 1; i <= p.m && !wrong; ++i) {
        LD tol = 0;
        wrong = element(f, i, col, tol) > tol;
    }
    return wrong;
}

bool dual_wrong(Problem& p, Basis& f, int row) {
    if (row == 0) return levels_short(p, f) || drifted(p, f);
    // No plan: the row's level is short and no column that may enter has a negative element
    // in it.
    const int k = p.n1 > 0 && p.n1 <= p.n ? p.n1 : p.n;
    bool wrong = !level_short(f, row) || unsure(f, row);
    for (int j = 1; j <= k && !wrong; ++j) {
        if (p.nb[j] == 1) continue;
        LD tol = 0;
        wrong = element(f, row, j, tol) < -tol;
    }
    return wrong;
}

} // namespace

Recheck recheck_primal(Problem& p, const double* cost, int sign, int k, int col) {
    if (exact(p)) return Recheck::holds; // an exact tableau is its data
    Basis* q = nullptr;
    bool short_level = false;
    if (quick(p, cost, q) && !primal_wrong(p, *q, sign, k, col, short_level)) return Recheck::holds;
    thread_local Basis f;
    if (!factored(p, f, cost) || !primal_wrong(p, f, sign, k, col, short_level))
        return Recheck::holds;
    rebuild(p, f, cost);
    if (short_level) regain_plan(p, cost, k);
    return Recheck::rebuilt;
}

bool confirm_plan(Problem& p, const double* cost, int k) {
    if (exact(p)) return true; // an exact tableau is its data
    Basis* q = nullptr;
    if (quick(p, cost, q) && !levels_short(p, *q) && !drifted(p, *q)) return true;
    thread_local Basis f;
    if (!factored(p, f, cost)) return true;
    const bool short_level = levels_short(p, f);
    if (!short_level && !drifted(p, f)) return true;
    rebuild(p, f, cost);
    if (!short_level) return true;
    regain_plan(p, cost, k);
    return factored(p, f, cost) && !levels_short(p, f);
}

namespace {
thread_local bool precise_run = false;
}

bool precise() { return precise_run; }
Precise::Precise(bool on) : was(precise_run) { precise_run = was || on; }
Precise::~Precise() { precise_run = was; }

Recheck recheck_dual(Problem& p, const double* cost, int, int row) {
    if (exact(p)) return Recheck::holds; // an exact tableau is its data
    Basis* q = nullptr;
    if (quick(p, cost, q) && !dual_wrong(p, *q, row)) return Recheck::holds;
    thread_local Basis f;
    if (!factored(p, f, cost) || !dual_wrong(p, f, row)) return Recheck::holds;
    rebuild(p, f, cost);
    return Recheck::rebuilt;
}

} // namespace lp
