// Sites, makes, dated settings, phone numbers, kinds of public place and note
// templates: the SQL functions their lists call and the stored procedures and
// interface methods that write them. Every write checks what the windows check as
// well, so that a value refused by the client is refused here too.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QRegularExpression>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Separates a parameter the call leaves out from one it carries with an empty value. msWriteBrand
// and msWriteSite rely on this: an omitted parameter leaves its column as stored, while an empty
// one clears it.
bool msHas(const ProcedureCall &call, const char *name)
{
    return call.find(QLatin1String(name)) != nullptr;
}

// A text parameter; an empty text is stored as null.
QJsonValue msText(const ProcedureCall &call, const char *name)
{
    // The text is not trimmed, so a value of spaces alone is not empty and is stored as it came.
    const QString value = text(call.value(name));
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// A flag parameter: "y" (or the form given) when set, else null.
QJsonValue msFlag(const ProcedureCall &call, const char *name, const char *setForm = "y")
{
    // The stored form does not depend on how the caller wrote the flag: whatever isSet accepts
    // ends up as the one given spelling, so the column holds either that or null.
    return isSet(call.value(name)) ? QJsonValue(QLatin1String(setForm)) : QJsonValue();
}

// A date parameter as the day kept in the tables ("yyyy-MM-dd 00:00:00"), null when
// it is empty.
QJsonValue msDay(const ProcedureCall &call, const char *name)
{
    // Only the first ten characters count and dots become dashes, so "2024.03.05 14:30" gives
    // "2024-03-05 00:00:00". With year, month and day in this fixed order, the date rules of
    // msWriteVersioned can compare days as plain text.
    const QString value = text(call.value(name)).trimmed();
    if (value.isEmpty())
        return QJsonValue();
    QString day = value.left(10);
    day.replace(u'.', u'-');
    return QJsonValue(day + QStringLiteral(" 00:00:00"));
}

// Ends every refused check by throwing, so callers need no else or return after it. The code must
// be negative: its minus sign is the dash in the message, -20520 giving "ORA-20520: ...". The
// message goes in with the last arg, so a percent sign and digit inside it are not taken for a
// placeholder.
[[noreturn]] void msRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// --- SQL functions -------------------------------------------------------------------

// versioned_data_value(table name, record id, data type, date): the value of the series'
// entry valid on that day.
void msVersionedValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // msWriteVersioned stores the table name trimmed and in upper case, so the lookup has to bring
    // its argument to the same form to find the series.
    const QString table = argText(v[0]).trimmed().toUpper();
    // A series that belongs to no single record is stored with a null record_id, which the query
    // reads as 0. A null argument becomes "0" to meet it.
    const QString record = sqlite3_value_type(v[1]) == SQLITE_NULL ? QStringLiteral("0") : argText(v[1]);
    // Both ends of the range are inclusive and a null valid_to means still open. An entry from
    // 2024-01-01 to 2024-06-30 matches "2024-06-30 14:00", because only the first ten characters
    // are compared, and no longer matches 2024-07-01. The casts are needed because
    // coalesce(record_id, 0) is an expression without column affinity: SQLite would not turn a
    // text operand into a number for it. Should several entries cover the day, the one that starts
    // latest wins.
    scalarResult(ctx,
                 "SELECT data_value FROM versioned_data WHERE coalesce(table_id, '') = ?1 AND "
                 "coalesce(record_id, 0) = CAST(?2 AS INTEGER) AND data_type_id = CAST(?3 AS INTEGER) AND substr(valid_from, 1, 10) <= "
                 "substr(?4, 1, 10) AND (valid_to IS NULL OR substr(valid_to, 1, 10) >= substr(?4, 1, 10)) "
                 "ORDER BY valid_from DESC LIMIT 1",
                 {table, record, argText(v[2]), argText(v[3])});
}

// min() reduces the answer to one row in every case: the lowest id if several live makes carry the
// mark, and null if none does. msWriteBrand keeps the mark on a single make by clearing it on the
// others.
void msMainBrandId(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx, "SELECT min(brand_id) FROM ncar_brand WHERE upper(default_type) = 'Y' AND deleted IS NULL", {});
}

// cus_phone_text / cus_link_phone_text(owner id, separator text, phone kind): the
// owner's live numbers of the kind, the default one first, joined by "; ".
void msPhoneText(sqlite3_context *ctx, const char *ownerColumn, sqlite3_value **v)
{
    // A column name cannot be a bound parameter, so it is joined into the text; it must stay a
    // literal of the two wrappers below and never come from SQL arguments. The inner select sorts
    // before group_concat joins: "default_rec IS NULL" is 0 for the default number and 1 for the
    // rest, which puts the default first and the others in key order. An owner without live
    // numbers of the kind gets null.
    const QByteArray sql = QByteArrayLiteral("SELECT group_concat(phone, '; ') FROM (SELECT phone FROM cus_phone "
                                             "WHERE ") +
                           ownerColumn +
                           QByteArrayLiteral(" = ?1 AND cus_phone_type_id = ?2 AND deleted IS NULL "
                                             "ORDER BY default_rec IS NULL, cus_phone_id)");
    scalarResult(ctx, sql.constData(), {argText(v[0]), argText(v[2])});
}

// Lists the numbers that hang on the partner itself. Numbers of its contacts carry cus_link_id
// instead, and msWritePhone refuses a number with both owners, so the two functions do not list
// the same written number twice.
void msCusPhoneText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    msPhoneText(ctx, "cus_id", v);
}

// The same list for a contact, found by cus_link_id.
void msCusLinkPhoneText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    msPhoneText(ctx, "cus_link_id", v);
}

// --- Phone numbers -------------------------------------------------------------------

// After a write: the owner's kind has exactly one default number while it has any.
void msSettleDefaultPhone(Database &db, qint64 phoneId, bool makeDefault)
{
    // Reads the row back as it now stands, so the group settled is the one the number belongs to
    // after the write. A missing owner becomes -1 because null never equals null in SQL: a number
    // of contact 12 gives c = -1 and l = 12.
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select coalesce(cus_id, -1) c, coalesce(cus_link_id, -1) l, "
                                                    "cus_phone_type_id t from cus_phone where cus_phone_id = :id"),
                                     {{"id", phoneId}});
    const Binds owner = {{"c", row.value(QStringLiteral("c"))},
                         {"l", row.value(QStringLiteral("l"))},
                         {"t", row.value(QStringLiteral("t"))},
                         {"id", phoneId}};
    // The group in which one default is allowed: same partner or contact, same kind, live rows
    // only. A deleted number that still carries the mark does not count as the default.
    const QString same = QStringLiteral("coalesce(cus_id, -1) = :c and coalesce(cus_link_id, -1) = :l and "
                                        "cus_phone_type_id = :t and deleted is null");
    // The other numbers must lose the mark before the check below. With number 5 as default and 8
    // being made the default, 5 is cleared, the check then finds no default, and 8 receives the
    // mark. Without this step the check would find 5 and leave 8 unmarked.
    if (makeDefault)
        execute(db, QStringLiteral("update cus_phone set default_rec = null where ") + same +
                        QStringLiteral(" and cus_phone_id <> :id"),
                owner);
    // Also covers a write that did not ask for the default: the first number of a kind becomes the
    // default by itself, and a later one leaves the existing default alone.
    if (select(db, QStringLiteral("select 1 x from cus_phone where default_rec is not null and ") + same, owner)
            .isEmpty())
        execute(db, QStringLiteral("update cus_phone set default_rec = 'Y' where cus_phone_id = :id"), owner);
}

