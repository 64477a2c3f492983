// What the Solve menu computes for "Симплекс-метод" and "Двойственный симплекс-метод",
// without its frames and final tableau: the plan search when no plan exists, then the method.
#include "solver/methods.h"
#include "solver/tableau.h"

namespace lp {

const char* end_name(End e) {
    switch (e) {
    case End::optimal: return "optimal";
    case End::unbounded: return "unbounded";
    case End::stopped: return "stopped";
    case End::infeasible: return "infeasible";
    case End::refused: return "refused";
    }
    return "?";
}

void ended(Problem& p, End how) {
    p.sol = how == End::optimal ? Sol::optimal : Sol::failed;
    // The dual method's start is a plan only in name: unless it reached the optimum, the
    // tableau holds no feasible plan for the primal method to go on from.
    if (p.dv == 1 && how != End::optimal) p.w_oppl = 0;
}

End solve(Problem& p, Method how) {
    p.dv = how == Method::dual ? 1 : 0;
    if (p.w_oppl == 0 && !opplan(p)) {
        End e = how == Method::dual ? End::refused : End::infeasible;
        ended(p, e);
        return e;
    }
    zfunk(p, p.c);
    double cost[COLS];
    for (int j = 0; j < COLS; ++j) cost[j] = p.c[j];
    End end = how == Method::dual ? simplex(p, cost, p.pr) : smplx(p, cost, p.pr, p.n1);
    zfunk(p, p.c);
    ended(p, end);
    return end;
}

} // namespace lp
