// Key decoding: the escape sequences of xterm, VT220, tmux/screen, rxvt and the Linux console
// are read by their syntax (CSI and SS3 with modifier parameters), so every modifier
// combination of every family comes out without one table row per sequence.
#include "platform/keys.h"

#include "platform/cp866.h"

#include <cstring>

namespace pc {

namespace {

enum K { F1 = 1, F12 = 12, UP, DOWN, RIGHT, LEFT, HOME, END, PGUP, PGDN, INS, DEL, NKEYS };

// Scan codes of the enhanced PC keyboard: plain, Shift, Ctrl, Alt.
constexpr uint8_t scan[NKEYS][4] = {
    {0, 0, 0, 0},         {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},
    {62, 87, 97, 107},    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},
    {66, 91, 101, 111},   {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139},
    {134, 136, 138, 140}, {72, 72, 141, 152}, // Up
    {80, 80, 145, 160},                       // Down
    {77, 77, 116, 157},                       // Right
    {75, 75, 115, 155},                       // Left
    {71, 71, 119, 151},                       // Home
    {79, 79, 117, 159},                       // End
    {73, 73, 132, 153},                       // PgUp
    {81, 81, 118, 161},                       // PgDn
    {82, 82, 146, 162},                       // Ins
    {83, 83, 147, 163},                       // Del
};

// xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
KeyEv make(int k, int m) {
    int bits = m > 1 ? m - 1 : 0;
    bool shift = bits & 1, alt = bits & (2 | 8), ctrl = bits & 4;
    uint8_t sh = uint8_t((shift ? SH_LSHIFT : 0) | (ctrl ? SH_CTRL : 0) | (alt ? SH_ALT : 0));
    int col = alt ? 3 : ctrl ? 2 : shift ? 1 : 0;
    return KeyEv{0, scan[k][col], sh};
}

KeyEv plain(uint8_t ch, uint8_t sc = 0) { return KeyEv{ch, sc, 0}; }

// The key of an ordinary character code, as the keyboard reports it.
KeyEv char_key(unsigned c) {
    switch (c) {
    case 8:
    case 127: return plain(8, 14);
    case 9: return plain(9, 15);
    case 13: return plain(13, 28);
    case 27: return plain(27, 1);
    case 32: return plain(32, 57);
    case 0: return plain(0, 3); // Ctrl+@ is an extended key on the PC
    default: return plain(uint8_t(c));
    }
}

int tilde_key(int p, Family fam, int& m) {
    switch (p) {
    case 1:
    case 7: return HOME;
    case 2: return INS;
    case 3: return DEL;
    case 4:
    case 8: return END;
    case 5: return PGUP;
    case 6: return PGDN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return F1 + p - 11;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return 6 + p - 17;
    case 23: return 11;
    case 24: return 12;
    default: break;
    }
    // F13 and up are the shifted function keys; rxvt counts them from Shift+F3, since its
    // Shift+F1 and Shift+F2 send the codes of F11 and F12.
    static constexpr int hi[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i)
        if (hi[i] == p) {
            m = m > 1 ? ((m - 1) | 1) + 1 : 2;
            return (fam == Family::rxvt ? 3 : 1) + i;
        }
    return 0;
}

// Splits "12;5" into numbers; empty fields are 0. False on anything but digits and ';'.
bool params(std::string_view s, int* p, int& np) {
    np = 0;
    int cur = 0;
    bool any = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            cur = cur * 10 + (c - '0');
            if (cur > 100000) return false;
            any = true;
        } else if (c == ';') {
            if (np == 3) return false;
            p[np++] = cur, cur = 0;
        } else {
            return false;
        }
    }
    if (any || np) {
        if (np == 3) return false;
        p[np++] = cur;
    }
    return true;
}

int nav(char f) {
    switch (f) {
    case 'A': return UP;
    case 'B': return DOWN;
    case 'C': return RIGHT;
    case 'D': return LEFT;
    case 'H': return HOME;
    case 'F': return END;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return F1 + (f - 'P');
    default: return 0;
    }
}

