// The teaching mode driven by key scripts: every judgement of a column or row choice.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "report/transcript.h"
#include "solver/methods.h"
#include "solver/tableau.h"
#include "ui/geom.h"

#include <memory>
#include <ostream>
#include <vector>

using namespace lp;
using namespace ui;

namespace {

constexpr int CTRL_Z = 26;

struct Teach : UiTest {
    std::unique_ptr<Problem> q = std::make_unique<Problem>();
    Problem& p = *q;
    double cost[COLS]{};
    // max c.x over rows "<=", all through the first basic plan.
    void problem(std::initializer_list<double> c,
                 std::initializer_list<std::initializer_list<double>> rows) {
        std::strcpy(p.tip, "max");
        p.pr = -1;
        p.n = int16_t(c.size() - 1);
        int j = 1;
        for (double v : c) p.c[j++] = v;
        int i = 0;
        for (auto& r : rows) {
            ++i;
            int k = 1;
            for (double v : r) {
                if (k <= p.n)
                    p.a[i][k] = v;
                else
                    p.b[i] = v;
                ++k;
            }
            std::strcpy(p.s[i], "<=");
        }
        p.m = int16_t(i);
        aeqb(p);
        enter(p);
        ASSERT_TRUE(opplan(p));
        std::copy(std::begin(p.c), std::end(p.c), cost);
    }
    // The usual example: best column x3, its row 3 (ratios 10 and 3).
    void example() { problem({2, 3, 4, 0}, {{1, 1, 1, 10}, {1, 2, 0, 12}, {0, 1, 3, 9}}); }
    // x1 would lower the criterion.
    void worsening() { problem({-1, 3, 0}, {{1, 1, 4}, {2, 1, 6}}); }
    // x1 enters; rows 1 and 2 tie at ratio 2, row 3 has ratio 3.
    void ties() { problem({3, 1, 0}, {{1, 1, 2}, {2, 3, 4}, {3, 2, 9}}); }
    // Optimal at the start.
    void optimal() { problem({-1, -1, 0}, {{2, 3, 4}}); }
    // max x1 with -x1 + x2 <= 1: x1, the program's column under the cursor, has no row.
    void unbounded() { problem({1, 0, 0}, {{-1, 1, 1}}); }
    End end = End::optimal; // how the last run that returned ended
    bool run() {
        return play([&] { end = smplx_o(p, cost, p.pr, p.n1); });
    }
    void SetUp() override {
        UiTest::SetUp();
        p = Problem{};
        std::fill(std::begin(cost), std::end(cost), 0.0f);
    }
    std::string mess() { return pc::text_at(2, 23, 78); }
    bool says(const std::string& t) { return mess().find(t) != std::string::npos; }
};

// Keys for the choices on one problem, and what they lead to.
struct Choice {
    const char* name;
    void (Teach::*make)();
    std::vector<int> keys;
    bool ends;            // the run returns; else the script runs out in a later prompt
    const char* said;     // found on the message line; nullptr: not looked at
    void (*more)(Teach&); // further checks, or nullptr
};
std::ostream& operator<<(std::ostream& o, const Choice& c) { return o << c.name; }
struct TeachKeys : Teach, ::testing::WithParamInterface<Choice> {};
template <class Case> std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

const Choice basic_column[] = {
    // x4, a slack: basic
    {"IsAlreadyInTheBasis",
     &Teach::example,
     {K_RIGHT, K_RIGHT, K_RIGHT, K_ENTER},
     false,
     "Переменная x4   уже в базисе. Продолжение - любая клавиша",
     nullptr},
    // any key: choose again; the cursor is still on x4, Left takes x3, the best
    {"AnyKeyChoosesAgain",
     &Teach::example,
     {K_RIGHT, K_RIGHT, K_RIGHT, K_ENTER, 'a', K_LEFT, K_ENTER},
     false,
     "Выберите разрешающую строку. Продолжение - ENTER",
     nullptr},
};

const Choice worsening_column[] = {
    {"IsWarned",
     &Teach::worsening,
     {K_ENTER},
     false,
     "Значение критерия ухудшится. Продолжение - любая клавиша",
     nullptr},
    // the cursor stays on x1, the program goes on with x2
    {"CtrlZTakesTheProgramsColumn",
     &Teach::worsening,
     {K_ENTER, CTRL_Z},
     false,
     "Выберите разрешающую строку. Продолжение - ENTER",
     [](Teach&) { EXPECT_EQ(geo.key_col, 1); }},
    // row 1: the program's row for x2 (4 < 6)
    {"AndThenItsRow",
     &Teach::worsening,
     {K_ENTER, CTRL_Z, K_ENTER},
     false,
     nullptr,
     [](Teach& t) { EXPECT_EQ(t.p.bc[1], 2); }},
    {"EscAfterTheWarningEndsTheRun",
     &Teach::worsening,
     {K_ENTER, K_ESC},
     true,
     nullptr,
     [](Teach& t) { EXPECT_EQ(t.p.bc[1], 3); }},
};

// x1: admissible, not the best.
const Choice not_the_best_column[] = {
    {"AsksWhetherTheStudentInsists",
     &Teach::example,
     {K_ENTER},
     false,
     "Это не лучший выбор. Вы настаиваете ",
     [](Teach& t) {
         EXPECT_EQ(t.txt(59, 23, 10), " Да / Нет ");
         EXPECT_EQ(t.attr(59, 23), (cfg.fon_mark << 4) | cfg.color_mark); // " Да " first
     }},
    // x1 taken; its row is row 1 (10 < 12)
    {"YesTakesIt",
     &Teach::example,
     {K_ENTER, K_ENTER, K_ENTER},
     false,
     nullptr,
     [](Teach& t) { EXPECT_EQ(t.p.bc[1], 1); }},
    {"No",
     &Teach::example,
     {K_ENTER, K_RIGHT, K_ENTER},
     false,
     "Продолжение- любая клавиша ",
     [](Teach& t) { EXPECT_EQ(t.attr(30, 23) & 0x0F, 15); }},
    // the cursor kept
    {"NoGoesBackToTheColumnChoice",
     &Teach::example,
     {K_ENTER, K_RIGHT, K_ENTER, K_ENTER},
     false,
     "Выберите разрешающий столбец",
     [](Teach&) { EXPECT_EQ(geo.key_col, 1); }},
};

const Choice row_choice[] = {
    {"ALargerRatioIsRefused",
     &Teach::ties,
     {K_ENTER, K_DOWN, K_DOWN, K_ENTER},
     false,
     "Получим недопустимое решение. Продолжение - любая клавиша",
     [](Teach& t) {
         EXPECT_EQ(t.p.bc[3], 5); /* no pivot */
     }},
    {"ATieIsAcceptedWithoutAWord",
     &Teach::ties,
     {K_ENTER, K_DOWN, K_ENTER},
     false,
     nullptr,
     [](Teach& t) {
         EXPECT_EQ(t.p.bc[2], 1);
         EXPECT_FALSE(t.says("недопустимое"));
     }},
    {"CtrlZAfterTheRefusalEndsWithoutAPivot",
     &Teach::ties,
     {K_ENTER, K_DOWN, K_DOWN, K_ENTER, CTRL_Z},
     true,
     nullptr,
     [](Teach& t) {
         EXPECT_EQ(t.p.bc[3], 5);
         EXPECT_EQ(t.mess(), std::string(78, ' '));
     }},
};

const Choice end_of_the_run[] = {
    {"EscInTheViewer",
     &Teach::example,
     {K_ESC},
     true,
     nullptr,
     [](Teach& t) {
         EXPECT_EQ(t.p.bc[3], 6); // nothing pivoted
         EXPECT_EQ(t.mess(), std::string(78, ' '));
         EXPECT_NE(pc::find("Cj").y, 0); // the tableau stays on the screen
     }},
    {"TheOptimumIsAnnounced",
     &Teach::optimal,
     {'x'},
     true,
     nullptr,
     [](Teach& t) {
         EXPECT_TRUE(t.s.done());
         EXPECT_EQ(t.p.xopt[3], 4.0f);
     }},
};

// A click on a cell of the tableau is the cursor moved there and Enter: the same judgement,
// message, pivot and transcript as those keys give.
struct Step {
    int key = 0, i = 0, j = 0; // a key, or with key 0 a click on cell (i, j)
};
Step C(int i, int j) { return {0, i, j}; }
struct MouseChoice {
    const char* name;
    void (Teach::*make)();
    std::vector<Step> mouse;
    std::vector<int> keys;
};
std::ostream& operator<<(std::ostream& o, const MouseChoice& c) { return o << c.name; }
struct TeachMouse : Teach, ::testing::WithParamInterface<MouseChoice> {
    testfs::TempDir dir;
    struct Outcome {
        bool ended;
        End end;
        std::string said, transcript;
        std::vector<int16_t> basis;
    };
    Outcome run_with(const std::vector<Step>& steps) {
        UiTest::SetUp();
        cfg.teach = 1; // the mode the program runs the student's method in
        p = Problem{};
        (this->*GetParam().make)();
        for (const Step& st : steps)
            if (st.key)
                s.key(st.key);
            else
                s.click(geo.xh + (st.j - 1) * geo.lw, geo.yh + st.i - 1);
        std::string why;
        const std::string file = dir / "lesson.txt";
        std::remove(file.c_str());
        EXPECT_TRUE(rep::open_transcript(file, why)) << why;
        Outcome o;
        o.ended = run();
        rep::close_transcript();
        o.end = end, o.said = mess(), o.transcript = testfs::slurp(file);
        o.basis.assign(p.bc + 1, p.bc + p.m + 1);
        return o;
    }
};

const MouseChoice mouse_choices[] = {
    // x1 would lower the criterion; the click brings the cursor back from x2.
    {"AWorseningColumnIsRefused",
     &Teach::worsening,
     {{K_RIGHT}, C(1, 1)},
     {K_RIGHT, K_LEFT, K_ENTER}},
    {"AndCtrlZGoesOnWithTheProgramsColumn",
     &Teach::worsening,
     {C(2, 1), {CTRL_Z}, C(1, 2)},
     {K_ENTER, CTRL_Z, K_ENTER}},
    {"ABasicColumnIsRefused", &Teach::example, {C(1, 4)}, {K_RIGHT, K_RIGHT, K_RIGHT, K_ENTER}},
    {"ANotBestColumnIsQuestioned",
     &Teach::example,
     {{K_RIGHT}, C(2, 1)},
     {K_RIGHT, K_LEFT, K_ENTER}},
    {"ANotBestColumnAsksAndIsTaken",
     &Teach::example,
     {{K_RIGHT}, C(3, 1), {K_ENTER}},
     {K_RIGHT, K_DOWN, K_DOWN, K_LEFT, K_ENTER, K_ENTER}},
    {"ANotBestColumnRefusedByNo",
     &Teach::example,
     {C(1, 1), {K_RIGHT}, {K_ENTER}},
     {K_ENTER, K_RIGHT, K_ENTER}},
    // x1 is the best; rows 1 and 2 tie, row 3 would leave the plan.
    {"TheBestColumnAndATiedRow",
     &Teach::ties,
     {{K_RIGHT}, C(1, 1), C(2, 1)},
     {K_RIGHT, K_LEFT, K_ENTER, K_DOWN, K_ENTER}},
    {"ATiedRowClickedInAnotherColumn",
     &Teach::ties,
     {C(1, 1), C(2, 2)},
     {K_ENTER, K_DOWN, K_RIGHT, K_ENTER}},
    // After a refusal a click is the key that lets the student choose again.
    {"AClickAfterARefusalChoosesAgain",
     &Teach::worsening,
     {C(1, 1), C(1, 1), C(1, 2)},
     {K_ENTER, 'x', K_RIGHT, K_ENTER}},
    {"ARowThatLeavesThePlanIsRefused",
     &Teach::ties,
     {C(1, 1), C(3, 1), {CTRL_Z}},
     {K_ENTER, K_DOWN, K_DOWN, K_ENTER, CTRL_Z}},
};

TEST_P(TeachMouse, ChoosesAsTheKeysDo) {
    std::vector<Step> keys;
    for (int k : GetParam().keys) keys.push_back({k});
    const Outcome k = run_with(keys), m = run_with(GetParam().mouse);
    EXPECT_EQ(m.ended, k.ended);
    EXPECT_EQ(m.end, k.end);
    EXPECT_EQ(m.said, k.said);
    EXPECT_EQ(m.basis, k.basis);
    EXPECT_EQ(m.transcript, k.transcript);
    EXPECT_NE(k.transcript.find('\n'), std::string::npos); // the choices are on record
}
INSTANTIATE_TEST_SUITE_P(Teach, TeachMouse, ::testing::ValuesIn(mouse_choices),
                         case_name<MouseChoice>);

// How the run really ended, whichever way out it took; every way out refreshes b.
struct Ending {
    const char* name;
    void (Teach::*make)();
    std::vector<int> keys;
    End end;
    double b1; // what a stale b[1] is refreshed to; 0: left alone
};
std::ostream& operator<<(std::ostream& o, const Ending& c) { return o << c.name; }
struct TeachEnding : Teach, ::testing::WithParamInterface<Ending> {};
const Ending endings[] = {
    {"Unbounded", &Teach::unbounded, {K_ENTER, 'x'}, End::unbounded, 0},
    // a refused row and Ctrl+Z: no pivot, and the run is no optimum
    {"Refused", &Teach::ties, {K_ENTER, K_DOWN, K_DOWN, K_ENTER, CTRL_Z}, End::refused, 2},
    {"Stopped", &Teach::example, {K_ESC}, End::stopped, 10},
    {"Optimal", &Teach::optimal, {'x'}, End::optimal, 0},
};

} // namespace

