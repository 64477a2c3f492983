// The words, numbers and names that the readers and writers of other tools' files share.
#include "model/format_text.h"

#include "platform/cp866.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace lp::fmt {

// Turns the text of problem files into words and numbers and back, and fits names to what a target
// format can hold. The trimming and splitting functions return views into the caller's buffer, so
// their results last no longer than that text. For names, control runs from names_for to fits,
// which judges a wanted name, and to fresh, which makes a substitute unique. Names given out go
// into the caller's used set, so one set passed to several calls keeps them distinct across all of
// those calls.
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return u;
}

std::string lower(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return u;
}

bool has_control(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// The limit of 40 counts characters, not bytes. A byte that does not decode costs one '?' and one
// step forward, so the loop advances even through broken UTF-8.
std::string quote(std::string_view s) {
    std::string q = "'";
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0;
    for (int shown = 0; i < s.size() && shown < 40; ++shown) {
        char32_t u = 0;
        const int len = cp::utf8_dec(b + i, s.size() - i, u);
        if (len <= 0 || u < 0x20 || u == 0x7F) {
            q += '?', ++i;
        } else {
            q.append(s.substr(i, size_t(len)));
            i += size_t(len);
        }
    }
    if (i < s.size()) q += "...";
    return q + "'";
}

namespace {

// The bytes a number may hold: digits, signs, the point and the exponent's letter.
struct NumberChars {
    bool in[256]{};
    constexpr NumberChars() {
        for (unsigned char c : std::string_view("0123456789+-.eE")) in[c] = true;
    }
};
constexpr NumberChars NUMBER_CHARS;

} // namespace

bool number(std::string_view t, double& v) {
    if (t.empty()) return false;
    // from_chars would itself accept "inf" and "nan"; this check on the characters turns them away
    // first.
    for (unsigned char c : t)
        if (!NUMBER_CHARS.in[c]) return false;
    // from_chars takes no leading '+', so the sign is skipped here and put back at the end.
    // Without the next check "+-5" would be parsed from its second sign and pass as -5.
    size_t k = t[0] == '+' || t[0] == '-' ? 1 : 0;
    if (k && t.size() > 1 && (t[1] == '+' || t[1] == '-')) return false;
    double d = 0;
    auto [end, ec] = std::from_chars(t.data() + k, t.data() + t.size(), d);
    // from_chars stops at the first character it cannot use: "1.2.3" yields 1.2 with text left
    // over, so the end must be reached too. v stays unchanged on failure.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) return false;
    v = t[0] == '-' ? -d : d;
    return true;
}

// The limit itself counts as infinite: -1e30 becomes -inf, while 9e29 stays as it is.
double bound_value(double v) { return std::fabs(v) >= BIG ? std::copysign(inf, v) : v; }

std::string num(double v) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view l) {
    std::vector<std::string_view> w;
    size_t i = 0;
    while (i < l.size()) {
        while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
        size_t b = i;
        while (i < l.size() && l[i] != ' ' && l[i] != '\t') ++i;
        if (i > b) w.push_back(l.substr(b, i - b));
    }
    return w;
}

std::string_view after_bom(const std::string& text) {
    return std::string_view(text).substr(pc::bom_length(text));
}

// The test for zero is needed because strchr also finds the terminating null of its string. Bytes
// from 0x80 up pass here, yet fits refuses them.
bool lp_start(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80 ||
           (c != 0 && std::strchr("!\"#$%&()/,;?@_`'{}|~", c));
}
bool lp_char(unsigned char c) { return lp_start(c) || (c >= '0' && c <= '9') || c == '.'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

bool one_of(const std::string& w, std::initializer_list<const char*> set) {
    for (const char* s : set)
        if (w == s) return true;
    return false;
}

bool lp_reserved(const std::string& s) {
    return one_of(lower(s), {"max",      "maximize", "maximise", "maximum", "min",     "minimize",
                             "minimise", "minimum",  "st",       "s.t.",    "st.",     "subject",
                             "such",     "bounds",   "bound",    "free",    "inf",     "infinity",
                             "end",      "general",  "generals", "gen",     "integer", "integers",
                             "binary",   "binaries", "bin",      "semi",    "semis",   "sos"});
}

bool fits(const std::string& s, Rule r) {
    // Lengths are in bytes: 8 for fixed, NAME_LEN for the other rules.
    if (s.empty() || s.size() > (r == Rule::fixed ? 8 : NAME_LEN)) return false;
    if (r != Rule::lp) {
        // A field beginning with '$' is a comment to GLPK; 'MARKER' begins a marker record.
        if (s[0] == '$' || s == "'MARKER'") return false;
        for (unsigned char c : s)
            if (c <= 0x20 || c >= 0x7F) return false;
        return true;
    }
    // A digit or a point may not come first: "x1" fits, "1x" does not.
    if (!lp_start(static_cast<unsigned char>(s[0]))) return false;
    for (unsigned char c : s)
        if (c >= 0x80 || !lp_char(c)) return false;
    return !lp_reserved(s);
}

// With "c1" and "c1_1" taken, base "c1" gives "c1_2". The base must suit the format already, since
// the result is not checked by fits.
std::string fresh(const std::string& base, std::unordered_set<std::string>& used) {
    std::string s = base;
    for (int k = 1; used.count(s); ++k) s = base + "_" + std::to_string(k);
    used.insert(s);
    return s;
}

std::vector<std::string> names_for(const std::vector<std::pair<std::string, std::string>>& want,
                                   Rule r, std::unordered_set<std::string>& used) {
    std::vector<std::string> out(want.size());
    // Wanted names are claimed in a first pass so that no fallback can take one. With "bad name"
    // and "c1" wanted and "c1" as the first one's fallback, the second keeps "c1" and the first
    // becomes "c1_1".
    for (size_t i = 0; i < want.size(); ++i)
        if (fits(want[i].first, r) && used.insert(want[i].first).second) out[i] = want[i].first;
    for (size_t i = 0; i < want.size(); ++i)
        if (out[i].empty()) out[i] = fresh(want[i].second, used);
    return out;
}

std::vector<std::string> names_for(const std::vector<std::string>& names, const char* prefix,
                                   Rule r, std::unordered_set<std::string>& used) {
    std::vector<std::pair<std::string, std::string>> want;
    for (size_t i = 0; i < names.size(); ++i)
        want.push_back({names[i], prefix + std::to_string(i + 1)});
    return names_for(want, r, used);
}

std::string printable(const std::string& s) {
    std::string o = s;
    // Works byte by byte, so a two-byte UTF-8 character becomes two underscores.
    for (char& c : o)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '_';
    return o;
}

} // namespace lp::fmt
