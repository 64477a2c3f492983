// The scripted backend.
#include "platform/script.h"

#include "platform/cp866.h"
#include "platform/screen.h"

#include <algorithm>

namespace pc {

// Queues events, idle spells and failing polls, then plays them to the program in the order they
// were added. The building calls return the script itself, so they can be chained. Both wait and
// nap run pass, which moves the virtual clock t through idle items until an event reaches the
// front or the deadline comes; the event stays queued until take removes it. The functions at the
// end read the screen model back as text.
Script::Script() {
    // Tests use this backend alone; it takes the place of whatever was installed.
    set_backend(this);
}
Script::~Script() { set_backend(nullptr); }

Script& Script::ev(const Event& e) {
    q.push_back({true, e, 0});
    return *this;
}
Script& Script::ev(KeyEv k) { return ev(Event::of(k)); }

namespace {
MouseEv at(MouseEv::Kind kind, int x, int y, MouseEv::Button b, uint8_t sh) {
    MouseEv m;
    m.kind = kind, m.button = b, m.x = x, m.y = y, m.sh = sh;
    return m;
}
} // namespace

Script& Script::press(int x, int y, MouseEv::Button b, uint8_t sh) {
    return ev(Event::of(at(MouseEv::press, x, y, b, sh)));
}
Script& Script::release(int x, int y, MouseEv::Button b, uint8_t sh) {
    return ev(Event::of(at(MouseEv::release, x, y, b, sh)));
}
Script& Script::drag(int x, int y, MouseEv::Button b, uint8_t sh) {
    return ev(Event::of(at(MouseEv::drag, x, y, b, sh)));
}
Script& Script::click(int x, int y, MouseEv::Button b, uint8_t sh) {
    return press(x, y, b, sh).release(x, y, b, sh);
}
Script& Script::wheel(int x, int y, int dir, uint8_t sh) {
    MouseEv m = at(MouseEv::wheel, x, y, MouseEv::none, sh);
    // A dir of 0 counts as down.
    m.delta = int8_t(dir < 0 ? -1 : 1);
    return ev(Event::of(m));
}

Script& Script::bytes(std::string_view raw, Family f) {
    Decoder d(f);
    auto p = reinterpret_cast<const uint8_t*>(raw.data());
    size_t at = 0;
    while (at < raw.size()) {
        Event e;
        size_t used = 0;
        auto r = d.next(p + at, raw.size() - at, false, e, used);
        // No more bytes will come, so the same ones are tried again as final, as Term::decode does
        // once its Esc wait is over.
        if (r == Decoder::more) r = d.next(p + at, raw.size() - at, true, e, used);
        // Without this, a result that uses no bytes would repeat the loop at the same place.
        if (r == Decoder::none || used == 0) break;
        if (r == Decoder::key || r == Decoder::mouse) ev(e);
        at += used;
    }
    return *this;
}
Script& Script::key(int code) { return ev(key_of(code)); }
Script& Script::keys(std::initializer_list<int> codes) {
    for (int c : codes) key(c);
    return *this;
}
Script& Script::text(std::string_view s) {
    // The unsigned type keeps CP866 bytes above 127 from becoming negative key codes.
    for (unsigned char c : cp::from_utf8(s)) key(c);
    return *this;
}
Script& Script::idle(int64_t us) {
    q.push_back({false, {}, us});
    return *this;
}

Script& Script::polls(int n) {
    q.push_back({false, {}, 0, n});
    return *this;
}

bool Script::wait(int64_t until) { return pass(until, false); }
bool Script::nap(int64_t until) { return pass(until, true); }

bool Script::pass(int64_t until, bool pause) {
    for (;;) {
        if (q.empty()) {
            // An empty script ends a wait even if its deadline has already passed.
            if (!pause) throw ScriptEnd{scr};
            t = std::max(t, until); // nobody types any more: a pause runs its full time
            return false;
        }
        Item& it = q.front();
        if (it.polls > 0) { // a program that waits has stopped polling
            q.pop_front();
            continue;
        }
        // Tested before the deadline, so a waiting event is reported even when t has reached
        // until.
        if (it.is_key) return true;
        if (t >= until) return false;
        // An idle spell can span several waits: with t = 100, until = 300 and 500 us of idle, t
        // becomes 300 and 300 us stay queued for the next call.
        int64_t step = std::min(it.us, until - t);
        t += step;
        it.us -= step;
        if (it.us <= 0) q.pop_front();
    }
}

bool Script::peek(Event& e) {
    if (!q.empty() && q.front().polls > 0) {
        // After polls(2) two looks fail, and the second removes the item. A take counts as a look,
        // since it goes through peek.
        if (--q.front().polls == 0) q.pop_front();
        return false;
    }
    // Idle time at the front hides the events behind it; peek does not move the clock, so a wait
    // or nap has to use it up.
    if (q.empty() || !q.front().is_key) return false;
    e = q.front().e;
    return true;
}

bool Script::take(Event& e) {
    if (!peek(e)) return false;
    q.pop_front();
    return true;
}

std::string text_at(int x, int y, int len) {
    std::string s;
    // Stops at the right edge: x = 78 with len = 10 reads columns 78 to 80.
    for (int i = 0; i < len && x + i <= COLS; ++i) {
        cp::utf8_put(s, glyph_of(scr.c[y - 1][x + i - 1]));
    }
    return s;
}

std::string row(int y) { return text_at(1, y, COLS); }

Pos find(std::string_view utf8) {
    // In CP866 a character is one byte, so an offset in the row plus 1 is its column. Rows are
    // searched one by one, so text running over two rows is not found.
    std::string want = cp::from_utf8(utf8);
    for (int y = 1; y <= ROWS; ++y) {
        std::string r;
        // A braille cell is no text: its dots' byte must not match a letter.
        for (int x = 1; x <= COLS; ++x) {
            const Cell& c = scr.c[y - 1][x - 1];
            r += c.braille ? '\0' : char(c.ch);
        }
        auto p = r.find(want);
        if (p != std::string::npos) return {int(p) + 1, y};
    }
    return {};
}

} // namespace pc
