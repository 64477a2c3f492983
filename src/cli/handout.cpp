// The handout. Its Cyrillic is set in the Type 1 Computer Modern Cyrillic of
// texlive-lang-cyrillic, through its CP1251 layout: vector text that can be searched and
// copied, with no font package beyond what pdflatex's Russian needs anyway.
#include "cli/handout.h"

#include "platform/files.h"
#include "solver/analysis.h"
#include "solver/exact.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli {

namespace {

// The page's text width (A4, margins of 15 mm) in points, less a little for the rules, and
// what a table's column takes in \footnotesize: a digit 4.25 pt, 4 pt of space either side.
constexpr double TEXT_WIDTH = 500;
constexpr double DIGIT = 4.25, COLUMN_SPACE = 8.4;
// The rows of a table that fit a page, of decimals and of fractions or blanks.
constexpr int ROWS_PLAIN = 62, ROWS_TALL = 34;
// A blank cell of the exercise form.
constexpr double BLANK_WIDTH = 26 + COLUMN_SPACE;

// The preamble's mapping of UTF-8's Cyrillic onto the CP1251 layout of the fonts.
std::string cyrillic() {
    std::string o;
    auto one = [&](unsigned cp, unsigned slot) {
        o += "\\DeclareUnicodeCharacter{" + pc::strf("%04X", cp) + "}{\\symbol{" +
             std::to_string(slot) + "}}\n";
    };
    for (unsigned cp = 0x410; cp < 0x450; ++cp) one(cp, cp - 0x410 + 0xC0);
    one(0x401, 0xA8), one(0x451, 0xB8);
    return o;
}

// A figure in mathematics: its fraction where there is one, else its decimal.
std::string fig(double v, const lp::Q* q) { return q ? tex_frac(*q) : tex_decimal(v); }
std::string fig(double v, const std::string& q) {
    return q.empty() ? tex_decimal(v) : tex_frac(lp::Q(q));
}

// The room a figure takes in a table, in digits: a minus sign is wider, a point narrower; a
// fraction is its wider part set smaller, a power of ten its mantissa and a little.
double digits(const std::string& f) {
    auto plain = [](const std::string& t) {
        double w = 0;
        for (char c : t) w += c == '-' ? 1.5 : c == '.' ? 0.6 : 1;
        return w;
    };
    const size_t fr = f.find("\\frac{");
    if (fr != std::string::npos) {
        const size_t a = fr + 6, mid = f.find('}', a), den = mid + 2, end = f.find('}', den);
        const double w = double(std::max(mid - a, end - den)) * 0.85;
        return w + (fr > 0 ? 1.5 : 0) + 0.6;
    }
    const size_t dot = f.find("\\cdot");
    if (dot != std::string::npos) return plain(f.substr(0, dot)) + 5;
    return plain(f);
}

std::string escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (std::string("\\{}_^#$%&~").find(c) != std::string::npos)
            o += std::string("\\") + (c == '\\'  ? "backslash "
                                      : c == '^' ? "^{}"
                                      : c == '~' ? "~{}"
                                                 : std::string(1, c));
        else
            o += c;
    }
    return o;
}

std::string x(int j) { return "x_{" + std::to_string(j) + "}"; }

// A linear form in mathematics, its zero terms left out; "0" when all are.
struct Form {
    std::string o;
    void add(const std::string& coef, const std::string& var) {
        const bool neg = !coef.empty() && coef[0] == '-';
        const std::string mag = neg ? coef.substr(1) : coef;
        if (mag == "0") return;
        if (!o.empty())
            o += neg ? " - " : " + ";
        else if (neg)
            o += "-";
        o += (mag == "1" ? "" : mag + "\\,") + var;
    }
    std::string str() const { return o.empty() ? "0" : o; }
};

// The trace's words in LaTeX: its bars in mathematics (one formula with the figure beside
// them), its dashes as dashes.
std::string words(const std::string& r) {
    std::string t;
    for (size_t k = 0; k < r.size(); ++k) {
        if (r[k] == '|') {
            const bool open = k + 1 < r.size() && r[k + 1] == '$';
            const bool close = k > 0 && r[k - 1] == '$';
            if (close && !t.empty()) t.pop_back();
            t += std::string(close ? "" : "$") + "|" + (open ? "" : "$");
            if (open) ++k;
        } else if (r.compare(k, 3, " - ") == 0) {
            t += " --- ", k += 2;
        } else {
            t += r[k];
        }
    }
    return t;
}

class Doc {
  public:
    explicit Doc(const Handout& h) : h_(h), p_(h.p) {}
    std::string write();

