// The Analysis menu through the whole program: what it refuses, and what it opens.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "shell/shell.h"
#include "solver/analysis.h"
#include "solver/methods.h"
#include "ui/menu.h"

using namespace ui;

namespace {

// Runs the whole program on a script of keys and then checks the screen and the globals lp::pb,
// lp::an and menus that the script leaves behind. The problem has to be in lp::pb before run is
// called, because run queues its keys and then hands control to the menu loop. The Refusals table
// pairs menu items with states of the problem and checks which box, if any, comes up; the single
// tests follow an accepted item further.
struct AnalysisMenu : UiTest {
    testfs::WorkDir work;
    void SetUp() override {
        UiTest::SetUp();
        // lp::an is a global that outlives a test: the dfond one case leaves, such as 40 or 100,
        // must not reach the next.
        lp::an = lp::Analysis{};
    }
    // From the bar: "Анализ", the item, then the keys.
    void run(int item, std::initializer_list<int> then) {
        s.key(K_RIGHT).key(K_RIGHT).key(K_RIGHT).key(K_ENTER);
        // Items count from 0 at the top: 0 resources, 1 volume, 2 prices.
        for (int i = 0; i < item; ++i) s.key(K_DOWN);
        s.key(K_ENTER);
        for (int k : then) s.key(k);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
    }
    static void product_mix(bool solve) {
        // Three restrictions on two variables: maximise 3x1 + 5x2 with x1 <= 4, 2x2 <= 12, 3x1 +
        // 2x2 <= 18. The optimum is x1 = 2, x2 = 6. A failed ASSERT here leaves only this helper;
        // the calling test goes on.
        ASSERT_TRUE(lp::read_problem(lp::pb, "max 3 2  3 5 0  1 0 <= 4  0 2 <= 12  3 2 <= 18"));
        if (solve) { ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal); }
    }
    static bool no_problem_box() { return pc::find("  Не введено число ограничений").y != 0; }
    static bool unsolved_box() { return pc::find("  Анализ возможен только после").y != 0; }
};

struct Refusal {
    const char* what;
    int item;
    int state; // 0 no problem, 1 read but not solved, 2 solved then changed
    // Both boxes are checked in every case, so a false demands that the box is absent.
    bool no_problem, unsolved;
};
struct Refusals : AnalysisMenu, testing::WithParamInterface<Refusal> {};

} // namespace

TEST_P(Refusals, WhatEachItemNeeds) {
    const Refusal& r = GetParam();
    if (r.state >= 1) product_mix(r.state == 2);
    if (r.state == 2) lp::forget(lp::pb); // a change of the data, as every writer makes it
    run(r.item, {});
    EXPECT_EQ(no_problem_box(), r.no_problem);
    EXPECT_EQ(unsolved_box(), r.unsolved);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Refusals,
    testing::Values(Refusal{"resources without a problem", 0, 0, true, false},
                    Refusal{"volume without a problem", 1, 0, true, false},
                    Refusal{"prices without a problem", 2, 0, true, false},
                    Refusal{"resources of an unsolved problem", 0, 1, false, true},
                    Refusal{"prices of an unsolved problem", 2, 1, false, true},
                    Refusal{"resources after a change", 0, 2, false, true},
                    Refusal{"prices after a change", 2, 2, false, true},
                    Refusal{"the volume needs only a problem", 1, 1, false, false}),
    [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(AnalysisMenu, TheResourceTableOfASolvedProblem) {
    product_mix(true);
    run(0, {});
    EXPECT_NE(pc::find(" Анализ изменения ресурсов").y, 0);
    // The second restriction, 2x2 <= 12, is used up, and one more unit of it adds 1.5 to the
    // criterion. The optimal basis holds while its bound stays from 6 (x1 reaches 4) to 18 (x1
    // reaches 0).
    expect_rows(11, R"(
║ │2  │    12│     12│       1.5│       6│      18│        │        │        │ ║
)");
    EXPECT_EQ(menus.frame[3].shown, 1); // the pull-down saved the new screen under it
}

TEST_F(AnalysisMenu, TheVolumeLeavesThePullDownOnTheScreen) {
    product_mix(false);
    run(1, {'4', '0', K_ENTER});
    EXPECT_EQ(lp::an.dfond, 40);
    EXPECT_NE(pc::find("Объем финансирования").y, 0);
    EXPECT_EQ(pc::find("Введите объем финансирования").y, 0);
}

TEST_F(AnalysisMenu, EscInThePriceSubMenuOpensNoView) {
    product_mix(true);
    run(2, {K_ESC});
    EXPECT_NE(pc::find("Анализ цен").y, 0);
    EXPECT_NE(pc::find("Объем финансирования").y, 0); // back in the Analysis pull-down
    EXPECT_EQ(pc::find("Просмотр интервалов устойчивости").y, 0);
}

TEST_F(AnalysisMenu, AppliedPurchasesNeedASolveBeforeTheNextAnalysis) {
    product_mix(true);
    lp::an.dfond = 100;
    // Down goes to the second resource, whose bound grows from 12 to 15 by the 3 typed last.
    run(0, {K_DOWN, '5', K_RIGHT, '2', K_RIGHT, '3', K_ENTER, K_ESC, K_ENTER});
    EXPECT_EQ(lp::pb.ent.b[2], 15);
    EXPECT_TRUE(unsolved_box()); // the pull-down's Enter opened the table again: refused
}
