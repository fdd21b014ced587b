// The REACT sales-report files written from records: references, the site checks, the
// fixed-width fields, the EDIFACT interchange of two documents and the totals check.

#include "base/cp1250.h"
#include "controls/zdateutils.h"
#include "exchange/edi/edisegments.h"
#include "interfaces/ford/core/reactsrformat.h"
#include "interfaces/ford/react/edifactdm.h"
#include "interfaces/ford/react/reactsrfiles.h"
#include "rpc/memtable.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qiro::ford;

namespace {

// The records hold their texts as CP1250 bytes, while the literals in this source are UTF-8.
QByteArray cp(const char *utf8) { return UnicodeToCp1250(QString::fromUtf8(utf8)); }

// Everything that reaches the file's header is fixed here, the server's time included, so the
// tests can compare whole segments. The divide flag must match the one given to SumReactDocument
// for the same file.
TReactInterchange interchange(bool test, bool divide = false)
{
    TReactInterchange x;
    x.iln = QStringLiteral("5999012345678");
    x.reference = QStringLiteral("00042");
    x.softwareIdentification = ReactSoftwareIdentification(QStringLiteral("3.1"));
    x.serverDate = QDateTime(QDate(2031, 5, 6), QTime(7, 5));
    x.test = test;
    x.divideBy1000 = divide;
    x.own = {QStringLiteral("HU"), QStringLiteral("40123"), QStringLiteral("01"), QStringLiteral("4012301")};
    // The country is in small letters on purpose: the interchange header is expected to show
    // HU40100.
    x.main = {QStringLiteral("hu"), QStringLiteral("40100"), QString(), QStringLiteral("40100")};
    return x;
}

// Builds an invoice with one labour and one parts line whose header totals are taken from the same
// two amounts, so it passes the totals check until a test changes something.
TReactDocument document(const char *number, double labour, double parts)
{
    TReactDocument d;
    d.header.InvoiceCreditNoteIndicator = "380";
    d.header.InvoiceType = "S";
    d.header.InvoiceNumber = number;
    d.header.InvoiceDate = qiro::ToDateTime(QDate(2031, 5, 2));
    d.header.CustomerAccountNumber = "40501";
    d.header.CusDriverSurname = cp("Szabó");
    // The second company name is set without the first, which leaves the empty components that the
    // name segment is checked for.
    d.header.CusDriverCompanyName2 = "Kft";
    TREACTSR_LabourLine_Record l;
    l.Description = "Csere";
    l.Quantity = 1.5;
    l.LineItemNetValue = labour;
    d.labour << l;
    TREACTSR_PartsLine_Record p;
    p.PartNumber = "1723461";
    p.Description = cp("Olajszűrő");
    p.Quantity = 2;
    p.LineItemNetValue = parts;
    d.parts << p;
    d.header.SubTotalLabour = labour;
    d.header.SubTotalParts = parts;
    d.header.InvoiceTotal = labour + parts;
    return d;
}

// Line ends are removed first because the stream is cut every 80 characters, also in the middle of
// a segment. Splitting at each apostrophe works only while no text contains a released one.
QStringList segmentsOf(const QByteArray &file)
{
    // Latin-1 maps each byte to one character, so expected texts with accents are given as their
    // ISO-8859-2 byte values.
    QString stream = QString::fromLatin1(file);
    stream.remove(QStringLiteral("\r\n"));
    QStringList segments = stream.split(u'\'', Qt::SkipEmptyParts);
    return segments;
}

} // namespace

