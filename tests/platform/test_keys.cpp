// The key decoder against the sequences each terminal family sends.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pc;

namespace {

// Decodes a whole byte string as if nothing more came after it.
std::vector<int> codes(Family f, const std::string& bytes) {
    Decoder d(f);
    std::vector<int> out;
    size_t at = 0;
    while (at < bytes.size()) {
        KeyEv k;
        size_t used = 0;
        auto p = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
        auto r = d.next(p, bytes.size() - at, false, k, used);
        if (r == Decoder::more) r = d.next(p, bytes.size() - at, true, k, used);
        EXPECT_NE(r, Decoder::more);
        EXPECT_GT(used, 0u);
        if (r == Decoder::key) out.push_back(key_code(k));
        at += used;
    }
    return out;
}

struct Row {
    Family fam;
    const char* bytes;
    int code;
};

constexpr Family X = Family::xterm, R = Family::rxvt, L = Family::linux;

// Every key the program tests, in each family's own sequences.
const Row table[] = {
    // plain keys, the same everywhere
    {X, "\x7f", 8},
    {X, "\x08", 8},
    {X, "\t", 9},
    {X, "\r", 13},
    {X, " ", 32},
    // xterm and tmux/screen: normal and application cursor modes, CSI modifiers
    {X, "\033OP", 315},
    {X, "\033[20~", 323},
    {X, "\033[21~", 324},
    {X, "\033[H", 327},
    {X, "\033OH", 327},
    {X, "\033[1~", 327},
    {X, "\033[A", 328},
    {X, "\033OA", 328},
    {X, "\033[5~", 329},
    {X, "\033[D", 331},
    {X, "\033[C", 333},
    {X, "\033OC", 333},
    {X, "\033[F", 335},
    {X, "\033OF", 335},
    {X, "\033[4~", 335},
    {X, "\033[B", 336},
    {X, "\033[6~", 337},
    {X, "\033[2~", 338},
    {X, "\033[3~", 339},
    {X, "\033[1;3P", 360},
    {X, "\033[6;5~", 374},
    {X, "\033[5;5~", 388},
    {X, "\033[1;2A", 728},
    {X, "\033[1;2D", 731},
    {X, "\033[1;2C", 733},
    {X, "\033[1;2B", 736},
    {X, "\033[2;2~", 738},
    {X, "\033[3;2~", 739},
    {X, "\033[1;5C", 372},
    {X, "\033[1;6C", 372}, // Ctrl+Shift+Right is not a Shift key
    {X, "\033[1;3C", 413},
    {X, "\033O2A", 728},
    {X, "\033[Z", 271},
    {X, "\033[11~", 315},
    {X, "\033[15~", 319},
    {X, "\033[23~", 389},
    {X, "\033[24~", 390},
    {X, "\033[25~", 340},
    {X, "\033[15;2~", 344},
    {X, "\033[15;5~", 354},
    {X, "\033[1;5P", 350},
    // VT220: the editing keypad's Find and Select are Home and End
    {X, "\033[1~", 327},
    {X, "\033[4~", 335},
    {X, "\033[17~", 320},
    // rxvt
    {R, "\033[11~", 315},
    {R, "\033[20~", 323},
    {R, "\033[21~", 324},
    {R, "\033[7~", 327},
    {R, "\033[8~", 335},
    {R, "\033[5~", 329},
    {R, "\033[6~", 337},
    {R, "\033[2~", 338},
    {R, "\033[3~", 339},
    {R, "\033OA", 328},
    {R, "\033\033[11~", 360},
    {R, "\033[6^", 374},
    {R, "\033[5^", 388},
    {R, "\033[a", 728},
    {R, "\033[d", 731},
    {R, "\033[c", 733},
    {R, "\033[b", 736},
    {R, "\033[2$", 738},
    {R, "\033[3$", 739},
    {R, "\033Oc", 372},
    {R, "\033\033[C", 413},
    {R, "\033[25~", 342},
    {R, "\033[11^", 350},
    {R, "\033[7$", 327},
    // Linux console
    {L, "\033[[A", 315},
    {L, "\033[[E", 319},
    {L, "\033[20~", 323},
    {L, "\033[21~", 324},
    {L, "\033[1~", 327},
    {L, "\033[4~", 335},
    {L, "\033[25~", 340},
    {L, "\033[A", 328},
    {L, "\033[1;3P", 360}, // what tmux sends when the inner terminal is "linux"
};

} // namespace

