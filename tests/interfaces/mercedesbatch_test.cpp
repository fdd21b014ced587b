// The Mercedes-Benz batch exchanges on the reference server: the file rules, the archive
// helpers, the CRM export that unpacks its zipped result, the unattended CRM import that
// archives only the files whose job finished, the MRA export's two files, the GO order
// status refresh with its job log, the xPart imports with their shortened names, and the
// checks that stop a run before any server call.

#include "chooserfixture.h"
#include "languagefilescope.h"

#include "base/langtext.h"
#include "base/clock.h"
#include "base/progress.h"
#include "controls/zbuttons.h"
#include "controls/zdateutils.h"
#include "controls/zdateedit.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/jobs/serverjobsview.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/core/mercedesbatchrules.h"
#include "interfaces/mercedes/mercedesbatch.h"
#include "interfaces/mercedes/mercedescallback.h"
#include "interfaces/mercedes/mercedesguarimport.h"
#include "interfaces/mercedes/mercedessettings.h"
#include "interfaces/mercedes/mercedesstorelist.h"
#include "invoicing/cashdesk/countdown.h"
#include "office/ovapi.h"
#include "office/ovchooser.h"
#include "office/ovproviders.h"
#include "office/ovworkbook.h"
#include "qtwait.h"
#include "quickjobslog.h"
#include "rpc/servercopy.h"
#include "shell/moduleopeners.h"
#include "shell/runmodes.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <zip.h>

namespace {

using choosertest::OnModal;
using namespace qiro::mercedes;

// A failed open is recorded as a fatal failure, but ASSERT_TRUE leaves just this helper and the
// calling test runs on. The QFile closes when the helper returns, so the content is on disk before
// the program reads it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Sorting by name makes positions such as files.at(0) dependable in the tests. Subfolders are left
// out, so an unpacked folder would not show up here.
QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

// These rules are plain functions, so the test needs no server session and no window. The file
// list mixes names that differ in one respect each: letter case, dealer id, suffix or prefix.
TEST(MercedesBatchRules, ImportMasksNamesAndArchives)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"Outgoing_GS0012345_20261221.csv", "OUTGOING-x-GS0012345.CSV", "Outgoing_GS0099999_1.csv",
                             "Outgoing_GS0012345_1.txt", "Incoming_GS0012345.csv", "xpart_1.xml", "dln_1.csv"})
        writeFile(dir.filePath(QLatin1String(name)), "x");
    // MatchingFiles returns full paths. Only the file names are kept, in the order they came, so
    // the expectations below also fix the order in which an import would take the files.
    const auto names = [&](const QString &mask) {
        QStringList out;
        for (const QString &path : MatchingFiles(dir.path(), mask))
            out << QFileInfo(path).fileName();
        return out;
    };
    // Two of the seven files belong to this dealer. Letter case is ignored in prefix and suffix,
    // and the text between "Outgoing" and the dealer id is free. The other dealer's file, the .txt
    // file and the "Incoming" file stay out.
    EXPECT_EQ(names(CrmImportMask(QStringLiteral("GS0012345"))),
              (QStringList{QStringLiteral("OUTGOING-x-GS0012345.CSV"), QStringLiteral("Outgoing_GS0012345_20261221.csv")}));
    EXPECT_EQ(names(XpartImportMask(QStringLiteral("xpart"), QStringLiteral("xml"))), QStringList{QStringLiteral("xpart_1.xml")});
    EXPECT_EQ(names(XpartImportMask(QStringLiteral("dln"), QStringLiteral("csv"))), QStringList{QStringLiteral("dln_1.csv")});

    struct NameCase
    {
        const char *given, *expected;
    };
    // The name keeps its first seven parts between underscores and gets its suffix back.
    // "xpart_1_2_3_4_5_6_7.xml" has eight parts and loses "_7". The second case has exactly seven
    // parts and must come back unchanged, without a doubled ".xml". The third has nine parts and
    // loses two.
    for (const NameCase &c : {NameCase{"xpart_1_2_3_4_5_6_7.xml", "xpart_1_2_3_4_5_6.xml"},
                              NameCase{"xpart_1_2_3_4_5_6.xml", "xpart_1_2_3_4_5_6.xml"},
                              NameCase{"dln_a_b_c_d_e_f_g_h.csv", "dln_a_b_c_d_e_f_g.csv"}})
        EXPECT_EQ(XpartShortenedName(QLatin1String(c.given), QFileInfo(QLatin1String(c.given)).suffix()),
                  QLatin1String(c.expected))
            << c.given;

    // Only the last part of the server's path counts, and it is placed in the local folder, so a
    // server folder such as "mercedes-crm/output" is not recreated.
    EXPECT_EQ(ResultLocalPath(QStringLiteral("mercedes-crm/output/crm_1.zip"), dir.path()), dir.filePath(QStringLiteral("crm_1.zip")));
    // Backslashes and slashes may be mixed in one path. Whatever stands before the last separator
    // is dropped, so the parent steps cannot move the file out of the target folder.
    EXPECT_EQ(ResultLocalPath(QStringLiteral("..\\..\\etc/passwd"), dir.path()), dir.filePath(QStringLiteral("passwd")));
    // When the last part is itself "..", no file name is left. The empty result tells the caller
    // so; joining it to the folder would give the parent folder.
    EXPECT_EQ(ResultLocalPath(QStringLiteral("out/.."), dir.path()), QString());

    struct ArchiveCase
    {
        const char *path;
        bool crm, mra;
    };
    // The CRM rule looks at the end of the path, in either letter case. The MRA rule accepts
    // ".zip" anywhere in it: "mra_1.zipMB" is an archive although the suffix goes on, and the last
    // case counts because of its folder name "x.zip". A change that checks just the suffix would
    // break both.
    for (const ArchiveCase &c : {ArchiveCase{"/x/crm_1.zip", true, true}, ArchiveCase{"/x/CRM_1.ZIP", true, true},
                                 ArchiveCase{"/x/mra_1.zipMB", false, true}, ArchiveCase{"/x/mra_1_MB", false, false},
                                 ArchiveCase{"/x.zip/mra_1_DT", false, true}}) {
        EXPECT_EQ(CrmResultIsArchive(QLatin1String(c.path)), c.crm) << c.path;
        EXPECT_EQ(MraResultIsArchive(QLatin1String(c.path)), c.mra) << c.path;
    }
}

// Packing and unpacking are tested as a round trip first, then an archive is built directly with
// libzip, because ZipFileToTemp takes its entry name from a real file and cannot produce entries
// with folder parts.
TEST(MercedesBatchRules, ArchivesArePackedAndUnpackedInsideTheirFolder)
{
    QTemporaryDir dir, out;
    ASSERT_TRUE(dir.isValid() && out.isValid());
    const QString source = dir.filePath(QStringLiteral("xpart_árlista.xml"));
    writeFile(source, "<prices><p n=\"A0001\"/></prices>");
    const QString packed = ZipFileToTemp(source);
    // ".zip" is added after the full name and the old suffix stays, so unpacking gives back the
    // original name. The accented letter checks that the name survives being stored in the
    // archive.
    EXPECT_EQ(QFileInfo(packed).fileName(), QStringLiteral("xpart_árlista.xml.zip"));
    EXPECT_EQ(UnpackResultArchive(packed, out.path()), QStringList{QStringLiteral("xpart_árlista.xml")});
    // Unpacking removes the archive once its content is out. A caller that still needs the packed
    // file has to copy it first; the export tests rely on this when they count the files left in
    // the folder.
    EXPECT_FALSE(QFileInfo::exists(packed));
    QFile unpacked(out.filePath(QStringLiteral("xpart_árlista.xml")));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpacked.readAll(), QByteArray("<prices><p n=\"A0001\"/></prices>"));

    // Entries that name other folders land in the folder under their plain name.
    const QString hostile = dir.filePath(QStringLiteral("res.zip"));
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even if the file exists, so the list of entries
    // below is exactly what this test adds.
    zip_t *zip = zip_open(QFile::encodeName(hostile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    // The buffer is handed over with a free flag of 0, so libzip neither copies nor frees it and
    // reads it only in zip_close. It must therefore live until that call. The size is reduced by
    // one to leave out the closing zero: 7 - 1 = 6 bytes.
    static const char data[] = "MB;1\r\n";
    for (const char *name : {"../../kint.csv", "sub/", "sub/belso.csv"})
        zip_file_add(zip, name, zip_source_buffer(zip, data, sizeof data - 1, 0), ZIP_FL_OVERWRITE);
    ASSERT_EQ(zip_close(zip), 0);
    // The names come back in archive order, not sorted: "kint.csv" before "belso.csv". The name
    // that ends in a slash yields no file and no list item.
    EXPECT_EQ(UnpackResultArchive(hostile, out.path()),
              (QStringList{QStringLiteral("kint.csv"), QStringLiteral("belso.csv")}));
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("kint.csv"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).absoluteFilePath(QStringLiteral("../../kint.csv"))));
    // An archive that cannot be opened raises an Exception. An empty list would look like an
    // archive without files, and the run would go on as if it had a result.
    EXPECT_THROW(UnpackResultArchive(dir.filePath(QStringLiteral("nincs.zip")), out.path()), Exception);
}

