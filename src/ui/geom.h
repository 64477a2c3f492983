// Page geometry shared by the problem editor and the tableau viewer, and the viewer's
// position in the tableau.
#pragma once
#include <cstdint>

namespace ui {

struct Geom {
    int16_t lw = 6, nn = 9, nt = 0, mt = 0, xh = 0, yh = 9, xnt = 0, ynt = 0;
    int16_t key_col = 1, key_str = 1, first_col = 1, first_str = 1;
    // The remembered window and cursor, brought within a tableau of n columns and m rows
    // shown nt by mt: they may be left from a larger problem.
    void clamp(int n, int m, int nt, int mt);
};

extern Geom geo;

// The tableau's page: cell width 6, up to 9 columns and 10 rows, centred about column 43.
void tableau_geom(int n, int m);

} // namespace ui
