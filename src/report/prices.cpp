// Price analysis: the intervals table and the price-change editor.
#include "report/prices.h"

#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "report/fractions.h"
#include "result/analysis_notes.h"
#include "result/result.h"
#include "solver/analysis.h"
#include "solver/exact.h"
#include "solver/tableau.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/listpage.h"
#include "ui/settings.h"

#include <algorithm>
#include <initializer_list>

namespace rep {

using ui::cfg;

namespace {

constexpr int X = 3;     // the tables' first screen column
constexpr int ROW_X = 4; // a row's first screen column; a row is 74 columns wide
constexpr int VL = 0xB3;

const char* const head_c[6] = {
    "┌────────────────┬─────────────┬─────────────┬─────────────────────────────┐"_cp,
    "│   Переменная   │ Коэффициент │    Оценка   │Границы интервала устойчивос-│"_cp,
    "│       Xj       │  критерия   │  переменной │ ти решения к изменению цены │"_cp,
    "├─────┬──────────┤             │             ├──────────────┬──────────────┤"_cp,
    "│  N  │ значение │     Сj      │    dF/dXj   │    нижняя    │    верхняя   │"_cp,
    "├─────┼──────────┼─────────────┼─────────────┼──────────────┼──────────────┤"_cp,
};
const char* const bottom_c =
    "└─────┴──────────┴─────────────┴─────────────┴──────────────┴──────────────┘"_cp;
const char* const head_e[6] = {
    "┌────────────────┬───────────┬────────────┬─────────────────────┬──────────┐"_cp,
    "│   Переменная   │Коэффициент│   Оценка   │ Границы интервала   │  Прирост │"_cp,
    "│       Xj       │  критерия │ переменной │устойчивости решения │  коэффи- │"_cp,
    "├─────┬──────────┤           │            ├──────────┬──────────┤  циента  │"_cp,
    "│  N  │ значение │    Cj     │   dF/dXj   │  нижняя  │  верхняя │ критерия │"_cp,
    "├─────┼──────────┼───────────┼────────────┼──────────┼──────────┼──────────┤"_cp,
};
const char* const bottom_e =
    "└─────┴──────────┴───────────┴────────────┴──────────┴──────────┴──────────┘"_cp;

// A table's head, bars and bottom line on window rows 1 .. rows + 7 from screen row top.
void frame(int top, int rows, const char* const* head, const char* bottom,
           std::initializer_list<int> bars) {
    pc::region(X, top, X + 75, top + rows + 6);
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
    pc::clr();
    // The lines fill the 76 columns: one column more, so that the last cell neither wraps
    // nor, on the bottom row, scrolls the table.
    pc::region(X, top, X + 76, top + rows + 6);
    for (int r = 0; r < 6; ++r) {
        pc::goxy(1, r + 1);
        pc::outs(head[r]);
    }
    for (int col : bars) vert(col, rows);
    pc::goxy(1, rows + 7);
    pc::outs(bottom);
    pc::region(pc::WHOLE);
}

void bar(int col) {
    pc::goxy(col, 1);
    pc::outch(VL);
}
// A number at column col of the row: width w, blank when it is 0 and zeros are not shown.
// In fractions, exactly (the result model's text).
void num(int col, double v, int w, bool zero, const std::string& exact = "") {
    pc::goxy(col, 1);
    if (v != 0 || zero) ui::outnum(v, shown_exact(exact), w);
}
// A side of an interval, or none when it is open.
void side(int col, double v, const std::string& exact, bool open, const char* none, int w,
          bool zero) {
    if (open) {
        pc::goxy(col, 1);
        pc::outs(none);
    } else {
        num(col, v, w, zero, exact);
    }
}

// The table's rows as a ListPage from screen row y0, each printed by line.
struct Rows {
    int y0;
    ui::ListPage l;
    void (*line)(int x, int y, int j, int bg, int fg);

