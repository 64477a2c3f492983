// The drawing canvas: dots into braille patterns and half blocks, lines with their dashes,
// shading, labels over dots, the world's mapping and the axes' steps, and braille cells
// kept by the screen model as a screen saves and restores them.
#include "../common/fixture.h"
#include "platform/script.h"
#include "ui/canvas.h"

#include <string>
#include <vector>

using ui::Canvas;

namespace {

struct CanvasTest : UiTest {};

std::string braille(char32_t u) {
    std::string s;
    cp::utf8_put(s, u);
    return s;
}

// Dots of one cell and the braille character they make: the dot numbering of the braille
// cell (1-3 and 7 down the left column, 4-6 and 8 down the right).
struct Dots {
    const char* name;
    std::vector<std::pair<int, int>> dots;
    char32_t shown;
};
const Dots cells[] = {
    {"TopLeft", {{0, 0}}, 0x2801},
    {"TopRight", {{1, 0}}, 0x2808},
    {"SecondRowLeft", {{0, 1}}, 0x2802},
    {"ThirdRowRight", {{1, 2}}, 0x2820},
    {"BottomLeft", {{0, 3}}, 0x2840},
    {"BottomRight", {{1, 3}}, 0x2880},
    {"All", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}, 0x28FF},
};

} // namespace

TEST_F(CanvasTest, DotsOfACellMakeItsBraillePattern) {
    for (const Dots& d : cells) {
        pc::scr = pc::Screen{};
        Canvas cv({10, 5, 12, 6}, true, 0x07);
        ASSERT_EQ(cv.w(), 6);
        ASSERT_EQ(cv.h(), 8);
        // The second cell of the second row, so that the cell offsets count too.
        for (auto [x, y] : d.dots) cv.set(2 + x, 4 + y);
        cv.draw();
        EXPECT_EQ(pc::text_at(11, 6, 1), braille(d.shown)) << d.name;
        EXPECT_EQ(pc::scr.c[5][10].braille, 1) << d.name;
        EXPECT_EQ(pc::text_at(10, 5, 3), "   ") << d.name; // the other cells are blanks
        EXPECT_EQ(pc::scr.c[4][9].braille, 0) << d.name;
    }
}

TEST_F(CanvasTest, LinesFollowBresenhamAndTheirDashes) {
    Canvas cv({1, 1, 16, 4}, true, 0x07);
    cv.line(0, 0, 31, 0); // the whole top row of dots
    cv.line(0, 4, 31, 4, ui::DASHED);
    cv.line(31, 8, 0, 8, ui::DOTTED); // drawn from its right end
    cv.line(0, 12, 7, 15);            // a slope of a half
    for (int x = 0; x < 32; ++x) {
        EXPECT_TRUE(cv.get(x, 0)) << x;
        EXPECT_EQ(cv.get(x, 4), (x & 15) < 12) << x; // twelve on, four off
        EXPECT_EQ(cv.get(x, 8), (31 - x) % 2 == 0) << x;
    }
    const int want_y[8] = {12, 12, 13, 13, 14, 14, 15, 15};
    int set = 0;
    for (int y = 12; y < 16; ++y)
        for (int x = 0; x < 32; ++x) set += cv.get(x, y);
    EXPECT_EQ(set, 8);
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(cv.get(x, want_y[x])) << x;
    cv.draw();
    EXPECT_EQ(pc::text_at(1, 1, 2), "⠉⠉");
}

TEST_F(CanvasTest, HalfBlocksShowTwoDotsACell) {
    Canvas cv({1, 1, 4, 1}, false, 0x07);
    ASSERT_EQ(cv.w(), 4);
    ASSERT_EQ(cv.h(), 2);
    cv.set(0, 0);
    cv.set(1, 1);
    cv.set(2, 0), cv.set(2, 1);
    cv.draw();
    EXPECT_EQ(pc::text_at(1, 1, 4), "▀▄█ ");
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pc::scr.c[0][x].braille, 0) << x;
}

