// Price conditions on the reference server: the discount groups (INSERT_DISCOUNT_HEAD,
// UPDATE_DISCOUNT_HEAD, the description kept per language in the name table), the
// discount record written by WRITE_DISCOUNT (new or changed, its sites, a duplicate of a
// live discount refused), the customer-type discounts by margin group that
// IMPORT_DISCOUNT makes the live contract ones. Writing a discount needs "discounts_edit", a
// group "discounts_edit" or "discounts_read" (the group window asks no more).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace qiro::server {

namespace {

// Codes are passed as negative numbers and the sign is turned for the text: -20001 gives
// "ORA-20001: ..." while the error keeps -20001 itself. It never returns, so the checks below need
// no else branch after calling it.
[[noreturn]] void dcRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(-code).arg(message), code);
}

// Zero and negative ids become null, so "no condition" has a single stored form. The "is null"
// tests of the contract discounts rely on this: a stored 0 would count there as a condition that
// is set.
QJsonValue dcId(const QJsonValue &v)
{
    return integer(v) > 0 ? QJsonValue(integer(v)) : QJsonValue();
}

QJsonValue dcNullableNumber(const QJsonValue &v)
{
    // A blank entry has to stay apart from a typed zero: an empty own margin is stored as null,
    // "0" as the number 0. Columns of kind Number skip this test and go straight to decimalNumber.
    if (v.isNull() || v.isUndefined() || (v.isString() && v.toString().trimmed().isEmpty()))
        return QJsonValue();
    return decimalNumber(v);
}

QJsonValue dcFlag(const QJsonValue &v)
{
    // The presence of text decides, not what it says: whatever is not empty is stored as "y", and
    // empty text as null.
    return text(v).isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
}

qint64 dcNextId(Database &db, const char *table, const char *key)
{
    return nextKey(db, table, key);
}

// --- Groups -------------------------------------------------------------------------

bool dcReservedCode(const QString &code)
{
    static const QStringList reserved{QStringLiteral("CONTRACT"), QStringLiteral("HAND"), QStringLiteral("GENERAL")};
    // Case and outer spaces are ignored, so " hand " is as reserved as "HAND".
    return reserved.contains(code.trimmed().toUpper());
}

// The checks the group dialog makes, kept here as well: a write from elsewhere must not
// leave two groups under one name or code.
void dcCheckHead(Database &db, qint64 id, qint64 lang, const QString &code, const QString &description)
{
    if (description.trimmed().isEmpty())
        dcRefuse(-20001, QStringLiteral("A megnevezés kötelező"));
    // A name has to be unique only within its language, so two groups may share a name in
    // different languages. The record's own id is left out of the search, which lets an update
    // keep its name.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from params_name where table_id = 'DISCOUNT_HEAD' and lang_id = :l and "
                                 "record_id <> :i and upper(trim(description)) = upper(trim(:d))"),
                  {{"l", lang}, {"i", id}, {"d", description}})
             .isEmpty())
        dcRefuse(-20002, QStringLiteral("Ismétlődő megnevezés: %1").arg(description.trimmed()));
    // The code is optional, and groups without one do not clash with each other. Unlike the name,
    // a code is compared across all groups whatever the language.
    if (!code.trimmed().isEmpty() &&
        !firstRow(db,
                  QStringLiteral("select 1 x from discount_head where discount_head_id <> :i and "
                                 "upper(trim(code)) = upper(trim(:c))"),
                  {{"i", id}, {"c", code}})
             .isEmpty())
        dcRefuse(-20003, QStringLiteral("Ismétlődő kód: %1").arg(code.trimmed()));
}

