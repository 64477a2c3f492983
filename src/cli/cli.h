// The command line without the screen: solving, analysing and tracing a problem file, and
// converting it between formats. Nothing here touches the terminal.
#pragma once
#include "result/graph.h"

#include <string>
#include <vector>

namespace cli {

// Exit statuses of --solve.
enum Status : int {
    OK = 0,
    USAGE = 2,      // a usage error, or an input refused (the reason on standard error)
    NO_PLAN = 3,    // no feasible plan
    UNBOUNDED = 4,  // the criterion is unbounded
    LIMIT = 5,      // the iteration limit was reached
    NOT_APPLY = 6,  // the method does not apply to the problem
    NO_TEX = 7,     // --pdf: pdflatex is not installed (nothing written)
    TEX_FAILED = 8, // --pdf: pdflatex failed on the handout (nothing written)
};

// True when the arguments ask for a command of this kind (--solve, --check, --convert,
// --generate).
bool wanted(int argc, char** argv);
// Runs it; the exit status.
int run(int argc, char** argv);

// The version of --solve's JSON: 2 gave x as an array of names and values, and the rows and
// columns of the problem as stated with their ranging.
inline constexpr int JSON_SCHEMA = 2;

// The options of --solve.
struct SolveOptions {
    std::string file; // "-" for standard input
    bool dual = false, ranges = false, trace = false;
    std::string format = "text"; // text, json, latex
    std::string input_format;    // "" to recognise by content
    long max_iterations = 0;     // 0: no limit
    std::string criterion;       // "min" or "max" in place of the file's, "" for the file's
    bool fractions = false;      // the methods in exact fractions, and the values shown so
    std::string graph;           // --graph: the SVG's file, "" for none
    // The handout (--format latex): the exercise form, its tableaux' cells left blank; the
    // graphical method's picture as a PDF beside the document, placed by its file name
    // ("" for none).
    bool exercise = false;
    std::string handout_graph;
    // The file's contents already in hand, read in place of the file; no names file is
    // read beside it.
    const std::string* text = nullptr;
};
// The graphical method of the run: the problem's geometry, the path of the bases the methods
// passed through, and its picture.
struct Graph {
    gr::Geometry geometry;
    gr::Path path;
    std::string svg;
};
// Solves as the Solve menu does and writes the report on out; the exit status. With
// o.graph, a problem of other than two variables is refused (USAGE) before it is solved,
// and graph (when given) takes the picture; pivots (when given) the pivots made.
int solve(const SolveOptions& o, std::string& out, std::string& err, Graph* graph = nullptr,
          long* pivots = nullptr);
// Reads the problem and reports its size and kind without solving it: OK, or USAGE when it
// cannot be read or does not fit the program's 60 x 129.
int check(const SolveOptions& o, std::string& out, std::string& err);

} // namespace cli