TEST(ReactSrFormat, NextReferenceAndSiteChecks)
{
    // A negative last reference starts the numbering at 1.
    EXPECT_EQ(FormatNextReactReference(-1), QStringLiteral("00001"));
    EXPECT_EQ(FormatNextReactReference(1), QStringLiteral("00002"));
    EXPECT_EQ(FormatNextReactReference(41), QStringLiteral("00042"));
    // Five digits are the least width, not a limit: a longer number is written in full.
    EXPECT_EQ(FormatNextReactReference(123456), QStringLiteral("123457"));

    const TReactDealerCodes good{QStringLiteral("HU"), QStringLiteral("40123"), QStringLiteral("01"),
                                 QStringLiteral("4012301")};
    struct Case
    {
        const char *name;
        QString iln, reference;
        TReactDealerCodes own, main;
        QStringList leading; // the start of each message, in order
    };
    // "599901 345678" has the right length of 13 but contains a blank, so it is the digits that
    // fail. A dealer code of 5 characters goes without a suffix, one of 7 needs a suffix of two; 7
    // characters with an empty suffix are refused. With everything empty the messages come in the
    // order ILN, reference, own dealer, main dealer.
    const Case cases[] = {
        {"all set", QStringLiteral("5999012345678"), QStringLiteral("00042"), good, good, {}},
        {"ILN with a blank", QStringLiteral("599901 345678"), QStringLiteral("00042"), good, good,
         {QStringLiteral("Kérem állítsa be a helyes \"Ford ILN szám\" -ot (13 ")}},
        {"12-digit ILN, 4-digit reference", QStringLiteral("599901234567"), QStringLiteral("0042"), good, good,
         {QStringLiteral("Kérem állítsa be a helyes \"Ford ILN szám\""),
          QStringLiteral("Kérem állítsa be a helyes \"REACT ref.szám\" -ot (5 numerikus")}},
        {"one-character suffix", QStringLiteral("5999012345678"), QStringLiteral("00042"),
         {QStringLiteral("HU"), QStringLiteral("40123"), QStringLiteral("1"), QStringLiteral("401231")}, good,
         {QStringLiteral("Kérem állítsa be a helyes \"Dealer kód\" -ot (5 vagy 7 karakter) és a \"Dealer utótag\" "
                         "-ot (2 vagy 0")}},
        {"seven characters without suffix", QStringLiteral("5999012345678"), QStringLiteral("00042"),
         {QStringLiteral("HU"), QStringLiteral("40123"), QString(), QStringLiteral("4012301")}, good,
         {QStringLiteral("Kérem állítsa be a helyes \"Dealer kód\"")}},
        {"everything empty", QString(), QString(), {}, {},
         {QStringLiteral("Kérem állítsa be a helyes \"Ford ILN"), QStringLiteral("Kérem állítsa be a helyes \"REACT"),
          QStringLiteral("Kérem állítsa be a helyes \"Dealer kód"), QStringLiteral("Kérem állítsa be a helyes Dealer"),
          QStringLiteral("Kérem állítsa be a helyes \"Fő dealer"),
          QStringLiteral("Kérem állítsa be a helyes a Dealer")}},
    };
    for (const Case &c : cases) {
        const QStringList messages = CheckReactSiteData({c.iln, c.reference, c.own, c.main});
        // The counts must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(messages.size(), c.leading.size()) << c.name << ": " << messages.join(u'|').toStdString();
        for (int i = 0; i < messages.size(); ++i)
            EXPECT_TRUE(messages.at(i).startsWith(c.leading.at(i))) << c.name << ": " << messages.at(i).toStdString();
    }
}

