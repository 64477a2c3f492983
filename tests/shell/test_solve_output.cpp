// The Solve and Output menus through the whole program.
#include "../ui/fixture.h"
#include "model/files.h"
#include "shell/shell.h"
#include "ui/calc.h"
#include "ui/geom.h"
#include "ui/menu.h"

#include <cstdlib>

using namespace ui;

namespace {

struct SolveOutput : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        calcst = Calc{};
    }
    // title: 1 Solve, 2 Output; then the item and the keys after it.
    void run(int title, int item, std::initializer_list<int> then) {
        s.key(K_ENTER);
        for (int i = 0; i < title; ++i) s.key(K_RIGHT);
        for (int i = 0; i < item; ++i) s.key(K_DOWN);
        s.key(K_ENTER);
        for (int k : then) s.key(k);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
    }
    void example() {
        ASSERT_EQ(lp::load(lp::pb, std::string(LPD_TEST_DATA) + "/corpus/format_example.lp"),
                  lp::Load::ok);
    }
    bool refused() { return pc::find("  Не введено число ограничений").y == 12; }
};

} // namespace

TEST_F(SolveOutput, EveryCommandButTheCalculatorNeedsAProblem) {
    for (int title : {1, 2})
        for (int item = 0; item < 4; ++item) {
            SetUp();
            run(title, item, {});
            EXPECT_TRUE(refused()) << title << " " << item;
            EXPECT_EQ(pc::find("   или  основных   переменных").y, 13);
        }
    SetUp();
    run(1, 4, {'2', '+', '2', '='});
    EXPECT_FALSE(refused());
    EXPECT_EQ(calcst.result, 4.0);
}

TEST_F(SolveOutput, SimplexMethodBuildsThePlanFirstAndShowsTheFinalTableau) {
    example();
    run(1, 1, {});
    EXPECT_EQ(lp::pb.w_oppl, 1);
    EXPECT_NE(pc::find("Решение оптимальное").y, 0);
    EXPECT_EQ(pc::find(" Симплекс - метод ").y, 2);
    EXPECT_NE(pc::find("Cj").y, 0); // the final tableau, being browsed
    EXPECT_FLOAT_EQ(lp::pb.a[lp::pb.m + 1][lp::pb.n + 1], 12);
    const int n = lp::pb.n;
    run(1, 1, {}); // again: no new plan, the same tableau
    EXPECT_EQ(lp::pb.n, n);
}

TEST_F(SolveOutput, NoFinalTableauInTheTeachingModeOrWhenEveryTableauWasShown) {
    example();
    cfg.simpout = 1;
    // Each tableau is browsed and left with Enter; the idle time keeps the keys from the
    // polls between pivots, which would swallow them.
    s.key(K_ENTER).key(K_RIGHT).key(K_DOWN).key(K_ENTER);
    for (int k = 0; k < 6; ++k) s.idle(1).key(K_ENTER);
    play([] {
        sh::startup(false);
        sh::pd_driver();
    });
    EXPECT_NE(pc::find("Решение оптимальное").y, 0);
    EXPECT_EQ(pc::find("Продолжение - ESC").y, 0); // the last message is the result
    EXPECT_EQ(menus.frame[1].shown, 1);            // back in the pull-down: no final tableau came
    SetUp();
    example();
    cfg.teach = 1;
    s.key(K_ENTER).key(K_RIGHT).key(K_DOWN).key(K_ENTER).idle(1).key(K_ESC);
    play([] { // Esc in the first choice ends the run; no final tableau follows
        sh::startup(false);
        sh::pd_driver();
    });
    EXPECT_EQ(pc::find("Выберите").y, 0);
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' '));
}

TEST_F(SolveOutput, BasicSolutionsNeedAsManyVariablesAsConstraints) {
    lp::pb.m = 4, lp::pb.n = 3;
    run(1, 3, {});
    EXPECT_NE(pc::find("     Пеpеменных   меньше,").y, 0);
}

TEST_F(SolveOutput, TableauGeometryOfTheOutputMenu) {
    lp::pb.m = 12, lp::pb.n = 4;
    for (int i = 1; i <= 12; ++i) std::strcpy(lp::pb.s[i], "<=");
    run(2, 1, {});
    EXPECT_EQ(geo.nt, 4);
    EXPECT_EQ(geo.mt, 10);
    EXPECT_EQ(geo.xh, 31);
    EXPECT_EQ(pc::find(" Симплекс - таблица ").y, 2);
    EXPECT_EQ(attr(31, 9) >> 4, cfg.fon_mark); // the browsed cell at (xh, yh)
}

TEST_F(SolveOutput, PrintCommandsSayDoneAndLeaveThePullDown) {
    example();
    run(2, 3, {});
    EXPECT_EQ(pc::find(" Готово "), (pc::Pos{2, 23}));
    EXPECT_EQ(menus.frame[2].shown, 1);
    EXPECT_NE(pc::find("Печать математической модели").y, 0);
}

TEST_F(SolveOutput, NoSecondPhaseAfterAFailedPlanSearch) {
    ASSERT_EQ(lp::load(lp::pb, std::string(LPD_TEST_DATA) + "/corpus/infeasible_ge_le.lp"),
              lp::Load::ok);
    s.key(K_ENTER).key(K_RIGHT).key(K_DOWN).key(K_ENTER).idle(1).key('x');
    play([] {
        sh::startup(false);
        sh::pd_driver();
    });
    EXPECT_NE(pc::find("Опорный план построить невозможно").y, 0);
    EXPECT_EQ(pc::find("допустимое").y, 0);
    EXPECT_EQ(pc::find(" Симплекс - метод ").y, 0); // the method's frame never came
    EXPECT_EQ(lp::pb.w_oppl, 0);
}
