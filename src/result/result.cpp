// The result model, from the tableau and the analysis as last computed.
#include "result/result.h"

#include "solver/analysis.h"

namespace res {

State state(const lp::Problem& p) {
    switch (p.sol) {
    case lp::Sol::optimal: return State::optimal;
    case lp::Sol::basic: return State::basic;
    case lp::Sol::failed: return State::failed;
    case lp::Sol::none: break;
    }
    return State::none;
}

Column kind(const lp::Problem& p, int j) {
    if (j <= p.ent.n) return Column::main;
    return j <= p.n1 ? Column::slack : Column::artificial;
}

Value value(const lp::Problem& p, int j) {
    const Column k = kind(p, j);
    // A names file names only the problem's own variables.
    return {j, k, k == Column::main ? p.namex[j] : std::string(), p.xopt[j]};
}

Resource resource(const lp::Problem& p, int k) {
    return {k,
            p.ent.b[k],
            lp::consumption(p, k),
            lp::dual_estimate(p, k),
            lp::an.intrhs[k][0],
            lp::an.intrhs[k][1]};
}

Price price(const lp::Problem& p, int j) {
    return {j,
            lp::slack_column(p, j) ? Column::slack : Column::main,
            p.xopt[j],
            p.c[j],
            p.a[p.m + 1][j],
            lp::an.intc[j][0],
            lp::an.intc[j][1]};
}

Result solution(const lp::Problem& p, bool ranges) {
    Result r;
    r.state = state(p);
    r.criterion = criterion(p);
    for (int j = 1; j <= p.n; ++j) r.x.push_back(value(p, j));
    if (!ranges) return r;
    for (int k = 1; k <= p.m; ++k) r.resources.push_back(resource(p, k));
    for (int j = 1; j <= lp::priced_columns(p); ++j) r.prices.push_back(price(p, j));
    r.primal_degenerate = lp::primal_degenerate(p);
    r.dual_degenerate = lp::dual_degenerate(p);
    return r;
}

} // namespace res
