// The quotation's prices: the price group, the discount, finance and account pages, the
// price chain run on every change and the customer's account summed up.

#include "vehiclesales/quotation/ncarbiddetail.h"
#include "base/clock.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zdbgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcamountedits.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncaraccounting.h"
#include "vehiclesales/core/ncarbidprices.h"
#include "vehiclesales/core/ncarpricecalc.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using qiro::Decimal;
using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

namespace {

// Edits start read-only and without decimals. ApplyPriceDecimals later gives many of the price
// edits the decimals of their currency, and the percentages get two places where they are built.
TZCurrencyEdit *npAmount(const char *name, QWidget *parent, bool editable = false)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDisplayFormat(AmountDisplayFormat(0));
    e->setReadOnly(!editable);
    return e;
}

// The text is a placeholder until ShowCurrencyLabels puts in the ISO code. The object name matches
// the member that holds the label.
QLabel *npCurrency(const char *name, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("DEV"), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The edits hold doubles, while sums are made in Decimal so that binary fractions do not add up to
// visible differences. npDec and npSet are the two crossings between them.
Decimal npDec(TZCurrencyEdit *edit)
{
    return Decimal::FromDouble(edit->Value());
}

void npSet(TZCurrencyEdit *edit, const Decimal &value)
{
    edit->SetValue(value.ToDouble());
}

// A closed or empty query, an absent column and a null all come out as 0, so callers cannot tell a
// stored zero from no value.
double npNumber(TZRpcClientDBQuery *q, const char *field)
{
    return nbdValue(q, field).toDouble();
}

// The sum of one column over the option query's rows; 0 when it is closed.
double npColumnSum(TZRpcClientDBQuery *q, const char *field)
{
    if (!q || !q->Active())
        return 0;
    Decimal sum;
    // The walk leaves the query at its end, so a caller that needs its current row has to find it
    // again. A column the query lacks adds nothing.
    for (q->First(); !q->Eof(); q->Next())
        if (const TField *f = q->FindField(QLatin1String(field)))
            sum += Decimal::FromVariant(f->Value());
    return sum.ToDouble();
}

} // namespace

