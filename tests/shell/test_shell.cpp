// The program as a whole on the scripted backend: start-up screen, menu bar, pull-downs,
// sub-menus, settings and exit.
#include "../common/files.h"
#include "../common/fixture.h"
#include "shell/shell.h"
#include "ui/dialog.h"
#include "ui/menu.h"

#include <vector>

using namespace ui;

namespace {

// Thrown in place of ending the process: it unwinds out of the program's loop to run(), which
// turns it into a return value.
struct Quit {
    int status;
};

struct ShellTest : UiTest {
    testfs::WorkDir work;
    // The base set-up comes first, then the quit hook is swapped. The hook must not return, as
    // std::exit does not, and throwing keeps that promise while the test goes on.
    void SetUp() override {
        UiTest::SetUp();
        sh::quit = [](int st) { throw Quit{st}; };
    }
    // The real exit is put back so that a later test outside this fixture never meets a hook that
    // throws Quit with nobody to catch it.
    void TearDown() override {
        sh::quit = std::exit;
        UiTest::TearDown();
    }
    // Starts the program and runs the script's keys; the exit status, or -1 while it runs.
    int run(bool supervisor = false) {
        // play() comes back by itself when the script has no keys left, and that gives -1. A quit
        // leaves through the catch with its status. The screen, the clock and the menus stay as
        // they were at that moment, so a test can look at them afterwards.
        try {
            play([&] {
                sh::startup(supervisor);
                sh::pd_driver();
            });
        } catch (const Quit& q) { return q.status; }
        return -1;
    }
    // The keys go behind whatever the script already holds, so an idle time queued before the call
    // still comes first.
    int run(const std::vector<int>& keys, bool supervisor = false) {
        for (int k : keys) s.key(k);
        return run(supervisor);
    }
    // An attribute holds the background in its high four bits and the text colour in its low four.
    // Both must match the marked item's colours, so a cell with only the right background does not
    // count.
    static bool highlighted(int x, int y) {
        return attr(x, y) == ((cfg.fon_menu_i << 4) | cfg.color_menu_i);
    }
    // The titles' columns on the bar, and whether exactly the given one is highlighted.
    static constexpr int title_col[6] = {4, 17, 31, 43, 56, 72};
    // The columns are those of the titles' first letters on row 1. Looking at all six also catches
    // an old highlight left behind when the bar moves on.
    static void expect_bar_on(int title) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(highlighted(title_col[i], 1), i == title) << i;
    }
};

// Joins the shell fixture with a table of cases. A case type needs a member called name, because
// case_name() builds the test's name from it.
template <class Case> struct ShellCase : ShellTest, ::testing::WithParamInterface<Case> {};
// GoogleTest wants these names unique within one instantiation and made of letters and digits,
// hence the run-together words in the tables.
template <class Case> std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// The frame's top row with no pull-down over it, and two pull-downs as they stand over the
// start-up screen.
const char* const frame_top =
    "╔══════════════════════════════════════════════════════════════════════════════╗";
// Eight items take rows 3 to 10 and the bottom edge row 11, so the box covers the left part of the
// work frame and stops short of the centre box.
const char* const data_box = R"(
╔╔════════════════╗════════════════════════════════════════════════════════════╗
║║ Новая задача   ║                                                            ║
║║ Сохранение     ║                                                            ║
║║ Запись         ║                                                            ║
║║ Чтение         ║                                                            ║
║║ Удаление       ║                                                            ║
║║ Редактирование ║                                                            ║
║║ Тип критерия   ║═══════════════════════════════════════════╗                ║
║║ Генерация      ║  Диалоговая система решения и анализа     ║                ║
║╚════════════════╝    задач линейного программирования       ║                ║
)";
// The box covers the right end of the centre box on rows 9 to 11. These rows therefore also show
// that what lies beside a pull-down is left alone.
const char* const settings_box = R"(
╔════════════════════════════════════════════════════╔══════════════════╗══════╗
║                                                    ║ Режим расчета    ║      ║
║                                                    ║ Режим вывода     ║      ║
║                                                    ║ Видеорежим       ║      ║
║                                                    ║ Палитpа          ║      ║
║                                                    ║ Задержка гашения ║      ║
║                                                    ║ Дроби            ║      ║
║               ╔════════════════════════════════════║ Графика          ║      ║
║               ║    Диалоговая система решения и ана║ Файл печати      ║      ║
║               ║      задач линейного программирован╚══════════════════╝      ║
)";
// The same over the work frame alone, as a repaint leaves it.
const char* const settings_box_repainted = R"(
╔════════════════════════════════════════════════════╔══════════════════╗══════╗
║                                                    ║ Режим расчета    ║      ║
║                                                    ║ Режим вывода     ║      ║
║                                                    ║ Видеорежим       ║      ║
║                                                    ║ Палитpа          ║      ║
║                                                    ║ Задержка гашения ║      ║
║                                                    ║ Дроби            ║      ║
║                                                    ║ Графика          ║      ║
║                                                    ║ Файл печати      ║      ║
║                                                    ╚══════════════════╝      ║
)";
const char* const pull_down_status =
    " F1 Помощь  F10 Калькулятор  ↑↓ Выбор  Enter Выполнить  Esc Отказ";

