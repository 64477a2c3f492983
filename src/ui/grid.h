// Plain boxed grids: a box with its vertical and horizontal lines, drawn in the work area.
#pragma once
#include <initializer_list>

namespace ui {

// Clears the work area and draws a grid with its top-left corner at screen column x, row y.
// cols and rows are the relative positions of its vertical and horizontal lines (at most
// five each), the first and the last of each its frame.
void outtabl(int x, int y, std::initializer_list<int> cols, std::initializer_list<int> rows);

} // namespace ui
