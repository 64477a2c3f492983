// Reading keys back from the key-code screen.
#include "demo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace e2e {

// Types keys into a tmux pane and checks the codes the program shows for them, reading its screen
// as text. Each case is sent, the count on the screen is polled until it is high enough, and the
// listed codes are compared. The caller's n carries that count from case to case, so cases on one
// pane share it.
std::vector<std::string> key_screen(const std::string& env) {
    return reported(env + sh_quote(LPD_BIN) + " --keys");
}

void start(const Tmux& t) {
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text(TITLE, &shot)) << shot;
}

std::string describe(const std::vector<Input>& in) {
    std::string d;
    for (const Input& i : in) {
        if (!d.empty()) d += " + ";
        d += i.kind == Input::name ? i.s : i.kind == Input::lit ? "-l " + i.s : "-H " + i.s;
    }
    return d;
}

int shown_count(const std::string& shot) {
    std::string r = line(shot, 3);
    size_t at = r.find("Клавиша ");
    if (at == std::string::npos) return 0;
    return std::atoi(r.c_str() + at + std::string_view("Клавиша ").size());
}

// Rows that don't scan as two numbers are skipped. Only 19 rows are read, so a case with more
// codes than that cannot match.
std::vector<std::pair<int, int>> listed(const std::string& shot) {
    std::vector<std::pair<int, int>> l;
    for (int y = 5; y <= 23; ++y) {
        int n = 0, code = 0;
        if (std::sscanf(line(shot, y).c_str(), "%d: %d", &n, &code) == 2) l.emplace_back(n, code);
    }
    return l;
}

void expect_keys(const Tmux& t, const Keys& c, int& n) {
    const std::string what = describe(c.in);
    for (const Input& i : c.in) {
        bool sent = i.kind == Input::name  ? t.keys({i.s})
                    : i.kind == Input::lit ? t.text(i.s)
                                           : t.hex(i.s);
        ASSERT_TRUE(sent) << "tmux refused " << what;
    }
    // With n = 3 and two codes, this waits for a count of 5, then compares keys 4 and 5. Surplus
    // keys also end the wait and show up in the comparison.
    const int want = n + int(c.codes.size());
    std::string shot;
    bool came = t.wait_until([&](const std::string& s) { return shown_count(s) >= want; }, &shot);
    EXPECT_TRUE(came) << what << ": the program read " << shown_count(shot) - n << " keys, not "
                      << c.codes.size() << "\n"
                      << shot;
    // Waiting out every key left in a table would only repeat that the program is gone.
    if (!came) { ASSERT_NE(child_of(t.pane_pid(), "lpdialog"), 0) << "the program has ended"; }
    std::vector<int> got;
    for (auto [k, code] : listed(shot))
        if (k > n) got.push_back(code);
    EXPECT_EQ(got, c.codes) << what;
    // A screen without a count gives 0; max keeps n from falling back.
    n = std::max(n, shown_count(shot));
}

} // namespace e2e
