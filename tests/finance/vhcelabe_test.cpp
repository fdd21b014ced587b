// The vehicles' cost of goods: the statements of the sold-vehicle reports built from their
// criteria, and the window against the reference server as the accounting's vehicle clerk
// looks an order's costs up (also by a number written otherwise), revokes posted items,
// closes the waiting items and meets the closing's refusal; a clerk who may only look
// cannot close; the reports list what their criteria say.

#include "chooserfixture.h"
#include "financeprocs.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "finance/core/vhccostsql.h"
#include "finance/vouchers/vhcelabe.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace choosertest;

// Works on the SQL text alone, with no login and no window. Each case fills a criteria, builds the
// statement and demands every fragment in present and none in absent. The fragments are matched
// letter by letter, so a change of spacing or letter case in the builder fails here even if the
// query would return the same rows.
TEST(VhcCostSqlTest, TheSoldVehicleStatementFollowsItsCriteria)
{
    // A new vehicle with the full net, a new one without it, and a used one with the full net. The
    // closing bracket in the status fragments matters: "(3, 4, 5, 6)" is not a part of "(3, 4, 5,
    // 6, 100)", so the used case can demand the short list and forbid the long one.
    const struct
    {
        bool used, fullNet;
        const char *direction;
        QStringList present, absent;
    } cases[] = {
        {false,
         true,
         "",
         {"get_ncar_vin(gk.basic_data_id) is not null", "not in (20, 21, 22, 23)",
          "customer_status in (3, 4, 5, 6, 100)", "invoice f join inv_item t"},
         {"temptype_id in (9, 10)", "export_type", "join car on"}},
        {false,
         false,
         " and nvl(f.export_type,1) = 2",
         {"temptype_id in (9, 10)", "and nvl(f.export_type,1) = 2"},
         {"not in (20, 21, 22, 23)"}},
        {true,
         true,
         " and nvl(f.export_type,1) in(1,3)",
         {"join car on car.car_id = gk.car_id", "inv_item t left join invoice f", "gk.new_used_flag = 'used'",
          "customer_status in (3, 4, 5, 6)", "nvl(f.export_type,1) in(1,3)"},
         {"customer_status in (3, 4, 5, 6, 100)", "get_ncar_vin"}},
    };
    for (const auto &c : cases) {
        TSoldVehicleCriteria criteria;
        criteria.usedVehicles = c.used;
        criteria.fullNet = c.fullNet;
        // The direction is a piece of SQL that brings its own leading " and ", not a value to
        // compare with. With an empty one the first case expects the column export_type to be
        // missing from the statement altogether.
        criteria.directionCondition = QString::fromLatin1(c.direction);
        const QString sql = SoldVehicleCostSql(criteria);
        for (const QString &p : c.present)
            EXPECT_TRUE(sql.contains(p)) << p.toStdString() << " in " << sql.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(sql.contains(a)) << a.toStdString() << " in " << sql.toStdString();
        // The period goes as parameters, in both the sales and the posted-cost sub-selects.
        EXPECT_EQ(sql.count(QStringLiteral(":pdate1")), 3) << sql.toStdString();
    }
    // The argument says whether the reversed invoices are wanted. With false the filter lets
    // through a null flag and 'h', so the 's' of a storno drops out; with true the column is not
    // mentioned at all.
    EXPECT_TRUE(
        MarginSchemeSalesSql(false).contains(QStringLiteral("i.stornoflag is null or i.stornoflag = 'h'")));
    EXPECT_FALSE(MarginSchemeSalesSql(true).contains(QStringLiteral("stornoflag")));
}

