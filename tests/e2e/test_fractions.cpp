// Fractions in the real program: the teaching mode judges a tie in the ratio test exactly,
// where the doubles break it by rounding.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace e2e;

namespace {

// x1 enters; its ratios are 0.3/0.1 and 0.9/0.3, both 3, but in doubles the first is
// 2.9999999999999996 and the second 3: the doubles take row 1 alone.
const char* const TIE = "max 2 2\n3 1 0\n0.1 1 <= 0.3\n0.3 1 <= 0.9\n";

void settle() { usleep(150 * 1000); }

// From the bar's Data pull-down: the teaching mode chosen in the Settings menu.
void teaching(const Tmux& t) {
    std::string shot;
    ASSERT_TRUE(t.keys({"Left", "Left"}));
    ASSERT_TRUE(t.wait_text("Режим расчета", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Обучающий", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
    settle();
}

// From the Settings pull-down: "Дроби" → "Обыкновенные".
void fractions(const Tmux& t) {
    std::string shot;
    ASSERT_TRUE(t.keys({"Down", "Down", "Down", "Down", "Down", "Enter"})); // the sixth item
    ASSERT_TRUE(t.wait_text("Обыкновенные", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Смена дробей: решать заново", &shot)) << shot;
}

// A fresh program on the tie: the teaching mode, and fractions when asked; the simplex
// method, the program's column taken and the second row chosen; the screen after that.
std::string second_row(const std::string& dir, bool exact) {
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, dir);
    EXPECT_TRUE(t.ok()) << t.error();
    std::string shot;
    EXPECT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    read_problem(t, "tie");
    teaching(t);
    if (exact) fractions(t);
    EXPECT_TRUE(t.keys({"Left", "Left", "Left"}));
    EXPECT_TRUE(t.wait_text("Симплекс-метод", &shot)) << shot;
    EXPECT_TRUE(t.keys({"Down", "Enter"}));
    EXPECT_TRUE(t.wait_text("Выберите разрешающий столбец", &shot)) << shot;
    EXPECT_TRUE(t.keys({"Enter"}));
    EXPECT_TRUE(t.wait_text("Выберите разрешающую строку", &shot)) << shot;
    EXPECT_TRUE(t.keys({"Down", "Enter"}));
    EXPECT_TRUE(t.wait_until(
        [](const std::string& s) {
            return s.find("Получим недопустимое решение") != std::string::npos ||
                   s.find("Решение оптимальное") != std::string::npos;
        },
        &shot))
        << shot;
    return shot;
}

} // namespace

TEST(Fractions, TheTeachingModeTakesATiedRowThatTheDoublesRefuse) {
    testfs::TempDir w;
    std::ofstream(w.path + "/tie.lp") << TIE;

    // In doubles row 2's ratio is above the least: refused.
    std::string shot = second_row(w.path, false);
    EXPECT_NE(shot.find("Получим недопустимое решение"), std::string::npos) << shot;

    // In fractions the two ratios are one: row 2 is taken, x1 comes in there.
    shot = second_row(w.path, true);
    EXPECT_EQ(shot.find("Получим недопустимое решение"), std::string::npos) << shot;
    EXPECT_NE(shot.find("Решение оптимальное"), std::string::npos) << shot;
    // Row 2 is x1's now: 0.3 x1 + x2 + x4 = 0.9 divided by 0.3; row 1 is left with 0.
    int x, y;
    EXPECT_TRUE(find_text(shot, "│     3│x1  │    1  10/3        10/3 │      3│", x, y)) << shot;
    EXPECT_TRUE(find_text(shot, "│     0│x3  │        2/3     1  -1/3 │       │", x, y)) << shot;
}
