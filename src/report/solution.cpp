// Solution report.
#include "report/solution.h"

#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "report/fractions.h"
#include "report/print.h"
#include "result/result.h"
#include "ui/console.h"
#include "ui/grid.h"
#include "ui/help.h"
#include "ui/listpage.h"
#include "ui/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace rep {

using ui::cfg;

namespace {

// Name column width: none without names, at least 13, else the longest name and 3.
int wn() {
    // The width includes the bar that closes the column, so w - 1 characters are left inside: at
    // the minimum of 13, just the 12 letters of the heading. A longest name of 20 gives 23.
    int l = lp::pb.lenx;
    return l <= 0 ? 0 : l <= 9 ? 13 : l + 3;
}
// The whole table with its frame: 1 + 10 + 1 + wn() + 10 + 1, so 23 without names and 36 with the
// narrowest name column.
int wt() { return wn() + 23; }
// The columns the method brought in are marked, so that neither a slack nor an artificial
// variable passes for one of the problem's own; a names file names only the problem's own.
const char* mark(res::Column k) {
    switch (k) {
    case res::Column::main: return "";
    case res::Column::slack: return "доп"_cp;
    case res::Column::artificial: break;
    }
    return "иск"_cp;
}

// The variable column, 10 wide: "   x<j>" and the mark in its last three places, x<j> moving
// left where a three-digit j would leave no blank before the mark.
std::string var_cell(const res::Value& v) {
    // With a mark, x5 gets 3 blanks before it and x123 gets 6 - 4 = 2, so the name always ends
    // before the seventh place and the mark starts at the eighth.
    const std::string x = "x" + std::to_string(v.column), k = mark(v.kind);
    if (k.empty()) return pc::strf("   %-7s", x.c_str());
    const int lead = std::max(0, std::min(3, 6 - int(x.size())));
    return pc::strf("%*s%-*s%s", lead, "", 7 - lead, x.c_str(), k.c_str());
}

// A criterion or a value of -0 reads as 0.
double shown(double v) { return v + 0.0; }

// Only the optimum of the last method, or the basic solution of a basis the user named, is a
// result; anything else in xopt (another problem's, a failed run's artificial values) is not.
bool has_result() { return res::has_result(res::state(lp::pb)); }
// Meant for when has_result() is false: a failed run is told apart, every other state reads as not
// solved yet.
const char* no_result() {
    return res::state(lp::pb) == res::State::failed
               ? "Последний расчет не дал оптимального решения"_cp
               : "Задача еще не решена"_cp;
}

} // namespace

// Draws only the inside of the row, w + 21 columns, so the table's frame at both sides survives a
// repaint in other colours.
void sol_string(int x, int y, int j, int bg, int fg) {
    const int w = wn();
    pc::region(x, y, x + w + 20, y);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::clr();
    const res::Value v = res::value(lp::pb, j);
    pc::outs(var_cell(v).c_str());
    pc::outch(0xB3);
    if (w > 0) pc::outf(" %s", v.name.c_str());
    // Without names w is 0 and this lands on the bar already at column 11, so the two bars become
    // one.
    pc::goxy(11 + w, 1);
    pc::outch(0xB3);
    // Without a result the value stays blank, though the variable and its name are still listed.
    if (has_result()) ui::outnum(v.value, shown_exact(v.exact), 9);
    pc::region(pc::WHOLE);
}

