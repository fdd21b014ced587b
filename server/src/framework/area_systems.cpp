// The systems a server knows: "systems.get" lists them for the server manager window,
// "systems.get_global_conf_data" gives the global configuration of the workstations
// (systems to add, URLs that moved, URLs that are gone). Both work before the log-in:
// the server manager asks servers it is not connected to.

#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace {

using qiro::server::AppServer;
using qiro::server::beforeLogin;
using qiro::server::RpcContext;

// The rows of a query as objects keyed by column name; NULL columns are left out, so
// that the client's defaults apply.
QList<QJsonObject> selectRows(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    // When preparing fails SQLite leaves the statement null, so there is nothing to finalize
    // before the throw.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw qiro::server::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    QList<QJsonObject> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QJsonObject row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // The type is asked before the text is read, because reading a column as text may
            // convert it and the type is then no longer reliable.
            if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
                continue;
            // Every value becomes a string, so a numeric 5 reaches the client as "5". The pointer
            // belongs to SQLite and holds only until the next step, hence the copy into a QString
            // at once.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            row.insert(QString::fromUtf8(sqlite3_column_name(stmt, i)), QString::fromUtf8(text));
        }
        rows.append(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Carries on what selectRows began: a column that was NULL is missing from the row, reads as
// undefined and gives no member, where a plain insert would be less clear about the intent.
void copyIf(const QJsonObject &from, const char *column, QJsonObject &to, const char *member)
{
    const QJsonValue value = from.value(QLatin1String(column));
    if (!value.isUndefined())
        to.insert(QLatin1String(member), value);
}

// Turns a flat row into the nested form of the reply. instance and meta are present even when all
// their columns were NULL, as empty objects; the other members appear only when they have a value.
QJsonObject systemOf(const QJsonObject &row, bool withAvailability)
{
    QJsonObject instance;
    copyIf(row, "instance_url", instance, "url");
    copyIf(row, "instance_name", instance, "name");
    QJsonObject meta;
    copyIf(row, "meta_name", meta, "name");
    copyIf(row, "meta_description", meta, "description");
    copyIf(row, "meta_version", meta, "version");
    // Takes copies of the two objects, so they have to be filled before this line.
    QJsonObject system{{QStringLiteral("instance"), instance}, {QStringLiteral("meta"), meta}};
    copyIf(row, "source_url", system, "source_url");
    copyIf(row, "source_name", system, "source_name");
    // The two methods differ only here: the list for the server manager tells availability, the
    // global configuration gives the data version instead.
    if (withAvailability) {
        // Only the presence of the member counts.
        if (row.value(QLatin1String("available")).toString() == QLatin1String("Y"))
            system.insert(QStringLiteral("available"), true);
    } else {
        copyIf(row, "data_version", system, "data_version");
    }
    return system;
}

void setupSystems(AppServer &server)
{
    // Both handlers keep this raw handle, so the database has to stay open for as long as the
    // methods can be called.
    sqlite3 *db = server.database().handle();
    server.registerMethod(
        QStringLiteral("systems.get"), beforeLogin("the systems list the log-in dialog offers"),
        [db](RpcContext &, const QJsonArray &) {
            QJsonArray systems;
            for (const QJsonObject &row : selectRows(db, "SELECT * FROM known_system WHERE listed = 'Y' "
                                                         "ORDER BY system_id"))
                systems.append(systemOf(row, true));
            return QJsonValue(systems);
        });
    server.registerMethod(
        QStringLiteral("systems.get_global_conf_data"), beforeLogin("the installation settings the log-in dialog reads"),
        [db](RpcContext &, const QJsonArray &) {
            // These rows go out unchanged, so the column names in the query are the member names
            // the client reads; renaming one changes the reply.
            QJsonArray replace;
            for (const QJsonObject &row :
                 selectRows(db, "SELECT url_source, url_target FROM moved_system_url "
                                "ORDER BY sort_order"))
                replace.append(row);
            QJsonArray remove;
            for (const QJsonObject &row :
                 selectRows(db, "SELECT url FROM retired_system_url ORDER BY sort_order"))
                remove.append(row);
            // Chosen by global_conf and not by listed, so a system can be in one reply, in both or
            // in neither.
            QJsonArray systems;
            for (const QJsonObject &row : selectRows(db, "SELECT * FROM known_system WHERE global_conf = 'Y' "
                                                         "ORDER BY system_id"))
                systems.append(systemOf(row, false));
            return QJsonValue(QJsonObject{{QStringLiteral("urls_to_replace"), replace},
                                          {QStringLiteral("urls_to_delete"), remove},
                                          {QStringLiteral("systems"), systems}});
        });
}

} // namespace

const qiro::server::AreaRegistration systemsArea("systems", &setupSystems);