// The demo site sells Mercedes-Benz and Smart too.
template <class Test> void sellsMercedes(Test *test)
{
    // Brand 42701 is Mercedes-Benz and 42702 is Smart; the tests look for these ids in the server
    // calls. "insert or replace" lets the statement run even if the site already has the rows.
    test->serverSql(QStringLiteral("insert or replace into site_brand (site_id, brand_id, dealercode) values (1, 42701, 'HU41001'), "
                                   "(1, 42702, 'HU41001')"));
}

// Shared ground for the batch windows: one session on the reference server and three empty folders
// per test. Logging in is left to each test, because several must change server rows or set up a
// fault first. The order in the tests is server data, login(), folders(), takeSent(), then the
// window or run mode.
class MercedesBatchTest : public choosertest::ChooserSessionTest
{
    // sellsMercedes is a free function template used by two fixtures, and it calls serverSql on
    // the fixture object it is given. The friendship gives it that access without making the call
    // public.
    template <class Test> friend void sellsMercedes(Test *);

protected:
    void SetUp() override
    {
        // The base set-up has to come first, since sellsMercedes already runs a statement on the
        // test server.
        ChooserSessionTest::SetUp();
        RegisterExchangeModule();
        RegisterInterfacesModule();
        sellsMercedes(this);
        for (QTemporaryDir *dir : {&exportDir, &importDir, &archiveDir})
            ASSERT_TRUE(dir->isValid());
    }

    // Writes the temporary folders into the profile under the keys a window reads. A null key
    // leaves that folder unset, so an export test passes two nulls. It needs dm, hence a login
    // before it. Calling it twice with other keys points both sets at the same three folders.
    void folders(const char *exportKey, const char *importKey, const char *archiveKey)
    {
        const auto store = [this](const char *key, const QTemporaryDir &dir) {
            if (key)
                dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QLatin1String(key), dir.path());
        };
        store(exportKey, exportDir);
        store(importKey, importDir);
        store(archiveKey, archiveDir);
    }

    // The messages shown, each as its lines without the empty ones.
    QStringList shownLines()
    {
        // The lines of all messages end up in one flat list. Their order can be checked, but not
        // where one message ends and the next begins; tests that need this use dialogs.messages()
        // directly.
        QStringList lines;
        for (const QString &message : dialogs.messages())
            lines << message.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        return lines;
    }

    // Runs the mode unattended; the countdown runs out at once. Its text comes back (the
    // memo shows line breaks as "\n").
    QString runMode(const char *mode, int expected = qiro::RunModeSucceeded)
    {
        QString text;
        // The handler has to be in place before DispatchRunMode, because the countdown opens as a
        // modal window inside that call and the call does not return until the window is gone.
        OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
            // The text is read before the time is set to 0, since from then on the window may
            // close.
            text = w->mMemo->toPlainText();
            w->cueTimeToClose->setText(QStringLiteral("0"));
        });
        EXPECT_EQ(qiro::DispatchRunMode(QLatin1String(mode), nullptr, {}), expected) << mode;
        // Fails if the mode came back without showing its countdown; the text returned would then
        // be empty and could hide the real cause.
        EXPECT_TRUE(countdown.answered());
        return text;
    }

    // The day comes from the program's own clock and not from the system date, and is written in
    // the form in which the server calls carry it.
    static QString today() { return qiro::ClockNow().date().toString(QStringLiteral("yyyy-MM-dd")); }

    // Created with the fixture object and deleted with it, so each test starts with empty folders
    // and leaves no files for the next.
    QTemporaryDir exportDir, importDir, archiveDir;
    qiro::test::QuickJobsLog m_jobsLog{50};
};

// The click on OK runs the whole export before it returns, and the window stays open afterwards.
// That is why the handler can go on to test the date preset in the same window, while files, calls
// and messages are checked after it has closed.
TEST_F(MercedesBatchTest, CrmExportDownloadsTheZippedResultAndUnpacksIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders("mb_crm_export_dir", nullptr, nullptr);
    // Drops the requests logged so far, those of the login and the folder settings, so the counts
    // below cover what the window sends.
    takeSent();
    QString company, dealer;
    int presetAfterEdit = 0;
    OnModal<Tmercedes_crm_export_frm> user([&](Tmercedes_crm_export_frm *w) {
        company = w->ebGSSNCompanyID->text();
        dealer = w->ebGSSNDealerID->text();
        // The window opens with preset 0, for which both ends of the period are today, as the call
        // parameters show further down. -1 means that no preset applies.
        EXPECT_EQ(w->DatePreset(), 0);
        // The click goes 6 pixels from the left edge, onto the box itself. Without a position
        // QTest clicks the middle of the widget, which on a wide check box can lie beyond its
        // text, where Qt does not react.
        QTest::mouseClick(w->chk_export, Qt::LeftButton, {}, QPoint(6, w->chk_export->height() / 2));
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // A date typed by hand forgets the preset.
        w->deTransactionDateTo->setFocus();
        QTest::keyClick(w->deTransactionDateTo, Qt::Key_Backspace);
        // One deleted character is enough to forget the preset; the date need not be complete or
        // valid. Since the export has already run, this edit does not affect its period.
        presetAfterEdit = w->DatePreset();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_crm_export_import"), {}, QStringLiteral("interfaces")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(company, QStringLiteral("GC04711"));
    EXPECT_EQ(dealer, QStringLiteral("GS0012345"));
    EXPECT_EQ(presetAfterEdit, -1);
    // The export is a single call with ten parameters matched by position, so adding or moving one
    // on either side must be followed by the indexes here.
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("MercedesCrmInterface.send_process_all"));
    ASSERT_EQ(calls.size(), 1);
    ASSERT_EQ(calls.at(0).size(), 10);
    EXPECT_EQ(calls.at(0).at(1).toInt(), 42701); // the window made MERCEDES-BENZ current
    EXPECT_TRUE(calls.at(0).at(5).isNull());
    EXPECT_EQ(calls.at(0).at(8).toString(), today());
    EXPECT_EQ(calls.at(0).at(9).toString(), today());
    const QStringList files = filesIn(exportDir);
    // Just the two unpacked files remain, since the downloaded archive is removed after unpacking.
    // Their names share a beginning, so "_period.csv" sorts before "_sites.csv".
    ASSERT_EQ(files.size(), 2) << files.join(u',').toStdString();
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("crm_GS0012345_")) && files.at(0).endsWith(QStringLiteral("_period.csv")));
    EXPECT_TRUE(files.at(1).endsWith(QStringLiteral("_sites.csv")));
    const QStringList lines = shownLines();
    ASSERT_EQ(lines.size(), 4) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Feldolgozás befejeződött!"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Exportált állomány: ") + exportDir.path()) &&
                lines.at(1).endsWith(QStringLiteral(".zip")));
    // The message lists the files in archive order, sites first, whereas filesIn sorts by name.
    // Hence the crossed indexes.
    EXPECT_EQ((QStringList{lines.at(2), lines.at(3)}), (QStringList{files.at(1), files.at(0)}));
    QFile period(exportDir.filePath(files.at(0)));
    ASSERT_TRUE(period.open(QIODevice::ReadOnly));
    // Both places in the pattern are %1, so one arg() fills the start and the end of the period
    // with the same day.
    EXPECT_TRUE(period.readAll().contains(QStringLiteral("GS0012345;%1;%1").arg(today()).toUtf8()));
}

