// The purchase of a used vehicle: the arithmetic as tables (layouts per purchase type,
// the commission both ways, the price links), and the window offscreen against the
// reference server: a private seller's vehicle bought with the margin-scheme VAT and
// the used stock type, a firm's vehicle on consignment saved without VAT code and
// statistical number, the commission switched off by buying, the checks in order with
// nothing written, a vehicle class without default VAT refused before the window, and
// the intake's "Ármegadás" going on to the purchase.

#include "../masterdata/registertestsupport.h"
#include "ucartestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "vehicles/intake/ucarcreate.h"
#include "vehicles/intake/ucarpurchase.h"
#include "vehicles/intake/ucarpurchasecalc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace registertest;
using qiro::test::typeText;

namespace {

// Type 1 is consignment, 2 is buying and -1 means nothing chosen yet. With no choice only the sale
// contract is on; consignment opens the planned prices, the commission and its own contract, and
// buying opens the planned prices, the purchase details, the sale contract and the margin VAT.
TEST(UcarPurchaseCalc, LayoutsPerPurchaseType)
{
    struct Case
    {
        int type;
        bool planned, commission, details, consign, sale, margin;
    } cases[] = {{-1, false, false, false, false, true, false},
                 {1, true, true, false, true, false, false},
                 {2, true, false, true, false, true, true}};
    for (const Case &c : cases) {
        const TUcarPurchaseLayout l = UcarPurchaseLayout(c.type);
        EXPECT_EQ(l.plannedPrices, c.planned) << c.type;
        EXPECT_EQ(l.commission, c.commission) << c.type;
        EXPECT_EQ(l.purchaseDetails, c.details) << c.type;
        EXPECT_EQ(l.consignContract, c.consign) << c.type;
        EXPECT_EQ(l.saleContract, c.sale) << c.type;
        EXPECT_EQ(l.marginVat, c.margin) << c.type;
    }
}

// The focus tells which figure the user typed. A typed amount is first turned into a percentage,
// and both commissions then follow from the percentage. The seller gets the price less the
// commission and the fixed costs: 1,000,000 - 100,000 - 50,000 = 850,000 in the first case.
TEST(UcarPurchaseCalc, CommissionFromThePercentageOrFromATypedAmount)
{
    struct Case
    {
        TUcarCommissionFocus focus;
        // Input of a case. The percentage is overwritten when a typed amount decides: the second
        // case starts with 10 and ends with 5, because 50,000 / 1,000,000 is 5 %.
        double planned, minimal, fixed, percentage, atPlanned, atMinimal;
        // Expected results. In the fourth case the planned price is 0, so no percentage can be
        // derived from the typed 7,000; the given 2 % stays and yields 0 and 10,000. In the last,
        // 3.33 % of 1,234,567 is 41,111.0811, rounded to 41,111.08.
        double wantPercentage, wantAtPlanned, wantAtMinimal, wantSellerPlanned, wantSellerMinimal;
    } cases[] = {
        // 10 % of the planned and minimal prices.
        {TUcarCommissionFocus::None, 1000000, 900000, 50000, 10, 0, 0, 10, 100000, 90000, 850000, 760000},
        // 50,000 typed at the planned price makes 5 %.
        {TUcarCommissionFocus::AtPlanned, 1000000, 900000, 0, 10, 50000, 0, 5, 50000, 45000, 950000, 855000},
        // Typed at the minimal price.
        {TUcarCommissionFocus::AtMinimal, 1000000, 800000, 0, 0, 0, 40000, 5, 50000, 40000, 950000, 760000},
        // A typed commission at a price of 0 falls back on the percentage.
        {TUcarCommissionFocus::AtPlanned, 0, 500000, 0, 2, 7000, 0, 2, 0, 10000, 0, 490000},
        // Rounded to the currency's decimals.
        {TUcarCommissionFocus::None, 1234567, 0, 0, 3.33, 0, 0, 3.33, 41111.08, 0, 1193455.92, 0},
    };
    for (const Case &c : cases) {
        TUcarCommission k;
        k.planned = c.planned;
        k.minimal = c.minimal;
        k.fixedCosts = c.fixed;
        k.percentage = c.percentage;
        k.atPlanned = c.atPlanned;
        k.atMinimal = c.atMinimal;
        // Works in place on k and leaves its results there; the 2 is the number of decimals to
        // round to.
        UcarComputeCommission(k, c.focus, 2);
        EXPECT_DOUBLE_EQ(k.percentage, c.wantPercentage) << c.planned;
        // The tolerance is a tenth of the smallest rounded unit, so it absorbs floating-point
        // noise but not a wrong second decimal.
        EXPECT_NEAR(k.atPlanned, c.wantAtPlanned, 0.001) << c.planned;
        EXPECT_NEAR(k.atMinimal, c.wantAtMinimal, 0.001) << c.planned;
        EXPECT_NEAR(k.sellerAtPlanned, c.wantSellerPlanned, 0.001) << c.planned;
        EXPECT_NEAR(k.sellerAtMinimal, c.wantSellerMinimal, 0.001) << c.planned;
    }
}

// Changing one price recomputes only the fields linked to it, and the rest must stay as they were.
// Each case starts from the same prices and names the field that was just edited.
TEST(UcarPurchaseCalc, PriceLinks)
{
    // The starting overvaluation and payment of 1 do not fit the other prices on purpose of the
    // check: a field still at 1 was left alone, and any other value was recomputed.
    const auto start = [] {
        TUcarPrices p;
        p.purchase = 3000000;
        p.market = 2800000;
        p.overvaluation = 1;
        p.credit = 500000;
        p.payment = 1;
        p.compensation = 1000000;
        p.other = 2900000;
        return p;
    };
    struct Case
    {
        TUcarPriceField field;
        // Expected prices after the edit. Market gives an overvaluation of 3,000,000 - 2,800,000 =
        // 200,000. Credit and compensation give a payment of 3,000,000 - 500,000 - 1,000,000 =
        // 1,500,000. Payment gives a compensation of 3,000,000 - 500,000 - 1 = 2,499,999. The
        // other price, 2,900,000, is compared with both the purchase and the market price.
        double market, overvaluation, payment, compensation, otherDiff, otherOver;
    } cases[] = {
        {TUcarPriceField::Purchase, 2800000, 1, 1, 1000000, 100000, 0},
        {TUcarPriceField::Market, 2800000, 200000, 1, 1000000, 0, 100000},
        {TUcarPriceField::Overvaluation, 2999999, 1, 1, 1000000, 0, 0},
        {TUcarPriceField::Credit, 2800000, 1, 1500000, 1000000, 0, 0},
        {TUcarPriceField::Compensation, 2800000, 1, 1500000, 1000000, 0, 0},
        {TUcarPriceField::Payment, 2800000, 1, 1, 2499999, 0, 0},
        {TUcarPriceField::Other, 2800000, 1, 1, 1000000, 100000, 100000},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, so one link's result does not feed the next.
        TUcarPrices p = start();
        UcarApplyPriceLink(p, c.field);
        const int f = int(c.field);
        EXPECT_DOUBLE_EQ(p.market, c.market) << f;
        EXPECT_DOUBLE_EQ(p.overvaluation, c.overvaluation) << f;
        EXPECT_DOUBLE_EQ(p.payment, c.payment) << f;
        EXPECT_DOUBLE_EQ(p.compensation, c.compensation) << f;
        EXPECT_DOUBLE_EQ(p.otherDiff, c.otherDiff) << f;
        EXPECT_DOUBLE_EQ(p.otherOvervaluation, c.otherOver) << f;
        // The purchase price is the base of the links and no edit of another field may change it.
        EXPECT_DOUBLE_EQ(p.purchase, 3000000) << f;
    }
}

// Fixture for tests that open the real purchase window as an administrator. A handler operates the
// window while PurchaseUsedVehicle() blocks, and order() then reads what was written to the
// vehicle's order.
class UsedVehiclePurchaseTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    static void type(QWidget *w, const QString &text) { ucartest::type(w, text); }
    static void choose(QRadioButton *b) { ucartest::choose(b); }
    // A control can be enabled for Qt and still be closed to the user through the SoftDisabled
    // property, so both are asked. Where the property was never set, toBool() gives false and the
    // enabled state decides.
    static bool open(QWidget *w) { return w->isEnabled() && !w->property("SoftDisabled").toBool(); }
    QString order(const QString &basicDataId, const QString &columns)
    {
        // The column text goes into the statement as it is, so callers can pass a whole expression
        // and join several columns into the one value returned. Both arguments are replaced in a
        // single pass, so a percent sign in the expression is not taken for a placeholder.
        return serverValue(QStringLiteral("select %1 from vehicle_order where basic_data_id = %2")
                               .arg(columns, basicDataId));
    }
};

