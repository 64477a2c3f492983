// Problem files: the writer's exact layout, the strict reader, names files.
#include "../common/child.h"
#include "../common/files.h"
#include "model/files.h"
#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace lp;

namespace {

using testfs::slurp;

struct Files : ::testing::Test {
    std::string dir = ::testing::TempDir() + "lpfiles-" + std::to_string(getpid()) + "/";
    std::unique_ptr<Problem> q = std::make_unique<Problem>();
    Problem& p = *q;
    void SetUp() override { mkdir(dir.c_str(), 0755); }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string put(const std::string& name, const std::string& text) {
        std::ofstream(dir + name, std::ios::binary) << text;
        return dir + name;
    }
    // A problem of n variables and one row: c_j = j, a_j = 10 j, "<=" 99.
    void row_problem(int n) {
        p = Problem{};
        std::strcpy(p.tip, "max");
        p.m = 1, p.n = int16_t(n);
        for (int j = 1; j <= n + 1; ++j) p.c[j] = double(j);
        for (int j = 1; j <= n; ++j) p.a[1][j] = double(10 * j);
        std::strcpy(p.s[1], "<=");
        p.b[1] = 99;
        enter(p);
    }
};

} // namespace

TEST_F(Files, WriterLaysOutTheWorkedExampleByteForByte) {
    std::strcpy(p.tip, "max");
    p.m = 2, p.n = 3;
    double c[] = {0, 3, 2, 4, 0};
    std::copy(c, c + 5, p.c);
    double a1[] = {0, 1, 1, 2}, a2[] = {0, 2, 0, 3};
    std::copy(a1, a1 + 4, p.a[1]);
    std::copy(a2, a2 + 4, p.a[2]);
    std::strcpy(p.s[1], "<="), std::strcpy(p.s[2], ">=");
    p.b[1] = 4, p.b[2] = 5;
    enter(p);
    ASSERT_EQ(save(p, dir + "ex.lp"), 0);
    EXPECT_EQ(slurp(dir + "ex.lp"), "    max       2       3 \r\n"
                                    "      3       2       4       0 \r\n"
                                    "      1       1       2      <=       4\r\n"
                                    "      2       0       3      >=       5");
}

TEST_F(Files, TenFieldsALine) {
    // n = 9: the objective's ten values fill one line; the row's eleventh field (its
    // right-hand side) goes alone on a second line.
    row_problem(9);
    ASSERT_EQ(save(p, dir + "n9.lp"), 0);
    std::string t = slurp(dir + "n9.lp");
    EXPECT_NE(t.find("\r\n      1       2       3       4       5       6       7       8       9  "
                     "    10 \r\n"),
              std::string::npos);
    EXPECT_NE(t.find("     90      <= \r\n     99"), std::string::npos) << t;
    // n = 10: the objective constant alone on a second line; relation and rhs share one.
    row_problem(10);
    ASSERT_EQ(save(p, dir + "n10.lp"), 0);
    t = slurp(dir + "n10.lp");
    EXPECT_NE(t.find("     10 \r\n     11 \r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    100 \r\n     <=      99"), std::string::npos) << t;
    row_problem(11);
    ASSERT_EQ(save(p, dir + "n11.lp"), 0);
    t = slurp(dir + "n11.lp");
    EXPECT_NE(t.find("    100 \r\n    110      <=      99"), std::string::npos) << t;
    EXPECT_NE(t.find("     10 \r\n     11      12 \r\n"), std::string::npos) << t;
    EXPECT_NE(t.back(), '\n');
}

