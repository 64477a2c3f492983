// What the terminal backend costs the terminal and the machine: bytes sent for small and full
// updates, CPU used while the program sits in the key wait and while the screen blanker
// animates. Each run drives the real backend on a fresh pseudo-terminal whose other side is
// drained and counted by a thread.
//
// Set LPD_BENCH_DUMP=1 to see, on stderr, the bytes of the first updates of each kind. A run
// that could not measure what it set out to ends with status 1.
#include "platform/clock.h"
#include "platform/kbd.h"
#include "platform/screen.h"
#include "platform/term.h"
#include "pty.h"
#include "short.h"
#include "ui/blanker.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

// The short mode waits for fractions of a second.
const bool SHORT = bench::short_run();
const auto IDLE = SHORT ? std::chrono::milliseconds(500) : std::chrono::seconds(10);
const auto SKIP = SHORT ? std::chrono::milliseconds(300) : std::chrono::seconds(1);
const auto ANIMATION = SHORT ? std::chrono::seconds(1) : std::chrono::seconds(10);

bool failed = false;
void fail(benchmark::State& st, const std::string& why) {
    failed = true;
    st.SkipWithError(why.c_str());
}

const char* const TERMS[] = {"xterm-256color", "tmux-256color", "linux"};

// The bytes as cat -v shows them, so a dump can be read and compared by eye.
std::string visible(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        if (c >= 0x80) {
            o += "M-";
            c &= 0x7f;
        }
        if (c < 0x20)
            o += '^', o += char(c + '@');
        else if (c == 0x7f)
            o += "^?";
        else
            o += char(c);
    }
    return o;
}

// Prints each kind of update once per process, however often the benchmark is run.
void dump(const std::string& what, const std::string& bytes) {
    static const bool on = std::getenv("LPD_BENCH_DUMP") && *std::getenv("LPD_BENCH_DUMP");
    static std::set<std::string> done;
    if (!on || !done.insert(what).second) return;
    std::fprintf(stderr, "%s (%zu bytes): %s\n", what.c_str(), bytes.size(),
                 visible(bytes).c_str());
}

// One backend on one pty, from term_open to term_close, so every run starts clean.
class Session {
  public:
    Session(benchmark::State& st, const char* term) {
        std::string err;
        if (!pty_.open(err)) {
            fail(st, err);
            return;
        }
        setenv("TERM", term, 1);
        pty_.record(true); // for the dump of the opening bytes; each benchmark turns it off
        if (!pc::term_open(pty_.slave(), pty_.slave(), err)) {
            fail(st, "term_open: " + err);
            return;
        }
        ok_ = true;
    }
    ~Session() {
        if (ok_) pc::term_close();
        pty_.settle();
    }
    bool ok() const { return ok_; }
    bench::Pty& pty() { return pty_; }

    // Shows the model and waits for all of it to arrive; returns the bytes sent.
    uint64_t show() {
        uint64_t b = pty_.bytes();
        pc::be().show();
        pty_.settle();
        return pty_.bytes() - b;
    }

  private:
    bench::Pty pty_;
    bool ok_ = false;
};

// A typical screen: one attribute all over, text on every row, cursor hidden.
void paint_text(uint8_t at) {
    pc::set_mode(3);
    pc::cursor(32, 0);
    pc::tattr(at);
    pc::clr();
    for (int y = 1; y <= pc::ROWS; ++y) {
        pc::goxy(3, y);
        for (int i = 0; i < 70; ++i) pc::outch(uint8_t('a' + (y * 7 + i) % 26));
    }
}

// The cells that change in turn, 1-based, each inside a run of text. Every update goes to
// another row, so the cursor is never already next to the cell: the usual case on a screen.
constexpr int CELLS[][2] = {{41, 13}, {25, 16}, {60, 19}, {33, 22}};
constexpr int NCELLS = int(std::size(CELLS));
constexpr uint8_t BASE_AT = 0x1F, OTHER_AT = 0x4E;

