// --solve: the reference answers through the command line's JSON, its exit statuses, the
// trace as text and LaTeX, and the program run with its standard streams redirected.
#include "../common/files.h"
#include "../solver/corpus.h"
#include "cli/cli.h"
#include "json.h"
#include "latex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Each test sets up cli::SolveOptions, runs a problem from the corpus or from a temporary
// directory, and checks the exit status together with the text, JSON or LaTeX that came out. Most
// go through solve(), which calls the command line's code in this process and returns its status
// and both outputs as one Outcome; the last test starts the built program through the shell. JSON
// is parsed before its figures are compared, within tolerances where they are matched to the
// reference. Text and LaTeX traces are both reduced to Shown, so that one check of the objective
// row serves both formats.
std::string corpus_file(const std::string& name) { return corpus::dir() + name; }

struct Outcome {
    int status;
    std::string out, err;
};

// The options are taken by value, so a test can change one field of its own copy and solve again,
// as the price list test does to get text first and then JSON.
Outcome solve(cli::SolveOptions o) {
    Outcome r;
    r.status = cli::solve(o, r.out, r.err);
    return r;
}

bool near(double got, double want) {
    // The relative part scales with the larger figure, and the absolute 1e-9 lets a figure be
    // compared with 0. For 36 the allowance is about 3.6e-5; for 0 against 5e-10 the relative part
    // is next to nothing and the 1e-9 decides.
    return std::fabs(got - want) <= 1e-6 * std::max(std::fabs(got), std::fabs(want)) + 1e-9;
}
// The reference prints its ranges to five decimals; an open side is null in the JSON.
bool same_side(const tjson::Value& got, double want) {
    // Either infinity matches null: the sign is not looked at, since the lower or upper place of
    // the figure already tells it.
    if (std::isinf(want)) return got.kind == tjson::Value::null;
    // Rounding to five decimals can move a figure by 5e-6, which near() alone would refuse for
    // small values: 1/3 against 0.33333 is off by 3.3e-6, while near() allows about 3.3e-7. The
    // extra 0.0001e-6 takes up rounding in the subtraction.
    return got.kind == tjson::Value::number &&
           (near(got.num, want) || std::fabs(got.num - want) <= 5.0001e-6);
}

struct Corpus : testing::TestWithParam<corpus::Ref> {};

} // namespace

TEST_P(Corpus, JsonGivesTheReferenceAnswer) {
    const corpus::Ref& ref = GetParam();
    cli::SolveOptions o;
    o.file = corpus_file(ref.file);
    o.format = "json";
    o.ranges = true;
    const Outcome r = solve(o);
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(r.out, v)) << r.out;
    EXPECT_EQ(v["status"].str, ref.status);
    // The exit status must agree with the status word of the JSON: 0 for optimal, 3 for
    // infeasible, 4 for what remains.
    const int want = ref.status == "optimal" ? 0 : ref.status == "infeasible" ? 3 : 4;
    EXPECT_EQ(r.status, want);
    // Without an optimum there is no objective, point or range to compare.
    if (ref.status != "optimal") return;
    EXPECT_PRED2(near, v["objective"].num, ref.objective);
    // The objective is the same at every optimal point, but with several of them the solver may
    // rightly stop at another one than the reference, so x is compared only when it is unique.
    if (ref.x_unique) {
        for (size_t j = 0; j < ref.x.size(); ++j)
            EXPECT_PRED2(near, v["x"].arr.at(j)["value"].num, ref.x[j]) << j;
    }
    // Duals and ranges belong to a basis, not just to a point. Where several bases are optimal,
    // two correct solvers can report different figures, so the rest is compared only when the
    // basis is settled.
    if (!ref.x_unique || !ref.duals_unique || ref.primal_degenerate || ref.dual_degenerate) return;
    const auto& res = v["resources"].arr;
    // The size is asserted before the loop because the loop indexes both arrays by the same k.
    ASSERT_EQ(res.size(), ref.duals.size());
    for (size_t k = 0; k < res.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        EXPECT_PRED2(near, res[k]["dual"].num, ref.duals[k]);
        EXPECT_PRED2(near, res[k]["used"].num, ref.row_activity[k]);
        EXPECT_TRUE(same_side(res[k]["lower"], ref.rhs_range[k].first));
        EXPECT_TRUE(same_side(res[k]["upper"], ref.rhs_range[k].second));
    }
    const auto& prices = v["prices"].arr;
    // The loop runs over the reference's columns, not over prices, which also lists slack
    // variables. The kind check proves that the problem's own columns come first, in order.
    for (size_t j = 0; j < ref.cost_range.size(); ++j) {
        SCOPED_TRACE("x" + std::to_string(j + 1));
        EXPECT_EQ(prices[j]["kind"].str, "main");
        EXPECT_TRUE(same_side(prices[j]["lower"], ref.cost_range[j].first));
        EXPECT_TRUE(same_side(prices[j]["upper"], ref.cost_range[j].second));
    }
}

