// Code page 866 against the C library's own conversion tables.
#include "platform/cp866.h"

#include <gtest/gtest.h>

#include <iconv.h>

TEST(Cp866, EveryByteRoundTrips) {
    for (int b = 1; b < 256; ++b) {
        std::string one(1, char(b));
        EXPECT_EQ(cp::from_utf8(cp::to_utf8(one)), one) << b;
        EXPECT_EQ(cp::from_uni(cp::glyph[b]), b);
    }
    // The picture glyphs of the control bytes read back as those bytes, but text keeps its
    // control characters as they are.
    EXPECT_EQ(cp::from_uni(U'☺'), 1);
    EXPECT_EQ(cp::to_utf8("\n\r"), "\n\r");
    EXPECT_EQ(cp::glyph[0], U' ');
}

TEST(Cp866, UpperHalfMatchesTheSystemTable) {
    iconv_t cd = iconv_open("UTF-8", "CP866");
    ASSERT_NE(cd, iconv_t(-1));
    for (int b = 0x80; b < 256; ++b) {
        char in[1] = {char(b)}, out[8];
        char* ip = in;
        char* op = out;
        size_t il = 1, ol = sizeof out;
        ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1)) << b;
        EXPECT_EQ(std::string(out, size_t(op - out)), cp::to_utf8(std::string(1, char(b)))) << b;
    }
    iconv_close(cd);
}

TEST(Cp866, LiteralsAreConvertedAtCompileTime) {
    constexpr const char* s = "Сообщения"_cp;
    EXPECT_STREQ(s, "\x91\xAE\xAE\xA1\xE9\xA5\xAD\xA8\xEF");
    // Latin look-alikes stay Latin.
    EXPECT_EQ(static_cast<unsigned char>("Pешение"_cp[0]), 'P');
    EXPECT_STREQ("╔═╗"_cp, "\xC9\xCD\xBB");
}

TEST(Cp866, Utf8Detection) {
    EXPECT_TRUE(cp::is_utf8_text("Цена"));
    EXPECT_FALSE(cp::is_utf8_text("plain"));
    EXPECT_FALSE(cp::is_utf8_text("\x96\xA5\xAD\xA0")); // the same word in CP866
    EXPECT_EQ(cp::from_utf8("a€b"), "a?b");
}
