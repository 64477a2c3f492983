// Tableau operations and the methods' bookkeeping on small hand-checked tableaux.
#include "../common/fixture.h"
#include "model/files.h"
#include "result/message_line.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "solver/tableau.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace lp;
using ui::K_ENTER;
using ui::K_ESC;

namespace {

struct Tab : UiTest {
    std::unique_ptr<Problem> q = std::make_unique<Problem>();
    Problem& p = *q;
    // Rows of {coefficients..., rhs}; the last row given is the objective row m+1.
    void set(int m, int n, std::initializer_list<std::initializer_list<double>> rows) {
        p.m = int16_t(m), p.n = int16_t(n);
        int i = 1;
        for (auto& r : rows) {
            int j = 1;
            for (double v : r) p.a[i][j++] = v;
            ++i;
        }
    }
    // A problem as the editor leaves it.
    void problem(const char* tip, std::initializer_list<double> c,
                 std::initializer_list<
                     std::pair<std::initializer_list<double>, std::pair<const char*, double>>>
                     rows) {
        std::strcpy(p.tip, tip);
        p.pr = tip[1] == 'i' ? 1 : -1;
        p.n = int16_t(c.size() - 1);
        int j = 1;
        for (double v : c) p.c[j++] = v;
        int i = 0;
        for (auto& [coef, rel] : rows) {
            ++i;
            int k = 1;
            for (double v : coef) p.a[i][k++] = v;
            std::strcpy(p.s[i], rel.first);
            p.b[i] = rel.second;
        }
        p.m = int16_t(i);
        aeqb(p);
        enter(p);
    }
    std::string mess() { return pc::text_at(2, 23, 78); }
    void SetUp() override {
        UiTest::SetUp();
        p = Problem{};
    }
    // max 2x1 + 3x2 + 4x3 over three <= rows: three pivots to the optimum.
    void three_pivots(double* cost) {
        problem("max", {2, 3, 4, 0},
                {{{1, 1, 1}, {"<=", 10}}, {{1, 2, 0}, {"<=", 12}}, {{0, 1, 3}, {"<=", 9}}});
        opplan(p);
        std::copy(std::begin(p.c), std::end(p.c), cost);
    }
};

// Esc at once, or seen only after the second pivot.
struct Esc {
    const char* name;
    int polls; // looks for a waiting key that find none before the Esc
};
std::ostream& operator<<(std::ostream& o, const Esc& c) { return o << c.name; }
struct TabEsc : Tab, ::testing::WithParamInterface<Esc> {};
const Esc escapes[] = {{"AtOnce", 0}, {"AfterTheSecondPivot", 1}};

// Starts of the dual method that it cannot take further.
struct DualStart {
    const char* name;
    void (*make)(Tab&);
    End end;
    const char* said;
};
std::ostream& operator<<(std::ostream& o, const DualStart& c) { return o << c.name; }
struct TabDual : Tab, ::testing::WithParamInterface<DualStart> {};
const DualStart dual_starts[] = {
    {"NotPseudoOptimalIsRefused",
     [](Tab& t) {
         t.problem("max", {1, 1, 0}, {{{1, 1}, {"<=", 4}}});
     },
     End::refused, "Не выполняется условие псевдооптимальности"},
    // row 1 becomes x1 + x2 >= 3, then -x1 - x2 <= -3 with its slack basic
    {"PseudoOptimalWithoutAFeasibleSolution",
     [](Tab& t) {
         t.problem("min", {1, 1, 0}, {{{-1, -1}, {"<=", -3}}, {{1, 1}, {"<=", 1}}});
     },
     End::infeasible, "Нет допустимых решений"},
};

} // namespace

TEST_F(Tab, ColumnChoiceTakesTheLargestEstimateLowestOnTies) {
    set(1, 4, {{1, 1, 1, 1, 5}, {-3, -5, -5, 2, 0}});
    int16_t col = 0;
    EXPECT_EQ(rstolb(p, col, -1, 4), 5.0f); // maximising: the most negative estimate
    EXPECT_EQ(col, 2);
    EXPECT_EQ(rstolb(p, col, +1, 4), 2.0f);
    EXPECT_EQ(col, 4);
    p.nb[2] = 1; // basic columns are passed over
    rstolb(p, col, -1, 4);
    EXPECT_EQ(col, 3);
    col = 9;
    EXPECT_EQ(rstolb(p, col, -1, 1), 3.0f); // the scan limit
    EXPECT_EQ(col, 1);
    set(1, 2, {{1, 1, 5}, {1, 2, 0}});
    col = 7;
    EXPECT_EQ(rstolb(p, col, -1, 2), 0.0f); // nothing improves: optimal, column untouched
    EXPECT_EQ(col, 7);
}

