// The server side of the global data module's services: the SQL functions its
// queries call (GUIDs, search synonyms, translated names, tax codes), the stored
// procedures of voucher numbers, rates, tax exemptions and user names, and every
// cached lookup list the client asks for by name.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "exporttypes.h"
#include "invoicemarks.h"
#include "serverclock.h"
#include "paramsnamesql.h"
#include "servererror.h"

#include "base/decimal.h"

#include <utility>

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <optional>

namespace qiro::server {

// The rights of the windows that write voucher drafts: the invoices (a vehicle's, a used
// car's, a reversal's), the stock vouchers and site moves, the repair order and the
// workshop's parts moves, the rental billing, the buyer, site and supplier orders, the
// quotes to buyers and from suppliers, the internal vouchers and the tyre storage's.
QStringList voucherDraftRights()
{
    return {QStringLiteral("inv_edit"),         QStringLiteral("voucher_edit"),
            QStringLiteral("workform_edit"),    QStringLiteral("rent_billing_new"),
            QStringLiteral("rent_billing_edit"), QStringLiteral("customer_order_edit"),
            QStringLiteral("site_orderedit"),   QStringLiteral("supplier_order_edit"),
            QStringLiteral("tender_edit"),      QStringLiteral("sup_tender_edit"),
            QStringLiteral("intv_edit"),        QStringLiteral("W-MOVETYPE_Tarol_atv")};
}

namespace {

// --- SQL functions ----------------------------------------------------------------

void gdSysGuid(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QByteArray guid = QUuid::createUuid().toByteArray(QUuid::Id128).toUpper();
    sqlite3_result_text(ctx, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
}

// The search form of a text: upper case, accents dropped, only letters and digits.
void gdSynonymStr(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString decomposed = argText(v[0]).toUpper().normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed)
        if (c.isLetterOrNumber())
            out += c;
    const QByteArray utf8 = out.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// paramsname(table, language, record id): the record's name in the language (null: 1).
// Most system parameters carry their Hungarian name only in their own row, so in the
// first language a parameter without a name row is named by it: the "please set the
// parameter" messages would otherwise name the group alone.
void gdParamsName(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The language as a whole number: a bound value may arrive as a real ("1.0").
    const QString language =
        sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("1") : QString::number(sqlite3_value_int(v[1]));
    scalarResult(ctx, ParamsNameSql, {argText(v[0]), language, argText(v[2])});
}

// valid_taxcode(tax id, date): "Y" when the code is live on the day, else null.
void gdValidTaxcode(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
             "SELECT 'Y' FROM taxcode WHERE tax_id = ?1 AND deleted IS NULL "
             "AND (valid_from IS NULL OR valid_from <= ?2) AND (valid_to IS NULL OR valid_to >= substr(?2, "
             "1, 10))",
             {argText(v[0]), argText(v[1])});
}

void gdTaxNumberValidated(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT tax_number_validated FROM customer WHERE cus_id = ?1", {argText(v[0])});
}

void gdTaxNumberApproved(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT tax_number_approved FROM customer WHERE cus_id = ?1", {argText(v[0])});
}

void gdTaxRate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT tax_value FROM taxcode WHERE tax_id = ?1", {argText(v[0])});
}

// --- Procedures ---------------------------------------------------------------------

QString gdDay(const QJsonValue &v)
{
    return text(v).left(10);
}

// The number text: prefix, "-", year, "/" and a six-digit serial.
QJsonObject gdPrefixStr(Database &, const ProcedureCall &call)
{
    const QString prefix = text(call.value("ppr"));
    if (prefix.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20100: no prefix given"), -20100);
    return {{QStringLiteral("result"),
             invoiceNumberText(prefix, int(integer(call.value("pyear"))), integer(call.value("pser")))}};
}

// Reads "[site:]PREFIX[-YEAR/]SERIAL", or "PREFIX/YEAR/SERIAL" as repair orders are
// numbered (of a prefix the system knows: a slash form is no number otherwise); a text of
// another form is refused.
QJsonObject gdStrPrefix(Database &db, const ProcedureCall &call)
{
    static const QRegularExpression form(
        QStringLiteral("^(?:([0-9A-Z]+):)?([A-Z]*)[-/]?(?:(\\d{4})/)?(\\d*)/?$"));
    const QString number = text(call.value("pprefix")).trimmed();
    const QRegularExpressionMatch m = form.match(number);
    const bool slashForm = m.hasMatch() && number.mid(m.capturedEnd(2), 1) == QStringLiteral("/");
    if (!m.hasMatch() ||
        (slashForm && firstRow(db, QStringLiteral("select 1 x from prefix where prefix_value = :p"),
                               {{"p", m.captured(2)}})
                          .isEmpty()))
        throw DatabaseError(QStringLiteral("ORA-20101: \"%1\" is not a voucher number").arg(number), -20101);
    return {{QStringLiteral("psite_code"), m.captured(1)},
            {QStringLiteral("ppr"), m.captured(2)},
            {QStringLiteral("pyear"), m.captured(3).toInt()},
            {QStringLiteral("pser"), m.captured(4).toLongLong()}};
}

// The last rate set on or before the day; the home currency is 1. The less good rate
// of a purchase is the selling rate.
double gdRateOn(Database &db, qint64 currency, const QString &day, bool lessGood)
{
    const QJsonObject home =
        firstRow(db, QStringLiteral("select c.currency_id from country_code c, system_params s "
                                    "where c.iso_code = s.str_value and s.code = 'locality_version'"));
    if (currency != 0 && integer(home.value(QStringLiteral("currency_id"))) == currency)
        return 1.0;
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select rate, sell_rate from rate where currency_id = :c and curr_date <= :d "
                                "order by curr_date desc, rate_id desc"),
                 {{"c", currency}, {"d", day + QStringLiteral(" 23:59:59")}});
    double rate = row.value(QStringLiteral("rate")).toDouble();
    if (lessGood && !row.value(QStringLiteral("sell_rate")).isNull())
        rate = row.value(QStringLiteral("sell_rate")).toDouble();
    return rate;
}

QJsonObject gdAktRate(Database &db, const ProcedureCall &call)
{
    return {{QStringLiteral("result"), gdRateOn(db, integer(call.value("PCURRENCY")), gdDay(call.value("pdate")),
                                                isSet(call.value("pless_good")))}};
}

// An amount in a currency in the home currency, at the rate of the day (today without
// one), rounded to the fillér: a labour category priced in euro. A currency without a
// rate on or before the day is refused rather than priced at nothing.
QJsonObject gdGetRate(Database &db, const ProcedureCall &call)
{
    const qint64 currency = integer(call.value("pcurrency_id"));
    const QString given = gdDay(call.value("pdate"));
    const QString day = given.isEmpty() ? ServerToday().toString(Qt::ISODate) : given;
    const double rate = gdRateOn(db, currency, day, isSet(call.value("pless_good")));
    if (!(rate > 0))
        throw DatabaseError(QStringLiteral("ORA-20105: no rate of currency %1 on %2").arg(currency).arg(day), -20105);
    const double amount = call.value("posszeg_curr").toDouble();
    return {{QStringLiteral("result"), std::round(amount * rate * 100.0) / 100.0}};
}

QJsonObject gdAktRateCountry(Database &db, const ProcedureCall &call)
{
    const QJsonObject home =
        firstRow(db, QStringLiteral("select c.currency_id from country_code c, system_params s "
                                    "where c.iso_code = s.str_value and s.code = 'locality_version'"));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select 1 found from currency where currency_id = :c and iso_code = 'HUF'"),
        {{"c", home.value(QStringLiteral("currency_id"))}});
    if (!row.isEmpty())
        return {{QStringLiteral("result"), 1.0}};
    const QJsonObject rate =
        firstRow(db,
                 QStringLiteral("select rate from rate where currency_id = :c and curr_date <= :d "
                                "order by curr_date desc, rate_id desc"),
                 {{"c", home.value(QStringLiteral("currency_id"))},
                  {"d", gdDay(call.value("pdate")) + QStringLiteral(" 23:59:59")}});
    return {{QStringLiteral("result"), rate.value(QStringLiteral("rate")).toDouble()}};
}

// The tax code of a VAT-exempt sale: EU sales and exports take theirs from the system
// parameters (-20601 when the parameter is missing, -20602 when it has no value).
QJsonObject gdVatExemption(Database &db, const ProcedureCall &call)
{
    const qint64 exportType = integer(call.value("pexport_type_id"));
    const QString code = exportTypeExemptionParam(exportType);
    if (code.isEmpty()) {
        const qint64 given = integer(call.value("pdefault_tax_id"));
        return {{QStringLiteral("result"), given != 0 ? given : 1}};
    }
    const QJsonObject param =
        firstRow(db, QStringLiteral("select num_value from system_params where code = :c"), {{"c", code}});
    if (param.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20601: %1").arg(code), -20601);
    if (integer(param.value(QStringLiteral("num_value"))) == 0)
        throw DatabaseError(QStringLiteral("ORA-20602: %1").arg(code), -20602);
    return {{QStringLiteral("result"), integer(param.value(QStringLiteral("num_value")))}};
}

QJsonObject gdDefaultExportType(Database &db, const ProcedureCall &call)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select nvl(default_export_type, 1) t from customer where cus_id = :c"),
                 {{"c", integer(call.value("pcus_id"))}});
    return {{QStringLiteral("result"), row.isEmpty() ? 1 : integer(row.value(QStringLiteral("t")))}};
}

// The urgency surcharge: its reason must be set up; the discount is the percentage.
QJsonObject gdVerifyRustFee(Database &db, const ProcedureCall &)
{
    const auto number = [&db](const char *code) {
        return firstRow(db, QStringLiteral("select num_value from system_params where code = :c"),
                        {{"c", QString::fromLatin1(code)}})
            .value(QStringLiteral("num_value"));
    };
    if (integer(number("rust_fee_reason")) == 0)
        throw DatabaseError(QStringLiteral("ORA-20911: rust_fee_reason"), -20911);
    const QJsonValue percent = number("rust_fee_discount_percent");
    if (percent.isNull() || percent.isUndefined())
        throw DatabaseError(QStringLiteral("ORA-20914: rust_fee_discount_percent"), -20914);
    return {{QStringLiteral("pdiscount"), percent.toDouble()}};
}

// A non-empty result when the worker has another entry overlapping the time.
QJsonObject gdCheckScheduleTime(Database &db, const ProcedureCall &call)
{
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select 'Y' busy from worker_schedule where cus_link_id = :l and wschd_id <> :s "
                                "and deleted is null and w_start < :e and w_end > :b"),
                 {{"l", integer(call.value("pcus_link_id"))},
                  {"s", integer(call.value("pwschd_id"))},
                  {"b", text(call.value("pw_start")).replace(u'T', u' ')},
                  {"e", text(call.value("pw_end")).replace(u'T', u' ')}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("busy"))}};
}

// The company of a user: 1 with the customer, -1 for none, -2 for several.
QJsonObject gdCustomerFromUgyint(Database &db, const ProcedureCall &call)
{
    const QList<QJsonObject> rows =
        select(db,
               QStringLiteral("select c.cus_id, c.cus_name from cus_link l, customer c where l.usr_id = :u "
                              "and l.deleted is null and c.cus_id = l.cus_id order by c.cus_id"),
               {{"u", integer(call.value("pCUS_LINK_ID"))}});
    if (rows.isEmpty())
        return {{QStringLiteral("oRETURN_CODE"), -1}};
    if (rows.size() > 1)
        return {{QStringLiteral("oRETURN_CODE"), -2}};
    return {{QStringLiteral("oRETURN_CODE"), 1},
            {QStringLiteral("oCUS_ID"), rows.first().value(QStringLiteral("cus_id"))},
            {QStringLiteral("oCUS_NAME"), rows.first().value(QStringLiteral("cus_name"))}};
}

