// PC console semantics over the screen model.
#include "platform/screen.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {

// Keeps one global model of the screen: a grid of cells plus the output region, cursor and current
// attribute that the text calls share. Formatted text goes from outf through voutf and outs to
// outch, which puts a byte at the cursor and wraps or scrolls inside the region. Grid, region and
// cursor count from 1, and the cursor counts from the region's corner, so its array index is the
// sum of both less 2. The rectangle functions take screen coordinates and leave region and cursor
// alone.
Screen scr;

static inline int rw() { return scr.x2 - scr.x1 + 1; }
static inline int rh() { return scr.y2 - scr.y1 + 1; }
// Refuses reversed corners too, so a rectangle that passes is at least one cell wide and high.
static inline bool on_screen(int x1, int y1, int x2, int y2) {
    return x1 >= 1 && y1 >= 1 && x2 <= COLS && y2 <= ROWS && x1 <= x2 && y1 <= y2;
}

void region(int x1, int y1, int x2, int y2) {
    if (!on_screen(x1, y1, x2, y2)) return;
    scr.x1 = x1, scr.y1 = y1, scr.x2 = x2, scr.y2 = y2;
    // The cursor is relative to the region, so its old position might lie outside the new one.
    scr.cx = scr.cy = 1;
}

void goxy(int x, int y) {
    if (x < 1 || y < 1 || x > rw() || y > rh()) return;
    scr.cx = x, scr.cy = y;
}

int curx() { return scr.cx; }
int cury() { return scr.cy; }
// Bit 7 of c can set bit 7 of the attribute but not clear it: from 0x1F, tcolor(0x8C) gives 0x9C,
// and tcolor(7) after that gives 0x97.
void tcolor(int c) { scr.at = uint8_t((scr.at & 0xF0) | (c & 0x0F) | (c & 0x80)); }
void bcolor(int c) {
    // Backgrounds 8-15 set bit 7, as they do on the PC in bright-background mode.
    scr.at = uint8_t((scr.at & 0x0F) | ((c & 7) << 4) | (c & 8 ? 0x80 : 0));
}
void tattr(uint8_t a) { scr.at = a; }
uint8_t cattr() { return scr.at; }

static void scroll_up() {
    // Going from top to bottom, a row is copied up before the next copy overwrites it.
    for (int y = scr.y1; y < scr.y2; ++y)
        std::memcpy(&scr.c[y - 1][scr.x1 - 1], &scr.c[y][scr.x1 - 1], sizeof(Cell) * size_t(rw()));
    for (int x = scr.x1; x <= scr.x2; ++x) scr.c[scr.y2 - 1][x - 1] = Cell{' ', scr.at};
}

static void line_feed() {
    if (scr.cy < rh())
        ++scr.cy;
    else
        scroll_up();
}

void clr() {
    for (int y = scr.y1; y <= scr.y2; ++y)
        for (int x = scr.x1; x <= scr.x2; ++x) scr.c[y - 1][x - 1] = Cell{' ', scr.at};
    scr.cx = scr.cy = 1;
}

void clreol() {
    // With x1 = 10 and cx = 5, clearing starts at screen column 14.
    for (int x = scr.x1 + scr.cx - 1; x <= scr.x2; ++x)
        scr.c[scr.y1 + scr.cy - 2][x - 1] = Cell{' ', scr.at};
}

void outch(uint8_t ch) {
    switch (ch) {
    // A line feed keeps the column; going back to the left edge takes a '\r' as well.
    case '\n': line_feed(); return;
    case '\r': scr.cx = 1; return;
    case '\a': ++scr.bells; return;
    case '\b':
        if (scr.cx > 1) --scr.cx;
        return;
    default: break;
    }
    scr.c[scr.y1 + scr.cy - 2][scr.x1 + scr.cx - 2] = Cell{ch, scr.at};
    // The wrap comes as soon as the last column is filled, so writing the region's bottom-right
    // cell scrolls at once.
    if (++scr.cx > rw()) {
        scr.cx = 1;
        line_feed();
    }
}

