// The repair order's draft invoices against the reference server: a draft read back is
// priced at the rate of its performance date and rounded as its currency is kept; a
// type-2 draft is chosen by its prefix only where type-2 vouchers are in use; a changed
// line rounds the VAT of the insurer's draft on the whole invoice and has the deposits
// offset on the customer's draft divided anew; dropping a draft reads the other sheets
// again.

#include "workformfixture.h"
#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/svinvitem.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"

#include <QJsonArray>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>
#include <QScopeGuard>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// Each test seeds an order and its drafts straight into the reference server's tables, opens the
// workform with open, and works its sheets inside the lambda. Values are copied out of the widgets
// there and checked once open has returned, together with the requests the server logged and the
// rows left in move_temp_head and move_temp_item. Orders, heads, jobs and lines share one
// numbering scheme that starts from the order's number, so a test can name a line without asking
// for its id. The database outlives the window, so scope guards remove a test's drafts even when
// an assertion ends it early.
class WorkformDraftsTest : public WorkformSuite
{
protected:
    // GoogleTest calls this before each test, so the module is registered every time, after the
    // base suite has done its own set-up.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // A draft head of the order in the currency at the rate, with one labour line per
    // entry of values (its net in the home currency; the currency amounts as written at
    // the head's rate).
    static void seedDraft(int headId, int workOrderId, int kind, int currency, double rate,
                          const QList<double> &values, const QString &extra = QString())
    {
        // The customer column is fixed at 2 and the performance day at 15 December 2026. A test
        // that needs another partner, pay type or flag changes the head through extra.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, currency_id, rate, cre_date, perform_date) values (%1, 3, "
                                 "'SZ', 2026, %2, %3, 2, %4, %5, '2026-12-15 00:00:00', '2026-12-15 00:00:00')")
                      .arg(headId)
                      .arg(workOrderId)
                      .arg(kind)
                      .arg(currency)
                      .arg(rate));
        // Ids follow from the parents: line n of head 43620 is 436200 + n, and it sits on job
        // 436200 + n of order 43620. The tests locate lines by these numbers. The eleventh line of
        // a head would take the id of the first line of the next head, and hand-written extra
        // lines use offset 9, which leaves eight places for values beside one.
        int item = headId * 10;
        int job = workOrderId * 10;
        // An empty list writes the head alone, which suits a draft whose lines the test adds
        // itself or does not need.
        for (double value : values) {
            ++item;
            ++job;
            // One number fills price and value because the quantity is 1. With value 8000 and rate
            // 4 the line gets tax_value 2160, curr_price and curr_netto 2000 and curr_vat 540.
            // Nothing is rounded to the currency's decimals here, so decimals seen later come from
            // the program's own pricing.
            serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                     "description, quantity, price, value, tax_rate, tax_value, curr_price, "
                                     "curr_netto, curr_vat, job_id, witype_id) values (%1, %2, 1, %3, 'Munkadíj', 1, "
                                     "%4, %4, 27, %5, %6, %6, %7, %8, 2)")
                          .arg(item)
                          .arg(headId)
                          .arg(item - headId * 10)
                          .arg(value)
                          .arg(value * 0.27)
                          .arg(value / rate)
                          .arg(value / rate * 0.27)
                          .arg(job));
        }
        // Runs last, so the statement can update the head or add to the lines just written.
        if (!extra.isEmpty())
            serverSql(extra);
    }

    // The outer page has to be current before the payer's page inside it. Events are processed
    // after each switch, so that what the page change queued has run before the caller reads or
    // clicks anything.
    static void showSheet(Tworkform_frm *w, int kind)
    {
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(kind).page);
        QCoreApplication::processEvents();
    }

    // Works from original_id and not from head ids, so it also removes heads that the window wrote
    // under ids the test does not know.
    static void dropOrder(int workOrderId)
    {
        // Lines go first, because they are found through their heads. With the heads deleted first
        // the subquery would be empty and the lines would stay behind for later tests.
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where original_id = %1)")
                      .arg(workOrderId));
        serverSql(QStringLiteral("delete from move_temp_head where original_id = %1").arg(workOrderId));
    }
};

