// Other tools' problem files: which format a text is in, each format read and written
// through the general problem, and the way between that problem and the program's own form.
// Reasons are in English (read_own's are the program's own).
#include "model/formats.h"

#include "model/files.h"
#include "model/format_text.h"
#include "platform/cp866.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace lp {

using namespace fmt;

// Recognises the format of a text, hands it to the matching reader or writer, and converts between
// General, with its free bounds and two-sided rows, and Problem, where each variable is x >= 0.
// sniff builds on sniff_start and only has to tell fixed from free MPS. read_as and write_as
// choose by format, and the program's own format passes through from_problem and to_problem.
// to_problem counts columns and rows first, then fills a new Problem, and hands it over only when
// the checks have passed. Its Mapping belongs with that result: original_x needs it to turn a
// solution back into the General's columns.
std::optional<Format> sniff_start(const std::string& text) {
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
        // Both sizes must be whole numbers standing as words, so an LP text that opens "max 3 x1"
        // is not taken here and goes on to the line test below.
        if (w.size() == 3 && w[0].size() <= 3 && integer(w[1]) && integer(w[2])) return Format::own;
    }
    // The first line that is no comment decides between LP and MPS.
    Lines ls{t};
    std::string_view l;
    while (ls.next(l)) {
        std::string_view s = trim(l);
        // A backslash comment may be indented, but '*' counts only in the first column, hence l[0]
        // and not s[0]. Skipping empty lines also guarantees that words(s) has a first word.
        if (s.empty() || s[0] == '\\' || l[0] == '*') continue;
        std::string first = lower(words(s)[0]);
        if (one_of(first, {"max", "maximize", "maximise", "maximum", "min", "minimize", "minimise",
                           "minimum"}))
            return Format::cplex;
        // An MPS section header starts in the first column, so an indented first word rules the
        // format out even when it is "name" or "rows".
        if (l[0] == ' ' || l[0] == '\t' || !one_of(first, {"name", "rows", "objsense", "objsens"}))
            return std::nullopt;
        return Format::mps;
    }
    return std::nullopt;
}

std::optional<Format> sniff(const std::string& text) {
    const std::optional<Format> f = sniff_start(text);
    if (f != Format::mps) return f;
    // Fixed when every record keeps to the fixed columns, but in an OBJSENSE section, whose
    // one word is often indented as free MPS has it.
    Lines ls{after_bom(text)};
    std::string_view l;
    bool sense = false;
    while (ls.next(l)) {
        if (l.empty() || l[0] == '*') continue;
        // A line that starts in the first column is a header, and it either opens the OBJSENSE
        // exemption or ends it. The first other record outside the fixed columns settles the
        // answer as free MPS.
        if (l[0] != ' ' && l[0] != '\t')
            sense = objsense_header(l);
        else if (!sense && off_layout(fixed_comment_cut(l)) && !trim(l).empty())
            return Format::freemps;
    }
    return Format::mps;
}

bool read_own(const std::string& text, General& g, std::string& why) {
    // The text is read into a Problem of its own, so g is assigned only after a sound read. The
    // reason arrives in CP866 and is converted, because the other reasons here are UTF-8.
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

// Prints each entered value as a save would, reads it back and keeps the largest relative change
// with its place. For example 1234567 prints as 1.23457e+06, which reads back as 1234570, a change
// of about 2.4e-06.
std::string own_loss(const Problem& pb) {
    const Entered& p = pb.ent;
    double worst = 0;
    std::string at;
    // As write_problem writes a value: six significant digits.
    auto look = [&](double v, const std::string& where) {
        char b[64];
        std::snprintf(b, sizeof b, "%g", v);
        const double back = std::strtod(b, nullptr);
        if (back == v) return;
        const double d = std::fabs(back - v) / std::fmax(std::fabs(v), 1e-300);
        if (d > worst) worst = d, at = where + ": " + num(v) + " as " + b;
    };
    // The entry after the last price, c[n + 1], is the objective's constant, so the loop runs one
    // past n.
    for (int j = 1; j <= p.n + 1; ++j)
        look(p.c[j], j <= p.n ? "the price of x" + std::to_string(j) : "the constant");
    for (int i = 1; i <= p.m; ++i) {
        for (int j = 1; j <= p.n; ++j)
            look(p.a[i][j], "row " + std::to_string(i) + ", x" + std::to_string(j));
        look(p.b[i], "the stock of row " + std::to_string(i));
    }
    if (worst == 0) return "";
    char b[32];
    std::snprintf(b, sizeof b, "%.2g", worst);
    return std::string("values rounded to the six digits of the program's own format, the "
                       "largest relative change ") +
           b + " (" + at + ")";
}

bool write_as(const General& g, Format f, std::string& out, std::string& why, std::string* lost) {
    // Cleared before anything else, so that a failed write does not leave the loss text of an
    // earlier call. out is assigned only on the paths that return true.
    if (lost) lost->clear();
    switch (f) {
    case Format::own: {
        auto p = std::make_unique<Problem>();
        Mapping map;
        if (!to_problem(g, *p, map, why)) return false;
        out = write_problem(*p);
        if (lost) *lost = own_loss(*p);
        return true;
    }
    case Format::mps: out = write_mps(g, false, lost); return true;
    case Format::freemps: out = write_mps(g, true, lost); return true;
    case Format::cplex:
        // Every term of an LP file is a variable's: with none there is no objective to write.
        if (g.cols.empty()) {
            why = "a problem without variables has no LP form";
            return false;
        }
        out = write_cplex(g, lost);
        return true;
    }
    return false;
}

namespace {

using Kind = Mapping::Kind;

// The steps after this index the bounds, prices and columns without checks of their own, so sizes
// and column numbers must be proved here. A column repeated within a row is allowed; put_rows adds
// up its coefficients.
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
        // Must come before the test for a fixed column, or bounds of inf and inf would count as
        // fixed at infinity. A lower bound above the upper is let through: 5 and 2 become the row
        // x' <= -3, which no x' >= 0 can meet.
        if (std::isnan(lo) || std::isnan(hi) || lo == inf || hi == -inf) {
            why = "column " + quote(g.cols[j]) + " has no bound that can hold";
            return false;
        }
        // Bounds 4 and 4 take no column, just the value 4. Bounds 2 and 5 give x = 2 + x' and one
        // more row, x' <= 3. Only an upper bound of 5 gives x = 5 - x'. No bounds at all give x =
        // x+ - x- in two neighbouring columns: with n at 3 these are 4 and 5, and c.j holds the
        // first.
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
        // A row without sides takes no row, one with a single side or equal sides takes one, a
        // range takes two. put_rows must emit exactly as many, because the size of the problem is
        // fixed from this count. m already holds the bound rows from map_columns.
        m += lo == -inf && hi == inf ? 0 : lo == -inf || hi == inf || lo == hi ? 1 : 2;
    }
    return true;
}

