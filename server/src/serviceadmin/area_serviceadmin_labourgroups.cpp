// The labour groups (a numeric code pointing to a labour category, optionally per site)
// and the vehicles linked to them. One procedure writes a group, new (no id) or changed;
// one writes a link, recognised by its vehicle keys when it exists (the client keeps the
// keys of a changed link and sends only its new code). Both need "hour_prices".

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// Both writers call this before they read an argument or touch a table. No result is looked at, so
// a refusal has to leave by exception.
void lgRequireRight(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("hour_prices")});
}

// Turns null, undefined and 0 alike into SQL null, so "nothing chosen" has one stored form: 0
// gives null, 7 gives 7. Negative numbers pass unchanged. It does not suit a key for which 0 is a
// real value, such as the vehicle class in lgWriteLink.
QJsonValue lgOptional(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() || integer(value) == 0 ? QJsonValue()
                                                                        : QJsonValue(integer(value));
}

// All checks come before the first write, so a refused call leaves the table as it was. An id of
// zero or less means a new group.
QJsonObject lgWriteGroup(Database &db, const ProcedureCall &call)
{
    lgRequireRight(db, call);
    // The id also serves the duplicate check below, where a changed group must not be compared
    // with itself, or saving it under its old code would be refused.
    qint64 id = call.value("plabour_group_id").isNull() ? 0 : integer(call.value("plabour_group_id"));
    // Only a missing code is refused; 0 is accepted as a code.
    const QJsonValue code = call.value("plabour_group_code");
    if (code.isNull() || code.isUndefined())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkadíj csoport kódja kötelező."), -20900);
    // Goes through lgOptional, so a category of 0 counts as missing too.
    if (lgOptional(call.value("pcat_id")).isNull())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkadíj kategória kötelező."), -20900);
    // A site of 0 is stored as null, and the check compares null as 0. With code 12 stored for
    // site 3, another 12 for site 3 is refused, while a 12 without a site is allowed, since 3 and
    // 0 differ.
    const QJsonValue site = lgOptional(call.value("psite_id"));
    // The same code twice at a site (or twice without one) would make the group of a
    // vehicle ambiguous.
    if (!firstRow(db,
                  QStringLiteral(
                      "select 1 x from labour_group where labour_group_code = :c and coalesce(site_id, 0) "
                      "= coalesce(:s, 0) and labour_group_id <> :i"),
                  {{"c", integer(code)}, {"s", site}, {"i", id}})
             .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20900: Ez a munkadíj csoport kód már létezik ezen a telephelyen."), -20900);
    if (id <= 0) {
        id = nextKey(db, "labour_group", "labour_group_id");
        execute(db,
                QStringLiteral(
                    "insert into labour_group (labour_group_id, labour_group_code, cat_id, site_id) values "
                    "(:i, :c, :k, :s)"),
                {{"i", id}, {"c", integer(code)}, {"k", integer(call.value("pcat_id"))}, {"s", site}});
    } else {
        execute(
            db,
            QStringLiteral("update labour_group set labour_group_code = :c, cat_id = :k, site_id = :s where "
                           "labour_group_id = :i"),
            {{"i", id}, {"c", integer(code)}, {"k", integer(call.value("pcat_id"))}, {"s", site}});
    }
    // For a new group this is the key just assigned, which the caller could not know otherwise.
    return QJsonObject{{QStringLiteral("plabour_group_id"), id}};
}

// The five vehicle keys together identify a link, so they are brought to one form first: blank
// text and unset ids become null. An update changes the group alone, never the keys; a call with
// different keys therefore creates another link.
QJsonObject lgWriteLink(Database &db, const ProcedureCall &call)
{
    lgRequireRight(db, call);
    const QString vin = text(call.value("pvin")).trimmed();
    const QString fin = text(call.value("pfin")).trimmed();
    const QJsonValue cartype = lgOptional(call.value("pcartype_id"));
    const QJsonValue model = lgOptional(call.value("pmodel_id"));
    // Class 0 is a real class here, so lgOptional would lose it. Only null, undefined and negative
    // values mean no class: 0 stays 0, -1 becomes null.
    const QJsonValue vehicleClass = call.value("pvehicle_class_id").isNull() ||
                                            call.value("pvehicle_class_id").isUndefined() ||
                                            integer(call.value("pvehicle_class_id")) < 0
                                        ? QJsonValue()
                                        : QJsonValue(integer(call.value("pvehicle_class_id")));
    const QJsonValue code = call.value("plabour_group_code");
    if (code.isNull() || code.isUndefined())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkadíj csoport kódja kötelező."), -20900);
    // A link with all five keys empty would name no vehicle at all.
    if (vin.isEmpty() && fin.isEmpty() && cartype.isNull() && model.isNull() && vehicleClass.isNull())
        throw DatabaseError(QStringLiteral("ORA-20900: A kapcsolathoz jármű azonosító kell."), -20900);
    // Stored as null when blank, in the same form the lookup compares.
    const QJsonValue vinValue = vin.isEmpty() ? QJsonValue() : QJsonValue(vin);
    const QJsonValue finValue = fin.isEmpty() ? QJsonValue() : QJsonValue(fin);
    // In SQL null = null is not true, so both sides are coalesced to a value no real key has: a
    // space for the trimmed texts, 0 for the ids, -1 for the class. A call with only car type 7
    // finds the row with car type 7 and four nulls, but not one that also has class 0, because 0
    // and -1 differ.
    const QJsonObject existing = firstRow(
        db,
        QStringLiteral(
            "select id from vin_number_labour_group where coalesce(vin, ' ') = coalesce(:v, ' ') and "
            "coalesce(fin, ' ') = coalesce(:f, ' ') and coalesce(cartype_id, 0) = coalesce(:t, 0) and "
            "coalesce(model_id, 0) = coalesce(:m, 0) and coalesce(vehicle_class_id, -1) = coalesce(:k, -1)"),
        {{"v", vinValue}, {"f", finValue}, {"t", cartype}, {"m", model}, {"k", vehicleClass}});
    qint64 id = existing.isEmpty() ? 0 : integer(existing.value(QStringLiteral("id")));
    if (id > 0) {
        execute(db, QStringLiteral("update vin_number_labour_group set labour_group_id = :c where id = :i"),
                {{"i", id}, {"c", integer(code)}});
    } else {
        id = nextKey(db, "vin_number_labour_group", "id");
        execute(db,
                QStringLiteral("insert into vin_number_labour_group (id, vin, fin, cartype_id, model_id, "
                               "vehicle_class_id, labour_group_id) values (:i, :v, :f, :t, :m, :k, :c)"),
                {{"i", id},
                 {"v", vinValue},
                 {"f", finValue},
                 {"t", cartype},
                 {"m", model},
                 {"k", vehicleClass},
                 {"c", integer(code)}});
    }
    // The id of the link that was changed or created, so the caller gets it in both cases.
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// Both procedures are declared with the right that lgRequireRight checks again inside each call; a
// change of right has to be made in both places.
void setupLabourGroups(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("write_labour_group"), byData("the hourly rates' right", {"hour_prices"}), &lgWriteGroup);
    db.registerProcedure(QStringLiteral("write_vin_number_labour_group"), byData("the hourly rates' right", {"hour_prices"}), &lgWriteLink);
}

} // namespace

const AreaRegistration labourGroupsArea("serviceadmin.labour_groups", &setupLabourGroups);

} // namespace qiro::server
