// The Data menu's file commands and the criterion type, through the whole program.
#include "../common/files.h"
#include "../common/fixture.h"
#include "model/files.h"
#include "shell/shell.h"
#include "ui/menu.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace ui;

namespace {

// Drives the Data menu of the whole program in a scratch directory and checks row 23, the boxes,
// lp::pb and the files on disk. DataMenu writes task1.lp and its names file, and run opens the
// pull-down, goes to an item and plays the remaining keys. Tests that need a problem in memory
// load it or set fields of lp::pb before calling run. Families of similar cases are tables whose
// rows give the keys and the expected message. Quit carries the status of an exit out of the
// program to run, so that the test process lives on.
struct Quit {
    int status;
};

using testfs::slurp;

// Two restrictions on three variables, in the exact layout the program writes: the save tests
// compare files with this text byte for byte, so a changed space or line end here breaks them.
const char* example =
    "    max       2       3 \r\n      3       2       4       0 \r\n"
    "      1       1       2      <=       4\r\n      2       0       3      >=       5";

struct DataMenu : UiTest {
    testfs::WorkDir work;
    void SetUp() override {
        UiTest::SetUp();
        sh::quit = [](int st) { throw Quit{st}; };
        std::ofstream("task1.lp", std::ios::binary) << example;
        // The count of names, then the names themselves for x1, x2 and x3.
        std::ofstream("task1.nam") << "3 Стулья Столы Шкафы";
    }
    void TearDown() override {
        UiTest::TearDown();
        // Puts the real exit back, so that the throwing hook does not outlive the fixture.
        sh::quit = std::exit;
    }
    // Opens the Data pull-down, goes down to the item and runs it, then the given keys.
    int run(int item, const std::vector<int>& then) {
        s.key(K_ENTER);
        for (int i = 0; i < item; ++i) s.key(K_DOWN);
        s.key(K_ENTER);
        for (int k : then) s.key(k);
        try {
            play([] {
                sh::startup(false);
                sh::pd_driver();
            });
        } catch (const Quit& q) { return q.status; }
        return -1;
    }
    // The message line without its frame: row 23, the 78 cells from column 2.
    std::string mess() { return pc::text_at(2, 23, 78); }
};

// TEST_P needs a plain identifier for its suite, so each use of this template is first given an
// alias.
template <class Case> struct DataCase : DataMenu, ::testing::WithParamInterface<Case> {};
template <class Case> std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// One key per byte, then the closing keys, Enter unless told otherwise. The names typed are ASCII;
// where char is signed, a byte above 127 would become a negative key.
std::vector<int> typed(const std::string& name, std::initializer_list<int> then = {K_ENTER}) {
    std::vector<int> keys(name.begin(), name.end());
    keys.insert(keys.end(), then);
    return keys;
}

// Row 23 with nothing but the frame, for cases that must stay silent.
const char* const no_message =
    "║                                                                              ║";

} // namespace

TEST_F(DataMenu, ReadPicksAFileAndItsNames) {
    run(3, {K_ENTER, K_ENTER}); // empty name: the list; Enter on task1.lp
    expect_rows(2, R"(
╔╔════════════════╗══════════════════ Чтение ══════════════════════════════════╗
║║ Новая задача   ║                                                            ║
║║ Сохранение     ║                                                            ║
║║ Запись         ║                                                            ║
║║ Чтение         ║                                                            ║
║║ Удаление       ║                                                            ║
║║ Редактирование ║                                                            ║
║║ Тип критерия   ║                                                            ║
║║ Генерация      ║                                                            ║
║╚════════════════╝                                                            ║
)");                            // the work frame, and the pull-down drawn again over it
    expect_rows(23,
                "║ Считана задача из файла   task1.lp                                           ║");
    EXPECT_EQ(lp::pb.m, 2);
    EXPECT_EQ(lp::pb.n, 3);
    EXPECT_EQ(lp::pb.name_task, "task1");
    // Names and restrictions are numbered from 1, so index 2 is the second name of the file.
    EXPECT_EQ(lp::pb.namex[2], "Столы"_cp);
    // Loading fills both b0 and the tableau's ent.b; the bounds are 4 and 5 in the order of the
    // restrictions.
    EXPECT_EQ(lp::pb.b0[2], 5.0f);
    EXPECT_EQ(lp::pb.ent.b[1], 4.0f);
    EXPECT_EQ(menus.frame[0].shown, 1); // drawn again over the new screen
}

