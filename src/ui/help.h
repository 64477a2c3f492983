// Context help and the status line of key hints.
#pragma once

namespace ui {

void help(int menu, int item); // the help page of a menu item, or of bar title `menu` for item -1
void strhlp(int n);            // status text n on row 25

} // namespace ui
