// The print file, how a print reaches it whole or says why not, its page header and rule line.
#include "report/print.h"

#include "model/problem.h"
#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "ui/settings.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rep {

std::FILE* lpout = nullptr;
ssize_t (*print_write)(int, const void*, size_t) = ::write;

namespace {

int fd = -1, txt_fd = -1; // lpout.pri in CP866 and its UTF-8 twin lpout.txt
std::string name, txt_name, notice, error;
std::string none_why; // why there is no print file, when there is none
std::string txt_why;  // why there is no lpout.txt, when there is none
char* buf = nullptr;  // the print being made, in memory until it ends
size_t len = 0;

std::string spare(int n) { return "lpout-" + std::to_string(n) + ".pri"; }

// The UTF-8 twin of a print file: the same stem, so that lpout-3.txt is lpout-3.pri's.
std::string twin(const std::string& pri) { return pri.substr(0, pri.size() - 4) + ".txt"; }

// Why path (shown as f) could not be opened or written, in words for the message line.
std::string open_why(const std::string& path, const std::string& f, int err) {
    if (err == EWOULDBLOCK) return f + " занят другой копией программы"_cp;
    struct stat st;
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) return f + " - символическая ссылка"_cp;
    if (exists && S_ISDIR(st.st_mode)) return f + " - каталог"_cp;
    if (exists && !S_ISREG(st.st_mode)) return f + " - не обычный файл"_cp;
    switch (err) {
    case EACCES:
    case EPERM: return exists ? "нет права записи в "_cp + f : "нет права записи в каталог"_cp;
    case EROFS: return "диск только для чтения"_cp;
    case ENOSPC: return "нет места на диске"_cp;
    case EDQUOT: return "исчерпана дисковая квота"_cp;
    default: return f + " не открывается"_cp;
    }
}

// The file only if it is a regular one reached without a link, and only once it is locked:
// another copy's file is neither followed, nor truncated, nor shared. The lock goes with the
// descriptor, so it lasts the run.
int take(const std::string& path, int& err) {
    // O_NONBLOCK: a FIFO of that name must not hang the start-up waiting for a reader.
    int f = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (f < 0) {
        err = errno;
        return -1;
    }
    struct stat st;
    if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = EINVAL;
        ::close(f);
        return -1;
    }
    // A file system without locks still gets its print file: printing matters more there
    // than the guard against a second copy.
    if (::flock(f, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        err = EWOULDBLOCK;
        ::close(f);
        return -1;
    }
    if (::ftruncate(f, 0) != 0) {
        err = errno;
        ::close(f);
        return -1;
    }
    ::fcntl(f, F_SETFL, ::fcntl(f, F_GETFL) & ~O_NONBLOCK);
    return f;
}

void discard() {
    if (lpout) std::fclose(lpout);
    lpout = nullptr;
    std::free(buf);
    buf = nullptr, len = 0;
}

} // namespace

std::string write_why(int err) {
    switch (err) {
    case ENOSPC: return "нет места на диске"_cp;
    case EDQUOT: return "исчерпана дисковая квота"_cp;
    case EFBIG: return "файл слишком велик"_cp;
    case EIO: return "ошибка ввода-вывода"_cp;
    case EACCES:
    case EPERM: return "нет права записи"_cp;
    case EROFS: return "диск только для чтения"_cp;
    case ENOMEM: return "не хватает памяти"_cp;
    default: return "ошибка записи"_cp;
    }
}

namespace {

void take_print(const std::string& dir) {
    // A print past the file size limit is a print that failed, not the end of the run.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string first = "lpout.pri";
    int err = 0;
    fd = take(dir + "/" + first, err);
    if (fd >= 0) {
        name = first;
        return;
    }
    const std::string why = open_why(dir + "/" + first, first, err);
    for (int n = 1; n <= SPARE_FILES && fd < 0; ++n) {
        int spare_err = 0;
        fd = take(dir + "/" + spare(n), spare_err);
        if (fd >= 0) name = spare(n);
    }
    if (fd >= 0) {
        notice = " Печать идет в "_cp + name + ", так как "_cp + why;
    } else {
        notice = " Печать невозможна: "_cp + why;
        none_why = why;
    }
}

// The twin is taken as the print file was, after it: a copy that holds lpout-N.pri holds
// its lpout-N.txt, and one that cannot have the twin prints in CP866 alone and says so.
void take_twin(const std::string& dir) {
    if (fd < 0) return;
    const std::string t = twin(name);
    int err = 0;
    txt_fd = take(dir + "/" + t, err);
    if (txt_fd >= 0) {
        txt_name = t;
        return;
    }
    const std::string why = open_why(dir + "/" + t, t, err);
    txt_why = why;
    notice = notice.empty() ? " Печать только в "_cp + name + ", так как "_cp + why
                            : notice + "; "_cp + why;
}

} // namespace

