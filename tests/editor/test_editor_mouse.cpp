// The mouse in the editor: each click and turn of the wheel against the keys that do the same.
// Both scripts run on the same problem; the screen, the cursor and the problem as entered
// must come out alike.
#include "editor_fixture.h"

#include <ostream>
#include <vector>

namespace {

// A key, or the mouse over the page: r the page's row (0 the objective row), q its column
// (RHS: the right-hand sides and the constant term).
constexpr int RHS = 100, REL = 101;
struct Act {
    enum Kind { key, click, wheel } kind;
    int a = 0, r = 0, q = 0;
    bool shift = false;
};
Act K(int k) { return {Act::key, k}; }
Act Click(int r, int q) { return {Act::click, 0, r, q}; }
Act Wheel(int dir, bool shift = false) { return {Act::wheel, dir, 1, 1, shift}; }

struct MouseCase {
    const char* name;
    int m, n;
    std::vector<Act> mouse, keys;
};
std::ostream& operator<<(std::ostream& o, const MouseCase& c) { return o << c.name; }

std::vector<Act> operator+(std::vector<Act> a, const std::vector<Act>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Act> times(Act a, int count) { return std::vector<Act>(size_t(count), a); }

struct EditorMouse : EditorTest, testing::WithParamInterface<MouseCase> {
    struct Outcome {
        std::vector<std::string> rows;
        pc::Pos cursor;
        std::vector<double> values;
    };
    Outcome run(const std::vector<Act>& acts) {
        const MouseCase& c = GetParam();
        UiTest::SetUp();
        problem(c.m, c.n);
        const Geometry g = geom();
        for (const Act& a : acts) {
            const int x = a.q == RHS ? g.x2 + 6 : a.q == REL ? g.x2 + 2 : g.x1 + 6 * (a.q - 1) + 1;
            const int y = a.r == 0 ? g.y1 - 4 : g.y1 + a.r - 1;
            if (a.kind == Act::key && a.a >= ' ' && a.a < 127)
                s.text(std::string(1, char(a.a)));
            else if (a.kind == Act::key)
                s.key(a.a);
            if (a.kind == Act::click) s.click(x, y);
            if (a.kind == Act::wheel) s.wheel(x, y, a.a, a.shift ? pc::SH_LSHIFT : 0);
        }
        s.key(ui::K_TAB); // the last entry taken, whichever field it is in
        edit({});
        Outcome o;
        for (int y = 1; y <= 25; ++y) o.rows.push_back(pc::row(y));
        o.cursor = marked();
        const lp::Entered& p = lp::pb.ent;
        for (int j = 1; j <= c.n + 1; ++j) o.values.push_back(p.c[j]);
        for (int i = 1; i <= c.m; ++i) {
            o.values.push_back(p.b[i]);
            for (int j = 1; j <= c.n; ++j) o.values.push_back(p.a[i][j]);
        }
        return o;
    }
};

TEST_P(EditorMouse, DoesWhatTheKeysDo) {
    const Outcome keys = run(GetParam().keys);
    const Outcome mouse = run(GetParam().mouse);
    EXPECT_EQ(mouse.cursor, keys.cursor);
    EXPECT_EQ(mouse.values, keys.values);
    EXPECT_EQ(mouse.rows, keys.rows);
    EXPECT_TRUE(shows_problem());
}

using V = std::vector<Act>;
const Act DOWN = K(ui::K_DOWN), UP = K(ui::K_UP), LEFT = K(ui::K_LEFT), RIGHT = K(ui::K_RIGHT),
          SH_UP = K(ui::K_SH_UP), SH_RIGHT = K(ui::K_SH_RIGHT);

const MouseCase cases[] = {
    {"ClickOnACell", 3, 3, {Click(2, 3), K('7')}, {DOWN, RIGHT, RIGHT, K('7')}},
    // What is typed is taken when the click leaves the cell, as an arrow key takes it.
    {"ClickAfterTyping", 3, 3, {K('5'), Click(3, 2), K('6')}, {K('5'), DOWN, DOWN, RIGHT, K('6')}},
    {"ClickOnTheObjectiveRow", 3, 3, {Click(0, 2), K('9')}, {RIGHT, UP, K('9')}},
    {"ClickOnTheConstantTerm",
     3,
     3,
     {K('4'), Click(0, RHS), K('8')},
     {K('4'), SH_UP, SH_RIGHT, K('8')}},
    {"ClickOnARightHandSide", 3, 3, {Click(2, RHS), K('4')}, {DOWN, SH_RIGHT, RIGHT, K('4')}},
    {"ClickOnARelation", 3, 3, {Click(3, REL), K('>')}, {DOWN, DOWN, SH_RIGHT, K('>')}},
    {"ClickFromARelationOnACell",
     3,
     3,
     {Click(2, REL), K('='), Click(1, 2), K('5')},
     {DOWN, SH_RIGHT, K('='), LEFT, UP, RIGHT, K('5')}},
    // Left, Left lead back through the relations to the coefficients.
    {"ClickFromTheRightHandSidesOnACell",
     3,
     3,
     {Click(1, RHS), K('4'), Click(3, 1), K('6')},
     {SH_RIGHT, RIGHT, K('4'), LEFT, LEFT, DOWN, DOWN, K('6')}},
    {"ClickFromTheObjectiveRowOnACell",
     3,
     3,
     {Click(0, 3), K('2'), Click(2, 1), K('3')},
     {SH_UP, RIGHT, RIGHT, K('2'), DOWN, LEFT, LEFT, DOWN, K('3')}},
    {"ClickFromTheConstantTermOnACell",
     3,
     3,
     {Click(0, RHS), K('2'), Click(3, 3), K('3')},
     {SH_UP, SH_RIGHT, K('2'), DOWN, DOWN, RIGHT, RIGHT, DOWN, DOWN, K('3')}}, // back to the row
    {"ClickFromTheRelationsOnTheObjectiveRow",
     3,
     3,
     {SH_RIGHT, Click(0, 1), K('5')},
     {SH_RIGHT, LEFT, SH_UP, K('5')}},
    {"ClickAfterThePageScrolled", 12, 12, times(DOWN, 11) + V{Click(4, 2), K('1')},
     times(DOWN, 11) + times(UP, 6) + V{RIGHT, K('1')}},
    {"WheelScrollsTheRows", 12, 12, times(Wheel(1), 11) + times(Wheel(-1), 2) + V{K('3')},
     times(DOWN, 11) + times(UP, 2) + V{K('3')}},
    {"ShiftWheelScrollsTheColumns", 12, 12,
     times(Wheel(1, true), 11) + times(Wheel(-1, true), 1) + V{K('3')},
     times(RIGHT, 11) + times(LEFT, 1) + V{K('3')}},
    // The wheel never leaves the coefficients for a side mode.
    {"WheelStopsAtTheTopRowAndTheLastColumn",
     3,
     3,
     {Wheel(-1), Wheel(1, true), Wheel(1, true), Wheel(1, true), K('3')},
     {RIGHT, RIGHT, K('3')}},
    {"WheelInTheRightHandSides", 12, 3, V{SH_RIGHT, RIGHT} + times(Wheel(1), 11) + V{K('3')},
     V{SH_RIGHT, RIGHT} + times(DOWN, 11) + V{K('3')}},
    {"ShiftWheelInTheObjectiveRow", 3, 12, V{SH_UP} + times(Wheel(1, true), 12) + V{K('3')},
     V{SH_UP} + times(RIGHT, 11) + V{K('3')}},
};
INSTANTIATE_TEST_SUITE_P(Editor, EditorMouse, testing::ValuesIn(cases),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
