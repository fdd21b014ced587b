// The reservation queue of new-vehicle deals on the reference server, and the vehicle
// groups the bulk result list puts deals into.
//
// A deal's active reservations (priority above 0) are numbered 1, 2, ... without gaps: a
// new row takes its place and the later rows move one down, a changed priority moves the
// rows in between, a deleted row gets priority 0 and the later rows move up. The rights
// the queue's windows check are checked here again: inserting, changing and deleting; a
// row handled by another user only with the "_oth" rights, a place other than the last
// only with the reorganise right. Refusals are ORA-20900 with a readable text. The deal
// follows its queue: reserved while it has an active reservation, free when it has none.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "dealreservation.h"
#include "dealstaterights.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QHash>
#include <QUuid>

#include <algorithm>

namespace qiro::server {

namespace {

// Builds the error and leaves the throwing to the caller. The text prefix and the numeric code
// carry the same number, so a change to one has to be made to the other as well.
DatabaseError nrRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: ") + what, -20900);
}

// An empty parameter becomes a JSON null instead of an empty text. nrInsert depends on this for
// the reserving date: only a null lets nvl(:rd, sysdate) fall back to the current time.
QJsonValue nrDateOrNull(const ProcedureCall &call, const char *param)
{
    const QString s = text(call.value(param));
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// Looks the deal up by its key compared as text, and never returns an empty object: an unknown key
// throws, and an empty key is refused the same way without a query. Callers can therefore use the
// returned fields without a further check.
QJsonObject nrDeal(Database &db, const QString &key)
{
    const QJsonObject deal =
        key.isEmpty() ? QJsonObject()
                      : firstRow(db,
                                 QStringLiteral("select vehicle_order_id, basic_data_id, own_order_number from "
                                                "vehicle_order where cast(basic_data_id as text) = :b"),
                                 {{"b", key}});
    if (deal.isEmpty())
        throw nrRefusal(QStringLiteral("Nincs ilyen jármű ügylet: {%1}").arg(key));
    return deal;
}

// Because active places run without gaps, this count is also the number of the last place. With
// three active rows it gives 3, so nrInsert offers place 4 and nrUpdate allows places up to 3.
qint64 nrActiveCount(Database &db, const QString &deal)
{
    return integer(firstRow(db,
                            QStringLiteral("select count(*) n from ncar_reserving where ncar_basic_data_id = :d "
                                           "and priority > 0"),
                            {{"d", deal}})
                       .value(QStringLiteral("n")));
}

// Answers with a bool where requireOneRight refuses. The handlers ask it only once the call turns
// out to need the extra right, and then refuse with their own text.
bool nrHasRight(Database &db, qint64 user, const char *right)
{
    return userHasRight(db, user, QString::fromLatin1(right));
}

// The checks both writes share: the people and the period of the row.
void nrCheckRow(const ProcedureCall &call)
{
    // Zero and negative ids are refused, so both the handling user and the reserving partner have
    // to be given.
    if (integer(call.value("pUSR_ID")) <= 0 || integer(call.value("pRESERVING_CUSTOMER")) <= 0)
        throw nrRefusal(QStringLiteral("A foglaláshoz ügyintéző és foglaló partner kell."));
    const QString begin = text(call.value("pRESERVING_DATE_BEGIN")), end = text(call.value("pRESERVING_DATE_END"));
    if (begin.isEmpty() || end.isEmpty())
        throw nrRefusal(QStringLiteral("A foglalás kezdete és vége kötelező."));
    // Only the first ten characters are compared, as text, so the time of day plays no part and a
    // period that begins and ends on the same day is accepted. The comparison follows the calendar
    // only for dates written year first, then month, then day, with leading zeros.
    if (end.left(10) < begin.left(10))
        throw nrRefusal(QStringLiteral("A foglalás vége nem lehet korábbi a kezdeténél."));
}

// Writes the storage locator that came along with a reservation. A call without the parameter
// leaves the deal untouched, while a parameter that is present but empty overwrites the stored
// locator. The text is cut to 30 characters, and the same update clears the mark that nrSync sets.
void nrWriteLocator(Database &db, const ProcedureCall &call, const QString &deal)
{
    if (!call.find(QStringLiteral("pTAROLASI_LOKATOR")))
        return;
    execute(db,
            QStringLiteral("update vehicle_order set tarolasi_lokator = :l, changed_by_sync = NULL where "
                           "cast(basic_data_id as text) = :d"),
            {{"l", text(call.value("pTAROLASI_LOKATOR")).left(30)}, {"d", deal}});
}

// The deal's reservation is the head of its queue: while a free or reserved deal has an
// active reservation it is reserved (1) for the first one's partner, handling user and
// period, as the deal card's own reservation reserves it; a reserved deal whose queue
// empties is free (0) again, its buyer kept. Deals further on (contracted, invoiced, ...)
// keep their state.
void nrFollowQueue(Database &db, const QString &deal)
{
    // A deal with no stored state counts as free (0) through nvl. The queue is read from the table
    // below, so this function has to run after the caller's queue changes are written.
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select vehicle_order_id, nvl(customer_status, 0) customer_status from vehicle_order where "
                       "cast(basic_data_id as text) = :d"),
        {{"d", deal}});
    const qint64 state = integer(order.value(QStringLiteral("customer_status")));
    // Leaves a missing deal alone, and also one whose state is above 1, however its queue has
    // changed.
    if (order.isEmpty() || state > 1)
        return;
    const qint64 id = integer(order.value(QStringLiteral("vehicle_order_id")));
    // The lowest active place is the head of the queue; the id only settles the order should two
    // rows hold the same place.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select usr_id, reserving_customer, reserving_date_begin, reserving_date_end, memo from "
                       "ncar_reserving where ncar_basic_data_id = :d and priority > 0 order by priority, id"),
        {{"d", deal}});
    // The deal is reserved again on each call, not only when the head is a different row, so an
    // edited period, partner or memo of the first reservation reaches the deal too. The values are
    // given by position (begin, end, partner, user, memo), so swapping two of them would still
    // compile. An empty queue releases a deal in state 1 only; a deal that is already free is not
    // written.
    if (!head.isEmpty())
        ReserveDeal(db, id,
                    {head.value(QStringLiteral("reserving_date_begin")), head.value(QStringLiteral("reserving_date_end")),
                     head.value(QStringLiteral("reserving_customer")), head.value(QStringLiteral("usr_id")),
                     head.value(QStringLiteral("memo"))});
    else if (state == 1)
        ReleaseDeal(db, id, false);
}