namespace {

struct Refusal {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(); // in the working directory, before the run
    std::vector<int> keys;
    const char* message; // row 23
};
using ReadRefusal = DataCase<Refusal>;

} // namespace

// A refused or left read keeps the problem in memory.
TEST_P(ReadRefusal, KeepsTheProblem) {
    const Refusal& r = GetParam();
    r.make();
    // Values that no file here would give: a read that got as far as storing anything would
    // replace them.
    lp::pb.m = 1;
    lp::pb.name_task = "keep";
    run(3, r.keys);
    expect_rows(23, r.message);
    EXPECT_EQ(lp::pb.m, 1);
    EXPECT_EQ(lp::pb.name_task, "keep");
}

// broken.lp asks for 70 restrictions, over the limit of 60, and is refused with the reason. A name
// without a file gets a message of its own, and Esc leaves the row blank.
INSTANTIATE_TEST_SUITE_P(
    Reads, ReadRefusal,
    ::testing::Values(
        Refusal{"NoSuchProblem", [] {}, typed("none"),
                "║ Задачи none нет в архиве                                                     ║"},
        Refusal{"BrokenFile", [] { std::ofstream("broken.lp") << "max 70 2"; }, typed("broken"),
                "║ Файл broken.lp не прочитан: число ограничений не от 1 до 60                  ║"},
        Refusal{"Esc", [] {}, {K_ESC}, no_message}),
    case_name<Refusal>);

// A name of 30 characters typed whole, in another case than the file's: the file the list
// shows opens, with the names file of its base name.
TEST_F(DataMenu, ALongNameTypedInAnotherCaseOpensTheListedFile) {
    std::ofstream("Transport_Problem_Of_Lesson_12.lp", std::ios::binary) << example;
    std::ofstream("Transport_Problem_Of_Lesson_12.nam") << "1 Уголь";
    // Typed in lower case and without the extension; the names file is found although its case
    // differs from the typed name too.
    run(3, typed("transport_problem_of_lesson_12"));
    EXPECT_EQ(lp::pb.name_task, "Transport_Problem_Of_Lesson_12"); // the file's own name
    EXPECT_EQ(lp::pb.m, 2);
    EXPECT_EQ(lp::pb.namex[1], "Уголь"_cp);
}

TEST_F(DataMenu, ALongNamePickedFromTheListIsTakenWhole) {
    std::ofstream("averylongname.lp", std::ios::binary) << example;
    // The first Enter, on the empty name, opens the list; the new file sorts before task1.lp, so
    // the second Enter takes it.
    run(3, {K_ENTER, K_ENTER});
    EXPECT_EQ(lp::pb.name_task, "averylongname");
}

// A names file with a name over 60 characters: refused, the problem read without names.
TEST_F(DataMenu, AVariableNameOver60CharactersIsRefused) {
    // Replaces the names file of SetUp. The second name has 61 characters, one over the limit.
    std::ofstream("task1.nam") << "2 ab " << std::string(61, 'x');
    EXPECT_EQ(run(3, {K_ENTER, K_ENTER}), -1); // the program goes on, the box waits
    expect_rows(11, R"(
║                  ╔══════════════════════════════════╗                        ║
║                  ║   Имена переменных не прочитаны: ║                        ║
║                  ║    имя x2 длиннее 60 знаков      ║                        ║
║                  ║               Ok                 ║                        ║
║                  ╚══════════════════════════════════╝                        ║
)");
    EXPECT_EQ(lp::pb.m, 2);
    // The first name, "ab", was valid, yet it is not kept: names are taken all together or not at
    // all.
    EXPECT_EQ(lp::pb.namex[1], "");
    EXPECT_EQ(lp::pb.lenx, 0);
}

// "a.b.lp" has the names of "a.nam".
TEST_F(DataMenu, NamesFileOfTheBaseName) {
    std::ofstream("a.b.lp", std::ios::binary) << example;
    std::ofstream("a.nam") << "1 first";
    std::ofstream("a.b.nam") << "1 wrong";
    // The dot typed in the name is not taken for the start of an extension: a.b still opens
    // a.b.lp.
    run(3, typed("a.b"));
    EXPECT_EQ(lp::pb.namex[1], "first");
}

