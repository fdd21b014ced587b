// The administration area of the server: the change log of record changes (triggers
// the server makes at start for every logged table of `tables`, naming the session's
// user, site and workstation), and the system
// parameters editor's procedures and functions (writes checked for the right, the
// support role of read-only parameters and the value's type).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QHash>
#include <QStringList>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// mixlog_actor(kind): who the current request acts for, as the change log records it:
// 'user' the login name, 'site' the site code, 'contact' the user's person record,
// 'terminal' the workstation; null when not known. 'logged' is 0 while the server does
// its own upkeep at start, whose writes are no user's change.
void admMixlogActor(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The pointer is the one given at registration, so the Database must live as long as the
    // connection does. The actor is read anew at each call, so a trigger fired by a request's
    // write sees that request's user, site and terminal.
    const auto *db = static_cast<const Database *>(sqlite3_user_data(ctx));
    const Database::Actor &actor = db->actor();
    const QString kind = argText(v[0]).toLower();
    if (kind == QLatin1String("logged")) {
        // The triggers log a row only when this gives 1, so a write made while serverUpkeep is set
        // leaves no entry in mixed_log.
        sqlite3_result_int(ctx, actor.serverUpkeep ? 0 : 1);
    } else if (kind == QLatin1String("user")) {
        if (actor.userName.isEmpty()) {
            sqlite3_result_null(ctx);
            return;
        }
        // The byte array ends with this block, so SQLITE_TRANSIENT makes SQLite take its own copy
        // before the function returns.
        const QByteArray utf8 = actor.userName.toUtf8();
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else if (kind == QLatin1String("site")) {
        scalarResult(ctx, "SELECT code FROM site WHERE site_id = ?1", {QString::number(actor.siteId)});
    } else if (kind == QLatin1String("contact")) {
        // A user's person record has the user's id.
        scalarResult(ctx, "SELECT cus_link_id FROM cus_link WHERE cus_link_id = ?1 AND ?1 > 0",
                        {QString::number(actor.userId)});
    } else if (kind == QLatin1String("terminal") && actor.terminalId > 0) {
        // A terminal id of 0 or less does not reach this branch; it falls to the last one, as an
        // unknown kind does, and gives null.
        sqlite3_result_int64(ctx, actor.terminalId);
    } else {
        sqlite3_result_null(ctx);
    }
}

QString admQuoted(const QString &name)
{
    // A quote inside the name is doubled, as SQL wants it within a quoted identifier: a"b becomes
    // "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The change text of one row: a line "COLUMN:old<>new" for every changed column of an
// update, "COLUMN:value" for every filled column of an insert, "COLUMN:old<>" for a
// delete; lines end with a line feed, the last one trimmed.
QString admChangeText(const QString &table, const QStringList &columns, const QString &action)
{
    // What is built here is an SQL expression, not the text itself: one CASE for each column,
    // joined with ||, which the trigger evaluates for the row it fires on. An update that turns A
    // from 1 to 2 and B from null to 5 gives "A:1<>2", a line feed and "B:<>5"; unchanged columns
    // give an empty string.
    QStringList parts;
    for (const QString &column : columns) {
        const QString c = admQuoted(column);
        const QString label = QLatin1Char('\'') + column + QStringLiteral(":'");
        // A secret is logged as the mask: a secret's column, or the value of a secret
        // system parameter (named by its code).
        const bool parameterValue = table.compare(QLatin1String("system_params"), Qt::CaseInsensitive) == 0 &&
                                    column.compare(QLatin1String("str_value"), Qt::CaseInsensitive) == 0;
        // The first argument of secret_masked is the name the value goes by. For
        // system_params.str_value that is the row's own CODE, read when the trigger fires, because
        // one column holds the values of many parameters; for other columns it is the column's
        // name as a literal.
        const auto value = [&](const char *row) {
            const QString name = parameterValue ? QStringLiteral("%1.\"CODE\"").arg(QLatin1String(row))
                                                : QLatin1Char('\'') + column + QLatin1Char('\'');
            return QStringLiteral("secret_masked(%1, CAST(%2.%3 AS TEXT))").arg(name, QLatin1String(row), c);
        };
        // IS NOT compares nulls as values; with <> a change from null or to null would count as no
        // change. The coalesce calls are needed because || with a null gives null, and one such
        // part would wipe out the text of the whole row. The other two actions test for null first
        // and so go without them.
        if (action == QLatin1String("UPD"))
            parts << QStringLiteral("CASE WHEN OLD.%1 IS NOT NEW.%1 THEN %2 || coalesce(%3, '') || "
                                    "'<>' || coalesce(%4, '') || char(10) ELSE '' END")
                         .arg(c, label, value("OLD"), value("NEW"));
        else if (action == QLatin1String("INS"))
            parts << QStringLiteral("CASE WHEN NEW.%1 IS NOT NULL THEN %2 || %3 || char(10) "
                                    "ELSE '' END")
                         .arg(c, label, value("NEW"));
        else
            parts << QStringLiteral("CASE WHEN OLD.%1 IS NOT NULL THEN %2 || %3 || '<>' || "
                                    "char(10) ELSE '' END")
                         .arg(c, label, value("OLD"));
    }
    // The trim takes off the line feed of the last part. If no column changed the whole expression
    // is an empty string, which the trigger takes as nothing to log.
    return QStringLiteral("rtrim(%1, char(10))").arg(parts.join(QStringLiteral(" || ")));
}

// (Re)makes the three triggers of a logged table; the table's current columns are logged.
// `installed`: the change-log triggers the database has, by name, with their SQL.
void admInstallTriggers(Database &db, qint64 tableId, const QString &table, QString keyColumn,
                        const QString &guidColumn, const QHash<QString, QString> &installed)
{
    // The key column named in the tables row goes first; the table's own key stands in only if it
    // is a single column. With a key of several columns and none named, record_id is logged as
    // null.
    QStringList key;
    const QStringList columns = db.tableColumns(table, &key);
    if (columns.isEmpty())
        return; // the table belongs to an area this server does not have
    if (keyColumn.isEmpty() && key.size() == 1)
        keyColumn = key.front();
    const QString base = QString::fromLatin1(ChangeLogTriggerPrefix) + table.toLower();
    for (const char *action : {"INS", "UPD", "DEL"}) {
        const QString act = QString::fromLatin1(action);
        // In SQLite an insert trigger has only NEW and a delete trigger only OLD. An update has
        // both, and NEW is used, so a row whose key changes is logged under its new key.
        const QString row = act == QLatin1String("DEL") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        const QString recordId =
            keyColumn.isEmpty() ? QStringLiteral("NULL") : row + QLatin1Char('.') + admQuoted(keyColumn);
        const QString recordGuid =
            guidColumn.isEmpty() ? QStringLiteral("NULL") : row + QLatin1Char('.') + admQuoted(guidColumn);
        const QString event = act == QLatin1String("INS")   ? QStringLiteral("INSERT")
                              : act == QLatin1String("UPD") ? QStringLiteral("UPDATE")
                                                            : QStringLiteral("DELETE");
        // The unquoted name is kept for the lookup in `installed`, whose keys are names as
        // sqlite_master holds them; the quoted one is for the SQL.
        const QString plainName = base + QLatin1Char('_') + act.toLower();
        const QString name = admQuoted(plainName);
        // The inner SELECT names the change text once, so that it can be both stored and tested
        // for being empty. The arg calls depend on their order: the first fills %1 to %3, the
        // single one takes the lowest place left, %4, and the last fills %5 to %8. The finished
        // statement is compared literally with the stored one, so a change of its wording makes
        // the triggers of every logged table anew at the next start.
        const QString create =
            QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN "
                           "INSERT INTO mixed_log (table_id, record_id, record_guid, mixlog_chgdata, "
                           "mixlog_chgdate, mixlog_action, modify_user_name, modify_site_code, "
                           "ugyint_kontakt_id, terminal_id) "
                           "SELECT %4, %5, %6, x.chg, SYSDATE(), '%7', mixlog_actor('user'), "
                           "mixlog_actor('site'), mixlog_actor('contact'), mixlog_actor('terminal') "
                           "FROM (SELECT %8 AS chg) x WHERE x.chg <> '' AND mixlog_actor('logged') = 1; END")
                .arg(name, event, admQuoted(table))
                .arg(tableId)
                .arg(recordId, recordGuid, act, admChangeText(table, columns, act));
        // Every start makes the triggers again for the tables' current columns; one that is
        // already the same stays (dropping and making them all again cost a quarter of a start).
        if (installed.value(plainName) == create)
            continue;
        // A trigger of the same name but with other SQL, for instance after a column was added,
        // has to go first, since CREATE TRIGGER fails on a name already taken.
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
        db.exec(create);
    }
}

// --- System parameters ----------------------------------------------------------------

bool admSupportLevel1(Database &db, qint64 userId)
{
    noteRightAsked();
    return text(firstRow(db, QStringLiteral("select is_user_support_level_1 s from usr_data where user_id = :u"),
                         {{"u", userId}})
                    .value(QStringLiteral("s")))
               .compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// Whether the parameter belongs to the accounting groups ("konyveles" or the fixed assets'
// "targyi" at the top of its chain): the accounting switches window changes those with
// its own right.
bool admAccountingParam(Database &db, qint64 paramId)
{
    // The query climbs from the parameter through ref_id and looks only at the row without a
    // parent. With parameter 30 under 12 and 12 under 3, it visits 30, 12 and 3 and tests the code
    // of 3. The counter ends the climb after 50 steps, because union all would otherwise follow a
    // circle of references forever; such a circle has no top and gives false.
    return !select(db,
                   QStringLiteral("with recursive up(id, ref, code, n) as (select param_id, ref_id, code, 0 from "
                                  "system_params where param_id = :id union all select p.param_id, p.ref_id, p.code, "
                                  "up.n + 1 from system_params p join up on p.param_id = up.ref where up.n < 50) "
                                  "select 1 x from up where ref is null and code in ('konyveles', 'targyi')"),
                   {{"id", paramId}})
                .isEmpty();
}

// The parameter of a write, after the checks every write makes: the right (or the
// support role), the support role for a read-only parameter, and a value of its type.
QJsonObject admWritableParam(Database &db, const ProcedureCall &call, const QJsonObject &param)
{
    // The callers read the row themselves and pass it in, so an empty object means that no
    // parameter matched what the call named.
    if (param.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20110: unknown system parameter \"%1\"")
                                .arg(text(call.value("pcode"))),
                            -20110);
    // The role is read once, as it decides twice: it stands in for the right here and lifts the
    // read-only lock below. The climb to the accounting groups is made only for a user who has
    // neither the role nor the system_params right.
    const bool support = admSupportLevel1(db, call.userId);
    if (!support && !userHasRight(db, call.userId, QStringLiteral("system_params")) &&
        !(admAccountingParam(db, integer(param.value(QStringLiteral("param_id")))) &&
          userHasRight(db, call.userId, QStringLiteral("konyvfunc_rendszkapcs_edit"))))
        refuseMissingRight(db, QStringList{QStringLiteral("system_params")});
    // This comes on top of the right: a user who holds system_params but not the support role
    // passes the check above and is still stopped here for a read-only parameter.
    if (isSet(param.value(QStringLiteral("readonly"))) && !support)
        throw SecurityError(QStringLiteral("Access denied: the parameter %1 is changed only by first-level support")
                                .arg(text(param.value(QStringLiteral("code")))),
                            -20403);
    // Only the first letter of the type counts, in either case. A row without a type is a group
    // heading and takes no value.
    const QString type = text(param.value(QStringLiteral("params_type"))).left(1).toUpper();
    const QJsonValue flag = call.value("pflag");
    const QJsonValue number = call.value("pnum_value");
    // The lambda only builds the exception; each place throws it itself, so every refusal carries
    // the same code and names the parameter.
    auto refuse = [&](const QString &why) {
        return DatabaseError(QStringLiteral("ORA-20112: %1 (%2)").arg(why, text(param.value(QStringLiteral("code")))),
                             -20112);
    };
    if (type.isEmpty())
        throw refuse(QStringLiteral("a group of parameters has no value"));
    // "Y" passes as well as "y"; both writers then store a lower-case "y" for a flag that is set,
    // so the column holds one spelling.
    if (type == QLatin1String("F") && isSet(flag) && text(flag).toLower() != QLatin1String("y"))
        throw refuse(QStringLiteral("a flag is \"y\" or empty"));
    // This holds for every type, not just the numeric ones. A JSON number passes at once; a text
    // has to parse as a number with a decimal point, so "1.5" is accepted and "1,5" is refused
    // whatever the user's locale.
    if (isSet(number)) {
        bool numeric = number.isDouble();
        if (!numeric)
            text(number).toDouble(&numeric);
        if (!numeric)
            throw refuse(QStringLiteral("the value is not a number"));
    }
    return param;
}

// Writes the general value of a parameter and, if a description came with the call, its name in
// one language. The checks run before the first write, so a refused call changes neither.
QJsonObject admUpdateSystemParams(Database &db, const ProcedureCall &call)
{
    // With an id, both id and code must match: an id sent with the code of another parameter finds
    // no row and is refused as unknown. With id 0 the code alone decides.
    const QJsonObject param =
        admWritableParam(db, call,
                         // Without an id the code names the parameter (the planners store their settings so).
                         firstRow(db, QStringLiteral("select * from system_params where (:id = 0 or param_id = :id) "
                                                     "and code = :c"),
                                  {{"id", integer(call.value("pid"))}, {"c", text(call.value("pcode"))}}));
    // All three values are written every time, and one that is not set in the call becomes null. A
    // caller that means to change only the number must therefore send the flag and the text along,
    // or they are cleared.
    execute(db,
            QStringLiteral("update system_params set flag = :f, str_value = :s, num_value = :n where param_id = :id"),
            {{"f", isSet(call.value("pflag")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"s", isSet(call.value("pstr_value")) ? call.value("pstr_value") : QJsonValue()},
             {"n", isSet(call.value("pnum_value")) ? call.value("pnum_value") : QJsonValue()},
             {"id", integer(param.value(QStringLiteral("param_id")))}});
    // An edited name is kept in the language it was edited in.
    const QString description = text(call.value("pdesc")).trimmed();
    // An empty description leaves the stored name as it is; a name cannot be erased this way.
    if (!description.isEmpty()) {
        const qint64 id = integer(param.value(QStringLiteral("param_id")));
        const qint64 language = qMax<qint64>(1, integer(call.value("plang")));
        const Binds name{{"id", id}, {"l", language}, {"d", description}};
        // If paramsname already gives this text for the language, nothing is written, so saving a
        // parameter with its name untouched leaves params_name alone.
        if (select(db, QStringLiteral("select 1 x from dual where paramsname('SYSTEM_PARAMS', :l, :id) = :d"), name)
                .isEmpty()) {
            // The old row goes before the new one is inserted, so one name per language remains.
            // upper() also catches rows whose table_id was written in other letter case.
            execute(db,
                    QStringLiteral("delete from params_name where upper(table_id) = 'SYSTEM_PARAMS' and lang_id = :l "
                                   "and record_id = :id"),
                    {{"id", id}, {"l", language}});
            execute(db,
                    QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                   "('SYSTEM_PARAMS', :l, :id, :d)"),
                    name);
        }
    }
    return {};
}

// A value for a brand, a site or a brand at a site; -20111 when the parameter does not
// vary that way or the brand is not sold at the site.
QJsonObject admWriteParamBrand(Database &db, const ProcedureCall &call)
{
    const QJsonObject param = admWritableParam(
        db, call,
        firstRow(db, QStringLiteral("select * from system_params where code = :c"), {{"c", text(call.value("pcode"))}}));
    // Zero stands for "not given", and a negative id is taken as zero too. Brand 3 with site 0 is
    // the value of brand 3 at all sites; brand 0 with site 7 is the value of site 7 for all
    // brands.
    const qint64 brand = qMax<qint64>(0, integer(call.value("pBRAND_ID")));
    const qint64 site = qMax<qint64>(0, integer(call.value("pSITE_ID")));
    // Both ids at zero would mean the general value, which lives in system_params and is written
    // by the other procedure. A parameter marked all_brand takes no brand and one marked all_site
    // no site. The site_brand table is asked only if both ids are given and nothing before has
    // already refused the pair.
    const bool contradicting =
        (brand == 0 && site == 0) || (brand > 0 && isSet(param.value(QStringLiteral("all_brand")))) ||
        (site > 0 && isSet(param.value(QStringLiteral("all_site")))) ||
        (brand > 0 && site > 0 &&
         select(db, QStringLiteral("select 1 x from site_brand where site_id = :s and brand_id = :b"),
                {{"s", site}, {"b", brand}})
             .isEmpty());
    if (contradicting)
        throw DatabaseError(QStringLiteral("ORA-20111: Ellentmondó adatok (Telephely, Márka)"), -20111);
    const Binds values{{"id", integer(param.value(QStringLiteral("param_id")))},
                       {"b", brand},
                       {"s", site},
                       {"f", isSet(call.value("pflag")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                       {"n", isSet(call.value("pnum_value")) ? call.value("pnum_value") : QJsonValue()},
                       {"v", isSet(call.value("pstr_value")) ? call.value("pstr_value") : QJsonValue()}};
    // The row is looked up to choose between update and insert, which keeps one row for each
    // parameter, brand and site. The lookup works with plain equality because an id that was not
    // given is stored as 0, not as null.
    const bool exists = !select(db,
                                QStringLiteral("select 1 x from system_params_brand where param_id = :id and "
                                               "brand_id = :b and site_id = :s"),
                                {{"id", integer(param.value(QStringLiteral("param_id")))}, {"b", brand}, {"s", site}})
                             .isEmpty();
    execute(db,
            exists ? QStringLiteral("update system_params_brand set flag = :f, num_value = :n, str_value = :v "
                                    "where param_id = :id and brand_id = :b and site_id = :s")
                   : QStringLiteral("insert into system_params_brand (param_id, brand_id, site_id, flag, num_value, "
                                    "str_value) values (:id, :b, :s, :f, :n, :v)"),
            values);
    return {};
}

// system_param_value(param id, code, type, brand id, site id, all_brand, sql_str, keyfield,
// all_site): the value of the general row (no brand and site) or of the brand/site row as
// the editor lists it: "Igen"/"Nem" for a flag, the partner's name, the list text of a
// chosen key, else the stored value.
void admSystemParamValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The function reads through the connection that is running the calling query, so it sees that
    // connection's own uncommitted changes.
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    const QString paramId = argText(v[0]);
    const QString type = argText(v[2]).left(1).toUpper();
    // Only two SQL nulls mean the general row. A zero is a value here: brand 0 with site 7 is
    // looked up in system_params_brand, where the brand writer stores it in just that form.
    const bool general = sqlite3_value_type(v[3]) == SQLITE_NULL && sqlite3_value_type(v[4]) == SQLITE_NULL;
    // Gives false both when the statement cannot be prepared and when there is no such row; the
    // function then returns null. The texts are copied out before the statement is finalized, as
    // SQLite's column pointers end with it.
    auto readRow = [&](QString &flag, QString &num, QString &str, bool &numNull) {
        sqlite3_stmt *stmt = nullptr;
        const char *sql = general ? "SELECT flag, num_value, str_value FROM system_params WHERE param_id = ?1"
                                  : "SELECT flag, num_value, str_value FROM system_params_brand WHERE param_id = ?1 "
                                    "AND brand_id = ?2 AND site_id = ?3";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        sqlite3_bind_text(stmt, 1, paramId.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        if (!general) {
            sqlite3_bind_int64(stmt, 2, sqlite3_value_int64(v[3]));
            sqlite3_bind_int64(stmt, 3, sqlite3_value_int64(v[4]));
        }
        const bool found = sqlite3_step(stmt) == SQLITE_ROW;
        if (found) {
            auto col = [stmt](int i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                return t ? QString::fromUtf8(t) : QString();
            };
            flag = col(0);
            num = col(1);
            str = col(2);
            numNull = sqlite3_column_type(stmt, 1) == SQLITE_NULL;
        }
        sqlite3_finalize(stmt);
        return found;
    };
    QString flag, num, str;
    bool numNull = true;
    if (!readRow(flag, num, str, numNull)) {
        sqlite3_result_null(ctx);
        return;
    }
    // A null QString stands for a null column and goes back as SQL null, while an empty text stays
    // an empty text. The check has to be isNull: isEmpty would make the two the same.
    auto result = [ctx](const QString &text) {
        if (text.isNull()) {
            sqlite3_result_null(ctx);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    const QString sqlStr = argText(v[6]);
    const QString keyField = argText(v[7]);
    if (type == QLatin1String("F"))
        return result(flag.isEmpty() ? QStringLiteral("Nem") : QStringLiteral("Igen"));
    // For this type the number is a customer's id and the answer looks like "Name (12)". Without a
    // number the type falls through to the general path, where the missing value comes back as
    // null.
    if (type == QLatin1String("E") && !numNull)
        return scalarResult(ctx, "SELECT cus_name || ' (' || cus_id || ')' FROM customer WHERE cus_id = ?1", {num});
    // Type S takes its value from the text column, all types left at this point from the number
    // column.
    const QString value = type == QLatin1String("S") ? str : num;
    if (value.isEmpty() || sqlStr.isEmpty() || keyField.isEmpty())
        return result(value);
    // The list text of the chosen key: the list runs with the language, brand and site
    // of the row; a list that does not run shows the key.
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sqlStr.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return result(value);
    // The list's parameters are recognised by a part of their name, in any letter case, so
    // :lang_id and :P_LANG both get language 1. A brand or site that is null or not above zero is
    // left unbound, and SQLite reads an unbound parameter as null; the same goes for a parameter
    // of any other name. SQLite counts parameters from 1.
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(stmt, i)).toLower();
        if (name.contains(QLatin1String("lang")))
            sqlite3_bind_int(stmt, i, 1);
        else if (name.contains(QLatin1String("brand")) && sqlite3_value_int64(v[3]) > 0)
            sqlite3_bind_int64(stmt, i, sqlite3_value_int64(v[3]));
        else if (name.contains(QLatin1String("site")) && sqlite3_value_int64(v[4]) > 0)
            sqlite3_bind_int64(stmt, i, sqlite3_value_int64(v[4]));
    }
    QString shown = value;
    // The function's arguments carry the key column but not the column to show, so that one is
    // read from the parameter's row.
    const QString listField = [&] {
        sqlite3_stmt *q = nullptr;
        QString out;
        if (sqlite3_prepare_v2(db, "SELECT listfield FROM system_params WHERE param_id = ?1", -1, &q, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(q, 1, paramId.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0))
                out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
        }
        sqlite3_finalize(q);
        return out;
    }();
    // Both columns are looked for by name in the list's result, in any letter case. If either
    // stays at -1 the loop below does not run a single step and the stored key is shown.
    int keyColumn = -1, listColumn = -1;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        if (name.compare(keyField, Qt::CaseInsensitive) == 0)
            keyColumn = i;
        if (name.compare(listField, Qt::CaseInsensitive) == 0)
            listColumn = i;
    }
    while (keyColumn >= 0 && listColumn >= 0 && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(stmt, keyColumn));
        const QString keyText = key ? QString::fromUtf8(key) : QString();
        // Texts are compared first, then numbers, because the same key can be written in two ways:
        // a stored real number 5 reads as "5.0", an integer key of the list as "5". As texts they
        // differ, as numbers both are 5. The first match ends the search.
        bool keyNumeric = false, valueNumeric = false;
        const double keyNumber = keyText.toDouble(&keyNumeric);
        const double valueNumber = value.toDouble(&valueNumeric);
        if (keyText == value || (keyNumeric && valueNumeric && keyNumber == valueNumber)) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, listColumn));
            shown = t ? QString::fromUtf8(t) : QString();
            break;
        }
    }
    sqlite3_finalize(stmt);
    result(shown);
}

