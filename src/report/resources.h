// The resource analysis screens.
#pragma once

namespace rep {

// a_tabl: the resource table of mt visible rows and the summary line above it.
void a_tabl(int mt);
// out_str: resource i on relative row `row` of the table's window.
void out_str(int i, int row);
// vvod_a: the extra stocks, prices and purchases edited in the table (ncols columns of cell
// width lw from screen column x, row y; m resources, mt shown); changed purchases become
// part of the problem as entered when it is left.
void vvod_a(int ncols, int m, int mt, int lw, int x, int y, int right, int bottom, int mode);
// dopfond: the financing volume of the purchases.
void dopfond();

} // namespace rep
