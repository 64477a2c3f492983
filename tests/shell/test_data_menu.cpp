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

struct Quit {
    int status;
};

using testfs::slurp;

const char* example =
    "    max       2       3 \r\n      3       2       4       0 \r\n"
    "      1       1       2      <=       4\r\n      2       0       3      >=       5";

struct DataMenu : UiTest {
    std::string dir = ::testing::TempDir() + "datamenu-" + std::to_string(getpid());
    char old[4096] = "";
    void SetUp() override {
        UiTest::SetUp();
        sh::quit = [](int st) { throw Quit{st}; };
        if (!old[0]) { // once: SetUp runs again inside tests
            ASSERT_NE(getcwd(old, sizeof old), nullptr);
        }
        ASSERT_EQ(chdir(old), 0);
        std::system(("rm -rf '" + dir + "'").c_str());
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        std::ofstream("task1.lp", std::ios::binary) << example;
        std::ofstream("task1.nam") << "3 Стулья Столы Шкафы";
    }
    void TearDown() override {
        UiTest::TearDown();
        sh::quit = std::exit;
        if (chdir(old) == 0) std::system(("rm -rf '" + dir + "'").c_str());
    }
    // Opens the Data pull-down, goes down to the item and runs it, then the given keys.
    int run(int item, std::initializer_list<int> then) {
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
    std::string mess() { return pc::text_at(2, 23, 78); }
};

} // namespace

TEST_F(DataMenu, ReadPicksAFileAndItsNames) {
    run(3, {K_ENTER, K_ENTER}); // empty name: the list; Enter on task1.lp
    EXPECT_EQ(mess().find(" Считана задача из файла   task1.lp "), 0u) << mess();
    EXPECT_EQ(lp::pb.m, 2);
    EXPECT_EQ(lp::pb.n, 3);
    EXPECT_EQ(lp::pb.name_task, "task1");
    EXPECT_EQ(lp::pb.namex[2], "Столы"_cp);
    EXPECT_EQ(lp::pb.b0[2], 5.0f);
    EXPECT_EQ(lp::pb.ban[1], 4.0f);
    EXPECT_EQ(pc::find("Чтение").y, 2); // the work frame's caption
    EXPECT_EQ(menus.frame[0].shown, 1); // drawn again over the new screen
}

TEST_F(DataMenu, ReadRefusals) {
    run(3, {'n', 'o', 'n', 'e', K_ENTER});
    EXPECT_EQ(mess().find(" Задачи none нет в архиве"), 0u) << mess();
    SetUp();
    std::ofstream("broken.lp") << "max 70 2";
    lp::pb.m = 1; // the problem in memory stays
    run(3, {'b', 'r', 'o', 'k', 'e', 'n', K_ENTER});
    EXPECT_EQ(mess().find(" Файл broken.lp не прочитан: число ограничений не от 1 до 60"), 0u)
        << mess();
    EXPECT_EQ(lp::pb.m, 1);
    SetUp();
    lp::pb.name_task = "keep";
    run(3, {K_ESC});
    EXPECT_EQ(lp::pb.name_task, "keep");
    EXPECT_EQ(mess(), std::string(78, ' '));
}