INSTANTIATE_TEST_SUITE_P(All, Corpus, testing::ValuesIn(corpus::all()), [](const auto& i) {
    std::string n = i.param.name;
    // GoogleTest takes only letters, digits and underscores in a test's name, and the names in a
    // suite must differ after this replacement too. The cast is needed because isalnum is
    // undefined for a negative char.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(Solve, ExitStatuses) {
    testfs::TempDir w;
    // The words must open the text output; an empty string leaves the output unchecked.
    // format_example.lp takes three pivots, so a limit of 2 stops it early with status 5, while a
    // limit of 0 lets it reach its optimum.
    const struct {
        const char* what;
        std::string file;
        bool dual;
        long limit;
        int status;
        const char* words;
    } cases[] = {
        {"optimal", corpus_file("format_example.lp"), false, 0, 0, "Решение оптимальное"},
        {"no plan", corpus_file("infeasible_bounds.lp"), false, 0, 3,
         "Опорный план построить невозможно"},
        {"unbounded", corpus_file("unbounded_max.lp"), false, 0, 4, "Критерий не ограничен"},
        {"iteration limit", corpus_file("format_example.lp"), false, 2, 5,
         "Достигнут предел числа итераций"},
        {"the dual method needs a pseudo-optimal start", corpus_file("format_example.lp"), true, 0,
         6, "Не выполняется условие псевдооптимальности"},
        {"the dual method and equations", corpus_file("equations_square.lp"), true, 0, 6,
         "Двойственный метод неприменим: в задаче есть уравнения"},
        {"unreadable", w / "nothing.lp", false, 0, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cli::SolveOptions o;
        o.file = c.file, o.dual = c.dual, o.max_iterations = c.limit;
        const Outcome r = solve(o);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        // Only the beginning is compared, cut to the length of the expected words, so whatever the
        // report prints after its verdict does not matter here.
        if (*c.words) { EXPECT_EQ(r.out.substr(0, std::string(c.words).size()), c.words) << r.out; }
    }
}

// --ranges on problems whose bounds and consumptions cancel to rounding: every figure that
// is 0 within it is written 0, in the text and in the JSON, and none is -0.
TEST(Solve, RangesWriteNoResidueOfZero) {
    // The files are named from the data root because one of them lies under robust and not in the
    // corpus.
    const std::string data = LPD_TEST_DATA;
    const char* const files[] = {"/corpus/rand_le_sparse_40x90.lp", "/corpus/rand_sparse_30x100.lp",
                                 "/corpus/rand_sparse_60x129.lp",
                                 "/corpus/eq_zero_rhs_negative_s.lp",
                                 "/robust/scaled_precision.lp"};
    // A number as either output writes it: a residue is one of magnitude below 1e-12.
    const std::regex number(R"((^|[\s\[:,])(-?[0-9.]+(e[-+][0-9]+)?)(?=[\s,\]}]|$))");
    for (const char* f : files)
        for (const char* format : {"text", "json"}) {
            SCOPED_TRACE(std::string(f) + " " + format);
            cli::SolveOptions o;
            o.file = data + f, o.format = format, o.ranges = true;
            const Outcome r = solve(o);
            ASSERT_EQ(r.status, 0) << r.err;
            int numbers = 0;
            for (std::sregex_iterator it(r.out.begin(), r.out.end(), number), end; it != end;
                 ++it) {
                // Group 1 is the separator before the number and group 2 the number itself. The
                // separator after it is only looked at, not consumed, so in "3 4" the same space
                // can still introduce the 4. The digit of a name such as x1 is not matched, as a
                // letter stands before it.
                const std::string t = (*it)[2];
                const double v = std::strtod(t.c_str(), nullptr);
                ++numbers;
                // Zero is checked by its text, because -0 equals 0 as a double: "-0" parses to a
                // value equal to 0 but is not "0", and fails. A residue such as 1e-15 is not 0 and
                // fails the magnitude test.
                EXPECT_TRUE(v == 0 ? t == "0" : std::fabs(v) > 1e-12) << t;
            }
            EXPECT_GT(numbers, 20); // the pattern finds the figures
        }
}

// The price list keeps the student's variables apart from the slack ones, and has no
// artificial columns, which have no price of the problem.
TEST(Solve, RangesListNoArtificialColumn) {
    cli::SolveOptions o;
    o.file = corpus_file("min_two_ge.lp"), o.ranges = true;
    const Outcome text = solve(o);
    const size_t prices = text.out.find("Цены:");
    ASSERT_NE(prices, std::string::npos) << text.out;
    // The search starts at the price heading, so that a line for x2 earlier in the report, such as
    // its value in the solution, is not taken for its price.
    const std::string list = text.out.substr(prices);
    // x2 is the last of the problem's two variables and x3 the first of the three slack ones, so
    // the second heading must stand between them. The line break and the spaces around each name
    // keep it from matching inside other text.
    const size_t x2 = list.find("\n  x2 "), head = list.find("Дополнительные переменные"),
                 x3 = list.find("\n  x3 ");
    EXPECT_TRUE(x2 < head && head < x3) << list;
    EXPECT_NE(list.find("\n  x5 "), std::string::npos) << list;
    EXPECT_EQ(list.find("\n  x6 "), std::string::npos) << list;
    o.format = "json";
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(solve(o).out, v));
    const auto& arr = v["prices"].arr;
    ASSERT_EQ(arr.size(), 5u);
    // Two variables of the problem and three slack ones make the five entries; the artificial
    // columns, x6 onwards, would make it longer.
    for (size_t j = 0; j < arr.size(); ++j) EXPECT_EQ(arr[j]["kind"].str, j < 2 ? "main" : "slack");
}

// The file format's example: a plan search of one pivot, then two of the method.
TEST(Solve, TheTraceOfTheExample) {
    cli::SolveOptions o;
    o.file = corpus_file("format_example.lp");
    o.trace = true;
    const Outcome r = solve(o);
    // The whole output is compared, spacing included, so a change of a column's width or of a
    // number's format breaks this test. The figures can be checked by hand: in the plan search the
    // costs are 0 and 1, so F is 0 * 4 + 1 * 5 = 5. The method then uses the problem's costs, and
    // each pivot raises F by the estimate's size times the ratio: 8 + 1 * 2.5 = 10.5, then 10.5 +
    // 0.5 * 3 = 12.
    EXPECT_EQ(r.out, R"(Опорный план, итерация 1
  базис        Cb |        x1        x2        x3        x4        x5        x6 |         B
      x2         0 |         1         1         2         1         0         0 |         4
      x6         1 |         2         0       [3]         0        -1         1 |         5
       F           |         2         0         3         0        -1         0 |         5
  входит x3: оценка 3 - наибольшая по модулю из нарушающих оптимальность
  выходит x6 (строка 2): наименьшее отношение B / a = 5 / 3 = 1.66667

Метод, итерация 1
  базис        Cb |        x1        x2        x3        x4        x5        x6 |         B
      x2         2 | -0.333333         1         0         1  0.666667 -0.666667 |  0.666667
      x3         4 |[0.666667]         0         1         0 -0.333333  0.333333 |   1.66667
       F           |        -1         0         0         2         0         0 |         8
  входит x1: оценка -1 - наибольшая по модулю из нарушающих оптимальность
  выходит x3 (строка 2): наименьшее отношение B / a = 1.66667 / 0.666667 = 2.5

Метод, итерация 2
  базис        Cb |        x1        x2        x3        x4        x5        x6 |         B
      x2         2 |         0         1       0.5         1     [0.5]      -0.5 |       1.5
      x1         3 |         1         0       1.5         0      -0.5       0.5 |       2.5
       F           |         0         0       1.5         2      -0.5       0.5 |      10.5
  входит x5: оценка -0.5 - наибольшая по модулю из нарушающих оптимальность
  выходит x2 (строка 1): наименьшее отношение B / a = 1.5 / 0.5 = 3

Итоговая таблица
  базис        Cb |        x1        x2        x3        x4        x5        x6 |         B
      x5         0 |         0         2         1         2         1        -1 |         3
      x1         3 |         1         1         2         1         0         0 |         4
       F           |         0         1         2         3         0         0 |        12

Решение оптимальное
Критерий: 12
  x1 = 4
  x2 = 0
  x3 = 0
)");
}

namespace {

// A tableau of a trace as it reads: the costs beside the basic variables, their values, and
// the objective row's value.
struct Shown {
    // The two vectors run in step, one entry for each basic row, so cb[i] * b[i] is that row's
    // part of the objective.
    std::vector<double> cb, b;
    // It stays NaN if no objective row is read, and a comparison with NaN fails, so a table
    // without its F row cannot pass.
    double f = NAN;
};

// Empty fields are kept, and the result has at least one part even for an empty string: "a||b"
// gives "a", "" and "b". The table readers rely on this when they count cells.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out(1);
    for (char c : s)
        if (c == by)
            out.emplace_back();
        else
            out.back().push_back(c);
    return out;
}

// The text trace's tables: "  x4   1 | ... | 1" rows under a heading, then the F row.
std::vector<Shown> text_tables(const std::string& out) {
    // A table line has exactly two bars, hence three parts: the name with its cost, the columns,
    // and the value. The middle part is not read, so the brackets around a pivot do no harm.
    std::vector<Shown> all;
    bool in = false;
    for (const std::string& l : split(out, '\n')) {
        const std::vector<std::string> part = split(l, '|');
        // A line of any other shape, such as a step's title or explanation, ends the current
        // table.
        if (part.size() != 3) {
            in = false;
            continue;
        }
        // The heading opens a new table and must be caught before the rows are read, or it would
        // itself be taken for a row.
        if (part[0].find("Cb") != std::string::npos) {
            all.emplace_back(), in = true;
            continue;
        }
        if (!in) continue;
        double cb = 0, b = std::atof(part[2].c_str());
        char name[16];
        // A basic row gives both a name and a cost, so two items are read. The F row has nothing
        // after its name, so only one is, and its last part becomes the objective's value. The
        // width of 15 leaves room for the terminator in name.
        if (std::sscanf(part[0].c_str(), " %15s %lf", name, &cb) == 2)
            all.back().cb.push_back(cb), all.back().b.push_back(b);
        else
            all.back().f = b;
    }
    return all;
}

// The LaTeX trace's tables: "$x_{4}$ & $1$ & ... & $1$ \\" rows, then "$F$ &  & ...".
std::vector<Shown> latex_tables(const std::string& out) {
    std::vector<Shown> all;
    // Reads the number after the cell's first dollar sign; atof stops at the closing one, so "$1$
    // \\" gives 1. A cell without a dollar sign gives NaN.
    auto value = [](const std::string& cell) {
        const size_t a = cell.find('$');
        return a == std::string::npos ? NAN : std::atof(cell.c_str() + a + 1);
    };
    for (const std::string& l : split(out, '\n')) {
        if (l.rfind("\\begin{tabular}", 0) == 0) all.emplace_back();
        const std::vector<std::string> cell = split(l, '&');
        // Passes over text before the first table and lines that are not table rows: a row has at
        // least three cells and ends in a double backslash.
        if (all.empty() || cell.size() < 3 || l.find("\\\\") == std::string::npos) continue;
        // The cost is the second cell and the value the last, however many columns lie between.
        // Rows that begin with neither a variable nor F, such as a heading, are ignored.
        if (cell[0].rfind("$x_{", 0) == 0)
            all.back().cb.push_back(value(cell[1])), all.back().b.push_back(value(cell.back()));
        else if (cell[0].rfind("$F$", 0) == 0)
            all.back().f = value(cell.back());
    }
    return all;
}

} // namespace

