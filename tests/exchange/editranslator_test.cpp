// The EDI translator over files read by the EDIFACT reader: registering
// files by their interchange's routing address, the queue of files per message kind,
// opening, the job, fluid and labour catalogue messages record by record, the record
// checks and the refusals.

#include "exchange/edi/editranslator.h"
#include "exchange/edi/edisegments.h"

#include "base/cp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace qiro::exchange;

namespace {

// An interchange addressed to the routing address, with a message of the body segments.
QString interchange(const QString &address, const QString &body, const QString &date = QStringLiteral("20261201"))
{
    // Both the date and the body go in through one multi-argument arg() call, which replaces the
    // markers in a single pass, so a percent sign inside the body is never taken for another
    // marker. The UNT count stays 9 whatever the body holds. The reference "XYREF1234" is what the
    // tests later expect back as "REF1234".
    return QStringLiteral("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:%1+261201:1200+1'UNH+1+MSG:D:96A'BGM+9'"
                          "DTM+137:%2:102'RFF+ZZZ:1'NAD+BY'RFF+AB:XYREF1234'%3UNT+9+1'UNZ+1+1'")
        .arg(address, date, body);
}

// A REACT SR interchange: its invoices follow the UNH at once, so the message date is the
// first invoice's DTM (the third segment after the UNB).
QString reactInterchange(const QString &body)
{
    // The body brings its own BGM, DTM and UNT. A second invoice must also bring its own UNH,
    // because only the first one is supplied here.
    return QStringLiteral("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:REACTSR1+261201:1200+1'UNH+1+SR:D:96A'%1UNZ+1+1'")
        .arg(body);
}

// The translator is reached through free functions and keeps its registered files, record buffers
// and last error between calls. The fixture therefore resets it before and after each test, and
// gives the test a folder of its own to write interchange files into.
class EdiTranslatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write
        // into a folder that could not be created.
        ASSERT_TRUE(folder.isValid());
        EdiResetTranslator();
    }
    void TearDown() override { EdiResetTranslator(); }

    // A file of the folder: the head in place of the interchange's service string advice,
    // one segment per line as the manufacturer's files hold them.
    QString file(const QString &name, QString text, const QByteArray &head = "UNA:+.? '")
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The service string advice is exactly nine characters, counting the blank before the
        // apostrophe. Cutting it off lets the caller's head take its place, which is how a
        // lower-case "una" or a wrong first line gets into a file.
        if (text.startsWith(QLatin1String("UNA:+.? '")))
            text.remove(0, 9);
        // The apostrophe ends a segment, so adding the line break after each one gives one segment
        // per line. The text is written as CP1250 bytes, which matters for the accented names in
        // the REACT SR test. The text parameter is a copy, so changing it in place does not touch
        // the caller's string.
        f.write(head + "\r\n" + UnicodeToCp1250(text.replace(QLatin1String("'"), QLatin1String("'\r\n"))));
        // The file object is destroyed on return, which flushes and closes the file before the
        // caller can register the path. Opening for writing also truncates, so a name used again
        // in a loop holds only the new text.
        return path;
    }

    // Reads the open message to its end: the results that are not 0.
    static QList<int> readAll(int code)
    {
        QList<int> results;
        // The limit of 200 reads turns a message that never reports its end into a failed
        // comparison instead of a test that hangs. A result of 0 means the read delivered no
        // record and met no error, so it is dropped.
        for (int guard = 0; !EdiMessageEnded(code) && guard < 200; ++guard)
            if (const int r = EdiReadRecord(code); r != 0)
                results << r;
        return results;
    }

    // GoogleTest builds a new fixture object for each test, so the folder is never shared. It is
    // removed by its destructor, which runs after TearDown has reset the translator.
    QTemporaryDir folder;
};

TEST_F(EdiTranslatorTest, RegistersByRoutingAddressAndRefusesOtherFiles)
{
    // The expected code is what registering returns, and "opens" tells whether the interchange is
    // then found. The two differ in the second row: "FCJFLUID" without its final digit is still
    // registered as 256, but opening it gives -1.
    const struct
    {
        const char *address;
        QByteArray head;
        int code;
        bool opens;
    } cases[] = {
        {"FCJFLUID1", "UNA:+.? '", 256, true},
        {"FCJFLUID", "UNA:+.? '", 256, false}, // registered, but no interchange of "FCJFLUID1"
        {"LABMAST1", "una:+.? '", 768, true},  // the "UNA" test ignores case
        {"LABMAST1", "UNB+UNOA", -1, false},   // not an interchange file
        {"NOSUCHMSG1", "UNA:+.? '", -1, false},
    };
    for (const auto &c : cases) {
        EdiResetTranslator();
        const QString path = file(QStringLiteral("a.edi"), interchange(QString::fromLatin1(c.address), {}), c.head);
        ASSERT_EQ(EdiRegisterFile(path, true), c.code) << c.address;
        // A refused file was never queued, so there is nothing to open and no state to look at.
        if (c.code < 0)
            continue;
        // Files are registered under the address with its digit, but messages are opened by the
        // name without it: "LABMAST1" becomes "LABMAST".
        const QString name = QString::fromLatin1(c.address).remove(u'1');
        int code = 0;
        // The call returns true even when the interchange is missing; the failure shows only in
        // the code, which becomes -1. Callers have to look at both.
        EXPECT_TRUE(EdiOpenMessage(name, code, 1));
        EXPECT_EQ(code, c.opens ? c.code : -1) << c.address;
        if (!c.opens) {
            EXPECT_EQ(EdiLastError(), QStringLiteral("Interchange missing"));
        }
        // These hold for the row that did not open as well. The date comes from the DTM+137
        // segment and the reference from RFF+AB without its first two characters.
        EXPECT_EQ(EdiFindState(c.code)->messageDate, QStringLiteral("20261201"));
        EXPECT_EQ(EdiFindState(c.code)->reference, QStringLiteral("REF1234"));
    }
}

