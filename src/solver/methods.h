// The solution methods: the first basic plan by the artificial basis, the automatic and the
// teaching primal simplex, the dual simplex. They tell what happens as events (events.h) and
// show tableaux through their host; their arithmetic is that of tableau.h.
#pragma once
#include "model/problem.h"

#include <string>

namespace lp {

// How a method ended: at the optimum, on an unbounded criterion, stopped by the user (or a
// refused pivot row in the teaching mode), with no feasible plan, refused at the start, or
// (the basic solutions) at the solution of the basis the user named.
enum class End { optimal, unbounded, stopped, infeasible, refused, basic };
enum class Method { primal, dual };
const char* end_name(End e); // "optimal", "unbounded", … for logs and reports of scripts

// The Solve menu's computation for the automatic primal or the dual method (see run in
// events.h): the plan search when no plan exists, then the method.
End solve(Problem& p, Method how);
// What a method's end means for the problem: whether it ended optimal, and whether a plan
// remains for the next method.
void ended(Problem& p, End how);

// smplx, the automatic primal simplex from the tableau's basis, for the cost vector with
// sign -1 to maximise or +1 to minimise, columns 1..k allowed to enter.
End smplx(Problem& p, const double* cost, int sign, int k);
// smplx_o, the same in the teaching mode: the student picks every column and row.
End smplx_o(Problem& p, const double* cost, int sign, int k);
// opplan, the first basic plan by the artificial basis: the canonical form is built anew from the
// problem as entered, then the first phase runs; true when a basic feasible plan exists afterwards.
bool opplan(Problem& p);
// kanf: every row an equation, with a slack column for each inequality (and, for the dual
// method, its ">=" rows negated so their slacks form the basis).
void kanf(Problem& p);
// oprisp: the unit columns become basic, the other rows get artificial columns; returns how
// many, and aux is the first phase's cost vector.
int oprisp(Problem& p, double* aux);
// The first phase's cost vector over the tableau's columns: 1 on the artificial ones (past
// n1), 0 on the others.
void first_phase_cost(const Problem& p, double* aux);
// simplex, the dual simplex method from a pseudo-optimal basis.
End simplex(Problem& p, const double* cost, int sign);
// stroka, the dual's leaving row: the most negative right-hand side (0 when none).
double stroka(const Problem& p, int16_t& row);
// The dual method's smallest-subscript rule: of the rows with a negative right-hand side,
// the one whose basic variable has the smallest number (0 when none).
int bland_row(const Problem& p);
// stolb, the dual's entering column for the row: the least ratio of estimate to negative
// element; 0 when the row has no negative element (no feasible plan).
int stolb(const Problem& p, int row, int16_t& col);

// A cycle noticed in a run: the basis of iteration `to` was that of iteration `from`. From
// then on the run goes by the smallest-subscript rule, and its last message says so.
struct Cycle {
    int from = 0, to = 0;
    void note(int at, int again);
};

} // namespace lp
