// The trace of every pivot.
#include "cli/trace.h"

#include "cli/text.h"

#include "platform/cp866.h"
#include "solver/methods.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// Keeps a copy of the tableau at each pivot and writes the copies out as text, JSON and worded
// reasons. Trace::pivot and Trace::finish both go through snap, so the output methods read stored
// steps and not the live problem. A pivot has to be recorded before the solver carries it out,
// since the leaving variable is read from the copied basis. Row m + 1 of a copy is the objective
// row, column n + 1 the right-hand sides, and index 0 is unused. The closing tableau appears in
// the text only after finish.
std::string pad(const std::string& s, size_t w) {
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

const char* phase(const Step& s) { return s.plan ? "Опорный план" : "Метод"; }

} // namespace

std::string tex_frac(const lp::Q& v) {
    if (v.get_den() == 1) return v.get_num().get_str();
    // GMP keeps a fraction's sign in its numerator, so the numerator is made positive here and the
    // minus goes before \frac: -5/3 gives -\frac{5}{3}.
    const mpz_class p = abs(v.get_num());
    return std::string(sgn(v) < 0 ? "-" : "") + "\\frac{" + p.get_str() + "}{" +
           v.get_den().get_str() + "}";
}

std::string tex_decimal(double v) {
    std::string s = jnum(v);
    const size_t e = s.find('e');
    if (e == std::string::npos) return s;
    // atoi drops the exponent's plus sign and leading zeros: 1e-07 becomes 1\cdot 10^{-7}.
    return s.substr(0, e) + "\\cdot 10^{" + std::to_string(std::atoi(s.c_str() + e + 1)) + "}";
}

