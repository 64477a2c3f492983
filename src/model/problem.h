// The one problem in memory: the problem as entered, and beside it the canonical form and
// simplex tableau that the methods transform. Indices are 1-based; element 0 is unused.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lp {

inline constexpr int MAXM = 60;  // constraints the editor accepts
inline constexpr int MAXN = 129; // main variables the editor accepts
// Rows: the constraints, the objective row m+1 and the unused row 0. Columns: the main
// variables, one slack and one artificial column per row, the right-hand side, column 0.
inline constexpr int ROWS = MAXM + 2;
inline constexpr int COLS = MAXN + 2 * MAXM + 3;
// The main variables, the objective's constant term at n+1, and column 0.
inline constexpr int ECOLS = MAXN + 2;

// The problem as the user read, typed or generated it: its own size, relations and data.
// Solving never changes it; saving, the editor and every new plan search start from it.
struct Entered {
    int16_t m = 0, n = 0;
    char tip[4] = "";
    int16_t pr = -1;
    double a[ROWS][ECOLS]{};
    double b[ROWS]{};
    double c[ECOLS]{}; // c[n+1] is the constant term
    char s[ROWS][3]{};
};

// What xopt holds for the current data: nothing yet, the optimum the last method ended at,
// the basic solution of a basis the user named, or nothing because the last method did not
// end at an optimum.
enum class Sol : int16_t { none, optimal, basic, failed };

// The tableau in exact fractions, kept beside the doubles while fractions are on
// (solver/exact.h): copied with the problem, freed with it.
struct ExactTab;
struct ExactRef {
    ExactTab* t = nullptr;
    ExactRef() = default;
    ExactRef(const ExactRef& o);
    ExactRef& operator=(const ExactRef& o);
    ~ExactRef();
};
// Set by the solver when it makes its first exact tableau: the model knows no fractions.
extern ExactTab* (*exact_copy)(const ExactTab*);
extern void (*exact_free)(ExactTab*);