QJsonObject gdUserName(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(db, QStringLiteral("select displayname from users where user_id = :u"),
                                     {{"u", integer(call.value("pusr_id"))}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found"), -1403);
    return {{QStringLiteral("result"), row.value(QStringLiteral("displayname"))}};
}

// --- Temporary vouchers -------------------------------------------------------------

// The column a temporary voucher parameter writes: lower case without the leading "p".
QString gdTempColumn(const QString &param)
{
    const QString name = param.toLower();
    if (name == QLatin1String("part_id"))
        return QStringLiteral("art_id");
    if (name == QLatin1String("puser") || name == QLatin1String("puser_id"))
        return QStringLiteral("usr_id");
    return name.startsWith(u'p') ? name.mid(1) : name;
}

// Inserts (tempid 0 or missing) or updates a head or item row with every parameter the
// client sent; a parameter that names no column is refused, so a misspelt name shows.
QJsonObject gdWriteTemp(Database &db, const ProcedureCall &call, const QString &table, bool insert)
{
    const QStringList columns = db.tableColumns(table);
    const QString key = table == QLatin1String("move_temp_head") ? QStringLiteral("temp_head_id")
                                                                  : QStringLiteral("temp_id");
    QStringList names, marks;
    QJsonArray binds;
    for (const ProcedureParam &p : call.params) {
        const QString lower = p.name.toLower();
        if (lower == QLatin1String("pcommit") || lower == QLatin1String("tempid"))
            continue;
        QString column = gdTempColumn(p.name);
        // The head's earlier names are read-only aliases: write the columns behind them.
        if (table == QLatin1String("move_temp_head") && column == QLatin1String("temp_head_id"))
            continue;
        if (table == QLatin1String("move_temp_head") && column == QLatin1String("prefix_id"))
            column = QStringLiteral("prefix");
        // A window that names no user for its draft makes it its maker's (below), and keeps the
        // owner of one it changes.
        if (table == QLatin1String("move_temp_head") && column == QLatin1String("usr_id") && integer(p.value) == 0 &&
            call.userId > 0)
            continue;
        if (!columns.contains(column.toUpper()))
            throw DatabaseError(
                QStringLiteral("ORA-20906: %1: the parameter %2 names no column").arg(call.name, p.name), -20906);
        names.append(column);
        marks.append(QStringLiteral(":b%1").arg(names.size()));
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("b%1").arg(names.size())},
                                 {QStringLiteral("kind"), p.kind},
                                 {QStringLiteral("value"), p.value}});
    }
    if (insert) {
        // A temporary voucher row is made from what the window sends: with none of its
        // values there is nothing to make.
        if (names.isEmpty())
            throw DatabaseError(
                QStringLiteral("ORA-20906: %1: no parameter names a column of %2").arg(call.name, table), -20906);
        if (table == QLatin1String("move_temp_item")) {
            const qint64 head = integer(call.value("pTEMP_HEAD_ID"));
            if (firstRow(db, QStringLiteral("select 1 f from move_temp_head where temp_id = :h"), {{"h", head}})
                    .isEmpty())
                throw DatabaseError(QStringLiteral("ORA-20110: temporary voucher %1 does not exist").arg(head),
                                    -20110);
        }
        // A new head is its maker's, named or not.
        if (table == QLatin1String("move_temp_head") && !names.contains(QLatin1String("usr_id")) && call.userId > 0) {
            names.append(QStringLiteral("usr_id"));
            marks.append(QStringLiteral(":owner"));
            binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("owner")},
                                     {QStringLiteral("value"), call.userId}});
        }
        const qint64 id = nextKey(db, table.toLatin1().constData(), key.toLatin1().constData());
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("tid")}, {QStringLiteral("value"), id}});
        db.executeSql(QStringLiteral("insert into %1 (%4, %2) values (:tid, %3)")
                          .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), key),
                      binds);
        return {{QStringLiteral("tempid"), id}};
    }
    const qint64 id = integer(call.value("tempid"));
    if (firstRow(db, QStringLiteral("select 1 f from %1 where %2 = :t").arg(table, key), {{"t", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20111: %1 has no row %2").arg(table).arg(id), -20111);
    QStringList sets;
    for (qsizetype i = 0; i < names.size(); ++i)
        sets.append(names.at(i) + QStringLiteral(" = ") + marks.at(i));
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("tid")}, {QStringLiteral("value"), id}});
    if (!sets.isEmpty())
        db.executeSql(
            QStringLiteral("update %1 set %2 where %3 = :tid").arg(table, sets.join(QStringLiteral(", ")), key),
            binds);
    return {};
}

