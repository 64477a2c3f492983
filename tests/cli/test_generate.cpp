// --generate: variants for a class drawn from a seed, the same bytes on every run and every
// build, each beside the answer --solve gives for it, filtered by their pivots, and refusals
// that leave a teacher's folder as it was.
#include "../common/files.h"
#include "json.h"
#include "model/files.h"
#include "model/problem.h"
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

struct Ran {
    int status = -1;
    std::string out, err;
};

// The program as a process in dir, its arguments in single quotes.
Ran program(const std::string& dir, const std::vector<std::string>& args) {
    std::string cmd = "cd '" + dir + "' && '" + LPD_BIN + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    const std::string out = dir + "/../stdout", err = dir + "/../stderr";
    cmd += " < /dev/null > '" + out + "' 2> '" + err + "'";
    const int st = std::system(cmd.c_str());
    Ran r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = testfs::slurp(out), r.err = testfs::slurp(err);
    std::remove(out.c_str()), std::remove(err.c_str());
    return r;
}

// Every file under dir (names relative to it) with its bytes.
std::map<std::string, std::string> files(const std::string& dir, const std::string& sub = "") {
    std::map<std::string, std::string> all;
    DIR* d = opendir((dir + sub).c_str());
    if (!d) return all;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string rel = sub.empty() ? name : sub + "/" + name;
        struct stat sb;
        if (stat((dir + "/" + rel).c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)) {
            for (auto& [k, v] : files(dir, "/" + rel)) all[k] = v;
            continue;
        }
        all[rel.front() == '/' ? rel.substr(1) : rel] = testfs::slurp(dir + "/" + rel);
    }
    closedir(d);
    return all;
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> plain = {"--generate", "3", "4", "--seed", "3", "--count", "2"};
const std::vector<std::string> for_class = {
    "--generate", "3",      "3",     "--seed", "2026",  "--count", "4",   "--min",    "--relations",
    "mixed",      "--coef", "-5:10", "--rhs",  "10:50", "--cost",  "1:9", "--pivots", "3"};

// Two directories of a test's own: the one the program runs in, and another beside it.
struct Dirs {
    testfs::TempDir t;
    std::string run = t / "run", other = t / "other";
    Dirs() {
        mkdir(run.c_str(), 0755);
        mkdir(other.c_str(), 0755);
    }
};

} // namespace

// The same options give the same bytes on every run and in every build: the stored files
// were written once by the program and must come out again.
TEST(Generate, TheSameSeedGivesTheSameBytesAsStored) {
    const struct {
        const char* stored;
        std::vector<std::string> args;
        size_t variants;
    } cases[] = {{"plain", plain, 2}, {"class", for_class, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Dirs d;
        ASSERT_EQ(program(d.run, with(c.args, {"--out", "a"})).status, 0);
        ASSERT_EQ(program(d.other, with(c.args, {"--out", "a"})).status, 0);
        const auto first = files(d.run + "/a"), second = files(d.other + "/a");
        EXPECT_EQ(first.size(), 2 * c.variants);
        EXPECT_TRUE(first == second);
        const std::string stored = std::string(LPD_TEST_DATA) + "/generate/" + c.stored;
        const auto want = files(stored);
        ASSERT_EQ(want.size(), c.variants);
        for (const auto& [name, bytes] : want) EXPECT_EQ(first.at(name), bytes) << name;
    }
}

// Another seed, and each variant of one seed, is another problem; the variants' names are
// padded to the widest.
TEST(Generate, SeedsAndVariantsDiffer) {
    Dirs d;
    ASSERT_EQ(program(d.run, {"--generate", "4", "5", "--seed", "1", "--count", "12"}).status, 0);
    ASSERT_EQ(program(d.other, {"--generate", "4", "5", "--seed", "2"}).status, 0);
    const auto one = files(d.run), two = files(d.other);
    ASSERT_EQ(one.size(), 24u);
    EXPECT_NE(one.at("variant-01.lp"), two.at("variant-01.lp"));
    std::vector<std::string> problems;
    for (const auto& [name, bytes] : one)
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".lp") == 0)
            problems.push_back(bytes);
    std::sort(problems.begin(), problems.end());
    EXPECT_EQ(std::unique(problems.begin(), problems.end()), problems.end());
    EXPECT_EQ(one.count("variant-12.json"), 1u);
}

