#pragma once
// The amount rules of the settlement list: the amounts proposed for a link, the
// compensation date, and the document of current_accounting.a_insert_settlement.

#include "base/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The item to settle (A, Ac, S), the selected row (K, Kc, KS), the currency of the
// calculated amount (L) and the home currency (H).
struct TSettlementAmounts
{
    qiro::Decimal itemAmount, itemAmountCurr;
    QString itemCurrency;
    qiro::Decimal rowAmount, rowAmountCurr;
    QString rowCurrency;
    QString shownCurrency;
    QString homeCurrency;
    // The user set the amount to settle: it is kept.
    bool amountTyped = false;
    qiro::Decimal amount;
};

struct TSettlementProposal
{
    qiro::Decimal amount, amountCurr;
};

// The amount to settle (the smaller of the two open amounts) and the currency amount
// worked out from the two items' rates when their currencies differ.
TSettlementProposal ProposeSettlement(const TSettlementAmounts &a);
// The later of the two dates, moved past the full closing date into the open period.
QDate ProposeCompensationDate(const QDate &itemDate, const QDate &rowDate, const QDate &closeFull);

struct TSettlementWrite
{
    QString itemGuid, rowGuid, rowCurrency;
    QString itemCurrency, shownCurrency, homeCurrency;
    qiro::Decimal amount, amountCurr;
    bool mayCompensate = false;
    QDate compensationDate;
};
// Whether the currency amount goes as "pamount_curr" (else the home amount does).
bool SettlementSendsCurrencyAmount(const TSettlementWrite &w);
QVariant BuildSettlementDocument(const TSettlementWrite &w);