// INSERT_ncar_reserving: a new row of the deal's queue at the place asked (the last
// place + 1 at most); pID gives the new row back.
QJsonObject nrInsert(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_reserving_insert")});
    // The key is taken from the deal found, not from the parameter, so the new row and the queries
    // on the queue use the stored form of the key.
    const QString deal = text(nrDeal(db, text(call.value("pNCAR_BASIC_DATA_ID"))).value(QStringLiteral("basic_data_id")));
    nrCheckRow(call);
    // The extra right is needed only when the reservation is made in the name of someone other
    // than the caller.
    if (integer(call.value("pUSR_ID")) != call.userId && !nrHasRight(db, call.userId, "ncar_func_reserving_insert_oth"))
        throw nrRefusal(QStringLiteral("Más ügyintéző nevére csak a megfelelő joggal lehet foglalni."));
    // The first place after the queue. With three active rows next is 4: a request for 0 becomes
    // 4, 4 is accepted, 5 is refused, and 2 needs the reorganise right because it pushes others
    // back.
    const qint64 next = nrActiveCount(db, deal) + 1;
    qint64 priority = integer(call.value("pPRIORITY"));
    if (priority <= 0)
        priority = next;
    if (priority > next)
        throw nrRefusal(QStringLiteral("A foglalási helyezés legfeljebb {%1} lehet.").arg(next));
    if (priority != next && !nrHasRight(db, call.userId, "ncar_func_reserving_reorganize"))
        throw nrRefusal(QStringLiteral("A foglalási sor átrendezéséhez nincs joga."));
    // Room is made before the new row exists; done after the insert, the shift would move the new
    // row as well. Inserting at 2 into places 1, 2, 3 turns 2 and 3 into 3 and 4. An insert at the
    // end matches no row, and deleted rows stay at 0 because the place is at least 1. The refusals
    // of this function all come before this first write.
    execute(db,
            QStringLiteral("update ncar_reserving set priority = priority + 1 where ncar_basic_data_id = :d and "
                           "priority >= :p"),
            {{"d", deal}, {"p", priority}});
    // The id is drawn ahead of the insert because it is needed twice: as the key of the row and as
    // the pID given back.
    const qint64 id = integer(firstRow(db, QStringLiteral("select NCAR_RESERVING_SEQ.NEXTVAL id from dual"))
                                  .value(QStringLiteral("id")));
    execute(db,
            QStringLiteral("insert into ncar_reserving (id, guid, ncar_basic_data_id, usr_id, reserving_date, "
                           "reserving_date_begin, reserving_date_end, reserving_customer, priority, memo, "
                           "dealer_usr_id) values (:id, :g, :d, :u, nvl(:rd, sysdate), :b, :e, :c, :p, :m, :du)"),
            {{"id", id},
             {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
             {"d", deal},
             {"u", integer(call.value("pUSR_ID"))},
             {"rd", nrDateOrNull(call, "pRESERVING_DATE")},
             {"b", nrDateOrNull(call, "pRESERVING_DATE_BEGIN")},
             {"e", nrDateOrNull(call, "pRESERVING_DATE_END")},
             {"c", integer(call.value("pRESERVING_CUSTOMER"))},
             {"p", priority},
             {"m", text(call.value("pMEMO"))},
             {"du", keyOrNull(call.value("pDEALER_USR_ID"))}});
    nrWriteLocator(db, call, deal);
    // Comes last, because the new row may have become the head of the queue and is read back from
    // the table there.
    nrFollowQueue(db, deal);
    return {{QStringLiteral("pID"), id}};
}

// Finds a reservation by id or refuses. Deleted rows are found too, with priority 0, so each
// caller has to test the priority before it treats the row as part of a queue.
QJsonObject nrRow(Database &db, qint64 id)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select id, ncar_basic_data_id, usr_id, priority from ncar_reserving where id = :id"),
        {{"id", id}});
    if (row.isEmpty())
        throw nrRefusal(QStringLiteral("Nincs ilyen foglalás: {%1}").arg(id));
    return row;
}