namespace {

// A figure of a step's words: its fraction where the step is exact (in LaTeX as \frac in
// mathematics), else the double: in the trace's decimal form, in LaTeX the shortest that reads
// back as it.
struct Words {
    bool tex = false;
    std::string operator()(double d, const lp::Q* q) const {
        // A null q marks a step held only in doubles.
        if (!q) return tex ? "$" + tex_decimal(d) + "$" : num(d);
        if (!tex) return lp::text(*q);
        return "$" + tex_frac(*q) + "$";
    }
    // An operand of a ratio: a fraction in text in parentheses, (5/3) / (2/3).
    std::string operand(double d, const lp::Q* q) const {
        const std::string t = (*this)(d, q);
        // Without the parentheses 5/3 / 2/3 would read as a chain of divisions; \frac groups its
        // own operands, and integers need no grouping.
        return q && !tex && q->get_den() != 1 ? "(" + t + ")" : t;
    }
};

// The step must hold a real pivot, with col in 1..n and row in 1..m. The closing tableau has 0 for
// both and so has no reasons to give.
std::vector<std::string> why(const Step& s, Words w) {
    const int m = s.m, n = s.n, c = s.col, r = s.row;
    const double est = s.a[size_t(m) + 1][size_t(c)], el = s.a[size_t(r)][size_t(c)];
    const double rhs = s.a[size_t(r)][size_t(n) + 1];
    // The same exactly, and the ratios of them.
    const bool ex = s.exact();
    lp::Q qest, qel, qrhs, qratio, qdual;
    if (ex) {
        qest = s.q[size_t(m) + 1][size_t(c)], qel = s.q[size_t(r)][size_t(c)];
        qrhs = s.q[size_t(r)][size_t(n) + 1];
        // GMP stops the program on a division by zero, so a zero pivot element leaves both ratios
        // at 0. With estimate -3 and element 2 the dual ratio is 3/2.
        if (sgn(qel) != 0) qratio = qrhs / qel, qdual = abs(qest / qel);
    }
    // The fraction is passed on only for an exact step; otherwise qest and the others are still
    // zeros and must not be shown.
    auto f = [&](double d, const lp::Q& q) { return w(d, ex ? &q : nullptr); };
    auto op = [&](double d, const lp::Q& q) { return w.operand(d, ex ? &q : nullptr); };
    auto var = [&](int j) {
        return w.tex ? "$x_{" + std::to_string(j) + "}$" : "x" + std::to_string(j);
    };
    const std::string in = var(c), out = var(s.basis[size_t(r)]);
    const std::string row = " (строка " + std::to_string(r) + ")";
    switch (s.rule) {
    case lp::Pivot::Rule::largest:
        return {"входит " + in + ": оценка " + f(est, qest) +
                    " - наибольшая по модулю из нарушающих оптимальность",
                "выходит " + out + row + ": наименьшее отношение B / a = " + op(rhs, qrhs) + " / " +
                    op(el, qel) + " = " + f(rhs / el, qratio)};
    case lp::Pivot::Rule::smallest:
        return {"входит " + in + ": наименьший номер из нарушающих оптимальность (после цикла)",
                "выходит " + out + row + ": наименьшее отношение B / a = " + f(rhs / el, qratio) +
                    ", из равных - наименьший номер"};
    case lp::Pivot::Rule::dual:
        // The dual rule fixes the row first and then seeks the column, so the leaving line
        // precedes the entering one.
        return {"выходит " + out + row + ": наименьшая правая часть " + f(rhs, qrhs),
                "входит " + in + ": наименьшее отношение |оценка / a| = |" + op(est, qest) + " / " +
                    op(el, qel) + "| = " + f(std::fabs(est / el), qdual)};
    case lp::Pivot::Rule::student:
        return {"входит " + in + ", выходит " + out + row + ": выбор обучаемого"};
    case lp::Pivot::Rule::artificial:
        return {"выходит " + out + row + ": искусственная переменная, оставшаяся в базисе",
                "входит " + in + ": элемент " + f(el, qel) + " её строки"};
    }
    return {};
}

// These words are values in the JSON, so a changed one changes the output format.
const char* rule_name(lp::Pivot::Rule r) {
    switch (r) {
    case lp::Pivot::Rule::largest: return "largest_estimate";
    case lp::Pivot::Rule::smallest: return "smallest_subscript";
    case lp::Pivot::Rule::dual: return "dual";
    case lp::Pivot::Rule::student: return "student";
    case lp::Pivot::Rule::artificial: return "artificial_out";
    }
    return "";
}

// Element (i, j) of a step as it shows: its fraction where the step is exact.
std::string cell(const Step& s, int i, int j) {
    return s.exact() ? lp::text(s.q[size_t(i)][size_t(j)]) : num(s.a[size_t(i)][size_t(j)]);
}

std::string cost(const Step& s, int j) {
    return s.exact() ? lp::text(s.qcost[size_t(j)]) : num(s.cost[size_t(j)]);
}

std::string table_text(const Step& s) {
    const int m = s.m, n = s.n;
    // Fractions take what room they need; the decimals keep their columns of 10.
    size_t w = 10;
    if (s.exact())
        for (int i = 1; i <= m + 1; ++i) {
            // Every figure gets one space before it, and the pivot two brackets more: a pivot of
            // 10 characters needs a width of 13, any other figure of that length 11.
            for (int j = 1; j <= n + 1; ++j)
                w = std::max(w, cell(s, i, j).size() + (i == s.row && j == s.col ? 3 : 1));
            if (i <= m) w = std::max(w, cost(s, s.basis[size_t(i)]).size() + 1);
        }
    std::string o = "  " + pad("базис", 6) + pad("Cb", w) + " |";
    for (int j = 1; j <= n; ++j) o += pad("x" + std::to_string(j), w);
    o += " |" + pad("B", w) + "\n";
    for (int i = 1; i <= m + 1; ++i) {
        // The objective row has no basic variable: basis ends at index m, so reading it for row m
        // + 1 would run past the end.
        const bool f = i == m + 1;
        o += "  " + pad(f ? "F" : "x" + std::to_string(s.basis[size_t(i)]), 6) +
             pad(f ? "" : cost(s, s.basis[size_t(i)]), w) + " |";
        for (int j = 1; j <= n; ++j) {
            std::string v = cell(s, i, j);
            if (i == s.row && j == s.col) v = "[" + v + "]";
            o += pad(v, w);
        }
        o += " |" + pad(cell(s, i, n + 1), w) + "\n";
    }
    return o;
}

} // namespace

// The cost row is a parameter because the first phase has an objective of its own. Its entries
// 1..n are read.
Step Trace::snap(const lp::Problem& p, const double* cost) {
    Step s{};
    s.m = p.m, s.n = p.n;
    s.basis.assign(size_t(p.m) + 1, 0);
    for (int i = 1; i <= p.m; ++i) s.basis[size_t(i)] = p.bc[i];
    s.a.assign(size_t(p.m) + 2, std::vector<double>(size_t(p.n) + 2, 0));
    for (int i = 1; i <= p.m + 1; ++i)
        for (int j = 1; j <= p.n + 1; ++j) s.a[size_t(i)][size_t(j)] = lp::cell(p, i, j);
    s.cost.assign(size_t(p.n) + 2, 0);
    for (int j = 1; j <= p.n; ++j) s.cost[size_t(j)] = cost[j];
    if (lp::exact(p)) {
        s.q.assign(size_t(p.m) + 2, std::vector<lp::Q>(size_t(p.n) + 2));
        // When p.front is set, the exact cells are addressed by position, so variable j is looked
        // up through pos to line up with column j of a. The lookup includes j = n + 1, the
        // right-hand side.
        for (int i = 1; i <= p.m + 1; ++i)
            for (int j = 1; j <= p.n + 1; ++j)
                s.q[size_t(i)][size_t(j)] = *lp::exact_cell(p, i, p.front ? p.pos[j] : j);
        // The costs are the data's decimals, as the exact objective row takes them.
        s.qcost.assign(size_t(p.n) + 2, lp::Q(0));
        for (int j = 1; j <= p.n; ++j) s.qcost[size_t(j)] = lp::decimal(cost[j]);
    }
    return s;
}

