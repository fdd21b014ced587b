// Voucher prefixes: the functions the prefix queries call (rights by record, a
// prefix's brands and sites), the prefix record's procedures, and the running serials
// of the voucher numbers, handed out one per transaction without gaps or repeats.
//
// Record rights: a user for whom rows of a table are kept in zsm_record_right holds
// only those records of it; for a table without rows of the user every record is his.

#include "accountingprefixes.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

namespace {

using qiro::server::AppServer;
using qiro::server::anyUser;
using qiro::server::AnyUser;
using qiro::server::byData;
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
using qiro::server::RpcContext;
using qiro::server::bindList;

// An id parameter: null when 0 or missing.
QJsonValue pfxId(const ProcedureCall &call, const char *name)
{
    // Negative ids become null as well, so a column bound through here gets a positive id or null.
    // The footer lookup depends on this, because it matches a key that is not given against a null
    // column.
    const qint64 id = integer(call.value(name));
    return id > 0 ? QJsonValue(id) : QJsonValue();
}

// A prefix text names no brand of its own here.
void pfxNull(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_null(ctx);
}

// Registered as IS_CUS_LINK_BRAND: it reads neither argument, so a query condition on it holds for
// every pair.
void pfxOne(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, 1);
}

// is_prefix_brand / is_prefix_site(prefix id, id): "y" when the prefix is valid for it
// (no rows: valid for every one).
void pfxIsPrefixBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The select has no FROM, so it yields a single row 'y' or no row. With brands 3 and 5 on a
    // prefix, brand 5 finds its row and brand 4 yields nothing; a prefix without rows yields 'y'
    // for brand 4 too.
    scalarResult(ctx,
              "SELECT 'y' WHERE NOT EXISTS (SELECT 1 FROM prefix_brand WHERE prefix_id = ?1) "
              "OR EXISTS (SELECT 1 FROM prefix_brand WHERE prefix_id = ?1 AND brand_id = ?2)",
              {argText(v[0]), argText(v[1])});
}

// Follows the brand rule on prefix_site. Removing the last site row of a prefix therefore opens it
// to every site instead of closing it to all.
void pfxIsPrefixSite(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
              "SELECT 'y' WHERE NOT EXISTS (SELECT 1 FROM prefix_site WHERE prefix_id = ?1) "
              "OR EXISTS (SELECT 1 FROM prefix_site WHERE prefix_id = ?1 AND site_id = ?2)",
              {argText(v[0]), argText(v[1])});
}

// cachedrv.get_prefix_site_id / get_prefixbrand_id(_, prefix id): the one site (brand) a
// prefix is tied to, null when it holds none or several.
void pfxOnlySite(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The first argument is not read; the prefix id is the second. HAVING without GROUP BY takes
    // the matching rows as one group, so the row survives only at a count of exactly 1. Then max()
    // is simply that one site: rows 4 and 9 give nothing, a single row 4 gives 4.
    scalarResult(ctx,
                 "SELECT max(site_id) FROM prefix_site WHERE prefix_id = ?1 HAVING count(*) = 1",
                 {argText(v[1])});
}

void pfxOnlyBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT max(brand_id) FROM prefix_brand WHERE prefix_id = ?1 HAVING count(*) = 1",
                 {argText(v[1])});
}

// is_site_brand(site, brand): "y" when the site sells the brand, or when either is not given.
void pfxIsSiteBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The test must come before the query: a comparison with null matches no row, so a missing
    // site or brand would otherwise come out as "not sold". An argument of 0 is not null and does
    // go to the query.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL || sqlite3_value_type(v[1]) == SQLITE_NULL) {
        // SQLITE_STATIC tells SQLite that the text outlives the call, which holds for a literal,
        // so it takes no copy.
        sqlite3_result_text(ctx, "y", 1, SQLITE_STATIC);
        return;
    }
    // Here a missing row means no: a site without rows in site_brand sells no brand, unlike a
    // prefix without rows in prefix_brand, which is valid for every brand.
    scalarResult(ctx, "SELECT 'y' FROM site_brand WHERE site_id = ?1 AND brand_id = ?2",
                 {argText(v[0]), argText(v[1])});
}

// The inner select sorts the ids before they are joined, so equal sets give equal text. Rows 12
// and 3 give "3,12", a form pfxIdList can read back; a prefix without rows gives null, since
// group_concat over nothing is null.
void pfxBrands(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT group_concat(brand_id, ',') FROM (SELECT brand_id FROM prefix_brand WHERE prefix_id = ?1 "
                   "ORDER BY brand_id)",
              {argText(v[0])});
}

void pfxSites(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT group_concat(site_id, ',') FROM (SELECT site_id FROM prefix_site WHERE prefix_id = ?1 "
                   "ORDER BY site_id)",
              {argText(v[0])});
}

