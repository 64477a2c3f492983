// --ranges in the terms of the problem as stated: rows and columns by their own names and in
// their own units, against glpsol's ranging report of the same files, figure by figure; and
// x as an array, which keeps every value of names that repeat.
#include "../common/files.h"
#include "cli/cli.h"
#include "json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string data(const std::string& name) {
    return std::string(LPD_TEST_DATA) + "/ranging/" + name;
}

// One row or column of glpsol's report: its two lines' fields.
struct Line {
    std::string name, status;
    double activity = 0, marginal = 0, act[2]{}, cost[2]{}, obj[2]{};
    std::string limit[2];
};

// "." is 0, "+Inf" and "-Inf" the open ends; anything else as strtod reads it.
double field(const std::string& s) { return s == "." ? 0.0 : std::strtod(s.c_str(), nullptr); }

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The rows (first) and columns of a report; names are short enough to stay on their line.
bool parse_report(const std::string& text, std::vector<Line>& rows, std::vector<Line>& cols) {
    std::istringstream in(text);
    std::vector<Line>* into = &rows;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Column name") != std::string::npos) into = &cols;
        const std::vector<std::string> a = words(line);
        if (a.size() < 9 || a[0].find_first_not_of("0123456789") != std::string::npos) continue;
        std::string second;
        if (!std::getline(in, second)) return false;
        const std::vector<std::string> b = words(second);
        if (b.size() < 5) return false;
        Line l;
        l.name = a[1], l.status = a[2];
        l.activity = field(a[3]);
        l.act[0] = field(a[6]), l.cost[0] = field(a[7]), l.obj[0] = field(a[8]);
        if (a.size() > 9) l.limit[0] = a[9];
        l.marginal = field(b[0]);
        l.act[1] = field(b[2]), l.cost[1] = field(b[3]), l.obj[1] = field(b[4]);
        if (b.size() > 5) l.limit[1] = b[5];
        into->push_back(l);
    }
    return !rows.empty() && !cols.empty();
}

// glpsol prints five decimals; an open end is null in the JSON.
bool same(const tjson::Value& got, double want) {
    if (std::isinf(want)) return got.kind == tjson::Value::null;
    return got.kind == tjson::Value::number &&
           std::fabs(got.num - want) <= 5.0001e-6 + 1e-9 * std::fabs(want);
}

void compare(const std::vector<Line>& want, const tjson::Value& got) {
    ASSERT_EQ(got.arr.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        const Line& w = want[k];
        const tjson::Value& g = got.arr[k];
        SCOPED_TRACE(w.name);
        EXPECT_EQ(g["name"].str, w.name);
        EXPECT_EQ(g["status"].str, w.status);
        EXPECT_TRUE(same(g["activity"], w.activity)) << g["activity"].num;
        EXPECT_TRUE(same(g["marginal"], w.marginal)) << g["marginal"].num;
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side ? "upper end" : "lower end");
            const auto &range = g["activity_range"].arr, &cost = g["cost_range"].arr,
                       &obj = g["objective_at"].arr, &limit = g["limiting"].arr;
            ASSERT_EQ(range.size(), 2u);
            ASSERT_EQ(cost.size(), 2u);
            ASSERT_EQ(obj.size(), 2u);
            ASSERT_EQ(limit.size(), 2u);
            EXPECT_TRUE(same(range[side], w.act[side])) << range[side].num;
            EXPECT_TRUE(same(cost[side], w.cost[side])) << cost[side].num;
            EXPECT_TRUE(same(obj[side], w.obj[side])) << obj[side].num;
            EXPECT_EQ(limit[side].kind == tjson::Value::null ? "" : limit[side].str, w.limit[side]);
        }
    }
}

// Each problem has one optimal basis, nondegenerate both ways (no basic variable at a bound,
// no non-basic one with a zero marginal, no tie in a ratio test), so that its ranges and
// limiting variables are one and the same in every report of it.
struct Problem {
    const char* file;
    const char* glpsol_format; // glpsol's option for the file's format
    bool max;                  // glpsol reads no sense from MPS: it is given on its command line
};

const Problem problems[] = {
    // A range row at its upper side, a column with both bounds, one with an upper bound
    // only, a free column; all columns basic.
    {"range_max.mps", "--mps", true},
    // Lower bounds not 0, a column with only an upper bound (at it), a free column.
    {"bounds_min.lp", "--lp", false},
    // An equation, a range row at its lower side, columns at upper bounds with lower ones.
    {"equation_min.mps", "--mps", false},
    // The same with a fixed column, which the program's form takes into its rows' sides.
    {"fixed_min.mps", "--mps", false},
};

