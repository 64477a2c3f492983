// The one problem in memory: the problem as entered, and beside it the canonical form and
// simplex tableau that the methods transform. Indices are 1-based; element 0 is unused.
#pragma once
#include <cstdint>
#include <string>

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

struct Problem {
    int16_t m = 0, n = 0;
    char tip[4] = "";
    int16_t pr = -1;
    std::string name_task = "simplex"; // base name of the problem files, CP866
    double a[ROWS][COLS]{};
    double b[ROWS]{};
    double c[COLS]{};
    char s[ROWS][3]{};
    std::string namex[COLS]; // CP866
    int16_t lenx = 0;
    double b0[ROWS]{}, ban[ROWS]{};
    double d[ROWS][3]{};
    int16_t numbas[ROWS]{};
    int16_t bc[ROWS]{}, nb[COLS]{}, bn[ROWS]{}, bd[ROWS]{};
    int16_t n1 = 0;
    double xopt[COLS]{};
    double min_teta = 0;
    int16_t o = 0, dv = 0, w_oppl = 0;
    int si = 0;      // iteration counter: a long run must not wrap
    long pivots = 0; // pivots made on the tableau since it was laid from the problem
    // Whether the last method ended optimal for the current data (sol == Sol::optimal is
    // the "ended optimal" flag); every change of the data resets it to none.
    Sol sol = Sol::none;
    Entered ent;
};

extern Problem pb;

// The tableau arrays, as they stand, become the problem as entered (after a file was read
// or the data were typed); the solution and the plan are forgotten.
void enter(Problem& p);
// The tableau arrays are laid anew from the problem as entered, ready for a plan search;
// no plan, and no solution of this tableau.
void restore(Problem& p);
// The data changed: no plan, no solution.
void forget(Problem& p);

} // namespace lp
