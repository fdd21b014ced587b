#pragma once
// The money of the sales invoice form without any widget: the totals under the item grid
// with the computed shipment fee, stock overhead and one-sum head discount, the discount
// code of the head, the amounts of a non-article line, the deposit-offset amount and the
// currency conversions.
//
// Every amount is a qiro::Decimal (src/base/decimal.h): an exact decimal with ten places
// in a 128-bit integer, rounded half away from zero only where the rules below round
// (per total, in the invoice currency's decimals), never on the way.

#include "base/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::invoicing {

using qiro::Decimal;

// Item types of a temporary voucher as the sales invoice uses them.
inline constexpr int kItemArticle = 1;
inline constexpr int kItemCredit = -1;
inline constexpr int kItemNonArticle = 7;
inline constexpr int kItemMemo = 8;
inline constexpr int kItemDeposit = 20;
// A memo row of this menu type is an authority fee that carries only a value.
inline constexpr int kMenuTypeAuthorityFee = 100;

// One row of the item grid as the totals read it.
struct TSellItemRow
{
    int tempTypeId = 0;
    int menuType = 0;
    Decimal quantity, storePrice, currNetto, currVat, rezsi;
    int buyerOrder = 0, tender = 0;
    QString artNumber, stored, serialNumber, orderNo, cusOrdNum;
};

// What the totals need beside the rows.
struct TSellTotalsSettings
{
    // Temporary invoice (the editable item set): computed lines and lists are made.
    bool temporary = true;
    // "CZ" or "SK": the order reference is the order number alone.
    bool czOrSk = false;
    // Decimals of the invoice currency.
    int currencyDecimals = 2;
    // Shipment type chosen (0: none) with its fixed price and percentage.
    int shipmentTypeId = 0;
    Decimal shipmentFixedPrice, shipmentPercent;
    // Tax rates of the overhead settings; the stock overhead setting must be complete
    // (booking and tax code) as soon as a row carries an overhead percentage.
    Decimal shipmentTaxRate, stockTaxRate, headDiscountTaxRate;
    bool stockSettingComplete = true;
    bool headDiscountHasTax = false;
    // Head discount: kind 0 one sum, 1 every item.
    int discountKind = 0;
    Decimal discountValue;
    // With the VAT summary open, its VAT total replaces the rows' VAT.
    bool useVatSummary = false;
    Decimal vatSummaryTotal;
};

struct TSellTotals
{
    Decimal net, vat, gross, authorityFees, storeValue;
    Decimal shipmentFeeNet, shipmentFeeVat, stockOverheadNet, stockOverheadVat, discountNet, discountVat;
    int itemCount = 0, articleCount = 0;
    QString orderReference;
    QStringList orderIds, tenderIds, storedArticles;
    // The stock overhead setting lacks its booking or tax code while a row needs it: the
    // totals were not computed (the caller keeps what it shows and warns once).
    bool overheadSettingMissing = false;
};

TSellTotals ComputeSellTotals(const QList<TSellItemRow> &rows, const TSellTotalsSettings &settings);

// The head's discount as one signed number: sign(d) × (|d| + 1000 × kind).
Decimal EncodeDiscount(Decimal value, int kind);
// Kind 1 when |code| is above 1000 (value |code| − 1000), else kind 0; both with the
// code's sign.
void DecodeDiscount(Decimal code, Decimal &value, int &kind);

// amount × rate, or amount ÷ rate with the inverse-rate flag; 0 for a rate of 0.
Decimal ConvertFromCurrency(Decimal amount, Decimal rate, bool inverseRate);
Decimal ConvertToCurrency(Decimal amount, Decimal rate, bool inverseRate);

// The bank charge of a card payment: a percentage of the gross, in the sale's currency
// and, converted by the rate, in the home currency, each with its VAT.
struct TBankCardCharge
{
    Decimal amount, vat, homeAmount, homeVat;
};
TBankCardCharge ComputeBankCardCharge(Decimal gross, Decimal percent, Decimal taxRate, Decimal rate, bool inverseRate,
                                      int currencyDecimals, int homeDecimals);

// The amounts of a non-article line: net-driven from quantity × price less the discount
// (or the typed net without quantity or price), gross-driven back from the gross.
struct TLineAmounts
{
    Decimal quantity, price, discountPercent, taxRate, net, vat, gross;
};
void ComputeLineAmountsNetDriven(TLineAmounts &line, int decimals);
void ComputeLineAmountsGrossDriven(TLineAmounts &line, int decimals);

// The amount to offset of a deposit: the typed amount, capped at the start amount by
// absolute value (a typed −2000 against 1270 offsets 1270), as a positive number.
// `capped` tells whether the typed amount was above the start amount.
Decimal DepositOffsetAmount(Decimal startAmount, Decimal typed, bool *capped = nullptr);

// A deposit offset's new gross split at the deposit's VAT rate: the net rounded to the
// invoice currency's decimals, the VAT what is left (all net at 0 %). On an invoice in
// another currency (invoiceRate not 1) the home amounts are the converted ones at the
// deposit's own rate, each rounded to the home decimals; else they equal these.
struct TDepositSplit
{
    Decimal net, vat, homeNet, homeVat;
};
TDepositSplit SplitDepositGross(Decimal gross, Decimal taxRate, int currencyDecimals, Decimal invoiceRate,
                                Decimal depositRate, int homeDecimals, bool inverseRate);

// The computed lines written into the temporary voucher before the final write.
struct TComputedLine
{
    enum Kind
    {
        ShipmentFee,
        StockOverhead,
        HeadDiscount
    };
    Kind kind = ShipmentFee;
    Decimal net, vat;
};
QList<TComputedLine> ComputedLines(const TSellTotals &totals, const TSellTotalsSettings &settings);

// Whether a value has more decimals than allowed (a price typed with too many places).
bool HasTooManyDecimals(Decimal value, int allowed);

} // namespace qiro::invoicing
