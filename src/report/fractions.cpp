// The exact texts of the reports.
#include "report/fractions.h"

#include "solver/exact.h"

namespace rep {

bool in_fractions() { return lp::fractions; }

std::string exact_cell(const lp::Problem& p, int i, int j) {
    if (!lp::fractions || !lp::exact(p)) return "";
    const lp::Q* v = lp::exact_cell(p, i, j);
    if (!v || lp::nearest(*v) != p.a[i][j]) return "";
    return lp::text(*v);
}

std::string exact_x(const lp::Problem& p, int j) {
    if (!lp::fractions || !lp::exact(p)) return "";
    const lp::Q* v = lp::exact_x(p, j);
    if (!v || lp::nearest(*v) != p.xopt[j]) return "";
    return lp::text(*v);
}

std::string exact_of(double v) { return lp::fractions ? lp::text(lp::decimal(v)) : ""; }

} // namespace rep