// Builds the price group on the basic panel and the discount, finance and account pages as
// children of pcMain. Controls are created before the tables that lay them out, because the tables
// copy the pointers. It has to run before the loading and calculating methods, which use these
// edits without testing them.
void TfrmNcarBidDetail::buildPricePages()
{
    // --- The price group ---
    p_sale = new QGroupBox(nbdText(2204164, "Árak"), pBasicContainerPanel);
    p_sale->setObjectName(QStringLiteral("p_sale"));
    auto *sale = new QGridLayout(p_sale);
    sale->addWidget(new QLabel(nbdText(2204175, "Nettó ár"), p_sale), 0, 1);
    sale->addWidget(new QLabel(nbdText(2204176, "Bruttó ár"), p_sale), 0, 2);
    // The base list price and, further down, the registration tax are typed by the user; the other
    // amounts of this group are read-only and come from loading or from the price chain.
    ceLIST_PRICE_BASE_NE = npAmount("ceLIST_PRICE_BASE_NE", p_sale, true);
    ceLIST_PRICE_BASE_BR = npAmount("ceLIST_PRICE_BASE_BR", p_sale, true);
    ceOPTIONS_LIST_PRICE_NE = npAmount("ceOPTIONS_LIST_PRICE_NE", p_sale);
    ceOPTIONS_LIST_PRICE_BR = npAmount("ceOPTIONS_LIST_PRICE_BR", p_sale);
    ceLIST_PRICE_FULL_NE = npAmount("ceLIST_PRICE_FULL_NE", p_sale);
    ceLIST_PRICE_FULL_BR = npAmount("ceLIST_PRICE_FULL_BR", p_sale);
    ceDISCOUNT_PRICE_FULL_NE = npAmount("ceDISCOUNT_PRICE_FULL_NE", p_sale);
    ceDISCOUNT_PRICE_FULL_BR = npAmount("ceDISCOUNT_PRICE_FULL_BR", p_sale);
    ceSELL_PRICE_BASE_NE = npAmount("ceSELL_PRICE_BASE_NE", p_sale);
    ceSELL_PRICE_BASE_BR = npAmount("ceSELL_PRICE_BASE_BR", p_sale);
    ceACCESSORIES_PRICE_FULL_NE = npAmount("ceACCESSORIES_PRICE_FULL_NE", p_sale);
    ceACCESSORIES_PRICE_FULL_BR = npAmount("ceACCESSORIES_PRICE_FULL_BR", p_sale);
    ceREG_VAT_PRICE_NE = npAmount("ceREG_VAT_PRICE_NE", p_sale, true);
    ceREG_VAT_PRICE_BR = npAmount("ceREG_VAT_PRICE_BR", p_sale, true);
    ceSELL_PRICE_FULL_NE = npAmount("ceSELL_PRICE_FULL_NE", p_sale);
    ceSELL_PRICE_FULL_BR = npAmount("ceSELL_PRICE_FULL_BR", p_sale);
    lbLIST_PRICE_BASE_CURRENCY = npCurrency("lbLIST_PRICE_BASE_CURRENCY", p_sale);
    lbOPTIONS_LIST_PRICE_CURRENCY = npCurrency("lbOPTIONS_LIST_PRICE_CURRENCY", p_sale);
    lbLIST_PRICE_FULL_CURRENCY = npCurrency("lbLIST_PRICE_FULL_CURRENCY", p_sale);
    lbDISCOUNT_PRICE_FULL_CURRENCY = npCurrency("lbDISCOUNT_PRICE_FULL_CURRENCY", p_sale);
    lbSELL_PRICE_BASE_CURRENCY = npCurrency("lbSELL_PRICE_BASE_CURRENCY", p_sale);
    lbACCESSORIES_PRICE_FULL_CURRENCY = npCurrency("lbACCESSORIES_PRICE_FULL_CURRENCY", p_sale);
    lbREG_VAT_PRICE_CURRENCY = npCurrency("lbREG_VAT_PRICE_CURRENCY", p_sale);
    lbSELL_PRICE_FULL_CURRENCY = npCurrency("lbSELL_PRICE_FULL_CURRENCY", p_sale);
    btnREG_VAT_PRICE_CALC = nbdButton(0, "...", "btnREG_VAT_PRICE_CALC", p_sale);
    btnREG_VAT_PRICE_CALC->setToolTip(nbdText(0, "Regisztrációs adó számítás"));
    const struct
    {
        int id;
        const char *caption;
        TZCurrencyEdit *net, *gross;
        QLabel *currency;
    } saleRows[] = {
        {2204188, "Alap lista ár", ceLIST_PRICE_BASE_NE, ceLIST_PRICE_BASE_BR, lbLIST_PRICE_BASE_CURRENCY},
        {2204189, "Extra lista ár", ceOPTIONS_LIST_PRICE_NE, ceOPTIONS_LIST_PRICE_BR, lbOPTIONS_LIST_PRICE_CURRENCY},
        {2204190, "Jármű lista ár", ceLIST_PRICE_FULL_NE, ceLIST_PRICE_FULL_BR, lbLIST_PRICE_FULL_CURRENCY},
        {2204191, "Összes engedmény", ceDISCOUNT_PRICE_FULL_NE, ceDISCOUNT_PRICE_FULL_BR,
         lbDISCOUNT_PRICE_FULL_CURRENCY},
        {2204192, "Engedményes ár", ceSELL_PRICE_BASE_NE, ceSELL_PRICE_BASE_BR, lbSELL_PRICE_BASE_CURRENCY},
        {2204193, "Tartozék ár", ceACCESSORIES_PRICE_FULL_NE, ceACCESSORIES_PRICE_FULL_BR,
         lbACCESSORIES_PRICE_FULL_CURRENCY},
        {1011505, "Regisztrációs adó", ceREG_VAT_PRICE_NE, ceREG_VAT_PRICE_BR, lbREG_VAT_PRICE_CURRENCY},
        {2204194, "Mindösszesen", ceSELL_PRICE_FULL_NE, ceSELL_PRICE_FULL_BR, lbSELL_PRICE_FULL_CURRENCY},
    };
    // Row 0 holds the net and gross headings.
    int row = 1;
    for (const auto &r : saleRows) {
        auto *label = new QLabel(nbdText(r.id, r.caption), p_sale);
        // This caption gets an object name so that it can be found later; the other captions of
        // the group stay anonymous.
        if (r.net == ceREG_VAT_PRICE_NE)
            label->setObjectName(QStringLiteral("lbREG_VAT_PRICE"));
        sale->addWidget(label, row, 0);
        sale->addWidget(r.net, row, 1);
        sale->addWidget(r.gross, row, 2);
        sale->addWidget(r.currency, row, 3);
        ++row;
    }
    // Row 7 is the registration tax: rows start at 1 and the tax is the seventh entry of saleRows.
    // Moving an entry above it means changing this number too.
    sale->addWidget(btnREG_VAT_PRICE_CALC, 7, 4);
    // A click on the total's currency repeats the total, telling a missing rate.
    lbSELL_PRICE_FULL_CURRENCY->installEventFilter(this);
    // These four edits are inputs of the price chain, so a change in one runs it all again.
    // CalcPrices raises FLoading while it writes its results, which keeps this handler from
    // starting a second run.
    for (TZCurrencyEdit *e : {ceLIST_PRICE_BASE_NE, ceLIST_PRICE_BASE_BR, ceREG_VAT_PRICE_NE, ceREG_VAT_PRICE_BR})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this] {
            if (!FLoading)
                CalcPrices();
        });
    // A net list price typed brings its gross with the sale's VAT.
    connect(ceLIST_PRICE_BASE_NE, &QLineEdit::textEdited, this, [this] {
        if (FLoading)
            return;
        {
            // Writing the gross must not start the chain by itself, hence the flag. Resetting it
            // to plain false is right because the handler has already returned if it was set. The
            // block ends before CalcPrices, so the chain reads the new net and gross together.
            FLoading = true;
            const auto restore = qScopeGuard([this] { FLoading = false; });
            npSet(ceLIST_PRICE_BASE_BR, qiro::vhc::NcarGrossFromNet(npDec(ceLIST_PRICE_BASE_NE), SellVatPercent()));
        }
        CalcPrices();
    });
    connect(btnREG_VAT_PRICE_CALC, &QPushButton::clicked, this, [this] { btnREG_VAT_PRICE_CALCClick(); });

    // --- The discounts ---
    ts_discount = new QWidget(pcMain);
    ts_discount->setObjectName(QStringLiteral("ts_discount"));
    auto *discount = new QGridLayout(ts_discount);
    ceDISCOUNT_PRICE_BASE_NE = npAmount("ceDISCOUNT_PRICE_BASE_NE", ts_discount);
    ceDISCOUNT_PRICE_BASE_BR = npAmount("ceDISCOUNT_PRICE_BASE_BR", ts_discount);
    ceDISCOUNT_PERCENTAGE_DEALER_NE = npAmount("ceDISCOUNT_PERCENTAGE_DEALER_NE", ts_discount);
    ceDISCOUNT_PERCENTAGE_DEALER_BR = npAmount("ceDISCOUNT_PERCENTAGE_DEALER_BR", ts_discount);
    ceDISCOUNT_PRICE_DEALER_NE = npAmount("ceDISCOUNT_PRICE_DEALER_NE", ts_discount);
    ceDISCOUNT_PRICE_DEALER_BR = npAmount("ceDISCOUNT_PRICE_DEALER_BR", ts_discount);
    ceDISCOUNT_PERCENTAGE_ACTION_NE = npAmount("ceDISCOUNT_PERCENTAGE_ACTION_NE", ts_discount);
    ceDISCOUNT_PERCENTAGE_ACTION_BR = npAmount("ceDISCOUNT_PERCENTAGE_ACTION_BR", ts_discount);
    ceDISCOUNT_PRICE_ACTION_NE = npAmount("ceDISCOUNT_PRICE_ACTION_NE", ts_discount);
    ceDISCOUNT_PRICE_ACTION_BR = npAmount("ceDISCOUNT_PRICE_ACTION_BR", ts_discount);
    ceDISCOUNT_PERCENTAGE_FLEET_NE = npAmount("ceDISCOUNT_PERCENTAGE_FLEET_NE", ts_discount);
    ceDISCOUNT_PERCENTAGE_FLEET_BR = npAmount("ceDISCOUNT_PERCENTAGE_FLEET_BR", ts_discount);
    ceDISCOUNT_PRICE_FLEET_NE = npAmount("ceDISCOUNT_PRICE_FLEET_NE", ts_discount);
    ceDISCOUNT_PRICE_FLEET_BR = npAmount("ceDISCOUNT_PRICE_FLEET_BR", ts_discount);
    ceDiscountPrice_NE_Full = npAmount("ceDiscountPrice_NE_Full", ts_discount);
    ceDiscountPrice_BR_Full = npAmount("ceDiscountPrice_BR_Full", ts_discount);
    ceLIST_PRICE_FULL_WITH_DISCOUNT_NE = npAmount("ceLIST_PRICE_FULL_WITH_DISCOUNT_NE", ts_discount);
    ceLIST_PRICE_FULL_WITH_DISCOUNT_BR = npAmount("ceLIST_PRICE_FULL_WITH_DISCOUNT_BR", ts_discount);
    // Percentages keep two decimals whatever the currency, so 7.25 stays readable as typed on the
    // server side. The amounts beside them start with none.
    for (TZCurrencyEdit *percent : {ceDISCOUNT_PERCENTAGE_DEALER_NE, ceDISCOUNT_PERCENTAGE_DEALER_BR,
                                    ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PERCENTAGE_ACTION_BR,
                                    ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR}) {
        percent->SetDecimalPlaces(2);
        percent->SetDisplayFormat(AmountDisplayFormat(2));
    }
    discount->addWidget(new QLabel(nbdText(2204175, "Nettó ár"), ts_discount), 0, 1);
    discount->addWidget(new QLabel(nbdText(2204176, "Bruttó ár"), ts_discount), 0, 2);
    const struct
    {
        int id;
        const char *caption;
        TZCurrencyEdit *net, *gross;
    } discountRows[] = {
        {2204201, "Engedmény alap", ceDISCOUNT_PRICE_BASE_NE, ceDISCOUNT_PRICE_BASE_BR},
        {2204195, "Saját eng.  %", ceDISCOUNT_PERCENTAGE_DEALER_NE, ceDISCOUNT_PERCENTAGE_DEALER_BR},
        {2204196, "Saját eng. érték", ceDISCOUNT_PRICE_DEALER_NE, ceDISCOUNT_PRICE_DEALER_BR},
        {2204197, "Akció eng. %", ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PERCENTAGE_ACTION_BR},
        {2204198, "Akció eng. érték", ceDISCOUNT_PRICE_ACTION_NE, ceDISCOUNT_PRICE_ACTION_BR},
        {2204199, "Flotta eng. %", ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR},
        {2204200, "Flotta eng.  érték", ceDISCOUNT_PRICE_FLEET_NE, ceDISCOUNT_PRICE_FLEET_BR},
        {2204202, "Összes engedmény", ceDiscountPrice_NE_Full, ceDiscountPrice_BR_Full},
        {2204203, "Engedményes ár", ceLIST_PRICE_FULL_WITH_DISCOUNT_NE, ceLIST_PRICE_FULL_WITH_DISCOUNT_BR},
    };
    // Percentages and amounts alternate per discount kind, so a kind takes two rows, each with its
    // net and gross side.
    row = 1;
    for (const auto &r : discountRows) {
        discount->addWidget(new QLabel(nbdText(r.id, r.caption), ts_discount), row, 0);
        discount->addWidget(r.net, row, 1);
        discount->addWidget(r.gross, row, 2);
        ++row;
    }
    // The empty row below the last entry takes the spare height and keeps the rows together at the
    // top.
    discount->setRowStretch(row, 1);
    // Comes after the discount page and its edits are in place, so that what it builds can refer
    // to them.
    buildDiscountGroups();

    // --- Purchase data and profit ---
    ts_financial = new QWidget(pcMain);
    ts_financial->setObjectName(QStringLiteral("ts_financial"));
    auto *purchaseBox = new QGroupBox(nbdText(2204166, "Beszerzési adatok"), ts_financial);
    purchaseBox->setObjectName(QStringLiteral("gbPurchase"));
    auto *purchase = new QGridLayout(purchaseBox);
    cePURCHASE_PRICE_BASE_NE = npAmount("cePURCHASE_PRICE_BASE_NE", purchaseBox);
    cePURCHASE_PRICE_BASE_BR = npAmount("cePURCHASE_PRICE_BASE_BR", purchaseBox);
    ceOPTIONS_PURCHASE_PRICE_NE = npAmount("ceOPTIONS_PURCHASE_PRICE_NE", purchaseBox);
    ceOPTIONS_PURCHASE_PRICE_BR = npAmount("ceOPTIONS_PURCHASE_PRICE_BR", purchaseBox);
    cePURCHASE_PRICE_FULL_NE = npAmount("cePURCHASE_PRICE_FULL_NE", purchaseBox);
    cePURCHASE_PRICE_FULL_BR = npAmount("cePURCHASE_PRICE_FULL_BR", purchaseBox);
    cePURCHASE_PRICE_FULL_WITH_REG_NE = npAmount("cePURCHASE_PRICE_FULL_WITH_REG_NE", purchaseBox);
    cePURCHASE_PRICE_FULL_WITH_REG_BR = npAmount("cePURCHASE_PRICE_FULL_WITH_REG_BR", purchaseBox);
    cePURCHASE_SUPPLIER_PRICE_NE = npAmount("cePURCHASE_SUPPLIER_PRICE_NE", purchaseBox);
    cePURCHASE_SUPPLIER_PRICE_BR = npAmount("cePURCHASE_SUPPLIER_PRICE_BR", purchaseBox);
    cePROFIT_PRICE_NE = npAmount("cePROFIT_PRICE_NE", purchaseBox);
    cePROFIT_SUPPLIER_PRICE_NE = npAmount("cePROFIT_SUPPLIER_PRICE_NE", purchaseBox);
    lbPURCHASE_PRICE_BASE_CURRECNCY = npCurrency("lbPURCHASE_PRICE_BASE_CURRECNCY", purchaseBox);
    lbOPTIONS_PURCHASE_PRICE_CURRECNCY = npCurrency("lbOPTIONS_PURCHASE_PRICE_CURRECNCY", purchaseBox);
    lbPURCHASE_PRICE_FULL_CURRECNCY = npCurrency("lbPURCHASE_PRICE_FULL_CURRECNCY", purchaseBox);
    lbPURCHASE_PRICE_FULL_WITH_REG_CURRECNCY = npCurrency("lbPURCHASE_PRICE_FULL_WITH_REG_CURRECNCY", purchaseBox);
    lbPURCHASE_SUPPLIER_PRICE_CURRECNCY = npCurrency("lbPURCHASE_SUPPLIER_PRICE_CURRECNCY", purchaseBox);
    lbPROFIT_PRICE_CURRENCY = npCurrency("lbPROFIT_PRICE_CURRENCY", purchaseBox);
    lbPROFIT_SUPPLIER_PRICE_CURRENCY = npCurrency("lbPROFIT_SUPPLIER_PRICE_CURRENCY", purchaseBox);
    // The two profit captions are members, unlike the other captions of this box, because
    // ShowCurrencyLabels hides them together with their amounts and currencies.
    lbPROFIT_PRICE = new QLabel(nbdText(2204186, "Nyereség"), purchaseBox);
    lbPROFIT_PRICE->setObjectName(QStringLiteral("lbPROFIT_PRICE"));
    lbPROFIT_SUPPLIER_PRICE = new QLabel(nbdText(2204187, "Nyereség szállítói szla. alapján"), purchaseBox);
    lbPROFIT_SUPPLIER_PRICE->setObjectName(QStringLiteral("lbPROFIT_SUPPLIER_PRICE"));
    const struct
    {
        const char *caption;
        QLabel *label;
        TZCurrencyEdit *net, *gross;
        QLabel *currency;
    } purchaseRows[] = {
        {"Alap beszerzési ár", nullptr, cePURCHASE_PRICE_BASE_NE, cePURCHASE_PRICE_BASE_BR,
         lbPURCHASE_PRICE_BASE_CURRECNCY},
        {"Extra beszerzési ár", nullptr, ceOPTIONS_PURCHASE_PRICE_NE, ceOPTIONS_PURCHASE_PRICE_BR,
         lbOPTIONS_PURCHASE_PRICE_CURRECNCY},
        {"Autó beszerzési ár", nullptr, cePURCHASE_PRICE_FULL_NE, cePURCHASE_PRICE_FULL_BR,
         lbPURCHASE_PRICE_FULL_CURRECNCY},
        {"Autó besz. ár (+r.ad.)", nullptr, cePURCHASE_PRICE_FULL_WITH_REG_NE, cePURCHASE_PRICE_FULL_WITH_REG_BR,
         lbPURCHASE_PRICE_FULL_WITH_REG_CURRECNCY},
        {"Szállítói számlák alapján", nullptr, cePURCHASE_SUPPLIER_PRICE_NE, cePURCHASE_SUPPLIER_PRICE_BR,
         lbPURCHASE_SUPPLIER_PRICE_CURRECNCY},
        {nullptr, lbPROFIT_PRICE, cePROFIT_PRICE_NE, nullptr, lbPROFIT_PRICE_CURRENCY},
        {nullptr, lbPROFIT_SUPPLIER_PRICE, cePROFIT_SUPPLIER_PRICE_NE, nullptr, lbPROFIT_SUPPLIER_PRICE_CURRENCY},
    };
    row = 0;
    for (const auto &r : purchaseRows) {
        // A row brings either a ready label or a caption to make one from: the purchase rows have
        // the caption, the two profit rows the label.
        purchase->addWidget(r.label ? r.label : new QLabel(nbdText(0, r.caption), purchaseBox), row, 0);
        purchase->addWidget(r.net, row, 1);
        // A profit is shown net, so its rows have no gross edit and column 2 stays empty there.
        if (r.gross)
            purchase->addWidget(r.gross, row, 2);
        purchase->addWidget(r.currency, row, 3);
        ++row;
    }
    auto *finance = new QVBoxLayout(ts_financial);
    finance->addWidget(purchaseBox);
    finance->addStretch(1);

    // --- The customer's account ---
    ts_accounting = new QWidget(pcMain);
    ts_accounting->setObjectName(QStringLiteral("ts_accounting"));
    auto *costsBox = new QGroupBox(nbdText(2205774, "Ügyfél összes költsége"), ts_accounting);
    auto *costs = new QGridLayout(costsBox);
    cueACCOUNTING_SELL_PRICE_FULL = npAmount("cueACCOUNTING_SELL_PRICE_FULL", costsBox);
    cueACCOUNTING_FIN_CREDIT_AMOUNT = npAmount("cueACCOUNTING_FIN_CREDIT_AMOUNT", costsBox);
    cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED = npAmount("cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED", costsBox);
    cueACCOUNTING_DEPOSIT_PRICE_FULL = npAmount("cueACCOUNTING_DEPOSIT_PRICE_FULL", costsBox);
    cueACCOUNTING_INS_TPI_AMOUNT_INITIAL = npAmount("cueACCOUNTING_INS_TPI_AMOUNT_INITIAL", costsBox);
    cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL = npAmount("cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL", costsBox);
    cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE = npAmount("cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE", costsBox);
    cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL =
        npAmount("cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL", costsBox);
    // The five edits built as editable here are the ones with a change mark in costRows; the
    // others are filled from the quotation, its prices or the chain.
    cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT = npAmount("cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT", costsBox, true);
    cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT =
        npAmount("cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT", costsBox, true);
    cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT =
        npAmount("cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT", costsBox, true);
    cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT =
        npAmount("cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT", costsBox, true);
    cueVEHICLE_PROPERTY_TAX_AMOUNT = npAmount("cueVEHICLE_PROPERTY_TAX_AMOUNT", costsBox, true);
    btnVEHICLE_PROPERTY_TAX_AMOUNT = nbdButton(0, "...", "btnVEHICLE_PROPERTY_TAX_AMOUNT", costsBox);
    btnVEHICLE_PROPERTY_TAX_AMOUNT->setToolTip(nbdText(0, "Vagyonszerzési illeték számítás"));
    // The typed amounts are saved with their change marks.
    const struct
    {
        int id;
        const char *caption;
        TZCurrencyEdit *edit;
        // 0 stands for an amount that is not marked from this page, since it belongs to another
        // part of the quotation.
        int flag;
    } costRows[] = {
        {2205775, "Teljes vételár", cueACCOUNTING_SELL_PRICE_FULL, 0},
        {2205776, "Hitelösszeg (-)", cueACCOUNTING_FIN_CREDIT_AMOUNT, 0},
        {2205777, "Külön számlázott tartozék (+)", cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED, 0},
        {2205778, "Foglaló, előleg (-)", cueACCOUNTING_DEPOSIT_PRICE_FULL, 0},
        {2205779, "KGFB eseti díj (+)", cueACCOUNTING_INS_TPI_AMOUNT_INITIAL, 0},
        {2205780, "CASCO eseti díj (+)", cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL, 0},
        {2205781, "HGK beszámítás kialkudott ár (-)", cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE, 0},
        {2205782, "HGK beszámítás tartozás (+)", cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL, 0},
        {2205783, "Hatósági, eljárási díjak (+)", cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, 206},
        {2205784, "Utalvány (-)", cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT, 207},
        {2205785, "Egyéb bevétel (-)", cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT, 208},
        {2205786, "Egyéb költség (+)", cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT, 209},
        {4300453, "Vagyonszerzési illeték (+)", cueVEHICLE_PROPERTY_TAX_AMOUNT, 216},
    };
    row = 0;
    for (const auto &r : costRows) {
        costs->addWidget(new QLabel(nbdText(r.id, r.caption), costsBox), row, 0);
        costs->addWidget(r.edit, row, 1);
        const int flag = r.flag;
        // Only marked amounts get a reader. The edit's pointer is copied out of the table first,
        // because the table is gone by the time the reader runs.
        if (flag > 0) {
            TZCurrencyEdit *edit = r.edit;
            BindChangeValue(flag, [edit] { return QVariant(edit->Value()); });
        }
        // Computed and typed amounts share this handler: either kind changes what is payable, but
        // just the typed ones mark the quotation. During loading nothing happens, so loaders have
        // to call CalcAccountingTotals themselves.
        connect(r.edit, &TZCustomMaskEdit::OnChange, this, [this, flag] {
            if (FLoading)
                return;
            if (flag > 0)
                MarkChanged(flag);
            CalcAccountingTotals();
        });
        ++row;
    }
    // row is 13 after the loop, so row - 1 is 12, the property tax. That entry has to stay last in
    // costRows for the button to stand beside it.
    costs->addWidget(btnVEHICLE_PROPERTY_TAX_AMOUNT, row - 1, 2);
    auto *discountsBox = new QGroupBox(nbdText(2205787, "Ügyfél összes engedménye"), ts_accounting);
    auto *discounts = new QGridLayout(discountsBox);
    cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL = npAmount("cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL", discountsBox);
    cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL =
        npAmount("cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL", discountsBox);
    cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL =
        npAmount("cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL", discountsBox);
    cueACCOUNTING_DISCOUNT_PRICE_FULL = npAmount("cueACCOUNTING_DISCOUNT_PRICE_FULL", discountsBox);
    const struct
    {
        int id;
        const char *caption;
        TZCurrencyEdit *edit;
    } discountSums[] = {
        {2205788, "Jármű engedmények (-)", cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL},
        {2205789, "Beszámítási engedmények (-)", cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL},
        {2205790, "Tartozék engedmények (-)", cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL},
        {2205791, "Engedmények mindösszesen (-)", cueACCOUNTING_DISCOUNT_PRICE_FULL},
    };
    row = 0;
    for (const auto &r : discountSums) {
        discounts->addWidget(new QLabel(nbdText(r.id, r.caption), discountsBox), row, 0);
        discounts->addWidget(r.edit, row, 1);
        // The total is the result of CalcAccountingTotals and not an input, so it gets no handler
        // that would calculate it again.
        if (r.edit != cueACCOUNTING_DISCOUNT_PRICE_FULL)
            connect(r.edit, &TZCustomMaskEdit::OnChange, this, [this] {
                if (!FLoading)
                    CalcAccountingTotals();
            });
        ++row;
    }
    auto *sumBox = new QWidget(ts_accounting);
    auto *sum = new QHBoxLayout(sumBox);
    cueACCOUNTING_SUM_PAYABLE_AMOUNT = npAmount("cueACCOUNTING_SUM_PAYABLE_AMOUNT", sumBox);
    btnACCOUNTING_EXTRAS = nbdButton(2205794, "Extrák", "btnACCOUNTING_EXTRAS", sumBox);
    btnACCOUNTING_ACCESSORIES = nbdButton(2205795, "Tartozékok", "btnACCOUNTING_ACCESSORIES", sumBox);
    btnACCOUNTING_DISCOUNTS = nbdButton(2205793, "Engedmények", "btnACCOUNTING_DISCOUNTS", sumBox);
    sum->addWidget(new QLabel(nbdText(2205792, "Fizetendő összesen"), sumBox));
    sum->addWidget(cueACCOUNTING_SUM_PAYABLE_AMOUNT);
    sum->addStretch(1);
    for (QPushButton *b : {btnACCOUNTING_EXTRAS, btnACCOUNTING_ACCESSORIES, btnACCOUNTING_DISCOUNTS})
        sum->addWidget(b);
    // The costs take rows 0 and 1 on the left and the discounts row 0 on the right; the stretched
    // row 1 fills up below the discounts. The payable sum lies under both.
    auto *accounting = new QGridLayout(ts_accounting);
    accounting->addWidget(costsBox, 0, 0, 2, 1);
    accounting->addWidget(discountsBox, 0, 1);
    accounting->setRowStretch(1, 1);
    accounting->addWidget(sumBox, 2, 0, 1, 2);
    connect(btnACCOUNTING_EXTRAS, &QPushButton::clicked, this, [this] { btnACCOUNTING_EXTRASClick(); });
    connect(btnACCOUNTING_ACCESSORIES, &QPushButton::clicked, this, [this] { btnACCOUNTING_ACCESSORIESClick(); });
    connect(btnACCOUNTING_DISCOUNTS, &QPushButton::clicked, this, [this] { btnACCOUNTING_DISCOUNTSClick(); });
    connect(btnVEHICLE_PROPERTY_TAX_AMOUNT, &QPushButton::clicked, this,
            [this] { btnVEHICLE_PROPERTY_TAX_AMOUNTClick(); });
    // One query object is kept for the account's server figures. OpenAccountingPrices gives it its
    // statement and parameters on each use, and ApplyAccountingPrices reads the row.
    qryBlank = std::make_unique<TZRpcClientDBQuery>();
    qryBlank->Name = QStringLiteral("qryFloatingWindow");
    qryBlank->SetOwner(this);
    qryBlank->SetSession(RegisterSession());
}

