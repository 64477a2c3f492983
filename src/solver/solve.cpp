// What the Solve menu computes for "Симплекс-метод" and "Двойственный симплекс-метод",
// without its frames and final tableau: the plan search when no plan exists, then the method.
#include "solver/methods.h"
#include "solver/tableau.h"

namespace lp {

End solve(Problem& p, Method how) {
    p.dv = how == Method::dual ? 1 : 0;
    if (!opplan(p)) return how == Method::dual ? End::refused : End::infeasible;
    zfunk(p, p.c);
    float cost[COLS];
    for (int j = 0; j < COLS; ++j) cost[j] = p.c[j];
    End end = how == Method::dual ? simplex(p, cost, p.pr) : smplx(p, cost, p.pr, p.n1);
    zfunk(p, p.c);
    return end;
}

} // namespace lp