TEST_F(Tab, RatioTestLowestRowOnTiesAndNoneForNonPositiveColumns) {
    set(4, 2, {{2, 1, 4}, {1, 1, 2}, {4, 1, 12}, {1e-21f, 1, 0}, {0, 0, 0}});
    int16_t row = 0;
    ASSERT_EQ(rstroka(p, row, 1), 1);
    EXPECT_EQ(row, 1); // rows 1 and 2 tie at 2; row 4's element is not above 1e-20
    EXPECT_EQ(p.min_teta, 2.0f);
    set(3, 2, {{-1, 1, 4}, {0, 1, 2}, {1e-20f, 1, 3}, {0, 0, 0}});
    row = 5;
    EXPECT_EQ(rstroka(p, row, 1), 0);
    EXPECT_EQ(row, 5);
    EXPECT_GE(p.min_teta, INF);
}

// A positive element small beside its column and its row is no residue (peres stores those
// as 0): it bounds the step. Row 2 is 1e-10 x1 + x2 + x3 = 1e-7 with x3 basic: x1 <= 1000.
TEST_F(Tab, RatioTestTakesASmallGenuineElement) {
    set(2, 3, {{1, 0, 0, 10000}, {1e-10, 1, 1, 1e-7}, {-1, 0, 0, 0}});
    p.nb[3] = 1;
    int16_t row = 0;
    ASSERT_EQ(rstroka(p, row, 1), 1);
    EXPECT_EQ(row, 2);
    EXPECT_DOUBLE_EQ(p.min_teta, 1000);
}

// A row's scale is that of its non-basic entries: the unit entry of its basic column would
// make every row's scale 1 at least. 1e-10 is small beside its column (1) but not beside its
// row; beside a non-basic 1 in its row it is.
TEST_F(Tab, PivotCheckJudgesARowByItsNonBasicEntries) {
    set(2, 2, {{1, 0, 1}, {1e-10, 1, 1e-7}, {0, 0, 0}});
    p.bc[1] = 0, p.bc[2] = 2;
    basisp(p);
    EXPECT_TRUE(is_pivot(p, 2, 1));
    p.nb[2] = 0;
    EXPECT_FALSE(is_pivot(p, 2, 1));
}

TEST_F(Tab, RatioTiesGiveWayOnlyToAMuchLargerElement) {
    // Both rows at ratio 0; the lowest keeps the choice unless its element is tiny beside
    // the other's.
    set(2, 1, {{0.5f, 0}, {1, 0}, {0, 0}});
    int16_t row = 0;
    rstroka(p, row, 1);
    EXPECT_EQ(row, 1);
    set(2, 1, {{2e-5f, 0}, {1, 0}, {0, 0}});
    rstroka(p, row, 1);
    EXPECT_EQ(row, 2);
}

TEST_F(Tab, ObjectiveRowZeroesTinyEstimatesAndAddsTheConstant) {
    // x1 basic in row 1, x2 basic in row 2; cost (3, 2, 8 and a little, constant 10)
    set(2, 3, {{1, 0, 2, 4}, {0, 1, 1, 3}});
    p.bc[1] = 1, p.bc[2] = 2;
    basisp(p);
    double cost[COLS] = {0, 3, 2, 8.0000005, 10};
    zfunk(p, cost);
    EXPECT_EQ(p.a[3][1], 0.0f);
    EXPECT_EQ(p.a[3][2], 0.0f);
    // 3*2 + 2*1 - 8.0000005 = -5e-7 is a genuine estimate, not to be cut away ...
    EXPECT_NEAR(p.a[3][3], -5e-7, 1e-15);
    EXPECT_EQ(p.a[3][4], 3 * 4 + 2 * 3 + 10.0f);
    // ... while what is left of an exact zero's rounding is stored as 0.
    set(2, 3, {{1, 0, 0.7, 4}, {0, 1, 0.2, 3}});
    cost[3] = 3 * 0.7 + 2 * 0.2 + 1e-15; // a billionth of a billionth of the terms off
    zfunk(p, cost);
    EXPECT_EQ(p.a[3][3], 0.0);
    cost[3] = 9;
    p.dv = 1;
    p.pr = -1;
    p.o = 7;
    zfunk(p, cost);
    EXPECT_EQ(p.a[3][3], 3 * 0.7 + 2 * 0.2 - 9);
    EXPECT_EQ(p.o, 0); // maximising with a negative estimate: not pseudo-optimal
    p.pr = 1;
    zfunk(p, cost);
    EXPECT_EQ(p.o, 1);
}

