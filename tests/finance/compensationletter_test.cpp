// Compensation letters against the reference server: the header's checks, the chosen
// invoices' open remainders written to their sides (an item already covered by letters
// refused), deleting items, and closing only when both sides balance.

#include "accountwindowmenus.h"
#include "chooserfixture.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/jsondoc.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "documents/output/bigquestion.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/letters/compensationletter.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerform.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "qtwait.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

#include <memory>
#include <QPushButton>

using namespace choosertest;

namespace {
// Tests compare the whole message list with this one, so the refusal must come exactly once and
// with no other message beside it.
const QStringList kCovered{QString::fromUtf8("A tétel teljes összege már kompenzáló levélben van!")};
}

namespace {

// A partner with a sales invoice of 100 000 (20 000 of it settled), a supplier invoice of
// 80 000 and a sales invoice of 30 000 set off in full by an accepted letter.
class CompensationLetterTest : public ChooserSessionTest
{
protected:
    // Each of the three invoices has the same number as account_id and inv_id, so 97621 to 97623
    // serve both as the invoices the search returns and as the account rows the letter items point
    // to. Tests rely on the remainders made here: 80000 open on 97621, 80000 on 97622 and nothing
    // on 97623.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Ten days back from the program's own clock rather than the system's. Later rows of
        // single tests use three and two days, so they are always younger than these.
        const QString day = qiro::ClockNow().date().addDays(-10).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                                 "(97621, 'Beszámítás Próba Kft.', 'Pécs', 'Király utca 9.')"));
        // Account type 1 holds the sales rows with a debit, type 2 the supplier row with a credit.
        // The fourth row is the counterpart the settlement below points to; it has no invoice and
        // no amounts. Document numbers (SZ-K, BE-K) and filing numbers (I-K, B-K) differ on
        // purpose of the checks: they show from which of the two a doc_num was filled.
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, inv_id, inv_type_id, invoice_document_guid, document_number, filing_number, "
                      "document_date, payment_deadline_date, cus_debit_amount, cus_debit_amount_curr, "
                      "sup_credit_amount, sup_credit_amount_curr, record_create_site_code) values "
                      "(97621, '{K-1}', 97621, 1, 1, 97621, 1, '{KI-1}', 'SZ-K/97621', 'I-K/97621', '%1', '%1', "
                      "100000, 100000, 0, 0, '001'), "
                      "(97622, '{K-2}', 97621, 2, 1, 97622, 20, '{KI-2}', 'BE-K/97622', 'B-K/97622', '%1', '%1', "
                      "0, 0, 80000, 80000, '001'), "
                      "(97623, '{K-3}', 97621, 1, 1, 97623, 1, '{KI-3}', 'SZ-K/97623', 'I-K/97623', '%1', '%1', "
                      "30000, 30000, 0, 0, '001'), "
                      "(97624, '{K-4}', 97621, 1, 3, null, null, null, 'BK-K/97624', null, '%1', null, 0, 0, 0, 0, "
                      "'001')")
                      .arg(day));
        // The settlement ties K-1 to K-4 with 20000, which leaves 100000 - 20000 = 80000 of the
        // sales invoice open. That is the figure expected on the customer side when the invoice is
        // taken into a letter.
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date, record_create_date) values ('{KR-1}', '{K-1}', '{K-4}', "
                                 "20000, 20000, '%1', '%1')")
                      .arg(day));
        // The letter uses up the partner's number PR-1, which the duplicate check must find later.
        // Its id is left out by letters() and by the clean-up between rounds, so it stays in place
        // while the tests count only what the window wrote.
        serverSql(QStringLiteral("insert into comp_letter_head (comp_letter_head_id, cus_id, cus_id_sup, comp_date, "
                                 "cus_doc_num, prefix, prefixstr, status, in_out) values ('{KL-97621}', 97621, 97621, "
                                 "'%1', 'PR-1', 'KOMP', 'KOMP-T/97621', 'A', 1)")
                      .arg(day));
        // The item takes all 30000 of K-3, so its open remainder is 0 and taking it again must be
        // refused. In letter items acc_type 2 is the customer side and 1 the supplier side, the
        // reverse of the account type numbers in customer_account.
        serverSql(QStringLiteral("insert into comp_letter_item (comp_letter_item_id, comp_letter_id, inv_guid, "
                                 "comp_letter_head_id, acc_type, cus_id, acc_id, comp_value) values (97621, 0, "
                                 "'{KI-3}', '{KL-97621}', 2, 97621, 97623, 30000)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The letters of the test partner the window wrote: "status:sum of the customer side:sum
    // of the supplier side".
    QString letters()
    {
        return serverValue(QStringLiteral(
            "select group_concat(status || ':' || v || ':' || s, ' ') from (select h.status, "
            "cast(nvl((select sum(comp_value) from comp_letter_item i where i.comp_letter_head_id = "
            "h.comp_letter_head_id and acc_type = 2), 0) as integer) v, cast(nvl((select sum(comp_value) from "
            "comp_letter_item i where i.comp_letter_head_id = h.comp_letter_head_id and acc_type = 1), 0) as integer) "
            "s from comp_letter_head h where h.cus_id = 97621 and h.comp_letter_head_id <> '{KL-97621}' order by "
            "h.cre_date)"));
    }
    // Reads the values in the order the grid shows them: RowPosition turns a shown row into the
    // record's position in the dataset. A field name the dataset does not know gives an empty
    // list.
    static QStringList column(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field)
    {
        QStringList out;
        const TField *f = rows->FindField(QLatin1String(field));
        for (int r = 0; f && r < view->RowCount(); ++r)
            out << rows->ValueAt(view->RowPosition(r), f).toString();
        return out;
    }
    // A recorded letter of the test partner with its partner's number.
    void prepare(Tfrm_compensation &w, const QString &mode = QStringLiteral("R"))
    {
        ASSERT_TRUE(w.Prepare(mode, 97621, 0, QString()));
        w.show();
        w.ed_cus_doc_num->setText(QStringLiteral("PR-K/2"));
    }
    // The invoice search answers with the invoices given.
    using SearchOverride = TSlotOverride<std::function<bool(TInvoiceSearchRequest &)>>;
    // Stands in for the search window: the handler notes the partner it was asked for, hands back
    // the given ids and reports a choice made. The result must be kept in a variable while the
    // button is clicked, since the replacement belongs to that object; several tests put it in a
    // block of its own to end it early.
    SearchOverride chooseInvoices(const QList<int> &ids)
    {
        return SearchOverride(TNeighbourServices::InvoiceHeaderSearchHook(), [this, ids](TInvoiceSearchRequest &q) {
            searchedPartner = q.partnerId;
            q.chosen = ids;
            return true;
        });
    }
    // The partner of the latest invoice search; 0 as long as none was made.
    int searchedPartner = 0;
};

} // namespace