TEST_F(EdiTranslatorTest, QueuesEachFileTwiceAndASharedLexiconKeepsTheLastLanguage)
{
    file(QStringLiteral("a.edi"), interchange("FCJFLUID1", "LIN+1'PIA+5+FCJAAAAA:SA'"));
    file(QStringLiteral("b.edi"), interchange("FCJFLUID1", "LIN+1'PIA+5+FCJBBBBB:SA'"));
    EdiScanDirectoryAll(folder.path());
    EXPECT_EQ(EdiRegisteredNames(), QStringLiteral("FCJFLUID"));
    QStringList read;
    for (int i = 0; i < 4; ++i) {
        int code = 0;
        // The mode alternates 1, 0, 1, 0, so each of the two files is opened once in each mode.
        // The queue hands out the same file twice in a row before it moves on to the next.
        ASSERT_TRUE(EdiOpenMessage(QStringLiteral("FCJFLUID"), code, i % 2 == 0));
        readAll(code);
        FCJFluidRecord record;
        // The item is fetched after the message has ended, which works because the record buffer
        // outlives the reading.
        ASSERT_EQ(EdiGetRecord(257, record), 0);
        read << record.fFCJNumber.Text();
        EdiCloseMessage(code);
    }
    EXPECT_EQ(read, (QStringList{"FCJAAAAA", "FCJAAAAA", "FCJBBBBB", "FCJBBBBB"}));
    int code = 0;
    // The fifth opening finds the queue used up and returns false, unlike a missing interchange,
    // where the call returns true and only the code is -1.
    EXPECT_FALSE(EdiOpenMessage(QStringLiteral("FCJFLUID"), code, 0));
    EXPECT_EQ(code, -1);

    EdiResetTranslator();
    // The next scan covers the whole folder, so the two fluid files have to go first or they would
    // be registered again. Removing recursively deletes the folder itself too, hence the mkpath
    // that follows.
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    // The leading digits of the names give the files a fixed order by name, Hungarian before the
    // other language, and the expectations below count on the second one being scanned last.
    file(QStringLiteral("1hu.edi"), interchange("FCJLEXHU1", {}));
    const QString cy = file(QStringLiteral("2cy.edi"), interchange("FCJLEXCY1", {}));
    EdiScanDirectoryAll(folder.path());
    EXPECT_EQ(EdiRegisteredNames(), QStringLiteral("FCJLEXCY"));
    // Both languages share the state 1536. The pending list holds each path followed by a question
    // mark, and the file's two entries are there, while those of the Hungarian file have been
    // replaced.
    EXPECT_EQ(EdiFindState(1536)->pendingFiles, cy + u'?' + cy + u'?');
}

TEST_F(EdiTranslatorTest, FluidMessagesDeliverAnItemAtEachLaterLineAndAtTheEnd)
{
    // The first LIN has no item before it and delivers nothing. LIN+2 delivers the first item, and
    // the end of the message delivers the second.
    file(QStringLiteral("f.edi"),
         interchange("FCJFLUID1", "LIN+1'PIA+5+FCJ00001:SA'PIA+5+OL:CG'QTY+52:4.5'"
                                  "LIN+2'PIA+5+FCJ00002:SA'QTY+52:1'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("f.edi")));
    int code = 0;
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("FCJFLUID"), code, 0));
    QList<FCJFluidRecord> items;
    while (!EdiMessageEnded(code))
        if (EdiReadRecord(code) == 257) {
            // The record must be copied as soon as 257 is returned, because the segments of the
            // next line are read into the same buffer.
            FCJFluidRecord r;
            EdiGetRecord(257, r);
            items << r;
        }
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].fFCJNumber.Text(), QStringLiteral("FCJ00001"));
    EXPECT_EQ(items[0].fFluidTypeCode.Text(), QStringLiteral("OL"));
    EXPECT_DOUBLE_EQ(items[0].fQuantity, 4.5);
    // The second item has no "CG": the buffer keeps the first item's fluid type.
    EXPECT_EQ(items[1].fFCJNumber.Text(), QStringLiteral("FCJ00002"));
    EXPECT_EQ(items[1].fFluidTypeCode.Text(), QStringLiteral("OL"));
    // Progress and position are looked at after the loop, so both still give a value once the
    // message has ended but has not been closed.
    EXPECT_GT(EdiFindState(256)->progress, 0.0);
    EXPECT_GT(EdiPosition(code), 0);

    // Without any item one record still comes at the end; a bad quantity type is an error.
    EdiResetTranslator();
    // The quantity qualifier is 12 where the fluid lines above use 52, and there is no LIN at all,
    // so this one file covers both the refusal and the record at the end.
    file(QStringLiteral("g.edi"), interchange("FCJFLUID1", "QTY+12:1'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("g.edi")));
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("FCJFLUID"), code, 0));
    EXPECT_EQ(readAll(code), (QList<int>{-1, 257}));
    // The record that follows the refusal does not clear the error text, so it can still be read
    // after the whole message.
    EXPECT_EQ(EdiLastError(), QStringLiteral("Bad quantity type"));
}

