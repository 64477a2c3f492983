// The status line from "str.hlp". Context help pages are not read yet: F1 does nothing
// until they are.
#include "ui/help.h"

#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "strhlp_k.h"
#include "ui/console.h"
#include "ui/settings.h"

#include <cstdio>

namespace ui {

void help(const char*) {}

void status_note(const char* text) {
    pc::region(STATUS_LINE);
    pc::bcolor(cfg.fon_help);
    pc::tcolor(cfg.color_help);
    pc::clr();
    char line[80];
    std::snprintf(line, sizeof line, "%s", text);
    pc::outs(line);
    pc::bcolor(cfg.fon);
    pc::region(pc::WHOLE);
}

void strhlp(int n) {
    std::FILE* f = std::fopen((pc::data_dir() + "str.hlp").c_str(), "rb");
    if (!f) {
        lock("   Файл помощи не найден"_cp, "");
        return;
    }
    pc::region(STATUS_LINE);
    pc::bcolor(cfg.fon_help);
    pc::clr();
    if (n >= 1 && n <= int(sizeof strhlp_k / sizeof strhlp_k[0]) &&
        std::fseek(f, long(strhlp_k[n - 1]), SEEK_SET) == 0) {
        // 79 characters at most: the 80th would wrap and scroll the one-row region.
        int col = 0;
        auto out = [&](int ch, int colour) {
            if (col >= 79) return;
            pc::tcolor(colour);
            pc::outch(uint8_t(ch));
            ++col;
        };
        for (int c; (c = std::fgetc(f)) != EOF && c != '\n' && c != '\r';) {
            if (c != '*') {
                out(c, cfg.color_help);
                continue;
            }
            while ((c = std::fgetc(f)) != EOF && c != '*' && c != '\n' && c != '\r') out(c, 4);
            if (c == EOF || c == '\n' || c == '\r') break;
        }
    }
    std::fclose(f);
    pc::bcolor(cfg.fon);
    pc::region(pc::WHOLE);
}

} // namespace ui