void Trace::pivot(const lp::Problem& p, const lp::Pivot& pv) {
    Step s = snap(p, pv.cost);
    s.plan = p.w_oppl == 0 && p.dv == 0;
    // Each phase counts from 1: three plan pivots and then two of the method are numbered 1, 2, 3,
    // 1, 2.
    s.iteration = s.plan ? ++plan_its_ : ++method_its_;
    s.rule = pv.rule, s.col = pv.col, s.row = pv.row;
    steps_.push_back(std::move(s));
}

void Trace::finish(const lp::Problem& p) {
    // A run that found no first plan ends on the first phase's tableau, whose objective row
    // is that of the artificial variables' sum.
    double aux[lp::COLS];
    const bool first_phase = p.dv == 0 && p.w_oppl == 0 && p.n > p.n1;
    // aux is filled only in this case, and the next line passes it to snap under the same
    // condition, so it is never read unset.
    if (first_phase) lp::first_phase_cost(p, aux);
    last_ = snap(p, first_phase ? aux : p.c);
    // Tables are printed with indices from 1, so a pivot at 0, 0 matches no cell and nothing is
    // bracketed.
    last_.col = last_.row = 0;
    ended_ = true;
}

// The order is relied on by text(): entry k belongs to steps_[k], and the closing heading, if
// there is one, comes last.
std::vector<std::string> Trace::headings() const {
    std::vector<std::string> h;
    for (const Step& s : steps_)
        h.push_back(std::string(phase(s)) + ", итерация " + std::to_string(s.iteration));
    if (ended_) h.push_back("Итоговая таблица");
    return h;
}

std::string Trace::text() const {
    std::string o;
    const std::vector<std::string> heading = headings();
    for (size_t k = 0; k < steps_.size(); ++k) {
        const Step& s = steps_[k];
        o += heading[k] + "\n";
        o += table_text(s);
        for (const std::string& r : reasons(s, false)) o += "  " + r + "\n";
        o += "\n";
    }
    // back() is reached only after finish, when at least the closing heading exists, even if the
    // run made no pivots.
    if (ended_) o += heading.back() + "\n" + table_text(last_) + "\n";
    return o;
}

// Only the pivots' tableaux are written, not the closing one. A run without pivots gives an empty
// array.
std::string Trace::json(bool exact) const {
    std::string o = "[";
    for (size_t k = 0; k < steps_.size(); ++k) {
        const Step& s = steps_[k];
        o += std::string(k ? "," : "") + "\n    {\"phase\": \"" + (s.plan ? "plan" : "method") +
             "\", \"iteration\": " + std::to_string(s.iteration) + ", \"rule\": \"" +
             rule_name(s.rule) + "\", \"entering\": " + std::to_string(s.col) +
             ", \"leaving_row\": " + std::to_string(s.row) +
             ", \"leaving\": " + std::to_string(s.basis[size_t(s.row)]) + ", \"basis\": [";
        for (int i = 1; i <= s.m; ++i)
            o += std::string(i > 1 ? ", " : "") + std::to_string(s.basis[size_t(i)]);
        o += "], \"rows\": [";
        for (int i = 1; i <= s.m + 1; ++i) {
            o += std::string(i > 1 ? ", " : "") + "[";
            for (int j = 1; j <= s.n + 1; ++j)
                o += std::string(j > 1 ? ", " : "") + jnum(s.a[size_t(i)][size_t(j)]);
            o += "]";
        }
        o += "]";
        // The doubles in "rows" are written either way. A step without fractions keeps the same
        // grid here, with an empty string handed to jq for each figure.
        if (exact) {
            o += ", \"rows_exact\": [";
            for (int i = 1; i <= s.m + 1; ++i) {
                o += std::string(i > 1 ? ", " : "") + "[";
                for (int j = 1; j <= s.n + 1; ++j)
                    o += std::string(j > 1 ? ", " : "") + jq(s.exact() ? cell(s, i, j) : "");
                o += "]";
            }
            o += "]";
        }
        o += "}";
    }
    return o + "\n  ]";
}

std::vector<std::string> reasons(const Step& s, bool tex) {
    Words w;
    w.tex = tex;
    return why(s, w);
}

} // namespace cli
