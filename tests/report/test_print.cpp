// The print file: page header, solution report, model printout; and the solution on screen.
#include "../common/files.h"
#include "../common/fixture.h"
#include "../common/print_capture.h"
#include "model/files.h"
#include "report/print.h"
#include "report/printout.h"
#include "report/solution.h"
#include "solver/methods.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>

using namespace ui;

namespace {

// The tests here check two outputs of the same solution data: the text sent to the print file and
// the table drawn on the screen. Most fill lp::pb by hand, call a report routine, then compare
// captured text or screen rows character by character. The capture must be open before anything is
// printed, and lp::pb must be filled before the report runs, since the reports take their numbers
// from it.
struct Print : UiTest {
    PrintCapture print;
    // The base set-up comes first and the capture last. The time zone is fixed in between because
    // the page header prints a local date and time, which would otherwise differ between machines;
    // tzset makes the new TZ take effect.
    void SetUp() override {
        UiTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        print.open();
    }
    std::string printed() { return print.text(); }
    // Builds a finished solution without running a solver. Values are halves of the index, so each
    // row shows which variable it holds: x7 is 3.5.
    void vars(int n) {
        // Setting ent.n equal to n makes every column one of the problem's own, so none gets a
        // mark. With m = 1 the row after the constraints is row 2.
        lp::pb.m = 1, lp::pb.n = lp::pb.ent.n = int16_t(n);
        for (int j = 1; j <= n; ++j) lp::pb.xopt[j] = double(j) / 2;
        // The criterion sits in row m + 1, column n + 1. The value 12.5 is exact in binary, so its
        // printed form has no rounding noise.
        lp::pb.a[2][n + 1] = 12.5f;
        lp::pb.sol = lp::Sol::optimal;
    }
    // Newlines are dropped and a final newline adds no empty element, so back() is the last line
    // really printed.
    static std::vector<std::string> lines(const std::string& t) {
        std::vector<std::string> v;
        std::istringstream in(t);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
};

// The solution on the screen, 14 lines high: x0 = (80 - 23) / 2 = 28, y0 = 4; lines from
// row 7. Keys move the mark, which ends on the last line.
struct Shown {
    const char* name;
    std::vector<int> keys;
    // Row 3 holds the criterion, row 4 the top of the frame, and rows 7 to 20 the fourteen visible
    // variables.
    const char* rows; // from row 3
};
// Lets a failed test report the case by name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& o, const Shown& c) { return o << c.name; }

struct PrintScreen : Print, ::testing::WithParamInterface<Shown> {};

// With 20 variables and 14 rows, End leaves x7 to x20 in view. From x1, thirteen Downs reach x14
// on the bottom row; the fourteenth has to scroll, giving x2 to x15.
const Shown screens[] = {
    {"EndJumpsToTheLast", {K_END}, R"(
                            Критерий: 12.5
                           ┌──────────┬──────────┐
                           │Переменная│ Значение │
                           ├──────────┼──────────┤
                           │   x7     │      3.5 │
                           │   x8     │        4 │
                           │   x9     │      4.5 │
                           │   x10    │        5 │
                           │   x11    │      5.5 │
                           │   x12    │        6 │
                           │   x13    │      6.5 │
                           │   x14    │        7 │
                           │   x15    │      7.5 │
                           │   x16    │        8 │
                           │   x17    │      8.5 │
                           │   x18    │        9 │
                           │   x19    │      9.5 │
                           │   x20    │       10 │
                           └──────────┴──────────┘
)"},
    {"DownOnTheLastLineScrollsByOne",
     {K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN,
      K_DOWN, K_DOWN, K_DOWN},
     R"(
                            Критерий: 12.5
                           ┌──────────┬──────────┐
                           │Переменная│ Значение │
                           ├──────────┼──────────┤
                           │   x2     │        1 │
                           │   x3     │      1.5 │
                           │   x4     │        2 │
                           │   x5     │      2.5 │
                           │   x6     │        3 │
                           │   x7     │      3.5 │
                           │   x8     │        4 │
                           │   x9     │      4.5 │
                           │   x10    │        5 │
                           │   x11    │      5.5 │
                           │   x12    │        6 │
                           │   x13    │      6.5 │
                           │   x14    │        7 │
                           │   x15    │      7.5 │
                           └──────────┴──────────┘
)"},
};

} // namespace

TEST_F(Print, PageHeaderNumbersPagesAcrossTheRun) {
    lp::pb.name_task = "plan";
    ASSERT_TRUE(rep::print_begin());
    rep::newpage(73, "Решение задачи линейного программирования"_cp);
    rep::newpage(90, "T");
    ASSERT_TRUE(rep::print_end());
    auto l = lines(printed());
    // Each page header is five lines, so two make ten; the check also guards the indexing below.
    ASSERT_GE(l.size(), 10u);
    std::string rule;
    // The rule character takes three bytes in UTF-8, which is why line sizes in these tests are
    // multiplied by 3.
    for (int k = 0; k < 73; ++k) rule += "─";
    EXPECT_EQ(l[0], rule);
    EXPECT_EQ(l[1], " Задача:     plan" + std::string(47, ' ') + "Стр. 1");
    EXPECT_EQ(l[2], " Дата  :  1. 1.27"); // the script's clock: 1 January 2027
    EXPECT_EQ(l[3], " Время :  0: 0: 0");
    // The title is centred in the width asked for: it has 41 characters, and (73 - 41) / 2 = 16.
    EXPECT_EQ(l[4], std::string(16, ' ') + "Решение задачи линейного программирования");
    EXPECT_EQ(l[5].size(), 80u * 3); // min(90, page width)
    EXPECT_NE(l[6].find("Стр. 2"), std::string::npos);
    EXPECT_EQ(cfg.num_page, 2);
}

TEST_F(Print, SolutionWithoutNamesThreeBlocksAPage) {
    vars(3);
    rep::prisolu(3);
    auto l = lines(printed());
    // a blank line, the header (5 lines), the criterion, then the table
    EXPECT_EQ(l[6], " Критерий: 12.5");
    EXPECT_EQ(l[7], "┌──────────┬──────────┐");
    EXPECT_EQ(l[8], "│Переменная│ Значение │");
    EXPECT_EQ(l[10], "│   x1     │      0.5 │");
    EXPECT_EQ(l[12], "│   x3     │      1.5 │");
    EXPECT_EQ(l[13], "└──────────┴──────────┘");
    // The single block is 23 characters wide, so here the rule is wider than the table.
    EXPECT_EQ(l.back().size(), 41u * 3); // the last rule line: at least 41 wide
}

TEST_F(Print, SixtyVariablesInTwoBlocksWithNames) {
    vars(60);
    // A nonzero lenx brings in the name column. The names need less room than the heading, so the
    // heading's 12 characters set the width: 12 and a border make 13, and 23 + 13 = 36.
    lp::pb.lenx = 5;
    for (int j = 1; j <= 60; ++j) lp::pb.namex[j] = "v" + std::to_string(j);
    rep::prisolu(60);
    auto l = lines(printed());
    // wn = 13, wt = 36: two blocks of 56 side by side
    EXPECT_EQ(l[8], "│Переменная│Наименование│ Значение │  │Переменная│Наименование│ Значение │");
    EXPECT_EQ(l[10], "│   x1     │ v1         │      0.5 │  │   x57    │ v57        │     28.5 │");
    // The second block holds 60 - 56 = 4 variables, so from the fifth row on its cells are blank
    // but keep their borders.
    EXPECT_EQ(l[14], "│   x5     │ v5         │      2.5 │  │          │            │          │");
    EXPECT_EQ(l[65], "│   x56    │ v56        │       28 │  │          │            │          │");
    EXPECT_EQ(l[66], "└──────────┴────────────┴──────────┘  └──────────┴────────────┴──────────┘");
}

TEST_F(Print, PageTooNarrowForOneBlock) {
    vars(2);
    // One block without names needs 23 places, so 20 cannot hold it. The refusal has to come
    // before the page header, or the print would not be empty.
    cfg.width_page = 20;
    rep::prisolu(2);
    EXPECT_EQ(pc::find(" Мала ширина ( 20 ) страницы "), (pc::Pos{2, 23}));
    EXPECT_EQ(printed(), "");
}

TEST_F(Print, ModelOfTheWorkedExample) {
    lp::Problem& p = lp::pb;
    std::strcpy(p.tip, "max");
    p.m = 2, p.n = 3;
    // Element 0 is filler, as the problem's arrays count from 1. The zero in a2 is there to show
    // that a zero coefficient prints as a blank cell.
    double c[] = {0, 3, 2, 4, 0}, a1[] = {0, 1, 1, 2}, a2[] = {0, 2, 0, 3};
    std::copy(c, c + 5, p.c);
    std::copy(a1, a1 + 4, p.a[1]);
    std::copy(a2, a2 + 4, p.a[2]);
    std::strcpy(p.s[1], "<="), std::strcpy(p.s[2], ">=");
    p.b[1] = 4, p.b[2] = 5;
    lp::primod(p.c, p.n);
    std::string t = printed();
    // The expected text is sought as one unbroken run, so the page header before it does not
    // matter while line order and spacing do.
    EXPECT_NE(t.find("Тип критерия: max                Число ограничений: 2\n"
                     "                                 Число переменных: 3\n"
                     "\n"
                     "   F         3        2        4  \n"
                     "┌─────┬───────────────────────────┬────┬──────────┐\n"
                     "│     │    x1       x2       x3   │огр.│ св.члены │\n"
                     "├─────┼───────────────────────────┼────┼──────────┤\n"
                     "│ y1  │      1        1        2  │ <= │        4 │\n"
                     "│ y2  │      2                 3  │ >= │        5 │\n"
                     "└─────┴───────────────────────────┴────┴──────────┘\n"),
              std::string::npos)
        << t;
}

TEST_F(Print, ModelInColumnBlocksAndPages) {
    lp::Problem& p = lp::pb;
    std::strcpy(p.tip, "min");
    p.m = 60, p.n = 12;
    for (int i = 1; i <= 60; ++i) std::strcpy(p.s[i], "<=");
    lp::primod(p.c, p.n);
    std::string t = printed();
    size_t pages = 0;
    // Restarting one byte past each match steps over it, so each page number is counted once.
    for (size_t k = t.find("Стр."); k != std::string::npos; k = t.find("Стр.", k + 1)) ++pages;
    EXPECT_EQ(pages, 6u); // three blocks (5, 5, 2 columns), two pages each (56 + 4 rows)
    size_t sizes = 0;
    for (size_t k = t.find("Число ограничений"); k != std::string::npos;
         k = t.find("Число ограничений", k + 1))
        ++sizes;
    EXPECT_EQ(sizes, 2u); // on the first block's pages only
    size_t relcols = 0;
    for (size_t k = t.find("огр."); k != std::string::npos; k = t.find("огр.", k + 1)) ++relcols;
    EXPECT_EQ(relcols, 2u); // the last block's pages only
    // The last row must survive the page break after row 56.
    EXPECT_NE(t.find("│ y60 │"), std::string::npos);
}

TEST_P(PrintScreen, TwentyVariables) {
    vars(20);
    for (int k : GetParam().keys) s.key(k);
    // The keys hold no Esc, so the script runs out while the solution is still shown; play returns
    // false and the screen stays as the last key left it.
    EXPECT_FALSE(play([] { rep::solution(); }));
    expect_rows(3, GetParam().rows); // no names: two columns
    // The upper four bits of an attribute are the background. Row 20 is the last table row, where
    // both cases leave the mark.
    EXPECT_EQ(attr(30, 20) >> 4, cfg.fon_mark);
}
// These names become part of the test names, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Print, PrintScreen, ::testing::ValuesIn(screens),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Print, SolutionOnTheScreenTakesEveryMoveAndEsc) {
    vars(1);
    // With one variable the mark has nowhere to go, so each move must be harmless. Esc comes last,
    // and play returning true shows that the solution closed.
    s.keys({K_PGDN, K_END, K_PGUP, K_HOME, K_ESC});
    EXPECT_TRUE(play([] { rep::solution(); }));
}

