// The problem's size changed in place: rows and columns appended and deleted, with everything
// that belongs to them.
#include "model/problem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// 3 x 3: a[i][j] = 10 i + j, b[i] = i, c[j] = j, the constant 9, named columns.
lp::Problem small(const char* tip = "max") {
    lp::Problem p;
    p.ent.m = 3, p.ent.n = 3;
    std::strcpy(p.ent.tip, tip);
    // The second letter tells the two criteria apart: "min" gives 1, "max" gives -1.
    p.ent.pr = tip[1] == 'i' ? 1 : -1;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) p.ent.a[i][j] = 10 * i + j;
        // Column n + 1 of the matrix repeats the right-hand side, so both hold i here.
        p.ent.a[i][4] = p.ent.b[i] = i;
        std::strcpy(p.ent.s[i], i == 2 ? "=" : "<=");
    }
    for (int j = 1; j <= 3; ++j) p.ent.c[j] = j;
    p.ent.c[4] = 9;
    p.namex[1] = "one", p.namex[2] = "two", p.namex[3] = "threeee";
    // Length of the longest name, "threeee"; it has to agree with the names set above.
    p.lenx = 7;
    return p;
}

} // namespace

TEST(ProblemSize, AppendedRowIsEmptyWithTheCriterionsRelation) {
    for (const char* tip : {"max", "min"}) {
        lp::Problem p = small(tip);
        p.ent.a[4][2] = 5; // left from an earlier, larger problem
        lp::append_row(p);
        ASSERT_EQ(p.ent.m, 4);
        // Runs to n + 1 = 4, so the right-hand side's copy in the matrix is checked along with the
        // three coefficients.
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(p.ent.a[4][j], 0) << j;
        EXPECT_EQ(p.ent.b[4], 0);
        EXPECT_STREQ(p.ent.s[4], tip[1] == 'i' ? ">=" : "<=");
    }
}

TEST(ProblemSize, AppendedColumnIsEmptyAndTheConstantStaysLast) {
    lp::Problem p = small();
    p.namex[4] = "stale";
    lp::append_col(p);
    ASSERT_EQ(p.ent.n, 4);
    EXPECT_EQ(p.ent.c[4], 0);
    EXPECT_EQ(p.ent.c[5], 9);
    // Before the append this column held the right-hand sides 1, 2, 3, so zeros show that they
    // were not left behind as coefficients.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(p.ent.a[i][4], 0);
    EXPECT_EQ(p.namex[4], "");
}

TEST(ProblemSize, DeletedRowTakesItsWholeRelation) {
    lp::Problem p = small();
    lp::delete_row(p, 1);
    ASSERT_EQ(p.ent.m, 2);
    // Old row 2 has moved up: 10 * 2 + 1 = 21.
    EXPECT_EQ(p.ent.a[1][1], 21);
    // Row 1 held "<=" before; copying only the first character over it would leave "==".
    EXPECT_STREQ(p.ent.s[1], "="); // one character, as read from a file
    EXPECT_EQ(p.ent.b[1], 2);
    EXPECT_EQ(p.ent.a[2][3], 33);
    EXPECT_STREQ(p.ent.s[2], "<=");
}

TEST(ProblemSize, DeletedColumnTakesItsCostAndNameWithIt) {
    const struct {
        int j;
        double a1[2], c[3];
        const char* names[2];
        // Longest name left: dropping "threeee" shortens it from 7 to 3, dropping either other
        // name changes nothing.
        int lenx;
    } cases[] = {
        {1, {12, 13}, {2, 3, 9}, {"two", "threeee"}, 7},
        {2, {11, 13}, {1, 3, 9}, {"one", "threeee"}, 7},
        {3, {11, 12}, {1, 2, 9}, {"one", "two"}, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.j);
        lp::Problem p = small();
        lp::delete_col(p, k.j);
        ASSERT_EQ(p.ent.n, 2);
        EXPECT_EQ(p.ent.a[1][1], k.a1[0]);
        EXPECT_EQ(p.ent.a[1][2], k.a1[1]);
        for (int q = 0; q < 3; ++q) EXPECT_EQ(p.ent.c[q + 1], k.c[q]) << q; // the constant at n + 1
        // The constant 9 stood here while n was 3; after it moves to c[3] its old place must be
        // cleared.
        EXPECT_EQ(p.ent.c[4], 0);
        EXPECT_EQ(p.namex[1], k.names[0]);
        EXPECT_EQ(p.namex[2], k.names[1]);
        EXPECT_EQ(p.namex[3], "");
        EXPECT_EQ(p.lenx, k.lenx);
    }
}