TEST_F(Teach, TheProgramsChoicesMakeOneAutomaticIteration) {
    example();
    auto ref = std::make_unique<Problem>(p);
    s.keys({K_RIGHT, K_RIGHT, K_ENTER, K_DOWN, K_DOWN, K_ENTER});
    EXPECT_FALSE(run()); // the script ends in the next iteration's column choice
    basisp(*ref);
    zfunk(*ref, cost);
    int16_t col = 0, row = 0;
    rstolb(*ref, col, -1, ref->n1);
    rstroka(*ref, row, col);
    ref->bc[row] = col;
    peres(*ref, col, row);
    basisp(*ref);
    zfunk(*ref, cost);
    for (int i = 1; i <= p.m + 1; ++i)
        for (int j = 1; j <= p.n + 1; ++j) ASSERT_EQ(p.a[i][j], ref->a[i][j]) << i << "," << j;
    EXPECT_EQ(p.bc[3], 3);
    EXPECT_TRUE(says("Выберите разрешающий столбец. Продолжение - ENTER"));
    EXPECT_EQ(pc::find(" Итерация    2."), (pc::Pos{2, 23})) << mess();
}

TEST_P(TeachKeys, Run) {
    const Choice& c = GetParam();
    (this->*c.make)();
    for (int k : c.keys) s.key(k);
    EXPECT_EQ(run(), c.ends);
    if (c.said) { EXPECT_TRUE(says(c.said)) << mess(); }
    if (c.more) c.more(*this);
}
INSTANTIATE_TEST_SUITE_P(BasicColumn, TeachKeys, ::testing::ValuesIn(basic_column),
                         case_name<Choice>);
