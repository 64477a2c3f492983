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

float stroka(const Problem& p, int16_t& row) {
    float v = 0;
    for (int i = 1; i <= p.m; ++i)
        if (p.a[i][p.n + 1] < v) v = p.a[i][p.n + 1], row = int16_t(i);
    return v;
}

int stolb(const Problem& p, int r, int16_t& col) {
    float mn = INF;
    for (int j = 1; j <= p.n; ++j) {
        if (!(p.a[r][j] < 0)) continue;
        float q = float(std::fabs(double(p.a[p.m + 1][j]) / double(p.a[r][j])));
        if (q < mn) mn = q, col = int16_t(j);
    }
    return mn < INF ? 1 : 0;
}

End simplex(Problem& p, const float* cost, int) {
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
    End end;
    for (int k = 1;; ++k) {
        ui::mline();
        if (k == 1) pc::clr();
        pc::goxy(1, 1);
        pc::outf(" Итерация %5d "_cp, k);
        pc::goxy(20, 1);
        pc::outs("                               ");
        int16_t row = 0, col = 0;
        if (stroka(p, row) == 0) {
            set_xopt(p);
            pc::goxy(20, 1);
            pc::outs("Решение оптимальное"_cp);
            end = End::optimal;
            break;
        }
        if (!stolb(p, row, col)) {
            pc::goxy(20, 1);
            pc::outs("Нет допустимых решений"_cp);
            end = End::infeasible;
            break;
        }
        step(p, col, row, cost);
        // A run that cycles must be stoppable, as the primal one is.
        if (esc_waiting()) {
            ui::mline();
            pc::outch('\a');
            pc::goxy(1, 1);
            pc::outf(" Двойственный симплекс-метод прерван на %d итерации"_cp, k);
            end = End::stopped;
            break;
        }
        if (ui::cfg.simpout) {
            ui::mline();
            pc::goxy(20, 1);
            pc::outs("Продолжение - ESC"_cp);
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