// The catalogue is a tree written as a flat list of lines: F1 to F4 set the group, section, job
// code and its details, and the L1 and P1 items below take over the levels set before them. Each
// level has its own record code, 513 to 516, and both kinds of item share 517.
TEST_F(EdiTranslatorTest, JobCatalogueItemsDatesAndLevels)
{
    file(QStringLiteral("m.edi"),
         interchange("FCJMAST1", "LIN+1'PIA+5+A:F1'IMD+++GRP01'LIN+2'PIA+5+B:F2'IMD+++SEC01'"
                                 "LIN+3'PIA+5+JOBLONGCODE:F3'IMD+++JOB01'LIN+4'PIA+5+F01:F4+Q1'IMD+++QUA01'"
                                 "DTM+157:20260101:102'DTM+21E:20261231:102'PRI+AAB:1500.5'"
                                 "LIN+5'PIA+5+LAB123:L1'LIN+6'PIA+5+PART-9:P1'QTY+59:2'"
                                 "DTM+137:20260101:102'DTM+157:20260101:203'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("m.edi")));
    int code = 0;
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("FCJMAST"), code, 1));
    QList<int> checked;
    QStringList errors;
    while (!EdiMessageEnded(code)) {
        // This call reads and checks in one step, so a record that fails its check comes back as a
        // negative result instead of its code.
        const int r = EdiReadCheckedRecord(code);
        if (r != 0)
            checked << r;
        // The error text has to be taken at once, since the next refusal overwrites it.
        if (r < 0)
            errors << EdiLastError();
    }
    // The 10-character job code is cut to 3 and passes its check; the labour item lacks a
    // quantity but needs none; the part item is delivered at the end.
    EXPECT_EQ(checked, (QList<int>{513, 514, 515, 516, 517, -1, -1, 517}));
    // The two last dates are wrong in different ways: the first has the qualifier 137, which is no
    // begin or end date here, and the second has the right qualifier but the format 203 instead of
    // 102. Neither stops the part item from being delivered afterwards.
    EXPECT_EQ(errors, (QStringList{"Bad date usage (Begin/End date)", "Bad date format"}));
    FCJMasterF4Record f4;
    // The buffer of 516 is untouched by the 517 items read later, so it can still be fetched when
    // the message is over.
    ASSERT_EQ(EdiGetRecord(516, f4), 0);
    EXPECT_EQ(f4.fJobCode.Text(), QStringLiteral("JOB"));
    EXPECT_EQ(f4.fBeginDate.Text(), QStringLiteral("20260101"));
    EXPECT_EQ(f4.fEndDate.Text(), QStringLiteral("20261231"));
    EXPECT_DOUBLE_EQ(f4.fPriceAAB, 1500.5);
    FCJMasterRecord item;
    ASSERT_EQ(EdiGetRecord(517, item), 0);
    EXPECT_EQ(item.fGroupCode, 'A');
    EXPECT_EQ(item.fSectionCode, 'B');
    // The labour item LAB123 used the same buffer earlier; what is left is the last item, the
    // part.
    EXPECT_EQ(item.fLabourPart, 'P');
    EXPECT_EQ(item.fItemCode.Text(), QStringLiteral("PART-9"));
    EXPECT_EQ(item.fQuantity.Text(), QStringLiteral("2"));
}

TEST_F(EdiTranslatorTest, LabourCatalogueChecksAndTheTimeItems)
{
    // The codes L1 to L5 all stand under one LIN and build up a single condition item. Of the
    // three IMD texts the first is the short description and the others go to the qualifier, where
    // the last one wins.
    file(QStringLiteral("l.edi"),
         interchange("LABMAST1", "LIN+1'PIA+5+1:L1'PIA+5+2:L2'PIA+5+OPG:L3'PIA+5+OPR:L4'"
                                 "PIA+5+CND:L5+LON600'IMD+++SHORT'IMD+++QUAL1'IMD+++QUAL2'"
                                 "LIN+2'PIA+5+TIM:L6+XXXXXXM1+D03+#'QTY+1:1.2'ALI+++Y'"
                                 "LIN+3'PIA+5+X:A1'QTY+5:0.3'LIN+4'PIA+5+OL:F1'QTY+52:0.5'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("l.edi")));
    int code = 0;
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("LABMAST"), code, 1));
    QList<int> results;
    // LIN+2 delivers the condition item as 773, LIN+3 the labour master as 774, LIN+4 nothing for
    // the "A1" line, and the end delivers the fluid item as 775.
    while (!EdiMessageEnded(code))
        if (const int r = EdiReadCheckedRecord(code); r != 0)
            results << r;
    // The condition item, the labour master, the "A1" time item never, the fluid item at the end.
    EXPECT_EQ(results, (QList<int>{773, 774, 775})) << EdiLastError().toStdString();
    LabourL5Record l5;
    EdiGetRecord(773, l5);
    EXPECT_EQ(l5.fConditionShortDescriptionLexiconCode.Text(), QStringLiteral("SHORT"));
    EXPECT_EQ(l5.fQualifierTextLexiconCode.Text(), QStringLiteral("QUAL2"));
    LabourMasterRecord labour;
    EdiGetRecord(774, labour);
    // The model code is what follows the first six characters of "XXXXXXM1".
    EXPECT_EQ(labour.fModelCode.Text(), QStringLiteral("M1"));
    // The check empties the "#" of the second derivative code.
    EXPECT_EQ(labour.fDerivativeCode2.Length(), 0);
    EXPECT_DOUBLE_EQ(labour.fQuantity, 1.2);
    EXPECT_EQ(labour.fAdditionalInfo, 'Y');
    LabourTimeRecord time;
    EdiGetRecord(775, time);
    EXPECT_EQ(time.fFluid_type_code.Text(), QStringLiteral("OL"));
    // The amount is the fluid line's 0.5, not the 0.3 of the "A1" line before it, although both
    // lines use this record.
    EXPECT_DOUBLE_EQ(time.fQuantity, 0.5);

    // A failing check names the field, its value and the reader's buffer.
    EdiClearRecord(774);
    EXPECT_EQ(EdiCheckRecord(774), -1);
    EXPECT_TRUE(EdiLastError().startsWith(QStringLiteral("LabourMasterRecord.fOperationGroupCode length <> 3:|Buffer : ")))
        << EdiLastError().toStdString();
}

