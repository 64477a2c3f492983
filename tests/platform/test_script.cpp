// The scripted backend: virtual clock, idle gaps, and the end of a script unwinding a loop.
#include "platform/clock.h"
#include "platform/kbd.h"
#include "platform/script.h"

#include <gtest/gtest.h>

using namespace pc;

TEST(Script, KeysIdleAndTheVirtualClock) {
    Script s;
    s.key(333).idle(2'000'000).key(733);
    EXPECT_EQ(key_code(kb_read()), 333);
    EXPECT_EQ(clk_us(), 0);
    // Waiting until a time that comes before the next key: the clock gets there, no key.
    EXPECT_FALSE(kb_wait(500'000));
    EXPECT_EQ(clk_us(), 500'000);
    EXPECT_FALSE(kb_hit());
    EXPECT_TRUE(kb_wait(10'000'000));
    EXPECT_EQ(clk_us(), 2'000'000);
    EXPECT_TRUE(kb_hit());
    KeyEv k = kb_read();
    EXPECT_EQ(key_code(k), 733);
    EXPECT_EQ(kb_flags(), SH_LSHIFT);
    pause_us(45056);
    EXPECT_EQ(clk_us(), 2'045'056);
    EXPECT_TRUE(s.done());
}

// A pause is no wait for a key: a key cuts it short, and a script that has run out lets it
// run its time instead of ending the run.
TEST(Script, APauseEndsOnAKeyAndOutlastsTheScript) {
    Script s;
    s.idle(30'000).key(13);
    EXPECT_TRUE(kb_nap(100'000));
    EXPECT_EQ(clk_us(), 30'000);
    EXPECT_TRUE(kb_hit()); // still waiting
    EXPECT_EQ(key_code(kb_read()), 13);
    EXPECT_FALSE(kb_nap(100'000));
    EXPECT_EQ(clk_us(), 100'000);
    EXPECT_FALSE(play([] { kb_wait(200'000); })); // a wait for a key ends the run
}

TEST(Script, TicksRunAtTheBiosRate) {
    Script s;
    EXPECT_EQ(ticks(), 0u);
    s.sleep(1'000'000);
    EXPECT_EQ(ticks(), 18u);
    s.sleep(9'000'000);
    EXPECT_EQ(ticks(), 182u);
    uint32_t t = ticks() + 1;
    int64_t due = tick_due(t);
    EXPECT_GT(due, clk_us());
    s.t = due - 1;
    EXPECT_EQ(ticks(), t - 1);
    s.t = due;
    EXPECT_EQ(ticks(), t);
}

TEST(Script, RunningOutOfKeysUnwindsAnyLoop) {
    Script s;
    s.text("ab");
    int seen = 0;
    bool returned = play([&] {
        for (;;) // a modal loop that only Enter would end
            if (key_code(kb_read()) == 13)
                break;
            else
                ++seen;
    });
    EXPECT_FALSE(returned);
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(play([] {}));
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    rnd_seed(7);
    int a = rnd(), b = rnd();
    rnd_seed(7);
    EXPECT_EQ(rnd(), a);
    EXPECT_EQ(rnd(), b);
    rnd_seed(1);
    EXPECT_EQ(rnd(), 16838); // the portable generator's first value for seed 1
    for (int i = 0; i < 1000; ++i) {
        int r = rnd();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RND_MAX);
    }
}
