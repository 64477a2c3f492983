// The one problem in memory: the problem as entered and, once a solve has run, its canonical
// form and simplex tableau in the same arrays. Indices are 1-based; element 0 is unused.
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
inline constexpr float eps_a = 1e-6f;

struct Problem {
    int16_t m = 0, n = 0;
    char tip[4] = "";
    int16_t pr = -1;
    std::string name_task = "simplex"; // base name of the problem files, CP866
    float a[ROWS][COLS]{};
    float b[ROWS]{};
    float c[COLS]{};
    char s[ROWS][3]{};
    std::string namex[COLS]; // CP866
    int16_t lenx = 0;
    float b0[ROWS]{}, ban[ROWS]{};
    float d[ROWS][3]{};
    int16_t numbas[ROWS]{};
    int16_t bc[ROWS]{}, nb[COLS]{}, bn[ROWS]{}, bd[ROWS]{};
    int16_t n1 = 0;
    float xopt[COLS]{};
    float min_teta = 0;
    int16_t o = 0, si = 0, dv = 0, w_oppl = 0;
};

extern Problem pb;

} // namespace lp
