// The pop-up calculator: four functions in double precision, its last result and its place
// on the screen kept between uses.
#pragma once
#include "platform/screen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct Calc {
    int16_t xn = 15, xk = 31, yn = 7; // the display line: first and last column, row
    int16_t cc = 1;                   // the display column the next digit goes to
    int16_t pc = 2; // the display column of the decimal point; 0 once one is typed
    int16_t w = 1;  // 1: the first operand is typed; 0: the last result stands for it
    // What the next key means: 0 nothing typed yet, 1 the first operand being typed,
    // 2 the operator given, 3 the second operand being typed.
    int16_t p = 0;
    int16_t q = 0;                     // digits typed into the current operand
    double oper1 = 0, oper2 = 0;       // the two operands
    double result = 0;                 // the last result, kept for the next use
    std::vector<pc::Cell> buf1, image; // the cells under the box, and the box as it was moved
};

extern Calc calcst;

void calc();
void signin(std::string& first, std::string& second, char& op, int ch);
void move();
void dump(int dx, int dy);

} // namespace ui
