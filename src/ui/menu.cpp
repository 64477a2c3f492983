// Pull-down menus.
#include "ui/menu.h"

#include "platform/cp866.h"
#include "ui/calc.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ui {

const Command menu_teach[2] = {{"Автоматический "_cp}, {"Обучающий"_cp}};
const Command menu_simpout[2] = {{"Итогов оптимизации"_cp}, {"Текущих симплекс-таблиц"_cp}};
const Command menu_video[2] = {{"Монохромный"_cp}, {"Цветной"_cp}};
const Command menu_palette[2] = {{"Установка"_cp}, {"Исходная"_cp}};
const Command menu_prices[2] = {{"Просмотр интервалов"_cp}, {"Изменение цен"_cp}};

Menus menus;

void menus_reset() {
    menus = Menus{};
    const char* t[6] = {"Данные"_cp, "Решение"_cp,   "Вывод"_cp,
                        "Анализ"_cp, "Настройка"_cp, "Конец"_cp};
    for (int i = 0; i < 6; ++i) menus.frame_gl.title[i] = t[i];
}

namespace {
struct Init {
    Init() { menus_reset(); }
} init;

int box_cells(const MenuFrame& f) { return (f.right - f.left + 1) * (f.item_count + 2); }

void refuse(const char* msg) {
    pc::outs(msg);
    getkey();
}

// One cell written without moving the cursor, so that a box's last corner cannot scroll.
void poke(int x, int y, uint8_t ch) {
    pc::Cell c{ch, pc::cattr()};
    pc::load_rect(x, y, x, y, &c);
}
} // namespace

int make_menu(int num, const Command* items, int count, int x, int y) {
    if (num > 10) {
        refuse("Слишком много меню"_cp);
        return 0;
    }
    if (y > 25 || y < 1 || x > 80 || x < 1) {
        refuse(" выход за пределы экрана"_cp);
        return 0;
    }
    int w = 0;
    for (int i = 0; i < count; ++i) w = std::max(w, int(std::strlen(items[i].text)));
    if (y + count + 2 > 24 || x + w + 4 > 79) {
        refuse(" выход за пределы экрана"_cp);
        return 0;
    }
    MenuFrame& f = menus.frame[num];
    f.left = int16_t(x), f.right = int16_t(x + w + 3);
    f.top = int16_t(y), f.bottom = int16_t(y + count + 1);
    f.items = items, f.item_count = int16_t(count);
    f.current = 0, f.shown = 0;
    return 1;
}

std::vector<pc::Cell> allocate() {
    int cells = 0;
    for (int i = 0; i < 6; ++i) cells = std::max(cells, box_cells(menus.frame[i]));
    try {
        return std::vector<pc::Cell>(size_t(cells));
    } catch (const std::bad_alloc&) {
        pc::region(pc::WHOLE);
        pc::goxy(2, 23);
        pc::outs(" Мало памяти под буфер меню "_cp);
        getkey();
        std::exit(1);
    }
}

void draw_border(int x1, int y1, int x2, int y2) {
    paint(x1, y1, x2, y2, cfg.fon_menu, cfg.color_menu);
    for (int x = x1 + 1; x < x2; ++x) {
        poke(x, y1, 205);
        poke(x, y2, 205);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        poke(x1, y, 186);
        poke(x2, y, 186);
    }
    poke(x1, y1, 201);
    poke(x2, y1, 187);
    poke(x1, y2, 200);
    poke(x2, y2, 188);
}

void write_str_gl(int i, int bg, int fg) {
    pc::region(pc::WHOLE);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::goxy(menus.frame_gl.pos[i] - 1, 1);
    pc::outch(' ');
    pc::outs(menus.frame_gl.title[i]);
    pc::outch(' ');
    targets.add({menus.frame_gl.pos[i] - 1, 1, pc::curx() - 1, 1}, Part::menu_title, i);
    pc::goxy(menus.frame_gl.pos[i], 1);
}

void write_string(int num, int row, const char* text, int bg, int fg) {
    const MenuFrame& f = menus.frame[num];
    pc::region(pc::WHOLE);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::goxy(f.left + 1, row);
    pc::outf(" %-*s", f.right - f.left - 2, text);
    targets.add({f.left + 1, row, f.right - 1, row}, Part::menu_item, num, row - f.top - 1);
    pc::goxy(f.left + 2, row);
}

