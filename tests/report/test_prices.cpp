// The price analysis' two views, driven by key scripts: the intervals table and the
// price-change editor with its recomputation and its question on leaving.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "report/prices.h"
#include "result/analysis_notes.h"
#include "solver/analysis.h"
#include "solver/methods.h"
#include "ui/help.h"

#include <functional>

using namespace ui;

namespace {

// max 3x1 + 2x2 + x3 + x4 with x1 + x2 + x4 <= 4, x1 + 3x2 + x4 <= 9, x1 <= 3, x3 = 2: the
// optimum (3, 1, 2, 0) with F = 13; x4 and the slacks x5 and x7 are out of the basis, x3 is
// basic in a row of its own.
const std::string MIX =
    "max 4 4  3 2 1 1 0  1 1 0 1 <= 4  1 3 0 1 <= 9  1 0 0 0 <= 3  0 0 1 0 == 2";

std::string corpus(const char* file) {
    return testfs::slurp(std::string(LPD_TEST_DATA "/corpus/") + file);
}
const std::string MIN_TWO_GE = corpus("min_two_ge.lp");     // min with two ">=" rows: artificials
const std::string ALT_OPTIMA = corpus("alt_optima_max.lp"); // a non-basic estimate of 0
const std::string PRODUCT_MIX = corpus("product_mix.lp");   // max 3x1 + 5x2, three "<=" rows
// max 3x1 + 9x2, x1 + 4x2 <= 8, x1 + 2x2 <= 4: the optimum (0, 2) with x1 basic at 0.
const std::string DEGENERATE_VERTEX = corpus("degenerate_vertex.lp");

// 15 main variables and 10 "<=" rows: 25 columns, over two pages of either view.
std::string wide() {
    std::string t = "max 10 15 ";
    for (int j = 1; j <= 15; ++j) t += " 1";
    t += " 0";
    for (int i = 1; i <= 10; ++i) {
        t += " ";
        for (int j = 1; j <= 15; ++j) t += j == i || j == 10 + (i - 1) % 5 + 1 ? " 1" : " 0";
        t += " <= " + std::to_string(i);
    }
    return t;
}

enum View { TABLE, EDITOR };
const int FIRST_ROW[2] = {9, 10}; // screen row of each view's first table row
const int PAGE[2] = {12, 11};     // rows each view shows

struct Prices : UiTest {
    lp::Problem& p = lp::pb;
    void SetUp() override {
        UiTest::SetUp();
        lp::an = lp::Analysis{};
    }
    void solved(const std::string& text) {
        ASSERT_TRUE(lp::read_problem(p, text));
        ASSERT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    }
    // A view on its work frame, as the Analysis menu opens it, with the status line's hints
    // that the menu shows beside it: true when it ended before the keys did.
    bool open(View v, const std::vector<int>& keys) {
        for (int k : keys) s.key(k);
        return play([v] {
            work_frame("Анализ"_cp);
            status_note("F1 Помощь"_cp);
            if (v == TABLE)
                rep::a_tabl_c();
            else
                rep::vvod_c(6);
        });
    }
    static std::string mess() { return txt(2, 23, 78); }
    // A text as the message line shows it: padded to its 78 columns.
    static std::string pad(const std::string& t) {
        return t + std::string(78 - cp::from_utf8(t).size(), ' ');
    }
    static int marked() { return cfg.fon_mark << 4 | cfg.color_mark; }
};

std::vector<int> times(int key, int count) { return std::vector<int>(size_t(count), key); }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Cases print as their names.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* o) { *o << c.name; }
template <class Case> std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

} // namespace