namespace {

// Gives a day counted from the clock's today as the text the seeded date columns hold, with the
// time fixed at midnight: -10 is ten days back, 0 is today. The tests take their expected dates
// from the same clock, so both sides move together.
QString geDayText(int daysFromToday)
{
    return qiro::ClockNow().date().addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// The helpers write rows straight into the server's tables, so a test creates just the state its
// case needs without going through the window. One id usually serves a whole family of rows and is
// repeated in their texts, as in VINTQ30512 or BE-30512, which makes a failing value easy to trace
// back.
class VhcElabeWindowTest : public ChooserSessionTest
{
protected:
    // The order of this test: a new vehicle with its car, numbered in this year.
    QString order(int serial) const
    {
        // The serial is padded to six digits, so order(512) in the year 2026 gives TQ-2026/000512.
        // The lookup by a number written otherwise depends on this padding, as it types the same
        // number with a bare 512.
        return QStringLiteral("TQ-%1/%2")
            .arg(qiro::ClockNow().date().year())
            .arg(serial, 6, 10, QLatin1Char('0'));
    }
    // Creates the car and its order under the same id, tied both by car_id and by the guid 'G-%1'.
    // The status 4 is one of those the sold-vehicle statements ask for; with a status outside
    // their list the order could not appear in the sales report.
    void seedOrder(int id, const QString &number, const char *kind = "new")
    {
        serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, car_guid, modell, "
                                 "felszereltseg, motor_serial, brand_id) values (%1, 'VINTQ%1', 'TQ-%1', "
                                 "'G-%1', 'Puma', 'ST-Line', 'MS%1', 1)")
                      .arg(id));
        // Number and kind go in through one call of arg with two texts, which replaces both places
        // at once. A percent sign inside the number would therefore not be taken for a further
        // place marker.
        serverSql(
            QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, "
                           "own_order_number, new_used_flag, brand_id, model_id, customer_status, car_id, "
                           "vat_type, customer_id) values (%1, 'G-%1', %1, '%2', '%3', 1, 1, 4, %1, 1, 1)")
                .arg(id)
                .arg(number, QLatin1String(kind)));
    }
    // Zero means "none" for the last two ids: endInvoice 0 makes a prepared item without a final
    // invoice, head 0 an item that no closing has taken yet. Both become an unquoted SQL null. A
    // given endInvoice, say 30912, is written with the number GK-30912, but no row is created in
    // the invoice table for it.
    void seedItem(int id, const QString &number, double amount, int endInvoice, int head, int bookingDay)
    {
        serverSql(QStringLiteral("insert into vhc_purchase_items (id, own_order_number, purchase_amount, "
                                 "end_invoice_id, end_invoice_number, booking_date, vhc_purchase_head_id, "
                                 "purchase_invoice_number) values (%1, '%2', %3, %4, %5, '%6', %7, 'BE-%1')")
                      .arg(id)
                      .arg(number)
                      .arg(amount)
                      .arg(endInvoice ? QString::number(endInvoice) : QStringLiteral("null"),
                           endInvoice ? QStringLiteral("'GK-%1'").arg(endInvoice) : QStringLiteral("null"),
                           geDayText(bookingDay), head ? QString::number(head) : QStringLiteral("null")));
    }
    // The id serves as the booking serial too, and the closing day is also the creation day. The
    // closing day is what counts in the tests: the window derives its last and its next closing
    // from it.
    void seedHead(int id, int closeDay)
    {
        serverSql(QStringLiteral(
                      "insert into gk_elabe_head (head_id, booking_prefix, booking_year, booking_serial, "
                      "close_date, create_date, create_ugyi) values (%1, 'TQE', 2000, %1, '%2', '%2', 1)")
                      .arg(id)
                      .arg(geDayText(closeDay)));
    }
    // A null storno is written as SQL null and a given one with its quotes, which is why the
    // quotes are part of the argument and not of the statement. The row names no other invoice; a
    // test that needs a sale and its storno to refer to each other sets inv_st_id and inv_std_id
    // afterwards.
    void seedInvoice(int id, int type, int performDay, const char *storno = nullptr)
    {
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                      "create_date, export_type, stornoflag) values (%1, %2, 1, 'SZ-%1', '%3', '%3', 1, %4)")
                      .arg(id)
                      .arg(type)
                      .arg(geDayText(performDay), storno ? QStringLiteral("'%1'").arg(QLatin1String(storno))
                                                         : QStringLiteral("null")));
    }
    // The order number sits on the line, so this is what ties an invoice to a vehicle order. The
    // template decides what the line counts for: in the sales report 9 and 10 count in both modes,
    // 1 just with the full net, and 20 in neither. A book of 0 is stored as null.
    void seedInvoiceItem(int id, int invoice, int temptype, double netto, const QString &number, int book = 0)
    {
        serverSql(
            QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, netto, order_no, book_id) "
                           "values (%1, %2, %3, %4, '%5', %6)")
                .arg(id)
                .arg(invoice)
                .arg(temptype)
                .arg(netto)
                .arg(number, book ? QString::number(book) : QStringLiteral("null")));
    }
    // The rows of the analytics the grid shows, by their amounts.
    QStringList shownAmounts(Tfrm_gk_elabe &w)
    {
        QStringList out;
        const int column = w.tv_anal->ColumnByFieldName(QStringLiteral("purchase_amount"))->Index();
        for (int r = 0; r < w.tv_anal->RowCount(); ++r)
            out << w.tv_anal->CellText(r, column);
        return out;
    }
    // Kiss Anna of the sales desk may look the costs up, not close them.
    void grantView()
    {
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (2, "
                                 "'vhc_func_elabe_view')"));
    }
    // The page is changed first, because entering it can put the order of the closing's current
    // item into the field; the typed number then replaces that. The number goes in key by key so
    // that the field reacts as it does to a user's typing.
    void analyse(Tfrm_gk_elabe &w, const QString &number)
    {
        w.pc_main->setCurrentIndex(2);
        w.e_order_number->setFocus();
        w.e_order_number->clear();
        QTest::keyClicks(w.e_order_number, number);
        QTest::mouseClick(w.b_analytics, Qt::LeftButton);
    }
};

} // namespace

