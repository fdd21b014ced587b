// Saved layouts and saved search criteria: the layout store of windows and grids
// ("write_saved_form_datas", "ClientSupportInterface.get_form_dimensions") and the
// procedures of the saved search criteria sets. The server takes the user from the
// session, never from the parameters: a set's rows are written only by its owner,
// and only the owner (or a user with "del_other_user_search_crit") may delete or take
// over a set; sets supplied by the maker ("Y" in ssc_reserved) cannot be deleted.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QUuid>

namespace qiro::server {

namespace {

// Turns a CRLF-separated parameter into its lines. The split leaves an empty last element when the
// text ends in a line break, and just that one is dropped: "a\r\nb\r\n" gives a, b, while
// "a\r\n\r\n" gives a and an empty line. Empty text gives an empty list, not one empty line. Blank
// lines in the middle stay, because keys and values are paired by position.
QStringList gridsLines(const QJsonValue &value)
{
    QStringList lines = text(value).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Replaces the caller's whole stored layout for one form: key i goes with value i. Two empty lists
// pass the check and simply clear the layout.
QJsonObject writeSavedFormDatas(Database &db, const ProcedureCall &call)
{
    const QString name = text(call.value("pform_name"));
    const QStringList keys = gridsLines(call.value("pkey_values"));
    const QStringList values = gridsLines(call.value("pdata_values"));
    if (name.isEmpty() || keys.size() != values.size())
        throw DatabaseError(QStringLiteral("write_saved_form_datas: the keys and values do not pair"), -20001);
    // Old rows go first, so a key missing from the new lists does not survive. The pairing check
    // has to stay above this line, or a malformed call would wipe the layout before failing.
    execute(db, QStringLiteral("delete from saved_form_datas where form_name = :n and usr_id = :u"),
            {{"n", name}, {"u", call.userId}});
    for (int i = 0; i < keys.size(); ++i)
        execute(db,
                QStringLiteral("insert into saved_form_datas (form_name, usr_id, key_value, data_value) "
                               "values (:n, :u, :k, :v)"),
                {{"n", name}, {"u", call.userId}, {"k", keys.at(i)}, {"v", values.at(i)}});
    return {};
}

// The head and the rows of a set share one table and one ssc_id; a null ssc_field_id marks the
// head. An unknown guid comes back as an empty object, which callers must test before they read
// the owner.
QJsonObject gridsSetHead(Database &db, const QString &guid)
{
    return firstRow(db,
                    QStringLiteral("select ssc_form_id, user_id, ssc_reserved from saved_search_crit "
                                   "where ssc_id = :g and ssc_field_id is null"),
                    {{"g", guid}});
}

// The owner, a set without an owner, or a user with the right over other users' sets.
void gridsCheckManage(Database &db, qint64 userId, const QJsonObject &head, const char *procedure)
{
    // This test must come before the owner is read: an empty head would give owner 0, which the
    // next test accepts as a set without an owner.
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("%1: no such set").arg(QLatin1String(procedure)), -20001);
    const qint64 owner = integer(head.value(QStringLiteral("user_id")));
    if (owner == 0 || owner == userId || userHasRight(db, userId, QStringLiteral("del_other_user_search_crit")))
        return;
    throw SecurityError(QStringLiteral("%1: the set belongs to another user").arg(QLatin1String(procedure)));
}

// Keeps at most one default per user and form by deleting before inserting. An empty guid stops
// after the delete, so the user is left with no default for that form.
void gridsSetDefault(Database &db, const QJsonValue &formId, qint64 userId, const QString &guid)
{
    execute(db, QStringLiteral("delete from default_ssc_user where ssc_form_id = :f and ssc_user = :u"),
            {{"f", formId}, {"u", userId}});
    if (!guid.isEmpty())
        execute(db, QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (:f, :u, :g)"),
                {{"f", formId}, {"u", userId}, {"g", guid}});
}

// Each name is used three ways by saveSearchCrit: as the column, as the bind name and, with a "p"
// in front, as the call parameter. The spelling, "grid_widht" included, therefore has to match
// both the table and the callers.
const char *const gridsLayoutColumns[] = {
    "grid_widht", "column_index", "sort_index", "group_index", "FooterKind", "GroupFooterKind", "GroupKind",
    "SortOrder", "PivotGridFieldArea", "PivotGridFieldAreaIndex", "PivotGridSummaryType",
    "PivotGridSummaryVariation", "PivotGridGroupInterval", "PivotGridFieldDataVisibility",
    "PivotGridTotalsVisibility", "PivotGridTopValueCount", "PivotGridTopValueShowOthers"};

// The head of a new set (psorszam 0) or one criterion or layout row of a set.
QJsonObject saveSearchCrit(Database &db, const ProcedureCall &call)
{
    const qint64 order = integer(call.value("psorszam"));
    if (order == 0) {
        const QString name = text(call.value("pfield_value"));
        if (name.trimmed().isEmpty())
            throw DatabaseError(QStringLiteral("SAVE_SEARCH_CRIT: the set has no name"), -20001);
        // The guid text keeps QUuid's braces and is upper-cased. The caller gets it back as pguid
        // and must send it with each row that follows.
        const QString guid = QUuid::createUuid().toString().toUpper();
        const QJsonValue formId = call.value("pform_id");
        // ssc_field_id is left out on purpose: its null is what lets gridsSetHead find this row as
        // the head. The set's name is kept in ssc_field_value.
        execute(db,
                QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_value, user_id) "
                               "values (:g, :f, 0, :n, :u)"),
                {{"g", guid}, {"f", formId}, {"n", name}, {"u", call.userId}});
        if (isSet(call.value("pdefault")))
            gridsSetDefault(db, formId, call.userId, guid);
        return QJsonObject{{QStringLiteral("pguid"), guid}};
    }
    const QString guid = text(call.value("pguid"));
    const QJsonObject head = gridsSetHead(db, guid);
    // Stricter than gridsCheckManage: neither the right over other users' sets nor a set without
    // an owner gets through. Such a set must first be taken over, by SET_OWN_USER_CRIT or by
    // Update_SSC_DATAS with pown.
    if (head.isEmpty() || integer(head.value(QStringLiteral("user_id"))) != call.userId)
        throw SecurityError(QStringLiteral("SAVE_SEARCH_CRIT: the set is not yours"));
    QString columns = QStringLiteral("ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, ssc_field_value, user_id, col_not_visible");
    QString values = QStringLiteral(":g, :f, :o, :fid, :fv, :u, :cnv");
    // The form id comes from the stored head, not from the call, so a row cannot land under
    // another form than its set.
    QJsonArray binds = bindList({{"g", guid},
                                 {"f", head.value(QStringLiteral("ssc_form_id"))},
                                 {"o", order},
                                 {"fid", call.value("pfield_id")},
                                 {"fv", call.value("pfield_value")},
                                 {"u", call.userId},
                                 {"cnv", call.value("pcol_not_visible")}});
    // Columns, placeholders and binds grow together. For "sort_index" the loop adds ",
    // sort_index", ", :sort_index" and a bind holding psort_index. Only the fixed names enter the
    // SQL text; the caller's values are always bound.
    for (const char *name : gridsLayoutColumns) {
        columns += QStringLiteral(", ") + QLatin1String(name);
        values += QStringLiteral(", :") + QLatin1String(name);
        binds.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)},
                                 {QStringLiteral("value"), call.value((std::string("p") + name).c_str())}});
    }
    db.executeSql(QStringLiteral("insert into saved_search_crit (%1) values (%2)").arg(columns, values), binds);
    return QJsonObject{{QStringLiteral("pguid"), guid}};
}

