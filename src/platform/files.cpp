// File services on POSIX.
#include "platform/files.h"

#include "platform/cp866.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

std::vector<FoundFile> find_files(const std::string& mask) {
    std::vector<FoundFile> out;
    std::string m = fs_name(mask);
    DIR* d = opendir(".");
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        // FNM_PERIOD keeps dot files out unless the mask itself starts with a dot.
        if (fnmatch(m.c_str(), e->d_name, FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed and a dangling one is
        // skipped.
        if (stat(e->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::string name = e->d_name;
        out.push_back({cp::from_utf8(name), name});
    }
    closedir(d);
    // readdir promises no order; comparing bytes puts "B" before "a".
    std::sort(out.begin(), out.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.real < b.real; });
    return out;
}

std::string fs_name(const std::string& n) { return cp::to_utf8(n); }

bool del_file(const std::string& n) { return ::unlink(fs_name(n).c_str()) == 0; }

std::string exe_dir() {
    char buf[4096];
    // readlink writes no terminating zero, so the string is built from the length it returns.
    ssize_t k = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (k <= 0) return "./";
    std::string p(buf, size_t(k));
    auto slash = p.rfind('/');
    return slash == std::string::npos ? "./" : p.substr(0, slash + 1);
}

std::string data_dir() {
    // An empty variable counts as unset; a set one is taken without checking that the directory
    // exists.
    if (const char* e = std::getenv("LPDIALOG_DATA"); e && *e) {
        std::string d = e;
        if (d.back() != '/') d += '/';
        return d;
    }
    std::string x = exe_dir();
    std::string share = x + "../share/lpdialog/";
    struct stat st;
    if (stat(share.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return share;
    return x;
}

// If w takes 3 of 5 bytes, the next call gets the remaining 2. A return of zero ends the loop,
// which could otherwise spin forever.
int write_fully(ssize_t (*w)(int, const void*, size_t), int fd, const char* data, size_t len) {
    for (size_t done = 0; done < len;) {
        const ssize_t k = w(fd, data + done, len - done);
        if (k > 0)
            done += size_t(k);
        else if (k == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

namespace {
// A fixed buffer: a signal handler may not allocate.
char unfinished[4096];
volatile sig_atomic_t have_unfinished = 0;
} // namespace

void mark_unfinished(const std::string& tmp) {
    // Cleared before the copy and set after it, so a signal arriving in between never finds a
    // half-written name. A name too long for the buffer stays unmarked.
    have_unfinished = 0;
    if (tmp.empty() || tmp.size() >= sizeof unfinished) return;
    std::memcpy(unfinished, tmp.c_str(), tmp.size() + 1);
    have_unfinished = 1;
}

void drop_unfinished() {
    // Uses just the flag, the fixed buffer and unlink, which POSIX allows in a signal handler.
    if (have_unfinished) ::unlink(unfinished);
    have_unfinished = 0;
}

std::string strf(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    // Longer output is cut but still terminated, so buf converts to a string.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

} // namespace pc
