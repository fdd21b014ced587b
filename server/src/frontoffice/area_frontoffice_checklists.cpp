// Checklist definitions of the vehicle health check on the reference server: the
// maintenance calls of the definitions (denial reasons, preselections, items, item jobs,
// memo templates, the definition file's name and master data), the insert and update of
// a checklist head, the XML export and the tyre stock search of the tablet. Names and
// memos are kept per language in params_name; a write asks for the parameters right.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QString>
#include <QUuid>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace qiro::server {

namespace {

// Serves the definitions of vehicle checklists and the copies of them that repair orders carry.
// Setup registers named calls and procedures, each with the right it asks for; a handler reads its
// arguments by position or parameter name, checks them, then writes through small shared helpers.
// Definition rows live in the checklist tables with their names apart in params_name;
// clGenerateInstance copies a definition's items into a repair order's copy, and the tablet calls
// read, fill and regenerate that copy. Definition items are marked deleted rather than removed
// because copies still point at them by checklist_item_id. Handlers check before they write, so a
// refused call raises a DatabaseError ahead of its first change.
const QStringList clWriteRights{QStringLiteral("service_params"), QStringLiteral("checklist_administrator")};

// New rows of the stand-in start at 100000, above every demo band.
// A new row's key from the table's sequence: a deleted row's key is never handed out again.
qint64 clNextId(Database &db, const char *table, const char *key)
{
    return nextKey(db, table, key);
}

// Language numbers start at 1, which is also the language the fallbacks in the queries use. A
// value below that is raised to it: 0 and -3 both give 1, while 2 stays 2.
qint64 clLanguage(const QJsonValue &v)
{
    return std::max<qint64>(1, integer(v));
}

// Flags are stored as 'y' or null, and the queries test them with "is null" or "= 'y'", so no
// other value may reach such a column. Text that is not blank counts as set whatever it says: "y"
// and "n" both give 'y', and only blank text clears the flag.
QJsonValue clFlag(const QJsonValue &v)
{
    return text(v).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("y"));
}

