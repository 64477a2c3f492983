// Clicks from the scripted backend, decoded from what a terminal sends, looked up against the
// parts the screens recorded while they drew them: one case per kind of part, and the parts
// of a closed pull-down or a scrolled page.
#include "../common/files.h"
#include "../common/fixture.h"
#include "editor/editor.h"
#include "report/viewer.h"
#include "shell/shell.h"
#include "ui/chooser.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/targets.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

using namespace ui;

namespace {

struct Quit {};

// Looks each mouse report up at the moment a screen reads it, while that screen stands.
struct Looking : pc::Script {
    std::vector<std::optional<Target>> seen;
    bool take(pc::Event& e) override {
        if (!Script::take(e)) return false;
        if (e.type == pc::Event::mouse) {
            const Target* t = targets.hit(e.m.x, e.m.y);
            seen.push_back(t ? std::optional<Target>(*t) : std::nullopt);
        }
        return true;
    }
};

constexpr int ANY = -1000; // any id or sub

struct ClickCase {
    const char* name;
    std::function<void()> prepare;  // the state the screen opens on
    std::function<void()> screen;   // the screen, run until the script ends
    std::vector<int> keys;          // keys before the click
    std::vector<int> then;          // keys after the place was seen, before the click
    std::function<pc::Pos()> where; // the cell to click, on the screen the keys left
    std::optional<Target> want;     // rectangle not compared
    int64_t idle_us = 0;            // time without keys before the click
};
std::ostream& operator<<(std::ostream& o, const ClickCase& c) { return o << c.name; }

std::function<pc::Pos()> text(const char* utf8) {
    return [utf8] { return pc::find(utf8); };
}

void program() {
    sh::startup(false);
    sh::pd_driver();
}

// a[i][j] = 1000 i + j, b[i] = i + 0.5, c[j] = j + 0.25: each shown value says where it is.
void problem(int m, int n) {
    lp::Problem& p = lp::pb;
    p.m = int16_t(m), p.n = int16_t(n);
    std::strcpy(p.tip, "max");
    p.pr = -1;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) p.a[i][j] = 1000.0 * i + j;
        p.b[i] = i + 0.5;
        std::strcpy(p.s[i], "<=");
    }
    for (int j = 1; j <= n; ++j) p.c[j] = j + 0.25;
    lp::enter(p);
}
void editor() {
    work_frame("Блок ввода"_cp);
    ed::edit_problem();
}

// A tableau of m rows over n columns, element i + j / 100.
std::unique_ptr<lp::Problem> tab = std::make_unique<lp::Problem>();
double cost[lp::COLS];
void tableau(int m, int n) {
    lp::Problem& p = *tab;
    p = lp::Problem{};
    p.m = int16_t(m), p.n = int16_t(n);
    for (int i = 1; i <= m + 1; ++i)
        for (int j = 1; j <= n + 1; ++j) p.a[i][j] = double(i) + double(j) / 100.0;
    for (int i = 1; i <= m; ++i) p.bc[i] = int16_t(n - m + i);
    for (int j = 1; j <= n + 1; ++j) cost[j] = double(j);
    tableau_geom(n, m);
}
void viewer() {
    rep::outsmpl(*tab, cost, geo.nt, geo.mt, geo.lw);
    rep::viewsmpl(*tab, cost, topic::simplex);
}

void files(int n) {
    for (int i = 1; i <= n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "t%02d.lp", i);
        std::ofstream(name) << "x";
    }
}
void chooser() {
    char dest[256] = "";
    int key = 0;
    getname("*.lp", 32, dest, key, topic::read);
}

// The current link of the help page shown: its first cell.
pc::Pos marked_link() {
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x)
            if (pc::scr.c[y - 1][x - 1].at == (cfg.helpmarker << 4 | cfg.color_point))
                return {x, y};
    return {};
}

Target want(Part p, int id, int sub = 0) { return Target{{0, 0, 0, 0}, p, id, sub}; }