bool size_fits(long m, long n, std::string& why) {
    // Checked before any array of the Problem is filled and before the sizes are narrowed to
    // int16_t.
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

// base + the terms' products, exactly where the solver can.
double combined(double base, double sum, const Terms& terms) {
    double exact = 0;
    // sum is the same total in ordinary rounded arithmetic. It is the answer when there are no
    // terms, when no add_exactly is set, or when that function returns false; the pointer is
    // tested before it is called.
    return terms.empty() || !add_exactly || !add_exactly(base, terms, exact) ? sum : exact;
}

// The objective over the program's columns; the fixed and shifted columns' part goes into
// the constant.
void put_objective(const General& g, const Mapping& mp, Entered& s) {
    double c0 = g.c0;
    Terms terms;
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const Mapping::Col& c = mp.cols[j];
        const double cj = g.c[j];
        // Putting x = 5 - x' into a price of 3 gives the price -3 for x' and adds 15 to the
        // constant.
        switch (c.kind) {
        case Kind::shift: s.c[c.j] = cj; break;
        case Kind::mirror: s.c[c.j] = -cj; break;
        case Kind::split: s.c[c.j] = cj, s.c[c.j + 1] = -cj; break;
        case Kind::fixed: break;
        }
        if (c.kind != Kind::split && cj != 0) c0 += cj * c.v, terms.push_back({cj, c.v});
    }
    // The place depends on s.n, so the size must be set before this function runs.
    s.c[s.n + 1] = combined(g.c0, c0, terms);
}

// The rows: g's own, then an upper bound's row for each shifted column that has one.
void put_rows(const General& g, Mapping& mp, Entered& s) {
    const int n = s.n;
    int i2 = 0;
    // Entry 0 is a filler, so that mp.rows is numbered from 1 like the program's rows.
    mp.rows.assign(1, {});
    // Opens the next row and records where it came from: false with a row number of g, or true
    // with the column whose upper bound it states. It returns the new row's number for the caller
    // to fill in the coefficients.
    auto emit = [&](const char* rel, double b, Mapping::Row from) {
        ++i2;
        mp.rows.push_back(from);
        std::strcpy(s.s[i2], rel);
        s.b[i2] = b;
        return i2;
    };
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        if (lo == -inf && hi == inf) continue;
        double row[ECOLS]{};
        double k = 0; // what the fixed, shifted and mirrored columns put into the row
        Terms terms;
        for (auto [j, v] : g.a[i]) {
            const Mapping::Col& c = mp.cols[size_t(j)];
            switch (c.kind) {
            case Kind::shift: row[c.j] += v; break;
            case Kind::mirror: row[c.j] -= v; break;
            case Kind::split: row[c.j] += v, row[c.j + 1] -= v; break;
            case Kind::fixed: break;
            }
            // The constant part moves to the right-hand side, hence -v in the terms. With x = 2 +
            // x', the row x + y >= 10 has k = 2 and becomes x' + y >= 8.
            if (c.kind != Kind::split && v != 0) k += v * c.v, terms.push_back({-v, c.v});
        }
        auto put = [&](int r) { std::copy(row + 1, row + n + 1, s.a[r] + 1); };
        // A range such as 4 to 9 becomes two rows with the same coefficients, ">=" first and then
        // "<=", and both point back to row i.
        if (lo == hi)
            put(emit("==", combined(lo, lo - k, terms), {false, int(i)}));
        else {
            if (lo != -inf) put(emit(">=", combined(lo, lo - k, terms), {false, int(i)}));
            if (hi != inf) put(emit("<=", combined(hi, hi - k, terms), {false, int(i)}));
        }
    }
    for (size_t j = 0; j < g.cols.size(); ++j) {
        const Mapping::Col& c = mp.cols[j];
        if (c.kind == Kind::shift && g.col_hi[j] != inf) {
            const double hi = g.col_hi[j];
            // Only the one coefficient is set, so the rest of the row must still be zero. The
            // bound becomes hi - lo because x' counts from the lower bound.
            s.a[emit("<=", combined(hi, hi - c.v, {{-1.0, c.v}}), {true, int(j)})][c.j] = 1;
        }
    }
}

