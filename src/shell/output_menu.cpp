// The Output menu: the solution on the screen, the tableau, and the two printouts.
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "report/print.h"
#include "report/printout.h"
#include "report/solution.h"
#include "report/viewer.h"
#include "shell/shell.h"
#include "solver/tableau.h"
#include "ui/console.h"
#include "ui/geom.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <algorithm>

namespace sh {

using namespace ui;

namespace {

void frame(const char* caption) { work_frame(caption); }

// What a print command ends with: done only when every byte of it reached the file.
void done(bool printed) { say("%s", printed ? " Готово "_cp : rep::print_error().c_str()); }

Redraw cmd_solution() {
    if (no_problem()) return Redraw::none;
    frame("Решение"_cp);
    rep::solution();
    return Redraw::menu;
}

Redraw cmd_tableau() {
    if (no_problem()) return Redraw::none;
    lp::Problem& p = lp::pb;
    tableau_geom(p.n, p.m);
    const Geom& g = geo;
    frame("Симплекс - таблица"_cp);
    lp::zfunk(p, p.c);
    rep::outsmpl(p, p.c, g.nt, g.mt, g.lw);
    rep::viewsmpl(p, p.c, topic::tableau);
    return Redraw::menu;
}

// The two print commands draw no work frame and leave the pull-down on the screen.
Redraw cmd_print_solution() {
    if (!no_problem()) done(rep::prisolu(lp::pb.n));
    return Redraw::none;
}

Redraw cmd_print_model() {
    if (!no_problem()) done(lp::primod(lp::pb.c, lp::pb.n));
    return Redraw::none;
}

const Command output_items[] = {
    {"Pешение"_cp, cmd_solution},
    {"Симплекс-таблица"_cp, cmd_tableau},
    {"Печать решения"_cp, cmd_print_solution},
    {"Печать математической модели"_cp, cmd_print_model},
};

} // namespace

Menu output_menu{output_items};

} // namespace sh