TEST(Keys, EveryFamilySequenceGivesItsCode) {
    for (const Row& r : table) {
        auto got = codes(r.fam, r.bytes);
        std::string shown;
        for (char c : std::string(r.bytes))
            shown += c == 27 ? std::string("ESC") : std::string(1, c);
        ASSERT_EQ(got.size(), 1u) << shown;
        EXPECT_EQ(got[0], r.code) << shown << " family " << int(r.fam);
    }
}

TEST(Keys, UnknownSequencesAreSwallowedWhole) {
    // Nothing of a sequence the program does not know may come out as keys, and what
    // follows it is read as usual.
    EXPECT_EQ(codes(X, "\033[99z"
                       "a"),
              std::vector<int>{'a'});
    EXPECT_EQ(codes(X, "\033[?1;2c"
                       "\033[A"),
              std::vector<int>{328});
    EXPECT_EQ(codes(X, "\033[<0;12;5M"
                       "b"),
              std::vector<int>{'b'});
    EXPECT_EQ(codes(X, "\033O~"
                       "c"),
              std::vector<int>{'c'});
    EXPECT_EQ(codes(X, "\033[1;2"), std::vector<int>{}); // cut short
}

TEST(Keys, LoneEscAndAltLetters) {
    Decoder d;
    KeyEv k;
    size_t used = 0;
    const uint8_t esc[] = {27};
    EXPECT_EQ(d.next(esc, 1, false, k, used), Decoder::more); // might be a sequence
    ASSERT_EQ(d.next(esc, 1, true, k, used), Decoder::key);   // the wait is over: it is Esc
    EXPECT_EQ(key_code(k), 27);
    EXPECT_EQ(k.sc, 1); // the Esc the simplex polls for is scan code 1, character 27
    // Alt+letter is Esc and then the letter; Esc Esc is two Esc keys.
    EXPECT_EQ(codes(X, "\033x"), (std::vector<int>{27, 'x'}));
    EXPECT_EQ(codes(X, "\033\033"), (std::vector<int>{27, 27}));
    EXPECT_EQ(codes(X, "\033[A\033"), (std::vector<int>{328, 27}));
}

TEST(Keys, Utf8TypingGivesCp866Codes) {
    EXPECT_EQ(codes(X, "жЖяЁ"), (std::vector<int>{0xA6, 0x86, 0xEF, 0xF0}));
    EXPECT_EQ(codes(X, "€a"), std::vector<int>{'a'}); // no CP866 form: ignored
    EXPECT_EQ(codes(X, "\xff"
                       "b"),
              std::vector<int>{'b'});
    // A character split across reads waits for its rest.
    Decoder d;
    KeyEv k;
    size_t used;
    const uint8_t half[] = {0xD0};
    EXPECT_EQ(d.next(half, 1, false, k, used), Decoder::more);
}

TEST(Keys, ShiftRuleOfTheKeyCode) {
    // +400 only with exactly one Shift key, and only for the six keys that have it.
    EXPECT_EQ(key_code({0, 77, SH_LSHIFT}), 733);
    EXPECT_EQ(key_code({0, 77, SH_RSHIFT}), 733);
    EXPECT_EQ(key_code({0, 77, SH_LSHIFT | SH_RSHIFT}), 333);
    EXPECT_EQ(key_code({0, 77, SH_LSHIFT | SH_CTRL}), 333);
    EXPECT_EQ(key_code({0, 71, SH_LSHIFT}), 327);
    EXPECT_EQ(key_code({'a', 30, SH_LSHIFT}), 'a');
    EXPECT_EQ(key_code({0, 116, SH_CTRL | SH_LSHIFT}), 372);
    for (int c : {8, 13, 27, int('z'), 0xA6, 315, 333, 374, 728, 739})
        EXPECT_EQ(key_code(key_of(c)), c);
}

TEST(Keys, ConsoleShiftStateRederivesTheKey) {
    EXPECT_EQ(key_code(remod(key_of(333), SH_LSHIFT)), 733);
    EXPECT_EQ(key_code(remod(key_of(333), SH_CTRL)), 372);
    EXPECT_EQ(key_code(remod(key_of(337), SH_CTRL)), 374);
    EXPECT_EQ(key_code(remod(key_of(315), SH_ALT)), 360);
}
