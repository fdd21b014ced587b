#pragma once
// What a grid column needs to show its caption and its values whole, for the grids that
// size their columns themselves: a width designed for another font or for smaller values
// must not cut a caption, a part number or an amount.

#include <QString>

#include <functional>

class QAbstractItemView;
class QHeaderView;
class QObject;
class QStyleOptionViewItem;

namespace qiro::grid {

// The rows a column's values are measured over: the first ones, which the user sees first,
// so that a long list costs no more than a screenful or so.
inline constexpr int MeasuredRows = 500;

// The header's width for the caption (its widest line) with the header's margins; 0 for none.
int CaptionWidth(const QHeaderView *header, const QString &caption);
// The widest of the column's cells over the first rows as the view's delegates draw them,
// rows for which skip holds left out (a group row spans the columns).
int ContentWidth(const QAbstractItemView *view, const QStyleOptionViewItem &option, int column,
                 const std::function<bool(int row)> &skip = {});

// Runs the work once on the owner's next event round however often it is asked for meanwhile
// (rows appended one by one are measured once); pending belongs to the owner.
void RunOnceLater(QObject *owner, bool &pending, std::function<void()> work);

} // namespace qiro::grid
