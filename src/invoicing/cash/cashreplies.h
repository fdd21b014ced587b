#pragma once
// What the cash windows read of the server in the same way: the rows of a call's result
// (lower-case column names) and the cash desks of the own site as the desk list gives
// them (ptar_id, description, currency_id, print_typ, cashmachine, dec, brand_id,
// cassa_dir).

#include <QList>
#include <QVariant>
#include <QVariantMap>

namespace qiro::invoicing {

QList<QVariantMap> CashReplyRows(const QVariant &reply);
QList<QVariantMap> CashDeskRows();
// The desk's row; empty when the list does not hold it.
QVariantMap CashDeskRow(int deskId);

} // namespace qiro::invoicing
