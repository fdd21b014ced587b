/*
 * Computes label positions, the lists to print and the sort column from plain values. Refusals and
 * unusable settings come back as codes or 0, which the caller must check before using the rest.
 */
#include "parts/core/storelabels.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace qiro::parts {

TLabelGeometry LabelGeometry(int labelHeight)
{
    TLabelGeometry g;
    // Heights up to 120 keep the minimum of 3; 127 gives 5, hence tops 11, 53, 78 and 103.
    g.spacing = std::max(3, (labelHeight - 97) / 6);
    g.barcodeTop = 2 * g.spacing + 1;
    g.numberTop = 3 * g.spacing + 38;
    g.nameTop = 4 * g.spacing + 58;
    g.locationTop = 5 * g.spacing + 78;
    return g;
}

int LabelHeight(int pageHeight, int rowsPerPage)
{
    return rowsPerPage > 0 ? pageHeight / rowsPerPage : 0;
}

TLabelLists CollectLabelRows(const QList<TLabelGridRow> &rows, const TLabelGridColumns &columns, int limit)
{
    TLabelLists out;
    if (rows.size() > limit) {
        out.refusal = 1008805;
        return out;
    }
    for (const TLabelGridRow &row : rows) {
        bool ok = false;
        const qint64 id = row.artId.trimmed().toLongLong(&ok);
        // Skipping before any append keeps the filled lists aligned by index.
        if (!ok || id == 0)
            continue;
        out.artIds << QString::number(id);
        if (columns.quantity) {
            // A row with grouped text counts as one label; otherwise the quantity is rounded,
            // "2.5" to 3, and unreadable text gives 0.
            if (!columns.grouped || !row.grouped.trimmed().isEmpty())
                out.quantities << QStringLiteral("1");
            else
                out.quantities << QString::number(qint64(std::llround(row.quantity.toDouble())));
        }
        if (columns.stockId)
            out.stockIds << row.stockId.trimmed();
    }
    if (out.artIds.isEmpty())
        out.refusal = 1004865;
    return out;
}

int PackageListSortColumn(const QVariant &packageListSetting)
{
    bool ok = false;
    const int v = packageListSetting.toString().trimmed().toInt(&ok);
    if (!ok || v <= 0)
        return 0;
    // Settings above 5 fall back to 5.
    return std::clamp(v, 1, 5);
}

} // namespace qiro::parts
