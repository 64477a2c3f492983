// Rows scrolled one at a time by the terminal itself (its line insert and delete, or a scroll
// region) end up as a fresh drawing of the same screen shows them, colours included, on a
// terminal as large as the screen and on a larger one, whose cells around it stay blank.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace e2e;

namespace {

struct Case {
    const char* name;
    const char* term; // its terminfo: xterm's insert/delete line, or only a scroll region
    int w, h;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The editor's label of constraint i, as its row shows it.
std::string label(int i) {
    char s[16];
    std::snprintf(s, sizeof s, "│ y%-2d│", i);
    return s;
}

// What the pane shows now, against what the program draws from nothing after a resize.
void same_as_fresh(const Tmux& t, const Case& c, const char* when) {
    const std::string scrolled = t.screen(true);
    ASSERT_TRUE(t.resize(70, 20));
    ASSERT_TRUE(t.wait_text("Окно терминала")) << when;
    ASSERT_TRUE(t.resize(c.w, c.h));
    EXPECT_TRUE(t.wait_until([&](const std::string&) { return t.screen(true) == scrolled; }))
        << when << ", scrolled:\n"
        << scrolled << "\nfresh:\n"
        << t.screen(true);
}

class Scroll : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(Scroll, TheEditorsRowsAsAFreshDrawingShowsThem) {
    const Case& c = GetParam();
    if (!have_terminfo(c.term)) GTEST_SKIP() << "no terminfo for " << c.term;
    testfs::TempDir w;
    run({"cp", std::string(LPD_CORPUS) + "/rand_le_60x70.lp", w / "rand_le_60x70.lp"});
    Tmux t({"env", std::string("TERM=") + c.term, LPD_BIN}, c.w, c.h, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(read_problem(t, "rand_le_60x70"));
    ASSERT_TRUE(t.keys({"Escape"}));
    usleep(100 * 1000); // the Esc on its own, not the start of a sequence
    // "Данные" opens on "Чтение"; two below is "Редактирование".
    ASSERT_TRUE(t.keys({"Enter", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text(label(10), &shot)) << shot;

    // Down to the last row shown, then one row at a time past it, each step awaited so that
    // every frame is a one-row scroll.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(t.keys({"Down"}));
    for (int i = 11; i <= 15; ++i) {
        ASSERT_TRUE(t.keys({"Down"}));
        ASSERT_TRUE(t.wait_text(label(i), &shot)) << shot;
    }
    ASSERT_TRUE(
        t.wait_until([](const std::string& s) { return s.find(label(5)) == s.npos; }, &shot))
        << shot;
    ASSERT_NO_FATAL_FAILURE(same_as_fresh(t, c, "down"));

    // Up to the first row shown, then one row at a time above it.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(t.keys({"Up"}));
    for (int i = 5; i >= 2; --i) {
        ASSERT_TRUE(t.keys({"Up"}));
        ASSERT_TRUE(t.wait_text(label(i), &shot)) << shot;
    }
    ASSERT_TRUE(
        t.wait_until([](const std::string& s) { return s.find(label(12)) == s.npos; }, &shot))
        << shot;
    ASSERT_NO_FATAL_FAILURE(same_as_fresh(t, c, "up"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, Scroll,
                         testing::Values(Case{"xterm", "xterm-256color", 80, 25},
                                         Case{"xterm_larger", "xterm-256color", 90, 28},
                                         Case{"vt100", "vt100", 80, 25},
                                         Case{"vt100_larger", "vt100", 90, 28}),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });
