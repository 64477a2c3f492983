// Growing and shrinking the problem in the editor: a constraint or a variable appended at
// the end, the current one deleted. The table on the screen follows by block moves: while
// the problem fits one page it grows or shrinks and stays centred, on a full page the page
// scrolls.
#include "editor/editor.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <cstring>

namespace ed {

using ui::cfg;

namespace {

constexpr int PAGE = 10;            // rows and columns a page holds at most
constexpr int MAX_APPENDED_N = 120; // columns may be appended below this many variables

// The editor's table placed for nt columns and mt rows, centred on the screen.
void place(Edit& e) {
    e.x1 = 32 - 3 * e.nt + 6;
    e.y1 = 6 + 5;
    e.x2 = (e.w + 1) * e.nt + e.x1 - 1;
    e.y2 = e.y1 + e.mt - 1;
}

// Cells a narrowed full-width table leaves behind get the work area's own blanks.
void work_blank(int x1, int y1, int x2, int y2) { ui::paint(x1, y1, x2, y2, cfg.fon, cfg.color); }

} // namespace

void insert(Edit& e) {
    lp::Problem& q = lp::pb;
    lp::Entered& p = q.ent;
    if (p.m >= lp::MAXM) {
        ui::lock("    Превышение допустимого"_cp, "        числа ограничений"_cp);
        return;
    }
    if (e.mt < PAGE) {
        // The last line and the bottom border one line down: the new line starts as a copy
        // of the last, its label's letter included.
        pc::move_rect(e.x1 - 6, e.y2, e.x2 + 12, e.y2 + 1, e.x1 - 6, e.y2 + 1);
        plain();
        pc::goxy(e.x1 - 3, e.y2 + 1);
        pc::outf("%d", p.m + 1);
        lp::append_row(q);
        ++e.m, ++e.mt;
        blank(e.x1, e.y2 + 1, e.x2, e.y2 + 1);
        blank(e.x2 + 6, e.y2 + 1, e.x2 + 11, e.y2 + 1);
        pc::goxy(e.x2 + 2, e.y2 + 1);
        pc::outf("%2s", p.s[p.m]);
        ++e.y2;
        return;
    }
    lp::append_row(q);
    ++e.m;
    lastpage(e);
}

void inscol(Edit& e) {
    lp::Problem& q = lp::pb;
    lp::Entered& p = q.ent;
    if (p.n >= MAX_APPENDED_N) {
        ui::lock("    Превышение допустимого"_cp, "  числа основных переменных"_cp);
        return;
    }
    if (e.nt < PAGE) {
        lp::append_col(q);
        ++e.nt, ++e.n;
        // Six columns wider and centred again: the left part three columns left, the right
        // part three right; the new column opens at the right end of the variable block.
        pc::move_rect(e.x1 - 6, e.y1 - 5, e.x2, e.y2 + 1, e.x1 - 9, e.y1 - 5);
        pc::move_rect(e.x2 - 3, e.y1 - 5, e.x2 + 12, e.y2 + 1, e.x2, e.y1 - 5);
        plain();
        pc::goxy(e.x2 - 2, e.y1 - 2);
        pc::outf("  x%-3d", p.n);
        place(e);
        e.cx -= 3;
        blank(e.x2 - e.w, e.y1, e.x2, e.y2);
        blank(e.x2 - e.w, e.y1 - 4, e.x2, e.y1 - 4);
        return;
    }
    lp::append_col(q);
    ++e.n;
    to_end(e);
}

void delete_row(Edit& e) {
    lp::Problem& q = lp::pb;
    lp::Entered& p = q.ent;
    if (p.m == 1) {
        ui::lock("      Невозможно   удалить"_cp, "       последнюю  строку"_cp);
        return;
    }
    const int m = p.m;
    lp::delete_row(q, e.i);
    if (m <= PAGE) {
        --e.m, --e.mt;
        // The lines below, the bottom border and the line under it, one line up.
        pc::move_rect(e.x1 - 6, e.y1 + e.i, e.x2 + 12, e.y2 + 2, e.x1 - 6, e.y1 + e.i - 1);
        // A ten-row table had the message separator under it, now one line too high.
        if (p.m == PAGE - 1) work_blank(2, 21, 79, 21);
        for (int k = e.i; k <= p.m; ++k) {
            blank(e.x1 - 3, e.y1 + k - 1, e.x1 - 2, e.y1 + k - 1);
            pc::goxy(e.x1 - 3, e.y1 + k - 1);
            pc::outf("%d ", k);
        }
        if (e.i == p.m + 1) --e.cy, --e.i, --e.rp;
        --e.y2;
        return;
    }
    // A full page stays full: the lines under the cursor move up (the labels number screen
    // lines and stay), and the row that comes into view is drawn on the bottom line.
    if (e.y1 + e.rp <= e.y2)
        pc::move_rect(e.x1, e.y1 + e.rp, e.x2 + 12, e.y2, e.x1, e.y1 + e.rp - 1);
    if (e.first_row == m - e.mt + 1) {
        // The last page starts a row earlier, and the cursor's line shows the row before.
        pc::move_rect(e.x1 - 6, e.y1, e.x2 + 12, e.y2 - 1, e.x1 - 6, e.y1 + 1);
        --e.first_row;
        draw_line(e, e.first_row, e.y1);
        --e.i;
    }
    draw_line(e, e.first_row + e.mt - 1, e.y2);
    --e.m;
}

void delcol(Edit& e) {
    lp::Problem& q = lp::pb;
    lp::Entered& p = q.ent;
    if (p.n == 1) {
        ui::lock("      Невозможно   удалить"_cp, "       последний  столбец"_cp);
        return;
    }
    const int j = e.j, n = p.n;
    lp::delete_col(q, j);
    if (n <= PAGE) {
        --e.nt, --e.n;
        // Six columns narrower and centred again: the part left of column j three columns
        // right, the part right of it three left. A narrower table takes the background in
        // from beside it; the full-width one has none beside it.
        const bool full = p.n == PAGE - 1;
        const int colj = e.x1 + 6 * (j - 1);
        const int left = full ? e.x1 - 6 : e.x1 - 9, right = full ? e.x2 + 12 : e.x2 + 15;
        pc::move_rect(left, e.y1 - 5, colj - 1, e.y2 + 1, left + 3, e.y1 - 5);
        pc::move_rect(colj + 6, e.y1 - 5, right, e.y2 + 1, colj + 3, e.y1 - 5);
        if (full) {
            work_blank(2, 6, 4, e.mt + 11);
            work_blank(77, 6, 79, e.mt + 11);
        }
        place(e);
        plain();
        for (int k = j; k <= p.n; ++k) {
            pc::goxy(e.x1 + 6 * (k - 1) + 2, e.y1 - 2);
            pc::outf("x%d ", k);
        }
        if (j > 1)
            --e.j, --e.cp, e.cx -= 3;
        else
            e.cx += 3;
        return;
    }
    if (e.first_col < n - e.nt + 1) {
        // Not the last page: the columns right of the cursor one column left, and the
        // column that comes into view drawn last; the headers number page columns and stay.
        if (e.cx + 6 <= e.x2) {
            pc::move_rect(e.cx + 6, e.y1, e.x2, e.y2, e.cx, e.y1);
            pc::move_rect(e.cx + 6, e.y1 - 4, e.x2, e.y1 - 4, e.cx, e.y1 - 4);
        }
        draw_col(e, e.first_col + e.nt - 1, e.x2 - 5, false);
    } else {
        // The last page starts a column earlier: the columns left of the cursor one column
        // right, and the cursor's column shows the column before the deleted one.
        --e.j;
        if (e.cx > e.x1) pc::move_rect(e.x1, e.y1 - 5, e.cx - 1, e.y2, e.x1 + 6, e.y1 - 5);
        --e.first_col;
        draw_col(e, e.first_col, e.x1, true);
        plain();
        for (int q = e.cp; q <= e.nt; ++q) {
            pc::goxy(e.x1 + 6 * (q - 1) + 2, e.y1 - 2);
            pc::outf("x%-3d", e.first_col + q - 1);
        }
    }
    --e.n;
}

} // namespace ed
