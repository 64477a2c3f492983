// File services: directory search by mask, deletion, names between CP866 and the file
// system, and where the program's own data files live.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace pc {

struct FoundFile {
    std::string shown; // CP866; characters without a CP866 form shown as '?'
    std::string real;  // as the file system spells it, to open it by
};
// Regular files of the current directory matching the mask (case-insensitive), sorted.
std::vector<FoundFile> find_files(const std::string& mask);
std::string fs_name(const std::string& cp866_name); // the file system's (UTF-8) name
bool del_file(const std::string& cp866_name);
// $LPDIALOG_DATA, else <executable's directory>/../share/lpdialog, else the executable's
// directory; with a trailing '/'.
std::string data_dir();
std::string exe_dir();

// All of data written through w (write(2), or a test's stand-in), going on after a short
// write or an interrupt; 0, or the error that stopped it (EIO for a write of nothing).
int write_fully(ssize_t (*w)(int, const void*, size_t), int fd, const char* data, size_t len);
// The temporary file a save is writing ("" when none), and its removal: safe in a signal
// handler, for the ways out that leave no time to finish the save.
void mark_unfinished(const std::string& tmp);
void drop_unfinished();
// printf into a string (at most 255 characters).
std::string strf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace pc