// A new name and marks for an existing set; its rows are replaced unless kept.
QJsonObject updateSscDatas(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("pguid"));
    const QJsonObject head = gridsSetHead(db, guid);
    gridsCheckManage(db, call.userId, head, "Update_SSC_DATAS");
    const QString name = text(call.value("pfield_value"));
    if (name.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("Update_SSC_DATAS: the set has no name"), -20001);
    // Criterion rows keep their values in the same ssc_field_value column, so without the null
    // test the new name would overwrite them all.
    execute(db, QStringLiteral("update saved_search_crit set ssc_field_value = :n where ssc_id = :g and ssc_field_id is null"),
            {{"n", name}, {"g", guid}});
    // The head stays, so the guid and the defaults pointing at it remain valid, and new rows can
    // be sent through SAVE_SEARCH_CRIT under the same guid.
    if (!isSet(call.value("pnot_del_items")))
        execute(db, QStringLiteral("delete from saved_search_crit where ssc_id = :g and ssc_field_id is not null"),
                {{"g", guid}});
    // Changes the head and any kept rows together, so the set has a single owner. SAVE_SEARCH_CRIT
    // reads the head's owner when the next rows arrive.
    if (isSet(call.value("pown")))
        execute(db, QStringLiteral("update saved_search_crit set user_id = :u where ssc_id = :g"),
                {{"u", call.userId}, {"g", guid}});
    const QJsonValue formId = head.value(QStringLiteral("ssc_form_id"));
    // The default is set for the caller, who need not be the set's owner. Without pdefault an
    // existing default is left as it is.
    if (isSet(call.value("pdefault")))
        gridsSetDefault(db, formId, call.userId, guid);
    return QJsonObject{{QStringLiteral("pguid"), guid}};
}