// A character sent as a code point with modifiers (CSI u, modifyOtherKeys).
bool code_key(int code, int m, KeyEv& out) {
    int bits = m > 1 ? m - 1 : 0;
    if (code == 9 && (bits & 1)) {
        out = KeyEv{0, 15, SH_LSHIFT};
        return true;
    }
    if ((bits & 4) && ((code >= 'a' && code <= 'z') || (code >= '@' && code <= '_'))) {
        out = char_key(unsigned(code) & 0x1F);
        return true;
    }
    int b = cp::from_uni(char32_t(code));
    if (b < 0 || code > 0x10FFFF) return false;
    out = char_key(unsigned(b));
    return true;
}

// Length of the sequence after ESC that starts at p[0] ('[' or 'O'): > 0 complete, 0 not yet
// complete, < 0 broken (that many bytes are to be dropped). One longer than any key is broken
// but still read to its end, so that none of its bytes comes out as keys.
int seq_len(const uint8_t* p, size_t n) {
    constexpr size_t cap = 32;
    auto end = [&](size_t i) {
        if (i >= n) return 0;
        const int fin = p[i] >= 0x40 && p[i] <= 0x7E ? 1 : 0;
        if (i >= cap) return -int(i + size_t(fin));
        return fin ? int(i + 1) : -int(i);
    };
    if (p[0] == 'O') {
        size_t i = 1;
        while (i < n && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) ++i;
        return end(i);
    }
    if (n >= 2 && p[1] == '[') { // the Linux console's F1-F5
        if (n < 3) return 0;
        return 3;
    }
    size_t i = 1;
    while (i < n && p[i] >= 0x20 && p[i] <= 0x3F) {
        if (p[i] == '$') return i < cap ? int(i + 1) : -int(i + 1); // rxvt's Shift+key end
        ++i;
    }
    return end(i);
}

// The button code both report forms share: the button in the low two bits, 4 Shift, 8 Alt
// (Meta), 16 Ctrl, 32 motion, 64 the wheel, 128 the extra buttons. In the older form button
// 3 is a release, whichever button it was; in SGR the final byte says release.
bool mouse_of(int b, int x, int y, bool release, bool x10, MouseEv& m) {
    if (x < 1 || y < 1 || b < 0 || (b & 128)) return false;
    m = MouseEv{};
    m.x = x, m.y = y;
    m.sh = uint8_t((b & 4 ? SH_LSHIFT : 0) | (b & 8 ? SH_ALT : 0) | (b & 16 ? SH_CTRL : 0));
    const int btn = b & 3;
    if (b & 64) { // wheels have no release; the horizontal one is not used
        if (release || (b & 32) || btn > 1) return false;
        m.kind = MouseEv::wheel, m.button = MouseEv::none, m.delta = int8_t(btn ? 1 : -1);
        return true;
    }
    if (b & 32) { // motion: only with a button held is it a drag
        if (btn == 3 || release) return false;
        m.kind = MouseEv::drag, m.button = MouseEv::Button(btn);
        return true;
    }
    if (btn == 3) {
        if (!x10) return false;
        m.kind = MouseEv::release, m.button = MouseEv::none;
        return true;
    }
    m.kind = release ? MouseEv::release : MouseEv::press, m.button = MouseEv::Button(btn);
    return true;
}

// "<b;x;y" with exactly three fields of digits.
bool sgr_params(std::string_view s, int* p) {
    if (s.empty() || s[0] != '<') return false;
    int np = 0, cur = 0;
    bool any = false;
    for (char c : s.substr(1)) {
        if (c >= '0' && c <= '9') {
            cur = cur * 10 + (c - '0');
            if (cur > 100000) return false;
            any = true;
        } else if (c == ';' && any && np < 2) {
            p[np++] = cur, cur = 0, any = false;
        } else {
            return false;
        }
    }
    if (!any || np != 2) return false;
    p[2] = cur;
    return true;
}

} // namespace