TEST_F(UsedVehiclePurchaseTest, APrivateSellersVehicleIsBoughtWithMarginVatAndTheUsedStockType)
{
    // The Ceed taken in from a private person instead of Nagy Bt.
    serverSql(QStringLiteral("update vehicle_order set customer_id = 101 where basic_data_id = 8701"));
    // Collected by the handler and checked afterwards, since the window's controls cannot be read
    // once the call has returned.
    QString kulTax, vat, stock, model, seller;
    // Each flag starts at the opposite of its expected value, so a handler that stopped early
    // cannot make the checks pass.
    bool ticked = false, noteEnabled = false, consignEnabled = true, reviewOpen = true;
    OnModal<Tucar_purchase_frm> user([&](Tucar_purchase_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        model = w->ebModel->text();
        seller = w->cmbeSeller->text();
        // Before a type is chosen PurchaseType() is -1 and the market price is closed, matching
        // the first case of the layout table.
        EXPECT_EQ(w->PurchaseType(), -1);
        EXPECT_FALSE(open(w->cueMARKET_PRICE));
        // Choosing the type fills in the VAT, its label and the stock type. They are read before
        // any price is typed, so they show the defaults.
        choose(w->rbBought);
        ticked = w->cbKulTax->isChecked();
        kulTax = w->ebKulTax->text();
        vat = w->cmbeTax->text();
        stock = w->dblcmbStockType->currentText();
        noteEnabled = w->BtnVetelijegy->isEnabled();
        consignEnabled = w->BtnMegbizas->isEnabled();
        reviewOpen = open(w->deCONSIGN_CONTRACT_REVIEW_DATE);
        // The order matters: the market price is compared with a purchase price already entered,
        // 2,450,000 - 2,600,000 = -150,000. The credit and the compensation then leave a payment
        // of 2,450,000 - 1,000,000 - 450,000 = 1,000,000.
        type(w->cuePURCHASE_PRICE, QStringLiteral("2450000"));
        type(w->cueMARKET_PRICE, QStringLiteral("2600000"));
        type(w->cueCREDIT_PRICE, QStringLiteral("1000000"));
        type(w->cueCOMPENSATION_PRICE, QStringLiteral("450000"));
        QTest::mouseClick(w->ButtonOK, Qt::LeftButton);
        // Still visible means the save was refused. Closing the window lets the blocked call
        // return, and the assertion below then prints the messages instead of the test hanging.
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(PurchaseUsedVehicle(nullptr, QStringLiteral("8701"), QString()))
        << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_EQ(model, QStringLiteral("Ceed"));
    EXPECT_TRUE(seller.contains(QStringLiteral("Kovács Péter"))) << seller.toStdString();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(kulTax, QStringLiteral("Különbözeti ÁFA"));
    EXPECT_EQ(vat, QStringLiteral("Különbözeti ÁFA"));
    // The Ceed is a passenger car.
    EXPECT_EQ(stock, QStringLiteral("Használt személygépkocsi készlet"));
    EXPECT_TRUE(noteEnabled);
    EXPECT_FALSE(consignEnabled);
    EXPECT_FALSE(reviewOpen);
    // The two price reminders did not stop the save.
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("Adja meg a tervezett eladási árat!"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Adja meg a minimál eladási árat!"))) << shown.toStdString();
    // One string holds eight columns, so a single comparison covers the row. The overvaluation is
    // stored with its minus sign, and nvl() makes a missing commission 0 so that it cannot blank
    // the joined text.
    EXPECT_EQ(order(QStringLiteral("8701"),
                    QStringLiteral("purchase_type || '/' || vat_type || '/' || tax_id || '/' || stock_type || '/' || "
                                   "cast(purchase_price_br as integer) || '/' || cast(overvaluation_price as integer) "
                                   "|| '/' || cast(payment_price as integer) || '/' || "
                                   "cast(nvl(consign_commission_percentage, 0) as integer)")),
              QStringLiteral("2/1/87/21/2450000/-150000/1000000/0"));
}

// Switches between buying and consignment in one window to show what each choice clears, and then
// saves on consignment. The values noted on the way are checked after the window has closed.
TEST_F(UsedVehiclePurchaseTest, AFirmsVehicleOnConsignmentKeepsNoVatCodeAndBuyingZeroesTheCommission)
{
    // Starts as true because a firm's vehicle must leave the box unticked; the other values below
    // likewise start at something the checks would reject.
    bool tickedForFirm = true;
    double percentage = 0, commission = 0, sellerGets = 0, afterBuying = -1;
    QString reviewAfterBuying = QStringLiteral("x"), vatAfterConsign = QStringLiteral("x");
    OnModal<Tucar_purchase_frm> user([&](Tucar_purchase_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        choose(w->rbBought);
        tickedForFirm = w->cbKulTax->isChecked();
        choose(w->rbConsignment);
        // Read after having been on buying first, so it also shows that the switch to consignment
        // leaves no VAT code behind.
        vatAfterConsign = w->cmbeTax->text();
        type(w->aTervBrAr, QStringLiteral("1000000"));
        type(w->aTervMinAr, QStringLiteral("900000"));
        type(w->aJutalekSzLab, QStringLiteral("10"));
        type(w->aJutalekFix, QStringLiteral("20000"));
        // 10 % of 1,000,000 is 100,000. It has to be read before the next line types over it.
        commission = w->aJutalekTSz->Value();
        // Typing the amount turns the calculation round: 50,000 of 1,000,000 makes 5 %, and the
        // seller is left with 1,000,000 - 20,000 - 50,000 = 930,000.
        type(w->aJutalekTSz, QStringLiteral("50000"));
        percentage = w->aJutalekSzLab->Value();
        sellerGets = w->aJutalekTKap->Value();
        // A date is entered so that the switch to buying has something to clear.
        w->deCONSIGN_CONTRACT_REVIEW_DATE->SetDate(qiro::ToDateTime(QDate(2026, 6, 30)));
        // Buying zeroes the commission; back on consignment it is typed again.
        choose(w->rbBought);
        // The percentage, the amount and the fixed costs in one figure, which is 0 once buying has
        // reset them.
        afterBuying = w->aJutalekSzLab->Value() + w->aJutalekTSz->Value() + w->aJutalekFix->Value();
        reviewAfterBuying = w->deCONSIGN_CONTRACT_REVIEW_DATE->text().trimmed();
        choose(w->rbConsignment);
        // Typed again because the switch reset it; the 8 expected in the saved row can only come
        // from here.
        type(w->aJutalekSzLab, QStringLiteral("8"));
        type(w->cuePURCHASE_PRICE, QStringLiteral("800000"));
        QTest::mouseClick(w->ButtonOK, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(PurchaseUsedVehicle(nullptr, QStringLiteral("8701"), QString()))
        << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_FALSE(tickedForFirm);
    EXPECT_TRUE(vatAfterConsign.isEmpty()) << vatAfterConsign.toStdString();
    EXPECT_DOUBLE_EQ(commission, 100000);
    EXPECT_DOUBLE_EQ(percentage, 5);
    EXPECT_DOUBLE_EQ(sellerGets, 1000000 - 20000 - 50000);
    EXPECT_DOUBLE_EQ(afterBuying, 0);
    // An empty date field may still show the dots and spaces of its format, so these are removed
    // before asking whether anything is left.
    EXPECT_TRUE(reviewAfterBuying.remove(u'.').remove(u' ').isEmpty()) << reviewAfterBuying.toStdString();
    // The planned price of 1,000,000 was typed before the switch to buying and not again, so the
    // saved row also shows that it survives the change of type and back.
    EXPECT_EQ(order(QStringLiteral("8701"),
                    QStringLiteral("purchase_type || '/' || nvl(tax_id, 'null') || '/' || nvl(ksh_id, 'null') || '/' "
                                   "|| vat_type || '/' || cast(consign_commission_percentage as integer) || '/' || "
                                   "cast(planned_price_br as integer)")),
              QStringLiteral("1/null/null/0/8/1000000"));
}

// The window stays open after each refusal, so one session can meet the checks one after another:
// type, date, then price. Each step mends only the fault just reported.
TEST_F(UsedVehiclePurchaseTest, TheChecksComeInOrderAndNothingIsWritten)
{
    QStringList shown;
    OnModal<Tucar_purchase_frm> user([&](Tucar_purchase_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTest::mouseClick(w->ButtonOK, Qt::LeftButton);
        // Messages accumulate, so each entry holds all of them up to that click. The checks below
        // therefore look at the end of the text, where the newest message stands.
        shown << dialogs.messages().join(u'|');
        choose(w->rbBought);
        // Clears the date, so that the date check is the next to refuse.
        w->dePurchaseDate->SetDate(NoDate);
        QTest::mouseClick(w->ButtonOK, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        w->dePurchaseDate->SetDate(qiro::ToDateTime(QDate(2025, 3, 3)));
        QTest::mouseClick(w->ButtonOK, Qt::LeftButton);
        shown << dialogs.messages().join(u'|');
        w->reject();
    });
    EXPECT_FALSE(PurchaseUsedVehicle(nullptr, QStringLiteral("8701"), QString()));
    // Fatal because at(0) to at(2) follow; fewer entries mean the handler stopped early.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown.at(0).endsWith(QStringLiteral("Beszerzés típusa kötelező!"))) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral("Beszerzés dátuma kötelező!"))) << shown.at(1).toStdString();
    EXPECT_TRUE(shown.at(2).endsWith(QStringLiteral("Bruttó beszerzési ár kötelező!"))) << shown.at(2).toStdString();
    // nvl() reads an unset type as 0, which neither purchase type uses, so 0 shows that no refused
    // attempt was written.
    EXPECT_EQ(order(QStringLiteral("8701"), QStringLiteral("nvl(purchase_type, 0)")), QStringLiteral("0"));
}

TEST_F(UsedVehiclePurchaseTest, AClassWithoutDefaultVatIsRefusedBeforeTheWindow)
{
    // Moves the car to the class that the message calls "Tehergépkocsi", which has no default VAT.
    serverSql(QStringLiteral("update car set fajta = 3 where car_id = 23"));
    // Not expected to run. Should the window open after all, it is closed at once, and answered()
    // below reports it instead of the test blocking.
    OnModal<Tucar_purchase_frm> user([](Tucar_purchase_frm *w) { w->reject(); });
    EXPECT_FALSE(PurchaseUsedVehicle(nullptr, QStringLiteral("8701"), QString()));
    EXPECT_FALSE(user.answered());
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("A \"Tehergépkocsi\" jármű jelleg alapértelmezett ÁFA"))) << shown.toStdString();
}

// Types the prices in the window and checks that each entry sets its counterpart, in both
// directions, through the same links that the price table covers.
TEST_F(UsedVehiclePurchaseTest, TheMarketPriceAndTheOvervaluationFollowEachOther)
{
    double overvaluation = 0, market = 0, payment = 0, compensation = 0;
    OnModal<Tucar_purchase_frm> user([&](Tucar_purchase_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        choose(w->rbBought);
        type(w->cuePURCHASE_PRICE, QStringLiteral("3000000"));
        type(w->cueMARKET_PRICE, QStringLiteral("2700000"));
        // 3,000,000 - 2,700,000 = 300,000, read before the next line types a different
        // overvaluation.
        overvaluation = w->cueOVERVALUATION_PRICE->Value();
        type(w->cueOVERVALUATION_PRICE, QStringLiteral("100000"));
        // Now the other way round: an overvaluation of 100,000 moves the market price to 3,000,000
        // - 100,000 = 2,900,000.
        market = w->cueMARKET_PRICE->Value();
        type(w->cueCREDIT_PRICE, QStringLiteral("1000000"));
        // Typing the payment makes the compensation the remainder: 3,000,000 - 1,000,000 -
        // 1,500,000 = 500,000. The payment is read back as well, to see that this does not change
        // what was typed.
        type(w->cuePAYMENT_PRICE, QStringLiteral("1500000"));
        compensation = w->cueCOMPENSATION_PRICE->Value();
        payment = w->cuePAYMENT_PRICE->Value();
        w->reject();
    });
    EXPECT_FALSE(PurchaseUsedVehicle(nullptr, QStringLiteral("8701"), QString()));
    EXPECT_DOUBLE_EQ(overvaluation, 300000);
    EXPECT_DOUBLE_EQ(market, 2900000);
    EXPECT_DOUBLE_EQ(payment, 1500000);
    EXPECT_DOUBLE_EQ(compensation, 500000);
}

// Two modal windows are nested here: the pricing button of the intake opens the purchase window
// while the intake's own handler is still running.
TEST_F(UsedVehiclePurchaseTest, TheIntakesPricingGoesOnToThePurchaseOfTheNewVehicle)
{
    QString purchasedOrder;
    OnModal<Tucar_create_frm> intake([&](Tucar_create_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        type(w->fMarka, QStringLiteral("for"));
        w->fMarka->ClickButton();
        type(w->fModell->lineEdit(), QStringLiteral("Puma"));
        type(w->dePRODUCT_DATE, QStringLiteral("2021.02"));
        w->dblcmbVehicleClass->setCurrentIndex(1);
        // Set up inside the outer handler, before the click that opens the purchase window, and
        // must stay in scope until that click returns.
        OnModal<Tucar_purchase_frm> purchase([&](Tucar_purchase_frm *p) {
            purchasedOrder = p->ebOwnOrderNumber->text();
            // Giving up the purchase does not undo the intake: CreateUsedVehicle() below must
            // still return true with an order number.
            p->reject();
        });
        QTest::mouseClick(w->btnBuying, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    QString basicDataId, orderNumber;
    ASSERT_TRUE(CreateUsedVehicle(basicDataId, orderNumber, true)) << dialogs.messages().join(u'|').toStdString();
    // Without this check, two empty strings would satisfy the comparison that follows.
    EXPECT_FALSE(orderNumber.isEmpty());
    EXPECT_EQ(purchasedOrder, orderNumber);
}

} // namespace
