// The notices of the analysis screens: intervals of a degenerate optimum hold for its basis
// only, and how the price tables mark the columns the method added.
#pragma once
#include "platform/cp866.h"

namespace rep {

inline const char* const NOTE_PRIMAL_DEGENERATE =
    " Базисная переменная равна нулю: интервалы верны лишь для этого базиса"_cp;
inline const char* const NOTE_DUAL_DEGENERATE =
    " Нулевые оценки вне базиса: интервалы цен верны лишь для этого базиса"_cp;
inline const char* const NOTE_DUAL_DEGENERATE_STOCKS =
    " Нулевые оценки вне базиса: интервалы запасов верны лишь для этого базиса"_cp;

// A slack column's row in the price tables: the mark before its number, and what it means.
inline const char* const SLACK_MARK = "д"_cp;
inline const char* const SLACK_LEGEND = "дx - дополнительная переменная ограничения"_cp;
inline const char* const LEGEND = " дx - дополнительная переменная ограничения"_cp;
inline const char* const LEGEND_NO_ARTIFICIALS =
    " дx - дополнительная переменная ограничения; искусственные не показаны"_cp;

} // namespace rep
