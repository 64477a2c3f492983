// Context help and the status line of key hints.
#pragma once
#include "platform/cp866.h"

namespace ui {

// The help page of a menu item or a menu-bar title, found by its text with the blanks taken
// out, as the help file's table of topics lists it. Screens outside the menus name the
// item whose help they show with the constants below.
void help(const char* item_text);

namespace topic {
inline const char* const plan = "Опорный план"_cp;
inline const char* const simplex = "Симплекс-метод"_cp;
inline const char* const dual = "Двойственный симплекс-метод"_cp;
inline const char* const basis = "Базисные решения"_cp;
inline const char* const solution = "Pешение"_cp;
inline const char* const tableau = "Симплекс-таблица"_cp;
inline const char* const read = "Чтение"_cp;
inline const char* const erase = "Удаление"_cp;
inline const char* const generate = "Генерация"_cp;
inline const char* const edit = "Редактирование"_cp;
inline const char* const resources = "Анализ ресурсов"_cp;
inline const char* const prices = "Анализ цен"_cp; // both views of the price analysis
} // namespace topic

// The status lines of str.hlp, by what they are for.
enum Status : int {
    STATUS_BAR = 1,      // on the menu bar
    STATUS_PULLDOWN = 2, // in a pull-down
};
void strhlp(int n); // status text n on row 25
// A notice of the screen's own on row 25 in the status line's colours, in place of its key
// hints while the screen is open (the menus put the hints back); 79 characters at most.
void status_note(const char* text);

} // namespace ui