TEST_F(VhcElabeWindowTest, AnOrdersCostsAreFoundAlsoByANumberWrittenOtherwise)
{
    const QString number = order(512);
    seedOrder(30512, number);
    seedHead(30512, -10);
    // One item in each state: 1 000 000 posted by a closing, 250 000 with a final invoice but
    // waiting, and 40 000 prepared without a final invoice. Together they make the net price 1 290
    // 000, of which 1 000 000 is posted.
    seedItem(30512, number, 1000000, 30912, 30512, -12);
    seedItem(30513, number, 250000, 30912, 0, -5);
    seedItem(30514, number, 40000, 0, 0, -2);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    w.cb_prepared->setChecked(true);

    analyse(w, number);
    ASSERT_TRUE(w.q_anal()->Active());
    EXPECT_EQ(w.q_anal()->RecordCount(), 3);
    EXPECT_EQ(w.e_vin->text(), QStringLiteral("VINTQ30512"));
    // The net price counts every row; the posted cost only the closing's.
    EXPECT_EQ(w.e_net_price->text(), QStringLiteral("1\u00a0290\u00a0000,00"));
    EXPECT_EQ(w.e_posted->text(), QStringLiteral("1\u00a0000\u00a0000,00"));
    EXPECT_TRUE(w.b_recalc->isEnabled());

    // The prepared row (no final invoice) is hidden when the box is unticked, and the
    // sums stay.
    w.cb_prepared->setFocus();
    QTest::keyClick(w.cb_prepared, Qt::Key_Space);
    EXPECT_FALSE(w.cb_prepared->isChecked());
    // RowCount counts what the grid shows, RecordCount what the query holds. The box filters the
    // grid alone: two rows stay visible here, while the searches below still report three records
    // with the box unticked.
    EXPECT_EQ(w.tv_anal->RowCount(), 2);
    EXPECT_FALSE(shownAmounts(w).join(u'|').contains(QStringLiteral("40\u00a0000")));
    EXPECT_EQ(w.e_net_price->text(), QStringLiteral("1\u00a0290\u00a0000,00"));

    // The serial without its zeros: the first query finds nothing, the split one does.
    analyse(w, QStringLiteral("TQ-%1/512").arg(qiro::ClockNow().date().year()));
    EXPECT_EQ(w.q_anal()->RecordCount(), 3);
    // Without a year the current one is meant.
    analyse(w, QStringLiteral("TQ512"));
    EXPECT_EQ(w.q_anal()->RecordCount(), 3);
    // Neither of the other spellings may raise a message. As the list is still empty at this
    // point, the refusal checked next can come from the unreadable number alone.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    // A number the split cannot read: "Bad prefix!" and an empty list.
    analyse(w, QStringLiteral("TQ-1-2-3"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Bad prefix!")))
        << dialogs.messages().join(u'|').toStdString();
    // A closed query and an open one without rows both pass, so the test leaves it to the window
    // how it empties the list. Active is asked first, which keeps IsEmpty from being called on a
    // closed query.
    EXPECT_TRUE(!w.q_anal()->Active() || w.q_anal()->IsEmpty());
    // Editing the number disables the recalculation until the next search.
    QTest::keyClick(w.e_order_number, Qt::Key_Backspace);
    EXPECT_FALSE(w.b_recalc->isEnabled());
}

// The demo's used Kuga: a recalculation takes its buy-in voucher's cost on the used-vehicle
// code as an item, and the used-vehicle invoice that sold it as the item's final invoice.
TEST_F(VhcElabeWindowTest, ARecalculationGivesAUsedVehiclesCostItsUsedVehicleFinalInvoice)
{
    const QString number = QStringLiteral("HG-2026/000303");
    // Joins every item of the order into one text of voucher line, amount and final invoice. The
    // nvl is needed because a null inside the concatenation would make the whole term null, and
    // group_concat would then leave the item out unnoticed.
    const QString items = QStringLiteral("select group_concat(purchase_invitem_id || '|' || purchase_amount "
                                         "|| '|' || nvl(end_invoice_number, '-')) "
                                         "from vhc_purchase_items where own_order_number = 'HG-2026/000303'");
    // With no rows group_concat yields null, read here as an empty text. The order must start
    // without items, or the one found later would not prove that the recalculation made it.
    ASSERT_EQ(serverValue(items), QString());
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    analyse(w, number);
    ASSERT_TRUE(w.b_recalc->isEnabled());
    // Throws away the calls recorded while the window opened and searched, so that the next
    // takeSent holds those of the click alone.
    takeSent();
    QTest::mouseClick(w.b_recalc, Qt::LeftButton);
    EXPECT_EQ(ProcedureCalls(takeSent(), QStringLiteral("recalculate_vhc_purchase_items")).size(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(items), QStringLiteral("30104|5400000|HG-2026/030113"));
    EXPECT_EQ(w.q_anal()->RecordCount(), 1);
}

// A used vehicle whose sale was cancelled is not sold: recalculated, the Kuga's cost takes no
// final invoice from HG-2026/030113 once that invoice names its storno (as a cancellation leaves
// it: the storno flagged and naming it), where before the cancelled sale was taken as its sale.
TEST_F(VhcElabeWindowTest, ARecalculationTakesNoCancelledSaleForAVehiclesFinalInvoice)
{
    const QString sale =
        serverValue(QStringLiteral("select inv_id from invoice where filing_prefix = 'HG-2026/030113'"));
    ASSERT_FALSE(sale.isEmpty());
    // Puts the demo's rows back when the test ends, also when an ASSERT leaves it early. The sale
    // lets go of the storno before the storno is deleted, and the items made by the recalculation
    // go as well, since the test above expects this order to start with none.
    const auto restore = qScopeGuard([this, sale] {
        serverSql(QStringLiteral("update invoice set inv_st_id = null where inv_id = %1").arg(sale));
        serverSql(QStringLiteral("delete from invoice where inv_id = 925431"));
        serverSql(QStringLiteral("delete from vhc_purchase_items where own_order_number = 'HG-2026/000303'"));
    });
    // The storno is copied from the sale, so customer, type and dates agree with it. It differs by
    // its own number, the flag 's', the negated value and inv_std_id, which names the sale.
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                  "create_date, proforma, stornoflag, inv_std_id, inv_value) select 925431, inv_type_id, "
                  "cus_id, 'HG-2026/925431', perform_date, create_date, null, 's', inv_id, -inv_value from "
                  "invoice where inv_id = %1")
                  .arg(sale));
    serverSql(QStringLiteral("update invoice set inv_st_id = 925431 where inv_id = %1").arg(sale));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    analyse(w, QStringLiteral("HG-2026/000303"));
    ASSERT_TRUE(w.b_recalc->isEnabled());
    QTest::mouseClick(w.b_recalc, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(purchase_invitem_id || '|' || purchase_amount || '|' || "
                  "nvl(end_invoice_number, '-')) from vhc_purchase_items where "
                  "own_order_number = 'HG-2026/000303'")),
              QStringLiteral("30104|5400000|-"));
}