// prefix_brand_names / prefix_site_names(prefix id): the names, ", " between them.
void pfxBrandNames(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The join drops a prefix_brand row whose brand is not in ncar_brand, so this list can be
    // shorter than the one from pfxBrands. Names are sorted by text, not by id.
    scalarResult(ctx,
                 "SELECT group_concat(brand, ', ') FROM (SELECT b.brand FROM prefix_brand p, ncar_brand b WHERE "
                 "b.brand_id = p.brand_id AND p.prefix_id = ?1 ORDER BY b.brand)",
                 {argText(v[0])});
}

void pfxSiteNames(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT group_concat(name, ', ') FROM (SELECT s.name FROM prefix_site p, site s WHERE "
                 "s.site_id = p.site_id AND p.prefix_id = ?1 ORDER BY s.name)",
                 {argText(v[0])});
}

// PREFIX_MAY_MODIFY(prefix text, group): the number of serials handed out under it.
void pfxMayModify(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The group argument is not read. Both sides are put in upper case, so "ab" counts the serials
    // of a prefix stored as "AB"; 0 means that no serial has been handed out under the text.
    scalarResult(ctx,
              "SELECT count(*) FROM serial_number s, prefix p WHERE s.prefix_id = p.prefix_id "
              "AND upper(p.prefix_value) = upper(?1)",
              {argText(v[0])});
}

// The ids of a list written as "3,12," (digits runs); anything else is left out.
QList<qint64> pfxIdList(const QString &list)
{
    // Ids keep the order of their first appearance. "3, 12,,x,-1,3" gives 3 and 12: the empty part
    // is skipped, "x" does not parse, -1 is not positive and the second 3 is a duplicate. Callers
    // insert one row per id and so never write the same pair twice.
    QList<qint64> ids;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (ok && id > 0 && !ids.contains(id))
            ids << id;
    }
    return ids;
}

// The record's columns with the parameters that write them and how a value is stored:
// 'i' an id (null when 0 or below), 'n' a number as given, 'd' a decimal number, 'f' a
// flag ("y" or null), 't' a text, 'u' a text in upper case.
const struct
{
    // The column name is pasted into the update statement of pfxWrite, so it has to be an existing
    // column of the prefix table. The prefix text, serial length and description are not listed
    // because pfxWrite stores them itself on every call.
    const char *column, *param;
    // The letter selects the case in pfxStored. A letter without a case there would store null
    // instead of failing, so a new kind needs both.
    char kind;
} kPfxColumns[] = {
    {"prefix_group_id", "pgroup", 'i'},
    {"in_out", "pin_out", 'i'},
    {"movetype_id", "pmovetype", 'i'},
    {"inv_type_id", "pinv_type", 'i'},
    {"internal_voucher_type_id", "pInternal_voucher_type_id", 'i'},
    {"order_type_id", "porder_type", 'i'},
    {"costcover_id", "pcostcover_id", 'i'},
    {"prefix_id1", "pprefix_1", 'i'},
    {"prefix_id2", "pprefix_2", 'i'},
    {"prefix_id3", "pprefix_3", 'i'},
    {"def_inv_book_id", "pinv_book", 'i'},
    {"def_store_book_id", "pstore_book", 'i'},
    {"receipt_prefix", "PRECEIPT_PREFIX", 'i'},
    {"export_prefix", "PEXPORT_PREFIX", 'i'},
    {"is_receipt", "PIS_RECEIPT", 'f'},
    {"is_export", "PIS_EXPORT", 'f'},
    {"receipt_limit", "PRECEIPT_LIMIT", 'd'},
    {"copy_text_id01", "pcopy_text_id01", 'i'},
    {"copy_text_id02", "pcopy_text_id02", 'i'},
    {"copy_text_id03", "pcopy_text_id03", 'i'},
    {"copy_text_id04", "pcopy_text_id04", 'i'},
    {"copy_text_id05", "pcopy_text_id05", 'i'},
    {"copy_text_id06", "pcopy_text_id06", 'i'},
    {"copy_text_id07", "pcopy_text_id07", 'i'},
    {"copy_text_id08", "pcopy_text_id08", 'i'},
    {"copy_text_id09", "pcopy_text_id09", 'i'},
    {"copy_text_id10", "pcopy_text_id10", 'i'},
    {"copy_count", "pcopy_count", 'n'},
    {"variable_symbol", "pvariable_symbol", 'u'},
    {"worktype_id", "pworktype_id", 'i'},
    {"job_type_id", "pjob_type_id", 'i'},
    {"wptype_id", "pwptype_id", 'i'},
    {"def_wkstat_id", "pdef_wkstat_id", 'i'},
    {"car_orign_id", "pcar_orign_id", 'i'},
    {"ugk_prefix", "pugk_prefix", 'f'},
    {"cat_id", "plabour_category", 'i'},
    {"default_format_id", "pdefault_format_id", 'i'},
    {"voucher_format_id", "pvoucher_format_id", 'i'},
    {"def_bank_id", "pbank_id", 'i'},
    {"default_paytype_id", "pdefault_paytype_id", 'i'},
    {"csomag_lista", "pcsomag_lista", 'n'},
    {"autoprint", "pautoprint", 'f'},
    {"export_to_mb_crm_enabled", "pexport_to_mb_crm_enabled", 'f'},
    {"export_to_react_enabled", "pexport_to_react_enabled", 'f'},
    {"print_cus_pdp_react_enabled", "pprint_cus_pdp_react_enabled", 'f'},
    {"no_cardata_print", "pNO_CARDATA_PRINT", 'f'},
    {"invoice_modify_after_print", "pinvoice_modify_after_print", 'f'},
    {"vhc_deposit_in_contract_curr", "pvhc_deposit_in_contract_curr", 'f'},
    {"reserve_at_ordering", "preserve", 'f'},
    {"print_sellprice", "pprint_sellprice", 'f'},
    {"no_discount", "PNO_DISCOUNT", 'f'},
    {"cre_date_sysdate", "pcre_date_sysdate", 'f'},
    {"serv_sh_and_inv", "pserv_sh_and_inv", 'f'},
    {"warning_if_nullprice", "pwarning_if_nullprice", 'f'},
    {"prohibit_if_nullprice", "pprohibit_if_nullprice", 'f'},
    {"print_freestore", "pprint_freestore", 'f'},
    {"wkf_tender_prefix", "pwkf_tender_prefix", 'f'},
    {"encrypt_artnumber", "pencrypt_artnumber", 't'},
    {"print_barcode_list", "pprint_barcode_list", 'n'},
    {"guar_customer", "pguar_customer", 'i'},
    {"guar_inv_number_cus", "pguar_inv_number_cus", 'f'},
    {"use_fix_price", "puse_fix_price", 't'},
    {"external_invoice", "pexternal_invoice", 'f'},
    {"sprint_not_need", "psprint_not_need", 'f'},
    {"shift_hor", "pshift_hor", 'n'},
    {"shift_ver", "pshift_ver", 'n'},
    {"excise_prefix", "pexcise_prefix", 'f'},
    {"not_print_subscribe", "pnot_print_subscribe", 'f'},
    {"serv_int_vou_listprice", "pserv_int_vou_listprice", 'f'},
    {"serv_int_vou_akt_suppl_price", "pserv_int_vou_akt_suppl_price", 't'},
    {"check_customer_credit_off", "pcheck_customer_credit_off", 'f'},
    {"rezsi_s", "PREZSI_S", 'd'},
    {"max_overhead_value", "PMAX_OVERHEAD_VALUE", 'd'},
    {"serv_int_vou_multiplayer", "Pserv_int_vou_multiplayer", 'd'},
    {"auto_repair_time", "Pauto_repair_time", 'd'},
};

