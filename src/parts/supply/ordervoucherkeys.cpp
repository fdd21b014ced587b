#include "parts/supply/ordervoucherkeys.h"

#include "controls/zgrid.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QKeyEvent>

namespace {

bool orderRun(const std::function<void()> &action)
{
    if (!action)
        return false;
    action();
    return true;
}

} // namespace

bool OrderVoucherGridKey(const QKeyEvent *key, const TOrderVoucherKeys &keys)
{
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier))
        return orderRun(keys.modify);
    if (key->key() == Qt::Key_Insert)
        return orderRun(keys.insert);
    if (key->key() == Qt::Key_Delete)
        return orderRun(keys.deleteChosen);
    return false;
}

bool OrderVoucherWindowKey(const QKeyEvent *key, TZcxGridDBTableView *grid, const TOrderVoucherKeys &keys)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), key->keyCombination())) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(keys.partNumber ? keys.partNumber() : QString());
        return true;
    }
    if (key->key() == Qt::Key_Z && (key->modifiers() & Qt::ControlModifier)) {
        grid->clearSelection();
        return true;
    }
    if (key->key() == Qt::Key_Escape)
        return orderRun(keys.close);
    return false;
}
