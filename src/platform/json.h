// JSON's numbers and strings, as the command line's reports and the teaching transcript
// write them.
#pragma once
#include "platform/files.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace pc {

// A number: the shortest form that reads back as the same double; what is no number is null.
inline std::string jnum(double v) {
    if (!std::isfinite(v)) return "null";
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v == 0 ? 0.0 : v);
    return std::string(b, r.ptr);
}

// A string escaped wherever JSON needs it, and the DEL beside the controls.
inline std::string jstr(std::string_view s) {
    std::string o = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\')
            o += '\\', o += char(c);
        else if (c < 0x20 || c == 0x7F)
            o += strf("\\u%04x", c);
        else
            o += char(c);
    }
    return o + "\"";
}

// An exact value: the string "p/q", null where there is none.
inline std::string jq(const std::string& q) { return q.empty() ? "null" : jstr(q); }

} // namespace pc
