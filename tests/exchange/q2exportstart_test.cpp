// The dealer-data export's start window over the reference server: the boxes an
// organisation opens, a refused run and a run that writes the partner and worker files
// into the folder, with the log rows of both, and the folder check.

#include "chooserfixture.h"
#include "widgets/screenfit.h"
#include "q2filecheck.h"
#include "qtwait.h"

#include "base/cp1250.h"
#include "controls/zbuttons.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zspin.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportstart.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace choosertest;
using namespace qiro::exchange;

namespace {

// The cases drive the real window through its widgets and then check three traces of a run: the
// files in a temporary folder, the rows of the export log, and the sent marks on the server.
class Q2ExportStartTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Without a usable folder the expectations about written files mean nothing, so SetUp ends
        // here.
        ASSERT_TRUE(folder.isValid());
        serverSql(QStringLiteral("update cus_history set exported = 'y'"));
        serverSql(QStringLiteral("update cus_link set exported = '*'"));
        // One customer and one worker remain unsent, which gives a run with both kinds exactly one
        // file for each.
        serverSql(QStringLiteral("update cus_history set exported = null where valid_to is null and cus_id = 2"));
        serverSql(QStringLiteral("update cus_link set exported = null where cus_link_id = 3"));
        // The cases compare the whole log of this collector, so rows of earlier exports have to
        // go.
        serverSql(QStringLiteral("delete from modul_export_status_log where export_data_type = 37002"));
        // The collector opens the stock-change box without taking stock changes, and
        // takes the partners and workers.
        serverSql(QStringLiteral("update organization set need_invoice = null, nedd_internal_voucher = null, "
                                 "need_voucher = 'y', need_stock_change = null, need_bank = null, need_penztar = null, "
                                 "need_cus = null, del_biz = null, need_customer = 'y', need_worker = 'y', need_tipusvalasztek = null "
                                 "where org_id = 37002"));
        // The dealer-data export is the Czech localisation's window.
        serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The cases open the window by name through TModuleOpeners::Call, so the module has to be
        // registered before that.
        RegisterExchangeModule();
    }

    // The log rows of the importer's collector, oldest first.
    QString logRows()
    {
        return serverValue(QStringLiteral("select group_concat(export_desc || ':' || export_what || ':' || export_type "
                                          "|| ':' || export_from, '|') from (select * from modul_export_status_log "
                                          "where export_data_type = 37002 order by export_own_id)"));
    }

    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A box of the grid toggled from the keyboard, as a user tabbing through them does.
    void toggle(QAbstractButton *b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }

    // Picks the second organisation, the importer's collector 37002, for which SetUp chose the
    // opened kinds. Index 0 is the accounting centre 37001.
    void chooseCollector(Texport_start_frm *w)
    {
        // The list may be filled after the window appears, so the helper waits for both entries
        // before using an index.
        QIRO_WAIT_EQ(w->cb_org->count(), 2, 5000);
        w->cb_org->setCurrentIndex(1);
        // QComboBox sends activated for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand to make the window react as it does to a user.
        emit w->cb_org->activated(1);
    }

    // A new folder for every case, removed with its content when the fixture is destroyed.
    QTemporaryDir folder;
};

} // namespace