TEST_F(DataMenu, ADirectoryCalledLikeAProblemIsNoProblemFile) {
    // The name fits a problem file, but what stands behind it cannot be read as one.
    mkdir("folder.lp", 0755);
    run(3, typed("folder"));
    expect_rows(23,
                "║ Файл folder.lp не прочитан: это не файл задачи                               ║");
}

namespace {

// One command on the loaded example: the keys that follow it, the message expected and the file
// expected to hold the result.
struct Saving {
    const char* name;
    const char* task; // the current task's name
    int item;         // 1 save, 2 write under a name
    std::vector<int> keys;
    const char* message; // row 23
    const char* written; // the file that holds the problem, or null
};
using SaveAndWrite = DataCase<Saving>;

} // namespace

TEST_P(SaveAndWrite, PutTheProblemInTheirFile) {
    const Saving& c = GetParam();
    ASSERT_EQ(lp::load(lp::pb, "task1.lp"), lp::Load::ok);
    // Set after loading, so that "Сохранение" goes to a file other than the one read and the
    // result can be told from task1.lp.
    lp::pb.name_task = c.task;
    run(c.item, c.keys);
    expect_rows(23, c.message);
    // The example was loaded and written out again, so equality shows that the layout survives the
    // round trip.
    if (c.written) { EXPECT_EQ(slurp(c.written), example); }
    EXPECT_EQ(lp::pb.name_task, c.task); // a copy written elsewhere is not the current task
    // The task's own names, the names typed and their beginnings: a write made too early, such as
    // ab.lp before the help in the abc.lp case, would leave one of these.
    for (const char* other :
         {"copy.lp", "mine.lp", "x.lp", "simplex.lp", "ab.lp", "abc.lp", "a.lp"})
        if (!c.written || std::string(other) != c.written) {
            EXPECT_FALSE(std::ifstream(other).good()) << other;
        }
}

// "Mine" is written as mine.lp, in lower case. In the help case a and b are typed, the help opens
// and closes, and c completes abc. In the erased case two backspaces remove a and b, the third
// finds the field empty, and Enter then takes the task's name, mine.
INSTANTIATE_TEST_SUITE_P(
    Commands, SaveAndWrite,
    ::testing::Values(
        Saving{"Save",
               "copy",
               1,
               {},
               "║ Задача сохранена в файле copy.lp                                             ║",
               "copy.lp"},
        Saving{"WriteUnderAName", "simplex", 2, typed("Mine"),
               "║ Задача записана в файл mine.lp                                               ║",
               "mine.lp"},
        Saving{"EscWritesNothing", "simplex", 2, {'x', K_ESC}, no_message, nullptr},
        // Only Enter writes: a key that merely ends the field leaves it waiting.
        Saving{"BackspaceWritesNothing", "simplex", 2, {K_BS}, no_message, nullptr},
        Saving{"BackspaceOnTheEmptiedNameWritesNothing",
               "simplex",
               2,
               {'x', K_BS, K_BS},
               no_message,
               nullptr},
        Saving{"AnArrowWritesNothing", "simplex", 2, {'x', K_DOWN}, no_message, nullptr},
        Saving{"TabWritesNothing", "simplex", 2, {K_TAB}, no_message, nullptr},
        Saving{"HelpComesBackToTheField",
               "simplex",
               2,
               {'a', 'b', K_F1, K_ESC, 'c', K_ENTER},
               "║ Задача записана в файл abc.lp                                                ║",
               "abc.lp"},
        Saving{"AllTypedErasedAfterHelpIsTheNameAsItWas",
               "mine",
               2,
               {'a', 'b', K_F1, K_ESC, K_BS, K_BS, K_BS, K_ENTER},
               "║ Задача записана в файл mine.lp                                               ║",
               "mine.lp"},
        Saving{"TheCalculatorComesBackToTheField",
               "simplex",
               2,
               {'a', K_F10, K_ESC, K_BS, 'x', K_ENTER},
               "║ Задача записана в файл x.lp                                                  ║",
               "x.lp"}),
    case_name<Saving>);

