// The editor's side modes: the objective row with its constant term, the relation column and
// the right-hand-side column. Each is a small loop like the editor's own, reached by moving
// off the coefficient cells; Esc in any of them ends the editor.
#include "editor/editor.h"
#include "model/problem.h"
#include "platform/screen.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/listpage.h"

#include <utility>

namespace ed {

namespace {

// The keys the relation and right-hand-side columns share: vertical moves. False for any
// other key.
bool column_key(Edit& e, int key, int col) {
    switch (key) {
    case ui::K_UP: upkey(e); return true;
    case ui::K_DOWN: downkey(e); return true;
    case ui::K_PGUP: pgupkey(e, col); return true;
    case ui::K_PGDN: pgdownkey(e, col); return true;
    case ui::K_CTRL_PGDN: lastpage(e); return true;
    case ui::K_CTRL_PGUP: firstpage(e); return true;
    default: return false;
    }
}

bool leaves_column(int key) {
    return key == ui::K_ESC || key == ui::K_LEFT || key == ui::K_SH_LEFT;
}

// The mouse in a column: a click on a cell leaves for the editor to take it (true), the wheel
// moves along the column; true for a click wherever it falls, and for the wheel.
bool column_mouse(Edit& e, int key, int col) {
    if (key == ui::K_CLICK) {
        if (on_cell()) e.se = ui::K_CLICK;
        return true;
    }
    if (key != ui::K_WHEEL_DOWN && key != ui::K_WHEEL_UP) return false;
    const int k = ui::wheel_key(key);
    if (k == ui::K_DOWN || k == ui::K_UP) column_key(e, k, col);
    return true;
}

} // namespace

void vvod_f(Edit& e) {
    lp::Entered& p = lp::pb.ent;
    const int y = e.y1 - 4;
    for (;;) {
        // Shift+Right, for a click on the constant term.
        const int key = std::exchange(e.jump, false)
                            ? int(ui::K_SH_RIGHT)
                            : ui::read_key({ui::topic::edit},
                                           [&] { return enter_number(p.c[e.j], e.cx, y, 5); });
        if (key == ui::K_ESC) e.se = ui::K_ESC;
        if (key == ui::K_CLICK && on_cell()) {
            e.se = ui::K_CLICK;
            return;
        }
        bool constant = false;
        switch (key) {
        case ui::K_ENTER: e.cp = 1, e.j = e.first_col, e.cx = e.x1; break;
        case ui::K_HOME: to_home(e); break;
        case ui::K_LEFT: leftkey(e); break;
        case ui::K_RIGHT:
            if (e.j < e.n)
                rightkey(e);
            else
                constant = true;
            break;
        case ui::K_SH_RIGHT: constant = true; break;
        case ui::K_END: to_end(e); break;
        case ui::K_WHEEL_DOWN:
        case ui::K_WHEEL_UP:
            if (ui::wheel_key(key) == ui::K_RIGHT) rightkey(e);
            if (ui::wheel_key(key) == ui::K_LEFT) leftkey(e);
            break;
        default: break;
        }
        // Whatever ends the constant term's entry brings the cursor back to the row, Esc
        // and a click on a cell apart.
        if (constant) {
            e.se = enter_number(p.c[e.n + 1], e.x2 + 6, y, e.w);
            if (e.se == ui::K_CLICK) {
                if (on_cell()) return;
                e.se = 0; // a click beside the table: the cursor goes back to the row
            }
        }
        if (e.se == ui::K_ESC || key == ui::K_ESC || key == ui::K_DOWN || key == ui::K_SH_DOWN)
            return;
    }
}

void vvod_s(Edit& e) {
    lp::Entered& p = lp::pb.ent;
    const int col = e.x2 + 2;
    for (;;) {
        // Right, for a click on a right-hand side.
        const int key =
            std::exchange(e.jump, false) ? int(ui::K_RIGHT) : ui::read_key({ui::topic::edit}, [&] {
                record_page();
                field(col, e.cy, 2, true);
                pc::outf("%2s", p.s[e.i]);
                pc::goxy(1, 1);
                const int k = ui::input_s(p.s[e.i], true);
                field(col, e.cy, 2, false);
                pc::outf("%2s", p.s[e.i]);
                pc::region(pc::WHOLE);
                return k;
            });
        if (key == ui::K_ESC) e.se = ui::K_ESC;
        if (!column_mouse(e, key, col) && !column_key(e, key, col)) {
            if (key == ui::K_RIGHT || key == ui::K_SH_RIGHT)
                vvod_b(e);
            else if (!leaves_column(key) && e.rp < e.mt)
                ++e.i, ++e.rp, ++e.cy;
        }
        if (e.se == ui::K_ESC || e.se == ui::K_CLICK || leaves_column(key)) return;
    }
}

void vvod_b(Edit& e) {
    lp::Entered& p = lp::pb.ent;
    const int col = e.x2 + 6;
    for (;;) {
        const int key =
            ui::read_key({ui::topic::edit}, [&] { return enter_number(p.b[e.i], col, e.cy, 5); });
        if (key == ui::K_ESC) e.se = ui::K_ESC;
        if (!column_mouse(e, key, col)) column_key(e, key, col);
        if (e.se == ui::K_CLICK || leaves_column(key)) return;
    }
}

} // namespace ed