// The first list is taken by value, so a shared list such as open_move_close is copied and stays
// as it was for the next test.
std::vector<int> then(std::vector<int> keys, const std::vector<int>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}
// Enter opens Data, Right goes on to Solve, two Downs reach its third item (index 2) and Esc
// closes it. The bar is left on title 1 with nothing open.
const std::vector<int> open_move_close = {K_ENTER, K_RIGHT, K_DOWN, K_DOWN, K_ESC};

} // namespace

// With no keys at all the script ends while the bar waits for its first one, so this is the screen
// a user sees before touching anything.
TEST_F(ShellTest, StartUpScreen) {
    EXPECT_EQ(run(), -1);
    expect_screen(R"(
   Данные       Решение       Вывод       Анализ       Настройка       Конец
╔══════════════════════════════════════════════════════════════════════════════╗
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║               ╔═════════════════════════════════════════════╗                ║
║               ║    Диалоговая система решения и анализа     ║                ║
║               ║      задач линейного программирования       ║                ║
║               ║                                             ║                ║
║               ║ < Vantreck >                                ║                ║
║               ╚═════════════════════════════════════════════╝                ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║───────────────────────────────── Сообщения ──────────────────────────────────║
║                                                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
 F1 Помощь  F10 Калькулятор  ←→ Выбор раздела  Enter Открыть меню
)");
    // A cell inside the centre box, which is drawn in the menu's colours and not in those of the
    // work frame.
    EXPECT_EQ(attr(30, 10), (cfg.fon_menu << 4) | cfg.color_menu);
    expect_bar_on(0);
    EXPECT_EQ(attr(1, 25) >> 4, cfg.fon_help);
    // The cursor stays hidden and blinking is off while the program runs. With blinking off, the
    // top bit of an attribute gives a bright background. ExitAnsweredYesEndsWithStatusOne checks
    // that both are undone.
    EXPECT_TRUE(pc::scr.cur_hidden);
    EXPECT_FALSE(pc::scr.blink);
    EXPECT_GE(pc::clk_us(), 2 * (3 * (28672 + 20480) + 45056)); // the tune played twice
}

namespace {

// menu is the index both on the bar and in menus.frame. left is the box's left edge, two columns
// before its title: Solve's title starts at 17 and its box at 15.
struct PullDown {
    const char* name;
    int menu, left, items;
    const char* rows; // from row 2 down to the box's bottom
};
using PullDownBox = ShellCase<PullDown>;

} // namespace

// Once Data is open, each Right closes one pull-down and opens the next, so Settings takes four.
// The item's text starts two columns inside the box and the first item stands on row 3.
TEST_P(PullDownBox, StandsUnderItsTitleOnItsFirstItem) {
    const PullDown& p = GetParam();
    s.key(K_ENTER);
    for (int i = 0; i < p.menu; ++i) s.key(K_RIGHT);
    run();
    expect_rows(2, p.rows);
    expect_rows(25, pull_down_status);
    EXPECT_TRUE(highlighted(p.left + 2, 3));
    EXPECT_EQ(menus.frame[p.menu].item_count, p.items);
}

INSTANTIATE_TEST_SUITE_P(Menus, PullDownBox,
                         ::testing::Values(PullDown{"Data", 0, 2, 8, data_box},
                                           PullDown{"Solve", 1, 15, 6, R"(
╔═════════════╔═════════════════════════════╗══════════════════════════════════╗
║             ║ Опорный план                ║                                  ║
║             ║ Симплекс-метод              ║                                  ║
║             ║ Двойственный симплекс-метод ║                                  ║
║             ║ Базисные решения            ║                                  ║
║             ║ Графический метод           ║                                  ║
║             ║ Калькулятор                 ║                                  ║
║             ╚═════════════════════════════╝═════════════════╗                ║
)"},
                                           PullDown{"Output", 2, 29, 4, R"(
╔═══════════════════════════╔══════════════════════════════╗═══════════════════╗
║                           ║ Pешение                      ║                   ║
║                           ║ Симплекс-таблица             ║                   ║
║                           ║ Печать решения               ║                   ║
║                           ║ Печать математической модели ║                   ║
║                           ╚══════════════════════════════╝                   ║
)"},
                                           PullDown{"Analysis", 3, 41, 3, R"(
╔═══════════════════════════════════════╔══════════════════════╗═══════════════╗
║                                       ║ Анализ ресурсов      ║               ║
║                                       ║ Объем финансирования ║               ║
║                                       ║ Анализ цен           ║               ║
║                                       ╚══════════════════════╝               ║
)"},
                                           PullDown{"Settings", 4, 54, 8, settings_box}),
                         case_name<PullDown>);

