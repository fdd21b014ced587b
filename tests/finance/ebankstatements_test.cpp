// The electronic bank statements against the reference server: the list of an account's
// statements by state, prepared into the entry's temporary tables, taken back, deleted and
// handed to the statement entry on its e-statement tab; the head and item windows that
// correct an imported statement and refuse a taken one; the fixed remittance texts with
// their booking titles.

#include "chooserfixture.h"
#include "languagefilescope.h"
#include "qtwait.h"

#include "exchange/common/jobresultwait.h"
#include "framework/appevents.h"
#include "parts/common/partsservices.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/core/ebanksheetstatement.h"
#include "finance/ebank/ebankfixedtext.h"
#include "finance/ebank/ebankimport.h"
#include "finance/ebank/ebankrecords.h"
#include "finance/ebank/ebankstatement.h"
#include "finance/ebank/transferbatch.h"
#include "finance/ebank/transferfile.h"
#include "finance/statements/bankentry.h"
#include "finance/statements/transferbatches.h"
#include "office/ovapi.h"
#include "office/ovworkbook.h"
#include "partners/customerform.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/widgettestsupport.h"
#include "shownerrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <array>

using namespace choosertest;

namespace {

// Gives the tests a bank account of their own, 30299, and helpers that work from two sides: some
// drive the windows as a user would, others read the server's tables with plain SQL. Comparing the
// two is how the tests prove that a click reached the database. The statements' head ids are 30200
// plus the serial, so 71 is head 30271.
class EbankStatementWindowTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterBankStatementEntry();
        const QString day = statementDay().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        // An account of this test alone with three statements: 71 imported (two items),
        // 72 imported, 73 booked by hand under its serial.
        serverSql(QStringLiteral("insert into bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza, "
                                 "dev_tip, eb_imp_format_id, eb_imp_dir) values (30299, 'EB', 'Teszt E-Bank', "
                                 "'11111111/30299', 1, 1, 'y', 30001, '/tmp/eb30299')"));
        // All three heads carry the same sums, and these agree: 1000 open + 500 credit - 100 debit
        // = 1400 close. The serial appears in the file name, the statement number and the head id.
        for (int n : {71, 72, 73})
            serverSql(QStringLiteral("insert into ebank_statement_head (head_id, bank_id, record_create_date, usr_id, "
                                     "filename, format_id, client_account_number, client_short_name, open_value, "
                                     "close_value, credit, debit, statement_number, statement_date) values (%1, 30299, "
                                     "'%2', 11001, 'k%3.sta', 30001, '11111111/30299', 'Teszt', 1000, 1400, 500, 100, "
                                     "%3, '%2')")
                          .arg(30200 + n)
                          .arg(day)
                          .arg(n));
        // Statement 71 gets items that match its head, 500 in and 100 out, while 72 and 73 stay
        // empty. The second item has no partner, just a remittance text that begins like the fixed
        // text of the bank's charges; the preparing test checks the booking title found through
        // it.
        serverSql(QStringLiteral("insert into ebank_statement_item (item_id, head_id, position, accounting_code, "
                                 "accounting_value, original_value, original_curr_code, rate, partner_name, memo1) "
                                 "values (30271, 30271, 1, 'J', 500, 500, 'HUF', 1, 'Kovács Péter', 'Szerviz'), "
                                 "(30272, 30271, 2, 'T', 100, 100, 'HUF', 1, NULL, 'SZAMLAVEZETESI DIJ november')"));
        // What makes statement 73 booked by hand is this document: it has the same account and the
        // serial 73 as its external number. Nothing on the statement head itself says so.
        serverSql(QStringLiteral("insert into bank_document (id, guid, bank_account_id, document_number, "
                                 "document_number_external, document_date) values (30273, '{EB73}', 30299, 'EB-73', "
                                 "73, '%1')")
                      .arg(day));
        // The demo's statements under entry are someone else's business here.
        serverSql(QStringLiteral("delete from bank_fej_rogz_temp where bankfej_id = 31601"));
        // The demo terminal talks to the bank here, so the entry offers the e-statement tab.
        serverSql(QStringLiteral("update terminal set bank_terminal_installed = 'y' where computer_name = 'DEMO-PC'"));
        // The session starts after the rows are in place. Tests that change the account's folder
        // or format before they open a window log in again for the same reason.
        login(QStringLiteral("vargae"), QStringLiteral("secret3"));
        ASSERT_NE(base, nullptr);
        // Created after the login, so the texts it collects come from the test's own windows. The
        // list adds up over a test; a test that counts a later refusal clears it first.
        shown = std::make_unique<qiro::test::ShownErrors>();
    }

    void TearDown() override
    {
        // Released before the base fixture takes the session down, the reverse of the order in
        // SetUp.
        shown.reset();
        ChooserSessionTest::TearDown();
    }

    // The refusals of the server and the errors as the windows showed them.
    std::unique_ptr<qiro::test::ShownErrors> shown;

    static QDate statementDay() { return qiro::ClockNow().date().addDays(-1); }

    // A failed ASSERT leaves just the function it stands in. Here that is this helper, so the
    // failure is recorded but the calling test runs on.
    static void activate(QWidget *w) { ASSERT_TRUE(qiro::test::showAndActivate(w)); }

    // The list row of a statement number; -1 when it is not listed.
    static int rowOf(TZcxGridDBTableView *view, int serial)
    {
        // The serial's cell may show digits grouped with a space or a non-breaking space (0xa0).
        // Both are removed before comparing, so "1 234" matches 1234. The first match wins.
        for (int r = 0; r < view->RowCount(); ++r)
            if (view->CellText(r, 0).remove(u' ').remove(QChar(0xa0)) == QString::number(serial))
                return r;
        return -1;
    }

    static void clickRow(TZcxGridDBTableView *view, int row)
    {
        // The row usually comes straight from rowOf, whose -1 means not listed. Stopping here
        // reports that, where a click at the place of an invalid index would select nothing or
        // something else. The rectangle is in viewport coordinates, so the click goes to the
        // viewport and not to the view.
        ASSERT_GE(row, 0);
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QStringList listed(TZcxGridDBTableView *view)
    {
        // Joins serial and state to texts such as "71:Importált". They are sorted so that the
        // tests compare the content of the list and not its order on the screen.
        QStringList out;
        for (int r = 0; r < view->RowCount(); ++r)
            out << view->CellText(r, 0) + u':' + view->CellText(r, 3);
        out.sort();
        return out;
    }

    // Open items of this test: (id, partner, account kind, debit, credit); the document
    // number is the id with the prefix, the filing number "BE-" and the id.
    void seedAccountItems(const char *prefix, std::initializer_list<std::array<int, 5>> items)
    {
        const QString day = statementDay().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        for (const auto &i : items) {
            // The account kind picks the pair of amount columns: 1 writes the cus_ columns, any
            // other kind the sup_ ones. So {30283, 105, 2, 0, 3000} with the prefix "TB-" becomes
            // a supplier item with 3000 on the credit side, document number TB-30283 and filing
            // number BE-30283. The amount in the document's currency is the same number.
            const bool customer = i[2] == 1;
            serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, "
                                     "customer_account_type_id, document_type_id, document_number, filing_number, "
                                     "document_date, %1_debit_amount, %1_credit_amount, %1_debit_amount_curr, "
                                     "%1_credit_amount_curr, currency_iso_code, variable_symbol, "
                                     "record_create_site_code) values (%2, '{TB-%2}', %3, %4, 1, '%5' || '%2', 'BE-%2', "
                                     "'%6', %7, %8, %7, %8, 'HUF', 'VS%2', '001')")
                          .arg(customer ? QStringLiteral("cus") : QStringLiteral("sup"))
                          .arg(i[0])
                          .arg(i[1])
                          .arg(i[2])
                          .arg(QLatin1String(prefix), day)
                          .arg(i[3])
                          .arg(i[4]));
        }
    }

    // The embedded account list with one partner's items of this test, all rows selected.
    static void listAndSelectAll(TujfolyszForm *a, int partner, const char *prefix, int rows)
    {
        // The embedded list starts narrowed to supplier and credit items, index 2 in both groups.
        // Index 0 lifts both filters, which the grouped transfers need because they mix customer
        // and supplier items.
        a->RG_tipus->setCurrentIndex(0);
        a->RG_tk->setCurrentIndex(0);
        a->SetCustomer(partner);
        // Typed, so the list counts as changed and the search runs again.
        a->e_szszs->clear();
        QTest::keyClicks(a->e_szszs, QLatin1String(prefix));
        QTest::mouseClick(a->keresBtn, Qt::LeftButton);
        // The rows are checked before the selection is built on them. If the search had found
        // another number, the key presses below would select the wrong items and the fault would
        // show up much later.
        ASSERT_EQ(a->q_tetelsor()->RecordCount(), rows);
        a->grid->ClearSelection();
        a->grid->setFocus();
        a->grid->SetFocusedRowIndex(0);
        // The focused first row counts as one, so rows - 1 presses of Shift+Down extend the
        // selection over the rest: two presses for three rows, none for a single row.
        for (int r = 1; r < rows; ++r)
            QTest::keyClick(a->grid, Qt::Key_Down, Qt::ShiftModifier);
    }

    QString transfersOf(int headId)
    {
        // Writes a batch as one comparable text, a transfer being account item/amount/memo/second
        // memo/bank account and a "|" standing between transfers. The inner select puts the rows
        // in the order they were written. A transfer that stands for several items has no account
        // item of its own and shows "-" there.
        return serverValue(QStringLiteral("select group_concat(ifnull(foly_id, '-') || '/' || amount || '/' || memo || "
                                          "'/' || ifnull(memo2, '') || '/' || bank_account, '|') from (select * from "
                                          "ebank_item_out where head_id = %1 order by item_id)")
                               .arg(headId));
    }

    QString tempOf(int headId)
    {
        return serverValue(QStringLiteral("select bankfej_bizszama || '/' || bankfej_jovairas || '/' || "
                                          "bankfej_terheles || '/' || (select count(*) from bank_torzs_rogz_temp t "
                                          "where t.bankfej_id = h.bankfej_id) from bank_fej_rogz_temp h where "
                                          "ebank_head_id = %1")
                               .arg(headId));
    }
};

} // namespace

