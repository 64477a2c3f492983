// The Solve and Output menus through the whole program.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "report/print.h"
#include "shell/shell.h"
#include "ui/calc.h"
#include "ui/geom.h"
#include "ui/menu.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace ui;

namespace {

// Plays keys into the whole program and then checks what it left behind: rows of the screen, the
// problem in lp::pb, menu state and print files. A test first puts a problem and settings into the
// shared globals, then queues its keys, and only then calls play, which runs start-up and the menu
// driver. run does the queueing and the playing for one menu command; tests that need idle time
// between keys queue them by hand. The print tests also prepare files in a working directory
// before start-up and can swap the write function behind rep::print_write.
struct SolveOutput : UiTest {
    testfs::WorkDir work;
    void SetUp() override {
        UiTest::SetUp();
        // calcst is global, so a result left by an earlier test could otherwise satisfy the
        // calculator check.
        calcst = Calc{};
    }
    void TearDown() override {
        // Repeats the restore made in the print test, so the failing writer cannot reach later
        // tests if that one is left early.
        rep::print_write = ::write;
        UiTest::TearDown();
    }
    // title: 1 Solve, 2 Output; then the item and the keys after it.
    void run(int title, int item, std::initializer_list<int> then) {
        // Enter opens the first pull-down, Right moves to the wanted title and Down to the item,
        // both counted from 0. run(2, 3, {}) queues Enter, Right twice, Down three times, Enter:
        // the fourth Output command.
        s.key(K_ENTER);
        for (int i = 0; i < title; ++i) s.key(K_RIGHT);
        for (int i = 0; i < item; ++i) s.key(K_DOWN);
        s.key(K_ENTER);
        for (int k : then) s.key(k);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
    }
    void example() {
        ASSERT_EQ(lp::load(lp::pb, std::string(LPD_TEST_DATA) + "/corpus/format_example.lp"),
                  lp::Load::ok);
    }
    // Row 12 is the first text row of the message box whose top edge is on row 11. The other
    // checks take y == 0 to mean the text was not found.
    bool refused() { return pc::find("  Не введено число ограничений").y == 12; }
};

struct MenuCommand {
    const char* name;
    int title, item;
};
struct NeedsAProblem : SolveOutput, ::testing::WithParamInterface<MenuCommand> {};

} // namespace

TEST_P(NeedsAProblem, RefusesWithoutOne) {
    run(GetParam().title, GetParam().item, {});
    expect_rows(11, R"(
║               ║  ╔══════════════════════════════════╗       ║                ║
║               ║  ║   Не введено число ограничений   ║       ║                ║
║               ║ <║    или  основных   переменных    ║       ║                ║
║               ╚══║               Ok                 ║═══════╝                ║
║                  ╚══════════════════════════════════╝                        ║
)"); // over the start-up screen
}

