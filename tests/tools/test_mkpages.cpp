// The help pages' build step: a source's pages, links and topics come out in the files as the
// viewer's reader takes them, and every kind of fault in a source is refused with its line
// and page.
#include "helpsrc.h"
#include "platform/cp866.h"
#include "ui/helpfile.h"

#include <gtest/gtest.h>

namespace {

// Three linked pages in source form. The lines between @page and @end are the page's text, blank
// ones included, so the title is row 1 and the row of three links is row 3. A link is written
// {word>id}, and its id may belong to a page further down, as second and third do here.
const char* const PAGES = R"(# comment
@page first nonext noprev
Заголовок

 {Один>second}, {два>third}! и {три>second}
   {Последняя>third}
@end

@page second noprev
 Вторая, назад к {началу>first}.
@end
@page third
Третья
@end
)";
// The pairs stand in another order than the pages, so the table built from them shows which order
// is kept.
const char* const TOPICS = "# pairs\nВторая second\nТретья third\nВсе first\n";

// Reads the pages first, because a topic's id is looked up among them. The && stops at the first
// failure, so a fault in the pages hides whatever the topics hold. An empty result means both
// texts were accepted; hs::build is not run here.
std::string built_error(const std::string& pages, const std::string& topics) {
    hs::Source s;
    std::string err;
    if (hs::read_pages(pages, "pages.txt", s, err) && hs::read_topics(topics, "topics.txt", s, err))
        return "";
    return err;
}

// Ends each copy with its own newline, so n is also the number of source lines added.
std::string rows(int n, const std::string& line) {
    std::string t;
    for (int k = 0; k < n; ++k) t += line + "\n";
    return t;
}

} // namespace

TEST(Mkpages, WhatTheSourceSaysTheViewerReads) {
    hs::Source s;
    std::string err;
    ASSERT_TRUE(hs::read_pages(PAGES, "pages.txt", s, err)) << err;
    ASSERT_TRUE(hs::read_topics(TOPICS, "topics.txt", s, err)) << err;
    // Built only after both reads succeed; the ASSERTs above end the test otherwise.
    const hs::Built b = hs::build(s);
    ASSERT_EQ(b.kl.size(), 3u);
    // Ids have become page numbers counted from 1 in source order: second is 2, third is 3, first
    // is 1. The pairs keep the order of the topics text, its comment line is gone, and lines end
    // in CR LF.
    EXPECT_EQ(b.table, cp::from_utf8("Вторая 2\r\nТретья 3\r\nВсе 1\r\n"));

    ui::HelpPage pg;
    ASSERT_EQ(ui::read_page(b.help, b.kl, 1, pg), ui::PageRead::ok);
    EXPECT_TRUE(pg.nonext);
    EXPECT_TRUE(pg.noprev);
    EXPECT_EQ(pg.w, 17); // the widest line as shown, without the markup
    EXPECT_EQ(pg.h, 4);
    // line[] counts from 0 while a link's row counts from 1, so line[2] is row 3 in the table
    // below.
    EXPECT_EQ(cp::to_utf8(pg.line[2]), " Один, два! и три");
    EXPECT_EQ(cp::to_utf8(pg.line[3]), "   Последняя");
    // An ASSERT, since the loop below reads four links.
    ASSERT_EQ(pg.selectable(), 4);
    EXPECT_EQ(pg.n0, 1); // one row of several links: one entry of the viewer's
    // Columns count from 1 in the text as shown. In " Один, два! и три" the first word starts at
    // column 2 and has length 5 with its comma, "два!" starts at 8 with length 4, and "три" at 15
    // with length 3.
    const struct {
        int row, col, target, len;
    } links[] = {{3, 2, 2, 5}, {3, 8, 3, 4}, {3, 15, 2, 3}, {4, 4, 3, 9}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pg.link[k].row, links[k].row) << k;
        EXPECT_EQ(pg.link[k].col, links[k].col) << k;
        EXPECT_EQ(pg.link[k].target, links[k].target) << k;
        EXPECT_EQ(pg.link[k].len, links[k].len) << k; // with the punctuation beside it
    }
    // The same pg is filled again, so nonext, true after page 1, must be reset by the read.
    ASSERT_EQ(ui::read_page(b.help, b.kl, 2, pg), ui::PageRead::ok);
    EXPECT_FALSE(pg.nonext);
    EXPECT_TRUE(pg.noprev);
    EXPECT_EQ(pg.n0, 1);
    ASSERT_EQ(ui::read_page(b.help, b.kl, 3, pg), ui::PageRead::ok);
    EXPECT_EQ(pg.selectable(), 0);
    // One past the last page is reported as absent.
    EXPECT_EQ(ui::read_page(b.help, b.kl, 4, pg), ui::PageRead::absent);

    EXPECT_EQ(ui::topic_page(b.table, cp::from_utf8("Третья")), 3);
    // An unknown name falls back to page 1, the same answer "Все" gives.
    EXPECT_EQ(ui::topic_page(b.table, cp::from_utf8("Нет такой")), 1);
}

