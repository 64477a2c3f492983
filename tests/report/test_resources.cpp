// The resource table, the purchases made in it and the financing volume.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "report/resources.h"
#include "solver/analysis.h"
#include "solver/methods.h"

#include <algorithm>

using namespace ui;

namespace {

// max 3x1 + 5x2: x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18; the optimum 36 at (2, 6).
const char* const product_mix = "max 3 2  3 5 0  1 0 <= 4  0 2 <= 12  3 2 <= 18";

struct Resources : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        lp::an = lp::Analysis{};
    }
    static void solved(const char* text = product_mix) {
        ASSERT_TRUE(lp::read_problem(lp::pb, text));
        ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
        lp::intust(lp::pb);
    }
    // The table and the purchases as the Analysis menu opens them, the keys played into it.
    bool open(std::initializer_list<int> keys = {}) {
        for (int k : keys) s.key(k);
        return play([] {
            ui::work_frame(" Анализ изменения ресурсов"_cp);
            const lp::Problem& p = lp::pb;
            const int mt = std::min<int>(p.m, 10);
            rep::a_tabl(mt);
            rep::vvod_a(3, p.m, mt, 8, 52, 10, 77, mt + 9, 1);
        });
    }
    static std::string cell(int k, int l) { return txt(52 + 9 * l, 9 + k, 8); }
};

} // namespace

TEST_F(Resources, TheTableOfProductMix) {
    solved();
    open();
    expect_rows(3, R"(
║  Кpитеpий          36                    Дополнительные затpаты           0  ║
║ ┌───┬──────────────┬──────────┬─────────────────┬──────────────────────────┐ ║
║ │   │   Основной   │          │Границы интервала│                          │ ║
║ │   │    ресурс    │Двойствен-│   устойчивости  │   Дополнительные ресурсы │ ║
║ │ N ├──────┬───────┤ная оценка├────────┬────────┼────────┬────────┬────────┤ ║
║ │   │запасы│расход │          │ нижняя │верхняя │ запасы │  цены  │закупки │ ║
║ ├───┼──────┼───────┼──────────┼────────┼────────┼────────┼────────┼────────┤ ║
║ │1  │     4│      2│         0│       2│  нет   │        │        │        │ ║
║ │2  │    12│     12│       1.5│       6│      18│        │        │        │ ║
║ │3  │    18│     18│         1│      12│      24│        │        │        │ ║
║ └───┴──────┴───────┴──────────┴────────┴────────┴────────┴────────┴────────┘ ║
║  Объем фининсирования закупок: 0              Заявка на сумму:            0  ║
)");
    EXPECT_EQ(attr(52, 10) >> 4, cfg.fon_mark);  // the cursor on resource 1's extra stock
    EXPECT_EQ(pc::find("интервалы верны").y, 0); // not degenerate
}

TEST_F(Resources, PurchasesWithinTheVolumeBecomePartOfTheProblem) {
    solved();
    lp::an.dfond = 100;
    // Resource 2: 5 more to be had at 2 each; buy 3.
    ASSERT_TRUE(open({K_DOWN, '5', K_RIGHT, '2', K_RIGHT, '3', K_ENTER, K_ESC}));
    lp::Problem& p = lp::pb;
    EXPECT_EQ(p.ent.b[2], 15);
    EXPECT_EQ(p.b0[2], 12); // the stock as entered stays, so a second purchase does not add up
    EXPECT_EQ(p.sol, lp::Sol::none);
    ASSERT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    EXPECT_DOUBLE_EQ(p.a[p.m + 1][p.n + 1], 40.5);
    lp::intust(p);
    open();
    expect_rows(3, R"(
║  Кpитеpий        40.5                    Дополнительные затpаты           6  ║
)"); // the 3 bought beyond the stock as entered, at 2 each
}