// Each tableau of a trace shows the costs its objective row is of: the row's value is their
// sum over the plan, in the first phase as in the method, and on the tableau a failed first
// phase ends on.
TEST(Solve, EveryTraceTableShowsTheCostsOfItsObjectiveRow) {
    const struct {
        const char* file;
        int status;
    } problems[] = {
        {"infeasible_bounds.lp", 3}, {"infeasible_ge_le.lp", 3}, {"format_example.lp", 0}};
    for (const auto& pr : problems)
        for (const char* format : {"text", "latex"}) {
            SCOPED_TRACE(std::string(pr.file) + ", " + format);
            cli::SolveOptions o;
            o.file = corpus_file(pr.file);
            o.trace = true, o.format = format;
            const Outcome r = solve(o);
            ASSERT_EQ(r.status, pr.status) << r.out << r.err;
            const std::vector<Shown> tables =
                o.format == "text" ? text_tables(r.out) : latex_tables(r.out);
            ASSERT_GE(tables.size(), 2u) << r.out; // a pivot at least, and the final tableau
            for (size_t k = 0; k < tables.size(); ++k) {
                const Shown& s = tables[k];
                // Without rows the sum would be 0 and could agree with an F of 0 by accident.
                ASSERT_FALSE(s.cb.empty()) << "table " << k + 1 << "\n" << r.out;
                double sum = 0;
                for (size_t i = 0; i < s.cb.size(); ++i) sum += s.cb[i] * s.b[i];
                // The tolerance allows for the six significant digits printed. In the example's
                // second table, 2 * 0.666667 + 4 * 1.66667 is 8.000014 against a printed 8; the
                // difference of 1.4e-5 is within the allowed 9e-5.
                EXPECT_NEAR(sum, s.f, 1e-5 * (1 + std::fabs(s.f)))
                    << "table " << k + 1 << " of " << tables.size() << "\n"
                    << r.out;
            }
        }
}

