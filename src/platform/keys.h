// Keys as the PC keyboard service reports them (character, scan code, shift state), and the
// decoder that turns what a terminal sends into such keys.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Shift-state bits, as in the BIOS keyboard flags byte.
enum : uint8_t { SH_RSHIFT = 1, SH_LSHIFT = 2, SH_CTRL = 4, SH_ALT = 8 };

struct KeyEv {
    uint8_t ch = 0; // character code; 0 for an extended key
    uint8_t sc = 0; // scan code
    uint8_t sh = 0; // shift state while the key was pressed
    bool operator==(const KeyEv&) const = default;
};

// A mouse report at a cell: column x and row y from 1, as the terminal counts them (on a
// terminal larger than the screen a cell may lie beyond it). A release names no button in
// the older report form, which does not say which one went up.
struct MouseEv {
    enum Kind : uint8_t { press, release, drag, wheel };
    enum Button : uint8_t { left, middle, right, none };
    Kind kind = press;
    Button button = left; // none for the wheel
    int8_t delta = 0;     // the wheel: -1 up (away from the user), 1 down
    int x = 0, y = 0;
    uint8_t sh = 0; // SH_LSHIFT, SH_CTRL, SH_ALT as for a key
    bool operator==(const MouseEv&) const = default;
};

// What the input delivers: a key or a mouse report.
struct Event {
    enum Type : uint8_t { key, mouse };
    Type type = key;
    KeyEv k;   // when a key
    MouseEv m; // when a mouse report
    static Event of(KeyEv k) { return Event{key, k, {}}; }
    static Event of(MouseEv m) { return Event{mouse, {}, m}; }
    bool operator==(const Event&) const = default;
};

// The program's key code: the character, or 256 + scan code for an extended key; Right,
// Left, Up, Down, Ins and Del with exactly one Shift key held add 400.
int key_code(const KeyEv& k);
// The key that produces a key code (for scripts and tests); Shift keys come as left Shift.
KeyEv key_of(int code);

// Which escape-sequence dialect to prefer where terminals disagree.
enum class Family { xterm, rxvt, linux };
Family family_of(std::string_view term);

class Decoder {
  public:
    enum Res { none, key, more, dropped, mouse };
    explicit Decoder(Family f = Family::xterm) : fam_(f) {}
    // Reads one key or mouse report from the front of buf. `more` means buf may be the start of a
    // longer sequence and the caller should wait briefly for more bytes; once that wait is over it
    // calls again with final = true, which resolves a lone Esc or drops a cut sequence.
    // used is the number of bytes consumed (for key, mouse and dropped). Mouse reports, SGR
    // (Esc [ < b ; x ; y M or m) and the older form (Esc [ M and three bytes offset by 32),
    // come out as `mouse`; a malformed or cut one is dropped whole.
    Res next(const uint8_t* buf, size_t n, bool final, Event& out, size_t& used) const;
    // Keys only: a mouse report is consumed and dropped.
    Res next(const uint8_t* buf, size_t n, bool final, KeyEv& out, size_t& used) const;

  private:
    Res escape(const uint8_t* buf, size_t n, bool final, Event& out, size_t& used) const;
    bool seq_key(std::string_view s, KeyEv& out, int alt) const;
    Family fam_;
};

} // namespace pc

namespace pc {
// The same key as pressed with another shift state (extended keys get their Ctrl/Alt scan
// codes); for the Linux console, which reports modifiers only through the console itself.
KeyEv remod(const KeyEv& k, uint8_t sh);
} // namespace pc
