// What a method tells of its run, as data: each event as it happens goes to the host (whose
// screen shows it), and the run keeps them all with its outcome, for whoever reports it.
#pragma once
#include "model/problem.h"
#include "solver/methods.h"

#include <vector>

namespace lp {

// A pivot about to be made on the tableau as it stands: the entering column and the leaving
// row, and which rule chose them (the largest estimate and the least ratio, the dual
// method's most negative right-hand side, the smallest-subscript rule after a cycle, the
// student in the teaching mode, or an artificial variable left basic by the first phase
// driven out of the basis).
struct Pivot {
    enum class Rule { largest, dual, smallest, student, artificial };
    int col, row;
    Rule rule;
    const double* cost; // the cost vector the estimates are of
};

struct Event {
    enum class Kind {
        iteration,    // iteration `it` counted (fresh: the first of a run, the line cleared)
        choosing,     // the pivot of the iteration being sought
        pivot,        // col enters in row, by rule
        cycle,        // the basis of iteration `to` was that of `from`; more: tableaux follow
        go_on,        // a tableau shown between iterations
        verdict,      // the method's end: `end`, with the cycle noticed (from, to) if any
        stopped,      // Esc at iteration `it`
        limit,        // the iteration limit reached at iteration `it`
        refused,      // the method does not apply: `why`
        plan_known,   // the plan search found a plan already there
        plan_found,   // the canonical form is a plan as it stands
        no_plan,      // the plan search found none
        ask_column,   // the teaching mode: the student to choose the column
        ask_row,      //   … and the row
        refusal,      //   the student's col or row refused: `why`
        insist_asked, //   a column not the best: does the student insist
        insisted,     //   they did
        closed,       //   the teaching run is over
        basis_solved, // the basis the user named made the tableau's
        singular,     // its columns are linearly dependent
    };
    enum class Why {
        none,
        not_pseudo_optimal,
        equations,
        worsens,
        in_basis,
        not_best,
        infeasible_row
    };
    Kind kind = Kind::iteration;
    Method method = Method::primal;
    bool student = false; // in the teaching mode
    bool fresh = false;
    bool more = false;
    bool optimal = true; // a verdict's plan is the optimum sought, not the first phase's plan
    int it = 0, col = 0, row = 0, from = 0, to = 0;
    Pivot::Rule rule = Pivot::Rule::largest;
    End end = End::optimal;
    Why why = Why::none;
};

// A run of the Solve menu's computation: how it ended and everything it told.
struct Outcome {
    End end = End::optimal;
    std::vector<Event> events;
    bool method_ran = false; // false: no plan was found for the method to start from
    bool limited() const;    // it ended at the iteration limit
};

// What a run may do: at most max_iterations pivots in all (0: no limit).
struct Limits {
    long max_iterations = 0;
};

// The plan search when no plan exists, then the method; `student` is the teaching mode of
// the primal method.
Outcome run(Problem& p, Method how, Limits limits = {}, bool student = false);

// The methods' side: an event told to the host and kept by the run under way, if any; a
// pivot told so, and counted against the run's limit.
void tell(const Event& e);
void pivoting(const Problem& p, const Pivot& pv);
// The basis the run stands on recorded in p.walk, unless it is the last one there already
// (for a problem of two variables, the only ones drawn), with the stage it stands in (see
// Problem::Walked; -1: the one the tableau's state says).
void walked(const Problem& p, int stage = -1);
bool at_limit();
// While it lives, the events are kept in out and the pivots counted against limit.
class Recording {
  public:
    Recording(Outcome& out, long limit);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

  private:
    Outcome* out_;
    long limit_, pivots_;
};

} // namespace lp
