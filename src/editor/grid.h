// Plain boxed grids: the descriptor of line positions and its drawing.
#pragma once
#include <cstdint>

namespace ed {

// Relative positions of the vertical lines (0-4) and the horizontal lines (5-9).
extern int16_t tab[10];

void outtabl(int x, int y, int ncols, int nrows);

} // namespace ed
