// Message sending on the server: the message-type catalogue and its templates, the
// names of types and fields, the customers' requests of message types, and the text
// of a record's last message.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Wraps a scalar as the output parameter "result" that the lookup procedures below answer with. An
// undefined value is turned into null first, because QJsonObject drops a key whose value is
// undefined and the caller would then find no "result" in the reply.
QJsonObject zizResult(const QJsonValue &value)
{
    return {{QStringLiteral("result"), value.isUndefined() ? QJsonValue() : value}};
}

// Takes the value of the first row, or null when the query finds none. It is meant for queries
// that select a single column: QJsonObject keeps its keys sorted, so with two columns begin()
// would give the alphabetically first name, not the first one selected.
QJsonValue zizFirst(Database &db, const QString &sql, Binds binds)
{
    const QJsonObject row = firstRow(db, sql, binds);
    return row.isEmpty() ? QJsonValue() : row.begin().value();
}

// An unknown customer id is no error here: the query finds no row and the result is null.
QJsonObject zizCusNameById(Database &db, const ProcedureCall &call)
{
    return zizResult(zizFirst(db, QStringLiteral("select cus_name from customer where cus_id = :i"),
                              {{"i", integer(call.value("pid"))}}));
}

QJsonObject zizTypeName(Database &db, const ProcedureCall &call)
{
    return zizResult(zizFirst(db, QStringLiteral("select paramsname('ZIZ_TYPE', :l, :i)"),
                              {{"l", integer(call.value("planguage_id"))}, {"i", integer(call.value("psms_type_id"))}}));
}

// The same lookup as zizTypeName under another catalogue key, so a field id and a type id with the
// same number do not get mixed up.
QJsonObject zizFieldName(Database &db, const ProcedureCall &call)
{
    return zizResult(zizFirst(db, QStringLiteral("select paramsname('ZIZ_MESSAGE_FIELDS', :l, :i)"),
                              {{"l", integer(call.value("planguage_id"))}, {"i", integer(call.value("pfield_id"))}}));
}

// Both ids are looked up before the write, so an unknown customer or type ends in an error and
// leaves no link behind. Asking again for an existing pair adds no row and is answered like the
// first request.
QJsonObject zizInsertTypeLnk(Database &db, const ProcedureCall &call)
{
    const qint64 cus = integer(call.value("pCUS_ID"));
    const qint64 type = integer(call.value("pZIZ_TYPE_ID"));
    if (firstRow(db, QStringLiteral("select cus_id from customer where cus_id = :c"), {{"c", cus}}).isEmpty() ||
        firstRow(db, QStringLiteral("select ziz_type_id from ziz_type where ziz_type_id = :t"), {{"t", type}}).isEmpty())
        throw DatabaseError(QStringLiteral("INSERT_ZIZ_TYPE_LNK: unknown customer or message type"), -20001);
    // One request per customer and type, however often it is asked for.
    execute(db, QStringLiteral("insert into ziz_type_lnk (cus_id, ziz_type_id) select :c, :t where not exists "
                               "(select 1 from ziz_type_lnk where cus_id = :c and ziz_type_id = :t)"),
            {{"c", cus}, {"t", type}});
    return {};
}

// The ids are not checked as they are on insert: a pair that is not linked matches no row, and the
// call still succeeds.
QJsonObject zizDeleteTypeLnk(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from ziz_type_lnk where cus_id = :c and ziz_type_id = :t"),
            {{"c", integer(call.value("pCUS_ID"))}, {"t", integer(call.value("pZIZ_TYPE_ID"))}});
    return {};
}

// The text of the last message sent about the record.
QJsonObject zizEventText(Database &db, const ProcedureCall &call)
{
    // The last message is the one with the highest ziz id: if messages 4 and 9 are linked to the
    // record's event, the text of 9 is returned. Event guid and type must both match, so a newer
    // message of another type does not count. Without a message the result is null.
    return zizResult(zizFirst(db,
                              QStringLiteral("select z.ziz_text from ziz_event e join ziz_event_lnk l on l.event_id = e.id "
                                             "join ziz z on z.id = l.ziz_id where e.event = :g and e.ziz_type_id = :t "
                                             "order by z.id desc limit 1"),
                              {{"g", text(call.value("pevent_guid"))}, {"t", integer(call.value("psms_type_id"))}}));
}

