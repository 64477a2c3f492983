// The print stream, its page header and rule line.
#include "report/print.h"

#include "model/problem.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "ui/settings.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace rep {

std::FILE* lpout = nullptr;

void lpout_open() {
    lpout_close();
    lpout = std::fopen("lpout.pri", "w");
}

void lpout_close() {
    if (lpout) std::fclose(lpout);
    lpout = nullptr;
}

void fline(int count) {
    if (!lpout) return;
    for (int i = 0; i < count; ++i) std::fputc(0xC4, lpout);
}

void newpage(int width, const char* title) {
    using ui::cfg;
    ++cfg.num_page;
    if (!lpout) return;
    const int w = std::min(width, int(cfg.width_page));
    fline(w);
    std::fprintf(lpout, "\n Задача: %8s"_cp, lp::pb.name_task.c_str());
    std::fprintf(lpout, "%*sСтр. %-d"_cp, w - 26, "", cfg.num_page);
    std::tm t = pc::local_now();
    char yy[8];
    std::snprintf(yy, sizeof yy, "%02d", (t.tm_year + 1900) % 100);
    std::fprintf(lpout, "\n Дата  : %2d.%2d.%2s"_cp, t.tm_mday, t.tm_mon + 1, yy);
    std::fprintf(lpout, "\n Время : %2d:%2d:%2d"_cp, t.tm_hour, t.tm_min, t.tm_sec);
    std::string tt = title;
    int f = (w - int(tt.size())) / 2;
    if (f <= 0) {
        f = 0;
        if (int(tt.size()) > cfg.width_page) tt.resize(size_t(cfg.width_page));
    }
    std::fprintf(lpout, "\n%*s%s\n", f, "", tt.c_str());
}

} // namespace rep
