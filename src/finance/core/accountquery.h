#pragma once
// The customer account query without its window: the parameter document of
// current_accounting.get_account, the report subtitle built with it, and the choice
// rows the account window hands back in choose mode.

#include "base/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct TAccountQueryCriteria
{
    // 0 all, 1 customer, 2 supplier.
    int accountKind = 0;
    // 0 all, 1 debit, 2 credit.
    int debitCredit = 0;
    // 0 all, 1 cash-accounting invoices only, 2 the others.
    int cashSettlement = 0;
    // 0 all, 1 payable, 2 not payable.
    int payable = 0;
    bool bankExport = false;
    // "Rendezett is": settled items too.
    bool settledToo = false;
    // The partner selection: the chosen groups (with "Partnercsop." on), the partners
    // ticked in the several-partner list, else the one chosen partner.
    bool groupsOn = false;
    QList<int> groupIds;
    QList<int> partnerIds;
    QStringList partnerGuids;
    int customerId = 0;
    QString customerGuid;
    QString registrationNumber, claimNumber, documentNumber;
    qiro::Decimal amountFrom, amountTo;
    bool inCurrency = false;
    // The home currency has decimals.
    bool homeDecimals = true;
    QDate dateFrom, dateTo, referenceDate, deadlineFrom, deadlineTo;
    // The server's today: the to-dates on or after it send no bound.
    QDate today;
    QStringList prefixes;
    bool ownSiteOnly = false;
    bool reconciliation = false;
};

// The texts of the subtitle: the partner text, the short date format and the texts of
// the reference-date frame, the open/settled listing and the deadline range.
struct TAccountSubtitleTexts
{
    QString partnerText, shortDateFormat;
    QString referenceOpen, referenceClose, openOnly, settledToo, deadlineUpTo, deadlineBetween;
};

// A text filter as sent: upper case, at most 30 characters.
QString AccountFilterText(const QString &typed);
// A to-date as sent: the day's last moment ("yyyy.MM.dd HH:mm:ss", 0.9999 day after
// midnight); with `onlyBeforeToday` the empty text when the day is today or later.
QString AccountToDateText(const QDate &day, const QDate &today, bool onlyBeforeToday);
QVariant BuildAccountQuery(const TAccountQueryCriteria &criteria);
QString BuildAccountSubtitle(const TAccountQueryCriteria &criteria, const TAccountSubtitleTexts &texts);

// One chosen row as the callers of choose mode read it (eleven keys).
struct TAccountChoiceRow
{
    qint64 accountId = 0, invoiceId = 0, customerId = 0;
    qiro::Decimal value, valueCurr;
    int accountType = 0;
    QString variableSymbol, currencyCode, itemDate, filingNumber, insurerData;
};
QVariant AccountChoiceObject(const TAccountChoiceRow &row);