TEST_F(Q2ExportStartTest, AnOrganisationOpensItsBoxesAndARefusedRunIsLogged)
{
    // Each value starts as the opposite of what is expected below, so a handler that never ran
    // cannot pass the checks.
    bool stockEnabled = false, stockTicked = false, bankEnabled = true, customersEnabled = false,
         customersTicked = true, allTicked = false, invoiceEnabled = true, filePage = false, onlineStarts = true,
         remotePage = false;
    int terminals = 0;
    QString firstTerminal;
    serverSql(QStringLiteral("update terminal set can_import = null"));
    // One terminal alone may import, so the remote-machine list must have a single entry.
    serverSql(QStringLiteral("update terminal set can_import = 'YN' where computer_name = 'DEMO-PC'"));
    // Under the Czech version the bank box stays closed whatever the organisation says.
    serverSql(QStringLiteral("update organization set need_bank = 'y' where org_id = 37002"));
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    // The login is repeated after the settings have changed, and the check below makes sure that
    // the session really uses the Czech version.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(dm->LocalityVersion(), QStringLiteral("CZ"));
    // The handler has to be in place before the window is opened, because a modal window keeps the
    // opening call from returning. For the same reason it must close the window itself, which the
    // click on BitBtn9 does.
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        stockEnabled = w->KindBox(EQ2Kind::StockChange)->isEnabled();
        stockTicked = w->KindBox(EQ2Kind::StockChange)->isChecked();
        bankEnabled = w->KindBox(EQ2Kind::BankVoucher)->isEnabled();
        invoiceEnabled = w->KindBox(EQ2Kind::InvoiceVoucher)->isEnabled();
        customersEnabled = w->KindBox(EQ2Kind::Customers)->isEnabled();
        customersTicked = w->KindBox(EQ2Kind::Customers)->isChecked();
        allTicked = w->chbAllVouchers->isChecked();
        // Read before a mode is clicked, so this shows that the window starts in file mode.
        filePage = w->deExportDirectory->isVisible();
        // The online mode shows its page and starts nothing.
        QTest::mouseClick(w->rg_mode->Buttons().at(0), Qt::LeftButton);
        onlineStarts = w->btnExportStart->isEnabled();
        remotePage = w->RemoteMachines->isVisible();
        terminals = w->RemoteMachines->count();
        firstTerminal = w->RemoteMachines->itemText(0);
        // Back to file mode, since the online mode leaves the start button disabled. The mode
        // buttons are 0 for online, 1 for offline and 2 for file.
        QTest::mouseClick(w->rg_mode->Buttons().at(2), Qt::LeftButton);
        w->deExportDirectory->setText(folder.path());
        click(w->btnExportStart);
        // The start button becomes enabled again when the run is over, which is how the cases
        // recognise the end of a run.
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 5000);
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(stockEnabled);
    // The stock-change box is open and ticked by need_voucher although need_stock_change is null.
    // This selection is the one that the run then refuses.
    EXPECT_TRUE(stockTicked);
    EXPECT_FALSE(bankEnabled);
    EXPECT_FALSE(invoiceEnabled);
    EXPECT_TRUE(customersEnabled);
    EXPECT_FALSE(customersTicked);
    EXPECT_TRUE(allTicked);
    EXPECT_TRUE(filePage);
    EXPECT_FALSE(onlineStarts);
    EXPECT_TRUE(remotePage);
    EXPECT_EQ(terminals, 1);
    // The machine name is padded with blanks before the address, so the addresses line up in the
    // list.
    EXPECT_EQ(firstTerminal, QStringLiteral("DEMO-PC             (10.0.0.7)"));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("vtStockChange")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    // A refused run leaves two rows, its start and its end with an error; "3" stands there for the
    // stock changes. The single arg call fills both places of %1.
    EXPECT_EQ(logRows(), QStringLiteral("Export Start:3:file:DEMO-PC(%1)|Export End With Error:3:file:DEMO-PC(%1)")
                             .arg(::HostToIpAddress(QStringLiteral("DEMO-PC"))));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// Two runs in one window: the first writes a customer and a worker file, the second finds both
