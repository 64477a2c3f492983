// Other tools' problem files. The readers trust nothing in the text: every field is checked,
// nothing is allocated beyond what the text itself holds, and a failed read leaves the
// problem untouched. Reasons are in English (read_own's are the program's own).
#include "model/formats.h"

#include "platform/text.h"

#include "model/files.h"
#include "platform/cp866.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace lp {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// A bound of this size is infinite, as the writers of such files mean it.
constexpr double BIG = 1e30;
// Why a value is refused: the methods take 1e30 for infinity.
constexpr const char* BELOW = " (values must stay below 1e30)";
constexpr size_t NAME_LEN = 255; // the longest name GLPK and the others take

using Row = std::vector<std::pair<int, double>>;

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

// How a text shows in a reason: quoted, cut when long, UTF-8 kept and any other byte that
// is not plain text as '?', so that the reason itself is clean UTF-8.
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

// Decimal numbers only: "inf", "nan" and hexadecimal are no numbers in these files.
bool number(std::string_view t, double& v) {
    if (t.empty()) return false;
    for (char c : t)
        if (c == 0 || !std::strchr("0123456789+-.eE", c)) return false;
    size_t k = t[0] == '+' || t[0] == '-' ? 1 : 0;
    if (k && t.size() > 1 && (t[1] == '+' || t[1] == '-')) return false;
    double d = 0;
    auto [end, ec] = std::from_chars(t.data() + k, t.data() + t.size(), d);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) return false;
    v = t[0] == '-' ? -d : d;
    return true;
}

double bound_value(double v) { return std::fabs(v) >= BIG ? std::copysign(inf, v) : v; }

// Shortest text that reads back as the same double.
std::string num(double v) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

// Fixed MPS has 12 columns for a number: the most digits that fit. A value below 1e30 never
// rounds up to it, where a bound would become infinite and any other value be refused.
std::string num12(double v) {
    std::string s = num(v);
    for (int prec = 16; s.size() > 12 && prec >= 1; --prec) {
        char b[64];
        auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, prec);
        s.assign(b, r.ptr);
    }
    if (std::fabs(v) < BIG && std::fabs(std::strtod(s.c_str(), nullptr)) >= BIG)
        s = v < 0 ? "-9.99999e+29" : "9.999999e+29";
    return s;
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

using pc::Lines;

std::string_view after_bom(const std::string& text) {
    return std::string_view(text).substr(pc::bom_length(text));
}

// ---------------------------------------------------------------------------------------
// MPS

// Fixed MPS: field k in columns FB[k]..FE[k]; every column between them blank, and those
// after the last field up to 72 (73 on are card sequence numbers).
constexpr int FB[7] = {0, 2, 5, 15, 25, 40, 50};
constexpr int FE[7] = {0, 3, 12, 22, 36, 47, 61};

// The column (1-based) that breaks the fixed layout, 0 when the record keeps to it.
int off_layout(std::string_view l) {
    for (int c = 1; c <= int(l.size()) && c <= 72; ++c) {
        bool field = false;
        for (int k = 1; k <= 6; ++k) field |= c >= FB[k] && c <= FE[k];
        if (!field && l[size_t(c) - 1] != ' ') return c;
    }
    return 0;
}

std::string_view fixed_field(std::string_view l, int k) {
    size_t b = size_t(FB[k]) - 1;
    if (b >= l.size()) return {};
    return trim(l.substr(b, size_t(FE[k] - FB[k] + 1)));
}

enum class Sec { none, objsense, rows, columns, rhs, ranges, bounds };

struct MpsReader {
    MpsReader(bool free_, std::string& why_) : free(free_), why(why_) {}
    bool free;
    std::string& why;
    General g;
    int line = 0;
    Sec sec = Sec::none;
    bool seen[7]{};
    bool sense_read = false;
    // Rows by name: their index, OBJ for the objective, FREE for the other N rows.
    static constexpr int OBJ = -1, FREE = -2;
    std::unordered_map<std::string, int> rowix, colix;
    std::vector<char> type;
    std::vector<double> rhs, rng;
    std::vector<char> has_rhs, has_rng, lo_given;
    std::unordered_set<uint64_t> entries; // (row, column) pairs already given
    bool c0_given = false;
    bool have_obj = false;
    bool set_seen[3]{};
    std::string set_name[3]; // the one RHS, RANGES and BOUNDS vector

    bool fail(const std::string& w) {
        why = "line " + std::to_string(line) + ": " + w;
        return false;
    }

    bool name_ok(std::string_view s, const char* what) {
        if (s.empty()) return fail(std::string("missing ") + what + " name");
        if (s.size() > NAME_LEN)
            return fail(std::string(what) + " name longer than 255 characters");
        if (has_control(s)) return fail(std::string("control character in ") + what + " name");
        return true;
    }

    // A bound of 1e30 or more is infinite; any other value so large is refused.
    bool value(std::string_view s, double& v, bool bound = false) {
        if (s.empty()) return fail("missing number");
        if (!number(s, v)) return fail(quote(s) + " is not a number");
        if (!bound && std::fabs(v) >= BIG) return fail(quote(s) + " is out of range" + BELOW);
        return true;
    }

    bool row_of(std::string_view s, int& i) {
        auto it = rowix.find(std::string(s));
        if (it == rowix.end()) return fail("unknown row " + quote(s));
        i = it->second;
        return true;
    }

    bool col_of(std::string_view s, int& j) {
        auto it = colix.find(std::string(s));
        if (it == colix.end()) return fail("unknown column " + quote(s));
        j = it->second;
        return true;
    }

    bool sense(std::string_view w) {
        std::string u = upper(w);
        if (u == "MAX" || u == "MAXIMIZE" || u == "MAXIMISE")
            g.max = true;
        else if (u == "MIN" || u == "MINIMIZE" || u == "MINIMISE")
            g.max = false;
        else
            return fail("OBJSENSE must be MAX or MIN, not " + quote(w));
        sense_read = true;
        return true;
    }

    // A vector's name: only the first vector of each kind is taken.
    bool one_set(int k, std::string_view s, const char* what) {
        if (!set_seen[k]) {
            set_seen[k] = true;
            set_name[k] = std::string(s);
        } else if (set_name[k] != s) {
            return fail(std::string("a second ") + what + " vector " + quote(s) +
                        " (only one is supported)");
        }
        return true;
    }

