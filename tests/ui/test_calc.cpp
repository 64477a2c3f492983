// The calculator driven by key scripts.
#include "../common/fixture.h"
#include "ui/calc.h"

using namespace ui;

namespace {

struct CalcTest : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        calcst = Calc{};
    }
    // The display line at the calculator's current place.
    std::string display() { return txt(calcst.xn, calcst.yn, 17); }
    void keys(const char* typed) {
        for (const char* p = typed; *p; ++p) s.key(uint8_t(*p));
    }
    bool run() {
        return play([] { calc(); });
    }
};

} // namespace

TEST_F(CalcTest, ArithmeticAndTheResultAsTheNextOperand) {
    keys("7+5=");
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "12.000000        ");
    SetUp();
    keys("7+5=*2=");
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "24.000000        ");
    EXPECT_EQ(calcst.result, 24.0);
    SetUp();
    keys("2,5+1");
    s.key(K_ENTER);
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "3.500000         ");
    SetUp();
    keys("9-12=/4=");
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "-0.750000        ");
}

TEST_F(CalcTest, DivisionByZeroKeepsTheResult) {
    keys("3*3=/0="); // 9 / 0
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), " ERROR           ");
    EXPECT_EQ(attr(calcst.xn + 1, calcst.yn) & 0x0F, 12);
    EXPECT_EQ(calcst.result, 9.0);
}

TEST_F(CalcTest, SpaceClearsAndTheDisplayShowsTyping) {
    keys("5+5= ");
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "0.               ");
    EXPECT_EQ(calcst.result, 0.0);
    SetUp();
    keys("12.5");
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "12.5             ");
    SetUp();
    keys("1234567890123456789"); // fifteen digits before the point at most
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "123456789012345. ");
}

TEST_F(CalcTest, F3IsEqualsAndTheResultSurvivesClosing) {
    keys("6*7");
    s.key(317); // F3
    s.key(K_ESC);
    std::vector<pc::Cell> before(80 * 25), after(80 * 25);
    pc::save_rect(1, 1, 80, 25, before.data());
    EXPECT_TRUE(run());
    pc::save_rect(1, 1, 80, 25, after.data());
    EXPECT_TRUE(before == after); // what was under the box is back
    EXPECT_EQ(calcst.result, 42.0);
    keys("+1="); // an operation first takes the last result
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "43.000000        ");
}

TEST_F(CalcTest, BoxLayout) {
    EXPECT_FALSE(run());
    EXPECT_EQ(txt(13, 5, 1), "╔");
    EXPECT_EQ(txt(33, 18, 1), "╝");
    EXPECT_EQ(txt(15, 6, 4), "ORVA");
    EXPECT_EQ(display(), "0.               ");
    EXPECT_EQ(attr(15, 7) >> 4, cfg.tableau);
    EXPECT_EQ(txt(16, 10, 3), " 7 ");
    EXPECT_EQ(txt(28, 10, 3), " : ");
    EXPECT_EQ(txt(28, 12, 3), " x ");
    EXPECT_EQ(txt(16, 16, 3), " 0 ");
    EXPECT_EQ(txt(28, 16, 3), " + ");
    EXPECT_EQ(attr(16, 10) >> 4, cfg.button);
    EXPECT_EQ(attr(19, 10) >> 4, cfg.butbkg);
    SetUp();
    keys("4+");
    EXPECT_FALSE(run());
    EXPECT_EQ((attr(29, 16) >> 4) & 7, cfg.light & 7); // the operation's button lit
    EXPECT_EQ(attr(29, 16) & 0x8F, 0x80);              // black, the top bit set
}

TEST_F(CalcTest, MovesWithinTheScreenAndStaysMoved) {
    s.key(K_F10); // acts as "D": the move mode
    for (int i = 0; i < 30; ++i) s.key(K_UP);
    for (int i = 0; i < 30; ++i) s.key(K_LEFT);
    s.keys({K_ENTER, K_ESC});
    EXPECT_TRUE(run());
    EXPECT_EQ(calcst.yn, 3); // the top edge stops on row 1
    EXPECT_EQ(calcst.xn, 3); // the left edge on column 1
    keys("D");
    for (int i = 0; i < 40; ++i) s.key(K_DOWN);
    for (int i = 0; i < 90; ++i) s.key(K_RIGHT);
    s.keys({K_ENTER});
    EXPECT_FALSE(run());
    EXPECT_EQ(calcst.yn + 11, 24); // never onto the status line
    EXPECT_EQ(calcst.xk + 2, 79);
    EXPECT_EQ(txt(calcst.xn, calcst.yn - 1, 4), "ORVA");
    EXPECT_EQ(txt(1, 3, 1), " "); // the old place was put back
}

TEST_F(CalcTest, LongResultsFitTheDisplay) {
    keys("999999999999999*999999999999999=");
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), "1.0000000000e+30 ") << display();
}