TEST_F(DataMenu, LongFileNamesAndLongVariableNames) {
    // A name of 30 characters typed whole, in another case than the file's: the file the
    // list shows opens, with the names file of its base name.
    const std::string longname = "transport_problem_of_lesson_12";
    std::ofstream("Transport_Problem_Of_Lesson_12.lp", std::ios::binary) << example;
    std::ofstream("Transport_Problem_Of_Lesson_12.nam") << "1 Уголь";
    std::vector<int> keys(longname.begin(), longname.end());
    keys.push_back(K_ENTER);
    s.key(K_ENTER);
    for (int i = 0; i < 3; ++i) s.key(K_DOWN);
    s.key(K_ENTER);
    for (int k : keys) s.key(k);
    play([] {
        sh::startup(false);
        sh::pd_driver();
    });
    EXPECT_EQ(lp::pb.name_task, "Transport_Problem_Of_Lesson_12"); // the file's own name
    EXPECT_EQ(lp::pb.m, 2);
    EXPECT_EQ(lp::pb.namex[1], "Уголь"_cp);
    // The field shows the end of what was typed, never wrapped onto one character.
    SetUp();
    std::ofstream("averylongname.lp", std::ios::binary) << example;
    run(3, {K_ENTER, K_ENTER}); // picked from the list: the whole name
    EXPECT_EQ(lp::pb.name_task, "averylongname");
    // A names file with a name over 60 characters: refused, the problem read without names.
    SetUp();
    std::ofstream("task1.nam") << "2 ab " << std::string(61, 'x');
    EXPECT_EQ(run(3, {K_ENTER, K_ENTER}), -1); // the program goes on, the box waits
    EXPECT_NE(pc::find("  Имена переменных не прочитаны:").y, 0);
    EXPECT_NE(pc::find("   имя x2 длиннее 60 знаков").y, 0);
    EXPECT_EQ(lp::pb.m, 2);
    EXPECT_EQ(lp::pb.namex[1], "");
    EXPECT_EQ(lp::pb.lenx, 0);
}

// "a.b.lp" has the names of "a.nam"; a directory called like a problem is no problem file.
TEST_F(DataMenu, NamesFileOfTheBaseNameAndADirectoryRefused) {
    std::ofstream("a.b.lp", std::ios::binary) << example;
    std::ofstream("a.nam") << "1 first";
    std::ofstream("a.b.nam") << "1 wrong";
    run(3, {'a', '.', 'b', K_ENTER});
    EXPECT_EQ(lp::pb.namex[1], "first");
    SetUp();
    mkdir("folder.lp", 0755);
    run(3, {'f', 'o', 'l', 'd', 'e', 'r', K_ENTER});
    EXPECT_NE(mess().find("это не файл задачи"), std::string::npos) << mess();
}

TEST_F(DataMenu, SaveAndWrite) {
    run(3, {K_ENTER, K_ENTER}); // read task1
    SetUp();
    ASSERT_EQ(lp::load(lp::pb, "task1.lp"), lp::Load::ok);
    lp::pb.name_task = "copy";
    run(1, {});
    EXPECT_EQ(mess().find(" Задача сохранена в файле copy.lp"), 0u) << mess();
    EXPECT_EQ(slurp("copy.lp"), example);
    SetUp();
    ASSERT_EQ(lp::load(lp::pb, "task1.lp"), lp::Load::ok);
    lp::pb.name_task = "simplex";
    run(2, {'M', 'i', 'n', 'e', K_ENTER});
    EXPECT_EQ(mess().find(" Задача записана в файл mine.lp"), 0u) << mess();
    EXPECT_EQ(slurp("mine.lp"), example);
    EXPECT_EQ(lp::pb.name_task, "simplex"); // the written copy is not the current task
    SetUp();
    run(2, {'x', K_ESC}); // Esc writes nothing
    EXPECT_FALSE(std::ifstream("x.lp").good());
    EXPECT_FALSE(std::ifstream("simplex.lp").good());
}

// Solving works on the tableau; the file keeps the problem the user wrote.
TEST_F(DataMenu, SavingAfterSolvingWritesTheProblemAsRead) {
    const std::string diet = slurp(std::string(LPD_SAMPLES) + "/diet.lp");
    std::ofstream("diet.lp", std::ios::binary) << diet;
    ASSERT_EQ(lp::load(lp::pb, "diet.lp"), lp::Load::ok);
    lp::pb.name_task = "diet";
    // "Симплекс-метод" (the second title's second item), then "Сохранение".
    s.keys({K_ENTER, K_RIGHT, K_DOWN, K_ENTER});
    play([] {
        sh::startup(false);
        sh::pd_driver();
    });
    ASSERT_EQ(lp::pb.sol, lp::Sol::optimal) << mess();
    run(1, {});
    EXPECT_EQ(mess().find(" Задача сохранена в файле diet.lp"), 0u) << mess();
    EXPECT_EQ(slurp("diet.lp"), diet);
}

