// Random data: the bounds asked, the numbers drawn between them from the clock step, the
// problem as entered kept in all but its data, and the working copy written.
#include "../common/files.h"
#include "../common/fixture.h"
#include "editor/generate.h"
#include "model/files.h"
#include "model/problem.h"
#include "platform/clock.h"
#include "solver/exact.h"
#include "solver/methods.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace ui;

namespace {

// A min problem with every relation and a constant term: what generation must keep.
const char* const sample = "min 3 4  1 2 3 4 7"
                           "  1 1 1 1 >= 2  1 0 2 0 <= 9  0 1 0 1 == 1";

struct Generate : UiTest {
    testfs::WorkDir work;

    void SetUp() override {
        UiTest::SetUp();
        for (auto& row : ed::bougen) row[0] = 0, row[1] = 100;
    }
    static void problem(const char* text = sample) { ASSERT_TRUE(lp::read_problem(lp::pb, text)); }
    // A problem of m x n zeros, every row "<=".
    static void zeros(int m, int n) {
        std::string t = "max " + std::to_string(m) + " " + std::to_string(n);
        for (int j = 0; j <= n; ++j) t += " 0";
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < n; ++j) t += " 0";
            t += " <= 0";
        }
        problem(t.c_str());
    }
    // The bounds of kind k (0 coefficients, 1 right-hand sides, 2 objective) typed into the
    // table from its first cell.
    void bounds(int k, const std::string& lo, const std::string& hi) {
        for (int i = 0; i < k; ++i) s.key(K_DOWN);
        s.text(lo).key(K_ENTER).text(hi).key(K_ENTER); // Enter moves on along the row
        for (int i = 0; i < k; ++i) s.key(K_UP);
    }
    // Generation at clock tick `tick`, after the keys already scripted and the F2 that ends
    // the table; true when it returned without waiting.
    bool run(uint32_t tick) {
        s.key(K_F2);
        s.t = pc::tick_due(tick);
        return play([] { ed::generate(); });
    }
    static bool run_at_step(Generate& g, int step) { return g.run(uint32_t(16 * step)); }

    // The values of one kind in the problem as entered.
    static std::vector<double> values(int k) {
        const lp::Entered& e = lp::pb.ent;
        std::vector<double> v;
        if (k == 0)
            for (int i = 1; i <= e.m; ++i)
                for (int j = 1; j <= e.n; ++j) v.push_back(e.a[i][j]);
        if (k == 1)
            for (int i = 1; i <= e.m; ++i) v.push_back(e.b[i]);
        if (k == 2)
            for (int j = 1; j <= e.n; ++j) v.push_back(e.c[j]);
        return v;
    }
};

// The numbers of a seed, as the generator's definition gives them: 0 .. 32767 each.
struct Lcg {
    uint32_t x;
    int operator()() {
        x = x * 1103515245u + 12345u;
        return int((x >> 16) & 0x7FFF);
    }
};

} // namespace

TEST_F(Generate, TheBoundsTable) {
    zeros(2, 2);
    EXPECT_FALSE(play([] { ed::generate(); }));
    EXPECT_EQ(pc::find("Генерация данных").y, 2);
    expect_rows(7, R"(
║                  Границы изменения генерируемых параметров                   ║
║             ┌──────────────────────────────┬─────────┬─────────┐             ║
║             │    Генерируемые элементы     │  Нижняя │ Верхняя │             ║
║             ├──────────────────────────────┼─────────┼─────────┤             ║
║             │ Коэффициенты матрицы условий │       0 │     100 │             ║
║             │ Свободные члены ограничений  │       0 │     100 │             ║
║             │ Коэффициенты целевой функции │       0 │     100 │             ║
║             └──────────────────────────────┴─────────┴─────────┘             ║
)");
    const int marked = (cfg.fon_mark << 4) | cfg.color_mark;
    EXPECT_EQ(attr(47, 11), marked); // the first cell
    EXPECT_NE(attr(57, 11), marked);
    EXPECT_NE(attr(47, 12), marked);
}

