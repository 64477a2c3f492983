// The tableau viewer's page and its position in the tableau, kept from one view to the next
// (the methods' screen, the Output and basis views). The problem editor lays its own page.
#pragma once
#include <cstdint>

namespace ui {

struct Geom {
    int16_t lw = 6;         // cell width
    int16_t nn = 9;         // columns that fit a page
    int16_t nt = 0, mt = 0; // columns and rows shown
    int16_t xh = 0, yh = 9; // screen column and row of the first shown cell
    int16_t key_col = 1;    // the column under the cursor
    int16_t key_str = 1;    // the row under the cursor
    int16_t first_col = 1;  // the first column shown
    int16_t first_str = 1;  // the first row shown
    // The remembered window and cursor, brought within a tableau of n columns and m rows
    // shown nt by mt: they may be left from a larger problem.
    void clamp(int n, int m, int nt, int mt);
};

extern Geom geo;

// The tableau's page: cell width 6, up to 9 columns and 10 rows, centred about column 43.
void tableau_geom(int n, int m);

} // namespace ui
