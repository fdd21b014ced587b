// The commands of the customer account window for the demo's accountant: each letter,
// reminder, interest list, list, compensation and document command opens its window from
// the rows the window shows, without a refusal and without "not available".

#include "accountwindowmenus.h"
#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "documents/output/gridexportprint.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "finance/accounts/accountsettlements.h"
#include "finance/accounts/ageinglist.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/accounts/miscdocuments.h"
#include "finance/common/financemodule.h"
#include "finance/letters/compensationletter.h"
#include "finance/letters/compensationsearch.h"
#include "finance/letters/lateinterest.h"
#include "finance/letters/paymentreminders.h"
#include "finance/letters/sentreminders.h"
#include "invoicing/cashdesk/countdown.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "textprinters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// Gives each test a customer of its own with three account rows, logs in as the accountant, and
// swaps in a text printer and the documents area's grid export while the test runs. The window
// under test reads the seeded rows from the server, so the tests can name rows by guid: {C-1} is
// the overdue invoice, {C-2} the bank item and {C-3} the invoice not yet due. Helpers focus such a
// row and click a command while a handler waits for the modal window.
class AccountCommandsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first here and goes down last in TearDown, so both swapped
        // handlers live inside its lifetime.
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("commands.pdf"));
        m_previousPrinters = TPrinterBackend::Set(&printers);
        // The program installs the grid export with the documents area.
        m_previousExport = SetGridExportPrintHandler({});
        // The handler that was installed before has been taken out and is kept for TearDown. The
        // table command is expected to open Tfrm_cxGridExportPrint, which belongs to the export
        // installed here.
        InstallGridExportPrint();
        // Dates are counted from the program's clock, so the first invoice is overdue on whatever
        // day the test runs.
        const QDate today = qiro::ClockNow().date();
        // Gives a date as the text the insert statements take. With a clock at 2024-03-31,
        // day(-25) is "2024-03-06 00:00:00".
        const auto day = [&](int offset) {
            return today.addDays(offset).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        };
        // The two invoice rows must name an invoice, so an existing id is borrowed. Without one
        // the assertion ends SetUp, the test body is skipped, and TearDown still runs with both
        // previous handlers already saved.
        const QString invoice = serverValue(QStringLiteral("select min(inv_id) from invoice"));
        ASSERT_NE(invoice, QStringLiteral("<none>"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                                 "(97471, 'Parancspróba Kft.', 'Eger', 'Dobó tér 2.')"));
        // An overdue invoice partly paid by a bank item, and a second open invoice.
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, "
                      "customer_account_type_id, document_type_id, inv_id, inv_type_id, document_number, "
                      "filing_number, document_date, payment_deadline_date, cus_debit_amount, "
                      "cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr, "
                      "invoice_document_guid, record_create_site_code) values "
                      "(97471, '{C-1}', 97471, 1, 1, %1, 1, 'SZ-C/1', 'I-C/1', '%2', '%3', 150000, 0, "
                      "150000, 0, '{C-INV-1}', '001'), "
                      "(97472, '{C-2}', 97471, 1, 3, null, null, 'BK-C/1', 'B-C/1', '%4', null, 0, 50000, "
                      "0, 50000, null, '001'), "
                      "(97473, '{C-3}', 97471, 1, 1, %1, 1, 'SZ-C/2', 'I-C/2', '%4', '%5', 30000, 0, "
                      "30000, 0, '{C-INV-2}', '001')")
                      .arg(invoice, day(-40), day(-25), day(-10), day(5)));
        // Ties 50000 of the bank item {C-2} to the invoice {C-1}. The invoice keeps 150000 - 50000
        // = 100000 open, while the bank item is used up in full.
        serverSql(
            QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                           "amount_curr, relation_date, record_create_date) values ('{CR-C1}', '{C-1}', "
                           "'{C-2}', 50000, 50000, '%1', '%1')")
                .arg(day(-10)));
        // The rows are in place before the session starts. A test that needs a changed setting
        // logs in again itself.
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        // The program's finance area fills its services at start.
        RegisterFinanceModule();
    }
    void TearDown() override
    {
        // The letter window is not modal and can outlive a test that stops early, so it is deleted
        // here before the base fixture goes down. The search window needs the same: the test
        // closes it but does not delete it.
        if (Tfrm_compensation *letter = OpenCompLetter())
            delete letter;
        if (Tfrm_comp_search *search = CompLetterSearchWindow())
            delete search;
        // The installed backend points at a member of this fixture, so the previous one must be
        // back before the fixture is destroyed.
        SetGridExportPrintHandler(m_previousExport);
        TPrinterBackend::Set(m_previousPrinters);
        ChooserSessionTest::TearDown();
    }

    // Clicks the command and closes the modal window of class T it opens; true when it came.
    template <class T> bool opens(QPushButton *command)
    {
        // The handler has to stand before the click, because a modal window runs its own event
        // loop and the click returns only after it closes. Rejecting the window leaves the command
        // without an answer to act on. If a window of another class comes, this handler does not
        // count as answered.
        OnModal<T> shown([](T *w) { w->reject(); });
        QTest::mouseClick(command, Qt::LeftButton);
        return shown.answered();
    }

    // The focused row of the window is the document row of this guid.
    void focus(TujfolyszForm &w, const QString &guid)
    {
        // Looks the row up by guid instead of by a fixed index, so the tests do not depend on how
        // the grid sorts the rows.
        for (int r = 0; r < w.grid->RowCount(); ++r) {
            // A grid row and a record of the dataset need not have the same index; RowPosition
            // translates. Negative positions are skipped, since ValueAt needs a real record.
            const int p = w.grid->RowPosition(r);
            if (p >= 0 &&
                w.q_tetelsor()->ValueAt(p, w.q_tetelsor()->FindField(QStringLiteral("guid"))).toString() ==
                    guid) {
                // The old selection is dropped first, so that no row chosen for an earlier command
                // stays selected beside the new focus.
                w.grid->ClearSelection();
                w.grid->SetFocusedRowIndex(r);
                return;
            }
        }
        // This failure does not stop the test: the caller goes on with whatever row had the focus
        // before.
        ADD_FAILURE() << "no row " << guid.toStdString();
    }

    // Declared before the printer that writes into it, so it is destroyed after the printer.
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;

