#pragma once
// The bank data query without its window: the criteria documents sent to the server and
// the statement serial as the server keeps it.

#include "base/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

struct TBankQueryCriteria
{
    // The statement of the event log: when set, the heads ask for it alone.
    QString headGuid;
    // Whether the layout shows items (the item criteria go out only then).
    bool withItems = false;
    bool incomplete = false;
    int customerId = 0;
    bool manualRate = false;
    QList<int> pretenceIds;
    qiro::Decimal valueFrom, valueTo;
    QString projectId;
    // 1 receipts, 2 payments, 0 both.
    int inOut = 0;
    QString invoiceNumber;
    int bankId = 0;
    QString serial;
    bool serialThreeDigits = false;
    QString dateFrom, dateTo, shortDateFormat;
    QString inStr, outStr;
};

// With three-digit serials on, a serial number is an integer padded to at least three
// digits ("7" → "007", "0042" → "042", "1234" stays); otherwise as typed.
QString BankSerialText(const QString &serial, bool threeDigits);
// The document of bank_document.get_bank_document_list.
QVariant BuildBankHeadQuery(const TBankQueryCriteria &criteria);
// The document of the item lists: of one statement (its guid) or of every statement the
// head criteria find (empty guid).
QVariant BuildBankItemQuery(const TBankQueryCriteria &criteria, const QString &headGuid);