void outs(const char* s) {
    while (*s) outch(uint8_t(*s++));
}

int voutf(const char* fmt, va_list ap) {
    char small[256];
    va_list ap2;
    // The first vsnprintf uses up ap, so a second pass needs its own copy.
    va_copy(ap2, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    if (n < 0) {
        va_end(ap2);
        return n;
    }
    // n leaves out the closing NUL: 255 bytes still fit, while 256 need the vector of 257.
    if (size_t(n) < sizeof small) {
        outs(small);
    } else {
        std::vector<char> big(size_t(n) + 1);
        std::vsnprintf(big.data(), big.size(), fmt, ap2);
        outs(big.data());
    }
    va_end(ap2);
    return n;
}

int outf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = voutf(fmt, ap);
    va_end(ap);
    return n;
}

bool save_rect(int x1, int y1, int x2, int y2, Cell* buf) {
    if (!on_screen(x1, y1, x2, y2)) return false;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) *buf++ = scr.c[y - 1][x - 1];
    return true;
}

bool load_rect(int x1, int y1, int x2, int y2, const Cell* buf) {
    if (!on_screen(x1, y1, x2, y2)) return false;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) scr.c[y - 1][x - 1] = *buf++;
    return true;
}

bool move_rect(int x1, int y1, int x2, int y2, int nx, int ny) {
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // Both places are checked before anything is copied, so a refused move changes nothing.
    if (!on_screen(x1, y1, x2, y2) || !on_screen(nx, ny, nx + w - 1, ny + h - 1)) return false;
    std::vector<Cell> tmp(size_t(w * h)); // a copy makes overlapping moves come out right
    save_rect(x1, y1, x2, y2, tmp.data());
    return load_rect(nx, ny, nx + w - 1, ny + h - 1, tmp.data());
}

bool attr_rect(int x1, int y1, int x2, int y2, uint8_t a) {
    if (!on_screen(x1, y1, x2, y2)) return false;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) scr.c[y - 1][x - 1].at = a;
    return true;
}

ConState state() { return {scr.x1, scr.y1, scr.x2, scr.y2, scr.cx, scr.cy, scr.at}; }

void restore(const ConState& s) {
    region(s.x1, s.y1, s.x2, s.y2);
    // This must follow region, which homes the cursor and sets the limits goxy checks against.
    goxy(s.cx, s.cy);
    scr.at = s.at;
}

void set_mode(int mode) {
    scr.mode = mode;
    scr.at = 0x07;
    scr.x1 = scr.y1 = 1, scr.x2 = COLS, scr.y2 = ROWS;
    // clr fills the current region in the current attribute, so both are reset before it.
    clr();
}

void cursor(int start, int end) {
    scr.cur_start = start, scr.cur_end = end;
    // The BIOS hides the cursor when bit 5 of the start line is set.
    scr.cur_hidden = (start & 0x20) != 0;
}

void brightbg(bool on) { scr.blink = !on; }
uint8_t at(int x, int y) { return scr.c[y - 1][x - 1].at; }
uint8_t chr(int x, int y) { return scr.c[y - 1][x - 1].ch; }

void put_braille(int x, int y, uint8_t dots, uint8_t a) {
    if (x < 1 || y < 1 || x > COLS || y > ROWS) return;
    // Later text clears the braille flag again, because outch stores a whole new Cell.
    scr.c[y - 1][x - 1] = Cell{dots, a, 1};
}

} // namespace pc

namespace pc {

SavedRect::SavedRect(const Rect& r) : r_(r), cells_(size_t((r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1))) {
    save_rect(r.x1, r.y1, r.x2, r.y2, cells_.data());
}

SavedRect::~SavedRect() { load_rect(r_.x1, r_.y1, r_.x2, r_.y2, cells_.data()); }

} // namespace pc
