// The help viewer over help.hlp and table.hlp, and the status line from str.hlp.
#include "ui/help.h"

#include "help_kl.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "strhlp_k.h"
#include "ui/console.h"
#include "ui/helpfile.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ui {

std::span<const uint32_t> kl = help_kl;

namespace {

// Bytes as cells in one attribute, none of them taken as a control character.
void cells(int x, int y, const char* s, int len, uint8_t at) {
    pc::Cell c[pc::COLS];
    for (int k = 0; k < len && k < pc::COLS; ++k) c[k] = {uint8_t(s[k]), at};
    if (len > 0) pc::load_rect(x, y, x + len - 1, y, c);
}

uint8_t attr(int bg, int fg) {
    pc::bcolor(bg);
    pc::tcolor(fg);
    return pc::cattr();
}

// A help file that is not a regular file of a sane size is as good as missing: a pipe would
// hang the program and a link to a device fill its memory.
bool slurp(const std::string& name, std::string& out) {
    return pc::read_regular(pc::data_dir() + name, out, pc::HELP_CAP) == pc::Read::ok;
}

void damaged(int t) {
    char l2[40];
    std::snprintf(l2, sizeof l2, "   страница %d"_cp, t);
    lock("   Файл помощи поврежден:"_cp, l2);
}

constexpr int HISTORY = 21;

struct Viewer {
    std::string_view file;
    HelpPage pg;
    int t = 0;
    int x = 0, y = 0; // the text area's corner
    int cur = 0;      // the current link
    int hist[HISTORY] = {};
    int pos = 0;
    std::optional<pc::SavedRect> under;
    std::optional<Targets::Scope> marks; // the links of the page shown

    const HelpLink& at(int k) const { return pg.link[k]; }
    const char* word(int k) const { return pg.line[at(k).row - 1].c_str() + at(k).col - 1; }
    void to(int k) const { pc::goxy(x + at(k).col, y + at(k).row - 1); }

    void show() {
        pc::region(pc::WHOLE);
        x = (80 - pg.w) / 2 - 1, y = (25 - pg.h) / 2 - 1;
        under.reset(); // the last page's cells back before this one saves its own
        under.emplace(pc::Rect{x - 2, y - 2, x + pg.w + 4, y + pg.h + 3});
        marks.reset();
        marks.emplace(pc::Rect{x - 2, y - 2, x + pg.w + 4, y + pg.h + 3});
        okbox(x - 2, y - 2, x + pg.w + 3, y + pg.h + 3, cfg.helpbkg, cfg.color_help);
        const uint8_t text = attr(cfg.helpbkg, cfg.color_help);
        const uint8_t link = attr(cfg.helpbkg, cfg.color_point);
        for (int k = 0; k < pg.h; ++k)
            cells(x + 1, y + k, pg.line[k].c_str(), std::min<int>(int(pg.line[k].size()), pg.w),
                  text);
        for (int k = 0; k < pg.selectable(); ++k) {
            const int lx = x + at(k).col, ly = y + at(k).row - 1;
            cells(lx, ly, word(k), at(k).len, link);
            targets.add({lx, ly, lx + at(k).len - 1, ly}, Part::help_link, k, at(k).target);
        }
        cur = 0;
        if (pg.selectable() > 0) mark();
    }
    void mark() const {
        to(cur);
        svt(at(cur).len, word(cur));
    }
    void unmark() const {
        to(cur);
        pc::goxy(pc::curx() + at(cur).len, pc::cury());
        sv(at(cur).len, word(cur));
    }
    void move_to(int k) {
        unmark();
        cur = k;
        mark();
    }

    // The nearest link on the next row of links down (dir 1) or up (-1), round from the last
    // to the first; on a page whose links share one row, the next or the previous link.
    int vertical(int dir) const {
        const int n = pg.selectable(), row = at(cur).row;
        int next = 0;
        for (int k = 0; k < n; ++k) {
            const int r = at(k).row;
            if (dir * (r - row) > 0 && (next == 0 || dir * (r - next) < 0)) next = r;
        }
        if (next == 0)
            for (int k = 0; k < n; ++k)
                if (next == 0 || dir * (at(k).row - next) < 0) next = at(k).row;
        if (next == row) return (cur + dir + n) % n;
        int best = -1;
        for (int k = 0; k < n; ++k)
            if (at(k).row == next && (best < 0 || std::abs(at(k).col - at(cur).col) <
                                                      std::abs(at(best).col - at(cur).col)))
                best = k;
        return best;
    }

    // Another page in place of this one; a page the file does not have is refused without a
    // word, a damaged one is said so and the viewer stays.
    bool go(int next, bool back = false) {
        HelpPage np;
        switch (read_page(file, kl, next, np)) {
        case PageRead::absent: return false;
        case PageRead::damaged: damaged(next); return false;
        case PageRead::ok: break;
        }
        pg = np;
        t = next;
        if (back) --pos;
        remember();
        show();
        return true;
    }
    void remember() {
        if (hist[pos] == t) return;
        if (pos == HISTORY - 1) pos = 0;
        if (hist[pos] != t && pos < HISTORY - 1) hist[++pos] = t;
    }

