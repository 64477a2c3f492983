// Console primitives over the platform's screen, keyboard and clock.
#include "ui/console.h"

#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "ui/calc.h"
#include "ui/help.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace ui {

char st[NAME_MAX_LEN + 1];
void (*blanker)(int screen) = nullptr;

int time() { return int((pc::ticks() & 0xFF) >> 4); }

pc::Event getev() {
    for (;;) {
        // The blanker comes at the dly-th change of the clock step (the first may come early
        // in the current step); until then nothing but an event needs the program awake.
        const uint32_t due = ((pc::ticks() >> 4) + uint32_t(std::max<int>(cfg.dly, 1))) << 4;
        if (pc::kb_wait_ev(blanker ? pc::tick_due(due) : INT64_MAX)) break;
        if (blanker) blanker(cfg.screen);
    }
    return pc::kb_read_ev();
}

namespace {
Click last;
int64_t last_press = INT64_MIN / 2;
// A second press on the same cell within this time is a double click, as most desktops have it.
constexpr int64_t TWICE_US = 400000;

// The key a mouse report stands for, or 0 for one passed over.
int mouse_key(const pc::MouseEv& m) {
    const bool wheel = m.kind == pc::MouseEv::wheel;
    if (!wheel && !(m.kind == pc::MouseEv::press && m.button == pc::MouseEv::left)) return 0;
    const int64_t now = pc::clk_us();
    Click c;
    c.x = m.x, c.y = m.y, c.sh = m.sh;
    if (!wheel) {
        c.twice = last.x == m.x && last.y == m.y && !last.twice && now - last_press <= TWICE_US;
        last_press = now;
    }
    if (const Target* t = targets.hit(m.x, m.y)) c.hit = true, c.at = *t;
    last = c;
    return wheel ? (m.delta < 0 ? K_WHEEL_UP : K_WHEEL_DOWN) : K_CLICK;
}
} // namespace

const Click& click() { return last; }

void forget_clicks() {
    last = Click{};
    last_press = INT64_MIN / 2;
}

int getkey() {
    for (;;)
        if (pc::Event e = getev(); e.type == pc::Event::key) return pc::key_code(e.k);
}

int getkey_mouse() {
    for (;;) {
        const pc::Event e = getev();
        if (e.type == pc::Event::key) return pc::key_code(e.k);
        if (const int k = mouse_key(e.m)) return k;
    }
}

int read_key(Keys keys, const std::function<int()>& step) {
    for (;;) {
        const int key = step();
        if (key == K_F1 && keys.topic)
            help(keys.topic);
        else if (key == K_F10 && keys.calc)
            calc();
        else
            return key;
    }
}

namespace {

// More significant digits than a double holds would show its binary residue, not the value.
constexpr int MAX_DIGITS = 15;

// The exponent form of v with k digits after the point, trailing zeros of the mantissa
// dropped as %g drops them; trim_zero and trim_plus take out the exponent's leading 0 and its
// '+', the characters a field too narrow spares first.
std::string expo(double v, int k, bool trim_zero, bool trim_plus) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", k, v);
    std::string s = buf;
    size_t pe = s.find('e');
    size_t end = pe;
    if (s.find('.') < pe) {
        while (s[end - 1] == '0') --end;
        if (s[end - 1] == '.') --end;
        s.erase(end, pe - end);
        pe = end;
    }
    if (trim_zero && pe + 2 < s.size() && s[pe + 2] == '0') s.erase(pe + 2, 1);
    if (trim_plus && s[pe + 1] == '+') s.erase(pe + 1, 1);
    return s;
}

// An exponent form too wide for its field loses what it can spare: a leading zero of the
// exponent, its '+', then digits of the mantissa, which is rounded to the digits it keeps. A
// field too narrow even for one digit and the exponent is filled with '*'.
std::string squeeze(double v, const std::string& full, int w) {
    const std::string star(size_t(w), '*');
    size_t pe = full.find('e');
    int e = int(full.size()) - w;
    const bool trim_zero = pe + 2 < full.size() && full[pe + 2] == '0';
    if (trim_zero) --e;
    const bool trim_plus = e > 0 && full[pe + 1] == '+';
    if (trim_plus) --e;
    size_t dot = full.find('.');
    int k = dot < pe ? int(pe - dot - 1) : 0; // digits after the point
    // Taking all k digits takes the point too; more than that would take the leading digit.
    if (e > k + (k > 0)) return star;
    k = e <= 0 ? k : std::max(0, k - e);
    for (;; --k) {
        // Rounding up may lengthen the exponent (9.96e9 becomes 1e10).
        std::string s = expo(v, k, trim_zero, trim_plus);
        if (int(s.size()) <= w) return std::string(size_t(w) - s.size(), ' ') + s;
        if (k == 0) return star;
    }
}

