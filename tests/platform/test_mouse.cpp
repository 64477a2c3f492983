// Mouse reports through the key decoder and the scripted backend: SGR and the older X10 form,
// every kind and modifier, what is dropped, and the key readers passing over them.
#include "platform/clock.h"
#include "platform/kbd.h"
#include "platform/keys.h"
#include "platform/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pc;

namespace {

std::string describe(const Event& e) {
    if (e.type == Event::key) return "key " + std::to_string(key_code(e.k));
    const MouseEv& m = e.m;
    static const char* const kind[] = {"press", "release", "drag", "wheel"};
    static const char* const button[] = {"left", "middle", "right", "none"};
    std::string s = std::string(kind[m.kind]) + " " + button[m.button];
    if (m.kind == MouseEv::wheel) s += m.delta < 0 ? " up" : m.delta > 0 ? " down" : " still";
    s += " " + std::to_string(m.x) + "," + std::to_string(m.y);
    if (m.sh & (SH_LSHIFT | SH_RSHIFT)) s += " S";
    if (m.sh & SH_CTRL) s += " C";
    if (m.sh & SH_ALT) s += " A";
    return s;
}

// A whole byte string decoded as if nothing more came after it.
std::vector<std::string> events(const std::string& bytes, Family f = Family::xterm) {
    Decoder d(f);
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        Event e;
        size_t used = 0;
        auto p = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
        auto r = d.next(p, bytes.size() - at, false, e, used);
        if (r == Decoder::more) r = d.next(p, bytes.size() - at, true, e, used);
        EXPECT_NE(r, Decoder::more);
        EXPECT_NE(r, Decoder::none);
        EXPECT_GT(used, 0u);
        EXPECT_LE(used, bytes.size() - at);
        if (used == 0) break;
        if (r == Decoder::key || r == Decoder::mouse) out.push_back(describe(e));
        EXPECT_EQ(r == Decoder::mouse, r == Decoder::key ? false : e.type == Event::mouse);
        at += used;
    }
    return out;
}

// The older form: the button code and the coordinates, each offset by 32.
std::string x10(int b, int x, int y) {
    return std::string("\033[M") + char(b + 32) + char(x + 32) + char(y + 32);
}

struct Report {
    const char* name;
    std::string bytes;
    std::vector<std::string> want;
};
std::ostream& operator<<(std::ostream& o, const Report& r) { return o << r.name; }

const Report reports[] = {
    // SGR 1006: the button code, column and row in decimal; M a press, m a release.
    {"SgrPressLeft", "\033[<0;10;5M", {"press left 10,5"}},
    {"SgrReleaseLeft", "\033[<0;10;5m", {"release left 10,5"}},
    {"SgrPressMiddle", "\033[<1;1;1M", {"press middle 1,1"}},
    {"SgrPressRightInTheLastCell", "\033[<2;80;25M", {"press right 80,25"}},
    {"SgrReleaseRight", "\033[<2;80;25m", {"release right 80,25"}},
    {"SgrDragLeft", "\033[<32;11;5M", {"drag left 11,5"}},
    {"SgrDragRightWithCtrl", "\033[<50;3;4M", {"drag right 3,4 C"}},
    {"SgrWheelUp", "\033[<64;7;8M", {"wheel none up 7,8"}},
    {"SgrWheelDownWithShift", "\033[<69;7;8M", {"wheel none down 7,8 S"}},
    {"SgrShiftAltCtrl", "\033[<28;2;3M", {"press left 2,3 S C A"}},
    {"SgrAltRight", "\033[<10;5;6M", {"press right 5,6 A"}},
    {"SgrBeyondTheScreen", "\033[<0;200;60M", {"press left 200,60"}},
    {"SgrBetweenKeys", "a\033[<0;4;4Mb", {"key 97", "press left 4,4", "key 98"}},
    // X10: Esc [ M and three bytes; a release does not say which button.
    {"X10PressLeft", x10(0, 10, 5), {"press left 10,5"}},
    {"X10Release", x10(3, 10, 5), {"release none 10,5"}},
    {"X10PressRightWithCtrl", x10(18, 1, 25), {"press right 1,25 C"}},
    {"X10DragWithShift", x10(36, 9, 9), {"drag left 9,9 S"}},
    {"X10WheelDown", x10(65, 2, 2), {"wheel none down 2,2"}},
    {"X10WheelUpWithAlt", x10(72, 2, 2), {"wheel none up 2,2 A"}},
    {"X10ColumnPastAsciiBytes", x10(0, 100, 3), {"press left 100,3"}},
    {"X10BetweenKeys", "q" + x10(1, 6, 7) + "\r", {"key 113", "press middle 6,7", "key 13"}},
    // An Esc typed just before a report stays an Esc key; the report carries its own Alt.
    {"EscBeforeSgr", "\033\033[<0;1;1M", {"key 27", "press left 1,1"}},
    {"EscBeforeX10", "\033" + x10(0, 1, 1), {"key 27", "press left 1,1"}},
    // Malformed: dropped whole, what follows read as usual.
    {"SgrTwoFields", "\033[<0;10Mz", {"key 122"}},
    {"SgrEmptyField", "\033[<0;;5Mz", {"key 122"}},
    {"SgrFourFields", "\033[<0;1;2;3Mz", {"key 122"}},
    {"SgrNoDigits", "\033[<;;Mz", {"key 122"}},
    {"SgrWrongFinal", "\033[<0;1;2Hz", {"key 122"}},
    {"SgrColumnZero", "\033[<0;0;5Mz", {"key 122"}},
    {"SgrRowZero", "\033[<0;5;0mz", {"key 122"}},
    {"SgrMotionWithoutButton", "\033[<35;1;1Mz", {"key 122"}},
    {"SgrHorizontalWheel", "\033[<66;1;1Mz", {"key 122"}},
    {"SgrWheelRelease", "\033[<64;1;1mz", {"key 122"}},
    {"SgrExtraButton", "\033[<128;1;1Mz", {"key 122"}},
    {"SgrHugeNumber", "\033[<0;99999999;1Mz", {"key 122"}},
    {"SgrOverlong", "\033[<0;1;" + std::string(40, '1') + "Mz", {"key 122"}},
    {"SgrSecondLessThan", "\033[<0;<1;1Mz", {"key 122"}},
    {"X10ColumnZero", x10(0, 0, 5) + "z", {"key 122"}},
    {"X10ExtraButton", x10(128, 1, 1) + "z", {"key 122"}},
    // Cut short: by a control byte or an Esc, or by the end of what came.
    {"X10CutByEnter", "\033[M !\rz", {"key 13", "key 122"}},
    {"X10CutByEsc", "\033[M \033[A", {"key 328"}},
    {"SgrCutByEsc", "\033[<0;10\033[A", {"key 328"}},
    {"SgrCutByEnter", "\033[<0;10\r", {"key 13"}},
    {"SgrCutAtTheEnd", "\033[<0;10;5", {}},
    {"X10CutAtTheEnd", "\033[M !", {}},
    {"X10OnlyItsStart", "\033[M", {}},
};

