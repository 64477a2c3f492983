// The tableau window: layout, blank zeros, and scrolling by block moves.
#include "../common/fixture.h"
#include "report/viewer.h"
#include "ui/geom.h"
#include "ui/help.h"

#include <memory>

using ui::cfg;
using ui::geo;

namespace {

struct Viewer : UiTest {
    std::unique_ptr<lp::Problem> q = std::make_unique<lp::Problem>();
    lp::Problem& p = *q;
    double cost[lp::COLS]{};
    // m rows over n columns, every element i.j so that a shown value tells where it is from.
    void fill(int m, int n) {
        p.m = int16_t(m), p.n = int16_t(n);
        for (int i = 1; i <= m + 1; ++i)
            for (int j = 1; j <= n + 1; ++j) p.a[i][j] = double(i) + double(j) / 100.0f;
        for (int i = 1; i <= m; ++i) p.bc[i] = int16_t(n - m + i);
        for (int j = 1; j <= n + 1; ++j) cost[j] = double(j);
        geo = ui::Geom{};
        geo.nt = int16_t(std::min(n, 9));
        geo.mt = int16_t(std::min(m, 10));
        geo.xh = int16_t(43 - 6 * geo.nt / 2);
        geo.yh = 9;
    }
    // The screen equals a fresh drawing of the same window.
    void expect_as_fresh();
    int browse() { return rep::viewsmpl(p, cost, ui::topic::simplex); }
};

std::string diff(const std::vector<pc::Cell>& a, const std::vector<pc::Cell>& b) {
    std::string d;
    for (size_t k = 0; k < a.size() && d.size() < 400; ++k)
        if (!(a[k] == b[k]))
            d += "(" + std::to_string(k % 80 + 1) + "," + std::to_string(k / 80 + 1) + ":" +
                 std::to_string(a[k].ch) + "/" + std::to_string(a[k].at) + " vs " +
                 std::to_string(b[k].ch) + "/" + std::to_string(b[k].at) + ") ";
    return d;
}

} // namespace

void Viewer::expect_as_fresh() {
    std::vector<pc::Cell> after(80 * 25), fresh(80 * 25);
    pc::save_rect(1, 1, 80, 25, after.data());
    rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
    pc::save_rect(1, 1, 80, 25, fresh.data());
    EXPECT_TRUE(after == fresh) << diff(after, fresh);
}

TEST_F(Viewer, LayoutOfTheWindow) {
    fill(3, 20);
    p.a[2][3] = 0;
    cost[4] = 0;
    rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
    // x1 = 36 - 27 - 6 = 3; W = 76; box rows 4 .. mt + 11; a[1][1] at (xh, yh). The basic-cost
    // band has no cost row; basic costs are 6 wide, right-hand sides 7; a zero is blank.
    expect_rows(4, R"(
         ┌────┬──────────────────────────────────────────────────────┬───────┐
         │ Cj │    1     2     3           5     6     7     8     9 │   21  │
  ┌──────┼────┼──────────────────────────────────────────────────────┼───────┤
  │  Cb  │    │  x1    x2    x3    x4    x5    x6    x7    x8    x9  │   B   │
  ├──────┼────┼──────────────────────────────────────────────────────┼───────┤
  │    18│x18 │ 1.01  1.02  1.03  1.04  1.05  1.06  1.07  1.08  1.09 │   1.21│
  │    19│x19 │ 2.01  2.02        2.04  2.05  2.06  2.07  2.08  2.09 │   2.21│
  │    20│x20 │ 3.01  3.02  3.03  3.04  3.05  3.06  3.07  3.08  3.09 │   3.21│
  └──────┼────┼──────────────────────────────────────────────────────┼───────┤
         │ F  │ 4.01  4.02  4.03  4.04  4.05  4.06  4.07  4.08  4.09 │   4.21│
         └────┴──────────────────────────────────────────────────────┴───────┘
)");
    EXPECT_EQ(attr(16, 9) >> 4, cfg.fon_tabl);
    EXPECT_EQ(attr(2, 9) >> 4, cfg.fon);
}

