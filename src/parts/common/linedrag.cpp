#include "parts/common/linedrag.h"

#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"

#include <QMouseEvent>

#include <utility>

bool TTempLineDrag::MouseEvent(QEvent *event, TZcxGridDBTableView *grid, TDataSet *rows,
                               const std::function<bool()> &allowed, const std::function<void(int)> &moved)
{
    if (!grid || !rows || !rows->Active())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const TField *id = rows->FindField(QStringLiteral("TEMP_ID"));
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        const int row = grid->rowAt(mouse->position().toPoint().y());
        m_lineId = 0;
        m_start = mouse->position().toPoint();
        m_dragging = false;
        if (row >= 0 && id && (!allowed || allowed()))
            m_lineId = rows->ValueAt(grid->RowPosition(row), id).toInt();
        return false;
    }
    if (event->type() == QEvent::MouseMove && m_lineId > 0 && (mouse->buttons() & Qt::LeftButton)) {
        m_dragging = m_dragging || (mouse->position().toPoint() - m_start).manhattanLength() >= 4;
        return m_dragging;
    }
    if (event->type() != QEvent::MouseButtonRelease || m_lineId <= 0)
        return false;
    const int dragged = std::exchange(m_lineId, 0);
    if (!std::exchange(m_dragging, false))
        return false;
    const int y = mouse->position().toPoint().y();
    const int row = y >= 0 ? grid->rowAt(y) : -1;
    const TField *no = rows->FindField(QStringLiteral("ITEM_NO"));
    const int p = row >= 0 ? grid->RowPosition(row) : -1;
    if (!no || !id || p < 0 || rows->ValueAt(p, id).toInt() == dragged)
        return true;
    qiro::masterdata::RunRegisterProc(QStringLiteral("update_movetemp_item_no"),
                                      {{QStringLiteral("tempid"), dragged},
                                       {QStringLiteral("pitem_no"), rows->ValueAt(p, no).toInt()}});
    if (moved)
        moved(dragged);
    return true;
}
