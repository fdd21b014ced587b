// The REACT element helpers on the values that matter (service characters, limits,
// rounding, zero amounts, the two date formats) and the REACT data module's tables.

#include "interfaces/ford/react/edifactdm.h"
#include "interfaces/ford/react/edifacthelpers.h"

#include "../support/formatscope.h"
#include "base/exception.h"
#include "rpc/memtable.h"

#include <gtest/gtest.h>

namespace {

using namespace qiro::ford;

// Service characters become "_", control characters become blanks, and a CR LF pair gives one
// blank. Blanks around a text stay, but a text of nothing but white space becomes empty.
TEST(EdifactHelpers, SafeText)
{
    // The literals with control characters are split because a hex escape takes in all hex digits
    // that follow: "\x01b" in one piece would be a single character.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a'b+c:d?e"), QStringLiteral("a_b_c_d_e")},
        {QStringLiteral("  Kovács Béla  "), QStringLiteral("  Kovács Béla  ")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral(" \t\r\n"), QString()},
        {QStringLiteral("sor1\r\nsor2"), QStringLiteral("sor1 sor2")},
        // A line pasted with a TAB, or with another control character: blanks.
        {QStringLiteral("Kuga\tTitanium"), QStringLiteral("Kuga Titanium")},
        {QStringLiteral("a\x01" "b\x1b" "c\x7f"), QStringLiteral("a b c ")},
        {QString(), QString()},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(EdifactSafeText(text), expected) << text.toStdString();
}

TEST(EdifactHelpers, AmountsAndLimits)
{
    // Stays in force for the whole test, so each text below is produced under Hungarian number
    // formats.
    qiro::test::HungarianFormatScope hungarian; // a decimal comma must not reach the texts
    struct Case
    {
        int intDigits, decimals;
        bool divide;
        double value;
        const char *text;
    };
    // 1234.56 divided by 1000 is 1.23456 and is written 1.23. A value too large becomes the
    // largest that fits: 123456.78 with 4 digits gives 9999.99, and -12345 with 3 gives -99, as
    // the sign uses one place. Zero, or what rounds to it like -0.004, is ten zeros. With 0 digits
    // the value is neither limited nor rounded. 1.005 must give 1.01 although its binary form lies
    // slightly below.
    const Case cases[] = {
        {7, 2, false, 0, "0000000000"},      {7, 2, true, 1234.56, "1.23"},   {3, 0, false, -12345, "-99"},
        {4, 2, false, 123456.78, "9999.99"}, {7, 2, false, 1234.5, "1234.5"}, {7, 2, false, -0.004, "0000000000"},
        {0, 0, false, 12345678.125, "12345678.125"}, {1, 0, false, -5, "-5"}, {7, 2, false, 1.005, "1.01"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatEdifactAmount(c.intDigits, c.decimals, c.divide, c.value), QString::fromLatin1(c.text))
            << c.value;
        // The numeric form must equal what the text says, so sums built from it agree with the
        // amounts written.
        EXPECT_DOUBLE_EQ(EdifactAmountValue(c.intDigits, c.decimals, c.divide, c.value),
                         QString::fromLatin1(c.text).toDouble());
    }
    // With no digit left after the sign, the value comes back unlimited.
    EXPECT_DOUBLE_EQ(LimitToDigits(1, 2, -123.4), -123.4); // the sign leaves no room
    EXPECT_DOUBLE_EQ(LimitToDigits(3, 0, -123.4), -99);
    EXPECT_DOUBLE_EQ(LimitToDigits(2, 1, 0.5), 0.5);
}

// The value is rounded to a whole number, half to even, then written in hundredths and padded with
// blanks on the left: 2.5 gives 2 and "   200", 3.5 gives 4 and "   400". A result wider than the
// field, such as 9876500 in 6 places, is not cut.
TEST(EdifactHelpers, WholeAmountPadded)
{
    const std::pair<double, QString> cases[] = {
        {2.5, QStringLiteral("   200")},   {3.5, QStringLiteral("   400")},  {1234.4, QStringLiteral("123400")},
        {98765.0, QStringLiteral("9876500")}, {-2.5, QStringLiteral("  -200")},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(FormatWholeAmountPadded(6, value), text) << value;
}

TEST(EdifactHelpers, DateSegments)
{
    const TDateTime when = qiro::ToDateTime(QDateTime(QDate(2024, 1, 5), QTime(7, 5, 59)));
    EXPECT_EQ(FormatDTMSegment(137, QStringLiteral("DTM"), 102, when), QStringLiteral("DTM+137:20240105:102'"));
    // Format 203 adds hours and minutes; the 59 seconds are dropped, not rounded up to 07:06.
    EXPECT_EQ(FormatDTMSegment(356, QStringLiteral("DTM"), 203, when), QStringLiteral("DTM+356:202401050705:203'"));
    // The missing date is tested before the qualifier, so the unknown 101 raises no error here but
    // does below.
    EXPECT_EQ(FormatDTMSegment(137, QStringLiteral("DTM"), 101, NoDate), QString());
    // A year below 1000 is filled up to four digits, which keeps the text at eight characters.
    EXPECT_EQ(FormatDateCCYYMMDD(qiro::ToDateTime(QDate(987, 3, 4))), QStringLiteral("09870304"));
    try {
        FormatDTMSegment(137, QStringLiteral("DTM"), 101, when);
        FAIL() << "no error for qualifier 101";
    } catch (const Exception &e) {
        // The blank at the end belongs to the message.
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid Date/time/period format qualifier: 101 "));
    }
}

TEST(EdifactDataModule, TablesAreDefinedEmptyAndTakeRecords)
{
    TedifactDM dm;
    DefineREACTSRTables(dm);
    const QList<TZMemTable *> tables = dm.Tables();
    // Column counts in the order of Tables(). A new table needs its entry at the same position,
    // since the loop below runs over the tables.
    const int columns[] = {84, 21, 8, 8, 7, 10, 6, 5, 7};
    for (int i = 0; i < tables.size(); ++i)
        EXPECT_EQ(tables[i]->FieldCount(), columns[i]) << i;
    // The column name ends in the middle of a word, and lookups by name must use exactly this
    // spelling.
    EXPECT_EQ(dm.mtREACTSR_VehicleData_Record->Fields(11)->FieldName(), QStringLiteral("VehicleOdometerReadingQualifi"));
    EXPECT_EQ(dm.mtREACTSR_WorkshopCommentsLine_Record->FieldByName(QStringLiteral("CommentLine3"))->Size(), 1024);

    TREACTSR_LabourLine_Record labour;
    labour.InvoiceDate = qiro::ToDateTime(QDate(2024, 1, 5));
    labour.InvoiceNumber = "SZ-2024/117";
    labour.LabourCode = "FA1234";
    labour.Quantity = 1.5;
    dm.AddLabourLine(*dm.mtREACTSR_LabourLine_Record, labour);
    TREACTSR_VehicleData_Record vehicle;
    vehicle.InvoiceNumber = "not stored";
    vehicle.VehicleIdentificationNumber = "WF0XXXGCDX1234567";
    dm.AddVehicleDataRecord(*dm.mtREACTSR_VehicleData_Record, vehicle);
    EXPECT_EQ(dm.mtREACTSR_LabourLine_Record->RecordCount(), 1);
    EXPECT_EQ(dm.mtREACTSR_LabourLine_Record->FieldByName(QStringLiteral("InvoiceNumber"))->AsString(),
              QStringLiteral("SZ-2024/117"));

    // Reading a row back goes by the same names; texts come back safe.
    dm.mtREACTSR_LabourLine_Record->Edit();
    // Written straight into the row with its "+", so that the replacement seen below can only come
    // from reading it back.
    dm.mtREACTSR_LabourLine_Record->FieldByName(QStringLiteral("Description"))->SetValue(QStringLiteral("Olaj+szűrő"));
    dm.mtREACTSR_LabourLine_Record->Post();
    TREACTSR_LabourLine_Record back;
    dm.ReadLabourLine(*dm.mtREACTSR_LabourLine_Record, back);
    EXPECT_EQ(back.LabourCode, QByteArray("FA1234"));
    // Reading replaces "+" with "_" and turns the text into single-byte characters: ű is FB and ő
    // is F5.
    EXPECT_EQ(back.Description, QByteArray("Olaj_sz\xfbr\xf5"));
    EXPECT_DOUBLE_EQ(back.Quantity, 1.5);
    EXPECT_DOUBLE_EQ(back.InvoiceDate, labour.InvoiceDate);
    // A row without one of the record's fields raises.
    TREACTSR_PartsLine_Record parts;
    // The labour table lacks columns that a parts record needs; reading must raise and not leave
    // them quietly empty.
    EXPECT_ANY_THROW(dm.ReadPartsLine(*dm.mtREACTSR_LabourLine_Record, parts));

    // Defining again empties every table.
    DefineREACTSRTables(dm);
    for (TZMemTable *table : dm.Tables())
        EXPECT_EQ(table->RecordCount(), 0);
    // After the second definition the tables must still accept rows, not merely be empty.
    dm.AddLabourLine(*dm.mtREACTSR_LabourLine_Record, labour);
    EXPECT_EQ(dm.mtREACTSR_LabourLine_Record->RecordCount(), 1);
}

} // namespace
