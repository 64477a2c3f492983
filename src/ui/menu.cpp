// Pull-down menus.
#include "ui/menu.h"

#include "platform/cp866.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ui {

// Lays out the menu bar's pull-downs and sub-menus, draws them and runs the commands chosen from
// them. lay_out must come first, as the drawing and the loops read the places it sets. bar_loop
// then alternates between vybor_gl, which picks a title, and command_loop, which shows that
// title's box and runs its items until get_resp returns -1. Control passes back through the shared
// menus: key holds an arrow or click left for the bar, title the title clicked, and frame_active
// whether a pull-down is open.
Menus menus;

namespace {
MenuFrame no_box; // under a title without a pull-down
}

MenuFrame& BarFrames::operator[](int i) const {
    const Title& t = menus.bar[size_t(i)];
    if (t.menu) return t.menu->frame;
    no_box = MenuFrame{};
    return no_box;
}

void menus_reset() { menus = Menus{}; }

namespace {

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

// A menu's box at (x, y), and its items' sub-menus under their rows; a refused box stays
// empty.
int lay_out_menu(Menu& m, bool supervisor, int x, int y) {
    m.frame = MenuFrame{};
    // The frame keeps a pointer into this vector, so once make_menu has run the list must stay
    // unchanged while the box is in use.
    m.offered.clear();
    for (const Command& c : m.table)
        if (supervisor || !c.supervisor) m.offered.push_back(c);
    if (make_menu(m.frame, m.offered, x, y) == 0) return 0;
    int ok = 1;
    for (size_t i = 0; i < m.offered.size(); ++i)
        if (Menu* sub = m.offered[i].sub) {
            // Item i sits on row top + 1 + i and its sub-menu opens one row lower: with top 2,
            // item 0 is on row 3, its sub-menu on row 4.
            ok &= lay_out_menu(*sub, supervisor, m.frame.left + sub->dx, m.frame.top + 2 + int(i));
            // Set after the recursive call, because make_menu clears the flag; get_resp and
            // box_click use it to tell a sub-menu from a pull-down.
            sub->frame.sub = true;
        }
    return ok;
}

} // namespace

int lay_out(std::span<const Title> bar, bool supervisor) {
    menus.bar = bar;
    menus.pos.clear();
    // Each title stands between blanks, five blanks from the one before it.
    int x = 4, ok = 1;
    for (const Title& t : bar) {
        menus.pos.push_back(int16_t(x));
        if (t.menu) ok &= lay_out_menu(*t.menu, supervisor, x - 2, 2);
        // The 7 is the blank after this title, five between and the blank before the next: a
        // six-letter title at column 4 puts the next at 17.
        x += int(std::strlen(t.text)) + 7;
    }
    return ok;
}

// Only measures: nothing of the box is drawn here. One that does not fit is refused with a message
// and a key press, the frame left as it was.
int make_menu(MenuFrame& f, std::span<const Command> items, int x, int y) {
    if (y > 25 || y < 1 || x > 80 || x < 1) {
        refuse(" выход за пределы экрана"_cp);
        return 0;
    }
    const int count = int(items.size());
    int w = 0;
    for (const Command& c : items) w = std::max(w, int(std::strlen(c.text)));
    if (y + count + 2 > 24 || x + w + 4 > 79) {
        refuse(" выход за пределы экрана"_cp);
        return 0;
    }
    // The width is the longest text plus four, for two borders and a blank on each side: a text of
    // 10 at x = 2 gives right = 15.
    f.left = int16_t(x), f.right = int16_t(x + w + 3);
    f.top = int16_t(y), f.bottom = int16_t(y + count + 1);
    f.items = items.data(), f.item_count = int16_t(count);
    f.current = 0, f.shown = 0, f.sub = false;
    return 1;
}

