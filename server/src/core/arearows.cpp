/*
 * Turns SQL results into JSON rows and back, and builds on that the key, numbering, VAT and
 * invoice-writing steps that need the same reading of values. Reads pass from select through
 * bindList, the database call and rowsOf, so column names are in lower case from there on.
 * Document serials are counted in serial_number and row keys in qiro_sequences, and both are
 * tested against rows already stored before they are handed out. A second group of functions talks
 * to the SQLite handle directly, for code inside SQL functions, for key sequences and for the text
 * of refusals.
 */
#include "arearows.h"
#include "invoicewriter.h"

#include "accountingtray.h"
#include "bookrules.h"
#include "serverclock.h"

#include "database.h"
#include "servererror.h"
#include "statementcache.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

#include <sqlite3.h>

namespace qiro::server {

// Names are given without the colon that the SQL text carries: {"p", 5} fills :p.
QJsonArray bindList(Binds binds)
{
    QJsonArray out;
    for (const auto &[name, value] : binds)
        out.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                               {QStringLiteral("value"), value}});
    return out;
}

// Pairs the names in "cols" with each array in "rows" by position. Names are lowered, so callers
// look members up in lower case whatever the SQL wrote. If two columns share a name the later one
// wins, which is why joined queries need aliases.
QList<QJsonObject> rowsOf(const QJsonObject &result)
{
    QStringList names;
    for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
        names << c.toObject().value(QStringLiteral("name")).toString().toLower();
    QList<QJsonObject> out;
    for (const QJsonValue &r : result.value(QStringLiteral("rows")).toArray()) {
        const QJsonArray row = r.toArray();
        QJsonObject o;
        // A row shorter than the column list leaves its last names out of the object, and they
        // then read as undefined.
        for (qsizetype i = 0; i < names.size() && i < row.size(); ++i)
            o.insert(names[i], row.at(i));
        out.append(o);
    }
    return out;
}

// Qt reads mm as minutes and MM as months, so yyyy.mm.dd has to become yyyy.MM.dd before it can
// parse a date.
QString clientDateFormat(const QString &shortDateFormat)
{
    QString f = shortDateFormat;
    f.replace(QLatin1String("mm"), QLatin1String("MM"));
    return f;
}

// Tries the client's own format first, then the first ten characters as an ISO date, so 2024-03-05
// 14:20 is still understood. The result is an invalid QDate when neither fits, which the caller
// has to test.
QDate clientDate(const QString &shown, const QString &shortDateFormat)
{
    QDate d = QDate::fromString(shown, clientDateFormat(shortDateFormat));
    if (!d.isValid())
        d = QDate::fromString(shown.left(10), Qt::ISODate);
    return d;
}

QList<QJsonObject> select(Database &db, const QString &sql, Binds binds)
{
    return rowsOf(db.executeQuery(sql, bindList(binds)));
}

// No match gives an empty object, whose members read as undefined; the converters below turn those
// into empty text or 0, so callers can chain value() without a test.
QJsonObject firstRow(Database &db, const QString &sql, Binds binds)
{
    const QList<QJsonObject> rows = select(db, sql, binds);
    return rows.isEmpty() ? QJsonObject() : rows.first();
}

void execute(Database &db, const QString &sql, Binds binds)
{
    db.executeSql(sql, bindList(binds));
}

// Writes the members of the row that the table has a column for and silently drops the rest, so a
// caller may pass a wider object. Columns left out get the table's defaults. When nothing matches,
// no statement is run.
void insertRow(Database &db, const QString &table, const QJsonObject &row)
{
    QStringList columns, values;
    QJsonArray binds;
    for (const QJsonObject &c : select(db, QStringLiteral("select name from pragma_table_info(:t)"),
                                       {{"t", table}})) {
        const QString column = text(c.value(QStringLiteral("name")));
        // JSON keys are case-sensitive and SQL columns are not, so a row could hold both Name and
        // name. Stopping at the first match keeps a column from being listed twice.
        for (auto r = row.begin(); r != row.end(); ++r) {
            if (r.key().compare(column, Qt::CaseInsensitive) != 0)
                continue;
            columns << column;
            // The column is already appended, so size() counts from 1 and the placeholder :c1
            // belongs to the first column; the bind below must use the same number.
            values << QStringLiteral(":c%1").arg(columns.size());
            binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("c%1").arg(columns.size())},
                                     {QStringLiteral("value"), r.value()}});
            break;
        }
    }
    if (columns.isEmpty())
        return;
    // Values are bound, but names cannot be: the table name goes into the text as it stands, while
    // the column names are the table's own spelling.
    db.executeSql(QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                  binds);
}

