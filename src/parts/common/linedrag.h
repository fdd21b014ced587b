#pragma once
// Lines of a temporary voucher reordered by dragging one onto another in its list: the
// press remembers the line, a move of a few pixels makes it a drag, the release on another
// row moves the line to that row's item number on the server (which renumbers the rest).
// A release above the first row (on the headers) drops nothing.

#include <functional>
#include <utility>

#include <QPoint>

class QEvent;
class QTableView;
class TDataSet;
class TZcxGridDBTableView;

struct TTempLineDrag
{
    // The viewport's mouse event; true when the drag used it. allowed says whether lines
    // may be dragged now; moved gets the line moved after the server took the move.
    bool MouseEvent(QEvent *event, TZcxGridDBTableView *grid, TDataSet *rows, const std::function<bool()> &allowed,
                    const std::function<void(int movedId)> &moved);
    // The same on any list: line gives the temporary item id and the item number of a
    // shown row ({0, 0} for none).
    bool MouseEvent(QEvent *event, QTableView *view, const std::function<std::pair<int, int>(int row)> &line,
                    const std::function<bool()> &allowed, const std::function<void(int movedId)> &moved);

private:
    int m_lineId = 0;
    QPoint m_start;
    bool m_dragging = false;
};
