// "REACTSR export" on the reference server: the documents the test seeded go out as one
// interchange, the run is logged and the reference moves on; wrong site data, a missing
// folder and an empty period are refused; the fixed-width variant uploads its file; the
// unattended run with nothing to send still logs and closes after the countdown.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/edifact/edifactimporter.h"
#include "interfaces/ford/react/edifactdm.h"
#include "interfaces/ford/react/reactsrdata.h"
#include "interfaces/ford/react/reactsrsend.h"
#include "interfaces/ford/react/reactsrwindows.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "invoicing/cashdesk/countdown.h"
#include "qtwait.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// The seed holds two invoices and one internal voucher, spread over two days. The temporary folder
// has two roles: the export writes into it, and its path picks this test's rows out of the log
// table. Tests that change site data or system parameters do so before they log in, so that the
// session starts with the changed values.
class ReactSrExportTest : public choosertest::ChooserSessionTest
{
protected:
    // No login happens here, unlike in fixtures that log in for the tests: each test does it when
    // its own rows are in place.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // Days long past, so that the period holds only what this test seeded.
        base = qiro::ClockNow().date().addDays(-5000);
        // Invoice 40601 carries a repair order, a vehicle and an insurer's share; its value 54000
        // is the sum of its two items below, 9000 and 45000, and 14580 is 27 % of it. Invoice
        // 40602 has none of those links. The export test expects it to stay out although it is
        // dated the same day, so it guards the selection of documents.
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, cus_version_id, "
                      "filing_prefix, create_date, site_id, inv_value, tax_value, car_id, wkf_id, insurance_id, "
                      "insurance_value) values "
                      "(40601, 1, 'FRS', 2000, 601, 40501, 1, 'FRS-T/000601', %1, 1, 54000, 14580, 40501, 40501, 2, 60000), "
                      "(40602, 3, 'FRS', 2000, 602, 40501, 1, 'FRS-T/000602', %1, 1, 9000, 2430, null, null, null, null)")
                      .arg(day(0)));
        // netto is the value of the whole item, not of one piece: 2 pieces at 9000 and 1.5 units
        // at 45000 give the head's 54000. If the sums are changed apart from each other, the check
        // that no errors log is written no longer holds. Item 40602 has no article number, so its
        // labour code 3101A can come from the start of its name alone.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, "
                                 "art_name, quantity, netto, booked) values "
                                 "(40601, 40601, 1, 1, 1, '1723461', 'Olajszűrő', 2, 9000, null), "
                                 "(40602, 40601, 7, 2, null, null, '3101A Lengéscsillapító csere elöl', 1.5, 45000, 2), "
                                 "(40603, 40602, 1, 1, 1, '1723461', 'Olajszűrő', 2, 9000, null)"));
        // The voucher is dated one day after the invoices, so a period of day 0 alone leaves it
        // out. It has no filing prefix; its number in the interchange is put together from prefix,
        // year and the serial padded to six digits: FRB, 2000 and 602 give FRB-2000/000602.
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, voucher_date, internal_voucher_type_id, site_id, cus_id, "
                                 "cus_version_id) values (40602, 'FRB', 2000, 602, %1, 2, 1, 40501, 1)")
                      .arg(day(1)));
        // No article number is given, so the code 0201B has to be read from the description. The
        // value 12000 comes back as the amount of a MOA segment.
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                                 "description, quantity, value, witemtype) values "
                                 "(40602, 40602, 1, 7, null, '0201B Garanciális ellenőrzés', 0.5, 12000, 2)"));
    }

    // Gives a finished SQL literal, quotes included, for midnight of the day that lies offset days
    // after base. The statements therefore put a bare %1 where the date goes; quotes around it
    // would be doubled.
    QString day(int offset) const
    {
        return QStringLiteral("'%1'").arg(base.addDays(offset).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    }

    // Sets the dates relative to base and points the export at the temporary folder. It has to run
    // before the click on okbtn, or the run would use whatever period and folder the window came
    // up with. With the seed, 0 to 1 covers both days, 0 to 0 the invoices alone, and -30 to -20
    // nothing.
    void period(Tford_reactsr_send_frm *w, int from, int to)
    {
        w->deInvoiceDateFrom->SetDate(qiro::ToDateTime(base.addDays(from)));
        w->deInvoiceDateTo->SetDate(qiro::ToDateTime(base.addDays(to)));
        w->deExportFileDir->setText(folder.path());
    }

    // The segments of an interchange file.
    QStringList segments(const QString &name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Latin-1 turns each byte into one character, so positions and separators stay intact. The
        // segments that are compared are plain ASCII.
        QString stream = QString::fromLatin1(file.readAll());
        // The line breaks go before the split; otherwise a segment that follows one would start
        // with it and exact comparisons such as the one with UNZ would fail.
        stream.remove(QStringLiteral("\r\n"));
        // The file ends with a separator, which would leave an empty last part. Skipping empty
        // parts makes last() the closing segment.
        return stream.split(u'\'', Qt::SkipEmptyParts);
    }

    // The runs of this test: those into its own folder.
    QString ownRuns() const { return QStringLiteral("export_file_dir = '%1'").arg(folder.path()); }

    // The calls of the server's export log since the last look.
    int logCalls()
    {
        int n = 0;
        // The parameters are searched as JSON text, so it does not matter at which position the
        // procedure's name stands. A call counts once, even if the name occurs in it twice.
        for (const QJsonArray &params : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
            n += QJsonDocument(params).toJson().contains("WRITE_REACT_EXPORT_LOG") ? 1 : 0;
        return n;
    }

    // Opens the window as the menu does and runs the action in it.
    void runWindow(const std::function<void(Tford_reactsr_send_frm *)> &action)
    {
        // The handler has to be in place before the opener is called: the window is modal, and it
        // is the handler's click on cancelbtn that ends it and lets Call return.
        OnModal<Tford_reactsr_send_frm> user([&](Tford_reactsr_send_frm *w) {
            action(w);
            QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_reactsr_send"), {}, QStringLiteral("interfaces"));
        // Without this check a window that did not open would skip the whole action, and with it
        // the expectations inside, and the test would still pass.
        EXPECT_TRUE(user.answered());
    }

    // Day 0 of the seed; day() and period() count from it.
    QDate base;
    // Removed with the fixture. Each test gets a new path, which is what keeps ownRuns() from
    // matching the runs of other tests.
    QTemporaryDir folder;
};

// The site stores the last reference used. It starts at 41, so the window offers 00042, padded to
// five digits; after a good run 42 is stored and the window shows 00043. The file name, the
// closing segment and the log row carry the 00042 the run was made with.
TEST_F(ReactSrExportTest, ExportWritesTheInterchangeLogsTheRunAndOffersTheNextReference)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    runWindow([this](Tford_reactsr_send_frm *w) {
        EXPECT_EQ(w->eILNNumber->text(), QStringLiteral("5990001234567"));
        EXPECT_EQ(w->eb_react_dealer_code->text(), QStringLiteral("H1234"));
        EXPECT_EQ(w->eInterchangeReferenceNumber->text(), QStringLiteral("00042"));
        period(w, 0, 1);
        // The answer is queued before the click, because the question comes up while the click is
        // still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        EXPECT_EQ(w->eInterchangeReferenceNumber->text(), QStringLiteral("00043"));
        EXPECT_TRUE(w->okbtn->isEnabled());
    });
    // The 2 in the question counts invoice 40601 and the voucher.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Biztosan exportálja a(z) 2 db számlát?"),
                                               QStringLiteral("Export sikeresen befejeződött!")}));
    const QStringList s = segments(QStringLiteral("rsalhu00042.snd"));
    ASSERT_FALSE(s.isEmpty());
    // UNZ closes an interchange with the number of its messages and its reference, so it has to
    // agree with the count in the question and with the file name.
    EXPECT_EQ(s.last(), QStringLiteral("UNZ+2+00042"));
    QStringList documents = s.filter(QStringLiteral("BGM+"));
    documents.sort();
    EXPECT_EQ(documents,
              (QStringList{QStringLiteral("BGM+380:::I+FRB-2000/000602+9"), QStringLiteral("BGM+380:::S+FRS-T/000601+9")}));
    // The labour code from the item's name, the insurer's share in the comments, the
    // vehicle of the repair order.
    EXPECT_TRUE(s.contains(QStringLiteral("PIA+5+3101A:L")));
    EXPECT_TRUE(s.contains(QStringLiteral("PIA+5+0201B:L")));
    // One match and not two: of the two documents sent, the invoice alone has an insurance value.
    EXPECT_EQ(s.filter(QStringLiteral("FTX+AAI+++insurance paid:")).size(), 1);
    EXPECT_TRUE(s.contains(QStringLiteral("RFF+AKG:WF0AXXGCDA8R12345")));
    // The two MOA values are the invoice's 9000 + 45000 and the voucher's single line of 12000.
    EXPECT_TRUE(s.contains(QStringLiteral("MOA+79:54000")));
    EXPECT_TRUE(s.contains(QStringLiteral("MOA+79:12000")));
    // The totals agree: no errors log.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("rsalhu00042.snd.log"))));
    EXPECT_EQ(serverValue(QStringLiteral("select react_refnumber from site_brand where site_id = 1 and brand_id = 1")),
              QStringLiteral("42"));
    // nvl makes an unset flag show as '-', so the expected text states that this was neither a
    // test nor an automatic run. The condition on export_end_date finds the row only if the run
    // was also closed in the log.
    EXPECT_EQ(serverValue(QStringLiteral("select interchange_reference_number || '|' || invoice_count || '|' || "
                                         "nvl(test_flag, '-') || '|' || nvl(automatic_export, '-') from "
                                         "react_export_log where export_end_date is not null and %1").arg(ownRuns())),
              QStringLiteral("00042|2|-|-"));
}