    bool header(std::string_view l) {
        std::vector<std::string_view> w = words(l);
        std::string h = upper(w[0]);
        auto open = [&](Sec s) {
            if (seen[int(s)]) return fail("a second " + h + " section");
            seen[int(s)] = true;
            sec = s;
            return true;
        };
        if (h == "NAME") {
            if (seen[int(Sec::rows)]) return fail("NAME after ROWS");
            std::string_view nm = w.size() > 1 ? w[1] : std::string_view{};
            // Fixed MPS keeps the name in columns 15-22, where it may hold blanks.
            if (!free && l.size() >= 15 && trim(l.substr(4, 10)).empty())
                nm = fixed_field(std::string_view(l).substr(0, 22), 3);
            if (nm.size() > NAME_LEN || has_control(nm)) return fail("bad problem name");
            g.name = std::string(nm);
            sec = Sec::none;
            return true;
        }
        if (h == "OBJSENSE" || h == "OBJSENS") {
            if (!open(Sec::objsense)) return false;
            if (w.size() > 1) {
                if (w.size() > 2) return fail("text after OBJSENSE " + std::string(w[1]));
                sec = Sec::none;
                return sense(w[1]);
            }
            return true;
        }
        if (h == "ROWS") {
            if (seen[int(Sec::columns)]) return fail("ROWS after COLUMNS");
            return open(Sec::rows);
        }
        if (h == "COLUMNS") {
            if (!seen[int(Sec::rows)]) return fail("COLUMNS before ROWS");
            return open(Sec::columns);
        }
        if (h == "RHS" || h == "RANGES" || h == "BOUNDS") {
            if (!seen[int(Sec::columns)]) return fail(h + " before COLUMNS");
            return open(h == "RHS" ? Sec::rhs : h == "RANGES" ? Sec::ranges : Sec::bounds);
        }
        return fail("section " + quote(w[0]) + " is not supported");
    }

    bool row_record(const std::vector<std::string_view>& f) {
        // f: type, name
        if (f.size() != 2 || f[0].empty()) return fail("a ROWS record is a type and a name");
        if (!name_ok(f[1], "row")) return false;
        std::string t = upper(f[0]);
        if (t.size() != 1 || !std::strchr("NLGE", t[0])) return fail("row type " + quote(f[0]));
        std::string nm(f[1]);
        if (rowix.count(nm)) return fail("a second row " + quote(nm));
        if (t[0] == 'N') {
            // The first N row is the objective; the others bound nothing and are dropped.
            rowix[nm] = have_obj ? FREE : OBJ;
            have_obj = true;
            return true;
        }
        rowix[nm] = int(g.rows.size());
        g.rows.push_back(nm);
        g.a.emplace_back();
        type.push_back(t[0]);
        rhs.push_back(0), rng.push_back(0);
        has_rhs.push_back(0), has_rng.push_back(0);
        return true;
    }

    bool column_record(const std::vector<std::string_view>& f) {
        // f: column, row, value[, row, value]
        if (f.size() != 3 && f.size() != 5)
            return fail("a COLUMNS record is a column and "
                        "one or two pairs of row and value");
        if (!name_ok(f[0], "column")) return false;
        std::string nm(f[0]);
        auto it = colix.find(nm);
        int j;
        if (it == colix.end()) {
            j = int(g.cols.size());
            colix.emplace(nm, j);
            g.cols.push_back(nm);
            g.c.push_back(0);
            g.col_lo.push_back(0), g.col_hi.push_back(inf);
            lo_given.push_back(0);
        } else {
            j = it->second;
        }
        for (size_t k = 1; k + 1 < f.size(); k += 2) {
            int i = 0;
            double v = 0;
            if (!row_of(f[k], i) || !value(f[k + 1], v)) return false;
            if (i == FREE) continue;
            uint64_t key = (uint64_t(uint32_t(i + 2)) << 32) | uint32_t(j);
            if (!entries.insert(key).second)
                return fail("a second value for column " + quote(f[0]) + " in row " + quote(f[k]));
            if (i == OBJ)
                g.c[size_t(j)] = v;
            else
                g.a[size_t(i)].push_back({j, v});
        }
        return true;
    }

    // RHS and RANGES: [vector] row value [row value]
    bool vector_record(const std::vector<std::string_view>& f, bool ranges) {
        const char* what = ranges ? "RANGES" : "RHS";
        if (f.size() != 3 && f.size() != 5)
            return fail(std::string("an ") + what +
                        " record is a vector name and one or two "
                        "pairs of row and value");
        if (!one_set(ranges ? 1 : 0, f[0], what)) return false;
        for (size_t k = 1; k + 1 < f.size(); k += 2) {
            int i = 0;
            double v = 0;
            if (!row_of(f[k], i) || !value(f[k + 1], v)) return false;
            if (i == FREE) continue;
            if (i == OBJ) {
                if (ranges) continue; // a range on the objective bounds nothing
                if (c0_given) return fail("a second RHS value for the objective");
                c0_given = true;
                g.c0 = -v; // the objective row's right-hand side is minus the constant
                continue;
            }
            auto& given = ranges ? has_rng : has_rhs;
            if (given[size_t(i)])
                return fail(std::string("a second ") + what + " value for row " + quote(f[k]));
            given[size_t(i)] = 1;
            (ranges ? rng : rhs)[size_t(i)] = v;
        }
        return true;
    }

    // BOUNDS: type [vector] column [value]
    bool bound_record(std::string_view type_, const std::vector<std::string_view>& f) {
        std::string t = upper(type_);
        if (t == "BV" || t == "LI" || t == "UI")
            return fail("integer variables are not supported (" + t + " bound)");
        if (t == "SC") return fail("semi-continuous variables are not supported (SC bound)");
        const bool valued = t == "UP" || t == "LO" || t == "FX";
        if (!valued && t != "FR" && t != "MI" && t != "PL")
            return fail("bound type " + quote(type_));
        // f: vector, column[, value]
        if (f.size() != (valued ? 3u : 2u))
            return fail("a " + t + " bound is a vector name, a column" +
                        (valued ? " and a value" : ""));
        if (!one_set(2, f[0], "BOUNDS")) return false;
        int j = 0;
        if (!col_of(f[1], j)) return false;
        double v = 0;
        if (valued) {
            if (!value(f[2], v, true)) return false;
            v = bound_value(v);
        }
        double &lo = g.col_lo[size_t(j)], &hi = g.col_hi[size_t(j)];
        if (t == "UP") {
            if (v == -inf) return fail("upper bound -inf on column " + quote(f[1]));
            hi = v;
            // As most readers do (GLPK keeps 0): a negative upper bound with no lower bound
            // given opens the lower side, since the file can hardly mean an empty column.
            if (v < 0 && !lo_given[size_t(j)]) lo = -inf;
        } else if (t == "LO") {
            if (v == inf) return fail("lower bound +inf on column " + quote(f[1]));
            lo = v;
        } else if (t == "FX") {
            if (std::isinf(v)) return fail("column " + quote(f[1]) + " fixed at infinity");
            lo = hi = v;
        } else if (t == "FR") {
            lo = -inf, hi = inf;
        } else if (t == "MI") {
            lo = -inf;
        } else {
            hi = inf;
        }
        if (t != "UP" && t != "PL") lo_given[size_t(j)] = 1;
        return true;
    }

