#pragma once
// Widget-free rules of the suspended (temporary) vouchers: the chooser's statement with
// its filters, the vouchers the chooser's Delete leaves to their repair order, and the
// number text of a temporary head.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::parts {

// The prefix groups the chooser offers, in this order of preference; group 5 is the
// store ticket of repair orders.
inline constexpr int kSuspendedVoucherGroups[] = {1, 2, 3, 4, 5, 7};
inline constexpr int kRepairOrderTicketGroup = 5;

// What the chooser filters by. Every value is a number taken from the chooser's lists or
// the session; none is typed text.
struct TSuspendedVoucherFilter
{
    // Every group the chooser offers ("All types") and the one chosen.
    QList<int> offeredGroups;
    int groupId = 0;
    bool allTypes = false;
    // 0: any invoice type.
    int invoiceType = 0;
    // The brands whose prefixes are listed; empty: any brand.
    QList<int> brandIds;
    // Above 0: only the vouchers this user recorded.
    int ownUserId = 0;
    bool counterOnly = false;
};

struct TSuspendedVoucherQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The union of the ordinary heads (every group but 5) and the repair orders' store
// tickets (group 5), both with the filters, sorted by the voucher number text.
TSuspendedVoucherQuery BuildSuspendedVoucherQuery(const TSuspendedVoucherFilter &filter);

// True for a row the chooser's Delete must leave alone: it belongs to a repair order
// (invoice types 2 and 23 of group 3, move type 24 of group 4, move type 16 of group 7),
// once it has a source document.
bool IsRepairOrderTempVoucher(int groupId, int invoiceType, int moveType, int originalId);

} // namespace qiro::parts