// Shows the stored prices without running the whole chain. Outputs of the chain that are not in
// the table, such as ceOPTIONS_PURCHASE_PRICE_NE, are filled by CalcPrices. FLoading is not raised
// around the fill here, so a caller that wants the change handlers quiet raises it first.
void TfrmNcarBidDetail::LoadPriceControls()
{
    TZRpcClientDBQuery *p = qryDataPrices.get();
    // The columns mostly bear the edit's name without its prefix. The accessories differ, being
    // ACC_PRICE_FULL in the query, and each discount percentage is one column shown on both the
    // net and the gross side.
    const struct
    {
        TZCurrencyEdit *edit;
        const char *field;
    } amounts[] = {{ceLIST_PRICE_BASE_NE, "LIST_PRICE_BASE_NE"},
                   {ceLIST_PRICE_BASE_BR, "LIST_PRICE_BASE_BR"},
                   {ceOPTIONS_LIST_PRICE_NE, "OPTIONS_LIST_PRICE_NE"},
                   {ceOPTIONS_LIST_PRICE_BR, "OPTIONS_LIST_PRICE_BR"},
                   {ceLIST_PRICE_FULL_NE, "LIST_PRICE_FULL_NE"},
                   {ceLIST_PRICE_FULL_BR, "LIST_PRICE_FULL_BR"},
                   {ceDISCOUNT_PRICE_FULL_NE, "DISCOUNT_PRICE_FULL_NE"},
                   {ceDISCOUNT_PRICE_FULL_BR, "DISCOUNT_PRICE_FULL_BR"},
                   {ceSELL_PRICE_BASE_NE, "SELL_PRICE_BASE_NE"},
                   {ceSELL_PRICE_BASE_BR, "SELL_PRICE_BASE_BR"},
                   {ceACCESSORIES_PRICE_FULL_NE, "ACC_PRICE_FULL_NE"},
                   {ceACCESSORIES_PRICE_FULL_BR, "ACC_PRICE_FULL_BR"},
                   {ceREG_VAT_PRICE_NE, "REG_VAT_PRICE_NE"},
                   {ceREG_VAT_PRICE_BR, "REG_VAT_PRICE_BR"},
                   {ceSELL_PRICE_FULL_NE, "SELL_PRICE_FULL_NE"},
                   {ceSELL_PRICE_FULL_BR, "SELL_PRICE_FULL_BR"},
                   {ceDISCOUNT_PERCENTAGE_DEALER_NE, "DISCOUNT_PERCENTAGE_DEALER"},
                   {ceDISCOUNT_PERCENTAGE_DEALER_BR, "DISCOUNT_PERCENTAGE_DEALER"},
                   {ceDISCOUNT_PRICE_DEALER_NE, "DISCOUNT_PRICE_DEALER_NE"},
                   {ceDISCOUNT_PRICE_DEALER_BR, "DISCOUNT_PRICE_DEALER_BR"},
                   {ceDISCOUNT_PERCENTAGE_ACTION_NE, "DISCOUNT_PERCENTAGE_ACTION"},
                   {ceDISCOUNT_PERCENTAGE_ACTION_BR, "DISCOUNT_PERCENTAGE_ACTION"},
                   {ceDISCOUNT_PRICE_ACTION_NE, "DISCOUNT_PRICE_ACTION_NE"},
                   {ceDISCOUNT_PRICE_ACTION_BR, "DISCOUNT_PRICE_ACTION_BR"},
                   {ceDISCOUNT_PERCENTAGE_FLEET_NE, "DISCOUNT_PERCENTAGE_FLEET"},
                   {ceDISCOUNT_PERCENTAGE_FLEET_BR, "DISCOUNT_PERCENTAGE_FLEET"},
                   {ceDISCOUNT_PRICE_FLEET_NE, "DISCOUNT_PRICE_FLEET_NE"},
                   {ceDISCOUNT_PRICE_FLEET_BR, "DISCOUNT_PRICE_FLEET_BR"},
                   {cePURCHASE_PRICE_BASE_NE, "PURCHASE_PRICE_BASE_NE"},
                   {cePURCHASE_PRICE_BASE_BR, "PURCHASE_PRICE_BASE_BR"},
                   {cePURCHASE_PRICE_FULL_NE, "PURCHASE_PRICE_FULL_NE"},
                   {cePURCHASE_PRICE_FULL_BR, "PURCHASE_PRICE_FULL_BR"}};
    for (const auto &a : amounts)
        a.edit->SetValue(npNumber(p, a.field));
    // The supplier's invoiced purchase price comes from the quotation's own row and not from the
    // price query.
    cePURCHASE_SUPPLIER_PRICE_NE->SetValue(npNumber(qryData.get(), "VHC_PURCHASE_PRICE_NE"));
    cePURCHASE_SUPPLIER_PRICE_BR->SetValue(npNumber(qryData.get(), "VHC_PURCHASE_PRICE_BR"));
    // The labels come before the total, because CalcSellPriceFull copies the list price's currency
    // text to the total's label. The total is then worked out again from the base price, the
    // accessories and the converted tax, replacing the stored value set above; true keeps a
    // missing rate from being reported while loading.
    ShowCurrencyLabels();
    ApplyPriceDecimals();
    CalcSellPriceFull(true);
    LoadDiscountControls();
}

