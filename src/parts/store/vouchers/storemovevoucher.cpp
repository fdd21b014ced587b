/*
 * Turns keys pressed in a movement voucher's window into item actions, itemGridKey for the item
 * grid and itemWindowKey for the whole window. Editing, deleting and adding work only while their
 * button is enabled and not hidden, so the buttons' state governs the keys too. Both methods
 * return true when they have used the key.
 */
#include "parts/store/vouchers/storemovevoucher.h"

#include "controls/zgrid.h"
#include "parts/common/partsgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

TStoreMoveVoucherForm::TStoreMoveVoucherForm(QWidget *owner) : TZForm(owner) {}

TStoreMoveVoucherForm::~TStoreMoveVoucherForm() = default;

QVariant TStoreMoveVoucherForm::current(const char *field) const
{
    return FocusedRowValue(tv, m_items.get(), field);
}

// Ctrl+Enter edits the item and Delete removes it; plain Enter is left to the grid.
bool TStoreMoveVoucherForm::itemGridKey(QObject *watched, QEvent *event)
{
    if (watched != tv || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & Qt::ControlModifier) && b_mod_rec->isEnabled() && !b_mod_rec->isHidden()) {
        b_mod_recClick();
        return true;
    }
    if (key->key() == Qt::Key_Delete && b_del_rec->isEnabled() && !b_del_rec->isHidden()) {
        b_del_recClick();
        return true;
    }
    return false;
}

bool TStoreMoveVoucherForm::itemWindowKey(QKeyEvent *event, const QList<const QWidget *> &textFields)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        partLookedUp(Tdata_mod::Instance()->ShowPartInfoSearch(current("ART_NUMBER").toString().trimmed()));
        event->accept();
        return true;
    }
    // In a text field the keypad plus must stay a typed character, so there only Insert adds an
    // item.
    const bool inText = textFields.contains(QApplication::focusWidget());
    if ((event->key() == Qt::Key_Insert ||
         (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) && !inText)) &&
        B_new_rec->isEnabled() && !B_new_rec->isHidden()) {
        // Through the button, so that the key does what a click does.
        B_new_rec->click();
        return true;
    }
    return false;
}
