// Problem and names files. The reader is free-format and strict: every field must read as
// what it is, and a half-read problem never replaces the one in memory.
#include "model/files.h"

#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lp {

namespace {

// White space as the C locale has it, whatever locale the program runs in.
inline bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Tokens separated by any white space; line is the one the last token stands on.
struct Tokens {
    std::string text;
    size_t at = 0;
    int line = 1;
    bool next(std::string& t) {
        for (; at < text.size() && blank(text[at]); ++at)
            if (text[at] == '\n') ++line;
        if (at >= text.size()) return false;
        size_t b = at;
        while (at < text.size() && !blank(text[at])) ++at;
        t.assign(text, b, at - b);
        return true;
    }
};

bool to_int(const std::string& t, long& v) {
    char* e = nullptr;
    errno = 0;
    v = std::strtol(t.c_str(), &e, 10);
    return !t.empty() && *e == 0 && errno == 0;
}

// Criterion and relation tokens are text: a control byte in one (a NUL, say) is no text.
bool is_text(const std::string& t) {
    for (unsigned char c : t)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

enum class Num { ok, no_number, out_of_range };

Num to_num(const std::string& t, double& v) {
    // Decimal forms only: "inf", "nan" and hexadecimal are not numbers in a problem file.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return Num::no_number;
    if (t.empty()) return Num::no_number;
    // from_chars rounds as strtod does, without its locale and at a fraction of its cost; it
    // takes no '+', and leaves an underflow to strtod, which keeps it as a number near 0.
    const char* from = t.data() + (t[0] == '+' && t.size() > 1 && t[1] != '-' && t[1] != '+');
    double d = 0;
    const auto [end, ec] = std::from_chars(from, t.data() + t.size(), d);
    if (ec == std::errc::invalid_argument || end != t.data() + t.size()) return Num::no_number;
    if (ec == std::errc::result_out_of_range) d = std::strtod(t.c_str(), nullptr);
    // strtod says ERANGE for an underflow too: that is a number near 0, and stays one.
    if (!storable(d)) return Num::out_of_range;
    v = d;
    return Num::ok;
}

} // namespace

bool storable(double v) {
    if (!std::isfinite(v)) return false;
    if (std::fabs(v) < 9e29) return true;
    // Near the limit what counts is the six digits a save writes: 9.999999e29 is "1e+30".
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return std::fabs(std::strtod(b, nullptr)) < VALUE_LIMIT;
}

double saved_value(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return std::strtod(b, nullptr);
}

Load load(Problem& p, const std::string& name, std::string* why) {
    std::string text;
    pc::Read r = pc::read_regular(name, text, pc::PROBLEM_CAP);
    if (r == pc::Read::ok && pc::is_gzip(text) &&
        (r = pc::gunzip(text, pc::PROBLEM_CAP)) == pc::Read::failed) {
        if (why) *why = "повреждённый файл gzip"_cp;
        return Load::bad;
    }
    switch (r) {
    case pc::Read::ok: break;
    case pc::Read::missing:
    case pc::Read::failed: return Load::missing;
    case pc::Read::not_file: // a directory, a device or a pipe is no problem at all
        if (why) *why = "это не файл задачи"_cp;
        return Load::bad;
    case pc::Read::too_large:
        if (why) *why = "больше 16 Мбайт: это не задача"_cp;
        return Load::bad;
    }
    return read_problem(p, text, why) ? Load::ok : Load::bad;
}

// A byte-order mark is how some editors begin a UTF-8 file; it is no part of the data.

bool read_problem(Problem& p, const std::string& text, std::string* why) {
    Tokens tk{text, pc::bom_length(text)};
    auto fail = [&](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    const char* early = "файл кончился раньше времени"_cp;
    const char* nontext = "управляющий знак в поле"_cp;
    // A number's refusal names its line: in a file of 60 rows "нечисловое поле" alone leaves
    // the user to search.
    auto bad_num = [&](Num r) {
        return fail(pc::strf(r == Num::out_of_range ? "строка %d: число вне диапазона (до 1e30)"_cp
                                                    : "строка %d: нечисловое поле"_cp,
                             tk.line));
    };
    // Read into a copy of the problem as entered: a refusal leaves p as it was.
    auto q = std::make_unique<Entered>(p.ent);
    Entered& e = *q;
    std::string t;
    long m = 0, n = 0;
    if (!tk.next(t)) return fail("пустой файл"_cp);
    if (t.size() > 3) return fail("тип критерия длиннее 3 знаков"_cp);
    if (!is_text(t)) return fail(nontext);
    std::strcpy(e.tip, t.c_str());
    if (!tk.next(t) || !to_int(t, m)) return fail("нет числа ограничений"_cp);
    if (m < 1 || m > MAXM) return fail("число ограничений не от 1 до 60"_cp);
    if (!tk.next(t) || !to_int(t, n)) return fail("нет числа переменных"_cp);
    if (n < 1 || n > MAXN) return fail("число переменных не от 1 до 129"_cp);
    e.m = int16_t(m), e.n = int16_t(n);
    for (int j = 1; j <= n + 1; ++j) {
        if (!tk.next(t)) return fail(early);
        if (const Num r = to_num(t, e.c[j]); r != Num::ok) return bad_num(r);
    }
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (!tk.next(t)) return fail(early);
            if (const Num r = to_num(t, e.a[i][j]); r != Num::ok) return bad_num(r);
        }
        if (!tk.next(t)) return fail(early);
        if (t.size() > 2) return fail("знак отношения длиннее 2 знаков"_cp);
        if (!is_text(t)) return fail(nontext);
        std::strcpy(e.s[i], t.c_str());
        if (!tk.next(t)) return fail(early);
        if (const Num r = to_num(t, e.b[i]); r != Num::ok) return bad_num(r);
    }
    for (int j = int(n) + 2; j < ECOLS; ++j) e.c[j] = 0;
    e.pr = e.tip[1] == 'i' ? 1 : -1;
    e.b[0] = 0;
    p.ent = e;
    take_entered(p); // no basis of an earlier problem left in the tableau
    return true;
}

