// Terminal backend over ncursesw: our cell model is drawn into stdscr cell by cell where it
// changed, and ncurses sends the difference. Input is read from the descriptor directly and
// decoded by our own decoder, which knows every terminal family's modified keys.
#include "platform/term.h"

#include "platform/cp866.h"
#include "platform/screen.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <langinfo.h>
#include <limits>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>
#ifdef __linux__
#include <linux/tiocl.h>
#endif

namespace pc {

namespace {

// What a signal handler needs to give the terminal back; filled before any signal can come.
struct Rescue {
    int fd = -1;
    termios tio{};
    bool have_tio = false;
    char seq[256]{};
    size_t seq_len = 0;
    volatile sig_atomic_t armed = 0;
};
Rescue rescue;
int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t winch = 0;

void rescue_now() {
    if (!rescue.armed) return;
    rescue.armed = 0;
    if (rescue.seq_len) {
        ssize_t r = write(rescue.fd, rescue.seq, rescue.seq_len);
        (void)r;
    }
    if (rescue.have_tio) tcsetattr(rescue.fd, TCSANOW, &rescue.tio);
}

void on_fatal(int sig) {
    rescue_now();
    std::signal(sig, SIG_DFL);
    raise(sig);
}

void on_winch(int) {
    winch = 1;
    if (wake_pipe[1] >= 0) {
        char c = 0;
        ssize_t r = write(wake_pipe[1], &c, 1);
        (void)r;
    }
}

int64_t mono_us() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// PC colour numbers to ANSI: blue, cyan, red and brown trade places.
constexpr short ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int ESC_WAIT_US = 25000; // how long an Esc waits for the rest of a sequence

} // namespace

class Term : public Backend {
  public:
    Term(int in, int out) : in_(in), out_(out) {}
    ~Term() override;
    bool init(std::string& err);
    void show() override;
    bool wait(int64_t until) override;
    bool peek(KeyEv& k) override;
    bool take(KeyEv& k) override;
    int64_t now() override { return mono_us() - t0_; }
    void sleep(int64_t us) override;
    int colors() override { return ncolors_; }
    void close();

  private:
    void pump(int timeout_ms);
    void decode(bool final);
    void resize();
    void notice();
    attr_t cell_attr(uint8_t a, short& pair);
    int in_, out_;
    FILE* fout_ = nullptr;
    FILE* fin_ = nullptr;
    SCREEN* sp_ = nullptr;
    int64_t t0_ = 0;
    int ncolors_ = 0;
    bool mono_ = false, eight_ = false, console_ = false;
    bool small_ = false, valid_ = false, open_ = false;
    int cols_ = 80, rows_ = 25;
    Cell last_[ROWS][COLS];
    bool last_blink_ = true;
    unsigned bells_ = 0;
    Decoder dec_;
    std::deque<KeyEv> q_;
    std::string ib_;
    int64_t esc_due_ = 0;
    bool pair_init_[257]{};
};

static Term* the_term = nullptr;
static TermStats stats_;

bool Term::init(std::string& err) {
    if (!isatty(in_) || !isatty(out_)) {
        err = "not a terminal";
        return false;
    }
    std::setlocale(LC_ALL, "");
    // The screen is drawn in Unicode; a non-UTF-8 locale would turn it into question marks.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    rescue.fd = out_;
    rescue.have_tio = tcgetattr(out_, &rescue.tio) == 0;
    fout_ = fdopen(dup(out_), "w");
    fin_ = fdopen(dup(in_), "r");
    if (!fout_ || !fin_) {
        err = "cannot open the terminal streams";
        return false;
    }
    use_extended_names(TRUE);
    const char* tn = std::getenv("TERM");
    if (!tn || !*tn) tn = "xterm";
    sp_ = newterm(tn, fout_, fin_);
    if (!sp_) {
        err = std::string("unknown terminal type ") + tn;
        return false;
    }
    set_term(sp_);
    open_ = true;
    the_term = this;
    t0_ = mono_us();
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    // Everything ncurses would write on its way out, ready for a signal handler.
    std::string seq;
    for (const char* cap : {"sgr0", "cnorm", "rmcup"}) {
        char* s = tigetstr(cap);
        if (s && s != reinterpret_cast<char*>(-1)) seq += s;
    }
    seq = seq.substr(0, sizeof rescue.seq);
    std::memcpy(rescue.seq, seq.data(), seq.size());
    rescue.seq_len = seq.size();
    rescue.armed = 1;

    bool no_color = std::getenv("NO_COLOR") && *std::getenv("NO_COLOR");
    if (has_colors() && !no_color) {
        start_color();
        ncolors_ = COLORS;
    }
    mono_ = ncolors_ < 8;
    eight_ = !mono_ && (ncolors_ < 16 || COLOR_PAIRS < 257);
    std::string term = tn;
    dec_ = Decoder(family_of(term));
#ifdef __linux__
    if (family_of(term) == Family::linux) {
        char arg = TIOCL_GETSHIFTSTATE;
        console_ = ioctl(in_, TIOCLINUX, &arg) == 0;
    }
#endif
    scr.mode = mono_ ? 7 : 3;

    if (pipe(wake_pipe) == 0) {
        fcntl(wake_pipe[0], F_SETFL, O_NONBLOCK);
        fcntl(wake_pipe[1], F_SETFL, O_NONBLOCK);
    }
    struct sigaction sa {};
    sa.sa_handler = on_winch;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction fa {};
        fa.sa_handler = on_fatal;
        sigemptyset(&fa.sa_mask);
        sigaction(s, &fa, nullptr);
    }
    signal(SIGPIPE, SIG_IGN);
    // The numeric keypad should type digits, whatever mode the terminal was left in.
    fputs("\033>", fout_);
    resize();
    return true;
}