double TfrmNcarBidDetail::SumOptionPurchaseNet(TZRpcClientDBQuery *query)
{
    return npColumnSum(query, "PURC_PRICE_NE");
}

double TfrmNcarBidDetail::SumOptionPurchaseGross(TZRpcClientDBQuery *query)
{
    // The column is added up first and the one total passes through SumBidOptions as a single row,
    // with the quotation's stored VAT value. The other three option sums are plain column sums.
    const Decimal sum = Decimal::FromDouble(npColumnSum(query, "PURC_PRICE_BR"));
    return qiro::vhc::SumBidOptions({{Decimal(), sum, Decimal(), Decimal()}},
                                    Decimal::FromDouble(npNumber(qryData.get(), "SELL_TAX_VALUE")))
        .purchaseGross.ToDouble();
}

double TfrmNcarBidDetail::SumOptionListNet(TZRpcClientDBQuery *query)
{
    return npColumnSum(query, "SELL_PRICE_NE");
}

double TfrmNcarBidDetail::SumOptionListGross(TZRpcClientDBQuery *query)
{
    return npColumnSum(query, "SELL_PRICE_BR");
}

Decimal TfrmNcarBidDetail::SellVatPercent()
{
    // A stored rate wins even when it is 0: "0" is neither null nor blank, so it gives 0 percent.
    // A null or a blank text goes on to the default.
    const QVariant stored = nbdValue(qryData.get(), "SELL_TAX_VALUE");
    if (!stored.isNull() && stored.toString().trimmed().size() > 0)
        return Decimal::FromVariant(stored);
    // A quotation without its own VAT code (one not for a specific vehicle) takes the
    // default VAT of a new vehicle of its class.
    TVhcDefaultTaxDetails defaults;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetVehicleDefaultTaxes(nbdValue(qryData.get(), "FAJTA").toInt(), defaults);
    return Decimal::FromDouble(defaults.taxRate);
}