// A line of which a part went to a reclamation store (quantity_x into to_type_x, to_id_x
// at locator_x) becomes two: the rest stays on the line and the part is a line of its own
// with its share of the amounts (the two always add up to what the line held). The split
// columns are cleared, so writing the line again does not split it a second time.
void gdSplitReclamation(Database &db, qint64 id)
{
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select temp_head_id, quantity, quantity_x, to_type_x, to_id_x, "
                                                    "locator_x, value, curr_netto, tax_value, curr_vat, curr_decimal "
                                                    "from move_temp_item where temp_id = :t"),
                                     {{"t", id}});
    const auto dec = [&row](const char *name) {
        const QJsonValue v = row.value(QLatin1String(name));
        return v.isString() ? qiro::Decimal::FromString(v.toString()) : qiro::Decimal::FromDouble(v.toDouble());
    };
    const qiro::Decimal part = dec("quantity_x"), whole = dec("quantity");
    if (part.IsZero())
        return;
    if (integer(row.value(QStringLiteral("to_id_x"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20001: Nincs reklamációs raktár megadva!"), -20001);
    if (whole.IsZero() || part.Sign() != whole.Sign() ||
        part.Abs() > whole.Abs() + qiro::Decimal::FromString(u"0.001"))
        throw DatabaseError(QStringLiteral("ORA-20001: Hibás reklamációs mennyiség: %1").arg(part.ToString()), -20001);
    const QString clear = QStringLiteral("to_type_x = null, to_id_x = null, quantity_x = null, locator_x = null");
    // All of it to the reclamation store: the line only changes its place.
    if (part.Abs() >= whole.Abs()) {
        execute(db,
                QStringLiteral("update move_temp_item set to_type = to_type_x, to_id = to_id_x, locator1 = locator_x, ") +
                    clear + QStringLiteral(" where temp_id = :t"),
                {{"t", id}});
        return;
    }
    const int currDecimals = row.value(QStringLiteral("curr_decimal")).isNull()
                                 ? 2
                                 : int(integer(row.value(QStringLiteral("curr_decimal"))));
    const auto share = [&](const char *name, int decimals) { return (dec(name) * part / whole).Rounded(decimals); };
    const qiro::Decimal net = share("value", 2), vat = share("tax_value", 2);
    const qiro::Decimal currNet = share("curr_netto", currDecimals), currVat = share("curr_vat", currDecimals);
    const qint64 head = integer(row.value(QStringLiteral("temp_head_id")));
    const qint64 newId =
        nextKey(db, "move_temp_item", "temp_id");
    QStringList columns;
    for (const QString &c : db.tableColumns(QStringLiteral("move_temp_item")))
        if (c.compare(QLatin1String("temp_id"), Qt::CaseInsensitive) != 0)
            columns << c;
    const QString list = columns.join(QStringLiteral(", "));
    execute(db,
            QStringLiteral("insert into move_temp_item (temp_id, %1) select :n, %1 from move_temp_item where temp_id "
                           "= :t")
                .arg(list),
            {{"n", newId}, {"t", id}});
    execute(db,
            QStringLiteral("update move_temp_item set item_no = (select coalesce(max(i.item_no), 0) + 1 from "
                           "move_temp_item i where i.temp_head_id = :h), quantity = :q, to_type = to_type_x, to_id = "
                           "to_id_x, locator1 = locator_x, value = :v, tax_value = :tv, curr_netto = :cn, curr_vat = "
                           ":cv, ") +
                clear + QStringLiteral(" where temp_id = :n"),
            {{"h", head},
             {"q", part.ToDouble()},
             {"v", net.ToDouble()},
             {"tv", vat.ToDouble()},
             {"cn", currNet.ToDouble()},
             {"cv", currVat.ToDouble()},
             {"n", newId}});
    execute(db,
            QStringLiteral("update move_temp_item set quantity = :q, value = :v, tax_value = :tv, curr_netto = :cn, "
                           "curr_vat = :cv, ") +
                clear + QStringLiteral(" where temp_id = :t"),
            {{"q", (whole - part).ToDouble()},
             {"v", (dec("value") - net).ToDouble()},
             {"tv", (dec("tax_value") - vat).ToDouble()},
             {"cn", (dec("curr_netto") - currNet).ToDouble()},
             {"cv", (dec("curr_vat") - currVat).ToDouble()},
             {"t", id}});
}

QJsonObject gdDeleteTempItem(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("ptemp_id"));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select temp_head_id from move_temp_item where temp_id = :t"), {{"t", item}});
    if (row.isEmpty())
        return {{QStringLiteral("result"), QJsonValue()}};
    // The head keeps the number it was given (typed or handed out): a line leaving the
    // voucher changes nothing of it, and the window reads the head again either way.
    execute(db, QStringLiteral("delete from move_temp_item where temp_id = :t"), {{"t", item}});
    return {{QStringLiteral("result"), QStringLiteral("y")}};
}

CallDoor gdDraftDoor()
{
    return needs({voucherDraftRights()});
}

// Dropping a draft drops the reservation of the buyer order it names: that asks the buyer
// order's right as well, which the handler checks.
CallDoor gdDropDraftDoor()
{
    CallDoor door = byData("a draft asks the rights of the windows that write drafts; dropping a buyer order's "
                           "reservation with it, the buyer order's");
    door.need = {voucherDraftRights() << QStringLiteral("reserve_edit")};
    return door;
}

// Reservations: pq is the change of the line's reservation (in the line's unit, times the
// multiplier), pstorno drops it whole; the order must exist and be of the part, and the
// result lies between 0 and what was ordered.
QJsonObject gdWriteBuyerReserve(Database &db, const ProcedureCall &call)
{
    // The reservation dialog changes a reservation; the supply window, having ordered a
    // buyer order's line again, writes it as it stands.
    const double change = call.value("pq").toDouble() * call.value("pmultiplayer").toDouble(1);
    if (isSet(call.value("pstorno")) || change != 0)
        requireOneRight(db, call.userId, {QStringLiteral("reserve_edit")});
    else
        requireOneRight(db, call.userId, {QStringLiteral("reserve_edit"), QStringLiteral("customer_order_edit")});
    const qint64 order = integer(call.value("orderid"));
    const QJsonObject row =
        firstRow(db, QStringLiteral("select art_id, ordered_quantity quantity, nvl(reserved_quantity, 0) reserved_q "
                                     "from buyer_order where buyer_order_id = :o"),
                 {{"o", order}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20101: %1").arg(order), -20101);
    if (integer(row.value(QStringLiteral("art_id"))) != integer(call.value("partid")))
        throw DatabaseError(QStringLiteral("ORA-20102: %1").arg(order), -20102);
    double quantity = row.value(QStringLiteral("reserved_q")).toDouble() + change;
    if (isSet(call.value("pstorno")))
        quantity = 0;
    if (quantity < -1e-9)
        throw DatabaseError(QStringLiteral("ORA-20900: %1").arg(quantity), -20900);
    if (quantity > row.value(QStringLiteral("quantity")).toDouble() + 1e-9)
        throw DatabaseError(
            QStringLiteral("ORA-20103: %1").arg(row.value(QStringLiteral("quantity")).toDouble()), -20103);
    execute(db, QStringLiteral("update buyer_order set reserved_quantity = :q where buyer_order_id = :o"),
            {{"q", quantity}, {"o", order}});
    return {};
}

// The stock checks of a voucher: a date on or before the store's last closing gives
// -1000000; an item wanting more than the stock keeps gives -1 with the item named. With
// `movesOnly` a draft that moves no part (a workshop draft of labour only) is no store's
// business: its date is not held against the store's closing.
QJsonObject gdStockVerify(Database &db, qint64 head, const QString &onDate, bool movesOnly = false)
{
    const QJsonObject h = firstRow(
        db, QStringLiteral("select perform_date, prefix from move_temp_head where temp_id = :h"), {{"h", head}});
    const QString day = onDate.isEmpty() ? text(h.value(QStringLiteral("perform_date"))) : onDate;
    const QJsonObject closed =
        firstRow(db, QStringLiteral("select max(close_date) d from store_close_head where close_date >= :d"),
                 {{"d", day.left(10)}});
    const bool movesParts =
        !movesOnly || !firstRow(db,
                                QStringLiteral("select 1 x from move_temp_item where temp_head_id = :h and deleted is "
                                               "null and coalesce(art_id, 0) > 0 and coalesce(quantity, 0) <> 0"),
                                {{"h", head}})
                           .isEmpty();
    if (!day.isEmpty() && movesParts && isSet(closed.value(QStringLiteral("d")))) {
        const QJsonObject first = firstRow(
            db, QStringLiteral("select min(temp_id) t from move_temp_item where temp_head_id = :h and deleted is null"),
            {{"h", head}});
        return {{QStringLiteral("result"), -1000000},
                {QStringLiteral("odate"), text(closed.value(QStringLiteral("d"))).left(10)},
                {QStringLiteral("oitem"), first.value(QStringLiteral("t"))}};
    }
    const QList<QJsonObject> shortages = select(
        db,
        QStringLiteral("select i.temp_id, i.art_id, i.quantity, i.store_move, a.art_number, a.art_name, "
                       "(select coalesce(sum(s.quantyty), 0) from store s where s.art_id = i.art_id "
                       "and s.store_type = 1) stock from move_temp_item i, article a "
                       "where i.temp_head_id = :h and i.deleted is null and a.art_id = i.art_id "
                       "and i.quantity > 0 order by i.temp_id"),
        {{"h", head}});
    for (const QJsonObject &row : shortages) {
        if (row.value(QStringLiteral("quantity")).toDouble() <= row.value(QStringLiteral("stock")).toDouble())
            continue;
        return {{QStringLiteral("result"), -1},
                {QStringLiteral("prefix"), h.value(QStringLiteral("prefix"))},
                {QStringLiteral("odate"), text(h.value(QStringLiteral("perform_date"))).left(10)},
                {QStringLiteral("movetype"), QStringLiteral("KI")},
                {QStringLiteral("mdate"), text(h.value(QStringLiteral("perform_date"))).left(10)},
                {QStringLiteral("pq"), row.value(QStringLiteral("quantity"))},
                {QStringLiteral("artid"), row.value(QStringLiteral("art_id"))},
                {QStringLiteral("artnumber"), row.value(QStringLiteral("art_number"))},
                {QStringLiteral("art_name"), row.value(QStringLiteral("art_name"))},
                {QStringLiteral("ostoremove"), row.value(QStringLiteral("store_move"))},
                {QStringLiteral("oitem"), row.value(QStringLiteral("temp_id"))}};
    }
    return {{QStringLiteral("result"), 0}};
}

// The reversal of stock vouchers (those an invoice received its goods on, or one voucher by
// its id): the first received line whose store row (the one the stock core books it on) no
// longer holds what came in (the goods were sold or moved on since); result 0 when every
// line is still there; no answer at all when the vouchers received no stock.
std::optional<QJsonObject> gdReceiptShortage(Database &db, const QString &vouchers, qint64 id)
{
    const QList<QJsonObject> moves = select(
        db,
        QStringLiteral("select m.storemove_id, m.art_id, m.quantity, v.voucher_prefix, v.voucher_date, "
                       "a.art_number, a.art_name, coalesce((select s.quantyty from store s where s.art_id = m.art_id and "
                       "s.storetype_id = m.to_storetype_id and nvl(case m.to_storetype_id when 1 then s.stock_id "
                       "when 2 then s.cus_link_id when 4 then s.cus_link_id else s.cus_id end, 0) = m.to_id and "
                       "(m.serial_number is null or (s.serial_number = m.serial_number and nvl(s.location, ' ') = "
                       "nvl(m.location, ' '))) order by s.store_id limit 1), 0) stock from voucher "
                       "v join storemove m on m.voucher_id = v.voucher_id join article a on a.art_id = m.art_id "
                       "where %1 and m.to_storetype_id between 1 and 5 and m.quantity > 0 order by m.item_no, "
                       "m.storemove_id")
            .arg(vouchers),
        {{"i", id}});
    if (moves.isEmpty())
        return std::nullopt;
    for (const QJsonObject &row : moves) {
        if (decimalNumber(row.value(QStringLiteral("quantity"))) <= decimalNumber(row.value(QStringLiteral("stock"))))
            continue;
        const QString day = text(row.value(QStringLiteral("voucher_date"))).left(10);
        return QJsonObject{{QStringLiteral("result"), -1},
                           {QStringLiteral("prefix"), row.value(QStringLiteral("voucher_prefix"))},
                           {QStringLiteral("odate"), day},
                           {QStringLiteral("movetype"), QStringLiteral("KI")},
                           {QStringLiteral("mdate"), day},
                           {QStringLiteral("pq"), row.value(QStringLiteral("quantity"))},
                           {QStringLiteral("artid"), row.value(QStringLiteral("art_id"))},
                           {QStringLiteral("artnumber"), row.value(QStringLiteral("art_number"))},
                           {QStringLiteral("art_name"), row.value(QStringLiteral("art_name"))},
                           {QStringLiteral("ostoremove"), row.value(QStringLiteral("storemove_id"))},
                           {QStringLiteral("oitem"), row.value(QStringLiteral("storemove_id"))}};
    }
    return QJsonObject{{QStringLiteral("result"), 0}};
}

std::optional<QJsonObject> gdInvoiceReceiptShortage(Database &db, qint64 invoiceId)
{
    return gdReceiptShortage(db, QStringLiteral("v.inv_id = :i and v.vou_st_id is null and v.vou_std_id is null"),
                             invoiceId);
}

// The reversal of one stock voucher on a day (the voucher's own when none is given): a day
// of a closed store period is refused (-1000000, naming the voucher's first move), else the
// first line it received that its store no longer holds.
QJsonObject gdVoucherReversalShortage(Database &db, qint64 voucherId, const QString &onDate)
{
    const QJsonObject v = firstRow(
        db,
        QStringLiteral("select v.voucher_date, (select min(m.storemove_id) from storemove m where m.voucher_id = "
                       "v.voucher_id) first_move from voucher v where v.voucher_id = :v"),
        {{"v", voucherId}});
    const QString day = onDate.isEmpty() ? text(v.value(QStringLiteral("voucher_date"))).left(10) : onDate.left(10);
    const QJsonObject closed =
        firstRow(db, QStringLiteral("select max(close_date) d from store_close_head where close_date >= :d"),
                 {{"d", day}});
    if (!day.isEmpty() && isSet(closed.value(QStringLiteral("d"))))
        return {{QStringLiteral("result"), -1000000},
                {QStringLiteral("odate"), text(closed.value(QStringLiteral("d"))).left(10)},
                {QStringLiteral("oitem"), v.value(QStringLiteral("first_move"))}};
    return gdReceiptShortage(db, QStringLiteral("v.voucher_id = :i"), voucherId)
        .value_or(QJsonObject{{QStringLiteral("result"), 0}});
}

// The group of the article may be kept in the store when the store lists the group.
QJsonObject gdMatchArtgroupStock(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select g.code, (select 'Y' from artgroup_stock s where s.artgroup_id = a.artgroup_id "
                       "and s.stock_id = :s) fits from article a, artgroup g where a.art_id = :a "
                       "and g.artgroup_id(+) = a.artgroup_id"),
        {{"a", integer(call.value("part_id"))}, {"s", integer(call.value("pstock_id"))}});
    return {{QStringLiteral("res"), row.value(QStringLiteral("fits"))},
            {QStringLiteral("pargroup_code"), row.value(QStringLiteral("code"))}};
}

// Excise goods only into a store that takes them; other goods anywhere.
QJsonObject gdVerifyExcise(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select g.excise, (select excise_allowed from stock where stock_id = :s) allowed "
                       "from article a, artgroup g where a.art_id = :a and g.artgroup_id(+) = a.artgroup_id"),
        {{"a", integer(call.value("part_id"))}, {"s", integer(call.value("pstock_id"))}});
    const bool ok = !isSet(row.value(QStringLiteral("excise"))) || isSet(row.value(QStringLiteral("allowed")));
    return {{QStringLiteral("result"), ok ? QJsonValue(QStringLiteral("Y")) : QJsonValue()}};
}

// The rows of a temporary voucher that stop it: a VAT code not valid on the day (when
// a day is given) or an article that is deleted.
QJsonValue gdVerifyMovetemp(Database &db, const QJsonArray &p)
{
    QString day = text(p.at(2)).left(10);
    day.replace(u'.', u'-');
    // A line without a VAT code has none to be out of date.
    const QString taxCheck = day.isEmpty() ? QStringLiteral("'Y'")
                                           : QStringLiteral("case when i.tax_id is null then 'Y' else "
                                                            "valid_taxcode(i.tax_id, :d) end");
    return db.executeQuery(
        QStringLiteral("select i.temp_id, i.item_no, a.art_name artname, %1 validtax, "
                       "paramsname('TAXCODE', :l, i.tax_id) taxname "
                       "from move_temp_item i, article a where i.temp_head_id = :h and i.deleted is null "
                       "and a.art_id(+) = i.art_id and (%1 is null or a.deleted is not null) "
                       // Memo lines carry no VAT code to check.
                       "and i.temptype_id <> 8 "
                       "order by i.item_no")
            .arg(taxCheck),
        bindList({{"h", integer(p.at(0))}, {"l", integer(p.at(1))}, {"d", day}}));
}

// The most specific discount row: the article before its group, the partner before
// everyone, the price type before every type.
QJsonObject gdDiscountValue(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db,
        // Only live discounts of live groups valid today count; a customer-type discount
        // applies to the customer's live customer types, a store's only in that store.
        QStringLiteral("select d.discount_id, d.sell_discount discount_value, d.fixed_price from discount d, article a, "
                       "discount_head h where a.art_id = :a and h.discount_head_id = d.discount_head_id and "
                       "d.deleted is null and h.deleted is null and substr(coalesce(h.valid_from, '1900-01-01'), 1, 10) <= "
                       "substr(sysdate, 1, 10) and substr(coalesce(h.valid_to, '2999-01-01'), 1, 10) >= "
                       "substr(sysdate, 1, 10) and "
                       "(d.art_id = a.art_id or (d.art_id is null and "
                       "d.artgroup_id = coalesce(:g, a.artgroup_id))) "
                       "and (d.cus_id is null or d.cus_id = :c) and (d.pricetype is null or d.pricetype = :t) "
                       "and (d.custype_id is null or d.custype_id in (select l.custype_id from custype_link l where "
                       "l.cus_id = :c and l.deleted is null)) and (d.stock_id is null or d.stock_id = :s) "
                       "and d.labour_add_charge is null "
                       "order by case when d.art_id is null then 1 else 0 end, "
                       "case when d.cus_id is null then 1 else 0 end, "
                       "case when d.custype_id is null then 1 else 0 end, "
                       "case when d.pricetype is null then 1 else 0 end, d.discount_id"),
        {{"a", integer(call.value("artid"))},
         {"g", call.value("ARTGROUPID")},
         {"c", integer(call.value("pcus"))},
         {"t", integer(call.value("pricetype"))},
         {"s", integer(call.value("pstockid"))}});
    return {{QStringLiteral("discountid"), integer(row.value(QStringLiteral("discount_id")))},
            {QStringLiteral("discontvalue"), row.value(QStringLiteral("discount_value")).toDouble()},
            {QStringLiteral("fixedprice"), row.value(QStringLiteral("fixed_price")).toDouble()}};
}

