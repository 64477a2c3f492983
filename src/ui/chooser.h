// The file chooser: type a name or pick one from a scrolling list of matching files.
#pragma once
#include <cstdint>
#include <string>

namespace ui {

// 1 when the chooser was shown, 0 when no file matches (nothing drawn). After 1, dest holds
// the name (CP866) and key the key that ended the choice (27: cancelled). When the name was
// picked from the list, real receives it as the file system spells it; a typed name leaves
// real empty.
int getname(const char* mask, int attr, char* dest, int& key, const char* help_topic,
            std::string* real = nullptr);
// Colour attribute of every cell of a rectangle, characters unchanged.
void focol(int x1, int y1, int x2, int y2, int blink, int bg, int fg);

} // namespace ui