struct Glpsol : testing::TestWithParam<Problem> {};

} // namespace

TEST_P(Glpsol, RangesAreGlpsolsInTheProblemsOwnTerms) {
    if (std::system("command -v glpsol >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "glpsol (glpk-utils) is not installed: nothing to compare the ranges with";
    const Problem& pr = GetParam();
    testfs::TempDir w;
    const std::string file = data(pr.file), report = w / "ranges.txt";
    const std::string cmd = std::string("glpsol ") + (pr.max ? "--max " : "") + pr.glpsol_format +
                            " '" + file + "' --ranges '" + report + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<Line> rows, cols;
    ASSERT_TRUE(parse_report(testfs::slurp(report), rows, cols)) << testfs::slurp(report);

    // The program takes a maximisation's sense from the file.
    std::string ours = file;
    if (pr.max) {
        std::string text = testfs::slurp(file);
        text.insert(text.find('\n') + 1, "OBJSENSE\n    MAX\n");
        ours = w / "max.mps";
        std::ofstream(ours, std::ios::binary) << text;
    }
    cli::SolveOptions o;
    o.file = ours, o.format = "json", o.ranges = true;
    std::string out, err;
    ASSERT_EQ(cli::solve(o, out, err), cli::OK) << err;
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(out, v)) << out;
    EXPECT_EQ(v["schema"].num, cli::JSON_SCHEMA);
    EXPECT_FALSE(v["primal_degenerate"].b);
    EXPECT_FALSE(v["dual_degenerate"].b); // though a free column's two parts have estimate 0
    {
        SCOPED_TRACE("rows");
        compare(rows, v["rows"]);
    }
    {
        SCOPED_TRACE("columns");
        compare(cols, v["columns"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounded, Glpsol, testing::ValuesIn(problems),
                         [](const testing::TestParamInfo<Problem>& i) {
                             std::string n = i.param.file;
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return n;
                         });

// A names file may give two columns one name: x keeps both values, in column order.
TEST(RangesJson, RepeatedNamesKeepEveryValue) {
    testfs::TempDir w;
    // max 3a + 2b: a + b <= 4, a <= 3; a = 3, b = 1.
    std::ofstream(w / "twice.lp") << "    max       2       2 \n"
                                     "      3       2       0 \n"
                                     "      1       1      <=       4\n"
                                     "      1       0      <=       3\n";
    std::ofstream(w / "twice.nam") << "2 same same\n";
    cli::SolveOptions o;
    o.file = w / "twice.lp", o.format = "json", o.ranges = true;
    std::string out, err;
    ASSERT_EQ(cli::solve(o, out, err), cli::OK) << err;
    tjson::Value v;
    ASSERT_TRUE(tjson::parse(out, v)) << out;
    const auto& x = v["x"].arr;
    ASSERT_EQ(x.size(), 2u) << out;
    EXPECT_EQ(x[0]["name"].str, "same");
    EXPECT_EQ(x[1]["name"].str, "same");
    EXPECT_DOUBLE_EQ(x[0]["value"].num, 3);
    EXPECT_DOUBLE_EQ(x[1]["value"].num, 1);
    const auto& cols = v["columns"].arr;
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_DOUBLE_EQ(cols[1]["activity"].num, 1);
}

// The text lists the stated rows and columns, not the program's form with its extra rows and
// its columns c' (mirrored) and d+, d- (split).
TEST(RangesText, StatedRowsAndColumnsByTheirNames) {
    cli::SolveOptions o;
    o.file = data("bounds_min.lp"), o.ranges = true;
    std::string out, err;
    ASSERT_EQ(cli::solve(o, out, err), cli::OK) << err;
    EXPECT_EQ(out.find("Ресурсы"), std::string::npos) << out;
    EXPECT_EQ(out.find("d+"), std::string::npos) << out;
    EXPECT_EQ(out.find("c'"), std::string::npos) << out;
    for (const char* line :
         {"  r1         NL", "  r3         BS", "  c          NU", "  d          BS"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // c's marginal and the range of its bound, with the variables that limit it.
    EXPECT_NE(out.find("-2.5   [-5, 4.666666667]   [нет, 1.5]   a r3"), std::string::npos) << out;
}
