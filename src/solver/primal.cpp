// The primal simplex: automatic, and the teaching mode in which the student picks every
// pivot and the program judges the choice.
#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "report/viewer.h"
#include "solver/methods.h"
#include "solver/tableau.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/geom.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace lp {

using ui::geo;

namespace {

void restart_view() { geo.first_col = geo.first_str = geo.key_col = geo.key_str = 1; }

void at(int col, const char* text) {
    pc::goxy(col, 1);
    pc::outs(text);
}

// The iteration number after the word: the whole head is written, so that a number of six
// digits and more still stands apart from the word and before the status area.
void counter(int it) {
    pc::goxy(1, 1);
    pc::outf(it < 100000 ? " Итерация%5d."_cp : " Итерация %d."_cp, it);
}

// From column 20 to the end of the message line.
void clear20() {
    pc::goxy(20, 1);
    pc::clreol();
}

void solved(const Problem& p) {
    pc::outs("Решение "_cp);
    pc::outs(p.w_oppl == 1 ? "оптимальное"_cp : "допустимое"_cp);
}

// Browsing the tableau on the screen, with the help of the Solve menu's item.
int browse(const Problem& p, const double* cost, int item) {
    return rep::viewsmpl(p, p.n, p.m, geo.nt, geo.mt, geo.lw, geo.xh, geo.yh,
                         geo.lw * geo.nt + geo.xh - 1, geo.yh + geo.mt - 1, cost, 1, item);
}

// The student's choice: the request on the message line, then the tableau to point into.
int ask(const Problem& p, const double* cost, const char* request) {
    ui::mline();
    clear20();
    pc::outs(request);
    pc::region(1, 1, 80, 25);
    return browse(p, cost, 1);
}

int view(const Problem& p, const double* cost, int item) {
    rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
    return browse(p, cost, item);
}

} // namespace

bool esc_waiting() {
    bool esc = false;
    while (pc::kb_hit()) {
        pc::KeyEv k = pc::kb_read();
        if (k.ch == 27 && k.sc == 1) {
            esc = true;
            break;
        }
    }
    return esc;
}

void Cycle::note(int at, int again) {
    if (from == 0) from = at, to = again;
}

std::string Cycle::told(const char* text) const {
    std::string out = text;
    if (from == 0) return out;
    // The whole note when it fits the status area of the message line, else a shorter one.
    for (const char* fmt : {" (цикл %d-%d, правило наименьшего номера)"_cp,
                            " (цикл %d-%d, по наименьшему номеру)"_cp, " (цикл %d-%d)"_cp}) {
        char buf[96];
        std::snprintf(buf, sizeof buf, fmt, from, to);
        if (out.size() + std::strlen(buf) <= STATUS_W) return out + buf;
    }
    return out;
}

void Cycle::say(bool more) const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Цикл: базис итерации %d уже был на %d-й"_cp, to, from);
    std::string t = buf, tail = ". Продолжение - ESC"_cp;
    if (more && t.size() + tail.size() <= STATUS_W) t += tail;
    at(20, t.c_str());
}

End smplx(Problem& p, const double* cost, int sign, int k) {
    restart_view();
    basisp(p);
    zfunk(p, cost);
    p.si = 1;
    // The first phase (no plan yet) is browsed under "Опорный план", the second under
    // "Симплекс-метод".
    const int item = p.w_oppl == 1 ? 1 : 0;
    Bases bases;
    bases.repeat(p, 1);
    Cycle cyc;
    End end;
    for (;;) {
        ui::mline();
        if (p.si == 1) {
            pc::clr();
            at(1, " Итерация    1."_cp);
        }
        at(20, "                           ");
        int16_t col = 0, row = 0;
        const bool bland = cyc.from != 0;
        double best = rstolb(p, col, sign, k);
        if (best != 0 && bland) col = int16_t(bland_col(p, sign, k));
        if (best == 0) {
            set_xopt(p);
            pc::goxy(20, 1);
            std::string t = "Решение "_cp;
            t += p.w_oppl == 1 ? "оптимальное"_cp : "допустимое"_cp;
            pc::outs(cyc.told(t.c_str()).c_str());
            end = End::optimal;
            break;
        }
        if (!rstroka(p, row, col, bland)) {
            at(20, cyc.told("Критерий не ограничен"_cp).c_str());
            pc::region(1, 1, 80, 25);
            ui::getkey();
            end = End::unbounded;
            break;
        }
        step(p, col, row, cost);
        ++p.pivots;
        ui::mline();
        if (esc_waiting()) {
            pc::outch('\a');
            if (p.si > 1) --p.si;
            pc::goxy(1, 1);
            pc::outf(" Симплекс-метод прерван на %d итерации"_cp, p.si);
            end = End::stopped;
            break;
        }
        counter(p.si);
        // The basis the next iteration starts from; a repeat is a cycle, which the
        // smallest-subscript rule, used from here on, cannot make.
        const int again = bases.repeat(p, p.si + 1);
        const bool fresh_cycle = again != 0 && cyc.from == 0;
        if (fresh_cycle) {
            cyc.note(again, p.si + 1);
            cyc.say(ui::cfg.simpout != 0);
        }
        if (ui::cfg.simpout) {
            if (!fresh_cycle) at(20, "Продолжение - ESC"_cp);
            view(p, cost, item);
            ui::menus.frame[1].shown = 0;
        }
        ++p.si;
    }
    beqa(p);
    pc::region(1, 1, 80, 25);
    return end;
}

