// The program started on a problem file, as an editor is: the problem is there in the editor
// from the first screen, whatever format it came in, compressed or not; a problem of another
// format is saved in the program's own beside, never over the file read.
#include "../common/files.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace e2e;

namespace {

using testfs::slurp;

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const char* cplex =
    "Minimize\n obj: 2 a + 3 b\nSubject To\n c1: a + b >= 4\n c2: a - b <= 1\nEnd\n";
} // namespace

TEST(StartFile, TheProblemIsReadAndShownInTheEditor) {
    struct Case {
        const char* file;
        const char* text;
        const char* message; // what the message line says of it
        const char* saved;   // the program's own file written, "" for none
        const char* grid;    // a row of the editor's grid
    };
    const Case cases[] = {
        // another format under the program's own extension
        {"model.lp", cplex, " Считан model.lp (cplex), записан в model-1.lp: model.lp занят",
         "model-1.lp", "│ y1 │    1     1 │>= │    4 │"},
        // fixed MPS as the program writes it, compressed
        {"plan.mps.gz", cplex, " Считан plan.mps.gz (mps), записан в plan.lp", "plan.lp",
         "│ y2 │    1    -1 │<= │    1 │"},
        {"own.lp", "max 2 2\r\n1 1 0\r\n1 1 <= 4\r\n1 0 >= 1\r\n",
         " Считана задача из файла   own.lp ", "", "│ y1 │    1     1 │<= │    4 │"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testfs::TempDir d;
        const std::string file = c.file;
        const bool gz = file.size() > 3 && file.substr(file.size() - 3) == ".gz";
        put(d / file.substr(0, file.size() - (gz ? 3 : 0)), c.text);
        if (gz) {
            const std::string mps = d / file.substr(0, file.size() - 3);
            ASSERT_EQ(run({"mv", mps, d / "in.lp"}).status, 0);
            ASSERT_EQ(run({LPD_BIN, "--convert", d / "in.lp", mps}).status, 0);
            ASSERT_EQ(run({"gzip", mps}).status, 0);
        }
        const std::string before = slurp(d / c.file);
        std::string shot;
        {
            Tmux t(reported(sh_quote(LPD_BIN) + " " + c.file), 80, 25, d.path);
            ASSERT_TRUE(t.ok()) << t.error();
            ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
            EXPECT_TRUE(t.wait_text(c.message, &shot)) << shot;
            // Данные → Редактирование.
            ASSERT_TRUE(t.keys({"Enter", "Down", "Down", "Down", "Down", "Down", "Enter"}));
            EXPECT_TRUE(t.wait_text(c.grid, &shot)) << shot;
        }
        EXPECT_EQ(slurp(d / c.file), before);
        if (!*c.saved) continue;
        // The file saved reads back as the problem: started on it, the program says so.
        Tmux again(reported(sh_quote(LPD_BIN) + " " + c.saved), 80, 25, d.path);
        ASSERT_TRUE(again.ok()) << again.error();
        EXPECT_TRUE(again.wait_text(std::string(" Считана задача из файла   ") + c.saved, &shot))
            << shot;
    }
}

TEST(StartFile, AFileThatCannotBeReadStopsBeforeTheScreen) {
    testfs::TempDir d;
    put(d / "bad.lp", "not a problem\n");
    for (const char* f : {"none.lp", "bad.lp"}) {
        SCOPED_TRACE(f);
        Tmux t(reported(sh_quote(LPD_BIN) + " " + f), 80, 25, d.path);
        ASSERT_TRUE(t.ok()) << t.error();
        std::string shot;
        ASSERT_TRUE(t.wait_text("DONE", &shot)) << shot;
        EXPECT_NE(shot.find("EXIT=2"), std::string::npos) << shot;
        EXPECT_NE(shot.find(std::string("lpdialog: ") + f + ": "), std::string::npos) << shot;
    }
}