namespace {

// Walks the SQL text and hands each character's place to `visit` with whether it stands
// outside quotes and parentheses; `visit` answers true to stop there.
template <typename Visit>
void walkTopLevel(const QString &text, Visit visit)
{
    bool quoted = false;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled quote inside a literal flips the state twice and so leaves it quoted, as in
        // 'it''s'. Parentheses inside a literal do not change the depth.
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        // Quotes and parentheses themselves are reported as not top level, also the closing one
        // that brings the depth back to 0.
        if (visit(i, !quoted && depth == 0 && c != u'\'' && c != u'(' && c != u')'))
            return;
    }
}

} // namespace

// Splits at commas outside quotes and parentheses: "a, f(b, c), d" gives a, f(b, c) and d.
QStringList TopLevelSqlItems(const QString &list)
{
    QStringList items;
    qsizetype start = 0;
    walkTopLevel(list, [&](qsizetype i, bool top) {
        if (top && list.at(i) == u',') {
            items.append(list.mid(start, i - start).trimmed());
            start = i + 1;
        }
        return false;
    });
    const QString last = list.mid(start).trimmed();
    // Blank input gives no items, but after a comma an empty last item is kept, so "a," gives two.
    if (!last.isEmpty() || !items.isEmpty())
        items.append(last);
    return items;
}

// Position of the first top-level occurrence of the word at or after from, or -1. A letter or
// digit directly before or after rules a match out, so "from" is not found in "fromage".
qsizetype TopLevelSqlWord(const QString &text, const QString &word, qsizetype from)
{
    qsizetype found = -1;
    // The walk starts at 0 even when from is larger, because the quote state and the depth at from
    // depend on what stands before it.
    walkTopLevel(text, [&](qsizetype i, bool top) {
        if (!top || i < from || text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0 ||
            (i > 0 && text.at(i - 1).isLetterOrNumber()) ||
            (i + word.size() < text.size() && text.at(i + word.size()).isLetterOrNumber()))
            return false;
        found = i;
        return true;
    });
    return found;
}

// Fifteen significant digits hide binary noise, so 0.1 stays "0.1", and whole numbers of up to
// fifteen digits come out without an exponent. Booleans, null, undefined, arrays and objects give
// a null string.
QString text(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return QString();
}

// A missing member comes back as undefined, not null, so the caller can tell "not sent" from "sent
// as null".
QJsonValue memberOf(const QJsonObject &doc, const QString &name)
{
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QJsonValue(QJsonValue::Undefined);
}

// Numbers are cut towards zero, so 2.9 gives 2, but text must be a whole number: "2.9" fails to
// parse and gives 0, as do null and undefined.
qint64 integer(const QJsonValue &v)
{
    if (v.isDouble())
        return qint64(v.toDouble());
    if (v.isString())
        return v.toString().trimmed().toLongLong();
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return 0;
}

// Rests on text(), so the number 0 counts as set, while null, an empty string and a boolean do
// not.
bool isSet(const QJsonValue &v)
{
    return !text(v).isEmpty();
}

// Accepts a decimal comma in text: "12,5" gives 12.5. Text with a thousands mark, such as
// "1.234,5", ends up with two points, fails to parse and gives 0.
double decimalNumber(const QJsonValue &v)
{
    return v.isDouble() ? v.toDouble() : text(v).trimmed().replace(u',', u'.').toDouble();
}