// Bounds that meet pin every value of their kind; bounds the wrong way round still bound;
// the other kinds keep their own bounds.
TEST_F(Generate, EachKindBetweenItsBounds) {
    struct Case {
        int k;
        const char *lo, *hi;
    } cases[] = {
        {0, "42", "42"}, {1, "42", "42"}, {2, "42", "42"}, {0, "-2.5", "-2.5"}, {0, "50", "10"},
        {1, "50", "10"}, {2, "50", "10"}, {1, "5", "-5"},  {2, "-30", "-20"},   {0, "1e3", "2e3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + ": " + c.lo + " .. " + c.hi);
        SetUp();
        zeros(12, 14);
        bounds(c.k, c.lo, c.hi);
        ASSERT_TRUE(run(16 * 5));
        const double lo = std::atof(c.lo), hi = std::atof(c.hi);
        EXPECT_EQ(ed::bougen[c.k][0], lo);
        EXPECT_EQ(ed::bougen[c.k][1], hi);
        for (int k = 0; k < 3; ++k) {
            const std::vector<double> v = values(k);
            const double a = k == c.k ? std::min(lo, hi) : 0, b = k == c.k ? std::max(lo, hi) : 100;
            const auto [least, most] = std::minmax_element(v.begin(), v.end());
            const double slack = 1e-6 * std::max(1.0, std::fabs(b));
            EXPECT_GE(*least, a - slack) << k;
            EXPECT_LE(*most, b + slack) << k;
            if (a == b) {
                EXPECT_EQ(*least, *most) << k;
            } else {
                EXPECT_GT(*most - *least, (b - a) / 4) << k; // spread, not stuck at one end
            }
        }
        // The bounds stay for the next generation, shown in its table.
        s.clear();
        EXPECT_FALSE(play([] { ed::generate(); }));
        EXPECT_EQ(std::atof(txt(47, 11 + c.k, 8).c_str()), lo);
        EXPECT_EQ(std::atof(txt(57, 11 + c.k, 8).c_str()), hi);
    }
}

// With the bounds of the start every value is one of the 32768 steps of 100 / 32767 from 0.
TEST_F(Generate, InitialBoundsGiveStepsOfTheRange) {
    zeros(20, 30);
    const double step = 100.0 / 32767;
    for (int clock = 0; clock < 16; clock += 5) {
        SCOPED_TRACE(clock);
        ASSERT_TRUE(run_at_step(*this, clock));
        for (int k = 0; k < 3; ++k)
            for (double v : values(k)) {
                ASSERT_GE(v, 0) << k;
                ASSERT_LE(v, 100) << k;
                const double r = v / step;
                ASSERT_NEAR(r, std::round(r), 0.01) << k << ": " << v;
            }
    }
}

// The seed is the clock step and nothing finer: a tick anywhere in a step, in any cycle of
// 256 ticks, gives that step's data, so there are no more than 16 data sets.
TEST_F(Generate, TheClockStepIsTheSeed) {
    std::vector<std::string> by_step(16);
    std::set<std::string> all;
    for (uint32_t tick : {0u, 15u, 16u, 100u, 255u, 256u, 271u, 4096u + 37u, 65536u * 3 + 200u}) {
        SCOPED_TRACE(tick);
        SetUp();
        zeros(3, 4);
        ASSERT_TRUE(run(tick));
        EXPECT_EQ(ui::time(), int((tick & 0xFF) >> 4));
        const std::string data = lp::write_problem(lp::pb);
        std::string& seen = by_step[(tick & 0xFF) >> 4];
        if (seen.empty())
            seen = data;
        else
            EXPECT_EQ(data, seen);
        all.insert(data);
    }
    for (int step = 0; step < 16; ++step) {
        SetUp();
        zeros(3, 4);
        ASSERT_TRUE(run_at_step(*this, step));
        all.insert(lp::write_problem(lp::pb));
    }
    EXPECT_LE(all.size(), 16u);
    EXPECT_GT(all.size(), 1u); // the clock does choose
}

// The numbers are drawn row by row, each row's right-hand side first, then its coefficients
// and one number past the last; a row past the last draws too, then the objective.
// Bounds just below the methods' infinity give data below it, which the working copy holds
// and reads back.
TEST_F(Generate, BoundsNearTheLimitGiveDataAWorkingCopyHolds) {
    zeros(3, 3);
    bounds(0, "-9.99999e29", "9.99999e29");
    ASSERT_TRUE(run_at_step(*this, 5));
    for (double v : values(0)) EXPECT_TRUE(lp::storable(v)) << v;
    auto back = std::make_unique<lp::Problem>();
    EXPECT_TRUE(lp::read_problem(*back, testfs::slurp("analis.lp")));
}

// 1e30 is the methods' infinity: a bound of that size, up to the float range, is refused in
// a box, and nothing is generated.
struct GenerateBound : Generate, ::testing::WithParamInterface<const char*> {};

TEST_P(GenerateBound, From1e30OnIsRefusedAndNothingIsGenerated) {
    problem();
    const std::string before = lp::write_problem(lp::pb);
    std::remove("analis.lp");
    bounds(1, "0", GetParam());
    s.key(K_F2);
    EXPECT_FALSE(play([] { ed::generate(); })); // waits in the box
    EXPECT_NE(pc::find("Граница вне диапазона").y, 0);
    EXPECT_EQ(lp::write_problem(lp::pb), before);
    EXPECT_EQ(ed::bougen[1][1], 100); // the bounds as they were
    struct stat sb;
    EXPECT_NE(stat("analis.lp", &sb), 0);
}

INSTANTIATE_TEST_SUITE_P(Bounds, GenerateBound,
                         ::testing::Values("1e30", "-1e30", "3e38", "-1e32"));

TEST_F(Generate, TheDrawingOrder) {
    zeros(12, 15);
    bounds(0, "-5", "5");
    bounds(1, "10", "20");
    bounds(2, "1", "2");
    ASSERT_TRUE(run_at_step(*this, 11));
    const double lo[3] = {-5, 10, 1}, hi[3] = {5, 20, 2};
    Lcg r{11};
    auto draw = [&](int k) {
        const double step =
            (hi[k] - lo[k]) / 32767; // double: no infinite step near the float range
        return double(float(lo[k] + r() * step));
    };
    const lp::Entered& e = lp::pb.ent;
    for (int i = 1; i <= e.m + 1; ++i) {
        const double b = draw(1);
        if (i <= e.m) { EXPECT_EQ(e.b[i], b) << i; }
        for (int j = 1; j <= e.n + 1; ++j) {
            const double a = draw(0);
            if (i <= e.m && j <= e.n) { EXPECT_EQ(e.a[i][j], a) << i << ", " << j; }
        }
    }
    for (int j = 1; j <= e.n; ++j) EXPECT_EQ(e.c[j], draw(2)) << j;
}

// After a solve the tableau has grown and its relations are equations; generation works on
// the problem as entered: its size, relations, criterion, names and constant term stay.
// Esc is the table's way out: the problem, its solution, the bounds and the working copy
// stay as they were, however much was typed; F2 generates from any cell.
TEST_F(Generate, EscLeavesEverythingAsItWasAndF2Generates) {
    struct Case {
        const char* name;
        std::vector<int> keys; // before the key that ends the table
        int end;
        bool generated;
    } cases[] = {
        {"Esc at once", {}, K_ESC, false},
        {"Esc after bounds typed", {'5', K_ENTER, '7', K_DOWN, '9', K_ENTER}, K_ESC, false},
        {"Enter on the last cell moves on", {K_UP, K_RIGHT, K_ENTER}, 0, false},
        {"F2 at the first cell", {}, K_F2, true},
        {"F2 on the last cell after bounds typed", {K_UP, '5', K_RIGHT, '9'}, K_F2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        problem();
        EXPECT_TRUE(play([] { lp::solve(lp::pb, lp::Method::primal); }));
        ASSERT_EQ(lp::pb.sol, lp::Sol::optimal);
        const auto kept = std::make_unique<lp::Problem>(lp::pb);
        for (int k : c.keys) s.key(k);
        if (c.end) s.key(c.end);
        bool returned = false, done = play([&] { returned = ed::generate(); });
        EXPECT_EQ(done, c.end != 0);
        EXPECT_EQ(returned, c.generated);
        const lp::Problem& p = lp::pb;
        if (c.generated) {
            EXPECT_EQ(p.sol, lp::Sol::none);
            EXPECT_NE(lp::write_problem(p), lp::write_problem(*kept));
            EXPECT_EQ(testfs::slurp("analis.lp"), lp::write_problem(p));
            continue;
        }
        EXPECT_EQ(lp::write_problem(p), lp::write_problem(*kept));
        EXPECT_EQ(p.sol, lp::Sol::optimal);
        EXPECT_EQ(std::memcmp(p.a, kept->a, sizeof p.a), 0); // the solved tableau
        EXPECT_EQ(std::memcmp(p.xopt, kept->xopt, sizeof p.xopt), 0);
        EXPECT_EQ(std::memcmp(p.ent.a, kept->ent.a, sizeof p.ent.a), 0);
        EXPECT_FALSE(std::ifstream("analis.lp").good());
        if (c.end == K_ESC) {
            for (auto& row : ed::bougen) {
                EXPECT_EQ(row[0], 0);
                EXPECT_EQ(row[1], 100);
            }
        }
    }
}

TEST_F(Generate, KeepsTheProblemAsEnteredAfterASolve) {
    problem();
    lp::pb.namex[1] = "alpha", lp::pb.namex[4] = "delta";
    char rel[4][3];
    std::memcpy(rel, lp::pb.ent.s, sizeof rel);
    EXPECT_TRUE(play([] { lp::solve(lp::pb, lp::Method::primal); }));
    ASSERT_EQ(lp::pb.sol, lp::Sol::optimal);
    ASSERT_GT(lp::pb.n, 4);
    ASSERT_TRUE(run_at_step(*this, 3));
    const lp::Problem& p = lp::pb;
    const lp::Entered& e = p.ent;
    EXPECT_EQ(e.m, 3);
    EXPECT_EQ(e.n, 4);
    EXPECT_STREQ(e.tip, "min");
    EXPECT_EQ(e.pr, 1);
    EXPECT_EQ(e.c[5], 7); // the constant term
    // The tableau is laid anew from it.
    EXPECT_EQ(p.m, 3);
    EXPECT_EQ(p.n, 4);
    EXPECT_STREQ(p.tip, "min");
    EXPECT_EQ(p.c[5], 7);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_STREQ(e.s[i], rel[i]) << i;
        EXPECT_STREQ(p.s[i], rel[i]) << i;
    }
    EXPECT_EQ(p.namex[1], "alpha");
    EXPECT_EQ(p.namex[4], "delta");
    EXPECT_EQ(p.sol, lp::Sol::none);
    EXPECT_EQ(p.w_oppl, 0);
    // The right-hand sides in column n + 1 and in the copies for the analysis.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(p.a[i][5], p.ent.b[i]) << i;
        EXPECT_EQ(p.b0[i], p.ent.b[i]) << i;
        EXPECT_NE(p.ent.b[i], 0) << i; // and it is new: the sample's are whole numbers
        EXPECT_NE(p.ent.b[i], std::round(p.ent.b[i])) << i;
    }
    EXPECT_EQ(testfs::slurp("analis.lp"), lp::write_problem(p));
    const auto back = std::make_unique<lp::Problem>();
    ASSERT_EQ(lp::load(*back, "analis.lp"), lp::Load::ok);
    EXPECT_EQ(back->ent.m, 3);
    EXPECT_EQ(back->ent.n, 4);
    EXPECT_EQ(back->ent.c[5], 7);
}

