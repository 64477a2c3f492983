// The graphical method from the Solve menu: the drawing of a problem of two variables in
// braille and in half blocks, in colour and in monochrome, the refusal of other problems,
// the keys of the picture and the screen it gives back.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "platform/cp866.h"
#include "report/graph_view.h"
#include "shell/shell.h"
#include "solver/host.h"
#include "solver/methods.h"
#include "ui/menu.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

using namespace ui;

namespace {

struct GraphTest : UiTest {
    testfs::WorkDir work;
    void SetUp() override {
        UiTest::SetUp();
        cfg.braille = 1; // whatever terminal the tests run in
    }
    void load(const char* name) {
        ASSERT_EQ(lp::load(lp::pb, std::string(LPD_TEST_DATA) + "/corpus/" + name), lp::Load::ok);
    }
    // The Solve menu's "Графический метод" highlighted, then the keys.
    void run(std::initializer_list<int> then) {
        s.keys({K_ENTER, K_RIGHT, K_DOWN, K_DOWN, K_DOWN, K_DOWN});
        for (int k : then) s.key(k);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
    }
    static std::vector<pc::Cell> cells() {
        return std::vector<pc::Cell>(&pc::scr.c[0][0], &pc::scr.c[0][0] + pc::ROWS * pc::COLS);
    }
    static std::vector<std::string> rows() {
        std::vector<std::string> r;
        for (int y = 1; y <= 25; ++y) r.push_back(pc::row(y));
        return r;
    }
};

// product_mix: max 3x1 + 5x2 with x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18; its region has the
// vertices (0,0), (4,0), (4,3), (2,6), (0,6) and its optimum is (2, 6), F = 36.
const char* const product_mix_braille = R"(
   Данные       Решение       Вывод       Анализ       Настройка       Конец
╔══════════════════════════════ Графический метод ═════════════════════════════╗
║      ⢸x2             ⠈⠈⠐⠐⠠⠠⠠⢀⢀⢀⠈⠑⠢⢄⡀   (2; 6) F=36                    ⡇  (2) ║
║⠤⠤⠤⠤⠤6⢼⠄⠤⠤⠤⠤⠤⠤  ⠤⠤⠤⢤⠤⠤  ⠤⠤⠤⠤⠤⠤  ⠬⠬⠴⠴⠼⠥⢰⣶⢤⢤⠤⠤⠤⠤  ⠤⠤⠤⠤⠤⠤  ⠤⠤⡤⠤⠤⠤  ⠤⠤⠤⠤⠤⠤ ⡇(1)⠤⠤⠤║
║      ⢸ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⠘⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⠃⠉⠑⠪⣌⡈⠐⠐⠠⠠⠠⢀⢀⢀     ⠃            ⡇      ║
║      ⢸⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⠉⠁⠈⠁⠠⠄     ⠈⠈⠐⠐⠐⠠⠠⢀⢀⢀        ⡇      ║
║      ⢸ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠉⠑⠢⢄⡀          ⠈⠈⠈⠐⠐⠠⢠⣠⣇⢀⢀    ║
║      ⢸⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⠈⢁⡠⠄⢀              ⡇  ⠈⠈⠐⠐║
║     4⣸⡀⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⠉⠒⠤⣀          ⡇      ║
║      ⢸⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⠐⠄⢀      ⡇      ║
║      ⢸ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠑⠛⠒⠤⣀  ⡇      ║
║      ⢸⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠡⠴⡇⢀     ║
║      ⢸ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⡇ ⠉(3) ║
║      ⢸⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⡇     ⠁║
║     2⢹⠁⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⡇      ║
║      ⢸⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⡇      ║
║      ⢸ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⠈⠉⡇      ║
║      ⢸⠁ ⠁⠐⢓⡲⡗grad F ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⡇      ║
║      ⢸ ⣁⠤⠋⠁⡝ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁ ⠁⡇    x1║
║⠒⠒⠒⠒⠒⠒⢺⠛⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠺⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠗⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠗⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⠓⠒⡗⠒⠒⠒⠒⠒⠒║
║     0⢸               1                2               3               4      ║
║───────────────────────────────── Сообщения ──────────────────────────────────║
║ Оптимум: x1 = 2, x2 = 6, F = 36                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
 F1 Помощь  +,- Масштаб  ←→↑↓ Сдвиг  PgUp,PgDn Путь  F2 Точки  Esc Выход
)";
const char* const product_mix_blocks = R"(
   Данные       Решение       Вывод       Анализ       Настройка       Конец
