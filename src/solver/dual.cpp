// The dual simplex method, from a pseudo-optimal slack basis.
#include "platform/cp866.h"
#include "solver/check.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <cmath>
#include <cstdio>

namespace lp {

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
    double mn = HUGE_VAL; // a ratio beyond INF is still a column, as in rstroka
    const int k = p.n1 > 0 && p.n1 <= p.n ? p.n1 : p.n;
    for (int j = 1; j <= k; ++j) {
        if (!(p.a[r][j] < 0) || !is_pivot(p, r, j)) continue;
        const double q = std::fabs(p.a[p.m + 1][j] / p.a[r][j]);
        if (q < mn) mn = q, col = int16_t(j);
    }
    return mn < HUGE_VAL ? 1 : 0;
}

End simplex(Problem& p, const double* cost, int) {
    Host& h = host();
    h.fresh_view();
    basisp(p);
    zfunk(p, cost);
    if (p.o == 0) {
        h.clear_line();
        h.say(20, "Не выполняется условие псевдооптимальности"_cp);
        beqa(p);
        return End::refused;
    }
    Bases bases;
    bases.repeat(p, 1);
    Cycle cyc;
    End end;
    int rechecks = 0;
    auto contradicted = [&](int row) {
        return rechecks < RECHECKS && recheck_dual(p, cost, p.pr, row) == Recheck::rebuilt &&
               ++rechecks;
    };
    for (int k = 1;; ++k) {
        p.si = k;
        if (k == 1) h.clear_line();
        char head[32];
        std::snprintf(head, sizeof head, " Итерация %5d "_cp, k);
        h.say(1, head);
        h.say(20, "                               ");
        int16_t row = 0, col = 0;
        const bool bland = cyc.from != 0;
        if (stroka(p, row) == 0 && contradicted(0)) {
            --k;
            continue;
        }
        if (stroka(p, row) == 0) {
            set_xopt(p);
            h.say(20, cyc.told("Решение оптимальное"_cp).c_str());
            end = End::optimal;
            break;
        }
        if (bland) row = int16_t(bland_row(p));
        const bool entering = stolb(p, row, col);
        if (!entering && contradicted(row)) {
            --k;
            continue;
        }
        if (!entering) {
            h.say(20, cyc.told("Нет допустимых решений"_cp).c_str());
            end = End::infeasible;
            break;
        }
        h.pivot(p, {col, row, bland ? Pivot::Rule::smallest : Pivot::Rule::dual, cost});
        step(p, col, row, cost);
        ++p.pivots;
        if (rechecks > 0) refactor(p, cost);
        // A run that cycles must be stoppable, as the primal one is.
        if (h.esc()) {
            h.bell();
            char t[96];
            std::snprintf(t, sizeof t, " Двойственный симплекс-метод прерван на %d итерации"_cp, k);
            h.say(1, t);
            end = End::stopped;
            break;
        }
        const int again = bases.repeat(p, k + 1);
        const bool fresh_cycle = again != 0 && cyc.from == 0;
        if (fresh_cycle) {
            cyc.note(again, k + 1);
            cyc.say(h.every_tableau());
        }
        if (h.every_tableau()) {
            if (!fresh_cycle) h.say(20, "Продолжение - ESC"_cp);
            h.draw(p, cost);
            h.browse(p, cost, 2);
        }
    }
    beqa(p);
    return end;
}

} // namespace lp