// From the open Data pull-down the first Left wraps to the exit title, which has no pull-down, and
// the second reaches Settings. The ninth item moves the bottom edge down from row 11 to row 12.
TEST_F(ShellTest, SupervisorModeOffersParameters) {
    run({K_ENTER, K_LEFT, K_LEFT}, true);
    EXPECT_EQ(menus.frame[4].item_count, 9);
    expect_rows(2, R"(
╔════════════════════════════════════════════════════╔══════════════════╗══════╗
║                                                    ║ Режим расчета    ║      ║
║                                                    ║ Режим вывода     ║      ║
║                                                    ║ Видеорежим       ║      ║
║                                                    ║ Палитpа          ║      ║
║                                                    ║ Задержка гашения ║      ║
║                                                    ║ Дроби            ║      ║
║               ╔════════════════════════════════════║ Графика          ║      ║
║               ║    Диалоговая система решения и ана║ Файл печати      ║      ║
║               ║      задач линейного программирован║ Параметры        ║      ║
║               ║                                    ╚══════════════════╝      ║
)");
}

namespace {

// It comes to 192512 microseconds, so two passes last 385024 and the supervisor's three 577536.
constexpr int64_t TUNE_US = 3 * (28672 + 20480) + 45056; // one pass of the three notes

// A case with idle 0 and no keys lets the tune run out. With an idle time the key arrives in the
// middle of it, and the clock must stand still from there.
struct Tune {
    const char* name;
    bool supervisor;
    int64_t idle;          // before the keys
    std::vector<int> keys; // then
    int64_t clock;         // when the script ran out, the program still running
    int open;              // the pull-down open then, or -1
};
using Tunes = ShellCase<Tune>;

} // namespace

// The clock is compared exactly: on the scripted backend only waiting moves it, so opening a menu
// adds nothing. An open of -1 matches no index, which asks for all five pull-downs to be closed.
TEST_P(Tunes, KeepTheirLengthUnlessAKeyEndsThem) {
    const Tune& t = GetParam();
    if (t.idle) s.idle(t.idle);
    EXPECT_EQ(run(t.keys, t.supervisor), -1);
    EXPECT_EQ(pc::clk_us(), t.clock);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menus.frame[i].shown, i == t.open) << i;
}

// The idle times pick the pass that is cut short: 100000 falls in the first, while 400000 is past
// the end of the second at 385024, so it can only interrupt the supervisor's third.
INSTANTIATE_TEST_SUITE_P(
    StartAndExit, Tunes,
    ::testing::Values(Tune{"StartUpPlaysTwice", false, 0, {}, 2 * TUNE_US, -1},
                      Tune{"SupervisorThreeTimes", true, 0, {}, 3 * TUNE_US, -1},
                      // the key that ends it is the bar's, and opens the Data pull-down
                      Tune{"AKeyEndsTheStartUpTune", false, 100'000, {K_ENTER}, 100'000, 0},
                      Tune{"AKeyEndsTheSupervisorsToo", true, 400'000, {K_ENTER}, 400'000, 0}),
    case_name<Tune>);