void dcWriteHeadName(Database &db, qint64 id, qint64 lang, const ProcedureCall &call)
{
    // Deleting first lets the same insert serve a new group, a changed name and a first name in a
    // further language. Only the row of this language is replaced; names in other languages stay.
    execute(db, QStringLiteral("delete from params_name where table_id = 'DISCOUNT_HEAD' and lang_id = :l and "
                               "record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db, QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                               "('DISCOUNT_HEAD', :l, :i, :d, :m)"),
            {{"l", lang}, {"i", id}, {"d", text(call.value("pdescription")).trimmed()},
             {"m", text(call.value("pmemo"))}});
}

// The dates and the promotion are written only when the call carries them: without
// checklists the client leaves the promotion out, and a date left out is no date.
void dcWriteHeadColumns(Database &db, qint64 id, const ProcedureCall &call)
{
    const QString code = text(call.value("pcode")).trimmed();
    // These three columns are overwritten on each call, so an update that leaves out a date clears
    // the stored one. Of a date only the first ten characters are kept: "2026-11-01 00:00:00"
    // becomes "2026-11-01".
    execute(db, QStringLiteral("update discount_head set code = :c, valid_from = :f, valid_to = :t where "
                               "discount_head_id = :i"),
            {{"c", code.isEmpty() ? QJsonValue() : QJsonValue(code)},
             {"f", text(call.value("pvalid_from")).isEmpty() ? QJsonValue() : QJsonValue(text(call.value("pvalid_from")).left(10))},
             {"t", text(call.value("pvalid_to")).isEmpty() ? QJsonValue() : QJsonValue(text(call.value("pvalid_to")).left(10))},
             {"i", id}});
    // This one parameter decides for all four promotion columns, by being there and not by its
    // value. Sent empty, it clears the flag; the other three are then written from the call as
    // well, and ids that are not positive become null.
    if (call.find(QStringLiteral("pCHECKLIST_PROMO_FLG")))
        execute(db, QStringLiteral("update discount_head set checklist_promo_flg = :f, checklist_id = :c, "
                                   "checklist_item_id = :t, checklist_promo_pic = :p where discount_head_id = :i"),
                {{"f", dcFlag(call.value("pCHECKLIST_PROMO_FLG"))},
                 {"c", dcId(call.value("pCHECKLIST_ID"))},
                 {"t", dcId(call.value("pCHECKLIST_ITEM_ID"))},
                 {"p", dcFlag(call.value("pCHECKLIST_PROMO_PIC"))},
                 {"i", id}});
}

qint64 dcLanguage(const ProcedureCall &call)
{
    // A language that is zero or negative falls back to language 1, so a name row is never written
    // under such an id.
    const qint64 lang = integer(call.value("plang"));
    return lang > 0 ? lang : 1;
}

QJsonObject dcInsertHead(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("discounts_edit"), QStringLiteral("discounts_read")});
    const qint64 lang = dcLanguage(call);
    // Id 0 stands for a group that has no record yet: the duplicate searches leave out the record
    // with the given id, and here there is none to leave out. The check comes before a key is
    // taken, so a refused group leaves no row behind.
    dcCheckHead(db, 0, lang, text(call.value("pcode")), text(call.value("pdescription")));
    const qint64 id = dcNextId(db, "discount_head", "discount_head_id");
    // The row is created with its key alone because dcWriteHeadColumns only updates; without it
    // the code and the dates would have no row to go to.
    execute(db, QStringLiteral("insert into discount_head (discount_head_id) values (:i)"), {{"i", id}});
    dcWriteHeadColumns(db, id, call);
    dcWriteHeadName(db, id, lang, call);
    return {{QStringLiteral("pid"), id}};
}

QJsonObject dcUpdateHead(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("discounts_edit"), QStringLiteral("discounts_read")});
    const qint64 id = integer(call.value("pid"));
    const QJsonObject old = firstRow(db, QStringLiteral("select code from discount_head where discount_head_id = :i"),
                                     {{"i", id}});
    // Without this check the column update would match nothing, yet dcWriteHeadName would still
    // insert a name for a group that does not exist.
    if (old.isEmpty())
        dcRefuse(-20004, QStringLiteral("Nincs ilyen engedmény csoport: %1").arg(id));
    // The old and new codes are compared trimmed and in upper case: a stored "HAND" accepts "hand"
    // but refuses an empty pcode. A caller that only renames a reserved group must therefore send
    // its code back.
    const QString oldCode = text(old.value(QStringLiteral("code")));
    // The reserved groups are found by their codes: a code of theirs is never changed.
    if (dcReservedCode(oldCode) && text(call.value("pcode")).trimmed().toUpper() != oldCode.trimmed().toUpper())
        dcRefuse(-20005, QStringLiteral("A fenntartott csoport kódja nem módosítható: %1").arg(oldCode));
    const qint64 lang = dcLanguage(call);
    dcCheckHead(db, id, lang, text(call.value("pcode")), text(call.value("pdescription")));
    dcWriteHeadColumns(db, id, call);
    dcWriteHeadName(db, id, lang, call);
    return {{QStringLiteral("pid"), id}};
}