namespace {

// How a choice of the student's came out.
enum class Pick { taken, stopped, refused };

// The pivot column: the program's best, taken as it is, or another the student insists on;
// a wrong one is refused with the reason. Esc ends the run; Ctrl+Z after a refusal goes on
// with the program's column.
Pick choose_col(Problem& p, const double* cost, int sign, int16_t& best_col) {
    for (;;) {
        if (ask(p, cost, "Выберите разрешающий столбец. Продолжение - ENTER"_cp) == ui::K_ESC)
            return Pick::stopped;
        ui::menus.frame[1].shown = 0;
        ui::mline();
        const int col = geo.key_col;
        int key;
        if (col == best_col) return Pick::taken;
        if (sign * p.a[p.m + 1][col] < 0) {
            at(20, "Значение критерия ухудшится. Продолжение - любая клавиша"_cp);
            key = ui::getkey();
        } else if (p.nb[col] == 1) {
            clear20();
            pc::outf("Переменная x%-3d уже в базисе. Продолжение - любая клавиша"_cp, col);
            key = ui::getkey();
        } else {
            clear20();
            pc::outs("Это не лучший выбор. Вы настаиваете "_cp);
            if (ui::bichoice(59, 64, 23, ui::reply, 0) == 0) {
                best_col = int16_t(col);
                ui::mline();
                clear20();
                return Pick::taken;
            }
            ui::mline();
            pc::tcolor(15);
            clear20();
            pc::outs("Продолжение- любая клавиша "_cp);
            key = ui::getkey();
        }
        if (key == ui::K_ESC) return Pick::stopped;
        if (key == ui::K_CTRL_Z) return Pick::taken;
    }
}

// The pivot row for col, whose minimum-ratio row the program found: that row, or a tied one.
// A row that would leave the plan is refused; Esc or Ctrl+Z after that ends the run without
// a pivot, Esc in the tableau ends it at once.
Pick choose_row(Problem& p, const double* cost, int col, int16_t& row) {
    for (;;) {
        if (ask(p, cost, "Выберите разрешающую строку. Продолжение - ENTER"_cp) == ui::K_ESC)
            return Pick::stopped;
        ui::menus.frame[1].shown = 0;
        ui::mline();
        const int r = geo.key_str;
        if (r == row) return Pick::taken;
        const double e = p.a[r][col];
        if (e <= 0 || p.a[r][p.n + 1] / e > p.min_teta) {
            clear20();
            pc::outs("Получим недопустимое решение. Продолжение - любая клавиша"_cp);
            int key = ui::getkey();
            if (key == ui::K_ESC || key == ui::K_CTRL_Z) return Pick::refused;
            continue;
        }
        row = int16_t(r); // a tied row: as good as the program's
        return Pick::taken;
    }
}

} // namespace

End smplx_o(Problem& p, const double* cost, int sign, int k) {
    restart_view();
    basisp(p);
    zfunk(p, cost);
    int it = 1;
    Bases bases;
    bases.repeat(p, 1);
    // Every way out leaves b equal to the right-hand sides of the tableau it ends on.
    auto leave = [&](End e) {
        beqa(p);
        ui::clr_mess();
        pc::region(1, 1, 80, 25);
        return e;
    };
    for (;;) {
        rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
        ui::mline();
        if (it == 1) {
            pc::clr();
            at(1, " Итерация    1."_cp);
        } else {
            counter(it);
        }
        int16_t col = 0, row = 0;
        if (rstolb(p, col, sign, k) == 0) {
            set_xopt(p);
            clear20();
            solved(p);
            pc::region(1, 1, 80, 25);
            ui::getkey();
            return leave(End::optimal);
        }
        if (choose_col(p, cost, sign, col) == Pick::stopped) return leave(End::stopped);
        if (!rstroka(p, row, col)) {
            ui::mline();
            clear20();
            pc::outs("Критерий не ограничен"_cp);
            pc::region(1, 1, 80, 25);
            ui::getkey();
            return leave(End::unbounded);
        }
        switch (choose_row(p, cost, col, row)) {
        case Pick::stopped: return leave(End::stopped);
        case Pick::refused: return leave(End::refused);
        case Pick::taken: break;
        }
        step(p, col, row, cost);
        ++p.pivots;
        ++it;
        if (int again = bases.repeat(p, it)) {
            // The student's choices have led round to a basis already passed through.
            ui::mline();
            clear20();
            pc::outf("Цикл: базис итерации %d уже был на %d-й. Любая клавиша"_cp, it, again);
            pc::region(1, 1, 80, 25);
            ui::getkey();
        }
    }
}

} // namespace lp