TEST_F(EdiTranslatorTest, PartsMasterItemsKeepTheirOwnNumbersPricesAndDiscounts)
{
    // One item with a place for its minimum order quantity, so that the first can carry 5 and pass
    // while the second carries 0 and fails. The three ALC segments are one more than the record
    // has discount fields.
    const QString item = QStringLiteral("PIA+5+1234567:MOT'PIA+1+ABC+DE+MLI+ENG-1+X1'QTY+53:%1'TAX+7++A1+CT12345'"
                                        "PRI+AAA:10.5'PRI+AAB:12'ALC+A+D1'ALC+A+D2'ALC+A+D3'");
    file(QStringLiteral("p.edi"),
         interchange("PARTSMFF1", QStringLiteral("LIN+1++EAN0001'") + item.arg("5") + QStringLiteral("LIN+2++EAN0002'") +
                                      item.arg("0") + QStringLiteral("PIA+4+7654321'LIN+3++EAN0003'") +
                                      QStringLiteral("PIA+5+1234567:MOT'PIA+1+ABC+DE'TAX+7++A1'")));
    // The second item alone has a PIA+4 segment, and the third leaves out its quantity, prices and
    // discounts, to show what an item keeps from the one before.
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("p.edi")));
    int code = 0;
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("PARTSMFF"), code, 1));
    QList<TPartsRecord> items;
    QStringList checks;
    while (!EdiMessageEnded(code)) {
        const int r = EdiReadRecord(code);
        if (r != 1025)
            continue;
        TPartsRecord record;
        ASSERT_EQ(EdiGetRecord(1025, record), 0);
        items << record;
        // A passed check returns the record code itself. The error text goes on after the first
        // bar with the reader's buffer, so only the part before it is compared.
        checks << (EdiCheckRecord(1025) == 1025 ? QStringLiteral("ok") : EdiLastError().section(u'|', 0, 0));
    }
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].fEANNumber.Text(), QStringLiteral("EAN0001"));
    EXPECT_EQ(items[1].fEANNumber.Text(), QStringLiteral("EAN0002"));
    EXPECT_EQ(items[2].fEANNumber.Text(), QStringLiteral("EAN0003"));
    EXPECT_DOUBLE_EQ(items[0].fCurrentPrice, 10.5);
    // The qualifier of the price decides both the field and the net flag: AAA gives the current
    // price and sets it, AAB gives the future price and leaves it false.
    EXPECT_TRUE(items[0].fCurrentPriceNet);
    EXPECT_DOUBLE_EQ(items[0].fFuturePrice, 12.0);
    EXPECT_FALSE(items[0].fFuturePriceNet);
    EXPECT_EQ(items[0].fDiscountCode, QStringLiteral("D1"));
    // D1 fills the current discount, D2 the future one, and D3 then overwrites D2.
    EXPECT_EQ(items[0].fFutureDiscountCode, QStringLiteral("D3"));
    EXPECT_EQ(items[0].fCustomsTariffCode.Text(), QStringLiteral("CT12345"));
    EXPECT_EQ(items[0].fMLICode.Text(), QStringLiteral("MLI"));
    // The replacement type is the PIA qualifier, 4, taken as a character.
    EXPECT_EQ(items[1].fReplacementType, '4');
    EXPECT_EQ(items[1].fReplacementTypeCode, '1');
    EXPECT_EQ(items[1].fReplacementTypeCode1, '1');
    // A minimum order quantity of "0" fails its check; the third item keeps the second's.
    EXPECT_EQ(checks, (QStringList{"ok", "Error PartsRecord.fMinimumOrderQuantity:0",
                                   "Error PartsRecord.fMinimumOrderQuantity:0"}));
    EdiClearRecord(1025);
    // An emptied record fails at the finish code, before the check gets as far as the minimum
    // order quantity that failed above.
    EXPECT_EQ(EdiCheckRecord(1025), -1);
    EXPECT_TRUE(EdiLastError().startsWith(QStringLiteral("PartsRecord.fFinishCode length <> 7:")));
}

TEST_F(EdiTranslatorTest, LexiconsRunSeveralMessagesAndPartsBillingItsItems)
{
    // The file is written out by hand because the helper can make only one message. The table name
    // stands in each BGM, so the second message changes it from LEX_FGRP to LEX_FSCT in the middle
    // of the interchange.
    file(QStringLiteral("x.edi"),
         QStringLiteral("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:FCJLEXHU1+261201:1200+1'UNH+1+LEX'BGM+9:::LEX_FGRP'"
                        "DTM+137:20261201:102'LIN+1'PIA+5+G1'IMD+++:::Motor:olaj'IMD+++:::szuro:csere'"
                        "IMD+++:::munka:ido'LIN+2'PIA+5+G2'IMD+++:::Fek:betet'UNT+9+1'"
                        "UNH+2+LEX'BGM+9:::LEX_FSCT'LIN+1'PIA+5+S1'IMD+++:::Szekcio:k'UNT+5+2'UNZ+2+1'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("x.edi")));
    int code = 0;
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("FCJLEXHU"), code, 0));
    ASSERT_EQ(code, 1536);
    QStringList entries;
    bool endedBeforeUnz = false;
    // The loop runs over both messages: for a lexicon, the end of a message is not the end of the
    // reading.
    while (!EdiMessageEnded(code)) {
        const int r = EdiReadRecord(code);
        if (r == 1537) {
            LexiconRecord lex;
            EdiGetRecord(1537, lex);
            entries << lex.fTableName.Text() + u'/' + lex.fCode.Text() + u'/' + lex.fDescription.Text();
            endedBeforeUnz = endedBeforeUnz || EdiMessageEnded(code);
        }
    }
    // The parts of a description are joined without any separator, across components and across
    // repeated IMD segments, so the six pieces of G1 become one word.
    EXPECT_EQ(entries, (QStringList{"LEX_FGRP/G1/Motorolajszurocseremunkaido", "LEX_FGRP/G2/Fekbetet",
                                    "LEX_FSCT/S1/Szekciok"}));
    // Even the last entry is delivered while the message still counts as open, so a caller must go
    // on reading after it to reach the end.
    EXPECT_FALSE(endedBeforeUnz);

    file(QStringLiteral("b.edi"),
         interchange("PARTSBILL1", "LIN+1'PIA+5+1234567:MOT'PIA+4+7654321'QTY+47:3'QVR+5:119'RFF+IV:INV001'"
                                   "DTM+171:20261305:102'PRI+ZZZ:1'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("b.edi")));
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("PARTSBILL"), code, 1));
    QList<int> results;
    QStringList errors;
    while (!EdiMessageEnded(code)) {
        const int r = EdiReadCheckedRecord(code);
        if (r != 0)
            results << r;
        if (r < 0)
            errors << EdiLastError().section(u'|', 0, 0);
    }
    // The first -1 is the refused price and the second is the item at the end, whose date has the
    // month 13. The code 2817 itself never appears.
    EXPECT_EQ(results, (QList<int>{-1, -1}));
    EXPECT_EQ(errors, (QStringList{"Bad price field ZZZ", "Error in PartsBillingRecord.fInvoiceDate : 20261305"}));
    PartsBillingRecord billing;
    // A failed check does not empty the record: it can still be fetched, with its invalid date in
    // it.
    ASSERT_EQ(EdiGetRecord(2817, billing), 0);
    EXPECT_EQ(billing.fReplacementType, '1');
    // The file gives the variance as 5 with the code 119, and the record holds it with a minus
    // sign.
    EXPECT_EQ(billing.fQuantityVariance.Text(), QStringLiteral("-5"));
    EXPECT_EQ(billing.fInvoiceNumber.Text(), QStringLiteral("INV001"));
    EXPECT_EQ(billing.fInterchangeReference.Text(), QStringLiteral("REF1234"));
}