// --- The discount record ------------------------------------------------------------

struct DcColumn
{
    // The name serves three times: as the key of the collected values, as the column in the SQL
    // text and as the name of the bound parameter. It goes into the statement unquoted, so it must
    // be a plain identifier fixed in this table, never input.
    const char *column;
    const char *param;
    // The kind settles how an entry is converted and what an empty one becomes. Id turns anything
    // not above zero into null, Text turns blanks into null, and NullableNumber keeps null apart
    // from 0, which Number does not.
    enum Kind { Id, Text, Number, NullableNumber, Flag } kind;
};

// The record's columns and the WRITE_DISCOUNT parameters that fill them.
const DcColumn dcColumns[] = {
    {"discount_head_id", "pDISCOUNT_HEAD_ID", DcColumn::Id},
    {"custype_id", "pCUSTYPE_ID", DcColumn::Id},
    {"cus_id", "pCUS_ID", DcColumn::Id},
    {"cus_firm_flg", "pcus_firm_flg", DcColumn::Text},
    {"margin_id", "pMARGIN_ID", DcColumn::Id},
    {"margin_range_id", "pMARGIN_RANGE_ID", DcColumn::Id},
    {"statcode_id", "pSTATCODE_ID", DcColumn::Id},
    {"artgroup_id", "pARTGROUP_ID", DcColumn::Id},
    {"part_ageing", "ppart_ageing", DcColumn::Id},
    {"vhc_age_category_id", "pvhc_age_category_id", DcColumn::Id},
    {"art_id", "pART_ID", DcColumn::Id},
    {"car_guid", "pCAR_GUID", DcColumn::Text},
    {"cat_id", "pCAT_ID", DcColumn::Id},
    {"worktype_id", "pWORKTYPE_ID", DcColumn::Id},
    {"stock_id", "pSTOCK_ID", DcColumn::Id},
    {"sell_discount", "pSELL_DISCOUNT", DcColumn::Number},
    {"own_margin", "pOWN_MARGIN", DcColumn::NullableNumber},
    {"own_margin_imp", "pown_margin_imp", DcColumn::NullableNumber},
    {"own_margin_service", "pOWN_MARGIN_SERVICE", DcColumn::NullableNumber},
    {"service_part_disc", "pSERVICE_PART_DISC", DcColumn::Number},
    {"service_work_disc", "pSERVICE_WORK_DISC", DcColumn::Number},
    {"service_fcj_disc", "pSERVICE_FCJ_DISC", DcColumn::Number},
    {"max_discount", "PMAX_DISCOUNT", DcColumn::NullableNumber},
    {"max_discount_service", "PMAX_DISCOUNT_SERVICE", DcColumn::NullableNumber},
    {"fixed_price", "PFIXED_PRICE", DcColumn::NullableNumber},
    {"fixed_price_service", "PFIXED_PRICE_SERVICE", DcColumn::NullableNumber},
    {"fixed_price_currency", "PFIXED_PRICE_CURRENCY", DcColumn::Text},
    {"sellprice_multiplayer_stock", "psellprice_multiplayer_stock", DcColumn::Number},
    {"sellprice_multiplayer_service", "psellprice_multiplayer_service", DcColumn::Number},
    {"price_multiplier_type", "pprice_multiplier_type", DcColumn::Text},
    {"labour_add_charge", "plabour_add_charge", DcColumn::NullableNumber},
    {"rentcar_disc", "prentcar_disc", DcColumn::Number},
};

