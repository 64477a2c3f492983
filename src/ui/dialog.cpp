// Sub-menus, the two-choice selector and the name dialog.
#include "ui/dialog.h"

#include "platform/cp866.h"
#include "platform/screen.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <cstring>
#include <string>
#include <vector>

namespace ui {

const char* const reply[2] = {" Да "_cp, " Нет "_cp};
const char* const extr[2] = {" max ", " min "};

void display_menu3(const MenuFrame& f) {
    draw_border(f.left, f.top, f.right, f.bottom);
    for (int k = 0; k < f.item_count; ++k)
        write_string(f, f.top + 1 + k, f.items[k].text, cfg.fon_menu, cfg.color_menu);
}

int select(Menu& m) {
    MenuFrame& f = m.frame;
    pc::SavedRect under({f.left, f.top, f.right, f.bottom});
    Targets::Scope marks({f.left, f.top, f.right, f.bottom});
    display_menu3(f);
    return get_resp(f);
}

int bichoice(int x1, int x2, int y, const char* const* texts, int start, int on_esc) {
    Hints hints(STATUS_CHOICE);
    Targets::Scope marks;
    pc::region(pc::WHOLE);
    pc::goxy(x2 - 1, y);
    pc::outch('/');
    int k = start;
    bool taken = false; // clicked: drawn as chosen, then taken
    for (;;) {
        const int xs[2] = {x1, x2};
        for (int i = 0; i < 2; ++i) {
            pc::bcolor(i == k ? cfg.fon_mark : cfg.fon);
            pc::tcolor(i == k ? cfg.color_mark : cfg.color);
            pc::goxy(xs[i], y);
            pc::outs(texts[i]);
            targets.add({xs[i], y, pc::curx() - 1, y}, Part::button, i);
        }
        pc::goxy(xs[k] + 1, y);
        if (taken) return k;
        const int c = getkey_mouse();
        // A click on an answer is that answer chosen and taken, as Enter on it.
        if (c == K_CLICK) {
            const Click& at = click();
            if (at.hit && at.at.part == Part::button && at.at.r.y1 == y &&
                (at.at.id == 0 || at.at.id == 1))
                k = at.at.id, taken = true;
        } else if (c == K_SPACE || c == K_LEFT || c == K_RIGHT)
            k = 1 - k;
        else if (c == K_ESC)
            return on_esc == 0 || on_esc == 1 ? on_esc : on_esc == ESC_CANCELS ? -1 : k;
        else if (c == K_ENTER)
            return k;
    }
}

int nametask(char* name, int w) {
    const pc::Rect box{25, 7, 55, 10};
    pc::SavedRect under(box);
    Hints hints(STATUS_NAME);
    draw_border(box.x1, box.y1, box.x2, box.y2);
    pc::goxy(32, 8);
    pc::outs("Записать под именем"_cp);
    const std::string was = name;
    std::string t, typed;
    // Only Enter writes: a key that merely ends the field (Backspace in an empty one, an
    // arrow, a function key) must not put the problem over a file unasked.
    int c = 0;
    while (c != K_ENTER && c != K_ESC)
        c = read_key({"Запись"_cp}, [&] {
            pc::region(33, 9, 33 + w, 9);
            pc::bcolor(3);
            pc::tcolor(cfg.color_menu);
            pc::clr();
            const std::string shown =
                was.size() > size_t(w) ? was.substr(was.size() - size_t(w)) : was;
            if (typed.empty()) pc::outs(shown.c_str());
            pc::goxy(1, 1);
            t = was; // what the field gives back when nothing is typed in it
            return input_name(t, NAME_MAX_LEN, w + 1, &typed);
        });
    for (char& ch : t) ch = lower866(ch);
    std::memcpy(name, t.c_str(), t.size() + 1);
    pc::region(pc::WHOLE);
    return c == K_ESC ? 0 : 1;
}

} // namespace ui