// marked and writes nothing, but is logged like any other run.
TEST_F(Q2ExportStartTest, ARunWritesTheFilesAndASecondRunNothingNew)
{
    QString endLabel;
    int logGridRows = 0;
    TQ2VoucherTypes ticked = 0;
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        // The box comes ticked with this organisation, so this toggle unticks it. Left ticked, it
        // would make the run refuse the request.
        toggle(w->KindBox(EQ2Kind::StockChange));
        toggle(w->KindBox(EQ2Kind::Customers));
        toggle(w->KindBox(EQ2Kind::Workers));
        ticked = w->GetVoucherType();
        w->deExportDirectory->setText(folder.path());
        click(w->btnExportStart);
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 10000);
        endLabel = w->RecivedFilesLabel->text();
        // Started again without closing the window, so the second run has to cope with whatever
        // the first one left in it.
        click(w->btnExportStart);
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 10000);
        logGridRows = w->tvLog->RowCount();
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    // Confirms that the toggles led to the intended selection, so that a later failure is not
    // blamed on the export.
    EXPECT_EQ(ticked, Q2Bit(EQ2Kind::Customers) | Q2Bit(EQ2Kind::Workers));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(endLabel, QStringLiteral("Az export befejeződött."));
    const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    // Still two files after two runs. Sorted by name, "CUS_" comes before "WORKER_".
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.at(0).startsWith(QStringLiteral("CUS_")) && files.at(0).endsWith(QStringLiteral(".exp")));
    EXPECT_TRUE(files.at(1).startsWith(QStringLiteral("WORKER_")));
    QFile worker(QDir(folder.path()).filePath(files.at(1)));
    ASSERT_TRUE(worker.open(QIODevice::ReadOnly));
    const QByteArray bytes = worker.readAll();
    // Windows-1250 ("ő" of Győr is one byte) and CR LF after the checksum line.
    EXPECT_TRUE(bytes.contains("Gy\xF5r"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The bytes have to be decoded before the check, because Q2FileLines and Q2LineByteSum work on
    // strings.
    const QStringList lines = Q2FileLines(Cp1250ToUnicode(bytes));
    // The same rule as for the text handed over by a run: an unsigned sum over the lines before
    // the last, written as a signed number. Here it shows that saving in the code page did not
    // change the content.
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        sum += Q2LineByteSum(lines.at(i));
    EXPECT_EQ(lines.last(), QStringLiteral("FILECOSUM=") + QString::number(static_cast<qint32>(sum)));
    const QString ip = ::HostToIpAddress(QStringLiteral("DEMO-PC"));
    // "JK" names the two ticked kinds. The second run writes the same pair of rows although it had
    // nothing to send.
    EXPECT_EQ(logRows(), QStringLiteral("Export Start:JK:file:DEMO-PC(%1)|Export End:JK:file:DEMO-PC(%1)|"
                                        "Export Start:JK:file:DEMO-PC(%1)|Export End:JK:file:DEMO-PC(%1)")
                             .arg(ip));
    // Two rows for each of the two runs, so the grid in the open window is brought up to date
    // after a run.
    EXPECT_EQ(logGridRows, 4);
}

TEST_F(Q2ExportStartTest, AMissingFolderStartsNothing)
{
    // Inside the temporary folder and not created, so the path is certain to be missing.
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("nincs"));
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        // Leaves no box ticked. The folder message comes all the same, so the window looks at the
        // folder without needing a selection.
        toggle(w->KindBox(EQ2Kind::StockChange));
        w->deExportDirectory->setText(missing);
        click(w->btnExportStart);
        // An empty field needs its own check, because QDir takes an empty path for the current
        // directory, which exists.
        w->deExportDirectory->setText(QString());
        click(w->btnExportStart);
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("A megadott export könyvtár nem létezik:")).size(), 2);
    // The first message names the path; the one for the empty field has none to name.
    EXPECT_EQ(dialogs.messages().filter(missing).size(), 1);
    // The folder is checked before the start is logged, so not even a start row may appear.
    EXPECT_EQ(logRows(), QString());
}

// Follows one failed write through its results: a single message, no sent mark, no file, and an
// error row in the log. The log is then cut to one row to see which row survives.
TEST_F(Q2ExportStartTest, AFailedWriteLeavesTheRecordUnsentAndTheLogFollowsItsSize)
{
    serverSql(QStringLiteral("update organization set need_cus = '37004' where org_id = 37002"));
    serverSql(QStringLiteral("delete from cus_osszevez"));
    // One merge of partner 6, which gives the file the name CUSO_6.
    serverSql(QStringLiteral("insert into cus_osszevez (id, regi_cus_id, uj_cus_id) values (37901, 6, 2)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A folder in the file's place: the file cannot be put there.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("CUSO_6.exp")));
    int rowsAfterLimit = -1;
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        // With the stock changes unticked, the merges remain, ticked by the organisation's
        // need_cus setting. The "H" in the log row below stands for them.
        toggle(w->KindBox(EQ2Kind::StockChange));
        w->deExportDirectory->setText(folder.path());
        click(w->btnExportStart);
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 10000);
        w->Edit_MaxLogNo->setFocus();
        // Selecting the old number lets the typed 1 replace it instead of being added to its
        // digits.
        w->Edit_MaxLogNo->selectAll();
        QTest::keyClicks(w->Edit_MaxLogNo, QStringLiteral("1"));
        // Leaving the field is what applies the new limit, so the row count is read after the Tab
        // key.
        QTest::keyClick(w->Edit_MaxLogNo, Qt::Key_Tab);
        rowsAfterLimit = w->tvLog->RowCount();
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Az export fájl nem írható:")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    // The merge must not be recorded as sent, or the next run would leave it out for good.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where table_id = '37004'")),
              QStringLiteral("0"));
    // The filter lists files alone, so the directory put in the way is not seen, while a
    // half-written file would be.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    // Only the newest row, the failure, is kept.
    EXPECT_EQ(rowsAfterLimit, 1);
    // The start row is the older of the two and is dropped; the limit removes rows from the old
    // end.
    EXPECT_EQ(logRows(), QStringLiteral("Export End With Error:H:file:DEMO-PC(%1)")
                             .arg(::HostToIpAddress(QStringLiteral("DEMO-PC"))));
    // The limit is stored on the server under the collector's id and so outlives the window.
    EXPECT_EQ(serverValue(QStringLiteral("select max_no from maximum_recno_inlogs where log_id = 37002")),
              QStringLiteral("1"));
}

