// The deposit calculation: the calculation rate from the rate and its percentage charge
// (stepped by whole percents with the fraction kept), the deposit converted between the
// contracted and the local currency from the side given, and OK refused without a
// currency or with a rate of 0.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcdeposit.h"
#include "vehiclesales/quotation/vhcdeposit.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest/QTest>

#include <functional>

namespace {

using qiro::Decimal;

// Tests the deposit arithmetic twice: first as plain decimal functions, then through the dialog,
// where a change of the charge or of one amount has to carry over to the other fields. A request
// goes in with an amount, a currency and a rate, and amountIsContracted says which side the amount
// is on. After OK the same request holds the contracted amount and the charged rate; after Cancel
// its amount is as before. The dialog tests rely on the charge of 2 percent that the fixture puts
// into the system parameters.
Decimal depD(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// The calculated rate is rate * (1 + charge / 100): 390.5 with -1.5 gives 390.5 * 0.985 =
// 384.6425, and a charge of -100 brings it to 0. The values are compared as decimals made from
// text, so no binary rounding gets in.
TEST(VhcDepositRules, TheCalculationRateAndTheSteppedCharge)
{
    struct Rate
    {
        const char *rate, *charge, *calculated;
    };
    for (const Rate &r : {Rate{"400", "2", "408"}, Rate{"390.5", "-1.5", "384.6425"}, Rate{"400", "-100", "0"},
                          Rate{"1", "0", "1"}})
        EXPECT_EQ(qiro::vhc::VhcDepositCalculationRate(depD(r.rate), depD(r.charge)), depD(r.calculated)) << r.rate << r.charge;
    struct Step
    {
        int position;
        const char *current, *stepped;
    };
    // The stepped charge is the new whole position plus the fraction of the current charge,
    // counted from the whole number below it. 1.25 at position 2 becomes 2 + 0.25 = 2.25; -2.5
    // lies 0.5 above -3, so position -3 gives -2.5 again.
    for (const Step &s : {Step{2, "1.25", "2.25"}, Step{0, "1.25", "0.25"}, Step{-3, "-2.5", "-2.5"}, Step{5, "4", "5"}})
        EXPECT_EQ(qiro::vhc::VhcDepositSteppedCharge(s.position, depD(s.current)), depD(s.stepped))
            << s.position << " " << s.current;
}

class VhcDeposit : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Insert or replace also copes with a row already there under this code. The 2 is the
        // charge the dialog starts with in the tests below.
        serverSql(QStringLiteral("insert or replace into system_params (code, params_type, num_value) values "
                                 "('vhc_inv_currency_rate_charge_percent', 'N', 2)"));
        login();
    }
    void TearDown() override
    {
        // The parameter is deleted while the fixture is still up, so the suites after this one do
        // not calculate with a charge.
        serverSql(QStringLiteral("delete from system_params where code = 'vhc_inv_currency_rate_charge_percent'"));
        VhcSalesSuite::TearDown();
    }
    // The dialog on the request with the check run on it; its result.
    bool onDeposit(TVhcDeposit &request, const std::function<void(TfrmVhcDeposit *)> &check)
    {
        // The handler is in place before the dialog is shown; the call then blocks until check has
        // closed it by OK or Cancel. The request is passed by reference, so the caller sees what
        // the dialog wrote into it.
        choosertest::OnModal<TfrmVhcDeposit> window([&](TfrmVhcDeposit *w) { check(w); });
        const bool ok = ShowVhcDepositDialog(request);
        EXPECT_TRUE(window.answered());
        return ok;
    }
};

