// The methods in fractions, proven: on every reference problem, the robustness cases and
// classroom-sized random ones, the verdict of GLPK's rational simplex (or the exact answer on
// record), the criterion to 1e-9 of it, and a certificate of the end worked out here in
// rationals from the final basis alone; the pivots of the bare rule in exact arithmetic; and
// the analysis in fractions that of the doubles.
#include "../common/fixture.h"
#include "corpus.h"
#include "exact_judge.h"
#include "gen.h"
#include "glpk_ref.h"
#include "model/files.h"
#include "solver/analysis.h"
#include "solver/exact.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

using gen::Verdict;
using lp::End;
using lp::Method;
using lp::Problem;
using lp::Q;

namespace {

// Within 1e-9 relative, or 1e-9 absolute near 0.
bool close(double got, double want) {
    return std::fabs(got - want) <= 1e-9 * std::max(1.0, std::fabs(want));
}

struct Ran {
    bool returned = false, plan = false;
    End end = End::refused;
    long phase1 = -1; // pivots of the plan search
};

struct Exact : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        lp::fractions = true;
    }
    void TearDown() override {
        lp::fractions = false;
        UiTest::TearDown();
    }

    // The plan search and the method, every message closed by a key.
    Ran run(Problem& p, Method how) {
        Ran r;
        s.clear();
        s.polls(1 << 20).key(ui::K_ENTER).key(ui::K_ENTER);
        p.dv = how == Method::dual ? 1 : 0;
        r.returned = play([&] {
            r.plan = lp::opplan(p);
            r.phase1 = p.pivots;
            if (!r.plan) return void(r.end = End::infeasible);
            double cost[lp::COLS];
            std::copy(std::begin(p.c), std::end(p.c), cost);
            r.end =
                how == Method::dual ? lp::simplex(p, cost, p.pr) : lp::smplx(p, cost, p.pr, p.n1);
        });
        return r;
    }
};

End end_of(Verdict v) {
    return v == Verdict::optimal      ? End::optimal
           : v == Verdict::infeasible ? End::infeasible
                                      : End::unbounded;
}

// The end the reference gives, proven: at an optimum the basis' plan, estimates and
// criterion, and the program's own exact plan, estimates and consumptions the same; at an
// unbounded criterion a ray; with no plan a contradicting combination of the rows. Empty,
// or what is wrong.
std::string proof(const Problem& p, End end, Verdict want, double objective) {
    const judge::Data d = judge::data(p.ent);
    const judge::Basis bs = judge::basis(p);
    if (end != end_of(want))
        return std::string("ended ") + lp::end_name(end) + ", the reference " + gen::name(want);
    if (end == End::unbounded) return judge::unbounded(d, bs);
    if (end == End::infeasible) return judge::infeasible(d, bs);
    const judge::Optimum o = judge::optimum(d, bs);
    if (!o.fault.empty()) return o.fault;
    const Q* crit = lp::exact_cell(p, p.m + 1, p.n + 1);
    if (!crit) return "no exact tableau";
    if (*crit != o.objective)
        return "criterion " + lp::text(*crit) + ", the basis' " + lp::text(o.objective);
    if (!close(o.objective.get_d(), objective)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "criterion %.12g, the reference %.12g", o.objective.get_d(),
                      objective);
        return buf;
    }
    for (int j = 1; j <= p.n1; ++j)
        if (*lp::exact_x(p, j) != o.x[size_t(j)])
            return "x" + std::to_string(j) + " = " + lp::x_text(p, j) + ", the basis' " +
                   lp::text(o.x[size_t(j)]);
    for (int k = 1; k <= p.m; ++k) {
        if (lp::dual_estimate_q(p, k) != o.y[size_t(k)])
            return "dual estimate " + std::to_string(k) + " " +
                   lp::text(lp::dual_estimate_q(p, k)) + ", the basis' " + lp::text(o.y[size_t(k)]);
        Q used = 0;
        for (int j = 1; j <= d.n; ++j) used += d.a[size_t(k)][size_t(j)] * o.x[size_t(j)];
        if (lp::consumption_q(p, k) != used)
            return "consumption " + std::to_string(k) + " " + lp::text(lp::consumption_q(p, k)) +
                   ", the plan's " + lp::text(used);
    }
    return "";
}

} // namespace

// Decimal data through a first phase: the cells the pivots did not touch still hold the
// doubles the data were read as, which are the correctly rounded decimals, not the doubles
// the exact pivots write (towards 0). Taken for cells changed behind the fractions' back,
// they had the second phase start from a tableau laid anew from the pivots' doubles, whose
// decimals are no longer the fractions: 83/30 came out as a fraction of 17-digit terms.
TEST_F(Exact, DecimalDataStayExactThroughTheFirstPhase) {
    auto p = std::make_unique<Problem>();
    ASSERT_TRUE(lp::read_problem(*p, "max 3 2\n 0.3 0.7 0\n"
                                     " 0 0.2 >= 0.3\n"
                                     " 1.1 0 <= 3.3\n"
                                     " 0.1 0.9 <= 2.7\n"));
    const Ran out = run(*p, Method::primal);
    ASSERT_EQ(out.end, End::optimal);
    EXPECT_GT(out.phase1, 0);
    EXPECT_EQ(lp::cell_text(*p, p->m + 1, p->n + 1), "83/30");
    EXPECT_EQ(lp::x_text(*p, 1), "3");
    EXPECT_EQ(lp::x_text(*p, 2), "8/3");
    EXPECT_EQ(proof(*p, out.end, Verdict::optimal, 83.0 / 30), "");
}
