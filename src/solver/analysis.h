// What the optimal tableau says about its problem: the dual estimate, consumption and
// stability interval of every resource (constraint), and the interval within which each
// column's price may move while the basis stays optimal. All of it in the terms of the
// problem as entered, whatever rows the canonical form negated.
#pragma once
#include "model/problem.h"
#include "solver/exact.h"

#include <string>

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
// The same intervals in fractions, computed with them while the tableau is exact; a side
// open in an is open here too (its value then 0).
struct AnalysisQ {
    Q intrhs[ROWS][2];
    Q intc[COLS][2];
};
extern AnalysisQ anq;

// intust: the stability interval of every resource's stock (rows 1..m) into an.intrhs. A
// resource whose change would move an artificial variable off 0 (a redundant row, or a row
// that only such a row balances) has both sides at its stock.
void intust(const Problem& p);
// The worth of one more unit of resource k: dF/db_k.
double dual_estimate(const Problem& p, int k);
// How much of resource k the plan uses: the row's left-hand side at the optimum.
double consumption(const Problem& p, int k);
// Both exactly, for an exact tableau.
Q dual_estimate_q(const Problem& p, int k);
Q consumption_q(const Problem& p, int k);
Q extra_cost_q(const Problem& p);
// The cost, at their prices, of the resources the plan uses beyond the stocks as entered, up
// to what was bought: a ">=" row's surplus over its stock is nothing bought.
double extra_cost(const Problem& p);
// intst_c: the price interval of every column 1..n into an.intc, from the objective row as
// it stands and the prices cost; only main and slack columns bound it.
void intst_c(const Problem& p, const double* cost);
// The objective row has the optimal sign over the main and slack columns.
bool optimal_estimates(const Problem& p);
// A basic variable at 0, or a non-basic main or slack column with a zero estimate. Either
// way another basis gives the same optimum, and every interval holds for this basis only:
// at a degenerate plan the prices may leave their intervals while the plan stays optimal,
// and with zero estimates the stocks may leave theirs while the estimates stay.
bool primal_degenerate(const Problem& p);
bool dual_degenerate(const Problem& p);

// What tried prices do to the optimum, the objective row made from them (cost): its basis
// stays optimal; the plan stays optimal, on another basis of the same degenerate plan; or
// the plan is optimal no more.
enum class Trial { basis, plan, outside };
Trial judge_prices(const Problem& p, const double* cost);

// The columns the price analysis lists: the main and slack ones. Artificial columns have no
// price of the problem.
inline int priced_columns(const Problem& p) { return p.n1 > 0 && p.n1 <= p.n ? p.n1 : p.n; }
// A column the canonical form added for a row's slack.
inline bool slack_column(const Problem& p, int j) { return j > p.ent.n && j <= priced_columns(p); }

// A value as the analysis shows it: 0 has no sign.
inline double shown(double v) { return v == 0 ? 0.0 : v; }

// a + b for values the user typed: while fractions are on, the decimals added exactly, so
// that 0.1 + 0.2 is 0.3 as it shows (the nearest double of the exact sum).
double add_typed(double a, double b);

// The purchases d[k][2] become part of the problem as entered: each stock is its stock as
// entered (b0) plus what is bought, so purchases never add up over applications.
void apply_purchases(Problem& p);
// The best purchase within a financing volume: the problem's own criterion and rows on its
// stocks as entered (b0), each resource offered (an extra stock d[k][0] above 0) raised by
// what is bought of it, at most that stock, the purchase costing at most the volume at the
// prices d[k][1]. A problem of its own, solved quietly: x and one column per resource
// offered; the problem's rows, the volume's and one per offered stock. The problem in memory
// is not touched.
struct Purchase {
    // Found; the purchase problem exceeds the limits of a problem (MAXM x MAXN); no purchase
    // gives a plan; the criterion is unbounded; the method ended otherwise.
    enum class Is { best, too_large, infeasible, unbounded, failed };
    Is is = Is::failed;
    int m = 0, n = 0;     // the purchase problem's size
    double d[ROWS]{};     // what to buy of resource k, 0 for one not offered
    std::string dq[ROWS]; // exactly, while it was solved in fractions
    double criterion = 0;
    std::string criterion_q;
};
Purchase best_purchase(const Problem& p, double volume);

// The price increments tried out become the main columns' prices of the problem as
// entered (slack and artificial columns have none); the increments are cleared.
void adopt_prices(Problem& p);

} // namespace lp