TEST(ReactSrFormat, FixedWidthFields)
{
    struct Case
    {
        const char *name;
        double value;
        int width;
        QString expected;
        bool fits;
    };
    // Amounts are written in hundredths without a separator, filled with zeros. 1.2345 gives 123,
    // and 0.125 is 12.5 hundredths, which rounds half to even to 12. A minus sign takes the first
    // place of the field. 123456789.12 needs eleven digits, so the first ten are written and the
    // result is false.
    const Case amounts[] = {
        {"1234.5 divided", 1234.5 / 1000, 10, QStringLiteral("0000000123"), true},
        {"1234.5", 1234.5, 10, QStringLiteral("0000123450"), true},
        {"negative", -12.34, 10, QStringLiteral("-000001234"), true},
        {"quantity 2", 2, 5, QStringLiteral("00200"), true},
        {"half to even", 0.125, 5, QStringLiteral("00012"), true},
        {"too wide", 123456789.12, 10, QStringLiteral("1234567891"), false},
    };
    for (const Case &c : amounts) {
        // Positions count from 1 and the record type fills 1 to 3, so the amount starts at 4 and
        // the record is three longer than the field.
        TReactFixedRecord r(150, 3 + c.width);
        EXPECT_EQ(r.Amount(4, c.width, c.value), c.fits) << c.name;
        EXPECT_EQ(r.Finished().mid(3), c.expected) << c.name;
    }

    TReactFixedRecord r(40, 60);
    // The field is 40 wide but takes no more than 35 characters of text; the last five stay blank.
    r.TextOrHash(4, 40, QString(50, u'x'));
    r.Digits(44, 5, QStringLiteral("12"));
    // Text is put in capitals and loses its accents, ő becoming O, then is filled with blanks on
    // the right.
    r.Text(49, 10, QStringLiteral("éva ő"));
    const QString text = r.Finished();
    ASSERT_EQ(text.size(), 60);
    EXPECT_EQ(text.left(3), QStringLiteral("040"));
    EXPECT_EQ(text.mid(3, 35), QString(35, u'X'));
    EXPECT_EQ(text.mid(38, 5), QStringLiteral("     "));
    EXPECT_EQ(text.mid(43, 5), QStringLiteral("00012"));
    EXPECT_EQ(text.mid(48, 10), QStringLiteral("EVA O     "));

    // A field never runs past the record.
    TReactFixedRecord tail(25, 6);
    // The record has only three places behind its type, so a field of 10 is cut to "ABC".
    tail.Text(4, 10, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(tail.Finished(), QStringLiteral("025ABC"));
}

TEST(ReactSrFormat, LinesAndCodePage)
{
    // 170 characters make lines of 80, 80 and 10. The last short line gets a line end too, which
    // is why the split gives a fourth, empty part.
    const QString stream = QString(170, u'a');
    const QString cut = CutIntoEdifactLines(stream);
    const QStringList lines = cut.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4); // three lines and what follows the last line end
    EXPECT_EQ(lines.at(0).size(), 80);
    EXPECT_EQ(lines.at(1).size(), 80);
    EXPECT_EQ(lines.at(2).size(), 10);
    EXPECT_TRUE(lines.at(3).isEmpty());

    int lost = 0;
    // The euro sign has no place in ISO-8859-2 and becomes "?", counted once in lost. The
    // Hungarian letters ő and ű do have one.
    const QByteArray bytes = ToIso88592(QStringLiteral("Őrült ű € x"), &lost);
    EXPECT_EQ(bytes, QByteArray("\xD5r\xFClt \xFB ? x"));
    EXPECT_EQ(lost, 1);
}

