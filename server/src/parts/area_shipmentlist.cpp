// The delivery-note list's actions: SHIPMENT_STORNO cancels a written delivery note with a
// note of the next number of its prefix that takes every line back (negative quantities
// and values), its stock voucher reversed on the common stock core; the two notes name
// each other (schema c94). An invoiced note, or one of which parts have come back, stays.
// WRITE_SHIPMENT_TEMP gathers delivery notes of one buyer into a temporary invoice of the
// site's first sales invoice prefix, each note loaded as the sales invoice loads one.
// send_shipment_to_plv hands a delivery note to the dealer's system: the stand-in keeps
// the day it went.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "statementfunctions.h"
#include "stockposting.h"
#include "workformshipments.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

QJsonObject slShipmentStorno(Database &db, const ProcedureCall &call)
{
    const qint64 noteId = integer(call.value("pinv"));
    const QJsonObject note =
        firstRow(db, QStringLiteral("select * from shipment_head where shipment_id = :s"), {{"s", noteId}});
    if (note.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 szállítólevél nem található.").arg(noteId));
    if (integer(note.value(QStringLiteral("shipment_st_id"))) > 0 ||
        integer(note.value(QStringLiteral("shipment_std_id"))) > 0)
        refuseStoreMove(-20900, QStringLiteral("A szállítólevél már sztornózott vagy maga is sztornó."));
    if (integer(note.value(QStringLiteral("inv_id"))) > 0 ||
        !firstRow(db,
                  QStringLiteral("select 1 x from shipment_item where shipment_id = :s and "
                                 "nvl(invoiced_quantity, 0) > 0"),
                  {{"s", noteId}})
             .isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A szállítólevél számlázott, nem sztornózható."));
    const qint64 voucherId = integer(note.value(QStringLiteral("voucher_id")));
    if (voucherId > 0 &&
        !firstRow(db,
                  QStringLiteral(
                      "select 1 x from storemove where voucher_id = :v and nvl(storno_quantity, 0) > 0"),
                  {{"v", voucherId}})
             .isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A szállítólevél tételeiből már volt visszáru."));
    const qint64 user = call.userId > 0 ? call.userId : integer(call.value("puser"));
    QDate day = voucherDay(call.value("pstornodat"));
    if (!day.isValid())
        day = serverToday(db);
    const qint64 reversal =
        voucherId > 0 ? reverseStoreMoveVoucher(db, voucherId, day, note.value(QStringLiteral("memo")), user)
                      : 0;
    const QString prefix = text(note.value(QStringLiteral("shipment_prefix")));
    const qint64 serial = integer(
        firstRow(db,
                 QStringLiteral("select coalesce(max(shipment_serial), 0) + 1 s from shipment_head where "
                                "shipment_prefix = :p and shipment_year = :y"),
                 {{"p", prefix}, {"y", day.year()}})
            .value(QStringLiteral("s")));
    const qint64 id = nextKey(db, "shipment_head", "shipment_id");
    execute(db,
            QStringLiteral(
                "insert into shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, "
                "cus_id, shipment_date, create_date, net_value, tax_value, site_id, usr_id, voucher_id, "
                "memo, currency_id, rate, shipment_address_id, wkf_id, shipment_std_id) select :id, "
                "shipment_prefix, :y, :s, cus_id, :d, :d, -net_value, -tax_value, site_id, :u, :vou, "
                "memo, currency_id, rate, shipment_address_id, wkf_id, shipment_id from shipment_head "
                "where shipment_id = :old"),
            {{"id", id},
             {"y", day.year()},
             {"s", serial},
             {"d", voucherDayText(day)},
             {"u", user > 0 ? QJsonValue(user) : QJsonValue()},
             {"vou", reversal > 0 ? QJsonValue(reversal) : QJsonValue()},
             {"old", noteId}});
    // The lines come back negated; their keys are the table's next ones.
    execute(db,
            QStringLiteral(
                "insert into shipment_item (shipment_id, art_number, quantity, art_id, item_no, "
                "temptype_id, description, price, discount, value, tax_rate, tax_value, locator) select "
                ":id, art_number, -quantity, art_id, item_no, temptype_id, description, price, discount, "
                "-value, tax_rate, -tax_value, locator from shipment_item where shipment_id = :old order "
                "by item_no, sh_item_id"),
            {{"id", id}, {"old", noteId}});
    execute(db, QStringLiteral("update shipment_head set shipment_st_id = :id where shipment_id = :old"),
            {{"id", id}, {"old", noteId}});
    return QJsonObject{{QStringLiteral("pstorno"), reversal > 0 ? reversal : id},
                       {QStringLiteral("inventory_busy"), 0}};
}

// temphead: the temporary invoice's id; "-1" when a note is invoiced or another buyer's,
// "-2" and a reason when the site has no sales invoice prefix.
QJsonObject slWriteShipmentTemp(Database &db, const ProcedureCall &call)
{
    // A repair order invoices its delivery notes one by one, under its own prefix.
    if (isSet(call.value("pwkf")))
        return workformShipmentToTemp(db, call);
    const auto answer = [](const QString &value) { return QJsonObject{{QStringLiteral("temphead"), value}}; };
    QList<qint64> notes;
    for (const QString &part : text(call.value("pshipment_ids")).split(u',', Qt::SkipEmptyParts))
        if (part.trimmed().toLongLong() > 0)
            notes << part.trimmed().toLongLong();
    if (notes.isEmpty())
        return answer(QString());
    const qint64 site = integer(call.value("psite"));
    const QJsonObject prefix = firstRow(
        db,
        QStringLiteral("select prefix_value from prefix where prefix_group_id = 3 and nvl(inv_type_id, 1) = "
                       "1 and deleted is null and (:s = 0 or site_id = :s) order by prefix_id"),
        {{"s", site}});
    if (prefix.isEmpty())
        return answer(QStringLiteral("-2Nincs számla prefix a telephelyen."));
    const qint64 customer = integer(call.value("pcusid"));
    const qint64 user = call.userId > 0 ? call.userId : integer(call.value("puser"));
    const qint64 head = nextKey(db, "move_temp_head", "temp_head_id");
    const QDate day = serverToday(db);
    // A note in a foreign currency is invoiced at today's rate, which must be set.
    for (const qint64 note : std::as_const(notes)) {
        const QJsonObject missing = firstRow(
            db,
            QStringLiteral(
                "select c.iso_code from shipment_head s join currency c on c.currency_id = s.currency_id "
                "where s.shipment_id = :s and s.currency_id <> 1 and not exists (select 1 from rate r "
                "where r.currency_id = s.currency_id and substr(r.curr_date, 1, 10) = :d)"),
            {{"s", note}, {"d", day.toString(Qt::ISODate)}});
        if (!missing.isEmpty())
            refuseStoreMove(-20555, QStringLiteral("Nincs napi árfolyam: {%1}")
                                        .arg(text(missing.value(QStringLiteral("iso_code")))));
    }
    db.exec(QStringLiteral("SAVEPOINT write_shipment_temp"));
    execute(
        db,
        QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, cre_date, perform_date, "
                       "customer, site_id) values (:h, :u, :p, :d, :d, :c, :s)"),
        {{"h", head},
         {"u", user > 0 ? QJsonValue(user) : QJsonValue()},
         {"p", prefix.value(QStringLiteral("prefix_value"))},
         {"d", voucherDayText(day)},
         {"c", customer},
         {"s", site > 0 ? QJsonValue(site) : QJsonValue()}});
    for (const qint64 note : std::as_const(notes)) {
        ProcedureCall load{QStringLiteral("READ_SHIPMENT_ITEMS"), {}, call.userId};
        load.params = {{QStringLiteral("pid"), QStringLiteral("NUMBER"), QStringLiteral("IN"), note},
                       {QStringLiteral("cusid"), QStringLiteral("NUMBER"), QStringLiteral("IN"), customer},
                       {QStringLiteral("phead"), QStringLiteral("NUMBER"), QStringLiteral("IN"), head},
                       {QStringLiteral("pshipmentnostr"), QStringLiteral("CHAR"), QStringLiteral("IN"),
                        QStringLiteral("Szállítólevél szám")}};
        // A note invoiced already or another buyer's: nothing of the gathering stays.
        if (integer(db.callProcedure(load).value(QStringLiteral("itemno"))) < 1) {
            db.exec(QStringLiteral("ROLLBACK TO write_shipment_temp"));
            db.exec(QStringLiteral("RELEASE write_shipment_temp"));
            return answer(QStringLiteral("-1"));
        }
    }
    db.exec(QStringLiteral("RELEASE write_shipment_temp"));
    return answer(QString::number(head));
}

QJsonObject slSendShipmentToPlv(Database &db, const ProcedureCall &call)
{
    const qint64 noteId = integer(call.value("pid"));
    const QJsonObject note =
        firstRow(db, QStringLiteral("select * from shipment_head where shipment_id = :s"), {{"s", noteId}});
    if (note.isEmpty())
        refuseStoreMove(-20900, QStringLiteral("A(z) %1 szállítólevél nem található.").arg(noteId));
    execute(db, QStringLiteral("update shipment_head set plv_sent_date = :d where shipment_id = :s"),
            {{"d", voucherDayText(serverToday(db))}, {"s", noteId}});
    return {};
}

void setupShipmentList(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("send_shipment_to_plv"), anyRightOf({"voucher_view", "voucher_edit", "store_inf"}), &slSendShipmentToPlv);
    server.database().registerProcedure(QStringLiteral("SHIPMENT_STORNO"), anyRightOf({"voucher_edit"}), &slShipmentStorno);
    server.database().registerProcedure(QStringLiteral("WRITE_SHIPMENT_TEMP"), anyRightOf({"voucher_edit", "workform_edit"}), &slWriteShipmentTemp);
    // def_supl_prefix(brand, site): the prefix of receipts from the default supplier, the
    // first stock receipt prefix of the site (any site without one; an incoming invoice's
    // prefix receives goods too, but on its invoice); the stand-in keeps no brand of its
    // own for it.
    RegisterStatementFunction(
        server.database(), "DEF_SUPL_PREFIX", {2},
        QStringLiteral("SELECT p.prefix_value FROM prefix p WHERE p.movetype_id = 2 AND p.inv_type_id IS NULL AND "
                       "p.deleted IS NULL AND (?2 IS NULL OR p.site_id = ?2) AND (?1 IS NULL "
                       "OR ?1 = ?1) ORDER BY p.prefix_id LIMIT 1"));
}

} // namespace

const AreaRegistration shipmentListArea("parts.shipmentlist", &setupShipmentList);

} // namespace qiro::server
