// The criterion the command line may set in place of the file's (--min, --max).
#pragma once
#include "model/problem.h"

namespace cli {

// The criterion of a problem read set to max or min, as the Data menu's "Тип критерия" does.
void set_criterion(lp::Problem& p, bool max);

} // namespace cli
