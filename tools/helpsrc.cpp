// Reading the help pages' source and making the program's files of it.
#include "helpsrc.h"

#include "platform/cp866.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace hs {

namespace {

using pc::Lines;

// Trims blanks and tabs only. The result is a view into the caller's text, so it lives no longer
// than that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        // After trailing blanks i is already at the end, so j equals i and no empty word is
        // pushed. A line of blanks alone gives an empty vector.
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Plain ASCII ranges, so an id needs no conversion to CP866 and can be compared byte by byte.
bool good_id(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string where(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

// UTF-8 to CP866, refusing what the help file cannot hold: characters without a CP866 form,
// and the bytes that end a line or a page there.
bool to_cp866(std::string_view s, std::string& out, std::string& why) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t i = 0; i < s.size();) {
        char32_t u = 0;
        const int len = cp::utf8_dec(p + i, s.size() - i, u);
        // Stopping here also keeps the loop from standing still, since i advances by len.
        if (len <= 0) {
            why = "not UTF-8";
            return false;
        }
        const int b = cp::from_uni(u);
        if (b < 0) {
            char t[64];
            std::snprintf(t, sizeof t, "a character without a CP866 form (U+%04X)", unsigned(u));
            why = t;
            return false;
        }
        // Tested on the converted byte, because that is what lands in the file. The range 0x09 to
        // 0x0D takes in CR and LF, which end a line, and the form feed, which build() puts before
        // every page.
        if (b == 0 || (b >= 0x09 && b <= 0x0D)) {
            why = u == '\t' ? "a tab: use blanks" : "a control character";
            return false;
        }
        out += char(b);
        i += size_t(len);
    }
    return true;
}

// A text line: the markup taken out into links, the rest converted.
bool text_line(std::string_view src, int row, int no, std::string& shown, std::vector<Link>& links,
               std::string& why) {
    shown.clear();
    std::vector<Link> found;
    std::string part;
    size_t i = 0;
    while (i < src.size()) {
        // Each round converts the plain run up to the next brace, then takes one link. With no
        // brace left, the run is the rest of the line and the loop ends.
        const size_t open = src.find_first_of("{}", i);
        if (!to_cp866(src.substr(i, open == std::string_view::npos ? src.npos : open - i), part,
                      why))
            return false;
        shown += part;
        if (open == std::string_view::npos) break;
        if (src[open] == '}') {
            why = "a } without its {";
            return false;
        }
        const size_t close = src.find('}', open);
        const size_t gt = src.find('>', open);
        // The > must come before the nearest }, so "{a}b>" is refused even though all three signs
        // are there.
        if (close == std::string_view::npos || gt == std::string_view::npos || gt > close) {
            why = "a link is {word>id}";
            return false;
        }
        const std::string_view word = src.substr(open + 1, gt - open - 1);
        const std::string_view id = src.substr(gt + 1, close - gt - 1);
        if (word.empty() || word.find_first_of(" \t{") != std::string_view::npos) {
            why = "a link's word is one word";
            return false;
        }
        if (!good_id(id)) {
            why = "a link's target is a page id: a-z, 0-9, _";
            return false;
        }
        if (!to_cp866(word, part, why)) return false;
        // The column is taken before the word is appended: CP866 has one byte a character, so the
        // size of shown plus one is the word's 1-based column. The length stays 0 until the whole
        // line is known.
        found.push_back({row, int(shown.size()) + 1, std::string(id), 0, no});
        shown += part;
        i = close + 1;
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    if (shown.size() > size_t(MAX_W)) {
        why = "longer than " + std::to_string(MAX_W) + " characters (" +
              std::to_string(shown.size()) + ")";
        return false;
    }
    // A second pass, because a link's length runs up to the next blank and so depends on the text
    // after the markup. "See {disk>disks}, now" is shown as "See disk, now": the link has column 5
    // and length 5, the comma included.
    for (size_t k = 0; k < found.size(); ++k) {
        Link& l = found[k];
        const size_t end = shown.find(' ', size_t(l.col - 1));
        l.len = int((end == std::string::npos ? shown.size() : end) - size_t(l.col - 1));
        if (l.len > MAX_WORD) {
            why = "a link's word, with what stands next to it, is longer than " +
                  std::to_string(MAX_WORD) + " characters";
            return false;
        }
        // Links that touch would share their text. In "{a>x}{b>y}" the first has column 1 and
        // length 2, reaching past column 2 where the second starts.
        if (k > 0 && found[k - 1].col + found[k - 1].len > l.col) {
            why = "two links with no blank between them";
            return false;
        }
    }
    links.insert(links.end(), found.begin(), found.end());
    return true;
}

} // namespace

// Starting from 1 matters to build(), which marks nonext by negating the width: a zero could not
// carry the sign.
int Page::width() const {
    size_t w = 1;
    for (const std::string& l : lines) w = std::max(w, l.size());
    return int(w);
}

// Counts the rows that hold two or more links, and gives 1 when there are none. Links on rows 2,
// 2, 5, 7, 7, 7 give 2; links on rows 3 and 5 give 1.
int Page::additions() const {
    std::map<int, int> per_row;
    for (const Link& l : links) ++per_row[l.row];
    int a = 0;
    for (const auto& [row, count] : per_row) a += count >= 2;
    return a == 0 ? 1 : a;
}

// The 0 for an unknown id lets callers use the result as a truth value. read_pages() refuses
// repeated ids, so the first match is the only one.
int Source::page_no(std::string_view id) const {
    for (size_t k = 0; k < pages.size(); ++k)
        if (pages[k].id == id) return int(k) + 1;
    return 0;
}

// Reads line by line in two states: page is null between pages and set from @page to @end. Pages
// go straight into s, so after a failure s still holds what was read so far and should not be
// built from.
bool read_pages(std::string_view text, const std::string& file, Source& s, std::string& err) {
    Lines in{text};
    std::string_view line;
    Page* page = nullptr;
    std::set<std::string> ids;
    auto fail = [&](const std::string& what) {
        err = where(file, in.no) + what;
        if (page) err += " (page " + page->id + ")";
        return false;
    };
    while (in.next(line)) {
        if (!page) {
            const std::string_view t = trim(line);
            // A # starts a comment only between pages and only in the first column; inside a page
            // it is ordinary text.
            if (t.empty() || line.front() == '#') continue;
            const auto w = words(t);
            if (w[0] != "@page") return fail("text outside a page: a page begins with @page ID");
            if (w.size() < 2 || !good_id(w[1])) return fail("@page wants an id of a-z, 0-9 and _");
            if (!ids.insert(std::string(w[1])).second)
                return fail("page " + std::string(w[1]) + " is there already");
            // The pointer goes into the vector, and growing the vector may move the pages. That
            // does no harm, as a page is added only while page is null, after the former one was
            // closed.
            page = &s.pages.emplace_back();
            page->id = w[1];
            page->src_line = in.no;
            for (size_t k = 2; k < w.size(); ++k) {
                if (w[k] == "nonext")
                    page->nonext = true;
                else if (w[k] == "noprev")
                    page->noprev = true;
                else
                    return fail("unknown flag " + std::string(w[k]) + ": nonext or noprev");
            }
            continue;
        }
        if (trim(line) == "@end") {
            if (page->lines.empty()) return fail("a page without text");
            // The viewer's own entries share the limit with the links. Nine links on nine rows
            // make 9 + 1 = 10 and fit; nine links with two rows of several make 11 and are
            // refused.
            const int entries = int(page->links.size()) + page->additions();
            if (entries > MAX_ENTRIES)
                return fail("too many links: " + std::to_string(entries) +
                            " entries with the viewer's own, at most " +
                            std::to_string(MAX_ENTRIES));
            page = nullptr;
            continue;
        }
        if (trim(line).substr(0, 5) == "@page") return fail("@page before this page's @end");
        if (page->lines.size() == size_t(MAX_H))
            return fail("more than " + std::to_string(MAX_H) + " lines");
        std::string shown, why;
        if (!text_line(line, int(page->lines.size()) + 1, in.no, shown, page->links, why))
            return fail(why);
        page->lines.push_back(shown);
    }
    if (page) return fail("no @end");
    if (s.pages.empty()) {
        err = file + ": no pages";
        return false;
    }
    // Targets are looked up only after all pages are read, so that a link may point to a later
    // page. The line number comes from the link, as the reader is at the end of the text by now.
    for (const Page& p : s.pages)
        for (const Link& l : p.links)
            if (!s.page_no(l.target)) {
                err = where(file, l.src_line) + "a link to no page: " + l.target + " (page " +
                      p.id + ")";
                return false;
            }
    return true;
}

// Must run after read_pages() on the same Source, because every id is looked up among its pages.
bool read_topics(std::string_view text, const std::string& file, Source& s, std::string& err) {
    Lines in{text};
    std::string_view line;
    std::map<std::string, int> seen;
    auto fail = [&](const std::string& what) {
        err = where(file, in.no) + what;
        return false;
    };
    while (in.next(line)) {
        const std::string_view t = trim(line);
        if (t.empty() || t.front() == '#') continue;
        const auto w = words(t);
        if (w.size() != 2) return fail("a pair is NAME ID, the name without blanks");
        Topic tp;
        std::string why;
        if (!to_cp866(w[0], tp.name, why)) return fail(why);
        if (tp.name.size() > size_t(MAX_NAME))
            return fail("a name longer than " + std::to_string(MAX_NAME) + " characters");
        tp.id = w[1];
        if (!s.page_no(tp.id)) return fail("no page " + tp.id);
        // emplace leaves an existing entry alone, so at->second is the line where the name first
        // stood. The message quotes w[0], the name still in UTF-8, and not the converted one.
        if (auto [at, fresh] = seen.emplace(tp.name, in.no); !fresh)
            return fail(std::string(w[0]) + " is there already, on line " +
                        std::to_string(at->second));
        tp.src_line = in.no;
        s.topics.push_back(tp);
    }
    if (s.topics.empty()) {
        err = file + ": no pairs";
        return false;
    }
    return true;
}

// Expects a Source that both readers accepted: the page numbers written here are then never 0.
// Each page is a form feed, a line of numbers, then its text lines.
Built build(const Source& s) {
    Built b;
    for (const Page& p : s.pages) {
        // Taken before the form feed is added, so the offset names that byte itself. If the first
        // page is the one line "A" without links, it takes 1 + 9 + 3 = 13 bytes, and the second
        // offset is 13.
        b.kl.push_back(uint32_t(b.help.size()));
        // A form feed before every page: the byte its offset names, so that the viewer can
        // tell a table that does not belong to the file.
        b.help += '\f';
        // The signs carry the flags: a negative width means nonext, a negative height noprev. A
        // noprev page of two lines, 20 wide, with one link at row 1, column 5 to page 3 gives "1
        // 20 -2 1 1 5 3".
        const int w = p.width(), h = int(p.lines.size());
        b.help += std::to_string(p.additions()) + " " + std::to_string(p.nonext ? -w : w) + " " +
                  std::to_string(p.noprev ? -h : h) + " " + std::to_string(p.links.size());
        for (const Link& l : p.links)
            b.help += " " + std::to_string(l.row) + " " + std::to_string(l.col) + " " +
                      std::to_string(s.page_no(l.target));
        b.help += "\r\n";
        for (const std::string& l : p.lines) b.help += l + "\r\n";
    }
    for (const Topic& t : s.topics)
        b.table += t.name + " " + std::to_string(s.page_no(t.id)) + "\r\n";
    return b;
}

// Goes over the raw source, comments and markup included. A word is an unbroken run of Cyrillic
// (U+0400 to U+04FF) and ASCII letters; any other character, a digit or hyphen too, ends it.
std::vector<std::string> mixed_words(std::string_view text, const std::string& file) {
    std::vector<std::string> out;
    Lines in{text};
    std::string_view line;
    while (in.next(line)) {
        const auto* p = reinterpret_cast<const unsigned char*>(line.data());
        std::string word;
        bool cyr = false, lat = false;
        auto flush = [&] {
            if (cyr && lat) out.push_back(where(file, in.no) + word);
            word.clear();
            cyr = lat = false;
        };
        for (size_t i = 0; i < line.size();) {
            char32_t u = 0;
            int len = cp::utf8_dec(p + i, line.size() - i, u);
            // A byte that does not decode is stepped over as a non-letter, so broken UTF-8 ends
            // the word but not the scan.
            if (len <= 0) len = 1, u = 0;
            const bool c = u >= 0x400 && u <= 0x4FF;
            const bool l = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
            if (c || l) {
                cyr = cyr || c, lat = lat || l;
                word.append(line.substr(i, size_t(len)));
            } else {
                flush();
            }
            i += size_t(len);
        }
        // A word that runs to the end of the line has no character after it to end it, so it is
        // checked here.
        flush();
    }
    return out;
}

} // namespace hs
