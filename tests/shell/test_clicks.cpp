// The mouse on the menus, the answers of a question, the message box, the file chooser and
// the help viewer: each click or turn of the wheel must leave the program where its keys
// would, so every case plays the mouse and then the keys and compares the screens.
#include "../common/files.h"
#include "../common/fixture.h"
#include "shell/shell.h"
#include "ui/chooser.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/targets.h"

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/stat.h>

using namespace ui;

namespace {

// Plays a mouse script and the key script it stands for on the same screen function, and demands
// the same final screen, the same exit status and the same fate of t03.lp. A Case holds the two
// scripts; places turns the texts to click on into cells by replaying the steps before them, and
// play_steps runs a script from a fresh start. The screens are copied between the runs because the
// program draws into one global. Quit is thrown from the sh::quit hook, so that an exit unwinds to
// play_steps with its status and does not end the test process.
struct Quit {
    int status;
};

// One step of a script: a key, or a report at the first cell of a text on the screen as the
// steps before it left it (or at a cell given outright).
struct Step {
    enum Kind { key, click, twice, wheel_up, wheel_down, idle } kind;
    int code = 0;
    // When set, the text decides the cell and x and y are ignored; when null, x and y are taken as
    // they stand.
    const char* at = nullptr; // UTF-8
    int x = 0, y = 0;
};
Step K(int code) { return {Step::key, code}; }
Step Click(const char* at) { return {Step::click, 0, at}; }
Step ClickAt(int x, int y) { return {Step::click, 0, nullptr, x, y}; }
// Two clicks on one cell with no idle time between them, which the chooser takes as a double
// click.
Step Twice(const char* at) { return {Step::twice, 0, at}; }
// The wheel is turned over the middle of the screen.
Step WheelDown() { return {Step::wheel_down, 0, nullptr, 40, 12}; }
// One turn moves the chooser's list by one line and drags the highlight along only when it would
// leave the window. With 13 files in a window of 10, two turns down show entries 3 to 12 and push
// the highlight from 1 to 3; turning back up to the top leaves it on 3, hence the two K_DOWN of
// WheelUpBackToTheTop.
Step WheelUp() { return {Step::wheel_up, 0, nullptr, 40, 12}; }
// A pause between two clicks, long enough that they no longer make a double click.
Step Idle() { return {Step::idle}; }

void program() {
    sh::startup(false);
    sh::pd_driver();
}

struct Case {
    const char* name;
    // Runs anew for every script, so it must not keep state of its own from one run to the next.
    std::function<void()> screen;
    std::vector<Step> mouse;
    std::vector<Step> keys; // what the mouse stands for
    int quits = -1;         // the status the program ends with, or -1 for none
};
// gtest prints a failing parameter through this, so the report shows the case's name and not the
// bytes of the struct.
std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }

// The keys end the start-up tune first, which would otherwise pass over what comes next.
const std::vector<Step> tune = {K(K_RIGHT), K(K_LEFT)};
// The first script is taken by value: the shared tune stays as it is for the next case.
std::vector<Step> after(std::vector<Step> a, std::initializer_list<Step> b) {
    a.insert(a.end(), b);
    return a;
}

void dialog() {
    // The answer is put on the screen, so comparing screens compares the answer too. The highlight
    // starts on 0, which is " Да "; dialog_from_no starts on 1, " Нет ", so that a click on " Да "
    // has to move it.
    say("%d", bichoice(33, 38, 23, reply, 0, 1));
    getkey();
}
void dialog_from_no() {
    say("%d", bichoice(33, 38, 23, reply, 1, 1));
    getkey();
}
void box() {
    lock("Первая"_cp, "Вторая"_cp);
    // Reached only when the box has closed, so a click that should do nothing would show up as
    // this word on the screen.
    say("closed");
    getkey();
}
void chooser() {
    // The name starts empty, and Enter on an empty name opens the list; that is why the key
    // scripts for this screen begin with K_ENTER.
    char dest[256] = "";
    int key = 0;
    getname("*.lp", 32, dest, key, topic::read);
    // Both the chosen name and the key that ended the choice go on the screen to be compared.
    say("%s %d", dest, key);
    getkey();
}
void page() {
    help(topic::simplex);
    // Tells a viewer that was left from one that is still showing a page.
    say("closed");
    getkey();
}

