// Small problems on which single-precision storage, absolute tolerances or small entries taken
// for residues go wrong, with their exact answers: the verdict, the criterion and x.
#include "../common/fixture.h"
#include "model/files.h"
#include "solver/check.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace lp;

namespace {

struct Case {
    const char* file;
    Method how;
    End end;
    double objective;
    std::vector<std::pair<int, double>> x; // variables whose value the answer fixes
    bool cycles = false;
};

const Case cases[] = {
    {"unbounded_residue_pivot.lp", Method::primal, End::unbounded, 0, {}},
    {"dependent_rows.lp",
     Method::primal,
     End::optimal,
     54.8333333333333,
     {{1, 0}, {2, 6.8333333333333}, {3, 3.5}, {4, 0}}},
    {"redundant_equation.lp",
     Method::primal,
     End::optimal,
     3.5555555555556,
     {{1, 0.31746031746}, {2, 0.79365079365}, {3, 0.031746031746}, {4, 0}, {5, 3.3968253968}}},
    {"phase1_residue_feasible.lp",
     Method::primal,
     End::optimal,
     6,
     {{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}},
    {"phase1_hidden_infeasible.lp", Method::primal, End::infeasible, 0, {}},
    {"integer_precision.lp",
     Method::primal,
     End::optimal,
     -5326,
     {{1, 383}, {2, 876}, {3, 358}, {4, 511}, {5, 0}}},
    // Exact on the data as written (six digits): 1476447.0865555 at x2 = 1.7035791331,
    // x5 = 2141.2772725; the figures of the problem's notes (…141, …2774) are 4e-8 off.
    {"scaled_precision.lp",
     Method::primal,
     End::optimal,
     1476447.0865555,
     {{1, 0}, {2, 1.7035791331}, {3, 0}, {4, 0}, {5, 2141.2772725}, {6, 0}}},
    {"dual_cycling.lp", Method::dual, End::optimal, 0, {}, true},
    // Entries small beside their column, and nearly parallel rows at full precision.
    {"tiny_row.lp", Method::primal, End::optimal, 1000, {{1, 1000}}},
    {"tiny_row_ge.lp", Method::primal, End::optimal, 1000, {{1, 1000}}},
    // The dual method's column for row 2 is a 1e-10 element beside the unit entry of the
    // row's basic column.
    {"tiny_row_ge.lp", Method::dual, End::optimal, 1000, {{1, 1000}}},
    {"near_parallel_equations.lp", Method::primal, End::infeasible, 0, {}},
    // An artificial left at 3e-8 by pivots on twin rows' differences, in a row without a
    // positive element: rounding, not a proof that there is no plan.
    {"near_parallel_unbounded.lp", Method::primal, End::unbounded, 0, {}},
    // Six rows, one a near twin at full precision: pivots on the pair's difference leave a
    // tableau drifted from the data. The vertex of rows 1, 4, 5, 6 in rationals.
    {"near_twins_drift.lp",
     Method::primal,
     End::optimal,
     19.055345625895,
     {{1, 0}, {2, 0.75944215486}, {3, 2.3709325742}, {4, 3.3499417936}, {5, 0.89192335479}}},
    {"scaled_false_unbounded.lp",
     Method::primal,
     End::optimal,
     -525.55922767569,
     {{1, 832484.67113939}, {2, 0}}},
    // The vertex of rows 1 and 2 in rationals.
    {"scaled_false_optimal.lp",
     Method::primal,
     End::optimal,
     53204.904682566,
     {{1, 13265.410322467}, {2, 87056.886939859}}},
    // Data below the methods' infinity whose ratio is above it: a long step, not the end.
    {"large_ratio.lp", Method::primal, End::optimal, 1e31, {{1, 1e31}}},
    {"large_ratio_dual.lp", Method::dual, End::optimal, 1e31, {{1, 100}}},
};

bool near(double got, double want, double rel) {
    return std::fabs(got - want) <= std::max(1e-9, rel * std::fabs(want));
}

struct Robust : UiTest, ::testing::WithParamInterface<Case> {};

std::string name(const ::testing::TestParamInfo<Case>& i) {
    std::string f = i.param.file;
    // The dual method beside the primal on the same problem gets a name of its own.
    const bool both = std::count_if(std::begin(cases), std::end(cases),
                                    [&](const Case& c) { return std::string(c.file) == f; }) > 1;
    return f.substr(0, f.find('.')) + (both && i.param.how == Method::dual ? "_dual" : "");
}

} // namespace

TEST_P(Robust, ExactAnswer) {
    const Case& c = GetParam();
    auto p = std::make_unique<Problem>();
    std::string why;
    ASSERT_EQ(load(*p, std::string(LPD_TEST_DATA) + "/robust/" + c.file, &why), Load::ok) << why;
    s.polls(1 << 20).key(ui::K_ENTER).key(ui::K_ENTER);
    End end = End::refused;
    ASSERT_TRUE(play([&] { end = solve(*p, c.how); }));
    const std::string mess = pc::text_at(2, 23, 78);
    ASSERT_EQ(end, c.end) << mess;
    if (c.end == End::infeasible) {
        EXPECT_NE(mess.find("Опорный план построить невозможно"), std::string::npos) << mess;
    }
    if (c.end == End::unbounded) {
        EXPECT_NE(mess.find("Критерий не ограничен"), std::string::npos) << mess;
    }
    if (c.end != End::optimal) return;
    EXPECT_EQ(p->sol, Sol::optimal);
    // The answers are given to 8 to 11 digits.
    const double crit = p->a[p->m + 1][p->n + 1];
    EXPECT_TRUE(near(crit, c.objective, 1e-9)) << crit << " vs " << c.objective;
    for (auto [j, v] : c.x) EXPECT_TRUE(near(p->xopt[j], v, 1e-8)) << "x" << j << " " << p->xopt[j];
    EXPECT_TRUE(feasible(*p, p->xopt, 1e-9));
    EXPECT_EQ(mess.find("(цикл ") != std::string::npos, c.cycles) << mess;
}

INSTANTIATE_TEST_SUITE_P(Cases, Robust, ::testing::ValuesIn(cases), name);

// The check of an end against the data: a tableau that agrees with them is left bit for bit,
// one whose level or estimate was altered is laid anew from the factorised basis, with the
// values of the data, and then agrees.
struct EndCheck : UiTest {};

TEST_F(EndCheck, LeavesAnAgreeingTableauAndMendsAnAlteredOne) {
    for (const char* file : {"near_twins_drift.lp", "redundant_equation.lp", "tiny_row.lp"}) {
        SCOPED_TRACE(file);
        auto p = std::make_unique<Problem>();
        std::string why;
        ASSERT_EQ(load(*p, std::string(LPD_TEST_DATA) + "/robust/" + file, &why), Load::ok) << why;
        s.polls(1 << 20).key(ui::K_ENTER).key(ui::K_ENTER);
        End end = End::refused;
        ASSERT_TRUE(play([&] { end = solve(*p, Method::primal); }));
        ASSERT_EQ(end, End::optimal);
        auto q = std::make_unique<Problem>(*p);
        EXPECT_EQ(recheck_primal(*p, p->c, p->pr, p->n1, 0), Recheck::holds);
        EXPECT_EQ(std::memcmp(p->a, q->a, sizeof p->a), 0);

        // A level altered; then estimates erased where a dearer column would improve.
        const int rhs = p->n + 1, m = p->m;
        int row = 1;
        while (row < m && q->a[row][rhs] == 0) ++row;
        int col = 1;
        while (col < p->n1 && p->nb[col] == 1) ++col;
        double cost[COLS];
        for (int alter = 0; alter < 2; ++alter) {
            *p = *q;
            if (alter == 0) {
                std::copy(std::begin(p->c), std::end(p->c), cost);
                p->a[row][rhs] = 2 * q->a[row][rhs] + 1;
            } else {
                cost[col] -= p->pr * (2 * std::fabs(q->a[m + 1][col]) + 1000);
                zfunk(*q, cost);
                for (int j = 1; j <= rhs; ++j) p->a[m + 1][j] = 0;
            }
            EXPECT_EQ(recheck_primal(*p, cost, p->pr, p->n1, 0), Recheck::rebuilt) << alter;
            for (int i = 1; i <= m + 1; ++i)
                for (int j = 1; j <= rhs; ++j)
                    EXPECT_TRUE(near(p->a[i][j], q->a[i][j], 1e-9))
                        << alter << ": " << i << "," << j << " " << p->a[i][j] << " vs "
                        << q->a[i][j];
            int16_t enter = 0;
            if (alter == 0)
                EXPECT_EQ(recheck_primal(*p, cost, p->pr, p->n1, 0), Recheck::holds);
            else
                EXPECT_NE(rstolb(*p, enter, p->pr, p->n1), 0);
        }
    }
}
