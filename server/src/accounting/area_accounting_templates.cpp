// The posting templates: heads and rows with their names per language, the debit and
// credit items of a row, logical deletion and restoring, and the change logs every write
// appends to. Only a live accounting user writes; the clerk named as the changer is the
// caller, whatever the call says. get_fkvid_likely finds the live account of a number.

#include "accountingclerk.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// Writes posting templates on three levels: a head, its rows and the items of a row. A write first
// checks the clerk and its arguments, then on insert creates a bare record under a fresh key, and
// lets one update statement shared by insert and update fill in the rest. Names of heads and rows
// live apart in params_name, one per language. The log step comes last because it copies what the
// tables then hold, not what the call sent. Deleting only flips a flag, and a refusal leaves by
// exception.
[[noreturn]] void refuseTemplate(const ProcedureCall &call, const QString &why)
{
    throw DatabaseError(QStringLiteral("ORA-20001: %1: %2").arg(call.name, why), -20001);
}

// A plang of zero or below falls back to language 1, so 0 gives 1 while 2 stays 2.
qint64 languageOf(const ProcedureCall &call)
{
    const qint64 lang = integer(call.value("plang"));
    return lang > 0 ? lang : 1;
}

// Deleting before inserting leaves one name per table, language and record, so the same call
// serves new and changed records. Names in other languages stay. The table text must match the
// literal the log queries look for, 'KONTIR_FEJ' or 'KONTIR_SOR'.
void setName(Database &db, const char *table, qint64 id, qint64 lang, const QString &name)
{
    execute(db, QStringLiteral("delete from params_name where table_id = :t and lang_id = :l and record_id = :i"),
            {{"t", QString::fromLatin1(table)}, {"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values (:t, :l, :i, :n)"),
            {{"t", QString::fromLatin1(table)}, {"l", lang}, {"i", id}, {"n", name}});
}

// Reads the stored head back, so it has to run after the update and after setName. The logged name
// is the one with the lowest lang_id: with names in languages 1 and 2 it is that of 1, even when 2
// was just written. An id without a record logs nothing.
void logHead(Database &db, qint64 id)
{
    execute(db,
            QStringLiteral("insert into kontir_fej_log (eid, megnevezes, torolt, kezelo, ut_mod_dat) select f.id, "
                           "(select p.description from params_name p where p.table_id = 'KONTIR_FEJ' and p.record_id = "
                           "f.id order by p.lang_id limit 1), f.torolt, f.kezelo, f.ut_mod_dat from kontir_fej f where "
                           "f.id = :i"),
            {{"i", id}});
}

// Follows the same pattern as logHead and keeps the head id and the site too, so a row's move to
// another head shows in the log.
void logRow(Database &db, qint64 id)
{
    execute(db,
            QStringLiteral("insert into kontir_sor_log (id, fej_id, megnevezes, telep, torolt, kezelo, ut_mod_dat) "
                           "select s.id, s.fej_id, (select p.description from params_name p where p.table_id = "
                           "'KONTIR_SOR' and p.record_id = s.id order by p.lang_id limit 1), s.telep, s.torolt, "
                           "s.kezelo, s.ut_mod_dat from kontir_sor s where s.id = :i"),
            {{"i", id}});
}

// Needs no name lookup, since items get no entry in params_name.
void logItem(Database &db, qint64 id)
{
    execute(db,
            QStringLiteral("insert into kontir_torzs_log (id, fej_id, sor_id, t_k, dim1_kont_fkv_szam, torolt, kezelo, "
                           "ut_mod_dat) select id, fej_id, sor_id, t_k, dim1_kont_fkv_szam, torolt, kezelo, ut_mod_dat "
                           "from kontir_torzs where id = :i"),
            {{"i", id}});
}

// A name of spaces only counts as empty. refuseTemplate throws, so the return is reached only with
// a trimmed, non-empty name.
QString requiredName(const ProcedureCall &call, const char *param)
{
    const QString name = text(call.value(param)).trimmed();
    if (name.isEmpty())
        refuseTemplate(call, QStringLiteral("the name is empty"));
    return name;
}

QJsonObject writeTemplateHead(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 clerk = requireLiveClerk(db, call);
    const QString name = requiredName(call, "pMegnevezes");
    qint64 id = integer(call.value("pId"));
    // On insert the key from nextKey replaces whatever pId the call carried; on update the head
    // must already exist.
    if (insert) {
        id = nextKey(db, "KONTIR_FEJ", "id");
        execute(db, QStringLiteral("insert into kontir_fej (id, torolt) values (:i, 'N')"), {{"i", id}});
    } else if (firstRow(db, QStringLiteral("select 1 x from kontir_fej where id = :i"), {{"i", id}}).isEmpty()) {
        refuseTemplate(call, QStringLiteral("no template %1").arg(id));
    }
    // Runs for both paths, so the clerk and the time are set in one place and are in the record
    // before logHead copies it.
    execute(db, QStringLiteral("update kontir_fej set kezelo = :u, ut_mod_dat = :d where id = :i"),
            {{"i", id}, {"u", clerk}, {"d", ServerNowText()}});
    setName(db, "KONTIR_FEJ", id, languageOf(call), name);
    logHead(db, id);
    // Only an insert reports a key, as the caller of an update already has it.
    return insert ? QJsonObject{{QStringLiteral("fid"), id}} : QJsonObject();
}

// 'Y' deletes, 'N' restores; the record stays either way.
QString deletionFlag(const ProcedureCall &call)
{
    // Trimmed and upper-cased before the test, so " y " is accepted as Y.
    const QString ch = text(call.value("ch")).trimmed().toUpper();
    if (ch != QLatin1String("Y") && ch != QLatin1String("N"))
        refuseTemplate(call, QStringLiteral("ch is Y or N"));
    return ch;
}

// Marks the head alone; the flags of its rows and items are not touched.
QJsonObject deleteTemplateHead(Database &db, const ProcedureCall &call)
{
    const qint64 clerk = requireLiveClerk(db, call);
    const qint64 id = integer(call.value("pid"));
    // deletionFlag is evaluated while the bindings are built, so a bad ch throws before the
    // statement runs.
    execute(db, QStringLiteral("update kontir_fej set torolt = :c, kezelo = :u, ut_mod_dat = :d where id = :i"),
            {{"i", id}, {"c", deletionFlag(call)}, {"u", clerk}, {"d", ServerNowText()}});
    logHead(db, id);
    return {};
}

QJsonObject writeTemplateRow(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 clerk = requireLiveClerk(db, call);
    // The head is checked on update as well, because the update below writes fej_id and can hang
    // the row under another head.
    const qint64 head = integer(call.value("pfejid"));
    if (firstRow(db, QStringLiteral("select 1 x from kontir_fej where id = :i"), {{"i", head}}).isEmpty())
        refuseTemplate(call, QStringLiteral("no template %1").arg(head));
    qint64 id = integer(call.value("pid"));
    if (insert) {
        id = nextKey(db, "KONTIR_SOR", "id");
        execute(db, QStringLiteral("insert into kontir_sor (id, fej_id, torolt) values (:i, :h, 'N')"),
                {{"i", id}, {"h", head}});
    }
    // A blank ptelep is stored as null, not as empty text; any other value goes in as it was sent.
    execute(db,
            QStringLiteral("update kontir_sor set fej_id = :h, telep = :t, kezelo = :u, ut_mod_dat = :d where id = :i"),
            {{"i", id},
             {"h", head},
             {"t", text(call.value("ptelep")).trimmed().isEmpty() ? QJsonValue() : call.value("ptelep")},
             {"u", clerk},
             {"d", ServerNowText()}});
    // Unlike a head's name, a row's may be empty: requiredName is not used here.
    setName(db, "KONTIR_SOR", id, languageOf(call), text(call.value("pmegnevezes")));
    logRow(db, id);
    return insert ? QJsonObject{{QStringLiteral("fID"), id}} : QJsonObject();
}

QJsonObject deleteTemplateRow(Database &db, const ProcedureCall &call)
{
    const qint64 clerk = requireLiveClerk(db, call);
    const qint64 id = integer(call.value("pid"));
    // Read before the update, so a wrong ch changes nothing and logs nothing.
    const QString ch = deletionFlag(call);
    execute(db, QStringLiteral("update kontir_sor set torolt = :c, kezelo = :u, ut_mod_dat = :d where id = :i"),
            {{"i", id}, {"c", ch}, {"u", clerk}, {"d", ServerNowText()}});
    logRow(db, id);
    return {};
}

QJsonObject writeTemplateItem(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 clerk = requireLiveClerk(db, call);
    // Compared after trimming and upper-casing, and the normalised letter is what gets stored: "t"
    // is written as T.
    const QString side = text(call.value("pt_k")).trimmed().toUpper();
    if (side != QLatin1String("T") && side != QLatin1String("K"))
        refuseTemplate(call, QStringLiteral("pt_k is T or K"));
    const qint64 row = integer(call.value("psorid"));
    if (firstRow(db, QStringLiteral("select 1 x from kontir_sor where id = :i"), {{"i", row}}).isEmpty())
        refuseTemplate(call, QStringLiteral("no template row %1").arg(row));
    qint64 id = integer(call.value("pid"));
    if (insert) {
        id = nextKey(db, "KONTIR_TORZS", "id");
        execute(db, QStringLiteral("insert into kontir_torzs (id, sor_id, t_k, torolt) values (:i, :r, :s, 'N')"),
                {{"i", id}, {"r", row}, {"s", side}});
    }
    // An unset pszazalek becomes 100, on update too: an item at 40 goes to 100 unless the call
    // sends 40 again.
    execute(db,
            QStringLiteral("update kontir_torzs set sor_id = :r, fej_id = :h, t_k = :s, szazalek = :p, kezelo = :u, "
                           "ut_mod_dat = :d where id = :i"),
            {{"i", id},
             {"r", row},
             {"h", call.value("pfejid")},
             {"s", side},
             {"p", isSet(call.value("pszazalek")) ? call.value("pszazalek") : QJsonValue(100)},
             {"u", clerk},
             {"d", ServerNowText()}});
    logItem(db, id);
    return insert ? QJsonObject{{QStringLiteral("fID"), id}} : QJsonObject();
}

// get_fkvid_likely(number, date): the live account of the number in the date's year, else
// in the latest year that holds it; null when no year does.
void likelyAccount(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The CASE sorts the date's year first and the rest by year downwards. With live accounts in
    // 2021, 2023 and 2024, a date in 2023 finds 2023 and one in 2022 finds 2024. The date text
    // must begin with its four-digit year. A null fkv_torolt counts as live.
    scalarResult(ctx,
                 "SELECT fkv_id FROM fokonyvi_karton WHERE fkv_szamlaszam = ?1 AND nvl(fkv_torolt, 'N') = 'N' "
                 "ORDER BY CASE WHEN fkv_ervenyessegiev = CAST(substr(?2, 1, 4) AS INTEGER) THEN 0 ELSE 1 END, "
                 "fkv_ervenyessegiev DESC LIMIT 1",
                 {argText(v[0]), argText(v[1])});
}

void setupPostingTemplates(AppServer &server)
{
    Database &db = server.database();
    // The count of 2 lets likelyAccount read v[0] and v[1] unchecked, as SQLite turns away calls
    // with another number of arguments. It isn't flagged deterministic, since its result depends
    // on table contents.
    registerSqlFunction(db.handle(), "GET_FKVID_LIKELY", 2, SQLITE_UTF8, nullptr, likelyAccount);
    // Insert and update share one function, and the lambda fixes which of them it is. The text
    // only words the rule; the check is the requireLiveClerk call that opens each write function,
    // so a new procedure needs it too.
    db.registerProcedure(QStringLiteral("KONFEJ_INS"), byData("the caller is a live accounting clerk"),
                         [](Database &d, const ProcedureCall &c) { return writeTemplateHead(d, c, true); });
    db.registerProcedure(QStringLiteral("KONTIR_FEJ_UPD"), byData("the caller is a live accounting clerk"),
                         [](Database &d, const ProcedureCall &c) { return writeTemplateHead(d, c, false); });
    db.registerProcedure(QStringLiteral("KONTIR_FEJ_DEL"), byData("the caller is a live accounting clerk"), &deleteTemplateHead);
    db.registerProcedure(QStringLiteral("KONSOR_INS"), byData("the caller is a live accounting clerk"),
                         [](Database &d, const ProcedureCall &c) { return writeTemplateRow(d, c, true); });
    db.registerProcedure(QStringLiteral("KONTIR_SOR_UPD"), byData("the caller is a live accounting clerk"),
                         [](Database &d, const ProcedureCall &c) { return writeTemplateRow(d, c, false); });
    db.registerProcedure(QStringLiteral("KONTIR_SOR_DEL"), byData("the caller is a live accounting clerk"), &deleteTemplateRow);
    db.registerProcedure(QStringLiteral("KONTET_INS"), byData("the caller is a live accounting clerk"),
                         [](Database &d, const ProcedureCall &c) { return writeTemplateItem(d, c, true); });
    db.registerProcedure(QStringLiteral("KONTIR_TET_UPD"), byData("the caller is a live accounting clerk"),
                         [](Database &d, const ProcedureCall &c) { return writeTemplateItem(d, c, false); });
}

// Constructed during static initialisation, this passes on the setup function, which nothing else
// here calls.
const AreaRegistration postingTemplatesArea("accounting_posting_templates", &setupPostingTemplates);

} // namespace

} // namespace qiro::server
