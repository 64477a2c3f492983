// The print file "lpout.pri": emptied at start-up and held for the whole run, written in pages
// with a numbered header. A copy of the program that cannot have it prints into the first
// "lpout-N.pri" beside it that it can have. Each print goes as well, in UTF-8, to its twin
// "lpout.txt" ("lpout-N.txt"), taken the same way; the Settings menu may keep only one.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/types.h>

namespace rep {

// The print being made; null between prints and when there is no print file.
extern std::FILE* lpout;

inline constexpr int SPARE_FILES = 99; // lpout-1.pri .. lpout-99.pri

// Opens the print file in dir; "" when none could be had.
void lpout_open(const std::string& dir = ".");
void lpout_close();
const std::string& lpout_name();
const std::string& lpout_txt_name(); // "" when the twin could not be had
// Which files a print goes to (ui::cfg.print_files).
inline constexpr int PRINT_BOTH = 0, PRINT_PRI = 1, PRINT_TXT = 2;
// What start-up says about the print file on the message line; "" when it is lpout.pri.
const std::string& lpout_notice();

// One print: begin, write to lpout, end. begin is false when there is nowhere to print, end
// when anything written since begin failed to reach the file; print_error says why, as the
// message line shows it.
bool print_begin();
bool print_end();
const std::string& print_error();
void print_refuse(const std::string& why); // a print given up before it began
// Why a write failed (errno), in the message line's words.
std::string write_why(int err);

// Every write into the print file goes through it: tests make writes fail with it.
extern ssize_t (*print_write)(int fd, const void* data, size_t size);

void newpage(int width, const char* title);
void fline(int count);

} // namespace rep
