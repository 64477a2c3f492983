// The editor's table, its cursor and pages, its side modes, growing and shrinking the
// problem, and what leaving it keeps.
#include "editor_fixture.h"

#include "model/files.h"

#include <array>
#include <functional>
#include <random>
#include <sys/stat.h>

using namespace ui;

namespace {

// A problem size and the stretch of screen the editor must draw for it. The rows are compared as
// literal text, so borders, titles and blanks are all pinned, which values computed from geom()
// alone would not do.
struct Layout {
    // googletest finds this friend by argument-dependent lookup and prints "3 x 4" for a failing
    // parameter instead of its raw bytes.
    friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.m << " x " << l.n; }
    int m, n;
    // Screen row of the first line in rows. The frame starts on row 6; the 12 x 14 case starts at
    // 16, because y6 stands on 11 + 5.
    int top;
    const char* rows;
};

struct TableLayout : EditorTest, testing::WithParamInterface<Layout> {};

} // namespace

// The screen is checked in two ways: against the drawn picture, and by shows_problem(), which
// works out each position from the size. If both used the same arithmetic, a mistake in it would
// go unnoticed.
TEST_P(TableLayout, FrameLabelsAndValues) {
    const Layout& l = GetParam();
    problem(l.m, l.n);
    edit({});
    expect_rows(l.top, l.rows);
    EXPECT_TRUE(shows_problem());
}

