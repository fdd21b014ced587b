#pragma once
// The statements of the shipment-order register, without any widget: the head search from
// the filters (each value a bound parameter, the matches case-sensitive as the server
// compares), the transport requests of one shipment order, and the look-ups of shipment
// order numbers and ids.

#include "framework/columndefs.h"
#include "vehiclesales/core/vhcrecordsql.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace qiro::shipmentorders {

// The head grid's five columns and the item grid's (two hidden ones drive the drawing).
const std::vector<TZColumnDef> &ShipmentOrderHeadColumns();
const std::vector<TZColumnDef> &ShipmentOrderItemColumns();
// The captions of the shown columns, in order.
QStringList ShownCaptions(const std::vector<TZColumnDef> &defs);

struct TShipmentOrderCriteria
{
    bool notApproved = false;
    // Matched anywhere.
    QString shipmentOrderNo, ownOrderNo;
    // The vehicle order chosen for the own order number.
    QString basicDataId;
    // Matched from the beginning.
    QString factoryOrderNo, vin, motorSerial;
    // Keys other than 0 filter.
    int transportFrom = 0, transportTo = 0, transporter = 0, createUser = 0, signatureUser = 0;
    QDate createFrom, createTo, signatureFrom, signatureTo;
    // The filters' captions and the texts of chosen keys, by the criteria's field names.
    QHash<QString, QString> captions, keyTexts;
};

qiro::vhcrecords::TVhcRecordQuery BuildShipmentOrderSearch(const TShipmentOrderCriteria &criteria);
// The requests of one shipment order (parameters pID and plang).
QString ShipmentOrderItemsSql();
// The number of a request's shipment order, empty when it has none (parameter pID).
QString RequestShipmentOrderNoSql();
// The id of a shipment order number (parameter pshipment_order_no).
QString ShipmentOrderIdSql();
// The number of a shipment order when it is approved (parameter pID).
QString ApprovedShipmentOrderNoSql();

// The warning's list: the distinct non-empty numbers, sorted, one per line.
QString NumberLines(const QStringList &numbers);

} // namespace qiro::shipmentorders
