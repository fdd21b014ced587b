// The Czech Hyundai claim file: every record type as the importer reads it, a file read
// back into the same claim, the number rules (right-aligned, blank when zero, halves to
// even) and the refusals: a number wider than its field, a short line, a text in a
// number's place.

#include "serviceadmin/core/hyundaiclaim.h"

#include "base/exception.h"

#include <gtest/gtest.h>

using namespace qiro::serviceadmin;

namespace {

// Fills enough of a claim to give one record of each type and two of the part type. The expected
// records below are spelled out from these values, so a change here has to be repeated there.
TCzClaim claim()
{
    TCzClaim c;
    c.dealerNumber = QStringLiteral("12345");
    c.dealerClaimNumber = QStringLiteral("MUN2026014");
    c.plate = QStringLiteral("1AB2345");
    c.owner = QStringLiteral("Novák Jan");
    c.vehicleType = QStringLiteral("I30");
    c.odometer = 45678;
    c.vin = QStringLiteral("TMAD381UAEJ123456");
    c.engineNumber = QStringLiteral("G4FG1234");
    c.saleDate = QDate(2024, 3, 1);
    c.repairDate = QDate(2026, 5, 15);
    c.installDate = QDate(2025, 1, 10);
    c.odometerAtInstall = 30000;
    c.dealerOriginalClaim = QStringLiteral("A12");
    c.foreignCar = true;
    c.lineText = QStringLiteral("Výměna ložiska");
    c.defectState = QStringLiteral("A");
    c.partName = QStringLiteral("Ložisko");
    c.partCount = 2;
    c.partNumber = QStringLiteral("51720-2H000");
    c.claimType = QStringLiteral("W");
    c.pwa = QStringLiteral("P1");
    c.importerAuthorisation = QStringLiteral("AUTH9");
    c.damageCode = QStringLiteral("D1");
    c.defectCode = QStringLiteral("C22");
    c.repeated = true;
    c.amount = 1234.56;
    // The second part has no name and no amount, which covers the blank form of both fields.
    c.parts << TCzClaimPart{QStringLiteral("51720-2H000"), QStringLiteral("Ložisko"), 2, 1, 250.5}
            << TCzClaimPart{QStringLiteral("9999"), QString(), 1, 2, 0};
    // These values exercise the scaling: the amount 320.4 is written in hundredths as 32040, while
    // the hours go out in tenths and lose their last digit.
    c.labour << TCzClaimLabour{QStringLiteral("1107A"), QStringLiteral("L1"), 1.25, 1, 320.4, 1};
    // A cost is written in whole units, so 1500.4 becomes 1500 in its field.
    c.costs << TCzClaimCost{QStringLiteral("Odtah"), QStringLiteral("T1"), QStringLiteral("OP-1"), QString(), 1500.4, 1};
    c.notes << TCzClaimNote{QStringLiteral("Zákazník slyší hluk"), QDate(2026, 5, 14)};
    return c;
}

// Blanks for the unfilled columns of a record; the count is the width of the field or of the gap.
QString b(int n)
{
    return QString(n, u' ');
}

TEST(CzHyundaiClaim, EveryRecordTypeIsWrittenAsTheImporterReadsIt)
{
    // Each record begins with the five-character dealer number and the ten-character claim number.
    // With the two-digit record type after them, the data starts at offset 17.
    const QString start = QStringLiteral("12345MUN2026014");
    const QStringList expected{
        start + "01" + "1AB2345  " + QStringLiteral("X").leftJustified(25) + QStringLiteral("X").leftJustified(20) +
            QStringLiteral("X").leftJustified(15) + "X     " + "I30   " + " 45678" + "TMAD381UAEJ123456" +
            QStringLiteral("G4FG1234").leftJustified(21) + b(10) + "01.03.2024" + "15.05.2026" + b(10) + "10.01.2025" +
            "30000 " + "A12   " + " " + b(6) + b(2) + "F" + b(2),
        start + "11" + QStringLiteral("Výměna ložiska").leftJustified(60) + "A" + b(4) + QStringLiteral("Ložisko").leftJustified(15) +
            "  2" + b(11) + b(3) + b(5) + QStringLiteral("51720-2H000").leftJustified(18) + "W" + b(10) + "AUTH9      " +
            "2" + "P1" + b(13) + "D1 " + "C22" + b(3) + b(3) + b(2) + "R" + "   123456" + b(31),
        start + "21" + QStringLiteral("51720-2H000").leftJustified(18) + QStringLiteral("Ložisko").leftJustified(15) + "  2" +
            " 1" + "2" + "    25050",
        // A zero line amount is blank.
        start + "21" + QStringLiteral("9999").leftJustified(18) + b(15) + "  1" + " 2" + "2" + b(9),
        // 1.25 hours: 12.5 tenths, rounded to the even 12.
        start + "31" + "1107A   " + "  12" + " 1" + " 10" + "32040" + "L1 ",
        start + "41" + QStringLiteral("Odtah").leftJustified(17) + " 1500" + "T1" + " 1" + QStringLiteral("OP-1").leftJustified(12) +
            "2" + b(3),
        start + "51" + QStringLiteral("Zákazník slyší hluk").leftJustified(999) + "14.05.2026",
    };
    const QStringList records = CzHyundaiClaimRecords(claim());
    // The sizes must agree before the loop, because it indexes both lists with the same counter.
    ASSERT_EQ(records.size(), expected.size());
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(records.at(i), expected.at(i)) << "record " << i;
    const QByteArray bytes = CzHyundaiClaimFile(claim());
    // One line end per record means that the last record is terminated too.
    EXPECT_EQ(bytes.count("\r\n"), expected.size());
    EXPECT_TRUE(bytes.contains("V\xFDm\xECna lo\x9Eiska")); // code page 1250
}

TEST(CzHyundaiClaim, AFileIsReadBackIntoTheSameClaim)
{
    const TCzClaim c = ReadCzHyundaiClaim(CzHyundaiClaimFile(claim()));
    // The owner's places carry placeholders: the postcode is read from them.
    EXPECT_EQ(c.owner, QStringLiteral("X"));
    EXPECT_EQ(c.postcode, QStringLiteral("X"));
    // The first record is left out of this comparison, and some of its fields are checked one by
    // one instead. The other records must come out identical when the claim that was read is
    // written again.
    EXPECT_EQ(CzHyundaiClaimRecords(c).mid(1), CzHyundaiClaimRecords(claim()).mid(1));
    EXPECT_EQ(c.odometer, 45678);
    EXPECT_EQ(c.installDate, QDate(2025, 1, 10));
    EXPECT_TRUE(c.foreignCar);
    EXPECT_TRUE(c.repeated);
    EXPECT_DOUBLE_EQ(c.amount, 1234.56);
    ASSERT_EQ(c.labour.size(), 1);
    // Rounding on writing is not undone: 1.25 hours went out as 12 tenths and come back as 1.2.
    // Writing 1.2 gives 12 again, so the record comparison above still holds.
    EXPECT_DOUBLE_EQ(c.labour.at(0).hours, 1.2);
    EXPECT_DOUBLE_EQ(c.parts.at(0).amount, 250.5);
    EXPECT_EQ(c.notes.at(0).text, QStringLiteral("Zákazník slyší hluk"));
}

TEST(CzHyundaiClaim, NumbersAndTheirRefusals)
{
    EXPECT_EQ(CzNumber(0, 6, false, "0", "odometer"), QStringLiteral("     0"));
    // The third argument chooses how a zero looks: false writes the digit, true leaves the whole
    // field blank.
    EXPECT_EQ(CzNumber(0, 9, true, "2", "amount"), b(9));
    // The blank rule looks at the rounded value, so 0.4 becomes 0 and then blanks.
    EXPECT_EQ(CzNumber(0.4, 5, true, "3", "amount"), b(5));
    EXPECT_EQ(CzNumber(2.5, 3, false, "1", "count"), QStringLiteral("  2"));
    // The minus sign takes up a place of the width: three characters and one blank fill the four.
    EXPECT_EQ(CzNumber(-12, 4, false, "4", "amount"), QStringLiteral(" -12"));
    // A labour amount of 1234.56 has six digits in hundredths: no file rather than a cut amount.
    TCzClaim c = claim();
    c.labour[0].amount = 1234.56;
    // The exception is caught by hand because its members are checked, not just its type. Reaching
    // the line after the call is itself a failure.
    try {
        CzHyundaiClaimFile(c);
        ADD_FAILURE() << "a cut amount was written";
    } catch (const EFixedFieldError &e) {
        EXPECT_EQ(e.Record, QStringLiteral("3"));
        EXPECT_EQ(e.Field, QStringLiteral("amount"));
        // The error carries the scaled digits that did not fit, not the amount as it was entered.
        EXPECT_EQ(e.Value, QStringLiteral("123456"));
    }
    c = claim();
    c.odometerAtInstall = 0;
    // The offset adds up the widths before the field: 17 for the start, 9 plate, 66 owner and
    // address, 6 vehicle type, 6 odometer, 17 VIN, 21 engine number and 50 for five date columns,
    // 192 in all. Change it together with the record layout.
    EXPECT_EQ(CzHyundaiClaimRecords(c).at(0).mid(17 + 9 + 66 + 6 + 6 + 17 + 21 + 50, 6), b(6));

    QByteArray bytes = CzHyundaiClaimFile(claim());
    QByteArray spoilt = bytes;
    // The replacement is as long as the original, six characters, so the later columns stay in
    // place and the odometer is the one field spoilt.
    spoilt.replace(" 45678", "4567x8");
    try {
        ReadCzHyundaiClaim(spoilt);
        ADD_FAILURE() << "a text was read as a number";
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Line 1, field odometer"))) << e.Message().toStdString();
    }
    // Finds the offset just behind the second line end, where the third record starts. Keeping 30
    // characters of it leaves 13 after the 17 of the start, fewer than the 18 of the part number.
    const int third = bytes.indexOf("\r\n", bytes.indexOf("\r\n") + 2) + 2;
    spoilt = bytes.left(third + 30) + "\r\n";
    try {
        ReadCzHyundaiClaim(spoilt);
        ADD_FAILURE() << "a short line was read";
    } catch (const EConvertError &e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Line 3, field"))) << e.Message().toStdString();
    }
}

} // namespace
