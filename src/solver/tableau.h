// The arithmetic shared by every solution method: basis bookkeeping, the objective row, the
// primal choice of pivot column and row, the pivot, the right-hand-side copies, and the
// watch for a basis that repeats. No screen output; every operation works on the problem it
// is given.
#pragma once
#include "model/problem.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lp {

inline constexpr double PIVOT_MIN = 1e-20;
inline constexpr double INF = 1e30;
// What rounding can leave of an exact zero, relative to the values it was computed from:
// double's error, even grown over hundreds of pivots, stays far below a billionth of them,
// while no genuine value cancels that far in data of six significant digits.
inline constexpr double EPS = 1e-9;
// How far a plan may miss a constraint, relative to the row's own scale, and still be one.
inline constexpr double FEAS_TOL = 1e-9;
// A tied row whose element is below this share of another tied row's element gives way:
// at a degenerate vertex any tied row keeps the plan, and the larger element keeps the
// tableau's growth down.
inline constexpr double TIE_GUARD = 1e-3;

// basisp: nb made anew from bc, the basic columns marked.
void basisp(Problem& p);
// zfunk: the objective row for the cost vector; an estimate within EPS of the terms it was summed
// from is a rounding residue and is stored as exactly 0.
void zfunk(Problem& p, const double* cost);
// rstolb, the entering column: the best improving estimate (0 when none) and its column,
// among columns 1..k; the lowest column wins a tie.
double rstolb(Problem& p, int16_t& col, int sign, int k);
// The smallest-subscript rule's column: the first improving one among 1..k (0 when none).
int bland_col(const Problem& p, int sign, int k);
// rstroka, the leaving row: the minimum ratio over the column's positive elements; 1 found, 0
// unbounded. With bland, ties go to the row whose basic variable has the smallest number, as that
// rule requires.
int rstroka(Problem& p, int16_t& row, int col, bool bland = false);
// Whether a[row][col] can be a pivot: not the residue of an exact zero, that is not within
// EPS of the largest element of both its column and its row (the row's non-basic columns).
bool is_pivot(const Problem& p, int row, int col);
// peres, the pivot: column col becomes the unit column of row. The objective row is reduced
// with the others when objective is set, else left for zfunk to make anew.
// Columns held out of order (see Problem::front) need the column that leaves, out: without it
// they are put in order first.
void peres(Problem& p, int col, int row, bool objective = false, int out = 0);
// The columns out of order, the non-basic ones first, for the pivots of a run that shows no
// tableau; and back in order, before anything else reads the tableau by column.
void pack(Problem& p);
void unpack(Problem& p);
void first(Problem& p); // bn takes bc: the starting basis, for the analysis
void aeqb(Problem& p);  // the right-hand-side column takes b
void beqa(Problem& p);  // b takes the right-hand-side column
void bcopy(double* dst, const double* src, int k); // elements 0..k
// The basic solution of the tableau: basic columns at their level, the others at 0.
void set_xopt(Problem& p);
// One step of a method: col enters the basis in row, and the objective row is made anew, as
// the teaching mode shows it computed.
void step(Problem& p, int col, int row, const double* cost);
// The same step with the objective row reduced by the pivot like any other row: the automatic
// methods' step, a whole pass over the tableau cheaper. Its estimates differ from zfunk's in
// the last bits only; every end is judged on the data anyway.
void advance(Problem& p, int col, int row);
// Whether x (main variables 1..n of the problem as entered) satisfies every constraint as
// entered and x >= 0, each row judged against its own scale.
bool feasible(const Problem& p, const double* x, double tol);

// The bases a run has passed through, to notice one that comes again (cycling).
struct Bases {
    using Key = std::array<uint64_t, (COLS + 63) / 64>;
    // The iteration at which the current basis was first seen, or 0 when it is new (and is
    // now recorded under iteration it, which counts from 1).
    int repeat(const Problem& p, int it);

  private:
    // An open-addressing table, half full at most: a run records a basis per pivot, and a
    // node allocated for each one cost more than the look-up itself.
    struct Slot {
        Key k{};
        int it = 0; // 0: empty
    };
    std::vector<Slot> slots;
    size_t used = 0;
    Slot& find(const Key& k);
};

} // namespace lp