// Zero, negative and unreadable keys become null, so a foreign key column gets no reference
// instead of a 0 that matches no row.
QJsonValue keyOrNull(const QJsonValue &v)
{
    const qint64 id = integer(v);
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

// Cuts a timestamp to midnight of its day: 2024-03-05T14:20:00 becomes 2024-03-05 00:00:00. Blank
// values pass through unchanged, so null stays null.
QJsonValue dayOf(const QJsonValue &v)
{
    const QString t = text(v);
    return t.trimmed().isEmpty() ? v : QJsonValue(t.left(10) + QStringLiteral(" 00:00:00"));
}

// Goes through QDate so that month ends and leap years come out right: 2024-02-28 gives
// 2024-02-29. Text that is no ISO date gives an empty string.
QString dayAfterText(const QString &day)
{
    return QDate::fromString(day.left(10), Qt::ISODate).addDays(1).toString(Qt::ISODate);
}

// Makes the work all or nothing, also inside an open transaction, since savepoints nest. The name
// is put into the SQL unquoted, so it must be a plain identifier.
void inSavepoint(Database &db, const QString &name, const std::function<void()> &work)
{
    db.exec(QStringLiteral("SAVEPOINT ") + name);
    try {
        work();
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; without the RELEASE after
        // it, it would stay on the stack. The exception then goes on to the caller.
        db.exec(QStringLiteral("ROLLBACK TO ") + name);
        db.exec(QStringLiteral("RELEASE ") + name);
        throw;
    }
    db.exec(QStringLiteral("RELEASE ") + name);
}

// A prefix tied to an invoice type has its serials kept for invoices, so other documents are
// turned away here. A prefix id without a row passes.
void refuseInvoicePrefix(Database &db, qint64 prefixId)
{
    const QJsonObject prefix = firstRow(
        db, QStringLiteral("select prefix_value, inv_type_id from prefix where prefix_id = :p"), {{"p", prefixId}});
    if (isSet(prefix.value(QStringLiteral("inv_type_id"))))
        throw DatabaseError(QStringLiteral("ORA-20553: A(z) %1 előtag számlák előtagja: sorszámát csak az előtag "
                                           "számlái kaphatják {%1}")
                                .arg(text(prefix.value(QStringLiteral("prefix_value")))),
                            -20553);
}

// The check comes first so that a refused call leaves the counter untouched. takePrefixSerial
// makes no such check itself.
qint64 takeDocumentSerial(Database &db, qint64 prefixId, int year)
{
    refuseInvoicePrefix(db, prefixId);
    return takePrefixSerial(db, prefixId, year);
}

// Counts per prefix and year. The counter row is created at 0 on first use, so a new year starts
// with serial 1.
qint64 takePrefixSerial(Database &db, qint64 prefixId, int year)
{
    execute(db,
            QStringLiteral("insert into serial_number (prefix_id, year, last_serial) select :p, :y, 0 "
                           "where not exists (select 1 from serial_number where prefix_id = :p and year = :y)"),
            {{"p", prefixId}, {"y", year}});
    const QString prefix =
        text(firstRow(db, QStringLiteral("select prefix_value from prefix where prefix_id = :p"),
                      {{"p", prefixId}})
                 .value(QStringLiteral("prefix_value")));
    // Raises the counter and reads it back until the number is free. With the counter at 7 and an
    // invoice already holding serial 8, the first round gets 8 and rejects it, and the second
    // returns 9. Skipped numbers stay used up.
    for (;;) {
        execute(
            db,
            QStringLiteral(
                "update serial_number set last_serial = last_serial + 1 where prefix_id = :p and year = :y"),
            {{"p", prefixId}, {"y", year}});
        const qint64 serial =
            integer(firstRow(db,
                             QStringLiteral(
                                 "select last_serial from serial_number where prefix_id = :p and year = :y"),
                             {{"p", prefixId}, {"y", year}})
                        .value(QStringLiteral("last_serial")));
        // An invoice may hold the number either as its written form or as separate prefix, year
        // and serial, so both are compared. Without a prefix text there is nothing to compare and
        // the serial is taken as it is.
        if (prefix.isEmpty() ||
            firstRow(
                db,
                QStringLiteral(
                    "select 1 x from invoice where filing_prefix = :f or (prefix = :p and inv_year = :y "
                    "and inv_serial = :s) limit 1"),
                {{"f", invoiceNumberText(prefix, year, serial)}, {"p", prefix}, {"y", year}, {"s", serial}})
                .isEmpty())
            return serial;
    }
}

// Pads the serial to six digits: ELO, 2024 and 42 give ELO-2024/000042. A longer serial is written
// in full. takePrefixSerial compares this text with filing_prefix, so the format must match the
// stored numbers.
QString invoiceNumberText(const QString &prefix, int year, qint64 serial)
{
    return QStringLiteral("%1-%2/%3").arg(prefix).arg(year).arg(serial, 6, 10, QLatin1Char('0'));
}

BookingVat bookingVat(Database &db, const QJsonValue &bookId)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select b.def_tax_id, t.tax_value from inv_booking_codes b left join taxcode t on "
                       "t.tax_id = b.def_tax_id where b.book_id = :b"),
        {{"b", integer(bookId)}});
    // The left join keeps the booking code's row even if its tax code is gone, so the tax id
    // decides here whether there is a VAT to report; a missing tax_value then reads as 0.
    if (!isSet(row.value(QStringLiteral("def_tax_id"))))
        return {};
    return {row.value(QStringLiteral("def_tax_id")), decimalNumber(row.value(QStringLiteral("tax_value")))};
}

