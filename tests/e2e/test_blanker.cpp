// The screen blanker in a real terminal: the shortest delay set through the Settings menu,
// the program left alone until the figure flies, and a key or a click that brings back the
// screen. The program runs on the harness's test clock (TEST_CLOCK in tmux.h), so its idle
// half minute passes in a second or two.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace e2e;

namespace {

// Nothing on the screen but the figure, in one of its two pictures.
bool blanked(const std::string& shot) {
    std::string ink = shot;
    ink.erase(
        std::remove_if(ink.begin(), ink.end(), [](unsigned char c) { return std::isspace(c); }),
        ink.end());
    return ink == "__" || ink == "\\/";
}

// How many times the process has gone to sleep of its own accord, -1 when unknown.
long sleeps(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string l; std::getline(f, l);)
        if (l.compare(0, key.size(), key) == 0) return std::stol(l.substr(key.size()));
    return -1;
}

// What wakes the screen: a key, or a click of the mouse, which would run the item it lands
// on (or close the pull-down) if the blanker let it through.
enum class Wake { key, click };

class BlankerWake : public testing::TestWithParam<Wake> {};

} // namespace

TEST_P(BlankerWake, ShortestDelayBlanksAndAKeyOrAClickBringsTheScreenBack) {
    testfs::TempDir d;
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    // "Настройка" → "Задержка гашения", the fifth item.
    ASSERT_TRUE(t.keys({"Enter", "Left", "Left"}));
    ASSERT_TRUE(t.wait_text("Задержка гашения", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("(■)       5  минут", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down"}));
    ASSERT_TRUE(t.wait_text("(■)       30 секунд", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_until(
        [](const std::string& s) { return s.find("30 секунд") == std::string::npos; }, &shot))
        << shot;
    usleep(100 * 1000); // the pull-down's last key is in; now nothing more comes
    const std::string before = t.screen(true);
    ASSERT_NE(before.find("Задержка гашения"), std::string::npos) << before;

    const std::string plain = t.screen();
    int x = 0, y = 0; // where the item is, for the click
    while (!x && y < 25) x = column_of(line(plain, ++y), "Задержка гашения");
    ASSERT_GT(x, 0) << plain;

    // 35 clock steps of 16 ticks: about 31 s on the program's clock.
    ASSERT_TRUE(t.wait_until(blanked, &shot, 45000)) << shot;
    if (GetParam() == Wake::key) {
        // Esc would close the pull-down if the blanker let it through.
        ASSERT_TRUE(t.keys({"Escape"}));
    } else {
        // On the item: a click let through would open its dialog.
        ASSERT_TRUE(t.click(x + 2, y));
    }
    ASSERT_TRUE(t.wait_until([](const std::string& s) { return !blanked(s); }, &shot)) << shot;
    usleep(100 * 1000);
    EXPECT_EQ(t.screen(true), before);
}

INSTANTIATE_TEST_SUITE_P(Blanker, BlankerWake, testing::Values(Wake::key, Wake::click),
                         [](const testing::TestParamInfo<Wake>& i) {
                             return i.param == Wake::key ? "key" : "click";
                         });

// Left alone long before its blanker is due, the program sleeps through: at the menu bar, in
// the editor and in the help viewer alike. On the test clock its clock steps come 20 times a
// second, so a wait that woke for each would show dozens of wake-ups in the window.
TEST(Blanker, TheIdleProgramDoesNotWakeBeforeItsDelay) {
    testfs::TempDir d;
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    const int pid = child_of(t.pane_pid(), "lpdialog");
    ASSERT_NE(pid, 0);
    const auto idle_wakeups = [&] {
        usleep(200 * 1000); // the screen the last key asked for is out
        const long a = sleeps(pid);
        usleep(1500 * 1000);
        const long b = sleeps(pid);
        return a < 0 || b < 0 ? -1 : b - a;
    };
    // A stray wake-up or two (a late byte from the terminal) is not what this looks for.
    constexpr long FEW = 3;
    long n = idle_wakeups();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, FEW) << "at the menu bar";

    ASSERT_NO_FATAL_FAILURE(new_problem(t, "2", "2"));
    ASSERT_TRUE(t.keys({"Down", "Down", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Число основных переменных      2", &shot)) << shot;
    n = idle_wakeups();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, FEW) << "in the editor";

    ASSERT_TRUE(t.keys({"F1"}));
    ASSERT_TRUE(t.wait_text("Alt+F1 Назад", &shot)) << shot;
    n = idle_wakeups();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, FEW) << "in the help viewer";
}