// A customer draft written at an old rate is priced at the rate of its performance day when
// the drafts are read, its amounts rounded to its own currency's decimals.
TEST_F(WorkformDraftsTest, ADraftReadBackIsPricedAtItsPerformanceDaysRateInItsCurrencysDecimals)
{
    // The home net of 10000 at the day's rate of 3 is 3333.33 with two decimals and 3333 with
    // none. The seeded rate is 2, which gives 5000, so a draft left as it was written cannot pass.
    const struct
    {
        int currency, decimals;
        const char *curr_net;
        double shownNet;
    } cases[] = {
        {43600, 0, "3333", 3333},
        {43601, 2, "3333.33", 3333.33},
    };
    // Declared ahead of the inserts, so the rows go even when an assertion leaves the test
    // halfway. The guards inside the loop run earlier, which removes the drafts before the
    // currency they refer to.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from rate where rate_id in (43600, 43601)"));
        serverSql(QStringLiteral("delete from currency where currency_id in (43600, 43601)"));
    });
    for (const auto &c : cases) {
        serverSql(QStringLiteral("insert into currency (currency_id, iso_code, name, dec, tax_dec) values (%1, "
                                 "'X%2', 'Teszt pénz %2', %2, %2)")
                      .arg(c.currency)
                      .arg(c.decimals));
        // The rate of the draft's performance day, which the draft keeps when it is read.
        serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (%1, %1, "
                                 "'2026-12-15 00:00:00', 3)")
                      .arg(c.currency));
    }
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency);
        // One number serves as currency, rate row, order and draft head. The tables differ, so
        // nothing collides, and the two cases stay apart from each other.
        const int order = c.currency;
        const auto cleanup = qScopeGuard([order] { dropOrder(order); });
        seedWorkform(order, site(), 9, {9}, order);
        seedDraft(order, order, 1, c.currency, 2, {10000});
        double shownRate = 0, shownNet = 0;
        QList<QJsonObject> repriced;
        // An ASSERT inside the lambda leaves the lambda and not the test. The outer checks still
        // run afterwards, which is why the results start from values that the expectations would
        // refuse.
        open(order, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheet(w, 1);
            // Calls are kept only for this head, so a repricing of some other draft would not
            // disturb the count of one expected below.
            for (const QJsonObject &call : procedureCalls(s_server->requests(true), QStringLiteral("UPDATE_TMP_CURRENCY")))
                if (call.value(QStringLiteral("pid")).toInt() == order)
                    repriced << call;
            shownRate = w->PayerSheet(1).rate->Value();
            shownNet = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_custpay_sum_netto"))->Value();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        // The size is asserted and not merely expected, because at(0) on an empty list would abort
        // the program.
        ASSERT_EQ(repriced.size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(repriced.at(0).value(QStringLiteral("pid")).toInt(), order);
        EXPECT_EQ(repriced.at(0).value(QStringLiteral("pcdec")).toInt(), c.decimals);
        EXPECT_DOUBLE_EQ(shownRate, 3);
        EXPECT_DOUBLE_EQ(shownNet, c.shownNet);
        EXPECT_EQ(serverValue(QStringLiteral("select rate from move_temp_head where temp_head_id = %1").arg(order)),
                  QStringLiteral("3"));
        // Compared as text, so the stored number must be exactly 3333 or 3333.33. A longer
        // fraction that merely displays well on the sheet would fail here. The draft has one line,
        // so the query yields a single value.
        EXPECT_EQ(serverValue(QStringLiteral("select curr_netto from move_temp_item where temp_head_id = %1").arg(order)),
                  QLatin1String(c.curr_net));
    }
}

// A draft written as a type-2 voucher comes back with the type-2 prefix chosen and its box
// ticked only where type-2 vouchers are in use.
TEST_F(WorkformDraftsTest, ATypeTwoDraftIsChosenByItsPrefixOnlyWhereTypeTwoVouchersAreInUse)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value, description) "
                             "values (43602, 100, 'vtype_2_service', 'S', 'SZV', '2-es típusú szerviz előtag')"));
    // The voucher mode is a setting of the process and not of the window, so it is put back to
    // false here. Otherwise the second case would leave it switched on for the tests that follow.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 43602"));
        SetListPriceVoucherMode(false);
    });
    // Both drafts are seeded with voucher_listprice 'y', so the mode alone separates the cases.
    // With it off, the marked draft still has to come back under SZ with the box unticked.
    const struct
    {
        bool inUse;
        const char *prefix;
        bool ticked;
    } cases[] = {{false, "SZ", false}, {true, "SZV", true}};
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inUse);
        const int order = c.inUse ? 43603 : 43602;
        const auto cleanup = qScopeGuard([order] { dropOrder(order); });
        // Set before the order is opened, since the prefix list and the box are filled from it
        // while the window reads its drafts.
        SetListPriceVoucherMode(c.inUse);
        seedWorkform(order, site(), 9, {9}, order);
        seedDraft(order, order, 1, 1, 1, {10000},
                  QStringLiteral("update move_temp_head set voucher_listprice = 'y' where temp_head_id = %1").arg(order));
        QString chosen;
        QStringList offered;
        // Starts as the opposite of the expected state, so a lambda that ends before reading the
        // box fails the check.
        bool ticked = !c.ticked;
        open(order, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheet(w, 1);
            TZComboBox *prefixes = w->PayerSheet(1).prefixList;
            chosen = prefixes->currentText();
            // The whole list is collected, because the unused mode must not merely leave SZV
            // unchosen but must not offer it at all. The list also explains a failure in the
            // messages.
            for (int i = 0; i < prefixes->count(); ++i)
                offered << prefixes->itemText(i);
            ticked = w->chk_vt_2->isChecked();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(chosen, QLatin1String(c.prefix)) << offered.join(u',').toStdString();
        EXPECT_EQ(offered.contains(QStringLiteral("SZV")), c.inUse) << offered.join(u',').toStdString();
        EXPECT_EQ(ticked, c.ticked);
    }
}

