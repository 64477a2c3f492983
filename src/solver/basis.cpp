// The basis the user names, made by Gauss-Jordan elimination onto its columns.
#include "solver/basis.h"

#include "solver/exact.h"
#include "solver/tableau.h"

#include <cmath>

namespace lp {

int rstrmax(const Problem& p, int col) {
    if (exact(p)) {
        // Exactly, the largest element of the rows still without a basic column.
        const ExactTab& t = *p.q.t;
        int row = 0;
        for (int i = 1; i <= p.m; ++i)
            if (p.bc[i] == 0 && sgn(t.at(i, col)) != 0 &&
                (row == 0 || abs(t.at(i, col)) > abs(t.at(row, col))))
                row = i;
        return row;
    }
    int row = 0;
    double big = 0;
    for (int i = 1; i <= p.m; ++i) {
        if (p.bc[i] != 0) continue;
        double v = std::fabs(p.a[i][col]);
        if (v > big) big = v, row = i;
    }
    // What is left of a dependent column is rounding, not a pivot.
    return big < PIVOT_MIN || !is_pivot(p, row, col) ? 0 : row;
}

int lausolu(Problem& p) {
    exact_sync(p);
    for (int i = 1; i <= p.m; ++i) p.bc[i] = 0;
    for (int k = 1; k <= p.m; ++k) {
        const int j = p.numbas[k];
        const int r = rstrmax(p, j);
        if (r == 0) return 0;
        p.bc[r] = int16_t(j);
        peres(p, j, r);
    }
    basisp(p);
    zfunk(p, p.c);
    return 1;
}

Outcome basic_solution(Problem& p) {
    Outcome out;
    Recording rec(out, 0);
    p.walk.clear(), p.walk_at.clear(); // a basis named, no path walked
    const bool ok = lausolu(p) != 0;
    // The next method starts from the problem as entered.
    p.w_oppl = 0;
    p.sol = ok ? Sol::basic : Sol::failed;
    if (ok) {
        beqa(p);
        set_xopt(p);
    }
    Event e;
    e.kind = ok ? Event::Kind::basis_solved : Event::Kind::singular;
    tell(e);
    out.end = ok ? End::basic : End::refused;
    return out;
}

} // namespace lp
