// The sensitivity of the optimum against the reference answers: dual estimates, row
// activities, the stability intervals of the stocks and of the main variables' prices, by
// the primal method and, where it applies, the dual one.
#include "corpus.h"

#include "model/files.h"
#include "solver/analysis.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include "../common/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The reference gives reduced costs c_j - z_j and row duals dF/db; the program's estimate of
// a column ("dF/dXj") is z_j - c_j, their negative, and its dual estimate of a resource is
// dF/db as it stands. Open sides: the reference's infinities, the program's +-OPEN.
double program_side(double ref) { return std::isinf(ref) ? (ref > 0 ? lp::OPEN : -lp::OPEN) : ref; }

bool near(double got, double want) {
    return std::fabs(got - want) <= 1e-6 * std::max(std::fabs(got), std::fabs(want)) + 1e-9;
}
// The reference prints its ranges to five decimals.
bool near_range(double got, double want) {
    return near(got, want) || std::fabs(got - want) <= 5.0001e-6;
}

struct Path {
    lp::Method how;
    const char* name;
};

std::vector<std::tuple<corpus::Ref, Path>> cases() {
    std::vector<std::tuple<corpus::Ref, Path>> out;
    for (const corpus::Ref& r : corpus::all()) {
        if (r.status != "optimal" || !r.x_unique || !r.duals_unique || r.primal_degenerate ||
            r.dual_degenerate || r.duals.empty())
            continue;
        out.emplace_back(r, Path{lp::Method::primal, "primal"});
        if (r.dual_friendly) out.emplace_back(r, Path{lp::Method::dual, "dual"});
    }
    return out;
}

struct Sensitivity : testing::TestWithParam<std::tuple<corpus::Ref, Path>> {};

} // namespace

TEST_P(Sensitivity, AgreesWithTheReference) {
    const auto& [ref, path] = GetParam();
    static lp::Problem p; // large: not on the stack
    p = lp::Problem{};
    ASSERT_TRUE(lp::read_problem(p, testfs::slurp(corpus::dir() + ref.file)));
    ASSERT_EQ(lp::solve(p, path.how), lp::End::optimal);
    ASSERT_EQ(int(ref.duals.size()), p.m);
    lp::intust(p);
    lp::intst_c(p, p.c);
    for (int k = 1; k <= p.m; ++k) {
        SCOPED_TRACE("resource " + std::to_string(k));
        EXPECT_PRED2(near, lp::dual_estimate(p, k), ref.duals[size_t(k - 1)]);
        EXPECT_PRED2(near, lp::consumption(p, k), ref.row_activity[size_t(k - 1)]);
        EXPECT_PRED2(near_range, lp::an.intrhs[k][0],
                     program_side(ref.rhs_range[size_t(k - 1)].first));
        EXPECT_PRED2(near_range, lp::an.intrhs[k][1],
                     program_side(ref.rhs_range[size_t(k - 1)].second));
    }
    for (int j = 1; j <= p.ent.n; ++j) {
        SCOPED_TRACE("x" + std::to_string(j));
        EXPECT_PRED2(near_range, lp::an.intc[j][0],
                     program_side(ref.cost_range[size_t(j - 1)].first));
        EXPECT_PRED2(near_range, lp::an.intc[j][1],
                     program_side(ref.cost_range[size_t(j - 1)].second));
    }
    EXPECT_FALSE(lp::primal_degenerate(p));
    EXPECT_FALSE(lp::dual_degenerate(p));
    EXPECT_TRUE(lp::optimal_estimates(p));
}