// The pairs are the title and item that run takes. Solve's item 5, the calculator, is left out
// because it works without a problem and has its own test.
INSTANTIATE_TEST_SUITE_P(
    EveryCommandButTheCalculator, NeedsAProblem,
    ::testing::Values(MenuCommand{"PlanSearch", 1, 0}, MenuCommand{"Simplex", 1, 1},
                      MenuCommand{"DualSimplex", 1, 2}, MenuCommand{"BasicSolutions", 1, 3},
                      MenuCommand{"GraphicalMethod", 1, 4}, MenuCommand{"Solution", 2, 0},
                      MenuCommand{"Tableau", 2, 1}, MenuCommand{"PrintSolution", 2, 2},
                      MenuCommand{"PrintModel", 2, 3}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(SolveOutput, TheCalculatorNeedsNoProblem) {
    run(1, 5, {'2', '+', '2', '='});
    EXPECT_FALSE(refused());
    EXPECT_EQ(calcst.result, 4.0);
}

TEST_F(SolveOutput, SimplexMethodBuildsThePlanFirstAndShowsTheFinalTableau) {
    example();
    run(1, 1, {});
    EXPECT_EQ(lp::pb.w_oppl, 1);
    EXPECT_NE(pc::find("Решение оптимальное").y, 0);
    expect_rows(2, R"(
╔═══════════════════════════════ Симплекс - метод ═════════════════════════════╗
║                                                                              ║
║                 ┌────┬────────────────────────────────────┬───────┐          ║
║                 │ Cj │    3     2     4                   │       │          ║
║          ┌──────┼────┼────────────────────────────────────┼───────┤          ║
║          │  Cb  │    │  x1    x2    x3    x4    x5    x6  │   B   │          ║
║          ├──────┼────┼────────────────────────────────────┼───────┤          ║
║          │     0│x5  │          2     1     2     1    -1 │      3│          ║
║          │     3│x1  │    1     1     2     1             │      4│          ║
║          └──────┼────┼────────────────────────────────────┼───────┤          ║
║                 │ F  │          1     2     3             │     12│          ║
║                 └────┴────────────────────────────────────┴───────┘          ║
)"); // the final tableau, being browsed
    // The corner cell past the last row and column holds the criterion value. It agrees with the
    // tableau above: 0 * 3 for x5 plus 3 * 4 for x1 gives 12.
    EXPECT_FLOAT_EQ(lp::pb.a[lp::pb.m + 1][lp::pb.n + 1], 12);
    // The problem is not reloaded between the runs, so the second starts from the solved state,
    // and an unchanged column count shows that nothing was added to it.
    const int n = lp::pb.n;
    run(1, 1, {}); // again: no new plan, the same tableau
    EXPECT_EQ(lp::pb.n, n);
}

// Each tableau is browsed and left with Enter; the idle time keeps the keys from the polls
// between pivots, which would swallow them.
TEST_F(SolveOutput, NoFinalTableauWhenEveryTableauWasShown) {
    example();
    // With simpout set, tableaus are shown between iterations, so the run stops for keys that the
    // plain simplex test does not need.
    cfg.simpout = 1;
    s.key(K_ENTER).key(K_RIGHT).key(K_DOWN).key(K_ENTER);
    for (int k = 0; k < 6; ++k) s.idle(1).key(K_ENTER);
    play([] {
        sh::startup(false);
        sh::pd_driver();
    });
    EXPECT_NE(pc::find("Решение оптимальное").y, 0);
    EXPECT_EQ(pc::find("Продолжение - ESC").y, 0); // the last message is the result
    // Frame 1 is the Solve pull-down.
    EXPECT_EQ(menus.frame[1].shown, 1);            // back in the pull-down: no final tableau came
}

TEST_F(SolveOutput, NoFinalTableauInTheTeachingMode) {
    example();
    cfg.teach = 1;
    // The keys of run(1, 1, ...) written out, because the idle time has to come before Esc.
    s.key(K_ENTER).key(K_RIGHT).key(K_DOWN).key(K_ENTER).idle(1).key(K_ESC);
    play([] { // Esc in the first choice ends the run; no final tableau follows
        sh::startup(false);
        sh::pd_driver();
    });
    EXPECT_EQ(pc::find("Выберите").y, 0);
    // Row 23 is the message line, 78 columns inside the frame; blank means the prompt was cleared
    // as well.
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' '));
}

TEST_F(SolveOutput, BasicSolutionsNeedAsManyVariablesAsConstraints) {
    // Only the counts matter here. Both are nonzero, so the refusal for a missing problem does not
    // apply, and 3 variables against 4 constraints bring up the other one.
    lp::pb.m = 4, lp::pb.n = 3;
    run(1, 3, {});
    expect_rows(11, R"(
║               ║  ╔══════════════════════════════════╗       ║                ║
║               ║  ║      Пеpеменных   меньше,        ║       ║                ║
║               ║ <║        чем   огpаничений         ║       ║                ║
║               ╚══║               Ok                 ║═══════╝                ║
║                  ╚══════════════════════════════════╝                        ║
)");
}

