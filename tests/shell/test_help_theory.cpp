// The help's theory as built: what its pages say of a basis, the estimates of the dual
// method's start, its sign condition, the teaching judgement of a row and the artificial
// variables, in the words a student reads, and none of the statements they replace.
#include "../common/files.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "ui/help.h"
#include "ui/helpfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every page's text, UTF-8, each run of blanks and line ends one blank: a statement reads
// the same wherever its lines break.
std::string all_pages() {
    const std::string help = testfs::slurp(pc::data_dir() + "help.hlp");
    std::string text;
    for (size_t t = 1; t <= ui::kl.size(); ++t) {
        ui::HelpPage pg;
        if (ui::read_page(help, ui::kl, int(t), pg) != ui::PageRead::ok) return "";
        for (int k = 0; k < pg.h; ++k) text += cp::to_utf8(pg.line[k]) + " ";
    }
    std::string flat;
    for (char c : text)
        if (c != ' ' || (!flat.empty() && flat.back() != ' ')) flat += c;
    return flat;
}

} // namespace

TEST(HelpTheory, ThePagesStateTheMethodsTruly) {
    const std::string text = all_pages();
    ASSERT_FALSE(text.empty()) << pc::data_dir();
    const char* const said[] = {
        "Базис - это m линейно независимых столбцов; в симплекс-таблице этого базиса они "
        "образуют единичную матрицу",
        "искусственные переменные с коэффициентом 1: они нужны только для начального базиса",
        "искусственных (\"иск\"), введенных для начального базиса",
        "Базис - все дополнительные переменные: их оценки равны 0, а оценки основных "
        "переменных Dj = -Cj",
        "для min все коэффициенты целевой функции Cj >= 0, для max все Cj <= 0",
        "на a = 0 делить нельзя; при a < 0 и B = 0 план не изменится, но правило требует a > 0",
        "Двойственный метод неприменим: в задаче есть уравнения",
    };
    for (const char* s : said) EXPECT_NE(text.find(s), std::string::npos) << s;
    const char* const not_said[] = {
        "m столбцов, которые образуют единичную матрицу",
        "дополнительные переменные, их оценки Dj = -Cj",
        "все коэффициенты F >= 0",
        "элемент a <= 0 или отношение больше наименьшего: после пересчета какое-то B",
        "искусственных, которые программа ввела для канонической",
        "не применим", // one word
    };
    for (const char* s : not_said) EXPECT_EQ(text.find(s), std::string::npos) << s;
}