TEST_F(EbankStatementWindowTest, TheListShowsTheStatesAndPreparesTakesBackAndDeletes)
{
    LanguageFileScope language(0);
    Tebank_import_frm w(nullptr, nullptr);
    // The account is preset before the window is shown, so that it opens on the test's account and
    // fills the folder, the format and the list from it.
    w.PresetBankId = 30299;
    activate(&w);
    EXPECT_EQ(w.bankComboBox->currentData().toInt(), 30299);
    EXPECT_TRUE(w.btn_import->isEnabled());
    EXPECT_EQ(w.e_ebank_import_dir->text(), QStringLiteral("/tmp/eb30299"));
    EXPECT_EQ(w.e_ebank_import_format->text(), QStringLiteral("MultiCash kivonat"));
    // The account number goes into the name of the log file, but a slash would read as a folder
    // there, so it turns into an underscore: 11111111/30299 gives 11111111_30299.log.
    EXPECT_EQ(w.LogFileName(), Tebank_import_frm::LogFileNameOf(QStringLiteral("11111111/30299")));
    EXPECT_TRUE(w.LogFileName().endsWith(QStringLiteral("11111111_30299.log")));
    EXPECT_EQ(listed(w.cxGrid1DBTableView1),
              (QStringList{QStringLiteral("71:Importált"), QStringLiteral("72:Importált"),
                           QStringLiteral("73:Kézzel rögzített")}));

    // Prepared: the statement becomes a statement under entry with its items and totals.
    clickRow(w.cxGrid1DBTableView1, rowOf(w.cxGrid1DBTableView1, 71));
    dialogs.clear();
    QTest::mouseClick(w.btn_prepare, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(tempOf(30271), QStringLiteral("71/500/100/2"));
    // The fixed remittance text of the bank's charges named the second item's title.
    EXPECT_EQ(serverValue(QStringLiteral("select t.jogcim_id || t.beki_tipus from bank_torzs_rogz_temp t join "
                                         "bank_fej_rogz_temp h on h.bankfej_id = t.bankfej_id where h.ebank_head_id = "
                                         "30271 and t.sorsz = 2")),
              QStringLiteral("31612T"));
    EXPECT_TRUE(listed(w.cxGrid1DBTableView1).contains(QStringLiteral("71:Előkészítet")))
        << listed(w.cxGrid1DBTableView1).join(u'|').toStdString();
    EXPECT_TRUE(w.btn_select->isVisible());

    // Preparing it again is refused with the statement's number.
    clickRow(w.cxGrid1DBTableView1, rowOf(w.cxGrid1DBTableView1, 71));
    dialogs.clear();
    QTest::mouseClick(w.btn_prepare, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("71. bankkivonat nem készíthető elő")))
        << dialogs.messages().at(0).toStdString();

    // Without the prepared ones, and taken back.
    QTest::mouseClick(w.chk_show_in_temp, Qt::LeftButton);
    // The box hides the prepared statements, and -1 is how rowOf says so. The second click brings
    // them back, since the row must be listed again before it can be selected and taken back.
    EXPECT_EQ(rowOf(w.cxGrid1DBTableView1, 71), -1);
    QTest::mouseClick(w.chk_show_in_temp, Qt::LeftButton);
    clickRow(w.cxGrid1DBTableView1, rowOf(w.cxGrid1DBTableView1, 71));
    QTest::mouseClick(w.btn_unprepare, Qt::LeftButton);
    // Taking back removes the temporary head, and with it the statement reads as imported again.
    // That is the state the deletion below starts from.
    EXPECT_EQ(tempOf(30271), QStringLiteral("<none>"));
    EXPECT_TRUE(listed(w.cxGrid1DBTableView1).contains(QStringLiteral("71:Importált")));

    // An imported statement goes with its items; a hand-booked one is refused.
    clickRow(w.cxGrid1DBTableView1, rowOf(w.cxGrid1DBTableView1, 71));
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_statement_item where head_id = 30271")),
              QStringLiteral("0"));
    EXPECT_EQ(rowOf(w.cxGrid1DBTableView1, 71), -1);
    clickRow(w.cxGrid1DBTableView1, rowOf(w.cxGrid1DBTableView1, 73));
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    // This refusal comes from the server and is therefore looked for among the shown errors, not
    // in the dialogs. The count also proves that the deletion of 71 before it raised none. The
    // head that must survive is checked on the server and not just in the list.
    EXPECT_EQ(shown->texts.size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_statement_head where head_id = 30273")),
              QStringLiteral("1"));
}

TEST_F(EbankStatementWindowTest, TheHeadAndItemWindowsCorrectAnImportedStatementOnly)
{
    Tebank_import_frm w(nullptr, nullptr);
    w.PresetBankId = 30299;
    activate(&w);
    clickRow(w.cxGrid1DBTableView1, rowOf(w.cxGrid1DBTableView1, 72));
    // The handler is set up before the click that opens the window: the click does not return
    // until the modal window closes, so everything done in the window has to happen in here. The
    // expectations after the click see the finished result.
    OnModal<Tebank_statement_frm> head([&](Tebank_statement_frm *h) {
        EXPECT_TRUE(h->btn_save->isVisible());
        EXPECT_TRUE(h->e_short_name->isEnabled());
        EXPECT_EQ(h->e_statement_number->Value(), 72);
        h->e_short_name->setFocus();
        h->e_short_name->selectAll();
        QTest::keyClicks(h->e_short_name, QStringLiteral("Javitott nev"));
        // The head's sums agree: 1000 + 550 - 100.
        h->e_credit->SetValue(550);
        // Credit and closing value are changed together to keep the head in balance. Saving leaves
        // the window open, and the new item is entered in the same visit.
        h->e_close_value->SetValue(1450);
        QTest::mouseClick(h->btn_save, Qt::LeftButton);
        // A new item starts with the accounting code "0" and is written on "Mentés".
        OnModal<Tebank_statement_item_frm> item([&](Tebank_statement_item_frm *i) {
            EXPECT_EQ(i->e_accounting_code->text(), QStringLiteral("0"));
            EXPECT_FALSE(i->e_create_date->isEnabled());
            i->e_partner->setFocus();
            QTest::keyClicks(i->e_partner, QStringLiteral("Szabo Anna"));
            i->e_accounting_value->SetValue(250);
            QTest::mouseClick(i->btn_save, Qt::LeftButton);
        });
        // The item window opens on top of the head window, so its handler is nested in the head's
        // and has to exist before this click. Statement 72 was seeded without items, which is why
        // the list holds exactly one afterwards.
        QTest::mouseClick(h->btn_new, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        EXPECT_EQ(h->q_items()->RecordCount(), 1);
        QTest::mouseClick(h->btn_exit, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_detail, Qt::LeftButton);
    ASSERT_TRUE(head.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown->texts.isEmpty()) << shown->texts.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select client_short_name || '/' || close_value from ebank_statement_head "
                                         "where head_id = 30272")),
              QStringLiteral("Javitott nev/1450"));
    // The code is still the "0" the window proposed, because the test never touched that field. It
    // shows that the proposed value is written too and not just displayed.
    EXPECT_EQ(serverValue(QStringLiteral("select partner_name || '/' || accounting_value || '/' || accounting_code "
                                         "from ebank_statement_item where head_id = 30272")),
              QStringLiteral("Szabo Anna/250/0"));

    // Once prepared the statement is the entry's: read-only, and a save that reached the
    // server too late keeps the item window open with the refusal.
    serverSql(QStringLiteral("insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bizszama, bankfej_ev, "
                             "ugyi_id, ebank_head_id) values (30271, 30299, '71', 2000, 11001, 30271)"));
    {
        // This window is loaded but never shown, and in such a window isVisible is false for every
        // child. The checks use isHidden instead, which tells whether a button was hidden on
        // purpose. The one for viewing an item stays available.
        Tebank_statement_frm h(nullptr, 30271);
        ASSERT_TRUE(h.Load());
        EXPECT_FALSE(h.Editable());
        EXPECT_TRUE(h.btn_save->isHidden());
        EXPECT_TRUE(h.btn_new->isHidden());
        EXPECT_FALSE(h.e_short_name->isEnabled());
        EXPECT_FALSE(h.btn_view->isHidden());
    }
    // Plays a window that was opened for editing before the statement was prepared. The server has
    // the last word: the save is refused once, and the window stays so that nothing typed is lost.
    // It has to be left with the exit button for the call below to return.
    OnModal<Tebank_statement_item_frm> late([&](Tebank_statement_item_frm *i) {
        shown->texts.clear();
        QTest::mouseClick(i->btn_save, Qt::LeftButton);
        EXPECT_EQ(shown->texts.size(), 1);
        EXPECT_TRUE(i->isVisible());
        QTest::mouseClick(i->btn_exit, Qt::LeftButton);
    });
    // The id goes in by reference and the call could change it. The third argument asks for
    // editing although the statement is already prepared, which is what lets the save button reach
    // the server. A refused save returns false and leaves the id as it was.
    int itemId = 30271;
    EXPECT_FALSE(EditEbankStatementItem(30271, itemId, true));
    EXPECT_TRUE(late.answered());
    EXPECT_EQ(itemId, 30271);
    // A row deleted meanwhile shows no window.
    int gone = 39999;
    EXPECT_FALSE(EditEbankStatementItem(30271, gone, false));
}

TEST_F(EbankStatementWindowTest, AFixedTextIsAddedWithItsTitleAndRefusedWithoutOne)
{
    Tebank_import_frm w(nullptr, nullptr);
    w.PresetBankId = 30299;
    activate(&w);
    w.tabs->setCurrentWidget(w.ts_fixed);
    ASSERT_TRUE(w.Qry_const_jogc()->Active());
    const int before = w.Qry_const_jogc()->RecordCount();
    // One visit covers both outcomes. The first press of the OK button has no title and must leave
    // the window open with its message; the second, with title B11 chosen, closes it. The messages
    // are cleared before the first press so that the comparison holds this one text alone.
    OnModal<TFrm_ebank_konst_jogc> refused([&](TFrm_ebank_konst_jogc *d) {
        d->e_KONST_STR->setFocus();
        QTest::keyClicks(d->e_KONST_STR, QStringLiteral("TESZT KAMAT"));
        dialogs.clear();
        QTest::mouseClick(d->okBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Jogcím megadása kötelező!")});
        EXPECT_TRUE(d->isVisible());
        // The code of a title is taken over by the chooser when the field is left.
        d->jogcim_choi->setFocus();
        QTest::keyClicks(d->jogcim_choi, QStringLiteral("B11"));
        EXPECT_TRUE(d->ChooseTitle());
        // The typed code is turned into the title's id and name. The stored row is later checked
        // for both the id 31611 and the code B11.
        EXPECT_EQ(d->BookId(), 31611);
        EXPECT_EQ(d->jogcim_nev->text(), QStringLiteral("Bankkamat jóváírás"));
        d->bankComboBox->setCurrentIndex(d->bankComboBox->findData(30299));
        QTest::mouseClick(d->okBtn, Qt::LeftButton);
    });
    // Rows are added and removed with the keys Insert and Delete on the list itself, which
    // therefore needs the focus before the first key.
    w.fixedView->setFocus();
    QTest::keyClick(w.fixedView, Qt::Key_Insert);
    ASSERT_TRUE(refused.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select book_id || '/' || booking_code || '/' || nvl(bank_id, 'none') from "
                                         "ebank_konst_jogc where konst_str = 'TESZT KAMAT'")),
              QStringLiteral("31611/B11/none"));
    EXPECT_EQ(w.Qry_const_jogc()->RecordCount(), before + 1);
    // Delete works on the row the dataset stands on. Without this step another fixed text could be
    // removed, and the count below would still come out right.
    ASSERT_TRUE(w.Qry_const_jogc()->Locate(QStringLiteral("KONST_STR"), QStringLiteral("TESZT KAMAT"), {}));
    QTest::keyClick(w.fixedView, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_konst_jogc where konst_str = 'TESZT KAMAT'")),
              QStringLiteral("0"));
    EXPECT_EQ(w.Qry_const_jogc()->RecordCount(), before);
}

