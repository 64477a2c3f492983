// File chooser.
#include "ui/chooser.h"

#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ui {

void focol(int x1, int y1, int x2, int y2, int blink, int bg, int fg) {
    int b = bg > 7 ? bg - 8 : bg;
    pc::attr_rect(x1, y1, x2, y2, uint8_t(fg + 16 * b + (blink == 1 ? 128 : 0)));
}

namespace {

constexpr int X1 = 35, X2 = 48, W = X2 - X1 + 1, ROW0 = 8, PAGE = 10;
constexpr pc::Rect BOX{29, 4, 54, 20};

struct List {
    std::vector<pc::FoundFile> f;
    int first = 0, last = 0, hl = 0, rows = 0; // page, highlighted node, first page's size
    int row() const { return hl - first + 1; }
};

// At most the field's width: a longer name is shown cut, used whole. Written in the whole
// screen's region, so that a name filling the field cannot wrap and scroll it away.
void show_name(int y, const std::string& s) {
    pc::region(pc::WHOLE);
    pc::goxy(X1, y);
    pc::outs(s.substr(0, W).c_str());
}

// The entries shown, one row each; after a scroll every row holds another entry.
void record(const List& l) {
    for (int k = l.first; k <= l.last; ++k) {
        const int y = ROW0 + 1 + k - l.first;
        targets.add({X1, y, X2, y}, Part::list_entry, k);
    }
}

void files(const List& l) {
    pc::region(X1, ROW0 + 1, X2, ROW0 + PAGE);
    pc::bcolor(3);
    pc::tcolor(0);
    pc::clr();
    for (int k = l.first; k <= l.last; ++k) {
        show_name(ROW0 + 1 + k - l.first, l.f[size_t(k)].shown);
    }
    pc::region(pc::WHOLE);
    record(l);
}

void putname(int r, int bg, int fg, const List& l) {
    focol(X1, r + ROW0, X2, r + ROW0, 0, bg, fg);
    pc::region(X1, 6, X2, 6);
    pc::bcolor(3);
    pc::tcolor(0);
    pc::clr();
    show_name(6, l.f[size_t(l.hl)].shown);
}

void mark(const List& l) { putname(l.row(), cfg.fon_menu_i, 15, l); }
void unmark(const List& l) { focol(X1, l.row() + ROW0, X2, l.row() + ROW0, 0, 3, 0); }

void line(const List& l, int row, int k) {
    pc::region(X1, ROW0 + row, X2, ROW0 + row);
    pc::bcolor(3);
    pc::tcolor(0);
    pc::clr();
    show_name(ROW0 + row, l.f[size_t(k)].shown);
    record(l);
}

// The listed file a typed name means, whatever its case, with or without ".lp"; -1 for none.
int typed_file(const List& l, const std::string& typed) {
    auto same = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (lower866(a[i]) != lower866(b[i])) return false;
        return true;
    };
    for (size_t k = 0; k < l.f.size(); ++k) {
        const std::string& f = l.f[k].shown;
        if (same(f, typed) || same(f, typed + ".lp")) return int(k);
    }
    return -1;
}

void put_dest(char* dest, const std::string& s) {
    size_t len = std::min<size_t>(s.size(), NAME_MAX_LEN);
    std::memcpy(dest, s.data(), len);
    dest[len] = 0;
}

void draw_box(const List& l) {
    okbox(BOX.x1, BOX.y1, BOX.x2, BOX.y2, 7, 0);
    pc::bcolor(7);
    pc::tcolor(0);
    pc::goxy(35, 5);
    pc::outs("Выбранный файл"_cp);
    pc::goxy(34, 8);
    pc::outs(" Список файлов"_cp);
    pc::region(X1, 6, X2, 6);
    pc::bcolor(3);
    pc::clr();
    pc::region(pc::WHOLE);
    files(l);
}

// The name typed into the field; F1 opens help and comes back to the field with what was
// typed, as the status line promises. The key that ended the name.
int type_name(std::string& buf, std::string& typed, const char* help_topic) {
    return read_key({help_topic, false}, [&] {
        pc::region(X1, 6, X2, 6);
        pc::bcolor(3);
        pc::tcolor(0);
        pc::goxy(1, 1);
        cursize(0);
        buf.clear(); // nothing typed, all typed erased: no name
        const int k = input_name(buf, NAME_MAX_LEN, W, &typed, true);
        cursize(1);
        pc::region(pc::WHOLE);
        return k;
    });
}

// A typed name: the file the list would match opens, whatever the case it is typed in, and
// keeps its own name; a name of no listed file is taken in lower case.
void take_typed(const List& l, std::string buf, char* dest, std::string* real) {
    if (int at = typed_file(l, buf); at >= 0) {
        put_dest(dest, l.f[size_t(at)].shown);
        if (real) *real = l.f[size_t(at)].real;
        return;
    }
    for (char& c : buf) c = lower866(c);
    put_dest(dest, buf);
}

