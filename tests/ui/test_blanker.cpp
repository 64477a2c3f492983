// The screen blanker: when it starts, what it shows, that it gives everything back and
// swallows its key, where its figures may go, and the delay dialog.
#include "../common/fixture.h"
#include "ui/blanker.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

using namespace ui;

namespace {

// The 35th change of the clock step from a start at 0: 35 steps of 16 ticks.
const int64_t STEP_35 = pc::tick_due(35 * 16);

// Something different in every cell, a narrowed region with the cursor shown in it and an
// attribute of its own: all of it must come back.
void busy_screen() {
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            pc::Cell c{uint8_t('A' + (x * 7 + y) % 26), uint8_t((y % 8) << 4 | (x % 16))};
            pc::load_rect(x, y, x, y, &c);
        }
    pc::region(20, 5, 60, 15);
    pc::goxy(7, 3);
    pc::tattr(0x4E);
    cursize(0);
}

void expect_cells(const pc::Screen& a, const pc::Screen& b) {
    EXPECT_EQ(std::memcmp(a.c, b.c, sizeof a.c), 0) << "the cells differ";
}

void expect_same(const pc::Screen& a, const pc::Screen& b) {
    expect_cells(a, b);
    EXPECT_EQ((std::array{a.x1, a.y1, a.x2, a.y2, a.cx, a.cy}),
              (std::array{b.x1, b.y1, b.x2, b.y2, b.cx, b.cy}));
    EXPECT_EQ(a.at, b.at);
    EXPECT_EQ(a.cur_hidden, b.cur_hidden);
    EXPECT_EQ(a.cur_start, b.cur_start);
    EXPECT_EQ(a.cur_end, b.cur_end);
}

// All 25 rows of a screen blank but for the texts given at their columns and rows.
struct At {
    int x, y;
    const char* text;
};
std::string blank_but(std::initializer_list<At> texts) {
    std::string rows = "\n"; // the leading newline that expect_rows skips
    for (int r = 1; r <= 25; ++r) {
        for (const At& t : texts)
            if (t.y == r) rows += std::string(size_t(t.x - 1), ' ') + t.text;
        rows += "\n";
    }
    return rows;
}

struct Blanking {
    const char* name;
    int screen;
    int returned; // what getkey gives after idling into the blanker and two keys
};
struct Runs : UiTest, ::testing::WithParamInterface<Blanking> {};

} // namespace

TEST_P(Runs, TheKeyThatEndsItGoesNowhereAndEverythingComesBack) {
    const Blanking& r = GetParam();
    blanker = blank;
    cfg.dly = 35;
    cfg.screen = int16_t(r.screen);
    busy_screen();
    const pc::Screen before = pc::scr;
    s.idle(STEP_35 + 5'000'000).key('x').key('y');
    EXPECT_EQ(getkey(), r.returned);
    expect_same(pc::scr, before);
    if (r.screen == 0) { EXPECT_GT(blk.bird.c1, 0); } // it did fly
    if (r.screen == 1) { EXPECT_NE(blk.worm.dirold, 8); }
}

INSTANTIATE_TEST_SUITE_P(Figures, Runs,
                         ::testing::Values(Blanking{"Figure", 0, 'y'}, Blanking{"Worm", 1, 'y'},
                                           Blanking{"NoneChosen", 2, 'x'}),
                         [](const auto& i) { return std::string(i.param.name); });

// A press of any button or a turn of the wheel ends the blanker and goes nowhere, as a key
// does, even to a screen that takes the mouse; what is left of a click meanwhile (a drag, a
// release) does not wake it.
TEST_F(UiTest, AClickEndsItAndGoesNowhere) {
    struct Wake {
        const char* name;
        void (*send)(pc::Script&);
    };
    const Wake wakes[] = {
        {"left click", [](pc::Script& s) { s.click(40, 12); }},
        {"right press", [](pc::Script& s) { s.press(3, 3, pc::MouseEv::right); }},
        {"wheel", [](pc::Script& s) { s.wheel(70, 20, 1); }},
    };
    blanker = blank;
    cfg.dly = 35;
    for (int screen : {0, 1})
        for (const Wake& w : wakes) {
            SCOPED_TRACE(std::string(w.name) + (screen ? ", worm" : ", figure"));
            cfg.screen = int16_t(screen);
            busy_screen();
            const pc::Screen before = pc::scr;
            s.clear();
            s.t = 0;
            s.idle(STEP_35 + 5'000'000).drag(10, 10).release(10, 10).idle(3'000'000);
            w.send(s);
            s.key('y').key('z');
            int key = 0;
            EXPECT_TRUE(play([&] { key = getkey_mouse(); }));
            EXPECT_EQ(key, 'y');
            expect_same(pc::scr, before);
        }
}