// Asks for the type first, since an update of an unknown id would change no row and look like a
// success.
QJsonObject zizUpdateType(Database &db, const ProcedureCall &call)
{
    const qint64 type = integer(call.value("pZIZ_TYPE_ID"));
    if (firstRow(db, QStringLiteral("select ziz_type_id from ziz_type where ziz_type_id = :t"), {{"t", type}}).isEmpty())
        throw DatabaseError(QStringLiteral("update_ziz_type: no such message type"), -20001);
    // Trimming and upper-casing come before the comparison, so " html " is stored as HTML and
    // falls under the file name rule below.
    const QString format = text(call.value("pFORMAT_TYPE")).trimmed().toUpper();
    // For HTML this is a file name and must pass the check below; with another format the text may
    // contain slashes.
    const QString templ = text(call.value("pTEMPLATE"));
    // An HTML type names its file in the store's "rtf/" folder: a plain name only.
    if (format == QLatin1String("HTML") &&
        (templ.isEmpty() || templ.contains(QLatin1Char('/')) || templ.contains(QLatin1Char('\\')) ||
         templ.contains(QStringLiteral(".."))))
        throw DatabaseError(QStringLiteral("update_ziz_type: the template file name is not a plain name"), -20001);
    // The statement writes all four columns, so a caller that changes one must send the other
    // three with it. A blank format is stored as null, not as an empty string.
    execute(db,
            QStringLiteral("update ziz_type set template = :tp, format_type = :f, subject = :s, filemask = :m where "
                           "ziz_type_id = :t"),
            {{"t", type},
             {"tp", templ},
             {"f", format.isEmpty() ? QJsonValue() : QJsonValue(format)},
             {"s", call.value("pSUBJECT")},
             {"m", call.value("pFILEMASK")}});
    return {};
}

void setupCrmZiz(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("get_cus_name_by_id"), anyUser(AnyUser::Lookup), &zizCusNameById);
    db.registerProcedure(QStringLiteral("GET_ZIZ_TYPE_NAME"), anyUser(AnyUser::Lookup), &zizTypeName);
    db.registerProcedure(QStringLiteral("get_ziz_field_name"), anyUser(AnyUser::Lookup), &zizFieldName);
    // A partner's choice of a message kind is set on the partner card, the repair order, the
    // vehicle deal and the buyer order, each under its own edit right.
    db.registerProcedure(QStringLiteral("INSERT_ZIZ_TYPE_LNK"), anyRightOf({"customer_editing", "workform_edit", "ncar_func_edit", "ucar_func_edit", "customer_order_edit"}), &zizInsertTypeLnk);
    // The rights are the same as for the insert, so whoever may set a request may also withdraw
    // it. Keep the two lists alike.
    db.registerProcedure(QStringLiteral("DELETE_ZIZ_TYPE_LNK"), anyRightOf({"customer_editing", "workform_edit", "ncar_func_edit", "ucar_func_edit", "customer_order_edit"}), &zizDeleteTypeLnk);
    db.registerProcedure(QStringLiteral("GET_ZIZ_EVENT_TEXT"), anyUser(AnyUser::Lookup), &zizEventText);
    db.registerProcedure(QStringLiteral("update_ziz_type"), anyRightOf({"cus_params"}), &zizUpdateType);
    // Types with a deletion mark are left out. The descriptions come in language 1 for whoever
    // asks, while GET_ZIZ_TYPE_NAME takes the language as a parameter. The lambda holds the
    // database by reference, so the database must outlive the registered method.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_ziz_type"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select ziz_type_id, message_type_id, template, format_type FORMAT_TYPE, subject, filemask, "
                           "paramsname('ZIZ_TYPE', 1, ziz_type_id) description from ziz_type where deleted is null "
                           "order by ziz_type_id"),
            QJsonArray()));
    });
}

// Constructing this object hands over the setup function under the area's name; nothing else here
// refers to setupCrmZiz.
const AreaRegistration crmZizArea("crm_ziz", &setupCrmZiz);

} // namespace

} // namespace qiro::server