    // The fields of a data record as the section reads them.
    bool record(std::string_view l) {
        if (sec == Sec::objsense) {
            std::vector<std::string_view> w = words(l);
            if (sense_read || w.size() != 1) return fail("OBJSENSE takes one word, MAX or MIN");
            return sense(w[0]);
        }
        if (sec == Sec::none) return fail("a record outside any section");
        if (sec == Sec::columns) {
            // Marker records stray from the fixed columns as often as not: known by words.
            std::vector<std::string_view> w = words(l);
            if (w.size() >= 2 && w[1] == "'MARKER'")
                return fail("integer variables are not supported ('MARKER' record)");
        }
        std::vector<std::string_view> f;
        std::string_view btype;
        if (free) {
            f = words(l);
            if (sec == Sec::bounds) {
                btype = f[0];
                f.erase(f.begin());
                // The vector name may be left out: then the record has a field less.
                std::string t = upper(btype);
                const size_t full = t == "FR" || t == "MI" || t == "PL" ? 2 : 3;
                if (f.size() + 1 == full) f.insert(f.begin(), std::string_view{});
            } else if ((sec == Sec::rhs || sec == Sec::ranges) && f.size() % 2 == 0) {
                f.insert(f.begin(), std::string_view{});
            }
        } else {
            if (int c = off_layout(l))
                return fail("column " + std::to_string(c) +
                            " must be blank in fixed MPS (is the file free MPS?)");
            std::string_view fl[7];
            for (int k = 1; k <= 6; ++k) fl[k] = fixed_field(l, k);
            auto upto = [&](int from, int last) {
                while (last > from && fl[last].empty()) --last;
                for (int k = from; k <= last; ++k) f.push_back(fl[k]);
            };
            if (sec == Sec::rows) {
                f = {fl[1], fl[2]};
                if (!fl[3].empty() || !fl[4].empty() || !fl[5].empty() || !fl[6].empty())
                    return fail("text after the row name");
            } else if (sec == Sec::bounds) {
                btype = fl[1];
                if (!fl[5].empty() || !fl[6].empty()) return fail("text after the bound");
                f = {fl[2], fl[3]};
                if (!fl[4].empty()) f.push_back(fl[4]);
                std::string t = upper(btype);
                // A value after a bound that takes none is left as it is.
                if (f.size() == 3 && (t == "FR" || t == "MI" || t == "PL")) f.pop_back();
            } else {
                if (!fl[1].empty()) return fail("columns 2-3 must be blank here");
                upto(2, 6);
            }
        }
        switch (sec) {
        case Sec::rows: return row_record(f);
        case Sec::columns: return column_record(f);
        case Sec::rhs: return vector_record(f, false);
        case Sec::ranges: return vector_record(f, true);
        case Sec::bounds:
            if (btype.empty()) return fail("missing bound type");
            return bound_record(btype, f);
        default: return fail("a record outside any section");
        }
    }

    bool read(const std::string& text) {
        Lines ls{after_bom(text)};
        std::string_view l;
        while (ls.next(l)) {
            line = ls.no;
            if (trim(l).empty() || l[0] == '*') continue;
            if (l[0] != ' ' && l[0] != '\t') {
                if (upper(words(l)[0]) == "ENDATA") return finish();
                if (!header(l)) return false;
            } else if (!record(l)) {
                return false;
            }
        }
        line = ls.no;
        return fail("no ENDATA: the file ends early");
    }

    bool finish() {
        if (seen[int(Sec::objsense)] && !sense_read) return fail("OBJSENSE without MAX or MIN");
        if (!seen[int(Sec::columns)]) return fail("ENDATA before COLUMNS");
        const size_t m = g.rows.size();
        g.row_lo.assign(m, -inf);
        g.row_hi.assign(m, inf);
        for (size_t i = 0; i < m; ++i) {
            const double b = rhs[i], r = rng[i];
            double &lo = g.row_lo[i], &hi = g.row_hi[i];
            switch (type[i]) {
            case 'L': hi = b; break;
            case 'G': lo = b; break;
            default: lo = hi = b; break;
            }
            if (!has_rng[i]) continue;
            if (type[i] == 'L')
                lo = b - std::fabs(r);
            else if (type[i] == 'G')
                hi = b + std::fabs(r);
            else if (r > 0)
                hi = b + r;
            else
                lo = b + r;
            if ((std::isfinite(lo) && std::fabs(lo) >= BIG) ||
                (std::isfinite(hi) && std::fabs(hi) >= BIG))
                return fail("the range of row " + quote(g.rows[i]) + " is out of range" + BELOW);
        }
        return true;
    }
};

// ---------------------------------------------------------------------------------------
// CPLEX LP

