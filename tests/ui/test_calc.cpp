// The calculator driven by key scripts.
#include "../common/fixture.h"
#include "ui/calc.h"

#include <optional>
#include <ostream>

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

// Keys typed into a fresh calculator, the display they leave and the result kept, if any.
struct Typed {
    const char* name;
    const char* keys; // "\r" is Enter
    const char* display;
    std::optional<double> result;
};
std::ostream& operator<<(std::ostream& o, const Typed& c) { return o << c.name; }

struct CalcKeys : CalcTest, ::testing::WithParamInterface<Typed> {};

const Typed arithmetic[] = {
    {"Equals", "7+5=", "12.000000        ", {}},
    {"ResultIsTheNextOperand", "7+5=*2=", "24.000000        ", 24.0},
    {"EnterIsEquals", "2,5+1\r", "3.500000         ", {}},
    {"NegativeResult", "9-12=/4=", "-0.750000        ", {}},
    {"ZeroHasNoSign", "0-5=*0=", "0.000000         ", {}},
    {"ASmallResultIsNoZero", "0-1=/3000000000=", "-3.3333333333e-10", {}},
};
const Typed typing[] = {
    {"SpaceClears", "5+5= ", "0.               ", 0.0},
    {"TypedNumber", "12.5", "12.5             ", {}},
    {"FifteenDigitsBeforeThePointAtMost", "1234567890123456789", "123456789012345. ", {}},
};

} // namespace

TEST_P(CalcKeys, Display) {
    const Typed& c = GetParam();
    keys(c.keys);
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), c.display);
    if (c.result) { EXPECT_EQ(calcst.result, *c.result); }
}
INSTANTIATE_TEST_SUITE_P(Arithmetic, CalcKeys, ::testing::ValuesIn(arithmetic),
                         [](const auto& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Typing, CalcKeys, ::testing::ValuesIn(typing),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CalcTest, DivisionByZeroKeepsTheResult) {
    keys("3*3=/0="); // 9 / 0
    EXPECT_FALSE(run());
    EXPECT_EQ(display(), " ERROR           ");
    EXPECT_EQ(attr(calcst.xn + 1, calcst.yn) & 0x0F, 12);
    EXPECT_EQ(calcst.result, 9.0);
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
    expect_rows(5, R"(
            ╔═══════════════════╗
            ║ ORVA              ║
            ║ 0.                ║
            ║                   ║
            ║                   ║
            ║   7   8   9   :   ║
            ║                   ║
            ║   4   5   6   x   ║
            ║                   ║
            ║   1   2   3   -   ║
            ║                   ║
            ║   0   .   =   +   ║
            ║                   ║
            ╚═══════════════════╝
)");
    EXPECT_EQ(attr(15, 7) >> 4, cfg.tableau);
    EXPECT_EQ(attr(16, 10) >> 4, cfg.button);
    EXPECT_EQ(attr(19, 10) >> 4, cfg.butbkg);
}

TEST_F(CalcTest, TheOperationsButtonIsLit) {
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