// Typing and choosing from the calendar are separate ways to change the date, so each has its own
// test that the preset is forgotten. No export is run here.
TEST_F(MercedesBatchTest, CrmExportDateTakenFromItsCalendarForgetsThePreset)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders("mb_crm_export_dir", nullptr, nullptr);
    // -2 is neither the opening preset 0 nor the "no preset" value -1, so a value that was not
    // read cannot pass for a real one.
    int presetAtOpening = -2, presetAfterPick = -2;
    QDate picked;
    OnModal<Tmercedes_crm_export_frm> user([&](Tmercedes_crm_export_frm *w) {
        presetAtOpening = w->DatePreset();
        TZDateEdit *from = w->deTransactionDateFrom;
        const QDate before = qiro::ToOptionalQDate(from->Date());
        from->setFocus();
        // Alt+Down opens the drop-down calendar, so the keys that follow go to the calendar and
        // not to the text of the field.
        QTest::keyClick(from, Qt::Key_Down, Qt::AltModifier);
        // A month back in the calendar, taken with Return.
        QTest::keyClick(from, Qt::Key_PageUp);
        QTest::keyClick(from, Qt::Key_Return);
        picked = qiro::ToOptionalQDate(from->Date());
        // addMonths keeps the day where it can and otherwise takes the last day of the month: 31
        // March becomes 28 or 29 February. The calendar has to follow the same rule for this to
        // hold at month ends.
        EXPECT_EQ(picked, before.addMonths(-1));
        presetAfterPick = w->DatePreset();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_crm_export_import"), {}, QStringLiteral("interfaces")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(presetAtOpening, 0);
    // Needed beside the comparison in the handler: if the field had been empty, an invalid date
    // moved by a month would still be invalid and the two would be equal.
    EXPECT_TRUE(picked.isValid());
    EXPECT_EQ(presetAfterPick, -1);
}

// Files a, b and c match the dealer, d belongs to another one and e has the wrong suffix. The job
// for b is made to fail, so the test shows that the file before it and the file after it are still
// processed and archived.
TEST_F(MercedesBatchTest, UnattendedCrmImportArchivesOnlyTheFilesWhoseJobFinished)
{
    for (const char *name : {"Outgoing_GS0012345_a.csv", "Outgoing_GS0012345_b.csv", "Outgoing_GS0012345_c.csv",
                             "Outgoing_GS0099999_d.csv", "Outgoing_GS0012345_e.txt"})
        writeFile(importDir.filePath(QLatin1String(name)), "GSSN;VIN\r\nGS0012345;WDD2050041F000001\r\n");
    // The fault is tied to b by its file name, so it does not depend on the order in which the
    // files are sent.
    server.injectFault(QStringLiteral("job"), 1, 0, QStringLiteral("Hibás CRM fájl"), -20901,
                       QStringLiteral("Outgoing_GS0012345_b.csv"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders(nullptr, "mb_crm_import_dir", "mb_crm_import_archive_dir");
    takeSent();
    // The log of a job that failed stays until someone closes it; the finished ones close
    // by themselves.
    int closedByHand = 0;
    // A QPointer turns null when its log is destroyed. With a plain pointer, a new log created at
    // the same address would be taken for the old one and inherit its tick count.
    QPointer<QWidget> standing;
    int standingTicks = 0;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The cast gives null when no modal window is open or when it is of another type, such as
        // the countdown. Counting then starts anew, and no other window is closed from here.
        auto *log = qobject_cast<Tserver_jobs_view_frm *>(QApplication::activeModalWidget());
        if (!log || log != standing) {
            standing = log;
            standingTicks = 0;
            return;
        }
        // The first sight of a log sets the count to 0, so it is closed after 20 further ticks of
        // 50 ms, about one second. Logs of finished jobs must be gone by then, or closedByHand
        // would exceed 1. Comparing with == gives one reject per log, even if the timer fires
        // again before it has closed.
        if (++standingTicks == 20) {
            ++closedByHand;
            log->reject();
        }
    });
    closer.start();
    // runMode expects its default result here: a failed file does not turn the whole unattended
    // run into a failure.
    const QString text = runMode("mbcrmimport");
    closer.stop();
    EXPECT_EQ(closedByHand, 1);
    // The archive folder is the record of success. File b stays in the import folder, where the
    // next run finds it again.
    EXPECT_EQ(filesIn(archiveDir), (QStringList{QStringLiteral("Outgoing_GS0012345_a.csv"), QStringLiteral("Outgoing_GS0012345_c.csv")}));
    EXPECT_EQ(filesIn(importDir), (QStringList{QStringLiteral("Outgoing_GS0012345_b.csv"), QStringLiteral("Outgoing_GS0012345_e.txt"),
                                               QStringLiteral("Outgoing_GS0099999_d.csv")}));
    // The closing text names just the finished files, with their paths in the import folder,
    // although they have been moved to the archive by then.
    EXPECT_TRUE(text.contains(QStringLiteral("Importált állomány: %1\n%2")
                                  .arg(importDir.filePath(QStringLiteral("Outgoing_GS0012345_a.csv")),
                                       importDir.filePath(QStringLiteral("Outgoing_GS0012345_c.csv")))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A program automatikusan bezárja önmagát")));
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("MercedesCrmInterface.import_one"));
    // All three matching files were sent, b included. The failure is known only after the call and
    // does not end the loop.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls.at(0).at(0).toObject().value(QStringLiteral("options")).toObject().value(QStringLiteral("full_file_name")).toString(),
              QStringLiteral("Outgoing_GS0012345_a.csv"));
    // Each stored file counts 2 lines, the heading and one data row. File b left no row. The inner
    // select puts the rows in order of id before they are joined.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(original_name || ':' || line_count, ',') from "
                                         "(select * from mb_crm_import_file order by id)")),
              QStringLiteral("Outgoing_GS0012345_a.csv:2,Outgoing_GS0012345_c.csv:2"));
}

