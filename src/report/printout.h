// The mathematical model of the problem, printed as a boxed table in pages.
#pragma once

namespace lp {

// False, with rep::print_error saying why, when the printout did not reach the file.
bool primod(const double* cost, int n);

} // namespace lp
