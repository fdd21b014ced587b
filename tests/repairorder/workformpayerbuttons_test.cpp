// The payer buttons of a repair order against the reference server: the customer's button
// settles the importer's limitation of the personal data first where the site asks for
// it, and invoices the order in its own currency at the day's rate; the insurer's button
// has the deposits offset on its draft divided anew.

#include "workformfixture.h"
#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "crm/importerpdp.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"

#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QScopeGuard>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// Tests share one shape. Rows are put on the server, open() runs a callback with the form shown,
// the callback copies what it sees into locals of the test, and the expectations read those locals
// and the server afterwards. An ASSERT inside the callback leaves only the callback, so the test
// body checks m_shown or the copied values again. The index of PayerSheet matches service_type in
// move_temp_head: 1 is the customer, 2 the gatherer, 4 the insurer and 6 the own account.
class WorkformPayerButtonsTest : public WorkformSuite
{
protected:
    // GoogleTest builds a new fixture object for each test, so the registration is repeated before
    // each test body, after the base class has done its own preparation.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // Brings up the page with the payer buttons. Pending events are then run, so that what the
    // page change has queued is done before a test types or clicks.
    static void showToInvoice(Tworkform_frm *w)
    {
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
    }
};

// The limitation window is rejected here, yet the job is still expected to leave the list to
// divide: closing the window does not stop the invoicing.
TEST_F(WorkformPayerButtonsTest, TheImportersLimitationIsSettledBeforeTheCustomerIsInvoiced)
{
    // The row takes the order's number as its param_id, so the guard can remove exactly this row.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                             "values (13996, 100, 'customer_pdp_ask_for_importer_pdp_limitationt_before_invoicing_in_"
                             "workshop', 'F', 'y', 'Importőri korlátozás számlázás előtt')"));
    // The guard also runs when a failed ASSERT leaves the test early. It is set before the user's
    // right is inserted; deleting a right that is not there yet changes no rows.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 13996"));
        // The right is found by function code and user name, because its insert gives it no id to
        // delete by.
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'importer_pdp_limitation_edit' "
                                 "and user_id in (select user_id from users where username = 'nagyb')"));
    });
    // The parameter asks for the limitation and the right lets the user edit it. Both are stored
    // before login(), so the session starts with them in place.
    serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'importer_pdp_limitation_edit' from users "
                             "where username = 'nagyb'"));
    login();
    seedWorkform(13996, site(), 9, {9}, 996);
    QString asked, number;
    // The expected value of both counters is 0, so they start at -1: a callback that never got
    // that far cannot pass as a success.
    int onDraftWhenAsked = -1, toDivide = -1;
    open(13996, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        number = w->e_wkf_number->text().trimmed();
        // The handler is set up before the click, because a modal window holds the click until it
        // is closed. Everything the test wants from the window has to be read inside the handler.
        choosertest::OnModal<Timporter_pdp_limitation_show_frm> limitation([&](Timporter_pdp_limitation_show_frm *f) {
            asked = f->e_ref[pdpRepairOrder]->text();
            // Counted while the window is still open, so 0 means that no draft head was written
            // before the question was put.
            onDraftWhenAsked = serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = "
                                                          "13996"))
                                   .toInt();
            f->reject();
        });
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        // A list that is not open counts as 0, the same as a list whose jobs have all been
        // divided.
        toDivide = w->q_jobstodivide->Active() ? w->q_jobstodivide->RecordCount() : 0;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(number.isEmpty());
    // The limitation's reference edit holds as much of the number as its field takes.
    EXPECT_TRUE(!asked.isEmpty() && number.startsWith(asked)) << asked.toStdString();
    EXPECT_EQ(onDraftWhenAsked, 0) << "asked before anything is written";
    EXPECT_EQ(toDivide, 0) << dialogs.messages().join(u'|').toStdString();
}

