// The help viewer on small help files of the tests' own: the topic lookup, paging and its
// flags, links and the moves between them, the history, the page's frame, what Esc puts back,
// and the boxes for missing and damaged files.
#include "../common/child.h"
#include "../common/files.h"
#include "../common/fixture.h"
#include "platform/files.h"
#include "ui/help.h"
#include "ui/helpfile.h"

#include <cstdlib>
#include <functional>
#include <tuple>

using namespace ui;

namespace {

// A page as help.hlp holds it: its header's numbers and its text lines (UTF-8 here).
struct Pg {
    std::string head;
    std::vector<std::string> lines;
};

// Page k of a plain fixture: its number on the first row, no links.
Pg plain(int k) { return {"1 12 1 0", {"Страница " + std::to_string(k)}}; }

// Five pages: the lookup's and the paging flags' (1 both refused, 3 no next, 4 no previous),
// links from page to page (one to a page the file lacks), two rows of two links (page 4),
// three links on one row (page 5), and page 6 without links.
const std::vector<Pg> BOOK = {
    {"1 -30 -3 2  2 4 2  3 4 5", {"Страница 1", " к второй", " к пятой"}},
    {"1 30 3 2  2 4 3  3 4 9", {"Страница 2", " к третьей", " к девятой"}},
    {"1 -30 3 1  2 4 1", {"Страница 3", " к первой", ""}},
    {"2 30 -3 4  2 2 1  2 9 2  3 2 3  3 10 5", {"Страница 4", " левая  правая", " нижняя  вправо"}},
    {"1 30 3 3  2 2 1  2 7 2  2 14 3", {"Страница 5", " один другой третий", ""}},
    {"1 30 3 0", {"Страница 6", "", ""}},
};
const char* const TOPICS = "Анализ 2\r\nНоваязадача 3\r\nАвтоматический 4\r\nПятая 5\r\n"
                           "Шестая 6\r\nСодержание 1\r\n";

struct Help : UiTest {
    testfs::TempDir dir;
    std::string data;
    std::span<const uint32_t> kl0;
    std::vector<uint32_t> offs;