// PARAMS_NAME_RENDER: the names and notes of the master data in the source language
// become those of the target language where the target has none (or an empty one);
// translations already made are kept.
QJsonObject admParamsNameRender(Database &db, const ProcedureCall &call)
{
    const qint64 from = integer(call.value("pSOURCE_LANGUAGE_ID"));
    const qint64 to = integer(call.value("pTARGET_LANGUAGE_ID"));
    // Both languages must exist; this is checked before the right, so a wrong id is reported as
    // such even to a user who may not translate.
    auto known = [&db](qint64 id) {
        return !select(db, QStringLiteral("select 1 x from language where lang_id = :l"), {{"l", id}}).isEmpty();
    };
    if (!known(from) || !known(to))
        throw DatabaseError(QStringLiteral("ORA-20113: unknown language (%1, %2)").arg(from).arg(to), -20113);
    requireTranslatorOf(db, call.userId, to);
    // With one language for both, the delete below would find each blank row to be its own source
    // and remove it, and the insert would bring nothing back. The return comes after the check of
    // the right, so that is asked for in this case too.
    if (from == to)
        return {};
    // Blank target rows go first, because the insert skips every record that has a target row,
    // blank or not. Only those with a counterpart in the source language are removed; their memo
    // goes with them and is replaced by the source's. The ids are compared with IS, since = never
    // matches two nulls and a record that lacks record_id or record_guid would be missed.
    execute(db,
            QStringLiteral("delete from params_name where lang_id = :t and nullif(trim(description), '') is null "
                           "and exists (select 1 from params_name s where s.lang_id = :f "
                           "and s.table_id = params_name.table_id and s.record_id is params_name.record_id "
                           "and s.record_guid is params_name.record_guid)"),
            {{"t", to}, {"f", from}});
    // Copies only what the target still lacks, so a second run with unchanged data adds nothing.
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, record_guid, description, memo) "
                           "select s.table_id, :t, s.record_id, s.record_guid, s.description, s.memo "
                           "from params_name s where s.lang_id = :f and not exists (select 1 from params_name d "
                           "where d.lang_id = :t and d.table_id = s.table_id and d.record_id is s.record_id "
                           "and d.record_guid is s.record_guid)"),
            {{"t", to}, {"f", from}});
    return {};
}