TEST_F(CanvasTest, LabelsWinOverDotsAndLinesTakeTheirColour) {
    Canvas cv({1, 1, 10, 2}, true, 0x07);
    cv.colour(0x0E);
    cv.line(0, 1, 19, 1);
    cv.label(3, 0, "x1", 0x0F);
    cv.label(9, 1, "long"); // moved back into the rectangle
    cv.draw();
    EXPECT_EQ(pc::text_at(1, 1, 10), "⠒⠒⠒x1⠒⠒⠒⠒⠒");
    EXPECT_EQ(pc::at(1, 1), 0x0E);
    EXPECT_EQ(pc::at(4, 1), 0x0F);
    EXPECT_EQ(pc::scr.c[0][3].braille, 0);
    EXPECT_EQ(pc::text_at(7, 2, 4), "long");
    EXPECT_EQ(pc::at(1, 2), 0x07); // no dots: the base attribute
}

TEST_F(CanvasTest, TheWorldMapsOntoTheDotsWithYUp) {
    Canvas cv({1, 1, 10, 5}, true, 0x07);
    cv.world({-1, 9, 0, 19});
    const ui::DPt tl = cv.to_dots(-1, 19), br = cv.to_dots(9, 0);
    EXPECT_DOUBLE_EQ(tl.x, 0);
    EXPECT_DOUBLE_EQ(tl.y, 0);
    EXPECT_DOUBLE_EQ(br.x, 19);
    EXPECT_DOUBLE_EQ(br.y, 19);
    EXPECT_EQ(cv.cell_x(9), 9);
    EXPECT_EQ(cv.cell_y(0), 4);
    // A line from far outside is cut to the box: the diagonal of the box, and no more.
    cv.wline(-1 - 1e6, 19 + 1.9e6, 9 + 1e6, -1.9e6);
    int set = 0;
    for (int y = 0; y < cv.h(); ++y)
        for (int x = 0; x < cv.w(); ++x) set += cv.get(x, y);
    EXPECT_EQ(set, 20);
    EXPECT_TRUE(cv.get(0, 0));
    EXPECT_TRUE(cv.get(19, 19));
    ui::DPt a{20, 0}, b{30, 5};
    EXPECT_FALSE(ui::clip(cv.world(), a, b)); // wholly outside: nothing drawn
}

TEST_F(CanvasTest, ShadingFillsTheInsideSparsely) {
    Canvas cv({1, 1, 20, 5}, true, 0x07);
    cv.world({0, 39, 0, 19});
    cv.shade({{0, 0}, {20, 0}, {20, 19}, {0, 19}}, 4, 4); // the left half of the box
    int inside = 0;
    for (int y = 0; y < cv.h(); ++y)
        for (int x = 0; x < cv.w(); ++x) {
            if (!cv.get(x, y)) continue;
            EXPECT_LE(x, 20) << x << "," << y;
            EXPECT_EQ(y % 4, 0) << x << "," << y;
            EXPECT_EQ((x - (y / 4 % 2 ? 2 : 0)) % 4, 0) << x << "," << y;
            ++inside;
        }
    EXPECT_EQ(inside, 3 * 6 + 2 * 5); // rows 0, 8, 16 from 0; rows 4, 12 from 2
}

TEST_F(CanvasTest, TicksStepByOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double lo, hi;
        int n;
        std::vector<double> want;
    } cases[] = {
        {0, 10, 5, {0, 2, 4, 6, 8, 10}},
        {-0.6, 4.6, 7, {0, 1, 2, 3, 4}},
        {-0.9, 6.9, 6, {0, 2, 4, 6}},
        {0, 1234, 5, {0, 500, 1000}},
        {0.001, 0.0072, 4, {0.002, 0.004, 0.006}},
        {-30, -5, 3, {-30, -20, -10}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = ui::ticks(c.lo, c.hi, c.n);
        ASSERT_EQ(got.size(), c.want.size()) << c.lo << ".." << c.hi;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-12);
    }
    EXPECT_EQ(ui::short_num(0.30000000000000004), "0.3");
    EXPECT_EQ(ui::short_num(-1e-17), "0");
    EXPECT_EQ(ui::short_num(36), "36");
}