TEST_F(Files, ValuesRoundTripToSixDigitsAndEquationsReadBack) {
    row_problem(2);
    p.c[1] = 1.2345678e-9f, p.a[1][1] = 3.14159265f, p.b[1] = -2.5e12f;
    std::strcpy(p.s[1], " =");
    std::strcpy(p.tip, "min");
    enter(p);
    ASSERT_EQ(save(p, dir + "rt.lp"), 0);
    EXPECT_NE(slurp(dir + "rt.lp").find("1.23457e-09"), std::string::npos);
    EXPECT_NE(slurp(dir + "rt.lp").find("       = -2.5e+12"), std::string::npos);
    auto r = std::make_unique<Problem>();
    ASSERT_EQ(load(*r, dir + "rt.lp"), Load::ok);
    EXPECT_FLOAT_EQ(r->c[1], 1.23457e-9f);
    EXPECT_FLOAT_EQ(r->a[1][1], 3.14159f);
    EXPECT_FLOAT_EQ(r->b[1], -2.5e12f);
    EXPECT_STREQ(r->s[1], "="); // a single '=': an equation all the same
    EXPECT_EQ(r->pr, 1);
    EXPECT_EQ(r->a[1][3], r->b[1]); // the right-hand side copied into column n+1
}

TEST_F(Files, CriterionSign) {
    for (auto [tip, pr] : {std::pair{"min", 1}, {"max", -1}, {"xyz", -1}, {"Min", 1}, {"m", -1}}) {
        auto r = std::make_unique<Problem>();
        ASSERT_EQ(load(*r, put("t.lp", std::string(tip) + " 1 1 1 0 1 <= 1")), Load::ok) << tip;
        EXPECT_EQ(r->pr, pr) << tip;
    }
}

TEST_F(Files, BrokenFilesLeaveTheProblemAsItWas) {
    const char* cases[] = {
        "",                      // empty
        "maxx 1 1 1 0 1 <= 1",   // criterion token too long
        "max 61 1 1 0",          // too many constraints
        "max 0 1 1 0",           // none
        "max 1 130 1",           // too many variables
        "max 1 1 1 0 1 <== 1",   // relation too long
        "max 1 1 1 0 abc <= 1",  // not a number
        "max 1 1 1 0 1 <=",      // ends early
        "max 1 1 1",             // ends in the objective
        "max 1.5 1 1 0 1 <= 1",  // m not a whole number
        "max 1 1 1e39 0 1 <= 1", // beyond a double
        "max 1 1 inf 0 1 <= 1",  // not a decimal number
        "max 1 1 nan 0 1 <= 1",
        "max 1 1 0x10 0 1 <= 1",
        "\x01\xff\xfe junk \x80\x81",     // binary junk
        "max 99999999999999999999 1 1 0", // m overflows
    };
    std::vector<std::string> texts(std::begin(cases), std::end(cases));
    texts.push_back(std::string("max 1 1 1 0 1 <\0 1", 19)); // a control byte in a relation
    texts.push_back(std::string("m\x01x 1 1 1 0 1 <= 1"));   // and in the criterion
    for (const std::string& text : texts) {
        p = Problem{};
        p.m = 2, p.n = 2, p.c[1] = 7, p.a[1][1] = 5;
        std::strcpy(p.tip, "min");
        std::string why;
        EXPECT_EQ(load(p, put("bad.lp", text), &why), Load::bad) << "'" << text << "'";
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(p.m, 2);
        EXPECT_EQ(p.c[1], 7.0f);
        EXPECT_EQ(p.a[1][1], 5.0f);
        EXPECT_STREQ(p.tip, "min");
    }
    EXPECT_EQ(load(p, dir + "absent.lp"), Load::missing);
    EXPECT_EQ(p.m, 2);
}

TEST_F(Files, EveryReferenceFileReadsAndWritesBackTheSameBytes) {
    std::string src = std::string(LPD_TEST_DATA) + "/corpus/";
    DIR* d = opendir(src.c_str());
    ASSERT_NE(d, nullptr);
    int count = 0;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.size() < 4 || n.substr(n.size() - 3) != ".lp") continue;
        auto r = std::make_unique<Problem>();
        std::string why;
        ASSERT_EQ(load(*r, src + n, &why), Load::ok) << n << ": " << why;
        ASSERT_EQ(save(*r, dir + n), 0) << n;
        EXPECT_EQ(slurp(dir + n), slurp(src + n)) << n;
        ++count;
    }
    closedir(d);
    EXPECT_GT(count, 60);
}

