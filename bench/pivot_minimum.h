// The least any pivot of a dense tableau does: one pass over the cells that change.
#pragma once

namespace bench {

// rows rows of width doubles, row-major in t: row i becomes r - sign * f[i] * pr. Apart, so
// that it is compiled as the solver's passes over the tableau are and cannot be folded into
// its caller's loop.
void minimum_pass(double* t, const double* pr, const double* f, int rows, int width, double sign);

} // namespace bench
