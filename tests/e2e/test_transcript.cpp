// The teaching mode's transcript through the real program: a lesson's lines in the file while
// the program still runs, and the command lines that start it or are refused.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace e2e;
using testfs::slurp;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// Sends keys, then waits for the message line to show text.
void step(const Tmux& t, std::initializer_list<std::string> keys, const std::string& text) {
    ASSERT_TRUE(t.keys(keys));
    std::string shot;
    ASSERT_TRUE(t.wait_until(
        [&](const std::string& s) { return line(s, 23).find(text) != std::string::npos; }, &shot))
        << text << "\n"
        << shot;
}

} // namespace

TEST(Transcript, ALessonInTheTeachingMode) {
    testfs::TempDir w;
    run({"cp", std::string(LPD_CORPUS) + "/product_mix.lp", w / "product_mix.lp"});
    Tmux t(reported(sh_quote(LPD_BIN) + " --transcript lesson.txt"), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;

    // "Настройка" → "Режим расчета" → "Обучающий", then back on the bar's "Данные".
    ASSERT_TRUE(t.keys({"Enter", "Right", "Right", "Right", "Right"}));
    ASSERT_TRUE(t.wait_text("Режим расчета", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Обучающий", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
    ASSERT_TRUE(t.wait_until(
        [](const std::string& s) { return s.find("Обучающий") == std::string::npos; }, &shot))
        << shot;
    ASSERT_TRUE(t.keys({"Right", "Right"}));
    ASSERT_TRUE(t.wait_text("Новая задача", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    usleep(100 * 1000); // past the Esc delay
    ASSERT_NO_FATAL_FAILURE(read_problem(t, "product_mix"));

    // "Решение" → "Симплекс-метод": x1 is not the best column (x2 is); the student insists,
    // then takes the program's row and, after that, its every choice.
    ASSERT_TRUE(t.keys({"Right"}));
    ASSERT_TRUE(t.wait_text("Симплекс-метод", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(step(t, {"Down", "Enter"}, "Выберите разрешающий столбец"));
    ASSERT_NO_FATAL_FAILURE(step(t, {"Enter"}, "Это не лучший выбор. Вы настаиваете"));
    ASSERT_NO_FATAL_FAILURE(step(t, {"Enter"}, "Выберите разрешающую строку"));
    ASSERT_NO_FATAL_FAILURE(step(t, {"Enter"}, "Итерация    2."));
    ASSERT_NO_FATAL_FAILURE(step(t, {"Right", "Enter"}, "Выберите разрешающую строку"));
    ASSERT_NO_FATAL_FAILURE(step(t, {"Down", "Down", "Enter"}, "Итерация    3."));
    ASSERT_NO_FATAL_FAILURE(step(t, {"Right", "Enter"}, "Выберите разрешающую строку"));
    ASSERT_NO_FATAL_FAILURE(step(t, {"Up", "Enter"}, "Решение оптимальное"));

    // The end is in the file while the program still waits for its key.
    const std::vector<std::string> got = lines_of(slurp(w / "lesson.txt"));
    ASSERT_EQ(got.size(), 8u) << slurp(w / "lesson.txt");
    EXPECT_TRUE(std::regex_match(got[0], std::regex("== \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d, "
                                                    "задача product_mix: max, ограничений 3, "
                                                    "переменных 2")))
        << got[0];
    const std::vector<std::string> want = {
        "  итерация 1, столбец x1: это не лучший выбор (лучший x2), студент настаивает",
        "  итерация 1, строка 1 (x3): лучший выбор",
        "  итерация 2, столбец x2: лучший выбор",
        "  итерация 2, строка 3 (x5): лучший выбор",
        "  итерация 3, столбец x3: лучший выбор",
        "  итерация 3, строка 2 (x4): лучший выбор",
        "  итерация 4, итог: решение оптимальное, критерий 36",
    };
    EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end()), want);
}

// A transcript that cannot be opened is refused before the terminal is taken over; one that
// can goes with the supervisor's start too.
TEST(Transcript, TheCommandLine) {
    testfs::TempDir w;
    ASSERT_EQ(::mkdir((w / "dir").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("elsewhere.txt", (w / "link").c_str()), 0);
    const struct {
        const char* file;
        const char* said;
    } refused[] = {
        {"dir", "lpdialog: --transcript dir: is a directory"},
        {"link", "lpdialog: --transcript link: is a symbolic link"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        Tmux t(reported(sh_quote(LPD_BIN) + " --transcript " + c.file), 80, 25, w.path);
        ASSERT_TRUE(t.ok()) << t.error();
        std::string shot;
        ASSERT_TRUE(t.wait_text("DONE", &shot)) << shot;
        EXPECT_EQ(line(shot, 1), c.said);
        EXPECT_EQ(line(shot, 2), "EXIT=2");
        EXPECT_EQ(line(shot, 3), "MODES=same");
    }
    EXPECT_NE(::access((w / "elsewhere.txt").c_str(), F_OK), 0);

    // "supervisor" after the option still asks for the password; with no hash configured it
    // is refused, and the transcript was opened first.
    Tmux t(reported("LPDIALOG_SUPERVISOR_FILE=none " + sh_quote(LPD_BIN) +
                    " --transcript lesson.txt supervisor"),
           80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter your password :", &shot)) << shot;
    EXPECT_EQ(::access((w / "lesson.txt").c_str(), F_OK), 0);
    ASSERT_TRUE(t.text("guess"));
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("DONE", &shot)) << shot;
    EXPECT_NE(shot.find("EXIT=1"), std::string::npos) << shot;
}