// The limitation is asked for once: an order that has one is invoiced without the window.
TEST_F(WorkformPayerButtonsTest, AnOrderWhoseLimitationIsStoredIsInvoicedWithoutAskingAgain)
{
    // The same switch as in the test above under another param_id, so each test removes only the
    // row it added.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                             "values (13994, 100, 'customer_pdp_ask_for_importer_pdp_limitationt_before_invoicing_in_"
                             "workshop', 'F', 'y', 'Importőri korlátozás számlázás előtt')"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 13994"));
        // The limitation is inserted later, inside the callback, but its removal is arranged here,
        // so it goes even if the callback stops halfway.
        serverSql(QStringLiteral("delete from importer_pdp_limitation where id = 13994"));
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'importer_pdp_limitation_edit' "
                                 "and user_id in (select user_id from users where username = 'nagyb')"));
    });
    serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'importer_pdp_limitation_edit' from users "
                             "where username = 'nagyb'"));
    login();
    seedWorkform(13994, site(), 9, {9}, 994);
    // Starts at the failing value: only a handler that really reports no window can turn it to
    // false.
    bool asked = true;
    int drafts = -1;
    open(13994, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        // Stored only once the form is open, because the row needs the order's number and that is
        // read from the form's own edit.
        serverSql(QStringLiteral("insert into importer_pdp_limitation (id, guid, pdp_hide_customer_data, "
                                 "repair_order_id, repair_order_number) values (13994, 'A13994', 'y', 13994, '") +
                  w->e_wkf_number->text().trimmed() + QStringLiteral("')"));
        // No window is expected, but if one came it would be rejected, so the click could return
        // and answered() would report it.
        choosertest::OnModal<Timporter_pdp_limitation_show_frm> limitation(
            [](Timporter_pdp_limitation_show_frm *f) { f->reject(); }, 2000);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        asked = limitation.answered();
        // One head shows that the click went through to a draft; the missing window alone would
        // also fit a click that did nothing.
        drafts = serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 13994")).toInt();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(asked);
    EXPECT_EQ(drafts, 1) << dialogs.messages().join(u'|').toStdString();
}

// The customer's default currency and a rate for today are both changed on the server, then looked
// for twice: on the customer's sheet and in the stored draft head.
TEST_F(WorkformPayerButtonsTest, TheCustomersInvoiceIsInTheOrdersCurrencyAtTheDaysRate)
{
    // A missing default currency is read as 0, so that the guard can tell it from a real one. For
    // example, an empty field gives "0" and is put back as null, while "3" is put back as 3.
    const QString before =
        serverValue(QStringLiteral("select coalesce(c.def_currency, 0) from customer c where c.cus_id = 2"));
    // The old value is captured by copy, and the guard is set before the update, so the customer
    // gets its currency back however the test ends.
    const auto restore = qScopeGuard([before] {
        serverSql(QStringLiteral("update customer set \"def_currency\" = %1 where cus_id = 2")
                      .arg(before == u"0" ? QStringLiteral("null") : before));
        serverSql(QStringLiteral("delete from rate where rate_id = 13997"));
    });
    serverSql(QStringLiteral("update customer set \"def_currency\" = 2 where cus_id = 2"));
    // trunc(SYSDATE) is today without the time of day, which makes this the rate of the day for
    // currency 2.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (13997, 2, "
                             "trunc(SYSDATE), 410.5)"));
    login();
    seedWorkform(13997, site(), 9, {9}, 997);
    int currency = -1;
    double rate = -1;
    open(13997, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        currency = w->PayerSheet(1).currency->KeyValue().toInt();
        rate = w->PayerSheet(1).rate->Value();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(currency, 2) << dialogs.messages().join(u'|').toStdString();
    // 410.5 has an exact binary form, so reading it through the control adds no rounding of its
    // own.
    EXPECT_DOUBLE_EQ(rate, 410.5);
    // Currency and rate are joined into one string, so a single comparison covers both, and a
    // draft with the right currency but another rate fails.
    EXPECT_EQ(serverValue(QStringLiteral("select currency_id || '|' || rate from move_temp_head where original_id = "
                                         "13997 and service_type = 1")),
              QStringLiteral("2|410.5"));
}