TEST(ReactSrFiles, EdifactInterchangeOfTwoDocuments)
{
    auto writer = MakeReactSrWriter(TReactFileKind::Edifact);
    writer->Begin(interchange(true));
    TReactDocument first = document("RSZ-1", 45000, 9000);
    // Set on the header but expected in the labour line's segments below, as NAD+PR+W.
    first.header.PaymentChargeType = "W";
    TREACTSR_VehicleData_Record vehicle;
    vehicle.VehicleIdentificationNumber = "WF0AXXGCDA8R12345";
    vehicle.VehicleModelDescription = QByteArray(100, 'm');
    first.hasVehicle = true;
    first.vehicle = vehicle;
    const TReactDocument second = document("RSZ-2", 0, 1200);
    int row = 0;
    // The row number goes up before each call, so the messages are numbered from 1. The sums are
    // made for the same file kind and without division, as the interchange was begun.
    for (const TReactDocument &d : {first, second})
        writer->Document(++row, d, SumReactDocument(d, TReactFileKind::Edifact, false));
    // The number of documents passed here is the count in the closing UNZ segment.
    const QByteArray file = writer->Finish(2);
    EXPECT_TRUE(writer->errors.isEmpty());

    const QList<QByteArray> lines = file.split('\n');
    ASSERT_GT(lines.size(), 3);
    // The loop stops before the last two parts: the final line, which may be shorter, and the
    // empty part behind the last line end.
    for (int i = 0; i + 2 < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).size(), 81) << "line " << i; // 80 characters and the CR
    EXPECT_TRUE(lines.last().isEmpty());

    const QStringList segments = segmentsOf(file);
    EXPECT_EQ(segments.first(), QStringLiteral("UNA:+.? "));
    // The sender's ILN, the server's date and time and the reference come from interchange(). The
    // dealer code is the main dealer's, not the site's own, and the closing 1 marks a test
    // interchange.
    EXPECT_EQ(segments.at(1), QStringLiteral("UNB+UNOC:3+5999012345678:14+5022629113254:14:REACTSR1+20310506:0705+"
                                             "00042+HU40100++++ISO-8859-2,hu+1"));
    EXPECT_EQ(segments.last(), QStringLiteral("UNZ+2+00042"));
    // Each UNT counts the segments from its UNH to itself.
    int start = -1, messages = 0;
    for (int i = 0; i < segments.size(); ++i) {
        if (segments.at(i).startsWith(QLatin1String("UNH+")))
            start = i;
        if (segments.at(i).startsWith(QLatin1String("UNT+"))) {
            ++messages;
            // Both ends are counted: a UNH at index 2 and its UNT at index 20 give 19. The second
            // number is the message's place in the interchange and must match the running count.
            EXPECT_EQ(segments.at(i), QStringLiteral("UNT+%1+%2").arg(i - start + 1).arg(messages));
        }
    }
    EXPECT_EQ(messages, 2);
    // The driver's name: Surname, three empty components and the second company name.
    EXPECT_TRUE(segments.contains(QString::fromLatin1("NAD+AG++#+Szab\xF3::::Kft+++++")));
    // 35 + 35 characters of a long description, the rest dropped.
    EXPECT_TRUE(segments.contains(QStringLiteral("IMD+++:::") + QString(35, u'm') + u':' + QString(35, u'm')));
    // A labour line without codes: its description, quantity, amount and the header's
    // charge type.
    const qsizetype lin = segments.indexOf(QStringLiteral("LIN+1"));
    // A missing LIN+1 gives -1, and the segments compared next would then be taken from the start
    // of the file.
    ASSERT_GE(lin, 0);
    // These four must follow the LIN directly and in this order, so an extra segment for an empty
    // code would show up here.
    EXPECT_EQ(segments.mid(lin + 1, 4), (QStringList{QStringLiteral("IMD+++:::Csere"), QStringLiteral("QTY+47:1.5"),
                                                     QStringLiteral("MOA+66:45000"), QStringLiteral("NAD+PR+W")}));
    // An amount of zero is written as ten zeros and not as a single 0.
    EXPECT_TRUE(segments.contains(QStringLiteral("MOA+185:0000000000")));
    EXPECT_TRUE(segments.contains(QString::fromLatin1("IMD+++:::Olajsz\xFBr\xF5")));
    // The identification has fixed widths: the name with its version is filled with blanks to 21
    // characters, and a part of four follows.
    EXPECT_TRUE(segments.contains(QStringLiteral("RFF+ACD:ZENQIRO 3.1") + QString(10, u' ') + QStringLiteral("24  ")));
}

