// The primal simplex: automatic, and the teaching mode in which the student picks every
// pivot and the program judges the choice. What they show goes through the host.
#include "platform/cp866.h"
#include "platform/files.h"
#include "solver/check.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace lp {

namespace {

constexpr int K_ESC = 27, K_CTRL_Z = 26;

using pc::strf;

// The iteration number after the word: the whole head is written, so that a number of six
// digits and more still stands apart from the word and before the status area.
void counter(int it) {
    host().say(1, strf(it < 100000 ? " Итерация%5d."_cp : " Итерация %d."_cp, it).c_str());
}

// The status area, column 20 of the message line: cleared, then the text.
void status(const char* text) {
    host().clear_from(20);
    host().say(20, text);
}

std::string solved(const Problem& p) {
    return std::string("Решение "_cp) + (p.w_oppl == 1 ? "оптимальное"_cp : "допустимое"_cp);
}

// The student's choice: the request on the message line, then the tableau to point into.
int ask(const Problem& p, const double* cost, const char* request) {
    status(request);
    return host().browse(p, cost, 1);
}

} // namespace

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
    std::string t = strf("Цикл: базис итерации %d уже был на %d-й"_cp, to, from);
    const std::string tail = ". Продолжение - ESC"_cp;
    if (more && t.size() + tail.size() <= STATUS_W) t += tail;
    host().say(20, t.c_str());
}

End smplx(Problem& p, const double* cost, int sign, int k) {
    Host& h = host();
    h.fresh_view();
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
    int rechecks = 0;
    // An end the data contradict is no end: the run goes on from the tableau laid anew.
    auto contradicted = [&](int col) {
        return rechecks < RECHECKS && recheck_primal(p, cost, sign, k, col) == Recheck::rebuilt &&
               ++rechecks;
    };
    for (;;) {
        if (p.si == 1) {
            h.clear_line();
            h.say(1, " Итерация    1."_cp);
        }
        h.say(20, "                           ");
        int16_t col = 0, row = 0;
        const bool bland = cyc.from != 0;
        double best = rstolb(p, col, sign, k);
        if (best != 0 && bland) col = int16_t(bland_col(p, sign, k));
        if (best == 0 && contradicted(0)) continue;
        if (best == 0) {
            set_xopt(p);
            h.say(20, cyc.told(solved(p).c_str()).c_str());
            end = End::optimal;
            break;
        }
        const bool bounded = rstroka(p, row, col, bland);
        if (!bounded && contradicted(col)) continue;
        if (!bounded) {
            h.say(20, cyc.told("Критерий не ограничен"_cp).c_str());
            h.ended();
            end = End::unbounded;
            break;
        }
        h.pivot(p, {col, row, bland ? Pivot::Rule::smallest : Pivot::Rule::largest, cost});
        step(p, col, row, cost);
        ++p.pivots;
        if (rechecks > 0 || precise()) refactor(p, cost);
        if (h.esc()) {
            h.bell();
            if (p.si > 1) --p.si;
            h.say(1, strf(" Симплекс-метод прерван на %d итерации"_cp, p.si).c_str());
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
            cyc.say(h.every_tableau());
        }
        if (h.every_tableau()) {
            if (!fresh_cycle) h.say(20, "Продолжение - ESC"_cp);
            h.draw(p, cost);
            h.browse(p, cost, item);
        }
        ++p.si;
    }
    beqa(p);
    return end;
}

