// The result model, from the tableau and the analysis as last computed.
#include "result/result.h"

#include "solver/analysis.h"

namespace res {

// Copies figures from the tableau and the shared analysis tables into plain records, which
// solution gathers for the renderers. The intervals are not computed here: lp::an and lp::anq are
// read as they stand, so the analysis must already have run on this same tableau before resource,
// price or solution with ranges is called.
State state(const lp::Problem& p) {
    switch (p.sol) {
    case lp::Sol::optimal: return State::optimal;
    case lp::Sol::basic: return State::basic;
    case lp::Sol::failed: return State::failed;
    case lp::Sol::none: break;
    }
    return State::none;
}

// Columns lie in blocks: with ent.n = 2 and n1 = 5, columns 1-2 are main, 3-5 slack and 6 onwards
// artificial.
Column kind(const lp::Problem& p, int j) {
    if (j <= p.ent.n) return Column::main;
    return j <= p.n1 ? Column::slack : Column::artificial;
}

namespace {

// An interval's side exactly; none for an open one.
std::string side(double v, const lp::Q& q) {
    // The double alone decides whether the side is open; q is then ignored.
    return v <= -lp::OPEN || v >= lp::OPEN ? std::string() : lp::text(q);
}

} // namespace

std::string criterion_q(const lp::Problem& p) { return lp::cell_text(p, p.m + 1, p.n + 1); }

Value value(const lp::Problem& p, int j) {
    const Column k = kind(p, j);
    // A names file names only the problem's own variables.
    return {j, k, k == Column::main ? p.namex[j] : std::string(), p.xopt[j], lp::x_text(p, j)};
}

Resource resource(const lp::Problem& p, int k) {
    Resource r{k,
               p.ent.b[k],
               lp::consumption(p, k),
               lp::dual_estimate(p, k),
               lp::an.intrhs[k][0],
               lp::an.intrhs[k][1],
               {}};
    if (lp::exact(p)) {
        r.q.stock = lp::text(lp::decimal(r.stock));
        r.q.used = lp::text(lp::consumption_q(p, k));
        r.q.dual = lp::text(lp::dual_estimate_q(p, k));
        r.q.lower = side(r.lower, lp::anq.intrhs[k][0]);
        r.q.upper = side(r.upper, lp::anq.intrhs[k][1]);
    }
    return r;
}

Price price(const lp::Problem& p, int j) {
    // The kind comes from slack_column rather than kind(), so a price is never marked artificial.
    Price r{j,
            lp::slack_column(p, j) ? Column::slack : Column::main,
            p.xopt[j],
            p.c[j],
            p.a[p.m + 1][j],
            lp::an.intc[j][0],
            lp::an.intc[j][1],
            {}};
    if (lp::exact(p)) {
        r.q.value = lp::x_text(p, j);
        r.q.cost = lp::text(lp::decimal(r.cost));
        r.q.estimate = lp::cell_text(p, p.m + 1, j);
        r.q.lower = side(r.lower, lp::anq.intc[j][0]);
        r.q.upper = side(r.upper, lp::anq.intc[j][1]);
    }
    return r;
}

Result solution(const lp::Problem& p, bool ranges) {
    Result r;
    // The figures are filled in whatever the state, so callers must test has_result before showing
    // them.
    r.state = state(p);
    r.criterion = criterion(p);
    r.criterion_q = criterion_q(p);
    for (int j = 1; j <= p.n; ++j) r.x.push_back(value(p, j));
    // Leaving here keeps both degeneracy flags false, which then means not examined, not
    // non-degenerate.
    if (!ranges) return r;
    for (int k = 1; k <= p.m; ++k) r.resources.push_back(resource(p, k));
    for (int j = 1; j <= lp::priced_columns(p); ++j) r.prices.push_back(price(p, j));
    r.primal_degenerate = lp::primal_degenerate(p);
    r.dual_degenerate = lp::dual_degenerate(p);
    return r;
}

} // namespace res
