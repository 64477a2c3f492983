// Solving through the real program: read a reference problem, solve it, read the criterion
// off the solution report, print the solution and the model.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace e2e;

namespace {

using testfs::slurp;

struct Work : testfs::TempDir {
    explicit Work(std::initializer_list<const char*> problems) {
        for (const char* p : problems) run({"cp", std::string(LPD_CORPUS) + "/" + p, *this / p});
    }
};

void after_esc() { usleep(100 * 1000); }

// From the opening screen: the problem read, then "Решение" → "Симплекс-метод".
void simplex(const Tmux& t, const std::string& name) {
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(read_problem(t, name));
    ASSERT_TRUE(t.keys({"Right"}));
    ASSERT_TRUE(t.wait_text("Симплекс-метод", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
}

// Leaves the tableau viewer and opens "Вывод" → "Pешение"; the criterion line it shows.
std::string criterion(const Tmux& t) {
    std::string shot;
    EXPECT_TRUE(t.keys({"Escape"}));
    after_esc();
    EXPECT_TRUE(t.keys({"Right"}));
    EXPECT_TRUE(t.wait_text("Печать решения", &shot)) << shot;
    EXPECT_TRUE(t.keys({"Enter"}));
    EXPECT_TRUE(t.wait_text("Критерий: ", &shot)) << shot;
    for (int y = 1; y <= 25; ++y) {
        std::string l = line(shot, y);
        size_t k = l.find("Критерий: ");
        if (k != std::string::npos)
            return l.substr(k, l.find(' ', k + std::string("Критерий: ").size()) - k);
    }
    return "";
}

} // namespace

TEST(Solve, PrimalSimplexThenTheReportAndThePrintouts) {
    Work w({"product_mix.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_NO_FATAL_FAILURE(simplex(t, "product_mix"));
    std::string shot;
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    EXPECT_EQ(criterion(t), "Критерий: 36"); // the reference objective
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text(" Готово ", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Enter"}));
    usleep(200 * 1000);
    std::string pri = slurp(w.path + "/lpout.pri");
    const std::string page = "\x91\xe2\xe0."; // "Стр." in the print file's code page
    size_t pages = 0;
    for (size_t k = pri.find(page); k != std::string::npos; k = pri.find(page, k + 1)) ++pages;
    EXPECT_EQ(pages, 2u) << pri.size(); // the solution's page and the model's
    EXPECT_NE(pri.find("36"), std::string::npos);
}

TEST(Solve, DualSimplexOnAPseudoOptimalStart) {
    Work w({"min_two_ge.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(read_problem(t, "min_two_ge"));
    ASSERT_TRUE(t.keys({"Right"}));
    ASSERT_TRUE(t.wait_text("Двойственный симплекс-метод", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    EXPECT_EQ(criterion(t), "Критерий: 8");
}

// The slack and artificial columns the method brought in are marked in the report and in its
// print, the problem's own variables are not.
TEST(Solve, TheReportMarksTheMethodsColumns) {
    Work w({"min_two_ge.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_NO_FATAL_FAILURE(simplex(t, "min_two_ge"));
    std::string shot;
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    EXPECT_EQ(criterion(t), "Критерий: 8");
    ASSERT_TRUE(t.wait_text("x7  иск", &shot)) << shot;
    const char* rows[] = {"│   x1     │        0 │", "│   x2     │        4 │",
                          "│   x3  доп│        0 │", "│   x4  доп│        6 │",
                          "│   x5  доп│        5 │", "│   x6  иск│        0 │",
                          "│   x7  иск│        0 │"};
    for (int k = 0; k < 7; ++k)
        EXPECT_NE(line(shot, 10 + k).find(rows[k]), std::string::npos) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text(" Готово ", &shot)) << shot;
    const std::string pri = slurp(w.path + "/lpout.pri");
    // "│   x3  доп│" and "│   x6  иск│" in the print file's code page
    EXPECT_NE(pri.find("\xb3   x3  \xa4\xae\xaf\xb3"), std::string::npos) << pri.size();
    EXPECT_NE(pri.find("\xb3   x6  \xa8\xe1\xaa\xb3"), std::string::npos) << pri.size();
    EXPECT_NE(pri.find("\xb3   x2     \xb3"), std::string::npos) << pri.size();
}

// Beale's example cycles under the largest-estimate rule: the program says so and reaches
// the optimum by the smallest-subscript rule.
TEST(Solve, ACycleIsNamedAndTheOptimumReached) {
    Work w({"beale_cycling.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_NO_FATAL_FAILURE(simplex(t, "beale_cycling"));
    std::string shot;
    ASSERT_TRUE(t.wait_text("Решение оптимальное (цикл 1-7, правило наименьшего номера)", &shot))
        << shot;
    EXPECT_EQ(criterion(t), "Критерий: -1.25");
}

// A plan search that fails leaves no result for the report to show.
TEST(Solve, TheReportAfterAFailedPlanSearch) {
    Work w({"infeasible_ge_le.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    ASSERT_NO_FATAL_FAILURE(simplex(t, "infeasible_ge_le"));
    std::string shot;
    ASSERT_TRUE(t.wait_text("Опорный план построить невозможно", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter", "Right"}));
    ASSERT_TRUE(t.wait_text("Печать решения", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Последний расчет не дал оптимального решения", &shot)) << shot;
    EXPECT_EQ(shot.find("Критерий:"), std::string::npos) << shot;
}
