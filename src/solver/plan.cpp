// The canonical form and the first basic plan by the artificial basis.
#include "solver/check.h"
#include "solver/events.h"
#include "solver/exact.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lp {

namespace {

inline double neg(double v) { return v == 0 ? 0.0 : -v; } // no -0 to show as "-0"

void new_column(Problem& p, int row, double v) {
    ++p.n;
    for (int i = 1; i <= p.m; ++i) p.a[i][p.n] = 0;
    p.a[row][p.n] = v;
    p.c[p.n + 1] = p.c[p.n]; // the constant term stays last
    p.c[p.n] = 0;
}

// How far, relative to the plan's largest level, the drive-out may move a variable below 0
// and the move still be taken for rounding: a plan reached through pivots on the small
// differences of nearly parallel rows carries errors of a hundred-millionth of its levels.
constexpr double MOVE_TOL = 1e-6;

void tell_plan(Event::Kind kind, Event::Why why = Event::Why::none) {
    Event e;
    e.kind = kind, e.why = why;
    tell(e);
}

// After the first phase an artificial variable may still be basic. Left there it can grow in
// the second phase, whose ratio test skips its row when the entering column is negative
// there, and the "optimal" plan then breaks an equation. Each one is pivoted out on the
// largest element of a main or slack column of its row; a row with none is redundant and
// keeps its artificial, which can then never move. The pivot divides the artificial's level
// by that element, however small, so it is made at level 0 and the plan stays as it was
// judged, with one exception: a row with no positive element says the artificial is at least
// its level in every plan, and when the pivot would move a variable below 0 by more than
// rounding can, there is no plan. False: no plan.
bool drive_out(Problem& p, const double* aux) {
    const int rhs = p.n + 1;
    for (int i = 1; i <= p.m; ++i) {
        if (p.bc[i] <= p.n1) continue;
        int best = 0;
        double big = 0;
        bool positive = false;
        if (exact(p)) {
            // Exactly: a plan the first phase ended at 0 has every artificial at 0.
            best = qx::largest(p, i, p.n1, p.nb, positive);
            set(p, i, rhs, Q(0));
        }
        for (int j = 1; j <= p.n1 && !exact(p); ++j) {
            if (p.nb[j] != 0) continue;
            const double v = p.a[i][j];
            positive = positive || v > 0;
            if (std::fabs(v) > big && is_pivot(p, i, j)) big = std::fabs(v), best = j;
        }
        if (!exact(p) && p.a[i][rhs] > 0 && !positive && best) {
            // The pivot would move x_best to -level / element.
            double scale = 1;
            for (int k = 1; k <= p.m; ++k) scale = std::max(scale, std::fabs(p.a[k][rhs]));
            if (p.a[i][rhs] / big > MOVE_TOL * scale) return false;
        }
        p.a[i][rhs] = 0;
        if (!best) continue;
        pivoting(p, {best, i, Pivot::Rule::artificial, aux});
        p.bc[i] = int16_t(best);
        peres(p, best, i);
        basisp(p);
        ++p.pivots;
        if (precise()) refactor(p, aux);
    }
    zfunk(p, aux);
    return true;
}

} // namespace

void kanf(Problem& p) {
    for (int i = 1; i <= p.m; ++i) {
        char* s = p.s[i];
        p.flip[i] = p.sign[i] = 1;
        if (p.b[i] < 0) {
            p.flip[i] = p.sign[i] = -1;
            for (int j = 1; j <= p.n; ++j) p.a[i][j] = neg(p.a[i][j]);
            p.b[i] = -p.b[i];
            if (s[0] == '<')
                s[0] = '>';
            else if (s[0] == '>')
                s[0] = '<';
        }
        p.bd[i] = 0;
        if (is_le(s) || is_ge(s)) {
            bool le = is_le(s);
            new_column(p, i, le ? 1.0 : -1.0);
            p.bd[i] = int16_t(le ? p.n : -p.n);
            if (p.dv == 1) p.bc[i] = p.n;
        }
    }
    if (p.dv == 1)
        for (int i = 1; i <= p.m; ++i)
            if (is_ge(p.s[i])) {
                for (int j = 1; j <= p.n; ++j) p.a[i][j] = neg(p.a[i][j]);
                p.b[i] = neg(p.b[i]);
                p.sign[i] = int16_t(-p.sign[i]);
            }
}