  private:
    // The variable of the problem as entered: its name where the file gave one.
    std::string named(int j) const {
        const std::string n = h_.in.column_name(j);
        return n == "x" + std::to_string(j) ? x(j) : "\\mathit{" + escape(n) + "}";
    }
    const Step& first() const {
        return h_.trace.steps().empty() ? *h_.trace.last() : h_.trace.steps().front();
    }
    void problem();
    void canonical();
    void table(const Step& s, bool blank);
    void tableaux();
    void solution();
    void ranges();
    void stated(const res::Ranging& rg);

    const Handout& h_;
    const lp::Problem& p_;
    std::string o_;
};

void Doc::problem() {
    const lp::Entered& e = p_.ent;
    o_ += "\\section*{Задача}\n";
    if (!h_.as_stated)
        o_ += "В форме программы: границы переменных стали строками, сдвиги и свободные "
              "переменные --- столбцами с $x \\ge 0$.\\par\\medskip\n";
    Form f;
    for (int j = 1; j <= e.n; ++j) f.add(tex_decimal(e.c[j]), named(j));
    std::string c = f.str();
    if (e.c[e.n + 1] != 0)
        c += (e.c[e.n + 1] < 0 ? " - " : " + ") + tex_decimal(std::fabs(e.c[e.n + 1]));
    o_ += "$F = " + c + " \\to \\" + std::string(std::string(p_.tip) == "min" ? "min" : "max") +
          "$\\par\\medskip\n";
    for (int i = 1; i <= e.m; ++i) {
        Form r;
        for (int j = 1; j <= e.n; ++j) r.add(tex_decimal(e.a[i][j]), named(j));
        const char* rel = lp::is_le(e.s[i]) ? "\\le" : lp::is_ge(e.s[i]) ? "\\ge" : "=";
        o_ += "(" + std::to_string(i) + ")\\quad $" + r.str() + " " + rel + " " +
              tex_decimal(e.b[i]) + "$\\par\n";
    }
    // Each in mathematics of its own: a line breaks at none of a formula's commas.
    std::string all;
    for (int j = 1; j <= e.n; ++j) all += (j > 1 ? ", $" : "$") + named(j) + (j < e.n ? "$" : "");
    o_ += "\\medskip " + all + " \\ge 0$\\par\n";
    if (!h_.graph.empty())
        o_ += "\\begin{figure}[h]\\centering\n\\includegraphics[width=0.75\\textwidth,height=0."
              "45\\textheight,"
              "keepaspectratio]{" +
              h_.graph + "}\n\\par Графический метод\n\\end{figure}\n";
}

void Doc::canonical() {
    const Step& s = first();
    const bool ex = s.exact();
    o_ += "\\section*{Каноническая форма}\n";
    for (int i = 1; i <= s.m; ++i) {
        Form r;
        for (int j = 1; j <= s.n; ++j)
            r.add(fig(s.a[size_t(i)][size_t(j)], ex ? &s.q[size_t(i)][size_t(j)] : nullptr), x(j));
        const size_t b = size_t(s.n) + 1;
        o_ += "(" + std::to_string(i) + ")\\quad $" + r.str() + " = " +
              fig(s.a[size_t(i)][b], ex ? &s.q[size_t(i)][b] : nullptr) + "$\\par\n";
    }
    o_ += "\\medskip $" + x(1) + ", \\dots, " + x(s.n) + " \\ge 0$\\par\\medskip\n";
    // What each column is: the problem's own, a row's slack, or an artificial one.
    std::string own, slack, art;
    for (int j = 1; j <= p_.ent.n && j <= s.n; ++j)
        if (named(j) != x(j))
            own += (own.empty() ? "" : "; ") + ("$" + x(j) + " = " + named(j) + "$");
    for (int i = 1; i <= p_.m; ++i)
        if (p_.bd[i] != 0 && std::abs(p_.bd[i]) <= s.n)
            slack += (slack.empty() ? "" : ", ") +
                     ("$" + x(std::abs(p_.bd[i])) + "$ (строка " + std::to_string(i) + ")");
    for (int i = 1; i <= s.m; ++i)
        if (s.basis[size_t(i)] > p_.n1)
            art += (art.empty() ? "" : ", ") +
                   ("$" + x(s.basis[size_t(i)]) + "$ (строка " + std::to_string(i) + ")");
    if (!own.empty()) o_ += "Переменные задачи: " + own + ".\\par\n";
    if (!slack.empty()) o_ += "Дополнительные (балансовые) переменные: " + slack + ".\\par\n";
    if (!art.empty())
        o_ += "Искусственные переменные: " + art +
              "; первый этап ищет опорный план, сводя их сумму к нулю.\\par\n";
    std::string flipped;
    for (int i = 1; i <= p_.m; ++i)
        if (p_.sign[i] < 0) flipped += (flipped.empty() ? "" : ", ") + std::to_string(i);
    if (!flipped.empty()) o_ += "Умножены на $-1$ строки: " + flipped + ".\\par\n";
    std::string basis;
    for (int i = 1; i <= s.m; ++i) basis += (i > 1 ? ", $" : "$") + x(s.basis[size_t(i)]) + "$";
    if (s.m > 0) o_ += "Начальный базис: " + basis + ".\\par\n";
}

