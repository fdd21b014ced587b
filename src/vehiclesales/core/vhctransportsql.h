#pragma once
// The statements and the rules of a vehicle transport request: the request as the
// editor reads it, the vehicle's current location, the open requests of a vehicle, the
// shipment order's head and lines, who pays by the days the vehicle stood at its origin,
// and the running numbers of the order's lines.

#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::vhctransport {

// Status of a request the client gives a meaning to.
enum TTransportRequestStatus
{
    Recorded = 1,
    Closed = 2,
    Approved = 3,
    Suspended = 4
};

// One request with its vehicle (outer joined: a foreign vehicle has none), names and
// numbers; parameter pID.
QString TransportRequestRecordSql();
// The location entry valid now of the vehicle (pBASIC_DATA_ID) with its names and days.
QString TransportCurrentLocationSql();
// The open (recorded or approved), live requests of the vehicle (pBASIC_DATA_ID) other
// than pID (0 for a new request).
QString TransportOpenRequestCountSql();
// The request statuses in the language (plang).
QString TransportRequestStatusSql();
// The shipment order's number, day, transporter and the units that are not suspended;
// the requests of the order, those not starting at the default transporter first
// (pSHIPMENT_ORDER_ID).
QString ShipmentOrderHeadSql();
QString ShipmentOrderItemsSql();

// Whose the cost is when origin and destination are dealers: the origin pays when the
// vehicle stood there longer than the limit, else the destination; nobody is named when
// a payer is chosen already, an end is missing or is the default transporter, the days
// are unknown or there is no limit.
enum class TTransportPayer
{
    Unchanged,
    Origin,
    Destination
};
TTransportPayer TransportPayerByDays(int originId, int destinationId, int payerId, int locationDays,
                                     int defaultTransporterId, int dealerLimitDays);

// The line numbers of the shipment order in the order of its lines: a suspended line has
// none (blanks), the others run from 1 without a gap.
QStringList ShipmentOrderPositions(const QList<int> &statuses);

} // namespace qiro::vhctransport
