// The notices of the analysis screens: intervals of a degenerate optimum hold for its basis
// only, and the analysis needs the optimum of the data as they are.
#pragma once
#include "platform/cp866.h"

namespace rep {

inline const char* const NOTE_PRIMAL_DEGENERATE =
    " Базисная переменная равна нулю: интервалы верны лишь для этого базиса"_cp;
inline const char* const NOTE_DUAL_DEGENERATE =
    " Нулевые оценки вне базиса: интервалы цен верны лишь для этого базиса"_cp;

} // namespace rep