// Solving works on the tableau; the file keeps the problem the user wrote.
TEST_F(DataMenu, SavingAfterSolvingWritesTheProblemAsRead) {
    const std::string diet = slurp(std::string(LPD_SAMPLES) + "/diet.lp");
    // Works on a copy in the scratch directory, so the sample itself is not written over.
    std::ofstream("diet.lp", std::ios::binary) << diet;
    ASSERT_EQ(lp::load(lp::pb, "diet.lp"), lp::Load::ok);
    lp::pb.name_task = "diet";
    // "Симплекс-метод" (the second title's second item), then "Сохранение".
    s.keys({K_ENTER, K_RIGHT, K_DOWN, K_ENTER});
    play([] {
        sh::startup(false);
        sh::pd_driver();
    });
    // The saving below proves something only after a finished solution; on failure the message
    // line tells what the program said.
    ASSERT_EQ(lp::pb.sol, lp::Sol::optimal) << mess();
    // A second run of the program in the same test: lp::pb keeps the solved problem in between,
    // tableau and all.
    run(1, {});
    expect_rows(23,
                "║ Задача сохранена в файле diet.lp                                             ║");
    // Compared with the sample's own bytes, so values changed by the solving steps would show.
    EXPECT_EQ(slurp("diet.lp"), diet);
}

namespace {

struct Item {
    const char* name;
    int item;
};
using NoProblemNoSave = DataCase<Item>;

} // namespace

TEST_P(NoProblemNoSave, RefusesAndLeavesTheFile) {
    const std::string before = slurp("task1.lp");
    // The task is named after an existing file, though no problem is loaded: a save that was not
    // refused would overwrite task1.lp and be noticed below.
    lp::pb.name_task = "task1";
    run(GetParam().item, {}); // the refusal's box waits for its Enter
    expect_rows(11, R"(
║                  ╔══════════════════════════════════╗                        ║
║                  ║   Не введено число ограничений   ║                        ║
║                  ║    или  основных   переменных    ║                        ║
║                  ║               Ok                 ║                        ║
║                  ╚══════════════════════════════════╝                        ║
)");
    EXPECT_EQ(slurp("task1.lp"), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, NoProblemNoSave,
                         ::testing::Values(Item{"Save", 1}, Item{"Write", 2}), case_name<Item>);

TEST_F(DataMenu, AFailedSaveSaysSo) {
    // A directory already holds the name the save needs, so the file cannot be written.
    mkdir("adir.lp", 0755);
    ASSERT_EQ(lp::load(lp::pb, "task1.lp"), lp::Load::ok);
    lp::pb.name_task = "adir";
    run(1, {});
    expect_rows(11, R"(
║                  ╔══════════════════════════════════╗                        ║
║                  ║  Задача не сохранена:            ║                        ║
║                  ║  adir.lp: это имя каталога       ║                        ║
║                  ║               Ok                 ║                        ║
║                  ╚══════════════════════════════════╝                        ║
)");
    // The reason is given in the box, and the message line must not claim a save as well.
    expect_rows(23, no_message);
}

namespace {

struct Deletion {
    const char* name;
    std::vector<int> keys; // after the list and task1.lp chosen in it
    // Whether task1.lp must be gone at the end.
    bool deleted;
    const char* message; // row 23
};
using DeleteAsksWithNoFirst = DataCase<Deletion>;

} // namespace

TEST_P(DeleteAsksWithNoFirst, AndDeletesOnYes) {
    const Deletion& d = GetParam();
    // The first Enter opens the list from the empty name, the second takes task1.lp, and then the
    // question appears.
    std::vector<int> keys = {K_ENTER, K_ENTER};
    keys.insert(keys.end(), d.keys.begin(), d.keys.end());
    run(4, keys);
    // The two must be opposite: the file can be opened exactly when it was not to be deleted.
    EXPECT_NE(std::ifstream("task1.lp").good(), d.deleted);
    EXPECT_TRUE(std::ifstream("task1.nam").good()); // the names file stays
    expect_rows(23, d.message);
}

// The question starts on " Нет ", so a bare Enter keeps the file and its text stays on row 23;
// Left moves to " Да " and Enter then deletes.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteAsksWithNoFirst,
    ::testing::Values(
        Deletion{
            "EnterOnTheInitialNo",
            {K_ENTER},
            false,
            "║ Удалить task1.lp               Да / Нет                                      ║"},
        Deletion{
            "Yes",
            {K_LEFT, K_ENTER},
            true,
            "║ Удалена задача  task1.lp                                                     ║"}),
    case_name<Deletion>);

