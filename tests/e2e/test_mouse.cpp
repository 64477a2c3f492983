// A student's way through the program by the mouse alone, in a real terminal: the menus
// opened and their items run by clicks, a problem read by a double click in the file chooser,
// the teaching mode's pivot chosen by clicks in the tableau, and the final tableau of a large
// problem scrolled by the wheel. tmux passes the SGR reports to the program as a terminal
// sends them.
#include "../common/files.h"
#include "tmux.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Clicks the first place text shows from row `from` (one cell into it); false when it is not
// on the screen.
bool click_on(const Tmux& t, std::string_view text, int from = 1, int times = 1) {
    const std::string shot = t.screen();
    int x = 0, y = 0;
    return find_text(shot, text, x, y, from) && t.click(x + 1, y, times);
}

// The cell of column `col`'s header and row `row`'s basis name in the tableau on the screen.
bool tableau_cell(const std::string& shot, std::string_view col, std::string_view row, int& x,
                  int& y) {
    int hx = 0, hy = 0, rx = 0;
    if (!find_text(shot, std::string(" ") + std::string(col) + " ", hx, hy)) return false;
    if (!find_text(shot, std::string("│") + std::string(row) + " ", rx, y, hy + 1)) return false;
    x = hx + 1;
    return true;
}

} // namespace

TEST(Mouse, ReadAndPivotInTheTeachingModeByClicks) {
    testfs::TempDir d;
    ASSERT_EQ(run({"cp", std::string(LPD_SAMPLES) + "/example.lp", d / "example.lp"}).status, 0);
    Tmux t({LPD_BIN}, 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_TRUE(t.wait_fmt("#{mouse_any_flag}", "1", &shot)) << shot;

    // "Данные" → "Чтение", and the file by a double click.
    ASSERT_TRUE(click_on(t, "Данные"));
    ASSERT_TRUE(t.wait_text("Чтение", &shot)) << shot;
    ASSERT_TRUE(click_on(t, "Чтение", 2));
    ASSERT_TRUE(t.wait_text("Список файлов", &shot)) << shot;
    ASSERT_TRUE(click_on(t, "example.lp", 3, 2));
    ASSERT_TRUE(t.wait_text("Считана задача из файла   example.lp", &shot)) << shot;

    // "Настройка" → "Режим расчета" → "Обучающий".
    ASSERT_TRUE(click_on(t, "Настройка"));
    ASSERT_TRUE(t.wait_text("Режим расчета", &shot)) << shot;
    ASSERT_TRUE(click_on(t, "Режим расчета", 2));
    ASSERT_TRUE(t.wait_text("Обучающий", &shot)) << shot;
    ASSERT_TRUE(click_on(t, "Обучающий", 2));
    ASSERT_TRUE(t.wait_until(
        [](const std::string& s) { return s.find("Обучающий") == std::string::npos; }, &shot))
        << shot;

    // "Решение" → "Симплекс-метод": the student is asked for the column.
    ASSERT_TRUE(click_on(t, "Решение"));
    ASSERT_TRUE(t.wait_text("Симплекс-метод", &shot)) << shot;
    ASSERT_TRUE(click_on(t, "Симплекс-метод", 2));
    ASSERT_TRUE(t.wait_text("Выберите разрешающий столбец", &shot)) << shot;

    // x1, the only column whose estimate improves the criterion; then x2's row, whose
    // element in it is negative, is refused as the keys' choice is; then x3's row is the pivot.
    int x = 0, y = 0;
    ASSERT_TRUE(tableau_cell(shot, "x1", "x3", x, y)) << shot;
    ASSERT_TRUE(t.click(x, y));
    ASSERT_TRUE(t.wait_text("Выберите разрешающую строку", &shot)) << shot;
    int x2 = 0, y2 = 0;
    ASSERT_TRUE(tableau_cell(shot, "x1", "x2", x2, y2)) << shot;
    ASSERT_TRUE(t.click(x2, y2));
    ASSERT_TRUE(t.wait_text("Получим недопустимое решение", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"})); // any key: choose again
    ASSERT_TRUE(t.wait_text("Выберите разрешающую строку", &shot)) << shot;
    ASSERT_TRUE(t.click(x, y));
    ASSERT_TRUE(t.wait_text("Итерация    2.", &shot)) << shot;
}

TEST(Mouse, TheWheelScrollsTheFinalTableau) {
    testfs::TempDir d;
    ASSERT_EQ(
        run({"cp", std::string(LPD_CORPUS) + "/rand_le_60x70.lp", d / "rand_le_60x70.lp"}).status,
        0);
    Tmux t({LPD_BIN, "rand_le_60x70.lp"}, 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Считана задача из файла   rand_le_60x70.lp", &shot)) << shot;
    ASSERT_TRUE(click_on(t, "Решение"));
    ASSERT_TRUE(t.wait_text("Симплекс-метод", &shot)) << shot;
    ASSERT_TRUE(click_on(t, "Симплекс-метод", 2));
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    const std::string before = t.screen();
    // The wheel moves through the rows as the arrows do; the page follows past its edge.
    for (int k = 0; k < 40; ++k) ASSERT_TRUE(t.wheel(40, 12, true));
    ASSERT_TRUE(
        t.wait_until([&](const std::string& s) { return line(s, 9) != line(before, 9); }, &shot))
        << shot;
    EXPECT_NE(shot.find("Решение оптимальное"), std::string::npos) << shot;
}
