// The help pages' source (UTF-8 pages with {word>id} links, and the topic table) read and
// turned into the program's CP866 files: help.hlp, table.hlp and the offsets of the pages.
// The build tool, its tests and the end-to-end tests share it, so that they read the source
// alike.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

inline constexpr int MAX_W = 72, MAX_H = 17, MAX_ENTRIES = 10, MAX_WORD = 39, MAX_NAME = 29;

struct Link {
    int row, col;       // 1-based, in the page's text as shown
    std::string target; // page id
    int len;            // the word as the viewer takes it: from col up to a blank
    int src_line;
};

struct Page {
    std::string id;
    bool nonext = false, noprev = false;
    std::vector<std::string> lines; // CP866, links' markup taken out
    std::vector<Link> links;        // in reading order
    int src_line = 0;               // the @page line
    int width() const;              // the widest line, at least 1
    int additions() const;          // the viewer's own entries after the links
};

struct Topic {
    std::string name; // CP866
    std::string id;
    int src_line = 0;
};

struct Source {
    std::vector<Page> pages;
    std::vector<Topic> topics;
    int page_no(std::string_view id) const; // 1-based, 0 when there is none
};

// Each returns false with "file:line: what (page id)" in err on the first fault.
bool read_pages(std::string_view text, const std::string& file, Source& s, std::string& err);
bool read_topics(std::string_view text, const std::string& file, Source& s, std::string& err);

struct Built {
    std::string help, table;  // the files' bytes
    std::vector<uint32_t> kl; // page t begins at kl[t - 1] + 1
};
Built build(const Source& s);

// Words that mix Cyrillic and Latin letters, as "file:line: word" lines: a Latin look-alike
// typed by mistake reads the same on the screen and is found by no search.
std::vector<std::string> mixed_words(std::string_view text, const std::string& file);

} // namespace hs
