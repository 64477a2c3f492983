// Keyboard service over the backend.
#include "platform/kbd.h"

#include "platform/backend.h"
#include "platform/clock.h"

#include <limits>

namespace pc {

static uint8_t flags = 0;
static int64_t last_show = std::numeric_limits<int64_t>::min() / 2;

bool kb_hit() {
    // Programs that poll while they compute should still be seen to progress, so the
    // screen is brought up to date now and then, not at every poll.
    int64_t t = be().now();
    if (t - last_show >= 40000) {
        be().show();
        last_show = t;
    }
    KeyEv k;
    return be().peek(k);
}

KeyEv kb_read() {
    KeyEv k;
    while (!be().take(k)) be().wait(std::numeric_limits<int64_t>::max());
    flags = k.sh;
    return k;
}

bool kb_wait(int64_t until_us) {
    last_show = be().now();
    return be().wait(until_us);
}

bool kb_nap(int64_t until_us) {
    last_show = be().now();
    return be().nap(until_us);
}

uint8_t kb_flags() { return flags; }

} // namespace pc
