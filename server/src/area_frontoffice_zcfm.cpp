// The customer flow's registers on the reference server: the LED displays and the job
// categories of the queue. A name is kept per language and is refused when empty or
// when another row (deleted ones too) has it in any case; a category needs its service
// type.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// The call with the name as the record's description in the call's language.
ProcedureCall zfNamed(Database &db, const ProcedureCall &call, const char *table, const char *key, bool insert)
{
    const QString name = text(call.value("pNAME")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A megnevezés kötelező."), -20900);
    const qint64 own = insert ? 0 : integer(call.value("pID"));
    const qint64 language = integer(call.value("pLANG")) > 0 ? integer(call.value("pLANG")) : 1;
    if (!firstRow(db,
                  QStringLiteral("select 1 f from %1 t where upper(paramsname('%2', :l, t.%3)) = upper(:n) and t.%3 <> :o")
                      .arg(QLatin1String(table), QString::fromLatin1(table).toUpper(), QLatin1String(key)),
                  {{"l", language}, {"n", name}, {"o", own}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ez a megnevezés már létezik: %1").arg(name), -20900);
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
    const qint64 own = insert ? 0 : integer(call.value("pID"));
    if (own > 0 && integer(call.value("pSLAVE_DISPLAY_ID")) == own)
        throw DatabaseError(QStringLiteral("ORA-20900: Egy kijelző nem lehet a saját alárendeltje."), -20900);
    return db.writeMasterData(zfNamed(db, call, "zcfm_display", "display_id", insert), insert,
                              QStringLiteral("zcfm_display"));
}

QJsonObject zfCategory(Database &db, const ProcedureCall &call, bool insert)
{
    if (integer(call.value("pSERVICE_TYPE_ID")) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A szolgáltatás típus kötelező."), -20900);
    return db.writeMasterData(zfNamed(db, call, "zcfm_queue_item_cat", "queue_item_cat_id", insert), insert,
                              QStringLiteral("zcfm_queue_item_cat"));
}

void setupFrontOfficeZcfm(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_ZCFM_display"),
                         [](Database &d, const ProcedureCall &c) { return zfDisplay(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ZCFM_display"),
                         [](Database &d, const ProcedureCall &c) { return zfDisplay(d, c, false); });
    db.registerProcedure(QStringLiteral("INSERT_ZCFM_queue_item_cat"),
                         [](Database &d, const ProcedureCall &c) { return zfCategory(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_ZCFM_queue_item_cat"),
                         [](Database &d, const ProcedureCall &c) { return zfCategory(d, c, false); });
}

const AreaRegistration frontOfficeZcfmArea("workshop_zcfm_registers", &setupFrontOfficeZcfm);

} // namespace

} // namespace qiro::server
