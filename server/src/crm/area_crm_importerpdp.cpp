// The importer data-supply limitations of documents on the reference server
// (ImporterPdpLimitationInterface): a document's record found by its numbers, and the
// write, which needs the edit right and a reference to a document.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace qiro::server {

namespace {

// Reads and writes the rows of importer_pdp_limitation, which hold two limitation flags and a memo
// for a document. A read first looks for the live record of the document by its numbers, then runs
// the list's search with the same request object and merges both into one reply. A write checks
// the right and the references, creates the bare row if there is none, and then fills both new and
// existing rows through one shared update. The array below sets the order in which the numbers are
// tried, and its entries serve both as request members and as column names.
const char *const kIplNumbers[] = {"invoice_number", "repair_order_number", "new_vehicle_order_no",
                                   "used_vehicle_order_no", "vehicle_negotiation_number"};

// Blank or missing text becomes null, so a filter switches itself off and a written column is
// cleared instead of holding an empty string. For example "  A-12 " gives "A-12" and "   " gives
// null.
QJsonValue iplText(const QJsonObject &d, const char *name)
{
    const QString s = text(d.value(QLatin1String(name))).trimmed();
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// Only positive ids count: 17 stays 17, while 0 or -3 becomes null, which the search reads as "no
// filter" and the write as "no reference".
QJsonValue iplId(const QJsonObject &d, const char *name)
{
    const qint64 v = integer(d.value(QLatin1String(name)));
    return v > 0 ? QJsonValue(v) : QJsonValue();
}

// Returns quietly when the user has the right; otherwise the refusal names the missing right.
void iplRequire(Database &db, qint64 user, const QString &right)
{
    if (!userHasRight(db, user, right))
        refuseMissingRight(db, QStringList{right});
}

// Tries the given numbers one after another and answers with the first live record found. An
// invoice number without a match does not end the search: the repair order number is tried next,
// and so on.
QJsonValue iplGet(Database &db, qint64 user, const QJsonObject &d)
{
    // Either right is enough for reading. The edit right is asked for only when the view right is
    // missing, so a user with neither is refused with the edit right named.
    if (!userHasRight(db, user, QStringLiteral("importer_pdp_limitation_view")))
        iplRequire(db, user, QStringLiteral("importer_pdp_limitation_edit"));
    for (const char *number : kIplNumbers) {
        const QJsonValue wanted = iplText(d, number);
        if (wanted.isNull())
            continue;
        // Only the column name is put into the statement text, and it comes from the fixed array
        // above; the number itself is bound. With several live records for one number the highest
        // id wins.
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select * from importer_pdp_limitation where deleted is null and %1 = :n order by id desc")
                .arg(QLatin1String(number)),
            {{"n", wanted}});
        if (!row.isEmpty())
            return row;
    }
    // Id 0 stands for "no limitation yet". iplWrite takes the same 0 as the order to insert, so a
    // caller can send the id back unchanged.
    return QJsonObject{{QStringLiteral("id"), 0}};
}

// The list's search: every limitation matching all filters given (deleted ones too), as rows.
QJsonObject iplList(Database &db, const QJsonObject &d)
{
    // Only Y or N, in either case, filters. Any other value gives null and leaves the flag out of
    // the search, so "n" finds rows with the flag unset while an empty value finds both kinds.
    const auto flag = [&d](const char *key) {
        const QString v = text(d.value(QLatin1String(key))).toUpper();
        return v == QLatin1String("Y") || v == QLatin1String("N") ? QJsonValue(v) : QJsonValue();
    };
    // Widens a day to its first or last second, so both ends of a range are included.
    // "2024-03-05T10:20" is cut to its first ten characters and becomes "2024-03-05 00:00:00" as a
    // start or "2024-03-05 23:59:59" as an end. The form matches the one iplWrite stores, so
    // comparing the texts also compares the times. An invalid date gives no filter.
    const auto day = [&d](const char *key, bool end) {
        const QDate date = QDate::fromString(text(d.value(QLatin1String(key))).left(10), QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? QJsonValue(date.toString(QStringLiteral("yyyy-MM-dd")) +
                                           (end ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00")))
                              : QJsonValue();
    };
    // Each condition is true when its bind is null, so one statement serves every mix of filters,
    // and with none given all rows come back. Invoice, repair order and negotiation numbers match
    // from their beginning ("2024" finds "2024-17"), the two vehicle order numbers must match
    // whole, and the memo matches anywhere without regard to case. The user names come through
    // left joins, so a row without a modifying user still appears.
    return db.executeQuery(
        QStringLiteral(
            "select l.id, l.guid, case when l.pdp_disable_data_transmission is null then 'N' else 'Y' end "
            "pdp_disable_data_transmission, case when l.pdp_hide_customer_data is null then 'N' else 'Y' end "
            "pdp_hide_customer_data, strftime('%Y.%m.%d %H:%M', l.record_create_date) record_create_date, "
            "c.cus_link_name create_user_name, strftime('%Y.%m.%d %H:%M', l.record_modify_date) record_modify_date, "
            "m.cus_link_name modify_user_name, l.invoice_number, l.repair_order_number, "
            "l.vehicle_negotiation_number, l.new_vehicle_order_no, l.used_vehicle_order_no, l.memo, "
            "case when l.deleted is null then 'N' else 'Y' end deleted, l.invoice_guid, l.repair_order_id, "
            "l.new_vehicle_guid, l.used_vehicle_guid, l.vehicle_negotiation_id "
            "from importer_pdp_limitation l left join cus_link c on c.usr_id = l.record_create_user_id "
            "left join cus_link m on m.usr_id = l.record_modify_user_id "
            "where (:tr is null or (case when l.pdp_disable_data_transmission is null then 'N' else 'Y' end) = :tr) "
            "and (:hi is null or (case when l.pdp_hide_customer_data is null then 'N' else 'Y' end) = :hi) "
            "and (:cu is null or l.record_create_user_id = :cu) and (:mu is null or l.record_modify_user_id = :mu) "
            "and (:cf is null or l.record_create_date >= :cf) and (:ct is null or l.record_create_date <= :ct) "
            "and (:mf is null or l.record_modify_date >= :mf) and (:mt is null or l.record_modify_date <= :mt) "
            "and (:memo is null or upper(l.memo) like '%' || upper(:memo) || '%') "
            "and (:inv is null or l.invoice_number like :inv || '%') "
            "and (:ro is null or l.repair_order_number like :ro || '%') "
            "and (:vn is null or l.vehicle_negotiation_number like :vn || '%') "
            "and (:nv is null or l.new_vehicle_order_no = :nv) and (:uv is null or l.used_vehicle_order_no = :uv) "
            "order by l.id"),
        bindList({{"tr", flag("list_importer_pdp_limitation_disable_data_transmission")},
                  {"hi", flag("list_importer_pdp_limitation_hide_customer_data")},
                  {"cu", iplId(d, "record_create_user_id")},
                  {"mu", iplId(d, "record_modfify_user_id")},
                  {"cf", day("record_create_date_from", false)},
                  {"ct", day("record_create_date_to", true)},
                  {"mf", day("record_modify_date_from", false)},
                  {"mt", day("record_modify_date_to", true)},
                  {"memo", iplText(d, "memo")},
                  {"inv", iplText(d, "invoice_number")},
                  {"ro", iplText(d, "repair_order_number")},
                  {"vn", iplText(d, "vehicle_negotiation_number")},
                  {"nv", iplText(d, "new_vehicle_order_no")},
                  {"uv", iplText(d, "used_vehicle_order_no")}}));
}

// One reply for both callers: the document's own limitation as members (the limitation
// window of a document reads "id" and its fields) and the rows of the list's search.
QJsonValue iplGetWithRows(Database &db, qint64 user, const QJsonObject &d)
{
    // This call has to stay first: it holds the right check, and iplList has none of its own.
    QJsonObject reply = iplGet(db, user, d).toObject();
    const QJsonObject rows = iplList(db, d);
    // Inserting replaces a member of the same name, so where both parts share a key the list's
    // value stands.
    for (auto it = rows.begin(); it != rows.end(); ++it)
        reply.insert(it.key(), it.value());
    return reply;
}

// Returns the id of the written row, which for a new limitation is the only way the caller learns
// it. The update sets every editable column, so the caller must send the whole record: a memo left
// out is cleared.
QJsonValue iplWrite(Database &db, qint64 user, const QJsonObject &d)
{
    iplRequire(db, user, QStringLiteral("importer_pdp_limitation_edit"));
    const QJsonValue invoice = iplText(d, "invoice_guid"), repair = iplId(d, "repair_order_id"),
                     newVehicle = iplText(d, "new_vehicle_guid"), usedVehicle = iplText(d, "used_vehicle_guid"),
                     negotiation = iplId(d, "vehicle_negotiation_id");
    // One reference by guid or id is enough, and several may be given together. A number alone
    // does not count, because it is stored only beside its reference.
    if (invoice.isNull() && repair.isNull() && newVehicle.isNull() && usedVehicle.isNull() && negotiation.isNull())
        throw DatabaseError(QStringLiteral("ORA-20001: a limitation needs the document it is about"), -20001);
    // A missing or zero id means a new record. Any other id must already exist, otherwise the
    // updates below would match no row and the caller would still get an id back.
    qint64 id = integer(d.value(QStringLiteral("id")));
    if (id != 0 &&
        firstRow(db, QStringLiteral("select id from importer_pdp_limitation where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20001: no such limitation"), -20001);
    const QString now = ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The two branches differ only in who and when: a new row gets its key, guid and creation
    // stamp, an existing one its modification stamp. A new row therefore has no modification date
    // until it is written again.
    if (id == 0) {
        id = nextKey(db, "importer_pdp_limitation", "id");
        execute(db,
                QStringLiteral("insert into importer_pdp_limitation (id, guid, record_create_date, record_create_user_id) "
                               "values (:i, :g, :d, :u)"),
                {{"i", id}, {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}, {"d", now}, {"u", user}});
    } else {
        execute(db,
                QStringLiteral("update importer_pdp_limitation set record_modify_date = :d, record_modify_user_id = :u "
                               "where id = :i"),
                {{"i", id}, {"d", now}, {"u", user}});
    }
    // Stores "y" or null, because the list's search tests these columns for null; storing "n"
    // would show the flag as set.
    const auto flag = [&](const char *name) {
        return isSet(d.value(QLatin1String(name))) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
    };
    // Fills new and existing rows alike. Each number is kept only with its own reference: with an
    // empty invoice_guid an invoice_number of "A-12" is stored as null, so iplGet cannot find the
    // record by a document it no longer refers to. Deleting goes the same way, by setting the
    // deleted flag; the row stays.
    execute(db,
            QStringLiteral(
                "update importer_pdp_limitation set pdp_disable_data_transmission = :tr, pdp_hide_customer_data = "
                ":hide, memo = :memo, deleted = :del, invoice_guid = :ig, invoice_number = :inr, repair_order_id = "
                ":ri, repair_order_number = :rnr, new_vehicle_guid = :ng, new_vehicle_order_no = :nnr, "
                "used_vehicle_guid = :ug, used_vehicle_order_no = :unr, vehicle_negotiation_id = :vi, "
                "vehicle_negotiation_number = :vnr where id = :i"),
            {{"i", id},
             {"tr", flag("pdp_disable_data_transmission")},
             {"hide", flag("pdp_hide_customer_data")},
             {"memo", iplText(d, "memo")},
             {"del", flag("deleted")},
             {"ig", invoice},
             {"inr", invoice.isNull() ? QJsonValue() : iplText(d, "invoice_number")},
             {"ri", repair},
             {"rnr", repair.isNull() ? QJsonValue() : iplText(d, "repair_order_number")},
             {"ng", newVehicle},
             {"nnr", newVehicle.isNull() ? QJsonValue() : iplText(d, "new_vehicle_order_no")},
             {"ug", usedVehicle},
             {"unr", usedVehicle.isNull() ? QJsonValue() : iplText(d, "used_vehicle_order_no")},
             {"vi", negotiation},
             {"vnr", negotiation.isNull() ? QJsonValue() : iplText(d, "vehicle_negotiation_number")}});
    return id;
}

} // namespace

// Both handlers take the user id from the session, not from the request. A call without a
// parameter acts as an empty object: the read then answers id 0 with the unfiltered list, and the
// write is refused for want of a reference.
void setupCrmImporterPdp(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ImporterPdpLimitationInterface.get_importer_pdp_limitation_data"), byData("the importer limitation's editing right", {"importer_pdp_limitation_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return iplGetWithRows(db, ctx.session.userId, p.at(0).toObject());
                          });
    server.registerMethod(QStringLiteral("ImporterPdpLimitationInterface.write_importer_pdp_limitation_data"), byData("the importer limitation's editing right", {"importer_pdp_limitation_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return iplWrite(db, ctx.session.userId, p.at(0).toObject());
                          });
}

const AreaRegistration crmImporterPdpArea("crm.importerpdp", &setupCrmImporterPdp);

} // namespace qiro::server