// A changed line of the insurer's draft has its VAT rounded on the whole invoice; a
// changed line of the customer's draft with a deposit offset on it has the deposit divided
// anew, one without deposits is only read again.
TEST_F(WorkformDraftsTest, AChangedLineRoundsTheInsurersVatAndDividesTheCustomersDeposits)
{
    // The two server calls exclude each other here: the insurer's sheet causes one VAT rounding
    // and no split, the customer's sheet with a deposit one split and no rounding. The last case
    // shows that a customer's draft without a deposit causes neither.
    const struct
    {
        int kind;
        bool deposit;
        int taxRounds, splits;
    } cases[] = {{4, false, 1, 0}, {1, true, 0, 1}, {1, false, 0, 0}};
    int order = 43610;
    login();
    for (const auto &c : cases) {
        ++order;
        SCOPED_TRACE(order);
        const auto cleanup = qScopeGuard([order] { dropOrder(order); });
        seedWorkform(order, site(), 9, {9}, order,
                     c.kind == 4 ? QStringLiteral("update workform set wptype_id = 4 where wkf_id = %1").arg(order)
                                 : QString());
        seedDraft(order, order, c.kind, 1, 1, {10000},
                  c.deposit ? QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                             "description, quantity, price, value, tax_rate, tax_value) values (%1, "
                                             "%2, 20, 90, 'Előleg', -1, 5000, -5000, 27, -1350)")
                                  .arg(order * 10 + 9)
                                  .arg(order)
                            : QString());
        bool modifyOffered = false, dialogShown = false;
        QList<QJsonObject> taxRounds, splits;
        double netAfter = 0;
        open(order, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheet(w, c.kind);
            Tworkform_frm::TPayerSheetView &v = w->PayerSheet(c.kind);
            ASSERT_TRUE(v.items->Active());
            // Offset 1 is the labour line from seedDraft. The current row decides what the modify
            // button works on, so the row is chosen first and the button's state is then worked
            // out by the direct call that follows.
            ASSERT_TRUE(v.items->Locate(QStringLiteral("TEMP_ID"), order * 10 + 1, 0));
            w->make_inv_button_enable();
            modifyOffered = w->btn_modify_invitem->isEnabled();
            // Takes the requests logged while the order was opened and drops them, so that the
            // calls counted later belong to the changed line.
            s_server->requests(true);
            // The handler must stand ready before the click below, because a modal dialog runs
            // inside that click and the test gets no turn until it closes.
            choosertest::OnModal<Tservice_invitem_frm> dialog([&](Tservice_invitem_frm *d) {
                dialogShown = true;
                d->ne_price->SetValue(20000);
                // The price field's exit handler is called directly, in place of leaving the
                // field, so the new price is taken over before OK is pressed.
                d->ne_priceExit();
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
                // When OK refuses the input the dialog stays open. Rejecting it lets the click
                // that opened it return, and the test then fails on its expectations instead of
                // hanging.
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->btn_modify_invitem, Qt::LeftButton);
            const QList<qiro::test::ReferenceServer::Request> sent = s_server->requests(true);
            taxRounds = procedureCalls(sent, QStringLiteral("set_invoice_aut_tax_value"));
            // The first parameter of the split is the draft head. It is wrapped in an object so
            // that both kinds of call can be checked in the same way.
            for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("stock.split_deposit_temp")))
                splits << QJsonObject{{QStringLiteral("head"), p.at(0)}};
            netAfter = w->PayerSheet(c.kind).totals[1][0]->Value();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(modifyOffered) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogShown);
        // The deposit case expects 20000 as well and not 20000 - 5000 = 15000, so the total read
        // here leaves the offset line out.
        EXPECT_DOUBLE_EQ(netAfter, 20000) << "the sheet shows the changed line";
        ASSERT_EQ(taxRounds.size(), c.taxRounds);
        if (c.taxRounds) {
            EXPECT_EQ(taxRounds.at(0).value(QStringLiteral("phead_id")).toInt(), order);
        }
        // The count is asserted in every case, which also proves that no split was sent where 0 is
        // expected. The head is looked at only when there is a call to index.
        ASSERT_EQ(splits.size(), c.splits);
        if (c.splits) {
            EXPECT_EQ(splits.at(0).value(QStringLiteral("head")).toInt(), order);
        }
    }
}

