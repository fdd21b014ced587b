// The money page of a vehicle order against the reference server: the cards' slot gives the
// page and fills it; an invoice partly of the order shows the order's share of its gross and
// of its payments; the financier's invoices stand apart; the factory invoice is marked and a
// second mark refused; the factory invoice entry refuses an empty field and sends its
// document, showing the voucher the server made.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "finance/vouchers/vhcfinance.h"
#include "finance/vouchers/vhcininvoice.h"
#include "invoicing/sell/sellform.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

using namespace choosertest;

namespace {

// The page is reached as an order card reaches it, through the services of TVehicleSalesServices,
// so registering, creating and refreshing the frame are exercised together. The seeded rows and
// the data handed to the page meet in the order number and the id 30730.
class VhcFinancePageTest : public ChooserSessionTest
{
protected:
    static constexpr const char *kOrder = "PF-2026/000730";

    // Customer 1 and financier 5 have to agree with what data() hands to the page, since an
    // invoice is sorted under a heading by comparing its partner with them.
    void seedOrder()
    {
        serverSql(QStringLiteral(
                      "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                      "new_used_flag, brand_id, customer_id, financier_id, customer_status) values (30730, "
                      "30730, '%1', 'new', 1, 1, 5, 4)")
                      .arg(QLatin1String(kOrder)));
    }
    // Writes an invoice with a single line for the order. The gross is the whole invoice's, while
    // net and vat are the line's, so the two may differ on purpose: a gross of 2 000 000 with a
    // line of 800 000 + 200 000 makes the order's share one half.
    void seedInvoice(int id, int type, int customer, double gross, const QString &order, double net,
                     double vat)
    {
        const QString day =
            qiro::ClockNow().date().addDays(-5).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, "
                      "filing_prefix, perform_date, gross_value, inv_value, inv_guid, site_id) values (%1, "
                      "%2, 'PF', 2026, %1, %3, 'PF-%1', '%4', %5, %5, 'G-%1', 1)")
                      .arg(id)
                      .arg(type)
                      .arg(customer)
                      .arg(day)
                      .arg(gross));
        // The line takes the invoice's id as its own, so a further line on the same invoice needs
        // an id of its own, like 30739 on invoice 30731.
        serverSql(QStringLiteral(
                      "insert into inv_item (invitem_id, inv_id, temptype_id, netto, tax_value, order_no) "
                      "values (%1, %1, 9, %2, %3, '%4')")
                      .arg(id)
                      .arg(net)
                      .arg(vat)
                      .arg(order));
    }
    // A payment of the invoice: the deposit offset against it on another invoice.
    void seedPayment(int id, int invoice, double amount)
    {
        // The paying document is an invoice of its own whose line names the paid one in
        // original_inv_id. The amount is stored negated: a payment of 600 000 stands there as -600
        // 000 and is counted by the page as 600 000 paid.
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix) values (%1, 1, 1, "
                      "'PF-%1')")
                      .arg(id));
        serverSql(
            QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, curr_netto, curr_vat, "
                           "original_inv_id) values (%1, %1, 20, %2, 0, %3)")
                .arg(id)
                .arg(-amount)
                .arg(invoice));
    }
    // Registers the frame before asking the slot for it. The cast gives null both when the slot
    // returns nothing and when it returns another kind of widget, which is why the tests assert
    // the pointer before using it. This helper asks for a new vehicle; the tests of used ones call
    // the slot themselves with "U" and true.
    TfrmVhcFinance *page(QWidget &card)
    {
        RegisterVhcFinanceFrame();
        return qobject_cast<TfrmVhcFinance *>(
            TVehicleSalesServices::CreateVhcFinanceFrame(&card, QStringLiteral("N"), false));
    }
    // What a card would tell the page about its order. It returns a fresh copy each time, so a
    // test can change one value, such as financierId to 0 for an order without a financier, and
    // refresh the same page with it.
    TVhcFinanceFrameData data() const
    {
        TVhcFinanceFrameData d;
        d.ownSite = QStringLiteral("1");
        d.basicDataId = QStringLiteral("30730");
        d.ownOrderNumber = QLatin1String(kOrder);
        d.customerId = 1;
        d.financierId = 5;
        return d;
    }
    // Finds an invoice by its id in one of the page's lists and makes it the current record, so
    // the field checks after a successful call read that row. A closed query counts as not found.
    static bool locate(TZRpcClientDBQuery *q, const char *number)
    {
        return q->Active() && q->Locate(QStringLiteral("szid"), QString::fromLatin1(number).toInt(), {});
    }
};

} // namespace

