/*
 * Solves a generated problem with GLPK and decides whether the result can serve as a reference.
 * load() builds the GLPK object, simplex() and exact() each solve one of their own, and status()
 * reduces the outcome to a Leg. answer() runs the floating-point leg, adds the rational one when
 * both dimensions are within EXACT_MAX, and fills in verdict, objective and duals only once the
 * legs agree.
 */
#include "glpk_ref.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ref {

namespace {

struct Free {
    void operator()(glp_prob* g) const { glp_delete_prob(g); }
};
using Prob = std::unique_ptr<glp_prob, Free>;

// The data exactly as the generator holds it, which is exactly what the file says.
Prob load(const gen::Lp& p) {
    Prob g(glp_create_prob());
    glp_set_obj_dir(g.get(), p.max ? GLP_MAX : GLP_MIN);
    glp_add_rows(g.get(), p.m);
    for (int i = 1; i <= p.m; ++i) {
        const double b = p.b[size_t(i)];
        const std::string& r = p.rel[size_t(i)];
        const int type = r == "<=" ? GLP_UP : r == ">=" ? GLP_LO : GLP_FX;
        // Both bounds get b and GLPK reads only what the type uses: "<= 5" takes 5 as its upper
        // bound and ignores the lower one.
        glp_set_row_bnds(g.get(), i, type, b, b);
    }
    glp_add_cols(g.get(), p.n);
    for (int j = 1; j <= p.n; ++j) {
        // GLPK creates a column fixed at 0; without this call no variable could leave 0.
        glp_set_col_bnds(g.get(), j, GLP_LO, 0, 0);
        glp_set_obj_coef(g.get(), j, p.c[size_t(j)]);
    }
    glp_set_obj_coef(g.get(), 0, p.c[size_t(p.n) + 1]);
    // GLPK reads the triplets from index 1, so each array starts with an unused element and the
    // count passed is size() - 1.
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (int i = 1; i <= p.m; ++i)
        for (int j = 1; j <= p.n; ++j)
            if (double v = p.a[size_t(i)][size_t(j)]; v != 0) {
                ia.push_back(i), ja.push_back(j), ar.push_back(v);
            }
    glp_load_matrix(g.get(), int(ar.size()) - 1, ia.data(), ja.data(), ar.data());
    return g;
}

glp_smcp params() {
    glp_smcp prm;
    glp_init_smcp(&prm);
    prm.msg_lev = GLP_MSG_OFF;
    prm.presolve = GLP_OFF;
    // Unscaled, the floating-point code can stall on the badly scaled family; a stalled run
    // is a failed leg, and a count of pivots keeps that the same on every machine.
    prm.it_lim = 20000;
    return prm;
}

Leg status(glp_prob* g, int rc) {
    Leg l;
    // A nonzero return code, the pivot limit included, leaves the default Leg: ran false, verdict
    // unknown.
    if (rc != 0) return l;
    switch (glp_get_status(g)) {
    case GLP_OPT: {
        l.ran = true, l.verdict = gen::Verdict::optimal;
        l.objective = glp_get_obj_val(g);
        // Degenerate: a basic variable at its bound, or a non-basic one with a zero reduced
        // cost; judged against each value's own scale.
        auto zero = [](double v, double scale) {
            return std::fabs(v) <= 1e-9 * std::max(1.0, scale);
        };
        bool nondeg = true;
        const int m = glp_get_num_rows(g), n = glp_get_num_cols(g);
        l.duals.assign(size_t(m) + 1, 0);
        for (int i = 1; i <= m; ++i) {
            l.duals[size_t(i)] = glp_get_row_dual(g, i);
            const double prim = glp_get_row_prim(g, i), lb = glp_get_row_lb(g, i),
                         ub = glp_get_row_ub(g, i);
            // GLPK reports the absent upper bound of a ">=" row as DBL_MAX, which would make any
            // distance look like zero, so lb is taken there. A bound of 1e6 gives a tolerance of
            // 1e-3.
            const double sc =
                std::max(std::fabs(prim), std::fabs(glp_get_row_type(g, i) == GLP_LO ? lb : ub));
            if (glp_get_row_stat(g, i) == GLP_BS) {
                const int t = glp_get_row_type(g, i);
                // A basic equation row is at its bound by definition, so it counts as degenerate
                // untested. A non-basic one is exempt from the dual test below, as its activity
                // cannot move.
                if (t == GLP_FX || (t == GLP_UP && zero(prim - ub, sc)) ||
                    (t == GLP_LO && zero(prim - lb, sc)))
                    nondeg = false;
            } else if (glp_get_row_type(g, i) != GLP_FX && zero(l.duals[size_t(i)], 1)) {
                nondeg = false;
            }
        }
        for (int j = 1; j <= n; ++j) {
            if (glp_get_col_stat(g, j) == GLP_BS) {
                if (zero(glp_get_col_prim(g, j), 1)) nondeg = false;
            } else if (zero(glp_get_col_dual(g, j), std::fabs(glp_get_obj_coef(g, j)))) {
                nondeg = false;
            }
        }
        l.nondegenerate = nondeg;
        break;
    }
    case GLP_NOFEAS:
    case GLP_INFEAS: l.ran = true, l.verdict = gen::Verdict::infeasible; break;
    case GLP_UNBND: l.ran = true, l.verdict = gen::Verdict::unbounded; break;
    default: break;
    }
    return l;
}

// Nothing of GLPK's on the terminal: the test's table is the report.
void quiet() {
    static const bool once = (glp_term_out(GLP_OFF), true);
    (void)once;
}

} // namespace

bool same_objective(double got, double want) {
    // The tolerance follows want, not got: 1e-3 for 1000, while below 1e-3 in size the absolute
    // 1e-9 takes over.
    return std::fabs(got - want) <= std::max(1e-6 * std::fabs(want), 1e-9);
}

Leg simplex(const gen::Lp& p) {
    quiet();
    Prob g = load(p);
    if (p.glpk_scaled) glp_scale_prob(g.get(), GLP_SF_AUTO);
    const glp_smcp prm = params();
    return status(g.get(), glp_simplex(g.get(), &prm));
}

Leg exact(const gen::Lp& p) {
    quiet();
    Prob g = load(p);
    const glp_smcp prm = params();
    return status(g.get(), glp_exact(g.get(), &prm));
}

Answer answer(const gen::Lp& p) {
    Answer a;
    a.simplex = simplex(p);
    a.exact_run = p.m <= EXACT_MAX && p.n <= EXACT_MAX;
    if (a.exact_run) a.exact = exact(p);
    // For a 20 x 21 problem best is the floating-point leg itself, so agreed then says only that
    // this leg ran.
    const Leg& best = a.exact_run ? a.exact : a.simplex;
    a.agreed = a.simplex.ran && best.ran && a.simplex.verdict == best.verdict &&
               (best.verdict != gen::Verdict::optimal ||
                same_objective(a.simplex.objective, best.objective));
    if (a.agreed) a.verdict = best.verdict, a.objective = best.objective;
    if (a.agreed && a.verdict == gen::Verdict::optimal && a.simplex.nondegenerate &&
        p.duals_defined)
        a.duals = a.simplex.duals, a.duals_known = true;
    return a;
}

} // namespace ref
