// Grid drawing.
#include "ui/grid.h"

#include "platform/screen.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <cstddef>
#include <vector>

namespace ui {

// Clears the work area, paints the box and draws its lines in a region that starts at the box's
// corner. Full lines go first, then the crossings and corners overwrite their ends and meeting
// points. Both lists must hold at least one position, as their last entries give the width and
// height.
void outtabl(int x, int y, std::initializer_list<int> col_lines,
             std::initializer_list<int> row_lines) {
    const std::vector<int> tc(col_lines), tr(row_lines);
    const int ncols = int(tc.size()), nrows = int(tr.size());
    pc::region(ui::WORK_AREA);
    pc::bcolor(cfg.fon);
    pc::clr();
    const int W = tc[std::size_t(ncols - 1)], H = tr[std::size_t(nrows - 1)];
    // One column wider than the frame, so the corner at (W, H) is not the region's last cell.
    pc::region(x, y, x + W, y + H - 1);
    pc::bcolor(cfg.fon_tabl);
    pc::clr();
    auto at = [](int c, int r, uint8_t ch) {
        pc::goxy(c, r);
        pc::outch(ch);
    };
    for (int k = 0; k < nrows; ++k)
        for (int c = 2; c <= W - 1; ++c) at(c, tr[std::size_t(k)], 0xC4);
    for (int k = 0; k < ncols; ++k)
        for (int r = 2; r <= H - 1; ++r) at(tc[std::size_t(k)], r, 0xB3);
    for (int k = 1; k <= nrows - 2; ++k) {
        at(1, tr[std::size_t(k)], 0xC3);
        for (int l = 1; l <= ncols - 2; ++l) at(tc[std::size_t(l)], tr[std::size_t(k)], 0xC5);
        at(W, tr[std::size_t(k)], 0xB4);
    }
    for (int l = 1; l <= ncols - 2; ++l) {
        at(tc[std::size_t(l)], 1, 0xC2);
        at(tc[std::size_t(l)], H, 0xC1);
    }
    at(1, 1, 0xDA);
    at(W, 1, 0xBF);
    at(1, H, 0xC0);
    at(W, H, 0xD9);
    pc::region(pc::WHOLE);
}

} // namespace ui
