// Random data: numbers drawn from a seed between bounds, for the problem of a given size,
// relations and criterion. The screen's "Генерация" and the command line's variants for a
// class draw them alike.
#pragma once
#include "model/problem.h"

namespace lp {

// The generator's numbers, 0..32767, from a seed: the same seed gives the same data. Only the
// state's low 31 bits reach a number, so a seed means the same on every machine.
struct Rand {
    unsigned long next;
    int operator()() {
        next = next * 1103515245UL + 12345UL;
        return int((next / 65536UL) % 32768UL);
    }
};

// Lower (column 0) and upper (column 1) bounds of the constraint coefficients (row 0), the
// right-hand sides (row 1) and the objective coefficients (row 2).
using Bounds = double[3][2];
// The bounds every kind starts with.
inline constexpr double START_LOW = 0, START_HIGH = 100;

// Fills the constraint coefficients, right-hand sides and objective coefficients of e's size
// with numbers drawn from r between the bounds, each in single precision; its size, criterion,
// relations and constant term stay. saved: each value is the decimal a save writes of it (so
// that fractions start from what the file holds). Every bound must be storable.
void random_data(Entered& e, const Bounds& bounds, Rand& r, bool saved);

} // namespace lp
