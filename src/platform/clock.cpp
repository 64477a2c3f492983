// Timing over the backend's clock, so that scripted runs pass pauses in no real time.
#include "platform/clock.h"

#include "platform/backend.h"

namespace pc {

static Backend* cur = nullptr;
Backend& be() { return *cur; }
void set_backend(Backend* b) { cur = b; }

// The PC timer runs at 1193182 / 65536 Hz.
static constexpr int64_t PIT = 1193182, DIV = 65536;

int64_t clk_us() { return be().now(); }
uint32_t ticks() { return uint32_t((__int128)clk_us() * PIT / (DIV * 1000000LL)); }
int64_t tick_due(uint32_t t) { return int64_t(((__int128)t * DIV * 1000000LL + PIT - 1) / PIT); }

void pause_us(int64_t us) {
    be().show();
    if (us > 0) be().sleep(us);
}
void delay_ms(int ms) { pause_us(int64_t(ms) * 1000); }
void tone(int) {}
void tone_off() {}

std::tm local_now() {
    std::time_t t = be().wall();
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// The classic portable generator, so a seed gives the same data on every machine.
static uint32_t rnd_state = 1;
void rnd_seed(unsigned seed) { rnd_state = seed; }
int rnd() {
    rnd_state = rnd_state * 1103515245u + 12345u;
    return int((rnd_state / 65536u) % 32768u);
}

} // namespace pc
