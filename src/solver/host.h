// What the methods ask of the screen they run on: what happens, a key, the tableau to show and
// point into. The program's screen gives it (see
// report/method_screen.h); with none installed the methods run quietly: nothing is shown, no
// Esc ever waits, and a key asked for is Esc, so that no dialogue can go on for ever.
#pragma once
#include "model/problem.h"
#include "solver/events.h"
#include "solver/teach.h"

namespace lp {

// The parts of a run: the search for the first plan, and the method from that plan.
enum class Phase { plan, method };

struct Host {
    virtual ~Host() = default;
    // A run's part begins, of the method how.
    virtual void phase(Phase, Method) {}
    // What the run tells, as it happens; the screen writes its message line from it.
    virtual void event(const Event&) {}
    // The message line, columns counted within it: text written from col, the whole line
    // cleared, the line cleared from col, or cleared from col and the text written in white.
    virtual void say(int, const char*) {}
    virtual void clear_line() {}
    virtual void clear_from(int) {}
    virtual void bright(int, const char*) {}
    virtual void bell() {}
    virtual int key() { return 27; }               // waits for a key
    virtual bool esc() { return false; }           // an Esc waiting; other waiting keys are dropped
    virtual bool every_tableau() { return false; } // the output mode: each tableau shown
    // The tableau drawn, and browsed under the help of the Solve menu's item: the key that
    // ended browsing, Enter or Esc, and the cell the cursor was left on.
    virtual void draw(const Problem&, const double*) {}
    virtual int browse(const Problem&, const double*, int) { return 27; }
    virtual int cursor_col() { return 1; }
    virtual int cursor_row() { return 1; }
    virtual void fresh_view() {}            // the next view starts at the tableau's first cell
    virtual void shape(int, int) {}         // the view's page for a tableau of n columns and m rows
    virtual bool insist() { return false; } // "Это не лучший выбор": the student insists
    // The key after the teaching mode refused the student's column (column) or row: Esc ends
    // the run, Ctrl+Z goes on with the program's column or, after a row, ends it too, and any
    // other key lets the student choose again.
    virtual int refused(bool) { return key(); }
    // The key that closes a run's last message (a verdict, a cycle told): any key goes on.
    virtual int ended() { return key(); }
    virtual void pivot(const Problem&, const Pivot&) {} // told before every pivot
    // The teaching mode's choices and verdicts as they happen; the screen's own messages
    // about them have been given already.
    virtual void teach(const TeachEvent&) {}
};

Host& host();
void set_host(Host* h); // nullptr: the quiet one

} // namespace lp
