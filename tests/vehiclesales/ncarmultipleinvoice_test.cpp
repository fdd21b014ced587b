// Bulk invoicing of deals: the dialog's field rules, its checks in their order and the
// document it fills; the run gives every selected deal its invoice or its refusal.

#include "ncardealsuite.h"
#include "widgets/onmodal.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zform.h"
#include "rpc/memtable.h"
#include "vehiclesales/dealcard/bulk/ncarexecmultiplecmd.h"
#include "vehiclesales/dealcard/ncarmultipleinvoice.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QtTest/QTest>

namespace {

// All test data hangs on customer 16550, deals 16550 to 16552 and order numbers starting with
// "NMI-1655". cleanUp deletes by exactly these keys, so a further deal needs its key added there.
class NcarMultipleInvoice : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        // The three deals below belong to this customer and differ in two columns only: the
        // customer status is 3, 5 and 3, and the site is 1, 1 and 2.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_firm_flg) values (16550, 'Tóth "
                                 "Gergely', 'M')"));
        // Contracted, handed over, and contracted at another site.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, sell_tax_id, sell_currency_id, list_price_full_ne, "
            "list_price_full_br) values "
            "(16550, '16550', 'NMI-16550', 'new', 1, 1, 3, 16550, 1, 1, 1000000, 1270000), "
            "(16551, '16551', 'NMI-16551', 'new', 1, 1, 5, 16550, 1, 1, 1000000, 1270000), "
            "(16552, '16552', 'NMI-16552', 'new', 1, 2, 3, 16550, 1, 1, 1000000, 1270000)"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    static void cleanUp()
    {
        // The items are found through their invoices, so they go first; once the invoices were
        // deleted, nothing would lead to them any more.
        serverSql(QStringLiteral("delete from inv_item where inv_id in (select inv_id from invoice where order_no like "
                                 "'NMI-1655%')"));
        serverSql(QStringLiteral("delete from invoice where order_no like 'NMI-1655%'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 16550 and 16552"));
        serverSql(QStringLiteral("delete from customer where cus_id = 16550"));
    }
    QDate today() const
    {
        // Taken from the server and not from the test machine, so the expected days hold even when
        // the two clocks stand on different dates.
        return dm->GetServerDateTime().date();
    }
    static void setDay(TZDateEdit *e, const QDate &d)
    {
        // An invalid QDate empties the edit, which is how a case below takes the delivery date
        // away.
        e->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
    }
    static QDate day(TZDateEdit *e)
    {
        return qiro::ToOptionalQDate(e->Date());
    }
};

TEST_F(NcarMultipleInvoice, TheDialogsFieldsFollowEachOtherAndFillTheDocument)
{
    // The second argument chooses the kind of invoice: true gives the deposit dialog with its
    // panel, false the final invoice further down.
    Tncar_exec_multiple_invoice f(nullptr, true);
    EXPECT_FALSE(f.pnlPreInvoiceParams->isHidden());
    EXPECT_EQ(day(f.de_perform_d), today());
    EXPECT_EQ(f.cdb_invoice_currency->KeyValue().toInt(), 1);
    EXPECT_DOUBLE_EQ(f.cue_invoice_currency_rate->Value(), 1);
    // A transfer of 30 days moves the deadline; cash sets it to the invoice date.
    f.cdb_paytype->SetKeyValue(4);
    EXPECT_EQ(day(f.d_dedal_d), today().addDays(30));
    f.cdb_paytype->SetKeyValue(1);
    EXPECT_EQ(day(f.d_dedal_d), today());
    // A later invoice date moves the delivery date, and on leaving it the deadline by the
    // kept 0 days; the delivery date gives the VAT date.
    setDay(f.de_create_d, today().addDays(-2));
    EXPECT_EQ(day(f.de_perform_d), today().addDays(-2));
    // Setting the date moves the delivery date at once, but the deadline only follows on leaving
    // the field. The dialog is not shown and no focus moves, so the exit handlers are called
    // directly.
    f.de_create_dExit();
    EXPECT_EQ(day(f.d_dedal_d), today().addDays(-2));
    f.de_perform_dExit();
    EXPECT_EQ(day(f.de_vat_date), today().addDays(-2));
    // "Teljes összeg" empties and disables the amount.
    f.cue_deposit_inv_amount->SetValue(100000);
    f.chk_deposit_inv_with_full_amount->setChecked(true);
    EXPECT_DOUBLE_EQ(f.cue_deposit_inv_amount->Value(), 0);
    EXPECT_FALSE(f.cue_deposit_inv_amount->isEnabled());
    // Passes with an amount of 0 because the full-amount box is ticked; without the tick an empty
    // amount is refused, as the "no deposit" case of the next test shows.
    ASSERT_TRUE(f.CheckEntries()) << dialogs.messages().join(u'|').toStdString();
    const QVariant doc = f.BuildDocument();
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("transaction_is_deposit_inv"), QString(), false), QStringLiteral("Y"));
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("deposit_inv_with_full_amount"), QString(), false), QStringLiteral("Y"));
    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("payment_method_id"), 0, false), 1);
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("delivery_date"), QString(), false),
              today().addDays(-2).toString(Qt::ISODate));
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("payment_deadline_date"), QString(), false),
              today().addDays(-2).toString(Qt::ISODate));
    // The deal key is there, empty: each row sets its own.
    const QVariant key = JsonReadVar(doc, QStringLiteral("transaction_guid"));
    // The two checks tell an empty text apart from a null: the key must be a real value whose text
    // is empty.
    EXPECT_FALSE(JsonIsNone(key));
    EXPECT_TRUE(key.isValid() && key.toString().isEmpty());

    // A final-invoice dialog has no deposit panel and sends no deposit.
    Tncar_exec_multiple_invoice final(nullptr, false);
    EXPECT_TRUE(final.pnlPreInvoiceParams->isHidden());
    // An amount left in the hidden panel must not reach the document: 5000 is set here and 0 is
    // expected below, as a number and not as null.
    final.cue_deposit_inv_amount->SetValue(5000);
    const QVariant finalDoc = final.BuildDocument();
    EXPECT_EQ(JsonReadStr(finalDoc, QStringLiteral("transaction_is_deposit_inv"), QString(), false), QStringLiteral("N"));
    const QVariant amount = JsonReadVar(finalDoc, QStringLiteral("deposit_inv_amount"));
    EXPECT_FALSE(JsonIsNone(amount));
    EXPECT_TRUE(amount.isValid());
    EXPECT_DOUBLE_EQ(amount.toDouble(), 0);
    EXPECT_EQ(JsonReadStr(finalDoc, QStringLiteral("deposit_inv_with_full_amount"), QString(), false),
              QStringLiteral("N"));
}

TEST_F(NcarMultipleInvoice, TheChecksRefuseInTheirOrder)
{
    // Each case fills in what the checks before its own ask for and spoils one thing. A null
    // message marks the case that has to pass.
    struct Case
    {
        const char *name;
        std::function<void(Tncar_exec_multiple_invoice &, const QDate &)> change;
        const char *message;
    } cases[] = {
        {"no payment method", [](Tncar_exec_multiple_invoice &, const QDate &) {}, "Fizetési mód kötelező!"},
        {"no delivery date", [](Tncar_exec_multiple_invoice &f, const QDate &) {
             // The deposit is empty here too, yet the message expected is that of the delivery
             // date. This is what pins the delivery check before the deposit check.
             f.cdb_paytype->SetKeyValue(2);
             setDay(f.de_perform_d, QDate());
         }, "Telj.dátum kötelező!"},
        {"no deposit", [](Tncar_exec_multiple_invoice &f, const QDate &) { f.cdb_paytype->SetKeyValue(2); },
         "Most fizetendő előleg kötelező!"},
        // With max_date_diff 0 a delivery date of tomorrow is refused, today passes.
        {"beyond max_date_diff", [](Tncar_exec_multiple_invoice &f, const QDate &t) {
             f.cdb_paytype->SetKeyValue(2);
             f.cue_deposit_inv_amount->SetValue(100000);
             setDay(f.de_perform_d, t.addDays(1));
             // The VAT date moves along with the delivery date, so the two agree and the one day
             // of distance from today is what the case is about.
             setDay(f.de_vat_date, t.addDays(1));
         }, "napnál nagyobb"},
        {"today passes", [](Tncar_exec_multiple_invoice &f, const QDate &) {
             f.cdb_paytype->SetKeyValue(2);
             f.cue_deposit_inv_amount->SetValue(100000);
         }, nullptr},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so no value carries over from the case before.
        Tncar_exec_multiple_invoice f(nullptr, true);
        c.change(f, today());
        dialogs.clear();
        const bool passed = f.CheckEntries();
        if (!c.message) {
            EXPECT_TRUE(passed) << c.name << dialogs.messages().join(u'|').toStdString();
            continue;
        }
        EXPECT_FALSE(passed) << c.name;
        ASSERT_FALSE(dialogs.messages().isEmpty()) << c.name;
        // Compared by a part of the last message, since the text about the date difference has
        // more around the words looked for.
        EXPECT_TRUE(dialogs.messages().constLast().contains(QString::fromUtf8(c.message)))
            << c.name << ": " << dialogs.messages().constLast().toStdString();
    }
}