Term::~Term() { close(); }

void Term::close() {
    if (!open_) return;
    open_ = false;
    set_term(sp_);
    endwin();
    fflush(fout_);
    rescue.armed = 0;
    if (rescue.have_tio) tcsetattr(out_, TCSANOW, &rescue.tio);
    delscreen(sp_);
    sp_ = nullptr;
    fclose(fout_);
    fclose(fin_);
    fout_ = fin_ = nullptr;
    the_term = nullptr;
    signal(SIGWINCH, SIG_DFL);
    for (int fd : wake_pipe)
        if (fd >= 0) ::close(fd);
    wake_pipe[0] = wake_pipe[1] = -1;
}

void Term::resize() {
    winsize ws{};
    if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col && ws.ws_row) {
        cols_ = ws.ws_col, rows_ = ws.ws_row;
        resize_term(rows_, cols_);
    }
    small_ = cols_ < COLS || rows_ < ROWS;
    valid_ = false;
    clearok(curscr, TRUE);
    werase(stdscr);
}

void Term::notice() {
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    char line[160];
    std::snprintf(line, sizeof line, "Окно терминала %d×%d: нужно не меньше 80×25", cols_, rows_);
    wchar_t w[160];
    size_t n = mbstowcs(w, line, 159);
    if (n == size_t(-1)) return;
    w[n] = 0;
    int len = int(n);
    if (len > cols_) len = cols_;
    mvwaddnwstr(stdscr, (rows_ - 1) / 2, std::max(0, (cols_ - len) / 2), w, len);
    curs_set(0);
}

attr_t Term::cell_attr(uint8_t a, short& pair) {
    int fg = a & 15, bg = (a >> 4) & 7;
    attr_t at = A_NORMAL;
    if (a & 0x80) {
        if (scr.blink) at |= A_BLINK;
        else bg |= 8;
    }
    pair = 0;
    if (mono_) {
        bool light = bg == 7 || bg >= 8;
        if (light) at |= A_REVERSE;
        if (fg >= 8 && !light) at |= A_BOLD;
        return at;
    }
    if (eight_) {
        if (fg & 8) at |= A_BOLD;
        if ((bg & 8) && console_) at |= A_BLINK; // the console shows blink as bright background
        fg &= 7, bg &= 7;
        pair = short(1 + ansi[fg] + 8 * ansi[bg]);
        if (!pair_init_[pair]) {
            init_pair(pair, ansi[fg], ansi[bg]);
            pair_init_[pair] = true;
        }
        return at;
    }
    short f = short(ansi[fg & 7] + (fg & 8)), b = short(ansi[bg & 7] + (bg & 8));
    pair = short(1 + f + 16 * b);
    if (!pair_init_[pair]) {
        init_pair(pair, f, b);
        pair_init_[pair] = true;
    }
    return at;
}