// Reads the inputs from the edits and the option queries, lets CalcBidPriceChain work out the
// results and writes them back, then brings the total and the customer's account up to date. The
// edits are thus both source and target, and a loader has to fill them before calling this. The
// result is the chain's positive flag, which callers may ignore.
bool TfrmNcarBidDetail::CalcPrices()
{
    // Results are written into edits that have change handlers. With FLoading up those handlers
    // return, so the writes neither start the chain again nor mark the quotation.
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    qiro::vhc::TBidPriceInput in;
    // Series equipment is in the base price.
    for (TZRpcClientDBQuery *q : {qryExtras.get(), qryColor.get(), qryCarpet.get()}) {
        // Extras, colour and carpet add up into one options figure; a closed query adds 0.
        // Accessories are not part of it and join in CalcSellPriceFull. Each sum walks its query,
        // so the current rows move.
        in.options.purchaseNet += Decimal::FromDouble(SumOptionPurchaseNet(q));
        in.options.purchaseGross += Decimal::FromDouble(SumOptionPurchaseGross(q));
        in.options.listNet += Decimal::FromDouble(SumOptionListNet(q));
        in.options.listGross += Decimal::FromDouble(SumOptionListGross(q));
    }
    in.listBaseNet = npDec(ceLIST_PRICE_BASE_NE);
    in.listBaseGross = npDec(ceLIST_PRICE_BASE_BR);
    in.purchaseBaseNet = npDec(cePURCHASE_PRICE_BASE_NE);
    in.purchaseBaseGross = npDec(cePURCHASE_PRICE_BASE_BR);
    in.regTaxNet = npDec(ceREG_VAT_PRICE_NE);
    in.regTaxGross = npDec(ceREG_VAT_PRICE_BR);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The tax may enter the discount base if the system parameter asks for it and the sell and tax
    // currencies are the same. The amounts are handed over unconverted, so with two currencies
    // they could not be added. Without the data module the answer is false.
    in.regTaxInDiscountBase = dm && dm->GetSysParamFlag(QStringLiteral("ncar_discount_base_incl_regvat")) &&
                              nbdValue(qryData.get(), "SELL_CURRENCY_ID").toInt() ==
                                  nbdValue(qryData.get(), "REG_VAT_CURRENCY_ID").toInt();
    // The chain gets the discounts as amounts, net and gross apart. The percentages are not read
    // here.
    in.dealerNet = npDec(ceDISCOUNT_PRICE_DEALER_NE);
    in.dealerGross = npDec(ceDISCOUNT_PRICE_DEALER_BR);
    in.actionNet = npDec(ceDISCOUNT_PRICE_ACTION_NE);
    in.actionGross = npDec(ceDISCOUNT_PRICE_ACTION_BR);
    in.fleetNet = npDec(ceDISCOUNT_PRICE_FLEET_NE);
    in.fleetGross = npDec(ceDISCOUNT_PRICE_FLEET_BR);
    in.supplierPurchaseNet = npDec(cePURCHASE_SUPPLIER_PRICE_NE);
    // The calculation gets a filled structure and returns another, so it knows nothing of the
    // edits and the order of the writes below does not affect its figures.
    const qiro::vhc::TBidPriceChain c = qiro::vhc::CalcBidPriceChain(in);
    npSet(ceOPTIONS_PURCHASE_PRICE_NE, c.options.purchaseNet);
    npSet(ceOPTIONS_PURCHASE_PRICE_BR, c.options.purchaseGross);
    npSet(ceOPTIONS_LIST_PRICE_NE, c.options.listNet);
    npSet(ceOPTIONS_LIST_PRICE_BR, c.options.listGross);
    npSet(ceLIST_PRICE_FULL_NE, c.listFullNet);
    npSet(ceLIST_PRICE_FULL_BR, c.listFullGross);
    npSet(cePURCHASE_PRICE_FULL_NE, c.purchaseFullNet);
    npSet(cePURCHASE_PRICE_FULL_BR, c.purchaseFullGross);
    npSet(cePURCHASE_PRICE_FULL_WITH_REG_NE, c.purchaseFullWithRegNet);
    npSet(cePURCHASE_PRICE_FULL_WITH_REG_BR, c.purchaseFullWithRegGross);
    npSet(ceDISCOUNT_PRICE_BASE_NE, c.discountBaseNet);
    npSet(ceDISCOUNT_PRICE_BASE_BR, c.discountBaseGross);
    // The total discount is shown in three places: on the discount page, in the price group and,
    // gross, among the customer's discounts on the account page. They are written together so that
    // they agree.
    npSet(ceDiscountPrice_NE_Full, c.discountTotalNet);
    npSet(ceDiscountPrice_BR_Full, c.discountTotalGross);
    npSet(ceDISCOUNT_PRICE_FULL_NE, c.discountTotalNet);
    npSet(ceDISCOUNT_PRICE_FULL_BR, c.discountTotalGross);
    npSet(cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL, c.discountTotalGross);
    npSet(ceLIST_PRICE_FULL_WITH_DISCOUNT_NE, c.listWithDiscountNet);
    npSet(ceLIST_PRICE_FULL_WITH_DISCOUNT_BR, c.listWithDiscountGross);
    npSet(ceSELL_PRICE_BASE_NE, c.sellBaseNet);
    npSet(ceSELL_PRICE_BASE_BR, c.sellBaseGross);
    // The total converts the tax into the sell currency, telling nothing here.
    CalcSellPriceFull(true);
    // Has to follow CalcSellPriceFull, which has just set the gross total; taken earlier, the
    // account would show the previous one.
    cueACCOUNTING_SELL_PRICE_FULL->SetValue(ceSELL_PRICE_FULL_BR->Value());
    // The profits are optional results. Without one the edit keeps its former value, and
    // ShowCurrencyLabels decides on its own, by currency, whether the edit is visible.
    if (c.profit)
        npSet(cePROFIT_PRICE_NE, *c.profit);
    if (c.profitBySupplier)
        npSet(cePROFIT_SUPPLIER_PRICE_NE, *c.profitBySupplier);
    // Called by hand because FLoading silences the account edits' handlers. It needs the total
    // price and the vehicle discount written above.
    CalcAccountingTotals();
    return c.positive;
}

