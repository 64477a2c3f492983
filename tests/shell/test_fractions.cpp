// Fractions through the whole program: the setting, the tableau in fractions, and the
// problem too large for them.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "shell/shell.h"
#include "solver/exact.h"
#include "solver/methods.h"
#include "ui/menu.h"

#include <cstring>

using namespace ui;

namespace {

// Its optimal tableau has fractions of 317ths: some fit their fields, some do not.
const char* const PROBLEM = "max 2 2  3 2 0  17 3 <= 20  2 19 <= 22";

struct Fractions : UiTest {
    testfs::WorkDir work;
    void TearDown() override {
        lp::fractions = false;
        UiTest::TearDown();
    }
    // From the bar: title, item, then the keys after it.
    void run(int title, int item, std::initializer_list<int> then) {
        for (int i = 0; i < title; ++i) s.key(K_RIGHT);
        s.key(K_ENTER);
        for (int i = 0; i < item; ++i) s.key(K_DOWN);
        s.key(K_ENTER);
        for (int k : then) s.key(k);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
    }
    void settings(std::initializer_list<int> then) { run(4, 5, then); }
};

} // namespace

// The sub-menu's highlight is the arithmetic in force; a switch forgets the solution and
// lays the tableau anew from the problem as entered, in the new arithmetic.
TEST_F(Fractions, TheSettingSwitchesTheArithmeticAndForgetsTheSolution) {
    ASSERT_TRUE(lp::read_problem(lp::pb, PROBLEM));
    ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
    settings({K_DOWN, K_ENTER});
    EXPECT_TRUE(lp::fractions);
    EXPECT_EQ(lp::pb.sol, lp::Sol::none);
    EXPECT_EQ(lp::pb.w_oppl, 0);
    EXPECT_EQ(lp::pb.a[1][1], 17); // the problem as entered
    EXPECT_EQ(lp::pb.a[2][3], 22);
    ASSERT_NE(lp::exact_cell(lp::pb, 2, 3), nullptr);
    EXPECT_EQ(lp::cell_text(lp::pb, 2, 3), "22");
    EXPECT_NE(pc::find("Смена дробей: решать заново").y, 0);

    // Opened again: the highlight on "Обыкновенные"; the same choice changes nothing.
    ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
    settings({K_ENTER});
    EXPECT_TRUE(lp::fractions);
    EXPECT_EQ(lp::pb.sol, lp::Sol::optimal);

    settings({K_UP, K_ENTER});
    EXPECT_FALSE(lp::fractions);
    EXPECT_EQ(lp::pb.sol, lp::Sol::none);
    EXPECT_EQ(lp::exact_cell(lp::pb, 1, 1), nullptr);
}

TEST_F(Fractions, TheSubMenuShowsTheArithmeticInForce) {
    lp::fractions = true;
    settings({});
    const auto on = pc::find("Обыкновенные"), off = pc::find("Десятичные");
    ASSERT_NE(on.y, 0);
    ASSERT_NE(off.y, 0);
    EXPECT_EQ(attr(on.x, on.y) >> 4, cfg.fon_menu_i);
    EXPECT_NE(attr(off.x, off.y) >> 4, cfg.fon_menu_i);
}

// The final tableau as the student's notebook has it: p/q where it fits, else the decimal
// marked with the tilde; the costs as typed.
TEST_F(Fractions, TheFinalTableauInFractions) {
    ASSERT_TRUE(lp::read_problem(lp::pb, PROBLEM));
    lp::fractions = true;
    run(1, 1, {});
    EXPECT_NE(pc::find("Решение оптимальное").y, 0);
    // x = (314/317, 334/317), F = 1610/317; B^-1 = [19 -3; -2 17]/317, y = (53, 25)/317
    expect_rows(4, R"(
║                       ┌────┬────────────────────────┬───────┐                ║
║                       │ Cj │    3     2             │       │                ║
║                ┌──────┼────┼────────────────────────┼───────┤                ║
║                │  Cb  │    │  x1    x2    x3    x4  │   B   │                ║
║                ├──────┼────┼────────────────────────┼───────┤                ║
║                │     3│x1  │    1        ~.06 ~-.01 │314/317│                ║
║                │     2│x2  │          1 ~-.01 ~.054 │334/317│                ║
║                └──────┼────┼────────────────────────┼───────┤                ║
║                       │ F  │            ~.167 ~.079 │~5.0789│                ║
║                       └────┴────────────────────────┴───────┘                ║
)");
}