double seconds_of(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

enum class Change { ch, attr, none };

// One cell changes per update (or none): its character, or its attribute alone.
// One update of the terminal: its time is the iteration's, its bytes are returned.
uint64_t timed_show(Session& s, benchmark::State& st) {
    uint64_t b = s.pty().bytes();
    auto t0 = std::chrono::steady_clock::now();
    pc::be().show();
    auto t1 = std::chrono::steady_clock::now();
    s.pty().settle();
    st.SetIterationTime(seconds_of(t1 - t0));
    return s.pty().bytes() - b;
}

void one_cell(benchmark::State& st, const char* term, Change what) {
    Session s(st, term);
    if (!s.ok()) return;
    paint_text(BASE_AT);
    s.show();
    const uint64_t opening = s.pty().bytes(); // set-up and the first full paint
    dump(std::string(term) + ": opening, first 160 bytes", s.pty().log().substr(0, 160));
    s.pty().record(false);
    uint64_t total = 0, frames = 0;
    uint8_t ch0[NCELLS];
    for (int i = 0; i < NCELLS; ++i) ch0[i] = pc::chr(CELLS[i][0], CELLS[i][1]);
    const char* kind = what == Change::ch ? "one cell, character" : "one cell, attribute";
    for (auto _ : st) {
        const int i = int(frames % NCELLS);
        const bool there = frames / NCELLS % 2 == 0; // changed, or back as it was
        pc::Cell& c = pc::scr.c[CELLS[i][1] - 1][CELLS[i][0] - 1];
        if (what == Change::ch) c.ch = there ? uint8_t(ch0[i] == 'Z' ? 'Y' : 'Z') : ch0[i];
        if (what == Change::attr) c.at = there ? OTHER_AT : BASE_AT;
        if (frames < 2) s.pty().record(true);
        total += timed_show(s, st);
        if (frames < 2 && what != Change::none) {
            dump(std::string(term) + ": " + kind + " " + std::to_string(frames + 1), s.pty().log());
            s.pty().record(false);
        }
        ++frames;
    }
    st.counters["bytes_per_update"] = benchmark::Counter(double(total) / double(frames));
    st.counters["open_bytes"] = benchmark::Counter(double(opening));
}

// Scrambles the position, so that no row or column of a frame is a shifted copy of the
// last one: a pattern that shifts would let the library scroll instead of repainting.
unsigned mix(int x, int y) {
    unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Every cell gets a new character each frame; the attribute is the same all over (uniform)
// or changes every 8 cells (mixed), and changes between frames too.
void full_repaint(benchmark::State& st, const char* term, bool mixed) {
    Session s(st, term);
    if (!s.ok()) return;
    paint_text(BASE_AT);
    s.show();
    s.pty().record(false);
    uint64_t total = 0, frames = 0;
    for (auto _ : st) {
        ++frames;
        for (int y = 0; y < pc::ROWS; ++y)
            for (int x = 0; x < pc::COLS; ++x) {
                int k = int(frames);
                pc::Cell& c = pc::scr.c[y][x];
                c.ch = uint8_t('A' + (mix(x, y) + k) % 26);
                int v = int(mixed ? mix(x / 8, y) % 64 : 0) + k;
                c.at = uint8_t(((v % 8) << 4) | (15 - (v + 3) % 8));
            }
        if (frames == 1) s.pty().record(true);
        total += timed_show(s, st);
        if (frames == 1) {
            std::string log = s.pty().log();
            s.pty().record(false);
            dump(std::string(term) + ": full repaint " + (mixed ? "mixed" : "uniform") +
                     ", first 400 bytes",
                 log.substr(0, 400));
        }
    }
    st.counters["bytes_per_frame"] = benchmark::Counter(double(total) / double(frames));
}

int64_t cpu_ns() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Ten seconds in the key wait with no key: the process (reader thread included) should
// stay asleep in the kernel.
void idle_wait(benchmark::State& st, const char* term) {
    Session s(st, term);
    if (!s.ok()) return;
    paint_text(BASE_AT);
    s.show();
    s.pty().record(false);
    for (auto _ : st) {
        rusage r0{}, r1{};
        getrusage(RUSAGE_SELF, &r0);
        uint64_t b = s.pty().bytes();
        int64_t c0 = cpu_ns();
        bool key = pc::kb_wait(pc::clk_us() +
                               std::chrono::duration_cast<std::chrono::microseconds>(IDLE).count());
        int64_t c1 = cpu_ns();
        getrusage(RUSAGE_SELF, &r1);
        if (key) {
            fail(st, "a key arrived during the idle wait");
            return;
        }
        st.counters["cpu_ms"] = benchmark::Counter(double(c1 - c0) / 1e6);
        st.counters["ctx_switches"] =
            benchmark::Counter(double((r1.ru_nvcsw - r0.ru_nvcsw) + (r1.ru_nivcsw - r0.ru_nivcsw)));
        st.counters["bytes_sent"] = benchmark::Counter(double(s.pty().bytes() - b));
    }
}

// Ten seconds of an animation of the blanker, from its second second on (the first frame
// clears the whole screen): the CPU of the whole process and the bytes sent per frame. A
// thread of the benchmark's own takes the readings, then types the key that ends it.
void blanker_run(benchmark::State& st, int screen) {
    Session s(st, TERMS[0]);
    if (!s.ok()) return;
    paint_text(BASE_AT);
    s.show();
    s.pty().record(false);
    const double frame_us = screen == 0 ? 262144 : 90000;
    for (auto _ : st) {
        struct Reading {
            std::chrono::steady_clock::time_point t;
            int64_t cpu;
            uint64_t bytes;
            rusage ru;
        } r[2];
        auto read = [&](Reading& x) {
            x.t = std::chrono::steady_clock::now();
            x.cpu = cpu_ns();
            x.bytes = s.pty().bytes();
            getrusage(RUSAGE_SELF, &x.ru);
        };
        std::thread watch([&] {
            std::this_thread::sleep_for(SKIP);
            read(r[0]);
            std::this_thread::sleep_for(ANIMATION);
            read(r[1]);
            s.pty().send(" ");
        });
        ui::blank(screen);
        watch.join();
        const double secs = seconds_of(r[1].t - r[0].t);
        const double frames = secs * 1e6 / frame_us;
        st.counters["cpu_ms_per_10s"] =
            benchmark::Counter(double(r[1].cpu - r[0].cpu) / 1e6 * 10 / secs);
        st.counters["frames"] = benchmark::Counter(frames);
        st.counters["bytes_per_frame"] =
            benchmark::Counter(double(r[1].bytes - r[0].bytes) / frames);
        st.counters["ctx_switches"] = benchmark::Counter(double(
            (r[1].ru.ru_nvcsw - r[0].ru.ru_nvcsw) + (r[1].ru.ru_nivcsw - r[0].ru.ru_nivcsw)));
    }
}

void register_all() {
    using benchmark::RegisterBenchmark;
    const int many = SHORT ? 4 : 200, some = SHORT ? 2 : 100;
    for (const char* t : TERMS) {
        std::string n(t);
        RegisterBenchmark(("one_cell_char/" + n).c_str(), one_cell, t, Change::ch)
            ->UseManualTime()
            ->Iterations(many);
        RegisterBenchmark(("one_cell_attr/" + n).c_str(), one_cell, t, Change::attr)
            ->UseManualTime()
            ->Iterations(many);
        RegisterBenchmark(("no_change/" + n).c_str(), one_cell, t, Change::none)
            ->UseManualTime()
            ->Iterations(many);
        RegisterBenchmark(("full_repaint_uniform/" + n).c_str(), full_repaint, t, false)
            ->UseManualTime()
            ->Iterations(some);
        RegisterBenchmark(("full_repaint_mixed/" + n).c_str(), full_repaint, t, true)
            ->UseManualTime()
            ->Iterations(some);
    }
    // Only one terminal: what the wait costs does not depend on the terminal type.
    RegisterBenchmark("idle_wait_10s/xterm-256color", idle_wait, TERMS[0])
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("blanker_10s/figure", blanker_run, 0)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("blanker_10s/worm", blanker_run, 1)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    register_all();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
