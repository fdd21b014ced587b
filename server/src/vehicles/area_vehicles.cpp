// The vehicle register: the SQL functions its search calls (similarity of a typed
// plate, VIN or engine number, the make's name, whether a make is the dealer's own, the
// own order number, the composed type description, the last service visit, a partner's
// name with its code), the vehicle's record for the window, the versioned writes of a
// vehicle and its insurance, and the insert and update procedures of the basic types.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace qiro::server {

namespace {

// isStringSimilar(value, typed): null when nothing was typed or the value holds the
// typed text, else "*" (the row was found through another version of the vehicle).
void vhIsStringSimilar(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Called for every row of a search: byte strings, no conversions.
    const auto *typed = reinterpret_cast<const char *>(sqlite3_value_text(v[1]));
    // The typed text is looked at first, so a row of a search without this criterion returns
    // before its own value is read.
    if (!typed || !*typed) {
        sqlite3_result_null(ctx);
        return;
    }
    // The search's wildcards are cut out and the rest is looked for as one piece: "%ABC%" becomes
    // "ABC". A text of wildcards alone leaves an empty pattern, which strstr finds in every value
    // that is not null.
    std::string pattern;
    for (const char *c = typed; *c; ++c)
        if (*c != '%' && *c != '_')
            pattern += *c;
    const auto *value = reinterpret_cast<const char *>(sqlite3_value_text(v[0]));
    // The comparison is by bytes and so minds upper and lower case. A null value cannot hold the
    // typed text, so such a row gets the star.
    if (value && std::strstr(value, pattern.c_str())) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLITE_STATIC lets SQLite keep the pointer without a copy, which is right for a literal that
    // lives as long as the program.
    sqlite3_result_text(ctx, "*", 1, SQLITE_STATIC);
}

// The statement of a function that the search calls once per row, prepared once on the
// connection it was registered on (the database finalizes it when it closes); the
// readers, which share the function, run a statement of their own.
struct VhCachedScalar
{
    // Only the pointer is kept, so the text must outlive the registration. The constants and
    // literals handed to vhRegisterCached do.
    const char *sql;
    // The connection the statement belongs to. A prepared statement can run only on its own
    // connection, so vhCachedResult compares this with the caller's before it uses stmt.
    sqlite3 *owner;
    // Null until the first call prepares it, and null again after a failed prepare.
    sqlite3_stmt *stmt = nullptr;
    // Set while stmt is being stepped. Binding or resetting it in that time would destroy the
    // outer call's run.
    bool busy = false;
};

// The one callback behind the functions registered with vhRegisterCached; what differs between
// them is the VhCachedScalar in the user data. It gives the first column of the first row, or null
// when there is no row.
void vhCachedResult(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    auto *cached = static_cast<VhCachedScalar *>(sqlite3_user_data(ctx));
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    if (cached->busy || db != cached->owner) {
        // A call from inside its own statement, or on another connection: a statement of its own.
        QStringList args;
        // This way passes the arguments as texts, while the cached statement below gets them with
        // their own SQL types.
        for (int i = 0; i < argc; ++i)
            args << argText(v[i]);
        scalarResult(ctx, cached->sql, args);
        return;
    }
    // Preparing waits for the first call, so the tables a statement names need not exist when the
    // function is registered. SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be
    // kept for long and run often.
    if (!cached->stmt && sqlite3_prepare_v3(db, cached->sql, -1, SQLITE_PREPARE_PERSISTENT, &cached->stmt, nullptr) !=
                             SQLITE_OK) {
        // The error ends the SQL statement that called the function. With stmt left null the next
        // call tries to prepare again.
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        cached->stmt = nullptr;
        return;
    }
    // Set after the returns above, so none of them can leave the flag standing. From here the code
    // runs straight through to the line that clears it.
    cached->busy = true;
    // SQLite counts parameters from 1 and arguments from 0, hence i + 1. The second bound keeps a
    // statement with fewer parameters than the function has arguments from being bound out of
    // range.
    for (int i = 0; i < argc && i < sqlite3_bind_parameter_count(cached->stmt); ++i)
        sqlite3_bind_value(cached->stmt, i + 1, v[i]);
    // The value has to be handed over before the reset below, because a column value is valid only
    // until its statement is stepped or reset.
    if (sqlite3_step(cached->stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(cached->stmt, 0));
    else
        sqlite3_result_null(ctx);
    // The statement stops after one row, so without a reset it would stay open and hold its read
    // on the database.
    sqlite3_reset(cached->stmt);
    // A reset keeps the bound values. Clearing them frees the copies of the arguments and leaves
    // nothing of this row for the next call.
    sqlite3_clear_bindings(cached->stmt);
    cached->busy = false;
}

// Creates the function's state with this connection as the owner and passes it to SQLite, which
// runs the deleter when the function is replaced or the connection closes. A name can be
// registered several times with different argument counts, as IS_BRAND_BRAND is.
void vhRegisterCached(sqlite3 *handle, const char *name, int args, const char *sql)
{
    registerSqlFunction(handle, name, args, SQLITE_UTF8, new VhCachedScalar{sql, handle}, vhCachedResult,
                        [](void *p) { delete static_cast<VhCachedScalar *>(p); });
}

// GET_CAR_BRAND_DESC(make): the make's name.
const char vhBrandDescSql[] = "SELECT brand FROM ncar_brand WHERE brand_id = ?1";
// is_brand_brand(make): "Y" for a make one of the dealer's sites sells.
const char vhIsBrandBrandSql[] = "SELECT 'Y' FROM site_brand WHERE brand_id = ?1 LIMIT 1";
// is_brand_brand(make, chosen make): "Y" for the chosen make itself; without a chosen make,
// as the one-argument form.
const char vhIsChosenBrandSql[] =
    "SELECT 'Y' WHERE CASE WHEN ?2 IS NULL THEN EXISTS (SELECT 1 FROM site_brand WHERE brand_id = ?1) "
    "ELSE EXISTS (SELECT 1 FROM ncar_brand WHERE brand_id = ?1 AND brand_id = ?2) END";
// has_input_invoice(order number): how many incoming documents (anything but the sales
// invoices of new and used vehicles) name the order.
const char vhHasInputInvoiceSql[] =
    "SELECT count(*) FROM invoice WHERE order_no = ?1 AND inv_type_id NOT IN (8, 9)";
// ownordernumber(car id): the vehicle order's own order number, else the car's own.
// GET_VIN_NUMBER_BY_ORDER_NO(own order number): the chassis number of the deal's vehicle.
const char vhVinByOrderNoSql[] =
    "SELECT c.vin_number FROM vehicle_order o JOIN car c ON c.car_guid = o.car_guid WHERE o.own_order_number = ?1 "
    "ORDER BY o.vehicle_order_id DESC LIMIT 1";

// The outer select starts from the car row, so an unknown id gives null. The newest vehicle order
// of the car's GUID comes first, whichever version of the car it was made for; the car's
// order_number counts when there is no such order or its number is null.
const char vhOwnOrderNumberSql[] =
    "SELECT coalesce((SELECT o.own_order_number FROM vehicle_order o WHERE o.car_guid = c.car_guid "
    "ORDER BY o.vehicle_order_id DESC LIMIT 1), c.order_number) FROM car c WHERE c.car_id = ?1";

// cartype_description(make, model, type, design, gear, drive): the make's name and the
// parts that are set, joined by blanks; null when nothing is set.
void vhCartypeDescription(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Collects the parts in the order of the arguments. Parts that are not set are left out here,
    // so the join puts no double blanks between the others.
    QStringList parts;
    // The make is the one argument that comes as an id and needs a lookup; the other five are
    // texts already. An unknown make adds nothing, and the description starts with the next part.
    if (sqlite3_value_type(v[0]) != SQLITE_NULL) {
        sqlite3 *db = sqlite3_context_db_handle(ctx);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT brand FROM ncar_brand WHERE brand_id = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_int64(stmt, 1, sqlite3_value_int64(v[0]));
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                parts << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        }
        // Outside the success branch, because finalizing a null statement does nothing and one
        // call then serves both outcomes.
        sqlite3_finalize(stmt);
    }
    // Arguments 1 to 5: model, type, design, gear and drive. The function is registered with six
    // arguments, so v[5] exists. With a blank type and gear the result is "make model design
    // drive".
    for (int i = 1; i < 6; ++i) {
        const QString part = argText(v[i]).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    if (parts.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out = parts.join(u' ').toUtf8();
    // The bytes belong to a local variable that ends with this call, so SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// Takes the vehicle's GUID rather than a car id. A work form points to the version of the car that
// was current when it was written, so the join through car_guid finds the visits of all versions.
void vhLastServiceVisit(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // max() over no rows still gives one row, holding null, so a vehicle that was never in service
    // has no date here.
    scalarResult(ctx,
                 "SELECT max(w.visit_date) FROM workform w, car c WHERE w.car_id = c.car_id AND c.car_guid = ?1",
                 {argText(v[0])});
}

// get_cusname_with_code(name, code): "name (code)", the name alone without a code.
void vhCusNameWithCode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // A missing name gives null even when there is a code, so a result such as " (123)" cannot
    // arise.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Trimmed before the test, so a code made of blanks counts as none and no empty brackets are
    // added.
    const QString code = argText(v[1]).trimmed();
    const QByteArray out =
        (code.isEmpty() ? argText(v[0]) : QStringLiteral("%1 (%2)").arg(argText(v[0]), code)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The parameters of the vehicle procedures whose column is not their name without "p".
const QHash<QString, QString> &vhColumnOf()
{
    // The keys are what vhValues looks up: capitals, with the leading P already cut off. INVISIBLE
    // becomes NOT_VISIBLE, the very name vhUpdateCar tests to tell a mere hiding from a change of
    // data.
    static const QHash<QString, QString> map{{QStringLiteral("FIRST_INSTALL"), QStringLiteral("FIRST_INSTALL_DATE")},
                                             {QStringLiteral("ORIG_FIRST_INSTALL"),
                                              QStringLiteral("ORIG_FIRST_INSTALL_DATE")},
                                             {QStringLiteral("INVISIBLE"), QStringLiteral("NOT_VISIBLE")},
                                             {QStringLiteral("HIGH_VOLTAGE"), QStringLiteral("HIGH_VOLTAGE")}};
    return map;
}

// Columns the procedures keep themselves.
bool vhOwnColumn(const QString &column)
{
    // Identity, version state and record stamps. vhValues refuses a parameter for one of these
    // instead of passing over it, so a caller cannot choose a vehicle's GUID or the name on its
    // stamp. The procedures set them after vhValues has run.
    static const QStringList own{QStringLiteral("CAR_ID"),           QStringLiteral("REF_ID"),
                                 QStringLiteral("CAR_GUID"),         QStringLiteral("DELETED"),
                                 QStringLiteral("RECORD_CREATE_DATE"), QStringLiteral("RECORD_CREATE_USER_NAME"),
                                 QStringLiteral("RECORD_MODIFY_DATE"), QStringLiteral("RECORD_MODIFY_USER_NAME")};
    return own.contains(column);
}

// A value as stored: texts trimmed (a blank is no value), -1 ids as none.
QJsonValue vhStored(const QString &column, const ProcedureParam &p)
{
    QJsonValue v = p.value;
    // A text is done with here, so the rule for ids below applies to numbers alone.
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        return t.isEmpty() ? QJsonValue() : QJsonValue(t);
    }
    // The columns in which a negative number stands for nothing chosen. OWNER -1 and OWNER 0 both
    // become null, STOCK_TYPE 0 stays 0 and STOCK_TYPE -1 becomes null. A number in a column that
    // is not listed, such as a reading or a mass, is stored as it came.
    static const QStringList ids{QStringLiteral("BRAND_ID"), QStringLiteral("COLOUR_ID"), QStringLiteral("FAJTA"),
                                 QStringLiteral("STOCK_TYPE"), QStringLiteral("CARTYPE_ID"), QStringLiteral("FUEL_ID"),
                                 QStringLiteral("PAYER"), QStringLiteral("OWNER"), QStringLiteral("CONTACT_CUS_ID")};
    // Stock type 0 and vehicle class 0 (the passenger car) are values of their own.
    if (ids.contains(column) && v.isDouble() &&
        (v.toDouble() < 0 || (v.toDouble() == 0 && column != u"STOCK_TYPE" && column != u"FAJTA")))
        return QJsonValue();
    return v;
}

// The day part of a date in text form: its first ten characters, as in YYYY-MM-DD. A time after it
// is cut off, which lets vhCheckVehicle compare whole days.
QString vhDay(const QJsonValue &v)
{
    return text(v).left(10);
}

// The checks the server makes whatever the client checked: a refusal is error -20501
// and nothing is written.
void vhCheckVehicle(Database &db, const QHash<QString, QJsonValue> &values, qint64 refId)
{
    // values holds the columns that came with the call, not the whole stored row. A VIN that is
    // missing or blank passes without a check.
    const QString vin = text(values.value(QStringLiteral("VIN_NUMBER"))).trimmed();
    // The length rule is a setting: it holds while the system parameter vin_number_17 has a flag.
    // The rule on characters below holds in either case.
    const bool vin17 = !firstRow(db, QStringLiteral("select 1 x from system_params where code = 'vin_number_17' "
                                                    "and flag is not null"))
                            .isEmpty();
    static const QRegularExpression vinChars(QStringLiteral("^[A-Za-z0-9]+$"));
    // With the setting on, a VIN of 16 characters is refused; with it off, the same VIN passes. A
    // hyphen or a blank inside is refused both ways, since the expression covers the whole text
    // from its first to its last character.
    if (!vin.isEmpty() && ((vin17 && vin.size() != 17) || !vinChars.match(vin).hasMatch()))
        throw DatabaseError(QStringLiteral("ORA-20501: Hibás alvázszám: %1").arg(vin), -20501);
    const QString firstInstall = vhDay(values.value(QStringLiteral("FIRST_INSTALL_DATE")));
    if (!firstInstall.isEmpty()) {
        // Today comes from the database's sysdate, the same source as the record stamps.
        const QString today =
            text(firstRow(db, QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD') d")).value(QStringLiteral("d")));
        // Comparing the texts is enough: in YYYY-MM-DD the parts have fixed widths and the year
        // comes first, so the order of the texts is the order of the days. Today itself is
        // accepted.
        if (firstInstall > today)
            throw DatabaseError(
                QStringLiteral("ORA-20501: Az első forgalomba helyezés dátuma a jövőben van: %1").arg(firstInstall),
                -20501);
    }
    const QString plate = text(values.value(QStringLiteral("LIC_PLATE_NUM"))).trimmed();
    if (!plate.isEmpty()) {
        // Versions of one vehicle share a ref_id, and a row without one stands for itself through
        // nvl. If the vehicle with ref_id 100 is saved, its own current row 120 does not count,
        // while a current row with ref_id 90 and the same plate is a refusal. Replaced versions
        // and hidden vehicles do not hold a plate.
        const QJsonObject other = firstRow(
            db,
            QStringLiteral("select car_id from car where trim(lic_plate_num) = :p and deleted is null "
                           "and not_visible is null and nvl(ref_id, car_id) <> :r"),
            {{"p", plate}, {"r", refId}});
        if (!other.isEmpty())
            throw DatabaseError(
                QStringLiteral("ORA-20501: A rendszám már egy másik járműhöz tartozik: %1").arg(plate), -20501);
    }
}

// The vehicle's columns from the procedure's parameters; an unknown parameter is an
// error, so that no value is dropped unseen.
QHash<QString, QJsonValue> vhValues(Database &db, const ProcedureCall &call)
{
    // The table's real columns decide which parameters are known, so a column added to car can be
    // written without a change here.
    const QStringList columns = db.tableColumns(QStringLiteral("car"));
    QHash<QString, QJsonValue> values;
    for (const ProcedureParam &p : call.params) {
        // Names are compared in capitals, so the spelling in the call does not matter.
        QString name = p.name.toUpper();
        // These steer the call and are no data of the vehicle. They must be passed over before the
        // column check, which would refuse them.
        if (name == u"PCOMMIT" || name == u"PCAR_ID" || name == u"PREF_ID" || name == u"PNEW_ID")
            continue;
        // One P is cut and no more: "pPAYER" becomes "PPAYER" and then PAYER. A name sent without
        // the prefix loses its own first P, so "PAYER" would become "AYER" and be refused.
        if (name.startsWith(u'P'))
            name = name.mid(1);
        const QString column = vhColumnOf().value(name, name);
        // This check also lets vhInsertRow put the column names into its SQL text: a name from the
        // call gets that far only if it is a column of car.
        if (!columns.contains(column) || vhOwnColumn(column))
            throw DatabaseError(QStringLiteral("%1: the parameter %2 names no column of car").arg(call.name, p.name),
                                -20906);
        // vhStored needs the column's name, not the parameter's, because its rule for ids depends
        // on the column. If two parameters name the same column, the later one counts.
        values.insert(column, vhStored(column, p));
    }
    return values;
}

// The right for the three procedures of PKG_CAR. Each calls it as its first step, before it reads
// or writes a vehicle; the merge and the used-vehicle intake check rights of their own.
void vhRequireEdit(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("car_edit")))
        refuseMissingRight(db, QStringList{QStringLiteral("car_edit")});
}

// The record stamps hold the user's name, not the id, so a stamp keeps the name the user had at
// the time of the write.
QString vhUserName(Database &db, qint64 userId)
{
    return text(firstRow(db, QStringLiteral("select username u from users where user_id = :u"), {{"u", userId}})
                    .value(QStringLiteral("u")));
}

// Writes one row of car from the columns given and returns its CAR_ID, which the caller has to put
// into values beforehand. Names go into the SQL text because a column cannot be bound; values go
// in as bindings.
qint64 vhInsertRow(Database &db, const QHash<QString, QJsonValue> &values)
{
    QStringList cols, marks;
    QJsonArray binds;
    // The hash has no fixed order, which does no harm because the three lists grow together. The
    // size is read after the column was added, so the numbers start at 1: the first column has the
    // mark ":v1" and the binding "v1".
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << QStringLiteral(":v%1").arg(cols.size());
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("v%1").arg(cols.size())},
                                 {QStringLiteral("value"), it.value()}});
    }
    db.executeSql(QStringLiteral("insert into car (%1) values (%2)").arg(cols.join(u','), marks.join(u',')), binds);
    return integer(values.value(QStringLiteral("CAR_ID")));
}

