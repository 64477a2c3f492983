// Terminal backend. Output is our own renderer over the terminal's terminfo strings: it
// remembers what the terminal shows, its cursor and its current attribute, and sends only the
// cells that changed, with a cursor move only where the next cell is not where the cursor
// already is and an attribute change only where the attribute differs. A one-cell change is
// a cursor move and a character. Input is read from the descriptor and decoded by our own
// decoder, which knows every terminal family's modified keys.
#include "platform/term.h"

#include "platform/cp866.h"
#include "platform/files.h"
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
#include <wchar.h>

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
    termios tio{}, raw{};
    bool have_tio = false;
    char seq[512]{}; // what gives the terminal back
    size_t seq_len = 0;
    char back[256]{}; // what takes it over again after a stop
    size_t back_len = 0;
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
    drop_unfinished(); // a save cut short leaves no temporary file
    std::signal(sig, SIG_DFL);
    raise(sig);
}

void wake() {
    if (wake_pipe[1] >= 0) {
        char c = 0;
        ssize_t r = write(wake_pipe[1], &c, 1);
        (void)r;
    }
}

// Stopped from outside (the terminal's own Ctrl+Z is a key here): the terminal is given back
// while the program is stopped and taken over, and redrawn, when it goes on.
void on_stop(int) {
    if (!rescue.armed) {
        std::signal(SIGTSTP, SIG_DFL);
        raise(SIGTSTP);
        return;
    }
    int saved = errno;
    rescue_now();
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr); // blocked while its handler runs
    raise(SIGTSTP);                          // stops here until SIGCONT
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    if (rescue.have_tio) tcsetattr(rescue.fd, TCSAFLUSH, &rescue.raw);
    if (rescue.back_len) {
        ssize_t r = write(rescue.fd, rescue.back, rescue.back_len);
        (void)r;
    }
    rescue.armed = 1;
    winch = 1; // a full redraw
    wake();
    errno = saved;
}

void on_winch(int) {
    winch = 1;
    wake();
}

// Clicks, drags with a button held and the wheel, in the SGR form that has no limit on the
// column; never motion without a button, which would wake an idle program at every move.
// 1000 first, for a terminal that knows only that one (the Linux console).
constexpr const char* MOUSE_ON = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* MOUSE_OFF = "\033[?1006l\033[?1002l\033[?1000l";

int64_t mono_us() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// PC colour numbers to ANSI: blue, cyan, red and brown trade places.
constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int ESC_WAIT_US = 25000; // how long an Esc waits for the rest of a sequence

const char* cap(const char* name) {
    char* s = tigetstr(name);
    return s && s != reinterpret_cast<char*>(-1) ? s : nullptr;
}

// The way back to the shell's screen: the alternate screen's end, or, on a terminal without
// one (the Linux console, a VT220), a cleared screen, so the shell does not write into ours.
const char* leave_screen() {
    const char* rm = cap("rmcup");
    if (rm && *rm) return rm;
    return cap("clear");
}

// How a cell looks on this terminal.
struct Look {
    int fg = -1, bg = -1; // -1: the terminal's default
    bool bold = false, blink = false, rev = false;
    bool operator==(const Look&) const = default;
};

} // namespace

class Term : public Backend {
  public:
    Term(int in, int out, bool mouse) : in_(in), out_(out), mouse_(mouse) {}
    bool init(std::string& err);
    void show() override;
    bool wait(int64_t until) override;
    bool peek(Event& e) override;
    bool take(Event& e) override;
    int64_t now() override { return mono_us() - t0_; }
    void sleep(int64_t us) override;
    int colors() override { return ncolors_; }
    void close();

