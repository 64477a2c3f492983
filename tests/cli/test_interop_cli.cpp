// What the command line tells of other tools' conventions: the reading of an RHS on the MPS
// objective row, and what a converted file cannot carry.
#include "../common/files.h"
#include "run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using tcli::run;

void put(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

struct Ran {
    int status;
    std::string out, err;
};

Ran captured(std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int st = run(std::move(args));
    Ran r{st, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return r;
}

} // namespace

// max x with x <= 4 and an RHS of 7 on the objective row: 4 - 7 as CPLEX and CLP read it,
// 4 + 7 with --obj-rhs plus as GLPK and lp_solve do; a warning either way, none without one.
TEST(InteropCli, AnObjectiveRowRhsIsReadAsToldAndSaid) {
    testfs::TempDir w;
    put(w / "c.mps", "NAME C\nOBJSENSE\n    MAX\nROWS\n N obj\n L c\nCOLUMNS\n x obj 1 c 1\n"
                     "RHS\n RHS c 4\n RHS obj 7\nENDATA\n");
    put(w / "n.mps", "NAME C\nROWS\n N obj\n L c\nCOLUMNS\n x obj -1 c 1\nRHS\n RHS c 4\n"
                     "ENDATA\n");
    struct Case {
        std::vector<std::string> args;
        const char* objective; // in the JSON report
        const char* warning;   // "" for none
    };
    const Case cases[] = {
        {{"--solve", w / "c.mps", "--format", "json"}, "\"objective\": -3", "minus"},
        {{"--solve", w / "c.mps", "--format", "json", "--obj-rhs", "minus"},
         "\"objective\": -3",
         "minus"},
        {{"--solve", w / "c.mps", "--format", "json", "--obj-rhs", "plus"},
         "\"objective\": 11",
         "plus"},
        {{"--solve", w / "n.mps", "--format", "json"}, "\"objective\": -4", ""},
    };
    for (const Case& c : cases) {
        const Ran r = captured(c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.objective), std::string::npos) << r.out;
        if (*c.warning) {
            EXPECT_NE(r.err.find(std::string("warning: the RHS of the objective row is read as ") +
                                 c.warning),
                      std::string::npos)
                << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
    }
    // --convert reads it the same way: plus, then written as our constant column.
    Ran r = captured({"--convert", w / "c.mps", w / "o.mps", "--obj-rhs", "plus"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(testfs::slurp(w / "o.mps").find("const     obj                 -7\n"),
              std::string::npos)
        << testfs::slurp(w / "o.mps");
    EXPECT_EQ(captured({"--solve", w / "c.mps", "--obj-rhs", "both"}).status, 2);
}

// What --convert cannot carry is said once on standard error, with the largest change; a
// conversion that loses nothing says nothing.
TEST(InteropCli, ALossyConversionIsTold) {
    testfs::TempDir w;
    put(w / "p.lp", "Maximize\n obj: 0.12345678901234 long_name_x + 2 y\nSubject To\n"
                    " c1: long_name_x + y <= 4.000000001\nEnd\n");
    struct Case {
        const char* out;
        const char* format;
        std::vector<const char*> said; // "" for nothing said
    };
    const Case cases[] = {
        {"o.mps", "mps", {"renamed", "long_name_x", "relative change", "column C1 in row obj"}},
        {"f.mps", "freemps", {""}},
        {"c.lp", "cplex", {""}},
        {"own.lp", "own", {"six digits", "the price of x1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const Ran r = captured({"--convert", w / "p.lp", w / c.out, "--output-format", c.format});
        ASSERT_EQ(r.status, 0) << r.err;
        if (!*c.said[0]) {
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // one line
        for (const char* s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << r.err;
    }
}