TEST_F(VhcElabeWindowTest, SelectedItemsAreRevokedOneByOneWithTheSameMemo)
{
    const QString number = order(520);
    seedOrder(30520, number);
    seedHead(30520, -10);
    // Both items carry the head 30520, so both are posted and can be revoked. Their amounts differ
    // so that the sum at the end, 300 000 + 70 000, shows that each was reversed once.
    seedItem(30520, number, 300000, 30920, 30520, -12);
    seedItem(30521, number, 70000, 30920, 30520, -12);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    analyse(w, number);
    ASSERT_EQ(w.tv_anal->RowCount(), 2);
    // The revoke button follows the focused row, as the loop at the end shows, so a posted row is
    // focused before the selection is widened to both.
    w.tv_anal->SetFocusedRowIndex(0);
    w.tv_anal->SelectAll();
    ASSERT_TRUE(w.b_revoke->isEnabled());
    takeSent();
    // The dialog is modal and the click on the button does not return until it is closed, so the
    // answer has to be set up beforehand. The field and the button are found by their object
    // names, Edit1 and bOk; renaming either in the dialog breaks this test. The answered check
    // after the click tells whether the dialog came at all.
    OnModal<QDialog> memo([](QDialog *d) {
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("Teves szamla"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("bOk")), Qt::LeftButton);
    });
    QTest::mouseClick(w.b_revoke, Qt::LeftButton);
    ASSERT_TRUE(memo.answered());
    const QList<QJsonArray> calls = ProcedureCalls(takeSent(), QStringLiteral("storno_sended_vhc_p_item"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(ProcedureParam(calls, "pmemo"), QStringLiteral("Teves szamla"));
    // A revoke keeps the item and adds a counter row that names it in original_id with the amount
    // negated: -300 000 and -70 000 give "2|-370000". Two items and two counter rows explain the
    // four records expected below.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) || '|' || sum(purchase_amount) from vhc_purchase_items "
                                   "where original_id in (30520, 30521) and memo = 'Teves szamla'")),
        QStringLiteral("2|-370000"));
    // The list is read again: a revoked row cannot start a revoke.
    EXPECT_EQ(w.q_anal()->RecordCount(), 4);
    for (int r = 0; r < w.tv_anal->RowCount(); ++r) {
        w.tv_anal->SetFocusedRowIndex(r);
        // The row number in the grid is not the record number in the query, as the grid can sort
        // or filter. RowPosition translates one into the other, and ValueAt then reads the record
        // without moving the query's current one.
        const int position = w.tv_anal->RowPosition(r);
        const bool revoked = !w.q_anal()
                                  ->ValueAt(position, w.q_anal()->FieldByName(QStringLiteral("storno_id")))
                                  .toString()
                                  .isEmpty();
        EXPECT_EQ(w.b_revoke->isEnabled(), !revoked) << r;
    }
}

