// Small dialogs shared by the commands: the modal sub-menu, the two-choice selector and the
// name dialog.
#pragma once

namespace ui {

struct Menu;
struct MenuFrame;

extern const char* const reply[2]; // " Да ", " Нет "
extern const char* const extr[2];  // " max ", " min "

// A sub-menu over the screen, which comes back when it closes; its chosen item, or -1.
int select(Menu& m);
void display_menu3(const MenuFrame& f);
// The choice of two texts, start highlighted; Enter takes the highlighted one. Esc takes
// on_esc when it is 0 or 1 (the harmless answer of a question that would end the program or
// change the user's data), gives -1 when on_esc is ESC_CANCELS (the question is part of a
// dialog that Esc abandons), otherwise the highlighted one.
inline constexpr int ESC_CANCELS = -2;
int bichoice(int x1, int x2, int y, const char* const* texts, int start, int on_esc = -1);
// The name to write under, edited in place; 1 when Enter ended the edit, 0 for Esc. Help and
// the calculator open from the field and come back to it; no other key ends it.
int nametask(char* name, int w);

} // namespace ui
