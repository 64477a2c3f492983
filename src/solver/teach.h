// What the teaching mode tells its host of the student's work: each choice as it is judged
// and how the run ends, so that a record of the lesson can be kept outside the solver.
#pragma once
#include "model/problem.h"
#include "solver/methods.h"

namespace lp {

struct TeachEvent {
    enum class Kind {
        start,  // a run begins on p
        column, // the student's column judged
        ctrl_z, // Ctrl+Z after a column warning: the program's column taken
        row,    // the student's row judged, for the column being entered
        pivot,  // the pivot made on column `chosen`, row `program`: p is the tableau after it
        cycle,  // the pivot led back to the basis of iteration `program`
        end,    // the run ended as `end` says
    };
    enum class Verdict { best, not_best, worsens, in_basis, tie, infeasible };
    Kind kind = Kind::start;
    const Problem* p = nullptr; // the tableau as it stands when told
    int it = 0;                 // the iteration
    int chosen = 0;             // the student's column or row; the column of an unbounded end
    int program = 0;            // the program's column or row
    Verdict verdict = Verdict::best;
    bool insisted = false; // a column not the best: the student said " Да "
    End end = End::optimal;
};

} // namespace lp