TEST_F(VhcElabeWindowTest, TheClosingTakesTheWaitingItemsAndMovesTheDates)
{
    const QString number = order(530);
    seedOrder(30530, number);
    // The first item has a final invoice and no closing yet, so it is ready to be closed; the
    // second lacks the final invoice. Both are booked three days back, inside the second closing
    // below, so the date cannot be what keeps the second one out.
    seedItem(30530, number, 123000, 30930, 0, -3);
    seedItem(30531, number, 5000, 0, 0, -3);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    w.pc_main->setCurrentIndex(3);
    // A closing before every item: the server makes none and the dates stay.
    const QDate early = qiro::ClockNow().date().addYears(-30);
    w.de_new_close->SetDate(qiro::ToDateTime(early));
    const TDateTime lastBefore = w.de_last_close->Date();
    takeSent();
    QTest::mouseClick(w.b_start, Qt::LeftButton);
    // The call does go out although there is nothing to close: it is the server that finds no item
    // up to that date, and the window answers with a single message and leaves both date fields
    // alone.
    EXPECT_EQ(ProcedureCalls(takeSent(), QStringLiteral("write_vhc_purchase_voucher")).size(), 1);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(w.de_last_close->Date(), lastBefore);
    EXPECT_EQ(qiro::ToQDate(w.de_new_close->Date()), early);
    EXPECT_EQ(
        serverValue(QStringLiteral("select vhc_purchase_head_id from vhc_purchase_items where id = 30530")),
        QString());

    // Emptied so that the single message counted after the second closing is that closing's own
    // and not the one from the fruitless attempt.
    dialogs.clear();
    const QDate day = qiro::ClockNow().date().addDays(-1);
    w.de_new_close->SetDate(qiro::ToDateTime(day));
    w.e_memo->setText(QStringLiteral("Teszt zárás"));
    QTest::mouseClick(w.b_start, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 1);
    const QString head =
        serverValue(QStringLiteral("select vhc_purchase_head_id from vhc_purchase_items where id = 30530"));
    // The id is pasted onto the end of the next query, so an item without a closing has to stop
    // the test here instead of producing a broken statement.
    ASSERT_FALSE(head.isEmpty());
    EXPECT_EQ(
        serverValue(QStringLiteral("select substr(close_date, 1, 10) || '|' || megjegyzes from gk_elabe_head "
                                   "where head_id = ") +
                    head),
        day.toString(Qt::ISODate) + QStringLiteral("|Teszt zárás"));
    // A prepared item (no final invoice) waits on.
    EXPECT_EQ(
        serverValue(QStringLiteral("select vhc_purchase_head_id from vhc_purchase_items where id = 30531")),
        QString());
    // The window moves its dates on without being reopened: the day just closed, yesterday,
    // becomes the last closing, and the proposal for the next one is the day after it, here today.
    EXPECT_EQ(qiro::ToQDate(w.de_last_close->Date()), day);
    EXPECT_EQ(qiro::ToQDate(w.de_new_close->Date()), day.addDays(1));
}

