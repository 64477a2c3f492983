// How the command line writes numbers and strings, in its text and in its JSON.
#pragma once
#include "platform/files.h"
#include "solver/analysis.h"

#include <charconv>
#include <cmath>
#include <string>

namespace cli {

// A number in printf's form f; no "-0".
inline std::string num(double v, const char* f = "%.6g") { return pc::strf(f, v == 0 ? 0.0 : v); }

// A figure as its exact fraction q ("p/q", right-aligned in width) where there is one, else
// as num(v, f): without fractions q is empty, so decimal output keeps one format.
inline std::string fig(double v, const std::string& q, const char* f = "%.6g", int width = 0) {
    return q.empty() ? num(v, f) : pc::strf("%*s", width, q.c_str());
}

// A number for JSON: the shortest form that reads back as the same double; what is no
// number is null.
inline std::string jnum(double v) {
    if (!std::isfinite(v)) return "null";
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v == 0 ? 0.0 : v);
    return std::string(b, r.ptr);
}
// A side of an interval: null when it is open.
inline std::string jside(double v) { return std::fabs(v) >= lp::OPEN ? "null" : jnum(v); }

inline std::string jstr(const std::string& s);
// An exact value for JSON: the string "p/q", null where there is none (an open side).
inline std::string jq(const std::string& q) { return q.empty() ? "null" : jstr(q); }

inline std::string jstr(const std::string& s) {
    std::string o = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\')
            o += '\\', o += char(c);
        else if (c < 0x20)
            o += pc::strf("\\u%04x", c);
        else
            o += char(c);
    }
    return o + "\"";
}

} // namespace cli
