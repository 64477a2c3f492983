// Dots, lines, shadings and labels of a drawing, and the cells that show them.
#include "ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {
// Bit of the braille pattern for the dot at column dx (0, 1) and row dy (0..3) of a cell.
constexpr uint8_t braille_bit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
// The half blocks of code page 866.
constexpr uint8_t UPPER = 0xDF, LOWER = 0xDC, FULL = 0xDB;
} // namespace

// Both corners of r belong to it, so columns 1 to 40 give 40 cells, 80 dots across in braille and
// 40 in half blocks. The dot counts must be known before the vectors are sized from them.
Canvas::Canvas(pc::Rect r, bool braille, uint8_t at)
    : r_(r), cw_(r.x2 - r.x1 + 1), ch_(r.y2 - r.y1 + 1), w_(cw_ * (braille ? 2 : 1)),
      h_(ch_ * (braille ? 4 : 2)), braille_(braille), base_(at), pen_(at), dots_(size_t(w_ * h_)),
      at_(size_t(cw_ * ch_), at), text_(size_t(cw_ * ch_)), text_at_(size_t(cw_ * ch_), at) {}

// The world box stays as it was, but the pen returns to the base attribute, so a colour must be
// chosen again afterwards.
void Canvas::clear() {
    std::fill(dots_.begin(), dots_.end(), 0);
    std::fill(at_.begin(), at_.end(), base_);
    std::fill(text_.begin(), text_.end(), 0);
    pen_ = base_;
}

void Canvas::set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    dots_[size_t(y * w_ + x)] = on;
    // A cell has one attribute, so the last dot set recolours its neighbours there, while erasing
    // a dot leaves it. In braille, dot (5, 9) belongs to cell (2, 2).
    if (on) at_[size_t((y / (h_ / ch_)) * cw_ + x / (w_ / cw_))] = pen_;
}

bool Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    return dots_[size_t(y * w_ + x)] != 0;
}

// Bresenham's algorithm for all directions, dy kept negative so that one error term serves both
// axes. From (0, 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and (3, 1). Undrawn dots count in k
// too, and the dash starts afresh with each call.
void Canvas::line(int x0, int y0, int x1, int y1, uint16_t dash) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (unsigned k = 0;; ++k) {
        if (dash & (1u << (k & 15))) set(x0, y0);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, so that both tests see the error from before this step; when both pass, the
        // step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// The hollow form erases its middle dot, so it must be drawn after a line that runs through it.
void Canvas::marker(int x, int y, bool hollow) {
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) set(x + i, y + j, !(hollow && i == 0 && j == 0));
}

void Canvas::label(int cx, int cy, const std::string& text) { label(cx, cy, text, pen_); }

void Canvas::label(int cx, int cy, const std::string& text, uint8_t at) {
    // Cutting the text to the width first keeps the upper bound of the clamp from going below 0.
    // Only the column is moved back; a row outside draws nothing.
    const int len = std::min(int(text.size()), cw_);
    cx = std::clamp(cx, 0, cw_ - len);
    if (cy < 0 || cy >= ch_) return;
    for (int i = 0; i < len; ++i) {
        const size_t k = size_t(cy * cw_ + cx + i);
        // A NUL byte would read as no label; it shows as a blank anyway.
        text_[k] = text[size_t(i)] ? text[size_t(i)] : ' ';
        text_at_[k] = at;
    }
}

// Dividing by the dots less one puts both ends of the box on outermost dots: 0 to 10 over 81 dots
// is 0.125 a dot, so 5 falls on dot 40. The box must have some width and height.
DPt Canvas::to_dots(double x, double y) const {
    const double sx = (wd_.xmax - wd_.xmin) / (w_ - 1), sy = (wd_.ymax - wd_.ymin) / (h_ - 1);
    return {(x - wd_.xmin) / sx, (wd_.ymax - y) / sy};
}

DPt Canvas::to_world(double dx, double dy) const {
    const double sx = (wd_.xmax - wd_.xmin) / (w_ - 1), sy = (wd_.ymax - wd_.ymin) / (h_ - 1);
    return {wd_.xmin + dx * sx, wd_.ymax - dy * sy};
}