  private:
    void pump(int timeout_ms);
    void decode(bool final);
    void resize();
    void notice();
    void flush();
    void put(const char* s);
    void move(int y, int x);
    bool bridge(int y, int x);
    void roll();
    bool shift(int y1, int y2, bool up);
    void look(const Look& l);
    void reset_look();
    Look look_of(uint8_t a) const;
    int in_, out_;
    TERMINAL* ti_ = nullptr;
    int64_t t0_ = 0;
    int ncolors_ = 0;
    bool mono_ = false, eight_ = false, console_ = false, corner_ok_ = true;
    bool small_ = false, valid_ = false, open_ = false;
    bool mouse_ = true; // reporting wanted, and then on while the terminal is ours
    int cols_ = 80, rows_ = 25;
    Cell last_[ROWS][COLS];
    bool last_blink_ = true;
    unsigned bells_ = 0;
    // What the terminal is known to show: cursor (-1 when unknown), attribute, visibility.
    int ty_ = -1, tx_ = -1;
    Look tl_;
    bool tl_known_ = false;
    int tcur_ = -1;
    const char *cup_ = nullptr, *setaf_ = nullptr, *setab_ = nullptr, *sgr0_ = nullptr;
    const char *bold_ = nullptr, *blink_ = nullptr, *rev_ = nullptr, *clear_ = nullptr;
    const char *civis_ = nullptr, *cnorm_ = nullptr, *bel_ = nullptr;
    const char *il1_ = nullptr, *dl1_ = nullptr, *csr_ = nullptr, *ind_ = nullptr, *ri_ = nullptr;
    bool blank_[ROWS]{}; // rows a scroll left in the terminal's default look, not in last_
    std::string o_;      // output of the frame being made
    Decoder dec_;
    std::deque<Event> q_;
    std::string ib_;
    int64_t esc_due_ = 0;
    int64_t last_look_ = -1000000;
};

static Term* the_term = nullptr;

// A capability without its delays ("$<5>" in a VT100's), which only tputs turns into waits
// and a terminal would show as text; an emulator needs none.
void Term::put(const char* s) {
    for (; s && *s; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            if (const char* e = std::strchr(s, '>')) {
                s = e;
                continue;
            }
        }
        o_ += *s;
    }
}

