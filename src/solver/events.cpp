// The run under way: the events it keeps, and its count of pivots against the limit.
#include "solver/events.h"

#include "solver/host.h"

#include <algorithm>

namespace lp {

namespace {

struct Current {
    Outcome* out = nullptr;
    long limit = 0, pivots = 0;
} cur;

} // namespace

bool Outcome::limited() const {
    for (const Event& e : events)
        if (e.kind == Event::Kind::limit) return true;
    return false;
}

void tell(const Event& e) {
    if (cur.out) cur.out->events.push_back(e);
    host().event(e);
}

void walked(const Problem& p, int stage) {
    // Only the graphical method reads it, for a problem of two variables: a larger problem's
    // pivots pay nothing for it.
    if (p.ent.n != 2) return;
    if (stage < 0) stage = p.w_oppl == 0 ? 0 : p.dv == 1 ? 2 : 1;
    const size_t k = size_t(p.m) + 1;
    std::vector<int16_t>& w = p.walk;
    std::vector<Problem::Walked>& at = p.walk_at;
    const bool same_stage = !at.empty() && at.back().stage == stage;
    // A stage that begins on the basis the last one ended on names it once more, as its start.
    if (same_stage && w.size() >= k && std::equal(p.bc, p.bc + k, w.end() - long(k))) return;
    w.insert(w.end(), p.bc, p.bc + k);
    at.push_back({int8_t(stage), same_stage ? at.back().it + 1 : 0});
}

void pivoting(const Problem& p, const Pivot& pv) {
    walked(p, pv.rule == Pivot::Rule::student ? 3 : -1); // the basis the pivot leaves
    ++cur.pivots;
    host().pivot(p, pv);
    Event e;
    e.kind = Event::Kind::pivot, e.col = pv.col, e.row = pv.row, e.rule = pv.rule;
    tell(e);
}

bool at_limit() { return cur.limit > 0 && cur.pivots >= cur.limit; }

Recording::Recording(Outcome& out, long limit)
    : out_(cur.out), limit_(cur.limit), pivots_(cur.pivots) {
    cur = {&out, limit, 0};
}

Recording::~Recording() { cur = {out_, limit_, pivots_}; }

} // namespace lp