╔══════════════════════════════ Графический метод ═════════════════════════════╗
║      █x2             ▀ ▀ ▄ ▄ ▄ ▀▀▄▄    (2; 6) F=36                    █  (2) ║
║▄▄▄▄▄6█▄▄▄▄▄    ▄▄▄▄▄▄▄▄▄▄▄▄    █▄█▄█████▄▄▄    ▄▄▄▄▄▄▄▄▄▄▄▄    ▄▄▄▄▄▄▄█(1)▄  ║
║      █   ▀   ▀   ▀█  ▀   ▀   ▀   ▀   ▀█▀▀█▄▀ ▀ ▄ ▄ ▄     █            █      ║
║      █            ▀                   ▀▀▀  ▀▀        ▀ ▀ █ ▄ ▄        █      ║
║      █ ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀▀▄▄            ▀ ▀ █▄▄█▄ ▄   ║
║      █                                             ██▄▄               █    ▀ ║
║     4█▄  ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀ ▀▀             █      ║
║      █                                                     ▀▀         █      ║
║      █ ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀  ▄█▀█▄   █      ║
║      █                                                             ██▄█      ║
║      █   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀█▀▀(3) ║
║      █                                                                █    ▀▀║
║     2█▀▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀  █      ║
║      █                                                                █      ║
║      █   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀   ▀ ▀▀▀█      ║
║      █   ▀███grad F                                                   █      ║
║      █▄█▀▀ █   ▀   ▀ ▄ ▀   ▀   ▀   ▀  ▄▀   ▀   ▀   ▀  ▄▀   ▀   ▀   ▀  █    x1║
║▀▀▀▀▀▀█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█▀▀▀▀▀▀║
║     0█               1                2               3               4      ║
║───────────────────────────────── Сообщения ──────────────────────────────────║
║ Оптимум: x1 = 2, x2 = 6, F = 36                                              ║
╚══════════════════════════════════════════════════════════════════════════════╝
 F1 Помощь  +,- Масштаб  ←→↑↓ Сдвиг  PgUp,PgDn Путь  F2 Точки  Esc Выход
)";

} // namespace

TEST_F(GraphTest, DrawsProductMixInBraille) {
    load("product_mix.lp");
    run({K_ENTER});
    expect_screen(product_mix_braille);
    // Its lines are told apart by colour as well as by pattern: row 1's (x1 <= 4, the
    // vertical line) in yellow, row 2's (x2 <= 6) in light cyan, over the work area's
    // background.
    int x1 = 0;
    for (int x = 60; x <= 79 && !x1; ++x)
        if (txt(x, 15, 1) == "⡇") x1 = x;
    ASSERT_NE(x1, 0);
    EXPECT_EQ(attr(x1, 15), (cfg.fon << 4) | 14);
    EXPECT_EQ(txt(3, 4, 1), "⠤");
    EXPECT_EQ(attr(3, 4), (cfg.fon << 4) | 11);
}

TEST_F(GraphTest, DrawsProductMixInHalfBlocks) {
    cfg.braille = 0;
    load("product_mix.lp");
    run({K_ENTER});
    expect_screen(product_mix_blocks);
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x)
            ASSERT_EQ(pc::scr.c[y - 1][x - 1].braille, 0) << x << "," << y;
}