QJsonValue dcColumnValue(const DcColumn &c, const ProcedureCall &call)
{
    const QJsonValue v = call.value(c.param);
    switch (c.kind) {
    case DcColumn::Id:
        return dcId(v);
    case DcColumn::Text:
        return text(v).trimmed().isEmpty() ? QJsonValue() : QJsonValue(text(v).trimmed());
    case DcColumn::Number:
        return decimalNumber(v);
    case DcColumn::NullableNumber:
        return dcNullableNumber(v);
    case DcColumn::Flag:
        return dcFlag(v);
    }
    // Each kind returns from the switch; this line answers only for a value outside the
    // enumeration.
    return QJsonValue();
}

QList<qint64> dcSiteIds(const QJsonValue &v)
{
    // The list comes back free of duplicates and in ascending order: "7, 3,7,0" gives 3 and 7. An
    // empty text gives an empty list, which means a discount without sites.
    QList<qint64> ids;
    for (const QString &part : text(v).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        // Text that is no number, or one too large for 64 bits, refuses the whole write, so a
        // mistyped site is not silently lost. A part made up of spaces only is passed over.
        if (!ok && !part.trimmed().isEmpty())
            dcRefuse(-20010, QStringLiteral("Hibás telephely azonosító: %1").arg(part.trimmed()));
        // Zero and negative ids are dropped without an error, as are repeats, so that a site gets
        // one row in discount_site.
        if (ok && id > 0 && !ids.contains(id))
            ids << id;
    }
    // dcDuplicate compares this list with one read in site_id order, and list equality depends on
    // order: unsorted, 7,3 would not match a stored 3,7.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A live discount other than `id` with the same group and conditions (the surcharge
// kind: the same beneficiary and a surcharge); with sites in use only one with the same
// sites counts.
bool dcDuplicate(Database &db, qint64 id, const QHash<QString, QJsonValue> &v, const QList<qint64> &sites)
{
    // A surcharge is recognised by the column being filled, not by its amount: a charge of 0 is
    // still a surcharge, because dcNullableNumber keeps 0 apart from null.
    const bool surcharge = !v.value(QStringLiteral("labour_add_charge")).isNull();
    QStringList keys;
    if (surcharge)
        keys = {QStringLiteral("custype_id"), QStringLiteral("cus_id")};
    else
        keys = {QStringLiteral("discount_head_id"), QStringLiteral("statcode_id"), QStringLiteral("artgroup_id"),
                QStringLiteral("cat_id"), QStringLiteral("worktype_id"), QStringLiteral("custype_id"),
                QStringLiteral("margin_id"), QStringLiteral("margin_range_id"), QStringLiteral("stock_id"),
                QStringLiteral("car_guid"), QStringLiteral("cus_id"), QStringLiteral("cus_firm_flg"),
                QStringLiteral("art_id"), QStringLiteral("vhc_age_category_id")};
    // A deleted discount does not block a new one, and a record being changed is not its own
    // duplicate. For a new record the id is not positive, so it takes no existing positive id out
    // of the search.
    QStringList where{QStringLiteral("deleted is null"), QStringLiteral("discount_id <> :id")};
    QJsonArray params;
    params.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("id")}, {QStringLiteral("value"), id}});
    int n = 0;
    for (const QString &key : keys) {
        // Column names come from the fixed lists above and only the values are bound, as k0, k1
        // and so on. Both sides pass through coalesce because null = null is not true in SQL: two
        // discounts with no article must count as equal in that condition.
        const QString name = QStringLiteral("k%1").arg(n++);
        where << QStringLiteral("coalesce(cast(%1 as text), '') = coalesce(cast(:%2 as text), '')").arg(key, name);
        QJsonValue value = v.value(key);
        // The comparison is made on text, so an id has to arrive as plain digits. Bound as a real
        // number, 5 would be cast to "5.0" and miss the stored "5".
        if (value.isDouble())
            value = QString::number(integer(value));
        params.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    }
    where << (surcharge ? QStringLiteral("labour_add_charge is not null")
                        : QStringLiteral("part_ageing is null and labour_add_charge is null"));
    const QJsonObject result = db.executeQuery(
        QStringLiteral("select discount_id from discount where %1").arg(where.join(QStringLiteral(" and "))), params);
    const bool sitesUsed =
        text(firstRow(db, QStringLiteral("select flag from system_params where code = 'uses_discount_site'"))
                 .value(QStringLiteral("flag")))
            .compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    for (const QJsonObject &row : rowsOf(result)) {
        // Without sites in use, the first row that matches the conditions is enough.
        if (!sitesUsed)
            return true;
        QList<qint64> other;
        for (const QJsonObject &s : select(db, QStringLiteral("select site_id from discount_site where discount_id = :d "
                                                              "order by site_id"),
                                           {{"d", integer(row.value(QStringLiteral("discount_id")))}}))
            other << integer(s.value(QStringLiteral("site_id")));
        // The site lists must be the same as a whole: sites 1,2 and site 1 may stand side by side
        // although they overlap. Two discounts without sites have equal empty lists and so are
        // duplicates.
        if (other == sites)
            return true;
    }
    return false;
}