TEST_F(EdiTranslatorTest, VehicleInvoicesWithTheirLinesAndTotals)
{
    // All places marked %1 are filled by one arg() call, so the message number and the invoice
    // number stay in step. The totals agree: 27 percent of 24200 is 6534, and together they make
    // 30734.
    const QString invoice = QStringLiteral(
        "UNH+%1+INVOIC'BGM+380+SZ-%1+N'DTM+137:20261201:102'CUX+2:EUR'NAD+SE+FORDCO::9'NAD+BY+DEALER1::9'"
        "LIN+1'PIA+1+85:PW'IMD+F++:::Focus :Titanium'QTY+47:1'MOA+79:1200'PRI+INF:23000::RTP'RFF+AKG:WF0XXX1'"
        "LIN+2+++:1'PIA+5+MAGNETIC:V1'PIA+5+X:V2'IMD+F++:::Fenyezes:'MOA+38:600'"
        "LIN+2+++:2'PIA+5+P7:O2'MOA+38:400'ALC+A+KED+++:::Flotta:kedvezmeny'MOA+8:-300'"
        "UNS+S'MOA+128:24200'MOA+9:30734'MOA+1:6534'TAX+7+VAT+++:::27'UNT+20+%1'");
    // The second invoice has only a number and one total. The BGM+999 after its UNT belongs to no
    // invoice and is there to be refused.
    file(QStringLiteral("v.edi"),
         QStringLiteral("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:VEHICBILL1+261201:1200+1'") + invoice.arg("1") +
             QStringLiteral("UNH+2+INVOIC'BGM+380+SZ-2+N'UNS+S'MOA+128:100'UNT+4+2'BGM+999+X'UNZ+3+1'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("v.edi")));
    QStringList lines;
    // Option lines and allowances are not returned by the read call; they reach the caller only
    // through these handlers, which therefore have to be set before the reading starts.
    EdiSetVehicleBillingInvoiceLineHandler([&lines](TVehicleBilling_InvoiceLine_Record &r) {
        lines << QStringLiteral("%1 %2 %3 %4 %5").arg(r.InvoiceNumber).arg(r.PositionNumber).arg(r.LineType, r.OptionCode).arg(r.LineAmount);
    });
    EdiSetVehicleBillingExtraItemHandler([&lines](TVehicleBilling_ExtraItemLine_Record &r) {
        lines << QStringLiteral("%1 %2 %3 %4").arg(r.AllowanceIndicator, r.Code, r.Description).arg(r.Amount);
    });
    int code = 0;
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("VEHICBILL"), code, 1));
    QList<TVehicleBillingRecord> invoices;
    QStringList errors;
    while (!EdiMessageEnded(code)) {
        const int r = EdiReadRecord(code);
        if (r == 3073) {
            TVehicleBillingRecord record;
            EdiGetRecord(3073, record);
            invoices << record;
        } else if (r < 0) {
            errors << EdiLastError();
        }
    }
    ASSERT_EQ(invoices.size(), 2);
    const TVehicleBillingRecord &first = invoices[0];
    EXPECT_EQ(first.InvoiceNumber, QStringLiteral("SZ-1"));
    EXPECT_EQ(first.FordCompanyWhichIssuesInvoice, QStringLiteral("FORDCO"));
    EXPECT_EQ(first.ReceivingDealerILNNumber, QStringLiteral("DEALER1"));
    // The two components are joined as they stand; the blank between the words is the one that
    // ends "Focus ".
    EXPECT_EQ(first.VehicleTypeDescription, QStringLiteral("Focus Titanium"));
    EXPECT_DOUBLE_EQ(first.VehicleKilowatt, 85);
    EXPECT_DOUBLE_EQ(first.SubtotalVehicleOptions, 1200);
    EXPECT_DOUBLE_EQ(first.VehicleRetailPrice, 23000);
    EXPECT_EQ(first.VehicleIdentificationNum, QStringLiteral("WF0XXX1"));
    EXPECT_DOUBLE_EQ(first.TotalLineItemsAmount, 24200);
    EXPECT_DOUBLE_EQ(first.TotalInvoiceAmountInclVAT, 30734);
    EXPECT_DOUBLE_EQ(first.VATRate, 27);
    // The first option line goes when the second starts; at the end the allowance and then the
    // last option line, before the invoice. A "V2" is ignored.
    EXPECT_EQ(lines, (QStringList{"SZ-1 1 V1 MAGNETIC 600", "A KED Flottakedvezmeny -300", "SZ-1 2 O2 P7 400"}));
    // The second invoice keeps the header fields it does not repeat.
    EXPECT_EQ(invoices[1].InvoiceNumber, QStringLiteral("SZ-2"));
    EXPECT_EQ(invoices[1].Currency, QStringLiteral("EUR"));
    // The total is the second invoice's own 100, not the 24200 of the first.
    EXPECT_DOUBLE_EQ(invoices[1].TotalLineItemsAmount, 100);
    EXPECT_EQ(errors, QStringList{"Bad BGM identifier: \"BGM+999+X\""});
}