void lpout_open(const std::string& dir) {
    lpout_close();
    take_print(dir);
    take_twin(dir);
}

void lpout_close() {
    discard();
    if (fd >= 0) ::close(fd);
    if (txt_fd >= 0) ::close(txt_fd);
    fd = txt_fd = -1;
    name.clear(), txt_name.clear(), notice.clear(), none_why.clear(), txt_why.clear();
}

const std::string& lpout_name() { return name; }
const std::string& lpout_txt_name() { return txt_name; }
const std::string& lpout_notice() { return notice; }
const std::string& print_error() { return error; }
void print_refuse(const std::string& why) { error = why; }

bool print_begin() {
    discard(); // what a print cut short by an exception left behind
    error.clear();
    if (fd < 0) {
        error =
            " Ничего не напечатано: "_cp + (none_why.empty() ? "нет файла печати"_cp : none_why);
        return false;
    }
    if (txt_fd < 0 && ui::cfg.print_files == PRINT_TXT) {
        error = " Ничего не напечатано: "_cp + (txt_why.empty() ? "нет lpout.txt"_cp : txt_why);
        return false;
    }
    lpout = ::open_memstream(&buf, &len);
    if (!lpout) {
        error = " Печать в "_cp + name + " не удалась: "_cp + write_why(errno);
        return false;
    }
    return true;
}

bool print_end() {
    if (!lpout) return false;
    int err = std::ferror(lpout) ? ENOMEM : 0;
    if (std::fclose(lpout) != 0 && !err) err = errno ? errno : ENOMEM;
    lpout = nullptr;
    // The same pages to each file the setting keeps: CP866 as made, UTF-8 converted whole.
    const int files = ui::cfg.print_files;
    std::string failed;
    if (err) failed = name;
    if (!err && files != PRINT_TXT) {
        err = pc::write_fully(print_write, fd, buf, len);
        if (err) failed = name;
    }
    if (!err && files != PRINT_PRI && txt_fd >= 0) {
        const std::string utf8 = cp::to_utf8(std::string_view(buf, len));
        err = pc::write_fully(print_write, txt_fd, utf8.data(), utf8.size());
        if (err) failed = txt_name;
    }
    std::free(buf);
    buf = nullptr, len = 0;
    if (err) error = " Печать в "_cp + failed + " не удалась: "_cp + write_why(err);
    return !err;
}

void fline(int count) {
    if (!lpout) return;
    for (int i = 0; i < count; ++i) std::fputc(0xC4, lpout);
}

void newpage(int width, const char* title) {
    using ui::cfg;
    ++cfg.num_page;
    if (!lpout) return;
    const int w = std::min(width, int(cfg.width_page));
    fline(w);
    std::fprintf(lpout, "\n Задача: %8s"_cp, lp::pb.name_task.c_str());
    std::fprintf(lpout, "%*sСтр. %-d"_cp, w - 26, "", cfg.num_page);
    std::tm t = pc::local_now();
    char yy[8];
    std::snprintf(yy, sizeof yy, "%02d", (t.tm_year + 1900) % 100);
    std::fprintf(lpout, "\n Дата  : %2d.%2d.%2s"_cp, t.tm_mday, t.tm_mon + 1, yy);
    std::fprintf(lpout, "\n Время : %2d:%2d:%2d"_cp, t.tm_hour, t.tm_min, t.tm_sec);
    std::string tt = title;
    int f = (w - int(tt.size())) / 2;
    if (f <= 0) {
        f = 0;
        if (int(tt.size()) > cfg.width_page) tt.resize(size_t(cfg.width_page));
    }
    std::fprintf(lpout, "\n%*s%s\n", f, "", tt.c_str());
}

} // namespace rep