// A labour line of an internal voucher takes the labour code it carries as article number;
// only a line without one takes it from its text.
TEST_F(ReactSrExportTest, AVoucherLabourLineTakesTheLabourCodeItCarries)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The second line has its code 0301C in art_number and a description without any code. The
    // first line has it the other way round, so each line can give its code from one source only.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                             "art_number, description, quantity, value, witemtype) values "
                             "(40603, 40602, 2, 7, null, '0301C', 'Olajcsere munkadíj', 1, 5000, 2)"));
    ASSERT_TRUE(qiro::ford::CreateEdifactDM());
    // This local dm hides the fixture's dm, which other tests use for the session's data and
    // profile.
    TedifactDM *dm = qiro::ford::edifactDM();
    ASSERT_NE(dm, nullptr);
    // The number 40602 belongs to an invoice as well as to the voucher in the seed. The codes
    // expected below are those of the voucher's lines, so a mix-up of the two kinds of document
    // would show.
    qiro::ford::LoadReactDocument(*dm, 0, 40602, qiro::ford::TReactFileKind::Edifact);
    TZMemTable &lines = *dm->mtREACTSR_LabourLine_Record;
    QStringList codes;
    // Each entry pairs the item's id with its code, so a code that ends up on the wrong line fails
    // too, not just a missing one.
    for (lines.First(); !lines.Eof(); lines.Next())
        codes << lines.FieldByName(QStringLiteral("InvoiceItemID"))->AsString() + u'=' +
                     lines.FieldByName(QStringLiteral("LabourCode"))->AsString();
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("40602=0201B"), QStringLiteral("40603=0301C")}));
}

