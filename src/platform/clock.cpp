// Timing over the backend's clock, so that scripted runs pass pauses in no real time.
#include "platform/clock.h"

#include "platform/backend.h"

#include <cstdlib>
#include <limits>
#include <optional>

namespace pc {

namespace {

// The backend seen through a clock that runs `f` times fast: what the program reads off the
// clock is multiplied, every span it waits or sleeps is divided, so that idle delays, pauses
// and tunes keep their proportions. The backend's own timing (an Esc waiting for the rest of
// its sequence) stays in real time.
class FastClock : public Backend {
  public:
    FastClock(Backend* b, int f) : b_(b), f_(f) {}
    void show() override { b_->show(); }
    bool wait(int64_t until) override { return b_->wait(real(until)); }
    bool nap(int64_t until) override { return b_->nap(real(until)); }
    bool peek(Event& e) override { return b_->peek(e); }
    bool take(Event& e) override { return b_->take(e); }
    int64_t now() override { return b_->now() * f_; }
    void sleep(int64_t us) override {
        if (us > 0) b_->sleep(real(us));
    }
    std::time_t wall() override { return b_->wall(); }
    int colors() override { return b_->colors(); }

  private:
    // The backend's time (or span) at which this clock reaches t: rounded up, so that a
    // deadline is never early.
    int64_t real(int64_t t) const {
        if (t == std::numeric_limits<int64_t>::max()) return t;
        return t / f_ + (t > 0 && t % f_ != 0);
    }
    Backend* b_;
    int64_t f_;
};

Backend* cur = nullptr;
std::optional<FastClock> fast;

} // namespace

Backend& be() { return *cur; }

void set_backend(Backend* b) {
    fast.reset();
    cur = b;
    const int f = b ? test_clock_factor(std::getenv("LPDIALOG_TEST_CLOCK")) : 1;
    if (f > 1) cur = &fast.emplace(b, f);
}

int test_clock_factor(const char* s) {
    if (!s || !*s) return 1;
    int f = 0;
    for (const char* c = s; *c; ++c) {
        if (*c < '0' || *c > '9') return 1;
        f = f * 10 + (*c - '0');
        if (f > TEST_CLOCK_MAX) return 1;
    }
    return f >= 1 ? f : 1;
}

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
