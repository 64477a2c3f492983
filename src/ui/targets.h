// Where the screens drew what a click could mean: menu titles and items, buttons, list
// entries, editor and tableau cells, help links. Screens record their parts as they draw
// them; a click is looked up by its cell, the topmost part there found. A part drawn again
// where one of its kind stands takes its place, so a screen that redraws or scrolls records
// what it shows now.
#pragma once
#include "platform/screen.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

enum class Part : uint8_t {
    menu_title,   // id: the title's number on the bar
    menu_item,    // id: the menu, sub: the item
    button,       // id: what the button answers (a choice's number; 0 for the lock box's Ok)
    list_entry,   // id: the entry's number in the whole list
    editor_cell,  // id: the row (0 the objective), sub: the column (n + 1 the right-hand side,
                  // n + 2 the relation)
    tableau_cell, // id: the tableau's row, sub: its column
    help_link,    // id: the link's number on the page, sub: the page it leads to
};

struct Target {
    pc::Rect r;
    Part part;
    int id = 0, sub = 0;
    bool operator==(const Target& o) const {
        return r.x1 == o.r.x1 && r.y1 == o.r.y1 && r.x2 == o.r.x2 && r.y2 == o.r.y2 &&
               part == o.part && id == o.id && sub == o.sub;
    }
};

class Targets {
  public:
    void add(pc::Rect r, Part part, int id = 0, int sub = 0);
    // A window's cells: below it, what it covers is not found while it stands.
    void cover(pc::Rect r);
    // Forgets every part of that kind and id: what a closed pull-down drew.
    void drop(Part part, int id);
    // The topmost part at column x, row y, or null.
    const Target* hit(int x, int y) const;
    void clear();
    size_t size() const;

    // While it lives, what is recorded belongs to it, and is forgotten when it ends: a screen
    // opens one for the time it is shown. The cover, if any, is its window.
    class Scope {
      public:
        Scope();
        explicit Scope(pc::Rect covers);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        unsigned id_;
    };

  private:
    struct Entry {
        Target t;
        bool cover;
        unsigned scope;
    };
    std::vector<Entry> e_; // oldest first: the last one at a cell is on top
    std::vector<unsigned> open_;
    unsigned serial_ = 0;
};

extern Targets targets;

} // namespace ui