void solution() {
    const lp::Problem& p = lp::pb;
    const int n = p.n, w = wn(), rows = std::min(n, 14);
    // Centred on the screen: without names x0 is (80 - 23) / 2 = 28, and 3 rows put y0 at 11 / 2 +
    // 4 = 9. Data rows start at y0 + 3, under the frame, the heading and its rule.
    const int x0 = (80 - wt()) / 2, y0 = (14 - rows) / 2 + 4;
    // It clears the work area, so the criterion comes after it.
    ui::outtabl(x0, y0, {1, 12, 12 + w, 23 + w}, {1, 3, rows + 4});
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::goxy(x0 + 1, y0 - 1);
    if (has_result()) {
        pc::outf("Критерий: %s"_cp,
                 figure(shown(res::criterion(p)), res::criterion_q(p), "%.6g", 40).c_str());
    } else {
        // Centred over the table, which is narrower than the sentence.
        const int len = int(std::strlen(no_result()));
        // For a 44-character sentence over a table 23 wide at 28 the shift is -10, giving column
        // 18; the minimum of 2 keeps a longer one on the screen.
        pc::goxy(std::max(2, x0 + (wt() - len) / 2), y0 - 1);
        pc::outs(no_result());
    }
    pc::bcolor(cfg.fon_tabl);
    pc::goxy(x0 + 1, y0 + 1);
    pc::outs("Переменная"_cp);
    if (w > 0) {
        pc::goxy(x0 + (w - 13) / 2 + 12, y0 + 1);
        pc::outs("Наименование"_cp);
    }
    pc::goxy(x0 + 13 + w, y0 + 1);
    pc::outs("Значение"_cp);
    ui::Hints hints(ui::STATUS_LIST);
    ui::ListPage l{n, rows};
    ui::Targets::Scope marks;
    auto page = [&] {
        for (int k = 0; k < rows; ++k)
            sol_string(x0 + 1, y0 + 3 + k, l.top + k, cfg.fon_tabl, cfg.color);
    };
    page();
    for (int key = 0; key != ui::K_ESC;) {
        // The current row is marked only while a key is awaited and is put back before the key is
        // handled, so neither a move nor a repaint leaves a second marked row.
        key = ui::read_key({ui::topic::solution}, [&] {
            const int y = y0 + 3 + l.cur - l.top;
            l.mark(x0 + 1, x0 + wt() - 2, y0 + 3);
            sol_string(x0 + 1, y, l.cur, cfg.fon_mark, cfg.color_mark);
            const int k = ui::getkey_mouse();
            sol_string(x0 + 1, y, l.cur, cfg.fon_tabl, cfg.color);
            return k;
        });
        bool redraw = false;
        // Enter and Space move down like the arrow. The page is repainted only when step asks for
        // it; otherwise the next wait marks the new row.
        if (l.step(key == ui::K_ENTER || key == ui::K_SPACE ? int(ui::K_DOWN) : key, redraw) &&
            redraw)
            page();
    }
    pc::region(pc::WHOLE);
}

// kind picks the line's end and junction characters and must be 1 for the top, 2 for the rule
// under the heading or 3 for the bottom, as it indexes the table directly.
void flinesh(int kind, int blocks, int) {
    if (!lpout) return;
    static const uint8_t chars[3][3] = {{0xDA, 0xC2, 0xBF}, {0xC3, 0xC5, 0xB4}, {0xC0, 0xC1, 0xD9}};
    const uint8_t* c = chars[kind - 1];
    const int w = wn();
    const int inner[3] = {10, w - 1, 10};
    for (int b = 0; b < blocks; ++b) {
        if (b) std::fputs("  ", lpout);
        std::fputc(c[0], lpout);
        bool firstcol = true;
        for (int l = 0; l < 3; ++l) {
            // Without names the width is -1: the column is skipped together with its junction.
            if (inner[l] <= 0 && l == 1) continue; // no name column
            if (!firstcol) std::fputc(c[1], lpout);
            firstcol = false;
            for (int k = 0; k < inner[l]; ++k) std::fputc(0xC4, lpout);
        }
        std::fputc(c[2], lpout);
    }
    std::fputc('\n', lpout);
}