private:
    TPrinterBackend *m_previousPrinters = nullptr;
    GridExportPrintHandler m_previousExport;
};

} // namespace

TEST_F(AccountCommandsTest, EveryCommandOfTheWindowOpensItsWindowForTheAccountant)
{
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(97471);
    w.RG_tipus->setCurrentIndex(1); // the customer side: reminders, interest and ageing need it
    // The search button loads the rows for the customer and side set above. Changing those choices
    // later needs another search.
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    // Stops the test at once when the rows are missing, since otherwise the commands below would
    // fail for the same reason.
    ASSERT_GE(w.q_tetelsor()->RecordCount(), 3);
    // This system parameter decides what the reminder command opens: the window of reminder types
    // when it is on, the printer dialog when it is off. The table below expects the matching one.
    const bool reminderTypes = dm->GetSysParamFlag(QStringLiteral("felsz_tipus"));

    // One command: its name for the failure trace, the button that must be visible and enabled,
    // and the action that returns true when the expected window came.
    struct Command
    {
        const char *name;
        QPushButton *button;
        std::function<bool()> opens;
    };
    // The actions hold the window by reference, so the table must not outlive it. The last three
    // entries share one button, because their commands are items of its menu; the button is
    // checked and the item is then chosen through ChooseCompensationItem.
    const std::vector<Command> commands{
        {"Kiegyenlít", w.kiegyBtn, [&] { return opens<TujKiegyEditForm>(w.kiegyBtn); }},
        {"Kiegy. vegyes tétellel", w.kiegyVegyesBtn, [&] { return opens<TvegytetForm>(w.kiegyVegyesBtn); }},
        {"Uj vegyes tétel", w.ujVegyesBtn, [&] { return opens<TvegytetForm>(w.ujVegyesBtn); }},
        {"Számla kézbesítés", w.deliveryBtn, [&] { return opens<Tinv_transmission_frm>(w.deliveryBtn); }},
        {"Lista", w.listaBtn, [&] { return opens<Tfrm_choose_printer>(w.listaBtn); }},
        {"Folyósz. egyeztetés", w.egyeztBtn, [&] { return opens<Tfrmkerd>(w.egyeztBtn); }},
        {"Fizetési felszólítás", w.felszBtn,
         [&] {
             return reminderTypes ? opens<Tfelszolitas_frm>(w.felszBtn)
                                  : opens<Tfrm_choose_printer>(w.felszBtn);
         }},
        {"Elk. felszólítások", w.sentRemindersBtn, [&] { return opens<Tertesit_frm>(w.sentRemindersBtn); }},
        {"Késedelmi kamat", w.kamatBtn, [&] { return opens<Tfrmkamat_kerd>(w.kamatBtn); }},
        {"Korosodás Lista", w.korosodasBtn, [&] { return opens<Tfrmkorlist>(w.korosodasBtn); }},
        {"Táblázat", w.tablazatBtn, [&] { return opens<Tfrm_cxGridExportPrint>(w.tablazatBtn); }},
        {"Beérkezett kompenzáló levél rögzítése", w.compMenuBtn,
         [&] {
             // The letter stays open after the call returns, so it is looked up afterwards instead
             // of being caught as a modal window. Mode "R" tells the recorded letter from the
             // generated one, "G". The QPointer becomes null if the window goes by itself, and
             // deleting null does nothing.
             ChooseCompensationItem(w, w.compRecordAct);
             QPointer<Tfrm_compensation> letter = OpenCompLetter();
             const bool shown = letter && letter->isVisible() && letter->mode == QLatin1String("R");
             delete letter.data();
             return shown;
         }},
        {"Kompenzáló levél generálása", w.compMenuBtn,
         [&] {
             ChooseCompensationItem(w, w.compGenerateAct);
             QPointer<Tfrm_compensation> letter = OpenCompLetter();
             const bool shown = letter && letter->isVisible() && letter->mode == QLatin1String("G");
             delete letter.data();
             return shown;
         }},
        {"Kompenzáló levelek lekérdezése, módosítása", w.compMenuBtn,
         [&] {
             ChooseCompensationItem(w, w.compSearchAct);
             // This window is closed and not deleted, so TearDown looks for it once more.
             Tfrm_comp_search *search = CompLetterSearchWindow();
             const bool shown = search && search->isVisible();
             if (search)
                 search->close();
             return shown;
         }},
    };
    for (const Command &c : commands) {
        SCOPED_TRACE(c.name);
        // Each command from the overdue invoice, the row a reminder and an interest are about.
        focus(w, QStringLiteral("{C-1}"));
        // Drops the messages of the previous command, so that the check below judges this command
        // alone.
        dialogs.clear();
        ASSERT_TRUE(c.button->isVisibleTo(&w));
        ASSERT_TRUE(c.button->isEnabled());
        // A failed command does not stop the loop; the trace names it and the remaining commands
        // are still tried.
        EXPECT_TRUE(c.opens());
        // No refusal, no "not available": the lists only ask what they print.
        QStringList messages;
        // Confirmations are passed over; a message of another type counts as a refusal and fails
        // the check.
        for (const auto &r : dialogs.records())
            if (r.DlgType != mtConfirmation)
                messages << r.Message;
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        // The next round clicks in the account window again, which a modal window still open would
        // block.
        QIRO_WAIT_TRUE(!QApplication::activeModalWidget(), 5000);
    }
}