// The next id of a row in car. An id names a version and not a vehicle, so an update takes one
// just as a new vehicle does.
qint64 vhNextCarId(Database &db)
{
    return integer(firstRow(db, QStringLiteral("select qiro_nextval('CAR_SEQ') id")).value(QStringLiteral("id")));
}

// PKG_CAR.INSERT_CAR: a new vehicle, its own version chain; the id in pCAR_ID.
QJsonObject vhInsertCar(Database &db, const ProcedureCall &call)
{
    // The right is checked before anything is read, so a user without it learns nothing about the
    // parameters or the register.
    vhRequireEdit(db, call);
    QHash<QString, QJsonValue> values = vhValues(db, call);
    const qint64 id = vhNextCarId(db);
    // The new id serves as the ref_id too. No row has it yet, so any current, visible vehicle with
    // the same plate is a conflict.
    vhCheckVehicle(db, values, id);
    const QString user = vhUserName(db, call.userId);
    // A vehicle's first version has equal CAR_ID and REF_ID. Later versions get a new CAR_ID and
    // keep this REF_ID and the GUID.
    values.insert(QStringLiteral("CAR_ID"), id);
    values.insert(QStringLiteral("REF_ID"), id);
    values.insert(QStringLiteral("CAR_GUID"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    // Read once and used for both stamps, so a new vehicle's creation and modification times are
    // equal.
    const QJsonValue now = firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d"));
    values.insert(QStringLiteral("RECORD_CREATE_DATE"), now);
    values.insert(QStringLiteral("RECORD_CREATE_USER_NAME"), user);
    values.insert(QStringLiteral("RECORD_MODIFY_DATE"), now);
    values.insert(QStringLiteral("RECORD_MODIFY_USER_NAME"), user);
    vhInsertRow(db, values);
    return {{QStringLiteral("pCAR_ID"), id}};
}

// PKG_CAR.UPDATE_CAR: a changed vehicle becomes a new version (the id in pNEW_ID) and
// the row it was made from an old version. With only pINVISIBLE the vehicle is hidden
// or shown again, nothing else changes.
QJsonObject vhUpdateCar(Database &db, const ProcedureCall &call)
{
    vhRequireEdit(db, call);
    const qint64 carId = integer(call.value("pCAR_ID"));
    // The whole row is read because the new version is built from it: columns the call does not
    // mention are carried over.
    const QJsonObject old = firstRow(db, QStringLiteral("select * from car where car_id = :id"), {{"id", carId}});
    if (old.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20501: Nincs ilyen jármű: %1").arg(carId), -20501);
    QHash<QString, QJsonValue> values = vhValues(db, call);
    // Decided by the columns found, so pCAR_ID, which vhValues passes over, does not disturb it.
    // The branch changes the row in place and returns the same id. It stands before the test for a
    // replaced version and before vhCheckVehicle, so neither applies. NOT_VISIBLE sent with
    // another column takes the normal way and makes a new version.
    if (values.size() == 1 && values.contains(QStringLiteral("NOT_VISIBLE"))) {
        execute(db, QStringLiteral("update car set not_visible = :v where car_id = :id"),
                {{"v", values.value(QStringLiteral("NOT_VISIBLE"))}, {"id", carId}});
        return {{QStringLiteral("pNEW_ID"), carId}};
    }
    // A row marked deleted has already been replaced by a newer version. Building on it would give
    // the vehicle two current versions, and the changes made in between would be missing from the
    // later one.
    if (isSet(old.value(QStringLiteral("deleted"))))
        throw DatabaseError(QStringLiteral("ORA-20500: a jármű adatai egy másik munkamenetben megváltoztak"), -20500);
    // A row without a ref_id counts as the first of its chain, so its own id becomes the ref_id of
    // the new version.
    const qint64 refId = integer(old.value(QStringLiteral("ref_id"))) ? integer(old.value(QStringLiteral("ref_id")))
                                                                       : carId;
    // Only the values that were sent are checked. An old VIN that breaks today's rule does not
    // block a change of, say, the colour.
    vhCheckVehicle(db, values, refId);
    // A lower odometer reading than the vehicle had is a warning; nothing is stored.
    if (values.contains(QStringLiteral("ODOMETER_READING")) &&
        values.value(QStringLiteral("ODOMETER_READING")).toDouble() <
            old.value(QStringLiteral("odometer_reading")).toDouble())
        throw DatabaseError(QStringLiteral("ORA-20900: %1;%2")
                                .arg(text(values.value(QStringLiteral("ODOMETER_READING"))),
                                     text(old.value(QStringLiteral("odometer_reading")))),
                            -20900);
    // The row as read has its column names in small letters, values has them in capitals. They are
    // brought to capitals first, so that a changed value replaces the old one instead of adding
    // the same column a second time.
    QHash<QString, QJsonValue> row;
    for (auto it = old.begin(); it != old.end(); ++it)
        row.insert(it.key().toUpper(), it.value());
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    // Set after the merge, because the old row brought its own CAR_ID and stamps along. Example:
    // row 120 with ref_id 100 is changed and the next id is 131. Row 120 is marked deleted and row
    // 131 is written with ref_id 100 and the same GUID. The creation stamps stay those of the old
    // row.
    const qint64 id = vhNextCarId(db);
    row.insert(QStringLiteral("CAR_ID"), id);
    row.insert(QStringLiteral("REF_ID"), refId);
    row.insert(QStringLiteral("DELETED"), QJsonValue());
    row.insert(QStringLiteral("RECORD_MODIFY_DATE"), firstRow(db, QStringLiteral("select sysdate d")).value(
                                                         QStringLiteral("d")));
    row.insert(QStringLiteral("RECORD_MODIFY_USER_NAME"), vhUserName(db, call.userId));
    // The old row stays in the table, so that work forms and other records that hold its car_id
    // still find the data of their time.
    execute(db, QStringLiteral("update car set deleted = 'Y' where car_id = :id"), {{"id", carId}});
    vhInsertRow(db, row);
    return {{QStringLiteral("pNEW_ID"), id}};
}

// PKG_CAR.WRITE_CAR_INSURANCE: the insurance row of the vehicle's GUID.
QJsonObject vhWriteInsurance(Database &db, const ProcedureCall &call)
{
    vhRequireEdit(db, call);
    // The insurance belongs to the GUID, which the versions of a vehicle share. It therefore needs
    // no copy when vhUpdateCar makes a new version, and any version's id leads to it.
    const QString guid =
        text(firstRow(db, QStringLiteral("select car_guid g from car where car_id = :id"),
                      {{"id", integer(call.value("pCAR_ID"))}})
                 .value(QStringLiteral("g")));
    if (guid.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20501: Nincs ilyen jármű: %1").arg(text(call.value("pCAR_ID"))),
                            -20501);
    // An insurer's id is stored only when it is above 0; 0 and negative numbers become null.
    const auto positive = [&](const char *name) {
        const qint64 v = integer(call.value(name));
        return v > 0 ? QJsonValue(v) : QJsonValue();
    };
    // Any text that is not blank sets the flag, and it is stored as a small "y" whatever the text
    // was. A blank clears it.
    const auto flag = [&](const char *name) {
        return text(call.value(name)).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
    };
    // The row is written as a whole and nothing of an earlier row is merged in, so a caller has to
    // send the unchanged values too.
    execute(db,
            QStringLiteral("insert or replace into car_insurance (car_guid, casco_ins, self_casco, casco_number, "
                           "franchise, min_part, third_party_ins, self_third_party, third_party_number) "
                           "values (:g, :ci, :sc, :cn, :f, :m, :ti, :st, :tn)"),
            {{"g", guid},
             {"ci", positive("pcasco_ins")},
             {"sc", flag("pself_casco")},
             {"cn", call.value("pcasco_number")},
             {"f", call.value("pfranchise")},
             {"m", call.value("pmin_part")},
             {"ti", positive("pthird_party_ins")},
             {"st", flag("pself_third_party")},
             {"tn", call.value("pthird_party_number")}});
    return {};
}

// MotorligaInterface.send_customer(customer id as text): the customer organisation's
// SAP is not reached from here; the send is recorded in its journal and answered with
// the partner's code, or with an error for an unknown partner.
QJsonValue vhSendCustomer(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    // The id comes as text or as a number.
    bool ok = p.at(0).isDouble();
    // For a text, toLongLong sets ok to false when it is no whole number. No query runs then, and
    // the answer is the same as for an unknown partner.
    const qint64 cusId = ok ? p.at(0).toInteger() : p.at(0).toString().trimmed().toLongLong(&ok);
    const QJsonObject customer =
        ok ? firstRow(db, QStringLiteral("select cus_id, cus_code from customer where cus_id = :c"), {{"c", cusId}})
           : QJsonObject();
    // An unknown partner is an answer with an error text, not an exception, and nothing is written
    // to the journal.
    if (customer.isEmpty())
        return QJsonObject{{QStringLiteral("cus_code"), QString()},
                           {QStringLiteral("error"), QStringLiteral("Ismeretlen partner: %1").arg(p.at(0).toString())}};
    // A partner without a code goes by its id, both in the journal and in the answer.
    QString code = text(customer.value(QStringLiteral("cus_code")));
    if (code.isEmpty())
        code = QString::number(cusId);
    execute(db,
            QStringLiteral("insert into sap_customer_send (send_id, cus_id, cus_code, send_date, usr_id) "
                           "values (:nk, :c, :k, "
                           "sysdate, :u)"),
            {{"nk", nextKey(db, "sap_customer_send", "send_id")},
             {"c", cusId},
             {"k", code},
             {"u", ctx.session.userId}});
    // Both outcomes have the same two keys, so a caller can tell them apart by whether error is
    // empty.
    return QJsonObject{{QStringLiteral("cus_code"), code}, {QStringLiteral("error"), QString()}};
}

// VehicleInterface.get_vehicle_data(car id): the record of one vehicle row.
QJsonValue vhVehicleData(Database &db, RpcContext &, const QJsonArray &p)
{
    // The row is sought by its id alone, with no filter on deleted or not_visible, so a replaced
    // version can be opened as well. The column aliases are the keys of the record, "desing" and
    // "avarage_usage_per_year" included, so a renamed alias changes what the caller gets. The car
    // holds model, type, design, engine, gear and drive as texts; the subqueries look for their
    // ids by name without regard to case and give null where none fits. The left joins keep a
    // vehicle that has no make or no insurance.
    const qint64 carId = integer(p.at(0));
    return db.executeQuery(
        QStringLiteral(
            "select ownordernumber(c.car_id) own_order_number, c.lic_plate_num license_plate_number, c.vin_number vin, "
            "c.fin, b.use_fin, c.cartype_desc, b.brand, c.brand_id, c.modell model, "
            "(select m.model_id from ncar_model m where m.brand_id = c.brand_id and upper(m.model) = upper(c.modell) "
            " and m.deleted is null) model_id, "
            "c.felszereltseg type, (select t.car_type_id from ncar_type t where t.brand_id = c.brand_id "
            " and upper(t.type) = upper(c.felszereltseg) and t.deleted is null) type_id, "
            "c.kivitel desing, (select d.design_id from ncar_design d where upper(d.design) = upper(c.kivitel) "
            " and d.deleted is null) design_id, "
            "c.motor_type, (select mt.ncar_motortype_id from ncar_motortype mt where mt.brand_id = c.brand_id "
            " and upper(mt.motortype) = upper(c.motor_type) and mt.deleted is null) motor_type_id, "
            "c.gear, (select g.record_id from params_name g where g.table_id = 'NCAR_GEAR' and g.lang_id = 1 "
            " and upper(g.description) = upper(c.gear)) gear_id, c.transmission_type, "
            "c.drive, (select g.record_id from params_name g where g.table_id = 'NCAR_DRIVE' and g.lang_id = 1 "
            " and upper(g.description) = upper(c.drive)) drive_id, "
            "c.motor_serial motor_serial_number, c.colour color, c.colour_id, c.fajta vehicle_class, c.stock_type, "
            "c.cartype_id, c.service_time service_period_distance, c.service_time_year service_period_year, "
            "c.avarage_usage avarage_usage_per_year, c.odometer_reading, c.org_number, c.sale_date last_sale_date, "
            "c.record_create_date, c.record_modify_date, c.record_modify_user_name, c.payer cus_payer_id, "
            "c.owner cus_owner_id, c.contact_cus_id cus_contact_id, c.return_tax cus_return_tax, c.product_date, "
            "c.first_install_date first_registration_date, c.orig_first_install_date orig_first_registration_date, "
            "c.car_valid mot_validity_date, c.next_revision_date, c.vehicle_licence_number, "
            "c.vehicle_registration_card_num, c.eurotax_code, c.green_card_number, "
            "c.green_valid green_card_validity_date, c.number_of_passengers, c.number_of_owners, c.number_of_seats, "
            "c.number_of_doors, c.number_of_standing_place, c.engine_cylinder_capacity, c.engine_power_kw, "
            "c.engine_power_ps, c.engine_torque, c.mass, c.mass_total, c.gross_train_mass, "
            "c.max_towable_mass_braked, c.max_towable_mass_unbraked, c.max_towable_mass_without_brk, "
            "c.max_towable_mass_overrun_brk, c.max_towable_mass_through_brk, c.wheel_load, "
            "c.fuel_id, ") + carFuelColumns(QStringLiteral("c"), QStringLiteral("1")) + QStringLiteral(", "
            "c.exhaust_emission_standard, c.environment_rate, c.veteran_edition, c.limited_edition, c.tolls_date, "
            "c.overall_length_with_towbar, c.overall_length_without_towbar, c.overall_width_with_mirrors, "
            "c.overall_width_without_mirrors, c.overall_height_with_roofrack, c.overall_height_wout_roofrack, "
            "c.luggage_capacity_base, c.luggage_capacity_2_seat_mode, c.fuel_consumption_city, "
            "c.fuel_consumption_highway, c.fuel_consumption_combined, c.turning_circle, c.wheelbase, c.hand_of_drive, "
            "c.max_speed, c.co2_emission, c.fuel_tank_capacity, c.high_voltage, c.wltp_fe_overall, c.wltp_fe_low, "
            "c.wltp_fe_medium, c.wltp_fe_high, c.wltp_fe_extra_high, c.wltp_co2_overall, c.wltp_co2_low, "
            "c.wltp_co2_medium, c.wltp_co2_high, c.wltp_co2_extra_high, c.nedc_co2_combined, c.nedc_co2_urban, "
            "c.nedc_co2_extra_urban, c.co2_source, c.radio_number, c.key_number, c.card_number, "
            "c.wheel_matrix_number, c.car_guid, i.casco_ins cus_casco_ins_id, i.self_casco, i.casco_number, "
            "i.franchise, i.min_part, i.third_party_ins cus_third_party_ins_id, i.self_third_party, "
            "i.third_party_number, c.car_memo, c.service_invoice_memo, c.guarantee_validity_date, "
            "c.extra_gar_date extra_guarantee_date, c.assistance_date, c.corrosion_guarantee_date, "
            "c.next_revision_name, c.next_revision_memo "
            "from car c left join ncar_brand b on b.brand_id = c.brand_id "
            "left join car_insurance i on i.car_guid = c.car_guid where c.car_id = :id"),
        bindList({{"id", carId}}));
}

// The basic types' procedures: the generic insert and update of the table, with the
// parameters whose column has another name renamed.
ProcedureHandler vhBasicType(const char *table, bool insert, QHash<QString, QString> renames)
{
    // A copy of the name that the handler keeps, because it runs long after this function has
    // returned.
    const QString tableName = QString::fromLatin1(table);
    return [tableName, insert, renames](Database &db, const ProcedureCall &call) {
        // The call comes in as const, so the renaming is done on a copy.
        ProcedureCall own = call;
        for (ProcedureParam &p : own.params) {
            // The keys of renames are in capitals, so the name is looked up in capitals. A
            // parameter that is not listed gives an empty text and keeps its name. For NCAR_MODEL
            // "pDescription" becomes "pMODEL".
            const QString renamed = renames.value(p.name.toUpper());
            if (!renamed.isEmpty())
                p.name = renamed;
            // A system code left empty is no system code.
            if (p.name.compare(QLatin1String("pcode"), Qt::CaseInsensitive) == 0 && p.value.isNull())
                p.value = QString();
        }
        // The whole copy is passed on, so writeMasterData sees the new names and the user of the
        // call.
        return db.writeMasterData(own, insert, tableName);
    };
}

// Moves every reference held in a column of this name, in any table but the ones
// skipped, from the old values to the new one. A row that would then collide with a
// row already referring to the new value (a table keyed by it) is dropped: the one of
// the remaining record stays. Gives the number of rows moved per table.
QJsonObject vhMoveReferences(Database &db, const QString &column, const QVariantList &oldValues,
                             const QVariant &newValue, const QStringList &skip)
{
    QJsonObject moved;
    // Without old values there is nothing to look for, and no table is touched.
    if (oldValues.isEmpty())
        return moved;
    QStringList tables;
    sqlite3 *handle = db.handle();
    {
        // The names are collected and the statement is finalized before the first update, so no
        // read of the schema is open while the tables are written. SQLite's own tables are left
        // out.
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(handle, "select name from sqlite_master where type = 'table' and name not like 'sqlite_%'",
                           -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    // The marks start at ?2 because ?1 is kept for the new value: three old values give
    // "?2,?3,?4". The update and the delete can then share one condition.
    QStringList marks;
    for (int i = 0; i < oldValues.size(); ++i)
        marks << QStringLiteral("?%1").arg(i + 2);
    // One helper for both kinds of key: GUIDs are bound as texts, anything else as a 64-bit
    // number. The byte array ends with the block, so SQLite has to take a copy.
    const auto bind = [](sqlite3_stmt *stmt, int index, const QVariant &v) {
        if (v.typeId() == QMetaType::QString) {
            const QByteArray bytes = v.toString().toUtf8();
            sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, index, v.toLongLong());
        }
    };
    // Runs one statement to its end and gives the number of rows it changed. A failure is thrown,
    // which stops the merge halfway; the request's transaction then takes back the tables already
    // done.
    const auto run = [&](const QString &sql, bool withNew) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            const QString error = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(stmt);
            throw DatabaseError(error, -20906);
        }
        // The delete has no ?1 in its text. Its old values still sit at 2 and up, so the loop
        // below is the same for both statements.
        if (withNew)
            bind(stmt, 1, newValue);
        for (int i = 0; i < oldValues.size(); ++i)
            bind(stmt, i + 2, oldValues.at(i));
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        // An update or a delete returns no rows, so a single step has to end with SQLITE_DONE.
        if (rc != SQLITE_DONE)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)), -20906);
        // Counts the rows of the statement just run. Rows that "or ignore" left alone are not
        // among them.
        return sqlite3_changes(handle);
    };
    for (const QString &table : std::as_const(tables)) {
        // The callers name the table whose own key this is. There the column identifies the
        // records themselves, and rewriting it would change or remove the very row to be merged
        // away.
        if (skip.contains(table, Qt::CaseInsensitive))
            continue;
        // Takes the column's name in the table's own spelling. A table without such a column does
        // not refer to the record and is passed over.
        QString name;
        for (const QString &c : db.tableColumns(table))
            if (c.compare(column, Qt::CaseInsensitive) == 0)
                name = c;
        if (name.isEmpty())
            continue;
        const QString where = QStringLiteral("\"%1\" in (%2)").arg(name, marks.join(u','));
        // "or ignore" skips a row that would break a unique key and leaves it with its old value,
        // where a plain update would fail as a whole.
        const int count = run(QStringLiteral("update or ignore \"%1\" set \"%2\" = ?1 where %3").arg(table, name, where),
                              true);
        // Has to follow the update: what still holds an old value now is what the update had to
        // skip. Where the column is unique and both records have a row, the remaining record's row
        // stays and the other is removed here. Run first, this would delete every reference that
        // was to be moved.
        run(QStringLiteral("delete from \"%1\" where %2").arg(table, where), false);
        // Only rows that were moved are reported; a table in which rows were merely dropped does
        // not appear.
        if (count > 0)
            moved.insert(table, count);
    }
    return moved;
}