namespace {

// How a choice of the student's came out.
enum class Pick { taken, stopped, refused };

using Kind = TeachEvent::Kind;
using Verdict = TeachEvent::Verdict;

void tell(const Problem& p, Kind kind, int it, int chosen = 0, int program = 0,
          Verdict verdict = Verdict::best, bool insisted = false, End end = End::optimal) {
    TeachEvent ev;
    ev.kind = kind, ev.p = &p, ev.it = it, ev.chosen = chosen, ev.program = program;
    ev.verdict = verdict, ev.insisted = insisted, ev.end = end;
    host().teach(ev);
}

// The pivot column: the program's best, taken as it is, or another the student insists on;
// a wrong one is refused with the reason. Esc ends the run; Ctrl+Z after a refusal goes on
// with the program's column.
Pick choose_col(Problem& p, const double* cost, int sign, int it, int16_t& best_col) {
    Host& h = host();
    for (;;) {
        if (ask(p, cost, "Выберите разрешающий столбец. Продолжение - ENTER"_cp) == K_ESC)
            return Pick::stopped;
        const int col = h.cursor_col();
        int key;
        if (col == best_col) {
            tell(p, Kind::column, it, col, best_col);
            return Pick::taken;
        }
        if (sign * p.a[p.m + 1][col] < 0) {
            h.say(20, "Значение критерия ухудшится. Продолжение - любая клавиша"_cp);
            tell(p, Kind::column, it, col, best_col, Verdict::worsens);
            key = h.refused(true);
        } else if (p.nb[col] == 1) {
            status(
                strf("Переменная x%-3d уже в базисе. Продолжение - любая клавиша"_cp, col).c_str());
            tell(p, Kind::column, it, col, best_col, Verdict::in_basis);
            key = h.refused(true);
        } else {
            status("Это не лучший выбор. Вы настаиваете "_cp);
            if (h.insist()) {
                tell(p, Kind::column, it, col, best_col, Verdict::not_best, true);
                best_col = int16_t(col);
                h.clear_from(20);
                return Pick::taken;
            }
            h.bright(20, "Продолжение- любая клавиша "_cp);
            tell(p, Kind::column, it, col, best_col, Verdict::not_best);
            key = h.refused(true);
        }
        if (key == K_ESC) return Pick::stopped;
        if (key == K_CTRL_Z) {
            tell(p, Kind::ctrl_z, it, col, best_col);
            return Pick::taken;
        }
    }
}

// The pivot row for col, whose minimum-ratio row the program found: that row, or a tied one.
// A row that would leave the plan is refused; Esc or Ctrl+Z after that ends the run without
// a pivot, Esc in the tableau ends it at once.
Pick choose_row(Problem& p, const double* cost, int col, int it, int16_t& row) {
    Host& h = host();
    for (;;) {
        if (ask(p, cost, "Выберите разрешающую строку. Продолжение - ENTER"_cp) == K_ESC)
            return Pick::stopped;
        const int r = h.cursor_row();
        if (r == row) {
            tell(p, Kind::row, it, r, row);
            return Pick::taken;
        }
        const double e = p.a[r][col];
        if (e <= 0 || p.a[r][p.n + 1] / e > p.min_teta) {
            status("Получим недопустимое решение. Продолжение - любая клавиша"_cp);
            tell(p, Kind::row, it, r, row, Verdict::infeasible);
            int key = h.refused(false);
            if (key == K_ESC || key == K_CTRL_Z) return Pick::refused;
            continue;
        }
        tell(p, Kind::row, it, r, row, Verdict::tie);
        row = int16_t(r); // a tied row: as good as the program's
        return Pick::taken;
    }
}

} // namespace

End smplx_o(Problem& p, const double* cost, int sign, int k) {
    Host& h = host();
    h.fresh_view();
    basisp(p);
    zfunk(p, cost);
    int it = 1;
    Bases bases;
    bases.repeat(p, 1);
    tell(p, Kind::start, it);
    // Every way out leaves b equal to the right-hand sides of the tableau it ends on. The
    // end is told before the key it waits for: a program killed there has it on record.
    auto told = [&](End e, int col = 0) {
        tell(p, Kind::end, it, col, 0, Verdict::best, false, e);
    };
    auto leave = [&](End e) {
        beqa(p);
        h.clear_line();
        return e;
    };
    for (;;) {
        h.draw(p, cost);
        if (it == 1) {
            h.clear_line();
            h.say(1, " Итерация    1."_cp);
        } else {
            counter(it);
        }
        int16_t col = 0, row = 0;
        if (rstolb(p, col, sign, k) == 0) {
            set_xopt(p);
            status(solved(p).c_str());
            told(End::optimal);
            h.ended();
            return leave(End::optimal);
        }
        if (choose_col(p, cost, sign, it, col) == Pick::stopped) {
            told(End::stopped);
            return leave(End::stopped);
        }
        if (!rstroka(p, row, col)) {
            status("Критерий не ограничен"_cp);
            told(End::unbounded, col);
            h.ended();
            return leave(End::unbounded);
        }
        switch (choose_row(p, cost, col, it, row)) {
        case Pick::stopped: told(End::stopped); return leave(End::stopped);
        case Pick::refused: told(End::refused); return leave(End::refused);
        case Pick::taken: break;
        }
        h.pivot(p, {col, row, Pivot::Rule::student, cost});
        step(p, col, row, cost);
        ++p.pivots;
        ++it;
        if (int again = bases.repeat(p, it)) {
            // The student's choices have led round to a basis already passed through.
            status(strf("Цикл: базис итерации %d уже был на %d-й. Любая клавиша"_cp, it, again)
                       .c_str());
            tell(p, Kind::cycle, it, 0, again);
            h.ended();
        }
    }
}

} // namespace lp
