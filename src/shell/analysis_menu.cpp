// The Analysis menu: the resources and their purchases, the financing volume, the prices.
#include "model/problem.h"
#include "platform/cp866.h"
#include "report/prices.h"
#include "report/resources.h"
#include "shell/shell.h"
#include "solver/analysis.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/menu.h"

#include <algorithm>

namespace sh {

using namespace ui;

namespace {

const Command prices_items[] = {{"Просмотр интервалов"_cp}, {"Изменение цен"_cp}};
Menu prices_menu{prices_items};

// The analysis reads the optimal tableau of the data as they are: after a change of the
// data, or a method that did not end at the optimum, there is nothing to analyse.
bool not_solved() {
    if (no_problem()) return true;
    if (lp::pb.sol == lp::Sol::optimal) return false;
    lock("  Анализ возможен только после"_cp, "  решения задачи до оптимума"_cp);
    return true;
}

Redraw cmd_resources() {
    if (not_solved()) return Redraw::none;
    work_frame(" Анализ изменения ресурсов"_cp);
    // Before the table, whose degeneracy notice takes their place.
    Hints hints(STATUS_FIELDS);
    const lp::Problem& p = lp::pb;
    const int mt = std::min<int>(p.m, 10), lw = 8;
    rep::a_tabl(mt);
    rep::vvod_a(3, p.m, mt, lw, 52, 10, 77, mt + 9, 1);
    return Redraw::menu;
}

Redraw cmd_volume() {
    if (!no_problem()) rep::dopfond();
    return Redraw::none;
}

Redraw cmd_prices() {
    if (not_solved()) return Redraw::none;
    const int r = select(prices_menu);
    if (r == 0) {
        work_frame("Просмотр интервалов устойчивости решения при изменении цен"_cp);
        rep::a_tabl_c();
    } else if (r == 1) {
        work_frame("Изменение цен"_cp);
        rep::vvod_c(6);
    } else {
        return Redraw::none;
    }
    prices_menu.frame.shown = 0;
    return Redraw::menu;
}

const Command analysis_items[] = {
    {.text = "Анализ ресурсов"_cp, .run = cmd_resources},
    {.text = "Объем финансирования"_cp, .run = cmd_volume},
    {.text = "Анализ цен"_cp, .run = cmd_prices, .sub = &prices_menu},
};

} // namespace

Menu analysis_menu{analysis_items};

// The stability intervals of the stocks are made when the menu opens, for an optimum only.
void analysis_open() {
    if (lp::pb.m != 0 && lp::pb.n != 0 && lp::pb.sol == lp::Sol::optimal) lp::intust(lp::pb);
}

} // namespace sh
