// Attachments: writing an attachment row (the client packs the archive into the
// central folder itself; the server keeps the row), counting the attachments of a
// record, and the central folder of an installation that names none.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QDir>

#include <sqlite3.h>
#include <QRegularExpression>

namespace qiro::server {

namespace {

// The columns the client may write; the key, the writer, the time and the deleted
// flag are the server's.
const QStringList &attTextColumns()
{
    // attWrite binds these as text and refuses a document key found neither here nor in
    // attNumberColumns, so a new column must be added to one of the two lists before a client can
    // send it. UGK_ID and HGK_ID are the owner keys kept as text.
    static const QStringList columns{QStringLiteral("ATTACHMENT_GUID"), QStringLiteral("ATTACHMENT_DIR"),
                                     QStringLiteral("ATTACHMENT_EXT"),  QStringLiteral("ATTACHMENT_NAME"),
                                     QStringLiteral("ATTACHMENT_MEMO"), QStringLiteral("UGK_ID"),
                                     QStringLiteral("HGK_ID")};
    return columns;
}

// Bound as whole numbers. The order of the two lists fixes the bind names in attWrite: p1 to p7
// for the text columns, p8 to p19 for these.
const QStringList &attNumberColumns()
{
    static const QStringList columns{
        QStringLiteral("ATTACHMENT_TYPE_ID"), QStringLiteral("ATTACHMENT_ORI_SIZE"), QStringLiteral("ATTACHMENT_ZIP_SIZE"),
        QStringLiteral("CUS_ID"),             QStringLiteral("CAR_ID"),              QStringLiteral("WKF_ID"),
        QStringLiteral("INV_ID"),             QStringLiteral("ART_ID"),              QStringLiteral("DOCKETING_ID"),
        QStringLiteral("VHC_NEGOTIATION_ID"), QStringLiteral("VOUCHER_ID"),          QStringLiteral("FA_CONTRACT_ID")};
    return columns;
}

// At least one of these must be set for attWrite to accept an attachment. Each key also stands in
// one of the two column lists, which is what gets it stored.
const QStringList &attOwnerKeys()
{
    static const QStringList keys{QStringLiteral("CUS_ID"),       QStringLiteral("UGK_ID"),
                                  QStringLiteral("HGK_ID"),       QStringLiteral("CAR_ID"),
                                  QStringLiteral("WKF_ID"),       QStringLiteral("INV_ID"),
                                  QStringLiteral("ART_ID"),       QStringLiteral("DOCKETING_ID"),
                                  QStringLiteral("VHC_NEGOTIATION_ID"), QStringLiteral("VOUCHER_ID"),
                                  QStringLiteral("FA_CONTRACT_ID")};
    return keys;
}

// Finds a field whatever the case of its key, in step with attWrite, which compares the keys in
// upper case. A field the document lacks comes back as null, the same as one sent as null.
QJsonValue attValue(const QJsonObject &doc, const QString &name)
{
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue();
}

// prefix_str(prefix, year, serial): a voucher number as the lists show it; null
// without a prefix.
void attPrefixStr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Without this test a record that has no voucher number would show as a bare dash, year and
    // zeros.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL || argText(v[0]).isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The serial is padded to six digits: prefix AB, year 2024 and serial 37 give AB-2024/000037.
    // A longer serial is not cut.
    const QByteArray out = QStringLiteral("%1-%2/%3")
                               .arg(argText(v[0]))
                               .arg(sqlite3_value_int64(v[1]))
                               .arg(sqlite3_value_int64(v[2]), 6, 10, QLatin1Char('0'))
                               .toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the byte array dies when the
    // function returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// artname(language, article id): the article's number and name.
void attArtName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The language argument is not used. The coalesce keeps the number of an article without a
    // name, since joining a null would turn the whole text null.
    scalarResult(ctx, "SELECT art_number || ' ' || coalesce(art_name, '') FROM article WHERE art_id = ?1",
                 {argText(v[1])});
}

// get_act_ref_car_id(car id): the newest version of that vehicle (versions share
// their first version's ref_id), so that every version compares equal.
void attActRefCarId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // A first version has no ref_id and stands for itself through coalesce. With car 10 as the
    // first version and 14 and 20 referring to it, each of the three gives 20.
    scalarResult(ctx,
                 "SELECT max(c2.car_id) FROM car c1 JOIN car c2 ON coalesce(c2.ref_id, c2.car_id) = "
                 "coalesce(c1.ref_id, c1.car_id) WHERE c1.car_id = ?1",
                 {argText(v[0])});
}

// get_car_id_by_guid(car guid): the newest version of the vehicle of that GUID.
void attCarIdByGuid(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // max over no rows is null, so for an unknown GUID the query yields null.
    scalarResult(ctx, "SELECT max(car_id) FROM car WHERE car_guid = ?1", {argText(v[0])});
}