// The insurer's draft with a deposit offset on it: the next job put onto it has the
// deposits divided anew; a draft without deposits is only read again.
TEST_F(WorkformPayerButtonsTest, TheInsurersDepositsAreDividedAgainAfterAJob)
{
    login();
    // Two jobs are seeded because the button is pressed twice: the first press makes the draft,
    // the second puts another job onto it. The last argument is SQL that turns the order into type
    // 4, the one the insurer's button is tested with.
    seedWorkform(13998, site(), 9, {9, 9}, 998, QStringLiteral("update workform set wptype_id = 4 where wkf_id = 13998"));
    QList<int> splitsAfterFirst, splitsAfterSecond;
    int head = 0;
    // Goes through the requests the server has logged and collects the first parameter of each
    // stock.split_deposit_temp call, which is the draft head whose deposits are divided.
    const auto splits = [] {
        QList<int> heads;
        for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(true), QStringLiteral("stock.split_deposit_temp")))
            heads << p.at(0).toInt();
        return heads;
    };
    open(13998, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_TRUE(w->btn_inspay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        typeInto(w->PayerSheet(4).prefix, QStringLiteral("SZ"));
        // The result is dropped on purpose: requests logged while the form was opening must not
        // count towards the first press.
        s_server->requests(true);
        QTest::mouseClick(w->btn_inspay, Qt::LeftButton);
        splitsAfterFirst = splits();
        // The head's id exists only after the first press. It is needed to hang the deposit on the
        // same draft, and later to check which head was divided.
        head = w->State().sheets[4].tempHeadId;
        ASSERT_GT(head, 0) << dialogs.messages().join(u'|').toStdString();
        // The deposit is a negative line: -1 times 10000 gives -10000, and 27 percent tax on that
        // gives -2700. It has no job_id, so the count of jobs at the end passes over it.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, price, value, tax_rate, tax_value) values (139981, %1, 20, 90, 'Előleg', "
                                 "-1, 10000, -10000, 27, -2700)")
                      .arg(head));
        w->gd_jobstodivide->setFocus();
        QTest::mouseClick(w->btn_inspay, Qt::LeftButton);
        splitsAfterSecond = splits();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(splitsAfterFirst.isEmpty()) << "no deposit on the draft yet";
    // List equality also checks the length, so this asks for exactly one division, made for this
    // head.
    EXPECT_EQ(splitsAfterSecond, QList<int>{head}) << dialogs.messages().join(u'|').toStdString();
    // Two distinct jobs show that the second press added its job to the same head instead of
    // starting another draft.
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct t.job_id) from move_temp_item t where t.temp_head_id = "
                                         "%1 and t.job_id is not null")
                              .arg(head)),
              QStringLiteral("2"));
}

// A draft line the price check wants looked at: reading the drafts tells so and the
// customer's grid stands on it.
TEST_F(WorkformPayerButtonsTest, ADraftLineToCheckIsToldAndTheGridStandsOnIt)
{
    // The order is opened twice. The first time makes the draft, then one of its lines is marked
    // on the server, and the second time reads the marked draft back.
    login();
    seedWorkform(13999, site(), 9, {9}, 999);
    int head = 0;
    open(13999, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        head = w->State().sheets[1].tempHeadId;
    });
    ASSERT_GT(head, 0) << dialogs.messages().join(u'|').toStdString();
    // An empty answer turns into 0 through toInt(), which the assertion below catches before the
    // update runs with a useless id.
    const int line = serverValue(QStringLiteral("select temp_id from move_temp_item where temp_head_id = %1 and "
                                                "witype_id = 2")
                                     .arg(head))
                         .toInt();
    ASSERT_GT(line, 0);
    serverSql(QStringLiteral("update move_temp_item set verify = 2 where temp_id = %1").arg(line));
    // Messages pile up over the whole test. The count taken here lets mid(before) keep only those
    // of the second opening.
    const qsizetype before = dialogs.messages().size();
    int current = -1, firstRow = -1;
    open(13999, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        // With a single line the grid would stand on it anyway, so more than one is required for
        // the position to prove anything.
        ASSERT_TRUE(v.items->Active() && v.items->RecordCount() > 1);
        // FieldByName gives the line the cursor stands on, ValueAt(0, ...) the first line of the
        // list. The test needs the two to differ.
        current = v.items->FieldByName(QStringLiteral("TEMP_ID"))->Value().toInt();
        firstRow = v.items->ValueAt(0, v.items->FindField(QStringLiteral("TEMP_ID"))).toInt();
    });
    const QString shown = dialogs.messages().mid(before).join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("ellenőrizendő"))) << shown.toStdString();
    EXPECT_EQ(current, line);
    EXPECT_NE(firstRow, line) << "the line to check is not the first";
}

