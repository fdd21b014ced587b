// The dealer-data export's file syntax: the line writer and its checksum, the number,
// date and export-id texts, the base names and the kinds an organisation takes.

#include "base/cp1250.h"
#include "exchange/core/q2file.h"
#include "exchange/core/q2kinds.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace qiro::exchange;

namespace {

// Recomputes the checksum of a finished file from its bytes, as the receiver does.
bool ChecksumVerifies(const QByteArray &bytes)
{
    // A file that ends in CR LF leaves an empty last item after this split; the loop skips it.
    // Neither line-end byte counts towards the sum.
    const QList<QByteArray> lines = bytes.split('\n');
    quint32 sum = 0;
    for (const QByteArray &raw : lines) {
        if (raw.isEmpty())
            continue;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns bool. After a failure the loop goes on, and chopped(1) then drops
        // a data byte from the sum.
        EXPECT_TRUE(raw.endsWith('\r')) << raw.constData();
        const QByteArray line = raw.chopped(1);
        // The trailer is tested before its bytes are added, so it isn't part of its own sum. Its
        // number is read as signed; the unsigned sum is cast to match, so that a total of 2^31 or
        // more compares as negative.
        if (line.startsWith("FILECOSUM="))
            return line.mid(10).toInt() == static_cast<qint32>(sum);
        // Plain char may be signed: without the cast, 0xF5 could add -11 instead of 245.
        for (const char b : line)
            sum += static_cast<unsigned char>(b);
    }
    return false;
}

} // namespace

TEST(Q2File, LineSums)
{
    // The sums are of bytes without line end: "[END]" is 91 + 69 + 78 + 68 + 93 = 399.
    const struct { QString line; quint32 sum; } cases[] = {
        {QStringLiteral("[END]"), 399},
        {QStringLiteral("[HEADER]"), 609},
        {QStringLiteral("CHAR_SET=win2"), 1062},
        {QStringLiteral("SEPARATOR_CHAR=9"), 1188},
        // "ő" is one byte (0xF5) in the file's code page.
        {QStringLiteral("ő"), 0xF5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Q2LineByteSum(Q2PrepareLine(c.line)), c.sum) << c.line.toStdString();
}

TEST(Q2File, LineBreaksInsideValues)
{
    TQ2Writer w;
    // A CR LF inside a value becomes one bar, so the value can't split the line in two. The
    // checksum is of the text after that change, as it stands in Lines().
    w.WriteLine(QStringLiteral("első\r\nsor"));
    ASSERT_EQ(w.Lines().size(), 1);
    EXPECT_EQ(w.Lines().first(), QStringLiteral("első|sor"));
    EXPECT_EQ(quint32(w.Checksum()), Q2LineByteSum(QStringLiteral("első|sor")));
    // A lone line feed disappears; a TAB stays.
    EXPECT_EQ(Q2PrepareLine(QStringLiteral("a\nb\tc")), QStringLiteral("ab\tc"));
}

TEST(Q2File, WholeFileVerifiesAndEndsWithCrLf)
{
    TQ2Writer w;
    // The id and the site go into the header lines, so both are set before WriteHeader.
    w.exportId = QStringLiteral("4711");
    w.site = QStringLiteral("BP01");
    w.WriteHeader(QDate(2026, 3, 5));
    w.WriteSection(QStringLiteral("ADDRESS_BOOK"), {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("CITY")},
                   {{QStringLiteral("12"), QStringLiteral("Kovács Ügyfél\r\nKft."), QStringLiteral("Győr")},
                    {QString(), QString(), QString()}});
    const QStringList lines = w.Finish();
    // Seven header lines, five for the section and the trailer. The section gives its title, the
    // column list, two rows and one closing line at index 11, whose text isn't compared here.
    ASSERT_EQ(lines.size(), 7 + 5 + 1);
    EXPECT_EQ(lines.mid(0, 7), (QStringList{QStringLiteral("[HEADER]"), QStringLiteral("EXPORT_ID=4711"),
                                             QStringLiteral("CHAR_SET=win2"), QStringLiteral("SEPARATOR_CHAR=9"),
                                             QStringLiteral("DATE=2026.03.05"), QStringLiteral("SITE=BP01"),
                                             QStringLiteral("[END]")}));
    EXPECT_EQ(lines.at(7), QStringLiteral("[ADDRESS_BOOK]"));
    EXPECT_EQ(lines.at(8), QStringLiteral("{ID\tNAME\tCITY}"));
    EXPECT_EQ(lines.at(9), QStringLiteral("12\tKovács Ügyfél|Kft.\tGyőr"));
    // A row of empty values keeps its separators: three columns give two TABs.
    EXPECT_EQ(lines.at(10), QStringLiteral("\t\t"));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("FILECOSUM=")));
    // The writer is empty again for the next file.
    EXPECT_TRUE(w.Lines().isEmpty());
    EXPECT_EQ(w.Checksum(), 0);

    const QByteArray bytes = Q2FileBytes(lines);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
    // The text is now in the code page, with "ő" as the single byte 0xF5. The hex escape ends
    // before the "r", which is no hex digit.
    EXPECT_TRUE(bytes.contains("Gy\xF5r"));
    EXPECT_TRUE(ChecksumVerifies(bytes));
    EXPECT_EQ(Q2FileLines(Q2FileText(lines)), lines);
}