// An empty folder is not an error in unattended mode: the run succeeds, the countdown still
// appears and its text has no list of files. No message box may open, because nobody would be
// there to close it.
TEST_F(MercedesBatchTest, UnattendedCrmImportOfAnEmptyFolderClosesWithAnEmptyResult)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders(nullptr, "mb_crm_import_dir", "mb_crm_import_archive_dir");
    takeSent();
    const QString text = runMode("mbcrmimport");
    EXPECT_TRUE(text.startsWith(QStringLiteral("Feldolgozás befejeződött!\n\nIdőszak: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("megadott idő után.\n\n"))) << text.toStdString();
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("MercedesCrmInterface.import_one")).isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(MercedesBatchTest, ChecksStopTheRunBeforeAnyServerCall)
{
    // One refused input: prepare spoils the window in a single respect, message is the full text
    // expected, and focused is the object name of the control the user is led to.
    struct Case
    {
        const char *what;
        std::function<void(Tmercedes_crm_export_frm *)> prepare;
        QString message;
        const char *focused;
    };
    const QString missingFolder = exportDir.filePath(QStringLiteral("nincs"));
    // The dealer id of two blanks shows that blanks count as empty. Each case expects exactly one
    // message, so the run must stop at the first check that fails and not collect the rest.
    const QList<Case> cases{
        {"no operation", [](Tmercedes_crm_export_frm *) {}, QStringLiteral("Művelet típusa required!"), "grpb_operatipon"},
        {"no dealer id",
         [](Tmercedes_crm_export_frm *w) {
             w->ebGSSNDealerID->setText(QStringLiteral("  "));
             w->chk_export->setChecked(true);
         },
         QStringLiteral("GSSN dealer azonosító required!"), "ebGSSNDealerID"},
        {"missing export folder",
         [missingFolder](Tmercedes_crm_export_frm *w) {
             w->chk_export->setChecked(true);
             w->deExportFileDir->setText(missingFolder);
         },
         QStringLiteral("\"%1\" könyvtár nem található!").arg(missingFolder), "deExportFileDir"},
        {"no archive folder",
         [this](Tmercedes_crm_export_frm *w) {
             w->chk_import->setChecked(true);
             w->deImportFileDir->setText(importDir.path());
             w->deImportArchiveFileDir->clear();
         },
         QStringLiteral("Import archív könyvtár required!"), "deImportArchiveFileDir"}};
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    for (const Case &c : cases) {
        // The cases share one session, so messages and requests of the previous case are dropped;
        // the message list is compared as a whole below.
        dialogs.clear();
        takeSent();
        QString focused;
        OnModal<Tmercedes_crm_export_frm> user([&](Tmercedes_crm_export_frm *w) {
            c.prepare(w);
            QTest::mouseClick(w->okbtn, Qt::LeftButton);
            // Read straight after the refusal, because the click on Cancel may move the focus. The
            // window's own focusWidget() is asked, so the answer does not depend on which window
            // is active.
            focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            // The panels are usable again after the refusal.
            EXPECT_TRUE(w->okbtn->isEnabled());
            QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_crm_export_import"), {}, QStringLiteral("interfaces")));
        ASSERT_TRUE(user.answered()) << c.what;
        EXPECT_EQ(dialogs.messages(), QStringList{c.message}) << c.what;
        EXPECT_EQ(focused, QLatin1String(c.focused)) << c.what;
        const auto sent = takeSent();
        EXPECT_TRUE(paramsOf(sent, QStringLiteral("MercedesCrmInterface.send_process_all")).isEmpty()) << c.what;
        EXPECT_TRUE(paramsOf(sent, QStringLiteral("MercedesCrmInterface.import_one")).isEmpty()) << c.what;
        // A refused run must not store its folders either. The last case makes this check
        // meaningful, as it enters a valid import folder before it is refused.
        EXPECT_TRUE(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("mb_crm_import_dir"), QString()).isEmpty())
            << c.what;
    }
}

// Both export files are fetched under the names the server gives them, which end in "_MB" and
// "_DT" and hold no ".zip". They are therefore kept as they come and not unpacked.
TEST_F(MercedesBatchTest, MraExportFetchesTheMbAndDtFilesAndSmartRenamesTheCaption)
{
    choosertest::LanguageFileScope language(0);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders("mb_mra_export_dir", nullptr, nullptr);
    takeSent();
    QString outlet, caption;
    OnModal<Tmercedes_mra_export_frm> user([&](Tmercedes_mra_export_frm *w) {
        outlet = w->ebOutletCode->text();
        caption = w->windowTitle();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    // The parameter 1 opens the window for Smart, which the caption confirms.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_mra_export"), {1}, QStringLiteral("interfaces")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(outlet, QStringLiteral("OUT2245"));
    EXPECT_EQ(caption, QStringLiteral("Smart MRA export"));
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("MercedesMraInterface.export"));
    ASSERT_EQ(calls.size(), 1);
    // The options are compared as a whole object, so an extra or renamed key fails the test as
    // well as a wrong date.
    EXPECT_EQ(calls.at(0).at(0).toObject().value(QStringLiteral("options")).toObject(),
              (QJsonObject{{QStringLiteral("modification_date_from"), today()}, {QStringLiteral("modification_date_to"), today()}}));
    const QStringList files = filesIn(exportDir);
    ASSERT_EQ(files.size(), 2) << files.join(u',').toStdString();
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("mra_OUT2245_")) && files.at(0).endsWith(QStringLiteral("_DT")));
    EXPECT_TRUE(files.at(1).endsWith(QStringLiteral("_MB")));
    // The messages follow the order of fetching, MB first, while the sorted folder list has DT
    // first. Each path stands on a line of its own after its label, which gives five lines for two
    // files.
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Feldolgozás befejeződött!"), QStringLiteral("Exportált állomány: "),
                                         exportDir.filePath(files.at(1)), QStringLiteral("Exportált állomány: "),
                                         exportDir.filePath(files.at(0))}));
}

// Without the interface on the server the call is refused, and the user must learn which interface
// is concerned. The run still ends with its usual closing message, so two messages are expected,
// the error first.
TEST_F(MercedesBatchTest, AnInterfaceTheServerDoesNotOfferIsNamed)
{
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesMraInterface'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders("mb_mra_export_dir", nullptr, nullptr);
    OnModal<Tmercedes_mra_export_frm> user([&](Tmercedes_mra_export_frm *w) {
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_mra_export"), {}, QStringLiteral("interfaces"));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Hibás / hiányos a(z) qiro-mercedes-mra interface beállítása!")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("UnknownInterface")));
    // With no file to list the closing message may end in line breaks, so it is trimmed before
    // comparing.
    EXPECT_EQ(dialogs.messages().at(1).trimmed(), QStringLiteral("Feldolgozás befejeződött!"));
    // The folder is kept although the server work failed.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("mb_mra_export_dir"), QString()), exportDir.path());
    EXPECT_TRUE(filesIn(exportDir).isEmpty());
}

// The job log opens inside the click on OK of the first window, so two modal windows are stacked.
// Both handlers are set up before the window is opened, and the click returns only after the log's
// handler has closed the log.
TEST_F(MercedesBatchTest, InteractiveGoRefreshShowsTheJobLogAndNoResult)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesGoInterface')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    QString dealer;
    bool logShown = false;
    OnModal<Tserver_jobs_view_frm> log([&](Tserver_jobs_view_frm *w) {
        logShown = w->isVisible();
        w->reject();
    });
    OnModal<Tmercedes_go_import_retrieve_orders_frm> user([&](Tmercedes_go_import_retrieve_orders_frm *w) {
        dealer = w->ebGSSNDealerID->text();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_go_import_retrieve_orders"), {}, QStringLiteral("interfaces"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(dealer, QStringLiteral("GS0012345"));
    EXPECT_TRUE(log.answered());
    EXPECT_TRUE(logShown);
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("MercedesGoInterface.retrieve_orders"));
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject options = calls.at(0).at(0).toObject().value(QStringLiteral("options")).toObject();
    EXPECT_EQ(options.value(QStringLiteral("list_all")).toString(), QStringLiteral("true"));
    EXPECT_EQ(options.value(QStringLiteral("onlyUnfetched")).toString(), QStringLiteral("true"));
    const QString from = options.value(QStringLiteral("eventDateFrom")).toString();
    const QString to = options.value(QStringLiteral("eventDateTo")).toString();
    // Both ends of the period are sent as midnight, a day without a time of its own. The pattern
    // fixes the form but not the dates, so the test does not depend on how long the period is.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d 00:00:00$")).match(from).hasMatch()) << from.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d 00:00:00$")).match(to).hasMatch()) << to.toStdString();
    // Comparing the texts is enough: with year, month and day in this order and fixed widths, text
    // order is time order.
    EXPECT_LT(from, to);
    // The refresh brings no file, so the closing message is a single line without any file label.
    EXPECT_EQ(shownLines(), QStringList{QStringLiteral("Feldolgozás befejeződött!")});
}