TEST_F(Tab, PivotLeavesAUnitColumnAndCleansTheRest) {
    set(2, 3, {{2, 4, 1, 8}, {1, 3, 2, 5}, {-3, -5, 0, 0}});
    peres(p, 1, 1);
    EXPECT_EQ(p.a[1][1], 1.0f);
    EXPECT_EQ(p.a[2][1], 0.0f);
    EXPECT_EQ(p.a[3][1], 0.0f); // the objective row too
    EXPECT_EQ(p.a[1][2], 2.0f);
    EXPECT_EQ(p.a[1][3], 0.5f);
    EXPECT_EQ(p.a[1][4], 4.0f);
    EXPECT_EQ(p.a[2][2], 1.0f);
    EXPECT_EQ(p.a[2][3], 1.5f);
    EXPECT_EQ(p.a[2][4], 1.0f);
    EXPECT_EQ(p.a[3][2], -5.0f); // not transformed: zfunk recomputes it
    set(2, 2, {{1, 1.0000004, 1}, {1, 1, 1}, {0, 0, 0}});
    peres(p, 1, 1);
    EXPECT_NEAR(p.a[2][2], -4e-7, 1e-15); // genuine, however small
    EXPECT_EQ(p.a[2][3], 0.0f);
    // 1 - 7 * (0.1 / 0.7) is 0 but for rounding (-2.2e-16): stored as 0.
    set(2, 2, {{0.7, 0.1, 0.7}, {7, 1, 1}, {0, 0, 0}});
    ASSERT_NE(1 - 7 * (0.1 / 0.7), 0.0);
    peres(p, 1, 1);
    EXPECT_EQ(p.a[2][2], 0.0);
    EXPECT_EQ(p.a[2][3], -6.0);
    // Badly scaled, but no residue: a row of small numbers keeps them.
    set(2, 2, {{1e4, 1, 1}, {1e-4, 3e-8, 1e-4}, {0, 0, 0}});
    peres(p, 1, 1);
    EXPECT_NEAR(p.a[2][2], 3e-8 - 1e-8, 1e-20);
}

// With the columns out of order the pivots pass over the non-basic ones alone, and make the
// tableau they make in order: primal pivots (positive elements), dual ones (negative), the
// objective row carried, and a column that left the basis entering again.
TEST_F(Tab, PivotsOverTheNonBasicColumnsAloneMakeTheSameTableau) {
    // x1..x3 main, x4..x6 slack, basic in rows 1..3; the last row the estimates.
    set(3, 6,
        {{2, -1, 3, 1, 0, 0, 7},
         {1, 4, -2, 0, 1, 0, 5},
         {-3, 1, 1, 0, 0, 1, -2},
         {-5, -4, -3, 0, 0, 0, 0}});
    p.bc[1] = 4, p.bc[2] = 5, p.bc[3] = 6;
    basisp(p);
    auto packed = std::make_unique<Problem>(p);
    pack(*packed);
    ASSERT_EQ(packed->front, 3);
    const int steps[][2] = {{1, 1}, {2, 3}, {4, 2}, {3, 1}, {1, 3}};
    for (const auto& st : steps) {
        ASSERT_NE(cell(*packed, st[1], st[0]), 0.0);
        advance(p, st[0], st[1]);
        advance(*packed, st[0], st[1]);
        for (int i = 1; i <= p.m + 1; ++i)
            for (int j = 1; j <= p.n + 1; ++j)
                EXPECT_EQ(cell(*packed, i, j), p.a[i][j]) << i << "," << j;
    }
    unpack(*packed);
    EXPECT_EQ(packed->front, 0);
    for (int i = 1; i <= p.m + 1; ++i)
        for (int j = 1; j <= p.n + 1; ++j) EXPECT_EQ(packed->a[i][j], p.a[i][j]) << i << "," << j;
    for (int i = 1; i <= p.m; ++i) EXPECT_EQ(packed->bc[i], p.bc[i]);
}