// Each case leaves out exactly one of the three things the header needs, so the single message can
// be traced to it. Partner 0 stands for none chosen, NoDate for an empty date. A refusal must also
// leave letterId empty, and the last check shows that nothing reached the server in any round.
TEST_F(CompensationLetterTest, TheHeaderIsRefusedWithoutPartnerDateOrPartnersNumber)
{
    const struct
    {
        bool partner, date, number;
        const char *message;
    } cases[] = {{false, true, true, "Nincs vevő kiválasztva!"},
                 {true, false, true, "Kérem adja meg a dátumot!"},
                 {true, true, false, "A partner bizonylatszámát meg kell adni!"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        Tfrm_compensation w(nullptr);
        ASSERT_TRUE(w.Prepare(QStringLiteral("R"), c.partner ? 97621 : 0, 0, QString()));
        w.show();
        w.ed_cus_doc_num->setText(c.number ? QStringLiteral("PR-K/1") : QString());
        if (!c.date)
            w.ed_comp_date->SetDate(NoDate);
        // Only messages of head_write itself may count, so whatever opening and filling the window
        // said is dropped first.
        dialogs.clear();
        EXPECT_FALSE(w.head_write());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages().first(), QString::fromUtf8(c.message));
        EXPECT_TRUE(w.letterId.isEmpty());
    }
    EXPECT_EQ(letters(), QString());
}

// The first half checks the partner's number when its field is left: PR-1 belongs to the letter
// laid down in SetUp and is refused, PR-K/9 is free and passes silently. The second half puts the
// letter's date on the last closed day and expects it to be moved forward.
TEST_F(CompensationLetterTest, APartnersNumberUsedBeforeAndADayInTheClosedPeriodAreRefused)
{
    Tfrm_compensation w(nullptr);
    prepare(w);
    const struct
    {
        const char *number;
        QStringList said;
    } cases[] = {{"PR-1", {QString::fromUtf8("Ilyen bizonylatszám már létezik!")}}, {"PR-K/9", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        dialogs.clear();
        w.ed_cus_doc_num->setText(QString::fromLatin1(c.number));
        // setText does not emit this signal, so leaving the field is played by hand.
        emit w.ed_cus_doc_num->editingFinished();
        EXPECT_EQ(dialogs.messages(), c.said);
    }

    const QDate closed = Tdata_mod::Instance()->CloseDateFull().date();
    ASSERT_TRUE(closed.isValid());
    // The partner's date is emptied first, because the handler fills it from the letter's date and
    // the test has to see which day it takes.
    w.ed_cus_date->SetDate(NoDate);
    w.ed_comp_date->SetDate(qiro::ToDateTime(closed));
    dialogs.clear();
    emit w.ed_comp_date->OnExit();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(closed.toString(qiro::ShortDateQtFormat())))
        << dialogs.messages().first().toStdString();
    // With a period closed up to 31 December, the letter's date moves to 1 January, the first open
    // day, while the empty partner's date takes the 31 December that was typed. The partner's date
    // thus keeps the day entered and not the corrected one.
    EXPECT_EQ(qiro::ToOptionalQDate(w.ed_comp_date->Date()), closed.addDays(1));
    EXPECT_EQ(qiro::ToOptionalQDate(w.ed_cus_date->Date()), closed);
    dialogs.clear();
    // The corrected day lies after the closed period, so leaving the field again must say nothing.
    emit w.ed_comp_date->OnExit();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// One choice of three invoices covers both outcomes: 97621 goes to the customer side, 97622 to the
// supplier side, and 97623 has nothing open and gives the one message. The refusal of one invoice
// must not stop the others from being written.
TEST_F(CompensationLetterTest, ChosenInvoicesBecomeItemsOfTheirSidesAndACoveredOneIsRefused)
{
    Tfrm_compensation w(nullptr);
    prepare(w);
    auto search = chooseInvoices({97621, 97622, 97623});
    dialogs.clear();
    QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
    EXPECT_EQ(searchedPartner, 97621);
    EXPECT_EQ(dialogs.messages(), kCovered);
    // Items taken from the invoice search show the filing number. Items taken from the account
    // window show the document number SZ-K/97621 instead, as the test of that window expects.
    EXPECT_EQ(column(w.tvCus, w.CustomerItems(), "doc_num"), QStringList{QStringLiteral("I-K/97621")});
    EXPECT_EQ(column(w.tvSup, w.SupplierItems(), "doc_num"), QStringList{QStringLiteral("B-K/97622")});
    // The customer side gets 100000 - 20000 = 80000 and not the invoice's full amount. The letter
    // stays in status R until it is closed, even though its sides already balance.
    EXPECT_EQ(letters(), QStringLiteral("R:80000:80000"));
    EXPECT_DOUBLE_EQ(w.customerTotal - w.supplierTotal, 0);
    // The supplier-invoice check finds the letter of an invoice set off here.
    EXPECT_EQ(serverValue(QStringLiteral("select l.docnum from comp_letter l join comp_letter_item i on "
                                         "i.comp_letter_id = l.comp_letter_id where i.inv_guid = '{KI-2}'")),
              w.ed_prefixstr->text());
    EXPECT_FALSE(w.ed_prefixstr->text().isEmpty());

    // Choosing the same invoice again finds nothing left of it.
    auto again = chooseInvoices({97621});
    dialogs.clear();
    QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
    // The letter being recorded counts against the remainder as well: its own item already holds
    // the 80000 that were open, so a second item for the same invoice would have 0 left.
    EXPECT_EQ(dialogs.messages(), kCovered);
    EXPECT_EQ(letters(), QStringLiteral("R:80000:80000"));
}

// Runs the same course in both modes: one side only, a refused closing, then the other side and an
// accepted one. While open, the letter has status R in either mode; closing makes it A when
// recorded and G when generated.
TEST_F(CompensationLetterTest, OnlyABalancedLetterCloses)
{
    const struct
    {
        const char *mode, *status;
    } cases[] = {{"R", "A"}, {"G", "G"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        // The letter of the round before holds all of the 80000 on both invoices, so without this
        // they would be refused in the second round. Items go first, since they are found through
        // the heads that the next statement deletes.
        serverSql(QStringLiteral("delete from comp_letter_item where comp_letter_head_id in (select "
                                 "comp_letter_head_id from comp_letter_head where cus_id = 97621 and "
                                 "comp_letter_head_id <> '{KL-97621}')"));
        serverSql(QStringLiteral("delete from comp_letter_head where cus_id = 97621 and comp_letter_head_id <> "
                                 "'{KL-97621}'"));
        Tfrm_compensation w(nullptr);
        prepare(w, QString::fromLatin1(c.mode));
        {
            auto search = chooseInvoices({97621});
            QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
        }
        ASSERT_EQ(letters(), QStringLiteral("R:80000:0"));
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.btn_close, Qt::LeftButton);
        // The question whether to close is message 0 and is answered with yes; the refusal follows
        // as message 1. value(1) gives an empty text if there was no second message, so the check
        // fails instead of reading past the end.
        EXPECT_EQ(dialogs.messages().value(1), QString::fromUtf8("A két oldal összege nem egyezik!"));
        EXPECT_EQ(letters(), QStringLiteral("R:80000:0"));
        EXPECT_TRUE(w.isVisible());
        // The server refuses an unbalanced closing too.
        EXPECT_THROW(qiro::masterdata::RunRegisterProc(
                         QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_HEAD"),
                         {{QStringLiteral("pcomp_letter_head_id"), w.letterId},
                          {QStringLiteral("pcus_id"), 97621},
                          {QStringLiteral("pcomp_date"), qiro::ClockNow().date()},
                          {QStringLiteral("pcus_doc_num"), QStringLiteral("PR-K/2")},
                          {QStringLiteral("pstatus"), QStringLiteral("A")},
                          {QStringLiteral("pin_out"), 1}}),
                     std::exception);
        {
            auto search = chooseInvoices({97622});
            QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
        }
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.btn_close, Qt::LeftButton);
        // The supplier invoice brings the other side to 80000 too, and the same button now closes
        // the letter and its window.
        EXPECT_EQ(letters(), QStringLiteral("%1:80000:80000").arg(QLatin1String(c.status)));
        EXPECT_FALSE(w.isVisible());
    }
}

