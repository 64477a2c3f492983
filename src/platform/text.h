// Small text services every reader of outside files shares: a whole file as bytes, the
// length of a UTF-8 byte order mark, and a text's lines one at a time.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace pc {

// The whole file (standard input for a null stream given), in blocks; false when it cannot
// be opened or a read fails.
inline bool read_stream(std::FILE* f, std::string& out) {
    char buf[65536];
    for (size_t k; (k = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, k);
    return !std::ferror(f);
}
inline bool read_file(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool ok = read_stream(f, out);
    std::fclose(f);
    return ok;
}

inline size_t bom_length(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

// One line at a time, its line end (LF or CR LF) taken off, numbered from 1.
struct Lines {
    std::string_view text;
    size_t at = 0;
    int no = 0;
    bool next(std::string_view& line) {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        ++no;
        return true;
    }
};

} // namespace pc