// --- Terminals -------------------------------------------------------------------------

void admTerminalRight(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("terminal_install")))
        refuseMissingRight(db, QStringList{QStringLiteral("terminal_install")});
}

// Gives back the terminal's id once it is known to exist. The name of the argument is passed in
// because the procedures spell it differently: "pid", "pterminal_id", "pTERMINAL_ID".
qint64 admLiveTerminal(Database &db, const ProcedureCall &call, const char *param)
{
    const qint64 id = integer(call.value(param));
    if (firstRow(db, QStringLiteral("select 1 x from terminal where terminal_id = :t"), {{"t", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20150: unknown terminal (%1)").arg(id), -20150);
    return id;
}

// UPDATE_TERMINAL: the workplace settings; the identity (computer, user, address) is
// the terminal's own and stays as the computer reported it.
QJsonObject admUpdateTerminal(Database &db, const ProcedureCall &call)
{
    admTerminalRight(db, call);
    const qint64 id = admLiveTerminal(db, call, "pid");
    // Pairs each argument of the call with the column it sets. The column names in the SQL come
    // from this list and the call supplies only bound values, so a new setting needs just one more
    // pair here.
    static const struct
    {
        const char *param;
        const char *column;
    } map[] = {{"pmemo", "terminal_memo"},
               {"pcan_import", "can_import"},
               {"PIMPORT_PORT_QIRO2", "terminal_pcomm_port_qiro2"},
               {"PIMPORT_PORT_BOOK", "terminal_pcomm_port_book"},
               {"ppcomm_port", "rfid_pcomm_port"},
               {"pweekends", "calendar_weekends"},
               {"pworktimecolor", "worktimecolor"},
               {"pworktime_all_color", "worktime_all_color"},
               {"pfreetimecolor", "freetimecolor"},
               {"pinworkcolor", "inworkcolor"},
               {"preservedcolor", "reservedcolor"},
               {"pitemcolor", "itemcolor"},
               {"pwkfcolor", "wkfcolor"},
               {"ptimescale", "calendar_time_scale"},
               {"pfirstdayofweek", "firstdayofweek"},
               {"pstarttime", "starttime"},
               {"pendtime", "endtime"},
               {"pbaudrate", "rfid_baud_rate"},
               {"prf_id_length", "rfid_length"},
               {"prf_id_total_length", "rfid_total_length"},
               {"prf_id_data_position", "rfid_data_position"},
               {"pBANK_TERMINAL", "bank_terminal_installed"},
               {"pZCFM_display_name", "zcfm_display_name"},
               {"pZCFM_place_num", "zcfm_place_num"},
               {"pZCFM_display_id", "zcfm_display_id"},
               {"pDIGIT_SIGN_TOOL_USAGE_ENABLED", "digit_sign_tool_usage_enabled"},
               {"pDIGIT_SIGN_TOOL_NEVER_PROMPT", "digit_sign_tool_never_prompt"},
               {"DIGIT_SIGN_TOOL_DIM_X", "digit_sign_tool_dim_x"},
               {"DIGIT_SIGN_TOOL_DIM_Y", "digit_sign_tool_dim_y"}};
    QStringList sets;
    QJsonArray binds;
    // Every column of the list is set on each call, and an argument that is missing becomes null,
    // so the caller has to send all the settings and not just the changed ones. The column's name
    // serves as the bind's name too, as in "can_import = :can_import"; no column in the list is
    // called "id", which leaves that name free for the terminal.
    for (const auto &m : map) {
        const QJsonValue v = call.value(m.param);
        sets << QStringLiteral("%1 = :%1").arg(QLatin1String(m.column));
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(m.column)},
                                 {QStringLiteral("value"), isSet(v) ? v : QJsonValue()}});
    }
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("id")}, {QStringLiteral("value"), id}});
    db.executeSql(QStringLiteral("update terminal set %1 where terminal_id = :id").arg(sets.join(QStringLiteral(", "))),
                  binds);
    return {};
}