INSTANTIATE_TEST_SUITE_P(Corpus, Sensitivity, testing::ValuesIn(cases()), [](const auto& i) {
    std::string n = std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

namespace {

lp::Problem& product_mix() {
    static lp::Problem p;
    p = lp::Problem{};
    EXPECT_TRUE(lp::read_problem(p, testfs::slurp(corpus::dir() + "product_mix.lp")));
    EXPECT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    return p;
}

} // namespace

TEST(Analysis, ProductMix) {
    lp::Problem& p = product_mix();
    lp::intust(p);
    const double dual[] = {0, 1.5, 1}, lo[] = {2, 6, 12}, hi[] = {lp::OPEN, 18, 24};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(lp::dual_estimate(p, k), dual[k - 1]);
        EXPECT_DOUBLE_EQ(lp::an.intrhs[k][0], lo[k - 1]);
        EXPECT_DOUBLE_EQ(lp::an.intrhs[k][1], hi[k - 1]);
    }
}

TEST(Analysis, PurchasesAreAddedToTheStocksAsEnteredOnce) {
    lp::Problem& p = product_mix();
    p.d[2][2] = 3;
    for (int twice = 0; twice < 2; ++twice) {
        lp::apply_purchases(p);
        EXPECT_EQ(p.sol, lp::Sol::none); // the data changed: solve again
        EXPECT_EQ(p.ent.b[2], p.b0[2] + 3);
    }
    EXPECT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    EXPECT_DOUBLE_EQ(p.a[p.m + 1][p.n + 1], 40.5);
}

TEST(Analysis, AdoptedPricesChangeTheMainColumnsOfTheProblemAsEntered) {
    lp::Problem& p = product_mix();
    const double before = p.ent.c[1];
    lp::an.dc[1] = 2;
    lp::an.dc[p.ent.n + 1] = 5; // a slack column: no price of the problem
    lp::adopt_prices(p);
    EXPECT_EQ(p.ent.c[1], before + 2);
    EXPECT_EQ(p.ent.c[p.ent.n + 1], 0); // the constant term untouched
    EXPECT_EQ(p.sol, lp::Sol::none);
    EXPECT_EQ(lp::an.dc[1], 0);
}

// A ">=" row negated for a negative right-hand side, and the dual method's negated rows:
// the estimate, interval and consumption come back in the row's own terms.
TEST(Analysis, NegatedRowsAnswerInTheirOwnTerms) {
    // min 2x1 + 3x2, x1 + x2 >= 2, -x1 - 3x2 <= -3: the one optimum x = (1.5, 0.5), F = 4.5,
    // both rows tight, duals 1.5 and, for the second row as entered, -0.5.
    const char* const text = "min 2 2  2 3 0  1 1 >= 2  -1 -3 <= -3";
    for (lp::Method how : {lp::Method::primal, lp::Method::dual}) {
        SCOPED_TRACE(how == lp::Method::dual ? "dual" : "primal");
        static lp::Problem p;
        p = lp::Problem{};
        ASSERT_TRUE(lp::read_problem(p, text));
        ASSERT_EQ(lp::solve(p, how), lp::End::optimal);
        EXPECT_DOUBLE_EQ(lp::dual_estimate(p, 1), 1.5);
        EXPECT_DOUBLE_EQ(lp::dual_estimate(p, 2), -0.5);
        // The slopes, and that both sides of each interval hold, against perturbed solves.
        lp::intust(p);
        for (int k = 1; k <= 2; ++k) {
            SCOPED_TRACE(k);
            static lp::Problem q;
            q = lp::Problem{};
            ASSERT_TRUE(lp::read_problem(q, text));
            const double h = 1e-3;
            q.ent.b[k] += h;
            lp::restore(q);
            ASSERT_EQ(lp::solve(q, lp::Method::primal), lp::End::optimal);
            const double slope = (q.a[q.m + 1][q.n + 1] - p.a[p.m + 1][p.n + 1]) / h;
            EXPECT_NEAR(lp::dual_estimate(p, k), slope, 1e-6);
            EXPECT_NEAR(lp::consumption(p, k), p.ent.b[k], 1e-9); // tight
            EXPECT_LE(lp::an.intrhs[k][0], p.ent.b[k]);
            EXPECT_GE(lp::an.intrhs[k][1], p.ent.b[k]);
        }
    }
}

// A repeated equation keeps its artificial variable basic at 0: neither stock can move alone
// without making the rows contradict each other.
TEST(Analysis, ARedundantRowPinsTheStocksItBalances) {
    static lp::Problem p;
    p = lp::Problem{};
    ASSERT_TRUE(lp::read_problem(p, "max 3 2  1 2 0  1 1 == 2  2 2 == 4  1 0 <= 5"));
    ASSERT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    ASSERT_GT(p.bc[2] > p.n1 || p.bc[1] > p.n1, 0) << "an artificial variable stays basic";
    lp::intust(p);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lp::an.intrhs[k][0], p.ent.b[k]);
        EXPECT_EQ(lp::an.intrhs[k][1], p.ent.b[k]);
    }
    EXPECT_LT(lp::an.intrhs[3][0], 5); // the inequality is free to move
}

