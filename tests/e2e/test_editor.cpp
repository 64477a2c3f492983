// A problem typed in from nothing through the real program: its size, the editor with a row
// inserted and deleted again, the simplex method on it, and the file it is saved to.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

using namespace e2e;

namespace {

void after_esc() { usleep(100 * 1000); }

// The screen's row that holds `label`, "" when none does.
std::string row_with(const std::string& shot, const std::string& label) {
    for (int y = 1; y <= 25; ++y)
        if (line(shot, y).find(label) != std::string::npos) return line(shot, y);
    return "";
}

} // namespace

// max 3x1 + 5x2 with x1 + 2x2 <= 8 and 3x1 + 2x2 <= 12: the optimum 21 at x1 = 2, x2 = 3, where
// both constraints are tight (the other corners give 20 and 12).
TEST(Editor, ANewProblemTypedInSolvedAndSaved) {
    testfs::TempDir w;
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;

    // "Данные" → "Новая задача": 2 constraints, 2 variables, max.
    ASSERT_NO_FATAL_FAILURE(new_problem(t, "2", "2"));

    // "Редактирование": the empty table of the new problem.
    ASSERT_TRUE(t.keys({"Down", "Down", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Число основных переменных      2", &shot)) << shot;
    ASSERT_TRUE(t.wait_text("│ y2 │            │<= │      │", &shot)) << shot;
    // The objective from the first cell upwards, then the rows, each relation left as it is
    // and the right-hand sides typed in their column; back to the cells from there.
    ASSERT_TRUE(t.keys({"Up", "3", "Right", "5", "Down"}));
    ASSERT_TRUE(t.keys({"Left", "1", "Right", "2", "Right", "Right", "8", "Down"}));
    ASSERT_TRUE(t.text("12"));
    ASSERT_TRUE(t.keys({"Left", "Left", "2", "Left", "3", "IC"}));
    ASSERT_TRUE(t.wait_text("│ y3 │            │<= │      │", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "7", "DC"}));
    ASSERT_TRUE(
        t.wait_until([](const std::string& s) { return s.find("y3") == std::string::npos; }, &shot))
        << shot;
    EXPECT_NE(shot.find("│ F  │    3     5 │тип│      │"), std::string::npos) << shot;
    EXPECT_NE(shot.find("│ y1 │    1     2 │<= │    8 │"), std::string::npos) << shot;
    EXPECT_NE(shot.find("│ y2 │    3     2 │<= │   12 │"), std::string::npos) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.wait_text("Новая задача", &shot)) << shot;

    const std::string file = "    max       2       2 \r\n"
                             "      3       5       0 \r\n"
                             "      1       2      <=       8\r\n"
                             "      3       2      <=      12";
    EXPECT_EQ(testfs::slurp(w / "analis.lp"), file); // the editor's working copy

    // "Решение" → "Симплекс-метод".
    ASSERT_TRUE(t.keys({"Right"}));
    ASSERT_TRUE(t.wait_text("Симплекс-метод", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    EXPECT_NE(row_with(shot, "│x1  │").find("│      2│"), std::string::npos) << shot;
    EXPECT_NE(row_with(shot, "│x2  │").find("│      3│"), std::string::npos) << shot;
    EXPECT_NE(row_with(shot, "│ F  │").find("│     21│"), std::string::npos) << shot;

    // "Данные" → "Сохранение": the pull-down is still on "Редактирование".
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Left"}));
    ASSERT_TRUE(t.wait_text("Новая задача", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Up", "Up", "Up", "Up", "Enter"}));
    ASSERT_TRUE(t.wait_text(" Задача сохранена в файле simplex.lp", &shot)) << shot;
    EXPECT_EQ(testfs::slurp(w / "simplex.lp"), file);
}

// The two-row example of the file format, typed in through the grid: its report's criterion
// is the reference's 12, and saving it writes the example file byte for byte.
TEST(Editor, TheFileFormatsExampleTypedIn) {
    testfs::TempDir w;
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(new_problem(t, "2", "3"));
    ASSERT_TRUE(t.keys({"Down", "Down", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("│ y2 │                  │<= │      │", &shot)) << shot;
    // Objective 3 2 4; row 1: 1 1 2, typed from its end; row 2: 2 0 3, ">=" 5; then 4.
    ASSERT_TRUE(t.keys({"Up", "3", "Right", "2", "Right", "4", "Down"}));
    ASSERT_TRUE(t.keys({"2", "Left", "1", "Left", "1", "Enter"}));
    ASSERT_TRUE(
        t.keys({"2", "Tab", "Tab", "3", "Right", ">", "Right", "5", "Up", "4", "Left", "Left"}));
    ASSERT_TRUE(t.wait_text("│ y2 │    2           3 │>= │    5 │", &shot)) << shot;
    EXPECT_NE(shot.find("│ F  │    3     2     4 │тип│      │"), std::string::npos) << shot;
    EXPECT_NE(shot.find("│ y1 │    1     1     2 │<= │    4 │"), std::string::npos) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.wait_text("Новая задача", &shot)) << shot;

    // "Решение" → "Симплекс-метод", then "Вывод" → "Pешение".
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Right", "Enter", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Right", "Enter", "Enter"}));
    ASSERT_TRUE(t.wait_text("Критерий: 12 ", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();

    // "Данные" → "Сохранение".
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Left", "Left", "Enter"}));
    ASSERT_TRUE(t.wait_text("Новая задача", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Up", "Up", "Up", "Up", "Enter"}));
    ASSERT_TRUE(t.wait_text(" Задача сохранена в файле simplex.lp", &shot)) << shot;
    EXPECT_EQ(testfs::slurp(w / "simplex.lp"),
              testfs::slurp(std::string(LPD_CORPUS) + "/format_example.lp"));
}