// One empty setting is enough to stop the run before the server is called. The message names it by
// its caption, so the user can find it in the settings, and the button must work again afterwards.
TEST_F(MercedesBatchTest, GoRefreshWithoutItsSettingsCallsNothing)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesGoInterface')"));
    serverSql(QStringLiteral("update system_params set str_value = null where code = 'mercedes_vcs_srsds_user_pass_prod'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    bool enabledAfter = false;
    OnModal<Tmercedes_go_import_retrieve_orders_frm> user([&](Tmercedes_go_import_retrieve_orders_frm *w) {
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        enabledAfter = w->okbtn->isEnabled();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_go_import_retrieve_orders"), {}, QStringLiteral("interfaces"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(enabledAfter);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("VCS SRSDS jelszó (éles)")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("MercedesGoInterface.retrieve_orders")).isEmpty());
}

// The first name has eight parts and is cut to seven, losing "_teljes"; the second has six and is
// kept. The dln file belongs to the billing import and must be left alone by the price list
// import.
TEST_F(MercedesBatchTest, UnattendedXpartPriceListImportShortensLongNamesAndArchivesThePackages)
{
    for (const char *name : {"xpart_HU_41001_20261221_1_2_3_teljes.xml", "xpart_HU_41001_20261221_1_2.xml", "dln_HU_1.csv"})
        writeFile(importDir.filePath(QLatin1String(name)), "<xpart/>");
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders(nullptr, "mercedes_xpart_import_dir", "mercedes_xpart_import_archive_dir");
    takeSent();
    const QString text = runMode("mbxpart_import_pricelist");
    // The archive receives the file under its shortened name, the same name the server got apart
    // from ".zip". The long name does not appear in either folder afterwards.
    EXPECT_EQ(filesIn(archiveDir), (QStringList{QStringLiteral("xpart_HU_41001_20261221_1_2.xml"),
                                                QStringLiteral("xpart_HU_41001_20261221_1_2_3.xml")}));
    EXPECT_EQ(filesIn(importDir), QStringList{QStringLiteral("dln_HU_1.csv")});
    EXPECT_TRUE(text.startsWith(QStringLiteral("Feldolgozás befejeződött!\n\n\nImportált állomány: "))) << text.toStdString();
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("MercedesXpartInterface.import_xpart_pricelist"));
    ASSERT_EQ(calls.size(), 2);
    // The file with the shorter name is sent first, because "." sorts before "_" where the two
    // names part. What travels is the packed file, so the names end in ".xml.zip".
    EXPECT_EQ(calls.at(0).at(0).toString(), QStringLiteral("xpart_HU_41001_20261221_1_2.xml.zip"));
    EXPECT_EQ(calls.at(1).at(0).toString(), QStringLiteral("xpart_HU_41001_20261221_1_2_3.xml.zip"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(file_name || ':' || brand_id, ',') from "
                                         "(select * from mb_xpart_import_file order by id)")),
              QStringLiteral("xpart_HU_41001_20261221_1_2.xml.zip:42701,xpart_HU_41001_20261221_1_2_3.xml.zip:42701"));
}

// This mode opens the import window with no operation chosen, so its automatic start is refused.
// The window then waits for the user, and the mode reports failure once it is left.
TEST_F(MercedesBatchTest, XpartOrderExportModeStopsAtTheMissingOperation)
{
    writeFile(importDir.filePath(QStringLiteral("xpart_1.xml")), "<xpart/>");
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders(nullptr, "smart_xpart_import_dir", "smart_xpart_import_archive_dir");
    // Both sets of keys lead to the same folders, so the missing operation is the one reason left
    // to refuse the run, whichever make the mode opens.
    folders(nullptr, "mercedes_xpart_import_dir", "mercedes_xpart_import_archive_dir");
    takeSent();
    bool stayed = false;
    OnModal<Tmercedes_xpart_import_frm> user([&](Tmercedes_xpart_import_frm *w) {
        // The run starts by itself after the window has opened, so the message may not be there
        // yet when the handler begins. Cancelling at once could close the window before the
        // refusal.
        QIRO_WAIT_TRUE(!dialogs.messages().isEmpty(), 5000);
        stayed = w->isVisible();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    EXPECT_EQ(qiro::DispatchRunMode(QStringLiteral("mbxpart_export_orders"), nullptr, {}), qiro::RunModeFailed);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Művelet típusa required!")});
    EXPECT_EQ(filesIn(importDir), QStringList{QStringLiteral("xpart_1.xml")});
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("MercedesXpartInterface.import_xpart_pricelist")).isEmpty());
}

// Only the Smart keys are set. If the window read the Mercedes-Benz ones, it would find no folder
// and the file would not reach the archive.
TEST_F(MercedesBatchTest, SmartXpartUsesTheSmartFoldersAndMake)
{
    choosertest::LanguageFileScope language(0);
    writeFile(importDir.filePath(QStringLiteral("dln_HU_20261221.csv")), "SZL;1\r\n");
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    folders(nullptr, "smart_xpart_import_dir", "smart_xpart_import_archive_dir");
    takeSent();
    QString caption;
    OnModal<Tserver_jobs_view_frm> log([](Tserver_jobs_view_frm *w) { w->reject(); });
    OnModal<Tmercedes_xpart_import_frm> user([&](Tmercedes_xpart_import_frm *w) {
        caption = w->windowTitle();
        QTest::mouseClick(w->chk_biling_data, Qt::LeftButton, {}, QPoint(6, w->chk_biling_data->height() / 2));
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_xpart_import"), {1}, QStringLiteral("interfaces"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(caption, QStringLiteral("Smart XPART"));
    EXPECT_TRUE(log.answered());
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("MercedesXpartInterface.import_xpart_billingdata"));
    ASSERT_EQ(calls.size(), 1);
    // The third parameter is the brand id, here Smart. The same file type is imported for both
    // makes, so this value is what tells them apart on the server.
    EXPECT_EQ(calls.at(0).at(2).toInt(), 42702);
    EXPECT_EQ(filesIn(archiveDir), QStringList{QStringLiteral("dln_HU_20261221.csv")});
    // The packed copy that went to the server is not left in the temporary folder.
    EXPECT_FALSE(QFileInfo::exists(
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("dln_HU_20261221.csv.zip"))));
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Feldolgozás befejeződött!"),
                                         QStringLiteral("Importált állomány: ") + importDir.filePath(QStringLiteral("dln_HU_20261221.csv"))}));
}

} // namespace

namespace {

// Unlike the batch fixture, this one logs in during SetUp, after the two interfaces have been
// added on the server. A test that must change server rows before the login cannot be built on it.
class MercedesSettingsTest : public choosertest::ChooserSessionTest
{
    template <class Test> friend void sellsMercedes(Test *);

protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        sellsMercedes(this);
        serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesXentryDmsInterface')"));
        serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesOneDocInterface')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        takeSent();
    }

    // Reads the code from the server's tables, not from the window, so the tests see what was
    // really stored. The interface type is looked up by its code because its numeric id is not
    // fixed here.
    QString siteCode(int site)
    {
        return serverValue(QStringLiteral("select d.dealer_code from site_interface_dealer_code d join code_list c on "
                                          "c.list_name = 'interface_type' and c.item_id = d.interface_type_id and "
                                          "c.code = 'mb_xentry' where d.site_id = %1")
                               .arg(site));
    }