int Canvas::cell_x(double x) const {
    // Rounded to a dot first, as the drawing calls do, so the cell is the one that dot falls into.
    // The floor puts dot -1 in cell -1, where integer division would give 0.
    return int(std::floor(std::lround(to_dots(x, 0).x) / double(w_ / cw_)));
}

int Canvas::cell_y(double y) const {
    return int(std::floor(std::lround(to_dots(0, y).y) / double(h_ / ch_)));
}

bool clip(const World& w, DPt& a, DPt& b) {
    // Liang-Barsky, the box a little widened so that a line on its edge stays.
    const double ex = (w.xmax - w.xmin) * 1e-9, ey = (w.ymax - w.ymin) * 1e-9;
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - (w.xmin - ex), (w.xmax + ex) - a.x, a.y - (w.ymin - ey),
                         (w.ymax + ey) - a.y};
    // Each side narrows the kept part t0..t1. With x from 0 to 1, a level segment from -1 to 3
    // enters at t = 0.25 and leaves at 0.5.
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: wholly outside it, or not limited by it at all.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both new ends are measured from the old a, which the next line overwrites.
    const DPt a0 = a;
    a = {a0.x + t0 * dx, a0.y + t0 * dy};
    b = {a0.x + t1 * dx, a0.y + t1 * dy};
    return true;
}

void Canvas::wline(double x0, double y0, double x1, double y1, uint16_t dash) {
    DPt p{x0, y0}, q{x1, y1};
    if (!clip(wd_, p, q)) return;
    const DPt a = to_dots(p.x, p.y), b = to_dots(q.x, q.y);
    line(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)), int(std::lround(b.y)),
         dash);
}

void Canvas::shade(const std::vector<DPt>& poly, int step, int vstep) {
    if (poly.size() < 3 || step < 1 || vstep < 1) return;
    std::vector<DPt> d;
    for (const DPt& p : poly) d.push_back(to_dots(p.x, p.y));
    for (int y = 0; y < h_; y += vstep) {
        // The crossings of this row of dots with the polygon's edges, even-odd inside.
        std::vector<double> xs;
        for (size_t i = 0; i < d.size(); ++i) {
            const DPt &a = d[i], &b = d[(i + 1) % d.size()];
            // Counting only one end of an edge makes a corner passed through count once, and
            // leaves out level edges, which would divide by zero.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // With step 4, one row has dots at 0, 4, 8 and the next at 2, 6, 10. They are counted from
        // the canvas edge, not from the polygon.
        const int shift = (y / vstep) % 2 ? step / 2 : 0;
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i])); x <= int(std::floor(xs[i + 1])); ++x)
                if ((x - shift) % step == 0) set(x, y);
    }
}

void Canvas::wmarker(double x, double y, bool hollow) {
    const DPt d = to_dots(x, y);
    marker(int(std::lround(d.x)), int(std::lround(d.y)), hollow);
}

bool Canvas::free(int cx, int cy, int len) const {
    if (cx < 0 || cy < 0 || cx + len > cw_ || cy >= ch_) return false;
    for (int i = 0; i < len; ++i)
        if (text_[size_t(cy * cw_ + cx + i)]) return false;
    return true;
}

void Canvas::wlabel(double x, double y, const std::string& text) {
    const int cx = cell_x(x), cy = cell_y(y), len = int(text.size());
    // Right of the point and a row up, else a row down, else the same on its left: the
    // first place no other label holds.
    const int at[4][2] = {
        {cx + 1, cy - 1}, {cx + 1, cy + 1}, {cx - len, cy - 1}, {cx - len, cy + 1}};
    for (const auto& p : at)
        if (free(p[0], p[1], len)) return label(p[0], p[1], text);
    // With all four places taken or outside, the label is written anyway, over others if need be.
    label(cx + len + 2 <= cw_ ? cx + 1 : cx - len, cy > 0 ? cy - 1 : cy + 1, text);
}

