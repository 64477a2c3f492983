// Ordinary sequences of menu commands, each on the problem the one before left: whatever a
// run left in the tableau, the next method starts from the problem as entered, and a
// failure is never reported as a result.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "shell/shell.h"
#include "solver/tableau.h"
#include "ui/calc.h"
#include "ui/geom.h"
#include "ui/menu.h"

#include <cmath>

using namespace ui;

namespace {

struct Sequence : UiTest {
    testfs::WorkDir work;
    void SetUp() override {
        UiTest::SetUp();
        calcst = Calc{};
        geo = Geom{};
    }
    void read(const char* name) {
        ASSERT_EQ(lp::load(lp::pb, std::string(LPD_TEST_DATA) + "/corpus/" + name), lp::Load::ok);
    }
    // One command of the menu bar (title 1 Solve, 2 Output), then the keys after it; the
    // program runs until the keys are used up. Idle time before the keys keeps them from the
    // per-pivot looks for Esc.
    void run(int title, int item, std::initializer_list<int> then = {}, bool poll = false) {
        s.clear();
        s.key(K_ENTER);
        for (int i = 0; i < title; ++i) s.key(K_RIGHT);
        for (int i = 0; i < item; ++i) s.key(K_DOWN);
        s.key(K_ENTER);
        if (!poll) s.idle(1);
        for (int k : then) s.key(k);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
    }
    double crit() const { return lp::pb.a[lp::pb.m + 1][lp::pb.n + 1]; }
    bool optimal_at(double want) {
        return lp::pb.sol == lp::Sol::optimal && std::fabs(crit() - want) < 1e-9 &&
               lp::feasible(lp::pb, lp::pb.xopt, 1e-9);
    }
    bool shows(const char* text) { return pc::find(text).y != 0; }
};

} // namespace

TEST_F(Sequence, SimplexAfterANamedBasisStartsFromTheProblem) {
    read("product_mix.lp");
    run(1, 1);
    ASSERT_TRUE(optimal_at(36));
    // The basis {x1, x2, x5}: x5 = -6, criterion 42; then the viewer and the entry are left.
    run(1, 3, {'1', K_DOWN, '2', K_DOWN, '5', K_ENTER, K_ESC, K_ESC});
    EXPECT_EQ(lp::pb.sol, lp::Sol::basic);
    EXPECT_DOUBLE_EQ(lp::pb.xopt[5], -6);
    EXPECT_DOUBLE_EQ(crit(), 42);
    run(1, 1);
    EXPECT_TRUE(optimal_at(36)) << crit();
    EXPECT_EQ(lp::pb.xopt[5], 0);
}

TEST_F(Sequence, SimplexAfterAFailedPlanSearchFailsAgain) {
    read("infeasible_ge_le.lp");
    run(1, 0, {'x'});
    EXPECT_TRUE(shows("Опорный план построить невозможно"));
    EXPECT_EQ(lp::pb.sol, lp::Sol::failed);
    run(1, 1, {'x'});
    EXPECT_TRUE(shows("Опорный план построить невозможно"));
    EXPECT_FALSE(shows("Решение оптимальное"));
    EXPECT_EQ(lp::pb.sol, lp::Sol::failed);
    // The report says there is no result, and prints none.
    run(2, 0);
    EXPECT_TRUE(shows("Последний расчет не дал оптимального решения"));
    EXPECT_FALSE(shows("Критерий:"));
}

TEST_F(Sequence, SimplexAfterAnEscInTheFirstPhase) {
    read("min_two_ge.lp");         // two first-phase pivots
    run(1, 1, {K_ESC, 'x'}, true); // the Esc waits at the first look, after one pivot
    EXPECT_TRUE(shows("Опорный план построить невозможно"));
    EXPECT_EQ(lp::pb.w_oppl, 0);
    run(1, 1);
    EXPECT_TRUE(optimal_at(8)) << crit();
    EXPECT_TRUE(shows("Решение оптимальное"));
}

TEST_F(Sequence, SimplexAfterTheDualMethodRefused) {
    // max x2 with x1 + x2 <= 10, x1 >= 5: a positive cost, so the slack basis is no
    // pseudo-plan, and there its ">=" row stands negated with the right-hand side -5.
    ASSERT_TRUE(lp::read_problem(lp::pb, "max 2 2  0 1 0  1 1 <= 10  1 0 >= 5"));
    run(1, 2);
    EXPECT_TRUE(shows("Не выполняется условие псевдооптимальности"));
    EXPECT_EQ(lp::pb.sol, lp::Sol::failed);
    EXPECT_EQ(lp::pb.w_oppl, 0);
    run(1, 1);
    EXPECT_TRUE(optimal_at(5)) << crit();
    EXPECT_DOUBLE_EQ(lp::pb.xopt[1], 5);
}

TEST_F(Sequence, ANewProblemForgetsTheOldSolution) {
    read("product_mix.lp");
    run(1, 1);
    ASSERT_TRUE(optimal_at(36));
    read("min_two_ge.lp");
    EXPECT_EQ(lp::pb.sol, lp::Sol::none);
    run(2, 0);
    EXPECT_TRUE(shows("Задача еще не решена"));
    EXPECT_FALSE(shows("Критерий:"));
    EXPECT_EQ(lp::pb.xopt[1], 0);
}

TEST_F(Sequence, TheTableauWindowFitsASmallerProblem) {
    read("wrap_n19_m3.lp");
    run(1, 1);
    std::initializer_list<int> right = {K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT,
                                        K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT,
                                        K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT};
    run(2, 1, right);
    ASSERT_GT(geo.first_col, 9);
    read("tiny_max.lp");
    run(2, 1);
    EXPECT_TRUE(shows("Cj"));
    EXPECT_TRUE(shows("x1"));
    EXPECT_EQ(geo.first_col, 1);
    EXPECT_EQ(attr(geo.xh, geo.yh) >> 4, cfg.fon_mark); // the cursor on the one cell
}

TEST_F(Sequence, SolvingLeavesTheProblemAsEnteredForSaving) {
    read("format_example.lp");
    const std::string before = lp::write_problem(lp::pb);
    run(1, 1);
    ASSERT_TRUE(optimal_at(12));
    EXPECT_GT(lp::pb.n, 3);                       // the tableau has grown its slack columns ...
    EXPECT_EQ(lp::write_problem(lp::pb), before); // ... the problem as entered has not
}