// The left edge follows from the column count: four columns give left = 32 - 3 * 4 = 20 and a
// width of 6 * 4 + 18 = 42, so the right border is in column 61. The gap at y3, x4 is a zero,
// since 3 + 4 is a multiple of 7; in the large table y6 starts with a gap for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TableLayout,
    testing::Values(
        // Zero values stay blank; the relation column is open between "тип" and "огр".
        Layout{3, 4, 6, R"(
║                  ┌────┬────────────────────────┬───┬──────┐                  ║
║                  │ F  │ 1.25  2.25  3.25  4.25 │тип│    7 │                  ║
║                  ├────┼────────────────────────┤   ├──────┤                  ║
║                  │    │  x1    x2    x3    x4  │огр│ B    │                  ║
║                  ├────┼────────────────────────┼───┼──────┤                  ║
║                  │ y1 │ 1001  1002  1003  1004 │<= │  1.5 │                  ║
║                  │ y2 │ 2001  2002  2003  2004 │== │  2.5 │                  ║
║                  │ y3 │ 3001  3002  3003       │>= │  3.5 │                  ║
║                  └────┴────────────────────────┴───┴──────┘                  ║
║                                                                              ║
)"},
        // One cell: 24 columns wide from column 29, the bottom border on row 12.
        Layout{1, 1, 6, R"(
║                           ┌────┬──────┬───┬──────┐                           ║
║                           │ F  │ 1.25 │тип│    7 │                           ║
║                           ├────┼──────┤   ├──────┤                           ║
║                           │    │  x1  │огр│ B    │                           ║
║                           ├────┼──────┼───┼──────┤                           ║
║                           │ y1 │ 1001 │<= │  1.5 │                           ║
║                           └────┴──────┴───┴──────┘                           ║
)"},
        // A larger problem shows a page of 10 x 10 from column 2 to 79, down to row 21.
        Layout{12, 14, 16, R"(
║│ y6 │       6002  6003  6004  6005  6006  6007        6009  6010 │>= │  6.5 │║
║│ y7 │ 7001  7002  7003  7004  7005  7006        7008  7009  7010 │<= │  7.5 │║
║│ y8 │ 8001  8002  8003  8004  8005        8007  8008  8009  8010 │== │  8.5 │║
║│ y9 │ 9001  9002  9003  9004        9006  9007  9008  9009  9010 │>= │  9.5 │║
║│ y10│10001 10002 10003       10005 10006 10007 10008 10009 10010 │<= │ 10.5 │║
║└────┴────────────────────────────────────────────────────────────┴───┴──────┘║
)"}));

namespace {

// Where the cursor's highlight stands after the keys, and which page is shown.
struct Move {
    // Shown when a case fails. The generated test names carry just an index, so this sentence is
    // what tells the cases apart.
    const char* what;
    friend void PrintTo(const Move& m, std::ostream* os) { *os << m.what; }
    int m, n;
    std::vector<int> keys;
    // A column takes 6 cells, so dx 54 is the tenth column of the page. A dy of -4 is the
    // objective row: screen row 7, against 11 for the first line of cells.
    int dx, dy; // the highlight's screen position, relative to the first cell's field
    int first_row, first_col;
};

struct Moves : EditorTest, testing::WithParamInterface<Move> {};

// Builds a script of count presses of k followed by the keys in then. Calls nest: times(K_DOWN,
// 12, times(K_UP, 12)) is twelve Downs and then twelve Ups. count must not be negative, as it is
// converted to size_t.
std::vector<int> times(int k, int count, std::vector<int> then = {}) {
    std::vector<int> v(size_t(count), k);
    v.insert(v.end(), then.begin(), then.end());
    return v;
}

} // namespace

// Compares the highlight and the page labels with the case. Twelve Downs on 25 rows, for example,
// lead from row 1 to row 13; a page holds ten rows, so it shows 4..13 and the cursor is on its
// last line: first_row 4, dy 9.
TEST_P(Moves, CursorAndPage) {
    const Move& mv = GetParam();
    problem(mv.m, mv.n);
    // The keys are queued one by one because edit() takes an initializer_list, which a vector
    // cannot be turned into; edit({}) then plays what is already queued.
    for (int k : mv.keys) s.key(k);
    edit({});
    const Geometry g = geom();
    // marked() gives {0, 0} when nothing is highlighted, so a lost cursor fails here too.
    EXPECT_EQ(marked(), (pc::Pos{g.x1 + mv.dx, g.y1 + mv.dy}));
    EXPECT_EQ(first_row(), mv.first_row);
    EXPECT_EQ(first_col(), mv.first_col);
    EXPECT_TRUE(shows_problem());
}

// x2 - x1 of a page of 3 columns is 17, of 10 columns 59: the relation cell is at dx 19 or
// 61, the right-hand side at 23 or 65.
INSTANTIATE_TEST_SUITE_P(
    Keys, Moves,
    testing::Values(
        Move{"Right on the last column enters the relation column",
             4,
             3,
             {K_RIGHT, K_RIGHT, K_RIGHT},
             19,
             0,
             1,
             1},
        Move{"Up on row 1 enters the objective row", 4, 3, {K_UP}, 0, -4, 1, 1},
        Move{"Shift+Up enters it from any row", 4, 3, {K_DOWN, K_DOWN, K_SH_UP}, 0, -4, 1, 1},
        Move{"Enter on the last line goes to its first column",
             4,
             3,
             {K_DOWN, K_DOWN, K_DOWN, K_RIGHT, K_ENTER},
             0,
             3,
             1,
             1},
        Move{"Enter elsewhere goes down a line too", 4, 3, {K_RIGHT, K_ENTER}, 0, 1, 1, 1},
        Move{"PgDn on one page goes to row m", 4, 3, {K_PGDN}, 0, 3, 1, 1},
        Move{"and after Up, Enter comes back to it", 4, 3, {K_PGDN, K_UP, K_ENTER}, 0, 3, 1, 1},
        Move{"PgUp on the first page goes to row 1", 4, 3, {K_DOWN, K_DOWN, K_PGUP}, 0, 0, 1, 1},
        Move{"PgDn shows rows 10..19", 25, 3, {K_PGDN}, 0, 0, 10, 1},
        Move{"a second PgDn rows 16..25", 25, 3, {K_PGDN, K_PGDN}, 0, 0, 16, 1},
        Move{"Ctrl+PgUp then rows 1..10", 25, 3, {K_PGDN, K_PGDN, K_CTRL_PGUP}, 0, 0, 1, 1},
        Move{"Ctrl+PgDn the last page", 25, 3, {K_CTRL_PGDN}, 0, 0, 16, 1},
        Move{"PgDn on the last page goes to row m", 25, 3, {K_CTRL_PGDN, K_PGDN}, 0, 9, 16, 1},
        Move{"Down past the page scrolls by a row", 25, 3, times(K_DOWN, 12), 0, 9, 4, 1},
        Move{"Up past the page scrolls back", 25, 3, times(K_DOWN, 12, times(K_UP, 12)), 0, 0, 1,
             1},
        Move{"PgUp from page 12 shows rows 3..12 on row 3", 25, 3, times(K_DOWN, 20, {K_PGUP}), 0,
             0, 3, 1},
        Move{"PgUp keeps a row that stays on the page", 25, 3,
             times(K_DOWN, 11, times(K_UP, 9, {K_PGUP})), 0, 2, 1, 1},
        Move{"Home and End do nothing on one page", 4, 3, {K_RIGHT, K_HOME, K_END}, 6, 0, 1, 1},
        Move{"Home on the first page does nothing",
             4,
             14,
             {K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_HOME},
             24,
             0,
             1,
             1},
        Move{"End shows the last columns", 4, 14, {K_END}, 54, 0, 1, 5},
        Move{"Home after End comes back", 4, 14, {K_DOWN, K_END, K_HOME}, 0, 1, 1, 1},
        Move{"Right past the page scrolls by a column", 4, 14, times(K_RIGHT, 11), 54, 0, 1, 3},
        Move{"Left past the page scrolls back",
             4,
             14,
             {K_END, K_LEFT, K_LEFT, K_LEFT, K_LEFT, K_LEFT, K_LEFT, K_LEFT, K_LEFT, K_LEFT, K_LEFT,
              K_LEFT},
             0,
             0,
             1,
             3},
        Move{"Tab goes right, not past the page", 4, 3, {K_TAB, K_TAB, K_TAB, K_TAB}, 12, 0, 1, 1},
        Move{"Right on the relation enters the right-hand side",
             4,
             3,
             {K_SH_RIGHT, K_RIGHT},
             23,
             0,
             1,
             1},
        Move{"Down in the relation column moves down",
             25,
             3,
             {K_SH_RIGHT, K_DOWN, K_DOWN},
             19,
             2,
             1,
             1},
        Move{"and scrolls past the page", 25, 3, times(K_DOWN, 9, {K_SH_RIGHT, K_RIGHT, K_DOWN}),
             23, 9, 2, 1},
        Move{"PgDn in the right-hand-side column",
             25,
             3,
             {K_SH_RIGHT, K_RIGHT, K_PGDN},
             23,
             0,
             10,
             1},
        Move{"Left from the relation returns to the cell it came from",
             4,
             3,
             {K_RIGHT, K_SH_RIGHT, K_DOWN, K_LEFT},
             6,
             1,
             1,
             1},
        Move{"Left from the right-hand side returns to the relation",
             4,
             3,
             {K_SH_RIGHT, K_RIGHT, K_LEFT},
             19,
             0,
             1,
             1},
        Move{"Up in the relation column stops at row 1", 4, 3, {K_SH_RIGHT, K_UP}, 19, 0, 1, 1},
        Move{"Enter in the right-hand side stays",
             4,
             3,
             {K_SH_RIGHT, K_RIGHT, K_ENTER},
             23,
             0,
             1,
             1},
        Move{"Right on the objective of column n enters the constant",
             4,
             3,
             {K_UP, K_RIGHT, K_RIGHT, K_RIGHT},
             23,
             -4,
             1,
             1},
        Move{"whatever ends the constant returns to the row",
             4,
             3,
             {K_UP, K_SH_RIGHT, K_ENTER},
             0,
             -4,
             1,
             1},
        Move{"and a Down there too", 4, 3, {K_UP, K_SH_RIGHT, K_DOWN}, 0, -4, 1, 1},
        Move{"Down in the objective row returns to the cells",
             4,
             3,
             {K_UP, K_RIGHT, K_DOWN},
             6,
             0,
             1,
             1},
        Move{"Up in the objective row does nothing", 4, 3, {K_UP, K_UP}, 0, -4, 1, 1},
        Move{"the objective row scrolls the table", 4, 14, {K_UP, K_END, K_DOWN}, 54, 0, 1, 5}),
    [](const testing::TestParamInfo<Move>& i) { return "case" + std::to_string(i.index); });

// One script visits all five kinds of field, and each entry is ended by the movement key after it.
// From b[1] the first Left goes to the relation and the second to the cell in column 2, so the
// next Up lands on c[2] again and Shift+Right goes on to the constant, c[4] for n = 3.
TEST_F(EditorTest, TypedValuesGoWhereTheCursorIs) {
    problem(3, 3);
    s.text("12").key(K_TAB);                            // a[1][1], then a[1][2]
    s.key(K_UP).text("-4").key(K_DOWN);                 // c[2]
    s.key(K_SH_RIGHT).text(">").key(K_RIGHT);           // s[1], then b[1]
    s.text("99").key(K_LEFT).key(K_LEFT);               // back to the cells
    s.key(K_UP).key(K_SH_RIGHT).text("5").key(K_ENTER); // the constant
    edit({});
    const lp::Entered& p = lp::pb.ent;
    EXPECT_EQ(p.a[1][1], 12);
    EXPECT_EQ(p.c[2], -4);
    EXPECT_STREQ(p.s[1], ">=");
    EXPECT_EQ(p.b[1], 99);
    EXPECT_EQ(p.c[4], 5);
    EXPECT_EQ(p.a[1][2], 1002); // passed over, not typed into
    EXPECT_TRUE(shows_problem());
}

// 1e30 is the methods' infinity: typed into any field of the problem it is refused in a box,
// and the field keeps its value; 1e29 is a number like any other.
TEST_F(EditorTest, ANumberFrom1e30OnIsRefusedInEveryField) {
    // One entry for each kind of numeric field, with the keys that lead to it from the first cell.
    const struct {
        const char* where;
        std::vector<int> keys; // from the first cell to the field
        // Returns a reference into the problem, so each call reads the value of that moment. The
        // lambdas must spell out -> double&: left to deduction they would return a plain double,
        // which this function type does not accept.
        std::function<double&()> field;
    } fields[] = {
        {"a cell", {}, []() -> double& { return lp::pb.ent.a[1][1]; }},
        {"the objective", {K_UP}, []() -> double& { return lp::pb.ent.c[1]; }},
        {"the constant", {K_UP, K_SH_RIGHT}, []() -> double& { return lp::pb.ent.c[4]; }},
        {"a right-hand side", {K_SH_RIGHT, K_RIGHT}, []() -> double& { return lp::pb.ent.b[1]; }},
    };
    // Four fields by four values. problem() refills the data in each round, so a 1e29 accepted in
    // one round cannot pass for the result of the next.
    for (const auto& f : fields)
        for (const char* v : {"1e30", "-1e30", "1e32", "1e29"}) {
            SCOPED_TRACE(std::string(f.where) + ", " + v);
            s.clear();
            problem(3, 3);
            // Read after problem() and before the keys are played: 1001 for the cell, 1.25 for the
            // objective, 7 for the constant and 1.5 for the right-hand side.
            const double before = f.field();
            for (int k : f.keys) s.key(k);
            // The number must be taken up before the script runs out, and Home is the key that
            // ends it. On a table of one page Home moves nothing, so the cursor stays at the
            // field.
            s.text(v).key(K_HOME);
            edit({});
            const bool huge = std::string(v) != "1e29";
            // The box is expected for exactly the three values at or beyond 1e30 in magnitude; a y
            // of 0 from find means the text is not on the screen.
            EXPECT_EQ(pc::find("Число вне диапазона").y != 0, huge);
            EXPECT_EQ(f.field(), huge ? before : 1e29);
        }
}

TEST_F(EditorTest, RelationSigns) {
    // Row 1 starts with "<=", so the "a" case expects the old relation to survive. One typed
    // character stands for the whole two-character sign, and a space is stored as " =".
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{">", ">="}, {"=", "=="}, {" ", " ="}, {"<", "<="}, {"a", "<="}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        s.clear();
        problem(4, 3);
        s.key(K_SH_RIGHT).text(c.typed).key(K_ENTER);
        edit({});
        EXPECT_STREQ(lp::pb.ent.s[1], c.stored);
        // The entry ended and the cursor went down a row: "a" is no sign and is ignored.
        EXPECT_EQ(marked(), (pc::Pos{geom().x2 + 2, 12}));
    }
}

