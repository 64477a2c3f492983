// The registry of drawn parts: the topmost part at a cell, redrawing in place, scopes that
// forget what their screen drew, windows that hide what they cover, a closed menu's items.
#include "ui/targets.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace ui;

namespace ui {
void PrintTo(const Target& t, std::ostream* o) {
    *o << "part " << int(t.part) << " " << t.id << "." << t.sub << " at " << t.r.x1 << "," << t.r.y1
       << "-" << t.r.x2 << "," << t.r.y2;
}
} // namespace ui

namespace {

struct Registry : ::testing::Test {
    void SetUp() override { targets.clear(); }
    void TearDown() override { targets.clear(); }
    static std::optional<Target> at(int x, int y) {
        const Target* t = targets.hit(x, y);
        return t ? std::optional<Target>(*t) : std::nullopt;
    }
};

} // namespace

TEST_F(Registry, TheLastDrawnPartAtACellIsOnTop) {
    targets.add({10, 5, 20, 5}, Part::editor_cell, 1, 1);
    targets.add({15, 3, 25, 8}, Part::button, 7);
    EXPECT_EQ(at(12, 5), (Target{{10, 5, 20, 5}, Part::editor_cell, 1, 1}));
    EXPECT_EQ(at(15, 5), (Target{{15, 3, 25, 8}, Part::button, 7, 0}));
    EXPECT_EQ(at(20, 5)->part, Part::button);
    EXPECT_EQ(at(25, 8)->id, 7); // corners belong to the part
    EXPECT_FALSE(at(9, 5));
    EXPECT_FALSE(at(26, 8));
    EXPECT_FALSE(at(15, 9));
}

TEST_F(Registry, APartDrawnAgainInItsPlaceReplacesTheOld) {
    // A scrolled list: the row now holds another entry; one record per row, not two.
    targets.add({35, 9, 48, 9}, Part::list_entry, 0);
    targets.add({35, 10, 48, 10}, Part::list_entry, 1);
    targets.add({35, 9, 48, 9}, Part::list_entry, 1);
    targets.add({35, 10, 48, 10}, Part::list_entry, 2);
    EXPECT_EQ(targets.size(), 2u);
    EXPECT_EQ(at(40, 9)->id, 1);
    EXPECT_EQ(at(40, 10)->id, 2);
    // A part of another kind in the same place is a part of its own, on top.
    targets.add({35, 9, 48, 9}, Part::button, 4);
    EXPECT_EQ(targets.size(), 3u);
    EXPECT_EQ(at(40, 9)->part, Part::button);
}

TEST_F(Registry, AScopeForgetsWhatWasDrawnWhileItLived) {
    targets.add({1, 1, 8, 1}, Part::menu_title, 0);
    {
        Targets::Scope outer;
        targets.add({33, 23, 36, 23}, Part::button, 0);
        {
            Targets::Scope inner;
            targets.add({34, 14, 39, 14}, Part::button, 0);
            // Drawn again inside the inner scope, the title stays the bar's, not the box's.
            targets.add({1, 1, 8, 1}, Part::menu_title, 0);
            EXPECT_EQ(targets.size(), 3u);
        }
        EXPECT_FALSE(at(35, 14));
        EXPECT_TRUE(at(34, 23));
        EXPECT_TRUE(at(2, 1));
    }
    EXPECT_FALSE(at(34, 23));
    EXPECT_EQ(at(2, 1)->part, Part::menu_title);
    EXPECT_EQ(targets.size(), 1u);
}

TEST_F(Registry, AScopeThatEndsOutOfOrderTakesOnlyItsOwn) {
    // The help viewer's page scope is replaced while scopes opened before it live on.
    auto first = std::make_optional<Targets::Scope>();
    targets.add({1, 2, 1, 2}, Part::help_link, 0, 5);
    Targets::Scope second;
    targets.add({1, 3, 1, 3}, Part::button, 1);
    first.reset();
    EXPECT_FALSE(at(1, 2));
    EXPECT_TRUE(at(1, 3));
    targets.add({1, 4, 1, 4}, Part::button, 2); // into the scope still open
    EXPECT_EQ(targets.size(), 2u);
}

TEST_F(Registry, AWindowHidesThePartsItCovers) {
    targets.add({10, 10, 60, 10}, Part::editor_cell, 1, 1);
    {
        Targets::Scope window({20, 8, 40, 12});
        targets.add({25, 11, 30, 11}, Part::help_link, 0, 3);
        EXPECT_FALSE(at(22, 10)); // the window's blank, not the cell under it
        EXPECT_EQ(at(50, 10)->part, Part::editor_cell);
        EXPECT_EQ(at(26, 11)->part, Part::help_link);
        EXPECT_EQ(targets.size(), 2u); // the cover is no part
    }
    EXPECT_EQ(at(22, 10)->part, Part::editor_cell);
}

TEST_F(Registry, DropForgetsOneMenusItems) {
    targets.add({2, 3, 17, 3}, Part::menu_item, 0, 0);
    targets.add({2, 4, 17, 4}, Part::menu_item, 0, 1);
    targets.add({15, 3, 40, 3}, Part::menu_item, 1, 0);
    targets.drop(Part::menu_item, 0);
    EXPECT_FALSE(at(5, 4));
    EXPECT_EQ(at(5, 3), std::nullopt);
    EXPECT_EQ(at(20, 3)->id, 1);
}