// Dropping the customer's draft forgets its export type and reads the other drafts again:
// a line the server put onto the insurer's draft meanwhile shows.
TEST_F(WorkformDraftsTest, DroppingADraftReadsTheOtherSheetsAgain)
{
    const auto cleanup = qScopeGuard([] { dropOrder(43620); });
    login();
    seedWorkform(43620, site(), 9, {9, 9, 9}, 43620);
    // The customer's draft: its job's line and the job's labour.
    seedDraft(43620, 43620, 1, 1, 1, {10000},
              QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, itemtype, menutype, "
                             "item_no, description, job_id) values (436209, 43620, 8, 8, 1, 0, 'Teszt job', 436201)"));
    // Seeded without lines, because seedDraft begins at the order's first job, 436201, which the
    // customer's draft already holds. The insurer's line is written by hand for job 436202.
    seedDraft(43621, 43620, 4, 1, 1, {});
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, value, tax_rate, tax_value, job_id, witype_id) values (436211, 43621, "
                             "1, 1, 'Munkadíj', 1, 8000, 8000, 27, 2160, 436202, 2)"));
    int insurerRowsBefore = -1, insurerRowsAfter = -1, exportAfter = -1, customerSlot = -1;
    open(43620, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The insurer's sheet is counted first, so the later count of two can be set against a
        // known one. An inactive dataset counts as 0 rows.
        showSheet(w, 4);
        insurerRowsBefore = w->PayerSheet(4).items->Active() ? w->PayerSheet(4).items->RecordCount() : 0;
        showSheet(w, 1);
        // Given a value of its own, so that the 0 expected after the drop is a real change and not
        // an export type that was empty from the start.
        w->PayerSheet(1).exportType->SetKeyValue(1);
        // Written behind the window's back while it is open. The window can learn of this line
        // only by reading the insurer's draft again.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, price, value, tax_rate, tax_value, job_id, witype_id) values "
                                 "(436212, 43621, 1, 2, 'Munkadíj', 1, 8000, 8000, 27, 2160, 436203, 2)"));
        // The current row is the job's own line and not its labour line. Deleting from there is
        // expected to take the labour along and, with nothing left on the draft, the head too, as
        // the count at the end shows.
        ASSERT_TRUE(w->PayerSheet(1).items->Locate(QStringLiteral("TEMP_ID"), 436209, 0));
        w->make_inv_button_enable();
        ASSERT_TRUE(w->btn_delete_invitem->isEnabled());
        QTest::mouseClick(w->btn_delete_invitem, Qt::LeftButton);
        customerSlot = w->State().sheets[1].tempHeadId;
        exportAfter = w->PayerSheet(1).exportType->KeyValue().toInt();
        // Counted without going back to the insurer's page, so the second row comes from the
        // reading that the drop itself caused and not from a page change.
        insurerRowsAfter = w->PayerSheet(4).items->Active() ? w->PayerSheet(4).items->RecordCount() : 0;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(customerSlot, 0);
    EXPECT_EQ(exportAfter, 0) << "the customer's export type is cleared with its draft";
    EXPECT_EQ(insurerRowsBefore, 1);
    EXPECT_EQ(insurerRowsAfter, 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = 43620")),
              QStringLiteral("0"));
}

