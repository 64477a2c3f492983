// The optimum's sensitivity in the terms of the problem as the file states it: its own rows
// and columns by their names and in their units, whatever shifted, mirrored or split columns,
// rows of upper bounds and two-sided rows the program's form made of them. Each row and
// column has its status, its marginal, the range of its activity (a non-basic one's bound
// moved with the basis kept; a basic one's value in the basis its cost's range ends at) and
// of its objective coefficient, the objective at those ends, and the variable that limits
// each end: a basic one leaving for a bound's move, a non-basic one entering for a cost's.
#pragma once
#include "model/formats.h"
#include "model/problem.h"
#include "solver/exact.h"

#include <string>
#include <vector>

namespace res {

enum class Status { basic, lower, upper, free, fixed };
// The two letters other tools' reports use: BS, NL, NU, NF, NS.
const char* status_code(Status s);

// Open ends are -inf/+inf; a limit with no name is no limit.
struct Ranged {
    std::string name;
    Status status = Status::basic;
    double activity = 0, lower = 0, upper = 0; // the value and its bounds (a row's sides)
    double cost = 0;                           // a column's objective coefficient; 0 for a row
    double marginal = 0;                       // dF per unit of the activity; 0 when basic
    double activity_range[2]{}, cost_range[2]{}, objective_at[2]{};
    std::string limit[2];
    // The same figures exactly ("p/q") while the tableau is exact; "" otherwise and for an
    // open end.
    struct {
        std::string activity, lower, upper, cost, marginal;
        std::string activity_range[2], cost_range[2], objective_at[2];
    } q;
};

struct Ranging {
    std::vector<Ranged> rows, cols; // g's rows, and the columns listed, in their order
    // A basic variable at one of its bounds, or a non-basic one (not fixed) with marginal 0:
    // another basis has the same optimum, and the ranges hold for this basis only. A free
    // column's two parts in the program's form are no such thing.
    bool primal_degenerate = false, dual_degenerate = false;
};

// From the optimal tableau p of the program's form that to_problem made of g by map; cols
// the columns of g to report (0-based).
// While the tableau is exact, everything is worked out in fractions, the doubles the
// nearest values of the fractions.
Ranging ranging(const lp::Problem& p, const lp::General& g, const lp::Mapping& map,
                const std::vector<int>& cols);

// original_x in fractions: g's columns (0-based) from the exact solution, a bound's shift
// the decimal of its double; empty without an exact tableau.
std::vector<lp::Q> original_x_q(const lp::Mapping& map, const lp::Problem& p);

} // namespace res