TEST_F(Tab, CopiesOfTheRightHandSides) {
    double src[5] = {9, 1, 2, 3, 4}, dst[5] = {0, 0, 0, 0, -1};
    bcopy(dst, src, 3);
    EXPECT_EQ(dst[0], 9.0f);
    EXPECT_EQ(dst[3], 3.0f);
    EXPECT_EQ(dst[4], -1.0f); // k + 1 elements, no more
    p.m = 2, p.n = 2;
    p.b[1] = 5, p.b[2] = 6;
    aeqb(p);
    EXPECT_EQ(p.a[2][3], 6.0f);
    p.a[1][3] = 7;
    beqa(p);
    EXPECT_EQ(p.b[1], 7.0f);
    p.bc[1] = 4, p.bc[2] = 1;
    first(p);
    EXPECT_EQ(p.bn[1], 4);
}

TEST_F(Tab, CanonicalFormFlipsNegativeRowsAndFindsUnitColumns) {
    problem("min", {1, 1, 1, 5},
            {{{1, 2, 0}, {"<=", -4}},  // becomes >= 4: slack -1, needs an artificial
             {{0, 1, 1}, {"==", -2}},  // stays an equation, -1 times: needs an artificial
             {{0, 0, 1}, {">=", 3}},   // slack -1; x3 is no unit column (rows 2, 3)
             {{0, 0, 0}, {"<=", 1}}}); // its slack is a unit column
    p.dv = 0;
    kanf(p);
    EXPECT_STREQ(p.s[1], ">=");
    EXPECT_EQ(p.a[1][1], -1.0f);
    EXPECT_EQ(p.b[1], 4.0f);
    EXPECT_STREQ(p.s[2], "==");
    EXPECT_EQ(p.b[2], 2.0f);
    EXPECT_EQ(p.n, 6); // three slack columns
    EXPECT_EQ(p.bd[1], -4);
    EXPECT_EQ(p.bd[2], 0);
    EXPECT_EQ(p.bd[4], 6);
    EXPECT_EQ(p.a[4][6], 1.0f);
    EXPECT_EQ(p.c[7], 5.0f); // the constant term moved along
    double aux[COLS];
    EXPECT_EQ(oprisp(p, aux), 3);
    EXPECT_EQ(p.n1, 6);
    EXPECT_EQ(p.n, 9);
    EXPECT_EQ(p.bc[4], 6);
    EXPECT_EQ(p.bc[1], 7);
    EXPECT_EQ(p.bc[3], 9);
    EXPECT_EQ(aux[6], 0.0f);
    EXPECT_EQ(aux[7], 1.0f);
    EXPECT_EQ(aux[10], 0.0f);
    EXPECT_EQ(p.c[10], 5.0f);
}

// A column is a unit column only when every element is exactly 0 or 1 and one is 1, wherever
// in the column the element that spoils it stands; a row takes the first such column only.
TEST_F(Tab, UnitColumnsAreExactUnitVectorsTheFirstForEachRow) {
    // x2 is spoilt below its 1, x3 above it, x9 by a tiny element; x4 has two 1s, x5 none;
    // -0 is a zero (x6); x8 is a unit column of a row that x6 has taken already.
    set(4, 9,
        {{1, 0, 2, 1, 0, 0, 0, 0, 1e-300, 5},
         {0, 1, 1, 1, 0, -0.0, 1, 0, 0, 6},
         {0, 2, 0, 0, 0, 1, 0, 1, 0, 7},
         {0, 0, 3, 0, 0, 0, 0, 0, 1, 8}});
    double aux[COLS];
    EXPECT_EQ(oprisp(p, aux), 1);
    EXPECT_EQ(p.bc[1], 1);
    EXPECT_EQ(p.bc[2], 7);
    EXPECT_EQ(p.bc[3], 6);
    EXPECT_EQ(p.bc[4], 10); // row 4 has no unit column: an artificial one
    EXPECT_EQ(p.n1, 9);
    EXPECT_EQ(p.n, 10);
    for (int j : {2, 3, 4, 5, 8, 9}) EXPECT_EQ(p.nb[j], 0) << "x" << j;
    for (int j : {1, 6, 7, 10}) EXPECT_EQ(p.nb[j], 1) << "x" << j;
    EXPECT_EQ(aux[9], 0.0);
    EXPECT_EQ(aux[10], 1.0);
}