// v rounded to the decimals that fit beside its integer part, with no 0 before the point;
// empty when no digit of the value is left or the integer part itself does not fit.
std::string fixed(double v, const std::string& full, int w) {
    const bool neg = v < 0;
    size_t dot = full.find('.');
    std::string ip = full.substr(neg, dot - neg);
    const int room = w - neg - (ip == "0" ? 0 : int(ip.size()));
    if (room < 0) return "";
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", room > 1 ? room - 1 : 0, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s.find_first_of("123456789") == std::string::npos) return ""; // never 0 or -0
    if (s.compare(neg, 2, "0.") == 0) s.erase(neg, 1);
    if (int(s.size()) > w) return "";
    return std::string(size_t(w) - s.size(), ' ') + s;
}

// The value as it is, in at most w characters: as %g gives it with w significant digits
// when that fits, else rounded to the field, never cut. Zero is "0" whatever its sign.
std::string format(double v, int w) {
    if (w < 1) w = 1;
    if (v == 0) v = 0;
    const int digits = std::min(w, MAX_DIGITS);
    char buf[512];
    std::snprintf(buf, sizeof buf, "%*.*g", w, digits, v);
    std::string s = buf;
    if (int(s.size()) <= w || !std::isfinite(v)) return s;
    if (s.find('e') != std::string::npos) return squeeze(v, s, w);
    std::string f = fixed(v, s, w);
    if (!f.empty()) return f;
    // A value whose integer digits do not fit, or whose digits all fall beyond the field:
    // the exponent form keeps its magnitude.
    s = expo(v, digits - 1, false, false);
    if (int(s.size()) <= w) return std::string(size_t(w) - s.size(), ' ') + s;
    return squeeze(v, s, w);
}

// The leading part of text that reads as a decimal number; 0 if none. Only plain decimal
// forms count: "inf", "nan" or hex digits typed into a field are not numbers here.
double leading_number(const char* t) {
    const char* p = t;
    std::string num;
    if (*p == '+' || *p == '-') num += *p++;
    bool digits = false;
    while (*p >= '0' && *p <= '9') num += *p++, digits = true;
    if (*p == '.') {
        num += *p++;
        while (*p >= '0' && *p <= '9') num += *p++, digits = true;
    }
    if (!digits) return 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        std::string ex = "e";
        if (*q == '+' || *q == '-') ex += *q++;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9') ex += *q++;
            num += ex;
        }
    }
    return std::strtod(num.c_str(), nullptr);
}

void erase_left() {
    pc::outch('\b');
    pc::outch(' ');
    pc::outch('\b');
}

} // namespace

std::string ftoscr(double v, int w) {
    if (w > 60) w = 60;
    std::string s = format(v, w);
    if (s.size() > 60) s.resize(60);
    return s;
}

namespace {

// The digits of a product of two digit strings, no leading zeros ("0" for zero).
std::string times(const std::string& a, const std::string& b) {
    std::vector<int> r(a.size() + b.size(), 0);
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;) {
            const size_t k = i + j + 1;
            const int t = r[k] + (a[i] - '0') * (b[j] - '0');
            r[k] = t % 10;
            r[k - 1] += t / 10;
        }
    std::string s;
    for (int d : r)
        if (!s.empty() || d != 0) s += char('0' + d);
    return s.empty() ? "0" : s;
}

// Whether the decimal text d (a field as ftoscr fills it) is exactly the fraction "p/q".
bool same_value(const std::string& d, const std::string& exact) {
    const size_t b = d.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    bool neg = false;
    size_t k = b;
    if (d[k] == '-') neg = true, ++k;
    std::string digits;
    long e10 = 0;
    bool point = false;
    for (; k < d.size() && d[k] != 'e'; ++k) {
        if (d[k] == '.') {
            point = true;
            continue;
        }
        if (d[k] < '0' || d[k] > '9') return false; // the stars of a field too narrow
        digits += d[k];
        if (point) --e10;
    }
    if (k < d.size()) e10 += std::strtol(d.c_str() + k + 1, nullptr, 10);
    const bool qneg = !exact.empty() && exact[0] == '-';
    const size_t slash = exact.find('/');
    std::string p =
        exact.substr(qneg, slash == std::string::npos ? std::string::npos : slash - qneg);
    std::string q = slash == std::string::npos ? "1" : exact.substr(slash + 1);
    if (e10 > 4000 || e10 < -4000) return false;
    // digits * 10^e10 == p / q
    std::string lhs = times(digits, q), rhs = times(p, "1");
    if (lhs == "0" || rhs == "0") return lhs == rhs;
    if (neg != qneg) return false;
    if (e10 > 0) lhs += std::string(size_t(e10), '0');
    if (e10 < 0) rhs += std::string(size_t(-e10), '0');
    return lhs == rhs;
}

} // namespace

