// What the platform layer needs from whatever shows the screen and delivers input, keys and
// mouse reports: the real terminal (term.h) or a script in tests (script.h).
#pragma once
#include "platform/keys.h"

#include <cstdint>
#include <ctime>

namespace pc {

class Backend {
  public:
    virtual ~Backend() = default;
    virtual void show() = 0; // bring the display up to date with the model
    virtual bool
    wait(int64_t until_us) = 0;      // true as soon as an event is waiting; false at until_us
    virtual bool peek(Event& e) = 0; // the waiting event, if any, left in place; never blocks
    virtual bool take(Event& e) = 0; // removes and returns the waiting event; never blocks
    virtual int64_t now() = 0;       // the program's clock, microseconds
    virtual void sleep(int64_t us) = 0;
    virtual std::time_t wall() { return std::time(nullptr); }
    virtual int colors() = 0; // colours the display can show (fewer than 8: monochrome)
    // A pause that an event cuts short, not a wait for one: the same as wait, but a script's
    // time goes on passing when it has nothing left.
    virtual bool nap(int64_t until_us) { return wait(until_us); }
};

// The backend in use; the program installs the terminal, tests a script.
Backend& be();
void set_backend(Backend* b);

} // namespace pc
