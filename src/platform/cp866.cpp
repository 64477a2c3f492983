// Run-time conversions between CP866 and UTF-8.
#include "platform/cp866.h"

namespace cp {

// The lead byte's high bits tell the length and each later byte carries six bits: U+0414 comes out
// as 0xD0 0x94.
void utf8_put(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

std::string from_utf8(std::string_view s) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0, n = s.size();
    while (i < n) {
        char32_t u = 0;
        int len = utf8_dec(p + i, n - i, u);
        if (len <= 0) { // a stray byte: keep going rather than lose the rest
            out += '?';
            ++i;
            continue;
        }
        int b = from_uni(u);
        // A character with no CP866 form becomes a single '?', however many bytes it took.
        out += b < 0 ? '?' : char(b);
        i += size_t(len);
    }
    return out;
}

std::string to_utf8(std::string_view s) {
    std::string out;
    // An estimate, not a limit: Cyrillic letters take two bytes, box-drawing characters three, and
    // the string grows if it must.
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        if (c < 0x80)
            out += char(c);
        else
            utf8_put(out, glyph[c]);
    }
    return out;
}

// True needs the whole text to decode and at least one character longer than a byte. Pure ASCII
// and empty text give false, since they read the same in CP866.
bool is_utf8_text(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0, n = s.size();
    bool multi = false;
    while (i < n) {
        char32_t u;
        int len = utf8_dec(p + i, n - i, u);
        if (len <= 0) return false;
        multi |= len > 1;
        i += size_t(len);
    }
    return multi;
}

} // namespace cp
