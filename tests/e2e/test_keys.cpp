// Keys typed into a real terminal reach the program with the codes of its key table: what tmux
// sends for each named key, and the raw sequences of the other terminal families.
#include "demo.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

using namespace e2e;

namespace {

const Keys table[] = {
    {{key("BSpace")}, {8}},
    {{bytes("08")}, {8}}, // the other backspace a terminal may send
    {{key("Tab")}, {9}},
    {{key("Enter")}, {13}},
    {{key("Escape")}, {27}},
    {{key("Space")}, {32}},
    {{key("F1")}, {315}},
    {{key("F9")}, {323}},
    {{key("F10")}, {324}},
    {{key("Home")}, {327}},
    {{key("Up")}, {328}},
    {{key("PgUp")}, {329}},
    {{key("Left")}, {331}},
    {{key("Right")}, {333}},
    {{key("End")}, {335}},
    {{key("Down")}, {336}},
    {{key("PgDn")}, {337}},
    {{key("IC")}, {338}},
    {{key("DC")}, {339}},
    {{key("M-F1")}, {360}},
    {{key("C-PgDn")}, {374}},
    {{key("C-PgUp")}, {388}},
    {{key("S-Up")}, {728}},
    {{key("S-Left")}, {731}},
    {{key("S-Right")}, {733}},
    {{key("S-Down")}, {736}},
    {{key("S-IC")}, {738}},
    {{key("S-DC")}, {739}},
    {{key("C-Right")}, {372}},
    {{key("C-S-Right")}, {372}}, // Shift with Ctrl is no Shift key: no +400
    // Job control and interrupt stay with the program.
    {{key("C-z")}, {26}},
    {{key("C-c")}, {3}},
    {{typed("жЖ")}, {166, 134}},
    // Alt+letter is two keys: the program has none of its own.
    {{key("M-a")}, {27, 'a'}},
    // Unknown sequences vanish whole, whether the next key comes with them or after them.
    {{bytes("1b5b39397a"), key("F1")}, {315}},
    {{bytes("1b5b39397e1b4f42")}, {336}}, // ESC [99~ and Down in one write
};

} // namespace

TEST(Keys, TableKeysArriveWithTheirCodes) {
    Tmux t(key_screen());
    ASSERT_NO_FATAL_FAILURE(start(t));
    int n = 0;
    for (const Keys& c : table) ASSERT_NO_FATAL_FAILURE(expect_keys(t, c, n));
}

struct Family {
    const char* term;
    std::vector<Keys> keys;
};

std::ostream& operator<<(std::ostream& o, const Family& f) { return o << f.term; }

class TermFamily : public testing::TestWithParam<Family> {};

TEST_P(TermFamily, RawSequencesArriveWithTheirCodes) {
    const Family& f = GetParam();
    if (!have_terminfo(f.term)) GTEST_SKIP() << "no terminfo entry for " << f.term;
    Tmux t(key_screen(std::string("TERM=") + f.term + " "));
    ASSERT_NO_FATAL_FAILURE(start(t));
    int n = 0;
    for (const Keys& c : f.keys) ASSERT_NO_FATAL_FAILURE(expect_keys(t, c, n));
}

INSTANTIATE_TEST_SUITE_P(Families, TermFamily,
                         testing::Values(Family{"rxvt-unicode",
                                                {{{bytes("1b5b61")}, {728}},
                                                 {{bytes("1b4f63")}, {372}},
                                                 {{bytes("1b5b3224")}, {738}},
                                                 {{bytes("1b5b365e")}, {374}},
                                                 {{bytes("1b1b5b31317e")}, {360}},
                                                 {{bytes("1b5b377e")}, {327}}}},
                                         Family{"linux",
                                                {{{bytes("1b5b5b41")}, {315}},
                                                 {{bytes("1b5b5b45")}, {319}},
                                                 {{bytes("1b5b317e")}, {327}},
                                                 {{bytes("1b5b347e")}, {335}}}},
                                         Family{"vt220",
                                                {{{bytes("1b5b337e")}, {339}},
                                                 {{bytes("1b4f50")}, {315}},
                                                 {{bytes("1b5b327e")}, {338}},
                                                 {{bytes("1b5b367e")}, {337}}}},
                                         Family{"xterm",
                                                {{{bytes("1b5b313b3243")}, {733}},
                                                 {{bytes("1b4f3241")}, {728}},
                                                 {{bytes("1b5b313b3350")}, {360}},
                                                 {{bytes("1b5b363b357e")}, {374}},
                                                 {{bytes("1b4f48")}, {327}},
                                                 {{bytes("1b5b46")}, {335}}}}),
                         [](const testing::TestParamInfo<Family>& i) {
                             std::string s = i.param.term;
                             for (char& c : s)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return s;
                         });