TEST_F(Prices, TheIntervalsTable) {
    solved(MIX);
    open(TABLE, {});
    expect_rows(3, R"(
║ ┌────────────────┬─────────────┬─────────────┬─────────────────────────────┐ ║
║ │   Переменная   │ Коэффициент │    Оценка   │Границы интервала устойчивос-│ ║
║ │       Xj       │  критерия   │  переменной │ ти решения к изменению цены │ ║
║ ├─────┬──────────┤             │             ├──────────────┬──────────────┤ ║
║ │  N  │ значение │     Сj      │    dF/dXj   │    нижняя    │    верхняя   │ ║
║ ├─────┼──────────┼─────────────┼─────────────┼──────────────┼──────────────┤ ║
║ │ x1  │        3 │          3  │          0  │          2   │      нет     │ ║
║ │ x2  │        1 │          2  │          0  │          1   │          3   │ ║
║ │ x3  │        2 │          1  │          0  │      нет     │      нет     │ ║
║ │ x4  │        0 │          1  │          1  │      нет     │          2   │ ║
║ │дx5  │        0 │          0  │          2  │      нет     │          2   │ ║
║ │дx6  │        3 │          0  │          0  │       -0.5   │        0.5   │ ║
║ │дx7  │        0 │          0  │          1  │      нет     │          1   │ ║
║ └─────┴──────────┴─────────────┴─────────────┴──────────────┴──────────────┘ ║
)");
    EXPECT_EQ(mess(), pad(" дx - дополнительная переменная ограничения"));
}

TEST_F(Prices, ThePriceChangeTable) {
    solved(MIX);
    open(EDITOR, {});
    expect_rows(3, R"(
║   Критерий             13  дx - дополнительная переменная ограничения        ║
║ ┌────────────────┬───────────┬────────────┬─────────────────────┬──────────┐ ║
║ │   Переменная   │Коэффициент│   Оценка   │ Границы интервала   │  Прирост │ ║
║ │       Xj       │  критерия │ переменной │устойчивости решения │  коэффи- │ ║
║ ├─────┬──────────┤           │            ├──────────┬──────────┤  циента  │ ║
║ │  N  │ значение │    Cj     │   dF/dXj   │  нижняя  │  верхняя │ критерия │ ║
║ ├─────┼──────────┼───────────┼────────────┼──────────┼──────────┼──────────┤ ║
║ │ x1  │       3  │        3  │            │       2  │    нет   │          │ ║
║ │ x2  │       1  │        2  │            │       1  │       3  │          │ ║
║ │ x3  │       2  │        1  │            │    нет   │    нет   │          │ ║
║ │ x4  │          │        1  │        1   │    нет   │       2  │          │ ║
║ │дx5  │          │           │        2   │    нет   │       2  │          │ ║
║ │дx6  │       3  │           │            │    -0.5  │     0.5  │          │ ║
║ │дx7  │          │           │        1   │    нет   │       1  │          │ ║
║ └─────┴──────────┴───────────┴────────────┴──────────┴──────────┴──────────┘ ║
)");
    EXPECT_EQ(mess(), pad(" Решение оптимальное"));
}

namespace {

struct Sides {
    const char* name;
    const std::string& problem;
    int j;
    const char* lower;
    const char* upper;
};
struct PriceSides : Prices, ::testing::WithParamInterface<Sides> {};
const Sides sides[] = {
    {"MaxNonBasicIsOpenBelow", MIX, 4, "   нет  ", "       2"},        // estimate 1 + price 1
    {"MinNonBasicIsOpenAbove", MIN_TWO_GE, 1, "       2", "   нет  "}, // -1 + 3
    {"BasicWithNoNeighboursIsOpenBothWays", MIX, 3, "   нет  ", "   нет  "},
    // The artificial columns of its ">=" row would pin it to [0, 0].
    {"MinBasicIsBoundedByMainAndSlackColumnsOnly", MIN_TWO_GE, 2, "       0", "       3"},
};

} // namespace

TEST_P(PriceSides, InTheIntervalsTable) {
    const Sides& c = GetParam();
    solved(c.problem);
    open(TABLE, {});
    const int y = FIRST_ROW[TABLE] + c.j - 1;
    EXPECT_EQ(txt(52, y, 8), c.lower);
    EXPECT_EQ(txt(67, y, 8), c.upper);
}
INSTANTIATE_TEST_SUITE_P(Prices, PriceSides, ::testing::ValuesIn(sides), case_name<Sides>);