QJsonObject dcWriteDiscount(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("discounts_edit")});
    QHash<QString, QJsonValue> values;
    // All columns of the table are collected, whether or not the call carries them, and an update
    // writes them all. A caller must therefore send the full record, not just what changed.
    for (const DcColumn &c : dcColumns)
        values.insert(QString::fromLatin1(c.column), dcColumnValue(c, call));
    // The group is the one condition that may not be empty, and it must exist. Since dcId has
    // already made ids that are not positive null, these fail here along with a missing group.
    const qint64 head = integer(values.value(QStringLiteral("discount_head_id")));
    if (head <= 0 || firstRow(db, QStringLiteral("select 1 x from discount_head where discount_head_id = :h"),
                              {{"h", head}})
                         .isEmpty())
        dcRefuse(-20011, QStringLiteral("Az engedmény csoport kötelező"));
    const QList<qint64> sites = dcSiteIds(call.value("psite_ids"));
    qint64 id = integer(call.value("pdiscount_id"));
    // A positive id has to exist: otherwise the update would match no row, while the site rows
    // would still be inserted for it. An id of zero or below means a new record.
    if (id > 0 && firstRow(db, QStringLiteral("select 1 x from discount where discount_id = :i"), {{"i", id}}).isEmpty())
        dcRefuse(-20012, QStringLiteral("Nincs ilyen engedmény: %1").arg(id));
    // A window that gives the version it read of the record: one changed since (by
    // another user, an import) is not written over.
    const QString readVersion = text(call.value("prow_version")).trimmed();
    // The check is made only for an existing record and a caller that sends a version. If it read
    // version 4 and the row now holds 5, the write is refused before anything is changed; neither
    // statement below sets row_version itself.
    if (id > 0 && !readVersion.isEmpty()) {
        const qint64 stored = integer(
            firstRow(db, QStringLiteral("select row_version from discount where discount_id = :i"), {{"i", id}})
                .value(QStringLiteral("row_version")));
        if (stored != readVersion.toLongLong())
            dcRefuse(-20954, QStringLiteral("Az engedményt (%1) időközben más módosította.").arg(id));
    }
    if (dcDuplicate(db, id, values, sites))
        dcRefuse(-20013, QStringLiteral("Van már ilyen engedmény"));
    // Names, assignments and values are filled in one pass over the hash. Its order is not fixed,
    // but that does no harm, because the values are bound by name and not by position.
    QStringList names, sets;
    QJsonArray params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        sets << QStringLiteral("%1 = :%1").arg(it.key());
        params.append(QJsonObject{{QStringLiteral("name"), it.key()}, {QStringLiteral("value"), it.value()}});
    }
    if (id <= 0) {
        // The new key replaces the id of the call, so the site rows below and the returned
        // pdiscount_id refer to the new record.
        id = dcNextId(db, "discount", "discount_id");
        params.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("discount_id")}, {QStringLiteral("value"), id}});
        // The first colon stands in the template and the join supplies the others: columns a and b
        // give "(discount_id, a, b) values (:discount_id, :a, :b)".
        db.executeSql(QStringLiteral("insert into discount (discount_id, %1) values (:discount_id, :%2)")
                            .arg(names.join(QStringLiteral(", ")), names.join(QStringLiteral(", :"))),
                        params);
    } else {
        params.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("discount_id")}, {QStringLiteral("value"), id}});
        db.executeSql(QStringLiteral("update discount set %1 where discount_id = :discount_id")
                            .arg(sets.join(QStringLiteral(", "))),
                        params);
    }
    // The sites are replaced as a whole, so a call with an empty psite_ids removes all those of
    // the record.
    execute(db, QStringLiteral("delete from discount_site where discount_id = :d"), {{"d", id}});
    for (qint64 site : sites)
        execute(db, QStringLiteral("insert into discount_site (discount_id, site_id) values (:d, :s)"),
                {{"d", id}, {"s", site}});
    return {{QStringLiteral("pdiscount_id"), id}};
}

