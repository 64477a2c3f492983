// The options users of other solvers reach for: --check, --min/--max, -o, -h/-v, and
// gzip-compressed problem files wherever a problem is read.
#include "../common/files.h"
#include "cli/cli.h"
#include "json.h"
#include "model/files.h"
#include "model/problem.h"
#include "run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <zlib.h>

namespace {

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void put_gz(const std::string& path, const std::string& text) {
    gzFile f = gzopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gzwrite(f, text.data(), unsigned(text.size())), int(text.size()));
    ASSERT_EQ(gzclose(f), Z_OK);
}

struct Ran {
    int status = -1;
    std::string out, err;
};

// The program as a process: args are put in single quotes, in is its standard input.
Ran program(const testfs::TempDir& w, const std::vector<std::string>& args,
            const std::string& in = "/dev/null") {
    std::string cmd = "cd '" + w.path + "' && '" + LPD_BIN + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " < '" + in + "' > '" + (w / "stdout") + "' 2> '" + (w / "stderr") + "'";
    const int st = std::system(cmd.c_str());
    Ran r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = testfs::slurp(w / "stdout"), r.err = testfs::slurp(w / "stderr");
    return r;
}

// A JSON report but for the line naming its file.
std::string unnamed(const std::string& json) {
    const size_t at = json.find("\"file\"");
    return at == std::string::npos ? json : json.substr(0, at) + json.substr(json.find('\n', at));
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// max x1 + x2 on x1 + x2 <= 4, x1 >= 1: 4 at the most, 1 at the least.
const char* own_max = "max 2 2\r\n1 1 0\r\n1 1 <= 4\r\n1 0 >= 1\r\n";
const char* lp_min = "Minimize\n obj: x1 + x2\nSubject To\n c1: x1 + x2 <= 4\n c2: x1 >= 1\nEnd\n";

} // namespace