void shasolu(int blocks) {
    if (!lpout) return;
    flinesh(1, blocks, 3);
    const int w = wn();
    for (int b = 0; b < blocks; ++b) {
        if (b) std::fputs("  ", lpout);
        std::fputs("│Переменная│"_cp, lpout);
        if (w > 0) {
            // The blanks and the padded heading add up to w - 1, as in flinesh: for w = 23, 5 and
            // 17 make 22.
            int e = (w - 13) / 2;
            std::fprintf(lpout, "%*s%-*s│"_cp, e, "", w - e - 1, "Наименование"_cp);
        }
        std::fputs(" Значение │"_cp, lpout);
    }
    std::fputc('\n', lpout);
    flinesh(2, blocks, 3);
}

bool prisolu(int count) {
    const lp::Problem& p = lp::pb;
    const int w = wn(), t = wt();
    // Tables stand side by side with 2 blanks between, so b of them take b * (t + 2) - 2
    // characters: a page of 80 holds 82 / 25 = 3 tables of 23, 73 characters in all.
    const int b = (cfg.width_page + 2) / (t + 2);
    const res::Result r = res::solution(p, false);
    // Refused before print_begin, which would clear the reason; the print file is left untouched.
    if (b < 1) {
        char why[80];
        std::snprintf(why, sizeof why, " Мала ширина ( %d ) страницы "_cp, cfg.width_page);
        print_refuse(why);
        pc::region(pc::WHOLE);
        pc::goxy(2, 23);
        pc::outs(why);
        return false;
    }
    if (!print_begin()) return false;
    const int h = std::max(1, cfg.height_page - 16);
    // A block is one table of up to h variables, and a page takes b blocks: 100 variables at h =
    // 44 make 3.
    const int nblocks = (count + h - 1) / h;
    std::fputc('\n', lpout);
    int L = 41;
    for (int first = 0, page = 0; first < nblocks; first += b, ++page) {
        const int q = std::min(b, nblocks - first);
        // The rule is as wide as the tables under it, but no shorter than the 41-character title.
        // The last page's width also serves the closing rule after the loop.
        L = std::max(41, q * (t + 2) - 2);
        newpage(L, "Решение задачи линейного программирования"_cp);
        if (page == 0 && has_result())
            std::fprintf(lpout, " Критерий: %s"_cp,
                         figure(shown(r.criterion), r.criterion_q, "%.6g", 60).c_str());
        else if (page == 0)
            std::fprintf(lpout, " %s", no_result());
        std::fputc('\n', lpout);
        shasolu(q);
        // The first block of a page is never shorter than those beside it, so it sets the number
        // of lines.
        const int rows = std::min(h, count - first * h);
        for (int r = 0; r < rows; ++r) {
            for (int k = 0; k < q; ++k) {
                // Variables run down a block, then on to the next: with h = 44 the first line
                // holds x1, x45 and x89.
                const int j = (first + k) * h + r + 1;
                if (k) std::fputs("  ", lpout);
                if (j <= count) {
                    const res::Value v = res::value(p, j);
                    std::fprintf(lpout, "│%s│"_cp, var_cell(v).c_str());
                    if (w > 0) std::fprintf(lpout, " %-*s│"_cp, w - 2, v.name.c_str());
                    // A value with an exact form to show goes through the fraction formatter,
                    // others as decimals; both leave a blank before the bar.
                    if (has_result() && !shown_exact(v.exact).empty())
                        std::fprintf(lpout, "%s │"_cp,
                                     ui::fracscr(shown(v.value), v.exact, 9).c_str());
                    else if (has_result())
                        std::fprintf(lpout, "%9.4g │"_cp, shown(v.value));
                    else
                        std::fprintf(lpout, "%10s│"_cp, "");
                } else {
                    // Past the last variable empty cells of the same widths keep the frame whole
                    // down to the bottom line.
                    std::fprintf(lpout, "│%10s│"_cp, "");
                    if (w > 0) std::fprintf(lpout, "%*s│"_cp, w - 1, "");
                    std::fprintf(lpout, "%10s│"_cp, "");
                }
            }
            std::fputc('\n', lpout);
        }
        flinesh(3, q, 3);
        std::fputs("\n\n\n\n", lpout);
    }
    fline(L);
    return print_end();
}

} // namespace rep
