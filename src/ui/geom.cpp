// The tableau viewer's page.
#include "ui/geom.h"

namespace ui {

// Sizes the tableau's page for a problem and pulls a window and cursor left from an earlier one
// back inside it.
Geom geo;

namespace {

int16_t within(int v, int lo, int hi) { return int16_t(v < lo ? lo : v > hi ? hi : v); }

} // namespace

void Geom::clamp(int n, int m, int nt_, int mt_) {
    first_col = within(first_col, 1, n - nt_ + 1 > 1 ? n - nt_ + 1 : 1);
    first_str = within(first_str, 1, m - mt_ + 1 > 1 ? m - mt_ + 1 : 1);
    // The window is settled first, since the cursor is held within it; an empty page counts as one
    // cell.
    key_col = within(key_col, first_col, first_col + (nt_ > 1 ? nt_ : 1) - 1);
    key_str = within(key_str, first_str, first_str + (mt_ > 1 ? mt_ : 1) - 1);
}

void tableau_geom(int n, int m) {
    geo.lw = 6;
    geo.nn = int16_t((69 - 2 * geo.lw) / geo.lw);
    geo.nt = int16_t(n < geo.nn ? n : geo.nn);
    geo.mt = int16_t(m < 10 ? m : 10);
    geo.xh = int16_t(43 - (geo.lw * geo.nt) / 2);
    geo.yh = 9;
}

} // namespace ui
