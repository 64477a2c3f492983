// Values as the reports show them while the methods compute in fractions: the exact text
// beside the double, for ui::fracscr. Empty while fractions are off: an empty text is what
// tells a report to print the double in its own format.
#pragma once
#include "model/problem.h"

#include <string>

namespace rep {

// Tableau element (i, j) exactly; empty without an exact tableau, or where the double
// beside it is no longer the fraction's (the tableau laid anew from the problem since).
std::string exact_cell(const lp::Problem& p, int i, int j);
// A figure's exact text of the result model (res::Value::exact and the like) while
// fractions are on; empty otherwise.
std::string shown_exact(const std::string& exact);
// A figure written in a line of text: as printf's fmt (a %g of the double) without an exact
// text, else the fraction, or the decimal of at most max characters marked as ui::fracscr
// marks it.
std::string figure(double v, const std::string& exact, const char* fmt, int max = 24);
// The same right-aligned in w characters where there is an exact text.
std::string figure_w(double v, const std::string& exact, const char* fmt, int w);
// The extra cost of the purchases exactly, while the tableau is exact.
std::string extra_cost_text(const lp::Problem& p);
// A value typed or read (a cost, a stock, a price): the decimal it shows, as a fraction.
std::string exact_of(double v);

} // namespace rep