// A pasted customer-type discount by margin group becomes the live contract discount of
// that customer type and margin group (changed when there is one, else new).
QJsonObject dcImportDiscount(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("discounts_edit")});
    const QString marginCode = text(call.value("pMARGIN_CODE")).trimmed();
    const qint64 custypeCode = integer(call.value("pCUSTYPE_CODE"));
    const double percent = decimalNumber(call.value("pDISCOUNT"));
    // Both codes must lead to a live record before anything is written. The customer type is
    // looked up by a whole number, the margin group by its code regardless of case.
    const QJsonObject custype =
        firstRow(db, QStringLiteral("select custype_id from custype where custype_code = :c and deleted is null"),
                 {{"c", custypeCode}});
    if (custype.isEmpty())
        dcRefuse(-20020, QStringLiteral("Ismeretlen partnercsoport kód: %1").arg(custypeCode));
    const QJsonObject margin = firstRow(
        db, QStringLiteral("select margin_id from margin where upper(code) = upper(:c) and deleted is null"),
        {{"c", marginCode}});
    if (margin.isEmpty())
        dcRefuse(-20021, QStringLiteral("Ismeretlen árréskód: %1").arg(marginCode));
    const qint64 custypeId = integer(custype.value(QStringLiteral("custype_id")));
    const qint64 marginId = integer(margin.value(QStringLiteral("margin_id")));
    // A row that is also tied to an article, a customer, a stock or another of the listed
    // conditions is a narrower discount and must not be overwritten by the import. If several rows
    // fit, the one with the lowest id is changed.
    const QJsonObject existing = firstRow(
        db,
        QStringLiteral("select discount_id from discount where discount_head_id = 1 and deleted is null and "
                       "custype_id = :t and margin_id = :m and statcode_id is null and artgroup_id is null and "
                       "art_id is null and cat_id is null and cus_id is null and stock_id is null and car_guid is "
                       "null order by discount_id"),
        {{"t", custypeId}, {"m", marginId}});
    // Only the sales discount is replaced; service discounts, fixed prices and the other columns
    // of the existing row keep their values.
    if (!existing.isEmpty()) {
        execute(db, QStringLiteral("update discount set sell_discount = :p where discount_id = :d"),
                {{"p", percent}, {"d", integer(existing.value(QStringLiteral("discount_id")))}});
        return {};
    }
    // Group 1 is the contract group that the lookups below search. The row names only its key, the
    // two conditions and the percentage, and leaves every other column to the table's default.
    execute(db, QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, margin_id, "
                               "sell_discount) values (:d, 1, :t, :m, :p)"),
            {{"d", dcNextId(db, "discount", "discount_id")}, {"t", custypeId}, {"m", marginId}, {"p", percent}});
    return {};
}

// --- Contract discounts (group 1) -----------------------------------------------------