void Term::flush() {
    size_t done = 0;
    while (done < o_.size()) {
        ssize_t w = ::write(out_, o_.data() + done, o_.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{out_, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            break; // the terminal is gone; what is left cannot be shown anyway
        }
        done += size_t(w);
    }
    o_.clear();
}

// One function, longer than most, because its order is the point: the capabilities are read
// before the rescue sequences are made of them, the handlers are in place before the
// terminal is put in raw mode, and the alternate screen comes last, so that every way out
// from any step on finds what it must undo.
bool Term::init(std::string& err) {
    if (!isatty(in_) || !isatty(out_)) {
        err = "not a terminal";
        return false;
    }
    std::setlocale(LC_ALL, "");
    // The screen is sent in UTF-8 whatever the locale, so that box characters and Cyrillic
    // come out; the locale matters only for the wide-character functions used below.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    const char* tn = std::getenv("TERM");
    if (!tn || !*tn) tn = "xterm";
    use_extended_names(TRUE);
    int e = 0;
    if (setupterm(const_cast<char*>(tn), out_, &e) != OK) {
        err = std::string("unknown terminal type ") + tn;
        return false;
    }
    ti_ = cur_term;
    cup_ = cap("cup");
    if (!cup_) {
        err = std::string("the terminal ") + tn + " cannot move its cursor";
        del_curterm(ti_);
        ti_ = nullptr;
        return false;
    }
    setaf_ = cap("setaf"), setab_ = cap("setab"), sgr0_ = cap("sgr0");
    bold_ = cap("bold"), blink_ = cap("blink"), rev_ = cap("rev"), clear_ = cap("clear");
    civis_ = cap("civis"), cnorm_ = cap("cnorm"), bel_ = cap("bel");
    il1_ = cap("il1"), dl1_ = cap("dl1"), csr_ = cap("csr"), ind_ = cap("ind"), ri_ = cap("ri");
    bool no_color = std::getenv("NO_COLOR") && *std::getenv("NO_COLOR");
    int colors = tigetnum("colors");
    ncolors_ = !no_color && setaf_ && setab_ && colors > 0 ? colors : 0;
    mono_ = ncolors_ < 8;
    eight_ = !mono_ && ncolors_ < 16;
    // Without the "xenl" glitch, writing the last cell of the bottom row scrolls.
    corner_ok_ = tigetflag("xenl") > 0 || tigetflag("am") <= 0;
    std::string term = tn;
    dec_ = Decoder(family_of(term));
#ifdef __linux__
    if (family_of(term) == Family::linux) {
        char arg = TIOCL_GETSHIFTSTATE;
        console_ = ioctl(in_, TIOCLINUX, &arg) == 0;
    }
#endif
    scr.mode = mono_ ? 7 : 3;
    // A terminal whose description has no mouse key (a VT100, a VT220) sends no reports;
    // it is not sent the modes either, which an old one might show as text.
    mouse_ = mouse_ && cap("kmous");

    rescue.fd = out_;
    rescue.have_tio = tcgetattr(out_, &rescue.tio) == 0;
    std::string seq;
    if (mouse_) seq += MOUSE_OFF;
    for (const char* c : {sgr0_, cnorm_, leave_screen()})
        if (c) seq += c;
    seq = seq.substr(0, sizeof rescue.seq);
    std::memcpy(rescue.seq, seq.data(), seq.size());
    rescue.seq_len = seq.size();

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

    // Raw input: every key as it is typed, Ctrl+Z and Ctrl+C included; no output processing.
    if (rescue.have_tio) {
        termios t = rescue.tio;
        t.c_iflag &= tcflag_t(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON));
        t.c_oflag &= tcflag_t(~OPOST);
        t.c_lflag &= tcflag_t(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
        t.c_cflag |= CS8;
        t.c_cc[VMIN] = 1, t.c_cc[VTIME] = 0;
        tcsetattr(out_, TCSAFLUSH, &t);
        rescue.raw = t;
    }
    std::string back;
    for (const char* c : {cap("smcup"), cap("rmkx")})
        if (c) back += c;
    if (mouse_) back += MOUSE_ON;
    back = back.substr(0, sizeof rescue.back);
    std::memcpy(rescue.back, back.data(), back.size());
    rescue.back_len = back.size();
    struct sigaction st {};
    st.sa_handler = on_stop;
    sigemptyset(&st.sa_mask);
    sigaction(SIGTSTP, &st, nullptr);
    rescue.armed = 1;
    open_ = true;
    the_term = this;
    t0_ = mono_us();
    put(cap("smcup"));
    // The keypad should type digits and the cursor keys send their normal codes.
    if (const char* r = cap("rmkx"))
        put(r);
    else
        put("\033>");
    if (mouse_) put(MOUSE_ON);
    resize();
    return true;
}

void Term::close() {
    if (!open_) return;
    open_ = false;
    if (mouse_) put(MOUSE_OFF);
    put(sgr0_);
    put(cnorm_);
    put(leave_screen());
    flush();
    rescue.armed = 0;
    if (rescue.have_tio) tcsetattr(out_, TCSAFLUSH, &rescue.tio);
    if (ti_) del_curterm(ti_);
    ti_ = nullptr;
    the_term = nullptr;
    signal(SIGWINCH, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    for (int& fd : wake_pipe)
        if (fd >= 0) ::close(fd), fd = -1;
}

void Term::reset_look() {
    put(sgr0_);
    tl_ = Look{};
    tl_known_ = true;
}

void Term::resize() {
    winsize ws{};
    if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col && ws.ws_row)
        cols_ = ws.ws_col, rows_ = ws.ws_row;
    small_ = cols_ < COLS || rows_ < ROWS;
    // Start from a clean terminal: a larger one shows our screen at its top-left corner and
    // the default colours around it.
    reset_look();
    put(clear_);
    ty_ = tx_ = -1;
    tcur_ = -1; // the cursor's state is not known either
    valid_ = false;
}

void Term::notice() {
    char line[160];
    std::snprintf(line, sizeof line, "Окно терминала %d×%d: нужно не меньше 80×25", cols_, rows_);
    wchar_t w[160];
    size_t n = mbstowcs(w, line, 159);
    if (n == size_t(-1)) return;
    int len = int(std::min<size_t>(n, size_t(cols_)));
    move((rows_ - 1) / 2, std::max(0, (cols_ - len) / 2));
    std::string u;
    for (int i = 0; i < len; ++i) cp::utf8_put(u, char32_t(w[i]));
    o_ += u;
    tx_ = -1;
    if (civis_ && tcur_ != 0) put(civis_), tcur_ = 0;
}

void Term::move(int y, int x) {
    if (y == ty_ && x == tx_) return;
    put(tiparm(cup_, y, x));
    ty_ = y, tx_ = x;
}

// Reaching (y, x) along the row by writing again the unchanged cells in between costs fewer
// bytes than a cursor move when the gap is short and shows in the look the text has now: a
// scrolled table changes most cells of a row, but not all.
bool Term::bridge(int y, int x) {
    if (y != ty_ || tx_ < 0 || x <= tx_ || x - tx_ > 8 || !tl_known_) return false;
    std::string gap;
    for (int k = tx_; k < x; ++k) {
        const Cell& g = last_[y][k];
        if (!(look_of(g.at) == tl_)) return false;
        cp::utf8_put(gap, glyph_of(g));
    }
    if (gap.size() >= std::strlen(tiparm(cup_, y, x))) return false;
    o_ += gap;
    tx_ = x;
    return true;
}

Look Term::look_of(uint8_t a) const {
    int fg = a & 15, bg = (a >> 4) & 7;
    Look l;
    if (a & 0x80) {
        if (scr.blink)
            l.blink = true;
        else
            bg |= 8;
    }
    if (mono_) {
        bool light = bg == 7 || bg >= 8;
        l.rev = light;
        l.bold = fg >= 8 && !light;
        return l;
    }
    if (eight_) {
        l.bold = fg & 8;
        if ((bg & 8) && console_) l.blink = true; // the console shows blink as bright background
        l.fg = ansi[fg & 7], l.bg = ansi[bg & 7];
        return l;
    }
    l.fg = ansi[fg & 7] + (fg & 8), l.bg = ansi[bg & 7] + (bg & 8);
    return l;
}

void Term::look(const Look& l) {
    if (tl_known_ && l == tl_) return;
    // Attributes can only be switched off all together.
    if (!tl_known_ || (tl_.bold && !l.bold) || (tl_.blink && !l.blink) || (tl_.rev && !l.rev) ||
        (l.fg < 0 && tl_.fg >= 0) || (l.bg < 0 && tl_.bg >= 0))
        reset_look();
    if (l.bold && !tl_.bold) put(bold_);
    if (l.blink && !tl_.blink) put(blink_);
    if (l.rev && !tl_.rev) put(rev_);
    if (l.fg >= 0 && l.fg != tl_.fg) put(tiparm(setaf_, l.fg));
    if (l.bg >= 0 && l.bg != tl_.bg) put(tiparm(setab_, l.bg));
    tl_ = l;
}

// A band of whole rows that the new frame shows one row higher or lower than the terminal
// does is moved by the terminal itself, and only the row it leaves blank and what else
// changed are sent: a one-row scroll of a table costs a few lines' bytes instead of a page.
void Term::roll() {
    auto diff = [](const Cell* a, const Cell* b) {
        int n = 0;
        for (int x = 0; x < COLS; ++x) n += !(a[x] == b[x]);
        return n;
    };
    int stay[ROWS]; // cells to send for each row as it is
    for (int y = 0; y < ROWS; ++y) stay[y] = diff(scr.c[y], last_[y]);
    // Moving costs about two cursor moves and two lines' codes, and the row it brings in is
    // sent whole; cells stand for bytes, near enough to choose.
    constexpr int MOVE_COST = 16;
    int best = 0, b1 = 0, b2 = 0;
    bool bup = true;
    for (int d : {1, -1}) {
        int saved[ROWS]{}; // cells a move saves on each row that comes from row y + d
        for (int y = std::max(0, -d); y < ROWS && y + d < ROWS; ++y)
            saved[y] = stay[y] - diff(scr.c[y], last_[y + d]);
        for (int s = std::max(0, -d); s < ROWS; ++s) {
            int sum = 0;
            for (int e = s; e < ROWS && e + d < ROWS; ++e) {
                sum += saved[e];
                const int fresh = d > 0 ? e + 1 : s - 1;
                const int gain = sum + stay[fresh] - COLS - MOVE_COST;
                if (gain > best)
                    best = gain, bup = d > 0, b1 = d > 0 ? s : s - 1, b2 = d > 0 ? e + 1 : e;
            }
        }
    }
    if (best > 0) shift(b1, b2, bup);
}

// Moves the terminal's rows [y1, y2] one row up (row y1 lost, row y2 blank) or down.
bool Term::shift(int y1, int y2, bool up) {
    // The terminal's bottom-right cell is never written where that would scroll it, so a
    // band holding the bottom row would move a cell it does not show.
    if (y2 == ROWS - 1 && !corner_ok_ && cols_ == COLS && rows_ == ROWS) return false;
    // The blank lines come in the current background on most terminals: the default one,
    // as the cells right of and below our screen on a larger terminal.
    const int lost = up ? y1 : y2, fresh = up ? y2 : y1;
    if (il1_ && dl1_) {
        // Whole terminal lines: the delete pulls up everything below the band, the insert
        // pushes it back, so the rows under our screen stay.
        reset_look();
        move(lost, 0);
        put(dl1_);
        move(fresh, 0);
        put(il1_);
    } else if (csr_ && (up ? ind_ : ri_) && cols_ == COLS) {
        // A region is full width of the terminal: only one exactly as wide as our screen.
        reset_look();
        put(tiparm(csr_, y1, y2));
        ty_ = tx_ = -1; // the region's set-up homes the cursor on some terminals
        move(up ? y2 : y1, 0);
        put(up ? ind_ : ri_);
        put(tiparm(csr_, 0, rows_ - 1));
        ty_ = tx_ = -1;
    } else {
        return false;
    }
    if (up)
        for (int y = y1; y < y2; ++y) std::copy(last_[y + 1], last_[y + 1] + COLS, last_[y]);
    else
        for (int y = y2; y > y1; --y) std::copy(last_[y - 1], last_[y - 1] + COLS, last_[y]);
    blank_[fresh] = true;
    return true;
}

void Term::show() {
    if (!open_) return;
    if (winch) {
        winch = 0;
        resize();
    }
    if (small_) {
        if (!valid_) notice();
        valid_ = true;
        flush();
        return;
    }
    if (last_blink_ != scr.blink) valid_ = false;
    last_blink_ = scr.blink;
    if (valid_) roll();
    for (int y = 0; y < ROWS; ++y)
        for (int x = 0; x < COLS; ++x) {
            const Cell& c = scr.c[y][x];
            if (valid_ && !blank_[y] && c == last_[y][x]) continue;
            if (y == ROWS - 1 && x == COLS - 1 && !corner_ok_ && cols_ == COLS && rows_ == ROWS)
                continue;
            last_[y][x] = c;
            if (!bridge(y, x)) move(y, x);
            look(look_of(c.at));
            cp::utf8_put(o_, glyph_of(c));
            // After the last column the terminal's cursor is in its wrap state: unknown.
            if (++tx_ >= cols_ || tx_ >= COLS) tx_ = -1;
        }
    std::fill(std::begin(blank_), std::end(blank_), false);
    valid_ = true;
    int want = scr.cur_hidden ? 0 : 1;
    if (want)
        move(std::clamp(scr.y1 + scr.cy - 2, 0, ROWS - 1),
             std::clamp(scr.x1 + scr.cx - 2, 0, COLS - 1));
    if (want != tcur_) {
        put(want ? cnorm_ : civis_);
        tcur_ = want;
    }
    if (scr.bells != bells_) {
        bells_ = scr.bells;
        put(bel_ ? bel_ : "\a");
    }
    flush();
}

void Term::decode(bool final) {
    while (!ib_.empty()) {
        Event ev;
        size_t used = 0;
        auto r =
            dec_.next(reinterpret_cast<const uint8_t*>(ib_.data()), ib_.size(), final, ev, used);
        if (r == Decoder::more) {
            if (!esc_due_) esc_due_ = now() + ESC_WAIT_US;
            return;
        }
        esc_due_ = 0;
        if (r == Decoder::none) return;
        ib_.erase(0, used);
        if (r == Decoder::mouse) q_.push_back(ev);
        if (r == Decoder::key) {
            KeyEv& k = ev.k;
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
            q_.push_back(ev);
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

bool Term::peek(Event& e) {
    // A computation polls after every step; one look at the terminal every 2 ms is enough to
    // see an Esc, and spares a system call per step.
    if (q_.empty()) {
        int64_t t = now();
        if (t - last_look_ >= 2000 || esc_due_) {
            last_look_ = t;
            pump(0);
        }
    }
    if (q_.empty()) return false;
    e = q_.front();
    return true;
}

bool Term::take(Event& e) {
    if (!peek(e)) return false;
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

bool term_open(int in_fd, int out_fd, std::string& err, bool mouse) {
    if (the_term) {
        err = "the terminal is open already";
        return false;
    }
    delete term_obj;
    term_obj = new Term(in_fd, out_fd, mouse);
    if (!term_obj->init(err)) {
        term_obj->close();
        return false;
    }
    set_backend(term_obj);
    return true;
}

void term_close() {
    if (the_term) the_term->close();
}

} // namespace pc