bool lp_start(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80 ||
           (c != 0 && std::strchr("!\"#$%&()/,;?@_`'{}|~", c));
}
bool lp_char(unsigned char c) { return lp_start(c) || (c >= '0' && c <= '9') || c == '.'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

struct Tok {
    enum K : uint8_t { name, num, plus, minus, colon, le, ge, eq, end } k = end;
    bool bol = true; // first on its line
    int line = 0;
    std::string_view s;
    double v = 0;
};

enum class Lsec { none, max, min, st, bounds, integer, semi, sos, end };

bool one_of(const std::string& w, std::initializer_list<const char*> set) {
    for (const char* s : set)
        if (w == s) return true;
    return false;
}

bool is_inf_word(std::string_view s) {
    std::string w = lower(s);
    return w == "inf" || w == "infinity";
}

struct LpReader {
    explicit LpReader(std::string& why_) : why(why_) {}
    std::string& why;
    std::vector<Tok> tk;
    size_t p = 0;
    General g;
    std::unordered_map<std::string, int> colix;
    std::vector<int> mark; // per column: its place + 1 in the row being read

    bool fail(int line, const std::string& w) {
        why = "line " + std::to_string(line) + ": " + w;
        return false;
    }
    bool fail(const std::string& w) { return fail(tk[p].line, w); }

    bool lex(std::string_view t) {
        size_t i = 0;
        int line = 1;
        bool bol = true;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '\n') {
                ++line, bol = true, ++i;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i;
                continue;
            }
            if (c == '\\') {
                while (i < t.size() && t[i] != '\n') ++i;
                continue;
            }
            Tok k;
            k.bol = bol, k.line = line;
            bol = false;
            const size_t b = i;
            if (digit(c) || (c == '.' && i + 1 < t.size() && digit(t[i + 1]))) {
                while (i < t.size() && digit(t[i])) ++i;
                if (i < t.size() && t[i] == '.') ++i;
                while (i < t.size() && digit(t[i])) ++i;
                if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
                    size_t e = i + 1;
                    if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
                    if (e < t.size() && digit(t[e])) {
                        i = e;
                        while (i < t.size() && digit(t[i])) ++i;
                    }
                }
                k.k = Tok::num;
                k.s = t.substr(b, i - b);
                if (!number(k.s, k.v)) return fail(line, quote(k.s) + " is out of range");
            } else if (c == '+' || c == '-' || c == ':') {
                k.k = c == '+' ? Tok::plus : c == '-' ? Tok::minus : Tok::colon;
                ++i;
            } else if (c == '<' || c == '>' || c == '=') {
                ++i;
                const char d = i < t.size() ? t[i] : 0;
                if (c == '<')
                    k.k = Tok::le, i += d == '=';
                else if (c == '>')
                    k.k = Tok::ge, i += d == '=';
                else if (d == '<')
                    k.k = Tok::le, ++i;
                else if (d == '>')
                    k.k = Tok::ge, ++i;
                else
                    k.k = Tok::eq, i += d == '=';
            } else if (lp_start(static_cast<unsigned char>(c))) {
                while (i < t.size() && lp_char(static_cast<unsigned char>(t[i]))) ++i;
                k.k = Tok::name;
                k.s = t.substr(b, i - b);
                if (k.s.size() > NAME_LEN) return fail(line, "name longer than 255 characters");
                // What follows End is no part of the problem, and need not even read.
                if (k.bol && lower(k.s) == "end") {
                    size_t e = i;
                    while (e < t.size() && (t[e] == ' ' || t[e] == '\t')) ++e;
                    if (e >= t.size() || t[e] != ':') {
                        tk.push_back(k);
                        break;
                    }
                }
            } else if (c == '[' || c == '^' || c == '*') {
                return fail(line, "quadratic terms are not supported");
            } else {
                return fail(line, "unexpected character " + quote(t.substr(i, 1)));
            }
            tk.push_back(k);
        }
        Tok e;
        e.line = line;
        tk.push_back(e);
        return true;
    }

    // The section keyword at token i, and how many tokens it takes.
    Lsec section(size_t i, size_t* len = nullptr) const {
        const Tok& t = tk[i];
        if (t.k != Tok::name || !t.bol || tk[i + 1].k == Tok::colon) return Lsec::none;
        const std::string w = lower(t.s);
        size_t n = 1;
        Lsec s = Lsec::none;
        auto next_is = [&](const char* word) {
            return tk[i + 1].k == Tok::name && lower(tk[i + 1].s) == word;
        };
        if (one_of(w, {"max", "maximize", "maximise", "maximum"}))
            s = Lsec::max;
        else if (one_of(w, {"min", "minimize", "minimise", "minimum"}))
            s = Lsec::min;
        else if (w == "subject" && next_is("to"))
            s = Lsec::st, n = 2;
        else if (w == "such" && next_is("that"))
            s = Lsec::st, n = 2;
        else if (one_of(w, {"st", "s.t.", "st."}))
            s = Lsec::st;
        else if (one_of(w, {"bounds", "bound"}))
            s = Lsec::bounds;
        else if (one_of(w, {"general", "generals", "gen", "integer", "integers", "binary",
                            "binaries", "bin"}))
            s = Lsec::integer;
        else if (one_of(w, {"semi", "semis"})) // "semi-continuous" is read as semi - ...

            s = Lsec::semi;
        else if (w == "sos")
            s = Lsec::sos;
        else if (w == "end")
            s = Lsec::end;
        if (len) *len = n;
        return s;
    }

    bool stop() const { return tk[p].k == Tok::end || section(p) != Lsec::none; }

    int col(std::string_view s) {
        auto [it, fresh] = colix.emplace(std::string(s), int(g.cols.size()));
        if (fresh) {
            g.cols.emplace_back(s);
            g.c.push_back(0);
            g.col_lo.push_back(0), g.col_hi.push_back(inf);
            mark.push_back(0);
        }
        return it->second;
    }

    struct Expr {
        Row terms;
        double k = 0;      // the constants' sum
        bool vars = false; // a variable in it
        bool any = false;  // a term in it
    };

    void add(Expr& e, int j, double v) {
        int& at = mark[size_t(j)];
        if (at)
            e.terms[size_t(at) - 1].second += v;
        else
            e.terms.push_back({j, v}), at = int(e.terms.size());
    }

    // Terms [sign] [number] [name]; after the first each begins with a sign.
    bool expr(Expr& e) {
        const int line = tk[p].line;
        for (;;) {
            if (stop()) break;
            if (e.any && tk[p].k != Tok::plus && tk[p].k != Tok::minus) break;
            double sign = 1;
            bool signed_ = false;
            while (tk[p].k == Tok::plus || tk[p].k == Tok::minus) {
                if (tk[p].k == Tok::minus) sign = -sign;
                ++p, signed_ = true;
            }
            double coef = 1;
            bool had_num = false;
            if (tk[p].k == Tok::num) coef = tk[p].v, ++p, had_num = true;
            if (tk[p].k == Tok::name && tk[p + 1].k != Tok::colon && section(p) == Lsec::none) {
                add(e, col(tk[p].s), sign * coef);
                ++p, e.vars = true;
            } else if (had_num) {
                e.k += sign * coef;
            } else if (signed_) {
                return fail("a sign with no term after it");
            } else {
                break;
            }
            e.any = true;
        }
        for (auto& [j, v] : e.terms) mark[size_t(j)] = 0;
        // Terms of one variable add up: the sum is what must stay below the limit.
        for (auto& [j, v] : e.terms)
            if (std::fabs(v) >= BIG)
                return fail(line, "the coefficient of " + quote(g.cols[size_t(j)]) +
                                      " is out of range" + BELOW);
        if (std::fabs(e.k) >= BIG)
            return fail(line, std::string("a constant is out of range") + BELOW);
        return true;
    }

    // A number, or an infinity, with its signs.
    bool constant(double& v) {
        double sign = 1;
        while (tk[p].k == Tok::plus || tk[p].k == Tok::minus) {
            if (tk[p].k == Tok::minus) sign = -sign;
            ++p;
        }
        if (tk[p].k == Tok::num)
            v = sign * tk[p].v;
        else if (tk[p].k == Tok::name && is_inf_word(tk[p].s))
            v = sign * inf;
        else
            return fail("expected a number");
        ++p;
        return true;
    }

    static bool rel(const Tok& t) { return t.k == Tok::le || t.k == Tok::ge || t.k == Tok::eq; }

    bool objective() {
        if (tk[p].k == Tok::name && tk[p + 1].k == Tok::colon && section(p) == Lsec::none) p += 2;
        Expr e;
        if (!expr(e)) return false;
        for (auto& [j, v] : e.terms) g.c[size_t(j)] += v;
        g.c0 += e.k;
        return true;
    }

    bool constraint() {
        const int line = tk[p].line;
        std::string name;
        if (tk[p].k == Tok::name && tk[p + 1].k == Tok::colon) name = std::string(tk[p].s), p += 2;
        if (name.empty()) name = "r" + std::to_string(g.rows.size() + 1);
        Expr e1;
        if (!expr(e1)) return false;
        if (!e1.any) return fail("expected a constraint");
        if (!rel(tk[p])) return fail("expected <=, >= or =");
        const Tok::K r1 = tk[p++].k;
        double lo = -inf, hi = inf;
        Row terms;
        if (e1.vars) {
            double b = 0;
            if (!constant(b)) return false;
            b -= e1.k;
            if (r1 != Tok::ge) hi = b;
            if (r1 != Tok::le) lo = b;
            terms = std::move(e1.terms);
        } else {
            // A constant on the left: "c rel expr", or a range "lo <= expr <= hi".
            Expr e2;
            if (!expr(e2)) return false;
            if (!e2.vars) return fail("a constraint with no variable");
            const double left = e1.k - e2.k;
            if (rel(tk[p])) {
                const Tok::K r2 = tk[p++].k;
                double b = 0;
                if (!constant(b)) return false;
                if (r1 != r2 || r1 == Tok::eq)
                    return fail(line, "a range is lo <= expression <= hi (or with >=)");
                b -= e2.k;
                lo = r1 == Tok::le ? left : b;
                hi = r1 == Tok::le ? b : left;
                if (lo > hi) return fail(line, "the range of " + quote(name) + " is empty");
            } else {
                if (r1 != Tok::le) hi = left;
                if (r1 != Tok::ge) lo = left;
            }
            terms = std::move(e2.terms);
        }
        if (std::isnan(lo) || std::isnan(hi) || lo == inf || hi == -inf)
            return fail(line, "constraint " + quote(name) + " can never hold");
        // Infinity is written as such ("inf"); a finite side so large is no number to solve by.
        for (double side : {lo, hi})
            if (std::isfinite(side) && std::fabs(side) >= BIG)
                return fail(line,
                            "the right-hand side of " + quote(name) + " is out of range" + BELOW);
        g.rows.push_back(name);
        g.a.push_back(std::move(terms));
        g.row_lo.push_back(lo), g.row_hi.push_back(hi);
        return true;
    }

    bool set_bound(int line, int j, Tok::K r, double v) {
        double &lo = g.col_lo[size_t(j)], &hi = g.col_hi[size_t(j)];
        const std::string& nm = g.cols[size_t(j)];
        v = bound_value(v);
        if (r == Tok::eq) {
            if (std::isinf(v)) return fail(line, "column " + quote(nm) + " fixed at infinity");
            lo = hi = v;
        } else if (r == Tok::le) {
            if (v == -inf) return fail(line, "upper bound -inf on column " + quote(nm));
            hi = v;
        } else {
            if (v == inf) return fail(line, "lower bound +inf on column " + quote(nm));
            lo = v;
        }
        return true;
    }

    static Tok::K reversed(Tok::K r) { return r == Tok::le ? Tok::ge : r == Tok::ge ? Tok::le : r; }

    bool bound() {
        const int line = tk[p].line;
        if (tk[p].k == Tok::name && !is_inf_word(tk[p].s)) {
            const int j = col(tk[p++].s);
            if (tk[p].k == Tok::name && lower(tk[p].s) == "free") {
                ++p;
                g.col_lo[size_t(j)] = -inf, g.col_hi[size_t(j)] = inf;
                return true;
            }
            if (!rel(tk[p])) return fail("expected <=, >=, = or free after the column");
            const Tok::K r = tk[p++].k;
            double v = 0;
            return constant(v) && set_bound(line, j, r, v);
        }
        double v1 = 0;
        if (!constant(v1)) return false;
        if (!rel(tk[p])) return fail("expected <=, >= or =");
        const Tok::K r1 = tk[p++].k;
        if (tk[p].k != Tok::name) return fail("expected a column");
        const int j = col(tk[p++].s);
        if (!rel(tk[p])) return set_bound(line, j, reversed(r1), v1);
        const Tok::K r2 = tk[p++].k;
        double v2 = 0;
        if (!constant(v2)) return false;
        if (r1 != r2 || r1 == Tok::eq)
            return fail(line, "a bound range is lo <= column <= hi (or with >=)");
        return set_bound(line, j, reversed(r1), v1) && set_bound(line, j, r2, v2);
    }

    bool read(const std::string& text) {
        std::string_view t = after_bom(text);
        // The name, as CPLEX writes it, in a first comment "\Problem name: ...".
        {
            Lines ls{t};
            std::string_view l;
            while (ls.next(l) && trim(l).empty()) {}
            const std::string_view tag = "\\problem name:";
            if (l.size() >= tag.size() && lower(l.substr(0, tag.size())) == tag) {
                std::string_view nm = trim(l.substr(tag.size()));
                if (nm.size() <= NAME_LEN && !has_control(nm)) g.name = std::string(nm);
            }
        }
        if (!lex(t)) return false;
        size_t len = 1;
        const Lsec s0 = section(0, &len);
        if (s0 != Lsec::max && s0 != Lsec::min)
            return fail("the file must begin with Maximize or Minimize");
        g.max = s0 == Lsec::max;
        p += len;
        if (!objective()) return false;
        int stage = 0; // 1 after Subject To, 2 after Bounds
        for (;;) {
            const Lsec s = section(p, &len);
            const std::string word(tk[p].s);
            switch (s) {
            case Lsec::st:
                if (stage >= 1) return fail("a second constraints section, or one after Bounds");
                stage = 1, p += len;
                while (!stop())
                    if (!constraint()) return false;
                break;
            case Lsec::bounds:
                if (stage >= 2) return fail("a second Bounds section");
                stage = 2, p += len;
                while (!stop())
                    if (!bound()) return false;
                break;
            case Lsec::integer:
                return fail("integer variables are not supported (" + quote(word) + " section)");
            case Lsec::semi: return fail("semi-continuous variables are not supported");
            case Lsec::sos: return fail("SOS constraints are not supported");
            case Lsec::end: return true;
            case Lsec::max:
            case Lsec::min: return fail("a second objective");
            case Lsec::none:
                if (tk[p].k == Tok::end) return fail("no End: the file ends early");
                return fail("unexpected " +
                            (tk[p].s.empty() ? std::string("symbol") : quote(tk[p].s)));
            }
        }
    }
};