TEST_F(Tab, PlanMessagesAndTheirOrder) {
    problem("max", {3, 2, 0}, {{{1, 1}, {"<=", 4}}, {{1, 3}, {"<=", 6}}});
    EXPECT_TRUE(opplan(p));
    EXPECT_NE(mess().find(" План опорный "), std::string::npos);
    EXPECT_EQ(p.w_oppl, 1);
    EXPECT_STREQ(p.s[1], " =");
    EXPECT_TRUE(opplan(p));
    EXPECT_EQ(mess().find(" Опорный план уже найден"), 0u);
    EXPECT_EQ(p.n, 4); // nothing changed the second time
}

TEST_F(Tab, NoPlanIsSaidAndWaitsForAKey) {
    problem("max", {1, 0}, {{{1}, {">=", 1}}, {{1}, {"<=", 0}}});
    s.idle(1).key('x'); // behind the idle time, so the polls during the pivots miss it
    EXPECT_FALSE(opplan(p));
    EXPECT_NE(mess().find("Опорный план построить невозможно"), std::string::npos);
    EXPECT_EQ(p.w_oppl, 0);
    EXPECT_TRUE(s.done()); // it waited for the key
}

TEST_F(Tab, TheDualMethodHasNoPlanWithAnEquation) {
    problem("min", {1, 1, 0}, {{{1, 1}, {"==", 2}}, {{1, 0}, {">=", 1}}});
    p.dv = 1;
    EXPECT_FALSE(opplan(p)); // the dual method has no basis for an equation
    EXPECT_EQ(p.n, 2);
    EXPECT_EQ(p.w_oppl, 0);
    EXPECT_STREQ(p.s[1], "==");
}