// min 3x1 + 2x2 with x1 + x2 >= 4, x1 + 3x2 >= 6, x1 <= 5: the slacks x3, x4, x5 and the
// artificial x6, x7 follow the problem's own x1, x2, each marked for what it is, on the screen
// and in print; a names file's name beyond the problem's own variables names none of them.
TEST_F(Print, TheMethodsColumnsAreMarkedForWhatTheyAre) {
    lp::Problem& p = lp::pb;
    ASSERT_TRUE(lp::read_problem(p, testfs::slurp(LPD_TEST_DATA "/corpus/min_two_ge.lp")));
    ASSERT_EQ(lp::solve(p, lp::Method::primal), lp::End::optimal);
    // Two own variables, three slacks and two artificial ones. At x = (0, 4) the criterion is 2 *
    // 4 = 8 and the slacks are 4 - 4 = 0, 12 - 6 = 6 and 5 - 0 = 5.
    ASSERT_EQ(p.n, 7);
    s.key(K_ESC);
    EXPECT_TRUE(play([] { rep::solution(); }));
    expect_rows(6, R"(
                            Критерий: 8
                           ┌──────────┬──────────┐
                           │Переменная│ Значение │
                           ├──────────┼──────────┤
                           │   x1     │        0 │
                           │   x2     │        4 │
                           │   x3  доп│        0 │
                           │   x4  доп│        6 │
                           │   x5  доп│        5 │
                           │   x6  иск│        0 │
                           │   x7  иск│        0 │
                           └──────────┴──────────┘
)");
    p.lenx = 6;
    // The third name is given on purpose: column 3 is a slack, and its name cell must stay blank
    // in the rows below.
    for (int j = 1; j <= 3; ++j) p.namex[j] = "name" + std::to_string(j);
    rep::prisolu(p.n);
    auto l = lines(printed());
    ASSERT_GE(l.size(), 18u);
    EXPECT_EQ(l[8], "│Переменная│Наименование│ Значение │");
    const char* rows[] = {
        "│   x1     │ name1      │        0 │", "│   x2     │ name2      │        4 │",
        "│   x3  доп│            │        0 │", "│   x4  доп│            │        6 │",
        "│   x5  доп│            │        5 │", "│   x6  иск│            │        0 │",
        "│   x7  иск│            │        0 │",
    };
    for (int k = 0; k < 7; ++k) EXPECT_EQ(l[size_t(10 + k)], rows[k]);
}

