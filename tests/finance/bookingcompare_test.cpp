// The reconciliation of the customer accounts with the ledger: the end-date dialog, the
// comparison window's three steps over a prepared job, and the account window's
// reconciliation mode with its balances and the deletion of ledger opening items.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/clock.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "documents/output/bigquestion.h"
#include "finance/accounts/bookingcompare.h"
#include "finance/accounts/customeraccounts.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace choosertest;

namespace {

// Prepares three partners with fixed roles: 31971 is in the module and the ledger, 31972 in the
// module alone, 31973 in the ledger alone. The counts expected by the tests, such as two partners
// on each side, follow from these roles.
class BookingCompareTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterCustomerAccounts();
        const QDate today = qiro::ClockNow().date();
        // The reconciliation runs from the first of January of its end: everything is dated then.
        const QString yearStart = QDate(today.year(), 1, 1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        // Only this test's partners take part.
        serverSql(QStringLiteral("delete from customer_account_relation"));
        serverSql(QStringLiteral("delete from customer_account"));
        // The partners' ledger lines go with their settlement links.
        serverSql(QStringLiteral("delete from fkv_kiegyenlites where kont_id_tartozik in (select kont_id from "
                                 "fkv_forgalom where cus_id is not null) or kont_id_kovetel in (select kont_id from "
                                 "fkv_forgalom where cus_id is not null)"));
        // These lines must go after their settlement links. The delete above finds the links
        // through a subselect on this very table, so in the reverse order it would match nothing
        // and the links would remain.
        serverSql(QStringLiteral("delete from fkv_forgalom where cus_id is not null"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_guid, cus_name, cus_city, cus_tel) values "
                                 "(31971, '{E-31971}', 'Egyeztető Kft.', 'Pécs', 'Egyeztető Kft.'), "
                                 "(31972, '{E-31972}', 'Csak Modul Bt.', 'Győr', 'Csak Modul Bt.'), "
                                 "(31973, '{E-31973}', 'Csak Főkönyv Zrt.', 'Szeged', 'Csak Főkönyv Zrt.')"));
        // In the module, partner 31971 owes 100000 and 50000 and partner 31972 owes 30000. Partner
        // 31973 gets no row here, which makes it the ledger-only case.
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
                      "cus_debit_amount, cus_credit_amount, sup_debit_amount, sup_credit_amount) values "
                      "(31971, '{E-1}', 31971, 1, 1, 'SZ-E/1', 'I-E/1', '%1', '%1', 100000, 0, 0, 0), "
                      "(31972, '{E-2}', 31971, 1, 1, 'SZ-E/2', 'I-E/2', '%1', '%1', 50000, 0, 0, 0), "
                      "(31973, '{E-3}', 31972, 1, 1, 'SZ-F/1', 'I-F/1', '%1', '%1', 30000, 0, 0, 0)")
                      .arg(yearStart));
        // SZ-E/1 agrees with the module at 100000, while SZ-E/2 has 45000 against 50000. NY-E/1
        // has a debit and a credit line of 20000, which cancel out and make it the opening item
        // that may be deleted. X-1 belongs to the partner missing from the module.
        serverSql(QStringLiteral(
                      "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                      "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, cus_id) values "
                      "(31971, 'T', 'SZ-E/1', 100000, 'K', '311', '%1', 'S', 31971), "
                      "(31972, 'T', 'SZ-E/2', 45000, 'K', '311', '%1', 'S', 31971), "
                      "(31973, 'T', 'NY-E/1', 20000, 'K', '311', '%2', 'N', 31971), "
                      "(31974, 'K', 'NY-E/1', 20000, 'K', '311', '%2', 'N', 31971), "
                      "(31975, 'T', 'X-1', 7000, 'K', '311', '%1', 'S', 31973)")
                      .arg(yearStart, yearStart));
        // Each line on its year's customer account, as the books write a line.
        serverSql(QStringLiteral("update fkv_forgalom set fkv_id = (select min(a.fkv_id) from fokonyvi_karton a where "
                                 "a.fkv_szamlaszam = '311' and a.fkv_ervenyessegiev = %1) where kont_id between "
                                 "31971 and 31975")
                      .arg(today.year()));
    }

    // Finds a row of the view by a field's value in the dataset. The two count differently, so
    // RowPosition translates the view's row into a record position. The result is the view's row,
    // fit for SetFocusedRowIndex or selectRow, or -1 when no row matches.
    static int rowOf(TZcxGridDBTableView *v, TDataSet *rows, const char *field, const QString &value)
    {
        for (int r = 0; r < v->RowCount(); ++r) {
            const int p = v->RowPosition(r);
            // A negative position has no record to read, so such a row is passed over. The first
            // match wins.
            if (p >= 0 && rows->ValueAt(p, rows->FindField(QLatin1String(field))).toString() == value)
                return r;
        }
        return -1;
    }

    // Answers the polling window by looking at the job until it ends.
    static void pollToTheEnd(Tfrm_wait_for_booking_compare *w)
    {
        // With the timer stopped, the polls come from this loop alone and do not depend on elapsed
        // time. The loop ends when the window hides itself, or after 20 polls if the job never
        // finishes.
        w->timer->stop();
        for (int i = 0; i < 20 && w->isVisible(); ++i)
            w->job_poll();
    }
};

} // namespace

