// Random data for the problem of the size, relations and names it has.
#pragma once

namespace ed {

// Lower and upper bounds of the generated constraint coefficients (row 0), right-hand sides
// (row 1) and objective coefficients (row 2); kept for the whole run.
extern double bougen[3][2];

// Asks the bounds and, on F2, fills the problem with numbers drawn between them; the result
// becomes the problem as entered and is written to the working copy "analis.lp". Esc
// changes nothing; false then.
bool generate();

// The generator's numbers, 0..32767, from a seed: the same seed gives the same data.
struct Rand {
    unsigned long next;
    int operator()() {
        next = next * 1103515245UL + 12345UL;
        return int((next / 65536UL) % 32768UL);
    }
};

} // namespace ed