// Descriptions with characters ISO-8859-2 lacks (typographic quotes, an en dash, the euro
// sign) reach the file as "_": no "?" is left to release a service character, and the
// program's own EDIFACT reader finds every segment each UNT counts.
TEST(ReactSrFiles, TextsOutsideTheCodePageKeepTheSegmentsApart)
{
    TedifactDM dm;
    DefineREACTSRTables(dm);
    TZMemTable &rows = *dm.mtREACTSR_PartsLine_Record;
    const char *const descriptions[] = {"Olajszűrő „5W-30”", "Fék – első", "Díj 10 €", "Kérdés? Igen"};
    TReactDocument d = document("RSZ-3", 0, 1200);
    // The lines that document() made are removed; four parts lines of 300 replace them and still
    // add up to the 1200 in the header.
    d.labour.clear();
    d.parts.clear();
    for (const char *text : descriptions) {
        rows.Append();
        rows.FieldByName(QStringLiteral("PartNumber"))->SetValue(QStringLiteral("1723461"));
        rows.FieldByName(QStringLiteral("Description"))->SetValue(QString::fromUtf8(text));
        rows.FieldByName(QStringLiteral("Quantity"))->SetValue(2);
        rows.FieldByName(QStringLiteral("LineItemNetValue"))->SetValue(300);
        rows.Post();
        TREACTSR_PartsLine_Record p;
        // The rows go through the data module because that is where characters are replaced; a
        // record filled by hand would skip this step.
        dm.ReadPartsLine(rows, p);
        d.parts << p;
    }
    // CP1250 does have these quotes, the dash and the euro sign, so a mere conversion to it would
    // keep them. They must already be "_" here, before the writer converts to ISO-8859-2.
    EXPECT_EQ(d.parts.at(0).Description, cp("Olajszűrő _5W-30_"));
    EXPECT_EQ(d.parts.at(1).Description, cp("Fék _ első"));
    EXPECT_EQ(d.parts.at(2).Description, cp("Díj 10 _"));
    // The question mark is replaced as a service character, although the code page has it.
    EXPECT_EQ(d.parts.at(3).Description, cp("Kérdés_ Igen"));
    auto writer = MakeReactSrWriter(TReactFileKind::Edifact);
    writer->Begin(interchange(false));
    writer->Document(1, d, SumReactDocument(d, TReactFileKind::Edifact, false));
    const QByteArray file = writer->Finish(1);
    EXPECT_TRUE(writer->errors.isEmpty());
    // A "?" before the apostrophe would release it: a reader would take the terminator as text and
    // run two segments together.
    EXPECT_FALSE(file.contains("?'")) << file.constData();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("react.edi"));
    {
        // The inner block closes the file, so all bytes are on disk before the reader opens it.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    qiro::exchange::TEdifactFileSource source(path);
    qiro::exchange::TEdiSegment segment;
    QStringList tags, descriptionsRead;
    int inMessage = 0, messages = 0;
    while (source.NextSegment(segment)) {
        tags << segment.Tag();
        if (segment.Tag() == QLatin1String("UNH"))
            inMessage = 0;
        // Set to 0 at UNH and raised right after, the counter gives UNH as 1 and includes UNT
        // itself, which is how UNT counts.
        ++inMessage;
        // In IMD+++:::text the text is in the third element behind the tag, and three empty
        // components precede it. Components count from 0.
        if (segment.Tag() == QLatin1String("IMD"))
            descriptionsRead << segment.ComponentOrEmpty(3, 3);
        if (segment.Tag() == QLatin1String("UNT")) {
            ++messages;
            // Had the reader joined two segments, its own count would fall below the number
            // written in UNT.
            EXPECT_EQ(segment.Element(1).toInt(), inMessage);
        }
    }
    EXPECT_EQ(messages, 1);
    // The line end after the last terminator reads as an empty segment.
    while (!tags.isEmpty() && tags.last().trimmed().isEmpty())
        tags.removeLast();
    EXPECT_EQ(tags.last(), QStringLiteral("UNZ")) << tags.join(u',').toStdString();
    // Each parts line's description is a segment of its own, followed by its quantity.
    EXPECT_EQ(descriptionsRead,
              (QStringList{QStringLiteral("Olajszűrő _5W-30_"), QStringLiteral("Fék _ első"),
                           QStringLiteral("Díj 10 _"), QStringLiteral("Kérdés_ Igen")}));
    // One quantity for each of the four parts lines; the labour line is gone.
    EXPECT_EQ(tags.count(QStringLiteral("QTY")), 4);
}