TEST_F(EbankStatementWindowTest, TheEntryOffersTheTabAndTakesOverAPreparedStatement)
{
    {
        // An account without electronic statements has no tab.
        TbankForm other;
        // The form is prepared before it is shown, and the bank is selected after that. Page 1 is
        // the electronic statements' page; it comes and goes with the selected account, so one
        // open form has to follow a change from bank 1 to bank 2.
        other.Prepare();
        activate(&other);
        other.SelectBank(1);
        EXPECT_TRUE(other.pages->isTabVisible(1));
        other.SelectBank(2);
        EXPECT_FALSE(other.pages->isTabVisible(1));
    }
    TbankForm entry;
    entry.Prepare();
    activate(&entry);
    entry.SelectBank(30299);
    ASSERT_TRUE(entry.pages->isTabVisible(1));
    Tebank_import_frm *list = entry.EbankList();
    ASSERT_NE(list, nullptr);
    entry.pages->setCurrentWidget(entry.ts_ebank);
    QIRO_WAIT_TRUE(list->isVisible(), 5000);
    EXPECT_EQ(list->bankComboBox->currentData().toInt(), 30299);
    clickRow(list->cxGrid1DBTableView1, rowOf(list->cxGrid1DBTableView1, 72));
    QTest::mouseClick(list->btn_prepare, Qt::LeftButton);
    // The row is clicked again after the preparing instead of trusting that the selection outlived
    // it. The messages are cleared only now, so the check below speaks about the handing over
    // alone.
    clickRow(list->cxGrid1DBTableView1, rowOf(list->cxGrid1DBTableView1, 72));
    dialogs.clear();
    QTest::mouseClick(list->btn_select, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The takeover moves the user to the manual page with the statement's own data: serial 72 and
    // the credit of 500 from its seeded head. EbankHeadId points back to the imported statement,
    // TempHeadId to the temporary one now being edited.
    EXPECT_EQ(entry.pages->currentWidget(), entry.ts_manual);
    EXPECT_EQ(entry.nsorsz->text(), QStringLiteral("72"));
    EXPECT_EQ(entry.EbankHeadId(), 30272);
    EXPECT_GT(entry.TempHeadId(), 0);
    EXPECT_EQ(entry.q_napi_temp()->FieldByName(QStringLiteral("bankfej_jovairas"))->AsFloat(), 500);
    EXPECT_FALSE(entry.nyito->isEnabled());
    EXPECT_TRUE(entry.ebankDetailBtn->isVisible());

    // Back to the electronic statements: the statement taken over is no longer held open.
    const QString locks = QStringLiteral("select count(*) from lock_table where table_name = 'BANK_FEJ_ROGZ_TEMP' and "
                                         "record_id = '%1'")
                              .arg(entry.TempHeadId());
    // The query was built while the entry still knew the temporary id. It must be kept as text,
    // because TempHeadId is 0 once the statement is let go and could no longer name the lock's
    // record.
    ASSERT_EQ(serverValue(locks), QStringLiteral("1"));
    ASSERT_TRUE(entry.pages->isTabVisible(1));
    // The tab is clicked with the mouse, as a user would, and not switched by a call. Leaving has
    // to release the lock, forget the id, open the account choice again and close the dataset; a
    // lock left behind would keep the statement held for the others.
    QTest::mouseClick(entry.pages->tabBar(), Qt::LeftButton, {},
                      entry.pages->tabBar()->tabRect(entry.pages->indexOf(entry.ts_ebank)).center());
    EXPECT_EQ(entry.pages->currentWidget(), entry.ts_ebank);
    EXPECT_EQ(serverValue(locks), QStringLiteral("0"));
    EXPECT_EQ(entry.TempHeadId(), 0);
    EXPECT_TRUE(entry.bankComboBox->isEnabled());
    EXPECT_EQ(entry.nsorsz->text(), QStringLiteral("0"));
    EXPECT_FALSE(entry.q_napi_temp()->Active());
}

TEST_F(EbankStatementWindowTest, TheEntryPicksUpTheFolderStatementsAndFilesThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Format, extension and folder together decide what the entry picks up. The folder is a
    // temporary one, so the moves made during the import touch nothing else and vanish with the
    // test.
    serverSql(QStringLiteral("update bank_rogz set eb_imp_format_id = 16, imp_ext = 'sta', eb_imp_dir = '%1' where "
                             "bank_id = 30299")
                  .arg(folder.path()));
    const QString day = statementDay().toString(Qt::ISODate);
    // Writes the bytes as given, without any conversion, because the tests need a file in the
    // bank's code page: \xe1 and \xe9 are single bytes for á and é. The name is split after \xe1
    // in the source, since a hex escape runs on over every hex digit and would swallow the "c" of
    // "cs".
    const auto write = [&](const char *name, const QByteArray &text) {
        QFile f(QDir(folder.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // One readable statement (in the bank's code page) and one the server cannot read.
    write("k81.sta", "H;11111111/30299;81;" + day.toLatin1() +
                         ";1400;1650;300;50;Teszt\r\nT;1;J;300;HUF;Kov\xe1" "cs P\xe9ter;1177;SZ-81;Szerviz\r\n"
                         "T;2;T;50;HUF;;;;SZAMLAVEZETESI DIJ\r\n");
    write("rossz.sta", "nem kivonat\n");
    // A well-formed statement with the wrong extension. It proves that the extension decides: the
    // file stays where it is and no statement 82 appears.
    write("mas.txt", "H;11111111/30299;82;" + day.toLatin1() + ";0;0;0;0;\n");
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    {
    // The first entry lives in a block of its own, so it is gone, with whatever it holds open,
    // before the folder setting changes and the next entry is made.
    TbankForm entry;
    entry.Prepare();
    activate(&entry);
    dialogs.clear();
    // Selecting the account is what starts the import; the test presses no button. The messages
    // are cleared just before, so an empty list means that even the unreadable file raised no
    // dialog here.
    entry.SelectBank(30299);
    ASSERT_NE(entry.EbankList(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The account's electronic statements are in front, and the serial proposed for a typed one stays.
    EXPECT_EQ(entry.pages->currentWidget(), entry.ts_ebank);
    EXPECT_NE(entry.nsorsz->text(), QStringLiteral("0"));
    // The server gives the new head its id, so it is looked up by account and serial. The readable
    // name of the partner then shows that the file was decoded from the bank's code page on its
    // way to the server.
    const QString head = serverValue(QStringLiteral("select head_id from ebank_statement_head where bank_id = 30299 and "
                                                    "statement_number = 81"));
    ASSERT_NE(head, QStringLiteral("<none>"));
    EXPECT_EQ(serverValue(QStringLiteral("select partner_name from ebank_statement_item where head_id = %1 and "
                                         "position = 1")
                              .arg(head)),
              QStringLiteral("Kovács Péter"));
    // Read and prepared at once; the files are filed by their outcome, the other extension left.
    EXPECT_EQ(tempOf(head.toInt()), QStringLiteral("81/300/50/2"));
    // A file leaves the folder once it was tried: to log when it was read, to error when it could
    // not be. This keeps the next selection of the account from importing it a second time.
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("log/k81.sta"))));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("error/rossz.sta"))));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("k81.sta"))));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("mas.txt"))));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_statement_head where bank_id = 30299 and "
                                         "statement_number = 82")),
              QStringLiteral("0"));
    EXPECT_TRUE(listed(entry.EbankList()->cxGrid1DBTableView1).contains(QStringLiteral("81:Előkészítet")));
    }

    // A folder that is not there is said so.
    serverSql(QStringLiteral("update bank_rogz set eb_imp_dir = '%1/nincs' where bank_id = 30299").arg(folder.path()));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // Statement 81 is still prepared from the first part. Its temporary row is removed so that the
    // new entry starts with no statement under entry on this account.
    serverSql(QStringLiteral("delete from bank_fej_rogz_temp where bank_id = 30299"));
    TbankForm again;
    again.Prepare();
    activate(&again);
    dialogs.clear();
    again.SelectBank(30299);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("/nincs\" nevű könyvtár nem létezik")))
        << dialogs.messages().at(0).toStdString();

    // A format that names no folder is told so, not as a folder of no name.
    serverSql(QStringLiteral("update bank_rogz set eb_imp_dir = null where bank_id = 30299"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    serverSql(QStringLiteral("delete from bank_fej_rogz_temp where bank_id = 30299"));
    TbankForm third;
    third.Prepare();
    activate(&third);
    dialogs.clear();
    third.SelectBank(30299);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A bankszámla elektronikus kivonat formátumához nincs könyvtár megadva!")});
}

TEST_F(EbankStatementWindowTest, TheServerReadsTheUploadedStatementsAndEveryImportedOneIsPrepared)
{
    InstallServerJobResultWait();
    // The slot is shared by the whole process. The guard empties it however the test ends, also
    // after a failed ASSERT, so that later tests do not run with this one's waiting function.
    const auto restore = qScopeGuard([] { TPartsServices::ShowServerJobResultSlot() = {}; });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    serverSql(QStringLiteral("update bank_rogz set eb_imp_format_id = 1, imp_ext = 'abo', eb_imp_dir = '%1' where "
                             "bank_id = 30299")
                  .arg(folder.path()));
    const QByteArray day = statementDay().toString(Qt::ISODate).toLatin1();
    QFile good(QDir(folder.path()).filePath(QStringLiteral("k91.abo")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("H;11111111/30299;91;" + day + ";0;200;200;0;Teszt\nT;1;J;200;HUF;Nagy Ilona;;SZ-91;Olajcsere\n");
    good.close();
    QFile bad(QDir(folder.path()).filePath(QStringLiteral("z.abo")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // A readable file of an account that is not this one. Unlike the unreadable text of the other
    // test it fails on its account number, and it has to end in the error folder just the same.
    bad.write("H;99999999-00000000;92;" + day + ";0;0;0;0;Idegen\n");
    bad.close();
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    {
        TbankForm entry;
        entry.Prepare();
        activate(&entry);
        entry.SelectBank(30299);
        ASSERT_NE(entry.EbankList(), nullptr);
        // The new statement and the two imported ones of the account before it are prepared.
        const QString head = serverValue(QStringLiteral("select head_id from ebank_statement_head where bank_id = "
                                                        "30299 and statement_number = 91"));
        ASSERT_NE(head, QStringLiteral("<none>"));
        // The file has one item of 200 in and nothing out, hence 91/200/0/1. Statements 71 and 72
        // were not in the folder at all; they get prepared because they already stood imported on
        // the account.
        EXPECT_EQ(tempOf(head.toInt()), QStringLiteral("91/200/0/1"));
        EXPECT_NE(tempOf(30271), QStringLiteral("<none>"));
        EXPECT_NE(tempOf(30272), QStringLiteral("<none>"));
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("log/k91.abo"))));
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("error/z.abo"))));
        // Two checks that belong together: 71 must still be listed, and no longer as imported. The
        // second alone would also hold if the row had disappeared.
        EXPECT_EQ(rowOf(entry.EbankList()->cxGrid1DBTableView1, 71) >= 0, true);
        EXPECT_FALSE(listed(entry.EbankList()->cxGrid1DBTableView1).contains(QStringLiteral("71:Importált")));
    }
    // Without the booking-title parameters nothing is read.
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'ebank_jogc_vevo_j'"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // The first part prepared three statements. They are removed again, so the message expected
    // below is the one and only thing the entry has to say.
    serverSql(QStringLiteral("delete from bank_fej_rogz_temp where bank_id = 30299"));
    TbankForm again;
    again.Prepare();
    activate(&again);
    dialogs.clear();
    again.SelectBank(30299);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Az elektronikus bankkivonat jogcím paraméterei nincsenek beállítva!")});
}