TEST_F(VhcFinancePageTest, TheCardsSlotGivesThePageWithTheOrdersShareOfEachInvoice)
{
    seedOrder();
    // Half of the invoice's gross is the order's; of 600 000 paid, 300 000 falls to it.
    seedInvoice(30731, 7, 1, 2000000, QLatin1String(kOrder), 800000, 200000);
    // A second line of the same size on the same invoice but for another order. It brings the
    // lines up to the invoice's gross of 2 000 000, half of which is not this order's.
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, netto, tax_value, order_no) values "
        "(30739, 30731, 9, 800000, 200000, 'PF-MASIK')"));
    seedPayment(30741, 30731, 600000);
    // The partner is the financier 5, which should move this sales invoice to the financier's
    // list; the next one is of type 3 from partner 3 and belongs to the supplier's list.
    seedInvoice(30732, 7, 5, 3000000, QLatin1String(kOrder), 2362205, 637795);
    seedInvoice(30733, 3, 3, 5000000, QLatin1String(kOrder), 3937008, 1062992);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget card;
    TfrmVhcFinance *p = page(card);
    ASSERT_NE(p, nullptr);
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, data());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    ASSERT_TRUE(locate(p->qryCustomerInvoice(), "30731"));
    const auto value = [](TZRpcClientDBQuery *q, const char *f) {
        return q->FieldByName(QLatin1String(f))->AsFloat();
    };
    // Despite its name the field net holds the order's share of the gross, 800 000 + 200 000. Half
    // of the 600 000 paid is 300 000, which leaves a balance of 1 000 000 - 300 000 = 700 000.
    EXPECT_DOUBLE_EQ(value(p->qryCustomerInvoice(), "net"), 1000000);
    EXPECT_DOUBLE_EQ(value(p->qryCustomerInvoice(), "kiegy"), 300000);
    EXPECT_DOUBLE_EQ(value(p->qryCustomerInvoice(), "balance"), 700000);
    // The financier's invoice is listed under its own heading only.
    EXPECT_FALSE(locate(p->qryCustomerInvoice(), "30732"));
    ASSERT_TRUE(locate(p->qryFinancierInvoice(), "30732"));
    // The whole invoice is this order's, 2 362 205 + 637 795 = 3 000 000, so its share is the full
    // gross.
    EXPECT_DOUBLE_EQ(value(p->qryFinancierInvoice(), "net"), 3000000);
    ASSERT_TRUE(locate(p->qrySupplierInvoice(), "30733"));
    EXPECT_EQ(p->qrySupplierInvoice()->FieldByName(QStringLiteral("voucher_vhc_factory_inv"))->AsString(),
              QStringLiteral("N"));
    // A new vehicle shows the factory-invoice buttons.
    EXPECT_FALSE(p->btnFactoryInvoiceUpd->isHidden());
    // isHidden is asked and not isVisible because the card is not shown in this test: a child of
    // an unshown window is not visible in any case, while isHidden tells whether the page itself
    // hid the button.
    EXPECT_FALSE(p->btnFactoryInvoiceDel->isHidden());

    // Without a financier every sales invoice of the order is the customer's.
    TVhcFinanceFrameData noFinancier = data();
    noFinancier.financierId = 0;
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, noFinancier);
    EXPECT_TRUE(locate(p->qryCustomerInvoice(), "30732"));
    EXPECT_TRUE(p->qryFinancierInvoice()->IsEmpty());
}

