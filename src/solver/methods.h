// The solution methods: the first basic plan by the artificial basis, the automatic and the
// teaching primal simplex, the dual simplex. They report on the message line and show
// tableaux through the viewer; their arithmetic is that of tableau.h.
#pragma once
#include "model/problem.h"

namespace lp {

// How a method ended: at the optimum, on an unbounded criterion, stopped by the user (or a
// refused pivot row in the teaching mode), with no feasible plan, or refused at the start.
enum class End { optimal, unbounded, stopped, infeasible, refused };
enum class Method { primal, dual };

// The Solve menu's computation for the automatic primal or the dual method, without its
// frames: the plan search when no plan exists, then the method.
End solve(Problem& p, Method how);

End smplx(Problem& p, const float* cost, int sign, int k);
End smplx_o(Problem& p, const float* cost, int sign, int k);
bool opplan(Problem& p); // true when a basic feasible plan exists afterwards
void kanf(Problem& p);
int oprisp(Problem& p, float* aux); // the number of artificial columns appended
End simplex(Problem& p, const float* cost, int sign);
float stroka(const Problem& p, int16_t& row);
// An Esc waiting after a pivot, which stops a run; other waiting keys are dropped.
bool esc_waiting();
int stolb(const Problem& p, int row, int16_t& col);

} // namespace lp