TEST(EbankSheetStatementTest, TheTwoLayoutsReadTheirStatementAndItems)
{
    // A layout with fixed columns: account in 1, currency in 2, original credit and debit in 3 and
    // 4, booked credit and debit in 5 and 6, reference in 7, text in 13. The 311 row is skipped
    // and the blank row ends the reading, so five rows after the heading give two items. The euro
    // row shows the two amounts apart, 20,5 original and 7400 booked.
    const QList<QStringList> byName{{"fej"},
                                    {"", "2210001", "HUF", "100", "", "100", "", "SZ-1", "", "", "", "", "", "Befizetés"},
                                    {"", "3110001", "HUF", "5", "", "5", "", "", "", "", "", "", "", "Kihagyott"},
                                    {"", "2210002", "EUR", "", "20,5", "", "7400", "BE-2", "", "", "", "", "", "Utalás"},
                                    {"", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                                    {"", "2210003", "HUF", "1", "", "1", "", "", "", "", "", "", "", "Az üres sor után"}};
    const TEbankSheetStatement a = ReadEbankStatementByFileName(QStringLiteral("12_31012024_kivonat.xlsx"), byName);
    ASSERT_TRUE(a.found);
    EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.number, QStringLiteral("12"));
    // Serial and day come from the file name, not from the sheet: 12_31012024_kivonat.xlsx is
    // number 12 of 31 January 2024, the day written as ddMMyyyy. What follows the date is free.
    EXPECT_EQ(a.date, QDate(2024, 1, 31));
    ASSERT_EQ(a.items.size(), 2);
    EXPECT_EQ(a.items.at(0).accountingCode, QStringLiteral("1"));
    EXPECT_EQ(a.items.at(0).accountingValue, 100);
    EXPECT_EQ(a.items.at(1).accountingCode, QStringLiteral("2"));
    EXPECT_EQ(a.items.at(1).accountingValue, 7400);
    EXPECT_EQ(a.items.at(1).originalValue, 20.5);
    EXPECT_EQ(a.items.at(1).originalCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(a.items.at(1).variableSymbol, QStringLiteral("BE-2"));
    EXPECT_EQ(a.items.at(1).memo, QStringLiteral("Utalás"));
    // Two ways to fail are kept apart. A name without the number and date, or with a letter in the
    // number, is simply not a statement and gives found = false. A name of the right shape with an
    // impossible day, such as month 13 below, is reported as an error.
    for (const char *name : {"kivonat.xlsx", "A1_31012024.xlsx"})
        EXPECT_FALSE(ReadEbankStatementByFileName(QLatin1String(name), byName).found) << name;
    EXPECT_FALSE(ReadEbankStatementByFileName(QStringLiteral("12_31132024.xlsx"), byName).error.isEmpty());

    // Here the first row after the heading carries the serial as "#45" and, in column 15, the day
    // as dd.MM.yyyy, so 02.03.2027 is 2 March. Reference, amount and text stand in columns 3, 8
    // and 12. The row of empty cells yields no item. The list is not const because a cell is
    // spoiled further down.
    QList<QStringList> byHeader{{"fej"},
                                {"#45", "", "", "VS-1", "", "", "HUF", "", "1500", "", "", "", "Első", "", "", "02.03.2027"},
                                {"", "", "", "VS-2", "", "", "HUF", "", "-200", "", "", "", "Második"},
                                {"", "", "", "", "", "", "", "", ""}};
    const TEbankSheetStatement b = ReadEbankStatementBySheetHeader(byHeader);
    EXPECT_EQ(b.number, QStringLiteral("45"));
    EXPECT_EQ(b.date, QDate(2027, 3, 2));
    ASSERT_EQ(b.items.size(), 2);
    // This layout has one signed amount and not two columns. The sign stays in the value and the
    // code is "0", where the other layout has a positive value with the code 1 or 2.
    EXPECT_EQ(b.items.at(1).accountingValue, -200);
    EXPECT_EQ(b.items.at(1).accountingCode, QStringLiteral("0"));
    // A word in the amount column must give an error. Reading it as 0 would store an item with a
    // wrong amount unnoticed.
    byHeader[2][8] = QStringLiteral("sok");
    EXPECT_FALSE(ReadEbankStatementBySheetHeader(byHeader).error.isEmpty());
}

TEST_F(EbankStatementWindowTest, AStatementSpreadsheetIsStoredMovedAndPrepared)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    serverSql(QStringLiteral("update bank_rogz set eb_imp_format_id = 5, eb_imp_dir = '%1' where bank_id = 30299")
                  .arg(folder.path()));
    const QDate day = statementDay();
    const QString file =
        QDir(folder.path()).filePath(QStringLiteral("64_%1_otp.xlsx").arg(day.toString(QStringLiteral("ddMMyyyy"))));
    // The packages are registered before a workbook is asked for. The sheet is then written
    // through the program's own office layer and read back by the import, so the test needs no
    // ready-made file.
    RegisterOfficePackages();
    {
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        const QList<QStringList> rows{{"Dátum", "Számla"},
                                      {"", "2210001", "HUF", "300", "", "300", "", "SZ-64", "", "", "", "", "", "Javítás"},
                                      {"", "2210002", "HUF", "", "40", "", "40", "", "", "", "", "", "", "Díj"}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    book->SetCellValue(c, r, rows.at(r).at(c));
        book->SaveDoc(file);
        book->CloseDoc(false);
    }
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    QString askedFolder;
    // Takes the place of the file dialog and answers with the file made above. It also notes the
    // folder it was offered, which must be the one set at the account. The lambda refers to local
    // variables, so the guard below has to empty the slot before they go.
    Tebank_import_frm::ChooseStatementFile() = [&](QWidget *, const QString &, const QString &dir, const QString &) {
        askedFolder = dir;
        return file;
    };
    const auto restore = qScopeGuard([] { Tebank_import_frm::ChooseStatementFile() = {}; });
    Tebank_import_frm w(nullptr, nullptr);
    w.PresetBankId = 30299;
    activate(&w);
    QTest::mouseClick(w.btn_import, Qt::LeftButton);
    EXPECT_TRUE(shown->texts.isEmpty()) << shown->texts.join(u'|').toStdString();
    EXPECT_EQ(askedFolder, folder.path());
    const QString head = serverValue(QStringLiteral("select head_id from ebank_statement_head where bank_id = 30299 and "
                                                    "statement_number = 64"));
    ASSERT_NE(head, QStringLiteral("<none>"));
    // The items are read in the order they were written. The credit row became code 1 with 300,
    // the debit row code 2 with 40, and both amounts are positive.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(accounting_code || ':' || accounting_value || ':' || "
                                         "memo1, ',') from (select * from ebank_statement_item where head_id = %1 "
                                         "order by item_id)")
                              .arg(head)),
              QStringLiteral("1:300:Javítás,2:40:Díj"));
    EXPECT_NE(tempOf(head.toInt()), QStringLiteral("<none>"));
    // The sheet is moved into the naimportovane folder under its old name. Checking both places
    // tells a move from a copy, which could be imported again.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("naimportovane/") + QFileInfo(file).fileName())));
    EXPECT_TRUE(listed(w.cxGrid1DBTableView1).contains(QStringLiteral("64:Előkészítet")));
}

TEST_F(EbankStatementWindowTest, TheXmlStatementCallsSayARepeatedAndAForeignFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    serverSql(QStringLiteral("update bank_rogz set eb_imp_format_id = 10, imp_ext = 'xml', eb_imp_dir = '%1' where "
                             "bank_id = 30299")
                  .arg(folder.path()));
    const QByteArray day = statementDay().toString(Qt::ISODate).toLatin1();
    // Both files get this one text, so they repeat a statement under two names. The sums agree, 0
    // + 10 - 0 = 10, and the second file can therefore fail for being a repetition and nothing
    // else.
    const QByteArray statement = "H;11111111/30299;95;" + day + ";0;10;10;0;Teszt\nT;1;CRDT;10;HUF;;;;Kamat\n";
    const auto write = [&](const char *name, const QByteArray &text) {
        QFile f(QDir(folder.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // The same statement twice, and one of an account that is not ours.
    write("a95.xml", statement);
    write("b95.xml", statement);
    write("c96.xml", "H;12345678-87654321;96;" + day + ";0;0;0;0;Idegen\n");
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TbankForm entry;
    entry.Prepare();
    activate(&entry);
    dialogs.clear();
    entry.SelectBank(30299);
    // The whole list of messages is compared, so the order counts as well: b95 before c96. There
    // is none for a95, which was read first and made the later copy a repetition.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("A \"b95.xml\" file kivonat márt létezik !"),
                                               QStringLiteral("A \"c96.xml\" file nem ismert bankhoz tartozik !")}));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_statement_head where bank_id = 30299 and "
                                         "statement_number = 95")),
              QStringLiteral("1"));
    for (const char *kept : {"log/a95.xml", "error/b95.xml", "error/c96.xml"})
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QLatin1String(kept)))) << kept;
}

TEST_F(EbankStatementWindowTest, TheTransferOrderFileIsWrittenFromTheReplyOrByTheWriterJob)
{
    InstallServerJobResultWait();
    const auto restore = qScopeGuard([] { TPartsServices::ShowServerJobResultSlot() = {}; });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString day = statementDay().toString(Qt::ISODate);
    serverSql(QStringLiteral("insert into ebank_head (head_id, bank_id, statement_date, usr_id, create_date) values "
                             "(30291, 30299, '%1', 11001, '%1'), (30292, 30299, '%1', 11001, '%1'), "
                             "(30293, 30299, '%1', 11001, '%1')")
                  .arg(day));
    // Batches 30291 and 30293 get one transfer each, 30292 none. The empty batch is there for the
    // cases in which the server or the writer job has nothing to write.
    serverSql(QStringLiteral("insert into ebank_item_out (item_id, head_id, cus_id, partner_name, bank_account, amount, "
                             "memo) values (30291, 30291, 3, 'Alkatrész Nagyker Kft.', '10400000-50505050', 1500, "
                             "'BE-1'), (30292, 30293, 3, 'Alkatrész Nagyker Kft.', '10400000-50505050', 700, 'BE-2')"));
    // Turns on the second copy of the order file, which is checked further down under the same
    // name with .backup added. It is set before the login.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (30291, 100, "
                             "'ebank_export_backup_file', 'F', 'y')"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // Shows where a batch stands: "-" for no flag yet, "y" while it is being written and "f" once
    // the file is made. The three let the tests see how far a failed attempt got.
    const auto flagOf = [&](int head) {
        return serverValue(QStringLiteral("select nvl(flag, '-') from ebank_head where head_id = %1").arg(head));
    };
    TTransferFileRequest r;
    r.headId = 30291;
    r.folder = folder.path();
    r.extension = QStringLiteral("csv");
    r.technicalSign = QStringLiteral("AH01");
    // With this format the server's reply carries the text and the client writes the file, named
    // after the batch: utal_30291.csv. The date text plays no part in that name, unlike with the
    // writer job below.
    r.formatId = 5;
    r.dateText = QStringLiteral("2031.01.31.");
    dialogs.clear();
    EXPECT_TRUE(WriteTransferOrderFile(nullptr, r));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A bank részére a fájl elkészült!")});
    QFile written(QDir(folder.path()).filePath(QStringLiteral("utal_30291.csv")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The bank's code page, exactly the server's text.
    EXPECT_TRUE(bytes.contains("10400000-50505050;Alkatr\xe9sz Nagyker Kft.;1500.00")) << bytes.toStdString();
    QFile backup(written.fileName() + QStringLiteral(".backup"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), bytes);
    EXPECT_EQ(flagOf(30291), QStringLiteral("f"));

    // A written batch is left alone; an empty one says the server's log and stays in writing.
    r.flag = QStringLiteral("f");
    // The request's own flag is enough for the refusal, whatever the server knows. It is cleared
    // again, since the same request object serves the following cases.
    EXPECT_FALSE(WriteTransferOrderFile(nullptr, r));
    r.flag.clear();
    r.headId = 30292;
    dialogs.clear();
    EXPECT_FALSE(WriteTransferOrderFile(nullptr, r));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("A csomagnak nincs tétele: 30292")));
    EXPECT_EQ(flagOf(30292), QStringLiteral("y"));

    // The bank's writer names its file by the date; the file is downloaded from the server.
    r.headId = 30293;
    // For format 12 there is a writer on the server and the file is named by the day: the digits
    // of 2031.01.31. are put together to 20310131.csv. The two helpers are checked on their own
    // first, because the name is needed to find the download.
    r.formatId = 12;
    EXPECT_EQ(TransferFileWriterOf(12), QStringLiteral("cz_uni_bank_write"));
    EXPECT_EQ(TransferFileNameOfDate(r.dateText, r.extension), QStringLiteral("20310131.csv"));
    EXPECT_TRUE(WriteTransferOrderFile(nullptr, r)) << dialogs.messages().join(u'|').toStdString();
    QFile downloaded(QDir(folder.path()).filePath(QStringLiteral("20310131.csv")));
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    EXPECT_TRUE(downloaded.readAll().contains("BE-2"));
    EXPECT_EQ(flagOf(30293), QStringLiteral("f"));

    // A writer job that does not finish made no file: the batch is not marked written.
    serverSql(QStringLiteral("update ebank_head set flag = null where head_id = 30292"));
    // The same empty batch, this time through the writer job. The new day gives it a file name of
    // its own, 20310201.csv; with the earlier day the file of batch 30293 would be found and taken
    // for a result.
    r.headId = 30292;
    r.dateText = QStringLiteral("2031.02.01.");
    dialogs.clear();
    EXPECT_FALSE(WriteTransferOrderFile(nullptr, r));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(flagOf(30292), QStringLiteral("y"));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("20310201.csv"))));

    // A folder that is not there: said so, nothing sent, the flag as it was.
    serverSql(QStringLiteral("update ebank_head set flag = null where head_id = 30292"));
    r.headId = 30292;
    r.folder = folder.path() + QStringLiteral("/nincs");
    dialogs.clear();
    EXPECT_FALSE(WriteTransferOrderFile(nullptr, r));
    EXPECT_EQ(dialogs.messages().size(), 1);
    // The flag is still missing, not "y" as after the failed attempts above. It shows that the
    // folder is checked before anything is sent to the server.
    EXPECT_EQ(flagOf(30292), QStringLiteral("-"));
}

