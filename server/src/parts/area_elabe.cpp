// Booking the stock changes of a store closing (ELÁBÉ): what a closing holds for the
// booking (receipts certified or not, moves booked or still bookable up to its date) and
// the booking itself: one booking voucher per closing, with a line per stock move not
// booked before, its value the move's quantity at its stock price.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "clientreach.h"
#include "database.h"
#include "servererror.h"
#include "statementfunctions.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QJsonValue>
#include <QRegularExpression>
#include <QString>

namespace qiro::server {

namespace {

[[noreturn]] void elRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// The receipts up to a date (purchases, receipts without a bill, returns to the store).
const char *const elReceipts = "nvl(m.movetype_id, 0) in (1, 2, 15) and m.move_date <= ?1";
// Moves up to a date that a booking holds already.
const char *const elBooked = "exists (select 1 from booking_items b where b.storemove_id = m.storemove_id)";

// pstore: the store's stock changes; palvcost: certified subcontractor items, which the
// reference server keeps none of.
QJsonObject elWriteBooking(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("send_elabe")});
    const qint64 closeId = integer(call.value("chead"));
    const QJsonObject closing =
        firstRow(db,
                 QStringLiteral("select store_close_id, close_date, booked from store_close_head where "
                                "store_close_id = :c"),
                 {{"c", closeId}});
    if (closing.isEmpty())
        elRefuse(-20900, QStringLiteral("A(z) %1 raktárzárás nem létezik").arg(closeId));
    if (text(closing.value(QStringLiteral("booked"))).trimmed() == QLatin1String("x"))
        elRefuse(-20010, QStringLiteral("A raktárzárás készletváltozásai már fel vannak adva"));
    const QString prefix = systemParamText(db, QStringLiteral("booking_prefix")).trimmed().isEmpty()
                               ? QStringLiteral("KV")
                               : systemParamText(db, QStringLiteral("booking_prefix")).trimmed();
    const QString closeDate = text(closing.value(QStringLiteral("close_date")));
    const int year = closeDate.left(4).toInt();
    const qint64 serial =
        integer(firstRow(db,
                         QStringLiteral("select nvl(max(booking_serial), 0) + 1 s from booking_head where "
                                        "booking_prefix = :p and booking_year = :y"),
                         {{"p", prefix}, {"y", year}})
                    .value(QStringLiteral("s")));
    const qint64 head = nextKey(db, "booking_head", "booking_id");
    execute(db,
            QStringLiteral("insert into booking_head (booking_id, booking_prefix, booking_year, booking_serial, "
                           "booking_date, cre_date, value, usr_id, store_close_id) values (:id, :p, :y, :s, :d, "
                           "SYSDATE(), 0, :u, :c)"),
            {{"id", head}, {"p", prefix}, {"y", year}, {"s", serial}, {"d", closeDate}, {"u", call.userId},
             {"c", closeId}});
    if (isSet(call.value("pstore"))) {
        const QList<QJsonObject> moves = select(
            db,
            QStringLiteral("select m.storemove_id, nvl(m.movetype_id, 0) movetype, nvl(m.quantity, 0) * "
                           "nvl(m.storeprice, nvl(m.certified_purchprice, 0)) value from storemove m where "
                           "m.move_date <= :d and not %1 order by m.storemove_id")
                .arg(QString::fromLatin1(elBooked)),
            {{"d", closeDate}});
        qint64 next = nextKey(db, "booking_items", "booking_item_id");
        for (const QJsonObject &move : moves) {
            execute(db,
                    QStringLiteral("insert into booking_items (booking_item_id, booking_id, storemove_id, item_no, "
                                   "item_no_1, value) values (:id, :h, :m, :t, :t, :v)"),
                    {{"id", next++},
                     {"h", head},
                     {"m", move.value(QStringLiteral("storemove_id"))},
                     {"t", move.value(QStringLiteral("movetype"))},
                     {"v", move.value(QStringLiteral("value"))}});
            execute(db, QStringLiteral("update storemove set booked = 'x' where storemove_id = :m"),
                    {{"m", move.value(QStringLiteral("storemove_id"))}});
        }
    }
    // One posted line per movement type: outgoing moves count against the stock.
    execute(db,
            QStringLiteral("insert into booking_sent (booking_sent_id, booking_id, item_no, def_in_out, value, ej, "
                           "movetype, store_book_id, artgroup_id, site_id) select :first + t.movetype_id, :h, "
                           "t.movetype_id, t.in_out, sum(i.value), case when t.in_out = 2 then -1 else 1 end, "
                           "t.movetype_id, max(m.book_id), null, self_site() from booking_items i join storemove m "
                           "on m.storemove_id = i.storemove_id join movetype t on t.movetype_id = i.item_no where "
                           "i.booking_id = :h group by t.movetype_id, t.in_out"),
            {{"first", nextKey(db, "booking_sent", "booking_sent_id")}, {"h", head}});
    execute(db,
            QStringLiteral("update booking_head set value = (select nvl(sum(value), 0) from booking_items where "
                           "booking_id = :h) where booking_id = :h"),
            {{"h", head}});
    execute(db, QStringLiteral("update store_close_head set booked = 'x' where store_close_id = :c"), {{"c", closeId}});
    return {{QStringLiteral("vnumber"), QStringLiteral("%1-%2/%3").arg(prefix).arg(year).arg(serial, 6, 10,
                                                                                                QLatin1Char('0'))}};
}

