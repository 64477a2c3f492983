// Context help.
#pragma once

namespace ui {

void help(int menu, int item); // the help page of a menu item

} // namespace ui
