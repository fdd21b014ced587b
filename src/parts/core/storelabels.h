#pragma once
// The layout rules of the store's printed forms that need no printer: where the four
// lines of an article barcode label sit for a label height, which rows of a grid become
// labels (and with which quantities and stock ids), and by which column a package list
// is sorted.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

// The tops of the label's lines, in pixels of the label: barcode, article number,
// name, location; the spacing unit is (height - 97) / 6, at least 3.
struct TLabelGeometry
{
    int spacing = 3;
    int barcodeTop = 0, numberTop = 0, nameTop = 0, locationTop = 0;
};
TLabelGeometry LabelGeometry(int labelHeight);
// The label height for a page height and the labels per column; 0 rows is no layout.
int LabelHeight(int pageHeight, int rowsPerPage);

// A selected grid row as the label print reads it; texts as the grid shows them.
struct TLabelGridRow
{
    QString artId, quantity, grouped, stockId;
};
// Which columns the grid has.
struct TLabelGridColumns
{
    bool quantity = false, grouped = false, stockId = false;
};
struct TLabelLists
{
    // 1008805 above the row limit, 1004865 when no article id was found; 0 otherwise.
    int refusal = 0;
    QStringList artIds, quantities, stockIds;
};
TLabelLists CollectLabelRows(const QList<TLabelGridRow> &rows, const TLabelGridColumns &columns,
                             int limit = 1000);

// The select-list position a package list is sorted by (1 article number, 2 location,
// 3 name, 4 unit, 5 quantity); 0 means no package list.
int PackageListSortColumn(const QVariant &packageListSetting);

} // namespace qiro::parts