// One dialog is used for two attempts: the day before the last closing is refused and leaves it
// open, the closing day itself is accepted. A second dialog then shows what cancelling returns.
TEST_F(BookingCompareTest, TheEndDateMayBeTheLastClosingButNotEarlier)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Both attempted dates are computed from the closing date, so the test cannot go on without a
    // valid one.
    const QDate close = dm->CloseDateFull().date();
    ASSERT_TRUE(close.isValid());
    QDate got;
    bool stayed = false;
    OnModal<Tbooking_comare_date_frm> modal([&](Tbooking_comare_date_frm *d) {
        EXPECT_EQ(qiro::ToOptionalQDate(d->e_close->Date()), close);
        d->e_end->SetDate(qiro::ToDateTime(close.addDays(-1)));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        // Visibility has to be read between the two clicks; after the second one the dialog is
        // closed in either case.
        stayed = d->isVisible();
        d->e_end->SetDate(qiro::ToDateTime(close));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    got = AskBookingCompareEndDate(nullptr);
    ASSERT_TRUE(modal.answered());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(got, close);
    // One message in total means that the refused date was reported and the accepted one raised
    // nothing.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("utolsó zárás")));

    OnModal<Tbooking_comare_date_frm> cancel([](Tbooking_comare_date_frm *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
    // Cancelling gives an invalid QDate, which a caller has to check before using the result.
    EXPECT_FALSE(AskBookingCompareEndDate(nullptr).isValid());
    EXPECT_TRUE(cancel.answered());
}

// Walks through the whole reconciliation in one session: the end date, the waiting window, the
// three steps, the detail of one partner, the deletion of an opening item and the way back. Each
// stage uses the state left by the one before, so the order cannot be changed freely.
TEST_F(BookingCompareTest, TheThreeStepsCompareThePartnersAndTheDetailDeletesABalancedOpening)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockNow().date();
    TujfolyszForm w(nullptr, TAccountWindowMode());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    takeSent();
    // The click on bookingBtn leads to two windows in turn, the date dialog and then the waiting
    // window. Both handlers must exist before the click.
    OnModal<Tbooking_comare_date_frm> end([&](Tbooking_comare_date_frm *d) {
        d->e_end->SetDate(qiro::ToDateTime(today));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    OnModal<Tfrm_wait_for_booking_compare> wait([](Tfrm_wait_for_booking_compare *d) { pollToTheEnd(d); });
    QTest::mouseClick(w.bookingBtn, Qt::LeftButton);
    ASSERT_TRUE(end.answered());
    EXPECT_TRUE(w.chk_booking->isChecked());
    EXPECT_FALSE(w.bookingBtn->isEnabled());
    // The mode sets the start to the first of January of the end date's year and locks the field.
    // The fixture dates its rows on that day, so they fall into the period.
    EXPECT_EQ(qiro::ToOptionalQDate(w.dattol->Date()), QDate(today.year(), 1, 1));
    EXPECT_FALSE(w.dattol->isEnabled());
    // The posted search opens the comparison, which prepares its data as a job.
    QIRO_WAIT_TRUE(wait.answered(), 10000);
    Tfrm_booking_compare *c = nullptr;
    // The pointer is assigned inside the condition, and the && keeps the later parts from touching
    // it while it is null. A filled num_m_all shows that the data have arrived, not just that the
    // window is open.
    QIRO_WAIT_TRUE((c = w.findChild<Tfrm_booking_compare *>()) && c->isVisible() && !c->num_m_all->text().isEmpty(), 10000);
    const QList<QJsonArray> starts = paramsOf(takeSent(), QStringLiteral("accounting.get_account_booking_ballance"));
    ASSERT_FALSE(starts.isEmpty());
    // The end is sent as text: the date with dots, followed by a time late in that day, so entries
    // of the end day itself are not cut off at midnight.
    EXPECT_EQ(starts.at(0).at(0).toString(), today.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:51"));
    // The second parameter follows the default currency: 0.009 when it has decimals, 0.9 when it
    // has none.
    EXPECT_DOUBLE_EQ(starts.at(0).at(1).toDouble(), dm->DefaultCurrencyData().currency_decimal != 0 ? 0.009 : 0.9);
    EXPECT_EQ(starts.at(0).at(2).toString(), QString());

    // Step 1: two partners each side, one only in the module, one only in the ledger.
    EXPECT_EQ(c->num_m_all->text(), QStringLiteral("2"));
    EXPECT_EQ(c->num_b_all->text(), QStringLiteral("2"));
    // Partner 31971 is counted on both sides. What is left over is 31972 on the module's side and
    // 31973 on the ledger's, one for each of these two counters.
    EXPECT_EQ(c->num_b_only->text(), QStringLiteral("1"));
    EXPECT_EQ(c->num_m_only->text(), QStringLiteral("1"));
    // This link lists the partner that has a module item and no ledger line, as the expected name
    // shows. Keep that in mind when matching the control's name to its contents.
    QTest::mouseClick(c->an_b_only, Qt::LeftButton);
    EXPECT_TRUE(c->gb_step1->isVisible());
    ASSERT_EQ(c->q_compare()->RecordCount(), 1);
    EXPECT_EQ(c->q_compare()->FieldByName(QStringLiteral("CUS_NAME"))->AsString(), QStringLiteral("Csak Modul Bt."));
    // Step 2: the partner in both has three ledger documents against two items.
    c->pgctrl1->setCurrentIndex(1);
    // Here documents are counted, not amounts: the ledger has SZ-E/1, SZ-E/2 and NY-E/1 for
    // partner 31971, the module just the two invoices.
    EXPECT_EQ(c->num2_diff->text(), QStringLiteral("1"));
    EXPECT_EQ(c->q_compare()->RecordCount(), 1);
    // Step 3: everyone; the differing filter keeps the three, all differ.
    c->pgctrl1->setCurrentIndex(2);
    // All three differ in their balances: 150000 against 165000 - 20000 = 145000 for 31971, 30000
    // against nothing for 31972, and nothing against 7000 for 31973.
    EXPECT_EQ(c->q_compare()->RecordCount(), 3);
    c->cb_only_diff->click();
    // The count is taken from the view, since the filter works on what the grid shows.
    EXPECT_EQ(c->tv3->Engine().dataRowCount(), 3);
    EXPECT_TRUE(w.partnerSumBtn->isVisible());
    // While the comparison is open the account window cannot be left by its own exit button;
    // closing the comparison enables it again.
    EXPECT_FALSE(w.kilepBtn->isEnabled());

    // The detail brings the partner's items into the account window, reconciled.
    const int row = rowOf(c->tv3, c->q_compare(), "CUS_NAME", QStringLiteral("Egyeztető Kft."));
    ASSERT_GE(row, 0);
    // The detail button works on the focused row, so the partner has to be focused before the
    // click.
    c->tv3->SetFocusedRowIndex(row);
    takeSent();
    QTest::mouseClick(c->btn_details, Qt::LeftButton);
    const QList<QJsonArray> queries = paramsOf(takeSent(), QStringLiteral("current_accounting.get_account"));
    ASSERT_EQ(queries.size(), 1);
    // These four switches must be sent as "y" together; the loop names the key that fails.
    for (const char *key : {"switch_not", "must_show", "booking_datas", "all_notballanced"})
        EXPECT_EQ(queries.at(0).at(0).toObject().value(QLatin1String(key)).toString(), QStringLiteral("y")) << key;
    EXPECT_TRUE(w.e_partner->text().contains(QStringLiteral("Egyeztető Kft."))) << w.e_partner->text().toStdString();
    TZRpcClientDBDataset *rows = w.q_tetelsor();
    // Three rows for two invoices and one opening: the debit and the credit line of NY-E/1 are
    // joined into one row.
    ASSERT_EQ(rows->RecordCount(), 3);
    // Reads a field of the row with the given document number. A missing row yields the text "<no
    // row>", so the failure says what happened and no record is read at position -1.
    const auto at = [&](const char *number, const char *field) {
        const int r = rowOf(w.gridBooking, rows, "document_number", QLatin1String(number));
        return r < 0 ? QVariant(QStringLiteral("<no row>")) : rows->ValueAt(w.gridBooking->RowPosition(r), rows->FindField(QLatin1String(field)));
    };
    EXPECT_EQ(at("SZ-E/1", "booking_diff").toString(), QString());
    // 50000 in the module against 45000 in the ledger marks this row as differing; the second
    // figure is shown beside it in b_cus_debit_amount.
    EXPECT_EQ(at("SZ-E/2", "booking_diff").toString(), QStringLiteral("y"));
    EXPECT_DOUBLE_EQ(at("SZ-E/2", "b_cus_debit_amount").toDouble(), 45000.0);
    EXPECT_EQ(at("NY-E/1", "bizonylattipus").toString(), QStringLiteral("N"));
    // The opening exists in the ledger alone, so it has no account type of the module and the
    // value reads as 0.
    EXPECT_EQ(at("NY-E/1", "customer_account_type_id").toInt(), 0);

    // The opening item alone balances: it may go; with the differing invoice it may not.
    const int opening = rowOf(w.gridBooking, rows, "document_number", QStringLiteral("NY-E/1"));
    const int invoice = rowOf(w.gridBooking, rows, "document_number", QStringLiteral("SZ-E/2"));
    ASSERT_TRUE(w.gb_balances->isVisible());
    // The selection is emptied first, because the delete button depends on everything selected and
    // not just on the focused row.
    w.gridBooking->ClearSelection();
    w.gridBooking->SetFocusedRowIndex(opening);
    w.gridBooking->selectRow(opening);
    // The button may change its state after the selection call has returned, hence a wait instead
    // of a direct check.
    QIRO_WAIT_TRUE(w.deleteOpeningsBtn->isEnabled(), 3000);
    // Select with Rows adds the invoice to the selection; selectRow would replace the opening, and
    // the mixed case would not be tested.
    w.gridBooking->selectionModel()->select(w.gridBooking->model()->index(invoice, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QIRO_WAIT_TRUE(!w.deleteOpeningsBtn->isEnabled(), 3000);
    w.gridBooking->ClearSelection();
    w.gridBooking->selectRow(opening);
    QIRO_WAIT_TRUE(w.deleteOpeningsBtn->isEnabled(), 3000);
    // The answer is queued before the click, because the question is asked while the click is
    // still being handled.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.deleteOpeningsBtn, Qt::LeftButton);
    // Both lines of the opening must be gone, the debit as well as the credit. Removing one of
    // them would leave the ledger 20000 out of balance.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fkv_forgalom where kont_bizszam = 'NY-E/1'")),
              QStringLiteral("0"));
    EXPECT_EQ(rows->RecordCount(), 2);

    // Leaving the comparison gives the account window back its exit and ends the mode.
    QTest::mouseClick(c->btn_exit, Qt::LeftButton);
    EXPECT_FALSE(w.partnerSumBtn->isVisible());
    EXPECT_FALSE(w.chk_booking->isChecked());
    EXPECT_TRUE(w.kilepBtn->isEnabled());
    EXPECT_TRUE(w.dattol->isEnabled());
}

// Runs the comparison twice for the same end date. The first run prepares the data through a job;
// the second is told to keep them and must read them without polling.
TEST_F(BookingCompareTest, PreparedDataAreReadWithoutAJobWhenTheUserKeepsThem)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockNow().date();
    TujfolyszForm w(nullptr, TAccountWindowMode());
    // ShowBookingCompare is called directly, without the date dialog, so the end date is put into
    // the account window first.
    w.datig->SetDate(qiro::ToDateTime(today));
    {
        // The block limits the handler to the first run. It is gone before the second search, in
        // which no waiting window is expected.
        OnModal<Tfrm_wait_for_booking_compare> wait([](Tfrm_wait_for_booking_compare *d) { pollToTheEnd(d); });
        ShowBookingCompare(&w);
        QIRO_WAIT_TRUE(wait.answered(), 10000);
    }
    Tfrm_booking_compare *c = w.findChild<Tfrm_booking_compare *>();
    ASSERT_TRUE(c);
    QIRO_WAIT_EQ(c->num_m_all->text(), QStringLiteral("2"), 5000);
    // The first run has sent job polls of its own; they are dropped here, or the check for an
    // empty jobs.state list would fail.
    takeSent();
    // The button that keeps the data must be the one focused at the start. focusWidget() is
    // accepted too, since hasFocus() is true only in the active window.
    OnModal<Tbigqfrm> keep([](Tbigqfrm *q) {
        EXPECT_TRUE(q->ZButton3->hasFocus() || q->focusWidget() == q->ZButton3);
        q->ZButton3->click();
    });
    QTest::mouseClick(c->btn_search, Qt::LeftButton);
    EXPECT_TRUE(keep.answered());
    const QList<Sent> sent = takeSent();
    EXPECT_TRUE(paramsOf(sent, QStringLiteral("jobs.state")).isEmpty());
    QStringList modes;
    // The third and fourth parameters are joined into one string for each call, so "READ" and 0
    // become "READ0". A parameter that was not sent adds nothing.
    for (const QJsonArray &p : paramsOf(sent, QStringLiteral("accounting.get_account_booking_ballance")))
        modes << p.at(2).toString() + p.at(3).toVariant().toString();
    // Two calls are expected in this order: one without a mode, then the one that reads the
    // prepared data.
    EXPECT_EQ(modes, (QStringList{QString(), QStringLiteral("READ0")}));
    EXPECT_EQ(c->num_b_only->text(), QStringLiteral("1"));
    QTest::mouseClick(c->btn_exit, Qt::LeftButton);
}

// The account window looked at several partners ("Több partner "): the comparison shows
// that list with every partner ticked, while its steps still read every partner.
TEST_F(BookingCompareTest, TheComparisonShowsTheAccountWindowsPartnersEveryOneTicked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockNow().date();
    TujfolyszForm w(nullptr, TAccountWindowMode());
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // The click is aimed near the left edge at half height, where the box itself is, because a
    // check box reacts to its indicator and text and not to its full width.
    QTest::mouseClick(w.cb_tobb, Qt::LeftButton, {}, QPoint(4, w.cb_tobb->height() / 2));
    ASSERT_TRUE(w.cb_tobb->isChecked());
    // "Csak" is found in the names of partners 31972 and 31973 but not in that of 31971, which
    // gives the two records awaited below.
    w.e_partner->setText(QStringLiteral("Csak"));
    w.e_partner->ClickButton();
    QIRO_WAIT_EQ(w.q_customers()->RecordCount(), 2, 5000);
    w.datig->SetDate(qiro::ToDateTime(today));
    {
        OnModal<Tfrm_wait_for_booking_compare> wait([](Tfrm_wait_for_booking_compare *d) { pollToTheEnd(d); });
        ShowBookingCompare(&w);
        QIRO_WAIT_TRUE(wait.answered(), 10000);
    }
    Tfrm_booking_compare *c = w.findChild<Tfrm_booking_compare *>();
    ASSERT_TRUE(c);
    QIRO_WAIT_EQ(c->num_m_all->text(), QStringLiteral("2"), 5000);
    QStringList ticked = CheckComboSelectedKeys(c->dbc_partners);
    // Sorted, so that the comparison does not depend on the order in which the list returns its
    // keys.
    ticked.sort();
    // 31971 is not ticked, yet the ledger count checked next is still 2, namely 31971 and 31973.
    // Had the ticks narrowed the comparison, it would be 1.
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("31972"), QStringLiteral("31973")}));
    // The comparison itself reads every partner.
    EXPECT_EQ(c->num_b_all->text(), QStringLiteral("2"));
    QTest::mouseClick(c->btn_exit, Qt::LeftButton);
}

// The account window keeps each user's layout of its main and its reconciliation grid: a
// column made narrower and one hidden are written under the grids' names on closing and
// come back in the next window. The reconciliation grid's address column shows only while
// "Több partner " is ticked.
TEST_F(BookingCompareTest, TheAccountWindowKeepsBothGridLayoutsAndShowsTheAddressForSeveralPartners)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto column = [](TZcxGridDBTableView *v, const char *field) {
        return v->ColumnByFieldName(QLatin1String(field));
    };
    {
        // The first window lives in its own block, so it is closed and destroyed before the second
        // one is created and reads the layouts.
        TujfolyszForm w(nullptr, TAccountWindowMode());
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        // Makes sure that 133 is not the width the column starts with; otherwise the second window
        // could pass without restoring anything. The visibility check on account_number serves the
        // same purpose.
        ASSERT_NE(column(w.grid, "document_number")->Width(), 133);
        column(w.grid, "document_number")->SetWidth(133);
        ASSERT_TRUE(column(w.gridBooking, "account_number")->Visible());
        column(w.gridBooking, "account_number")->SetVisible(false);
        QTest::mouseClick(w.kilepBtn, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    // The grids save under separate names, so one of them having rows would not prove that the
    // other was written.
    for (const char *name : {"CUS_ACCOUNT_GRID", "CUS_ACCOUNT_BOOKING_GRID"})
        EXPECT_NE(serverValue(QStringLiteral("select count(*) from saved_form_datas where form_name = '%1'")
                                  .arg(QLatin1String(name))),
                  QStringLiteral("0"))
            << name;
    // The layout is checked before this window is shown, so it has to be restored while the window
    // is being constructed.
    TujfolyszForm w(nullptr, TAccountWindowMode());
    EXPECT_EQ(column(w.grid, "document_number")->Width(), 133);
    EXPECT_FALSE(column(w.gridBooking, "account_number")->Visible());
    // A column nobody touched must stay visible, which rules out a restore that hides too much.
    EXPECT_TRUE(column(w.gridBooking, "b_cus_debit_amount")->Visible());

    // The address column of the reconciliation grid, one partner and several.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    const QDate today = qiro::ClockNow().date();
    OnModal<Tbooking_comare_date_frm> end([&](Tbooking_comare_date_frm *d) {
        d->e_end->SetDate(qiro::ToDateTime(today));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    OnModal<Tfrm_wait_for_booking_compare> wait([](Tfrm_wait_for_booking_compare *d) { pollToTheEnd(d); });
    // Answers the question about data already prepared, should it come up. Neither this handler
    // nor the waiting one is asserted, so the test does not depend on which of the two windows
    // appears.
    OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { q->ZButton3->click(); });
    QTest::mouseClick(w.bookingBtn, Qt::LeftButton);
    ASSERT_TRUE(end.answered());
    Tfrm_booking_compare *cmp = nullptr;
    QIRO_WAIT_TRUE((cmp = w.findChild<Tfrm_booking_compare *>()) && !cmp->num_m_all->text().isEmpty(), 10000);
    // The last step lists partners from both sides, so the wanted one can be found there without
    // any filter.
    cmp->pgctrl1->setCurrentIndex(2);
    const int row = rowOf(cmp->tv3, cmp->q_compare(), "CUS_NAME", QStringLiteral("Egyeztető Kft."));
    ASSERT_GE(row, 0);
    cmp->tv3->SetFocusedRowIndex(row);
    QTest::mouseClick(cmp->btn_details, Qt::LeftButton);
    // The address column is checked on the reconciliation grid, which must be filled and visible
    // by then.
    QIRO_WAIT_TRUE(w.q_tetelsor()->Active() && w.q_tetelsor()->RecordCount() > 0, 5000);
    ASSERT_TRUE(w.gridBooking->isVisible());
    struct AddressCase
    {
        bool several;
        bool shown;
    };
    // The middle case must show the column and the last one must hide it again, so a column that
    // is switched on once and then stays is caught.
    for (const AddressCase &c : {AddressCase{false, false}, AddressCase{true, true}, AddressCase{false, false}}) {
        // A click toggles the box, so it is sent only when the present state differs from the
        // wanted one. The first case therefore needs no click if the box starts unticked.
        if (w.cb_tobb->isChecked() != c.several)
            QTest::mouseClick(w.cb_tobb, Qt::LeftButton, {}, QPoint(4, w.cb_tobb->height() / 2));
        ASSERT_EQ(w.cb_tobb->isChecked(), c.several);
        // The address column is bound to the field cus_tel, the one the fixture fills with the
        // partner's name.
        EXPECT_EQ(column(w.gridBooking, "cus_tel")->Visible(), c.shown) << c.several;
    }
    QTest::mouseClick(cmp->btn_exit, Qt::LeftButton);
}