// Left wraps from Data to the exit title, the first Enter asks the question and the second takes
// the preselected yes. The 'x' then arrives 50000 microseconds into the exit tune. That it is used
// up shows the tune took it.
TEST_F(ShellTest, AKeyEndsTheExitTuneAndGoesNowhere) {
    // Left was waiting already: the start-up tune ended at once.
    s.keys({K_LEFT, K_ENTER, K_ENTER}).idle(50'000).key('x');
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(pc::clk_us(), 50'000);
    EXPECT_TRUE(s.done());
    // The clock runs on from the first run. The waiting keys cut the start-up tune to nothing
    // again, so the whole increase, 385024 microseconds, is the exit tune played twice.
    s.keys({K_LEFT, K_ENTER, K_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(pc::clk_us(), 50'000 + 2 * TUNE_US); // none: the whole tune
}

// "Задержка гашения" (the fifth item) through the menu; the program left alone then
// blanks after 35 clock steps, and the key that wakes it does not reach the pull-down.
TEST_F(ShellTest, BlankingDelayFromTheSettingsMenu) {
    // Two Lefts from Data reach Settings, four Downs its fifth item, and Enter opens the delay
    // dialog. What follows this list is answered by the dialog.
    const std::vector<int> to_delay = {K_ENTER, K_LEFT, K_LEFT, K_DOWN,
                                       K_DOWN,  K_DOWN, K_DOWN, K_ENTER};
    run(then(to_delay, {K_DOWN, K_ENTER}));
    EXPECT_EQ(cfg.dly, 35);
    expect_rows(2, settings_box); // the dialog has gone, the pull-down stays
    EXPECT_EQ(menus.frame[4].shown, 1);

    // A clock step here is 16 ticks, so 35 steps are 560 ticks. tick_due() gives the time at which
    // that tick falls, in the units the script idles in.
    const int64_t steps_35 = pc::tick_due(35 * 16);
    // The first run left the delay at 35. It goes back to 350 so that the same Down and Enter
    // choose 35 once more, and the two runs below start alike.
    auto set_delay = [&] {
        s.t = 0;
        cfg.dly = 350;
        for (int k : then(to_delay, {K_DOWN, K_ENTER})) s.key(k);
    };
    set_delay();
    // One microsecond past the due time is enough to blank the screen, and short enough to catch
    // the blanker right after it starts.
    s.idle(steps_35 + 1);
    run();
    // The figure is two cells wide and has two shapes. Either will do, since the test is about the
    // blanking and not about the moment of the movement.
    const std::string figure = txt(ui::blk.bird.i, ui::blk.bird.j, 2);
    EXPECT_TRUE(figure == "__" || figure == "\\/") << figure;
    EXPECT_EQ(pc::find("Задержка"), (pc::Pos{})); // the screen is black but for it

    // Ten seconds longer, so the blanker has been running for a while when Esc comes. The script
    // being used up proves that Esc was read, and the open pull-down that it was read by the
    // blanker.
    set_delay();
    s.idle(steps_35 + 10'000'000).key(K_ESC);
    run();
    EXPECT_EQ(menus.frame[4].shown, 1); // Esc would have closed it
    expect_rows(2, settings_box);
    EXPECT_TRUE(s.done());
}

// Three Downs reach the palette item and two Enters open its first choice. The two function keys
// then leave text colour 0 on background 1, where the initial palette has 15 on 0, and Esc keeps
// the change.
TEST_F(ShellTest, PaletteFromTheSettingsMenu) {
    run({K_ENTER, K_LEFT, K_LEFT, K_DOWN, K_DOWN, K_DOWN, K_ENTER, K_ENTER, K_F1, K_F1 + 1, K_ESC});
    EXPECT_EQ(cfg.color, 0);
    EXPECT_EQ(cfg.fon, 1);
    EXPECT_EQ(lp::pb.m, 0); // no sample problem left behind
    EXPECT_EQ(menus.frame[4].shown, 1);
    expect_rows(2,
                "╔══════════════════════════════ Настройка палитры ═══╔══════════════════╗══════╗");
    expect_rows(3,
                "║        ╔═══════════════════ Типичный пример экрана ║ Режим расчета    ║      ║");
    EXPECT_TRUE(highlighted(56, 6)); // drawn again over the palette's screen, on "Палитpа"
}

// Up on the first item wraps to the last, which in supervisor mode is the ninth, the parameters.
// Without that mode the same keys would land on the print file item.
TEST_F(ShellTest, ParametersSetTheBlankerFigure) {
    run({K_ENTER, K_LEFT, K_LEFT, K_UP, K_ENTER}, true);
    EXPECT_EQ(cfg.screen, 1);
}

namespace {

// current counts from 0, so the highlighted row is 3 + current: after Up from the first item it is
// 7, on row 10.
struct Wrap {
    const char* name;
    std::vector<int> keys;
    int title;   // highlighted on the bar
    int current; // of the Data pull-down, or -1 when it is closed
};
using Wrapping = ShellCase<Wrap>;

} // namespace

TEST_P(Wrapping, ItemsAndTitlesWrapAround) {
    const Wrap& w = GetParam();
    run(w.keys);
    expect_bar_on(w.title);
    // While the pull-down is closed its current item is not checked, and row 2 must be the
    // unbroken top edge of the work frame.
    const bool open = w.current >= 0;
    EXPECT_EQ(menus.frame[0].shown, open);
    expect_rows(2, open ? data_box : frame_top);
    if (open) {
        EXPECT_EQ(menus.frame[0].current, w.current);
        EXPECT_TRUE(highlighted(4, 3 + w.current));
    }
}

// Space moves down just as Down does. In the second case Up goes to item 7, Down wraps to 0 and
// Space ends on 1. With nothing open, Up on the bar has no effect.
INSTANTIATE_TEST_SUITE_P(
    Keys, Wrapping,
    ::testing::Values(
        Wrap{"UpOnTheFirstItemGoesToTheLast", {K_ENTER, K_UP}, 0, 7},
        Wrap{"DownAndSpaceOnTheLastGoToTheFirst", {K_ENTER, K_UP, K_DOWN, K_SPACE}, 0, 1},
        Wrap{"LeftOnTheFirstTitleGoesToTheLastAndOpensNothing", {K_LEFT}, 5, -1},
        Wrap{"RightOnTheLastGoesToTheFirstAndUpDoesNothing", {K_LEFT, K_RIGHT, K_UP}, 0, -1}),
    case_name<Wrap>);

namespace {

struct Neighbour {
    const char* name;
    int rights;       // from the open Data pull-down
    int title;        // then highlighted
    int open;         // the pull-down shown, or -1
    const char* rows; // from row 2
};
using ArrowsInAPullDown = ShellCase<Neighbour>;

} // namespace

// frame_active stays 1 even on the exit title, where no pull-down is drawn. The bar remembers that
// it was in the open state, so one more Right opens Data without Enter. Only Esc sets it back to
// 0, as ClosedPullDownPutsTheScreenBack checks.
TEST_P(ArrowsInAPullDown, OpenTheNeighbourAndRestOnExit) {
    const Neighbour& n = GetParam();
    s.key(K_ENTER);
    for (int i = 0; i < n.rights; ++i) s.key(K_RIGHT);
    run();
    expect_bar_on(n.title);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menus.frame[i].shown, i == n.open) << i;
    EXPECT_EQ(menus.frame_active, 1);
    expect_rows(2, n.rows);
}

// Six titles make a full circle, so six Rights from Data come back to it, having passed the exit
// title where nothing opens.
INSTANTIATE_TEST_SUITE_P(Rights, ArrowsInAPullDown,
                         ::testing::Values(Neighbour{"ToSettings", 4, 4, 4, settings_box},
                                           Neighbour{"OnExitNothingOpens", 5, 5, -1, frame_top},
                                           Neighbour{"PastExitToData", 6, 0, 0, data_box}),
                         case_name<Neighbour>);

// Rows 2 to 24 are compared and rows 1 and 25 left out, because the bar's highlight has moved to
// Solve. The rectangle fills 80 * 23 = 1840 cells; the rest of both buffers keeps its initial
// value and so compares equal.
TEST_F(ShellTest, ClosedPullDownPutsTheScreenBack) {
    run(); // the start-up screen to compare with; the next run starts the program again
    std::vector<pc::Cell> before(80 * 25), after(80 * 25);
    pc::save_rect(1, 2, 80, 24, before.data());
    run(open_move_close);
    pc::save_rect(1, 2, 80, 24, after.data());
    EXPECT_TRUE(before == after);
    EXPECT_EQ(menus.frame_active, 0);
    expect_rows(25, " F1 Помощь  F10 Калькулятор  ←→ Выбор раздела  Enter Открыть меню");
}

// From Solve, Left goes to Data. After Esc the bar is out of its open state, so the title is
// highlighted and its pull-down stays closed.
TEST_F(ShellTest, AfterEscArrowsOnlyMoveTheHighlight) {
    run(then(open_move_close, {K_LEFT}));
    expect_bar_on(0);
    EXPECT_EQ(menus.frame[0].shown, 0);
    expect_rows(2, frame_top);
}

// Down on the bar opens the pull-down as Enter does. The item is remembered across the closing:
// index 2 stands on row 5.
TEST_F(ShellTest, AfterEscDownReopensOnTheItemItWasLeftOn) {
    run(then(open_move_close, {K_DOWN}));
    EXPECT_TRUE(highlighted(17, 5));
    EXPECT_EQ(menus.frame[1].current, 2);
}

namespace {

// teach and simpout are the values after the keys. They equal the index highlighted in the two
// sub-menus, 0 for the first line and 1 for the second.
struct ModeKeys {
    const char* name;
    std::vector<int> keys; // in the Settings pull-down
    int teach, simpout;
};
using CalculationAndOutputModes = ShellCase<ModeKeys>;

} // namespace

// The highlight itself is the setting, so there is no choice to cancel: Esc, Enter and an arrow
// leave the sub-menu with the same result. The Settings pull-down must remain open under it.
TEST_P(CalculationAndOutputModes, FollowTheHighlightEvenOnEsc) {
    const ModeKeys& c = GetParam();
    run(then({K_ENTER, K_LEFT, K_LEFT}, c.keys));
    EXPECT_EQ(cfg.teach, c.teach);
    EXPECT_EQ(cfg.simpout, c.simpout);
    expect_rows(2, settings_box); // the screen under the sub-menu is back
}

// In the third case the second Enter into the sub-menu is followed by Enter at once. Had it
// reopened on its first line, teach would be 0 again. In the last, Left closes only the sub-menu
// and does not go on to the Analysis pull-down.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalculationAndOutputModes,
    ::testing::Values(
        ModeKeys{"OpenedAndLeftUnchanged", {K_ENTER, K_ESC}, 0, 0},
        ModeKeys{"MovedThenEscChangesAllTheSame", {K_ENTER, K_DOWN, K_ESC}, 1, 0},
        ModeKeys{"ReopensOnTheMovedHighlight", {K_ENTER, K_DOWN, K_ESC, K_ENTER, K_ENTER}, 1, 0},
        ModeKeys{"SpaceMovesToo", {K_ENTER, K_SPACE, K_ENTER}, 1, 0},
        ModeKeys{"OutputMode", {K_DOWN, K_ENTER, K_DOWN, K_ENTER}, 0, 1},
        ModeKeys{"AnArrowLeavesItToo", {K_DOWN, K_ENTER, K_DOWN, K_LEFT}, 0, 1}),
    case_name<ModeKeys>);

namespace {

struct VideoMode {
    const char* name;
    std::vector<int> keys; // in the video mode sub-menu
    int fon_menu, light;
};
using VideoModes = ShellCase<VideoMode>;

} // namespace

// Two Downs reach the video mode item. Changing the colours repaints the whole screen, which
// brings back the work frame without the centre box, and the open pull-down has to be drawn again
// on top of that.
TEST_P(VideoModes, InstallTheirColourSets) {
    const VideoMode& v = GetParam();
    run(then({K_ENTER, K_LEFT, K_LEFT, K_DOWN, K_DOWN, K_ENTER}, v.keys));
    EXPECT_EQ(cfg.fon_menu, v.fon_menu);
    EXPECT_EQ(cfg.light, v.light);
    EXPECT_EQ(pc::scr.mode, 3);              // the text mode stays
    EXPECT_EQ(attr(10, 1) >> 4, v.fon_menu); // the bar repainted in the new colours
    EXPECT_TRUE(highlighted(56, 1));
    EXPECT_EQ(menus.frame[4].shown, 1); // and the Settings pull-down drawn anew
    expect_rows(2, settings_box_repainted);
    expect_rows(22,
                "║───────────────────────────────── Сообщения ──────────────────────────────────║");
}

// The second case installs the monochrome set first and then reopens the sub-menu for its second
// line. Background 7 and light 2 must therefore come from the choice and cannot be left over from
// the start.
INSTANTIATE_TEST_SUITE_P(Sets, VideoModes,
                         ::testing::Values(VideoMode{"Monochrome", {K_ENTER}, 15, 15},
                                           VideoMode{"ColourAfterMonochrome",
                                                     {K_ENTER, K_ENTER, K_DOWN, K_ENTER},
                                                     7,
                                                     2}),
                         case_name<VideoMode>);

// The colours are made different beforehand so that a command doing nothing would fail. The Down
// inside the sub-menu picks its second line, the initial palette.
TEST_F(ShellTest, InitialPaletteRestoresColours) {
    cfg.color = 3, cfg.fon = 1;
    s.keys({K_ENTER, K_LEFT, K_LEFT, K_DOWN, K_DOWN, K_DOWN, K_ENTER, K_DOWN, K_ENTER});
    run();
    EXPECT_EQ(cfg.color, 15);
    EXPECT_EQ(cfg.fon, 0);
    EXPECT_EQ(cfg.light, 2);
}

// Mode 7 is the monochrome text mode of the PC. The program keeps it in cfg.mode as the mode it
// found, picks its colour set by it, and then works in mode 3 like on any other display.
TEST_F(ShellTest, MonochromeDisplayStartsWithTheMonochromeSet) {
    pc::scr.mode = 7;
    run();
    EXPECT_EQ(cfg.mode, 7);
    EXPECT_EQ(cfg.fon_help, 15);
    EXPECT_EQ(cfg.fon_menu, 15);
    EXPECT_EQ(pc::scr.mode, 3);
    EXPECT_EQ(attr(40, 25) >> 4, 15); // a readable status line
    // Column 5 is the first letter of the hint's word and column 2 the F of its key. The low four
    // bits are the text colour, here 0 and 4 on the bright background 15.
    EXPECT_EQ(attr(5, 25) & 0x0F, 0);
    EXPECT_EQ(attr(2, 25) & 0x0F, 4); // a key in red
}

namespace {

struct NoExit {
    const char* name;
    std::vector<int> keys; // to the exit question's answer
};
using ExitAnsweredNo = ShellCase<NoExit>;

} // namespace

// The question starts on yes. Right and Enter choose no, and Esc means no wherever the highlight
// is. The 78 cells between the frame's sides on row 23 must be blank again.
TEST_P(ExitAnsweredNo, GoesOnWithTheQuestionGone) {
    EXPECT_EQ(run(then({K_LEFT, K_ENTER}, GetParam().keys)), -1);
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' '));
    expect_bar_on(5);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitAnsweredNo,
                         ::testing::Values(NoExit{"No", {K_RIGHT, K_ENTER}},
                                           // Esc on the preselected " Да " is " Нет " all the same
                                           NoExit{"EscOnYes", {K_ESC}}),
                         case_name<NoExit>);

// Leaving undoes what the start-up set: the cursor comes back, blinking is on again and the screen
// is cleared to the ordinary attribute 0x07, grey on black.
TEST_F(ShellTest, ExitAnsweredYesEndsWithStatusOne) {
    EXPECT_EQ(run({K_LEFT, K_ENTER, K_ENTER}), 1);
    EXPECT_EQ(pc::row(1), std::string(80, ' ')); // cleared in the start-up mode
    EXPECT_EQ(attr(1, 1), 0x07);
    EXPECT_FALSE(pc::scr.cur_hidden);
    EXPECT_TRUE(pc::scr.blink);
}

// The script ends while the question waits. Columns 33 and 38 are the blanks before the two
// answers, which belong to them and are highlighted with them, so the marked colours start at 33
// and not at the first letter in 34.
TEST_F(ShellTest, ExitQuestionLayout) {
    run({K_LEFT, K_ENTER});
    expect_rows(23,
                "║ Подтвердите выход из системы:  Да / Нет                                      ║");
    EXPECT_EQ(attr(33, 23), (cfg.fon_mark << 4) | cfg.color_mark);
    EXPECT_EQ(attr(38, 23), (cfg.fon << 4) | cfg.color);
}

// The bottom edge is the top row plus the number of items plus 1. From row 2, 21 items would end
// on row 24 and are refused, while 20 end on row 23, the last one allowed.
TEST_F(ShellTest, MenuRefusesABoxBeyondRow23) {
    static const Command many[21] = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"},
                                     {"h"}, {"i"}, {"j"}, {"k"}, {"l"}, {"m"}, {"n"},
                                     {"o"}, {"p"}, {"q"}, {"r"}, {"s"}, {"t"}, {"u"}};
    // The program is not started here, so the menus are reset by hand before one is made directly.
    menus_reset();
    // A refusal shows its message and waits for a key, so one is queued before each call that must
    // fail. The call that succeeds between them has none and must not read one.
    s.key('x');
    MenuFrame f;
    EXPECT_EQ(make_menu(f, many, 2, 2), 0);
    expect_rows(1, " выход за пределы экрана");
    EXPECT_EQ(make_menu(f, std::span(many, 20), 2, 2), 1);
    EXPECT_EQ(f.bottom, 23);
    s.key('y');
    // A box at coordinate 0 is refused too, whatever its size, since rows and columns count from
    // 1.
    EXPECT_EQ(make_menu(f, std::span(many, 1), 0, 2), 0);
    EXPECT_TRUE(s.done());
}