// Follows a letter from two items through the deletion of one to being dropped as a whole, with a
// direct call to the server in between.
TEST_F(CompensationLetterTest, DeletedItemsLeaveTheLetterAndTheServerRefusesMoreThanIsOpen)
{
    Tfrm_compensation w(nullptr);
    prepare(w);
    {
        auto search = chooseInvoices({97621, 97622});
        QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
    }
    ASSERT_EQ(letters(), QStringLiteral("R:80000:80000"));
    w.tvSup->setFocus();
    w.tvSup->SetFocusedRowIndex(0);
    // The buttons work on the active side, 1 for the supplier and 2 for the customer. Setting the
    // focused row alone does not say which of the two grids is meant.
    w.SetActiveSide(1);
    QTest::mouseClick(w.btn_del, Qt::LeftButton);
    EXPECT_EQ(letters(), QStringLiteral("R:80000:0"));
    EXPECT_TRUE(column(w.tvSup, w.SupplierItems(), "doc_num").isEmpty());
    // More than the open remainder of an account item is refused.
    EXPECT_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_ITEM"),
                                                   {{QStringLiteral("pcomp_letter_head_id"), w.letterId},
                                                    {QStringLiteral("pacc_type"), 1},
                                                    {QStringLiteral("pcus_id"), 97621},
                                                    {QStringLiteral("pacc_id"), 97622},
                                                    {QStringLiteral("pcomp_value"), 80000.5}}),
                 std::exception);
    EXPECT_EQ(letters(), QStringLiteral("R:80000:0"));

    // Leaving with "drop" deletes the letter being recorded.
    const QString id = w.letterId;
    // Must stand ready before the click: the question is modal, so the click does not return until
    // it has been answered.
    OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
    QTest::mouseClick(w.btn_exit, Qt::LeftButton);
    EXPECT_TRUE(drop.answered());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(letters(), QString());
    // Dropping removes the head, so letters() is empty, but the row in comp_letter stays and is
    // only marked as deleted.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from comp_letter where comp_letter_head_id = '%1'").arg(id)),
              QStringLiteral("y"));
}

// Calls the opener by its name as a menu row does. The second argument carries the mode and must
// arrive in the window unchanged; the field for the partner's number is shown only when recording,
// not when generating.
TEST_F(CompensationLetterTest, TheMenuRowsOpenTheLetterWindowInTheirMode)
{
    RegisterCompensationLetters();
    for (const char *letter : {"R", "G"}) {
        SCOPED_TRACE(letter);
        QString seen;
        bool numberShown = false;
        OnModal<Tfrm_compensation> shown([&](Tfrm_compensation *w) {
            seen = w->mode;
            numberShown = w->ed_cus_doc_num->isVisible();
            QTest::mouseClick(w->btn_exit, Qt::LeftButton);
        });
        // The letter window is modal here, so the call returns only after the handler has read the
        // window and left it. What the checks need is copied into local variables for that reason.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_compensation"), {1, QString::fromLatin1(letter)},
                                         QStringLiteral("finance")));
        ASSERT_TRUE(shown.answered());
        EXPECT_EQ(seen, QString::fromLatin1(letter));
        EXPECT_EQ(numberShown, QLatin1String(letter) == QLatin1String("R"));
    }
}