struct Decode : ::testing::TestWithParam<Report> {};

} // namespace

TEST_P(Decode, GivesItsEvents) {
    const Report& r = GetParam();
    for (Family f : {Family::xterm, Family::rxvt, Family::linux})
        EXPECT_EQ(events(r.bytes, f), r.want) << "family " << int(f);
}

INSTANTIATE_TEST_SUITE_P(Mouse, Decode, ::testing::ValuesIn(reports),
                         [](const auto& i) { return std::string(i.param.name); });

// A report split across reads waits for its rest, wherever it is cut.
TEST(Mouse, AReportSplitAcrossReadsWaitsForItsRest) {
    for (const std::string& bytes : {std::string("\033[<34;12;7M"), x10(2, 12, 7)}) {
        Decoder d;
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            Event e;
            size_t used = 0;
            EXPECT_EQ(d.next(p, cut, false, e, used), Decoder::more) << cut;
        }
        Event e;
        size_t used = 0;
        ASSERT_EQ(d.next(p, bytes.size(), false, e, used), Decoder::mouse);
        EXPECT_EQ(used, bytes.size());
        EXPECT_EQ(e.m.x, 12);
        EXPECT_EQ(e.m.y, 7);
        EXPECT_EQ(e.m.button, MouseEv::right);
    }
}

// The key-only decoder swallows reports whole: none of their bytes comes out as a key.
TEST(Mouse, TheKeyDecoderSwallowsReportsWhole) {
    for (const std::string& bytes : {x10(0, 10, 5), x10(3, 33, 1), std::string("\033[<2;3;4m")}) {
        const std::string all = bytes + "k";
        Decoder d;
        std::vector<int> keys;
        size_t at = 0;
        while (at < all.size()) {
            KeyEv k;
            size_t used = 0;
            auto p = reinterpret_cast<const uint8_t*>(all.data()) + at;
            auto r = d.next(p, all.size() - at, true, k, used);
            ASSERT_GT(used, 0u);
            if (r == Decoder::key) keys.push_back(key_code(k));
            at += used;
        }
        EXPECT_EQ(keys, std::vector<int>{'k'});
    }
}

TEST(Mouse, TheScriptPlaysClicksDragsAndWheelsInOrder) {
    Script s;
    s.click(3, 4).key('a').drag(5, 6, MouseEv::right, SH_CTRL).wheel(7, 8, 1, SH_ALT);
    s.bytes("\033[<0;9;10M" + x10(3, 9, 10) + "\033[<0;9\r\033[<0;9"); // cut twice
    std::vector<std::string> got;
    EXPECT_FALSE(play([&] {
        for (;;) got.push_back(describe(kb_read_ev()));
    }));
    EXPECT_EQ(got, (std::vector<std::string>{"press left 3,4", "release left 3,4", "key 97",
                                             "drag right 5,6 C", "wheel none down 7,8 A",
                                             "press left 9,10", "release none 9,10", "key 13"}));
}

// Screens that read keys never see a mouse report, never wait on one, never block on one.
TEST(Mouse, TheKeyReadersPassOverReports) {
    Script s;
    s.click(1, 1).key('a').wheel(2, 2, -1).idle(1000).key('b').press(3, 3);
    EXPECT_EQ(key_code(kb_read()), 'a');
    EXPECT_FALSE(kb_hit()); // only the wheel waits, and it is taken away
    EXPECT_FALSE(kb_wait(500));
    EXPECT_EQ(clk_us(), 500);
    EXPECT_TRUE(kb_wait(10'000));
    EXPECT_EQ(clk_us(), 1000);
    EXPECT_EQ(key_code(kb_read()), 'b');
    EXPECT_FALSE(kb_nap(5000)); // the press does not cut a pause short
    EXPECT_EQ(clk_us(), 5000);
    EXPECT_TRUE(s.done());
}
