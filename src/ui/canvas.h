// A drawing of dots over a rectangle of screen cells: 2 x 4 dots a cell in braille patterns,
// or 1 x 2 in the half blocks of code page 866 where braille cannot be shown. Lines, shaded
// polygons, markers and text labels in world coordinates (y up), and the axes with ticks.
// Lines are told apart by their dash patterns, so that a monochrome display shows them too.
#pragma once
#include "platform/screen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// Dash patterns: dot k of a line is drawn when bit (k mod 16) is set.
inline constexpr uint16_t SOLID = 0xFFFF, DASHED = 0x0FFF, DOTTED = 0x5555, DASH_DOT = 0x33FF,
                          SHORT_DASH = 0x3333;

// The world box shown, x to the right and y up.
struct World {
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
};

struct DPt {
    double x = 0, y = 0;
};

// The part of segment a-b inside the box w, a and b moved to its ends; false when none is.
bool clip(const World& w, DPt& a, DPt& b);

class Canvas {
  public:
    // The cells of r in attribute at; braille false draws in half blocks.
    Canvas(pc::Rect r, bool braille, uint8_t at);
    int w() const { return w_; } // dots across
    int h() const { return h_; } // dots down
    bool braille() const { return braille_; }
    const pc::Rect& cells() const { return r_; }

    // Dots from the top-left corner of the rectangle, y down; outside, nothing happens.
    void set(int x, int y, bool on = true);
    bool get(int x, int y) const;
    // The attribute of the cells that the dots drawn from now on fall into.
    void colour(uint8_t at) { pen_ = at; }
    // A line from dot to dot, dot k drawn where the dash has bit k mod 16.
    void line(int x0, int y0, int x1, int y1, uint16_t dash = SOLID);
    // A filled square of 3 x 3 dots around a dot, or its outline (the middle cleared).
    void marker(int x, int y, bool hollow);
    // Text in code page 866 from cell (cx, cy) of the rectangle (from 0): it wins over the
    // dots of its cells; a text that would leave the rectangle is moved back into it.
    void label(int cx, int cy, const std::string& text);
    void label(int cx, int cy, const std::string& text, uint8_t at);
    void clear(); // no dots, no labels, every cell in the base attribute

    // The world mapped onto the dots: xmin to the left edge's dot, ymax to the top's.
    void world(const World& w) { wd_ = w; }
    const World& world() const { return wd_; }
    DPt to_dots(double x, double y) const;
    DPt to_world(double dx, double dy) const;
    int cell_x(double x) const; // the cell column (from 0) of world x
    int cell_y(double y) const; // the cell row (from 0) of world y
    // A line in world coordinates, cut to the world box first: a line far outside costs
    // nothing.
    void wline(double x0, double y0, double x1, double y1, uint16_t dash = SOLID);
    // Every step-th dot of the world polygon's inside, rows of dots every vstep, alternating
    // rows shifted: a shading that leaves the lines over it readable.
    void shade(const std::vector<DPt>& poly, int step, int vstep);
    void wmarker(double x, double y, bool hollow);
    // Whether len cells from (cx, cy) are inside the rectangle and hold no label.
    bool free(int cx, int cy, int len) const;
    // A label beside a world point, where no label is yet: right of it and one row up or
    // down, else left of it.
    void wlabel(double x, double y, const std::string& text);
    // The axes through the origin when it is in the box (else along its left and bottom
    // edges), with ticks and their numbers at steps of 1, 2 or 5 times a power of ten.
    void axes();

    // The cells onto the screen.
    void draw() const;
    // The character and attribute the cell (cx, cy) shows.
    pc::Cell cell(int cx, int cy) const;

  private:
    pc::Rect r_;
    int cw_, ch_, w_, h_;
    bool braille_;
    uint8_t base_, pen_;
    std::vector<uint8_t> dots_;
    std::vector<uint8_t> at_;      // per cell
    std::vector<char> text_;       // per cell: a label's byte, 0 for none
    std::vector<uint8_t> text_at_; // its attribute
    World wd_;
};

// The step of at most n ticks over [lo, hi]: 1, 2 or 5 times a power of ten.
double nice_step(double lo, double hi, int n);
// The tick values at that step inside [lo, hi].
std::vector<double> ticks(double lo, double hi, int n);
// A number as a drawing labels it: at most four significant digits, no trailing zeros.
std::string short_num(double v);

} // namespace ui
