// The tmux harness: every server has a socket and a config file of its own, so tests can run
// side by side and never touch a tmux the developer is using.
#include "tmux.h"

#include <algorithm>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef LPD_TMUX
// Fallback when the build does not define the tmux command; a plain name is looked up along PATH
// by execvp.
#define LPD_TMUX "tmux"
#endif

namespace e2e {

// Runs argv without a shell, standard input on /dev/null, and blocks until both outputs reach
// their end and the child is reaped. A command that cannot be executed shows up as status 127, one
// killed by a signal as -1.
Run run(const std::vector<std::string>& argv) {
    Run r;
    int out[2], err[2];
    // Close-on-exec keeps the extra pipe ends out of the executed program; the copies dup2 makes
    // do not inherit the flag, so its stdout and stderr stay open.
    if (argv.empty() || pipe2(out, O_CLOEXEC) != 0) return r;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]), close(out[1]);
        return r;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        // A test started from inside tmux must still talk to its own server only.
        unsetenv("TMUX");
        execvp(args[0], args.data());
        // _exit skips the exit handlers and stdio buffers copied from the test process, which must
        // not run or be flushed twice.
        _exit(127);
    }
    // While the parent held these write ends, read would never report end of file and the loop
    // below would not finish.
    close(out[1]), close(err[1]);
    if (pid < 0) {
        close(out[0]), close(err[0]);
        return r;
    }
    // Both pipes are drained together: reading one to its end first could hang once the child
    // fills the other.
    pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* dst[2] = {&r.out, &r.err};
    int open_fds = 2;
    while (open_fds) {
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (p[i].fd < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = read(p[i].fd, buf, sizeof buf);
            if (n > 0) {
                dst[i]->append(buf, size_t(n));
            } else if (n == 0 || errno != EINTR) {
                // End of file or a real error retires this pipe, and poll skips a negative
                // descriptor. An interrupted read does not come here and is tried again on the
                // next round.
                close(p[i].fd);
                p[i].fd = -1;
                --open_fds;
            }
        }
    }
    for (pollfd& q : p)
        if (q.fd >= 0) close(q.fd);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Makes s one literal shell word. A quote inside closes the string, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string sh_quote(std::string_view s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Finds a direct child of ppid by its name in /proc/PID/stat, or returns 0. Grandchildren do not
// match, and Linux cuts that name to 15 bytes.
int child_of(int ppid, std::string_view comm) {
    std::error_code ec;
    for (const auto& d : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = d.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream f(d.path() / "stat");
        std::string stat;
        try {
            stat.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            continue; // a process that ended while the list was read
        }
        // The name may hold spaces and parentheses; the fields after it are numbers.
        size_t l = stat.find('('), r = stat.rfind(')');
        if (l == std::string::npos || r == std::string::npos || r < l) continue;
        // Searching for the last ')' keeps odd names whole: "12 (a) b) S 7" gives the name "a) b",
        // state S and parent 7.
        std::istringstream rest(stat.substr(r + 1));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        if (parent == ppid && std::string_view(stat).substr(l + 1, r - l - 1) == comm)
            return std::stoi(name);
    }
    return 0;
}

bool have_terminfo(const std::string& term) { return run({"infocmp", term}).status == 0; }

// cmd goes into the script as it is, so callers quote its parts. The terminal modes are saved
// before and compared after it; DONE is printed last, so a screen showing it has the whole report.
// The sleep then keeps the pane's process alive.
std::vector<std::string> reported(const std::string& cmd) {
    return {"sh", "-c",
            "s0=$(stty -g); " + cmd +
                "\ne=$?; s1=$(stty -g); echo EXIT=$e; "
                "if [ \"$s0\" = \"$s1\" ]; then echo MODES=same; else echo MODES=changed; fi; "
                "stty -a; echo DONE; exec sleep 60"};
}

// Returns a 1-based column, 0 when absent. UTF-8 continuation bytes are not counted: in "Да x" the
// x is at byte 5 but in column 4. Each code point counts as one cell.
int column_of(const std::string& row, std::string_view text) {
    const size_t at = row.find(text);
    if (at == std::string::npos) return 0;
    int col = 1;
    for (size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
    return col;
}

// Searches row by row from the given row, so text cannot span two rows. On success x and y hold
// the 1-based position; on failure x is 0 if any row was searched.
bool find_text(const std::string& shot, std::string_view text, int& x, int& y, int from) {
    const int rows = int(std::count(shot.begin(), shot.end(), '\n')) + 1;
    for (y = from; y <= rows; ++y)
        if ((x = column_of(line(shot, y), text)) != 0) return true;
    return false;
}

// Rows count from 1; a row past the end gives an empty string, the same as a blank one.
std::string line(const std::string& shot, int y) {
    size_t at = 0;
    for (int i = 1; i < y; ++i) {
        at = shot.find('\n', at);
        if (at == std::string::npos) return "";
        ++at;
    }
    size_t end = shot.find('\n', at);
    return shot.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

namespace {
std::atomic<int> serial{0};
}

// Order matters: config file, then watcher, then session. ok_ is set only at the very end; an
// earlier return leaves the reason in err_, and the destructor still cleans up.
Tmux::Tmux(const std::vector<std::string>& argv, int w, int h, const std::string& dir) {
    sock_ = "lpd-e2e-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    // Options set on a server that has no session yet are lost, so they come in a file that
    // the server reads as it starts. Without a status line the pane is the whole window.
    auto tmp = std::filesystem::temp_directory_path();
    std::string tmpl = (tmp / (sock_ + "-XXXXXX")).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        err_ = "cannot create the tmux config file";
        return;
    }
    // Recorded before anything else can fail, so cleanup() removes the file in every later case.
    conf_ = tmpl;
    const char conf[] = "set -g default-terminal tmux-256color\n"
                        "set -s escape-time 10\n"
                        "set -g status off\n"
                        "set -g remain-on-exit on\n";
    bool wrote = write(fd, conf, sizeof conf - 1) == ssize_t(sizeof conf - 1);
    close(fd);
    if (!wrote) {
        err_ = "cannot write the tmux config file";
        return;
    }
    // A test killed on a time-out never runs its destructors; a watcher that outlives it
    // sees its end of the pipe close and takes the server down, program and all.
    int gp[2];
    if (pipe2(gp, O_CLOEXEC) == 0) {
        pid_t g = fork();
        if (g == 0) {
            // With its own copy of the write end open, the watcher would never see the pipe close.
            close(gp[1]);
            // Ctrl+C reaches the whole process group; the watcher has to survive it to do its
            // work.
            for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_IGN);
            char c;
            while (read(gp[0], &c, 1) < 0 && errno == EINTR) {}
            // The fork happened before the session existed, so this copy of the object has no
            // socket path and must ask the server.
            sock_path_ = cmd({"display-message", "-p", "#{socket_path}"}).out;
            if (!sock_path_.empty() && sock_path_.back() == '\n') sock_path_.pop_back();
            cleanup();
            _exit(0);
        }
        close(gp[0]);
        if (g > 0)
            guard_pid_ = g, guard_fd_ = gp[1];
        else
            close(gp[1]);
    }
    std::vector<std::string> a = {"new-session",     "-d", "-x",          std::to_string(w), "-y",
                                  std::to_string(h), "-e", "LANG=C.UTF-8"};
    a.insert(a.end(), {"-e", "LPDIALOG_TEST_CLOCK=" + std::to_string(TEST_CLOCK)});
    std::error_code ec;
    a.push_back("-c");
    a.push_back(dir.empty() ? std::filesystem::current_path(ec).string() : dir);
    // Ends tmux's own options, so dashes in argv reach the program.
    a.push_back("--");
    a.insert(a.end(), argv.begin(), argv.end());
    Run r = cmd(a);
    if (r.status != 0) {
        err_ = "tmux new-session failed: " + r.err;
        return;
    }
    sock_path_ = fmt("#{socket_path}");
    ok_ = true;
}

// The watcher is killed before the pipe is closed, so it does not wake up and clean up a second
// time. SIGKILL is needed because it ignores the gentler signals.
Tmux::~Tmux() {
    cleanup();
    if (guard_pid_ > 0) {
        kill(guard_pid_, SIGKILL);
        while (waitpid(guard_pid_, nullptr, 0) < 0 && errno == EINTR) {}
    }
    if (guard_fd_ >= 0) close(guard_fd_);
}

void Tmux::cleanup() const {
    cmd({"kill-server"});
    if (!sock_path_.empty()) unlink(sock_path_.c_str());
    if (!conf_.empty()) unlink(conf_.c_str());
}

// -L picks this object's own server; -f matters only to the command that starts it.
Run Tmux::cmd(std::vector<std::string> args) const {
    args.insert(args.begin(), {LPD_TMUX, "-L", sock_, "-f", conf_});
    return run(args);
}

// True means tmux accepted the keys, not that the program has acted on them; follow with one of
// the waits.
bool Tmux::keys(std::initializer_list<std::string> names) const {
    std::vector<std::string> a = {"send-keys"};
    a.insert(a.end(), names.begin(), names.end());
    return cmd(a).status == 0;
}

// -l sends the characters literally, so "Enter" is typed as five letters, and -- allows text that
// starts with a dash.
bool Tmux::text(std::string_view utf8) const {
    return cmd({"send-keys", "-l", "--", std::string(utf8)}).status == 0;
}

namespace {
// Builds an SGR mouse report with 1-based cells: button 0 pressed at column 5, row 3 is ESC
// [<0;5;3M, and its release ends in m.
std::string sgr(int code, int x, int y, bool down) {
    return "\033[<" + std::to_string(code) + ";" + std::to_string(x) + ";" + std::to_string(y) +
           (down ? "M" : "m");
}
} // namespace

bool Tmux::press(int x, int y, bool down) const { return text(sgr(0, x, y, down)); }

// All presses and releases go in one send, so process start-up time does not come between the
// clicks of a double click.
bool Tmux::click(int x, int y, int times) const {
    std::string s;
    for (int i = 0; i < times; ++i) s += sgr(0, x, y, true) + sgr(0, x, y, false);
    return text(s);
}

// Wheel codes are 64 for up and 65 for down; a wheel turn has no release report.
bool Tmux::wheel(int x, int y, bool down) const { return text(sgr(down ? 65 : 64, x, y, true)); }

// Spaces are ignored, so "1b 5b" and "1b5b" both send two bytes. An odd number of digits returns
// false and sends nothing.
bool Tmux::hex(std::string_view bytes) const {
    std::vector<std::string> a = {"send-keys", "-H"};
    std::string pair;
    for (char c : bytes) {
        if (c == ' ') continue;
        pair += c;
        if (pair.size() == 2) a.push_back(pair), pair.clear();
    }
    return pair.empty() && cmd(a).status == 0;
}

bool Tmux::resize(int w, int h) const {
    return cmd({"resize-window", "-x", std::to_string(w), "-y", std::to_string(h)}).status == 0;
}

std::string Tmux::screen(bool attrs) const {
    std::vector<std::string> a = {"capture-pane", "-p"};
    if (attrs) a.push_back("-e");
    return cmd(a).out;
}

// The trailing newline is dropped so that results compare directly with plain values.
std::string Tmux::fmt(const std::string& format) const {
    std::string s = cmd({"display-message", "-p", format}).out;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

int Tmux::pane_pid() const { return std::atoi(fmt("#{pane_pid}").c_str()); }

// The deadline is checked after the predicate, so even ms of 0 gets one try. shot receives the
// very screen last tested, which makes it fit for failure messages.
bool Tmux::wait_until(const std::function<bool(const std::string&)>& pred, std::string* shot,
                      int ms) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        std::string s = screen();
        bool good = pred(s);
        if (shot) *shot = s;
        if (good) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
}

bool Tmux::wait_text(std::string_view text, std::string* shot, int ms) const {
    return wait_until([text](const std::string& s) { return s.find(text) != std::string::npos; },
                      shot, ms);
}

// Works like wait_until, but on a tmux format value, for state the screen text does not show, such
// as cursor visibility.
bool Tmux::wait_fmt(const std::string& format, std::string_view value, std::string* got,
                    int ms) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        std::string s = fmt(format);
        bool good = s == value;
        if (got) *got = s;
        if (good) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MS));
    }
}

} // namespace e2e
