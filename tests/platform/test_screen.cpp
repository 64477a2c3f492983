// Text-window semantics of the screen model.
#include "platform/kbd.h"
#include "platform/screen.h"
#include "platform/script.h"

#include <gtest/gtest.h>

using namespace pc;

namespace {

struct ScreenTest : ::testing::Test {
    void SetUp() override { scr = Screen{}; }
};

} // namespace

TEST_F(ScreenTest, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    region(10, 5, 14, 6); // 5 x 2
    tattr(0x1E);
    outs("abcdefg");
    EXPECT_EQ(text_at(10, 5, 5), "abcde");
    EXPECT_EQ(text_at(10, 6, 5), "fg   ");
    EXPECT_EQ(curx(), 3);
    outs("hijkl"); // fills row 2; writing its last cell scrolls the region at once
    EXPECT_EQ(text_at(10, 5, 5), "fghij");
    EXPECT_EQ(text_at(10, 6, 5), "kl   ");
    EXPECT_EQ(at(12, 6), 0x1E);       // the new row takes the current attribute
    EXPECT_EQ(text_at(9, 5, 1), " "); // nothing outside the region moves
    EXPECT_EQ(text_at(15, 6, 1), " ");
}

TEST_F(ScreenTest, ControlCharacters) {
    region(1, 1, 20, 3);
    outs("ab\ncd");
    EXPECT_EQ(text_at(1, 1, 2), "ab");
    EXPECT_EQ(text_at(3, 2, 2), "cd"); // line feed keeps the column
    outs("\rX\b\bY");
    EXPECT_EQ(text_at(1, 2, 5), "Y cd ");
    unsigned bells = scr.bells;
    outs("\a");
    EXPECT_EQ(scr.bells, bells + 1);
    EXPECT_EQ(curx(), 2); // the bell does not move the cursor
    outch(0);
    EXPECT_EQ(chr(2, 2), 0);
    EXPECT_EQ(text_at(2, 2, 1), " "); // a NUL shows as a blank
    goxy(1, 3);
    outs("\n");
    EXPECT_EQ(text_at(1, 1, 2), "Y "); // line feed on the last row scrolls
}

TEST_F(ScreenTest, ClearsAndColours) {
    region(2, 2, 5, 3);
    bcolor(4);
    tcolor(15);
    clr();
    EXPECT_EQ(at(2, 2), 0x4F);
    EXPECT_EQ(at(5, 3), 0x4F);
    EXPECT_EQ(at(6, 3), 0x07);
    bcolor(9); // a background of 8-15 sets bit 7
    EXPECT_EQ(cattr(), 0x9F);
    tcolor(2);
    EXPECT_EQ(cattr(), 0x92);
    goxy(3, 1);
    clreol();
    EXPECT_EQ(at(3, 2), 0x4F);
    EXPECT_EQ(at(4, 2), 0x92);
    EXPECT_EQ(at(5, 2), 0x92);
    EXPECT_EQ(at(6, 2), 0x07);
    region(0, 1, 90, 25); // off the screen: ignored
    EXPECT_EQ(scr.x1, 2);
    goxy(9, 9); // outside the region: ignored
    EXPECT_EQ(curx(), 3);
}

TEST_F(ScreenTest, SaveRestoreAndMoveOfOverlappingRectangles) {
    for (int y = 1; y <= 4; ++y) {
        goxy(1, y);
        outs(y == 1 ? "abcdef" : y == 2 ? "ghijkl" : y == 3 ? "mnopqr" : "stuvwx");
    }
    Cell saved[3 * 2];
    ASSERT_TRUE(save_rect(2, 1, 4, 2, saved));
    ASSERT_TRUE(move_rect(1, 1, 4, 2, 2, 2)); // overlaps its source
    EXPECT_EQ(text_at(1, 1, 6), "abcdef");
    EXPECT_EQ(text_at(1, 2, 6), "gabcdl");
    EXPECT_EQ(text_at(1, 3, 6), "mghijr");
    ASSERT_TRUE(move_rect(2, 2, 5, 3, 1, 1)); // and back, the other way
    EXPECT_EQ(text_at(1, 1, 6), "abcdef");
    EXPECT_EQ(text_at(1, 2, 6), "ghijdl");
    ASSERT_TRUE(load_rect(2, 3, 4, 4, saved));
    EXPECT_EQ(text_at(1, 3, 6), "mbcdjr");
    EXPECT_EQ(text_at(1, 4, 6), "shijwx");
    EXPECT_FALSE(move_rect(70, 1, 80, 1, 75, 1)); // would leave the screen
    EXPECT_FALSE(save_rect(5, 5, 4, 5, saved));
    ASSERT_TRUE(attr_rect(1, 1, 2, 1, 0x70));
    EXPECT_EQ(at(2, 1), 0x70);
    EXPECT_EQ(text_at(1, 1, 2), "ab");
}

TEST_F(ScreenTest, StateModeAndCursor) {
    region(5, 5, 20, 10);
    goxy(3, 4);
    tattr(0x2A);
    ConState s = state();
    region(1, 1, 80, 25);
    tattr(0x07);
    restore(s);
    EXPECT_EQ(scr.x1, 5);
    EXPECT_EQ(curx(), 3);
    EXPECT_EQ(cury(), 4);
    EXPECT_EQ(cattr(), 0x2A);
    outs("x");
    set_mode(3);
    EXPECT_EQ(scr.x2, 80);
    EXPECT_EQ(text_at(7, 8, 1), " ");
    EXPECT_EQ(at(7, 8), 0x07);
    cursor(32, 0);
    EXPECT_TRUE(scr.cur_hidden);
    cursor(14, 13);
    EXPECT_FALSE(scr.cur_hidden);
    brightbg(true);
    EXPECT_FALSE(scr.blink);
    outf("%d-%s", 42, "ok");
    EXPECT_EQ(text_at(1, 1, 5), "42-ok");
}

// A saved area comes back however its screen is left, an exception included; a scripted run
// that ran out shows the screen as it stood while the program waited.
TEST(Screen, SavedCellsComeBackOnEveryWayOut) {
    pc::scr = pc::Screen{};
    pc::region(pc::WHOLE);
    pc::goxy(10, 5);
    pc::outs("under");
    try {
        pc::SavedRect keep({10, 5, 14, 5});
        pc::goxy(10, 5);
        pc::outs("cover");
        throw 1;
    } catch (int) {}
    EXPECT_EQ(pc::text_at(10, 5, 5), "under");
    pc::Script s;
    EXPECT_FALSE(pc::play([] {
        pc::SavedRect keep({10, 5, 14, 5});
        pc::goxy(10, 5);
        pc::outs("a box");
        pc::kb_read(); // no key is left: the run ends here
    }));
    EXPECT_EQ(pc::text_at(10, 5, 5), "a box");
}
