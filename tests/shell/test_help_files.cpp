// The help files as they are built, whatever the pages say: every topic a screen can ask for
// has a page of its own, every page fits the screen and leads only to pages of the file, and
// every page can be reached from the contents page, where a topic without a pair lands.
#include "../common/files.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "shell/shell.h"
#include "ui/help.h"
#include "ui/helpfile.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct HelpFiles : ::testing::Test {
    std::string help, table;
    std::vector<ui::HelpPage> pages; // pages[t - 1]
    int fallback = 0;

    void SetUp() override {
        help = testfs::slurp(pc::data_dir() + "help.hlp");
        table = testfs::slurp(pc::data_dir() + "table.hlp");
        ASSERT_FALSE(help.empty()) << pc::data_dir();
        ASSERT_FALSE(table.empty()) << pc::data_dir();
        pages.resize(ui::kl.size());
        for (size_t t = 1; t <= pages.size(); ++t)
            ASSERT_EQ(ui::read_page(help, ui::kl, int(t), pages[t - 1]), ui::PageRead::ok)
                << "page " << t;
        // No name of the table holds a blank: this one has no pair.
        const auto last = ui::topic_page(table, " ");
        ASSERT_TRUE(last.has_value());
        fallback = *last;
        ASSERT_TRUE(has(fallback)) << fallback;
    }
    bool has(int t) const { return t >= 1 && size_t(t) <= pages.size(); }
    // The page's first line with text, to name it by in a failure.
    std::string title(int t) const {
        for (const std::string& l : pages[size_t(t - 1)].line)
            if (l.find_first_not_of(' ') != std::string::npos)
                return "page " + std::to_string(t) + " \"" +
                       cp::to_utf8(l.substr(l.find_first_not_of(' '))) + "\"";
        return "page " + std::to_string(t);
    }
};

// What the screens pass: the bar's titles, the items of every pull-down and sub-menu, and the
// topics of the screens outside the menus.
std::vector<const char*> caller_topics() {
    std::vector<const char*> t;
    auto add = [&](auto& self, const ui::Menu& m) -> void {
        for (const ui::Command& c : m.table) {
            t.push_back(c.help_topic());
            if (c.sub) self(self, *c.sub);
        }
    };
    for (const ui::Title& title : sh::bar()) {
        t.push_back(title.text);
        if (title.menu) add(add, *title.menu);
    }
    namespace tp = ui::topic;
    for (const char* s : {tp::plan, tp::simplex, tp::dual, tp::basis, tp::solution, tp::tableau,
                          tp::read, tp::erase, tp::generate, tp::edit, tp::resources, tp::prices})
        t.push_back(s);
    return t;
}

} // namespace

TEST_F(HelpFiles, EveryTopicOfTheScreensHasAPageOfItsOwn) {
    for (const char* text : caller_topics()) {
        std::string name;
        for (const char* c = text; *c; ++c)
            if (*c != ' ') name += *c;
        const auto t = ui::topic_page(table, name);
        ASSERT_TRUE(t.has_value());
        EXPECT_TRUE(has(*t)) << cp::to_utf8(name) << ": page " << *t;
        EXPECT_NE(*t, fallback) << cp::to_utf8(name) << " falls back to the contents";
    }
}

TEST_F(HelpFiles, EveryPageFitsTheScreenAndEveryLinkLeadsToAPage) {
    for (int t = 1; has(t); ++t) {
        const ui::HelpPage& pg = pages[size_t(t - 1)];
        const int x = (80 - pg.w) / 2 - 1, y = (25 - pg.h) / 2 - 1;
        // The frame and its save area on the screen, above the message line's row.
        EXPECT_GE(x - 2, 1) << title(t);
        EXPECT_LE(x + pg.w + 4, 80) << title(t);
        EXPECT_GE(y - 2, 1) << title(t);
        EXPECT_LE(y + pg.h + 3, 23) << title(t);
        for (int k = 0; k < pg.h; ++k)
            EXPECT_LE(int(pg.line[k].size()), pg.w) << title(t) << " line " << k + 1;
        for (int k = 0; k < pg.selectable(); ++k)
            EXPECT_TRUE(has(pg.link[k].target)) << title(t) << " link " << k + 1;
    }
}

namespace {
// The pages reachable from the given ones by links and by the pages' own PgDn and PgUp.
std::set<int> reachable(const std::vector<ui::HelpPage>& pages, std::vector<int> todo) {
    auto has = [&](int t) { return t >= 1 && t <= int(pages.size()); };
    std::set<int> seen(todo.begin(), todo.end());
    while (!todo.empty()) {
        const int t = todo.back();
        todo.pop_back();
        const ui::HelpPage& pg = pages[size_t(t - 1)];
        std::vector<int> next;
        for (int k = 0; k < pg.selectable(); ++k) next.push_back(pg.link[k].target);
        if (!pg.nonext) next.push_back(t + 1);
        if (!pg.noprev) next.push_back(t - 1);
        for (int n : next)
            if (has(n) && seen.insert(n).second) todo.push_back(n);
    }
    return seen;
}
} // namespace

TEST_F(HelpFiles, EveryPageCanBeReachedFromTheContents) {
    const std::set<int> seen = reachable(pages, {fallback});
    for (int t = 1; has(t); ++t) EXPECT_TRUE(seen.count(t)) << title(t) << " cannot be reached";
}

// And the contents itself from where a student presses F1: no page is an island.
TEST_F(HelpFiles, TheContentsCanBeReachedFromTheScreens) {
    std::vector<int> from;
    for (const char* text : caller_topics()) {
        std::string name;
        for (const char* c = text; *c; ++c)
            if (*c != ' ') name += *c;
        if (const auto t = ui::topic_page(table, name)) from.push_back(*t);
    }
    EXPECT_TRUE(reachable(pages, from).count(fallback));
}
