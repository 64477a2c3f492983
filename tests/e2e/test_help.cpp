// Context help through the real program: F1 on the bar, in a pull-down, in the editor, in the
// solution report and in the resource analysis opens the page the topic table gives that
// place, a link is followed and Alt+F1 comes back. The pages are found in the help source
// the files were built from, so the test holds whatever the pages say.
#include "../common/files.h"
#include "helpsrc.h"
#include "platform/cp866.h"
#include "steps.h"
#include "tmux.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace e2e;

namespace {

void after_esc() { usleep(100 * 1000); }

struct Book {
    hs::Source s;
    std::string err;
    bool ok = false;
    Book() {
        const std::string dir = LPD_HELP_SRC;
        ok = hs::read_pages(testfs::slurp(dir + "/pages.txt"), "pages.txt", s, err) &&
             hs::read_topics(testfs::slurp(dir + "/topics.txt"), "topics.txt", s, err);
    }
    // The page of a topic name (UTF-8, without blanks) as the viewer finds it.
    const hs::Page& of(const std::string& name) const {
        const std::string cp = cp::from_utf8(name);
        for (const hs::Topic& t : s.topics)
            if (t.name == cp) return s.pages[size_t(s.page_no(t.id) - 1)];
        return s.pages[size_t(s.page_no(s.topics.back().id) - 1)];
    }
    const hs::Page& page(const std::string& id) const { return s.pages[size_t(s.page_no(id) - 1)]; }
};

// Every line of the page with text in it is on the screen.
bool shows(const std::string& shot, const hs::Page& p) {
    for (const std::string& l : p.lines)
        if (l.find_first_not_of(' ') != std::string::npos &&
            shot.find(cp::to_utf8(l)) == std::string::npos)
            return false;
    return true;
}

// F1 where the program is, the topic's page awaited, Esc, and the screen it covered awaited.
void f1(const Tmux& t, const Book& b, const std::string& topic, const std::string& back) {
    std::string shot;
    const hs::Page& p = b.of(topic);
    ASSERT_TRUE(t.keys({"F1"}));
    ASSERT_TRUE(t.wait_until([&](const std::string& s) { return shows(s, p); }, &shot))
        << topic << " should show page " << p.id << ":\n"
        << shot;
    EXPECT_NE(line(shot, 25).find("Alt+F1 Назад"), std::string::npos) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    ASSERT_TRUE(t.wait_until(
        [&](const std::string& s) {
            return line(s, 25).find(back) != std::string::npos && !shows(s, p);
        },
        &shot))
        << topic << ": back to a status line with \"" << back << "\":\n"
        << shot;
    after_esc();
}

} // namespace

TEST(Help, F1ShowsThePageOfThePlaceAndALinkLeadsOnAndBack) {
    const Book b;
    ASSERT_TRUE(b.ok) << b.err;
    testfs::TempDir w;
    run({"cp", std::string(LPD_CORPUS) + "/product_mix.lp", w / "product_mix.lp"});
    Tmux t(reported(sh_quote(LPD_BIN)), 80, 25, w.path);
    ASSERT_TRUE(t.ok()) << t.error();
    std::string shot;
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;

    // The bar on "Данные", and a link of its page followed and come back from.
    ASSERT_NO_FATAL_FAILURE(f1(t, b, "Данные", "Enter Открыть меню"));
    const hs::Page& data = b.of("Данные");
    ASSERT_FALSE(data.links.empty()) << "the page of Данные links to its commands' pages";
    const hs::Page& next = b.page(data.links.front().target);
    ASSERT_TRUE(t.keys({"F1"}));
    ASSERT_TRUE(t.wait_until([&](const std::string& s) { return shows(s, data); }, &shot)) << shot;
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_until([&](const std::string& s) { return shows(s, next); }, &shot))
        << "the first link leads to " << next.id << ":\n"
        << shot;
    ASSERT_TRUE(t.keys({"M-F1"}));
    ASSERT_TRUE(t.wait_until([&](const std::string& s) { return shows(s, data); }, &shot))
        << "Alt+F1 leads back to " << data.id << ":\n"
        << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    after_esc();

    // In the pull-down, on "Новая задача".
    ASSERT_TRUE(t.keys({"Enter"}));
    ASSERT_TRUE(t.wait_text("Enter Выполнить", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(f1(t, b, "Новаязадача", "Enter Выполнить"));
    ASSERT_TRUE(t.keys({"Escape"}));
    ASSERT_TRUE(t.wait_text("Enter Открыть меню", &shot)) << shot;
    after_esc();

    // In the editor of the problem read.
    ASSERT_NO_FATAL_FAILURE(read_problem(t, "product_mix"));
    ASSERT_TRUE(t.keys({"Down", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Shift+↑ Строка F", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(f1(t, b, "Редактирование", "Shift+↑ Строка F"));
    ASSERT_TRUE(t.keys({"Escape"}));
    ASSERT_TRUE(t.wait_text("Enter Выполнить", &shot)) << shot;
    after_esc();
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();

    // Solved, then the solution report (its menu text begins with a Latin P).
    ASSERT_TRUE(t.keys({"Right", "Enter", "Down", "Enter"}));
    ASSERT_TRUE(t.wait_text("Решение оптимальное", &shot)) << shot;
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Right", "Enter", "Enter"}));
    ASSERT_TRUE(t.wait_text("Критерий: 36", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(f1(t, b, "Pешение", "↑↓,PgUp,PgDn Перемещение"));
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();
    ASSERT_TRUE(t.keys({"Escape"}));
    after_esc();

    // The resource analysis.
    ASSERT_TRUE(t.keys({"Right", "Enter", "Enter"}));
    ASSERT_TRUE(t.wait_text("Кpитеpий          36", &shot)) << shot;
    ASSERT_NO_FATAL_FAILURE(f1(t, b, "Анализресурсов", "Enter Ввод"));
}
