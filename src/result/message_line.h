// The methods' events in the program's words: as the message line shows them while a run goes
// on, and the words of its verdict for whoever reports the run afterwards.
#pragma once
#include "solver/events.h"
#include "solver/host.h"

#include <cstddef>
#include <string>

namespace res {

// The width of the message line's status area, from its column 20.
inline constexpr size_t STATUS_W = 59;

// The event written on the host's message line.
void show(lp::Host& h, const lp::Event& e);

// The words of a row refused in the teaching mode while the tableau is exact, naming the
// ratios as fractions, the least first ("12/5 < 3: ..."); "" when the row has no ratio (its
// element in col is not positive) or no such words fit the status area.
std::string refused_row(const lp::Problem& p, int row, int col);

// A host whose message line is written from the events.
struct LineHost : lp::Host {
    void event(const lp::Event& e) override { show(*this, e); }
};

// The run's verdict as its message line left it, CP866: the verdict, the refusal or the
// plan not found that ended it; "" when it ended otherwise (stopped).
std::string verdict(const lp::Outcome& o);

} // namespace res