// A three-digit column number keeps a blank before its mark inside the column's ten places.
TEST_F(Print, AMarkBesideAThreeDigitColumn) {
    vars(102);
    // Replaces the ent.n that vars set. Columns past ent.n up to n1 are slacks and those past n1
    // artificial, so x100, x101 and x102 fall one on each side of the two borders.
    lp::pb.ent.n = 100, lp::pb.n1 = 101;
    rep::prisolu(102);
    const std::string t = printed();
    EXPECT_NE(t.find("│   x100   │       50 │"), std::string::npos) << t;
    // The indent shrinks from three blanks to two: 2 + 4 for x101, a blank and the three-letter
    // mark fill ten places.
    EXPECT_NE(t.find("│  x101 доп│     50.5 │"), std::string::npos) << t;
    EXPECT_NE(t.find("│  x102 иск│       51 │"), std::string::npos) << t;
}

// A criterion or a value of -0 is printed and shown as 0.
TEST_F(Print, ANegativeZeroReadsAsZero) {
    vars(2);
    lp::pb.xopt[1] = -0.0;
    // With m = 1 and n = 2 this is the criterion's cell. Since -0.0 compares equal to 0, the sign
    // can be caught in the text but not by comparing numbers.
    lp::pb.a[2][3] = -0.0;
    rep::prisolu(2);
    auto l = lines(printed());
    ASSERT_GE(l.size(), 12u);
    EXPECT_EQ(l[6], " Критерий: 0");
    EXPECT_EQ(l[10], "│   x1     │        0 │");
    s.key(K_ESC);
    EXPECT_TRUE(play([] { rep::solution(); }));
    // The blank after the 0 is part of the search, so a longer number starting with 0 would not
    // match.
    EXPECT_EQ(pc::find("Критерий: 0 "), (pc::Pos{29, 9}));
    EXPECT_EQ(txt(29, 13, 21), "   x1     │        0 ");
}