// Clicks name a text where there is one; ClickAt serves cells that have none, such as (60, 15)
// outside the pull-down, (2, 5) on its frame and (78, 1) on the bar. The key scripts count on the
// order of titles and items: three K_RIGHT from "Данные" reach "Анализ". In the list t01.lp comes
// first and task1.lp last, since '0' sorts before 'a', so two K_DOWN reach t03.lp.
// HelpLinkClickedIsFollowed has empty scripts because the test fills them in once it has found the
// link.
const Case cases[] = {
    {"TitleOpensItsPullDown", program, after(tune, {Click("Решение")}),
     after(tune, {K(K_RIGHT), K(K_ENTER)})},
    {"TitleOfACommandRunsIt", program, after(tune, {Click("Конец")}),
     after(tune, {K(K_LEFT), K(K_ENTER)})},
    {"ItemRunsItsCommand", program, after(tune, {Click("Данные"), Click("Чтение")}),
     after(tune, {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_ENTER)})},
    {"ItemAboveTheCurrentOne", program,
     after(tune, {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_DOWN), Click("Запись")}),
     after(tune,
           {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_UP), K(K_UP), K(K_ENTER)})},
    {"AnotherTitleOpensThatOne", program, after(tune, {K(K_ENTER), Click("Анализ")}),
     after(tune, {K(K_ENTER), K(K_RIGHT), K(K_RIGHT), K(K_RIGHT)})},
    {"AnotherTitleAfterTheCursorWentDown", program,
     after(tune, {K(K_ENTER), K(K_DOWN), Click("Решение")}),
     after(tune, {K(K_ENTER), K(K_DOWN), K(K_RIGHT)})},
    {"ItsOwnTitleLeavesThePullDownOpen", program,
     after(tune, {K(K_ENTER), K(K_DOWN), Click("Данные"), Click("Запись")}),
     after(tune, {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_ENTER)})},
    {"OutsideClosesThePullDown", program, after(tune, {K(K_ENTER), ClickAt(60, 15)}),
     after(tune, {K(K_ENTER), K(K_ESC)})},
    {"TheBoxsFrameIsNoOutside", program,
     after(tune, {K(K_ENTER), K(K_DOWN), ClickAt(2, 5), Click("Запись")}),
     after(tune, {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_ENTER)})},
    {"TheBarBetweenTitlesIsNothing", program, after(tune, {ClickAt(78, 1), Click("Решение")}),
     after(tune, {K(K_RIGHT), K(K_ENTER)})},
    {"SubMenuItem", program,
     after(tune,
           {K(K_ENTER), K(K_LEFT), K(K_LEFT), K(K_DOWN), K(K_DOWN), K(K_ENTER), Click("Цветной")}),
     after(tune, {K(K_ENTER), K(K_LEFT), K(K_LEFT), K(K_DOWN), K(K_DOWN), K(K_ENTER), K(K_DOWN),
                  K(K_ENTER)})},
    {"OutsideASubMenuClosesOnlyIt", program,
     after(tune,
           {K(K_ENTER), K(K_LEFT), K(K_LEFT), K(K_DOWN), K(K_DOWN), K(K_ENTER), ClickAt(70, 20)}),
     after(tune, {K(K_ENTER), K(K_LEFT), K(K_LEFT), K(K_DOWN), K(K_DOWN), K(K_ENTER), K(K_ESC)})},
    {"ExitConfirmedByClicks", program, after(tune, {Click("Конец"), Click(" Да ")}),
     after(tune, {K(K_LEFT), K(K_ENTER), K(K_ENTER)}), 1},
    {"ExitRefusedByAClick", program, after(tune, {Click("Конец"), Click(" Нет ")}),
     after(tune, {K(K_LEFT), K(K_ENTER), K(K_RIGHT), K(K_ENTER)})},
    {"DeleteByClicksOnly", program,
     after(tune, {Click("Данные"), Click("Удаление"), Twice("t03.lp"), Click(" Да ")}),
     after(tune, {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_ENTER), K(K_ENTER),
                  K(K_DOWN), K(K_DOWN), K(K_ENTER), K(K_LEFT), K(K_ENTER)})},

    {"NoOfTwoAnswers", dialog, {Click(" Нет ")}, {K(K_RIGHT), K(K_ENTER)}},
    {"YesOfTwoAnswers", dialog_from_no, {Click(" Да ")}, {K(K_LEFT), K(K_ENTER)}},
    {"TheHighlightedAnswer", dialog, {Click(" Да ")}, {K(K_ENTER)}},
    {"BesideTheAnswersIsNothing",
     dialog,
     {ClickAt(50, 23), Click(" Нет ")},
     {K(K_RIGHT), K(K_ENTER)}},
    {"MessageBoxOk", box, {Click("Ok")}, {K(K_ENTER)}},
    {"MessageBoxElsewhereIsNothing", box, {Click("Первая"), Click("Ok")}, {K(K_ENTER)}},

    {"EntryClickedIsHighlighted", chooser, {Click("t03.lp")}, {K(K_ENTER), K(K_DOWN), K(K_DOWN)}},
    {"EntryClickedTwiceIsTaken",
     chooser,
     {Twice("t03.lp")},
     {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_ENTER)}},
    {"EntryClickedInTheListTwiceIsTaken",
     chooser,
     {K(K_ENTER), K(K_DOWN), Twice("t03.lp")},
     {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_ENTER)}},
    {"TwoClicksAWhileApartAreNoDoubleClick",
     chooser,
     {Click("t03.lp"), Idle(), Click("t03.lp")},
     {K(K_ENTER), K(K_DOWN), K(K_DOWN)}},
    {"ClickBesideTheListIsNothing",
     chooser,
     {K('t'), K('0'), ClickAt(31, 19), Twice("t03.lp")},
     {K(K_ENTER), K(K_DOWN), K(K_DOWN), K(K_ENTER)}},
    {"WheelScrollsTheList",
     chooser,
     {WheelDown(), WheelDown(), WheelDown()},
     {K(K_ENTER), K(K_END), K(K_UP), K(K_UP), K(K_UP), K(K_UP), K(K_UP), K(K_UP), K(K_UP), K(K_UP),
      K(K_UP)}},
    {"WheelStopsAtTheEnd",
     chooser,
     {K(K_ENTER), K(K_END), WheelDown(), WheelUp()},
     {K(K_ENTER), K(K_END),  K(K_UP),   K(K_UP),   K(K_UP),   K(K_UP),   K(K_UP),
      K(K_UP),    K(K_UP),   K(K_UP),   K(K_UP),   K(K_UP),   K(K_DOWN), K(K_DOWN),
      K(K_DOWN),  K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_DOWN), K(K_DOWN)}},
    {"WheelUpBackToTheTop",
     chooser,
     {WheelDown(), WheelDown(), WheelUp(), WheelUp(), WheelUp()},
     {K(K_ENTER), K(K_DOWN), K(K_DOWN)}},

    {"WheelTurnsTheHelpPages", page, {WheelDown()}, {K(K_PGDN)}},
    {"WheelBackAPage", page, {WheelDown(), WheelUp(), WheelDown()}, {K(K_PGDN)}},
    {"HelpLinkClickedIsFollowed", page, {}, {}},
};

