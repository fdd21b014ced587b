// The master-data registers: the SQL functions their lists call (the table id of the
// name table, a record's memo in a language, the database's own site, the own
// currency) and the stored procedures that are more than the generic INSERT_/UPDATE_
// of a table: the exchange rates and their import, the VAT codes and their merge, the
// booking codes and their merge.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// get_table_id(table name): the key of the table's names in params_name.
void mdTableId(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray id = argText(v[0]).trimmed().toUpper().toUtf8();
    sqlite3_result_text(ctx, id.constData(), int(id.size()), SQLITE_TRANSIENT);
}

// paramsmemo(table, language, record id): the record's memo in the language (null: 1).
void mdParamsMemo(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString language = sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("1") : argText(v[1]);
    scalarResult(ctx,
                 "SELECT memo FROM params_name WHERE upper(table_id) = upper(?1) AND lang_id = ?2 "
                 "AND record_id = ?3",
                 {argText(v[0]), language, argText(v[2])});
}

void mdSelfSite(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx, "SELECT site_id FROM qiro_self_site", {});
}

// def_currency: the currency of the installation's own country.
void mdDefCurrency(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx,
                 "SELECT c.currency_id FROM country_code c, system_params s WHERE c.iso_code = s.str_value "
                 "AND s.code = 'locality_version'",
                 {});
}

// The day of a date parameter, in the form dates are kept in.
QString mdDay(const QJsonValue &value)
{
    return text(value).left(10) + QStringLiteral(" 00:00:00");
}