// The letter stands open beside the account window rather than over it, so rows can be chosen in
// one and written into the other. The test covers opening it, finding it again, writing a row to
// each side, a refusal and the shared closing.
TEST_F(CompensationLetterTest, TheAccountWindowWritesItsChosenRowsIntoTheLetterLeftOpenBesideIt)
{
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(97621);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.compMenuBtn->isVisible());
    ASSERT_TRUE(ChooseCompensationItem(w, w.compRecordAct));
    // The letter window may be deleted once it is closed. The guarded pointer then turns null,
    // which the wait at the end checks before it touches the window.
    QPointer<Tfrm_compensation> letter = OpenCompLetter();
    ASSERT_TRUE(letter);
    EXPECT_TRUE(letter->isVisible());
    EXPECT_EQ(letter->customerId, 97621);
    // Asking again shows the same letter.
    ASSERT_TRUE(ChooseCompensationItem(w, w.compGenerateAct));
    EXPECT_EQ(OpenCompLetter(), letter.data());
    // The first chosen row makes the letter write its header, and that is refused without the
    // partner's number.
    letter->ed_cus_doc_num->setText(QStringLiteral("PR-K/3"));

    // Finds the shown row by its guid, since the grid's order need not be that of the records.
    // Rows without a record have a negative position and are skipped; -1 means the guid is not
    // shown.
    const auto rowOf = [&](const QString &guid) {
        for (int r = 0; r < w.grid->RowCount(); ++r) {
            const int p = w.grid->RowPosition(r);
            if (p >= 0 &&
                w.q_tetelsor()->ValueAt(p, w.q_tetelsor()->FindField(QStringLiteral("guid"))).toString() == guid)
                return r;
        }
        return -1;
    };
    const int sales = rowOf(QStringLiteral("{K-1}")), purchase = rowOf(QStringLiteral("{K-2}"));
    ASSERT_GE(sales, 0);
    ASSERT_GE(purchase, 0);
    w.grid->SetFocusedRowIndex(sales);
    // With no row selected, the button takes the focused one, so only the sales row is written.
    w.grid->ClearSelection();
    QTest::mouseClick(w.okBtn, Qt::LeftButton);
    EXPECT_EQ(letters(), QStringLiteral("R:80000:0"));
    EXPECT_EQ(column(letter->tvCus, letter->CustomerItems(), "doc_num"), QStringList{QStringLiteral("SZ-K/97621")});
    w.grid->SetFocusedRowIndex(purchase);
    QTest::mouseClick(w.okBtn, Qt::LeftButton);
    EXPECT_EQ(letters(), QStringLiteral("R:80000:80000"));
    // A row covered by letters is refused with the letter's message.
    const int covered = rowOf(QStringLiteral("{K-3}"));
    ASSERT_GE(covered, 0);
    w.grid->SetFocusedRowIndex(covered);
    dialogs.clear();
    QTest::mouseClick(w.okBtn, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), kCovered);
    EXPECT_EQ(letters(), QStringLiteral("R:80000:80000"));

    // Leaving the account window closes the letter; "keep" leaves it on the server.
    OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
    QTest::mouseClick(w.kilepBtn, Qt::LeftButton);
    EXPECT_TRUE(keep.answered());
    // The letter may close a little after the account window's button returns, so the test waits
    // up to five seconds for it to be either gone or hidden.
    QIRO_WAIT_TRUE(letter.isNull() || !letter->isVisible(), 5000);
    EXPECT_EQ(OpenCompLetter(), nullptr);
    EXPECT_EQ(letters(), QStringLiteral("R:80000:80000"));
}

// Needs no server: two small tables go in and the lines of the list are compared as text, with "-"
// for a side that has nothing in that line.
TEST(CompLetterListTest, TheSidesStandSideBySideInTheLongerSidesDateOrder)
{
    // Dates are kept as year-month-day text, which sorts like the dates themselves. The value is
    // 100 everywhere, as only the pairing and the order of the lines are checked.
    const auto side = [](const QList<QPair<const char *, const char *>> &items) {
        auto t = std::make_unique<TZMemTable>();
        t->FieldDefs().Add(QStringLiteral("doc_num"), ftString, 20);
        t->FieldDefs().Add(QStringLiteral("doc_date"), ftString, 20);
        t->FieldDefs().Add(QStringLiteral("comp_value"), ftFloat);
        t->Open();
        for (const auto &i : items)
            t->AppendRecord({QString::fromLatin1(i.first), QString::fromLatin1(i.second), 100.0});
        return t;
    };
    const struct
    {
        QList<QPair<const char *, const char *>> customer, supplier;
        const char *expected;
    } cases[] = {
        {{{"V1", "2026-01-03"}, {"V2", "2026-01-05"}, {"V3", "2026-01-09"}},
         {{"S1", "2026-01-01"}, {"S2", "2026-01-02"}, {"S3", "2026-01-04"}, {"S4", "2026-01-06"}, {"S5", "2026-01-07"}},
         "V1/S1 V2/S2 V3/S3 -/S4 -/S5"},
        {{{"V1", "2026-02-04"}, {"V2", "2026-02-01"}}, {{"S1", "2026-02-09"}}, "V2/- V1/S1"},
        {{{"V1", "2026-03-02"}}, {{"S1", "2026-03-05"}}, "V1/S1"},
        {{}, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        auto customer = side(c.customer), supplier = side(c.supplier);
        TZMemTable rows;
        FillCompLetterListRows(rows, customer.get(), supplier.get());
        QStringList shown;
        for (int r = 0; r < rows.RecordCount(); ++r) {
            const QString v = rows.ValueAt(r, rows.FindField(QStringLiteral("v_doc_num"))).toString();
            const QString s = rows.ValueAt(r, rows.FindField(QStringLiteral("s_doc_num"))).toString();
            shown << (v.isEmpty() ? QStringLiteral("-") : v) + u'/' + (s.isEmpty() ? QStringLiteral("-") : s);
        }
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(c.expected));
    }
}