void line_up(List& l) {
    if (l.hl != l.first) {
        unmark(l);
        --l.hl;
    } else if (l.first > 0) {
        pc::move_rect(X1, ROW0 + 1, X2, ROW0 + l.rows - 1, X1, ROW0 + 2);
        --l.first, --l.last, --l.hl;
        line(l, 1, l.first);
        focol(X1, ROW0 + 2, X2, ROW0 + 2, 0, 3, 0);
    }
}

void line_down(List& l) {
    const int n = int(l.f.size());
    if (l.hl != l.last) {
        unmark(l);
        ++l.hl;
    } else if (l.last < n - 1) {
        pc::move_rect(X1, ROW0 + 2, X2, ROW0 + l.rows, X1, ROW0 + 1);
        ++l.first, ++l.last, ++l.hl;
        line(l, l.rows, l.last);
        focol(X1, ROW0 + l.rows - 1, X2, ROW0 + l.rows - 1, 0, 3, 0);
    }
}

void page_up(List& l) {
    unmark(l);
    if (l.hl == l.first) {
        l.first = std::max(0, l.first - PAGE);
        l.last = l.first + l.rows - 1;
        files(l);
    }
    l.hl = l.first;
}

void page_down(List& l) {
    const int n = int(l.f.size());
    unmark(l);
    if (l.hl == l.last) {
        l.last = std::min(n - 1, l.last + PAGE);
        l.first = l.last - l.rows + 1;
        files(l);
    }
    l.hl = l.last;
}

// The wheel moves the page by a row over the list, the highlight kept on its file while it
// is shown, else on the row nearest to it.
void wheel(List& l, int dir) {
    const int n = int(l.f.size());
    if (l.first + dir < 0 || l.last + dir > n - 1) return;
    unmark(l);
    l.first += dir, l.last += dir;
    l.hl = std::clamp(l.hl, l.first, l.last);
    files(l);
}

// The entry of the list clicked, or -1.
int entry(const List& l) {
    const Click& k = click();
    if (!k.hit || k.at.part != Part::list_entry || k.at.id < l.first || k.at.id > l.last) return -1;
    return k.at.id;
}

// The list's own keys; false for a key that is none of them. A click on an entry highlights
// it, a second one on it at once takes it, as Enter would; a click elsewhere is nothing.
bool list_key(List& l, int c) {
    const int n = int(l.f.size());
    switch (c) {
    case K_CLICK: {
        const int e = entry(l);
        if (e < 0) return true;
        if (e == l.hl && click().twice) return false;
        unmark(l);
        l.hl = e;
        return true;
    }
    case K_WHEEL_UP: wheel(l, -1); return true;
    case K_WHEEL_DOWN: wheel(l, 1); return true;
    case K_UP: line_up(l); return true;
    case K_DOWN: line_down(l); return true;
    case K_PGUP:
    case K_LEFT: page_up(l); return true;
    case K_PGDN:
    case K_RIGHT: page_down(l); return true;
    case K_HOME:
        l.first = 0, l.last = l.rows - 1, l.hl = 0;
        files(l);
        return true;
    case K_END:
        l.last = n - 1, l.first = n - l.rows, l.hl = n - 1;
        files(l);
        return true;
    default: return false;
    }
}

// A file picked from the list: any key that is not one of the list's own ends it, on the
// highlighted file. The key that ended it.
// A mouse key that left the name field for the list is the list's first.
int pick(List& l, char* dest, std::string* real, const char* help_topic, int first = 0) {
    for (;;) {
        // F10 is one of the keys that take the highlighted file.
        int c = first;
        if (first == 0)
            c = read_key({help_topic, false}, [&] {
                mark(l);
                return getkey_mouse();
            });
        first = 0;
        if (!list_key(l, c)) {
            put_dest(dest, l.f[size_t(l.hl)].shown);
            if (real) *real = l.f[size_t(l.hl)].real;
            return c == K_CLICK ? K_ENTER : c;
        }
    }
}

} // namespace

int getname(const char* mask, int, char* dest, int& key, const char* help_topic,
            std::string* real) {
    List l;
    l.f = pc::find_files(mask);
    if (l.f.empty()) return 0;
    if (real) real->clear();
    l.rows = std::min(PAGE, int(l.f.size()));
    l.first = 0, l.last = l.rows - 1, l.hl = 0;

    pc::SavedRect under(BOX);
    Targets::Scope marks(BOX);
    Hints hints(STATUS_CHOOSER);
    draw_box(l);
    // Names of today's length: the field scrolls to show the end of a longer one.
    std::string buf, typed;
    int k;
    // In the field, a click on an entry or the wheel goes over to the list; other clicks
    // leave the field as it is.
    do k = type_name(buf, typed, help_topic);
    while (k == K_CLICK && entry(l) < 0);
    if (k == K_ESC) {
        key = K_ESC;
    } else if (k == K_CLICK || k == K_WHEEL_UP || k == K_WHEEL_DOWN) {
        mark(l);
        key = pick(l, dest, real, help_topic, k);
    } else if (!buf.empty()) {
        take_typed(l, buf, dest, real);
        key = k;
    } else {
        key = pick(l, dest, real, help_topic);
    }
    pc::region(pc::WHOLE);
    pc::tcolor(cfg.color);
    pc::bcolor(cfg.fon);
    return 1;
}

} // namespace ui
