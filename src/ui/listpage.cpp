// List paging.
#include "ui/listpage.h"

#include "ui/console.h"

#include <algorithm>

namespace ui {

bool ListPage::step(int key, bool& redraw) {
    redraw = false;
    const int last = top + rows - 1;
    switch (key) {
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
