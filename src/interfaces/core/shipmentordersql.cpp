/*
 * Supplies the column lists and SQL texts of shipment orders and their transport requests.
 * BuildShipmentOrderSearch turns the filled-in criteria into conditions, parameters and a readable
 * description, all gathered in one TSearchConditions and handed over together. Criteria about a
 * car, a place or a vehicle order are tested on the requests through EXISTS, those about the order
 * itself directly on tbl. The field names of the column lists are columns or aliases of the two
 * SELECTs, so a rename has to be made on both sides.
 */
#include "interfaces/core/shipmentordersql.h"

#include "framework/searchconditions.h"

#include <QSet>

#include <functional>

namespace qiro::shipmentorders {

namespace {

// A hidden column is neither chosen by default nor shown, yet it keeps its place in the list with
// its field name.
TZColumnDef column(const char *field, int captionId, const char *caption, int width, bool hidden = false)
{
    TZColumnDef d;
    d.FieldName = QLatin1String(field);
    d.Caption = QString::fromUtf8(caption);
    d.CaptionId = captionId;
    d.Width = width;
    d.DefaultChosen = !hidden;
    d.AlwaysHidden = hidden;
    return d;
}

// A place's name: the text typed in, else the partner address's name, else the partner's.
QString placeName(const char *field)
{
    // arg replaces every %1 at once, so "TRANSPORT_FROM" yields TMP_TRANSPORT_FROM,
    // TRANSPORT_FROM_ADDR and TRANSPORT_FROM. The text relies on the alias treq of the surrounding
    // query.
    return QStringLiteral("CASE WHEN treq.TMP_%1 IS NOT NULL AND treq.TMP_%1 <> '' THEN treq.TMP_%1 "
                          "WHEN treq.%1_ADDR IS NOT NULL THEN GET_CUS_ADDRESS_NAME_BY_ID(treq.%1_ADDR) "
                          "ELSE GET_CUS_NAME_BY_ID(treq.%1) END")
        .arg(QLatin1String(field));
}

} // namespace

const std::vector<TZColumnDef> &ShipmentOrderHeadColumns()
{
    static const std::vector<TZColumnDef> defs = {
        column("SHIPMENT_ORDER_NO", 4000801, "Szállítólevél szám", 120),
        column("RECORD_CREATE_DATE", 4000804, "Kiállítás dátum", 120),
        column("RECORD_CREATE_USER_NAME", 4000802, "Kiállító ügyintéző", 160),
        column("RECORD_SIGNATURE_DATE", 4000805, "Jóváhagyás dátum", 120),
        column("RECORD_SIGNATURE_USER_NAME", 4000803, "Jóváhagyás ügyintéző", 160),
    };
    return defs;
}

// The hidden columns STATUS_ID and FROM_DEF_TRANSPORTER carry values of the row without a caption
// of their own.
const std::vector<TZColumnDef> &ShipmentOrderItemColumns()
{
    static const std::vector<TZColumnDef> defs = {
        column("OWN_ORDER_NUMBER", 2204558, "Saját rendeléssz.", 110),
        column("MODEL", 1008314, "Modell", 100),
        column("VIN", 2204560, "Alvázszám", 140),
        column("TRANSPORT_FROM_NAME", 2205030, "Szállítás honnan", 200),
        column("TRANSPORT_TO_NAME", 2205031, "Szállítás hova", 200),
        column("STATUS_ID", 0, "STATUS_ID", 40, true),
        column("FROM_DEF_TRANSPORTER", 0, "FROM_DEF_TRANSPORTER", 40, true),
        column("NO_TRANSPOR_INFO", 1010240, "Jegyzet", 140),
    };
    return defs;
}

// Captions come in column order with the hidden columns left out: the eight item columns give six.
QStringList ShownCaptions(const std::vector<TZColumnDef> &defs)
{
    QStringList out;
    for (const TZColumnDef &d : defs)
        if (!d.AlwaysHidden)
            out << qiro::vhcrecords::VhcRecordColumnCaption(d);
    return out;
}

// Unset criteria add nothing, so empty criteria select every shipment order. The lambdas below all
// write into the same sql object, and they run during this call, which is why capturing by
// reference holds.
qiro::vhcrecords::TVhcRecordQuery BuildShipmentOrderSearch(const TShipmentOrderCriteria &c)
{
    TSearchConditions sql;
    const auto caption = [&c](const char *key) { return c.captions.value(QLatin1String(key)); };
    // A condition on the requests: the shipment orders holding at least one that meets it.
    const auto request = [&sql](const QString &condition) {
        // Each call adds an EXISTS of its own, so two criteria may be met by two different
        // requests of the same order. The LEFT JOIN keeps requests without a vehicle order; a
        // condition on n does not hold for those, one on r still can.
        sql.condition(QStringLiteral("EXISTS (SELECT 1 FROM transportation_request r LEFT JOIN vehicle_order n ON "
                                     "n.basic_data_id = r.ncar_basic_data_id WHERE r.shipment_order_id = "
                                     "tbl.shipment_order_id AND ") +
                      condition + QLatin1Char(')'));
    };
    const auto text = [&](const char *key, const QString &value, const std::function<void()> &add) {
        if (value.isEmpty())
            return;
        // The condition and its description are added together, so that the description names what
        // the search really filters.
        add();
        sql.describe(caption(key), value);
    };
    // A value of 0 means no choice. Otherwise the id goes into the condition while the description
    // shows its text from keyTexts, looked up by the same name as the caption.
    const auto key = [&](const char *name, const QString &column, int value, bool onRequests) {
        if (value == 0)
            return;
        const QString condition = column + QStringLiteral(" = ") + sql.param(value);
        if (onRequests)
            request(condition);
        else
            sql.condition(condition);
        sql.describe(caption(name), c.keyTexts.value(QLatin1String(name)));
    };
    const auto days = [&](const char *name, const QString &column, const QDate &from, const QDate &to) {
        qiro::vhcrecords::VhcRecordDayRange(sql, caption(name), column, from, to);
    };
    // The car of a request's vehicle order, live ones only.
    const auto car = [&sql](const QString &column, const QString &value) {
        // The condition uses the alias n, which exists only inside the subquery built by request,
        // so its result must be passed through there.
        return QStringLiteral("EXISTS (SELECT 1 FROM car cr WHERE cr.car_guid = n.car_guid AND cr.deleted IS NULL "
                              "AND ") +
               sql.like(QStringLiteral("cr.") + column, value, false, TSearchCase::Exact) + QLatin1Char(')');
    };

    // Approval is read from the signature date: an order without one is not approved. This
    // criterion adds no line to the description.
    if (c.notApproved)
        sql.condition(QStringLiteral("tbl.record_signature_date IS NULL"));
    text("shipmentOrderNo", c.shipmentOrderNo, [&] {
        sql.match(QStringLiteral("tbl.shipment_order_no"), c.shipmentOrderNo, true, TSearchCase::Exact);
    });
    // Both an empty id and "0" stand for no vehicle order; like the approval filter, this one is
    // not described.
    if (!c.basicDataId.isEmpty() && c.basicDataId != QLatin1String("0"))
        request(QStringLiteral("r.ncar_basic_data_id = ") + sql.param(c.basicDataId));
    text("ownOrderNo", c.ownOrderNo, [&] {
        // The number comes from a database function called with the request's vehicle id, not from
        // a column of the joined table.
        request(sql.like(QStringLiteral("GET_NCAR_ORDERNO_BY_GUID(r.ncar_basic_data_id)"), c.ownOrderNo, true,
                         TSearchCase::Exact));
    });
    text("factoryOrderNo", c.factoryOrderNo, [&] {
        request(sql.like(QStringLiteral("n.factory_order_number"), c.factoryOrderNo, false, TSearchCase::Exact));
    });
    text("vin", c.vin, [&] { request(car(QStringLiteral("vin_number"), c.vin)); });
    text("motorSerial", c.motorSerial, [&] { request(car(QStringLiteral("motor_serial"), c.motorSerial)); });
    // The last argument decides where the id is tested: places and transporter belong to the
    // requests, the two users below to the order itself.
    key("transportFrom", QStringLiteral("r.transport_from"), c.transportFrom, true);
    key("transportTo", QStringLiteral("r.transport_to"), c.transportTo, true);
    key("transporter", QStringLiteral("r.transporter"), c.transporter, true);
    key("createUser", QStringLiteral("tbl.record_create_user_id"), c.createUser, false);
    key("signatureUser", QStringLiteral("tbl.record_signature_user_id"), c.signatureUser, false);
    days("createDate", QStringLiteral("tbl.record_create_date"), c.createFrom, c.createTo);
    days("signatureDate", QStringLiteral("tbl.record_signature_date"), c.signatureFrom, c.signatureTo);

    qiro::vhcrecords::TVhcRecordQuery q;
    // The fixed condition, which holds for every stored id, keeps the WHERE valid when no
    // criterion is set and lets sql.where simply be appended. The id is selected twice, the second
    // time as ID.
    q.sql = QStringLiteral("SELECT tbl.SHIPMENT_ORDER_ID, tbl.SHIPMENT_ORDER_ID AS ID, tbl.SHIPMENT_ORDER_NO, "
                           "tbl.RECORD_CREATE_DATE, tbl.RECORD_SIGNATURE_DATE, tbl.RECORD_CREATE_USER_ID, "
                           "tbl.RECORD_SIGNATURE_USER_ID, GET_USER_NAME(tbl.RECORD_CREATE_USER_ID) AS "
                           "RECORD_CREATE_USER_NAME, GET_USER_NAME(tbl.RECORD_SIGNATURE_USER_ID) AS "
                           "RECORD_SIGNATURE_USER_NAME\n FROM transportation_req_shipm_order tbl WHERE "
                           "tbl.shipment_order_id IS NOT NULL\n") +
            sql.where;
    // The parameters belong to the conditions in q.sql, so both have to come from the same sql
    // object.
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

QString ShipmentOrderItemsSql()
{
    // Needs :plang and :pID bound. Only status 4 puts a text into NO_TRANSPOR_INFO. A request with
    // a vehicle order takes its VIN from the car, another one the VIN stored in the request. The
    // test on car.DELETED lets requests without a car through, because the LEFT JOIN leaves NULL
    // there, but drops those whose car is deleted; treq.DELETED is returned, not filtered. Rows
    // with FROM_DEF_TRANSPORTER 1 come last, and the request id settles ties.
    return QStringLiteral("SELECT treq.ID, treq.GUID, treq.DELETED, CASE WHEN treq.STATUS_ID = 4 THEN "
                          "paramsname('transportation_request_status', :plang, treq.STATUS_ID) END AS "
                          "NO_TRANSPOR_INFO, treq.STATUS_ID, nbd.OWN_ORDER_NUMBER, nbd.BASIC_DATA_ID AS "
                          "NCAR_BASIC_DATA_ID, treq.SHIPMENT_ORDER_ID, treq.TMP_MODEL AS MODEL, CASE WHEN "
                          "nbd.BASIC_DATA_ID IS NOT NULL THEN car.VIN_NUMBER ELSE treq.TMP_VIN_NUMBER END AS VIN, ") +
           placeName("TRANSPORT_FROM") + QStringLiteral(" AS TRANSPORT_FROM_NAME, ") + placeName("TRANSPORT_TO") +
           QStringLiteral(" AS TRANSPORT_TO_NAME, CASE WHEN treq.TRANSPORT_FROM = "
                          "system_num_value('transportation_request_def_transporter') THEN 1 ELSE 0 END AS "
                          "FROM_DEF_TRANSPORTER\n FROM transportation_request treq JOIN transportation_req_shipm_order "
                          "tbl ON tbl.shipment_order_id = treq.shipment_order_id LEFT JOIN vehicle_order nbd ON "
                          "nbd.basic_data_id = treq.ncar_basic_data_id LEFT JOIN car car ON car.car_guid = "
                          "nbd.car_guid WHERE car.DELETED IS NULL AND tbl.shipment_order_id = :pID\n ORDER BY "
                          "FROM_DEF_TRANSPORTER, TRANSPORT_FROM_NAME, TRANSPORT_TO_NAME, treq.ID");
}

// Here :pID is the id of a transport request, whereas the other queries with :pID take a shipment
// order's id.
QString RequestShipmentOrderNoSql()
{
    return QStringLiteral("SELECT GET_TREQ_SHIPMENT_ORDER_NO(shipment_order_id) AS ORDER_NO FROM "
                          "transportation_request WHERE ID = :pID");
}

// Goes the other way, from an order number to the id that ShipmentOrderItemsSql expects.
QString ShipmentOrderIdSql()
{
    return QStringLiteral("SELECT GET_TREQ_SHIPMENT_ORDER_ID(:pshipment_order_no) ID from dual ");
}

// Gives no row while the order is unsigned, so a caller must treat an empty result as not approved
// or not found.
QString ApprovedShipmentOrderNoSql()
{
    return QStringLiteral("SELECT shipment_order_no AS ORDER_NO FROM transportation_req_shipm_order WHERE "
                          "shipment_order_id = :pID AND record_signature_date IS NOT NULL");
}

// Empty and repeated numbers are dropped and the rest sorted as text, not by value: "9", "", "10",
// "9" gives "10" and then "9". An empty list gives an empty text.
QString NumberLines(const QStringList &numbers)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &n : numbers)
        if (!n.isEmpty() && !seen.contains(n)) {
            seen.insert(n);
            out << n;
        }
    out.sort();
    return out.join(u'\n');
}

} // namespace qiro::shipmentorders
