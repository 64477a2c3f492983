// The screen blanker and its delay dialog.
#include "ui/blanker.h"

#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "ui/console.h"
#include "ui/help.h"
#include "ui/settings.h"
#include "ui/targets.h"

#include <algorithm>

namespace ui {

Blanker blk;

namespace {

constexpr int64_t WING_US = 262144; // each picture of the figure
constexpr int64_t STEP_US = 90000;  // each step of the worm

// What ends the blanker is waiting: a key, a mouse button pressed or the wheel turned. A
// release or a drag (what is left of a click that ended it) is passed over.
bool woken() {
    pc::Event e;
    while (pc::kb_peek_ev(e)) {
        if (e.type == pc::Event::key || e.m.kind == pc::MouseEv::press ||
            e.m.kind == pc::MouseEv::wheel)
            return true;
        pc::kb_read_ev();
    }
    return false;
}

// Takes what woke the screen: it only wakes it, as a key would.
void swallow() {
    if (woken()) pc::kb_read_ev();
}

// Frames due at fixed steps of the platform clock, the program asleep in the kernel in
// between; a key ends the wait at once. After a stop from outside the pace starts again from
// now rather than racing to catch up.
class Pace {
  public:
    // Shows the frame drawn and sleeps until the next is due; true when a key or a click came
    // first.
    bool next(int64_t us) {
        due_ += us;
        int64_t now = pc::clk_us();
        if (due_ < now) due_ = now + us;
        while (pc::kb_wait_ev(due_))
            if (woken()) return true;
        return false;
    }

  private:
    int64_t due_ = pc::clk_us();
};

// While it lives the screen is black in one text colour, without a cursor; the cells, the
// console state and the cursor come back however it is left. The terminal shows only this
// model, so a resize meanwhile redraws the animation, and the screen after it.
class Blanked {
  public:
    explicit Blanked(int colour) {
        pc::region(pc::WHOLE);
        pc::bcolor(0);
        pc::tcolor(colour);
        pc::clr();
        cursize(1);
    }
    ~Blanked() {
        pc::restore(st_);
        pc::cursor(cur_start_, cur_end_);
    }
    Blanked(const Blanked&) = delete;
    Blanked& operator=(const Blanked&) = delete;

  private:
    pc::SavedRect cells_{pc::WHOLE};
    Targets::Scope hidden_{pc::WHOLE}; // nothing drawn before is there to click on
    pc::ConState st_ = pc::state();
    int cur_start_ = pc::scr.cur_start, cur_end_ = pc::scr.cur_end;
};

void put(int x, int y, const char* s) {
    pc::goxy(x, y);
    pc::outs(s);
}

bool fly(const Bird& b, const char* picture, Pace& pace) {
    put(b.i, b.j, picture);
    return pace.next(WING_US);
}

void draw(const Worm& w) {
    static const char* const pieces[4] = {"██"_cp, "▓▓"_cp, "▒▒"_cp, "░░"_cp};
    pc::clr();
    for (int k = 0; k < 4; ++k) put(w.xx[k], w.yy[k], pieces[k]);
}

// A move of one cell that turns back at the edges.
int16_t step(int16_t v, int code, int lo, int hi) {
    if (code == 2 || code == 4 || code == 6) return int16_t(v <= lo ? lo + 1 : v - 1);
    if (code == 3 || code == 5 || code == 7) return int16_t(v >= hi ? hi - 1 : v + 1);
    return v;
}

} // namespace

void glide(Bird& b) {
    if (b.c1 >= b.z) {
        b.x = int16_t(pc::rnd() % 8);
        b.y = int16_t(pc::rnd() % 8);
        b.z = int16_t(pc::rnd() % 10);
        if (b.z == 0) b.z = 1;
        b.c1 = 0;
    }
    ++b.c1;
    b.i = step(b.i, b.x, 1, 78); // two cells wide: its right one stays within column 79
    b.j = step(b.j, b.y, 1, 23);
}

void birdy() {
    Bird& b = blk.bird;
    Blanked keep(7);
    Pace pace;
    b.c1 = b.z = 0; // each run sets out in a heading of its own
    for (;;) {
        glide(b);
        if (fly(b, "__"_cp, pace) || fly(b, "\\/"_cp, pace)) break;
        put(b.i, b.j, "  ");
    }
    swallow();
}

void direction(Worm& w) {
    do {
        w.dir = int16_t(pc::rnd() % 15 / 2);
        w.length = int16_t(pc::rnd() % 15 + 3);
    } while (w.dir == w.dirold);
    w.dirold = w.dir;
}

void shift(Worm& w) {
    for (int k = 3; k > 0; --k) w.xx[k] = w.xx[k - 1], w.yy[k] = w.yy[k - 1];
}

void recalc(Worm& w) {
    static const int8_t dx[8] = {0, 0, -2, 2, -1, 1, -1, 1}, dy[8] = {1, -1, 0, 0, 1, -1, -1, 1};
    int d = w.dir & 7;
    w.xx[0] = int16_t(std::clamp(w.xx[0] + dx[d], 2, 79));
    w.yy[0] = int16_t(std::clamp(w.yy[0] + dy[d], 2, 24));
    ++w.count;
}

int check(const Worm& w) {
    if (woken()) return 0;
    if (w.xx[0] <= 2 || w.xx[0] >= 79 || w.yy[0] <= 2 || w.yy[0] >= 24) return 0;
    return w.count == w.length ? 0 : 1;
}

void crawl(Worm& w) {
    if (w.flag != 1) {
        direction(w);
        w.flag = 1;
        w.count = 0;
    }
    shift(w);
    recalc(w);
    w.flag = int16_t(check(w));
}

void worm() {
    Worm& w = blk.worm;
    Blanked keep(4);
    pc::rnd_seed(unsigned(time()));
    Pace pace;
    w.flag = 0; // each run of the blanker starts the worm on a run of its own
    draw(w);
    while (!pace.next(STEP_US)) {
        crawl(w);
        draw(w);
    }
    swallow();
}

void blank(int screen) {
    if (screen == 0) birdy();
    if (screen == 1) worm();
}

void birddly() {
    static const int16_t delays[4] = {35, 70, 140, 350};
    static const char* const texts[4] = {"( )       30 секунд"_cp, "( )       1  минута "_cp,
                                         "( )       2  минуты "_cp, "( )       5  минут  "_cp};
    const pc::Rect box{25, 9, 55, 16};
    int k = 3; // the choice marked: the current delay, the longest when it is none of them
    for (int d = 0; d < 4; ++d)
        if (cfg.dly == delays[d]) k = d;
    pc::SavedRect under(box);
    okbox(box.x1, box.y1, box.x2, box.y2, 3, 0);
    for (int d = 0; d < 4; ++d) put(box.x1 + 4, box.y1 + 2 + d, texts[d]);
    auto mark = [&](const char* m) { put(box.x1 + 5, box.y1 + 2 + k, m); };
    for (;;) {
        // The pull-down's key hints stay on show under the dialog, and they promise F1 and F10.
        const int key = read_key({"Задержка гашения"_cp}, [&] {
            mark("■"_cp);
            return getkey();
        });
        if (key == K_ESC) break;
        if (key == K_ENTER) {
            cfg.dly = delays[k];
            break;
        }
        if (key != K_UP && key != K_DOWN) continue;
        mark(" ");
        k = (k + (key == K_UP ? 3 : 1)) % 4;
    }
    pc::region(pc::WHOLE);
}

} // namespace ui