    // Opens the XENTRY dialog, gives site 1 a new GSSN id in the grid and leaves by the button.
    QList<QJsonArray> changeSiteCode(bool confirm, bool *masked = nullptr, QString *shownSecret = nullptr)
    {
        OnModal<Txentry_default_settings_frm> user([&](Txentry_default_settings_frm *w) {
            // Both out parameters are optional and are filled only when asked for. The echo mode
            // is checked on the production and the test field together, so one field in clear text
            // makes the result false.
            if (masked)
                *masked = w->client_secret_prod->echoMode() == QLineEdit::Password &&
                          w->client_secret_test->echoMode() == QLineEdit::Password;
            if (shownSecret)
                *shownSecret = w->client_secret_prod->text();
            QTest::mouseClick(w->btn_modify, Qt::LeftButton);
            EXPECT_FALSE(w->btn_modify->isEnabled());
            EXPECT_EQ(w->e_input->text(), QStringLiteral("GS0012345"));
            // The field holds the old id. Without the selection the typed text would be added to
            // it and give "GS0012345GS0077777".
            w->e_input->selectAll();
            QTest::keyClicks(w->e_input, QStringLiteral("GS0077777"));
            QTest::mouseClick(w->b_ok_insurance, Qt::LeftButton);
            EXPECT_TRUE(w->editpanel->isHidden());
            // Nothing is sent before the dialog is confirmed.
            EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("MercedesXentryDmsInterface.write_xentry_env_data")).isEmpty());
            // The edit panel's own OK has changed the grid only. This button decides whether the
            // change is sent or dropped.
            QTest::mouseClick(confirm ? w->btn_Ok : w->btn_Cancel, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_xentry_default_settings"), {}, QStringLiteral("interfaces"));
        EXPECT_TRUE(user.answered());
        // The handler has already emptied the request log, so what comes back is what the closing
        // button sent: one write after OK, none after Cancel.
        return paramsOf(takeSent(), QStringLiteral("MercedesXentryDmsInterface.write_xentry_env_data"));
    }
};

TEST_F(MercedesSettingsTest, XentryWritesTheReadValuesUnderTheirWriteNamesWithTheChangedSiteCode)
{
    // Each setting gets a value made from its own name, so a mix-up of two fields, such as
    // production and test, shows in the comparison. arg() replaces both %1 marks with the same
    // code.
    for (const char *code : {"user_name_prod", "user_name_test", "user_pass_prod", "user_pass_test",
                             "service_endpoint_url_prod", "service_endpoint_url_test"})
        serverSql(QStringLiteral("update system_params set str_value = 'x-%1' where code = 'mercedes_xentry_srsds_%1'")
                      .arg(QLatin1String(code)));
    bool masked = false;
    QString secret;
    const QList<QJsonArray> writes = changeSiteCode(true, &masked, &secret);
    EXPECT_TRUE(masked);
    // The server never hands out a secret: its mask comes, and the mask sent back keeps it.
    EXPECT_EQ(secret, QStringLiteral("********"));
    ASSERT_EQ(writes.size(), 1);
    const QJsonObject doc = writes.at(0).at(0).toObject();
    // The user names and endpoints go back as they were read, while the two passwords go back as
    // the mask, although the server holds "x-user_pass_prod" and "x-user_pass_test".
    EXPECT_EQ(doc.value(QStringLiteral("common")).toObject(),
              (QJsonObject{{QStringLiteral("mercedes_xentry_srsds_user_name_prod"), QStringLiteral("x-user_name_prod")},
                           {QStringLiteral("mercedes_xentry_srsds_user_name_test"), QStringLiteral("x-user_name_test")},
                           {QStringLiteral("mercedes_xentry_srsds_user_pass_prod"), QStringLiteral("********")},
                           {QStringLiteral("mercedes_xentry_srsds_user_pass_test"), QStringLiteral("********")},
                           {QStringLiteral("mercedes_xentry_srsds_service_endpoint_url_prod"),
                            QStringLiteral("x-service_endpoint_url_prod")},
                           {QStringLiteral("mercedes_xentry_srsds_service_endpoint_url_test"),
                            QStringLiteral("x-service_endpoint_url_test")}}));
    const QJsonArray sites = doc.value(QStringLiteral("sites")).toArray();
    // The whole list of sites is sent, not just the changed one, so at least two entries are
    // expected. The site id travels as text, "1" and not 1.
    ASSERT_GE(sites.size(), 2);
    EXPECT_EQ(sites.at(0).toObject(), (QJsonObject{{QStringLiteral("site_id"), QStringLiteral("1")},
                                                   {QStringLiteral("xentry_dealer_code"), QStringLiteral("GS0077777")}}));
    EXPECT_EQ(siteCode(1), QStringLiteral("GS0077777"));
    EXPECT_EQ(serverValue(QStringLiteral("select str_value from system_params where code = "
                                         "'mercedes_xentry_srsds_user_name_prod'")),
              QStringLiteral("x-user_name_prod"));
}

// The new code was already accepted in the edit panel, so this shows that the grid's state is lost
// on Cancel and nothing reaches the server.
TEST_F(MercedesSettingsTest, XentryCancelDropsTheChangedSiteCode)
{
    EXPECT_TRUE(changeSiteCode(false).isEmpty());
    EXPECT_EQ(siteCode(1), QStringLiteral("GS0012345"));
}

TEST_F(MercedesSettingsTest, OneDocReadOnlyShowsTheValuesWithoutOkAndTheEditableOneWritesThem)
{
    // The order matters: both rounds expect the system name "QIRO-DMS" on opening, and the
    // editable round replaces it on the server. With that round first, the read-only one would
    // find "QIRO-BUDAPEST".
    for (const bool readOnly : {true, false}) {
        bool okShown = true, saltMasked = false;
        QString systemName, salt, issuer;
        OnModal<Tmercedes_onedoc_settings_frm> user([&](Tmercedes_onedoc_settings_frm *w) {
            okShown = w->btn_Ok->isVisible();
            saltMasked = w->e_salt->echoMode() == QLineEdit::Password && w->e_ek_issuer->echoMode() == QLineEdit::Password;
            systemName = w->e_system_name->text();
            salt = w->e_salt->text();
            issuer = w->e_ek_issuer->text();
            if (readOnly) {
                QTest::mouseClick(w->btn_Cancel, Qt::LeftButton);
                return;
            }
            w->e_system_name->selectAll();
            QTest::keyClicks(w->e_system_name, QStringLiteral("QIRO-BUDAPEST"));
            QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
        });
        takeSent();
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_onedoc_settings"), {readOnly},
                             QStringLiteral("interfaces"));
        ASSERT_TRUE(user.answered()) << readOnly;
        EXPECT_EQ(okShown, !readOnly);
        EXPECT_TRUE(saltMasked);
        EXPECT_EQ(systemName, QStringLiteral("QIRO-DMS"));
        EXPECT_EQ(salt, QStringLiteral("********"));
        EXPECT_EQ(issuer, QStringLiteral("********"));
        const QList<QJsonArray> writes =
            paramsOf(takeSent(), QStringLiteral("MercedesOneDocInterface.set_deeplink_env_data"));
        // The read-only window has no visible OK and was left by Cancel, so no write may appear.
        // The checks on written values below apply to the editable round.
        if (readOnly) {
            EXPECT_TRUE(writes.isEmpty());
            continue;
        }
        // The salt and the issuer key come to the window as the mask only, and the mask sent
        // back leaves them as they are.
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes.at(0).at(0).toObject(),
                  (QJsonObject{
                      {QStringLiteral("base_url"), QStringLiteral("https://onedoc.example.invalid/deeplink")},
                      {QStringLiteral("salt"), QStringLiteral("********")},
                      {QStringLiteral("system_name"), QStringLiteral("QIRO-BUDAPEST")},
                      {QStringLiteral("ek_issuer"), QStringLiteral("********")}}));
        EXPECT_EQ(serverValue(QStringLiteral(
                      "select str_value from system_params where code = 'mercedes_onedoc_system_name'")),
                  QStringLiteral("QIRO-BUDAPEST"));
        for (const char *code : {"mercedes_onedoc_salt", "mercedes_onedoc_ek_issuer"})
            EXPECT_EQ(serverValue(QStringLiteral("select str_value from system_params where code = '%1'")
                                      .arg(QLatin1String(code))),
                      QStringLiteral("********"))
                << code;
    }
}

} // namespace

