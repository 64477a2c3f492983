// The teaching mode driven by key scripts: every judgement of a column or row choice.
#include "../common/fixture.h"
#include "model/files.h"
#include "solver/methods.h"
#include "solver/tableau.h"
#include "ui/geom.h"

#include <memory>

using namespace lp;
using namespace ui;

namespace {

constexpr int CTRL_Z = 26;

struct Teach : UiTest {
    std::unique_ptr<Problem> q = std::make_unique<Problem>();
    Problem& p = *q;
    double cost[COLS]{};
    // max c.x over rows "<=", all through the first basic plan.
    void problem(std::initializer_list<double> c,
                 std::initializer_list<std::initializer_list<double>> rows) {
        std::strcpy(p.tip, "max");
        p.pr = -1;
        p.n = int16_t(c.size() - 1);
        int j = 1;
        for (double v : c) p.c[j++] = v;
        int i = 0;
        for (auto& r : rows) {
            ++i;
            int k = 1;
            for (double v : r) {
                if (k <= p.n)
                    p.a[i][k] = v;
                else
                    p.b[i] = v;
                ++k;
            }
            std::strcpy(p.s[i], "<=");
        }
        p.m = int16_t(i);
        aeqb(p);
        enter(p);
        ASSERT_TRUE(opplan(p));
        std::copy(std::begin(p.c), std::end(p.c), cost);
    }
    // The usual example: best column x3, its row 3 (ratios 10 and 3).
    void example() { problem({2, 3, 4, 0}, {{1, 1, 1, 10}, {1, 2, 0, 12}, {0, 1, 3, 9}}); }
    bool run() {
        return play([&] { smplx_o(p, cost, p.pr, p.n1); });
    }
    void SetUp() override {
        UiTest::SetUp();
        p = Problem{};
        std::fill(std::begin(cost), std::end(cost), 0.0f);
    }
    std::string mess() { return pc::text_at(2, 23, 78); }
    bool says(const std::string& t) { return mess().find(t) != std::string::npos; }
};

} // namespace

TEST_F(Teach, TheProgramsChoicesMakeOneAutomaticIteration) {
    example();
    auto ref = std::make_unique<Problem>(p);
    s.keys({K_RIGHT, K_RIGHT, K_ENTER, K_DOWN, K_DOWN, K_ENTER});
    EXPECT_FALSE(run()); // the script ends in the next iteration's column choice
    basisp(*ref);
    zfunk(*ref, cost);
    int16_t col = 0, row = 0;
    rstolb(*ref, col, -1, ref->n1);
    rstroka(*ref, row, col);
    ref->bc[row] = col;
    peres(*ref, col, row);
    basisp(*ref);
    zfunk(*ref, cost);
    for (int i = 1; i <= p.m + 1; ++i)
        for (int j = 1; j <= p.n + 1; ++j) ASSERT_EQ(p.a[i][j], ref->a[i][j]) << i << "," << j;
    EXPECT_EQ(p.bc[3], 3);
    EXPECT_TRUE(says("Выберите разрешающий столбец. Продолжение - ENTER"));
    EXPECT_EQ(pc::find(" Итерация    2."), (pc::Pos{2, 23})) << mess();
}

TEST_F(Teach, ABasicColumnIsAlreadyInTheBasis) {
    example();
    s.keys({K_RIGHT, K_RIGHT, K_RIGHT, K_ENTER}); // x4, a slack: basic
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Переменная x4   уже в базисе. Продолжение - любая клавиша")) << mess();
    SetUp();
    example();
    // any key: choose again; the cursor is still on x4, Left takes x3, the best
    s.keys({K_RIGHT, K_RIGHT, K_RIGHT, K_ENTER, 'a', K_LEFT, K_ENTER});
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Выберите разрешающую строку. Продолжение - ENTER")) << mess();
}

TEST_F(Teach, AWorseningColumnAndCtrlZTakesTheProgramsColumn) {
    auto make = [&] {
        SetUp();
        problem({-1, 3, 0}, {{1, 1, 4}, {2, 1, 6}}); // x1 would lower the criterion
    };
    make();
    s.key(K_ENTER);
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Значение критерия ухудшится. Продолжение - любая клавиша")) << mess();
    make();
    s.keys({K_ENTER, CTRL_Z}); // the cursor stays on x1, the program goes on with x2
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Выберите разрешающую строку. Продолжение - ENTER")) << mess();
    EXPECT_EQ(geo.key_col, 1);
    make();
    s.keys({K_ENTER, CTRL_Z, K_ENTER}); // row 1: the program's row for x2 (4 < 6)
    EXPECT_FALSE(run());
    EXPECT_EQ(p.bc[1], 2);
    make();
    s.keys({K_ENTER, K_ESC}); // Esc after the warning ends the run
    EXPECT_TRUE(run());
    EXPECT_EQ(p.bc[1], 3);
}

TEST_F(Teach, NotTheBestColumnAsksWhetherTheStudentInsists) {
    auto make = [&] {
        SetUp();
        example();
    };
    make();
    s.key(K_ENTER); // x1: admissible, not the best
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Это не лучший выбор. Вы настаиваете ")) << mess();
    EXPECT_EQ(txt(59, 23, 10), " Да / Нет ");
    EXPECT_EQ(attr(59, 23), (cfg.fon_mark << 4) | cfg.color_mark); // " Да " first
    make();
    s.keys({K_ENTER, K_ENTER, K_ENTER}); // " Да ": x1 taken; its row is row 1 (10 < 12)
    EXPECT_FALSE(run());
    EXPECT_EQ(p.bc[1], 1);
    make();
    s.keys({K_ENTER, K_RIGHT, K_ENTER}); // " Нет "
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Продолжение- любая клавиша ")) << mess();
    EXPECT_EQ(attr(30, 23) & 0x0F, 15);
    make();
    s.keys({K_ENTER, K_RIGHT, K_ENTER, K_ENTER}); // back to the column choice, cursor kept
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Выберите разрешающий столбец")) << mess();
    EXPECT_EQ(geo.key_col, 1);
}

