// Ford Sprint on the reference server: the stock export downloads the job's file, a job
// that never starts is given up after five attempts, the order import loads the files
// of the dealer and leaves the refused ones, the supplier order's single file asks about
// a sequence gap, the external window carries files both ways, and the stock and
// movement lists show the server's figures.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/jobs/serverjobsview.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/core/sprintrules.h"
#include "interfaces/ford/sprint/sprintexchange.h"
#include "invoicing/cashdesk/countdown.h"
#include "parts/common/partsservices.h"
#include "qtwait.h"
#include "quickjobslog.h"
#include "rpc/rpcdataset.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// These rules are plain functions, so this test needs no server, login or window. The tests below
// check the same rules through the windows and the import service.
TEST(SprintRules, SequenceWarningAndLocalNames)
{
    // One row gives the last stored sequence, the sequence of the file, the number of warning
    // lines expected and the text wanted in the second line. From 17 to 18 nothing is said. From
    // 17 to 20 the numbers 18 and 19 are absent, so a second line says "2 darab". A repeated 17 or
    // an older 3 gives a single line.
    struct Case
    {
        qint64 last, akt;
        int lines;
        QString missing;
    };
    const Case cases[] = {{17, 18, 0, {}}, {17, 20, 2, QStringLiteral("2 darab")}, {17, 17, 1, {}}, {17, 3, 1, {}}};
    for (const Case &c : cases) {
        const QString warning = qiro::ford::SprintSequenceWarning(c.last, c.akt);
        // Splitting an empty string gives a list with one empty entry, which would count as one
        // line. The empty warning is therefore turned into an empty list, and the row 17 to 18 can
        // expect 0.
        const QStringList lines = warning.isEmpty() ? QStringList() : warning.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.size(), c.lines) << c.last << " " << c.akt;
        if (c.lines > 0) {
            EXPECT_TRUE(lines.at(0).contains(QStringLiteral("a(z) %1 sorszámú").arg(c.last))) << warning.toStdString();
        }
        if (!c.missing.isEmpty()) {
            EXPECT_TRUE(lines.at(1).contains(c.missing)) << warning.toStdString();
        }
    }
    // The name sent by the server is reduced to its last part, so that the local folder alone
    // decides where the file goes.
    EXPECT_EQ(qiro::ford::SprintLocalFileName(QStringLiteral("sprint/output/rim_dpii_1.xml")),
              QStringLiteral("rim_dpii_1.xml"));
    // Slash and backslash both count as separators, even mixed in one name, and the leading parent
    // steps are dropped with the rest of the path.
    EXPECT_EQ(qiro::ford::SprintLocalFileName(QStringLiteral("..\\..\\etc/passwd")), QStringLiteral("passwd"));
    // A last part that is only a parent step leaves no usable name, and the result is an empty
    // string.
    EXPECT_EQ(qiro::ford::SprintLocalFileName(QStringLiteral("a/..")), QString());
}

