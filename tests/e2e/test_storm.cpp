// A seeded storm of random keys over the whole program, restarted whenever it leaves: every
// exit must be a normal one that gives the terminal back, no file may vanish but through a
// confirmed "Удаление", and every problem file left must still read, unchanged unless the
// program's own save replaced it.
//
// LPD_STORM_SEED repeats a storm, LPD_STORM_KEYS sets its length.
#include "../common/files.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <poll.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace e2e;

namespace {

using testfs::slurp;
using Clock = std::chrono::steady_clock;

// ---- What is typed

enum class Kind { name, text, esc };

struct Group {
    int weight;
    Kind kind;
    std::vector<std::string> keys; // tmux key names, or UTF-8 text for Kind::text
};

std::vector<std::string> letters(const char* utf8) {
    std::vector<std::string> v;
    for (const char* p = utf8; *p;) {
        size_t len = (static_cast<unsigned char>(*p) & 0x80) ? 2 : 1;
        v.emplace_back(p, len);
        p += len;
    }
    return v;
}

// The program's own keys, weighted towards what moves through menus, fields and tables.
std::vector<Group> key_groups() {
    std::vector<std::string> fkeys;
    for (int i = 1; i <= 10; ++i) fkeys.push_back("F" + std::to_string(i));
    return {
        {70, Kind::name, {"Up"}},
        {80, Kind::name, {"Down"}},
        {50, Kind::name, {"Left"}},
        {50, Kind::name, {"Right"}},
        {90, Kind::name, {"Enter"}},
        {45, Kind::esc, {"Escape"}},
        {15, Kind::name, {"Tab"}},
        {5, Kind::name, {"BTab"}},
        {30, Kind::name, {"Space"}},
        {30, Kind::name, {"PgUp", "PgDn"}},
        {20, Kind::name, {"Home", "End"}},
        {8, Kind::name, {"C-PgUp", "C-PgDn"}},
        {16, Kind::name, {"IC", "DC"}},
        {8, Kind::name, {"S-IC", "S-DC"}},
        {12, Kind::name, {"S-Up", "S-Down", "S-Left", "S-Right"}},
        {40, Kind::name, fkeys},
        {3, Kind::name, {"M-F1"}},
        {10, Kind::name, {"C-z"}},
        {25, Kind::name, {"BSpace"}},
        {120, Kind::text, letters("0123456789")},
        {50, Kind::text, letters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        {40, Kind::text,
         letters("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")},
        {40, Kind::text, letters(".-+=<>e")},
    };
}

struct Key {
    Kind kind;
    std::string s;
    bool bare = false; // an Esc as the lone byte a terminal sends
};

// An Esc written as its CSI u form is complete at once: nothing after it can join it, and
// nobody has to wait out the Esc delay. One in 25 goes as the lone ESC byte a terminal sends,
// always last in its batch and followed by a pause longer than the delay (50 ms), so that the
// next key cannot join it and the program has taken it for Esc before the screen is read.
constexpr int BARE_ESC_EVERY = 25;
constexpr int ESC_PAUSE_MS = 60;

// Every start and every exit plays the program's tune, most of a second together, so the
// storm answers the exit question itself: " Да " the first time and then one time in
// LEAVE_EVERY, " Нет " the others.
constexpr int LEAVE_EVERY = 50;
const std::string LEAVE_QUESTION = " Подтвердите выход из системы:";

// Random keys seldom say " Да " to "Удаление"; the storm itself does at one question in
// DELETE_EVERY, so that files go the proper way too.
constexpr int DELETE_EVERY = 2;
const std::string DELETE_QUESTION = " Удалить";

// The engine's output is the same everywhere, where the standard distributions are not: a
// seed gives the same keys with any library.
class Keyboard {
  public:
    explicit Keyboard(uint64_t seed) : rng_(seed), groups_(key_groups()) {
        for (const Group& g : groups_) total_ += uint64_t(g.weight);
    }
    Key next() {
        uint64_t r = rng_() % total_;
        size_t i = 0;
        while (r >= uint64_t(groups_[i].weight)) r -= uint64_t(groups_[i++].weight);
        const Group& g = groups_[i];
        Key k{g.kind, g.keys[rng_() % g.keys.size()]};
        if (k.kind == Kind::esc) k.bare = one_in(BARE_ESC_EVERY);
        return k;
    }
    bool one_in(int n) { return rng_() % uint64_t(n) == 0; }

  private:
    std::mt19937_64 rng_;
    std::vector<Group> groups_;
    uint64_t total_ = 0;
};

std::string shown(const Key& k) {
    if (k.kind == Kind::esc) return k.bare ? "Escape" : "Escape(CSI-u)";
    if (k.kind == Kind::text) return "'" + k.s + "'";
    return k.s;
}

// A question (" Да " / " Нет ") takes Enter or Esc for its answer and Space, Left or Right to
// move between the two; every other key leaves it as it is. A batch ends with each of these,
// so the screen before an answer shows what it chose, and what the answer did is the last
// thing on the screen after it. Enter and Down on "Конец" ask whether to leave, so the storm
// sees that question come up too.
bool answers(const Key& k) { return k.kind == Kind::esc || k.s == "Enter"; }
bool toggles(const Key& k) { return k.s == "Space" || k.s == "Left" || k.s == "Right"; }
bool ends_batch(const Key& k) { return answers(k) || toggles(k) || k.s == "Down"; }

// The batch as one line of tmux commands joined by ";", so it reaches the pane in one write.
std::string send_line(const std::vector<Key>& batch) {
    std::string line;
    Kind last = Kind::esc;
    for (const Key& k : batch) {
        bool join = !line.empty() && k.kind == last && k.kind != Kind::esc;
        if (join && k.kind == Kind::text) {
            line.insert(line.size() - 1, k.s); // inside the closing quote
        } else if (join) {
            line += " " + k.s;
        } else {
            if (!line.empty()) line += " ; ";
            if (k.kind == Kind::esc)
                line += k.bare ? "send-keys Escape" : "send-keys -H 1b 5b 32 37 75";
            else if (k.kind == Kind::text)
                line += "send-keys -l -- '" + k.s + "'";
            else
                line += "send-keys " + k.s;
        }
        last = k.kind;
    }
    return line;
}

// ---- A tmux client kept attached in control mode: a command costs a line written and its
// reply read, where a tmux process each time would take most of the storm's time.

class Control {
  public:
    explicit Control(const std::string& socket) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]), close(in[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            unsetenv("TMUX");
            execlp(LPD_TMUX, LPD_TMUX, "-S", socket.c_str(), "-C", "attach", "-f", "no-output",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]), close(out[1]);
        to_ = in[1], from_ = out[0];
        ok_ = pid_ > 0 && cmd("display-message -p ok") == "ok\n";
    }
    ~Control() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
        }
    }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    bool ok() const { return ok_; }

    // The output of the line's commands, one reply each; empty, and *failed set, when one of
    // them failed or the client is gone.
    std::string cmd(const std::string& line, bool* failed_out = nullptr) {
        if (failed_out) *failed_out = true;
        std::string l = line + "\n";
        if (to_ < 0 || write(to_, l.data(), l.size()) != ssize_t(l.size())) return "";
        int replies = 1;
        for (size_t k = l.find(" ; "); k != std::string::npos; k = l.find(" ; ", k + 1)) ++replies;
        std::string out, got;
        bool inside = false, ours = false, failed = false;
        while (read_line(got)) {
            // Notifications come between the blocks; a block flagged 1 answers a command of
            // this client, the one of the attach itself is not.
            if (!inside) {
                inside = got.rfind("%begin ", 0) == 0;
                ours = inside && got.ends_with(" 1");
                continue;
            }
            bool end = got.rfind("%end ", 0) == 0, error = got.rfind("%error ", 0) == 0;
            if (end || error) {
                inside = false;
                if (!ours) continue;
                failed = failed || error;
                if (--replies > 0) continue;
                if (failed_out) *failed_out = failed;
                return failed ? "" : out;
            } else if (ours) {
                out += got + "\n";
            }
        }
        return "";
    }
    // The screen with its attributes, or only its message line, row 23, where the questions
    // and the answers to them are.
    std::string screen(bool whole = true) {
        return cmd(whole ? "capture-pane -p -e" : "capture-pane -p -e -S 22 -E 22");
    }

  private:
    bool read_line(std::string& l) {
        auto deadline = Clock::now() + std::chrono::milliseconds(WAIT_MS);
        for (;;) {
            size_t k = buf_.find('\n');
            if (k != std::string::npos) {
                l = buf_.substr(0, k);
                buf_.erase(0, k + 1);
                return true;
            }
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return false;
            char b[8192];
            ssize_t n = read(from_, b, sizeof b);
            if (n <= 0) return false;
            buf_.append(b, size_t(n));
        }
    }
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    bool ok_ = false;
    std::string buf_;
};

