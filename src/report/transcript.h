// The transcript of the teaching mode: every choice the student makes and how the program
// judged it, appended to a file named on the command line, a record at a time, so that a
// program killed mid-lesson has lost nothing it had done. Each run names its student and
// ends with a summary a teacher can grade by; the records are UTF-8 text lines, or one JSON
// object a line for a script that grades a whole class.
#pragma once
#include "solver/teach.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace rep {

enum class TranscriptFormat { text, jsonl };

// Opens path for appending, creating it (0644) when it is missing; only a regular file,
// never through a symbolic link. On failure why says why, in English for the command line.
// The runs are numbered from 1 again.
bool open_transcript(const std::string& path, std::string& why,
                     TranscriptFormat format = TranscriptFormat::text);
void close_transcript();
bool transcript_on();

// The longest student's name taken, in characters.
inline constexpr size_t STUDENT_MAX = 60;
// Why name (UTF-8, as the command line gives it) cannot be a student's, in English; empty when
// it can: it must be UTF-8 of at most STUDENT_MAX characters, none of them a control
// character, and not blank. Blanks around it do not count.
std::string student_refused(std::string_view name);
// The student every run from now on names (UTF-8, blanks around it dropped); empty: not named,
// which the transcript says as such.
void set_student(std::string_view name);
const std::string& student();

// Appends the record of ev, when the transcript is open. False only when that write failed:
// why says why (CP866, the message line's words) and the transcript is closed.
bool transcript(const lp::TeachEvent& ev, std::string& why);

// Every write into the transcript goes through it: tests make writes fail with it.
extern ssize_t (*transcript_write)(int fd, const void* data, size_t size);

} // namespace rep