// Every bank's writer: the batch's two transfers in the bank's layout and code page, read
// back from the file the client downloaded into the bank's folder.
TEST_F(EbankStatementWindowTest, EachBanksWriterMakesTheBatchInItsOwnLayoutAndCodePage)
{
    InstallServerJobResultWait();
    const auto restore = qScopeGuard([] { TPartsServices::ShowServerJobResultSlot() = {}; });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // One row per format: the code page to decode the file with, the country whose accounts and
    // currency are seeded, and the checks of its layout. The check gets the file both cut into
    // lines and whole, because the XML is not read by lines.
    struct Case
    {
        int format;
        const char *codePage;
        bool czech;
        // The lines read back, each the start of a line, a part of it or its length.
        std::function<void(const QStringList &lines, const QString &text)> check;
    };
    // The size is checked before the line is taken, since at() on a missing line would stop the
    // program. The ASSERT leaves just this lambda, so the remaining checks of the case still run.
    const auto starts = [](const QStringList &lines, int index, const QString &start) {
        ASSERT_GT(lines.size(), index) << start.toStdString();
        EXPECT_TRUE(lines.at(index).startsWith(start))
            << lines.at(index).toStdString() << " / " << start.toStdString();
    };
    const Case cases[] = {
        {2, "windows-1250", true,
         [&](const QStringList &l, const QString &) {
             ASSERT_EQ(l.size(), 4);
             starts(l, 0, QStringLiteral("HIBEST20310131CIB7"));
             // The amount is sent in hundredths without a separator, 1500.50 as 150050, filled
             // with zeros. The account loses its dash, 19-2000145399 becoming 192000145399, and
             // the reference 2031001 is filled to ten digits.
             starts(l, 1, QStringLiteral("0100000120310131000000000150050CZK1234567/0100"));
             EXPECT_TRUE(l.at(1).contains(QStringLiteral("192000145399/0800")));
             EXPECT_TRUE(l.at(1).contains(QStringLiteral("0002031001Dodavatel Příklad s.r.o.")));
             starts(l, 2, QStringLiteral("01000002"));
             // The closing record holds the number of transfers and their sum, again in
             // hundredths: 2 transfers and 1500.50 + 700 = 2200.50, written as 220050.
             EXPECT_EQ(l.at(3), QStringLiteral("TI000002000000000000220050"));
         }},
        {3, "windows-1250", true,
         [&](const QStringList &l, const QString &) {
             ASSERT_EQ(l.size(), 7);
             starts(l, 0, QStringLiteral("UHL1310131Teszt E-Bank        0000000007001999"));
             EXPECT_EQ(l.at(1), QStringLiteral("1 1501 001000 0100"));
             EXPECT_EQ(l.at(2), QStringLiteral("2 1234567 220050 310131"));
             EXPECT_EQ(l.at(3), QStringLiteral("192000145399 150050 0002031001 08000000 0 AV:BE-1"));
             // The second transfer has no reference, and the field is then ten zeros so that the
             // places after it keep their meaning. The semicolon in the text is no separator in
             // this layout and stays as it is.
             EXPECT_EQ(l.at(4), QStringLiteral("2000145399 70000 0000000000 03000000 0 AV:BE-2; x"));
             EXPECT_EQ(l.mid(5), (QStringList{QStringLiteral("3 +"), QStringLiteral("5 +")}));
         }},
        {7, "ISO-8859-2", false,
         [&](const QStringList &l, const QString &) {
             ASSERT_EQ(l.size(), 4);
             // Every record has the same length, 174 characters counted after decoding. An
             // accented letter is one character here and one byte in the file, so the record
             // length holds for both.
             for (const QString &record : l)
                 EXPECT_EQ(record.size(), 174) << record.toStdString();
             starts(l, 0, QStringLiteral("01ATUTAL0ACIB7         203101310001117730161111101800000000"));
             // Whole forints: 1 500,50 is sent as 1 501.
             starts(l, 1, QStringLiteral("020000010000001501104000005050505000000000"));
             EXPECT_TRUE(l.at(1).contains(QStringLiteral("2031001")));
             EXPECT_TRUE(l.at(1).contains(QStringLiteral("Kőműves Bt.")));
             // The sum is that of the rounded amounts, 1501 + 700 = 2201, so the trailer agrees
             // with the records above it. Rounding the exact sum would happen to give the same
             // number here.
             starts(l, 3, QStringLiteral("030000020000000000002201"));
         }},
        {9, "windows-1250", false,
         [&](const QStringList &l, const QString &) {
             ASSERT_EQ(l.size(), 3);
             starts(l, 0, QStringLiteral("Terhelendő számla;Kedvezményezett neve;"));
             EXPECT_EQ(l.at(1),
                       QStringLiteral("11773016-11111018-00000000;Kőműves Bt.;10400000-50505050-00000000;"
                                      "1500,50;HUF;2031.01.31.;BE-1"));
             // A separator in a text does not split its field.
             EXPECT_EQ(l.at(2), QStringLiteral("11773016-11111018-00000000;Alkatrész Nagyker Kft.;"
                                               "10400000-50505050-00000000;700,00;HUF;2031.01.31.;BE-2  x"));
         }},
        {11, "UTF-8", false,
         [&](const QStringList &, const QString &text) {
             // The elements are picked by name, so the order and the nesting of the rest may vary.
             // The currency is taken before readElementText, which moves the reader on to the end
             // of the element and its attributes away.
             QXmlStreamReader x(text);
             QStringList amounts, names, remittances, currencies;
             QString count, sum, day;
             while (!x.atEnd()) {
                 if (x.readNext() != QXmlStreamReader::StartElement)
                     continue;
                 const QString n = x.name().toString();
                 if (n == QLatin1String("InstdAmt")) {
                     currencies << x.attributes().value(QStringLiteral("Ccy")).toString();
                     amounts << x.readElementText();
                 } else if (n == QLatin1String("NbOfTxs")) {
                     count = x.readElementText();
                 } else if (n == QLatin1String("CtrlSum")) {
                     sum = x.readElementText();
                 } else if (n == QLatin1String("ReqdExctnDt")) {
                     day = x.readElementText();
                 } else if (n == QLatin1String("Ustrd")) {
                     remittances << x.readElementText();
                 } else if (n == QLatin1String("Nm")) {
                     names << x.readElementText();
                 }
             }
             // The loop also ends at the first error in the XML. Without this check a file cut off
             // after the fields of interest would pass.
             EXPECT_FALSE(x.hasError()) << x.errorString().toStdString() << " in " << text.toStdString();
             EXPECT_EQ(count, QStringLiteral("2"));
             EXPECT_EQ(sum, QStringLiteral("2200.50"));
             EXPECT_EQ(day, QStringLiteral("2031-01-31"));
             EXPECT_EQ(amounts, (QStringList{QStringLiteral("1500.50"), QStringLiteral("700.00")}));
             EXPECT_EQ(currencies, (QStringList{QStringLiteral("HUF"), QStringLiteral("HUF")}));
             EXPECT_EQ(remittances, (QStringList{QStringLiteral("BE-1"), QStringLiteral("BE-2; x")}));
             EXPECT_TRUE(names.contains(QStringLiteral("Kőműves Bt."))) << names.join(u'|').toStdString();
             EXPECT_TRUE(names.contains(QStringLiteral("Teszt E-Bank"))) << names.join(u'|').toStdString();
         }},
        {12, "windows-1250", true,
         [&](const QStringList &l, const QString &) {
             ASSERT_EQ(l.size(), 3);
             starts(l, 0, QStringLiteral("\"Datum splatnosti\",\"Z účtu\""));
             EXPECT_EQ(l.at(1),
                       QStringLiteral("\"31.01.2031\",\"1234567\",\"192000145399\",\"0800\",\"1500,50\","
                                      "\"CZK\",\"2031001\",\"Dodavatel Příklad s.r.o.\",\"BE-1\""));
         }},
        {13, "windows-1250", true,
         [&](const QStringList &l, const QString &) {
             ASSERT_EQ(l.size(), 2);
             // This layout has neither heading nor trailer, so two transfers make two lines. Each
             // is 269 characters long, filled up to the full width even where a text is short.
             for (const QString &line : l)
                 EXPECT_EQ(line.size(), 269) << line.toStdString();
             // The day, both accounts and the bank's code as zero-filled numbers, the amount.
             starts(l, 0,
                    QStringLiteral("31012031") + QStringLiteral("1234567").rightJustified(20, u'0') +
                        QStringLiteral("192000145399").rightJustified(20, u'0') + QStringLiteral("0800") +
                        QStringLiteral("1500.50").rightJustified(15, u' ') + QStringLiteral("CZK0002031001"));
             EXPECT_TRUE(l.at(0).contains(QStringLiteral("Dodavatel Příklad s.r.o.")));
         }},
        {14, "ISO-8859-2", false,
         [&](const QStringList &l, const QString &) {
             ASSERT_EQ(l.size(), 4);
             EXPECT_EQ(l.at(0), QStringLiteral("HDR|CIB7|117730161111101800000000|20310131|2|2200.50"));
             EXPECT_EQ(l.at(1),
                       QStringLiteral("TRN|1|104000005050505000000000|Kőműves Bt.|1500.50|HUF|2031001|BE-1"));
             // A "|" in a text does not split its field.
             EXPECT_EQ(l.at(2),
                       QStringLiteral("TRN|2|104000005050505000000000|Alkatrész Nagyker Kft.|700.00|HUF||"
                                      "BE-2  x"));
             EXPECT_EQ(l.at(3), QStringLiteral("END|2"));
         }},
    };
    // Raised before use, so the cases get the batches 30381, 30382 and so on. The transfers' ids
    // are ten times the batch id and the number after it, 303810 and 303811 for the first, and so
    // never meet between two cases.
    int head = 30380;
    for (const Case &c : cases) {
        // Names the format in each failure of this round. The cases share their checks, and
        // without it a failed line would not tell which bank it belongs to.
        SCOPED_TRACE(c.format);
        ++head;
        const QString currency = c.czech ? QStringLiteral("CZK") : QStringLiteral("HUF");
        serverSql(
            QStringLiteral("update bank_rogz set bank_teljes_szam = '%1', cib_technical_sign = 'CIB7' where "
                           "bank_id = 30299")
                .arg(c.czech ? QStringLiteral("1234567/0100")
                             : QStringLiteral("11773016-11111018-00000000")));
        serverSql(QStringLiteral(
                      "insert into ebank_head (head_id, bank_id, statement_date, usr_id, create_date) values "
                      "(%1, 30299, '2031-01-31 00:00:00', 11001, '2031-01-30 00:00:00')")
                      .arg(head));
        // The separator of the case's own layout is put into the second memo. A writer that copied
        // the text unchanged would shift the fields after it; the checks expect a blank in its
        // place, hence the two blanks in "BE-2  x".
        const QString separator = c.format == 14 ? QStringLiteral("|") : QStringLiteral(";");
        serverSql(
            QStringLiteral(
                "insert into ebank_item_out (item_id, head_id, cus_id, partner_name, bank_account, "
                "amount, currency_code, memo, memo2) values "
                "(%1, %2, 3, '%3', '%4', 1500.5, '%6', 'BE-1', '2031001'), "
                "(%1 + 1, %2, 3, 'Alkatrész Nagyker Kft.', '%5', 700, '%6', 'BE-2%7 x', null)")
                .arg(head * 10)
                .arg(head)
                .arg(c.czech ? QStringLiteral("Dodavatel Příklad s.r.o.") : QStringLiteral("Kőműves Bt."),
                     c.czech ? QStringLiteral("19-2000145399/0800")
                             : QStringLiteral("10400000-50505050-00000000"),
                     c.czech ? QStringLiteral("2000145399/0300")
                             : QStringLiteral("10400000-50505050-00000000"),
                     currency, separator));
        TTransferFileRequest r;
        r.headId = head;
        r.folder = folder.path();
        r.extension = QStringLiteral("txt");
        r.technicalSign = QStringLiteral("CIB7");
        r.formatId = c.format;
        // The format number is used as the day, so format 2 writes 20310102.txt and no case can
        // read the file of another. The day inside the files is a different one: it comes from the
        // batch's statement date, 31 January 2031.
        r.dateText = QStringLiteral("2031.01.%1.").arg(c.format, 2, 10, QChar(u'0'));
        dialogs.clear();
        ASSERT_TRUE(WriteTransferOrderFile(nullptr, r)) << dialogs.messages().join(u'|').toStdString();
        QFile file(QDir(folder.path()).filePath(TransferFileNameOfDate(r.dateText, r.extension)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        // Decodes with the page the bank expects, and a byte sequence that is invalid there fails
        // the case. A wrong single-byte page may still decode without an error, so the accented
        // names in the checks are what really tells the pages apart.
        QStringDecoder decode(c.codePage);
        const QString text = decode(bytes);
        ASSERT_FALSE(decode.hasError());
        // Accented names are in the bank's code page, not in UTF-8 (but for the XML).
        if (QByteArray(c.codePage) != "UTF-8") {
            EXPECT_FALSE(bytes.contains(QStringLiteral("Kőműves").toUtf8()) ||
                         bytes.contains(QStringLiteral("Příklad").toUtf8()));
            EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        }
        // The last line ends with a line break as well, which would leave an empty piece at the
        // end. Skipping the empty parts makes the counts in the checks the number of records.
        c.check(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), text);
        EXPECT_EQ(serverValue(QStringLiteral("select flag from ebank_head where head_id = %1").arg(head)),
                  QStringLiteral("f"));
    }

    // The forint clearing file takes no other currency: no file is made.
    serverSql(QStringLiteral(
        "insert into ebank_head (head_id, bank_id, statement_date, usr_id, create_date) values "
        "(30399, 30299, '2031-01-31 00:00:00', 11001, '2031-01-30 00:00:00')"));
    serverSql(QStringLiteral(
        "insert into ebank_item_out (item_id, head_id, cus_id, partner_name, bank_account, amount, "
        "currency_code, memo) values (303991, 30399, 3, 'Alkatrész Nagyker Kft.', "
        "'10400000-50505050', 10, 'EUR', 'BE-EUR')"));
    // Format 7 is the forint file, and the batch is in euros. The day is in February, outside the
    // names used by the cases above, so a file found under it could come from this call alone.
    TTransferFileRequest r;
    r.headId = 30399;
    r.folder = folder.path();
    r.extension = QStringLiteral("txt");
    r.formatId = 7;
    r.dateText = QStringLiteral("2031.02.28.");
    dialogs.clear();
    WriteTransferOrderFile(nullptr, r);
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("20310228.txt"))));
}