Family family_of(std::string_view term) {
    if (term.starts_with("rxvt") || term.starts_with("urxvt")) return Family::rxvt;
    if (term.starts_with("linux")) return Family::linux;
    return Family::xterm;
}

int key_code(const KeyEv& k) {
    int r = k.ch ? k.ch : 256 + k.sc;
    if ((r == 333 || r == 331 || r == 328 || r == 336 || r == 338 || r == 339) &&
        ((k.sh & 0x0F) == 1 || (k.sh & 0x0F) == 2))
        r += 400;
    return r;
}

KeyEv key_of(int code) {
    if (code == 127) return plain(127, 14); // Ctrl+Backspace
    if (code < 256) return char_key(unsigned(code) & 0xFF);
    if (code < 656) return KeyEv{0, uint8_t(code - 256), 0};
    return KeyEv{0, uint8_t(code - 656), SH_LSHIFT};
}

KeyEv remod(const KeyEv& k, uint8_t sh) {
    if (k.ch) return KeyEv{k.ch, k.sc, sh};
    for (int i = 1; i < NKEYS; ++i)
        if (scan[i][0] == k.sc || scan[i][1] == k.sc) {
            int bits = (sh & (SH_LSHIFT | SH_RSHIFT) ? 1 : 0) | (sh & SH_ALT ? 2 : 0) |
                       (sh & SH_CTRL ? 4 : 0);
            KeyEv r = make(i, bits + 1);
            r.sh = sh;
            return r;
        }
    return KeyEv{k.ch, k.sc, sh};
}

// s starts at '[' or 'O' and is complete.
bool Decoder::seq_key(std::string_view s, KeyEv& out, int alt) const {
    // Alt given by a leading Esc joins the modifiers the sequence itself carries.
    auto make = [alt](int k, int m) { return pc::make(k, ((m > 1 ? m - 1 : 0) | alt) + 1); };
    char f = s.back();
    std::string_view body = s.substr(1, s.size() - 2);
    int p[3] = {0, 0, 0}, np = 0;
    if (s[0] == 'O') {
        if (!params(body, p, np)) return false;
        int m = np ? p[np - 1] : 1;
        if (int k = nav(f)) {
            out = make(k, m);
            return true;
        }
        if (f >= 'a' && f <= 'd' && np == 0) { // rxvt Ctrl+arrows
            static constexpr int arr[] = {UP, DOWN, RIGHT, LEFT};
            out = make(arr[f - 'a'], 5);
            return true;
        }
        // Keypad in application mode: the characters it would type.
        static constexpr char pad[] = "jklmnopqrstuvwxy";
        static constexpr char padch[] = "*+,-./0123456789";
        if (const char* q = std::strchr(pad, f); q && f) {
            out = char_key(uint8_t(padch[q - pad]));
            return true;
        }
        if (f == 'M') return out = char_key(13), true;
        if (f == 'X') return out = char_key('='), true;
        return false;
    }
    if (s.size() == 3 && s[1] == '[') { // Linux console F1-F5
        if (f < 'A' || f > 'E') return false;
        out = make(F1 + (f - 'A'), 1);
        return true;
    }
    if (!params(body, p, np)) return false;
    switch (f) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
    case 'P':
    case 'Q':
    case 'R':
    case 'S': {
        int m = np >= 2 ? p[1] : (np == 1 && p[0] > 1 ? p[0] : 1);
        out = make(nav(f), m);
        return true;
    }
    case 'Z': out = KeyEv{0, 15, SH_LSHIFT}; return true;
    case 'a':
    case 'b':
    case 'c':
    case 'd': {
        if (np) return false;
        static constexpr int arr[] = {UP, DOWN, RIGHT, LEFT};
        out = make(arr[f - 'a'], 2); // rxvt Shift+arrows
        return true;
    }
    case 'u': return np >= 1 && code_key(p[0], np >= 2 ? p[1] : 1, out);
    case '~':
        if (np == 3 && p[0] == 27) return code_key(p[2], p[1], out);
        [[fallthrough]];
    case '$':
    case '^':
    case '@': {
        if (np < 1) return false;
        int m = np >= 2 ? p[1] : 1;
        if (f == '$') m = 2;
        if (f == '^') m = 5;
        if (f == '@') m = 6;
        int k = tilde_key(p[0], fam_, m);
        if (!k) return false;
        out = make(k, m);
        return true;
    }
    default: return false;
    }
}

