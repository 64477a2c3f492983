// Paging through a list of n entries shown a page of `rows` at a time, with a highlighted
// entry: the movement keys shared by the scrolling lists.
#pragma once

namespace ui {

struct ListPage {
    int n = 0, rows = 0;
    int top = 1, cur = 1; // first entry shown, highlighted entry
    // Down, Up, PgDn, PgUp, End and Home; false for any other key. redraw tells whether the
    // page moved and must be drawn again.
    bool step(int key, bool& redraw);
};

} // namespace ui
