// List paging.
#include "ui/listpage.h"

#include "ui/console.h"
#include "ui/targets.h"

#include <algorithm>

namespace ui {

// Turns keys, wheel turns and clicks into moves of a highlighted entry and of the page around it.
// step changes top and cur together, so that the highlight stays among the entries shown; mark
// records those entries under their list numbers, which step reads back from a click.
int wheel_key(int key) {
    const bool cols = (click().sh & (pc::SH_LSHIFT | pc::SH_RSHIFT)) != 0;
    if (key == K_WHEEL_DOWN) return cols ? K_RIGHT : K_DOWN;
    if (key == K_WHEEL_UP) return cols ? K_LEFT : K_UP;
    return key;
}

void ListPage::mark(int x1, int x2, int y) const {
    for (int k = 0; k < rows && top + k <= n; ++k)
        targets.add({x1, y + k, x2, y + k}, Part::list_entry, top + k);
}

bool ListPage::step(int key, bool& redraw) {
    redraw = false;
    const int last = top + rows - 1;
    if (key == K_WHEEL_DOWN || key == K_WHEEL_UP) key = wheel_key(key) == K_DOWN ? K_DOWN : K_UP;
    switch (key) {
    case K_CLICK: {
        const Click& c = click();
        if (c.hit && c.at.part == Part::list_entry && c.at.id >= top && c.at.id <= last &&
            c.at.id <= n)
            cur = c.at.id;
        // A click that hit no entry still counts as handled.
        return true;
    }
    case K_DOWN:
        if (cur < n) {
            if (cur == last) ++top, redraw = true;
            ++cur;
        }
        return true;
    case K_UP:
        if (cur > 1) {
            if (cur == top) --top, redraw = true;
            --cur;
        }
        return true;
    case K_PGDN:
        if (cur < n) {
            if (last >= n) {
                cur = n;
            } else {
                // With 25 entries, 10 a page, top goes 1, 10, 16: the last step is cut short to
                // keep the page full.
                top = std::min(last, n - rows + 1); // the last shown becomes the first
                redraw = true;
                cur = std::max(cur, top);
            }
        }
        return true;
    case K_PGUP:
        if (cur > 1) {
            if (top == 1) {
                cur = 1;
            } else {
                top = std::max(1, top - rows + 1); // the first shown becomes the last
                redraw = true;
                cur = std::min(cur, top + rows - 1);
            }
        }
        return true;
    case K_END:
        if (cur < n) {
            // The last page is shown full: for 25 entries, 10 a page, it starts at 16.
            if (last < n) top = n - rows + 1, redraw = true;
            cur = n;
        }
        return true;
    case K_HOME:
        if (cur > 1) {
            if (top > 1) top = 1, redraw = true;
            cur = 1;
        }
        return true;
    default: return false;
    }
}

} // namespace ui