// Turns a parameter into what its column holds, so that "not given" has the one form null in the
// table and queries can test with "is null".
QJsonValue pfxStored(const QJsonValue &v, char kind)
{
    switch (kind) {
    case 'i': {
        const qint64 id = integer(v);
        return id > 0 ? QJsonValue(id) : QJsonValue();
    }
    case 'n':
        // Unlike an id, a number keeps 0 and negative values: "0" is stored as 0 and "-3" as -3,
        // while blank text becomes null.
        return v.isNull() || v.isUndefined() || text(v).trimmed().isEmpty() ? QJsonValue() : QJsonValue(integer(v));
    case 'd':
        // The text is read with a point as decimal mark, so "12.5" is stored as 12.5. Blank text
        // becomes null; text that does not parse as a number becomes 0.
        return v.isNull() || v.isUndefined() || text(v).trimmed().isEmpty() ? QJsonValue()
                                                                           : QJsonValue(text(v).toDouble());
    case 'f':
        // The column holds "y" or null, never "n". The export link check in pfxWrite relies on
        // this when it tests "is_export is not null".
        return isSet(v) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
    case 'u':
    case 't': {
        // The text is not trimmed, so a text of spaces only is kept; an empty one becomes null.
        const QString t = kind == 'u' ? text(v).toUpper() : text(v);
        return t.isEmpty() ? QJsonValue() : QJsonValue(t);
    }
    }
    return QJsonValue();
}

