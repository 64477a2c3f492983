// The basis the user names (numbas) made the tableau's basis.
#pragma once
#include "model/problem.h"

namespace lp {

int lausolu(Problem& p); // 1 when every chosen column got a pivot, 0 when singular
// The free row of largest magnitude in column col that is a pivot, or 0.
int rstrmax(const Problem& p, int col);

} // namespace lp
