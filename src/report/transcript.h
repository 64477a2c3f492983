// The transcript of the teaching mode: every choice the student makes and how the program
// judged it, appended in UTF-8 text to a file named on the command line, a record at a time,
// so that a program killed mid-lesson has lost nothing it had done.
#pragma once
#include "solver/teach.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace rep {

// Opens path for appending, creating it (0644) when it is missing; only a regular file,
// never through a symbolic link. On failure why says why, in English for the command line.
bool open_transcript(const std::string& path, std::string& why);
void close_transcript();
bool transcript_on();

// Appends the record of ev, when the transcript is open. False only when that write failed:
// why says why (CP866, the message line's words) and the transcript is closed.
bool transcript(const lp::TeachEvent& ev, std::string& why);

// Every write into the transcript goes through it: tests make writes fail with it.
extern ssize_t (*transcript_write)(int fd, const void* data, size_t size);

} // namespace rep
