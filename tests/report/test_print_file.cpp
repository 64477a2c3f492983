// Which file the prints go into, and what a print that does not reach it says.
#include "../common/files.h"
#include "../common/fixture.h"
#include "report/print.h"
#include "report/printout.h"
#include "report/solution.h"
#include "ui/settings.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testfs::slurp;

namespace {

std::string u8(const std::string& s) { return cp::to_utf8(s); }

bool is_link(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Runs f in a child process and hands back what it returned: for a file size limit or a
// user's identity that must not stay on the test process.
std::string in_child(const std::function<std::string()>& f) {
    int p[2];
    if (::pipe(p) != 0) return "<no pipe>";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(p[0]);
        const std::string r = f();
        if (::write(p[1], r.data(), r.size()) < 0) _exit(3);
        _exit(0);
    }
    ::close(p[1]);
    std::string out;
    char b[256];
    for (ssize_t k; (k = ::read(p[0], b, sizeof b)) > 0;) out.append(b, size_t(k));
    ::close(p[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0)
        out += "<child ended with " + std::to_string(st) + ">";
    return out;
}

struct PrintFile : UiTest {
    testfs::TempDir dir;
    void TearDown() override {
        UiTest::TearDown();
        rep::print_write = ::write;
        rep::lpout_close();
    }
    std::string at(const std::string& name) const { return dir / name; }
    void open() { rep::lpout_open(dir.path); }
    // One solution printout of a solved one-variable problem.
    static bool print() {
        lp::pb.m = 1, lp::pb.n = lp::pb.ent.n = 1;
        lp::pb.xopt[1] = 2;
        lp::pb.sol = lp::Sol::optimal;
        ui::cfg.num_page = 0; // every print the same, page number and all
        return rep::prisolu(1);
    }
    void take_every_name() { // links to /dev/full: what the program must never write through
        ASSERT_EQ(::symlink("/dev/full", at("lpout.pri").c_str()), 0);
        for (int n = 1; n <= rep::SPARE_FILES; ++n)
            ASSERT_EQ(::symlink("/dev/full", at("lpout-" + std::to_string(n) + ".pri").c_str()), 0);
    }
};

} // namespace

TEST_F(PrintFile, AFileOfAnEarlierRunIsEmptiedAndPrintedInto) {
    std::ofstream(at("lpout.pri")) << "old pages";
    open();
    EXPECT_EQ(rep::lpout_name(), "lpout.pri");
    EXPECT_EQ(rep::lpout_notice(), "");
    EXPECT_EQ(slurp(at("lpout.pri")), "");
    ASSERT_TRUE(print());
    EXPECT_NE(u8(slurp(at("lpout.pri"))).find("│   x1     │        2 │"), std::string::npos);
    EXPECT_FALSE(std::ifstream(at("lpout-1.pri")).good());
}

TEST_F(PrintFile, WhatCannotBeHadIsLeftAsItIsAndASpareTaken) {
    using Dir = testfs::TempDir;
    int reader = -1; // of a FIFO: what the print would reach if the FIFO were taken
    struct Case {
        const char* name;
        std::function<void(const Dir&)> make; // lpout.pri and whatever beside it
        std::string spare, why;
    } cases[] = {
        {"link to a file",
         [](const Dir& d) {
             std::ofstream(d / "mine.lp") << "the user's problem";
             ASSERT_EQ(::symlink("mine.lp", (d / "lpout.pri").c_str()), 0);
         },
         "lpout-1.pri", "lpout.pri - символическая ссылка"},
        {"link to /dev/full",
         [](const Dir& d) { ASSERT_EQ(::symlink("/dev/full", (d / "lpout.pri").c_str()), 0); },
         "lpout-1.pri", "lpout.pri - символическая ссылка"},
        {"dangling link",
         [](const Dir& d) { ASSERT_EQ(::symlink("absent", (d / "lpout.pri").c_str()), 0); },
         "lpout-1.pri", "lpout.pri - символическая ссылка"},
        {"directory", [](const Dir& d) { ASSERT_EQ(::mkdir((d / "lpout.pri").c_str(), 0755), 0); },
         "lpout-1.pri", "lpout.pri - каталог"},
        {"FIFO without a reader",
         [](const Dir& d) { ASSERT_EQ(::mkfifo((d / "lpout.pri").c_str(), 0644), 0); },
         "lpout-1.pri", "lpout.pri - не обычный файл"},
        {"FIFO with a reader",
         [&](const Dir& d) {
             ASSERT_EQ(::mkfifo((d / "lpout.pri").c_str(), 0644), 0);
             reader = ::open((d / "lpout.pri").c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         },
         "lpout-1.pri", "lpout.pri - не обычный файл"},
        {"a spare taken too",
         [](const Dir& d) {
             ASSERT_EQ(::mkdir((d / "lpout.pri").c_str(), 0755), 0);
             ASSERT_EQ(::symlink("/dev/full", (d / "lpout-1.pri").c_str()), 0);
         },
         "lpout-2.pri", "lpout.pri - каталог"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dir d;
        c.make(d);
        rep::lpout_open(d.path);
        EXPECT_EQ(rep::lpout_name(), c.spare);
        EXPECT_EQ(u8(rep::lpout_notice()), " Печать идет в " + c.spare + ", так как " + c.why);
        EXPECT_TRUE(print());
        EXPECT_NE(u8(slurp(d / c.spare)).find("│   x1     │        2 │"), std::string::npos);
        EXPECT_FALSE(std::ifstream(d / "absent").good()); // a link creates nothing
        if (std::ifstream(d / "mine.lp").good()) {
            EXPECT_EQ(slurp(d / "mine.lp"), "the user's problem");
        }
        EXPECT_EQ(is_link(d / "lpout.pri"), std::string(c.name).find("link") != std::string::npos);
        if (reader >= 0) {
            char b;
            EXPECT_EQ(::read(reader, &b, 1), 0); // not a byte reached it
            ::close(reader), reader = -1;
        }
        rep::lpout_close();
    }
}

TEST_F(PrintFile, AFileHeldByAnotherCopyIsNeitherEmptiedNorWritten) {
    const int other = ::open(at("lpout.pri").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::write(other, "first copy", 10), 10);
    open();
    EXPECT_EQ(rep::lpout_name(), "lpout-1.pri");
    EXPECT_EQ(u8(rep::lpout_notice()),
              " Печать идет в lpout-1.pri, так как lpout.pri занят другой копией программы");
    ASSERT_TRUE(print());
    EXPECT_EQ(slurp(at("lpout.pri")), "first copy");
    EXPECT_NE(slurp(at("lpout-1.pri")).size(), 0u);
    ::close(other); // the lock goes with it: the next start has lpout.pri again
    open();
    EXPECT_EQ(rep::lpout_name(), "lpout.pri");
    EXPECT_EQ(slurp(at("lpout.pri")), "");
}

TEST_F(PrintFile, NowhereToPrintIsSaidAtStartAndByEveryPrint) {
    take_every_name();
    open();
    EXPECT_EQ(rep::lpout_name(), "");
    EXPECT_EQ(u8(rep::lpout_notice()), " Печать невозможна: lpout.pri - символическая ссылка");
    const std::string why = " Ничего не напечатано: lpout.pri - символическая ссылка";
    EXPECT_FALSE(print());
    EXPECT_EQ(u8(rep::print_error()), why);
    rep::print_refuse("");
    EXPECT_FALSE(lp::primod(lp::pb.c, lp::pb.n));
    EXPECT_EQ(u8(rep::print_error()), why);
    EXPECT_FALSE(rep::print_begin());
    EXPECT_EQ(rep::lpout, nullptr);
}

namespace {

// The write hook's behaviour: bytes it lets through, then how it fails.
struct Fault {
    size_t budget = 0, chunk = 0; // chunk 0: as much as asked for
    int err = 0;                  // 0: no failure, only short writes
    int eintr = 0;                // calls to interrupt before any byte goes
};
Fault fault;

ssize_t faulty(int fd, const void* data, size_t size) {
    if (fault.eintr > 0) {
        --fault.eintr;
        errno = EINTR;
        return -1;
    }
    if (fault.err && fault.budget == 0) {
        errno = fault.err;
        return -1;
    }
    size_t n = fault.chunk ? std::min(size, fault.chunk) : size;
    if (fault.err) n = std::min(n, fault.budget);
    const ssize_t k = ::write(fd, data, n);
    if (k > 0 && fault.err) fault.budget -= size_t(k);
    return k;
}

} // namespace

TEST_F(PrintFile, AWriteThatFailsIsSaidInWordsAndTheFileStaysUsable) {
    open();
    ASSERT_TRUE(print());
    const std::string whole = slurp(at("lpout.pri"));
    ASSERT_GT(whole.size(), 100u);
    struct Case {
        const char* name;
        Fault f;
        const char* why; // "" when the print must succeed
    } cases[] = {
        {"no space", {100, 0, ENOSPC}, "нет места на диске"},
        {"quota", {0, 0, EDQUOT}, "исчерпана дисковая квота"},
        {"device", {7, 3, EIO}, "ошибка ввода-вывода"},
        {"anything else", {50, 0, EBADF}, "ошибка записи"},
        {"short writes", {0, 5, 0}, ""},
        {"interrupted", {0, 0, 0, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        fault = c.f;
        rep::print_write = faulty;
        const bool ok = print();
        rep::print_write = ::write;
        const std::string got = slurp(at("lpout.pri"));
        if (*c.why) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(u8(rep::print_error()),
                      std::string(" Печать в lpout.pri не удалась: ") + c.why);
            EXPECT_EQ(got, whole.substr(0, c.f.budget)); // what went before the failure
        } else {
            EXPECT_TRUE(ok) << u8(rep::print_error());
            EXPECT_EQ(got, whole);
        }
        ASSERT_TRUE(print()) << u8(rep::print_error()); // the next print is not held up
        EXPECT_EQ(slurp(at("lpout.pri")), got + whole);
    }
}

// Each print goes to lpout.txt as well, in UTF-8; a twin that cannot be had leaves the
// prints to lpout.pri alone and says why, and one that fails to be written is named.
TEST_F(PrintFile, TheUtf8TwinIsTakenAndWrittenAsThePrintFileIs) {
    open();
    EXPECT_EQ(rep::lpout_txt_name(), "lpout.txt");
    ASSERT_TRUE(print());
    EXPECT_EQ(slurp(at("lpout.txt")), u8(slurp(at("lpout.pri"))));
    EXPECT_NE(slurp(at("lpout.txt")).find("│   x1     │        2 │"), std::string::npos);

    // The setting: one file alone.
    for (int only : {rep::PRINT_PRI, rep::PRINT_TXT}) {
        open();
        ui::cfg.print_files = int16_t(only);
        ASSERT_TRUE(print());
        ui::cfg.print_files = rep::PRINT_BOTH;
        EXPECT_EQ(slurp(at("lpout.pri")).empty(), only == rep::PRINT_TXT);
        EXPECT_EQ(slurp(at("lpout.txt")).empty(), only == rep::PRINT_PRI);
    }

    // A directory of that name: the print file alone, and nothing where only the twin is asked.
    rep::lpout_close();
    ASSERT_EQ(::unlink(at("lpout.txt").c_str()), 0);
    ASSERT_EQ(::mkdir(at("lpout.txt").c_str(), 0755), 0);
    open();
    EXPECT_EQ(rep::lpout_txt_name(), "");
    EXPECT_EQ(u8(rep::lpout_notice()), " Печать только в lpout.pri, так как lpout.txt - каталог");
    EXPECT_TRUE(print());
    EXPECT_NE(slurp(at("lpout.pri")).size(), 0u);
    ui::cfg.print_files = rep::PRINT_TXT;
    EXPECT_FALSE(print());
    ui::cfg.print_files = rep::PRINT_BOTH;
    EXPECT_EQ(u8(rep::print_error()), " Ничего не напечатано: lpout.txt - каталог");

    // A spare's twin has its number.
    rep::lpout_close();
    ASSERT_EQ(::unlink(at("lpout.pri").c_str()), 0);
    ASSERT_EQ(::mkdir(at("lpout.pri").c_str(), 0755), 0);
    open();
    EXPECT_EQ(rep::lpout_name(), "lpout-1.pri");
    EXPECT_EQ(rep::lpout_txt_name(), "lpout-1.txt");
    ASSERT_TRUE(print());
    EXPECT_EQ(slurp(at("lpout-1.txt")), u8(slurp(at("lpout-1.pri"))));
}

TEST_F(PrintFile, AWriteOfTheTwinThatFailsNamesIt) {
    open();
    static int calls;
    calls = 0;
    rep::print_write = [](int f, const void* b, size_t n) -> ssize_t {
        if (++calls == 1) return ::write(f, b, n); // lpout.pri's pages
        errno = ENOSPC;
        return -1;
    };
    EXPECT_FALSE(print());
    rep::print_write = ::write;
    EXPECT_EQ(u8(rep::print_error()), " Печать в lpout.txt не удалась: нет места на диске");
    EXPECT_NE(slurp(at("lpout.pri")).size(), 0u);
    EXPECT_EQ(slurp(at("lpout.txt")), "");
}

// The kernel's own refusal, not a hook's: a print past the file size limit.
TEST_F(PrintFile, APrintPastTheFileSizeLimit) {
    const std::string r = in_child([this] {
        open();
        rlimit lim{200, 200};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return std::string("<no limit>");
        const bool ok = print();
        return std::string(ok ? "printed" : "failed") + "|" + rep::print_error() + "|" +
               std::to_string(slurp(at("lpout.pri")).size());
    });
    EXPECT_EQ(u8(r), "failed| Печать в lpout.pri не удалась: файл слишком велик|200");
}

// What a user without the right to write is told; as root, the child becomes nobody.
TEST_F(PrintFile, WithoutTheRightToWrite) {
    struct Case {
        const char* name;
        mode_t dir_mode;
        bool file; // lpout.pri there already, read-only
        std::string want;
    } cases[] = {
        {"read-only directory", 0555, false,
         "| Печать невозможна: нет права записи в каталог"
         "| Ничего не напечатано: нет права записи в каталог"},
        {"read-only file", 0777, true,
         "lpout-1.pri| Печать идет в lpout-1.pri, так как нет права записи в lpout.pri|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfs::TempDir d;
        if (c.file) {
            std::ofstream(d / "lpout.pri") << "kept";
            ASSERT_EQ(::chmod((d / "lpout.pri").c_str(), 0444), 0);
        }
        ASSERT_EQ(::chmod(d.path.c_str(), c.dir_mode), 0);
        const std::string r = in_child([&] {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return std::string("<cannot drop root>");
            if (::geteuid() == 0) return std::string("<still root>");
            rep::lpout_open(d.path);
            std::string out = rep::lpout_name() + "|" + rep::lpout_notice() + "|";
            if (!print()) out += rep::print_error();
            return out;
        });
        ::chmod(d.path.c_str(), 0755);
        EXPECT_EQ(u8(r), c.want);
        if (c.file) { EXPECT_EQ(slurp(d / "lpout.pri"), "kept"); }
    }
}