// Checks the owner, the number and the kind before the first write, then stores the row and leaves
// the default mark to msSettleDefaultPhone. The insert therefore does not set default_rec itself.
QJsonObject msWritePhone(Database &db, const ProcedureCall &call, bool insert)
{
    const QJsonValue cus = call.value("pcus_id");
    const QJsonValue link = call.value("pcus_link_id");
    // The two sides are equal when both owners are given or neither is, so exactly one must be
    // positive. Partner 7 with contact 0 passes; 7 with 3, or 0 with 0, is refused.
    if ((integer(cus) > 0) == (integer(link) > 0))
        msRefuse(-20520, QStringLiteral("A telefonszámnak egy partnerhez vagy egy kapcsolattartóhoz kell tartoznia!"));
    const QString phone = text(call.value("pphone")).trimmed();
    // The length is measured after trimming, so a number of exactly 40 characters with spaces
    // around it still passes.
    if (phone.isEmpty() || phone.size() > 40)
        msRefuse(-20521, QStringLiteral("A telefonszám üres vagy túl hosszú!"));
    // The kind is looked up rather than trusted, since the default rule groups numbers by it. A
    // null kind matches no row and is refused as well.
    const QJsonValue kind = call.value("pcus_phone_type_id");
    if (firstRow(db, QStringLiteral("select 1 x from cus_phone_type where cus_phone_type_id = :t"), {{"t", kind}})
            .isEmpty())
        msRefuse(-20522, QStringLiteral("Ismeretlen telefon típus!"));
    const bool makeDefault = isSet(call.value("pdefault"));
    // Only a change uses the caller's id; an insert replaces it with a fresh key further down.
    qint64 id = integer(call.value("pid"));
    // The owner that does not apply is written as null, not 0. The grouping in
    // msSettleDefaultPhone maps only null to -1, so a stored 0 would put the number into a group
    // of its own.
    const Binds values = {{"id", id},
                          {"p", phone},
                          {"t", kind},
                          {"c", integer(cus) > 0 ? cus : QJsonValue()},
                          {"l", integer(link) > 0 ? link : QJsonValue()}};
    if (insert) {
        // The key is drawn before the insert, so the settling step and the returned pid can use it
        // without reading the new row back.
        id = nextKey(db, "cus_phone", "cus_phone_id");
        execute(db,
                QStringLiteral("insert into cus_phone (cus_phone_id, phone, cus_phone_type_id, cus_id, cus_link_id) "
                               "values (:n, :p, :t, :c, :l)"),
                {{"n", id},
                 {"p", phone},
                 {"t", kind},
                 {"c", integer(cus) > 0 ? cus : QJsonValue()},
                 {"l", integer(link) > 0 ? link : QJsonValue()}});
    } else {
        execute(db,
                QStringLiteral("update cus_phone set phone = :p, cus_phone_type_id = :t, cus_id = :c, "
                               "cus_link_id = :l where cus_phone_id = :id"),
                values);
        // Dropping the mark here lets another default of the group stand. If the group has none
        // left, msSettleDefaultPhone gives the mark straight back to this number, so unticking the
        // only default changes nothing in the end.
        if (!makeDefault)
            execute(db, QStringLiteral("update cus_phone set default_rec = null where cus_phone_id = :id"),
                    {{"id", id}});
    }
    // Has to come after the row is stored in either branch, because the settling reads owner and
    // kind from the table and not from the call.
    msSettleDefaultPhone(db, id, makeDefault);
    return {{QStringLiteral("pid"), id}};
}

// INSERT_CUS_PHONE_TEXT: every number of a ";"-separated text that the owner does not
// have yet in that kind becomes one of its numbers.
QJsonObject msInsertPhoneText(Database &db, const ProcedureCall &call)
{
    // The owner rule is the one of msWritePhone: either a partner or a contact, checked once
    // before the text is taken apart.
    const QJsonValue cus = call.value("pcus_id");
    const QJsonValue link = call.value("pcus_link_id");
    if ((integer(cus) > 0) == (integer(link) > 0))
        msRefuse(-20520, QStringLiteral("A telefonszámnak egy partnerhez vagy egy kapcsolattartóhoz kell tartoznia!"));
    const QJsonValue kind = call.value("p_type");
    // Empty pieces are skipped, so "111; 222;;" yields two numbers and stray separators create no
    // empty rows.
    for (const QString &piece : text(call.value("phone")).split(u';')) {
        const QString phone = piece.trimmed();
        if (phone.isEmpty())
            continue;
        const QJsonValue c = integer(cus) > 0 ? cus : QJsonValue();
        const QJsonValue l = integer(link) > 0 ? link : QJsonValue();
        // The check runs for each piece after the earlier ones are stored, so "111;111" adds a
        // single row. Numbers are compared as exact text: "30 111" and "30111" count as different.
        // A deleted number does not block the same number from being added again.
        if (!select(db,
                    QStringLiteral("select 1 x from cus_phone where coalesce(cus_id, -1) = coalesce(:c, -1) and "
                                   "coalesce(cus_link_id, -1) = coalesce(:l, -1) and cus_phone_type_id = :t and "
                                   "phone = :p and deleted is null"),
                    {{"c", c}, {"l", l}, {"t", kind}, {"p", phone}})
                 .isEmpty())
            continue;
        const qint64 id = nextKey(db, "cus_phone", "cus_phone_id");
        execute(db,
                QStringLiteral("insert into cus_phone (cus_phone_id, phone, cus_phone_type_id, cus_id, cus_link_id) "
                               "values (:n, :p, :t, :c, :l)"),
                {{"n", id}, {"p", phone}, {"t", kind}, {"c", c}, {"l", l}});
        // Passing false keeps a default the owner already has. For an owner with no numbers of the
        // kind, "111; 222" makes 111 the default, and 222 then finds it and stays an ordinary
        // number.
        msSettleDefaultPhone(db, id, false);
    }
    return {};
}

