// Small text services every reader of outside files shares: a whole file as bytes, the
// length of a UTF-8 byte order mark, and a text's lines one at a time.
#pragma once
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

// How a read of a whole file ended.
enum class Read {
    ok,
    missing,   // it cannot be opened
    not_file,  // a directory, a device, a pipe or a socket
    too_large, // more bytes than the reader takes
    failed,    // a read failed
};

// Larger than any file of its kind that is real, small enough that memory is never at stake.
// A problem of the largest size (60 x 129) takes about 100 KB in the program's own format
// and under 5 MB in MPS or LP with 255-character names throughout.
inline constexpr size_t PROBLEM_CAP = size_t(16) << 20;
// 129 names of 60 characters, with room for a file that lists far more than it is read for.
inline constexpr size_t NAMES_CAP = size_t(1) << 20;
// The help files are built from the help texts: tens of kilobytes.
inline constexpr size_t HELP_CAP = size_t(4) << 20;

namespace detail {
inline Read read_fd(int fd, std::string& out, size_t cap) {
    char buf[65536];
    for (;;) {
        const ssize_t k = ::read(fd, buf, sizeof buf);
        if (k == 0) return Read::ok;
        if (k < 0) {
            if (errno == EINTR) continue;
            return Read::failed;
        }
        if (out.size() + size_t(k) > cap) return Read::too_large;
        out.append(buf, size_t(k));
    }
}
} // namespace detail

// A regular file only, of at most cap bytes. It is opened without waiting (a pipe with no
// writer would block the open for ever) and judged by what was opened, so that nothing can
// be put in its place between the look and the read: a link to a device, a pipe or a
// directory is refused before a byte is read, and a file that grows meanwhile is cut off at
// the cap. out is left empty unless the whole file was read.
inline Read read_regular(const std::string& path, std::string& out, size_t cap) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Read::missing;
    struct stat sb;
    Read r = Read::ok;
    if (fstat(fd, &sb) != 0)
        r = Read::failed;
    else if (!S_ISREG(sb.st_mode))
        r = Read::not_file;
    else if (sb.st_size < 0 || size_t(sb.st_size) > cap)
        r = Read::too_large;
    else {
        // Room for the whole file at once: growing by doubling copies a large file several
        // times over into fresh pages.
        out.reserve(size_t(sb.st_size));
        r = detail::read_fd(fd, out, cap);
    }
    ::close(fd);
    if (r != Read::ok) out.clear();
    return r;
}

// A stream the caller has open and nothing has read from yet (standard input), of at most
// cap bytes.
inline Read read_stream(std::FILE* f, std::string& out, size_t cap) {
    out.clear();
    const Read r = detail::read_fd(fileno(f), out, cap);
    if (r != Read::ok) out.clear();
    return r;
}

// A text that is a gzip file (by its magic bytes) replaced by what it holds, at most cap bytes;
// any other text is left as it is. text is unchanged unless it comes to ok.
bool is_gzip(std::string_view text);
Read gunzip(std::string& text, size_t cap);

// For the build's own tools, on the files of the checkout.
inline bool read_file(const std::string& path, std::string& out) {
    return read_regular(path, out, size_t(1) << 30) == Read::ok;
}

inline size_t bom_length(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

// One line at a time, its line end (LF or CR LF) taken off, numbered from 1.
struct Lines {
    std::string_view text;
    size_t at = 0;
    int no = 0;
    bool next(std::string_view& line) {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        ++no;
        return true;
    }
};

} // namespace pc
