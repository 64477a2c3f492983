// Keyboard service over the backend.
#include "platform/kbd.h"

#include "platform/backend.h"
#include "platform/clock.h"

#include <limits>

namespace pc {

static uint8_t flags = 0;
static int64_t last_show = std::numeric_limits<int64_t>::min() / 2;

namespace {
// Whether a key waits, the mouse reports before it taken away.
bool key_waiting() {
    Event e;
    while (be().peek(e)) {
        if (e.type == Event::key) return true;
        be().take(e);
    }
    return false;
}

template <class Wait> bool until_key(Wait wait) {
    for (;;) {
        if (!wait()) return false;
        if (key_waiting()) return true;
    }
}
} // namespace

// Programs that poll while they compute should still be seen to progress, so the screen is
// brought up to date now and then, not at every poll.
constexpr int64_t SHOW_EVERY_US = 40000;

bool kb_hit(void (*before_show)(void*), void* arg) {
    int64_t t = be().now();
    if (t - last_show >= SHOW_EVERY_US) {
        if (before_show) before_show(arg);
        be().show();
        last_show = t;
    }
    return key_waiting();
}

Event kb_read_ev() {
    Event e;
    while (!be().take(e)) be().wait(std::numeric_limits<int64_t>::max());
    if (e.type == Event::key) flags = e.k.sh;
    return e;
}

KeyEv kb_read() {
    for (;;) {
        Event e = kb_read_ev();
        if (e.type == Event::key) return e.k;
    }
}

bool kb_wait_ev(int64_t until_us) {
    last_show = be().now();
    return be().wait(until_us);
}

bool kb_wait(int64_t until_us) {
    last_show = be().now();
    return until_key([&] { return be().wait(until_us); });
}

bool kb_nap(int64_t until_us) {
    last_show = be().now();
    return until_key([&] { return be().nap(until_us); });
}

bool kb_peek_ev(Event& e) { return be().peek(e); }

uint8_t kb_flags() { return flags; }

} // namespace pc
