// Steps a person takes at the program in a pane, each waiting for the screen that answers it.
#pragma once
#include "tmux.h"

#include <string>

namespace e2e {

// From the bar on "Данные": "Чтение", the problem's name typed, its read message awaited.
void read_problem(const Tmux& t, const std::string& name);
// From the bar on "Данные": "Новая задача" of m constraints and n variables, max, until the
// pull-down is back on "Редактирование".
void new_problem(const Tmux& t, const std::string& m, const std::string& n);

} // namespace e2e
