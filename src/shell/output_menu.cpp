// The Output menu: the solution on the screen, the tableau, and the two printouts.
#include "model/printout.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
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

bool no_problem();

namespace {

void frame(const char* caption) {
    ramka(1, 2, 80, 25, caption, 1);
}

void done() {
    mline();
    pc::clr();
    pc::goxy(1, 1);
    pc::outs(" Готово "_cp);
    pc::region(1, 1, 80, 25);
}

void cmd_tableau() {
    lp::Problem& p = lp::pb;
    Geom& g = geo;
    g.lw = 6;
    g.nn = int16_t((69 - 2 * g.lw) / g.lw);
    g.nt = int16_t(std::min<int>(p.n, g.nn));
    g.mt = int16_t(std::min<int>(p.m, 10));
    g.xh = int16_t(43 - (g.lw * g.nt) / 2);
    g.yh = 9;
    frame("Симплекс - таблица"_cp);
    lp::zfunk(p, p.c);
    rep::outsmpl(p, p.c, g.nt, g.mt, g.lw);
    rep::viewsmpl(p, p.n, p.m, g.nt, g.mt, g.lw, g.xh, g.yh, g.lw * g.nt + g.xh - 1,
                  g.yh + g.mt - 1, p.c, 2, 1);
    menus.frame[2].shown = 0;
}

} // namespace

int block2() {
    for (;;) {
        int r = pulldown(2);
        if (r == -1) return -1;
        if (r >= 0 && r <= 3 && !no_problem()) {
            switch (r) {
            case 0:
                frame("Решение"_cp);
                rep::solution();
                menus.frame[2].shown = 0;
                break;
            case 1: cmd_tableau(); break;
            case 2:
                rep::prisolu(lp::pb.n);
                done();
                break;
            case 3:
                lp::primod(lp::pb.c, lp::pb.n);
                done();
                break;
            default: break;
            }
        }
        strhlp(2);
    }
}

} // namespace sh
