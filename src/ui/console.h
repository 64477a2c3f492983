// The building blocks of every screen: the key reader with its idle timer, the number
// formatter, field input, frames, the error box, the please-wait notice, the message line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/keys.h"
#include "platform/screen.h"
#include "ui/targets.h"

namespace ui {

// Key codes the program tests.
enum Key : int {
    K_BS = 8,
    K_TAB = 9,
    K_ENTER = 13,
    K_ESC = 27,
    K_SPACE = 32,
    K_F1 = 315,
    K_F2 = 316,
    K_F9 = 323,
    K_F10 = 324,
    K_HOME = 327,
    K_UP = 328,
    K_PGUP = 329,
    K_LEFT = 331,
    K_RIGHT = 333,
    K_END = 335,
    K_DOWN = 336,
    K_PGDN = 337,
    K_INS = 338,
    K_DEL = 339,
    K_ALT_F1 = 360,
    K_CTRL_Z = 26,
    K_CTRL_PGDN = 374,
    K_CTRL_PGUP = 388,
    K_SH_UP = 728,
    K_SH_LEFT = 731,
    K_SH_RIGHT = 733,
    K_SH_DOWN = 736,
    K_SH_INS = 738,
    K_SH_DEL = 739,
    // The mouse as keys: a left button's press, and the wheel turned away from the user or
    // towards. What and where: click().
    K_CLICK = 1001,
    K_WHEEL_UP = 1002,
    K_WHEEL_DOWN = 1003,
};

// The last mouse report getkey turned into a key: its cell, the Shift, Ctrl and Alt held,
// whether a press was the second on the same cell in quick succession (a double click), and
// the recorded part under it, if any.
struct Click {
    int x = 0, y = 0;
    uint8_t sh = 0;
    bool twice = false;
    bool hit = false;
    Target at{};
};
const Click& click();
// No press before the next one: a fresh start of the screens (tests) takes no double click
// from what came before it.
void forget_clicks();

// The text typed into the last number field; long enough for a file name of today.
inline constexpr int NAME_MAX_LEN = 255;
extern char st[NAME_MAX_LEN + 1];

// Runs the screen blanker chosen by `screen`; set by the blanker module.
extern void (*blanker)(int screen);

// The next key or mouse report, with the idle timer and the blanker running meanwhile.
pc::Event getev();
int getkey(); // the next key's code; mouse reports are passed over
// The same for a screen that takes the mouse: a left press and the wheel come as K_CLICK and
// K_WHEEL_*, the other mouse reports are passed over. Only such a screen may see them: to any
// other, a click would be a key it does not know, which many take for "any key".
int getkey_mouse();
// F1 and F10 where a screen reads its keys: `step` draws what the screen shows before a key,
// reads one and draws what it shows after it, again and again while the key is F1 (help on
// `topic`) or F10 (the calculator), so they open over the screen as its other keys leave it;
// the first other key is returned. A null topic, or calc false, leaves that key to the
// screen, for the screens that give it a meaning of their own or none.
struct Keys {
    const char* topic = nullptr;
    bool calc = true;
};
int read_key(Keys keys, const std::function<int()>& step);
int time(); // clock step 0-15, changing every 16 ticks
// A number as a field of w cells shows it (at most 60), and the same printed at the cursor.
[[nodiscard]] std::string ftoscr(double v, int w);
inline void outnum(double v, int w) { pc::outs(ftoscr(v, w).c_str()); }
// The mark before a value shown rounded while the methods compute in fractions. Code page
// 866 as the program has it holds no "≈" (its 0xF7 is a letter): a tilde reads as "about".
inline constexpr char ROUNDED = '~';
// A value in fractions as a field of w cells shows it: its exact text "p/q" (an integer as
// it is) right-aligned where it fits; else the decimal of ftoscr, marked ROUNDED before it
// unless that decimal is the value itself. An empty exact is the double's ftoscr.
[[nodiscard]] std::string fracscr(double v, const std::string& exact, int w);
inline void outnum(double v, const std::string& exact, int w) {
    pc::outs(fracscr(v, exact, w).c_str());
}
// With mouse, a click or the wheel ends the entry as a key would (the screen takes them).
int input(double& v, int len, bool mouse = false);
int input_i(int16_t& v, int len, bool mouse = false);
int input_st(char* t, int len);
// A text of up to max bytes in a one-row field of width cells at the current region's first
// cell, showing the end of a longer text; the keys and the ending are those of input_st.
// With typing, the field goes on from the text typed before it last ended (help or the
// calculator opened from it), which it holds, and receives the text typed when it ends.
// With mouse, a click or the wheel ends it too, for a screen that takes them. With letters it
// takes every letter of code page 866, for a person's name, where a file name's field ends at
// "п" through "я" as the program's first form had it.
int input_name(std::string& t, size_t max, int width, std::string* typing = nullptr,
               bool mouse = false, bool letters = false);
// Lower case in code page 866.
char lower866(char ch);
// A relation sign (two characters of s) typed in place: one of space, <, = or >.
int input_s(char* s, bool mouse = false);
void ramka(int x1, int y1, int x2, int y2, const char* caption, int m);
// The work screen of a command: the frame below the menu bar with its caption and the
// message separator.
void work_frame(const char* caption);
// The menu bar, the work area inside the frame above the message separator, the message
// line (row 23 inside the frame) and the status line of key hints.
inline constexpr pc::Rect MENU_BAR{1, 1, 80, 1};
inline constexpr pc::Rect WORK_AREA{2, 3, 79, 21};
inline constexpr pc::Rect MESSAGE_LINE{2, 23, 79, 23};
inline constexpr pc::Rect STATUS_LINE{1, 25, 80, 25};
void okno(int x1, int y1, int x2, int y2, int colour);
// A rectangle cleared to blanks in background bg and text colour fg; region left whole.
void paint(int x1, int y1, int x2, int y2, int bg, int fg);
// A rectangle filled in bg with an okno frame in fg on its edges; region left whole.
void okbox(int x1, int y1, int x2, int y2, int bg, int fg);
void lock(const char* l1, const char* l2);
void wait(const char* text, int action);
void clr_mess();
// The message line cleared and the formatted text written from its first column; the region
// is the whole screen again afterwards.
int say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void mline(); // the message line as the output region, in the ordinary colours
// A size above limit (the caller's capacity) is reported and gives 0.
int borderm(int m, int limit);
int bordern(int n, int limit);
// The generation bounds' table of number fields, edited in place: F2 accepts it, Esc
// abandons it (the values typed stay in t); the key that ended it.
int intablf(double t[][2], int r1, int c1, int r2, int c2, int x, int y, int cw);
void cursize(int action);
void permit(int action);
void pause(int hi, int lo);

} // namespace ui