namespace {

TEST_F(MercedesBatchTest, StockListRemovesTheOldServerFileAndFetchesTheNewOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A list left from an earlier run must never be fetched.
    QTemporaryDir stale;
    ASSERT_TRUE(stale.isValid());
    writeFile(stale.filePath(QStringLiteral("mercedes_store.txt")), "REGI;LISTA\r\n");
    // The stale list is put on the server under the name and in the folder that the new list will
    // use, so an old file that is not removed would be mixed up with the new one.
    TZCopy(dm->GetAppSession()).WriteToServer(stale.filePath(QStringLiteral("mercedes_store.txt")), QStringLiteral("tmp/"),
                                              QStringLiteral("mercedes_store.txt"));
    takeSent();
    QString defaultFolder, refusal;
    OnModal<Tmercedes_storelist_Form> user([&](Tmercedes_storelist_Form *w) {
        defaultFolder = w->e_outputdir->text();
        EXPECT_EQ(w->Button1->text(), GetLangText(1000380, QStringLiteral("Indítás")));
        // The first start uses a folder that does not exist. The refusal must leave the window
        // open, because the second start happens in the same window.
        w->e_outputdir->setText(exportDir.filePath(QStringLiteral("nincs")));
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        // value(0) gives an empty text when there is no message, so a missing refusal fails the
        // comparison below instead of breaking off inside the handler.
        refusal = dialogs.messages().value(0);
        dialogs.clear();
        w->e_outputdir->setText(exportDir.path());
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    // The program's progress display, as the main window has it.
    std::unique_ptr<TZAdvProgressDisplayer> own;
    if (!TZAdvProgressDisplayer::Instance())
        own = std::make_unique<TZAdvProgressDisplayer>();
    TZAdvProgressDisplayer *display = TZAdvProgressDisplayer::Instance();
    // The wait is set to 800 so that the 200 found afterwards must have been set by the run and
    // cannot be a leftover.
    display->SetAutoShowDelay(800);
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tmercedes_storelist_Form"), {}, QStringLiteral("interfaces")));
    ASSERT_TRUE(user.answered());
    // The list's progress showed at once; the display is back to its short wait.
    EXPECT_EQ(display->AutoShowDelay(), 200);
    EXPECT_TRUE(display->AutoShow());
    EXPECT_EQ(QDir::fromNativeSeparators(defaultFolder), QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    EXPECT_EQ(refusal, QStringLiteral("\"%1\" könyvtár nem található!").arg(exportDir.filePath(QStringLiteral("nincs"))));
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    const auto sent = takeSent();
    const int list = qiro::test::indexOf(sent, QStringLiteral("stock.list_mercedes_store"));
    ASSERT_GE(list, 0);
    const int removed = qiro::test::indexOf(sent, QStringLiteral("files.remove"));
    // Removal has to come before the call that makes the list. If it came later or not at all, a
    // list that was not produced would leave the old file there to be fetched. indexOf gives a
    // negative number for a missing call, hence the check for >= 0.
    EXPECT_TRUE(removed >= 0 && removed < list) << removed << " " << list;
    EXPECT_EQ(paramsOf(sent, QStringLiteral("stock.list_mercedes_store")).at(0), QJsonArray{QStringLiteral("tmp/")});
    QFile fetched(exportDir.filePath(QStringLiteral("mercedes_store.txt")));
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    const QByteArray content = fetched.readAll();
    EXPECT_TRUE(content.startsWith("ART_NUMBER;ART_NAME;LOCATOR\r\n")) << content.constData();
    EXPECT_FALSE(content.contains("REGI"));
    EXPECT_TRUE(content.contains(serverValue(QStringLiteral("select min(art_number) from article where deleted is null")).toUtf8()));
}

} // namespace

namespace {

// A line of the acceptance file: the fields at their positions, blanks between.
QByteArray acceptLine(const QString &dealer, const QString &claim, const QString &seq, const char *type,
                      const QString &labour, const QString &parts = QString())
{
    // The line is as long as its last field needs: position 91 plus width 13 gives 103. Fields
    // that are not filled in stay blank.
    QString line(103, u' ');
    // Positions count from 1, as in the file's layout, and QString counts from 0, hence from - 1.
    // The value is padded or cut to exactly the field's width, so the replacement keeps the length
    // of the line and no field shifts its neighbour.
    const auto put = [&line](int from, int width, const QString &value) { line.replace(from - 1, width, value.leftJustified(width, u' ', true)); };
    put(1, 10, dealer);
    put(11, 9, claim);
    put(20, 3, seq);
    put(23, 2, QLatin1String(type));
    put(52, 13, labour);
    put(65, 13, parts);
    put(78, 13, QStringLiteral("100"));
    put(91, 13, QStringLiteral("0"));
    // Latin-1 stores each character in one byte, so the positions hold in the file too. In UTF-8
    // an accented letter would move everything after it.
    return line.toLatin1() + "\r\n";
}

// The acceptance number stands after 64 blanks, in positions 65 to 72, padded with blanks on the
// right.
QByteArray acceptHead(const char *number)
{
    return QString(64, u' ').toLatin1() + QByteArray(number).leftJustified(8, ' ') + "\r\n";
}

TEST(MercedesGuarImportRules, FieldsAndAmounts)
{
    const TGuarAcceptLine l = CutGuarAcceptLine(QString::fromLatin1(
        acceptLine(QStringLiteral("H1234"), QStringLiteral("MB0000017"), QStringLiteral("2"), "20", QStringLiteral("12345"),
                   QStringLiteral("1234,5"))));
    EXPECT_EQ(l.dealerCode, QStringLiteral("H1234"));
    EXPECT_EQ(l.claimNumber, QStringLiteral("MB0000017"));
    EXPECT_EQ(l.damageSeq, 2);
    EXPECT_EQ(l.recordType, QStringLiteral("20"));
    // Amounts are written in hundredths: "12345" becomes 123.45, "1234,5" becomes 12.345 and the
    // fixed "100" becomes 1.0.
    EXPECT_DOUBLE_EQ(l.labour, 123.45);
    EXPECT_DOUBLE_EQ(l.parts, 12.345);
    EXPECT_DOUBLE_EQ(l.others, 1.0);
    const TGuarAcceptLine bad = CutGuarAcceptLine(QString::fromLatin1(
        acceptLine(QStringLiteral("H1234"), QStringLiteral("MB1"), QStringLiteral("x"), "20", QStringLiteral("ABCDE"))));
    // Unreadable fields turn into 0 without an error, so the caller cannot tell them from a real
    // zero. The other fields of the line are still usable.
    EXPECT_EQ(bad.damageSeq, 0);
    EXPECT_DOUBLE_EQ(bad.labour, 0.0);
    // The file's decimal separator is the comma: an amount written with a point is unreadable.
    const TGuarAcceptLine dotted = CutGuarAcceptLine(QString::fromLatin1(
        acceptLine(QStringLiteral("H1234"), QStringLiteral("MB2"), QStringLiteral("1"), "20", QStringLiteral("123.45"),
                   QStringLiteral("1.234,5"))));
    EXPECT_DOUBLE_EQ(dotted.labour, 0.0);
    EXPECT_DOUBLE_EQ(dotted.parts, 0.0);
    int number = 0;
    EXPECT_TRUE(GuarAcceptNumber(QString::fromLatin1(acceptHead("4711")), number));
    EXPECT_EQ(number, 4711);
    // The whole field must be a number. "47A1" is refused and not read as 47, because every amount
    // in the file would be stored under that acceptance number.
    EXPECT_FALSE(GuarAcceptNumber(QString::fromLatin1(acceptHead("47A1")), number));
}

// Adds to the batch fixture what the import checks on the server. The rows are written in SetUp,
// before the tests log in, so the session starts with the dealer code and the right in place.
class MercedesGuarImportTest : public MercedesBatchTest
{
protected:
    void SetUp() override
    {
        MercedesBatchTest::SetUp();
        // The import compares this code with the one on each line. The tests read it back through
        // OwnSiteData instead of repeating the text.
        serverSql(QStringLiteral("update site set self_dealer_code = 'HU41001' where site_id = 1"));
        // The accepted values are the repair orders' data.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
    }

    // Runs the import of the file from its menu item; the log comes back.
    QString import(const QString &file, bool *closed = nullptr)
    {
        QString logText;
        bool stayed = false;
        OnModal<Tmercedes_guar_import_Form> user([&](Tmercedes_guar_import_Form *w) {
            w->Edit7->setText(file);
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            // The import runs inside the click, so log and visibility can be read directly after
            // it. The log must be taken before the window is left.
            logText = w->Memo1->toPlainText();
            // A run that logged nothing closes the window itself, and then there is nothing more
            // to click. Otherwise the window stays open with its log and the handler has to leave
            // it.
            stayed = w->isVisible();
            // After a refusal the button starts again; the window is left by its close box.
            if (stayed && w->Button1->text() == QStringLiteral("Indítás"))
                w->reject();
            else if (stayed)
                QTest::mouseClick(w->Button1, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_guar_import"), {}, QStringLiteral("interfaces")));
        EXPECT_TRUE(user.answered());
        if (closed)
            *closed = !stayed;
        return logText;
    }

    QString accepted()
    {
        // Each row reads claim/damage:labour:parts:acceptance number, ordered by claim and damage.
        // The filter on "MBT" keeps other rows of the server out of the comparison, and the result
        // is empty when the import wrote none.
        return serverValue(QStringLiteral("select group_concat(dealer_claim_no || '/' || damage_seq || ':' || labour_sum || ':' || "
                                          "part_sum || ':' || accept_number, ',') from (select * from wkf_job_accept_value "
                                          "where dealer_claim_no like 'MBT%' order by dealer_claim_no, damage_seq)"));
    }
};

TEST_F(MercedesGuarImportTest, AcceptedAmountsAreWrittenAndAForeignDealerCodeStopsTheRun)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString own = dm->OwnSiteData().self_dealer_code.trimmed();
    ASSERT_FALSE(own.isEmpty());
    // Claim MBT000001 has its job 1 on a final voucher of its repair order; MBT000002 has none.
    serverSql(QStringLiteral("update workform set guar_request = 'MBT000001' where wkf_id = 1"));
    // The voucher belongs to repair order 1, and its item number 1 stands for job 1 of the claim.
    // Together with the claim number set above, this is the link the import follows to find a
    // final voucher.
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "wkf_id) values (42790, 'GAR', %1, 42790, 1)")
                  .arg(qiro::ClockNow().date().year()));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no) values (42790, 42790, 1)"));
    const QString job = QStringLiteral("1");
    // The order of the lines carries the test: a type 01 line, an amount with a voucher, an
    // unreadable amount without one, an empty line, a foreign dealer, and finally a valid line
    // that must not be reached any more.
    writeFile(importDir.filePath(QStringLiteral("accept.txt")),
              acceptHead("4711") + acceptLine(own, QStringLiteral("MBT000001"), job, "01", QString()) +
                  acceptLine(own, QStringLiteral("MBT000001"), job, "20", QStringLiteral("12345"), QStringLiteral("5000")) +
                  acceptLine(own, QStringLiteral("MBT000002"), QStringLiteral("3"), "20", QStringLiteral("ABC")) + "\r\n" +
                  acceptLine(QStringLiteral("X9999"), QStringLiteral("MBT000003"), QStringLiteral("1"), "01", QString()) +
                  acceptLine(own, QStringLiteral("MBT000003"), QStringLiteral("1"), "20", QStringLiteral("100")));
    takeSent();
    bool closed = true;
    const QString logText = import(importDir.filePath(QStringLiteral("accept.txt")), &closed);
    EXPECT_FALSE(closed);
    // The missing voucher is logged and the run goes on; the foreign dealer code is logged and
    // ends it. The empty line between them leaves no entry.
    EXPECT_EQ(logText, QStringLiteral("Nincs végbizonylat. Igény szám:MBT000002.3\nNem saját dealerkód: X9999 (Saját: %1)").arg(own));
    // "12345" and "5000" are stored as 123.45 and 50. MBT000002 is written too, with zeros for
    // "ABC", although its voucher is missing. MBT000003 is absent, but the rows written before the
    // stop remain.
    EXPECT_EQ(accepted(), QStringLiteral("MBT000001/%1:123.45:50:4711,MBT000002/3:0:0:4711").arg(job));
}

TEST_F(MercedesGuarImportTest, AHeadWithoutAnAcceptanceNumberOrAMissingFileWritesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString own = dm->OwnSiteData().self_dealer_code.trimmed();
    // The claim line after the head is valid on purpose. That nothing is written shows that the
    // head is checked before any line is processed.
    writeFile(importDir.filePath(QStringLiteral("bad.txt")),
              acceptHead("47A1") + acceptLine(own, QStringLiteral("MBT000009"), QStringLiteral("1"), "20", QStringLiteral("100")));
    import(importDir.filePath(QStringLiteral("bad.txt")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("nem egész szám"))) << dialogs.messages().at(0).toStdString();
    dialogs.clear();
    import(importDir.filePath(QStringLiteral("nincs.txt")));
    EXPECT_EQ(dialogs.messages(), QStringList{importDir.filePath(QStringLiteral("nincs.txt")) + QStringLiteral(" file nem található!")});
    EXPECT_EQ(accepted(), QString());
}

TEST_F(MercedesGuarImportTest, AFileWithoutLoggedLinesClosesWithTheSuccessMessage)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString own = dm->OwnSiteData().self_dealer_code.trimmed();
    // Lines of type 01 and 07 write no amounts, even though the second one carries 100. They are
    // not logged either, so the run counts as clear and the window closes by itself.
    writeFile(importDir.filePath(QStringLiteral("ok.txt")),
              acceptHead("815") + acceptLine(own, QStringLiteral("MBT000005"), QStringLiteral("1"), "01", QString()) +
                  acceptLine(own, QStringLiteral("MBT000005"), QStringLiteral("9"), "07", QStringLiteral("100")));
    bool closed = false;
    EXPECT_TRUE(import(importDir.filePath(QStringLiteral("ok.txt")), &closed).isEmpty());
    EXPECT_TRUE(closed);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("sikeresen befejeződött"))) << dialogs.messages().at(0).toStdString();
    EXPECT_EQ(accepted(), QString());
}

} // namespace