// The conditions of a contract discount of one beneficiary (?1 customer type, ?2 customer)
// keyed by one column (?3), every other condition empty.
QString dcContractCondition(const QString &key)
{
    static const QStringList conditions{
        QStringLiteral("margin_id"), QStringLiteral("margin_range_id"), QStringLiteral("statcode_id"),
        QStringLiteral("artgroup_id"), QStringLiteral("cat_id"), QStringLiteral("art_id"), QStringLiteral("stock_id"),
        QStringLiteral("car_guid"), QStringLiteral("part_ageing"), QStringLiteral("vhc_age_category_id")};
    // A missing beneficiary counts as 0 on both sides, so a discount for a customer type is found
    // only when no customer is given. The casts are needed because the arguments are bound as
    // text: coalesce() has no column type to convert by, and the number 5 would not equal the text
    // "5".
    QStringList where{QStringLiteral("discount_head_id = 1"), QStringLiteral("deleted is null"),
                      QStringLiteral("coalesce(custype_id, 0) = coalesce(cast(?1 as integer), 0)"),
                      QStringLiteral("coalesce(cus_id, 0) = coalesce(cast(?2 as integer), 0)")};
    // For the key margin_id this gives "margin_id = cast(?3 as integer)" and "is null" for the
    // other nine. The key must be one of the listed columns; with any other, ?3 would not appear
    // and the condition would find the discounts without a key.
    for (const QString &c : conditions)
        where << (c == key ? QStringLiteral("%1 = cast(?3 as integer)").arg(c) : QStringLiteral("%1 is null").arg(c));
    return where.join(QStringLiteral(" and "));
}

struct DcContractFunction
{
    // The name under which SQL statements call the function; the other two fields tell the shared
    // callback which condition ?3 belongs to and which percentage to return.
    const char *name;
    const char *key;
    bool labour;
};
const DcContractFunction dcContractFunctions[] = {
    {"GET_CONTRACT_DISC_BY_MARGIN", "margin_id", false},
    {"GET_CONT_DISC_BY_MARGIN_RANGE", "margin_range_id", false},
    {"GET_CONTRACT_DISC_BY_ARTGROUP", "artgroup_id", false},
    {"GET_CONTRACT_DISC_BY_STATCODE", "statcode_id", false},
    {"GET_CONTRACT_DISC_BY_LABOUR", "cat_id", true},
};

void dcContractDiscount(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    // One callback serves all the functions of the table; the pointer given at registration tells
    // it which one was called.
    const auto *f = static_cast<const DcContractFunction *>(sqlite3_user_data(ctx));
    // Labour has a single percentage, so its fourth argument has no effect. For the others, 2
    // picks the service part discount and any other value the sales discount.
    const QString column = f->labour ? QStringLiteral("service_work_disc")
                                     : QStringLiteral("case when cast(?4 as integer) = 2 then service_part_disc else "
                                                      "sell_discount end");
    // The outer coalesce turns both "no such discount" and an empty percentage into 0, so a price
    // calculation gets a number and not null. Among several matches the lowest id wins.
    const QByteArray sql = QStringLiteral("select coalesce((select %1 from discount where %2 order by discount_id "
                                          "limit 1), 0)")
                               .arg(column, dcContractCondition(QString::fromLatin1(f->key)))
                               .toUtf8();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << argText(v[i]);
    // A call with three arguments gets "1" as its fourth and thus the sales discount: (3, null,
    // 12) on the margin function reads sell_discount for customer type 3 and margin group 12.
    while (args.size() < 4)
        args << QStringLiteral("1");
    scalarResult(ctx, sql.constData(), args);
}

