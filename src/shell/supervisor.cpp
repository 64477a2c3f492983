// Supervisor password check.
#include "shell/supervisor.h"

#include "platform/text.h"

#include <crypt.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace sh {

namespace {

// A growing buffer for a typed secret that wipes every copy it leaves behind.
struct Secret {
    char* p = nullptr;
    size_t n = 0, cap = 0;
    ~Secret() { wipe(); }
    void wipe() {
        if (p) {
            explicit_bzero(p, cap);
            std::free(p);
        }
        p = nullptr, n = cap = 0;
    }
    bool push(char c) {
        // Room is kept for the new character and the closing zero, so with a capacity of 64 the
        // 64th character (n = 63) already moves the text to a block of 128.
        if (n + 1 >= cap) {
            size_t nc = cap ? cap * 2 : 64;
            char* q = static_cast<char*>(std::malloc(nc));
            if (!q) return false;
            // A realloc could move the text and free the old block with the secret still in it, so
            // the copy is made by hand and the old block wiped first. The closing zero is not
            // copied; it is written anew below.
            if (p) {
                std::memcpy(q, p, n);
                explicit_bzero(p, cap);
                std::free(p);
            }
            p = q, cap = nc;
        }
        p[n++] = c;
        p[n] = 0;
        return true;
    }
    const char* c_str() const { return p ? p : ""; }
};

// Reads one line from fd; without echo when it is a terminal. False on end of input or
// Ctrl+C.
bool read_secret(int fd, Secret& s) {
    termios old{};
    // This fails on a pipe or a plain file, and then no terminal settings are touched and no
    // editing keys are interpreted.
    bool tty = tcgetattr(fd, &old) == 0;
    if (tty) {
        termios t = old;
        // Without ISIG, Ctrl+C arrives as byte 3 instead of a signal, so the loop ends normally
        // and the echo is restored. Without ICANON the terminal no longer edits the line, so
        // Backspace is handled below.
        t.c_lflag &= tcflag_t(~(ECHO | ICANON | ISIG));
        t.c_iflag &= tcflag_t(~ICRNL);
        t.c_cc[VMIN] = 1, t.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSAFLUSH, &t);
    }
    bool ok = false;
    for (;;) {
        char c;
        ssize_t r = read(fd, &c, 1);
        // Input that ends before a line end is refused, even if characters were read.
        if (r <= 0) break;
        if (c == '\r' || c == '\n') {
            ok = true;
            break;
        }
        if (tty && c == 3) break;
        if (tty && (c == 127 || c == 8)) {
            if (s.n) s.p[--s.n] = 0;
            continue;
        }
        if (!s.push(c)) break;
    }
    if (tty) {
        tcsetattr(fd, TCSAFLUSH, &old);
        ssize_t w = write(STDOUT_FILENO, "\n", 1);
        (void)w;
    }
    return ok;
}

// The differences are gathered over the whole length, so the time taken does not show where the
// first one lies; only unequal lengths return early.
bool same(const char* a, const char* b) {
    size_t la = std::strlen(a), lb = std::strlen(b);
    if (la != lb) return false;
    unsigned char d = 0;
    for (size_t i = 0; i < la; ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

} // namespace

// A variable set to an empty string counts as unset. The result is empty when none of the three
// helps, and supervisor_ok then refuses.
std::string supervisor_file() {
    if (const char* f = std::getenv("LPDIALOG_SUPERVISOR_FILE"); f && *f) return f;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        return std::string(x) + "/lpdialog/supervisor";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.config/lpdialog/supervisor";
    return "";
}

bool supervisor_ok(const char* password) {
    if (!password || !*password) return false;
    std::string path = supervisor_file();
    if (path.empty()) return false;
    // A regular file of hash lines only: a pipe or a device there would hang or flood the
    // password check.
    std::string text;
    if (pc::read_regular(path, text, size_t(1) << 20) != pc::Read::ok) return false;
    auto data = std::make_unique<crypt_data>();
    pc::Lines lines{text};
    std::string_view view;
    bool ok = false;
    while (lines.next(view)) {
        const std::string line(view);
        size_t a = line.find_first_not_of(" \t\r"), b = line.find_last_not_of(" \t\r");
        if (a == std::string::npos || line[a] == '#') continue;
        std::string hash = line.substr(a, b - a + 1);
        std::memset(data.get(), 0, sizeof(crypt_data));
        // The stored line serves as the setting, since it carries the method and the salt; the
        // right password therefore reproduces the whole line.
        const char* h = crypt_rn(password, hash.c_str(), data.get(), int(sizeof(crypt_data)));
        // A failed hash is null or begins with '*'. A match does not end the loop, so the
        // remaining lines are hashed too.
        if (h && h[0] != '*' && same(h, hash.c_str())) ok = true;
    }
    explicit_bzero(data.get(), sizeof(crypt_data));
    return ok;
}

bool ask_password() {
    std::fputs("Enter your password : ", stdout);
    std::fflush(stdout);
    Secret s;
    bool ok = read_secret(STDIN_FILENO, s) && supervisor_ok(s.c_str());
    s.wipe();
    return ok;
}

int hash_password() {
    bool tty = isatty(STDIN_FILENO);
    Secret a, b;
    if (tty) std::fputs("Password: ", stderr);
    if (!read_secret(STDIN_FILENO, a)) return 1;
    if (tty) std::fputs("Again: ", stderr);
    if (!read_secret(STDIN_FILENO, b)) return 1;
    if (std::strcmp(a.c_str(), b.c_str()) != 0) {
        std::fputs("lpdialog: the two passwords differ\n", stderr);
        return 1;
    }
    if (!a.n) {
        std::fputs("lpdialog: an empty password is never accepted\n", stderr);
        return 1;
    }
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    // The null prefix, zero count and null random bytes leave the method, its cost and the
    // randomness to the library's defaults.
    if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt)) {
        std::fputs("lpdialog: no random salt could be made\n", stderr);
        return 1;
    }
    auto data = std::make_unique<crypt_data>();
    const char* h = crypt_rn(a.c_str(), salt, data.get(), int(sizeof(crypt_data)));
    if (!h || h[0] == '*') {
        std::fputs("lpdialog: hashing failed\n", stderr);
        return 1;
    }
    // Only the hash goes to standard output; prompts and messages use stderr, so the output can be
    // redirected into the file.
    std::printf("%s\n", h);
    explicit_bzero(data.get(), sizeof(crypt_data));
    std::fprintf(stderr, "add this line to %s\n", supervisor_file().c_str());
    return 0;
}

} // namespace sh
