#pragma once
// The rules of the customer account window's row commands that need no window: which
// rows may be settled, unlinked or chosen, and which closed period refuses the removal
// of a settlement link.

#include <QDate>
#include <QString>

struct TAccountRowMarks
{
    // 1 invoice, 2 invoice of the second kind, 3 bank item, 4 cash document,
    // 5 miscellaneous document, 6 compensation document.
    int documentType = 0;
    // 0 and 3 document rows, 1 and 2 settlement rows.
    int rowKind = 0;
    QString linkGuid;
    bool openingItem = false;
    QString originalGuid;
    bool cashSettlement = false;
    QDate settlementDate;
};

// An opening item counts only with its origin.
bool AccountRowSettleable(const TAccountRowMarks &row);
bool AccountRowUnlinkable(const TAccountRowMarks &row);
bool AccountRowIsDocument(const TAccountRowMarks &row);
// The message of the closed period that keeps the link (the closing day itself is
// closed): 1011211 for a cash-accounting invoice against the incoming-invoice closing
// date, 1011207 against the full closing date; 0 when neither refuses.
int AccountLinkClosedPeriodTextId(const TAccountRowMarks &row, const QDate &closeFull, const QDate &closeIncoming);