// A total of a vehicle invoice that is no number stops the read with the conversion error,
// as every number of the message does; a total the summary lacks stays 0.
TEST_F(EdiTranslatorTest, AVehicleInvoiceTotalThatIsNoNumberRaises)
{
    // The first three rows put a letter or a sign into a number. The last has the segments but no
    // value in them, which counts as absent and not as a bad number.
    const struct
    {
        const char *summary;
        bool raises;
    } cases[] = {
        {"MOA+9:30x34'", true},
        {"MOA+1:6,5a'", true},
        {"TAX+7+VAT+++:::27%'", true},
        {"MOA+9'TAX+7+VAT'", false},
    };
    for (const auto &c : cases) {
        EdiResetTranslator();
        file(QStringLiteral("v.edi"),
             QStringLiteral("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:VEHICBILL1+261201:1200+1'UNH+1+INVOIC'"
                            "BGM+380+SZ-1+N'DTM+137:20261201:102'UNS+S'MOA+128:100'") +
                 QString::fromLatin1(c.summary) + QStringLiteral("UNT+6+1'UNZ+1+1'"));
        EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("v.edi")));
        int code = 0;
        ASSERT_TRUE(EdiOpenMessage(QStringLiteral("VEHICBILL"), code, 1));
        bool raised = false;
        QList<int> results;
        // The conversion error leaves the read call as an exception and not as a -1, so it is
        // caught here to let the remaining rows run.
        try {
            results = readAll(code);
        } catch (const EConvertError &) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises) << c.summary;
        if (!c.raises) {
            TVehicleBillingRecord record;
            EdiGetRecord(3073, record);
            // The missing values give no error result either: the invoice is the only thing
            // returned.
            EXPECT_EQ(results, QList<int>{3073});
            EXPECT_DOUBLE_EQ(record.TotalInvoiceAmountInclVAT, 0);
            EXPECT_DOUBLE_EQ(record.VATRate, 0);
        }
        // The message is closed in both cases, including the one where the exception left it half
        // read.
        EdiCloseMessage(code);
    }
}

TEST_F(EdiTranslatorTest, VistaOrdersByDocumentContextAndTheirEquipment)
{
    // The same date qualifiers appear before and after the DOC segments with different days, so
    // the expected values show which context each one was taken from.
    file(QStringLiteral("o.edi"),
         QStringLiteral("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:VISTAOTD1+261201:1200+1'UNH+1+OTD'BGM+9'"
                        "DTM+137:20261130:102'RFF+AKG:WF0AXXGCDA1234567'DTM+9:20261101:102'DTM+206:20261105:102'"
                        "DOC+352+ORB001'DTM+9:20261102:102'DOC+90E+X'DTM+9:20261103:102'DTM+265:1:20261110'"
                        "DOC+29E+D'DTM+206:20261120:102'STS+7+25+D01'STS+7++CV1'NAD+BY+DEALER01'"
                        "LIN+3'PIA+5+SPEC1:GU'IMD+++:::Magnetic grey'IMD+++:::Bor ulesek'LIN+4'UNT+30+1'"
                        "UNH+2+OTD'BGM+9'DTM+137:20261130:102'LIN+3'PIA+5+SPEC2:GU'IMD+++:::Tetoablak'UNT+6+2'"
                        "UNZ+2+1'"));
    EdiScanFile(QDir(folder.path()).filePath(QStringLiteral("o.edi")));
    QStringList items;
    // The handler is called once for each description, so SPEC1 with its two texts gives two
    // items, while the order collects the same texts in a single field separated by commas.
    EdiSetVistaSpecHandler([&items](TVistaSpecItem &item) { items << item.code.Text() + u'=' + item.text.Text(); });
    int code = 0;
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("VISTAOTD"), code, 0));
    QList<TVISTAOTDRecord> orders;
    while (!EdiMessageEnded(code))
        if (EdiReadRecord(code) == 3329) {
            TVISTAOTDRecord record;
            EdiGetRecord(3329, record);
            orders << record;
        }
    ASSERT_EQ(orders.size(), 2);
    const TVISTAOTDRecord &first = orders[0];
    EXPECT_EQ(first.DOCUMENTDATE.Text(), QStringLiteral("20261130"));
    EXPECT_EQ(first.VIN.Text(), QStringLiteral("WF0AXXGCDA1234567"));
    // A date of format 102 before any document fills nothing; in the ORBIT and build-segment
    // documents it fills their dates.
    EXPECT_EQ(first.ORBITDATE.Text(), QStringLiteral("20261102"));
    EXPECT_EQ(first.BUILDSEGMENTEDDATE.Text(), QStringLiteral("20261103"));
    EXPECT_EQ(first.BUILDSCHEDULEDATE.Text(), QStringLiteral("20261110"));
    // The qualifier 206 depends on its context: 20261105, before any document, is the dealer's
    // cancel date, and 20261120, after DOC+29E, is the end of the delay.
    EXPECT_EQ(first.DEALERCANCELDATE.Text(), QStringLiteral("20261105"));
    EXPECT_EQ(first.DELAYENDDATE.Text(), QStringLiteral("20261120"));
    // Both status segments start with STS+7. The one with 25 in its second element gives the delay
    // code, the one with that element empty gives the other status.
    EXPECT_EQ(first.DELAYCODE.Text(), QStringLiteral("D01"));
    EXPECT_EQ(first.CVDBSTATUSCODE.Text(), QStringLiteral("CV1"));
    EXPECT_EQ(first.ALLOCATEDDEALERCODE.Text(), QStringLiteral("DEALER01"));
    EXPECT_TRUE(first.SVOINDICATOR);
    EXPECT_EQ(first.EQUIPMENT_CODES, QStringLiteral("Magnetic grey,Bor ulesek"));
    EXPECT_EQ(items, (QStringList{"SPEC1=Magnetic grey", "SPEC1=Bor ulesek", "SPEC2=Tetoablak"}));
    // The second order keeps the VIN it does not carry; its equipment is its own.
    EXPECT_EQ(orders[1].VIN.Text(), QStringLiteral("WF0AXXGCDA1234567"));
    EXPECT_EQ(orders[1].EQUIPMENT_CODES, QStringLiteral("Tetoablak"));
    EXPECT_EQ(orders[1].DOCUMENTDATE.Text(), QStringLiteral("20261130"));
}

