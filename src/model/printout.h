// The mathematical model of the problem, printed as a boxed table in pages.
#pragma once

namespace lp {

void primod(const double* cost, int n);

} // namespace lp