namespace {

// Keys for a view showing `rows` rows, and where they leave either view: the column on its
// first row and the current column.
struct Paging {
    const char* name;
    std::function<std::vector<int>(int rows)> keys;
    int top[2], cur[2];
};
struct PricePaging : Prices, ::testing::WithParamInterface<std::tuple<Paging, View>> {};
const Paging paging[] = {
    {"DownToTheLastRow", [](int r) { return times(K_DOWN, r - 1); }, {1, 1}, {12, 11}},
    {"DownOnTheLastRowScrolls", [](int r) { return times(K_DOWN, r); }, {2, 2}, {13, 12}},
    {"UpOnTheFirstRowScrolls",
     [](int r) { return std::vector<int>{K_END} + times(K_UP, r); },
     {13, 14},
     {13, 14}},
    {"PgDnStartsAtTheLastRowShown",
     [](int) { return std::vector<int>{K_PGDN}; },
     {12, 11},
     {12, 11}},
    {"PgDnStopsAtTheLastPage",
     [](int) {
         return std::vector<int>{K_PGDN, K_PGDN};
     },
     {14, 15},
     {14, 15}},
    {"PgDnOnTheLastPageGoesToTheLastRow",
     [](int) {
         return std::vector<int>{K_PGDN, K_PGDN, K_PGDN};
     },
     {14, 15},
     {25, 25}},
    {"PgDnKeepsARowThatStaysShown",
     [](int) { return std::vector<int>{K_PGDN} + times(K_DOWN, 5) + std::vector<int>{K_PGDN}; },
     {14, 15},
     {17, 16}},
    {"PgUpEndsAtTheFirstRowShown",
     [](int) {
         return std::vector<int>{K_END, K_PGUP};
     },
     {3, 5},
     {14, 15}},
    {"PgUpOnTheFirstPageGoesToTheFirstRow",
     [](int) {
         return std::vector<int>{K_DOWN, K_DOWN, K_PGUP};
     },
     {1, 1},
     {1, 1}},
    {"End", [](int) { return std::vector<int>{K_END}; }, {14, 15}, {25, 25}},
    {"CtrlPgDn", [](int) { return std::vector<int>{K_CTRL_PGDN}; }, {14, 15}, {25, 25}},
    {"Home",
     [](int) {
         return std::vector<int>{K_END, K_HOME};
     },
     {1, 1},
     {1, 1}},
    {"CtrlPgUp",
     [](int) {
         return std::vector<int>{K_END, K_CTRL_PGUP};
     },
     {1, 1},
     {1, 1}},
};

} // namespace

TEST_P(PricePaging, ShowsThePageAndTheCurrentRow) {
    const auto& [c, v] = GetParam();
    solved(wide());
    ASSERT_EQ(p.n, 25);
    open(v, c.keys(PAGE[v]));
    for (int k = 0; k < PAGE[v]; ++k) {
        char label[8];
        std::snprintf(label, sizeof label, "x%-3d", c.top[v] + k);
        EXPECT_EQ(txt(5, FIRST_ROW[v] + k, 4), label) << "row " << k + 1;
    }
    // The intervals table marks the current row, the editor its increment field.
    const int y = FIRST_ROW[v] + c.cur[v] - c.top[v];
    const int x = v == TABLE ? 4 : 70;
    for (int row = FIRST_ROW[v]; row < FIRST_ROW[v] + PAGE[v]; ++row)
        EXPECT_EQ(attr(x, row) == marked(), row == y) << "row " << row;
}
INSTANTIATE_TEST_SUITE_P(Prices, PricePaging,
                         ::testing::Combine(::testing::ValuesIn(paging),
                                            ::testing::Values(TABLE, EDITOR)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) +
                                    (std::get<1>(i.param) == TABLE ? "_table" : "_editor");
                         });

