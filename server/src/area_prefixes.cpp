// Voucher prefixes: the functions the prefix queries call (rights by record, a
// prefix's brands and sites), the prefix record's procedures, and the running serials
// of the voucher numbers, handed out one per transaction without gaps or repeats.
//
// Record rights: a user for whom rows of a table are kept in zsm_record_right holds
// only those records of it; for a table without rows of the user every record is his.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

namespace {

using qiro::server::AppServer;
using qiro::server::Database;
using qiro::server::execute;
using qiro::server::firstRow;
using qiro::server::integer;
using qiro::server::isSet;
using qiro::server::ProcedureCall;
using qiro::server::select;
using qiro::server::argText;
using qiro::server::scalarResult;
using qiro::server::text;

// Gives null for a parameter that was not sent, so the code below treats "missing" and "sent as
// null" alike.
QJsonValue pfxParam(const ProcedureCall &call, const char *name)
{
    const auto *p = call.find(QString::fromLatin1(name));
    return p ? p->value : QJsonValue();
}

// An id parameter: null when 0 or missing.
QJsonValue pfxId(const ProcedureCall &call, const char *name)
{
    const qint64 id = integer(pfxParam(call, name));
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

// Flags are stored as "y" or null, which lets queries test them with "is null". What counts as set
// is decided by isSet.
QJsonValue pfxFlag(const ProcedureCall &call, const char *name)
{
    return isSet(pfxParam(call, name)) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
}

// Runs a query for one whole number on the raw handle, for use inside SQL functions. The numbers
// are bound first and the texts after them, so the SQL has to number its marks that way: with two
// ints and one text, the text is ?3. A query without a row gives 0.
qint64 pfxScalarInt(sqlite3 *db, const char *sql, const QList<qint64> &ints, const QStringList &texts = {})
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    int n = 1;
    for (qint64 v : ints)
        sqlite3_bind_int64(stmt, n++, v);
    for (const QString &t : texts) {
        const QByteArray utf8 = t.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy. It is needed because utf8 is gone at
        // the end of each round, before the statement is stepped.
        sqlite3_bind_text(stmt, n++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    qint64 result = 0;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
}

// get_sm_right(guid, table, record id, user id, write): 1 when the session's own user
// holds the record (the user id in the text is not trusted), else 0.
void pfxGetSmRight(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The Database pointer was handed over as user data in setupPrefixes. It is the source of the
    // session's user, which the SQL text cannot change.
    auto *database = static_cast<Database *>(sqlite3_user_data(ctx));
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    const qint64 user = database->clientUser();
    const QString table = argText(v[1]);
    const qint64 record = sqlite3_value_int64(v[2]);
    // A non-empty fifth argument asks for the right to write, whatever the text is; null or an
    // empty text asks for reading.
    const bool write = !argText(v[4]).isEmpty();
    // Without a logged-in user the answer is 0. This has to come before the count below, since
    // user 0 would have no rows there and would be taken for a user without limits.
    if (user == 0) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // First question: are rows kept for this user and table at all? With none the user is not
    // limited and gets 1 for each record, for writing too.
    const qint64 kept = pfxScalarInt(
        db, "SELECT count(*) FROM zsm_record_right WHERE user_id = ?1 AND upper(table_id) = upper(?2)", {user}, {table});
    if (kept == 0) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    // Second question: is this record among them? If user 7 has rows for records 3 and 5, record 3
    // gives 1 and record 4 gives 0. For writing, the row must also have write_right filled, so a
    // record can be readable and still give 0 here.
    const qint64 held = pfxScalarInt(db,
                                     write ? "SELECT count(*) FROM zsm_record_right WHERE user_id = ?1 AND record_id = ?2 "
                                             "AND upper(table_id) = upper(?3) AND write_right IS NOT NULL"
                                           : "SELECT count(*) FROM zsm_record_right WHERE user_id = ?1 AND record_id = ?2 "
                                             "AND upper(table_id) = upper(?3)",
                                     {user, record}, {table});
    sqlite3_result_int(ctx, held > 0 ? 1 : 0);
}

// A prefix text names no brand of its own here.
void pfxNull(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_null(ctx);
}

// Answers 1 whatever the arguments are. setupPrefixes registers it as IS_CUS_LINK_BRAND, so a
// condition on that function lets each row through.
void pfxOne(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, 1);
}

// is_prefix_brand / is_prefix_site(prefix id, id): "y" when the prefix is valid for it
// (no rows: valid for every one).
void pfxIsPrefixBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The SELECT has no table, so it gives one row or none. With rows for brands 2 and 4, brand 4
    // gives "y" and brand 3 gives no row; with no rows for the prefix, the first condition alone
    // gives "y".
    scalarResult(ctx,
              "SELECT 'y' WHERE NOT EXISTS (SELECT 1 FROM prefix_brand WHERE prefix_id = ?1) "
              "OR EXISTS (SELECT 1 FROM prefix_brand WHERE prefix_id = ?1 AND brand_id = ?2)",
              {argText(v[0]), argText(v[1])});
}

void pfxIsPrefixSite(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Same rule as for brands, on prefix_site. Deleting the last site of a prefix therefore widens
    // it to all sites instead of closing it.
    scalarResult(ctx,
              "SELECT 'y' WHERE NOT EXISTS (SELECT 1 FROM prefix_site WHERE prefix_id = ?1) "
              "OR EXISTS (SELECT 1 FROM prefix_site WHERE prefix_id = ?1 AND site_id = ?2)",
              {argText(v[0]), argText(v[1])});
}

void pfxBrands(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The inner query sorts the ids before they are joined, so the same set of brands reads the
    // same way each time, as in "2,4,11". pfxIdList can read this form back when the list is sent
    // to pfxWrite.
    scalarResult(ctx, "SELECT group_concat(brand_id, ',') FROM (SELECT brand_id FROM prefix_brand WHERE prefix_id = ?1 "
                   "ORDER BY brand_id)",
              {argText(v[0])});
}

void pfxSites(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Built like pfxBrands. A prefix without site rows gives null, since group_concat over no rows
    // is null, and that stands for "valid for every site".
    scalarResult(ctx, "SELECT group_concat(site_id, ',') FROM (SELECT site_id FROM prefix_site WHERE prefix_id = ?1 "
                   "ORDER BY site_id)",
              {argText(v[0])});
}

// PREFIX_MAY_MODIFY(prefix text, group): the number of serials handed out under it.
void pfxMayModify(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // 0 means that no serial was drawn under this text yet. The rows counted are those
    // pfxNextSerial keeps, one for each prefix and year. The text is compared without regard to
    // case, and the group argument is not read.
    scalarResult(ctx,
              "SELECT count(*) FROM serial_number s, prefix p WHERE s.prefix_id = p.prefix_id "
              "AND upper(p.prefix_value) = upper(?1)",
              {argText(v[0])});
}

// The ids of a list written as "3,12," (digits runs); anything else is left out.
QList<qint64> pfxIdList(const QString &list)
{
    // Keeps the order of the text and drops repeats, so the inserts in pfxWrite never try the same
    // pair twice: "3, 12,x,3" gives 3 and 12.
    QList<qint64> ids;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok && id > 0 && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// Pairs of a column of prefix and the parameter that fills it. pfxWrite puts the column name
// straight into its SQL text, so the entries have to remain fixed names from the code and never
// come from a call. To store a further id or number of a prefix, add a pair here.
const char *const kPfxColumns[][2] = {
    {"prefix_group_id", "pgroup"},      {"ser_length", "pser_length"},   {"in_out", "pin_out"},
    {"movetype_id", "pmovetype"},       {"inv_type_id", "pinv_type"},    {"order_type_id", "porder_type"},
    {"internal_voucher_type_id", "pInternal_voucher_type_id"},           {"def_inv_book_id", "pinv_book"},
    {"wptype_id", "pwptype_id"},        {"worktype_id", "pworktype_id"}, {"car_orign_id", "pcar_orign_id"},
    {"receipt_prefix", "PRECEIPT_PREFIX"},                               {"def_wkstat_id", "pdef_wkstat_id"},
    {"copy_count", "pcopy_count"},      {"default_format_id", "pdefault_format_id"},
};
// The same pairing for the yes/no columns, kept apart because their values go through pfxFlag and
// not through pfxId.
const char *const kPfxFlags[][2] = {
    {"autoprint", "pautoprint"},   {"is_receipt", "PIS_RECEIPT"},       {"wkf_tender_prefix", "pwkf_tender_prefix"},
    {"external_invoice", "pexternal_invoice"},
};

// INSERT_PREFIX / UPDATE_PREFIX: the record, its name in the language, its brands and
// sites, for a user with the right "prefix_editing". A prefix text is unique whatever its case (deleted prefixes included); a
// text too long for its serial is refused.
QJsonObject pfxWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // The right is tested before anything is read or changed, and its absence is a SecurityError,
    // unlike the DatabaseErrors for bad values below.
    if (!qiro::server::userHasRight(db, call.userId, QStringLiteral("prefix_editing")))
        throw qiro::server::SecurityError(QStringLiteral("Access denied: the right \"prefix_editing\" is missing"),
                                          -20403);
    // The text is stored in upper case, so "ab" and "AB" are the same prefix from here on.
    const QString value = text(pfxParam(call, "pprefix")).toUpper();
    const qint64 serLength = integer(pfxParam(call, "pser_length"));
    // A missing length counts as 0 and is accepted; 11 or -1 is refused.
    if (serLength < 0 || serLength > 10)
        throw qiro::server::DatabaseError(
            QStringLiteral("ORA-20005: the serial length %1 is outside 0 to 10").arg(serLength), -20005);
    if (value.size() > 20)
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20006: the prefix %1 is longer than 20").arg(value),
                                          -20006);
    // A new id is one above the highest in the table, deleted prefixes included, since their rows
    // remain: 41 gives 42, and an empty table gives 1. An update takes the id from pid.
    qint64 id = insert ? integer(firstRow(db, QStringLiteral("select coalesce(max(prefix_id), 0) + 1 n from prefix"))
                                     .value(QStringLiteral("n")))
                       : integer(pfxParam(call, "pid"));
    // An UPDATE that matches no row raises no error, so an unknown id has to be caught here.
    if (!insert && firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_id = :i"), {{"i", id}}).isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20007: no prefix %1").arg(id), -20007);
    // Blank texts skip this test, so several prefixes may have none. The condition on prefix_id
    // lets an update keep its own text; for an insert the new id matches no row yet and excludes
    // nothing.
    if (!value.trimmed().isEmpty() &&
        !firstRow(db, QStringLiteral("select prefix_id from prefix where upper(prefix_value) = :v and prefix_id <> :i"),
                  {{"v", value}, {"i", id}})
             .isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20004: the prefix %1 exists already").arg(value), -20004);
    // The insert writes just the key and the text. The remaining columns are filled by the updates
    // below, which serve a new and a changed prefix alike.
    if (insert)
        execute(db, QStringLiteral("insert into prefix (prefix_id, prefix_value) values (:i, :v)"),
                {{"i", id}, {"v", value}});
    else
        execute(db, QStringLiteral("update prefix set prefix_value = :v where prefix_id = :i"), {{"i", id}, {"v", value}});
    // Each listed column is written on each call. A parameter left out, or sent as 0, sets its
    // column to null, so an update has to send the full record. Only ser_length uses the value
    // checked above, where 0 stays 0.
    for (const auto &c : kPfxColumns) {
        const QJsonValue v = QLatin1String(c[0]) == QLatin1String("ser_length") ? QJsonValue(serLength)
                                                                               : pfxId(call, c[1]);
        execute(db, QStringLiteral("update prefix set %1 = :v where prefix_id = :i").arg(QLatin1String(c[0])),
                {{"i", id}, {"v", v}});
    }
    // The same holds for the flags: one that is not sent is switched off.
    for (const auto &c : kPfxFlags)
        execute(db, QStringLiteral("update prefix set %1 = :v where prefix_id = :i").arg(QLatin1String(c[0])),
                {{"i", id}, {"v", pfxFlag(call, c[1])}});
    // The name goes to two places: the description column, which holds the one written last in
    // whatever language, and params_name, which holds one for each language. A missing or zero
    // language counts as 1.
    const QString name = text(pfxParam(call, "pdescription"));
    const qint64 lang = std::max<qint64>(1, integer(pfxParam(call, "plang")));
    execute(db, QStringLiteral("update prefix set description = :d where prefix_id = :i"), {{"i", id}, {"d", name}});
    // Deleting before inserting keeps a single row for this prefix and language, whether or not
    // one existed. Names in other languages are left alone.
    execute(db, QStringLiteral("delete from params_name where table_id = 'PREFIX' and record_id = :i and lang_id = :l"),
            {{"i", id}, {"l", lang}});
    execute(db, QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) "
                               "values ('PREFIX', :l, :i, :d)"),
            {{"i", id}, {"l", lang}, {"d", name}});
    // The brand list is replaced as a whole. An empty or missing pbrands leaves no rows, and
    // pfxIsPrefixBrand reads that as valid for every brand.
    execute(db, QStringLiteral("delete from prefix_brand where prefix_id = :i"), {{"i", id}});
    for (qint64 brand : pfxIdList(text(pfxParam(call, "pbrands"))))
        execute(db, QStringLiteral("insert into prefix_brand values (:i, :b)"), {{"i", id}, {"b", brand}});
    execute(db, QStringLiteral("delete from prefix_site where prefix_id = :i"), {{"i", id}});
    // The values are matched to the columns by position, so prefix_site must keep the prefix first
    // and the site second, with no further column. The same goes for prefix_brand above.
    for (qint64 site : pfxIdList(text(pfxParam(call, "psites"))))
        execute(db, QStringLiteral("insert into prefix_site values (:i, :s)"), {{"i", id}, {"s", site}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// The next serial of the prefix in the year, in one transaction: every call gets its
// own number and no number is skipped.
QJsonObject pfxNextSerial(Database &db, const ProcedureCall &call)
{
    const qint64 prefix = integer(pfxParam(call, "pprefix_id"));
    const qint64 year = integer(pfxParam(call, "pyear"));
    // A deleted prefix is refused like an unknown one, so it gives out no more serials. The test
    // runs before the savepoint is opened, so this throw leaves nothing to undo.
    if (firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_id = :p and deleted is null"),
                 {{"p", prefix}})
            .isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20008: no usable prefix %1").arg(prefix), -20008);
    // A savepoint also works inside a transaction that is already open, where a plain BEGIN would
    // fail. If such an outer transaction is rolled back later, the step of the counter goes back
    // with it.
    db.exec(QStringLiteral("SAVEPOINT next_serial"));
    try {
        // The first call for a prefix and year inserts 1; later ones find the row and add one to
        // it, giving 2, 3 and so on. Each year starts again at 1. The conflict clause needs a
        // unique key on exactly (prefix_id, year).
        execute(db,
                QStringLiteral("insert into serial_number (prefix_id, year, last_serial) values (:p, :y, 1) "
                               "on conflict (prefix_id, year) do update set last_serial = last_serial + 1"),
                {{"p", prefix}, {"y", year}});
        // Read back before the savepoint is released, so the number returned is the one this call
        // has just set.
        const qint64 serial = integer(
            firstRow(db, QStringLiteral("select last_serial from serial_number where prefix_id = :p and year = :y"),
                     {{"p", prefix}, {"y", year}})
                .value(QStringLiteral("last_serial")));
        db.exec(QStringLiteral("RELEASE next_serial"));
        return QJsonObject{{QStringLiteral("pser"), serial}};
    } catch (...) {
        // ROLLBACK TO undoes the step but leaves the savepoint open; the RELEASE after it closes
        // it. Without that, the next call would open its savepoint inside this one. The error then
        // goes on to the caller.
        db.exec(QStringLiteral("ROLLBACK TO next_serial"));
        db.exec(QStringLiteral("RELEASE next_serial"));
        throw;
    }
}

// COPY_PREFIX: a new prefix with the settings, name, brands, sites and items of the
// given one; its text, "?" and its id, is no valid prefix text, so that the editor
// asks for a real one before it is saved.
QJsonObject pfxCopy(Database &db, const ProcedureCall &call)
{
    if (!qiro::server::userHasRight(db, call.userId, QStringLiteral("prefix_editing")))
        throw qiro::server::SecurityError(QStringLiteral("Access denied: the right \"prefix_editing\" is missing"),
                                          -20403);
    const qint64 from = integer(pfxParam(call, "pid"));
    // Deleted prefixes are found here too, so one of them can serve as the pattern for a new
    // prefix.
    if (firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_id = :p"), {{"p", from}}).isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20007: no prefix %1").arg(from), -20007);
    const qint64 id = integer(
        firstRow(db, QStringLiteral("select coalesce(max(prefix_id), 0) + 1 n from prefix")).value(QStringLiteral("n")));
    // The columns are asked from the table itself, so a column added to prefix later is copied
    // without a change here.
    QStringList columns = db.tableColumns(QStringLiteral("prefix"));
    // These three are taken out because the copy needs its own key and text and must not inherit a
    // deletion mark. removeAll compares with regard to case, so the names have to be in upper
    // case, as tableColumns gives them.
    columns.removeAll(QStringLiteral("PREFIX_ID"));
    columns.removeAll(QStringLiteral("PREFIX_VALUE"));
    columns.removeAll(QStringLiteral("DELETED"));
    const QString list = columns.join(QStringLiteral(", "));
    // The same column list stands in the insert and in the select, which keeps values and columns
    // in step. A copy with the id 42 gets the text "?42", and the id in it keeps two unfinished
    // copies apart.
    execute(db,
            QStringLiteral("insert into prefix (prefix_id, prefix_value, %1) select :i, '?' || :i, %1 from prefix "
                           "where prefix_id = :f")
                .arg(list),
            {{"i", id}, {"f", from}});
    // The new id takes the place of the old one in the first column. A prefix without rows copies
    // none, so the copy stays valid for every brand or site as well.
    for (const char *table : {"prefix_brand", "prefix_site"})
        execute(db,
                QStringLiteral("insert into %1 select :i, %2 from %1 where prefix_id = :f")
                    .arg(QLatin1String(table),
                         QLatin1String(table) == QLatin1String("prefix_brand") ? QStringLiteral("brand_id")
                                                                               : QStringLiteral("site_id")),
                {{"i", id}, {"f", from}});
    // The items keep pointing to the same item_prefix_id and book_id as those of the source; what
    // they refer to is not copied.
    execute(db,
            QStringLiteral("insert into prefix_items (prefix_id, temptype_id, wptype_id, vhc_neg_item_type_id, "
                           "item_prefix_id, book_id) select :i, temptype_id, wptype_id, vhc_neg_item_type_id, "
                           "item_prefix_id, book_id from prefix_items where prefix_id = :f"),
            {{"i", id}, {"f", from}});
    // Copies the names in all languages together with their memo.
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) select "
                           "table_id, lang_id, :i, description, memo from params_name where upper(table_id) = "
                           "'PREFIX' and record_id = :f"),
            {{"i", id}, {"f", from}});
    // The id comes back as "result", whereas pfxWrite returns it as "pid"; callers read them by
    // these names.
    return QJsonObject{{QStringLiteral("result"), id}};
}

