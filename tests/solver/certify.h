// An exact judge of an optimal basis, in rational arithmetic on the problem's own doubles:
// where nearly parallel rows make the data ill-conditioned, floating-point references
// (GLPK's exact simplex included, whose answers are judged within tolerances) may call a
// plan optimal that breaks an equation by 1e-10. A basis whose levels are all >= 0 and
// whose reduced costs all have the optimal sign, exactly, is a proof of the optimum.
#pragma once
#include "gen.h"

#include <gmpxx.h>

#include <vector>

namespace cert {

// The columns of the canonical form as the program numbers them: the main variables, one
// slack per inequality in row order, then artificial columns; start[i] is the column each
// row started basic in (which names the artificial ones), n1 the last non-artificial one.
struct Basis {
    std::vector<int> col;   // 1..m: the column basic in each row
    std::vector<int> start; // 1..m
    int n1 = 0;
};

struct Proof {
    bool optimal = false; // the basis is feasible and optimal, exactly
    double objective = 0;
    std::vector<double> x; // 1..n, the exact plan rounded
};

Proof certify(const gen::Lp& g, const Basis& b);

// Solves M z = r (M square, 0-based) by Gauss-Jordan elimination in rationals; false when M
// is singular.
bool solve(std::vector<std::vector<mpq_class>> m, std::vector<mpq_class> r,
           std::vector<mpq_class>& z);

} // namespace cert