// A new customer draft is written only for a partner whose tax data allow invoicing: a
// company without a tax number is refused with its message and nothing is written.
TEST_F(WorkformDraftsTest, ANewDraftIsRefusedForACompanyWithoutATaxNumber)
{
    // The company and the order set-up are the same in both cases. The tax number alone decides
    // between a refusal with no head and one head written.
    const struct
    {
        int order;
        const char *taxNumber;
        int heads;
    } cases[] = {{43631, "", 0}, {43632, "12345678-2-13", 1}};
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from customer where cus_id = 43630")); });
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_firm_flg, cus_postcode) values (43630, "
                             "'Kovács és Társa Kft.', 'C', '6720')"));
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        // The head of the second case is written by the window under an id of the server's
        // choosing, and dropOrder finds it through the order.
        const auto cleanup = qScopeGuard([&c] { dropOrder(c.order); });
        serverSql(QStringLiteral("update customer set cus_cessnum = '%1' where cus_id = 43630").arg(QLatin1String(c.taxNumber)));
        seedWorkform(c.order, site(), 9, {9}, c.order,
                     QStringLiteral("update workform set payer = 43630 where wkf_id = %1").arg(c.order));
        // The messages pile up over the cases. Without this mark the second case would still see
        // the refusal from the first one, with the company's name in it, and fail.
        const qsizetype before = dialogs.messages().size();
        open(c.order, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheet(w, 1);
            // The button stays enabled for the company without a tax number as well. The refusal
            // comes from the click and not from a disabled button.
            ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        });
        ASSERT_TRUE(m_shown);
        const QString shown = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = %1 and "
                                             "service_type = 1")
                                  .arg(c.order)),
                  QString::number(c.heads))
            << shown.toStdString();
        // Checked in both directions: the refusal must name the company, and the accepted case
        // must not mention it.
        EXPECT_EQ(shown.contains(QStringLiteral("Kovács és Társa Kft.")), c.heads == 0) << shown.toStdString();
    }
}

// Drafts read back show their partner's address (the customer's invoice address, the
// gatherer's shipment address with its service product type), the customer's invoice is
// due by its pay type's days and takes the order's export type when it names none, and an
// Austrian customer's draft is an EU sale to a foreign partner.
TEST_F(WorkformDraftsTest, ADraftReadBackShowsItsPartnersAddressAndIsDueByItsPayType)
{
    const auto restore = qScopeGuard([] {
        dropOrder(43640);
        serverSql(QStringLiteral("delete from customer where cus_id = 43640"));
    });
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                             "country_code_id) values (43640, 'Gruber Anna', '1010', 'Wien', 'Kärntner Straße 12.', 2)"));
    login();
    // The order holds export type 2 while its customer draft below is given a null pexport, so a 2
    // on the sheet can only have come from the order.
    seedWorkform(43640, site(), 9, {9, 9}, 43640,
                 QStringLiteral("update workform set export_type = 2 where wkf_id = 43640"));
    seedDraft(43640, 43640, 1, 1, 1, {10000},
              QStringLiteral("update move_temp_head set customer = 43640, paytype_id = 2, pexport = null where "
                             "temp_head_id = 43640"));
    // A head without lines is enough for the address and the product type. The product type
    // travels in variable_symbol, and the update also moves the draft from seedDraft's customer 2
    // to the Austrian one.
    seedDraft(43641, 43640, 2, 1, 1, {},
              QStringLiteral("update move_temp_head set customer = 43640, variable_symbol = 'Személyautó' where "
                             "temp_head_id = 43641"));
    QString invoiceAddress, shipmentAddress, productLine;
    QDate created, due;
    // The two start values differ from each other and from the expected 2, so neither check can
    // pass on a value that was not read.
    int orderExport = -1, sheetExport = -2;
    QString gathererProductLine;
    bool eu = false, foreign = false;
    open(43640, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showSheet(w, 1);
        const Tworkform_frm::TPayerSheetView &custpay = w->PayerSheet(1);
        invoiceAddress = custpay.address->toPlainText();
        // Read while the customer's sheet is in front: the gatherer's address has to be filled
        // when the drafts are read, not when its own page is shown.
        shipmentAddress = w->PayerSheet(2).address->toPlainText();
        productLine = w->e_gatherer_product_line->text();
        gathererProductLine = w->State().gathererProductLine;
        created = WfDateTime(w->PayerSheet(1).creDate, nullptr).date();
        due = WfDateTime(w->PayerSheet(1).deadline, nullptr).date();
        orderExport = w->dbc_export_type->KeyValue().toInt();
        sheetExport = custpay.exportType->KeyValue().toInt();
        eu = w->State().euPartner;
        foreign = w->State().foreignPartner;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const QString address = QStringLiteral("Gruber Anna\n1010 Wien\nKärntner Straße 12.");
    EXPECT_EQ(invoiceAddress, address);
    EXPECT_EQ(shipmentAddress, address);
    EXPECT_EQ(productLine, QStringLiteral("Személyautó"));
    EXPECT_EQ(gathererProductLine, QStringLiteral("Személyautó"));
    ASSERT_TRUE(created.isValid());
    // Measured from the create date shown on the sheet and not from a fixed day: a sheet created
    // on 15 December is due on 23 December.
    EXPECT_EQ(created.daysTo(due), 8) << "the transfer of 8 days";
    EXPECT_EQ(orderExport, 2);
    EXPECT_EQ(sheetExport, 2) << "the order's export type";
    EXPECT_TRUE(eu);
    EXPECT_TRUE(foreign);
}

