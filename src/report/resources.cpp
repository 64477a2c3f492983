// The resource analysis: the table of every resource's stock, consumption, dual estimate
// and stability interval, the purchases of extra resources within a financing volume, and
// the dialog of that volume.
#include "report/resources.h"

#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "report/fractions.h"
#include "result/analysis_notes.h"
#include "result/result.h"
#include "solver/analysis.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/listpage.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace rep {

using ui::cfg;

namespace {

const char* const HEAD[6] = {
    "┌───┬──────────────┬──────────┬─────────────────┬──────────────────────────┐"_cp,
    "│   │   Основной   │          │Границы интервала│                          │"_cp,
    "│   │    ресурс    │Двойствен-│   устойчивости  │   Дополнительные ресурсы │"_cp,
    "│ N ├──────┬───────┤ная оценка├────────┬────────┼────────┬────────┬────────┤"_cp,
    "│   │запасы│расход │          │ нижняя │верхняя │ запасы │  цены  │закупки │"_cp,
    "├───┼──────┼───────┼──────────┼────────┼────────┼────────┼────────┼────────┤"_cp,
};
const char* const BOTTOM =
    "└───┴──────┴───────┴──────────┴────────┴────────┴────────┴────────┴────────┘"_cp;
constexpr int BARS[] = {1, 5, 12, 20, 31, 40, 49, 58, 67, 76};
constexpr int TABLE_X = 3, TABLE_TOP = 4; // the table's window: screen columns 3-79 from row 4

// A bound of an interval in its field, "нет" for an open side.
void bound(double v, const std::string& exact, bool lower) {
    if (lower ? v <= -lp::OPEN : v >= lp::OPEN)
        pc::outs("  нет   "_cp);
    else
        ui::outnum(v, shown_exact(exact), 8);
}

// The request total: what the purchases cost at their prices.
double request(const lp::Problem& p) {
    double s = 0;
    for (int k = 1; k <= p.m; ++k) s += p.d[k][2] * p.d[k][1];
    return s;
}

// A message on the message line, held until a key.
void tell(const char* text) {
    ui::say("%s", text);
    ui::getkey();
    ui::clr_mess();
}

} // namespace

void out_str(int i, int row) {
    const res::Resource r = res::resource(lp::pb, i);
    pc::goxy(2, row);
    pc::outf("%-3d", i);
    pc::goxy(6, row);
    ui::outnum(lp::shown(r.stock), shown_exact(r.q.stock), 6);
    pc::goxy(13, row);
    ui::outnum(r.used, shown_exact(r.q.used), 7);
    pc::goxy(21, row);
    ui::outnum(r.dual, shown_exact(r.q.dual), 10);
    pc::goxy(32, row);
    bound(r.lower, r.q.lower, true);
    pc::goxy(41, row);
    bound(r.upper, r.q.upper, false);
}

void a_tabl(int mt) {
    const lp::Problem& p = lp::pb;
    pc::region(TABLE_X, TABLE_TOP, 79, TABLE_TOP + mt + 6);
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
    pc::clr();
    // Each line is written at its own row, 76 of the window's 77 columns: none can wrap.
    for (int r = 0; r < 6; ++r) {
        pc::goxy(1, r + 1);
        pc::outs(HEAD[r]);
    }
    for (int r = 7; r <= mt + 6; ++r)
        for (int x : BARS) {
            pc::goxy(x, r);
            pc::outch(0xB3);
        }
    pc::goxy(1, mt + 7);
    pc::outs(BOTTOM);
    for (int k = 1; k <= mt; ++k) out_str(k, k + 6);
    pc::region(2, 3, 79, 3);
    pc::bcolor(cfg.fon);
    pc::clr();
    pc::outf("  Кpитеpий%s"_cp,
             figure_w(res::criterion(p), res::criterion_q(p), "%12g", 12).c_str());
    pc::goxy(43, 1);
    pc::outf("Дополнительные затpаты%s"_cp,
             figure_w(lp::extra_cost(p), extra_cost_text(p), "%12g", 12).c_str());
    pc::region(pc::WHOLE);
    if (lp::primal_degenerate(p))
        ui::status_note(NOTE_PRIMAL_DEGENERATE);
    else if (lp::dual_degenerate(p))
        ui::status_note(NOTE_DUAL_DEGENERATE_STOCKS);
}

