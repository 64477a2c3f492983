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
    int16_t line = 1, cc = 1, pc = 2, w = 1, p = 0, q = 0;
    double oper1 = 0, oper2 = 0, result = 0;
    std::vector<pc::Cell> buf1, image;
};

extern Calc calcst;

void calc();
void signin(std::string& first, std::string& second, char& op, int ch);
void move();
void dump(int dx, int dy);

} // namespace ui
