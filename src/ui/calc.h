// The pop-up calculator.
#pragma once

namespace ui {

void calc();

} // namespace ui