// Converts one registration tax amount by way of the two currencies' rates. converted is set on
// success and left alone on failure, so the caller must look at the result first. silent is passed
// on to the conversion, which tells the user about a missing rate when it is false.
bool TfrmNcarBidDetail::ConvertRegTaxToSellCurrency(bool silent, double amount, double &converted)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server's time sets the day of the rate, so workstations with different clocks work with
    // the same day; the local clock serves when there is no data module.
    const QDateTime now = dm ? dm->GetServerDateTime() : qiro::ClockNow();
    const int localCurrency = dm ? dm->DefaultCurrencyData().currency_id : 0;
    // A currency without a fixed rate takes the day's rate, the own one counts 1.
    const auto rateOf = [&](const char *rateField, const char *currencyField) {
        // 0 stands for no fixed rate, as does a null, which reads as 0. A stored rate of 390 is
        // used as it is, without a look at the day's rate. With no stored rate, the local currency
        // or no currency gives 1, and a foreign one is looked up for today.
        double rate = npNumber(qryData.get(), rateField);
        if (rate == 0) {
            rate = 1;
            const int currency = nbdValue(qryData.get(), currencyField).toInt();
            if (currency > 0 && currency != localCurrency && dm)
                rate = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, now.date(), QString());
        }
        return rate;
    };
    const double regRate = rateOf("REG_VAT_CURRENCY_RATE", "REG_VAT_CURRENCY_ID");
    const double sellRate = rateOf("SELL_CURRENCY_RATE", "SELL_CURRENCY_ID");
    // The conversion fills both the amount in the local currency and the one in the target
    // currency; the second is what is needed here.
    double local = 0, invoiced = 0;
    if (!ConvertVhcCurrencyAmount(local, invoiced, nbdValue(qryData.get(), "REG_VAT_CURRENCY_ID").toInt(), amount,
                                  regRate, nbdValue(qryData.get(), "REG_VAT_CURRENCY_DEC").toInt(),
                                  nbdValue(qryData.get(), "SELL_CURRENCY_ID").toInt(), sellRate,
                                  nbdValue(qryData.get(), "SELL_CURRENCY_DEC").toInt(), now, silent, 0))
        return false;
    // Rounded to the sell currency's decimals, because the result is added to prices in that
    // currency.
    converted = Tdata_mod::RoundDecimals(nbdValue(qryData.get(), "SELL_CURRENCY_DEC").toInt(), invoiced);
    return true;
}

// Total = discounted vehicle price + accessories + registration tax in the sell currency, net and
// gross apart. For example 8,000,000 + 200,000 + 100,000 gives 8,300,000. CalcPrices calls it
// silently, a click on the total's currency label with messages.
void TfrmNcarBidDetail::CalcSellPriceFull(bool silent)
{
    bool failed = false;
    double netTax = 0, grossTax = 0;
    // A tax of 0 needs no rate and is not converted, so a missing rate does not spoil a quotation
    // without tax. If the net fails, the gross is not tried, which also saves the user a second
    // message.
    if (ceREG_VAT_PRICE_NE->Value() != 0)
        failed = !ConvertRegTaxToSellCurrency(silent, ceREG_VAT_PRICE_NE->Value(), netTax);
    if (!failed && ceREG_VAT_PRICE_BR->Value() != 0)
        failed = !ConvertRegTaxToSellCurrency(silent, ceREG_VAT_PRICE_BR->Value(), grossTax);
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    QPalette palette = lbSELL_PRICE_FULL_CURRENCY->palette();
    // Without a rate no total is shown: both sides become 0 and the label turns to red question
    // marks, so that the 0 is not taken for a price.
    if (failed) {
        ceSELL_PRICE_FULL_NE->SetValue(0);
        ceSELL_PRICE_FULL_BR->SetValue(0);
        lbSELL_PRICE_FULL_CURRENCY->setText(QStringLiteral("???"));
        palette.setColor(QPalette::WindowText, Qt::red);
    } else {
        npSet(ceSELL_PRICE_FULL_NE, npDec(ceSELL_PRICE_BASE_NE) + npDec(ceACCESSORIES_PRICE_FULL_NE) +
                                        Decimal::FromDouble(netTax));
        npSet(ceSELL_PRICE_FULL_BR, npDec(ceSELL_PRICE_BASE_BR) + npDec(ceACCESSORIES_PRICE_FULL_BR) +
                                        Decimal::FromDouble(grossTax));
        // Undoes an earlier failure: the currency text returns and the colour is taken from the
        // application's palette, because the label's own one may still be red.
        lbSELL_PRICE_FULL_CURRENCY->setText(lbLIST_PRICE_BASE_CURRENCY->text());
        palette.setColor(QPalette::WindowText, QApplication::palette(lbSELL_PRICE_FULL_CURRENCY).color(QPalette::WindowText));
    }
    lbSELL_PRICE_FULL_CURRENCY->setPalette(palette);
}

// Puts the ISO codes beside the amounts and shows or hides the profits. Three currencies are in
// play, for selling, for purchase and for the tax, besides the company's own one.
void TfrmNcarBidDetail::ShowCurrencyLabels()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // No data module or no currency id gives an empty text, so the label is blanked and does not
    // keep the code of the quotation shown before.
    const auto iso = [dm](const QVariant &id) {
        QString code;
        if (dm && id.toInt() > 0)
            dm->GetCurrencyIsoCode(id.toInt(), code);
        return code;
    };
    lbSELL_PRICE_FULL_CURRENCY->setText(lbLIST_PRICE_BASE_CURRENCY->text());
    lbREG_VAT_PRICE_CURRENCY->setText(iso(nbdValue(qryData.get(), "REG_VAT_CURRENCY_ID")));
    const QString sell = iso(nbdValue(qryData.get(), "SELL_CURRENCY_ID"));
    for (QLabel *l : {lbLIST_PRICE_BASE_CURRENCY, lbOPTIONS_LIST_PRICE_CURRENCY, lbLIST_PRICE_FULL_CURRENCY,
                      lbDISCOUNT_PRICE_FULL_CURRENCY, lbSELL_PRICE_BASE_CURRENCY, lbACCESSORIES_PRICE_FULL_CURRENCY,
                      lbPROFIT_PRICE_CURRENCY})
        l->setText(sell);
    const QString purchase = iso(nbdValue(qryData.get(), "PURC_CURRENCY_ID"));
    for (QLabel *l : {lbPURCHASE_PRICE_BASE_CURRECNCY, lbOPTIONS_PURCHASE_PRICE_CURRECNCY,
                      lbPURCHASE_PRICE_FULL_CURRECNCY, lbPURCHASE_PRICE_FULL_WITH_REG_CURRECNCY})
        l->setText(purchase);
    // The supplier's invoices and the profit worked out from them are labelled in the company's
    // own currency, whatever the quotation is sold in.
    const QString own = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    lbPURCHASE_SUPPLIER_PRICE_CURRECNCY->setText(own);
    lbPROFIT_SUPPLIER_PRICE_CURRENCY->setText(own);
    // A profit is shown only where the prices it compares are in one currency.
    const bool sameCurrency = sell == purchase;
    for (QWidget *w : std::initializer_list<QWidget *>{lbPROFIT_PRICE, lbPROFIT_PRICE_CURRENCY, cePROFIT_PRICE_NE})
        w->setVisible(sameCurrency);
    for (QWidget *w : std::initializer_list<QWidget *>{lbPROFIT_SUPPLIER_PRICE, lbPROFIT_SUPPLIER_PRICE_CURRENCY,
                                                        cePROFIT_SUPPLIER_PRICE_NE})
        w->setVisible(sameCurrency && purchase == own);
}

