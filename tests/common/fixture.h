// A fresh program for every screen test: the screen, the settings, the problem, the menus,
// the page geometry, the calculator and the methods' screen as at start-up, with a script of
// keys. When a test fails, the screen it left is printed with it.
#pragma once
#include "model/problem.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "report/method_screen.h"
#include "ui/calc.h"
#include "ui/console.h"
#include "ui/geom.h"
#include "ui/menu.h"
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
        ui::menus_reset();
        ui::geo = ui::Geom{};
        ui::calcst = ui::Calc{};
        ui::priz = 0;
        ui::blanker = nullptr;
        std::fill(std::begin(ui::st), std::end(ui::st), 0);
    }
    void TearDown() override {
        if (!HasFailure()) return;
        std::string dump = "the screen:\n";
        for (int y = 1; y <= 25; ++y) dump += pc::row(y) + "\n";
        ADD_FAILURE() << dump; // beside the failure it explains
    }
    // Text of a screen cell range, and the attribute of one cell.
    static std::string txt(int x, int y, int len) { return pc::text_at(x, y, len); }
    static int attr(int x, int y) { return pc::at(x, y); }
};