namespace {

lp::Problem& solved_text(const std::string& text) {
    static lp::Problem p;
    p = lp::Problem{};
    EXPECT_TRUE(lp::read_problem(p, text));
    EXPECT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    return p;
}

} // namespace

// Problems whose stocks and prices meet ratios that cancel them to rounding: a bound or a
// consumption of 7.1e-15 is one of 0, and no figure is -0; a genuine 1e-10 stays.
TEST(Analysis, RoundingLeavesNoResidueOfZero) {
    const std::string data = LPD_TEST_DATA;
    const char* const files[] = {"/corpus/rand_le_sparse_40x90.lp", "/corpus/rand_sparse_30x100.lp",
                                 "/corpus/rand_sparse_60x129.lp",
                                 "/corpus/eq_zero_rhs_negative_s.lp",
                                 "/robust/scaled_precision.lp"};
    const auto clean = [](double v) { return v == 0 ? !std::signbit(v) : std::fabs(v) > 1e-12; };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        lp::Problem& p = solved_text(testfs::slurp(data + f));
        lp::intust(p);
        lp::intst_c(p, p.c);
        for (int k = 1; k <= p.m; ++k) {
            SCOPED_TRACE("resource " + std::to_string(k));
            EXPECT_PRED1(clean, lp::consumption(p, k));
            EXPECT_PRED1(clean, lp::dual_estimate(p, k));
            EXPECT_PRED1(clean, lp::an.intrhs[k][0]);
            EXPECT_PRED1(clean, lp::an.intrhs[k][1]);
        }
        for (int j = 1; j <= lp::priced_columns(p); ++j) {
            SCOPED_TRACE("x" + std::to_string(j));
            EXPECT_PRED1(clean, lp::shown(p.xopt[j]));
            EXPECT_PRED1(clean, lp::an.intc[j][0]);
            EXPECT_PRED1(clean, lp::an.intc[j][1]);
        }
    }
    // max x1 + x2, x1 <= 1e-10, x2 <= 1: the stock of 1e-10 is all used, and x1's price may
    // fall to 0.
    lp::Problem& p = solved_text("max 2 2  1 1 0  1 0 <= 1e-10  0 1 <= 1");
    lp::intust(p);
    lp::intst_c(p, p.c);
    EXPECT_DOUBLE_EQ(lp::consumption(p, 1), 1e-10);
    EXPECT_DOUBLE_EQ(lp::an.intrhs[1][0], 0);
    EXPECT_DOUBLE_EQ(p.xopt[1], 1e-10);
}