TEST_F(VhcFinancePageTest, TheFactoryInvoiceIsMarkedOnceAndASecondMarkIsRefused)
{
    seedOrder();
    seedInvoice(30751, 3, 3, 5000000, QLatin1String(kOrder), 3937008, 1062992);
    seedInvoice(30752, 3, 3, 120000, QLatin1String(kOrder), 94488, 25512);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget card;
    TfrmVhcFinance *p = page(card);
    ASSERT_NE(p, nullptr);
    card.show();
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, data());
    // Looks for the invoice among the rows shown and focuses its row, which also moves the query's
    // current record. It reports nothing when the invoice is missing, so the button checks after
    // it are what reveal a failed search.
    const auto focus = [p](int invoice) {
        const TField *f = p->qrySupplierInvoice()->FindField(QStringLiteral("szid"));
        for (int r = 0; r < p->tv_supplier->RowCount(); ++r)
            if (p->qrySupplierInvoice()->ValueAt(p->tv_supplier->RowPosition(r), f).toInt() == invoice)
                p->tv_supplier->SetFocusedRowIndex(r);
    };
    focus(30751);
    ASSERT_TRUE(p->btnFactoryInvoiceUpd->isEnabled());
    EXPECT_FALSE(p->btnFactoryInvoiceDel->isEnabled());
    QTest::mouseClick(p->btnFactoryInvoiceUpd, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select factory_invoice_site_inv_id from vehicle_order where "
                                         "vehicle_order_id = 30730")),
              QStringLiteral("30751"));
    // Marking reads the list again, and the current record must still be the marked invoice, now
    // with "Y". If it fell back to another row, the button for removing the mark would follow the
    // wrong invoice.
    EXPECT_EQ(p->qrySupplierInvoice()->FieldByName(QStringLiteral("szid"))->AsInteger(), 30751);
    EXPECT_EQ(p->qrySupplierInvoice()->FieldByName(QStringLiteral("voucher_vhc_factory_inv"))->AsString(),
              QStringLiteral("Y"));
    EXPECT_TRUE(p->btnFactoryInvoiceDel->isEnabled());

    focus(30752);
    // The button stays enabled on the second invoice although the order already has a factory
    // invoice; the refusal comes on the click, as one message, and the order keeps 30751.
    ASSERT_TRUE(p->btnFactoryInvoiceUpd->isEnabled());
    QTest::mouseClick(p->btnFactoryInvoiceUpd, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select factory_invoice_site_inv_id from vehicle_order where "
                                         "vehicle_order_id = 30730")),
              QStringLiteral("30751"));

    dialogs.clear();
    focus(30751);
    QTest::mouseClick(p->btnFactoryInvoiceDel, Qt::LeftButton);
    // The nvl turns an emptied column into 0, so the check holds whether the mark is removed by a
    // null or by a zero.
    EXPECT_EQ(
        serverValue(QStringLiteral("select nvl(factory_invoice_site_inv_id, 0) from vehicle_order where "
                                   "vehicle_order_id = 30730")),
        QStringLiteral("0"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(VhcFinancePageTest, AUsedVehicleHasNoFactoryInvoiceButtons)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget card;
    RegisterVhcFinanceFrame();
    auto *p = qobject_cast<TfrmVhcFinance *>(
        TVehicleSalesServices::CreateVhcFinanceFrame(&card, QStringLiteral("U"), true));
    ASSERT_NE(p, nullptr);
    // This test seeds no order. The buttons follow the kind of vehicle given when the frame was
    // created, and a refresh must not bring them back.
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, data());
    EXPECT_TRUE(p->btnFactoryInvoiceUpd->isHidden());
    EXPECT_TRUE(p->btnFactoryInvoiceDel->isHidden());
}