// Each test gets a new fixture object and with it three empty folders. A test puts files into
// importDir, lets start() run one operation, and then compares the folders, the messages and the
// server's tables.
class SprintTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterExchangeModule();
        RegisterInterfacesModule();
        // SprintStartRetryWaitMs() gives a reference to a value shared by the whole process. The
        // exchange writes 0 there, so the repeated starts follow without a pause, and keeps the
        // old value for TearDown().
        m_wait = std::exchange(qiro::ford::SprintStartRetryWaitMs(), 0);
        // A fatal failure here skips the test body, but googletest still runs TearDown(). The old
        // wait must therefore already be in m_wait when the folders are checked.
        for (QTemporaryDir *dir : {&exportDir, &importDir, &archiveDir})
            ASSERT_TRUE(dir->isValid());
    }
    void TearDown() override
    {
        // Tests that run later in the same process would otherwise inherit the zero wait.
        qiro::ford::SprintStartRetryWaitMs() = m_wait;
        ChooserSessionTest::TearDown();
    }

    // Writes a minimal sprint file into the import folder. The name and the dealer inside are
    // separate arguments, so a test can make them disagree, and isOrder set to false changes only
    // the root element.
    void order(const QString &name, const char *dealer, int sequence, bool isOrder = true)
    {
        QFile file(importDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first arg() fills the root element and the dealer in one pass, including both places
        // of %1. The second then fills %3, the only marker left. The file is closed when the
        // function ends, before a window can read it.
        file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<%1><DealerCode>%2</DealerCode>"
                                  "<SequenceNumber>%3</SequenceNumber></%1>\n")
                       .arg(isOrder ? QStringLiteral("NotifyPartsOrder") : QStringLiteral("ShowPartsInventory"),
                            QLatin1String(dealer))
                       .arg(sequence)
                       .toUtf8());
    }

    // The messages shown, each as its lines without the empty ones.
    QStringList shownLines()
    {
        // Lines of all messages go into one flat list, so a test compares text and order but not
        // where one message ends and the next begins.
        QStringList lines;
        for (const QString &message : dialogs.messages())
            lines << message.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        return lines;
    }

    // Counts the requests of one RPC method among those sent. A test that wants only its own
    // traffic calls takeSent() beforehand and drops the result.
    int calls(const QString &method)
    {
        return int(qiro::test::paramsOf(takeSent(), method).size());
    }

    // Opens the exchange window from its menu item and starts the operation in it.
    void start(QRadioButton *Tford_sprint_export_import_frm::*operation, const QString &opener)
    {
        // The handler has to exist before the opener is called, because Call() returns only after
        // the modal window has closed.
        OnModal<Tford_sprint_export_import_frm> user([&](Tford_sprint_export_import_frm *w) {
            const QList<QTemporaryDir *> dirs{&exportDir, &importDir, &archiveDir};
            // The folder fields take export, import and archive in turn. With four fields, indexes
            // 0 and 3 both get the export folder, 1 the import folder and 2 the archive folder.
            for (int i = 0; i < w->folders.size(); ++i)
                w->folders.at(i)->setText(dirs.at(i % 3)->path());
            // The dealer code field can be null, and then dealer becomes empty. It is copied here
            // because the window is gone when the test compares it.
            dealer = w->eDealerCode ? w->eDealerCode->text() : QString();
            // A null operation leaves the window's own choice. The click lands 6 pixels from the
            // left edge, at half height, because a radio button ignores clicks beside its
            // indicator and label, and the centre of a wide one may be such a place.
            if (operation)
                QTest::mouseClick(w->*operation, Qt::LeftButton, {}, QPoint(6, (w->*operation)->height() / 2));
            // The first click runs the operation and the second leaves the window, which lets the
            // waiting Call() return.
            QTest::mouseClick(w->okbtn, Qt::LeftButton);
            QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, opener, {}, QStringLiteral("interfaces")));
        EXPECT_TRUE(user.answered());
    }

    // The directories are deleted together with the fixture object, so no file is carried over to
    // another test.
    QTemporaryDir exportDir, importDir, archiveDir;
    QString dealer;
    int m_wait = 0;
    qiro::test::QuickJobsLog m_jobsLog;
};

// Pointers to members let start() be told which button to press before the window that holds the
// button exists.
constexpr auto Inventory = &Tford_sprint_export_import_frm::rbInventory;
constexpr auto Orders = &Tford_sprint_export_import_frm::rbOrders;

TEST_F(SprintTest, StockExportDownloadsTheJobsFileUnderItsLastName)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    start(Inventory, QStringLiteral("Open_ford_sprint_export_import"));
    EXPECT_EQ(dealer, QStringLiteral("H1234"));
    // The last part of the name is not fixed, so the folder is listed and only the beginning of
    // the name is compared. Exactly one file proves that nothing else was left beside it.
    const QStringList files = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("rim_dpii_H1234_")));
    QFile file(exportDir.filePath(files.at(0)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("number=\"1723461\""));
    // The message gives the full path with the platform's separators, so the expected path is
    // converted the same way.
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Feldolgozás befejeződött!"),
                                         QStringLiteral("Exportált állomány: %1")
                                             .arg(QDir::toNativeSeparators(exportDir.filePath(files.at(0))))}));
    // The folders are kept for the next time.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("sprint_import_archive_dir"), QString()),
              archiveDir.path());
}