std::string fracscr(double v, const std::string& exact, int w) {
    if (exact.empty()) return ftoscr(v, w);
    if (w > 60) w = 60;
    if (w < 1) w = 1;
    if (int(exact.size()) <= w) return std::string(size_t(w) - exact.size(), ' ') + exact;
    std::string s = ftoscr(v, w);
    if (same_value(s, exact)) return s;
    if (w < 2) return std::string(size_t(w), '*');
    s = ftoscr(v, w - 1);
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos || s[b] == '*') return std::string(size_t(w), '*');
    return std::string(b, ' ') + ROUNDED + s.substr(b);
}

namespace {

// The loop the field editors share: typed characters are echoed and handed to put, Backspace
// takes the last one back, and any key outside lo..174 (or 127), or any key once len
// characters are typed, ends the input and is returned after end has seen the count.
template <class Put, class Erase, class End>
int field(int len, int lo, bool clear, bool mouse, Put put, Erase erase, End end) {
    int k = 0;
    for (;;) {
        int key = mouse ? getkey_mouse() : getkey();
        if (key == K_BS && k > 0) {
            erase_left();
            erase(--k);
            continue;
        }
        if (k == len || key < lo || key > 174 || key == 127) {
            end(k);
            return key;
        }
        if (k == 0 && clear) pc::clr();
        pc::outch(uint8_t(key));
        put(k++, char(key));
    }
}

void to_st(int k, char c) { st[k] = c; }
void no_erase(int) {}

} // namespace

int input(double& v, int len, bool mouse) {
    // A zero shows as an empty field, so only a shown value needs clearing.
    return field(len, 38, v != 0, mouse, to_st, no_erase, [&](int k) {
        if (k == 0) return;
        st[k] = 0;
        double d = leading_number(st);
        // Beyond the float range a value would become infinite and poison the tableau.
        v = std::clamp(d, -double(FLT_MAX), double(FLT_MAX));
    });
}

int input_i(int16_t& v, int len, bool mouse) {
    return field(len, 38, true, mouse, to_st, no_erase, [&](int k) {
        if (k == 0) return;
        st[k] = 0;
        // Whole part only, kept inside the 16-bit range instead of wrapping round.
        v = int16_t(std::clamp(leading_number(st), double(INT16_MIN), double(INT16_MAX)));
    });
}

int input_st(char* t, int len) {
    std::string before = t;
    return field(
        len, 32, true, false, [&](int k, char c) { t[k] = c; }, [&](int k) { t[k] = ' '; },
        [&](int k) {
            if (k > 0) t[k] = 0;
            // Nothing typed remains: the text is as it was, not its first letters blanked.
            else
                std::memcpy(t, before.c_str(), before.size() + 1);
        });
}

char lower866(char ch) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') return char(c + 32);
    if (c >= 0x80 && c <= 0x8F) return char(c + 0x20);
    if (c >= 0x90 && c <= 0x9F) return char(c + 0x50);
    if (c == 0xF0 || c == 0xF2 || c == 0xF4 || c == 0xF6) return char(c + 1);
    return ch;
}

int input_name(std::string& t, size_t max, int width, std::string* typing, bool mouse,
               bool letters) {
    const std::string before = t;
    std::string typed = typing ? *typing : std::string();
    const int x0 = pc::curx(), y0 = pc::cury();
    // One cell is kept for the cursor: a character in the region's last cell would wrap
    // the one-row field onto itself.
    auto show = [&](const std::string& s) {
        pc::clr();
        pc::goxy(x0, y0);
        const size_t w = size_t(width > 1 ? width - 1 : 1);
        pc::outs((s.size() > w ? s.substr(s.size() - w) : s).c_str());
    };
    if (!typed.empty()) show(typed);
    for (;;) {
        int key = mouse ? getkey_mouse() : getkey();
        if (key == K_BS && !typed.empty()) {
            typed.pop_back();
            show(typed);
            continue;
        }
        const bool letter = letters && (key == 0xAF || (key >= 0xE0 && key <= 0xF7)); // п, р-я, Ё-ў
        if (typed.size() == max || key < 32 || (key > 174 && !letter) || key == 127) {
            if (typing) *typing = typed;
            t = typed.empty() ? before : typed; // nothing typed: the text stays as it was
            return key;
        }
        typed += char(key);
        show(typed);
    }
}