// CAR_OSSZEVEZET: merges the vehicle carid_2 into carid_1. Whatever refers to any
// version of the vehicle to delete (by car_id or car_guid) is moved to the remaining
// vehicle and the deleted vehicle is hidden; the request's transaction keeps it all or
// nothing.
QJsonObject vhMergeCars(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("car_concatenate")))
        refuseMissingRight(db, QStringList{QStringLiteral("car_concatenate")});
    // The order of the two matters: carid_1 stays and carid_2 goes.
    const qint64 keepId = integer(call.value("carid_1"));
    const qint64 dropId = integer(call.value("carid_2"));
    // own is the order number as ownordernumber finds it, so it may come from a vehicle order or
    // from the car row itself. Either one blocks the merge below.
    const QString rowSql = QStringLiteral("select car_guid, deleted, not_visible, ownordernumber(car_id) own from car "
                                          "where car_id = :id");
    const QJsonObject keep = firstRow(db, rowSql, {{"id", keepId}});
    const QJsonObject drop = firstRow(db, rowSql, {{"id", dropId}});
    if (keep.isEmpty() || drop.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen jármű;%1").arg(keep.isEmpty() ? keepId : dropId),
                            -20900);
    const QString keepGuid = text(keep.value(QStringLiteral("car_guid")));
    const QString dropGuid = text(drop.value(QStringLiteral("car_guid")));
    // Two different ids can still be one vehicle, namely two of its versions, and those share a
    // GUID. Merging them would move the references onto themselves and then hide the vehicle.
    if (keepId == dropId || keepGuid == dropGuid)
        throw DatabaseError(QStringLiteral("ORA-20900: A két jármű azonos;%1").arg(dropId), -20900);
    if (!text(drop.value(QStringLiteral("own"))).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A törlendő járműnek rendelésszáma van;%1")
                                .arg(text(drop.value(QStringLiteral("own")))),
                            -20900);
    // Both sides have to be current and visible. References moved to a replaced version or a
    // hidden vehicle would not belong to the vehicle users find.
    for (const QJsonObject &side : {keep, drop})
        if (isSet(side.value(QStringLiteral("deleted"))) || isSet(side.value(QStringLiteral("not_visible"))))
            throw DatabaseError(QStringLiteral("ORA-20900: Törölt vagy régi verziójú jármű;%1")
                                    .arg(text(side.value(QStringLiteral("car_guid")))),
                                -20900);
    // Replaced versions are included, because older records still point to them. If the vehicle
    // has the versions 100, 120 and 131, a row with any of the three ids is moved to keepId.
    QVariantList dropVersions;
    for (const QJsonObject &row :
         select(db, QStringLiteral("select car_id from car where car_guid = :g"), {{"g", dropGuid}}))
        dropVersions << integer(row.value(QStringLiteral("car_id")));
    // car is skipped in both passes: its rows are the versions themselves, and the dropped
    // vehicle's rows keep their ids and GUID.
    QJsonObject moved = vhMoveReferences(db, QStringLiteral("car_id"), dropVersions, keepId, {QStringLiteral("car")});
    const QJsonObject byGuid =
        vhMoveReferences(db, QStringLiteral("car_guid"), {dropGuid}, keepGuid, {QStringLiteral("car")});
    // A table that has both columns is reported by both passes, and the numbers are added: 3 moved
    // by car_id and 2 by car_guid give 5. A row that was moved both ways counts twice.
    for (auto it = byGuid.begin(); it != byGuid.end(); ++it)
        moved.insert(it.key(), moved.value(it.key()).toInt() + it.value().toInt());
    // By the GUID, so the old versions are hidden together with the current one. A hidden vehicle
    // no longer holds its plate in vhCheckVehicle.
    execute(db, QStringLiteral("update car set not_visible = 'Y' where car_guid = :g"), {{"g", dropGuid}});
    return {{QStringLiteral("moved"), moved}};
}