// UPDATE_ncar_reserving: an active row changed; a new place moves the rows in between.
QJsonObject nrUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_reserving_update")});
    const QJsonObject row = nrRow(db, integer(call.value("pID")));
    const qint64 id = integer(row.value(QStringLiteral("id")));
    // The deal comes from the stored row and not from the call, so an update cannot move a
    // reservation into the queue of another deal.
    const QString deal = text(row.value(QStringLiteral("ncar_basic_data_id")));
    const qint64 old = integer(row.value(QStringLiteral("priority")));
    if (old <= 0)
        throw nrRefusal(QStringLiteral("Törölt foglalás nem módosítható."));
    nrCheckRow(call);
    const qint64 owner = integer(row.value(QStringLiteral("usr_id")));
    // Two cases need the right: the row belongs to someone else, or the caller hands an own row
    // over. User 7 may edit an own row and keep it with pUSR_ID 7, but needs the right to set 9
    // there, and also to touch a row of user 9 even when taking it over.
    if ((owner != call.userId || integer(call.value("pUSR_ID")) != owner) &&
        !nrHasRight(db, call.userId, "ncar_func_reserving_update_oth"))
        throw nrRefusal(QStringLiteral("Más ügyintéző foglalása csak a megfelelő joggal módosítható."));
    // A place of zero or less means that the row stays where it is.
    qint64 priority = integer(call.value("pPRIORITY"));
    if (priority <= 0)
        priority = old;
    if (priority != old) {
        if (!nrHasRight(db, call.userId, "ncar_func_reserving_reorganize"))
            throw nrRefusal(QStringLiteral("A foglalási sor átrendezéséhez nincs joga."));
        // The row itself is among those counted, so the highest place it can take is the count,
        // not the count plus one as for an insert.
        const qint64 last = nrActiveCount(db, deal);
        if (priority > last)
            throw nrRefusal(QStringLiteral("A foglalási helyezés legfeljebb {%1} lehet.").arg(last));
        // Only the rows between the two places move, by one, towards the place being vacated. From
        // 4 to 2, the rows at 2 and 3 become 3 and 4; from 2 to 4, the rows at 3 and 4 become 2
        // and 3. The bounds leave out the old place, so the row being moved is not shifted here
        // and gets its new place from the update that follows.
        if (priority < old)
            execute(db,
                    QStringLiteral("update ncar_reserving set priority = priority + 1 where ncar_basic_data_id = :d "
                                   "and priority >= :n and priority < :o"),
                    {{"d", deal}, {"n", priority}, {"o", old}});
        else
            execute(db,
                    QStringLiteral("update ncar_reserving set priority = priority - 1 where ncar_basic_data_id = :d "
                                   "and priority > :o and priority <= :n"),
                    {{"d", deal}, {"n", priority}, {"o", old}});
    }
    // The guid, the deal and the reserving date are not in the list, so they keep the values given
    // at the insert.
    execute(db,
            QStringLiteral("update ncar_reserving set usr_id = :u, reserving_date_begin = :b, reserving_date_end = :e, "
                           "reserving_customer = :c, priority = :p, memo = :m, dealer_usr_id = :du where id = :id"),
            {{"u", integer(call.value("pUSR_ID"))},
             {"b", nrDateOrNull(call, "pRESERVING_DATE_BEGIN")},
             {"e", nrDateOrNull(call, "pRESERVING_DATE_END")},
             {"c", integer(call.value("pRESERVING_CUSTOMER"))},
             {"p", priority},
             {"m", text(call.value("pMEMO"))},
             {"du", keyOrNull(call.value("pDEALER_USR_ID"))},
             {"id", id}});
    nrWriteLocator(db, call, deal);
    // Needed even when no place changed, since the edited row may be the head whose period,
    // partner and memo the deal carries.
    nrFollowQueue(db, deal);
    return {};
}