namespace {

// The purchases table's cursor and page: resource k on visible row r, column l.
struct Buy {
    int k = 1, r = 1, l = 0, first = 1;
    int m, mt, lw, x, y;
    int col_x() const { return x + (lw + 1) * l; }
    int row_y() const { return y + r - 1; }
};

void cell(const Buy& b, int k, int l, int row, bool marked) {
    const double v = lp::pb.d[k][l];
    const int x = b.x + (b.lw + 1) * l;
    pc::region(x, row, x + b.lw - 1, row);
    pc::bcolor(marked ? cfg.fon_mark : cfg.fon_tabl);
    pc::tcolor(marked ? cfg.color_mark : cfg.color);
    pc::clr();
    if (v != 0) ui::outnum(v, b.lw - 1);
}

// Resource k on the screen row: its table row and its three purchase cells.
void resource_row(const Buy& b, int k, int row) {
    pc::region(TABLE_X, TABLE_TOP, 79, TABLE_TOP + b.mt + 6);
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color);
    out_str(k, row - TABLE_TOP + 1);
    for (int l = 0; l < 3; ++l) cell(b, k, l, row, false);
    pc::region(pc::WHOLE);
}

void show_total(const Buy& b, double s) {
    pc::region(pc::WHOLE);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::goxy(67, b.mt + 11);
    ui::outnum(s, 11);
}

// A purchase, cut to the extra stock there is and to what the financing volume still
// allows; never below 0, and a resource at price 0 costs nothing to buy.
void check_purchase(lp::Problem& p, int k, double old, double& s) {
    double& buy = p.d[k][2];
    if (buy > p.d[k][0]) {
        const char* const head = " Превышены имеющиеся дополнительные запасы"_cp;
        const char* const which = " %d-го pecypca"_cp;
        char t[48];
        std::snprintf(t, sizeof t, which, k);
        ui::say("%s%s", head, t);
        ui::getkey();
        ui::clr_mess();
        buy = p.d[k][0];
    }
    const double price = p.d[k][1];
    double next = s + (buy - old) * price;
    if (next > lp::an.dfond && buy > old && price > 0) {
        tell(" Исчерпан объем финансирования"_cp);
        buy = std::max(0.0, old + (lp::an.dfond - s) / price);
        next = s + (buy - old) * price;
    }
    s = next;
}

// Words laid from the start of a band of rows, one blank between them, a word that does not
// fit going to the next row; what finds no row left ends in "...". The last column stays
// empty: a character written there would wrap the cursor past the band.
void flow(const std::vector<std::string>& words, const pc::Rect& band) {
    pc::region(band);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::clr();
    const int width = band.x2 - band.x1;
    int x = 0, y = 1;
    for (size_t w = 0; w < words.size(); ++w) {
        const std::string& t = words[w];
        const int len = int(t.size()) + (x > 0 ? 1 : 0);
        if (x > 0 && x + len > width) {
            if (y == band.y2 - band.y1 + 1) {
                pc::goxy(std::min(x + 1, width - 3) + 1, y);
                pc::outs("...");
                break;
            }
            ++y, x = 0;
        }
        pc::goxy(x + 1, y);
        if (x > 0) pc::outch(' ');
        pc::outs(t.substr(0, size_t(width - x - (x > 0 ? 1 : 0))).c_str());
        x += int(t.size()) + (x > 0 ? 1 : 0);
    }
    pc::region(pc::WHOLE);
}

// The best purchase within the volume, as words: its criterion, then what to buy of which
// of the m resources; or why there is none.
std::vector<std::string> best_words(const lp::Purchase& best, int m) {
    using Is = lp::Purchase::Is;
    switch (best.is) {
    case Is::too_large:
        return {pc::strf(" Лучшая закупка не ищется: ее задача %d x %d больше %d x %d"_cp, best.m,
                         best.n, lp::MAXM, lp::MAXN)};
    case Is::infeasible: return {" Лучшей закупки нет: ни при одной нет допустимого плана"_cp};
    case Is::unbounded: return {" Лучшая закупка: критерий не ограничен"_cp};
    case Is::failed: return {" Лучшая закупка не найдена"_cp};
    case Is::best: break;
    }
    std::vector<std::string> w{pc::strf(" Лучшая закупка (критерий %s):"_cp,
                                        figure(best.criterion, best.criterion_q, "%g").c_str())};
    for (int k = 1; k <= m; ++k)
        if (best.d[k] != 0)
            w.push_back(pc::strf("%d-го %s,"_cp, k, figure(best.d[k], best.dq[k], "%g").c_str()));
    if (w.size() == 1)
        w.push_back("ничего не покупать"_cp);
    else
        w.back().pop_back(); // the last one's comma
    return w;
}

// Under the table while it leaves rows above the messages, else on the message line, which
// every step clears: each step writes it there again.
pc::Rect best_band(int mt) {
    return mt + 12 <= 21 ? pc::Rect{3, mt + 12, 79, 21} : ui::MESSAGE_LINE;
}

} // namespace