// Decimals follow the currencies of the loaded quotation, so this runs after its data is open; a
// missing value counts as 0 decimals. The tax edits are set apart because the tax can be in
// another currency than the sale.
void TfrmNcarBidDetail::ApplyPriceDecimals()
{
    const auto apply = [](std::initializer_list<TZCurrencyEdit *> edits, int decimals) {
        for (TZCurrencyEdit *e : edits)
            SetVhcAmountDecimals(e, decimals);
    };
    apply({ceREG_VAT_PRICE_NE, ceREG_VAT_PRICE_BR}, nbdValue(qryData.get(), "REG_VAT_CURRENCY_DEC").toInt());
    apply({ceLIST_PRICE_BASE_NE, ceLIST_PRICE_BASE_BR, ceOPTIONS_LIST_PRICE_NE, ceOPTIONS_LIST_PRICE_BR,
           ceLIST_PRICE_FULL_NE, ceLIST_PRICE_FULL_BR, ceDISCOUNT_PRICE_FULL_NE, ceDISCOUNT_PRICE_FULL_BR,
           ceACCESSORIES_PRICE_FULL_NE, ceACCESSORIES_PRICE_FULL_BR, ceSELL_PRICE_FULL_NE, ceSELL_PRICE_FULL_BR},
          nbdValue(qryData.get(), "SELL_CURRENCY_DEC").toInt());
    // The price columns of the two grids are in the sell currency as well.
    for (TZDBGrid *grid : {tvExtras, tvAccessories})
        FormatGridColumns(grid, nbdValue(qryData.get(), "SELL_CURRENCY_DEC").toInt());
}

void TfrmNcarBidDetail::btnREG_VAT_PRICE_CALCClick()
{
    // amount goes both ways: the dialog starts from the present gross tax and hands back the
    // calculated one. The remaining fields are the vehicle's data the calculation needs, read from
    // the quotation.
    TVhcTaxCalc request;
    request.owner = this;
    request.amount = ceREG_VAT_PRICE_BR->Value();
    request.vehicleKind = nbdValue(qryData.get(), "FAJTA").toInt();
    request.fuelName = nbdValue(qryData.get(), "FUEL_DESC").toString();
    request.exhaustStandard = nbdValue(qryData.get(), "EXHAUST_EMISSION_STANDARD").toString();
    request.environmentRate = nbdValue(qryData.get(), "ENVIRONMENT_RATE").toString();
    request.cylinderCapacity = npNumber(qryData.get(), "ENGINE_CYLINDER_CAPACITY");
    request.fuelId = nbdValue(qryData.get(), "FUEL_ID").toInt();
    // When the dialog is not accepted, the tax and the prices stay untouched.
    if (!TVehicleSalesServices::CalcRegTaxDialog(request))
        return;
    // The registration tax carries no VAT.
    ceREG_VAT_PRICE_NE->SetValue(request.amount);
    ceREG_VAT_PRICE_BR->SetValue(request.amount);
    CalcPrices();
}

// Collects the account page's amounts and shows two results, the sum of the discounts and what the
// customer has to pay. Everything is read from the edits, so the figures follow what is on the
// screen and not what was last saved.
void TfrmNcarBidDetail::CalcAccountingTotals()
{
    qiro::vhc::TNcarAccountingAmounts a;
    // Amounts are passed as shown, with no sign put on them here; which ones add and which ones
    // take away, as the captions tell with (+) and (-), is left to SumNcarAccounting.
    a.sellPriceFull = npDec(cueACCOUNTING_SELL_PRICE_FULL);
    a.creditAmount = npDec(cueACCOUNTING_FIN_CREDIT_AMOUNT);
    a.accessoriesExcluded = npDec(cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED);
    a.deposit = npDec(cueACCOUNTING_DEPOSIT_PRICE_FULL);
    a.tpiInitial = npDec(cueACCOUNTING_INS_TPI_AMOUNT_INITIAL);
    a.cascoInitial = npDec(cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL);
    a.tradeInAgreed = npDec(cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE);
    a.tradeInCredit = npDec(cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL);
    a.officialDues = npDec(cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT);
    a.paymentVoucher = npDec(cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT);
    a.otherIncomings = npDec(cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT);
    a.otherOutgoings = npDec(cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT);
    a.propertyTax = npDec(cueVEHICLE_PROPERTY_TAX_AMOUNT);
    // These three make up the customer's discounts. Their total is not read from its edit, as it
    // is one of the results.
    a.vehicleDiscount = npDec(cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL);
    a.tradeInDiscount = npDec(cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL);
    a.accessoryDiscount = npDec(cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL);
    const qiro::vhc::TNcarAccountingSums sums = qiro::vhc::SumNcarAccounting(a);
    // The former value is restored because this runs both from change handlers, with the flag
    // down, and from within CalcPrices and the loaders, with the flag up. Setting false there
    // would end their protection too early.
    const bool wasLoading = FLoading;
    FLoading = true;
    npSet(cueACCOUNTING_DISCOUNT_PRICE_FULL, sums.discountTotal);
    npSet(cueACCOUNTING_SUM_PAYABLE_AMOUNT, sums.payable);
    FLoading = wasLoading;
}

// Fills the account page from the stored quotation: prices from the price query, insurance and
// typed amounts from the quotation's row. ApplyAccountingPrices can later replace some of them
// with figures fetched anew.
void TfrmNcarBidDetail::LoadAccountingControls()
{
    // The edits are filled one by one and their handlers would calculate on a half-filled page and
    // mark the typed amounts as changed, so they are kept quiet until the end.
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    TZRpcClientDBQuery *p = qryDataPrices.get();
    TZRpcClientDBQuery *d = qryData.get();
    const struct
    {
        TZCurrencyEdit *edit;
        TZRpcClientDBQuery *query;
        const char *field;
    } fields[] = {
        {cueACCOUNTING_SELL_PRICE_FULL, p, "SELL_PRICE_FULL_BR"},
        {cueACCOUNTING_FIN_CREDIT_AMOUNT, p, "FIN_CREDIT_AMOUNT"},
        {cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED, p, "ACC_PRICE_EXCLUDED_BR"},
        {cueACCOUNTING_DEPOSIT_PRICE_FULL, nullptr, nullptr},
        {cueACCOUNTING_INS_TPI_AMOUNT_INITIAL, d, "INS_TPI_AMOUNT_INITIAL"},
        {cueACCOUNTING_INS_CASCO_AMOUNT_INITIAL, d, "INS_CASCO_AMOUNT_INITIAL"},
        {cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE, p, "VHC_COMP_AGREED_PRICE"},
        {cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL, p, "VHC_COMP_CREDIT_PRICE"},
        {cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, d, "CUS_AC_OFFICIAL_DUES_AMOUNT"},
        {cueACCOUNTING_CUS_AC_PAYMENT_VOUCHER_AMOUNT, d, "CUS_AC_PAYMENT_VOUCHER_AMOUNT"},
        {cueACCOUNTING_CUS_AC_OTHER_INCOMINGS_AMOUNT, d, "CUS_AC_OTHER_INCOMINGS_AMOUNT"},
        {cueACCOUNTING_CUS_AC_OTHER_OUTGOINGS_AMOUNT, d, "CUS_AC_OTHER_OUTGOINGS_AMOUNT"},
        {cueVEHICLE_PROPERTY_TAX_AMOUNT, d, "VEHICLE_PROPERTY_TAX_AMOUNT"},
        {cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL, p, "DISCOUNT_PRICE_FULL_BR"},
        {cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL, p, "VHC_COMP_OVERVALUATION_PRICE"},
        {cueACCOUNTING_ACCESSORIES_DISCOUNT_PRICE_FULL, nullptr, nullptr},
    };
    // An entry without a query starts at 0. That applies to the deposit and the accessory
    // discount, and it clears what the previous quotation left there.
    for (const auto &f : fields)
        f.edit->SetValue(f.query ? npNumber(f.query, f.field) : 0.0);
    // One calculation after the fill, in place of the silenced handlers.
    CalcAccountingTotals();
}

