// Context help: the help pages are not read yet; F1 does nothing until they are.
#include "ui/help.h"

namespace ui {

void help(int, int) {}

} // namespace ui
