// What the problem editor costs the terminal and the machine per key, on the real terminal
// backend into a pseudo-terminal, over a scripted edit of a 60 x 129 problem: the bytes sent
// and the editor's CPU time for a one-cell move, a one-column and a one-row scroll of a full
// page, and a page jump. The keys are typed one at a time, each after the screen has settled.
// The editor draws its status line from the help files as built, unless LPDIALOG_DATA says
// where others are; without them it would wait for ever on the box that says so.
#include "editor/editor.h"
#include "model/problem.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/term.h"
#include "pty.h"
#include "short.h"
#include "ui/console.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string RIGHT = "\x1b[C", LEFT = "\x1b[D", UP = "\x1b[A", DOWN = "\x1b[B",
                  PGUP = "\x1b[5~", PGDN = "\x1b[6~", TAB = "\t", ESC = "\x1b";

struct Kind {
    const char* what;
    size_t goal;                     // bytes per key it should stay within
    std::vector<std::string> before; // keys that bring the cursor where the kind starts
    std::vector<std::string> keys;   // the keys measured, in turn
    int count;
};

struct Result {
    std::vector<uint64_t> bytes;
    std::vector<double> cpu_us;
};

double cpu_us(clockid_t c) {
    timespec t{};
    clock_gettime(c, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Every coefficient and right-hand side a number of five characters, none zero, so every
// cell that comes into view is drawn.
void problem() {
    lp::Problem& p = lp::pb;
    p.m = lp::MAXM, p.n = lp::MAXN;
    std::snprintf(p.tip, sizeof p.tip, "max");
    p.pr = -1;
    unsigned r = 12345;
    auto next = [&] {
        r = r * 1103515245u + 12345u;
        return 1.0 + double((r >> 16) % 9000) / 100;
    };
    for (int i = 1; i <= p.m; ++i) {
        for (int j = 1; j <= p.n; ++j) p.a[i][j] = next();
        p.b[i] = next();
        std::snprintf(p.s[i], sizeof p.s[i], "<=");
    }
    for (int j = 1; j <= p.n; ++j) p.c[j] = next();
    lp::enter(p);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A screen that waits for a key none of the typed ones answers would hold the run for ever.
constexpr unsigned WATCHDOG_S = 120;
void overdue(int) {
    static const char msg[] = "the editor did not come back from its keys\n";
    ssize_t r = write(2, msg, sizeof msg - 1);
    (void)r;
    _exit(1);
}

} // namespace

int main() {
    setenv("LPDIALOG_DATA", LPD_HELP_DIR, 0);
    if (access((pc::data_dir() + "str.hlp").c_str(), R_OK) != 0) {
        std::fprintf(stderr, "no status lines: %sstr.hlp cannot be read\n", pc::data_dir().c_str());
        return 1;
    }
    std::signal(SIGALRM, overdue);
    alarm(WATCHDOG_S);
    char tmpl[] = "/tmp/lpd-editor-bench-XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) return 1; // the working copy is written on Esc
    problem();
    bench::Pty pty;
    if (!bench::open_terminal(pty)) return 1;
    clockid_t editor_clock;
    pthread_getcpuclockid(pthread_self(), &editor_clock);

    const std::vector<Kind> kinds = {
        {"one-cell move", 64, {}, {RIGHT, LEFT, DOWN, UP}, 200},
        {"one-column scroll", 1500, {TAB, TAB, TAB, TAB, TAB, TAB, TAB, TAB, TAB}, {RIGHT}, 100},
        {"one-row scroll", 250, std::vector<std::string>(9, DOWN), {DOWN}, 45},
        {"page jump", 4096, {}, {PGUP, PGUP, PGUP, PGUP, PGUP, PGDN, PGDN, PGDN, PGDN, PGDN}, 100},
    };
    std::vector<Result> results(kinds.size());
    const bool brief = bench::short_run();
    bool typed = true;
    // LPD_BENCH_DUMP=1: the bytes of each kind's first key, on stderr.
    const bool dump = std::getenv("LPD_BENCH_DUMP") && *std::getenv("LPD_BENCH_DUMP");
    std::vector<std::string> logs(kinds.size());
    std::thread typist([&] {
        pty.settle();
        auto type = [&](const std::string& k) {
            typed = typed && pty.send(k);
            pty.settle();
        };
        for (size_t k = 0; k < kinds.size(); ++k) {
            for (const auto& key : kinds[k].before) type(key);
            const int count = brief ? int(kinds[k].keys.size()) : kinds[k].count;
            for (int i = 0; i < count; ++i) {
                pty.record(dump && i == 0);
                const uint64_t b0 = pty.bytes();
                const double c0 = cpu_us(editor_clock);
                type(kinds[k].keys[size_t(i) % kinds[k].keys.size()]);
                results[k].bytes.push_back(pty.bytes() - b0);
                results[k].cpu_us.push_back(cpu_us(editor_clock) - c0);
                if (dump && i == 0) logs[k] = pty.log();
            }
        }
        type(ESC);
    });
    ui::work_frame("");
    ed::edit_problem();
    typist.join();
    pc::term_close();
    std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
    if (!typed) {
        std::fprintf(stderr, "the keys could not be typed\n");
        return 1;
    }

    for (size_t k = 0; k < kinds.size() && dump; ++k) {
        std::string v;
        for (unsigned char c : logs[k]) {
            if (c == 0x1b)
                v += "\\e";
            else
                v += char(c);
        }
        std::fprintf(stderr, "%s: %s\n", kinds[k].what, v.c_str());
    }
    std::printf("%-18s %6s %9s %9s %9s %8s %12s\n", "60 x 129 editor", "keys", "bytes med",
                "bytes max", "goal", "verdict", "CPU us/key");
    bool all_within = true;
    for (size_t k = 0; k < kinds.size(); ++k) {
        std::vector<double> b(results[k].bytes.begin(), results[k].bytes.end());
        const double mx = *std::max_element(b.begin(), b.end());
        const bool within = mx <= double(kinds[k].goal);
        all_within = all_within && within;
        std::printf("%-18s %6zu %9.0f %9.0f %9zu %8s %12.1f\n", kinds[k].what, b.size(), median(b),
                    mx, kinds[k].goal, within ? "within" : "OVER", median(results[k].cpu_us));
    }
    return all_within || brief ? 0 : 2; // a short run's bytes are too few to judge
}
