// Other tools' files: the MPS and LP readers on their edge cases and on the netlib originals,
// every writer read back, and the way into the program's form and back to the columns.
#include "../common/files.h"
#include "model/files.h"
#include "model/formats.h"
#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace lp;

namespace {

// Stands for an open side of a row or column range. Infinities of one sign compare equal, so the
// exact EXPECT_EQ checks below can be used on limits without a special case.
constexpr double inf = std::numeric_limits<double>::infinity();

// The path ends in a slash, so callers append a file name or "mps/" plus a name directly.
std::string corpus() { return std::string(LPD_TEST_DATA) + "/corpus/"; }

// Lists the reference problems in the corpus directory itself; the MPS originals lie in its mps/
// subdirectory and are not listed. If the directory cannot be opened the list is empty, and a loop
// over it would check nothing, so the caller must assert a minimum count first.
std::vector<std::string> corpus_lp() {
    std::vector<std::string> v;
    DIR* d = opendir(corpus().c_str());
    if (!d) return v;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // The length test comes first because size() - 3 is unsigned and would wrap on a shorter
        // name. It also drops a file called just ".lp".
        if (n.size() > 3 && n.substr(n.size() - 3) == ".lp") v.push_back(n);
    }
    closedir(d);
    // readdir gives no particular order; sorting makes the run and its failure messages come in
    // the same order on each machine.
    std::sort(v.begin(), v.end());
    return v;
}

// The coefficient of a named column in row i.
double coef(const General& g, size_t i, const std::string& col) {
    // Sums over the row's entries, so a column that has no entry gives 0, and a column entered
    // twice gives the total. A check against 0 therefore cannot tell a missing entry from a stored
    // zero, and where a single merged entry matters the row's size has to be checked as well.
    double s = 0;
    for (auto [j, v] : g.a[i])
        if (g.cols[size_t(j)] == col) s += v;
    return s;
}

// Gives the 0-based index of the first column with this name, or size_t(-1) when there is none.
// That value is larger than any real index, so callers must check it against cols.size() before
// indexing.
size_t col_of(const General& g, const std::string& name) {
    auto it = std::find(g.cols.begin(), g.cols.end(), name);
    return it == g.cols.end() ? size_t(-1) : size_t(it - g.cols.begin());
}

// A fixed-MPS record: fields 1 to 6 at their columns.
std::string card(const std::vector<std::string>& f) {
    // Start columns count from 1, so a line is padded to at[k] - 1 characters before field k goes
    // on. {"UP", "BND", "X1", "4"} puts UP at column 2, BND at 5, X1 at 15 and 4 at 25. An empty
    // string leaves its field blank. At most six fields may be passed, and one that runs past the
    // next used start is cut by the resize.
    static const size_t at[] = {2, 5, 15, 25, 40, 50};
    std::string l;
    for (size_t k = 0; k < f.size(); ++k) {
        if (f[k].empty()) continue;
        l.resize(at[k] - 1, ' ');
        l += f[k];
    }
    return l + "\n";
}

// Compares two general forms exactly: doubles bit for bit apart from the sign of zero, and
// columns, rows and the entries within a row in the same order. It suits two reads of one problem
// or a writer that keeps full precision; fixed MPS output, which rounds to its columns, needs
// tolerances instead.
void expect_same(const General& a, const General& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.max, b.max);
    EXPECT_EQ(a.cols, b.cols);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.c0, b.c0);
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.row_lo, b.row_lo);
    EXPECT_EQ(a.row_hi, b.row_hi);
    EXPECT_EQ(a.col_lo, b.col_lo);
    EXPECT_EQ(a.col_hi, b.col_hi);
}

// Walks the string one decoded character at a time, taking a length of 0 or less from the decoder
// as a failure. An empty string passes. Used on refusal reasons, which can quote pieces of a
// damaged file.
bool valid_utf8(const std::string& s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    char32_t u;
    for (size_t i = 0; i < s.size();) {
        const int len = cp::utf8_dec(b + i, s.size() - i, u);
        if (len <= 0) return false;
        i += size_t(len);
    }
    return true;
}

// Folds a relation's spelling into one of three kinds, so rows can be compared by meaning and not
// by text. Whatever neither is_le nor is_ge accepts counts as an equation.
char kind(const char* s) { return is_le(s) ? '<' : is_ge(s) ? '>' : '='; }

// The problems as entered hold the same data: size, criterion, every value, relations.
void expect_same(const Problem& p, const Problem& q, const std::string& what) {
    const Entered &a = p.ent, &b = q.ent;
    // The sizes are asserted, not just expected, because the loops below index both problems by
    // a's m and n. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(a.m, b.m) << what;
    ASSERT_EQ(a.n, b.n) << what;
    EXPECT_EQ(a.pr, b.pr) << what;
    EXPECT_STREQ(a.tip, b.tip) << what;
    // Arrays in the program's form count from 1, and c[n + 1] holds the criterion's constant,
    // which is why this loop runs one past the last variable.
    for (int j = 1; j <= a.n + 1; ++j) EXPECT_EQ(a.c[j], b.c[j]) << what << " c" << j;
    for (int i = 1; i <= a.m; ++i) {
        for (int j = 1; j <= a.n; ++j) EXPECT_EQ(a.a[i][j], b.a[i][j]) << what << " a" << i;
        EXPECT_EQ(a.b[i], b.b[i]) << what << " b" << i;
        EXPECT_EQ(kind(a.s[i]), kind(b.s[i])) << what << " row " << i;
    }
}

// One row for each way a RANGES value can act, all with right-hand side 4 so that the resulting
// limits differ only by row type and sign. The text also serves as a seed for the cut and damaged
// inputs at the end.
const char* const RANGED = R"(NAME RNG
ROWS
 N obj
 E e1
 E e2
 L l
 G g
 E e0
COLUMNS
 x obj 1 e1 1
 x e2 1 l 1
 x g 1 e0 1
RHS
 RHS e1 4 e2 4
 RHS l 4 g 4
 RHS e0 4
RANGES
 RNG e1 2 e2 -2
 RNG l -3 g -3
 RNG e0 0
ENDATA
)";

// One column for each bound case, named after the records it gets. The order of records matters
// for loup and miup, where a lower bound is set before a negative upper one. The text also serves
// as a seed for the cut and damaged inputs at the end.
const char* const BOUNDED = R"(NAME BND
ROWS
 N obj
 L r
COLUMNS
 fr obj 1 r 1
 mi r 1
 upneg r 1
 loup r 1
 up r 1
 fx r 1
 miup r 1
 big r 1
RHS
 RHS r 10
BOUNDS
 FR BND fr
 MI BND mi
 UP BND upneg -3
 LO BND loup 1
 UP BND loup -3
 UP BND up 5
 FX BND fx 2
 MI BND miup
 UP BND miup -4
 LO BND big -1e30
 UP BND big 1e31
ENDATA
)";

} // namespace

// --- MPS -----------------------------------------------------------------------------------

