// Two copies of the real program in one directory: the second neither empties nor shares the
// first's print file, says where it prints instead, and each file holds its own copy's pages.
// Every print reaches the UTF-8 twin of its file as well, or only one of them by the setting.
#include "../common/files.h"
#include "../common/iconv.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace e2e;

namespace {

using testfs::slurp;

const std::string page = "\x91\xe2\xe0."; // "Стр." in the print file's code page

size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t k = s.find(what); k != std::string::npos; k = s.find(what, k + 1)) ++n;
    return n;
}

// From the opening screen: reads the problem, then prints its model from "Вывод".
void read_and_print(const Tmux& t, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(read_problem(t, name));
    std::string shot;
    ASSERT_TRUE(t.keys({"Right", "Right"}));
    ASSERT_TRUE(t.wait_text("Печать математической модели", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text(" Готово ", &shot)) << shot;
}

// The text without what differs between two prints of one model: the date and time lines,
// the page numbers.
std::string undated(const std::string& s) {
    const std::string date = "\x84\xa0\xe2\xa0", time = "\x82\xe0\xa5\xac\xef"; // Дата, Время
    std::string out;
    for (size_t a = 0; a < s.size();) {
        size_t b = s.find('\n', a);
        b = b == std::string::npos ? s.size() : b + 1;
        std::string l = s.substr(a, b - a);
        a = b;
        if (l.find(date) != std::string::npos || l.find(time) != std::string::npos) continue;
        size_t k = l.find(page);
        if (k != std::string::npos) l = l.substr(0, k) + "\n";
        out += l;
    }
    return out;
}

// Polls until the file holds the number of pages (a .txt one's headers in UTF-8).
bool wait_pages(const std::string& path, size_t pages) {
    const bool utf8 = path.size() > 4 && path.substr(path.size() - 4) == ".txt";
    for (int ms = 0; ms < WAIT_MS; ms += POLL_MS) {
        if (count(slurp(path), utf8 ? "Стр." : page) == pages) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
    return false;
}

} // namespace

TEST(PrintFile, TwoCopiesInOneDirectoryKeepTheirPagesApart) {
    testfs::TempDir d;
    for (const char* p : {"product_mix.lp", "min_two_ge.lp"})
        run({"cp", std::string(LPD_CORPUS) + "/" + p, d / p});
    std::string shot;
    Tmux first(reported(sh_quote(LPD_BIN)), 80, 25, d.path);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(first.wait_text("Enter Открыть меню", &shot)) << shot;
    EXPECT_EQ(line(shot, 23), "║" + std::string(78, ' ') + "║"); // lpout.pri is its own
    read_and_print(first, "product_mix");
    ASSERT_TRUE(wait_pages(d / "lpout.pri", 1));

    Tmux second(reported(sh_quote(LPD_BIN)), 80, 25, d.path);
    ASSERT_TRUE(second.ok()) << second.error();
    ASSERT_TRUE(second.wait_text("Enter Открыть меню", &shot)) << shot;
    EXPECT_EQ(line(shot, 23), "║ Печать идет в lpout-1.pri, так как lpout.pri занят другой копией "
                              "программы   ║");
    EXPECT_EQ(count(slurp(d / "lpout.pri"), page), 1u); // not emptied by the second's start
    read_and_print(second, "min_two_ge");
    ASSERT_TRUE(wait_pages(d / "lpout-1.pri", 1));

    ASSERT_TRUE(first.keys({"Enter"})); // the model again, after the second copy's print
    ASSERT_TRUE(wait_pages(d / "lpout.pri", 2));

    const std::string mine = slurp(d / "lpout.pri"), theirs = slurp(d / "lpout-1.pri");
    EXPECT_EQ(mine.find('\0'), std::string::npos);
    EXPECT_EQ(theirs.find('\0'), std::string::npos);
    EXPECT_EQ(count(mine, "product_mix"), 2u);
    EXPECT_EQ(count(mine, "min_two_ge"), 0u);
    EXPECT_EQ(count(mine, "\x91\xe2\xe0. 1"), 1u); // the first's pages, numbered as it printed them
    EXPECT_EQ(count(mine, "\x91\xe2\xe0. 2"), 1u);
    const std::string once = undated(mine).substr(0, undated(mine).size() / 2);
    EXPECT_EQ(undated(mine), once + once); // the same model twice, and nothing else
    EXPECT_EQ(count(theirs, page), 1u);
    EXPECT_EQ(count(theirs, "min_two_ge"), 1u);
    EXPECT_EQ(count(theirs, "product_mix"), 0u);
    // Each copy's UTF-8 twin holds the same pages.
    EXPECT_EQ(slurp(d / "lpout.txt"), iconv_cp866_to_utf8(mine));
    EXPECT_EQ(slurp(d / "lpout-1.txt"), iconv_cp866_to_utf8(theirs));
}

// Every print command, its pages in lpout.pri and the same in UTF-8 in lpout.txt, byte for
// byte; then, by the Settings menu, a print to one file alone.
TEST(PrintFile, EveryPrintReachesItsUtf8TwinAndTheSettingChoosesOne) {
    testfs::TempDir d;
    run({"cp", std::string(LPD_CORPUS) + "/format_example.lp", d / "format_example.lp"});
    std::string shot;
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(read_problem(t, "format_example"));
    auto same = [&](size_t pages) {
        EXPECT_TRUE(wait_pages(d / "lpout.pri", pages)) << slurp(d / "lpout.pri");
        EXPECT_EQ(slurp(d / "lpout.txt"), iconv_cp866_to_utf8(slurp(d / "lpout.pri")));
    };
    // "Решение" → "Базисные решения": x1 and x2 named, their solution printed.
    ASSERT_TRUE(t.keys({"Right", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Задайте номера базисных переменных", &shot)) << shot;
    ASSERT_TRUE(t.keys({"1", "Down", "2", "Enter"}));
    ASSERT_TRUE(t.wait_text("Enter,Esc Выход", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape", "Escape"}));
    ASSERT_TRUE(t.wait_text("Enter Выполнить", &shot)) << shot;
    EXPECT_NE(slurp(d / "lpout.txt").find("Базисные переменные"), std::string::npos);
    EXPECT_EQ(slurp(d / "lpout.txt"), iconv_cp866_to_utf8(slurp(d / "lpout.pri")));
    // "Вывод" → "Печать решения", then "Печать математической модели".
    ASSERT_TRUE(t.keys({"Right"}));
    ASSERT_TRUE(t.wait_text("Печать математической модели", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text(" Готово ", &shot)) << shot;
    same(1);
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
    same(2);
    EXPECT_NE(slurp(d / "lpout.txt").find("Число ограничений"), std::string::npos);
    // "Настройка" → "Файл печати" (the eighth item) → "Только lpout.txt", and the model again.
    const std::string pri = slurp(d / "lpout.pri");
    // The arrows open the neighbours' pull-downs; "Вывод" opens again on its last item.
    ASSERT_TRUE(t.keys({"Right", "Right"}));
    ASSERT_TRUE(t.wait_text("Задержка гашения", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Только lpout.txt", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Down", "Enter", "Left", "Left"}));
    ASSERT_TRUE(t.wait_text("Печать математической модели", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(wait_pages(d / "lpout.txt", 3));
    EXPECT_EQ(slurp(d / "lpout.pri"), pri);
    const std::string txt = slurp(d / "lpout.txt");
    EXPECT_EQ(txt.substr(0, iconv_cp866_to_utf8(pri).size()), iconv_cp866_to_utf8(pri));
}