// Row 3 starts with ">=", so finding "<=" proves that the sign was stored. There is no row below
// for Enter to go to, so the highlight stays on screen row 13, which is 11 + 2.
TEST_F(EditorTest, SignOnThePagesLastLineStays) {
    problem(3, 3);
    edit({K_DOWN, K_DOWN, K_SH_RIGHT, '<', K_ENTER});
    EXPECT_STREQ(lp::pb.ent.s[3], "<=");
    EXPECT_EQ(marked(), (pc::Pos{geom().x2 + 2, 13}));
}

TEST_F(EditorTest, EscFromEveryModeCommitsAndWritesTheWorkingCopy) {
    // Esc is pressed in turn from the cells, the objective row, the constant, the relation column
    // and the right-hand side.
    const std::vector<int> ways[] = {{K_ESC},
                                     {K_UP, K_ESC},
                                     {K_UP, K_SH_RIGHT, K_ESC},
                                     {K_SH_RIGHT, K_ESC},
                                     {K_SH_RIGHT, K_RIGHT, K_ESC}};
    for (const auto& keys : ways) {
        SCOPED_TRACE(keys.size());
        // Without this, a file left by the previous round would satisfy the checks below even if
        // this round wrote nothing.
        std::remove("analis.lp");
        s.clear();
        problem(3, 4);
        // Leaving the editor must overwrite both planted values: w_oppl goes back to 0, and b0[2]
        // becomes b[2], which is 2.5.
        lp::pb.w_oppl = 1;
        lp::pb.b0[2] = -1;
        for (int k : keys) s.key(k);
        EXPECT_TRUE(edit({})); // the editor returned: the script did not run out
        const lp::Problem& p = lp::pb;
        EXPECT_EQ(p.w_oppl, 0);
        // The right-hand side must be found in b0 and also in tableau column n + 1, here 5. Row 0
        // is checked along with the three constraint rows.
        for (int k = 0; k <= 3; ++k) {
            EXPECT_EQ(p.b0[k], p.b[k]);
            EXPECT_EQ(p.a[k][5], p.b[k]);
        }
        EXPECT_EQ(testfs::slurp("analis.lp"), lp::write_problem(p));
        // The check above compares the file with the writer's own output and would not notice a
        // change of format. This one pins a line of it: the goal, m, n, their spacing and the CR
        // LF ending.
        EXPECT_NE(testfs::slurp("analis.lp").find("    max       3       4 \r\n"),
                  std::string::npos);
    }
}