// A customer's draft dated before today whose part the store could not have issued then:
// Generate Bills is refused by the stores' check, the sheet stands on that line and
// nothing is invoiced.
TEST_F(WorkformPayerButtonsTest, ABackdatedDraftIsCheckedForWhatTheStoresHadThen)
{
    login();
    // Set before the insert, so the article is removed even if a later step fails.
    const auto cleanup = qScopeGuard([] { serverSql(QStringLiteral("delete from article where art_id = 13988")); });
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, storeprice) values (13988, "
                             "'T-13988', 'Vízpumpa', 12000)"));
    // The extra SQL adds a part line, type 1, to the seeded job. Job ids are the order's id
    // followed by the job's place, so the first job of 13988 is 139881. The article has to exist
    // before this line refers to it.
    seedWorkform(13988, site(), 9, {9}, 988,
                 QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, art_number, description, "
                                "quantity, price, discount, tax_rate, item_no, wkstat_id) values (1398812, 139881, 1, "
                                "13988, 'T-13988', 'Vízpumpa', 2, 15000, 0, 27, 2, 8)"));
    // Both start at -1 and would match if the callback stopped early; the failed ASSERT inside it
    // and the check that a message was shown cover that case.
    int current = -1, partLine = -1;
    bool stillOnSheets = false;
    QString shown;
    open(13988, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        ASSERT_TRUE(v.items->Locate(QStringLiteral("WITYPE_ID"), 1, 0)) << dialogs.messages().join(u'|').toStdString();
        partLine = WfField(v.items, "TEMP_ID").toInt();
        // The cursor is moved away again, so that finding it on the part line after the press is
        // not a leftover of the Locate above.
        v.items->First();
        // A pay type is chosen only where the sheet has none, so that its absence is not what
        // holds the invoice back.
        if (v.payType->KeyValue().toInt() <= 0)
            v.payType->SetKeyValue(1);
        // Issued and performed yesterday.
        const QDateTime yesterday = QDateTime(qiro::ClockToday().addDays(-1), QTime(10, 0));
        // All three dates get yesterday at 10:00, counted from the program's clock. If today is 10
        // March, they show 9 March and the deadline below becomes 17 March.
        for (TZDateEdit *date : {v.creDate, v.performDate, v.vatDate})
            WfSetDate(date, yesterday);
        WfSetDate(v.deadline, yesterday.addDays(8));
        ASSERT_TRUE(w->btn_szamlaz->isEnabled());
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        shown = dialogs.messages().mid(before).join(u'|');
        current = WfField(v.items, "TEMP_ID").toInt();
        // Both levels are checked: the outer page must still be the one to invoice, and the inner
        // one the customer's sheet.
        stillOnSheets = w->PageControl1->currentWidget() == w->ts_toinvoice &&
                        w->pg_jobs_to_inv->currentWidget() == v.page;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(shown.isEmpty()) << "the stores' check tells what it found";
    EXPECT_EQ(current, partLine) << shown.toStdString();
    EXPECT_TRUE(stillOnSheets);
    // The message and the cursor show only what the user sees; this shows that no invoice was
    // stored for the order.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 13988")), QStringLiteral("0"));
}

