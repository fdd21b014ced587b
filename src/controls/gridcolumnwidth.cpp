/*
 * Measures in pixels what captions and cells need, using the header's font and style and the
 * view's own delegates, so the result follows what is drawn. RunOnceLater lets a grid postpone
 * such measuring until a burst of changes is over.
 */
#include "controls/gridcolumnwidth.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMetaObject>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <utility>

namespace qiro::grid {

int CaptionWidth(const QHeaderView *header, const QString &caption)
{
    if (caption.isEmpty())
        return 0;
    const QFontMetrics metrics = header->fontMetrics();
    int needed = 0;
    for (const QString &line : caption.split(QLatin1Char('\n')))
        needed = std::max(needed, metrics.horizontalAdvance(line));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A widest line of 80 with margin 4 gives 80 + 8 + 2 = 90.
    return needed + 2 * margin + 2;
}

int ContentWidth(const QAbstractItemView *view, const QStyleOptionViewItem &option, int column,
                 const std::function<bool(int row)> &skip)
{
    const QAbstractItemModel *model = view->model();
    if (!model || column < 0 || column >= model->columnCount())
        return 0;
    const int rows = std::min(model->rowCount(), MeasuredRows);
    int widest = 0;
    for (int row = 0; row < rows; ++row) {
        if (skip && skip(row))
            continue;
        const QModelIndex index = model->index(row, column);
        if (const QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index))
            widest = std::max(widest, delegate->sizeHint(option, index).width());
    }
    // The grid line between the cells takes a pixel of the section.
    return widest > 0 ? widest + 1 : 0;
}

void RunOnceLater(QObject *owner, bool &pending, std::function<void()> work)
{
    if (std::exchange(pending, true))
        return;
    // Queued on the owner, so the call is dropped if the owner is destroyed first, and pending is
    // not touched then.
    QMetaObject::invokeMethod(
        owner,
        [&pending, work = std::move(work)] {
            // Cleared before the work runs, so a request made during it queues another round.
            pending = false;
            work();
        },
        Qt::QueuedConnection);
}

} // namespace qiro::grid
