// The teaching mode's transcript: one line per event, built in CP866 like every text of the
// program and turned into UTF-8 only as it leaves for the file.
#include "report/transcript.h"

#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "report/fractions.h"
#include "report/print.h"
#include "solver/exact.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rep {

ssize_t (*transcript_write)(int, const void*, size_t) = ::write;

namespace {

int fd = -1;

using Kind = lp::TeachEvent::Kind;
using Verdict = lp::TeachEvent::Verdict;

using pc::strf;

std::string header(const lp::Problem& p) {
    const std::tm t = pc::local_now();
    std::string out = strf("== %04d-%02d-%02d %02d:%02d:%02d, ", t.tm_year + 1900, t.tm_mon + 1,
                           t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    out += "задача "_cp + p.name_task + ":";
    if (p.tip[0]) out += std::string(" ") + p.tip + ",";
    return out + strf(" ограничений %d, переменных %d"_cp, p.ent.m, p.ent.n);
}

std::string column(const lp::TeachEvent& ev) {
    std::string out = strf("столбец x%d: "_cp, ev.chosen);
    switch (ev.verdict) {
    case Verdict::not_best:
        return out + strf("это не лучший выбор (лучший x%d), студент "_cp, ev.program) +
               (ev.insisted ? "настаивает"_cp : "не настаивает"_cp);
    case Verdict::worsens: return out + "отказ, значение критерия ухудшится"_cp;
    case Verdict::in_basis: return out + strf("отказ, переменная x%d уже в базисе"_cp, ev.chosen);
    default: return out + "лучший выбор"_cp;
    }
}

std::string row(const lp::TeachEvent& ev) {
    std::string out = strf("строка %d (x%d): "_cp, ev.chosen, ev.p->bc[ev.chosen]);
    switch (ev.verdict) {
    case Verdict::tie: return out + strf("равноценна строке программы %d"_cp, ev.program);
    case Verdict::infeasible: return out + "отказ, получим недопустимое решение"_cp;
    default: return out + "лучший выбор"_cp;
    }
}

std::string outcome(const lp::TeachEvent& ev) {
    const lp::Problem& p = *ev.p;
    switch (ev.end) {
    case lp::End::optimal:
        // + 0.0: a criterion of -0 reads as 0
        return std::string("итог: решение "_cp) +
               (p.w_oppl == 1 ? "оптимальное"_cp : "допустимое"_cp) + ", критерий "_cp +
               figure(p.a[p.m + 1][p.n + 1] + 0.0, lp::cell_text(p, p.m + 1, p.n + 1), "%.6g", 40);
    case lp::End::unbounded: return strf("итог: критерий не ограничен (столбец x%d)"_cp, ev.chosen);
    case lp::End::stopped: return "итог: расчет прерван студентом"_cp;
    case lp::End::refused: return "итог: расчет окончен после отказа в строке"_cp;
    case lp::End::infeasible: return "итог: опорный план построить невозможно"_cp;
    case lp::End::basic: break; // not the teaching mode's
    }
    return "итог: ?";
}

std::string record(const lp::TeachEvent& ev) {
    if (ev.kind == Kind::start) return header(*ev.p);
    std::string out = strf("  итерация %d, "_cp, ev.it);
    switch (ev.kind) {
    case Kind::column: return out + column(ev);
    case Kind::ctrl_z: return out + strf("Ctrl+Z: взят столбец программы x%d"_cp, ev.program);
    case Kind::row: return out + row(ev);
    case Kind::cycle: return out + strf("цикл: базис уже был на итерации %d"_cp, ev.program);
    case Kind::end: return out + outcome(ev);
    case Kind::start: break;
    }
    return out;
}

// Why path could not be opened (errno err), for the command line.
std::string open_why(const std::string& path, int err) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "is a symbolic link";
        if (S_ISDIR(st.st_mode)) return "is a directory";
        if (!S_ISREG(st.st_mode)) return "is not a regular file";
    }
    return std::strerror(err);
}

} // namespace

bool open_transcript(const std::string& path, std::string& why) {
    close_transcript();
    // A write past the file size limit is a failed write, not the end of the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // O_NONBLOCK: a FIFO of that name must not hang the start waiting for a reader.
    int f = ::open(path.c_str(),
                   O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (f < 0) {
        why = open_why(path, errno);
        return false;
    }
    struct stat st;
    if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(f);
        why = open_why(path, EINVAL);
        return false;
    }
    ::fcntl(f, F_SETFL, ::fcntl(f, F_GETFL) & ~O_NONBLOCK);
    fd = f;
    return true;
}

void close_transcript() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool transcript_on() { return fd >= 0; }

bool transcript(const lp::TeachEvent& ev, std::string& why) {
    if (fd < 0) return true;
    // One write per record: with O_APPEND it lands whole at the end even when another
    // program appends to the same file, and nothing waits in a buffer of ours.
    const std::string line = cp::to_utf8(record(ev)) + "\n";
    const int err = pc::write_fully(transcript_write, fd, line.data(), line.size());
    if (!err) return true;
    close_transcript();
    why = write_why(err);
    return false;
}

} // namespace rep
