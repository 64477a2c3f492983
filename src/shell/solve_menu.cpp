// The Solve menu: the first basic plan, the primal simplex (automatic or teaching), the dual
// simplex, and the calculator.
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "report/viewer.h"
#include "shell/shell.h"
#include "report/basis.h"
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

void frame(const char* caption) {
    ramka(1, 2, 80, 25, caption, 1);
    menus.frame[1].shown = 0;
}

void final_tableau(int item) {
    lp::Problem& p = lp::pb;
    rep::outsmpl(p, p.c, geo.nt, geo.mt, geo.lw);
    rep::viewsmpl(p, p.n, p.m, geo.nt, geo.mt, geo.lw, geo.xh, geo.yh, geo.lw * geo.nt + geo.xh - 1,
                  geo.yh + geo.mt - 1, p.c, 1, item);
    menus.frame[1].shown = 0;
}

void cmd_plan() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return;
    p.dv = 0;
    frame("Расчет опорного плана методом искусственного базиса"_cp);
    geo.lw = 6;
    if (!lp::opplan(p)) p.sol = lp::Sol::failed;
    lp::basisp(p);
    lp::zfunk(p, p.c);
    final_tableau(0);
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

void cmd_simplex() {
    lp::Problem& p = lp::pb;
    geo.lw = 6;
    if (no_problem()) return;
    p.dv = 0;
    if (!plan_first("Поиск опорного плана методом искусственного базиса"_cp)) return;
    frame("Симплекс - метод"_cp);
    double cost[lp::COLS];
    for (int j = 0; j < lp::COLS; ++j) cost[j] = p.c[j];
    lp::End end =
        cfg.teach == 1 ? lp::smplx_o(p, cost, p.pr, p.n1) : lp::smplx(p, cost, p.pr, p.n1);
    lp::zfunk(p, p.c);
    lp::ended(p, end);
    if (cfg.simpout == 0 && cfg.teach != 1) final_tableau(1);
}

void cmd_dual() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return;
    p.dv = 1;
    if (!plan_first("Поиск опорного плана"_cp)) return;
    frame("Двойственный cимплекс - метод"_cp);
    lp::End end = lp::simplex(p, p.c, p.pr);
    lp::zfunk(p, p.c);
    lp::ended(p, end);
    if (cfg.simpout == 0 && cfg.teach != 1) final_tableau(2);
}

void cmd_basis() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return;
    if (p.n < p.m) {
        lock("     Пеpеменных   меньше,"_cp, "       чем   огpаничений"_cp);
        return;
    }
    p.dv = 0;
    lp::basissol(p);
    menus.frame[1].shown = 0;
}

} // namespace

int block1() {
    return command_loop(1, [](int item) {
        switch (item) {
        case 0: cmd_plan(); break;
        case 1: cmd_simplex(); break;
        case 2: cmd_dual(); break;
        case 3: cmd_basis(); break;
        case 4: calc(); break;
        default: break;
        }
    });
}

} // namespace sh