const ClickCase clicks[] = {
    // The keys end the start-up tune, which would otherwise pass over the click.
    {"MenuTitle",
     [] {},
     program,
     {K_RIGHT, K_LEFT},
     {},
     text("Решение"),
     want(Part::menu_title, 1)},
    {"LastMenuTitle", [] {}, program, {K_LEFT}, {}, text("Конец"), want(Part::menu_title, 5)},
    {"PullDownItem", [] {}, program, {K_ENTER}, {}, text("Запись"), want(Part::menu_item, 0, 2)},
    {"ItemOfAnotherPullDown",
     [] {},
     program,
     {K_ENTER, K_RIGHT},
     {},
     text("Базисные решения"),
     want(Part::menu_item, 1, 3)},
    {"ItemOfAClosedPullDown", [] {}, program, {K_ENTER}, {K_ESC}, text("Запись"), std::nullopt},
    {"ItemOfAPullDownLeftForTheNext",
     [] {},
     program,
     {K_ENTER},
     {K_RIGHT},
     text("Генерация"),
     std::nullopt},
    {"SubMenuItem",
     [] {},
     program,
     {K_ENTER, K_LEFT, K_LEFT, K_DOWN, K_DOWN, K_ENTER},
     {},
     text("Цветной"),
     want(Part::menu_item, ANY, 1)},
    {"ChoiceButton",
     [] {},
     [] {
         bichoice(33, 38, 23, reply, 0, 1);
         getkey(); // the click takes the answer: stay for the script's end
     },
     {},
     {},
     text("Нет"),
     want(Part::button, 1)},
    {"LockBoxOk",
     [] {},
     [] {
         lock("Первая", "Вторая");
         getkey();
     },
     {},
     {},
     text("Ok"),
     want(Part::button, 0)},
    {"ListEntry", [] { files(3); }, chooser, {}, {}, text("t02.lp"), want(Part::list_entry, 1)},
    {"ListEntryAfterAScroll",
     [] { files(12); },
     chooser,
     {K_ENTER, K_END},
     {},
     [] {
         return pc::Pos{pc::find("t05.lp").x, 9 + 2};
     }, // the list's third row
     want(Part::list_entry, 4)},
    {"EditorCell",
     [] { problem(3, 3); },
     editor,
     {},
     {},
     text("2003"),
     want(Part::editor_cell, 2, 3)},
    {"EditorObjectiveCell",
     [] { problem(3, 3); },
     editor,
     {},
     {},
     text("2.25"),
     want(Part::editor_cell, 0, 2)},
    {"EditorRightHandSide",
     [] { problem(3, 3); },
     editor,
     {},
     {},
     text("3.5"),
     want(Part::editor_cell, 3, 4)},
    {"EditorCellAfterAScroll",
     [] { problem(12, 12); },
     editor,
     {K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN},
     {},
     text("11002"),
     want(Part::editor_cell, 11, 2)},
    {"TableauCell",
     [] { tableau(3, 5); },
     viewer,
     {},
     {},
     text("2.03"),
     want(Part::tableau_cell, 2, 3)},
    {"TableauCellAfterAScroll",
     [] { tableau(3, 20); },
     viewer,
     {K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT},
     {},
     text("2.05"), // where 2.04 stood before the window moved
     want(Part::tableau_cell, 2, 5)},
    {"HelpLink",
     [] {},
     [] { help(topic::simplex); },
     {},
     {},
     marked_link,
     want(Part::help_link, 0, ANY)},
    {"MenuTitleUnderTheBlanker",
     [] {},
     program,
     {K_RIGHT, K_LEFT},
     {},
     text("Решение"),
     std::nullopt,
     int64_t(Settings{}.dly + 10) * 16 * 1'000'000 / 18},
    {"EditorCellUnderHelp", // the help window's blank, not the cell under it
     [] { problem(3, 3); },
     editor,
     {},
     {K_F1},
     text("2002"),
     std::nullopt},
};

struct Clicks : UiTest, ::testing::WithParamInterface<ClickCase> {
    testfs::WorkDir work;
    Looking look;
    void SetUp() override {
        UiTest::SetUp();
        targets.clear();
        sh::quit = [](int) { throw Quit{}; };
    }
    void TearDown() override {
        sh::quit = std::exit;
        UiTest::TearDown();
    }
    void run(const ClickCase& c, bool click, pc::Pos at) {
        UiTest::SetUp();
        targets.clear();
        look.clear();
        look.seen.clear();
        c.prepare();
        for (int k : c.keys) look.key(k);
        if (click) {
            for (int k : c.then) look.key(k);
            if (c.idle_us) look.idle(c.idle_us);
            // A press as an xterm reports it, with Ctrl held.
            look.bytes("\033[<16;" + std::to_string(at.x) + ";" + std::to_string(at.y) + "M");
        }
        try {
            EXPECT_FALSE(play(c.screen));
        } catch (const Quit&) { ADD_FAILURE() << "the program ended"; }
    }
};

} // namespace

TEST_P(Clicks, FindTheTopmostPartDrawnThere) {
    const ClickCase& c = GetParam();
    run(c, false, {});
    const pc::Pos at = c.where();
    ASSERT_NE(at.x, 0) << "nothing to click on";
    run(c, true, at);
    ASSERT_EQ(look.seen.size(), 1u) << "the report was not read as one";
    const std::optional<Target>& got = look.seen[0];
    if (!c.want) {
        EXPECT_FALSE(got) << "found part " << int(got->part) << " " << got->id << "." << got->sub;
        return;
    }
    ASSERT_TRUE(got) << "nothing at " << at.x << "," << at.y;
    EXPECT_EQ(int(got->part), int(c.want->part));
    if (c.want->id != ANY) { EXPECT_EQ(got->id, c.want->id); }
    if (c.want->sub != ANY) {
        EXPECT_EQ(got->sub, c.want->sub);
    } else {
        EXPECT_GT(got->sub, 0);
    }
    const pc::Rect& r = got->r;
    EXPECT_TRUE(at.x >= r.x1 && at.x <= r.x2 && at.y >= r.y1 && at.y <= r.y2);
}

INSTANTIATE_TEST_SUITE_P(Targets, Clicks, ::testing::ValuesIn(clicks),
                         [](const auto& i) { return std::string(i.param.name); });