int input_s(char* s, bool mouse) {
    int k = 0;
    for (;;) {
        int key = mouse ? getkey_mouse() : getkey();
        if (key == K_BS && k > 0) {
            erase_left();
            s[0] = ' ';
            k = 0;
            continue;
        }
        if (k == 1 || key < 32 || key > 174 || key == 127) {
            s[2] = 0;
            return key;
        }
        if (key == ' ' || key == '<' || key == '=' || key == '>') {
            pc::outch(uint8_t(key));
            s[0] = char(key);
            k = 1;
        }
    }
}

namespace {
constexpr uint8_t TL = 0xC9, TR = 0xBB, BL = 0xC8, BR = 0xBC, VL = 0xBA, HL = 0xCD, SL = 0xC4;

void at(int x, int y, uint8_t ch) {
    pc::goxy(x, y);
    pc::outch(ch);
}
} // namespace

void ramka(int x1, int y1, int x2, int y2, const char* caption, int m) {
    pc::region(x1, y1, x2, y2);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::clr();
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    pc::tcolor(15);
    for (int x = 2; x < w; ++x) {
        at(x, 1, HL);
        at(x, h - 1, HL);
    }
    for (int y = 2; y <= h - 2; ++y) {
        at(1, y, VL);
        at(w, y, VL);
    }
    at(1, 1, TL);
    at(w, 1, TR);
    at(1, h - 1, BL);
    at(w, h - 1, BR);
    if (m > 0) {
        int r = h - 2 - m;
        for (int x = 2; x < w; ++x) at(x, r, SL);
        pc::goxy(w / 2 - 5, r);
        pc::outs(" Сообщения "_cp);
    }
    if (caption && *caption) {
        pc::goxy((w - int(std::strlen(caption))) / 2 + 1, 1);
        pc::outch(' ');
        pc::outs(caption);
        pc::outch(' ');
    }
    pc::region(x1, y2, x2, y2);
    pc::bcolor(cfg.fon_help);
    pc::clr();
    pc::region(pc::WHOLE);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
}

void okno(int x1, int y1, int x2, int y2, int colour) {
    pc::tcolor(colour);
    for (int y = y1; y <= y2; ++y) {
        at(x1, y, VL);
        at(x2, y, VL);
    }
    for (int x = x1; x <= x2; ++x) {
        at(x, y1, HL);
        at(x, y2, HL);
    }
    at(x1, y1, TL);
    at(x2, y1, TR);
    at(x1, y2, BL);
    at(x2, y2, BR);
}

void paint(int x1, int y1, int x2, int y2, int bg, int fg) {
    pc::region(x1, y1, x2, y2);
    pc::bcolor(bg);
    pc::tcolor(fg);
    pc::clr();
    pc::region(pc::WHOLE);
}

void okbox(int x1, int y1, int x2, int y2, int bg, int fg) {
    paint(x1, y1, x2, y2, bg, fg);
    // One column and one row larger, so that the last corner does not scroll.
    pc::region(x1, y1, x2 + 1, y2 + 1);
    okno(1, 1, x2 - x1 + 1, y2 - y1 + 1, fg);
    pc::region(pc::WHOLE);
}

// Length of one tone of the error chirp.
constexpr int64_t CHIRP_US = 1000;

void lock(const char* l1, const char* l2) {
    const pc::Rect box{20, 11, 55, 15};
    pc::SavedRect under(box);
    Targets::Scope marks(box);
    okbox(box.x1, box.y1, box.x2, box.y2, 4, 15);
    // A longer line would run over the frame: the box has room for 33 characters.
    char line[34];
    for (int i = 0; i < 2; ++i) {
        std::snprintf(line, sizeof line, "%s", i ? l2 : l1);
        pc::goxy(box.x1 + 2, box.y1 + 1 + i);
        pc::outs(line);
    }
    pc::region(box.x1 + 14, box.y2 - 1, box.x1 + 19, box.y2 - 1); // the Ok button
    pc::bcolor(7);
    pc::tcolor(0);
    pc::clr();
    pc::outs("  Ok");
    pc::region(pc::WHOLE);
    const Target ok{{box.x1 + 14, box.y2 - 1, box.x1 + 19, box.y2 - 1}, Part::button};
    targets.add(ok.r, ok.part);
    for (int f = 400; f <= 600; f += 10) {
        pc::tone(f);
        pc::pause_us(CHIRP_US);
    }
    pc::tone_off();
    // Enter, or a click on the Ok button.
    for (int c; (c = getkey_mouse()) != K_ENTER;)
        if (c == K_CLICK && click().hit && click().at == ok) break;
    pc::region(pc::WHOLE);
}