// The basic types' merges (ncar_model_merge ... and CONCATENATE_FUEL): the rows that
// refer to the record to delete refer to the one that stays, and the record to delete
// is marked deleted. A fuel with a system code is never merged away.
ProcedureHandler vhMergeBasicType(const char *table, const char *key)
{
    // Table and key come from the fixed list in setupVehicles, not from the call. That matters
    // because they are put into the SQL text, where names cannot be bound.
    const QString tableName = QString::fromLatin1(table), keyName = QString::fromLatin1(key);
    return [tableName, keyName](Database &db, const ProcedureCall &call) {
        // Fuels belong to the service parameters, the other basic types to the vehicle parameters,
        // as in the registrations of their insert and update procedures.
        if (!userHasRight(db, call.userId, tableName == u"fuel" ? QStringLiteral("service_params")
                                                                 : QStringLiteral("car_params")))
            throw SecurityError(QStringLiteral("Access denied: no right to merge %1").arg(tableName), -20403);
        const qint64 oldId = integer(call.value("pOLD_ID"));
        const qint64 newId = integer(call.value("pNEW_ID"));
        const QString rowSql = QStringLiteral("select * from %1 where %2 = :id").arg(tableName, keyName);
        const QJsonObject oldRow = firstRow(db, rowSql, {{"id", oldId}});
        const QJsonObject newRow = firstRow(db, rowSql, {{"id", newId}});
        if (oldRow.isEmpty() || newRow.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen rekord;%1").arg(oldRow.isEmpty() ? oldId : newId),
                                -20900);
        // Has to be refused: merging a record into itself would end with marking the one that
        // should stay as deleted.
        if (oldId == newId)
            throw DatabaseError(QStringLiteral("ORA-20900: A két rekord azonos;%1").arg(oldId), -20900);
        // Tested on the record to delete alone, so a fuel with a system code can still be the one
        // that others are merged into.
        if (tableName == u"fuel" && !text(oldRow.value(QStringLiteral("fuel_code"))).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Alapértelmezett rekord nem törölhető!;%1").arg(oldId),
                                -20900);
        // References are found by the name of the key column, so a table takes part as soon as it
        // has a column of that name. The basic type's own table is skipped.
        const QJsonObject moved = vhMoveReferences(db, keyName, {oldId}, newId, {tableName});
        // The record is marked and not removed, and this comes after its references have gone to
        // the other one.
        execute(db, QStringLiteral("update %1 set deleted = 'Y' where %2 = :id").arg(tableName, keyName),
                {{"id", oldId}});
        return QJsonObject{{QStringLiteral("moved"), moved}};
    };
}