TEST_F(VhcElabeWindowTest, WithNoClosingTheNewClosingIsYesterday)
{
    // The items let go of their closing before the closings are deleted, so that no item is left
    // naming a head that is gone.
    serverSql(QStringLiteral("update vhc_purchase_items set vhc_purchase_head_id = null"));
    serverSql(QStringLiteral("delete from gk_elabe_torzs"));
    serverSql(QStringLiteral("delete from gk_elabe_head"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    EXPECT_EQ(w.de_last_close->Date(), NoDate);
    EXPECT_EQ(qiro::ToQDate(w.de_new_close->Date()), qiro::ClockNow().date().addDays(-1));
    // With a closing 40 days back the proposal is the day after it, 39 days back. A second window
    // is built because the dates are read while the window is constructed; the first one has
    // already read its own, and neither of them needs to be shown.
    seedHead(30540, -40);
    Tfrm_gk_elabe again;
    EXPECT_EQ(qiro::ToQDate(again.de_new_close->Date()), qiro::ClockNow().date().addDays(-39));
}

TEST_F(VhcElabeWindowTest, AClerkWhoMayOnlyLookCannotCloseNorChangeTheCodes)
{
    grantView();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tfrm_gk_elabe w;
    w.show();
    w.pc_main->setCurrentIndex(3);
    ASSERT_TRUE(w.q_codes_new()->Active());
    // The number of links is kept for the comparison after the click. It has to be above zero, or
    // an unchanged count would say nothing about a refused delete.
    const int links = w.q_codes_new()->RecordCount();
    EXPECT_GT(links, 0);
    takeSent();
    QTest::mouseClick(w.b_start, Qt::LeftButton);
    QTest::mouseClick(w.b_new_delete, Qt::LeftButton);
    // Taken once and kept, because taking empties the record: a second takeSent for the other
    // procedure would find nothing and pass for the wrong reason. Each of the two clicks is
    // expected to end in one message and no call.
    const QList<Sent> sent = takeSent();
    EXPECT_TRUE(ProcedureCalls(sent, QStringLiteral("write_vhc_purchase_voucher")).isEmpty());
    EXPECT_TRUE(ProcedureCalls(sent, QStringLiteral("delete_gk_elabe_jogcimek")).isEmpty());
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.q_codes_new()->RecordCount(), links);
    // The server refuses it too.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from gk_elabe_jogcimek where record_delete_date is not "
                                   "null")),
        QStringLiteral("0"));
}