TEST_F(UiTest, BlanksOnTheThirtyFifthIdleStepAndNotBefore) {
    blanker = blank;
    cfg.dly = 35;
    for (int screen : {0, 1}) {
        SCOPED_TRACE(screen);
        cfg.screen = int16_t(screen);
        busy_screen();
        const pc::Screen before = pc::scr;
        s.t = 0;
        s.idle(STEP_35 - 1);
        EXPECT_FALSE(play([] { getkey(); }));
        expect_same(pc::scr, before);

        busy_screen();
        s.t = 0;
        pc::rnd_seed(1);
        blk = Blanker{};
        s.idle(STEP_35 + 1); // the script ends in the first frame
        EXPECT_FALSE(play([] { getkey(); }));
        if (screen == 0) {
            EXPECT_NE(blk.bird.c1, 0);
            expect_screen(blank_but({{blk.bird.i, blk.bird.j, "__"}}));
        } else {
            expect_screen(blank_but({{5, 3, "░░"}, {5, 4, "▒▒"}, {5, 5, "▓▓"}, {5, 6, "██"}}));
        }
        const int at = screen == 0 ? 0x07 : 0x04; // light grey or red on black
        for (int y = 1; y <= 25; ++y)
            for (int x = 1; x <= 80; ++x) ASSERT_EQ(attr(x, y), at) << x << "," << y;
        EXPECT_TRUE(pc::scr.cur_hidden);
    }
}

TEST_F(UiTest, FigureStaysOnTheScreenAndReachesEveryEdge) {
    for (unsigned seed : {1u, 2u, 777u, 32767u}) {
        SCOPED_TRACE(seed);
        pc::rnd_seed(seed);
        Bird b;
        int lo_i = 80, hi_i = 0, lo_j = 25, hi_j = 0;
        for (int k = 0; k < 10000; ++k) {
            const Bird was = b;
            glide(b);
            ASSERT_GE(b.i, 1) << k;
            ASSERT_LE(b.i + 1, 79) << k; // its right cell too
            ASSERT_GE(b.j, 1) << k;
            ASSERT_LE(b.j, 23) << k;
            ASSERT_LE(std::abs(b.i - was.i), 1) << k;
            ASSERT_LE(std::abs(b.j - was.j), 1) << k;
            lo_i = std::min<int>(lo_i, b.i), hi_i = std::max<int>(hi_i, b.i);
            lo_j = std::min<int>(lo_j, b.j), hi_j = std::max<int>(hi_j, b.j);
        }
        EXPECT_EQ(lo_i, 1);
        EXPECT_EQ(hi_i, 78);
        EXPECT_EQ(lo_j, 1);
        EXPECT_EQ(hi_j, 23);
    }
}

// The worm seeds the generator with the clock step, 0-15: every worm there can be.
TEST_F(UiTest, WormStaysOnTheScreenAndNeverGoesOnTheWayItLeft) {
    for (unsigned seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE(seed);
        pc::rnd_seed(seed);
        Worm w;
        int last_run = -1, runs = 0;
        int lo_x = 80, hi_x = 0, lo_y = 25, hi_y = 0;
        for (int k = 0; k < 10000; ++k) {
            const Worm was = w;
            crawl(w);
            ASSERT_GE(w.xx[0], 2) << k;
            ASSERT_LE(w.xx[0], 79) << k;
            ASSERT_GE(w.yy[0], 2) << k;
            ASSERT_LE(w.yy[0], 24) << k;
            for (int p = 1; p < 4; ++p) {
                ASSERT_EQ(w.xx[p], was.xx[p - 1]) << k;
                ASSERT_EQ(w.yy[p], was.yy[p - 1]) << k;
            }
            ASSERT_LE(w.count, w.length) << k;
            if (w.count == 1) { // a new run
                ASSERT_NE(w.dir, last_run) << k;
                last_run = w.dir, ++runs;
            }
            lo_x = std::min<int>(lo_x, w.xx[0]), hi_x = std::max<int>(hi_x, w.xx[0]);
            lo_y = std::min<int>(lo_y, w.yy[0]), hi_y = std::max<int>(hi_y, w.yy[0]);
        }
        EXPECT_GT(runs, 1000);
        EXPECT_EQ(lo_x, 2);
        EXPECT_EQ(hi_x, 79);
        EXPECT_EQ(lo_y, 2);
        EXPECT_EQ(hi_y, 24);
    }
}