TEST_F(Viewer, RightAtTheLastShownColumnScrollsByOne) {
    fill(3, 20);
    rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
    for (int k = 0; k < 9; ++k) s.key(ui::K_RIGHT);
    s.key(ui::K_ENTER);
    EXPECT_EQ(browse(), ui::K_ENTER);
    EXPECT_EQ(geo.first_col, 2);
    EXPECT_EQ(geo.key_col, 10);
    // x2 to x10 shown, the estimates and costs with them; the frame did not move
    expect_rows(4, R"(
         ┌────┬──────────────────────────────────────────────────────┬───────┐
         │ Cj │    2     3     4     5     6     7     8     9    10 │   21  │
  ┌──────┼────┼──────────────────────────────────────────────────────┼───────┤
  │  Cb  │    │  x2    x3    x4    x5    x6    x7    x8    x9    x10 │   B   │
  ├──────┼────┼──────────────────────────────────────────────────────┼───────┤
  │    18│x18 │ 1.02  1.03  1.04  1.05  1.06  1.07  1.08  1.09   1.1 │   1.21│
  │    19│x19 │ 2.02  2.03  2.04  2.05  2.06  2.07  2.08  2.09   2.1 │   2.21│
  │    20│x20 │ 3.02  3.03  3.04  3.05  3.06  3.07  3.08  3.09   3.1 │   3.21│
  └──────┼────┼──────────────────────────────────────────────────────┼───────┤
         │ F  │ 4.02  4.03  4.04  4.05  4.06  4.07  4.08  4.09   4.1 │   4.21│
         └────┴──────────────────────────────────────────────────────┴───────┘
)");
    expect_as_fresh();
}

TEST_F(Viewer, ScrollingEveryWayMatchesAFreshDrawing) {
    fill(14, 20);
    rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
    for (int k = 0; k < 12; ++k) s.key(ui::K_RIGHT);
    for (int k = 0; k < 12; ++k) s.key(ui::K_DOWN);
    for (int k = 0; k < 10; ++k) s.key(ui::K_LEFT);
    for (int k = 0; k < 11; ++k) s.key(ui::K_UP);
    s.key(ui::K_ESC);
    EXPECT_EQ(browse(), ui::K_ESC);
    EXPECT_EQ(geo.key_col, 3);
    EXPECT_EQ(geo.key_str, 2);
    EXPECT_EQ(geo.first_col, 3);
    EXPECT_EQ(geo.first_str, 2);
    expect_as_fresh();
}

TEST_F(Viewer, EdgesOfASmallTableauDoNothingAndTheMarkShowsBlanks) {
    fill(2, 3);
    p.a[1][1] = 0;
    rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
    s.keys({ui::K_UP, ui::K_LEFT});
    EXPECT_FALSE(play([&] { browse(); }));
    EXPECT_EQ(geo.first_col, 1);
    // the highlighted cell (1, 1) holds 0: blank on the mark colour
    const int xh = geo.xh;
    EXPECT_EQ(txt(xh, 9, 6), "      ");
    EXPECT_EQ(attr(xh, 9), (cfg.fon_mark << 4) | cfg.color_mark);
}

// The wheel moves as the arrows (Shift: along the columns) and scrolls the window the same
// way; a click puts the cursor on the cell and, outside the teaching mode's choice, does not
// end browsing; with pick it ends it as Enter.
TEST_F(Viewer, TheWheelAndAClickMoveTheCursorAsTheArrows) {
    fill(14, 20);
    rep::outsmpl(p, cost, geo.nt, geo.mt, geo.lw);
    const int xh = geo.xh, yh = geo.yh, w = geo.lw;
    for (int k = 0; k < 12; ++k) s.wheel(xh, yh, 1, pc::SH_LSHIFT);
    for (int k = 0; k < 12; ++k) s.wheel(xh, yh, 1);
    for (int k = 0; k < 10; ++k) s.wheel(xh, yh, -1, pc::SH_RSHIFT);
    for (int k = 0; k < 11; ++k) s.wheel(xh, yh, -1);
    s.key(ui::K_ESC);
    EXPECT_EQ(browse(), ui::K_ESC);
    EXPECT_EQ(geo.key_col, 3);
    EXPECT_EQ(geo.key_str, 2);
    EXPECT_EQ(geo.first_col, 3);
    EXPECT_EQ(geo.first_str, 2);
    expect_as_fresh();

    // The window now shows rows 2.. and columns 3..: its third cell of the fifth row.
    s.click(xh + 2 * w, yh + 4).key(ui::K_ESC);
    EXPECT_EQ(browse(), ui::K_ESC);
    EXPECT_EQ(geo.key_col, 5);
    EXPECT_EQ(geo.key_str, 6);
    s.click(xh + w, yh + 1);
    EXPECT_EQ(rep::viewsmpl(p, cost, ui::topic::simplex, ui::STATUS_TEACH, true), ui::K_ENTER);
    EXPECT_EQ(geo.key_col, 4);
    EXPECT_EQ(geo.key_str, 3);
    // Beside the cells a click does nothing, even where the student points.
    s.click(2, 3).key(ui::K_ESC);
    EXPECT_EQ(rep::viewsmpl(p, cost, ui::topic::simplex, ui::STATUS_TEACH, true), ui::K_ESC);
    EXPECT_EQ(geo.key_col, 4);
    EXPECT_EQ(geo.key_str, 3);
}
