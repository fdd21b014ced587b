#pragma once
// The arithmetic and the rules of one sale line (a part line of a sales invoice, delivery
// note or counter voucher): its net, VAT and gross values in the home and the voucher
// currency, its cost, profit and margin, the discount a margin or profit asks for, the
// stock rows' query and the quantity checks against the chosen stock row. Money is
// qiro::Decimal; the rounding rule of the program (3 decimals: half units) is the
// caller's, handed in.

#include "base/decimal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

namespace qiro::parts {

// Rounds a value to the decimals of a currency as the program rounds.
using TRoundFn = std::function<Decimal(int decimals, const Decimal &value)>;

struct TSaleLineInput
{
    Decimal quantity, unitPrice, discount, vatRate, listPrice, costPrice;
    // The unit price in the voucher currency and the rate (0 or 1: the home currency).
    Decimal currencyUnitPrice, rate;
    bool discountInPrice = false;
    int homeDecimals = 2, currencyDecimals = 2;
};

struct TSaleLineValues
{
    Decimal net, vat, grossPrice;
    Decimal currencyNet, currencyVat, currencyGrossPrice;
    Decimal cost, profit, marginPercent, profitPercent;
};

TSaleLineValues SaleLineValues(const TSaleLineInput &in, const TRoundFn &round);
// The discount that gives the margin over the cost price, or the profit over the list
// price, both in percent (0 without a list price).
Decimal DiscountForMargin(const Decimal &listPrice, const Decimal &costPrice, const Decimal &marginPercent);
Decimal DiscountForProfit(const Decimal &listPrice, const Decimal &costPrice, const Decimal &profitPercent);

// The stock rows of a part the line may take from: own stocks of the site (all of them
// with `allStocks`), stores of type 9 holding the part, the partner stock lists holding
// the number (only with a number), consignment stock at partners (with `consignment`),
// the customer's own stock (with a customer), the linked database (with a link name)
// and the free stock of the other sites. Every value is a named parameter.
struct TSaleStockQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
struct TSaleStockFilter
{
    int language = 1, partId = 0, unitId = 0, customerId = 0;
    // The site whose stocks are the user's own (the session's); 0 for the installation's own.
    int siteId = 0;
    QString partNumber, linkName;
    bool allStocks = false, consignment = false;
};
TSaleStockQuery SaleStockRowsQuery(const TSaleStockFilter &filter);

// Store types of the stock rows.
enum TSaleStoreType
{
    kStoreOwn = 1,
    kStoreCustomerOwn = 3,
    kStoreOwnSecond = 4,
    kStoreConsignment = 6,
    kStoreElsewhere = 9,
    kStorePartnerList = 10
};

// The quantity checks of a stock-bound line against its chosen stock row: 0 when they
// pass, else the refusing text id (1004387 stock, 1003627 service minimum); a sale under
// the service minimum that the flag and the right allow is 1011677, a warning.
struct TSaleQuantityCheck
{
    Decimal quantity, rowQuantity, freeQuantity, serviceMinimum, quantityLimit;
    int storeType = kStoreOwn;
    bool rowsPresent = true, mayUnderServiceMinimum = false;
};
int SaleLineQuantityRefusal(const TSaleQuantityCheck &check);
// The most the line may take from its stock row by those checks: the row's quantity, the
// free stock (above the service minimum where that binds) or the limit, never below 0.
Decimal SaleLineQuantityAvailable(const TSaleQuantityCheck &check);

} // namespace qiro::parts