// The mouse's script and the keys' lead to the same screen and the same end.
struct MouseAsKeys : UiTest, ::testing::WithParamInterface<Case> {
    // Optional, so that one test can drop its directory and make another for each script it plays.
    std::optional<testfs::WorkDir> work;
    void SetUp() override {
        UiTest::SetUp();
        // The real exit would end the whole test process, and the screen could not be compared.
        sh::quit = [](int st) { throw Quit{st}; };
    }
    void TearDown() override {
        sh::quit = std::exit;
        UiTest::TearDown();
    }
    // A fresh program in a fresh directory of task1.lp and twelve problems t01.lp ...
    void fresh() {
        work.reset();
        // Several scripts run within one test, so the fixture's own set-up is repeated here and
        // not left to gtest, which calls it once a test.
        UiTest::SetUp();
        targets.clear();
        // Without this the first click of a script could pair with the last click of the script
        // before it into a double click.
        forget_clicks();
        work.emplace();
        std::ofstream("task1.lp", std::ios::binary)
            << "    max       2       3 \r\n      3       2       4       0 \r\n"
               "      1       1       2      <=       4\r\n      2       0       3      >=       5";
        for (int i = 1; i <= 12; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "t%02d.lp", i);
            // The contents do not matter: these files are only listed, picked and deleted, not
            // read as problems.
            std::ofstream(name) << "x";
        }
    }
    // The steps played; the status the program ended with, or -1.
    int play_steps(const std::function<void()>& screen, const std::vector<Step>& steps,
                   std::vector<pc::Pos>& at) {
        fresh();
        // The whole script is queued before the program starts; nothing is added while it runs.
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& st = steps[i];
            // Key scripts come with an empty list of places and get a zero position, which key
            // steps do not use.
            const pc::Pos p = i < at.size() ? at[i] : pc::Pos{};
            switch (st.kind) {
            case Step::key: s.key(st.code); break;
            case Step::click: s.click(p.x, p.y); break;
            case Step::twice: s.click(p.x, p.y).click(p.x, p.y); break;
            case Step::wheel_up: s.wheel(p.x, p.y, -1); break;
            case Step::wheel_down: s.wheel(p.x, p.y, 1); break;
            case Step::idle: s.idle(1'000'000); break;
            }
        }
        try {
            EXPECT_FALSE(play(screen));
        } catch (const Quit& q) { return q.status; }
        return -1;
    }
    // Where each step's report goes, found on the screen the steps before it leave.
    std::vector<pc::Pos> places(const Case& c, const std::vector<Step>& steps) {
        std::vector<pc::Pos> at;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].at) {
                // One position is added per step, so at this point the list covers exactly the
                // steps replayed. For DeleteByClicksOnly, two tune keys and four clicks, the
                // program is run on the first 2, 3, 4 and 5 steps before the full script is
                // played.
                std::vector<Step> before(steps.begin(), steps.begin() + long(i));
                play_steps(c.screen, before, at);
                at.push_back(pc::find(steps[i].at));
                // A text that was not found has x = 0. The failure names it here, as the wrong
                // screen that follows from it would not tell why.
                EXPECT_NE(at.back().x, 0) << "no " << steps[i].at << " to click on";
            } else {
                at.push_back({steps[i].x, steps[i].y});
            }
        }
        return at;
    }
};

