// Both colour sets keep every text readable: on every page of the help as built, with its
// current link and its other links, and on the generation bounds table, no character is drawn
// in the colour of its own background.
#include "../common/files.h"
#include "../common/fixture.h"
#include "editor/generate.h"
#include "model/files.h"
#include "platform/files.h"
#include "ui/help.h"
#include "ui/helpfile.h"

#include <cstdlib>
#include <fstream>
#include <string>

using namespace ui;

namespace {

struct VideoSet {
    const char* name;
    void (*install)();
};
const VideoSet SETS[] = {{"colour", colour_set}, {"monochrome", mono_set}};

// The words drawn in their background's colour, each as "x,y word" (a few at most). Blanks
// show nothing whatever their colours. Backgrounds 8-15 are bright, as the program sets them.
std::string unreadable() {
    std::string out;
    int words = 0;
    for (int y = 1; y <= pc::ROWS; ++y)
        for (int x = 1; x <= pc::COLS; ++x) {
            auto hidden = [y](int x) {
                const uint8_t ch = pc::chr(x, y), at = pc::at(x, y);
                const int bg = ((at >> 4) & 7) | (at & 0x80 && !pc::scr.blink ? 8 : 0);
                return ch != ' ' && ch != 0 && ch != 0xFF && (at & 15) == bg;
            };
            if (!hidden(x)) continue;
            int end = x;
            while (end < pc::COLS && hidden(end + 1)) ++end;
            if (++words <= 4)
                out += std::to_string(x) + "," + std::to_string(y) + " \"" +
                       pc::text_at(x, y, end - x + 1) + "\" ";
            x = end;
        }
    return words > 4 ? out + "..." : out;
}

struct Readable : UiTest {
    void start(const VideoSet& v) {
        pc::scr = pc::Screen{};
        pc::brightbg(true); // as the program starts
        v.install();
    }
};

// The built help.hlp and str.hlp with a topic table of our own that names every page, so
// that each can be opened directly.
struct ReadableHelp : Readable {
    testfs::TempDir dir;
    std::string data;
    void SetUp() override {
        Readable::SetUp();
        data = pc::data_dir();
        for (const char* f : {"help.hlp", "str.hlp"})
            std::ofstream(dir / f, std::ios::binary) << testfs::slurp(data + f);
        std::string table;
        for (size_t t = 1; t <= kl.size(); ++t)
            table += "P" + std::to_string(t) + " " + std::to_string(t) + "\r\n";
        std::ofstream(dir / "table.hlp", std::ios::binary) << table;
        setenv("LPDIALOG_DATA", dir.path.c_str(), 1);
    }
    // Page t's frame is on the screen: its top left corner where the viewer puts it.
    bool framed(size_t t) const {
        HelpPage pg;
        if (read_page(testfs::slurp(dir / "help.hlp"), kl, int(t), pg) != PageRead::ok)
            return false;
        const int x = (80 - pg.w) / 2 - 1, y = (25 - pg.h) / 2 - 1;
        return pc::chr(x - 2, y - 2) == 0xC9 &&
               ((pc::at(x - 2, y - 2) >> 4) & 7) == (cfg.helpbkg & 7);
    }
    void TearDown() override {
        setenv("LPDIALOG_DATA", data.c_str(), 1);
        Readable::TearDown();
    }
};

} // namespace

TEST_F(ReadableHelp, EveryPageAndItsLinksInBothVideoModes) {
    ASSERT_GT(kl.size(), 1u);
    for (const VideoSet& v : SETS) {
        std::string faults;
        for (size_t t = 1; t <= kl.size(); ++t)
            // As it opens, its first link current; then that link left for the next one.
            for (bool moved : {false, true}) {
                start(v);
                s.clear();
                if (moved) s.key(K_RIGHT);
                const std::string topic = "P" + std::to_string(t);
                ASSERT_FALSE(play([&] { help(topic.c_str()); }));
                ASSERT_TRUE(framed(t)) << "page " << t << " did not open";
                if (const std::string u = unreadable(); !u.empty())
                    faults +=
                        "page " + std::to_string(t) + (moved ? ", after Right: " : ": ") + u + "\n";
            }
        EXPECT_EQ(faults, "") << v.name;
    }
}

TEST_F(Readable, TheGenerationTableInBothVideoModes) {
    testfs::WorkDir work;
    for (const VideoSet& v : SETS)
        // Its cells as they are first drawn, then after the marked cell has moved on.
        for (int moves : {0, 1, 3}) {
            start(v);
            ASSERT_TRUE(lp::read_problem(lp::pb, "max 2 2  1 1 0  1 2 <= 4  3 1 <= 6"));
            s.clear();
            for (int k = 0; k < moves; ++k) s.key(K_DOWN);
            ASSERT_FALSE(play([] { ed::generate(); }));
            ASSERT_NE(pc::find("Верхняя").x, 0);
            EXPECT_EQ(unreadable(), "") << v.name << ", " << moves << " moves";
        }
}
