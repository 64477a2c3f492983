// The sensitivity of the optimum against the reference answers: dual estimates, row
// activities, the stability intervals of the stocks and of the main variables' prices, by
// the primal method and, where it applies, the dual one.
#include "corpus.h"

#include "model/files.h"
#include "solver/analysis.h"
#include "solver/methods.h"

#include "../common/files.h"

#include <gtest/gtest.h>

#include <cmath>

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
        EXPECT_EQ(p.ban[2], p.ent.b[2]);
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