// Takes the VAT contained in a gross amount, not added to it: 12700 at 27 percent gives 12700 * 27
// / 127 = 2700.
double vatOfGross(Database &db, double gross, double rate)
{
    // The whole row is read and dec picked by name, so a missing row, column or value falls back
    // to two decimals. With 0 decimals 1000 at 27 percent gives 213, with 2 it gives 212.6.
    const QJsonValue home = firstRow(db, QStringLiteral("select * from currency where currency_id = 1"))
                                .value(QStringLiteral("dec"));
    const int decimals = isSet(home) ? int(integer(home)) : 2;
    const double scale = std::pow(10.0, decimals);
    return std::round(gross * rate / (100.0 + rate) * scale) / scale;
}

// Adds one line of quantity 1, so the unit price equals the net value. The home amounts are used
// where given; otherwise the line's own amounts fill both the home and the curr_ columns.
void writeInvoiceLine(Database &db, qint64 invoiceId, const InvoiceLine &line)
{
    // The number follows the largest one on this invoice, so the first line gets 1 and a gap left
    // by a deleted line is not filled.
    const qint64 itemNo = integer(
        firstRow(db, QStringLiteral("select coalesce(max(item_no), 0) + 1 n from inv_item where inv_id = :i"),
                 {{"i", invoiceId}})
            .value(QStringLiteral("n")));
    insertInvoiceLine(db, QJsonObject{{QStringLiteral("invitem_id"), nextKey(db, "inv_item", "invitem_id")},
                                      {QStringLiteral("inv_id"), invoiceId},
                                      {QStringLiteral("temptype_id"), 7},
                                      {QStringLiteral("item_no"), itemNo},
                                      {QStringLiteral("art_name"), line.name},
                                      {QStringLiteral("book_id"), line.bookId},
                                      {QStringLiteral("quantity"), 1},
                                      {QStringLiteral("q_multiplayer"), 1},
                                      {QStringLiteral("price"), line.homeNet.value_or(line.net)},
                                      {QStringLiteral("curr_price"), line.net},
                                      {QStringLiteral("netto"), line.homeNet.value_or(line.net)},
                                      {QStringLiteral("tax_value"), line.homeVat.value_or(line.vat)},
                                      {QStringLiteral("curr_netto"), line.net},
                                      {QStringLiteral("curr_vat"), line.vat},
                                      {QStringLiteral("tax_id"), line.taxId},
                                      {QStringLiteral("tax_rate"), line.taxRate}});
}