TEST_P(TabEsc, StopsTheRunAndReportsTheIterationShown) {
    double cost[COLS];
    three_pivots(cost);
    if (GetParam().polls) s.polls(GetParam().polls);
    s.key(K_ESC);
    EXPECT_EQ(smplx(p, cost, p.pr, p.n1), End::stopped);
    EXPECT_EQ(mess().find(" Симплекс-метод прерван на 1 итерации"), 0u);
    EXPECT_EQ(pc::scr.bells, 1u);
}
INSTANTIATE_TEST_SUITE_P(Tab, TabEsc, ::testing::ValuesIn(escapes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Tab, OtherKeysDuringTheRunAreSwallowed) {
    double cost[COLS];
    three_pivots(cost);
    s.key('a').key('b');
    EXPECT_EQ(smplx(p, cost, p.pr, p.n1), End::optimal);
    EXPECT_TRUE(s.done());
    EXPECT_NE(mess().find("Решение оптимальное"), std::string::npos);
    EXPECT_EQ(p.b[1], p.a[1][p.n + 1]); // b refreshed from the tableau
}

TEST_F(Tab, AnOptimalStartNeedsNoPivot) {
    problem("max", {-1, -2, 0}, {{{2, 3}, {"<=", 4}}}); // no unit column: the slack basis
    opplan(p);
    double cost[COLS];
    std::copy(std::begin(p.c), std::end(p.c), cost);
    EXPECT_EQ(smplx(p, cost, p.pr, p.n1), End::optimal);
    EXPECT_EQ(p.si, 1);
    EXPECT_EQ(mess().find(" Итерация    1."), 0u);
    EXPECT_EQ(p.xopt[3], 4.0f);
}

TEST_P(TabDual, Start) {
    GetParam().make(*this);
    p.dv = 1;
    opplan(p);
    double cost[COLS];
    std::copy(std::begin(p.c), std::end(p.c), cost);
    EXPECT_EQ(simplex(p, cost, p.pr), GetParam().end);
    EXPECT_NE(mess().find(GetParam().said), std::string::npos) << mess();
}
INSTANTIATE_TEST_SUITE_P(Tab, TabDual, ::testing::ValuesIn(dual_starts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Tab, APlanNeverGrowsTheTableauBeyondItsColumns) {
    // The largest problem the editor accepts, all ">=" so every row gets two new columns.
    p.m = MAXM, p.n = MAXN;
    std::strcpy(p.tip, "min");
    p.pr = 1;
    for (int i = 1; i <= p.m; ++i) {
        for (int j = 1; j <= p.n; ++j) p.a[i][j] = double((i * 7 + j * 3) % 5);
        std::strcpy(p.s[i], ">=");
        p.b[i] = 1;
    }
    for (int j = 1; j <= p.n; ++j) p.c[j] = 1;
    aeqb(p);
    enter(p);
    s.idle(1).key('x');
    play([&] { opplan(p); });
    EXPECT_EQ(p.n, MAXN + 2 * MAXM);
    EXPECT_LT(p.n + 1, COLS);
    // A second attempt starts again from the problem as entered, never from the grown
    // tableau.
    p.w_oppl = 0;
    s.clear();
    s.idle(1).key('x');
    play([&] { opplan(p); });
    EXPECT_EQ(p.n, MAXN + 2 * MAXM);
}

// The Klee-Minty cube of 17 dimensions takes the largest-estimate rule through all 2^17
// vertices: the counter passes 32767 without wrapping and 99999 without running into its
// word.
// A basis is the set of its columns, whichever rows hold them; one that comes again answers
// with the iteration it was first seen at, however many bases came in between.
TEST_F(Tab, ARepeatedBasisAnswersWithItsFirstIteration) {
    p.m = 3;
    auto basis = [&](int a, int b, int c) { p.bc[1] = a, p.bc[2] = b, p.bc[3] = c; };
    Bases bases;
    int it = 0;
    for (int j = 1; j <= 200; ++j) {
        basis(j, j + 1, COLS - 1);
        ASSERT_EQ(bases.repeat(p, ++it), 0) << "basis " << j;
    }
    basis(COLS - 1, 2, 1); // the first one, its columns in other rows
    EXPECT_EQ(bases.repeat(p, ++it), 1);
    basis(200, COLS - 1, 201);
    EXPECT_EQ(bases.repeat(p, ++it), 200);
    EXPECT_EQ(bases.repeat(p, ++it), 200); // still where it was first seen
    basis(1, 3, COLS - 1);
    EXPECT_EQ(bases.repeat(p, ++it), 0);
    const int first = it;
    EXPECT_EQ(bases.repeat(p, ++it), first);
}

TEST_F(Tab, ALongRunCountsOnAndStaysReadable) {
    const int n = 17;
    std::strcpy(p.tip, "max");
    p.pr = -1;
    p.m = p.n = int16_t(n);
    double five = 1;
    for (int i = 1; i <= n; ++i) {
        five *= 5;
        p.c[i] = std::ldexp(1.0, n - i);
        for (int j = 1; j < i; ++j) p.a[i][j] = std::ldexp(1.0, i - j + 1);
        p.a[i][i] = 1;
        std::strcpy(p.s[i], "<=");
        p.b[i] = five;
    }
    for (int j = 1; j <= n; ++j) p.a[n][j] *= 2; // so that x17 is no unit column
    p.b[n] *= 2;
    aeqb(p);
    enter(p);
    s.polls(1 << 20);
    ASSERT_TRUE(play([&] {
        ASSERT_TRUE(opplan(p));
        double cost[COLS];
        std::copy(std::begin(p.c), std::end(p.c), cost);
        EXPECT_EQ(smplx(p, cost, p.pr, p.n1), End::optimal);
    }));
    EXPECT_EQ(p.pivots, (1 << n) - 1);
    EXPECT_EQ(p.si, 1 << n);
    EXPECT_EQ(mess().find(" Итерация 131071.  Решение оптимальное"), 0u) << mess();
    EXPECT_DOUBLE_EQ(p.a[p.m + 1][p.n + 1], five); // x17 = 5^17
}

// The counter is put off until the screen is next shown, and then written: every screen shown
// while a run goes on has the iteration the run is at, as when it was written at every pivot.
TEST_F(Tab, EveryScreenShownDuringARunHasTheCurrentIteration) {
    struct Ticking : pc::Script {
        std::vector<int> counters;
        int64_t now() override { return t += 50000; } // every look for a key is due a show
        void show() override {
            const std::string line = pc::text_at(2, 23, 20);
            int it = 0;
            if (std::sscanf(line.c_str(), " Итерация %d", &it) == 1) counters.push_back(it);
        }
    } ticking;
    ticking.polls(1 << 20);
    ASSERT_EQ(load(p, std::string(LPD_TEST_DATA) + "/corpus/rand_le_60x70.lp"), Load::ok);
    ASSERT_TRUE(play([&] {
        ASSERT_TRUE(opplan(p));
        double cost[COLS];
        std::copy(std::begin(p.c), std::end(p.c), cost);
        EXPECT_EQ(smplx(p, cost, p.pr, p.n1), End::optimal);
    }));
    ASSERT_GE(p.pivots, 5);
    // A pivot looks for a key before its iteration is told: the screen it shows has the one
    // before, the first pivot's the first.
    std::vector<int> want{1};
    for (int k = 1; k < p.pivots; ++k) want.push_back(k);
    EXPECT_EQ(ticking.counters, want);
}

// Shown tableau by tableau, the cycle is pointed out on the view of the pivot that closes it.
TEST_F(Tab, EveryTableauShownPointsOutTheCycle) {
    ASSERT_EQ(load(p, std::string(LPD_TEST_DATA) + "/corpus/beale_cycling.lp"), Load::ok);
    ui::cfg.simpout = 1;
    ASSERT_TRUE(opplan(p));
    double cost[COLS];
    std::copy(std::begin(p.c), std::end(p.c), cost);
    for (int k = 0; k < 5; ++k) s.idle(1).key(K_ENTER);
    EXPECT_FALSE(play([&] { smplx(p, cost, p.pr, p.n1); })); // ends in the sixth view
    EXPECT_EQ(mess().find(" Итерация    6.    Цикл: базис итерации 7 уже был на 1-й. "
                          "Продолжение - ESC"),
              0u)
        << mess();
    s.clear();
    for (int k = 0; k < 12; ++k) s.idle(1).key(K_ENTER);
    p.w_oppl = 0;
    ASSERT_TRUE(play([&] {
        ASSERT_TRUE(opplan(p));
        EXPECT_EQ(smplx(p, cost, p.pr, p.n1), End::optimal);
    }));
    EXPECT_NEAR(p.a[p.m + 1][p.n + 1], -1.25, 1e-12);
    EXPECT_NE(mess().find("Решение оптимальное (цикл 1-7, правило наименьшего номера)"),
              std::string::npos)
        << mess();
}

// The methods reach the screen only through their host: with none they run quietly, and a
// host of a test's own sees every message they give.
TEST(Host, TheMethodsNeedNoScreen) {
    struct Record : res::LineHost {
        std::vector<std::string> said;
        void say(int col, const char* text) override {
            said.push_back(std::to_string(col) + ":" + cp::to_utf8(text));
        }
    } rec;
    auto p = std::make_unique<Problem>();
    ASSERT_EQ(load(*p, std::string(LPD_TEST_DATA) + "/corpus/format_example.lp"), Load::ok);
    set_host(nullptr);
    EXPECT_EQ(solve(*p, Method::primal), End::optimal);
    EXPECT_DOUBLE_EQ(p->a[p->m + 1][p->n + 1], 12);
    ASSERT_EQ(load(*p, std::string(LPD_TEST_DATA) + "/corpus/unbounded_max.lp"), Load::ok);
    EXPECT_EQ(solve(*p, Method::primal), End::unbounded); // its key is not waited for
    set_host(&rec);
    ASSERT_EQ(load(*p, std::string(LPD_TEST_DATA) + "/corpus/format_example.lp"), Load::ok);
    EXPECT_EQ(solve(*p, Method::primal), End::optimal);
    set_host(nullptr);
    ASSERT_FALSE(rec.said.empty());
    EXPECT_EQ(rec.said.back(), "20:Решение оптимальное");
    EXPECT_NE(std::find(rec.said.begin(), rec.said.end(), "20:Решение допустимое"),
              rec.said.end()); // the first phase's end
}
