// The command line on what a careless or hostile setting hands it in place of files: pipes,
// links to endless devices, values at the methods' infinity, another problem's names file, a
// file size limit and an ending signal. Each is refused at once, with the disk as it was and
// no temporary file left. The program runs in a child killed after a few seconds, so that a
// hang fails the test.
#include "../common/child.h"
#include "../common/files.h"
#include "../solver/corpus.h"
#include "cli/cli.h"
#include "json.h"
#include "model/files.h"
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Ran {
    int status = -1;
    std::string out, err;
};

// The program itself, its output and errors in files of dir, standard input from in.
Ran program(const testfs::TempDir& dir, const std::vector<std::string>& args,
            const std::string& in = "/dev/null", const std::function<void()>& before = {}) {
    const std::string out = dir / "stdout", err = dir / "stderr";
    Ran r;
    r.status = testfs::in_child([&] {
        if (before) before();
        const int i = open(in.c_str(), O_RDONLY),
                  o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                  e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (i < 0 || o < 0 || e < 0) return 126;
        dup2(i, 0), dup2(o, 1), dup2(e, 2);
        std::vector<char*> argv;
        static std::string name = LPD_BIN;
        argv.push_back(name.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(LPD_BIN, argv.data());
        return 127;
    });
    r.out = testfs::slurp(out), r.err = testfs::slurp(err);
    return r;
}

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every name in dir but the streams' files.
std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> v;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr) {
        const std::string n = e->d_name;
        if (n != "." && n != ".." && n != "stdout" && n != "stderr") v.push_back(n);
    }
    if (d) closedir(d);
    std::sort(v.begin(), v.end());
    return v;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The largest problem: its own file is about 40 KB.
std::string large_problem() {
    std::string t = "max 60 129\r\n";
    for (int j = 0; j <= 129; ++j) t += " 1.5";
    for (int i = 0; i < 60; ++i) {
        t += "\r\n";
        for (int j = 0; j < 129; ++j) t += " 2.25";
        t += " <= 100";
    }
    return t;
}

const char* const FORMATS[] = {"", "own", "mps", "freemps", "cplex"};

} // namespace

TEST(Hostile, APipeOrADeviceLinkInPlaceOfAnInputIsRefusedAtOnce) {
    for (auto h : {testfs::Hostile::fifo, testfs::Hostile::zero_link}) {
        testfs::TempDir w;
        ASSERT_TRUE(testfs::make_hostile(h, w / "in.lp"));
        const std::vector<std::string> before = listing(w.path);
        for (const char* f : FORMATS) {
            SCOPED_TRACE(std::string(testfs::hostile_name(h)) + ", format '" + f + "'");
            std::vector<std::string> args = {"--solve", w / "in.lp"};
            if (*f) args.insert(args.end(), {"--input-format", f});
            const Ran r = program(w, args);
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_TRUE(has(r.err, "not a regular file")) << r.err;
            std::vector<std::string> conv = {"--convert", w / "in.lp", w / "out.lp"};
            if (*f) conv.insert(conv.end(), {"--input-format", f});
            EXPECT_EQ(program(w, conv).status, 2);
            EXPECT_EQ(listing(w.path), before); // nothing written
        }
    }
}