std::string write_problem(const Problem& pb) {
    // The problem as entered: solving never reaches the file.
    const Entered& p = pb.ent;
    std::string out;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%7s %7d %7d ", p.tip, p.m, p.n);
    out += buf;
    for (int j = 1; j <= p.n + 1; ++j) {
        if ((j - 1) % 10 == 0) out += "\r\n";
        std::snprintf(buf, sizeof buf, "%7g ", double(p.c[j]));
        out += buf;
    }
    for (int i = 1; i <= p.m; ++i) {
        int f = 0;
        auto field = [&](const char* text) {
            if (f++ % 10 == 0) out += "\r\n";
            out += text;
        };
        for (int j = 1; j <= p.n; ++j) {
            std::snprintf(buf, sizeof buf, "%7g ", double(p.a[i][j]));
            field(buf);
        }
        std::snprintf(buf, sizeof buf, "%7s ", p.s[i]);
        field(buf);
        std::snprintf(buf, sizeof buf, "%7g", double(p.b[i]));
        field(buf);
    }
    return out;
}

namespace {

std::string reason(int err) {
    switch (err) {
    case EACCES:
    case EPERM: return "нет прав на запись"_cp;
    case ENOSPC:
    case EDQUOT: return "диск переполнен"_cp;
    case EISDIR: return "это имя каталога"_cp;
    case ENODEV: return "это не обычный файл"_cp;
    case EROFS: return "диск только для чтения"_cp;
    case ENOENT:
    case ENOTDIR: return "нет такого каталога"_cp;
    case ELOOP: return "слишком длинная цепочка ссылок"_cp;
    case EFBIG: return "файл больше допустимого размера"_cp;
    default: return "ошибка записи"_cp;
    }
}

std::string dir_of(const std::string& path) {
    size_t k = path.rfind('/');
    return k == std::string::npos ? "." : k == 0 ? "/" : path.substr(0, k);
}

// The file a save replaces: a symbolic link is written through to what it names, as editors
// do, so the link stays a link.
bool final_target(std::string& path, int& err) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat sb;
        if (lstat(path.c_str(), &sb) != 0 || !S_ISLNK(sb.st_mode)) return true;
        std::string to(size_t(sb.st_size > 0 ? sb.st_size : 256) + 1, '\0');
        ssize_t len = readlink(path.c_str(), to.data(), to.size());
        if (len < 0) return err = errno, false;
        to.resize(size_t(len));
        path = !to.empty() && to[0] == '/' ? to : dir_of(path) + "/" + to;
    }
    return err = ELOOP, false;
}

Writer save_writer = ::write;

bool write_all(int fd, const std::string& out) {
    const int err = pc::write_fully(save_writer, fd, out.data(), out.size());
    if (err) errno = err;
    return err == 0;
}

} // namespace

void set_save_writer(Writer w) { save_writer = w ? w : ::write; }