INSTANTIATE_TEST_SUITE_P(WorseningColumnAndCtrlZ, TeachKeys, ::testing::ValuesIn(worsening_column),
                         case_name<Choice>);
INSTANTIATE_TEST_SUITE_P(NotTheBestColumn, TeachKeys, ::testing::ValuesIn(not_the_best_column),
                         case_name<Choice>);
INSTANTIATE_TEST_SUITE_P(RowChoice, TeachKeys, ::testing::ValuesIn(row_choice), case_name<Choice>);
INSTANTIATE_TEST_SUITE_P(EndOfTheRun, TeachKeys, ::testing::ValuesIn(end_of_the_run),
                         case_name<Choice>);

TEST_P(TeachEnding, TheRunSaysHowItEnded) {
    const Ending& c = GetParam();
    (this->*c.make)();
    if (c.b1) p.b[1] = 99; // stale: each way out copies the right-hand sides back
    for (int k : c.keys) s.key(k);
    ASSERT_TRUE(run());
    EXPECT_EQ(end, c.end);
    if (c.b1) { EXPECT_EQ(p.b[1], c.b1); }
}
INSTANTIATE_TEST_SUITE_P(Teach, TeachEnding, ::testing::ValuesIn(endings), case_name<Ending>);

// Choices that lead back to a basis already passed through are pointed out. In Beale's
// example the program's own choices do that after six pivots.
TEST_F(Teach, TheStudentIsToldOfABasisThatRepeats) {
    ASSERT_EQ(load(p, std::string(LPD_TEST_DATA) + "/corpus/beale_cycling.lp"), Load::ok);
    p.dv = 0;
    ASSERT_TRUE(opplan(p));
    std::copy(std::begin(p.c), std::end(p.c), cost);
    // The keys of a student who takes the program's column and row six times, worked out
    // on a copy; the cursor stays where each choice left it.
    auto t = std::make_unique<Problem>(p);
    basisp(*t);
    zfunk(*t, cost);
    int kc = 1, kr = 1;
    for (int it = 0; it < 6; ++it) {
        int16_t col = 0, row = 0;
        ASSERT_GT(rstolb(*t, col, t->pr, t->n1), 0);
        ASSERT_EQ(rstroka(*t, row, col), 1);
        for (; kc < col; ++kc) s.key(K_RIGHT);
        for (; kc > col; --kc) s.key(K_LEFT);
        s.key(K_ENTER);
        for (; kr < row; ++kr) s.key(K_DOWN);
        for (; kr > row; --kr) s.key(K_UP);
        s.key(K_ENTER);
        step(*t, col, row, cost);
    }
    EXPECT_FALSE(run()); // the notice waits for its key, which the script does not have
    EXPECT_TRUE(says("Цикл: базис итерации 7 уже был на 1-й. Любая клавиша")) << mess();
}
