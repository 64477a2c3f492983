// The 80 x 25 text screen the program draws on: a model of PC video memory (a CP866 byte and
// an attribute byte per cell) with the text-window semantics of a PC console. The terminal
// backend only ever shows this model; nothing here knows that a terminal exists.
#pragma once
#include "platform/cp866.h"

#include <cstdarg>
#include <cstdint>
#include <vector>

namespace pc {

inline constexpr int COLS = 80, ROWS = 25;

// A cell whose braille flag is set holds in ch the eight dots of a braille pattern (the
// character U+2800 + ch, bit k the dot k + 1) instead of a CP866 byte: the drawings need
// finer dots than the character set has, and nothing but them sets the flag, so every text
// screen stays as it was.
struct Cell {
    uint8_t ch = ' ';
    uint8_t at = 0x07;
    uint8_t braille = 0;
    bool operator==(const Cell&) const = default;
};

// The character a cell shows: a NUL byte shows as a blank.
inline char32_t glyph_of(const Cell& c) {
    if (c.braille) return char32_t(0x2800 + c.ch);
    return c.ch ? cp::glyph[c.ch] : U' ';
}

// Attribute byte: bits 0-3 text colour, 4-6 background, 7 bright background or blink.
struct Screen {
    Cell c[ROWS][COLS];
    int x1 = 1, y1 = 1, x2 = COLS, y2 = ROWS; // output region, screen coordinates
    int cx = 1, cy = 1;                       // cursor, region coordinates
    uint8_t at = 0x07;                        // current attribute
    bool blink = true;                        // bit 7 blinks (true) or brightens the background
    bool cur_hidden = false;
    int cur_start = 6, cur_end = 7; // cursor shape as scan lines
    int mode = 3;                   // video mode last selected
    unsigned bells = 0;             // bell characters written, for the backend to ring
};

extern Screen scr;

// Console state as saved and restored around a screen.
struct ConState {
    int x1, y1, x2, y2, cx, cy;
    uint8_t at;
};

// A rectangle of cells, 1-based, column first, corners included.
struct Rect {
    int x1, y1, x2, y2;
};
inline constexpr Rect WHOLE{1, 1, 80, 25}; // the whole screen

void region(int x1, int y1, int x2, int y2); // ignored when it does not fit the screen
inline void region(const Rect& r) { region(r.x1, r.y1, r.x2, r.y2); }

// The cells of a rectangle, saved while it lives and put back when it goes, on whatever way
// out of the screen that covered them.
class SavedRect {
  public:
    explicit SavedRect(const Rect& r);
    ~SavedRect();
    SavedRect(const SavedRect&) = delete;
    SavedRect& operator=(const SavedRect&) = delete;

  private:
    Rect r_;
    std::vector<Cell> cells_;
};
void goxy(int x, int y); // region coordinates; ignored outside it
int curx();
int cury();
void tcolor(int c);
void bcolor(int c);
void tattr(uint8_t a);
uint8_t cattr();
void clr();    // clears the region, cursor home
void clreol(); // clears from the cursor to the region's right edge
void outch(uint8_t ch);
void outs(const char* s);
int outf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int voutf(const char* fmt, va_list ap);
// Rectangles in screen coordinates, row by row into buf (w*h cells). They return false when
// the rectangle is not on the screen.
bool save_rect(int x1, int y1, int x2, int y2, Cell* buf);
bool load_rect(int x1, int y1, int x2, int y2, const Cell* buf);
bool move_rect(int x1, int y1, int x2, int y2, int nx, int ny);
bool attr_rect(int x1, int y1, int x2, int y2, uint8_t a);
ConState state();
void restore(const ConState& s);
void set_mode(int mode); // whole screen cleared, default attribute and region
void cursor(int start, int end);
void brightbg(bool on);    // bit 7 of attributes: bright background (true) or blink
uint8_t at(int x, int y);  // attribute of a screen cell
uint8_t chr(int x, int y); // character of a screen cell (a braille cell's dots)
// A braille pattern into a screen cell in attribute a.
void put_braille(int x, int y, uint8_t dots, uint8_t a);

} // namespace pc
