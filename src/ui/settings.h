// Settings that the whole program reads while it runs: colours, calculation and output
// modes, the blanker, the print page. They start from built-in values at every start and
// live for the run only.
#pragma once
#include <cstdint>

namespace ui {

// Braille unless the terminal is the Linux console, whose fonts have none.
bool braille_shown();

struct Settings {
    int16_t screen = 0; // blanker figure: 0 flying figure, 1 worm, other none
    int16_t dly = 350;  // idle clock steps (16 ticks each) before the blanker
    int16_t color = 15, fon = 0;
    int16_t fon_tabl = 1, fon_mark = 5, color_mark = 14;
    int16_t fon_help = 7, color_help = 0;
    int16_t color_menu = 0, fon_menu = 7, color_menu_i = 15, fon_menu_i = 4;
    int16_t helpbkg = 3, color_point = 14, helpmarker = 1;
    int16_t tableau = 1, button = 4, light = 6, rim = 4, butbkg = 3;
    int16_t teach = 0;   // 0 automatic, 1 teaching mode
    int16_t simpout = 0; // 0 results only, 1 every tableau
    int16_t mode = 3;    // video mode found at start-up
    int16_t width_page = 80, height_page = 72, num_page = 0;
    uint8_t newcol = 0;
    int16_t mus[3] = {440, 325, 215};
    int16_t braille = braille_shown(); // drawings in braille dots (1) or half blocks (0)
    int16_t print_files = 0;           // prints to lpout.pri and lpout.txt (0), one of them (1, 2)
};

extern Settings cfg;

void colour_set(); // the colour set of the Settings menu
void mono_set();   // the monochrome set
// The monochrome set in force (chosen, or found at start-up): drawings tell their lines
// apart by pattern alone.
bool mono_colours();
// Active display page and current video mode.
void videoreg(int16_t& page, int16_t& mode);
void setreg(); // 80 x 25 colour text mode, screen cleared

} // namespace ui