TEST(Solve, TheTraceOfACycleNamesTheRuleThatEndsIt) {
    cli::SolveOptions o;
    o.file = corpus_file("beale_cycling.lp");
    o.trace = true, o.format = "json";
    const Outcome r = solve(o);
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(r.out, v)) << r.out;
    const auto& steps = v["trace"].arr;
    ASSERT_FALSE(steps.empty());
    int smallest = 0;
    // Each comparison adds 0 or 1, so this counts the steps chosen by the smallest subscript rule.
    // The run must start with the largest estimate and change rules only later, once it has
    // cycled.
    for (const auto& s : steps) smallest += s["rule"].str == "smallest_subscript";
    EXPECT_GT(smallest, 0);
    EXPECT_EQ(steps.front()["rule"].str, "largest_estimate");
    EXPECT_EQ(v["verdict"].str, "Решение оптимальное (цикл 1-7, правило наименьшего номера)");
    // Each step of the trace stands for one pivot, so the two counts must agree.
    EXPECT_EQ(v["pivots"].num, double(steps.size()));
}

// An artificial left basic at 0 by the first phase is driven out by a pivot of its own, which
// the trace shows and the count of pivots takes in.
TEST(Solve, TheDriveOutOfAnArtificialIsAPivotOfTheTrace) {
    cli::SolveOptions o;
    o.file = corpus_file("eq_zero_rhs_negative_s.lp");
    o.trace = true, o.format = "json";
    const Outcome r = solve(o);
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(r.out, v)) << r.out;
    const auto& steps = v["trace"].arr;
    // The drive-out is the only pivot of this problem, so a trace or a count that left it out
    // would show none at all.
    ASSERT_EQ(steps.size(), 1u) << r.out;
    EXPECT_EQ(steps[0]["rule"].str, "artificial_out");
    EXPECT_EQ(steps[0]["phase"].str, "plan");
    EXPECT_EQ(v["pivots"].num, 1.0);
    EXPECT_EQ(v["objective"].num, 5.0);
}

