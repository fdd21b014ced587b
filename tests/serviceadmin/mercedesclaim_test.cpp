// The Mercedes claim file of a package: every record as the manufacturer reads it (one
// order with two jobs: labour, part and other item lines, a tyre record, empty
// one-character fields kept as a blank), the record lengths, the 8-bit bytes with CR LF,
// amounts in hundredths and quantities in tenths, and values that do not fit refused.

#include "serviceadmin/core/mercedesclaim.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

using namespace qiro::serviceadmin;

namespace {

// Gives a run of n blanks for columns that stay empty in the expected records.
QString blanks(int n)
{
    return QString(n, u' ');
}

QString start(const char *job, const char *type, const char *line, const char *claim = "C12345678")
{
    return QStringLiteral("D1234     ") + QString::fromLatin1(claim).leftJustified(9) + QLatin1String(job) +
           QLatin1String(type) + QLatin1String(line) + blanks(2);
}

// The sums are set by hand and not added up from orders(): 20000 labour and 41234.5 parts make
// 61234.5. The tests compare them as given.
TMbPackage package()
{
    TMbPackage p;
    p.dealerCode = QStringLiteral("D1234");
    p.isoCode = QStringLiteral("HUF");
    p.mercedesSerial = QStringLiteral("S0000017");
    p.wkfCount = 1;
    p.jobCount = 2;
    p.valueSum = 61234.5;
    p.labourSum = 20000;
    p.partSum = 41234.5;
    return p;
}

// One order whose first job has labour, part and other lines but no tyre data, and whose second
// job has tyre data but no lines. Between them they bring out records 20, 22, 28, 50, 60 and 70.
QList<TMbOrder> orders()
{
    TMbOrder o;
    o.claimNumber = QStringLiteral("C12345678");
    o.vin = QStringLiteral("WDD2050041F000001");
    o.firstInstallDate = QStringLiteral("01032024");
    o.carArrived = QStringLiteral("15052026");
    o.serviceBook = QStringLiteral("1");
    o.customerName = QStringLiteral("Kovács Péter");
    o.wkfNumber = QStringLiteral("MUN/2026/000123");
    o.carKm = 45678;
    TMbJob first;
    first.jobItemNo = 1;
    first.partGuar = QStringLiteral("1");
    first.damageCode = QStringLiteral("5412A01");
    first.breakdownIndicator = QStringLiteral("B");
    // A quantity of 1.5 is expected as "0015" in record 50.
    first.labour << TMbLabour{QStringLiteral("0101010"), QStringLiteral("1"), 1.5};
    // Here the quantity 2 becomes "0020" and the price 1234.5 becomes "000000123450" in record 60.
    first.parts << TMbPart{QStringLiteral("A2054200120"), QStringLiteral("1"), QStringLiteral("1"), QString(), 2, 1234.5};
    first.others << TMbOther{QStringLiteral("INV-77"), QStringLiteral("Vontatás"), 8000};
    TMbJob second;
    second.jobItemNo = 2;
    // The customer shares are expected with four digits and no scaling: 20 as "0020" and 100 as
    // "0100".
    second.shareLabour = 20;
    second.shareSublet = 100;
    second.replacedTireDotCode = QStringLiteral("DOT123");
    second.replacementTireDotCode = QStringLiteral("DOT456");
    second.sparePartDate = QStringLiteral("10052026");
    second.sparePartKm = 45000;
    o.jobs << first << second;
    return {o};
}

// The expected records are put together field by field, so a shifted column shows in the text
// comparison and a wrong total width in the length check after it.
TEST(MercedesClaim, TheFileHoldsEveryRecordOfThePackageInOrder)
{
    const QString zeros24(24, u'0');
    const QStringList expected{
        start("000", "01", "000", "") + blanks(40) + "HUF" + "S0000017" + "00001" + "00002" + "000006123450" +
            "000002000000" + "000004123450" + "000000000000" + "000000000000" + blanks(10),
        start("000", "10", "000") + "WDD2050041F000001" + " " + "01032024" + "000045678" + " " + "15052026" +
            "WDD2050041F000001" + "1" + "1" + blanks(9) + QStringLiteral("Kovács Péter").leftJustified(40) + "1" +
            blanks(18),
        start("000", "15", "000") + QStringLiteral("MUN/2026/000123").leftJustified(131),
        start("001", "20", "000") + "001" + "1" + "5412A01" + "000000000" + "0" + "B" + blanks(20) + "0000" + "0000" +
            "0000" + "000" + "100100100100" + blanks(64),
        start("001", "28", "001") + blanks(131),
        start("001", "50", "001") + "0101010     " + "0015" + "1" + "01" + zeros24 + "2" + blanks(27),
        start("001", "60", "001") + "0020" + QStringLiteral("A2054200120").leftJustified(24) + "1" + "000000123450" +
            zeros24 + "1" + blanks(11) + blanks(40) + blanks(14),
        start("001", "70", "001") + "001" + "000000800000" + QString(12, u'0') + "0000" + blanks(4) +
            QStringLiteral("Vontatás").leftJustified(60) + QStringLiteral("INV-77").leftJustified(20) + blanks(16),
        // Empty one-character fields stay one blank wide.
        start("002", "20", "000") + "002" + " " + blanks(7) + "000000000" + "0" + " " + blanks(20) + "0020" + "0000" +
            "0100" + "000" + "100100100100" + blanks(64),
        start("002", "22", "000") + QStringLiteral("DOT123").leftJustified(15) + QStringLiteral("DOT456").leftJustified(24) +
            "10052026" + "000045000",
        start("002", "28", "001") + blanks(131),
    };
    const QStringList records = MercedesClaimRecords(package(), orders());
    // Must stop the test on a difference, because the loop below reads both lists with the same
    // index.
    ASSERT_EQ(records.size(), expected.size());
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(records.at(i), expected.at(i)) << "record " << i;
    // Every record has its fixed length.
    for (const QString &r : records) {
        // The record type sits at offset 22, after dealer code (10), claim (9) and job (3).
        const QString type = r.mid(22, 2);
        // Fixed widths by type, opening columns included. Record 22, for example, is 29 + 15 + 24
        // + 8 + 9 = 85; the types not named here are 29 + 131 = 160.
        const int length = type == QLatin1String("20") ? 162 : type == QLatin1String("22") ? 85
                                                           : type == QLatin1String("50") ? 100
                                                                                         : 160;
        EXPECT_EQ(r.size(), length) << type.toStdString();
    }
    // 8-bit text with CR LF after each record.
    const QByteArray bytes = MercedesClaimFile(package(), orders());
    // As many line ends as records means that the last record has one too.
    EXPECT_EQ(bytes.count("\r\n"), expected.size());
    // The literal is split after \xE1 because the following "c" would otherwise be read as a
    // further hex digit. Each accented letter must be one byte.
    EXPECT_TRUE(bytes.contains(QByteArray("Kov\xE1" "cs P\xE9ter")));
    EXPECT_TRUE(bytes.endsWith(QByteArray(131, ' ') + "\r\n"));
}

// An amount has twelve digits and a quantity four; "****" marks a quantity that must be refused.
// 1234.5 is 12345 tenths, one digit too many. 999.95 is 9999.5 tenths and rounds up to 10000, so
// it is refused as well, while 12.34 becomes "0123".
TEST(MercedesClaim, AmountsAndQuantitiesAreWrittenInHundredthsAndTenths)
{
    const struct
    {
        double value;
        const char *amount, *quantity;
    } cases[] = {{1234.5, "000000123450", "****"}, {1.5, "000000000150", "0015"}, {0, "000000000000", "0000"},
                 {0.004, "000000000000", "0000"}, {999.95, "000000099995", "****"}, {12.34, "000000001234", "0123"}};
    for (const auto &c : cases) {
        EXPECT_EQ(MbAmount(c.value, "60", "price"), QLatin1String(c.amount)) << c.value;
        if (QLatin1String(c.quantity) != QLatin1String("****"))
            EXPECT_EQ(MbQuantity(c.value, "50", "quantity"), QLatin1String(c.quantity)) << c.value;
        else
            EXPECT_THROW(MbQuantity(c.value, "50", "quantity"), EFixedFieldError) << c.value;
    }
}

// Each case spoils one value that otherwise fits. The value sum needs 13 digits where 12 are
// given, the mileage ten where nine are, quantity 1000 becomes 10000 tenths in four digits, the
// share has five digits for four, and the price is negative.
TEST(MercedesClaim, AValueThatDoesNotFitStopsTheFileNamingRecordAndField)
{
    const struct
    {
        const char *record, *field;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(TMbPackage &, QList<TMbOrder> &);
    } cases[] = {
        {"01", "value_sum", [](TMbPackage &p, QList<TMbOrder> &) { p.valueSum = 12345678901.25; }},
        {"10", "car_km", [](TMbPackage &, QList<TMbOrder> &o) { o[0].carKm = 1234567890; }},
        {"50", "quantity", [](TMbPackage &, QList<TMbOrder> &o) { o[0].jobs[0].labour[0].quantity = 1000; }},
        {"60", "price", [](TMbPackage &, QList<TMbOrder> &o) { o[0].jobs[0].parts[0].price = -5; }},
        {"20", "Customer_share_labour", [](TMbPackage &, QList<TMbOrder> &o) { o[0].jobs[1].shareLabour = 10000; }},
    };
    for (const auto &c : cases) {
        // Fresh data for each case, so that an earlier spoiled value cannot be the one refused.
        TMbPackage p = package();
        QList<TMbOrder> o = orders();
        c.spoil(p, o);
        try {
            MercedesClaimFile(p, o);
            // Reached when no exception came, which the checks in the handler alone would not
            // notice.
            ADD_FAILURE() << "no refusal for " << c.field;
        } catch (const EFixedFieldError &e) {
            // Record and field are compared separately, since they tell the user where in the
            // package to look.
            EXPECT_EQ(e.Record, QLatin1String(c.record));
            EXPECT_EQ(e.Field, QLatin1String(c.field));
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.field)));
        }
    }
}

} // namespace