// DELETE_NCAR_RESERVING: the row leaves the queue (priority 0) and the later ones move up.
QJsonObject nrDelete(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_reserving_delete")});
    const QJsonObject row = nrRow(db, integer(call.value("pID")));
    const qint64 old = integer(row.value(QStringLiteral("priority")));
    // This also protects the numbering: with an old place of 0 the shift below would match every
    // active row of the deal and push the first one down to 0, out of the queue.
    if (old <= 0)
        throw nrRefusal(QStringLiteral("A foglalás már törölt."));
    // Deleting the row of another user goes by the same right as changing it.
    if (integer(row.value(QStringLiteral("usr_id"))) != call.userId &&
        !nrHasRight(db, call.userId, "ncar_func_reserving_update_oth"))
        throw nrRefusal(QStringLiteral("Más ügyintéző foglalása csak a megfelelő joggal törölhető."));
    // The row stays in the table and only loses its place. Of places 1 to 4, deleting 2 sets it to
    // 0, and the shift below then turns 3 and 4 into 2 and 3.
    execute(db, QStringLiteral("update ncar_reserving set priority = 0 where id = :id"),
            {{"id", integer(row.value(QStringLiteral("id")))}});
    const QString deal = text(row.value(QStringLiteral("ncar_basic_data_id")));
    execute(db,
            QStringLiteral("update ncar_reserving set priority = priority - 1 where ncar_basic_data_id = :d and "
                           "priority > :o"),
            {{"d", deal}, {"o", old}});
    // If the first row was deleted, the second has moved to place 1 by now and the deal is
    // reserved for it; if it was the only one, a reserved deal becomes free.
    nrFollowQueue(db, deal);
    return {};
}

