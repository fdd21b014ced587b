#include "base/cp1250.h"

#include <gtest/gtest.h>

TEST(Cp1250, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp1250ToUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(UnicodeToCp1250(text), all);
    EXPECT_TRUE(IsCp1250Representable(text));
}

TEST(Cp1250, MapsCentralEuropeanLetters)
{
    struct Case
    {
        uchar byte;
        char16_t ch;
    };
    const Case cases[] = {
        {0x80, u'€'}, {0x8A, u'Š'}, {0xA5, u'Ą'}, {0xC1, u'Á'}, {0xD5, u'Ő'},
        {0xDB, u'Ű'}, {0xE9, u'é'}, {0xF5, u'ő'}, {0xFB, u'ű'}, {0x9E, u'ž'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(Cp1250ToUnicode(QByteArray(1, char(c.byte))), QString(QChar(c.ch)));
        EXPECT_EQ(UnicodeToCp1250(QString(QChar(c.ch))), QByteArray(1, char(c.byte)));
    }
}

TEST(Cp1250, ReplacesWhatTheCodePageLacks)
{
    // ñ is not in the code page; an emoji (a surrogate pair) is one character.
    EXPECT_EQ(UnicodeToCp1250(QStringLiteral("añb")), QByteArray("a?b"));
    EXPECT_EQ(UnicodeToCp1250(QString::fromUtf8("x\xF0\x9F\x98\x80y"), '#'), QByteArray("x#y"));
    EXPECT_FALSE(IsCp1250Representable(QStringLiteral("ñ")));
}

TEST(Cp1250, Utf8Validity)
{
    struct Case
    {
        const char *bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9", true},          // é
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x98\x80", true},  // emoji
        {"\xE9", false},             // é in Windows-1250
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\x80", false},             // lone continuation
        {"\xE2\x82", false},         // cut short
        // Runs of ASCII long enough to be checked eight bytes at a time, around the others.
        {"abcdefgh", true},
        {"abcdefgh12345678\xC3\xA9" "abcdefgh1", true},
        {"abcdefgh1234567\xE9", false},
        {"abcdefg\xE9" "12345678", false},
        {"abcdefgh12345678\xC3", false},
        {"abcdefgh\x80" "abcdefgh", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(IsValidUtf8(QByteArray(c.bytes)), c.valid);
    }
    // A file's worth: the check goes by blocks, and a fault is found in any of them, also
    // a sequence split across two blocks or cut off by the end.
    const QByteArray text =
        QByteArray("\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p;").repeated(300);
    EXPECT_TRUE(IsValidUtf8(text));
    for (const qsizetype at : {qsizetype(0), qsizetype(63), qsizetype(64), qsizetype(1000), text.size() - 1}) {
        SCOPED_TRACE(at);
        QByteArray broken = text;
        broken[at] = '\xE9';
        EXPECT_FALSE(IsValidUtf8(broken));
    }
    EXPECT_FALSE(IsValidUtf8(text + "\xC5"));
}

TEST(Cp1250, DecodesUtf8ElseCp1250)
{
    EXPECT_EQ(DecodeUtf8OrCp1250(QByteArray("\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91")),
              QStringLiteral("árvíztűrő"));
    EXPECT_EQ(DecodeUtf8OrCp1250(QByteArray("\xE1rv\xEDzt\xFBr\xF5")), QStringLiteral("árvíztűrő"));
    EXPECT_EQ(DecodeUtf8OrCp1250(QByteArray("\xEF\xBB\xBFkey=\xC3\xA9")), QStringLiteral("key=é"));
}