// Creates a deposit invoice in a fixed order: amount checked, key and number taken, VAT split off,
// then head, line and tray. It opens no savepoint of its own, so undoing a failure halfway is up
// to the caller.
DepositInvoice writeDepositInvoice(Database &db, qint64 customer, qint64 buyerOrder, const QString &orderNo,
                                   double amount)
{
    // What the buyer is asked in advance is a positive amount of forints the columns keep.
    amount = checkedMoney(QJsonValue(amount), QStringLiteral("Az előleg összege"), MoneySign::Positive,
                          currencyDecimals(db, 1), true);
    const int year = ServerToday().year();
    const QJsonObject prefix =
        firstRow(db, QStringLiteral("select prefix_id, site_id from prefix where prefix_value = 'ELO'"));
    const qint64 prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
    DepositInvoice out;
    out.id = nextKey(db, "invoice", "inv_id");
    // The invoice's key stands in as serial when no ELO prefix exists; the number is then built
    // from it in the same six-digit form.
    qint64 serial = out.id;
    out.number = prefixId > 0 ? takeInvoiceNumber(db, prefixId, QStringLiteral("ELO"), year, serial)
                              : QStringLiteral("ELO-%1/%2").arg(year).arg(serial, 6, 10, QLatin1Char('0'));
    const QString now = ServerNowText();
    // The advance carries the VAT of the deposit booking code: the amount asked is gross.
    const QJsonValue book =
        firstRow(
            db, QStringLiteral("select num_value from system_params where code = 'inv_booking_code_ELO_AFA'"))
            .value(QStringLiteral("num_value"));
    const BookingVat tax = bookingVat(db, book);
    // Net is the remainder instead of being rounded by itself, so net and VAT add up exactly to
    // the amount asked: 12700 at 27 percent splits into 2700 and 10000.
    const double vat = vatOfGross(db, amount, tax.rate), net = amount - vat;
    // Undefined values are turned into null below, because a QJsonObject does not keep a member
    // whose value is undefined. The currency is 1 at rate 1, so home and curr_ amounts are equal.
    insertInvoiceHead(
        db, QJsonObject{
                {QStringLiteral("inv_id"), out.id},
                {QStringLiteral("inv_type_id"), 13},
                {QStringLiteral("prefix"), QStringLiteral("ELO")},
                {QStringLiteral("inv_year"), year},
                {QStringLiteral("inv_serial"), serial},
                {QStringLiteral("cus_id"), customer},
                {QStringLiteral("filing_prefix"), out.number},
                {QStringLiteral("create_date"), now},
                {QStringLiteral("perform_date"), now},
                {QStringLiteral("vat_date"), now},
                {QStringLiteral("deadline_date"), now},
                {QStringLiteral("deposit_order_id"), buyerOrder > 0 ? QJsonValue(buyerOrder) : QJsonValue()},
                {QStringLiteral("deposit_value"), amount},
                {QStringLiteral("inv_value"), net},
                {QStringLiteral("tax_value"), vat},
                {QStringLiteral("curr_netto"), net},
                {QStringLiteral("curr_vat"), vat},
                {QStringLiteral("gross_value"), amount},
                {QStringLiteral("to_pay"), amount},
                {QStringLiteral("currency_id"), 1},
                {QStringLiteral("rate"), 1},
                {QStringLiteral("site_id"), prefix.value(QStringLiteral("site_id")).isUndefined()
                                                ? QJsonValue()
                                                : prefix.value(QStringLiteral("site_id"))},
                {QStringLiteral("book_id"), book.isUndefined() ? QJsonValue() : book},
                {QStringLiteral("order_no"), orderNo.isEmpty() ? QJsonValue() : QJsonValue(orderNo)},
                {QStringLiteral("record_create_date"), now}});
    // Uses the same net and VAT as the head, so the single line adds up to the invoice. No home
    // amounts are given, so writeInvoiceLine repeats these.
    writeInvoiceLine(db, out.id, {QStringLiteral("Előleg"), book, tax.taxId, net, vat, tax.rate});
    PlaceInvoiceOnTray(db, out.id);
    return out;
}

// Gives a piece of a select list with three columns: the car's own fuel text, and the fuel id and
// text of its motor type. car is the alias of the car table and lang an SQL expression; both go
// into the text as they are.
QString carFuelColumns(const QString &car, const QString &lang)
{
    const QString motorType =
        QStringLiteral("from ncar_motortype mt where mt.brand_id = %1.brand_id and upper(mt.motortype) = "
                       "upper(%1.motor_type) and mt.deleted is null")
            .arg(car);
    // The multi-argument arg() fills its places in one pass, so text inserted for one place is not
    // searched for further place marks. The motor type lookup stands in both subqueries, each with
    // its own mt.
    return QStringLiteral("paramsname('FUEL', %2, %1.fuel_id) fuel_desc, (select mt.fuel_id %3) mt_fuel_id, "
                          "(select paramsname('FUEL', %2, mt.fuel_id) %3) mt_fuel_desc")
        .arg(car, lang, motorType);
}

