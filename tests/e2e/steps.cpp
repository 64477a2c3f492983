// Steps at the program.
#include "steps.h"

#include <gtest/gtest.h>

namespace e2e {

// Drives the menus by keys, waiting for each dialog's text before typing into it, so that input
// does not reach the previous screen. A failed ASSERT only returns from the step, so callers wrap
// it in ASSERT_NO_FATAL_FAILURE to stop as well.
void read_problem(const Tmux& t, const std::string& name) {
    std::string shot;
    ASSERT_TRUE(t.keys({"Enter", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Список файлов", &shot)) << shot;
    ASSERT_TRUE(t.text(name));
    ASSERT_TRUE(t.keys({"Enter"}));
    // The name is typed without its extension, but the message shows it with .lp.
    ASSERT_TRUE(t.wait_text(" Считана задача из файла   " + name + ".lp", &shot)) << shot;
}

void new_problem(const Tmux& t, const std::string& m, const std::string& n) {
    std::string shot;
    ASSERT_TRUE(t.keys({"Enter", "Enter"}));
    ASSERT_TRUE(t.wait_text("Введите число ограничений", &shot)) << shot;
    ASSERT_TRUE(t.text(m));
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Введите число основных переменных", &shot)) << shot;
    ASSERT_TRUE(t.text(n));
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Выберите тип критерия", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Редактирование", &shot)) << shot; // the pull-down again
}

} // namespace e2e
