// What the optimal tableau says about its problem: the dual estimate, consumption and
// stability interval of every resource (constraint), and the interval within which each
// column's price may move while the basis stays optimal. All of it in the terms of the
// problem as entered, whatever rows the canonical form negated.
#pragma once
#include "model/problem.h"

namespace lp {

// The value of an open side of an interval: -OPEN below, +OPEN above.
inline constexpr double OPEN = 1e30;

// The analysis' own state: intervals as last computed, the price increments tried out, and
// the financing volume of extra purchases (kept for the whole run).
struct Analysis {
    double intrhs[ROWS][2]{}; // resource k's stability interval: lower, upper
    double intc[COLS][2]{};   // column j's price interval: lower, upper
    double dc[COLS]{};        // the increment of column j's price tried out
    double dfond = 0;         // the financing volume of extra purchases
};
extern Analysis an;

// intust: the stability interval of every resource's stock (rows 1..m) into an.intrhs. A
// resource whose change would move an artificial variable off 0 (a redundant row, or a row
// that only such a row balances) has both sides at its stock.
void intust(const Problem& p);
// The worth of one more unit of resource k: dF/db_k.
double dual_estimate(const Problem& p, int k);
// How much of resource k the plan uses: the row's left-hand side at the optimum.
double consumption(const Problem& p, int k);
// The cost of the resources the plan uses beyond the stocks as entered, at their prices.
double extra_cost(const Problem& p);
// intst_c: the price interval of every column 1..n into an.intc, from the objective row as
// it stands and the prices cost; only main and slack columns bound it.
void intst_c(const Problem& p, const double* cost);
// The objective row has the optimal sign over the main and slack columns.
bool optimal_estimates(const Problem& p);
// A basic variable at 0 (the resource intervals hold for this basis only), or a non-basic
// main or slack column with a zero estimate (so do the price intervals).
bool primal_degenerate(const Problem& p);
bool dual_degenerate(const Problem& p);

// The purchases d[k][2] become part of the problem as entered: each stock is its stock as
// entered (b0) plus what is bought, so purchases never add up over applications.
void apply_purchases(Problem& p);
// The price increments tried out become the main columns' prices of the problem as
// entered (slack and artificial columns have none); the increments are cleared.
void adopt_prices(Problem& p);

} // namespace lp
