// Starting a new problem: its size and the criterion type.
#pragma once
#include <string>

namespace ed {

// Asks the number of constraints and of main variables and the criterion, and sets up an
// empty problem of that size. Esc at any of the three questions leaves the problem as it
// was; returns 1 when the new problem was set up, 0 otherwise.
int vvod_const();
void typefun(); // asks "max" or "min" and sets tip and pr of the problem; Esc keeps them
// The variable names from the names file of fs_base (a file-system name without ".nam"); a
// name longer than the file format allows leaves every variable without a name, and says so.
void load_names(const std::string& fs_base);

} // namespace ed