// Generating takes all open rows of the partner, so the sides need not match; the values button
// then cuts the larger side down to the smaller, and only then can the letter close.
TEST_F(CompensationLetterTest, GeneratedItemsAreBroughtToTheSmallerSideAndTheLetterCloses)
{
    const QString day = qiro::ClockNow().date().addDays(-3).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // A second supplier row of 50000 makes the sides uneven. It is dated seven days after the
    // first one and has neither filing number nor invoice guid.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, inv_id, inv_type_id, document_number, document_date, "
                             "payment_deadline_date, sup_credit_amount, sup_credit_amount_curr, record_create_site_code) "
                             "values (97625, '{K-5}', 97621, 2, 1, 97625, 20, 'BE-K/97625', '%1', '%1', 50000, 50000, "
                             "'001')")
                  .arg(day));
    Tfrm_compensation w(nullptr);
    prepare(w, QStringLiteral("G"));
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.btn_general, Qt::LeftButton);
    // Answering no writes no items, yet the header is already there and is used by the second
    // attempt.
    EXPECT_EQ(letters(), QStringLiteral("R:0:0"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_general, Qt::LeftButton);
    // The customer side has only the 80000 of K-1, because K-3 is covered by the accepted letter.
    // The supplier side has 80000 + 50000 = 130000.
    EXPECT_EQ(letters(), QStringLiteral("R:80000:130000"));
    EXPECT_EQ(column(w.tvSup, w.SupplierItems(), "doc_num").size(), 2);
    ASSERT_TRUE(w.btn_values->isEnabled());
    QTest::mouseClick(w.btn_values, Qt::LeftButton);
    // The surplus is 130000 - 80000 = 50000, exactly the younger supplier item. It disappears from
    // the letter as a whole and the older one keeps its full value.
    EXPECT_EQ(letters(), QStringLiteral("R:80000:80000"));
    EXPECT_EQ(column(w.tvSup, w.SupplierItems(), "doc_num"), QStringList{QStringLiteral("B-K/97622")});
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_close, Qt::LeftButton);
    EXPECT_EQ(letters(), QStringLiteral("G:80000:80000"));
}