// With type-2 vouchers in use the customer's prefixes offer the type-2 one after the
// default; the first stays chosen and the draft is not a type-2 voucher.
TEST_F(WorkformPayerButtonsTest, TheCustomersPrefixesOfferTheTypeTwoVoucher)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value, description) "
                             "values (43301, 100, 'vtype_2_service', 'S', 'SZ2', '2-es típusú szerviz bizonylat')"));
    // The voucher mode outlives the form and this test, so the old value is kept and put back by
    // the guard.
    const bool mode = ListPriceVoucherMode();
    const auto restore = qScopeGuard([mode] {
        SetListPriceVoucherMode(mode);
        serverSql(QStringLiteral("delete from system_params where param_id = 43301"));
    });
    login();
    // The parameter with the prefix stays in place for both passes and only the mode changes, so a
    // difference in the list comes from the mode. Each pass has its own order, 43301 and 43302, so
    // the drafts of the first do not reach the second.
    for (const bool typeTwo : {true, false}) {
        SCOPED_TRACE(typeTwo);
        const int id = typeTwo ? 43301 : 43302;
        SetListPriceVoucherMode(typeTwo);
        seedWorkform(id, site(), 9, {9}, id - 43000);
        QStringList prefixes;
        int chosen = -1;
        bool typeTwoBox = true;
        open(id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            // Ticked by hand before the press, so that finding it clear afterwards is the work of
            // the press and not just its starting state.
            w->chk_vt_2->setChecked(true);
            QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
            QComboBox *list = w->PayerSheet(1).prefixList;
            for (int i = 0; i < list->count(); ++i)
                prefixes << list->itemText(i);
            chosen = list->currentIndex();
            typeTwoBox = w->chk_vt_2->isChecked();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        ASSERT_FALSE(prefixes.isEmpty());
        EXPECT_NE(prefixes.first(), QStringLiteral("SZ2"));
        EXPECT_EQ(prefixes.size(), typeTwo ? 2 : 1) << prefixes.join(u',').toStdString();
        EXPECT_EQ(prefixes.contains(QStringLiteral("SZ2")), typeTwo);
        EXPECT_EQ(chosen, 0);
        EXPECT_FALSE(typeTwoBox);
        // max() over nulls is null and becomes "-", so "1|-" means one customer head with no
        // voucher_listprice set.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || coalesce(max(voucher_listprice), '-') from "
                                             "move_temp_head where original_id = %1 and service_type = 1")
                                  .arg(id)),
                  QStringLiteral("1|-"));
    }
}

