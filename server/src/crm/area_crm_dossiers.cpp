// Task dossiers on the reference server: a new dossier gets its key here and its
// recorder from the session, only an open dossier is changed, closed or deleted, and
// never while open tasks refer to it; a custom data row is deleted by a mark that a
// restore takes back. get_user_data shows a custom value as text by its kind.

#include "crmperson.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QUuid>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Text of blanks alone becomes null. Other text is kept as sent, with its leading and trailing
// blanks.
QJsonValue dsNullIfEmpty(const QString &s)
{
    return s.trimmed().isEmpty() ? QJsonValue() : QJsonValue(s);
}

// A key below 1 means that no link is chosen, so 0 and negative numbers are stored as null.
QJsonValue dsNullBelowOne(const QJsonValue &v)
{
    return integer(v) < 1 ? QJsonValue() : QJsonValue(integer(v));
}

DatabaseError dsError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: ") + what, -20001);
}

// The dossier's row; refused unless it exists and is open.
QJsonObject dsOpenDossier(Database &db, const QString &guid)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select task_file_guid, task_file_status_id from task_file where task_file_guid = :g"),
        {{"g", guid}});
    if (row.isEmpty())
        throw dsError(QStringLiteral("task_file: no such dossier"));
    // Status 1 is open. dsDelete sets 2 or 3, so a closed or deleted dossier is refused here on
    // every later change, and none of these procedures can open it again.
    if (integer(row.value(QStringLiteral("task_file_status_id"))) != 1)
        throw dsError(QStringLiteral("task_file: the dossier is not open"));
    return row;
}

qint64 dsOpenTasks(Database &db, const QString &guid)
{
    // Only tasks that are open and not deleted count; finished tasks may go on referring to a
    // closed dossier.
    return integer(firstRow(db,
                            QStringLiteral("select count(*) n from task where task_status_id = 1 and deleted is null "
                                           "and task_file_guid = :g"),
                            {{"g", guid}})
                       .value(QStringLiteral("n")));
}

// The columns both writes set from the parameter of the same name ("p" + column).
const char *const dsColumns[] = {"subject",        "task_file_status_id", "notes",         "link_customer",
                                 "link_cus_type",  "link_action",         "link_brand",    "link_model",
                                 "link_ncartype",  "link_design",         "link_newcar",   "link_cartypedesc",
                                 "link_file"};

QJsonValue dsValue(const ProcedureCall &call, const char *column)
{
    // The parameter's name is built from the column's: "link_brand" is read from "plink_brand".
    // The joined name is a temporary that lives until the end of this statement, long enough for
    // the call.
    const QJsonValue v = call.value((QByteArray("p") + column).constData());
    const QByteArray c(column);
    // These columns hold numeric keys. A new key column must be added here as well as to
    // dsColumns, or it falls through to the last line and is written as text.
    if (c == "link_customer" || c == "link_cus_type" || c == "link_action" || c == "link_brand")
        return dsNullBelowOne(v);
    // A missing status, or one outside 1 to 3, becomes 1, so a new dossier saved without a status
    // is open.
    if (c == "task_file_status_id")
        return integer(v) >= 1 && integer(v) <= 3 ? QJsonValue(integer(v)) : QJsonValue(1);
    return dsNullIfEmpty(text(v));
}

QString dsRequireSubject(const ProcedureCall &call)
{
    // The trimmed copy decides only whether there is a subject; both writes store the value that
    // dsValue reads.
    const QString subject = text(call.value("pSUBJECT")).trimmed();
    if (subject.isEmpty())
        throw dsError(QStringLiteral("task_file: the subject is missing"));
    return subject;
}

// insert_task_file: the new key comes back in ptask_file_guid.
QJsonObject dsInsert(Database &db, const ProcedureCall &call)
{
    dsRequireSubject(call);
    // The key is 32 hexadecimal digits in upper case, without braces or hyphens. It is made before
    // the insert, so it can be returned without reading the row back.
    const QString guid = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    QStringList columns{QStringLiteral("task_file_guid"), QStringLiteral("usr_id"), QStringLiteral("registration_date"),
                        QStringLiteral("lastmod_date")};
    // The marks stand in the same order as the columns above, and the loop adds one to each list
    // per turn. An entry added to one list alone would shift the values into the wrong columns.
    // The second mark is the recorder, a piece of SQL that needs the bind "u".
    QStringList marks{QStringLiteral(":g"),
                      crmUserPersonSql(),
                      QStringLiteral("sysdate"), QStringLiteral("sysdate")};
    QJsonArray binds = bindList({{"g", guid}, {"u", call.userId}});
    for (const char *column : dsColumns) {
        columns << QString::fromLatin1(column);
        marks << QLatin1Char(':') + QString::fromLatin1(column);
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(column)},
                                 {QStringLiteral("value"), dsValue(call, column)}});
    }
    // Both lists are filled in by one call of arg. Only names fixed in this code become part of
    // the statement; what the caller sends travels as binds.
    db.executeSql(QStringLiteral("insert into task_file (%1) values (%2)")
                        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    binds);
    return {{QStringLiteral("ptask_file_guid"), guid}};
}