// CustomDataInterface.write_attachment(document) -> the row's id. A document without
// ATTACHMENT_ID inserts, one with it updates that row.
QJsonValue attWrite(Database &db, qint64 userId, const QJsonObject &doc)
{
    if (!userHasRight(db, userId, QStringLiteral("attachment_edit")))
        refuseMissingRight(db, QStringList{QStringLiteral("attachment_edit")});
    // The statement is built from the two column lists, so without this loop an unknown key would
    // be dropped silently. ATTACHMENT_ID may pass because it chooses the row to update.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const QString name = it.key().toUpper();
        if (name != QLatin1String("ATTACHMENT_ID") && !attTextColumns().contains(name)
            && !attNumberColumns().contains(name))
            throw DatabaseError(QStringLiteral("write_attachment: %1 is no column an attachment writes").arg(it.key()),
                                -20906);
    }
    if (integer(attValue(doc, QStringLiteral("ATTACHMENT_TYPE_ID"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20650: Melléklet típusa kötelező !"), -20650);
    // The archive is named by the GUID and holds the file under its name: neither may
    // lead out of the central folder.
    static const QRegularExpression guidForm(QStringLiteral("^[0-9A-Za-z{}-]+$"));
    const QString guid = text(attValue(doc, QStringLiteral("ATTACHMENT_GUID"))).trimmed();
    const QString name = text(attValue(doc, QStringLiteral("ATTACHMENT_NAME"))).trimmed();
    // The pattern wants at least one character and has no dot or separator in it, so an empty GUID
    // is refused too. A name may contain dots, as in scan.v2.pdf, but may not be just one or two
    // of them, nor hold a slash of either kind.
    if (!guidForm.match(guid).hasMatch() || name.isEmpty() || name == QLatin1String(".")
        || name == QLatin1String("..") || name.contains(u'/') || name.contains(u'\\'))
        throw DatabaseError(QStringLiteral("ORA-20651: Melléklet kötelező !"), -20651);
    bool owned = false;
    for (const QString &key : attOwnerKeys())
        owned = owned || isSet(attValue(doc, key));
    if (!owned)
        throw DatabaseError(QStringLiteral("ORA-20652: Állítsa be, hogy a csatolmány mihez tartozik!"), -20652);

    QStringList columns;
    QJsonArray binds;
    // The bind is named after the size reached once the column is appended, so the first is p1.
    // The marks built further down count the same way; the two must stay in step.
    const auto bind = [&](const QString &column, const QJsonValue &value) {
        columns.append(column);
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("p%1").arg(columns.size())},
                                 {QStringLiteral("value"), value}});
    };
    // Every listed column is bound, and a field the document leaves out becomes null. An update
    // therefore needs the whole document: sending only the changed fields would clear the rest.
    for (const QString &column : attTextColumns()) {
        const QJsonValue v = attValue(doc, column);
        bind(column, isSet(v) ? QJsonValue(text(v)) : QJsonValue());
    }
    for (const QString &column : attNumberColumns()) {
        const QJsonValue v = attValue(doc, column);
        bind(column, isSet(v) ? QJsonValue(integer(v)) : QJsonValue());
    }
    // The writer is the calling session's user; a document that names this column itself has
    // already been refused above.
    bind(QStringLiteral("MODIFY_USER_ID"), userId);
    const qint64 id = integer(attValue(doc, QStringLiteral("ATTACHMENT_ID")));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral(":p%1").arg(i + 1));
    if (id > 0) {
        QStringList sets;
        for (qsizetype i = 0; i < columns.size(); ++i)
            sets.append(columns[i] + QStringLiteral(" = ") + marks[i]);
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("pid")}, {QStringLiteral("value"), id}});
        // An update that meets no row would pass without an error, so the row is looked up first
        // and a wrong id is reported.
        const QJsonObject found = firstRow(db, QStringLiteral("select attachment_id from attachment where attachment_id = :pid"),
                                           {{"pid", id}});
        if (found.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20653: The attachment %1 does not exist").arg(id), -20653);
        db.executeSql(QStringLiteral("update attachment set %1, modify_date = sysdate where attachment_id = :pid")
                            .arg(sets.join(QStringLiteral(", "))),
                        binds);
        return id;
    }
    db.executeSql(QStringLiteral("insert into attachment (%1, modify_date) values (%2, sysdate)")
                        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    binds);
    // The insert names no ATTACHMENT_ID, so the new row's key is read back through its GUID.
    return integer(firstRow(db, QStringLiteral("select attachment_id from attachment where attachment_guid = :g"),
                            {{"g", guid}})
                       .value(QStringLiteral("attachment_id")));
}