// The editor edits the problem as entered and lays the tableau from it only when it is left;
// the tableau viewer's page and position are no concern of it.
TEST_F(EditorTest, EditsTheProblemAsEnteredAndLaysTheTableauOnLeaving) {
    // Takes seven viewer fields at once so that they can be compared as one value. It reads
    // ui::geo at the time of the call.
    auto view = [] {
        const ui::Geom& g = ui::geo;
        return std::array{g.lw, g.nt, g.mt, g.xh, g.yh, g.first_col, g.key_str};
    };
    // The same typing is done twice, once with the editor still open at the end and once after
    // Esc, to show which of the two lays the tableau.
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left" : "open");
        s.clear();
        problem(3, 3);
        // Makes the tableau differ from the entered problem, where this cell is 1001. The -5 must
        // survive while the editor is open and give way to 42 when it is left.
        lp::pb.a[1][1] = -5; // as a method left it
        // None of these sizes fits a 3 x 3 table, so an editor that put its own layout into
        // ui::geo would be noticed.
        ui::geo.lw = 6, ui::geo.nt = 7, ui::geo.mt = 4, ui::geo.xh = 20, ui::geo.yh = 9;
        ui::geo.first_col = 3, ui::geo.key_str = 2;
        // Must come after the assignments above and before edit().
        const auto before = view();
        if (leave)
            edit({'4', '2', K_ESC});
        else
            edit({'4', '2', K_TAB});
        EXPECT_EQ(lp::pb.ent.a[1][1], 42);
        EXPECT_EQ(lp::pb.a[1][1], leave ? 42 : -5);
        EXPECT_EQ(view(), before);
    }
}