TEST_F(VhcFinancePageTest, TheFactoryInvoiceEntryRefusesAnEmptyFieldAndSendsItsDocument)
{
    seedOrder();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The order number handed to the constructor fixes the field, which is therefore read-only;
    // with an empty one, as in the inner block below, it is left open for typing.
    Tvehicle_in_invoice_frm w{QString::fromLatin1(kOrder)};
    w.show();
    EXPECT_TRUE(w.e_order_no->isReadOnly());
    EXPECT_TRUE(w.cb_enable_resell->isHidden());
    // The invoice number and the three dates carry their fixed captions.
    const auto captionOf = [&w](QWidget *field) {
        for (const QLabel *label : w.findChildren<QLabel *>())
            if (label->buddy() == field)
                return label->text();
        return QString();
    };
    EXPECT_EQ(captionOf(w.e_inv_num), QStringLiteral("Číslo faktúry"));
    EXPECT_EQ(captionOf(w.de_date), QStringLiteral("Dátum vyst."));
    EXPECT_EQ(captionOf(w.de_perf_date), QStringLiteral("Perform d."));
    EXPECT_EQ(captionOf(w.de_deadl_date), QStringLiteral("Splatnosť"));
    {
        // Without an order given the number is typed, in capitals.
        Tvehicle_in_invoice_frm typed{QString()};
        // Key presses need a window that is active and a field that has the focus, so this window
        // is activated and not merely shown. The block ends its life before the test goes on with
        // the first one.
        ASSERT_TRUE(qiro::test::showAndActivate(&typed));
        EXPECT_FALSE(typed.e_order_no->isReadOnly());
        typed.e_order_no->setFocus();
        QTest::keyClicks(typed.e_order_no, QStringLiteral("vo-12a"));
        EXPECT_EQ(typed.e_order_no->text(), QStringLiteral("VO-12A"));
    }
    w.cmbe_partner->setText(QStringLiteral("Alpen Autohandel GmbH"));
    // The combo holds two things: the text that is shown and the partner's id behind it. The id is
    // what the document carries later as cus_id 3; the text alone would not give it.
    w.cmbe_partner->SetCustomValue(3);
    const QDate today = qiro::ClockNow().date();
    for (TZDateEdit *e : {w.de_date, w.de_perf_date})
        e->SetDate(qiro::ToDateTime(today));
    w.de_deadl_date->SetDate(qiro::ToDateTime(today.addDays(30)));
    // From here on the invoice number is the one required field still empty, so the refusal below
    // can be put down to it. The memo stays empty as well, and the accepted document shows that it
    // may.
    w.e_value->setText(QStringLiteral("6200000"));
    takeSent();
    // No invoice number: refused before the call.
    EXPECT_FALSE(w.write_data());
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("NewVehicleInterface.write_stock_in_invoice"))
                    .isEmpty());

    dialogs.clear();
    w.e_inv_num->setText(QStringLiteral("FGY-778812"));
    ASSERT_TRUE(w.write_data()) << dialogs.messages().join(u'|').toStdString();
    const QList<QJsonArray> calls =
        qiro::test::paramsOf(takeSent(), QStringLiteral("NewVehicleInterface.write_stock_in_invoice"));
    // One call for the one accepted attempt; its first parameter is the document as a JSON object.
    // The hidden resell box still goes along, as "N", and the empty memo as an empty text.
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject doc = calls.first().at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("order_no")).toString(), QLatin1String(kOrder));
    EXPECT_EQ(doc.value(QStringLiteral("cus_id")).toInt(), 3);
    EXPECT_EQ(doc.value(QStringLiteral("inv_num")).toString(), QStringLiteral("FGY-778812"));
    EXPECT_EQ(doc.value(QStringLiteral("value")).toDouble(), 6200000.0);
    EXPECT_EQ(doc.value(QStringLiteral("memo")).toString(), QString());
    EXPECT_EQ(doc.value(QStringLiteral("enable_resell")).toString(), QStringLiteral("N"));
    // The voucher's number is given by the server, so it cannot be written into the test. It is
    // read back by the supplier's invoice number and the order, and the message to the user must
    // contain it.
    const QString number =
        serverValue(QStringLiteral("select filing_prefix from invoice where sup_inv_number = "
                                   "'FGY-778812' and order_no = '%1'")
                        .arg(QLatin1String(kOrder)));
    ASSERT_NE(number, QStringLiteral("<none>"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(number)) << dialogs.messages().first().toStdString();
}

