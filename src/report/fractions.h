// Values as the reports show them while the methods compute in fractions: the exact text
// beside the double, for ui::fracscr; empty while fractions are off, so that every report
// shows its doubles as it always has.
#pragma once
#include "model/problem.h"

#include <string>

namespace rep {

// Whether the reports show fractions.
bool in_fractions();
// Tableau element (i, j) exactly; empty without an exact tableau, or where the double
// beside it is no longer the fraction's (the tableau laid anew from the problem since).
std::string exact_cell(const lp::Problem& p, int i, int j);
// x_j of the solution exactly, on the same terms.
std::string exact_x(const lp::Problem& p, int j);
// A value typed or read (a cost, a stock, a price): the decimal it shows, as a fraction.
std::string exact_of(double v);

} // namespace rep