void Term::show() {
    if (!open_) return;
    if (winch) {
        winch = 0;
        resize();
    }
    if (small_) {
        notice();
        wnoutrefresh(stdscr);
        doupdate();
        fflush(fout_);
        return;
    }
    if (last_blink_ != scr.blink) valid_ = false;
    last_blink_ = scr.blink;
    bool any = !valid_;
    for (int y = 0; y < ROWS; ++y)
        for (int x = 0; x < COLS; ++x) {
            const Cell& c = scr.c[y][x];
            if (valid_ && c == last_[y][x]) continue;
            last_[y][x] = c;
            any = true;
            wchar_t wc[2] = {wchar_t(c.ch ? cp::glyph[c.ch] : U' '), 0};
            short pair;
            attr_t at = cell_attr(c.at, pair);
            cchar_t cc;
            setcchar(&cc, wc, at, pair, nullptr);
            mvwadd_wchnstr(stdscr, y, x, &cc, 1);
        }
    valid_ = true;
    if (scr.cur_hidden) {
        curs_set(0);
        leaveok(stdscr, TRUE);
    } else {
        curs_set(1);
        leaveok(stdscr, FALSE);
        int x = scr.x1 + scr.cx - 2, y = scr.y1 + scr.cy - 2;
        wmove(stdscr, std::clamp(y, 0, ROWS - 1), std::clamp(x, 0, COLS - 1));
    }
    if (scr.bells != bells_) {
        bells_ = scr.bells;
        beep();
        any = true;
    }
    wnoutrefresh(stdscr);
    doupdate();
    fflush(fout_);
    if (any) ++stats_.frames;
}

void Term::decode(bool final) {
    while (!ib_.empty()) {
        KeyEv k;
        size_t used = 0;
        auto r = dec_.next(reinterpret_cast<const uint8_t*>(ib_.data()), ib_.size(), final, k, used);
        if (r == Decoder::more) {
            if (!esc_due_) esc_due_ = now() + ESC_WAIT_US;
            return;
        }
        esc_due_ = 0;
        if (r == Decoder::none) return;
        ib_.erase(0, used);
        if (r == Decoder::key) {
#ifdef __linux__
            if (console_) {
                char arg = TIOCL_GETSHIFTSTATE;
                if (ioctl(in_, TIOCLINUX, &arg) == 0) {
                    uint8_t s = uint8_t(arg), sh = 0;
                    if (s & 1) sh |= SH_LSHIFT;
                    if (s & 4) sh |= SH_CTRL;
                    if (s & 8) sh |= SH_ALT;
                    if (sh && !k.sh) k = remod(k, sh);
                }
            }
#endif
            q_.push_back(k);
        }
    }
}

// Reads what the terminal sent, waiting at most timeout_ms (-1: until something happens).
void Term::pump(int timeout_ms) {
    pollfd p[2] = {{in_, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    int np = wake_pipe[0] >= 0 ? 2 : 1;
    int r = poll(p, nfds_t(np), timeout_ms);
    if (r < 0) return;
    if (np == 2 && (p[1].revents & POLLIN)) {
        char tmp[64];
        while (read(wake_pipe[0], tmp, sizeof tmp) > 0) {}
    }
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buf[512];
        ssize_t n = read(in_, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
            // The terminal is gone: nobody is left to answer, so leave as on a hang-up.
            close();
            std::exit(1);
        }
        if (n > 0) ib_.append(buf, size_t(n));
    }
    decode(false);
    if (esc_due_ && now() >= esc_due_) decode(true);
}

bool Term::wait(int64_t until) {
    while (q_.empty()) {
        show();
        int64_t t = now();
        if (t >= until) return false;
        int64_t limit = until;
        if (esc_due_) limit = std::min(limit, esc_due_);
        int64_t ms = (limit - t + 999) / 1000;
        int timeout = until == std::numeric_limits<int64_t>::max() && !esc_due_
                          ? -1
                          : int(std::min<int64_t>(ms, 1 << 30));
        pump(timeout);
    }
    return true;
}

bool Term::peek(KeyEv& k) {
    if (q_.empty()) pump(0);
    if (q_.empty()) return false;
    k = q_.front();
    return true;
}

bool Term::take(KeyEv& k) {
    if (!peek(k)) return false;
    q_.pop_front();
    return true;
}

void Term::sleep(int64_t us) {
    int64_t until = now() + us;
    for (;;) {
        int64_t left = until - now();
        if (left <= 0) return;
        timespec ts{time_t(left / 1000000), long(left % 1000000) * 1000};
        if (nanosleep(&ts, nullptr) == 0) return;
    }
}

// One terminal for the life of the process; closing it leaves an inert backend behind.
static Term* term_obj = nullptr;

bool term_open(int in_fd, int out_fd, std::string& err) {
    if (term_obj && the_term) {
        err = "the terminal is open already";
        return false;
    }
    delete term_obj;
    term_obj = new Term(in_fd, out_fd);
    if (!term_obj->init(err)) {
        term_obj->close();
        return false;
    }
    stats_ = TermStats{};
    set_backend(term_obj);
    return true;
}

void term_close() {
    if (the_term) the_term->close();
}

const TermStats& term_stats() { return stats_; }

} // namespace pc