TEST_F(ReactSrExportTest, WrongSiteDataMissingFolderAndEmptyPeriodAreRefused)
{
    // Both values miss their length by one. The ILN has 12 characters instead of 13. The dealer
    // code H1234 would be right with its 5, but the suffix 1 makes it 6, which is neither 5 nor 7.
    serverSql(QStringLiteral("update site_brand set ford_iln = '599901234567', self_dealer_code_suffix = '1', "
                             "dealercode = 'H1234' where site_id = 1 and brand_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    runWindow([this](Tford_reactsr_send_frm *w) {
        period(w, 0, 1);
        // Drops the calls made so far, so that the zero below speaks of this click alone.
        takeSent();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // The refusal comes before the run is opened in the log; contrast the empty period, which
        // is logged.
        EXPECT_EQ(logCalls(), 0);
        // A missing folder is named.
        w->deExportFileDir->setText(folder.filePath(QStringLiteral("nincs")));
        // The site data is still wrong at this second click, yet the message expected for it names
        // the folder and nothing else. The folder is therefore checked before the site data, and
        // that order is part of what is tested.
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        EXPECT_EQ(logCalls(), 0);
    });
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 2);
    // Both mistakes come in one message, one to a line. The pattern takes any run of CR and LF as
    // one break, so the kind of line end does not change the count.
    const QStringList lines = shown.at(0).split(QRegularExpression(QStringLiteral("[\r\n]+")));
    ASSERT_EQ(lines.size(), 2) << shown.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("\"Ford ILN szám\" -ot (13 karakter)")));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("\"Dealer kód\" -ot (5 vagy 7 karakter)")));
    EXPECT_EQ(shown.at(1), QStringLiteral("\"%1\" könyvtár nem található!").arg(folder.filePath(QStringLiteral("nincs"))));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(serverValue(QStringLiteral("select react_refnumber from site_brand where site_id = 1 and brand_id = 1")),
              QStringLiteral("41"));
}