// Every answer file is what --solve prints for its problem, in the problem's folder; with
// --pivots each is an optimum after exactly that many pivots.
TEST(Generate, EveryAnswerIsTheSolveOfItsProblem) {
    const struct {
        std::vector<std::string> args;
        int pivots; // -1: any
    } cases[] = {
        {plain, -1},
        {for_class, 3},
        {{"--generate", "4", "3", "--seed", "9", "--count", "3", "--pivots", "2"}, 2},
        {{"--generate", "3", "4", "--seed", "5", "--count", "3", "--relations", "ge"}, -1},
        {{"--generate", "5", "4", "--seed", "77", "--count", "2", "--relations", "mixed",
          "--pivots", "4", "--tries", "5000"},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + "x" + c.args[2] + " seed " + c.args[4]);
        Dirs d;
        ASSERT_EQ(program(d.run, with(c.args, {"--out", "v"})).status, 0);
        int answers = 0;
        for (const auto& [name, bytes] : files(d.run + "/v")) {
            if (name.compare(name.size() - 5, 5, ".json") != 0) continue;
            ++answers;
            const std::string lp = name.substr(0, name.size() - 5) + ".lp";
            const Ran fresh = program(d.run + "/v", {"--solve", lp, "--format", "json"});
            EXPECT_EQ(fresh.out, bytes) << name;
            tjson::Value v;
            ASSERT_TRUE(tjson::parse(bytes, v)) << name;
            EXPECT_EQ(v["file"].str, lp);
            if (c.pivots < 0) continue;
            EXPECT_EQ(fresh.status, 0) << name;
            EXPECT_EQ(v["status"].str, "optimal") << name;
            EXPECT_EQ(v["pivots"].num, c.pivots) << name;
        }
        EXPECT_EQ(answers, std::stoi(c.args[6]));
    }
}

// The options shape the problems: the criterion, the relations (mixed: both in every
// problem) and each kind between its bounds.
TEST(Generate, TheOptionsShapeTheProblems) {
    Dirs d;
    const std::vector<std::string> base = {"--generate", "6", "5", "--seed", "11", "--count", "8"};
    ASSERT_EQ(program(d.run, with(base, {"--out", "le"})).status, 0);
    ASSERT_EQ(program(d.run, with(base, {"--out", "ge", "--relations", "ge", "--min"})).status, 0);
    ASSERT_EQ(program(d.run, with(base, {"--out", "mixed", "--relations", "mixed", "--coef",
                                         "-3:-1", "--rhs", "7:7", "--cost", "1e3:2e3"}))
                  .status,
              0);
    auto p = std::make_unique<lp::Problem>();
    for (const char* dir : {"le", "ge", "mixed"}) {
        const std::string kind = dir;
        for (const auto& [name, bytes] : files(d.run + "/" + dir)) {
            if (name.compare(name.size() - 3, 3, ".lp") != 0) continue;
            SCOPED_TRACE(kind + "/" + name);
            ASSERT_TRUE(lp::read_problem(*p, bytes));
            const lp::Entered& e = p->ent;
            ASSERT_EQ(e.m, 6);
            ASSERT_EQ(e.n, 5);
            EXPECT_STREQ(e.tip, kind == "ge" ? "min" : "max");
            EXPECT_EQ(e.c[6], 0);
            int le = 0;
            for (int i = 1; i <= 6; ++i) le += std::string(e.s[i]) == "<=";
            const int least = kind == "le" ? 6 : kind == "ge" ? 0 : 1;
            const int most = kind == "le" ? 6 : kind == "ge" ? 0 : 5;
            EXPECT_GE(le, least);
            EXPECT_LE(le, most);
            for (int j = 1; j <= 5; ++j) {
                const double lo = kind == "mixed" ? 1e3 : 0, hi = kind == "mixed" ? 2e3 : 100;
                EXPECT_GE(e.c[j], lo);
                EXPECT_LE(e.c[j], hi);
            }
            for (int i = 1; i <= 6; ++i) {
                if (kind == "mixed") { EXPECT_EQ(e.b[i], 7); }
                for (int j = 1; j <= 5; ++j) {
                    const double lo = kind == "mixed" ? -3 : 0, hi = kind == "mixed" ? -1 : 100;
                    EXPECT_GE(e.a[i][j], lo);
                    EXPECT_LE(e.a[i][j], hi);
                }
            }
        }
    }
}

