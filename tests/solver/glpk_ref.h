// GLPK's answer on a generated problem, from its floating-point simplex and, on small
// problems, its rational one as well. Only an answer both agree on is taken as the truth.
#pragma once
#include "gen.h"

#include <vector>

namespace ref {

struct Leg {
    bool ran = false; // the solver ended with a definite status
    gen::Verdict verdict = gen::Verdict::unknown;
    double objective = 0;
    // At an optimum: the row duals dF/db (1..m), and whether the optimum is degenerate on
    // neither side, so that those duals are the only ones.
    std::vector<double> duals;
    bool nondegenerate = false;
};

struct Answer {
    Leg simplex, exact; // exact.ran is false where the rational leg is not run
    bool exact_run = false;
    bool agreed = false; // the verdict below is the reference
    gen::Verdict verdict = gen::Verdict::unknown;
    double objective = 0;
    std::vector<double> duals; // from the floating-point leg, where it is nondegenerate
    bool duals_known = false;
};

// Largest problem the rational simplex is run on, each way.
inline constexpr int EXACT_MAX = 20;

// Criteria agree within 1e-6 relative, or 1e-9 absolute near 0.
bool same_objective(double got, double want);

Leg simplex(const gen::Lp& p);
Leg exact(const gen::Lp& p);
Answer answer(const gen::Lp& p);

} // namespace ref