TEST_F(SprintTest, AJobThatDoesNotStartIsGivenUpAfterFiveAttempts)
{
    // This row is the only difference in set-up from the successful export above. With it in the
    // table the server does not start the job.
    serverSql(QStringLiteral("insert into sprint_job_refusal values (1)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Drops the requests recorded so far, so that the count below starts with the window.
    takeSent();
    start(Inventory, QStringLiteral("Open_ford_sprint_export_import"));
    // The limit is exact: a sixth attempt fails the test as well as a fourth. Giving up is
    // reported first, and the closing message still follows.
    EXPECT_EQ(calls(QStringLiteral("Sprint.send_process_parts_inventory")), 5);
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("A SPRINT készlet generálás nem indítható"),
                                         QStringLiteral("Feldolgozás befejeződött!")}));
    EXPECT_TRUE(QDir(exportDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SprintTest, OrderImportLoadsTheDealersFilesAndLeavesTheRefusedOnes)
{
    // Of these five files the first and third are loaded. The second has another dealer inside,
    // the fourth has the wrong root element, and the fifth belongs to another dealer by its name.
    order(QStringLiteral("rim_npo_H1234_0001.xml"), "H1234", 18);
    order(QStringLiteral("rim_npo_H1234_0002.xml"), "99999", 19);
    order(QStringLiteral("rim_npo_H1234_0003.xml"), "H1234", 25);
    order(QStringLiteral("rim_npo_H1234_0004.xml"), "H1234", 26, false);
    // The dealer inside is the right one, but the name says 77777. The file is passed over without
    // a message and stays where it is, so the name decides which files are taken up at all.
    order(QStringLiteral("rim_npo_77777_0005.xml"), "H1234", 27);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    start(Orders, QStringLiteral("Open_ford_sprint_export_import"));
    // The gap from 18 to 25 is accepted without a question in the batch.
    const auto path = [this](const char *name) { return importDir.filePath(QLatin1String(name)); };
    // A refusal gives its reason and then the path in parentheses, in the order of the file names.
    // The closing message and the list of loaded files come after all refusals.
    EXPECT_EQ(shownLines(),
              (QStringList{QStringLiteral("Nem megfelelő a dealerkód: (99999 - H1234)"),
                           u'(' + path("rim_npo_H1234_0002.xml") + u')',
                           QStringLiteral("Ez nem egy raktárfeltöltő rendelés fájl"),
                           u'(' + path("rim_npo_H1234_0004.xml") + u')', QStringLiteral("Feldolgozás befejeződött!"),
                           QStringLiteral("Importált állomány: ") + path("rim_npo_H1234_0001.xml"),
                           path("rim_npo_H1234_0003.xml")}));
    // Only loaded files are moved to the archive. QDir lists by name unless told otherwise, so the
    // expected lists here and below have a fixed order.
    EXPECT_EQ(QDir(archiveDir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("rim_npo_H1234_0001.xml"), QStringLiteral("rim_npo_H1234_0003.xml")}));
    EXPECT_EQ(QDir(importDir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("rim_npo_77777_0005.xml"), QStringLiteral("rim_npo_H1234_0002.xml"),
                           QStringLiteral("rim_npo_H1234_0004.xml")}));
    // The stored sequence is that of the last loaded file. The refused 26 and the skipped 27 do
    // not move it.
    EXPECT_EQ(serverValue(QStringLiteral("select last_sequence from sprint_order_sequence where site_id = 1")),
              QStringLiteral("25"));
}

TEST_F(SprintTest, TheSupplierOrdersSingleFileAsksAboutASequenceGap)
{
    order(QStringLiteral("rim_npo_H1234_0009.xml"), "H1234", 20);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TSprintOrderImport request;
    request.fileName = importDir.filePath(QStringLiteral("rim_npo_H1234_0009.xml"));
    // The answer is queued before the call, since the question comes up inside it.
    dialogs.answerNext(mrNo);
    // A No makes the import return false and leaves the stored 17 as it was, so the same file can
    // be offered again below.
    EXPECT_FALSE(TPartsServices::ImportSprintPartsOrderFile(request));
    // The lines below index the first message, so the test must stop here when there is none.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("Az 17 és a 20 sorszám között 2 darab rendelés")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(dialogs.messages().at(0).endsWith(QStringLiteral("Ennek ellenére betölti a rendelést?")));
    EXPECT_EQ(serverValue(QStringLiteral("select last_sequence from sprint_order_sequence where site_id = 1")),
              QStringLiteral("17"));

    dialogs.clear();
    dialogs.answerNext(mrYes);
    // After a Yes the server's job log opens as a modal window. It has to be closed by the
    // handler, or the import would not return.
    OnModal<Tserver_jobs_view_frm> log([](Tserver_jobs_view_frm *w) { w->reject(); });
    EXPECT_TRUE(TPartsServices::ImportSprintPartsOrderFile(request));
    // After a successful load the request carries the path of the loaded file back to the caller.
    EXPECT_EQ(request.result, request.fileName);
    EXPECT_EQ(serverValue(QStringLiteral("select last_sequence from sprint_order_sequence where site_id = 1")),
              QStringLiteral("20"));
}

