/*
 * Follows a line drag through press, move and release, with the state kept in the struct between
 * events, so one instance must get all the mouse events of its list. The grid overload only
 * supplies a row lookup from the dataset and hands over to the general one.
 */
#include "parts/common/linedrag.h"

#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"

#include <QMouseEvent>

bool TTempLineDrag::MouseEvent(QEvent *event, TZcxGridDBTableView *grid, TDataSet *rows,
                               const std::function<bool()> &allowed, const std::function<void(int)> &moved)
{
    if (!grid || !rows || !rows->Active())
        return false;
    const TField *id = rows->FindField(QStringLiteral("TEMP_ID"));
    const TField *no = rows->FindField(QStringLiteral("ITEM_NO"));
    const auto line = [grid, rows, id, no](int row) -> std::pair<int, int> {
        // The shown row is translated to its dataset position before any value is read.
        const int p = grid->RowPosition(row);
        if (!id || !no || p < 0)
            return {0, 0};
        return {rows->ValueAt(p, id).toInt(), rows->ValueAt(p, no).toInt()};
    };
    return MouseEvent(event, static_cast<QTableView *>(grid), line, allowed, moved);
}

bool TTempLineDrag::MouseEvent(QEvent *event, QTableView *view, const std::function<std::pair<int, int>(int)> &line,
                               const std::function<bool()> &allowed, const std::function<void(int)> &moved)
{
    if (!view)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        const int row = view->rowAt(mouse->position().toPoint().y());
        // Each left press starts afresh, so a drag whose release never arrived leaves nothing
        // behind.
        m_lineId = 0;
        m_start = mouse->position().toPoint();
        m_dragging = false;
        if (row >= 0 && (!allowed || allowed()))
            m_lineId = line(row).first;
        // False lets the list handle the press as usual, for instance to select the row.
        return false;
    }
    if (event->type() == QEvent::MouseMove && m_lineId > 0 && (mouse->buttons() & Qt::LeftButton)) {
        // Once a drag, it stays one even if the mouse returns to its start. A move by (2,1) counts
        // 3 and is still a click; (3,1) counts 4 and drags.
        m_dragging = m_dragging || (mouse->position().toPoint() - m_start).manhattanLength() >= 4;
        return m_dragging;
    }
    if (event->type() != QEvent::MouseButtonRelease || m_lineId <= 0)
        return false;
    // Both fields are reset before any exit below; a plain click ends here with false.
    const int dragged = std::exchange(m_lineId, 0);
    if (!std::exchange(m_dragging, false))
        return false;
    const int y = mouse->position().toPoint().y();
    // In a scrolled list a negative y could match a row hidden above the viewport.
    const int row = y >= 0 ? view->rowAt(y) : -1;
    const auto [target, itemNo] = row >= 0 ? line(row) : std::pair<int, int>{0, 0};
    // Nothing moves, yet the release belonged to the drag and is reported as used.
    if (target <= 0 || target == dragged)
        return true;
    qiro::masterdata::RunRegisterProc(QStringLiteral("update_movetemp_item_no"),
                                      {{QStringLiteral("tempid"), dragged}, {QStringLiteral("pitem_no"), itemNo}});
    if (moved)
        moved(dragged);
    return true;
}