// The party interface's checks: a name and a post code are needed, and a Hungarian
// tax number has the form 12345678-1-12. A refusal carries its marker and a document.
// A partner's tax number validation is recorded by a user who may edit the partner: the
// partner editing right and, where the partner's records are shared out, its record.
void gdRequireMayEditPartner(Database &db, qint64 userId, qint64 partner)
{
    requireOneRight(db, userId, {QStringLiteral("customer_editing")});
    if (!userHasRecordRight(db, userId, QStringLiteral("customer"), partner, true))
        throw SecurityError(QStringLiteral("Access denied: the partner %1 is not the user's to edit").arg(partner), -20403);
}

// What the tax authority answers the server for a tax number (the one the window checked,
// else the partner's stored one; by its first eight digits, as the online-invoice interface
// asks it): valid or not, and the taxpayer's name.
struct GdTaxpayerAnswer
{
    bool valid = false;
    QString name;
};

GdTaxpayerAnswer gdTaxpayerAnswer(Database &db, qint64 partner, const QString &taxNumber)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select t.validity, coalesce(nullif(t.short_name, ''), t.name) n from nav_taxpayer t where "
                       "t.taxpayer_id = substr(coalesce(nullif(:n, ''), (select cus_cessnum from customer where "
                       "cus_id = :c)), 1, 8)"),
        {{"c", partner}, {"n", taxNumber.trimmed()}});
    return {text(row.value(QStringLiteral("validity"))).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0,
            text(row.value(QStringLiteral("n")))};
}

QJsonValue gdCheckPartyValidation(const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    static const QRegularExpression huTaxNumber(QStringLiteral("^\\d{8}-\\d-\\d{2}$"));
    const QString taxNumber = text(doc.value(QStringLiteral("tax_number")));
    const auto refuse = [](const char *marker, const QString &errors) {
        const QJsonObject detail{{QStringLiteral("validation_error"), errors}};
        return DatabaseError(QStringLiteral("ORA-20950: %1:%2")
                                 .arg(QString::fromLatin1(marker),
                                      QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact))),
                             -20950);
    };
    if (!taxNumber.isEmpty() && text(doc.value(QStringLiteral("iso_country_code"))) == QLatin1String("HU") &&
        !huTaxNumber.match(taxNumber).hasMatch())
        throw refuse("PartyValidationTaxNumberError",
                     QStringLiteral("Az adószám formátuma hibás: %1").arg(taxNumber));
    QStringList missing;
    if (text(doc.value(QStringLiteral("name"))).isEmpty())
        missing << QStringLiteral("A partner neve nincs megadva.");
    if (text(doc.value(QStringLiteral("post_code"))).isEmpty())
        missing << QStringLiteral("Az irányítószám nincs megadva.");
    if (!missing.isEmpty())
        throw refuse("PartyValidationGeneralError", missing.join(u'\n'));
    return QJsonObject{{QStringLiteral("result"), QStringLiteral("OK")}};
}

// --- Invoice, cash and name-day checks ---------------------------------------------------

// The language of a country: the one whose country code is the country's ISO code.
void gdLangIdFromCountry(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
             "SELECT l.lang_id FROM language l, country_code c WHERE c.country_code_id = ?1 "
             "AND l.iso_country_code = c.iso_code",
             {argText(v[0])});
}

void gdIsNewAccounting(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx, "SELECT flag FROM system_params WHERE code = 'new_accounting'", {});
}

// An invoice may not be dated before the latest invoice of its prefix, nor (when it has
// a number already) after the next one.
QJsonObject gdVerifyCreateDate(Database &db, const ProcedureCall &call)
{
    const QString day = gdDay(call.value("pdate"));
    const QString prefix = text(call.value("pprefix"));
    const qint64 invoice = integer(call.value("pinv_id"));
    QJsonObject out{{QStringLiteral("mindate"), QJsonValue()}, {QStringLiteral("maxdate"), QJsonValue()}};
    if (invoice == 0) {
        const QJsonObject last = firstRow(
            db, QStringLiteral("select max(create_date) d from invoice where prefix = :p"), {{"p", prefix}});
        if (isSet(last.value(QStringLiteral("d"))) && text(last.value(QStringLiteral("d"))).left(10) > day)
            out.insert(QStringLiteral("mindate"), last.value(QStringLiteral("d")));
        return out;
    }
    const QJsonObject next = firstRow(
        db, QStringLiteral("select min(create_date) d from invoice where prefix = :p and inv_id > :i"),
        {{"p", prefix}, {"i", invoice}});
    if (isSet(next.value(QStringLiteral("d"))) && text(next.value(QStringLiteral("d"))).left(10) < day)
        out.insert(QStringLiteral("maxdate"), next.value(QStringLiteral("d")));
    return out;
}

// What the partner may still pay in cash in the period: the limit less the cash paid.
QJsonObject gdCashLimit(Database &db, const ProcedureCall &call, bool numericType)
{
    QString type = text(call.value("ptype"));
    if (numericType)
        type = integer(call.value("ptype")) == 1 ? QStringLiteral("J") : QStringLiteral("K");
    const double limit =
        firstRow(db, QStringLiteral("select num_value from system_params where code = 'cash_limit'"))
            .value(QStringLiteral("num_value"))
            .toDouble();
    const double paid =
        firstRow(db,
                 QStringLiteral("select coalesce(sum(amount), 0) s from cash_document where cus_id = :c "
                                "and doc_type = :t and substr(doc_date, 1, 10) between :f and :e"),
                 {{"c", integer(call.value("pcus_id"))},
                  {"t", type},
                  {"f", gdDay(call.value("pfromdate"))},
                  {"e", gdDay(call.value("ptodate"))}})
            .value(QStringLiteral("s"))
            .toDouble();
    return {{QStringLiteral("result"), limit - paid}};
}

QJsonObject gdCompensation(Database &db, const ProcedureCall &call)
{
    const QString number = text(call.value("pbiz_szam"));
    if (isSet(call.value("ptorol"))) {
        execute(db, QStringLiteral("delete from kompenzacio where biz_szam = :b"), {{"b", number}});
        return {{QStringLiteral("result"), 0}};
    }
    execute(db,
            QStringLiteral("insert into kompenzacio (biz_szam, megjegyzes, aosszeg, customer, inv_tip, datum, "
                           "user_id, jogcim, kiegy_dat, megjegyzes2) values (:b, :m, :a, :c, :t, :d, :u, :j, "
                           ":k, :m2)"),
            {{"b", number},
             {"m", text(call.value("pmegjegyzes"))},
             {"a", call.value("paosszeg")},
             {"c", text(call.value("pcustomer"))},
             {"t", text(call.value("pinv_tip"))},
             {"d", text(call.value("pdatum")).replace(u'T', u' ').left(19)},
             {"u", call.userId},
             {"j", text(call.value("pjogcim"))},
             {"k", text(call.value("pkiegy_dat")).replace(u'T', u' ').left(19)},
             {"m2", text(call.value("pmegjegyzes2"))}});
    return {{QStringLiteral("result"), 0}};
}

// --- Article data ------------------------------------------------------------------------

QJsonObject gdSupplierPrice(Database &db, const ProcedureCall &call)
{
    QString number = text(call.value("arnum"));
    if (number.isEmpty())
        number = text(firstRow(db, QStringLiteral("select art_number from article where art_id = :a"),
                               {{"a", integer(call.value("artid"))}})
                          .value(QStringLiteral("art_number")));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select price from sup_price where art_number = :n and price_type = :t "
                       "and (:s is null or sup_id = :s) order by price"),
        {{"n", number}, {"t", integer(call.value("pricetype"))}, {"s", call.value("psup")}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("price")).toDouble()}};
}

// Free stock at the session's site: what its stores keep less what buyer orders have reserved.
QJsonObject gdFreeStore(Database &db, const ProcedureCall &call)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select freestore(:a, null, null, %1) f from dual").arg(QLatin1String(CallSiteSql)),
        {{"a", integer(call.value("part_id"))}, {"user", call.userId}, {"site", sessionSiteOfId(call.sessionId)}});
    return {{QStringLiteral("result"), row.value(QStringLiteral("f")).toDouble()}};
}

