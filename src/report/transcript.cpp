// The teaching mode's transcript: one line per event, built in CP866 like every text of the
// program and turned into UTF-8 only as it leaves for the file; the student's name, which
// comes in UTF-8 and may hold letters CP866 has not, joins the line there. The JSON lines are
// made in UTF-8 directly.
#include "report/transcript.h"

#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/json.h"
#include "report/fractions.h"
#include "report/print.h"
#include "solver/exact.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rep {

ssize_t (*transcript_write)(int, const void*, size_t) = ::write;

namespace {

int fd = -1;
TranscriptFormat format = TranscriptFormat::text;
std::string name; // UTF-8
int runs = 0;     // teaching runs since the transcript was opened

using Kind = lp::TeachEvent::Kind;
using Verdict = lp::TeachEvent::Verdict;

using pc::strf;

// A run's choices, counted for its summary.
struct Tally {
    int columns = 0, rows = 0; // choices judged
    int best = 0;              // judged the best, or as good (a tied row)
    int not_best = 0;          // columns admissible but not the best
    int insisted = 0;          // of those, taken as the student insisted
    int refused = 0;           // refused by the program
    int ctrl_z = 0;            // the program's column taken after a refusal
    int pivots = 0;
} tally;

void count(const lp::TeachEvent& ev) {
    switch (ev.kind) {
    case Kind::start: tally = {}, ++runs; return;
    case Kind::column:
    case Kind::row:
        ++(ev.kind == Kind::column ? tally.columns : tally.rows);
        switch (ev.verdict) {
        case Verdict::best:
        case Verdict::tie: ++tally.best; break;
        case Verdict::not_best: ++tally.not_best, tally.insisted += ev.insisted; break;
        case Verdict::worsens:
        case Verdict::in_basis:
        case Verdict::infeasible: ++tally.refused; break;
        }
        return;
    case Kind::ctrl_z: ++tally.ctrl_z; return;
    case Kind::pivot: ++tally.pivots; return;
    case Kind::cycle:
    case Kind::end: return;
    }
}

// The local date and time a run starts at.
std::string stamp() {
    const std::tm t = pc::local_now();
    return strf("%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
}

std::string header(const lp::Problem& p) {
    std::string out = "== " + stamp() + ", " + "задача "_cp + p.name_task + ":";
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

// The criterion of the tableau as it stands, as the text shows it: exactly in fractions.
// + 0.0: a criterion of -0 reads as 0.
double criterion(const lp::Problem& p) { return p.a[p.m + 1][p.n + 1] + 0.0; }
std::string criterion_text(const lp::Problem& p) {
    return figure(criterion(p), lp::cell_text(p, p.m + 1, p.n + 1), "%.6g", 40);
}

std::string outcome(const lp::TeachEvent& ev) {
    const lp::Problem& p = *ev.p;
    switch (ev.end) {
    case lp::End::optimal:
        return std::string("итог: решение "_cp) +
               (p.w_oppl == 1 ? "оптимальное"_cp : "допустимое"_cp) + ", критерий "_cp +
               criterion_text(p);
    case lp::End::unbounded: return strf("итог: критерий не ограничен (столбец x%d)"_cp, ev.chosen);
    case lp::End::stopped: return "итог: расчет прерван студентом"_cp;
    case lp::End::refused: return "итог: расчет окончен после отказа в строке"_cp;
    case lp::End::infeasible: return "итог: опорный план построить невозможно"_cp;
    case lp::End::basic: break; // not the teaching mode's
    }
    return "итог: ?";
}

// The main variables' values in the basis the run ended on, each as the double and its exact
// text (empty while fractions are off).
struct X {
    double v = 0;
    std::string q;
};
std::vector<X> final_x(const lp::Problem& p) {
    std::vector<X> x(size_t(std::max(0, int(p.ent.n))));
    const bool exact = lp::fractions && lp::exact(p);
    for (X& v : x) v.q = exact ? "0" : "";
    for (int i = 1; i <= p.m; ++i) {
        const int j = p.bc[i];
        if (j < 1 || j > p.ent.n) continue;
        x[size_t(j - 1)] = {p.a[i][p.n + 1] + 0.0, shown_exact(lp::cell_text(p, i, p.n + 1))};
    }
    return x;
}

// The summary under a run's last line, in CP866.
std::string summary(const lp::TeachEvent& ev) {
    const Tally& t = tally;
    std::string out =
        strf("  итоги: выборов столбца %d, строки %d; из них лучших %d, не лучших "
             "%d (студент настаивал %d), отказов %d; Ctrl+Z %d; пересчетов %d\n"_cp,
             t.columns, t.rows, t.best, t.not_best, t.insisted, t.refused, t.ctrl_z, t.pivots);
    out += ev.end == lp::End::optimal ? "  итоги: "_cp : "  итоги на последнем базисе: "_cp;
    const std::vector<X> x = final_x(*ev.p);
    for (size_t j = 0; j < x.size(); ++j)
        out += strf("x%zu = ", j + 1) + figure(x[j].v, x[j].q, "%.6g", 40) + ", ";
    return out + "критерий "_cp + criterion_text(*ev.p) + "\n";
}

std::string student_line() {
    const std::string run = cp::to_utf8(strf("; расчет %d"_cp, runs));
    return name.empty() ? cp::to_utf8("  студент не назван"_cp) + run + "\n"
                        : cp::to_utf8("  студент: "_cp) + name + run + "\n";
}

// The lines of ev, UTF-8, each with its line end; none for a pivot, which the choices before
// it already tell.
std::string text_record(const lp::TeachEvent& ev) {
    if (ev.kind == Kind::start) return cp::to_utf8(header(*ev.p)) + "\n" + student_line();
    if (ev.kind == Kind::pivot) return "";
    std::string out = strf("  итерация %d, "_cp, ev.it);
    switch (ev.kind) {
    case Kind::column: out += column(ev); break;
    case Kind::ctrl_z: out += strf("Ctrl+Z: взят столбец программы x%d"_cp, ev.program); break;
    case Kind::row: out += row(ev); break;
    case Kind::cycle: out += strf("цикл: базис уже был на итерации %d"_cp, ev.program); break;
    case Kind::end: return cp::to_utf8(out + outcome(ev) + "\n" + summary(ev));
    case Kind::start:
    case Kind::pivot: break;
    }
    return cp::to_utf8(out) + "\n";
}

using pc::jnum;
using pc::jq;
using pc::jstr;

const char* verdict_key(Verdict v) {
    switch (v) {
    case Verdict::best: return "best";
    case Verdict::not_best: return "not_best";
    case Verdict::worsens: return "worsens";
    case Verdict::in_basis: return "in_basis";
    case Verdict::tie: return "tie";
    case Verdict::infeasible: return "infeasible";
    }
    return "?";
}

const char* outcome_key(const lp::TeachEvent& ev) {
    switch (ev.end) {
    case lp::End::optimal: return ev.p->w_oppl == 1 ? "optimal" : "feasible";
    case lp::End::unbounded: return "unbounded";
    case lp::End::stopped: return "stopped";
    case lp::End::refused: return "row_refused";
    case lp::End::infeasible: return "infeasible";
    case lp::End::basic: break;
    }
    return "?";
}

// One object, its keys in the order they are added.
struct Obj {
    std::string s;
    Obj& add(const char* key, const std::string& json) {
        s += (s.empty() ? "{" : ",") + jstr(key) + ":" + json;
        return *this;
    }
    Obj& add(const char* key, int v) { return add(key, std::to_string(v)); }
    std::string line() const { return s + "}\n"; }
};

std::string json_record(const lp::TeachEvent& ev) {
    const lp::Problem& p = *ev.p;
    const char* event = "";
    switch (ev.kind) {
    case Kind::start: event = "start"; break;
    case Kind::column:
    case Kind::row:
        event = ev.verdict == Verdict::best || ev.verdict == Verdict::tie ? "choice"
                : ev.verdict == Verdict::not_best                         ? "insist"
                                                                          : "refusal";
        break;
    case Kind::ctrl_z: event = "ctrl_z"; break;
    case Kind::pivot: event = "pivot"; break;
    case Kind::cycle: event = "cycle"; break;
    case Kind::end: event = "end"; break;
    }
    Obj o;
    o.add("event", jstr(event)).add("student", jstr(name)).add("run", runs).add("iteration", ev.it);
    switch (ev.kind) {
    case Kind::start:
        o.add("time", jstr(stamp()));
        o.add("problem", jstr(cp::to_utf8(p.name_task))).add("sense", jstr(p.tip));
        o.add("constraints", p.ent.m).add("variables", p.ent.n);
        o.add("fractions", lp::fractions ? "true" : "false");
        break;
    case Kind::column:
    case Kind::row:
        o.add("of", jstr(ev.kind == Kind::column ? "column" : "row"));
        o.add("chosen", ev.chosen).add("program", ev.program);
        if (ev.kind == Kind::row) o.add("basic", p.bc[ev.chosen]);
        o.add("verdict", jstr(verdict_key(ev.verdict)));
        if (ev.verdict == Verdict::not_best) o.add("insisted", ev.insisted ? "true" : "false");
        break;
    case Kind::ctrl_z: o.add("chosen", ev.chosen).add("program", ev.program); break;
    case Kind::pivot:
        o.add("column", ev.chosen).add("row", ev.program);
        o.add("criterion", jnum(criterion(p)));
        o.add("criterion_exact", jq(shown_exact(lp::cell_text(p, p.m + 1, p.n + 1))));
        break;
    case Kind::cycle: o.add("basis_of", ev.program); break;
    case Kind::end: {
        o.add("outcome", jstr(outcome_key(ev)));
        o.add("column", ev.end == lp::End::unbounded ? std::to_string(ev.chosen) : "null");
        const Tally& t = tally;
        o.add("column_choices", t.columns).add("row_choices", t.rows).add("best", t.best);
        o.add("not_best", t.not_best).add("insisted", t.insisted).add("refused", t.refused);
        o.add("ctrl_z", t.ctrl_z).add("pivots", t.pivots);
        const std::vector<X> x = final_x(p);
        std::string xs = "[", qs = "[";
        bool exact = !x.empty();
        for (size_t j = 0; j < x.size(); ++j) {
            xs += (j ? "," : "") + jnum(x[j].v);
            qs += (j ? "," : "") + jq(x[j].q);
            exact = exact && !x[j].q.empty();
        }
        o.add("x", xs + "]").add("x_exact", exact ? qs + "]" : "null");
        o.add("criterion", jnum(criterion(p)));
        o.add("criterion_exact", jq(shown_exact(lp::cell_text(p, p.m + 1, p.n + 1))));
        break;
    }
    }
    return o.line();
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

// The name without the blanks around it.
std::string_view trimmed(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Characters that would make a line read otherwise than it is: the C0 and C1 controls, DEL,
// the line and paragraph separators and the marks that turn the direction of text.
bool control(char32_t u) {
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 || u == 0x200E ||
           u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

} // namespace

bool open_transcript(const std::string& path, std::string& why, TranscriptFormat f) {
    close_transcript();
    // A write past the file size limit is a failed write, not the end of the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // O_NONBLOCK: a FIFO of that name must not hang the start waiting for a reader.
    int h = ::open(path.c_str(),
                   O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (h < 0) {
        why = open_why(path, errno);
        return false;
    }
    struct stat st;
    if (::fstat(h, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(h);
        why = open_why(path, EINVAL);
        return false;
    }
    ::fcntl(h, F_SETFL, ::fcntl(h, F_GETFL) & ~O_NONBLOCK);
    fd = h;
    format = f;
    runs = 0;
    return true;
}

void close_transcript() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool transcript_on() { return fd >= 0; }

std::string student_refused(std::string_view s) {
    s = trimmed(s);
    if (s.empty()) return "the name is empty";
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    size_t chars = 0;
    for (size_t at = 0; at < s.size(); ++chars) {
        char32_t u = 0;
        const int len = cp::utf8_dec(b + at, s.size() - at, u);
        if (len <= 0) return "the name is not UTF-8";
        if (control(u)) return strf("the name has a control character (U+%04X)", unsigned(u));
        at += size_t(len);
    }
    if (chars > STUDENT_MAX) return strf("the name is longer than %zu characters", STUDENT_MAX);
    return "";
}

void set_student(std::string_view s) { name = trimmed(s); }

const std::string& student() { return name; }

bool transcript(const lp::TeachEvent& ev, std::string& why) {
    if (fd < 0) return true;
    count(ev);
    // One write per record: with O_APPEND it lands whole at the end even when another
    // program appends to the same file, and nothing waits in a buffer of ours.
    const std::string lines = format == TranscriptFormat::jsonl ? json_record(ev) : text_record(ev);
    if (lines.empty()) return true;
    const int err = pc::write_fully(transcript_write, fd, lines.data(), lines.size());
    if (!err) return true;
    close_transcript();
    why = write_why(err);
    return false;
}

} // namespace rep
