// The file chooser on a directory of its own.
#include "../common/fixture.h"
#include "ui/chooser.h"
#include "ui/help.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace ui;

namespace {

// Runs in a fresh directory of n problem files "t01.lp" ...; the old one is restored after.
struct Chooser : UiTest {
    std::string dir = ::testing::TempDir() + "chooser-" + std::to_string(getpid());
    char old[4096] = "";
    void make(int n) {
        if (!old[0]) { ASSERT_NE(getcwd(old, sizeof old), nullptr); }
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "t%02d.lp", i);
            std::ofstream(name) << "x";
        }
        std::ofstream("notes.txt") << "x";
    }
    void TearDown() override {
        UiTest::TearDown();
        if (chdir(old) == 0) std::system(("rm -rf '" + dir + "'").c_str());
    }
    int key = 0;
    char dest[61] = "simplex";
    bool choose() {
        return play([&] { getname("*.lp", 32, dest, key, topic::read); });
    }
    bool marked(int row) { return attr(35, row + 8) == ((cfg.fon_menu_i & 7) << 4 | 15); }
};

// Keys in the list of twelve files, and where they leave it: the ten rows shown, the name
// field above them and the one marked row.
struct Scroll {
    const char* name;
    std::vector<int> keys;
    const char* rows; // rows 6 to 18 of the screen
    int marked;
};
std::ostream& operator<<(std::ostream& o, const Scroll& c) { return o << c.name; }

struct ChooserScroll : Chooser, ::testing::WithParamInterface<Scroll> {};

const Scroll scrolls[] = {
    {"DownPastTheLastRowScrollsByOne",
     {K_ENTER, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN},
     R"(
                            ║     t11.lp             ║
                            ║                        ║
                            ║     Список файлов      ║
                            ║     t02.lp             ║
                            ║     t03.lp             ║
                            ║     t04.lp             ║
                            ║     t05.lp             ║
                            ║     t06.lp             ║
                            ║     t07.lp             ║
                            ║     t08.lp             ║
                            ║     t09.lp             ║
                            ║     t10.lp             ║
                            ║     t11.lp             ║
)",
     10},
    {"EndShowsTheLastPage",
     {K_ENTER, K_END},
     R"(
                            ║     t12.lp             ║
                            ║                        ║
                            ║     Список файлов      ║
                            ║     t03.lp             ║
                            ║     t04.lp             ║
                            ║     t05.lp             ║
                            ║     t06.lp             ║
                            ║     t07.lp             ║
                            ║     t08.lp             ║
                            ║     t09.lp             ║
                            ║     t10.lp             ║
                            ║     t11.lp             ║
                            ║     t12.lp             ║
)",
     10},
    {"HomeGoesBackToTheFirst",
     {K_ENTER, K_END, K_HOME},
     R"(
                            ║     t01.lp             ║
                            ║                        ║
                            ║     Список файлов      ║
                            ║     t01.lp             ║
                            ║     t02.lp             ║
                            ║     t03.lp             ║
                            ║     t04.lp             ║
                            ║     t05.lp             ║
                            ║     t06.lp             ║
                            ║     t07.lp             ║
                            ║     t08.lp             ║
                            ║     t09.lp             ║
                            ║     t10.lp             ║
)",
     1},
};

} // namespace

TEST_P(ChooserScroll, TwelveFiles) {
    const Scroll& c = GetParam();
    make(12);
    for (int k : c.keys) s.key(k);
    EXPECT_FALSE(choose());
    expect_rows(6, c.rows); // the name field follows the highlight
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(marked(row), row == c.marked) << row;
}
INSTANTIATE_TEST_SUITE_P(Chooser, ChooserScroll, ::testing::ValuesIn(scrolls),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Chooser, EnterInTheListTakesTheMarkedFile) {
    make(12);
    s.keys({K_ENTER, K_DOWN, K_DOWN, K_ENTER});
    EXPECT_TRUE(choose());
    EXPECT_STREQ(dest, "t03.lp");
    EXPECT_EQ(key, K_ENTER);
}

