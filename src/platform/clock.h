// The PC's clock, timing, speaker, date and random generator.
#pragma once
#include <cstdint>
#include <ctime>

namespace pc {

int64_t clk_us();             // microseconds on the program's clock
uint32_t ticks();             // BIOS tick count, 18.2 a second
int64_t tick_due(uint32_t t); // clock time at which the tick count reaches t
void pause_us(int64_t us);    // shows the screen, then waits
void delay_ms(int ms);
void tone(int hz); // the speaker: silent here, the durations stay
void tone_off();
std::tm local_now(); // date and time for print headers
void rnd_seed(unsigned seed);
int rnd(); // 0 ... 32767
inline constexpr int RND_MAX = 32767;

// For tests that run the program in real time: LPDIALOG_TEST_CLOCK=<factor> (whole, 2 to
// TEST_CLOCK_MAX) makes the program's clock run that many times fast, read when a backend is
// installed. Any other value leaves the clock as it is.
inline constexpr int TEST_CLOCK_MAX = 100;
int test_clock_factor(const char* s); // the factor s asks for, 1 when it asks for none

} // namespace pc