TEST_F(AccountCommandsTest, TheSettlementImportIsOfferedOnlyWhereItsPluginIsSwitchedOn)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // The setting is changed before the login, so the new session starts with it. It is
        // declared before both windows of the round and therefore outlives them.
        qiro::test::FlagSetting plugin(server.port(), QStringLiteral("ford_imp"), on);
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        TujfolyszForm w(nullptr, TAccountWindowMode{});
        w.show();
        EXPECT_EQ(w.excelBtn->isVisibleTo(&w), on);
        // A chooser never offers it.
        TAccountWindowMode choose;
        // Even with the plugin on, choose mode keeps the button hidden, so this expectation is the
        // same in both rounds.
        choose.choose = true;
        TujfolyszForm c(nullptr, choose);
        c.show();
        EXPECT_FALSE(c.excelBtn->isVisibleTo(&c));
    }
}

TEST_F(AccountCommandsTest, TheSentRemindersAreAskedForTheFocusedDocumentAndTheDeliveryOnlyForInvoices)
{
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(97471);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    focus(w, QStringLiteral("{C-1}"));
    QString customer, guid, kind, number;
    // The fields are copied while the window is open and compared after it has closed, when the
    // pointer may no longer be used.
    OnModal<Tertesit_frm> sent([&](Tertesit_frm *s) {
        customer = QString::number(s->customerId);
        guid = s->documentGuid;
        kind = s->documentKind;
        number = s->Bizszam->text();
        s->reject();
    });
    QTest::mouseClick(w.sentRemindersBtn, Qt::LeftButton);
    ASSERT_TRUE(sent.answered());
    EXPECT_EQ(customer, QStringLiteral("97471"));
    // The window is asked with the invoice's document guid from the account row, {C-INV-1}, and
    // not with the row's own guid, {C-1}.
    EXPECT_EQ(guid, QStringLiteral("{C-INV-1}"));
    EXPECT_EQ(kind, QStringLiteral("S")) << "an invoice is asked by its document";
    EXPECT_EQ(number, QStringLiteral("SZ-C/1"));
    EXPECT_TRUE(w.deliveryBtn->isEnabled());
    // A bank item is no invoice: nothing to deliver.
    w.RG_kif->setCurrentIndex(1);
    // Index 1 lists settled items too. The bank item's 50000 is matched in full by the relation,
    // so the rows are read again with that choice before it gets the focus.
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    focus(w, QStringLiteral("{C-2}"));
    EXPECT_FALSE(w.deliveryBtn->isEnabled());
}
