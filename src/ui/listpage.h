// Paging through a list of n entries shown a page of `rows` at a time, with a highlighted
// entry: the movement keys shared by the scrolling lists.
#pragma once

namespace ui {

// The move key a turn of the wheel stands for: Down or Up, with Shift Right or Left; any
// other key as it is.
int wheel_key(int key);

struct ListPage {
    int n = 0, rows = 0;
    int top = 1, cur = 1; // first entry shown, highlighted entry
    // Down, Up, PgDn, PgUp, End and Home, the wheel as Down and Up, a click that highlights
    // the entry under it (one recorded by mark; a click elsewhere does nothing); false for any
    // other key. redraw tells whether the page moved and must be drawn again.
    bool step(int key, bool& redraw);
    // The entries shown recorded for the clicks, the first on screen row y, from column x1
    // to x2.
    void mark(int x1, int x2, int y) const;
};

} // namespace ui