// The additional cost counts the resources used beyond their stocks as entered, up to what
// was bought at the price: a ">=" row's surplus over its stock is not bought.
TEST(Analysis, ExtraCostIsAtMostWhatWasBought) {
    // min 2x1 + 3x2, x1 + x2 >= 4, x1 >= 1: x = (4, 0); row 2 has the surplus 3.
    const char* const ge = "min 2 2  2 3 0  1 1 >= 4  1 0 >= 1";
    const char* const mix = "max 3 2  3 5 0  1 0 <= 4  0 2 <= 12  3 2 <= 18";
    const struct {
        const char* what;
        const char* problem;
        int k;
        double buy, price, cost;
    } cases[] = {
        {"a surplus, nothing bought", ge, 2, 0, 5, 0},
        {"a surplus beyond what was bought", ge, 2, 1, 5, 5},
        {"a '<=' stock bought and used", mix, 2, 3, 2, 6},
        {"a '<=' stock bought and partly used", mix, 1, 3, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lp::Problem& p = solved_text(c.problem);
        p.d[c.k][0] = c.buy, p.d[c.k][1] = c.price, p.d[c.k][2] = c.buy;
        if (c.buy > 0) {
            lp::apply_purchases(p);
            ASSERT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
        }
        EXPECT_DOUBLE_EQ(lp::extra_cost(p), c.cost);
    }
}

// Tried prices judged against a fresh solve with them: the verdict "the plan stays optimal"
// holds exactly when the old plan is worth the new optimum.
TEST(Analysis, TriedPricesAreJudgedForThePlanNotOnlyItsBasis) {
    const struct {
        const char* what;
        const char* file;
        int j;
        double dc;
        lp::Trial want;
    } cases[] = {
        {"within the basis' interval", "product_mix.lp", 1, 4, lp::Trial::basis},
        {"beyond it at a plan of one basis", "product_mix.lp", 1, 5, lp::Trial::outside},
        // Its x1 is basic at 0: x2's price may rise beyond 12 while (0, 2) stays optimal.
        {"beyond it at a degenerate plan", "degenerate_vertex.lp", 2, 4, lp::Trial::plan},
        {"far beyond it at a degenerate plan", "degenerate_vertex.lp", 2, 40, lp::Trial::plan},
        {"below it at a degenerate plan", "degenerate_vertex.lp", 2, -4, lp::Trial::outside},
        {"another price at a degenerate plan", "degenerate_vertex.lp", 1, 2, lp::Trial::outside},
    };
    // The old plan's worth at the tried prices against the optimum of a fresh solve with
    // them; nullopt when the tried prices leave the criterion unbounded.
    const auto judged = [](const std::string& text, int jc, double dc,
                           lp::Trial& got) -> std::optional<bool> {
        lp::Problem& p = solved_text(text);
        double cost[lp::COLS]{};
        for (int j = 1; j <= p.n + 1; ++j) cost[j] = p.c[j];
        cost[jc] += dc;
        lp::zfunk(p, cost);
        got = lp::judge_prices(p, cost);
        double worth = cost[p.n + 1];
        for (int j = 1; j <= p.ent.n; ++j) worth += cost[j] * p.xopt[j];
        static lp::Problem q;
        q = lp::Problem{};
        EXPECT_TRUE(lp::read_problem(q, text));
        q.ent.c[jc] += dc;
        lp::restore(q);
        if (lp::solve(q, lp::Method::primal) != lp::End::optimal) return std::nullopt;
        const double best = q.a[q.m + 1][q.n + 1];
        return std::fabs(best - worth) <= 1e-9 * std::max(1.0, std::fabs(best));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lp::Trial got{};
        const auto stays = judged(testfs::slurp(corpus::dir() + c.file), c.j, c.dc, got);
        EXPECT_EQ(int(got), int(c.want));
        ASSERT_TRUE(stays.has_value());
        EXPECT_EQ(got != lp::Trial::outside, *stays);
    }
    // Every degenerate optimum of the reference problems, each of its first prices moved
    // both ways, a little and a lot.
    int plans = 0;
    for (const corpus::Ref& r : corpus::all()) {
        if (r.status != "optimal" || !r.primal_degenerate || r.m > 30) continue;
        const std::string text = testfs::slurp(corpus::dir() + r.file);
        for (int j = 1; j <= std::min(r.n, 6); ++j)
            for (double dc : {0.5, -0.5, 5.0, -5.0}) {
                SCOPED_TRACE(r.name + " x" + std::to_string(j) + " " + std::to_string(dc));
                lp::Trial got{};
                const auto stays = judged(text, j, dc, got);
                if (!stays) continue;
                EXPECT_EQ(got != lp::Trial::outside, *stays);
                plans += got == lp::Trial::plan;
            }
    }
    EXPECT_GT(plans, 0);
}