// Cells no pivot has touched hold the doubles the decimals were read as: they are the
// fractions' all the same, and show as fractions beside the ones the pivots made.
TEST_F(Fractions, TheDataAsReadShowAsFractions) {
    ASSERT_TRUE(lp::read_problem(lp::pb, "max 2 2  3 1 0  0.1 1 <= 0.3  0.3 1 <= 0.9"));
    lp::fractions = true;
    run(1, 0, {});
    expect_rows(9, R"(
║                │     0│x3  │ 1/10     1     1       │   3/10│                ║
║                │     0│x4  │ 3/10     1           1 │   9/10│                ║
)");
}

// Too large a problem for fractions: the box says so and offers decimals for the run; Esc
// declines and nothing is computed, the decimals leave the setting on.
TEST_F(Fractions, AProblemTooLargeIsOfferedTheDecimals) {
    lp::Entered& e = lp::pb.ent;
    // Dense, every value of six digits: seconds in fractions.
    e.m = lp::MAXM, e.n = lp::MAXN, e.pr = -1;
    std::strcpy(e.tip, "max");
    auto six = [](int i, int j) { return ((i * 7919 + j * 104729) % 900000 + 100000) / 1000.0; };
    for (int i = 1; i <= e.m; ++i) {
        for (int j = 1; j <= e.n; ++j) e.a[i][j] = six(i, j);
        e.b[i] = 100000;
        std::strcpy(e.s[i], "<=");
    }
    for (int j = 1; j <= e.n; ++j) e.c[j] = six(0, j);
    lp::take_entered(lp::pb);
    ASSERT_TRUE(lp::too_large_for_fractions(e));
    lp::fractions = true;
    run(1, 1, {});
    EXPECT_NE(pc::find("Задача велика для точных дробей:").y, 0);
    EXPECT_NE(pc::find("Считать в десятичных числах?").y, 0);
    EXPECT_NE(pc::find(" Десятичные / Отказ ").y, 0);
    run(1, 1, {K_ESC});
    EXPECT_EQ(lp::pb.w_oppl, 0);
    EXPECT_EQ(lp::pb.sol, lp::Sol::none);
    run(1, 1, {K_ENTER});
    EXPECT_EQ(lp::pb.sol, lp::Sol::optimal);
    EXPECT_TRUE(lp::fractions);
    EXPECT_EQ(lp::exact_cell(lp::pb, 1, 1), nullptr); // the tableau is the doubles'
    EXPECT_NE(pc::find("Решение оптимальное").y, 0);
}

// The teaching mode's refusal of a row names the ratios exactly, the least first; in
// doubles the words stay as they were.
TEST_F(Fractions, ARefusedRowIsToldByItsRatios) {
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact);
        ASSERT_TRUE(lp::read_problem(lp::pb, "max 2 2  3 1 0  0.1 1 <= 0.3  0.3 1 <= 1"));
        lp::fractions = exact;
        cfg.teach = 1;
        s.key(K_RIGHT).key(K_ENTER).key(K_DOWN).key(K_ENTER).idle(1);
        s.key(K_ENTER).key(K_DOWN).key(K_ENTER); // x1's column, then row 2: 10/3 is not 3
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
        EXPECT_EQ(txt(21, 23, 58),
                  exact ? "3 < 10/3: получим недопустимое решение. Любая клавиша     "
                        : "Получим недопустимое решение. Продолжение - любая клавиша ");
    }
}
