// The editor loop on the coefficient cells, and the cursor and page moves that every mode of
// the editor shares.
#include "editor/editor.h"

#include "model/files.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "solver/tableau.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/listpage.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <algorithm>
#include <string>

namespace ed {

using ui::cfg;

int newcol = 0;

namespace {
// The editor edits the problem as entered; the tableau is laid from it on commit.
lp::Entered& E() { return lp::pb.ent; }

const Edit* on_page = nullptr; // the editor whose page is shown
} // namespace

// The page's number cells as they stand (objective row 0, right-hand sides column n + 1),
// recorded before each field is entered: a scroll moves every cell.
void record_page() {
    if (!on_page) return;
    const Edit& e = *on_page;
    auto add = [&](int x, int y, int i, int j) {
        ui::targets.add({x, y, x + e.w - 1, y}, ui::Part::editor_cell, i, j);
    };
    for (int q = 0; q < e.nt; ++q) {
        const int x = e.x1 + (e.w + 1) * q;
        add(x, e.y1 - 4, 0, e.first_col + q);
        for (int r = 0; r < e.mt; ++r) add(x, e.y1 + r, e.first_row + r, e.first_col + q);
    }
    add(e.x2 + 6, e.y1 - 4, 0, e.n + 1);
    for (int r = 0; r < e.mt; ++r) add(e.x2 + 6, e.y1 + r, e.first_row + r, e.n + 1);
    // The relations, two cells wide, as column n + 2.
    for (int r = 0; r < e.mt; ++r)
        ui::targets.add({e.x2 + 2, e.y1 + r, e.x2 + 3, e.y1 + r}, ui::Part::editor_cell,
                        e.first_row + r, e.n + 2);
}

bool on_cell() {
    const ui::Click& c = ui::click();
    return c.hit && c.at.part == ui::Part::editor_cell;
}

// Where the keys would have brought the cursor: a coefficient is entered by the editor's own
// loop, the objective row, its constant term and the right-hand sides by their side modes
// (the right-hand sides through the relations, as Shift+Right and Right lead there).
void clicked(Edit& e) {
    e.se = 0;
    if (!on_cell()) return;
    const int i = ui::click().at.id, j = ui::click().at.sub;
    const bool row_shown = i == 0 || (i >= e.first_row && i < e.first_row + e.mt);
    const bool relation = j == e.n + 2 && i >= 1;
    const bool col_shown = j == e.n + 1 || relation || (j >= e.first_col && j < e.first_col + e.nt);
    if (!row_shown || !col_shown) return; // recorded before a move the click came after
    if (j <= e.n) e.j = j, e.cp = j - e.first_col + 1, e.cx = e.x1 + (e.w + 1) * (e.cp - 1);
    if (i >= 1) e.i = i, e.rp = i - e.first_row + 1, e.cy = e.y1 + e.rp - 1;
    e.jump = j == e.n + 1;
    if (i == 0)
        vvod_f(e);
    else if (e.jump || relation)
        vvod_s(e); // the relations, as Shift+Right leads there
}

void plain() {
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
}

void blank(int x1, int y1, int x2, int y2) { ui::paint(x1, y1, x2, y2, cfg.fon_tabl, cfg.color); }

void draw_line(const Edit& e, int k, int y) {
    const lp::Entered& p = E();
    plain();
    pc::goxy(e.x1 - 4, y);
    pc::outf("y%-2d", k);
    blank(e.x2 + 2, y, e.x2 + 11, y);
    pc::goxy(e.x2 + 2, y);
    pc::outf("%2s %c", p.s[k], 0xB3);
    cell(p.b[k], e.x2 + 6, y, e.w);
    blank(e.x1, y, e.x2, y);
    for (int q = 0; q < e.nt; ++q) cell(p.a[k][e.first_col + q], e.x1 + 6 * q, y, e.w);
}

void draw_col(const Edit& e, int col, int x, bool header) {
    const lp::Entered& p = E();
    plain();
    if (header) {
        pc::goxy(x + 2, e.y1 - 2);
        pc::outf("x%-3d", col);
    }
    blank(x, e.y1 - 4, x + 5, e.y1 - 4);
    cell(p.c[col], x, e.y1 - 4, e.w);
    blank(x, e.y1, x + 5, e.y2);
    for (int r = 0; r < e.mt; ++r) cell(p.a[e.first_row + r][col], x, e.y1 + r, e.w);
}

namespace {

// The rows F .. F + mt - 1 in place of the page shown: relations, cells, row numbers and
// right-hand sides, never the frame. The cursor keeps its row when it is on the new page.
void show_page(Edit& e, int F) {
    const lp::Entered& p = E();
    blank(e.x2 + 2, e.y1, e.x2 + 3, e.y2);
    blank(e.x1, e.y1, e.x2, e.y2);
    blank(e.x1 - 3, e.y1, e.x1 - 2, e.y2);
    blank(e.x2 + 6, e.y1, e.x2 + 6 + e.w, e.y2);
    for (int r = 0; r < e.mt; ++r) {
        const int k = F + r, y = e.y1 + r;
        pc::goxy(e.x2 + 2, y);
        pc::outf("%2s", p.s[k]);
        for (int q = 0; q < e.nt; ++q) cell(p.a[k][e.first_col + q], e.x1 + 6 * q, y, e.w);
        pc::goxy(e.x1 - 3, y);
        pc::outf("%-2d", k);
        cell(p.b[k], e.x2 + 6, y, e.w);
    }
    e.first_row = F;
    if (e.i < F || e.i > F + e.mt - 1) e.i = F;
    e.rp = e.i - F + 1;
    e.cy = e.y1 + e.rp - 1;
}

// The columns F .. F + nt - 1 in place of those shown: headers, objective row and cells.
void show_columns(Edit& e, int F) {
    const lp::Entered& p = E();
    blank(e.x1, e.y1 - 2, e.x2, e.y1 - 2);
    blank(e.x1, e.y1 - 4, e.x2, e.y1 - 4);
    blank(e.x1, e.y1, e.x2, e.y2);
    e.first_col = F;
    for (int q = 0; q < e.nt; ++q) {
        const int x = e.x1 + 6 * q;
        pc::goxy(x + 2, e.y1 - 2);
        pc::outf("x%-3d", F + q);
        cell(p.c[F + q], x, e.y1 - 4, e.w);
        for (int r = 0; r < e.mt; ++r) cell(p.a[e.first_row + r][F + q], x, e.y1 + r, e.w);
    }
}

// The cell under the cursor shown plain, whichever kind of field it is.
void unmark(const Edit& e, int col) {
    const lp::Entered& p = E();
    if (col >= e.x2 + 2 && col <= e.x2 + 3) {
        field(col, e.cy, 2, false);
        pc::outf("%2s", p.s[e.i]);
    } else if (col >= e.x2 + 6) {
        field(col, e.cy, e.w, false);
        if (p.b[e.i] != 0) ui::outnum(p.b[e.i], e.w);
    } else {
        field(col, e.cy, e.w, false);
        if (p.a[e.i][e.j] != 0) ui::outnum(p.a[e.i][e.j], e.w);
    }
    pc::region(pc::WHOLE);
}

} // namespace

void commit_entered() {
    lp::Problem& p = lp::pb;
    p.w_oppl = 0;
    lp::take_entered(p);
}

void write_work() {
    std::string why;
    const bool saved = lp::save(lp::pb, "analis.lp", &why) == 0;
    ui::wait(nullptr, 0);
    if (!saved) ui::lock(" analis.lp не записан:"_cp, (" " + why).c_str());
}

// One number field of the editor entered: highlighted, typed into, shown plain. Returns the
// key that ended the entry.
int enter_number(double& v, int x, int y, int w) {
    record_page();
    field(x, y, w, true);
    if (v != 0) ui::outnum(v, w);
    const double before = v;
    const int key = ui::input(v, w, true);
    // The methods take 1e30 for infinity: such a number would turn a bound into none.
    if (!lp::storable(v)) {
        v = before;
        pc::region(pc::WHOLE);
        ui::lock("   Число вне диапазона"_cp, "   (по модулю меньше 1e30)"_cp);
    }
    field(x, y, w, false);
    if (v != 0) ui::outnum(v, w);
    pc::region(pc::WHOLE);
    return key;
}

void cell(double v, int x, int y, int w) {
    pc::goxy(x, y);
    if (v != 0) ui::outnum(v, w);
}

void field(int x, int y, int w, bool marked) {
    pc::region(x, y, x + w, y);
    pc::bcolor(marked ? cfg.fon_mark : cfg.fon_tabl);
    pc::tcolor(marked ? cfg.color_mark : cfg.color);
    pc::clr();
}

void rightkey(Edit& e) {
    if (e.j >= e.n) return;
    ++e.j;
    if (e.cp < e.nt) {
        e.cx += e.w + 1;
        ++e.cp;
        return;
    }
    for (int y : {e.y1 - 4, e.y1 - 2}) pc::move_rect(e.x1 + 6, y, e.x2, y, e.x1, y);
    pc::move_rect(e.x1 + 6, e.y1, e.x2, e.y2, e.x1, e.y1);
    ++e.first_col;
    draw_col(e, e.j, e.x2 - 5, true);
}

void leftkey(Edit& e) {
    if (e.j <= 1) return;
    --e.j;
    if (e.cp > 1) {
        e.cx -= e.w + 1;
        --e.cp;
        return;
    }
    for (int y : {e.y1 - 4, e.y1 - 2}) pc::move_rect(e.x1, y, e.x2 - 6, y, e.x1 + 6, y);
    pc::move_rect(e.x1, e.y1, e.x2 - 6, e.y2, e.x1 + 6, e.y1);
    --e.first_col;
    draw_col(e, e.j, e.x1, true);
}

void downkey(Edit& e) {
    if (e.i >= e.m) return;
    ++e.i;
    if (e.rp < e.mt) {
        ++e.cy;
        ++e.rp;
        return;
    }
    // Labels, cells, relations and right-hand sides; the lines between them are alike.
    pc::move_rect(e.x1 - 4, e.y1 + 1, e.x2 + 11, e.y2, e.x1 - 4, e.y1);
    ++e.first_row;
    draw_line(e, e.i, e.y2);
}

void upkey(Edit& e) {
    if (e.i <= 1) return;
    --e.i;
    if (e.rp > 1) {
        --e.cy;
        --e.rp;
        return;
    }
    pc::move_rect(e.x1 - 4, e.y1, e.x2 + 11, e.y2 - 1, e.x1 - 4, e.y1 + 1);
    --e.first_row;
    draw_line(e, e.i, e.y1);
}

void pgupkey(Edit& e, int col) {
    if (e.first_row <= 1) {
        unmark(e, col);
        e.i = 1, e.cy = e.y1, e.rp = 1;
        return;
    }
    show_page(e, std::max(1, e.first_row - e.mt + 1));
}

void pgdownkey(Edit& e, int col) {
    const int last = e.first_row + e.mt - 1;
    if (last >= e.m) {
        unmark(e, col);
        e.i = e.m, e.cy = e.y2, e.rp = e.mt;
        return;
    }
    show_page(e, std::min(e.m, last + e.mt - 1) - e.mt + 1);
}

void firstpage(Edit& e) {
    if (e.first_row != 1) show_page(e, 1);
}

void lastpage(Edit& e) {
    if (e.first_row != e.m - e.mt + 1) show_page(e, e.m - e.mt + 1);
}

void to_home(Edit& e) {
    if (e.first_col <= 1) return;
    show_columns(e, 1);
    e.j = 1, e.cp = 1, e.cx = e.x1;
}

void to_end(Edit& e) {
    if (e.first_col >= e.n - e.nt + 1) return;
    show_columns(e, e.n - e.nt + 1);
    e.j = e.n, e.cp = e.nt, e.cx = e.x2 - 5;
}

void vvod(int n, int m, int w, int x1, int y1, int x2, int y2) {
    lp::Entered& p = E();
    Edit e;
    e.n = n, e.m = m, e.w = w, e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    e.nt = (x2 - x1 + 1) / (w + 1), e.mt = y2 - y1 + 1;
    e.cx = x1, e.cy = y1;
    ui::Hints hints(ui::STATUS_EDITOR);
    ui::Targets::Scope marks;
    struct Shown {
        explicit Shown(const Edit& e) { on_page = &e; }
        ~Shown() { on_page = nullptr; }
    } shown(e);
    blank(x1, y1, x2, y2);
    for (int q = 1; q <= e.nt; ++q) cell(p.c[q], x1 + (w + 1) * (q - 1), y1 - 4, w);
    cell(p.c[n + 1], x2 + 6, y1 - 4, w);
    for (int r = 1; r <= e.mt; ++r) {
        for (int q = 1; q <= e.nt; ++q) cell(p.a[r][q], x1 + (w + 1) * (q - 1), y1 + r - 1, w);
        cell(p.b[r], x2 + 6, y1 + r - 1, w);
    }
    while (e.se != ui::K_ESC) {
        if (newcol) { // the sample screen: the first cell marked, nothing read
            field(e.cx, e.cy, e.w, true);
            if (p.a[e.i][e.j] != 0) ui::outnum(p.a[e.i][e.j], e.w);
            pc::region(pc::WHOLE);
            return;
        }
        e.se = ui::read_key({ui::topic::edit},
                            [&] { return enter_number(p.a[e.i][e.j], e.cx, e.cy, e.w); });
        switch (e.se) {
        case ui::K_ENTER:
            e.cp = 1, e.j = e.first_col, e.cx = e.x1;
            if (e.rp < e.mt) ++e.i, ++e.rp, ++e.cy;
            break;
        case ui::K_HOME: to_home(e); break;
        case ui::K_UP:
            if (e.i > 1)
                upkey(e);
            else
                vvod_f(e);
            break;
        case ui::K_SH_UP: vvod_f(e); break;
        case ui::K_PGUP: pgupkey(e, e.cx); break;
        case ui::K_LEFT: leftkey(e); break;
        case ui::K_RIGHT:
            if (e.j < e.n)
                rightkey(e);
            else
                vvod_s(e);
            break;
        case ui::K_SH_RIGHT: vvod_s(e); break;
        case ui::K_END: to_end(e); break;
        case ui::K_DOWN: downkey(e); break;
        case ui::K_PGDN: pgdownkey(e, e.cx); break;
        case ui::K_INS: insert(e); break;
        case ui::K_DEL: delete_row(e); break;
        case ui::K_CTRL_PGDN: lastpage(e); break;
        case ui::K_CTRL_PGUP: firstpage(e); break;
        case ui::K_SH_INS: inscol(e); break;
        case ui::K_SH_DEL: delcol(e); break;
        case ui::K_ESC:
        case ui::K_CLICK: break;
        case ui::K_WHEEL_DOWN:
        case ui::K_WHEEL_UP:
            // Only moves within the cells: the wheel does not leave for a side mode.
            switch (ui::wheel_key(e.se)) {
            case ui::K_DOWN: downkey(e); break;
            case ui::K_UP: upkey(e); break;
            case ui::K_RIGHT: rightkey(e); break;
            default: leftkey(e); break;
            }
            break;
        default:
            if (e.cp < e.nt) ++e.j, ++e.cp, e.cx += e.w + 1;
            break;
        }
        // A click here, or one that ended a side mode.
        while (e.se == ui::K_CLICK) clicked(e);
    }
    commit_entered();
    ui::wait("Сохранение математической модели"_cp, 1);
    write_work();
}

void edit_problem() {
    const lp::Entered& p = E();
    // The table's corner, the page of at most 10 x 10 cells centred about column 32.
    const int nt = std::min<int>(p.n, 10), mt = std::min<int>(p.m, 10);
    const int x = 32 - 3 * nt, y = 6, w = 5;
    pc::tcolor(cfg.color);
    tabl(x, y, nt, mt);
    vvod(p.n, p.m, w, x + 6, y + 5, (w + 1) * nt + x + 6 - 1, y + 5 + mt - 1);
}

} // namespace ed
