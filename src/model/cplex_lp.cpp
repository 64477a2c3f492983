// CPLEX LP files (the subset other tools write alike). The reader trusts nothing in the
// text: every field is checked, nothing is allocated beyond what the text itself holds, and a
// failed read leaves the problem untouched. Reasons are in English.
#include "model/format_text.h"
#include "model/formats.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace lp {

namespace {

using namespace fmt;

// The token's text is a view into the string being read, so that string must outlive the token
// list. Only names and numbers fill s, and only numbers fill v; operators and the closing end
// token leave both at their defaults.
struct Tok {
    enum K : uint8_t { name, num, plus, minus, colon, le, ge, eq, end } k = end;
    bool bol = true; // first on its line
    int line = 0;
    std::string_view s;
    double v = 0;
};

enum class Lsec { none, max, min, st, bounds, integer, semi, sos, end };

// The lexer has no token of its own for infinity. It arrives as a name, and constant and bound
// decide by this test, in any letter case, that it stands for a number.
bool is_inf_word(std::string_view s) {
    std::string w = lower(s);
    return w == "inf" || w == "infinity";
}

// A recursive-descent reader over a token list. lex fills tk, then the parsing methods move the
// shared cursor p forward and build up g, and the first failure ends the whole read. Because of
// that, a method that fails need not restore p, g or mark.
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
    // Reports the line of the current token, so it works only once lex has filled tk. lex itself,
    // and checks made after the cursor has moved on, pass their line explicitly.
    bool fail(const std::string& w) { return fail(tk[p].line, w); }

