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

struct Quit {
    int status;
};

struct ShellTest : UiTest {
    testfs::WorkDir work;
    void SetUp() override {
        UiTest::SetUp();
        sh::quit = [](int st) { throw Quit{st}; };
    }
    void TearDown() override {
        sh::quit = std::exit;
        UiTest::TearDown();
    }
    // Starts the program and runs the script's keys; the exit status, or -1 while it runs.
    int run(bool supervisor = false) {
        try {
            play([&] {
                sh::startup(supervisor);
                sh::pd_driver();
            });
        } catch (const Quit& q) { return q.status; }
        return -1;
    }
    static bool highlighted(int x, int y) {
        return attr(x, y) == ((cfg.fon_menu_i << 4) | cfg.color_menu_i);
    }
};

} // namespace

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
    EXPECT_EQ(attr(30, 10), (cfg.fon_menu << 4) | cfg.color_menu);
    const int cols[] = {4, 17, 31, 43, 56, 72};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(highlighted(cols[i], 1), i == 0) << i;
    }
    EXPECT_EQ(attr(1, 25) >> 4, cfg.fon_help);
    EXPECT_TRUE(pc::scr.cur_hidden);
    EXPECT_FALSE(pc::scr.blink);
    EXPECT_GE(pc::clk_us(), 2 * (3 * (28672 + 20480) + 45056)); // the tune played twice
}

TEST_F(ShellTest, PullDownBoxesWhereTheyBelong) {
    struct Box {
        int menu, x1, y1, x2, y2;
    } boxes[] = {{0, 2, 2, 19, 11},
                 {1, 15, 2, 45, 8},
                 {2, 29, 2, 60, 7},
                 {3, 41, 2, 64, 6},
                 {4, 54, 2, 73, 8}};
    for (const Box& b : boxes) {
        SetUp();
        s.key(K_ENTER);
        for (int i = 0; i < b.menu; ++i) s.key(K_RIGHT);
        run();
        EXPECT_EQ(txt(b.x1, b.y1, 1), "╔") << b.menu;
        EXPECT_EQ(txt(b.x2, b.y1, 1), "╗") << b.menu;
        EXPECT_EQ(txt(b.x1, b.y2, 1), "╚") << b.menu;
        EXPECT_EQ(txt(b.x2, b.y2, 1), "╝") << b.menu;
        EXPECT_TRUE(highlighted(b.x1 + 2, b.y1 + 1)) << b.menu; // first item
        EXPECT_EQ(pc::find("Выполнить").y, 25);                 // status text 2
    }
    const MenuFrame& f = menus.frame[4];
    EXPECT_EQ(f.item_count, 5);
    EXPECT_EQ(pc::find("Параметры").y, 0);
}

TEST_F(ShellTest, SupervisorModeOffersParameters) {
    s.key(K_ENTER).keys({K_LEFT, K_LEFT});
    run(true);
    EXPECT_EQ(menus.frame[4].item_count, 6);
    EXPECT_EQ(pc::find("Параметры"), (pc::Pos{56, 8}));
    EXPECT_EQ(txt(54, 9, 1), "╚");
    EXPECT_GE(pc::clk_us(), 3 * (3 * (28672 + 20480) + 45056));
    s.keys({K_UP, K_ENTER});
    SetUp();
    s.key(K_ENTER).keys({K_LEFT, K_LEFT, K_UP, K_ENTER});
    run(true);
    EXPECT_EQ(cfg.screen, 1);
}

TEST_F(ShellTest, ItemsWrapAndTheBarWraps) {
    s.keys({K_ENTER, K_UP}); // Up on the first item goes to the last
    run();
    EXPECT_TRUE(highlighted(4, 10));
    EXPECT_EQ(menus.frame[0].current, 7);
    SetUp();
    s.keys({K_ENTER, K_UP, K_DOWN, K_SPACE}); // and Down/Space on the last to the first
    run();
    EXPECT_EQ(menus.frame[0].current, 1);
    SetUp();
    s.keys({K_LEFT}); // the bar: Left on the first title goes to the last, nothing opens
    run();
    EXPECT_TRUE(highlighted(72, 1));
    EXPECT_FALSE(highlighted(4, 1));
    EXPECT_EQ(txt(2, 2, 1), "═"); // no box for menu 0
    SetUp();
    s.keys({K_LEFT, K_RIGHT, K_UP}); // Right on the last goes to the first; Up does nothing
    run();
    EXPECT_TRUE(highlighted(4, 1));
    EXPECT_FALSE(highlighted(72, 1));
    EXPECT_EQ(menus.frame[0].shown, 0);
}

