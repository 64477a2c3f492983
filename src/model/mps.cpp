// MPS files, fixed and free. The reader trusts nothing in the text: every field is checked,
// nothing is allocated beyond what the text itself holds, and a failed read leaves the
// problem untouched. Reasons are in English.
#include "model/format_text.h"
#include "model/formats.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace lp {

namespace fmt {

// Fixed MPS: field k in columns FB[k]..FE[k]; every column between them blank, and those
// after the last field up to 72 (73 on are card sequence numbers).
constexpr int FB[7] = {0, 2, 5, 15, 25, 40, 50};
constexpr int FE[7] = {0, 3, 12, 22, 36, 47, 61};

// The columns up to 72 that lie between and after the fields, and so must be blank: a mask
// of 0xFF bytes, eight columns a word.
struct Gaps {
    uint64_t word[9]{};
    constexpr Gaps() {
        for (int c = 1; c <= 72; ++c) {
            bool field = false;
            for (int k = 1; k <= 6; ++k) field |= c >= FB[k] && c <= FE[k];
            if (!field) word[(c - 1) / 8] |= uint64_t(0xFF) << (8 * ((c - 1) % 8));
        }
    }
};
constexpr Gaps GAPS;
constexpr uint64_t SPACES = 0x2020202020202020ull, TABS = 0x0909090909090909ull;

// Each field's columns, a bit a column (bit c for column c + 1): every field ends before 64.
struct Fields {
    uint64_t mask[7]{};
    constexpr Fields() {
        for (int k = 1; k <= 6; ++k)
            for (int c = FB[k]; c <= FE[k]; ++c) mask[k] |= uint64_t(1) << (c - 1);
    }
};
constexpr Fields FIELDS;

// The first 72 columns of a record, eight a word (column 8w + b + 1 in byte b of word w,
// counted from the low end), the columns past its end blank. A word that runs past the
// record is read from the text where the text goes on (up to end), and blanked beyond it.
struct Card {
    uint64_t w[9] = {SPACES, SPACES, SPACES, SPACES, SPACES, SPACES, SPACES, SPACES, SPACES};
    size_t used = 0; // the words the record reaches into; the others are blank
    Card() = default;
    Card(std::string_view l, const char* end) {
        const char* p = l.data();
        const size_t n = l.size();
        used = ((n < 72 ? n : 72) + 7) / 8;
        for (size_t k = 0; k < used; ++k) {
            const size_t at = 8 * k;
            uint64_t x = SPACES;
            if (at + 8 <= n || p + at + 8 <= end) { // at < n: the record reaches into it
                std::memcpy(&x, p + at, 8);
                if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
                if (at + 8 > n) {
                    const uint64_t keep = (uint64_t(1) << (8 * (n - at))) - 1;
                    x = (x & keep) | (SPACES & ~keep);
                }
            } else {
                for (size_t c = at; c < n; ++c)
                    x = (x & ~(uint64_t(0xFF) << (8 * (c - at)))) |
                        uint64_t(static_cast<unsigned char>(p[c])) << (8 * (c - at));
            }
            w[k] = x;
        }
    }
};

// The column (1-based) of the card that breaks the fixed layout, 0 when it keeps to it:
// eight columns a step; the column itself is searched only when the record strays.
static int off_card(const Card& k, std::string_view l) {
    uint64_t any = 0;
    for (size_t w = 0; w < k.used; ++w) any |= (k.w[w] ^ SPACES) & GAPS.word[w];
    if (!any) return 0;
    const size_t end = l.size() < 72 ? l.size() : 72;
    for (size_t c = 0; c < end; ++c)
        if ((GAPS.word[c / 8] >> (8 * (c % 8)) & 0xFF) && l[c] != ' ') return int(c) + 1;
    return 0;
}

int off_layout(std::string_view l) { return off_card(Card(l, l.data() + l.size()), l); }

// A '$' that begins field 3 or 5 begins a comment, as GLPK writes one after the value of an
// empty column: the record ends before it.
std::string_view fixed_comment_cut(std::string_view l) {
    auto gap = [&](size_t from, size_t n) {
        for (size_t c = from; c < from + n; ++c)
            if (l[c] != ' ' && l[c] != '\t') return false;
        return true;
    };
    if (l.size() > 39 && l[39] == '$' && gap(36, 3)) return l.substr(0, 39);
    if (l.size() > 14 && l[14] == '$' && gap(12, 2)) return l.substr(0, 14);
    return l;
}

bool objsense_header(std::string_view l) { return upper(words(l)[0]).rfind("OBJSENS", 0) == 0; }

// The fields of a fixed record, each trimmed of blanks and tabs: from a map of the columns
// that hold anything else, a bit a column, each field from its first to its last marked
// column. Cut when asked for, so that no field goes through memory on its way.
class FixedFields {
  public:
    FixedFields(const Card& k, std::string_view l) : l_(l) {
        constexpr uint64_t LOW = 0x7F7F7F7F7F7F7F7Full, HIGH = 0x8080808080808080ull;
        // The high bit of each byte that is not 0.
        auto nonzero = [](uint64_t v) { return (((v & LOW) + LOW) | v) & HIGH; };
        for (size_t w = 0; w < k.used && w < 8; ++w) {
            const uint64_t x = k.w[w];
            const uint64_t m = nonzero(x ^ SPACES) & nonzero(x ^ TABS);
            // Byte b's high bit to bit b.
            marks_ |= (((m >> 7) * 0x0102040810204080ull) >> 56) << (8 * w);
        }
    }
    bool empty(int f) const { return !(marks_ & FIELDS.mask[f]); }
    std::string_view operator[](int f) const {
        const uint64_t in = marks_ & FIELDS.mask[f];
        if (!in) return {};
        const int a = std::countr_zero(in), z = 63 - std::countl_zero(in);
        return l_.substr(size_t(a), size_t(z - a + 1));
    }

