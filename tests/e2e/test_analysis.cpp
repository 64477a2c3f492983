// The resource analysis through the real program: the estimates of a solved problem, a
// purchase within a budget, and the criterion once the problem is solved again.
#include "../common/files.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace e2e;

namespace {

void after_esc() { usleep(100 * 1000); }

} // namespace

// product_mix: max 3x1 + 5x2, x1 <= 4, 2x2 <= 12, 3x1 + 2x2 <= 18. The reference's duals are
// 0, 1.5 and 1; three more units of resource 2 raise the optimum 36 by 1.5 each, to 40.5.
TEST(Analysis, EstimatesAPurchaseAndTheNewOptimum) {
    testfs::TempDir w;
    run({"cp", std::string(LPD_CORPUS) + "/product_mix.lp", w / "product_mix.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(read_problem(t, "product_mix"));
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Right", "Enter", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();

    // "Анализ" → "Объем финансирования": 100.
    ASSERT_TRUE(t.keys({"Right", "Right", "Enter", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Введите объем финансирования", &shot)) << shot;
    ASSERT_TRUE(t.text("100"));
    ASSERT_TRUE(t.keys({"Enter"}));
    // "Анализ ресурсов": the reference's estimates.
    ASSERT_TRUE(t.keys({"Up", "Enter"}));
    ASSERT_TRUE(t.wait_text("Кpитеpий          36", &shot)) << shot;
    EXPECT_NE(shot.find("│1  │     4│      2│         0│       2│  нет   │"), std::string::npos)
        << shot;
    EXPECT_NE(shot.find("│2  │    12│     12│       1.5│       6│      18│"), std::string::npos)
        << shot;
    EXPECT_NE(shot.find("│3  │    18│     18│         1│      12│      24│"), std::string::npos)
        << shot;
    // Resource 2: 5 to be had at 2 each; 3 bought.
    ASSERT_TRUE(t.keys({"Down", "5", "Right", "2", "Right", "3", "Enter"}));
    ASSERT_TRUE(t.wait_text("Заявка на сумму:            6", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();

    // "Решение" → "Симплекс-метод" again.
    ASSERT_TRUE(t.keys({"Left", "Left", "Enter", "Enter"}));
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    EXPECT_NE(shot.find("│   40.5│"), std::string::npos) << shot;
}