// ---------------------------------------------------------------------------------------
// Writers

enum class Rule { fixed, free, lp };

bool lp_reserved(const std::string& s) {
    return one_of(lower(s), {"max",      "maximize", "maximise", "maximum", "min",     "minimize",
                             "minimise", "minimum",  "st",       "s.t.",    "st.",     "subject",
                             "such",     "bounds",   "bound",    "free",    "inf",     "infinity",
                             "end",      "general",  "generals", "gen",     "integer", "integers",
                             "binary",   "binaries", "bin",      "semi",    "semis",   "sos"});
}

bool fits(const std::string& s, Rule r) {
    if (s.empty() || s.size() > (r == Rule::fixed ? 8 : NAME_LEN)) return false;
    if (r != Rule::lp) {
        // A field beginning with '$' is a comment to GLPK; 'MARKER' begins a marker record.
        if (s[0] == '$' || s == "'MARKER'") return false;
        for (unsigned char c : s)
            if (c <= 0x20 || c >= 0x7F) return false;
        return true;
    }
    if (!lp_start(static_cast<unsigned char>(s[0]))) return false;
    for (unsigned char c : s)
        if (c >= 0x80 || !lp_char(c)) return false;
    return !lp_reserved(s);
}

std::string fresh(const std::string& base, std::unordered_set<std::string>& used) {
    std::string s = base;
    for (int k = 1; used.count(s); ++k) s = base + "_" + std::to_string(k);
    used.insert(s);
    return s;
}