// One rate per currency and day: a second one is refused.
QJsonObject mdInsertRate(Database &db, const ProcedureCall &call)
{
    const QJsonValue currency = call.value("pcurrency_id");
    const QString day = mdDay(call.value("pcurr_date"));
    if (integer(currency) <= 0 || text(call.value("pcurr_date")).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20970: A rate needs a currency and a day"), -20970);
    if (!firstRow(db, QStringLiteral("select rate_id from rate where currency_id = :c and substr(curr_date, 1, 10) = "
                                     "substr(:d, 1, 10)"),
                  {{"c", currency}, {"d", day}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20971: Erre a napra már van árfolyam!"), -20971);
    const QJsonValue central = call.value("pcentral_price");
    execute(db,
            QStringLiteral("insert into rate (currency_id, curr_date, rate, sell_rate, buy_rate, central_price, "
                           "acount_price, vat_price) values (:c, :d, :r, :r, :r, :r, :a, :v)"),
            {{"c", currency}, {"d", day}, {"r", central}, {"a", call.value("pacount_price")},
             {"v", call.value("pvat_price")}});
    return {{QStringLiteral("pid"),
             firstRow(db, QStringLiteral("select max(rate_id) id from rate")).value(QStringLiteral("id"))}};
}

QJsonObject mdUpdateRate(Database &db, const ProcedureCall &call)
{
    const QJsonValue central = call.value("pcentral_price");
    execute(db,
            QStringLiteral("update rate set rate = :r, sell_rate = :r, buy_rate = :r, central_price = :r, "
                           "acount_price = :a, vat_price = :v where rate_id = :id"),
            {{"r", central}, {"a", call.value("pacount_price")}, {"v", call.value("pvat_price")},
             {"id", call.value("pid")}});
    return {};
}

// A rate of a bank's file: stored (or corrected) for the currency of that ISO code; a
// code the installation keeps no currency for is passed over.
QJsonObject mdImportRate(Database &db, const ProcedureCall &call)
{
    const QJsonObject currency =
        firstRow(db, QStringLiteral("select currency_id from currency where upper(iso_code) = upper(:i) and "
                                    "deleted is null"),
                 {{"i", call.value("pRATE_CODE")}});
    if (currency.isEmpty())
        return {};
    const QJsonValue id = currency.value(QStringLiteral("currency_id"));
    const QString day = mdDay(call.value("pRATE_DATE"));
    const QJsonObject existing =
        firstRow(db, QStringLiteral("select rate_id from rate where currency_id = :c and substr(curr_date, 1, 10) = "
                                    "substr(:d, 1, 10)"),
                 {{"c", id}, {"d", day}});
    const Binds binds = {{"c", id},
                         {"d", day},
                         {"r", call.value("pcentral_price")},
                         {"a", call.value("pacount_price")},
                         {"v", call.value("pvat_price")},
                         {"id", existing.value(QStringLiteral("rate_id"))}};
    execute(db,
            existing.isEmpty()
                ? QStringLiteral("insert into rate (currency_id, curr_date, rate, sell_rate, buy_rate, central_price, "
                                 "acount_price, vat_price) values (:c, :d, :r, :r, :r, :r, :a, :v)")
                : QStringLiteral("update rate set rate = :r, sell_rate = :r, buy_rate = :r, central_price = :r, "
                                 "acount_price = :a, vat_price = :v where rate_id = :id and :c = :c and :d = :d"),
            binds);
    return {};
}

// INSERT_/UPDATE_TAXCODE: the generic procedures, with the short code a new VAT code
// is known by in the older lists (its rate) and the constant under its column (a positive
// rate without one gets its gross share from the table's own trigger, whoever writes it).
QJsonObject mdWriteTaxCode(Database &db, const ProcedureCall &call, bool insert)
{
    ProcedureCall own = call;
    for (ProcedureParam &p : own.params)
        if (p.name.compare(QLatin1String("ptax_cz_const"), Qt::CaseInsensitive) == 0)
            p.name = QStringLiteral("ptax_cz_const");
    if (insert && !call.find(QStringLiteral("pcode"))) {
        const ProcedureParam *rate = call.find(QStringLiteral("ptax_value"));
        own.params.append(ProcedureParam{QStringLiteral("pcode"), QStringLiteral("CHAR"), QStringLiteral("IN"),
                                         QJsonValue(QString::number(rate ? rate->value.toDouble() : 0))});
    }
    return db.writeMasterData(own, insert, QStringLiteral("TAXCODE"));
}

// CONCATENATE_TAXCODE: what used the old code uses the surviving one; the old one is
// deleted. A code of the system's own cannot be merged away.
QJsonObject mdConcatenateTaxCode(Database &db, const ProcedureCall &call)
{
    const QJsonValue newId = call.value("pNEW_ID");
    const QJsonValue oldId = call.value("pOLD_ID");
    if (integer(newId) <= 0 || integer(oldId) <= 0 || integer(newId) == integer(oldId))
        throw DatabaseError(QStringLiteral("ORA-20900: {Az összevezetés két különböző ÁFA kódot kér}"), -20900);
    if (isSet(firstRow(db, QStringLiteral("select zentho_code_flag f from taxcode where tax_id = :o"), {{"o", oldId}})
                  .value(QStringLiteral("f"))))
        throw DatabaseError(QStringLiteral("ORA-20900: {Alapértelmezett ÁFA kód nem vezethető össze}"), -20900);
    execute(db, QStringLiteral("update prefix set tax_id = :n where tax_id = :o"), {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update taxcode set deleted = 'y' where tax_id = :o"), {{"o", oldId}});
    return {};
}

// CONCATENATE_KSH_NUMBER: what used the old number uses the surviving one; the old
// one is deleted. A number of the system's own cannot be merged away.
QJsonObject mdConcatenateKshNumber(Database &db, const ProcedureCall &call)
{
    const QJsonValue newId = call.value("pNEW_ID");
    const QJsonValue oldId = call.value("pOLD_ID");
    if (integer(newId) <= 0 || integer(oldId) <= 0 || integer(newId) == integer(oldId))
        throw DatabaseError(QStringLiteral("ORA-20900: {Az összevezetés két különböző KSH számot kér}"), -20900);
    if (isSet(firstRow(db, QStringLiteral("select zentho_code_flag f from ksh_number where ksh_id = :o"), {{"o", oldId}})
                  .value(QStringLiteral("f"))))
        throw DatabaseError(QStringLiteral("ORA-20900: {Alapértelmezett KSH szám nem vezethető össze}"), -20900);
    execute(db, QStringLiteral("update prefix set ksh_id = :n where ksh_id = :o"), {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update ksh_number set deleted = 'y' where ksh_id = :o"), {{"o", oldId}});
    return {};
}

// get_ksh_description(number id, language): "kind, number, name" of a statistical
// number as the booking-code dialog shows it.
void mdKshDescription(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString language = sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("1") : argText(v[1]);
    scalarResult(
        ctx,
        "SELECT coalesce(tn.description, '') || ',' || k.ksh_number || ',' || coalesce(kn.description, '') "
        "FROM ksh_number k LEFT JOIN params_name tn ON upper(tn.table_id) = 'KSH_TYPE' AND tn.lang_id = ?2 "
        "AND tn.record_id = k.ksh_type_id LEFT JOIN params_name kn ON upper(kn.table_id) = 'KSH_NUMBER' "
        "AND kn.lang_id = ?2 AND kn.record_id = k.ksh_id WHERE k.ksh_id = ?1",
        {argText(v[0]), language});
}

// INSERT_/UPDATE_INV_BOOKING_CODES: the generic procedures under the codes' column
// names, for a user with the right "booking_codes". A code is unique within its
// category and direction whatever its case (-20010), and a category and direction it
// must have.
QJsonObject mdWriteBookingCode(Database &db, const ProcedureCall &call, bool insert)
{
    if (!userHasRight(db, call.userId, QStringLiteral("booking_codes")))
        throw DatabaseError(QStringLiteral("ORA-20011: Nincs joga a jogcímek szerkesztéséhez!"), -20011);
    ProcedureCall own = call;
    for (ProcedureParam &p : own.params) {
        const QString name = p.name.toLower();
        if (name == QLatin1String("pcode"))
            p.name = QStringLiteral("pbooking_code");
        else if (name == QLatin1String("pcategory"))
            p.name = QStringLiteral("pbooking_category_id");
    }
    const QJsonValue code = own.value("pbooking_code");
    const QJsonValue category = own.value("pbooking_category_id");
    const QJsonValue direction = own.value("pin_out_flag");
    if (text(code).trimmed().isEmpty() || integer(category) <= 0 ||
        (integer(direction) != 1 && integer(direction) != 2))
        throw DatabaseError(QStringLiteral("ORA-20012: A jogcímnek kód, csoport és irány kell!"), -20012);
    const QJsonObject same = firstRow(
        db,
        QStringLiteral("select book_id from inv_booking_codes where upper(booking_code) = upper(:c) and "
                       "booking_category_id = :g and in_out_flag = :d and (:i is null or book_id <> :i)"),
        {{"c", code}, {"g", category}, {"d", direction}, {"i", insert ? QJsonValue() : own.value("pid")}});
    if (!same.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20010: Code already exists !"), -20010);
    return db.writeMasterData(own, insert, QStringLiteral("INV_BOOKING_CODES"));
}

// CONCATENATE_INVBOOKINGCODES: what used the old code uses the surviving one; the old
// one is deleted. The two must share category, direction and account type, and a code
// delivered with the system is never merged away.
QJsonObject mdConcatenateBookingCodes(Database &db, const ProcedureCall &call)
{
    const QJsonValue newId = call.value("pNEW_ID");
    const QJsonValue oldId = call.value("pOLD_ID");
    if (integer(newId) <= 0 || integer(oldId) <= 0 || integer(newId) == integer(oldId))
        throw DatabaseError(QStringLiteral("ORA-20900: {Az összevezetés két különböző jogcímet kér}"),
                            -20900);
    const QString pair =
        QStringLiteral("select count(*) n from inv_booking_codes a, inv_booking_codes b where "
                       "a.book_id = :n and b.book_id = :o and a.booking_category_id = "
                       "b.booking_category_id and a.in_out_flag = b.in_out_flag and "
                       "coalesce(a.vevo_szall, '-') = coalesce(b.vevo_szall, '-')");
    if (integer(firstRow(db, pair, {{"n", newId}, {"o", oldId}}).value(QStringLiteral("n"))) != 1)
        throw DatabaseError(
            QStringLiteral("ORA-20900: {A két jogcím csoportja, iránya vagy folyószámla típusa eltér}"),
            -20900);
    if (isSet(firstRow(db,
                       QStringLiteral("select zentho_code_flag f from inv_booking_codes where book_id = :o"),
                       {{"o", oldId}})
                  .value(QStringLiteral("f"))))
        throw DatabaseError(QStringLiteral("ORA-20900: {Alapértelmezett jogcím nem vezethető össze}"),
                            -20900);
    execute(db, QStringLiteral("update prefix set def_inv_book_id = :n where def_inv_book_id = :o"),
            {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update inv_booking_codes set deleted = 'y' where book_id = :o"),
            {{"o", oldId}});
    return {};
}

// cusype_brand(partner id, type id or null, category letter): 'y' when the partner may
// get a type of the category, that is when no live link ties it to another live type
// of that category (of the same make as the given type, when it has one); else null.
void mdCusTypeBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString type = sqlite3_value_type(v[1]) == SQLITE_NULL ? QString() : argText(v[1]);
    scalarResult(
        ctx,
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM custype_link l, custype t WHERE l.cus_id = ?1 AND "
        "l.deleted IS NULL AND t.custype_id = l.custype_id AND t.deleted IS NULL AND t.standard_flag = ?3 "
        "AND (coalesce(?2, '') = '' OR (t.custype_id <> ?2 AND coalesce(t.brand_id, 0) = coalesce((SELECT brand_id "
        "FROM custype WHERE custype_id = ?2), 0)))) THEN NULL ELSE 'y' END",
        {argText(v[0]), type, argText(v[2])});
}

void setupMasterData(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    registerSqlFunction(handle, "GET_TABLE_ID", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, mdTableId);
    registerSqlFunction(handle, "PARAMSMEMO", 3, SQLITE_UTF8, nullptr, mdParamsMemo);
    registerSqlFunction(handle, "SELF_SITE", 0, SQLITE_UTF8, nullptr, mdSelfSite);
    registerSqlFunction(handle, "DEF_CURRENCY", 0, SQLITE_UTF8, nullptr, mdDefCurrency);
    db.registerProcedure(QStringLiteral("INSERT_RATE"), anyRightOf({"currency_edit"}), &mdInsertRate);
    db.registerProcedure(QStringLiteral("UPDATE_RATE"), anyRightOf({"currency_edit"}), &mdUpdateRate);
    db.registerProcedure(QStringLiteral("IMPORT_RATE"), anyRightOf({"currency_edit"}), &mdImportRate);
    db.registerProcedure(QStringLiteral("INSERT_TAXCODE"), byData("the register's write right, as client SQL writes the table", {"vat_code"}),
                         [](Database &d, const ProcedureCall &call) { return mdWriteTaxCode(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_TAXCODE"), anyRightOf({"vat_code"}),
                         [](Database &d, const ProcedureCall &call) { return mdWriteTaxCode(d, call, false); });
    db.registerProcedure(QStringLiteral("CONCATENATE_TAXCODE"), anyRightOf({"vat_code"}), &mdConcatenateTaxCode);
    db.registerProcedure(QStringLiteral("CONCATENATE_KSH_NUMBER"), anyRightOf({"ksh_numbers"}), &mdConcatenateKshNumber);
    registerSqlFunction(handle, "CUSYPE_BRAND", 3, SQLITE_UTF8, nullptr, mdCusTypeBrand);
    registerSqlFunction(handle, "GET_KSH_DESCRIPTION", 2, SQLITE_UTF8, nullptr, mdKshDescription);
    db.registerProcedure(
        QStringLiteral("INSERT_INV_BOOKING_CODES"), byData("the booking codes' editing right", {"booking_codes"}),
        [](Database &d, const ProcedureCall &call) { return mdWriteBookingCode(d, call, true); });
    db.registerProcedure(
        QStringLiteral("UPDATE_INV_BOOKING_CODES"), byData("the booking codes' editing right", {"booking_codes"}),
        [](Database &d, const ProcedureCall &call) { return mdWriteBookingCode(d, call, false); });
    db.registerProcedure(QStringLiteral("CONCATENATE_INVBOOKINGCODES"), anyRightOf({"booking_codes"}), &mdConcatenateBookingCodes);
}

} // namespace

const qiro::server::AreaRegistration masterDataArea("masterdata", &setupMasterData);

} // namespace qiro::server
