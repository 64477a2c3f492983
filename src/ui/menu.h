// The pull-down menu system: the menu bar on row 1 and its titles, one table per pull-down
// and sub-menu, the save buffer under an open pull-down, and the selection loops on the bar
// and in a pull-down. Everything counted (items, the titles' columns, the boxes' places) is
// counted from the tables, so an item added to a table is all a new command needs.
#pragma once
#include "platform/screen.h"
#include "ui/help.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ui {

// What a command leaves to be redrawn when it returns: nothing, or the screen under its
// pull-down, which then saves the new screen and draws itself again.
enum class Redraw { none, menu };

struct Menu;

// One item of a pull-down or a sub-menu: its text (CP866), its command, the status line shown
// when the command is done, its help topic (its text when none is given), the sub-menu its
// command opens, and whether only the supervisor is offered it. A sub-menu's items have no
// command, their caller reads the choice.
struct Command {
    const char* text;
    Redraw (*run)() = nullptr;
    int status = STATUS_PULLDOWN;
    const char* topic = nullptr;
    Menu* sub = nullptr;
    bool supervisor = false;
    const char* help_topic() const { return topic ? topic : text; }
};

// A box as laid out on the screen, with the items it offers.
struct MenuFrame {
    int16_t left = 0, right = 0, top = 0, bottom = 0;
    const Command* items = nullptr;
    int16_t item_count = 0;
    int16_t current = 0; // highlighted item; survives closing the menu
    int16_t shown = 0;   // 1 while on screen with the screen under it saved
    bool sub = false;    // a sub-menu: Esc in it leaves its pull-down open
};

// A pull-down or a sub-menu: its table and its box. A sub-menu opens under its item's row,
// dx columns from its pull-down's left edge.
struct Menu {
    std::span<const Command> table;
    int dx = -1;
    MenuFrame frame;
    std::vector<Command> offered; // the table less what this mode does not offer
    template <size_t N> Menu(const Command (&t)[N], int dx_ = -1) : table(t), dx(dx_) {}
    explicit Menu(std::span<const Command> t, int dx_ = -1) : table(t), dx(dx_) {}
};

// A title of the menu bar: its text, its pull-down (none for a title that is a command of its
// own), and what is done when it is chosen, before its pull-down opens.
struct Title {
    const char* text;
    Menu* menu = nullptr;
    void (*run)() = nullptr;
};

// The bar's pull-downs by their titles' order; a title without a pull-down has an empty box.
struct BarFrames {
    MenuFrame& operator[](int i) const;
};

struct Menus {
    std::span<const Title> bar;
    std::vector<int16_t> pos; // each title's column, from the lengths of those before it
    BarFrames frame;
    int16_t frame_active = 0; // 1 while moving along the bar opens pull-downs at once
    int16_t key = 0;          // Left, Right or a click with which a pull-down was left, or 0
    int16_t title = -1;       // the title a click in a pull-down went to
    std::vector<pc::Cell> bufer;
};

extern Menus menus;

void menus_reset(); // descriptors as before start-up (tests)
// The bar's titles placed, every pull-down put under its title and every sub-menu beside its
// item, the supervisor's items offered in supervisor mode only; 0 when a box was refused.
int lay_out(std::span<const Title> bar, bool supervisor);
// A box for items at (x, y); 0, said on the message line, when it would leave the screen.
int make_menu(MenuFrame& f, std::span<const Command> items, int x, int y);
// The menu bar's selection and its titles' pull-downs and commands, for ever.
[[noreturn]] void bar_loop();
void draw_bar(); // the bar cleared in the menu colours and its titles, none highlighted
// The pull-down of menu m again and again, each chosen item's command run and what it
// leaves redrawn, until the pull-down is left: -1.
int command_loop(Menu& m);
std::vector<pc::Cell> allocate();
void display_menu(MenuFrame& f);
int get_resp(MenuFrame& f);
int pulldown(MenuFrame& f);
int vybor_gl(int& cur);
void draw_border(int x1, int y1, int x2, int y2);
void write_string(const MenuFrame& f, int row, const char* text, int bg, int fg);
void write_str_gl(int i, int bg, int fg);
void put_back(const MenuFrame& f); // the saved screen back under a pull-down's box

} // namespace ui
