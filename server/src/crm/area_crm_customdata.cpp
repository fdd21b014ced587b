// Extra fields of records on the reference server (CustomDataInterface): the fields of
// a table with a record's values, the tables and fields a value may be written to, and
// the write, which keeps to the field's type, size and flags.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace qiro::server {

namespace {

// An empty string becomes JSON null, because the statements below test their optional parameters
// with "is null" and SQLite does not take an empty string for null.
QJsonValue cdNullIfEmpty(const QString &s)
{
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// Zero stands for "no id given" and becomes null, so that a filter on it falls away and an id
// column stays empty instead of holding 0.
QJsonValue cdNullIfZero(qint64 v)
{
    return v == 0 ? QJsonValue() : QJsonValue(v);
}

// The code stands both in the text and as the number, and the two must stay equal. The refusals of
// the write differ only in the words after the prefix.
DatabaseError cdError(const QString &what)
{
    return DatabaseError(QStringLiteral("ORA-20001: set_custom_data: ") + what, -20001);
}

QJsonValue cdGetCustomData(Database &db, const QJsonObject &f)
{
    // The left join keeps a field that has no value yet: its row comes back with a null
    // table_value_id and with the record's id and guid taken from the request. A guid, when given,
    // decides the match alone and the record id is ignored; with neither, no row comes back. A
    // stored date "2024-03-05 00:00:00" is shown in data_value as "2024.03.05".
    return db.executeQuery(
        QStringLiteral(
            "select v.table_value_id, coalesce(v.record_id, :prid) record_id, coalesce(v.record_guid, :pguid) "
            "record_guid, t.table_code table_name, t.table_id, f.table_field_id, f.name, f.data_name, "
            "case f.data_type when 'NUMBER' then cast(v.data_num as text) when 'DATE' then "
            "replace(substr(v.data_dat, 1, 10), '-', '.') else v.data_str end data_value, "
            "case f.data_type when 'NUMBER' then 'Szám' when 'DATE' then 'Dátum' else 'Szöveg' end data_type_name, "
            "f.memo, f.data_sequence, f.data_type, f.data_length, f.data_precision, f.data_scale, v.data_str, "
            "v.data_num, v.data_dat, f.data_invisible, f.data_insertable, f.data_updatable, f.data_deletable "
            "from custom_data_table t join custom_data_field f on f.table_id = t.table_id "
            "left join custom_data_value v on v.table_field_id = f.table_field_id and "
            "((:pguid is not null and v.record_guid = :pguid) or (:pguid is null and v.record_id = :prid)) "
            "where upper(t.table_code) = upper(:ptable) and f.data_invisible is null "
            "and (:pguid is not null or :prid is not null) order by f.data_sequence"),
        bindList({{"ptable", text(f.value(QStringLiteral("table_name")))},
                  {"pguid", cdNullIfEmpty(text(f.value(QStringLiteral("record_guid"))))},
                  {"prid", cdNullIfZero(integer(f.value(QStringLiteral("record_id"))))}}));
}

QJsonArray cdFilterBinds(const QJsonObject &f)
{
    // Each of these may be null, which switches its condition off in get_table_field. For
    // data_insertable only the presence of a value counts: whatever the text is, just the fields
    // with the flag set are listed.
    return bindList({{"ptid", cdNullIfZero(integer(f.value(QStringLiteral("table_id"))))},
                     {"ptable", cdNullIfEmpty(text(f.value(QStringLiteral("table_name"))))},
                     {"pins", cdNullIfEmpty(text(f.value(QStringLiteral("data_insertable"))))}});
}

// The right to change a record's custom data is the right to change the record: a
// partner's on the partner card, a deal's or its factory order's on the deal card.
void cdRequireRecordRight(Database &db, qint64 userId, qint64 tableId)
{
    // The table's code is read from the database by its id, so the right follows from the stored
    // table and not from a name in the request. It is upper-cased to match the literals below.
    const QString table =
        text(firstRow(db, QStringLiteral("select upper(table_code) c from custom_data_table where table_id = :t"),
                      {{"t", tableId}})
                 .value(QStringLiteral("c")));
    // A table with any other code falls to the last branch and asks the partner's right. A new
    // table whose records have their own right needs its own branch here, and that right in the
    // list given at registration.
    if (table == QLatin1String("MB_GO_DEAL"))
        requireOneRight(db, userId, {QStringLiteral("ncar_func_edit"), QStringLiteral("ucar_func_edit")});
    else if (table == QLatin1String("MB_GO_ORDER_DATA"))
        requireOneRight(db, userId, {QStringLiteral("ncar_func_order_edit")});
    else
        requireOneRight(db, userId, {QStringLiteral("customer_editing")});
}

// The checks run from the field to the right, the record and the value, and then the
// table_value_id decides between insert and update. They all come before the write, so a refused
// call changes no value. Both ways answer with an array holding the one key of the value written.
QJsonValue cdSetCustomData(Database &db, qint64 userId, const QJsonObject &d)
{
    const qint64 fieldId = integer(d.value(QStringLiteral("table_field_id")));
    // The field is looked up by its own id and the table's together. The right is judged by the
    // table id, so without this pairing a request could name a deal's field with the partner table
    // and be measured by the wrong right.
    const QJsonObject field = firstRow(
        db, QStringLiteral("select * from custom_data_field where table_field_id = :f and table_id = :t"),
        {{"f", fieldId}, {"t", integer(d.value(QStringLiteral("table_id")))}});
    if (field.isEmpty())
        throw cdError(QStringLiteral("no such field of the table"));
    cdRequireRecordRight(db, userId, integer(d.value(QStringLiteral("table_id"))));
    const qint64 recordId = integer(d.value(QStringLiteral("record_id")));
    const QString guid = text(d.value(QStringLiteral("record_guid")));
    // Either key is enough to name the record; only when both are absent is there nothing to
    // attach the value to.
    if (recordId == 0 && guid.isEmpty())
        throw cdError(QStringLiteral("the record is missing"));
    const QString type = field.value(QStringLiteral("data_type")).toString();
    // Just one of the three is filled, by the field's type; the others stay null and are written
    // as null, so a row holds a value only in the column of its type.
    QJsonValue str, num, dat;
    if (type == QLatin1String("NUMBER")) {
        const double value = d.value(QStringLiteral("data_num")).toDouble();
        const int precision = int(integer(field.value(QStringLiteral("data_precision"))));
        const int scale = int(integer(field.value(QStringLiteral("data_scale"))));
        // Precision counts all digits and scale those after the point, so precision 5 and scale 2
        // leave three whole digits: 999.99 passes, 1000 and -1000 are refused. A precision of 0
        // means no limit.
        if (precision > 0 && std::fabs(value) >= std::pow(10.0, precision - scale))
            throw cdError(QStringLiteral("the number is too large for the field"));
        num = value;
    } else if (type == QLatin1String("DATE")) {
        const QString day = text(d.value(QStringLiteral("data_dat")));
        const QDate parsed = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        // An empty date is accepted and clears the value. Other text must be a real day in this
        // exact form: "2024-02-30" and "2024.02.03" are both refused.
        if (!day.isEmpty() && !parsed.isValid())
            throw cdError(QStringLiteral("the date is not a date"));
        // The midnight time is added for storage only; cdGetCustomData cuts the value back to its
        // first ten characters.
        dat = day.isEmpty() ? QJsonValue() : QJsonValue(day + QStringLiteral(" 00:00:00"));
    } else {
        const QString value = text(d.value(QStringLiteral("data_str")));
        const qint64 length = integer(field.value(QStringLiteral("data_length")));
        // A length of 0 means no limit. The size is counted in UTF-16 units, so a character
        // outside the basic plane counts as two.
        if (length > 0 && value.size() > length)
            throw cdError(QStringLiteral("the text is longer than the field"));
        str = cdNullIfEmpty(value);
    }
    const qint64 valueId = integer(d.value(QStringLiteral("table_value_id")));
    // No value id means a first value for the record. Inserting and changing have separate flags,
    // so a field can take a value once and refuse to have it changed later.
    if (valueId == 0) {
        if (!isSet(field.value(QStringLiteral("data_insertable"))))
            throw cdError(QStringLiteral("the field takes no new value"));
        // A record has at most one value of a field. The match follows the same rule as
        // cdGetCustomData, the guid first and the id only without one; a second row would make the
        // field appear twice in that list.
        if (!select(db,
                    QStringLiteral("select 1 x from custom_data_value where table_field_id = :f and "
                                   "((:g is not null and record_guid = :g) or (:g is null and record_id = :r))"),
                    {{"f", fieldId}, {"g", cdNullIfEmpty(guid)}, {"r", recordId}})
                 .isEmpty())
            throw cdError(QStringLiteral("the record has a value of this field already"));
        const qint64 id = nextKey(db, "custom_data_value", "table_value_id");
        // The statement names no columns, so the order of the values must follow the order of the
        // table's columns. A column added to or moved in custom_data_value needs a change here
        // too.
        execute(db,
                QStringLiteral("insert into custom_data_value values (:id, :t, :f, :r, :g, :s, :n, :d)"),
                {{"id", id},
                 {"t", field.value(QStringLiteral("table_id"))},
                 {"f", fieldId},
                 {"r", cdNullIfZero(recordId)},
                 {"g", cdNullIfEmpty(guid)},
                 {"s", str},
                 {"n", num},
                 {"d", dat}});
        return QJsonArray{id};
    }
    if (!isSet(field.value(QStringLiteral("data_updatable"))))
        throw cdError(QStringLiteral("the field's value cannot be changed"));
    // The value must belong to the field that was checked, since the right, type, size and flags
    // were all judged on that field. Otherwise a text could land in the row of a number field.
    if (firstRow(db, QStringLiteral("select 1 x from custom_data_value where table_value_id = :v and table_field_id = :f"),
                 {{"v", valueId}, {"f", fieldId}})
            .isEmpty())
        throw cdError(QStringLiteral("no such value of the field"));
    // All three columns are set, which keeps the two that are not of the field's type null.
    execute(db,
            QStringLiteral("update custom_data_value set data_str = :s, data_num = :n, data_dat = :d where "
                           "table_value_id = :v"),
            {{"v", valueId}, {"s", str}, {"n", num}, {"d", dat}});
    return QJsonArray{valueId};
}

} // namespace

void setupCrmCustomData(AppServer &server)
{
    // The handlers below hold a reference to this database, not a copy, so it must live as long as
    // they can be called.
    Database &db = server.database();
    server.registerMethod(QStringLiteral("CustomDataInterface.get_custom_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return cdGetCustomData(db, p.at(0).toObject()); });
    // A filter left out matches every table. The request's table_name is compared with table_code,
    // while the table_name in the answer is a column of its own.
    server.registerMethod(QStringLiteral("CustomDataInterface.get_table"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select table_id, table_code, table_name from custom_data_table where (:ptid is null or "
                           "table_id = :ptid) and (:ptable is null or upper(table_code) = upper(:ptable)) "
                           "order by table_name"),
            bindList({{"ptid", cdNullIfZero(integer(p.at(0).toObject().value(QStringLiteral("table_id"))))},
                      {"ptable", cdNullIfEmpty(text(p.at(0).toObject().value(QStringLiteral("table_name"))))}})));
    });
    // Invisible fields are left out here as they are in get_custom_data, so the two lists agree on
    // which fields exist for a client.
    server.registerMethod(QStringLiteral("CustomDataInterface.get_table_field"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(db.executeQuery(
            QStringLiteral("select f.* from custom_data_field f, custom_data_table t where t.table_id = f.table_id "
                           "and f.data_invisible is null and (:ptid is null or t.table_id = :ptid) and (:ptable is "
                           "null or upper(t.table_code) = upper(:ptable)) and (:pins is null or f.data_insertable "
                           "is not null) order by f.data_sequence"),
            cdFilterBinds(p.at(0).toObject())));
    });
    // The right depends on the table in the request, so it is checked inside the call by
    // cdRequireRecordRight; the names listed here must match the ones asked there. The user id
    // comes from the session, never from the parameters.
    server.registerMethod(QStringLiteral("CustomDataInterface.set_custom_data"), byData("the record's table: a partner's asks the partner card's edit right, a deal's or its order's the deal card's", {"customer_editing", "ncar_func_edit", "ucar_func_edit", "ncar_func_order_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return cdSetCustomData(db, ctx.session.userId, p.at(0).toObject()); });
}

const AreaRegistration crmCustomDataArea("crm.customdata", &setupCrmCustomData);

} // namespace qiro::server
