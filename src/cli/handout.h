// The handout of a traced run: a LaTeX document of the problem, its canonical form, every
// tableau with its pivot and the reason for it, and the solution.
#pragma once
#include "cli/input.h"
#include "cli/trace.h"
#include "model/problem.h"
#include "result/ranging.h"
#include "result/result.h"

#include <string>

namespace cli {

struct Handout {
    const lp::Problem& p; // as the run left it
    const Loaded& in;
    const Trace& trace;
    std::string verdict; // the run's verdict in words, UTF-8
    bool solved;         // an optimum: the solution is shown
    const res::Result& result;
    bool as_stated = true; // the program's form is the file's (no bound made a row)
    bool ranges = false;   // the dual estimates and the interval tables
    // Where the program's form is not the file's, the intervals of the file's own rows and
    // columns (null without ranges).
    const res::Ranging* stated = nullptr;
    bool exercise = false; // the tableaux after the first left to be filled in
    std::string graph;     // the picture's PDF, placed by this name; "" for none
};

std::string handout(const Handout& h);

} // namespace cli