// The customer's currency changed to one with a rate re-prices the draft; one without a
// rate for the day gives back the currency the sheet had; the gatherer's date moved to a
// day of another rate re-prices its draft at that rate.
TEST_F(WorkformDraftsTest, AChangedCurrencyOrDateRepricesTheDraftOrIsUndone)
{
    const auto restore = qScopeGuard([] {
        dropOrder(43650);
        serverSql(QStringLiteral("delete from rate where rate_id in (43650, 43651)"));
        serverSql(QStringLiteral("delete from currency where currency_id in (43650, 43651)"));
    });
    // The first currency gets two rates below and the second one none, which is what makes the
    // change to 43651 impossible to price.
    serverSql(QStringLiteral("insert into currency (currency_id, iso_code, name, dec, tax_dec) values (43650, 'XTA', "
                             "'Teszt A', 2, 2), (43651, 'XTB', 'Teszt B', 2, 2)"));
    // The drafts keep their performance day when they are read: its rate is 4, an older one 5.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (43650, 43650, "
                             "'2026-12-15 00:00:00', 4), (43651, 43650, '2026-01-05 00:00:00', 5)"));
    login();
    seedWorkform(43650, site(), 9, {9, 9}, 43650);
    seedDraft(43650, 43650, 1, 1, 1, {10000});
    // Stored at the rate of 4, so its 8000 stand as 2000 in the currency until the date is moved.
    seedDraft(43651, 43650, 2, 43650, 4, {8000});
    struct
    {
        int currency = 0;
        double rate = 0, net = 0;
    } foreign, noRate;
    QList<QJsonObject> customerRepriced, undoneRepriced, gathererRepriced;
    open(43650, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showSheet(w, 1);
        Tworkform_frm::TPayerSheetView &custpay = w->PayerSheet(1);
        // Drops the calls made while the drafts were read. Each later reading of the log then
        // holds the effect of one change only.
        s_server->requests(true);
        custpay.currency->SetKeyValue(43650);
        customerRepriced = procedureCalls(s_server->requests(true), QStringLiteral("UPDATE_TMP_CURRENCY"));
        foreign = {custpay.currency->KeyValue().toInt(), custpay.rate->Value(), custpay.totals[3][0]->Value()};
        // The sheet is in 43650 at this point, so that is the currency it must fall back to, not
        // the home currency the draft was seeded with. Rate 4 and net 2500 have to stay, and no
        // repricing may be sent for the attempt.
        custpay.currency->SetKeyValue(43651);
        undoneRepriced = procedureCalls(s_server->requests(true), QStringLiteral("UPDATE_TMP_CURRENCY"));
        noRate = {custpay.currency->KeyValue().toInt(), custpay.rate->Value(), custpay.totals[3][0]->Value()};
        // The gatherer's date is moved back to a day of the older rate.
        showSheet(w, 2);
        TZDateEdit *date = w->PayerSheet(2).creDate;
        // The date takes effect when the field is left. Focus therefore goes in first, and later
        // to the grid, with events processed after each move, or the repricing would not have
        // happened when the log is read.
        date->setFocus();
        QCoreApplication::processEvents();
        // The day after the older rate's own date, so the rate must be found as the latest one up
        // to that day and not by an equal date. The empty QTime makes it midnight.
        WfSetDate(date, QDateTime(QDate(2026, 1, 6), QTime()));
        w->PayerSheet(2).grid->setFocus();
        QCoreApplication::processEvents();
        gathererRepriced = procedureCalls(s_server->requests(true), QStringLiteral("UPDATE_TMP_CURRENCY"));
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(customerRepriced.size(), 1);
    EXPECT_EQ(customerRepriced.at(0).value(QStringLiteral("pid")).toInt(), 43650);
    EXPECT_DOUBLE_EQ(customerRepriced.at(0).value(QStringLiteral("prate")).toDouble(), 4);
    EXPECT_EQ(foreign.currency, 43650);
    EXPECT_DOUBLE_EQ(foreign.rate, 4);
    EXPECT_DOUBLE_EQ(foreign.net, 2500) << "10000 at the rate of 4";
    EXPECT_TRUE(undoneRepriced.isEmpty());
    EXPECT_EQ(noRate.currency, 43650) << "the currency the sheet had";
    EXPECT_DOUBLE_EQ(noRate.rate, 4);
    EXPECT_DOUBLE_EQ(noRate.net, 2500);
    ASSERT_EQ(gathererRepriced.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(gathererRepriced.at(0).value(QStringLiteral("pid")).toInt(), 43651);
    EXPECT_DOUBLE_EQ(gathererRepriced.at(0).value(QStringLiteral("prate")).toDouble(), 5);
    // 8000 at the rate of 5 is 1600, against the 2000 seeded at 4.
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto from move_temp_item where temp_head_id = 43651")),
              QStringLiteral("1600"));
}