// The limit is what is open without the item itself: after the first round the item holds 50000
// and 30000 are free, so up to 80000 could be typed. 90000 is over that, and the 50000 of the
// first round must stay.
TEST_F(CompensationLetterTest, ModifyChangesAnItemsValueWithinWhatIsOpen)
{
    Tfrm_compensation w(nullptr);
    prepare(w);
    {
        auto search = chooseInvoices({97621, 97622});
        QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
    }
    ASSERT_EQ(letters(), QStringLiteral("R:80000:80000"));
    const struct
    {
        const char *typed;
        const char *expected;
    } cases[] = {{"50000", "R:50000:80000"}, {"90000", "R:50000:80000"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        w.tvCus->setFocus();
        w.tvCus->SetFocusedRowIndex(0);
        w.SetActiveSide(2);
        double shownCurr = 0;
        OnModal<Tfmr_comp_value> edit([&](Tfmr_comp_value *d) {
            d->ed_value->setText(QString::fromLatin1(c.typed));
            emit d->ed_value->editingFinished();
            // Read before the button is clicked, while the small window is still up. It shows
            // 90000 in the second round as well, so the window lets the number stand and the limit
            // is applied to what gets written.
            shownCurr = d->ValueCurr();
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_modify, Qt::LeftButton);
        ASSERT_TRUE(edit.answered());
        // In the home currency the currency value follows the value.
        EXPECT_DOUBLE_EQ(shownCurr, QString::fromLatin1(c.typed).toDouble());
        EXPECT_EQ(letters(), QString::fromLatin1(c.expected));
    }
}

// An item in another currency: its value, currency value and rate are numbers, letters
// typed into them are not taken, and the rate typed gives the value.
TEST_F(CompensationLetterTest, AForeignItemsRateIsTypedAsANumber)
{
    Tfmr_comp_value d(nullptr);
    d.Set(40000, 100, QStringLiteral("EUR"), QStringLiteral("EUR-1"), QString());
    ASSERT_TRUE(qiro::test::showAndActivate(&d));
    const QString shownRate = d.ed_rate->text();
    qiro::test::typeOver(d.ed_rate, QStringLiteral("abc"));
    EXPECT_FALSE(d.ed_rate->text().contains(QStringLiteral("abc"))) << d.ed_rate->text().toStdString();
    qiro::test::typeOver(d.ed_value_curr, QStringLiteral("x"));
    EXPECT_FALSE(d.ed_value_curr->text().contains(u'x')) << d.ed_value_curr->text().toStdString();
    qiro::test::typeOver(d.ed_rate, QStringLiteral("395"));
    // The value is worked out when the rate field is left: 395 * 100 = 39500 replaces the 40000
    // the window was opened with.
    QTest::keyClick(d.ed_rate, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(d.Value(), 39500) << shownRate.toStdString();
    d.reject();

    // Opened with a currency value, the rate is the one leaving the value would give: to
    // whole or half units (394.79 becomes 395, 394.40 becomes 394.5).
    const struct
    {
        double value, valueCurr, rate;
    } cases[] = {{100000, 253.3, 395}, {39440, 100, 394.5}, {39420, 100, 394}};
    for (const auto &c : cases) {
        Tfmr_comp_value opened(nullptr);
        opened.Set(c.value, c.valueCurr, QStringLiteral("EUR"), QStringLiteral("EUR-2"), QString());
        EXPECT_DOUBLE_EQ(opened.ed_rate->Value(), c.rate) << c.value << "/" << c.valueCurr;
    }

    // The value a rate gives is rounded to the home currency's decimals.
    Tdata_mod *dm = Tdata_mod::Instance();
    const TCurrencyData home = dm->DefaultCurrencyData();
    // Builds the home currency anew with all its data unchanged except the number of decimals, so
    // that only the rounding can differ between the cases.
    const auto homeWith = [&home](int decimals) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("currency_id"), home.currency_id);
        JsonPut(doc, QStringLiteral("currency_iso_code"), home.currency_iso_code);
        JsonPut(doc, QStringLiteral("currency_decimal"), decimals);
        JsonPut(doc, QStringLiteral("currency_tax_decimal"), home.currency_tax_decimal);
        JsonPut(doc, QStringLiteral("currency_decimals_name"), home.currency_decimals_name);
        JsonPut(doc, QStringLiteral("currency_unit"), home.currency_unit);
        JsonPut(doc, QStringLiteral("currency_name"), home.currency_name);
        JsonPut(doc, QStringLiteral("currency_description"), home.currency_description);
        return doc;
    };
    // The data module is shared by the whole program, so the changed currency would reach later
    // tests. The guard puts the old decimals back even when an assertion leaves the test early.
    const auto restore = qScopeGuard([&] { dm->SetDefaultCurrencyData(homeWith(home.currency_decimal)); });
    const struct
    {
        int decimals;
        double value;
    } rounded[] = {{2, 3958.96}, {0, 3959}};
    for (const auto &r : rounded) {
        // Set before the window is made, so that it works with these decimals from the start.
        dm->SetDefaultCurrencyData(homeWith(r.decimals));
        Tfmr_comp_value typed(nullptr);
        typed.Set(0, 10.01, QStringLiteral("EUR"), QStringLiteral("EUR-3"), QString());
        ASSERT_TRUE(qiro::test::showAndActivate(&typed));
        qiro::test::typeOver(typed.ed_rate, QStringLiteral("395,5"));
        QTest::keyClick(typed.ed_rate, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(typed.Value(), r.value) << r.decimals << " decimals";
        typed.reject();
    }
}

namespace {

// A live booking title of the list that a typed code picks directly: its code and id.
QPair<QString, int> directTitle(TDataSet *titles, const QString &keyField)
{
    const TField *key = titles ? titles->FindField(keyField) : nullptr;
    const TField *id = titles ? titles->FindField(QStringLiteral("book_id")) : nullptr;
    const TField *deleted = titles ? titles->FindField(QStringLiteral("deleted")) : nullptr;
    for (int r = 0; key && id && r < titles->RecordCount(); ++r) {
        const QString code = titles->ValueAt(r, key).toString();
        const bool live = !deleted || titles->ValueAt(r, deleted).toString().isEmpty();
        // A three-character code is a parent when the next row's code starts with it and is
        // longer, as 101 followed by 1011. Looking only at the next row needs a list sorted by
        // code.
        const bool parent = code.size() == 3 && r + 1 < titles->RecordCount() &&
                            titles->ValueAt(r + 1, key).toString().startsWith(code) &&
                            titles->ValueAt(r + 1, key).toString() != code;
        if (live && !code.isEmpty() && !parent)
            return {code, titles->ValueAt(r, id).toInt()};
    }
    return {};
}

// An opener of another area answered here, gone again when the case ends.
class OpenerRecorder
{
public:
    // The registered function keeps a pointer to this object, so the recorder has to stay where it
    // was built for as long as the opener can be called.
    explicit OpenerRecorder(const QString &name) : m_name(name)
    {
        // Asked before registering, since afterwards the name would be known in any case.
        m_was = TModuleOpeners::IsRegistered(name);
        TModuleOpeners::Register(name, [this](QWidget *, const QVariantList &args) {
            opened << args.value(0).toInt();
            return true;
        });
    }
    ~OpenerRecorder()
    {
        if (!m_was)
            TModuleOpeners::Unregister(m_name);
    }
    bool wasRegistered() const { return m_was; }
    // The first argument of each call in order, here the invoice's id; a call without arguments is
    // noted as 0.
    QList<int> opened;

private:
    QString m_name;
    bool m_was = false;
};

} // namespace

// A free item has no account row behind it: its value, title, cost centre and symbol are typed.
// The test writes one, tries a second without a title, and then reads the log of the first.
TEST_F(CompensationLetterTest, AFreeItemIsWrittenWithItsTitleAndCostCentreAndLogged)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("comp_letter_mix_document"), 0, 0, true));
    Tfrm_compensation w(nullptr);
    prepare(w);
    // Written here by hand, because no invoice is chosen that would do it, and the new item needs
    // a letter to belong to.
    ASSERT_TRUE(w.head_write());
    EXPECT_TRUE(w.btn_new->isVisible());
    ASSERT_TRUE(w.btn_new->isEnabled());
    EXPECT_TRUE(w.CE_sup->isEnabled());
    // The setting decides which field holds the code a user types for a title, so the test looks
    // the code up in the same field.
    const bool split = dm->GetSysParamFlag(QStringLiteral("jogcim_bontas"));
    TDataSource *source = Tbase_datas_modul::Instance()->GetInvbookDS(0, QStringLiteral("V"), 6, 0);
    ASSERT_TRUE(source);
    const auto [code, bookId] =
        directTitle(source->DataSet(), split ? QStringLiteral("k_jogc_id") : QStringLiteral("booking_code"));
    ASSERT_FALSE(code.isEmpty());
    int centre = 0;
    bool detailsShown = false;
    {
        // Runs while the item window is open. The title is typed key by key and then left, so that
        // the window finds its id by the code; the chosen centre is read out here because the
        // window is gone by the time of the check.
        OnModal<Tfmr_comp_value> item([&](Tfmr_comp_value *d) {
            detailsShown = d->details->isVisible();
            d->ed_value->setText(QStringLiteral("1500"));
            emit d->ed_value->editingFinished();
            d->ce_title->setFocus();
            qiro::test::typeText(d->ce_title, code);
            emit d->ce_title->editingFinished();
            EXPECT_EQ(d->TitleId(), bookId);
            EXPECT_FALSE(d->lb_title_name->text().isEmpty());
            ASSERT_GT(d->cb_cost_centre->count(), 1);
            d->cb_cost_centre->setCurrentIndex(1);
            centre = d->CostCentreId();
            d->ed_variable_symbol->setText(QStringLiteral("77001"));
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
        });
        w.SetActiveSide(2);
        QTest::mouseClick(w.btn_new, Qt::LeftButton);
        ASSERT_TRUE(item.answered());
    }
    EXPECT_TRUE(detailsShown);
    EXPECT_GT(centre, 0);
    // nvl keeps an empty column from making the whole joined text null. With title 12 and centre 3
    // the row reads 2|97621|1500|12|3||77001, where the gap before the symbol is the account id a
    // free item does not have.
    const QString sql = QStringLiteral(
        "select acc_type || '|' || cus_id || '|' || cast(comp_value as integer) || '|' || nvl(pretence_id, '') || '|' || "
        "nvl(cost_center_id, '') || '|' || nvl(acc_id, '') || '|' || variable_symbol from comp_letter_item where "
        "comp_letter_head_id = '%1'")
                            .arg(w.letterId);
    EXPECT_EQ(serverValue(sql), QStringLiteral("2|97621|1500|%1|%2||77001").arg(bookId).arg(centre));
    EXPECT_EQ(column(w.tvCus, w.CustomerItems(), "comp_value"), QStringList{QStringLiteral("1500")});

    // Without a title the item is not written: the chooser comes, and then the message.
    {
        // Two modal windows follow each other here: the button opens the title chooser over the
        // item window, and giving that up brings the message. The item window must stay open for
        // another try, so the handler cancels it itself, and the count of items stays at 1.
        OnModal<TJogcim_frm> chooser([](TJogcim_frm *f) { f->reject(); });
        QString said;
        OnModal<Tfmr_comp_value> item([&](Tfmr_comp_value *d) {
            d->ed_value->setText(QStringLiteral("200"));
            emit d->ed_value->editingFinished();
            dialogs.clear();
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            said = dialogs.messages().value(0);
            EXPECT_TRUE(d->isVisible());
            QTest::mouseClick(d->btn_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_new, Qt::LeftButton);
        ASSERT_TRUE(item.answered());
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(said, QString::fromUtf8("Jogcím megadása kötelező!"));
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from comp_letter_item where comp_letter_head_id = '%1'")
                              .arg(w.letterId)),
              QStringLiteral("1"));

    // "Napló" shows the item's log.
    w.tvCus->SetFocusedRowIndex(0);
    w.SetActiveSide(2);
    ASSERT_TRUE(w.btn_log->isEnabled());
    QStringList actions;
    // The log window is caught by its general type and told apart by its object name. The column
    // is looked for by field name, so its place in the grid does not matter. One entry is
    // expected, as the item was written once and the cancelled one left no trace.
    OnModal<TZForm> log([&](TZForm *f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("frm_comp_item_log"));
        if (auto *tv = f->findChild<TZcxGridDBTableView *>(QStringLiteral("tv")))
            for (int r = 0; r < tv->RowCount(); ++r)
                for (int c = 0; c < tv->ColumnCount(); ++c)
                    if (tv->GetColumn(c)->FieldName() == QLatin1String("action"))
                        actions << tv->CellText(r, c);
        f->reject();
    });
    QTest::mouseClick(w.btn_log, Qt::LeftButton);
    ASSERT_TRUE(log.answered());
    EXPECT_EQ(actions, QStringList{QString::fromUtf8("Új")});
}