void Canvas::axes() {
    const World& w = wd_;
    const double ox = w.xmin <= 0 && 0 <= w.xmax ? 0 : w.xmin;
    const double oy = w.ymin <= 0 && 0 <= w.ymax ? 0 : w.ymin;
    wline(w.xmin, oy, w.xmax, oy);
    wline(ox, w.ymin, ox, w.ymax);
    const DPt o = to_dots(ox, oy);
    const int ax = int(std::lround(o.x)), ay = int(std::lround(o.y));
    // Numbers along x under the axis, along y left of it: as many as fit a few cells apart.
    const int nrow = cell_y(oy) + 1 < ch_ ? cell_y(oy) + 1 : cell_y(oy) - 1;
    for (double v : ticks(w.xmin, w.xmax, std::max(2, cw_ / 10))) {
        const int x = int(std::lround(to_dots(v, oy).x));
        set(x, ay - 1), set(x, ay + 1);
        // No number where the axes cross; a zero there is written once, at the end.
        if (v == ox) continue;
        const std::string t = short_num(v);
        label(cell_x(v) - int(t.size()) / 2, nrow, t, base_);
    }
    for (double v : ticks(w.ymin, w.ymax, std::max(2, ch_ / 3))) {
        const int y = int(std::lround(to_dots(ox, v).y));
        set(ax - 1, y), set(ax + 1, y);
        if (v == oy) continue;
        const std::string t = short_num(v);
        const int cx = cell_x(ox);
        label(cx - int(t.size()) >= 0 ? cx - int(t.size()) : cx + 1, cell_y(v), t, base_);
    }
    if (ox == 0 && oy == 0) label(cell_x(0) - 1 >= 0 ? cell_x(0) - 1 : 0, nrow, "0", base_);
}

pc::Cell Canvas::cell(int cx, int cy) const {
    const size_t k = size_t(cy * cw_ + cx);
    if (text_[k]) return pc::Cell{uint8_t(text_[k]), text_at_[k]};
    if (braille_) {
        uint8_t bits = 0;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 2; ++i)
                if (get(cx * 2 + i, cy * 4 + j)) bits |= braille_bit[j][i];
        // Dots erased since may have left another attribute in at_, so an empty cell takes the
        // base one.
        if (!bits) return pc::Cell{' ', base_};
        return pc::Cell{bits, at_[k], 1};
    }
    const bool top = get(cx, cy * 2), bottom = get(cx, cy * 2 + 1);
    if (!top && !bottom) return pc::Cell{' ', base_};
    return pc::Cell{top && bottom ? FULL : top ? UPPER : LOWER, at_[k]};
}

void Canvas::draw() const {
    for (int cy = 0; cy < ch_; ++cy)
        for (int cx = 0; cx < cw_; ++cx) pc::scr.c[r_.y1 + cy - 1][r_.x1 + cx - 1] = cell(cx, cy);
}

double nice_step(double lo, double hi, int n) {
    const double span = hi - lo;
    if (!(span > 0) || n < 1) return 1;
    const double raw = span / n, p = std::pow(10.0, std::floor(std::log10(raw)));
    // The first multiple not below raw wins: a span of 7 with n = 4 gives 1.75, hence 2. The
    // tolerance stops a rounding error from pushing an exact fit up to the next step.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw * (1 - 1e-9)) return m * p;
    return 10 * p;
}

std::vector<double> ticks(double lo, double hi, int n) {
    std::vector<double> v;
    const double step = nice_step(lo, hi, n);
    // Multiplying a whole k by the step keeps rounding errors from adding up along the axis.
    for (double k = std::ceil(lo / step - 1e-9); k * step <= hi + step * 1e-9; ++k) {
        const double t = k * step;
        // An exact 0 matters to axes(), which compares ticks with the crossing by ==.
        v.push_back(std::fabs(t) < step * 1e-9 ? 0 : t);
        // Also ends the loop when k is so large that adding 1 no longer changes it.
        if (v.size() > 1000) break;
    }
    return v;
}

std::string short_num(double v) {
    char b[32];
    // Tiny values become a plain 0, which also avoids "-0"; 12346 comes out as 1.235e+04.
    std::snprintf(b, sizeof b, "%.4g", std::fabs(v) < 1e-12 ? 0.0 : v);
    return b;
}

} // namespace ui
