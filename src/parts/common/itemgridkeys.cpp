/*
 * Turns key presses of an item grid into the modify and delete actions, returning false for
 * whatever it leaves to the grid.
 */
#include "parts/common/itemgridkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

bool HandleItemGridKeys(QEvent *event, QPushButton *modify, QPushButton *remove, const std::function<void()> &onModify,
                        const std::function<void()> &onDelete)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Main and keypad Enter both count, and further modifiers beside Ctrl do not matter.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier) &&
        modify->isEnabled()) {
        onModify();
        return true;
    }
    if (key->key() == Qt::Key_Delete && remove->isEnabled()) {
        onDelete();
        return true;
    }
    return false;
}