// Here 1 is the first word and 0 the second in none but the caller's sense: what is checked is
// that the start value comes back unchanged, that Space and the arrows flip it, so two Lefts
// return to the start, and that other keys such as 'q' do nothing.
TEST_F(ShellTest, BichoiceReturnsTheHighlightOnEnterAndEsc) {
    struct Case {
        int start;
        std::vector<int> keys;
        int want;
    } cases[] = {{1, {K_ESC}, 1},
                 {1, {K_SPACE, K_ESC}, 0},
                 {0, {K_ENTER}, 0},
                 {0, {K_RIGHT, 'q', K_ENTER}, 1},
                 {0, {K_LEFT, K_LEFT, K_ENTER}, 0}};
    for (const Case& c : cases) {
        // The index of the case in the table is added to a failure's message, as the cases have no
        // names.
        SCOPED_TRACE(&c - cases);
        for (int k : c.keys) s.key(k);
        EXPECT_EQ(bichoice(33, 38, 23, reply, c.start), c.want);
    }
    expect_rows(23, "                                 Да / Нет");
    s.key(K_ENTER);
    // The two columns are those of the blanks before the words: " max " starts at 10, the slash is
    // at 15 and " min " starts at 16.
    EXPECT_EQ(bichoice(10, 16, 5, extr, 1), 1);
    expect_rows(5, "          max / min");
}

