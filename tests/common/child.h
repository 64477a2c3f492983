// A call run in a child process of its own, for what may hang or take all memory when it is
// wrong: the child is killed after a few seconds and, where the build allows a limit, may
// not grow beyond 2 GB, so that a fault fails the test instead of stopping or sinking it.
// Also the hostile things a reader may meet in place of a file.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define LPD_TEST_NO_MEMORY_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LPD_TEST_NO_MEMORY_LIMIT 1
#endif
#endif

namespace testfs {

// The child's exit status (f's result), or 128 + the signal that ended it (SIGALRM: it hung).
inline int in_child(const std::function<int()>& f, unsigned seconds = 10) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
#ifndef LPD_TEST_NO_MEMORY_LIMIT
        const rlimit r{rlim_t(2) << 30, rlim_t(2) << 30};
        setrlimit(RLIMIT_AS, &r);
#endif
        const int st = f();
        std::fflush(stdout);
        _exit(st);
    }
    int st = 0;
    if (pid < 0 || waitpid(pid, &st, 0) != pid) return -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// What stands at path in place of a file: a pipe nobody writes, or a link to an endless
// device.
enum class Hostile { fifo, zero_link };
inline bool make_hostile(Hostile h, const std::string& path) {
    std::remove(path.c_str());
    return h == Hostile::fifo ? mkfifo(path.c_str(), 0644) == 0
                              : symlink("/dev/zero", path.c_str()) == 0;
}
inline const char* hostile_name(Hostile h) {
    return h == Hostile::fifo ? "a FIFO" : "a /dev/zero link";
}

} // namespace testfs