TEST_F(Teach, RowChoices) {
    auto make = [&] {
        SetUp();
        // x1 enters; rows 1 and 2 tie at ratio 2, row 3 has ratio 3.
        problem({3, 1, 0}, {{1, 1, 2}, {2, 3, 4}, {3, 2, 9}});
    };
    make();
    s.keys({K_ENTER, K_DOWN, K_DOWN, K_ENTER}); // row 3: larger ratio
    EXPECT_FALSE(run());
    EXPECT_TRUE(says("Получим недопустимое решение. Продолжение - любая клавиша")) << mess();
    EXPECT_EQ(p.bc[3], 5); // no pivot
    make();
    s.keys({K_ENTER, K_DOWN, K_ENTER}); // row 2: tied, accepted without a word
    EXPECT_FALSE(run());
    EXPECT_EQ(p.bc[2], 1);
    EXPECT_FALSE(says("недопустимое"));
    make();
    s.keys({K_ENTER, K_DOWN, K_DOWN, K_ENTER, CTRL_Z}); // Ctrl+Z there ends without a pivot
    EXPECT_TRUE(run());
    EXPECT_EQ(p.bc[3], 5);
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' '));
}

TEST_F(Teach, EscInTheViewerEndsTheRunAndTheOptimumIsAnnounced) {
    example();
    s.key(K_ESC);
    EXPECT_TRUE(run());
    EXPECT_EQ(p.bc[3], 6); // nothing pivoted
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' '));
    EXPECT_NE(pc::find("Cj").y, 0); // the tableau stays on the screen
    SetUp();
    problem({-1, -1, 0}, {{2, 3, 4}}); // optimal at the start
    s.key('x');
    EXPECT_TRUE(run());
    EXPECT_TRUE(s.done());
    EXPECT_EQ(p.xopt[3], 4.0f);
}

// How the run really ended, whichever way out it took; every way out refreshes b.
TEST_F(Teach, TheRunSaysHowItEnded) {
    End end = End::optimal;
    auto go = [&] { return play([&] { end = smplx_o(p, cost, p.pr, p.n1); }); };
    // max x1 with -x1 + x2 <= 1: x1, the program's column under the cursor, has no row.
    problem({1, 0, 0}, {{-1, 1, 1}});
    s.keys({K_ENTER, 'x'});
    ASSERT_TRUE(go());
    EXPECT_EQ(end, End::unbounded);
    // A refused row and Ctrl+Z: no pivot, and the run is no optimum.
    SetUp();
    problem({3, 1, 0}, {{1, 1, 2}, {2, 3, 4}, {3, 2, 9}});
    p.b[1] = 99; // stale: each way out copies the right-hand sides back
    s.keys({K_ENTER, K_DOWN, K_DOWN, K_ENTER, CTRL_Z});
    ASSERT_TRUE(go());
    EXPECT_EQ(end, End::refused);
    EXPECT_EQ(p.b[1], 2);
    SetUp();
    example();
    p.b[1] = 99;
    s.key(K_ESC);
    ASSERT_TRUE(go());
    EXPECT_EQ(end, End::stopped);
    EXPECT_EQ(p.b[1], 10);
    SetUp();
    problem({-1, -1, 0}, {{2, 3, 4}});
    s.key('x');
    ASSERT_TRUE(go());
    EXPECT_EQ(end, End::optimal);
}

// Choices that lead back to a basis already passed through are pointed out. In Beale's
// example the program's own choices do that after six pivots.
TEST_F(Teach, TheStudentIsToldOfABasisThatRepeats) {
    ASSERT_EQ(load(p, std::string(LPD_TEST_DATA) + "/corpus/beale_cycling.lp"), Load::ok);
    p.dv = 0;
    ASSERT_TRUE(opplan(p));
    std::copy(std::begin(p.c), std::end(p.c), cost);
    // The keys of a student who takes the program's column and row six times, worked out
    // on a copy; the cursor stays where each choice left it.
    auto t = std::make_unique<Problem>(p);
    basisp(*t);
    zfunk(*t, cost);
    int kc = 1, kr = 1;
    for (int it = 0; it < 6; ++it) {
        int16_t col = 0, row = 0;
        ASSERT_GT(rstolb(*t, col, t->pr, t->n1), 0);
        ASSERT_EQ(rstroka(*t, row, col), 1);
        for (; kc < col; ++kc) s.key(K_RIGHT);
        for (; kc > col; --kc) s.key(K_LEFT);
        s.key(K_ENTER);
        for (; kr < row; ++kr) s.key(K_DOWN);
        for (; kr > row; --kr) s.key(K_UP);
        s.key(K_ENTER);
        step(*t, col, row, cost);
    }
    EXPECT_FALSE(run()); // the notice waits for its key, which the script does not have
    EXPECT_TRUE(says("Цикл: базис итерации 7 уже был на 1-й. Любая клавиша")) << mess();
}
