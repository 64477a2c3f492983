// The new-problem dialog: the two counts with their limits, the criterion, and the empty
// problem it leaves behind; Esc in a count keeps the problem the user had.
#include "../common/files.h"
#include "../common/fixture.h"
#include "editor/newtask.h"
#include "model/files.h"
#include "model/problem.h"
#include "solver/methods.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace ui;

namespace {

struct NewTask : UiTest {
    testfs::WorkDir work;
    int returned = -1;

    // Plays the keys into the dialog; false when the dialog still waits for a key.
    bool run() {
        returned = -1;
        return play([this] { returned = ed::vvod_const(); });
    }
    std::string mess() { return txt(2, 23, 78); }
    static std::string blank_line() { return std::string(78, ' '); }
    static int marked() { return (cfg.fon_menu_i << 4) | cfg.color_menu_i; }
    static int plain() { return (cfg.fon_menu << 4) | cfg.color_menu; }
    // A problem read in, with names of its own: what the dialog must keep or clear.
    static void current(const char* text) {
        ASSERT_TRUE(lp::read_problem(lp::pb, text));
        lp::pb.namex[1] = "old1", lp::pb.namex[2] = "old2";
    }
};

const char* const four_by_five = "min 4 5  1 2 3 4 5 6"
                                 "  1 2 3 4 5 >= 7  2 3 4 5 6 <= 80"
                                 "  3 4 5 6 7 == 27  4 5 6 7 8 >= 10";

} // namespace

TEST_F(NewTask, DialogLayout) {
    s.text("2").key(K_ENTER).text("3").key(K_ENTER); // stops at the criterion
    EXPECT_FALSE(run());
    EXPECT_EQ(pc::find("Блок ввода").y, 2);
    expect_rows(4, R"(
║                     ╔════════════════════════════════════════════════╗       ║
║                     ║ Введите число ограничений         : 2          ║       ║
║                     ║ Введите число основных переменных : 3          ║       ║
║                     ║ Выберите тип критерия             :  max / min ║       ║
║                     ╚════════════════════════════════════════════════╝       ║
)");
    EXPECT_EQ(attr(61, 7), marked()); // " max " preselected for a fresh start
    EXPECT_EQ(attr(67, 7), plain());
}