// One tableau, in blocks of columns each as wide as the page, every block with the basis and
// its costs beside it, the right-hand sides with the last.
void Doc::table(const Step& s, bool blank) {
    const int m = s.m, n = s.n;
    const bool ex = s.exact();
    auto cell = [&](int i, int j) {
        return fig(s.a[size_t(i)][size_t(j)], ex ? &s.q[size_t(i)][size_t(j)] : nullptr);
    };
    auto cb = [&](int i) {
        const int j = s.basis[size_t(i)];
        return fig(s.cost[size_t(j)], ex ? &s.qcost[size_t(j)] : nullptr);
    };
    auto head = [](int j) { return 1.3 + 0.85 * double(std::to_string(j).size()); };
    // Each column's width in points.
    std::vector<double> w(size_t(n) + 2, 0);
    double basis_w = 28 + COLUMN_SPACE, cb_w = 0;
    for (int j = 1; j <= n + 1; ++j) {
        double d = j > n ? 1.0 : head(j);
        for (int i = 1; i <= m + 1 && !blank; ++i) d = std::max(d, digits(cell(i, j)));
        w[size_t(j)] = blank ? BLANK_WIDTH : d * DIGIT + COLUMN_SPACE;
        if (!blank && j == s.col) w[size_t(j)] += 3;
    }
    for (int i = 1; i <= m; ++i) cb_w = std::max(cb_w, digits(cb(i)));
    cb_w = blank ? BLANK_WIDTH : std::max(cb_w, 2.0) * DIGIT + COLUMN_SPACE;
    // The blocks: as many columns as fit beside the basis, its costs and (in the last) B.
    std::vector<std::pair<int, int>> blocks;
    for (int j = 1; j <= n;) {
        const double fixed = basis_w + cb_w;
        double used = fixed;
        int k = j;
        while (k <= n && used + w[size_t(k)] + (k == n ? w[size_t(n) + 1] : 0) <= TEXT_WIDTH)
            used += w[size_t(k++)];
        if (k == j) ++k; // a column wider than the page still shows
        // The right-hand sides must fit beside the last block's columns.
        if (k > n && used + w[size_t(n) + 1] > TEXT_WIDTH && k - 1 > j) --k;
        blocks.push_back({j, k - 1});
        j = k;
    }
    if (blocks.empty()) blocks.push_back({1, 0});
    const std::string hline = blank ? "\\hline\n" : "";
    for (size_t b = 0; b < blocks.size(); ++b) {
        const auto [from, to] = blocks[b];
        const bool last = b + 1 == blocks.size();
        if (blocks.size() > 1)
            o_ += "{\\footnotesize Столбцы $" + x(from) + "$--$" + x(to) + "$ (часть " +
                  std::to_string(b + 1) + " из " + std::to_string(blocks.size()) + ")}\\par\n";
        std::string columns = blank ? "|c|c|" : "|r|r|";
        for (int j = from; j <= to; ++j) columns += blank ? "c|" : "r";
        if (last)
            columns += blank ? "c|" : "|r|";
        else if (!blank)
            columns += "|";
        // A table must fit the page's height: rows of fractions (or blanks) are taller.
        const int rows = ex || blank ? ROWS_TALL : ROWS_PLAIN;
        for (int top = 1; top <= m + 1; top += rows) {
            o_ += "\\begin{center}\\footnotesize\n";
            o_ += "\\begin{tabular}{" + columns + "}\n\\hline\nБазис & $C_b$";
            for (int j = from; j <= to; ++j) o_ += " & $" + x(j) + "$";
            if (last) o_ += " & $B$";
            o_ += " \\\\\n\\hline\n";
            for (int i = top; i <= m + 1 && i < top + rows; ++i) {
                const bool f = i == m + 1;
                if (f && !blank) o_ += "\\hline\n";
                if (blank)
                    o_ += f ? std::string("$F$ & ") : std::string("\\blank & \\blank");
                else
                    o_ += f ? std::string("$F$ & ")
                            : "$" + x(s.basis[size_t(i)]) + "$ & $" + cb(i) + "$";
                for (int j = from; j <= to + (last ? 1 : 0); ++j) {
                    std::string v = blank ? "\\blank" : "$" + cell(i, j) + "$";
                    if (!blank && i == s.row && j == s.col) v = "\\fbox{" + v + "}";
                    o_ += " & " + v;
                }
                o_ += " \\\\\n" + hline;
            }
            o_ += (blank ? "" : "\\hline\n") + std::string("\\end{tabular}\n\\end{center}\n");
        }
    }
}