TEST_F(EdiTranslatorTest, UnknownCodesAndMissingFolders)
{
    FCJFluidRecord record;
    EXPECT_EQ(EdiGetRecord(258, record), -1);
    EXPECT_EQ(EdiLastError(), QStringLiteral("Unknown record type"));
    EXPECT_EQ(EdiClearRecord(1), -1);
    // Reading an unknown code returns 0, the same as a read that delivered nothing, so the result
    // alone does not show the mistake. A reading loop still stops, because such a code counts as
    // ended.
    EXPECT_EQ(EdiReadRecord(999), 0);
    // This record passes though nothing has been read into it, unlike 774 and 1025, which fail
    // when empty.
    EXPECT_EQ(EdiCheckRecord(3073), 3073);
    EXPECT_TRUE(EdiMessageEnded(999));
    EXPECT_EQ(EdiPosition(256), -1);
    // A missing folder raises an exception and also sets the global abort flag, which the next
    // line looks at.
    EXPECT_THROW(EdiScanDirectory(QDir(folder.path()).filePath(QStringLiteral("nincs")), nullptr, 256), Exception);
    EXPECT_TRUE(AbortRequested);
    EXPECT_EQ(EdiTextToDate(QStringLiteral("20261231")), QDate(2026, 12, 31));
    // Text that is no date gives an invalid QDate and raises nothing, so the caller has to test
    // the result.
    EXPECT_FALSE(EdiTextToDate(QStringLiteral("2026xx31")).isValid());
    EXPECT_EQ(EdiReplaceQuotes(QStringLiteral("a'b\"c")), QStringLiteral("a`b`c"));
}

