// The status line tells the truth: on each screen where a key could cost the student work or
// where a key's effect is easy to misread, the hint on row 25 names the key and the key does
// what the hint says, in the real program. Where the key must leave the student's work
// alone, the working directory is byte for byte as it was.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <map>
#include <ostream>
#include <unistd.h>
#include <vector>

using namespace e2e;
using testfs::slurp;

namespace {

// Keys (tmux names; "=text" is typed literally), then what the screen must show: a text on
// row 25 when `hint` is set, otherwise anywhere; or a file that must appear.
struct Step {
    std::vector<std::string> keys;
    std::string shows;
    bool hint = false;
    std::string file = {};
};

struct Row {
    const char* name;
    std::vector<Step> reach; // from the Data pull-down, product_mix read
    std::string hint;        // on row 25 there
    std::vector<Step> key;   // the key of the hint and what it does
    bool untouched;          // nothing on disk changed
    // Otherwise what a file written holds afterwards: its name and a part of it.
    std::vector<std::pair<std::string, std::string>> holds = {};
};
std::ostream& operator<<(std::ostream& o, const Row& r) { return o << r.name; }

// From "Чтение", where the pull-down is left after reading.
const std::vector<std::string> to_settings = {"Right", "Right", "Right", "Right"};

std::vector<Step> teaching() {
    return {{to_settings, "Режим расчета"},
            {{"Enter"}, "Обучающий"},
            {{"Down", "Enter", "Left", "Left", "Left"}, "Симплекс-метод"},
            {{"Down", "Enter"}, "Выберите разрешающий столбец"}};
}

// x1 of product_mix is admissible but not the best column (x2 is).
std::vector<Step> insist() {
    auto s = teaching();
    s.push_back({{"Enter"}, "Это не лучший выбор. Вы настаиваете"});
    return s;
}

std::vector<Step> refused() {
    auto s = insist();
    s.push_back({{"Right", "Enter"}, "Продолжение- любая клавиша"});
    return s;
}

const Row rows[] = {
    {"TheGenerationTableEsc",
     {{{"Down", "Down", "Down", "Down", "Enter"}, "Границы изменения генерируемых параметров"}},
     "Esc Отказ",
     {{{"=5", "Escape"}, " Генерация отменена: задача прежняя"}},
     true},
    {"TheGenerationTableF2",
     {{{"Down", "Down", "Down", "Down", "Enter"}, "Границы изменения генерируемых параметров"}},
     "F2 Генерировать",
     {{{"F2"}, "", false, "analis.lp"}},
     false,
     {{"analis.lp", "    max       3       2 \r\n"}}},
    {"TheNewProblemsCriterion",
     {{{"Up", "Up", "Up", "Enter"}, "Введите число ограничений"},
      {{"=2", "Enter", "=2", "Enter"}, "Выберите тип критерия"}},
     "Esc Отказ",
     {{{"Escape"}, "Enter Выполнить", true},
      // The problem read is still there, of its size.
      {{"Down", "Down", "Down", "Down", "Down", "Enter"}, "Число ограничений              3"}},
     true},
    {"TheNewProblemsCount",
     {{{"Up", "Up", "Up", "Enter"}, "Введите число ограничений"}},
     "Esc Отказ",
     {{{"=7", "Escape"}, "Enter Выполнить", true},
      {{"Down", "Down", "Down", "Down", "Down", "Enter"}, "Число ограничений              3"}},
     true},
    {"TheNameToWriteUnder",
     {{{"Up", "Enter"}, "Записать под именем"}},
     "Enter Записать",
     {{{"BSpace", "=x", "BSpace", "BSpace", "Tab", "Down"}, "Записать под именем"},
      {{"F1"}, "Esc - отказ"},
      {{"Escape"}, "Enter Записать", true},
      {{"Escape"}, "Enter Выполнить", true}},
     true},
    {"TheInsistQuestion",
     insist(),
     "Esc Отказ",
     {{{"Escape"}, "Продолжение- любая клавиша"}, {{"=a"}, "Выберите разрешающий столбец"}},
     true},
    {"TheWaitAfterARefusal",
     refused(),
     "Ctrl+Z Столбец программы",
     {{{"C-z"}, "Выберите разрешающую строку"}},
     true},
    {"TheWaitAfterARefusalEsc",
     refused(),
     "Esc Прервать",
     {{{"Escape"}, "Enter Выполнить", true}},
     true},
    // The run is over: Esc has nothing left to interrupt, any key goes back to the menu.
    {"TheLastMessageOfARun",
     [] {
         auto s = teaching();
         s.push_back({{"Right", "Enter"}, "Выберите разрешающую строку"});
         s.push_back({{"Down", "Enter"}, "Итерация    2."});
         s.push_back({{"Left", "Enter"}, "Выберите разрешающую строку"});
         s.push_back({{"Down", "Enter"}, "Решение оптимальное"});
         return s;
     }(),
     "Любая клавиша Продолжение",
     {{{"=a"}, "Enter Выполнить", true}},
     true},
    {"TheTableauBetweenIterations",
     {{to_settings, "Режим вывода"},
      {{"Down", "Enter"}, "Текущих симплекс-таблиц"},
      {{"Down", "Enter", "Left", "Left", "Left"}, "Симплекс-метод"},
      {{"Down", "Enter"}, "Продолжение - ESC"}},
     "Enter,Esc Следующий шаг",
     {{{"Escape"}, "Итерация    2."}, {{"Enter"}, "Решение оптимальное"}},
     true},
    {"TheDelayDialog",
     {{to_settings, "Задержка гашения"}, {{"Down", "Down", "Down", "Down", "Enter"}, "30 секунд"}},
     "F1 Помощь",
     {{{"F1"}, "Если долго не нажимать клавиш"},
      {{"Escape"}, "30 секунд"},
      {{"F10"}, "Enter,= Результат", true}},
     true},
    {"TheChoosersNameField",
     {{{"Enter"}, "Список файлов"}},
     "F1 Помощь",
     {{{"=prod", "F1"}, "Команда читает задачу из файла .lp"},
      {{"Escape"}, "Список файлов"},
      {{"=uct_mix", "Enter"}, " Считана задача из файла   product_mix.lp"}},
     true},
    // The objective row, the relations and the right-hand sides, as the editor's line says.
    {"TheEditor",
     {{{"Down", "Down", "Enter"}, "Число основных переменных"}},
     "Shift+↑ Строка F",
     {{{"S-Up", "=9", "Down", "S-Right", "=>", "Right", "=77", "Left", "Escape"},
       "",
       false,
       "analis.lp"}},
     false,
     {{"analis.lp", "    max       3       2 \r\n      9       5       0 \r\n"},
      {"analis.lp", "      1       0      >=      77\r\n"}}},
};

struct Hints : ::testing::TestWithParam<Row> {};

// Every file of the directory and its bytes.
std::map<std::string, std::string> files(const std::string& dir) {
    std::map<std::string, std::string> f;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') f[e->d_name] = slurp(dir + "/" + e->d_name);
        closedir(d);
    }
    return f;
}