void Doc::tableaux() {
    const std::vector<std::string> heading = h_.trace.headings();
    const std::vector<Step>& steps = h_.trace.steps();
    o_ += "\\section*{Симплексные таблицы}\n";
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        o_ += "\\subsection*{" + heading[k] + "}\n";
        const bool blank = h_.exercise && k > 0;
        if (h_.exercise && k == 0) {
            // The first tableau is given, its pivot left to be chosen.
            Step open = s;
            open.row = open.col = 0;
            table(open, false);
        } else {
            table(s, blank);
        }
        if (h_.exercise) {
            o_ += "Разрешающий элемент и почему он: \\hrulefill\\par\n";
            continue;
        }
        o_ += "Разрешающий элемент выделен рамкой.\\par\n";
        for (const std::string& r : reasons(s, true)) o_ += words(r) + "\\par\n";
    }
    if (const Step* l = h_.trace.last()) {
        o_ += "\\subsection*{" + heading.back() + "}\n";
        table(*l, h_.exercise && !steps.empty());
    }
}

void Doc::solution() {
    o_ += "\\section*{Решение}\n";
    // A name the file gave, else the variable's number.
    auto name = [&](const res::Value& v) {
        return v.name.empty() || v.name == "x" + std::to_string(v.column)
                   ? x(v.column)
                   : "\\mathit{" + escape(v.name) + "}";
    };
    if (h_.exercise) {
        o_ += "Итог: \\hrulefill\\par\\medskip\n";
        for (const res::Value& v : h_.result.x) o_ += "$" + name(v) + " = $ \\hrulefill\\par\n";
        o_ += "$F = $ \\hrulefill\\par\n";
        return;
    }
    o_ += h_.verdict + ".\\par\\medskip\n";
    if (!h_.solved) return;
    const res::Result& r = h_.result;
    for (const res::Value& v : r.x)
        o_ += "$" + name(v) + " = " + fig(v.value, v.exact) + "$\\par\n";
    o_ += "\\medskip Критерий: $F = " + fig(r.criterion, r.criterion_q) + "$\\par\n";
}

#define FIT "\\resizebox{\\ifdim\\width>\\linewidth\\linewidth\\else\\width\\fi}{!}{"

void Doc::ranges() {
    const res::Result& r = h_.result;
    auto side = [](double v, const std::string& q, bool lower) {
        if (lower ? v <= -lp::OPEN : v >= lp::OPEN) return std::string("нет");
        return "$" + fig(v, q) + "$";
    };
    o_ += "\\section*{Двойственные оценки и интервалы устойчивости}\n";
    if (!h_.as_stated && h_.stated) return stated(*h_.stated);
    // Tables of 45 rows at most, each part with its heading: a page holds no more. Long
    // fractions may make one wider than the page: it is then shrunk to fit.
    const std::string rhead =
        "\\begin{center}\\footnotesize\n" FIT "\\begin{tabular}{|r|r|r|r|r|r|}\n\\hline\n"
        "Строка & Запас & Расход & Оценка & Нижняя граница & Верхняя граница \\\\\n\\hline\n";
    const std::string phead =
        "\\begin{center}\\footnotesize\n" FIT "\\begin{tabular}{|l|r|r|r|r|r|}\n\\hline\n"
        "Переменная & Значение & Цена & Оценка & Нижняя граница & Верхняя граница "
        "\\\\\n\\hline\n";
    const std::string end = "\\hline\n\\end{tabular}}\n\\end{center}\n";
    o_ += "\\subsection*{Ресурсы}\n" + rhead;
    int lines = 0;
    for (const res::Resource& k : r.resources) {
        if (lines++ == 45) o_ += end + rhead, lines = 1;
        o_ += std::to_string(k.row) + " & $" + fig(k.stock, k.q.stock) + "$ & $" +
              fig(k.used, k.q.used) + "$ & $" + fig(k.dual, k.q.dual) + "$ & " +
              side(k.lower, k.q.lower, true) + " & " + side(k.upper, k.q.upper, false) + " \\\\\n";
    }
    o_ += end + "\\subsection*{Цены}\n" + phead;
    lines = 0;
    for (const res::Price& c : r.prices) {
        if (lines++ == 45) o_ += end + phead, lines = 1;
        if (c.column == p_.ent.n + 1)
            o_ += "\\multicolumn{6}{|l|}{Дополнительные переменные ограничений} \\\\\n\\hline\n";
        o_ += "$" + (c.column <= p_.ent.n ? named(c.column) : x(c.column)) + "$ & $" +
              fig(c.value, c.q.value) + "$ & $" + fig(c.cost, c.q.cost) + "$ & $" +
              fig(c.estimate, c.q.estimate) + "$ & " + side(c.lower, c.q.lower, true) + " & " +
              side(c.upper, c.q.upper, false) + " \\\\\n";
    }
    o_ += end;
    if (r.primal_degenerate || r.dual_degenerate)
        o_ += "Оптимум вырожден: интервалы верны лишь для его базиса.\\par\n";
}

