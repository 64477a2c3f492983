// The Solve menu: the first basic plan, the primal simplex (automatic or teaching), the dual
// simplex, and the calculator.
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "report/basis.h"
#include "report/viewer.h"
#include "shell/shell.h"
#include "solver/methods.h"
#include "solver/tableau.h"
#include "ui/calc.h"
#include "ui/console.h"
#include "ui/geom.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

namespace sh {

using namespace ui;

bool no_problem() {
    if (lp::pb.m != 0 && lp::pb.n != 0) return false;
    lock("  Не введено число ограничений"_cp, "   или  основных   переменных"_cp);
    return true;
}

namespace {

// A method's work frame, Esc told as the way to stop it.
void frame(const char* caption) {
    work_frame(caption);
    strhlp(STATUS_RUN);
}

void final_tableau(const char* topic) {
    lp::Problem& p = lp::pb;
    rep::outsmpl(p, p.c, geo.nt, geo.mt, geo.lw);
    rep::viewsmpl(p, p.c, topic);
}

// A method's end: its criterion, its verdict recorded, and its last tableau unless every
// tableau was shown already.
Redraw method_end(lp::End end, const char* topic) {
    lp::Problem& p = lp::pb;
    lp::zfunk(p, p.c);
    lp::ended(p, end);
    if (cfg.simpout == 0 && cfg.teach != 1) final_tableau(topic);
    return Redraw::menu;
}

Redraw cmd_plan() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return Redraw::none;
    p.dv = 0;
    frame("Расчет опорного плана методом искусственного базиса"_cp);
    geo.lw = 6;
    if (!lp::opplan(p)) p.sol = lp::Sol::failed;
    lp::basisp(p);
    lp::zfunk(p, p.c);
    final_tableau(topic::plan);
    return Redraw::menu;
}

// The plan search before a method; false when no plan could be had, and then the method
// does not run on a tableau that is not a plan (its message stays on the screen).
bool plan_first(const char* caption) {
    lp::Problem& p = lp::pb;
    if (p.w_oppl != 0) return true;
    frame(caption);
    bool ok = lp::opplan(p);
    lp::zfunk(p, p.c);
    if (!ok) lp::ended(p, lp::End::infeasible);
    return ok;
}

Redraw cmd_simplex() {
    lp::Problem& p = lp::pb;
    geo.lw = 6;
    if (no_problem()) return Redraw::none;
    p.dv = 0;
    if (!plan_first("Поиск опорного плана методом искусственного базиса"_cp)) return Redraw::menu;
    frame("Симплекс - метод"_cp);
    double cost[lp::COLS];
    for (int j = 0; j < lp::COLS; ++j) cost[j] = p.c[j];
    lp::End end =
        cfg.teach == 1 ? lp::smplx_o(p, cost, p.pr, p.n1) : lp::smplx(p, cost, p.pr, p.n1);
    return method_end(end, topic::simplex);
}

Redraw cmd_dual() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return Redraw::none;
    p.dv = 1;
    if (!plan_first("Поиск опорного плана"_cp)) return Redraw::menu;
    frame("Двойственный cимплекс - метод"_cp);
    return method_end(lp::simplex(p, p.c, p.pr), topic::dual);
}

Redraw cmd_basis() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return Redraw::none;
    if (p.n < p.m) {
        lock("     Пеpеменных   меньше,"_cp, "       чем   огpаничений"_cp);
        return Redraw::none;
    }
    p.dv = 0;
    lp::basissol(p);
    return Redraw::menu;
}

Redraw cmd_calc() {
    calc();
    return Redraw::none;
}

const Command solve_items[] = {
    {"Опорный план"_cp, cmd_plan},
    {"Симплекс-метод"_cp, cmd_simplex},
    {"Двойственный симплекс-метод"_cp, cmd_dual},
    {"Базисные решения"_cp, cmd_basis},
    {"Калькулятор"_cp, cmd_calc},
};

} // namespace

Menu solve_menu{solve_items};

} // namespace sh