TEST_F(VhcFinancePageTest, TheVehiclesRepairOrdersAndInternalVouchersAreListed)
{
    seedOrder();
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, car_guid) values (30730, "
                             "'WF0PF30730', 'PFA-730', 'G-30730')"));
    // seedOrder creates the order without a car, so the link is added here, by id and by guid.
    serverSql(QStringLiteral(
        "update vehicle_order set car_id = 30730, car_guid = 'G-30730' where vehicle_order_id = "
        "30730"));
    // Two repair orders on the same car, one with this order's number and one with another's. The
    // page must list the first alone, which shows that the number on the repair order decides and
    // not the car.
    serverSql(QStringLiteral(
                  "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, own_order_no, "
                  "wkstat_id, site_id) values (30730, 30730, 'TM', 2026, 730, '%1', 1, 1), (30731, 30730, "
                  "'TM', 2026, 731, 'MASIK', 1, 1)")
                  .arg(QLatin1String(kOrder)));
    // One voucher in each direction: in_out_flag 1 for the receipt and 2 for the handing over. The
    // flag decides whether the value appears in voucher_price_in or in voucher_price_out, and the
    // other field stays null instead of zero.
    serverSql(
        QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                       "voucher_serial, voucher_date, internal_voucher_type_id, in_out_flag, site_id) values "
                       "(30730, 'BGA', 2026, 730, '2026-01-10 00:00:00', 6, 1, 1), (30731, 'BGA', 2026, 731, "
                       "'2026-01-11 00:00:00', 6, 2, 1)"));
    // The fraction of 6100000.456 is there for the rounding. How many decimals remain depends on
    // the home currency, so the check below only asks for more than 6 099 999; the second voucher
    // has a whole value and can be compared exactly.
    serverSql(
        QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, "
                       "description, quantity, value, order_no) values (30730, 30730, 1, 9, 'Átvétel', 1, "
                       "6100000.456, '%1'), (30731, 30731, 1, 9, 'Átadás', 1, 6100000, '%1')")
            .arg(QLatin1String(kOrder)));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget card;
    TfrmVhcFinance *p = page(card);
    ASSERT_NE(p, nullptr);
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, data());
    ASSERT_TRUE(p->qryWorkform()->Active());
    ASSERT_EQ(p->qryWorkform()->RecordCount(), 1);
    EXPECT_EQ(p->qryWorkform()->FieldByName(QStringLiteral("wkf_id"))->AsInteger(), 30730);
    ASSERT_EQ(p->qryInternalVoucher()->RecordCount(), 2);
    ASSERT_TRUE(p->qryInternalVoucher()->Locate(QStringLiteral("voucher_id"), 30730, {}));
    // The net rounded to the home currency's decimals goes to the side of its direction.
    EXPECT_TRUE(p->qryInternalVoucher()->FieldByName(QStringLiteral("voucher_price_out"))->IsNull());
    EXPECT_GT(p->qryInternalVoucher()->FieldByName(QStringLiteral("voucher_price_in"))->AsFloat(),
              6100000.0 - 1);
    ASSERT_TRUE(p->qryInternalVoucher()->Locate(QStringLiteral("voucher_id"), 30731, {}));
    EXPECT_TRUE(p->qryInternalVoucher()->FieldByName(QStringLiteral("voucher_price_in"))->IsNull());
    EXPECT_DOUBLE_EQ(p->qryInternalVoucher()->FieldByName(QStringLiteral("voucher_price_out"))->AsFloat(),
                     6100000.0);
}