TEST_F(ReactSrExportTest, NothingToExportIsToldAndLoggedWithoutStoringTheReference)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    runWindow([this](Tford_reactsr_send_frm *w) {
        // These days lie before the first seeded day, so the period is valid but holds no
        // document.
        period(w, -30, -20);
        w->cbtest->setChecked(true);
        takeSent();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        // An empty run makes two calls of the log procedure, whereas a refused one makes none.
        EXPECT_EQ(logCalls(), 2);
        EXPECT_EQ(w->eInterchangeReferenceNumber->text(), QStringLiteral("00042"));
    });
    // The confirmation question is left out when there is nothing to count, so no answer is queued
    // for this run.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs exportálandó számla!")});
    EXPECT_EQ(serverValue(QStringLiteral("select invoice_count || '|' || test_flag from react_export_log where %1").arg(ownRuns())),
              QStringLiteral("0|y"));
    EXPECT_EQ(serverValue(QStringLiteral("select react_refnumber from site_brand where site_id = 1 and brand_id = 1")),
              QStringLiteral("41"));
}

// The reference stays at 00042 in the window and at 41 in the database, so the next attempt uses
// the same number and file name. The log still says 2: it counts the documents found for the run,
// not those that reached a file.
TEST_F(ReactSrExportTest, AFailedWriteIsToldAndStoresNoReference)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A folder in the file's place: the file cannot be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("rsalhu00042.snd")));
    runWindow([this](Tford_reactsr_send_frm *w) {
        period(w, 0, 1);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        EXPECT_EQ(w->eInterchangeReferenceNumber->text(), QStringLiteral("00042"));
    });
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Biztosan exportálja a(z) 2 db számlát?"),
                                               QStringLiteral("Export file I/O hiba!")}));
    EXPECT_EQ(serverValue(QStringLiteral("select react_refnumber from site_brand where site_id = 1 and brand_id = 1")),
              QStringLiteral("41"));
    // The run is logged as ended all the same.
    EXPECT_EQ(serverValue(QStringLiteral("select invoice_count from react_export_log where export_end_date is not null and %1")
                              .arg(ownRuns())),
              QStringLiteral("2"));
}