// With the flag off both sides belong to one partner: the supplier is the customer without being
// chosen, its field stays locked before and after the header is written, and free items cannot be
// added.
TEST_F(CompensationLetterTest, WithoutMixedLettersTheSupplierFollowsAndNewIsHidden)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    serverSql(QStringLiteral("update system_params set flag = null where code = 'comp_letter_mix_document'"));
    ASSERT_FALSE(dm->GetSysParamFlag(QStringLiteral("comp_letter_mix_document"), 0, 0, true));
    {
        Tfrm_compensation w(nullptr);
        prepare(w);
        EXPECT_FALSE(w.btn_new->isVisible());
        EXPECT_FALSE(w.CE_sup->isEnabled());
        EXPECT_EQ(w.supplierId, 97621);
        ASSERT_TRUE(w.head_write());
        EXPECT_FALSE(w.CE_sup->isEnabled());
        EXPECT_EQ(serverValue(QStringLiteral("select cus_id_sup from comp_letter_head where comp_letter_head_id = '%1'")
                                  .arg(w.letterId)),
                  QStringLiteral("97621"));
    }
    // Other tests here count on mixed letters being allowed, so the flag is set again once the
    // window of the inner block is gone.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'comp_letter_mix_document'"));
    EXPECT_TRUE(dm->GetSysParamFlag(QStringLiteral("comp_letter_mix_document"), 0, 0, true));
}

// The recorders answer in place of the invoice windows, so the test sees which opener was called
// and with which invoice. The side of the item decides: customer items open as sales invoices,
// supplier items as supplier invoices.
TEST_F(CompensationLetterTest, AnItemsDocumentOpensAsTheInvoiceOfItsSide)
{
    OpenerRecorder sales(QStringLiteral("ShowSellInvoice")), purchase(QStringLiteral("ShowSupplierInvoice"));
    Tfrm_compensation w(nullptr);
    prepare(w);
    {
        auto search = chooseInvoices({97621, 97622});
        QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
    }
    ASSERT_EQ(letters(), QStringLiteral("R:80000:80000"));
    ASSERT_TRUE(w.btn_document->isEnabled());
    w.tvCus->SetFocusedRowIndex(0);
    w.SetActiveSide(2);
    QTest::mouseClick(w.btn_document, Qt::LeftButton);
    w.tvSup->SetFocusedRowIndex(0);
    w.SetActiveSide(1);
    QTest::mouseClick(w.btn_document, Qt::LeftButton);
    EXPECT_EQ(sales.opened, QList<int>{97621});
    EXPECT_EQ(purchase.opened, QList<int>{97622});
}

