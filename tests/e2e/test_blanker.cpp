// The screen blanker in a real terminal: the shortest delay set through the Settings menu,
// the program left alone until the figure flies, and a key that brings back the screen. The
// program runs on the harness's test clock (TEST_CLOCK in tmux.h), so its idle half minute
// passes in a second or two.
#include "../common/files.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

} // namespace

TEST(Blanker, ShortestDelayBlanksAndAKeyBringsTheScreenBack) {
    testfs::TempDir d;
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    // "Настройка" → "Задержка гашения" (Up from the first item wraps to it).
    ASSERT_TRUE(t.keys({"Enter", "Left", "Left"}));
    ASSERT_TRUE(t.wait_text("Задержка гашения", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Up", "Enter"}));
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

    // 35 clock steps of 16 ticks: about 31 s on the program's clock.
    ASSERT_TRUE(t.wait_until(blanked, &shot, 45000)) << shot;
    // Esc would close the pull-down if the blanker let it through.
    ASSERT_TRUE(t.keys({"Escape"}));
    ASSERT_TRUE(t.wait_until([](const std::string& s) { return !blanked(s); }, &shot)) << shot;
    usleep(100 * 1000);
    EXPECT_EQ(t.screen(true), before);
}
