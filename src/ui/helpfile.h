// The readers of the help files: a page of help.hlp at its offset, and a topic's page in
// table.hlp. They are strict: whatever the bytes, they read nothing past the text they are
// given, and a page they accept fits the screen and holds its links.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui {

inline constexpr int HELP_MAX_W = 72, HELP_MAX_H = 17, HELP_MAX_LINKS = 10, HELP_MAX_WORD = 39,
                     HELP_MAX_NAME = 29;

struct HelpLink {
    int row = 0, col = 0; // text row 1..H, 1-based character position in it
    int target = 0;       // page number
    int len = 0;          // the word: from col up to a blank or the end of the line
};

struct HelpPage {
    int n0 = 0, w = 0, h = 0;
    bool nonext = false, noprev = false;
    int l = 0; // link entries, the viewer's own additions included
    HelpLink link[HELP_MAX_LINKS];
    int per_row[HELP_MAX_H + 1] = {}; // entries on each text row
    int maxrow = 1;                   // the largest row that holds a link, at least 1
    std::string line[HELP_MAX_H];     // CP866, without the line ends
    int selectable() const { return l - n0; }
};

enum class PageRead { ok, absent, damaged };
// Page t of the file whose pages begin at kl[t - 1] + 1: absent when t has no offset.
PageRead read_page(std::string_view file, std::span<const uint32_t> kl, int t, HelpPage& pg);

// The page of the topic name in the table's text: the matching pair's, else the last pair's;
// none when the table is damaged or holds no pair.
std::optional<int> topic_page(std::string_view table, std::string_view name);

} // namespace ui
