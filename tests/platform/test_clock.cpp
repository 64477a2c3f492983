// The test clock: a factor in the environment speeds up the program's clock as one, reads and
// waits alike, and a value that is not a sane factor leaves it as it is.
#include "platform/clock.h"
#include "platform/kbd.h"
#include "platform/keys.h"
#include "platform/script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

using namespace pc;

namespace {

constexpr const char* VAR = "LPDIALOG_TEST_CLOCK";

// Sets the variable for one test and takes it away after, whatever the test did.
struct Env {
    explicit Env(const char* v) {
        if (v)
            setenv(VAR, v, 1);
        else
            unsetenv(VAR);
    }
    ~Env() { unsetenv(VAR); }
};

} // namespace

TEST(TestClock, OnlyAWholeFactorInRangeCounts) {
    const struct {
        const char* s;
        int f;
    } cases[] = {
        {nullptr, 1}, {"", 1},      {"2", 2},
        {"20", 20},   {"100", 100}, {"1", 1},
        {"0", 1},     {"101", 1},   {"99999999999999999999", 1},
        {"-5", 1},    {"+5", 1},    {" 5", 1},
        {"5 ", 1},    {"5x", 1},    {"1e2", 1},
        {"2.5", 1},   {"0x10", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test_clock_factor(c.s), c.f) << (c.s ? std::string("\"") + c.s + "\"" : "null");
}

TEST(TestClock, ReadsSleepsAndDeadlinesRunFastTogether) {
    Env e("10");
    Script s;
    pause_us(1'000'000);
    EXPECT_EQ(s.t, 100'000); // a tenth of the time passed
    EXPECT_EQ(clk_us(), 1'000'000);
    EXPECT_EQ(ticks(), 18u); // 18.2 a second on the program's clock
    // A deadline of the program's clock is met on the backend's, never early.
    const int64_t due = tick_due(ticks() + 5);
    s.idle(900'000).key(13); // on the backend's clock: until 1 s there, 10 s here
    EXPECT_FALSE(kb_wait(due));
    EXPECT_GE(clk_us(), due);
    EXPECT_LT(clk_us(), due + 10);
    EXPECT_EQ(ticks(), 23u);
    // A key that comes first still ends the wait at its own moment.
    EXPECT_TRUE(kb_wait(clk_us() + 1'000'000'000));
    EXPECT_EQ(s.t, 1'000'000);
    EXPECT_EQ(clk_us(), 10'000'000);
    EXPECT_EQ(key_code(kb_read()), 13);
    // A deadline at the far end of the clock is no overflow.
    s.idle(5).key(27);
    EXPECT_TRUE(kb_wait(std::numeric_limits<int64_t>::max() - 1));
    EXPECT_EQ(key_code(kb_read()), 27);
}

TEST(TestClock, UnsetOrMalformedLeavesTheClockReal) {
    for (const char* v : {(const char*)nullptr, "abc", "0", "1000", "-20"}) {
        Env e(v);
        Script s;
        pause_us(1'000'000);
        EXPECT_EQ(s.t, 1'000'000) << (v ? v : "unset");
        EXPECT_EQ(clk_us(), 1'000'000) << (v ? v : "unset");
    }
}