// A capture with attributes as rows of cells, each character with the attributes it is drawn
// in: what the SGR sequences before it left, carried over from row to row.
struct Cell {
    std::string ch, look;
};

std::vector<std::vector<Cell>> cells(const std::string& attrs) {
    std::vector<std::vector<Cell>> rows(1);
    int fg = -1, bg = -1;
    unsigned flags = 0;
    for (size_t i = 0; i < attrs.size();) {
        if (attrs[i] == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (attrs.compare(i, 2, "\033[") != 0) {
            size_t len = 1;
            while (i + len < attrs.size() &&
                   (static_cast<unsigned char>(attrs[i + len]) & 0xC0) == 0x80)
                ++len;
            rows.back().push_back(
                {attrs.substr(i, len),
                 std::to_string(fg) + "/" + std::to_string(bg) + "/" + std::to_string(flags)});
            i += len;
            continue;
        }
        size_t end = i + 2;
        while (end < attrs.size() && !(attrs[end] >= 0x40 && attrs[end] <= 0x7E)) ++end;
        if (end < attrs.size() && attrs[end] == 'm') {
            std::vector<int> p;
            std::string body = attrs.substr(i + 2, end - i - 2);
            for (size_t a = 0; a <= body.size();) {
                size_t b = body.find_first_of(";:", a);
                if (b == std::string::npos) b = body.size();
                p.push_back(std::atoi(body.substr(a, b - a).c_str()));
                a = b + 1;
            }
            for (size_t k = 0; k < p.size(); ++k) {
                int v = p[k];
                if (v == 0)
                    fg = bg = -1, flags = 0;
                else if (v < 10)
                    flags |= 1u << v;
                else if (v == 22)
                    flags &= ~6u;
                else if (v > 20 && v < 30)
                    flags &= ~(1u << (v - 20));
                else if (v >= 30 && v <= 37)
                    fg = v - 30;
                else if (v >= 90 && v <= 97)
                    fg = v - 90 + 8;
                else if (v == 39)
                    fg = -1;
                else if (v >= 40 && v <= 47)
                    bg = v - 40;
                else if (v >= 100 && v <= 107)
                    bg = v - 100 + 8;
                else if (v == 49)
                    bg = -1;
                else if ((v == 38 || v == 48) && k + 1 < p.size()) {
                    int c = 0;
                    if (p[k + 1] == 5 && k + 2 < p.size())
                        c = p[k + 2], k += 2;
                    else if (p[k + 1] == 2 && k + 4 < p.size())
                        c = (1 << 24) | (p[k + 2] << 16) | (p[k + 3] << 8) | p[k + 4], k += 4;
                    (v == 38 ? fg : bg) = c;
                }
            }
        }
        i = end + 1;
    }
    return rows;
}

std::string text_of(const std::vector<Cell>& row) {
    std::string t;
    for (const Cell& c : row) t += c.ch;
    return t;
}

// The cell at a byte offset of the row's text.
const Cell& cell_at(const std::vector<Cell>& row, size_t offset) {
    size_t at = 0;
    for (const Cell& c : row) {
        if (at >= offset) return c;
        at += c.ch.size();
    }
    return row.back();
}

std::string plain(const std::string& attrs) {
    std::string t;
    for (const auto& row : cells(attrs)) t += text_of(row) + "\n";
    return t;
}

// Which choice a question up on the screen has, " Да " (1) or " Нет " (0); -1 when the question
// is not up. The choice not taken is drawn like the question itself.
int choice(const std::string& attrs, const std::string& question) {
    for (const auto& row : cells(attrs)) {
        std::string t = text_of(row);
        size_t q = t.find(question);
        if (q == std::string::npos ||
            (q + question.size() < t.size() && t[q + question.size()] != ' '))
            continue;
        size_t yes = t.find(" Да ", q + question.size());
        size_t no = yes == std::string::npos ? yes : t.find(" Нет ", yes);
        if (no == std::string::npos) continue;
        const std::string& asked = cell_at(row, q + question.find_first_not_of(' ')).look;
        const std::string &y = cell_at(row, yes + 1).look, &n = cell_at(row, no + 1).look;
        if (y != asked && n == asked) return 1;
        if (y == asked && n != asked) return 0;
    }
    return -1;
}

// ---- The problem files as the program reads them

bool number(const std::string& t) {
    if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* e = nullptr;
    errno = 0;
    double d = std::strtod(t.c_str(), &e);
    return *e == 0 && errno == 0 && d == d;
}

bool whole(const std::string& t, long lo, long hi) {
    char* e = nullptr;
    long v = std::strtol(t.c_str(), &e, 10);
    return !t.empty() && *e == 0 && v >= lo && v <= hi;
}

// Why text is no problem file, or "": the criterion, m and n, the objective's n numbers and
// its constant, then per row n numbers, a relation and the right-hand side, and nothing more.
std::string unreadable(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    if (t.size() < 3) return "fewer than three fields";
    if (t[0] != "max" && t[0] != "min") return "criterion '" + t[0] + "'";
    if (!whole(t[1], 1, 60)) return "row count '" + t[1] + "'";
    if (!whole(t[2], 1, 129)) return "column count '" + t[2] + "'";
    size_t m = std::stoul(t[1]), n = std::stoul(t[2]), at = 3;
    if (t.size() != 3 + (n + 1) + m * (n + 2))
        return std::to_string(t.size()) + " fields for " + t[1] + " x " + t[2];
    for (size_t j = 0; j <= n; ++j, ++at)
        if (!number(t[at])) return "objective field '" + t[at] + "'";
    for (size_t i = 0; i < m; ++i) {
        for (size_t j = 0; j < n; ++j, ++at)
            if (!number(t[at])) return "row field '" + t[at] + "'";
        const std::string& rel = t[at++];
        if (rel.size() > 2 || rel.find_first_not_of("<=>") != std::string::npos)
            return "relation '" + rel + "'";
        if (!number(t[at])) return "right-hand side '" + t[at] + "'";
        ++at;
    }
    return "";
}

bool exists(const std::string& path) {
    struct stat sb;
    return stat(path.c_str(), &sb) == 0;
}

// A save writes ".lpdialog-<pid>.tmp" beside its target and renames it over the target;
// the pid says which copy of the program saved.
bool temp_of(const std::string& name, std::string* pid = nullptr) {
    const std::string head = ".lpdialog-", tail = ".tmp";
    if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    if (pid) *pid = digits;
    return true;
}

// ---- The running program, seen from outside

std::string proc(int pid, const char* what) {
    return slurp("/proc/" + std::to_string(pid) + "/" + what);
}

char state(int pid) {
    std::string s = proc(pid, "stat");
    size_t k = s.rfind(')');
    return k == std::string::npos || k + 2 >= s.size() ? 0 : s[k + 2];
}

bool alive(int pid) {
    char c = state(pid);
    return c != 0 && c != 'Z' && c != 'X';
}

long long bytes_read(int pid) {
    std::string s = proc(pid, "io");
    size_t k = s.find("rchar:");
    return k == std::string::npos ? -1 : std::atoll(s.c_str() + k + 6);
}

// ---- The storm

struct Tracked {
    std::string bytes; // as first seen
    bool saved = false;
};

class Storm {
  public:
    Storm(uint64_t seed, int keys) : kb_(seed), seed_(seed), budget_(keys) {}
    ~Storm() {
        if (tty_ >= 0) close(tty_);
        if (ino_ >= 0) close(ino_);
    }

    void run();

    int sent = 0, restarts = 0, deletions = 0, saves = 0, stays = 0;
    std::vector<std::string> faults;

  private:
    std::string pane_script() const;
    void setup();
    bool start_program();
    bool settle(long long read_before);
    bool send(const std::vector<Key>& batch, const std::string& note = "");
    void capture(bool whole = false);
    bool wait_screen(const std::function<bool(const std::string&)>& pred, bool whole = false);
    bool answered_yes(const std::string& question) const;
    void on_exit();
    void look_at_events();
    void check_files(const std::string& when);
    // Records a fault once for each kind and key (a file's name, a run, a reason).
    void fault(const std::string& kind, const std::string& key, const std::string& what);

    Keyboard kb_;
    uint64_t seed_;
    int budget_;
    testfs::TempDir work_, ctl_;
    std::unique_ptr<Tmux> t_;
    std::unique_ptr<Control> c_;
    std::string shot_, attrs_; // the message line after the last batch, as text and as captured
    std::string before_;       // the message line before it, as captured
    std::vector<Key> batch_;   // the last batch
    int pid_ = 0, tty_ = -1, ino_ = -1, runs_ = 0, questions_ = 0, marks_ = 0;
    bool wchan_ok_ = false, io_ok_ = false;
    std::map<std::string, Tracked> files_;
    std::set<std::string> reported_;
    std::vector<std::string> history_; // the current run's batches
    std::map<uint32_t, std::string> moving_;
};

std::string Storm::pane_script() const {
    // The run number, its exit status and whether stty saw the same modes after it as before;
    // the next run waits for the test to have looked.
    const std::string log = sh_quote(ctl_ / "log"), go = sh_quote(ctl_ / "go");
    return "n=0; while :; do s0=$(stty -g); " + sh_quote(LPD_BIN) +
           "; e=$?; s1=$(stty -g); n=$((n+1)); "
           "if [ \"$s0\" = \"$s1\" ]; then m=same; else m=changed; fi; "
           "echo \"$n $e $m\" >>" +
           log + "; while [ ! -e " + go + "$n ]; do sleep 0.01; done; done";
}

void Storm::setup() {
    for (const char* f : {"balance.lp", "diet.lp", "example.lp", "plan.lp", "plan.nam"})
        e2e::run({"cp", std::string(LPD_SAMPLES) + "/" + f, work_ / f});
    for (const char* f :
         {"product_mix.lp", "min_two_ge.lp", "beale_cycling.lp", "klee_minty_8.lp",
          "netlib_afiro.lp", "rand_sparse_60x129.lp", "tall_m60_n2.lp", "wide_n129_m1.lp",
          "infeasible_ge_le.lp", "unbounded_max.lp", "zero_row_eq.lp"})
        e2e::run({"cp", std::string(LPD_CORPUS) + "/" + f, work_ / f});
    DIR* d = opendir(work_.path.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        files_[name].bytes = slurp(work_ / name);
        if (name.ends_with(".lp")) { EXPECT_EQ(unreadable(files_[name].bytes), "") << name; }
    }
    closedir(d);
    ASSERT_EQ(files_.size(), 16u);

    ino_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(ino_, 0);
    ASSERT_GE(inotify_add_watch(ino_, work_.path.c_str(),
                                IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF),
              0);

    t_ = std::make_unique<Tmux>(std::vector<std::string>{"sh", "-c", pane_script()}, 80, 25,
                                work_.path);
    ASSERT_TRUE(t_->ok()) << t_->error();
    c_ = std::make_unique<Control>(t_->fmt("#{socket_path}"));
    ASSERT_TRUE(c_->ok());
    // The pane's terminal, opened beside the program: its input queue tells whether the keys
    // sent have all been read, and it is flushed of what a run left unread for the next.
    std::string tty = t_->fmt("#{pane_tty}");
    tty_ = open(tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(tty_, 0) << tty << ": " << std::strerror(errno);
}

// Whether the program has read every key sent and handled them all: nothing waits in the
// terminal's input queue, it has read since read_before (when that is known) and it sleeps
// in poll(), which it only does with no key left to handle and its screen written out. False
// when that takes longer than any key may.
bool Storm::settle(long long read_before) {
    auto deadline = Clock::now() + std::chrono::seconds(10);
    for (int quiet = 0;;) {
        if (!alive(pid_)) return true;
        int queued = 0;
        bool idle = ioctl(tty_, FIONREAD, &queued) == 0 && queued == 0 && state(pid_) == 'S';
        if (idle && io_ok_ && read_before >= 0) idle = bytes_read(pid_) > read_before;
        if (idle && wchan_ok_) idle = proc(pid_, "wchan").find("poll") != std::string::npos;
        // Without the kernel's word on where it sleeps, it has to stay asleep for a while.
        quiet = idle ? quiet + 1 : 0;
        if (quiet >= (wchan_ok_ ? 1 : 5)) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(wchan_ok_ ? 50 : 1000));
    }
}

// tmux may not yet have read all the program wrote when the program is done, and a capture
// would show the screen before it. A title written to the pane's terminal after the program's
// output comes out of it after all that output, so once the pane has that title the capture
// beside it is up to date.
void Storm::capture(bool whole) {
    std::string mark = "lpd-storm-" + std::to_string(++marks_);
    std::string osc = "\033]2;" + mark + "\033\\";
    bool marked = write(tty_, osc.data(), osc.size()) == ssize_t(osc.size());
    std::string look = whole ? "capture-pane -p -e" : "capture-pane -p -e -S 22 -E 22";
    auto deadline = Clock::now() + std::chrono::milliseconds(WAIT_MS);
    for (;;) {
        std::string r = c_->cmd("display-message -p '#{pane_title}' ; " + look);
        size_t nl = r.find('\n');
        attrs_ = nl == std::string::npos ? "" : r.substr(nl + 1);
        if (!marked || r.substr(0, nl) == mark || Clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    shot_ = plain(attrs_);
}

bool Storm::wait_screen(const std::function<bool(const std::string&)>& pred, bool whole) {
    auto deadline = Clock::now() + std::chrono::milliseconds(WAIT_MS);
    for (;;) {
        capture(whole);
        if (pred(shot_)) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The next run's program, up on its opening screen and waiting for a key.
bool Storm::start_program() {
    auto deadline = Clock::now() + std::chrono::milliseconds(WAIT_MS);
    int old = pid_, pane = t_->pane_pid();
    for (;;) {
        int p = child_of(pane, "lpdialog");
        if (p > 0 && p != old && alive(p)) {
            pid_ = p;
            break;
        }
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ++runs_;
    history_.clear();
    auto opened = [](const std::string& s) {
        return s.find("Enter Открыть меню") != std::string::npos;
    };
    if (!wait_screen(opened, true) || !settle(-1)) return false;
    if (runs_ == 1) {
        wchan_ok_ = proc(pid_, "wchan").find("poll") != std::string::npos;
        io_ok_ = bytes_read(pid_) > 0;
    }
    capture();
    return true;
}

void Storm::fault(const std::string& kind, const std::string& key, const std::string& what) {
    if (!reported_.insert(kind + ":" + key).second) return;
    std::ostringstream o;
    o << kind << ": " << what << "\n  seed " << seed_ << ", run " << runs_ << ", " << sent
      << " keys sent; the run's keys, batches ending in |:\n  ";
    size_t from = history_.size() > 80 ? history_.size() - 80 : 0;
    if (from) o << "... ";
    for (size_t i = from; i < history_.size(); ++i) o << history_[i] << " ";
    o << "\n  screen:\n" << plain(c_->screen());
    faults.push_back(o.str());
}

// Whether the last batch answered the question " Да ": it was up before the batch, and the
// batch moved the choice to " Да " if it was not there and ended with the answer.
bool Storm::answered_yes(const std::string& question) const {
    int yes = choice(before_, question);
    if (yes < 0 || batch_.empty() || !answers(batch_.back())) return false;
    for (size_t i = 0; i + 1 < batch_.size(); ++i) {
        if (answers(batch_[i])) return false;
        if (toggles(batch_[i])) yes = 1 - yes;
    }
    return yes == 1;
}

// Sends the batch and waits until the program has done with it; false when it has stopped
// taking keys.
bool Storm::send(const std::vector<Key>& batch, const std::string& note) {
    before_ = attrs_;
    batch_ = batch;
    std::string names;
    for (const Key& k : batch) names += shown(k) + " ";
    history_.push_back(names + note + "|");
    long long before = io_ok_ ? bytes_read(pid_) : -1;
    bool failed = false;
    c_->cmd(send_line(batch), &failed);
    EXPECT_FALSE(failed) << "tmux did not take " << send_line(batch);
    sent += int(batch.size());
    if (batch.back().bare) std::this_thread::sleep_for(std::chrono::milliseconds(ESC_PAUSE_MS));
    if (!settle(before)) {
        fault("hang", "", "the program stopped taking keys");
        return false;
    }
    if (alive(pid_)) capture();
    return true;
}

void Storm::look_at_events() {
    alignas(inotify_event) char buf[16384];
    bool changed = false;
    for (;;) {
        ssize_t n = read(ino_, buf, sizeof buf);
        if (n <= 0) break;
        for (char* p = buf; p < buf + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            p += sizeof(inotify_event) + e->len;
            std::string name = e->len ? e->name : "";
            if (e->mask & IN_Q_OVERFLOW) fault("events", "", "the directory's events overflowed");
            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF))
                fault("directory", "", "the working directory itself went away");
            if (name.empty() || name == "lpout.pri") continue;
            changed = true;
            std::string saver;
            if (e->mask & IN_MOVED_FROM) {
                moving_[e->cookie] = name;
                if (!temp_of(name)) fault("moved", name, name + " was renamed away");
            }
            if (e->mask & IN_MOVED_TO) {
                std::string from = moving_.count(e->cookie) ? moving_[e->cookie] : "";
                moving_.erase(e->cookie);
                if (temp_of(from, &saver) && saver == std::to_string(pid_) && !temp_of(name)) {
                    files_[name].saved = true;
                    ++saves;
                    std::string why = unreadable(slurp(work_ / name));
                    if (!why.empty())
                        fault("unreadable", why, "a save wrote " + name + " unreadable: " + why);
                } else {
                    fault("moved", name, name + " appeared, renamed from '" + from + "'");
                }
            }
            if ((e->mask & IN_DELETE) && !temp_of(name)) {
                // The message stays until the next key, and the batch ended with the answer.
                const std::string said = "Удалена задача  " + name;
                if (answered_yes(" Удалить " + name) && wait_screen([&](const std::string& s) {
                        size_t k = s.find(said);
                        return k != std::string::npos &&
                               (k + said.size() == s.size() || s[k + said.size()] == ' ' ||
                                s[k + said.size()] == '\n');
                    })) {
                    files_.erase(name);
                    ++deletions;
                } else {
                    fault("lost", name, name + " vanished without a confirmed deletion");
                }
            }
        }
    }
    if (changed) check_files("after the change");
}

void Storm::check_files(const std::string& when) {
    for (auto& [name, f] : files_) {
        std::string path = work_ / name;
        if (!exists(path)) {
            fault("lost", name, name + " is gone " + when);
            continue;
        }
        std::string now = slurp(path);
        if (!f.saved && now != f.bytes)
            fault("changed", name, name + " changed without a save " + when);
        if (name.ends_with(".lp") || f.saved) {
            std::string why = unreadable(now);
            if (!why.empty()) fault("unreadable", why, name + " unreadable " + when + ": " + why);
        }
    }
    DIR* d = opendir(work_.path.c_str());
    if (!d) return fault("directory", "", "cannot list the working directory");
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (files_.count(name) || name == "." || name == ".." || name == "lpout.pri") continue;
        // A save is over by the time the program waits for a key again.
        if (temp_of(name)) fault("left over", name, name + " remains of a save " + when);
        if (name.ends_with(".lp")) {
            std::string why = unreadable(slurp(work_ / name));
            if (!why.empty()) fault("unreadable", why, name + " unreadable " + when + ": " + why);
        }
    }
    closedir(d);
}

void Storm::on_exit() {
    const std::string run = std::to_string(runs_);
    std::string line;
    auto deadline = Clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (line.empty() && Clock::now() < deadline) {
        std::istringstream log(slurp(ctl_ / "log"));
        for (std::string l; std::getline(log, l);)
            if (l.rfind(run + " ", 0) == 0) line = l;
        if (line.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int status = -1;
    char modes[16] = "";
    if (std::sscanf(line.c_str(), "%*d %d %15s", &status, modes) != 2) {
        fault("exit", run, "run " + run + " ended without a record");
    } else {
        // 1 is the program's normal exit; a signal shows as 128 and more.
        if (status != 1)
            fault("exit", run, "run " + run + " ended with status " + std::to_string(status));
        if (std::string(modes) != "same")
            fault("modes", run, "run " + run + " left the terminal modes changed");
        if (!answered_yes(LEAVE_QUESTION))
            fault("exit", run, "run " + run + " ended without a yes to leaving");
    }
    std::string look;
    for (int i = 0; i < WAIT_MS / 2 && look != "01\n"; ++i) {
        look = c_->cmd("display-message -p '#{alternate_on}#{cursor_flag}'");
        if (look != "01\n") std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (look != "01\n")
        fault("screen", run, "run " + run + " left the alternate screen or no cursor: " + look);
    look_at_events();
    check_files("after run " + run);
    // What the shell's terminal took of the batch after the exit is not for the next run.
    tcflush(tty_, TCIFLUSH);
    ++restarts;
    std::ofstream(ctl_ / ("go" + run));
}

void Storm::run() {
    ASSERT_NO_FATAL_FAILURE(setup());
    ASSERT_TRUE(start_program()) << "the program did not start\n" << t_->screen();
    // The answer to a question that chooses `yes` and takes it with Enter or Esc.
    auto answer = [&](int now, bool yes) {
        std::vector<Key> a;
        if (now != int(yes)) a.push_back({Kind::name, "Space"});
        a.push_back(kb_.one_in(2) ? Key{Kind::name, "Enter"} : Key{Kind::esc, "Escape"});
        return a;
    };
    // Far more than the storm takes; what it found so far is reported all the same.
    auto deadline = Clock::now() + std::chrono::seconds(40);
    while (sent < budget_) {
        if (Clock::now() > deadline) {
            fault("time", "", "the storm ran out of time after " + std::to_string(sent) + " keys");
            break;
        }
        int deleting = choice(attrs_, DELETE_QUESTION);
        if (int now = choice(attrs_, LEAVE_QUESTION); now >= 0) {
            bool leave = questions_++ % LEAVE_EVERY == 0;
            stays += !leave;
            const std::vector<Key> a = answer(now, leave);
            if (!send(a, leave ? "(leaving) " : "(staying) ")) return;
            // After Enter on " Да " the exit tune waits in poll(), as the key wait does, since a
            // key may end it: the program must leave on its own, its question still on the
            // screen meanwhile. (Esc is " Нет " there.)
            auto gone = Clock::now() + std::chrono::milliseconds(WAIT_MS);
            while (leave && a.back().s == "Enter" && alive(pid_) && Clock::now() < gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else if (deleting >= 0 && kb_.one_in(DELETE_EVERY)) {
            if (!send(answer(deleting, true), "(deleting) ")) return;
        } else {
            std::vector<Key> batch;
            while (sent + int(batch.size()) < budget_ && batch.size() < 32) {
                batch.push_back(kb_.next());
                if (ends_batch(batch.back())) break;
            }
            if (!send(batch)) return;
        }
        if (!alive(pid_)) {
            on_exit();
            if (!start_program()) {
                fault("restart", "", "the program did not come back");
                return;
            }
        }
        look_at_events();
    }
    // At the end the program still runs, on its own screen, and the files are as they must be.
    EXPECT_TRUE(alive(pid_));
    EXPECT_EQ(c_->cmd("display-message -p '#{alternate_on}'"), "1\n");
    look_at_events();
    check_files("at the end");
}

uint64_t seed() {
    const char* s = std::getenv("LPD_STORM_SEED");
    return s && *s ? std::strtoull(s, nullptr, 0) : 20240611;
}

int key_count() {
    const char* s = std::getenv("LPD_STORM_KEYS");
    return s && *s ? std::atoi(s) : 10000;
}

} // namespace

TEST(Storm, RandomKeysOverTheWholeProgram) {
    uint64_t s = seed();
    std::cout << "storm seed " << s << " (LPD_STORM_SEED repeats it)" << std::endl;
    auto t0 = Clock::now();
    Storm storm(s, key_count());
    storm.run();
    double secs = std::chrono::duration<double>(Clock::now() - t0).count();
    std::cout << "storm: " << storm.sent << " keys, " << storm.restarts << " restarts, "
              << storm.stays << " exit questions answered no, " << storm.deletions
              << " confirmed deletions, " << storm.saves << " saves, " << secs << " s" << std::endl;
    for (const std::string& f : storm.faults) ADD_FAILURE() << f;
}