// A count over its limit is refused with the limit named, then asked again; the limit itself
// is accepted.
TEST_F(NewTask, CountsOverTheLimit) {
    struct Case {
        const char* before; // keys typed before the count under test
        const char* over;
        const char* limit;
        const char* message;
        int row;
    } cases[] = {
        {"", "61", "60", " Превышено допустимое (60) число ограничений. Продолжение-любая клавиша.",
         5},
        {"2", "130", "129",
         " Превышено допустимое (129) число переменных. Продолжение-любая клавиша.", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        auto before = [&] {
            if (*c.before) s.text(c.before).key(K_ENTER);
        };
        SetUp();
        before();
        s.text(c.over).key(K_ENTER);
        EXPECT_FALSE(run());
        EXPECT_EQ(mess().find(c.message), 0u) << mess();
        // Any key: the message goes, the same question waits again.
        SetUp();
        before();
        s.text(c.over).key(K_ENTER).key('x');
        EXPECT_FALSE(run());
        EXPECT_EQ(mess(), blank_line());
        EXPECT_EQ(txt(61, c.row, 4), "    ");
        EXPECT_EQ(pc::find("Выберите тип критерия").y, 0);
        if (c.row == 5) { EXPECT_EQ(pc::find("Введите число основных переменных").y, 0); }
        // The limit is accepted.
        SetUp();
        before();
        s.text(c.over).key(K_ENTER).key('x').text(c.limit).key(K_ENTER);
        if (c.row == 5) s.text("2").key(K_ENTER);
        s.key(K_ENTER);
        EXPECT_TRUE(run());
        EXPECT_EQ(returned, 1);
        EXPECT_EQ(c.row == 5 ? lp::pb.m : lp::pb.n, std::atoi(c.limit));
        EXPECT_EQ(c.row == 5 ? lp::pb.ent.m : lp::pb.ent.n, std::atoi(c.limit));
    }
}

// Zero, a negative count or no number at all: asked again, with nothing said.
TEST_F(NewTask, CountsThatAreNoCountAskAgain) {
    for (int row : {5, 6})
        for (const char* typed : {"0", "-3", "ab"}) {
            SCOPED_TRACE(std::string(typed) + " on row " + std::to_string(row));
            SetUp();
            if (row == 6) s.text("2").key(K_ENTER);
            s.text(typed).key(K_ENTER);
            EXPECT_FALSE(run());
            EXPECT_EQ(mess(), blank_line());
            EXPECT_EQ(txt(61, row, 4), "    "); // the field cleared for the next answer
            EXPECT_EQ(pc::find("Выберите тип критерия").y, 0);
            SetUp();
            if (row == 6) s.text("2").key(K_ENTER);
            s.text(typed).key(K_ENTER).text("4").key(K_ENTER);
            if (row == 5) s.text("3").key(K_ENTER);
            s.key(K_ENTER);
            EXPECT_TRUE(run());
            EXPECT_EQ(returned, 1);
            EXPECT_EQ(lp::pb.m, row == 5 ? 4 : 2);
            EXPECT_EQ(lp::pb.n, row == 5 ? 3 : 4);
        }
}

// Esc at any of the three questions: the problem, its tableau, its solution and its names
// stay as they were.
TEST_F(NewTask, EscInACountKeepsTheProblem) {
    struct Case {
        const char* name;
        std::vector<const char*> texts; // each typed and ended with Enter, the last with Esc
    } cases[] = {
        {"a value over the limit, then Esc", {"999"}},
        {"Esc in the first field", {""}},
        {"Esc in the second field", {"5", ""}},
        {"a value, then Esc in the second field", {"5", "12"}},
        {"Esc at the criterion", {"5", "3", ""}},
        {"the other criterion highlighted, then Esc", {"5", "3", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        current("max 2 3  3 2 4 1  1 1 2 <= 4  2 1 3 >= 5");
        EXPECT_TRUE(play([] { lp::solve(lp::pb, lp::Method::primal); }));
        ASSERT_EQ(lp::pb.sol, lp::Sol::optimal);
        const auto kept = std::make_unique<lp::Problem>(lp::pb);
        const lp::Problem& before = *kept;
        for (size_t k = 0; k < c.texts.size(); ++k) {
            s.text(c.texts[k]);
            s.key(k + 1 < c.texts.size() ? K_ENTER : K_ESC);
        }
        EXPECT_TRUE(run());
        EXPECT_EQ(returned, 0);
        const lp::Problem& p = lp::pb;
        EXPECT_EQ(lp::write_problem(p), lp::write_problem(before));
        EXPECT_EQ(p.m, before.m);
        EXPECT_EQ(p.n, before.n); // the tableau's, slack columns included
        EXPECT_EQ(p.sol, lp::Sol::optimal);
        EXPECT_STREQ(p.tip, "max");
        EXPECT_EQ(p.pr, -1);
        EXPECT_EQ(p.namex[1], "old1");
        EXPECT_EQ(std::memcmp(p.a, before.a, sizeof p.a), 0);
        EXPECT_EQ(std::memcmp(p.xopt, before.xopt, sizeof p.xopt), 0);
        EXPECT_EQ(std::memcmp(p.s, before.s, sizeof p.s), 0);
        EXPECT_EQ(std::memcmp(p.ent.a, before.ent.a, sizeof p.ent.a), 0);
        EXPECT_EQ(std::memcmp(p.ent.b, before.ent.b, sizeof p.ent.b), 0);
        EXPECT_EQ(std::memcmp(p.ent.c, before.ent.c, sizeof p.ent.c), 0);
        EXPECT_EQ(std::memcmp(p.ent.s, before.ent.s, sizeof p.ent.s), 0);
    }
}

// The relations follow the criterion chosen, which starts at the current one.
TEST_F(NewTask, RelationsFollowTheCriterion) {
    struct Case {
        const char* current; // nullptr: no problem yet
        std::vector<int> choice;
        const char *tip, *rel;
        int pr;
    } cases[] = {
        {nullptr, {K_ENTER}, "max", "<=", -1},
        {four_by_five, {K_ENTER}, "min", ">=", 1},
        {four_by_five, {K_SPACE, K_ENTER}, "max", "<=", -1},
        {"max 1 1  1 0  1 <= 1", {K_RIGHT, K_ENTER}, "min", ">=", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current ? c.current : "none") + " -> " + c.tip);
        SetUp();
        if (c.current) current(c.current);
        const bool min_now = lp::pb.pr == 1;
        s.text("3").key(K_ENTER).text("2").key(K_ENTER);
        EXPECT_FALSE(run());
        EXPECT_EQ(attr(67, 7), min_now ? marked() : plain()); // the current criterion first
        EXPECT_EQ(attr(61, 7), min_now ? plain() : marked());
        SetUp();
        if (c.current) current(c.current);
        s.text("3").key(K_ENTER).text("2").key(K_ENTER);
        for (int k : c.choice) s.key(k);
        EXPECT_TRUE(run());
        EXPECT_EQ(returned, 1);
        const lp::Problem& p = lp::pb;
        EXPECT_STREQ(p.tip, c.tip);
        EXPECT_EQ(p.pr, c.pr);
        EXPECT_STREQ(p.ent.tip, c.tip);
        EXPECT_EQ(p.ent.pr, c.pr);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_STREQ(p.s[i], c.rel) << i;
            EXPECT_STREQ(p.ent.s[i], c.rel) << i;
        }
    }
}

// Whatever the problem before, smaller or larger, the new one is all zeros in the tableau
// and as entered, with no solution, and it is what would be saved.
TEST_F(NewTask, TheNewProblemIsEmpty) {
    struct Case {
        const char* before;
        int m, n;
        const char* file;
    } cases[] = {
        {four_by_five, 3, 3,
         "    min       3       3 \r\n      0       0       0       0 \r\n"
         "      0       0       0      >=       0\r\n      0       0       0      >=       0\r\n"
         "      0       0       0      >=       0"},
        {"max 1 1  5 9  2 <= 3", 2, 2,
         "    max       2       2 \r\n      0       0       0 \r\n"
         "      0       0      <=       0\r\n      0       0      <=       0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        current(c.before);
        ASSERT_TRUE(play([] { lp::solve(lp::pb, lp::Method::primal); }));
        s.text(std::to_string(c.m)).key(K_ENTER).text(std::to_string(c.n)).key(K_ENTER);
        s.key(K_ENTER);
        EXPECT_TRUE(run());
        EXPECT_EQ(returned, 1);
        const lp::Problem& p = lp::pb;
        EXPECT_EQ(lp::write_problem(p), c.file);
        EXPECT_EQ(p.m, c.m);
        EXPECT_EQ(p.n, c.n); // no slack columns of the old tableau
        EXPECT_EQ(p.ent.m, c.m);
        EXPECT_EQ(p.ent.n, c.n);
        EXPECT_EQ(p.sol, lp::Sol::none);
        EXPECT_EQ(p.w_oppl, 0);
        for (int i = 1; i <= c.m + 1; ++i)
            for (int j = 1; j <= c.n + 1; ++j) EXPECT_EQ(p.a[i][j], 0) << i << ", " << j;
        for (int i = 1; i <= c.m; ++i) {
            EXPECT_EQ(p.b[i], 0) << i;
            EXPECT_EQ(p.b0[i], 0) << i;
            for (int j = 1; j <= c.n; ++j) EXPECT_EQ(p.ent.a[i][j], 0) << i << ", " << j;
            EXPECT_EQ(p.ent.b[i], 0) << i;
        }
        for (int j = 1; j <= c.n + 1; ++j) {
            EXPECT_EQ(p.c[j], 0) << j; // the constant term too
            EXPECT_EQ(p.ent.c[j], 0) << j;
            EXPECT_EQ(p.xopt[j], 0) << j;
        }
    }
}

// The names come from the names file of the problem's name, for the new number of variables.
TEST_F(NewTask, NamesFromTheNamesFile) {
    std::ofstream("plan.nam") << "3 Стулья Столы Шкафы";
    struct Case {
        const char* before; // nullptr: the program just started
        int n;
    } cases[] = {{nullptr, 3}, {"max 1 1  1 0  1 <= 1", 3}, {four_by_five, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "at start");
        SetUp();
        if (c.before) current(c.before);
        lp::pb.name_task = "plan";
        s.text("2").key(K_ENTER).text(std::to_string(c.n)).key(K_ENTER).key(K_ENTER);
        EXPECT_TRUE(run());
        const lp::Problem& p = lp::pb;
        EXPECT_EQ(p.namex[1], "Стулья"_cp);
        EXPECT_EQ(p.namex[2], "Столы"_cp);
        if (c.n >= 3) { EXPECT_EQ(p.namex[3], "Шкафы"_cp); }
        EXPECT_EQ(p.lenx, 6);
    }
    // No names file: no names, none kept from the problem before.
    SetUp();
    current(four_by_five);
    lp::pb.name_task = "other";
    s.text("2").key(K_ENTER).text("2").key(K_ENTER).key(K_ENTER);
    EXPECT_TRUE(run());
    EXPECT_EQ(lp::pb.namex[1], "");
    EXPECT_EQ(lp::pb.lenx, 0);
}
