// The manufacturer's diagnostic server on the reference server: the parts list of an
// order opened in the catalogue, the parts put on it, and deleting a list. An unknown list is answered with the interface's error object,
// as the manufacturer's system reports its refusals.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// Answers three remote calls about a parts list kept in xentry_parts_list and
// xentry_parts_list_item: opening it for an order, reading its parts and deleting it. The setup
// function registers a lambda for each call, which takes the first argument as a JSON object and
// passes it to a handler with the server's database. The handlers share nothing but the two
// tables: connecting creates or revives the list's row, the details are read while its deleted
// column is null, and deleting fills that column. Success and refusal both travel in the "error"
// object, where an empty ErrorId means success.
QJsonValue xcDeletePartsList(Database &db, const QJsonObject &doc)
{
    const QString id = text(doc.value(QStringLiteral("partslistid"))).trimmed();
    // A list that is already marked deleted counts as unknown here, so deleting the same id twice
    // answers PL-404 the second time and changes nothing.
    const QJsonObject row = firstRow(
        db, QStringLiteral("select partslistid from xentry_parts_list where partslistid = :p and deleted is null"),
        {{"p", id}});
    if (row.isEmpty())
        return QJsonObject{{QStringLiteral("error"),
                            QJsonObject{{QStringLiteral("ErrorId"), QStringLiteral("PL-404")},
                                        {QStringLiteral("ErrorText"), QStringLiteral("Parts list not found")},
                                        {QStringLiteral("TechnicalDetails"), QStringLiteral("partslistid=") + id},
                                        {QStringLiteral("remediation"),
                                         QStringLiteral("Nyissa meg újra az alkatrészkatalógust.")}}}};
    // The row is only marked and its items stay in place. xcConnectPartsList relies on finding the
    // marked row under the same id when the order's list is opened again.
    execute(db, QStringLiteral("update xentry_parts_list set deleted = 'y' where partslistid = :p"), {{"p", id}});
    return QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("ErrorId"), QString()}}}};
}

// A parts list opened in the manufacturer's catalogue for a dealer's order (an invoice's
// temporary voucher): one list per order and site, its address in the catalogue.
QJsonValue xcConnectPartsList(Database &db, const QJsonObject &doc)
{
    const qint64 order = integer(doc.value(QStringLiteral("order_id")));
    const qint64 site = integer(doc.value(QStringLiteral("site_id")));
    // Refused before an id is built, so no list row is ever written for an order number of zero or
    // less.
    if (order <= 0)
        return QJsonObject{{QStringLiteral("error"),
                            QJsonObject{{QStringLiteral("ErrorId"), QStringLiteral("PL-400")},
                                        {QStringLiteral("ErrorText"), QStringLiteral("Missing order")},
                                        {QStringLiteral("TechnicalDetails"), QStringLiteral("order_id")},
                                        {QStringLiteral("remediation"), QString()}}}};
    // The id is derived from site and order alone, which is what keeps one list per pair: site 2
    // with order 1500 always gives "PL-2-1500".
    const QString id = QStringLiteral("PL-%1-%2").arg(site).arg(order);
    // This lookup ignores the deleted mark on purpose of the branches below: no row means insert,
    // a marked row is revived, and a live row is left alone with its items, so connecting twice is
    // harmless to the list.
    if (firstRow(db, QStringLiteral("select partslistid from xentry_parts_list where partslistid = :p"), {{"p", id}})
            .isEmpty())
        execute(db,
                QStringLiteral("insert into xentry_parts_list (partslistid, site_id, order_id) values (:p, :s, :o)"),
                {{"p", id}, {"s", site}, {"o", order}});
    else if (!firstRow(db,
                       QStringLiteral("select 1 x from xentry_parts_list where partslistid = :p and deleted is not "
                                      "null"),
                       {{"p", id}})
                  .isEmpty()) {
        // A list deleted earlier is opened anew, empty.
        execute(db, QStringLiteral("delete from xentry_parts_list_item where partslistid = :p"), {{"p", id}});
        // The mark is cleared after the old items are gone. The details query skips marked lists,
        // so the earlier parts do not reappear under the revived one.
        execute(db, QStringLiteral("update xentry_parts_list set deleted = null where partslistid = :p"), {{"p", id}});
    }
    return QJsonObject{{QStringLiteral("PartsListId"), id},
                       {QStringLiteral("BrowserUrl"), QStringLiteral("https://parts.xentry.invalid/partslist/") + id},
                       {QStringLiteral("error"), QJsonObject{{QStringLiteral("ErrorId"), QString()}}}};
}

// The part numbers and quantities the catalogue put on the order's parts list.
QJsonValue xcPartsListDetails(Database &db, const QJsonObject &doc)
{
    // The two arrays run in parallel: the same index in both means the same item, so each pass
    // must append to both. Items A with 2 and B with 1 give ["A","B"] and [2,1].
    QJsonArray numbers, quantities;
    // The order by item_no fixes the sequence of the reply. A list that is unknown, deleted or
    // without items yields two empty arrays and still an empty ErrorId.
    for (const QJsonObject &row :
         select(db,
                QStringLiteral("select i.part_number, i.quantity from xentry_parts_list l join xentry_parts_list_item i "
                               "on i.partslistid = l.partslistid where l.order_id = :o and l.site_id = :s and "
                               "l.deleted is null order by i.item_no"),
                {{"o", integer(doc.value(QStringLiteral("order_id")))},
                 {"s", integer(doc.value(QStringLiteral("site_id")))}})) {
        numbers.append(row.value(QStringLiteral("part_number")));
        quantities.append(row.value(QStringLiteral("quantity")));
    }
    return QJsonObject{{QStringLiteral("partnumbers"), numbers},
                       {QStringLiteral("quantitys"), quantities},
                       {QStringLiteral("error"), QJsonObject{{QStringLiteral("ErrorId"), QString()}}}};
}

void setupXentryCalls(AppServer &server)
{
    // The lambdas keep a reference to this database, not a copy, so it has to outlive the
    // registered methods.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.ConnectPartsListAndOrderRequest"), anyRightOf({"workform_edit", "voucher_edit", "inv_edit", "adv_booking_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return xcConnectPartsList(db, p.at(0).toObject()); });
    // Reading is registered for any user at lookup level, while the two calls that change the
    // tables ask for one of four edit rights.
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.GetDetailsFromPartsSearch"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return xcPartsListDetails(db, p.at(0).toObject()); });
    server.registerMethod(QStringLiteral("MercedesXentryDmsInterface.deletePartsList"), anyRightOf({"workform_edit", "voucher_edit", "inv_edit", "adv_booking_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return xcDeletePartsList(db, p.at(0).toObject()); });
}

} // namespace

// A namespace-scope object, so the area is announced during static initialisation. The setup
// function does its work through the server it is given and needs no other global.
const qiro::server::AreaRegistration xentryCallsArea("xentrycalls", &setupXentryCalls);

} // namespace qiro::server