// What the methods would take for infinity, or a save could not write, is refused now.
bool values_fit(const Entered& s, std::string& why) {
    // The converted values are tested, not g's, since shifting can enlarge them: bounds of -6e29
    // and 6e29 are each below the limit, but the row x' <= 1.2e30 is not.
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
        // CP866 has one byte per character, so converting before the cut below means that no
        // character is split.
        std::string nm = cp::from_utf8(g.cols[j]);
        // A names file holds names between blanks.
        for (char& ch : nm)
            if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7F) ch = '_';
        // Room is kept for the mark, so it survives the cut: a 45-character name marked x' keeps
        // 39 characters and the mark. Without it the two halves of a long split column would get
        // the same name.
        const size_t room = 40 - std::strlen(mark);
        // An empty name stays empty, without a mark, and from_problem then supplies "x" and the
        // column's number.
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
    // The order matters: map_columns starts m with the bound rows, count_rows adds g's rows, and
    // only then can size_fits judge the totals.
    if (!map_columns(g, mp, n, m, why) || !count_rows(g, m, why) || !size_fits(m, n, why))
        return false;
    // Everything is built aside, so a refusal at a later step leaves both p and map as they were.
    // The task's name is carried over because p is overwritten whole at the end.
    auto q = std::make_unique<Problem>();
    Problem& s = *q;
    s.name_task = p.name_task;
    Entered& e = s.ent;
    std::strcpy(e.tip, g.max ? "max" : "min");
    e.pr = g.max ? -1 : 1;
    e.m = int16_t(m), e.n = int16_t(n);
    s.m = e.m, s.n = e.n; // the names are put for the new size
    put_objective(g, mp, e);
    put_rows(g, mp, e);
    if (!values_fit(e, why)) return false;
    put_names(g, mp, s);
    take_entered(s);
    mp.m = int(m), mp.n = int(n);
    p = s;
    map = std::move(mp);
    return true;
}

// While this is null, combined uses its ordinary sums. A function set here must fill sum when it
// returns true.
bool (*add_exactly)(double base, const Terms& terms, double& sum) = nullptr;

// xopt is indexed from 1 by the program's columns and must belong to the problem that this map was
// made with. A mirrored column with c.v = 5 and a solution value of 2 gives 3; a split pair of 0
// and 4 gives -4.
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
    // Any pr other than 1 counts as a maximisation; to_problem writes -1 for it.
    g.max = e.pr != 1;
    for (int j = 1; j <= e.n; ++j) {
        // The names belong to the problem's columns, the names file's as read.
        g.cols.push_back(p.namex[j].empty() ? "x" + std::to_string(j) : cp::to_utf8(p.namex[j]));
        g.c.push_back(e.c[j]);
    }
    g.c0 = e.c[e.n + 1];
    // With bounds of 0 and infinity, to_problem maps each column to a shift by 0, so a round trip
    // keeps the column numbers and adds no bound rows.
    g.col_lo.assign(size_t(e.n), 0);
    g.col_hi.assign(size_t(e.n), inf);
    for (int i = 1; i <= e.m; ++i) {
        g.rows.push_back("r" + std::to_string(i));
        Row r;
        // Zeros are left out, and column numbers drop by one because General counts from 0.
        for (int j = 1; j <= e.n; ++j)
            if (e.a[i][j] != 0) r.push_back({j - 1, e.a[i][j]});
        g.a.push_back(std::move(r));
        // A relation that is neither kind of inequality is an equality, and the row then gets
        // e.b[i] on both sides.
        const bool le = is_le(e.s[i]), ge = !le && is_ge(e.s[i]);
        g.row_lo.push_back(le ? -inf : e.b[i]);
        g.row_hi.push_back(ge ? inf : e.b[i]);
    }
    return g;
}

} // namespace lp
