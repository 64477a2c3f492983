// The program's one problem, and the two copies between the problem as entered and the
// tableau.
#include "model/problem.h"

#include <algorithm>
#include <cstring>

namespace lp {

Problem pb;

void forget(Problem& p) {
    p.w_oppl = 0;
    p.sol = Sol::none;
    std::fill(std::begin(p.xopt), std::end(p.xopt), 0.0);
}

void enter(Problem& p) {
    Entered& e = p.ent;
    e.m = p.m, e.n = p.n, e.pr = p.pr;
    std::memcpy(e.tip, p.tip, sizeof e.tip);
    for (int i = 0; i <= p.m; ++i) {
        for (int j = 0; j <= p.n; ++j) e.a[i][j] = p.a[i][j];
        e.b[i] = p.b[i];
        std::memcpy(e.s[i], p.s[i], sizeof e.s[i]);
    }
    for (int j = 0; j <= p.n + 1; ++j) e.c[j] = p.c[j];
    forget(p);
}

void restore(Problem& p) {
    const Entered& e = p.ent;
    p.m = e.m, p.n = e.n, p.pr = e.pr;
    std::memcpy(p.tip, e.tip, sizeof p.tip);
    for (int i = 0; i < ROWS; ++i) {
        std::fill(std::begin(p.a[i]), std::end(p.a[i]), 0.0);
        p.bc[i] = p.bd[i] = 0;
    }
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
