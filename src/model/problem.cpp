// The program's one problem, the problem as entered changed in size, and the tableau laid
// from it.
#include "model/problem.h"

#include <algorithm>
#include <cstring>

namespace lp {

Problem pb;

ExactTab* (*exact_copy)(const ExactTab*) = nullptr;
void (*exact_free)(ExactTab*) = nullptr;

ExactRef::ExactRef(const ExactRef& o) : t(o.t ? exact_copy(o.t) : nullptr) {}

ExactRef& ExactRef::operator=(const ExactRef& o) {
    if (this == &o) return *this;
    ExactTab* n = o.t ? exact_copy(o.t) : nullptr;
    if (t) exact_free(t);
    t = n;
    return *this;
}

ExactRef::~ExactRef() {
    if (t) exact_free(t);
}

void forget(Problem& p) {
    p.walk.clear(), p.walk_at.clear();
    p.w_oppl = 0;
    p.sol = Sol::none;
    std::fill(std::begin(p.xopt), std::end(p.xopt), 0.0);
}

void append_row(Problem& p) {
    Entered& e = p.ent;
    const int m = ++e.m;
    for (int j = 1; j <= e.n + 1; ++j) e.a[m][j] = 0;
    e.b[m] = 0;
    std::strcpy(e.s[m], e.pr == 1 ? ">=" : "<=");
}

void append_col(Problem& p) {
    Entered& e = p.ent;
    const int n = ++e.n;
    for (int i = 1; i <= e.m; ++i) e.a[i][n] = e.a[i][n + 1] = 0;
    e.c[n + 1] = e.c[n];
    e.c[n] = 0;
    p.namex[n].clear();
}

void delete_row(Problem& p, int i) {
    Entered& e = p.ent;
    for (int k = i; k < e.m; ++k) {
        for (int j = 1; j <= e.n + 1; ++j) e.a[k][j] = e.a[k + 1][j];
        e.b[k] = e.b[k + 1];
        // The whole relation: a one-character "=" read from a file must stay readable.
        std::memcpy(e.s[k], e.s[k + 1], sizeof e.s[k]);
    }
    --e.m;
}

void delete_col(Problem& p, int j) {
    Entered& e = p.ent;
    const int n = e.n;
    for (int i = 1; i <= e.m + 1; ++i) {
        for (int q = j; q <= n; ++q) e.a[i][q] = e.a[i][q + 1];
        e.a[i][n + 1] = 0;
    }
    for (int q = j; q <= n; ++q) e.c[q] = e.c[q + 1];
    e.c[n + 1] = 0;
    // The reports name each variable: the names go with their columns.
    for (int q = j; q < n; ++q) p.namex[q] = std::move(p.namex[q + 1]);
    p.namex[n].clear();
    p.lenx = 0;
    for (int q = 1; q < n; ++q) p.lenx = std::max<int16_t>(p.lenx, int16_t(p.namex[q].size()));
    --e.n;
}

void enter(Problem& p) {
    Entered& e = p.ent;
    e.m = p.m, e.n = p.n, e.pr = p.pr;
    std::memcpy(e.tip, p.tip, sizeof e.tip);
    for (int i = 0; i <= p.m; ++i) {
        for (int j = 0; j <= p.n; ++j) e.a[i][j] = p.a[i][j];
        e.b[i] = p.b0[i] = p.b[i];
        std::memcpy(e.s[i], p.s[i], sizeof e.s[i]);
    }
    for (int j = 0; j <= p.n + 1; ++j) e.c[j] = p.c[j];
    forget(p);
}

void take_entered(Problem& p) {
    for (int i = 0; i <= p.ent.m; ++i) p.b0[i] = p.ent.b[i];
    restore(p);
}

void restore(Problem& p) {
    p.walk.clear(), p.walk_at.clear();
    const Entered& e = p.ent;
    p.m = e.m, p.n = e.n, p.pr = e.pr;
    std::memcpy(p.tip, e.tip, sizeof p.tip);
    // The rows and columns the canonical form can reach are cleared, not the whole array: the
    // plan search starts here on every run. An inequality adds a slack and a row without a unit
    // column an artificial, and the right-hand sides follow them.
    const int rows = std::min(ROWS - 1, e.m + 1), cols = std::min(COLS - 1, e.n + 2 * e.m + 1);
    for (int i = 0; i <= rows; ++i) std::fill(p.a[i], p.a[i] + cols + 1, 0.0);
    for (int i = 0; i < ROWS; ++i) p.bc[i] = p.bd[i] = 0;
    std::fill(std::begin(p.c), std::end(p.c), 0.0);
    std::fill(std::begin(p.nb), std::end(p.nb), int16_t(0));
    for (int i = 1; i <= e.m; ++i) {
        for (int j = 1; j <= e.n; ++j) p.a[i][j] = e.a[i][j];
        p.b[i] = e.b[i];
        p.a[i][e.n + 1] = e.b[i];
        std::memcpy(p.s[i], e.s[i], sizeof p.s[i]);
    }
    p.b[0] = e.b[0];
    for (int j = 0; j <= e.n + 1; ++j) p.c[j] = e.c[j];
    forget(p);
    p.pivots = 0;
}

} // namespace lp
