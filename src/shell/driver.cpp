// Start-up and the main menu loop.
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
    make_menu(0, data_menu, 8, 2, 2);
    make_menu(1, solve_menu, 5, 15, 2);
    make_menu(2, output_menu, 4, 29, 2);
    make_menu(3, analysis_menu, 3, 41, 2);
    make_menu(4, settings_menu, supervisor ? 6 : 5, 54, 2);
    make_menu(5, nullptr, 0, 70, 2); // "Конец" has no pull-down
    make_menu(6, menu_teach, 2, 53, 4);
    make_menu(7, menu_simpout, 2, 50, 5);
    make_menu(8, menu_video, 2, 53, 6);
    make_menu(9, menu_palette, 2, 53, 7);
    make_menu(10, menu_prices, 2, 40, 6);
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

namespace {
// The bar cleared in the menu colours and its six titles, none highlighted.
void draw_bar() {
    pc::region(MENU_BAR);
    pc::bcolor(cfg.fon_menu);
    pc::tcolor(cfg.color_menu);
    pc::clr();
    pc::region(pc::WHOLE);
    for (int i = 0; i < 6; ++i) write_str_gl(i, cfg.fon_menu, cfg.color_menu);
}
} // namespace

void pd_driver() {
    int cur = 0;
    draw_bar();
    write_str_gl(cur, cfg.fon_menu_i, cfg.color_menu_i);
    for (;;) {
        int f = vybor_gl(cur);
        pc::tcolor(cfg.color);
        switch (f) {
        case 0: block0(); break;
        case 1: block1(); break;
        case 2: block2(); break;
        case 3: block3(); break;
        case 4: block4(); break;
        case 5: block5(); break;
        default: break;
        }
        if (menus.key == 0) {
            if (menus.frame[f].item_count > 0) put_back(f);
            menus.frame[f].shown = 0;
            pc::goxy(menus.frame_gl.pos[f], 1);
        }
    }
}

void repaint() {
    menus.frame[8].shown = 0;
    menus.frame[4].shown = 0;
    work_frame("");
    draw_bar();
    write_str_gl(4, cfg.fon_menu_i, cfg.color_menu_i);
}

} // namespace sh