TEST_F(CanvasTest, TheAxesCarryTheirNumbers) {
    Canvas cv({1, 1, 78, 19}, true, 0x07);
    cv.world({-0.6, 4.6, -0.9, 6.9});
    cv.axes();
    cv.draw();
    // The y axis is the column of x = 0, the x axis the row of y = 0, numbers beside them.
    const int ax = cv.cell_x(0) + 1, ay = cv.cell_y(0) + 1;
    EXPECT_EQ(pc::scr.c[0][ax - 1].braille, 1);
    EXPECT_EQ(pc::scr.c[ay - 1][30].braille, 1);
    EXPECT_EQ(pc::text_at(ax - 1, ay + 1, 1), "0");
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(pc::text_at(cv.cell_x(v) + 1, ay + 1, 1), std::to_string(v)) << v;
    for (int v : {2, 4, 6}) EXPECT_EQ(pc::text_at(ax - 1, cv.cell_y(v) + 1, 1), std::to_string(v));
    EXPECT_EQ(pc::find("5").y, 0); // steps of 1 across and 2 up, no half-way numbers
}

// The screen model keeps a braille cell through a save and a restore, as every screen that
// opens over a drawing does, and text written over one makes it text again.
TEST_F(CanvasTest, ScreenModelKeepsBrailleCells) {
    pc::put_braille(5, 5, 0x41, 0x1E);
    EXPECT_EQ(pc::text_at(5, 5, 1), "⡁");
    const pc::Screen before = pc::scr;
    {
        pc::SavedRect keep({1, 1, 80, 25});
        pc::region(pc::WHOLE);
        pc::clr();
        EXPECT_EQ(pc::text_at(5, 5, 1), " ");
    }
    for (int y = 0; y < pc::ROWS; ++y)
        for (int x = 0; x < pc::COLS; ++x)
            ASSERT_EQ(pc::scr.c[y][x], before.c[y][x]) << x + 1 << "," << y + 1;
    pc::Cell buf[2];
    ASSERT_TRUE(pc::save_rect(5, 5, 6, 5, buf));
    ASSERT_TRUE(pc::load_rect(7, 9, 8, 9, buf));
    EXPECT_EQ(pc::text_at(7, 9, 1), "⡁");
    // Its byte is no letter for a search of the screen's text.
    EXPECT_EQ(pc::find("A").y, 0);
    pc::region(5, 5, 6, 5);
    pc::outch('A');
    EXPECT_EQ(pc::text_at(5, 5, 1), "A");
    EXPECT_EQ(pc::scr.c[4][4].braille, 0);
    EXPECT_EQ(pc::find("A").y, 5);
}

// A point's label takes the first place beside it that no other label holds.
TEST_F(CanvasTest, PointLabelsStepAsideForOthers) {
    Canvas cv({1, 1, 20, 5}, true, 0x07);
    cv.world({0, 39, 0, 19});
    const int cx = cv.cell_x(10), cy = cv.cell_y(10);
    cv.label(cx + 1, cy - 1, "row");
    cv.wlabel(10, 10, "opt");
    cv.draw();
    EXPECT_EQ(pc::text_at(cx + 2, cy, 3), "row");
    EXPECT_EQ(pc::text_at(cx + 2, cy + 2, 3), "opt");
    EXPECT_FALSE(cv.free(cx + 1, cy + 1, 1));
    EXPECT_TRUE(cv.free(cx + 1, cy, 3));
    EXPECT_FALSE(cv.free(18, 0, 3)); // past the right edge
}
