// Tableau drawing and browsing. Scrolling moves the window's text one row or column with a
// block move and draws only what comes into view.
#include "report/viewer.h"

#include "platform/screen.h"
#include "report/fractions.h"
#include "ui/console.h"
#include "ui/geom.h"
#include "ui/help.h"
#include "ui/listpage.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <cstdio>

namespace rep {

using ui::cfg;
using ui::geo;

namespace {

// The frame box of the current drawing, in screen coordinates of its (1, 1).
struct Box {
    // Shared state: outsmpl and viewsmpl each call set before anything is drawn, because at, cell,
    // draw_col and draw_row all measure from these fields.
    int x1 = 0, w = 6, nt = 0, mt = 0, W = 0;
    void set(int wid, int n_t, int m_t) {
        w = wid, nt = n_t, mt = m_t;
        // The three vertical lines between the outer ones, the 4-wide variable band, the w-wide
        // cost band, nt columns of w and the w + 1 of the right-hand side add up to this: w = 6,
        // nt = 7 give 64.
        W = w * nt + 2 * w + 10;
        // Half of the shown columns go to the left of column 36, so the frame widens both ways: w
        // = 6, nt = 7 give x1 = 36 - 21 - 6 = 9.
        x1 = 36 - (w * nt) / 2 - w;
    }
    void at(int c, int r) const { pc::goxy(x1 + c - 1, 3 + r); }
    // With w = 6 column 1 starts at 14, just right of the vertical line at w + 7 = 13.
    int cell(int t) const { return w * (t + 1) + 2; } // first column of shown column t
};
Box box;

// A value, exactly in fractions: a tableau's element (exact_cell), a cost (exact_of).
void num(double v, const std::string& exact, int width, bool always) {
    // A zero is still written, as width blanks: after a scroll the place holds the neighbour's old
    // figure, which must be wiped.
    if (v == 0 && !always) {
        for (int i = 0; i < width; ++i) pc::outch(' ');
        return;
    }
    ui::outnum(v, exact, width);
}

void cost_num(double v, int width, bool always) { num(v, exact_of(v), width, always); }

void cell_num(const lp::Problem& p, int i, int j, int width, bool always) {
    num(p.a[i][j], exact_cell(p, i, j), width, always);
}

void head(int j) {
    char t[16];
    // Padding to four characters fills the band between the lines at w + 2 and w + 7, and lets x9
    // wipe a former x10.
    std::snprintf(t, sizeof t, "x%-3d", j);
    pc::outs(t);
}

// Column t of the window: heading, cost, shown values, estimate.
void draw_col(const lp::Problem& p, const double* cost, int t) {
    // The window's column t is the tableau's column first_col + t - 1, so a scroll has to change
    // geo.first_col before calling this.
    const int j = geo.first_col + t - 1, m = p.m, c = box.cell(t);
    // The heading starts two columns into the cell and the cost is w - 1 wide, so neither covers
    // the whole cell; blanking both rows first removes what a scroll left.
    for (int r : {2, 4}) {
        box.at(c, r);
        for (int k = 0; k < box.w; ++k) pc::outch(' ');
    }
    box.at(c + 2, 4);
    head(j);
    box.at(c, 2);
    cost_num(cost[j], box.w - 1, false);
    for (int s = 1; s <= box.mt; ++s) {
        box.at(c, 5 + s);
        cell_num(p, geo.first_str + s - 1, j, box.w - 1, false);
    }
    box.at(c, box.mt + 7);
    cell_num(p, m + 1, j, box.w - 1, false);
}

// Row s of the window: basic cost, basic variable, shown values, right-hand side.
void draw_row(const lp::Problem& p, const double* cost, int s) {
    const int i = geo.first_str + s - 1, w = box.w;
    box.at(2, 5 + s);
    // A basic variable's zero cost is printed, while zeros among the tableau's values stay blank.
    cost_num(cost[p.bc[i]], w, true);
    box.at(w + 3, 5 + s);
    head(p.bc[i]);
    for (int t = 1; t <= box.nt; ++t) {
        box.at(box.cell(t), 5 + s);
        cell_num(p, i, geo.first_col + t - 1, w - 1, false);
    }
    box.at(box.W - w - 1, 5 + s);
    cell_num(p, i, p.n + 1, w + 1, false);
}

void cell_at(const lp::Problem& p, int i, int j, int w, int xh, int yh, bool mark) {
    // Valid only for a cell inside the window: the offset from first_col and first_str is not
    // checked here.
    int x = xh + (j - geo.first_col) * w, y = yh + (i - geo.first_str);
    pc::region(x, y, x + w - 1, y);
    pc::bcolor(mark ? cfg.fon_mark : cfg.fon_tabl);
    pc::tcolor(mark ? cfg.color_mark : cfg.color);
    // Paints all w columns of the cell, though the figure takes w - 1, so the highlight has no gap
    // and its removal leaves no trace.
    pc::clr();
    cell_num(p, i, j, w - 1, false);
    pc::region(pc::WHOLE);
}

} // namespace

void s_horiz_line(int w, int nt, uint8_t c0, uint8_t j1, uint8_t j2, uint8_t j3, uint8_t c1,
                  bool blank) {
    const uint8_t h = 0xC4;
    // In the blank form the band of basic costs has no edge and c0 is ignored, which is why
    // outsmpl passes 0 for it in the top and bottom lines.
    pc::outch(blank ? ' ' : c0);
    for (int k = 0; k < w; ++k) pc::outch(blank ? ' ' : h);
    pc::outch(j1);
    for (int k = 0; k < 4; ++k) pc::outch(h);
    pc::outch(j2);
    for (int k = 0; k < w * nt; ++k) pc::outch(h);
    pc::outch(j3);
    for (int k = 0; k < w + 1; ++k) pc::outch(h);
    pc::outch(c1);
}

void s_vert_line(int col, int h, bool shrt) {
    // The frame is mt + 8 rows high: with mt = 3, lines lie on rows 1, 3, 5, 9 and 11, values on 6
    // to 8 and estimates on 10.
    const int mt = h - 8;
    for (int r = 2; r <= mt + 7; ++r) {
        if (r == 3 || r == 5 || r == mt + 6) continue; // horizontal lines cross there
        // The left edge exists only beside the heading and the values, as the cost and estimate
        // rows have nothing in the first band.
        if (shrt && (r == 2 || r == mt + 7)) continue;
        box.at(col, r);
        pc::outch(0xB3);
    }
}

void outsmpl(const lp::Problem& p, const double* cost, int nt, int mt, int w) {
    // Comes before any drawing, since draw_col and draw_row take their indices from the first_col
    // and first_str it settles.
    geo.clamp(p.n, p.m, nt, mt);
    pc::region(ui::WORK_AREA);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::clr();
    box.set(w, nt, mt);
    const int W = box.W, H = mt + 8;
    pc::region(box.x1, 4, box.x1 + W, H + 3);
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
    pc::clr();
    pc::region(pc::WHOLE);
    const struct {
        int row;
        uint8_t c0, j1, j2, j3, c1;
        bool blank;
    } lines[] = {{1, 0, 0xDA, 0xC2, 0xC2, 0xBF, true},
                 {3, 0xDA, 0xC5, 0xC5, 0xC5, 0xB4, false},
                 {5, 0xC3, 0xC5, 0xC5, 0xC5, 0xB4, false},
                 {mt + 6, 0xC0, 0xC5, 0xC5, 0xC5, 0xB4, false},
                 {H, 0, 0xC0, 0xC1, 0xC1, 0xD9, true}};
    for (const auto& l : lines) {
        box.at(1, l.row);
        s_horiz_line(w, nt, l.c0, l.j1, l.j2, l.j3, l.c1, l.blank);
    }
    s_vert_line(1, H, true);
    for (int col : {w + 2, w + 7, w * (nt + 1) + 8, W}) s_vert_line(col, H, false);
    box.at(w + 4, 2);
    pc::outs("Cj");
    box.at(w + 4, mt + 7);
    pc::outs("F");
    box.at(4, 4);
    pc::outs("Cb");
    box.at(W - 4, 4);
    pc::outs("B");
    for (int t = 1; t <= nt; ++t) draw_col(p, cost, t);
    box.at(W - w - 1, 2);
    cost_num(cost[p.n + 1], w - 1, false);
    for (int s = 1; s <= mt; ++s) draw_row(p, cost, s);
    box.at(W - w - 1, mt + 7);
    // The criterion's value is shown even when it is zero, unlike the rest of the estimate row.
    cell_num(p, p.m + 1, p.n + 1, w + 1, true);
}

int viewsmpl(const lp::Problem& p, const double* cost, const char* topic, int status, bool pick) {
    ui::Hints hints(status);
    const int n = p.n, m = p.m, nt = geo.nt, mt = geo.mt, w = geo.lw, xh = geo.xh, yh = geo.yh;
    box.set(w, nt, mt);
    geo.clamp(n, m, nt, mt);
    int i = geo.key_str, j = geo.key_col;
    int key = 0;
    ui::Targets::Scope marks;
    while (key != ui::K_ENTER && key != ui::K_ESC) {
        // The window's cells as they stand: a scroll moves every one.
        for (int s = 0; s < mt; ++s)
            for (int t = 0; t < nt; ++t) {
                const int x = xh + t * w, y = yh + s;
                ui::targets.add({x, y, x + w - 1, y}, ui::Part::tableau_cell, geo.first_str + s,
                                geo.first_col + t);
            }
        // The highlight lasts only while a key is awaited. Taking it off before the key is handled
        // keeps a block move from carrying it along, and leaves the table's colours set for the
        // row or column drawn next.
        key = ui::read_key({topic}, [&] {
            cell_at(p, i, j, w, xh, yh, true);
            const int k = ui::getkey_mouse();
            cell_at(p, i, j, w, xh, yh, false);
            return k;
        });
        key = ui::wheel_key(key);
        if (key == ui::K_CLICK) {
            const ui::Click& c = ui::click();
            const bool cell = c.hit && c.at.part == ui::Part::tableau_cell;
            if (cell) i = c.at.id, j = c.at.sub; // only cells in the window are recorded
            // Without pick the click becomes key 0, which no case below takes, so browsing goes on
            // from the new cell.
            key = cell && pick ? int(ui::K_ENTER) : 0;
        }
        const int top = yh, bottom = yh + mt - 1;
        // Everything of a row from the basic-cost band to the right-hand sides.
        const int rx1 = box.x1 + 1, rx2 = box.x1 + box.W - 2;
        const int band1 = xh, band2 = xh + nt * w - 1; // the shown columns
        const int ry1 = 5, ry2 = mt + 10;              // cost row to estimate row
        switch (key) {
        case ui::K_UP:
            if (i <= 1) break;
            // At the window's top edge the text moves down before the new row is drawn: with
            // first_str = 3 and i = 3, first_str becomes 2, row 2 is drawn as s = 1 and i ends at
            // 2. The move is skipped for a one-row window, where nothing would remain to be moved.
            if (i == geo.first_str) {
                --geo.first_str;
                if (mt > 1) pc::move_rect(rx1, top, rx2, bottom - 1, rx1, top + 1);
                draw_row(p, cost, 1);
            }
            --i;
            break;
        case ui::K_DOWN:
            if (i >= m) break;
            // With first_str = 1, mt = 5 and i = 5, first_str becomes 2 and draw_row at s = 5
            // shows row 2 + 5 - 1 = 6, where the cursor then goes.
            if (i == geo.first_str + mt - 1) {
                ++geo.first_str;
                if (mt > 1) pc::move_rect(rx1, top + 1, rx2, bottom, rx1, top);
                draw_row(p, cost, mt);
            }
            ++i;
            break;
        case ui::K_LEFT:
            if (j <= 1) break;
            if (j == geo.first_col) {
                --geo.first_col;
                // The band takes in the cost, heading and estimate rows, so they travel with their
                // columns; the basis and right-hand sides stay put.
                if (nt > 1) pc::move_rect(band1, ry1, band2 - w, ry2, band1 + w, ry1);
                draw_col(p, cost, 1);
            }
            --j;
            break;
        case ui::K_RIGHT:
            if (j >= n) break;
            if (j == geo.first_col + nt - 1) {
                ++geo.first_col;
                if (nt > 1) pc::move_rect(band1 + w, ry1, band2, ry2, band1, ry1);
                draw_col(p, cost, nt);
            }
            ++j;
            break;
        default: break;
        }
    }
    // Kept for the next call, which starts from this cell; after Esc as well as Enter.
    geo.key_str = int16_t(i), geo.key_col = int16_t(j);
    pc::region(pc::WHOLE);
    return key;
}

} // namespace rep
