/*
 * Supplies the statement texts for transport requests and shipment orders, plus two rules computed
 * without the database: who pays, judged by days at a location, and how shipment lines are
 * numbered. The statements carry named placeholders, which the caller must bind before running
 * them.
 */
#include "vehiclesales/core/vhctransportsql.h"

namespace qiro::vhctransport {

// A request without a vehicle order shows its typed VIN. The test for a deleted car stands in the
// join condition, so such a request still comes back, with null car data; in the where clause it
// would drop the row.
QString TransportRequestRecordSql()
{
    return QStringLiteral(
        "select treq.ID, treq.GUID, treq.DELETED, treq.NCAR_BASIC_DATA_ID, nbd.OWN_ORDER_NUMBER, "
        "decode(treq.ncar_basic_data_id, null, treq.TMP_VIN_NUMBER, car.VIN_NUMBER) VIN_NUMBER, car.MOTOR_SERIAL, "
        "treq.STATUS_ID, treq.USR_ID, GET_USER_NAME(treq.USR_ID) USR_NAME, treq.REQUEST_DATE, "
        "treq.TRANSPORT_DATE_BEGIN, treq.TRANSPORT_DATE_END, "
        "treq.TRANSPORT_FROM, GET_CUS_NAME_BY_ID(treq.TRANSPORT_FROM) TRANSPORT_FROM_NAME, "
        "treq.TRANSPORT_TO, GET_CUS_NAME_BY_ID(treq.TRANSPORT_TO) TRANSPORT_TO_NAME, "
        "treq.TRANSPORT_FROM_ADDR, GET_CUS_ADDRESS_NAME_BY_ID(treq.TRANSPORT_FROM_ADDR) TRANSPORT_FROM_ADDR_NAME, "
        "treq.TRANSPORT_TO_ADDR, GET_CUS_ADDRESS_NAME_BY_ID(treq.TRANSPORT_TO_ADDR) TRANSPORT_TO_ADDR_NAME, "
        "treq.TRANSPORTER, GET_CUS_NAME_BY_ID(treq.TRANSPORTER) TRANSPORTER_NAME, "
        "treq.PAYER, GET_CUS_NAME_BY_ID(treq.PAYER) PAYER_NAME, treq.PRICE_NETTO, treq.MEMO, "
        "treq.SHIPMENT_ORDER_ID, GET_TREQ_SHIPMENT_ORDER_NO(treq.SHIPMENT_ORDER_ID) SHIPMENT_ORDER_NO, "
        "treq.TMP_MODEL MODEL_STR, treq.TMP_TRANSPORT_FROM, treq.TMP_TRANSPORT_TO, treq.PRIORITY "
        "from transportation_request treq "
        "left join vehicle_order nbd on nbd.basic_data_id = treq.ncar_basic_data_id "
        "left join car car on car.car_guid = nbd.car_guid and car.DELETED is null "
        "where treq.ID = :pID");
}

// Both dates are truncated, so calendar days are counted: a stay begun yesterday evening is 1 day
// this morning, one begun today is 0.
QString TransportCurrentLocationSql()
{
    return QStringLiteral(
        "select LOCATION_CUS_ID, LOCATION_TMP_NAME, LOCATION_ADDR, GET_CUS_NAME_BY_ID(LOCATION_CUS_ID) "
        "LOCATION_CUS_NAME, GET_CUS_ADDRESS_NAME_BY_ID(LOCATION_ADDR) LOCATION_ADDR_NAME, "
        "trunc(sysdate) - trunc(LOCATION_DATE) LOCATION_DAYS from NCAR_LOCATION_HISTORY "
        "where ID = GET_NCAR_LOCATION_ID_BY_DATE(:pBASIC_DATA_ID, sysdate)");
}

// A pID of 0 or less counts all open requests of the vehicle, a positive one leaves that request
// itself out. A null pID makes the condition unknown, and the count is then 0.
QString TransportOpenRequestCountSql()
{
    return QStringLiteral("select count(ID) CO from TRANSPORTATION_REQUEST where STATUS_ID in (1, 3) and "
                          "(:pID <= 0 or ID <> :pID) and DELETED is null and NCAR_BASIC_DATA_ID = :pBASIC_DATA_ID");
}

QString TransportRequestStatusSql()
{
    return QStringLiteral("select treqs.id ID, PARAMSNAME('transportation_request_status', :plang, treqs.id) "
                          "DESCRIPTION from transportation_request_status treqs order by treqs.id");
}

// An order whose requests all have status 4 returns no row, because the inner join leaves nothing
// to group. Should the transporters differ, max names the one with the highest id.
QString ShipmentOrderHeadSql()
{
    return QStringLiteral(
        "select s.SHIPMENT_ORDER_NO, trunc(s.RECORD_CREATE_DATE) RECORD_CREATE_DATE, count(r.id) UNITS, "
        "GET_CUS_NAME_BY_ID(max(r.TRANSPORTER)) TRANSPORTER from TRANSPORTATION_REQUEST r "
        "join TRANSPORTATION_REQ_SHIPM_ORDER s on s.SHIPMENT_ORDER_ID = r.SHIPMENT_ORDER_ID "
        "where s.SHIPMENT_ORDER_ID = :pSHIPMENT_ORDER_ID and r.STATUS_ID <> 4 "
        "group by s.SHIPMENT_ORDER_NO, trunc(s.RECORD_CREATE_DATE)");
}

// Typed place text wins over the address name, and that over the partner name. Lines from the
// default transporter sort last, and the id settles ties. Unlike the head's unit count, status 4
// is not filtered out here.
QString ShipmentOrderItemsSql()
{
    // The car of a line is found by its order's car guid (the order's key names no car).
    return QStringLiteral(
        "select t.ID, decode(t.transport_from, system_num_value('transportation_request_def_transporter'), 1, 0) "
        "FROM_DEF_TRANSPORTER, '000' POS, t.TMP_MODEL MODEL, "
        "decode(t.NCAR_BASIC_DATA_ID, null, t.TMP_VIN_NUMBER, c.VIN_NUMBER) VIN_NUMBER, "
        "nvl(t.TMP_TRANSPORT_FROM, nvl(GET_CUS_ADDRESS_NAME_BY_ID(t.TRANSPORT_FROM_ADDR), "
        "GET_CUS_NAME_BY_ID(t.TRANSPORT_FROM))) TRANSPORT_FROM, "
        "nvl(t.TMP_TRANSPORT_TO, nvl(GET_CUS_ADDRESS_NAME_BY_ID(t.TRANSPORT_TO_ADDR), "
        "GET_CUS_NAME_BY_ID(t.TRANSPORT_TO))) TRANSPORT_TO, t.STATUS_ID "
        "from TRANSPORTATION_REQUEST t left join vehicle_order n on n.BASIC_DATA_ID = t.NCAR_BASIC_DATA_ID "
        "left join CAR c on c.CAR_GUID = n.CAR_GUID and c.DELETED is null "
        "where t.SHIPMENT_ORDER_ID = :pSHIPMENT_ORDER_ID "
        "order by FROM_DEF_TRANSPORTER, TRANSPORT_FROM, TRANSPORT_TO, t.ID");
}

TTransportPayer TransportPayerByDays(int originId, int destinationId, int payerId, int locationDays,
                                     int defaultTransporterId, int dealerLimitDays)
{
    // A payer already chosen is kept, and a missing place, stay or limit decides nothing.
    if (originId <= 0 || destinationId <= 0 || payerId != 0 || locationDays <= 0 || dealerLimitDays <= 0)
        return TTransportPayer::Unchanged;
    if (originId == defaultTransporterId || destinationId == defaultTransporterId)
        return TTransportPayer::Unchanged;
    // The limit day itself still counts as within: with a limit of 30, 30 days give Destination
    // and 31 give Origin.
    return dealerLimitDays < locationDays ? TTransportPayer::Origin : TTransportPayer::Destination;
}

// Gives one text per status in the same order, so results line up with the rows by index. A
// suspended line gets blanks and uses up no number: the line before it is "1" and the one after it
// "2".
QStringList ShipmentOrderPositions(const QList<int> &statuses)
{
    QStringList out;
    int next = 0;
    for (const int status : statuses)
        out << (status == Suspended ? QStringLiteral("   ") : QString::number(++next));
    return out;
}

} // namespace qiro::vhctransport
