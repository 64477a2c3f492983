// The program shell: start-up, the menu bar's table and the menus' commands.
#pragma once
#include "ui/menu.h"

#include <string>

namespace sh {

void startup(bool supervisor); // everything from the print file to the first status line
[[noreturn]] void pd_driver();
void repaint(); // the work screen and the bar after a change of colours
// The three notes of start-up and exit, silent here but as long as ever; a key ends them at
// once and stays waiting. True when a key did.
bool tune(int times);

// The pull-downs of the menu bar's titles, each with its items' table in the file of its
// commands, and the bar that holds them in its order: Data, Solve, Output, Analysis,
// Settings, Exit.
extern ui::Menu data_menu, solve_menu, output_menu, analysis_menu, settings_menu;
std::span<const ui::Title> bar();
void analysis_open(); // what the Analysis title does before its pull-down opens
void exit_title();    // the Exit title, which has no pull-down

// The refusal of a command that needs a problem when there is none; true when refused.
bool no_problem();

// Reads the problem file the program is started on (any format the command line reads) into
// the problem; false with the reason (UTF-8). message is what the message line says of it
// (CP866): a file of another format is saved in the program's own in the current directory.
bool open_file(const std::string& path, std::string& message, std::string& err);

// How the process ends; tests put something in its place that returns to them.
extern void (*quit)(int status);

} // namespace sh
