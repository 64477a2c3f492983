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

void walked(const Problem& p) {
    // Only the graphical method reads it, for a problem of two variables: a larger problem's
    // pivots pay nothing for it.
    if (p.ent.n != 2) return;
    const size_t k = size_t(p.m) + 1;
    std::vector<int16_t>& w = p.walk;
    if (w.size() >= k && std::equal(p.bc, p.bc + k, w.end() - long(k))) return;
    w.insert(w.end(), p.bc, p.bc + k);
}

void pivoting(const Problem& p, const Pivot& pv) {
    walked(p); // the basis the pivot leaves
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
