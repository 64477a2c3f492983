// The reference problems and their answers, read from tests/data/corpus.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corpus {

struct Ref {
    std::string name, file, sense, category, status;
    int m = 0, n = 0;
    double objective = 0;
    std::vector<double> x;
    bool x_unique = false;
    bool dual_friendly = false; // the slack basis is pseudo-optimal and there are no equations
    std::string single_rule;    // what the plain method does in pure single precision
    // What it does in double: its result, and its pivots in the first phase and in all
    // (-1 where the answers give none).
    std::string double_rule;
    int double_phase1 = -1, double_pivots = -1;
    // The same in exact rational arithmetic.
    std::string exact_rule;
    int exact_phase1 = -1, exact_pivots = -1;
    // The sensitivity of the optimum: row duals dF/db, row activities, the ranges of the
    // right-hand sides and of the main variables' costs (open sides infinite), and whether
    // the optimum is degenerate on either side.
    bool duals_unique = false, primal_degenerate = false, dual_degenerate = false;
    std::vector<double> duals, row_activity;
    std::vector<std::pair<double, double>> rhs_range, cost_range;
};

std::string dir();
std::vector<Ref> all();
std::optional<Ref> get(const std::string& name);

} // namespace corpus

#include <ostream>
namespace corpus {
inline void PrintTo(const Ref& r, std::ostream* os) { *os << r.name; }
} // namespace corpus