TEST(Solve, TheLatexTraceHasATablePerStepWithItsPivotMarked) {
    cli::SolveOptions o;
    o.file = corpus_file("format_example.lp");
    o.trace = true, o.format = "latex";
    const Outcome r = solve(o);
    ASSERT_EQ(r.status, 0);
    // The search resumes one character after the last hit, so it always moves forward and ends;
    // the strings counted here cannot overlap themselves.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = r.out.find(what); at != std::string::npos; at = r.out.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(r.out.find("\\documentclass"), 0u);
    EXPECT_EQ(count("\\begin{tabular}"), 4u); // three pivots and the final tableau
    EXPECT_EQ(count("\\end{tabular}"), 4u);
    // One mark fewer than there are tables, because the final tableau has no pivot.
    EXPECT_EQ(count("\\fbox{"), 3u);
    EXPECT_EQ(count("\\begin{document}"), 1u);
    // The first pivot of the example is the 3 in column x3, the same element that the text trace
    // puts in brackets.
    EXPECT_NE(r.out.find("\\fbox{$3$}"), std::string::npos);
    EXPECT_NE(r.out.rfind("\\end{document}\n"), std::string::npos);
    // Where Debian's texlive is installed, the document compiles.
    EXPECT_LATEX_COMPILES(r.out);
}

