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
    // x1 = 36 - 27 - 6 = 3; W = 76; box rows 4 .. mt + 11
    EXPECT_EQ(txt(3, 4, 7), "       "); // the blank start of the top line
    EXPECT_EQ(txt(10, 4, 1), "┌");
    EXPECT_EQ(txt(3, 6, 1), "┌");
    EXPECT_EQ(txt(78, 6, 1), "┤");
    EXPECT_EQ(txt(3, 8, 2), "├─");
    EXPECT_EQ(txt(3, 12, 1), "└");
    EXPECT_EQ(txt(10, 14, 1), "└");
    EXPECT_EQ(txt(78, 14, 1), "┘");
    EXPECT_EQ(txt(10, 6, 1), "┼");
    EXPECT_EQ(txt(15, 6, 1), "┼");
    EXPECT_EQ(txt(70, 6, 1), "┼");
    EXPECT_EQ(txt(3, 5, 1), " "); // the basic-cost band has no cost row
    EXPECT_EQ(txt(3, 7, 1), "│");
    EXPECT_EQ(txt(12, 5, 2), "Cj");
    EXPECT_EQ(txt(12, 13, 1), "F");
    EXPECT_EQ(txt(6, 7, 2), "Cb");
    EXPECT_EQ(txt(74, 7, 1), "B");
    EXPECT_EQ(txt(18, 7, 4), "x1  ");
    EXPECT_EQ(txt(66, 7, 4), "x9  ");
    EXPECT_EQ(txt(16, 9, 5), " 1.01");  // a[1][1] at (xh, yh)
    EXPECT_EQ(txt(28, 10, 5), "     "); // a zero is a blank cell
    EXPECT_EQ(txt(34, 5, 5), "     ");  // and so is a zero cost
    EXPECT_EQ(txt(16, 5, 5), "    1");
    EXPECT_EQ(txt(16, 13, 5), " 4.01"); // estimate row
    EXPECT_EQ(txt(4, 9, 6), "    18");  // basic cost, width 6
    EXPECT_EQ(txt(11, 9, 4), "x18 ");
    EXPECT_EQ(txt(71, 9, 7), "   1.21"); // right-hand side, width 7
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
    EXPECT_EQ(txt(18, 7, 4), "x2  ");
    EXPECT_EQ(txt(66, 7, 4), "x10 ");
    EXPECT_EQ(txt(16, 9, 5), " 1.02");
    EXPECT_EQ(txt(64, 11, 5), "  3.1");
    EXPECT_EQ(txt(64, 5, 5), "   10");  // its cost
    EXPECT_EQ(txt(64, 13, 5), "  4.1"); // its estimate
    EXPECT_EQ(txt(3, 7, 1), "│");       // the frame did not move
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
