// Hand-over approval vouchers on the reference server: writing a voucher (a new one with
// the typed or the next free number, or the approval of an existing one) and the two
// look-ups between a voucher's id and its number. Writing needs ncar_func_edit; an
// approved voucher is not approved again, and a typed number already taken is refused,
// so that two users cannot end up with one number or approve one voucher twice.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Serves one stored procedure and two SQL functions over ncar_release_approval. raWrite branches
// on the passed id: a positive one stamps the approval on the stored row, anything else inserts a
// row under a sequence id, and both branches return the id and number. Refusals are built by
// raRefusal and thrown before the update or insert they guard. The SQL functions read the same
// table through the SQLite handle, so queries can call them inline.
DatabaseError raRefusal(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20900: %1").arg(what), -20900);
}

// Blank or whitespace-only text becomes JSON null, which lets nvl(:d, sysdate) put in the current
// time; other values pass through untouched.
QJsonValue raNullable(const QJsonValue &value)
{
    return text(value).trimmed().isEmpty() ? QJsonValue() : value;
}

QJsonObject raWrite(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("ncar_func_edit")});
    const qint64 id = integer(call.value("pRELEASE_APPROVAL_ID"));
    if (id > 0) {
        const QJsonObject row = firstRow(db,
                                         QStringLiteral("select release_approval_no, record_approval_date from "
                                                        "ncar_release_approval where release_approval_id = :id"),
                                         {{"id", id}});
        // Without this stop the update would match no row and the caller would still get an id
        // back as if approved.
        if (row.isEmpty())
            throw raRefusal(QStringLiteral("Nincs ilyen OEV engedély: %1").arg(id));
        // The approval date alone marks a voucher as approved, so the first approver and date are
        // kept.
        if (!text(row.value(QStringLiteral("record_approval_date"))).isEmpty())
            throw raRefusal(QStringLiteral("Az OEV engedély már jóvá lett hagyva: %1")
                                .arg(text(row.value(QStringLiteral("release_approval_no")))));
        execute(db,
                QStringLiteral("update ncar_release_approval set record_approval_date = nvl(:d, sysdate), "
                               "record_approval_user_id = :u where release_approval_id = :id"),
                {{"d", raNullable(call.value("pRECORD_APPROVAL_DATE"))}, {"u", call.userId}, {"id", id}});
        return {{QStringLiteral("pRELEASE_APPROVAL_ID"), id},
                {QStringLiteral("pRELEASE_APPROVAL_NO"), row.value(QStringLiteral("release_approval_no"))}};
    }
    // Drawn before the number is settled, because the default number is built from this id.
    const qint64 newId = integer(
        firstRow(db, QStringLiteral("select NCAR_RELEASE_APPROVAL_SEQ.NEXTVAL id from dual")).value(QStringLiteral("id")));
    QString number = text(call.value("pRELEASE_APPROVAL_NO")).trimmed();
    // Six digits is a minimum width: id 42 gives OEV-000042, id 1234567 gives OEV-1234567.
    if (number.isEmpty())
        number = QStringLiteral("OEV-%1").arg(newId, 6, 10, QLatin1Char('0'));
    // Covers the generated number too, as somebody may earlier have typed one of the same form.
    if (!firstRow(db, QStringLiteral("select 1 x from ncar_release_approval where release_approval_no = :n"),
                  {{"n", number}})
             .isEmpty())
        throw raRefusal(QStringLiteral("Az OEV engedély szám már létezik: %1").arg(number));
    // The approval columns stay unset, which is what lets a later call with this id approve the
    // voucher.
    execute(db,
            QStringLiteral("insert into ncar_release_approval (release_approval_id, release_approval_no, "
                           "record_create_date, record_create_user_id) values (:id, :n, nvl(:d, sysdate), :u)"),
            {{"id", newId}, {"n", number}, {"d", raNullable(call.value("pRECORD_CREATE_DATE"))}, {"u", call.userId}});
    return {{QStringLiteral("pRELEASE_APPROVAL_ID"), newId}, {QStringLiteral("pRELEASE_APPROVAL_NO"), number}};
}

void raNumberById(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT release_approval_no FROM ncar_release_approval WHERE release_approval_id = ?1",
                 {argText(v[0])});
}

// raWrite refuses a second row under one number, so a number it wrote leads to one id.
void raIdByNumber(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT release_approval_id FROM ncar_release_approval WHERE release_approval_no = ?1",
                 {argText(v[0])});
}

void setupVhcReleaseApproval(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("WRITE_NCAR_RELEASE_APPROVAL"), anyRightOf({"ncar_func_edit"}), &raWrite);
    registerSqlFunction(db.handle(), "GET_NCAR_RELEASE_APPROVAL_NO", 1, SQLITE_UTF8, nullptr, raNumberById);
    registerSqlFunction(db.handle(), "GET_NCAR_RELEASE_APPROVAL_ID", 1, SQLITE_UTF8, nullptr, raIdByNumber);
}

} // namespace

const qiro::server::AreaRegistration vhcReleaseApprovalArea("vhcreleaseapproval", &setupVhcReleaseApproval);

} // namespace qiro::server