TEST(Solve, LatexWithoutTraceIsAUsageError) {
    cli::SolveOptions o;
    o.file = corpus_file("format_example.lp");
    o.format = "latex";
    EXPECT_EQ(solve(o).status, 2);
}

// Coefficients typed as -0 are zeros: the text report shows them as 0 in every column.
TEST(Solve, TheRangesTextShowsNoNegativeZero) {
    testfs::TempDir w;
    {
        // The inner block closes the stream, and so writes out its buffer, before the solver opens
        // the file. Binary mode keeps the line ends exactly as given.
        std::ofstream f(w / "z.lp", std::ios::binary);
        // This is max x2 with x1 + x2 <= 4 and x1 <= 3, solved by x1 = 0 and x2 = 4. Raising x1 by
        // 1 costs 1 of x2, so its estimate is 1 and its cost may rise from 0 to 1 before it would
        // enter, with no lower limit.
        f << "max 2 2\r\n-0 1 -0\r\n1 1 <= 4\r\n1 -0 <= 3\r\n";
    }
    cli::SolveOptions o;
    o.file = w / "z.lp";
    o.ranges = true;
    const Outcome r = solve(o);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("  x1                    0            0            1   [нет, 1]\n"),
              std::string::npos)
        << r.out;
    // The spaces on both sides keep a true negative such as -0.5 from matching.
    EXPECT_EQ(r.out.find(" -0 "), std::string::npos) << r.out;
}

// As a whole process: standard input and output are no terminal, and nothing asks for one.
TEST(Solve, TheProgramWithRedirectedStreams) {
    testfs::TempDir w;
    // The "-" makes the program read the problem from its standard input. The paths are in single
    // quotes so that the shell keeps any spaces in them.
    const std::string cmd = std::string(LPD_BIN) + " --solve - --format json < '" +
                            corpus_file("product_mix.lp") + "' > '" + (w / "out.json") + "' 2> '" +
                            (w / "err.txt") + "'";
    const int st = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only if
    // the process ended normally.
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << testfs::slurp(w / "err.txt");
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(testfs::slurp(w / "out.json"), v));
    EXPECT_EQ(v["objective"].num, 36);
    // Input comes from /dev/null, so a program that tried to ask something would meet the end of
    // input instead of waiting.
    const std::string bad =
        std::string(LPD_BIN) + " --solve '" + (w / "none.lp") + "' >/dev/null 2>&1 </dev/null";
    const int st2 = std::system(bad.c_str());
    EXPECT_EQ(WEXITSTATUS(st2), 2);
}