TEST_F(ReactSrExportTest, FixedWidthVariantWritesAndUploadsItsFile)
{
    // An update that matches no row raises no error, so it is the check of Kind() below that shows
    // the flag took effect.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ford_dcdshub_enaled'"));
    // This code is the last part of the server folder in which the uploaded file is looked for.
    serverSql(QStringLiteral("update site set self_dealer_code = 'H1234' where site_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    runWindow([this](Tford_reactsr_send_frm *w) {
        EXPECT_EQ(w->Kind(), qiro::ford::TReactFileKind::FixedWidth);
        // Day 0 alone leaves out the voucher of day 1, so the file is built from the invoice.
        period(w, 0, 0);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
    });
    QFile file(folder.filePath(QStringLiteral("rsalhu00042.ihs")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The site's ILN, 5990001234567, follows the first three characters.
    EXPECT_TRUE(content.startsWith("0105990001234567"));
    // The file closes with the reference 00042 and nothing after it; a trailing line break would
    // fail this.
    EXPECT_TRUE(content.endsWith("17000000100042"));
    EXPECT_TRUE(content.contains("FRS-T/000601"));
    // A second client with its own login asks the server for its files. The copy in the local
    // folder would prove the write but not the upload.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    const QJsonArray files = admin.call(QStringLiteral("files.list"), {QStringLiteral("edifact/R2EA/H1234"), QString()})
                                 .value(QStringLiteral("result"))
                                 .toArray();
    // The size is asserted first, because the next check reads element 0.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("rsalhu00042.ihs"));
}

TEST_F(ReactSrExportTest, UnattendedRunWithNothingToSendLogsAndClosesAfterTheCountdown)
{
    // No prefix is reported: the period the server proposes holds nothing.
    serverSql(QStringLiteral("update prefix set export_to_react_enabled = null"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Nobody fills in the window in an unattended run, so the folder has to be in the profile
    // before it opens. It is the test's own folder, which also lets ownRuns() find the log row.
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("reactsr_export_dir"), folder.path());
    QString countdownText;
    OnModal<Tfrm_countdown> countdown([&](Tfrm_countdown *w) {
        // The text is copied while the window exists; it is checked after Call has returned and
        // the window is gone.
        countdownText = w->mMemo->toPlainText();
        // Shortens the wait to nothing. No button is pressed, so the close that follows comes from
        // the countdown itself.
        w->cueTimeToClose->setText(QStringLiteral("0"));
    });
    // The argument true asks for the unattended run, and the result is true when it went through
    // to its end.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tford_reactsr_send_frm"), {true},
                                     QStringLiteral("interfaces")));
    EXPECT_TRUE(countdown.answered());
    // The message that an attended run shows for an empty period must not come up here, as nobody
    // could close it.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(countdownText.contains(QStringLiteral("Exportált bizonylat (db): 0"))) << countdownText.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select invoice_count || '|' || automatic_export from react_export_log where %1")
                              .arg(ownRuns())),
              QStringLiteral("0|y"));
}