// INSERT_TERMINAL_PRINTER: the printer of a document type (and prefix) on a terminal. A
// printer the system does not know yet (one of the computer's own) comes by its name.
QJsonObject admInsertTerminalPrinter(Database &db, const ProcedureCall &call)
{
    admTerminalRight(db, call);
    const qint64 terminal = admLiveTerminal(db, call, "pterminal_id");
    qint64 printer = integer(call.value("pprinter_id"));
    const QString name = text(call.value("pprinter_name")).trimmed();
    // The name counts only if no positive id was sent. The insert adds the printer if the name is
    // new, and the lookup after it finds the row in both cases, so two terminals that send the
    // same name share one printer.
    if (printer <= 0 && !name.isEmpty()) {
        execute(db, QStringLiteral("insert into printers (printer_name) select :n where not exists "
                                   "(select 1 from printers where printer_name = :n)"),
                {{"n", name}});
        printer = integer(firstRow(db, QStringLiteral("select printer_id from printers where printer_name = :n"),
                                   {{"n", name}})
                              .value(QStringLiteral("printer_id")));
    }
    // Catches an id that does not exist as well as a call with neither id nor name, where the id
    // is still 0 or less.
    if (firstRow(db, QStringLiteral("select 1 x from printers where printer_id = :p"), {{"p", printer}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20151: unknown printer"), -20151);
    const qint64 prefix = qMax<qint64>(0, integer(call.value("pprefix_id")));
    // A terminal has one printer for a document type and prefix. A second one is refused here
    // under the number and wording of a unique key violation; to change the printer, the old row
    // has to be deleted first.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from terminal_printer where terminal_id = :t and bizt_id = :b and "
                                 "prefix_id = :p"),
                  {{"t", terminal}, {"b", integer(call.value("pbizt_id"))}, {"p", prefix}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-00001: unique constraint (TERMINAL_PRINTER_PK) violated"), -1);
    execute(db,
            QStringLiteral("insert into terminal_printer (terminal_id, bizt_id, prefix_id, printer_id) "
                           "values (:t, :b, :p, :pr)"),
            {{"t", terminal}, {"b", integer(call.value("pbizt_id"))}, {"p", prefix}, {"pr", printer}});
    return {};
}

// The prefix is brought to 0 or above just as in the insert, otherwise a row stored under 0 would
// not be found for a negative prefix. A combination that does not exist deletes nothing and is no
// error.
QJsonObject admDeleteTerminalPrinter(Database &db, const ProcedureCall &call)
{
    admTerminalRight(db, call);
    execute(db,
            QStringLiteral("delete from terminal_printer where terminal_id = :t and bizt_id = :b and prefix_id = :p"),
            {{"t", integer(call.value("pterminal_id"))},
             {"b", integer(call.value("pbizt_id"))},
             {"p", qMax<qint64>(0, integer(call.value("pprefix_id")))}});
    return {};
}

// The insert selects from zcfm_service_type, so an unknown service type adds no row and raises no
// error, unlike an unknown terminal, which is refused. A pair that breaks a unique key of the
// table is skipped in the same quiet way.
QJsonObject admInsertTerminalZcfmService(Database &db, const ProcedureCall &call)
{
    admTerminalRight(db, call);
    const qint64 terminal = admLiveTerminal(db, call, "pTERMINAL_ID");
    execute(db,
            QStringLiteral("insert or ignore into terminal_zcfm_service (terminal_id, service_type_id) "
                           "select :t, service_type_id from zcfm_service_type where service_type_id = :s"),
            {{"t", terminal}, {"s", integer(call.value("pSERVICE_TYPE_ID"))}});
    return {};
}

// Neither the terminal nor the service is looked up first: a pair that is not there leaves the
// table as it was and the call succeeds.
QJsonObject admDeleteTerminalZcfmService(Database &db, const ProcedureCall &call)
{
    admTerminalRight(db, call);
    execute(db, QStringLiteral("delete from terminal_zcfm_service where terminal_id = :t and service_type_id = :s"),
            {{"t", integer(call.value("pTERMINAL_ID"))}, {"s", integer(call.value("pSERVICE_TYPE_ID"))}});
    return {};
}

// Registers the SQL functions and procedures, then brings the change-log triggers up to date. The
// triggers call mixlog_actor whenever they fire, so the function has to be on the connection
// before a logged table is written; without it the write itself would fail.
void setupAdmin(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // The address of the database goes along as the function's user data, which is where
    // admMixlogActor finds the current actor. The argument count is part of the registration:
    // SQLite refuses a call with any other number.
    registerSqlFunction(handle, "MIXLOG_ACTOR", 1, SQLITE_UTF8, &db, admMixlogActor);
    registerSqlFunction(handle, "SYSTEM_PARAM_VALUE", 9, SQLITE_UTF8, nullptr, admSystemParamValue);
    // The texts given to byData describe who may call; the checks themselves are made inside the
    // procedures, so the two have to be changed together.
    db.registerProcedure(QStringLiteral("UPDATE_SYSTEM_PARAMS"), byData("the parameter's kind: first-level support, the system parameters' right, or for an accounting parameter the accounting settings' right; a support-only parameter by first-level support alone", {"system_params", "konyvfunc_rendszkapcs_edit"}), admUpdateSystemParams);
    db.registerProcedure(QStringLiteral("WRITE_SYSPARAM_PARAMS_BRAND"), byData("the parameter's kind, as UPDATE_SYSTEM_PARAMS: first-level support, the system parameters' right, or for an accounting parameter the accounting settings' right", {"system_params", "konyvfunc_rendszkapcs_edit"}), admWriteParamBrand);
    db.registerProcedure(QStringLiteral("PARAMS_NAME_RENDER"), byData("the translator's right to the target language (corrix_right)"), admParamsNameRender);
    db.registerProcedure(QStringLiteral("UPDATE_TERMINAL"), byData("the terminals' installation right", {"terminal_install"}), admUpdateTerminal);
    db.registerProcedure(QStringLiteral("INSERT_TERMINAL_PRINTER"), byData("the terminals' installation right", {"terminal_install"}), admInsertTerminalPrinter);
    db.registerProcedure(QStringLiteral("DELETE_TERMINAL_PRINTER"), byData("the terminals' installation right", {"terminal_install"}), admDeleteTerminalPrinter);
    db.registerProcedure(QStringLiteral("INSERT_TERMINAL_ZCFM_SERVICE"), byData("the terminals' installation right", {"terminal_install"}), admInsertTerminalZcfmService);
    db.registerProcedure(QStringLiteral("DELETE_TERMINAL_ZCFM_SERVICE"), byData("the terminals' installation right", {"terminal_install"}), admDeleteTerminalZcfmService);
    // The triggers there are, read at once: asking sqlite_master for each by its name
    // reads the whole table every time.
    QHash<QString, QString> installed;
    // The pattern only narrows the rows read; admInstallTriggers looks its triggers up by their
    // exact names.
    for (const QJsonObject &r :
         select(db, QStringLiteral("select name, sql from sqlite_master where type = 'trigger' and name like :p"),
                {{"p", QString::fromLatin1(ChangeLogTriggerPrefix) + QLatin1Char('%')}}))
        installed.insert(text(r.value(QStringLiteral("name"))), text(r.value(QStringLiteral("sql"))));
    // Only tables marked with a lower-case 'y' get triggers. The key and guid columns named in the
    // row may be empty, in which case admInstallTriggers uses a single-column key or logs null.
    for (const QJsonObject &r :
         select(db, QStringLiteral("select table_id, table_name, log_key_column, log_guid_column from tables "
                                   "where logged = 'y'")))
        admInstallTriggers(db, integer(r.value(QStringLiteral("table_id"))),
                           text(r.value(QStringLiteral("table_name"))),
                           text(r.value(QStringLiteral("log_key_column"))),
                           text(r.value(QStringLiteral("log_guid_column"))), installed);
}

} // namespace

// setupAdmin has internal linkage and is named nowhere else here, so this object is its one way
// out of the file. It is built during static initialisation, before there is a server to work on,
// and therefore takes the function's address instead of calling it.
const AreaRegistration adminArea("admin", &setupAdmin);

} // namespace qiro::server
