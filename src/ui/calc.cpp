// The pop-up calculator: not built yet; F10 does nothing until it is.
#include "ui/calc.h"

namespace ui {

void calc() {}

} // namespace ui
