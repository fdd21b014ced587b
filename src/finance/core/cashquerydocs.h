#pragma once
// The cash desk items query without its window: the criteria documents sent to the
// server, the checks a reversal must pass before it is asked for, and the line that
// refuses a reversal the desk's balance cannot carry. Amounts are qiro::Decimal.

#include "base/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

struct TCashQueryCriteria
{
    // 0 none chosen, 1 receipts, 2 payments.
    int inOut = 0;
    // The date texts as the fields show them; empty when a date is empty.
    QString dateFrom, dateTo;
    QString shortDateFormat;
    QString documentNumber, invoiceNumber, memo;
    // The manual-document choice: 0 "Igen", 1 "Nem", 2 "Mind".
    int manualDocument = 2;
    int customerId = 0;
    qiro::Decimal valueFrom, valueTo;
    int cashDeskId = 0;
    // "site_id = 1", "site_id in(1,2)" or empty (the user's site choice).
    QString siteCondition;
    QString projectId;
    QList<int> pretenceIds;
    bool manualRate = false;
    // Advances only (the items-only layout).
    bool deposit = false;
    // The user's working year, sent when a number is searched without dates.
    int workingYear = 0;
    // The words of the two kinds and of the two reversal markers.
    QString inStr, outStr, stornoStr, stornozottStr;
};

// The document of cash_document.get_cash_document_list.
QVariant BuildCashHeadQuery(const TCashQueryCriteria &criteria);
// The document of cash_document.get_cache_document_and_item_list (the items-only layout).
QVariant BuildCashItemQuery(const TCashQueryCriteria &criteria);

// What a head row of the query says about its reversal.
struct TCashStornoRow
{
    QString storno, originalDocumentGuid;
    int dep = 0, invId = 0, wkfId = 0, inOut = 0, currencyId = 0;
    qiro::Decimal amount, amountCurr;
};

struct TCashStornoRefusal
{
    // The text of the refusal; 0 when the reversal may go on to the balance check.
    int textId = 0;
    // The refusal closes the query window.
    bool closesWindow = false;
};

// The checks before the balance, in their order: reversed or a reversal (1005389), an
// advance (1005784), an invoice receipt while receipts are merged (2001779, closes), a
// repair order's document (1003574, closes).
TCashStornoRefusal CheckCashStorno(const TCashStornoRow &row, bool receiptMerge);
// Whether the desk's balance must be read: only reversing a receipt takes money out.
bool CashStornoNeedsBalance(const TCashStornoRow &row);
// The amount a reversal takes out of the desk: the home-currency amount in the home
// currency, else the currency amount.
qiro::Decimal CashStornoAmount(const TCashStornoRow &row, int homeCurrencyId);
// The refusal line when the amount exceeds the balance; empty when the desk carries it.
// Home-currency amounts kept without decimals are shown whole.
QString CashStornoBalanceLine(const TCashStornoRow &row, int homeCurrencyId, bool homeWithoutDecimals,
                              const QString &deskName, const qiro::Decimal &balance);