TEST_F(ShellTest, ArrowsInAPullDownMoveToTheNeighbourAndRestOnExit) {
    s.keys({K_ENTER, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT});
    run();
    EXPECT_TRUE(highlighted(56, 1));
    EXPECT_EQ(txt(54, 2, 1), "╔");
    EXPECT_EQ(menus.frame[3].shown, 0);
    SetUp();
    s.keys({K_ENTER, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT});
    run();
    EXPECT_TRUE(highlighted(72, 1)); // on "Конец" nothing opens
    EXPECT_EQ(txt(54, 2, 1), "═");   // Settings' box is gone again
    EXPECT_EQ(menus.frame_active, 1);
    SetUp();
    s.keys({K_ENTER, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT});
    run(); // the next Right opens the Data pull-down
    EXPECT_TRUE(highlighted(4, 1));
    EXPECT_EQ(menus.frame[0].shown, 1);
    EXPECT_EQ(txt(2, 2, 1), "╔");
}

TEST_F(ShellTest, ClosedPullDownPutsTheScreenBackAndReopensOnItsItem) {
    run();
    std::vector<pc::Cell> before(80 * 25), after(80 * 25);
    pc::save_rect(1, 2, 80, 24, before.data());
    const std::vector<int> open_move_close = {K_ENTER, K_RIGHT, K_DOWN, K_DOWN, K_ESC};
    SetUp();
    for (int k : open_move_close) s.key(k);
    run();
    pc::save_rect(1, 2, 80, 24, after.data());
    EXPECT_TRUE(before == after);
    EXPECT_EQ(menus.frame_active, 0);
    EXPECT_EQ(pc::find("Открыть меню").y, 25);
    SetUp();
    for (int k : open_move_close) s.key(k);
    s.keys({K_LEFT}); // after Esc, arrows only move the highlight
    run();
    EXPECT_TRUE(highlighted(4, 1));
    EXPECT_EQ(menus.frame[0].shown, 0);
    EXPECT_EQ(txt(2, 2, 1), "═");
    SetUp();
    for (int k : open_move_close) s.key(k);
    s.keys({K_DOWN}); // Down opens the pull-down, on the item it was left on
    run();
    EXPECT_TRUE(highlighted(17, 5));
    EXPECT_EQ(menus.frame[1].current, 2);
}

TEST_F(ShellTest, CalculationAndOutputModesFollowTheHighlightEvenOnEsc) {
    struct Case {
        std::vector<int> keys;
        int teach, simpout;
    } cases[] = {
        {{K_ENTER, K_ESC}, 0, 0},         // opened and left unchanged
        {{K_ENTER, K_DOWN, K_ESC}, 1, 0}, // moved, then Esc: it changes all the same
        {{K_ENTER, K_DOWN, K_ESC, K_ENTER, K_ENTER}, 1, 0}, // reopens on the moved highlight
        {{K_ENTER, K_SPACE, K_ENTER}, 1, 0},
        {{K_DOWN, K_ENTER, K_DOWN, K_ENTER}, 0, 1},
        {{K_DOWN, K_ENTER, K_DOWN, K_LEFT}, 0, 1}, // an arrow leaves it too
    };
    for (const Case& c : cases) {
        SetUp();
        s.keys({K_ENTER, K_LEFT, K_LEFT});
        for (int k : c.keys) s.key(k);
        run();
        EXPECT_EQ(cfg.teach, c.teach);
        EXPECT_EQ(cfg.simpout, c.simpout);
    }
    EXPECT_EQ(txt(50, 5, 1), " "); // the screen under the sub-menu is back
    EXPECT_EQ(txt(54, 5, 1), "║");
}

TEST_F(ShellTest, VideoModeInstallsTheColourSets) {
    const std::vector<int> to_video = {K_ENTER, K_LEFT, K_LEFT, K_DOWN, K_DOWN, K_ENTER};
    for (int k : to_video) s.key(k);
    s.key(K_ENTER); // "Монохромный"
    run();
    EXPECT_EQ(cfg.fon_menu, 15);
    EXPECT_EQ(cfg.light, 15);
    EXPECT_EQ(pc::scr.mode, 3);      // the text mode stays
    EXPECT_EQ(attr(10, 1) >> 4, 15); // the bar repainted in the new colours
    EXPECT_TRUE(highlighted(56, 1));
    EXPECT_EQ(menus.frame[4].shown, 1); // and the Settings pull-down drawn anew
    SetUp();
    for (int k : to_video) s.key(k);
    s.keys({K_ENTER, K_ENTER, K_DOWN, K_ENTER}); // then "Цветной"
    run();
    EXPECT_EQ(cfg.light, 2);
    EXPECT_EQ(cfg.fon_menu, 7);
    EXPECT_EQ(attr(10, 1) >> 4, 7);
    EXPECT_EQ(pc::find("Сообщения").y, 22);
}

