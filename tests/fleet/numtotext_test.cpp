// Numbers in words from a language's number-word table: exact entries, compound-ten
// patterns, the fall-back to the plain tens word, groups joined by hyphens, and the
// language file's own Hungarian table.

#include "fleet/core/numtotext.h"

#include "base/langtext.h"
#include "fleet/projects/petrolcommon.h"
#include "languagefilescope.h"

#include <gtest/gtest.h>

namespace {

using qiro::fleet::EConvertError;
using qiro::fleet::SetNumTextTableClass;
using qiro::fleet::TNumTextTable;
using qiro::fleet::TNumToText;

class TextTable : public TNumTextTable
{
public:
    explicit TextTable(QString text) : m_text(std::move(text)) {}
    void Load() override
    {
        LoadFromCommaText(m_text, [this](int index) { failedAt = index; });
    }
    QString m_text;
    int failedAt = -1;
};

void UseTable(const QString &text)
{
    SetNumTextTableClass([text] { return std::make_unique<TextTable>(text); });
}

class NumToTextTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetNumTextTableClass([] { return std::make_unique<TNumTextTable>(); });
    }
};

TEST_F(NumToTextTest, WordsFollowTheTable)
{
    // Words of a made-up language, one letter group per value, so that every piece shows.
    UseTable(QStringLiteral("-1=neg 0=nul 1=a 2=b 3=c 5=e 10=t 1x=tn 12=twelve 20=w 2x=wn 30=h 100=hu 1000=k "
                            "1000000=m 1000000000=g 2=bb"));
    struct Case
    {
        qint64 value;
        const char *words;
    };
    const Case cases[] = {
        {0, "nul"},
        {-5, "nege"},
        {25, "wne"},    // the pattern of the twenties, then the unit
        {20, "w"},      // the exact twenty alone
        {35, "he"},     // no pattern for the thirties: the plain tens word and the unit
        {12, "twelve"}, // an exact entry wins over the pattern, without a unit word
        {15, "tne"},
        {1000, "ak"},         // no trailing hyphen for the empty lower group
        {1000500, "am-ehu"},  // the empty thousands group adds nothing
        {2315, "bbk-chutne"}, // the later of two entries for one value is used
    };
    for (const Case &c : cases)
        EXPECT_EQ(TNumToText::Convert(c.value), QString::fromUtf8(c.words)) << c.value;
}

TEST_F(NumToTextTest, MissingAndBrokenTables)
{
    // No words at all: empty, no error.
    UseTable(QString());
    EXPECT_EQ(TNumToText::Convert(345), QString());
    // A value neither an exact, a pattern nor a plain tens entry names.
    UseTable(QStringLiteral("1=a 5=e"));
    EXPECT_THROW(TNumToText::Convert(45), EConvertError);
    // A key of the single letter x is the pattern of 0..9 (stored as 1).
    qiro::fleet::TNumTextEntry entry;
    TNumTextTable::ParseEntry(QStringLiteral("x = pre"), entry);
    EXPECT_EQ(entry.Value, 1);
    EXPECT_EQ(entry.Kind, 1);
    EXPECT_EQ(entry.Word, QStringLiteral("pre"));
    // An entry whose value is no number stops the load there; the rest stay empty.
    TextTable broken(QStringLiteral("1=a 2b=x 3=c"));
    broken.Load();
    EXPECT_EQ(broken.failedAt, 1);
    ASSERT_EQ(broken.Entries.size(), 3);
    EXPECT_EQ(broken.Entries.at(0).Word, QStringLiteral("a"));
    EXPECT_TRUE(broken.Entries.at(2).Word.isEmpty());
}

TEST_F(NumToTextTest, TheHungarianTableOfTheLanguageFile)
{
    choosertest::LanguageFileScope language(0);
    qiro::fleet::InstallPetrolNumberWords();
    struct Case
    {
        qint64 value;
        const char *words;
    };
    const Case cases[] = {{0, "nulla"},
                          {17, "tizenhét"},
                          {40, "negyven"},
                          {2322, "kétezer-háromszázhuszonkét"},
                          {1000500, "egymillió-ötszáz"},
                          {-61, "mínuszhatvanegy"},
                          {-2147483648LL,
                           "mínuszkétmilliárd-egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-"
                           "hatszáznegyvennyolc"}};
    for (const Case &c : cases)
        EXPECT_EQ(TNumToText::Convert(c.value), QString::fromUtf8(c.words)) << c.value;
}

} // namespace
