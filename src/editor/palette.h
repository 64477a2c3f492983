// The colour palette dialog: the five main colours stepped with F1-F5 over a sample work
// screen with an editor table, which shows each change at once.
#pragma once

namespace ed {

// The dialog, until Esc. Its sample problem stands in for the user's only while it runs:
// the problem, its tableau and solution come back as they were.
void palitra();

} // namespace ed
