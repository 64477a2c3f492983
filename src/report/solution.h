// The solution report: a scrollable table on the screen and pages in the print file.
#pragma once

namespace rep {

void solution();
void sol_string(int x, int y, int j, int bg, int fg);
// Prints the solution; false, with print_error saying why, when it did not reach the file.
bool prisolu(int count);
void shasolu(int blocks);
void flinesh(int kind, int blocks, int columns);

} // namespace rep
