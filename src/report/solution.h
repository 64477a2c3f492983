// The solution report: a scrollable table on the screen and pages in the print file.
#pragma once

namespace rep {

void solution();
void sol_string(int x, int y, int j, int bg, int fg);
void prisolu(int count);
void shasolu(int blocks);
void flinesh(int kind, int blocks, int columns);

} // namespace rep