// The names as the format can hold them: each wanted name that fits and is the first of its
// spelling, the others their fallback made unique.
std::vector<std::string> names_for(const std::vector<std::pair<std::string, std::string>>& want,
                                   Rule r, std::unordered_set<std::string>& used) {
    std::vector<std::string> out(want.size());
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

std::string pad(const std::string& s, size_t w) {
    return s.size() >= w ? s : s + std::string(w - s.size(), ' ');
}
std::string rjust(const std::string& s, size_t w) {
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

std::string printable(const std::string& s) {
    std::string o = s;
    for (char& c : o)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '_';
    return o;
}

// The columns of each row turned into the rows of each column, repeats summed.
std::vector<Row> by_column(const General& g) {
    std::vector<Row> by(g.cols.size());
    for (size_t i = 0; i < g.a.size(); ++i)
        for (auto [j, v] : g.a[i]) {
            Row& r = by[size_t(j)];
            if (!r.empty() && r.back().first == int(i))
                r.back().second += v;
            else
                r.push_back({int(i), v});
        }
    return by;
}

} // namespace

std::optional<Format> sniff(const std::string& text) {
    std::string_view t = after_bom(text);
    // The program's own: a criterion of at most 3 letters and the two sizes.
    {
        std::vector<std::string_view> w;
        size_t i = 0;
        while (w.size() < 3 && i < t.size()) {
            while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
            size_t b = i;
            while (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i]))) ++i;
            if (i > b) w.push_back(t.substr(b, i - b));
        }
        auto integer = [](std::string_view s) {
            if (s.size() > 1 && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
            return !s.empty() && std::all_of(s.begin(), s.end(), digit);
        };
        if (w.size() == 3 && w[0].size() <= 3 && integer(w[1]) && integer(w[2])) return Format::own;
    }
    Lines ls{t};
    std::string_view l;
    bool found = false;
    // The first line that is no comment decides between LP and MPS.
    while (!found && ls.next(l)) {
        std::string_view s = trim(l);
        if (s.empty() || s[0] == '\\' || l[0] == '*') continue;
        std::string first = lower(words(s)[0]);
        if (one_of(first, {"max", "maximize", "maximise", "maximum", "min", "minimize", "minimise",
                           "minimum"}))
            return Format::cplex;
        if (l[0] == ' ' || l[0] == '\t' || !one_of(first, {"name", "rows", "objsense", "objsens"}))
            return std::nullopt;
        found = true;
    }
    if (!found) return std::nullopt;
    // MPS: fixed when every record keeps to the fixed columns.
    ls = Lines{t};
    bool sense = false;
    while (ls.next(l)) {
        if (trim(l).empty() || l[0] == '*') continue;
        if (l[0] != ' ' && l[0] != '\t') {
            sense = upper(words(l)[0]).rfind("OBJSENS", 0) == 0;
            continue;
        }
        if (!sense && off_layout(l)) return Format::freemps;
    }
    return Format::mps;
}

bool read_mps(const std::string& text, bool free, General& g, std::string& why) {
    MpsReader r(free, why);
    if (!r.read(text)) return false;
    g = std::move(r.g);
    return true;
}

bool read_cplex(const std::string& text, General& g, std::string& why) {
    LpReader r(why);
    if (!r.read(text)) return false;
    g = std::move(r.g);
    return true;
}

bool read_own(const std::string& text, General& g, std::string& why) {
    auto p = std::make_unique<Problem>();
    std::string w;
    if (!read_problem(*p, text, &w)) {
        why = cp::to_utf8(w);
        return false;
    }
    g = from_problem(*p);
    return true;
}

bool read_as(const std::string& text, Format f, General& g, std::string& why) {
    switch (f) {
    case Format::own: return read_own(text, g, why);
    case Format::mps: return read_mps(text, false, g, why);
    case Format::freemps: return read_mps(text, true, g, why);
    case Format::cplex: return read_cplex(text, g, why);
    }
    return false;
}

std::string write_mps(const General& g, bool free) {
    const Rule rule = free ? Rule::free : Rule::fixed;
    std::unordered_set<std::string> used_r, used_c;
    const std::vector<std::string> rn = names_for(g.rows, "R", rule, used_r);
    const std::vector<std::string> cn = names_for(g.cols, "C", rule, used_c);
    const std::string obj = fresh("obj", used_r);
    const std::string cst = g.c0 != 0 ? fresh("const", used_c) : "";
    const std::vector<Row> by = by_column(g);
    auto value = [&](double v) { return free ? num(v) : rjust(num12(v), 12); };
    // One entry: "    name      row       value", or " name row value".
    auto entry = [&](std::string& out, const std::string& a, const std::string& b, double v) {
        out += free ? " " + a + " " + b + " " + num(v)
                    : "    " + pad(a, 8) + "  " + pad(b, 8) + "  " + value(v);
        out += '\n';
    };
    std::string out;
    std::string title = printable(g.name);
    if (!free && title.size() > 8) title.resize(8);
    out += title.empty() ? "NAME\n" : (free ? "NAME " : "NAME          ") + title + "\n";
    if (g.max) out += "OBJSENSE\n    MAX\n";
    out += "ROWS\n";
    out += (free ? " N " : " N  ") + obj + "\n";
    std::string rhs, ranges;
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        char t;
        double b = 0;
        if (lo == -inf && hi == inf)
            t = 'N';
        else if (lo == -inf)
            t = 'L', b = hi;
        else if (hi == inf || lo == hi)
            t = hi == inf ? 'G' : 'E', b = lo;
        else {
            t = 'G', b = lo;
            entry(ranges, "RNG", rn[i], hi - lo);
        }
        out += std::string(" ") + t + (free ? " " : "  ") + rn[i] + "\n";
        if (t != 'N' && b != 0) entry(rhs, "RHS", rn[i], b);
    }
    out += "COLUMNS\n";
    for (size_t j = 0; j < g.cols.size(); ++j) {
        // A column with no entry at all must still be named.
        if (g.c[j] != 0 || by[j].empty()) entry(out, cn[j], obj, g.c[j]);
        for (auto [i, v] : by[j]) entry(out, cn[j], rn[size_t(i)], v);
    }
    if (!cst.empty()) entry(out, cst, obj, g.c0);
    if (!rhs.empty()) out += "RHS\n" + rhs;
    if (!ranges.empty()) out += "RANGES\n" + ranges;
    std::string bounds;
    auto bound = [&](const char* t, const std::string& col, const double* v) {
        if (free)
            bounds += std::string(" ") + t + " BND " + col + (v ? " " + num(*v) : "");
        else
            bounds +=
                std::string(" ") + t + " BND       " + (v ? pad(col, 8) + "  " + value(*v) : col);
        bounds += '\n';
    };
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const double lo = g.col_lo[j], hi = g.col_hi[j];
        if (lo == hi) {
            bound("FX", cn[j], &lo);
        } else if (lo == -inf && hi == inf) {
            bound("FR", cn[j], nullptr);
        } else if (lo == -inf) {
            bound("MI", cn[j], nullptr);
            bound("UP", cn[j], &hi);
        } else {
            // A lower bound 0 is written when the upper one is negative, which would open it.
            if (lo != 0 || hi < 0) bound("LO", cn[j], &lo);
            if (hi != inf) bound("UP", cn[j], &hi);
        }
    }
    if (!cst.empty()) {
        const double one = 1;
        bound("FX", cst, &one);
    }
    if (!bounds.empty()) out += "BOUNDS\n" + bounds;
    out += "ENDATA\n";
    return out;
}