void vvod_a(int ncols, int m, int mt, int lw, int x, int y, int right, int bottom, int mode) {
    (void)right, (void)bottom, (void)mode;
    lp::Problem& p = lp::pb;
    Buy b;
    b.m = m, b.mt = mt, b.lw = lw, b.x = x, b.y = y;
    for (int r = 1; r <= mt; ++r)
        for (int l = 0; l < ncols; ++l) cell(b, r, l, y + r - 1, false);
    double s = request(p);
    pc::region(pc::WHOLE);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::goxy(3, mt + 11);
    pc::outf("%s%g", " Объем фининсирования закупок: "_cp, lp::an.dfond);
    pc::goxy(49, mt + 11);
    pc::outs("Заявка на сумму: "_cp);
    show_total(b, s);
    const pc::Rect band = best_band(mt);
    const bool on_message_line = band.y1 == ui::MESSAGE_LINE.y1;
    std::vector<std::string> best = best_words(lp::best_purchase(p, lp::an.dfond), m);
    if (!on_message_line) flow(best, band);
    bool changed = false;
    ui::Targets::Scope marks;
    for (int key = 0; key != ui::K_ESC;) {
        key = ui::read_key({ui::topic::resources}, [&] {
            for (int r = 0; r < mt; ++r)
                ui::targets.add({TABLE_X + 1, y + r, 78, y + r}, ui::Part::list_entry, b.first + r);
            ui::clr_mess();
            if (on_message_line) flow(best, band);
            cell(b, b.k, b.l, b.row_y(), true);
            double& v = p.d[b.k][b.l];
            const double old = v;
            const int k = ui::input(v, lw - 1, true);
            if (v < 0) {
                v = old;
                tell(" Отрицательные значения не принимаются"_cp);
            }
            if (b.l == 2 && v != old) {
                changed = true;
                check_purchase(p, b.k, old, s);
                show_total(b, s);
            } else if (b.l == 1 && v != old) {
                s = request(p);
                show_total(b, s);
            }
            // The offers and their prices are what the best purchase is made of.
            if (b.l != 2 && v != old) {
                best = best_words(lp::best_purchase(p, lp::an.dfond), m);
                flow(best, band);
            }
            cell(b, b.k, b.l, b.row_y(), false);
            pc::region(pc::WHOLE);
            return k;
        });
        switch (key = ui::wheel_key(key)) {
        case ui::K_CLICK:
            // A resource's row, and the purchase cell under the click if it is on one.
            if (const ui::Click& c = ui::click(); c.hit && c.at.part == ui::Part::list_entry &&
                                                  c.at.id >= b.first && c.at.id < b.first + mt) {
                b.k = c.at.id, b.r = c.at.id - b.first + 1;
                for (int l = 0; l < ncols; ++l)
                    if (c.x >= x + (lw + 1) * l && c.x < x + (lw + 1) * l + lw) b.l = l;
            }
            break;
        case ui::K_UP:
            if (b.k == 1) break;
            --b.k;
            if (b.r > 1) {
                --b.r;
                break;
            }
            pc::move_rect(3, y, 79, y + mt - 2, 3, y + 1);
            --b.first;
            resource_row(b, b.k, y);
            break;
        case ui::K_DOWN:
            if (b.k == m) break;
            ++b.k;
            if (b.r < mt) {
                ++b.r;
                break;
            }
            pc::move_rect(3, y + 1, 79, y + mt - 1, 3, y);
            ++b.first;
            resource_row(b, b.k, y + mt - 1);
            break;
        case ui::K_LEFT: b.l = b.l == 0 ? ncols - 1 : b.l - 1; break;
        case ui::K_RIGHT: b.l = b.l == ncols - 1 ? 0 : b.l + 1; break;
        case ui::K_ESC: break;
        default:
            if (b.r < mt && b.k < m) ++b.r, ++b.k;
            break;
        }
    }
    if (changed) lp::apply_purchases(p);
    pc::region(pc::WHOLE);
}

void dopfond() {
    const pc::Rect box{8, 5, 73, 9};
    pc::SavedRect under(box);
    ui::Hints hints(ui::STATUS_INPUT);
    ui::draw_border(box.x1, box.y1, box.x2, box.y2);
    pc::goxy(10, 7);
    pc::outs("Введите объем финансирования дополнительных закупок: "_cp);
    double& f = lp::an.dfond;
    for (;;) {
        pc::region(64, 7, 71, 7);
        pc::bcolor(cfg.fon_menu_i);
        pc::tcolor(cfg.color_menu_i);
        pc::clr();
        if (f != 0) ui::outnum(f, 7);
        const double old = f;
        const int key = ui::input(f, 7);
        if (f < 0) f = old; // a volume is never negative
        if (key == ui::K_ESC || f > 0) break;
    }
    pc::region(pc::WHOLE);
}

} // namespace rep
