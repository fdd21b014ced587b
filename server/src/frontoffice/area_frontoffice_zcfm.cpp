// The customer flow's registers on the reference server: the LED displays, the job
// categories of the queue, the predicted capacity types and the service types. A name is kept per language and is refused when empty or
// when another row (deleted ones too) has it in any case; a category needs its service
// type.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <algorithm>

namespace qiro::server {

namespace {

// The call with the name as the record's description in the call's language.
ProcedureCall zfNamed(Database &db, const ProcedureCall &call, const char *table, const char *key, bool insert)
{
    // Spaces around the name are removed before the tests, so a name of spaces alone counts as
    // empty and " A " collides with "A".
    const QString name = text(call.value("pNAME")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés kötelező."), -20900);
    // A new record has no id yet, so 0 is used and no row is left out of the duplicate search. On
    // an update the record's own row is left out, otherwise saving it with an unchanged name would
    // be refused.
    const qint64 own = insert ? 0 : integer(call.value("pID"));
    const qint64 language = integer(call.value("pLANG")) > 0 ? integer(call.value("pLANG")) : 1;
    // The table and key names are put into the SQL text, so they must stay constants from the
    // callers; the name, language and id are bound. The comparison is made in the call's language
    // alone, so equal names in different languages do not collide.
    if (!firstRow(db,
                  QStringLiteral("select 1 f from %1 t where upper(paramsname('%2', :l, t.%3)) = upper(:n) and t.%3 <> :o")
                      .arg(QLatin1String(table), QString::fromLatin1(table).toUpper(), QLatin1String(key)),
                  {{"l", language}, {"n", name}, {"o", own}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ez a megnevezés már létezik: %1").arg(name), -20900);
    // The call is rebuilt with the same name and user, and pNAME becomes pDESCRIPTION on the way.
    // The other parameters pass through in their order, and the caller's call stays unchanged.
    ProcedureCall out{call.name, {}, call.userId};
    for (ProcedureParam p : call.params) {
        if (p.name.compare(QLatin1String("pNAME"), Qt::CaseInsensitive) == 0)
            p.name = QStringLiteral("pDESCRIPTION");
        out.params.append(p);
    }
    return out;
}

QJsonObject zfDisplay(Database &db, const ProcedureCall &call, bool insert)
{
    // The self-reference test can apply to updates only, as a new display has no id to refer to.
    // Display 7 with slave 7 is refused; a slave id of 0 passes.
    const qint64 own = insert ? 0 : integer(call.value("pID"));
    if (own > 0 && integer(call.value("pSLAVE_DISPLAY_ID")) == own)
        throw DatabaseError(QStringLiteral("ORA-20900: Egy kijelző nem lehet a saját alárendeltje."), -20900);
    // zfNamed runs while the arguments are built, so a refused name throws before anything is
    // written.
    return db.writeMasterData(zfNamed(db, call, "zcfm_display", "display_id", insert), insert,
                              QStringLiteral("zcfm_display"));
}

QJsonObject zfCategory(Database &db, const ProcedureCall &call, bool insert)
{
    // Tested before the name, so a call lacking both reports the missing service type.
    if (integer(call.value("pSERVICE_TYPE_ID")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A szolgáltatás típus kötelező."), -20900);
    return db.writeMasterData(zfNamed(db, call, "zcfm_queue_item_cat", "queue_item_cat_id", insert), insert,
                              QStringLiteral("zcfm_queue_item_cat"));
}

// A capacity type with its service types (pSERVICE_TYPES: each id followed by a comma),
// linked afresh on every write.
QJsonObject zfCapacityType(Database &db, const ProcedureCall &call, bool insert)
{
    // Empty parts are skipped, so "3,5," gives 3 and 5, and a lone comma counts as no service
    // type.
    const QStringList services = text(call.value("pSERVICE_TYPES")).split(u',', Qt::SkipEmptyParts);
    if (services.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A szolgáltatás típus kötelező."), -20900);
    // One of the two is enough: a worker group without a limit passes, and so does a limit without
    // a group.
    if (integer(call.value("pCUSTYPE_ID")) <= 0 && integer(call.value("pDAY_LIMIT")) == 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A dolgozócsoport vagy a limit kötelező."), -20900);
    ProcedureCall row = zfNamed(db, call, "zcfm_pred_capacity_type", "capacity_type_id", insert);
    // The service types are kept in the link table, so their parameter is taken out before the
    // rest goes to the master data write. The list was already read from the original call above.
    row.params.erase(std::remove_if(row.params.begin(), row.params.end(),
                                    [](const ProcedureParam &p) {
                                        return p.name.compare(QLatin1String("pSERVICE_TYPES"), Qt::CaseInsensitive) == 0;
                                    }),
                     row.params.end());
    QJsonObject out = db.writeMasterData(row, insert, QStringLiteral("zcfm_pred_capacity_type"));
    // An update knows its id from the call. An insert learns it from the pid in the write's
    // result, whose key is matched in any case; the loop does not run for updates.
    qint64 id = integer(call.value("pid"));
    for (auto it = out.begin(); insert && it != out.end(); ++it)
        if (it.key().compare(QLatin1String("pid"), Qt::CaseInsensitive) == 0)
            id = integer(it.value());
    // The links need the id, so they follow the master row. Clearing them first means a service
    // type left out of the new list loses its link.
    execute(db, QStringLiteral("delete from zcfm_pred_capacity_type_link where capacity_type_id = :i"), {{"i", id}});
    // With "insert or ignore", a pair that would break a unique key is skipped instead of failing
    // the whole write.
    for (const QString &service : services)
        execute(db,
                QStringLiteral("insert or ignore into zcfm_pred_capacity_type_link (capacity_type_id, service_type_id) "
                               "values (:i, :s)"),
                {{"i", id}, {"s", service.trimmed().toLongLong()}});
    return out;
}

// A service type: its ticket numbers run upwards; with pre-registration, its window ends
// after it starts, its slots have a length and the arrival tolerance stays within the
// late limit. Only those who set up the customer flow change it.
QJsonObject zfServiceType(Database &db, const ProcedureCall &call, bool insert)
{
    // The right is tested here for the user carried by the call, ahead of the other checks, so a
    // user without it learns nothing about the data.
    if (!userHasRight(db, call.userId, QStringLiteral("zcfm_func_settings")))
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs joga a szolgáltatás típusok módosításához."), -20900);
    // Equal numbers are refused too: 1 to 1 fails, 1 to 2 passes.
    if (integer(call.value("pLAST_TICKET_NUM")) <= integer(call.value("pFIRST_TICKET_NUM")))
        throw DatabaseError(QStringLiteral("ORA-20900: Az utolsó sorszám nem lehet kisebb az elsőnél."), -20900);
    // Without the flag the schedule fields are not checked at all and pass on as sent.
    if (text(call.value("pSCHEDULED_FLG")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) {
        // The two ends are compared as numbers, and a missing one counts as 0, so leaving out both
        // is refused as an empty window.
        if (call.value("pSCHEDULE_END").toDouble() <= call.value("pSCHEDULE_START").toDouble())
            throw DatabaseError(QStringLiteral("ORA-20900: A bejelentkezés vége a kezdete után van."), -20900);
        if (integer(call.value("pSCHEDULE_INTERVAL")) <= 0)
            throw DatabaseError(QStringLiteral("ORA-20900: A bejelentkezési intervallum kötelező."), -20900);
        // A tolerance equal to the late limit is accepted: 10 against 10 passes, 11 against 10
        // does not. The parameter names are looked up exactly as spelled here, so they must match
        // what the callers send.
        if (integer(call.value("pTOLERATED_INCOME")) > integer(call.value("pLATE_INCONME")))
            throw DatabaseError(QStringLiteral("ORA-20900: A tolerancia nem lehet nagyobb a késésnél."), -20900);
    }
    return db.writeMasterData(zfNamed(db, call, "zcfm_service_type", "service_type_id", insert), insert,
                              QStringLiteral("zcfm_service_type"));
}

void setupFrontOfficeZcfm(AppServer &server)
{
    Database &db = server.database();
    // These are registered as database procedures, not server methods. The lambdas capture nothing
    // and use the database they are given; the last argument alone tells an insert from an update.
    db.registerProcedure(QStringLiteral("INSERT_ZCFM_display"), anyRightOf({"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfDisplay(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ZCFM_display"), anyRightOf({"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfDisplay(d, c, false); });
    db.registerProcedure(QStringLiteral("INSERT_ZCFM_queue_item_cat"), anyRightOf({"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfCategory(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ZCFM_queue_item_cat"), anyRightOf({"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfCategory(d, c, false); });
    db.registerProcedure(QStringLiteral("INSERT_ZCFM_pred_capacity_type"), anyRightOf({"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfCapacityType(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ZCFM_pred_capacity_type"), anyRightOf({"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfCapacityType(d, c, false); });
    // The service types are registered with byData, and zfServiceType tests the right itself,
    // unlike the other registers, whose functions contain no such test.
    db.registerProcedure(QStringLiteral("INSERT_ZCFM_SERVICE_TYPE"), byData("the service types' settings right", {"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfServiceType(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ZCFM_SERVICE_TYPE"), byData("the service types' settings right", {"zcfm_func_settings"}),
                         [](Database &d, const ProcedureCall &c) { return zfServiceType(d, c, false); });
}

const AreaRegistration frontOfficeZcfmArea("workshop_zcfm_registers", &setupFrontOfficeZcfm);

} // namespace

} // namespace qiro::server