// The order's overhead-material percentage travels on its customer draft and the insurer's
// casco on its draft: read back into the header and the insurance kind, and written again
// as the window holds them when it is left, so the next reading keeps them.
TEST_F(WorkformDraftsTest, TheOverheadAndTheCascoKindComeBackWithTheirDrafts)
{
    const auto restore = qScopeGuard([] { dropOrder(43660); });
    login();
    // The order's own values differ from those on the drafts on purpose: 3 against 12.5 percent,
    // and a casco_flag against the insurer draft's casco 'y'. The first opening shows which side
    // wins.
    seedWorkform(43660, site(), 9, {9, 9}, 43660,
                 QStringLiteral("update workform set overhead_percent = 3, casco_flag = 'O' where wkf_id = 43660"));
    seedDraft(43660, 43660, 1, 1, 1, {10000},
              QStringLiteral("update move_temp_head set discount_s = '12.5' where temp_head_id = 43660"));
    seedDraft(43661, 43660, 4, 1, 1, {20000},
              QStringLiteral("update move_temp_head set casco = 'y' where temp_head_id = 43661"));
    // Gives one text for both heads, as type:percentage:casco, with a dash for null. The ordered
    // subquery puts the customer's head (1) before the insurer's (4), so the text can be compared
    // whole.
    const auto heads = [] {
        return serverValue(QStringLiteral("select group_concat(service_type || ':' || coalesce(discount_s, '-') || ':' "
                                          "|| coalesce(casco, '-'), ' ') from (select * from move_temp_head where "
                                          "original_id = 43660 order by service_type)"));
    };
    struct Shown
    {
        double overhead = -1, fordOverhead = -1;
        bool casco = false, obligatory = false;
    };
    // The values are taken before change runs, so the result tells what the drafts brought back
    // and not what the test then set. The change itself is written when the window is left, so
    // heads() may be asked once this has returned.
    const auto shownOnEntry = [&](const std::function<void(Tworkform_frm *)> &change) {
        Shown shown;
        open(43660, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheet(w, 1);
            shown.overhead = w->e_overhead->Value();
            shown.fordOverhead = w->e_overhead_1->Value();
            shown.casco = w->chk_casco->isChecked();
            shown.obligatory = w->chk_obligatory->isChecked();
            if (change)
                change(w);
        });
        // An ASSERT would not compile here, since it returns without a value and this lambda
        // returns a Shown.
        EXPECT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        return shown;
    };
    const Shown first = shownOnEntry([](Tworkform_frm *w) {
        // Another percentage and the obligatory insurance before the order is left.
        w->e_overhead->SetValue(7.25);
        // Ticking the obligatory insurance must take the tick off casco. The insurer's head then
        // loses its 'y' and shows a dash, and the next opening finds casco unticked.
        w->chk_obligatory->setChecked(true);
    });
    EXPECT_DOUBLE_EQ(first.overhead, 12.5) << "the customer draft's percentage over the order's 3";
    EXPECT_DOUBLE_EQ(first.fordOverhead, 12.5);
    EXPECT_TRUE(first.casco);
    EXPECT_FALSE(first.obligatory);
    EXPECT_EQ(heads(), QStringLiteral("1:7.25:- 4:0:-"));
    const Shown second = shownOnEntry([](Tworkform_frm *w) { w->chk_casco->setChecked(true); });
    EXPECT_DOUBLE_EQ(second.overhead, 7.25);
    EXPECT_FALSE(second.casco);
    EXPECT_TRUE(second.obligatory);
    // Only the casco part differs from the text after the first opening. The 7.25 was not touched
    // in the second one, so it has survived a full round of reading and writing.
    EXPECT_EQ(heads(), QStringLiteral("1:7.25:- 4:0:y"));
}