// F2 switches the setting: the same picture in the other dots, and the setting stays.
TEST_F(GraphTest, F2SwitchesBrailleAndHalfBlocks) {
    load("product_mix.lp");
    run({K_ENTER, K_F2});
    expect_screen(product_mix_blocks);
    EXPECT_EQ(cfg.braille, 0);
}

// The Settings menu's "Графика" chooses the same: its highlight starts on the way in force,
// and the picture opened after it draws in half blocks.
TEST_F(GraphTest, TheSettingsMenuChoosesBrailleOrHalfBlocks) {
    load("product_mix.lp");
    // "Настройка", "Графика" (the seventh item); its sub-menu open.
    const std::vector<int> to_drawing = {K_ENTER, K_LEFT, K_LEFT, K_DOWN, K_DOWN,
                                         K_DOWN,  K_DOWN, K_DOWN, K_DOWN, K_ENTER};
    auto settings = [&](std::vector<int> keys) {
        s.clear();
        for (int k : keys) s.key(k);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
    };
    settings(to_drawing);
    const pc::Pos braille = pc::find("Точки Брайля");
    ASSERT_NE(braille.y, 0);
    const int lit = (cfg.fon_menu_i << 4) | cfg.color_menu_i;
    EXPECT_EQ(attr(braille.x, braille.y), lit);
    EXPECT_NE(attr(braille.x, braille.y + 1), lit);
    std::vector<int> to_blocks = to_drawing;
    to_blocks.insert(to_blocks.end(), {K_DOWN, K_ENTER});
    settings(to_blocks);
    EXPECT_EQ(cfg.braille, 0);
    settings(to_drawing);
    EXPECT_EQ(attr(braille.x, braille.y + 1), lit); // now on "Полублоки"
    s.clear();
    run({K_ENTER});
    expect_screen(product_mix_blocks);
}

// Sixty lines tangent to one arc: their numbers never run together or cover one another,
// the rows through the optimum are numbered whatever else is, and each number is a row's.
TEST_F(GraphTest, CrowdedLinesKeepTheirNumbersApart) {
    load("tall_m60_n2.lp");
    run({K_ENTER});
    const rep::Picture pic = rep::picture_of(lp::pb.ent);
    std::set<std::string> rows;
    for (const rep::Picture::Line& l : pic.lines) rows.insert(l.label);
    int shown = 0;
    for (int y = WORK_AREA.y1; y <= WORK_AREA.y2; ++y) {
        const std::string r = pc::text_at(WORK_AREA.x1, y, WORK_AREA.x2 - WORK_AREA.x1 + 1);
        EXPECT_EQ(r.find(")("), std::string::npos) << r;
        for (size_t at = r.find('('); at != std::string::npos; at = r.find('(', at + 1)) {
            const size_t end = r.find(')', at);
            ASSERT_NE(end, std::string::npos) << r;
            if (r.find(';', at) < end) continue; // the optimum's "(x1; x2)"
            EXPECT_TRUE(rows.count(r.substr(at, end - at + 1))) << r;
            ++shown;
            // A cell apart from whatever text stands beside it.
            if (end + 1 < r.size()) { EXPECT_FALSE(std::isalnum(uint8_t(r[end + 1]))) << r; }
        }
    }
    EXPECT_GT(shown, 10);
    int tight = 0;
    for (const rep::Picture::Line& l : pic.lines)
        if (l.tight) {
            ++tight;
            EXPECT_NE(pc::find(l.label).y, 0) << l.label;
        }
    EXPECT_GT(tight, 0);
}

// Lines out of what is shown are named on the message line, so that zooming in on a corner
// does not hide that a row is there.
TEST_F(GraphTest, LinesOutOfSightAreNamed) {
    load("product_mix.lp");
    run({K_ENTER});
    EXPECT_EQ(pc::text_at(2, 23, 78).find("не видны"), std::string::npos);
    s.clear();
    SetUp();
    load("product_mix.lp");
    run({K_ENTER, '+', '+', '+', '+', '+'});
    const std::string says = " Оптимум: x1 = 2, x2 = 6, F = 36; не видны (1) (2) (3)";
    EXPECT_EQ(pc::text_at(2, 23, 78).substr(0, says.size()), says);
}