// --- Kinds of public place -----------------------------------------------------------

QJsonObject msWriteAddressKind(Database &db, const ProcedureCall &call, bool insert)
{
    // A kind delivered with the system may be saved, but not renamed or deleted. An insert skips
    // the test, as there is no stored row yet.
    if (!insert && isSet(firstRow(db,
                                  QStringLiteral("select system_default s from cus_address_kind where "
                                                 "cus_address_kind_id = :id"),
                                  {{"id", call.value("pID")}})
                             .value(QStringLiteral("s")))) {
        // The stored name is fetched in the language of the call, because the description sent is
        // the name in that language; comparing it with another language's name would refuse an
        // unchanged save.
        const QString stored = text(firstRow(db,
                                             QStringLiteral("select paramsname('CUS_ADDRESS_KIND', :l, :id) d "
                                                            "from dual"),
                                             {{"l", call.value("pLANG_ID")}, {"id", call.value("pID")}})
                                        .value(QStringLiteral("d")));
        // The comparison is exact, so even a change of letter case counts as renaming. When the
        // name is unchanged and no deletion is asked, the save goes on with its other values.
        if (stored != text(call.value("pDESCRIPTION")) || isSet(call.value("pDELETED")))
            msRefuse(-20530, QStringLiteral("Rendszer kategória nem nevezhető át és nem törölhető!"));
    }
    // Names are compared within the call's language and without regard to case. An insert binds
    // :id as null, which compares against every kind; a change leaves out its own row, or saving
    // an unchanged name would be refused. Kinds marked deleted take part too, so their names
    // remain taken.
    if (!select(db,
                QStringLiteral("select 1 x from cus_address_kind k where upper(paramsname('CUS_ADDRESS_KIND', :l, "
                               "k.cus_address_kind_id)) = upper(:d) and (:id is null or k.cus_address_kind_id <> :id)"),
                {{"l", call.value("pLANG_ID")},
                 {"d", call.value("pDESCRIPTION")},
                 {"id", insert ? QJsonValue() : call.value("pID")}})
             .isEmpty())
        msRefuse(-20531, QStringLiteral("Duplicated description!"));
    // The call goes on unchanged; everything above only decides whether the generic write may run.
    return db.writeMasterData(call, insert, QStringLiteral("CUS_ADDRESS_KIND"));
}

// Serves both ways: a set pdeleted marks the kind deleted, an unset one brings it back.
QJsonObject msDeleteAddressKind(Database &db, const ProcedureCall &call)
{
    const QJsonValue id = call.value("pid");
    // The system mark is looked up only for a deletion, so restoring a system kind is allowed.
    if (isSet(call.value("pdeleted")) &&
        isSet(firstRow(db, QStringLiteral("select system_default s from cus_address_kind where cus_address_kind_id = :id"),
                       {{"id", id}})
                  .value(QStringLiteral("s"))))
        msRefuse(-20530, QStringLiteral("Rendszer kategória nem nevezhető át és nem törölhető!"));
    // msFlag turns the parameter into 'y' or null, and null is what makes the kind live again.
    execute(db, QStringLiteral("update cus_address_kind set deleted = :d where cus_address_kind_id = :id"),
            {{"d", msFlag(call, "pdeleted")}, {"id", id}});
    return {};
}

