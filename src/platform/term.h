// The real terminal: shows the screen model through the terminal's terminfo description
// (ncursesw) and decodes what the terminal sends into keys. The terminal is given back as it
// was on every way out of the program.
#pragma once
#include "platform/backend.h"

#include <string>

namespace pc {

// Takes over the terminal on in_fd/out_fd and installs it as the backend; with mouse, the
// terminal reports clicks, drags and the wheel while it is the program's (not while it is
// stopped). On failure returns false and says why in err.
bool term_open(int in_fd, int out_fd, std::string& err, bool mouse = true);
void term_close(); // restores the terminal; safe to call more than once

} // namespace pc
