#include "platform/base/Cp1252.h"

#include <QString>
#include <gtest/gtest.h>

using namespace platform::base;

TEST(Cp1252, EveryByteRoundTripsThroughUtf16AndQString)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(utf16ToCp1252(cp1252ToUtf16(all)), all);
    EXPECT_EQ(qstringToCp1252(cp1252ToQString(all)), all);
}

TEST(Cp1252, MapsTheHighControlsAndTheUndefinedBytes)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        { 0x41, u'A' },
        { 0x80, 0x20AC },
        { 0x81, 0x0081 },
        { 0x8D, 0x008D },
        { 0x8F, 0x008F },
        { 0x90, 0x0090 },
        { 0x92, 0x2019 },
        { 0x96, 0x2013 },
        { 0x9D, 0x009D },
        { 0x9F, 0x0178 },
        { 0xA0, 0x00A0 },
        { 0xE9, 0x00E9 },
        { 0xFF, 0x00FF },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252ToUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(unicodeToCp1252(c.unicode)), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks)
{
    // U+0080 has no byte (0x80 is the euro sign); a character outside the BMP is one "?".
    EXPECT_EQ(utf16ToCp1252(u"a\u0080b\u4E2Dc\U0001F600d"), "a?b?c?d");
    EXPECT_EQ(qstringToCp1252(QString::fromUtf8("\xE2\x82\xAC 5")), "\x80 5");
}

// Lower-casing agrees with Unicode's for every byte whose lower-case letter the code page has;
// the others (µ, ß, ÿ have none in upper case; × is no letter) stay.
TEST(Cp1252, LowerCasesTheLettersTheCodePageHasInBothCases)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const QChar lower = QChar(cp1252ToUnicode(byte)).toLower();
        auto expected = static_cast<unsigned char>(unicodeToCp1252(lower.unicode()));
        if (expected == '?' && byte != '?')
            expected = byte;
        EXPECT_EQ(cp1252ToLower(byte), expected) << b;
    }
    EXPECT_EQ(cp1252ToLower(0xD7), 0xD7);
    EXPECT_EQ(cp1252ToLower(0xC9), 0xE9);
    EXPECT_EQ(cp1252ToLower(0x9F), 0xFF);
}