// A date as the client's date edit shows it ("2026.11.01." or "2026-11-01"): its day,
// empty when there is none.
QString elShownDay(const QJsonValue &value)
{
    QString digits = text(value);
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.size() < 8)
        return QString();
    return digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2);
}

// [from, to]: the certified subcontractor items of the period, billed on a sales invoice
// (by its perform date) or on an internal voucher (by its date); an empty end is open.
QJsonValue elSubcontractorItems(Database &db, const QJsonArray &p)
{
    const QString from = elShownDay(p.at(0));
    const QString to = elShownDay(p.at(1));
    const QString supplier = QStringLiteral("s.filing_prefix || '-' || s.sup_inv_number");
    const QString sql =
        QStringLiteral(
            "select * from (select i.filing_prefix vnumber, %1 supinvno, e.value certified_purchprice, ii.art_name "
            "description, i.perform_date move_date from external_divide e join inv_item ii on ii.invitem_id = "
            "e.invitem_id join invoice i on i.inv_id = ii.inv_id left join invoice s on s.inv_id = e.inv_id where "
            "e.certified is not null and (coalesce(:f1, '') = '' or date(i.perform_date) >= :f2) and (coalesce(:t1, '') = '' or "
            "date(i.perform_date) <= :t2) union all select prefix_str(h.voucher_prefix, h.voucher_year, "
            "h.voucher_serial), %1, e.value, vi.description, h.voucher_date from external_divide e join "
            "internal_voucher_item vi on vi.item_id = e.intvitem_id join internal_voucher_head h on h.voucher_id = "
            "vi.voucher_id left join invoice s on s.inv_id = e.inv_id where e.certified is not null and (coalesce(:f3, '') = '' or "
            "date(h.voucher_date) >= :f4) and (coalesce(:t3, '') = '' or date(h.voucher_date) <= :t4)) x order by x.vnumber")
            .arg(supplier);
    return db.executeQuery(sql, bindList({{"f1", from}, {"f2", from}, {"f3", from}, {"f4", from},
                                          {"t1", to}, {"t2", to}, {"t3", to}, {"t4", to}}));
}

void setupElabe(AppServer &server)
{
    Database &db = server.database();
    RegisterStatementFunction(db, "get_count_certified_v", {1},
                              QStringLiteral("select count(*) from storemove m where %1 and nvl(m.certified_quantity, "
                                             "0) >= nvl(m.quantity, 0)")
                                  .arg(QString::fromLatin1(elReceipts)));
    RegisterStatementFunction(db, "get_count_noncertified_v", {1},
                              QStringLiteral("select count(*) from storemove m where %1 and nvl(m.certified_quantity, "
                                             "0) < nvl(m.quantity, 0)")
                                  .arg(QString::fromLatin1(elReceipts)));
    RegisterStatementFunction(db, "get_booked_items", {1},
                              QStringLiteral("select count(*) from storemove m where m.move_date <= ?1 and %1")
                                  .arg(QString::fromLatin1(elBooked)));
    // The closing id is kept for the signature the windows call; the date decides.
    RegisterStatementFunction(db, "get_may_booking_items", {2},
                              QStringLiteral("select case when ?1 is null then 0 else (select count(*) from storemove "
                                             "m where m.move_date <= ?2 and not %1) end")
                                  .arg(QString::fromLatin1(elBooked)));
    // What the items of a posted line are: none without a value, stock moves for a movement
    // type, subcontractor items for a work item type without one.
    RegisterStatementFunction(db, "booking_sent_type", {4},
                              QStringLiteral("select case when nvl(?4, 0) = 0 then 0 when nvl(?3, 0) > 0 then 1 "
                                             "when nvl(?2, 0) > 0 then 7 else 0 end"));
    db.registerProcedure(QStringLiteral("WRITE_STOREMOVE_BOOKING"), anyRightOf({"send_elabe"}), &elWriteBooking);
    // service_type_name(type, language): the service type's name, in Hungarian where the
    // language has none.
    RegisterStatementFunction(db, "SERVICE_TYPE_NAME", {1, 2},
                              QStringLiteral("select coalesce(paramsname('SERVICE_TYPE', coalesce(?2, 1), ?1), "
                                             "paramsname('SERVICE_TYPE', 1, ?1))"));
    server.registerMethod(QStringLiteral("stock.get_subcontractors_item"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return elSubcontractorItems(db, p); });
}

} // namespace

const AreaRegistration elabeArea("parts.elabe", &setupElabe);

} // namespace qiro::server
