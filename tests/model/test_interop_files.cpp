// The files other solvers write, read; the program's own written files read back to the same
// bytes; and what a file cannot carry, told.
#include "../common/files.h"
#include "model/files.h"
#include "model/formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace lp;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

std::vector<std::string> problems() {
    std::vector<std::string> v;
    for (const char* sub : {"/corpus/", "/robust/"}) {
        const std::string dir = std::string(LPD_TEST_DATA) + sub;
        DIR* d = opendir(dir.c_str());
        if (!d) continue;
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 3 && n.substr(n.size() - 3) == ".lp") v.push_back(dir + n);
        }
        closedir(d);
    }
    std::sort(v.begin(), v.end());
    return v;
}

General one_row(bool max) {
    General g;
    g.name = "t";
    g.max = max;
    g.cols = {"x", "y"};
    g.c = {3, 2};
    g.c0 = 1.5;
    g.a = {{{0, 1}, {1, 1}}};
    g.rows = {"r"};
    g.row_lo = {-inf};
    g.row_hi = {4};
    g.col_lo = {0, 0};
    g.col_hi = {inf, 3};
    return g;
}

} // namespace

// Own -> every format -> own -> every format: where nothing is lost, the same bytes each time,
// and nothing is said lost.
TEST(InteropFiles, EveryProblemGoesRoundEveryFormatToTheSameBytes) {
    const std::vector<std::string> files = problems();
    ASSERT_GT(files.size(), 70u);
    for (const std::string& path : files) {
        General g;
        std::string why, own0;
        ASSERT_TRUE(read_own(testfs::slurp(path), g, why)) << path << ": " << why;
        ASSERT_TRUE(write_as(g, Format::own, own0, why)) << path << ": " << why;
        for (Format f : {Format::mps, Format::freemps, Format::cplex}) {
            SCOPED_TRACE(path + " as " + std::to_string(int(f)));
            std::string t1, t2, own1, lost = "unset";
            ASSERT_TRUE(write_as(g, f, t1, why, &lost));
            // Only fixed MPS, with its 12 columns a number, loses anything here; then it says
            // how much, and the values it holds go round unchanged from there on.
            if (f != Format::mps || lost.find("relative change") == std::string::npos) {
                EXPECT_EQ(lost, "");
            }
            General b;
            ASSERT_TRUE(read_as(t1, f, b, why)) << why << "\n" << t1;
            EXPECT_EQ(b.max, g.max);
            ASSERT_TRUE(write_as(b, Format::own, own1, why)) << why;
            EXPECT_EQ(own1, own0);
            ASSERT_TRUE(write_as(b, f, t2, why));
            EXPECT_EQ(t2, t1);
        }
    }
}

// A maximum in MPS is the minimum of -F (GLPK refuses OBJSENSE, CLP and PuLP ignore it): the
// file says so and our reader takes it back; an OBJSENSE section of another writer still counts.
TEST(InteropFiles, AMaximumIsWrittenNegatedAndReadBack) {
    for (bool free : {false, true}) {
        const std::string t = write_mps(one_row(true), free);
        EXPECT_EQ(t.find("OBJSENSE"), std::string::npos) << t;
        EXPECT_NE(t.find("* lpdialog: MAX written as MIN of -F"), std::string::npos) << t;
        EXPECT_NE(t.find("obj"), std::string::npos);
        EXPECT_NE(t.find(free ? " x obj -3" : "x         obj                 -3"),
                  std::string::npos)
            << t;
        General b;
        std::string why;
        ASSERT_TRUE(read_mps(t, free, b, why)) << why;
        EXPECT_TRUE(b.max);
        EXPECT_EQ(b.c, (std::vector<double>{3, 2, 1.5})); // the constant's column last
        // Without the comment the file is what every other reader sees: min of -F.
        std::string plain = t;
        plain.erase(plain.find("* lpdialog: MAX"), plain.find('\n', plain.find("* lpdialog: MAX")) -
                                                       plain.find("* lpdialog: MAX") + 1);
        ASSERT_TRUE(read_mps(plain, free, b, why)) << why;
        EXPECT_FALSE(b.max);
        EXPECT_EQ(b.c, (std::vector<double>{-3, -2, -1.5}));
        // The comment does not undo an OBJSENSE section that the file also has.
        std::string both = t;
        both.insert(both.find("ROWS"), "OBJSENSE\n    MAX\n");
        ASSERT_TRUE(read_mps(both, free, b, why)) << why;
        EXPECT_TRUE(b.max);
        EXPECT_EQ(b.c, (std::vector<double>{-3, -2, -1.5}));
    }
    // A name is always written: PuLP's reader fails on an empty NAME.
    General g = one_row(false);
    g.name.clear();
    EXPECT_EQ(write_mps(g, false).rfind("NAME          PROBLEM\n", 0), 0u);
    EXPECT_EQ(write_mps(g, true).rfind("NAME PROBLEM\n", 0), 0u);
    // And an RHS section, empty when every side is 0: CLP refuses BOUNDS right after COLUMNS
    // and lp_solve then reads no bounds.
    g.row_hi = {0};
    for (bool free : {false, true})
        EXPECT_NE(write_mps(g, free).find("\nRHS\nBOUNDS\n"), std::string::npos)
            << write_mps(g, free);
}