TEST_F(Chooser, BoxLayout) {
    make(3);
    EXPECT_FALSE(choose());
    expect_rows(4, R"(
                            ╔════════════════════════╗
                            ║     Выбранный файл     ║
                            ║                        ║
                            ║                        ║
                            ║     Список файлов      ║
                            ║     t01.lp             ║
                            ║     t02.lp             ║
                            ║     t03.lp             ║
                            ║                        ║
                            ║                        ║
                            ║                        ║
                            ║                        ║
                            ║                        ║
                            ║                        ║
                            ║                        ║
                            ║                        ║
                            ╚════════════════════════╝
)");
    EXPECT_EQ(attr(35, 6), 0x30);
    EXPECT_EQ(attr(48, 18), 0x30);
    EXPECT_EQ(attr(30, 10), 0x70);
    EXPECT_EQ(pc::find("notes").y, 0); // only what the mask matches
    EXPECT_FALSE(pc::scr.cur_hidden);  // the cursor shows while a name is typed
}

TEST_F(Chooser, TypedNamesEmptyNameAndEsc) {
    make(3);
    s.text("Task1").key(K_ENTER);
    std::vector<pc::Cell> before(80 * 25), after(80 * 25);
    pc::save_rect(1, 1, 80, 25, before.data());
    EXPECT_TRUE(choose());
    EXPECT_STREQ(dest, "task1");
    EXPECT_EQ(key, K_ENTER);
    pc::save_rect(1, 1, 80, 25, after.data());
    EXPECT_TRUE(before == after); // the screen under the box is back
    std::strcpy(dest, "simplex");
    s.key(K_ESC);
    EXPECT_TRUE(choose());
    EXPECT_STREQ(dest, "simplex");
    EXPECT_EQ(key, K_ESC);
    s.keys({K_ENTER, K_PGDN, K_DOWN, K_ESC}); // 3 files: PgDn to the 3rd, Down does nothing
    EXPECT_TRUE(choose());
    EXPECT_STREQ(dest, "t03.lp"); // Esc in the list still names the file, but reports 27
    EXPECT_EQ(key, K_ESC);
}

TEST_F(Chooser, NoMatchingFileDrawsNothing) {
    make(0);
    EXPECT_TRUE(play([&] { EXPECT_EQ(getname("*.lp", 32, dest, key, topic::read), 0); }));
    EXPECT_EQ(pc::find("Выбранный").y, 0);
}

TEST_F(Chooser, UppercaseAndLongNamesAndNamesWithoutACp866Form) {
    make(0);
    std::ofstream("TASK1.LP") << "x";
    std::ofstream("a-very-long-problem-name.lp") << "x";
    std::ofstream("\xE2\x82\xAC.lp") << "x"; // a euro sign: no CP866 form
    std::string real;
    s.keys({K_ENTER, K_DOWN});
    EXPECT_FALSE(play([&] { getname("*.lp", 32, dest, key, topic::read, &real); }));
    // case-insensitive mask, sorted; a long name cut on the screen
    expect_rows(9, R"(
                            ║     TASK1.LP           ║
                            ║     a-very-long-pr     ║
                            ║     ?.lp               ║
)");
    s.keys({K_ENTER, K_DOWN, K_ENTER});
    EXPECT_TRUE(play([&] { getname("*.lp", 32, dest, key, topic::read, &real); }));
    EXPECT_STREQ(dest, "a-very-long-problem-name.lp"); // used whole
    s.keys({K_ENTER, K_END, K_ENTER});
    EXPECT_TRUE(play([&] { getname("*.lp", 32, dest, key, topic::read, &real); }));
    EXPECT_STREQ(dest, "?.lp");
    EXPECT_EQ(real, "\xE2\x82\xAC.lp"); // opened by its real name
}

// F1 in the name field is help, as the status line says, and the field goes on with what
// was typed; it neither takes the name nor opens the list.
TEST_F(Chooser, HelpFromTheNameFieldComesBackToIt) {
    make(3);
    s.text("t0").key(K_F1);
    EXPECT_FALSE(choose());
    EXPECT_NE(pc::find("Команда читает задачу из файла .lp").y, 0);
    s.clear();
    s.text("t0").keys({K_F1, K_ESC}).text("2").key(K_ENTER);
    EXPECT_TRUE(choose());
    EXPECT_STREQ(dest, "t02.lp");
    EXPECT_EQ(key, K_ENTER);
    std::strcpy(dest, "simplex");
    s.keys({K_F1, K_ESC, K_ENTER, K_DOWN, K_ENTER}); // nothing typed: the list after help
    EXPECT_TRUE(choose());
    EXPECT_STREQ(dest, "t02.lp");
    s.text("t0").keys({K_F1, K_ESC, K_BS, K_BS, K_ENTER, K_ENTER}); // all erased: the list
    EXPECT_TRUE(choose());
    EXPECT_STREQ(dest, "t01.lp");
}
