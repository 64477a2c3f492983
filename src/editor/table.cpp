// The editor table's frame and fixed labels.
#include "editor/editor.h"
#include "model/problem.h"
#include "platform/cp866.h"
#include "platform/screen.h"
#include "ui/settings.h"

namespace ed {

namespace {
// Box-drawing characters of code page 866.
constexpr int TL = 0xDA, TT = 0xC2, TR = 0xBF, LT = 0xC3, XX = 0xC5, RT = 0xB4, BL = 0xC0,
              BT = 0xC1, BR = 0xD9, HL = 0xC4, VL = 0xB3;

void run(int ch, int count) {
    for (int k = 0; k < count; ++k) pc::outch(uint8_t(ch));
}
} // namespace

// The pieces add up to width: five joints, 4 + 3 + 6 cells of fixed runs and width - 18 in the
// middle. The joints land in columns 1, 6, width - 11, width - 7 and width, the same columns tabl
// gives to vert_line.
void horiz_line(int c1, int c2, int c3, int c4, int c5, int fill, int width) {
    pc::outch(uint8_t(c1));
    run(HL, 4);
    pc::outch(uint8_t(c2));
    run(HL, width - 18);
    pc::outch(uint8_t(c3));
    run(fill, 3);
    pc::outch(uint8_t(c4));
    run(HL, 6);
    pc::outch(uint8_t(c5));
}

// Rows 3 and 5 hold horizontal lines whose joints must not be overwritten. Row 1 and row height
// are the borders, so the loop runs strictly between them.
void vert_line(int column, int height) {
    for (int y = 2; y < height; ++y) {
        if (y == 3 || y == 5) continue;
        pc::goxy(column, y);
        pc::outch(VL);
    }
}

void tabl(int x, int y, int ncols, int nrows) {
    const lp::Entered& p = lp::pb.ent;
    // Each variable takes 6 columns. Three variables and two constraints give W = 36 and H = 8:
    // heading lines in rows 1 to 5, constraints in rows 6 and 7, the bottom border in row 8.
    const int W = 6 * ncols + 18, H = nrows + 6;
    pc::region(x, y, x + W - 1, y + H - 1);
    pc::bcolor(ui::cfg.fon_tabl);
    pc::clr();
    // One column wider, so that the right border's last cell cannot wrap or scroll.
    pc::region(x, y, x + W, y + H - 1);
    const struct {
        int row, c1, c2, c3, c4, c5, fill;
    } lines[] = {
        {1, TL, TT, TT, TT, TR, HL},
        {3, LT, XX, RT, LT, RT, ' '}, // open over the relation column: one two-row heading
        {5, LT, XX, XX, XX, RT, HL},
        {H, BL, BT, BT, BT, BR, HL},
    };
    for (const auto& l : lines) {
        pc::goxy(1, l.row);
        horiz_line(l.c1, l.c2, l.c3, l.c4, l.c5, l.fill, W);
    }
    for (int col : {1, 6, 6 * ncols + 7, 6 * ncols + 11, W}) vert_line(col, H);
    pc::goxy(3, 2);
    pc::outs("F");
    pc::goxy(6 * ncols + 8, 2);
    pc::outs("тип"_cp);
    pc::goxy(6 * ncols + 8, 4);
    pc::outs("огр"_cp);
    pc::goxy(6 * ncols + 13, 4);
    pc::outs("B");
    // Screen row 6 shows constraint 1, hence k - 5 for both the label and the relation.
    for (int k = 6; k < H; ++k) {
        pc::goxy(3, k);
        pc::outf("y%d", k - 5);
        pc::goxy(6 * ncols + 8, k);
        pc::outs(p.s[k - 5]);
    }
    for (int j = 1; j <= ncols; ++j) {
        pc::goxy(6 * j + 3, 4);
        pc::outf("x%d", j);
    }
    pc::region(pc::WHOLE);
}

} // namespace ed