TEST_F(SprintTest, ExternalWindowUploadsTheFilesOfAnotherSystemAndFetchesTheOrders)
{
    // The dealer code set here is also the last part of the server folder that is listed at the
    // end of the test.
    serverSql(QStringLiteral("update site set self_dealer_code = 'H1234' where site_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // rim_npo folder = export dir, rim_coi = import dir (archive: archive dir), rim_dpii = export dir.
    QFile coi(importDir.filePath(QStringLiteral("rim_coi_H1234_1.xml")));
    ASSERT_TRUE(coi.open(QIODevice::WriteOnly));
    coi.write("<rim_coi/>");
    // The file object lives until the end of the test, so it is closed by hand. Otherwise the text
    // could still be in its buffer when the window uploads the file.
    coi.close();
    start(&Tford_sprint_export_import_frm::rbMovements, QStringLiteral("Open_ford_sprint_export_import_external"));
    // The external window reports the bare file name, while the order import above reports the
    // full path.
    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Feldolgozás befejeződött!"),
                                         QStringLiteral("Importált állomány: rim_coi_H1234_1.xml")}));
    EXPECT_EQ(QDir(archiveDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rim_coi_H1234_1.xml")});
    // A separate client looks into the server's folder, so the upload is confirmed by the server
    // and not by what the window says about itself.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QJsonArray sent = admin.call(QStringLiteral("files.list"), {QStringLiteral("edifact/RIMD/H1234"), QString()})
                                .value(QStringLiteral("result"))
                                .toArray();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("rim_coi_H1234_1.xml"));
}

TEST_F(SprintTest, RunModeExportsUnattendedAndAMissingFolderKeepsTheWindowOpen)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Nobody types folders in run mode, so they are put into the profile, where the window reads
    // them. Only the archive differs between the two runs.
    const auto folders = [this](const QString &archive) {
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("sprint_export_dir"), exportDir.path());
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("sprint_import_dir"), importDir.path());
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("sprint_import_archive_dir"), archive);
    };
    folders(archiveDir.path());
    QString countdownText;
    // The result appears in a countdown window. Its text is copied first, and then the remaining
    // time is set to 0 so that it closes without waiting.
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        countdownText = w->mMemo->toPlainText();
        w->cueTimeToClose->setText(QStringLiteral("0"));
    });
    // The first argument turns on run mode and the second names the operation, which replaces the
    // clicks made by start().
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tford_sprint_export_import_frm"),
                                     {true, QStringLiteral("ford_sprint_export_rim_coi")}, QStringLiteral("interfaces")));
    EXPECT_TRUE(countdown.answered());
    const QStringList files = QDir(exportDir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("rim_coi_H1234_")));
    EXPECT_TRUE(countdownText.contains(QStringLiteral("Exportált állomány: "))) << countdownText.toStdString();
    // An unattended run must not raise a message box, as nobody would be there to close it.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A folder that is gone: the message waits for a user and the window stays.
    folders(archiveDir.filePath(QStringLiteral("nincs")));
    bool stayed = false;
    OnModal<Tford_sprint_export_import_frm> user([&](Tford_sprint_export_import_frm *w) {
        // The handler may start before the window has checked its folders, so it waits up to five
        // seconds for the message and only then looks whether the window is still open.
        QIRO_WAIT_TRUE(!dialogs.messages().isEmpty(), 5000);
        stayed = w->isVisible();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    // The same call returned true after the finished export. Here the window is left with Cancel,
    // and the caller gets false.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("Tford_sprint_export_import_frm"),
                                      {true, QStringLiteral("ford_sprint_export_rim_coi")}, QStringLiteral("interfaces")));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("\"%1\" könyvtár nem található!")
                                                  .arg(archiveDir.filePath(QStringLiteral("nincs")))});
}

TEST_F(SprintTest, StockAndMovementListsShowTheServersFigures)
{
    // The row names Göd, the site that the movement list complains about at the end of this test.
    serverSql(QStringLiteral("insert into sprint_order_information values ('1723461', 'Olajszűrő', sysdate, "
                             "'TRANSFER', 1, 'Budapest', 'Göd', null)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int stockRows = 0;
    QString firstPart;
    OnModal<Tsprint_store_frm> stock([&](Tsprint_store_frm *w) {
        // The rows may arrive after the window is shown. Reading the grid before the dataset is
        // active could give zero rows.
        QIRO_WAIT_TRUE(w->rows->Active(), 5000);
        stockRows = w->tv->RowCount();
        firstPart = w->tv->CellText(0, 0);
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_sprint_store"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(stock.answered());
    EXPECT_EQ(stockRows, 3);
    EXPECT_EQ(firstPart, QStringLiteral("1723461"));
    // The stock list opens without a complaint, so the message checked at the end comes from the
    // movement list alone.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    OnModal<Tsprint_store_frm> moves([&](Tsprint_store_frm *w) {
        QIRO_WAIT_TRUE(w->rows->Active(), 5000);
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_sprint_store_move"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(moves.answered());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A Göd telephelynek nics megadva dealerkód!")});
}

} // namespace
