// Console primitives: key reader, number formatter, field input, frames and boxes.
#include "../common/fixture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace ui;

TEST_F(UiTest, FtoscrFitsEveryValueIntoItsWidth) {
    struct Case {
        double v;
        int w;
        const char* out;
    } cases[] = {
        {0.25, 7, "   0.25"},
        {1.0 / 3, 7, ".333333"},
        {-0.25, 7, "  -0.25"},
        {-1.0 / 3, 7, "-.33333"},
        {2.5e7, 5, "2.5e7"},
        {1.25e7, 5, "1.2e7"},
        {0, 7, "      0"},
        {12, 3, " 12"},
        {-12, 3, "-12"},
        {1e30, 7, "  1e+30"},
        {-1e30, 5, "-1e30"},
        {1.234567e-10, 7, "1.2e-10"},
        {123456789, 7, "1.235e8"},
        {1e-5, 5, "1e-05"},
        {100, 3, "100"},
        // a negative number with as many integer digits as the width: no digit may be lost
        {-1234567, 7, "-1.23e6"},
        {-1234.5, 4, "-1e3"},
        {-124, 3, "***"},
    };
    for (const Case& c : cases) EXPECT_EQ(ftoscr(c.v, c.w), c.out) << c.v << " in " << c.w;
    // Printing is the caller's: formatting alone leaves the screen as it was.
    pc::goxy(5, 3);
    outnum(0.25, 7);
    EXPECT_EQ(txt(5, 3, 7), "   0.25");
    pc::goxy(5, 4);
    (void)ftoscr(7, 3);
    EXPECT_EQ(txt(5, 4, 3), "   ");
}