  private:
    std::string_view l_;
    uint64_t marks_ = 0;
};

} // namespace fmt

namespace {

using namespace fmt;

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

std::string_view fixed_field(std::string_view l, int k) {
    size_t b = size_t(FB[k]) - 1;
    if (b >= l.size()) return {};
    return trim(l.substr(b, size_t(FE[k] - FB[k] + 1)));
}

// A set of (row, column) keys in one array, open addressing: a node per entry would cost
// more than the rest of the reading. At most four slots a key, so its size follows the text.
class Pairs {
  public:
    // False when the key is in already.
    bool insert(uint64_t key) {
        if (2 * (used + 1) > slot.size()) grow();
        if (!put(slot, bits, key)) return false;
        ++used;
        return true;
    }

  private:
    static constexpr uint64_t EMPTY = ~uint64_t(0); // no key: rows are far fewer than 2^32
    std::vector<uint64_t> slot;
    size_t used = 0;
    int bits = 0; // slot.size() is 2^bits
    // The top bits of the product: they depend on both halves of the key.
    static bool put(std::vector<uint64_t>& s, int bits, uint64_t key) {
        const size_t mask = s.size() - 1;
        for (size_t h = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));; h = (h + 1) & mask) {
            if (s[h] == key) return false;
            if (s[h] == EMPTY) {
                s[h] = key;
                return true;
            }
        }
    }
    void grow() {
        const int nb = slot.empty() ? 6 : bits + 1;
        std::vector<uint64_t> n(size_t(1) << nb, EMPTY);
        for (uint64_t k : slot)
            if (k != EMPTY) put(n, nb, k);
        slot.swap(n);
        bits = nb;
    }
};

bool blank(std::string_view l) {
    for (char c : l)
        if (c != ' ' && c != '\t') return false;
    return true;
}

enum class Sec { none, objsense, rows, columns, rhs, ranges, bounds };