// Beside a problem, a names file that is no file gives no names; standard input is read as
// far as a problem can reach, and still read when it is one.
TEST(Hostile, ANamesFileOrStandardInputThatNeverEnds) {
    for (auto h : {testfs::Hostile::fifo, testfs::Hostile::zero_link}) {
        SCOPED_TRACE(testfs::hostile_name(h));
        testfs::TempDir w;
        put(w / "plan.lp", "max 1 2 3 2 0 1 1 <= 4");
        ASSERT_TRUE(testfs::make_hostile(h, w / "plan.nam"));
        const Ran r = program(w, {"--solve", w / "plan.lp"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(has(r.out, "x1 = 4")) << r.out;
        const Ran c = program(w, {"--convert", w / "plan.lp", w / "copy.lp"});
        EXPECT_EQ(c.status, 0) << c.err;
    }
    testfs::TempDir w;
    const Ran zero = program(w, {"--solve", "-"}, "/dev/zero");
    EXPECT_EQ(zero.status, 2);
    EXPECT_TRUE(has(zero.err, "standard input: larger than 16 MiB")) << zero.err;
    const Ran plain = program(w, {"--solve", "-"}, corpus::dir() + "product_mix.lp");
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_TRUE(has(plain.out, "Критерий: 36")) << plain.out;
}

// 1e30 is the methods' infinity: below it a problem is solved as it stands (also to a
// criterion beyond it, which the JSON writes as a number), from it on every reader refuses
// the value.
TEST(Hostile, ValuesFrom1e30OnAreRefusedByEveryReader) {
    testfs::TempDir w;
    const struct {
        const char* file;
        std::string text;
        int status;
        const char* says; // on standard error, or in the JSON when it is solved
    } cases[] = {
        // The criterion's double is 9.000000000000001e+30, as the JSON writes it exactly.
        {"a.lp", "max 1 1\r\n 100 0\r\n 10 <= 9e29", 0, "\"objective\": 9.000000000000001e+30"},
        {"b.lp", "max 1 1\r\n 1 0\r\n 0.01 <= 1e30", 2, "строка 3: число вне диапазона (до 1e30)"},
        {"c.lp", "min 1 1\r\n 1 0\r\n 1 >= 1e32", 2, "строка 3: число вне диапазона (до 1e30)"},
        {"d.mps",
         "NAME d\nROWS\n N obj\n L c1\nCOLUMNS\n x obj 1 c1 0.01\nRHS\n rhs c1 1e30\nENDATA\n", 2,
         "line 8: '1e30' is out of range"},
        {"e.lp", "Maximize\n obj: x\nSubject To\n c1: 0.01 x <= 1e30\nEnd\n", 2,
         "line 4: the right-hand side of 'c1' is out of range"},
        {"f.lp", "Minimize\n obj: x\nSubject To\n c1: x >= 1e32\nEnd\n", 2,
         "line 4: the right-hand side of 'c1' is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        put(w / c.file, c.text);
        const Ran r = program(w, {"--solve", w / c.file, "--format", "json"});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(has(c.status == 0 ? r.out : r.err, c.says)) << r.out << r.err;
        EXPECT_FALSE(has(r.out, "null")) << r.out;
    }
}

// A names file goes with the problem of its base name: converting another problem to a name
// beside it never renames that problem's variables.
TEST(Hostile, ConvertNeverOverwritesAnotherProblemsNamesFile) {
    testfs::TempDir w;
    put(w / "plan.lp", "max 1 2 3 2 0 1 1 <= 4");
    put(w / "plan.nam", "2 wheat barley\r\n");
    put(w / "other.mps", "NAME o\nROWS\n N obj\n L c1\nCOLUMNS\n x1 obj 1 c1 1\n x2 obj 1 c1 1\n"
                         " x3 obj 1 c1 1\nRHS\n rhs c1 5\nENDATA\n");
    const Ran r = program(w, {"--convert", w / "other.mps", w / "plan.v2.lp"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "plan.nam: names of another problem")) << r.err;
    EXPECT_EQ(testfs::slurp(w / "plan.nam"), "2 wheat barley\r\n");
    EXPECT_EQ(listing(w.path),
              (std::vector<std::string>{"other.mps", "plan.lp", "plan.nam"})); // nothing written
    // Its own names are no other problem's: the conversion goes through, the file as it was.
    const Ran same = program(w, {"--convert", w / "plan.lp", w / "plan.v2.lp"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(testfs::slurp(w / "plan.nam"), "2 wheat barley\r\n");
    // Where there is none, it is written.
    const Ran fresh = program(w, {"--convert", w / "other.mps", w / "fresh.lp"});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(testfs::slurp(w / "fresh.nam"), "3 x1 x2 x3\r\n");
}

// Under `ulimit -f` the write fails instead of killing the program: it says why, exits 2,
// and the old file stays with no temporary file beside it.
TEST(Hostile, AFileSizeLimitRefusesTheSaveAndSaysSo) {
    testfs::TempDir w;
    put(w / "big.lp", large_problem());
    put(w / "out.lp", "old");
    const Ran r = program(w, {"--convert", w / "big.lp", w / "out.lp"}, "/dev/null", [] {
        const rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
    });
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "файл больше допустимого размера")) << r.err;
    EXPECT_EQ(testfs::slurp(w / "out.lp"), "old");
    EXPECT_EQ(listing(w.path), (std::vector<std::string>{"big.lp", "out.lp"}));
}

namespace {

// A write that stops the program half-way through the file, as a SIGTERM would.
ssize_t write_then_terminate(int fd, const void* data, size_t len) {
    const ssize_t k = ::write(fd, data, len / 2);
    raise(SIGTERM);
    return k;
}

} // namespace

TEST(Hostile, ASigtermMidWriteTakesTheTemporaryFileWithIt) {
    testfs::TempDir w;
    put(w / "big.lp", large_problem());
    put(w / "out.lp", "old");
    const int st = testfs::in_child([&] {
        lp::set_save_writer(write_then_terminate);
        return tcli::run({"--convert", w / "big.lp", w / "out.lp"});
    });
    EXPECT_EQ(st, 128 + SIGTERM);
    EXPECT_EQ(testfs::slurp(w / "out.lp"), "old");
    EXPECT_EQ(listing(w.path), (std::vector<std::string>{"big.lp", "out.lp"}));
}

#ifndef LPD_TEST_NO_MEMORY_LIMIT
// With no memory to be had the command says so and exits 2, instead of aborting.
TEST(Hostile, NoMemoryIsAnErrorOfItsOwn) {
    testfs::TempDir w;
    put(w / "spaces.lp", std::string(15 << 20, ' '));
    const int st = testfs::in_child([&] {
        long pages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(8) << 20);
        const rlimit lim{room, room};
        setrlimit(RLIMIT_AS, &lim);
        return tcli::run({"--solve", w / "spaces.lp"});
    });
    EXPECT_EQ(st, 2);
}
#endif