TEST_F(Generate, TheWorkingCopyHoldsTheGeneratedProblem) {
    problem();
    ASSERT_TRUE(run_at_step(*this, 7));
    const std::string first = lp::write_problem(lp::pb);
    EXPECT_EQ(testfs::slurp("analis.lp"), first);
    // An existing copy is replaced.
    ASSERT_TRUE(run_at_step(*this, 8));
    EXPECT_NE(lp::write_problem(lp::pb), first);
    EXPECT_EQ(testfs::slurp("analis.lp"), lp::write_problem(lp::pb));
}

// A working copy that cannot be written is said so; the new data stay in memory.
TEST_F(Generate, AnUnwritableWorkingCopyKeepsTheData) {
    problem();
    ASSERT_TRUE(run_at_step(*this, 9));
    const std::string generated = lp::write_problem(lp::pb);
    std::remove("analis.lp");
    SetUp();
    problem();
    ASSERT_EQ(mkdir("analis.lp", 0755), 0);
    EXPECT_FALSE(run_at_step(*this, 9)); // the box waits for its Enter
    EXPECT_EQ(pc::find(" analis.lp не записан:"), (pc::Pos{22, 12}));
    EXPECT_EQ(pc::find(" это имя каталога"), (pc::Pos{22, 13}));
    EXPECT_EQ(lp::write_problem(lp::pb), generated);
    EXPECT_EQ(lp::pb.m, 3);
    EXPECT_EQ(lp::pb.a[1][1], lp::pb.ent.a[1][1]);
    struct stat st;
    ASSERT_EQ(stat("analis.lp", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// In fractions a generated value is the decimal the working copy writes: read back, the copy
// is the problem in memory to the last bit, and each value's exact form has six digits at most.
TEST_F(Generate, InFractionsEveryValueIsTheDecimalSaved) {
    for (bool frac : {false, true}) {
        SCOPED_TRACE(frac ? "fractions" : "decimals");
        SetUp();
        lp::fractions = frac;
        zeros(6, 7);
        ASSERT_TRUE(run_at_step(*this, 3));
        lp::fractions = false;
        auto back = std::make_unique<lp::Problem>();
        ASSERT_EQ(lp::load(*back, "analis.lp"), lp::Load::ok);
        int differ = 0, long_digits = 0;
        for (int k = 0; k < 3; ++k) {
            std::vector<double> now = values(k);
            std::swap(lp::pb, *back);
            const std::vector<double> read = values(k);
            std::swap(lp::pb, *back);
            ASSERT_EQ(now.size(), read.size());
            for (size_t i = 0; i < now.size(); ++i) {
                differ += now[i] != read[i];
                const lp::Q q = lp::decimal(now[i]);
                long_digits += q.get_den().get_str().size() > 7;
            }
        }
        // Decimals keep the float's binary digits beyond the six a save writes.
        EXPECT_EQ(differ == 0, frac);
        EXPECT_EQ(long_digits == 0, frac);
    }
}