// The customer's button reads the drafts back with only the customer's sheet set back: the
// insurer's memo typed meanwhile stays, while entering the page sets every sheet back.
TEST_F(WorkformDraftsTest, TheCustomersButtonSetsBackOnlyTheCustomersSheet)
{
    const auto restore = qScopeGuard([] { dropOrder(43662); });
    login();
    seedWorkform(43662, site(), 9, {9, 9}, 43662);
    QString insurerMemo, customerMemo;
    int customerHeads = 0;
    open(43662, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showSheet(w, 1);
        // Typed into a sheet that has no draft behind it, so the text exists only in the widget.
        // Had the button set this sheet back, nothing could restore it.
        w->PayerSheet(4).memo->setPlainText(QStringLiteral("Kárszám: 2026/118"));
        w->PayerSheet(1).memo->setPlainText(QStringLiteral("Ügyfél kérésére"));
        ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        customerHeads = w->State().sheets[1].tempHeadId > 0 ? 1 : 0;
        insurerMemo = w->PayerSheet(4).memo->toPlainText();
        customerMemo = w->PayerSheet(1).memo->toPlainText();
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(customerHeads, 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(insurerMemo, QStringLiteral("Kárszám: 2026/118"));
    // The customer's sheet is set back by the click, so its memo survives only because the head
    // was written with it before the reading.
    EXPECT_EQ(customerMemo, QStringLiteral("Ügyfél kérésére")) << "read back from the head written with it";
    EXPECT_EQ(serverValue(QStringLiteral("select memo from move_temp_head where original_id = 43662 and "
                                         "service_type = 1")),
              QStringLiteral("Ügyfél kérésére"));
}

// The dates chosen on the customer's sheet are the draft's: its button writes the head and
// reads it back with them, the save on leaving writes them again, and the next opening shows
// them instead of the day of reading.
TEST_F(WorkformDraftsTest, TheDatesChosenOnTheCustomersSheetStayWithItsDraft)
{
    const auto restore = qScopeGuard([] { dropOrder(43690); });
    login();
    seedWorkform(43690, site(), 9, {9, 9}, 43690);
    // Taken from the program's clock and not from the system's, so that the days agree with what
    // the window itself calls today.
    const QDate today = qiro::ClockToday();
    // Three different days, none of them today: with today at 15 December they are the 9th, 11th
    // and 10th. A date that was reset, or mixed up with another field, therefore shows.
    const QDate created = today.addDays(-6), performed = today.addDays(-4), vatDay = today.addDays(-5);
    struct Dates
    {
        QDate created, performed, vat;
    };
    const auto shown = [](Tworkform_frm *w) {
        const Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        const auto day = [](TZDateEdit *edit) { return WfDateTime(edit, nullptr).date(); };
        return Dates{day(v.creDate), day(v.performDate), day(v.vatDate)};
    };
    const auto stored = [] {
        return serverValue(QStringLiteral("select substr(cre_date, 1, 10) || ' ' || substr(perform_date, 1, 10) || "
                                          "' ' || substr(vat_date, 1, 10) from move_temp_head where original_id = "
                                          "43690 and service_type = 1"));
    };
    // Joined in the order stored() selects them: created, performed, VAT day. Both sides are plain
    // ISO days, as the query cuts the time off.
    const QString chosen = QStringList{created.toString(Qt::ISODate), performed.toString(Qt::ISODate),
                                       vatDay.toString(Qt::ISODate)}
                               .join(u' ');
    Dates afterButton;
    open(43690, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showSheet(w, 1);
        const Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        // A precondition of the test: with the create date locked, the dates set below would say
        // nothing about what a user can choose.
        ASSERT_FALSE(v.creDate->SoftDisabled()) << "the site lets the create date be chosen";
        WfSetDate(v.creDate, QDateTime(created, QTime()));
        WfSetDate(v.performDate, QDateTime(performed, QTime()));
        WfSetDate(v.vatDate, QDateTime(vatDay, QTime()));
        ASSERT_TRUE(w->btn_custpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        // Without a head the dates would still stand in the fields untouched and the checks would
        // pass for the wrong reason.
        ASSERT_GT(w->State().sheets[1].tempHeadId, 0) << dialogs.messages().join(u'|').toStdString();
        afterButton = shown(w);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(afterButton.created, created) << "read back from the head, not set to today";
    EXPECT_EQ(afterButton.performed, performed);
    EXPECT_EQ(afterButton.vat, vatDay);
    EXPECT_EQ(stored(), chosen) << "the save on leaving wrote the chosen dates again";
    Dates reopened;
    // A new window has nothing but the stored head to fill its dates from. Leaving it saves once
    // more, so the stored days are compared again at the end.
    open(43690, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showSheet(w, 1);
        reopened = shown(w);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(reopened.created, created);
    EXPECT_EQ(reopened.performed, performed);
    EXPECT_EQ(reopened.vat, vatDay);
    EXPECT_EQ(stored(), chosen);
}

} // namespace
