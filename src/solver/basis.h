// The basis the user names (numbas) made the tableau's basis.
#pragma once
#include "model/problem.h"
#include "solver/events.h"

namespace lp {

int lausolu(Problem& p); // 1 when every chosen column got a pivot, 0 when singular
// The free row of largest magnitude in column col that is a pivot, or 0.
int rstrmax(const Problem& p, int col);

// The basic solution of the basis the user named (numbas): End::basic with the tableau in that
// basis and its solution in xopt, or End::refused when the columns are linearly dependent.
// Either way the tableau is no plan of the methods' any more.
Outcome basic_solution(Problem& p);

} // namespace lp