void play(const Tmux& t, const std::string& dir, const Step& s) {
    bool esc = false;
    for (const std::string& k : s.keys) {
        if (esc) usleep(100 * 1000); // past the Esc delay, so that Esc stays a key of its own
        ASSERT_TRUE(k[0] == '=' && k.size() > 1 ? t.text(k.substr(1)) : t.keys({k})) << k;
        esc = k == "Escape";
    }
    if (esc) usleep(100 * 1000);
    std::string shot;
    if (!s.file.empty()) {
        for (int ms = 0; ms < WAIT_MS && access((dir + "/" + s.file).c_str(), F_OK) != 0;
             ms += POLL_MS)
            usleep(POLL_MS * 1000);
        EXPECT_EQ(access((dir + "/" + s.file).c_str(), F_OK), 0) << s.file;
    }
    if (s.shows.empty()) return;
    ASSERT_TRUE(t.wait_until(
        [&](const std::string& sc) {
            return (s.hint ? line(sc, 25) : sc).find(s.shows) != std::string::npos;
        },
        &shot))
        << s.shows << "\n"
        << shot;
}

} // namespace

TEST_P(Hints, TheKeyDoesWhatTheHintSays) {
    const Row& r = GetParam();
    testfs::TempDir w;
    run({"cp", std::string(LPD_CORPUS) + "/product_mix.lp", w / "product_mix.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(read_problem(t, "product_mix"));
    const auto before = files(w.path);
    for (const Step& s : r.reach) ASSERT_NO_FATAL_FAILURE(play(t, w.path, s));
    ASSERT_TRUE(t.wait_until(
        [&](const std::string& sc) { return line(sc, 25).find(r.hint) != std::string::npos; },
        &shot))
        << r.hint << "\n"
        << shot;
    for (const Step& s : r.key) ASSERT_NO_FATAL_FAILURE(play(t, w.path, s));
    if (r.untouched) { EXPECT_EQ(files(w.path), before); }
    for (const auto& [file, part] : r.holds) {
        usleep(200 * 1000); // written whole: the rename is the last step
        EXPECT_NE(slurp(w / file).find(part), std::string::npos) << file << ":\n"
                                                                 << slurp(w / file);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Hints, ::testing::ValuesIn(rows),
                         [](const auto& i) { return std::string(i.param.name); });
