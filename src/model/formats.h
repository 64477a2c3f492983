// Other tools' problem files: MPS (fixed and free) and the CPLEX LP subset, read into and
// written from a general problem (any bounds on variables, rows with two sides), and the way
// between that problem and the program's form (x >= 0, rows "<=", ">=", "==").
#pragma once
#include "model/problem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lp {

enum class Format { own, mps, freemps, cplex };

// A problem as other tools write it. Open sides and bounds are -inf/+inf
// (std::numeric_limits<double>::infinity()).
struct General {
    std::string name; // the problem's name (MPS NAME), may be empty
    bool max = false;
    std::vector<std::string> cols, rows;                // names, UTF-8 (ASCII in practice)
    std::vector<double> c;                              // objective per column
    double c0 = 0;                                      // the objective's constant
    std::vector<std::vector<std::pair<int, double>>> a; // per row: (column, value), 0-based
    std::vector<double> row_lo, row_hi;                 // each row lo <= a x <= hi
    std::vector<double> col_lo, col_hi;                 // column bounds (default 0 and +inf)
    // Read from an RHS on the MPS objective row, as minus it (CPLEX and CLP read it so, GLPK
    // and lp_solve as plus it): the reader of the file may want it the other way.
    bool obj_rhs = false;
};

// The readers take any bytes: on failure g is untouched and why says what is wrong, in
// English, with the line where there is one (read_own's reasons are the program's own, in
// Russian, converted to UTF-8). Integer variables in any form are refused, never relaxed. A
// bound of magnitude 1e30 or more is infinite, as such files mean it; any other value that
// large is refused, with its line (1e30 is the methods' infinity).
//
// The format a text is written in, by its content: the program's own file, MPS (fixed when
// every record keeps to the fixed columns, free otherwise), CPLEX LP; nullopt for none.
std::optional<Format> sniff(const std::string& text);
// What sniff tells by the text's first lines alone, which is all but the kind of MPS:
// Format::mps stands for either (read_mps_sniffed tells them apart as it reads).
std::optional<Format> sniff_start(const std::string& text);
bool read_mps(const std::string& text, bool free, General& g, std::string& why);
// MPS of the kind that sniff tells, read as that kind, in one pass where it is fixed: the
// records are read as fixed ones until one strays from the fixed columns where sniff looks,
// and only then is the text read again as free MPS. free is set to the kind, read or not.
bool read_mps_sniffed(const std::string& text, bool& free, General& g, std::string& why);
bool read_cplex(const std::string& text, General& g, std::string& why);
bool read_own(const std::string& text, General& g, std::string& why);
bool read_as(const std::string& text, Format f, General& g, std::string& why);

// Files that GLPK, lp_solve, CLP and PuLP read alike. A maximisation in MPS is written as the
// minimisation of -F (GLPK 5.0 refuses an OBJSENSE section, CLP and PuLP ignore it), with a
// comment by which our reader takes it back as the maximum; the LP form has the sense. A NAME
// is always written. Numbers are the shortest form that reads back as the same double (fixed
// MPS has 12 columns for a number: there the longest form that fits). Names that the format
// cannot hold, or that repeat, become C<j> and R<i>, a suffix _k where that is taken; in MPS
// comments map them back, and our reader follows them. A nonzero objective constant is carried by a
// column "const" fixed at 1: readers disagree on an RHS on the MPS objective row (GLPK takes it as
// +c0, the others as -c0) and GLPK reads no constant in an LP objective, but every reader keeps a
// fixed column; to_problem turns it back into the constant. A row with two sides is a ranged row in
// MPS and two constraints in LP; a free row is an N row in MPS and left out of LP. g must be
// consistent, as the readers and from_problem make it.
// lost, where given, is set to what the file cannot carry (names renamed, values rounded),
// one line in English, empty when nothing is lost.
std::string write_mps(const General& g, bool free, std::string* lost = nullptr);
std::string write_cplex(const General& g, std::string* lost = nullptr);
// The text of the file in format f; the program's own goes through to_problem and
// write_problem, and is refused as to_problem refuses; LP is refused with no column.
bool write_as(const General& g, Format f, std::string& out, std::string& why,
              std::string* lost = nullptr);
// What the program's own file (six significant digits) changes of the problem p, in English,
// with the largest relative change and where; empty when nothing changes.
std::string own_loss(const Problem& p);

// How each column of a General comes back from the program's columns (1-based, as xopt).
struct Mapping {
    enum class Kind : uint8_t {
        shift,  // x = v + x'[j]
        mirror, // x = v - x'[j]
        split,  // x = x'[j] - x'[j+1]
        fixed,  // x = v, no column of its own
    };
    struct Col {
        Kind kind = Kind::shift;
        int j = 0;
        double v = 0;
    };
    std::vector<Col> cols;
    // Where each of the program's rows (1-based, element 0 unused) comes from: one side of
    // g's row k, or the upper bound of g's column k (0-based).
    struct Row {
        bool bound = false;
        int k = 0;
    };
    std::vector<Row> rows;
    int m = 0, n = 0; // the program's size
};

// The program's form: a finite lower bound shifts its variable (x = lo + x', named x' when
// lo is not 0), a column with only an upper bound is mirrored (x = hi - x', named x'), a free
// column is split (x = x+ - x-), a fixed column (lo == hi) is put into the rows and the
// constant, an upper bound besides a lower one becomes a "<=" row after the problem's rows,
// a row with two finite sides becomes a ">=" and a "<=" row (an equation when they are
// equal), a row with no finite side is left out. Refused, with the size in the reason, when
// the result exceeds 60 x 129, and refused when it has no row or no column or a value that
// storable (model/files.h) refuses. On success p is replaced (its name_task kept), its problem
// as entered set by enter, its variable names from g's.
bool to_problem(const General& g, Problem& p, Mapping& map, std::string& why);
// What the columns moved by their bounds put into a side, a bound or the objective's
// constant: base plus the sum of the products of each pair. While fractions are on the
// solver sets this to add the decimals exactly, so that the program's form is the stated
// problem to the last digit (0.1 + 0.2 is 0.3); null, or false returned, adds in doubles.
using Terms = std::vector<std::pair<double, double>>;
extern bool (*add_exactly)(double base, const Terms& terms, double& sum);
// x of g's columns (0-based) from the program's solution xopt (1-based).
std::vector<double> original_x(const Mapping& map, const double* xopt);
// The problem as entered; column names from namex (x1.. where there is none), rows r1...
General from_problem(const Problem& p);

} // namespace lp
