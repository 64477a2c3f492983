// Basic solutions for a basis the user names: Gauss-Jordan elimination onto those columns.
#pragma once
#include "model/problem.h"

namespace lp {

void basissol(Problem& p);
// notice, when given, stands in the place of the first prompt.
int inbasis(Problem& p, int& cur, const char* notice = nullptr);

} // namespace lp