void setupPrefixes(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // Passes the Database as user data to each function, which pfxGetSmRight depends on. The
    // pointer is kept by SQLite, so the Database has to live as long as the connection can run
    // queries.
    const auto function = [&](const char *name, int args, void (*fn)(sqlite3_context *, int, sqlite3_value **)) {
        sqlite3_create_function_v2(handle, name, args, SQLITE_UTF8, &db, fn, nullptr, nullptr, nullptr);
    };
    // The number of arguments is part of each registration: a query calling GET_SM_RIGHT with four
    // arguments would not find it, even though some of the five are not read.
    function("GET_SM_RIGHT", 5, pfxGetSmRight);
    function("GET_PREFIX_BRAND", 1, pfxNull);
    function("IS_CUS_LINK_BRAND", 2, pfxOne);
    function("IS_PREFIX_BRAND", 2, pfxIsPrefixBrand);
    function("IS_PREFIX_SITE", 2, pfxIsPrefixSite);
    function("PREFIX_BRANDS", 1, pfxBrands);
    function("PREFIX_SITES", 1, pfxSites);
    function("PREFIX_MAY_MODIFY", 2, pfxMayModify);

    // Both procedures share pfxWrite, and the flag decides whether the id is made anew or taken
    // from the call.
    db.registerProcedure(QStringLiteral("INSERT_PREFIX"),
                         [](Database &d, const ProcedureCall &call) { return pfxWrite(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_PREFIX"),
                         [](Database &d, const ProcedureCall &call) { return pfxWrite(d, call, false); });
    // Counts the whole table, deleted prefixes included.
    db.registerProcedure(QStringLiteral("PREFIX_COUNT"), [](Database &d, const ProcedureCall &) {
        return QJsonObject{
            {QStringLiteral("pcount"),
             integer(firstRow(d, QStringLiteral("select count(*) n from prefix")).value(QStringLiteral("n")))}};
    });
    db.registerProcedure(QStringLiteral("NEXT_SERIAL_NUMBER"), &pfxNextSerial);
    db.registerProcedure(QStringLiteral("COPY_PREFIX"), &pfxCopy);
}

// Built at program start; it ties the area's name to setupPrefixes.
const qiro::server::AreaRegistration prefixesArea("prefixes", &setupPrefixes);

} // namespace
