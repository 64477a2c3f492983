// The student's name asked at start-up, for a transcript started without --student.
#pragma once

namespace sh {

// Asks the name in a field over the opening screen, which comes back when it closes. Enter
// names the student; Esc, or Enter with nothing typed, leaves the runs without a name, which
// the transcript records as such. Help and the calculator open from the field and come back.
void ask_student();

} // namespace sh