// The result tells Enter (1) from Esc (0), but the buffer is changed by both, so a caller that
// needs the old name after Esc must keep its own copy. The first typed letter replaces the name
// offered, or "simplex" would still be in front.
TEST_F(ShellTest, NameDialogLowersTheNameEvenOnEsc) {
    char name[61] = "simplex";
    std::vector<pc::Cell> before(80 * 25), after(80 * 25);
    pc::save_rect(1, 1, 80, 25, before.data());
    s.text("MyTask").key(K_ESC);
    EXPECT_EQ(nametask(name, 13), 0);
    EXPECT_STREQ(name, "mytask");
    pc::save_rect(1, 1, 80, 25, after.data());
    EXPECT_TRUE(before == after); // the rectangle under the dialog is back
    // Lowering covers the Russian capitals as well. The expected text is converted to the
    // program's code page, since the buffer does not hold UTF-8.
    s.text("ЗАДАЧА").key(K_ENTER);
    EXPECT_EQ(nametask(name, 13), 1);
    EXPECT_STREQ(name, "задача"_cp);
    s.text("ab"); // the script ends inside the dialog
    EXPECT_FALSE(play([&] { nametask(name, 13); }));
    expect_rows(7, R"(
                        ╔═════════════════════════════╗
                        ║      Записать под именем    ║
                        ║       ab                    ║
                        ╚═════════════════════════════╝
)");
    // The entry field starts at column 33, under the first typed letter, and still has its
    // background at column 46, far beyond the two letters typed.
    EXPECT_EQ(attr(33, 9) >> 4, 3);
    EXPECT_EQ(attr(46, 9) >> 4, 3);
}