// Invoices a caller hands over become one transfer each (the open amount, else the invoice
// amount); one ordered before is asked about; a batch already written takes none and the
// editor is not shown.
TEST_F(EbankStatementWindowTest, HandedInvoicesBecomeTransfersOfTheBatch)
{
    const QString day = statementDay().toString(Qt::ISODate);
    serverSql(QStringLiteral("insert into ebank_head (head_id, bank_id, statement_date, flag, usr_id, create_date) "
                             "values (30295, 30299, '%1', 'n', 11001, '%1'), (30296, 30299, '%1', 'f', 11001, '%1')")
                  .arg(day));
    // A transfer with the memo of the first invoice below already stands in another batch. This is
    // what makes the program ask about that invoice.
    serverSql(QStringLiteral("insert into ebank_item_out (item_id, head_id, cus_id, partner_name, bank_account, amount, "
                             "memo, bank_date) values (30295, 30295, 3, 'Alkatrész Nagyker Kft.', '10400000-50505050', "
                             "900, 'SZ-30295', '%1')")
                  .arg(day));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // The last three numbers are the partner, the open amount and the invoice amount. The second
    // invoice has 400 open out of 1000 and is paid with 400; the third has 0 open, so its full 250
    // is taken. The first is the one ordered before.
    const QList<TTransferInvoice> invoices{
        {QStringLiteral("10400000-50505050"), QStringLiteral("Alkatrész Nagyker Kft."), QStringLiteral("SZ-30295"),
         QString(), QString(), 3, 0, 900},
        {QStringLiteral("11600006-00000000-30296"), QStringLiteral("Teszt Szállító Kft."), QStringLiteral("SZ-30296"),
         QStringLiteral("második"), QString(), 2, 400, 1000},
        {QStringLiteral("11600006-00000000-30297"), QStringLiteral("Teszt Beszállító Bt."), QStringLiteral("SZ-30297"),
         QString(), QString(), 2, 0, 250}};
    int head = 0;
    // The batch is made during the call and its id is known to the editor alone, so it is taken
    // out here for the query that follows. The two disabled buttons show that handed invoices
    // cannot be added to or removed by hand.
    OnModal<Tfrm_ebank_export> editor([&](Tfrm_ebank_export *w) {
        head = w->HeadId();
        EXPECT_FALSE(w->btn_uj->isEnabled());
        EXPECT_FALSE(w->bt_del->isEnabled());
        EXPECT_EQ(w->q_tetelek()->RecordCount(), 2);
        w->reject();
    });
    // The answer is laid ready before the call, because the question comes up in the middle of it.
    // No leaves out the one invoice that was ordered before, and the other two still go into the
    // batch.
    dialogs.answerNext(mrNo);
    ShowBankExportInvoices(nullptr, 30299, QStringLiteral("u"), invoices, 0, QDate());
    ASSERT_TRUE(editor.answered());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("SZ-30295")));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(memo || '/' || amount || '/' || cus_id, '|') from "
                                         "ebank_item_out where head_id = %1 order by item_id")
                              .arg(head)),
              QStringLiteral("SZ-30296/400/2|SZ-30297/250/2"));

    dialogs.clear();
    OnModal<Tfrm_ebank_export> written([](Tfrm_ebank_export *w) { w->reject(); });
    // The first invoice is left out so that no question about a repeated order mixes with the
    // expected message. The handler set up above must not be reached: the refusal comes before the
    // editor opens.
    ShowBankExportInvoices(nullptr, 30299, QStringLiteral("f"), invoices.mid(1), 30296, statementDay());
    EXPECT_FALSE(written.answered());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az átutalási csomag már nem módosítható!")});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_item_out where head_id = 30296")),
              QStringLiteral("0"));
}

// The deal card's payment order: the batch list opens with the deals' factory invoices, the
// new batch pays them (once), and the statement date of the batch the list stands on comes
// back for marking the deals.
TEST_F(EbankStatementWindowTest, ThePaymentOrderHandsItsInvoicesToTheNextNewBatch)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // A batch another case left open would refuse the new one: set aside for this case.
    const QString open = serverValue(QStringLiteral(
        "select group_concat(head_id) from ebank_head where bank_id = 30299 and flag is null"));
    // A missing flag means an open batch. Such batches are given the flag "n" for the time of this
    // test, and the guard below sets them open again whichever way the test ends, because the
    // server's data outlives it.
    if (!open.isEmpty())
        serverSql(QStringLiteral("update ebank_head set flag = 'n' where head_id in (%1)").arg(open));
    const auto reopen = qScopeGuard([&] {
        if (!open.isEmpty())
            serverSql(QStringLiteral("update ebank_head set flag = null where head_id in (%1)").arg(open));
    });
    // Two invoices as the deal card hands them over. One amount has a fraction, 7250.5, so that a
    // loss of the decimals on the way would be noticed. Invoice amount and remaining amount are
    // equal, so the full sums are expected.
    TVhcPaymentOrder order;
    for (const auto &[memo, amount] : {std::pair{"FI-30301", 5000.0}, std::pair{"FI-30302", 7250.5}})
        order.items << QVariantMap{
            {QStringLiteral("account_no"), QStringLiteral("11600006-00000000-30301")},
            {QStringLiteral("supplier_id"), 2},
            {QStringLiteral("supplier_name"), QStringLiteral("Teszt Finanszírozó Zrt.")},
            {QStringLiteral("invoice_amount"), amount},
            {QStringLiteral("pay_remain"), amount},
            {QStringLiteral("variable_symbol"), QString()},
            {QStringLiteral("memo1"), QLatin1String(memo)},
            {QStringLiteral("memo2"), QString()}};
    int head = 0, editors = 0;
    QString listedDate;
    OnModal<Tfrm_ebank_exp_nez> list([&](Tfrm_ebank_exp_nez *w) {
        // The window is closed by a guard because an ASSERT below may leave the handler early. A
        // modal window left open would keep the call that showed it from returning, and the test
        // would hang.
        const auto close = qScopeGuard([w] { QTest::mouseClick(w->kilepBtn, Qt::LeftButton); });
        EXPECT_TRUE(w->HasPresetInvoices());
        w->bankComboBox->setCurrentIndex(w->bankComboBox->findData(30299));
        OnModal<Tfrm_ebank_export> editor([&](Tfrm_ebank_export *e) {
            ++editors;
            head = e->HeadId();
            EXPECT_EQ(e->q_tetelek()->RecordCount(), 2);
            e->reject();
        });
        QTest::mouseClick(w->bt_uj, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        // The invoices are used up by the first new batch. If they stayed, the next batch made in
        // the same window would pay them again.
        EXPECT_FALSE(w->HasPresetInvoices());
        // The date handed back belongs to the row the list stands on when it closes. The list is
        // therefore moved to the new batch and its date noted as the value to expect.
        ASSERT_TRUE(w->q_tetelek()->Locate(QStringLiteral("head_id"), head, {}));
        listedDate = w->q_tetelek()
                         ->FieldByName(QStringLiteral("statement_date"))
                         ->AsDateTime()
                         .date()
                         .toString(Qt::ISODate);
    });
    // Returns after the batch list was closed. The order is both input and output: the invoices go
    // in, and statementDate is filled for the caller to mark the deals with.
    EXPECT_TRUE(TVehicleSalesServices::ShowFinancingPaymentOrder(order));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(editors, 1);
    ASSERT_GT(head, 0);
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(memo || '/' || amount || '/' || cus_id, '|') from "
                                   "(select * from ebank_item_out where head_id = %1 order by item_id)")
                        .arg(head)),
        QStringLiteral("FI-30301/5000/2|FI-30302/7250.5/2"));
    EXPECT_EQ(order.statementDate.date().toString(Qt::ISODate), listedDate);
    EXPECT_FALSE(listedDate.isEmpty());
    // The transfer rows go before their head. Without the cleanup the new batch would stay open on
    // the account and could refuse the next test its own.
    serverSql(QStringLiteral("delete from ebank_item_out where head_id = %1").arg(head));
    serverSql(QStringLiteral("delete from ebank_head where head_id = %1").arg(head));
}

