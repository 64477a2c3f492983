// Problem files through the real program: reading one picked in the chooser, writing it
// under a new name, and a deletion answered with the default " Нет ".
#include "../common/files.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace e2e;

namespace {

using testfs::slurp;

// A working directory holding copies of the sample problems.
struct Samples : testfs::TempDir {
    Samples() { run({"sh", "-c", "cp " + sh_quote(LPD_SAMPLES) + "/* " + sh_quote(path)}); }
};

// Esc needs the terminal's escape delay to pass before the next key is read as its own.
void esc_pause() { usleep(100 * 1000); }

} // namespace

TEST(Files, ReadWriteAndDeleteWithNo) {
    Samples d;
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, d.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    // Данные → Чтение → an empty name opens the list → the first file, balance.lp.
    ASSERT_TRUE(t.keys({"Enter", "Down", "Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Список файлов", &shot)) << shot;
    EXPECT_NE(shot.find("example.lp"), std::string::npos) << shot;
    ASSERT_TRUE(t.keys({"Enter", "Down", "Enter"})); // the list, then diet.lp
    ASSERT_TRUE(t.wait_text(" Считана задача из файла   diet.lp", &shot)) << shot;

    // Запись under a new name: the same bytes as the file read.
    ASSERT_TRUE(t.keys({"Up", "Enter"}));
    ASSERT_TRUE(t.wait_text("Записать под именем", &shot)) << shot;
    ASSERT_TRUE(t.text("Copy1"));
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text(" Задача записана в файл copy1.lp", &shot)) << shot;
    EXPECT_EQ(slurp(d.path + "/copy1.lp"), slurp(std::string(LPD_SAMPLES) + "/diet.lp"));

    // Удаление: Enter on the preselected " Нет " deletes nothing.
    ASSERT_TRUE(t.keys({"Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Список файлов", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter", "Enter"}));
    ASSERT_TRUE(t.wait_text(" Удалить balance.lp", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    esc_pause();
    EXPECT_TRUE(std::ifstream(d.path + "/balance.lp").good());
    ASSERT_TRUE(t.keys({"Escape"}));
    esc_pause();
    ASSERT_TRUE(t.keys({"Left", "Enter"}));
    ASSERT_TRUE(t.wait_text("Подтвердите выход", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("EXIT=1", &shot)) << shot;
    EXPECT_TRUE(std::ifstream(d.path + "/balance.lp").good());
}
