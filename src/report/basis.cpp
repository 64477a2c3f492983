// Basic solutions.
#include "report/basis.h"

#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "report/fractions.h"
#include "report/print.h"
#include "report/viewer.h"
#include "result/result.h"
#include "solver/basis.h"
#include "solver/tableau.h"
#include "ui/console.h"
#include "ui/geom.h"
#include "ui/grid.h"
#include "ui/help.h"
#include "ui/listpage.h"
#include "ui/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace lp {

using ui::cfg;

namespace {

// Takes a basis from the user as a list of column numbers, solves for it, then shows and prints
// the result, again and again until Esc. basissol drives the loop: inbasis edits p.numbas in
// place, basic_solution works on that choice, and the outcome is either the tableau in the viewer
// or a message that the columns are dependent. Entries 1 to m of p.numbas are the ones in use; a
// zero there stands for a variable not yet given, and inbasis returns Enter only when none is
// left.
constexpr int X0 = 27;

void bas_el(int y, int k, const Problem& p, int bg, int fg) {
    pc::region(42, y, 45, y);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::clr();
    pc::outf("%-3d", p.numbas[k]);
    pc::region(pc::WHOLE);
}

// The x lands in column 28 + 13 = 41, so its number starts at 42, where bas_el paints its field;
// the two sets of columns must move together.
void bas_string(int y, int k, const Problem& p) {
    pc::region(28, y, 47, y);
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
    pc::clr();
    pc::outf("%3d", k);
    pc::goxy(14, 1);
    pc::outf("x%-3d", p.numbas[k]);
    pc::region(pc::WHOLE);
}

void message(const char* a, const char* b) { ui::say("%s%s", a, b); }

} // namespace

// Numbers typed before Esc stay in p.numbas, as there is no copy to go back to. Both exits hand
// the current row back through cur, so the next call can start there.
int inbasis(Problem& p, int& cur, const char* notice) {
    const int m = p.m, r = std::min(m, 15), y0 = (15 - r) / 2 + 3;
    ui::Hints hints(ui::STATUS_BASIS);
    ui::outtabl(X0, y0, {1, 6, 26}, {1, 3, r + 4});
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
    pc::goxy(X0 + 3, y0 + 1);
    pc::outs("N");
    pc::goxy(X0 + 6, y0 + 1);
    pc::outs("Базисные переменные"_cp);
    ui::ListPage l{m, r, 1, std::clamp(cur, 1, m)};
    // The list never starts past the last full page. With m = 20 and r = 15 the top is at most 6,
    // so cur = 10 gives top 6 and stands on the fifth row shown.
    l.top = std::min(l.cur, m - r + 1);
    ui::Targets::Scope marks;
    auto page = [&] {
        for (int s = 0; s < r; ++s) bas_string(y0 + 3 + s, l.top + s, p);
    };
    for (;;) {
        page();
        if (notice)
            message(notice, "");
        else
            message(" Задайте номера базисных переменных."_cp,
                    " ENTER - исполнение, ESC - выход.     "_cp);
        // The notice takes the place of one prompt only; later rounds of this loop show the usual
        // text.
        notice = nullptr;
        int key = 0;
        while (key != ui::K_ENTER && key != ui::K_ESC) {
            key = ui::read_key({ui::topic::basis}, [&] {
                const int k = l.cur, y = y0 + 3 + k - l.top;
                l.mark(X0 + 1, X0 + 25, y0 + 3);
                bas_el(y, k, p, cfg.fon_mark, cfg.color_mark);
                // bas_el leaves the whole screen as the region, so the field is set again before
                // input_i reads in it.
                pc::region(42, y, 45, y);
                pc::bcolor(cfg.fon_mark);
                pc::tcolor(cfg.color_mark);
                pc::goxy(1, 1);
                const int key_in = ui::input_i(p.numbas[k], 3, true);
                // A number outside 1..n becomes 0, the mark of an undefined entry, which the check
                // after Enter then catches.
                if (p.numbas[k] < 1 || p.numbas[k] > p.n) p.numbas[k] = 0;
                bas_el(y, k, p, cfg.fon_tabl, cfg.color);
                return key_in;
            });
            bool redraw = false;
            if (key == ui::K_ESC) break;
            // Enter, Space and every key without a meaning of its own: the next entry.
            if (!l.step(key, redraw)) l.step(ui::K_DOWN, redraw);
            if (redraw) page();
        }
        if (key == ui::K_ESC) {
            cur = l.cur;
            return key;
        }
        // Only zeros are looked for here. Whether the chosen columns are independent is known only
        // once basic_solution has run.
        int missing = 0;
        for (int i = 1; i <= m && !missing; ++i)
            if (p.numbas[i] == 0) missing = i;
        if (!missing) {
            cur = l.cur;
            return key;
        }
        ui::say(" %d-я базисная переменная не определена."
                " Продолжение - любая клавиша."_cp,
                missing);
        ui::getkey();
        l.cur = missing;
        l.top = std::min(missing, m - r + 1);
    }
}

