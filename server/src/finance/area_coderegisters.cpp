// The writers of the cash, bank and store code registers: cost centres (with their merge),
// payment types (with the general merge), move types' booking settings, internal cost
// centres, and the module close dates with their history. The registers' rules are
// checked here as their windows check them, so that a write by another way keeps them.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Checks the values of a register write or merge before changing any row, and stops at the first
// broken rule by throwing a DatabaseError through one shared refusal helper. Inserts and updates
// of a register share one function told apart by a flag; cost centres, payment types and internal
// cost centres then hand the call to writeMasterData, while move types and both merges run their
// own SQL inside a savepoint. The merges share one routine that finds referring tables from the
// schema. The setup function at the end ties each function to its procedure name and required
// rights, and the last object passes that setup on to the server.
[[noreturn]] void crRefuse(int code, const QString &message)
{
    // The code carries its own minus sign, so -20001 gives a text starting "ORA-20001: ". The
    // message is filled in last, so a percent mark inside it is not taken for a placeholder.
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// A zero or negative language becomes 1, the language whose name crMoveTypeUpdate also copies into
// the move type's own row.
qint64 crLanguage(const ProcedureCall &call)
{
    const qint64 lang = integer(call.value("plang"));
    return lang > 0 ? lang : 1;
}

// Another record of the table with this name in the language (upper-cased comparison).
bool crNameTaken(Database &db, const QString &tableId, qint64 lang, const QString &name, qint64 ownId)
{
    // The table key is compared exactly, so callers must pass it as stored, in capitals. An update
    // passes its own id and may therefore keep its name; an insert passes 0. The same name in
    // another language does not count as taken.
    return !firstRow(db,
                     QStringLiteral("select record_id from params_name where table_id = :t and lang_id = :l and "
                                    "upper(description) = upper(:n) and record_id <> :id"),
                     {{"t", tableId}, {"l", lang}, {"n", name.trimmed()}, {"id", ownId}})
                .isEmpty();
}

// The call with its parameters renamed (the window's names to the table's columns).
ProcedureCall crRenamed(const ProcedureCall &call, const QList<QPair<QString, QString>> &names)
{
    // Works on a copy, so the caller's call keeps its names. The pairs are tried in order on the
    // name as it stands by then, so with a to b followed by b to c, a parameter a would end up as
    // c.
    ProcedureCall out = call;
    for (ProcedureParam &p : out.params)
        for (const auto &[from, to] : names)
            if (p.name.compare(from, Qt::CaseInsensitive) == 0)
                p.name = to;
    return out;
}

// The name and the code a coded register's write must have: both filled, the code within its
// length and taken by no other row of the table (deleted ones too, in any letter case).
QString crNameAndCode(Database &db, const ProcedureCall &call, int maxLength, const QString &table,
                      const QString &key, const QString &codeColumn, qint64 id)
{
    // The value is trimmed before the test, so a name of spaces only is refused like an empty one.
    if (text(call.value("pdescription")).trimmed().isEmpty())
        crRefuse(-20001, QStringLiteral("A megnevezés kötelező"));
    // The length and the duplicate test both use the trimmed code: with a limit of 3, " ab1 "
    // counts as three characters and passes.
    const QString code = text(call.value("pcode")).trimmed();
    if (code.isEmpty())
        crRefuse(-20001, QStringLiteral("A kód kötelező"));
    if (code.size() > maxLength)
        crRefuse(-20001, QStringLiteral("A kód legfeljebb %1 karakter").arg(maxLength));
    // The table and its columns are this file's own names, never the caller's.
    if (!firstRow(db,
                  QStringLiteral("select 1 x from %1 where upper(%2) = upper(:c) and %3 <> :id")
                      .arg(table, codeColumn, key),
                  {{"c", code}, {"id", id}})
             .isEmpty())
        crRefuse(-20001, QStringLiteral("A kód már létezik!"));
    // Returns the trimmed code in the caller's letter case; a register that wants capitals has to
    // convert it itself.
    return code;
}

QJsonObject crCostcoverWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // An insert has no record yet, so it checks with id 0 and ignores a pid in the call.
    const qint64 id = insert ? 0 : integer(call.value("pid"));
    const QString code = crNameAndCode(db, call, 12, QStringLiteral("costcover"), QStringLiteral("costcover_id"),
                                       QStringLiteral("costcover_code"), id);
    if (integer(call.value("pagazat_id")) <= 0)
        crRefuse(-20001, QStringLiteral("Az ágazat kötelező"));
    if (integer(call.value("psite_id")) <= 0)
        crRefuse(-20001, QStringLiteral("A telephely kötelező"));
    // These rules compare the call with an existing record, so they apply to updates only.
    if (!insert) {
        if (integer(call.value("pref_id")) == id)
            crRefuse(-20001, QStringLiteral("A költséghely nem lehet önmaga felettese"));
        // The stored row decides whether the centre has a system code, not the call, so a caller
        // cannot lift the rule by sending different values.
        const QJsonObject old = firstRow(
            db, QStringLiteral("select zentho_code, agazat_id, site_id from costcover where costcover_id = :id"),
            {{"id", id}});
        if (old.isEmpty())
            crRefuse(-20001, QStringLiteral("Nincs ilyen költséghely: %1").arg(id));
        // A cost centre with a system code keeps its sector and site.
        if (isSet(old.value(QStringLiteral("zentho_code"))) &&
            (integer(old.value(QStringLiteral("agazat_id"))) != integer(call.value("pagazat_id")) ||
             integer(old.value(QStringLiteral("site_id"))) != integer(call.value("psite_id"))))
            crRefuse(-20001, QStringLiteral("Rendszerkódos költséghely ágazata és telephelye nem változtatható"));
    }
    // Reached only when no check has thrown, so a refused call writes nothing.
    return db.writeMasterData(call, insert, QStringLiteral("costcover"));
}

