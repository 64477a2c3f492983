// A fresh screen, settings and problem for every screen test, with a script of keys.
#pragma once
#include "model/problem.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "report/method_screen.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using pc::play;

struct UiTest : ::testing::Test {
    pc::Script s;
    void SetUp() override {
        s.clear();
        pc::scr = pc::Screen{};
        ui::cfg = ui::Settings{};
        lp::pb = lp::Problem{};
        lp::set_host(&rep::method_screen);
        ui::priz = 0;
        ui::blanker = nullptr;
        std::fill(std::begin(ui::st), std::end(ui::st), 0);
    }
    // Text of a screen cell range, and the attribute of one cell.
    static std::string txt(int x, int y, int len) { return pc::text_at(x, y, len); }
    static int attr(int x, int y) { return pc::at(x, y); }
};
