// The whole program as a person meets it: the opening screen, the menu bar and its
// pull-downs, leaving through "Конец", and supervisor mode with its password.
#include "../common/files.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace e2e;

namespace {

// A working directory of the test's own: the program creates its print file there.
using Dir = testfs::TempDir;

std::string program(const std::string& args = "", const std::string& env = "") {
    return env + sh_quote(LPD_BIN) + (args.empty() ? "" : " " + args);
}

int exit_status(const std::string& shot) {
    for (int y = 1; y <= 25; ++y)
        if (line(shot, y).rfind("EXIT=", 0) == 0) return std::atoi(line(shot, y).c_str() + 5);
    return -1;
}

bool done(const std::string& s) { return s.find("\nDONE") != std::string::npos; }

// Whether any SGR sequence of a capture sets a foreground or background colour (the
// default colours, 39 and 49, do not count).
bool has_colour(const std::string& s) {
    for (size_t k = s.find("\033["); k != std::string::npos; k = s.find("\033[", k + 1)) {
        size_t e = s.find('m', k);
        if (e == std::string::npos) break;
        std::string params = s.substr(k + 2, e - k - 2);
        for (size_t a = 0; a <= params.size();) {
            size_t b = params.find(';', a);
            if (b == std::string::npos) b = params.size();
            int v = std::atoi(params.substr(a, b - a).c_str());
            if ((v >= 30 && v <= 38) || (v >= 40 && v <= 48) || (v >= 90 && v <= 97) ||
                (v >= 100 && v <= 107))
                return true;
            a = b + 1;
        }
    }
    return false;
}

} // namespace

TEST(Program, OpensOnItsBannerAndLeavesThroughExit) {
    Dir d;
    Tmux t(reported(program()), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    EXPECT_EQ(line(shot, 1),
              "   Данные       Решение       Вывод       Анализ       Настройка       Конец");
    EXPECT_NE(line(shot, 10).find("║    Диалоговая система решения и анализа     ║"),
              std::string::npos);
    EXPECT_NE(line(shot, 11).find("задач линейного программирования"), std::string::npos);
    EXPECT_NE(line(shot, 13).find("< Vantreck >"), std::string::npos);
    EXPECT_NE(line(shot, 22).find(" Сообщения "), std::string::npos);
    EXPECT_TRUE(std::ifstream(d.path + "/lpout.pri").good()); // created empty at start

    // Each pull-down in turn, opened on the bar and moved along with Right.
    const char* first_items[] = {"Новая задача", "Опорный план", "Pешение", "Анализ ресурсов",
                                 "Режим расчета"};
    ASSERT_TRUE(t.keys({"Enter"}));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(t.wait_text(first_items[i], &shot)) << i << "\n" << shot;
        EXPECT_NE(shot.find("Enter Выполнить"), std::string::npos) << shot;
        ASSERT_TRUE(t.keys({"Right"}));
    }
    // On "Конец" nothing opens; Esc is not needed there. Back to Data, then Esc closes it.
    ASSERT_TRUE(t.keys({"Right"}));
    ASSERT_TRUE(t.wait_text("Новая задача", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    ASSERT_TRUE(t.wait_until(
        [](const std::string& s) { return s.find("Новая задача") == std::string::npos; }, &shot))
        << shot;
    EXPECT_NE(line(shot, 10).find("Диалоговая система"), std::string::npos); // put back

    usleep(100 * 1000); // past the Esc delay
    ASSERT_TRUE(t.keys({"Left", "Enter"}));
    ASSERT_TRUE(t.wait_text("Подтвердите выход из системы", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_until(done, &shot)) << shot;
    EXPECT_EQ(exit_status(shot), 1);
    EXPECT_NE(shot.find("MODES=same"), std::string::npos) << shot;
    EXPECT_EQ(shot.find("Данные"), std::string::npos) << shot; // the shell's screen is back
    EXPECT_EQ(t.fmt("#{alternate_on}"), "0");
}

TEST(Program, SupervisorPasswordFromConfiguredHashes) {
    Dir d;
    std::string file = d.path + "/supervisor";
    e2e::Run h = run({"sh", "-c",
                      "printf 'Seкрет 1\\nSeкрет 1\\n' | " + sh_quote(LPD_BIN) +
                          " --hash-password >" + sh_quote(file)});
    ASSERT_EQ(h.status, 0) << h.err;
    std::string env = "LPDIALOG_SUPERVISOR_FILE=" + sh_quote(file) + " ";

    struct Case {
        const char* name;
        std::string env, typed;
        bool accepted;
    } cases[] = {
        {"right", env, "Seкрет 1", true},
        {"wrong", env, "seкрет 1", false},
        {"empty", env, "", false},
        {"none configured", "LPDIALOG_SUPERVISOR_FILE=" + sh_quote(d.path + "/absent") + " ",
         "Seкрет 1", false},
    };
    for (const Case& c : cases) {
        Tmux t(reported(program("supervisor", c.env)), 80, 25, d.path);
        ASSERT_TRUE(t.ok()) << t.error();
        std::string shot;
        ASSERT_TRUE(t.wait_text("Enter your password :", &shot)) << c.name << "\n" << shot;
        if (!c.typed.empty()) { ASSERT_TRUE(t.text(c.typed)); }
        ASSERT_TRUE(t.keys({"Enter"}));
        if (c.accepted) {
            ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
            ASSERT_TRUE(t.keys({"Enter", "Left", "Left"}));
            ASSERT_TRUE(t.wait_text("Параметры", &shot)) << shot;
        } else {
            ASSERT_TRUE(t.wait_until(done, &shot)) << c.name << "\n" << shot;
            EXPECT_EQ(exit_status(shot), 1) << c.name;
            EXPECT_EQ(shot.find("Данные"), std::string::npos) << c.name; // nothing drawn
            EXPECT_EQ(shot.find(c.typed.empty() ? "\x01" : c.typed), std::string::npos)
                << "the password was echoed\n"
                << shot;
        }
    }
}

TEST(Program, WithoutTheSupervisorWordNoPasswordIsAsked) {
    Dir d;
    // Any other word is the problem file to start with.
    std::ofstream(d.path + "/SUPERVISOR") << "max 1 1\r\n1 0\r\n1 <= 4\r\n";
    Tmux t(reported(program("SUPERVISOR")), 80, 25, d.path);
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    EXPECT_NE(shot.find("Считана задача из файла   SUPERVISOR"), std::string::npos) << shot;
    EXPECT_EQ(shot.find("password"), std::string::npos);
    ASSERT_TRUE(t.keys({"Enter", "Left", "Left"}));
    ASSERT_TRUE(t.wait_text("Задержка гашения", &shot)) << shot;
    EXPECT_EQ(shot.find("Параметры"), std::string::npos);
}

TEST(Program, NoColorGivesTheMonochromeScreen) {
    Dir d;
    Tmux t(reported(program("", "NO_COLOR=1 ")), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    std::string colours = t.screen(true);
    // The monochrome set draws menus and the status line on white: reverse video, and no
    // colour at all.
    EXPECT_NE(colours.find("\033[7m"), std::string::npos) << colours.substr(0, 400);
    EXPECT_FALSE(has_colour(colours)) << colours.substr(0, 400);
    // Without NO_COLOR the same terminal gets colours.
    Tmux c(reported(program("", "env -u NO_COLOR ")), 80, 25, d.path);
    ASSERT_TRUE(c.wait_text("Enter Открыть меню", &shot)) << shot;
    EXPECT_TRUE(has_colour(c.screen(true)));
}