// How many contract discounts of each kind the beneficiary has.
QJsonObject dcCountContract(Database &db, const ProcedureCall &call)
{
    const QJsonValue custype = dcId(call.value("pcustype_id"));
    const QJsonValue cus = dcId(call.value("pcus_id"));
    // Both ids are compared, so a count for a customer type leaves out discounts that also name a
    // customer. A call with neither id counts the contract discounts that have no beneficiary.
    const QString beneficiary = QStringLiteral("discount_head_id = 1 and deleted is null and coalesce(custype_id, 0) "
                                               "= coalesce(:t, 0) and coalesce(cus_id, 0) = coalesce(:c, 0)");
    const QString noKey = QStringLiteral("margin_id is null and margin_range_id is null and statcode_id is null and "
                                         "artgroup_id is null and cat_id is null and art_id is null and stock_id is "
                                         "null and car_guid is null and part_ageing is null and vhc_age_category_id "
                                         "is null");
    // Apart from the global count, a kind asks only for its own column, so a discount with both a
    // margin and an article group is counted under both. A labour category falls under one of two
    // kinds by its fixed price, where null counts as 0; an article is counted only with a fixed
    // price other than 0.
    const QList<std::pair<const char *, QString>> kinds{
        {"wCOUNT_GLOBAL", noKey},
        {"wCOUNT_MARGIN", QStringLiteral("margin_id is not null")},
        {"wCOUNT_MARGIN_RANGE", QStringLiteral("margin_range_id is not null")},
        {"wCOUNT_STATCODE", QStringLiteral("statcode_id is not null")},
        {"wCOUNT_ARTGROUP", QStringLiteral("artgroup_id is not null")},
        {"wCOUNT_LABOUR_CAT", QStringLiteral("cat_id is not null and coalesce(fixed_price_service, 0) = 0")},
        {"wCOUNT_LABOUR_FIX", QStringLiteral("cat_id is not null and coalesce(fixed_price_service, 0) <> 0")},
        {"wCOUNT_PART_FIX", QStringLiteral("art_id is not null and coalesce(fixed_price, 0) <> 0")},
    };
    QJsonObject out;
    for (const auto &[name, condition] : kinds)
        out.insert(QString::fromLatin1(name),
                   integer(firstRow(db, QStringLiteral("select count(*) n from discount where %1 and %2")
                                            .arg(beneficiary, condition),
                                    {{"t", custype}, {"c", cus}})
                               .value(QStringLiteral("n"))));
    return out;
}

void setupDiscounts(AppServer &server)
{
    Database &db = server.database();
    // The rights named here are the same ones the handler asks for again at its start; a change to
    // one has to be made in both places.
    db.registerProcedure(QStringLiteral("INSERT_DISCOUNT_HEAD"), anyRightOf({"discounts_edit", "discounts_read"}), &dcInsertHead);
    db.registerProcedure(QStringLiteral("UPDATE_DISCOUNT_HEAD"), anyRightOf({"discounts_edit", "discounts_read"}), &dcUpdateHead);
    // The discount window changes a discount only while it holds it open; the contract
    // discounts write theirs without a discount id and are not held.
    db.guardByRecordLock(QStringLiteral("WRITE_DISCOUNT"), QStringLiteral("DISCOUNT"),
                         QStringLiteral("pdiscount_id"), true);
    db.registerProcedure(QStringLiteral("WRITE_DISCOUNT"), anyRightOf({"discounts_edit"}), &dcWriteDiscount);
    db.registerProcedure(QStringLiteral("IMPORT_DISCOUNT"), anyRightOf({"discounts_edit"}), &dcImportDiscount);
    // The count only reads and its handler checks no right of its own, so this registration is the
    // one place that says who may call it.
    db.registerProcedure(QStringLiteral("GET_COUNT_OF_CONTRACT_DISC"), anyUser(AnyUser::Lookup), &dcCountContract);
    // The loop must go by reference: the address of the table row is handed to SQLite and read at
    // each later call, so a copy made for the loop would be gone by then. Each name is registered
    // once per argument count, as SQLite tells functions apart by both.
    for (const DcContractFunction &f : dcContractFunctions)
        for (int argc : {3, 4})
            registerSqlFunction(db.handle(), f.name, argc, SQLITE_UTF8, const_cast<DcContractFunction *>(&f), dcContractDiscount);
}

} // namespace

// Ties the area's name to its setup function; the procedures and SQL functions above exist for a
// server only once setupDiscounts has run on it.
const AreaRegistration discountsArea("parts.discounts", &setupDiscounts);

} // namespace qiro::server