// GET_NCAR_RESERVING_MAX_DATE_TO: where a new reservation of the deal begins: the latest
// end of its active reservations, else today.
QJsonObject nrMaxDateTo(Database &db, const ProcedureCall &call)
{
    // An aggregate without grouping returns one row even when nothing matches, with a null
    // maximum, so nvl can supply today without its time part. The deal itself is not looked up: an
    // unknown key is answered with today and not with a refusal.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select nvl(max(reserving_date_end), trunc(sysdate)) d from ncar_reserving where "
                       "ncar_basic_data_id = :d and priority > 0"),
        {{"d", text(call.value("pBASIC_DATA_ID"))}});
    return {{QStringLiteral("Result"), row.value(QStringLiteral("d"))}};
}

// WRITE_NCAR_VEHICLE_GROUP_LINK: the deal of the key or of the own order number joins the
// group (once).
QJsonObject nrGroupLink(Database &db, const ProcedureCall &call)
{
    const qint64 group = integer(call.value("pNCAR_VEHICLE_GROUP_ID"));
    // A group marked as deleted counts as not existing.
    if (firstRow(db, QStringLiteral("select id from ncar_vehicle_group where id = :g and deleted is null"),
                 {{"g", group}})
            .isEmpty())
        throw nrRefusal(QStringLiteral("Nincs ilyen gépkocsi csoport: {%1}").arg(group));
    QString key = text(call.value("pBASIC_DATA_ID"));
    const QString order = text(call.value("pOWN_ORDER_NUMBER"));
    // The order number is used only when no key was given; if both arrive, the key decides and the
    // number is ignored.
    if (key.isEmpty()) {
        key = text(firstRow(db, QStringLiteral("select basic_data_id from vehicle_order where own_order_number = :o"),
                            {{"o", order}})
                       .value(QStringLiteral("basic_data_id")));
        if (key.isEmpty())
            throw nrRefusal(QStringLiteral("Nincs ilyen rendelési szám: {%1}").arg(order));
    }
    // Reading the deal again gives both identifiers from the same row, so the link holds the
    // stored key and order number whichever of the two the caller sent.
    const QJsonObject deal = nrDeal(db, key);
    // A row that would break a uniqueness rule of the table is skipped without an error, so
    // linking a deal twice succeeds quietly. That a deal is in a group only once therefore rests
    // on the table's constraint, not on a check here.
    execute(db,
            QStringLiteral("insert or ignore into ncar_vehicle_group_link (id, ncar_vehicle_group_id, basic_data_id, "
                           "own_order_number) values (NCAR_VEHICLE_GROUP_LINK_SEQ.NEXTVAL, :g, :b, :o)"),
            {{"g", group},
             {"b", text(deal.value(QStringLiteral("basic_data_id")))},
             {"o", text(deal.value(QStringLiteral("own_order_number")))}});
    return {};
}

// SYNC_NCAR: the deal is sent to the synchronisation (marked as sent).
QJsonObject nrSync(Database &db, const ProcedureCall &call)
{
    // The right is checked here because the registration of this procedure names none and refers
    // to the handler.
    requireDealSyncSupport(db, call.userId);
    const QJsonObject deal = nrDeal(db, text(call.value("pID")));
    // The mark is all this handler writes. nrWriteLocator sets it back to NULL when a reservation
    // is saved together with a locator.
    execute(db, QStringLiteral("update vehicle_order set changed_by_sync = 'Y' where vehicle_order_id = :id"),
            {{"id", integer(deal.value(QStringLiteral("vehicle_order_id")))}});
    return {};
}