namespace {

// Lies in the parent of the scratch directory, which other test processes may share, so the
// process number keeps the names apart.
std::string outside() { return "../outside-" + std::to_string(getpid()) + ".lp"; }

struct Outside {
    const char* name;
    void (*make)();
    std::vector<int> keys;
    const char* message; // row 23
};
using DeleteTouchesNothingOutsideTheDirectory = DataCase<Outside>;

} // namespace

TEST_P(DeleteTouchesNothingOutsideTheDirectory, Refuses) {
    const Outside& o = GetParam();
    o.make();
    // The keys go on with Left and Enter, which would answer yes if the question came up, so the
    // refusal has to come before any question.
    run(4, o.keys);
    expect_rows(23, o.message);
    // For the link case this is the file the link points to.
    EXPECT_TRUE(std::ifstream("task1.lp").good());
    // The file is outside the scratch directory and is removed by hand; in the link case it was
    // never made, and remove then merely reports an error.
    std::remove(outside().c_str());
}

// alink.lp sorts before task1.lp, so the second Enter picks the link from the list.
INSTANTIATE_TEST_SUITE_P(
    Names, DeleteTouchesNothingOutsideTheDirectory,
    ::testing::Values(
        Outside{"ATypedPath",
                [] {
                    std::ofstream(outside()) << "x";
                    symlink("../outside.lp", "link.lp");
                },
                {'.', '.', '/', 'o', K_ENTER, K_LEFT, K_ENTER},
                "║ ../o: удаляются только файлы задач этого каталога                            ║"},
        Outside{
            "ALinkFirstInTheList",
            [] { symlink("task1.lp", "alink.lp"); },
            {K_ENTER, K_ENTER, K_LEFT, K_ENTER},
            "║ alink.lp: удаляются только файлы задач этого каталога                        ║"}),
    case_name<Outside>);

TEST_F(DataMenu, CriterionTypeTurnsTheCriterionAndKeepsTheRelations) {
    // pr goes with the word in tip: 1 for "min", -1 for "max". Both must change together.
    lp::pb.pr = 1;
    std::strcpy(lp::pb.tip, "min");
    std::strcpy(lp::pb.s[1], ">=");
    // Space moves the highlight from min to max and Enter accepts it.
    run(6, {K_SPACE, K_ENTER});
    EXPECT_STREQ(lp::pb.tip, "max");
    EXPECT_EQ(lp::pb.pr, -1);
    // Turning the criterion must not turn the relations of the restrictions with it.
    EXPECT_STREQ(lp::pb.s[1], ">=");
    // Starts from max, as the run before left it; Space now highlights min, and Esc drops that
    // choice.
    run(6, {K_SPACE, K_ESC}); // Esc keeps the criterion, whatever is highlighted
    EXPECT_STREQ(lp::pb.tip, "max");
    EXPECT_EQ(lp::pb.pr, -1);
}

TEST_F(DataMenu, CriterionTypeQuestion) {
    lp::pb.pr = 1;
    run(6, {});
    expect_rows(2, R"(
╔══════════════════════════════════ Блок ввода ════════════════════════════════╗
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                                                                              ║
║                       Выберите тип критерия             :  max / min         ║
)");
    // Column 67 is the blank before "min", which belongs to the highlighted answer. The attribute
    // is the menu's highlight background in the high four bits and its text colour in the low
    // four.
    EXPECT_EQ(attr(67, 7), (cfg.fon_menu_i << 4) | cfg.color_menu_i); // " min " preselected
}

// The new problem is empty: the message line says where its numbers are typed in.
TEST_F(DataMenu, ANewProblemSaysHowItsNumbersAreTypedIn) {
    // Two restrictions, three variables, and a last Enter that accepts the remaining question.
    run(0, {'2', K_ENTER, '3', K_ENTER, K_ENTER});
    EXPECT_EQ(lp::pb.m, 2);
    EXPECT_EQ(
        mess().find(" Числа новой задачи вводятся командой \"Редактирование\" меню \"Данные\""), 0u)
        << mess();
    // Abandoned, it says nothing.
    SetUp();
    // The same answers up to the last question, which Esc leaves. SetUp was called again so that
    // the message of the first run cannot be mistaken for one of this run.
    run(0, {'2', K_ENTER, '3', K_ENTER, K_ESC});
    EXPECT_EQ(mess(), std::string(78, ' '));
}