QJsonObject deleteSearchCrit(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("PGUID"));
    const QJsonObject head = gridsSetHead(db, guid);
    gridsCheckManage(db, call.userId, head, "DELETE_SEARCH_CRIT");
    // Comes after the ownership check and holds even for users with the right over other users'
    // sets; "y" counts as "Y".
    if (text(head.value(QStringLiteral("ssc_reserved"))).compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0)
        throw SecurityError(QStringLiteral("DELETE_SEARCH_CRIT: a standard set cannot be deleted"));
    execute(db, QStringLiteral("delete from saved_search_crit where ssc_id = :g"), {{"g", guid}});
    // Clears the default of every user who had chosen this set, not just the caller's, so none
    // points at a deleted guid.
    execute(db, QStringLiteral("delete from default_ssc_user where ssc_guid = :g"), {{"g", guid}});
    return {};
}

// An empty PSET is valid and removes the caller's default for the form; any other value must name
// an existing set.
QJsonObject setDefUserCrit(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("PSET"));
    if (!guid.isEmpty() && gridsSetHead(db, guid).isEmpty())
        throw DatabaseError(QStringLiteral("SET_DEF_USER_CRIT: no such set"), -20001);
    gridsSetDefault(db, call.value("PFORM_ID"), call.userId, guid);
    return {};
}

// An unknown guid is refused inside gridsCheckManage, which receives the empty head. Afterwards
// the caller passes the owner test of SAVE_SEARCH_CRIT.
QJsonObject setOwnUserCrit(Database &db, const ProcedureCall &call)
{
    const QString guid = text(call.value("PGUID"));
    gridsCheckManage(db, call.userId, gridsSetHead(db, guid), "SET_OWN_USER_CRIT");
    execute(db, QStringLiteral("update saved_search_crit set user_id = :u where ssc_id = :g"),
            {{"u", call.userId}, {"g", guid}});
    return {};
}

void setupGrids(AppServer &server)
{
    Database &db = server.database();
    // Reads back what write_saved_form_datas stored, for the session's user and the form named in
    // the first parameter. The handler holds db by reference, so the database must outlive the
    // registration.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_form_dimensions"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select key_value, data_value from saved_form_datas "
                                                 "where form_name = :n and usr_id = :u"),
                                  bindList({{"n", text(p.at(0))}, {"u", ctx.session.userId}})));
                          });
    db.registerProcedure(QStringLiteral("write_saved_form_datas"), anyUser(AnyUser::OwnSession, "the caller's own saved form values"), &writeSavedFormDatas);
    db.registerProcedure(QStringLiteral("SAVE_SEARCH_CRIT"), anyUser(AnyUser::OwnSession, "the caller's own search criteria"), &saveSearchCrit);
    // The byData text only describes the rule; the decision is made in gridsCheckManage, once the
    // set's head is loaded. A change to one needs the same change in the other.
    db.registerProcedure(QStringLiteral("Update_SSC_DATAS"), byData("the search set is a shared one or the caller's own, or the right over other users' sets", {"del_other_user_search_crit"}), &updateSscDatas);
    db.registerProcedure(QStringLiteral("DELETE_SEARCH_CRIT"), byData("the search set is a shared one or the caller's own, or the right over other users' sets; a standard set is never deleted", {"del_other_user_search_crit"}), &deleteSearchCrit);
    db.registerProcedure(QStringLiteral("SET_DEF_USER_CRIT"), anyUser(AnyUser::OwnSession, "the caller's own default search criteria"), &setDefUserCrit);
    db.registerProcedure(QStringLiteral("SET_OWN_USER_CRIT"), byData("the search set is a shared one or the caller's own, or the right over other users' sets", {"del_other_user_search_crit"}), &setOwnUserCrit);
}

const AreaRegistration gridsArea("grids", &setupGrids);

} // namespace

} // namespace qiro::server