    int y() const { return y0 + l.cur - l.top; }
    void mark() const { l.mark(ROW_X, ROW_X + 73, y0); }
    void draw(int j, int bg, int fg) const { line(ROW_X, y0 + j - l.top, j, bg, fg); }
    void page() const {
        for (int k = 0; k < l.rows; ++k) draw(l.top + k, cfg.fon_tabl, cfg.color);
    }
    // The movement keys; false for any other. A scroll by one moves the rows shown and
    // prints only the one that comes into view.
    bool move(int key) {
        key = ui::wheel_key(key);
        if (key == ui::K_CTRL_PGDN) key = ui::K_END;
        if (key == ui::K_CTRL_PGUP) key = ui::K_HOME;
        bool redraw = false;
        if (!l.step(key, redraw)) return false;
        if (!redraw) return true;
        const int y1 = y0 + l.rows - 1;
        if (key == ui::K_DOWN) {
            pc::move_rect(ROW_X, y0 + 1, ROW_X + 73, y1, ROW_X, y0);
            draw(l.cur, cfg.fon_tabl, cfg.color);
        } else if (key == ui::K_UP) {
            pc::move_rect(ROW_X, y0, ROW_X + 73, y1 - 1, ROW_X, y0 + 1);
            draw(l.cur, cfg.fon_tabl, cfg.color);
        } else {
            page();
        }
        return true;
    }
};

// The degeneracy notice on the status line while the optimum is degenerate; the hints it
// covered come back when an F9 ends that.
class Note {
  public:
    Note() {
        pc::save_rect(1, 25, 80, 25, hints_);
        show();
    }
    void show() {
        const lp::Problem& p = lp::pb;
        if (lp::primal_degenerate(p) || lp::dual_degenerate(p)) {
            ui::status_note(lp::primal_degenerate(p) ? NOTE_PRIMAL_DEGENERATE
                                                     : NOTE_DUAL_DEGENERATE);
            shown_ = true;
        } else if (shown_) {
            pc::load_rect(1, 25, 80, 25, hints_);
            shown_ = false;
        }
    }