TEST(Mps, EdgeCasesReadAsTheCommonReadersMeanThem) {
    // Each case carries its own check, since what matters differs from text to text. The check
    // runs only after a successful read, so it may index the vectors freely. All of these texts
    // are read as free MPS.
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const General&)> check;
    };
    const std::vector<Case> cases = {
        {"objective RHS is minus the constant",
         "NAME c\nROWS\n N obj\n L r1\nCOLUMNS\n x obj 1 r1 1\nRHS\n RHS obj -5 r1 4\nENDATA\n",
         [](const General& g) {
             // The right-hand side given for the objective row is -5, so the constant is 5. The L
             // row has no RANGES entry and stays open below.
             EXPECT_EQ(g.c0, 5);
             EXPECT_EQ(g.row_hi[0], 4);
             EXPECT_EQ(g.row_lo[0], -inf);
         }},
        {"a column that comes back after another, rows in any order, a second N row",
         "NAME\nROWS\n N obj\n L r1\n N spare\n L r2\n L r3\nCOLUMNS\n x r3 1 obj 2\n"
         " y r1 3 spare 9\n x r1 4 r2 5\n y r3 6\nRHS\n RHS r3 7 r1 8\nENDATA\n",
         [](const General& g) {
             // Columns are numbered by first appearance, so the records of x after y still go to
             // column 0. The N rows take no row index, which leaves r1, r2, r3 as 0, 1, 2, and the
             // 9 given to y in "spare" is dropped. r2 has no RHS value, so its limit is 0.
             EXPECT_EQ(g.cols, (std::vector<std::string>{"x", "y"}));
             EXPECT_EQ(g.c, (std::vector<double>{2, 0}));
             EXPECT_EQ(coef(g, 0, "x"), 4);
             EXPECT_EQ(coef(g, 0, "y"), 3);
             EXPECT_EQ(coef(g, 1, "x"), 5);
             EXPECT_EQ(coef(g, 1, "y"), 0);
             EXPECT_EQ(coef(g, 2, "x"), 1);
             EXPECT_EQ(coef(g, 2, "y"), 6);
             EXPECT_EQ(g.row_hi, (std::vector<double>{8, 0, 7}));
         }},
        {"OBJSENSE section with MAX on the next line",
         "NAME s\nOBJSENSE\n    MAX\nROWS\n N obj\n G r1\nCOLUMNS\n x obj 1 r1 1\nENDATA\n",
         [](const General& g) {
             EXPECT_TRUE(g.max);
             // A G row with no RHS section at all gets 0 as its lower limit.
             EXPECT_EQ(g.row_lo[0], 0);
         }},
        {"OBJSENSE MAX on one line",
         "NAME s\nOBJSENSE MAX\nROWS\n N obj\n G r1\nCOLUMNS\n x obj 1 r1 1\nENDATA\n",
         [](const General& g) { EXPECT_TRUE(g.max); }},
        {"OBJSENSE MAXIMIZE",
         "OBJSENSE MAXIMIZE\nROWS\n N obj\n G r1\nCOLUMNS\n x obj 1 r1 1\nENDATA\n",
         [](const General& g) { EXPECT_TRUE(g.max); }},
        {"OBJSENSE section with MINIMIZE",
         "NAME\nOBJSENSE\n MINIMIZE\nROWS\n N obj\n G r1\nCOLUMNS\n x obj 1 r1 1\nENDATA\n",
         [](const General& g) { EXPECT_FALSE(g.max); }},
        {"RANGES on E rows of both signs and on L and G rows", RANGED,
         [](const General& g) {
             // With right-hand side 4: e1 has range 2 and becomes [4, 4 + 2]; e2 has -2 and
             // becomes [4 - 2, 4]; l keeps 4 as its top and goes down by |-3| to 1; g keeps 4 as
             // its bottom and goes up by |-3| to 7; e0 has range 0 and stays an equation. The sign
             // counts on E rows, while on L and G rows just the size does.
             const double lo[] = {4, 2, 1, 4, 4}, hi[] = {6, 4, 4, 7, 4};
             for (size_t i = 0; i < 5; ++i) {
                 EXPECT_EQ(g.row_lo[i], lo[i]) << g.rows[i];
                 EXPECT_EQ(g.row_hi[i], hi[i]) << g.rows[i];
             }
         }},
        {"bounds FR, MI, UP below zero, LO, FX, PL, infinite values", BOUNDED,
         [](const General& g) {
             // A negative UP on a column with no lower bound given opens the column below: upneg
             // is [-inf, -3], not [0, -3]. With LO 1 given first, loup keeps it and ends up as [1,
             // -3], an empty range that the reader accepts. On big, -1e30 and 1e31 read as
             // infinite, while up keeps the default lower bound 0.
             struct B {
                 const char* col;
                 double lo, hi;
             };
             for (B b :
                  {B{"fr", -inf, inf}, B{"mi", -inf, inf}, B{"upneg", -inf, -3}, B{"loup", 1, -3},
                   B{"up", 0, 5}, B{"fx", 2, 2}, B{"miup", -inf, -4}, B{"big", -inf, inf}}) {
                 size_t j = col_of(g, b.col);
                 // A missing column gives size_t(-1), so this must stop the check before the index
                 // is used below.
                 ASSERT_LT(j, g.cols.size()) << b.col;
                 EXPECT_EQ(g.col_lo[j], b.lo) << b.col;
                 EXPECT_EQ(g.col_hi[j], b.hi) << b.col;
             }
         }},
        {"only the first N row is the objective; vector names may be left out",
         "ROWS\n N cost\n N other\n E r1\nCOLUMNS\n x other 7 cost 2\n x r1 1\n"
         "RHS\n r1 3 other 9\nBOUNDS\n UP x 8\nENDATA\n",
         [](const General& g) {
             // The first N row, cost, is the objective although x lists "other" before it. The 7
             // in "other" is dropped, and so is its RHS value 9, which becomes neither a constant
             // nor a row limit. The RHS and BOUNDS records carry no vector name, so r1 and x must
             // be recognised where a vector name could stand.
             EXPECT_EQ(g.c, std::vector<double>{2});
             EXPECT_EQ(g.rows, std::vector<std::string>{"r1"});
             EXPECT_EQ(g.row_lo[0], 3);
             EXPECT_EQ(g.c0, 0);
             EXPECT_EQ(g.col_hi[0], 8);
         }},
        {"comments, blank lines, CR LF and a byte-order mark",
         "\xEF\xBB\xBF* comment\r\nNAME  crlf\r\n\r\nROWS\r\n N obj\r\n* inside\r\n L r1\r\n"
         "COLUMNS\r\n x obj -1.5e0 r1 +2\r\nRHS\r\n RHS r1 .5\r\nENDATA\r\n",
         [](const General& g) {
             // The name must come out without the CR that ends its line, and the byte-order mark
             // must not hide the comment that starts the file. The numbers below cover an
             // exponent, a leading plus and a missing integer part.
             EXPECT_EQ(g.name, "crlf");
             EXPECT_EQ(g.c[0], -1.5);
             EXPECT_EQ(coef(g, 0, "x"), 2);
             EXPECT_EQ(g.row_hi[0], 0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        General g;
        std::string why;
        // A refused case ends the whole test here, because the checks index vectors that a failed
        // read leaves empty.
        ASSERT_TRUE(read_mps(c.text, true, g, why)) << why;
        c.check(g);
    }
}

TEST(Mps, RefusedWithAReasonAndTheLine) {
    const std::string head = "NAME t\nROWS\n N obj\n L r1\nCOLUMNS\n";
    // The expected reason is a fragment that may stand anywhere in the message; cases that also
    // pin the line include "line N:" in it.
    struct Case {
        std::string text, why;
    };
    // A repeated value has to be caught in the objective as well as in a constraint row, and both
    // within one run of a column and after another column came between, hence the several texts
    // that differ just in the order of records. One expected reason is written with \?\? because
    // two question marks before an apostrophe form a trigraph, read as ^ before C++17.
    const std::vector<Case> cases = {
        {head + " MARKER 'MARKER' 'INTORG'\n x obj 1 r1 1\n MARKER 'MARKER' 'INTEND'\nENDATA\n",
         "line 6: integer variables are not supported"},
        {head + " x obj 1 r1 1\nBOUNDS\n BV BND x\nENDATA\n",
         "line 8: integer variables are not supported (BV"},
        {head + " x obj 1 r1 1\nBOUNDS\n LI BND x 2\nENDATA\n",
         "integer variables are not supported"},
        {head + " x obj 1 r1 1\nBOUNDS\n UI BND x 2\nENDATA\n",
         "integer variables are not supported"},
        {head + " x obj 1 r1 1\nBOUNDS\n SC BND x 2\nENDATA\n", "semi-continuous"},
        {head + " x obj 1 r9 1\nENDATA\n", "line 6: unknown row 'r9'"},
        // Bytes that are no UTF-8 show as '?'.
        {head + " x obj 1 \x8f\xe0 1\nENDATA\n", "unknown row '\?\?'"},
        {head + " x obj 1 строка 1\nENDATA\n", "unknown row 'строка'"},
        {head + " x obj 1 r1 1\n x r1 2\nENDATA\n", "line 7: a second value for column 'x'"},
        // The second value in the same run of its column, or after the column came back.
        {head + " x obj 1\n x obj 2\nENDATA\n",
         "line 7: a second value for column 'x' in row 'obj'"},
        {head + " x obj 1\n y r1 1\n x obj 2\nENDATA\n", "line 8: a second value for column 'x'"},
        {head + " x r1 1\n y r1 1\n x r1 2\nENDATA\n", "line 8: a second value for column 'x'"},
        {head + " x obj 1\n y obj 1\n x r1 1\n x r1 2\nENDATA\n",
         "line 9: a second value for column 'x' in row 'r1'"},
        {"NAME t\nROWS\n N obj\n L r1\n L r2\nCOLUMNS\n x r2 1 r1 2\n x r2 3\nENDATA\n",
         "line 8: a second value for column 'x' in row 'r2'"},
        {head + " x obj 1 r1 1\n", "no ENDATA"},
        {head + " x obj 1 r1 1x\nENDATA\n", "'1x' is not a number"},
        {head + " x obj nan r1 1\nENDATA\n", "'nan' is not a number"},
        {head + " x obj 1 r1 1\nRHS\n RHS r1 inf\nENDATA\n", "'inf' is not a number"},
        {head + " x obj 1 r1 1e999\nENDATA\n", "is not a number"},
        {head + " x obj 1 r1 1\nRHS\n A r1 1\n B r1 2\nENDATA\n", "a second RHS vector 'B'"},
        {head + " x obj 1 r1 1\nRHS\n A r1 1\n A r1 2\nENDATA\n", "a second RHS value for row"},
        {head + " x obj 1 r1 1\nBOUNDS\n UP BND y 1\nENDATA\n", "unknown column 'y'"},
        {head + " x obj 1 r1 1\nBOUNDS\n XX BND x 1\nENDATA\n", "bound type 'XX'"},
        {head + " x obj 1 r1 1\nBOUNDS\n LO BND x 1e30\nENDATA\n", "lower bound +inf"},
        {head + " x obj 1 r1 1\nQUADOBJ\n x x 1\nENDATA\n", "section 'QUADOBJ' is not supported"},
        {head + " x obj 1\nROWS\nENDATA\n", "ROWS after COLUMNS"},
        {"NAME t\nCOLUMNS\n x obj 1\nENDATA\n", "line 2: COLUMNS before ROWS"},
        {"NAME t\nROWS\n N obj\n L r1\n G r1\nCOLUMNS\nENDATA\n", "line 5: a second row 'r1'"},
        {"NAME t\nROWS\n X r1\nENDATA\n", "row type 'X'"},
        {"NAME t\nOBJSENSE\n    UP\nROWS\nENDATA\n", "OBJSENSE must be MAX or MIN"},
        {"NAME t\nOBJSENSE\nROWS\n N obj\nCOLUMNS\n x obj 1\nENDATA\n", "OBJSENSE without MAX"},
        {"NAME t\nROWS\n N obj\n L r\x01\nENDATA\n", "control character in row name"},
        {" x obj 1\nENDATA\n", "line 1: a record outside any section"},
        {"", "no ENDATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        General g;
        // A marker value: a reader that refuses must leave the caller's problem as it was, even
        // when the fault lies on the last line and most of the text has been taken in already.
        g.name = "untouched";
        std::string why;
        EXPECT_FALSE(read_mps(c.text, true, g, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(g.name, "untouched");
    }
}

TEST(Mps, FixedAndFreeFormsReadAlike) {
    // The same problem in both layouts; the fixed one also with a name holding a blank, which
    // only the fixed columns can carry.
    auto fixed_text = [](const std::string& eq) {
        // The name on the NAME line starts at column 15, like field 3 of a record. The E row's
        // name is a parameter so that the same text can be built with a blank in it; it is used as
        // field 3 in COLUMNS and as field 5 in RHS, so both name positions are tried.
        return "NAME          SAME\n"
               "ROWS\n" +
               card({"N", "COST"}) + card({"L", "LIM1"}) + card({"G", "LIM2"}) + card({"E", eq}) +
               "COLUMNS\n" + card({"", "X1", "COST", "1.5", "LIM1", "1"}) +
               card({"", "X1", "LIM2", "1"}) + card({"", "X2", "COST", "-2", "LIM1", "1"}) +
               card({"", "X2", eq, "-1"}) + card({"", "X3", "COST", "3", "LIM2", "1"}) + "RHS\n" +
               card({"", "RHS", "COST", "-7", "LIM1", "4"}) +
               card({"", "RHS", "LIM2", "-1", eq, "2.5"}) + "RANGES\n" +
               card({"", "RNG", "LIM1", "2.5"}) + "BOUNDS\n" + card({"UP", "BND", "X1", "4"}) +
               card({"MI", "BND", "X2"}) + card({"FX", "BND", "X3", "1e-3"}) + "ENDATA\n";
    };
    const std::string fixed = fixed_text("MYEQN");
    const std::string free = "NAME SAME\nROWS\n N COST\n L LIM1\n G LIM2\n E MYEQN\nCOLUMNS\n"
                             " X1 COST 1.5 LIM1 1\n X1 LIM2 1\n X2 COST -2 LIM1 1\n"
                             " X2 MYEQN -1\n X3 COST 3 LIM2 1\nRHS\n RHS COST -7 LIM1 4\n"
                             " RHS LIM2 -1 MYEQN 2.5\nRANGES\n RNG LIM1 2.5\nBOUNDS\n"
                             " UP BND X1 4\n MI BND X2\n FX BND X3 1e-3\nENDATA\n";
    // Recognition has to separate the two by layout alone, since sections, names and values are
    // the same.
    EXPECT_EQ(sniff(fixed), Format::mps);
    EXPECT_EQ(sniff(free), Format::freemps);
    General a, b;
    std::string why;
    ASSERT_TRUE(read_mps(fixed, false, a, why)) << why;
    ASSERT_TRUE(read_mps(free, true, b, why)) << why;
    expect_same(a, b);
    // The objective's RHS is -7, so the constant is 7. LIM1 is an L row with right-hand side 4 and
    // range 2.5, hence a lower limit of 4 - 2.5 = 1.5. FX sets both bounds of X3, the third
    // column.
    EXPECT_EQ(a.c0, 7);
    EXPECT_EQ(a.row_lo[0], 1.5);
    EXPECT_EQ(a.col_lo[2], 1e-3);

    const std::string blank = fixed_text("MY EQN");
    ASSERT_TRUE(read_mps(blank, false, a, why)) << why;
    // The problem read before is still in a; the new read replaces it, so index 2 is again the E
    // row, now with the blank inside its name.
    EXPECT_EQ(a.rows[2], "MY EQN");
    EXPECT_EQ(coef(a, 2, "X2"), -1);
    EXPECT_EQ(a.row_lo[2], 2.5);

    // A free file read as fixed says where it leaves the fixed columns.
    EXPECT_FALSE(read_mps(free, false, a, why));
    EXPECT_NE(why.find("line 3: column 4 must be blank in fixed MPS"), std::string::npos) << why;
}

TEST(Mps, NetlibOriginalsReadAndConvertToTheReferenceFiles) {
    // rows, cols, nz and upper describe the problem as read; m and n are its size in the program's
    // form. For kb2 the 43 rows and 9 upper bounds give m = 52, while the others have no upper
    // bounds and keep their row count.
    struct Net {
        const char* name;
        size_t rows, cols, nz, upper;
        int m, n;
    };
    // Rows without the objective, columns, the entries COLUMNS lists (the objective's
    // included), upper bounds: kb2's nine become rows of their own.
    for (Net t : {Net{"afiro", 27, 32, 88, 0, 27, 32}, Net{"kb2", 43, 41, 291, 9, 52, 41},
                  Net{"sc50a", 50, 48, 131, 0, 50, 48}, Net{"sc50b", 50, 48, 119, 0, 50, 48}}) {
        SCOPED_TRACE(t.name);
        const std::string text = testfs::slurp(corpus() + "mps/" + t.name + ".mps");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(sniff(text), Format::mps);
        General g, f;
        std::string why;
        ASSERT_TRUE(read_mps(text, false, g, why)) << why;
        EXPECT_EQ(g.rows.size(), t.rows);
        EXPECT_EQ(g.cols.size(), t.cols);
        // The count is put together from the row entries and the nonzero costs, since the general
        // form keeps the objective apart from the rows.
        size_t nz = 0, upper = 0;
        for (const auto& r : g.a) nz += r.size();
        for (double c : g.c) nz += c != 0;
        for (size_t j = 0; j < g.cols.size(); ++j) {
            EXPECT_EQ(g.col_lo[j], 0);
            upper += g.col_hi[j] != inf;
        }
        EXPECT_EQ(nz, t.nz);
        EXPECT_EQ(upper, t.upper);
        // Their names hold no blanks: read as free MPS they are the same problem.
        ASSERT_TRUE(read_mps(text, true, f, why)) << why;
        expect_same(g, f);
        // All four fit the program; its save of each is the reference copy byte for byte.
        auto p = std::make_unique<Problem>();
        Mapping map;
        ASSERT_TRUE(to_problem(g, *p, map, why)) << why;
        EXPECT_EQ(p->ent.m, t.m);
        EXPECT_EQ(p->ent.n, t.n);
        // Compares bytes, so a change in how numbers are printed, in spacing or in row order shows
        // up here even when the problem itself is the same.
        EXPECT_EQ(write_problem(*p), testfs::slurp(corpus() + "netlib_" + t.name + ".lp"));
        // Column 0 of the general form is variable 1 of the program, and its name goes from UTF-8
        // to CP866 on the way.
        EXPECT_EQ(p->namex[1], cp::from_utf8(g.cols[0]));
    }
}

// --- CPLEX LP ------------------------------------------------------------------------------

TEST(Cplex, ReadsTheSubset) {
    // One text for the whole subset: a name in a comment, constants inside expressions, an unnamed
    // row, limits on either side or on both, repeated terms, several spellings of a relation, and
    // bounds in their various shapes. The last line would not parse, so it also shows that reading
    // stops at End.
    const std::string text = "\\Problem name: demo\n"
                             "\\ a comment line\n"
                             "Maximize\n"
                             " obj: 3 x + 2y - z + 4 - 1 \\ a constant of 3\n"
                             "  + 0 u\n"
                             "Subject To\n"
                             " c1: x + y + z - 2 <= 4\n"
                             " -x + 2 y >= -3\n"
                             " c3: x - y = 1\n"
                             " c4: 2 <= x + z <= 8\n"
                             " c5: 3 >= y\n"
                             " c6: x + x + y =< 10\n"
                             " c7: y - 1 => -2.5e1\n"
                             " c8: x < 9\n"
                             "Bounds\n"
                             " x >= 1\n"
                             " y <= 5\n"
                             " -inf <= z <= 4\n"
                             " w free\n"
                             " v = 2\n"
                             " 0 <= u <= infinity\n"
                             " 6 >= t >= -1e30\n"
                             "End\n"
                             "anything after End is no part of the problem";
    EXPECT_EQ(sniff(text), Format::cplex);
    General g;
    std::string why;
    ASSERT_TRUE(read_cplex(text, g, why)) << why;
    EXPECT_EQ(g.name, "demo");
    EXPECT_TRUE(g.max);
    // Columns are numbered by first mention anywhere in the file. u gets its place from the term
    // "0 u" in the objective, and w, v and t are known from Bounds alone, in that order. The
    // constant below is 4 - 1 = 3.
    EXPECT_EQ(g.cols, (std::vector<std::string>{"x", "y", "z", "u", "w", "v", "t"}));
    EXPECT_EQ(g.c, (std::vector<double>{3, 2, -1, 0, 0, 0, 0}));
    EXPECT_EQ(g.c0, 3);
    EXPECT_EQ(g.rows, (std::vector<std::string>{"c1", "r2", "c3", "c4", "c5", "c6", "c7", "c8"}));
    // A constant on the left moves to the right: c1 is x + y + z - 2 <= 4, so its limit is 6, and
    // c7 is y - 1 >= -25, so its limit is -24. In c5 the number comes first, and 3 >= y is an
    // upper limit of 3. The row without a label is the second one and is named r2.
    const double lo[] = {-inf, -3, 1, 2, -inf, -inf, -24, -inf};
    const double hi[] = {6, inf, 1, 8, 3, 10, inf, 9};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(g.row_lo[i], lo[i]) << g.rows[i];
        EXPECT_EQ(g.row_hi[i], hi[i]) << g.rows[i];
    }
    EXPECT_EQ(coef(g, 1, "x"), -1);
    EXPECT_EQ(coef(g, 1, "y"), 2);
    EXPECT_EQ(coef(g, 3, "z"), 1);
    EXPECT_EQ(g.a[5].size(), 2u); // x + x is one entry
    EXPECT_EQ(coef(g, 5, "x"), 2);
    // A bound changes just the side it names: y <= 5 keeps the default 0 below, and x >= 1 stays
    // open above. v = 2 sets both sides. t is written from high to low, 6 >= t >= -1e30, and the
    // -1e30 counts as minus infinity.
    const double clo[] = {1, 0, -inf, 0, -inf, 2, -inf}, chi[] = {inf, 5, 4, inf, inf, 2, 6};
    for (size_t j = 0; j < 7; ++j) {
        EXPECT_EQ(g.col_lo[j], clo[j]) << g.cols[j];
        EXPECT_EQ(g.col_hi[j], chi[j]) << g.cols[j];
    }
}

TEST(Cplex, SectionKeywordsInTheirShortForms) {
    // The words are tried in different cases and spellings. The objective and the row carry no
    // label here, so the text after a section word must not depend on one.
    struct Case {
        const char *sense, *st;
        bool max;
    };
    for (Case c : {Case{"max", "st", true}, Case{"MAXIMUM", "s.t.", true},
                   Case{"maximise", "such that", true}, Case{"min", "ST", false},
                   Case{"Minimum", "Subject to", false}, Case{"MINIMIZE", "SUBJECT TO", false}}) {
        const std::string text =
            std::string(c.sense) + "\n x + y\n" + c.st + "\n x + y >= 1\nbounds\n x <= 3\nend\n";
        SCOPED_TRACE(text);
        General g;
        std::string why;
        ASSERT_TRUE(read_cplex(text, g, why)) << why;
        EXPECT_EQ(g.max, c.max);
        ASSERT_EQ(g.rows.size(), 1u);
        EXPECT_EQ(g.row_lo[0], 1);
        EXPECT_EQ(g.col_hi[0], 3);
    }
}

TEST(Cplex, RefusedWithAReasonAndTheLine) {
    const std::string head = "Minimize\n obj: x + y\nSubject To\n c1: x + y >= 1\n";
    struct Case {
        std::string text, why;
    };
    // The text with a NUL inside is built with an explicit length of 23, because the constructor
    // from a plain C string would stop at the NUL and the case would test a shorter text. The
    // infinite values differ by place: a bound must not be infinite on the wrong side, and a row x
    // >= inf cannot hold.
    const std::vector<Case> cases = {
        {head + "General\n x\nEnd\n", "line 5: integer variables are not supported ('General'"},
        {head + "Generals\n x\nEnd\n", "integer variables are not supported"},
        {head + "Integer\n x\nEnd\n", "integer variables are not supported"},
        {head + "Binary\n x\nEnd\n", "integer variables are not supported"},
        {head + "Bounds\n x <= 1\nBin\n y\nEnd\n", "integer variables are not supported"},
        {head + "Semi-continuous\n x\nEnd\n", "semi-continuous"},
        {head, "no End"},
        {"Minimize\n obj: [ x ^ 2 ] / 2\nSubject To\n x >= 1\nEnd\n",
         "line 2: quadratic terms are not supported"},
        {head + "Bounds\n x >= inf\nEnd\n", "line 6: lower bound +inf on column 'x'"},
        {head + "Bounds\n x = -infinity\nEnd\n", "fixed at infinity"},
        {head + "Bounds\n x <= -1e30\nEnd\n", "upper bound -inf"},
        {head + " c2: 1 <= x >= 0\nEnd\n", "line 5: a range is lo <= expression <= hi"},
        {head + " c2: 5 <= x + y <= 3\nEnd\n", "the range of 'c2' is empty"},
        {head + " c2: x >= inf\nEnd\n", "constraint 'c2' can never hold"},
        {head + " c2: 3 <= 4\nEnd\n", "a constraint with no variable"},
        {head + " c2: x + y 3\nEnd\n", "line 5: expected <=, >= or ="},
        {head + " c2: x + <= 3\nEnd\n", "a sign with no term"},
        {head + " c2: x <= y\nEnd\n", "expected a number"},
        {head + " c2: x <= 1e999\nEnd\n", "out of range"},
        {head + " c2: x \x01 <= 3\nEnd\n", "unexpected character"},
        {head + std::string(" c2: x + y <= 3 \0 \nEnd\n", 23), "unexpected character"},
        {head + "Bounds\n x <= 1\nSubject To\n y >= 0\nEnd\n", "one after Bounds"},
        {head + "Maximize\nEnd\n", "a second objective"},
        {"Subject To\n x >= 1\nEnd\n", "line 1: the file must begin with Maximize or Minimize"},
        {"", "must begin with Maximize or Minimize"},
        {"min\n obj: " + std::string(300, 'x') + "\nst\n x >= 1\nend\n", "longer than 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        General g;
        g.name = "untouched";
        std::string why;
        EXPECT_FALSE(read_cplex(c.text, g, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(g.name, "untouched");
    }
}

// --- Recognition ---------------------------------------------------------------------------

TEST(Formats, SniffedByContent) {
    // An empty optional means that the text is none of the known kinds. The MPS texts here differ
    // in layout: in " x obj 1" the name obj starts in column 4, a gap, so the file is free; in the
    // fixed one x, obj and 1 stand in columns 5, 15 and 36, each inside a field.
    struct Case {
        std::string text;
        std::optional<Format> f;
    };
    const std::vector<Case> cases = {
        {testfs::slurp(corpus() + "format_example.lp"), Format::own},
        {"\xEF\xBB\xBF    min       1       1 \r\n 1 0\r\n 1 >= 1", Format::own},
        {testfs::slurp(corpus() + "mps/kb2.mps"), Format::mps},
        {"* a comment\n\nNAME x\nROWS\n N obj\nCOLUMNS\n x obj 1\nENDATA\n", Format::freemps},
        {"ROWS\n N  obj\nCOLUMNS\n    x         obj                  1\nENDATA\n", Format::mps},
        {"\\ comment\n\nMAXIMIZE\n x\nst\n x <= 1\nend\n", Format::cplex},
        {"min: x;\n", std::nullopt},
        {"\\ only a comment\n", std::nullopt},
        {"", std::nullopt},
        {" ROWS\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sniff(c.text), c.f) << c.text.substr(0, 60);
}

// A stray mark in each column of a record, on a line cut after it or padded past 72: fixed
// MPS refuses it (and recognition takes the file for free MPS) exactly where it falls between
// the fields or after them, up to column 72.
TEST(Formats, FixedLayoutBrokenInEveryGapColumnAndOnlyThere) {
    // x is in column 5, obj in 15 to 17 and the 1 in column 36, the last column of field 4. A
    // complete record is needed so that the padded line can be read when the mark lies past column
    // 72.
    const std::string rec = "    x         obj                  1";
    auto gap = [](int c) {
        // First and last columns of the six fields, counted from 1 and inclusive. Column 13 lies
        // between 12 and 15 and is a gap; 47 to 61 is field 6; 62 to 72 is a gap again; from 73 on
        // nothing is checked.
        const int fb[] = {2, 5, 15, 25, 40, 50}, fe[] = {3, 12, 22, 36, 47, 61};
        for (int k = 0; k < 6; ++k)
            if (c >= fb[k] && c <= fe[k]) return false;
        return c <= 72;
    };
    for (char mark : {'#', '\t'})
        for (int c = 2; c <= 80; ++c) {
            std::string l = rec + std::string(80 - rec.size(), ' ');
            // Columns that the record itself occupies are skipped, since a mark there would
            // overwrite its data.
            if (l[size_t(c) - 1] != ' ') continue;
            l[size_t(c) - 1] = mark;
            // The second line ends right at the mark, so the layout check is also met with a mark
            // as the very last character and with a record that lacks its later fields.
            for (const std::string& line : {l, l.substr(0, size_t(c))}) {
                if (line.find_first_not_of(" \t") == std::string::npos) continue; // a blank line
                const std::string text = "ROWS\n N  obj\nCOLUMNS\n" + line + "\nENDATA\n";
                SCOPED_TRACE("column " + std::to_string(c) + (mark == '#' ? " #" : " tab") +
                             ", length " + std::to_string(line.size()));
                EXPECT_EQ(sniff(text), gap(c) ? Format::freemps : Format::mps);
                General g;
                std::string why;
                const bool read = read_mps(text, false, g, why);
                if (gap(c)) {
                    EXPECT_EQ(why, "line 4: column " + std::to_string(c) +
                                       " must be blank in fixed MPS (is the file free MPS?)");
                } else if (c > 72) {
                    // Past column 72 both lines hold the full record, so the read has to succeed.
                    // For a mark inside a field the read's result is left open: the cut line may
                    // lack a row name or a value, and the mark becomes part of a field.
                    EXPECT_TRUE(read) << why;
                }
            }
        }
}

// Recognition at its edges, with the kind of MPS it has always told for each text; the read
// that tells the kind as it goes gives that kind, and what reading the text as that kind
// gives: the same problem, or the same reason with the problem untouched.
TEST(Formats, MpsKindToldInTheReadItselfAtTheEdgesOfRecognition) {
    auto at = [](std::string rec, size_t col, char c) { // rec with a mark in column col
        // card ends its line with a newline, which is taken off so that columns can be counted and
        // the line padded, then put back. Whatever stood in the column is overwritten.
        rec.pop_back();
        if (rec.size() < col) rec.resize(col, ' ');
        rec[col - 1] = c;
        return rec + "\n";
    };
    const std::string rows = card({"N", "obj"}) + card({"L", "r1"});
    const std::string cols = "COLUMNS\n" + card({"", "x", "obj", "1", "r1", "2"});
    const std::string head = "NAME\nROWS\n" + rows + cols;
    const std::string rhs = "RHS\n" + card({"", "RHS", "r1", "4"});
    // The reason is compared whole here. As an example of how the kind changes it: a # in column
    // 62 breaks the layout, so the record is read as free, "RHS r1 4 #", four fields that pair up
    // with no vector name, and RHS is the unknown row. In column 61 the # is in field 6 of a fixed
    // record whose field 5 is blank, so the unknown row is ''.
    const struct {
        std::string text;
        Format f;
        const char* why; // "" when it is read
    } cases[] = {
        // Fixed, free, and fixed with a free record at its end or after ENDATA.
        {head + rhs + "ENDATA\n", Format::mps, ""},
        {"NAME\nROWS\n N obj\n L r1\nCOLUMNS\n x obj 1 r1 2\nRHS\n RHS r1 4\nENDATA\n",
         Format::freemps, ""},
        {head + "RHS\n RHS r1 4\nENDATA\n", Format::freemps, ""},
        {head + rhs + "ENDATA\n x y z\n", Format::freemps, ""},
        {head + rhs + "ENDATA\nAFTER   THE   END\n", Format::mps, ""},
        // What sniff takes for an OBJSENSE section, up to the next header, keeps to no columns.
        {"NAME\nOBJSENSE\n  MAX\nROWS\n" + rows + cols + rhs + "ENDATA\n", Format::mps, ""},
        {"NAME\nOBJSENSE MAX\n x y\nROWS\n" + rows + cols + rhs + "ENDATA\n", Format::mps,
         "line 3: a record outside any section"},
        {"NAME\nOBJSENSEX\n x y\nROWS\n" + rows + cols + rhs + "ENDATA\n", Format::mps,
         "line 2: section 'OBJSENSEX' is not supported"},
        {"NAME\nOBJSENSE\n  MAX\nROWS\n N obj\n L r1\n" + cols + rhs + "ENDATA\n", Format::freemps,
         ""},
        // A tab in a gap (column 1 too) breaks the layout; in a field it is trimmed.
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 4, '\t') + "ENDATA\n", Format::freemps,
         ""},
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 3, '\t') + "ENDATA\n", Format::mps, ""},
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 8, '\t') + "ENDATA\n", Format::mps, ""},
        {head + "RHS\n\t" + card({"", "RHS", "r1", "4"}).substr(1) + "ENDATA\n", Format::freemps,
         ""},
        {head + "\t \t\n" + rhs + "ENDATA\n", Format::mps, ""},
        {head + "* a   stray   comment\n" + rhs + "ENDATA\n", Format::mps, ""},
        // Past column 72 a sequence number; up to 72 a gap, up to 61 a field.
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 73, '#') + "ENDATA\n", Format::mps, ""},
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 72, '#') + "ENDATA\n", Format::freemps,
         "line 8: unknown row 'RHS'"},
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 62, '#') + "ENDATA\n", Format::freemps,
         "line 8: unknown row 'RHS'"},
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 61, '#') + "ENDATA\n", Format::mps,
         "line 8: unknown row ''"},
        // A fault before a free record: the kind is the whole text's.
        {head + card({"", "x", "r9", "1"}) + rhs + "ENDATA\n", Format::mps,
         "line 7: unknown row 'r9'"},
        {head + card({"", "x", "r9", "1"}) + rhs + "ENDATA\n x y z\n", Format::freemps,
         "line 7: unknown row 'r9'"},
        {head + card({"", "x", "r9", "1"}) + "RHS\n RHS r1 4\nENDATA\n", Format::freemps,
         "line 7: unknown row 'r9'"},
        // A mark and CR LF; lines before NAME; no ENDATA; markers; a NUL in a gap.
        {"\xEF\xBB\xBFNAME\r\nROWS\r\n N  obj\r\n L  r1\r\nCOLUMNS\r\n    x         obj            "
         "      1   r1                   2\r\nENDATA\r\n",
         Format::mps, ""},
        {"\\ comment\n" + head + rhs + "ENDATA\n", Format::mps,
         "line 1: section '\\' is not supported"},
        {"  \\ x\n" + head + rhs + "ENDATA\n", Format::mps, "line 1: a record outside any section"},
        {"   \\x\n" + head + rhs + "ENDATA\n", Format::freemps,
         "line 1: a record outside any section"},
        {head + rhs, Format::mps, "line 8: no ENDATA: the file ends early"},
        {"NAME          two words\n" + std::string("ROWS\n") + rows + cols + rhs + "ENDATA\n",
         Format::mps, ""},
        {head + card({"", "MARKER", "'MARKER'", "", "'INTORG'"}) + rhs + "ENDATA\n", Format::mps,
         "line 7: integer variables are not supported ('MARKER' record)"},
        {head + "    MARKER 'MARKER' 'INTORG'\n" + rhs + "ENDATA\n", Format::freemps,
         "line 7: integer variables are not supported ('MARKER' record)"},
        {"NAME\nROWS\nCOLUMNS\nENDATA\n", Format::mps, ""},
        {head + "RHS\n" + at(card({"", "RHS", "r1", "4"}), 13, '\0') + "ENDATA\n", Format::freemps,
         "line 8: unknown row 'RHS'"},
        // A pair given twice, in one run of a column or after it came back; rows out of order.
        {head + card({"", "y", "obj", "3"}) + card({"", "x", "r1", "5"}) + rhs + "ENDATA\n",
         Format::mps, "line 8: a second value for column 'x' in row 'r1'"},
        {head + card({"", "x", "obj", "3"}) + rhs + "ENDATA\n", Format::mps,
         "line 7: a second value for column 'x' in row 'obj'"},
        {head + card({"", "y", "r1", "1"}) + card({"", "x", "obj", "3"}) + rhs + "ENDATA\n",
         Format::mps, "line 8: a second value for column 'x' in row 'obj'"},
        {head + card({"", "y", "obj", "3"}) + card({"", "z", "r1", "1"}) +
             card({"", "y", "r1", "5"}) + rhs + "ENDATA\n",
         Format::mps, ""},
        {head + card({"", "y", "obj", "3"}) + card({"", "z", "r1", "1"}) +
             card({"", "y", "r1", "5"}) + card({"", "z", "r1", "2"}) + "ENDATA\n",
         Format::mps, "line 10: a second value for column 'z' in row 'r1'"},
        {head + card({"", "y", "obj", "3"}) + card({"", "z", "obj", "1"}) +
             card({"", "y", "r1", "5"}) + card({"", "y", "r1", "6"}) + "ENDATA\n",
         Format::mps, "line 10: a second value for column 'y' in row 'r1'"},
        {"NAME\nROWS\n N obj\n L r1\n L r2\n L r3\nCOLUMNS\n x r3 1 r1 2\n x r2 3 r3 4\nENDATA\n",
         Format::freemps, "line 9: a second value for column 'x' in row 'r3'"},
        {"NAME\nROWS\n N obj\n L r1\n L r2\n N free\n L r3\nCOLUMNS\n x r2 1 free 2\n x r3 3 r1 "
         "4\n y r1 1 r2 1\n y free 1 r3 1\nRHS\n RHS r3 1 r2 2\n RHS r1 3\nENDATA\n",
         Format::freemps, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sniff(c.text), c.f);
        // sniff_start answers mps for both kinds, as the start of a text cannot settle which one
        // it is: a free record may come at the very end. The full kind comes from sniff or from
        // the read itself.
        EXPECT_EQ(sniff_start(c.text), Format::mps);
        General a, b;
        a.name = "untouched";
        std::string why_a, why_b;
        bool free = false;
        const bool read = read_mps_sniffed(c.text, free, a, why_a);
        EXPECT_EQ(free, c.f == Format::freemps);
        EXPECT_EQ(read, !*c.why);
        EXPECT_EQ(read, read_as(c.text, c.f, b, why_b));
        // On success the expected reason is empty, so this also checks that a successful read
        // leaves the string alone.
        EXPECT_EQ(why_a, c.why);
        EXPECT_EQ(why_b, c.why);
        if (read)
            expect_same(a, b);
        else
            EXPECT_EQ(a.name, "untouched");
    }
}