// On a monochrome display the picture is the same, its lines told apart by their patterns
// alone: every cell of the work area in one attribute.
TEST_F(GraphTest, MonochromeDrawsByPatternAlone) {
    pc::scr.mode = 7; // as the terminal finds a display without colours
    load("product_mix.lp");
    run({K_ENTER});
    expect_screen(product_mix_braille);
    const int base = attr(2, 3);
    for (int y = 3; y <= 21; ++y)
        for (int x = 2; x <= 79; ++x) ASSERT_EQ(attr(x, y), base) << x << "," << y;
}

TEST_F(GraphTest, RefusesAProblemOfThreeVariables) {
    load("format_example.lp");
    ASSERT_EQ(lp::pb.ent.n, 3);
    run({K_ENTER});
    expect_rows(9, R"(
║            ╔══════════════════════════════════════════════════╗              ║
║            ║  Графический метод рисует задачу с двумя         ║              ║
║            ║  основными переменными, а в этой их 3.           ║              ║
║            ║  Задачу с большим их числом программа не сводит  ║              ║
║            ║  к двум, закрепляя значения остальных.           ║              ║
║            ║                        Ok                        ║              ║
║            ╚══════════════════════════════════════════════════╝              ║
)");
}

TEST_F(GraphTest, RefusesWithoutAProblem) {
    run({K_ENTER});
    EXPECT_EQ(pc::find("  Не введено число ограничений").y, 12);
}

// Esc, after zooming, panning and switching the dots, gives back the screen it was opened
// on, cell for cell, and the refusal's box does the same.
TEST_F(GraphTest, EscGivesTheScreenBackAsItWas) {
    for (const char* file : {"product_mix.lp", "format_example.lp"}) {
        s.clear();
        SetUp();
        load(file);
        run({});
        const std::vector<pc::Cell> before = cells();
        const std::string before_status = pc::row(25);
        s.clear();
        SetUp();
        load(file);
        if (std::string(file) == "product_mix.lp")
            run({K_ENTER, '+', '+', K_LEFT, K_UP, '-', K_F2, K_ESC});
        else
            run({K_ENTER, K_ENTER});
        // The menu writes its status line again after any command, over the colours of the
        // longer line it had: that row's text alone is the pull-down's.
        const std::vector<pc::Cell> after = cells();
        for (size_t k = 0; k < after.size(); ++k)
            if (k < 24 * 80 || std::string(file) == "product_mix.lp") {
                ASSERT_EQ(after[k], before[k]) << file << " " << k % 80 + 1 << "," << k / 80 + 1;
            }
        EXPECT_EQ(pc::row(25), before_status) << file;
        EXPECT_EQ(menus.frame[1].shown, 1) << file; // back in the pull-down
    }
}

// Zooming in shows finer ticks, Home the first picture again.
TEST_F(GraphTest, ZoomAndPanMoveTheBox) {
    load("product_mix.lp");
    run({K_ENTER});
    const std::vector<std::string> first = rows();
    s.clear();
    SetUp();
    load("product_mix.lp");
    run({K_ENTER, '+', '+', '+'});
    EXPECT_NE(pc::find("2.5").y, 0); // steps of 0.5 under the x axis
    s.clear();
    SetUp();
    load("product_mix.lp");
    run({K_ENTER, '+', K_RIGHT, K_DOWN, '-', K_HOME});
    EXPECT_EQ(rows(), first);
}

