// The sub-statuses of the negotiation log: written with their main status and, in the
// caller's language, their name and memo; marked deleted and live again. A system
// category (a row with a code) keeps its name and main status and is never deleted; a
// name is one sub-status's only, whatever its case and deleted ones included. Every write
// needs func_car_discount_edit.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QUuid>

namespace qiro::server {

namespace {

// Handlers for three procedures that maintain vhc_neg_substatus, with each row's texts held apart
// in params_name under the table name, a language id and the row's id. Insert and update both go
// through nssCheck before they touch either table, then write the row first and its texts second.
// Refusals leave by exception from nssRefuse, so code after a check can rely on it having passed.
// Delete only sets or clears a flag and leaves the texts in place.
[[noreturn]] void nssRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: %1").arg(message), -20900);
}

QJsonValue nssLanguage(const ProcedureCall &call)
{
    // A language id that is not positive falls back to 1, so 3 stays 3 while 0 or -2 becomes 1.
    const qint64 language = integer(call.value("pLANGUAGE_ID"));
    return language > 0 ? QJsonValue(language) : QJsonValue(1);
}

// The checks of a new or changed sub-status: a main status, a name no other has.
void nssCheck(Database &db, const ProcedureCall &call, qint64 id)
{
    const qint64 status = integer(call.value("pSTATUS_ID"));
    if (firstRow(db, QStringLiteral("select 1 x from vhc_neg_status where id = :s"), {{"s", status}}).isEmpty())
        nssRefuse(QStringLiteral("Főstátusz kötelező!"));
    // The name is trimmed here and again in nssWriteNames, so the text checked is the text stored;
    // a name of blanks alone counts as empty.
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        nssRefuse(QStringLiteral("Megnevezés kötelező!"));
    if (name.size() > 40)
        nssRefuse(QStringLiteral("A megnevezés legfeljebb 40 karakter lehet!"));
    // The search has no language filter, so a name used by another sub-status in any language is a
    // clash. Leaving out the row's own id lets it keep its name, or carry the same one in several
    // languages. Deleted sub-statuses clash too, because their texts stay in params_name.
    const QJsonObject same =
        firstRow(db,
                 QStringLiteral("select record_id from params_name where table_id = 'VHC_NEG_SUBSTATUS' and "
                                "upper(description) = upper(:d) and record_id <> :id"),
                 {{"d", name}, {"id", id}});
    if (!same.isEmpty())
        nssRefuse(QStringLiteral("Duplicated description!"));
}

// Writes the texts of one language only: the row for that language is updated if present and
// inserted if not, and other languages keep theirs. The memo is replaced by whatever the call
// brings.
void nssWriteNames(Database &db, const ProcedureCall &call, qint64 id)
{
    const Binds binds = {{"l", nssLanguage(call)},
                         {"id", id},
                         {"d", text(call.value("pdescription")).trimmed()},
                         {"m", call.value("pmemo")}};
    if (firstRow(db, QStringLiteral("select 1 x from params_name where table_id = 'VHC_NEG_SUBSTATUS' and lang_id = :l "
                                    "and record_id = :id"),
                 {{"l", nssLanguage(call)}, {"id", id}})
            .isEmpty())
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                               "('VHC_NEG_SUBSTATUS', :l, :id, :d, :m)"),
                binds);
    else
        execute(db,
                QStringLiteral("update params_name set description = :d, memo = :m where table_id = "
                               "'VHC_NEG_SUBSTATUS' and lang_id = :l and record_id = :id"),
                binds);
}

QJsonObject nssInsert(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("func_car_discount_edit")});
    // The key is taken before the check because nssCheck needs an id to leave out; a fresh one
    // matches no existing name.
    const qint64 id = nextKey(db, "vhc_neg_substatus", "id");
    nssCheck(db, call, id);
    // A new sub-status is the dealership's own: the system categories come with the system.
    execute(db,
            QStringLiteral("insert into vhc_neg_substatus (id, status_id, code, guid) values (:id, :s, null, :g)"),
            {{"id", id},
             {"s", integer(call.value("pSTATUS_ID"))},
             {"g", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}});
    nssWriteNames(db, call, id);
    return {{QStringLiteral("pid"), id}};
}

QJsonObject nssUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("func_car_discount_edit")});
    const qint64 id = integer(call.value("pid"));
    // The old name is read in the language the call will write, and before any write, so the
    // system category test below compares like with like.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select s.code, s.status_id, s.deleted, paramsname('VHC_NEG_SUBSTATUS', :l, s.id) description "
                       "from vhc_neg_substatus s where s.id = :id"),
        {{"id", id}, {"l", nssLanguage(call)}});
    if (row.isEmpty())
        nssRefuse(QStringLiteral("Nincs ilyen alstátusz: {%1}").arg(id));
    // A deleted row has to be made live through nssDelete before it can be changed.
    if (isSet(row.value(QStringLiteral("deleted"))))
        nssRefuse(QStringLiteral("Törölt alstátusz nem módosítható!"));
    nssCheck(db, call, id);
    // The comparison is exact after trimming the new name, so even a change from "Abc" to "ABC" is
    // refused on a system category. With name and main status unchanged the call goes on, which
    // leaves the memo editable.
    if (isSet(row.value(QStringLiteral("code"))) &&
        (integer(row.value(QStringLiteral("status_id"))) != integer(call.value("pSTATUS_ID")) ||
         text(row.value(QStringLiteral("description"))) != text(call.value("pdescription")).trimmed()))
        nssRefuse(QStringLiteral("\"Rendszer kategória\" típusú rekord neve és főstátusza nem módosítható!"));
    execute(db, QStringLiteral("update vhc_neg_substatus set status_id = :s where id = :id"),
            {{"s", integer(call.value("pSTATUS_ID"))}, {"id", id}});
    nssWriteNames(db, call, id);
    return {{QStringLiteral("pid"), id}};
}

// Serves both directions: pDELETED set stores 'y', unset stores null and makes the row live again.
// The current flag is not looked at, so repeating a call gives the same result.
QJsonObject nssDelete(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("func_car_discount_edit")});
    const qint64 id = integer(call.value("pID"));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select code from vhc_neg_substatus where id = :id"), {{"id", id}});
    if (row.isEmpty())
        nssRefuse(QStringLiteral("Nincs ilyen alstátusz: {%1}").arg(id));
    if (isSet(row.value(QStringLiteral("code"))))
        nssRefuse(QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!"));
    execute(db, QStringLiteral("update vhc_neg_substatus set deleted = :d where id = :id"),
            {{"d", isSet(call.value("pDELETED")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()}, {"id", id}});
    return {};
}

// The right is named at registration as well as inside each handler, so a change to it has to be
// made in both places.
void setupVhcNegSubstatus(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.INSERT_VHC_NEG_SUBSTATUS"), anyRightOf({"func_car_discount_edit"}), nssInsert);
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.UPDATE_VHC_NEG_SUBSTATUS"), anyRightOf({"func_car_discount_edit"}), nssUpdate);
    db.registerProcedure(QStringLiteral("PKG_VHC_NEGOTIATION.DELETE_VHC_NEG_SUBSTATUS"), anyRightOf({"func_car_discount_edit"}), nssDelete);
}

} // namespace

const qiro::server::AreaRegistration vhcNegSubstatusArea("vhcnegsubstatus", &setupVhcNegSubstatus);

} // namespace qiro::server