// Fractions: the exact text where it fits, else the decimal, marked when it is not the value
// itself; the mark takes a cell of the field, never the value's sign or its magnitude.
TEST_F(UiTest, FracscrShowsTheFractionOrMarksTheRoundedDecimal) {
    struct Case {
        double v;
        const char* exact;
        int w;
        const char* out;
    } cases[] = {
        {1.0 / 3, "1/3", 5, "  1/3"},
        {-2.0 / 3, "-2/3", 5, " -2/3"},
        {12, "12", 5, "   12"},
        {-17.0 / 6, "-17/6", 5, "-17/6"},
        {17.0 / 6, "17/6", 3, " ~3"},
        {-17.0 / 6, "-17/6", 4, " ~-3"},
        {123456.0 / 7, "123456/7", 5, " ~2e4"},
        {123456789, "123456789", 7, "~1.23e8"},
        {1e-7 / 3, "1/30000000", 7, "~3.3e-8"},
        // a decimal that is the value itself needs no mark
        {0.003, "3/1000", 5, "0.003"},
        {2.5e7, "25000000", 5, "2.5e7"},
        {-25.0 / 7, "-25/7", 4, " ~-4"},
        // the mark takes a cell the rounded value needs
        {-1.0 / 1024, "-1/1024", 4, "****"},
        // no exact text: the double as ever
        {1.0 / 3, "", 7, ".333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fracscr(c.v, c.exact, c.w), c.out) << c.exact << " in " << c.w;
}

// The double itself, rounded to the field: no single-precision residue, no digit cut off, a
// carry that lengthens the number taken into account, "0" for a zero of either sign, and '*'
// where not even one digit with its exponent fits.
TEST_F(UiTest, FtoscrShowsTheValueRoundedToItsWidth) {
    const int widths[] = {3, 4, 5, 7, 8, 9};
    struct Case {
        double v;
        const char* out[6];
    } cases[] = {
        {30.8, {" 31", "30.8", " 30.8", "   30.8", "    30.8", "     30.8"}},
        {2.0 / 3, {".67", ".667", ".6667", ".666667", ".6666667", ".66666667"}},
        {-2.0 / 3, {"-.7", "-.67", "-.667", "-.66667", "-.666667", "-.6666667"}},
        {4.2, {"4.2", " 4.2", "  4.2", "    4.2", "     4.2", "      4.2"}},
        {0.1 + 0.2, {"0.3", " 0.3", "  0.3", "    0.3", "     0.3", "      0.3"}},
        {9.9999999, {" 10", "  10", "   10", "     10", "      10", "9.9999999"}},
        {-9.9999999, {"-10", " -10", "  -10", "    -10", "     -10", "      -10"}},
        {0.99999996, {"  1", "   1", "    1", "      1", "       1", ".99999996"}},
        {-0.99999996, {" -1", "  -1", "   -1", "     -1", "      -1", "       -1"}},
        {99.99999, {"100", " 100", "  100", "    100", "99.99999", " 99.99999"}},
        {-99.7, {"***", "-100", "-99.7", "  -99.7", "   -99.7", "    -99.7"}},
        {0.0004, {"***", "4e-4", ".0004", " 0.0004", "  0.0004", "   0.0004"}},
        {-0.0004, {"***", "****", "-4e-4", "-0.0004", " -0.0004", "  -0.0004"}},
        {123456789, {"1e8", " 1e8", "1.2e8", "1.235e8", "1.2346e8", "123456789"}},
        {9.96e9, {"***", "1e10", " 1e10", "9.96e+9", "9.96e+09", " 9.96e+09"}},
        {3.4028234663852886e38, {"***", "3e38", " 3e38", " 3.4e38", "3.403e38", "3.4028e38"}},
        {1e30, {"***", "1e30", "1e+30", "  1e+30", "   1e+30", "    1e+30"}},
        {-1e30, {"***", "****", "-1e30", " -1e+30", "  -1e+30", "   -1e+30"}},
        {1e100, {"***", "****", "1e100", " 1e+100", "  1e+100", "   1e+100"}},
        {-0.0, {"  0", "   0", "    0", "      0", "       0", "        0"}},
        {-1e-100, {"***", "****", "*****", "-1e-100", " -1e-100", "  -1e-100"}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(ftoscr(c.v, widths[k]), c.out[k]) << c.v << " in " << widths[k];
}

// Over many values and widths: the text fills its width and reads back as the value within
// half a unit of its last digit.
TEST_F(UiTest, FtoscrIsNeverFurtherFromTheValueThanItsLastDigit) {
    for (int w = 3; w <= 12; ++w)
        for (double v : {1.0 / 3, 2.0 / 7, 30.8, 4.2, 0.07, 1e-3 / 7, 5e5 / 3, 7e9 / 9, 0.96}) {
            for (double x : {v, -v, v * 1e6, -v * 1e-6}) {
                const std::string t = ftoscr(x, w);
                ASSERT_EQ(t.size(), size_t(w)) << x;
                if (t.find('*') != std::string::npos) continue;
                const size_t e = t.find('e'), dot = t.find('.');
                const int exp = e == std::string::npos ? 0 : std::atoi(t.c_str() + e + 1);
                const size_t end = e == std::string::npos ? t.size() : e;
                const int decimals = dot == std::string::npos ? 0 : int(end - dot - 1);
                const double half = 0.5 * std::pow(10.0, exp - decimals);
                EXPECT_LE(std::fabs(std::strtod(t.c_str(), nullptr) - x), half * (1 + 1e-12))
                    << x << " in " << w << ": " << t;
            }
        }
}

TEST_F(UiTest, InputStoresTypedValuesWhateverKeyEndsIt) {
    double v = 5;
    s.text("12").key(K_ESC);
    EXPECT_EQ(input(v, 6), K_ESC);
    EXPECT_EQ(v, 12.0f);
    s.key(K_ESC); // nothing typed: the value stays
    EXPECT_EQ(input(v, 6), K_ESC);
    EXPECT_EQ(v, 12.0f);
    s.key(K_BS); // Backspace in an empty field ends it
    EXPECT_EQ(input(v, 6), K_BS);
    s.text("123").key('4'); // the key after the last allowed character ends it, unstored
    EXPECT_EQ(input(v, 3), '4');
    EXPECT_EQ(v, 123.0f);
    s.text("7x9").keys({K_BS, K_BS, '5', K_ENTER});
    EXPECT_EQ(input(v, 6), K_ENTER);
    EXPECT_EQ(v, 75.0f);
    s.text("-1.5e2").key(K_TAB);
    EXPECT_EQ(input(v, 8), K_TAB);
    EXPECT_EQ(v, -150.0f);
    s.text("abc").key(K_ENTER); // no leading number: 0
    input(v, 6);
    EXPECT_EQ(v, 0.0f);
    s.text("inf").key(K_ENTER);
    v = 3;
    input(v, 6);
    EXPECT_EQ(v, 0.0f);
    s.text("1e99").key(K_ENTER);
    input(v, 6);
    EXPECT_TRUE(std::isfinite(v));
}

TEST_F(UiTest, InputAcceptsCodes38To174AndEndsOnTheRest) {
    // "&" to "~" and "А" to "о" are typed; blank, "!"-"%", "п"-"я", box characters and
    // extended keys end the input and come back to the caller.
    for (int k : {int(' '), int('!'), int('%'), 127, 0xAF, 0xEF, 0xC4, int(K_F1), int(K_RIGHT),
                  int(K_SH_DEL)}) {
        double v = 0;
        s.key('1').key(k);
        EXPECT_EQ(input(v, 5), k);
        EXPECT_EQ(v, 1.0f);
    }
    for (int k : {int('&'), int('~'), 0x80, 0xAE}) {
        double v = 0;
        s.key(k).key(K_ENTER);
        EXPECT_EQ(input(v, 5), K_ENTER) << k;
        EXPECT_EQ(static_cast<unsigned char>(st[0]), k);
    }
}

TEST_F(UiTest, FirstTypedCharacterClearsAShownValue) {
    pc::region(10, 5, 17, 5);
    pc::outs("   42.5");
    pc::goxy(1, 1);
    double v = 42.5f;
    s.text("3").key(K_ENTER);
    input(v, 6);
    EXPECT_EQ(txt(10, 5, 7), "3      ");
    // A zero shows as an empty field, so nothing is cleared for it.
    pc::region(10, 6, 16, 6);
    pc::outs("keep");
    pc::goxy(5, 1);
    v = 0;
    s.text("8").key(K_ENTER);
    input(v, 2);
    EXPECT_EQ(txt(10, 6, 7), "keep8  ");
    pc::region(1, 1, 80, 25);
}

TEST_F(UiTest, InputIntegerAndText) {
    int16_t m = 7;
    pc::region(3, 3, 8, 3);
    pc::outs("old");
    pc::goxy(1, 1);
    s.text("12").key(K_ENTER);
    EXPECT_EQ(input_i(m, 3), K_ENTER);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(txt(3, 3, 6), "12    "); // the field is cleared at the first character even for 0
    s.key(K_ESC);
    EXPECT_EQ(input_i(m, 3), K_ESC);
    EXPECT_EQ(m, 12);
    s.text("99999").key(K_ENTER);
    input_i(m, 6);
    EXPECT_EQ(m, INT16_MAX);

    char t[9] = "simplex";
    s.text("my task").key(K_ENTER); // blanks are accepted
    EXPECT_EQ(input_st(t, 8), K_ENTER);
    EXPECT_STREQ(t, "my task");
    s.key(K_ESC);
    EXPECT_EQ(input_st(t, 8), K_ESC);
    EXPECT_STREQ(t, "my task");
    s.text("ab").keys({K_BS, K_BS, K_ENTER}); // all typed text erased: the old text stays
    input_st(t, 8);
    EXPECT_STREQ(t, "my task");
    s.text("xyz").keys({K_BS, K_ENTER});
    input_st(t, 8);
    EXPECT_STREQ(t, "xy");
    s.text("абв").key(0xEF); // "я" ends it
    EXPECT_EQ(input_st(t, 8), 0xEF);
    EXPECT_STREQ(t, "\xA0\xA1\xA2");
}

TEST_F(UiTest, InputSignTakesOneRelationCharacter) {
    std::strcpy(lp::pb.s[2], "<=");
    s.key('>').key('x');
    EXPECT_EQ(input_s(lp::pb.s[2]), 'x'); // the next key ends it, whatever it is
    EXPECT_STREQ(lp::pb.s[2], ">=");
    s.keys({'a', '=', K_ENTER}); // other printable keys are ignored, not echoed
    pc::goxy(10, 10);
    EXPECT_EQ(input_s(lp::pb.s[2]), K_ENTER);
    EXPECT_STREQ(lp::pb.s[2], "==");
    EXPECT_EQ(txt(10, 10, 2), "= ");
    s.keys({' ', K_BS, '<', K_TAB});
    EXPECT_EQ(input_s(lp::pb.s[2]), K_TAB);
    EXPECT_STREQ(lp::pb.s[2], "<=");
    s.key(K_BS);
    EXPECT_EQ(input_s(lp::pb.s[2]), K_BS);
}

TEST_F(UiTest, RamkaDrawsTheMainScreen) {
    cfg.fon_help = 7;
    ramka(1, 2, 80, 25, "", 1);
    // the menu bar row is not touched
    expect_screen(R"(

╔══════════════════════════════════════════════════════════════════════════════╗
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║───────────────────────────────── Сообщения ──────────────────────────────────║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
)");
    EXPECT_EQ(attr(1, 2) & 0x0F, 15);
    EXPECT_EQ(attr(40, 25) >> 4, 7); // status line
    EXPECT_EQ(attr(40, 24) >> 4, 0);
    EXPECT_EQ(pc::scr.x1, 1);
    EXPECT_EQ(pc::scr.y2, 25);
    EXPECT_EQ(pc::cattr(), (cfg.fon << 4) | cfg.color);

    ramka(11, 5, 30, 12, "Итог"_cp, 0);
    // w = 20: " Итог " from column (20 - 4) / 2 + 1 = 9 of the area
    expect_rows(5, R"(
║         ╔═══════ Итог ═════╗                                                 ║
║         ║                  ║                                                 ║
║         ║                  ║                                                 ║
║         ║                  ║                                                 ║
║         ║                  ║                                                 ║
║         ║                  ║                                                 ║
║         ╚══════════════════╝                                                 ║
║                                                                              ║
)");
    EXPECT_EQ(attr(20, 12) >> 4, 7);
}

TEST_F(UiTest, LockWaitsForEnterAndPutsTheScreenBack) {
    for (int y = 1; y <= 25; ++y) {
        pc::goxy(1, y);
        pc::bcolor(y % 8);
        for (int x = 1; x <= (y < 25 ? 80 : 79); ++x) pc::outch(uint8_t('A' + (x + y) % 26));
    }
    std::vector<pc::Cell> before(80 * 25);
    pc::save_rect(1, 1, 80, 25, before.data());
    s.keys({K_ESC, K_SPACE, 'x', K_ENTER});
    int64_t t0 = pc::clk_us();
    lock(" Первая строка"_cp, " Вторая"_cp);
    EXPECT_TRUE(s.done()); // Esc, Space and the rest were read and ignored
    std::vector<pc::Cell> after(80 * 25);
    pc::save_rect(1, 1, 80, 25, after.data());
    EXPECT_TRUE(before == after);
    EXPECT_GE(pc::clk_us() - t0, 21 * 1000); // the chirp keeps its length
    EXPECT_EQ(pc::scr.x1, 1);
}

TEST_F(UiTest, LockBoxLayout) {
    s.key(K_ESC); // the script ends while the box is open
    EXPECT_FALSE(play([&] { lock(" Файл"_cp, "второй"_cp); }));
    expect_rows(11, R"(
                   ╔══════════════════════════════════╗
                   ║  Файл                            ║
                   ║ второй                           ║
                   ║               Ok                 ║
                   ╚══════════════════════════════════╝
)");
    EXPECT_EQ(attr(30, 12), 0x4F);
    EXPECT_EQ(attr(20, 11), 0x4F);
    EXPECT_EQ(attr(34, 14), 0x70);
    EXPECT_EQ(attr(39, 14), 0x70);
    EXPECT_EQ(attr(40, 14), 0x4F);
    EXPECT_EQ(attr(56, 12), 0x07); // nothing outside the box
    EXPECT_EQ(attr(19, 12), 0x07);
    EXPECT_EQ(attr(30, 16), 0x07);
}

TEST_F(UiTest, WaitNoticeOpensAndCloses) {
    pc::goxy(25, 12);
    pc::outs("under");
    wait("     Генерация входных данных"_cp, 1);
    expect_rows(11, R"(
                   ╔══════════════════════════════════╗
                   ║      Генерация входных данных    ║
                   ╚══════════════════════════════════╝
)");
    EXPECT_EQ(attr(30, 12), 0x30);
    EXPECT_EQ(pc::scr.x1, 20); // the region stays on the notice
    wait("", 5);               // other actions do nothing
    EXPECT_EQ(attr(30, 12), 0x30);
    wait("", 0);
    expect_rows(11, R"(

                        under

)");
    EXPECT_EQ(attr(30, 12), 0x07);
    EXPECT_EQ(pc::scr.x1, 1);
}

TEST_F(UiTest, BordersReportAnExcessOnTheMessageLine) {
    EXPECT_EQ(borderm(60, lp::MAXM), 60);
    EXPECT_EQ(bordern(129, lp::MAXN), 129);
    EXPECT_TRUE(s.done()); // no message, no key read
    s.key('x');
    EXPECT_EQ(borderm(61, lp::MAXM), 0);
    EXPECT_TRUE(s.done());
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' ')); // cleared after the key
    s.key(K_ENTER);
    EXPECT_EQ(bordern(130, lp::MAXN), 0);
}

TEST_F(UiTest, BorderMessageText) {
    EXPECT_FALSE(play([&] { borderm(61, lp::MAXM); }));
    EXPECT_EQ(pc::find(" Превышено допустимое (60) число ограничений. Продолжение-любая клавиша."),
              (pc::Pos{2, 23}));
    EXPECT_FALSE(play([&] { bordern(130, lp::MAXN); }));
    EXPECT_EQ(pc::find(" Превышено допустимое (129) число переменных. Продолжение"),
              (pc::Pos{2, 23}));
}

TEST_F(UiTest, IntablfMovesAndWraps) {
    double t[4][2] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};
    // rows 1-3, columns 0-1, at column 10, row 5, cell width 6 (pitch 7, field 5)
    s.keys({K_ENTER, K_ENTER, K_DOWN, K_UP, K_UP}).text("9").key(K_LEFT).key(K_ESC);
    intablf(t, 1, 0, 3, 1, 10, 5, 6);
    // Enter on the last column went to the first column of the same row; Up from row 1
    // wrapped to row 3, where 9 was typed; Left from column 0 wrapped to column 1.
    expect_rows(5, R"(
             1      2
             3      4
             9      6
)");
    EXPECT_EQ(t[3][0], 9.0f);
    EXPECT_EQ(t[1][0], 1.0f);
    EXPECT_EQ(attr(10, 7) >> 4, cfg.fon_tabl);
    EXPECT_EQ(attr(17, 7) >> 4, cfg.fon_tabl); // the cell left on Esc is unmarked
    EXPECT_EQ(pc::scr.x1, 1);
}

TEST_F(UiTest, IdleDelayRunsTheBlankerAfterDlyClockSteps) {
    static int runs;
    static int64_t at_us;
    runs = 0;
    blanker = [](int) {
        ++runs;
        at_us = pc::clk_us();
    };
    cfg.dly = 35;
    const int64_t step = pc::tick_due(16); // one clock step of 16 ticks
    s.idle(step * 34 + step / 2).key('a');
    EXPECT_EQ(getkey(), 'a');
    EXPECT_EQ(runs, 0); // 34 steps: not yet
    s.idle(step * 20).key('b').idle(step * 36).key('c');
    EXPECT_EQ(getkey(), 'b'); // the key restarted the count
    EXPECT_EQ(runs, 0);
    int64_t t0 = pc::clk_us();
    EXPECT_EQ(getkey(), 'c');
    EXPECT_EQ(runs, 1);
    // 35 changes of the clock step: the first one may come early in the first step
    EXPECT_GT(at_us - t0, step * 34);
    EXPECT_LE(at_us - t0, step * 35 + 1);
}

// An idle program sleeps in one wait until a key or the blanker's deadline, not a wait per
// clock step: every wake-up of a program left alone costs the machine power.
TEST_F(UiTest, IdleKeyWaitWakesOnlyForTheBlanker) {
    struct Counting : pc::Script {
        int waits = 0;
        bool wait(int64_t until) override {
            ++waits;
            return Script::wait(until);
        }
    };
    static int runs;
    const int64_t step = pc::tick_due(16);
    struct Case {
        bool blanker;
        int64_t idle_us;
        int runs, waits;
    } cases[] = {
        {true, step * 34 + step / 2, 0, 1},     // before the blanker: the wait for the key alone
        {true, step * 35 * 3 + step / 2, 3, 4}, // one more for each run of the blanker
        {false, step * 1000, 0, 1},             // no blanker: nothing to wake for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idle_us);
        Counting cs;
        runs = 0;
        blanker = nullptr;
        if (c.blanker) blanker = [](int) { ++runs; };
        cfg.dly = 35;
        cs.idle(c.idle_us).key('a');
        EXPECT_EQ(getkey(), 'a');
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(cs.waits, c.waits);
    }
    pc::set_backend(&s);
}

TEST_F(UiTest, SmallWrappers) {
    cursize(1);
    EXPECT_TRUE(pc::scr.cur_hidden);
    cursize(0);
    EXPECT_FALSE(pc::scr.cur_hidden);
    permit(0);
    EXPECT_FALSE(pc::scr.blink);
    permit(1);
    EXPECT_TRUE(pc::scr.blink);
    int64_t t0 = pc::clk_us();
    pause(0, 28672);
    EXPECT_EQ(pc::clk_us() - t0, 28672);
    pause(4, 0);
    EXPECT_EQ(pc::clk_us() - t0, 28672 + 262144);
    EXPECT_EQ(ui::time(), int((pc::ticks() & 0xFF) >> 4));
    clr_mess();
    EXPECT_EQ(pc::scr.x2, 80);
}

TEST_F(UiTest, SettingsAndColourSets) {
    EXPECT_EQ(cfg.light, 6);
    EXPECT_EQ(cfg.dly, 350);
    colour_set();
    EXPECT_EQ(cfg.light, 2);
    mono_set();
    EXPECT_EQ(cfg.fon_mark, 15);
    EXPECT_EQ(cfg.fon_help, 15);
    EXPECT_EQ(cfg.color, 15);
    EXPECT_EQ(cfg.fon, 0);
    int16_t page = 9, mode = 0;
    pc::scr.mode = 7;
    videoreg(page, mode);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(mode, 7);
    setreg();
    videoreg(page, mode);
    EXPECT_EQ(mode, 3);
}

// A long name scrolls in its one-row field: the end of it shows, the row stays where it is.
TEST_F(UiTest, ANameLongerThanItsFieldShowsItsEnd) {
    pc::region(1, 1, 80, 25);
    pc::goxy(10, 5);
    pc::outs("left");
    pc::region(20, 6, 33, 6); // 14 cells
    pc::goxy(1, 1);
    std::string t = "old";
    s.text("abcdefghijklmnopqrstuvwxyz").key(K_BS).key(K_ENTER);
    EXPECT_EQ(input_name(t, 255, 14), K_ENTER);
    EXPECT_EQ(t, "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(txt(20, 6, 14), "mnopqrstuvwxy ");
    EXPECT_EQ(txt(10, 5, 4), "left"); // nothing scrolled
    s.key(K_ESC);                     // nothing typed: the text stays
    EXPECT_EQ(input_name(t, 255, 14), K_ESC);
    EXPECT_EQ(t, "abcdefghijklmnopqrstuvwxy");
    std::string big(300, 'z');
    s.text(big);
    std::string u;
    EXPECT_EQ(input_name(u, 255, 14), 'z'); // the key after the last that fits ends it
    EXPECT_EQ(u.size(), 255u);
}

// The mouse as keys, for the screens that take it: a left press and the wheel only, the part
// under a click found, a second press on the same cell soon after a double click; getkey
// passes over every mouse report.
TEST_F(UiTest, MouseReportsComeAsKeysOnlyToScreensThatTakeThem) {
    ui::targets.clear();
    ui::Targets::Scope scope;
    ui::targets.add({10, 5, 19, 5}, ui::Part::list_entry, 7);
    s.click(12, 5, pc::MouseEv::right)
        .click(12, 5)
        .idle(100000)
        .click(12, 5)
        .idle(100000)
        .click(12, 5)
        .idle(500000)
        .click(13, 5)
        .wheel(40, 8, 1, pc::SH_LSHIFT)
        .wheel(40, 8, -1)
        .key(K_ENTER);
    std::vector<int> keys;
    std::vector<ui::Click> at;
    ASSERT_TRUE(play([&] {
        for (int k = 0; k < 7; ++k) {
            keys.push_back(ui::getkey_mouse());
            at.push_back(ui::click());
        }
    }));
    const std::vector<int> want{ui::K_CLICK,      ui::K_CLICK,    ui::K_CLICK, ui::K_CLICK,
                                ui::K_WHEEL_DOWN, ui::K_WHEEL_UP, K_ENTER};
    EXPECT_EQ(keys, want);
    EXPECT_TRUE(at[0].hit && at[0].at.part == ui::Part::list_entry && at[0].at.id == 7);
    EXPECT_FALSE(at[0].twice);
    EXPECT_TRUE(at[1].twice);  // 0.1 s after the first
    EXPECT_FALSE(at[2].twice); // a third press starts again
    EXPECT_FALSE(at[3].twice); // another cell, 0.5 s later
    EXPECT_EQ(at[4].sh, pc::SH_LSHIFT);
    EXPECT_FALSE(at[4].hit);
    s.clear();
    s.click(12, 5).wheel(12, 5, 1).key(K_ESC);
    ASSERT_TRUE(play([&] { EXPECT_EQ(ui::getkey(), K_ESC); }));
}
