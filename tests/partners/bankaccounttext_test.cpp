// Bank account numbers: the editor's layouts split and joined back, and the Czech
// modulo-11 check, as tables.

#include "partners/bankaccounttext.h"

#include <gtest/gtest.h>

using namespace qiro::partners;

TEST(BankAccountText, LayoutsSplitAndJoinBack)
{
    // The expected list has one entry for each field of the layout, with empty strings for groups
    // the text lacks: three for CZ, HU and DE, six for SK and RO. The joined text has its own
    // column because the round trip is not always exact: the DE row gains a dash, while the HU row
    // with an empty third group gains none.
    const struct
    {
        const char *locality, *text;
        QStringList fields;
        const char *joined;
    } cases[] = {
        {"CZ", "19-123/0800", {"19-123", "0800", ""}, "19-123/0800"},
        {"CZ", "123/0800-77", {"123", "0800", "77"}, "123/0800-77"},
        {"SK", "SK31 1200 0000 1987 4263 7541", {"SK31", "1200", "0000", "1987", "4263", "7541"},
         "SK31 1200 0000 1987 4263 7541"},
        {"RO", "RO49 AAAA", {"RO49", "AAAA", "", "", "", ""}, "RO49 AAAA"},
        {"HU", "11773016-11111018", {"11773016", "11111018", ""}, "11773016-11111018"},
        {"HU", "11773016-11111018-00000000", {"11773016", "11111018", "00000000"}, "11773016-11111018-00000000"},
        // An empty second group still leaves the dash after the first.
        {"DE", "12345676", {"12345676", "", ""}, "12345676-"},
    };
    for (const auto &c : cases) {
        const TBankAccountLayout layout = BankAccountLayout(QString::fromLatin1(c.locality));
        const QStringList fields = SplitBankAccount(layout, QString::fromLatin1(c.text));
        EXPECT_EQ(fields, c.fields) << c.text;
        EXPECT_EQ(JoinBankAccount(layout, fields), QString::fromLatin1(c.joined)) << c.text;
    }
}

TEST(BankAccountText, CheckDigits)
{
    // The weights run 1, 2, 4 from the last digit: 19 gives 9 + 2 = 11 and 123 gives 3 + 4 + 4 =
    // 11, both divisible by 11, but 124 gives 12. An empty part passes because an account may have
    // no prefix.
    const struct
    {
        bool (*check)(const QString &);
        const char *text;
        bool valid;
    } cases[] = {
        {&CheckCzAccountPart, "19", true},   // weighted sum 11
        {&CheckCzAccountPart, "123", true},  // 11
        {&CheckCzAccountPart, "124", false}, // 12
        {&CheckCzAccountPart, "", true},     // no prefix
        {&CheckCzAccountPart, "12a", false},
        {&CheckCzAccountPart, "12345678901", false}, // longer than ten digits
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.check(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(BankAccountText, CzechFirstPartSplitsAtItsFirstDash)
{
    QString prefix, number;
    SplitCzAccountFirstPart(QStringLiteral("19-123"), prefix, number);
    EXPECT_EQ(prefix, QStringLiteral("19"));
    EXPECT_EQ(number, QStringLiteral("123"));
    // The variables are reused on purpose: the prefix still holds 19 from the call above, so a
    // split without a dash has to clear it.
    SplitCzAccountFirstPart(QStringLiteral("123"), prefix, number);
    EXPECT_TRUE(prefix.isEmpty());
    EXPECT_EQ(number, QStringLiteral("123"));
}
