// Settings and the video mode.
#include "ui/settings.h"

#include "platform/screen.h"

#include <cstdlib>
#include <cstring>

namespace ui {

Settings cfg;

namespace {
struct ColourSet {
    int16_t fon_tabl, fon_mark, color_mark, fon_help, color_menu, color_menu_i, fon_menu,
        fon_menu_i, tableau, button, light, rim, butbkg, helpbkg, color_point, color_help,
        helpmarker;
};
constexpr ColourSet colour{1, 5, 14, 7, 0, 15, 7, 4, 1, 4, 2, 4, 3, 3, 14, 0, 1};
// Links are dark grey: white, the colour of the help's page, would hide them there, and
// black would hide the current one on its black marker.
constexpr ColourSet mono{0, 15, 0, 15, 0, 15, 15, 0, 0, 0, 15, 15, 15, 15, 8, 0, 0};

void install(const ColourSet& s) {
    cfg.fon_tabl = s.fon_tabl, cfg.fon_mark = s.fon_mark, cfg.color_mark = s.color_mark;
    cfg.fon_help = s.fon_help, cfg.color_menu = s.color_menu, cfg.color_menu_i = s.color_menu_i;
    cfg.fon_menu = s.fon_menu, cfg.fon_menu_i = s.fon_menu_i, cfg.tableau = s.tableau;
    cfg.button = s.button, cfg.light = s.light, cfg.rim = s.rim, cfg.butbkg = s.butbkg;
    cfg.helpbkg = s.helpbkg, cfg.color_point = s.color_point, cfg.color_help = s.color_help;
    cfg.helpmarker = s.helpmarker;
}
} // namespace

bool braille_shown() {
    const char* t = std::getenv("TERM");
    return !(t && std::strncmp(t, "linux", 5) == 0);
}

void colour_set() { install(colour); }
void mono_set() { install(mono); }
bool mono_colours() {
    return cfg.fon_tabl == mono.fon_tabl && cfg.fon_mark == mono.fon_mark &&
           cfg.color_mark == mono.color_mark && cfg.fon_menu == mono.fon_menu &&
           cfg.fon_menu_i == mono.fon_menu_i;
}

void videoreg(int16_t& page, int16_t& mode) {
    page = 0;
    mode = int16_t(pc::scr.mode);
}

void setreg() { pc::set_mode(3); }

} // namespace ui