    // Splits the whole text before any parsing. The list always closes with an end token, so code
    // that has a name at tk[p] may look at tk[p + 1] without a range check.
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
            // The newline is left for the next turn of the loop, which counts the line and sets
            // bol again.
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
                    // An exponent is taken only if a digit follows the e and its optional sign.
                    // "2e3" is one number, 2000, while in "2e" the number is 2 and the e is left
                    // for the next token.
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
                // The equals sign may stand on either side, so "<=", "=<" and "<" all become le,
                // and likewise for ge. At the end of the text d is 0, which matches none of the
                // characters tested.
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
                    // "End:" is a label, not the end of the problem, so the colon is looked for
                    // past blanks before the lexer stops.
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
        // The default token is of kind end. It carries the last line reached, so a message about a
        // missing End has a line to name.
        Tok e;
        e.line = line;
        tk.push_back(e);
        return true;
    }

    // The section keyword at token i, and how many tokens it takes.
    Lsec section(size_t i, size_t* len = nullptr) const {
        const Tok& t = tk[i];
        // A keyword counts only as the first token of its line and without a colon after it. In "x
        // + max" the name is a column, and in "max: x + y" it is a label.
        if (t.k != Tok::name || !t.bol || tk[i + 1].k == Tok::colon) return Lsec::none;
        const std::string w = lower(t.s);
        size_t n = 1;
        Lsec s = Lsec::none;
        // The second word may stand on the next line, since its own bol is not asked for. Without
        // that second word "subject" or "such" is an ordinary name.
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

    // Ends every list inside a section: the expression's terms, the constraints and the bounds.
    bool stop() const { return tk[p].k == Tok::end || section(p) != Lsec::none; }

    // Finds a column or creates it at its first mention, in the objective, a constraint or Bounds
    // alike. The map's size before the insertion equals the number of columns, so the new index is
    // the next free place. All the per-column arrays, mark included, must grow together here; the
    // defaults are cost 0 and bounds 0 to infinity.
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

    // Merges repeated variables without a search: mark holds the place + 1 of the column's term,
    // and 0 means not in this expression yet. "2 x + 3 y + x" first sets mark to 1 for x and 2 for
    // y, then adds 1 to the first term, leaving 3 x + 3 y.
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
            // A relation, or a second term without a sign, ends the expression here and is left
            // for the caller to judge. Only the first term may do without a sign.
            if (e.any && tk[p].k != Tok::plus && tk[p].k != Tok::minus) break;
            double sign = 1;
            bool signed_ = false;
            // Signs multiply, so "- - 3 x" counts as + 3 x.
            while (tk[p].k == Tok::plus || tk[p].k == Tok::minus) {
                if (tk[p].k == Tok::minus) sign = -sign;
                ++p, signed_ = true;
            }
            double coef = 1;
            bool had_num = false;
            if (tk[p].k == Tok::num) coef = tk[p].v, ++p, had_num = true;
            // A name with a colon after it is the label of the next constraint, and a section
            // keyword begins the next section. Neither is taken as a variable, so a number just
            // before one of them is a constant.
            if (tk[p].k == Tok::name && tk[p + 1].k != Tok::colon && section(p) == Lsec::none) {
                add(e, col(tk[p].s), sign * coef);
                ++p, e.vars = true;
            } else if (had_num) {
                e.k += sign * coef;
            } else if (signed_) {
                return fail("a sign with no term after it");
            } else {
                // Reached only before the first term, as later ones must have had a sign. Nothing
                // has been consumed and any stays false, by which the caller can tell that no
                // expression was there.
                break;
            }
            e.any = true;
        }
        // Clears just the entries this expression used, so the next one starts with mark all zero
        // and the work depends on the row's length, not on the number of columns.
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

    // Skips an optional label, then stores the coefficients by column. An empty objective is
    // accepted and leaves all costs at 0; constants go to g.c0.
    bool objective() {
        if (tk[p].k == Tok::name && tk[p + 1].k == Tok::colon && section(p) == Lsec::none) p += 2;
        Expr e;
        if (!expr(e)) return false;
        for (auto& [j, v] : e.terms) g.c[size_t(j)] += v;
        g.c0 += e.k;
        return true;
    }

    // Turns each accepted form into one row with lo <= terms <= hi. Constants beside the variables
    // move to the sides, and which form is read depends on whether the first expression holds a
    // variable.
    bool constraint() {
        const int line = tk[p].line;
        std::string name;
        if (tk[p].k == Tok::name && tk[p + 1].k == Tok::colon) name = std::string(tk[p].s), p += 2;
        // An unnamed constraint is named by its place, counting the named ones too: the third row
        // becomes "r3".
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
            // "x + 2 <= 10" gives b = 10 - 2 = 8, so hi = 8 and lo stays -inf. An equality passes
            // both tests below and sets both sides.
            b -= e1.k;
            if (r1 != Tok::ge) hi = b;
            if (r1 != Tok::le) lo = b;
            terms = std::move(e1.terms);
        } else {
            // A constant on the left: "c rel expr", or a range "lo <= expr <= hi".
            Expr e2;
            if (!expr(e2)) return false;
            if (!e2.vars) return fail("a constraint with no variable");
            // The middle expression's constant comes off both ends: "1 <= x + 3 <= 8" gives left =
            // 1 - 3 = -2 and b = 8 - 3 = 5, hence -2 <= x <= 5. Written with >=, the left number
            // is the upper side instead.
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
                // The constant stands on the left, so the relation reads backwards: "10 >= x" sets
                // hi = 10 and "4 <= x" sets lo = 4.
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
        // The row arrays are extended together and only after every check, so index i means the
        // same row in all of them.
        g.rows.push_back(name);
        g.a.push_back(std::move(terms));
        g.row_lo.push_back(lo), g.row_hi.push_back(hi);
        return true;
    }

    // An inequality changes one side and leaves the other as it was, so a later bound on the same
    // side replaces the earlier one. An infinite value is accepted only where it means no bound on
    // that side.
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

    // Turns "number rel column" into "column rel number": 4 <= x is x >= 4. Equality stays as it
    // is.
    static Tok::K reversed(Tok::K r) { return r == Tok::le ? Tok::ge : r == Tok::ge ? Tok::le : r; }

    bool bound() {
        const int line = tk[p].line;
        // An infinity word must not be taken for a column, or a line such as "inf >= x" would
        // create a column called inf.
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
            // constant has to run first, as it fills the v that set_bound uses.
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
        // "-2 <= x <= 7" is applied as x >= -2 and then x <= 7. The first relation is reversed
        // because its number stands on the left.
        return set_bound(line, j, reversed(r1), v1) && set_bound(line, j, r2, v2);
    }

    // The names the program's own comments map back: (row?, as, was).
    std::vector<std::tuple<bool, std::string, std::string>> back;
    // Collects the mapping that write_cplex puts into comments. It scans the raw text, since lex
    // drops comments, and a line that does not fit the pattern is passed over rather than failing
    // the read.
    void renamed(std::string_view t) {
        Lines ls{t};
        std::string_view l;
        while (ls.next(l)) {
            if (l.substr(0, std::strlen(LP_MARK)) != LP_MARK) continue;
            std::vector<std::string_view> w = words(l.substr(std::strlen(LP_MARK)));
            if (w.size() < 3 || (w[0] != "row" && w[0] != "column")) continue;
            // The original name may contain spaces, so it runs from the third word to the end of
            // the line: after the mark, "row R2 my row" maps R2 back to "my row".
            const char* from = w[2].data();
            const std::string_view was(from, size_t(l.data() + l.size() - from));
            if (was.size() <= NAME_LEN && !has_control(was))
                back.emplace_back(w[0] == "row", std::string(w[1]), std::string(was));
        }
    }
    // Must wait until the whole problem is read, because col finds columns by the names used in
    // the file. Only g.cols and g.rows change; colix keeps the written names, so one renaming
    // cannot disturb the lookup of the next.
    void take_back() {
        for (const auto& [row, as, was] : back) {
            if (!row) {
                auto it = colix.find(as);
                if (it != colix.end()) g.cols[size_t(it->second)] = was;
                continue;
            }
            for (std::string& r : g.rows)
                if (r == as) {
                    r = was;
                    break;
                }
        }
    }

    // Takes the optional name, splits the text, collects the renamings, then requires an objective
    // first and handles the sections in a loop. The only successful way out is the End section.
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
        if (t.find(LP_MARK) != std::string_view::npos) renamed(t);
        size_t len = 1;
        const Lsec s0 = section(0, &len);
        if (s0 != Lsec::max && s0 != Lsec::min)
            return fail("the file must begin with Maximize or Minimize");
        g.max = s0 == Lsec::max;
        p += len;
        if (!objective()) return false;
        // Either section may be left out, but their order is fixed: Bounds moves the stage to 2,
        // after which Subject To is refused along with a repeat of itself.
        int stage = 0; // 1 after Subject To, 2 after Bounds
        for (;;) {
            const Lsec s = section(p, &len);
            const std::string word(tk[p].s);
            switch (s) {
            case Lsec::st:
                if (stage >= 1) return fail("a second constraints section, or one after Bounds");
                stage = 1, p += len;
                // The loop cannot stand still: constraint either consumes tokens, at least its
                // relation, or fails.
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
            case Lsec::end: take_back(); return true;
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

} // namespace

// The reader fills a General of its own, moved into g only on success, so a refused text leaves
// the caller's g unchanged.
bool read_cplex(const std::string& text, General& g, std::string& why) {
    LpReader r(why);
    if (!r.read(text)) return false;
    g = std::move(r.g);
    return true;
}

// Writes the rows, costs and bounds in a form read_cplex accepts. Names the format cannot hold are
// replaced first, so that labels, terms, bounds and the mapping comments agree. lost may be null;
// otherwise it receives a note on the renamings, or is left empty.
std::string write_cplex(const General& g, std::string* lost) {
    std::unordered_set<std::string> used_r, used_c;
    const std::vector<std::string> cn = names_for(g.cols, "C", Rule::lp, used_c);
    // A row with two sides is two constraints, the second named for the first.
    std::vector<std::pair<std::string, std::string>> want;
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        // A row unbounded on both sides restricts nothing and is not written. Every later loop
        // over the rows must repeat this test, or its index into rn would drift from the names
        // gathered here.
        if (lo == -inf && hi == inf) continue;
        const std::string fb = "R" + std::to_string(i + 1);
        want.push_back({g.rows[i], fb});
        // A row with sides 1 and 4 takes two names, an equality or a one-sided row takes one. If
        // the first three rows are such a range, an equality and a free row, a fourth one-sided
        // row has its name at rn[3].
        if (lo != -inf && hi != inf && lo != hi) want.push_back({g.rows[i] + "_hi", fb + "_hi"});
    }
    const std::vector<std::string> rn = names_for(want, Rule::lp, used_r);
    // The objective's label must differ from the row names, the constant's column from the column
    // names, so each is drawn against its own set.
    const std::string obj = fresh("obj", used_r);
    // A nonzero constant is written as a column fixed at 1 under Bounds: a constant of 5 becomes
    // the term "+ 5 const" with const = 1. An empty cst marks that there is none.
    const std::string cst = g.c0 != 0 ? fresh("const", used_c) : "";

    std::string out;
    if (!g.name.empty()) out += "\\Problem name: " + printable(g.name) + "\n";
    // Names replaced, mapped back for our reader (a two-sided row's second half is not).
    for (size_t j = 0; j < g.cols.size(); ++j)
        if (cn[j] != g.cols[j])
            out += std::string(LP_MARK) + "column " + cn[j] + " " + g.cols[j] + "\n";
    for (size_t i = 0, k = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        if (lo == -inf && hi == inf) continue;
        if (rn[k] != g.rows[i])
            out += std::string(LP_MARK) + "row " + rn[k] + " " + g.rows[i] + "\n";
        // Steps over both names of a two-sided row, in keeping with the way want was filled.
        k += lo != -inf && hi != inf && lo != hi ? 2 : 1;
    }
    out += g.max ? "Maximize\n" : "Minimize\n";
    // Long expressions go on over lines that begin with a sign, never with a name.
    auto term = [&](double v, const std::string& name) {
        std::string t = (std::signbit(v) ? " - " : " + ") + num(std::fabs(v)) + " " + name;
        const size_t nl = out.rfind('\n');
        // Measures the current line from its last newline. With 190 characters there and a term of
        // 12 the total is 202, over 200, so the term starts a new line.
        if (out.size() - (nl == std::string::npos ? 0 : nl + 1) + t.size() > 200) out += "\n ";
        out += t;
    };
    out += " " + obj + ":";
    // Every column, in order, so that the reader meets them in the order they have.
    for (size_t j = 0; j < g.cols.size(); ++j) term(g.c[j], cn[j]);
    if (!cst.empty()) term(g.c0, cst);
    out += "\nSubject To\n";
    size_t k = 0;
    // Each call uses up the next name in rn, so calls must come in the order in which want was
    // filled.
    auto row = [&](size_t i, const char* rel, double b) {
        out += " " + rn[k++] + ":";
        for (auto [j, v] : g.a[i]) term(v, cn[size_t(j)]);
        // The reader refuses a constraint with no expression, so an empty row is written as 0
        // times the first column.
        if (g.a[i].empty() && !cn.empty()) term(0, cn[0]);
        out += std::string(" ") + rel + " " + num(b) + "\n";
    };
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const double lo = g.row_lo[i], hi = g.row_hi[i];
        if (lo == -inf && hi == inf) continue;
        if (lo == hi)
            row(i, "=", lo);
        else {
            // The lower side goes first and gets the row's own name, and the upper side of a range
            // gets the "_hi" one, as ordered in want.
            if (lo != -inf) row(i, ">=", lo);
            if (hi != inf) row(i, "<=", hi);
        }
    }
    std::string bounds;
    for (size_t j = 0; j < g.cols.size(); ++j) {
        // A column from 0 to infinity gets no line, as the reader gives those bounds to every new
        // column. An infinite lower bound is written out, because "c <= hi" alone would leave the
        // reader's default of 0 in place.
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
    if (lost) {
        // Names only: every number is written in full.
        int renames = 0;
        std::string first;
        // Counts each changed name but keeps only the first pair, as the example shown in the
        // message.
        auto count = [&](const std::string& was, const std::string& as) {
            if (was != as && renames++ == 0) first = quote(was) + " as " + as;
        };
        for (size_t j = 0; j < g.cols.size(); ++j) count(g.cols[j], cn[j]);
        k = 0;
        for (size_t i = 0; i < g.rows.size(); ++i) {
            const double lo = g.row_lo[i], hi = g.row_hi[i];
            if (lo == -inf && hi == inf) continue;
            count(g.rows[i], rn[k++]);
            // Passes over the "_hi" name, which belongs to no row of its own and so is not counted
            // as a renaming.
            if (lo != -inf && hi != inf && lo != hi) ++k;
        }
        lost->clear();
        if (renames)
            *lost = std::to_string(renames) + " name(s) the format cannot hold renamed (" + first +
                    "; the file's comments map them back)";
    }
    return out;
}

} // namespace lp