TEST_F(UiTest, WormRunEndsOnTheBorderOnItsLengthAndOnAKey) {
    Worm w;
    w.xx[0] = 40, w.yy[0] = 12, w.length = 5, w.count = 2;
    EXPECT_EQ(check(w), 1);
    w.count = 5;
    EXPECT_EQ(check(w), 0);
    w.count = 2;
    for (auto [x, y] : {std::pair{2, 12}, {79, 12}, {40, 2}, {40, 24}}) {
        w.xx[0] = int16_t(x), w.yy[0] = int16_t(y);
        EXPECT_EQ(check(w), 0) << x << "," << y;
    }
    w.xx[0] = 40, w.yy[0] = 12;
    s.key('x');
    EXPECT_EQ(check(w), 0);
}

namespace {

const char* const delay_box = R"(
                        ╔═════════════════════════════╗
                        ║                             ║
                        ║   ( )       30 секунд       ║
                        ║   ( )       1  минута       ║
                        ║   ( )       2  минуты       ║
                        ║   (■)       5  минут        ║
                        ║                             ║
                        ╚═════════════════════════════╝
)";

struct Delay {
    const char* name;
    int16_t dly;
    std::vector<int> keys;
    int16_t after;
};
struct Delays : UiTest, ::testing::WithParamInterface<Delay> {};

} // namespace

TEST_F(UiTest, DelayDialogOpensOnTheCurrentDelay) {
    EXPECT_FALSE(play(birddly));
    expect_rows(9, delay_box);
    EXPECT_EQ(attr(25, 9), 0x30);
    EXPECT_EQ(attr(40, 12), 0x30);
    EXPECT_EQ(attr(55, 16), 0x30);
    EXPECT_EQ(attr(24, 12), 0x07); // nothing outside the box
    EXPECT_EQ(attr(56, 12), 0x07);
    const int16_t delays[] = {35, 70, 140, 350};
    for (int k = 0; k < 4; ++k) {
        cfg.dly = delays[k];
        EXPECT_FALSE(play(birddly));
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(txt(30, 11 + row, 1), row == k ? "■" : " ") << delays[k] << ", row " << row;
    }
}

// The pull-down's hints stay under the dialog and promise F1 and F10: both open over it and
// give it back.
TEST_F(UiTest, DelayDialogOpensHelpAndTheCalculator) {
    s.key(K_F1);
    EXPECT_FALSE(play(birddly));
    EXPECT_NE(pc::find("Если долго не нажимать клавиш").y, 0);
    s.clear();
    s.key(K_F10);
    EXPECT_FALSE(play(birddly));
    EXPECT_NE(pc::find("Результат").y, 0); // the calculator's hints
    s.clear();
    cfg.dly = 35;
    s.keys({K_F1, K_ESC, K_F10, K_ESC, K_DOWN, K_ENTER});
    EXPECT_TRUE(play(birddly));
    EXPECT_EQ(cfg.dly, 70);
}

TEST_P(Delays, KeysMoveTheMarkerEnterSetsEscKeeps) {
    const Delay& d = GetParam();
    busy_screen();
    pc::region(pc::WHOLE);
    const pc::Screen before = pc::scr;
    cfg.dly = d.dly;
    for (int k : d.keys) s.key(k);
    birddly();
    EXPECT_EQ(cfg.dly, d.after);
    EXPECT_TRUE(s.done());
    expect_cells(pc::scr, before);
    EXPECT_EQ(pc::scr.x1, 1);
    EXPECT_EQ(pc::scr.y2, 25);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Delays,
    ::testing::Values(Delay{"EnterKeepsTheMarkedOne", 70, {K_ENTER}, 70},
                      Delay{"DownFromFiveMinutesWrapsToThirtySeconds", 350, {K_DOWN, K_ENTER}, 35},
                      Delay{"UpFromThirtySecondsWrapsToFiveMinutes", 35, {K_UP, K_ENTER}, 350},
                      Delay{"UpOnce", 140, {K_UP, K_ENTER}, 70},
                      Delay{"DownTwice", 35, {K_DOWN, K_DOWN, K_ENTER}, 140},
                      Delay{"EscKeepsTheDelay", 140, {K_DOWN, K_DOWN, K_ESC}, 140},
                      Delay{"OtherKeysDoNothing", 350, {'x', K_SPACE, K_LEFT, K_ENTER}, 350}),
    [](const auto& i) { return std::string(i.param.name); });