Decoder::Res Decoder::escape(const uint8_t* buf, size_t n, bool final, Event& out,
                             size_t& used) const {
    auto esc = [&] {
        out = Event::of(char_key(27));
        used = 1;
        return key;
    };
    if (n == 1) return final ? esc() : more;
    size_t at = 1;
    bool alt = false;
    if (buf[1] == 0x1B) { // Esc before a whole sequence is Alt with that key (rxvt, Linux)
        if (n == 2) return final ? esc() : more;
        if (buf[2] != '[' && buf[2] != 'O') return esc();
        at = 2, alt = true;
    } else if (buf[1] != '[' && buf[1] != 'O') {
        return esc(); // Alt+letter: Esc, then the letter as a key of its own
    }
    const bool report = buf[at] == '[' && n > at + 1 && (buf[at + 1] == 'M' || buf[at + 1] == '<');
    // A report carries its own modifiers: an Esc before one is a key pressed just before.
    if (report && alt) return esc();
    if (report && buf[at + 1] == 'M') {
        // The older form: three raw bytes follow, each at least 32. A control byte among
        // them means the report was cut off; what came of it is dropped, the rest is read.
        uint8_t v[3];
        for (size_t k = 0; k < 3; ++k) {
            size_t i = at + 2 + k;
            if (i >= n) {
                if (!final) return more;
                used = n;
                return dropped;
            }
            if (buf[i] < 0x20) {
                used = i;
                return dropped;
            }
            v[k] = buf[i];
        }
        used = at + 5;
        MouseEv m;
        if (!mouse_of(v[0] - 32, v[1] - 32, v[2] - 32, false, true, m)) return dropped;
        out = Event::of(m);
        return mouse;
    }
    int len = seq_len(buf + at, n - at);
    if (len == 0) {
        if (!final) return more;
        used = n; // cut short: drop what came
        return dropped;
    }
    if (len < 0) {
        used = at + size_t(-len);
        return dropped;
    }
    used = at + size_t(len);
    std::string_view s(reinterpret_cast<const char*>(buf + at), size_t(len));
    if (report) {
        int p[3];
        MouseEv m;
        if ((s.back() != 'M' && s.back() != 'm') || !sgr_params(s.substr(1, s.size() - 2), p) ||
            !mouse_of(p[0], p[1], p[2], s.back() == 'm', false, m))
            return dropped;
        out = Event::of(m);
        return mouse;
    }
    KeyEv k;
    if (!seq_key(s, k, alt ? 2 : 0)) return dropped;
    out = Event::of(k);
    return key;
}

Decoder::Res Decoder::next(const uint8_t* buf, size_t n, bool final, Event& out,
                           size_t& used) const {
    if (n == 0) return none;
    uint8_t b = buf[0];
    if (b == 0x1B) return escape(buf, n, final, out, used);
    if (b < 0x80) {
        out = Event::of(char_key(b));
        used = 1;
        return key;
    }
    char32_t u = 0;
    int len = cp::utf8_dec(buf, n, u);
    if (len == 0) {
        if (!final) return more;
        used = n;
        return dropped;
    }
    if (len < 0) {
        used = 1;
        return dropped;
    }
    used = size_t(len);
    int c = cp::from_uni(u);
    if (c < 0x80) return dropped; // no CP866 form: ignored
    out = Event::of(char_key(unsigned(c)));
    return key;
}

Decoder::Res Decoder::next(const uint8_t* buf, size_t n, bool final, KeyEv& out,
                           size_t& used) const {
    Event e;
    Res r = next(buf, n, final, e, used);
    if (r == mouse) return dropped;
    if (r == key) out = e.k;
    return r;
}

} // namespace pc