// substr with -6 keeps the last six characters of the zero-padded serial, so 42 becomes 000042. A
// null in any part makes the whole number null.
QJsonObject repairOrderPayerAndNumber(Database &db, qint64 workOrderId)
{
    return firstRow(db,
                    QStringLiteral("select payer, wkf_prefix || '-' || wkf_year || '/' || substr('000000' || "
                                   "wkf_serial, -6) number from workform where wkf_id = :w"),
                    {{"w", workOrderId}});
}

// SQL NULL becomes a null QString and empty text an empty one; bindTexts relies on that difference
// to pass NULL on as NULL.
QString argText(sqlite3_value *v)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return text ? QString::fromUtf8(text) : QString();
}

bool bindTexts(sqlite3_stmt *stmt, const QStringList &args)
{
    for (int i = 0; i < args.size(); ++i) {
        // This buffer lives for one round of the loop, so SQLITE_TRANSIENT is needed to make
        // SQLite take its own copy before the statement runs.
        const QByteArray utf8 = args.at(i).toUtf8();
        const int rc = args.at(i).isNull() ? sqlite3_bind_null(stmt, i + 1)
                                           : sqlite3_bind_text(stmt, i + 1, utf8.constData(),
                                                               int(utf8.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// Answers an SQL function with the first column of the first row, run on the connection that
// called it. No row gives NULL, and SQL that cannot be prepared becomes the error of the calling
// statement.
void scalarResult(sqlite3_context *ctx, const char *sql, const QStringList &args)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    const ServerStatement statement(db, sql);
    sqlite3_stmt *stmt = statement.get();
    if (!stmt) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    bindTexts(stmt, args);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_null(ctx);
}

// Each inner list holds alternatives and the outer list needs that are required together. For {{a,
// b}, {c}} the text reads "a" vagy "b" és "c", with the outermost quotes coming from the final
// sentence.
QString missingRightMessage(const Database &db, const RightNeed &missing)
{
    // Read straight from the connection: the refusal is told to a user who may read no
    // table of the rights.
    const ServerStatement statement(
        db.handle(), "select description from zsm_function where lower(function_code) = lower(?1)");
    QStringList groups;
    for (const QStringList &group : missing) {
        QStringList names;
        for (const QString &right : group) {
            QString name;
            if (sqlite3_stmt *stmt = statement.get()) {
                // One statement serves every right, so it must be reset before a new value can be
                // bound. The text is copied into name before the later reset makes its pointer
                // invalid.
                sqlite3_reset(stmt);
                const QByteArray utf8 = right.toUtf8();
                sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
                    name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))).trimmed();
                sqlite3_reset(stmt);
            }
            // A right without a usable description, or an unprepared statement, still shows its
            // code, so the user is told something to ask for.
            names << (name.isEmpty() ? right : name);
        }
        groups << names.join(QStringLiteral("\" vagy \""));
    }
    return QStringLiteral("Nincsen jogosultsága a(z) \"%1\" művelethez!").arg(groups.join(QStringLiteral("\" és \"")));
}

void refuseMissingNeed(const Database &db, const RightNeed &missing)
{
    throw SecurityError(missingRightMessage(db, missing), -20403);
}

// Wraps the list as a single group, which makes its rights alternatives: having one of them would
// have been enough.
void refuseMissingRight(const Database &db, const QStringList &anyOf)
{
    refuseMissingNeed(db, RightNeed{anyOf});
}