// Sized for the largest pull-down, so the boxes must be laid out before; sub-menus are not
// counted, and display_menu enlarges the buffer where one needs more.
std::vector<pc::Cell> allocate() {
    int cells = 0;
    for (const Title& t : menus.bar)
        if (t.menu) cells = std::max(cells, box_cells(t.menu->frame));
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

namespace {
// A pull-down's items are recorded under its title's number; a sub-menu's under -1, its
// scope forgetting them when it closes.
int frame_id(const MenuFrame& f) {
    for (size_t i = 0; i < menus.bar.size(); ++i)
        if (&menus.frame[int(i)] == &f) return int(i);
    return -1;
}
} // namespace

void write_str_gl(int i, int bg, int fg) {
    pc::region(pc::WHOLE);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::goxy(menus.pos[size_t(i)] - 1, 1);
    pc::outch(' ');
    pc::outs(menus.bar[size_t(i)].text);
    pc::outch(' ');
    // The cursor now stands just past the trailing blank, so the clickable cells take in both
    // blanks: columns 3 to 10 for a six-letter title at 4.
    targets.add({menus.pos[size_t(i)] - 1, 1, pc::curx() - 1, 1}, Part::menu_title, i);
    pc::goxy(menus.pos[size_t(i)], 1);
}

void draw_bar() {
    pc::region(MENU_BAR);
    pc::bcolor(cfg.fon_menu);
    pc::tcolor(cfg.color_menu);
    pc::clr();
    pc::region(pc::WHOLE);
    for (size_t i = 0; i < menus.bar.size(); ++i)
        write_str_gl(int(i), cfg.fon_menu, cfg.color_menu);
}

void write_string(const MenuFrame& f, int row, const char* text, int bg, int fg) {
    pc::region(pc::WHOLE);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::goxy(f.left + 1, row);
    pc::outf(" %-*s", f.right - f.left - 2, text);
    targets.add({f.left + 1, row, f.right - 1, row}, Part::menu_item, frame_id(f), row - f.top - 1);
    pc::goxy(f.left + 2, row);
}

void display_menu(MenuFrame& f) {
    // A box already on screen is left alone: saving again would put the menu's own cells in the
    // buffer over the background they cover.
    if (f.shown == 1) return;
    if (f.item_count > 0) {
        if (menus.bufer.size() < size_t(box_cells(f))) menus.bufer.resize(size_t(box_cells(f)));
        pc::save_rect(f.left, f.top, f.right, f.bottom, menus.bufer.data());
    }
    f.shown = 1;
    menus.frame_active = 1;
    draw_border(f.left, f.top, f.right, f.bottom);
    for (int i = 0; i < f.item_count; ++i)
        write_string(f, f.top + 1 + i, f.items[i].text, cfg.fon_menu, cfg.color_menu);
}

// Puts back the background saved by display_menu and forgets the item targets. shown is not
// touched, so the callers clear it themselves.
void put_back(const MenuFrame& f) {
    if (f.item_count > 0 && menus.bufer.size() >= size_t(box_cells(f)))
        pc::load_rect(f.left, f.top, f.right, f.bottom, menus.bufer.data());
    targets.drop(Part::menu_item, frame_id(f));
}

namespace {
// What a click in an open box stands for: its item, highlighted, then Enter; another title of
// the bar, left for the bar to open (a pull-down only: a sub-menu belongs to its command);
// outside the box, Esc; anything else in it, nothing (0).
int box_click(const MenuFrame& f, int& next) {
    const Click& k = click();
    if (k.hit && k.at.part == Part::menu_item && k.at.id == frame_id(f) && k.at.sub >= 0 &&
        k.at.sub < f.item_count) {
        next = k.at.sub;
        return K_ENTER;
    }
    if (!f.sub && k.hit && k.at.part == Part::menu_title) {
        if (&menus.frame[k.at.id] == &f) return 0;
        menus.title = int16_t(k.at.id);
        return K_CLICK;
    }
    if (k.x >= f.left && k.x <= f.right && k.y >= f.top && k.y <= f.bottom) return 0;
    return K_ESC;
}
} // namespace

// Returns the chosen item's index, or -1 when the box is left; menus.key then tells the bar why: 0
// after Esc, otherwise the arrow or click it has to act on.
int get_resp(MenuFrame& f) {
    int k = f.current;
    menus.key = 0;
    write_string(f, f.top + 1 + k, f.items[k].text, cfg.fon_menu_i, cfg.color_menu_i);
    for (;;) {
        int c = read_key({f.items[k].help_topic()}, [] {
            const int key = getkey_mouse();
            clr_mess();
            return key;
        });
        int next = k;
        if (c == K_CLICK) c = box_click(f, next);
        // A click on the item already highlighted leaves next equal to k and takes the Enter case
        // below instead.
        if (c == K_ENTER && next != k) {
            write_string(f, f.top + 1 + k, f.items[k].text, cfg.fon_menu, cfg.color_menu);
            write_string(f, f.top + 1 + next, f.items[next].text, cfg.fon_menu_i, cfg.color_menu_i);
            f.current = int16_t(next);
            return next;
        }
        switch (c) {
        case K_ENTER: return k;
        case K_CLICK: menus.key = K_CLICK; return -1;
        case K_ESC:
            strhlp(STATUS_BAR);
            f.shown = 0;
            // With frame_active at 0 the bar's arrows only move the highlight; closing a sub-menu
            // leaves its pull-down counted as open.
            if (!f.sub) menus.frame_active = 0;
            return -1;
        case K_SPACE:
        case K_DOWN: next = k + 1; break;
        case K_UP: next = k - 1; break;
        // shown and frame_active stay set, so vybor_gl knows there is a box to put away and
        // another to open.
        case K_LEFT:
        case K_RIGHT: menus.key = int16_t(c); return -1;
        default: break;
        }
        if (next == f.item_count) next = 0;
        if (next < 0) next = f.item_count - 1;
        if (next != k) {
            write_string(f, f.top + 1 + k, f.items[k].text, cfg.fon_menu, cfg.color_menu);
            write_string(f, f.top + 1 + next, f.items[next].text, cfg.fon_menu_i, cfg.color_menu_i);
            f.current = int16_t(next);
            k = next;
        }
    }
}

int pulldown(MenuFrame& f) {
    display_menu(f);
    return get_resp(f);
}

int command_loop(Menu& m) {
    for (;;) {
        MenuFrame& f = m.frame;
        int r = pulldown(f);
        if (r == -1) return -1;
        if (r >= f.item_count) continue;
        const Command& c = f.items[r];
        // Clearing shown makes the next pulldown save the background and draw the box afresh;
        // otherwise it stays as drawn.
        if (c.run && c.run() == Redraw::menu) f.shown = 0;
        strhlp(c.status);
    }
}

int vybor_gl(int& cur) {
    const int titles = int(menus.bar.size());
    int s = cur;
    // The highlight moved from the current title to s, the open pull-down put away.
    auto move_to = [&] {
        write_str_gl(cur, cfg.fon_menu, cfg.color_menu);
        write_str_gl(s, cfg.fon_menu_i, cfg.color_menu_i);
        if (menus.frame_active == 1) {
            put_back(menus.frame[cur]);
            menus.frame[cur].shown = 0;
        }
        cur = s;
    };
    for (;;) {
        int c;
        // A key left by the box is used before a new one is read, so one press both leaves a
        // pull-down and moves along the bar.
        if (menus.key == K_LEFT || menus.key == K_RIGHT || menus.key == K_CLICK) {
            c = menus.key;
            menus.key = 0;
        } else {
            c = read_key({menus.bar[size_t(s)].text}, [&] {
                const int key = getkey_mouse();
                clr_mess();
                pc::region(pc::WHOLE);
                pc::goxy(menus.pos[size_t(s)], 1);
                return key;
            });
        }
        // A title clicked is moved to and chosen, whichever title was current: the one left
        // by a click in its pull-down (menus.title), or the one under the click on the bar.
        if (c == K_CLICK) {
            const Click& k = click();
            if (menus.title >= 0) {
                s = menus.title;
                menus.title = -1;
            } else if (k.hit && k.at.part == Part::menu_title) {
                s = k.at.id;
            } else {
                continue;
            }
            if (s != cur) move_to();
            strhlp(STATUS_PULLDOWN);
            return s;
        }
        switch (c) {
        case K_ENTER:
        case K_DOWN: strhlp(STATUS_PULLDOWN); return s;
        case K_SPACE:
        case K_RIGHT: ++s; break;
        case K_LEFT: --s; break;
        default: break;
        }
        if (s == titles) s = 0;
        if (s == -1) s = titles - 1;
        if (s == cur) continue;
        move_to();
        // With a pull-down open, a move opens the neighbour's at once; a title with no items is
        // only highlighted and waits for a key.
        if (menus.frame_active == 1 && menus.frame[s].item_count > 0) return s;
    }
}

void bar_loop() {
    int cur = 0;
    draw_bar();
    write_str_gl(cur, cfg.fon_menu_i, cfg.color_menu_i);
    for (;;) {
        int f = vybor_gl(cur);
        pc::tcolor(cfg.color);
        const Title& t = menus.bar[size_t(f)];
        if (t.run) t.run();
        if (t.menu) command_loop(*t.menu);
        // After Esc the box is still on screen and is removed here; with a key pending, move_to in
        // vybor_gl puts it away instead.
        if (menus.key == 0) {
            if (menus.frame[f].item_count > 0) put_back(menus.frame[f]);
            menus.frame[f].shown = 0;
            pc::goxy(menus.pos[size_t(f)], 1);
        }
    }
}

} // namespace ui