std::string write_cplex(const General& g) {
    std::unordered_set<std::string> used_r, used_c;
    const std::vector<std::string> cn = names_for(g.cols, "C", Rule::lp, used_c);
    // A row with two sides is two constraints, the second named for the first.
    std::vector<std::pair<std::string, std::string>> want;
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        if (lo == -inf && hi == inf) continue;
        const std::string fb = "R" + std::to_string(i + 1);
        want.push_back({g.rows[i], fb});
        if (lo != -inf && hi != inf && lo != hi) want.push_back({g.rows[i] + "_hi", fb + "_hi"});
    }
    const std::vector<std::string> rn = names_for(want, Rule::lp, used_r);
    const std::string obj = fresh("obj", used_r);
    const std::string cst = g.c0 != 0 ? fresh("const", used_c) : "";

    std::string out;
    if (!g.name.empty()) out += "\\Problem name: " + printable(g.name) + "\n";
    out += g.max ? "Maximize\n" : "Minimize\n";
    // Long expressions go on over lines that begin with a sign, never with a name.
    auto term = [&](double v, const std::string& name) {
        std::string t = (std::signbit(v) ? " - " : " + ") + num(std::fabs(v)) + " " + name;
        const size_t nl = out.rfind('\n');
        if (out.size() - (nl == std::string::npos ? 0 : nl + 1) + t.size() > 200) out += "\n ";
        out += t;
    };
    out += " " + obj + ":";
    // Every column, in order, so that the reader meets them in the order they have.
    for (size_t j = 0; j < g.cols.size(); ++j) term(g.c[j], cn[j]);
    if (!cst.empty()) term(g.c0, cst);
    out += "\nSubject To\n";
    size_t k = 0;
    auto row = [&](size_t i, const char* rel, double b) {
        out += " " + rn[k++] + ":";
        for (auto [j, v] : g.a[i]) term(v, cn[size_t(j)]);
        if (g.a[i].empty() && !cn.empty()) term(0, cn[0]);
        out += std::string(" ") + rel + " " + num(b) + "\n";
    };
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        if (lo == -inf && hi == inf) continue;
        if (lo == hi)
            row(i, "=", lo);
        else {
            if (lo != -inf) row(i, ">=", lo);
            if (hi != inf) row(i, "<=", hi);
        }
    }
    std::string bounds;
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const double lo = g.col_lo[j], hi = g.col_hi[j];
        const std::string& c = cn[j];
        if (lo == hi)
            bounds += " " + c + " = " + num(lo) + "\n";
        else if (lo == -inf && hi == inf)
            bounds += " " + c + " free\n";
        else if (lo == -inf)
            bounds += " -inf <= " + c + " <= " + num(hi) + "\n";
        else if (hi == inf) {
            if (lo != 0) bounds += " " + c + " >= " + num(lo) + "\n";
        } else
            bounds += " " + num(lo) + " <= " + c + " <= " + num(hi) + "\n";
    }
    if (!cst.empty()) bounds += " " + cst + " = 1\n";
    if (!bounds.empty()) out += "Bounds\n" + bounds;
    out += "End\n";
    return out;
}

bool write_as(const General& g, Format f, std::string& out, std::string& why) {
    switch (f) {
    case Format::own: {
        auto p = std::make_unique<Problem>();
        Mapping map;
        if (!to_problem(g, *p, map, why)) return false;
        out = write_problem(*p);
        return true;
    }
    case Format::mps: out = write_mps(g, false); return true;
    case Format::freemps: out = write_mps(g, true); return true;
    case Format::cplex:
        // Every term of an LP file is a variable's: with none there is no objective to write.
        if (g.cols.empty()) {
            why = "a problem without variables has no LP form";
            return false;
        }
        out = write_cplex(g);
        return true;
    }
    return false;
}

namespace {

using Kind = Mapping::Kind;

bool consistent(const General& g) {
    const size_t nc = g.cols.size(), nr = g.rows.size();
    if (g.c.size() != nc || g.col_lo.size() != nc || g.col_hi.size() != nc || g.a.size() != nr ||
        g.row_lo.size() != nr || g.row_hi.size() != nr)
        return false;
    for (const Row& r : g.a)
        for (auto [j, v] : r)
            if (j < 0 || size_t(j) >= nc) return false;
    return true;
}

// Each column's place in the program's form, and the size that form takes: n columns, m rows.
bool map_columns(const General& g, Mapping& mp, long& n, long& m, std::string& why) {
    const size_t nc = g.cols.size();
    mp.cols.resize(nc);
    for (size_t j = 0; j < nc; ++j) {
        const double lo = g.col_lo[j], hi = g.col_hi[j];
        Mapping::Col& c = mp.cols[j];
        if (std::isnan(lo) || std::isnan(hi) || lo == inf || hi == -inf) {
            why = "column " + quote(g.cols[j]) + " has no bound that can hold";
            return false;
        }
        if (lo == hi)
            c = {Kind::fixed, 0, lo};
        else if (lo != -inf) {
            c = {Kind::shift, int(++n), lo};
            if (hi != inf) ++m;
        } else if (hi != inf)
            c = {Kind::mirror, int(++n), hi};
        else
            c = {Kind::split, int(n + 1), 0}, n += 2;
    }
    return true;
}

bool count_rows(const General& g, long& m, std::string& why) {
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        if (std::isnan(lo) || std::isnan(hi) || lo == inf || hi == -inf) {
            why = "row " + quote(g.rows[i]) + " has no side that can hold";
            return false;
        }
        m += lo == -inf && hi == inf ? 0 : lo == -inf || hi == inf || lo == hi ? 1 : 2;
    }
    return true;
}

bool size_fits(long m, long n, std::string& why) {
    if (m > MAXM || n > MAXN) {
        why = "the problem takes " + std::to_string(m) + " constraints and " + std::to_string(n) +
              " variables in the program's form (x >= 0); at most " + std::to_string(MAXM) +
              " and " + std::to_string(MAXN) + " are possible";
        return false;
    }
    if (m == 0 || n == 0) {
        why = m == 0 ? "the problem has no constraint that bounds anything"
                     : "the problem has no variable that is not fixed";
        return false;
    }
    return true;
}

