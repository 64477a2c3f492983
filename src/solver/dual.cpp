// The dual simplex method, from a pseudo-optimal slack basis.
#include "solver/check.h"
#include "solver/events.h"
#include "solver/exact.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <cmath>

namespace lp {

double stroka(const Problem& p, int16_t& row) {
    if (exact(p)) return qx::stroka(p, row);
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
    if (exact(p)) return qx::stolb(p, r, col);
    // The lowest column wins among equal ratios, which is already what the
    // smallest-subscript rule asks of the entering column.
    // Artificial columns left by a primal plan (beyond n1) may not come back.
    double mn = HUGE_VAL; // a ratio beyond INF is still a column, as in rstroka
    const int k = p.n1 > 0 && p.n1 <= p.n ? p.n1 : p.n;
    for (int j = 1; j <= k; ++j) {
        const double e = cell(p, r, j);
        if (!(e < 0) || !is_pivot(p, r, j)) continue;
        const double q = std::fabs(cell(p, p.m + 1, j) / e);
        if (q < mn) mn = q, col = int16_t(j);
    }
    return mn < HUGE_VAL ? 1 : 0;
}

End simplex(Problem& p, const double* cost, int) {
    Host& h = host();
    h.fresh_view();
    exact_sync(p);
    basisp(p);
    zfunk(p, cost);
    auto event = [](Event::Kind kind, int it) {
        Event e;
        e.kind = kind, e.it = it, e.method = Method::dual;
        return e;
    };
    if (p.o == 0) {
        Event e = event(Event::Kind::refused, 0);
        e.why = Event::Why::not_pseudo_optimal;
        tell(e);
        beqa(p);
        return End::refused;
    }
    Bases bases;
    bases.repeat(p, 1);
    Cycle cyc;
    End end;
    int rechecks = 0;
    auto contradicted = [&](int row) {
        if (rechecks >= RECHECKS) return false;
        unpack(p);
        return recheck_dual(p, cost, p.pr, row) == Recheck::rebuilt && ++rechecks;
    };
    // Unseen, the pivots pass over the non-basic columns alone (see smplx).
    if (!h.every_tableau()) pack(p);
    // The objective row is carried by the pivots; at an end it is made anew from the costs,
    // so that the estimates shown and judged are not the pivots' residues.
    bool carried = false;
    auto remade = [&] {
        if (carried) zfunk(p, cost);
        carried = false;
    };
    for (int k = 1;; ++k) {
        p.si = k;
        Event head = event(Event::Kind::iteration, k);
        head.fresh = k == 1;
        tell(head);
        tell(event(Event::Kind::choosing, k));
        int16_t row = 0, col = 0;
        const bool bland = cyc.from != 0;
        if (stroka(p, row) == 0) remade();
        if (stroka(p, row) == 0 && contradicted(0)) {
            --k;
            continue;
        }
        auto verdict = [&](End e) {
            Event v = event(Event::Kind::verdict, k);
            v.end = e, v.from = cyc.from, v.to = cyc.to;
            tell(v);
            return e;
        };
        if (stroka(p, row) == 0) {
            set_xopt(p);
            end = verdict(End::optimal);
            break;
        }
        if (bland) row = int16_t(bland_row(p));
        const bool entering = stolb(p, row, col);
        if (!entering) remade();
        if (!entering && contradicted(row)) {
            --k;
            continue;
        }
        if (!entering) {
            end = verdict(End::infeasible);
            break;
        }
        pivoting(p, {col, row, bland ? Pivot::Rule::smallest : Pivot::Rule::dual, cost});
        if (rechecks > 0) {
            step(p, col, row, cost);
            refactor(p, cost); // the row made from the duals
        } else {
            advance(p, col, row);
            carried = true;
        }
        ++p.pivots;
        // A run that cycles must be stoppable, as the primal one is.
        const bool limit = at_limit();
        if (limit || h.esc()) {
            tell(event(limit ? Event::Kind::limit : Event::Kind::stopped, k));
            end = End::stopped;
            break;
        }
        const int again = bases.repeat(p, k + 1);
        const bool fresh_cycle = again != 0 && cyc.from == 0;
        if (fresh_cycle) {
            cyc.note(again, k + 1);
            Event e = event(Event::Kind::cycle, k + 1);
            e.from = cyc.from, e.to = cyc.to, e.more = h.every_tableau();
            tell(e);
        }
        if (h.every_tableau()) {
            if (!fresh_cycle) tell(event(Event::Kind::go_on, k));
            h.draw(p, cost);
            h.browse(p, cost, 2);
        }
    }
    unpack(p);
    beqa(p);
    return end;
}

} // namespace lp
