// Basic solutions for a named basis, driven by key scripts.
#include "../common/fixture.h"
#include "../common/print_capture.h"
#include "report/basis.h"
#include "report/print.h"
#include "solver/basis.h"
#include "solver/tableau.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace ui;

namespace {

struct Basis : UiTest {
    PrintCapture print;
    lp::Problem& p = lp::pb;
    void SetUp() override {
        UiTest::SetUp();
        print.open();
        // x1 + x2 = 4 and x1 - x2 = 2 as entered; the relations play no part
        p.m = 2, p.n = 2;
        p.c[1] = 1, p.c[2] = 1;
        p.a[1][1] = 1, p.a[1][2] = 1, p.b[1] = 4;
        p.a[2][1] = 1, p.a[2][2] = -1, p.b[2] = 2;
        std::strcpy(p.s[1], "<="), std::strcpy(p.s[2], ">=");
    }
    std::string printed() { return print.text(); }
    void run(const std::vector<int>& keys) {
        for (int k : keys) s.key(k);
        play([&] { lp::basissol(p); });
    }
    std::string mess() { return pc::text_at(2, 23, 78); }
    // The message line begins with `shown`, or is blank for "".
    void expect_mess(const std::string& shown) {
        if (shown.empty()) {
            EXPECT_EQ(mess(), std::string(78, ' '));
        } else {
            EXPECT_EQ(mess().rfind(shown, 0), 0u) << mess();
        }
    }
    void TearDown() override {
        rep::print_write = ::write;
        UiTest::TearDown();
    }
};

int writes = 0;
ssize_t no_space(int, const void*, size_t) {
    ++writes;
    errno = ENOSPC;
    return -1;
}

// Keys for the entries, and how the message line begins when they are used up.
struct Said {
    const char* name;
    std::vector<int> keys;
    std::string shown;
};
std::ostream& operator<<(std::ostream& o, const Said& c) { return o << c.name; }
template <class Case> std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// Enter ends the entries, whatever is left at 0.
struct Undefined : Said {
    bool third; // a third row and column, so a third entry
};
struct BasisUndefined : Basis, ::testing::WithParamInterface<Undefined> {};
const Undefined undefined[] = {
    {{"TheSecond",
      {'2', K_ENTER},
      " 2-я базисная переменная не определена. Продолжение - любая клавиша."},
     false},
    {{"TheThird", {'1', K_DOWN, '2', K_ENTER}, " 3-я базисная переменная не определена."}, true},
};

// The command prints attempt by attempt; a print that fails is told once, where the user
// reads it first, and the command goes on.
struct Failed : Said {
    int writes; // tries to write: one a print
    bool solved;
};
struct BasisFailedPrint : Basis, ::testing::WithParamInterface<Failed> {};
const std::string full = " Печать в lpout.pri не удалась: нет места на диске";
const Failed failed_prints[] = {
    {{"OverTheTableau", {'1', K_DOWN, '2', K_ENTER}, full}, 1, true},
    {{"InPlaceOfTheNextPrompt", {'1', K_DOWN, '1', K_ENTER, 'x'}, full}, 1, false},
    {{"NotAgain", {'1', K_DOWN, '2', K_ENTER, K_ENTER, K_ENTER}, ""}, 2, true},
    {{"NorAtTheEnd", {'1', K_DOWN, '2', K_ENTER, K_ESC, K_ESC}, ""}, 2, true},
    {{"NorInTheNextPrompt",
      {'1', K_DOWN, '2', K_ENTER, K_ENTER},
      " Задайте номера базисных переменных. ENTER - исполнение"},
     1,
     true},
};

// Every name of the print file taken.
struct BasisNowhereToPrint : Basis, ::testing::WithParamInterface<Said> {
    void SetUp() override {
        Basis::SetUp();
        rep::lpout_close();
        ASSERT_EQ(::unlink(print.path.c_str()), 0);
        ASSERT_EQ(::symlink("/dev/full", print.path.c_str()), 0);
        for (int n = 1; n <= rep::SPARE_FILES; ++n)
            ASSERT_EQ(::mkdir((print.dir / ("lpout-" + std::to_string(n) + ".pri")).c_str(), 0755),
                      0);
        print.open();
    }
};
const Said nowhere[] = {
    {"OverTheTableau",
     {'1', K_DOWN, '2', K_ENTER},
     " Ничего не напечатано: lpout.pri - символическая ссылка"},
    {"NotAgain", {'1', K_DOWN, '2', K_ENTER, K_ENTER, K_ENTER}, ""},
};

} // namespace

