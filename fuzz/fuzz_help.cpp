// Fuzz target for the readers of the help files. Whatever the bytes of help.hlp (and of
// table.hlp, read from the same bytes), the readers must read nothing past them, and a page
// they accept must fit the screen and hold every link it offers.
#include "help_kl.h"
#include "platform/cp866.h"
#include "ui/helpfile.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace {

void check(const ui::HelpPage& pg) {
    using namespace ui;
    if (pg.w < 1 || pg.w > HELP_MAX_W || pg.h < 1 || pg.h > HELP_MAX_H) std::abort();
    if (pg.n0 < 1 || pg.l > HELP_MAX_LINKS || pg.selectable() < 0) std::abort();
    int entries = 0;
    for (int r = 1; r <= pg.h; ++r) entries += pg.per_row[r];
    if (entries != pg.l) std::abort();
    for (int k = 0; k < pg.h; ++k)
        if (pg.line[k].size() > size_t(pg.w + 3)) std::abort();
    for (int k = 0; k < pg.selectable(); ++k) {
        const HelpLink& e = pg.link[k];
        if (e.row < 1 || e.row > pg.h || e.col < 1 || e.len < 1 || e.len > HELP_MAX_WORD ||
            e.col + e.len - 1 > pg.w || size_t(e.col + e.len - 1) > pg.line[e.row - 1].size())
            std::abort();
        if (std::string_view(pg.line[e.row - 1])
                .substr(size_t(e.col - 1), size_t(e.len))
                .find(' ') != std::string_view::npos)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view f(reinterpret_cast<const char*>(data), size);
    // The offsets the program was built with, and those of the form feeds the bytes hold, so
    // that the pages a mutation moved are read too.
    std::vector<uint32_t> feeds;
    for (size_t i = 0; i < size && feeds.size() < 64; ++i)
        if (f[i] == '\f') feeds.push_back(uint32_t(i));
    for (std::span<const uint32_t> kl :
         {std::span<const uint32_t>(help_kl), std::span<const uint32_t>(feeds)})
        for (int t = -1; t <= int(kl.size()) + 1; ++t) {
            ui::HelpPage pg;
            if (ui::read_page(f, kl, t, pg) == ui::PageRead::ok) check(pg);
        }
    if (const auto t = ui::topic_page(f, "Анализ"_cp);
        t && ui::topic_page(f, "") != t && f.find("Анализ"_cp) == f.npos)
        std::abort(); // a name the table does not hold has the last pair's page
    return 0;
}
