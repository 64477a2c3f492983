// The teaching mode's transcript through the real program: a lesson's lines in the file while
// the program still runs, the student's name asked at start-up, the command lines that start
// it or are refused, and the README's grading script over a class's JSON-lines transcripts.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <fstream>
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

// From the menu bar with product_mix read: "Настройка" → "Режим расчета" → "Обучающий", then
// "Решение" → "Симплекс-метод", up to the first column asked.
void start_lesson(const Tmux& t) {
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter", "Right", "Right", "Right", "Right"}));
    ASSERT_TRUE(t.wait_text("Режим расчета", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Обучающий", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
    ASSERT_TRUE(t.wait_until(
        [](const std::string& s) { return s.find("Обучающий") == std::string::npos; }, &shot))
        << shot;
    ASSERT_TRUE(t.keys({"Right", "Right", "Right"}));
    ASSERT_TRUE(t.wait_text("Симплекс-метод", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(step(t, {"Down", "Enter"}, "Выберите разрешающий столбец"));
}

// The program in w on product_mix.lp with the options given.
std::vector<std::string> program(const testfs::TempDir& w, const std::string& options) {
    run({"cp", std::string(LPD_CORPUS) + "/product_mix.lp", w / "product_mix.lp"});
    return reported(sh_quote(LPD_BIN) + " " + options + " product_mix.lp");
}

} // namespace

TEST(Transcript, ALessonInTheTeachingMode) {
    testfs::TempDir w;
    run({"cp", std::string(LPD_CORPUS) + "/product_mix.lp", w / "product_mix.lp"});
    Tmux t(reported(sh_quote(LPD_BIN) + " --student 'Сидоров Семён' --transcript lesson.txt"), 80,
           25, w.path);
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
    ASSERT_EQ(got.size(), 11u) << slurp(w / "lesson.txt");
    EXPECT_TRUE(std::regex_match(got[0], std::regex("== \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d, "
                                                    "задача product_mix: max, ограничений 3, "
                                                    "переменных 2")))
        << got[0];
    const std::vector<std::string> want = {
        "  студент: Сидоров Семён; расчет 1",
        "  итерация 1, столбец x1: это не лучший выбор (лучший x2), студент настаивает",
        "  итерация 1, строка 1 (x3): лучший выбор",
        "  итерация 2, столбец x2: лучший выбор",
        "  итерация 2, строка 3 (x5): лучший выбор",
        "  итерация 3, столбец x3: лучший выбор",
        "  итерация 3, строка 2 (x4): лучший выбор",
        "  итерация 4, итог: решение оптимальное, критерий 36",
        "  итоги: выборов столбца 3, строки 3; из них лучших 5, не лучших 1 (студент настаивал 1), "
        "отказов 0; Ctrl+Z 0; пересчетов 3",
        "  итоги: x1 = 2, x2 = 6, критерий 36",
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

namespace {

// The file's text once it holds text (the program writes as it goes), or as it is when the
// wait runs out.
std::string wait_file(const std::string& path, const std::string& text) {
    std::string got;
    for (int waited = 0; waited < WAIT_MS; waited += POLL_MS) {
        got = slurp(path);
        if (got.find(text) != std::string::npos) break;
        usleep(POLL_MS * 1000);
    }
    return got;
}

} // namespace

// Without --student the program asks the name over its opening screen; Esc there goes on
// without one, and the transcript says so.
TEST(Transcript, TheStudentIsAskedAtStartUp) {
    const struct {
        const char* name;
        std::vector<std::string> keys; // after the name is typed
        const char* line;
    } cases[] = {
        {"Кузнецова Ирина", {"Enter"}, "  студент: Кузнецова Ирина; расчет 1"},
        {"Кузнецова", {"Escape"}, "  студент не назван; расчет 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        testfs::TempDir w;
        Tmux t(program(w, "--transcript lesson.txt"), 80, 25, w.path);
        ASSERT_TRUE(t.ok()) << t.error();
        std::string shot;
        ASSERT_TRUE(t.wait_text("Фамилия и имя студента", &shot)) << shot;
        EXPECT_EQ(column_of(line(shot, 17), "Фамилия и имя студента"), 29) << shot;
        EXPECT_EQ(line(shot, 25).substr(0, line(shot, 25).find_last_not_of(' ') + 1),
                  " F1 Помощь  F10 Калькулятор  Enter Ввод  Esc Без имени");
        ASSERT_TRUE(t.text(c.name));
        ASSERT_TRUE(t.wait_until(
            [&](const std::string& s) { return column_of(line(s, 18), c.name) == 20; }, &shot))
            << shot;
        for (const std::string& k : c.keys) ASSERT_TRUE(t.keys({k}));
        ASSERT_TRUE(t.wait_until(
            [](const std::string& s) { return s.find("Фамилия") == std::string::npos; }, &shot))
            << shot;
        usleep(100 * 1000); // past the Esc delay
        ASSERT_NO_FATAL_FAILURE(start_lesson(t));
        ASSERT_TRUE(t.keys({"Escape"}));
        const std::vector<std::string> got = lines_of(wait_file(w / "lesson.txt", "итоги на"));
        ASSERT_EQ(got.size(), 5u) << slurp(w / "lesson.txt");
        EXPECT_EQ(got[1], c.line);
        EXPECT_EQ(got[2], "  итерация 1, итог: расчет прерван студентом");
    }
}

// --student and --transcript-format are checked before the terminal is taken over, and a
// name refused is not shown back: it may hold what a terminal acts on.
TEST(Transcript, TheStudentsOptionsRefused) {
    testfs::TempDir w;
    const std::string f = w / "lesson.txt";
    std::string sixty_one;
    for (int i = 0; i < 61; ++i) sixty_one += "ж";
    const struct {
        std::vector<std::string> args;
        const char* said; // the first line on standard error
    } refused[] = {
        {{"--transcript", f, "--student", "Ivan\x1b]0;pwned\x07"},
         "lpdialog: --student: the name has a control character (U+001B)"},
        {{"--transcript", f, "--student", sixty_one},
         "lpdialog: --student: the name is longer than 60 characters"},
        {{"--transcript", f, "--student", "Iv\xe1n"}, "lpdialog: --student: the name is not UTF-8"},
        {{"--transcript", f, "--student", "  "}, "lpdialog: --student: the name is empty"},
        {{"--transcript", f, "--student"}, "lpdialog: --student needs a NAME"},
        {{"--student", "Ivan"}, "lpdialog: --student goes with --transcript"},
        {{"--transcript-format", "jsonl"}, "lpdialog: --transcript-format goes with --transcript"},
        {{"--transcript", f, "--transcript-format", "json"},
         "lpdialog: --transcript-format is text or jsonl, not 'json'"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.said);
        std::vector<std::string> argv = {LPD_BIN};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const e2e::Run r = run(argv);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.said);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    }
    EXPECT_NE(::access(f.c_str(), F_OK), 0); // refused before the transcript was opened
}

namespace {

// The README's grading script and the output it shows: the block that starts with its
// command, unindented, and the lines after it up to the next blank one.
void readme_script(std::string& script, std::string& output) {
    std::ifstream in(LPD_README);
    std::string l;
    const std::string start = "    $ python3 - *.jsonl <<'EOF'";
    while (std::getline(in, l) && l != start) {}
    ASSERT_EQ(l, start) << "the README has no grading script";
    script = l.substr(6) + "\n";
    while (std::getline(in, l) && l != "    EOF")
        script += l.substr(std::min<size_t>(4, l.size())) + "\n";
    ASSERT_EQ(l, "    EOF");
    script += "EOF\n";
    while (std::getline(in, l) && !l.empty()) output += l.substr(4) + "\n";
}

} // namespace

// Three students of a class, each with a JSON-lines transcript of their own: one follows the
// program, one insists on a column and picks a row that is refused, one takes the program's
// column with Ctrl+Z and stops. The README's script grades them as the README shows.
TEST(Transcript, TheReadmesGradingScriptOverAClass) {
    testfs::TempDir w;
    const struct {
        const char* file;
        const char* student;
        std::vector<std::pair<std::vector<std::string>, const char*>> steps;
    } lessons[] = {
        {"ivanov.jsonl",
         "Иванов Иван",
         {{{"Right", "Enter"}, "Выберите разрешающую строку"}, // x2, the best
          {{"Down", "Enter"}, "Итерация    2."},               // row 2
          {{"Left", "Enter"}, "Выберите разрешающую строку"},  // x1
          {{"Down", "Enter"}, "Решение оптимальное"}}},        // row 3
        {"petrova.jsonl",
         "Петрова Анна",
         {{{"Enter"}, "Это не лучший выбор. Вы настаиваете"},  // x1
          {{"Enter"}, "Выберите разрешающую строку"},          // " Да "
          {{"Enter"}, "Итерация    2."},                       // row 1
          {{"Right", "Enter"}, "Выберите разрешающую строку"}, // x2
          {{"Down", "Enter"}, "Получим недопустимое решение"}, // row 2
          {{"a"}, "Выберите разрешающую строку"},              //
          {{"Down", "Enter"}, "Итерация    3."},               // row 3
          {{"Right", "Enter"}, "Выберите разрешающую строку"}, // x3
          {{"Up", "Enter"}, "Решение оптимальное"}}},          // row 2
        {"sidorov.jsonl",
         "Сидоров Семён",
         {{{"Right", "Right", "Enter"}, "уже в базисе"}, // x3
          {{"C-z"}, "Выберите разрешающую строку"},      // the program's x2
          {{"Down", "Enter"}, "Итерация    2."},         // row 2
          {{"Escape"}, nullptr}}},                       // stopped
    };
    for (const auto& l : lessons) {
        SCOPED_TRACE(l.student);
        Tmux t(program(w, std::string("--transcript-format jsonl --transcript ") + l.file +
                              " --student " + sh_quote(l.student)),
               80, 25, w.path);
        ASSERT_TRUE(t.ok()) << t.error();
        ASSERT_NO_FATAL_FAILURE(start_lesson(t));
        for (const auto& [keys, text] : l.steps) {
            for (const std::string& k : keys) ASSERT_TRUE(t.keys({k}));
            std::string shot;
            if (!text) continue;
            ASSERT_TRUE(t.wait_until(
                [&](const std::string& s) { return line(s, 23).find(text) != std::string::npos; },
                &shot))
                << text << "\n"
                << shot;
        }
        // The end's object is written before the key the end waits for.
        ASSERT_NE(wait_file(w / l.file, "\"event\":\"end\"").find("\"event\":\"end\""),
                  std::string::npos);
    }
    std::string script, output;
    ASSERT_NO_FATAL_FAILURE(readme_script(script, output));
    const e2e::Run r = run({"sh", "-c", "cd " + sh_quote(w.path) + " && " + script});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, output) << script;
}