// Repoints every reference of the column from the old record to the new one (the tables
// that hold such a column, the record's own table left out).
void crRepoint(Database &db, const QString &ownTable, const QString &column, qint64 oldId, qint64 newId)
{
    // The list is read in full before the first update. Views are left out by the type test, and
    // hidden = 0 leaves out generated columns, which SQLite refuses to update. A table added later
    // takes part in merges by itself, provided it uses the same column name; a reference under
    // another name must be moved by the caller.
    const QList<QJsonObject> tables = select(
        db, QStringLiteral("select m.name from sqlite_master m where m.type = 'table' and lower(m.name) <> lower(:t) "
                           "and exists (select 1 from pragma_table_xinfo(m.name) c where lower(c.name) = lower(:c) "
                           "and c.hidden = 0)"),
        {{"t", ownTable}, {"c", column}});
    for (const QJsonObject &t : tables) {
        const QString table = text(t.value(QStringLiteral("name")));
        // Names come from the schema itself, quoted as identifiers.
        const auto quoted = [](QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
        // SQL parameters can stand only for values, so the table and column go into the text as
        // quoted identifiers while the two ids are bound.
        execute(db,
                QStringLiteral("update %1 set %2 = :n where %2 = :o").arg(quoted(table), quoted(column)),
                {{"n", newId}, {"o", oldId}});
    }
}

// Joins one cost centre into another: the references move to the target and the source row stays,
// marked as deleted.
QJsonObject crCostcoverMerge(Database &db, const ProcedureCall &call)
{
    // pNEW_ID is the record that survives, pOLD_ID the one given up; swapping them would retire
    // the wrong centre.
    const qint64 target = integer(call.value("pNEW_ID")), source = integer(call.value("pOLD_ID"));
    if (target <= 0 || source <= 0 || target == source)
        crRefuse(-20900, QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
    const QString sql =
        QStringLiteral("select zentho_code, zentho_code_flag, deleted from costcover where costcover_id = :id");
    const QJsonObject src = firstRow(db, sql, {{"id", source}});
    const QJsonObject dst = firstRow(db, sql, {{"id", target}});
    if (src.isEmpty() || dst.isEmpty())
        crRefuse(-20900, QStringLiteral("Nincs ilyen költséghely"));
    // The source may not carry the flag at all, and if it has a system code the target must have
    // the same one. A source with code A can go into a target with code A, but not into one with B
    // or with none. The target's own flag does not matter.
    if (isSet(src.value(QStringLiteral("zentho_code_flag"))) ||
        (isSet(src.value(QStringLiteral("zentho_code"))) &&
         text(src.value(QStringLiteral("zentho_code"))) != text(dst.value(QStringLiteral("zentho_code")))))
        crRefuse(-20900, QStringLiteral("Alapértelmezett rekord nem vezethető össze!"));
    // The steps belong in one savepoint, since a merge stopped halfway would leave references
    // split between the two records.
    inSavepoint(db, QStringLiteral("costcover_merge"), [&] {
        crRepoint(db, QStringLiteral("costcover"), QStringLiteral("costcover_id"), source, target);
        // Child centres point to their parent through ref_id in costcover itself, which crRepoint
        // skips, so they are moved here.
        execute(db, QStringLiteral("update costcover set ref_id = :n where ref_id = :o"),
                {{"n", target}, {"o", source}});
        // The row is kept, so its code stays taken: crNameAndCode counts deleted rows too.
        execute(db, QStringLiteral("update costcover set deleted = 'y' where costcover_id = :o"), {{"o", source}});
    });
    return {};
}

// The registers whose records the general merge may join, each with its key column.
const QList<QPair<QString, QString>> crMergeable = {{QStringLiteral("paytype"), QStringLiteral("paytype_id")}};

QJsonObject crMergeGeneral(Database &db, const ProcedureCall &call)
{
    // Lower-casing lets "PAYTYPE" with "PAYTYPE_ID" match the listed pair, which is written in
    // small letters.
    const QString table = text(call.value("ptable_name")).trimmed().toLower();
    const QString column = text(call.value("pcolumn_name")).trimmed().toLower();
    // Table and column must match as a pair. This test has to stay ahead of the statements below,
    // because both names come from the caller and are put into the SQL text.
    if (!crMergeable.contains({table, column}))
        crRefuse(-20900, QStringLiteral("Ez a törzs nem vezethető össze: %1.%2").arg(table, column));
    const qint64 source = integer(call.value("pold_id")), target = integer(call.value("pnew_id"));
    if (source <= 0 || target <= 0 || source == target)
        crRefuse(-20900, QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
    const QString exists = QStringLiteral("select 1 x from %1 where %2 = :id").arg(table, column);
    // Both records must exist before anything moves, otherwise references could be pointed at a
    // missing row.
    if (firstRow(db, exists, {{"id", source}}).isEmpty() || firstRow(db, exists, {{"id", target}}).isEmpty())
        crRefuse(-20900, QStringLiteral("Nincs ilyen rekord"));
    inSavepoint(db, QStringLiteral("merge_general"), [&] {
        crRepoint(db, table, column, source, target);
        execute(db, QStringLiteral("update %1 set deleted = 'y' where %2 = :o").arg(table, column), {{"o", source}});
        // Names are removed only when the caller asks with y or Y, and then in every language. The
        // table key is upper-cased on both sides because the local name is in small letters. Once
        // gone, the name no longer blocks another record in crNameTaken.
        if (text(call.value("pprocess_paramsname")).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0)
            execute(db, QStringLiteral("delete from params_name where upper(table_id) = upper(:t) and record_id = :o"),
                    {{"t", table}, {"o", source}});
    });
    return {};
}

QJsonObject crPaytypeWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 id = insert ? 0 : integer(call.value("pid"));
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        crRefuse(-20001, QStringLiteral("A megnevezés kötelező"));
    const qint64 kind = integer(call.value("pptype_type"));
    // Both ends are allowed: 1 and 3 pass, 0 and 4 are refused.
    if (kind < 1 || kind > 3)
        crRefuse(-20001, QStringLiteral("A fizetési mód fajtája 1, 2 vagy 3"));
    // Days from 0 to 99999 inclusive are accepted.
    const qint64 deadline = integer(call.value("pdef_deadline"));
    if (deadline < 0 || deadline > 99999)
        crRefuse(-20001, QStringLiteral("Az alap határidő 0 és 99999 nap között lehet"));
    // Passing the record's own id lets an update that leaves the name unchanged go through.
    if (crNameTaken(db, QStringLiteral("PAYTYPE"), crLanguage(call), name, id))
        crRefuse(-20001, QStringLiteral("Ez a megnevezés már létezik!"));
    return db.writeMasterData(call, insert, QStringLiteral("paytype"));
}

// The move types the register keeps: every fixed one but 3 and 6.
bool crListedMoveType(qint64 id)
{
    // So 2, 7 and 22 pass, while 3, 6, 0 and 23 are refused.
    return id == 1 || id == 2 || id == 4 || id == 5 || (id >= 7 && id <= 22);
}

// Changes existing move types only; no insert is registered for them. The booking keys go to
// movetype, the name and memo to params_name for the call's language.
QJsonObject crMoveTypeUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    if (!crListedMoveType(id) ||
        firstRow(db, QStringLiteral("select 1 x from movetype where movetype_id = :id"), {{"id", id}}).isEmpty())
        crRefuse(-20001, QStringLiteral("Nincs ilyen mozgásnem: %1").arg(id));
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        crRefuse(-20001, QStringLiteral("A megnevezés kötelező"));
    const qint64 lang = crLanguage(call);
    if (crNameTaken(db, QStringLiteral("MOVETYPES"), lang, name, id))
        crRefuse(-20001, QStringLiteral("Ez a megnevezés már létezik!"));
    inSavepoint(db, QStringLiteral("movetypes_update"), [&] {
        // All five keys are set on every call, so a caller must also send the ones it wants to
        // keep. The row's own description follows only language 1: a call in language 2 leaves it
        // alone and changes just the params_name row.
        execute(db,
                QStringLiteral("update movetype set costcover_id = :cc, inv_booking_code = :ib, inv_1_booking_code = "
                               ":ib1, stock_booking_code = :sb, intv_booking_code = :vb, description = case when "
                               ":l = 1 then :n else description end where movetype_id = :id"),
                {{"cc", keyOrNull(call.value("pcostcover_id"))},
                 {"ib", keyOrNull(call.value("pibookid"))},
                 {"ib1", keyOrNull(call.value("pibookid_1"))},
                 {"sb", keyOrNull(call.value("psbookid"))},
                 {"vb", keyOrNull(call.value("pintvbookid"))},
                 {"l", lang},
                 {"n", name},
                 {"id", id}});
        // Delete followed by insert leaves one row for this language whether or not there was one
        // before; in the reverse order the new row would be deleted too. Names in other languages
        // stay.
        execute(db,
                QStringLiteral("delete from params_name where table_id = 'MOVETYPES' and lang_id = :l and "
                               "record_id = :id"),
                {{"l", lang}, {"id", id}});
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, record_guid, description, "
                               "memo) values ('MOVETYPES', :l, :id, null, :n, :m)"),
                {{"l", lang}, {"id", id}, {"n", name}, {"m", call.value("pmemo")}});
    });
    return {};
}