// Two invoices of one REACT SR interchange: the header, the customers, the lines handed out
// at each flush (only in an import pass), the totals and the refusals.
TEST_F(EdiTranslatorTest, ReactSrInvoicesWithTheirLinesAndTotals)
{
    // The first message relies on the helper for its UNH and the second brings its own. The
    // amounts add up: 30.5 for labour, 12 for parts and 5000 for the finance line make the total
    // of 5042.5. The second invoice has a part without a LIN before it.
    const QString body = QStringLiteral(
        "BGM+380:::SR+INV001'DTM+137:20261203:102'RFF+ADE:C123'RFF+VN:J77'CUX+2:EUR'COM+999:TE'"
        "NAD+AG+DR+Budapest:Pest+Kovács:János::Kft:Bt+Fő u. 1+Budapest++1011+HU'"
        "COM+0612345:TE'NAD+AG+++::Ifj.'NAD+IV++++++++HU'COM+a@b.hu:EM'"
        "LIN+0'PIA+1+3M5:MN'PIA+5+KEK'RFF+AKG:WF0XXXGCDX1234567'DTM+94:20200115:102'"
        "IMD+++:::Focus :1.6'MEA+AAE++KMT:45000'"
        "LIN+1'PIA+5+L100:L'PIA+1+M1:MC'IMD+++:::Olajcsere'QTY+47:1.5'MOA+66:30.5'NAD+PR+W'"
        "PIA+5+P200:P'QTY+47:2'MOA+66:12'"
        "PIA+5+F1:VF'MOA+66:5000'MOA+28E:150'PAT+1:36'"
        "UNS+S'MOA+79:5042.5'MOA+185:30.5'MOA+186'UNT+40+1'"
        "UNH+2+SR:D:96A'BGM+381:::SR+INV002'PIA+5+X:P'PAT+1:2'UNS+D'UNT+5+2'");
    // The same file is read in both modes. Mode 1 returns the invoices but hands out no lines;
    // mode 0 also hands out the lines, with one part from each invoice.
    const struct
    {
        int mode;
        int labour, parts, vehicles, finances;
    } cases[] = {{1, 0, 0, 0, 0}, {0, 1, 2, 1, 1}};
    for (const auto &c : cases) {
        EdiResetTranslator();
        const QString path = file(QStringLiteral("r.edi"), reactInterchange(body));
        ASSERT_TRUE(EdiScanFile(path));
        QList<TREACTSR_LabourLine_Record> labour;
        QList<TREACTSR_PartsLine_Record> parts;
        QList<TREACTSR_VehicleData_Record> vehicles;
        QList<TREACTSR_VehicleFinanceLine_Record> finances;
        // The lambdas hold references to lists that live for one pass of the loop, so the handlers
        // are set again in each pass.
        EdiSetReactSrLabourLineHandler([&](TREACTSR_LabourLine_Record &r) { labour << r; });
        EdiSetReactSrPartsLineHandler([&](TREACTSR_PartsLine_Record &r) { parts << r; });
        EdiSetReactSrVehicleDataHandler([&](TREACTSR_VehicleData_Record &r) { vehicles << r; });
        EdiSetReactSrFinanceHandler([&](TREACTSR_VehicleFinanceLine_Record &r) { finances << r; });
        int code = 0;
        ASSERT_TRUE(EdiOpenMessage(QStringLiteral("REACTSR"), code, c.mode));
        ASSERT_EQ(code, 3584);
        QList<int> results;
        QList<TREACTSR_Record> invoices;
        QStringList errors;
        for (int guard = 0; !EdiMessageEnded(code) && guard < 200; ++guard) {
            const int r = EdiReadRecord(code);
            if (r == 0)
                continue;
            results << r;
            if (r < 0)
                errors << EdiLastError();
            TREACTSR_Record invoice;
            if (r == 3585 && EdiGetRecord(3585, invoice) == 0) {
                invoices << invoice;
                // Cleared once copied, so that the second invoice cannot show the customer of the
                // first, as the empty surname below requires.
                EdiClearRecord(3585);
            }
        }
        EXPECT_EQ(results, (QList<int>{3585, -1, -1, 3585})) << c.mode;
        ASSERT_EQ(errors.size(), 2);
        // PAT+1 is accepted after the finance item, where 36 becomes the term, but refused here
        // because the line is a part.
        EXPECT_EQ(errors[0], QStringLiteral("Bad PAT identifier: \"PAT+1:2\""));
        EXPECT_EQ(errors[1], QStringLiteral("Bad UNS identifier: \"UNS+D\""));
        EXPECT_EQ(labour.size(), c.labour);
        EXPECT_EQ(parts.size(), c.parts);
        EXPECT_EQ(vehicles.size(), c.vehicles);
        EXPECT_EQ(finances.size(), c.finances);
        ASSERT_EQ(invoices.size(), 2);
        const TREACTSR_Record &first = invoices[0];
        EXPECT_EQ(first.InvoiceCreditNoteIndicator, "380");
        EXPECT_EQ(first.InvoiceType, "SR");
        EXPECT_EQ(first.InvoiceNumber, "INV001");
        // Dates are stored as a number of days since 30 December 1899, so 3 December 2026 is
        // 46359.
        EXPECT_EQ(first.InvoiceDate, double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 3))));
        EXPECT_EQ(first.CustomerAccountNumber, "C123");
        EXPECT_EQ(first.JobNumber, "J77");
        EXPECT_EQ(first.Currency, "EUR");
        // Two NAD+AG join their words; a COM before any party is ignored.
        EXPECT_EQ(first.CusDriverSurname, "Kov\xe1" "cs");
        // The second NAD+AG has only this title; the names and address of the first stay in place
        // beside it.
        EXPECT_EQ(first.CusDriverTitle, "Ifj.");
        EXPECT_EQ(first.CusDriverCompanyName1, "Kft");
        EXPECT_EQ(first.CusDriverAddressStreetNo, "F\xf5 u. 1");
        EXPECT_EQ(first.CusDriverAddressPostcode, "1011");
        // COM goes to the party named last: the number follows NAD+AG and the mail address follows
        // NAD+IV. The earlier 999 has no party before it.
        EXPECT_EQ(first.CusDriverTelephoneNumbers, "0612345");
        EXPECT_EQ(first.CusInvoiceToAddressCountry, "HU");
        EXPECT_EQ(first.CusInvoiceToEmailAddresses, "a@b.hu");
        EXPECT_EQ(first.InvoiceTotal, 5042.5);
        EXPECT_EQ(first.SubTotalLabour, 30.5);
        // MOA+186 is there without an amount, which leaves the subtotal at 0 and is no error.
        EXPECT_EQ(first.SubTotalParts, 0);
        EXPECT_EQ(invoices[1].InvoiceCreditNoteIndicator, "381");
        EXPECT_EQ(invoices[1].InvoiceNumber, "INV002");
        EXPECT_TRUE(invoices[1].CusDriverSurname.isEmpty());
        if (c.mode == 0) {
            EXPECT_EQ(labour[0].LabourCode, "L100");
            EXPECT_EQ(labour[0].MenuCode, "M1");
            EXPECT_EQ(labour[0].Description, "Olajcsere");
            EXPECT_EQ(labour[0].Quantity, 1.5);
            EXPECT_EQ(labour[0].LineItemNetValue, 30.5);
            EXPECT_EQ(labour[0].PaymentChargeType, "W");
            EXPECT_EQ(labour[0].InvoiceNumber, "INV001");
            EXPECT_EQ(parts[0].PartNumber, "P200");
            EXPECT_EQ(parts[0].Quantity, 2);
            EXPECT_EQ(parts[1].PartNumber, "X");
            // The part is handed out under the second invoice's number although its price terms
            // were refused.
            EXPECT_EQ(parts[1].InvoiceNumber, "INV002");
            EXPECT_EQ(vehicles[0].VehicleSupplierModelCode, "3M5");
            EXPECT_EQ(vehicles[0].VehicleColour, "KEK");
            EXPECT_EQ(vehicles[0].VehicleIdentificationNumber, "WF0XXXGCDX1234567");
            EXPECT_EQ(vehicles[0].VehicleModelDescription, "Focus 1.6");
            EXPECT_EQ(vehicles[0].VehicleOdometerReading, "45000");
            EXPECT_EQ(vehicles[0].VehicleBuildDate, double(QDate(1899, 12, 30).daysTo(QDate(2020, 1, 15))));
            EXPECT_EQ(finances[0].LineItemNetValue, 5000);
            EXPECT_EQ(finances[0].MonthlyValueOfFinanceAgreement, 150);
            EXPECT_EQ(finances[0].TermOfAgreement, 36);
        }
    }
}

// A vehicle line that names no vehicle is not handed out, and a colour with a qualifier is refused.
TEST_F(EdiTranslatorTest, ReactSrVehicleLineRules)
{
    // The line has a model code but no RFF+AKG, and that code alone is not enough for the vehicle
    // to be handed out.
    const QString path = file(QStringLiteral("v.edi"),
                              reactInterchange("BGM+380:::SR+INV9'DTM+137:20261203:102'LIN+0'PIA+1+X:MN'PIA+5+PIROS:Z'UNT+5+1'"));
    ASSERT_TRUE(EdiScanFile(path));
    int vehicles = 0;
    EdiSetReactSrVehicleDataHandler([&](TREACTSR_VehicleData_Record &) { ++vehicles; });
    int code = 0;
    // Mode 0 is the one that hands out lines, so the count of 0 below comes from the vehicle line
    // itself and not from the mode.
    ASSERT_TRUE(EdiOpenMessage(QStringLiteral("REACTSR"), code, 0));
    // The refused colour costs only its own segment: the invoice is still delivered at the end.
    EXPECT_EQ(readAll(code), (QList<int>{-1, 3585}));
    EXPECT_EQ(EdiLastError(), QStringLiteral("Bad PIA+5 identifier for Vehicle Colour: \"PIA+5+PIROS:Z\""));
    EXPECT_EQ(vehicles, 0);
}

} // namespace