namespace {
// The notice stays up across calls (opened before a long step, closed after it), so the
// cells it covers cannot live in a scope of the caller's.
std::optional<pc::SavedRect> wait_under;
} // namespace

void wait(const char* text, int action) {
    const pc::Rect box{20, 11, 55, 13};
    if (action == 1) {
        if (wait_under) return; // one notice at a time
        wait_under.emplace(box);
        okbox(box.x1, box.y1, box.x2, box.y2, 3, 0);
        pc::region(box);
        pc::goxy(3, 2);
        pc::outs(text);
    } else if (action == 0) {
        wait_under.reset();
        pc::region(pc::WHOLE);
    }
}

void work_frame(const char* caption) { ramka(1, 2, 80, 25, caption, 1); }

void mline() {
    pc::region(MESSAGE_LINE);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
}

int say(const char* fmt, ...) {
    mline();
    pc::clr();
    pc::goxy(1, 1);
    va_list ap;
    va_start(ap, fmt);
    int n = pc::voutf(fmt, ap);
    va_end(ap);
    pc::region(pc::WHOLE);
    return n;
}

void clr_mess() {
    pc::region(MESSAGE_LINE);
    pc::bcolor(cfg.fon);
    pc::clr();
    pc::region(pc::WHOLE);
}

namespace {
int over(int value, int limit, const char* msg) {
    if (value <= limit) return value;
    pc::region(MESSAGE_LINE);
    pc::bcolor(cfg.fon);
    pc::tcolor(cfg.color);
    pc::clr();
    pc::outf(msg, limit);
    pc::outs(" Продолжение-любая клавиша."_cp);
    getkey();
    pc::clr();
    pc::region(pc::WHOLE);
    return 0;
}
} // namespace

int borderm(int m, int limit) {
    return over(m, limit, " Превышено допустимое (%d) число ограничений."_cp);
}
int bordern(int n, int limit) {
    return over(n, limit, " Превышено допустимое (%d) число переменных."_cp);
}

int intablf(double t[][2], int r1, int c1, int r2, int c2, int x, int y, int cw) {
    Hints hints(STATUS_GENERATE);
    int p = cw + 1, f = cw - 1;
    pc::region(x, y, x + (c2 - c1 + 1) * p - 2, y + r2 - r1);
    pc::bcolor(cfg.fon_tabl);
    pc::tcolor(cfg.color); // the status line just drawn left its own text colour behind
    for (int i = r1; i <= r2; ++i)
        for (int j = c1; j <= c2; ++j) {
            pc::goxy((j - c1) * p + 1, i - r1 + 1);
            outnum(t[i][j], f);
        }
    int i = r1, j = c1, key = 0;
    while (key != K_ESC && key != K_F2) {
        key = read_key({topic::generate}, [&] {
            int cx = x + (j - c1) * p, cy = y + i - r1;
            pc::region(cx, cy, cx + f, cy);
            pc::bcolor(cfg.fon_mark);
            pc::tcolor(cfg.color_mark);
            pc::clr();
            outnum(t[i][j], f);
            pc::goxy(1, 1);
            const int k = input(t[i][j], f);
            pc::bcolor(cfg.fon_tabl);
            pc::tcolor(cfg.color);
            pc::clr();
            outnum(t[i][j], f);
            return k;
        });
        switch (key) {
        case K_UP: i = i > r1 ? i - 1 : r2; break;
        case K_DOWN: i = i < r2 ? i + 1 : r1; break;
        case K_LEFT: j = j > c1 ? j - 1 : c2; break;
        case K_ESC:
        case K_F2: break;
        default: j = j < c2 ? j + 1 : c1; break;
        }
    }
    pc::region(pc::WHOLE);
    return key;
}

void cursize(int action) {
    if (action == 1)
        pc::cursor(32, 0);
    else
        pc::cursor(14, 13);
}

void permit(int action) { pc::brightbg(action == 0); }

void pause(int hi, int lo) { pc::pause_us(int64_t(uint16_t(hi)) * 65536 + uint16_t(lo)); }

} // namespace ui