TEST_F(Basis, TheNamedBasisGivesItsSolution) {
    run({'1', K_DOWN, '2', K_ENTER, K_ESC, K_ESC});
    EXPECT_FLOAT_EQ(p.xopt[1], 3);
    EXPECT_FLOAT_EQ(p.xopt[2], 1);
    EXPECT_FLOAT_EQ(p.a[3][3], 4); // the criterion x1 + x2
    std::string t = printed();
    EXPECT_NE(t.find(" 1.Базисные переменные:  1   2      Критерий:       4"), std::string::npos)
        << t;
    EXPECT_NE(t.find("   Решение:       3       1 "), std::string::npos) << t;
}

// Zeros of either sign print as 0: here a criterion of prices typed as -0, and a plan at the
// origin.
TEST_F(Basis, ANegativeZeroPrintsAsZero) {
    p.c[1] = p.c[2] = -0.0;
    p.b[1] = p.b[2] = -0.0;
    run({'1', K_DOWN, '2', K_ENTER, K_ESC, K_ESC});
    std::string t = printed();
    EXPECT_NE(t.find("Критерий:       0"), std::string::npos) << t;
    EXPECT_NE(t.find("   Решение:       0       0 "), std::string::npos) << t;
}

TEST_F(Basis, ASingularChoiceIsReported) {
    run({'1', K_DOWN, '1', K_ENTER});
    EXPECT_NE(
        mess().find(" Указанные вектора условий линейно зависимы. Продолжение - любая клавиша."),
        std::string::npos)
        << mess();
    EXPECT_NE(printed().find("Матрица вырождена"), std::string::npos);
}

TEST_F(Basis, AnEntryBeyondNIsZeroAtOnce) {
    run({'7', K_DOWN});
    EXPECT_EQ(p.numbas[1], 0);
    // entry 1 on row (15 - 2) / 2 + 3 + 3
    expect_rows(9, R"(
║                         ┌────┬───────────────────┐                           ║
║                         │  N │Базисные переменные│                           ║
║                         ├────┼───────────────────┤                           ║
║                         │  1          x0         │                           ║
║                         │  2          x0         │                           ║
║                         └────┴───────────────────┘                           ║
)");
}

TEST_P(BasisUndefined, IsReported) {
    const Undefined& c = GetParam();
    if (c.third) {
        p.m = 3, p.n = 3;
        p.a[3][3] = 1, p.b[3] = 1;
    }
    run(c.keys);
    expect_mess(c.shown);
}
INSTANTIATE_TEST_SUITE_P(Basis, BasisUndefined, ::testing::ValuesIn(undefined),
                         case_name<Undefined>);

TEST_F(Basis, AfterAnUndefinedEntryTheEntriesGoOn) {
    run({'2', K_ENTER, 'x', '1', K_ENTER, K_ESC, K_ESC}); // back on entry 2
    EXPECT_EQ(p.numbas[2], 1);
    EXPECT_FLOAT_EQ(p.xopt[1], 3);
}

TEST_F(Basis, PivotRowIsTheLargestAmongRowsWithoutABasis) {
    p.a[1][1] = 1, p.a[2][1] = -3;
    EXPECT_EQ(lp::rstrmax(p, 1), 2);
    p.bc[2] = 5;
    EXPECT_EQ(lp::rstrmax(p, 1), 1);
    p.a[1][1] = 1e-21f;
    EXPECT_EQ(lp::rstrmax(p, 1), 0);
}

TEST_P(BasisFailedPrint, IsToldOnceAndTheCommandGoesOn) {
    const Failed& c = GetParam();
    writes = 0;
    rep::print_write = no_space;
    run(c.keys);
    expect_mess(c.shown);
    EXPECT_EQ(writes, c.writes);
    EXPECT_EQ(p.sol, c.solved ? lp::Sol::basic : lp::Sol::failed);
}
INSTANTIATE_TEST_SUITE_P(Basis, BasisFailedPrint, ::testing::ValuesIn(failed_prints),
                         case_name<Failed>);

TEST_P(BasisNowhereToPrint, IsToldOnceToo) {
    run(GetParam().keys);
    expect_mess(GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Basis, BasisNowhereToPrint, ::testing::ValuesIn(nowhere), case_name<Said>);
