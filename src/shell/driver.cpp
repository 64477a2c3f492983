// Start-up and the menu bar.
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "report/method_screen.h"
#include "report/print.h"
#include "shell/shell.h"
#include "ui/blanker.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

#include <cstdlib>

namespace sh {

using namespace ui;

void (*quit)(int status) = std::exit;

bool tune(int times) {
    // Each note ends at a time fixed from the start, so the tune keeps its length exactly.
    int64_t due = pc::clk_us();
    auto hold = [&](int64_t us) { return pc::kb_nap(due += us); };
    for (int t = 0; t < times; ++t) {
        for (int f : cfg.mus) {
            pc::tone(f);
            bool key = hold(28672);
            pc::tone_off();
            if (key || hold(20480)) return true;
        }
        if (hold(45056)) return true;
    }
    return false;
}

void startup(bool supervisor) {
    lp::set_host(&rep::method_screen); // the methods show themselves on this screen
    blanker = blank;                   // getkey's idle delay ends in the blanker
    rep::lpout_open();
    menus_reset();
    lay_out(bar(), supervisor);
    menus.bufer = allocate();
    int16_t page;
    videoreg(page, cfg.mode);
    if (cfg.mode == 7 || cfg.mode == 0) mono_set();
    setreg();
    cursize(1);
    permit(0);
    work_frame("");
    draw_border(17, 9, 63, 14);
    pc::region(19, 10, 80, 25);
    pc::bcolor(cfg.fon_menu);
    pc::tcolor(cfg.color_menu);
    pc::goxy(1, 1);
    pc::outs("   Диалоговая система решения и анализа"_cp);
    pc::goxy(1, 2);
    pc::outs("     задач линейного программирования"_cp);
    pc::goxy(1, 4);
    pc::outs("< Vantreck >");
    pc::region(pc::WHOLE);
    tune(supervisor ? 3 : 2); // a key that ends it early is the menu bar's first
    strhlp(STATUS_BAR);
    // Said once: where the prints go when lpout.pri cannot be had, or that they go nowhere.
    if (!rep::lpout_notice().empty()) {
        mline();
        pc::goxy(1, 1);
        pc::outs(rep::lpout_notice().c_str());
        pc::region(pc::WHOLE);
    }
}

std::span<const Title> bar() {
    static const Title titles[] = {
        {"Данные"_cp, &data_menu},        {"Решение"_cp, &solve_menu},
        {"Вывод"_cp, &output_menu},       {"Анализ"_cp, &analysis_menu, analysis_open},
        {"Настройка"_cp, &settings_menu}, {"Конец"_cp, nullptr, exit_title},
    };
    return titles;
}

void pd_driver() { bar_loop(); }

} // namespace sh