// Integers are bound first and texts after them, so the SQL must number its parameters in that
// order. A failed prepare, no row and a NULL all give 0, so it suits queries where 0 means nothing
// found.
qint64 connectionScalar(sqlite3 *db, const char *sql, std::initializer_list<qint64> ints,
                        std::initializer_list<QString> texts)
{
    const ServerStatement statement(db, sql);
    sqlite3_stmt *stmt = statement.get();
    if (!stmt)
        return 0;
    int n = 1;
    for (qint64 v : ints)
        sqlite3_bind_int64(stmt, n++, v);
    for (const QString &t : texts) {
        const QByteArray utf8 = t.toUtf8();
        sqlite3_bind_text(stmt, n++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // One step is enough for an update with returning too, since SQLite makes the changes before
    // it gives back the first row.
    return sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
}

// The sequence is named after the table: inv_item uses INV_ITEM_SEQ.
qint64 nextKey(Database &db, const char *table, const char *key)
{
    return nextKey(db, table, key,
                   (QString::fromLatin1(table).toUpper() + QStringLiteral("_SEQ")).toLatin1().constData());
}

// Takes the next value and makes sure no row holds it already. Taken values are not given back if
// the caller drops them, so keys may have gaps.
qint64 nextKey(Database &db, const char *table, const char *key, const char *sequenceName)
{
    const QString sequence = QString::fromLatin1(sequenceName);
    const auto take = [&] {
        return connectionScalar(db.handle(),
                                "update qiro_sequences set value = value + increment where name = ?1 returning value",
                                {}, {sequence});
    };
    const QByteArray taken = QStringLiteral("select count(*) from %1 where %2 = ?1")
                                 .arg(QLatin1String(table), QLatin1String(key))
                                 .toUtf8();
    qint64 id = take();
    if (id <= 0 || connectionScalar(db.handle(), taken.constData(), {id}) > 0) {
        // A table without its sequence yet, or keys written past it before it served them
        // (by hand, or taken from the table's largest key): it starts above them, and at
        // 100000 at least.
        connectionScalar(db.handle(),
                         QStringLiteral("insert into qiro_sequences (name, value) select ?1, max(99999, coalesce((select "
                                        "max(%1) from %2), 0)) where 1 on conflict (name) do update set value = "
                                        "max(value, excluded.value)")
                             .arg(QLatin1String(key), QLatin1String(table))
                             .toUtf8()
                             .constData(),
                         {}, {sequence});
        id = take();
    }
    if (id <= 0)
        throw DatabaseError(QStringLiteral("No new key of %1 from %2").arg(QLatin1String(table), sequence));
    return id;
}

// Reserves count consecutive keys and returns the first; the caller uses first to first + count -
// 1. A count of 1 or less still takes one key.
qint64 nextKeys(Database &db, const char *table, const char *key, qint64 count)
{
    if (count <= 1)
        return nextKey(db, table, key);
    // The first key as nextKey takes it (the sequence brought past the table's keys), then
    // the sequence moved on over the rest in one step.
    const qint64 first = nextKey(db, table, key);
    const QString sequence = QString::fromLatin1(table).toUpper() + QStringLiteral("_SEQ");
    // The sequence stands at first by now, so it moves on by count - 1: first 100000 and count 5
    // end at 100004. A sequence with another step matches no row and gives 0, which the test below
    // refuses.
    const qint64 last =
        connectionScalar(db.handle(),
                         "update qiro_sequences set value = value + increment * (?1 - 1) where name = "
                         "?2 and increment = 1 returning value",
                         {count}, {sequence});
    const QByteArray taken = QStringLiteral("select count(*) from %1 where %2 between ?1 and ?2")
                                 .arg(QLatin1String(table), QLatin1String(key))
                                 .toUtf8();
    // nextKey proved only the first key free, so the whole range is tested for rows before it is
    // handed out.
    if (last != first + count - 1 || connectionScalar(db.handle(), taken.constData(), {first, last}) > 0)
        throw DatabaseError(
            QStringLiteral("No %1 new keys of %2 in a row").arg(count).arg(QLatin1String(table)));
    return first;
}

void requireRightsFor(Database &db, std::initializer_list<CallRights> calls)
{
    for (const CallRights &c : calls)
        db.requireForCall(QString::fromLatin1(c.call), c.need);
}

// Gives midnight of the stored closing day for this type, or null when none is stored, which
// callers must read as no closing date.
QJsonValue accountingCloseDate(Database &db, int type)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select c_date from acc_close_date where type = :t"), {{"t", type}});
    const QString date = text(row.value(QStringLiteral("c_date")));
    return date.isEmpty() ? QJsonValue() : QJsonValue(date.left(10) + QStringLiteral(" 00:00:00"));
}

} // namespace qiro::server
