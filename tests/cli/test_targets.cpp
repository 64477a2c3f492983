// --convert into whatever a user names as OUT: "-", a stream of the process itself behind a
// link such as /dev/stdout (a pipe, or a file that already holds the output of an earlier
// command), a FIFO, a terminal, a device, a link to a regular file, a file in a directory
// that may not be written. A stream or a device is written in place, at its current offset as
// a shell redirection writes, and never replaced; a regular file is replaced whole by a
// rename; nothing that was there before is lost. The program runs as a process of its own.
#include "../common/child.h"
#include "../common/files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

const char* problem = "Maximize\n obj: 3 x + 2 y\nSubject To\n c1: x + y <= 4\n c2: x + 3 y <= 6\n"
                      "End\n";

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// All that can be read from fd now, without waiting.
std::string drain(int fd) {
    std::string s;
    char b[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0 || !(p.revents & POLLIN)) break;
        const ssize_t k = read(fd, b, sizeof b);
        if (k <= 0) break;
        s.append(b, size_t(k));
    }
    return s;
}

// lpdialog --convert in out --output-format cplex in dir, its standard output on out_fd and
// its errors in dir/stderr; as the user nobody when unprivileged is set and the tests run
// as root (root writes into any directory).
int convert(const testfs::TempDir& dir, const std::string& out, int out_fd,
            bool unprivileged = false) {
    return testfs::in_child([&] {
        const int e = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (e < 0 || chdir(dir.path.c_str()) != 0) return 126;
        dup2(out_fd, 1), dup2(e, 2);
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            return 125;
        std::string args[] = {LPD_BIN, "--convert", "in.lp", out, "--output-format", "cplex"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                        args[4].data(), args[5].data(), nullptr};
        execv(LPD_BIN, argv);
        return 127;
    });
}