struct MpsReader {
    MpsReader(bool free_, std::string& why_) : free(free_), why(why_) {}
    bool free;
    // Fixed MPS that stops at the first record that would make sniff say free MPS (stray).
    bool watch = false, stray = false;
    std::string& why;
    General g;
    int line = 0;
    Sec sec = Sec::none;
    bool seen[7]{};
    bool sense_read = false;
    // Rows by name: their index, OBJ for the objective, FREE for the other N rows.
    static constexpr int OBJ = -1, FREE = -2;
    // Looked up by the field itself, with no string made for it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const {
            uint64_t h = 0xcbf29ce484222325ull; // FNV-1a: names are short
            for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
            return size_t(h);
        }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> rowix, colix;
    // The column of the last COLUMNS record: a column's records come one after another.
    std::string_view last_col;
    int last_i = -1; // the last row found by name
    int last_j = -1;
    std::vector<char> type;
    std::vector<double> rhs, rng;
    std::vector<char> has_rhs, has_rng, lo_given;
    // The (row, column) pairs given. While each column's records come in one run, as files
    // write them, a row's last column tells whether the pair is there; once a column comes
    // back after another, every pair goes into a set.
    std::vector<int> row_last;   // per row: the column of its last entry, -1 for none
    std::vector<char> obj_given; // per column: its objective value was given
    bool scattered = false;
    Pairs entries;
    std::vector<std::string_view> f; // the record's fields, kept to spare an allocation each
    bool c0_given = false;
    bool have_obj = false;
    bool set_seen[3]{};
    std::string set_name[3]; // the one RHS, RANGES and BOUNDS vector
    // What the program's own comments say: a maximisation written negated, names renamed.
    bool negated = false;
    struct Rename {
        char what; // 'n'ame, 'r'ow, 'c'olumn
        std::string as, was;
    };
    std::vector<Rename> renames;

    void own_comment(std::string_view l) {
        std::string_view rest = l.substr(std::strlen(MARK));
        if (rest.substr(0, std::strlen(NEGATED_KEY)) == NEGATED_KEY) {
            negated = true;
            return;
        }
        const size_t sp = rest.find(' ');
        if (sp == std::string_view::npos) return;
        const std::string_view what = rest.substr(0, sp);
        rest.remove_prefix(sp + 1);
        const size_t sp2 = rest.find(' ');
        if (sp2 == std::string_view::npos || sp2 == 0 || sp2 + 1 >= rest.size()) return;
        const std::string_view was = rest.substr(sp2 + 1);
        if (was.size() > NAME_LEN || has_control(was)) return;
        if (what == "name" || what == "row" || what == "column")
            renames.push_back({what[0], std::string(rest.substr(0, sp2)), std::string(was)});
    }

    void take_back() {
        if (negated && !seen[int(Sec::objsense)]) {
            g.max = true;
            for (double& v : g.c) v = v == 0 ? 0.0 : -v;
            g.c0 = g.c0 == 0 ? 0.0 : -g.c0;
        }
        for (const Rename& r : renames) {
            if (r.what == 'n') {
                if (g.name == r.as) g.name = r.was;
            } else if (r.what == 'r') {
                auto it = rowix.find(r.as);
                if (it != rowix.end() && it->second >= 0) g.rows[size_t(it->second)] = r.was;
            } else if (auto it = colix.find(r.as); it != colix.end()) {
                g.cols[size_t(it->second)] = r.was;
            }
        }
    }

    static uint64_t pair_key(int i, int j) { return (uint64_t(uint32_t(i)) << 32) | uint32_t(j); }

    void scatter() {
        scattered = true;
        for (size_t i = 0; i < g.a.size(); ++i)
            for (auto [j, v] : g.a[i]) entries.insert(pair_key(int(i), j));
    }

    // False when row i (or OBJ) has a value of column j already.
    bool first_pair(int i, int j) {
        if (i == OBJ) {
            if (obj_given[size_t(j)]) return false;
            obj_given[size_t(j)] = 1;
            return true;
        }
        if (scattered) return entries.insert(pair_key(i, j));
        if (row_last[size_t(i)] == j) return false;
        row_last[size_t(i)] = j;
        return true;
    }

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
        // Files list a column's rows, and the right-hand sides, mostly in the rows' order:
        // the row after the last one found is tried before the table.
        const size_t next = size_t(last_i + 1) < g.rows.size() ? size_t(last_i + 1) : 0;
        if (next < g.rows.size() && g.rows[next] == s) {
            i = last_i = int(next);
            return true;
        }
        auto it = rowix.find(s);
        if (it == rowix.end()) return fail("unknown row " + quote(s));
        i = it->second;
        if (i >= 0) last_i = i;
        return true;
    }

    bool col_of(std::string_view s, int& j) {
        auto it = colix.find(s);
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
        row_last.push_back(-1);
        rhs.push_back(0), rng.push_back(0);
        has_rhs.push_back(0), has_rng.push_back(0);
        return true;
    }

    bool column_record(const std::vector<std::string_view>& f) {
        // f: column, row, value[, row, value]
        if (f.size() != 3 && f.size() != 5)
            return fail("a COLUMNS record is a column and "
                        "one or two pairs of row and value");
        int j;
        if (last_j >= 0 && f[0] == last_col) {
            j = last_j; // its name was checked on its first record
        } else if (!name_ok(f[0], "column")) {
            return false;
        } else if (auto it = colix.find(f[0]); it != colix.end()) {
            j = it->second;
            if (!scattered) scatter();
        } else {
            j = int(g.cols.size());
            colix.emplace(std::string(f[0]), j);
            g.cols.emplace_back(f[0]);
            g.c.push_back(0);
            g.col_lo.push_back(0), g.col_hi.push_back(inf);
            lo_given.push_back(0);
            obj_given.push_back(0);
        }
        last_col = f[0], last_j = j;
        for (size_t k = 1; k + 1 < f.size(); k += 2) {
            int i = 0;
            double v = 0;
            if (!row_of(f[k], i) || !value(f[k + 1], v)) return false;
            if (i == FREE) continue;
            if (!first_pair(i, j))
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
                g.obj_rhs = v != 0;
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

    // The fields of a data record as the section reads them; in fixed MPS k is its card and
    // off the column that breaks the layout.
    bool record(std::string_view l, const Card& k, int off) {
        if (sec == Sec::objsense) {
            std::vector<std::string_view> w = words(l);
            if (sense_read || w.size() != 1) return fail("OBJSENSE takes one word, MAX or MIN");
            return sense(w[0]);
        }
        if (sec == Sec::none) return fail("a record outside any section");
        if (sec == Sec::columns) {
            // Marker records stray from the fixed columns as often as not: known by words.
            // Only a record that holds the word at all is split into words.
            std::vector<std::string_view> w;
            if (l.find("'MARKER'") != std::string_view::npos) w = words(l);
            if (w.size() >= 2 && w[1] == "'MARKER'")
                return fail("integer variables are not supported ('MARKER' record)");
        }
        f.clear();
        std::string_view btype;
        if (free) {
            f = words(l);
            for (size_t k = 1; k < f.size(); ++k)
                if (f[k][0] == '$') {
                    f.resize(k);
                    break;
                }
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
            if (off)
                return fail("column " + std::to_string(off) +
                            " must be blank in fixed MPS (is the file free MPS?)");
            const FixedFields fl(k, l);
            auto upto = [&](int from, int last) {
                while (last > from && fl.empty(last)) --last;
                for (int k = from; k <= last; ++k) f.push_back(fl[k]);
            };
            if (sec == Sec::rows) {
                f = {fl[1], fl[2]};
                if (!fl.empty(3) || !fl.empty(4) || !fl.empty(5) || !fl.empty(6))
                    return fail("text after the row name");
            } else if (sec == Sec::bounds) {
                btype = fl[1];
                if (!fl.empty(5) || !fl.empty(6)) return fail("text after the bound");
                f = {fl[2], fl[3]};
                if (!fl.empty(4)) f.push_back(fl[4]);
                std::string t = upper(btype);
                // A value after a bound that takes none is left as it is.
                if (f.size() == 3 && (t == "FR" || t == "MI" || t == "PL")) f.pop_back();
            } else {
                if (!fl.empty(1)) return fail("columns 2-3 must be blank here");
                upto(2, 6);
                // A column's later records may leave its name out: the field says whose.
                if (sec == Sec::columns && f[0].empty() && last_j >= 0 && f.size() > 1)
                    f[0] = last_col;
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
        const char* end = text.data() + text.size();
        std::string_view l;
        // Watching, the lines after the end or a fault are still looked at as sniff looks.
        bool done = false, ok = false;
        bool sense = false; // in what sniff takes for an OBJSENSE section
        while (ls.next(l)) {
            if (blank(l)) continue;
            if (l[0] == '*') {
                if (l.substr(0, std::strlen(MARK)) == MARK) own_comment(l);
                continue;
            }
            const bool data = l[0] == ' ' || l[0] == '\t';
            if (data && !free) l = fixed_comment_cut(l);
            const bool fixed = data && !free;
            const Card k = fixed ? Card(l, end) : Card();
            const int off = fixed ? off_card(k, l) : 0;
            if (watch) {
                if (!data)
                    sense = objsense_header(l);
                else if (off && !sense) {
                    stray = true;
                    return false;
                }
            }
            if (done) continue;
            line = ls.no;
            if (!data && upper(words(l)[0]) == "ENDATA") {
                ok = finish(), done = true;
                if (ok) take_back();
            } else if (!(data ? record(l, k, off) : header(l)))
                done = true;
            if (done && !watch) return ok;
        }
        if (done) return ok;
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

std::string pad(const std::string& s, size_t w) {
    return s.size() >= w ? s : s + std::string(w - s.size(), ' ');
}
std::string rjust(const std::string& s, size_t w) {
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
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

bool read_mps(const std::string& text, bool free, General& g, std::string& why) {
    MpsReader r(free, why);
    if (!r.read(text)) return false;
    g = std::move(r.g);
    return true;
}

bool read_mps_sniffed(const std::string& text, bool& free, General& g, std::string& why) {
    std::string w;
    MpsReader r(false, w);
    r.watch = true;
    const bool ok = r.read(text);
    free = r.stray;
    if (free) return read_mps(text, true, g, why);
    if (!ok) {
        why = w;
        return false;
    }
    g = std::move(r.g);
    return true;
}

std::string write_mps(const General& g, bool free, std::string* lost) {
    const Rule rule = free ? Rule::free : Rule::fixed;
    std::unordered_set<std::string> used_r, used_c;
    const std::vector<std::string> rn = names_for(g.rows, "R", rule, used_r);
    const std::vector<std::string> cn = names_for(g.cols, "C", rule, used_c);
    const std::string obj = fresh("obj", used_r);
    const std::string cst = g.c0 != 0 ? fresh("const", used_c) : "";
    const std::vector<Row> by = by_column(g);
    // What the file cannot carry: the largest relative change of a value, and where.
    double worst = 0;
    std::string worst_at;
    // The value of column a in row b (a vector's: of row b; a bound's, a empty: of column b).
    auto value = [&](double v, const std::string& a, const std::string& b) {
        std::string s = num12(v);
        const double back = std::strtod(s.c_str(), nullptr);
        const double d = back == v ? 0 : std::fabs(back - v) / std::fmax(std::fabs(v), 1e-300);
        if (d > worst) {
            worst = d;
            worst_at = a.empty()                  ? "the bound of column " + b
                       : a == "RHS" || a == "RNG" ? "row " + b
                                                  : "column " + a + " in row " + b;
            worst_at += ": " + num(v) + " as " + s;
        }
        return rjust(s, 12);
    };
    // A maximisation goes as the minimisation of -F, which every reader takes alike.
    const double sign = g.max ? -1 : 1;
    auto cost = [&](double v) { return v == 0 ? 0.0 : sign * v; };
    // One entry: "    name      row       value", or " name row value".
    auto entry = [&](std::string& out, const std::string& a, const std::string& b, double v) {
        out += free ? " " + a + " " + b + " " + num(v)
                    : "    " + pad(a, 8) + "  " + pad(b, 8) + "  " + value(v, a, b);
        out += '\n';
    };
    std::string out, renamed;
    int renames = 0;
    std::string title = printable(g.name);
    if (!free && title.size() > 8) title.resize(8);
    // Every reader takes a name; some fail on none.
    if (title.empty()) title = "PROBLEM";
    out += (free ? "NAME " : "NAME          ") + title + "\n";
    if (g.max) out += std::string(MARK) + NEGATED + "\n";
    auto map_back = [&](const char* what, const std::string& as, const std::string& was) {
        out += std::string(MARK) + what + " " + as + " " + was + "\n";
        if (renames++ == 0) renamed = std::string(what) + " " + quote(was) + " as " + as;
    };
    if (title != g.name && !g.name.empty() && !has_control(g.name)) map_back("name", title, g.name);
    for (size_t i = 0; i < g.rows.size(); ++i)
        if (rn[i] != g.rows[i]) map_back("row", rn[i], g.rows[i]);
    for (size_t j = 0; j < g.cols.size(); ++j)
        if (cn[j] != g.cols[j]) map_back("column", cn[j], g.cols[j]);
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
        if (g.c[j] != 0 || by[j].empty()) entry(out, cn[j], obj, cost(g.c[j]));
        for (auto [i, v] : by[j]) entry(out, cn[j], rn[size_t(i)], v);
    }
    if (!cst.empty()) entry(out, cst, obj, cost(g.c0));
    // Always: CLP refuses BOUNDS right after COLUMNS, and lp_solve then reads no bounds.
    out += "RHS\n" + rhs;
    if (!ranges.empty()) out += "RANGES\n" + ranges;
    std::string bounds;
    auto bound = [&](const char* t, const std::string& col, const double* v) {
        if (free)
            bounds += std::string(" ") + t + " BND " + col + (v ? " " + num(*v) : "");
        else
            bounds += std::string(" ") + t + " BND       " +
                      (v ? pad(col, 8) + "  " + value(*v, "", col) : col);
        bounds += '\n';
    };
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const double lo = g.col_lo[j], hi = g.col_hi[j];
        if (lo == hi) {
            bound("FX", cn[j], &lo);
        } else if (lo == -inf && hi == inf) {
            bound("FR", cn[j], nullptr);
        } else if (lo == -inf) {
            // MI, though PuLP's reader fails on it: GLPK refuses FR and then UP.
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
    if (lost) {
        lost->clear();
        if (renames)
            *lost = std::to_string(renames) + " name(s) the format cannot hold renamed (" +
                    renamed + "; the file's comments map them back)";
        if (worst > 0)
            *lost += (lost->empty() ? "" : "; ") +
                     std::string("values cut to the 12 columns of fixed MPS, the largest "
                                 "relative change ") +
                     num12(worst) + " (" + worst_at + ")";
    }
    return out;
}

} // namespace lp