  private:
    pc::Cell hints_[pc::COLS];
    bool shown_ = false;
};

// Whether the list has slack columns, and whether it leaves artificial ones out.
bool has_slacks() { return lp::priced_columns(lp::pb) > lp::pb.ent.n; }
bool hides_artificials() { return lp::priced_columns(lp::pb) < lp::pb.n; }

void criterion() {
    const lp::Problem& p = lp::pb;
    pc::region(3, 3, 75, 3);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::clr();
    pc::outf("  Критерий   %s"_cp,
             figure_w(res::criterion(p), res::criterion_q(p), "%12g", 12).c_str());
    if (has_slacks()) {
        pc::goxy(28, 1);
        pc::outs(SLACK_LEGEND);
    }
    pc::region(pc::WHOLE);
}

// The estimates of tried prices judged: at a degenerate plan a price may leave its interval
// while the plan stays optimal on another basis, and the verdict says which it is.
void verdict(const double* cost) {
    switch (lp::judge_prices(lp::pb, cost)) {
    case lp::Trial::basis: ui::say("%s", " Решение оптимальное"_cp); break;
    case lp::Trial::plan:
        ui::say("%s", " Решение остается оптимальным, но при другом базисе"_cp);
        break;
    case lp::Trial::outside:
        ui::say("%s", " Изменения коэффициентов находятся вне области устойчивости решения"_cp);
        break;
    }
}

// Only the main columns have prices of the problem: slack and artificial ones take none.
bool priced(int j) { return j <= lp::pb.ent.n; }

// The increment field of row j at screen row y: screen columns 70 .. 70 + w.
void field(int y, int j, int w, int bg, int fg) {
    pc::region(70, y, 70 + w, y);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::clr();
    if (priced(j) && lp::an.dc[j] != 0) ui::outnum(lp::an.dc[j], w);
    pc::goxy(1, 1);
}

// F9: the objective row for the tried prices, and the intervals about them: a price's
// interval is where that price, the increment included, may lie.
void try_prices(double* cost) {
    lp::Problem& p = lp::pb;
    // In fractions the increment is added to the price as typed, exactly.
    for (int j = 1; j <= p.n; ++j)
        cost[j] = lp::fractions ? lp::add_typed(p.c[j], lp::an.dc[j]) : p.c[j] + lp::an.dc[j];
    cost[p.n + 1] = p.c[p.n + 1];
    lp::zfunk(p, cost);
    lp::intst_c(p, cost);
}

} // namespace

void vert(int col, int r) {
    for (int y = 7; y <= r + 6; ++y) {
        pc::goxy(col, y);
        pc::outch(VL);
    }
}

namespace {

// Where a row of either table puts its fields: the bars, the value, price, estimate and the
// two bounds, their width, whether zeros show, and how an open side reads.
struct RowLayout {
    int bars[6];
    int nbars;
    int at[5];
    int width;
    bool zeros;
    const char* none;
};

void price_row(int x, int y, int j, int bg, int fg, const RowLayout& l) {
    const res::Price r = res::price(lp::pb, j);
    pc::region(x, y, x + 73, y);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::clr();
    pc::outf(" x%-3d", j);
    if (r.kind == res::Column::slack) {
        pc::goxy(1, 1);
        pc::outs(SLACK_MARK);
    }
    for (int k = 0; k < l.nbars; ++k) bar(l.bars[k]);
    num(l.at[0], lp::shown(r.value), l.width, l.zeros, r.q.value);
    num(l.at[1], lp::shown(r.cost), l.width, l.zeros, r.q.cost);
    num(l.at[2], lp::shown(r.estimate), l.width, l.zeros, r.q.estimate);
    side(l.at[3], r.lower, r.q.lower, r.lower <= -lp::OPEN, l.none, l.width, l.zeros);
    side(l.at[4], r.upper, r.q.upper, r.upper >= lp::OPEN, l.none, l.width, l.zeros);
}

} // namespace

void pr_line(int x, int y, int j, int bg, int fg) {
    static const RowLayout l{{6, 17, 31, 45, 60}, 5, {8, 21, 35, 49, 64}, 8, true, "   нет  "_cp};
    price_row(x, y, j, bg, fg, l);
    pc::region(pc::WHOLE);
}

void pr_line1(int x, int y, int j, int bg, int fg) {
    static const RowLayout l{
        {6, 17, 29, 42, 53, 64}, 6, {9, 21, 33, 45, 56}, 6, false, "  нет "_cp};
    price_row(x, y, j, bg, fg, l);
    if (priced(j)) num(67, lp::an.dc[j], 6, false);
    pc::region(pc::WHOLE);
}

void a_tabl_c() {
    lp::Problem& p = lp::pb;
    const int count = lp::priced_columns(p), rows = std::min(count, 12);
    lp::intst_c(p, p.c);
    frame(3, rows, head_c, bottom_c, {1, 7, 18, 32, 46, 61, 76});
    ui::Hints hints(ui::STATUS_INTERVALS);
    Note note;
    Rows t{9, {count, rows}, pr_line};
    ui::Targets::Scope marks;
    t.page();
    if (has_slacks()) ui::say("%s", hides_artificials() ? LEGEND_NO_ARTIFICIALS : LEGEND);
    for (int key = 0; key != ui::K_ESC;) {
        // F10 has no use here.
        key = ui::read_key({ui::topic::prices, false}, [&] {
            t.mark();
            t.draw(t.l.cur, cfg.fon_mark, cfg.color_mark);
            const int k = ui::getkey_mouse();
            t.draw(t.l.cur, cfg.fon_tabl, cfg.color);
            return k;
        });
        t.move(key);
    }
    pc::region(pc::WHOLE);
}

void vvod_c(int w) {
    lp::Problem& p = lp::pb;
    const int n = lp::priced_columns(p), rows = std::min(n, 11);
    std::fill(std::begin(lp::an.dc), std::end(lp::an.dc), 0.0);
    criterion();
    frame(4, rows, head_e, bottom_e, {1, 7, 18, 30, 43, 54, 65, 76});
    lp::intst_c(p, p.c);
    Rows t{10, {n, rows}, pr_line1};
    ui::Targets::Scope marks;
    t.page();
    verdict(p.c);
    ui::Hints hints(ui::STATUS_PRICES);
    Note note;
    for (int key = 0; key != ui::K_ESC;) {
        key = ui::read_key({ui::topic::prices, false}, [&] {
            const int j = t.l.cur, y = t.y();
            t.mark();
            field(y, j, w, cfg.fon_mark, cfg.color_mark);
            const int k = priced(j) ? ui::input(lp::an.dc[j], w, true) : ui::getkey_mouse();
            field(y, j, w, cfg.fon_tabl, cfg.color);
            pc::region(pc::WHOLE);
            return k;
        });
        if (t.move(key == ui::K_ENTER ? int(ui::K_DOWN) : key)) continue;
        if (key == ui::K_F9) {
            double cost[lp::COLS]{};
            try_prices(cost);
            t.l.top = t.l.cur = 1;
            t.page();
            ui::clr_mess();
            criterion();
            verdict(cost);
            note.show();
        }
    }
    bool tried = false;
    for (int j = 1; j <= n; ++j) tried = tried || lp::an.dc[j] != 0;
    if (tried) {
        ui::clr_mess();
        ui::work_frame("Новый вектор цен"_cp);
        ui::say("%s", " Хотите зафиксировать изменение вектора цен:"_cp);
        // Esc is the harmless answer: the problem as entered stays as it is.
        if (ui::bichoice(48, 53, 23, ui::reply, 0, 1) == 0) lp::adopt_prices(p);
        ui::clr_mess();
    }
    // The estimates of the prices in force, whatever F9 left.
    lp::zfunk(p, p.c);
    pc::region(pc::WHOLE);
}

} // namespace rep