TEST(Q2File, ChecksumWrapsToNegative)
{
    TQ2Writer w;
    w.WriteHeader(QDate(2026, 1, 2));
    // 0xFF bytes ("˙" in Windows-1250) add 255 each: enough lines pass 2^31.
    const QString line(4096, QChar(0x02D9));
    // The count below relies on one byte of 255 for each character, so the test stops here if the
    // conversion gives anything else.
    ASSERT_EQ(UnicodeToCp1250(line).at(0), char(0xFF));
    const quint64 perLine = 4096ull * 255;
    // A line adds 4096 * 255 = 1044480, and 2^31 divided by that is 2056 and a remainder, so 2057
    // lines are written. They sum to 2148495360: past 2^31 but well below 2^32, so the signed
    // value is negative and hasn't wrapped round to positive again.
    const int count = int((quint64(1) << 31) / perLine) + 1;
    for (int i = 0; i < count; ++i)
        w.WriteLine(line);
    EXPECT_LT(w.Checksum(), 0);
    const QStringList lines = w.Finish();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("FILECOSUM=-")));
    EXPECT_TRUE(ChecksumVerifies(Q2FileBytes(lines)));
}

TEST(Q2File, NumbersIgnoreTheLocale)
{
    // Holds the default locale of the moment, which is put back at the end. The checks between are
    // EXPECTs, so a failing one doesn't return early and leave German set for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    // sig is the number of significant digits: 0.1 + 0.2 is slightly above 0.3 and rounds to "0,3"
    // at 15. The cases also fix the change to exponent form: 0.00001 is still plain but 0.000001
    // is "1E-6", and fifteen nines are plain but 1e15 is "1E15". The exponent has no plus sign or
    // leading zeros.
    const struct { double value; int sig; const char *text; } cases[] = {
        {0, 15, "0"},
        {-0.0, 15, "0"},
        {3751.5, 15, "3751,5"},
        {-3751.5, 15, "-3751,5"},
        {100, 15, "100"},
        {1234567.0, 15, "1234567"},
        {0.1 + 0.2, 15, "0,3"},
        {1.0 / 3.0, 15, "0,333333333333333"},
        {1.0 / 3.0, 12, "0,333333333333"},
        {0.00001, 15, "0,00001"},
        {0.000001, 15, "1E-6"},
        {-0.0000015, 15, "-1,5E-6"},
        {999999999999999.0, 15, "999999999999999"},
        {1e15, 15, "1E15"},
        {1.5e20, 15, "1,5E20"},
        {27.0, 15, "27"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Q2Number(c.value, c.sig).toStdString(), c.text) << c.value;
    QLocale::setDefault(saved);
}

TEST(Q2File, DatesAndExportIds)
{
    const QDate day(2024, 5, 17);
    EXPECT_EQ(Q2Date(day), QStringLiteral("2024.05.17"));
    EXPECT_EQ(Q2Date(QDate()), QString());
    // Midnight drops the time part, so the text equals that of the plain date.
    EXPECT_EQ(Q2DateTime(QDateTime(day, QTime(0, 0))), QStringLiteral("2024.05.17"));
    EXPECT_EQ(Q2DateTime(QDateTime(day, QTime(7, 5, 9))), QStringLiteral("2024.05.17 07:05:09"));

    // The id is the date followed directly by the time as ten-thousandths of the day, rounded and
    // not padded. 00:30 is 30 / 1440 * 10000 = 208.33, giving 208; 23:59:59 rounds up to 10000
    // without moving the date. One step is 8.64 seconds, so times close together can share an id.
    const struct { QTime time; const char *id; } cases[] = {
        {QTime(12, 0), "2024.05.175000"},
        {QTime(0, 30), "2024.05.17208"},
        {QTime(23, 59, 59), "2024.05.1710000"},
        {QTime(0, 0), "2024.05.170"},
        // 00:00:4.32 is exactly half a ten-thousandth: the tie goes to the even 0,
        // 00:00:12.96 (1.5) to the even 2.
        {QTime(0, 0, 4, 320), "2024.05.170"},
        {QTime(0, 0, 12, 960), "2024.05.172"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Q2ExportId(QDateTime(day, c.time)).toStdString(), c.id);
}

TEST(Q2File, BaseNames)
{
    // Only the first slash becomes an underscore, also when it stands in the prefix as in "GKE/",
    // while both dots of a date are replaced. Under "TOROLT_" even the first slash stays.
    const struct { const char *prefix, *ident, *name; } cases[] = {
        {"S_", "SZ/2026/00012", "S_SZ_2026/00012"},
        {"B_", "BB/7", "B_BB_7"},
        {"V_", "RA/1/2", "V_RA_1/2"},
        {"CUS_", "2024.05.175000", "CUS_2024_05_175000"},
        {"WORKER_", "2024.05.17208", "WORKER_2024_05_17208"},
        {"GKE/", "315", "GKE_315"},
        {"P_", "88", "P_88"},
        {"TOROLT_", "SF/12", "TOROLT_SF/12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Q2FileBaseName(QString::fromUtf8(c.prefix), QString::fromUtf8(c.ident)).toStdString(),
                  c.name);
}

TEST(Q2Kinds, OrganizationSwitches)
{
    // The list holds the switches that are on; the lambda answers the lookup from it. notInv adds
    // NonInvStoreMoves only together with NEED_STOCK_CHANGE, and gives nothing alone.
    auto kindsOf = [](QStringList set, bool notInv) {
        return Q2OrganizationKinds([&](const QString &c) { return set.contains(c); }, notInv);
    };
    EXPECT_EQ(kindsOf({}, true), 0u);
    EXPECT_EQ(kindsOf({QStringLiteral("NEDD_INTERNAL_VOUCHER")}, false),
              Q2Bit(EQ2Kind::VehicleInternalVoucher) | Q2Bit(EQ2Kind::WorkshopInternalVoucher));
    // Switch names are matched as spelled: NEDD_VOUCHER gives this kind, while NEED_VOUCHER below
    // gives none.
    EXPECT_EQ(kindsOf({QStringLiteral("NEDD_VOUCHER")}, false), Q2Bit(EQ2Kind::WorkshopInternalVoucher));
    EXPECT_EQ(kindsOf({QStringLiteral("NEED_STOCK_CHANGE")}, false), Q2Bit(EQ2Kind::StockChange));
    EXPECT_EQ(kindsOf({QStringLiteral("NEED_STOCK_CHANGE")}, true),
              Q2Bit(EQ2Kind::StockChange) | Q2Bit(EQ2Kind::NonInvStoreMoves));
    // The "NEED_VOUCHER" switch only enables a box of the start window.
    EXPECT_EQ(kindsOf({QStringLiteral("NEED_VOUCHER"), QStringLiteral("NEED_KAPCSOLO_TOROLT")}, true), 0u);
    EXPECT_EQ(kindsOf({QStringLiteral("NEED_CUSTOMER"), QStringLiteral("NEED_WORKER"), QStringLiteral("DEL_BIZ")}, false),
              Q2Bit(EQ2Kind::Customers) | Q2Bit(EQ2Kind::Workers) | Q2Bit(EQ2Kind::DeletedVouchers));
}

TEST(Q2Kinds, RefusalNamesKindsInItsOrder)
{
    const TQ2VoucherTypes allowed = Q2Bit(EQ2Kind::InvoiceVoucher);
    EXPECT_EQ(Q2KindRefusalText(allowed, allowed), QString());
    // InvoiceVoucher is requested and allowed, so the refusal leaves it out. The other five are
    // named in the refusal's own order, each followed by CR LF, the last one too.
    const TQ2VoucherTypes requested = allowed | Q2Bit(EQ2Kind::Workers) | Q2Bit(EQ2Kind::OpeningFolyoszamla) |
                                      Q2Bit(EQ2Kind::NewVehicleRange) | Q2Bit(EQ2Kind::BankVoucher) |
                                      Q2Bit(EQ2Kind::OpeningMiscellanousItems);
    EXPECT_EQ(Q2KindRefusalText(requested, allowed),
              QStringLiteral("Érvénytelen bizonylat típus:\r\nvtBankVoucher\r\nvtNewVehicleRange\r\n"
                             "vtOpeningMiscellanousItems\r\nvtOpeningFolyoszamla\r\nvtWorkers\r\n"));
    EXPECT_EQ(Q2UnknownOrganizationText(9), QStringLiteral("Érvénytelen import típus:\r\n9"));
    // Each kind is named once by both orders, and the run sends every kind that has files.
    EXPECT_EQ(Q2KindRefusalOrder().size(), kQ2KindCount);
    // With the size check above, a count of one for each value proves that no kind is missing or
    // doubled. It needs the enum values to run from 0 without gaps.
    for (int i = 0; i < kQ2KindCount; ++i)
        EXPECT_EQ(Q2KindRefusalOrder().count(EQ2Kind(i)), 1) << i;
    EXPECT_EQ(Q2KindSendingOrder().size(), 19);
}

TEST(Q2Kinds, WorkerWages)
{
    // An invalid QVariant stands for a value that isn't filled in. Type 1 passes with the hourly
    // wage alone, type 2 with the performance wage alone, and type 3 with both.
    const QVariant none;
    auto w = [](const char *name, QVariant type, QVariant hourly, QVariant perf) {
        return TQ2WorkerWage{QString::fromUtf8(name), type, hourly, perf};
    };
    EXPECT_EQ(Q2WorkerWageRefusal({}), QString());
    EXPECT_EQ(Q2WorkerWageRefusal({w("Tóth Péter", 1, 2000, none), w("Nagy Béla", 2, none, 1.5),
                                   w("Szabó István", 3, 2100, 1.2)}),
              QString());
    // Type 3 with the hourly wage only misses a wage.
    EXPECT_EQ(Q2WorkerWageRefusal({w("Tóth Péter", 3, 2000, none), w("Nagy Béla", 1, none, 1.5)}),
              QStringLiteral("A BM90 feladáshoz a dolgozók óra/teljesítménybérét kötelező megadni:\r\n"
                             "Tóth Péter\r\nNagy Béla\r\n"));
    // Missing types are reported before missing wages: Tóth Péter lacks a wage here, but isn't
    // named while Kiss Anna has no type.
    EXPECT_EQ(Q2WorkerWageRefusal({w("Kiss Anna", none, none, none), w("Tóth Péter", 3, 2000, none)}),
              QStringLiteral("A BM90 feladáshoz a dolgozók bértípusát kötelező megadni:\r\nKiss Anna\r\n"));
    // An unknown type is told first, alone.
    EXPECT_EQ(Q2WorkerWageRefusal({w("Kiss Anna", none, none, none), w("Varga Zsófia", 7, 1, 1)}),
              QStringLiteral("Programmer error in uQ2ImportDataMod.CheckWorkshopWorkerData, BAD LOANTYPE:\r\n"
                             "Varga Zsófia\r\n"));
}

TEST(Q2Kinds, TerminalList)
{
    // The name is padded to 20 characters, here 8 and 12 spaces, before the bracket.
    EXPECT_EQ(Q2TerminalItem(QStringLiteral("IRODA-01"), QStringLiteral("192.168.10.21")),
              QStringLiteral("IRODA-01            (192.168.10.21)"));
    // A long name is not cut.
    EXPECT_EQ(Q2TerminalItem(QStringLiteral("SZERVIZ-FOGADO-GEP-00001"), QStringLiteral("10.0.0.5")),
              QStringLiteral("SZERVIZ-FOGADO-GEP-00001(10.0.0.5)"));
    // The first two kinds are listed whatever canImport says. For ncar_bdatas its second character
    // decides, for knyv_datas its first; "y" counts like "Y", and an empty text means no.
    const struct { const char *kind, *canImport; bool listed; } cases[] = {
        {"", "NN", true},           {"37001", "", true},       {"ncar_bdatas", "NY", true},
        {"ncar_bdatas", "Yn", false}, {"knyv_datas", "yN", true}, {"knyv_datas", "NY", false},
        {"knyv_datas", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Q2TerminalListed(QString::fromLatin1(c.kind), QString::fromLatin1(c.canImport)), c.listed)
            << c.kind << " " << c.canImport;
}