TEST_F(EbankStatementWindowTest, TheTransferItemsPartnerIsSearchedOnLeavingAndInsertAndTypingForgetsHim)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // The name is read from the server and checked to belong to one customer. The search by name
    // then ends with a single hit, and the chooser can be confirmed without selecting a row.
    const QString name = serverValue(QStringLiteral("select cus_name from customer where cus_id = 105"));
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from customer where cus_name = '%1'").arg(name)),
              QStringLiteral("1"));
    TebanktetForm w(nullptr, QStringLiteral("i"), 0, 0, QDate());
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // Towards "&Kilép": no search.
    OnModal<TfrmCustomer> none([](TfrmCustomer *c) { c->reject(); }, 500);
    // The handler above waits half a second and is expected to stay unused. Moving to the exit
    // button must not start a search, or closing the window with a half-typed name would bring up
    // the partner chooser.
    w.CE_partner->setFocus();
    w.CE_partner->insert(name);
    w.kilepBtn->setFocus();
    // Lets the events that are already queued run, so that a search started with a delay by the
    // change of focus would show itself before the check.
    QTest::qWait(0);
    EXPECT_FALSE(none.answered());
    EXPECT_EQ(w.PartnerId(), 0);
    // Elsewhere: the one partner of the name is taken.
    OnModal<TfrmCustomer> chooser(
        [](TfrmCustomer *c) {
            QTest::mouseClick(c->btn_search, Qt::LeftButton);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        },
        3000);
    w.CE_partner->setFocus();
    QTest::keyClick(w.CE_partner, Qt::Key_Tab);
    // The search runs after the key press has returned, so the result is waited for. The address
    // is checked as well, since it is filled from the partner that was found.
    QIRO_WAIT_TRUE(w.PartnerId() != 0, 10000);
    EXPECT_EQ(w.PartnerId(), 105);
    EXPECT_FALSE(w.Memo1->toPlainText().isEmpty());
    // Typing forgets him and empties the address.
    w.CE_partner->setFocus();
    // Coming back into the field may select the whole name, and the X would then replace it. End
    // drops the selection, so that a single letter is added, which is already enough to forget the
    // partner.
    QTest::keyClick(w.CE_partner, Qt::Key_End);
    QTest::keyClick(w.CE_partner, Qt::Key_X);
    EXPECT_EQ(w.PartnerId(), 0);
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
    // Insert presses the box's button: his name finds him again.
    w.CE_partner->selectAll();
    // Putting the name back does not bring the partner back, as the check for 0 shows. Without it
    // the wait after Insert could be satisfied by a partner that had been there before the key.
    w.CE_partner->insert(name);
    ASSERT_EQ(w.PartnerId(), 0);
    OnModal<TfrmCustomer> pressed(
        [](TfrmCustomer *c) {
            QTest::mouseClick(c->btn_search, Qt::LeftButton);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        },
        3000);
    QTest::keyClick(w.CE_partner, Qt::Key_Insert);
    QIRO_WAIT_TRUE(w.PartnerId() != 0, 10000);
    EXPECT_EQ(w.PartnerId(), 105);
    w.reject();
}

TEST_F(EbankStatementWindowTest, ABatchIsMadeWithTypedTransfersAndWrittenForTheBank)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    serverSql(QStringLiteral("update bank_rogz set eb_exp_format_id = 5, exp_ext = 'csv', eb_exp_dir = '%1', "
                             "cib_technical_sign = 'CIB7' where bank_id = 30299")
                  .arg(folder.path()));
    serverSql(QStringLiteral("update customer set bank_accountno = null where cus_id = 2"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // Opened for a new batch, with the batch id 0. The head is made with the first transfer
    // written, so HeadId has to be read after that and not here.
    Tfrm_ebank_export w(nullptr, 30299, QStringLiteral("u"), 0, QDate());
    activate(&w);
    EXPECT_EQ(w.bankComboBox->currentData().toInt(), 30299);
    EXPECT_EQ(w.e_ebank_import_dir->text(), folder.path());
    // Types one transfer through the item window. A transfer that was written closes the window;
    // one that was refused leaves it open, and the exit button is then needed so that the modal
    // call returns. The focus is put on the write button first, so the memo field is left as it
    // would be by a user.
    const auto typeTransfer = [&](int partner, const char *amount, const char *memo) {
        OnModal<TebanktetForm> item([&](TebanktetForm *i) {
            i->SetPartner(partner);
            i->meOsszeg->setFocus();
            QTest::keyClicks(i->meOsszeg, QLatin1String(amount));
            i->eMegjegyzes->setFocus();
            QTest::keyClicks(i->eMegjegyzes, QLatin1String(memo));
            i->felirBtn->setFocus();
            QTest::mouseClick(i->felirBtn, Qt::LeftButton);
            if (i->isVisible())
                QTest::mouseClick(i->kilepBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_uj, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
    };
    // One account: taken as it is; the amount is sent without its sign.
    typeTransfer(105, "-250", "BE-105");
    ASSERT_GT(w.HeadId(), 0);
    // The typed -250 arrives as 250. The transfer's day is today although the window was opened
    // with an empty date, and the account is the partner's only one, filled in without a question.
    EXPECT_EQ(serverValue(QStringLiteral("select bank_account || '/' || amount || '/' || memo || '/' || "
                                         "substr(bank_date, 1, 10) from ebank_item_out where head_id = %1")
                              .arg(w.HeadId())),
              QStringLiteral("11600006-00000000-19224015/250/BE-105/") + qiro::ClockNow().date().toString(Qt::ISODate));
    // Two accounts: the chooser offers both and the second is taken.
    OnModal<Tfrm_banacc> chooser([](Tfrm_banacc *c) {
        EXPECT_EQ(c->bankacc->count(), 2);
        c->bankacc->setCurrentRow(1);
        QTest::mouseClick(c->okBtn, Qt::LeftButton);
    });
    typeTransfer(104, "1000", "BE-104");
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select bank_account from ebank_item_out where head_id = %1 and memo = "
                                         "'BE-104'")
                              .arg(w.HeadId())),
              QStringLiteral("10400133-50526778-12342008"));
    // No account: said so, nothing written.
    dialogs.clear();
    typeTransfer(2, "10", "BE-2");
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A partnernek nincs bankszámlaszáma, így nem lehet utalni neki!")});
    // Three transfers were typed and two stand in the batch: the partner without an account left
    // no row behind.
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 2);

    dialogs.clear();
    QTest::mouseClick(w.bt_felir, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A bank részére a fájl elkészült!")});
    QFile written(QDir(folder.path()).filePath(QStringLiteral("utal_%1.csv").arg(w.HeadId())));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The bank's sender code reaches the server's writer.
    EXPECT_TRUE(written.readLine().startsWith(QStringLiteral("#%1;CIB7").arg(w.HeadId()).toLatin1()));
    EXPECT_EQ(serverValue(QStringLiteral("select flag from ebank_head where head_id = %1").arg(w.HeadId())),
              QStringLiteral("f"));
    // The list goes to the print window titled by the batch, its date and account.
    TGridExportPrintArgs printed;
    // The printing is caught by a handler that refers to the local variable above. The former
    // handler is put back right after the click, so no later print can write into a variable that
    // is gone.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &a) { printed = a; });
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    SetGridExportPrintHandler(previous);
    EXPECT_EQ(printed.control, w.pDBGrid);
    EXPECT_TRUE(printed.reportTitle.contains(QString::number(w.HeadId()))) << printed.reportTitle.toStdString();
    EXPECT_TRUE(printed.reportTitle.contains(QStringLiteral("Teszt E-Bank"))) << printed.reportTitle.toStdString();

    // A written batch takes no more transfers, on the window nor on the server.
    QTest::mouseClick(w.btn_uj, Qt::LeftButton);
    QTest::mouseClick(w.bt_del, Qt::LeftButton);
    // Both clicks above come after the file was written, and neither may change the batch: still
    // two transfers, none added and none deleted. The count is read on the server, where it
    // matters.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_item_out where head_id = %1").arg(w.HeadId())),
              QStringLiteral("2"));
    Tfrm_ebank_export view(nullptr, 30299, QStringLiteral("n"), w.HeadId(), qiro::ClockNow().date());
    EXPECT_FALSE(view.bt_felir->isEnabled());
    EXPECT_FALSE(view.btn_uj->isEnabled());
    EXPECT_EQ(view.q_tetelek()->RecordCount(), 2);
}

TEST_F(EbankStatementWindowTest, SelectedAccountItemsBecomeOneTransferEach)
{
    // Partner 105 (one bank account): two supplier invoices and an overpaid supplier item.
    seedAccountItems("TB-", {{30281, 105, 2, 50000, 0}, {30282, 105, 2, 20000, 0}, {30283, 105, 2, 0, 3000}});
    // The one bank account of partner 105. With a single account there is nothing to choose, so no
    // account chooser is expected during this test.
    const QString account = QStringLiteral("11600006-00000000-19224015");
    int head = 0;
    OnModal<Tfrm_ebank_export> editor([&](Tfrm_ebank_export *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        TujfolyszForm *a = w->AccountWindow();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_TRUE(a->okBtn->isVisible());
        EXPECT_FALSE(a->kilepBtn->isVisible());
        // Supplier and credit items are offered first.
        EXPECT_EQ(a->RG_tipus->currentIndex(), 2);
        EXPECT_EQ(a->RG_tk->currentIndex(), 2);
        // The editor with the account list inside is large, and it still has to fit on a screen of
        // 1366 by 768 with its frame.
        EXPECT_LE(w->frameGeometry().width(), 1366);
        EXPECT_LE(w->frameGeometry().height(), 768);
        listAndSelectAll(a, 105, "TB-", 3);
        // The chosen rows may follow the key presses with a delay. Pressing the button earlier
        // could order fewer items than the three selected.
        QIRO_WAIT_EQ(a->ChosenPositions().size(), 3, 5000);
        dialogs.clear();
        QTest::mouseClick(a->okBtn, Qt::LeftButton);
        // The overpaid item is a negative transfer, written after the warning.
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Az utalandó összeg negatív! A tétel így kerül felírásra.")});
        // The batch has no id until the transfers are written, so it is read after the click. It
        // is kept outside the handler for opening the same batch again at the end.
        head = w->HeadId();
        ASSERT_GT(head, 0);
        EXPECT_EQ(transfersOf(head), QStringLiteral("30281/50000/TB-30281/BE-30281/%1|30282/20000/TB-30282/BE-30282/%1|"
                                                    "30283/-3000/TB-30283/BE-30283/%1")
                                         .arg(account));
        EXPECT_EQ(w->q_tetelek()->RecordCount(), 3);
        // The list was read again: the ordered items carry their batch.
        ASSERT_EQ(a->q_tetelsor()->RecordCount(), 3);
        const TField *batch = a->q_tetelsor()->FindField(QStringLiteral("head_id"));
        ASSERT_NE(batch, nullptr);
        // The ordered items show the number of their batch in the reread list. This column is how
        // a user sees what was ordered before, which the question below is about.
        EXPECT_EQ(a->q_tetelsor()->ValueAt(0, batch).toString(), QString::number(head));

        // An item ordered before is asked about: No writes nothing, Yes a second transfer.
        for (const auto answer : {mrNo, mrYes}) {
            a->grid->ClearSelection();
            a->grid->SetFocusedRowIndex(0);
            dialogs.clear();
            dialogs.answerNext(answer);
            QTest::mouseClick(a->okBtn, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Már felírt tétel! Folytatja?")});
        }
        // One transfer from the first round and one from the answer Yes. Had No written a row as
        // well, the count would be 3.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_item_out where head_id = %1 and foly_id = "
                                             "30281")
                                  .arg(head)),
                  QStringLiteral("2"));
        // Escape in the account list closes the editor, the list stays in it.
        QTest::keyClick(a->grid, Qt::Key_Escape);
        // The key goes to the embedded list but has to close the editor around it. isHidden, not
        // isVisible, is asked of the list, because every child of a closed window is invisible; it
        // must not have been hidden by itself. Should the editor still be open, it is closed so
        // that the test can go on.
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(a->isHidden());
        if (w->isVisible())
            w->reject();
    });
    ShowBankExport(nullptr, 30299, QStringLiteral("u"), 0, QDate());
    ASSERT_TRUE(editor.answered());

    // A view of the written batch embeds no account window.
    OnModal<Tfrm_ebank_export> view([](Tfrm_ebank_export *w) {
        EXPECT_EQ(w->AccountWindow(), nullptr);
        EXPECT_FALSE(w->pctrl_main->isVisible());
        w->reject();
    });
    // The same batch opened for viewing. There is nothing to pick in it, so neither the account
    // list nor the page that holds it may appear.
    ShowBankExport(nullptr, 30299, QStringLiteral("n"), head, statementDay());
    EXPECT_TRUE(view.answered());
}

