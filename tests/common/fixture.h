// A fresh program for every screen test: the screen, the settings, the problem, the menus,
// the page geometry, the calculator, the blanker and the methods' screen as at start-up, with
// a script of keys. When a test fails, the screen it left is printed with it.
#pragma once
#include "model/problem.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "report/method_screen.h"
#include "solver/analysis.h"
#include "ui/blanker.h"
#include "ui/calc.h"
#include "ui/console.h"
#include "ui/geom.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using pc::play;

struct UiTest : ::testing::Test {
    pc::Script s;
    void SetUp() override {
        s.clear();
        screen_shown_ = false;
        ui::wait(nullptr, 0); // a notice a failed test left open would swallow the next one
        pc::scr = pc::Screen{};
        ui::cfg = ui::Settings{};
        lp::pb = lp::Problem{};
        lp::an = lp::Analysis{};
        lp::set_host(&rep::method_screen);
        ui::menus_reset();
        ui::geo = ui::Geom{};
        ui::calcst = ui::Calc{};
        ui::blanker = nullptr;
        ui::blk = ui::Blanker{};
        std::fill(std::begin(ui::st), std::end(ui::st), 0);
    }
    void TearDown() override {
        if (!HasFailure() || screen_shown_) return;
        ADD_FAILURE() << "the screen:\n" << dump({}); // beside the failure it explains
    }
    // Expects the screen's rows from `top` on to read as `lines`, one row a line (UTF-8; a
    // leading newline is skipped, a short line is padded with blanks). On a difference it
    // prints the whole screen, each differing row followed by ^ under its differing cells.
    void expect_rows(int top, std::string_view lines) {
        if (!lines.empty() && lines.front() == '\n') lines.remove_prefix(1);
        if (!lines.empty() && lines.back() == '\n') lines.remove_suffix(1);
        std::vector<std::string> marks(26);
        bool differ = false;
        int y = top;
        for (size_t at = 0; at <= lines.size() && y <= 25; ++y) {
            size_t end = std::min(lines.find('\n', at), lines.size());
            std::string_view want = lines.substr(at, end - at);
            at = end + 1;
            std::string mark(80, ' ');
            size_t k = 0;
            for (int x = 1; x <= 80; ++x) {
                std::string cell = " ";
                if (k < want.size()) {
                    size_t n = 1;
                    while (k + n < want.size() && (uint8_t(want[k + n]) & 0xC0) == 0x80) ++n;
                    cell = std::string(want.substr(k, n));
                    k += n;
                }
                if (cell != pc::text_at(x, y, 1)) mark[size_t(x - 1)] = '^', differ = true;
            }
            if (k < want.size()) mark[79] = '>', differ = true; // expected row too long
            if (mark.find_first_not_of(' ') != std::string::npos) marks[size_t(y)] = mark;
        }
        if (!differ) return;
        screen_shown_ = true;
        ADD_FAILURE() << "rows from " << top << " differ where marked:\n" << dump(marks);
    }
    void expect_screen(std::string_view lines) { expect_rows(1, lines); }
    // Text of a screen cell range, and the attribute of one cell.
    static std::string txt(int x, int y, int len) { return pc::text_at(x, y, len); }
    static int attr(int x, int y) { return pc::at(x, y); }

  private:
    bool screen_shown_ = false;
    static std::string dump(const std::vector<std::string>& marks) {
        std::string out;
        for (int y = 1; y <= 25; ++y) {
            out += pc::row(y) + "\n";
            if (size_t(y) < marks.size() && !marks[size_t(y)].empty())
                out +=
                    marks[size_t(y)].substr(0, marks[size_t(y)].find_last_not_of(' ') + 1) + "\n";
        }
        return out;
    }
};
