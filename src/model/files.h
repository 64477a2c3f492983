// Problem files (".lp") and names files (".nam").
#pragma once
#include "model/problem.h"

#include <string>
#include <sys/types.h>

namespace lp {

enum class Load { ok, missing, bad };

// File names are as the file system spells them (callers convert from CP866).
// Writes the problem in the file layout. Returns 0 on success; on failure the old file, if
// any, is untouched and why says what went wrong.
int save(const Problem& p, const std::string& name, std::string* why = nullptr);
// Any text written so, whole or not at all, through a symbolic link, keeping the old file's
// permissions.
int save_text(const std::string& out, const std::string& name, std::string* why = nullptr);
// A command's output file: "-" is standard output; a path that is an open standard stream of
// this process (/dev/stdout), a device, a FIFO or a socket is written in place, at its current
// offset, as a shell redirection writes; a regular file (or a link to one) is replaced whole
// through save_text. in_place tells which it was; false when written through save_text.
int put_text(const std::string& out, const std::string& name, std::string* why = nullptr,
             bool* in_place = nullptr);
// Whether put_text would write name in place (nothing beside it may then be written).
bool writes_in_place(const std::string& name);
// Reads a problem file into p. The problem is replaced only when the whole file is sound;
// otherwise it stays as it was and why says what is wrong (CP866).
Load load(Problem& p, const std::string& name, std::string* why = nullptr);
// Fills the names table from a names file; a missing file gives no names. Returns false when
// a name is longer than 60 characters (what the program then does is the caller's).
bool rnamex(Problem& p, const std::string& name, int* bad_var = nullptr);
// The file's contents, as save writes them: the problem as entered.
std::string write_problem(const Problem& p);
// 1e30 is the methods' infinity: no value of a problem may reach it.
inline constexpr double VALUE_LIMIT = 1e30;
// A value a problem may hold: finite, and below VALUE_LIMIT in magnitude also in the six
// digits a save writes it with, so that what is saved always reads back.
bool storable(double v);
// The value as a save writes it and a load reads it back: its six significant digits.
double saved_value(double v);
// What a save writes with: write(2), or a test's stand-in that stops it half-way.
using Writer = ssize_t (*)(int, const void*, size_t);
void set_save_writer(Writer w);
// The same readers on a file's contents.
bool read_problem(Problem& p, const std::string& text, std::string* why = nullptr);
bool read_names(Problem& p, const std::string& text, int* bad_var = nullptr);

} // namespace lp