TEST_F(VhcFinancePageTest, OnlyAnOwnTypeEightInvoiceNothingHasTouchedOffersItsStorno)
{
    seedOrder();
    seedInvoice(30761, 8, 1, 500000, QLatin1String(kOrder), 393701, 106299);
    seedInvoice(30762, 8, 1, 200000, QLatin1String(kOrder), 157480, 42520);
    // The one thing that sets the two invoices apart for the storno: 30763 names 30762 in
    // inv_std_id, while nothing refers to 30761. Type, site and customer are the same for both.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, cus_id, inv_std_id) values (30763, 1, 1, 30762)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget card;
    RegisterVhcFinanceFrame();
    auto *p = qobject_cast<TfrmVhcFinance *>(
        TVehicleSalesServices::CreateVhcFinanceFrame(&card, QStringLiteral("U"), true));
    ASSERT_NE(p, nullptr);
    card.show();
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, data());
    // Focuses the invoice's row and returns whether the query's current record followed. The
    // callers assert it, since the storno action is judged by the current record and would
    // otherwise be checked on the wrong invoice.
    const auto focus = [p](int invoice) {
        const TField *f = p->qryCustomerInvoice()->FindField(QStringLiteral("szid"));
        for (int r = 0; r < p->tv_customer->RowCount(); ++r)
            if (p->qryCustomerInvoice()->ValueAt(p->tv_customer->RowPosition(r), f).toInt() == invoice)
                p->tv_customer->SetFocusedRowIndex(r);
        return p->qryCustomerInvoice()->FieldByName(QStringLiteral("szid"))->AsInteger() == invoice;
    };
    ASSERT_TRUE(focus(30761));
    EXPECT_TRUE(p->StornoAction()->isVisible());
    // Another invoice modifies this one: no storno from here.
    ASSERT_TRUE(focus(30762));
    EXPECT_FALSE(p->StornoAction()->isVisible());
}

TEST_F(VhcFinancePageTest, ACompensationPassedToTheFinancierIsListedWithWhatTheFinancierPaid)
{
    seedOrder();
    // The customer's invoice whose insured part, 400 000, the financier (5) takes over by a
    // compensation; of that the financier has paid 150 000. A second compensation of the
    // same invoice goes to another partner and is not the financier's.
    seedInvoice(30771, 7, 1, 1000000, QLatin1String(kOrder), 787402, 212598);
    serverSql(QStringLiteral(
        "update invoice set insurance_id = 5, insurance_value = 400000 where inv_id = 30771"));
    const QString day = qiro::ClockNow().date().addDays(-3).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // Four account entries: 30771 is the customer's debt from the invoice, 30772 the 400 000
    // passed to the financier, 30773 the financier's payment, and 30774 the 100 000 passed to
    // partner 3.
    serverSql(QStringLiteral(
                  "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                  "document_type_id, inv_id, document_date, cus_debit_amount) values (30771, '{CA-30771}', 1, "
                  "1, 1, 30771, '%1', 1000000), (30772, '{CA-30772}', 5, 1, 6, null, '%1', 400000), (30773, "
                  "'{CA-30773}', 5, 1, 3, null, '%1', 0), (30774, '{CA-30774}', 3, 1, 6, null, '%1', 100000)")
                  .arg(day));
    // The entry made by a compensation names that compensation's guid, and the compensation below
    // names the entry as its target. Both ends are filled, for partner 3's entry in the next
    // statement too, so the pair differs in partner and amount and not in completeness.
    serverSql(QStringLiteral("update customer_account set comp_document_item_guid = '{KO-30771}' where "
                             "account_id = 30772"));
    serverSql(QStringLiteral("update customer_account set comp_document_item_guid = '{KO-30772}' where "
                             "account_id = 30774"));
    // Both compensations start from the entry of the same invoice and end in the entry of the
    // partner who takes the amount over. With one source, the partner is what tells the
    // financier's row from the other.
    serverSql(QStringLiteral(
                  "insert into kompenzal (id, guid, customer_id, document_date, document_amount, "
                  "source_account_guid, target_account_guid) values (30771, '{KO-30771}', 5, '%1', 400000, "
                  "'{CA-30771}', '{CA-30772}'), (30772, '{KO-30772}', 3, '%1', 100000, '{CA-30771}', "
                  "'{CA-30774}')")
                  .arg(day));
    // The payment is tied to the debt by a relation with its own amount. The paying entry 30773
    // has a debit of 0, so the 150 000 the page shows as paid stands in this row.
    serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                             "relation_date) values ('{KR-30771}', '{CA-30772}', '{CA-30773}', 150000, '%1')")
                  .arg(day));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget card;
    TfrmVhcFinance *p = page(card);
    ASSERT_NE(p, nullptr);
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, data());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    TZRpcClientDBQuery *q = p->qryFinancierInvoice();
    ASSERT_TRUE(q->Active());
    // The single record is the compensation over 400 000; the one of partner 3 must not add a
    // second row. The invoice number shown with it is 30771, the invoice it came from, and 400 000
    // - 150 000 leaves a balance of 250 000.
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("vguid"))->AsString(), QStringLiteral("{KO-30771}"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("biz_tip"))->AsInteger(), 6);
    EXPECT_EQ(q->FieldByName(QStringLiteral("szid"))->AsInteger(), 30771);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("net"))->AsFloat(), 400000);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("kiegy"))->AsFloat(), 150000);
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("balance"))->AsFloat(), 250000);
    EXPECT_TRUE(p->btnSettleFinancier->isEnabled());
    // The invoice itself stays the customer's.
    EXPECT_TRUE(locate(p->qryCustomerInvoice(), "30771"));

    // Without a financier the compensation is nobody's on this page.
    TVhcFinanceFrameData noFinancier = data();
    noFinancier.financierId = 0;
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, noFinancier);
    EXPECT_TRUE(p->qryFinancierInvoice()->IsEmpty());
}