TEST_F(EditorTest, TypedDataBecomeTheProblemAsEntered) {
    problem(2, 2);
    edit({'4', '2', K_ESC});
    EXPECT_EQ(lp::pb.ent.a[1][1], 42);
    // The file is read into a fresh Problem, so the values checked come from the disk and not from
    // lp::pb.
    lp::Problem q;
    ASSERT_TRUE(lp::read_problem(q, testfs::slurp("analis.lp")));
    EXPECT_EQ(q.a[1][1], 42);
    EXPECT_EQ(q.c[3], 7); // the constant term
}

TEST_F(EditorTest, AWorkingCopyThatCannotBeWrittenSaysWhyAndKeepsTheData) {
    // A directory of that name blocks the write even for root, whom file permissions would not
    // stop.
    mkdir("analis.lp", 0755); // in its way whoever runs the test
    problem(2, 2);
    edit({'4', '2', K_ESC});
    EXPECT_NE(pc::find("analis.lp не записан").y, 0);
    EXPECT_EQ(lp::pb.ent.a[1][1], 42);
    EXPECT_EQ(lp::pb.m, 2);
}

TEST_F(EditorTest, PreviewDrawsAndReturnsWithoutAKey) {
    problem(3, 4);
    // With newcol set, edit_problem() draws the table and returns without waiting for a key, so
    // the empty script is enough for edit() to report a return.
    ed::newcol = 1;
    const bool returned = edit({});
    // The flag is a global that outlives this test; left at 1, it would make later tests' editors
    // return at once.
    ed::newcol = 0;
    EXPECT_TRUE(returned);
    EXPECT_EQ(marked(), (pc::Pos{geom().x1, 11}));
    EXPECT_EQ(txt(geom().x1, 11, 5), " 1001");
    // Drawing a preview must not write the working copy, unlike leaving the editor with Esc.
    EXPECT_FALSE(testfs::slurp("analis.lp").size());
}