TEST_F(Files, SavingNeverDestroysTheOldFile) {
    row_problem(2);
    ASSERT_EQ(save(p, dir + "keep.lp"), 0);
    std::string before = slurp(dir + "keep.lp");
    mkdir((dir + "adir.lp").c_str(), 0755);
    std::string why;
    EXPECT_NE(save(p, dir + "adir.lp", &why), 0); // a directory of that name
    EXPECT_FALSE(why.empty());
    EXPECT_NE(save(p, dir + "nodir/x.lp", &why), 0);
    if (geteuid() != 0) { // root may write anywhere
        chmod(dir.c_str(), 0555);
        p.c[1] = 42;
        EXPECT_NE(save(p, dir + "keep.lp", &why), 0);
        chmod(dir.c_str(), 0755);
    }
    EXPECT_EQ(slurp(dir + "keep.lp"), before);
    DIR* dd = opendir(dir.c_str()); // no temporary file left behind
    int tmp = 0;
    while (dirent* e = readdir(dd)) tmp += std::strstr(e->d_name, ".tmp") != nullptr;
    closedir(dd);
    EXPECT_EQ(tmp, 0);
}

TEST_F(Files, NamesFiles) {
    p.n = 3;
    ASSERT_TRUE(rnamex(p, put("a.nam", "5 alpha beta gamma delta epsilon")));
    EXPECT_EQ(p.namex[1], "alpha");
    EXPECT_EQ(p.namex[3], "gamma");
    EXPECT_EQ(p.namex[4], ""); // beyond n: never read
    EXPECT_EQ(p.lenx, 5);
    ASSERT_TRUE(rnamex(p, put("b.nam", "1 x")));
    EXPECT_EQ(p.namex[1], "x");
    EXPECT_EQ(p.namex[2], ""); // fewer names: the rest empty
    ASSERT_TRUE(rnamex(p, put("c.nam", "abc def")));
    EXPECT_EQ(p.namex[1], ""); // no leading count: no names
    ASSERT_TRUE(rnamex(p, dir + "none.nam"));
    EXPECT_EQ(p.lenx, 0);
    std::string n45(45, 'q'), n61(61, 'z');
    ASSERT_TRUE(rnamex(p, put("d.nam", "2 " + n45 + " b")));
    EXPECT_EQ(p.namex[1], std::string(40, 'q'));
    EXPECT_EQ(p.lenx, 40);
    int bad = 0;
    EXPECT_FALSE(rnamex(p, put("e.nam", "2 ok " + n61), &bad));
    EXPECT_EQ(bad, 2);
    // UTF-8 names are turned into CP866, their length counted in characters.
    ASSERT_TRUE(rnamex(p, put("f.nam", "2 Стулья " + std::string(40, 'a') + "ы")));
    EXPECT_EQ(p.namex[1], cp::from_utf8("Стулья"));
    EXPECT_EQ(p.namex[1].size(), 6u);
    EXPECT_EQ(p.namex[2], std::string(40, 'a'));
    // A CP866 file stays as it is.
    ASSERT_TRUE(rnamex(p, put("g.nam", "1 \x91\xE2\xE3\xAB")));
    EXPECT_EQ(p.namex[1], "\x91\xE2\xE3\xAB");
    // Each name by itself: a CP866 name among UTF-8 ones spoils neither, and a byte-order
    // mark is no part of the count.
    ASSERT_TRUE(rnamex(p, put("h.nam", "\xEF\xBB\xBF"
                                       "3 Стулья \x91\xE2\xE3\xAB Шкафы")));
    EXPECT_EQ(p.namex[1], cp::from_utf8("Стулья"));
    EXPECT_EQ(p.namex[2], "\x91\xE2\xE3\xAB");
    EXPECT_EQ(p.namex[3], cp::from_utf8("Шкафы"));
}

