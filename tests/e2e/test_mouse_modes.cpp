// The terminal reports the mouse to the program while it runs (clicks, drags with a button
// held and the wheel, in the SGR form, never bare motion), and to nobody once the program has
// let the terminal go: on every way out, while it is stopped, and with --no-mouse.
#include "../common/files.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace e2e;

namespace {

using Dir = testfs::TempDir; // the program creates its print file where it runs

constexpr const char* BANNER = "Enter Открыть меню";

std::string program(const std::string& args = "", const std::string& env = "") {
    return env + sh_quote(LPD_BIN) + (args.empty() ? "" : " " + args);
}

bool done(const std::string& s) { return s.find("\nDONE") != std::string::npos; }

// tmux's view of the pane's mouse modes: any reporting, the SGR form, motion without a button.
const std::string MODES = "#{mouse_any_flag}#{mouse_sgr_flag}#{mouse_all_flag}";
std::string modes(const Tmux& t) { return t.fmt(MODES); }
constexpr const char* REPORTING = "110";
constexpr const char* SILENT = "000";

struct Way {
    const char* name;
    int sig; // 0: "Конец" on the menu bar and its confirmation
    int status;
};

std::ostream& operator<<(std::ostream& o, const Way& w) { return o << w.name; }

class MouseOff : public testing::TestWithParam<Way> {};

} // namespace

TEST_P(MouseOff, OnWhileItRunsOffOnTheWayOut) {
    const Way& w = GetParam();
    Dir d;
    Tmux t(reported(program()), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot, got;
    ASSERT_TRUE(t.wait_text(BANNER, &shot)) << shot;
    ASSERT_TRUE(t.wait_fmt(MODES, REPORTING, &got)) << got;
    EXPECT_EQ(t.fmt("#{mouse_button_flag}"), "1"); // drags with a button held come too
    if (w.sig) {
        const int pid = child_of(t.pane_pid(), "lpdialog");
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, w.sig), 0);
    } else {
        ASSERT_TRUE(t.keys({"Left", "Enter"}));
        ASSERT_TRUE(t.wait_text("Подтвердите выход из системы", &shot)) << shot;
        ASSERT_TRUE(t.keys({"Enter"}));
    }
    ASSERT_TRUE(t.wait_until(done, &shot)) << shot;
    EXPECT_NE(shot.find("EXIT=" + std::to_string(w.status)), std::string::npos) << shot;
    EXPECT_EQ(modes(t), SILENT);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, MouseOff,
                         testing::Values(Way{"menu", 0, 1}, Way{"sigterm", SIGTERM, 128 + SIGTERM},
                                         Way{"sigint", SIGINT, 128 + SIGINT},
                                         Way{"sighup", SIGHUP, 128 + SIGHUP}),
                         [](const testing::TestParamInfo<Way>& i) { return i.param.name; });

// The shell that stopped the program gets a terminal that sends it no mouse reports; back in
// the foreground the program has them again.
TEST(MouseStop, OffWhileStoppedOnAgainAfter) {
    Dir d;
    Tmux t({"env", "PS1=PROMPT> ", "bash", "--norc", "--noprofile", "-i"}, 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot, got;
    ASSERT_TRUE(t.wait_text("PROMPT>", &shot)) << shot;
    ASSERT_TRUE(t.text(sh_quote(LPD_BIN)));
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text(BANNER, &shot)) << shot;
    ASSERT_TRUE(t.wait_fmt(MODES, REPORTING, &got)) << got;
    const int pid = child_of(t.pane_pid(), "lpdialog");
    ASSERT_GT(pid, 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(kill(pid, SIGTSTP), 0);
        ASSERT_TRUE(t.wait_fmt("#{alternate_on}", "0")) << t.screen();
        EXPECT_EQ(modes(t), SILENT);
        ASSERT_TRUE(t.text("fg"));
        ASSERT_TRUE(t.keys({"Enter"}));
        ASSERT_TRUE(t.wait_fmt("#{alternate_on}", "1")) << t.screen();
        EXPECT_TRUE(t.wait_fmt(MODES, REPORTING, &got)) << got;
    }
}

// Where the mouse is not wanted (--no-mouse) or the terminal's description has none (a
// VT220), the program never asks for reports.
TEST(MouseWanted, OnlyWhereWantedAndKnown) {
    struct Case {
        const char* args;
        const char* env;
        const char* want;
    };
    const Case cases[] = {
        {"", "", REPORTING},
        {"--no-mouse", "", SILENT},
        {"", "TERM=vt220 ", SILENT},
    };
    for (const Case& c : cases) {
        if (*c.env && !have_terminfo("vt220")) continue;
        SCOPED_TRACE(std::string(c.env) + c.args);
        Dir d;
        Tmux t(reported(program(c.args, c.env)), 80, 25, d.path);
        ASSERT_TRUE(t.ok()) << t.error();
        std::string shot, got;
        ASSERT_TRUE(t.wait_text(BANNER, &shot)) << shot;
        // Reporting is switched on before the first screen is shown, so what the banner finds
        // is what the program asked for.
        EXPECT_TRUE(t.wait_fmt(MODES, c.want, &got, 500)) << got;
    }
}
