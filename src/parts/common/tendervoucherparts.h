#pragma once
// What the customer and the supplier tender vouchers share: both edit a tender through a
// temporary voucher the server makes of it, under two record locks, with the same totals
// and item grid keys.

#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;
class TRecordLock;
class TZCustomNumEdit;

namespace qiro::parts {

// The net, VAT and gross totals, read-only.
void MakeTenderTotals(QWidget *parent, TZCustomNumEdit *&net, TZCustomNumEdit *&vat, TZCustomNumEdit *&gross);
// Has the server copy a tender into a temporary voucher (the procedure with its inputs):
// false (told) when the reading failed, the tender is not found or another user edits it.
bool ReadTenderTemp(const QString &procedure, const QList<QPair<QString, QVariant>> &inputs, int &tempHeadId);
// Tells that the tender (a supplier's or a customer's) was written, with its number.
void TellTenderWritten(int tenderId, bool supplierTender);
// Gives both locks back and forgets the temporary voucher.
void ReleaseTenderLocks(std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                        int &tempHeadId);
// Deletes the temporary voucher (the tender keeps its own rows; tenderId 0 names none) and
// gives the locks back; false (shown) when the server refused.
bool DropTenderTemp(QObject *sender, std::unique_ptr<TRecordLock> &temp, std::unique_ptr<TRecordLock> &tender,
                    int &tempHeadId, int tenderId);
// Insert adds (while its button is enabled); Ctrl+Enter changes and Delete deletes as in
// every item grid; true when the key ran one of them.
bool HandleTenderItemKey(QKeyEvent *event, const QPushButton *add, QPushButton *modify, QPushButton *remove,
                         const std::function<void()> &onAdd, const std::function<void()> &onModify,
                         const std::function<void()> &onDelete);

// The item buttons to the window's handlers of the same names.
template <typename Window>
void ConnectItemButtons(Window *w, QPushButton *add, QPushButton *modify, QPushButton *remove,
                        QPushButton *removeAll, QPushButton *print)
{
    QObject::connect(add, &QPushButton::clicked, w, [w] { w->b_newClick(); });
    QObject::connect(modify, &QPushButton::clicked, w, [w] { w->b_modifyClick(); });
    QObject::connect(remove, &QPushButton::clicked, w, [w] { w->b_deleteClick(); });
    QObject::connect(removeAll, &QPushButton::clicked, w, [w] { w->b_delete_allClick(); });
    QObject::connect(print, &QPushButton::clicked, w, [w] { w->b_printClick(); });
}

} // namespace qiro::parts