// INSERT_PREFIX / UPDATE_PREFIX: the record, its name in the language, its brands and
// sites, for a user with the right "prefix_editing". A prefix text is unique whatever its case (deleted prefixes included); a
// text too long for its serial is refused.
QJsonObject pfxWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // This test has to stand first: such calls are handed over whole, and neither the checks nor
    // the column writes below run for them. Their update carries no pid, which the lookup further
    // down needs.
    if (qiro::server::isAccountingPrefixCall(call))
        return qiro::server::accountingPrefixWrite(db, call, insert);
    if (!qiro::server::userHasRight(db, call.userId, QStringLiteral("prefix_editing")))
        qiro::server::refuseMissingRight(db, QStringList{QStringLiteral("prefix_editing")});
    // The upper case is applied once here and serves the length check, the uniqueness check and
    // the stored text alike.
    const QString value = text(call.value("pprefix")).toUpper();
    const qint64 serLength = integer(call.value("pser_length"));
    // All checks down to the linked export prefix run before the first write, so a refused call
    // leaves the prefix tables as they were. A new check belongs above the insert and update for
    // the same reason.
    if (serLength < 0 || serLength > 10)
        throw qiro::server::DatabaseError(
            QStringLiteral("ORA-20005: the serial length %1 is outside 0 to 10").arg(serLength), -20005);
    // Measured after the change to upper case, which can lengthen a text. Exactly 20 characters
    // still pass.
    if (value.size() > 20)
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20006: the prefix %1 is longer than 20").arg(value),
                                          -20006);
    // A new prefix gets its id before the uniqueness check, so that one query serves both cases:
    // on an update "prefix_id <> :i" leaves out the record itself, on an insert the fresh id
    // leaves out nothing.
    qint64 id = insert ? nextKey(db, "prefix", "prefix_id")
                       : integer(call.value("pid"));
    // An update of a missing id would change no row of prefix without an error, while the name,
    // brand and site rows below would still be written for a prefix that does not exist.
    if (!insert && firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_id = :i"), {{"i", id}}).isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20007: no prefix %1").arg(id), -20007);
    // A blank text skips the check, so several prefixes may have none. For the others the stored
    // side is put in upper case too: "Ab" in the table collides with "ab" in the call.
    if (!value.trimmed().isEmpty() &&
        !firstRow(db, QStringLiteral("select prefix_id from prefix where upper(prefix_value) = :v and prefix_id <> :i"),
                  {{"v", value}, {"i", id}})
             .isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20004: the prefix %1 exists already").arg(value), -20004);
    // Export links: an export prefix links no other export prefix, a link names an
    // export prefix, and an export prefix that others link keeps its flag.
    const bool isExport = isSet(call.value("PIS_EXPORT"));
    const qint64 exportLink = integer(call.value("PEXPORT_PREFIX"));
    // Together with the next check this keeps links one step deep: a call that marks the record as
    // an export prefix and also sends link 7 is refused, and a link to 7 is accepted only if 7 is
    // itself marked as one.
    if (isExport && exportLink > 0)
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20001: an export prefix has no export link"), -20001);
    if (exportLink > 0 && firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_id = :p and "
                                                      "is_export is not null"),
                                   {{"p", exportLink}})
                              .isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20002: the linked prefix is no export prefix"), -20002);
    // Checked only when the call sends the flag, since a flag that is not sent stays as stored. If
    // prefix 8 links prefix 5, sending 5 with the flag off is refused; a link of 5 to itself does
    // not count. A new prefix cannot be linked yet.
    if (!insert && call.find(QStringLiteral("PIS_EXPORT")) && !isExport &&
        !firstRow(db, QStringLiteral("select prefix_id from prefix where export_prefix = :i and prefix_id <> :i"),
                  {{"i", integer(call.value("pid"))}})
             .isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20003: the export prefix is linked"), -20003);
    // The insert writes only key and text. The other columns are filled by the updates below,
    // which an insert and an update share, so the row has to exist before the loop starts.
    if (insert)
        execute(db, QStringLiteral("insert into prefix (prefix_id, prefix_value) values (:i, :v)"),
                {{"i", id}, {"v", value}});
    else
        execute(db, QStringLiteral("update prefix set prefix_value = :v where prefix_id = :i"), {{"i", id}, {"v", value}});
    // A parameter the call does not send leaves its column as it is.
    for (const auto &c : kPfxColumns) {
        // A parameter sent empty is not the same as one left out: it is found here, pfxStored
        // makes it null, and the column is cleared.
        const auto *p = call.find(QString::fromLatin1(c.param));
        if (!p)
            continue;
        // A column name cannot be bound as a parameter, so it is put into the text. It comes from
        // the constant table and not from the call; the value itself is bound.
        execute(db, QStringLiteral("update prefix set %1 = :v where prefix_id = :i").arg(QLatin1String(c.column)),
                {{"i", id}, {"v", pfxStored(p->value, c.kind)}});
    }
    // Unlike the columns of the table above, the serial length, the prefix text and the
    // description are written on every call. A caller who changes something else has to send their
    // current values along.
    execute(db, QStringLiteral("update prefix set ser_length = :v where prefix_id = :i"), {{"i", id}, {"v", serLength}});
    const QString name = text(call.value("pdescription"));
    // A language below 1 counts as language 1: 0 becomes 1, 3 stays 3.
    const qint64 lang = std::max<qint64>(1, integer(call.value("plang")));
    // The prefix row holds the name last saved in whatever language, while params_name holds one
    // name for each language.
    execute(db, QStringLiteral("update prefix set description = :d where prefix_id = :i"), {{"i", id}, {"d", name}});
    // Deleting before inserting leaves one row for this language, whether or not there was one
    // before. Rows of other languages stay: saving language 2 does not touch the name in language
    // 1.
    execute(db, QStringLiteral("delete from params_name where table_id = 'PREFIX' and record_id = :i and lang_id = :l"),
            {{"i", id}, {"l", lang}});
    execute(db, QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) "
                               "values ('PREFIX', :l, :i, :d)"),
            {{"i", id}, {"l", lang}, {"d", name}});
    // Leaving the parameter out keeps the brands. Sending it replaces the whole set, and a list
    // without usable ids removes every row, which makes the prefix valid for all brands under the
    // rule of pfxIsPrefixBrand.
    if (call.find(QStringLiteral("pbrands"))) {
        execute(db, QStringLiteral("delete from prefix_brand where prefix_id = :i"), {{"i", id}});
        for (qint64 brand : pfxIdList(text(call.value("pbrands"))))
            execute(db, QStringLiteral("insert into prefix_brand values (:i, :b)"), {{"i", id}, {"b", brand}});
    }
    // Works as for the brands: the list sent is the complete new set and not an addition, and an
    // empty list opens the prefix to all sites.
    if (call.find(QStringLiteral("psites"))) {
        execute(db, QStringLiteral("delete from prefix_site where prefix_id = :i"), {{"i", id}});
        for (qint64 site : pfxIdList(text(call.value("psites"))))
            execute(db, QStringLiteral("insert into prefix_site values (:i, :s)"), {{"i", id}, {"s", site}});
    }
    // On an insert this is how the caller learns the new key; on an update it is the id that was
    // sent.
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// COPY_PREFIX: a new prefix with the settings, name, brands, sites and items of the
// given one; its text, "?" and its id, is no valid prefix text, so that the editor
// asks for a real one before it is saved.
QJsonObject pfxCopy(Database &db, const ProcedureCall &call)
{
    if (!qiro::server::userHasRight(db, call.userId, QStringLiteral("prefix_editing")))
        qiro::server::refuseMissingRight(db, QStringList{QStringLiteral("prefix_editing")});
    const qint64 from = integer(call.value("pid"));
    // Without this check the insert from a select would copy nothing for an unknown id, raise no
    // error and still return a new id.
    if (firstRow(db, QStringLiteral("select prefix_id from prefix where prefix_id = :p"), {{"p", from}}).isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20007: no prefix %1").arg(from), -20007);
    const qint64 id = nextKey(db, "prefix", "prefix_id");
    // The columns are read from the table itself, so a column added to prefix later is copied
    // without a change here, unless it is removed from the list below.
    QStringList columns = db.tableColumns(QStringLiteral("prefix"));
    // removeAll compares exactly, so these three lines rely on tableColumns giving the names in
    // upper case. Key and text stay out because the insert supplies its own values for them.
    columns.removeAll(QStringLiteral("PREFIX_ID"));
    columns.removeAll(QStringLiteral("PREFIX_VALUE"));
    // The deletion mark is not carried over: the copy of a deleted prefix starts with the default
    // of that column.
    columns.removeAll(QStringLiteral("DELETED"));
    const QString list = columns.join(QStringLiteral(", "));
    // Both places of %1 take the same list, which keeps the inserted and the selected columns in
    // the same order. With the new id 42 the text becomes "?42", which is unique because the id
    // is.
    execute(db,
            QStringLiteral("insert into prefix (prefix_id, prefix_value, %1) select :i, '?' || :i, %1 from prefix "
                           "where prefix_id = :f")
                .arg(list),
            {{"i", id}, {"f", from}});
    // The insert names no columns, so it relies on both tables having just the prefix id and then
    // the brand or site id, in that order. The inserts in pfxWrite rely on the same layout.
    for (const char *table : {"prefix_brand", "prefix_site"})
        execute(db,
                QStringLiteral("insert into %1 select :i, %2 from %1 where prefix_id = :f")
                    .arg(QLatin1String(table),
                         QLatin1String(table) == QLatin1String("prefix_brand") ? QStringLiteral("brand_id")
                                                                               : QStringLiteral("site_id")),
                {{"i", id}, {"f", from}});
    // The items keep their item_prefix_id and book_id: the copy points to the same item prefixes
    // as its source, and those are not copied themselves.
    execute(db,
            QStringLiteral("insert into prefix_items (prefix_id, temptype_id, wptype_id, vhc_neg_item_type_id, "
                           "item_prefix_id, book_id) select :i, temptype_id, wptype_id, vhc_neg_item_type_id, "
                           "item_prefix_id, book_id from prefix_items where prefix_id = :f"),
            {{"i", id}, {"f", from}});
    // Takes the names in all languages, with their memo. The upper() finds rows whatever the case
    // of their table_id, and the copy keeps the spelling it found.
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) select "
                           "table_id, lang_id, :i, description, memo from params_name where upper(table_id) = "
                           "'PREFIX' and record_id = :f"),
            {{"i", id}, {"f", from}});
    return QJsonObject{{QStringLiteral("result"), id}};
}