TEST_F(Files, AByteOrderMarkBeforeAProblem) {
    std::string why;
    ASSERT_EQ(load(p, put("bom.lp", "\xEF\xBB\xBFmax 1 1 3 0 1 <= 4"), &why), Load::ok) << why;
    EXPECT_STREQ(p.tip, "max");
    EXPECT_EQ(p.c[1], 3);
}

// What a save replaces keeps what the user gave it: its permission bits, and a symbolic link
// stays a link to the file it names, which receives the problem.
TEST_F(Files, SavingKeepsTheModeAndWritesThroughALink) {
    row_problem(2);
    ASSERT_EQ(save(p, dir + "mode.lp"), 0);
    chmod((dir + "mode.lp").c_str(), 0640);
    p.c[1] = 7;
    enter(p);
    ASSERT_EQ(save(p, dir + "mode.lp"), 0);
    struct stat sb;
    ASSERT_EQ(stat((dir + "mode.lp").c_str(), &sb), 0);
    EXPECT_EQ(sb.st_mode & 07777, 0640u);
    EXPECT_NE(slurp(dir + "mode.lp").find("      7 "), std::string::npos);

    mkdir((dir + "real").c_str(), 0755);
    ASSERT_EQ(save(p, dir + "real/target.lp"), 0);
    ASSERT_EQ(symlink("real/target.lp", (dir + "link.lp").c_str()), 0);
    p.c[1] = 9;
    enter(p);
    ASSERT_EQ(save(p, dir + "link.lp"), 0);
    ASSERT_EQ(lstat((dir + "link.lp").c_str(), &sb), 0);
    EXPECT_TRUE(S_ISLNK(sb.st_mode));
    EXPECT_NE(slurp(dir + "real/target.lp").find("      9 "), std::string::npos);
    // A link to a file not there yet creates that file.
    ASSERT_EQ(symlink("real/new.lp", (dir + "dangling.lp").c_str()), 0);
    ASSERT_EQ(save(p, dir + "dangling.lp"), 0);
    EXPECT_EQ(slurp(dir + "real/new.lp"), slurp(dir + "real/target.lp"));
}

TEST_F(Files, NoProblemIsNeverSaved) {
    row_problem(2);
    ASSERT_EQ(save(p, dir + "keep.lp"), 0);
    const std::string before = slurp(dir + "keep.lp");
    p = Problem{};
    enter(p); // m = n = 0
    std::string why;
    EXPECT_NE(save(p, dir + "keep.lp", &why), 0);
    EXPECT_EQ(slurp(dir + "keep.lp"), before);
}

// A device, a pipe or a socket in the name's place is refused, not replaced by a regular file
// (a name typed as /dev/null must not take the system's /dev/null away).
TEST_F(Files, SavingNeverReplacesWhatIsNoRegularFile) {
    row_problem(2);
    ASSERT_EQ(mkfifo((dir + "pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe", (dir + "to-pipe.lp").c_str()), 0);
    for (const char* name : {"pipe", "to-pipe.lp"}) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_NE(save(p, dir + name, &why), 0);
        EXPECT_EQ(why, "это не обычный файл"_cp);
        struct stat sb;
        ASSERT_EQ(lstat((dir + "pipe").c_str(), &sb), 0);
        EXPECT_TRUE(S_ISFIFO(sb.st_mode));
    }
}

namespace {

int temporaries(const std::string& dir) {
    DIR* dd = opendir(dir.c_str());
    int n = 0;
    while (dirent* e = dd ? readdir(dd) : nullptr) n += std::strstr(e->d_name, ".tmp") != nullptr;
    if (dd) closedir(dd);
    return n;
}

} // namespace