TEST_F(VhcElabeWindowTest, TheWindowOpensOnlyWithOneOfItsRights)
{
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    ShowVhcElabeWindow();
    // Both refusals are told.
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    logout();
    dialogs.clear();
    grantView();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The window runs modally inside ShowVhcElabeWindow, so the click on its exit button must be
    // prepared before the call, which would otherwise not return.
    OnModal<Tfrm_gk_elabe> opened([](Tfrm_gk_elabe *w) { QTest::mouseClick(w->b_exit, Qt::LeftButton); });
    ShowVhcElabeWindow();
    EXPECT_TRUE(opened.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(VhcElabeWindowTest, ADeletedLinkIsKeptInTheLog)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    w.pc_main->setCurrentIndex(3);
    // Locate makes link 30002 the current record, and the delete button works on the current one.
    // Without this step another link could be deleted and the check by id below would fail.
    ASSERT_TRUE(w.q_codes_new()->Locate(QStringLiteral("id"), 30002, {}));
    const int before = w.q_codes_new()->RecordCount();
    QTest::mouseClick(w.b_new_delete, Qt::LeftButton);
    // The link leaves the list while its row stays in the table with a filled record_delete_date.
    // Ticking the log box reads the list again with such rows, which brings the count back to the
    // old number.
    EXPECT_EQ(w.q_codes_new()->RecordCount(), before - 1);
    EXPECT_NE(
        serverValue(QStringLiteral("select record_delete_date from gk_elabe_jogcimek where id = 30002")),
        QString());
    w.cb_log_new->setChecked(true);
    EXPECT_EQ(w.q_codes_new()->RecordCount(), before);
    EXPECT_TRUE(w.tv_codes_new->ColumnByFieldName(QStringLiteral("record_delete_date"))->Visible());
}

// The margin-scheme sales of the period without the reversed ones: a used vehicle's sale
// cancelled by its storno (the sale naming its storno, the storno flagged and naming the sale)
// is listed neither as a sale nor by its storno; a standing sale is.
TEST_F(VhcElabeWindowTest, TheMarginSalesWithoutReversalsLeaveOutACancelledSale)
{
    const QString standing = order(560), cancelled = order(561);
    seedOrder(30560, standing, "used");
    seedOrder(30561, cancelled, "used");
    seedInvoice(30560, 9, -3);
    seedInvoiceItem(30560, 30560, 10, 2000000, standing);
    seedInvoice(30561, 9, -3);
    seedInvoiceItem(30561, 30561, 10, 1500000, cancelled);
    seedInvoice(30562, 9, -2, "s");
    seedInvoiceItem(30562, 30562, 10, -1500000, cancelled);
    // The references are set in both directions after the rows exist: the sale names its storno in
    // inv_st_id, the storno names the sale in inv_std_id. The flag on the storno alone would not
    // mark the sale as cancelled.
    serverSql(QStringLiteral("update invoice set inv_st_id = 30562 where inv_id = 30561"));
    serverSql(QStringLiteral("update invoice set inv_std_id = 30561 where inv_id = 30562"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    // Ten days back to today covers the sales three days back and the storno two days back, so a
    // row missing from the list was left out as reversed and not by its date.
    w.de_margin_from->SetDate(qiro::ToDateTime(qiro::ClockNow().date().addDays(-10)));
    w.de_margin_to->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    w.cb_storno->setChecked(false);
    QTest::mouseClick(w.b_margin_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_margin()->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.q_margin()->Locate(QStringLiteral("own_order_number"), standing, {}));
    // The sale and its storno carry the same order number, so this one failed search rules out
    // both.
    EXPECT_FALSE(w.q_margin()->Locate(QStringLiteral("own_order_number"), cancelled, {}));
}

TEST_F(VhcElabeWindowTest, TheSoldVehiclesAreListedByTheirFinalInvoiceInThePeriod)
{
    const QString sold = order(550), elsewhere = order(551);
    seedOrder(30550, sold);
    seedOrder(30551, elsewhere);
    seedHead(30550, -2);
    seedInvoice(30550, 7, -3);
    // With the full net the order's lines on templates 9 and 1 add up: 1 000 000 + 30 000 = 1 030
    // 000. The 50 000 on template 20 is in neither total, and without the full net the 30 000
    // drops out too.
    seedInvoiceItem(30550, 30550, 9, 1000000, sold);
    seedInvoiceItem(30551, 30550, 1, 30000, sold);
    seedInvoiceItem(30552, 30550, 20, 50000, sold);
    seedItem(30550, sold, 800000, 30550, 30550, -3);
    // Cost posted in the period, the final invoice long before it: not listed.
    seedInvoice(30551, 7, -400);
    seedInvoiceItem(30553, 30551, 9, 900000, elsewhere);
    seedItem(30551, elsewhere, 700000, 30551, 30550, -3);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    w.pc_main->setCurrentIndex(4);
    // Apart from telling whether the order is listed, this makes its row the current one, so the
    // field checks that follow a successful call read that order's values.
    const auto row = [&w](const QString &number) {
        return w.q_sales()->Locate(QStringLiteral("own_order_number"), number, {});
    };
    QTest::mouseClick(w.b_sales_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_sales()->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(row(sold));
    EXPECT_EQ(w.q_sales()->FieldByName(QStringLiteral("vnetto"))->AsFloat(), 1030000.0);
    EXPECT_EQ(w.q_sales()->FieldByName(QStringLiteral("elabe"))->AsFloat(), 800000.0);
    EXPECT_EQ(w.q_sales()->FieldByName(QStringLiteral("vin"))->AsString(), QStringLiteral("VINTQ30550"));
    EXPECT_FALSE(row(elsewhere));
    // Unticking the full net closes the list; the search counts templates 9 and 10 only.
    w.cb_full_net->setChecked(false);
    EXPECT_FALSE(w.q_sales()->Active());
    QTest::mouseClick(w.b_sales_search, Qt::LeftButton);
    ASSERT_TRUE(row(sold));
    EXPECT_EQ(w.q_sales()->FieldByName(QStringLiteral("vnetto"))->AsFloat(), 1000000.0);
    // The used vehicles hold none of these.
    w.rb_used->setChecked(true);
    QTest::mouseClick(w.b_sales_search, Qt::LeftButton);
    EXPECT_FALSE(row(sold));
}

TEST_F(VhcElabeWindowTest, TheMarginSchemeSalesShowTheirPurchasePriceAndMargin)
{
    const QString number = order(560);
    seedOrder(30560, number, "used");
    // The purchase on a code that counts, and a repair on one that does not.
    seedInvoice(30560, 15, -30);
    // Two lines of the same purchase invoice that differ in their code: the 4 000 000 on 30003
    // enters the purchase price, the 90 000 on 30004 does not. A result of 4 090 000 would mean
    // that the code was ignored.
    seedInvoiceItem(30560, 30560, 10, 4000000, number, 30003);
    seedInvoiceItem(30561, 30560, 1, 90000, number, 30004);
    seedInvoice(30561, 9, -2);
    seedInvoiceItem(30562, 30561, 10, 5270000, number);
    // The credit note is flagged but, unlike in the cancelled sale's test, the two invoices do not
    // name each other. The sale therefore stays listed, and the note is the one left out until the
    // reversed ones are asked for.
    seedInvoice(30562, 9, -1, "s");
    seedInvoiceItem(30563, 30562, 10, -5270000, number);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    w.pc_main->setCurrentIndex(5);
    QTest::mouseClick(w.b_margin_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_margin()->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(w.q_margin()->Locate(QStringLiteral("own_order_number"), number, {}));
    EXPECT_EQ(w.q_margin()->FieldByName(QStringLiteral("bbeszar"))->AsFloat(), 4000000.0);
    // The margin is the sale less the counted purchase, 5 270 000 - 4 000 000 = 1 270 000. The afa
    // is contained in it and not added on top: 1 270 000 × 27 / 127 = 270 000.
    EXPECT_EQ(w.q_margin()->FieldByName(QStringLiteral("arres"))->AsFloat(), 1270000.0);
    EXPECT_EQ(w.q_margin()->FieldByName(QStringLiteral("afa"))->AsFloat(), 270000.0);
    // Locate stops at the first match and cannot show a doubled row, so the rows of this order are
    // counted. Two purchase lines and a credit note must not multiply the one sale.
    int mine = 0;
    for (w.q_margin()->First(); !w.q_margin()->Eof(); w.q_margin()->Next())
        mine += w.q_margin()->FieldByName(QStringLiteral("own_order_number"))->AsString() == number;
    EXPECT_EQ(mine, 1);
    // With the reversed ones the credit note shows, its purchase price with the sign of its net.
    w.cb_storno->setChecked(true);
    // The tick alone reads the list again; the search button is not pressed. The row is looked for
    // by its invoice number because the order number now belongs to both the sale and the credit
    // note.
    ASSERT_TRUE(w.q_margin()->Locate(QStringLiteral("filing_prefix"), QStringLiteral("SZ-30562"), {}));
    EXPECT_EQ(w.q_margin()->FieldByName(QStringLiteral("bbeszar"))->AsFloat(), -4000000.0);
}

// Entering the analytics page by its tab analyses the current item of the closing's list,
// also after another number was typed there before.
TEST_F(VhcElabeWindowTest, TheAnalyticsTabTakesTheCurrentItemsOrderEachTime)
{
    const QString first = order(560), second = order(561);
    seedOrder(30560, first);
    seedOrder(30561, second);
    seedHead(30560, -10);
    // Two items of one closing that belong to different orders, so moving between the rows of the
    // closing's list changes the order the analytics page has to take.
    seedItem(30560, first, 100000, 30960, 30560, -12);
    seedItem(30561, second, 200000, 30961, 30560, -12);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tfrm_gk_elabe w;
    w.show();
    w.pc_main->setCurrentIndex(0);
    QTest::mouseClick(w.b_head_search, Qt::LeftButton);
    // Focuses the row whose record holds the value in the given field, as a click on the row would
    // choose it, and returns false when no shown row has it. The callers assert the result,
    // because otherwise the test would go on with whatever row was focused before.
    const auto focusRow = [](TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field,
                             const QString &value) {
        for (int r = 0; r < view->RowCount(); ++r)
            if (rows->ValueAt(view->RowPosition(r), rows->FieldByName(QLatin1String(field))).toString() == value) {
                view->SetFocusedRowIndex(r);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(focusRow(w.tv_heads, w.q_heads(), "head_id", QStringLiteral("30560")));
    QTest::mouseClick(w.b_details, Qt::LeftButton);
    ASSERT_TRUE(w.q_items()->Active());
    ASSERT_EQ(w.q_items()->RecordCount(), 2);
    ASSERT_TRUE(focusRow(w.tv_items, w.q_items(), "own_order_number", first));
    w.pc_main->setCurrentIndex(2);
    EXPECT_EQ(w.e_order_number->text(), first);
    // Another number typed, then back to the list for the other item.
    w.e_order_number->setFocus();
    w.e_order_number->clear();
    // This text is typed and not searched. It is there to prove that what stands in the field does
    // not keep the page from taking the list's current item on the next visit.
    QTest::keyClicks(w.e_order_number, QStringLiteral("TQ-TYPED"));
    w.pc_main->setCurrentIndex(1);
    ASSERT_TRUE(focusRow(w.tv_items, w.q_items(), "own_order_number", second));
    w.pc_main->setCurrentIndex(2);
    EXPECT_EQ(w.e_order_number->text(), second);
    ASSERT_TRUE(w.q_anal()->Active());
    // One record, the 200 000 item of the second order, shows that the page ran the search for the
    // new number and did not just write it into the field.
    EXPECT_EQ(w.q_anal()->RecordCount(), 1);
}