// Has to be called before the first write of a procedure, since the procedures using it do not
// check the right again later.
void pfxNeedRight(Database &db, const ProcedureCall &call, const char *right)
{
    if (!qiro::server::userHasRight(db, call.userId, QString::fromLatin1(right)))
        qiro::server::refuseMissingRight(db, QStringList{QString::fromLatin1(right)});
}

// WRITE_PREFIX_ITEMS_*: one item of a prefix by its type column; "pisnull" removes it.
QJsonObject pfxWriteItem(Database &db, const ProcedureCall &call, const char *typeColumn, const char *typeParam)
{
    pfxNeedRight(db, call, "prefix_editing");
    const qint64 prefix = integer(call.value("pprefix_id"));
    const qint64 type = integer(call.value(typeParam));
    // The delete and insert below find an item by prefix and type together, so without one of them
    // there is no item to address.
    if (prefix <= 0 || type <= 0)
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20009: a prefix item needs its prefix and type"), -20009);
    // The type column comes from the registrations in setupPrefixes as a constant, never from the
    // call, which is why it may be put into the statement text.
    const QString where = QStringLiteral(" where prefix_id = :p and %1 = :t").arg(QLatin1String(typeColumn));
    // The delete runs in both cases and makes the call a replacement: writing type 4 of prefix 12
    // twice leaves one row, and with "pisnull" none. Removing an item that is not there is no
    // error.
    execute(db, QStringLiteral("delete from prefix_items") + where, {{"p", prefix}, {"t", type}});
    // The insert fills the one type column named by the registration and leaves the other type
    // columns to their defaults, so a row belongs to one kind of item.
    if (!isSet(call.value("pisnull")))
        execute(db,
                QStringLiteral("insert into prefix_items (prefix_id, %1, item_prefix_id, book_id) values (:p, :t, :i, :b)")
                    .arg(QLatin1String(typeColumn)),
                {{"p", prefix}, {"t", type}, {"i", pfxId(call, "pitem_prefix_id")}, {"b", pfxId(call, "pbook_id")}});
    return {};
}

