// The used-vehicle card on the reference server: the current vehicle record of a used
// card's car guid and the status steps of a card.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "dealstaterights.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QSet>

#include <algorithm>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// GET_CAR_ID_BY_CAR_GUID(car id, car guid, customer status): the current version of the
// vehicle of the guid (a master update makes a new version under the same guid); the
// car id given when the guid names none.
void ucCarIdByGuid(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT coalesce((SELECT max(car_id) FROM car WHERE car_guid = ?2 AND ?2 <> '' AND deleted IS NULL),"
                 " (SELECT max(car_id) FROM car WHERE car_guid = ?2 AND ?2 <> ''), nullif(?1, ''))",
                 {argText(v[0]), argText(v[1])});
}

// UPDATE_UCAR_CUSTOMER_STATUS: the card's status by the steps a used card may take;
// closing and reopening are recorded in the closing history.
QJsonObject ucSetCustomerStatus(Database &db, const ProcedureCall &call)
{
    const QString key = text(call.value("PBASIC_DATA_ID"));
    const QJsonObject card = firstRow(db,
                                      QStringLiteral("select vehicle_order_id, customer_status from vehicle_order "
                                                     "where basic_data_id = :b and new_used_flag = 'used'"),
                                      {{"b", key}});
    if (card.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen használt jármű karton: %1").arg(key), -20900);
    const qint64 from = integer(card.value(QStringLiteral("customer_status")));
    const qint64 to = integer(call.value("PCUSTOMER_STATUS"));
    static const QSet<qint64> known{0, 1, 2, 3, 4, 5, 6, 99};
    if (!known.contains(to))
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen státusz: %1").arg(to), -20900);
    // Who may take the step: by hand on the card, first-level support or the edit right where
    // the installation opens the status box; deleting and restoring the delete right; closing
    // and reopening the closing group; the hand-over and its cancelling the edit right.
    const qint64 user = call.userId;
    const bool edit = userHasRight(db, user, QStringLiteral("ucar_func_edit"));
    const bool byHand =
        dealStateSupport(db, user) || (edit && dealStateSetting(db, "ucar_cus_stat_man_edit_enabled"));
    const bool deleting = from == 99 || to == 99;
    const bool closing = (from == 5 && to == 6) || (from == 6 && to == 5);
    const bool handOver = ((from == 3 || from == 4) && to == 5) || (from == 5 && (to == 3 || to == 4));
    const bool mayStep = byHand ||
                         (deleting ? userHasRight(db, user, QStringLiteral("ucar_func_delete"))
                          : closing ? dealStateWorkerGroup(db, user, 13)
                                    : (handOver || from == to) && edit);
    if (!mayStep)
        refuseDealState(QStringLiteral("the used card's status step %1 -> %2 is not yours to take").arg(from).arg(to));
    // A deleted card comes back only to recorded or free; a closed one only reopens to 5.
    const bool allowed = from == to || (from == 99 && (to == 0 || to == 1)) || (from == 6 && to == 5) ||
                         (from != 99 && from != 6);
    if (!allowed)
        throw DatabaseError(QStringLiteral("ORA-20900: A karton státusza nem módosítható: %1 -> %2").arg(from).arg(to),
                            -20900);
    execute(db,
            QStringLiteral("update vehicle_order set customer_status = :s, changed_by_sync = null, "
                           "last_modification_date = sysdate, last_modification_usr_id = :u "
                           "where vehicle_order_id = :id"),
            {{"s", to}, {"u", call.userId}, {"id", integer(card.value(QStringLiteral("vehicle_order_id")))}});
    // Closing and reopening are logged.
    if ((from == 5 && to == 6) || (from == 6 && to == 5))
        execute(db,
                QStringLiteral("insert into ucar_closing_history (ucar_closing_history_id, basic_data_id, closing_date, "
                               "closing_usr_id, closing_usr_name, customer_status) values (:id, :b, sysdate, :u, "
                               "(select coalesce(displayname, username) from users where user_id = :u), :s)"),
                {{"id", nextKey(db, "ucar_closing_history", "ucar_closing_history_id")},
                 {"b", key},
                 {"u", call.userId},
                 {"s", to}});
    return {};
}

// SYNC_UCAR: hands the card to the synchronisation; an unknown card is refused.
QJsonObject ucSync(Database &db, const ProcedureCall &call)
{
    requireDealSyncSupport(db, call.userId);
    const QString key = text(call.value("pID"));
    if (firstRow(db, QStringLiteral("select 1 x from vehicle_order where basic_data_id = :b and new_used_flag = 'used'"),
                 {{"b", key}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen használt jármű karton: %1").arg(key), -20900);
    execute(db,
            QStringLiteral("insert into ucar_sync_queue (basic_data_id, usr_id, web, queued_date) "
                           "values (:b, :u, :w, sysdate)"),
            {{"b", key}, {"u", call.userId}, {"w", call.value("pWEB")}});
    return {};
}

// The used card of the key; refused when there is none.
QJsonObject ucCard(Database &db, const QString &key)
{
    const QJsonObject card = firstRow(db,
                                      QStringLiteral("select vehicle_order_id, site_id, customer_status from "
                                                     "vehicle_order where basic_data_id = :b and new_used_flag = 'used'"),
                                      {{"b", key}});
    if (card.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen használt jármű karton: %1").arg(key), -20900);
    return card;
}

// SEND_UCAR_TO_SITE: the card and its account go to the receiving site; a free or
// recorded card of the session's site only.
QJsonObject ucSendToSite(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("ucar_func_send_to_other_site")))
        refuseMissingRight(db, QStringList{QStringLiteral("ucar_func_send_to_other_site")});
    const QJsonObject card = ucCard(db, text(call.value("pBASIC_DATA_ID")));
    const qint64 to = integer(call.value("pSITE_ID"));
    if (firstRow(db, QStringLiteral("select 1 x from site where site_id = :s and deleted is null"), {{"s", to}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen telephely: %1").arg(to), -20900);
    if (to == integer(card.value(QStringLiteral("site_id"))))
        throw DatabaseError(QStringLiteral("ORA-20900: A karton már ezen a telephelyen van."), -20900);
    const qint64 status = integer(card.value(QStringLiteral("customer_status")));
    if (status != 0 && status != 1)
        throw DatabaseError(QStringLiteral("ORA-20900: Csak szabad gépkocsi karton adható át."), -20900);
    execute(db,
            QStringLiteral("update vehicle_order set site_id = :s, transfered_to_other_dealer = :t, "
                           "changed_by_sync = null where vehicle_order_id = :id"),
            {{"s", to},
             {"t", text(call.value("pTRANSFERED_TO_OTHER_DEALER"))},
             {"id", integer(card.value(QStringLiteral("vehicle_order_id")))}});
    return {{QStringLiteral("result"), 1}};
}

// UCAR_REQUEST: the card of another site comes over to the session's site.
QJsonObject ucRequest(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("ucar_func_receive_from_site")))
        refuseMissingRight(db, QStringList{QStringLiteral("ucar_func_receive_from_site")});
    const QJsonObject card = ucCard(db, text(call.value("pBASIC_DATA_ID")));
    const qint64 site = db.actor().siteId;
    if (site <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A munkamenetnek nincs telephelye."), -20900);
    execute(db,
            QStringLiteral("update vehicle_order set site_id = :s, transfered_to_other_dealer = '0', "
                           "changed_by_sync = null where vehicle_order_id = :id"),
            {{"s", site}, {"id", integer(card.value(QStringLiteral("vehicle_order_id")))}});
    return {};
}

// MAKE_UCAR_CONTRACT: the final contract of a used card with a buyer: numbered
// "HSZ<year>/<serial>", dated as given (now when not given), the status as asked (3).
QJsonObject ucMakeContract(Database &db, const ProcedureCall &call)
{
    const QString key = text(call.value("pBASIC_DATA_ID"));
    const QJsonObject card =
        firstRow(db,
                 QStringLiteral("select vehicle_order_id, customer_status, customer_id, own_order_number from "
                                "vehicle_order where basic_data_id = :b and new_used_flag = 'used'"),
                 {{"b", key}});
    if (card.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen használt jármű karton: %1").arg(key), -20900);
    const qint64 status = integer(card.value(QStringLiteral("customer_status")));
    if (status != 1 && status != 2)
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 karton státuszában nem köthető szerződés.")
                                .arg(text(card.value(QStringLiteral("own_order_number")))),
                            -20900);
    if (integer(card.value(QStringLiteral("customer_id"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A(z) %1 kartonon nincs vevő megadva.")
                                .arg(text(card.value(QStringLiteral("own_order_number")))),
                            -20900);
    const QString stem =
        QStringLiteral("HSZ") +
        text(firstRow(db, QStringLiteral("select to_char(sysdate, 'YYYY') y from dual")).value(QStringLiteral("y"))) +
        u'/';
    qint64 serial = 0;
    for (const QJsonObject &row : select(db,
                                         QStringLiteral("select contract_number n from vehicle_order where "
                                                        "new_used_flag = 'used' and contract_number like :p"),
                                         {{"p", stem + u'%'}}))
        serial = std::max(serial, text(row.value(QStringLiteral("n"))).mid(stem.size()).toLongLong());
    const QString number = stem + QString::number(serial + 1);
    QJsonValue date = call.value("pCONTRACTDATE");
    if (date.isNull() || text(date).isEmpty())
        date = firstRow(db, QStringLiteral("select sysdate d from dual")).value(QStringLiteral("d"));
    const qint64 to = call.value("pCUSTOMER_STATUS").isNull() ? 3 : integer(call.value("pCUSTOMER_STATUS"));
    execute(db,
            QStringLiteral("update vehicle_order set customer_status = :s, contract_number = :n, contract_date = :d, "
                           "changed_by_sync = null where vehicle_order_id = :id"),
            {{"s", to}, {"n", number}, {"d", date}, {"id", integer(card.value(QStringLiteral("vehicle_order_id")))}});
    return {{QStringLiteral("wCONTRACTNUMBER"), number}};
}

// UCAR_CAN_MODE: bit 8 when no final invoice may be made: the card is not contracted,
// or a final invoice of its order number exists.
QJsonObject ucCanMode(Database &db, const ProcedureCall &call)
{
    const QJsonObject card = ucCard(db, text(call.value("pbasic_data_id")));
    const QJsonObject invoiced =
        firstRow(db,
                 QStringLiteral("select count(*) n from invoice i, vehicle_order o where o.vehicle_order_id = :id "
                                "and i.order_no = o.own_order_number and i.inv_type_id in (8, 9)"),
                 {{"id", integer(card.value(QStringLiteral("vehicle_order_id")))}});
    const bool refused =
        integer(card.value(QStringLiteral("customer_status"))) != 3 || integer(invoiced.value(QStringLiteral("n"))) > 0;
    return {{QStringLiteral("Result"), refused ? 8 : 0}};
}

// STORNO_UCAR_CONTRACT_CONSIGN: the consignment contract of a card not yet sold is
// cancelled; the card takes the status given (deleted, 99) and keeps the number.
QJsonObject ucStornoConsignContract(Database &db, const ProcedureCall &call)
{
    const QString key = text(call.value("pBASIC_DATA_ID"));
    const QJsonObject card = firstRow(db,
                                      QStringLiteral("select vehicle_order_id, customer_status, purchase_contract_number "
                                                     "from vehicle_order where basic_data_id = :b and "
                                                     "new_used_flag = 'used'"),
                                      {{"b", key}});
    if (card.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen használt jármű karton: %1").arg(key), -20900);
    if (integer(card.value(QStringLiteral("customer_status"))) >= 3 ||
        text(card.value(QStringLiteral("purchase_contract_number"))).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A bizományosi szerződés nem stornózható."), -20900);
    const qint64 to = call.value("pCUSTOMER_STATUS").isNull() ? 99 : integer(call.value("pCUSTOMER_STATUS"));
    execute(db,
            QStringLiteral("update vehicle_order set customer_status = :s, storno_date = sysdate, storno_usr_id = :u, "
                           "changed_by_sync = null where vehicle_order_id = :id"),
            {{"s", to}, {"u", call.userId}, {"id", integer(card.value(QStringLiteral("vehicle_order_id")))}});
    return {};
}

void setupUcarCard(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_CAR_ID_BY_CAR_GUID", 3, SQLITE_UTF8, nullptr, ucCarIdByGuid);
    db.registerProcedure(QStringLiteral("UPDATE_UCAR_CUSTOMER_STATUS"),
                         byData("the step the status takes", {"ucar_func_edit", "ucar_func_delete"}),
                         &ucSetCustomerStatus);
    db.registerProcedure(QStringLiteral("SYNC_UCAR"), byData("first-level support, checked in the handler"),
                         &ucSync);
    db.registerProcedure(QStringLiteral("SEND_UCAR_TO_SITE"), byData("the right to send a used vehicle to another site", {"ucar_func_send_to_other_site"}), &ucSendToSite);
    db.registerProcedure(QStringLiteral("UCAR_REQUEST"), byData("the right to take a used vehicle from another site", {"ucar_func_receive_from_site"}), &ucRequest);
    db.registerProcedure(QStringLiteral("MAKE_UCAR_CONTRACT"), anyRightOf({"ucar_func_contract_create"}),
                         &ucMakeContract);
    db.registerProcedure(QStringLiteral("UCAR_CAN_MODE"),
                         anyUser(AnyUser::Lookup, "the card's contract mode by its status"), &ucCanMode);
    db.registerProcedure(QStringLiteral("STORNO_UCAR_CONTRACT_CONSIGN"),
                         anyRightOf({"ucar_func_contract_delete"}), &ucStornoConsignContract);
}

} // namespace

const qiro::server::AreaRegistration ucarCardArea("ucarcard", &setupUcarCard);

} // namespace qiro::server