// --- Writers read back ---------------------------------------------------------------------

TEST(Formats, EveryReferenceProblemComesBackThroughEveryWriter) {
    const std::vector<std::string> files = corpus_lp();
    // Guards against a missing or nearly empty corpus, with which the loop below would pass
    // without testing anything.
    ASSERT_GT(files.size(), 60u);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        const std::string text = testfs::slurp(corpus() + f);
        auto ref = std::make_unique<Problem>();
        std::string why;
        ASSERT_TRUE(read_problem(*ref, text, &why)) << why;
        General g;
        // The same text is read twice, directly into the program's form as the reference and into
        // the general form as the source for the writers. Everything below is compared with the
        // direct read.
        ASSERT_TRUE(read_own(text, g, why)) << why;
        struct W {
            Format f;
            std::string out;
        };
        for (W w : {W{Format::mps, write_mps(g, false)}, W{Format::freemps, write_mps(g, true)},
                    W{Format::cplex, write_cplex(g)}}) {
            SCOPED_TRACE(int(w.f));
            // Each writer's output must be recognised as its own kind. For free MPS this means
            // that the text has to leave the fixed columns somewhere, or it would be taken for
            // fixed.
            EXPECT_EQ(sniff(w.out), w.f);
            General back;
            ASSERT_TRUE(read_as(w.out, w.f, back, why)) << why << "\n" << w.out;
            // Checked here because to_problem takes the direction from the general form; a lost
            // one would turn the problem into its opposite.
            EXPECT_EQ(back.max, g.max);
            auto p = std::make_unique<Problem>();
            Mapping map;
            ASSERT_TRUE(to_problem(back, *p, map, why)) << why;
            expect_same(*ref, *p, f);
            // The sizes in the mapping must match the reference, so the trip through another
            // format has added no row for a bound and no split or dropped column.
            EXPECT_EQ(map.m, ref->ent.m);
            EXPECT_EQ(map.n, ref->ent.n);
        }
        // The program's own file through the general form: its save's bytes, relations as
        // the program writes them.
        std::string own;
        ASSERT_TRUE(write_as(g, Format::own, own, why)) << why;
        auto back = std::make_unique<Problem>();
        ASSERT_TRUE(read_problem(*back, own, &why)) << why;
        expect_same(*ref, *back, f);
        // The writer spells relations as <=, >= and ==. A file that uses another spelling cannot
        // come back byte for byte, so for it the comparison of data above has to be enough; the
        // others are also compared as text.
        bool canonical = true;
        for (int i = 1; i <= ref->ent.m; ++i)
            canonical &= !std::strcmp(ref->ent.s[i], "<=") || !std::strcmp(ref->ent.s[i], ">=") ||
                         !std::strcmp(ref->ent.s[i], "==");
        if (canonical) { EXPECT_EQ(own, text); }
    }
}