TEST_F(Prices, EnterInTheEditorGoesOnAsDown) {
    solved(wide());
    open(EDITOR, times(K_ENTER, PAGE[EDITOR]));
    EXPECT_EQ(txt(4, FIRST_ROW[EDITOR], 5), " x2  ");
    EXPECT_EQ(attr(70, FIRST_ROW[EDITOR] + PAGE[EDITOR] - 1), marked());
}

namespace {

// Increments tried with F9: the criterion, the verdict, and the intervals recomputed about
// the new estimates: each price's interval is where that price, its increment included, may
// lie, so x1's stays where it was as long as no other price moves.
struct Tried {
    const char* name;
    const std::string& problem;
    std::vector<int> keys;
    const char* criterion;
    const char* verdict;
    const char* x1_lower;
    const char* x1_upper;
    const char* x2_upper;
};
struct PriceTrial : Prices, ::testing::WithParamInterface<Tried> {};
const char* const OPTIMAL = " Решение оптимальное";
const char* const OUTSIDE = " Изменения коэффициентов находятся вне области устойчивости решения";
const char* const OTHER_BASIS = " Решение остается оптимальным, но при другом базисе";
const Tried tried[] = {
    {"NoIncrementGivesBackTheOptimum",
     MIX,
     {'-', '2', K_F9, '0', K_F9},
     "13",
     OPTIMAL,
     "     2",
     "  нет ",
     "     3"},
    {"InsideTheInterval", MIX, {'1', K_F9}, "16", OPTIMAL, "     2", "  нет ", "     4"},
    {"BelowTheInterval", MIX, {'-', '2', K_F9}, "7", OUTSIDE, "     2", "  нет ", "     1"},
    // max 3x1 + 5x2: x1 may cost 0 to 7.5 whatever else (c2 >= 2/3 c1) holds.
    {"TheIntervalOfTheTriedPrice",
     PRODUCT_MIX,
     {'4', K_F9},
     "44",
     OPTIMAL,
     "      ",
     "   7.5",
     "  нет "},
    // x1 basic at 0: at c2 = 13 the basis wants c1 in [c2/4, c2/2], yet (0, 2) stays optimal.
    {"ADegeneratePlanOutlivesItsBasis",
     DEGENERATE_VERTEX,
     {K_DOWN, '4', K_F9},
     "26",
     OTHER_BASIS,
     "  3.25",
     "   6.5",
     "    12"},
    // The artificial columns' estimates have the wrong sign for a min, and do not count.
    {"ArtificialColumnsAreNotJudged",
     MIN_TWO_GE,
     {K_F9},
     "8",
     OPTIMAL,
     "     2",
     "  нет ",
     "     3"},
};

} // namespace

TEST_P(PriceTrial, F9Recomputes) {
    const Tried& c = GetParam();
    solved(c.problem);
    open(EDITOR, c.keys);
    char crit[40];
    std::snprintf(crit, sizeof crit, "  Критерий   %12s", c.criterion);
    EXPECT_EQ(txt(3, 3, 25), crit);
    EXPECT_EQ(mess(), pad(c.verdict));
    EXPECT_EQ(txt(48, 10, 6), c.x1_lower);
    EXPECT_EQ(txt(59, 10, 6), c.x1_upper);
    EXPECT_EQ(txt(59, 11, 6), c.x2_upper);
    EXPECT_EQ(attr(70, FIRST_ROW[EDITOR]), marked()); // back on the first column
}
INSTANTIATE_TEST_SUITE_P(Prices, PriceTrial, ::testing::ValuesIn(tried), case_name<Tried>);

TEST_F(Prices, LeavingWithNoIncrementAsksNothing) {
    solved(MIX);
    EXPECT_TRUE(open(EDITOR, {'5', K_BS, K_ESC}));
    EXPECT_EQ(p.ent.c[1], 3);
    EXPECT_EQ(p.sol, lp::Sol::optimal);
}

