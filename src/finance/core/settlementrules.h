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
// The currency amount of a typed home amount: its share of the row's currency amount
// (amount / rowAmount x rowAmountCurr); the current one while the row has no home amount.
qiro::Decimal SettledCurrencyAmount(const qiro::Decimal &amount, const qiro::Decimal &rowAmount,
                                    const qiro::Decimal &rowAmountCurr, const qiro::Decimal &current);

// The amount to transfer as entered against the item's: above the item's size it is the
// item's amount (capped), otherwise the entered size with the item's sign.
qiro::Decimal TransferAmount(const qiro::Decimal &itemAmount, const qiro::Decimal &entered, bool *capped = nullptr);
// The sign and side of an item's transfer from its first non-zero side amount in the
// document currency (customer debit, supplier credit, supplier debit, customer credit);
// sign 0 when all are 0 (nothing to transfer). `documentKind` 1 is an invoice.
struct TTransferSide
{
    int sign = 0, side = 0;
};
TTransferSide TransferSideOf(const qiro::Decimal &cusDebit, const qiro::Decimal &supCredit,
                             const qiro::Decimal &supDebit, const qiro::Decimal &cusCredit, int documentKind);
