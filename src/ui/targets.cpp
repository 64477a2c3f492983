// The registry of drawn parts.
#include "ui/targets.h"

#include <algorithm>

namespace ui {

Targets targets;

namespace {
bool inside(const pc::Rect& r, int x, int y) {
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}
bool same(const pc::Rect& a, const pc::Rect& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
} // namespace

void Targets::add(pc::Rect r, Part part, int id, int sub) {
    const unsigned scope = open_.empty() ? 0 : open_.back();
    // Drawn again on top: the old record goes, and its scope stays that of the first drawing,
    // so a bar title redrawn while a dialog is open outlives the dialog.
    auto old = std::find_if(e_.begin(), e_.end(), [&](const Entry& x) {
        return !x.cover && x.t.part == part && same(x.t.r, r);
    });
    unsigned keep = scope;
    if (old != e_.end()) {
        keep = old->scope;
        e_.erase(old);
    }
    e_.push_back({Target{r, part, id, sub}, false, keep});
}

void Targets::cover(pc::Rect r) {
    e_.push_back({Target{r, Part::button, 0, 0}, true, open_.empty() ? 0 : open_.back()});
}

void Targets::drop(Part part, int id) {
    std::erase_if(e_, [&](const Entry& x) { return !x.cover && x.t.part == part && x.t.id == id; });
}

const Target* Targets::hit(int x, int y) const {
    for (auto it = e_.rbegin(); it != e_.rend(); ++it)
        if (inside(it->t.r, x, y)) return it->cover ? nullptr : &it->t;
    return nullptr;
}

void Targets::clear() { e_.clear(); }

size_t Targets::size() const {
    return size_t(std::count_if(e_.begin(), e_.end(), [](const Entry& x) { return !x.cover; }));
}

Targets::Scope::Scope() : id_(++targets.serial_) { targets.open_.push_back(id_); }

Targets::Scope::Scope(pc::Rect covers) : Scope() { targets.cover(covers); }

Targets::Scope::~Scope() {
    std::erase_if(targets.e_, [&](const Entry& x) { return x.scope == id_; });
    std::erase(targets.open_, id_);
}

} // namespace ui