// The objective over the program's columns; the fixed and shifted columns' part goes into
// the constant.
void put_objective(const General& g, const Mapping& mp, Problem& s) {
    double c0 = g.c0;
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const Mapping::Col& c = mp.cols[j];
        const double cj = g.c[j];
        switch (c.kind) {
        case Kind::shift: s.c[c.j] = cj; break;
        case Kind::mirror: s.c[c.j] = -cj; break;
        case Kind::split: s.c[c.j] = cj, s.c[c.j + 1] = -cj; break;
        case Kind::fixed: break;
        }
        if (c.kind != Kind::split && cj != 0) c0 += cj * c.v;
    }
    s.c[s.n + 1] = c0;
}

// The rows: g's own, then an upper bound's row for each shifted column that has one.
void put_rows(const General& g, const Mapping& mp, Problem& s) {
    const int n = s.n;
    int i2 = 0;
    auto emit = [&](const char* rel, double b) {
        ++i2;
        std::strcpy(s.s[i2], rel);
        s.b[i2] = b;
        return i2;
    };
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        if (lo == -inf && hi == inf) continue;
        double row[ECOLS]{};
        double k = 0; // what the fixed, shifted and mirrored columns put into the row
        for (auto [j, v] : g.a[i]) {
            const Mapping::Col& c = mp.cols[size_t(j)];
            switch (c.kind) {
            case Kind::shift: row[c.j] += v; break;
            case Kind::mirror: row[c.j] -= v; break;
            case Kind::split: row[c.j] += v, row[c.j + 1] -= v; break;
            case Kind::fixed: break;
            }
            if (c.kind != Kind::split && v != 0) k += v * c.v;
        }
        auto put = [&](int r) { std::copy(row + 1, row + n + 1, s.a[r] + 1); };
        if (lo == hi)
            put(emit("==", lo - k));
        else {
            if (lo != -inf) put(emit(">=", lo - k));
            if (hi != inf) put(emit("<=", hi - k));
        }
    }
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const Mapping::Col& c = mp.cols[j];
        if (c.kind == Kind::shift && g.col_hi[j] != inf)
            s.a[emit("<=", g.col_hi[j] - c.v)][c.j] = 1;
    }
}

// What the methods would take for infinity, or a save could not write, is refused now.
bool values_fit(const Problem& s, std::string& why) {
    bool bad = !storable(s.c[s.n + 1]);
    for (int j = 1; j <= s.n; ++j) bad |= !storable(s.c[j]);
    for (int i = 1; i <= s.m; ++i) {
        bad |= !storable(s.b[i]);
        for (int j = 1; j <= s.n; ++j) bad |= !storable(s.a[i][j]);
    }
    if (bad)
        why = "a value of 1e30 or more (the methods' infinity) in the program's form of the "
              "problem";
    return !bad;
}

// Names: a shifted (by other than 0) or mirrored column is x', a split one x+ and x-.
void put_names(const General& g, const Mapping& mp, Problem& s) {
    auto name = [&](size_t j, const char* mark) {
        std::string nm = cp::from_utf8(g.cols[j]);
        // A names file holds names between blanks.
        for (char& ch : nm)
            if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7F) ch = '_';
        const size_t room = 40 - std::strlen(mark);
        if (nm.empty()) return nm;
        if (nm.size() > room) nm.resize(room);
        return nm + mark;
    };
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const Mapping::Col& c = mp.cols[j];
        switch (c.kind) {
        case Kind::shift: s.namex[c.j] = name(j, c.v != 0 ? "'" : ""); break;
        case Kind::mirror: s.namex[c.j] = name(j, "'"); break;
        case Kind::split:
            s.namex[c.j] = name(j, "+");
            s.namex[c.j + 1] = name(j, "-");
            break;
        case Kind::fixed: break;
        }
    }
    s.lenx = 0;
    for (int j = 1; j <= s.n; ++j) s.lenx = std::max<int16_t>(s.lenx, int16_t(s.namex[j].size()));
}

} // namespace

bool to_problem(const General& g, Problem& p, Mapping& map, std::string& why) {
    if (!consistent(g)) {
        why = "inconsistent problem data";
        return false;
    }
    Mapping mp;
    long n = 0, m = 0;
    if (!map_columns(g, mp, n, m, why) || !count_rows(g, m, why) || !size_fits(m, n, why))
        return false;
    auto q = std::make_unique<Problem>();
    Problem& s = *q;
    s.name_task = p.name_task;
    std::strcpy(s.tip, g.max ? "max" : "min");
    s.pr = g.max ? -1 : 1;
    s.m = int16_t(m), s.n = int16_t(n);
    put_objective(g, mp, s);
    put_rows(g, mp, s);
    if (!values_fit(s, why)) return false;
    put_names(g, mp, s);
    for (int i = 1; i <= s.m; ++i) s.a[i][s.n + 1] = s.b[i];
    enter(s);
    restore(s);
    mp.m = int(m), mp.n = int(n);
    p = s;
    map = std::move(mp);
    return true;
}

std::vector<double> original_x(const Mapping& map, const double* xopt) {
    std::vector<double> x(map.cols.size());
    for (size_t k = 0; k < x.size(); ++k) {
        const Mapping::Col& c = map.cols[k];
        switch (c.kind) {
        case Mapping::Kind::shift: x[k] = c.v + xopt[c.j]; break;
        case Mapping::Kind::mirror: x[k] = c.v - xopt[c.j]; break;
        case Mapping::Kind::split: x[k] = xopt[c.j] - xopt[c.j + 1]; break;
        case Mapping::Kind::fixed: x[k] = c.v; break;
        }
    }
    return x;
}

General from_problem(const Problem& p) {
    const Entered& e = p.ent;
    General g;
    g.max = e.pr != 1;
    for (int j = 1; j <= e.n; ++j) {
        // The names belong to the problem's columns, the names file's as read.
        g.cols.push_back(p.namex[j].empty() ? "x" + std::to_string(j) : cp::to_utf8(p.namex[j]));
        g.c.push_back(e.c[j]);
    }
    g.c0 = e.c[e.n + 1];
    g.col_lo.assign(size_t(e.n), 0);
    g.col_hi.assign(size_t(e.n), inf);
    for (int i = 1; i <= e.m; ++i) {
        g.rows.push_back("r" + std::to_string(i));
        Row r;
        for (int j = 1; j <= e.n; ++j)
            if (e.a[i][j] != 0) r.push_back({j - 1, e.a[i][j]});
        g.a.push_back(std::move(r));
        const bool le = is_le(e.s[i]), ge = !le && is_ge(e.s[i]);
        g.row_lo.push_back(le ? -inf : e.b[i]);
        g.row_hi.push_back(ge ? inf : e.b[i]);
    }
    return g;
}

} // namespace lp
