// Random data for the problem of the size, relations and names it has.
#pragma once
#include "model/generate.h"

namespace ed {

// Lower and upper bounds of the generated constraint coefficients (row 0), right-hand sides
// (row 1) and objective coefficients (row 2); kept for the whole run.
extern lp::Bounds bougen;

// Asks the bounds and, on F2, fills the problem with numbers drawn between them; the result
// becomes the problem as entered and is written to the working copy "analis.lp". Esc
// changes nothing; false then.
bool generate();

} // namespace ed