// Rows and columns appended and deleted.

TEST_F(EditorTest, InsAppendsARowBelowTheLast) {
    // The goal decides the relation a new row gets: "<=" for a maximum, ">=" for a minimum.
    for (const char* tip : {"max", "min"}) {
        SCOPED_TRACE(tip);
        s.clear();
        problem(3, 3, tip);
        // Down comes first so that the cursor is on row 2, away from both the first row and the
        // new one; staying put then means screen row 12.
        edit({K_DOWN, K_INS});
        EXPECT_EQ(lp::pb.ent.m, 4);
        // The second letter is enough to tell "min" from "max".
        EXPECT_STREQ(lp::pb.ent.s[4], tip[1] == 'i' ? ">=" : "<=");
        EXPECT_EQ(txt(geom().left, 15, 1), "└");       // the bottom border a line lower
        EXPECT_EQ(marked(), (pc::Pos{geom().x1, 12})); // the cursor stays
        EXPECT_TRUE(shows_problem());
    }
}

// Eleven rows do not fit a page of ten, so the page moves to rows 2..11 to bring the new row into
// view.
TEST_F(EditorTest, InsOnAFullPageShowsTheLastPage) {
    problem(10, 3);
    edit({K_INS});
    EXPECT_EQ(lp::pb.ent.m, 11);
    EXPECT_EQ(first_row(), 2);
    EXPECT_EQ(marked(), (pc::Pos{geom().x1, 11})); // row 1 left the page: its top line
    EXPECT_TRUE(shows_problem());
}

TEST_F(EditorTest, Refusals) {
    // Each size is at a limit, 60 rows or 120 columns at the top and one of either at the bottom,
    // and the key tries to go past it. The leading blanks belong to the message lines and are
    // searched for with them.
    const struct {
        int m, n;
        int key;
        const char *l1, *l2;
    } cases[] = {
        {60, 3, K_INS, "    Превышение допустимого", "        числа ограничений"},
        {3, 120, K_SH_INS, "    Превышение допустимого", "  числа основных переменных"},
        {1, 3, K_DEL, "      Невозможно   удалить", "       последнюю  строку"},
        {3, 1, K_SH_DEL, "      Невозможно   удалить", "       последний  столбец"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.l2);
        s.clear();
        problem(c.m, c.n);
        edit({c.key});
        EXPECT_NE(pc::find(c.l1).y, 0);
        EXPECT_NE(pc::find(c.l2).y, 0);
        s.clear();
        s.key(K_ENTER); // the box goes, the editor goes on with nothing changed
        edit({});
        EXPECT_EQ(lp::pb.ent.m, c.m);
        EXPECT_EQ(lp::pb.ent.n, c.n);
        EXPECT_TRUE(shows_problem());
    }
}

// The values name the row they came from, so 3001 in row 2 shows that the row below moved up. Its
// relation must move with it: rows 3 and 4 had ">=" and "<=".
TEST_F(EditorTest, DelRenumbersTheRowsBelow) {
    problem(4, 3);
    edit({K_DOWN, K_DEL});
    const lp::Entered& p = lp::pb.ent;
    ASSERT_EQ(p.m, 3);
    EXPECT_EQ(p.a[2][1], 3001); // the former row 3, with its own relation
    EXPECT_STREQ(p.s[2], ">=");
    EXPECT_EQ(p.a[3][1], 4001);
    EXPECT_STREQ(p.s[3], "<=");
    EXPECT_EQ(marked(), (pc::Pos{geom().x1, 12}));
    EXPECT_TRUE(shows_problem());
}

