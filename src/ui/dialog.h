// Small dialogs shared by the commands: the modal sub-menu, the two-choice selector and the
// name dialog.
#pragma once

namespace ui {

extern const char* const reply[2]; // " Да ", " Нет "
extern const char* const extr[2];  // " max ", " min "

int select(int num);
void display_menu3(int num);
int bichoice(int x1, int x2, int y, const char* const* texts, int start);
int nametask(char* name, int w);

} // namespace ui