TEST(Formats, WritersKeepFullPrecisionAndFixedMpsWhatFitsItsColumns) {
    // The values are picked to strain the number columns: 1/3 and -2/7 have no finite decimal
    // form, 123456789.123456789 has more digits than fit, and -1e-300 is short in text but extreme
    // in size.
    General g;
    g.name = "prec";
    g.cols = {"x", "y"};
    g.rows = {"r"};
    g.c = {1.0 / 3, -1e-300};
    g.a = {{{0, 123456789.123456789}, {1, -2.0 / 7}}};
    g.row_lo = {-inf};
    g.row_hi = {0.1};
    g.col_lo = {0, 0};
    g.col_hi = {inf, inf};
    std::string why;
    for (bool free : {true, false}) {
        const std::string text = write_mps(g, free);
        EXPECT_EQ(sniff(text), free ? Format::freemps : Format::mps) << text;
        General b;
        ASSERT_TRUE(read_mps(text, free, b, why)) << why << "\n" << text;
        if (free) {
            expect_same(g, b);
            continue;
        }
        // Twelve columns: ten digits of 1/3, nine of -2/7, and 123456789.12.
        EXPECT_NEAR(b.c[0], g.c[0], 1e-10);
        EXPECT_EQ(b.c[1], -1e-300);
        // Nine digits, the point and two decimals fill the twelve columns, which gives
        // 123456789.12 exactly. -1e-300 takes seven characters, so it loses nothing; for -2/7 the
        // sign costs one digit compared with 1/3.
        EXPECT_EQ(b.a[0][0].second, 123456789.12);
        EXPECT_NEAR(b.a[0][1].second, -2.0 / 7, 1e-9);
        EXPECT_EQ(b.row_hi[0], 0.1);
    }
    General b;
    ASSERT_TRUE(read_cplex(write_cplex(g), b, why)) << why;
    EXPECT_EQ(b.c, g.c);
    EXPECT_EQ(b.a, g.a);
    EXPECT_EQ(b.row_hi, g.row_hi);
}

