#pragma once
// What the cash windows read of the server in the same way: the rows of a call's result
// (lower-case column names) and the cash desks of the own site as the desk list gives
// them (ptar_id, description, currency_id, print_typ, cashmachine, dec, brand_id,
// cassa_dir), and the messages of the server's refusals of a cash document write.

#include <QList>
#include <QVariant>
#include <QVariantMap>

class QDialog;

namespace qiro::invoicing {

QList<QVariantMap> CashReplyRows(const QVariant &reply);
QList<QVariantMap> CashDeskRows();
// The desk's row; empty when the list does not hold it.
QVariantMap CashDeskRow(int deskId);
// The message of a refusal of the cash document write (by the server's error code);
// false for an error that is not one of them (the caller passes it on).
bool ShowCashWriteRefusal(const QString &message);
// The quick login before a cash transaction: false when this user confirmed himself;
// for another user the transaction (kind "J", "T" or "N", the partner or invoice, the
// desk) is left for him, this user is logged out and the window closed.
bool LeftForAnotherUser(QDialog *window, int record, int cashDeskId, const QString &kind);

} // namespace qiro::invoicing