TEST_F(VhcDeposit, AContractedDepositIsConvertedAtTheChargedRate)
{
    TVhcDeposit request;
    request.amount = 1000;
    request.currencyId = 2; // EUR; the local currency is the forint, without decimals
    request.rate = 400;
    // The amount given is in euros, so the local side is calculated: 400 with 2 percent is 408,
    // and 1000 * 408 = 408000.
    request.amountIsContracted = true;
    const bool ok = onDeposit(request, [&](TfrmVhcDeposit *w) {
        EXPECT_EQ(w->lbCurrencyText->text(), QStringLiteral("HUF / 1 EUR"));
        EXPECT_EQ(w->cueCurrencyRateCharge->Value(), 2);
        EXPECT_EQ(w->cueCalculatedCurrencyRate->Value(), 408);
        EXPECT_EQ(w->cueDepositInLocalCurrency->Value(), 408000);
        EXPECT_EQ(w->focusWidget(), w->cueDepositInContractedCurrency);
        // A whole percent up: the local amount follows.
        QTest::keyClick(w->updnwCurrencyRateCharge, Qt::Key_Up);
        // The charge is now 3 percent: 400 * 1.03 = 412, and the 1000 euros make 412000.
        EXPECT_EQ(w->cueCalculatedCurrencyRate->Value(), 412);
        EXPECT_EQ(w->cueDepositInLocalCurrency->Value(), 412000);
        // A typed local amount gives the contracted one back.
        w->cueDepositInLocalCurrency->setFocus();
        // Selecting the old amount first lets the typed digits replace it instead of being added
        // to it.
        w->cueDepositInLocalCurrency->selectAll();
        QTest::keyClicks(w->cueDepositInLocalCurrency, QStringLiteral("206000"));
        // 206000 / 412 = 500: the conversion runs backwards at the rate already stepped.
        EXPECT_EQ(w->cueDepositInContractedCurrency->Value(), 500);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    // The caller gets the recalculated amount and the charged rate of 412, not the 400 it passed
    // in.
    EXPECT_EQ(request.amount, 500);
    EXPECT_EQ(request.currencyId, 2);
    EXPECT_EQ(request.rate, 412);
}

TEST_F(VhcDeposit, AFixedLocalAmountGivesTheContractedOneAndStaysAsItWas)
{
    TVhcDeposit request;
    request.amount = 408000;
    request.currencyId = 2;
    request.rate = 400;
    // The amount is local this time and must not move, so both amount fields are read-only and
    // only the charge can change the result.
    request.amountIsContracted = false;
    request.date = QDateTime(QDate(2026, 11, 30), QTime(10, 0));
    const bool ok = onDeposit(request, [&](TfrmVhcDeposit *w) {
        EXPECT_TRUE(w->cueDepositInLocalCurrency->isReadOnly());
        EXPECT_TRUE(w->cueDepositInContractedCurrency->isReadOnly());
        // 408000 / 408 = 1000, at the starting charge of 2 percent.
        EXPECT_EQ(w->cueDepositInContractedCurrency->Value(), 1000);
        QTest::keyClick(w->updnwCurrencyRateCharge, Qt::Key_Down);
        EXPECT_EQ(w->cueCalculatedCurrencyRate->Value(), 404);
        // One percent less gives 404, and 408000 / 404 = 1009.90099, which is rounded to two
        // decimals as 1009.9.
        EXPECT_EQ(w->cueDepositInContractedCurrency->Value(), 1009.9);
        EXPECT_EQ(w->cueDepositInLocalCurrency->Value(), 408000);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(request.amount, 1009.9);
    EXPECT_EQ(request.rate, 404);
}

TEST_F(VhcDeposit, OkIsRefusedWithoutACurrencyOrARate)
{
    struct Case
    {
        int currencyId;
        double rate;
        const char *message;
    };
    // Each case lacks just one thing: the first has a rate but no currency, the second a currency
    // but a rate of 0.
    for (const Case &c : {Case{0, 400, "Devizanem kötelező!"},
                          // OK names the currency as its box shows it.
                          Case{2, 0, "\"Euró\" devizához \"2026.11.30.\" dátumra nincs beállítva árfolyam."}}) {
        TVhcDeposit request;
        request.amount = 1000;
        request.currencyId = c.currencyId;
        request.rate = c.rate;
        request.amountIsContracted = true;
        // The date is fixed because the message about the rate contains it.
        request.date = QDateTime(QDate(2026, 11, 30), QTime(10, 0));
        // The messages pile up over the cases, so the count from before shows that the last one
        // belongs to this case.
        const int before = dialogs.messages().size();
        const bool ok = onDeposit(request, [&](TfrmVhcDeposit *w) {
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
            // A refused OK leaves the dialog open. Cancel then has to end it, or the call would
            // not return.
            EXPECT_TRUE(w->isVisible());
            QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(request.amount, 1000);
        ASSERT_GT(dialogs.messages().size(), before);
        EXPECT_TRUE(dialogs.messages().last().startsWith(QString::fromUtf8(c.message)))
            << dialogs.messages().join(u'|').toStdString();
    }
}

} // namespace