// The gatherer's draft is bound to a service product type (by name): a new head names it,
// a draft read back keeps it and takes only jobs of the same type; a refused press leaves
// the gatherer's button off.
TEST_F(WorkformPayerButtonsTest, TheGatherersDraftKeepsToOneServiceProductType)
{
    // Three cases: no draft yet, a draft of the same product type as the job, and a draft of
    // another type. Only the last one is refused.
    const struct
    {
        int id;
        const char *draftLine; // nullptr: no draft yet
        const char *jobLine;
        bool refused;
    } cases[] = {
        {43311, nullptr, "Személyautó", false},
        {43312, "Személyautó", "Személyautó", false},
        {43313, "Személyautó", "Haszongépjármű", true},
    };
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 9, {9}, c.id - 43000,
                     QStringLiteral("update workform set wptype_id = 2 where wkf_id = %1").arg(c.id));
        // The names are plain char literals with accented letters, hence fromUtf8 wherever they go
        // into SQL or are compared.
        serverSql(QStringLiteral("update job set wkf_product_line = '%1' where wkf_id = %2")
                      .arg(QString::fromUtf8(c.jobLine))
                      .arg(c.id));
        if (c.draftLine) {
            // arg() replaces each %1, so the order's id serves both as the head's own id and as
            // original_id. The product type's name is kept in variable_symbol.
            serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, "
                                     "original_id, service_type, customer, currency_id, rate, variable_symbol) values "
                                     "(%1, 3, 'SZ', 2026, %1, 2, 2, 1, 1, '%2')")
                          .arg(c.id)
                          .arg(QString::fromUtf8(c.draftLine)));
            // The id is the order's id followed by 9, for example 433129 for order 43312, clear of
            // the ids the jobs use. The line has no job_id, so it is not counted among the jobs on
            // the draft.
            serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                     "description, quantity, price, value, tax_rate, tax_value, curr_netto, curr_vat, "
                                     "witype_id, itemtype) values (%1, %2, 1, 1, 'Előző munkadíj', 1, 1000, 1000, 27, "
                                     "270, 1000, 270, 2, 1)")
                          .arg(c.id * 10 + 9)
                          .arg(c.id));
        }
        bool enabledBefore = false, enabledAfter = false;
        int toDivide = -1;
        QString shown;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            Tworkform_frm::TPayerSheetView &v = w->PayerSheet(2);
            // A draft read back may already have filled in its prefix; only an empty one is typed.
            if (v.prefix->text().trimmed().isEmpty())
                typeInto(v.prefix, QStringLiteral("SZ"));
            // A new draft is in the home currency whatever the sheet showed.
            if (!c.draftLine)
                v.currency->SetKeyValue(2);
            enabledBefore = w->btn_gatherer->isEnabled();
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->btn_gatherer, Qt::LeftButton);
            shown = dialogs.messages().mid(before).join(u'|');
            enabledAfter = w->btn_gatherer->isEnabled();
            toDivide = w->q_jobstodivide->Active() ? w->q_jobstodivide->RecordCount() : 0;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(enabledBefore);
        // Counts jobs and not lines: the seeded line of an existing draft has no job, so a refused
        // press gives 0 even though the draft has a line.
        const QString jobsOnDraft = serverValue(
            QStringLiteral("select count(distinct t.job_id) from move_temp_item t join move_temp_head h on "
                           "h.temp_head_id = t.temp_head_id where h.original_id = %1 and h.service_type = 2 and "
                           "t.job_id is not null")
                .arg(c.id));
        if (c.refused) {
            EXPECT_FALSE(shown.isEmpty()) << "the other product type is told";
            EXPECT_FALSE(enabledAfter) << "until the payer buttons are enabled anew";
            // The order has one job, so 1 means that it is still waiting to be divided.
            EXPECT_EQ(toDivide, 1);
            EXPECT_EQ(jobsOnDraft, QStringLiteral("0"));
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
            EXPECT_EQ(toDivide, 0);
            EXPECT_EQ(jobsOnDraft, QStringLiteral("1"));
            // All the gatherer's heads are joined into one string. A second head would add another
            // entry after a comma, so the match also proves that the job went onto the existing
            // draft. For order 43312 the string is "Személyautó|1|1"; the cast makes a rate of 1
            // read the same however it is stored.
            EXPECT_EQ(serverValue(QStringLiteral("select group_concat(variable_symbol || '|' || currency_id || '|' || "
                                                 "cast(rate as integer), ',') from move_temp_head where original_id = "
                                                 "%1 and service_type = 2")
                                      .arg(c.id)),
                      QString::fromUtf8(c.jobLine) + QStringLiteral("|1|1"));
        }
    }
}

