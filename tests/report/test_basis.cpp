// Basic solutions for a named basis, driven by key scripts.
#include "../common/fixture.h"
#include "../common/print_capture.h"
#include "report/basis.h"
#include "report/print.h"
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
    void run(std::initializer_list<int> keys) {
        for (int k : keys) s.key(k);
        play([&] { lp::basissol(p); });
    }
    std::string mess() { return pc::text_at(2, 23, 78); }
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

TEST_F(Basis, ASingularChoiceIsReported) {
    run({'1', K_DOWN, '1', K_ENTER});
    EXPECT_NE(
        mess().find(" Указанные вектора условий линейно зависимы. Продолжение - любая клавиша."),
        std::string::npos)
        << mess();
    EXPECT_NE(printed().find("Матрица вырождена"), std::string::npos);
}

TEST_F(Basis, EntriesOutOfRangeAndUndefined) {
    run({'7', K_DOWN}); // beyond n: 0 at once
    EXPECT_EQ(p.numbas[1], 0);
    EXPECT_EQ(txt(42, 12, 3), "0  "); // entry 1: row (15 - 2) / 2 + 3 + 3
    SetUp();
    run({'2', K_ENTER}); // Enter ends the entries; the second is still 0
    EXPECT_NE(mess().find(" 2-я базисная переменная не определена. Продолжение - любая клавиша."),
              std::string::npos)
        << mess();
    SetUp();
    p.m = 3, p.n = 3; // a third row and column: entry 3 left at 0
    p.a[3][3] = 1, p.b[3] = 1;
    run({'1', K_DOWN, '2', K_ENTER});
    EXPECT_NE(mess().find(" 3-я базисная переменная не определена."), std::string::npos) << mess();
    SetUp();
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

// The command prints attempt by attempt; a print that fails is told once, where the user
// reads it first, and the command goes on.
TEST_F(Basis, AFailedPrintIsToldOnceAndTheCommandGoesOn) {
    const std::string full = " Печать в lpout.pri не удалась: нет места на диске";
    const std::string prompt = " Задайте номера базисных переменных. ENTER - исполнение";
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        std::string shown; // how the message line begins when the keys are used up; "": blank
        int writes;        // tries to write: one a print
        bool solved;
    } cases[] = {
        {"over the tableau", {'1', K_DOWN, '2', K_ENTER}, full, 1, true},
        {"in place of the next prompt", {'1', K_DOWN, '1', K_ENTER, 'x'}, full, 1, false},
        {"not again", {'1', K_DOWN, '2', K_ENTER, K_ENTER, K_ENTER}, "", 2, true},
        {"nor at the end", {'1', K_DOWN, '2', K_ENTER, K_ESC, K_ESC}, "", 2, true},
        {"nor in the next prompt", {'1', K_DOWN, '2', K_ENTER, K_ENTER}, prompt, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        writes = 0;
        rep::print_write = no_space;
        run(c.keys);
        if (c.shown.empty()) {
            EXPECT_EQ(mess(), std::string(78, ' '));
        } else {
            EXPECT_EQ(mess().rfind(c.shown, 0), 0u) << mess();
        }
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(p.sol, c.solved ? lp::Sol::basic : lp::Sol::failed);
    }
}

TEST_F(Basis, NowhereToPrintIsToldOnceToo) {
    rep::lpout_close();
    ASSERT_EQ(::unlink(print.path.c_str()), 0);
    ASSERT_EQ(::symlink("/dev/full", print.path.c_str()), 0);
    for (int n = 1; n <= rep::SPARE_FILES; ++n)
        ASSERT_EQ(::mkdir((print.dir / ("lpout-" + std::to_string(n) + ".pri")).c_str(), 0755), 0);
    print.open();
    run({'1', K_DOWN, '2', K_ENTER});
    EXPECT_EQ(mess().rfind(" Ничего не напечатано: lpout.pri - символическая ссылка", 0), 0u)
        << mess();
    SetUp();
    run({'1', K_DOWN, '2', K_ENTER, K_ENTER, K_ENTER});
    EXPECT_EQ(mess(), std::string(78, ' '));
}
