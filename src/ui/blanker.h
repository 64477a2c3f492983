// The screen blanker: when no key has come for the idle delay, the screen gives way to a
// small animation on black until a key, which it swallows, and then comes back exactly as it
// was. Two animations, a flying figure and a worm of four pieces; and the dialog of the delay.
#pragma once
#include <cstdint>

namespace ui {

// The flying figure, two cells wide. Its place survives from one run to the next.
struct Bird {
    int16_t i = 30, j = 10; // column of its left cell, and its row
    int16_t x = 0, y = 0;   // horizontal and vertical direction codes 0-7
    int16_t z = 0;          // steps in the current direction
    int16_t c1 = 0;         // steps done in it
};

// The worm, head first. Its body survives from one run to the next.
struct Worm {
    int16_t xx[4] = {5, 5, 5, 5}, yy[4] = {6, 5, 4, 3}; // columns and rows of the pieces
    int16_t dir = 0, dirold = 8; // current and previous direction 0-7; 8 none yet
    int16_t length = 0;          // steps in the current run, 3-17
    int16_t count = 0;           // steps done in it
    int16_t flag = 0;            // 1 while the run goes on
};

struct Blanker {
    Bird bird;
    Worm worm;
};

extern Blanker blk;

// The animation that `screen` chooses (0 the figure, 1 the worm, any other none), until a key.
void blank(int screen);
void birdy();
void worm();

// One step of the figure: a new heading when the last one is used up, then one move that
// keeps both its cells within columns 1-79 and rows 1-23.
void glide(Bird& b);

// The worm's steps: a direction other than the one just left, and the length of the run;
// the body moving up behind the head; the head moving on; whether the run goes on (0 when a
// key is waiting, the head is on the border or the run is done).
void direction(Worm& w);
void shift(Worm& w);
void recalc(Worm& w);
int check(const Worm& w);
// One step of the worm: a new run when the last one is over, then shift, recalc and check.
void crawl(Worm& w);

// The dialog of the idle delay: 30 seconds, 1, 2 or 5 minutes.
void birddly();

} // namespace ui
