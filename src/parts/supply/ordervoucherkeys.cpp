/*
 * Turns key presses in an order voucher window into the actions the window supplies as callbacks,
 * and builds the SQL pieces that name an order's issuer. Keys pressed in the item grid come
 * through the event filter, window keys through keyPressEvent(), and both fetch the actions from
 * Keys() at the moment of the press. A handler reports whether it used the key, and what it
 * declines goes on to TZForm.
 */
#include "parts/supply/ordervoucherkeys.h"

#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/recordlock.h"

#include <QKeyEvent>

namespace {

// An empty action gives false, so the key counts as unused and still reaches the base class.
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
    // The shortcut is used up even without a data module; without a partNumber callback the search
    // starts empty.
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

QString OrderIssuerJoins(const QString &userColumn)
{
    // %1 stands twice, and the one arg() call fills both places with the same column.
    return QStringLiteral(
               " left join users iu on iu.user_id = %1 left join cus_link l on l.cus_link_id = %1 and "
               "l.deleted is null")
        .arg(userColumn);
}

QString OrderIssuerColumns()
{
    return QStringLiteral(
        "nvl(iu.displayname, iu.username) cus_link_name, l.person_number cus_link_person_number");
}

TOrderVoucherForm::TOrderVoucherForm(QWidget *owner) : TZForm(owner) {}

TOrderVoucherForm::~TOrderVoucherForm() = default;

QVariant TOrderVoucherForm::RowValue(const char *field) const
{
    // No open buffer, no rows or an unknown field all give an invalid QVariant, which toInt()
    // reads as 0.
    if (!q_mem || !q_mem->Active() || q_mem->RecordCount() == 0)
        return {};
    const TField *f = q_mem->FindField(QString::fromLatin1(field));
    return f ? f->Value() : QVariant();
}

void TOrderVoucherForm::saveDimensions()
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this, QString(), true);
}

bool TOrderVoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DbGrid1 && event->type() == QEvent::KeyPress &&
        OrderVoucherGridKey(static_cast<QKeyEvent *>(event), Keys()))
        return true;
    return TZForm::eventFilter(watched, event);
}

void TOrderVoucherForm::keyPressEvent(QKeyEvent *event)
{
    if (!OrderVoucherWindowKey(event, DbGrid1, Keys()))
        TZForm::keyPressEvent(event);
}