// PgDn on a single page goes to row 4. Once that is deleted the cursor has to step back to row 3,
// on screen row 13.
TEST_F(EditorTest, DelOnTheLastRowMovesTheCursorUp) {
    problem(4, 3);
    edit({K_PGDN, K_DEL});
    EXPECT_EQ(lp::pb.ent.m, 3);
    EXPECT_EQ(marked(), (pc::Pos{geom().x1, 13}));
    EXPECT_TRUE(shows_problem());
}

// With 11 rows left a page starting at 3 would end one row past the problem, so it moves back to
// 2..11. The highlight keeps its screen line and therefore changes row.
TEST_F(EditorTest, DelOnTheLastPageShowsTheRowBefore) {
    problem(12, 3);
    edit({K_CTRL_PGDN, K_DOWN, K_DOWN, K_DEL}); // rows 3..12, the cursor on row 5
    EXPECT_EQ(lp::pb.ent.m, 11);
    EXPECT_EQ(first_row(), 2);
    // Row 5 now holds the former row 6. Column 2 is looked at because a[6][1] is zero: 6 + 1 is a
    // multiple of 7.
    EXPECT_EQ(lp::pb.ent.a[5][2], 6002);
    EXPECT_EQ(marked(), (pc::Pos{geom().x1, 13})); // its line, now row 4
    EXPECT_TRUE(shows_problem());
}

// Rows 1..10 still exist after the deletion, so the page stays where it is and the former row 11
// comes in at the bottom as row 10.
TEST_F(EditorTest, DelOnAFullPageThatIsNotTheLast) {
    problem(12, 3);
    edit({K_DOWN, K_DEL});
    EXPECT_EQ(lp::pb.ent.m, 11);
    EXPECT_EQ(first_row(), 1);
    EXPECT_EQ(marked(), (pc::Pos{geom().x1, 12})); // row 2, the former row 3
    EXPECT_TRUE(shows_problem());
}

// The constant is kept in c[n + 1], so a third column needs c[3] for itself: the 7 moves to c[4]
// and the new column starts with zeros.
TEST_F(EditorTest, ShiftInsWidensTheTableAndMovesTheConstant) {
    problem(3, 2);
    edit({K_RIGHT, K_SH_INS});
    const lp::Entered& p = lp::pb.ent;
    ASSERT_EQ(p.n, 3);
    EXPECT_EQ(p.c[3], 0);
    EXPECT_EQ(p.c[4], 7);
    EXPECT_EQ(p.a[1][3], 0);
    EXPECT_EQ(geom().left, 23); // three columns left
    // The cursor is still on column 2, but geom() now gives an x1 three cells further left, so the
    // highlight has moved on the screen.
    EXPECT_EQ(marked(), (pc::Pos{geom().x1 + 6, 11}));
    EXPECT_TRUE(shows_problem());
}

// Here the cursor goes to the new column, while Ins on a full page leaves it on the top line. The
// last field of the page starts at x2 - 5, being 6 cells wide.
TEST_F(EditorTest, ShiftInsOnAFullPageShowsTheNewColumn) {
    problem(3, 10);
    edit({K_SH_INS});
    EXPECT_EQ(lp::pb.ent.n, 11);
    EXPECT_EQ(first_col(), 2);
    EXPECT_EQ(marked(), (pc::Pos{geom().x2 - 5, 11}));
    EXPECT_TRUE(shows_problem());
}

// All columns to the right move one place left, the constant included: 1002 arrives in column 1
// and the 7 goes from c[4] to c[3].
TEST_F(EditorTest, ShiftDelOnColumnOneKeepsTheCursorThere) {
    problem(3, 3);
    edit({K_SH_DEL});
    const lp::Entered& p = lp::pb.ent;
    ASSERT_EQ(p.n, 2);
    EXPECT_EQ(p.a[1][1], 1002);
    EXPECT_EQ(p.c[3], 7); // the constant term moved with the columns
    EXPECT_EQ(marked(), (pc::Pos{geom().x1, 11}));
    EXPECT_TRUE(shows_problem());
}