TEST_F(VhcFinancePageTest, TheSalesInvoiceFormIsToldWhetherTheInvoiceIsThisSites)
{
    seedOrder();
    seedInvoice(30781, 7, 1, 100000, QLatin1String(kOrder), 78740, 21260);
    seedInvoice(30782, 7, 1, 200000, QLatin1String(kOrder), 157480, 42520);
    seedInvoice(30783, 7, 5, 300000, QLatin1String(kOrder), 236220, 63780);
    // The page is told that its own site is 1. After this, 30781 is the customer's invoice of this
    // site, 30782 the customer's of another site, and 30783 the financier's of another site.
    serverSql(QStringLiteral("update invoice set site_id = 2 where inv_id in (30782, 30783)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QWidget card;
    TfrmVhcFinance *p = page(card);
    ASSERT_NE(p, nullptr);
    card.resize(1200, 700);
    card.show();
    TVehicleSalesServices::RefreshVhcFinanceFrame(p, data());
    // Opens the form from the given list and returns what it was told about the site. The check of
    // the current record comes first, because the loop passes silently over an invoice that is not
    // in the list.
    const auto openRow = [&](TZcxGridDBTableView *view, TZRpcClientDBQuery *q, int invoice) {
        const TField *f = q->FindField(QStringLiteral("szid"));
        for (int r = 0; r < view->RowCount(); ++r)
            if (q->ValueAt(view->RowPosition(r), f).toInt() == invoice)
                view->SetFocusedRowIndex(r);
        EXPECT_EQ(q->FieldByName(QStringLiteral("szid"))->AsInteger(), invoice);
        int shown = 0;
        bool own = false;
        // The form is modal, so this has to be in place before the key is sent. Its values are
        // copied into the locals while it is open, since they are checked after it has closed.
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            shown = w->invoice_id;
            own = w->read_postal_address;
            w->close_silently = true;
            w->reject();
        }, 5000);
        // Ctrl+Return is what opens the invoice from the list. The event is delivered straight to
        // the view, so it does not matter which widget has the focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
        QApplication::sendEvent(view, &press);
        EXPECT_TRUE(form.answered()) << invoice;
        EXPECT_EQ(shown, invoice);
        // This stays false if no form appeared, which would look like a valid answer for a foreign
        // invoice; the check on answered above is what tells the two apart.
        return own;
    };
    EXPECT_TRUE(openRow(p->tv_customer, p->qryCustomerInvoice(), 30781));
    EXPECT_FALSE(openRow(p->tv_customer, p->qryCustomerInvoice(), 30782));
    // The financier's invoice counts as this site's wherever it was issued.
    EXPECT_TRUE(openRow(p->tv_financier, p->qryFinancierInvoice(), 30783));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
