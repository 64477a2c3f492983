// Supervisor passwords are checked against the configured hashes only.
#include "shell/supervisor.h"

#include <gtest/gtest.h>

#include <crypt.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string hash_of(const char* pw) {
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    EXPECT_NE(crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt), nullptr);
    crypt_data d{};
    return crypt_rn(pw, salt, &d, sizeof d);
}

struct SupervisorTest : ::testing::Test {
    std::string path = ::testing::TempDir() + "supervisor-" + std::to_string(getpid());
    void SetUp() override { setenv("LPDIALOG_SUPERVISOR_FILE", path.c_str(), 1); }
    void TearDown() override {
        unsetenv("LPDIALOG_SUPERVISOR_FILE");
        std::remove(path.c_str());
    }
    void write(const std::string& text) { std::ofstream(path) << text; }
};

} // namespace

TEST_F(SupervisorTest, AcceptsExactlyTheConfiguredPasswords) {
    write("# supervisors\n" + hash_of("Teacher1") + "\n\n  " + hash_of("second pw") + "  \n");
    EXPECT_TRUE(sh::supervisor_ok("Teacher1"));
    EXPECT_TRUE(sh::supervisor_ok("second pw"));
    EXPECT_FALSE(sh::supervisor_ok("teacher1")); // case counts
    EXPECT_FALSE(sh::supervisor_ok("Teacher"));
    EXPECT_FALSE(sh::supervisor_ok(""));
    std::string long_pw(500, 'x'); // any length is accepted
    write(hash_of(long_pw.c_str()) + "\n");
    EXPECT_TRUE(sh::supervisor_ok(long_pw.c_str()));
    EXPECT_FALSE(sh::supervisor_ok("Teacher1"));
}

TEST_F(SupervisorTest, NothingConfiguredAcceptsNothing) {
    EXPECT_FALSE(sh::supervisor_ok("anything")); // no file
    write("");
    EXPECT_FALSE(sh::supervisor_ok("anything"));
    write("plaintext-password\n*\n"); // not a hash: it admits nobody, not even itself
    EXPECT_FALSE(sh::supervisor_ok("plaintext-password"));
    EXPECT_FALSE(sh::supervisor_ok("*"));
}

// A pipe or a device in the file's place is no list of hashes: refused at once, never waited
// on or read without end. The check runs in a child that an alarm ends if it hangs.
TEST_F(SupervisorTest, APipeOrADeviceAdmitsNobodyAndDoesNotHang) {
    for (const char* kind : {"fifo", "/dev/zero"}) {
        SCOPED_TRACE(kind);
        std::remove(path.c_str());
        if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            ASSERT_EQ(symlink(kind, path.c_str()), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(5);
            _exit(sh::supervisor_ok("anything") ? 1 : 0);
        }
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    }
}

TEST(SupervisorFile, WhereTheSettingIsLookedFor) {
    unsetenv("LPDIALOG_SUPERVISOR_FILE");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(sh::supervisor_file(), "/cfg/lpdialog/supervisor");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(sh::supervisor_file(), "/home/u/.config/lpdialog/supervisor");
    setenv("LPDIALOG_SUPERVISOR_FILE", "/etc/x", 1);
    EXPECT_EQ(sh::supervisor_file(), "/etc/x");
    unsetenv("LPDIALOG_SUPERVISOR_FILE");
}