// Ten columns fill the screen from 2 to 79; nine take 5 to 76. The three cells freed on each side
// must be blank, which shows_problem() checks.
TEST_F(EditorTest, ShiftDelOnAFullWidthTableLeavesTheWorkAreaBlank) {
    problem(10, 10);
    // Nine Rights reach column 10, the last one, so after the deletion the cursor has to step back
    // to x9, 6 * 8 = 48 cells from the first.
    for (int k = 0; k < 9; ++k) s.key(K_RIGHT);
    edit({K_SH_DEL});
    EXPECT_EQ(lp::pb.ent.n, 9);
    EXPECT_EQ(marked(), (pc::Pos{geom().x1 + 48, 11})); // on x9
    EXPECT_TRUE(shows_problem());
}

// The bottom border moves up from row 21 to row 20, right above the message separator on row 22,
// which has to stay in place.
TEST_F(EditorTest, DelOnATenRowTableLeavesTheWorkAreaBlank) {
    problem(10, 4);
    edit({K_DEL});
    EXPECT_EQ(lp::pb.ent.m, 9);
    EXPECT_TRUE(shows_problem()); // row 21 no longer holds the table, nor the separator
}

// Whatever keys were pressed, the screen shows the problem as it now stands: every block
// move left the right text in the right place.
struct Storm : EditorTest, testing::WithParamInterface<std::tuple<int, int, unsigned>> {};

// Plays 300 random keys, then checks the table against the problem and the cursor against the
// places where it may stand.
TEST_P(Storm, TheTableAlwaysShowsTheProblem) {
    const auto [m, n, seed] = GetParam();
    problem(m, n);
    // A fixed seed makes a failure repeatable. The sequence of mt19937 is set by the C++ standard,
    // and taking a remainder avoids the library distributions, whose results may differ between
    // implementations.
    std::mt19937 rng(seed);
    // Esc is left out on purpose of the run: it would leave the editor and the remaining keys
    // would go unplayed. The digit and the signs put fields into the middle of an entry.
    const int keys[] = {K_RIGHT,   K_LEFT,    K_UP,        K_DOWN,      K_PGUP,  K_PGDN,
                        K_HOME,    K_END,     K_CTRL_PGUP, K_CTRL_PGDN, K_ENTER, K_TAB,
                        K_INS,     K_DEL,     K_SH_INS,    K_SH_DEL,    K_SH_UP, K_SH_RIGHT,
                        K_SH_LEFT, K_SH_DOWN, '7',         '>',         '='};
    for (int step = 0; step < 300; ++step) s.key(keys[rng() % std::size(keys)]);
    s.key(K_ENTER); // ends a field being typed into, or a refusal's box
    edit({});
    const lp::Problem& p = lp::pb;
    // Must hold before the cursor is judged, since the bounds below come from the same geometry.
    // Insertions and deletions may have changed the size, so geom() is called after the run.
    ASSERT_TRUE(shows_problem()) << p.m << " x " << p.n;
    const Geometry g = geom();
    const pc::Pos at = marked();
    // In the cells the highlight must start exactly at a field, a multiple of 6 from x1, and lie
    // within the page.
    const bool in_cells =
        at.x >= g.x1 && at.x <= g.x2 && (at.x - g.x1) % 6 == 0 && at.y >= g.y1 && at.y <= g.y2;
    // Row 7 holds the objective's fields, at the same steps of 6, and the constant at x2 + 6.
    const bool in_objective = at.y == g.y1 - 4 && ((at.x - g.x1) % 6 == 0 || at.x == g.x2 + 6);
    // The relation is highlighted at x2 + 2 and the right-hand side at x2 + 6, on a line that
    // holds a row. A missing highlight, {0, 0}, fits none of the three places.
    const bool in_columns = (at.x == g.x2 + 2 || at.x == g.x2 + 6) && at.y >= g.y1 && at.y <= g.y2;
    EXPECT_TRUE(in_cells || in_objective || in_columns) << at.x << ", " << at.y;
}

// Makes 5 * 5 * 3 = 75 runs. The sizes cover a single row or column, where deletion is refused,
// tables smaller than a page, exactly full pages of 10, and tables that have to scroll.
INSTANTIATE_TEST_SUITE_P(Sizes, Storm,
                         testing::Combine(testing::Values(1, 4, 10, 13, 25),
                                          testing::Values(1, 3, 10, 14, 30),
                                          testing::Values(1u, 2u, 3u)));
