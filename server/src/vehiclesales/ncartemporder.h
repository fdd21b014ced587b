#pragma once
// A new temporary order (ncar_basic_datas_tmp) of a catalogue type: the type's vehicle data,
// VAT codes, currencies, rates, prices and margins, and its series equipment as option rows,
// made for the user. Both the order page's "new order of a type" and the importer's
// take-over of a stock vehicle start from it.

#include <QJsonValue>
#include <QtGlobal>

namespace qiro::server {

class Database;

// The new head's id; basicDataId is the order it stands for (null for a new one), bid marks
// one for a quotation.
qint64 ncarTempOrderOfType(Database &db, qint64 basicTypeId, const QJsonValue &basicDataId, bool bid,
                           qint64 userId);

} // namespace qiro::server