namespace {

// Counts the runs of the added command. It is shared by the tests of this fixture, so SetUp sets
// it to 0.
int added_runs = 0;
Redraw added() {
    // Asks for no repaint, so what the test sees after the command is what the menu itself leaves.
    ++added_runs;
    return Redraw::none;
}

// The Solve menu with one command more, added to its table and nowhere else: its text, its
// command, its help topic (one that has a page) and the status line it leaves.
struct AddedItem : ShellTest {
    // These vectors must live as long as the program runs: grown only refers to items through a
    // span, and titles[1] points to grown.
    std::vector<Command> items;
    std::vector<Title> titles;
    Menu grown{std::span<const Command>{}};
    void SetUp() override {
        ShellTest::SetUp();
        added_runs = 0;
        // Works on copies of the Solve table and of the bar, so the program's own menus stay as
        // they are and the next test finds them unchanged.
        items.assign(sh::solve_menu.table.begin(), sh::solve_menu.table.end());
        items.push_back(
            {.text = "Проверка"_cp, .run = added, .status = STATUS_BAR, .topic = topic::plan});
        // The span is taken after the item has been added. Adding can move the vector's storage,
        // and a span taken earlier would then point to freed memory.
        grown.table = items;
        titles.assign(sh::bar().begin(), sh::bar().end());
        titles[1].menu = &grown;
    }
    // Starts the program as run() does, but with the bar loop running on the extended titles in
    // place of the program's own. They have to be laid out first, so that the longer box gets its
    // place.
    void go(const std::vector<int>& keys) {
        for (int k : keys) s.key(k);
        play([&] {
            sh::startup(false);
            lay_out(titles, false);
            bar_loop();
        });
    }
    // What the screen shows for keys on the program as it stands.
    std::vector<std::string> screen_of(const std::vector<int>& keys) {
        s.clear();
        // The base class's set-up gives a fresh start without building the added item again. It is
        // called once more after the rows are copied, so that the go() that follows does not begin
        // on this run's screen. Only the text is kept, not the colours.
        UiTest::SetUp();
        for (int k : keys) s.key(k);
        run();
        std::vector<std::string> rows;
        for (int y = 1; y <= 25; ++y) rows.push_back(pc::row(y));
        UiTest::SetUp();
        return rows;
    }
};

} // namespace

