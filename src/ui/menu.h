// The pull-down menu system: the menu bar on row 1, the eleven menu descriptors, the save
// buffer under an open pull-down, and the selection loops on the bar and in a pull-down.
#pragma once
#include "platform/screen.h"
#include "ui/help.h"

#include <cstdint>
#include <vector>

namespace ui {

// What a command leaves to be redrawn when it returns: nothing, or the screen under its
// pull-down, which then saves the new screen and draws itself again.
enum class Redraw { none, menu };

// One item of a pull-down or a sub-menu: its text (CP866), its command, and the status line
// shown when the command is done; a sub-menu's items have no command, their caller reads the
// choice. An item's help topic is its text (see help).
struct Command {
    const char* text;
    Redraw (*run)() = nullptr;
    int status = STATUS_PULLDOWN;
};

struct MenuFrame {
    int16_t left = 0, right = 0, top = 0, bottom = 0;
    const Command* items = nullptr;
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

// The sub-menus of the Settings menu's items (menus 6 to 10).
extern const Command menu_teach[2], menu_simpout[2], menu_video[2], menu_palette[2], menu_prices[2];

void menus_reset(); // descriptors as before start-up (tests)
int make_menu(int num, const Command* items, int count, int x, int y);
// The pull-down of menu num again and again, each chosen item's command run and what it
// leaves redrawn, until the pull-down is left: -1.
int command_loop(int num);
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
