// The calculation currency of a vehicle deposit invoice: the deposit dialog starts from the
// day's rate when none is given, and only a confirmed dialog stores what it returned.

#include "../vehicles/vhcsalesfixture.h"

#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/invoice/vhcinvcalc.h"

namespace {

class VhcInvCalc : public vhcsalestest::VhcSalesSuite
{
};

TEST_F(VhcInvCalc, OnlyAConfirmedDepositDialogStoresTheCalculationCurrency)
{
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, cus_id, currency_id, order_no, gross_value) "
        "values (98101, 85, 5, 1, 'T-98101', 127000)"));
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value) values "
        "(98101, 98101, 13, 1, 100000, 27000)"));
    login();
    const double dayRate = dm->GetCurrencyRate(2, QStringLiteral("N"), false, QDate(), QString());
    ASSERT_GT(dayRate, 0);
    TVhcDeposit seen;
    bool confirm = false;
    TSlotOverride<TVehicleSalesServices::ShowVhcDepositFn> dialog(TVehicleSalesServices::ShowVhcDepositSlot(),
                                                                  [&](TVhcDeposit &d) {
                                                                      // The deposit is copied before it is changed, which
                                                                      // keeps the rate the dialog was opened with. The
                                                                      // caller passes a rate of 0, so seen.rate has to be
                                                                      // the day's rate.
                                                                      seen = d;
                                                                      d.amount = 317.5;
                                                                      d.rate = 400;
                                                                      return confirm;
                                                                  });
    // value, currency and rate go in and come back through the same variables. The invoice's
    // 127000 at a rate of 400 is 127000 / 400 = 317.5 in the calculation currency.
    double value = 127000, rate = 0;
    int currency = 2;
    EXPECT_FALSE(EditInvCalcCurrency(QStringLiteral("T-98101"), 98101, value, QDateTime(), currency, rate));
    EXPECT_DOUBLE_EQ(seen.rate, dayRate);
    EXPECT_DOUBLE_EQ(value, 127000);
    EXPECT_DOUBLE_EQ(rate, 0);
    EXPECT_EQ(
        serverValue(QStringLiteral("select nvl(to_char(calculation_currency_id), '-') from inv_item where "
                                   "invitem_id = 98101")),
        QStringLiteral("-"));

    // The dialog's lambda holds confirm by reference, so changing it here is enough to make the
    // next call succeed.
    confirm = true;
    ASSERT_TRUE(EditInvCalcCurrency(QStringLiteral("T-98101"), 98101, value, QDateTime(), currency, rate));
    EXPECT_DOUBLE_EQ(value, 317.5);
    EXPECT_DOUBLE_EQ(rate, 400);
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select calculation_currency_id || '|' || calculation_currency_rate || '|' || "
                  "calculation_value_br from inv_item where invitem_id = 98101")),
              QStringLiteral("2|400|317.5"));
}

} // namespace