TEST_F(NcarMultipleInvoice, EverySelectedDealGetsItsInvoiceOrItsRefusal)
{
    Tncar_exec_multiple_invoice f(nullptr, false);
    f.cdb_paytype->SetKeyValue(2);
    // One document serves all three rows; its empty deal key is filled for each row by the run.
    const QVariant doc = f.BuildDocument();
    const QString ownSite = dm->OwnSiteData().code;
    // Each row carries the deal key, the order number, the customer status and the site code. The
    // second is refused for its status 5, the third for a site code other than the own one.
    QList<TNcarBulkInvoiceRow> rows{{QStringLiteral("16550"), QStringLiteral("NMI-16550"), 3, ownSite},
                                    {QStringLiteral("16551"), QStringLiteral("NMI-16551"), 5, ownSite},
                                    {QStringLiteral("16552"), QStringLiteral("NMI-16552"), 3, QStringLiteral("XX")}};
    int shown = 0;
    // The run ends in a results window that has to be closed before InvoiceNcarDeals returns; it
    // lists refused deals as well, hence three records.
    qiro::test::OnModal<Tncar_exec_multiple_cmd> results([&](Tncar_exec_multiple_cmd *w) {
        shown = w->mtData->RecordCount();
        w->reject();
    });
    const QVariantList out = InvoiceNcarDeals(nullptr, rows, doc, false);
    ASSERT_TRUE(results.answered());
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(out.size(), 3);
    // The number is read from the stored invoice, so the text of the first result is compared with
    // what the server really gave.
    const QString number =
        serverValue(QStringLiteral("select filing_prefix from invoice where order_no = 'NMI-16550'"));
    EXPECT_TRUE(number.startsWith(QStringLiteral("GKSZ"))) << number.toStdString();
    EXPECT_EQ(out.at(0).toMap().value(QStringLiteral("task_status")).toString(), QStringLiteral("Sikeres"));
    EXPECT_TRUE(out.at(0).toMap().value(QStringLiteral("task_result")).toString().contains(number));
    EXPECT_EQ(out.at(1).toMap().value(QStringLiteral("task_status")).toString(), QStringLiteral("Sikertelen"));
    EXPECT_TRUE(out.at(1).toMap().value(QStringLiteral("task_result")).toString().contains(
        QStringLiteral("vevői státusz megkötés miatt")));
    EXPECT_TRUE(out.at(2).toMap().value(QStringLiteral("task_result")).toString().contains(
        QStringLiteral("nem saját telephelyi karton")));
    // Only the contracted deal of the own site was invoiced, and it is invoiced now.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no like 'NMI-1655%'")),
              QStringLiteral("1"));
    // Invoicing moves the deal on from status 3 to 4.
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 16550")),
              QStringLiteral("4"));
}

} // namespace