double gdUnitMultiplier(Database &db, qint64 article, qint64 from, qint64 to)
{
    if (from == to)
        return 1;
    const QJsonObject row = firstRow(
        db, QStringLiteral("select multiplier from art_unit_conv where art_id = :a and unit_id = :f and to_unit_id = :t"),
        {{"a", article}, {"f", from}, {"t", to}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20120: no conversion between the units"), -20120);
    return row.value(QStringLiteral("multiplier")).toDouble();
}

// The list price (gross, or net without the 27% VAT) with the partner's discount.
QJsonObject gdDiscountListPrice(Database &db, const ProcedureCall &call)
{
    const qint64 article = integer(call.value("artid"));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select list_price, service_price, artgroup_id from article where art_id = :a"),
        {{"a", article}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found"), -1403);
    double price = row.value(isSet(call.value("pservice")) ? QStringLiteral("service_price")
                                                               : QStringLiteral("list_price"))
                       .toDouble();
    const QJsonObject discount = firstRow(
        db,
        QStringLiteral("select sell_discount discount_value from discount where cus_id = :c and (art_id = :a or "
                       "(art_id is null and artgroup_id = :g)) order by art_id desc"),
        {{"c", integer(call.value("pcus"))}, {"a", article}, {"g", row.value(QStringLiteral("artgroup_id"))}});
    price *= 1 - discount.value(QStringLiteral("discount_value")).toDouble() / 100;
    if (!isSet(call.value("pbrutto")))
        price /= 1.27;
    return {{QStringLiteral("result"), std::round(price * 100) / 100}};
}

// --- Vehicles and repair orders ---------------------------------------------------------

void gdCusNameById(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT cus_name FROM customer WHERE cus_id = ?1", {argText(v[0])});
}

// A repair order from a booking: a booking locked by another user is refused (-20001),
// so is another advisor's booking without the right to take it over (-20456).
QJsonValue gdReadInvBook(Database &db, RpcContext &ctx, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const qint64 booking = integer(doc.value(QStringLiteral("pinvbook")));
    const qint64 user = integer(doc.value(QStringLiteral("pUSR_ID")));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select car_id, advisor, locked_by from inv_book where invbook_id = :b"), {{"b", booking}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found"), -1403);
    const qint64 lockedBy = integer(row.value(QStringLiteral("locked_by")));
    if (lockedBy != 0 && lockedBy != user)
        throw DatabaseError(QStringLiteral("ORA-20001: record is locked"), -20001);
    if (integer(row.value(QStringLiteral("advisor"))) != user && !userHasRight(db, ctx.session.userId, QStringLiteral("read_other_advbook")))
        throw DatabaseError(QStringLiteral("ORA-20456: read_other_advbook"), -20456);
    qint64 order = integer(doc.value(QStringLiteral("pwkfin")));
    // The repair orders are the workform table's rows, as every other window reads them.
    if (order == 0) {
        order = nextKey(db, "workform", "wkf_id");
        execute(db,
                QStringLiteral("insert into workform (wkf_id, car_id, km_no, advisor, wkf_prefix, wkstat_id, "
                               "send_to_xentry) values (:w, :c, 0, :u, :p, :s, :x)"),
                {{"w", order},
                 {"c", row.value(QStringLiteral("car_id"))},
                 {"u", user},
                 {"p", text(doc.value(QStringLiteral("pprefix")))},
                 {"s", integer(doc.value(QStringLiteral("pwkstat_id")))},
                 {"x", text(doc.value(QStringLiteral("send_to_xentry")))}});
    }
    execute(db, QStringLiteral("update advanced_booking set wkf_id = :w where adv_book_id = :b"),
            {{"w", order}, {"b", booking}});
    return QJsonObject{{QStringLiteral("RESULT"), order}};
}

QJsonObject gdJobPrice(Database &db, const ProcedureCall &call)
{
    QJsonObject out{{QStringLiteral("partbrutto"), 0.0}, {QStringLiteral("labbrutto"), 0.0},
                    {QStringLiteral("othersbrutto"), 0.0}};
    for (const QJsonObject &row :
         select(db, QStringLiteral("select kind, sum(brutto) s from worksheet_price where wkf_id = :w group by kind"),
                {{"w", integer(call.value("wkfid"))}})) {
        const QString kind = text(row.value(QStringLiteral("kind")));
        const QString key = kind == QLatin1String("P")   ? QStringLiteral("partbrutto")
                            : kind == QLatin1String("L") ? QStringLiteral("labbrutto")
                                                         : QStringLiteral("othersbrutto");
        out.insert(key, row.value(QStringLiteral("s")).toDouble());
    }
    // A repair order without fixed totals there is priced from the work items of its jobs
    // (of one job when pjobid is given): net and gross by kind (1 part, 2 labour, the rest
    // others) and by who pays, warranty jobs (pay types 3, 5, 10) and own-account jobs (6)
    // apart from the customer's. Deferred and rejected jobs (16, 17) are not priced.
    if (!firstRow(db, QStringLiteral("select 1 x from worksheet_price where wkf_id = :w"), {{"w", integer(call.value("wkfid"))}})
             .isEmpty())
        return out;
    const qint64 decimals = isSet(call.value("pdec")) ? integer(call.value("pdec")) : 2;
    const qint64 job = integer(call.value("pjobid"));
    for (const QJsonObject &row : select(
             db,
             QStringLiteral("select case when j.wptype_id in (3, 5, 10) then 'guar_' when j.wptype_id = 6 then 'self_' "
                            "else '' end payer, case i.witype_id when 1 then 'part' when 2 then 'lab' else 'others' end "
                            "kind, sum(round(i.quantity * i.price * (1 - coalesce(i.discount, 0) / 100), :d)) net, "
                            "sum(round(round(i.quantity * i.price * (1 - coalesce(i.discount, 0) / 100), :d) * (1 + "
                            "coalesce(i.tax_rate, (select t.tax_value from taxcode t where t.tax_id = i.tax_id), 0) / "
                            "100), :d)) gross from work_item i, job j where j.job_id = i.job_id and j.wkf_id = :w and "
                            "(:job = 0 or j.job_id = :job) and coalesce(j.wkstat_id, 0) not in (16, 17) group by 1, 2"),
             {{"w", integer(call.value("wkfid"))}, {"job", job}, {"d", decimals}})) {
        const QString payer = text(row.value(QStringLiteral("payer")));
        const QString kind = text(row.value(QStringLiteral("kind")));
        const QString netKey = payer + kind + QStringLiteral("netto");
        out.insert(netKey, out.value(netKey).toDouble() + row.value(QStringLiteral("net")).toDouble());
        if (payer.isEmpty()) {
            const QString grossKey = kind + QStringLiteral("brutto");
            out.insert(grossKey, out.value(grossKey).toDouble() + row.value(QStringLiteral("gross")).toDouble());
        }
    }
    return out;
}

// --- Lookup lists ----------------------------------------------------------------------

using GdList = std::function<QJsonObject(Database &, RpcContext &, const QJsonArray &)>;

GdList gdQuery(const char *sql)
{
    return [sql](Database &d, RpcContext &, const QJsonArray &) {
        return d.executeQuery(QString::fromUtf8(sql), QJsonArray());
    };
}

// The columns the parts windows read from a list besides id, code and description
// (the same values under the names their windows use).
QString gdPartsListColumns(const QString &listName)
{
    static const QHash<QString, QString> columns{
        {QStringLiteral("searchtype"), QStringLiteral(", code searchtype_code, item_id searchtype_id")},
        {QStringLiteral("movetypes"), QStringLiteral(", item_id movetype_id, null storetype_id")},
        {QStringLiteral("replacement"), QStringLiteral(", item_id replacement_id")},
        // A discount stores the type's code.
        {QStringLiteral("price_multiplier_type"), QStringLiteral(", code price_multiplier_type_code")},
        {QStringLiteral("buyer_order_type"), QStringLiteral(", item_id buyer_order_type_id")},
        {QStringLiteral("part_suppliers"),
         QStringLiteral(
             ", item_id supplier_id, null cus_guid, description cusname, code cuscode, null artgroup_name, "
             "null brand, null system_type, null add_charge_type, deleted")},
        // The planning board's advisor lists read the worker key and name.
        {QStringLiteral("foremen"),
         QStringLiteral(", item_id cus_link_id, description name, null brand_id, null worktype_id, "
                        "(select d.daimleruserid from usr_data d where d.user_id = item_id) "
                        "DaimlerUserId")},
        {QStringLiteral("wschedule_type"), QStringLiteral(", item_id type_id")},
        {QStringLiteral("file_line_tab_types"), QStringLiteral(", code line_tab_type_id")},
        {QStringLiteral("file_field_types"), QStringLiteral(", code field_type_id")},
        // A sale direction by its type, and whether it is an export, which takes the VAT
        // exemption: the EU sale to a tax number and the sales to a third country.
        {QStringLiteral("export_type"),
         QStringLiteral(", item_id type, %1 export").arg(exportTypeFlagSql(QStringLiteral("item_id")))},
    };
    return columns.value(listName);
}

GdList gdCodeList(const QString &listName)
{
    const QString extra = gdPartsListColumns(listName);
    // The KSH types have a table of their own, with the default type marked.
    if (listName == QLatin1String("ksh_type"))
        return [](Database &d, RpcContext &, const QJsonArray &) {
            return d.executeQuery(QStringLiteral("select ksh_type_id id, ksh_type_id, paramsname('KSH_TYPE', 1, "
                                                 "ksh_type_id) code, paramsname('KSH_TYPE', 1, ksh_type_id) "
                                                 "description, def_ksh_type from ksh_type where deleted is null "
                                                 "order by ksh_type_id"),
                                  QJsonArray());
        };
    // The job statuses are those of the job table, keyed by the status text the jobs carry.
    if (listName == QLatin1String("server_job_state"))
        return [](Database &d, RpcContext &, const QJsonArray &) {
            return d.executeQuery(QStringLiteral("select s.state id, s.state code, s.state status, "
                                                 "nvl(paramsname('SERVER_JOBS_STATE', 1, s.state), s.state) "
                                                 "description from server_jobs_state s order by s.state"),
                                  QJsonArray());
        };
    // A file type is keyed by its code, as the jobs carry it.
    if (listName == QLatin1String("file_format_type"))
        return [](Database &d, RpcContext &, const QJsonArray &) {
            return d.executeQuery(QStringLiteral("select item_id id, code, code format_type_id, description, "
                                                 "(select p.in_out from file_format_process p where "
                                                 "p.format_type_id = code_list.code) in_out "
                                                 "from code_list where list_name = 'file_format_type' and "
                                                 "deleted is null order by item_id"),
                                  QJsonArray());
        };
    return [listName, extra](Database &d, RpcContext &, const QJsonArray &) {
        return d.executeQuery(QStringLiteral("select item_id id, code, description%1 from code_list "
                                             "where list_name = :n and deleted is null order by item_id")
                                  .arg(extra),
                              bindList({{"n", listName}}));
    };
}

// The store's code tables kept by their registers: the cached lists read the tables
// themselves (live rows, Hungarian names), so what a register writes reaches the lists
// at their next reload. The user statistical codes are of one type when one is given.
const struct
{
    const char *name;
    const char *sql;
} gdStoreCodeTables[] = {
    // The shipment types with the fixed price or percentage they charge.
    {"shipment_type", "select t.shipment_type_id id, null code, paramsname('SHIPMENT_TYPE', 1, t.shipment_type_id) "
                      "description, t.shipment_type_id, t.fixed_price, t.percent from shipment_type t where "
                      "t.deleted is null order by t.shipment_type_id"},
    // The links of a vehicle identification number's maker code to a make.
    {"vin_wmi_brand", "select v.vin_wmi_brand_id id, v.wmi code, b.brand description, v.wmi, b.brand, v.brand_id, "
                      "v.vin_wmi_brand_id rowid from vin_wmi_brand v join ncar_brand b on b.brand_id = v.brand_id "
                      "order by v.wmi"},
    {"art_unit", "select u.unit_id id, u.code, coalesce(paramsname('ART_UNIT', 1, u.unit_id), u.code) description, "
                 "u.unit_id art_unit_id from art_unit u where u.deleted is null order by u.unit_id"},
    {"margin", "select m.margin_id id, m.code, coalesce(paramsname('MARGIN', 1, m.margin_id), m.description) "
               "description, m.margin_id, m.margin_value, m.margin_value_basic, m.margin_value_additional, "
               "m.margin_value_rush, null rush_description from margin m "
               "where m.deleted is null order by m.margin_id"},
    // The discount groups with their validity, the reserved ones (contract, by hand) too.
    {"discount_group", "select h.discount_head_id id, h.code, coalesce(paramsname('DISCOUNT_HEAD', 1, "
                       "h.discount_head_id), h.code) description, h.discount_head_id, h.valid_from, h.valid_to from "
                       "discount_head h where h.deleted is null order by h.discount_head_id"},
    {"statcode_type", "select t.statcodetype_id id, t.code, coalesce(paramsname('STATCODE_TYPE', 1, "
                      "t.statcodetype_id), t.name) description, t.statcodetype_id statcode_type_id from "
                      "statcode_type t where t.deleted is null order by t.statcodetype_id"},
    // The repair order's accessory list reads the name as "accname".
    {"accessories", "select a.acc_id id, a.code, paramsname('ACCESSORIES', 1, a.acc_id) description, a.acc_id, "
                    "paramsname('ACCESSORIES', 1, a.acc_id) accname from accessories a where a.deleted is null "
                    "order by a.acc_id"},
    {"instrument", "select i.instrument_id id, i.code, paramsname('INSTRUMENT', 1, i.instrument_id) description, "
                   "i.instrument_id from instrument i where i.deleted is null order by i.instrument_id"},
    {"work_type", "select w.worktype_id id, (select c.code from code_list c where c.list_name = 'work_type' and "
                  "c.item_id = w.worktype_id) code, paramsname('WORK_TYPE', 1, w.worktype_id) description, "
                  "w.worktype_id, w.def_category, w.book_id, w.costcover_id from work_type w where w.deleted is null "
                  "order by w.worktype_id"},
    {"user_statcode", "select s.statcode_id id, s.statcode code, coalesce(paramsname('USER_STATCODE', 1, "
                      "s.statcode_id), s.name, s.statcode) description, s.statcode_id, s.statcode, "
                      "s.statcodetype_id, coalesce(paramsname('STATCODE_TYPE', 1, s.statcodetype_id), "
                      "(select t.name from statcode_type t where t.statcodetype_id = s.statcodetype_id)) type_name "
                      "from user_statcode s where s.deleted is null and (coalesce(:t, 0) <= 0 or "
                      "s.statcodetype_id = :t) order by s.statcode_id"},
};

GdList gdStoreCodeTable(const char *sql, bool typed)
{
    return [sql, typed](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonValue type = p.isEmpty() ? QJsonValue() : p.at(0);
        return d.executeQuery(QString::fromUtf8(sql),
                              typed ? bindList({{"t", type.isDouble() ? QJsonValue(integer(type)) : QJsonValue()}})
                                    : QJsonArray());
    };
}

// Every list name the client asks for; the ones without a table of their own are
// answered from code_list (empty where the demo has no items). The buyer order types,
// job types, check-list names and deferral reasons have their registers' tables, and so
// have the colours, the OWS program codes and the repair-order product types.
const char *const gdCodeListNames[] = {"artgroup_type",
                                       "custype_type",
                                       "lost_sale_type",
                                       "hospice_statcode",
                                       "derivative",
                                       "bmi_category",
                                       "vehicle_class",
                                       "internal_voucher_type",
                                       "inv_transmission_types",
                                       "inv_transmission_state",
                                       "margin_ranges",
                                       "ksh_type",
                                       "costcover",
                                       "voucher_type",
                                       "movetype_book",
                                       "searchtype",
                                       "supplier_price_type",
                                       "srv_marketing_campaign",
                                       "art_booking_group",
                                       "workform_paytype",
                                       "condition",
                                       "guar_claim_type",
                                       "ows_status",
                                       "sales_category",
                                       "gk_elabe_jogcimek",
                                       "server_job_state",
                                       "file_format_type",
                                       "inv_prefix",
                                       "price_multiplier_type",
                                       "file_line_tab_types",
                                       "file_field_types",
                                       "sprint_sale_type",
                                       "customer_account_type",
                                       "felszolitas_tipus",
                                       "qrcode_types",
                                       "cus_address_kind",
                                       "stock_type",
                                       "sup_order_type",
                                       "bordtype",
                                       "inv_memo",
                                       "email_role",
                                       "replacement",
                                       "ptype_type",
                                       "foremen",
                                       "movetypes",
                                       "work_status",
                                       "workitem_type",
                                       "move_temp_type",
                                       "order_type",
                                       "wschedule_type",
                                       "printers",
                                       "export_type",
                                       "order_state",
                                       "versioned_data_value",
                                       "default_ssc",
                                       "checklist_denial_reasons",
                                       "part_suppliers",
                                       "interface_type",
                                       "user_by_code",
                                       "credit_note_link",
                                       "interface_dealer_code",
                                       "sm_functioncodes"};

void setupGlobalData(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    registerSqlFunction(handle, "GETSYSGUID", 0, SQLITE_UTF8, nullptr, gdSysGuid);
    registerSqlFunction(handle, "SYNONYM_STR", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, gdSynonymStr);
    registerSqlFunction(handle, "PARAMSNAME", 3, SQLITE_UTF8, nullptr, gdParamsName);
    registerSqlFunction(handle, "VALID_TAXCODE", 2, SQLITE_UTF8, nullptr, gdValidTaxcode);
    registerSqlFunction(handle, "GET_TAXRATE", 1, SQLITE_UTF8, nullptr, gdTaxRate);

    registerSqlFunction(handle, "PKG_CUS__IS_CUS_TAX_NUMBER_VALIDATED", 1, SQLITE_UTF8, nullptr,
                        gdTaxNumberValidated);
    registerSqlFunction(handle, "PKG_CUS__IS_CUS_TAX_NUMBER_APPROVED", 1, SQLITE_UTF8, nullptr,
                        gdTaxNumberApproved);

    registerSqlFunction(handle, "GET_LANG_ID_FROM_COUNTRY_CODE", 1, SQLITE_UTF8, nullptr,
                        gdLangIdFromCountry);
    registerSqlFunction(handle, "CACHEDRV__IS_NEW_ACCOUNTING", 0, SQLITE_UTF8, nullptr, gdIsNewAccounting);
    db.registerProcedure(QStringLiteral("verify_create_date"), anyUser(AnyUser::Lookup), &gdVerifyCreateDate);
    db.registerProcedure(QStringLiteral("get_cash_limit"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        return gdCashLimit(d, call, false);
    });
    db.registerProcedure(QStringLiteral("pkg_cash_document.get_cash_limit"), anyUser(AnyUser::Lookup),
                         [](Database &d, const ProcedureCall &call) { return gdCashLimit(d, call, true); });
    // An outside settlement is registered by the compensation letters' import: their right.
    db.registerProcedure(QStringLiteral("KOMPENZAL_EXC"), anyRightOf({"comp_letter_edit"}), &gdCompensation);
    db.registerProcedure(QStringLiteral("get_supplier_price"), anyUser(AnyUser::Lookup), &gdSupplierPrice);
    db.registerProcedure(QStringLiteral("FREESTORE"), anyUser(AnyUser::Lookup, "an article's free stock"), &gdFreeStore);
    db.registerProcedure(QStringLiteral("discount_list_price"), anyUser(AnyUser::Lookup, "a list price after its discount"), &gdDiscountListPrice);
    db.registerProcedure(QStringLiteral("artunit_quantity"), anyUser(AnyUser::Lookup, "a quantity converted between an article's units"), [](Database &d, const ProcedureCall &call) {
        // With a target article the quantity given in the unit goes into that article's store
        // unit; without one (0) a quantity in the article's store unit goes into the unit.
        const qint64 article = integer(call.value("part"));
        const qint64 unit = integer(call.value("punit"));
        const qint64 target = integer(call.value("to_part"));
        const auto storeUnit = [&d](qint64 art) {
            return integer(firstRow(d, QStringLiteral("select unit_id from article where art_id = :a"), {{"a", art}})
                               .value(QStringLiteral("unit_id")));
        };
        const double quantity = call.value("pquantity").toDouble();
        if (target > 0)
            return QJsonObject{{QStringLiteral("result"), quantity * gdUnitMultiplier(d, article, unit, storeUnit(target))}};
        const qint64 from = storeUnit(article);
        return QJsonObject{{QStringLiteral("result"),
                            unit > 0 && from > 0 ? quantity * gdUnitMultiplier(d, article, from, unit) : quantity}};
    });
    db.registerProcedure(QStringLiteral("QUANTITYARTUNIT"), anyUser(AnyUser::Lookup, "the multiplier between an article's units"), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{{QStringLiteral("MULTIPLYER"),
                            gdUnitMultiplier(d, integer(call.value("part")), integer(call.value("punit1")),
                                             integer(call.value("punit2")))}};
    });
    db.registerProcedure(QStringLiteral("ARTNAME1"), anyUser(AnyUser::Lookup, "an article's name"), [](Database &d, const ProcedureCall &call) {
        const QJsonObject row = firstRow(d, QStringLiteral("select art_name from article where art_id = :a"),
                                         {{"a", integer(call.value("pid"))}});
        if (row.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-01403: no data found"), -1403);
        return QJsonObject{{QStringLiteral("result"), row.value(QStringLiteral("art_name"))}};
    });
    registerSqlFunction(handle, "GET_CUS_NAME_BY_ID", 1, SQLITE_UTF8, nullptr, gdCusNameById);
    db.registerProcedure(QStringLiteral("JOBPRICE"), anyUser(AnyUser::Lookup, "a job's price"), &gdJobPrice);
    db.registerProcedure(QStringLiteral("PREFIX_STR"), anyUser(AnyUser::Lookup, "a prefix's text"), &gdPrefixStr);
    db.registerProcedure(QStringLiteral("STR_PREFIX"), anyUser(AnyUser::Lookup, "the prefix of a text"), &gdStrPrefix);
    db.registerProcedure(QStringLiteral("akt_rate"), anyUser(AnyUser::Lookup, "a currency's rate on a day"), &gdAktRate);
    db.registerProcedure(QStringLiteral("get_rate"), anyUser(AnyUser::Lookup, "an amount converted at a day's rate"), &gdGetRate);
    db.registerProcedure(QStringLiteral("akt_rate_country"), anyUser(AnyUser::Lookup, "a country's currency rate on a day"), &gdAktRateCountry);
    db.registerProcedure(QStringLiteral("get_vat_exemption_tax_id"), anyUser(AnyUser::Lookup), &gdVatExemption);
    db.registerProcedure(QStringLiteral("get_default_export_type"), anyUser(AnyUser::Lookup), &gdDefaultExportType);
    db.registerProcedure(QStringLiteral("GET_USER_NAME"), anyUser(AnyUser::Lookup), &gdUserName);
    db.registerProcedure(QStringLiteral("verify_rust_fee"), anyUser(AnyUser::Lookup), &gdVerifyRustFee);
    db.registerProcedure(QStringLiteral("check_schedule_time"), anyUser(AnyUser::Lookup), &gdCheckScheduleTime);
    db.registerProcedure(QStringLiteral("CUSTOMER_FROM_UGYINT"), anyUser(AnyUser::Lookup, "the partner of a contact"), &gdCustomerFromUgyint);

    // A voucher's draft (move_temp_head and its lines) is written by the windows of every
    // document made from one: a user with none of those windows' rights touches no draft,
    // and a holder only his own (the drafts' triggers, drafts.h).
    const auto writer = [&db](const char *name, const char *table, bool insert) {
        db.registerProcedure(QString::fromLatin1(name), gdDraftDoor(), [table, insert](Database &d, const ProcedureCall &call) {
            return gdWriteTemp(d, call, QString::fromLatin1(table), insert);
        });
    };
    writer("INSERT_MOVE_TEMP_HEAD", "move_temp_head", true);
    writer("UPDATE_MOVE_TEMP_HEAD", "move_temp_head", false);
    writer("INSERT_MOVE_TEMP_ITEM", "move_temp_item", true);
    writer("UPDATE_MOVE_TEMP_ITEM", "move_temp_item", false);
    db.registerProcedure(QStringLiteral("UPDATE_MOVE_TEMP_ITEM1"), gdDraftDoor(), [](Database &d, const ProcedureCall &call) {
        QJsonObject out;
        inSavepoint(d, QStringLiteral("temp_item_split"), [&] {
            out = gdWriteTemp(d, call, QStringLiteral("move_temp_item"), false);
            gdSplitReclamation(d, integer(call.value("tempid")));
        });
        return out;
    });
    db.registerProcedure(QStringLiteral("delete_move_temp_item"), gdDraftDoor(), &gdDeleteTempItem);
    db.registerProcedure(QStringLiteral("WRITE_BUYER_RESERVE"),
                         byData("a change of a reservation asks the reservation right; the call that keeps it as it "
                                "is, after a buyer order's line is ordered again, the buyer order's",
                                {"reserve_edit", "customer_order_edit"}),
                         &gdWriteBuyerReserve);
    // A draft about to be written moves the stores by its part lines only; a receipt's
    // reversal is held against the closing whatever it holds.
    for (const auto &[name, movesOnly] : {std::pair{"VERIFY_MOVE_TEMP", true}, std::pair{"VERIFY_STORNO_BEVET", false}})
        db.registerProcedure(QString::fromLatin1(name), anyUser(AnyUser::Lookup),
                             [movesOnly](Database &d, const ProcedureCall &call) {
                                 return gdStockVerify(d, integer(call.value("pid")), QString(), movesOnly);
                             });
    // The long variant is asked for a stock voucher that would be reversed.
    db.registerProcedure(QStringLiteral("negative_store_before_storno"), anyUser(AnyUser::Lookup, "the stock a voucher's reversal would take below zero"), [](Database &d, const ProcedureCall &call) {
        return gdVoucherReversalShortage(d, integer(call.value("pvoucher")), gdDay(call.value("pdate")));
    });
    // The short variant asks it for an invoice whose stock receipt would be reversed.
    db.registerProcedure(QStringLiteral("negative_store_before_storno_s"), anyUser(AnyUser::Lookup, "the stock an invoice's reversal would take below zero"), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pvoucher"));
        if (const std::optional<QJsonObject> shortage = gdInvoiceReceiptShortage(d, id))
            return *shortage;
        return gdStockVerify(d, id, gdDay(call.value("pdate")));
    });
    db.registerProcedure(QStringLiteral("GET_DISCOUNT_VALUE"), anyUser(AnyUser::Lookup), &gdDiscountValue);
    db.registerProcedure(QStringLiteral("match_artgroup_stock"), anyUser(AnyUser::Lookup), &gdMatchArtgroupStock);
    db.registerProcedure(QStringLiteral("verify_excise_stock_article"), anyUser(AnyUser::Lookup), &gdVerifyExcise);
    db.registerProcedure(QStringLiteral("LOCATOR_CODE"), anyUser(AnyUser::Lookup, "an article's locator"), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{{QStringLiteral("result"),
                            firstRow(d, QStringLiteral("select locator from article where art_id = :a"),
                                     {{"a", integer(call.value("artid"))}})
                                .value(QStringLiteral("locator"))}};
    });
    db.registerProcedure(QStringLiteral("DELETEMOVETEMP"), gdDropDraftDoor(), [](Database &d, const ProcedureCall &call) {
        requireOneRight(d, call.userId, voucherDraftRights());
        if (integer(call.value("border")))
            requireOneRight(d, call.userId,
                            {QStringLiteral("customer_order_edit"), QStringLiteral("site_orderedit"),
                             QStringLiteral("reserve_edit")});
        const qint64 head = integer(call.value("tempid"));
        execute(d, QStringLiteral("delete from move_temp_item where temp_head_id = :h"), {{"h", head}});
        // The head's text lines (the tyre set's data among them) go with it.
        execute(d, QStringLiteral("delete from move_temp_memo where temp_id = :h"), {{"h", head}});
        execute(d, QStringLiteral("delete from move_temp_head where temp_head_id = :h"), {{"h", head}});
        if (const qint64 order = integer(call.value("border")))
            execute(d, QStringLiteral("update buyer_order set reserved_quantity = 0 where buyer_order_id = :o"), {{"o", order}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("INVENTORY_LOCATION_BUSY"), anyUser(AnyUser::Lookup, "whether an inventory counts a locator"), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{{QStringLiteral("result"),
                            firstRow(d,
                                     QStringLiteral("select 1 busy from inventory_location "
                                                    "where stock_id = :s and locator = :l "
                                                    "union all select 1 from dual "
                                                    "where inventory_location_busy(:s, :l) > 0"),
                                     {{"s", integer(call.value("stockid"))}, {"l", text(call.value("ploc"))}})
                                    .isEmpty()
                                ? 0
                                : 1}};
    });

    auto method = [&server, &db](const QString &name, const GdList &fn) {
        server.registerMethod(
            name, anyUser(AnyUser::Lookup), [&db, fn](RpcContext &ctx, const QJsonArray &p) { return QJsonValue(fn(db, ctx, p)); });
    };
    const QString cs = QStringLiteral("ClientSupportInterface.get_");
    for (const char *name : gdCodeListNames)
        method(cs + QString::fromLatin1(name), gdCodeList(QString::fromLatin1(name)));
    for (const auto &table : gdStoreCodeTables)
        method(cs + QString::fromLatin1(table.name),
               gdStoreCodeTable(table.sql, qstrcmp(table.name, "user_statcode") == 0));
    // The origins of jobs and service menus (service menu, own menu, entered by hand, ...)
    // with the names the repair order shows; only the given ones for a list of ids ("1,4").
    method(cs + QStringLiteral("orign"), [](Database &d, RpcContext &, const QJsonArray &p) {
        const QString ids = p.isEmpty() ? QString() : text(p.at(0)).remove(u' ');
        return d.executeQuery(
            QStringLiteral("select n.record_id id, null code, n.description, n.record_id orign_id, n.description "
                           "orignname from params_name n where n.table_id = 'ORIGN' and n.lang_id = 1 and (:ids "
                           "is null or instr(',' || :ids || ',', ',' || n.record_id || ',') > 0) order by "
                           "n.record_id"),
            bindList({{"ids", ids.isEmpty() ? QJsonValue() : QJsonValue(ids)}}));
    });
    // The file formats, of one kind (process type) when a kind is asked for; deleted ones
    // only with "y"; sm_right tells whether the user may run the format (its own right, else
    // that of its process type, else everyone).
    method(cs + QStringLiteral("file_format"), [](Database &d, RpcContext &, const QJsonArray &p) {
        const QString kind = text(p.at(0)).trimmed();
        const bool deletedToo = text(p.at(1)).trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        QString sql = QStringLiteral(
            "select c.item_id id, c.code, c.code format_head_id, coalesce(h.description, c.description) description, "
            "h.file_format_version, coalesce(h.process_type, (select min(k.kind) from file_format_kind k where "
            "k.code = c.code)) format_type_id, coalesce(h.in_out, p.in_out) in_out, coalesce(h.system_type, 'n') "
            "system_type, case when h.deleted = 'y' then 'y' else 'n' end DELETED, h.brand, "
            "case when coalesce(h.functioncode, p.t_functioncode) is null then 1 else "
            "get_sm_right(coalesce(h.functioncode, p.t_functioncode), null, 0, null, null) end sm_right "
            "from code_list c left join file_format_head h "
            "on h.format_head_id = c.code left join file_format_process p on p.format_type_id = h.process_type "
            "where c.list_name = 'file_format' and c.deleted is null");
        if (!deletedToo)
            sql += QStringLiteral(" and (h.deleted is null or h.deleted <> 'y')");
        // One kind, or a comma list of kinds (the job log's checked file types).
        if (!kind.isEmpty())
            sql += QStringLiteral(" and (h.process_type is not null and instr(',' || :k || ',', ',' || "
                                  "h.process_type || ',') > 0 or exists (select 1 from file_format_kind k where "
                                  "k.code = c.code and instr(',' || :k || ',', ',' || k.kind || ',') > 0))");
        return d.executeQuery(sql + QStringLiteral(" order by c.item_id"),
                              kind.isEmpty() ? QJsonArray() : bindList({{"k", kind}}));
    });
    method(QStringLiteral("VolmInterface.get_volm_service_category"),
           gdCodeList(QStringLiteral("volm_service_category")));
    method(QStringLiteral("VolmInterface.get_volm_mobilities_category"),
           gdCodeList(QStringLiteral("volm_mobilities_category")));

    // Lists read whole, without parameters.
    static const struct
    {
        const char *name;
        const char *sql;
    } plainLists[] = {
        // The installation's invoice types (the invoice windows and lists keep to them).
        {"inv_type", "select inv_type_id, inv_type_id id, in_out, description from inv_type order by inv_type_id"},
        {"currency",
         "select currency_id, iso_code, name, dec from currency where deleted is null order by currency_id"},
        {"country_code", "select country_code_id, iso_code, description, eu from country_code "
                         "where deleted is null order by description"},
        {"taxcode", "select tax_id, code, tax_value, paramsname('TAXCODE', 1, tax_id) description, deleted "
                    "from taxcode order by tax_id"},
        // The article-group lists of the file formats key by the group's code.
        {"artgroup", "select artgroup_id, code, code artgroup_code, description, brand_id, artgroup_id id, "
                     "margin_id from artgroup "
                     "where deleted is null order by code"},
        {"custype", "select custype_id, code, description from custype where deleted is null order by code"},
        // OWN and FREE are empty for an own place that takes stock.
        {"stock", "select stock_id, code, name, site_id, stock_id id, name description, null own, null free, "
                  "coalesce(storetype_id, 1) storetype_id from stock where deleted is null order by code"},
        // The cash desks of the own site with what the cash windows take of a desk.
        {"cash",
         "select p.ptar_id id, p.ptar_id, p.ptar_id cash_id, nvl(paramsname('PTAR_ROGZ', 1, p.ptar_id), p.ptar_nev) "
         "description, p.ptar_nev name, p.deviza currency_id, nvl(p.print_typ, 1) print_typ, p.cashmachine, "
         "case when c.dec > 0 then 1 else 0 end dec, p.brand_id, p.cassa_dir, p.site_id, p.guid, c.iso_code curr_code "
         "from ptar_rogz p, currency c where c.currency_id = p.deviza and p.deleted is null "
         "and p.site_id = self_site order by p.ptar_id"},
        {"prefix", "select prefix_id, prefix_value, site_id, movetype_id, in_out, inv_type_id, description "
                   "from prefix where deleted is null order by prefix_value"},
        // The overhead data of the prefixes (booking and tax defaults), by prefix. The
        // overhead rows' names are longer than a voucher prefix ("purchase_voucher_bookid"):
        // the name goes out as an expression, so that no prefix length cuts it.
        {"rezsi_data",
         "select p.prefix_value || '' prefix_value, p.tax_id, t.tax_value, p.book_id, p.ksh_id, p.kt, p.ksh_number, "
         "p.description from prefix p, taxcode t where t.tax_id(+) = p.tax_id and p.deleted is null "
         "order by p.prefix_value"},
    };
    for (const auto &list : plainLists)
        method(cs + QString::fromLatin1(list.name), gdQuery(list.sql));
    method(cs + QStringLiteral("params_name"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return d.executeQuery(QStringLiteral("select lang_id, record_id, record_guid, description, memo "
                                             "from params_name where upper(table_id) = upper(:t) "
                                             "order by record_id, lang_id"),
                              bindList({{"t", p.at(0)}}));
    });
    // The users, their id and name also under the names the salespeople pickers bind.
    // With "y" as the fourth argument (the barcode terminal) the own company's workers
    // instead, deleted ones included, with whether each may record productive time.
    method(cs + QStringLiteral("workers"), [](Database &d, RpcContext &, const QJsonArray &p) {
        if (text(p.at(3)) == u"y")
            return d.executeQuery(
                QStringLiteral("select l.cus_link_id user_id, u.username, l.cus_link_name displayname, l.cus_link_id, "
                               "l.cus_link_name name, l.deleted, coalesce(l.is_worktype, 1) is_worktype from cus_link l "
                               "left join users u on u.user_id = l.cus_link_id where l.cus_id = 1 and (l.enabled = 'y' "
                               "or l.deleted is not null) order by l.cus_link_name"),
                QJsonArray());
        return d.executeQuery(QStringLiteral("select user_id, username, displayname, user_id cus_link_id, displayname "
                                             "name from users where enabled = 'Y' order by displayname"),
                              QJsonArray());
    });
    // A "*" as the fourth argument lists the deleted banks as well; each with the currency
    // its account is kept in, its guid (the key of its currency stock), and the account's
    // statement-import settings.
    method(cs + QStringLiteral("bank"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return d.executeQuery(QStringLiteral("select b.bank_id, b.bank_id id, r.guid, b.code, b.name, b.account, "
                                             "b.site_id, b.deviza, b.name description, r.bank_teljes_szam, r.dev_tip, c.iso_code "
                                             "curr_code, r.eb_imp_format_id, r.eb_imp_dir, r.imp_ext, r.eb_exp_format_id, "
                                             "r.eb_exp_dir, r.exp_ext, r.cib_technical_sign, paramsname('EBANK_FORMAT', null, "
                                             "r.eb_imp_format_id) import_format_name, paramsname('EBANK_FORMAT', null, "
                                             "r.eb_exp_format_id) export_format_name from bank b "
                                             "join bank_rogz r on r.bank_id = b.bank_id left join currency c on "
                                             "c.currency_id = b.deviza where b.deleted is null or :all = '*' "
                                             "order by b.code"),
                              bindList({{"all", text(p.at(3))}}));
    });
    method(cs + QStringLiteral("change_vin_1"), [](Database &d, RpcContext &, const QJsonArray &) {
        return d.executeQuery(QStringLiteral("select old_vin, new_vin from vin_change order by rowid"), {});
    });
    method(cs + QStringLiteral("service_maxdiscounts"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return d.executeQuery(QStringLiteral("select artgroup_id, maxdiscount from service_maxdiscount "
                                             "where user_id = :u order by artgroup_id"),
                              bindList({{"u", integer(p.at(0))}}));
    });
    method(cs + QStringLiteral("user"), [](Database &d, RpcContext &, const QJsonArray &p) {
        return d.executeQuery(QStringLiteral("select user_id, username, displayname, email from users "
                                             "where user_id = :u order by user_id"),
                              bindList({{"u", integer(p.at(0))}}));
    });
}

} // namespace

