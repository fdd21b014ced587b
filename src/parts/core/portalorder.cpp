/*
 * Holds the rules for the rows of a portal order: rounding to packages, the status text of an item
 * and the comparison of part numbers.
 */
#include "parts/core/portalorder.h"

#include "base/format.h"
#include "base/langtext.h"

#include <cmath>

namespace qiro::parts {

namespace {

QString poWhole(double value)
{
    return QString::number(std::llround(value));
}

} // namespace

double PortalPackageQuantity(double quantity, double packageSize)
{
    if (packageSize <= 1.0)
        return quantity;
    const double packages = quantity / packageSize;
    // The tolerance keeps a division error from adding a package. For packages of 5, a quantity of
    // 10 stays 10, while 7 gives 1.4 packages and becomes 5 * 1 + 5 = 10.
    if (std::fabs(packages - std::round(packages)) < 1e-9)
        return quantity;
    return packageSize * std::floor(packages) + packageSize;
}

QString PortalItemStatusText(const TPortalItemState &item)
{
    const int itemId = item.itemId.toInt(), articleId = item.articleId.toInt();
    if (itemId == 0 && articleId == 0)
        return GetLangText(2050040, QStringLiteral("Neoverené"));
    const double rounded = PortalPackageQuantity(item.quantity, item.packageSize);
    QString note;
    // Exact comparison works because PortalPackageQuantity returns the quantity itself when
    // nothing is rounded.
    if (rounded != item.quantity)
        note = QStringLiteral(" / ") + FormatB(GetLangText(2060636, QStringLiteral("Balenie: %s ks, Množštvo podľa "
                                                                               "balenia: %s")),
                                               {poWhole(item.packageSize), poWhole(rounded)});
    // A negative part id is the portal's mark of an unknown number.
    if (articleId <= 0)
        return GetLangText(2050039, QStringLiteral("Neznámy ND")) + note;
    // Zero stock is tested first, or it would be reported as "only 0 available".
    if (item.freeStock == 0)
        return GetLangText(2050036, QStringLiteral("Nie je stavom")) + note;
    if (item.quantity > item.freeStock)
        return FormatB(GetLangText(2050042, QStringLiteral("K dispozícii len %s ks")), {poWhole(item.freeStock)}) +
               note;
    // With no status before it, the note loses its leading " / "; an empty note stays empty.
    return note.mid(3);
}

QString PortalHasStore(double freeStock, double quantity)
{
    return freeStock >= quantity ? QStringLiteral("y") : QStringLiteral("n");
}

bool PortalNumberTaken(const QList<QString> &numbers, const QString &number, int changedRow)
{
    const QString wanted = number.trimmed();
    // The row being edited is skipped so that it does not clash with itself.
    for (int i = 0; i < numbers.size(); ++i)
        if (i != changedRow && numbers.at(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool PortalNumberChanged(const QString &typed, const QString &returned)
{
    // Only the typed length is compared: "ab1" against "AB1-X" counts as unchanged, and so does
    // empty input.
    return typed.trimmed().compare(returned.left(typed.trimmed().size()), Qt::CaseInsensitive) != 0;
}

} // namespace qiro::parts