// WRITE_FINANCING_MISS_DOC_LINK: a document kind marked missing for a deal; a kind in use
// and not yet missing there.
QJsonObject nrWriteMissingDoc(Database &db, const ProcedureCall &call)
{
    const qint64 kind = integer(call.value("pFINANCING_MISSING_DOC_ID"));
    const QString ncar = text(call.value("pNCAR_BASIC_DATA_ID")), ucar = text(call.value("pUCAR_BASIC_DATA_ID"));
    // The two tests are equal when both keys are missing and when both are given, so one
    // comparison refuses both cases and exactly one key gets through.
    if (ncar.isEmpty() == ucar.isEmpty())
        throw nrRefusal(QStringLiteral("A hiányzó dokumentum egy ügylethez tartozik."));
    if (firstRow(db, QStringLiteral("select id from financing_missing_doc where id = :k and deleted is null"),
                 {{"k", kind}})
            .isEmpty())
        throw nrRefusal(QStringLiteral("Nincs ilyen dokumentum típus: %1").arg(kind));
    // Deleted links are left out, so a kind that was cleared earlier can be marked missing again
    // as a new row. The key that was not given is stored as null, which equals nothing in SQL, so
    // links written here match only through the key that was given.
    if (!firstRow(db,
                  QStringLiteral("select id from financing_missing_doc_link where financing_missing_doc_id = :k and "
                                 "deleted is null and (ncar_basic_data_id = :n or ucar_basic_data_id = :u)"),
                  {{"k", kind}, {"n", ncar}, {"u", ucar}})
             .isEmpty())
        throw nrRefusal(QStringLiteral("Ez a kapcsolat már létezik!"));
    // One above the highest id, but at least 100000: a highest id of 250 gives 100000, and 100000
    // gives 100001. Rows marked as deleted count in the maximum too, so their ids are not given
    // out again.
    const qint64 id = std::max<qint64>(
        100000, integer(firstRow(db, QStringLiteral("select max(id) m from financing_missing_doc_link"))
                            .value(QStringLiteral("m"))) +
                    1);
    execute(db,
            QStringLiteral("insert into financing_missing_doc_link (id, financing_missing_doc_id, ncar_basic_data_id, "
                           "ucar_basic_data_id) values (:id, :k, :n, :u)"),
            {{"id", id}, {"k", kind}, {"n", ncar.isEmpty() ? QJsonValue() : QJsonValue(ncar)},
             {"u", ucar.isEmpty() ? QJsonValue() : QJsonValue(ucar)}});
    return {};
}

// DELETE_FINANCING_MISS_DOC_LINK: the kind is no longer missing for the deal.
QJsonObject nrDeleteMissingDoc(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pID"));
    if (firstRow(db, QStringLiteral("select id from financing_missing_doc_link where id = :id and deleted is null"),
                 {{"id", id}})
            .isEmpty())
        throw nrRefusal(QStringLiteral("Nincs ilyen hiányzó dokumentum: %1").arg(id));
    // The link is only flagged and stays in the table. A second delete of the same id is refused
    // by the check above, and nrWriteMissingDoc accepts the kind for this deal again.
    execute(db, QStringLiteral("update financing_missing_doc_link set deleted = 'Y' where id = :id"), {{"id", id}});
    return {};
}

// NewVehicleInterface.copy_vehicle_order: a free copy of the deal under a new key, without
// its order number, buyer, reservation and contract.
QJsonValue nrCopyOrder(Database &db, const QJsonArray &params)
{
    const QJsonObject deal = nrDeal(db, text(memberOf(params.at(0).toObject(), QStringLiteral("pguid"))));
    const qint64 id = integer(firstRow(db, QStringLiteral("select VEHICLE_ORDER_SEQ.NEXTVAL id from dual"))
                                  .value(QStringLiteral("id")));
    // One new number serves as both identifiers of the copy: 5012 becomes vehicle_order_id 5012
    // and basic_data_id '5012'. The state is a literal 0, so the copy is free whatever the state
    // of its source. Only the listed columns are carried over; another one to be copied has to be
    // added to both lists at the same position.
    execute(db,
            QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                           "site_id, customer_status, model_id, model_year_id, car_type_id, design_id, "
                           "ncar_motortype_id, sell_currency_id, list_price_full_ne, list_price_full_br) select :id, "
                           "cast(:id as text), new_used_flag, brand_id, site_id, 0, model_id, model_year_id, car_type_id, "
                           "design_id, ncar_motortype_id, sell_currency_id, list_price_full_ne, list_price_full_br from "
                           "vehicle_order where vehicle_order_id = :o"),
            {{"id", id}, {"o", integer(deal.value(QStringLiteral("vehicle_order_id")))}});
    return QJsonObject{{QStringLiteral("basic_data_id"), QString::number(id)}};
}

