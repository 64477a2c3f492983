// The arithmetic shared by every solution method: basis bookkeeping, the objective row, the
// primal choice of pivot column and row, the pivot, and the right-hand-side copies. No
// screen output; every operation works on the problem it is given.
#pragma once
#include "model/problem.h"

namespace lp {

inline constexpr float PIVOT_MIN = 1e-20f;
inline constexpr float INF = 1e30f;
// A tied row whose element is below this share of another tied row's element gives way.
inline constexpr float TIE_GUARD = 1e-3f;

void basisp(Problem& p);
void zfunk(Problem& p, const float* cost);
// Best improving estimate (0 when none) and its column, among columns 1..k.
float rstolb(Problem& p, int16_t& col, int sign, int k);
int rstroka(Problem& p, int16_t& row, int col); // 1 found, 0 unbounded
void peres(Problem& p, int col, int row);
void first(Problem& p);
void aeqb(Problem& p);
void beqa(Problem& p);
void bcopy(float* dst, const float* src, int k); // elements 0..k
void set_xopt(Problem& p);
// One step of a method: col enters the basis in row, and the objective row is made anew.
void step(Problem& p, int col, int row,
          const float* cost); // the basic solution of the tableau: basic columns at their level

} // namespace lp
