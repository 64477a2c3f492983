// The handout as files: the LaTeX document beside its picture, or compiled by pdflatex into a
// PDF, and the exercise form with its answer key. The outside programs (pdflatex,
// rsvg-convert) run in a private temporary folder, never through a shell.
#pragma once
#include "cli/cli.h"

#include <string>
#include <vector>

namespace cli {

// Where the handout goes: pdf, the PDF of --pdf ("-" for standard output), else tex, the
// document of -o ("" or "-" for standard output).
struct HandoutFiles {
    std::string pdf, tex;
};
// Makes the handout of o (with its picture for a problem of two variables, and with
// o.exercise its key beside it) and writes it; the exit status: solve's, NO_TEX, TEX_FAILED,
// or USAGE with the reason told on standard error. A failure writes nothing.
int handout(SolveOptions o, const HandoutFiles& files);

// The program of that name on PATH ("" when there is none): the one execv then runs. An
// empty PATH element (the current folder) is not searched.
std::string find_program(const std::string& name);

// How a program run by run_program ended.
struct Ran {
    bool started = false;   // it could be run at all
    bool timed_out = false; // killed at the time limit
    int status = -1;        // its exit status, 128 + the signal that ended it
};
// Runs program (a path) with args in dir: standard input /dev/null, its output and errors into
// the file log, env added to this process's environment, killed with its process group after
// seconds.
Ran run_program(const std::string& program, const std::vector<std::string>& args,
                const std::string& dir, const std::string& log, unsigned seconds,
                const std::vector<std::string>& env = {});

// A signal that ends the command: the running program killed, the temporary folder removed
// (only what is safe in a signal handler).
void drop_handout_work();

} // namespace cli
