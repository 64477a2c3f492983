// How the command line writes numbers and strings, in its text and in its JSON.
#pragma once
#include "platform/files.h"
#include "platform/json.h"
#include "solver/analysis.h"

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

using pc::jnum;
using pc::jq;
using pc::jstr;

// A side of an interval: null when it is open.
inline std::string jside(double v) { return std::fabs(v) >= lp::OPEN ? "null" : jnum(v); }

} // namespace cli
