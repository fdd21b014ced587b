/*
 * Answers from a row's marks alone which commands the account window may offer on it, and which
 * closed period blocks removing a settlement link.
 */
#include "finance/core/accountrows.h"

bool AccountRowSettleable(const TAccountRowMarks &r)
{
    return r.documentType != 2 && (!r.openingItem || !r.originalGuid.isEmpty());
}

bool AccountRowUnlinkable(const TAccountRowMarks &r)
{
    return r.documentType == 6 || (!r.linkGuid.isEmpty() && r.documentType != 2);
}

bool AccountRowIsDocument(const TAccountRowMarks &r)
{
    return r.rowKind == 0 || r.rowKind == 3;
}

int AccountLinkClosedPeriodTextId(const TAccountRowMarks &r, const QDate &closeFull, const QDate &closeIncoming)
{
    if (!r.settlementDate.isValid())
        return 0;
    // Tested first, so a cash-accounting row whose date lies in both closed periods reports
    // 1011211.
    if (r.cashSettlement && closeIncoming.isValid() && r.settlementDate <= closeIncoming)
        return 1011211;
    if (closeFull.isValid() && r.settlementDate <= closeFull)
        return 1011207;
    return 0;
}