// Uses the other organisation, 37001, where a document gets a file of its own.
TEST_F(Q2ExportStartTest, TheAccountingCentreGetsOneFilePerDocument)
{
    // Only the seeded workshop invoice and one cash document are unsent.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, '37001', "
                             "to_char(inv_id) from invoice where inv_id <> 37141"));
    // Marking everything else as sent isolates one document without deleting demo data. The "or
    // ignore" passes over documents that are already marked.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, '37003', "
                             "to_char(rowid) from cash_doc_cache where document_guid <> "
                             "'{30000001-0000-4000-8000-000000030001}'"));
    // Cash documents are recorded by rowid, which depends on the database, so it is read here and
    // used below for both the file name and the sent mark.
    const QString cashId = serverValue(QStringLiteral("select rowid from cash_doc_cache where document_guid = "
                                                      "'{30000001-0000-4000-8000-000000030001}'"));
    QString endLabel;
    bool bankEnabled = true;
    TQ2VoucherTypes ticked = 0;
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        QIRO_WAIT_EQ(w->cb_org->count(), 2, 5000);
        w->cb_org->setCurrentIndex(0);
        emit w->cb_org->activated(0);
        // Only the three kinds of this case.
        for (const EQ2Kind kind : Q2KindSendingOrder())
            if (w->KindBox(kind) && w->KindBox(kind)->isChecked())
                toggle(w->KindBox(kind));
        // The Czech version keeps the bank box closed.
        bankEnabled = w->KindBox(EQ2Kind::BankVoucher)->isEnabled();
        for (const EQ2Kind kind : {EQ2Kind::InvoiceVoucher, EQ2Kind::CashierVoucher})
            toggle(w->KindBox(kind));
        ticked = w->GetVoucherType();
        w->deExportDirectory->setText(folder.path());
        click(w->btnExportStart);
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 10000);
        endLabel = w->RecivedFilesLabel->text();
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_FALSE(bankEnabled);
    EXPECT_EQ(ticked, Q2Bit(EQ2Kind::InvoiceVoucher) | Q2Bit(EQ2Kind::CashierVoucher));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(endLabel, QStringLiteral("Az export befejeződött."));
    const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    // The cash file is named after the rowid. The invoice file carries a document number, although
    // its sent mark holds the id 37141.
    EXPECT_EQ(files, (QStringList{QStringLiteral("P_%1.exp").arg(cashId), QStringLiteral("S_GYJ-2026_000001.exp")}));
    // Both documents must have their mark, each under the table id of its own kind: '37001' for
    // the invoice and '37003' for the cash document.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and ((table_id = '37001' "
                                         "and identifier = '37141') or (table_id = '37003' and identifier = '%1'))")
                              .arg(cashId)),
              QStringLiteral("2"));
}