TEST_F(ShellTest, InitialPaletteRestoresColours) {
    cfg.color = 3, cfg.fon = 1;
    s.keys({K_ENTER, K_LEFT, K_LEFT, K_DOWN, K_DOWN, K_DOWN, K_ENTER, K_DOWN, K_ENTER});
    run();
    EXPECT_EQ(cfg.color, 15);
    EXPECT_EQ(cfg.fon, 0);
    EXPECT_EQ(cfg.light, 2);
}

TEST_F(ShellTest, MonochromeDisplayStartsWithTheMonochromeSet) {
    pc::scr.mode = 7;
    run();
    EXPECT_EQ(cfg.mode, 7);
    EXPECT_EQ(cfg.fon_help, 15);
    EXPECT_EQ(cfg.fon_menu, 15);
    EXPECT_EQ(pc::scr.mode, 3);
    EXPECT_EQ(attr(40, 25) >> 4, 15); // a readable status line
    EXPECT_EQ(attr(5, 25) & 0x0F, 0);
    EXPECT_EQ(attr(2, 25) & 0x0F, 4); // a key in red
}

TEST_F(ShellTest, ExitAsksAndEndsWithStatusOne) {
    s.keys({K_LEFT, K_ENTER, K_RIGHT, K_ENTER}); // " Нет "
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' '));
    EXPECT_TRUE(highlighted(72, 1));
    SetUp();
    s.keys({K_LEFT, K_ENTER, K_ESC}); // Esc on the preselected " Да " is " Нет " all the same
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(txt(2, 23, 78), std::string(78, ' '));
    SetUp();
    s.keys({K_LEFT, K_ENTER, K_ENTER}); // " Да "
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(pc::row(1), std::string(80, ' ')); // cleared in the start-up mode
    EXPECT_EQ(attr(1, 1), 0x07);
    EXPECT_FALSE(pc::scr.cur_hidden);
    EXPECT_TRUE(pc::scr.blink);
}

TEST_F(ShellTest, ExitQuestionLayout) {
    s.keys({K_LEFT, K_ENTER});
    run();
    EXPECT_EQ(pc::find(" Подтвердите выход из системы:"), (pc::Pos{2, 23}));
    EXPECT_EQ(txt(33, 23, 10), " Да / Нет ");
    EXPECT_EQ(attr(33, 23), (cfg.fon_mark << 4) | cfg.color_mark);
    EXPECT_EQ(attr(38, 23), (cfg.fon << 4) | cfg.color);
}

TEST_F(ShellTest, MenuRefusesABoxBeyondRow23) {
    static const Command many[21] = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"},
                                     {"h"}, {"i"}, {"j"}, {"k"}, {"l"}, {"m"}, {"n"},
                                     {"o"}, {"p"}, {"q"}, {"r"}, {"s"}, {"t"}, {"u"}};
    menus_reset();
    s.key('x');
    EXPECT_EQ(make_menu(9, many, 21, 2, 2), 0);
    EXPECT_EQ(pc::find(" выход за пределы экрана").y, 1);
    EXPECT_EQ(make_menu(9, many, 20, 2, 2), 1);
    EXPECT_EQ(menus.frame[9].bottom, 23);
    s.key('y');
    EXPECT_EQ(make_menu(11, many, 1, 2, 2), 0);
    EXPECT_TRUE(s.done());
}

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
        for (int k : c.keys) s.key(k);
        EXPECT_EQ(bichoice(33, 38, 23, reply, c.start), c.want);
    }
    EXPECT_EQ(txt(37, 23, 1), "/");
    s.key(K_ENTER);
    EXPECT_EQ(bichoice(10, 16, 5, extr, 1), 1);
    EXPECT_EQ(txt(10, 5, 11), " max / min ");
}

TEST_F(ShellTest, NameDialogLowersTheNameEvenOnEsc) {
    char name[61] = "simplex";
    std::vector<pc::Cell> before(80 * 25), after(80 * 25);
    pc::save_rect(1, 1, 80, 25, before.data());
    s.text("MyTask").key(K_ESC);
    EXPECT_EQ(nametask(name, 13), 0);
    EXPECT_STREQ(name, "mytask");
    pc::save_rect(1, 1, 80, 25, after.data());
    EXPECT_TRUE(before == after); // the rectangle under the dialog is back
    s.text("ЗАДАЧА").key(K_ENTER);
    EXPECT_EQ(nametask(name, 13), 1);
    EXPECT_STREQ(name, "задача"_cp);
    s.text("ab"); // the script ends inside the dialog
    EXPECT_FALSE(play([&] { nametask(name, 13); }));
    EXPECT_EQ(pc::find("Записать под именем"), (pc::Pos{32, 8}));
    EXPECT_EQ(txt(33, 9, 3), "ab ");
    EXPECT_EQ(attr(33, 9) >> 4, 3);
    EXPECT_EQ(attr(46, 9) >> 4, 3);
    EXPECT_EQ(txt(25, 7, 1), "╔");
    EXPECT_EQ(txt(55, 10, 1), "╝");
}