QJsonObject crInternalCostcoverWrite(Database &db, const ProcedureCall &call, bool insert)
{
    const qint64 id = insert ? 0 : integer(call.value("pid"));
    const QString code = crNameAndCode(db, call, 3, QStringLiteral("belso_kts"), QStringLiteral("b_kts_id"),
                                       QStringLiteral("b_kts_code"), id);
    // Only the code parameter is renamed, to match the column b_kts_code; the other parameters go
    // on unchanged.
    ProcedureCall renamed = crRenamed(call, {{QStringLiteral("pcode"), QStringLiteral("pb_kts_code")}});
    // Puts the trimmed, upper-cased code in place of what the caller sent, so " ab1 " is written
    // as "AB1". The exact name comparison is enough because crRenamed has just set this spelling,
    // whatever letter case the call used.
    for (ProcedureParam &p : renamed.params)
        if (p.name == QLatin1String("pb_kts_code"))
            p.value = code.toUpper();
    return db.writeMasterData(renamed, insert, QStringLiteral("belso_kts"));
}

void setupCodeRegisters(AppServer &server)
{
    Database &db = server.database();
    // The lambdas fix the insert flag, so the procedure name alone decides whether a call creates
    // or changes a record.
    db.registerProcedure(QStringLiteral("INSERT_COSTCOVER"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return crCostcoverWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_COSTCOVER"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return crCostcoverWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("CONCATENATE_COSTCOVER"), declaredWrites(), &crCostcoverMerge);
    db.registerProcedure(QStringLiteral("INSERT_PAYTYPE"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return crPaytypeWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_PAYTYPE"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return crPaytypeWrite(d, c, false); });
    db.registerProcedure(QStringLiteral("merge_general"), declaredWrites(), &crMergeGeneral);
    db.registerProcedure(QStringLiteral("UPDATE_MOVETYPES"), declaredWrites(), &crMoveTypeUpdate);
    db.registerProcedure(QStringLiteral("INSERT_B_KTS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return crInternalCostcoverWrite(d, c, true); });
    db.registerProcedure(QStringLiteral("UPDATE_B_KTS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &c) { return crInternalCostcoverWrite(d, c, false); });
    // The handler keeps a reference to the server's database, which must therefore live as long as
    // the method can be called.
    server.registerMethod(QStringLiteral("acc_document.get_closedate_modlog"), declaredWrites(),
                          [&db](RpcContext &, const QJsonArray &p) {
                              // A call without parameters gets an empty object, so reading the
                              // type below does not index into an empty array.
                              const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
                              // Newest change first, with log_id deciding between entries of the
                              // same time. The left join keeps log rows whose type has no entry in
                              // acc_close_type; their closetype is null.
                              return QJsonValue(db.executeQuery(
                                  QStringLiteral("select l.type, t.name closetype, l.c_date, l.username, "
                                                 "l.last_mode_d from acc_module_close_date_log l left join "
                                                 "acc_close_type t on t.type = l.type where l.type = :t order by "
                                                 "l.last_mode_d desc, l.log_id desc"),
                                  bindList({{"t", integer(memberOf(doc, QStringLiteral("pdate_type")))}})));
                          });
    const RightNeed costcovers{{QStringLiteral("costcovers")}};
    // Also guards merge_general, which fits while paytype is the only table in crMergeable.
    // Another register added there would come under these same rights.
    const RightNeed payTypes{{QStringLiteral("cus_params"), QStringLiteral("cus_params_view")}};
    // Each name registered above has an entry here, in the same spelling; a newly registered one
    // needs its own.
    requireRightsFor(db, {{"INSERT_COSTCOVER", costcovers},
                          {"UPDATE_COSTCOVER", costcovers},
                          {"CONCATENATE_COSTCOVER", costcovers},
                          {"INSERT_PAYTYPE", payTypes},
                          {"UPDATE_PAYTYPE", payTypes},
                          {"merge_general", payTypes},
                          {"UPDATE_MOVETYPES", {{QStringLiteral("movetypes_edit")}}},
                          {"INSERT_B_KTS", {{QStringLiteral("internal_costcovers")}}},
                          {"UPDATE_B_KTS", {{QStringLiteral("internal_costcovers")}}},
                          {"acc_document.get_closedate_modlog",
                           {{QStringLiteral("close_dates_view"), QStringLiteral("close_dates")}}}});
}

} // namespace

// Constructed during static initialisation with a pointer to the setup function, which nothing
// here calls directly.
const AreaRegistration codeRegistersArea("financecoderegisters", &setupCodeRegisters);

} // namespace qiro::server
