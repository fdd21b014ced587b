#pragma once
// The arithmetic of a cash desk closing without its window: the next closing from the
// server's figures, and the denominations a desk counts. Amounts are qiro::Decimal.

#include "base/decimal.h"

#include <QList>
#include <QString>

struct TCashClosingFigures
{
    qiro::Decimal receipts, payments;
    int receiptCount = 0, paymentCount = 0;
    // The last closing's number and amount.
    int lastNumber = 0;
    qiro::Decimal lastClosing;
};

struct TCashClosingPlan
{
    int number = 0;
    qiro::Decimal opening, closing;
};

// Number + 1; opening = the last closing amount; closing = opening + receipts - payments.
TCashClosingPlan PlanCashClosing(const TCashClosingFigures &figures);

struct TCashDenomination
{
    int id = 0;
    QString name;
    qiro::Decimal value;
};

// Whether a desk counts a denomination: with five-unit rounding those of 5 and above;
// otherwise by the desk's decimals (0: above 0.9, 1: above 0.09, 2: all).
bool CashDenominationOffered(const qiro::Decimal &value, int decimals, bool fiveUnitRounding);
// The offered ones of the list (given largest first), at most the 30 the count dialog holds.
QList<TCashDenomination> OfferedCashDenominations(const QList<TCashDenomination> &all, int decimals,
                                                  bool fiveUnitRounding);
