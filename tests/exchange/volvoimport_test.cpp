// The importer's fixed-width files: the records cut from their positions, and the import
// window over the reference server with files in a folder of the case: prices, the
// replacements it takes and skips, the delivery-note lines, and a second run that
// recognises the files by their headers.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/core/volvorecords.h"
#include "exchange/jobs/volvoimport.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace choosertest;

namespace {

// A line of blanks with the texts put at their 1-based positions.
QString record(int length, const QList<QPair<int, QString>> &fields)
{
    // Fields are applied in list order and each text overwrites as many characters as it has, so a
    // later field wins where two overlap. Position 1 is index 0: "N11" at 1 fills indexes 0 to 2,
    // and a part number at 4 starts at index 3. A text running past the end would lengthen the
    // line.
    QString line(length, u' ');
    for (const auto &[pos, text] : fields)
        line.replace(pos - 1, text.size(), text);
    return line.trimmed().isEmpty() ? line : line.left(int(line.size()));
}

QString n10(const QString &part, const QString &gross, const QString &grossDec, const QString &purchase,
            const QString &unit, const QString &name)
{
    // The purchase price goes in twice with different decimals, "00" and then "50", so 900 is read
    // as 900.00 from one place and 900.50 from the other, and a mix-up of the two shows. Callers
    // pad the amounts on the left to nine characters and the unit to seven; a shorter text would
    // leave a blank between the digits and their decimals.
    return record(140, {{1, "N10"}, {4, part}, {24, gross}, {33, grossDec}, {35, purchase}, {44, "00"},
                        {46, purchase}, {55, "50"}, {68, "AB"}, {93, name}, {130, unit}, {137, "00"}});
}

QString n11(const QString &oldPart, const QString &flag, const QString &newPart)
{
    // The flag has the single position 24. The new part number is written after it from position
    // 25, so it would overwrite the rest of a longer flag.
    return record(50, {{1, "N11"}, {4, oldPart}, {24, flag}, {25, newPart}});
}

QString n70(const QString &part, const QString &qty, const QString &note)
{
    // The amount 1500 with decimals 40 stands for 1500.40 and the price unit for 10.00, so one
    // piece costs 150.04, the price the import case later expects in billing_data. The two
    // references start ten positions apart and keep the blanks that fill them.
    return record(125, {{1, "N70"}, {4, part}, {30, qty}, {36, note}, {51, "REF 7"}, {61, " L12"},
                        {71, "     1500"}, {80, "40"}, {113, "     10"}, {120, "00"}});
}

// A plain TEST without the fixture: the parsing functions work on text alone and need neither
// server nor login.
TEST(VolvoRecords, CutsTheFieldsFromTheirPositions)
{
    // The part number is given with two leading blanks to show that they are cut off. The gross
    // price is put together from two neighbouring fields, "1234" and "56", giving 1234.56.
    const qiro::exchange::TVolvoPartPrice p =
        qiro::exchange::ParseVolvoN10(n10("  VO-31339851", "     1234", "56", "      900", "      1", "Olajszuro"));
    EXPECT_EQ(p.partNumber, QStringLiteral("VO-31339851"));
    EXPECT_DOUBLE_EQ(p.grossPrice, 1234.56);
    EXPECT_DOUBLE_EQ(p.purchasePrice, 900.0);
    EXPECT_DOUBLE_EQ(p.purchasePrice1, 900.5);
    EXPECT_DOUBLE_EQ(p.priceUnit, 1.0);
    EXPECT_EQ(p.partGroup, QStringLiteral("AB"));
    EXPECT_EQ(p.partName, QStringLiteral("Olajszuro"));

    // Only "1" and "2" mark a replacement to import. The part numbers are still parsed for the
    // other flags, so a skipped replacement can be told from an unreadable line.
    const struct
    {
        const char *flag;
        bool imported;
    } flags[] = {{"1", true}, {"2", true}, {"3", false}, {" ", false}, {"0", false}};
    for (const auto &f : flags) {
        const qiro::exchange::TVolvoReplacement r =
            qiro::exchange::ParseVolvoN11(n11("VO-1", QString::fromLatin1(f.flag), "VO-2"));
        EXPECT_EQ(r.imported, f.imported) << f.flag;
        EXPECT_EQ(r.oldPart, QStringLiteral("VO-1"));
        EXPECT_EQ(r.newPart, QStringLiteral("VO-2"));
    }

    const qiro::exchange::TVolvoDeliveryLine d = qiro::exchange::ParseVolvoN70(n70("VO-9", "   12", "SZ12345"));
    EXPECT_EQ(d.quantity, QStringLiteral("12"));
    EXPECT_EQ(d.noteNumber, QStringLiteral("SZ12345"));
    // The references keep their blanks.
    EXPECT_EQ(d.orderReference, QStringLiteral("REF 7     "));
    EXPECT_EQ(d.lineReference, QStringLiteral(" L12      "));
    EXPECT_DOUBLE_EQ(d.netAmount, 1500.40);
    EXPECT_DOUBLE_EQ(d.priceUnit, 10.0);
    // A short line has empty fields, never a read past its end.
    EXPECT_EQ(qiro::exchange::ParseVolvoN70(QStringLiteral("N70X")).partNumber, QStringLiteral("X"));
    // A price unit of 0 leaves the price undivided instead of dividing by zero; a unit of 10 turns
    // 15 into 1.5.
    EXPECT_DOUBLE_EQ(qiro::exchange::VolvoUnitPrice(15, 0), 15.0);
    EXPECT_DOUBLE_EQ(qiro::exchange::VolvoUnitPrice(15, 10), 1.5);
}

// GoogleTest builds a new fixture object for each case, so each one has its own folder, filled by
// SetUp with one price list, one replacement list and one delivery note. The cases then overwrite
// or add files before they open the window.
class VolvoImportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // A fatal failure in SetUp keeps the case body from running, so no case works on a folder
        // that could not be created.
        ASSERT_TRUE(folder.isValid());
        // The import needs these defaults: with def_sup at 0 it refuses to run. They are set
        // before the login; a case that changes one afterwards has to call ReloadSysParamCache, as
        // the missing-defaults case does.
        serverSql(QStringLiteral("update system_params set num_value = 1 where code in ('def_sup', 'def_artgroup', "
                                 "'def_imp_origin')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        // The header ends with the last segment of the temporary folder's path. The importer
        // recognises a file by its header, so this keeps the files of one case from being taken
        // for those of another. Within a case the header stays the same, which the second run
        // relies on.
        write(QStringLiteral("N10_2612.TXT"),
              {QStringLiteral("NHD TESZT ARLISTA %1").arg(folder.path().section(u'/', -1)),
               n10("VO-T-1", "     1234", "56", "      900", "      1", "Olajszuro teszt"),
               n10("VO-T-2", "      100", "00", "      800", "     10", "Fekbetet teszt")});
        // One replacement to take, with flag "1", and one to skip, with flag "3", so that both
        // counters of the parts summary move.
        write(QStringLiteral("N11_2612.TXT"),
              {QStringLiteral("NHD TESZT CSERE %1").arg(folder.path().section(u'/', -1)), n11("VO-T-1", "1", "VO-T-3"),
               n11("VO-T-2", "3", "VO-T-4")});
        write(QStringLiteral("N70_2612.TXT"),
              {QStringLiteral("NHD TESZT SZALLITO %1").arg(folder.path().section(u'/', -1)),
               n70("VO-T-1", "    4", "SZT0001")});
    }

    void write(const QString &name, const QStringList &lines)
    {
        // Opening with WriteOnly empties an existing file, so a case can replace a file of SetUp
        // by writing the same name again. Latin-1 gives one byte per character, which keeps byte
        // positions equal to the column positions of the records. A failed ASSERT here leaves only
        // this helper, not the calling case.
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    struct Run
    {
        // No expected count is -1, so a window that never ran its handler cannot pass as an import
        // of nothing.
        int partsInserted = -1, partsSkipped = -1, deliveryInserted = -1, deliverySkipped = -1;
        QString note;
    };
    Run run()
    {
        Run r;
        // The handler has to be in place before the opener is called, because the modal window
        // holds up the caller until it is closed. The handler therefore fills in the window,
        // starts the import and closes it again.
        OnModal<Tvolvo_importer_frm> shown([&](Tvolvo_importer_frm *w) {
            w->e_input->setText(folder.path());
            w->e_log->setText(QDir(folder.path()).filePath(QStringLiteral("import.log")));
            QTest::mouseClick(w->b_start, Qt::LeftButton);
            // The click on b_start returns only when the import is over, so the summaries can be
            // read straight after it. They are copied before the click on b_close, while the
            // window is still there.
            r.partsInserted = w->PartsSummary().inserted;
            r.partsSkipped = w->PartsSummary().skipped;
            r.deliveryInserted = w->DeliverySummary().inserted;
            r.deliverySkipped = w->DeliverySummary().skipped;
            r.note = w->m_last->toPlainText();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_volvo_importer"), {}, QStringLiteral("exchange")));
        EXPECT_TRUE(shown.answered());
        return r;
    }

    QTemporaryDir folder;
};

// Both runs use the same folder and log file. The first shows what is written to the server, the
// second that the same files add nothing.
TEST_F(VolvoImportTest, ImportsPricesReplacementsAndDeliveryLinesOnceEach)
{
    const Run first = run();
    EXPECT_EQ(first.partsInserted, 3);  // two prices and the replacement of "1"
    EXPECT_EQ(first.partsSkipped, 1);   // the replacement of "3"
    EXPECT_EQ(first.deliveryInserted, 1);
    EXPECT_EQ(first.deliverySkipped, 0);
    // 1234.56 with 27 % VAT is 972.09 net; 800 for 10 pieces is 80 each.
    EXPECT_EQ(serverValue(QStringLiteral("select price from supplier_ref where artnumber = 'VO-T-1'")),
              QStringLiteral("972.09"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from art_replace where old_art like 'VO-T-%'")),
              QStringLiteral("1"));
    // The net amount 1500.40 for a price unit of 10 gives 150.04 for one piece. The line reference
    // is expected with its blanks, ten characters in all, just as the parser returns it.
    EXPECT_EQ(serverValue(QStringLiteral("select price || '|' || quantity || '|' || line_reference || '|' || "
                                         "shipment_note_num from billing_data where art_number = 'VO-T-1'")),
              QStringLiteral("150.04|4| L12      |SZT0001"));
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("VOLVO adat import befejezodött")).size() == 1);

    const Run second = run();
    EXPECT_EQ(second.partsInserted, 0);
    // The lines of a recognised file count as skipped: two prices and both replacements, including
    // the one the first run took, make 4.
    EXPECT_EQ(second.partsSkipped, 4);
    EXPECT_EQ(second.deliveryInserted, 0);
    EXPECT_EQ(second.deliverySkipped, 1);
    EXPECT_TRUE(second.note.startsWith(QStringLiteral("Egyszer már feldogozva: "))) << second.note.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from billing_data where art_number = 'VO-T-1'")),
              QStringLiteral("1"));
    QFile log(QDir(folder.path()).filePath(QStringLiteral("import.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Two start lines in one file show that the second run appends to the log. The note on a
    // recognised file comes three times, once for each of the three files.
    EXPECT_EQ(text.count(QStringLiteral("VOLVO import log start")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Egyszer már feldogozva: ")), 3);
}

TEST_F(VolvoImportTest, AStopEndsThePartsKindButTheDeliveryNotesStillRun)
{
    // A second price list beside the one from SetUp shows that the stop ends the whole parts kind
    // and not just the file being read.
    write(QStringLiteral("N10_2612B.TXT"),
          {QStringLiteral("NHD TESZT ARLISTA B %1").arg(folder.path().section(u'/', -1)),
           n10("VO-T-7", "      100", "00", "      800", "      1", "Masik lista")});
    Run r;
    OnModal<Tvolvo_importer_frm> shown([&](Tvolvo_importer_frm *w) {
        w->e_input->setText(folder.path());
        w->e_log->setText(QDir(folder.path()).filePath(QStringLiteral("import.log")));
        // "Megszakítás" while the first line of the first price list is read; "Abort?" is answered Yes.
        dialogs.answerNext(mrYes);
        // The answer and the click on b_stop are both queued before b_start is clicked, since that
        // click does not return until the import ends. The zero timer fires as soon as the running
        // import lets events through.
        QTimer::singleShot(0, w->b_stop, [w] { QTest::mouseClick(w->b_stop, Qt::LeftButton); });
        QTest::mouseClick(w->b_start, Qt::LeftButton);
        r.partsInserted = w->PartsSummary().inserted;
        r.deliveryInserted = w->DeliverySummary().inserted;
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowVolvoImport(nullptr);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(r.partsInserted, 0);
    EXPECT_EQ(r.deliveryInserted, 1);
    // There are two price lists but only one header is registered, so the second list was never
    // begun. The pattern leaves out the folder name and would also count rows other cases had left
    // on the server.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from volvo_import_log where file_type = 'N10' and "
                                         "identifier like 'NHD TESZT%'")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from volvo_import_log where file_type = 'N11' and "
                                         "identifier like 'NHD TESZT%'")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from art_replace where old_art like 'VO-T-%'")),
              QStringLiteral("0"));
    QFile log(QDir(folder.path()).filePath(QStringLiteral("import.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("- Cancel request: Ok.")));
}

// A stop in the middle of a price list: the lines read before it are written, none after
// it, the file's header stays registered, and the replacements of the kind are not read.
TEST_F(VolvoImportTest, AStopInTheMiddleOfAFileKeepsTheLinesBeforeItAndWritesNoneAfter)
{
    // The header and six prices make seven lines. The file takes the name of the SetUp price list
    // and replaces it, so no other price can add to the counts.
    QStringList lines{QStringLiteral("NHD TESZT ARLISTA K %1").arg(folder.path().section(u'/', -1))};
    for (int i = 1; i <= 6; ++i)
        lines << n10(QStringLiteral("VO-K-%1").arg(i), "      100", "00", "      800", "      1", "Kozepen");
    write(QStringLiteral("N10_2612.TXT"), lines);
    int partsInserted = -1, processedAtStop = -1, deliveryInserted = -1;
    OnModal<Tvolvo_importer_frm> shown([&](Tvolvo_importer_frm *w) {
        w->e_input->setText(folder.path());
        w->e_log->setText(QDir(folder.path()).filePath(QStringLiteral("import.log")));
        // "Megszakítás" once the header and two price lines are read; "Abort?" is answered Yes.
        dialogs.answerNext(mrYes);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, w, [&] {
            // The zero-interval timer looks at the counter whenever the import lets events
            // through. processedAtStop is set before the click, so if the timer fires again while
            // "Abort?" is open, b_stop is not clicked a second time.
            if (processedAtStop < 0 && w->lbl_processed->text().toInt() >= 3) {
                processedAtStop = w->lbl_processed->text().toInt();
                QTest::mouseClick(w->b_stop, Qt::LeftButton);
            }
        });
        poll.start(0);
        QTest::mouseClick(w->b_start, Qt::LeftButton);
        poll.stop();
        partsInserted = w->PartsSummary().inserted;
        deliveryInserted = w->DeliverySummary().inserted;
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowVolvoImport(nullptr);
    ASSERT_TRUE(shown.answered());
    ASSERT_GE(processedAtStop, 3);
    // Where the stop lands depends on event timing, so the checks use the count that was seen. At
    // 3 processed lines, for example, 2 prices must be on the server; at 7 there would be no
    // unread line left to prove anything.
    ASSERT_LT(processedAtStop, 7) << "the whole file was read before the stop";
    // Every price line read before the stop is written, the header was no price.
    EXPECT_EQ(partsInserted, processedAtStop - 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from supplier_ref where artnumber like 'VO-K-%'")),
              QString::number(processedAtStop - 1));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from supplier_ref where artnumber = 'VO-K-6'")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from volvo_import_log where file_type = 'N10' and "
                                         "identifier like 'NHD TESZT ARLISTA K%'")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from volvo_import_log where file_type = 'N11' and "
                                         "identifier like 'NHD TESZT%'")),
              QStringLiteral("0"));
    EXPECT_EQ(deliveryInserted, 1);
}

TEST_F(VolvoImportTest, MissingDefaultsAndAMissingFolderImportNothing)
{
    // The login has already taken place, so the changed parameter is followed by a reload of the
    // cache.
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'def_sup'"));
    dm->ReloadSysParamCache();
    const Run noSupplier = run();
    EXPECT_EQ(noSupplier.partsInserted, 0);
    EXPECT_EQ(noSupplier.deliveryInserted, 0);
    // Two messages match the two kinds, parts and delivery notes, and not the three files.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Alap szállító nincs beállítva!")).size(), 2);
    // No header is registered by a refused run, so the same files can still be imported once the
    // supplier is set.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from volvo_import_log where identifier like 'NHD TESZT%'")),
              QStringLiteral("0"));

    // Cleared so that the next count covers only the second window. That one is opened for the
    // delivery kind alone, and its message is expected once.
    dialogs.clear();
    OnModal<Tvolvo_importer_frm> shown([&](Tvolvo_importer_frm *w) {
        w->e_input->setText(QDir(folder.path()).filePath(QStringLiteral("nincs")));
        QTest::mouseClick(w->b_start, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowVolvoImporter(nullptr, VolvoDeliveryKind, VolvoDeliveryKind);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Import directory does not exist!")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
}

// A log that cannot be written stops the run before anything is read, saying why.
TEST_F(VolvoImportTest, ALogThatCannotBeWrittenIsToldWithItsErrorAndNothingIsImported)
{
    // Opening a file for writing does not create missing folders, so a path below the absent
    // folder "nincs" makes the log fail while the input folder itself is in order.
    const QString log = QDir(folder.path()).filePath(QStringLiteral("nincs/import.log"));
    OnModal<Tvolvo_importer_frm> shown([&](Tvolvo_importer_frm *w) {
        w->e_input->setText(folder.path());
        w->e_log->setText(log);
        QTest::mouseClick(w->b_start, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowVolvoImporter(nullptr, VolvoDeliveryKind, VolvoDeliveryKind);
    ASSERT_TRUE(shown.answered());
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QStringList lines = dialogs.messages().first().split(u'\n');
    // The sizes are checked with ASSERT because reading a line that is not there would end the
    // test program. The message has the quoted log path first, then the error class with its text,
    // then a line starting with " - ".
    ASSERT_EQ(lines.size(), 3) << dialogs.messages().first().toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(u'"' + log + QStringLiteral("\" "))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Error EInOutError With message "))) << lines.at(1).toStdString();
    // The line must be longer than its fixed beginning, so an error without any text of its own
    // fails here.
    EXPECT_GT(lines.at(1).size(), QStringLiteral("Error EInOutError With message ").size());
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral(" - ")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from volvo_import_log where identifier like 'NHD TESZT%'")),
              QStringLiteral("0"));
}

} // namespace
