// The dual simplex method, from a pseudo-optimal slack basis.
#include "platform/cp866.h"
#include "platform/screen.h"
#include "report/viewer.h"
#include "solver/methods.h"
#include "solver/tableau.h"
#include "ui/console.h"
#include "ui/geom.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <cmath>

namespace lp {

using ui::geo;

double stroka(const Problem& p, int16_t& row) {
    double v = 0;
    for (int i = 1; i <= p.m; ++i)
        if (p.a[i][p.n + 1] < v) v = p.a[i][p.n + 1], row = int16_t(i);
    return v;
}

int bland_row(const Problem& p) {
    int row = 0;
    for (int i = 1; i <= p.m; ++i)
        if (p.a[i][p.n + 1] < 0 && (row == 0 || p.bc[i] < p.bc[row])) row = i;
    return row;
}

int stolb(const Problem& p, int r, int16_t& col) {
    // The lowest column wins among equal ratios, which is already what the
    // smallest-subscript rule asks of the entering column.
    // Artificial columns left by a primal plan (beyond n1) may not come back.
    double mn = INF;
    const int k = p.n1 > 0 && p.n1 <= p.n ? p.n1 : p.n;
    for (int j = 1; j <= k; ++j) {
        if (!(p.a[r][j] < 0) || !is_pivot(p, r, j)) continue;
        const double q = std::fabs(p.a[p.m + 1][j] / p.a[r][j]);
        if (q < mn) mn = q, col = int16_t(j);
    }
    return mn < INF ? 1 : 0;
}

End simplex(Problem& p, const double* cost, int) {
    geo.first_col = geo.first_str = geo.key_col = geo.key_str = 1;
    basisp(p);
    zfunk(p, cost);
    if (p.o == 0) {
        pc::region(2, 23, 79, 23);
        pc::clr();
        pc::goxy(20, 1);
        pc::outs("Не выполняется условие псевдооптимальности"_cp);
        beqa(p);
        pc::region(1, 1, 80, 25);
        return End::refused;
    }
    Bases bases;
    bases.repeat(p, 1);
    Cycle cyc;
    End end;
    for (int k = 1;; ++k) {
        p.si = k;
        ui::mline();
        if (k == 1) pc::clr();
        pc::goxy(1, 1);
        pc::outf(" Итерация %5d "_cp, k);
        pc::goxy(20, 1);
        pc::outs("                               ");
        int16_t row = 0, col = 0;
        const bool bland = cyc.from != 0;
        if (stroka(p, row) == 0) {
            set_xopt(p);
            pc::goxy(20, 1);
            pc::outs(cyc.told("Решение оптимальное"_cp).c_str());
            end = End::optimal;
            break;
        }
        if (bland) row = int16_t(bland_row(p));
        if (!stolb(p, row, col)) {
            pc::goxy(20, 1);
            pc::outs(cyc.told("Нет допустимых решений"_cp).c_str());
            end = End::infeasible;
            break;
        }
        step(p, col, row, cost);
        ++p.pivots;
        // A run that cycles must be stoppable, as the primal one is.
        if (esc_waiting()) {
            ui::mline();
            pc::outch('\a');
            pc::goxy(1, 1);
            pc::outf(" Двойственный симплекс-метод прерван на %d итерации"_cp, k);
            end = End::stopped;
            break;
        }
        const int again = bases.repeat(p, k + 1);
        const bool fresh_cycle = again != 0 && cyc.from == 0;
        if (fresh_cycle) {
            ui::mline();
            cyc.note(again, k + 1);
            cyc.say(ui::cfg.simpout != 0);
        }
        if (ui::cfg.simpout) {
            ui::mline();
            if (!fresh_cycle) {
                pc::goxy(20, 1);
                pc::outs("Продолжение - ESC"_cp);
            }
            rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
            rep::viewsmpl(p, p.n, p.m, geo.nt, geo.mt, geo.lw, geo.xh, geo.yh,
                          geo.lw * geo.nt + geo.xh - 1, geo.yh + geo.mt - 1, cost, 1, 2);
            ui::menus.frame[1].shown = 0;
        }
    }
    beqa(p);
    pc::region(1, 1, 80, 25);
    return end;
}

} // namespace lp