QString assignedPrinterOf(Database &db, const QString &computer, const QString &osUser, qint64 documentKind,
                          const QString &documentText)
{
    const QJsonObject row =
        firstRow(db,
                 QStringLiteral("select printer_name from printer_assignment "
                                "where computer_name = :c and (os_user is null or os_user = :u) "
                                "and doc_kind_id = :k and (doc_text is null or doc_text = :t) "
                                // The user's own assignment before the computer's.
                                "order by case when os_user is null then 1 else 0 end, "
                                "case when doc_text is null then 1 else 0 end"),
                 {{"c", computer}, {"u", osUser.isEmpty() ? QJsonValue() : QJsonValue(osUser)}, {"k", documentKind},
                  {"t", documentText.isEmpty() ? QJsonValue() : QJsonValue(documentText)}});
    return text(row.value(QStringLiteral("printer_name")));
}

namespace {

// The printer reply is a plain value, the layout language a document.
void setupGlobalDataValues(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(
        QStringLiteral("ClientSupportInterface.get_akt_printer"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
            return QJsonValue(assignedPrinterOf(db, text(p.at(0)), text(p.at(1)), integer(p.at(2)), text(p.at(3))));
        });
    // The layout in the wanted language, else in the first language it exists in.
    server.registerMethod(
        QStringLiteral("ClientSupportInterface.get_biz_form_lang"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
            const qint64 form = integer(p.at(0));
            const qint64 wanted = integer(p.at(1));
            QJsonObject row = firstRow(
                db,
                QStringLiteral(
                    "select l.form_lang_id, l.lang_id, f.form_name from biz_formatum_lang l, "
                    "biz_formatum f where f.form_id = l.form_id and l.form_id = :f and l.lang_id = :l"),
                {{"f", form}, {"l", wanted}});
            if (row.isEmpty())
                row = firstRow(
                    db,
                    QStringLiteral("select l.form_lang_id, l.lang_id, f.form_name from biz_formatum_lang "
                                   "l, biz_formatum f where f.form_id = l.form_id and l.form_id = :f "
                                   "order by l.lang_id"),
                    {{"f", form}});
            const auto languageName = [&db](const QJsonValue &id) {
                return text(firstRow(db,
                                     QStringLiteral("select description from language where lang_id = :l"),
                                     {{"l", id}})
                                .value(QStringLiteral("description")));
            };
            return QJsonValue(QJsonObject{
                {QStringLiteral("form_lang_id"), row.value(QStringLiteral("form_lang_id"))},
                {QStringLiteral("lang_id"), row.value(QStringLiteral("lang_id"))},
                {QStringLiteral("form_name"), row.value(QStringLiteral("form_name"))},
                {QStringLiteral("OldLanguage"), languageName(wanted)},
                {QStringLiteral("NewLanguage"), languageName(row.value(QStringLiteral("lang_id")))}});
        });
}

// The background calls of the document exchange, the invoice notification address
// and the online-invoice check of the demo (which never refuses).
void setupGlobalDataCalls(AppServer &server)
{
    Database &db = server.database();
    for (const char *name : {"Qexchange.upload_document", "Qexchange.start_validate"}) {
        const QString method = QString::fromLatin1(name);
        server.registerMethod(method, anyUser(AnyUser::Device), [&db, method](RpcContext &ctx, const QJsonArray &p) {
            execute(db,
                    QStringLiteral("insert into exchange_request (method, params, user_id, created) "
                                   "values (:m, :p, :u, sysdate)"),
                    {{"m", method},
                     {"p", QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact))},
                     {"u", ctx.session.userId}});
            // An invoice handed to the exchange is on its way: its state says so, and a
            // reprint does not send it again.
            const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
            if (method == QLatin1String("Qexchange.upload_document") &&
                text(doc.value(QStringLiteral("document_type"))) == QLatin1String("invoice"))
                MarkInvoiceHandedToExchange(db, ctx.session.userId,
                                            integer(doc.value(QStringLiteral("inv_id"))));
            return QJsonValue();
        });
    }
    server.registerMethod(QStringLiteral("invoice_document.get_email_from_temp_head_if_inv_notification"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              return QJsonValue(
                                  text(firstRow(db,
                                                QStringLiteral("select email from invoice_notification "
                                                               "where temp_head_id = :h"),
                                                {{"h", integer(p.at(0))}})
                                           .value(QStringLiteral("email"))));
                          });
    server.registerMethod(QStringLiteral("PartyInterface.check_party_validation"), anyUser(AnyUser::Lookup),
                          [](RpcContext &, const QJsonArray &p) { return gdCheckPartyValidation(p); });
    server.registerMethod(
        QStringLiteral("PartyInterface.write_customer_validation_tax_number"), byData("the partner editing right and the partner's record right; a validation only as the tax authority answers the server for the tax number checked", {"customer_editing"}),
        [&db](RpcContext &ctx, const QJsonArray &p) {
            const QJsonObject doc = p.at(0).toObject();
            const qint64 partner = integer(doc.value(QStringLiteral("cus_id")));
            gdRequireMayEditPartner(db, ctx.session.userId, partner);
            // An approval marks the latest validation of the partner, in the name of the
            // session's user.
            if (isSet(doc.value(QStringLiteral("approval_date")))) {
                execute(db,
                        QStringLiteral("update customer_validation set validation_status_id = :s, approval_date = :d, "
                                       "approval_user_id = :u, approval_user_name = :n where validation_id = "
                                       "(select max(validation_id) from customer_validation where cus_id = :c)"),
                        {{"c", integer(doc.value(QStringLiteral("cus_id")))},
                         {"s", integer(doc.value(QStringLiteral("validation_status_id")))},
                         {"d", text(doc.value(QStringLiteral("approval_date"))).replace(u'T', u' ').left(19)},
                         {"u", ctx.session.userId},
                         {"n", displayNameOf(db, ctx.session.userId)}});
                return QJsonValue();
            }
            // The window records the answer it was given; the server keeps it only where the tax
            // authority gives the server the same for the partner's tax number, with the
            // taxpayer's name as the authority gives it and the server's time.
            const qint64 status = integer(doc.value(QStringLiteral("validation_status_id")));
            const GdTaxpayerAnswer answer =
                gdTaxpayerAnswer(db, partner, text(doc.value(QStringLiteral("tax_number"))));
            if (status != (answer.valid ? 3 : 2))
                throw DatabaseError(QStringLiteral("ORA-20956: Az adóhatóság a partner adószámára nem ezt válaszolja, "
                                                   "az ellenőrzés nem rögzíthető."),
                                    -20956);
            execute(db,
                    QStringLiteral("insert into customer_validation (cus_id, validation_status_id, manual_flag, "
                                   "validation_date, validation_result) values (:c, :s, :m, sysdate, :r)"),
                    {{"c", partner},
                     {"s", status},
                     {"m", text(doc.value(QStringLiteral("manual_flag")))},
                     {"r", answer.name}});
            if (status == 3)
                execute(db, QStringLiteral("update customer set tax_number_validated = 'Y' where cus_id = :c"),
                        {{"c", integer(doc.value(QStringLiteral("cus_id")))}});
            return QJsonValue();
        });
    server.registerMethod(QStringLiteral("stock.get_discount_name"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(text(firstRow(db,
                                        QStringLiteral("select paramsname('DISCOUNT_HEAD', 1, discount_head_id) n "
                                                       "from discount where discount_id = :d"),
                                        {{"d", integer(p.at(0))}})
                                   .value(QStringLiteral("n"))));
    });
    server.registerMethod(QStringLiteral("service.read_inv_book"), byData("the booking's advisor is the caller, or the right to read other advisors' bookings", {"read_other_advbook"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) { return gdReadInvBook(db, ctx, p); });
    server.registerMethod(QStringLiteral("stock.verify_movetemp"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return gdVerifyMovetemp(db, p); });
    // A buyer order only for an article whose group is kept in some store.
    server.registerMethod(QStringLiteral("stock.buyer_order_permitted"), anyUser(AnyUser::Lookup, "whether an article's group is kept in a store"), [&db](RpcContext &, const QJsonArray &p) {
        return QJsonValue(
            firstRow(db,
                     QStringLiteral("select 'YES' ok from article a, artgroup_stock s "
                                    "where a.art_id = :a and s.artgroup_id = a.artgroup_id"),
                     {{"a", integer(p.at(0))}})
                    .isEmpty()
                ? QStringLiteral("NO")
                : QStringLiteral("YES"));
    });
    server.registerMethod(QStringLiteral("nav_online_invoice_interface.validateInvoice"), anyUser(AnyUser::Lookup),
                          [](RpcContext &, const QJsonArray &) { return QJsonValue(true); });
}

void setupGlobalDataArea(AppServer &server)
{
    setupGlobalDataCalls(server);
    setupGlobalData(server);
    setupGlobalDataValues(server);
}

} // namespace

const qiro::server::AreaRegistration globalDataArea("globaldata", &setupGlobalDataArea);

} // namespace qiro::server
