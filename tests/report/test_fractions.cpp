// The reports in fractions: the solution, both analysis tables, trial prices and the print
// file show each figure exactly where it fits, as the doubles would not.
#include "../common/fixture.h"
#include "../common/fractions.h"
#include "../common/print_capture.h"
#include "model/files.h"
#include "report/prices.h"
#include "report/resources.h"
#include "report/solution.h"
#include "solver/analysis.h"
#include "solver/exact.h"
#include "solver/methods.h"

#include <algorithm>

using namespace ui;

namespace {

// The optimum x = (314/317, 334/317), F = 1610/317; B^-1 = [19 -3; -2 17]/317.
const char* const P317 = "max 2 2  3 2 0  17 3 <= 20  2 19 <= 22";

struct InFractions : FractionsOn {
    static void solved(const char* text) {
        ASSERT_TRUE(lp::read_problem(lp::pb, text));
        ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
        ASSERT_TRUE(lp::exact(lp::pb));
    }
};

} // namespace

// The intervals by hand: b1 in [3*22/19, 17*22/2], b2 in [2*20/17, 19*20/3]; c1/c2 between
// the rows' slopes 2/19 and 17/3.
TEST_F(InFractions, BothAnalysisTables) {
    solved(P317);
    lp::intust(lp::pb);
    play([] {
        ui::work_frame(" Анализ изменения ресурсов"_cp);
        rep::a_tabl(2);
    });
    expect_rows(3, R"(
║  Кpитеpий    1610/317                    Дополнительные затpаты           0  ║
)");
    expect_rows(10, R"(
║ │1  │    20│     20│    53/317│   66/19│     187│        │        │        │ ║
║ │2  │    22│     22│    25/317│   40/17│   380/3│        │        │        │ ║
)");
    play([] {
        ui::work_frame("Анализ"_cp);
        rep::a_tabl_c();
    });
    expect_rows(9, R"(
║ │ x1  │  314/317 │          3  │          0  │       4/19   │       34/3   │ ║
║ │ x2  │  334/317 │          2  │          0  │       9/17   │       57/2   │ ║
║ │дx3  │        0 │          0  │     53/317  │      нет     │     53/317   │ ║
║ │дx4  │        0 │          0  │     25/317  │      нет     │     25/317   │ ║
)");
}

TEST_F(InFractions, TheSolutionOnTheScreenAndInThePrintFile) {
    solved(P317);
    play([] { rep::solution(); });
    EXPECT_NE(pc::find("Критерий: 1610/317").y, 0);
    EXPECT_NE(pc::find("│   x1     │  314/317 │").y, 0);
    EXPECT_NE(pc::find("│   x2     │  334/317 │").y, 0);
    PrintCapture out;
    out.open();
    ASSERT_TRUE(rep::prisolu(lp::pb.n));
    const std::string t = out.text();
    EXPECT_NE(t.find(" Критерий: 1610/317"), std::string::npos) << t;
    EXPECT_NE(t.find("│   x1     │  314/317 │"), std::string::npos) << t;
}

// 0.2 + 0.1 is 0.30000000000000004 in doubles; the price tried is the 0.3 typed.
TEST_F(InFractions, ATriedPriceIsThePriceAsTyped) {
    solved("max 1 1  0.2 0  1 <= 1");
    s.keys({'0', '.', '1', K_F9});
    play([] {
        ui::work_frame("Анализ"_cp);
        rep::vvod_c(6);
    });
    EXPECT_EQ(txt(3, 3, 25), "  Критерий           3/10");
}

// Fractions too long for their fields: the nearest decimal that fits, marked. The optimum
// is x = (31287, 32779)/32144 with the estimates (515, 253)/32144 (det = 173*191 - 31*29);
// c1 may go from 2*29/191 to 2*173/31, c2 from 3*31/173 to 3*191/29.
TEST_F(InFractions, FiguresTooLongForTheirFieldsAreMarkedRounded) {
    solved("max 2 2  3 2 0  173 31 <= 200  29 191 <= 223");
    play([] {
        ui::work_frame("Анализ"_cp);
        rep::a_tabl_c();
    });
    expect_rows(9, R"(
║ │ x1  │ ~.973339 │          3  │          0  │     58/191   │     346/31   │ ║
║ │ x2  │ ~1.01975 │          2  │          0  │     93/173   │     573/29   │ ║
║ │дx3  │        0 │          0  │   ~.016022  │      нет     │   ~.016022   │ ║
║ │дx4  │        0 │          0  │   ~.007871  │      нет     │   ~.007871   │ ║
)");
}
