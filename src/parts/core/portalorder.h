#pragma once
// The rules of an importer portal order's items that need no window: the status text of an
// item (not verified, unknown, out of stock, short of stock, and the quantity rounded up to
// whole packages), whether the importer's free stock covers it, and whether a part number
// already stands in the order.

#include <QList>
#include <QString>
#include <QVariant>

namespace qiro::parts {

struct TPortalItemState
{
    // Null counts as 0.
    QVariant itemId, articleId;
    double packageSize = 0, freeStock = 0, quantity = 0;
};

// The quantity rounded up to whole packages (packages of more than 1 only).
double PortalPackageQuantity(double quantity, double packageSize);
// The item's status text in the current language.
QString PortalItemStatusText(const TPortalItemState &item);
// "y" when the free stock covers the quantity.
QString PortalHasStore(double freeStock, double quantity);
// Whether the trimmed number stands in another row (the row being changed skipped).
bool PortalNumberTaken(const QList<QString> &numbers, const QString &number, int changedRow);
// A typed number the portal answered with another one (not merely longer).
bool PortalNumberChanged(const QString &typed, const QString &returned);

} // namespace qiro::parts