// update_task_file: an open dossier only.
QJsonObject dsUpdate(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("ptask_file_guid"));
    dsRequireSubject(call);
    // This must come before the update, whose condition names only the key and would change a
    // closed dossier as well.
    dsOpenDossier(db, guid);
    QStringList sets{QStringLiteral("lastmod_date = sysdate")};
    QJsonArray binds = bindList({{"g", guid}});
    for (const char *column : dsColumns) {
        // Both places take the same name, so "notes" gives "notes = :notes", and the bind added
        // next must carry that name too.
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(column));
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(column)},
                                 {QStringLiteral("value"), dsValue(call, column)}});
    }
    db.executeSql(
        QStringLiteral("update task_file set %1 where task_file_guid = :g").arg(sets.join(QStringLiteral(", "))),
        binds);
    return {{QStringLiteral("ptask_file_guid"), guid}};
}

// task_file_delete(ptask_file_guid, pstate): 2 closes, 3 deletes an open dossier that
// no open task refers to.
QJsonObject dsDelete(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("ptask_file_guid"));
    const qint64 state = integer(call.value("pstate"));
    // The state is written as the new status below, so this test also keeps other numbers out of
    // the column. Opening a dossier again with 1 is refused here.
    if (state != 2 && state != 3)
        throw dsError(QStringLiteral("task_file_delete: pstate is 2 (close) or 3 (delete)"));
    dsOpenDossier(db, guid);
    // The same rule holds for closing and for deleting: one open task is enough to refuse either.
    if (dsOpenTasks(db, guid) > 0)
        throw dsError(QStringLiteral("task_file_delete: open tasks refer to the dossier"));
    // Deleting removes no row; it sets status 3, so the dossier's data and the tasks that refer to
    // it stay in the database.
    execute(db,
            QStringLiteral("update task_file set task_file_status_id = :s, lastmod_date = sysdate where "
                           "task_file_guid = :g"),
            {{"s", state}, {"g", guid}});
    return {};
}

// delete_task_file_user_datas(ptask_file_guid, pid): marks the dossier's row deleted.
QJsonObject dsDeleteUserData(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("ptask_file_guid"));
    const qint64 id = integer(call.value("pid"));
    // The row is looked up with its dossier, so an id that belongs to another dossier is refused.
    // The update below can then go by the id alone. A row already marked is found as well, and
    // marking it again changes nothing.
    if (firstRow(db,
                 QStringLiteral("select 1 x from task_file_user_datas where task_file_user_data_id = :i and "
                                "task_file_guid = :g"),
                 {{"i", id}, {"g", guid}})
            .isEmpty())
        throw dsError(QStringLiteral("delete_task_file_user_datas: no such row of the dossier"));
    execute(db, QStringLiteral("update task_file_user_datas set deleted = 'y' where task_file_user_data_id = :i"),
            {{"i", id}});
    return {};
}

// get_user_data(kind, str, num, date, flag, dateformat, yes, no): the value of its
// kind as text ("0" text, "1" number, "2" date in the format, "3" switch as yes/no).
void dsUserDataText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The kind picks which argument is read, and the other values are ignored. A kind other than
    // 1, 2 or 3 is treated as text.
    const QString kind = argText(v[0]);
    QString out;
    bool isNull = false;
    if (kind == QLatin1String("1")) {
        // Null has to be asked for separately, because SQLite reads a null as the number 0 and an
        // empty value would show as "0". Fifteen significant digits hide the rounding of binary
        // fractions: 0.1 + 0.2 shows as 0.3.
        isNull = sqlite3_value_type(v[2]) == SQLITE_NULL;
        out = QString::number(sqlite3_value_double(v[2]), 'g', 15);
    } else if (kind == QLatin1String("2")) {
        // Only the day part is read, so a time after it does no harm. Text that is not a valid day
        // gives null.
        const QDate day = QDate::fromString(argText(v[3]).left(10), Qt::ISODate);
        isNull = !day.isValid();
        QString format = argText(v[5]);
        // Qt writes year and day in small letters, while MM is the month in both notations. With
        // the format "DD.MM.YYYY" the day 2024-03-05 gives "05.03.2024"; an empty format gives
        // "2024.03.05".
        format.replace(QLatin1String("YYYY"), QLatin1String("yyyy")).replace(QLatin1String("DD"), QLatin1String("dd"));
        out = day.toString(format.isEmpty() ? QStringLiteral("yyyy.MM.dd") : format);
    } else if (kind == QLatin1String("3")) {
        // A switch is never null: an empty or blank flag gives the "no" text, and any other
        // content gives the "yes" text.
        out = argText(v[4]).trimmed().isEmpty() ? argText(v[7]) : argText(v[6]);
    } else {
        isNull = sqlite3_value_type(v[1]) == SQLITE_NULL;
        out = argText(v[1]);
    }
    if (isNull) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = out.toUtf8();
    // SQLite must take its own copy, since the buffer is gone when this function returns. The
    // length is in bytes of UTF-8, not in characters.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void setupCrmDossiers(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("insert_task_file"), anyRightOf({"tasks"}), &dsInsert);
    db.registerProcedure(QStringLiteral("update_task_file"), anyRightOf({"tasks"}), &dsUpdate);
    db.registerProcedure(QStringLiteral("task_file_delete"), anyRightOf({"tasks"}), &dsDelete);
    db.registerProcedure(QStringLiteral("delete_task_file_user_datas"), anyRightOf({"tasks"}), &dsDeleteUserData);
    // The count of 8 must match the arguments that dsUserDataText reads, from v[0] to v[7]; with
    // fewer it would read past the end.
    registerSqlFunction(db.handle(), "GET_USER_DATA", 8, SQLITE_UTF8, nullptr, dsUserDataText);
}

const AreaRegistration crmDossiersArea("crm_dossiers", &setupCrmDossiers);

} // namespace

} // namespace qiro::server