enum class Kind { dash, stdout_file, stdout_pipe, fifo, terminal, device, link, readonly_dir };
struct Case {
    Kind kind;
    const char* name;
};
const Case cases[] = {
    {Kind::dash, "dash"}, {Kind::stdout_file, "stdout_file"},   {Kind::stdout_pipe, "stdout_pipe"},
    {Kind::fifo, "fifo"}, {Kind::terminal, "terminal"},         {Kind::device, "device"},
    {Kind::link, "link"}, {Kind::readonly_dir, "readonly_dir"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct Targets : testing::TestWithParam<Case> {};

} // namespace

TEST_P(Targets, NothingIsLost) {
    testfs::TempDir w;
    ASSERT_EQ(chmod(w.path.c_str(), 0755), 0); // the unprivileged run must reach in.lp
    put(w / "in.lp", problem);
    ASSERT_EQ(chmod((w / "in.lp").c_str(), 0644), 0);
    const int quiet = open("/dev/null", O_WRONLY);
    ASSERT_GE(quiet, 0);
    // What the conversion writes, into a plain file.
    ASSERT_EQ(convert(w, "want.lp", quiet), 0);
    const std::string want = testfs::slurp(w / "want.lp");
    ASSERT_NE(want.find("Maximize"), std::string::npos);
    // A link standing for the process's own standard output, as /dev/stdout does: the tests
    // never name the real /dev/stdout, which a faulty program would rename over.
    ASSERT_EQ(symlink("/proc/self/fd/1", (w / "so").c_str()), 0);
    const std::string before = "written before\n";
    switch (GetParam().kind) {
    case Kind::dash:
    case Kind::stdout_file: {
        // Standard output is a file an earlier command of the same redirection wrote.
        put(w / "cap", before);
        const int fd = open((w / "cap").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(lseek(fd, 0, SEEK_END), off_t(before.size()));
        const bool dash = GetParam().kind == Kind::dash;
        EXPECT_EQ(convert(w, dash ? "-" : "so", fd), 0) << testfs::slurp(w / "stderr");
        close(fd);
        EXPECT_EQ(testfs::slurp(w / "cap"), before + want);
        struct stat sb;
        EXPECT_TRUE(lstat((w / "so").c_str(), &sb) == 0 && S_ISLNK(sb.st_mode));
        EXPECT_NE(lstat((w / "-").c_str(), &sb), 0) << "a file named - was written";
        break;
    }
    case Kind::stdout_pipe: {
        int p[2];
        ASSERT_EQ(pipe(p), 0);
        EXPECT_EQ(convert(w, "so", p[1]), 0) << testfs::slurp(w / "stderr");
        close(p[1]);
        EXPECT_EQ(drain(p[0]), want);
        close(p[0]);
        break;
    }
    case Kind::fifo: {
        ASSERT_EQ(mkfifo((w / "f").c_str(), 0644), 0);
        // The reader is there first, so the writer's open does not wait; the text is far
        // below a pipe's buffer.
        const int r = open((w / "f").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(r, 0);
        EXPECT_EQ(convert(w, "f", quiet), 0) << testfs::slurp(w / "stderr");
        EXPECT_EQ(drain(r), want);
        close(r);
        struct stat sb;
        EXPECT_TRUE(lstat((w / "f").c_str(), &sb) == 0 && S_ISFIFO(sb.st_mode));
        break;
    }
    case Kind::terminal: {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_TRUE(grantpt(master) == 0 && unlockpt(master) == 0);
        const std::string slave = ptsname(master);
        // Raw, so that the terminal passes the bytes as they are written.
        const int s = open(slave.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(s, 0);
        termios t;
        ASSERT_EQ(tcgetattr(s, &t), 0);
        cfmakeraw(&t);
        ASSERT_EQ(tcsetattr(s, TCSANOW, &t), 0);
        EXPECT_EQ(convert(w, slave, quiet), 0) << testfs::slurp(w / "stderr");
        EXPECT_EQ(drain(master), want);
        struct stat sb;
        EXPECT_TRUE(stat(slave.c_str(), &sb) == 0 && S_ISCHR(sb.st_mode));
        close(s), close(master);
        break;
    }
    case Kind::device: {
        ASSERT_EQ(symlink("/dev/null", (w / "null").c_str()), 0);
        EXPECT_EQ(convert(w, "null", quiet), 0) << testfs::slurp(w / "stderr");
        struct stat sb;
        EXPECT_TRUE(stat("/dev/null", &sb) == 0 && S_ISCHR(sb.st_mode));
        EXPECT_TRUE(lstat((w / "null").c_str(), &sb) == 0 && S_ISLNK(sb.st_mode));
        break;
    }
    case Kind::link: {
        // Followed, and the file it names replaced whole: a new file renamed over it.
        put(w / "real.lp", "old text\n");
        ASSERT_EQ(symlink("real.lp", (w / "ln").c_str()), 0);
        struct stat old_sb, sb;
        ASSERT_EQ(stat((w / "real.lp").c_str(), &old_sb), 0);
        EXPECT_EQ(convert(w, "ln", quiet), 0) << testfs::slurp(w / "stderr");
        EXPECT_EQ(testfs::slurp(w / "real.lp"), want);
        EXPECT_TRUE(lstat((w / "ln").c_str(), &sb) == 0 && S_ISLNK(sb.st_mode));
        ASSERT_EQ(stat((w / "real.lp").c_str(), &sb), 0);
        EXPECT_NE(sb.st_ino, old_sb.st_ino) << "written over in place, not replaced whole";
        break;
    }
    case Kind::readonly_dir: {
        ASSERT_EQ(mkdir((w / "ro").c_str(), 0755), 0);
        put(w / "ro/keep.lp", "old text\n");
        ASSERT_EQ(chmod((w / "ro").c_str(), 0555), 0);
        EXPECT_EQ(convert(w, "ro/keep.lp", quiet, true), 2);
        EXPECT_NE(testfs::slurp(w / "stderr").find("ro/keep.lp: нет прав на запись"),
                  std::string::npos)
            << testfs::slurp(w / "stderr");
        EXPECT_EQ(testfs::slurp(w / "ro/keep.lp"), "old text\n");
        int names = 0;
        DIR* d = opendir((w / "ro").c_str());
        while (dirent* e = d ? readdir(d) : nullptr) names += e->d_name[0] != '.' || e->d_name[1];
        if (d) closedir(d);
        EXPECT_EQ(names, 2) << "left beside keep.lp"; // ".." and keep.lp
        chmod((w / "ro").c_str(), 0755);
        break;
    }
    }
    close(quiet);
}

INSTANTIATE_TEST_SUITE_P(Convert, Targets, testing::ValuesIn(cases),
                         [](const auto& i) { return std::string(i.param.name); });