void basissol(Problem& p) {
    ui::work_frame("Базисные решения"_cp);
    aeqb(p);
    // Leftover numbers that name no column become 0, so that inbasis asks for them instead of
    // passing them on.
    for (int k = 1; k <= p.m; ++k)
        if (p.numbas[k] < 0 || p.numbas[k] > p.n) p.numbas[k] = 0;
    int cur = 1, attempt = 1;
    // A failed print is told once a command, on the first message line the user gets to read:
    // over the tableau, or in place of the next prompt.
    bool told = false;
    std::string untold;
    auto printed = [&](bool ok) {
        // Two variables are needed because untold is cleared once its text is shown, while told
        // stays set and keeps later failures quiet.
        if (!ok && !told) told = true, untold = rep::print_error();
    };
    for (;; ++attempt) {
        const int key = inbasis(p, cur, untold.empty() ? nullptr : untold.c_str());
        // Cleared only after inbasis returns, since the notice it was given points into this
        // string.
        untold.clear();
        if (key == ui::K_ESC) break;
        pc::region(pc::WHOLE);
        pc::goxy(2, 23);
        pc::outs(" Ждите. Решается система линейных"_cp);
        pc::outs(" алгебpаических уpавнений              "_cp);
        const bool ok = basic_solution(p).end == End::basic;
        const bool printing = rep::print_begin();
        if (printing) {
            std::fprintf(rep::lpout, "\n%2d.Базисные переменные:"_cp, attempt);
            for (int k = 1; k <= p.m; ++k) std::fprintf(rep::lpout, "%3d ", p.numbas[k]);
        }
        if (ok) {
            if (printing) {
                std::FILE* out = rep::lpout;
                // + 0.0: a -0 reads as 0
                const res::Result r = res::solution(p, false);
                std::fprintf(out, "     Критерий: %s"_cp,
                             rep::figure(r.criterion + 0.0, r.criterion_q, "%7.4g", 40).c_str());
                std::fputs("\n   Решение: "_cp, out);
                // In fractions each value keeps the width of the decimals' column.
                for (const res::Value& x : r.x)
                    std::fprintf(out, "%s ",
                                 rep::shown_exact(x.exact).empty()
                                     ? pc::strf("%7.4g", x.value + 0.0).c_str()
                                     : ui::fracscr(x.value + 0.0, x.exact, 7).c_str());
            }
            // print_end runs only if print_begin succeeded; a failure of either counts as a failed
            // print.
            printed(printing && rep::print_end());
            ui::tableau_geom(p.n, p.m);
            const ui::Geom& g = ui::geo;
            ui::work_frame("Базисные решения"_cp);
            ui::clr_mess();
            if (!untold.empty()) message(untold.c_str(), "");
            untold.clear();
            rep::outsmpl(p, p.c, g.nt, g.mt, g.lw);
            rep::viewsmpl(p, p.c, ui::topic::basis);
        } else {
            if (printing) std::fputs("     Матрица вырождена"_cp, rep::lpout);
            // The message line is about to carry the dependence message, so a print error waits in
            // untold for the next prompt.
            printed(printing && rep::print_end());
            message(" Указанные вектора условий линейно зависимы."_cp,
                    " Продолжение - любая клавиша."_cp);
            ui::getkey();
            ui::clr_mess();
        }
    }
    ui::clr_mess();
    if (rep::print_begin()) {
        std::fputc('\n', rep::lpout);
        printed(rep::print_end());
    }
    // No prompt follows Esc, so a failure first met on the closing newline is shown here.
    if (!untold.empty()) message(untold.c_str(), "");
}

} // namespace lp