// NewVehicleInterface.get_factory_invoice_payment_datas: the factory invoice of a deal on
// stock financing, to be paid by its financing type's partner.
QJsonValue nrPaymentData(Database &db, const QJsonArray &params)
{
    const QString key = text(memberOf(params.at(0).toObject(), QStringLiteral("basic_data_id")));
    // An unknown deal, or one without a financing type, has no partner in the inner join and gives
    // no rows instead of a refusal. The invoice amount and the amount left to pay are read from
    // the same column, so they are equal.
    return QJsonValue(db.executeQuery(
        QStringLiteral("select t.account_no, nvl(t.supplier_id, 0) supplier_id, get_cus_name_by_id(t.supplier_id) "
                       "supplier_name, nbd.list_price_full_br invoice_amount, nbd.list_price_full_br pay_remain, "
                       "nbd.factory_order_number variable_symbol, nbd.own_order_number memo1, "
                       "nbd.factory_order_number memo2, t.name ncar_finance, nbd.finance_clearing_date from "
                       "vehicle_order nbd join ncar_finance_type t on t.id = nbd.ncar_finance_type_id where "
                       "cast(nbd.basic_data_id as text) = :b"),
        bindList({{"b", key}})));
}

// VehicleClaimInterface.set_vehicle_claim_data: claims of new-vehicle deals from claim
// documents (one per deal, its key in new_vehicle_guid), written for the site given
// second; each needs an existing deal, a claim type and a description. The new claims'
// ids come back in the documents' order.
QJsonValue nrSetClaimData(Database &db, const QJsonArray &params)
{
    const qint64 site = integer(params.at(1));
    QJsonArray ids;
    for (const QJsonValue &v : params.at(0).toArray()) {
        const QJsonObject doc = v.toObject();
        const QString key = text(memberOf(doc, QStringLiteral("new_vehicle_guid")));
        // Called only for its refusal of an unknown or empty key; the deal it returns is not used.
        nrDeal(db, key);
        const qint64 type = integer(memberOf(doc, QStringLiteral("claim_type_id")));
        if (firstRow(db, QStringLiteral("select claim_type_id from vhc_claim_type where claim_type_id = :t"),
                     {{"t", type}})
                .isEmpty())
            throw nrRefusal(QStringLiteral("Nincs ilyen visszaigénylés típus: %1").arg(type));
        // Trimmed before the test, so a description made of blanks is refused like an empty one.
        const QString description = text(memberOf(doc, QStringLiteral("description"))).trimmed();
        if (description.isEmpty())
            throw nrRefusal(QStringLiteral("A visszaigénylés megnevezése kötelező."));
        // The claim dialog names the amounts, the partner and the dates as the claim-data
        // interface does (amount_requested, customer_party_id, create_date, ...); the
        // column names are read too.
        const QHash<QString, QString> interfaceNames = {
            {QStringLiteral("netto_price"), QStringLiteral("amount_requested")},
            {QStringLiteral("cus_id"), QStringLiteral("customer_party_id")},
            {QStringLiteral("recording_date"), QStringLiteral("create_date")},
            {QStringLiteral("plan_performance_date"), QStringLiteral("expected_delivery_date")}};
        // Reads a value by its column name first and turns to the interface name only when that is
        // missing or null. With no netto_price and an amount_requested of 1500 the result is 1500;
        // if both are given, netto_price wins. An empty text under the column name does not lead
        // to the other name and is stored as null.
        const auto valueOrNull = [&doc, &interfaceNames](const char *key) {
            QJsonValue value = memberOf(doc, QLatin1String(key));
            const QString other = interfaceNames.value(QLatin1String(key));
            if ((value.isNull() || value.isUndefined()) && !other.isEmpty())
                value = memberOf(doc, other);
            // A numeric partner id of 0 means no partner and is stored as null. The test looks at
            // the interface name, so it applies to cus_id alone, whichever of the two names
            // supplied the 0; a zero amount stays 0.
            if (other == QLatin1String("customer_party_id") && value.isDouble() && value.toDouble() == 0)
                return QJsonValue();
            return value.isString() && value.toString().isEmpty() ? QJsonValue() : value;
        };
        const qint64 id = nextKey(db, "vhc_claim", "claim_id");
        // The kind and the cost have a lower limit of 1: a 0 is stored as 1, a 3 stays 3. The
        // factual net price starts at 0 whatever the document contains.
        execute(db,
                QStringLiteral("insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, claim_kind_id, "
                               "claim_cost, in_out, netto_price, netto_price_fact, ncar_basic_data_id, site_id, cus_id, "
                               "currency_id, recording_date, sendin_date, plan_performance_date, memo, "
                               "last_modify_date) values (:id, :g, :d, :t, :k, :c, :io, :np, 0, :b, :s, :cus, :cur, "
                               ":rd, :sd, :pd, :m, SYSDATE)"),
                {{"id", id},
                 {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                 {"d", description},
                 {"t", type},
                 {"k", std::max<qint64>(1, integer(memberOf(doc, QStringLiteral("claim_kind_id"))))},
                 {"c", std::max<qint64>(1, integer(memberOf(doc, QStringLiteral("claim_cost"))))},
                 {"io", valueOrNull("in_out")},
                 {"np", valueOrNull("netto_price")},
                 {"b", key},
                 {"s", site},
                 {"cus", valueOrNull("cus_id")},
                 {"cur", valueOrNull("currency_id")},
                 {"rd", valueOrNull("recording_date")},
                 {"sd", valueOrNull("sendin_date")},
                 {"pd", valueOrNull("plan_performance_date")},
                 {"m", valueOrNull("memo")}});
        // Appended once per document after its insert, so the first id belongs to the first
        // document. An empty document list gives an empty claim_ids.
        ids.append(id);
    }
    return QJsonObject{{QStringLiteral("claim_ids"), ids}};
}

// Binds the handlers above to the names clients call. Procedures are handed the database with each
// call; methods receive a request context instead, so their lambdas capture the server's database
// by reference, and it has to outlive them.
void setupNcarReserving(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_ncar_reserving"), anyRightOf({"ncar_func_reserving_insert"}), &nrInsert);
    db.registerProcedure(QStringLiteral("UPDATE_ncar_reserving"), anyRightOf({"ncar_func_reserving_update"}), &nrUpdate);
    db.registerProcedure(QStringLiteral("DELETE_NCAR_RESERVING"), anyRightOf({"ncar_func_reserving_delete"}), &nrDelete);
    db.registerProcedure(QStringLiteral("GET_NCAR_RESERVING_MAX_DATE_TO"), anyUser(AnyUser::Lookup), &nrMaxDateTo);
    // nrGroupLink has no right check of its own, so the right named here is the one that applies.
    // The same holds for the missing-document handlers and the interface methods below.
    db.registerProcedure(QStringLiteral("WRITE_NCAR_VEHICLE_GROUP_LINK"), anyRightOf({"ncar_func_edit"}),
                         &nrGroupLink);
    db.registerProcedure(QStringLiteral("SYNC_NCAR"), byData("first-level support, checked in the handler"),
                         &nrSync);
    // Rights for both kinds of deal are named, because a missing document can belong to either a
    // new or a used vehicle's deal.
    db.registerProcedure(QStringLiteral("WRITE_FINANCING_MISS_DOC_LINK"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit"}), &nrWriteMissingDoc);
    db.registerProcedure(QStringLiteral("DELETE_FINANCING_MISS_DOC_LINK"),
                         anyRightOf({"ncar_func_edit", "ucar_func_edit"}), &nrDeleteMissingDoc);
    server.registerMethod(QStringLiteral("NewVehicleInterface.copy_vehicle_order"),
                          anyRightOf({"ncar_func_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return nrCopyOrder(db, p); });
    server.registerMethod(QStringLiteral("NewVehicleInterface.get_factory_invoice_payment_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return nrPaymentData(db, p); });
    server.registerMethod(QStringLiteral("VehicleClaimInterface.set_vehicle_claim_data"), anyRightOf({"ncar_func_order_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return nrSetClaimData(db, p); });
}

} // namespace

// Constructed during static initialisation, this object hands over the area's name and its setup
// function, so nothing else in this namespace has to call setupNcarReserving directly.
const qiro::server::AreaRegistration ncarReservingArea("ncarreserving", &setupNcarReserving);

} // namespace qiro::server