TEST(Mkpages, AFaultIsNamedWithItsLineAndPage) {
    const std::string p = "@page a\n", t = "Тема a\n";
    // Limits are tried from both sides: 68 characters, a blank and "abc" make 72 and pass, while
    // 73 fail. For links, the expected counts add one entry of the viewer's, or one per row of
    // several links if that is more: nine single links give 9 + 1 = 10 and pass, two double rows
    // and four singles give 8 + 2 = 10 and pass, three double rows and four singles give 10 + 3 =
    // 13. That total is known only at @end, hence the line number in those errors.
    const struct {
        const char* what;
        // An empty error means the source must be accepted. The text is compared whole, so a
        // change of wording in a message has to be made here too.
        std::string pages, topics, error;
    } cases[] = {
        {"an unknown link target", p + "к {b>nowhere}\n@end\n", t,
         "pages.txt:2: a link to no page: nowhere (page a)"},
        {"a line too long", p + std::string(73, 'x') + "\n@end\n", t,
         "pages.txt:2: longer than 72 characters (73) (page a)"},
        {"a line of 72 and its markup", p + std::string(68, 'x') + " {abc>a}\n@end\n", t, ""},
        {"18 lines", p + rows(18, "x") + "@end\n", t, "pages.txt:19: more than 17 lines (page a)"},
        {"17 lines", p + rows(17, "x") + "@end\n", t, ""},
        {"ten links a row each", p + rows(10, "{w>a}") + "@end\n", t,
         "pages.txt:12: too many links: 11 entries with the viewer's own, at most 10 (page a)"},
        {"nine links a row each", p + rows(9, "{w>a}") + "@end\n", t, ""},
        {"two rows of two and four more", p + rows(2, "{w>a} {w>a}") + rows(4, "{w>a}") + "@end\n",
         t, ""},
        {"three rows of two and four more",
         p + rows(3, "{w>a} {w>a}") + rows(4, "{w>a}") + "@end\n", t,
         "pages.txt:9: too many links: 13 entries with the viewer's own, at most 10 (page a)"},
        {"an em dash", p + "а — б\n@end\n", t,
         "pages.txt:2: a character without a CP866 form (U+2014) (page a)"},
        {"guillemets", p + "«а»\n@end\n", t,
         "pages.txt:2: a character without a CP866 form (U+00AB) (page a)"},
        {"a tab", p + "а\tб\n@end\n", t, "pages.txt:2: a tab: use blanks (page a)"},
        {"a byte that is no UTF-8", p + "\xff\n@end\n", t, "pages.txt:2: not UTF-8 (page a)"},
        {"no @end", p + "текст\n", t, "pages.txt:2: no @end (page a)"},
        {"a page twice", p + "x\n@end\n@page a\nx\n@end\n", t,
         "pages.txt:4: page a is there already"},
        {"an unknown flag", "@page a nonxt\nx\n@end\n", t,
         "pages.txt:1: unknown flag nonxt: nonext or noprev (page a)"},
        {"a bad id", "@page Первая\nx\n@end\n", t,
         "pages.txt:1: @page wants an id of a-z, 0-9 and _"},
        {"text outside a page", "текст\n", t,
         "pages.txt:1: text outside a page: a page begins with @page ID"},
        {"an empty page", p + "@end\n", t, "pages.txt:2: a page without text (page a)"},
        {"@page in a page", p + "x\n@page b\n", t,
         "pages.txt:3: @page before this page's @end (page a)"},
        {"a link without its brace", p + "{слово>a\n@end\n", t,
         "pages.txt:2: a link is {word>id} (page a)"},
        {"a brace alone", p + "слово}\n@end\n", t, "pages.txt:2: a } without its { (page a)"},
        {"two words in a link", p + "{два слова>a}\n@end\n", t,
         "pages.txt:2: a link's word is one word (page a)"},
        {"a target of capitals", p + "{слово>A}\n@end\n", t,
         "pages.txt:2: a link's target is a page id: a-z, 0-9, _ (page a)"},
        {"links run together", p + "{раз>a}{два>a}\n@end\n", t,
         "pages.txt:2: two links with no blank between them (page a)"},
        {"a word of 40", p + "{" + std::string(38, 'w') + ">a}..\n@end\n", t,
         "pages.txt:2: a link's word, with what stands next to it, is longer than 39 characters "
         "(page a)"},
        {"no pages", "# nothing\n", t, "pages.txt: no pages"},
        {"no pairs", p + "x\n@end\n", "# nothing\n", "topics.txt: no pairs"},
        {"an unknown id in the topics", p + "x\n@end\n", "Тема b\n", "topics.txt:1: no page b"},
        {"a name twice", p + "x\n@end\n", "Тема a\n\nТема a\n",
         "topics.txt:3: Тема is there already, on line 1"},
        {"a name of 30", p + "x\n@end\n", std::string(30, 'n') + " a\n",
         "topics.txt:1: a name longer than 29 characters"},
        {"a name with a blank", p + "x\n@end\n", "Новая задача a\n",
         "topics.txt:1: a pair is NAME ID, the name without blanks"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and c.what tells
    // which one failed.
    for (const auto& c : cases) EXPECT_EQ(built_error(c.pages, c.topics), c.error) << c.what;
}

// Mixing is judged word by word: "x1" and "Cb" stand among Russian words but hold no Cyrillic
// letter themselves, so they are not listed.
TEST(Mkpages, WordsOfTwoAlphabetsAreShown) {
    // The second word's first letter is a Latin P, as one menu text has it.
    const auto w = hs::mixed_words("@page a\nРешение и Pешение, x1 и Cb\n@end\n", "pages.txt");
    // Must hold before w[0] is read.
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], "pages.txt:2: Pешение");
}