// A liability job's customer share: a new customer head takes the job's pay type and the
// order's export type whatever the sheet's choices show, and is no type-2 voucher.
TEST_F(WorkformPayerButtonsTest, ALiabilityJobsCustomerHeadTakesTheJobsPayTypeAndTheOrdersExportType)
{
    login();
    // The job is split 40 percent to customer payment and 60 percent to self payment, for parts
    // and labour alike; the customer's part is what needs the head examined here.
    seedWorkform(43321, site(), 9, {9}, 321,
                 QStringLiteral("update job set wptype_id = 5, custpay_part = 40, custpay_labour = 40, selfpay_part = "
                                "60, selfpay_labour = 60 where wkf_id = 43321"));
    serverSql(QStringLiteral("update workform set export_type = 1 where wkf_id = 43321"));
    // Read from the customer's record, with 0 standing for no default pay type.
    const QString jobPayType = serverValue(QStringLiteral("select coalesce(def_paytype_id, 0) from customer where "
                                                          "cus_id = 2"));
    bool enabled = false;
    int sheetPayType = -1, sheetExport = -1;
    open(43321, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        // Picks a pay type that differs from the expected one in each case: 2 gives 1, and
        // anything else, 0 included, gives 2.
        v.payType->SetKeyValue(jobPayType == u"2" ? 1 : 2);
        v.exportType->SetKeyValue(3);
        w->chk_vt_2->setChecked(true);
        // Read back from the controls, so the checks below work with what the sheet really showed
        // and not with what it was told to show.
        sheetPayType = v.payType->KeyValue().toInt();
        sheetExport = v.exportType->KeyValue().toInt();
        // Noted first and asserted after the form is closed; a disabled button is not clicked.
        enabled = w->btn_warranty->isEnabled();
        if (enabled)
            QTest::mouseClick(w->btn_warranty, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(enabled);
    ASSERT_EQ(sheetExport, 3) << "the sheet showed another export type";
    // If the sheet already showed the expected pay type, the stored one would not tell where it
    // came from.
    ASSERT_NE(QString::number(sheetPayType), jobPayType);
    // Where the customer has no default pay type the sheet's choice is expected instead. A default
    // of 1 gives "1|1|-"; none gives "2|1|-". The middle 1 is the order's export type, not the 3
    // set on the sheet.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(paytype_id, 0) || '|' || pexport || '|' || "
                                         "coalesce(voucher_listprice, '-') from move_temp_head where original_id = "
                                         "43321 and service_type = 1")),
              (jobPayType == u"0" ? QString::number(sheetPayType) : jobPayType) + QStringLiteral("|1|-"))
        << dialogs.messages().join(u'|').toStdString();
}

// A liability job divided between the customer and the own account: both drafts are read
// back with their items, and the order's jobs are read again standing on the divided job.
TEST_F(WorkformPayerButtonsTest, ADividedLiabilityJobIsReadBackOnItsDraftsAndKeptInTheJobs)
{
    login();
    // Two jobs are seeded, 436701 and 436702, and only the second becomes a divided liability job.
    // The first is there so that the job list can stand somewhere else before the press.
    seedWorkform(43670, site(), 9, {9, 9}, 43670,
                 QStringLiteral("update job set wptype_id = 5, custpay_part = 40, custpay_labour = 40, selfpay_part = "
                                "60, selfpay_labour = 60 where job_id = 436702"));
    int jobShown = 0, customerLines = 0, selfLines = 0;
    bool located = false;
    open(43670, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        // The order's jobs stand on the other job, the list to divide on the liability job.
        located = w->q_job->Locate(QStringLiteral("JOB_ID"), 436701, 0) &&
                  w->q_jobstodivide->Locate(QStringLiteral("JOB_ID"), 436702, 0);
        // Leaves without a press when the position or the button is wrong. The locals keep their
        // starting values, and the checks after the form is closed report it.
        if (!located || !w->btn_warranty->isEnabled())
            return;
        QTest::mouseClick(w->btn_warranty, Qt::LeftButton);
        jobShown = qiro::repairorder::WfField(w->q_job, "JOB_ID").toInt();
        customerLines = w->PayerSheet(1).items->Active() ? w->PayerSheet(1).items->RecordCount() : 0;
        selfLines = w->PayerSheet(6).items->Active() ? w->PayerSheet(6).items->RecordCount() : 0;
    });
    // Set before the assertions, so a failure still cleans up. The lines go first: they are found
    // through their heads, and with the heads gone the inner select would return nothing.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where original_id = 43670)"));
        serverSql(QStringLiteral("delete from move_temp_head where original_id = 43670"));
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(located);
    EXPECT_EQ(jobShown, 436702) << dialogs.messages().join(u'|').toStdString();
    EXPECT_GT(customerLines, 0);
    EXPECT_GT(selfLines, 0);
    // Only heads holding a line of job 436702 are counted, each service type once and in order, so
    // "1,6" means the job is on the customer's draft and on the own account's, and on no other.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(service_type, ',') from (select distinct h.service_type "
                                         "from move_temp_head h join move_temp_item t on t.temp_head_id = "
                                         "h.temp_head_id where h.original_id = 43670 and t.job_id = 436702 order by "
                                         "1)")),
              QStringLiteral("1,6"));
}

} // namespace