TEST_F(Prices, LeavingWithAnIncrementAsksWhetherToKeepIt) {
    solved(MIX);
    EXPECT_FALSE(open(EDITOR, {'1', K_ESC}));
    EXPECT_EQ(txt(33, 2, 18), " Новый вектор цен ");
    EXPECT_EQ(txt(2, 23, 56), " Хотите зафиксировать изменение вектора цен:   Да / Нет ");
    EXPECT_EQ(attr(48, 23), marked());
    EXPECT_NE(attr(53, 23), marked());
}

namespace {

struct Answer {
    const char* name;
    std::vector<int> keys; // after Esc has left the editor with x1's price raised by 1
    bool adopted;
};
struct PriceAnswer : Prices, ::testing::WithParamInterface<Answer> {};
const Answer answers[] = {
    {"Yes", {K_ENTER}, true},
    {"No", {K_RIGHT, K_ENTER}, false},
    {"EscIsNo", {K_ESC}, false},
};

} // namespace

TEST_P(PriceAnswer, DecidesThePrices) {
    const Answer& c = GetParam();
    solved(MIX);
    const int m = p.m, n = p.n;
    // F9 leaves the objective row of the tried prices; leaving puts the one of c back.
    ASSERT_TRUE(open(EDITOR, std::vector<int>{'1', K_F9, K_ESC} + c.keys));
    EXPECT_EQ(p.ent.c[1], c.adopted ? 4 : 3);
    EXPECT_EQ(p.c[1], c.adopted ? 4 : 3);
    EXPECT_EQ(p.ent.c[2], 2);
    EXPECT_EQ(p.sol, c.adopted ? lp::Sol::none : lp::Sol::optimal);
    EXPECT_EQ(p.a[m + 1][n + 1], c.adopted ? 16 : 13);
    EXPECT_EQ(p.a[m + 1][7], c.adopted ? 2 : 1); // x7's estimate: x1's price less x2's
    EXPECT_EQ(mess(), std::string(78, ' '));
    // The increments start at 0 each time the editor opens.
    EXPECT_TRUE(open(EDITOR, {K_ESC}));
}
INSTANTIATE_TEST_SUITE_P(Prices, PriceAnswer, ::testing::ValuesIn(answers), case_name<Answer>);

TEST_F(Prices, SlackRowsTakeNoIncrement) {
    solved(MIX);
    ASSERT_EQ(p.ent.n, 4);
    const std::vector<int> to_x5 = times(K_DOWN, 4);
    EXPECT_FALSE(open(EDITOR, to_x5 + std::vector<int>{'7'}));
    EXPECT_EQ(txt(70, 14, 7), "       ");
    EXPECT_EQ(attr(70, 14), marked());
    EXPECT_TRUE(open(EDITOR, to_x5 + std::vector<int>{'7', K_F9, K_ESC})); // nothing to ask
    for (int j = 1; j <= p.n; ++j) EXPECT_EQ(lp::an.dc[j], 0) << j;
    EXPECT_EQ(p.ent.c[1], 3);
}

namespace {

struct Degenerate {
    const char* name;
    const std::string& problem;
    std::vector<int> keys;
    const char* note; // nullptr: the view's own hints
};
struct PriceNote : Prices, ::testing::WithParamInterface<std::tuple<Degenerate, View>> {};
const char* const DUAL_NOTE =
    " Нулевые оценки вне базиса: интервалы цен верны лишь для этого базиса";
const char* const PRIMAL_NOTE =
    " Базисная переменная равна нулю: интервалы верны лишь для этого базиса";
const Degenerate degenerate[] = {
    {"ADualDegenerateOptimum", ALT_OPTIMA, {}, DUAL_NOTE},
    // A price may leave its interval while the plan stays optimal on another basis.
    {"APrimalDegenerateOptimum", DEGENERATE_VERTEX, {}, PRIMAL_NOTE},
    {"ANonDegenerateOne", MIX, {}, nullptr},
};
// x4's price raised to its worth: its estimate becomes 0; back at 0 it is 1 again.
const Degenerate tried_degenerate[] = {
    {"TriedPricesMakeIt", MIX, {K_DOWN, K_DOWN, K_DOWN, '1', K_F9}, DUAL_NOTE},
    {"TriedPricesUnmakeIt",
     MIX,
     {K_DOWN, K_DOWN, K_DOWN, '1', K_F9, K_DOWN, K_DOWN, K_DOWN, '0', K_F9},
     nullptr},
};

} // namespace