TEST_F(ReactSrExportTest, UnattendedRunStaysAtTheWindowWhenTheSiteDataIsWrong)
{
    // HUN has three characters where two are required.
    serverSql(QStringLiteral("update site_brand set dealer_country_code = 'HUN' where site_id = 1 and brand_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("reactsr_export_dir"), folder.path());
    bool stayed = false;
    OnModal<Tford_reactsr_send_frm> user([&](Tford_reactsr_send_frm *w) {
        // The handler may start before the unattended run has made its checks, so it waits up to
        // five seconds for the message. Looking at the window earlier would prove nothing, since
        // it could still close afterwards.
        QIRO_WAIT_TRUE(!dialogs.messages().isEmpty(), 5000);
        stayed = w->isVisible();
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    // The result is false because the run was refused and the window was left with cancel.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("Tford_reactsr_send_frm"), {true},
                                      QStringLiteral("interfaces")));
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("Dealer \"ISO ország kód\" -ot (2 karakter)")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from react_export_log where %1").arg(ownRuns())),
              QStringLiteral("0"));
}

TEST_F(ReactSrExportTest, LogListsTheRunsByTheThreeStateBoxesAndTheReference)
{
    // The four rows cover each combination of the two flags, and an unset flag is null. Three
    // references contain 12, in upper case, lower case and with letters on both sides; 00077 does
    // not.
    serverSql(QStringLiteral("insert into react_export_log (id, test_flag, automatic_export, interchange_reference_number, "
                             "site_id, invoice_count, export_user_name, export_begin_date, export_end_date) values "
                             "(40611, 'y', null, 'A1201', 1, 1, 'Kiss Anna', %1, %1), "
                             "(40612, 'y', 'y', 'b1202', 1, 2, 'Kiss Anna', %2, %2), "
                             "(40613, null, 'y', '00077', 1, 3, 'Nagy Béla', %2, %2), "
                             "(40614, null, null, 'x12yz', 1, 0, 'Nagy Béla', %3, %3)")
                  .arg(day(0), day(1), day(2)));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tford_reactsr_log_frm> user([this](Tford_reactsr_log_frm *w) {
        // Both boxes start undetermined.
        EXPECT_EQ(w->cbTest->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(w->cbAutomatic->checkState(), Qt::PartiallyChecked);
        // The period includes both end days: row 40611 lies on the first and 40614 on the last.
        w->deDateFrom->SetDate(qiro::ToDateTime(base));
        w->deDateTo->SetDate(qiro::ToDateTime(base.addDays(2)));
        struct Case
        {
            const char *name;
            Qt::CheckState test, automatic;
            QString reference;
            QList<int> ids;
        };
        // An undetermined box leaves its flag out of the search, a checked one asks for 'y' and an
        // unchecked one for an unset flag. So test checked with automatic unchecked gives 40611
        // alone, as 40612 has both flags. The quote case has to give an empty result, not a failed
        // query.
        const Case cases[] = {
            {"no filter", Qt::PartiallyChecked, Qt::PartiallyChecked, QString(), {40611, 40612, 40613, 40614}},
            {"test, not automatic", Qt::Checked, Qt::Unchecked, QString(), {40611}},
            {"automatic only", Qt::PartiallyChecked, Qt::Checked, QString(), {40612, 40613}},
            {"reference 12 in any case", Qt::PartiallyChecked, Qt::PartiallyChecked, QStringLiteral("12"),
             {40611, 40612, 40614}},
            {"reference B12", Qt::PartiallyChecked, Qt::PartiallyChecked, QStringLiteral("B12"), {40612}},
            {"quote in the reference", Qt::PartiallyChecked, Qt::PartiallyChecked, QStringLiteral("1'2"), {}},
        };
        for (const Case &c : cases) {
            w->cbTest->setCheckState(c.test);
            w->cbAutomatic->setCheckState(c.automatic);
            w->eReference->setText(c.reference);
            // Changing a criterion closes the old result, so rows of an earlier search do not
            // stand under new criteria. For this to hold, neighbouring cases must differ in at
            // least one criterion.
            EXPECT_FALSE(w->qryLog->Active()) << c.name;
            QTest::mouseClick(w->bSearch, Qt::LeftButton);
            ASSERT_TRUE(w->qryLog->Active()) << c.name;
            QList<int> ids;
            for (int r = 0; r < w->tv->RowCount(); ++r) {
                // Moving the grid's focus moves the dataset with it, which is why the ID can be
                // read from qryLog for each row.
                w->tv->SetFocusedRowIndex(r);
                ids << w->qryLog->FieldByName(QStringLiteral("ID"))->AsInteger();
            }
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, c.ids) << c.name;
        }
        // The flags show as check boxes from the "Y"/"N" columns.
        w->cbTest->setCheckState(Qt::Checked);
        w->cbAutomatic->setCheckState(Qt::Checked);
        w->eReference->clear();
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        // Row 40612 is the one with both flags set.
        ASSERT_EQ(w->tv->RowCount(), 1);
        EXPECT_EQ(w->qryLog->FieldByName(QStringLiteral("TEST_FLAG_IND"))->AsString(), QStringLiteral("Y"));
        EXPECT_EQ(w->qryLog->FieldByName(QStringLiteral("EXPORT_USER_NAME"))->AsString(), QStringLiteral("Kiss Anna"));
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_reactsr_log"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(user.answered());
}

TEST_F(ReactSrExportTest, ReceiveWindowShowsTheSessionsTablesAndOpensTheImporterForReactSr)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'demo_mode_enabled'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Opens the window, runs the action and closes it again. It is used twice, to see that data
    // put into the session between two openings shows up.
    const auto open = [this](const std::function<void(Tford_reactsr_receive_frm *)> &action) {
        OnModal<Tford_reactsr_receive_frm> user([&](Tford_reactsr_receive_frm *w) {
            action(w);
            QTest::mouseClick(w->bClose, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_reactsr_receive"), {}, QStringLiteral("interfaces"));
        EXPECT_TRUE(user.answered());
    };
    // The session's module and its tables have to exist before the window opens, because its views
    // show those tables.
    ASSERT_TRUE(qiro::ford::CreateEdifactDM());
    qiro::ford::DefineREACTSRTables();
    open([](Tford_reactsr_receive_frm *w) {
        EXPECT_EQ(w->pc_reactsr->count(), 9);
        EXPECT_EQ(w->pc_reactsr->currentIndex(), 0);
        ASSERT_EQ(w->views.size(), 9);
        for (TZcxGridDBTableView *view : w->views)
            EXPECT_EQ(view->RowCount(), 0) << view->objectName().toStdString();
        // The view has one column for each field of the record type, so a new field has to appear
        // here without a change to the test.
        EXPECT_EQ(w->views.at(2)->ColumnCount(), int(qiro::exchange::TREACTSR_LabourLine_Record::FieldCount));
        EXPECT_EQ(w->views.at(2)->GetColumn(0)->Width(), 80);
    });
    // What the session read last stays until the session ends.
    qiro::ford::TedifactDM *module = qiro::ford::edifactDM();
    qiro::exchange::TREACTSR_PartsLine_Record line;
    line.PartNumber = "1723461";
    line.Quantity = 2;
    // The line goes straight into the session's table, which spares the test an import file.
    module->AddPartsLine(*module->mtREACTSR_PartsLine_Record, line);
    open([](Tford_reactsr_receive_frm *w) {
        EXPECT_EQ(w->views.at(3)->RowCount(), 1);
        EXPECT_EQ(w->views.at(3)->DataSet()->FieldByName(QStringLiteral("PartNumber"))->AsString(),
                  QStringLiteral("1723461"));
        // "Import" opens the importer for REACT SR: parts billing and VISTA are not offered.
        bool reactOffered = false, billingOffered = true, vistaOffered = true;
        // The three flags start with the opposite of what is expected, so a handler that does not
        // run cannot pass.
        OnModal<Tedifact_importer_frm> importer([&](Tedifact_importer_frm *i) {
            reactOffered = !i->cb_reactsr->isHidden() && i->cb_reactsr->isEnabled();
            billingOffered = i->cb_parts_billing_data->isEnabled();
            vistaOffered = i->cb_vistaodt->isEnabled();
            // Leaves the importer without importing anything.
            i->reject();
        });
        QTest::mouseClick(w->bImport, Qt::LeftButton);
        EXPECT_TRUE(importer.answered());
        EXPECT_TRUE(reactOffered);
        EXPECT_FALSE(billingOffered);
        EXPECT_FALSE(vistaOffered);
    });
}

} // namespace