int oprisp(Problem& p, double* aux) {
    const int m = p.m;
    for (int i = 1; i <= m; ++i) p.bc[i] = 0;
    for (int j = 1; j <= p.n; ++j) p.nb[j] = 0;
    for (int j = 1; j <= p.n; ++j) {
        // Down the column only as far as it can still be a unit column: in dense data the
        // first element mostly settles it.
        int ones = 0, r = 0, i = 1;
        for (; i <= m; ++i) {
            const double v = p.a[i][j];
            if (v == 1.0) {
                if (++ones > 1) break;
                r = i;
            } else if (v != 0.0) {
                break;
            }
        }
        if (i > m && ones == 1 && p.bc[r] == 0) {
            p.bc[r] = int16_t(j);
            p.nb[j] = 1;
        }
    }
    p.n1 = p.n;
    int count = 0;
    for (int i = 1; i <= m; ++i)
        if (p.bc[i] == 0) {
            new_column(p, i, 1.0);
            p.bc[i] = p.n;
            p.nb[p.n] = 1;
            ++count;
        }
    first_phase_cost(p, aux);
    return count;
}

void first_phase_cost(const Problem& p, double* aux) {
    for (int j = 0; j <= p.n + 1; ++j) aux[j] = 0;
    for (int j = p.n1 + 1; j <= p.n; ++j) aux[j] = 1;
}

namespace {
int plan_attempt(Problem& p, bool again);
}

bool opplan(Problem& p) {
    if (p.w_oppl == 1) {
        tell_plan(Event::Kind::plan_known);
        return true;
    }
    // A first phase whose plan the data prove short is made once more, every pivot followed
    // by the tableau laid anew from the data; its pivots count with the first one's.
    long before = 0;
    for (int attempt = 0;; ++attempt) {
        Precise exact(attempt > 0);
        const int got = plan_attempt(p, attempt == 0);
        p.pivots += before;
        if (got != 2) {
            // Where the search ended, the path's last point so far: the first stage's, when
            // it pivoted to get there.
            walked(p, p.pivots > 0 ? 0 : -1);
            return got == 1;
        }
        before = p.pivots;
    }
}

namespace {

// One search for the plan: 1 found, 0 none, 2 a plan the data prove short (when the caller
// allows another attempt).
int plan_attempt(Problem& p, bool again) {
    // Whatever an earlier run left in the tableau (a failed or stopped first phase, a
    // refused dual start, a basis the user named), the plan is sought from the problem as
    // entered.
    restore(p);
    if (p.dv == 1)
        for (int i = 1; i <= p.m; ++i)
            if (!is_le(p.s[i]) && !is_ge(p.s[i])) {
                // The dual method starts from the slack columns; an equation has none.
                tell_plan(Event::Kind::refused, Event::Why::equations);
                return 0;
            }
    host().fresh_view();
    kanf(p);
    double aux[COLS];
    int nart = 0;
    if (p.dv == 0)
        nart = oprisp(p, aux);
    else
        p.n1 = p.n;
    aeqb(p);
    exact_sync(p);
    for (int i = 1; i <= p.m; ++i) std::strcpy(p.s[i], " =");
    host().shape(p.n, p.m);
    first(p);
    if (p.dv != 1 && nart > 0) {
        smplx(p, aux, +1, p.n);
        // A run that reached its iteration limit in the search makes no further pivot.
        if (at_limit()) return 0;
        // The verdict is the plan's own: its x must satisfy every constraint as entered,
        // each row judged against its own scale, whatever the sum of the artificial
        // variables came to.
        double x[COLS] = {};
        for (int i = 1; i <= p.m; ++i) x[p.bc[i]] = p.a[i][p.n + 1];
        if (exact(p) ? !qx::plan_holds(p) : !feasible(p, x, FEAS_TOL)) {
            tell_plan(Event::Kind::no_plan);
            host().ended();
            return 0;
        }
        if (!drive_out(p, aux)) {
            tell_plan(Event::Kind::no_plan);
            host().ended();
            return 0;
        }
        if (!confirm_plan(p, aux, p.n1) && again) return 2;
        p.w_oppl = 1;
        return 1;
    }
    tell_plan(Event::Kind::plan_found);
    p.w_oppl = 1;
    return 1;
}

} // namespace

} // namespace lp
