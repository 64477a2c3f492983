// The Settings menu with its sub-menus, and the Exit title.
#include "editor/palette.h"
#include "model/problem.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "solver/exact.h"
#include "ui/blanker.h"
#include "ui/console.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"

namespace sh {

using namespace ui;

namespace {

const Command teach_items[] = {{"Автоматический "_cp}, {"Обучающий"_cp}};
const Command simpout_items[] = {{"Итогов оптимизации"_cp}, {"Текущих симплекс-таблиц"_cp}};
const Command video_items[] = {{"Монохромный"_cp}, {"Цветной"_cp}};
const Command palette_items[] = {{"Установка"_cp}, {"Исходная"_cp}};
const Command fractions_items[] = {{"Десятичные"_cp}, {"Обыкновенные"_cp}};
const Command drawing_items[] = {{"Точки Брайля"_cp}, {"Полублоки"_cp}};
const Command print_items[] = {
    {"lpout.pri и lpout.txt"_cp}, {"Только lpout.pri"_cp}, {"Только lpout.txt"_cp}};

// Its longest item would not fit a column right of its neighbours'.
Menu teach_menu{teach_items}, simpout_menu{simpout_items, -4}, video_menu{video_items},
    palette_menu{palette_items}, fractions_menu{fractions_items}, drawing_menu{drawing_items},
    print_menu{print_items};

// A sub-menu's highlight decides, however it was left.
Redraw cmd_teach() {
    select(teach_menu);
    cfg.teach = teach_menu.frame.current;
    return Redraw::none;
}

Redraw cmd_simpout() {
    select(simpout_menu);
    cfg.simpout = simpout_menu.frame.current;
    return Redraw::none;
}

// The arithmetic switched: the plan and the solution are forgotten and the tableau is laid
// anew from the problem as entered, so that no tableau of one arithmetic is shown in the
// other. The highlight starts on the arithmetic in force, set here or on the command line.
Redraw cmd_fractions() {
    fractions_menu.frame.current = lp::fractions ? 1 : 0;
    select(fractions_menu);
    const bool on = fractions_menu.frame.current == 1;
    if (on == lp::fractions) return Redraw::none;
    lp::fractions = on;
    lp::restore(lp::pb);
    lp::exact_sync(lp::pb);
    return Redraw::none;
}

// How the graphical method draws: the highlight starts on the way in force, the terminal's
// (half blocks on the console, braille elsewhere) until one is chosen here or by F2 there.
Redraw cmd_drawing() {
    drawing_menu.frame.current = cfg.braille ? 0 : 1;
    if (select(drawing_menu) != -1) cfg.braille = drawing_menu.frame.current == 0;
    return Redraw::none;
}

// Which files the prints go to: the CP866 one the printers expect, its UTF-8 twin anyone's
// editor reads, or both (so at start-up).
Redraw cmd_print_files() {
    print_menu.frame.current = cfg.print_files;
    if (select(print_menu) != -1) cfg.print_files = int16_t(print_menu.frame.current);
    return Redraw::none;
}

Redraw cmd_video() {
    int r = select(video_menu);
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
    int r = select(palette_menu);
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

const Command settings_items[] = {
    {.text = "Режим расчета"_cp, .run = cmd_teach, .sub = &teach_menu},
    {.text = "Режим вывода"_cp, .run = cmd_simpout, .sub = &simpout_menu},
    {.text = "Видеорежим"_cp, .run = cmd_video, .sub = &video_menu},
    {.text = "Палитpа"_cp, .run = cmd_palette, .sub = &palette_menu},
    {.text = "Задержка гашения"_cp, .run = cmd_delay},
    {.text = "Дроби"_cp, .run = cmd_fractions, .status = STATUS_FRACTIONS, .sub = &fractions_menu},
    {.text = "Графика"_cp, .run = cmd_drawing, .sub = &drawing_menu},
    {.text = "Файл печати"_cp, .run = cmd_print_files, .sub = &print_menu},
    {.text = "Параметры"_cp, .run = cmd_params, .supervisor = true},
};

} // namespace

Menu settings_menu{settings_items};

void repaint() {
    video_menu.frame.shown = 0;
    settings_menu.frame.shown = 0;
    work_frame("");
    draw_bar();
    const std::span<const Title> titles = bar();
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].menu == &settings_menu)
            write_str_gl(int(i), cfg.fon_menu_i, cfg.color_menu_i);
}

void exit_title() {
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