TEST_F(EbankStatementWindowTest, GroupedAccountItemsBecomeOneTransferOfThePartner)
{
    // This switch changes the result from one transfer per item to one per partner. It is set
    // before the login, as are the right to see customer accounts and the missing bank account of
    // partner 105.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                             "values (30290, 100, 'groupped_ebank_item_out', 'F', 'Y', 'Csoportos utalás')"));
    serverSql(QStringLiteral("update customer set bank_accountno = null where cus_id = 105"));
    // Customer accounts too: an overpaid customer is paid back.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (11001, "
                             "'account_query_customer')"));
    // Partner 104 (two accounts): a customer overpayment of 1000, a supplier invoice of 500
    // and one of 700 already in a batch; partner 105 has no bank account.
    seedAccountItems("TG-", {{30285, 104, 1, 0, 1000}, {30286, 104, 2, 500, 0}, {30287, 104, 2, 700, 0},
                             {30288, 105, 2, 900, 0}});
    const QString day = statementDay().toString(Qt::ISODate);
    serverSql(QStringLiteral("insert into ebank_head (head_id, bank_id, statement_date, usr_id, create_date) values "
                             "(30297, 30299, '%1', 11001, '%1')")
                  .arg(day));
    // The transfer points to account item 30287 through foly_id. That link marks the invoice of
    // 700 as ordered, and it has to be left out of the sum below.
    serverSql(QStringLiteral("insert into ebank_item_out (item_id, head_id, cus_id, partner_name, bank_account, amount, "
                             "memo, foly_id) values (30297, 30297, 104, 'Autóház Kelet Kft.', '10400133', 700, "
                             "'TG-30287', 30287)"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    int head = 0;
    OnModal<Tfrm_ebank_export> editor([&](Tfrm_ebank_export *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        TujfolyszForm *a = w->AccountWindow();
        ASSERT_NE(a, nullptr);
        listAndSelectAll(a, 104, "TG-", 3);
        QIRO_WAIT_EQ(a->ChosenPositions().size(), 3, 5000);
        // A partner with two accounts has to be asked about, and the question comes up inside the
        // click on the OK button. The second account is chosen, so the result cannot be mistaken
        // for the first one taken by default.
        OnModal<Tfrm_banacc> chooser([](Tfrm_banacc *c) {
            EXPECT_EQ(c->bankacc->count(), 2);
            c->bankacc->setCurrentRow(1);
            QTest::mouseClick(c->okBtn, Qt::LeftButton);
        });
        dialogs.clear();
        QTest::mouseClick(a->okBtn, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(dialogs.messages(), QStringList());
        head = w->HeadId();
        ASSERT_GT(head, 0);
        // The ordered invoice is left out silently; the others make one transfer.
        EXPECT_EQ(transfersOf(head), QStringLiteral("-/1500/TG-30285,TG-30286//10400133-50526778-12342008"));
        // The items behind a grouped transfer are kept in a table of their own. Without these rows
        // the two invoices could not be recognized as ordered, which the next step depends on.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(account_id, ',') from (select a.account_id from "
                                             "ebank_item_out_accounts a join ebank_item_out i on i.item_id = "
                                             "a.item_id where i.head_id = %1 order by a.account_id)")
                                  .arg(head)),
                  QStringLiteral("30285,30286"));

        // Every selected item ordered: the account is chosen first, then said so, nothing written.
        listAndSelectAll(a, 104, "TG-", 3);
        QIRO_WAIT_EQ(a->ChosenPositions().size(), 3, 5000);
        // All three items are ordered by now: 30287 from the start, the other two through the
        // grouped transfer. The message is a plain statement here and not the question asked when
        // items are transferred one by one.
        OnModal<Tfrm_banacc> again([](Tfrm_banacc *c) { QTest::mouseClick(c->okBtn, Qt::LeftButton); });
        dialogs.clear();
        QTest::mouseClick(a->okBtn, Qt::LeftButton);
        EXPECT_TRUE(again.answered());
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Már felírt tétel!")});

        // A partner without a bank account: said so, the partner card offered, nothing written.
        listAndSelectAll(a, 105, "TG-", 1);
        QIRO_WAIT_EQ(a->ChosenPositions().size(), 1, 5000);
        OnModal<TfrmCustomer> card([](TfrmCustomer *c) { c->reject(); });
        dialogs.clear();
        QTest::mouseClick(a->okBtn, Qt::LeftButton);
        EXPECT_TRUE(card.answered());
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("A partnernek nincs bankszámlaszáma, így nem lehet utalni neki!")});
        // Still the one transfer of the first step, so neither the repeated selection nor the
        // partner without an account has written anything.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_item_out where head_id = %1").arg(head)),
                  QStringLiteral("1"));
        w->reject();
    });
    ShowBankExport(nullptr, 30299, QStringLiteral("u"), 0, QDate());
    ASSERT_TRUE(editor.answered());
}

TEST_F(EbankStatementWindowTest, TheStatementWritersSendEveryFieldAndNoDateForAnEmptyOne)
{
    const QDateTime day = statementDay().startOfDay();
    const QString dayText = statementDay().toString(Qt::ISODate);
    // The amounts agree, 1000 + 300 - 49.5 = 1250.5, and have fractions that must survive the way
    // to the server. The opening and closing days are left unset on purpose: they must arrive as
    // null, seen as "-", and not as some zero date.
    TeBankStatementHead head;
    head.bankId = 30299;
    head.fileName = QStringLiteral("k74.sta");
    head.formatId = 30001;
    head.clientAccountNumber = QStringLiteral("11111111/30299");
    head.clientShortName = QStringLiteral("Teszt");
    head.openValue = 1000;
    head.closeValue = 1250.5;
    head.credit = 300;
    head.debit = 49.5;
    head.statementNumber = QStringLiteral("74");
    head.statementDate = day;
    head.Save();
    // Save puts the server's new id into the object. The items below need it as their headId, so
    // the head has to be saved first.
    ASSERT_GT(head.headId, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select filename || '/' || format_id || '/' || client_short_name || '/' || "
                                         "open_value || '/' || close_value || '/' || credit || '/' || debit || '/' || "
                                         "statement_number || '/' || substr(statement_date, 1, 10) || '/' || "
                                         "ifnull(open_date, '-') || '/' || ifnull(close_date, '-') from "
                                         "ebank_statement_head where head_id = %1")
                              .arg(head.headId)),
              QStringLiteral("k74.sta/30001/Teszt/1000/1250.5/300/49.5/74/%1/-/-").arg(dayText));

    TeBankStatementItem item;
    item.headId = head.headId;
    item.position = 1;
    item.partnerName = QStringLiteral("Kovács Péter");
    item.accountingCode = QStringLiteral("J");
    item.accountingValue = 300;
    item.originalValue = 300;
    item.originalCurrCode = QStringLiteral("HUF");
    item.rate = 1;
    item.variableSymbol = QStringLiteral("2026412");
    item.memo1 = QStringLiteral("Szerviz");
    item.memo2 = QStringLiteral("december");
    item.valutaDate = day;
    item.Save();
    // The object keeps what is not set again; after Clear only what is set anew is sent.
    item.position = 2;
    item.memo1 = QStringLiteral("Díj");
    item.Save();
    // After Clear the object knows nothing of the earlier items, not even its head, so headId is
    // set again. Partner, texts and the value date of the second item must not turn up in the
    // third.
    item.Clear();
    item.headId = head.headId;
    item.position = 3;
    item.Save();
    const QString rows = serverValue(
        QStringLiteral("select group_concat(r, '|') from (select position || '/' || ifnull(partner_name, '') || '/' || "
                       "ifnull(accounting_code, '') || '/' || accounting_value || '/' || ifnull(variable_symbol, '') "
                       "|| '/' || ifnull(memo1, '') || '/' || ifnull(memo2, '') || '/' || ifnull(substr(valuta_date, "
                       "1, 10), '-') || '/' || ifnull(process_date, '-') r from ebank_statement_item where head_id = "
                       "%1 order by position)")
            .arg(head.headId));
    // The second row repeats the first except for the position and the memo "Díj", since nothing
    // else was set anew. The third has just its position and an amount of 0; the other fields are
    // empty and both dates are missing.
    EXPECT_EQ(rows, QStringLiteral("1/Kovács Péter/J/300/2026412/Szerviz/december/%1/-|2/Kovács Péter/J/300/2026412/"
                                   "Díj/december/%1/-|3///0////-/-")
                        .arg(dayText));

    // A statement booked under its serial takes no more items: the server's refusal is thrown.
    item.headId = 30273;
    // Statement 73 has a hand-booked document under its serial. The writer reports the refusal as
    // an exception and not as a return value, so a caller has to be ready to catch it.
    EXPECT_ANY_THROW(item.Save());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_statement_item where head_id = 30273")),
              QStringLiteral("0"));
}

TEST_F(EbankStatementWindowTest, ACamtStatementIsRefusedWithItsReasonToldAndKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    serverSql(QStringLiteral("update bank_rogz set eb_imp_format_id = 10, imp_ext = 'xml', eb_imp_dir = '%1' where "
                             "bank_id = 30299")
                  .arg(folder.path()));
    // A bank's ISO 20022 day statement of the account, which this server does not read.
    const QByteArray day = statementDay().toString(Qt::ISODate).toLatin1();
    QFile camt(QDir(folder.path()).filePath(QStringLiteral("camt053.xml")));
    ASSERT_TRUE(camt.open(QIODevice::WriteOnly));
    // A well-formed XML for the right account with the extension the account expects. The file
    // therefore gets as far as the server, and what fails is the format of its content.
    camt.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>"
               "<GrpHdr><MsgId>STMT-95</MsgId><CreDtTm>" + day + "T18:00:00</CreDtTm></GrpHdr>"
               "<Stmt><Id>95</Id><Acct><Id><Othr><Id>11111111/30299</Id></Othr></Id></Acct>"
               "<Ntry><Amt Ccy=\"HUF\">10</Amt><CdtDbtInd>CRDT</CdtDbtInd><BookgDt><Dt>" + day +
               "</Dt></BookgDt></Ntry></Stmt></BkToCstmrStmt></Document>\n");
    camt.close();
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TbankForm entry;
    entry.Prepare();
    activate(&entry);
    dialogs.clear();
    entry.SelectBank(30299);
    const QString reason = QStringLiteral("A(z) \"camt053.xml\" fájlban a szerver nem talált általa olvasható "
                                          "bankkivonatot: a fájl formátumát a szerver nem ismeri. A fájl az error "
                                          "könyvtárba került.");
    // The text names the file, the reason and the folder it was moved to. The comparison is with
    // the complete list, so one message is allowed for the file and no general error beside it.
    EXPECT_EQ(dialogs.messages(), QStringList{reason});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ebank_statement_head where bank_id = 30299 and "
                                         "statement_number = 95")),
              QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(camt.fileName()));
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("error/camt053.xml"))));
    // The reason is also kept beside the refused file, under the file's name with .hiba.txt added,
    // for whoever opens the error folder later. It is read as UTF-8 and must be the text of the
    // dialog; a line break at its end is ignored.
    QFile note(QDir(folder.path()).filePath(QStringLiteral("error/camt053.xml.hiba.txt")));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(note.readAll()).trimmed(), reason);
}
