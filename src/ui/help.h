// Context help and the status line of key hints.
#pragma once
#include "platform/cp866.h"
#include "platform/screen.h"
#include "ui/console.h"

#include <cstdint>
#include <span>

namespace ui {

// The help page of a menu item or a menu-bar title, found by its text with the blanks taken
// out, as the help file's table of topics lists it. Screens outside the menus name the
// item whose help they show with the constants below.
void help(const char* item_text);

// Where each page of help.hlp begins: page t at kl[t - 1] + 1. Built with the file; a test
// points it at a file of its own.
extern std::span<const uint32_t> kl;

// The current link's mark: the word printed at the cursor on the marker's background, and
// the word printed again, the cursor moved back over it first, on the page's background.
void svt(int len, const char* word);
void sv(int len, const char* word);

namespace topic {
inline const char* const plan = "Опорный план"_cp;
inline const char* const simplex = "Симплекс-метод"_cp;
inline const char* const dual = "Двойственный симплекс-метод"_cp;
inline const char* const basis = "Базисные решения"_cp;
inline const char* const graph = "Графический метод"_cp;
inline const char* const solution = "Pешение"_cp;
inline const char* const tableau = "Симплекс-таблица"_cp;
inline const char* const read = "Чтение"_cp;
inline const char* const erase = "Удаление"_cp;
inline const char* const generate = "Генерация"_cp;
inline const char* const edit = "Редактирование"_cp;
inline const char* const resources = "Анализ ресурсов"_cp;
inline const char* const prices = "Анализ цен"_cp; // both views of the price analysis
} // namespace topic

// The status lines of str.hlp, by the screen they are for.
enum Status : int {
    STATUS_BAR = 1,          // on the menu bar
    STATUS_PULLDOWN = 2,     // in a pull-down or a sub-menu
    STATUS_EDITOR = 3,       // the problem editor
    STATUS_TABLEAU = 4,      // the tableau viewer
    STATUS_HELP = 5,         // the help viewer
    STATUS_CALC = 6,         // the calculator
    STATUS_CHOOSER = 7,      // the file chooser
    STATUS_TEACH = 8,        // the tableau, where the student points at a column or a row
    STATUS_FIELDS = 9,       // tables of number fields: the purchases
    STATUS_BASIS = 10,       // the numbers of the basic variables
    STATUS_LIST = 11,        // the solution report
    STATUS_INTERVALS = 12,   // the price intervals
    STATUS_PRICES = 13,      // the price-change editor
    STATUS_INPUT = 14,       // a dialog's field: counts, a file name, the financing volume
    STATUS_CHOICE = 15,      // a choice of two answers
    STATUS_RUN = 16,         // a method at work
    STATUS_NAME = 17,        // the name to write under
    STATUS_GENERATE = 18,    // the generation bounds
    STATUS_STEP = 19,        // a method's tableau shown between its iterations
    STATUS_REFUSED_COL = 20, // a column refused in the teaching mode, a key awaited
    STATUS_REFUSED_ROW = 21, // a row refused in the teaching mode, a key awaited
    STATUS_ENDED = 22,       // a method's last message, any key to go on
    STATUS_FRACTIONS = 23,   // the Settings menu after the arithmetic was chosen
    STATUS_GRAPH = 24,       // the graphical method's picture
    STATUS_STUDENT = 25,     // the student's name asked at start-up
};
void strhlp(int n); // status text n on row 25
// A notice of the screen's own on row 25 in the status line's colours, in place of its key
// hints while the screen is open (the menus put the hints back); 79 characters at most.
void status_note(const char* text);

// A screen's own key hints on row 25 while it is open; the line they covered, which is the
// line of the screen it returns to, comes back when it closes.
class Hints {
  public:
    explicit Hints(int n) : keep_(STATUS_LINE) { strhlp(n); }

  private:
    pc::SavedRect keep_;
};

} // namespace ui
