// Command handlers of the menu bar. Each shows its pull-down again and again and runs the
// command chosen; the commands of the Data, Solve, Output and Analysis menus are added by
// the modules that implement them.
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

namespace sh {

using namespace ui;

int command_loop(int menu, void (*run)(int item)) {
    for (;;) {
        int r = pulldown(menu);
        if (r == -1) return -1;
        run(r);
        strhlp(2);
    }
}

int block3() {
    return command_loop(3, [](int) {});
}

int block4() {
    return command_loop(4, [](int item) {
        switch (item) {
        case 0:
            select(6);
            // The highlight decides, however the sub-menu was left.
            cfg.teach = menus.frame[6].current;
            break;
        case 1:
            select(7);
            cfg.simpout = menus.frame[7].current;
            break;
        case 2: {
            int r = select(8);
            if (r == 0) mono_set();
            if (r == 1) {
                setreg();
                colour_set();
            }
            if (r != -1) repaint();
            break;
        }
        case 3: {
            int r = select(9);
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
            break;
        }
        case 5: cfg.screen = 1; break;
        default: break;
        }
    });
}

void block5() {
    pc::region(1, 1, 80, 25);
    pc::goxy(2, 23);
    pc::outs(" Подтвердите выход из системы:"_cp);
    // Esc is " Нет ": a slip of the finger must not end the program.
    if (bichoice(33, 38, 23, reply, 0, 1) == 1) {
        clr_mess();
        return;
    }
    cursize(0);
    permit(1);
    tune(2);
    pc::set_mode(cfg.mode);
    pc::bcolor(0);
    pc::tcolor(7);
    pc::clr();
    quit(1);
}

} // namespace sh
