// The status line through the whole program: every screen shows its own key hints on row 25,
// and a screen opened over another gives that one's line back when it closes.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "solver/methods.h"
#include "ui/help.h"

#include <fstream>

using namespace ui;

namespace {

struct Quit {};

// Two constraints over three variables: basic solutions can be asked for. Its optimum is
// neither primal nor dual degenerate, so no notice covers the analysis' hints.
const char* const PROBLEM = "max 2 3  3 2 4 0  1 1 2 <= 4  2 0 3 <= 5";

struct Case {
    const char* name;
    std::vector<int> keys; // from the bar
    int status;
    int teach = 0;
    bool solved = true;
    int simpout = 0;
};

struct StatusLine : UiTest, ::testing::WithParamInterface<Case> {
    testfs::WorkDir work;
    void SetUp() override {
        UiTest::SetUp();
        lp::an = lp::Analysis{};
        sh::quit = [](int) { throw Quit{}; };
        std::ofstream("task.lp") << PROBLEM << "\n";
        ASSERT_TRUE(lp::read_problem(lp::pb, PROBLEM));
        if (GetParam().solved) {
            ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
        }
    }
    void TearDown() override {
        sh::quit = std::exit;
        UiTest::TearDown();
    }
    // Status text n of str.hlp as the screen shows it: its stars taken out, to 80 columns.
    static std::string hints(int n) {
        const std::string f = testfs::slurp(pc::data_dir() + "str.hlp");
        size_t at = 0;
        for (int k = 1; k < n && at != std::string::npos; ++k) at = f.find('\n', at) + 1;
        std::string shown; // as the screen draws the bytes: the arrows are picture glyphs
        size_t cols = 0;
        for (size_t k = at; k < f.size() && f[k] != '\r'; ++k)
            if (f[k] != '*') cp::utf8_put(shown, cp::glyph[uint8_t(f[k])]), ++cols;
        return shown + std::string(80 - cols, ' ');
    }
};

constexpr int R = K_RIGHT, D = K_DOWN, E = K_ENTER;

} // namespace

TEST_P(StatusLine, OfTheScreen) {
    const Case& c = GetParam();
    cfg.teach = int16_t(c.teach);
    cfg.simpout = int16_t(c.simpout);
    for (int k : c.keys) s.key(k);
    try {
        EXPECT_FALSE(play([] {
            sh::startup(false);
            sh::pd_driver();
        }));
    } catch (const Quit&) { FAIL() << "the program ended"; }
    EXPECT_EQ(txt(1, 25, 80), hints(c.status));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StatusLine,
    ::testing::Values(
        Case{"TheBar", {}, STATUS_BAR}, Case{"APullDown", {E}, STATUS_PULLDOWN},
        Case{"TheNewProblemsCounts", {E, E}, STATUS_INPUT},
        Case{"TheNameToWriteUnder", {E, D, D, E}, STATUS_NAME},
        Case{"TheFileChooser", {E, D, D, D, E}, STATUS_CHOOSER},
        Case{"TheEditor", {E, D, D, D, D, D, E}, STATUS_EDITOR},
        Case{"TheCriterionType", {E, D, D, D, D, D, D, E}, STATUS_CHOICE},
        Case{"TheGenerationBounds", {E, D, D, D, D, D, D, D, E}, STATUS_GENERATE},
        Case{"ASubMenu", {R, R, R, R, E, E}, STATUS_PULLDOWN},
        Case{"TheBasicVariables", {R, E, D, D, D, E}, STATUS_BASIS},
        Case{"TheirTableau", {R, E, D, D, D, E, '1', D, '3', E}, STATUS_TABLEAU},
        // The run's end told, any key awaited: Esc has nothing left to interrupt.
        Case{"AMethodsLastMessage", {R, E, D, E}, STATUS_ENDED, 1},
        Case{"TheStudentsPick", {R, E, D, E}, STATUS_TEACH, 1, false},
        // From the first plan (x2 and x5 basic): x3 is admissible but not the best, " Нет ",
        // then the key that decides what comes next; x4 would worsen the criterion.
        Case{"AfterARefusedColumn", {R, E, D, E, R, R, E, R, E}, STATUS_REFUSED_COL, 1, false},
        Case{"AfterEscAtTheInsistQuestion",
             {R, E, D, E, R, R, E, K_ESC},
             STATUS_REFUSED_COL,
             1,
             false},
        Case{"AfterAWorseningColumn", {R, E, D, E, R, R, R, E}, STATUS_REFUSED_COL, 1, false},
        // x1, the best column, then row 1, whose ratio is not the least.
        Case{"AfterARefusedRow", {R, E, D, E, E, E}, STATUS_REFUSED_ROW, 1, false},
        Case{"ATableauBetweenIterations", {R, E, D, E}, STATUS_STEP, 0, false, 1},
        Case{"TheSolutionReport", {R, R, E, E}, STATUS_LIST},
        Case{"TheTableauViewer", {R, R, E, D, E}, STATUS_TABLEAU},
        Case{"TheResourceAnalysis", {R, R, R, E, E}, STATUS_FIELDS},
        Case{"TheFinancingVolume", {R, R, R, E, D, E}, STATUS_INPUT},
        Case{"ThePriceIntervals", {R, R, R, E, D, D, E, E}, STATUS_INTERVALS},
        Case{"ThePriceChange", {R, R, R, E, D, D, E, D, E}, STATUS_PRICES},
        Case{"TheCalculator", {K_F10}, STATUS_CALC}, Case{"Help", {K_F1}, STATUS_HELP},
        Case{"TheExitQuestion", {R, R, R, R, R, E}, STATUS_CHOICE},
        // What comes back: the line of the screen below.
        Case{"TheEditorAfterHelp", {E, D, D, D, D, D, E, K_F1, K_ESC}, STATUS_EDITOR},
        Case{"TheEditorAfterTheCalculator", {E, D, D, D, D, D, E, K_F10, K_ESC}, STATUS_EDITOR},
        Case{"ThePullDownAfterTheEditor", {E, D, D, D, D, D, E, K_ESC}, STATUS_PULLDOWN},
        Case{"TheReportAfterHelp", {R, R, E, E, K_F1, K_ESC}, STATUS_LIST},
        Case{"TheViewerAfterTheCalculator", {R, R, E, D, E, K_F10, K_ESC}, STATUS_TABLEAU},
        Case{"TheResourcesAfterHelp", {R, R, R, E, E, K_F1, K_ESC}, STATUS_FIELDS},
        Case{"APullDownAfterHelp", {E, K_F1, K_ESC}, STATUS_PULLDOWN},
        Case{"TheBarAfterHelp", {K_F1, K_ESC}, STATUS_BAR},
        Case{"TheBarAfterNoToExit", {R, R, R, R, R, E, K_ESC}, STATUS_BAR}),
    [](const auto& i) { return std::string(i.param.name); });
