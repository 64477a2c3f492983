// Stopped from outside under a shell with job control, the program gives the terminal back
// and takes it over again, redrawn, when the shell brings it back.
#include "tmux.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <unistd.h>

using namespace e2e;

namespace {

char state(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s;
    std::getline(in, s);
    size_t k = s.rfind(')');
    return k == std::string::npos || k + 2 >= s.size() ? '?' : s[k + 2];
}

} // namespace

TEST(Stop, GivesTheTerminalBackAndRedrawsOnTheWayBack) {
    Tmux t({"env", "PS1=PROMPT> ", "bash", "--norc", "--noprofile", "-i"});
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("PROMPT>", &shot)) << shot;
    ASSERT_TRUE(t.text(sh_quote(LPD_BIN)));
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    int pid = child_of(t.pane_pid(), "lpdialog");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    ASSERT_TRUE(t.wait_text("Stopped", &shot)) << shot;
    EXPECT_EQ(state(pid), 'T');
    EXPECT_EQ(t.fmt("#{alternate_on}"), "0");
    EXPECT_EQ(t.fmt("#{cursor_flag}"), "1");
    ASSERT_TRUE(t.text("fg"));
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_fmt("#{alternate_on}", "1")) << t.screen();
    ASSERT_TRUE(t.wait_text("Диалоговая система решения и анализа", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"})); // and it still reads keys
    ASSERT_TRUE(t.wait_text("Новая задача", &shot)) << shot;
}