namespace {

// The callback import reads an XLSX sheet, so the office packages must be registered as well
// before its window can open a workbook.
class MercedesCallbackTest : public MercedesBatchTest
{
protected:
    void SetUp() override
    {
        MercedesBatchTest::SetUp();
        RegisterOfficePackages();
    }

    // The sheet's rows from row 1 (the heading): VIN, campaign code, -, -, remark.
    QString workbook(const QList<QStringList> &rows)
    {
        const QString file = importDir.filePath(QStringLiteral("visszahivas.xlsx"));
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    book->SetCellValue(c, r, rows.at(r).at(c));
        book->SaveDoc(file);
        book->CloseDoc(false);
        return file;
    }

    QString campaigns()
    {
        // The items come in the order they were written, each with its campaign's code and
        // description. The "MBV-" filter limits the result to the campaigns of these tests.
        return serverValue(QStringLiteral(
            "select group_concat(code, ',') from (select h.campaign_code || '=' || h.description || ':' || i.from_vin code "
            "from callback_campaign_item i join callback_campaign_head h on h.campaign_id = i.campaign_id where "
            "h.campaign_code like 'MBV-%' order by i.item_id)"));
    }
};

// Two blank rows are skipped and reading goes on with MBV-02; the third blank row in a run ends
// the sheet, so MBV-03 is not read. The second MBV-01 row names a VIN this campaign already has,
// so it is refused and logged.
TEST_F(MercedesCallbackTest, RunsOfACodeWriteOneHeadEachAndThreeBlankRowsEndTheSheet)
{
    const QString file = workbook({{QStringLiteral("VIN"), QStringLiteral("Akció"), {}, {}, QStringLiteral("Megjegyzés")},
                                   {QStringLiteral("WDD2050041F000001"), QStringLiteral("MBV-01"), {}, {}, QStringLiteral("első")},
                                   {QStringLiteral("WDD2050041F000002"), QStringLiteral("MBV-01")},
                                   {},
                                   {},
                                   {QStringLiteral("WDD2050041F000003"), QStringLiteral("MBV-02")},
                                   {QStringLiteral("WDD2050041F000001"), QStringLiteral("MBV-01"), {}, {}, QStringLiteral("ismét")},
                                   {},
                                   {},
                                   {},
                                   {QStringLiteral("WDD2050041F000009"), QStringLiteral("MBV-03")}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString logText, rows, written;
    bool stayed = false;
    OnModal<Tmercedes_callback_frm> user([&](Tmercedes_callback_frm *w) {
        w->Edit7->setText(file);
        QTest::mouseClick(w->button1, Qt::LeftButton);
        logText = w->Memo1->toPlainText();
        rows = w->Edit2->text();
        written = w->Edit3->text();
        stayed = w->isVisible();
        // After the run the same button leaves the window, which had stayed open because the log
        // was not empty.
        QTest::mouseClick(w->button1, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_callback"), {}, QStringLiteral("interfaces")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(logText, QStringLiteral("WDD2050041F000001 ismét\nAz adott tartomány átfedésben vam korábban megadott tartománnyal."));
    // Four rows with a VIN were read and three were written; the difference is the overlapping
    // one. Blank rows and the heading are not counted.
    EXPECT_EQ(rows, QStringLiteral("4"));
    EXPECT_EQ(written, QStringLiteral("3"));
    // The description is filled with the campaign code, and the VIN is stored with three
    // underscores in front.
    EXPECT_EQ(campaigns(), QStringLiteral("MBV-01=MBV-01:___WDD2050041F000001,MBV-01=MBV-01:___WDD2050041F000002,"
                                          "MBV-02=MBV-02:___WDD2050041F000003"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// The window reads its workbook through its own office choice: the file-based workbook at
// first, the chooser beside the buttons offering the packages.
TEST_F(MercedesCallbackTest, TheWorkbookIsReadThroughTheWindowsOwnOfficeChoice)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The start values are those of a failed check. kind begins as ovMicrosoftOffice for the same
    // reason, so values that were not read in the handler cannot pass.
    bool chooserShown = false, ownProvider = false;
    TOVOfficeKind kind = ovMicrosoftOffice;
    QString chosen;
    OnModal<Tmercedes_callback_frm> user([&](Tmercedes_callback_frm *w) {
        ASSERT_NE(w->ZOVChooser1, nullptr);
        chooserShown = w->ZOVChooser1->isVisible();
        // The chooser works on the window's own provider, whose parent is the window. It is
        // deleted together with the window.
        ownProvider = w->ZOVChooser1->Provider() == w->Provider && w->Provider->parent() == w;
        kind = w->Provider->GetOfficeKind();
        chosen = w->ZOVChooser1->text();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_callback"), {}, QStringLiteral("interfaces"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(chooserShown);
    EXPECT_TRUE(ownProvider);
    EXPECT_EQ(kind, ovWorkbookFile);
    EXPECT_EQ(chosen, QStringLiteral("Workbook file (XLSX)"));
}

TEST_F(MercedesCallbackTest, AMissingOrUnreadableWorkbookWritesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString notBook = importDir.filePath(QStringLiteral("nem_munkafuzet.xlsx"));
    writeFile(notBook, "nem munkafüzet");
    // The two files fail at different points: the first does not exist, the second exists but
    // holds plain text under an .xlsx name. Each has its own message.
    for (const QString &file : {importDir.filePath(QStringLiteral("nincs.xlsx")), notBook}) {
        dialogs.clear();
        QString caption;
        OnModal<Tmercedes_callback_frm> user([&](Tmercedes_callback_frm *w) {
            w->Edit7->setText(file);
            QTest::mouseClick(w->button1, Qt::LeftButton);
            caption = w->button1->text();
            w->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_callback"), {1}, QStringLiteral("interfaces"));
        ASSERT_TRUE(user.answered());
        // The button must show its start caption again, so the user can correct the file name and
        // retry in the same window.
        EXPECT_EQ(caption, QStringLiteral("Indítás"));
        EXPECT_EQ(dialogs.messages(), QStringList{file == notBook ? QStringLiteral("A fájl megnyitása nem sikerült!")
                                                                  : file + QStringLiteral("nem található!")});
    }
    EXPECT_EQ(campaigns(), QString());
}

} // namespace