    void run() {
        for (;;) {
            const int n = pg.selectable();
            int c = getkey_mouse();
            // The wheel turns the pages; a click on a link is that link chosen and followed.
            if (c == K_WHEEL_DOWN) c = K_PGDN;
            if (c == K_WHEEL_UP) c = K_PGUP;
            if (c == K_CLICK) {
                const Click& k = click();
                if (!k.hit || k.at.part != Part::help_link || k.at.id < 0 || k.at.id >= n) continue;
                if (k.at.id != cur) move_to(k.at.id);
                c = K_ENTER;
            }
            switch (c) {
            case K_RIGHT:
                if (n > 0) move_to((cur + 1) % n);
                break;
            case K_LEFT:
                if (n > 0) move_to((cur + n - 1) % n);
                break;
            case K_DOWN:
                if (n > 0) move_to(vertical(1));
                break;
            case K_UP:
                if (n > 0) move_to(vertical(-1));
                break;
            case K_ENTER:
                if (n > 0) go(at(cur).target);
                break;
            case K_PGDN:
                if (!pg.nonext) go(t + 1);
                break;
            case K_PGUP:
                if (!pg.noprev) go(t - 1);
                break;
            case K_ALT_F1:
                if (pos > 0) go(hist[pos - 1], true);
                break;
            case K_ESC: return;
            default: break;
            }
        }
    }
};

} // namespace

void svt(int len, const char* word) {
    const int cx = pc::curx(), cy = pc::cury();
    cells(cx, cy, word, len, attr(cfg.helpmarker, cfg.color_point));
    pc::goxy(cx + len, cy);
    pc::bcolor(cfg.helpbkg);
}

void sv(int len, const char* word) {
    const int cx = pc::curx() - len, cy = pc::cury();
    cells(cx, cy, word, len, attr(cfg.helpbkg, cfg.color_point));
    pc::goxy(cx + len, cy);
}

void help(const char* item_text) {
    std::string name;
    for (const char* c = item_text ? item_text : ""; *c; ++c)
        if (*c != ' ') name += *c;
    const pc::ConState outer = pc::state();
    pc::region(pc::WHOLE);
    std::string table, file;
    if (!slurp("table.hlp", table)) {
        lock("   Файл  соответствий  помощи"_cp, "           не найден"_cp);
        return pc::restore(outer);
    }
    const std::optional<int> page = topic_page(table, name);
    if (!page) {
        lock("   Файл  соответствий  помощи"_cp, "           поврежден"_cp);
        return pc::restore(outer);
    }
    if (!slurp("help.hlp", file)) {
        lock("   Файл   помощи  не  найден"_cp, "");
        return pc::restore(outer);
    }
    Viewer v;
    v.file = file;
    switch (read_page(file, kl, *page, v.pg)) {
    case PageRead::absent:
        lock("   Нет страницы помощи для темы"_cp, ("   " + name).c_str());
        return pc::restore(outer);
    case PageRead::damaged: damaged(*page); return pc::restore(outer);
    case PageRead::ok: break;
    }
    {
        Hints hints(STATUS_HELP);
        v.t = v.hist[0] = *page;
        v.show();
        v.run();
        v.under.reset();
    }
    pc::restore(outer);
}

void status_note(const char* text) {
    pc::region(STATUS_LINE);
    pc::bcolor(cfg.fon_help);
    pc::tcolor(cfg.color_help);
    pc::clr();
    char line[80];
    std::snprintf(line, sizeof line, "%s", text);
    pc::outs(line);
    pc::bcolor(cfg.fon);
    pc::region(pc::WHOLE);
}

void strhlp(int n) {
    std::string file;
    if (!slurp("str.hlp", file)) {
        lock("   Файл помощи не найден"_cp, "");
        return;
    }
    pc::region(STATUS_LINE);
    pc::bcolor(cfg.fon_help);
    pc::clr();
    if (n >= 1 && n <= int(sizeof strhlp_k / sizeof strhlp_k[0]) &&
        strhlp_k[n - 1] <= file.size()) {
        size_t at = strhlp_k[n - 1];
        auto fgetc = [&] { return at < file.size() ? int(uint8_t(file[at++])) : EOF; };
        // 79 characters at most: the 80th would wrap and scroll the one-row region.
        int col = 0;
        auto out = [&](int ch, int colour) {
            if (col >= 79) return;
            pc::tcolor(colour);
            pc::outch(uint8_t(ch));
            ++col;
        };
        for (int c; (c = fgetc()) != EOF && c != '\n' && c != '\r';) {
            if (c != '*') {
                out(c, cfg.color_help);
                continue;
            }
            while ((c = fgetc()) != EOF && c != '*' && c != '\n' && c != '\r') out(c, 4);
            if (c == EOF || c == '\n' || c == '\r') break;
        }
    }
    pc::bcolor(cfg.fon);
    pc::region(pc::WHOLE);
}

} // namespace ui