TEST(ReactSrFiles, FixedWidthRecords)
{
    auto writer = MakeReactSrWriter(TReactFileKind::FixedWidth);
    // Division by 1000 is switched on here and must be switched on again for the sums below.
    writer->Begin(interchange(false, true));
    TReactDocument d = document("RSZ-1", 1234.5, 0);
    d.header.CusDriverSurname = cp("éva");
    TREACTSR_OtherLine_Record other;
    other.TypeCode = "SC";
    other.LineItemNetValue = 10;
    d.other << other;
    other.TypeCode = "ZZ";
    d.other << other;
    // The vehicle record itself stays empty, which still produces a record but leaves its dates
    // without a value.
    d.hasVehicle = true;
    // Day 0 is 1899-12-30, the date expected in the header record further down.
    d.header.InvoiceDate = 0;
    writer->Document(1, d, SumReactDocument(d, TReactFileKind::FixedWidth, true));
    const QByteArray file = writer->Finish(1);
    const QList<QByteArray> records = file.split('\n');
    QStringList types;
    for (const QByteArray &record : records)
        types << QString::fromLatin1(record.left(3));
    // The order of the records is part of the format; note that 114 stands before 110.
    EXPECT_EQ(types, (QStringList{QStringLiteral("010"), QStringLiteral("020"), QStringLiteral("025"),
                                  QStringLiteral("040"), QStringLiteral("070"), QStringLiteral("090"),
                                  QStringLiteral("100"), QStringLiteral("114"), QStringLiteral("110"),
                                  QStringLiteral("150"), QStringLiteral("160"), QStringLiteral("170")}));
    EXPECT_EQ(records.at(0).size(), 84);
    // mid() counts from 0, so this is position 83 of the record.
    EXPECT_EQ(records.at(0).mid(82, 1), QByteArray("0"));
    // The header writes a date also when there is none; the vehicle leaves its dates blank.
    EXPECT_EQ(records.at(1).mid(28, 8), QByteArray("18991230"));
    EXPECT_EQ(records.at(4).mid(95, 8), QByteArray(8, ' '));
    // The surname éva starts right behind the record type, in capitals and without its accent.
    EXPECT_EQ(records.at(3).mid(3, 3), QByteArray("EVA"));
    // 1234.5 divided by 1000: 1.23.
    EXPECT_EQ(records.at(5).mid(128, 10), QByteArray("0000000123"));
    // The same divided amount comes back in record 150, from position 14.
    EXPECT_EQ(records.at(9).mid(13, 10), QByteArray("0000000123"));
    // Behind the type 170 come the number of documents in six digits, given to Finish(), and the
    // interchange's reference.
    EXPECT_EQ(records.last(), QByteArray("170000001") + QByteArray("00042"));
    // Line ends stand between the records only, unlike the EDIFACT file, which ends with one.
    EXPECT_FALSE(file.endsWith('\n'));
}

TEST(ReactSrFiles, TotalsCheck)
{
    QStringList errors, warnings;
    const TReactDocument good = document("RSZ-1", 600, 400);
    // The same two lists are handed to both checks. As the good invoice adds nothing, what is in
    // errors later comes from the bad one alone.
    CheckReactTotals(good, SumReactDocument(good, TReactFileKind::Edifact, false), false, errors, warnings);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());

    TReactDocument bad = document("RSZ-2", 600, 398.5);
    // The lines add up to 600 + 398.5 = 998.5, so the changed total is off by 1.5. The subtotals
    // still agree with their lines, which leaves a single difference to report.
    bad.header.InvoiceTotal = 1000;
    bad.header.SubTotalParts = 398.5;
    CheckReactTotals(bad, SumReactDocument(bad, TReactFileKind::Edifact, false), false, errors, warnings);
    // An invoice with an error adds a block: a rule of 51 dashes, the invoice number, one line for
    // the difference and an empty line as separator.
    EXPECT_EQ(errors, (QStringList{QString(51, u'-'), QStringLiteral("Error with invoice: RSZ-2"),
                                   QStringLiteral("InvoiceTotal do not match. Head value: 1000, Items value: 998.5. "
                                                  "Variance is: 1.5."),
                                   QString()}));

    // With the division the rounded sums count 1234 as 1.23.
    const TReactDocument divided = document("RSZ-3", 1234, 0);
    // The division touches only the rounded sum, 1234 / 1000 = 1.234 and so 1.23; the plain sum
    // stays at 1234.
    const TReactDocumentSums sums = SumReactDocument(divided, TReactFileKind::Edifact, true);
    EXPECT_DOUBLE_EQ(sums.labourRounded, 1.23);
    EXPECT_DOUBLE_EQ(sums.labour, 1234);
}
