// The administration area of the server: the change log of record changes (triggers
// the server makes at start for every logged table of `tables`, naming the session's
// user, site and workstation), and the SQL functions the change-log viewer's queries
// call.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// get_table_id(name): the table's id in `tables` (any letter case); null when unknown.
void admGetTableId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT table_id FROM tables WHERE upper(table_name) = upper(?1)", {argText(v[0])});
}

// mixlog_actor(kind): who the current request acts for, as the change log records it:
// 'user' the login name, 'site' the site code, 'contact' the user's person record,
// 'terminal' the workstation; null when not known.
void admMixlogActor(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const auto *db = static_cast<const Database *>(sqlite3_user_data(ctx));
    const Database::Actor &actor = db->actor();
    const QString kind = argText(v[0]).toLower();
    if (kind == QLatin1String("user")) {
        if (actor.userName.isEmpty()) {
            sqlite3_result_null(ctx);
            return;
        }
        const QByteArray utf8 = actor.userName.toUtf8();
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else if (kind == QLatin1String("site")) {
        scalarResult(ctx, "SELECT code FROM site WHERE site_id = ?1", {QString::number(actor.siteId)});
    } else if (kind == QLatin1String("contact")) {
        // A user's person record has the user's id.
        scalarResult(ctx, "SELECT cus_link_id FROM cus_link WHERE cus_link_id = ?1 AND ?1 > 0",
                        {QString::number(actor.userId)});
    } else if (kind == QLatin1String("terminal") && actor.terminalId > 0) {
        sqlite3_result_int64(ctx, actor.terminalId);
    } else {
        sqlite3_result_null(ctx);
    }
}

QString admQuoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The change text of one row: a line "COLUMN:old<>new" for every changed column of an
// update, "COLUMN:value" for every filled column of an insert, "COLUMN:old<>" for a
// delete; lines end with a line feed, the last one trimmed.
QString admChangeText(const QStringList &columns, const QString &action)
{
    QStringList parts;
    for (const QString &column : columns) {
        const QString c = admQuoted(column);
        const QString label = QLatin1Char('\'') + column + QStringLiteral(":'");
        if (action == QLatin1String("UPD"))
            parts << QStringLiteral("CASE WHEN OLD.%1 IS NOT NEW.%1 THEN %2 || coalesce(CAST(OLD.%1 AS TEXT), '') || "
                                    "'<>' || coalesce(CAST(NEW.%1 AS TEXT), '') || char(10) ELSE '' END")
                         .arg(c, label);
        else if (action == QLatin1String("INS"))
            parts << QStringLiteral("CASE WHEN NEW.%1 IS NOT NULL THEN %2 || CAST(NEW.%1 AS TEXT) || char(10) "
                                    "ELSE '' END")
                         .arg(c, label);
        else
            parts << QStringLiteral("CASE WHEN OLD.%1 IS NOT NULL THEN %2 || CAST(OLD.%1 AS TEXT) || '<>' || "
                                    "char(10) ELSE '' END")
                         .arg(c, label);
    }
    return QStringLiteral("rtrim(%1, char(10))").arg(parts.join(QStringLiteral(" || ")));
}

// (Re)makes the three triggers of a logged table; the table's current columns are logged.
void admInstallTriggers(Database &db, qint64 tableId, const QString &table, QString keyColumn,
                        const QString &guidColumn)
{
    QStringList key;
    const QStringList columns = db.tableColumns(table, &key);
    if (columns.isEmpty())
        return; // the table belongs to an area this server does not have
    if (keyColumn.isEmpty() && key.size() == 1)
        keyColumn = key.front();
    const QString base = QString::fromLatin1(ChangeLogTriggerPrefix) + table.toLower();
    for (const char *action : {"INS", "UPD", "DEL"}) {
        const QString act = QString::fromLatin1(action);
        const QString row = act == QLatin1String("DEL") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        const QString recordId =
            keyColumn.isEmpty() ? QStringLiteral("NULL") : row + QLatin1Char('.') + admQuoted(keyColumn);
        const QString recordGuid =
            guidColumn.isEmpty() ? QStringLiteral("NULL") : row + QLatin1Char('.') + admQuoted(guidColumn);
        const QString event = act == QLatin1String("INS")   ? QStringLiteral("INSERT")
                              : act == QLatin1String("UPD") ? QStringLiteral("UPDATE")
                                                            : QStringLiteral("DELETE");
        const QString name = admQuoted(base + QLatin1Char('_') + act.toLower());
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
        db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN "
                               "INSERT INTO mixed_log (table_id, record_id, record_guid, mixlog_chgdata, "
                               "mixlog_chgdate, mixlog_action, modify_user_name, modify_site_code, "
                               "ugyint_kontakt_id, terminal_id) "
                               "SELECT %4, %5, %6, x.chg, SYSDATE(), '%7', mixlog_actor('user'), "
                               "mixlog_actor('site'), mixlog_actor('contact'), mixlog_actor('terminal') "
                               "FROM (SELECT %8 AS chg) x WHERE x.chg <> ''; END")
                    .arg(name, event, admQuoted(table))
                    .arg(tableId)
                    .arg(recordId, recordGuid, act, admChangeText(columns, act)));
    }
}

void setupAdmin(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    sqlite3_create_function_v2(handle, "GET_TABLE_ID", 1, SQLITE_UTF8, nullptr, admGetTableId, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(handle, "MIXLOG_ACTOR", 1, SQLITE_UTF8, &db, admMixlogActor, nullptr, nullptr,
                               nullptr);
    for (const QJsonObject &r :
         select(db, QStringLiteral("select table_id, table_name, log_key_column, log_guid_column from tables "
                                   "where logged = 'y'")))
        admInstallTriggers(db, integer(r.value(QStringLiteral("table_id"))),
                           text(r.value(QStringLiteral("table_name"))),
                           text(r.value(QStringLiteral("log_key_column"))),
                           text(r.value(QStringLiteral("log_guid_column"))));
}

} // namespace

const AreaRegistration adminArea("admin", &setupAdmin);

} // namespace qiro::server