// A refusal is a usage error that says why and writes nothing: no file, no folder, and a
// file already there stays as it was.
TEST(Generate, RefusalsWriteNothing) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--generate", "3", "4"}, "needs --seed"},
        {{"--generate", "3", "4", "--count", "2", "--out", "new"}, "needs --seed"},
        {{"--generate", "0", "4", "--seed", "1"}, "M, the rows, from 1 to 60, not '0'"},
        {{"--generate", "61", "4", "--seed", "1"}, "M, the rows, from 1 to 60, not '61'"},
        {{"--generate", "3", "130", "--seed", "1"}, "N, the variables, from 1 to 129, not '130'"},
        {{"--generate", "3", "x", "--seed", "1"}, "N, the variables, from 1 to 129, not 'x'"},
        {{"--generate", "3", "4", "--seed", "-1"}, "--seed needs a whole number"},
        {{"--generate", "3", "4", "--seed", "1x"}, "--seed needs a whole number"},
        {{"--generate", "3", "4", "--seed", "1", "--count", "0"}, "--count needs"},
        {{"--generate", "3", "4", "--seed", "1", "--coef", "5:1"}, "--coef '5:1': LO is above"},
        {{"--generate", "3", "4", "--seed", "1", "--rhs", "a:3"}, "--rhs 'a:3': not LO:HI"},
        {{"--generate", "3", "4", "--seed", "1", "--cost", "1:1e30"}, "below 1e30"},
        {{"--generate", "3", "4", "--seed", "1", "--cost", "7"}, "--cost '7': not LO:HI"},
        {{"--generate", "3", "4", "--seed", "1", "--relations", "eq"}, "le, ge or mixed"},
        {{"--generate", "3", "4", "--seed", "1", "--tries", "9"}, "--tries goes with --pivots"},
        {{"--generate", "3", "4", "--seed", "1", "--seed", "2"}, "--seed given twice"},
        {{"--generate", "3", "4", "--seed", "1", "--min", "--max"}, "--min or --max"},
        {{"--generate", "3", "4", "--seed", "1", "--ranges"}, "unknown option '--ranges'"},
        // A filter no problem passes: none is written, and the folder is not made.
        {{"--generate", "3", "4", "--seed", "1", "--count", "2", "--out", "new", "--pivots", "40",
          "--tries", "300"},
         "0 of 2 problems found in 300 drawn"},
        {{"--generate", "3", "4", "--seed", "1", "--out", "kept.txt"}, "kept.txt: not a dir"},
        // Files of the teacher's: without --force not one is replaced, none of the others
        // written; a names file would rename the variables of the answer, also with --force.
        {{"--generate", "3", "4", "--seed", "1", "--count", "3"}, "variant-02.json is there"},
        {{"--generate", "3", "4", "--seed", "1", "--count", "3", "--out", "sub"},
         "sub/variant-03.lp is there and is left as it is (--force"},
        {{"--generate", "3", "4", "--seed", "1", "--count", "9", "--out", "names", "--force"},
         "names/variant-07.nam is there"},
        {{"--generate", "3", "4", "--seed", "1", "--out", "dirs", "--force"},
         "dirs/variant-01.json is there and is no file --force can replace"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        Dirs d;
        const auto put = [&](const std::string& name) {
            std::ofstream(d.run + "/" + name) << "mine";
        };
        put("kept.txt");
        put("variant-02.json");
        mkdir((d.run + "/sub").c_str(), 0755);
        put("sub/variant-03.lp");
        mkdir((d.run + "/dirs").c_str(), 0755);
        mkdir((d.run + "/dirs/variant-01.json").c_str(), 0755);
        put("dirs/variant-01.json/inside");
        mkdir((d.run + "/names").c_str(), 0755);
        put("names/variant-07.nam");
        const auto before = files(d.run);
        const Ran r = program(d.run, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(files(d.run) == before);
        struct stat sb;
        EXPECT_NE(stat((d.run + "/new").c_str(), &sb), 0);
    }
}

// --force replaces the variants of an earlier run and nothing else; a missing --out folder
// is made, its parents with it, and the program says so.
TEST(Generate, ForceReplacesAndAMissingFolderIsMade) {
    Dirs d;
    const std::vector<std::string> args = {"--generate", "2", "3",     "--seed", "4",
                                           "--count",    "2", "--out", "term/7b"};
    const Ran made = program(d.run, args);
    ASSERT_EQ(made.status, 0);
    EXPECT_NE(made.err.find("term/7b: created"), std::string::npos) << made.err;
    EXPECT_EQ(made.out, "term/7b/variant-01.lp\nterm/7b/variant-01.json\n"
                        "term/7b/variant-02.lp\nterm/7b/variant-02.json\n");
    const auto first = files(d.run + "/term/7b");
    ASSERT_EQ(first.size(), 4u);
    std::ofstream(d.run + "/term/7b/variant-01.lp") << "edited";
    std::ofstream(d.run + "/term/7b/notes.txt") << "mine";
    EXPECT_EQ(program(d.run, args).status, 2);
    EXPECT_EQ(testfs::slurp(d.run + "/term/7b/variant-01.lp"), "edited");
    const Ran again = program(d.run, with(args, {"--force"}));
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    auto now = files(d.run + "/term/7b");
    EXPECT_EQ(now["notes.txt"], "mine");
    now.erase("notes.txt");
    EXPECT_TRUE(now == first);
}

// A write that fails half-way takes back what the run made, the variants before it and the
// folders made for them, and says so; a teacher's own files stay.
TEST(Generate, AFailedWriteLeavesNothingOfTheRun) {
    static int writes;
    lp::set_save_writer([](int fd, const void* data, size_t len) -> ssize_t {
        if (++writes == 3) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, len);
    });
    testfs::TempDir t;
    mkdir((t / "mine").c_str(), 0755);
    std::ofstream(t / "mine/notes.txt") << "mine";
    for (const std::string& out : {t / "term/7b", t / "mine"}) {
        SCOPED_TRACE(out);
        writes = 0;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int st =
            tcli::run({"--generate", "2", "2", "--seed", "1", "--count", "3", "--out", out});
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(st, 2);
        EXPECT_NE(err.find("variant-02.lp: "), std::string::npos) << err;
        EXPECT_NE(err.find("nothing of this run is left"), std::string::npos) << err;
        EXPECT_EQ(writes, 3);
    }
    lp::set_save_writer(nullptr);
    const std::map<std::string, std::string> left = {{"mine/notes.txt", "mine"}};
    EXPECT_TRUE(files(t.path) == left);
}