    void SetUp() override {
        UiTest::SetUp();
        data = pc::data_dir();
        kl0 = ui::kl;
        put("str.hlp", testfs::slurp(data + "str.hlp"));
        setenv("LPDIALOG_DATA", dir.path.c_str(), 1);
    }
    void TearDown() override {
        setenv("LPDIALOG_DATA", data.c_str(), 1);
        ui::kl = kl0;
        UiTest::TearDown();
    }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // help.hlp of these pages, each after its form feed, and the offsets table made for it.
    void book(const std::vector<Pg>& pages, const char* topics = TOPICS) {
        std::string f;
        offs.clear();
        for (const Pg& p : pages) {
            offs.push_back(uint32_t(f.size()));
            f += "\f" + p.head + "\r\n";
            for (const std::string& l : p.lines) f += cp::from_utf8(l) + "\r\n";
        }
        put("help.hlp", f);
        put("table.hlp", cp::from_utf8(topics));
        ui::kl = offs;
    }
    // Help on the topic with the keys, the screen as it stands when they are used up.
    void open(const char* topic, const std::vector<int>& keys) {
        pc::scr = pc::Screen{};
        s.clear();
        for (int k : keys) s.key(k);
        EXPECT_FALSE(play([&] { help(topic); }));
    }
    // The number of the page on the screen, 0 for none.
    static int page() {
        pc::Pos at = pc::find("Страница ");
        if (at.x == 0) return 0;
        return std::atoi(txt(at.x + 9, at.y, 2).c_str());
    }
    // The word marked as the current link.
    static std::string marked() {
        std::string w;
        for (int y = 1; y <= 25; ++y)
            for (int x = 1; x <= 80; ++x)
                if (attr(x, y) == (cfg.helpmarker << 4 | cfg.color_point)) w += txt(x, y, 1);
        return w;
    }
};

std::vector<int> times(int key, int n) { return std::vector<int>(size_t(n), key); }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(Help, TheTopicIsTheTextWithoutBlanksAndAnUnknownOneTheLastPairs) {
    book(BOOK);
    const struct {
        const char* topic;
        int page;
    } cases[] = {
        {"Анализ"_cp, 2},           {"Новая задача"_cp, 3}, {"Автоматический "_cp, 4},
        {"Анализ ресурсов"_cp, 1}, // no pair of its own: a longer name is another name
        {"Неизвестная тема"_cp, 1},
    };
    for (const auto& c : cases) {
        open(c.topic, {});
        EXPECT_EQ(page(), c.page) << cp::to_utf8(c.topic);
    }
}

TEST_F(Help, PagingFollowsThePagesFlags) {
    book(BOOK);
    const struct {
        const char* topic;
        int key, page;
    } cases[] = {
        {"Анализ"_cp, K_PGDN, 3},         {"Анализ"_cp, K_PGUP, 1},
        {"Новаязадача"_cp, K_PGDN, 3}, // negative W: no next page
        {"Новаязадача"_cp, K_PGUP, 2},    {"Автоматический"_cp, K_PGUP, 4}, // negative H
        {"Автоматический"_cp, K_PGDN, 5}, {"Содержание"_cp, K_PGDN, 1},     // both negative
        {"Содержание"_cp, K_PGUP, 1},     {"Шестая"_cp, K_PGDN, 6},         // past the last page
    };
    for (const auto& c : cases) {
        open(c.topic, {c.key});
        EXPECT_EQ(page(), c.page) << cp::to_utf8(c.topic) << " " << c.key;
        EXPECT_EQ(pc::find("Ok").x, 0) << "a refusal is silent";
    }
}

TEST_F(Help, LinksAreFollowedAndAltF1GoesBackToTheFirstPageOnly) {
    book(BOOK);
    const struct {
        std::vector<int> keys;
        int page;
    } cases[] = {
        {{K_ENTER}, 2},
        {{K_ENTER, K_ENTER}, 3},
        {{K_ENTER, K_ENTER, K_ALT_F1}, 2},
        {{K_ENTER, K_ENTER, K_ALT_F1, K_ALT_F1}, 1},
        {{K_ENTER, K_ENTER, K_ALT_F1, K_ALT_F1, K_ALT_F1}, 1},
        {{K_ALT_F1}, 1},
        {{K_DOWN, K_ENTER}, 5},
        {{K_ENTER, K_DOWN, K_ENTER}, 2}, // page 9 is not in the file: refused
        {{K_ENTER, K_ENTER, K_ENTER, K_ALT_F1}, 3},
    };
    for (const auto& c : cases) {
        open("Содержание"_cp, c.keys);
        EXPECT_EQ(page(), c.page) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(Help, TheHistoryRestartsAtPositionOneAfterTwentyNewPages) {
    std::vector<Pg> pages;
    for (int k = 1; k <= 23; ++k) pages.push_back(plain(k));
    book(pages, "Все 1\r\n");
    const struct {
        std::vector<int> keys;
        int page;
    } cases[] = {
        {times(K_PGDN, 20) + std::vector<int>{K_ALT_F1}, 20},
        {times(K_PGDN, 20) + times(K_ALT_F1, 20), 1},
        {times(K_PGDN, 21), 22},
        // Position 20 went back to 0: the 21st new page is at 1, the first page kept at 0.
        {times(K_PGDN, 21) + std::vector<int>{K_ALT_F1}, 1},
        {times(K_PGDN, 21) + times(K_ALT_F1, 2), 1},
        {times(K_PGDN, 22) + times(K_ALT_F1, 1), 22},
    };
    for (const auto& c : cases) {
        open("Все"_cp, c.keys);
        EXPECT_EQ(page(), c.page) << c.keys.size() << " keys";
    }
}

TEST_F(Help, RightLeftUpAndDownMoveBetweenTheLinks) {
    book(BOOK);
    const struct {
        const char* topic;
        std::vector<int> keys;
        const char* word;
    } cases[] = {
        {"Автоматический"_cp, {}, "левая"},
        {"Автоматический"_cp, {K_RIGHT}, "правая"},
        {"Автоматический"_cp, {K_LEFT}, "вправо"},
        {"Автоматический"_cp, times(K_RIGHT, 4), "левая"},
        // Down and Up: the nearest link of the next row of links, round at the ends.
        {"Автоматический"_cp, {K_DOWN}, "нижняя"},
        {"Автоматический"_cp, {K_RIGHT, K_DOWN}, "вправо"},
        {"Автоматический"_cp, {K_DOWN, K_DOWN}, "левая"},
        {"Автоматический"_cp, {K_UP}, "нижняя"},
        {"Автоматический"_cp, {K_LEFT, K_UP}, "правая"},
        // One row of links: Down is Right, Up is Left.
        {"Пятая"_cp, {K_DOWN}, "другой"},
        {"Пятая"_cp, {K_UP}, "третий"},
        // One link a row.
        {"Содержание"_cp, {K_DOWN}, "пятой"},
        {"Содержание"_cp, {K_DOWN, K_DOWN}, "второй"},
        {"Содержание"_cp, {K_UP}, "пятой"},
        // No links: nothing marked, nothing to move to.
        {"Шестая"_cp, {K_RIGHT, K_DOWN, K_ENTER}, ""},
    };
    for (const auto& c : cases) {
        open(c.topic, c.keys);
        EXPECT_EQ(marked(), c.word)
            << cp::to_utf8(c.topic) << " " << ::testing::PrintToString(c.keys);
    }
    open("Шестая"_cp, {K_ENTER});
    EXPECT_EQ(page(), 6);
}

TEST_F(Help, ASmallPageStandsInTheMiddleWithItsLinksMarked) {
    // W = 10, H = 3: X = 34, Y = 10; the frame from (32, 8) to (47, 16).
    book({{"1 10 3 2  1 1 1  3 5 1", {"Страница 1", "", "ещё ссылка"}}}, "Одна 1\r\n");
    open("Одна"_cp, {});
    expect_rows(7, R"(

                               ╔══════════════╗
                               ║              ║
                               ║  Страница 1  ║
                               ║              ║
                               ║  ещё ссылка  ║
                               ║              ║
                               ║              ║
                               ║              ║
                               ╚══════════════╝

)");
    EXPECT_EQ(attr(35, 10), cfg.helpmarker << 4 | cfg.color_point); // the current link
    EXPECT_EQ(attr(42, 10), cfg.helpmarker << 4 | cfg.color_point);
    EXPECT_EQ(attr(43, 10), cfg.helpbkg << 4 | cfg.color_help);
    EXPECT_EQ(attr(39, 12), cfg.helpbkg << 4 | cfg.color_point); // the other link
    EXPECT_EQ(attr(38, 12), cfg.helpbkg << 4 | cfg.color_help);
    EXPECT_EQ(attr(32, 8), cfg.helpbkg << 4 | cfg.color_help);
    s.clear();
    s.key(K_RIGHT);
    EXPECT_FALSE(play([&] { help("Одна"_cp); }));
    EXPECT_EQ(marked(), "ссылка");
    EXPECT_EQ(attr(35, 10), cfg.helpbkg << 4 | cfg.color_point);
}

TEST_F(Help, TheLargestPageFillsTheScreenAboveTheMessages) {
    // W = 72, H = 17: X = 3, Y = 3; the frame from (1, 1) to (78, 23).
    Pg big{"1 72 17 0", {}};
    for (int k = 1; k <= 17; ++k)
        big.lines.push_back(k == 1 ? "Страница 1" : std::string(72, char('a' + k)));
    book({big}, "Большая 1\r\n");
    open("Большая"_cp, {});
    EXPECT_EQ(txt(1, 1, 1), "╔");
    EXPECT_EQ(txt(78, 1, 1), "╗");
    EXPECT_EQ(txt(1, 23, 1), "╚");
    EXPECT_EQ(txt(78, 23, 1), "╝");
    EXPECT_EQ(txt(79, 1, 1), " ");
    EXPECT_EQ(txt(1, 24, 80), std::string(80, ' '));
    EXPECT_EQ(txt(4, 3, 10), "Страница 1");
    EXPECT_EQ(txt(4, 19, 72), std::string(72, 'a' + 17));
    EXPECT_EQ(txt(76, 19, 3), "  ║");
    EXPECT_EQ(txt(2, 20, 76), std::string(76, ' '));
}

TEST_F(Help, EscPutsBackEveryCellTheStatusLineAndTheConsoleState) {
    Pg wide{"1 60 12 0", {"Страница 2"}};
    wide.lines.resize(12, std::string(60, '-'));
    book(
        {{"1 20 2 2  2 2 2  2 10 3", {"Страница 1", " вторая  третья"}}, wide, {"1 1x 1 0", {"?"}}},
        "Первая 1\r\n");
    for (int y = 1; y <= 25; ++y) {
        pc::goxy(1, y);
        pc::bcolor(y % 8);
        for (int x = 1; x <= (y < 25 ? 80 : 79); ++x) pc::outch(uint8_t('A' + (x + y) % 26));
    }
    pc::region(5, 6, 40, 12);
    pc::goxy(3, 4);
    pc::tcolor(9);
    const pc::ConState before = pc::state();
    std::vector<pc::Cell> under(80 * 25), after(80 * 25);
    pc::save_rect(1, 1, 80, 25, under.data());
    // A page of another size, back, and the lock box of a damaged page, before Esc.
    s.keys({K_ENTER, K_ALT_F1, K_RIGHT, K_ENTER, K_ENTER, K_ESC});
    EXPECT_TRUE(play([&] { help("Первая"_cp); }));
    EXPECT_TRUE(s.done());
    pc::save_rect(1, 1, 80, 25, after.data());
    EXPECT_TRUE(under == after);
    const pc::ConState now = pc::state();
    EXPECT_EQ(
        std::tie(now.x1, now.y1, now.x2, now.y2, now.cx, now.cy, now.at),
        std::tie(before.x1, before.y1, before.x2, before.y2, before.cx, before.cy, before.at));
}

TEST_F(Help, TheViewersOwnHintsOnTheStatusLine) {
    book(BOOK);
    open("Анализ"_cp, {});
    expect_rows(25, " ←→↑↓ Ссылки  Enter Перейти  PgUp,PgDn Страница  Alt+F1 Назад  Esc Выход");
    EXPECT_EQ(attr(2, 25), cfg.fon_help << 4 | 4); // a key in red
    // Left, the line of the screen below comes back.
    pc::scr = pc::Screen{};
    strhlp(STATUS_BAR);
    s.key(K_ESC);
    EXPECT_TRUE(play([&] { help("Анализ"_cp); }));
    expect_rows(25, " F1 Помощь  F10 Калькулятор  ←→ Выбор раздела  Enter Открыть меню");
}

TEST_F(Help, AMissingFileIsSaidInItsBox) {
    const struct {
        const char* file;
        std::function<void()> call;
        const char* box;
    } cases[] = {
        {"table.hlp", [] { help("Анализ"_cp); }, R"(
                   ╔══════════════════════════════════╗
                   ║    Файл  соответствий  помощи    ║
                   ║            не найден             ║
                   ║               Ok                 ║
                   ╚══════════════════════════════════╝
)"},
        {"help.hlp", [] { help("Анализ"_cp); }, R"(
                   ╔══════════════════════════════════╗
                   ║    Файл   помощи  не  найден     ║
                   ║                                  ║
                   ║               Ok                 ║
                   ╚══════════════════════════════════╝
)"},
        {"str.hlp", [] { strhlp(STATUS_BAR); }, R"(
                   ╔══════════════════════════════════╗
                   ║    Файл помощи не найден         ║
                   ║                                  ║
                   ║               Ok                 ║
                   ╚══════════════════════════════════╝
)"},
    };
    for (const auto& c : cases) {
        book(BOOK);
        std::remove((dir / c.file).c_str());
        s.clear();
        EXPECT_FALSE(play(c.call)) << c.file;
        expect_rows(11, c.box);
        // Enter closes it and the viewer does not open.
        pc::scr = pc::Screen{};
        s.key(K_ENTER);
        EXPECT_TRUE(play(c.call)) << c.file;
        EXPECT_EQ(pc::find("Страница").x, 0);
    }
}

// A pipe in place of a help file would block the start-up for ever, a link to /dev/zero fill
// the memory: each is as good as missing, and says so at once.
TEST_F(Help, APipeOrADeviceLinkInPlaceOfAHelpFileIsAMissingOne) {
    const struct {
        const char* file;
        std::function<void()> call;
        const char* says;
    } cases[] = {
        {"table.hlp", [] { help("Анализ"_cp); }, "Файл  соответствий  помощи"},
        {"help.hlp", [] { help("Анализ"_cp); }, "Файл   помощи  не  найден"},
        {"str.hlp", [] { strhlp(STATUS_BAR); }, "Файл помощи не найден"},
    };
    for (auto h : {testfs::Hostile::fifo, testfs::Hostile::zero_link})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " as " + testfs::hostile_name(h));
            for (const auto& other : cases) std::remove((dir / other.file).c_str()); // no pipe
            put("str.hlp", testfs::slurp(data + "str.hlp"));
            book(BOOK);
            ASSERT_TRUE(testfs::make_hostile(h, dir / c.file));
            const int st = testfs::in_child([&] {
                s.clear();
                if (play(c.call)) return 1; // no box waits for its key
                return pc::find(c.says).y != 0 ? 0 : 2;
            });
            EXPECT_EQ(st, 0);
        }
}

// Page 2 in each damaged form, between two good pages; the table leads to it.
TEST_F(Help, ADamagedPageIsRefusedInALockBoxNamingIt) {
    const Pg first{"1 20 2 1  2 2 2", {"Страница 1", " дальше"}};
    const Pg last = plain(3);
    const std::string ten_rows = "1 10 10 10  1 1 3  2 1 3  3 1 3  4 1 3  5 1 3  6 1 3  7 1 3  "
                                 "8 1 3  9 1 3  10 1 3";
    const struct {
        const char* what;
        Pg page;
        std::function<void(std::vector<uint32_t>&, size_t)> offs = {};
    } cases[] = {
        {"a letter in a number", {"1 1x 1 0", {"текст"}}},
        {"a number too long", {"1 10 1 1  1 1 99999", {"текст"}}},
        {"no numbers at all", {"", {"текст"}}},
        {"text after the header's numbers", {"1 10 1 0 7x", {"текст"}}},
        {"width 73", {"1 73 1 0", {"текст"}}},
        {"width 0", {"1 0 1 0", {"текст"}}},
        {"height 18", {"1 10 18 0", std::vector<std::string>(18, "текст")}},
        {"a negative count of links", {"1 10 1 -1", {"текст"}}},
        {"a link below the text", {"1 10 1 1  2 1 3", {"текст"}}},
        {"a link past its line", {"1 10 1 1  1 7 3", {"текст"}}},
        {"a link on a blank", {"1 10 1 1  1 1 3", {" текст"}}},
        {"a link word past the width", {"1 6 1 1  1 4 3", {"ab defgh"}}},
        {"a line longer than W + 3", {"1 5 1 0", {"123456789"}}},
        {"eleven entries with the viewer's", {ten_rows, std::vector<std::string>(10, "слово")}},
        {"N0 other than the viewer's additions", {"0 10 1 0", {"текст"}}},
        {"fewer lines than H before the next page", {"1 10 3 0", {"один", "два"}}},
        {"an offset past the end",
         {"1 10 1 0", {"текст"}},
         [](std::vector<uint32_t>& o, size_t size) { o[1] = uint32_t(size + 10); }},
        {"an offset at no page",
         {"1 10 1 0", {"текст"}},
         [](std::vector<uint32_t>& o, size_t) { ++o[1]; }},
    };
    for (const auto& c : cases) {
        book({first, c.page, last}, "Тема 2\r\nДругая 1\r\n");
        if (c.offs) {
            c.offs(offs, testfs::slurp(dir / "help.hlp").size());
            ui::kl = offs;
        }
        open("Тема"_cp, {});
        EXPECT_EQ(txt(22, 12, 26), "   Файл помощи поврежден: ") << c.what;
        EXPECT_EQ(txt(22, 13, 15), "   страница 2  ") << c.what;
        // Followed from page 1: the box, and page 1 stays.
        open("Другая"_cp, {K_ENTER});
        EXPECT_EQ(txt(22, 12, 26), "   Файл помощи поврежден: ") << c.what;
        open("Другая"_cp, {K_ENTER, K_ENTER});
        EXPECT_EQ(page(), 1) << c.what;
        EXPECT_EQ(pc::find("поврежден").x, 0) << c.what;
    }
    // The last page cut short: the file ends before its lines do.
    book({first, {"1 10 3 0", {"один"}}}, "Тема 2\r\n");
    open("Тема"_cp, {});
    EXPECT_EQ(txt(22, 13, 15), "   страница 2  ");
}

TEST_F(Help, ATopicOfAPageTheFileLacksOrADamagedTableIsSaid) {
    book(BOOK, "Анализ 12\r\nСодержание 1\r\n");
    open("Анализ"_cp, {});
    EXPECT_EQ(txt(22, 12, 31), "   Нет страницы помощи для темы");
    EXPECT_EQ(txt(22, 13, 10), "   Анализ ");
    const char* const damaged[] = {
        "Анализ\r\n",                                    // a name without its number
        "Анализ 2x\r\n",                                 // not a number
        "Оченьдлинноеимятемыбольшедвадцатидевяти 2\r\n", // a name over 29 characters
        "",                                              // no pairs
    };
    for (const char* t : damaged) {
        book(BOOK, t);
        open("Анализ"_cp, {});
        EXPECT_EQ(txt(22, 12, 31), "   Файл  соответствий  помощи  ") << t;
        EXPECT_EQ(txt(22, 13, 20), "           поврежден") << t;
    }
}