TEST(Formats, NamesTheFormatCannotHoldAreReplaced) {
    // Repeated, blank-holding, reserved, non-ASCII and over-long names; "C2" is a real name,
    // so the second "x" cannot take it; 'MARKER' in a record is no row's name in MPS.
    General g;
    g.cols = {"x", "x", "a b", "st", "C2", "прибыль", "abcdefghij"};
    g.rows = {"r", "r", "obj", "'MARKER'"};
    g.c.assign(7, 1);
    // A nonzero constant makes these writers add a column "const" fixed at 1 with cost 2.5, so a
    // file read back has eight columns where g has seven.
    g.c0 = 2.5;
    g.a = {{{0, 1}, {1, 1}, {2, 1}}, {{3, 1}, {4, 1}}, {{5, 1}, {6, 1}}, {{0, 2}}};
    g.row_lo = {-inf, 1, -inf, 0};
    g.row_hi = {4, inf, 9, 0};
    g.col_lo.assign(7, 0);
    g.col_hi.assign(7, inf);
    // Built from g before any writing. The problem read back from each format must convert to this
    // same form: the fixed column const leaves the variables again and adds 2.5 * 1 to the
    // constant.
    auto ref = std::make_unique<Problem>();
    Mapping map;
    std::string why;
    ASSERT_TRUE(to_problem(g, *ref, map, why)) << why;
    // The names expected after reading back, not those in the file's records. They include the
    // repeated x and r, so columns and rows must be told apart by position, not by name.
    struct Case {
        Format f;
        std::vector<std::string> cols, rows;
    };
    const std::vector<Case> cases = {
        // The files map the replaced names back in comments, which the reader follows.
        {Format::cplex,
         {"x", "x", "a b", "st", "C2", "прибыль", "abcdefghij", "const"},
         {"r", "r", "obj", "'MARKER'"}},
        {Format::freemps,
         {"x", "x", "a b", "st", "C2", "прибыль", "abcdefghij", "const"},
         {"r", "r", "obj", "'MARKER'"}},
        {Format::mps,
         {"x", "x", "a b", "st", "C2", "прибыль", "abcdefghij", "const"},
         {"r", "r", "obj", "'MARKER'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.f));
        std::string text;
        ASSERT_TRUE(write_as(g, c.f, text, why));
        General b;
        ASSERT_TRUE(read_as(text, c.f, b, why)) << why << "\n" << text;
        EXPECT_EQ(b.cols, c.cols) << text;
        EXPECT_EQ(b.rows, c.rows) << text;
        // The constant's column is fixed at 1 and goes back into the constant.
        EXPECT_EQ(b.col_lo.back(), 1);
        EXPECT_EQ(b.col_hi.back(), 1);
        EXPECT_EQ(b.c.back(), 2.5);
        auto p = std::make_unique<Problem>();
        ASSERT_TRUE(to_problem(b, *p, map, why)) << why;
        expect_same(*ref, *p, text);
    }
    // In the program the names are CP866.
    EXPECT_EQ(ref->namex[3], "a_b");
    // Index 6 here is the sixth column, since the program counts from 1. In the third column, "a
    // b", the blank has become an underscore.
    EXPECT_EQ(ref->namex[6], "прибыль"_cp);
}

// --- The program's form --------------------------------------------------------------------

namespace {

// max 2a + b + f + u + k + 3 with a >= 2 (shifted), b <= -1 (mirrored), f free (split),
// 1 <= u <= 4 (shifted, and a row for its upper bound), k = 2 (fixed), a free row, a row
// with two sides and an equation. Its optimum is a = 5, b = -1, f = -3, u = 4, k = 2: 15.
General bounded() {
    // The column bounds put each column in a different case of the conversion, and the rows cover
    // a one-sided, a two-sided, an unlimited and an equal one. The optimum satisfies r1 as 5 - 3 +
    // 2 = 4, r2 as 5 + 3 = 8 and r4 as -1 + 2 * 4 = 7.
    General g;
    g.name = "bounded";
    g.max = true;
    g.cols = {"a", "b", "f", "u", "k"};
    g.c = {2, 1, 1, 1, 1};
    g.c0 = 3;
    g.col_lo = {2, -inf, -inf, 1, 2};
    g.col_hi = {inf, -1, inf, 4, 2};
    g.rows = {"r1", "r2", "free", "r4"};
    g.a = {{{0, 1}, {2, 1}, {4, 1}}, {{0, 1}, {2, -1}}, {{1, 5}}, {{1, 1}, {3, 2}}};
    g.row_lo = {-inf, 0, -inf, 7};
    g.row_hi = {4, 8, inf, 7};
    return g;
}

} // namespace

// The conversion substitutes a = 2 + a', b = -1 - b', f = f+ - f-, u = 1 + u' and k = 2, which
// leaves five variables that are all at least 0. The rows come to five as well: r1 gives one, r2
// two, the unlimited row none, r4 one, and the upper bound of u one.
TEST(ProgramForm, BoundsBecomeShiftsMirrorsSplitsAndRows) {
    const General g = bounded();
    auto p = std::make_unique<Problem>();
    // The general form has a name of its own, "bounded"; the conversion must not put it in place
    // of the task's name, which is checked further down.
    p->name_task = "kept";
    Mapping map;
    std::string why;
    ASSERT_TRUE(to_problem(g, *p, map, why)) << why;
    const Entered& e = p->ent;
    // Columns a', b', f+, f-, u'.
    ASSERT_EQ(e.m, 5);
    ASSERT_EQ(e.n, 5);
    EXPECT_STREQ(e.tip, "max");
    EXPECT_EQ(e.pr, -1);
    // b' has cost -1 because b is mirrored, and f- has the opposite cost of f+. The last value is
    // the constant: 3 plus each column's cost times its shift or fixed value, 3 + 4 - 1 + 1 + 2 =
    // 9.
    const double c[] = {0, 2, -1, 1, -1, 1, 3 + 2 * 2 + 1 * -1 + 1 * 1 + 1 * 2};
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(e.c[j], c[j]) << j;
    const double a[6][6] = {{},
                            {0, 1, 0, 1, -1, 0}, // a + f + k <= 4
                            {0, 1, 0, -1, 1, 0}, // a - f >= 0
                            {0, 1, 0, -1, 1, 0}, // a - f <= 8
                            {0, 0, -1, 0, 0, 2}, // b + 2u = 7
                            {0, 0, 0, 0, 0, 1}}; // u <= 4
    // Shifts and fixed values move to the right-hand side. Row r4, b + 2u = 7, becomes -1 - b' + 2
    // + 2u' = 7, that is -b' + 2u' = 6. The bound u <= 4 becomes u' <= 4 - 1 = 3.
    const double b[] = {0, 4 - 2 - 2, 0 - 2, 8 - 2, 7 + 1 - 2, 3};
    const char* s[] = {"", "<=", ">=", "<=", "==", "<="};
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(e.a[i][j], a[i][j]) << i << "," << j;
        EXPECT_EQ(e.b[i], b[i]) << i;
        EXPECT_STREQ(e.s[i], s[i]) << i;
    }
    EXPECT_EQ(p->name_task, "kept");
    EXPECT_EQ(p->namex[1], "a'");
    EXPECT_EQ(p->namex[2], "b'");
    EXPECT_EQ(p->namex[3], "f+");
    EXPECT_EQ(p->namex[4], "f-");
    EXPECT_EQ(p->namex[5], "u'");
    // Each name here has two characters, the mark for the substitution included, so the width kept
    // for names has to count that mark.
    EXPECT_EQ(p->lenx, 2);
    // The optimum in the program's columns comes back as the columns' own values.
    const double xopt[] = {0, 3, 0, 0, 3, 3};
    // Element 0 is unused. The values go back as a = 2 + 3 = 5, b = -1 - 0 = -1, f = 0 - 3 = -3
    // and u = 1 + 3 = 4, and k = 2 has to come from the mapping, as the program's form has no
    // column for it.
    EXPECT_EQ(original_x(map, xopt), (std::vector<double>{5, -1, -3, 4, 2}));
    // The tableau is laid from the problem as entered, ready for a plan search.
    EXPECT_EQ(p->m, 5);
    // Column n + 1 of the tableau holds the right-hand side, so this is the 3 of the row for u's
    // upper bound, copied from the entered data.
    EXPECT_EQ(p->a[5][6], 3);
    EXPECT_EQ(p->sol, Sol::none);
}

TEST(ProgramForm, RefusedWhenTooLargeWithItsSize) {
    // Ranged rows count twice and free columns twice: 30 ranged rows fit, 31 do not; 64 free
    // columns and one more fit, 65 do not.
    auto ranged = [](int k) {
        // With no RHS, an E row with range 2 is [0, 2]. Both sides are finite, so it needs two
        // rows in the program: 30 rows make 60, the limit, and 31 make 62.
        std::string t = "ROWS\n N obj\n";
        for (int i = 0; i < k; ++i) t += " E r" + std::to_string(i) + "\n";
        t += "COLUMNS\n";
        for (int i = 0; i < k; ++i) t += " x r" + std::to_string(i) + " 1\n";
        t += "RANGES\n";
        for (int i = 0; i < k; ++i) t += " R r" + std::to_string(i) + " 2\n";
        return t + "ENDATA\n";
    };
    auto free_cols = [](int k) {
        // Each FR column splits in two, and y with its default bound adds one: 64 * 2 + 1 = 129,
        // the limit, and 65 * 2 + 1 = 131. The single L row keeps the row count well below its own
        // limit.
        std::string t = "ROWS\n N obj\n L r\nCOLUMNS\n";
        for (int j = 0; j < k; ++j) t += " x" + std::to_string(j) + " r 1\n";
        t += " y r 1\nBOUNDS\n";
        for (int j = 0; j < k; ++j) t += " FR B x" + std::to_string(j) + "\n";
        return t + "ENDATA\n";
    };
    struct Case {
        std::string text;
        const char* why; // empty: fits
    };
    for (const Case& c :
         {Case{ranged(30), ""}, Case{ranged(31), "62 constraints and 1 variables"},
          Case{free_cols(64), ""}, Case{free_cols(65), "1 constraints and 131 variables"}}) {
        General g;
        std::string why;
        ASSERT_TRUE(read_mps(c.text, true, g, why)) << why;
        auto p = std::make_unique<Problem>();
        // A marker value: a problem refused for its size must leave the target as it was.
        p->m = 7;
        Mapping map;
        const bool ok = to_problem(g, *p, map, why);
        EXPECT_EQ(ok, !*c.why) << why;
        if (ok) continue;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_NE(why.find("at most 60 and 129"), std::string::npos) << why;
        EXPECT_EQ(p->m, 7); // untouched
    }
}

TEST(ProgramForm, RefusedWhenNothingIsLeftOrAValueIsTooLarge) {
    General g = bounded();
    auto p = std::make_unique<Problem>();
    Mapping map;
    std::string why;
    // With the rows opened on both sides, u's upper bound would still make a row of its own, so it
    // is lifted too; without that the problem would have one constraint left.
    General none = g;
    none.row_lo.assign(4, -inf), none.row_hi.assign(4, inf);
    none.col_hi[3] = inf;
    EXPECT_FALSE(to_problem(none, *p, map, why));
    EXPECT_NE(why.find("no constraint"), std::string::npos) << why;
    General fixed = g;
    // Equal bounds fix each column, and a fixed column goes into the constant and the right-hand
    // sides, so no variable remains.
    fixed.col_lo = fixed.col_hi = {1, 1, 1, 1, 1};
    EXPECT_FALSE(to_problem(fixed, *p, map, why));
    EXPECT_NE(why.find("no variable"), std::string::npos) << why;
    // 1e30 is the methods' infinity: also where shifting a bound reaches it.
    for (const auto& huge_of : std::vector<std::function<void(General&)>>{
             [](General& h) { h.a[0][0].second = 1e39; },
             [](General& h) { h.a[0][0].second = 1e30; },
             [](General& h) { h.row_hi[0] = -1e30; },
             [](General& h) { h.col_lo[0] = -9e29, h.col_hi[0] = 9e29; },
         }) {
        // Each case spoils a fresh copy, so one value at a time is too large. In the last case
        // both bounds are below 1e30, but the shift by the lower one makes the row for the upper
        // bound 9e29 + 9e29 = 1.8e30.
        General huge = g;
        huge_of(huge);
        EXPECT_FALSE(to_problem(huge, *p, map, why));
        EXPECT_NE(why.find("1e30 or more"), std::string::npos) << why;
    }
    General broken = g;
    // The entry points to column 9 of a problem with five columns. to_problem has to notice this
    // itself, as a general form can be built by hand as well as by a reader.
    broken.a[1].push_back({9, 1});
    EXPECT_FALSE(to_problem(broken, *p, map, why));
    EXPECT_NE(why.find("inconsistent"), std::string::npos) << why;
}

TEST(ProgramForm, FromTheProblemAsEntered) {
    auto p = std::make_unique<Problem>();
    std::string why;
    ASSERT_TRUE(read_problem(*p, testfs::slurp(corpus() + "constant_min_negative.lp"), &why));
    // The name is set in CP866 and has to come back as UTF-8 among the columns below.
    p->namex[2] = "сумма"_cp;
    // Solving changes the tableau, never the problem as entered.
    p->a[1][1] = 99, p->c[1] = 99;
    const General g = from_problem(*p);
    EXPECT_FALSE(g.max);
    EXPECT_EQ(g.cols, (std::vector<std::string>{"x1", "сумма"}));
    EXPECT_EQ(g.rows, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(g.c, (std::vector<double>{2, 3}));
    EXPECT_EQ(g.c0, -7.5);
    // Column numbers drop from the program's 1-based to 0-based. The second row has an entry for
    // x1 alone, so the variable missing from it is left out of the row, not stored as a zero.
    EXPECT_EQ(g.a[0], (std::vector<std::pair<int, double>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(g.a[1], (std::vector<std::pair<int, double>>{{0, 1}}));
    EXPECT_EQ(g.row_lo, (std::vector<double>{2, -inf}));
    EXPECT_EQ(g.row_hi, (std::vector<double>{inf, 1.5}));
    EXPECT_EQ(g.col_lo, (std::vector<double>{0, 0}));
    EXPECT_EQ(g.col_hi, (std::vector<double>{inf, inf}));
}

// --- Any input -----------------------------------------------------------------------------

TEST(Formats, AnyCutOrDamagedFileReadsOrSaysWhy) {
    // Every prefix of each kind of file, and bytes replaced all along it: a reader either
    // reads or gives a reason, and leaves the problem alone when it gives one.
    General sample = bounded();
    const std::string texts[] = {testfs::slurp(corpus() + "mps/afiro.mps"),
                                 write_mps(sample, true),
                                 write_cplex(sample),
                                 std::string(RANGED),
                                 std::string(BOUNDED),
                                 testfs::slurp(corpus() + "rand_mixed_6x5.lp")};
    const char damage[] = {'\0', ' ', '\n', '-', 'e', '9', ':', '<', '\\', 'x'};
    long reads = 0;
    // Each text is tried in all four formats, whatever it was written as, so each reader also
    // meets files of the other kinds.
    auto all = [&](const std::string& t) {
        for (Format f : {Format::mps, Format::freemps, Format::cplex, Format::own}) {
            General g;
            g.name = "untouched";
            std::string why;
            if (read_as(t, f, g, why)) {
                ++reads;
                auto p = std::make_unique<Problem>();
                Mapping map;
                // A text that reads may still be refused here, for example when damage leaves no
                // constraint or a value too large, and then a reason is required. The results of
                // the writers are dropped: running them on odd but accepted problems is the test.
                if (to_problem(g, *p, map, why))
                    (void)write_problem(*p);
                else
                    EXPECT_FALSE(why.empty());
                (void)write_mps(g, false), (void)write_cplex(g);
            } else {
                EXPECT_FALSE(why.empty());
                // A reason may quote part of the text, whose bytes can be anything; what is shown
                // to the user must still be valid UTF-8.
                EXPECT_TRUE(valid_utf8(why)) << why;
                EXPECT_EQ(g.name, "untouched");
            }
        }
        // The read that tells fixed from free MPS as it goes agrees with recognition, and
        // with reading the text as the kind recognised.
        const std::optional<Format> kind = sniff(t);
        // For a text that is not MPS, or not recognised at all, the quick look at the start must
        // give the same answer as the full recognition, and there is no MPS kind to tell, so the
        // check ends here.
        if (kind != Format::mps && kind != Format::freemps) {
            EXPECT_EQ(sniff_start(t), kind);
            return;
        }
        EXPECT_EQ(sniff_start(t), Format::mps);
        General a, b;
        std::string why_a, why_b;
        bool free = false;
        const bool read = read_mps_sniffed(t, free, a, why_a);
        EXPECT_EQ(free, kind == Format::freemps);
        EXPECT_EQ(read, read_as(t, *kind, b, why_b));
        // Both reasons are compared even on success, where they have to be equally empty.
        EXPECT_EQ(why_a, why_b);
        if (read) expect_same(a, b);
    };
    for (const std::string& t : texts) {
        ASSERT_FALSE(t.empty());
        // Starts with the empty text and cuts at every third length, so the cuts fall inside
        // names, numbers and section words as well as between lines.
        for (size_t k = 0; k <= t.size(); k += 3) all(t.substr(0, k));
        for (size_t k = 0; k < t.size(); k += 5) {
            std::string d = t;
            d[k] = damage[k % sizeof damage];
            all(d);
        }
    }
    EXPECT_GT(reads, 100); // the checks above did see files that read
}

// 1e30 is the methods' infinity. A bound that large is infinite, as these files mean it; any
// other value that large is refused with its line, not solved as if it were a number.
TEST(Formats, ValuesOf1e30AndMoreAreRefusedBoundsThatLargeAreInfinite) {
    auto mps = [](const char* coef, const char* rhs, const char* up, const char* range = nullptr) {
        std::string t = "NAME t\nROWS\n N obj\n G c1\nCOLUMNS\n x obj 1 c1 " + std::string(coef) +
                        "\nRHS\n rhs c1 " + rhs + "\n";
        if (range) t += "RANGES\n rng c1 " + std::string(range) + "\n";
        return t + "BOUNDS\n UP bnd x " + up + "\nENDATA\n";
    };
    // The coefficient is pasted in before " x", so "9e29 x + 9e29" makes two terms of the same
    // column. Each is small enough, but their sum is 1.8e30, which shows that the limit applies to
    // the merged coefficient.
    auto lp = [](const char* coef, const char* rhs, const char* up) {
        return "Maximize\n obj: x\nSubject To\n c1: " + std::string(coef) + " x <= " + rhs +
               "\nBounds\n x <= " + up + "\nEnd\n";
    };
    const struct {
        std::string text;
        Format f;
        const char* why; // "" when it is read
        // Refused cases leave this at 0, and it is not looked at for them. In the ranged case the
        // upper limit would be 9e29 + 9e29 = 1.8e30, so it is refused although each number alone
        // is accepted.
        double hi = 0;   // then x's upper bound
    } cases[] = {
        {mps("0.01", "1e29", "5"), Format::freemps, "", 5},
        {mps("0.01", "1e29", "1e30"), Format::freemps, "", inf},
        {mps("0.01", "1e29", "1e32"), Format::freemps, "", inf},
        {mps("1e30", "1", "5"), Format::freemps, "line 6: '1e30' is out of range"},
        {mps("1", "1e30", "5"), Format::freemps, "line 8: '1e30' is out of range"},
        {mps("1", "-1e32", "5"), Format::freemps, "line 8: '-1e32' is out of range"},
        {mps("1", "9e29", "5", "9e29"), Format::freemps, "the range of row 'c1' is out of range"},
        {lp("0.01", "1e29", "5"), Format::cplex, "", 5},
        {lp("0.01", "1e29", "1e30"), Format::cplex, "", inf},
        {lp("1e30", "1", "5"), Format::cplex, "line 4: the coefficient of 'x' is out of range"},
        {lp("9e29 x + 9e29", "1", "5"), Format::cplex,
         "line 4: the coefficient of 'x' is out of range"},
        {lp("1", "1e30", "5"), Format::cplex,
         "line 4: the right-hand side of 'c1' is out of range"},
        {lp("1", "1e32", "5"), Format::cplex,
         "line 4: the right-hand side of 'c1' is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        General g;
        std::string why;
        const bool ok = read_as(c.text, c.f, g, why);
        if (!*c.why) {
            ASSERT_TRUE(ok) << why;
            EXPECT_EQ(g.col_hi[0], c.hi);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // Whatever the value was, the reason must also tell the user the limit, so this part is
        // checked for each refusal apart from the case's own text.
        EXPECT_NE(why.find("below 1e30"), std::string::npos) << why;
    }
}

// Fixed MPS has 12 columns for a number: a value just below 1e30 is written below it, never
// rounded up to an infinite bound or a value the reader refuses.
TEST(Formats, FixedMpsNeverRoundsAValueUpTo1e30) {
    // These values have more digits than twelve columns hold, and rounding to nearest would turn
    // them into 1e+30. As a bound that reads back as infinite; as a cost, a coefficient or a
    // right-hand side it is refused. So the writer has to round them towards zero.
    General g;
    g.cols = {"x"}, g.rows = {"c1"};
    g.c = {-9.99999999999999e29};
    g.a = {{{0, 9.99999999999999e29}}};
    g.row_lo = {-inf}, g.row_hi = {9.999999999999e29};
    g.col_lo = {0}, g.col_hi = {9.99999999999999e29};
    General back;
    std::string why;
    ASSERT_TRUE(read_mps(write_mps(g, false), false, back, why)) << why;
    EXPECT_LT(back.col_hi[0], 1e30);
    // The bound from below makes sure that the value was just shortened, not cut down to something
    // far smaller to stay under the limit.
    EXPECT_GT(back.col_hi[0], 9.99e29);
    EXPECT_GT(back.c[0], -1e30);
}