// Three settlement kinds in one run, checked by the files and by the link that the run stores in
// the compensation rows.
TEST_F(Q2ExportStartTest, TheAccountingCentreGetsItsSettlementFiles)
{
    // Only the demo settlements of the workshop invoice and the three compensations.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, '37008', "
                             "to_char(rowid) from customer_account_relation where guid not like '{CR-372%'"));
    // Leaves the compensations 37201, 37202 and 37203 unsent and marks the others as sent.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, '37007', "
                             "to_char(id) from kompenzal where id not between 37201 and 37203"));
    // The file of the settlements is named after the rowid of this first one, which is not fixed
    // and has to be looked up.
    const QString first =
        serverValue(QStringLiteral("select rowid from customer_account_relation where guid = '{CR-37201}'"));
    QString endLabel;
    TQ2VoucherTypes ticked = 0;
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        QIRO_WAIT_EQ(w->cb_org->count(), 2, 5000);
        w->cb_org->setCurrentIndex(0);
        emit w->cb_org->activated(0);
        for (const EQ2Kind kind : Q2KindSendingOrder())
            if (w->KindBox(kind) && w->KindBox(kind)->isChecked())
                toggle(w->KindBox(kind));
        for (const EQ2Kind kind :
             {EQ2Kind::AccountConnections, EQ2Kind::AccountCompensations, EQ2Kind::OpeningMiscellanousItems})
            toggle(w->KindBox(kind));
        ticked = w->GetVoucherType();
        w->deExportDirectory->setText(folder.path());
        click(w->btnExportStart);
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 10000);
        endLabel = w->RecivedFilesLabel->text();
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(ticked, Q2Bit(EQ2Kind::AccountConnections) | Q2Bit(EQ2Kind::AccountCompensations) |
                          Q2Bit(EQ2Kind::OpeningMiscellanousItems));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(endLabel, QStringLiteral("Az export befejeződött."));
    // The four-digit difference lies in the compensations: there are files for 37201 and 37203 but
    // none named after 37202.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("KAP_%1.exp").arg(first), QStringLiteral("KOMP_37201.exp"),
                           QStringLiteral("KOMP_37203.exp")}));
    // All three compensation rows have to be linked through fej_id, also 37202, which has no file
    // under its own number.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from kompenzal where id between 37201 and 37203 and fej_id "
                                         "is not null")),
              QStringLiteral("3"));
}

TEST_F(Q2ExportStartTest, TheOfflinePageTakesAnAddressAndStartsNothing)
{
    bool mailPage = false, offlineStarts = true, fileStarts = false;
    QString typed, afterFile, afterReturn;
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        // Button 1 is the offline mode, whose page holds the address field.
        QTest::mouseClick(w->rg_mode->Buttons().at(1), Qt::LeftButton);
        mailPage = w->ComboEmail->isVisible();
        offlineStarts = w->btnExportStart->isEnabled();
        w->ComboEmail->setFocus();
        QTest::keyClicks(w->ComboEmail, QStringLiteral("konyveles@csoportkozpont.hu"));
        typed = w->ComboEmail->currentText();
        // Another mode forgets the address; coming back finds the field empty.
        QTest::mouseClick(w->rg_mode->Buttons().at(2), Qt::LeftButton);
        fileStarts = w->btnExportStart->isEnabled();
        afterFile = w->ComboEmail->currentText();
        QTest::mouseClick(w->rg_mode->Buttons().at(1), Qt::LeftButton);
        afterReturn = w->ComboEmail->currentText();
        // The button is disabled in this mode, and Qt ignores clicks on a disabled button. The
        // empty log and message list below confirm that nothing began.
        click(w->btnExportStart);
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(mailPage);
    EXPECT_FALSE(offlineStarts);
    // File mode enables the button again, so its disabled state comes from the mode and not from
    // the typed address.
    EXPECT_TRUE(fileStarts);
    EXPECT_EQ(typed, QStringLiteral("konyveles@csoportkozpont.hu"));
    EXPECT_EQ(afterFile, QString());
    EXPECT_EQ(afterReturn, QString());
    // No run: nothing logged, nothing asked.
    EXPECT_EQ(logRows(), QString());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(Q2ExportStartTest, TheAccountingCentresInternalVoucherAndStoreBookingReachTheFolder)
{
    // The new-vehicle voucher and the November store booking are the unsent ones; the
    // centre opens its stock-change box here.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, '37002', "
                             "to_char(voucher_id) from internal_voucher_head where voucher_id <> 37221"));
    // Every booking but 37241 counts as sent, which leaves one store booking for the folder.
    serverSql(QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, '37006', "
                             "to_char(booking_id) from booking_head where booking_id <> 37241"));
    // The same setting that opens the collector's stock-change box in SetUp, given here to the
    // centre.
    serverSql(QStringLiteral("update organization set need_voucher = 'y' where org_id = 37001"));
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        QIRO_WAIT_EQ(w->cb_org->count(), 2, 5000);
        w->cb_org->setCurrentIndex(0);
        emit w->cb_org->activated(0);
        for (const EQ2Kind kind : Q2KindSendingOrder())
            if (w->KindBox(kind) && w->KindBox(kind)->isChecked())
                toggle(w->KindBox(kind));
        toggle(w->KindBox(EQ2Kind::VehicleInternalVoucher));
        toggle(w->KindBox(EQ2Kind::StockChange));
        w->deExportDirectory->setText(folder.path());
        click(w->btnExportStart);
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 10000);
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    // One file for each kind, the store booking under "B_" and the voucher under "V_".
    ASSERT_EQ(files, (QStringList{QStringLiteral("B_BUJ-2026_000001.exp"), QStringLiteral("V_RKV-2026_000001.exp")}));
    for (const QString &file : files) {
        QFile f(QDir(folder.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Read back from disk and decoded first, so the check covers the saved file and not just
        // the text that the run produced.
        EXPECT_TRUE(Q2FileChecksumVerifies(Q2FileLines(Cp1250ToUnicode(bytes)))) << file.toStdString();
    }
    // The marks hold the internal ids 37221 and 37241, while the file names carry the document
    // numbers.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent where org_id = 37001 and ((table_id = '37002' "
                                         "and identifier = '37221') or (table_id = '37006' and identifier = '37241'))")),
              QStringLiteral("2"));
}

