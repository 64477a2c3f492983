// The program shell: start-up, the main menu loop and the command handlers of the menu bar.
#pragma once
#include "ui/menu.h"

namespace sh {

void startup(bool supervisor); // everything from the print file to the first status line
[[noreturn]] void pd_driver();
// The handlers of the menu bar's titles, in its order: Data, Solve, Output, Analysis,
// Settings, Exit.
int block0();
int block1();
int block2();
int block3();
int block4();
void block5();
void repaint(); // the work screen and the bar after a change of colours
// The three notes of start-up and exit, silent here but as long as ever; a key ends them at
// once and stays waiting. True when a key did.
bool tune(int times);

// The pull-downs of the menu bar's titles, their items and commands.
extern const ui::Command data_menu[8], solve_menu[5], output_menu[4], analysis_menu[3],
    settings_menu[6];

// The refusal of a command that needs a problem when there is none; true when refused.
bool no_problem();

// How the process ends; tests put something in its place that returns to them.
extern void (*quit)(int status);

} // namespace sh