// Keeps an optional text column null instead of empty. The text is not trimmed here, so a single
// space is stored as it came; callers that want it trimmed do that first.
QJsonValue clNullText(const QJsonValue &v)
{
    const QString t = text(v);
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// Trims before both checks, so blanks alone do not satisfy a required field and blanks around a
// value do not count towards its length. A text of exactly maxLength characters passes, one more
// is refused rather than cut. The value returned is the trimmed one, and callers must store that
// and not the raw argument. what is the field's label in the message, given as UTF-8 because the
// labels hold accented letters.
QString clRequired(const QJsonValue &v, const char *what, int maxLength)
{
    const QString t = text(v).trimmed();
    if (t.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: %1 kötelező.").arg(QString::fromUtf8(what)), -20900);
    if (t.size() > maxLength)
        throw DatabaseError(
            QStringLiteral("ORA-20900: %1 legfeljebb %2 karakter.").arg(QString::fromUtf8(what)).arg(maxLength),
            -20900);
    return t;
}

// Replaces the name and memo of one record in one language: the old row is deleted and a new one
// inserted, so it works alike for a first name and a rename. Names of the same record in other
// languages are untouched. The memo is replaced too, so a caller that passes none clears it. table
// is the key under which paramsname and paramsmemo find the text, for example 'CHECKLIST_ITEM',
// and must match the spelling in the queries.
void clWriteName(Database &db, const char *table, qint64 language, qint64 id, const QString &name,
                 const QJsonValue &memo)
{
    execute(db,
            QStringLiteral("delete from params_name where table_id = :t and lang_id = :l and record_id = :i"),
            {{"t", QLatin1String(table)}, {"l", language}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values (:t, "
                           ":l, :i, :n, :m)"),
            {{"t", QLatin1String(table)}, {"l", language}, {"i", id}, {"n", name}, {"m", clNullText(memo)}});
}

// Turns an id that finds no row into a readable error instead of an update that changes nothing.
// Table and column names cannot be bound as parameters, so they are put into the statement text;
// they must be literals from this code, never something a caller sent. The id itself is bound.
// Rows marked deleted still count as found, which lets a deleted row be edited or brought back.
void clRequireRow(Database &db, const char *table, const char *key, qint64 id, const char *what)
{
    if (firstRow(db, QStringLiteral("select 1 f from %1 where %2 = :i").arg(QLatin1String(table), QLatin1String(key)),
                 {{"i", id}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: %1 nem található (%2).").arg(QString::fromUtf8(what)).arg(id),
                            -20900);
}

// A registration date as the client sends it ("yyyy.mm.dd." or empty), stored as a date.
QJsonValue clRegDate(const QJsonValue &v)
{
    // The final dot is optional: "2024.03.05." and "2024.03.05" both become "2024-03-05 00:00:00".
    // Blank input gives null, which the preselection search reads as an open bound.
    QString t = text(v).trimmed();
    if (t.isEmpty())
        return QJsonValue();
    if (t.endsWith(u'.'))
        t.chop(1);
    // The second attempt accepts a date in the stored form, so a value that was read from the
    // database can be sent back unchanged. Only its first ten characters are read: "2024-03-05
    // 00:00:00" is parsed as "2024-03-05".
    QDate d = QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás dátum: %1").arg(text(v)), -20900);
    // Year first with zero padding and a fixed midnight makes text order equal to date order. The
    // preselection search depends on this when it compares reg_from and reg_to with a registration
    // date prepared by the same function.
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// The file store keeps definition workbooks under "evhc/": a plain file name only.
QString clDefinitionFileName(const QJsonValue &v)
{
    const QString name = text(v).trimmed();
    // The pattern is anchored at both ends and has no slash, backslash, colon or accented letter,
    // so the name cannot carry a folder. It does allow dots, which is why ".." is tested apart
    // from it. "evhc 2.xlsx" passes, while "a/b.xlsx" and "a..xlsx" are refused. Being static, the
    // expression is built once.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_\\-. ]+$"));
    if (name.isEmpty() || !plain.match(name).hasMatch() || name.contains(QLatin1String("..")))
        throw DatabaseError(QStringLiteral("ORA-20900: Érvénytelen definíciós fájlnév: %1").arg(name), -20900);
    return name;
}

// Shared body of INSERT_Checklist and UPDATE_Checklist, told apart by insert. The right is checked
// here, before any parameter is looked at. An update writes code, kind and brand every time, so
// the caller has to send all three: one left null is not kept but replaced by null, or by 1 for
// the kind. Both ways end in writing the name in the one language given and return the id in pID.
QJsonObject clChecklistProc(Database &db, const ProcedureCall &call, bool insert)
{
    requireOneRight(db, call.userId, clWriteRights);
    const QString name = clRequired(call.value("pNAME"), "A megnevezés", 100);
    const qint64 language = clLanguage(call.value("pLANG"));
    const QJsonValue brand = keyOrNull(call.value("pBRAND_ID"));
    // A null kind becomes 1 on insert and on update alike, while a kind that is given is taken as
    // it is, 0 included.
    const qint64 kind = call.value("pSABLON_KIND").isNull() ? 1 : integer(call.value("pSABLON_KIND"));
    qint64 id = 0;
    if (insert) {
        id = clNextId(db, "checklist", "checklist_id");
        execute(db,
                QStringLiteral("insert into checklist (checklist_id, sablon_code, sablon_kind, brand_id) values (:i, "
                               ":c, :k, :b)"),
                {{"i", id}, {"c", clNullText(call.value("pSABLON_CODE"))}, {"k", kind}, {"b", brand}});
    } else {
        id = integer(call.value("pID"));
        // The update would silently touch no row for an unknown id, and clWriteName would then
        // leave a name that belongs to no checklist. This check stops both.
        clRequireRow(db, "checklist", "checklist_id", id, "Az ellenőrző lista");
        execute(db,
                QStringLiteral("update checklist set sablon_code = :c, sablon_kind = :k, brand_id = :b where "
                               "checklist_id = :i"),
                {{"i", id}, {"c", clNullText(call.value("pSABLON_CODE"))}, {"k", kind}, {"b", brand}});
    }
    clWriteName(db, "CHECKLIST", language, id, name, call.value("pMEMO"));
    return QJsonObject{{QStringLiteral("pID"), id}};
}

// Arguments by position: id, language, name, memo, checklist, deleted. An id above 0 updates that
// reason, 0 or less creates one, and the id comes back either way. The checklist number is not
// looked up, because 0 is a meaningful value: the tablet offers reasons stored under checklist 0
// beside those of its own checklist.
QJsonValue clWriteDenialReason(Database &db, const QJsonArray &p)
{
    qint64 id = integer(p.at(0));
    const qint64 language = clLanguage(p.at(1));
    // Read and checked ahead of both branches, so a blank or overlong name stops the call before a
    // row is inserted or changed.
    const QString name = clRequired(p.at(2), "A megnevezés", 200);
    const qint64 checklist = integer(p.at(4));
    if (id > 0) {
        clRequireRow(db, "checklist_denial_reason", "id", id, "Az elutasítás oka");
        execute(db, QStringLiteral("update checklist_denial_reason set checklist_id = :c, deleted = :x where id = :i"),
                {{"c", checklist}, {"x", clFlag(p.at(5))}, {"i", id}});
    } else {
        id = clNextId(db, "checklist_denial_reason", "id");
        execute(db,
                QStringLiteral("insert into checklist_denial_reason (id, checklist_id, deleted) values (:i, :c, :x)"),
                {{"i", id}, {"c", checklist}, {"x", clFlag(p.at(5))}});
    }
    // Only after the branch is the id known for new rows too, so the name is written here once for
    // both cases.
    clWriteName(db, "CHECKLIST_DENIAL_REASON", language, id, name, p.at(3));
    return id;
}

// An imported reason matches a reason of the checklist with the same name in that
// language (a deleted one comes back); otherwise it is new.
QJsonValue clImportDenialReason(Database &db, const QJsonArray &p)
{
    // Arguments by position: checklist, name, language. This is a different order from
    // clWriteDenialReason, which is why the call further down arranges them anew.
    const qint64 checklist = integer(p.at(0));
    const QString name = clRequired(p.at(1), "A megnevezés", 200);
    const qint64 language = clLanguage(p.at(2));
    // The search does not leave out deleted reasons, since clResetBeforeReimport has just marked
    // them all deleted and this import has to find them again. Upper case on both sides makes the
    // match independent of letter case. Should two reasons share a name, the one with the lowest
    // id is taken, so repeated imports settle on the same row.
    const QJsonObject found = firstRow(
        db,
        QStringLiteral("select r.id from checklist_denial_reason r join params_name n on n.table_id = "
                       "'CHECKLIST_DENIAL_REASON' and n.record_id = r.id and n.lang_id = :l where r.checklist_id = :c "
                       "and upper(n.description) = upper(:n) order by r.id limit 1"),
        {{"l", language}, {"c", checklist}, {"n", name}});
    // A match is only brought back: its id stays, so proposals that refer to it by
    // denial_reason_id still find it, and its memo and the stored spelling of the name stay as
    // they were.
    if (!found.isEmpty()) {
        execute(db, QStringLiteral("update checklist_denial_reason set deleted = null where id = :i"),
                {{"i", found.value(QStringLiteral("id"))}});
        return QJsonValue();
    }
    // The values are laid out in clWriteDenialReason's order, with id 0 so that it inserts. An
    // import cannot give a reason a memo, hence the null in the fourth place.
    clWriteDenialReason(db, QJsonArray{0, language, name, QJsonValue(), checklist, QString()});
    return QJsonValue();
}

// id; checklist; code; name; year; km; CSP; SARA; MAJOR; STD; INT; from; to; deleted.
QJsonValue clWritePreselect(Database &db, const QJsonArray &p, bool import)
{
    // An import row comes without an id, so everything after it sits one place earlier. With base
    // 2 the form sends the code at 2, the kinds at 6 to 10, the dates at 11 and 12 and the deleted
    // flag at 13. With base 1 the import sends the code at 1, the kinds at 5 to 9 and the dates at
    // 10 and 11. A new column has to be added at the same distance from base in both.
    const qint64 checklist = integer(p.at(import ? 0 : 1));
    const int base = import ? 1 : 2;
    const QString code = clRequired(p.at(base), "Az FCJ kód", 50);
    // The two texts are treated differently: a code longer than 50 characters is refused, because
    // it has to match a service-menu code exactly, while a longer name is simply cut to 50.
    const QString name = text(p.at(base + 1)).trimmed().left(50);
    const qint64 year = integer(p.at(base + 2));
    const qint64 km = integer(p.at(base + 3));
    // The order is fixed: CSP, SARA, Major, Std, Int, bound below as f1 to f5. The two sources
    // read a cell differently. An "N" or "0" from an import leaves the kind unset and an "x" sets
    // it, whereas the form goes through clFlag, where any text that is not blank sets it.
    QJsonValue flags[5];
    for (int i = 0; i < 5; ++i) {
        const QString f = text(p.at(base + 4 + i)).trimmed();
        // The workbook marks a kind with any non-empty cell but "n" or "0".
        flags[i] = import ? (f.isEmpty() || f.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0 ||
                                     f == QLatin1String("0")
                                 ? QJsonValue()
                                 : QJsonValue(QStringLiteral("y")))
                          : clFlag(p.at(base + 4 + i));
    }
    // Both dates are converted before the first write, so a malformed one refuses the whole row.
    const QJsonValue from = clRegDate(p.at(base + 9));
    const QJsonValue to = clRegDate(p.at(base + 10));
    // An imported row is always written as not deleted; that is how a preselection comes back
    // after clResetBeforeReimport has marked it.
    const QJsonValue deleted = import ? QJsonValue() : clFlag(p.at(13));
    qint64 id = import ? 0 : integer(p.at(0));
    if (import) {
        // An import recognises its row by checklist, code, year and mileage together. Null and 0
        // count as the same in the stored year and mileage, so a row without a year matches an
        // import that gives year 0. The same code with another mileage, say 30000 instead of
        // 15000, is a different preselection and gets its own row.
        const QJsonObject found =
            firstRow(db,
                     QStringLiteral("select id from checklist_fcj_preselect where checklist_id = :c and fcj_code = :f "
                                    "and coalesce(year, 0) = :y and coalesce(km, 0) = :k order by id limit 1"),
                     {{"c", checklist}, {"f", code}, {"y", year}, {"k", km}});
        id = integer(found.value(QStringLiteral("id")));
    } else if (id > 0) {
        clRequireRow(db, "checklist_fcj_preselect", "id", id, "Az előválasztás");
    }
    // The new row gets just its key, checklist and code; the update that follows fills in the
    // rest. New and existing rows thus share one list of columns, and a column added later needs a
    // change in that update alone.
    if (id <= 0) {
        id = clNextId(db, "checklist_fcj_preselect", "id");
        execute(db, QStringLiteral("insert into checklist_fcj_preselect (id, checklist_id, fcj_code) values (:i, :c, :f)"),
                {{"i", id}, {"c", checklist}, {"f", code}});
    }
    // "INT" is quoted because the column is named like an SQL type; the other statements that read
    // it quote it too. Every column is overwritten, so a bound or kind that is not sent is
    // cleared.
    execute(db,
            QStringLiteral("update checklist_fcj_preselect set checklist_id = :c, fcj_code = :f, name = :n, year = :y, "
                           "km = :k, csp = :f1, sara = :f2, major = :f3, std = :f4, \"INT\" = :f5, reg_from = :rf, "
                           "reg_to = :rt, deleted = :x where id = :i"),
            {{"c", checklist},
             {"f", code},
             {"n", name},
             {"y", year},
             {"k", km},
             {"f1", flags[0]},
             {"f2", flags[1]},
             {"f3", flags[2]},
             {"f4", flags[3]},
             {"f5", flags[4]},
             {"rf", from},
             {"rt", to},
             {"x", deleted},
             {"i", id}});
    return import ? QJsonValue() : QJsonValue(id);
}

// id; language; description; memo; checklist; position; header; ref; type; size;
// decimals; format hint; other FCJ; file ident; deleted.
QJsonValue clWriteItem(Database &db, const QJsonArray &p)
{
    // The definition item is checked in full before anything is written: name, checklist, header
    // reference and, for an existing item, its own id. Then a new item is inserted with its keys
    // alone and one update fills the columns for both cases.
    qint64 id = integer(p.at(0));
    const qint64 language = clLanguage(p.at(1));
    const QString name = clRequired(p.at(2), "A megnevezés", 200);
    const qint64 checklist = integer(p.at(4));
    clRequireRow(db, "checklist", "checklist_id", checklist, "Az ellenőrző lista");
    // A header is a step of the checklist and stands on its own, so a reference or type sent along
    // with it is dropped and stored as 0. An ordinary item keeps both, with 0 meaning that it
    // belongs to no step or has no type.
    const bool header = isSet(clFlag(p.at(6)));
    const qint64 ref = header ? 0 : integer(p.at(7));
    const qint64 type = header ? 0 : integer(p.at(8));
    // A reference must lead to an item of the same checklist that is itself a header. This keeps
    // the definition two levels deep: an item hangs under a step, never under another item or
    // under another checklist's step.
    if (ref > 0 && firstRow(db,
                            QStringLiteral("select 1 f from checklist_item where checklist_item_id = :r and "
                                           "checklist_id = :c and header = 'y'"),
                            {{"r", ref}, {"c", checklist}})
                       .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A fejléc tétel nem ennek a listának a lépése."), -20900);
    if (id > 0)
        clRequireRow(db, "checklist_item", "checklist_item_id", id, "A tétel");
    else {
        id = clNextId(db, "checklist_item", "checklist_item_id");
        execute(db, QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id) values (:i, :c)"),
                {{"i", id}, {"c", checklist}});
    }
    // header is stored as 'y' or null and never as 'n', because the lists pick steps with "header
    // = 'y'" and ordinary items with "header is null"; a row with another value would appear in
    // neither.
    execute(db,
            QStringLiteral("update checklist_item set checklist_id = :c, position = :pos, header = :h, ref_id = :r, "
                           "item_type_id = :t, value_size = :vs, value_decimal = :vd, value_format_hint = :vf, "
                           "other_fcj_allowed = :o, definition_file_ident = :fi, deleted = :x where checklist_item_id "
                           "= :i"),
            {{"c", checklist},
             {"pos", integer(p.at(5))},
             {"h", header ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
             {"r", ref},
             {"t", type},
             {"vs", integer(p.at(9))},
             {"vd", integer(p.at(10))},
             {"vf", clNullText(p.at(11))},
             {"o", clFlag(p.at(12))},
             {"fi", clNullText(p.at(13))},
             {"x", clFlag(p.at(14))},
             {"i", id}});
    clWriteName(db, "CHECKLIST_ITEM", language, id, name, p.at(3));
    return id;
}

// Arguments by position: id, item, name, service-menu code, net price, gross price. The id is 0
// for a new job. The prices are stored as sent; the gross one is not worked out from the net one.
QJsonValue clWriteItemJob(Database &db, const QJsonArray &p)
{
    qint64 id = integer(p.at(0));
    const qint64 item = integer(p.at(1));
    clRequireRow(db, "checklist_item", "checklist_item_id", item, "A tétel");
    // Either the code or the name is enough, because tabletLoadItemJobs shows the menu's name
    // where the code finds one and the job's own name otherwise. With neither, the tablet would
    // have nothing to show. Both are trimmed first, so blanks do not count.
    const QString fcj = text(p.at(3)).trimmed();
    const QString name = text(p.at(2)).trimmed();
    if (name.isEmpty() && fcj.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka neve vagy FCJ kódja kötelező."), -20900);
    // An unknown id is refused, and a new job gets a row with its keys only, so that the update
    // below can serve both cases.
    if (id > 0)
        clRequireRow(db, "checklist_item_job", "id", id, "A munka");
    else {
        id = clNextId(db, "checklist_item_job", "id");
        execute(db, QStringLiteral("insert into checklist_item_job (id, checklist_item_id) values (:i, :c)"),
                {{"i", id}, {"c", item}});
    }
    execute(db,
            QStringLiteral("update checklist_item_job set checklist_item_id = :c, name = :n, fcj_node = :f, netto = "
                           ":ne, brutto = :br where id = :i"),
            {{"c", item},
             {"n", name.isEmpty() ? QJsonValue() : QJsonValue(name)},
             {"f", fcj.isEmpty() ? QJsonValue() : QJsonValue(fcj)},
             {"ne", decimalNumber(p.at(4))},
             {"br", decimalNumber(p.at(5))},
             {"i", id}});
    return id;
}

// Arguments by position: id, item, text. The template text sits in the row itself and not in
// params_name, so unlike names it has no language: one text serves all of them.
QJsonValue clWriteItemMemo(Database &db, const QJsonArray &p)
{
    qint64 id = integer(p.at(0));
    const qint64 item = integer(p.at(1));
    clRequireRow(db, "checklist_item", "checklist_item_id", item, "A tétel");
    const QString memo = clRequired(p.at(2), "A megjegyzés", 4000);
    // Here the two cases have a complete statement each, as there are only two columns to keep in
    // step.
    if (id > 0) {
        clRequireRow(db, "checklist_item_memo", "id", id, "A megjegyzés sablon");
        execute(db, QStringLiteral("update checklist_item_memo set checklist_item_id = :c, memo = :m where id = :i"),
                {{"c", item}, {"m", memo}, {"i", id}});
    } else {
        id = clNextId(db, "checklist_item_memo", "id");
        execute(db, QStringLiteral("insert into checklist_item_memo (id, checklist_item_id, memo) values (:i, :c, :m)"),
                {{"i", id}, {"c", item}, {"m", memo}});
    }
    return id;
}

// Before a workbook is loaded again: the items go (marked deleted) with their jobs and
// memo templates, the reasons and preselections are marked deleted until the import
// brings them back, the master data is cleared. A checklist whose copy on a repair order
// already gave jobs to it keeps its definition.
QJsonValue clResetBeforeReimport(Database &db, const QJsonArray &p)
{
    const qint64 checklist = integer(p.at(0));
    clRequireRow(db, "checklist", "checklist_id", checklist, "Az ellenőrző lista");
    // This has to come before the first delete. It looks for a job on a repair order that carries
    // a copy of this checklist and came from a proposal, shown by a filled wkf_checklist_job_id.
    // One such job is enough to refuse the whole reset; copies without one do not prevent it.
    if (!firstRow(db,
                  QStringLiteral("select 1 f from job j join wkf_checklist w on w.wkf_id = j.wkf_id where "
                                 "w.checklist_id = :c and j.wkf_checklist_job_id is not null limit 1"),
                  {{"c", checklist}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Az ellenőrző listából már kerültek munkák munkalapra, nem "
                                           "tölthető be újra."),
                            -20900);
    // The same single value serves all the statements below, so they cannot end up working on
    // different checklists.
    const Binds binds{{"c", checklist}};
    // Jobs and memo templates carry no checklist number, only their item's, so they are found
    // through checklist_item. That lookup takes in items already marked deleted, so leftovers of
    // an earlier load go as well.
    execute(db,
            QStringLiteral("delete from checklist_item_job where checklist_item_id in (select checklist_item_id from "
                           "checklist_item where checklist_id = :c)"),
            binds);
    execute(db,
            QStringLiteral("delete from checklist_item_memo where checklist_item_id in (select checklist_item_id from "
                           "checklist_item where checklist_id = :c)"),
            binds);
    // The items stay as rows because copies made earlier still refer to them;
    // clTabletChecklistDatas, for one, reads other_fcj_allowed from the definition item. New
    // copies and the export skip them by their deleted mark.
    execute(db, QStringLiteral("update checklist_item set deleted = 'y' where checklist_id = :c"), binds);
    // Reasons and preselections are marked so that their ids survive. clImportDenialReason finds a
    // reason by its name, clWritePreselect a preselection by code, year and mileage, and each
    // clears the mark; what the import does not mention stays deleted.
    execute(db, QStringLiteral("update checklist_denial_reason set deleted = 'y' where checklist_id = :c"), binds);
    execute(db, QStringLiteral("update checklist_fcj_preselect set deleted = 'y' where checklist_id = :c"), binds);
    // Master data is stored by key, and a later write replaces only the keys it brings. Without
    // this delete a key dropped from the workbook would keep its old value.
    execute(db, QStringLiteral("delete from checklist_master_data where checklist_id = :c"), binds);
    return QJsonValue();
}

// Builds the document as text in memory: one checklist element, in it an item element for each
// undeleted item in position order, and in each item its jobs. Names are those of language 1,
// whatever language the caller works in.
QString clExportXml(Database &db, qint64 checklist)
{
    // Raises an error for an unknown checklist; without it the caller would get a well-formed but
    // empty document.
    clRequireRow(db, "checklist", "checklist_id", checklist, "Az ellenőrző lista");
    QString out;
    // The writer appends to out as it goes, so the text is complete only after writeEndDocument.
    // It also escapes quotes, ampersands and angle brackets in attribute values, so names can be
    // passed in as they are.
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select c.checklist_id, paramsname('CHECKLIST', 1, c.checklist_id) description, c.brand_id, "
                       "c.sablon_code, c.definition_file_name from checklist c where c.checklist_id = :c"),
        {{"c", checklist}});
    xml.writeStartElement(QStringLiteral("checklist"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(checklist));
    xml.writeAttribute(QStringLiteral("name"), text(head.value(QStringLiteral("description"))));
    xml.writeAttribute(QStringLiteral("brand_id"), text(head.value(QStringLiteral("brand_id"))));
    xml.writeAttribute(QStringLiteral("definition_file"), text(head.value(QStringLiteral("definition_file_name"))));
    // The items are written side by side, not nested under their steps. The link is kept in the
    // attributes: an item's ref_id holds the checklist_item_id of its header.
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select i.checklist_item_id, paramsname('CHECKLIST_ITEM', 1, i.checklist_item_id) "
                               "description, i.header, i.ref_id, i.item_type_id, i.definition_file_ident from "
                               "checklist_item i where i.checklist_id = :c and i.deleted is null order by i.position, "
                               "i.checklist_item_id"),
                {{"c", checklist}})) {
        xml.writeStartElement(QStringLiteral("item"));
        // The loop uses each column name as the attribute name too, so a new attribute needs its
        // column in the select above and its name in this list. A null column is written as an
        // attribute without text, which keeps the same set of attributes on every item.
        for (const char *f : {"checklist_item_id", "description", "header", "ref_id", "item_type_id",
                              "definition_file_ident"})
            xml.writeAttribute(QLatin1String(f), text(item.value(QLatin1String(f))));
        for (const QJsonObject &job :
             select(db,
                    QStringLiteral("select id, name, fcj_node, netto, brutto from checklist_item_job where "
                                   "checklist_item_id = :i order by name, id"),
                    {{"i", item.value(QStringLiteral("checklist_item_id"))}})) {
            xml.writeStartElement(QStringLiteral("job"));
            for (const char *f : {"id", "name", "fcj_node", "netto", "brutto"})
                xml.writeAttribute(QLatin1String(f), text(job.value(QLatin1String(f))));
            // The end calls close the innermost open element, so each has to stay at the level of
            // its start: this one closes the job, the next one the item, the last one the
            // checklist.
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// A repair order's own copy of a checklist: the definition's undeleted items in their
// order, named in the language asked for; one copy per order and checklist.
void clCopyDefinitionItems(Database &db, qint64 id, qint64 checklist, qint64 language);

// Gives the repair order its copy of a checklist and returns the copy's id. All three checks come
// before the insert, and the head row is inserted before the items, which carry its id.
qint64 clGenerateInstance(Database &db, qint64 wkf, qint64 checklist, qint64 language)
{
    clRequireRow(db, "workform", "wkf_id", wkf, "A munkalap");
    clRequireRow(db, "checklist", "checklist_id", checklist, "Az ellenőrző lista");
    // This lookup is what holds the rule of one copy per order and checklist here.
    // WKF_CHECKLIST_DELETE relies on that pair too, as it names a copy by order and checklist and
    // not by its own id.
    if (!firstRow(db, QStringLiteral("select 1 f from wkf_checklist where wkf_id = :w and checklist_id = :c"),
                  {{"w", wkf}, {"c", checklist}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munkalapnak már van ilyen ellenőrző listája."), -20900);
    const qint64 id = clNextId(db, "wkf_checklist", "wkf_checklist_id");
    execute(db,
            QStringLiteral("insert into wkf_checklist (wkf_checklist_id, wkf_id, checklist_id, create_date) values (:i, "
                           ":w, :c, sysdate)"),
            {{"i", id}, {"w", wkf}, {"c", checklist}});
    clCopyDefinitionItems(db, id, checklist, language);
    return id;
}

// The definition's undeleted items (headers first by position) into a copy.
void clCopyDefinitionItems(Database &db, qint64 id, qint64 checklist, qint64 language)
{
    qint64 itemId = clNextId(db, "wkf_checklist_item", "id");
    // Each item is copied by value, name included, so a later rename in the definition does not
    // change existing copies. The name falls back to language 1 where the wanted language has
    // none. ref_id is copied unchanged and so still holds a definition id: within a copy it
    // matches the header row's checklist_item_id, not its id.
    for (const QJsonObject &item :
         select(db,
                QStringLiteral("select i.checklist_item_id, i.position, i.header, i.ref_id, i.item_type_id, "
                               "coalesce(paramsname('CHECKLIST_ITEM', :l, i.checklist_item_id), "
                               "paramsname('CHECKLIST_ITEM', 1, i.checklist_item_id)) name from checklist_item i where "
                               "i.checklist_id = :c and i.deleted is null order by i.position, i.checklist_item_id"),
                {{"c", checklist}, {"l", language}}))
        execute(db,
                QStringLiteral(
                    "insert into wkf_checklist_item (id, wkf_checklist_id, checklist_item_id, position, "
                    "header, ref_id, item_type_id, name) values (:i, :h, :d, :p, :x, :r, :t, :n)"),
                {{"i", itemId++},
                 {"h", id},
                 {"d", item.value(QStringLiteral("checklist_item_id"))},
                 {"p", item.value(QStringLiteral("position"))},
                 {"x", item.value(QStringLiteral("header"))},
                 {"r", item.value(QStringLiteral("ref_id"))},
                 {"t", item.value(QStringLiteral("item_type_id"))},
                 {"n", item.value(QStringLiteral("name"))}});
}

// The procedure form of the generation. It shares its checks with tabletGenerateChecklistItems but
// returns no values, so a caller that needs the id of the new copy has to look it up.
QJsonObject clGenerateWkfChecklist(Database &db, const ProcedureCall &call)
{
    clGenerateInstance(db, integer(call.value("pWKF_ID")), integer(call.value("pCHECKLIST_ID")),
                       clLanguage(call.value("pLANG")));
    return {};
}

// What the tablet shows of a repair order and the checklists it may walk: the vehicle,
// payer and order, every undeleted checklist with the order's copy of it where there is
// one, and the tyre registers (brands, sizes, types).
QJsonObject clTabletBasicDatas(Database &db, qint64 wkf, qint64 language)
{
    // Checked first because the parts below would otherwise hide an unknown order: the vehicle
    // block would have no row, while the checklists and tyre registers would still be filled.
    clRequireRow(db, "workform", "wkf_id", wkf, "A munkalap");
    // The three tyre registers sit in one code table and differ only in the type code, so a single
    // query serves them all. The ids are the ones that clTabletSaveDatas stores and that the tyre
    // search takes as filters.
    const auto tyres = [&db](const char *type) {
        return db.executeQuery(QStringLiteral("select s.statcode_id ID, s.statcode code, s.name description from "
                                              "user_statcode s join statcode_type t on t.statcodetype_id = "
                                              "s.statcodetype_id where t.code = :t order by s.name"),
                               bindList({{"t", QString::fromLatin1(type)}}));
    };
    // Vehicle, brand and payer are joined so that an order without one of them still gives its
    // row. For the checklists the order number stands in the join condition and not in the where
    // clause: a checklist this order has no copy of stays in the list with HAS_VALUES and
    // WKF_CHECKLIST_ID null. Moved to the where clause, the condition would leave only those
    // already copied. Mileage that is not set is sent as 0.
    return QJsonObject{
        {QStringLiteral("BasicDatas"),
         db.executeQuery(
             QStringLiteral(
                 "select upper(coalesce(b.brand, '')) BRAND, c.vin_number VIN_NUMBER, c.first_install_date FIRST_INSTALL_DATE, "
                 "w.cus_memo CUS_MEMO, p.cus_name PAYER_NAME, p.cus_mobil PAYER_MOBIL, w.payer PAYER_CUS_ID, c.modell "
                 "MODELL, c.motor_type MOTORTYPE_DESC, c.lic_plate_num LIC_PLATE_NUM, c.car_valid "
                 "CAR_VALID, c.green_valid GREEN_VALID, c.radio_number RADIO_NUMBER, coalesce(w.km_no, 0) KM_NO, "
                 "c.key_number KEY_NUMBER, c.product_date PRODUCT_DATE, w.wkf_prefix || '/' || w.wkf_year || '/' || "
                 "w.wkf_serial WORKFORM_NUMBER, c.cartype_id CARTYPE_ID, w.benzin FUEL_LEVEL_STR, def_currency() "
                 "def_curr_code from workform w left join car c on c.car_id = w.car_id left join ncar_brand b on "
                 "b.brand_id = c.brand_id left join customer p on p.cus_id = w.payer where w.wkf_id = :w"),
             bindList({{"w", wkf}}))},
        {QStringLiteral("Checklists"),
         db.executeQuery(QStringLiteral("select c.checklist_id ID, paramsname('CHECKLIST', :l, c.checklist_id) "
                                        "DESCRIPTION, case when x.wkf_checklist_id is not null then 'y' end HAS_VALUES, "
                                        "x.wkf_checklist_id WKF_CHECKLIST_ID, c.def def from checklist c left join "
                                        "wkf_checklist x on x.checklist_id = c.checklist_id and x.wkf_id = :w where "
                                        "c.deleted is null order by 2, 1"),
                         bindList({{"w", wkf}, {"l", language}}))},
        {QStringLiteral("TyreBrands"), tyres("TYRE_BRAND")},
        {QStringLiteral("TyreSizes"), tyres("TYRE_SIZE")},
        {QStringLiteral("TyreTypes"), tyres("TYRE_TYPE")}};
}

// Writes the remark and the attachment list of one copy, found by the copy's own id. Both are set
// on every call, so a parameter left empty clears its column.
QJsonObject clUpdateWkfChecklist(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pWKF_CHECKLIST_ID"));
    clRequireRow(db, "wkf_checklist", "wkf_checklist_id", id, "A munkalap ellenőrző listája");
    execute(db,
            QStringLiteral("update wkf_checklist set other_memo = :o, attachment_list = :a where wkf_checklist_id = :i"),
            {{"i", id}, {"o", clNullText(call.value("pOTHER_MEMO"))}, {"a", clNullText(call.value("pATTACHMENT_LIST"))}});
    return {};
}

// Sets just the state and the text of one item. Its number and date values and its proposals are
// left alone; those are written by clTabletSaveItemData.
QJsonObject clUpdateWkfChecklistItem(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pID"));
    clRequireRow(db, "wkf_checklist_item", "id", id, "A munkalap ellenőrző lista tétele");
    execute(db, QStringLiteral("update wkf_checklist_item set checked = :c, text = :t where id = :i"),
            {{"i", id}, {"c", clNullText(call.value("pCHECKED"))}, {"t", clNullText(call.value("pTEXT"))}});
    return {};
}

// Removes a repair order's copy of one checklist. If the order has no such copy, both statements
// match nothing and the call ends without an error.
QJsonObject clDeleteWkfChecklist(Database &db, const ProcedureCall &call)
{
    const Binds binds{{"w", integer(call.value("pWKF_ID"))}, {"c", integer(call.value("pCHECKLIST_ID"))}};
    // Items first: they carry only the copy's id, which is looked up from the head row. With the
    // head gone, this lookup would find nothing and the items would stay behind.
    execute(db,
            QStringLiteral("delete from wkf_checklist_item where wkf_checklist_id in (select wkf_checklist_id from "
                           "wkf_checklist where wkf_id = :w and checklist_id = :c)"),
            binds);
    execute(db, QStringLiteral("delete from wkf_checklist where wkf_id = :w and checklist_id = :c"), binds);
    return {};
}

// A copy's proposals as the tablet lists them, with the decision and its reason.
QJsonObject clTabletJobs(Database &db, qint64 copy, qint64 language)
{
    // The worked-out price sits in a table of its own and is fetched by a subquery, so a proposal
    // without a price row is still listed, with a null price. A proposal with no denial reason
    // likewise gets a null reason name. The order is the item_no given when the item was saved; as
    // each item counts from 1, proposals of different items alternate.
    return db.executeQuery(
        QStringLiteral(
            "select j.wkf_checklist_job_id, j.wkf_checklist_item_id WKF_CHECKLIST_ITEM_ID, j.item_no, "
            "j.job_name, j.text TEXT, j.fcj_code FCJ_CODE, j.netto NETTO, j.brutto BRUTTO, j.realize "
            "REALIZE, j.denial_reason_id DENIAL_REASON_ID, paramsname('CHECKLIST_DENIAL_REASON', :l, "
            "j.denial_reason_id) DENIAL_REASON_NAME, j.contact_date CONTACT_DATE, (select "
            "p.calculated_fcj_price "
            "from wkf_checklist_job_price p where p.wkf_checklist_job_id = j.wkf_checklist_job_id) "
            "CALCULATED_FCJ_PRICE from wkf_checklist_job j where j.wkf_checklist_id = :c order by "
            "j.item_no, j.wkf_checklist_job_id"),
        bindList({{"c", copy}, {"l", language}}));
}

// The pictures the tablet shows instead of its own drawings: the file names (under bmp/)
// the copy's checklist definition names, the empty ones left out.
QJsonObject clTabletPictures(Database &db, qint64 copy)
{
    // The column aliases are the member names in lower case, and the loop below depends on that
    // pairing: BRAND_LOGO is read from brand_logo. A further picture needs a column with such an
    // alias and its name in the loop. A copy that does not exist gives no row and so an empty
    // object.
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select c.pic_brand_logo brand_logo, c.pic_text_logo text_logo, c.pic_steps steps, "
                       "c.pic_body body, c.pic_tyres tyres, c.pic_additional_service additional_service from "
                       "wkf_checklist x join checklist c on c.checklist_id = x.checklist_id where "
                       "x.wkf_checklist_id = :c"),
        {{"c", copy}});
    QJsonObject pictures;
    // A member is inserted only when its file name is not blank, so the tablet can take the
    // absence of a member as the sign to use its own drawing.
    for (const char *member : {"BRAND_LOGO", "TEXT_LOGO", "STEPS", "BODY", "TYRES", "ADDITIONAL_SERVICE"})
        if (const QString name = text(row.value(QLatin1String(member).toString().toLower())).trimmed();
            !name.isEmpty())
            pictures.insert(QLatin1String(member), name);
    return pictures;
}

// Everything the tablet walks of a copy: its header (tyres, the thirteen body zones kept
// a line each, remarks), the steps, all items with whether their job already stands on
// the repair order, the proposals and the denial reasons of the checklist.
QJsonObject clTabletChecklistDatas(Database &db, qint64 copy, qint64 language)
{
    clRequireRow(db, "wkf_checklist", "wkf_checklist_id", copy, "A munkalap ellenőrző listája");
    // body_conditions must stay the last column of this select, because the code below takes the
    // stored text from the last place. New columns go before it. The joined brand may be absent,
    // in which case BRAND_NAME is an empty text and not null.
    QJsonObject head = db.executeQuery(
        QStringLiteral("select x.wkf_checklist_id ID, upper(coalesce(b.brand, '')) BRAND_NAME, x.create_date "
                       "CREATE_DATE, x.tyre_state_fl TYRE_STATE_FL, x.tyre_state_fr TYRE_STATE_FR, x.tyre_state_rl "
                       "TYRE_STATE_RL, x.tyre_state_rr TYRE_STATE_RR, x.tyre_state_spare TYRE_STATE_SPARE, "
                       "x.tyre_brand_id TYRE_BRAND_ID, (select s.name from user_statcode s where s.statcode_id = "
                       "x.tyre_brand_id) TYRE_BRAND_NAME, x.tyre_size_id TYRE_SIZE_ID, x.tyre_size_text "
                       "TYRE_SIZE_TEXT, x.tyre_type_id TYRE_TYPE_ID, (select s.name from user_statcode s where "
                       "s.statcode_id = x.tyre_type_id) TYRE_TYPE_NAME, x.tyre_state_memo TYRE_STATE_MEMO, "
                       "x.store_tyres_flg STORE_TYRES_FLG, x.other_memo OTHER_MEMO, c.definition_file_name "
                       "DEFINITION_FILE_NAME, x.create_date CRE_DATE, x.attachment_list ATTACHMENT_LIST, "
                       "x.body_conditions from "
                       "wkf_checklist x join checklist c on c.checklist_id = x.checklist_id left join ncar_brand b on "
                       "b.brand_id = c.brand_id where x.wkf_checklist_id = :c"),
        bindList({{"c", copy}}));
    // The zones go out as the columns the tablet reads, not as the one stored text.
    QJsonArray columns = head.value(QStringLiteral("cols")).toArray();
    // The index of body_conditions, counted once and used for the columns and the rows alike. The
    // select has 21 columns, so it is 20; with that one taken out and thirteen zones appended, the
    // tablet gets 33.
    const int stored = int(columns.size()) - 1;
    // The stored column's description serves as the pattern for the thirteen new ones, so they
    // keep its other properties; the size is set here and the name changes in the loop.
    QJsonObject zoneColumn = columns.at(stored).toObject();
    zoneColumn.insert(QStringLiteral("size"), 4000);
    columns.removeAt(stored);
    for (int zone = 1; zone <= 13; ++zone) {
        // The number is padded to two digits, giving BODY_CONDITION01 to BODY_CONDITION13.
        zoneColumn.insert(QStringLiteral("name"), QStringLiteral("BODY_CONDITION%1").arg(zone, 2, 10, QLatin1Char('0')));
        columns.append(zoneColumn);
    }
    QJsonArray rows;
    for (const QJsonValue &value : head.value(QStringLiteral("rows")).toArray()) {
        QJsonArray row = value.toArray();
        // Line n of the text is zone n, as clTabletSaveDatas wrote it. A copy whose zones were
        // never saved has no lines, and value() gives an empty text for an index past the end, so
        // the row still gets thirteen entries.
        const QStringList zones = text(row.at(stored)).split(QLatin1Char('\n'));
        // Removed and appended in the same order as the columns above. The tablet matches values
        // to columns by position, so the two have to change together.
        row.removeAt(stored);
        for (int zone = 0; zone < 13; ++zone)
            row.append(zones.value(zone));
        rows.append(row);
    }
    // The arrays taken from head are copies, so the changes above do not reach it until they are
    // put back under the same names.
    head.insert(QStringLiteral("cols"), columns);
    head.insert(QStringLiteral("rows"), rows);
    const Binds binds{{"c", copy}, {"l", language}};
    // Headers and all_items split the copy by the header flag; an item's REF_ID leads to the
    // CHECKLIST_ITEM_ID of its step. The job member counts the repair order's jobs that came from
    // the item's proposals: above 0, clTabletSaveItemData refuses to change the item. Promotions
    // are given for the steps only. The denial reasons are the undeleted ones of this checklist
    // and those kept under checklist 0, which belong to all of them.
    return QJsonObject{
        {QStringLiteral("checklistHeader"), head},
        {QStringLiteral("pictures"), clTabletPictures(db, copy)},
        {QStringLiteral("Headers"),
         db.executeQuery(
             QStringLiteral("select i.checklist_item_id CHECKLIST_ITEM_ID, i.name NAME from "
                            "wkf_checklist_item i where i.wkf_checklist_id = :c and i.header = 'y' order "
                            "by i.position, i.id"),
             bindList(binds))},
        {QStringLiteral("all_items"),
         db.executeQuery(
             QStringLiteral("select i.id ID, i.checklist_item_id CHECKLIST_ITEM_ID, i.ref_id REF_ID, "
                            "i.name NAME, i.item_type_id ITEM_TYPE_ID, i.checked CHECKED, i.number_value "
                            "NUMBER_VALUE, i.string_value STRING_VALUE, i.date_value DATE_VALUE, (select "
                            "count(*) from job j join wkf_checklist_job cj on cj.wkf_checklist_job_id = "
                            "j.wkf_checklist_job_id where cj.wkf_checklist_item_id = i.id) job, "
                            "d.other_fcj_allowed OTHER_FCJ_ALLOWED from wkf_checklist_item i left join "
                            "checklist_item d on d.checklist_item_id = i.checklist_item_id where "
                            "i.wkf_checklist_id = :c and i.header is null order by i.position, i.id"),
             bindList(binds))},
        {QStringLiteral("jobs"), clTabletJobs(db, copy, language)},
        {QStringLiteral("promos"),
         db.executeQuery(
             QStringLiteral("select p.checklist_item_id CHECKLIST_ITEM_ID, p.discount_head_id "
                            "DISCOUNT_HEAD_ID, p.promo_head PROMO_HEAD, p.promo_text PROMO_TEXT, "
                            "p.checklist_promo_pic CHECKLIST_PROMO_PIC from checklist_promo p where "
                            "p.checklist_item_id in (select i.checklist_item_id from wkf_checklist_item i "
                            "where i.wkf_checklist_id = :c and i.header = 'y') order by "
                            "p.checklist_item_id, p.discount_head_id"),
             bindList({{"c", copy}}))},
        {QStringLiteral("denial_reasons"),
         db.executeQuery(
             QStringLiteral("select r.id ID, paramsname('CHECKLIST_DENIAL_REASON', :l, r.id) DESCRIPTION "
                            "from checklist_denial_reason r join wkf_checklist x on x.wkf_checklist_id = :c "
                            "where r.deleted is null and (r.checklist_id = 0 or r.checklist_id = "
                            "x.checklist_id) order by 2"),
             bindList(binds))}};
}

// A proposal's decision: the state, the follow-up date ("yyyy.mm.dd." or empty) and the
// denial reason (0 for none).
void clTabletJobUpdate(Database &db, const QJsonArray &p)
{
    const qint64 id = integer(p.at(0));
    clRequireRow(db, "wkf_checklist_job", "wkf_checklist_job_id", id, "A checklista munkája");
    const QString state = text(p.at(1));
    if (!state.isEmpty() && !QStringLiteral("yndt").contains(state))
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen döntés: %1").arg(state), -20900);
    // This form needs the closing dot: "2024.03.05." is read, "2024.03.05" is not. An empty text
    // also gives an invalid date, so the next check looks at the text too and refuses only when
    // something was sent.
    const QDate date = QDate::fromString(text(p.at(2)), QStringLiteral("yyyy.MM.dd."));
    if (!text(p.at(2)).isEmpty() && !date.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás dátum: %1").arg(text(p.at(2))), -20900);
    // State, date and reason are written together. An empty one is stored as null, so sending an
    // empty state takes an earlier decision back, and its date and reason go unless they are sent
    // again.
    execute(db,
            QStringLiteral("update wkf_checklist_job set realize = :r, contact_date = :d, denial_reason_id = :n "
                           "where wkf_checklist_job_id = :i"),
            {{"i", id},
             {"r", clNullText(p.at(1))},
             {"d", date.isValid() ? QJsonValue(date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QJsonValue()},
             {"n", keyOrNull(p.at(3))}});
}

// One item's outcome: its state ("y", "w", "e" or empty), date ("yyyy.mm.dd." or empty),
// number and text, and all its proposals, which replace the ones it had. An item whose
// job already stands on the repair order is not changed: the order's job points at it.
void clTabletSaveItemData(Database &db, const QJsonArray &p)
{
    const qint64 id = integer(p.at(0));
    // This one read checks that the item exists and also fetches the copy's id, which every new
    // proposal has to carry beside the item's.
    const QJsonObject item = firstRow(
        db, QStringLiteral("select wkf_checklist_id from wkf_checklist_item where id = :i"), {{"i", id}});
    if (item.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20900: A munkalap ellenőrző lista tétele nem található: %1").arg(id), -20900);
    const QString state = text(p.at(1));
    // The length is tested as well as the letter because contains looks for a substring: "yw"
    // occurs in "ywe" and would otherwise pass as a state.
    if (!state.isEmpty() && (state.size() != 1 || !QStringLiteral("ywe").contains(state)))
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen állapot: %1").arg(state), -20900);
    // Used twice for each proposal's date: once in the check loop, where only its error matters,
    // and again when the row is inserted. Empty text gives null; anything else has to have the
    // full form with the closing dot.
    const auto dateOf = [](const QJsonValue &v) {
        const QString t = text(v).trimmed();
        const QDate date = QDate::fromString(t, QStringLiteral("yyyy.MM.dd."));
        if (!t.isEmpty() && !date.isValid())
            throw DatabaseError(QStringLiteral("ORA-20900: Hibás dátum: %1").arg(t), -20900);
        return date.isValid() ? QJsonValue(date.toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
                              : QJsonValue();
    };
    // The job on the repair order refers to a proposal's id, and the save below deletes the item's
    // proposals and makes new ones under new ids. Saving such an item would leave that job
    // pointing at nothing.
    if (!firstRow(
             db,
             QStringLiteral("select 1 f from job j join wkf_checklist_job cj on cj.wkf_checklist_job_id = "
                            "j.wkf_checklist_job_id where cj.wkf_checklist_item_id = :i"),
             {{"i", id}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A tétel már szerepel a munkalapon, nem módosítható."),
                            -20900);
    // The list is the item's complete set of proposals. A value that is not an array turns into an
    // empty list, so leaving it out removes all the proposals the item had.
    const QJsonArray jobs = p.at(5).toArray();
    // Every proposal is checked before the first statement changes anything, so a wrong decision
    // or date in the last one does not cost the item its earlier proposals. The result of dateOf
    // is dropped on purpose here.
    for (const QJsonValue &value : jobs) {
        const QString realize = text(value.toObject().value(QStringLiteral("REALIZE")));
        if (!realize.isEmpty() && (realize.size() != 1 || !QStringLiteral("yndt").contains(realize)))
            throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen döntés: %1").arg(realize), -20900);
        dateOf(value.toObject().value(QStringLiteral("CONTACT_DATE")));
    }
    // An empty number is stored as null, which keeps "not measured" apart from a measured 0.
    const QJsonValue number =
        p.at(3).isNull() || text(p.at(3)).isEmpty() ? QJsonValue() : QJsonValue(decimalNumber(p.at(3)));
    execute(db,
            QStringLiteral("update wkf_checklist_item set checked = :c, date_value = :d, number_value = :n, "
                           "string_value = :s where id = :i"),
            {{"i", id},
             {"c", clNullText(p.at(1))},
             {"d", dateOf(p.at(2))},
             {"n", number},
             {"s", clNullText(p.at(4))}});
    // Prices go first, since they are found through the proposals; with those deleted before them,
    // this lookup would return nothing and the price rows would remain.
    execute(db,
            QStringLiteral("delete from wkf_checklist_job_price where wkf_checklist_job_id in (select "
                           "wkf_checklist_job_id from wkf_checklist_job where wkf_checklist_item_id = :i)"),
            {{"i", id}});
    execute(db, QStringLiteral("delete from wkf_checklist_job where wkf_checklist_item_id = :i"),
            {{"i", id}});
    // Proposals are numbered from 1 in the order they were sent, and clTabletJobs lists them by
    // that number.
    int itemNo = 0;
    for (const QJsonValue &value : jobs) {
        const QJsonObject job = value.toObject();
        const qint64 reason = integer(job.value(QStringLiteral("DENIAL_REASON_ID")));
        // Every save gives the proposals new ids, even those whose content did not change. Ids
        // from an earlier load are therefore out of date after a save, and the caller has to load
        // the proposals again before it calls tabletWkfChecklistJobUpdate.
        const qint64 jobId = clNextId(db, "wkf_checklist_job", "wkf_checklist_job_id");
        // Each proposal gets a price row, with a null price when none was sent. The price is kept
        // as text, as it came, unlike the net and gross amounts, which are converted to numbers.
        execute(
            db,
            QStringLiteral("insert into wkf_checklist_job_price (wkf_checklist_job_id, calculated_fcj_price) "
                           "values (:j, :cp)"),
            {{"j", jobId}, {"cp", clNullText(job.value(QStringLiteral("CALCULATED_FCJ_PRICE")))}});
        // A reason of 0 means none and is stored as null. REALIZE and the date have been through
        // the check loop above, so they cannot raise an error halfway through the list.
        execute(db,
                QStringLiteral(
                    "insert into wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, "
                    "wkf_checklist_item_id, item_no, job_name, text, fcj_code, netto, brutto, realize, "
                    "denial_reason_id, contact_date) values (:j, :c, :i, :no, :n, :t, :f, :ne, :br, :r, "
                    ":dr, :d)"),
                {{"j", jobId},
                 {"c", item.value(QStringLiteral("wkf_checklist_id"))},
                 {"i", id},
                 {"no", ++itemNo},
                 {"n", clNullText(job.value(QStringLiteral("JOB_NAME")))},
                 {"t", clNullText(job.value(QStringLiteral("TEXT")))},
                 {"f", clNullText(job.value(QStringLiteral("FCJ_CODE")))},
                 {"ne", decimalNumber(job.value(QStringLiteral("NETTO")))},
                 {"br", decimalNumber(job.value(QStringLiteral("BRUTTO")))},
                 {"r", clNullText(job.value(QStringLiteral("REALIZE")))},
                 {"dr", reason > 0 ? QJsonValue(reason) : QJsonValue()},
                 {"d", dateOf(job.value(QStringLiteral("CONTACT_DATE")))}});
    }
}

// A copy's items made again from a checklist; refused while the copy has proposals, which
// would lose their items.
void clTabletRegenerateItems(Database &db, const QJsonArray &p)
{
    // Arguments by position: copy, checklist, language. The checklist may be another one than the
    // copy was made from, or the same one when its definition has changed. The copy keeps its id,
    // tyre data and remarks; the states and values entered on its items go with the items.
    const qint64 copy = integer(p.at(0));
    const qint64 checklist = integer(p.at(1));
    clRequireRow(db, "wkf_checklist", "wkf_checklist_id", copy, "A munkalap ellenőrző listája");
    clRequireRow(db, "checklist", "checklist_id", checklist, "Az ellenőrző lista");
    // Asked for the whole copy and not item by item, as all its items are about to be deleted and
    // made again with new ids.
    if (!firstRow(db, QStringLiteral("select 1 f from wkf_checklist_job where wkf_checklist_id = :c"),
                  {{"c", copy}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Előbb törölje a már felvett munkákat!"), -20900);
    execute(db, QStringLiteral("delete from wkf_checklist_item where wkf_checklist_id = :c"), {{"c", copy}});
    // The copy's checklist is switched along with its items, because the brand, the pictures and
    // the denial reasons are looked up through it.
    execute(db, QStringLiteral("update wkf_checklist set checklist_id = :k where wkf_checklist_id = :c"),
            {{"c", copy}, {"k", checklist}});
    clCopyDefinitionItems(db, copy, checklist, clLanguage(p.at(2)));
}

// The rows of a service-menu level as the tablet lists them: the code, its name in the
// language, the menu price (the priced items; gross with 27 % VAT), the fixed price, and
// the fluid codes of the menu that no article stands for.
QString clFcjRowsSql(const QString &where)
{
    // The condition is joined into the text, so where must be written in this code with its values
    // as parameters; the caller binds :l and :car besides those it uses itself. A car type of 0
    // turns the vehicle filter off. Priced items of 10000 net give a menu price of 12700 gross. A
    // fixed price of 8000 with a tax of 2160 gives 10160, and without a fixed price both fixed
    // columns are 0.
    return QStringLiteral(
               "select h.fcj_id, h.code, coalesce(paramsname('FCJ_HEAD', :l, h.fcj_id), h.description) description, "
               "h.code || ' ' || coalesce(paramsname('FCJ_HEAD', :l, h.fcj_id), h.description) full_description, "
               "round(coalesce((select sum(p.netto) from fcj_item_priced p where p.fcj_id = h.fcj_id), 0), 2) "
               "menuprice_ne, round(coalesce((select sum(p.netto) from fcj_item_priced p where p.fcj_id = "
               "h.fcj_id), 0) * 1.27, 2) menuprice_br, coalesce(h.fixed_price, 0) menuprice_fix_ne, case when "
               "coalesce(h.fixed_price, 0) > 0 then h.fixed_price + coalesce(h.tax_value, 0) else 0 end "
               "menuprice_fix_br, coalesce(h.last_level, 'n') last_level, (select group_concat(distinct "
               "i.fluid_code) from fcj_item i where i.fcj_id = h.fcj_id and i.code = 'F' and not exists (select 1 "
               "from fluids f join fluid_article fa on fa.fluid_id = f.fluid_id where f.code = i.fluid_code)) "
               "verify_fcj_fluidcodes, 'n' chk_box from fcj_head h where h.deleted is null and (:car = 0 or h.car_id "
               "is null or h.car_id = :car) and ") +
           where + QStringLiteral(" order by h.code");
}

// Lists one level of the service-menu tree. The condition follows from the node: 0 or less lists
// the top entries, which have no parent; a node with further levels lists its children; a menu
// lists itself. A car type of 0 shows entries for all vehicles.
QJsonObject clFcjLevel(Database &db, qint64 node, qint64 carType, qint64 language)
{
    // The node's own row is read to learn its parent, code and name and whether it is a menu. The
    // top level has no such row, so it keeps an empty object, and leaf below is then false.
    const QJsonObject head = node > 0 ? firstRow(db,
                                                 QStringLiteral("select coalesce(ref_id, 0) ref_id, code, "
                                                                "coalesce(paramsname('FCJ_HEAD', :l, fcj_id), "
                                                                "description) name, last_level from fcj_head where "
                                                                "fcj_id = :n"),
                                                 {{"n", node}, {"l", language}})
                                      : QJsonObject();
    // A menu (a leaf) has no level below: it is listed itself, to be chosen.
    const bool leaf = text(head.value(QStringLiteral("last_level"))) == QLatin1String("y");
    // aktRefNodeID is the parent of the node shown, which gives the tablet the node to ask for
    // when it steps back up. :n is bound in every case, though the condition for the top level
    // does not use it.
    return QJsonObject{
        {QStringLiteral("FCJList"),
         db.executeQuery(clFcjRowsSql(leaf       ? QStringLiteral("h.fcj_id = :n")
                                      : node > 0 ? QStringLiteral("h.ref_id = :n")
                                                 : QStringLiteral("h.ref_id is null")),
                         bindList({{"l", language}, {"car", carType}, {"n", node}}))},
        {QStringLiteral("aktRefNodeID"), integer(head.value(QStringLiteral("ref_id")))},
        {QStringLiteral("aktNodeCode"), text(head.value(QStringLiteral("code")))},
        {QStringLiteral("aktNodeName"), text(head.value(QStringLiteral("name")))}};
}

// The tablet's header in its 31 positional values: the copy's id, other remarks, (an
// unused text), the complaint, tyre type, size, size text and brand, the five
// depths, the tyre remark, the thirteen body zones, (an unused text), the mileage, the
// fuel level and the store-tyres flag. The complaint goes to the repair order, the rest
// to the copy; the body zones are kept as one text, a line per zone.
QJsonValue clTabletSaveDatas(Database &db, const QJsonArray &p)
{
    // The values have no names, so one too many or too few would shift all that follow into wrong
    // columns. The exact count is the only sign of that and is checked before any value is read.
    if (p.size() != 31)
        throw DatabaseError(QStringLiteral("ORA-20900: tabletSaveDatas: 31 values expected, %1 given").arg(p.size()),
                            -20900);
    const qint64 id = integer(p.at(0));
    clRequireRow(db, "wkf_checklist", "wkf_checklist_id", id, "A munkalap ellenőrző listája");
    QStringList zones;
    // Places 14 to 26 are the thirteen zones, front to back as the tablet numbers them. An empty
    // zone is added as well: without its line, every later zone would move up by one when
    // clTabletChecklistDatas splits the text again.
    for (int i = 14; i < 27; ++i)
        zones << text(p.at(i));
    // A depth or mileage left empty is stored as null and not as 0, since 0 would read as a
    // measured value.
    const auto number = [](const QJsonValue &v) { return v.isNull() || text(v).isEmpty() ? QJsonValue() : QJsonValue(decimalNumber(v)); };
    // The whole header is written each time, so an empty value clears what was stored. Places 2
    // and 27 are not read. Tyre type, size and brand are ids from the registers, while the size
    // text is free text kept beside the size id.
    execute(db,
            QStringLiteral("update wkf_checklist set other_memo = :o, tyre_type_id = :tt, tyre_size_id = :ts, "
                           "tyre_size_text = :tsp, tyre_brand_id = :tb, tyre_state_fl = :fl, tyre_state_fr = :fr, "
                           "tyre_state_rl = :rl, tyre_state_rr = :rr, tyre_state_spare = :sp, tyre_state_memo = :tm, "
                           "body_conditions = :bc, km_no = :km, fuel_level_str = :fu, store_tyres_flg = :st where "
                           "wkf_checklist_id = :i"),
            {{"i", id},
             {"o", clNullText(p.at(1))},
             {"tt", keyOrNull(p.at(4))},
             {"ts", keyOrNull(p.at(5))},
             {"tsp", clNullText(p.at(6))},
             {"tb", keyOrNull(p.at(7))},
             {"fl", number(p.at(8))},
             {"fr", number(p.at(9))},
             {"rl", number(p.at(10))},
             {"rr", number(p.at(11))},
             {"sp", number(p.at(12))},
             {"tm", clNullText(p.at(13))},
             {"bc", zones.join(QLatin1Char('\n'))},
             {"km", number(p.at(28))},
             {"fu", clNullText(p.at(29))},
             {"st", clNullText(p.at(30))}});
    // The complaint belongs to the repair order, so the order is found through the copy. This
    // replaces the order's text, also with null when the tablet sends none; clTabletBasicDatas
    // reads the same column as CUS_MEMO.
    execute(db,
            QStringLiteral("update workform set cus_memo = :m where wkf_id = (select wkf_id from wkf_checklist where "
                           "wkf_checklist_id = :i)"),
            {{"i", id}, {"m", clNullText(p.at(3))}});
    return QJsonValue();
}

// Ties the names that clients call to their handlers. The four small helpers below exist so that
// each registration states its kind, and with it the right asked for: reads, definition writes,
// tablet writes and the caller's own jobs. A new call goes through the helper that matches what it
// changes; a call that writes must not be registered with method.
void setupFrontOfficeChecklists(AppServer &server)
{
    // Used here for registering the procedures only. The handlers do not capture it; each works on
    // the Database it is handed with the call.
    Database &db = server.database();
    // The checklist windows' and the tablet's reads.
    const auto method = [&server](const char *name, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, anyUser(AnyUser::Lookup, "reads what the checklist windows and the tablet show"), std::move(f));
    };
    // A write of the definitions asks for the parameters right.
    const auto write = [&server](const char *name, std::function<QJsonValue(Database &, const QJsonArray &)> f) {
        server.registerDbMethod(name, anyRightOf({"service_params", "checklist_administrator"}),
                                [f](Database &d, RpcContext &, const QJsonArray &p) { return f(d, p); });
    };
    // The tablet fills in a repair order's checklist: a change of the repair order.
    const auto tabletWrite = [&server](const char *name, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, anyRightOf({"workform_edit"}), std::move(f));
    };
    // The e-catalogue job the tablet starts is the caller's own.
    const auto ownJob = [&server](const char *name, AppServer::DbRpcHandler f) {
        server.registerDbMethod(name, anyUser(AnyUser::OwnSession, "the caller's own e-catalogue job: its rows are keyed by the session's user"), std::move(f));
    };

    // Insert and update differ only in the flag they pass on. Both go to clChecklistProc, which
    // checks the same two rights itself before it reads a parameter.
    db.registerProcedure(QStringLiteral("INSERT_Checklist"), byData("the checklists' administrator right or the service parameters' right", {"checklist_administrator", "service_params"}),
                         [](Database &d, const ProcedureCall &c) { return clChecklistProc(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_Checklist"), byData("the checklists' administrator right or the service parameters' right", {"checklist_administrator", "service_params"}),
                         [](Database &d, const ProcedureCall &c) { return clChecklistProc(d, c, false); });
    // The procedures on a repair order's copy accept either of two rights, where the tablet's own
    // writes below ask for workform_edit alone.
    db.registerProcedure(QStringLiteral("echeck_pck.WKF_CHECKLIST_GENERATE"), anyRightOf({"workform_edit", "checklist_edit"}), &clGenerateWkfChecklist);
    db.registerProcedure(QStringLiteral("echeck_pck.WKF_CHECKLIST_UPDATE"), anyRightOf({"workform_edit", "checklist_edit"}), &clUpdateWkfChecklist);
    db.registerProcedure(QStringLiteral("echeck_pck.WKF_CHECKLIST_UPDATE_ITEM"), anyRightOf({"workform_edit", "checklist_edit"}), &clUpdateWkfChecklistItem);
    db.registerProcedure(QStringLiteral("WKF_CHECKLIST_DELETE"), anyRightOf({"workform_edit", "checklist_edit"}), &clDeleteWkfChecklist);

    // Arguments: checklist, whether deleted reasons are wanted too, language. Only reasons stored
    // under exactly this checklist are listed, so the common ones under 0 are maintained by asking
    // for checklist 0. Ordering is by the translated name, then by id.
    method("EvhcInterfaceGUI.maintanceLoadChecklistDenialReasons", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select r.id ID, paramsname('CHECKLIST_DENIAL_REASON', :l, r.id) DESCRIPTION, "
                           "paramsmemo('CHECKLIST_DENIAL_REASON', :l, r.id) MEMO, r.checklist_id CHECKLIST_ID, "
                           "r.deleted DELETED from checklist_denial_reason r where r.checklist_id = :c and (:all = 1 "
                           "or r.deleted is null) order by 2, 1"),
            bindList({{"l", clLanguage(p.at(2))}, {"c", integer(p.at(0))}, {"all", isSet(p.at(1)) ? 1 : 0}})));
    });
    // The write and the import are separate calls because their arguments are ordered differently
    // and only the first returns the id.
    write("EvhcInterfaceGUI.maintanceWriteChecklistDenialReason", &clWriteDenialReason);
    write("EvhcInterfaceGUI.maintanceImportChecklistDenialReason", &clImportDenialReason);
    // Arguments: checklist and whether deleted rows are wanted too. The dates are returned in the
    // stored form, which clRegDate accepts when the row is written back.
    method("EvhcInterfaceGUI.maintanceLoadChecklistFCJPreselect", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(d.executeQuery(
            QStringLiteral("select id ID, checklist_id CHECKLIST_ID, fcj_code FCJ_CODE, name NAME, year YEAR, km KM, "
                           "csp CSP, sara SARA, major MAJOR, std STD, \"INT\" \"INT\", reg_from REG_FROM, reg_to REG_TO, "
                           "deleted DELETED from checklist_fcj_preselect where checklist_id = :c and (:all = 1 or "
                           "deleted is null) order by year, km, id"),
            bindList({{"c", integer(p.at(0))}, {"all", isSet(p.at(1)) ? 1 : 0}})));
    });
    // The flag chooses the layout of the arguments: here the row starts with its id and ends with
    // the deleted flag, in the import below it starts with the checklist and has neither.
    write("EvhcInterfaceGUI.maintanceWriteChecklistFCJPreselect",
          [](Database &d, const QJsonArray &p) { return clWritePreselect(d, p, false); });
    write("EvhcInterfaceGUI.maintanceImportChecklistFCJPreselect",
          [](Database &d, const QJsonArray &p) { return clWritePreselect(d, p, true); });
    // Gives the item editor its two choices at once: the steps an item can be put under, which are
    // the ids clWriteItem accepts as a reference, and the item types.
    method("EvhcInterfaceGUI.maintanceLoadHeaders", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject headers = d.executeQuery(
            QStringLiteral("select checklist_item_id ID, paramsname('CHECKLIST_ITEM', :l, checklist_item_id) NAME from "
                           "checklist_item where checklist_id = :c and header = 'y' and deleted is null order by "
                           "position, checklist_item_id"),
            bindList({{"l", clLanguage(p.at(1))}, {"c", integer(p.at(0))}}));
        const QJsonObject types =
            d.executeQuery(QStringLiteral("select id ID, name NAME from checklist_item_type order by id"), QJsonArray());
        return QJsonValue(QJsonObject{{QStringLiteral("headers"), headers}, {QStringLiteral("item_types"), types}});
    });
    // The checklists in use and their items (not the step headers) that a discount may promote.
    method("EvhcInterfaceGUI.maintanceLoadChecklist", [](Database &d, RpcContext &, const QJsonArray &p) {
        // A checklist without a name in the wanted language is listed by its sablon_code, so it
        // can still be chosen.
        return QJsonValue(QJsonObject{
            {QStringLiteral("checklists"),
             d.executeQuery(QStringLiteral("select checklist_id ID, coalesce(paramsname('CHECKLIST', :l, checklist_id), "
                                           "sablon_code) NAME from checklist where deleted is null order by 2, 1"),
                            bindList({{"l", clLanguage(p.at(0))}}))}});
    });
    // Arguments: checklist and language. The null test on header is the counterpart of the 'y'
    // test in maintanceLoadHeaders, so that each undeleted item falls into one of the two lists.
    method("EvhcInterfaceGUI.maintanceLoadChecklistItems", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(QJsonObject{
            {QStringLiteral("checklistItems"),
             d.executeQuery(QStringLiteral("select checklist_item_id ID, paramsname('CHECKLIST_ITEM', :l, "
                                           "checklist_item_id) NAME from checklist_item where checklist_id = :c and "
                                           "header is null and deleted is null order by position, checklist_item_id"),
                            bindList({{"l", clLanguage(p.at(1))}, {"c", integer(p.at(0))}}))}});
    });
    write("EvhcInterfaceGUI.maintanceWriteChecklistItem", &clWriteItem);
    write("EvhcInterfaceGUI.maintanceWriteChecklistItemJob", &clWriteItemJob);
    // Fills in a job's name and prices from a service-menu code. The name is that of language 1,
    // or the menu's own description without one. The gross price is the fixed price plus its tax,
    // so 8000 and 2160 give 10160. If several menus share the code, the one with the lowest id
    // answers; an unknown code gives an empty description and no error.
    method("EvhcInterfaceGUI.maintanceGetFCJDataForItemJob", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select coalesce(paramsname('FCJ_HEAD', 1, fcj_id), description) description, fixed_price "
                           "ne, fixed_price + coalesce(tax_value, 0) br from fcj_head where code = :c order by fcj_id "
                           "limit 1"),
            {{"c", text(p.at(0)).trimmed()}});
        return QJsonValue(QJsonObject{{QStringLiteral("DESCRIPTION"), text(row.value(QStringLiteral("description")))},
                                      {QStringLiteral("PRICE_NE"), decimalNumber(row.value(QStringLiteral("ne")))},
                                      {QStringLiteral("PRICE_BR"), decimalNumber(row.value(QStringLiteral("br")))}});
    });
    write("EvhcInterfaceGUI.maintanceWriteChecklistItemMemo", &clWriteItemMemo);
    // Tells which checklist a definition file belongs to, ignoring letter case. An id of 0 with an
    // empty name means that no checklist uses it. maintanceSaveDefinitionFileName compares names
    // the same way, so the two agree on whether a file is taken.
    method("EvhcInterfaceGUI.maintanceCheckDefinitionFileExists", [](Database &d, RpcContext &, const QJsonArray &p) {
        const QJsonObject row = firstRow(
            d,
            QStringLiteral("select checklist_id, paramsname('CHECKLIST', 1, checklist_id) name from checklist where "
                           "upper(definition_file_name) = upper(:f) order by checklist_id limit 1"),
            {{"f", text(p.at(0)).trimmed()}});
        return QJsonValue(QJsonObject{
            {QStringLiteral("checklist_id"), row.isEmpty() ? 0 : integer(row.value(QStringLiteral("checklist_id")))},
            {QStringLiteral("checklist_name"), text(row.value(QStringLiteral("name")))}});
    });
    write("EvhcInterfaceGUI.maintanceResetChecklistDatasBeforeReimport", &clResetBeforeReimport);
    // Stores one key and value of a checklist. The key is required and at most 100 characters, the
    // value may be empty and is then null. "insert or replace" overwrites a row only where a
    // unique key of the table is hit, so a second write of the same key depends on that key to
    // replace the first.
    write("EvhcInterfaceGUI.maintanceWriteChecklistMasterData", [](Database &d, const QJsonArray &p) {
        const qint64 checklist = integer(p.at(0));
        clRequireRow(d, "checklist", "checklist_id", checklist, "Az ellenőrző lista");
        execute(d,
                QStringLiteral("insert or replace into checklist_master_data (checklist_id, key, value) values (:c, "
                               ":k, :v)"),
                {{"c", checklist}, {"k", clRequired(p.at(1), "A kulcs", 100)}, {"v", clNullText(p.at(2))}});
        return QJsonValue();
    });
    write("EvhcInterfaceGUI.maintanceSaveDefinitionFileName", [](Database &d, const QJsonArray &p) {
        const qint64 checklist = integer(p.at(0));
        clRequireRow(d, "checklist", "checklist_id", checklist, "Az ellenőrző lista");
        const QString name = clDefinitionFileName(p.at(1));
        // A definition file belongs to one checklist at most. The checklist itself is left out of
        // the search, so saving its present name again, or the same name in other letter case, is
        // accepted.
        if (!firstRow(d,
                      QStringLiteral("select 1 f from checklist where upper(definition_file_name) = upper(:f) and "
                                     "checklist_id <> :c"),
                      {{"f", name}, {"c", checklist}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A fájl már egy másik ellenőrző listához tartozik."), -20900);
        execute(d, QStringLiteral("update checklist set definition_file_name = :f where checklist_id = :c"),
                {{"f", name}, {"c", checklist}});
        return QJsonValue();
    });
    // The service-menu tree level by level (a node code finds its node on the first
    // load), the codes an e-catalogue answer listed, and the parts and hours of a code.
    method("EvhcInterfaceGUI.tabletLoadFCJNode", [](Database &d, RpcContext &, const QJsonArray &p) {
        // Arguments read: car type at 1, node at 2, node code at 3, language at 4. A code that is
        // given takes precedence over the node number; of several undeleted nodes with that code
        // the lowest id is used.
        qint64 node = integer(p.at(2));
        const QString code = text(p.at(3)).trimmed();
        if (!code.isEmpty())
            node = integer(firstRow(d, QStringLiteral("select fcj_id from fcj_head where code = :c and deleted is null "
                                                      "order by fcj_id limit 1"),
                                    {{"c", code}})
                               .value(QStringLiteral("fcj_id")));
        return QJsonValue(clFcjLevel(d, node, integer(p.at(1)), clLanguage(p.at(4))));
    });
    method("EvhcInterfaceGUI.tabletLoadFCJ8Codes", [](Database &d, RpcContext &, const QJsonArray &p) {
        QJsonArray codes;
        // Semicolons, commas and white space all separate, in any number, so "A1; B2,C3" gives the
        // three codes A1, B2 and C3 and a trailing separator adds no empty one.
        for (const QString &c : text(p.at(0)).split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts))
            codes.append(c);
        // The codes are bound one by one through a JSON list, never spliced.
        const QString list = QString::fromUtf8(QJsonDocument(codes).toJson(QJsonDocument::Compact));
        // json_each turns the bound list into one row per code, so a single parameter serves any
        // number of codes. An empty text gives an empty list and no rows. The answer has the
        // members clFcjLevel returns, with parent 0 and no code, so the tablet can show it as it
        // shows a level of the tree.
        return QJsonValue(QJsonObject{
            {QStringLiteral("FCJList"),
             d.executeQuery(clFcjRowsSql(QStringLiteral("h.code in (select value from json_each(:codes))")),
                            bindList({{"l", clLanguage(p.at(3))}, {"car", integer(p.at(2))}, {"codes", list}}))},
            {QStringLiteral("aktRefNodeID"), 0},
            {QStringLiteral("aktNodeCode"), QString()},
            {QStringLiteral("aktNodeName"), QStringLiteral("eCAT")}});
    });
    method("EvhcInterfaceGUI.tabletLoadFCJDatas", [](Database &d, RpcContext &, const QJsonArray &p) {
        const Binds binds{{"c", text(p.at(0)).trimmed()}};
        // Working time is kept as menu lines of code 'L' with the hours as their quantity. A menu
        // without such lines adds up to 0 and not to null.
        const QJsonObject hours = firstRow(
            d,
            QStringLiteral("select coalesce(sum(i.quantity), 0) h from fcj_item i join fcj_head h on h.fcj_id = "
                           "i.fcj_id where h.code = :c and i.code = 'L'"),
            binds);
        // Parts are the lines of code 'P' and 'F', in the menu's order. A part is named by its
        // article, a fluid by the fluid register, and either falls back to the line's own text.
        // Stock of a fluid is that of its article with the lowest priority number. The hours go
        // out as text with two decimals and a point, so 1.5 becomes "1.50".
        return QJsonValue(QJsonObject{
            {QStringLiteral("parts"),
             d.executeQuery(
                 QStringLiteral("select coalesce(i.partnumber, i.fluid_code) code, coalesce(a.art_name, "
                                "f.description, i.description) artname, i.quantity, coalesce(freestore(coalesce(a.art_id, "
                                "(select fa.art_id from fluid_article fa where fa.fluid_id = f.fluid_id order by "
                                "coalesce(fa.priority, 0) limit 1))), 0) freestore from fcj_item i join fcj_head h on "
                                "h.fcj_id = i.fcj_id left join article a on a.art_number = i.partnumber left join "
                                "fluids f on f.code = i.fluid_code where h.code = :c and i.code in ('P', 'F') order by "
                                "i.item_no"),
                 bindList(binds))},
            {QStringLiteral("hours"), QString::number(decimalNumber(hours.value(QStringLiteral("h"))), 'f', 2)}});
    });
    // The possible jobs of an item as the tablet offers them, named by their service-menu
    // code where they have one.
    method("EvhcInterfaceGUI.tabletLoadItemJobs", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The menu is looked up by code with a subquery limited to one row, so a code that occurs
        // twice does not list the job twice. Names are in language 1, and a job without a matching
        // menu shows its own name.
        return QJsonValue(QJsonObject{
            {QStringLiteral("jobs"),
             d.executeQuery(QStringLiteral("select j.id, j.fcj_node, coalesce((select coalesce(paramsname('FCJ_HEAD', "
                                           "1, f.fcj_id), f.description) from fcj_head f where f.code = j.fcj_node "
                                           "order by f.fcj_id limit 1), j.name) name, 'n' chk_box from "
                                           "checklist_item_job j where j.checklist_item_id = :i order by 3, 1"),
                            bindList({{"i", integer(p.at(0))}}))}});
    });
    // The regular-service menus a vehicle is due for, from the preselections: numbers are
    // the checklist (0: every checklist of the brand), the service year, the mileage and the
    // brand; texts are the first registration ("yyyy.mm.dd.") and the kinds CSP, SARA,
    // Major, Std and Int ("y" asks for the kind, empty leaves it open). A year, mileage or
    // registration bound the row leaves open (or the caller does not give) does not narrow.
    method("EvhcInterfaceGUI.tabletLoadPreselectRevisionFCJ", [](Database &d, RpcContext &, const QJsonArray &p) {
        // Converted first, so a malformed registration date is refused before the search. Without
        // a date the value is null and the registration bounds are not looked at.
        const QJsonValue registered = clRegDate(p.at(4));
        // Maps kind 0 to 4 to the arguments at 5 to 9. Only "y" in either case asks for a kind,
        // which is stricter than clFlag: here an "n" leaves the kind open.
        const auto asked = [&p](int i) {
            return text(p.at(5 + i)).trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        };
        // All conditions have to hold together. Asked for year 3, a row with year 3 or with no
        // year matches and one with year 2 does not; mileage works alike and has to be equal, not
        // merely reached. Registration bounds include their own day. Several kinds asked for
        // narrow further: with CSP and Major both "y", a row needs both marks.
        return QJsonValue(QJsonObject{
            {QStringLiteral("jobs"),
             d.executeQuery(
                 QStringLiteral("select s.id, s.fcj_code fcj_node, coalesce(nullif(s.name, ''), (select "
                                "coalesce(paramsname('FCJ_HEAD', 1, f.fcj_id), f.description) from fcj_head f where "
                                "f.code = s.fcj_code order by f.fcj_id limit 1), s.fcj_code) name, 'n' chk_box from "
                                "checklist_fcj_preselect s join checklist c on c.checklist_id = s.checklist_id where "
                                "s.deleted is null and c.deleted is null and (s.checklist_id = :c or (:c = 0 and "
                                "c.brand_id = :b)) and (:y = 0 or coalesce(s.year, 0) = 0 or s.year = :y) and (:k = 0 "
                                "or coalesce(s.km, 0) = 0 or s.km = :k) and (:r is null or ((s.reg_from is null or "
                                "s.reg_from <= :r) and (s.reg_to is null or s.reg_to >= :r)))") +
                     QStringLiteral(" and (:f0 = 0 or s.csp = 'y') and (:f1 = 0 or s.sara = 'y') and (:f2 = 0 or "
                                    "s.major = 'y') and (:f3 = 0 or s.std = 'y') and (:f4 = 0 or s.\"INT\" = 'y') "
                                    "order by 3, 1"),
                 bindList({{"c", integer(p.at(0))},
                           {"y", integer(p.at(1))},
                           {"k", integer(p.at(2))},
                           {"b", integer(p.at(3))},
                           {"r", registered},
                           {"f0", asked(0)},
                           {"f1", asked(1)},
                           {"f2", asked(2)},
                           {"f3", asked(3)},
                           {"f4", asked(4)}}))}});
    });
    // The e-catalogue's answer for a vehicle: what the stand-in's table holds for the VIN,
    // code 100 for a VIN it does not know; a code-0 answer without a list gives the job's
    // own code.
    method("EvhcInterfaceGUI.tabletLoadFCJCodesFromECAT", [](Database &d, RpcContext &, const QJsonArray &p) {
        // Trimmed and put in upper case before the lookup; the job started by
        // tabletLoadFCJCodesFromECATById stores its VIN in the same form.
        const QString vin = text(p.at(0)).trimmed().toUpper();
        const QJsonObject row =
            firstRow(d, QStringLiteral("select error_code, error_message, fcj_list from fo_ecat_answer where vin = :v"),
                     {{"v", vin}});
        // An unknown VIN is an ordinary answer with its own code, not an exception, so the tablet
        // can show the message.
        if (row.isEmpty())
            return QJsonValue(QJsonObject{{QStringLiteral("errorCode"), 100},
                                          {QStringLiteral("errorMessage"), QStringLiteral("VIN is invalid/not found")},
                                          {QStringLiteral("FCJList"), QString()}});
        const qint64 code = integer(row.value(QStringLiteral("error_code")));
        QString list = text(row.value(QStringLiteral("fcj_list")));
        // Only an answer without an error falls back to the code at place 1. The check on the code
        // is repeated when the result is put together, so an error never comes with a list.
        if (code == 0 && list.isEmpty())
            list = text(p.at(1)).trimmed();
        return QJsonValue(QJsonObject{{QStringLiteral("errorCode"), code},
                                      {QStringLiteral("errorMessage"), text(row.value(QStringLiteral("error_message")))},
                                      {QStringLiteral("FCJList"), code == 0 ? list : QString()}});
    });
    method("EvhcInterfaceGUI.tabletLoadBasicDatas", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(clTabletBasicDatas(d, integer(p.at(0)), clLanguage(p.at(1))));
    });
    // Returns the id of the new copy, which the tablet needs for all its later calls on it.
    tabletWrite("EvhcInterfaceGUI.tabletGenerateChecklistItems", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(clGenerateInstance(d, integer(p.at(0)), integer(p.at(1)), clLanguage(p.at(2))));
    });
    method("EvhcInterfaceGUI.tabletLoadChecklistDatas", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(clTabletChecklistDatas(d, integer(p.at(0)), clLanguage(p.at(1))));
    });
    // The language is fixed to 1 here, as this call does not take one; it affects the names of the
    // denial reasons only. The full load passes the caller's language to the same function.
    method("EvhcInterfaceGUI.tabletLoadChecklistJobs", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(clTabletJobs(d, integer(p.at(0)), 1));
    });
    // The helper function returns nothing, so the handler answers with null; a refusal reaches the
    // caller as the error it raised. The two calls below do the same.
    tabletWrite("EvhcInterfaceGUI.tabletWkfChecklistJobUpdate", [](Database &d, RpcContext &, const QJsonArray &p) {
        clTabletJobUpdate(d, p);
        return QJsonValue();
    });
    tabletWrite("EvhcInterfaceGUI.tabletSaveItemData", [](Database &d, RpcContext &, const QJsonArray &p) {
        clTabletSaveItemData(d, p);
        return QJsonValue();
    });
    tabletWrite("EvhcInterfaceGUI.tabletReGenerateChecklistItems",
           [](Database &d, RpcContext &, const QJsonArray &p) {
               clTabletRegenerateItems(d, p);
               return QJsonValue();
           });
    // The e-catalogue's codes of an item are loaded by a background job of the caller; the
    // stand-in's job has finished when it is handed out (its answer is the VIN's row).
    ownJob("EvhcInterfaceGUI.tabletLoadFCJCodesFromECATById", [](Database &d, RpcContext &ctx,
                                                                 const QJsonArray &p) {
        const qint64 number = clNextId(d, "fo_ecat_job", "ecat_job_id");
        // The job id handed out is a random text and not the running number, which stays the key
        // of the row.
        const QString jobId = QStringLiteral("ecat-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Two rows describe the job and share its id: this one keeps what was asked, the VIN and
        // the item, and the server_job row after it keeps whose job it is and how far it has come.
        execute(
            d,
            QStringLiteral(
                "insert into fo_ecat_job (ecat_job_id, job_id, vin, checklist_item_id) values (:n, "
                ":j, :v, :i)"),
            {{"n", number}, {"j", jobId}, {"v", text(p.at(0)).trimmed().toUpper()}, {"i", integer(p.at(1))}});
        // The user comes from the session and not from the arguments, so a job cannot be entered
        // under another user. The list of states has one entry and the position is 0, so the job
        // already stands at "finished".
        execute(d,
                QStringLiteral(
                    "insert into server_job (job_id, user_id, states, state_pos, result, created) values "
                    "(:j, :u, '[\"finished\"]', 0, '[null]', sysdate)"),
                {{"j", jobId}, {"u", ctx.session.userId}});
        // The id is returned as the only element of an array, not as a plain text.
        return QJsonValue(QJsonArray{jobId});
    });
    ownJob("EvhcInterfaceGUI.tabletDeleteWkfChecklistFCJCodes",
           [](Database &d, RpcContext &ctx, const QJsonArray &p) {
               const QString jobId = text(p.at(0));
               // The condition on server_job limits the delete to the caller's own jobs. An id
               // that is unknown or belongs to another user removes nothing and is not reported.
               // The server_job row itself stays.
               execute(d,
                       QStringLiteral(
                           "delete from fo_ecat_job where job_id = :j and exists (select 1 from server_job s "
                           "where s.job_id = :j and s.user_id = :u)"),
                       {{"j", jobId}, {"u", ctx.session.userId}});
               return QJsonValue();
           });
    tabletWrite("EvhcInterfaceGUI.tabletSaveDatas",
           [](Database &d, RpcContext &, const QJsonArray &p) { return clTabletSaveDatas(d, p); });
    method("EvhcInterface.exportChecklistToXML", [](Database &d, RpcContext &, const QJsonArray &p) {
        return QJsonValue(clExportXml(d, integer(p.at(0))));
    });
    // The tyres on stock of a size (brand and type narrow it when given), with the free
    // quantity and the list price.
    method("EvhcInterfaceGUI.tabletTyresSearch", [](Database &d, RpcContext &, const QJsonArray &p) {
        // The size at place 2 is required, while brand at 1 and type at 3 are left out of the
        // search when they are 0. Each is tested with its own exists, as an article carries its
        // codes as separate rows, and joining them would repeat the article. The free quantity is
        // shown, not filtered on, so an article with 0 is listed too. The price is the latest one
        // without an end date, or 0 if there is none.
        const QJsonObject tyres = d.executeQuery(
            QStringLiteral("select a.art_id id, a.art_number, a.art_name, coalesce(freestore(a.art_id), 0) "
                           "freestore, coalesce((select sp.price from sell_price sp "
                           "where sp.art_id = a.art_id and sp.valid_to is null order by sp.valid_from desc limit 1), 0) "
                           "brutto_disc, 'n' chk_box from article a where exists (select 1 from article_statcode x "
                           "where x.art_id = a.art_id and x.statcode_id = :s) and (:b = 0 or exists (select 1 from "
                           "article_statcode x where x.art_id = a.art_id and x.statcode_id = :b)) and (:t = 0 or "
                           "exists (select 1 from article_statcode x where x.art_id = a.art_id and x.statcode_id = "
                           ":t)) order by a.art_number"),
            bindList({{"s", integer(p.at(2))}, {"b", integer(p.at(1))}, {"t", integer(p.at(3))}}));
        return QJsonValue(QJsonObject{{QStringLiteral("tyres"), tyres}});
    });
}

} // namespace

// Nothing else here calls the setup function: this object passes its address, with the area's
// name, to the registration when the program's static objects are built. Without it the calls
// above would not be registered.
const AreaRegistration frontOfficeChecklistsArea("frontoffice_checklists", &setupFrontOfficeChecklists);

} // namespace qiro::server