// What --check tells of a file, in the file's terms and as solved, and that it solves nothing.
TEST(Check, TellsSizeAndKindWithoutSolving) {
    testfs::TempDir w;
    put(w / "own.lp", own_max);
    put(w / "b.lp", "Minimize\n obj: x + y - z\nSubject To\n c1: x + y <= 4\n"
                    " c2: -2 <= x - z <= 6\n c3: x + y + z = 3\n c4: x + 2 y >= 1\nBounds\n"
                    " 1 <= x <= 3\n y free\n z = 1\nEnd\n");
    put(w / "f.mps", "NAME F\nROWS\n N obj\n L r1\n N r2\nCOLUMNS\n x obj 1 r1 1\n x r2 1\n"
                     "RHS\n rhs r1 5\nBOUNDS\n MI BND x\nENDATA\n");
    // 60 rows of their own and an upper bound besides the lower one: 61 rows as solved.
    std::string big = "Maximize\n obj: x + y\nSubject To\n";
    for (int i = 1; i <= 60; ++i)
        big += " c" + std::to_string(i) + ": x + y <= " + std::to_string(i) + "\n";
    put(w / "big.lp", big + "Bounds\n 1 <= x <= 3\nEnd\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> lines, err;
    };
    const Case cases[] = {
        {{"--check", "own.lp"},
         0,
         {"format: own\n", "criterion: max\n", "rows: 2 (1 <=, 1 >=, 0 =, 0 ranged, 0 free)\n",
          "columns: 2 (2 x >= 0, 0 otherwise bounded, 0 free, 0 fixed)\n",
          "as solved: 2 rows x 2 columns (at most 60 x 129)\n"},
         {}},
        {{"--check", "b.lp", "--max"},
         0,
         {"format: cplex\n", "criterion: max\n", "rows: 4 (1 <=, 1 >=, 1 =, 1 ranged, 0 free)\n",
          "columns: 3 (0 x >= 0, 1 otherwise bounded, 1 free, 1 fixed)\n",
          // the ranged row and x's upper bound add a row each, free y takes two columns
          "as solved: 6 rows x 3 columns (at most 60 x 129)\n"},
         {}},
        {{"--check", "-", "--input-format", "freemps"},
         0,
         {"file: standard input\n", "format: freemps\n", "criterion: min\n",
          "rows: 1 (1 <=, 0 >=, 0 =, 0 ranged, 0 free)\n",
          "columns: 1 (0 x >= 0, 0 otherwise bounded, 1 free, 0 fixed)\n",
          "as solved: 1 rows x 2 columns (at most 60 x 129)\n"},
         {}},
        {{"--check", "big.lp"}, 2, {"rows: 60 (60 <=, 0 >=, 0 =, 0 ranged, 0 free)\n"}, {"61"}},
        {{"--check", "none.lp"}, 2, {}, {"none.lp: cannot be opened"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Ran r = program(w, c.args, c.args[1] == "-" ? w / "f.mps" : "/dev/null");
        EXPECT_EQ(r.status, c.status) << r.err;
        for (const std::string& l : c.lines) EXPECT_TRUE(has(r.out, l)) << l << "\n" << r.out;
        for (const std::string& e : c.err) EXPECT_TRUE(has(r.err, e)) << e << "\n" << r.err;
        EXPECT_FALSE(has(r.out, "Решение")) << r.out;
    }
}

// --min and --max set the criterion whatever the file says, in every command.
TEST(Criterion, MinAndMaxOverrideTheFile) {
    testfs::TempDir w;
    put(w / "own.lp", own_max);
    put(w / "min.lp", lp_min);
    struct Case {
        const char* file;
        const char* flag;
        double objective;
    };
    const Case cases[] = {
        {"own.lp", "", 4}, {"own.lp", "--min", 1}, {"own.lp", "--max", 4},
        {"min.lp", "", 1}, {"min.lp", "--max", 4}, {"min.lp", "--min", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.flag);
        std::vector<std::string> args = {"--solve", c.file, "--format", "json"};
        if (*c.flag) args.push_back(c.flag);
        const Ran r = program(w, args);
        ASSERT_EQ(r.status, 0) << r.err;
        tjson::Value v;
        ASSERT_TRUE(tjson::parse(r.out, v)) << r.out;
        EXPECT_EQ(v["objective"].num, c.objective);
    }
    // A conversion carries the criterion set.
    ASSERT_EQ(program(w, {"--convert", "min.lp", "max.lp", "--max"}).status, 0);
    EXPECT_EQ(testfs::slurp(w / "max.lp").substr(0, 7), "    max");
    const Ran both = program(w, {"--solve", "own.lp", "--min", "--max"});
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(has(both.err, "--min or --max, not both")) << both.err;
}

// -o puts the report into a file, the very report standard output gets without it.
TEST(Output, DashOWritesTheReportIntoAFile) {
    testfs::TempDir w;
    put(w / "own.lp", own_max);
    const Ran plain = program(w, {"--solve", "own.lp", "--ranges"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_TRUE(has(plain.out, "Критерий: 4")) << plain.out;
    for (const char* o : {"-o", "--output"}) {
        SCOPED_TRACE(o);
        const Ran r = program(w, {"--solve", "own.lp", "--ranges", o, "report.txt"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(testfs::slurp(w / "report.txt"), plain.out);
    }
    const Ran dash = program(w, {"--check", "own.lp", "-o", "-"});
    EXPECT_EQ(dash.status, 0);
    EXPECT_TRUE(has(dash.out, "format: own\n")) << dash.out;
    EXPECT_EQ(program(w, {"--solve", "own.lp", "-o"}).status, 2);
}

// The program's own file on standard output: its names have no file to go beside it, and that
// is said, not written as a file named "-.nam".
TEST(Output, OwnFormatOnStandardOutputTellsTheNamesAreLeftOut) {
    testfs::TempDir w;
    put(w / "min.lp", lp_min);
    const Ran r = program(w, {"--convert", "min.lp", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 7), "    min") << r.out;
    EXPECT_TRUE(has(r.err, "the variables' names are not written")) << r.err;
    EXPECT_EQ(testfs::slurp(w / "-.nam"), "");
    EXPECT_EQ(testfs::slurp(w / "-"), "");
}

TEST(Output, HelpAndVersion) {
    testfs::TempDir w;
    for (const char* h : {"-h", "--help"}) {
        const Ran r = program(w, {h});
        EXPECT_EQ(r.status, 0) << h;
        for (const char* opt : {"--check FILE", "--min, --max", "-o OUT", "-v, --version", "[FILE]",
                                ".gz", "60 rows and 129 columns", "--fractions"})
            EXPECT_TRUE(has(r.out, opt)) << h << ": " << opt;
    }
    for (const char* v : {"-v", "--version"}) {
        const Ran r = program(w, {v});
        EXPECT_EQ(r.status, 0) << v;
        EXPECT_EQ(r.out, std::string("lpdialog ") + LPD_VERSION + "\n");
    }
}

// A compressed file is what it holds, on the command line (a path or standard input) and in
// the screen's reader; a damaged one is refused as such.
TEST(Gzip, CompressedFilesReadEveryWhere) {
    testfs::TempDir w;
    put(w / "min.lp", lp_min);
    put_gz(w / "min.lp.gz", lp_min);
    put(w / "own.lp", own_max);
    put_gz(w / "own.lp.gz", own_max);
    for (const char* f : {"min.lp", "own.lp"}) {
        SCOPED_TRACE(f);
        const std::string gz = std::string(f) + ".gz";
        const Ran want = program(w, {"--solve", f, "--format", "json"});
        ASSERT_EQ(want.status, 0) << want.err;
        const Ran by_name = program(w, {"--solve", gz, "--format", "json"});
        EXPECT_EQ(by_name.status, 0) << by_name.err;
        EXPECT_EQ(unnamed(by_name.out), unnamed(want.out));
        const Ran piped = program(w, {"--solve", "-", "--format", "json"}, w / gz);
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(unnamed(piped.out), unnamed(want.out));
    }
    // The screen's "Чтение" reads through lp::load.
    auto plain = std::make_unique<lp::Problem>(), packed = std::make_unique<lp::Problem>();
    ASSERT_EQ(lp::load(*plain, w / "own.lp"), lp::Load::ok);
    ASSERT_EQ(lp::load(*packed, w / "own.lp.gz"), lp::Load::ok);
    EXPECT_EQ(lp::write_problem(*packed), lp::write_problem(*plain));
    // Cut off in the middle: refused, and the problem in memory stays.
    put(w / "cut.gz", testfs::slurp(w / "own.lp.gz").substr(0, 20));
    const Ran cut = program(w, {"--solve", "cut.gz"});
    EXPECT_EQ(cut.status, 2);
    EXPECT_TRUE(has(cut.err, "cut.gz: a damaged or cut-off gzip file")) << cut.err;
    EXPECT_EQ(lp::load(*packed, w / "cut.gz"), lp::Load::bad);
    EXPECT_EQ(lp::write_problem(*packed), lp::write_problem(*plain));
}