void display_menu(int num) {
    MenuFrame& f = menus.frame[num];
    if (f.shown == 1) return;
    if (f.item_count > 0) {
        if (menus.bufer.size() < size_t(box_cells(f))) menus.bufer.resize(size_t(box_cells(f)));
        pc::save_rect(f.left, f.top, f.right, f.bottom, menus.bufer.data());
    }
    f.shown = 1;
    menus.frame_active = 1;
    draw_border(f.left, f.top, f.right, f.bottom);
    for (int i = 0; i < f.item_count; ++i)
        write_string(num, f.top + 1 + i, f.items[i].text, cfg.fon_menu, cfg.color_menu);
}

void put_back(int num) {
    const MenuFrame& f = menus.frame[num];
    if (f.item_count > 0 && menus.bufer.size() >= size_t(box_cells(f)))
        pc::load_rect(f.left, f.top, f.right, f.bottom, menus.bufer.data());
    targets.drop(Part::menu_item, num);
}

int get_resp(int num) {
    MenuFrame& f = menus.frame[num];
    int k = f.current;
    menus.key = 0;
    write_string(num, f.top + 1 + k, f.items[k].text, cfg.fon_menu_i, cfg.color_menu_i);
    for (;;) {
        int c = getkey();
        clr_mess();
        int next = k;
        switch (c) {
        case K_ENTER: return k;
        case K_ESC:
            strhlp(STATUS_BAR);
            f.shown = 0;
            if (num < 6) menus.frame_active = 0;
            return -1;
        case K_SPACE:
        case K_DOWN: next = k + 1; break;
        case K_UP: next = k - 1; break;
        case K_LEFT:
        case K_RIGHT: menus.key = int16_t(c); return -1;
        case K_F1: help(f.items[k].text); break;
        case K_F10: calc(); break;
        default: break;
        }
        if (next == f.item_count) next = 0;
        if (next < 0) next = f.item_count - 1;
        if (next != k) {
            write_string(num, f.top + 1 + k, f.items[k].text, cfg.fon_menu, cfg.color_menu);
            write_string(num, f.top + 1 + next, f.items[next].text, cfg.fon_menu_i,
                         cfg.color_menu_i);
            f.current = int16_t(next);
            k = next;
        }
    }
}

int pulldown(int num) {
    display_menu(num);
    return get_resp(num);
}

int command_loop(int num) {
    for (;;) {
        int r = pulldown(num);
        if (r == -1) return -1;
        const MenuFrame& f = menus.frame[num];
        if (r >= f.item_count) continue;
        const Command& c = f.items[r];
        if (c.run && c.run() == Redraw::menu) menus.frame[num].shown = 0;
        strhlp(c.status);
    }
}

int vybor_gl(int& cur) {
    int s = cur;
    for (;;) {
        int c;
        if (menus.key == K_LEFT || menus.key == K_RIGHT) {
            c = menus.key;
            menus.key = 0;
        } else {
            c = getkey();
            clr_mess();
            pc::region(pc::WHOLE);
            pc::goxy(menus.frame_gl.pos[s], 1);
        }
        switch (c) {
        case K_ENTER:
        case K_DOWN: strhlp(STATUS_PULLDOWN); return s;
        case K_SPACE:
        case K_RIGHT: ++s; break;
        case K_LEFT: --s; break;
        case K_F1: help(menus.frame_gl.title[s]); break;
        case K_F10: calc(); break;
        default: break;
        }
        if (s == 6) s = 0;
        if (s == -1) s = 5;
        if (s == cur) continue;
        write_str_gl(cur, cfg.fon_menu, cfg.color_menu);
        write_str_gl(s, cfg.fon_menu_i, cfg.color_menu_i);
        if (menus.frame_active == 1) {
            put_back(cur);
            menus.frame[cur].shown = 0;
            cur = s;
            if (menus.frame[s].item_count > 0) return s;
        } else {
            cur = s;
        }
    }
}

} // namespace ui