// Tries two kinds one after the other without a date filter. The window has to refuse each with
// its own message before a run begins.
TEST_F(Q2ExportStartTest, WorkshopVouchersAndStoreVouchersNeedBothDates)
{
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'not_inv_storemoves'"));
    // The setting was changed directly in the database, past the cached copy that dm holds, so the
    // cache has to be reloaded.
    dm->ReloadSysParamCache();
    serverSql(QStringLiteral("update organization set need_voucher = 'y' where org_id = 37001"));
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        QIRO_WAIT_EQ(w->cb_org->count(), 2, 5000);
        w->cb_org->setCurrentIndex(0);
        emit w->cb_org->activated(0);
        w->deExportDirectory->setText(folder.path());
        for (const EQ2Kind kind : {EQ2Kind::WorkshopInternalVoucher, EQ2Kind::NonInvStoreMoves}) {
            // Runs in both rounds, so the second one also unticks the kind tested in the first and
            // the two messages cannot come from the same box.
            for (const EQ2Kind other : Q2KindSendingOrder())
                if (w->KindBox(other) && w->KindBox(other)->isChecked())
                    toggle(w->KindBox(other));
            toggle(w->KindBox(kind));
            // No wait follows, because a refused start is answered within the click and no run
            // begins.
            click(w->btnExportStart);
        }
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("mindkét dátumhatár")).size(), 2);
    // Nothing started, nothing written.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from modul_export_status_log where org_id = 37001 and "
                                         "export_own_id > 37002")),
              QStringLiteral("0"));
    // The folder was valid, so the missing dates are what kept the files from being written.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// A user who may export but not the partners ticks "Partnerek": one message says why, the
// box stays unticked.
TEST_F(Q2ExportStartTest, PartnersWithoutTheirRightAreRefusedOnce)
{
    // Gives the user the right to open the export; "or ignore" covers a user who already has it.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) select user_id, "
                             "'exporting' from users where username = 'kissa'"));
    // Taking the partner right away explicitly keeps the case independent of the rights in the
    // demo data.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'customer_export' and user_id = "
                             "(select user_id from users where username = 'kissa')"));
    // The other cases work as an administrator; this one needs the session of the user whose
    // rights were just set.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool ticked = true, enabled = false;
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        TZCheckBox *partners = w->KindBox(EQ2Kind::Customers);
        enabled = partners->isEnabled();
        // A mouse click, where the other cases use the space key on a box, so this shows the
        // refusal for a click.
        qiro::test::ClickInView(partners);
        ticked = partners->isChecked();
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    // The box is open because the organisation takes partners. The user's right is checked on
    // ticking and does not disable the box.
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(ticked);
    // Exactly one message: unticking the refused box again must not bring up a second one.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
}