// What glpsol --wmps and --wfreemps write: '$' comments after the value of an empty column,
// RHS1/BND1 vectors; and a fixed record that leaves its column's name out.
TEST(InteropFiles, GlpsolsOwnFilesAreRead) {
    const std::string fixed = "* Problem:\n*\nNAME\nROWS\n N  R0000000\n G  c1\nCOLUMNS\n"
                              "    x         R0000000             1   c1                   1\n"
                              "    y         c1                   0   $ empty column\n"
                              "    z         R0000000             2   c1                   1\n"
                              "RHS\n    RHS1      c1                   2\nBOUNDS\n"
                              " UP BND1      y                    4\nENDATA\n";
    const std::string free = "NAME\nROWS\n N R0000000\n G c1\nCOLUMNS\n x R0000000 1 c1 1\n"
                             " y c1 0 $ empty column\n z R0000000 2 c1 1\nRHS\n RHS1 c1 2\n"
                             "BOUNDS\n UP BND1 y 4\nENDATA\n";
    const std::string omitted = "NAME          OMIT\nROWS\n N  obj\n G  c1\n L  c2\nCOLUMNS\n"
                                "    x         obj                  1   c1                   1\n"
                                "              c2                   1\n"
                                "    z         obj                  2   c1                   1\n"
                                "RHS\n    RHS       c1                   2\nENDATA\n";
    struct Case {
        const std::string* text;
        bool free;
        std::vector<std::string> cols;
    };
    for (const Case& c : {Case{&fixed, false, {"x", "y", "z"}}, Case{&free, true, {"x", "y", "z"}},
                          Case{&fixed, true, {"x", "y", "z"}}, Case{&omitted, false, {"x", "z"}}}) {
        SCOPED_TRACE(*c.text);
        General g;
        std::string why;
        ASSERT_TRUE(read_mps(*c.text, c.free, g, why)) << why;
        EXPECT_EQ(g.cols, c.cols);
        EXPECT_EQ(g.c[1], c.cols.size() == 3 ? 0 : 2);
        bool sniffed_free = false;
        ASSERT_TRUE(read_mps_sniffed(*c.text, sniffed_free, g, why)) << why;
    }
    // The comment is no stray text that would make the fixed file free MPS.
    EXPECT_EQ(sniff(fixed), Format::mps);
    EXPECT_EQ(sniff(free), Format::freemps);
    bool sniffed_free = true;
    General g;
    std::string why;
    ASSERT_TRUE(read_mps_sniffed(fixed, sniffed_free, g, why)) << why;
    EXPECT_FALSE(sniffed_free);
    ASSERT_TRUE(read_mps(omitted, false, g, why)) << why;
    ASSERT_EQ(g.a.size(), 2u);
    EXPECT_EQ(g.a[1], (std::vector<std::pair<int, double>>{{0, 1}}));
    // With no column before it there is nothing to take the name from.
    const std::string first = "NAME\nROWS\n N  obj\n G  c1\nCOLUMNS\n"
                              "              c1                   1\nENDATA\n";
    EXPECT_FALSE(read_mps(first, false, g, why));
}

// An RHS on the objective row is taken as minus the constant, and the reader marks it so that
// the command line can say so and read it the other way.
TEST(InteropFiles, AnObjectiveRowRhsIsMarked) {
    const std::string t = "NAME\nROWS\n N obj\n L c\nCOLUMNS\n x obj 1 c 1\nRHS\n RHS c 4\n"
                          " RHS obj 7\nENDATA\n";
    General g;
    std::string why;
    ASSERT_TRUE(read_mps(t, true, g, why)) << why;
    EXPECT_TRUE(g.obj_rhs);
    EXPECT_EQ(g.c0, -7);
    ASSERT_TRUE(read_mps(write_mps(one_row(false), true), true, g, why)) << why;
    EXPECT_FALSE(g.obj_rhs); // our constant is a fixed column
}

// Names the format cannot hold come back through the file's comments; values that fixed MPS
// or the program's own format cannot hold are told, with the largest change and where.
TEST(InteropFiles, WhatAFileCannotCarryIsTold) {
    General g = one_row(false);
    g.name = "a long problem name";
    g.cols = {"a long name", "y"};
    g.rows = {"row with spaces"};
    g.c = {0.1234567890123456, 2};
    for (Format f : {Format::mps, Format::freemps, Format::cplex}) {
        SCOPED_TRACE(int(f));
        std::string t, why, lost;
        ASSERT_TRUE(write_as(g, f, t, why, &lost));
        // The problem's name too, in MPS.
        EXPECT_EQ(lost.rfind(f == Format::cplex ? "2 name(s)" : "3 name(s)", 0), 0u) << lost;
        EXPECT_EQ(lost.find("relative change") != std::string::npos, f == Format::mps) << lost;
        if (f == Format::mps) {
            EXPECT_NE(lost.find("column C1 in row obj"), std::string::npos) << lost;
        }
        General b;
        ASSERT_TRUE(read_as(t, f, b, why)) << why;
        EXPECT_EQ(b.name, f == Format::cplex ? "a_long_problem_name" : g.name);
        EXPECT_EQ(b.cols[0], "a long name");
        EXPECT_EQ(b.rows[0], "row with spaces");
        EXPECT_EQ(b.c[0] == g.c[0], f != Format::mps);
    }
    std::string t, why, lost;
    ASSERT_TRUE(write_as(g, Format::own, t, why, &lost));
    EXPECT_NE(lost.find("six digits"), std::string::npos) << lost;
    EXPECT_NE(lost.find("the price of x1"), std::string::npos) << lost;
    // 30.8 stays 30.8: the shortest form that reads back as the same double.
    g = one_row(false);
    g.c = {30.8, 0.1 + 0.2};
    for (bool free : {false, true}) {
        const std::string m = write_mps(g, free, &lost);
        EXPECT_NE(m.find(" 30.8\n"), std::string::npos) << m;
        EXPECT_NE(m.find(free ? " 0.30000000000000004\n" : " 0.3\n"), std::string::npos) << m;
        EXPECT_EQ(lost.empty(), free) << lost;
    }
}
