// The import procedures of the workstation's EDIFACT import on the reference server:
// each billing, vehicle invoice and VISTA call is recorded with the values it carried
// (the dealer database's own tables are not modelled further); the VISTA equipment items
// are kept once per code; the versions of the imported interchanges and the newest
// version of each file type for the import's version check.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

void recordCall(Database &db, const ProcedureCall &call)
{
    QJsonObject values;
    for (const ProcedureParam &p : call.params)
        values.insert(p.name, p.value);
    execute(db,
            QStringLiteral("insert into ford_edifact_import_call (call_id, procedure_name, params, usr_id, called) "
                           "values (:id, :n, :p, :u, sysdate)"),
            {{"id", nextKey(db, "ford_edifact_import_call", "call_id")},
             {"n", call.name.toUpper()},
             {"p", QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact))},
             {"u", call.userId}});
}

QJsonObject recordOnly(Database &db, const ProcedureCall &call)
{
    recordCall(db, call);
    return {};
}

// INSERT_VISTASPEC(pcode, pdefstr): an equipment item, its text renewed when the code is known.
QJsonObject insertVistaSpec(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pcode")).trimmed();
    if (code.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: INSERT_VISTASPEC: üres felszereléskód"), -20900);
    execute(db,
            QStringLiteral("insert into vistaspec (code, defstr) values (:c, :d) "
                           "on conflict(code) do update set defstr = excluded.defstr"),
            {{"c", code}, {"d", text(call.value("pdefstr"))}});
    recordCall(db, call);
    return {};
}

// insert_edi_version(pfile_type, pdate): the interchange of the file type dated pdate
// ("yyyymmdd") was imported.
QJsonObject insertEdiVersion(Database &db, const ProcedureCall &call)
{
    const QString type = text(call.value("pfile_type")).trimmed();
    const QDate date = QDate::fromString(text(call.value("pdate")).trimmed(), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("ORA-01858: insert_edi_version: hibás dátum: %1")
                                .arg(text(call.value("pdate"))),
                            -1858);
    if (firstRow(db, QStringLiteral("select edi_file_type_id from edi_file_type where edi_file_type_code = :t"),
                 {{"t", type}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: insert_edi_version: ismeretlen fájltípus: %1").arg(type), -20900);
    execute(db,
            QStringLiteral("insert into edi_version (edi_version_id, edi_version_date, edi_import_date, "
                           "edi_file_type_id) select EDI_VERSION_SEQ.NEXTVAL, :d, sysdate, edi_file_type_id "
                           "from edi_file_type where edi_file_type_code = :t"),
            {{"d", date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))}, {"t", type}});
    return {};
}

// get_last_edi_version(file type code): the newest imported version's date, null for none.
void lastEdiVersion(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT max(v.edi_version_date) FROM edi_version v JOIN edi_file_type t "
                 "ON t.edi_file_type_id = v.edi_file_type_id WHERE t.edi_file_type_code = ?1",
                 {argText(v[0])});
}

void setupFordEdifactFamilies(AppServer &server)
{
    Database &db = server.database();
    for (const char *name : {"IMPORT_PARTS_BILLING_DATA", "IMPORT_VEHICLE_BILLING", "IMPORT_VEHICLE_BILLING_TXTLINE",
                             "IMPORT_VEHICLE_BILLING_EXTLINE", "IMPORT_VEHICLE_BILLING_INVLINE", "INSERT_VISTAOTD"})
        db.registerProcedure(QString::fromLatin1(name), &recordOnly);
    db.registerProcedure(QStringLiteral("INSERT_VISTASPEC"), &insertVistaSpec);
    db.registerProcedure(QStringLiteral("insert_edi_version"), &insertEdiVersion);
    db.registerFunction("GET_LAST_EDI_VERSION", 1, SQLITE_UTF8, nullptr, lastEdiVersion);
}

} // namespace

const AreaRegistration fordEdifactFamiliesArea("ford_edifact_families", &setupFordEdifactFamilies);

} // namespace qiro::server
