// The price side of the analysis: how far each column's price may move while the basis stays
// optimal, and trying out changed prices with the estimates, the criterion and the intervals
// recomputed, to adopt them as the problem's prices or not.
#pragma once

namespace rep {

// The intervals table until Esc, on the work frame the caller drew.
void a_tabl_c();
// The price-change editor, increments in fields w characters wide, until Esc; on leaving,
// tried increments may become the problem's prices.
void vvod_c(int w);
// Row j of the intervals table and of the price-change table, from screen column x of row y.
void pr_line(int x, int y, int j, int bg, int fg);
void pr_line1(int x, int y, int j, int bg, int fg);
// '│' at column col of the current window on rows 7 .. r + 6.
void vert(int col, int r);

} // namespace rep