// Fetches the server's calculated prices for this quotation into qryBlank. ApplyAccountingPrices
// uses four of them; the rest of the row stays available on the query.
void TfrmNcarBidDetail::OpenAccountingPrices()
{
    // The query is used again and again, so it is closed and its old parameters dropped before the
    // new statement goes in.
    qryBlank->Close();
    qryBlank->SetParams(qiro::Params());
    QStringList sql{QStringLiteral("SELECT 'y' AS OWNSITE, tbl.BASIC_DATA_ID, tbl.OWN_ORDER_NUMBER")};
    // Each name serves twice, as the package function and as the column alias, because arg
    // replaces both %1 marks. ACC_PRICE_EXCLUDED_BR thus becomes
    // NCAR_PRICE_PCK.ACC_PRICE_EXCLUDED_BR(tbl.BASIC_DATA_ID) ACC_PRICE_EXCLUDED_BR, and the value
    // is read under that name. A name added here must exist as a function in the package.
    for (const char *name :
         {"OPTIONS_PURCHASE_PRICE_NE", "OPTIONS_PURCHASE_PRICE_BR", "OPTIONS_LIST_PRICE_NE", "OPTIONS_LIST_PRICE_BR",
          "ACC_PRICE_INCLUDED_NE", "ACC_PRICE_INCLUDED_BR", "ACC_PRICE_DETAILED_NE", "ACC_PRICE_DETAILED_BR",
          "ACC_PRICE_EXCLUDED_NE", "ACC_PRICE_EXCLUDED_BR", "ACC_PRICE_FULL_BR", "VHC_COMP_OVERVALUATION_PRICE",
          "VHC_COMP_CREDIT_PRICE", "VHC_COMP_COMPENSATION_PRICE", "VHC_COMP_AGREED_PRICE", "PURCHASE_PRICE_FIX_NE",
          "PURCHASE_PRICE_FIX_BR", "PURCHASE_PRICE_BASE_NE", "PURCHASE_PRICE_BASE_BR", "PURCHASE_PRICE_FULL_NE",
          "PURCHASE_PRICE_FULL_BR", "PURCHASE_PRICE_FULL_CALC_NE", "PURCHASE_PRICE_FULL_CALC_BR", "SELL_PRICE_FULL_NE",
          "SELL_PRICE_FULL_BR", "VHC_CLAIM_PLAN_FIN_COMM_NE", "VHC_CLAIM_PLAN_CASCO_COMM_NE",
          "VHC_CLAIM_PLAN_TPI_COMM_NE", "VHC_CLAIM_PLAN_BONUS_NE", "VHC_CLAIM_PLAN_FLEET_NE",
          "VHC_CLAIM_PLAN_ACTION_NE", "VHC_CLAIM_PLAN_TARGET_NE", "VHC_CLAIM_PLAN_OTHER_INT_NE",
          "VHC_CLAIM_PLAN_OTHER_EXT_NE"})
        sql << QStringLiteral(", NCAR_PRICE_PCK.%1(tbl.BASIC_DATA_ID) %1").arg(QLatin1String(name));
    sql << QStringLiteral("FROM vehicle_order tbl WHERE tbl.BASIC_DATA_ID = :pBASIC_DATA_ID");
    qryBlank->SetSql(sql);
    // The key is bound as a parameter and not written into the text. The names joined above are
    // constants, so the statement is the same for every quotation.
    SetRegisterParam(*qryBlank, QStringLiteral("pBASIC_DATA_ID"), FBasicDataId);
    // The package functions run as part of the query, so this call has to stand before Open;
    // afterwards it could no longer affect the row.
    NcarPriceInitClear();
    qryBlank->Open();
}

// Expects OpenAccountingPrices to have run: on a closed or empty query the four server amounts
// would be read as 0.
void TfrmNcarBidDetail::ApplyAccountingPrices()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    // The client's own total, not the server's; the amounts the user types stay.
    cueACCOUNTING_SELL_PRICE_FULL->SetValue(ceSELL_PRICE_FULL_BR->Value());
    TZRpcClientDBQuery *q = qryBlank.get();
    // Accessories billed apart and the trade-in figures are calculated on the server, so they are
    // taken over as they come.
    cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED->SetValue(npNumber(q, "ACC_PRICE_EXCLUDED_BR"));
    cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE->SetValue(npNumber(q, "VHC_COMP_AGREED_PRICE"));
    cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL->SetValue(npNumber(q, "VHC_COMP_CREDIT_PRICE"));
    cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL->SetValue(npNumber(q, "VHC_COMP_OVERVALUATION_PRICE"));
    // Needed because FLoading is still up and the edits' own handlers do not calculate.
    CalcAccountingTotals();
}

// The order matters: the second call reads the row the first one opened.
void TfrmNcarBidDetail::RefreshAccountingFromServer()
{
    OpenAccountingPrices();
    ApplyAccountingPrices();
}

// Discounts depend on the list price, so when the shown gross list price differs from the loaded
// one, the server works them out again. Loaded 9,500,000 and shown 9,700,000 starts it; equal
// values return at once, without saving. Everything on the window is then loaded afresh.
void TfrmNcarBidDetail::RecalcDiscountsIfListPriceChanged()
{
    if (ceLIST_PRICE_FULL_BR->Value() == npNumber(qryDataPrices.get(), "LIST_PRICE_FULL_BR"))
        return;
    // The procedure gets the quotation's key and no prices, so the new list price has to be on the
    // server before it runs.
    SaveBidHeader();
    // The quotation stays open for editing.
    FEditMode = true;
    // Without the module there is nothing to call; the header is saved by then and the quotation
    // remains in editing, but the discounts are not recalculated.
    TZRpcClientDBStoredProc *sp = nbdCommonProc(QStringLiteral("vhc_discount_pck.vhc_discount_recalc"));
    if (!sp)
        return;
    // The quotation is named by the new vehicle's key, with null for the other kind, and the
    // procedure commits its own work.
    SetVhcProcInputs(*sp, {{QStringLiteral("pncar_basic_data_id"), nbdValue(qryData.get(), "BASIC_DATA_ID")},
                          {QStringLiteral("pucar_basic_data_id"), QVariant()},
                          {QStringLiteral("pcommit"), QStringLiteral("y")}});
    sp->ExecProc();
    // The order is fixed: fresh data, then the controls from it, then the chain over those
    // controls. The account comes after the chain because it takes the client's total from
    // ceSELL_PRICE_FULL_BR. The edit state closes the row, since the reloaded controls have to be
    // enabled or locked again.
    ReloadAllData();
    ShowBid(true);
    CalcPrices();
    RefreshAccountingFromServer();
    ApplyEditState();
}

void TfrmNcarBidDetail::btnACCOUNTING_DISCOUNTSClick()
{
    // The discount page, or the discount items where they stand in for it.
    pcMain->setCurrentWidget(pcMain->isTabVisible(pcMain->indexOf(ts_discount)) ? ts_discount : ts_discount_new);
    // When the other discount page was opened, this edit is not visible and the focus stays where
    // it is.
    if (ceDISCOUNT_PRICE_DEALER_BR->isVisible() && ceDISCOUNT_PRICE_DEALER_BR->isEnabled())
        ceDISCOUNT_PRICE_DEALER_BR->setFocus();
}

void TfrmNcarBidDetail::btnACCOUNTING_EXTRASClick()
{
    pcMain->setCurrentWidget(ts_extras);
    // The test follows the page change, because isVisible is false for a grid on a page that is
    // not in front.
    if (tvExtras->isVisible() && tvExtras->isEnabled())
        tvExtras->setFocus();
}

void TfrmNcarBidDetail::btnACCOUNTING_ACCESSORIESClick()
{
    pcMain->setCurrentWidget(ts_accessories);
    // As with the extras, the grid becomes visible by the page change and can take the focus after
    // it.
    if (tvAccessories->isVisible() && tvAccessories->isEnabled())
        tvAccessories->setFocus();
}

void TfrmNcarBidDetail::btnVEHICLE_PROPERTY_TAX_AMOUNTClick()
{
    // Works like the registration tax: the present amount goes in and the calculated one comes
    // back. This tax is figured from the vehicle's kind, production date and power.
    TVhcTaxCalc request;
    request.owner = this;
    request.amount = cueVEHICLE_PROPERTY_TAX_AMOUNT->Value();
    request.vehicleKind = nbdValue(qryData.get(), "FAJTA").toInt();
    request.productDate = nbdValue(qryData.get(), "PRODUCT_DATE").toString();
    request.powerKw = npNumber(qryData.get(), "ENGINE_POWER_KW");
    if (!TVehicleSalesServices::CalcPropertyTaxDialog(request))
        return;
    cueVEHICLE_PROPERTY_TAX_AMOUNT->SetValue(request.amount);
    // Marked here directly, under the same number as in costRows, so that an amount from the
    // dialog is saved like a typed one.
    MarkChanged(216);
    CalcAccountingTotals();
}

// Serves the watched objects of the whole window: the total's currency label, the media grids and
// the button panel. Further watched objects need a branch here, and whatever is not used up goes
// on to the base form.
bool TfrmNcarBidDetail::eventFilter(QObject *watched, QEvent *event)
{
    // false lets the conversion tell the user what is missing, unlike the silent runs of the price
    // chain. The event is not used up and passes on to the label.
    if (watched == lbSELL_PRICE_FULL_CURRENCY && event->type() == QEvent::MouseButtonRelease)
        CalcSellPriceFull(false);
    // Comes before the base form so that Insert and Delete, once handled, do not reach the grid as
    // well.
    if (mediaGridKey(watched, event))
        return true;
    // The button panel's clicks are noticed and still passed on; both calls are made before the
    // base form sees the event.
    if (watched == pButtonOkCancel && event->type() == QEvent::MouseButtonDblClick)
        pButtonOkCancelDblClick();
    else if (watched == pButtonOkCancel && event->type() == QEvent::MouseButtonPress)
        pButtonOkCancelMouseDown();
    return TZForm::eventFilter(watched, event);
}