// A path's points: PgDn and PgUp step through them, a click takes the one under it, the
// message line says each one; a hollow point is a ring of dots.
TEST_F(GraphTest, PathPointsAreSteppedByKeysAndClicks) {
    rep::Picture p;
    p.box = {-1, 5, -1, 7};
    p.message = " no point"_cp;
    p.path = {{{0, 0}, "1", true, " point one"},
              {{4, 0}, "2", false, " point two"},
              {{4, 3}, "3,4", false, " points three and four"}};
    auto message_after = [&](std::initializer_list<int> keys, int cx = 0, int cy = 0) {
        s.clear();
        UiTest::SetUp();
        cfg.braille = 1;
        for (int k : keys) s.key(k);
        if (cx) s.click(cx, cy);
        play([&] { rep::graph_screen(p); });
        return txt(2, 23, 24);
    };
    EXPECT_EQ(message_after({}), " no point               ");
    EXPECT_EQ(message_after({K_PGDN}), " point one              ");
    EXPECT_EQ(message_after({K_PGDN, K_PGDN, K_PGDN, K_PGDN}), " points three and four  ");
    EXPECT_EQ(message_after({K_PGDN, K_PGDN, K_PGUP}), " point one              ");
    // The cell of (4, 0): the canvas over the work area maps it as the screen drew it.
    Canvas cv(WORK_AREA, true, 0);
    cv.world(p.box);
    const int x = WORK_AREA.x1 + cv.cell_x(4), y = WORK_AREA.y1 + cv.cell_y(0);
    EXPECT_EQ(message_after({K_PGDN}, x, y), " point two              ");
    EXPECT_NE(pc::find("3,4").y, 0);
    // The ring of (0, 0): its middle dot clear, the dots around it set.
    message_after({});
    const ui::DPt d = cv.to_dots(0, 0);
    const int mx = int(std::lround(d.x)), my = int(std::lround(d.y));
    auto dot = [&](int dx, int dy) {
        const int X = mx + dx, Y = my + dy;
        const pc::Cell& c = pc::scr.c[WORK_AREA.y1 - 1 + Y / 4][WORK_AREA.x1 - 1 + X / 2];
        static constexpr uint8_t bit[4][2] = {
            {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
        return c.braille && (c.ch & bit[Y % 4][X % 2]);
    };
    EXPECT_FALSE(dot(0, 0));
    EXPECT_TRUE(dot(-1, -1) && dot(1, -1) && dot(-1, 1) && dot(1, 1) && dot(0, -1));
}

// The path of the last run, stepped: each point's iteration, basis, x and F, from the
// bases the run passed through; in fractions the coordinates as fractions. A named basis
// walks no path, and neither does a problem changed since.
TEST_F(GraphTest, TheLastRunsPathIsStepped) {
    load("product_mix.lp");
    ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
    const char* says[] = {" Итерация 0: базис 3,4,5, x = (0; 0), F = 0",
                          " Итерация 1: базис 3,2,5, x = (0; 6), F = 30",
                          " Итерация 2: базис 3,2,1, x = (2; 6), F = 36"};
    for (int k = 0; k < 3; ++k) {
        s.clear();
        std::vector<int> keys{K_ENTER};
        for (int i = 0; i <= k; ++i) keys.push_back(K_PGDN);
        s.keys({K_ENTER, K_RIGHT, K_DOWN, K_DOWN, K_DOWN, K_DOWN});
        for (int key : keys) s.key(key);
        play([] {
            sh::startup(false);
            sh::pd_driver();
        });
        const std::string want = says[k];
        EXPECT_EQ(pc::text_at(2, 23, 78).substr(0, want.size()), want) << k;
    }
    lp::fractions = true;
    ASSERT_TRUE(lp::read_problem(lp::pb, "max 2 2  3 2 0  17 3 <= 20  2 19 <= 22"));
    ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
    s.clear();
    run({K_ENTER, K_PGDN, K_PGDN, K_PGDN});
    lp::fractions = false;
    const std::string want = " Итерация 2: базис 1,2, x = (314/317; 334/317), F = 1610/317";
    EXPECT_EQ(pc::text_at(2, 23, 78).substr(0, want.size()), want);
    lp::forget(lp::pb);
    EXPECT_TRUE(rep::picture_of(lp::pb).path.empty());
}

namespace {

// What a method's screen showed at each tableau it let the user look at: its stage (by the
// Solve menu's item it is browsed under: 0 the plan's, 1 the simplex method's, 2 the dual's), the
// iteration its message line gave, the basis.
struct Watch : lp::Host {
    struct Seen {
        int stage, it;
        std::vector<int> basis;
    };
    int it = 0;
    std::vector<Seen> seen;
    bool every_tableau() override { return true; }
    void event(const lp::Event& e) override {
        if (e.kind == lp::Event::Kind::iteration) it = e.it;
    }
    int browse(const lp::Problem& p, const double*, int item) override {
        seen.push_back({item, it, std::vector<int>(p.bc + 1, p.bc + p.m + 1)});
        return K_ESC;
    }
};

} // namespace

// The point of every tableau a method showed is named on the message line as the screen
// named that tableau, and stands at that tableau's basis: for every corpus problem of two
// variables, by the simplex method (both stages where it needs them) and the dual one.
TEST_F(GraphTest, EachPointIsTheTableauTheMethodShowedForItsIteration) {
    const char* stage_names[] = {"опорный план"_cp, "симплекс-метод"_cp, "двойственный метод"_cp};
    int problems = 0, staged = 0;
    for (const auto& f : std::filesystem::directory_iterator(LPD_TEST_DATA "/corpus")) {
        if (f.path().extension() != ".lp") continue;
        for (lp::Method how : {lp::Method::primal, lp::Method::dual}) {
            load(f.path().filename().c_str());
            if (lp::pb.ent.n != 2) break;
            Watch w;
            lp::set_host(&w);
            lp::solve(lp::pb, how);
            lp::set_host(nullptr);
            const rep::Picture pic = rep::picture_of(lp::pb);
            const std::string name = f.path().filename().string();
            if (w.seen.empty()) continue;
            ++problems;
            std::set<int> stages;
            for (const Watch::Seen& v : w.seen) stages.insert(v.stage);
            const bool two = stages.size() > 1 || pic.path.front().message.find(" Шаг"_cp) == 0;
            staged += two;
            for (const Watch::Seen& v : w.seen) {
                const std::string it = std::to_string(v.it);
                std::string basis;
                for (int j : v.basis) basis += (basis.empty() ? "" : ",") + std::to_string(j);
                // The point's message names this tableau: its iteration alone in a run of one
                // stage, else the stage and its iteration.
                bool found = false;
                for (const rep::Picture::Point& pt : pic.path) {
                    const std::string& m = pt.message;
                    const bool named =
                        two ? m.find(std::string(stage_names[v.stage]) + ", итерация "_cp + it +
                                     ")") != std::string::npos
                            : m.find(" Итерация "_cp + it + ":") == 0;
                    if (named && m.find("базис "_cp + basis + ",") != std::string::npos)
                        found = true;
                }
                EXPECT_TRUE(found) << name << (how == lp::Method::dual ? " dual" : "") << ": stage "
                                   << v.stage << ", iteration " << v.it << ", basis " << basis;
            }
        }
    }
    EXPECT_GT(problems, 10);
    EXPECT_GT(staged, 0);
}

// A run of two stages names each point's tableau with its stage: min_two_ge's first plan
// takes two pivots, the method one more.
TEST_F(GraphTest, AFirstPlanAndTheMethodNameTheirOwnIterations) {
    load("min_two_ge.lp");
    ASSERT_EQ(lp::solve(lp::pb, lp::Method::primal), lp::End::optimal);
    const rep::Picture pic = rep::picture_of(lp::pb);
    std::vector<std::string> says;
    for (const rep::Picture::Point& pt : pic.path) says.push_back(cp::to_utf8(pt.message));
    EXPECT_EQ(says, (std::vector<std::string>{
                        " Шаг 0 (опорный план, итерация 0): базис 6,7,5, x = (0; 0), F = 0",
                        " Шаг 1 (опорный план, итерация 1): базис 6,2,5, x = (0; 2), F = 4",
                        " Шаг 2 (опорный план, итерация 2): базис 1,2,5, x = (3; 1), F = 11",
                        " Шаг 3 (симплекс-метод, итерация 1): базис 4,2,5, x = (0; 4), F = 8"}));
}

// An edge of alternative optima is given the picture with both its ends, an unbounded
// criterion its direction from a vertex, a single optimum neither.
TEST_F(GraphTest, TheOptimalEdgeAndTheUnboundedDirection) {
    load("alt_optima_max.lp");
    rep::Picture p = rep::picture_of(lp::pb);
    ASSERT_TRUE(p.has_edge);
    EXPECT_FALSE(p.has_ray);
    const double ends[2][2] = {{p.edge_a.x, p.edge_a.y}, {p.edge_b.x, p.edge_b.y}};
    EXPECT_TRUE((ends[0][0] == 3 && ends[0][1] == 1 && ends[1][0] == 0 && ends[1][1] == 2.5) ||
                (ends[1][0] == 3 && ends[1][1] == 1 && ends[0][0] == 0 && ends[0][1] == 2.5));
    load("unbounded_max.lp");
    p = rep::picture_of(lp::pb);
    ASSERT_TRUE(p.has_ray);
    EXPECT_FALSE(p.has_edge);
    // The direction improves the criterion and keeps to the region.
    const double c1 = lp::pb.ent.c[1], c2 = lp::pb.ent.c[2];
    EXPECT_GT(c1 * p.ray_dir.x + c2 * p.ray_dir.y, 0);
    EXPECT_GE(p.ray_dir.x, 0);
    EXPECT_GE(p.ray_dir.y, 0);
    load("product_mix.lp");
    p = rep::picture_of(lp::pb);
    EXPECT_FALSE(p.has_edge || p.has_ray);
}

// What the message line says of each kind of problem: the optimum of a max and of a min
// problem (whose region is unbounded, its criterion not), no feasible point, a criterion
// without bound.
TEST_F(GraphTest, TheMessageLineSaysWhatTheRegionGives) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"product_mix.lp", " Оптимум: x1 = 2, x2 = 6, F = 36"},
        {"min_two_ge.lp", " Оптимум: x1 = 0, x2 = 4, F = 8"},
        {"infeasible_ge_le.lp", " Нет допустимых решений"},
        {"unbounded_max.lp", " Критерий не ограничен"},
        {"unbounded_after_phase1.lp", " Критерий не ограничен"},
    };
    for (const auto& c : cases) {
        s.clear();
        SetUp();
        load(c.file);
        run({K_ENTER});
        const std::string want = c.says;
        EXPECT_EQ(pc::text_at(2, 23, 78).substr(0, want.size()), want) << c.file;
        EXPECT_EQ(pc::find("Графический метод").y, 2) << c.file; // the picture's frame
    }
    // The gradient of a min problem points up its gradient too, (3, 2) from the origin.
    s.clear();
    SetUp();
    load("min_two_ge.lp");
    run({K_ENTER});
    Canvas cv(WORK_AREA, true, 0);
    cv.world(rep::picture_of(lp::pb.ent).box);
    const pc::Pos g = pc::find("grad F");
    EXPECT_GT(g.x, WORK_AREA.x1 + cv.cell_x(0));
    EXPECT_LT(g.y, WORK_AREA.y1 + cv.cell_y(0));
}

// F1 on the picture opens the command's help page over it.
TEST_F(GraphTest, F1OpensTheCommandsHelp) {
    load("product_mix.lp");
    run({K_ENTER, K_F1});
    EXPECT_NE(pc::find("Задачу двух основных переменных команда рисует").y, 0);
}