// The tableau and everything the methods, the reports and the analysis keep about it.
struct Problem {
    int16_t m = 0;    // constraints (rows 1..m); 0 when there is no problem
    int16_t n = 0;    // columns in use: the main variables, then slack and artificial ones
    char tip[4] = ""; // criterion, "max" or "min"; empty until one is chosen or read
    int16_t pr = -1;  // criterion sign: -1 max, +1 min; estimates are judged times pr
    std::string name_task = "simplex"; // base name of the problem files, CP866
    // Rows 1..m the constraints, row m+1 the estimates; column n+1 the right-hand sides.
    double a[ROWS][COLS]{};
    double b[ROWS]{};        // right-hand sides; refreshed from column n+1 when a method ends
    double c[COLS]{};        // objective coefficients, c[n+1] the constant term
    char s[ROWS][3]{};       // relation of each row: '<' or '>' in it, else an equation
    std::string namex[COLS]; // variable names from the names file, CP866; "" for none
    int16_t lenx = 0;        // length of the longest name (at most 40)
    double b0[ROWS]{};       // right-hand sides as entered, for the resource analysis
    double d[ROWS][3]{};     // per-row data of the resource analysis
    int16_t numbas[ROWS]{};  // the basis the user names for basic solutions (column numbers)
    int16_t bc[ROWS]{};      // the column basic in each row; 0 while the row has none
    int16_t nb[COLS]{};      // 1 for a basic column, rebuilt from bc by basisp
    int16_t bn[ROWS]{};      // the starting basis, bc as the plan search laid it
    int16_t bd[ROWS]{};      // the slack column of each row: +k for "<=", -k for ">=", 0 none
    // How the canonical form multiplied each row as entered: flip -1 where a negative
    // right-hand side was negated (before the slack came in), sign the whole multiplier,
    // the dual method's negated ">=" rows included. Set when the canonical form is built.
    int16_t flip[ROWS]{};
    int16_t sign[ROWS]{};
    // While an automatic method runs, the tableau's columns may be held out of order, the
    // non-basic ones first (slots 1..front), so that a pivot passes over them alone: column j
    // is then in slot pos[j], slot k holds column col_at[k], and the right-hand sides stay in
    // n+1. front is 0 when the columns are in order, as everywhere outside such a run.
    int16_t front = 0;
    int16_t pos[COLS]{}, col_at[COLS]{};
    // The size of the terms each estimate of the objective row was made from, by slot: what
    // the pivots that carry the row leave of a zero is told from an estimate by it.
    double zsize[COLS]{};
    int16_t n1 = 0;      // columns that may enter in the second phase: no artificial ones
    double xopt[COLS]{}; // the solution: each column's value (see sol for what it is)
    double min_teta = 0; // the smallest ratio of the last primal ratio test
    int16_t o = 0;       // the dual method's pseudo-optimality: 1 when every estimate fits
    int16_t dv = 0;      // 1 while the dual method's canonical form and run are meant
    int16_t w_oppl = 0;  // 1 when the tableau holds a feasible basic plan
    int si = 0;          // iteration counter: a long run must not wrap
    long pivots = 0;     // pivots made on the tableau since it was laid from the problem
    // Whether the last method ended optimal for the current data (sol == Sol::optimal is
    // the "ended optimal" flag); every change of the data resets it to none.
    Sol sol = Sol::none;
    Entered ent; // the problem as entered, which solving never changes
    // While fractions are on, the tableau and the solution exactly; a the nearest doubles.
    ExactRef q;
    // The bases the last run passed through, its start first, each as bc[0..m] in turn (one
    // flat array: a pivot must not cost an allocation): what the graphical method draws as
    // the run's path. Recorded as the pivots are told, so kept beside the tableau rather
    // than in it; laid anew with the tableau.
    mutable std::vector<int16_t> walk;
    // Beside each basis of walk, the stage of the run it stood in and the pivots made in that
    // stage before it: the name the method's screen gave its tableau ("Итерация 2").
    struct Walked {
        // 0 the search for a plan, 1 the simplex method, 2 the dual one, 3 the teaching mode
        // (whose screen names the tableau after k pivots "Итерация k+1")
        int8_t stage;
        int it;
    };
    mutable std::vector<Walked> walk_at;
};

extern Problem pb;

// Element (i, j) of the tableau, its columns in order or not.
inline double cell(const Problem& p, int i, int j) { return p.a[i][p.front ? p.pos[j] : j]; }

// A relation with '<' in it is a less-or-equal row, one with '>' a greater-or-equal row, any
// other an equation.
inline bool is_le(const char* s) { return s[0] == '<' || (s[0] && s[1] == '<'); }
inline bool is_ge(const char* s) { return s[0] == '>' || (s[0] && s[1] == '>'); }

// The problem as entered is new (read, typed, generated): its right-hand sides become the
// stocks b0 of the analysis (the stocks before any purchase), and the tableau is laid from it.
void take_entered(Problem& p);
// The tableau arrays, as they stand, become the problem as entered, their right-hand sides
// the stocks b0 of the analysis; the solution and the plan are forgotten. For a
// problem set up in code on the tableau's arrays.
void enter(Problem& p);
// The tableau arrays are laid anew from the problem as entered, ready for a plan search;
// no plan, and no solution of this tableau.
void restore(Problem& p);
// The data changed: no plan, no solution.
void forget(Problem& p);

// The size of the problem as entered changed in place, as the editor edits it (the caller
// has checked the limits). A row or a column is appended at the end, empty: a
// row gets the relation a criterion of its kind suggests (">=" for min, "<=" for max), and
// the objective's constant term stays after the last column. A deleted row or column takes
// its relation, right-hand side, objective coefficient and variable name with it; the
// following ones move up or left.
void append_row(Problem& p);
void append_col(Problem& p);
void delete_row(Problem& p, int i);
void delete_col(Problem& p, int j);

} // namespace lp