// Up from the first item wraps to the last, so the new item is reached with no other change. The
// seventh item stands on row 9 and pushes the bottom edge to row 10, over the centre box's first
// line of text.
TEST_F(AddedItem, IsDrawnLastInItsPullDownAndReachedByTheKeys) {
    go({K_ENTER, K_RIGHT, K_UP});
    expect_rows(2, R"(
╔═════════════╔═════════════════════════════╗══════════════════════════════════╗
║             ║ Опорный план                ║                                  ║
║             ║ Симплекс-метод              ║                                  ║
║             ║ Двойственный симплекс-метод ║                                  ║
║             ║ Базисные решения            ║                                  ║
║             ║ Графический метод           ║                                  ║
║             ║ Калькулятор                 ║                                  ║
║             ║ Проверка                    ║═════════════════╗                ║
║             ╚═════════════════════════════╝ия и анализа     ║                ║
)");
    EXPECT_TRUE(highlighted(17, 9));
    EXPECT_FALSE(highlighted(17, 3));
    EXPECT_EQ(menus.frame[1].item_count, 7);
}

TEST_F(AddedItem, OpensTheHelpOfItsTopic) {
    // F1 on the item whose page it names, and on another item, for a screen that differs.
    const std::vector<std::string> plan = screen_of({K_ENTER, K_RIGHT, K_F1});
    // If both items opened the same page, the comparison below would pass whatever the added
    // item's topic did.
    ASSERT_NE(screen_of({K_ENTER, K_RIGHT, K_DOWN, K_F1}), plan);
    go({K_ENTER, K_RIGHT, K_UP, K_F1});
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(pc::row(y), plan[size_t(y - 1)]) << y;
}

// The hints of the bar and of a pull-down are read from the program itself, and they must differ
// for the check to mean anything. The added command asks for the bar's line, which then stays even
// though its pull-down is open again.
TEST_F(AddedItem, RunsItsCommandAndLeavesItsStatusLine) {
    const std::string bar_hints = screen_of({})[24];
    const std::string pull_down_hints = screen_of({K_ENTER})[24];
    ASSERT_NE(bar_hints, pull_down_hints);
    go({K_ENTER, K_RIGHT, K_UP, K_ENTER});
    EXPECT_EQ(added_runs, 1);
    EXPECT_EQ(pc::row(25), bar_hints);
    EXPECT_EQ(menus.frame[1].shown, 1); // back in its pull-down
}

TEST_F(ShellTest, SubMenusOpenUnderTheirItems) {
    // The places of the sub-menus are worked out when the program starts, so it is run once, with
    // no keys, before they are read.
    run();
    struct Place {
        const Menu& menu;
        int item, left, top;
    } places[] = {{sh::settings_menu, 0, 53, 4},
                  {sh::settings_menu, 1, 50, 5}, // its long item keeps it off the frame
                  {sh::settings_menu, 2, 53, 6},
                  {sh::settings_menu, 3, 53, 7},
                  {sh::analysis_menu, 2, 40, 6}};
    for (const Place& p : places) {
        const Menu* sub = p.menu.table[size_t(p.item)].sub;
        ASSERT_NE(sub, nullptr) << p.item;
        EXPECT_EQ(sub->frame.left, p.left) << p.item;
        EXPECT_EQ(sub->frame.top, p.top) << p.item;
        EXPECT_EQ(sub->frame.item_count, 2) << p.item;
    }
}
