// A judge of the exact methods' ends, in rational arithmetic on the problem as entered (every
// value the decimal it was entered as), from the final basis alone: the plan, the dual
// estimates and the proofs are worked out here, not read from the program's tableau.
#pragma once
#include "model/problem.h"

#include <gmpxx.h>

#include <string>
#include <vector>

namespace judge {

using Q = mpq_class;

// The problem as entered, exactly: 1-based like the program's arrays.
struct Data {
    int m = 0, n = 0;
    bool max = true;
    std::vector<std::vector<Q>> a; // a[i][j], 1..m x 1..n
    std::vector<Q> b, c;           // b[1..m]; c[1..n], c[n+1] the constant term
    std::vector<char> rel;         // '<', '>' or '='
};
Data data(const lp::Entered& e);

// The final basis: the column basic in each row, the column each row started basic in (which
// names the artificial ones), and the last non-artificial column.
struct Basis {
    std::vector<int> col, start; // 1..m
    int n1 = 0;
};
Basis basis(const lp::Problem& p);

struct Optimum {
    std::string fault; // empty: the basis is proven optimal
    Q objective;
    std::vector<Q> x; // 1..n1: main and slack columns
    std::vector<Q> y; // 1..m: dF/db of each row as entered
};

// The basis' plan satisfies every row as entered and x >= 0, its dual estimates y have the
// sign the relation and the criterion ask for and price no column in, and the two
// objectives are one (so, with complementary slackness checked as well, the plan is optimal).
Optimum optimum(const Data& d, const Basis& bs);
// The basis' plan is feasible and a non-basic column's ray stays feasible for ever while the
// criterion improves along it: empty, or what fails.
std::string unbounded(const Data& d, const Basis& bs);
// A combination z of the rows (z >= 0 on "<=" rows, <= 0 on ">=" rows) with z A >= 0 and
// z b < 0, so that no x >= 0 meets them all: taken from the first phase's dual estimates of
// the basis, or from a row of its inverse (the dual method's row with no negative element).
std::string infeasible(const Data& d, const Basis& bs);

} // namespace judge
