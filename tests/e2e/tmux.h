// A private tmux server running one command in an 80 x 25 pane, for tests that drive the real
// program through a real terminal and read back what a person would see.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// How long a test waits for the screen to show what it expects: generous, so that a loaded
// machine does not fail a test, while the poll interval keeps a passing test quick.
inline constexpr int WAIT_MS = 5000;
inline constexpr int POLL_MS = 20;

// Every pane runs its command on the program's test clock (LPDIALOG_TEST_CLOCK, a whole number
// from 2 to 100, anything else ignored): the clock the program reads runs this many times fast
// and its waits and sleeps shrink to match, so tunes, pauses and idle delays pass in a
// fraction of their time, in their proportions. The terminal's own timing (the Esc delay)
// stays real, and so does the wall clock of dates in printouts.
inline constexpr int TEST_CLOCK = 20;

struct Run {
    int status = -1; // exit status, or -1 when the command could not be run or was killed
    std::string out, err;
};

// Runs argv (no shell) and collects its output.
Run run(const std::vector<std::string>& argv);
// s as one word for sh -c.
std::string sh_quote(std::string_view s);
// The process whose parent is ppid and whose name is comm, or 0.
int child_of(int ppid, std::string_view comm);
// Whether the terminfo database describes term on this machine.
bool have_terminfo(const std::string& term);
// A pane command that runs the shell command line cmd and then shows how it ended:
// "EXIT=<status>", "MODES=same" or "MODES=changed" (stty -g after against before), the
// stty -a listing and "DONE"; the pane then stays as it is.
std::vector<std::string> reported(const std::string& cmd);

// Row y (1-based) of a capture, "" past its end.
std::string line(const std::string& shot, int y);
// The column (from 1) where text starts on a captured row, 0 when it is not there.
int column_of(const std::string& row, std::string_view text);
// The cell where text first shows in a capture, rows top to bottom from row `from`.
bool find_text(const std::string& shot, std::string_view text, int& x, int& y, int from = 1);

class Tmux {
  public:
    // Starts a detached session of w x h cells running argv directly (no shell between), in
    // the directory dir (the test's own when empty).
    explicit Tmux(const std::vector<std::string>& argv, int w = 80, int h = 25,
                  const std::string& dir = "");
    ~Tmux(); // kills the server whatever the test did
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return err_; }

    // tmux itself on this server.
    Run cmd(std::vector<std::string> args) const;
    bool keys(std::initializer_list<std::string> names) const; // send-keys by key name
    bool text(std::string_view utf8) const;                    // send-keys -l
    bool hex(std::string_view bytes) const;                    // send-keys -H, hex pairs
    // The mouse as an xterm reports it in SGR form: a left press at (x, y) or its release,
    // a click (both; twice for a double click), the wheel turned down or up.
    bool press(int x, int y, bool down = true) const;
    bool click(int x, int y, int times = 1) const;
    bool wheel(int x, int y, bool down) const;
    bool resize(int w, int h) const;
    std::string screen(bool attrs = false) const;     // capture-pane -p, with -e when attrs
    std::string fmt(const std::string& format) const; // display -p, without the newline
    int pane_pid() const;

    // Polls the pane until pred holds for its text; the last capture stays in shot.
    bool wait_until(const std::function<bool(const std::string&)>& pred,
                    std::string* shot = nullptr, int ms = WAIT_MS) const;
    bool wait_text(std::string_view text, std::string* shot = nullptr, int ms = WAIT_MS) const;
    // Polls display -p until format expands to value; the last expansion stays in got.
    bool wait_fmt(const std::string& format, std::string_view value, std::string* got = nullptr,
                  int ms = WAIT_MS) const;

  private:
    void cleanup() const;
    std::string sock_, conf_, sock_path_, err_;
    bool ok_ = false;
    int guard_pid_ = -1, guard_fd_ = -1;
};

} // namespace e2e