// WRITE_SYSTEM_PREFIX_VALUE: the number layout for the brand and site, only while no
// prefix exists (numbers already handed out keep their layout).
QJsonObject pfxWriteLayout(Database &db, const ProcedureCall &call)
{
    pfxNeedRight(db, call, "prefix_editing");
    // The count has no filter on deleted prefixes, so a deleted one fixes the layout as well.
    if (integer(firstRow(db, QStringLiteral("select count(*) n from prefix")).value(QStringLiteral("n"))) > 0)
        throw qiro::server::DatabaseError(
            QStringLiteral("ORA-20010: the number layout is fixed once prefixes exist"), -20010);
    // A brand or site that is not given is kept as 0 and not as null, because the delete below
    // compares with "=", which would never find a null again.
    const qint64 brand = std::max<qint64>(0, integer(call.value("pbrand_id")));
    const qint64 site = std::max<qint64>(0, integer(call.value("psite_id")));
    // Each name serves twice: as the code looked up in system_params and as the name of the call's
    // parameter holding the new value.
    for (const char *code : {"prefix_length", "prefix_full_length", "prefix_year", "prefix_year_length", "prefix_site",
                             "prefix_char", "prefix_char_p"}) {
        const QJsonObject param = firstRow(db, QStringLiteral("select param_id from system_params where code = :c"),
                                           {{"c", QString::fromLatin1(code)}});
        // A code that the database does not know is skipped and the others are still written.
        if (param.isEmpty())
            continue;
        const QJsonValue v = call.value(code);
        // Only "prefix_char" is stored as text. The comparison is exact, so "prefix_char_p" goes
        // the way of the numbers.
        const bool isText = QLatin1String(code) == QLatin1String("prefix_char");
        const QJsonValue num = isText ? QJsonValue() : QJsonValue(integer(v));
        // A parameter fills one of the two value columns and sets the other to null; an empty text
        // leaves both null.
        const QJsonValue str = isText && !text(v).isEmpty() ? QJsonValue(text(v)) : QJsonValue();
        const QJsonValue id = param.value(QStringLiteral("param_id"));
        // Delete and insert keep one row per parameter, brand and site, so writing the same
        // combination again replaces its value.
        execute(db,
                QStringLiteral("delete from system_params_brand where param_id = :i and brand_id = :b and site_id = :s"),
                {{"i", id}, {"b", brand}, {"s", site}});
        execute(db,
                QStringLiteral("insert into system_params_brand (param_id, brand_id, site_id, num_value, str_value) "
                               "values (:i, :b, :s, :n, :t)"),
                {{"i", id}, {"b", brand}, {"s", site}, {"n", num}, {"t", str}});
        // The general value is set along with the one for the brand and site: a layout written for
        // brand 3 also becomes the value in system_params, and the last call decides it.
        execute(db, QStringLiteral("update system_params set num_value = :n, str_value = :t where param_id = :i"),
                {{"i", id}, {"n", num}, {"t", str}});
    }
    return {};
}

// The key columns of an invoice footer with their parameters.
const char *const kPfxFooterKeys[][2] = {
    {"custype_id", "pcustype"},     {"paytype_id", "ppaytype"},       {"prefix_id", "pprefix"},
    {"prefix_group_id", "pprefix_group"}, {"brand_id", "pbrand_id"}, {"export_type", "pexport_type"},
    {"artgroup_id", "partgroup_id"}, {"statcode_id", "pstatcode_id"},
};

