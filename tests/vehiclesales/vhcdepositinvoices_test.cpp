// The deposit invoices of a deal still to offset: listed in their and in the calculation
// currency with footer sums; the calculation-currency button only for a foreign
// calculation currency, an invoice without a calculation yet and not offset at all; a row
// without its calculation drawn red until it gets one through the deposit calculation.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/memtable.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/quotation/vhcdeposit.h"
#include "vehiclesales/quotation/vhcdepositinvoices.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <cmath>
#include <functional>

namespace {

// Shows the open deposit invoices of one customer's order, once with the forint and once with the
// euro as calculation currency. Every test starts from two deposits and a final invoice that uses
// up half of the second one. Moving to a row decides whether the calculation button is offered,
// and pressing it opens the deposit dialog inside the list window, so two modal handlers are
// nested there. What the dialog calculates is then compared with the stored invoice item and with
// the row in the list.
class VhcDepositInvoices : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The module is registered once for the suite, after the base has set up; the services are
        // dropped before the base is torn down, the reverse of that order.
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
    }
    static void TearDownTestSuite()
    {
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // The ids are fixed, so rows left behind by a run that was broken off have to go before
        // the inserts.
        cleanUp();
        // Two forint deposits of 127,000 of the customer for the order; the second is
        // half offset on a final invoice already.
        for (const int id : {26301, 26302}) {
            // The second marker is the day: 26301 gives the 1st and 26302 the 2nd of March, so the
            // two deposits differ in perform date as well as in number.
            serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                                     "create_date, currency_id, rate, gross_value, inv_value, tax_value, curr_netto, "
                                     "curr_vat, to_pay, export_type, order_no) values (%1, 85, 26301, 'ELO/%1', "
                                     "'2024-03-0%2 00:00:00', '2024-03-01 00:00:00', 1, 1, 127000, 100000, 27000, "
                                     "100000, 27000, 127000, 1, 'T-26301')")
                          .arg(id)
                          .arg(id - 26300));
            // The item has the same id as its invoice, which lets a test find it directly. Net
            // 100000 and tax 27000 add up to the 127000 of the invoice.
            serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value, "
                                     "curr_netto, curr_vat, tax_id, tax_rate) values (%1, %1, 13, 1, 100000, 27000, "
                                     "100000, 27000, 1, 27)")
                          .arg(id));
        }
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, currency_id, order_no) values "
                                 "(26303, 1, 26301, 1, 'T-26301')"));
        // The negative item points to deposit 26302 through original_inv_id and takes off 50000 +
        // 13500 = 63500, leaving 127000 - 63500 = 63500 to offset.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value, "
                                 "curr_netto, curr_vat, original_inv_id) values (26303, 26303, 20, 1, -50000, -13500, "
                                 "-50000, -13500, 26302)"));
        login();
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // The items are deleted before the invoices they belong to. The range covers the final
        // invoice 26303 too.
        serverSql(QStringLiteral("delete from inv_item where invitem_id between 26301 and 26303"));
        serverSql(QStringLiteral("delete from invoice where inv_id between 26301 and 26303"));
    }
    void onInvoices(int calculationCurrencyId, const std::function<void(Tvhc_deposit_invoices_frm *)> &check)
    {
        // The window is closed here after each check, so the checks themselves must not close it.
        choosertest::OnModal<Tvhc_deposit_invoices_frm> window([&](Tvhc_deposit_invoices_frm *w) {
            check(w);
            w->close();
        });
        TVhcDepositInvoices request;
        // Given in lower case on purpose of the test data: the rows hold T-26301, and the window
        // has to find them and show the number in capitals.
        request.ownOrderNumber = QStringLiteral("t-26301");
        request.customerId = 26301;
        request.calculationCurrencyId = calculationCurrencyId;
        TVehicleSalesServices::ShowVhcDepositInvoices(request);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    static void goToRow(Tvhc_deposit_invoices_frm *w, int row)
    {
        // Mouse events of an item view go to its viewport, so the click is aimed at the middle of
        // the cell there. It selects the row as a user would, which also moves memDeposit to its
        // record.
        const QRect cell = w->tvDeposit->visualRect(w->tvDeposit->model()->index(row, 1));
        QTest::mouseClick(w->tvDeposit->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(VhcDepositInvoices, ALocalCalculationCurrencyNeedsNoCalculation)
{
    onInvoices(1, [&](Tvhc_deposit_invoices_frm *w) {
        EXPECT_EQ(w->ebOwnOrderNumber->text(), QStringLiteral("T-26301"));
        ASSERT_EQ(w->tvDeposit->RowCount(), 2);
        // What is still to offset: the whole first deposit and half of the second.
        EXPECT_EQ(w->tvDeposit->FooterText(2).remove(QRegularExpression(QStringLiteral("\\D"))),
                  QStringLiteral("190500"));
        // Both rows are visited because the button depends on the current row. With the forint as
        // calculation currency neither the untouched nor the half offset deposit may offer it or
        // count as lacking a calculation.
        for (int row = 0; row < 2; ++row) {
            goToRow(w, row);
            EXPECT_FALSE(w->btnSetCalculationCurrency->isVisible()) << row;
            EXPECT_FALSE(w->RowMissesCalculation(w->tvDeposit->RowPosition(row))) << row;
        }
    });
}

TEST_F(VhcDepositInvoices, ADepositNotOffsetGetsItsCalculationCurrencyAmount)
{
    onInvoices(2, [&](Tvhc_deposit_invoices_frm *w) {
        ASSERT_EQ(w->tvDeposit->RowCount(), 2);
        // The half offset deposit cannot get one here; both lack it and are red.
        goToRow(w, 1);
        // Makes sure that the second row is the half offset deposit before its button is judged.
        EXPECT_EQ(w->memDeposit->FieldByName(QStringLiteral("INV_ID"))->AsInteger(), 26302);
        EXPECT_FALSE(w->btnSetCalculationCurrency->isVisible());
        EXPECT_TRUE(w->RowMissesCalculation(w->tvDeposit->RowPosition(1)));
        goToRow(w, 0);
        EXPECT_EQ(w->memDeposit->FieldByName(QStringLiteral("INV_ID"))->AsInteger(), 26301);
        ASSERT_TRUE(w->btnSetCalculationCurrency->isVisible());
        double contracted = 0, rate = 0;
        // Set up inside the handler of the list window, just before the click that opens the
        // second dialog on top of it.
        choosertest::OnModal<TfrmVhcDeposit> deposit([&](TfrmVhcDeposit *d) {
            // The local amount still to offset is fixed; the euro amount follows it.
            EXPECT_EQ(d->cueDepositInLocalCurrency->Value(), 127000);
            EXPECT_TRUE(d->cueDepositInLocalCurrency->isReadOnly());
            // The rate is read from the dialog, not written into the test, and the expected
            // amounts are worked out from it.
            rate = d->cueCalculatedCurrencyRate->Value();
            contracted = d->cueDepositInContractedCurrency->Value();
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnSetCalculationCurrency, Qt::LeftButton);
        ASSERT_TRUE(deposit.answered());
        // Checked before the division below; on a failure the messages tell what the dialog
        // reported.
        ASSERT_GT(rate, 0) << dialogs.messages().join(u'|').toStdString();
        // The euro amount is rounded to two decimals: at a rate of 408, 127000 / 408 = 311.2745
        // would become 311.27.
        EXPECT_DOUBLE_EQ(contracted, std::round(127000 / rate * 100) / 100);
        // The calculation is stored on the invoice item: currency 2, the amount and the charged
        // rate, just as the dialog showed them.
        EXPECT_EQ(serverValue(QStringLiteral("select calculation_currency_id || '|' || calculation_value_br || '|' || "
                                             "calculation_currency_rate from inv_item where invitem_id = 26301")),
                  QStringLiteral("2|%1|%2").arg(contracted).arg(rate));
        // The open list has to show the result too, without being opened again.
        EXPECT_EQ(w->memDeposit->FieldByName(QStringLiteral("CALCULATION_CURRENCY_CODE"))->AsString(),
                  QStringLiteral("EUR"));
        EXPECT_FALSE(w->RowMissesCalculation(w->tvDeposit->RowPosition(0)));
        // Leaving the row and coming back makes the window decide on the button anew, now for a
        // deposit that has its calculation.
        goToRow(w, 1);
        goToRow(w, 0);
        EXPECT_FALSE(w->btnSetCalculationCurrency->isVisible());
    });
}

} // namespace