// The account row carries the guid of the accepted letter, and showing its document opens that
// letter in mode S, where neither invoices can be added nor the memo changed.
TEST_F(CompensationLetterTest, AnAccountRowOfALetterShowsTheLetterOnlyForViewing)
{
    const QString day = qiro::ClockNow().date().addDays(-2).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, document_number, document_date, payment_deadline_date, "
                             "cus_credit_amount, cus_credit_amount_curr, comp_letter_head_guid, record_create_site_code) "
                             "values (97626, '{K-6}', 97621, 1, 6, 'KOMP-T/97621', '%1', '%1', 30000, 30000, "
                             "'{KL-97621}', '001')")
                  .arg(day));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(97621);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    int row = -1;
    for (int r = 0; r < w.grid->RowCount() && row < 0; ++r) {
        const int p = w.grid->RowPosition(r);
        if (p >= 0 && w.q_tetelsor()->ValueAt(p, w.q_tetelsor()->FindField(QStringLiteral("guid"))).toString() ==
                          QLatin1String("{K-6}"))
            row = r;
    }
    ASSERT_GE(row, 0);
    w.grid->SetFocusedRowIndex(row);
    QString mode, letter;
    // Starts as true, so the check can pass only if the handler really ran and found both controls
    // locked.
    bool editable = true;
    OnModal<Tfrm_compensation> shown([&](Tfrm_compensation *l) {
        mode = l->mode;
        letter = l->letterId;
        editable = l->btn_invoices->isEnabled() || !l->ed_memo->isReadOnly();
        QTest::mouseClick(l->btn_exit, Qt::LeftButton);
    });
    QTest::mouseClick(w.bizmegtBtn, Qt::LeftButton);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(mode, QStringLiteral("S"));
    EXPECT_EQ(letter, QStringLiteral("{KL-97621}"));
    EXPECT_FALSE(editable);
    // A letter opened for viewing does not count as the one left open beside the account window,
    // so chosen rows could not be written into it.
    EXPECT_EQ(OpenCompLetter(), nullptr);
    // Viewing asks nothing and keeps the letter.
    EXPECT_EQ(serverValue(QStringLiteral("select status from comp_letter_head where comp_letter_head_id = '{KL-97621}'")),
              QStringLiteral("A"));
}

// The supplier starts out as the customer and is then replaced by a partner of its own. The header
// must keep both ids, and searches made from the supplier side must ask for the new partner.
TEST_F(CompensationLetterTest, WithMixedLettersTheSupplierSideTakesAPartnerOfItsOwn)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                             "(97627, 'Ellenoldali Beszállító Zrt.', 'Szeged', 'Tisza Lajos körút 12.')"));
    ASSERT_TRUE(Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("comp_letter_mix_document"), 0, 0, true));
    Tfrm_compensation w(nullptr);
    prepare(w);
    ASSERT_TRUE(w.CE_sup->isEnabled());
    EXPECT_EQ(w.supplierId, 97621);
    w.CE_sup->setFocus();
    w.CE_sup->selectAll();
    qiro::test::typeText(w.CE_sup, QStringLiteral("Ellenoldali Beszállító"));
    // Typing over the name drops the partner chosen before at once, so a half-typed name cannot
    // leave the old id behind it. The search button then finds the new one by the text.
    EXPECT_EQ(w.supplierId, 0);
    emit w.CE_sup->OnButtonClick();
    ASSERT_EQ(w.supplierId, 97627);
    ASSERT_TRUE(w.head_write());
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '/' || cus_id_sup from comp_letter_head where "
                                         "comp_letter_head_id = '%1'")
                              .arg(w.letterId)),
              QStringLiteral("97621/97627"));
    // The supplier side's invoices are searched for its own partner.
    auto search = chooseInvoices({});
    w.SetActiveSide(1);
    QTest::mouseClick(w.btn_invoices, Qt::LeftButton);
    EXPECT_EQ(searchedPartner, 97627);
}

// The same typed name is left twice, first towards the exit button and then with Tab. Only the
// second may start a search; otherwise a chooser would stand in the way of someone who wants to
// leave.
TEST_F(CompensationLetterTest, ALeftPartnerNameIsSearchedAndGoesToBothSidesButNotTowardsTheExit)
{
    Tfrm_compensation w(nullptr);
    ASSERT_TRUE(w.Prepare(QStringLiteral("R"), 0, 0, QString()));
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    OnModal<TfrmCustomer> none([](TfrmCustomer *c) { c->reject(); }, 500);
    w.CE_cus->setFocus();
    w.CE_cus->insert(QStringLiteral("Beszámítás Próba"));
    w.btn_exit->setFocus();
    // Lets waiting events run, so that a search started by the change of focus would have its
    // chance to appear before the check.
    QTest::qWait(0);
    EXPECT_FALSE(none.answered());
    EXPECT_EQ(w.customerId, 0);

    // Left elsewhere: the one partner of the name is taken, and the supplier side, which has
    // none, takes him too.
    OnModal<TfrmCustomer> chooser(
        [](TfrmCustomer *c) {
            QTest::mouseClick(c->btn_search, Qt::LeftButton);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        },
        3000);
    w.CE_cus->setFocus();
    QTest::keyClick(w.CE_cus, Qt::Key_Tab);
    QIRO_WAIT_TRUE(w.customerId != 0, 10000);
    EXPECT_EQ(w.customerId, 97621);
    EXPECT_EQ(w.supplierId, 97621);
    EXPECT_EQ(w.CE_sup->text(), w.CE_cus->text());
}