// INSERT_INV_FOOTER / UPDATE_INV_FOOTER / DELETE_INV_FOOTER: one footer per language and
// combination of keys (a key not given is null), at most 4000 characters, for users
// with the right "inv_footer".
QJsonObject pfxFooter(Database &db, const ProcedureCall &call, char action)
{
    // The three actions share this check and the key condition below; they part at the tests of
    // the action letter.
    pfxNeedRight(db, call, "inv_footer");
    const QJsonValue tender = isSet(call.value("pwkf_tender")) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
    // "is" matches a null key with a null column.
    const QString where = QStringLiteral(
        " where lang_id = :l and custype_id is :c and paytype_id is :pt and prefix_id is :p and prefix_group_id is :g "
        "and brand_id is :b and export_type is :e and artgroup_id is :a and statcode_id is :s and wkf_tender is :w");
// One list of bindings for the delete, the lookup and the insert, so their names must match both
// the condition above and the insert's values. It reads the local variables call and tender, hence
// the #undef at the end of the function.
#define PFX_FOOTER_BINDS                                                                                             \
    {"l", integer(call.value("plang"))}, {"c", pfxId(call, "pcustype")}, {"pt", pfxId(call, "ppaytype")},       \
        {"p", pfxId(call, "pprefix")}, {"g", pfxId(call, "pprefix_group")}, {"b", pfxId(call, "pbrand_id")},        \
        {"e", pfxId(call, "pexport_type")}, {"a", pfxId(call, "partgroup_id")}, {"s", pfxId(call, "pstatcode_id")}, \
        {"w", tender}
    // Deletion leaves before the text checks because it needs no text. A combination without a
    // footer deletes nothing and is not reported.
    if (action == 'D') {
        execute(db, QStringLiteral("delete from inv_footer") + where, {PFX_FOOTER_BINDS});
        return {};
    }
    // Trimmed first, so a text of spaces counts as missing and spaces at the ends do not count
    // towards the 4000.
    const QString description = text(call.value("pdescription")).trimmed();
    if (description.isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20011: the footer text is required"), -20011);
    if (description.size() > 4000)
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20012: the footer text is longer than 4000"), -20012);
    // The same lookup decides both remaining actions: an insert needs it to be empty, an update
    // needs it to find a row.
    const QJsonObject existing = firstRow(db, QStringLiteral("select id from inv_footer") + where, {PFX_FOOTER_BINDS});
    if (action == 'I' && !existing.isEmpty())
        throw qiro::server::DatabaseError(QStringLiteral("ORA-20013: this combination has a footer already"), -20013);
    if (action == 'U') {
        if (existing.isEmpty())
            throw qiro::server::DatabaseError(QStringLiteral("ORA-20014: no footer of this combination"), -20014);
        // Only the text changes. The keys served to find the row, so moving a footer to another
        // combination takes a delete and an insert.
        execute(db, QStringLiteral("update inv_footer set description = :d where id = :i"),
                {{"d", description}, {"i", existing.value(QStringLiteral("id"))}});
        return {};
    }
    // Only the insert gets this far, so no key is drawn for a delete, an update or a refused text.
    const QJsonValue id = nextKey(db, "inv_footer", "id");
    execute(db,
            QStringLiteral("insert into inv_footer (id, description, lang_id, custype_id, paytype_id, prefix_id, "
                           "prefix_group_id, brand_id, export_type, artgroup_id, statcode_id, wkf_tender) values "
                           "(:i, :d, :l, :c, :pt, :p, :g, :b, :e, :a, :s, :w)"),
            {{"i", id}, {"d", description}, PFX_FOOTER_BINDS});
#undef PFX_FOOTER_BINDS
    return {};
}

void setupPrefixes(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // The handlers are plain function pointers and can capture nothing, so the database goes along
    // with the registration. SQLITE_DETERMINISTIC is not set, because functions that read tables
    // may answer differently for the same arguments once rows change.
    const auto function = [&](const char *name, int args,
                              void (*fn)(sqlite3_context *, int, sqlite3_value **)) {
        registerSqlFunction(handle, name, args, SQLITE_UTF8, &db, fn);
    };
    // SQLite checks the number of arguments against the one given here, and the handlers index v
    // without a check of their own. A handler that reads v[1] therefore has to be registered with
    // 2.
    function("GET_PREFIX_BRAND", 1, pfxNull);
    function("IS_CUS_LINK_BRAND", 2, pfxOne);
    function("IS_PREFIX_BRAND", 2, pfxIsPrefixBrand);
    function("IS_PREFIX_SITE", 2, pfxIsPrefixSite);
    // An SQL function name cannot contain a bare dot, so the dot of "cachedrv." becomes a double
    // underscore here.
    function("CACHEDRV__GET_PREFIX_SITE_ID", 2, pfxOnlySite);
    function("CACHEDRV__GET_PREFIXBRAND_ID", 2, pfxOnlyBrand);
    function("IS_SITE_BRAND", 2, pfxIsSiteBrand);
    function("PREFIX_BRANDS", 1, pfxBrands);
    function("PREFIX_SITES", 1, pfxSites);
    // Two arguments are registered although the handler reads only the first, because the call
    // carries the group as well.
    function("PREFIX_MAY_MODIFY", 2, pfxMayModify);
    function("PREFIX_BRAND_NAMES", 1, pfxBrandNames);
    function("PREFIX_SITE_NAMES", 1, pfxSiteNames);

    db.registerProcedure(QStringLiteral("INSERT_PREFIX"), byData("the prefixes' editing right", {"prefix_editing"}),
                         [](Database &d, const ProcedureCall &call) { return pfxWrite(d, call, true); });
    // The prefix editor saves a prefix only while it holds it open (new, copied or
    // modified); the accounting prefixes' update_prefix carries no pid and is not held.
    db.guardByRecordLock(QStringLiteral("UPDATE_PREFIX"), QStringLiteral("PREFIX"), QStringLiteral("pid"), true);
    db.registerProcedure(QStringLiteral("UPDATE_PREFIX"), byData("the prefixes' editing right", {"prefix_editing"}),
                         [](Database &d, const ProcedureCall &call) { return pfxWrite(d, call, false); });
    // Counts deleted prefixes too, by the same query with which pfxWriteLayout decides whether the
    // layout may still change.
    db.registerProcedure(QStringLiteral("PREFIX_COUNT"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &) {
        return QJsonObject{
            {QStringLiteral("pcount"),
             integer(firstRow(d, QStringLiteral("select count(*) n from prefix")).value(QStringLiteral("n")))}};
    });
    db.registerProcedure(QStringLiteral("COPY_PREFIX"), byData("the prefixes' editing right", {"prefix_editing"}), &pfxCopy);
    // The three item procedures differ only in the column and parameter they pass on; a further
    // type needs one more registration and its column in the item copy of pfxCopy.
    db.registerProcedure(QStringLiteral("WRITE_PREFIX_ITEMS_TEMPTYPE"), byData("the prefixes' editing right", {"prefix_editing"}), [](Database &d, const ProcedureCall &call) {
        return pfxWriteItem(d, call, "temptype_id", "ptemptype_id");
    });
    db.registerProcedure(QStringLiteral("WRITE_PREFIX_ITEMS_WPTYPE"), byData("the prefixes' editing right", {"prefix_editing"}), [](Database &d, const ProcedureCall &call) {
        return pfxWriteItem(d, call, "wptype_id", "pwptype_id");
    });
    db.registerProcedure(QStringLiteral("WRITE_PREFIX_ITEMS_VHC_NEG"), byData("the prefixes' editing right", {"prefix_editing"}), [](Database &d, const ProcedureCall &call) {
        return pfxWriteItem(d, call, "vhc_neg_item_type_id", "pvhc_neg_item_type_id");
    });
    db.registerProcedure(QStringLiteral("WRITE_SYSTEM_PREFIX_VALUE"), byData("the prefixes' editing right", {"prefix_editing"}), &pfxWriteLayout);
    // The footer texts of a document kind (the prefix group it prints under): the group's
    // own and those of its prefixes, which the print keeps to the document's prefix.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_footers"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // For group 4 this gives the footers keyed to group 4 and those
                              // without a group whose prefix belongs to group 4. A footer keyed to
                              // another group stays out even if its prefix is in group 4. The left
                              // join keeps footers without a prefix, a missing brand comes back as
                              // 0, and only language 1 is read.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select f.id, f.description, p.prefix_value, coalesce(f.brand_id, 0) "
                                                 "brand_id from inv_footer f left join prefix p on p.prefix_id = "
                                                 "f.prefix_id where f.lang_id = 1 and (f.prefix_group_id = :k or "
                                                 "(f.prefix_group_id is null and p.prefix_group_id = :k)) order by f.id"),
                                  bindList({{"k", integer(p.at(0))}})));
                          });
    // The letter passed to pfxFooter selects the action: 'I' refuses an existing combination, 'U'
    // a missing one, and 'D' accepts both.
    db.registerProcedure(QStringLiteral("INSERT_INV_FOOTER"), byData("the invoice footers' editing right", {"inv_footer"}),
                         [](Database &d, const ProcedureCall &call) { return pfxFooter(d, call, 'I'); });
    db.registerProcedure(QStringLiteral("UPDATE_INV_FOOTER"), byData("the invoice footers' editing right", {"inv_footer"}),
                         [](Database &d, const ProcedureCall &call) { return pfxFooter(d, call, 'U'); });
    db.registerProcedure(QStringLiteral("DELETE_INV_FOOTER"), byData("the invoice footers' editing right", {"inv_footer"}),
                         [](Database &d, const ProcedureCall &call) { return pfxFooter(d, call, 'D'); });
}

// Nothing else in this namespace calls setupPrefixes; this object passes it on under the area name
// while static objects are initialised, so the functions and procedures above depend on it to be
// registered.
const qiro::server::AreaRegistration prefixesArea("prefixes", &setupPrefixes);

} // namespace