TEST_F(Resources, PurchasesCutAndRefused) {
    const struct {
        const char* what;
        double dfond;
        std::vector<int> keys; // on resource 2: stock, price, purchase
        double bought;
        const char* message; // seen on the way, "" for none
    } cases[] = {
        {"no volume cuts a priced purchase to its old value",
         0,
         {'5', K_RIGHT, '2', K_RIGHT, '3', K_ENTER},
         0,
         " Исчерпан объем финансирования"},
        {"the volume allows part of it",
         4,
         {'5', K_RIGHT, '2', K_RIGHT, '3', K_ENTER},
         2,
         " Исчерпан объем финансирования"},
        {"a purchase equal to the stock passes",
         100,
         {'5', K_RIGHT, '2', K_RIGHT, '5', K_ENTER},
         5,
         ""},
        {"one above it is cut to it",
         100,
         {'5', K_RIGHT, '2', K_RIGHT, '7', K_ENTER},
         5,
         " Превышены имеющиеся дополнительные запасы 2-го pecypca"},
        {"a free resource costs nothing from the volume",
         0,
         {'5', K_RIGHT, K_RIGHT, '3', K_ENTER},
         3,
         ""},
        {"a negative purchase is refused",
         100,
         {'5', K_RIGHT, '2', K_RIGHT, '-', '3', K_ENTER},
         0,
         " Отрицательные значения не принимаются"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Once to the message, which waits for a key; once more with that key given.
        for (const bool to_the_end : {false, true}) {
            s.clear();
            solved();
            for (auto& row : lp::pb.d) row[0] = row[1] = row[2] = 0; // kept across reading
            lp::an.dfond = c.dfond;
            s.key(K_DOWN);
            for (int k : c.keys) s.key(k);
            if (to_the_end) s.key(K_ENTER);
            open();
            if (!to_the_end && *c.message) {
                EXPECT_EQ(txt(2, 23, 78).find(c.message), 0u) << txt(2, 23, 78);
            }
        }
        EXPECT_EQ(lp::pb.d[2][2], c.bought);
    }
}

TEST_F(Resources, StockOrPriceAloneChangesNothing) {
    solved();
    lp::an.dfond = 100;
    ASSERT_TRUE(open({K_DOWN, '5', K_RIGHT, '2', K_ESC}));
    EXPECT_EQ(lp::pb.sol, lp::Sol::optimal);
    EXPECT_EQ(lp::pb.ent.b[2], 12);
}

TEST_F(Resources, AnyRequestTotalFollowsPriceEdits) {
    solved();
    lp::pb.d[2][0] = 5, lp::pb.d[2][1] = 2, lp::pb.d[2][2] = 3;
    lp::an.dfond = 100;
    open({K_DOWN, K_RIGHT, '4', K_ENTER});
    EXPECT_EQ(txt(67, 14, 11), "         12");
}

// 12 resources: Down past the page scrolls by a row, Enter on the last visible row does not.
TEST_F(Resources, ScrollingPastTenResources) {
    std::string t = "max 12 1  1 0";
    for (int k = 1; k <= 12; ++k) t += "  1 <= " + std::to_string(k + 10);
    solved(t.c_str());
    std::vector<int> down(10, K_DOWN);
    for (int k : down) s.key(k);
    open();
    EXPECT_EQ(txt(4, 10, 3), "2  "); // the first visible row shows resource 2
    EXPECT_EQ(txt(4, 19, 3), "11 ");
    EXPECT_EQ(attr(52, 19) >> 4, cfg.fon_mark);
    s.clear();
    for (int k : down) s.key(k);
    s.key(K_ENTER).key(K_ENTER);
    open();
    EXPECT_EQ(txt(4, 19, 3), "11 "); // Enter moved nowhere past the last visible row
    EXPECT_EQ(attr(52, 19) >> 4, cfg.fon_mark);
    s.clear();
    for (int k : down) s.key(k);
    s.key(K_DOWN).key(K_UP).key(K_UP);
    for (int k = 0; k < 9; ++k) s.key(K_UP);
    open();
    EXPECT_EQ(txt(4, 10, 3), "1  ");
}

// A degenerate optimum on either side: another basis gives the same optimum, and the stocks'
// intervals are this basis' only.
TEST_F(Resources, ADegenerateOptimumSaysTheIntervalsHoldForItsBasis) {
    const std::string alt_optima =
        testfs::slurp(std::string(LPD_TEST_DATA "/corpus/") + "alt_optima_max.lp");
    const struct {
        const char* what;
        std::string problem;
        const char* note;
    } cases[] = {
        // x1 + x2 <= 2, x1 <= 2: the optimum x1 = 2 leaves the second row's slack basic at 0.
        {"a basic variable at 0", "max 2 2  1 0 0  1 1 <= 2  1 0 <= 2",
         " Базисная переменная равна нулю: интервалы верны лишь для этого базиса"},
        // A non-basic estimate of 0: a stock may leave its interval while its estimate stays.
        {"a non-basic estimate of 0", alt_optima,
         " Нулевые оценки вне базиса: интервалы запасов верны лишь для этого базиса"},
        {"neither", product_mix, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.clear();
        solved(c.problem.c_str());
        open();
        const std::string line = txt(1, 25, 80);
        if (c.note)
            EXPECT_EQ(line, c.note + std::string(80 - cp::from_utf8(c.note).size(), ' '));
        else
            EXPECT_EQ(line.find("верны лишь"), std::string::npos) << line;
    }
}

// The additional costs are what was bought and used: a ">=" row's surplus is not bought.
TEST_F(Resources, AdditionalCostsCountOnlyWhatWasBought) {
    // min 2x1 + 3x2, x1 + x2 >= 4, x1 >= 1: x = (4, 0), row 2 has the surplus 3.
    solved("min 2 2  2 3 0  1 1 >= 4  1 0 >= 1");
    lp::pb.d[2][1] = 5;
    open();
    EXPECT_EQ(txt(44, 3, 34), "Дополнительные затpаты           0");
}

TEST_F(Resources, TheFinancingVolume) {
    const struct {
        std::vector<int> keys;
        double volume;
    } cases[] = {
        {{'2', '5', K_ENTER}, 25},
        {{'-', '4', K_ENTER, K_ESC}, 7}, // refused, the old volume kept
        {{K_ESC}, 7},
    };
    for (const auto& c : cases) {
        s.clear();
        lp::an.dfond = 7;
        for (int k : c.keys) s.key(k);
        const pc::Screen before = pc::scr;
        ASSERT_TRUE(play([] { rep::dopfond(); }));
        EXPECT_EQ(lp::an.dfond, c.volume);
        EXPECT_TRUE(std::equal(&before.c[0][0], &before.c[0][0] + 25 * 80, &pc::scr.c[0][0]));
    }
}

namespace {

// The class's example: 5 of resource 2 at 2 and of resource 3 at 1 are offered, 10 to spend.
void offered(std::initializer_list<std::array<double, 3>> offers) {
    for (auto& row : lp::pb.d) row[0] = row[1] = row[2] = 0; // kept across reading
    int k = 0;
    for (const auto& o : offers) {
        ++k;
        for (int l = 0; l < 3; ++l) lp::pb.d[k][l] = o[size_t(l)];
    }
}

} // namespace

// Beside the student's purchase and its criterion, the best within the volume; it follows
// the offers and prices as they are edited.
TEST_F(Resources, TheBestPurchaseBesideTheStudents) {
    const struct {
        const char* what;
        std::vector<int> keys;
        const char* best;
    } cases[] = {
        {"as offered", {}, " Лучшая закупка (критерий 44.75): 2-го 2.5, 3-го 5"},
        // Resource 3 at 4 is worth a quarter a unit of money, resource 2 three quarters.
        {"a price raised",
         {K_DOWN, K_DOWN, K_RIGHT, '4', K_ENTER},
         " Лучшая закупка (критерий 43.5): 2-го 5"},
        {"nothing offered any more",
         {K_DOWN, '0', K_ENTER, '0', K_ENTER},
         " Лучшая закупка (критерий 36): ничего не покупать"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.clear();
        solved();
        offered({{0, 0, 0}, {5, 2, 5}, {5, 1, 0}});
        lp::apply_purchases(lp::pb); // the student's purchase, solved
        ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
        lp::intust(lp::pb);
        lp::an.dfond = 10;
        for (int k : c.keys) s.key(k);
        open();
        EXPECT_EQ(txt(1, 3, 23), "║  Кpитеpий        43.5");
        EXPECT_EQ(txt(3, 15, 77), c.best + std::string(77 - cp::from_utf8(c.best).size(), ' '));
    }
}

TEST_F(Resources, TheBestPurchaseInFractions) {
    struct On {
        On() { lp::fractions = true; }
        ~On() { lp::fractions = false; }
    } on;
    solved();
    offered({{0, 0, 0}, {5, 3, 0}, {5, 1, 0}});
    lp::an.dfond = 10;
    open();
    const std::string best = " Лучшая закупка (критерий 87/2): 2-го 5/3, 3-го 5";
    EXPECT_EQ(txt(3, 15, 77), best + std::string(77 - cp::from_utf8(best).size(), ' '));
}

// Where the table leaves no rows the message line tells it, again after each step; a purchase
// problem past the limits, or one no purchase makes feasible, is said to be so.
TEST_F(Resources, TheBestPurchaseOnTheMessageLine) {
    auto rows = [](int m) {
        std::string t = "max " + std::to_string(m) + " 1  1 0";
        for (int k = 1; k <= m; ++k) t += "  1 <= " + std::to_string(k + 10);
        return t;
    };
    const struct {
        const char* what;
        std::string problem;
        std::vector<int> keys;
        const char* line;
    } cases[] = {
        {"12 resources", rows(12), {K_ENTER, K_ENTER}, " Лучшая закупка (критерий 11.5): 1-го 0.5"},
        // 59 rows, one offer: its column, the volume's row and the offer's row make 61.
        {"too large", rows(59), {}, " Лучшая закупка не ищется: ее задача 61 x 2 больше 60 x 129"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.clear();
        solved(c.problem.c_str());
        offered({{3, 1, 0}});
        lp::an.dfond = 0.5;
        for (int k : c.keys) s.key(k);
        open();
        EXPECT_EQ(txt(2, 23, 78), c.line + std::string(78 - cp::from_utf8(c.line).size(), ' '));
    }
}

// The student bought 2 of resource 2, which made x >= 5 feasible; the offer is down to 1 since.
TEST_F(Resources, NoPurchaseMakesAPlan) {
    ASSERT_TRUE(lp::read_problem(lp::pb, "max 2 1  1 0  1 >= 5  1 <= 3"));
    offered({{0, 0, 0}, {2, 0, 2}});
    lp::apply_purchases(lp::pb);
    ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
    lp::intust(lp::pb);
    lp::pb.d[2][0] = 1;
    open();
    EXPECT_EQ(txt(3, 14, 55), " Лучшей закупки нет: ни при одной нет допустимого плана");
}
