#pragma once
// The marketing action statistic: the new-vehicle orders that used an action, with the
// action's discounts, its category and the order's media source, narrowed by the chosen
// criteria (a source leaves out orders without a media link); and the texts of a row
// that the report prints beside the stored values.

#include "vehiclesales/core/vhcclaimsearch.h"

#include <QList>
#include <QVariant>

namespace qiro::vhcactionstat {

struct TActionStatCriteria
{
    int actionId = 0, categoryId = 0, sourceId = 0, brandId = 0, modelId = 0, modelYearId = 0, typeId = 0,
        designId = 0, motorTypeId = 0;
    // Used only without an engine-type key: part of the engine type's name.
    QString motorTypeText;
    QList<int> customerStatuses;
    QDate beginFrom, beginTo, endFrom, endTo;
};

vhcclaim::TVhcClaimQuery ActionStatisticQuery(const TActionStatCriteria &criteria);

// "Státusz <n>" for 0..9 (the caller's text of that status), "Unknown status" for any
// other value, empty for none.
QString ActionStatCustomerStatus(const QVariant &status, const QString &statusText);

// The supplier discount as printed: amount and rate; both missing print the amount 0.00
// and no rate, one missing prints only the other.
struct TSupplierDiscountText
{
    QString amount, rate;
};
TSupplierDiscountText ActionStatSupplierDiscount(const QVariant &amount, const QVariant &rate);

// ",##0.00" and ",##0.00 %" in the locale's separators.
QString ActionStatAmount(double value);
QString ActionStatRate(double value);

} // namespace qiro::vhcactionstat