// A pipe would block the read for ever and a link to /dev/zero fill the memory: both, and a
// file larger than any problem, are refused before they are read, the problem and the names
// kept as they were.
TEST_F(Files, WhatIsNoFileOfItsKindIsRefusedAtOnce) {
    for (auto h : {testfs::Hostile::fifo, testfs::Hostile::zero_link}) {
        SCOPED_TRACE(testfs::hostile_name(h));
        ASSERT_TRUE(testfs::make_hostile(h, dir + "h.lp"));
        ASSERT_TRUE(testfs::make_hostile(h, dir + "h.nam"));
        const int st = testfs::in_child([&] {
            row_problem(2);
            p.namex[1] = "keep";
            std::string why;
            if (load(p, dir + "h.lp", &why) != Load::bad || why != "это не файл задачи"_cp)
                return 1;
            if (p.n != 2 || p.c[2] != 2) return 2;
            if (!rnamex(p, dir + "h.nam") || !p.namex[1].empty()) return 3;
            return 0;
        });
        EXPECT_EQ(st, 0);
    }
    // Sparse: the size is what counts, not the blocks.
    const std::string big = put("big.lp", "max 1 1 1 0 1 <= 1 ");
    ASSERT_EQ(truncate(big.c_str(), off_t(17) << 20), 0);
    row_problem(2);
    std::string why;
    EXPECT_EQ(load(p, big, &why), Load::bad);
    EXPECT_NE(why.find("16 Мбайт"_cp), std::string::npos);
    EXPECT_EQ(p.n, 2);
}

// 1e30 is the methods' infinity: a value of that size, or one that a save would write as
// 1e+30, is refused, with the line it stands on.
TEST_F(Files, ANumberOutOfRangeIsRefusedWithItsLine) {
    const struct {
        const char* value;
        const char* why; // "" when it is read
    } cases[] = {
        {"1e29", ""},
        {"-9.9999e29", ""},
        {"1e30", "строка 3: число вне диапазона (до 1e30)"},
        {"-1e30", "строка 3: число вне диапазона (до 1e30)"},
        {"1e32", "строка 3: число вне диапазона (до 1e30)"},
        {"9.999999e29", "строка 3: число вне диапазона (до 1e30)"}, // saved as 1e+30
        {"1e39", "строка 3: число вне диапазона (до 1e30)"},
        {"1x", "строка 3: нечисловое поле"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        row_problem(2);
        std::string why;
        const std::string text = std::string("max 1 2\r\n 1 2 0\r\n 1 1 <= ") + c.value + "\r\n";
        const Load r = load(p, put("v.lp", text), &why);
        if (!*c.why) {
            ASSERT_EQ(r, Load::ok) << cp::to_utf8(why);
            auto back = std::make_unique<Problem>();
            EXPECT_TRUE(read_problem(*back, write_problem(p)))
                << "what is read saves and reads back";
            continue;
        }
        EXPECT_EQ(r, Load::bad);
        EXPECT_EQ(cp::to_utf8(why), c.why);
        EXPECT_EQ(p.b[1], 99); // the problem as it was
    }
    EXPECT_TRUE(storable(9.9999e29));
    EXPECT_FALSE(storable(9.999999e29));
    EXPECT_FALSE(storable(-1e30));
}

// Under a file size limit the write fails instead of killing the program: the save says why,
// and neither the old file nor a temporary one is changed or left.
TEST_F(Files, ASaveRefusedForItsSizeSaysSo) {
    row_problem(129);
    ASSERT_EQ(save(p, dir + "keep.lp"), 0);
    const std::string before = slurp(dir + "keep.lp");
    const int st = testfs::in_child([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{512, 512};
        setrlimit(RLIMIT_FSIZE, &r);
        p.c[1] = 42;
        std::string why;
        if (save(p, dir + "keep.lp", &why) == 0) return 1;
        return why == "файл больше допустимого размера"_cp ? 0 : 2;
    });
    EXPECT_EQ(st, 0);
    EXPECT_EQ(slurp(dir + "keep.lp"), before);
    EXPECT_EQ(temporaries(dir), 0);
}
