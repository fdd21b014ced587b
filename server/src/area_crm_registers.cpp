// The country-bound partner registers on the reference server: settlements and
// postcodes are written through the master-data write of their tables with the older
// name columns kept filled beside the new ones; name conversion rules are deleted and
// restored by their own procedure.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// A copy of the call with `from` written under `to` as well (or instead, when `move`).
ProcedureCall crCopyParam(const ProcedureCall &call, const QString &from, const QString &to, bool move)
{
    ProcedureCall out = call;
    out.params.clear();
    for (const ProcedureParam &p : call.params) {
        if (p.name.compare(from, Qt::CaseInsensitive) == 0) {
            out.params.append(ProcedureParam{to, p.kind, p.inout, p.value});
            if (move)
                continue;
        }
        out.params.append(p);
    }
    return out;
}

QJsonObject crWriteSettlement(Database &db, const ProcedureCall &call, bool insert)
{
    // The name is the settlement's name, and its older name column as well.
    ProcedureCall c = crCopyParam(call, QStringLiteral("pdescription"), QStringLiteral("pDOMICILIATION_NAME"), true);
    c = crCopyParam(c, QStringLiteral("pDOMICILIATION_NAME"), QStringLiteral("pDOMICILIATION"), false);
    return db.writeMasterData(c, insert, QStringLiteral("domiciliation"));
}

QJsonObject crWritePostcode(Database &db, const ProcedureCall &call, bool insert)
{
    const ProcedureCall c = crCopyParam(call, QStringLiteral("pZIP_CODE"), QStringLiteral("pPOSTCODE"), false);
    return db.writeMasterData(c, insert, QStringLiteral("postcode"));
}

void setupCrmRegisters(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_DOMICILIATION"),
                         [](Database &d, const ProcedureCall &call) { return crWriteSettlement(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_DOMICILIATION"),
                         [](Database &d, const ProcedureCall &call) { return crWriteSettlement(d, call, false); });
    db.registerProcedure(QStringLiteral("INSERT_POSTCODE"),
                         [](Database &d, const ProcedureCall &call) { return crWritePostcode(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_POSTCODE"),
                         [](Database &d, const ProcedureCall &call) { return crWritePostcode(d, call, false); });
    db.registerProcedure(QStringLiteral("PKG_cus_name_conv_rules.DELETE_cus_name_conv_rules"),
                         [](Database &d, const ProcedureCall &call) {
                             const qint64 id = integer(call.value("pid"));
                             if (firstRow(d, QStringLiteral("select id from cus_name_conv_rules where id = :pid"),
                                          {{"pid", id}})
                                     .isEmpty())
                                 throw DatabaseError(QStringLiteral("No name conversion rule %1").arg(id), -1403);
                             const QString deleted = text(call.value("pdeleted"));
                             execute(d,
                                     QStringLiteral("update cus_name_conv_rules set deleted = :pdeleted where id = :pid"),
                                     {{"pdeleted", deleted.isEmpty() ? QJsonValue() : QJsonValue(deleted)},
                                      {"pid", id}});
                             return QJsonObject();
                         });
}

const AreaRegistration crmRegistersArea("crm.registers", &setupCrmRegisters);

} // namespace

} // namespace qiro::server