TEST_F(SolveOutput, TableauGeometryOfTheOutputMenu) {
    // Twelve constraints are more than the tableau shows at once: mt comes out as 10, while all 4
    // variables fit and nt stays 4.
    lp::pb.m = 12, lp::pb.n = 4;
    // Constraint signs are indexed from 1, like the rows they belong to.
    for (int i = 1; i <= 12; ++i) std::strcpy(lp::pb.s[i], "<=");
    run(2, 1, {});
    EXPECT_EQ(geo.nt, 4);
    EXPECT_EQ(geo.mt, 10);
    EXPECT_EQ(geo.xh, 31);
    expect_rows(2,
                "╔══════════════════════════════ Симплекс - таблица ════════════════════════════╗");
    // The high four bits of a text attribute are the background colour, which marks the current
    // cell.
    EXPECT_EQ(attr(31, 9) >> 4, cfg.fon_mark); // the browsed cell at (xh, yh)
}

TEST_F(SolveOutput, PrintCommandsSayDoneAndLeaveThePullDown) {
    example();
    run(2, 3, {});
    // Frame 2 is the Output pull-down, still open after the command, with the result on the
    // message line below it.
    EXPECT_EQ(menus.frame[2].shown, 1);
    expect_rows(2, R"(
╔═══════════════════════════╔══════════════════════════════╗═══════════════════╗
║                           ║ Pешение                      ║                   ║
║                           ║ Симплекс-таблица             ║                   ║
║                           ║ Печать решения               ║                   ║
║                           ║ Печать математической модели ║                   ║
║                           ╚══════════════════════════════╝                   ║
)");
    expect_rows(23,
                "║ Готово                                                                       ║");
}

TEST_F(SolveOutput, NoSecondPhaseAfterAFailedPlanSearch) {
    ASSERT_EQ(lp::load(lp::pb, std::string(LPD_TEST_DATA) + "/corpus/infeasible_ge_le.lp"),
              lp::Load::ok);
    // The idle time comes before the key that answers the failure message, so that the key is not
    // taken while the search is still running.
    s.key(K_ENTER).key(K_RIGHT).key(K_DOWN).key(K_ENTER).idle(1).key('x');
    play([] {
        sh::startup(false);
        sh::pd_driver();
    });
    EXPECT_NE(pc::find("Опорный план построить невозможно").y, 0);
    EXPECT_EQ(pc::find("допустимое").y, 0);
    EXPECT_EQ(pc::find(" Симплекс - метод ").y, 0); // the method's frame never came
    // w_oppl becomes 1 only once a plan is built, as the simplex test checks, so a failed search
    // must leave it 0.
    EXPECT_EQ(lp::pb.w_oppl, 0);
}