TEST_P(PriceNote, OnTheStatusLine) {
    const auto& [c, v] = GetParam();
    solved(c.problem);
    open(v, c.keys);
    const std::string hints =
        v == TABLE ? " F1 Помощь  ↑↓,PgUp,PgDn Перемещение  Esc Выход"
                   : " F1 Помощь  F9 Пересчет  ↑↓,PgUp,PgDn Перемещение  Enter Ввод  Esc Выход";
    const std::string shown = c.note ? c.note : hints;
    EXPECT_EQ(txt(1, 25, 80), shown + std::string(80 - cp::from_utf8(shown).size(), ' '));
    // Left (tried prices not taken), the view gives the line back to the menu's hints.
    s.clear();
    ASSERT_TRUE(open(v, c.keys + std::vector<int>{K_ESC, K_ESC}));
    EXPECT_EQ(txt(1, 25, 10), "F1 Помощь ");
}
INSTANTIATE_TEST_SUITE_P(Prices, PriceNote,
                         ::testing::Combine(::testing::ValuesIn(degenerate),
                                            ::testing::Values(TABLE, EDITOR)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) +
                                    (std::get<1>(i.param) == TABLE ? "_table" : "_editor");
                         });
INSTANTIATE_TEST_SUITE_P(Tried, PriceNote,
                         ::testing::Combine(::testing::ValuesIn(tried_degenerate),
                                            ::testing::Values(EDITOR)),
                         [](const auto& i) { return std::string(std::get<0>(i.param).name); });

// min 3x1 + 2x2 with two ">=" rows and a "<=" one: the plan search's two artificial
// columns x6 and x7 have no price and are not listed; the slack columns are marked.
TEST_F(Prices, ArtificialColumnsAreNotListed) {
    solved(MIN_TWO_GE);
    ASSERT_EQ(p.n, 7);
    ASSERT_EQ(p.n1, 5);
    for (View v : {TABLE, EDITOR}) {
        SCOPED_TRACE(v == TABLE ? "table" : "editor");
        s.clear();
        open(v, times(K_DOWN, 9));
        const int y = FIRST_ROW[v];
        const char* const labels[] = {" x1  ", " x2  ", "дx3  ", "дx4  ", "дx5  "};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(txt(4, y + k, 5), labels[k]) << k;
        EXPECT_EQ(txt(3, y + 5, 7), "└─────┴");
        EXPECT_EQ(attr(v == TABLE ? 4 : 70, y + 4), marked()); // Down stops at the last one
    }
    s.clear();
    open(TABLE, {});
    EXPECT_EQ(mess(),
              pad(" дx - дополнительная переменная ограничения; искусственные не показаны"));
}

TEST_F(Prices, LeaveTheSharedGeometryAlone) {
    solved(wide());
    geo.lw = 8, geo.mt = 10, geo.nt = 3, geo.first_str = 4, geo.key_str = 5;
    for (View v : {TABLE, EDITOR}) {
        open(v, {K_DOWN, K_PGDN, K_END, K_ESC});
        EXPECT_EQ(geo.lw, 8);
        EXPECT_EQ(geo.mt, 10);
        EXPECT_EQ(geo.nt, 3);
        EXPECT_EQ(geo.first_str, 4);
        EXPECT_EQ(geo.key_str, 5);
    }
}
