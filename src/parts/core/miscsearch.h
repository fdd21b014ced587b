#pragma once
// The search of miscellaneous movements and store tickets: which actions a listed voucher
// allows, and the query text with its filters (every typed value a named parameter).

#include <QDate>
#include <QList>
#include <QString>

namespace qiro::parts {

// What a listed voucher says about itself.
struct TMiscVoucherRow
{
    int voucherId = 0, moveType = 0;
    // The voucher that reverses this one, and the one this one reverses (0: none).
    int reversedBy = 0, reverses = 0;
    bool certified = false;
    QString otherSiteCode, ownSiteCode;
};

// Neither reversed nor a reversal and not certified; a store ticket between sites also
// needs another site than its own.
bool MiscStornoAllowed(const TMiscVoucherRow &row);
// A type-8 movement not reversed and not certified.
bool MiscPriceModAllowed(const TMiscVoucherRow &row);
// On an empty list, or on a miscellaneous movement.
bool MiscCreditAllowed(bool listEmpty, int moveType);

struct TMiscSearchFilter
{
    int moveType = 0, siteId = 0;
    QDate dateFrom, dateTo;
    // The voucher-number range conditions, already built; empty: none.
    QString rangeCondition;
    // The brand condition on the voucher prefix, already built; empty: none.
    QString brandCondition;
};

// The search over `voucher v` for the user :usrid in language :langid. Parameters it
// names besides: :pmovetype, :psite, :pdate1, :pdate2 (only those whose filter is set).
// A from-date with no later to-date finds that one day.
QString MiscSearchSql(const TMiscSearchFilter &filter);

// The text shown for an error code of the reversal; 0: not one of its own.
int MiscStornoErrorText(int code);

} // namespace qiro::parts