namespace {

// lstat looks at the link itself; stat would follow it and describe the target, such as /dev/full.
// A missing path gives false.
bool linked(const char* path) {
    struct stat st;
    return ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}
// The print file is in the program's code page, so the page mark is converted before the search.
bool has_pages(const char* path) {
    return testfs::slurp(path).find("Стр."_cp) != std::string::npos;
}
// A message line holding s and nothing else.
std::string alone(const std::string& s) {
    // Pads by screen columns, not UTF-8 bytes: " Готово " takes 8 columns but 14 bytes, so 70
    // spaces follow. s must not be wider than 78 columns, or the unsigned subtraction wraps round.
    return s + std::string(78 - cp::from_utf8(s).size(), ' ');
}
// Stands in for ::write on a full disk: it returns -1 with errno set to ENOSPC, whatever it is
// given.
ssize_t no_space(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// Must stay above print_files, whose entries are built from it; objects in one source file are
// initialised in order of definition.
const std::string a_link = "lpout.pri - символическая ссылка";
// /dev/full opens normally but fails writes with ENOSPC, so a print that followed the link could
// not succeed. The function returns void because ASSERT_EQ needs that.
void full(const char* name) { ASSERT_EQ(::symlink("/dev/full", name), 0); }

struct PrintFile {
    const char* name;
    void (*make)();            // in the working directory, before start-up
    bool is_link, fail_writes; // is_link: lpout.pri is one and must stay one
    std::string notice, said;  // said: after each print command
    const char* pages;         // the file that holds them, or null
};
const PrintFile print_files[] = {
    {"LinkToDevFull", [] { full("lpout.pri"); }, true, false,
     " Печать идет в lpout-1.pri, так как " + a_link, " Готово ", "lpout-1.pri"},
    {"LinkToAProblem",
     [] {
         // The temporary stream closes at the end of the statement, so the text is on disk before
         // the link is made. A print through the link would overwrite it.
         std::ofstream("task.lp") << "kept";
         ASSERT_EQ(::symlink("task.lp", "lpout.pri"), 0);
     },
     true, false, " Печать идет в lpout-1.pri, так как " + a_link, " Готово ", "lpout-1.pri"},
    {"Directory", [] { ASSERT_EQ(::mkdir("lpout.pri", 0755), 0); }, false, false,
     " Печать идет в lpout-1.pri, так как lpout.pri - каталог", " Готово ", "lpout-1.pri"},
    {"EveryNameALink",
     [] {
         full("lpout.pri");
         // Takes the spare names up to and including SPARE_FILES, so no name is left to fall back
         // on.
         for (int n = 1; n <= rep::SPARE_FILES; ++n)
             full(("lpout-" + std::to_string(n) + ".pri").c_str());
     },
     true, false, " Печать невозможна: " + a_link, " Ничего не напечатано: " + a_link, nullptr},
    {"NoSpace", [] {}, false, true, "", " Печать в lpout.pri не удалась: нет места на диске",
     nullptr},
};
// 0: start-up alone; 2 and 3: the Output menu's print commands.
struct PrintFileSays : SolveOutput, ::testing::WithParamInterface<std::tuple<PrintFile, int>> {};
// The item indexes step directly; the empty entry fills slot 1, which no case uses. The NoSpace
// case with item 3 becomes "NoSpace_PrintModel".
std::string print_case_name(const ::testing::TestParamInfo<PrintFileSays::ParamType>& i) {
    static const char* const step[] = {"StartUp", "", "PrintSolution", "PrintModel"};
    return std::string(std::get<0>(i.param).name) + "_" + step[std::get<1>(i.param)];
}

} // namespace

// Start-up says where the prints go when lpout.pri cannot be had; a print says " Готово " only
// when it reached a file in full, and why not otherwise.
TEST_P(PrintFileSays, AtStartUpAndAfterEachPrint) {
    const auto& [c, item] = GetParam();
    // Has to come before play, since start-up already reports which file the prints will go to.
    c.make();
    if (item == 0) {
        play([] { sh::startup(false); }); // no key yet
        // An empty notice pads to 78 spaces, so this also checks that start-up stays silent when
        // lpout.pri can be used.
        EXPECT_EQ(txt(2, 23, 78), alone(c.notice));
    } else {
        example();
        if (c.fail_writes) rep::print_write = no_space;
        run(2, item, {});
        rep::print_write = ::write;
        EXPECT_EQ(txt(2, 23, 78), alone(c.said));
        // Checks both directions: the word appears when success is expected and nowhere on the
        // screen otherwise.
        EXPECT_EQ(pc::find(" Готово ").y != 0, c.said == " Готово ");
        if (c.pages) { EXPECT_TRUE(has_pages(c.pages)); }
    }
    // The link must survive as a link, neither replaced by a file nor removed.
    EXPECT_EQ(linked("lpout.pri"), c.is_link);
    if (!c.is_link) { // a link is never read here: it may be /dev/full
        EXPECT_FALSE(has_pages("lpout.pri"));
    }
    // Only the LinkToAProblem case creates task.lp; its text must be untouched by the print.
    if (std::ifstream("task.lp").good()) { EXPECT_EQ(testfs::slurp("task.lp"), "kept"); }
}

// Five file cases times three steps give 15 tests.
INSTANTIATE_TEST_SUITE_P(Cases, PrintFileSays,
                         ::testing::Combine(::testing::ValuesIn(print_files),
                                            ::testing::Values(0, 2, 3)),
                         print_case_name);

TEST_F(SolveOutput, APageTooNarrowForTheSolutionIsNotDone) {
    example();
    // Twenty columns are too few for the solution, so the command must report the width and leave
    // lpout.pri without a single byte.
    cfg.width_page = 20;
    run(2, 2, {});
    expect_rows(23,
                "║ Мала ширина ( 20 ) страницы                                                  ║");
    EXPECT_EQ(pc::find(" Готово ").y, 0);
    EXPECT_EQ(testfs::slurp("lpout.pri"), "");
}
