// The program and the terminal it runs in: the terminal is given back on every way out, and a
// window too small for the screen gets a notice and then the whole screen back.
#include "demo.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <sstream>

using namespace e2e;

namespace {

struct Way {
    const char* name;
    int sig; // 0: the program's own exit key
    int status;
};

std::ostream& operator<<(std::ostream& o, const Way& w) { return o << w.name; }

class Exit : public testing::TestWithParam<Way> {};

bool has_word(const std::string& text, const std::string& w) {
    std::istringstream in(text);
    for (std::string tok; in >> tok;)
        if (tok == w) return true;
    return false;
}

} // namespace

TEST_P(Exit, GivesTheTerminalBack) {
    const Way& w = GetParam();
    Tmux t(key_screen());
    ASSERT_NO_FATAL_FAILURE(start(t));
    // What the program takes over, so that the checks after it ends can fail.
    std::string got;
    ASSERT_TRUE(t.wait_fmt("#{alternate_on}", "1", &got)) << got;
    ASSERT_TRUE(t.wait_fmt("#{cursor_flag}", "0", &got)) << got;

    if (w.sig) {
        int pid = child_of(t.pane_pid(), "lpdialog");
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, w.sig), 0);
    } else {
        ASSERT_TRUE(t.keys({"C-q"}));
    }
    std::string shot;
    ASSERT_TRUE(t.wait_until([](const std::string& s) { return has_word(s, "DONE"); }, &shot))
        << shot;
    int y = 1;
    while (y < 25 && line(shot, y).rfind("EXIT=", 0) != 0) ++y;
    EXPECT_EQ(line(shot, y), "EXIT=" + std::to_string(w.status)) << shot;
    EXPECT_EQ(line(shot, y + 1), "MODES=same") << shot;
    // Nothing of the program's screen is left behind on the shell's screen.
    EXPECT_EQ(shot.find(TITLE), std::string::npos) << shot;
    for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
        EXPECT_TRUE(has_word(shot, mode)) << mode << "\n" << shot;
        EXPECT_FALSE(has_word(shot, std::string("-") + mode)) << mode << "\n" << shot;
    }
    EXPECT_EQ(t.fmt("#{alternate_on}"), "0");
    EXPECT_EQ(t.fmt("#{cursor_flag}"), "1");
}

INSTANTIATE_TEST_SUITE_P(WaysOut, Exit,
                         testing::Values(Way{"ctrl_q", 0, 0},
                                         Way{"sigterm", SIGTERM, 128 + SIGTERM},
                                         Way{"sigint", SIGINT, 128 + SIGINT},
                                         Way{"sighup", SIGHUP, 128 + SIGHUP}),
                         [](const testing::TestParamInfo<Way>& i) { return i.param.name; });

TEST(Resize, NoticeWhileSmallThenTheWholeScreenAgain) {
    Tmux t(key_screen());
    ASSERT_NO_FATAL_FAILURE(start(t));
    int n = 0;
    ASSERT_NO_FATAL_FAILURE(expect_keys(t, {{typed("ab"), key("F1")}, {'a', 'b', 315}}, n));
    const std::string before = t.screen(true);

    ASSERT_TRUE(t.resize(70, 20));
    std::string shot;
    EXPECT_TRUE(t.wait_text("Окно терминала", &shot)) << shot;
    // The notice replaces the screen rather than standing on a cut-off part of it.
    int filled = 0;
    for (int y = 1; y <= 20; ++y)
        filled += line(shot, y).find_first_not_of(' ') != std::string::npos;
    EXPECT_EQ(filled, 1) << shot;

    ASSERT_TRUE(t.resize(80, 25));
    // Every cell back, colours included: what was under the notice too.
    EXPECT_TRUE(t.wait_until([&](const std::string&) { return t.screen(true) == before; }))
        << "before:\n"
        << before << "\nafter:\n"
        << t.screen(true);
    ASSERT_NO_FATAL_FAILURE(expect_keys(t, {{key("Up")}, {328}}, n));

    // A larger window keeps the screen in its top-left corner.
    const std::string at80 = t.screen();
    ASSERT_TRUE(t.resize(90, 28));
    EXPECT_TRUE(t.wait_until(
        [&](const std::string& s) {
            return t.fmt("#{window_width}x#{window_height}") == "90x28" && s == at80 + "\n\n\n";
        },
        &shot))
        << "at 80x25:\n"
        << at80 << "\nat 90x28:\n"
        << shot;
    ASSERT_NO_FATAL_FAILURE(expect_keys(t, {{key("Down")}, {336}}, n));
}

// A terminal without an alternate screen: the program clears its screen on the way out, so
// the shell does not go on writing into it.
TEST(NoAlternateScreen, TheScreenIsClearedOnExit) {
    for (const char* term : {"vt220", "linux"}) {
        if (!have_terminfo(term)) continue;
        Tmux t(key_screen(std::string("TERM=") + term + " "));
        ASSERT_NO_FATAL_FAILURE(start(t));
        ASSERT_TRUE(t.keys({"C-q"}));
        std::string shot;
        ASSERT_TRUE(t.wait_until([](const std::string& s) { return has_word(s, "DONE"); }, &shot))
            << shot;
        EXPECT_EQ(shot.find(TITLE), std::string::npos) << term << "\n" << shot;
        EXPECT_EQ(line(shot, 1).rfind("EXIT=0", 0), 0u) << term << "\n" << shot;
    }
}
