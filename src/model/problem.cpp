// The program's one problem.
#include "model/problem.h"

namespace lp {

Problem pb;

} // namespace lp