int save(const Problem& p, const std::string& name, std::string* why) {
    if (p.ent.m == 0 || p.ent.n == 0) {
        if (why) *why = reason(EINVAL);
        return -1;
    }
    return save_text(write_problem(p), name, why);
}

int save_text(const std::string& out, const std::string& name, std::string* why) {
    auto fail = [&](int err) {
        if (why) *why = reason(err);
        return -1;
    };
    std::string target = name;
    int err = 0;
    if (!final_target(target, err)) return fail(err);
    struct stat old;
    const bool existed = stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return fail(EISDIR);
    // A device, a pipe or a socket is no file to replace: renaming over it would put a
    // regular file in its place (over /dev/null, say).
    if (existed && !S_ISREG(old.st_mode)) return fail(ENODEV);
    // A file beside the old one, renamed over it only when completely written and on disk;
    // it takes the old file's permission bits (and owner, where that may be given).
    const std::string dir = dir_of(target);
    std::string tmp = dir + "/.lpdialog-" + std::to_string(getpid()) + ".tmp";
    // Marked before it exists: a signal between the open and the mark would leave it.
    pc::mark_unfinished(tmp);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        err = errno;
        pc::mark_unfinished("");
        return fail(err);
    }
    bool ok = true;
    if (existed) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0) { /* not ours to give: keep ours */
        }
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && write_all(fd, out) && fsync(fd) == 0;
    err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) std::remove(tmp.c_str());
    pc::mark_unfinished("");
    if (!ok) return fail(err);
    // The rename is on disk only once the directory is.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

namespace {

// The standard stream fd is when name reaches the same open file, -1 otherwise: writing
// through the stream keeps its offset and its append mode, where opening the path again
// would start at the file's beginning.
int stream_of(const std::string& name) {
    struct stat at;
    if (stat(name.c_str(), &at) != 0) return -1;
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat sb;
        if (fstat(fd, &sb) == 0 && sb.st_dev == at.st_dev && sb.st_ino == at.st_ino) return fd;
    }
    return -1;
}

} // namespace

bool writes_in_place(const std::string& name) {
    if (name == "-" || stream_of(name) >= 0) return true;
    struct stat sb;
    return stat(name.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode) && !S_ISDIR(sb.st_mode);
}

int put_text(const std::string& out, const std::string& name, std::string* why, bool* in_place) {
    if (in_place) *in_place = false;
    auto fail = [&](int err) {
        if (why) *why = reason(err);
        return -1;
    };
    int fd = name == "-" ? STDOUT_FILENO : stream_of(name);
    bool opened = false;
    if (fd < 0) {
        if (!writes_in_place(name)) return save_text(out, name, why);
        // No O_TRUNC: a device or a FIFO has nothing to cut, and O_NONBLOCK is not given so
        // that a FIFO waits for its reader as a shell redirection does.
        fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return fail(errno);
        opened = true;
    }
    if (in_place) *in_place = true;
    int err = pc::write_fully(save_writer, fd, out.data(), out.size());
    if (opened && ::close(fd) != 0 && !err) err = errno;
    return err ? fail(err) : 0;
}

bool rnamex(Problem& p, const std::string& name, int* bad_var) {
    // Whatever is not a names file of a sane size gives no names, as a missing one does.
    std::string text;
    pc::read_regular(name, text, pc::NAMES_CAP);
    return read_names(p, text, bad_var);
}

bool read_names(Problem& p, const std::string& text, int* bad_var) {
    int k = 0;
    p.lenx = 0;
    bool ok = true;
    // Written with a Linux editor a name is UTF-8; otherwise its bytes are CP866. Each name
    // is judged by itself, so one stray byte does not turn the others into nonsense.
    Tokens tk{text, pc::bom_length(text)};
    std::string t;
    long cnt = 0;
    if (tk.next(t) && [&] {
            char* e;
            cnt = std::strtol(t.c_str(), &e, 10);
            return e != t.c_str();
        }()) {
        if (cnt > p.n) cnt = p.n;
        for (int j = 1; j <= cnt; ++j) {
            if (!tk.next(t)) break;
            std::string nm = cp::is_utf8_text(t) ? cp::from_utf8(t) : t;
            if (nm.size() > 60) {
                if (bad_var) *bad_var = j;
                ok = false;
                break;
            }
            if (nm.size() > 40) nm.resize(40);
            if (int(nm.size()) > p.lenx) p.lenx = int16_t(nm.size());
            p.namex[j] = nm;
            k = j;
        }
    }
    for (int j = k + 1; j < COLS; ++j) p.namex[j].clear();
    return ok;
}

} // namespace lp
