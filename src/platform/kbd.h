// The keyboard service: waiting keys, reading them, the shift state of the last one. Mouse
// reports come through the same queue; the key readers pass over them (taking them away),
// the event readers deliver them.
#pragma once
#include "platform/keys.h"

#include <cstdint>

namespace pc {

// A key is waiting (it stays waiting). Now and then the screen is brought up to date first,
// before_show called just before that with arg: what a computation has put off writing.
bool kb_hit(void (*before_show)(void*) = nullptr, void* arg = nullptr);
KeyEv kb_read();                // waits for a key and removes it
bool kb_wait(int64_t until_us); // sleeps until a key is waiting (true) or the time comes (false)
bool kb_nap(int64_t until_us);  // the same for a pause that a key may end early
uint8_t kb_flags();             // shift state of the last key read

Event kb_read_ev();                // waits for a key or a mouse report and removes it
bool kb_wait_ev(int64_t until_us); // sleeps until an event is waiting or the time comes
bool kb_peek_ev(Event& e);         // the waiting event, if any, left waiting; never blocks

} // namespace pc