// Returns a copy, as the next script draws over pc::scr.
pc::Screen shown() { return pc::scr; }
bool same(const pc::Screen& a, const pc::Screen& b) {
    for (int y = 0; y < pc::ROWS; ++y)
        for (int x = 0; x < pc::COLS; ++x)
            if (a.c[y][x].ch != b.c[y][x].ch || a.c[y][x].at != b.c[y][x].at) return false;
    return true;
}
// The screen's rows, and under each the cells whose colours differ from the other's.
std::string text(const pc::Screen& s, const pc::Screen& other) {
    // pc::row reads the global screen, so the copy is swapped in for the loop and the real one put
    // back after it.
    const pc::Screen keep = pc::scr;
    pc::scr = s;
    std::string out;
    for (int y = 1; y <= 25; ++y) {
        out += pc::row(y) + "\n";
        std::string mark(80, ' ');
        for (int x = 0; x < pc::COLS; ++x)
            if (s.c[y - 1][x].at != other.c[y - 1][x].at) mark[size_t(x)] = '^';
        if (mark.find('^') != std::string::npos) out += mark + "\n";
    }
    pc::scr = keep;
    return out;
}

} // namespace

TEST_P(MouseAsKeys, DoWhatTheirKeysDo) {
    const Case& c = GetParam();
    std::vector<Step> mouse = c.mouse;
    std::vector<Step> keys = c.keys;
    if (std::string(c.name) == "HelpLinkClickedIsFollowed") {
        // The page's second link, the first cell after the marked one in the link colour.
        fresh();
        // With no keys queued the page is drawn and left as it is, ready to be searched.
        play(c.screen);
        // An attribute holds the background in its high four bits and the text colour in the low
        // four: background 1 with colour 14 would be 0x1E.
        const uint8_t link = uint8_t(cfg.helpbkg << 4 | cfg.color_point);
        pc::Pos second{};
        // Columns start at 1, so x = 0 means "not found yet", and both loops stop at the first hit
        // in reading order.
        for (int y = 1; y <= 25 && !second.x; ++y)
            for (int x = 1; x <= 80 && !second.x; ++x)
                if (pc::scr.c[y - 1][x - 1].at == link) second = {x, y};
        ASSERT_NE(second.x, 0) << "a page of one link";
        mouse = {ClickAt(second.x, second.y)};
        // On the keys' side, K_RIGHT moves the mark from the first link to the second and K_ENTER
        // follows it.
        keys = {K(K_RIGHT), K(K_ENTER)};
    }
    std::vector<pc::Pos> at = places(c, mouse);
    const int by_mouse = play_steps(c.screen, mouse, at);
    const pc::Screen after_mouse = shown();
    // Has to be asked before the keys are played, because fresh then replaces the working
    // directory and t03.lp exists again.
    const bool deleted = access("t03.lp", F_OK) != 0;
    std::vector<pc::Pos> none;
    const int by_keys = play_steps(c.screen, keys, none);
    const pc::Screen after_keys = shown();
    // Each side is held to the expected status, so two scripts that wrongly end alike still fail.
    EXPECT_EQ(by_mouse, c.quits);
    EXPECT_EQ(by_keys, c.quits);
    EXPECT_TRUE(same(after_mouse, after_keys))
        << "the mouse left:\n"
        << text(after_mouse, after_keys) << "the keys left:\n"
        << text(after_keys, after_mouse);
    // The screens could agree while only one side deleted the file, so the disk is compared too.
    EXPECT_EQ(deleted, access("t03.lp", F_OK) != 0);
}

// The names become part of the gtest names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Mouse, MouseAsKeys, ::testing::ValuesIn(cases),
                         [](const auto& i) { return std::string(i.param.name); });
