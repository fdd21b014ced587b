// The condition items of used vehicles: written with their position, default text and
// minimum length and, in the caller's language, their name and memo. A name is one item's
// only, whatever its case and deleted ones included. Writes need service_params.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Two database procedures, one adding and one changing an item, share the same path: check the
// right, settle the id, run ucdCheck, then ucdWrite. ucdCheck only reads and leaves by exception
// through ucdRefuse, so a refused call has written nothing. ucdWrite checks nothing itself and
// must come after it. An item is split over two tables: ucar_conditions_def holds one row per
// item, params_name one row per item and language.
[[noreturn]] void ucdRefuse(const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-20900: %1").arg(message), -20900);
}

// A language of zero or below falls back to 1: pLANG 3 gives 3, pLANG 0 gives 1. The check and the
// write both go through here, so they look at the same language.
QJsonValue ucdLanguage(const ProcedureCall &call)
{
    const qint64 language = integer(call.value("pLANG"));
    return language > 0 ? QJsonValue(language) : QJsonValue(1);
}

void ucdCheck(Database &db, const ProcedureCall &call, qint64 id)
{
    const QString name = text(call.value("pDESCRIPTION")).trimmed();
    if (name.isEmpty())
        ucdRefuse(QStringLiteral("Description required!"));
    // Lengths count UTF-16 units. The name is measured after trimming, the default text with its
    // outer spaces.
    if (name.size() > 40 || text(call.value("pDEFAULT_DESCRIPTION")).size() > 60)
        ucdRefuse(QStringLiteral("A szöveg túl hosszú!"));
    const qint64 position = integer(call.value("pPOSITION"));
    if (position < -2 || position > 30)
        ucdRefuse(QStringLiteral("A sorszám -2 és 30 között lehet!"));
    if (integer(call.value("pMIN_LENGTH")) < -1)
        ucdRefuse(QStringLiteral("A minimum hossz nem lehet negatív!"));
    // Names are compared within the caller's language only, so two items may share a name across
    // languages. Leaving out the item's own id lets an update keep its name.
    if (!firstRow(db,
                  QStringLiteral("select record_id from params_name where table_id = 'UCAR_CONDITIONS_DEF' and "
                                 "lang_id = :l and upper(description) = upper(:d) and record_id <> :id"),
                  {{"l", ucdLanguage(call)}, {"d", name}, {"id", id}})
             .isEmpty())
        ucdRefuse(QStringLiteral("Duplicated description!"));
}

void ucdWrite(Database &db, const ProcedureCall &call, qint64 id, bool insert)
{
    const Binds columns = {{"id", id},
                           {"p", integer(call.value("pPOSITION"))},
                           {"m", integer(call.value("pMIN_LENGTH"))},
                           {"d", call.value("pDEFAULT_DESCRIPTION")}};
    execute(db,
            insert ? QStringLiteral("insert into ucar_conditions_def (id, position, min_length, default_description) "
                                    "values (:id, :p, :m, :d)")
                   : QStringLiteral("update ucar_conditions_def set position = :p, min_length = :m, "
                                    "default_description = :d where id = :id"),
            columns);
    // Delete and insert replace the name row whether or not one exists, and leave the item's other
    // languages alone.
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'UCAR_CONDITIONS_DEF' and lang_id = :l and "
                           "record_id = :id"),
            {{"l", ucdLanguage(call)}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                           "('UCAR_CONDITIONS_DEF', :l, :id, :n, :memo)"),
            {{"l", ucdLanguage(call)},
             {"id", id},
             {"n", text(call.value("pDESCRIPTION")).trimmed()},
             {"memo", call.value("pMEMO")}});
}

QJsonObject ucdInsert(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
    // The key is drawn before the check because ucdCheck needs an id to leave out of the duplicate
    // search.
    const qint64 id = nextKey(db, "ucar_conditions_def", "id");
    ucdCheck(db, call, id);
    ucdWrite(db, call, id, true);
    return {{QStringLiteral("pID"), id}};
}

QJsonObject ucdUpdate(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("service_params")});
    const qint64 id = integer(call.value("pID"));
    // For an unknown id the update in ucdWrite would match no row, yet its insert would still
    // leave a name without an item.
    if (firstRow(db, QStringLiteral("select 1 x from ucar_conditions_def where id = :id"), {{"id", id}}).isEmpty())
        ucdRefuse(QStringLiteral("Nincs ilyen állapottétel: {%1}").arg(id));
    ucdCheck(db, call, id);
    ucdWrite(db, call, id, false);
    return {{QStringLiteral("pID"), id}};
}

void setupUcarConditions(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("UCAR_CONDITIONS_DEF_INS"), anyRightOf({"service_params"}), ucdInsert);
    db.registerProcedure(QStringLiteral("UCAR_CONDITIONS_DEF_UPD"), anyRightOf({"service_params"}), ucdUpdate);
}

} // namespace

const qiro::server::AreaRegistration ucarConditionsArea("ucarconditions", &setupUcarConditions);

} // namespace qiro::server
