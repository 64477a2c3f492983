// The pull-down menu system: the menu bar on row 1, the eleven menu descriptors, the save
// buffer under an open pull-down, and the selection loops on the bar and in a pull-down.
#pragma once
#include "platform/screen.h"

#include <cstdint>
#include <vector>

namespace ui {

struct MenuFrame {
    int16_t left = 0, right = 0, top = 0, bottom = 0;
    const char* const* items = nullptr;
    int16_t item_count = 0;
    int16_t current = 0; // highlighted item; survives closing the menu
    int16_t shown = 0;   // 1 while on screen with the screen under it saved
};

struct FrameGl {
    int16_t pos[6] = {4, 17, 31, 43, 56, 72};
    const char* title[6];
};

struct Menus {
    MenuFrame frame[11];
    FrameGl frame_gl;
    int16_t frame_active = 0; // 1 while moving along the bar opens pull-downs at once
    int16_t key = 0;          // Left or Right with which a pull-down was left, or 0
    std::vector<pc::Cell> bufer;
};

extern Menus menus;

// Item tables, CP866. menu4 has six entries, the last one for supervisor mode only.
extern const char* const menu0[9];
extern const char* const menu1[5];
extern const char* const menu2[4];
extern const char* const menu3[3];
extern const char* const menu4[6];
extern const char* const menu5[1];
extern const char* const menu6[2];
extern const char* const menu7[2];
extern const char* const menu8[2];
extern const char* const menu9[2];
extern const char* const menu10[2];

void menus_reset(); // descriptors as before start-up (tests)
int make_menu(int num, const char* const* items, int count, int x, int y);
std::vector<pc::Cell> allocate();
void display_menu(int num);
int get_resp(int num);
int pulldown(int num);
int vybor_gl(int& cur);
void draw_border(int x1, int y1, int x2, int y2);
void write_string(int num, int row, const char* text, int bg, int fg);
void write_str_gl(int i, int bg, int fg);
void put_back(int num); // the saved screen back under main menu num's box

} // namespace ui
