// A backend that plays a script of keys, mouse reports and idle time on a virtual clock, for
// tests: pauses and idle delays pass at once, and the screen model is read back as UTF-8 text.
#pragma once
#include "platform/backend.h"
#include "platform/screen.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Thrown when a screen asks for a key and the script has none left: every modal loop ends
// by unwinding. Only scripted runs ever throw it. It carries the screen as it stood while
// the program waited, which is what the test looks at: the unwinding puts back what the
// screens it leaves had covered.
struct ScriptEnd {
    Screen at_wait;
};

class Script : public Backend {
  public:
    Script();
    ~Script() override;
    Script& key(int code);
    Script& keys(std::initializer_list<int> codes);
    Script& ev(KeyEv k);
    Script& ev(const Event& e);
    // Mouse reports at column x, row y (from 1), with shift state sh; a click is a press and
    // its release.
    Script& click(int x, int y, MouseEv::Button b = MouseEv::left, uint8_t sh = 0);
    Script& press(int x, int y, MouseEv::Button b = MouseEv::left, uint8_t sh = 0);
    Script& release(int x, int y, MouseEv::Button b = MouseEv::left, uint8_t sh = 0);
    Script& drag(int x, int y, MouseEv::Button b = MouseEv::left, uint8_t sh = 0);
    Script& wheel(int x, int y, int dir, uint8_t sh = 0); // dir -1 up, 1 down
    // Bytes as a terminal sends them, through the terminal's decoder (what it drops is not
    // played); a sequence cut at the end is dropped, as after the terminal's wait.
    Script& bytes(std::string_view raw, Family f = Family::xterm);
    Script& text(std::string_view utf8); // each character typed as its CP866 key
    Script& idle(int64_t us);            // time passing without a key
    Script& polls(int n);                // the next n looks for a waiting key find none
    void show() override { ++shows; }
    bool wait(int64_t until) override;
    bool nap(int64_t until) override;
    bool peek(Event& e) override;
    bool take(Event& e) override;
    int64_t now() override { return t; }
    void sleep(int64_t us) override { t += us; }
    std::time_t wall() override { return wall_t; }
    int colors() override { return ncolors; }
    bool done() const { return q.empty(); }
    void clear() { q.clear(); } // drop what is left of the script

    int64_t t = 0;
    std::time_t wall_t = 1798761600; // a fixed moment, so dated output can be compared
    int ncolors = 16;
    unsigned shows = 0;

  private:
    bool pass(int64_t until, bool pause);
    struct Item {
        bool is_key; // an event: a key or a mouse report
        Event e;
        int64_t us;
        int polls = 0;
    };
    std::deque<Item> q;
};

// Runs f with the script as backend; true when it returned, false when the script ran out.
template <class F> bool play(F&& f) {
    try {
        f();
        return true;
    } catch (const ScriptEnd& e) {
        scr = e.at_wait;
        return false;
    }
}

// The screen model read back: a row (1-based) as UTF-8, or part of it.
std::string row(int y);
std::string text_at(int x, int y, int len);
// Where text first stands on the screen (1-based column and row), or {0, 0}.
struct Pos {
    int x = 0, y = 0;
    bool operator==(const Pos&) const = default;
};
Pos find(std::string_view utf8);

} // namespace pc
