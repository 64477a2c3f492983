// The message line of a run, from its events.
#include "result/message_line.h"

#include "platform/cp866.h"
#include "platform/files.h"
#include "solver/exact.h"

#include <cstdio>
#include <cstring>

namespace res {

namespace {

using Kind = lp::Event::Kind;
using Why = lp::Event::Why;
using pc::strf;

// The verdict's words, with the note of a cycle where it fits the status area: the whole
// note, else a shorter one.
std::string told(const lp::Event& e) {
    std::string out;
    // The primal method's result is called optimal only when e.optimal is set, otherwise merely
    // feasible; the dual method's needs no such flag.
    const bool dual = e.method == lp::Method::dual;
    switch (e.end) {
    case lp::End::optimal:
        out = dual || e.optimal ? "Решение оптимальное"_cp : "Решение допустимое"_cp;
        break;
    case lp::End::unbounded: out = "Критерий не ограничен"_cp; break;
    case lp::End::infeasible: out = "Нет допустимых решений"_cp; break;
    default: return out;
    }
    // A from of 0 means there is no cycle to tell of.
    if (e.from == 0) return out;
    // The first wording that fits wins. CP866 takes one byte a character, so sizes are columns: 19
    // for the optimal verdict and 39 for the note of cycle 2-5 make 58 of 59. For 12-15 the first
    // note would make 60, so the second is taken, at 55. If none fits, the verdict stands alone.
    for (const char* fmt : {" (цикл %d-%d, правило наименьшего номера)"_cp,
                            " (цикл %d-%d, по наименьшему номеру)"_cp, " (цикл %d-%d)"_cp}) {
        char buf[96];
        std::snprintf(buf, sizeof buf, fmt, e.from, e.to);
        if (out.size() + std::strlen(buf) <= STATUS_W) return out + buf;
    }
    return out;
}

// The status area, column 20 of the message line: cleared, then the text.
void status(lp::Host& h, const std::string& text) {
    // The clear comes first, so that the end of a longer text does not remain behind a shorter
    // one.
    h.clear_from(20);
    h.say(20, text.c_str());
}

} // namespace

void show(lp::Host& h, const lp::Event& e) {
    const bool dual = e.method == lp::Method::dual;
    switch (e.kind) {
    // The simplex head takes 15 columns up to five digits. From 100000 on the padding would be
    // used up, so a space is written instead: 17 columns, still short of column 20.
    case Kind::iteration:
        if (e.fresh) h.clear_line();
        // The whole head is written, so that a number of six digits and more still stands
        // apart from the word and before the status area.
        if (dual)
            h.say(1, strf(" Итерация %5d "_cp, e.it).c_str());
        else
            h.say(1, strf(e.it < 100000 ? " Итерация%5d."_cp : " Итерация %d."_cp, e.it).c_str());
        break;
    // Blanks overwrite only the beginning of the status area, a longer stretch of it for the dual
    // method.
    case Kind::choosing:
        h.say(20, dual ? "                               " : "                           ");
        break;
    case Kind::pivot: break;
    case Kind::cycle:
        // In the student's case the prompt for a key is part of the text and is not measured;
        // otherwise the ESC hint is added only if it fits.
        if (e.student) {
            status(h,
                   strf("Цикл: базис итерации %d уже был на %d-й. Любая клавиша"_cp, e.to, e.from));
        } else {
            std::string t = strf("Цикл: базис итерации %d уже был на %d-й"_cp, e.to, e.from);
            const std::string tail = ". Продолжение - ESC"_cp;
            // The text without its numbers takes 35 columns and the tail 19, so the numbers may
            // have five digits together: iterations 12 and 8 keep the tail, 120 and 100 lose it.
            if (e.more && t.size() + tail.size() <= STATUS_W) t += tail;
            h.say(20, t.c_str());
        }
        break;
    case Kind::go_on: h.say(20, "Продолжение - ESC"_cp); break;
    case Kind::verdict:
        // The student's prompts can be longer than the verdict, so the area is cleared before it.
        if (e.student)
            status(h, told(e));
        else
            h.say(20, told(e).c_str());
        break;
    case Kind::stopped:
        h.bell();
        // Written from column 1, so it replaces the iteration's head as well.
        h.say(1, strf(dual ? " Двойственный симплекс-метод прерван на %d итерации"_cp
                           : " Симплекс-метод прерван на %d итерации"_cp,
                      e.it)
                     .c_str());
        break;
    case Kind::limit: break; // the caller's own limit: it says so itself
    // The two refusals stand in different places: the equations' words start at column 1, the
    // other's at column 20 of a cleared line. verdict below repeats both texts, so a change here
    // belongs there too.
    case Kind::refused:
        if (e.why == Why::equations) {
            h.say(1, " Двойственный метод неприменим: в задаче есть уравнения"_cp);
        } else {
            h.clear_line();
            h.say(20, "Не выполняется условие псевдооптимальности"_cp);
        }
        break;
    case Kind::plan_known: h.say(1, " Опорный план уже найден"_cp); break;
    case Kind::plan_found: h.say(1, " План опорный "_cp); break;
    case Kind::no_plan: h.say(20, "Опорный план построить невозможно"_cp); break;
    case Kind::ask_column: status(h, "Выберите разрешающий столбец. Продолжение - ENTER"_cp); break;
    case Kind::ask_row: status(h, "Выберите разрешающую строку. Продолжение - ENTER"_cp); break;
    case Kind::refusal:
        switch (e.why) {
        case Why::worsens:
            h.say(20, "Значение критерия ухудшится. Продолжение - любая клавиша"_cp);
            break;
        case Why::in_basis:
            status(h, strf("Переменная x%-3d уже в базисе. Продолжение - любая клавиша"_cp, e.col));
            break;
        case Why::not_best: h.bright(20, "Продолжение- любая клавиша "_cp); break;
        // Any other reason is told as a pivot that would give an infeasible solution.
        default: status(h, "Получим недопустимое решение. Продолжение - любая клавиша"_cp); break;
        }
        break;
    case Kind::insist_asked: status(h, "Это не лучший выбор. Вы настаиваете "_cp); break;
    case Kind::insisted: h.clear_from(20); break;
    case Kind::closed: h.clear_line(); break;
    case Kind::basis_solved:
    case Kind::singular: break; // the basic solutions' own dialogue tells them
    }
}

std::string refused_row(const lp::Problem& p, int row, int col) {
    const lp::Q* e = lp::exact_cell(p, row, col);
    const lp::Q* b = lp::exact_cell(p, row, p.n + 1);
    // Both cells may be null and the exact tableau absent, so these tests come before anything is
    // read through the pointers. A positive element is needed for the row to have a ratio.
    if (!lp::exact(p) || !e || !b || sgn(*e) <= 0) return "";
    // With an element of 2 and a right-hand side of 6 the ratio is 3, and a least ratio of 12/5
    // gives "12/5 < 3".
    const std::string least = lp::text(p.q.t->min_teta), ratio = lp::text(lp::Q(*b / *e));
    // From the fullest wording to the shortest; the last gives up the prompt for a key to make
    // room for long fractions.
    for (const char* fmt :
         {"%s < %s: получим недопустимое решение. Любая клавиша"_cp,
          "%s < %s: недопустимое решение. Любая клавиша"_cp, "%s < %s: недопустимое решение"_cp}) {
        std::string s = strf(fmt, least.c_str(), ratio.c_str());
        if (s.size() <= STATUS_W) return s;
    }
    return "";
}

std::string verdict(const lp::Outcome& o) {
    // Searched from the end, so the latest event that carries a verdict decides; kinds without one
    // are passed over.
    for (auto e = o.events.rbegin(); e != o.events.rend(); ++e) {
        switch (e->kind) {
        case Kind::verdict: return told(*e);
        case Kind::no_plan: return "Опорный план построить невозможно"_cp;
        case Kind::refused:
            return e->why == Why::equations
                       ? "Двойственный метод неприменим: в задаче есть уравнения"_cp
                       : "Не выполняется условие псевдооптимальности"_cp;
        default: break;
        }
    }
    return "";
}

} // namespace res
