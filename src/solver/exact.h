// Fractions: the methods in exact rational arithmetic. While they are on, every tableau
// operation of tableau.h works on an exact tableau kept beside the doubles, and writes the
// doubles as the nearest values of the fractions, so that whatever reads the doubles for a
// sign or a zero reads the exact one. Every value starts as the decimal the user sees.
#pragma once
#include "model/problem.h"

#include <gmpxx.h>

#include <string>
#include <vector>

namespace lp {

using Q = mpq_class;

// Whether the methods compute in fractions (the setting, or the command line's option).
extern bool fractions;

struct ExactTab {
    int m = 0, n = 0; // the tableau's size when laid: rows 0..m+1, columns 0..n+1
    std::vector<Q> a;
    std::vector<Q> xopt; // columns 0..n
    Q min_teta;          // the last primal ratio test's minimum (when one bounded it)
    Q& at(int i, int j) { return a[size_t(i) * size_t(n + 2) + size_t(j)]; }
    const Q& at(int i, int j) const { return a[size_t(i) * size_t(n + 2) + size_t(j)]; }
};

// Whether the problem's tableau is exact: one laid for a tableau of another size (the
// canonical form built anew since) is not, until exact_sync lays it again.
inline bool exact(const Problem& p) {
    return p.q.t != nullptr && p.q.t->m == p.m && p.q.t->n == p.n;
}

// The decimal a double shows as its shortest text, exactly: 0.1 is 1/10. Every value the
// user typed, read or generated with up to 15 significant digits is that decimal.
Q decimal(double v);
// The double beside a fraction: within an ulp of it (towards 0), never 0 for a fraction
// that is not, so that signs stay exact.
double nearest(const Q& v);
// The double nearest to a fraction, rounded correctly: for a value that goes back into the
// data, whose decimal must then be the fraction's when it has one of up to 15 digits.
double rounded(const Q& v);
// Whether d is the double beside the fraction v: the one an exact operation wrote (nearest),
// or the one the value was read as (rounded). Any other means the doubles were laid anew.
bool beside(const Q& v, double d);
// "p/q", or "p" for an integer.
std::string text(const Q& v);

// What a solve in fractions (the plan search and the primal method) is estimated to take, in
// seconds, from the benchmark of the exact methods: m (1 + 0.15 r) pivots for r rows that
// start with an artificial variable (">=" and "=" rows, "<=" ones of a negative right-hand
// side), each updating m (n + 1) min(1, 2.5 d) cells for a density d of nonzero coefficients,
// at 0.3 + 0.012 s k microseconds a cell: the numbers grow by about 0.42 s digits for each of
// the k = min(m, n) rows of the basis, s being the average digits of the nonzero coefficients
// (integer digits counted whole, leading zeros not: 57.1234 has 6, 100 has 3, 0.05 has 1).
// The dense random problems of the benchmark took from a quarter of it to 1.2 times it.
double fractions_estimate(const Entered& e);
// Longer than this a solve is not responsive.
inline constexpr double FRACTIONS_BUDGET = 2.0;
// Whether the problem as entered is too large for the exact methods to stay responsive (its
// estimate exceeds the budget): the methods then offer to compute in doubles instead.
bool too_large_for_fractions(const Entered& e);

// The exact tableau made to match the doubles: kept where every double is still the nearest
// value of its fraction (the exact methods wrote it), laid anew from the doubles' decimals
// where anything else did; dropped when fractions are off.
void exact_sync(Problem& p);

// Element (i, j) exactly; null when the problem has no exact tableau.
const Q* exact_cell(const Problem& p, int i, int j);
// Column j's value in the solution, exactly; null when there is none.
const Q* exact_x(const Problem& p, int j);
// The text "p/q" of element (i, j) or of x_j, empty without an exact tableau.
std::string cell_text(const Problem& p, int i, int j);
std::string x_text(const Problem& p, int j);

// Element (i, j) set, the double beside it.
void set(Problem& p, int i, int j, const Q& v);

namespace qx {
// The tableau operations of tableau.h and the methods in exact arithmetic (tableau.h says
// what each does); the doubles follow the fractions.
void zfunk(Problem& p, const double* cost);
double rstolb(Problem& p, int16_t& col, int sign, int k);
int rstroka(Problem& p, int16_t& row, int col, bool bland);
void peres(Problem& p, int col, int row, bool objective);
void set_xopt(Problem& p);
double stroka(const Problem& p, int16_t& row);
int stolb(const Problem& p, int row, int16_t& col);
// Whether row r's ratio in column col is beyond the last ratio test's minimum, or its
// element is not positive: a row that would leave the plan.
bool beyond(const Problem& p, int r, int col);
// The column of row i with the largest element by magnitude among the columns 1..k that
// keep[j] allows (0 when all are 0), and whether any of them is positive.
int largest(const Problem& p, int i, int k, const int16_t* nb, bool& positive);
// Whether every artificial variable still basic after the first phase is at 0: the plan's
// x then satisfies the problem as entered exactly.
bool plan_holds(const Problem& p);
} // namespace qx

} // namespace lp
