// The Solve menu: the first basic plan, the primal simplex (automatic or teaching), the dual
// simplex, basic solutions, the graphical method, and the calculator.
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "report/basis.h"
#include "report/graph_view.h"
#include "report/method_screen.h"
#include "report/viewer.h"
#include "shell/shell.h"
#include "solver/events.h"
#include "solver/exact.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"
#include "ui/calc.h"
#include "ui/console.h"
#include "ui/dialog.h"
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

const char* const in_decimals[2] = {" Десятичные "_cp, " Отказ "_cp};

// Fractions are on but the problem is too large for them to stay responsive: said in a box,
// and the method offered in decimals for this run, whose tableaux are then the doubles'
// (the setting stays). False: the user declined, nothing is run.
bool arithmetic(bool& decimals) {
    decimals = false;
    if (!lp::fractions || !lp::too_large_for_fractions(lp::pb.ent)) return true;
    const pc::Rect box{20, 10, 59, 13};
    int r;
    {
        pc::SavedRect under(box);
        okbox(box.x1, box.y1, box.x2, box.y2, 4, 15);
        pc::goxy(box.x1 + 2, box.y1 + 1);
        pc::outs("Задача велика для точных дробей:"_cp);
        pc::goxy(box.x1 + 2, box.y1 + 2);
        pc::outs("расчет в них шел бы слишком долго."_cp);
        clr_mess();
        pc::goxy(2, 23);
        pc::outs(" Считать в десятичных числах?"_cp);
        r = bichoice(40, 53, 23, in_decimals, 0, 1);
        clr_mess();
    }
    if (r != 0) return false;
    decimals = true;
    return true;
}

// The method's run in decimals when arithmetic() chose them; the setting back afterwards.
struct Arithmetic {
    bool keep = lp::fractions;
    explicit Arithmetic(bool decimals) {
        if (decimals) lp::fractions = false;
    }
    ~Arithmetic() { lp::fractions = keep; }
    Arithmetic(const Arithmetic&) = delete;
    Arithmetic& operator=(const Arithmetic&) = delete;
};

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

// The methods' screen with the menu's work frames: a method's frame, and before it that of
// the plan search when there is no plan yet.
struct Framed : rep::MethodScreen {
    void phase(lp::Phase ph, lp::Method how) override {
        const bool dual = how == lp::Method::dual;
        if (ph == lp::Phase::plan)
            frame(dual ? "Поиск опорного плана"_cp
                       : "Поиск опорного плана методом искусственного базиса"_cp);
        else
            frame(dual ? "Двойственный cимплекс - метод"_cp : "Симплекс - метод"_cp);
    }
};

// A method run from the menu, its frames and tableaux shown by the methods' screen: unless
// every tableau was shown already, the last one is; after a plan search that found none the
// method did not run on a tableau that is not a plan (its message stays on the screen).
Redraw method(lp::Method how, bool student, const char* topic) {
    lp::Problem& p = lp::pb;
    bool decimals;
    if (!arithmetic(decimals)) return Redraw::none;
    Arithmetic in(decimals);
    Framed screen;
    lp::Host& before = lp::host();
    lp::set_host(&screen);
    const bool ran = lp::run(p, how, {}, student).method_ran;
    lp::set_host(&before);
    if (!ran) {
        lp::zfunk(p, p.c);
        return Redraw::menu;
    }
    if (cfg.simpout == 0 && cfg.teach != 1) final_tableau(topic);
    return Redraw::menu;
}

Redraw cmd_plan() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return Redraw::none;
    bool decimals;
    if (!arithmetic(decimals)) return Redraw::none;
    Arithmetic in(decimals);
    p.dv = 0;
    frame("Расчет опорного плана методом искусственного базиса"_cp);
    geo.lw = 6;
    if (!lp::opplan(p)) p.sol = lp::Sol::failed;
    lp::basisp(p);
    lp::zfunk(p, p.c);
    final_tableau(topic::plan);
    return Redraw::menu;
}

Redraw cmd_simplex() {
    geo.lw = 6;
    if (no_problem()) return Redraw::none;
    return method(lp::Method::primal, cfg.teach == 1, topic::simplex);
}

Redraw cmd_dual() {
    if (no_problem()) return Redraw::none;
    return method(lp::Method::dual, false, topic::dual);
}

Redraw cmd_basis() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return Redraw::none;
    if (p.n < p.m) {
        lock("     Пеpеменных   меньше,"_cp, "       чем   огpаничений"_cp);
        return Redraw::none;
    }
    bool decimals;
    if (!arithmetic(decimals)) return Redraw::none;
    Arithmetic in(decimals);
    p.dv = 0;
    lp::basissol(p);
    return Redraw::menu;
}

// The picture needs exactly two main variables; a problem of more is not cut down to two
// by fixing the others, which would show a slice, not the problem.
Redraw cmd_graph() {
    lp::Problem& p = lp::pb;
    if (no_problem()) return Redraw::none;
    if (p.ent.n != 2) {
        rep::graph_refused(p.ent.n);
        return Redraw::none;
    }
    rep::graph_screen(rep::picture_of(p));
    return Redraw::none;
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
    {"Графический метод"_cp, cmd_graph},
    {"Калькулятор"_cp, cmd_calc},
};

} // namespace

Menu solve_menu{solve_items};

} // namespace sh
