// The terminal's side of a pseudo-terminal for the benchmarks: what the program sends is read
// by a thread that sleeps in poll, counted, and kept when asked for.
#pragma once
#include "platform/screen.h"
#include "platform/term.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace bench {

// Long enough for the pty to hand over everything show() wrote before it returned.
constexpr auto QUIET = std::chrono::milliseconds(5);

// The reader blocks in poll, so it costs nothing while the program is idle and cannot
// distort an idle measurement, and never blocks the program's output during a solve.
class Pty {
  public:
    bool open(std::string& err) {
        winsize ws{};
        ws.ws_col = pc::COLS, ws.ws_row = pc::ROWS;
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
            err = std::string("openpty: ") + std::strerror(errno);
            return false;
        }
        // Set again explicitly: openpty's winsize argument is not honoured everywhere.
        ioctl(slave_, TIOCSWINSZ, &ws);
        if (pipe(stop_) != 0) {
            err = std::string("pipe: ") + std::strerror(errno);
            return false;
        }
        reader_ = std::thread([this] { run(); });
        return true;
    }

    ~Pty() {
        if (reader_.joinable()) {
            char c = 0;
            ssize_t r = write(stop_[1], &c, 1);
            (void)r;
            reader_.join();
        }
        for (int fd : {master_, slave_, stop_[0], stop_[1]})
            if (fd >= 0) close(fd);
    }

    int slave() const { return slave_; }
    // Bytes typed at the terminal: they reach the program as its input.
    bool send(const std::string& keys) const {
        return write(master_, keys.data(), keys.size()) == ssize_t(keys.size());
    }
    uint64_t bytes() const { return bytes_.load(); }
    void record(bool on) {
        std::lock_guard<std::mutex> g(m_);
        record_ = on;
        log_.clear();
    }
    std::string log() {
        std::lock_guard<std::mutex> g(m_);
        std::string s;
        s.swap(log_);
        return s;
    }

    // Returns once nothing has arrived for QUIET.
    void settle() const {
        for (;;) {
            uint64_t b = bytes_.load();
            std::this_thread::sleep_for(QUIET);
            if (bytes_.load() == b) return;
        }
    }

  private:
    void run() {
        char buf[65536];
        for (;;) {
            pollfd p[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (p[0].revents & POLLIN) {
                ssize_t n = read(master_, buf, sizeof buf);
                if (n > 0) {
                    {
                        std::lock_guard<std::mutex> g(m_);
                        if (record_) log_.append(buf, size_t(n));
                    }
                    bytes_ += uint64_t(n);
                    continue;
                }
                if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
                return;
            }
            if (p[1].revents) return;
            if (p[0].revents & (POLLHUP | POLLERR)) return;
        }
    }

    int master_ = -1, slave_ = -1;
    int stop_[2] = {-1, -1};
    std::atomic<uint64_t> bytes_{0};
    std::mutex m_;
    bool record_ = false;
    std::string log_;
    std::thread reader_;
};

// The program's terminal backend on a fresh pty as an xterm; false, said on stderr, when
// either cannot be had.
inline bool open_terminal(Pty& pty) {
    std::string err;
    if (!pty.open(err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return false;
    }
    setenv("TERM", "xterm-256color", 1);
    if (!pc::term_open(pty.slave(), pty.slave(), err)) {
        std::fprintf(stderr, "term_open: %s\n", err.c_str());
        return false;
    }
    return true;
}

} // namespace bench