TEST_F(DataMenu, NoProblemNoSave) {
    for (int item : {1, 2}) {
        SetUp();
        const std::string before = slurp("task1.lp");
        lp::pb.name_task = "task1";
        run(item, {}); // the refusal's box waits for its Enter
        EXPECT_NE(pc::find("  Не введено число ограничений").y, 0) << item;
        EXPECT_EQ(slurp("task1.lp"), before) << item;
    }
}

TEST_F(DataMenu, AFailedSaveSaysSo) {
    mkdir("adir.lp", 0755);
    ASSERT_EQ(lp::load(lp::pb, "task1.lp"), lp::Load::ok);
    lp::pb.name_task = "adir";
    run(1, {});
    EXPECT_EQ(pc::find(" Задача не сохранена:"), (pc::Pos{22, 12}));
    EXPECT_NE(pc::find("adir.lp: это имя каталога").y, 0);
    EXPECT_EQ(mess().find("сохранена в файле"), std::string::npos);
}

TEST_F(DataMenu, DeleteAsksWithNoFirst) {
    run(4, {K_ENTER, K_ENTER, K_ENTER}); // list, task1.lp, Enter on the initial " Нет "
    EXPECT_TRUE(std::ifstream("task1.lp").good());
    EXPECT_EQ(mess().find(" Удалить task1.lp"), 0u) << mess();
    SetUp();
    run(4, {K_ENTER, K_ENTER, K_LEFT, K_ENTER});
    EXPECT_FALSE(std::ifstream("task1.lp").good());
    EXPECT_TRUE(std::ifstream("task1.nam").good()); // the names file stays
    EXPECT_EQ(mess().find(" Удалена задача  task1.lp"), 0u) << mess();
}

TEST_F(DataMenu, DeleteTouchesNothingOutsideTheDirectory) {
    std::ofstream("../outside-" + std::to_string(getpid()) + ".lp") << "x";
    symlink("../outside.lp", "link.lp");
    run(4, {'.', '.', '/', 'o', K_ENTER, K_LEFT, K_ENTER}); // a typed path
    EXPECT_NE(mess().find("удаляются только файлы задач этого каталога"), std::string::npos)
        << mess();
    SetUp();
    symlink("task1.lp", "alink.lp");
    run(4, {K_ENTER, K_ENTER, K_LEFT, K_ENTER}); // alink.lp, first in the list
    EXPECT_NE(mess().find("удаляются только"), std::string::npos) << mess();
    EXPECT_TRUE(std::ifstream("task1.lp").good());
    std::remove(("../outside-" + std::to_string(getpid()) + ".lp").c_str());
}

TEST_F(DataMenu, CriterionType) {
    lp::pb.pr = 1;
    std::strcpy(lp::pb.tip, "min");
    std::strcpy(lp::pb.s[1], ">=");
    run(6, {K_SPACE, K_ENTER});
    EXPECT_STREQ(lp::pb.tip, "max");
    EXPECT_EQ(lp::pb.pr, -1);
    EXPECT_STREQ(lp::pb.s[1], ">="); // relations stay
    SetUp();
    lp::pb.pr = 1;
    run(6, {});
    EXPECT_EQ(pc::find("Выберите тип критерия             :"), (pc::Pos{25, 7}));
    EXPECT_EQ(txt(61, 7, 11), " max / min ");
    EXPECT_EQ(attr(67, 7), (cfg.fon_menu_i << 4) | cfg.color_menu_i); // " min " preselected
    EXPECT_EQ(pc::find("Блок ввода").y, 2);
}
