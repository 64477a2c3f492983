// What the Solve menu computes for "Симплекс-метод" and "Двойственный симплекс-метод",
// without its frames and final tableau: the plan search when no plan exists, then the method.
#include "solver/events.h"
#include "solver/host.h"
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
    case End::basic: return "basic";
    }
    return "?";
}

void ended(Problem& p, End how) {
    p.sol = how == End::optimal ? Sol::optimal : Sol::failed;
    // The dual method's start is a plan only in name: unless it reached the optimum, the
    // tableau holds no feasible plan for the primal method to go on from.
    if (p.dv == 1 && how != End::optimal) p.w_oppl = 0;
}

Outcome run(Problem& p, Method how, Limits limits, bool student) {
    Outcome out;
    Recording rec(out, limits.max_iterations);
    p.dv = how == Method::dual ? 1 : 0;
    if (p.w_oppl == 0) {
        host().phase(Phase::plan, how);
        if (!opplan(p)) {
            out.end = how == Method::dual ? End::refused : End::infeasible;
            ended(p, out.end);
            return out;
        }
    }
    out.method_ran = true;
    zfunk(p, p.c);
    host().phase(Phase::method, how);
    double cost[COLS];
    for (int j = 0; j < COLS; ++j) cost[j] = p.c[j];
    out.end = how == Method::dual ? simplex(p, cost, p.pr)
              : student           ? smplx_o(p, cost, p.pr, p.n1)
                                  : smplx(p, cost, p.pr, p.n1);
    zfunk(p, p.c);
    walked(p, student ? 3 : -1);
    ended(p, out.end);
    return out;
}

End solve(Problem& p, Method how) { return run(p, how).end; }

} // namespace lp