// The intervals of the file's own rows and columns, as the text report gives them where its
// bounds made rows of the program's form.
void Doc::stated(const res::Ranging& rg) {
    auto side = [](double v, const std::string& q) {
        return std::isinf(v) ? std::string("нет") : "$" + fig(v, q) + "$";
    };
    auto part = [&](const std::vector<res::Ranged>& list, bool cols) {
        const std::string head =
            "\\begin{center}\\footnotesize\n" FIT "\\begin{tabular}{|l|c|r|r|r|r|" +
            std::string(cols ? "r|r|" : "") +
            "}\n\\hline\nИмя & Состояние & Значение & Оценка & \\multicolumn{2}{c|}{Интервал "
            "значения}" +
            (cols ? " & \\multicolumn{2}{c|}{Интервал цены}" : "") + " \\\\\n\\hline\n";
        const std::string end = "\\hline\n\\end{tabular}}\n\\end{center}\n";
        o_ += head;
        int lines = 0;
        for (const res::Ranged& x : list) {
            if (lines++ == 45) o_ += end + head, lines = 1;
            o_ += "$\\mathit{" + escape(x.name) + "}$ & " + res::status_code(x.status) + " & $" +
                  fig(x.activity, x.q.activity) + "$ & $" + fig(x.marginal, x.q.marginal) + "$ & " +
                  side(x.activity_range[0], x.q.activity_range[0]) + " & " +
                  side(x.activity_range[1], x.q.activity_range[1]);
            if (cols)
                o_ += " & " + side(x.cost_range[0], x.q.cost_range[0]) + " & " +
                      side(x.cost_range[1], x.q.cost_range[1]);
            o_ += " \\\\\n";
        }
        o_ += end;
    };
    o_ += "\\subsection*{Ограничения}\n";
    part(rg.rows, false);
    o_ += "\\subsection*{Переменные}\n";
    part(rg.cols, true);
    if (rg.primal_degenerate || rg.dual_degenerate)
        o_ += "Оптимум вырожден: интервалы верны лишь для его базиса.\\par\n";
}

std::string Doc::write() {
    o_ = "\\documentclass[a4paper]{article}\n"
         "\\usepackage{cmap-cyr-vf}\n"
         "\\usepackage[LCYW]{fontenc}\n"
         "\\usepackage[utf8]{inputenc}\n" +
         cyrillic() +
         "\\usepackage[russian]{babel}\n"
         "\\usepackage[margin=15mm]{geometry}\n"
         "\\usepackage{graphicx}\n"
         "\\setlength{\\parindent}{0pt}\n"
         "\\setlength{\\tabcolsep}{4pt}\n"
         "\\setlength{\\fboxsep}{1pt}\n"
         "\\newcommand{\\blank}{\\rule{0pt}{3ex}\\hspace*{26pt}}\n"
         "\\raggedright\n"
         "\\begin{document}\n";
    if (h_.exercise)
        o_ += "\\textit{Заполните таблицы, начиная со второй: первая дана. Ответы "
              "--- в отдельном документе.}\\par\n";
    problem();
    if (h_.trace.last()) {
        canonical();
        tableaux();
    }
    solution();
    if (h_.ranges && h_.solved && !h_.exercise) ranges();
    return o_ + "\\end{document}\n";
}

} // namespace

std::string handout(const Handout& h) { return Doc(h).write(); }

} // namespace cli