// UCAR_BASIC_DATAS_INS: a used vehicle taken in. The vehicle of the register with the
// same VIN (current, not deleted) is taken over as a new version, else a new vehicle is
// made; a used-vehicle order with the next own order number of the prefix in
// "ucar_order_prefix" is made for it. A VIN that has a live deal (an order in status 0
// to 4) is refused with -20900.
QJsonObject vhCreateUsedVehicle(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("ucar_func_create")))
        refuseMissingRight(db, QStringList{QStringLiteral("ucar_func_create")});
    // Finds a parameter by name without regard to case. One that was not sent gives null, the same
    // as one sent empty, so the helpers below need no case of their own for it.
    const auto value = [&call](const char *name) {
        for (const ProcedureParam &p : call.params)
            if (p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return p.value;
        return QJsonValue();
    };
    // The parameter as a trimmed text, with a blank as null. Null matters further down: it lets
    // the register's own value stand.
    const auto str = [&](const char *name) {
        const QJsonValue v = value(name);
        const QString t = v.isString() ? v.toString().trimmed() : v.isDouble() ? QString::number(v.toDouble()) : QString();
        return t.isEmpty() ? QJsonValue() : QJsonValue(t);
    };
    // The parameter as a number, whether it came as a number or as a text. The number 0 counts as
    // not given.
    const auto num = [&](const char *name) {
        const QJsonValue v = value(name);
        return v.isDouble() && v.toDouble() != 0 ? v : v.isString() && !v.toString().trimmed().isEmpty()
                                                           ? QJsonValue(v.toString().toDouble())
                                                           : QJsonValue();
    };
    // The prefix is needed only near the end, but it is read first so that a missing setting is
    // reported before any work is done.
    const QString prefix = text(firstRow(db, QStringLiteral("select str_value from system_params where code = "
                                                            "'ucar_order_prefix'"))
                                    .value(QStringLiteral("str_value")));
    if (prefix.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Nincs beállítva;ucar_order_prefix"), -20900);
    const QString vin = text(str("pVIN"));
    if (!vin.isEmpty()) {
        // The join goes through the GUID, so an order is found even if the VIN stands only on an
        // older version of the vehicle. A null status counts as 0 and therefore as live. An order
        // without its own number does not block.
        const QJsonObject live = firstRow(
            db,
            QStringLiteral("select o.own_order_number n from vehicle_order o join car c on c.car_guid = o.car_guid "
                           "where c.vin_number = :v and nvl(o.customer_status, 0) between 0 and 4 and "
                           "o.own_order_number is not null"),
            {{"v", vin}});
        if (!live.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Van ilyen ÉLŐ jármű ügylet;%1").arg(text(live.value("n"))),
                                -20900);
    }
    // The columns are named in capitals, which the merge with the register's row and vhInsertRow
    // depend on. A null here means that the intake gave nothing.
    QHash<QString, QJsonValue> values{
        {QStringLiteral("MODELL"), str("pmodell")},
        {QStringLiteral("FELSZERELTSEG"), str("pfelszereltseg")},
        {QStringLiteral("KIVITEL"), str("pkivitel")},
        {QStringLiteral("MOTOR_TYPE"), str("pmotor_type")},
        {QStringLiteral("COLOUR"), str("pszin")},
        {QStringLiteral("LIC_PLATE_NUM"), str("prendszam")},
        {QStringLiteral("VIN_NUMBER"), str("pVIN")},
        {QStringLiteral("MOTOR_SERIAL"), str("pmotor_serial")},
        {QStringLiteral("VEHICLE_LICENCE_NUMBER"), str("pVEHICLE_LICENCE_NUMBER")},
        {QStringLiteral("VEHICLE_REGISTRATION_CARD_NUM"), str("pVEHICLE_REGISTRATION_CARD_NUM")},
        {QStringLiteral("ODOMETER_READING"), num("pTACHOMETER_STATE")},
        {QStringLiteral("FAJTA"), [&] {
             // Class 0 is the passenger car; a class below 0 is none.
             const QJsonValue v = value("pfajta");
             // num cannot be used for this column, because it turns the number 0 into null. Here 0
             // stays 0, while -1, a blank and a missing parameter become null.
             const double id = v.isString() ? v.toString().trimmed().toDouble() : v.toDouble();
             return (v.isDouble() || (v.isString() && !v.toString().trimmed().isEmpty())) && id >= 0 ? QJsonValue(id)
                                                                                                       : QJsonValue();
         }()},
        {QStringLiteral("ENGINE_CYLINDER_CAPACITY"), num("pENGINE_CYLINDER_CAPACITY")},
        {QStringLiteral("ENGINE_POWER_KW"), num("pENGINE_POWER_KW")},
        {QStringLiteral("MASS"), num("pMASS")},
        {QStringLiteral("MASS_TOTAL"), num("pMASS_TOTAL")},
        {QStringLiteral("NUMBER_OF_OWNERS"), num("pNUMBER_OF_OWNERS")},
        {QStringLiteral("NUMBER_OF_PASSENGERS"), num("pNUMBER_OF_PASSENGERS")},
        {QStringLiteral("CAR_MEMO"), str("pmemo")},
        {QStringLiteral("BRAND_ID"), num("pbrand_id")},
        {QStringLiteral("OWNER"), num("pSELLER_ID")},
        {QStringLiteral("CONTACT_CUS_ID"), num("pSELLER_CONTACT_ID")},
        {QStringLiteral("GUARANTEE_VALIDITY_DATE"), str("pGUARANTEE_VALIDITY_DATE")},
        {QStringLiteral("CAR_VALID"), str("pmuszaki_vizsga")},
        {QStringLiteral("FIRST_INSTALL_DATE"), str("puzembehely")},
        {QStringLiteral("PRODUCT_DATE"), str("pgyartas")},
        {QStringLiteral("FUEL_ID"), num("pfuel_id")}};
    // Without a VIN there is nothing to recognize a vehicle by, so a new one is made. If several
    // current rows have the VIN, the one with the highest id is taken.
    const QJsonObject existing =
        vin.isEmpty() ? QJsonObject()
                      : firstRow(db, QStringLiteral("select car_id, ref_id, car_guid from car where vin_number = :v and "
                                                    "deleted is null and not_visible is null order by car_id desc"),
                                 {{"v", vin}});
    const qint64 carId = vhNextCarId(db);
    // A vehicle taken over stays in its version chain; a new one starts a chain with its own id,
    // as in vhInsertCar.
    const qint64 refId = existing.isEmpty() ? carId : integer(existing.value(QStringLiteral("ref_id")));
    // With the ref_id of the register's vehicle, its own plate is no conflict. The check stands
    // before the first write.
    vhCheckVehicle(db, values, refId);
    const QString guid = existing.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                                            : text(existing.value(QStringLiteral("car_guid")));
    if (!existing.isEmpty()) {
        // The register's vehicle: its data stay where the intake gives none.
        const QJsonObject old = firstRow(db, QStringLiteral("select * from car where car_id = :id"),
                                         {{"id", integer(existing.value(QStringLiteral("car_id")))}});
        // Fills the gaps only: with a reading of 90000 in the register and 95000 from the intake,
        // 95000 stays; with no reading from the intake, 90000 is taken over. Columns the intake
        // has no parameter for come along too.
        for (auto it = old.begin(); it != old.end(); ++it) {
            const QString column = it.key().toUpper();
            if (!values.value(column).isNull() || it.value().isNull())
                continue;
            values.insert(column, it.value());
        }
        // The taken-over row becomes an old version, as in vhUpdateCar, and leaves the new row as
        // the vehicle's current one.
        execute(db, QStringLiteral("update car set deleted = 'Y' where car_id = :id"),
                {{"id", integer(existing.value(QStringLiteral("car_id")))}});
    }
    const QString user = vhUserName(db, call.userId);
    const QJsonValue now = firstRow(db, QStringLiteral("select sysdate d")).value(QStringLiteral("d"));
    // These follow the merge, because the register's row has just filled in its own id and
    // modification stamps.
    values.insert(QStringLiteral("CAR_ID"), carId);
    values.insert(QStringLiteral("REF_ID"), refId);
    values.insert(QStringLiteral("CAR_GUID"), guid);
    values.insert(QStringLiteral("DELETED"), QJsonValue());
    values.insert(QStringLiteral("RECORD_MODIFY_DATE"), now);
    values.insert(QStringLiteral("RECORD_MODIFY_USER_NAME"), user);
    // A vehicle taken over keeps the creation stamps copied from its row; a new one gets them
    // here.
    if (existing.isEmpty()) {
        values.insert(QStringLiteral("RECORD_CREATE_DATE"), now);
        values.insert(QStringLiteral("RECORD_CREATE_USER_NAME"), user);
    }
    // A column left out of an insert takes its default, while a null that is written does not, so
    // the empty ones are removed. DELETED stays and is written as null, which is what makes the
    // row the current version. erase returns the next position, so the loop header has no step of
    // its own.
    for (auto it = values.begin(); it != values.end();)
        it = it.value().isNull() && it.key() != u"DELETED" ? values.erase(it) : std::next(it);
    vhInsertRow(db, values);
    // One new key serves as the order's and its basic data's, as the other order writers take them.
    const qint64 orderId = std::max(nextKey(db, "vehicle_order", "basic_data_id"),
                                    nextKey(db, "vehicle_order", "vehicle_order_id"));
    const qint64 basicDataId = orderId;
    // Counts the orders whose number begins with the prefix and adds one for the new order, so it
    // has to run before the insert below.
    const qint64 serial = integer(firstRow(db,
                                           QStringLiteral("select count(*) + 1 n from vehicle_order where "
                                                          "own_order_number like :p"),
                                           {{"p", prefix + u'%'}})
                                      .value("n"));
    // The number is filled with zeros to four digits: with 41 orders under the prefix the new one
    // ends in 0042. Four is a minimum width, so the 10000th has five digits.
    const QString orderNumber = prefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
    // The order starts in status 1 and has a number, so it counts as a live deal at once: a second
    // intake of the same VIN is refused above. It is tied to the vehicle by the GUID and so
    // follows it through later versions.
    execute(db,
            QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                           "new_used_flag, brand_id, site_id, customer_id, customer_status, model_year) "
                           "values (:id, :g, :b, :n, 'used', :brand, :site, :cus, 1, :my)"),
            {{"id", orderId},
             {"g", guid},
             {"b", basicDataId},
             {"n", orderNumber},
             {"brand", num("pbrand_id")},
             {"site", firstRow(db, QStringLiteral("select site_id from site_brand where brand_id = :b order by site_id"),
                               {{"b", num("pbrand_id")}})
                          .value(QStringLiteral("site_id"))},
             {"cus", num("pSELLER_ID")},
             {"my", str("pmodel_year")}});
    // The basic data id goes back as text, the car's id as a number.
    return {{QStringLiteral("pbasic_data_id"), QString::number(basicDataId)},
            {QStringLiteral("pown_order_number"), orderNumber},
            {QStringLiteral("pcar_guid"), guid},
            {QStringLiteral("pcar_id"), carId}};
}

