// Starting a new problem: its size and the criterion type.
#pragma once

namespace ed {

void typefun(); // asks "max" or "min" and sets tip and pr of the problem

} // namespace ed