// The surviving kind takes over the sites' addresses; the other one is deleted.
QJsonObject msMergeAddressKind(Database &db, const ProcedureCall &call)
{
    const QJsonValue newId = call.value("pNEW_ID");
    const QJsonValue oldId = call.value("pOLD_ID");
    // A missing id fails as not positive. Equal ids must be refused because the last step would
    // then mark the surviving kind itself as deleted.
    if (integer(newId) <= 0 || integer(oldId) <= 0 || integer(newId) == integer(oldId))
        msRefuse(-20900, QStringLiteral("{Az összevezetés két különböző jellegét kér}"));
    // Only the kind that disappears is tested; a system kind may well be the survivor.
    if (isSet(firstRow(db, QStringLiteral("select system_default s from cus_address_kind where cus_address_kind_id = :o"),
                       {{"o", oldId}})
                  .value(QStringLiteral("s"))))
        msRefuse(-20900, QStringLiteral("{Rendszer kategória nem vezethető össze}"));
    // The references move before the old kind is marked. Merging 9 into 4 turns every site address
    // of kind 9 into kind 4, so no site is left pointing at a deleted kind. The old row itself
    // stays in the table.
    execute(db, QStringLiteral("update site set addr_cus_address_kind_id = :n where addr_cus_address_kind_id = :o"),
            {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update cus_address_kind set deleted = 'y' where cus_address_kind_id = :o"),
            {{"o", oldId}});
    return {};
}

// pkg_cus.process_cus_address: the one-line address of its parts, as the post writes it.
QJsonObject msProcessAddress(Database &, const ProcedureCall &call)
{
    // Trims each part as it is read, so a part of spaces alone counts as missing in all the tests
    // below.
    const auto part = [&](const char *name) { return text(call.value(name)).trimmed(); };
    // Empty parts are left out before joining, so a missing kind of place does not leave a double
    // space in the line.
    QStringList street;
    for (const QString &p : {part("paddr_street_name"), part("paddr_cus_address_kind"), part("paddr_building_number")})
        if (!p.isEmpty())
            street << p;
    QString line = street.join(u' ');
    // A house number is closed by a full stop, but only once: both "12" and "12." end as "Fő utca
    // 12.". Without a house number the street gets none.
    if (!part("paddr_building_number").isEmpty() && !line.endsWith(u'.'))
        line += u'.';
    // The list order is the order in the address line, and each ending already holds its leading
    // space. Building A, floor 3 and door 5 after "Fő utca 12." give "Fő utca 12. A ép. 3 em. 5
    // ajtó".
    const QList<QPair<QString, QString>> details = {{part("paddr_building_name"), QStringLiteral(" ép.")},
                                                    {part("paddr_stairway"), QStringLiteral(" lph.")},
                                                    {part("paddr_floor"), QStringLiteral(" em.")},
                                                    {part("paddr_door"), QStringLiteral(" ajtó")}};
    for (const auto &d : details)
        if (!d.first.isEmpty())
            line += u' ' + d.first + d.second;
    // Goes in front only after the rest is built: "III" turns the line into "III, Fő utca 12.".
    if (!part("paddr_district").isEmpty())
        line = part("paddr_district") + QStringLiteral(", ") + line;
    // The land register number is a fallback for a place without any other part. It is dropped as
    // soon as a street, a detail or a district has put something in the line.
    if (line.trimmed().isEmpty() && !part("paddr_topographical_number").isEmpty())
        line = QStringLiteral("hrsz. ") + part("paddr_topographical_number");
    // The final trim matters when only details are given: the line then begins with the space put
    // before the first of them.
    return {{QStringLiteral("result"), line.trimmed()}};
}

// --- Note templates ------------------------------------------------------------------

QJsonObject msWriteMemoString(Database &db, const ProcedureCall &call)
{
    // One procedure both creates and changes: an id that is not positive asks for a new template,
    // any other id names the one to change.
    qint64 id = integer(call.value("pid"));
    if (id <= 0) {
        id = nextKey(db, "memo_strings", "id");
        execute(db, QStringLiteral("insert into memo_strings (id, prefix_group_id, memo) values (:id, :g, :m)"),
                {{"id", id}, {"g", call.value("pprefix_group_id")}, {"m", call.value("pmemo")}});
    } else {
        // Only the text changes; the prefix group stays the one given when the template was
        // created.
        execute(db, QStringLiteral("update memo_strings set memo = :m where id = :id"),
                {{"id", id}, {"m", call.value("pmemo")}});
    }
    return {{QStringLiteral("pid"), id}};
}

// --- Makes ---------------------------------------------------------------------------

const char *const msBrandColumns[] = {
    "memo",           "default_type",       "def_neto",          "arrest_kezel",     "use_fin",
    "from_service",   "projectguid",        "starttime",         "endtime",          "timescale",
    "refresh_time",   "worktimecolor",      "worktime_all_color", "advanced_color",  "wkf_ordered_color",
    "wkf_in_work_color", "wkf_closed_color", "wkf_invoiced_color", "picked_color",    "work_started_color",
    "work_suspensed_color", "work_deleted_color", "work_web_color", "task_plan_color", "task_fact_color",
    "task_deleted_color"};

// Checks the name first, then stores key and name, then writes each optional column with its own
// update. Since those are updates by brand_id, the row must exist before the loop starts.
QJsonObject msWriteBrand(Database &db, const ProcedureCall &call, bool insert)
{
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        msRefuse(-20540, QStringLiteral("Description required!"));
    // A new make uses 0 until it gets its key, so the condition "brand_id <> :id" below leaves no
    // existing make out of the comparison. For a change it leaves out the make itself.
    qint64 id = insert ? 0 : integer(call.value("pid"));
    // The stored name is trimmed and both sides are put in upper case, so names differing only in
    // case or outer spaces count as the same. Makes marked deleted are compared too.
    if (!select(db,
                QStringLiteral("select 1 x from ncar_brand where upper(trim(brand)) = upper(:b) and brand_id <> :id"),
                {{"b", name}, {"id", id}})
             .isEmpty())
        msRefuse(-20541, QStringLiteral("Duplicated description!"));
    // Asks whether the stored name differs from the one sent. A system make saved under its own
    // name passes, and its colours, times and other columns can still be changed.
    if (!insert && text(firstRow(db, QStringLiteral("select system_type s from ncar_brand where brand_id = :id"),
                                 {{"id", id}})
                            .value(QStringLiteral("s")))
                           .toUpper() == QLatin1String("Y") &&
        !select(db, QStringLiteral("select 1 x from ncar_brand where brand_id = :id and brand <> :b"),
                {{"id", id}, {"b", name}})
             .isEmpty())
        msRefuse(-20542, QStringLiteral("Rendszer gyártmány neve nem módosítható!"));
    if (insert) {
        id = nextKey(db, "ncar_brand", "brand_id");
        execute(db, QStringLiteral("insert into ncar_brand (brand_id, brand) values (:id, :b)"), {{"id", id}, {"b", name}});
    } else {
        execute(db, QStringLiteral("update ncar_brand set brand = :b where brand_id = :id"), {{"id", id}, {"b", name}});
    }
    // The column names joined into the SQL come from the fixed list above, never from the call,
    // which only supplies the values. A new column needs just one entry there, with a parameter of
    // the same name after a "p": "memo" is read from "pmemo".
    for (const char *column : msBrandColumns) {
        const QByteArray param = QByteArray("p") + column;
        // A parameter the call does not carry leaves its column untouched, so a caller may send
        // only some of the settings.
        if (!msHas(call, param.constData()))
            continue;
        QJsonValue value = call.value(param.constData());
        // Only an empty text becomes null; numbers and other values go in as they came.
        if (value.isString() && value.toString().isEmpty())
            value = QJsonValue();
        execute(db, QStringLiteral("update ncar_brand set %1 = :v where brand_id = :id").arg(QLatin1String(column)),
                {{"v", value}, {"id", id}});
    }
    // One make is the dealership's main make.
    if (text(call.value("pdefault_type")).toUpper() == QLatin1String("Y"))
        execute(db, QStringLiteral("update ncar_brand set default_type = null where brand_id <> :id"), {{"id", id}});
    return {{QStringLiteral("pid"), id}};
}

// Moves the sites and models of the old make to the surviving one, then marks the old make
// deleted. The order of the statements matters, as the site links must be thinned out before they
// are moved.
QJsonObject msMergeBrand(Database &db, const ProcedureCall &call)
{
    const QJsonValue newId = call.value("pNEW_ID");
    const QJsonValue oldId = call.value("pOLD_ID");
    if (integer(newId) <= 0 || integer(oldId) <= 0 || integer(newId) == integer(oldId))
        msRefuse(-20900, QStringLiteral("{Az összevezetés két különböző gyártmányt kér}"));
    const QJsonObject old =
        firstRow(db, QStringLiteral("select system_type s, default_type d from ncar_brand where brand_id = :o"),
                 {{"o", oldId}});
    // Tests only the make that disappears. Merging away the main make would leave
    // GET_MAIN_BRAND_ID without an answer, since it looks at live makes only.
    if (isSet(old.value(QStringLiteral("s"))) || isSet(old.value(QStringLiteral("d"))))
        msRefuse(-20900, QStringLiteral("{Rendszer vagy alapértelmezett gyártmány nem vezethető össze}"));
    // A site linked to both makes would end with the surviving one twice. Merging 5 into 2, site 3
    // with both loses its link to 5 and keeps the one to 2 with that link's dealer codes; site 4
    // with only 5 is left for the next statement, which turns its link into 2 and keeps its codes.
    execute(db, QStringLiteral("delete from site_brand where brand_id = :o and site_id in (select site_id from "
                               "site_brand where brand_id = :n)"),
            {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update site_brand set brand_id = :n where brand_id = :o"), {{"n", newId}, {"o", oldId}});
    execute(db, QStringLiteral("update ncar_model set brand_id = :n where brand_id = :o"), {{"n", newId}, {"o", oldId}});
    // The row is kept and only marked, after its links and models have moved on.
    execute(db, QStringLiteral("update ncar_brand set deleted = 'y' where brand_id = :o"), {{"o", oldId}});
    return {};
}

// --- Dated settings ------------------------------------------------------------------

// The series' last entry: its id and dates (empty when the series has none).
QJsonObject msLastEntry(Database &db, const QString &table, const QJsonValue &record, const QJsonValue &type)
{
    // A series is one table name, record and data type. Missing names and records are compared as
    // '' and 0, matching the nulls msWriteVersioned stores for them. The last entry is the one
    // that starts latest, and its dates come back cut to ten characters, ready for text
    // comparison.
    return firstRow(db,
                    QStringLiteral("select versioned_data_id id, substr(valid_from, 1, 10) f, substr(valid_to, 1, 10) t "
                                   "from versioned_data where coalesce(table_id, '') = :tb and coalesce(record_id, 0) "
                                   "= :r and data_type_id = :d order by valid_from desc limit 1"),
                    {{"tb", table}, {"r", integer(record)}, {"d", type}});
}

// Keeps each series free of overlaps by letting it grow only at its end: a new entry must start
// after the last one has ended, and a change can do no more than move the end of the last entry.
// Earlier entries are never touched here.
QJsonObject msWriteVersioned(Database &db, const ProcedureCall &call, bool insert)
{
    const QString table = text(call.value("ptable_name")).trimmed().toUpper();
    const QJsonValue record = call.value("precord_id");
    const QJsonValue type = call.value("pdata_type_id");
    // msDay brings both dates to dashes and a fixed length; the comparisons below are text
    // comparisons and hold only in that form.
    const QJsonValue from = msDay(call, "pVALID_FROM");
    const QJsonValue to = msDay(call, "pVALID_TO");
    const QJsonObject last = msLastEntry(db, table, record, type);
    const QString lastFrom = text(last.value(QStringLiteral("f")));
    const QString lastTo = text(last.value(QStringLiteral("t")));
    if (insert) {
        const QString day = text(from).left(10);
        if (day.isEmpty())
            msRefuse(-20550, QStringLiteral("A kezdő dátum kötelező!"));
        // An end on the start day itself is allowed and makes an entry of one day. A missing end
        // leaves the entry open.
        if (!to.isNull() && text(to).left(10) < day)
            msRefuse(-20551, QStringLiteral("A záró dátum nem lehet korábbi a kezdő dátumnál!"));
        // An open last entry has to be closed before another can follow. If the last one runs from
        // 2024-01-01 to 2024-06-30, a start on 2024-06-30 is refused, as the end day still belongs
        // to it, and 2024-07-01 passes.
        if (!last.isEmpty() && (day <= lastFrom || lastTo.isEmpty() || day <= lastTo))
            msRefuse(-20552, QStringLiteral("Az új bejegyzés átfedi az előzőt!"));
        // The value goes through msFlag, so an entry says only on ('y') or off (null). An empty
        // table name and a record id that is not positive are stored as null, the form the lookups
        // read back as '' and 0.
        execute(db,
                QStringLiteral("insert into versioned_data (versioned_data_id, table_id, record_id, data_type_id, "
                               "data_value, valid_from, valid_to, usr_id, cre_date) values (:id, :tb, :r, :d, :v, :f, "
                               ":t, :u, sysdate)"),
                {{"id", nextKey(db, "versioned_data", "versioned_data_id")},
                 {"tb", table.isEmpty() ? QJsonValue() : QJsonValue(table)},
                 {"r", integer(record) > 0 ? record : QJsonValue()},
                 {"d", type},
                 {"v", msFlag(call, "pdata_value")},
                 {"f", from},
                 {"t", to},
                 {"u", call.userId}});
        return {};
    }
    // Only the last entry changes, and only its end.
    if (last.isEmpty())
        msRefuse(-20553, QStringLiteral("Nincs módosítható bejegyzés!"));
    // The end may fall on the start day but not before it.
    if (!to.isNull() && text(to).left(10) < lastFrom)
        msRefuse(-20551, QStringLiteral("A záró dátum nem lehet korábbi a kezdő dátumnál!"));
    // The row comes from msLastEntry, not from an id in the call. A null end opens the entry
    // again, and its start and value remain as they were.
    execute(db, QStringLiteral("update versioned_data set valid_to = :t where versioned_data_id = :id"),
            {{"t", to}, {"id", last.value(QStringLiteral("id"))}});
    return {};
}

// --- Sites ---------------------------------------------------------------------------

// Parameter -> column of the site row; the site table keeps the names the start-up
// data reads.
const char *const msSiteColumns[][2] = {
    {"pguid", "guid"},
    {"pcode", "code"},
    {"pname", "site_name"},
    {"pshort_name", "short_name"},
    {"pcity", "city"},
    {"ppostcode", "postcode"},
    {"paddress", "address"},
    {"paddr_district", "addr_district"},
    {"paddr_street_name", "addr_street_name"},
    {"paddr_cus_address_kind_id", "addr_cus_address_kind_id"},
    {"paddr_building_number", "addr_building_number"},
    {"paddr_building_name", "addr_building_name"},
    {"paddr_stairway", "addr_stairway"},
    {"paddr_floor", "addr_floor"},
    {"paddr_door", "addr_door"},
    {"paddr_topographical_number", "addr_topographical_number"},
    {"pphone", "phone"},
    {"pfax", "fax"},
    {"pmain_e_mail", "email"},
    {"pvat_registration_no", "tax_number"},
    {"pcus_eu_cessnum", "eu_tax_number"},
    {"pgroup_tax_number", "group_tax_number"},
    {"pgroup_tax_representative", "group_tax_representative"},
    {"popening_hours", "opening_hours"},
    {"pEXCISE_NUMBER", "excise_number"},
    {"pDEALER_COUNTRY_ISOCODE", "dealer_country_isocode"},
    {"pmain_DEALER_COUNTRY_ISOCODE", "main_dealer_country_isocode"},
    {"pksh", "corporate_registration_number"},
    {"pprefix", "prefix_code"},
    {"pinv_name", "billing_name"},
    {"pinv_postcode", "billing_postcode"},
    {"pinv_city", "billing_city"},
    {"pinv_address", "billing_address"},
    {"pinv_phone", "billing_phone"},
    {"preg_memo", "memo"},
    {"psmtp_server", "smtp_server"},
    {"psmtp_port", "smtp_port"},
    {"pcentral_flag", "central_flag"},
    {"psprint_main_site_code", "sprint_main_site_code"},
    {"ponly_authority", "only_authority"},
};

// Throws when the user lacks the right, so it has to be the first step of a write, before a row is
// read or changed. msWriteSite, msWriteSiteContact and msWriteSiteBrand all begin with it.
void msNeedSiteEdit(Database &db, const ProcedureCall &call)
{
    if (!userHasRight(db, call.userId, QStringLiteral("site_edit")))
        msRefuse(-20568, QStringLiteral("Nincs joga a telephelyek szerkesztéséhez!"));
}

// Stores a new site with its key, code and name only and lets the column loop fill in the rest, so
// a new site and a changed one share the same code from there on.
QJsonObject msWriteSite(Database &db, const ProcedureCall &call, bool insert)
{
    msNeedSiteEdit(db, call);
    const QString code = text(call.value("pcode")).trimmed();
    const QString name = text(call.value("pname")).trimmed();
    if (code.isEmpty())
        msRefuse(-20560, QStringLiteral("Site code must be declared, please contact your system administrator!"));
    if (name.isEmpty())
        msRefuse(-20561, QStringLiteral("A telephely neve kötelező!"));
    // With 0 a new site is compared with all the others; a changed one is left out of its own
    // duplicate checks.
    qint64 id = insert ? 0 : integer(call.value("pid"));
    // Name and code must each be unique, whatever the case of the letters. Sites marked deleted
    // are not left out, so their names and codes stay taken.
    if (!select(db, QStringLiteral("select 1 x from site where upper(site_name) = upper(:n) and site_id <> :id"),
                {{"n", name}, {"id", id}})
             .isEmpty())
        msRefuse(-20562, QStringLiteral("Duplicated description !"));
    if (!select(db, QStringLiteral("select 1 x from site where upper(code) = upper(:c) and site_id <> :id"),
                {{"c", code}, {"id", id}})
             .isEmpty())
        msRefuse(-20563, QStringLiteral("A telephely kód már létezik!"));
    if (insert) {
        id = nextKey(db, "site", "site_id");
        execute(db, QStringLiteral("insert into site (site_id, code, name, site_name) values (:id, :c, :n, :n)"),
                {{"id", id}, {"c", code}, {"n", name}});
    }
    // Takes each pair as parameter and column, since the two names often differ: "pmain_e_mail"
    // goes to "email". Columns whose parameter is absent keep their value, and the column names in
    // the SQL come only from this table.
    for (const auto &pair : msSiteColumns) {
        if (!msHas(call, pair[0]))
            continue;
        QJsonValue value = call.value(pair[0]);
        // Unlike in msWriteBrand, a text of spaces alone also becomes null here. For billing_name
        // this decides the step after the loop, where coalesce falls back to the site name only on
        // null.
        if (value.isString() && value.toString().trimmed().isEmpty())
            value = QJsonValue();
        execute(db, QStringLiteral("update site set %1 = :v where site_id = :id").arg(QLatin1String(pair[1])),
                {{"v", value}, {"id", id}});
    }
    // The company name follows the invoice name, as the start-up data shows it.
    execute(db, QStringLiteral("update site set name = coalesce(billing_name, site_name) where site_id = :id"),
            {{"id", id}});
    return {{QStringLiteral("pid"), id}};
}

// Each name serves twice: as the column, and with a "p" in front as the parameter. The ending
// BIRTHDAY also decides how the value is stored, so a date column with another ending would be
// kept as plain text.
const char *const msContactColumns[] = {
    "SITE_CONTACT_FIRSTNAME",     "SITE_CONTACT_SURNAME",       "SITE_CONTACT_PHONE",
    "SITE_REPRESENTATIVE_FIRSTNAME", "SITE_REPRESENTATIVE_SURNAME", "SITE_REPRESENTATIVE_RELATION",
    "SITE_OFFICE_MAILBOX",        "SITE_MAILBOX",               "SITE_ACTIVITY_CODE",
    "SITE_TAX_OFFICE",            "SITE_TAX_OFFICE_DEPARTMENT", "SITE_SIGNATORY_CODE",
    "SITE_SIGNATORY_TYPE",        "SITE_SIGNATORY_NUMBER",      "SITE_SIGNATORY_FIRSTNAME",
    "SITE_SIGNATORY_SURNAME",     "SITE_SIGNATORY_COMPANY",     "SITE_SIGNATORY_BIRTHDAY",
    "SITE_SIGNATORY_KSH_NUMBER"};

// Writes all listed columns on each call, with no msHas test as in msWriteSite, so a caller has to
// send the whole record and not just what changed.
QJsonObject msWriteSiteContact(Database &db, const ProcedureCall &call)
{
    msNeedSiteEdit(db, call);
    const QJsonValue site = call.value("pSITE_ID");
    if (integer(site) <= 0)
        msRefuse(-20564, QStringLiteral("Ismeretlen telephely!"));
    // Makes sure the site has a row for the updates below, which would otherwise change nothing.
    // The "or ignore" depends on site_id being unique in the table: an existing row then stays as
    // it is.
    execute(db, QStringLiteral("insert or ignore into site_contact_data (site_id) values (:s)"), {{"s", site}});
    for (const char *column : msContactColumns) {
        const QByteArray param = QByteArray("p") + column;
        // A birthday is brought to the tables' day form, every other value is stored as text, and
        // an empty one is null in both cases.
        QJsonValue value = QByteArray(column).endsWith("BIRTHDAY") ? msDay(call, param.constData())
                                                                    : msText(call, param.constData());
        execute(db, QStringLiteral("update site_contact_data set %1 = :v where site_id = :s").arg(QLatin1String(column)),
                {{"v", value}, {"s", site}});
    }
    return {};
}

// write_site_brand: with ponly_insert / pdelete it adds or removes the make of the
// site; otherwise it writes the make's dealer codes of the site.
QJsonObject msWriteSiteBrand(Database &db, const ProcedureCall &call)
{
    msNeedSiteEdit(db, call);
    const QJsonValue site = call.value("psite_id");
    const QJsonValue brand = call.value("pbrand_id");
    if (integer(site) <= 0 || integer(brand) <= 0)
        msRefuse(-20565, QStringLiteral("A telephely és a márka kötelező!"));
    // Read before any branch: adding refuses an existing link, and writing the codes needs one.
    const bool assigned =
        !select(db, QStringLiteral("select 1 x from site_brand where site_id = :s and brand_id = :b"),
                {{"s", site}, {"b", brand}})
             .isEmpty();
    // Deletion is tested first, so it wins if both flags are set. Removing a make the site does
    // not have deletes no row and is not an error. The dealer codes kept on the link go with it.
    if (isSet(call.value("pdelete"))) {
        execute(db, QStringLiteral("delete from site_brand where site_id = :s and brand_id = :b"),
                {{"s", site}, {"b", brand}});
        return {};
    }
    if (isSet(call.value("ponly_insert"))) {
        if (assigned)
            msRefuse(-20566, QStringLiteral("Ez a hozzárendelés már létezik, nem vihető fel újra!"));
        // The new link holds only site and make; its codes come with a later call that sets
        // neither flag.
        execute(db, QStringLiteral("insert into site_brand (site_id, brand_id) values (:s, :b)"),
                {{"s", site}, {"b", brand}});
        return {};
    }
    if (!assigned)
        return {}; // a make removed meanwhile keeps no dealer codes
    // A zero counts as not given and is stored as null, so an empty number field does not turn
    // into a limit or reference of 0.
    const auto number = [&](const char *name) {
        const QJsonValue v = call.value(name);
        return integer(v) != 0 ? QJsonValue(integer(v)) : QJsonValue();
    };
    // The whole set of codes is overwritten each time, so a value left empty by the caller clears
    // its column.
    execute(db,
            QStringLiteral("update site_brand set dealercode = :dc, main_dealercode = :mdc, "
                           "last_rapid_ip_order_number = :lr, min_ord = :mi, max_ord = :ma, rapid_refnumber = :rr, "
                           "react_refnumber = :re, ford_iln = :fi, self_dealer_code_suffix = :ss, "
                           "main_dealer_code_suffix = :ms where site_id = :s and brand_id = :b"),
            {{"dc", msText(call, "pdealercode")},
             {"mdc", msText(call, "PMAIN_DEALERCODE")},
             {"lr", msText(call, "plast_rapid_ip_order_number")},
             {"mi", number("pmin_ord")},
             {"ma", number("pmax_ord")},
             {"rr", number("prapid_refnumber")},
             {"re", number("preact_refnumber")},
             {"fi", msText(call, "pford_iln")},
             {"ss", msText(call, "pSELF_DEALER_CODE_SUFFIX")},
             {"ms", msText(call, "pMAIN_DEALER_CODE_SUFFIX")},
             {"s", site},
             {"b", brand}});
    return {};
}

// The interface-specific dealer codes: one row per interface type, empty for the types
// without a stored code.
QJsonValue msInterfaceDealerCodes(Database &db, const QJsonArray &p)
{
    // The type list leads and the codes are joined to it from the left. Site and make are matched
    // in the join condition, not in the where clause, or types without a code would drop out of
    // the list. Such a type comes back with an empty code id and "N" as its default mark. An
    // unknown site or make gives no rows at all, as those joins are inner.
    return db.executeQuery(
        QStringLiteral(
            "select d.site_interface_dealer_code_id, s.site_id, s.site_name, b.brand_id, b.brand, "
            "t.item_id interface_type_id, t.description interface_type_desc, d.dealer_code, d.dealer_suffix, "
            "d.dealer_iso_code, case when upper(d.is_default) = 'Y' then 'Y' else 'N' end is_default_ind "
            "from code_list t join site s on s.site_id = :s join ncar_brand b on b.brand_id = :b "
            "left join site_interface_dealer_code d on d.interface_type_id = t.item_id and d.site_id = s.site_id "
            "and d.brand_id = b.brand_id where t.list_name = 'interface_type' and t.deleted is null "
            "order by t.item_id"),
        bindList({{"s", integer(p.at(0))}, {"b", integer(p.at(1))}}));
}

// Takes one document with named values instead of procedure parameters. It checks them, creates
// the row if there is none, and then fills it with an update shared by new and existing codes.
QJsonValue msWriteInterfaceDealerCode(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const auto value = [&](const char *name) { return doc.value(QLatin1String(name)); };
    const auto textOrNull = [&](const char *name) {
        const QString v = text(value(name)).trimmed();
        return v.isEmpty() ? QJsonValue() : QJsonValue(v);
    };
    // The code is tested after trimming, as textOrNull would otherwise store a code of spaces as
    // null.
    if (integer(value("psite_id")) <= 0 || integer(value("pbrand_id")) <= 0 ||
        integer(value("pinterface_type_id")) <= 0 || text(value("pdealer_code")).trimmed().isEmpty())
        msRefuse(-20570, QStringLiteral("A telephely, a márka, az interfész és a dealer kód kötelező!"));
    const qint64 id = integer(value("pid"));
    // A site has one code per make and interface type. The record's own id is left out of the
    // search; a new record, whose id is not positive, is compared with every stored one.
    if (!select(db,
                QStringLiteral("select 1 x from site_interface_dealer_code where site_id = :s and brand_id = :b and "
                               "interface_type_id = :t and site_interface_dealer_code_id <> :id"),
                {{"s", value("psite_id")}, {"b", value("pbrand_id")}, {"t", value("pinterface_type_id")}, {"id", id}})
             .isEmpty())
        msRefuse(-20571, QStringLiteral("Duplicated description!"));
    // rowId is the key from here on: the one sent for a change, a fresh one for a new record. The
    // original id still tells the next step which case it is.
    const qint64 rowId = id > 0 ? id : nextKey(db, "site_interface_dealer_code", "site_interface_dealer_code_id");
    // Site, make and interface type are written only at creation. The update below does not set
    // them, so a stored code cannot be moved to another site, make or type.
    if (id <= 0)
        execute(db,
                QStringLiteral("insert into site_interface_dealer_code (site_interface_dealer_code_id, site_id, "
                               "brand_id, interface_type_id) values (:id, :s, :b, :t)"),
                {{"id", rowId}, {"s", value("psite_id")}, {"b", value("pbrand_id")}, {"t", value("pinterface_type_id")}});
    // The ISO code is put in upper case by the database, where a null stays null. The default mark
    // is stored as 'Y' or null, which the list above shows as "Y" or "N".
    execute(db,
            QStringLiteral("update site_interface_dealer_code set dealer_code = :c, dealer_suffix = :x, "
                           "dealer_iso_code = upper(:i), is_default = :d where site_interface_dealer_code_id = :id"),
            {{"c", textOrNull("pdealer_code")},
             {"x", textOrNull("pdealer_suffix")},
             {"i", textOrNull("pdealer_iso_code")},
             {"d", text(value("pdefault")).toUpper() == QLatin1String("Y") ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
             {"id", rowId}});
    return QJsonValue(rowId);
}

// A site's place in the parts replenishment exchange: 1 a sub-site ordering through the
// main site its sprint_main_site_code names, 2 a main site that other sites name, else 0.
QJsonValue msSprintSiteStatus(Database &db, const QJsonArray &p)
{
    const QString code = p.at(0).toString().trimmed();
    // The inner count takes the live sites that name this one as their main site, leaving out the
    // site itself, so a site that names its own code does not become a main site by that alone.
    const QJsonObject site = firstRow(
        db, QStringLiteral("select s.code, s.sprint_main_site_code main_code, (select count(*) from site o where "
                           "o.deleted is null and o.site_id <> s.site_id and o.sprint_main_site_code = s.code) subs "
                           "from site s where s.code = :c and s.deleted is null"),
        {{"c", code}});
    // A site marked deleted is refused just like a code that does not exist.
    if (site.isEmpty())
        msRefuse(-20001, QStringLiteral("Ismeretlen telephely: %1").arg(code));
    const QString mainCode = site.value(QStringLiteral("main_code")).toString().trimmed();
    int status = 0;
    // Ordering through another site comes first: a site that names a different main site is a
    // sub-site even if others name it. If A names B, A gets 1 with B as its main site. B, naming
    // nobody or itself, gets 2, and a site with no such ties gets 0.
    if (!mainCode.isEmpty() && mainCode != code)
        status = 1;
    else if (site.value(QStringLiteral("subs")).toInt() > 0)
        status = 2;
    // The main site's code is given only to a sub-site; for the other two states it is null, even
    // when the site names itself.
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("main_site_code"), status == 1 ? QJsonValue(mainCode) : QJsonValue()}};
}

// Ties the functions above to the names that SQL and the clients use. The number after each SQL
// function's name is its argument count and must agree with the highest v[] index its function
// reads.
void setupMdSites(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    // None of these functions is marked deterministic: they read tables, so the same arguments can
    // give another result after a write.
    registerSqlFunction(handle, "VERSIONED_DATA_VALUE", 4, SQLITE_UTF8, nullptr, msVersionedValue);
    registerSqlFunction(handle, "GET_MAIN_BRAND_ID", 0, SQLITE_UTF8, nullptr, msMainBrandId);
    registerSqlFunction(handle, "CUS_PHONE_TEXT", 3, SQLITE_UTF8, nullptr, msCusPhoneText);
    registerSqlFunction(handle, "CUS_LINK_PHONE_TEXT", 3, SQLITE_UTF8, nullptr, msCusLinkPhoneText);
    // A register's new record and its change ask the register's edit right (the versioned
    // settings': the site editor and the customer card offer New only with it).
    const auto both = [&db](const char *insertName, const char *updateName,
                            QJsonObject (*write)(Database &, const ProcedureCall &, bool), const char *editRight) {
        // The write pointer is captured by value, because the parameters of this helper are gone
        // by the time the procedure is called. The true or false passed on is the only difference
        // between the two registrations.
        db.registerProcedure(QLatin1String(insertName), anyRightOf({editRight}),
                             [write](Database &d, const ProcedureCall &c) { return write(d, c, true); });
        db.registerProcedure(QLatin1String(updateName), anyRightOf({editRight}),
                             [write](Database &d, const ProcedureCall &c) { return write(d, c, false); });
    };
    both("INSERT_CUS_PHONE", "UPDATE_CUS_PHONE", &msWritePhone, "cus_params");
    // Asks a different right from the single-number procedures above, so the two ways to add a
    // number can be open to different users.
    db.registerProcedure(QStringLiteral("INSERT_CUS_PHONE_TEXT"), anyRightOf({"customer_editing"}), &msInsertPhoneText);
    both("PKG_CUS_ADDRESS_KIND.INSERT_CUS_ADDRESS_KIND", "PKG_CUS_ADDRESS_KIND.UPDATE_CUS_ADDRESS_KIND",
         &msWriteAddressKind, "cus_params");
    db.registerProcedure(QStringLiteral("PKG_CUS_ADDRESS_KIND.DELETE_CUS_ADDRESS_KIND"), anyRightOf({"cus_params"}), &msDeleteAddressKind);
    db.registerProcedure(QStringLiteral("PKG_CUS_ADDRESS_KIND.MERGE_CUS_ADDRESS_KIND"), anyRightOf({"cus_params"}), &msMergeAddressKind);
    // Composing an address line writes nothing: whoever keeps a partner's, a worker's or a
    // site's address asks it.
    db.registerProcedure(QStringLiteral("PKG_CUS.PROCESS_CUS_ADDRESS"),
                         anyUser(AnyUser::Lookup, "the one-line address of its parts"), &msProcessAddress);
    // One name covers new and changed templates, since msWriteMemoString decides by the id; no
    // pair is needed here.
    db.registerProcedure(QStringLiteral("WRITE_MEMO_STRINGS"), anyRightOf({"service_params"}), &msWriteMemoString);
    both("NCAR_BRAND_INS", "NCAR_BRAND_UPD", &msWriteBrand, "car_params");
    db.registerProcedure(QStringLiteral("NCAR_BRAND_MERGE"), anyRightOf({"car_params"}), &msMergeBrand);
    both("INSERT_VERSIONED_DATA", "UPDATE_VERSIONED_DATA", &msWriteVersioned, "transmitter_type");
    // The sites' window writes under its edit right.
    db.registerProcedure(QStringLiteral("INSERT_SITE"), anyRightOf({"site_edit"}),
                         [](Database &d, const ProcedureCall &c) { return msWriteSite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_SITE"), anyRightOf({"site_edit"}),
                         [](Database &d, const ProcedureCall &c) { return msWriteSite(d, c, false); });
    // msWriteSiteContact and msWriteSiteBrand look the right up themselves through msNeedSiteEdit,
    // so that call must stay their first step.
    db.registerProcedure(QStringLiteral("WRITE_SITE_CONTACT_DATA"), byData("the sites' editing right", {"site_edit"}), &msWriteSiteContact);
    db.registerProcedure(QStringLiteral("WRITE_SITE_BRAND"), byData("the sites' editing right", {"site_edit"}), &msWriteSiteBrand);
    // Interface methods receive a plain array, so the order of the arguments is part of the
    // contract: the site first, then the make. The lambdas hold db by reference, so the database
    // must live as long as the server can call them.
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_site_interface_dealer_code"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return msInterfaceDealerCodes(db, p); });
    server.registerMethod(QStringLiteral("ClientSupportInterface.write_site_interface_dealer_code"), anyRightOf({"site_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return msWriteInterfaceDealerCode(db, p); });
    server.registerMethod(QStringLiteral("Sprint.sprint_site_status"), anyUser(AnyUser::Lookup, "a site's place in the parts replenishment exchange"),
                          [&db](RpcContext &, const QJsonArray &p) { return msSprintSiteStatus(db, p); });
}

} // namespace

// Constructed while the program's static objects are set up, with the area's name and the address
// of its setup function. Nothing else here refers to it, so the object file must really be linked
// in: a linker taking it from a static library may leave out a file that no one references.
const qiro::server::AreaRegistration mdSitesArea("mdsites", &setupMdSites);

} // namespace qiro::server