// GET_ATTACHMENT_COUNT: the live attachments matching every parameter given.
QJsonObject attCount(Database &db, const ProcedureCall &call)
{
    // Pairs of parameter name and column. The column names reach the SQL text from this table
    // alone, while what the client sends is only ever bound as a value.
    static const QList<QPair<const char *, const char *>> filters{
        {"pATTACHMENT_NAME", "attachment_name"}, {"pATTACHMENT_MEMO", "attachment_memo"},
        {"pCUS_ID", "cus_id"},                   {"pUGK_ID", "ugk_id"},
        {"pHGK_ID", "hgk_id"},                   {"pCAR_ID", "car_id"},
        {"pWKF_ID", "wkf_id"},                   {"pINV_ID", "inv_id"},
        {"pDOCKETING_ID", "docketing_id"},       {"pVHC_NEGOTIATION_ID", "vhc_negotiation_id"}};
    QString sql = QStringLiteral("select count(*) n from attachment where deleted is null");
    QJsonArray binds;
    // Parameters that are absent or empty add no condition, so a call with none counts all live
    // attachments. pCUS_ID and pWKF_ID together add "cus_id = :b0 and wkf_id = :b1".
    for (const auto &[param, column] : filters) {
        const ProcedureParam *p = call.find(QLatin1String(param));
        if (!p || !isSet(p->value))
            continue;
        const QString bindName = QStringLiteral("b%1").arg(binds.size());
        sql += QStringLiteral(" and %1 = :%2").arg(QLatin1String(column), bindName);
        binds.append(QJsonObject{{QStringLiteral("name"), bindName}, {QStringLiteral("value"), p->value}});
    }
    const QList<QJsonObject> rows = rowsOf(db.executeQuery(sql, binds));
    return {{QStringLiteral("Result"), rows.isEmpty() ? 0 : integer(rows.first().value(QStringLiteral("n")))}};
}

void setupAttachments(AppServer &server)
{
    Database &db = server.database();
    // An installation that names no central folder gets one in the server's store, so
    // that the demo attaches files on the server's machine; a folder the server made
    // follows the store when it moves.
    const QString current = text(
        firstRow(db, QStringLiteral("select str_value from system_params where code = 'attachment_server_dir'"))
            .value(QStringLiteral("str_value")));
    const QString made =
        text(firstRow(db, QStringLiteral("select made_dir from qiro_attachment_dir")).value(QStringLiteral("made_dir")));
    // Equal values mean the folder is still the one made here, so it is set again from the present
    // root. A folder entered by hand differs from made_dir and is left alone.
    if (current.trimmed().isEmpty() || current == made) {
        const QString folder = QDir(server.files().root()).absoluteFilePath(QStringLiteral("mellekletek"));
        QDir().mkpath(folder);
        Database::Actor upkeep;
        upkeep.serverUpkeep = true;
        // The scope ends with this block, so the upkeep actor covers just the three statements
        // below.
        const Database::ActorScope scope(db, upkeep);
        execute(db, QStringLiteral("update system_params set str_value = :d where code = 'attachment_server_dir'"),
                {{"d", folder}});
        // Clearing the table first keeps it at one row, the one the comparison above reads at the
        // next start.
        execute(db, QStringLiteral("delete from qiro_attachment_dir"));
        execute(db, QStringLiteral("insert into qiro_attachment_dir (made_dir) values (:d)"), {{"d", folder}});
    }
    // The functions the attachment lists call.
    registerSqlFunction(db.handle(), "PREFIX_STR", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        attPrefixStr);
    registerSqlFunction(db.handle(), "ARTNAME", 2, SQLITE_UTF8, nullptr, attArtName);
    registerSqlFunction(db.handle(), "GET_ACT_REF_CAR_ID", 1, SQLITE_UTF8, nullptr, attActRefCarId);
    registerSqlFunction(db.handle(), "GET_CAR_ID_BY_GUID", 1, SQLITE_UTF8, nullptr, attCarIdByGuid);
    db.registerProcedure(QStringLiteral("GET_ATTACHMENT_COUNT"), anyUser(AnyUser::Lookup), &attCount);
    // The attachment types of the lookup cache, named in the language asked (the
    // first language where it has no name).
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_attachment_type"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // A language that is missing or not positive counts as language 1,
                              // which is also the fallback for a type without a name in the
                              // language asked.
                              const qint64 lang = integer(p.at(0)) > 0 ? integer(p.at(0)) : 1;
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select t.attachment_type_id id, t.attachment_type_code code, "
                                                 "coalesce(paramsname('ATTACHMENT_TYPE', :l, t.attachment_type_id), "
                                                 "paramsname('ATTACHMENT_TYPE', 1, t.attachment_type_id)) description "
                                                 "from attachment_type t where t.deleted is null "
                                                 "order by t.attachment_type_id"),
                                  bindList({{"l", lang}})));
                          });
    // attWrite tests the right itself and records the writer, which is why the session's user id
    // is handed on.
    server.registerMethod(QStringLiteral("CustomDataInterface.write_attachment"), byData("the attachments' editing right", {"attachment_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return attWrite(db, ctx.session.userId, p.at(0).toObject());
                          });
}

} // namespace

// Constructing this object hands over the setup function under the area's name; no code here calls
// setupAttachments directly.
const AreaRegistration attachmentsArea("attachments", &setupAttachments);

} // namespace qiro::server