// Connects the area with the server: first the SQL functions, then the procedures with their
// rights, then the remote methods, and last the insert and update procedures of the basic types.
void setupVehicles(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // For the functions that keep no state between calls, so no user data is passed.
    const auto fn = [handle](const char *name, int args,
                             void (*f)(sqlite3_context *, int, sqlite3_value **)) {
        registerSqlFunction(handle, name, args, SQLITE_UTF8, nullptr, f);
    };
    fn("ISSTRINGSIMILAR", 2, vhIsStringSimilar);
    // The plain lookups go through the cached form, because a search calls them for each row and
    // would otherwise prepare the same statement again and again.
    vhRegisterCached(handle, "GET_CAR_BRAND_DESC", 1, vhBrandDescSql);
    // The names of a vehicle's model, type, engine, model year, body and gearbox by
    // their ids.
    static const struct
    {
        const char *name;
        const char *sql;
    } carDescriptions[] = {
        {"GET_CAR_MODEL_DESC", "SELECT model FROM ncar_model WHERE model_id = ?1"},
        {"GET_CAR_TYPE_DESC", "SELECT type FROM ncar_type WHERE car_type_id = ?1"},
        {"GET_CAR_MOTORTYPE_DESC", "SELECT motortype FROM ncar_motortype WHERE ncar_motortype_id = ?1"},
        {"GET_CAR_MODEL_YEAR_DESC", "SELECT model_year_str FROM ncar_model_year WHERE model_year_id = ?1"},
        {"GET_CAR_DESIGN_DESC", "SELECT design FROM ncar_design WHERE design_id = ?1"},
        {"GET_CAR_GEAR_DESC", "SELECT transmission_type FROM ncar_gear WHERE gear_id = ?1"},
    };
    // The array is local but its members point to string literals, so the pointers kept in
    // VhCachedScalar remain valid.
    for (const auto &d : carDescriptions)
        vhRegisterCached(handle, d.name, 1, d.sql);
    vhRegisterCached(handle, "IS_BRAND_BRAND", 1, vhIsBrandBrandSql);
    // SQLite tells functions of one name apart by their argument count, so this stands beside the
    // form with one argument and does not replace it.
    vhRegisterCached(handle, "IS_BRAND_BRAND", 2, vhIsChosenBrandSql);
    vhRegisterCached(handle, "OWNORDERNUMBER", 1, vhOwnOrderNumberSql);
    vhRegisterCached(handle, "GET_VIN_NUMBER_BY_ORDER_NO", 1, vhVinByOrderNoSql);
    vhRegisterCached(handle, "HAS_INPUT_INVOICE", 1, vhHasInputInvoiceSql);
    fn("CARTYPE_DESCRIPTION", 6, vhCartypeDescription);
    fn("GET_VHC_LAST_SERVICE_VISITDATE", 1, vhLastServiceVisit);
    fn("GET_CUSNAME_WITH_CODE", 2, vhCusNameWithCode);

    db.registerProcedure(QStringLiteral("PKG_CAR.INSERT_CAR"), byData("the vehicles' editing right", {"car_edit"}), &vhInsertCar);
    // The vehicle register locks a vehicle by its GUID.
    db.guardByRecordLock(QStringLiteral("PKG_CAR.UPDATE_CAR"), QStringLiteral("CAR"), QStringLiteral("pCAR_ID"),
                         true, QStringLiteral("select car_guid from car where car_id = ?1"));
    db.registerProcedure(QStringLiteral("PKG_CAR.UPDATE_CAR"), byData("the vehicles' editing right", {"car_edit"}), &vhUpdateCar);
    db.registerProcedure(QStringLiteral("PKG_CAR.WRITE_CAR_INSURANCE"), byData("the vehicles' editing right", {"car_edit"}), &vhWriteInsurance);
    db.registerProcedure(QStringLiteral("CAR_OSSZEVEZET"), byData("the vehicles' merging right", {"car_concatenate"}), &vhMergeCars);
    db.registerProcedure(QStringLiteral("UCAR_BASIC_DATAS_INS"), byData("the used vehicles' creating right", {"ucar_func_create"}), &vhCreateUsedVehicle);
    // The handler is built here with its table and key. The right in the registration is the one
    // the handler checks for the same table, so the two have to be changed together.
    db.registerProcedure(QStringLiteral("CONCATENATE_FUEL"), byData("the service parameters' right", {"service_params"}), vhMergeBasicType("fuel", "fuel_id"));
    db.registerProcedure(QStringLiteral("NCAR_MODEL_MERGE"), byData("the vehicle parameters' right", {"car_params"}), vhMergeBasicType("ncar_model", "model_id"));
    db.registerProcedure(QStringLiteral("NCAR_MODEL_YEAR_MERGE"), byData("the vehicle parameters' right", {"car_params"}), vhMergeBasicType("ncar_model_year", "model_year_id"));
    db.registerProcedure(QStringLiteral("NCAR_TYPE_MERGE"), byData("the vehicle parameters' right", {"car_params"}), vhMergeBasicType("ncar_type", "car_type_id"));
    db.registerProcedure(QStringLiteral("NCAR_DESIGN_MERGE"), byData("the vehicle parameters' right", {"car_params"}), vhMergeBasicType("ncar_design", "design_id"));
    db.registerProcedure(QStringLiteral("NCAR_MOTORTYPE_MERGE"), byData("the vehicle parameters' right", {"car_params"}),
                         vhMergeBasicType("ncar_motortype", "ncar_motortype_id"));
    db.registerProcedure(QStringLiteral("NCAR_DRIVE_MERGE"), byData("the vehicle parameters' right", {"car_params"}), vhMergeBasicType("ncar_drive", "drive_id"));
    db.registerProcedure(QStringLiteral("NCAR_GEAR_MERGE"), byData("the vehicle parameters' right", {"car_params"}), vhMergeBasicType("ncar_gear", "gear_id"));
    // db is a reference to the server's database, so the captured reference means that object and
    // not a variable of this function.
    server.registerMethod(QStringLiteral("VehicleInterface.get_vehicle_data"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return vhVehicleData(db, ctx, p); });
    server.registerMethod(QStringLiteral("MotorligaInterface.send_customer"),
                          anyRightOf({"customer_editing", "car_edit"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return vhSendCustomer(db, ctx, p); });

    const QHash<QString, QString> none;
    // One pass for the inserts and one for the updates. The renames are the same for both, so they
    // are written once.
    for (bool insert : {true, false}) {
        const char *suffix = insert ? "_INS" : "_UPD";
        // reg refers to the loop's variables and is used only inside this pass. What outlives the
        // pass, the table name, the insert flag and the renames, is copied by vhBasicType.
        const auto reg = [&](const char *proc, const char *table, const QHash<QString, QString> &renames) {
            db.registerProcedure(QString::fromLatin1(proc) + QLatin1String(suffix), declaredWrites(), vhBasicType(table, insert, renames));
            // The basic-type registers write with the vehicle parameters' right.
            db.requireForCall(QString::fromLatin1(proc) + QLatin1String(suffix), {{QStringLiteral("car_params")}});
        };
        // The left name is in capitals, as vhBasicType looks it up; the right one keeps the
        // leading p of a parameter. The same pDESCRIPTION means another column in each table.
        reg("NCAR_MODEL", "NCAR_MODEL", {{QStringLiteral("PDESCRIPTION"), QStringLiteral("pMODEL")}});
        reg("NCAR_MODEL_YEAR", "NCAR_MODEL_YEAR", {{QStringLiteral("PDESCRIPTION"), QStringLiteral("pMODEL_YEAR_STR")}});
        reg("NCAR_TYPE", "NCAR_TYPE", {{QStringLiteral("PDESCRIPTION"), QStringLiteral("pTYPE")}});
        reg("NCAR_GEAR", "NCAR_GEAR", {{QStringLiteral("PGEARS"), QStringLiteral("pNUMBER_OF_GEARS")}});
        reg("NCAR_DESIGN", "NCAR_DESIGN",
            {{QStringLiteral("PDESCRIPTION"), QStringLiteral("pDESIGN")},
             {QStringLiteral("PPASSENGERS"), QStringLiteral("pNUMBER_OF_PASSENGERS")},
             {QStringLiteral("PSEATS"), QStringLiteral("pNUMBER_OF_SEATS")},
             {QStringLiteral("PDOORS"), QStringLiteral("pNUMBER_OF_DOORS")}});
        reg("NCAR_DRIVE", "NCAR_DRIVE", none);
        reg("NCAR_MOTORTYPE", "NCAR_MOTORTYPE", {{QStringLiteral("PDESCRIPTION"), QStringLiteral("pMOTORTYPE")}});
        // The fuel's procedures have the verb in front, so they do not fit the suffixes of reg.
        // They also need the service parameters' right instead of the vehicle parameters' one.
        db.registerProcedure(insert ? QStringLiteral("INSERT_FUEL") : QStringLiteral("UPDATE_FUEL"), declaredWrites(),
                             vhBasicType("FUEL", insert, none));
        db.requireForCall(insert ? QStringLiteral("INSERT_FUEL") : QStringLiteral("UPDATE_FUEL"),
                          {{QStringLiteral("service_params")}});
    }
}

} // namespace

// Being an object at namespace level, it is constructed during static initialization and hands
// over the area's name with its setup function.
const AreaRegistration vehiclesArea("vehicles", &setupVehicles);

} // namespace qiro::server
