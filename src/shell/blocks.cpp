// Command handlers of the menu bar. Each shows its pull-down again and again and runs the
// command chosen; the commands of the Data, Solve, Output and Analysis menus are added by
// the modules that implement them.
#include "editor/palette.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "ui/blanker.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

namespace sh {

using namespace ui;

namespace {

// A sub-menu's highlight decides, however it was left.
Redraw cmd_teach() {
    select(6);
    cfg.teach = menus.frame[6].current;
    return Redraw::none;
}

Redraw cmd_simpout() {
    select(7);
    cfg.simpout = menus.frame[7].current;
    return Redraw::none;
}

Redraw cmd_video() {
    int r = select(8);
    if (r == 0) mono_set();
    if (r == 1) {
        setreg();
        colour_set();
    }
    if (r != -1) repaint();
    return Redraw::none;
}

// The palette's screen covers the pull-down, which is then drawn again over it.
Redraw cmd_palette() {
    int r = select(9);
    if (r == 0) {
        ed::palitra();
        return Redraw::menu;
    }
    if (r == 1) {
        if (cfg.mode != 7 && cfg.mode != 0) {
            setreg();
            cfg.color = 15, cfg.fon = 0;
            colour_set();
        } else {
            cfg.color = 15, cfg.fon = 0;
            mono_set();
        }
        repaint();
    }
    return Redraw::none;
}

Redraw cmd_delay() {
    birddly();
    return Redraw::none;
}

Redraw cmd_params() {
    cfg.screen = 1;
    return Redraw::none;
}

} // namespace

// The last item is offered in supervisor mode only.
const Command settings_menu[6] = {
    {"Режим расчета"_cp, cmd_teach},    {"Режим вывода"_cp, cmd_simpout},
    {"Видеорежим"_cp, cmd_video},       {"Палитpа"_cp, cmd_palette},
    {"Задержка гашения"_cp, cmd_delay}, {"Параметры"_cp, cmd_params},
};

int block4() { return command_loop(4); }

void block5() {
    pc::region(pc::WHOLE);
    pc::goxy(2, 23);
    pc::outs(" Подтвердите выход из системы:"_cp);
    // Esc is " Нет ": a slip of the finger must not end the program.
    if (bichoice(33, 38, 23, reply, 0, 1) == 1) {
        clr_mess();
        strhlp(STATUS_BAR); // back on the bar
        return;
    }
    cursize(0);
    permit(1);
    if (tune(2)) pc::kb_read(); // the key that cut the tune short is for nobody
    pc::set_mode(cfg.mode);
    pc::bcolor(0);
    pc::tcolor(7);
    pc::clr();
    quit(1);
}

} // namespace sh
