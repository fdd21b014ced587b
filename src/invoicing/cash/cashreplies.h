#pragma once
// What the cash windows read of the server in the same way: the rows of a call's result
// (lower-case column names) and the cash desks of the own site as the desk list gives
// them (ptar_id, description, currency_id, print_typ, cashmachine, dec, brand_id,
// cassa_dir), and the messages of the server's refusals of a cash document write.

#include <QList>
#include <QVariant>
#include <QVariantMap>

namespace qiro::invoicing {

QList<QVariantMap> CashReplyRows(const QVariant &reply);
QList<QVariantMap> CashDeskRows();
// The desk's row; empty when the list does not hold it.
QVariantMap CashDeskRow(int deskId);
// The message of a refusal of the cash document write (by the server's error code);
// false for an error that is not one of them (the caller passes it on).
bool ShowCashWriteRefusal(const QString &message);

} // namespace qiro::invoicing
