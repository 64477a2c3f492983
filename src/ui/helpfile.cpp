// Help file readers.
#include "ui/helpfile.h"

namespace ui {

namespace {

// Reads help pages and the topic table out of text already in memory. Both readers move a Scan
// through the bytes, taking numbers that must end at a blank or the end of the text. read_page
// checks the header, then the text lines, then each link against its line, since a link's word is
// measured in the text; the viewer's own entries are added last.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decimal numbers separated by white space, within one page: a form feed is the next page's.
struct Scan {
    std::string_view f;
    size_t at;
    void skip() {
        while (at < f.size() && blank(f[at])) ++at;
    }
    // Fails on no digits, on more than four and on a number that runs into another character, such
    // as 12x; v may then hold a partial value.
    bool num(int& v) {
        skip();
        bool neg = at < f.size() && f[at] == '-';
        if (neg) ++at;
        size_t digits = 0;
        v = 0;
        while (at < f.size() && f[at] >= '0' && f[at] <= '9') {
            if (++digits > 4) return false; // no count or page of the file is that large
            v = v * 10 + (f[at++] - '0');
        }
        if (neg) v = -v;
        return digits > 0 && (at == f.size() || blank(f[at]));
    }
};

} // namespace

PageRead read_page(std::string_view f, std::span<const uint32_t> kl, int t, HelpPage& pg) {
    pg = HelpPage{};
    if (t < 1 || size_t(t) > kl.size()) return PageRead::absent;
    // The byte the offset names is the form feed before the page: any other means a table
    // of some other file.
    if (kl[size_t(t - 1)] >= f.size() || f[kl[size_t(t - 1)]] != '\f') return PageRead::damaged;
    Scan s{f, size_t(kl[size_t(t - 1)]) + 1};
    int l = 0;
    if (!s.num(pg.n0) || !s.num(pg.w) || !s.num(pg.h) || !s.num(l)) return PageRead::damaged;
    // The signs of the width and height are flags: -60 means 60 columns and no next page, a
    // negative height no previous one.
    pg.nonext = pg.w < 0, pg.noprev = pg.h < 0;
    pg.w = pg.w < 0 ? -pg.w : pg.w;
    pg.h = pg.h < 0 ? -pg.h : pg.h;
    if (pg.w < 1 || pg.w > HELP_MAX_W || pg.h < 1 || pg.h > HELP_MAX_H || pg.n0 < 0 || l < 0 ||
        l > HELP_MAX_LINKS)
        return PageRead::damaged;
    for (int k = 0; k < l; ++k) {
        HelpLink& e = pg.link[k];
        if (!s.num(e.row) || !s.num(e.col) || !s.num(e.target)) return PageRead::damaged;
    }
    // The rest of the header's line holds nothing.
    while (s.at < f.size() && f[s.at] != '\n') {
        if (!blank(f[s.at])) return PageRead::damaged;
        ++s.at;
    }
    if (s.at >= f.size()) return PageRead::damaged;
    ++s.at;
    for (int k = 0; k < pg.h; ++k) {
        if (s.at >= f.size()) return PageRead::damaged; // cut short
        size_t end = f.find('\n', s.at);
        if (end == std::string_view::npos) end = f.size();
        std::string_view text = f.substr(s.at, end - s.at);
        // This may step past the end after an unterminated last line; the size check above then
        // stops the next round.
        s.at = end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.size() > size_t(pg.w + 3) || text.find('\f') != std::string_view::npos)
            return PageRead::damaged;
        pg.line[k] = text;
    }
    int on_row[HELP_MAX_H + 1] = {};
    for (int k = 0; k < l; ++k) {
        HelpLink& e = pg.link[k];
        if (e.row < 1 || e.row > pg.h) return PageRead::damaged;
        const std::string& text = pg.line[e.row - 1];
        if (e.col < 1 || size_t(e.col) > text.size() || text[size_t(e.col - 1)] == ' ')
            return PageRead::damaged;
        const size_t stop = text.find(' ', size_t(e.col - 1));
        e.len = int((stop == std::string::npos ? text.size() : stop) - size_t(e.col - 1));
        if (e.len > HELP_MAX_WORD || e.col + e.len - 1 > pg.w) return PageRead::damaged;
        ++on_row[e.row];
        if (e.row > pg.maxrow) pg.maxrow = e.row;
    }
    // The viewer's own entries: one on every row of several links, or one on row 1.
    pg.l = l;
    // Links on rows 3, 3 and 5 add one entry, on row 3, and n0 must then be 1. At least one is
    // added, so a page of ten links is refused.
    int added = 0;
    for (int r = 1; r <= pg.h; ++r)
        if (on_row[r] >= 2) {
            if (pg.l == HELP_MAX_LINKS) return PageRead::damaged;
            pg.link[pg.l++] = {r, pg.w, 0, 0};
            ++added;
        }
    if (added == 0) {
        if (pg.l == HELP_MAX_LINKS) return PageRead::damaged;
        pg.link[pg.l++] = {1, pg.w, 0, 0};
        added = 1;
    }
    // selectable() is l - n0, so this check makes it count exactly the file's own links, which
    // stand first in link.
    if (pg.n0 != added) return PageRead::damaged;
    for (int k = 0; k < pg.l; ++k) ++pg.per_row[pg.link[k].row];
    return PageRead::ok;
}

std::optional<int> topic_page(std::string_view table, std::string_view name) {
    Scan s{table, 0};
    std::optional<int> found, last;
    for (;;) {
        s.skip();
        if (s.at >= table.size()) break;
        const size_t from = s.at;
        while (s.at < table.size() && !blank(table[s.at])) ++s.at;
        const std::string_view word = table.substr(from, s.at - from);
        int page = 0;
        if (word.size() > size_t(HELP_MAX_NAME) || !s.num(page)) return std::nullopt;
        // The first match wins, but the scan goes on, so damage later in the table still gives no
        // page.
        if (!found && word == name) found = page;
        last = page;
    }
    return found ? found : last;
}

} // namespace ui
