// Model printout.
#include "report/printout.h"

#include "model/problem.h"
#include "platform/cp866.h"
#include "report/fractions.h"
#include "report/print.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <algorithm>

namespace lp {

using rep::lpout;

namespace {

// A number formatted by the screen formatter, right-aligned in w; blanks for 0 unless always.
void num(double v, int w, bool always) {
    // A value of -0 also equals 0 and comes out blank unless always is set. The w blanks still
    // fill the field, so the columns after it stay in place.
    if (v == 0 && !always) {
        std::fprintf(lpout, "%*s", w, "");
        return;
    }
    // In fractions the data as typed: 0.1 is 1/10.
    std::fprintf(lpout, "%*s", w, ui::fracscr(v, rep::exact_of(v), w).c_str());
}

void dashes(int k) { rep::fline(k); }

} // namespace

bool primod(const double* cost, int n) {
    if (!rep::print_begin()) return false;
    const Problem& p = pb;
    const int m = p.m;
    // A column takes 9 characters and 27 are set aside for the rest of the line: a page 80 wide
    // gives (80 - 27) / 9 = 5 columns. The minimum of 1 keeps the division for blocks below from
    // being by zero.
    const int g = std::max(1, (ui::cfg.width_page - 27) / 9);
    // At least one row a page, or r0 would never advance.
    const int u = std::max(1, ui::cfg.height_page - 16);
    // Rounded up: 17 columns at 5 a page make 4 blocks, the last of 2. A block runs through all
    // its rows before the next one starts.
    const int blocks = (n + g - 1) / g;
    std::fputc('\n', lpout);
    for (int l = 0; l < blocks; ++l) {
        const int j0 = l * g + 1, v = std::min(g, n - l * g);
        const bool last = l == blocks - 1;
        for (int r0 = 1, pg = 0; r0 <= m; r0 += u, ++pg) {
            const int r1 = std::min(r0 + u - 1, m);
            // 55 is the length of the title; 8 is the frame with the row names, and the two
            // closing columns of the last block add 16.
            rep::newpage(std::max(55, 9 * v + (last ? 24 : 8)),
                         "Mатематическая модель задачи линейного программирования"_cp);
            if (l == 0) {
                std::fprintf(lpout, "\nТип критерия: %s                "_cp, p.tip);
                std::fprintf(lpout, "Число ограничений: %d\n"_cp, m);
                std::fprintf(lpout, "%*s", 33, "");
                std::fprintf(lpout, "Число переменных: %d\n"_cp, p.n);
            }
            std::fputc('\n', lpout);
            // The costs stand above the box on the first page of each block; the 7-character label
            // is as wide as the row-name column, so each cost falls over its own x.
            if (pg == 0) {
                std::fputs("   F   ", lpout);
                for (int j = j0; j < j0 + v; ++j) {
                    num(cost[j], 7, false);
                    std::fputs("  ", lpout);
                }
                std::fputc('\n', lpout);
            }
            std::fputs("┌─────┬"_cp, lpout);
            dashes(9 * v);
            if (last) std::fputs("┬────┬──────────"_cp, lpout);
            std::fputs("┐"_cp, lpout);
            std::fputs("\n│     │    "_cp, lpout);
            for (int j = j0; j < j0 + v; ++j)
                std::fprintf(lpout, j < j0 + v - 1 ? "x%-3d     " : "x%-3d ", j);
            if (last) std::fputs("│огр.│ св.члены "_cp, lpout);
            std::fputs("│"_cp, lpout);
            std::fputs("\n├─────┼"_cp, lpout);
            dashes(9 * v);
            if (last) std::fputs("┼────┼──────────"_cp, lpout);
            std::fputs("┤"_cp, lpout);
            for (int i = r0; i <= r1; ++i) {
                std::fprintf(lpout, "\n│ y%-3d│"_cp, i);
                for (int j = j0; j < j0 + v; ++j) {
                    num(p.a[i][j], 7, false);
                    std::fputs("  ", lpout);
                }
                if (last) {
                    std::fprintf(lpout, "│ %2s │"_cp, p.s[i]);
                    // A zero right-hand side is printed, while a zero coefficient is left blank.
                    num(p.b[i], 9, true);
                    std::fputs(" ", lpout);
                }
                std::fputs("│"_cp, lpout);
            }
            std::fputs("\n└─────┴"_cp, lpout);
            dashes(9 * v);
            if (last) std::fputs("┴────┴──────────"_cp, lpout);
            std::fputs("┘\n\n\n\n"_cp, lpout);
        }
    }
    // Until here the pages are only in memory, so a failed write shows up in this result.
    return rep::print_end();
}

} // namespace lp