// With the BM90 export ticked the period is chosen only through the period dialog, whose
// dates are locked to whole months then; the remote-machine page offers its port, an
// untested state and the connection test.
TEST_F(Q2ExportStartTest, TheBm90PeriodIsChosenAsAMonthAndTheRemotePageShowsItsConnection)
{
    // Opens BM90 and a second dated kind, so that the period dialog can be compared with and
    // without the lock to whole months.
    serverSql(QStringLiteral("update organization set need_bm90 = 'y', need_invoice = 'y' where org_id = 37002"));
    bool fromTypable = true, editsOff = false, otherTypable = false;
    QString port, state;
    bool testButton = false;
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        for (const EQ2Kind other : Q2KindSendingOrder())
            if (w->KindBox(other) && w->KindBox(other)->isChecked())
                toggle(w->KindBox(other));
        toggle(w->KindBox(EQ2Kind::BM90Export));
        toggle(w->chbDateFilter);
        // Both edits must be disabled in the window, which leaves the button as the way to set a
        // period.
        editsOff = !w->deDateFrom->isEnabled() && !w->deDateTo->isEnabled();
        {
            // A second handler inside the first, since the period dialog is modal on top of the
            // window. The block ends its life before the next dialog gets a handler.
            OnModal<TfrmDateInterval> dialog([&](TfrmDateInterval *d) {
                fromTypable = d->medFrom->isEnabled();
                // Closes the dialog without taking over a period, so the window's dates stay as
                // they were for the second try.
                d->reject();
            });
            click(w->btnDateFilter);
            EXPECT_TRUE(dialog.answered());
        }
        // Another dated kind alone: the dates can be typed in the dialog.
        toggle(w->KindBox(EQ2Kind::BM90Export));
        // BM90 has just been unticked, so the invoices are the one ticked kind and the lock has to
        // be gone.
        toggle(w->KindBox(EQ2Kind::InvoiceVoucher));
        {
            OnModal<TfrmDateInterval> dialog([&](TfrmDateInterval *d) {
                otherTypable = d->medFrom->isEnabled();
                d->reject();
            });
            click(w->btnDateFilter);
            EXPECT_TRUE(dialog.answered());
        }
        w->rg_mode->SetItemIndex(0);
        // The search is limited to the page now shown, so a widget with the same name on another
        // page cannot be found by mistake.
        QWidget *page = w->pages->currentWidget();
        // If the field is missing, port stays empty and the comparison below fails without a null
        // pointer being used.
        if (auto *p = page->findChild<QLineEdit *>(QStringLiteral("Port")))
            port = p->text();
        if (auto *l = page->findChild<QLabel *>(QStringLiteral("l_connection")))
            state = l->text();
        testButton = page->findChild<QPushButton *>(QStringLiteral("ZButton1")) != nullptr;
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(editsOff);
    EXPECT_FALSE(fromTypable);
    EXPECT_TRUE(otherTypable);
    EXPECT_EQ(port, QStringLiteral("21001"));
    EXPECT_EQ(state, QStringLiteral("Not tested"));
    EXPECT_TRUE(testButton);
}

// A file name taken from the documents stays a name inside the chosen folder: a slash of a
// voucher number that the name keeps becomes "_", and no name reaches outside the folder.
TEST_F(Q2ExportStartTest, ADocumentNumberWithSlashesIsWrittenInsideTheFolder)
{
    // Opens the box for deleted vouchers, whose file name is built from an identifier in the data.
    serverSql(QStringLiteral("update organization set del_biz = 'y' where org_id = 37002"));
    serverSql(QStringLiteral("delete from items_sent_del"));
    // The identifier holds both a parent-folder step and slashes. Used unchanged in a path, it
    // would name folders and not just a file.
    serverSql(QStringLiteral("insert into items_sent_del (items_sent_del_id, table_id, identifier) values "
                             "(37903, '9402', '../SF/12')"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner")));
    // The export goes into a subfolder, so a file that landed one level higher would still be
    // inside the temporary folder and be found by the check at the end.
    const QString inner = folder.filePath(QStringLiteral("inner"));
    OnModal<Texport_start_frm> shown([&](Texport_start_frm *w) {
        chooseCollector(w);
        for (const EQ2Kind other : Q2KindSendingOrder())
            if (w->KindBox(other) && w->KindBox(other)->isChecked())
                toggle(w->KindBox(other));
        toggle(w->KindBox(EQ2Kind::DeletedVouchers));
        w->deExportDirectory->setText(inner);
        click(w->btnExportStart);
        QIRO_WAIT_TRUE(w->btnExportStart->isEnabled(), 10000);
        click(w->BitBtn9);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_uQ2ExportStart"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("nem írható")).isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The two slashes become underscores and the dots stay: "TOROLT_../SF/12" turns into
    // "TOROLT_.._SF_12", and the extension is added.
    EXPECT_EQ(QDir(inner).entryList(QDir::Files), QStringList{QStringLiteral("TOROLT_.._SF_12.exp")});
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // The changed file name still counts as a successful write, so the record must be marked as
    // reported.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from items_sent_del where sent_date is null")),
              QStringLiteral("0"));
}
