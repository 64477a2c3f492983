// The primal simplex: automatic, and the teaching mode in which the student picks every
// pivot and the program judges the choice. What they show goes through the host.
#include "solver/check.h"
#include "solver/events.h"
#include "solver/exact.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

namespace lp {

namespace {

constexpr int K_ESC = 27, K_CTRL_Z = 26;

using Kind = Event::Kind;
using Why = Event::Why;

Event event(Kind kind, int it = 0, bool student = false) {
    Event e;
    e.kind = kind, e.it = it, e.student = student;
    return e;
}

// The end of a run: its verdict, and the cycle noticed in it.
void verdict(End end, const Problem& p, const Cycle& cyc, bool student, int it) {
    Event e = event(Kind::verdict, it, student);
    e.end = end, e.optimal = p.w_oppl == 1, e.from = cyc.from, e.to = cyc.to;
    tell(e);
}

// The student's choice: the request, then the tableau to point into.
int ask(const Problem& p, const double* cost, Kind request, int it) {
    tell(event(request, it, true));
    return host().browse(p, cost, 1);
}

} // namespace

void Cycle::note(int at, int again) {
    if (from == 0) from = at, to = again;
}

End smplx(Problem& p, const double* cost, int sign, int k) {
    Host& h = host();
    h.fresh_view();
    exact_sync(p);
    basisp(p);
    zfunk(p, cost);
    p.si = 1;
    // The first phase (no plan yet) is browsed under "Опорный план", the second under
    // "Симплекс-метод".
    const int item = p.w_oppl == 1 ? 1 : 0;
    Bases bases;
    bases.repeat(p, 1);
    Cycle cyc;
    End end;
    int rechecks = 0;
    // Unseen, the pivots pass over the non-basic columns alone; the check of an end reads the
    // tableau by column, and so does every run whose pivots are followed by it.
    if (!h.every_tableau() && !precise()) pack(p);
    // The objective row is carried by the pivots, and what they leave of an exact zero can
    // pass for an estimate, or hide one: an end is judged on the row made anew from the
    // costs, and the run goes on where that row says otherwise.
    bool carried = false;
    auto remade = [&] {
        if (!carried) return false;
        zfunk(p, cost);
        carried = false;
        return true;
    };
    // An end the data contradict is no end: the run goes on from the tableau laid anew.
    auto contradicted = [&](int col) {
        if (rechecks >= RECHECKS) return false;
        unpack(p);
        return recheck_primal(p, cost, sign, k, col) == Recheck::rebuilt && ++rechecks;
    };
    for (;;) {
        if (p.si == 1) {
            Event e = event(Kind::iteration, 1);
            e.fresh = true;
            tell(e);
        }
        tell(event(Kind::choosing, p.si));
        int16_t col = 0, row = 0;
        const bool bland = cyc.from != 0;
        double best = 0;
        bool bounded = false;
        auto choose = [&] {
            best = rstolb(p, col, sign, k);
            if (best != 0 && bland) col = int16_t(bland_col(p, sign, k));
            bounded = best != 0 && rstroka(p, row, col, bland);
        };
        choose();
        if (!bounded && remade()) choose();
        if (best == 0 && contradicted(0)) continue;
        if (best == 0) {
            set_xopt(p);
            verdict(end = End::optimal, p, cyc, false, p.si);
            break;
        }
        if (!bounded && contradicted(col)) continue;
        if (!bounded) {
            verdict(end = End::unbounded, p, cyc, false, p.si);
            unpack(p); // in order before the key wait, whichever way it is left
            h.ended();
            break;
        }
        pivoting(p, {col, row, bland ? Pivot::Rule::smallest : Pivot::Rule::largest, cost});
        // The first phase makes its row anew: its verdict of no plan rests on the row's
        // zeros, which on the small differences of nearly parallel rows the carried row
        // misjudges. A run whose every pivot is followed by the tableau laid anew has the row
        // made from the duals.
        const bool exact = rechecks > 0 || precise();
        if (p.w_oppl == 1 && !exact) {
            advance(p, col, row);
            carried = true;
        } else {
            step(p, col, row, cost);
        }
        ++p.pivots;
        if (exact) refactor(p, cost);
        const bool limit = at_limit();
        if (limit || h.esc()) {
            if (p.si > 1) --p.si;
            tell(event(limit ? Kind::limit : Kind::stopped, p.si));
            end = End::stopped;
            break;
        }
        tell(event(Kind::iteration, p.si));
        // The basis the next iteration starts from; a repeat is a cycle, which the
        // smallest-subscript rule, used from here on, cannot make.
        const int again = bases.repeat(p, p.si + 1);
        const bool fresh_cycle = again != 0 && cyc.from == 0;
        if (fresh_cycle) {
            cyc.note(again, p.si + 1);
            Event e = event(Kind::cycle, p.si + 1);
            e.from = cyc.from, e.to = cyc.to, e.more = h.every_tableau();
            tell(e);
        }
        if (h.every_tableau()) {
            if (!fresh_cycle) tell(event(Kind::go_on, p.si));
            h.draw(p, cost);
            h.browse(p, cost, item);
        }
        ++p.si;
    }
    unpack(p);
    beqa(p);
    return end;
}

namespace {

// How a choice of the student's came out.
enum class Pick { taken, stopped, refused };

using TKind = TeachEvent::Kind;
using Verdict = TeachEvent::Verdict;

void teach(const Problem& p, TKind kind, int it, int chosen = 0, int program = 0,
           Verdict verdict = Verdict::best, bool insisted = false, End end = End::optimal) {
    TeachEvent ev;
    ev.kind = kind, ev.p = &p, ev.it = it, ev.chosen = chosen, ev.program = program;
    ev.verdict = verdict, ev.insisted = insisted, ev.end = end;
    host().teach(ev);
}

// A choice of the student's refused: why, of the column or row chosen.
void refusal(Why why, int it, int chosen) {
    Event e = event(Kind::refusal, it, true);
    e.why = why, e.col = chosen;
    tell(e);
}

// The pivot column: the program's best, taken as it is, or another the student insists on;
// a wrong one is refused with the reason. Esc ends the run; Ctrl+Z after a refusal goes on
// with the program's column.
Pick choose_col(Problem& p, const double* cost, int sign, int it, int16_t& best_col) {
    Host& h = host();
    for (;;) {
        if (ask(p, cost, Kind::ask_column, it) == K_ESC) return Pick::stopped;
        const int col = h.cursor_col();
        int key;
        if (col == best_col) {
            teach(p, TKind::column, it, col, best_col);
            return Pick::taken;
        }
        if (sign * p.a[p.m + 1][col] < 0) {
            refusal(Why::worsens, it, col);
            teach(p, TKind::column, it, col, best_col, Verdict::worsens);
            key = h.refused(true);
        } else if (p.nb[col] == 1) {
            refusal(Why::in_basis, it, col);
            teach(p, TKind::column, it, col, best_col, Verdict::in_basis);
            key = h.refused(true);
        } else {
            tell(event(Kind::insist_asked, it, true));
            if (h.insist()) {
                teach(p, TKind::column, it, col, best_col, Verdict::not_best, true);
                best_col = int16_t(col);
                tell(event(Kind::insisted, it, true));
                return Pick::taken;
            }
            refusal(Why::not_best, it, col);
            teach(p, TKind::column, it, col, best_col, Verdict::not_best);
            key = h.refused(true);
        }
        if (key == K_ESC) return Pick::stopped;
        if (key == K_CTRL_Z) {
            teach(p, TKind::ctrl_z, it, col, best_col);
            return Pick::taken;
        }
    }
}

// The pivot row for col, whose minimum-ratio row the program found: that row, or a tied one.
// A row that would leave the plan is refused; Esc or Ctrl+Z after that ends the run without
// a pivot, Esc in the tableau ends it at once.
Pick choose_row(Problem& p, const double* cost, int col, int it, int16_t& row) {
    Host& h = host();
    for (;;) {
        if (ask(p, cost, Kind::ask_row, it) == K_ESC) return Pick::stopped;
        const int r = h.cursor_row();
        if (r == row) {
            teach(p, TKind::row, it, r, row);
            return Pick::taken;
        }
        const double e = p.a[r][col];
        if (exact(p) ? qx::beyond(p, r, col) : e <= 0 || p.a[r][p.n + 1] / e > p.min_teta) {
            refusal(Why::infeasible_row, it, r);
            teach(p, TKind::row, it, r, row, Verdict::infeasible);
            int key = h.refused(false);
            if (key == K_ESC || key == K_CTRL_Z) return Pick::refused;
            continue;
        }
        teach(p, TKind::row, it, r, row, Verdict::tie);
        row = int16_t(r); // a tied row: as good as the program's
        return Pick::taken;
    }
}

} // namespace

End smplx_o(Problem& p, const double* cost, int sign, int k) {
    Host& h = host();
    h.fresh_view();
    exact_sync(p);
    basisp(p);
    zfunk(p, cost);
    int it = 1;
    Bases bases;
    bases.repeat(p, 1);
    teach(p, TKind::start, it);
    // Every way out leaves b equal to the right-hand sides of the tableau it ends on. The
    // end is told before the key it waits for: a program killed there has it on record.
    auto told = [&](End e, int col = 0) {
        teach(p, TKind::end, it, col, 0, Verdict::best, false, e);
    };
    auto leave = [&](End e) {
        beqa(p);
        tell(event(Kind::closed, it, true));
        return e;
    };
    Cycle none;
    for (;;) {
        h.draw(p, cost);
        Event head = event(Kind::iteration, it, true);
        head.fresh = it == 1;
        tell(head);
        int16_t col = 0, row = 0;
        if (rstolb(p, col, sign, k) == 0) {
            set_xopt(p);
            verdict(End::optimal, p, none, true, it);
            told(End::optimal);
            h.ended();
            return leave(End::optimal);
        }
        if (choose_col(p, cost, sign, it, col) == Pick::stopped) {
            told(End::stopped);
            return leave(End::stopped);
        }
        if (!rstroka(p, row, col)) {
            verdict(End::unbounded, p, none, true, it);
            told(End::unbounded, col);
            h.ended();
            return leave(End::unbounded);
        }
        switch (choose_row(p, cost, col, it, row)) {
        case Pick::stopped: told(End::stopped); return leave(End::stopped);
        case Pick::refused: told(End::refused); return leave(End::refused);
        case Pick::taken: break;
        }
        pivoting(p, {col, row, Pivot::Rule::student, cost});
        step(p, col, row, cost);
        ++p.pivots;
        teach(p, TKind::pivot, it, col, row);
        ++it;
        if (int again = bases.repeat(p, it)) {
            // The student's choices have led round to a basis already passed through.
            Event e = event(Kind::cycle, it, true);
            e.from = again, e.to = it;
            tell(e);
            teach(p, TKind::cycle, it, 0, again);
            h.ended();
        }
    }
}

} // namespace lp
