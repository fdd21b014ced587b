// The fixed-asset register's server side: the value functions its queries sum over an
// asset's movements (gross, accumulated and annual depreciation by value kind, discard
// date, current key) and the writers of the asset head (save, delete and restore). Every
// writer needs the register's edit right.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "ledgerlines.h"
#include "servererror.h"
#include "statementfunctions.h"

#include <QDate>
#include <QHash>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace qiro::server {

namespace {

// Blank or all-space text becomes null; other text is passed on untrimmed, so its outer spaces are
// kept. Callers rely on the null: the date checks refuse it with isNull, and updateChosenAssets
// lets coalesce keep the stored column for it.
QJsonValue assetText(const ProcedureCall &call, const char *name)
{
    const QString value = text(call.value(name));
    return value.trimmed().isEmpty() ? QJsonValue() : QJsonValue(value);
}

// A parameter that is not set is stored as 0, never as null. There is no check on sign or decimals
// here; amounts that need one go through assetMoney.
QJsonValue assetNumber(const ProcedureCall &call, const char *name)
{
    return isSet(call.value(name)) ? QJsonValue(decimalNumber(call.value(name))) : QJsonValue(0);
}

// A value of the card: a finite number in the books' decimals. One left out is 0; a
// movement's own value and gross, when sent, are numbers.
QJsonValue assetMoney(const ProcedureCall &call, const char *name, bool required = false)
{
    // The label handed over joins the procedure's name and the parameter's, so a refusal can say
    // which value was wrong. The required flag takes effect only when the call carries the
    // parameter: for one left out, find gives null and the flag becomes false.
    return QJsonValue(checkedMoney(call.value(name), call.name + QLatin1Char(' ') + QLatin1String(name),
                                   MoneySign::Any, 2, required && call.find(QLatin1String(name)) != nullptr));
}

// A movement row keeps the card's values after it; the value of a kind ("A" accounting,
// "T" tax, "K" consolidated) it contributes is the difference to the movement before it.
QString assetAfterColumn(const char *alias, const char *accounting, const char *tax, const char *consolidated)
{
    // Builds a CASE over the kind bound as ?2, for the row alias given ("f" for the movement, "p"
    // for the one before it). The kind may come in either case. Another letter matches no branch
    // and gives null, which the nvl in the surrounding statement turns into 0.
    return QStringLiteral("case upper(?2) when 'A' then %1.%2 when 'T' then %1.%3 when 'K' then %1.%4 end")
        .arg(QLatin1String(alias), QLatin1String(accounting), QLatin1String(tax), QLatin1String(consolidated));
}

// Builds the statement behind te_brutto and te_halmecs. Rows that keep 1000, 1500 and 1200 in id
// order contribute 1000, 500 and -300, so a plain sum over the asset's movements gives 1200, the
// value after the last one.
QString assetContribution(const QString &after, const QString &before, const char *dayParam)
{
    // The movement before is the asset's nearest smaller id, not the nearest earlier date; the
    // first movement has none and contributes its whole value. A movement dated after the given
    // day contributes 0 rather than no row, so the sum around it stays a number. All three pieces
    // are put in by one arg call, so the text of one is not searched for the place of another.
    return QStringLiteral("select case when %3 is null or f.datumig <= %3 then nvl(%1, 0) - nvl((select %2 from "
                          "targyi_forg p where p.targyi_id = f.targyi_id and p.id < f.id order by p.id desc limit 1), "
                          "0) else 0 end from targyi_forg f where f.id = ?1")
        .arg(after, before, QLatin1String(dayParam));
}

// te_evesecs is not built from assetContribution: it reads the row's own depreciation columns,
// where no difference to the row before is needed, and compares the year with the first four
// characters of datumig. te_out_date finds no row for a movement whose kind has another gross sign
// than '0'. tekulcs_id orders the keys by start and then by id, the same order saveAssetKey and
// deleteAssetKey use to decide which key is the last, so the three have to be changed together.
void registerValueFunctions(Database &db)
{
    // te_brutto(movement, day): the gross the movement adds up to the day (every day when none).
    RegisterStatementFunction(db, "TE_BRUTTO", {1, 2},
                              assetContribution(QStringLiteral("f.brutto"), QStringLiteral("p.brutto"), "?2"));
    // te_halmecs(movement, kind[, day]): the accumulated depreciation of the kind it adds.
    RegisterStatementFunction(
        db, "TE_HALMECS", {2, 3},
        assetContribution(assetAfterColumn("f", "halmertekcsokk", "thalmertekcsokk", "konsz_halm_ecs"),
                          assetAfterColumn("p", "halmertekcsokk", "thalmertekcsokk", "konsz_halm_ecs"), "?3"));
    // te_evesecs(movement, kind, year[, day]): its own depreciation of the kind when it falls in that year.
    RegisterStatementFunction(db, "TE_EVESECS", {3, 4},
                              QStringLiteral("select case when cast(substr(f.datumig, 1, 4) as integer) = "
                                             "cast(?3 as integer) and (?4 is null or f.datumig <= ?4) then "
                                             "nvl(%1, 0) else 0 end from targyi_forg f where f.id = ?1")
                                  .arg(assetAfterColumn("f", "ertekcsokk", "tertekcsokk", "konsz_ecs")));
    // te_out_date(movement): its day when its kind zeroes the gross (a disposal).
    RegisterStatementFunction(db, "TE_OUT_DATE", {1},
                              QStringLiteral("select f.datumig from targyi_forg f join targyi_mozg m on m.id = "
                                             "f.mozgaskod where f.id = ?1 and m.brutto = '0'"));
    // tekulcs_id(asset): the key row valid last.
    RegisterStatementFunction(db, "TEKULCS_ID", {1},
                              QStringLiteral("select id from targyi_kulcsok where targyi_id = ?1 order by mikortol "
                                             "desc, id desc limit 1"));
}

// Looks at the real movements alone; rows of the trial table targyi_forg_p do not keep an asset
// from being deleted.
bool assetHasMovements(Database &db, qint64 asset)
{
    return !select(db, QStringLiteral("select 1 x from targyi_forg where targyi_id = :i limit 1"), {{"i", asset}})
                .isEmpty();
}

// Checks existence and not the torolve status, which is what lets deleteOrRestoreAsset find a
// deleted asset to restore it. Writers call it first because an update by an unknown id would
// match no row and still look like a success.
void requireAsset(Database &db, qint64 id)
{
    if (select(db, QStringLiteral("select 1 x from targyi_eszk where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20504: Nincs ilyen tárgyi eszköz: %1").arg(id), -20504);
}

// TARGYI_FELIRAS_FEJ: the asset head as the card sends it; a new asset when pid is empty.
QJsonObject saveAssetHead(Database &db, const ProcedureCall &call)
{
    // Both texts are trimmed before they are checked and stored, so an identifier of spaces counts
    // as empty and outer spaces do not use up any of its eight characters.
    const QString identifier = text(call.value("pazonosito")).trimmed();
    const QString name = text(call.value("pmegnevezes")).trimmed();
    if (identifier.isEmpty() || identifier.size() > 8)
        throw DatabaseError(QStringLiteral("ORA-20501: Hibás azonosító: %1").arg(identifier), -20501);
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20502: A megnevezés üres."), -20502);
    // The group is mandatory and has to exist: postAssetMovements takes the ledger accounts of a
    // movement from the asset's group.
    const QJsonValue group = keyOrNull(call.value("pcsoport"));
    if (group.isNull() ||
        select(db, QStringLiteral("select 1 x from targyi_eszk_csop where id = :g"), {{"g", group}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20503: Nincs ilyen csoport."), -20503);
    // A pid that is not set and a pid of 0 both mean a new asset. Any other value must be an
    // existing id, so a save never creates an asset under an id the caller chose.
    qint64 id = isSet(call.value("pid")) ? integer(call.value("pid")) : 0;
    if (id != 0 && select(db, QStringLiteral("select 1 x from targyi_eszk where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20504: Nincs ilyen tárgyi eszköz: %1").arg(id), -20504);
    // The comparison leaves out the asset itself, so saving a card with its identifier unchanged
    // passes. For a new asset id is still 0 here, and the identifier is compared with every stored
    // one. The refusal takes the form of a unique constraint error, with Oracle's code 1 for it.
    if (!select(db, QStringLiteral("select 1 x from targyi_eszk where azonosito = :a and id <> :i"),
                {{"a", identifier}, {"i", id}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-00001: unique constraint violated (TARGYI_ESZK %1)").arg(identifier),
                            1);
    const bool insert = id == 0;
    // A new asset gets a bare row first, in status 6 (live), and then runs through the same update
    // as an existing one. A column of the card is therefore listed in one statement only, and the
    // update leaves torolve alone.
    if (insert) {
        id = nextKey(db, "targyi_eszk", "id");
        execute(db, QStringLiteral("insert into targyi_eszk (id, azonosito, megnevezes, torolve) values (:i, :a, :n, 6)"),
                {{"i", id}, {"a", identifier}, {"n", name}});
    }
    // A blank frequency is stored as null, while a 0 that was typed in stays 0.
    const QJsonValue frequency =
        text(call.value("pkarb_gyak_n")).trimmed().isEmpty() ? QJsonValue() : QJsonValue(integer(call.value("pkarb_gyak_n")));
    // A worker id of 0 means that nobody was chosen and is stored as null.
    const QJsonValue worker = integer(call.value("pdolgozo")) != 0 ? keyOrNull(call.value("pdolgozo")) : QJsonValue();
    // Nearly every column is overwritten with what the card sent, so a text left out is emptied
    // and a number left out becomes 0. The exception is ut_ecs, the day the asset is depreciated
    // up to: a blank one keeps the stored day. The two flags tart_ert and fejl_tart become "N" for
    // anything but "I", and fkv_szam and agazat are cleared on each save.
    execute(db,
            QStringLiteral(
                "update targyi_eszk set azonosito = :a, megnevezes = :n, koltseghely = :ktg, ksh_id = :ksh, "
                "csoport = :g, mennyiseg = :q, egysegar = :up, ebrutto = :eb, brutto = :b, maradvert = :mv, "
                "netto = :nt, tnetto = :tn, konsz_netto = :kn, konsz_halm_ecs = :kh, konsz_eves_ecs = :ke, "
                "megjegyzes = :m, fkv_szam = null, dolgozo = :w, evesecs = :ee, halmecs = :he, tevesecs = :te, "
                "thalmecs = :th, leltszam = :ls, leltdat = :ld, bszamla_id = :bs, itj_bto = :it, gyari_szam = :gs, "
                "gyart_orsz = :go, gyarto_nev = :gn, tart_ert = :tart, fejl_tart = :ft, gyart_dat = :gd, "
                "uzhely_dat = :ud, garancia_v = :gv, szall_dat = :sd, szallito = :sz, eszamla_id = :es, "
                "kezelo = :k, ukarb_dat = :uk, karb_gyak_n = :kg, telep = :tp, agazat = null, fejl_tartertek = "
                ":fe, fejl_tarttol = :ftt, fejl_tartig = :fti, ut_ecs = coalesce(:ue, ut_ecs), rendeles = :r, "
                "project = :p, prefix = :px, prefix_num = :pn, ut_mod_dat = sysdate where id = :i"),
            {{"a", identifier},
             {"n", name},
             {"ktg", assetText(call, "pgazdalkodo")},
             {"ksh", keyOrNull(call.value("pksh"))},
             {"g", group},
             {"q", assetNumber(call, "pmennyiseg")},
             {"up", assetNumber(call, "pegysegar")},
             {"eb", assetNumber(call, "pebrutto")},
             {"b", assetMoney(call, "pbrutto")},
             {"mv", assetNumber(call, "pmaradvert")},
             {"nt", assetMoney(call, "pnetto")},
             {"tn", assetMoney(call, "ptnetto")},
             {"kn", assetMoney(call, "pkonsz_netto")},
             {"kh", assetMoney(call, "pkonsz_halm_ecs")},
             {"ke", assetMoney(call, "pkonsz_eves_ecs")},
             {"m", assetText(call, "pmegjegyzes")},
             {"w", worker},
             {"ee", assetNumber(call, "pevesecs")},
             {"he", assetNumber(call, "phalmecs")},
             {"te", assetNumber(call, "ptevesecs")},
             {"th", assetNumber(call, "pthalmecs")},
             {"ls", assetText(call, "pleltszam")},
             {"ld", assetText(call, "pleltdat")},
             {"bs", assetText(call, "pbszamla_id")},
             {"it", assetText(call, "pitj_bto")},
             {"gs", assetText(call, "pgyari_szam")},
             {"go", assetText(call, "pgyarto_orsz")},
             {"gn", assetText(call, "pgyarto_nev")},
             {"tart", text(call.value("ptart_ert")) == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("N")},
             {"ft", text(call.value("pfejl_tart")) == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("N")},
             {"gd", assetText(call, "pgyart_dat")},
             {"ud", assetText(call, "puzhely_dat")},
             {"gv", assetText(call, "pgarancia_v")},
             {"sd", assetText(call, "pszall_dat")},
             {"sz", keyOrNull(call.value("pszallito"))},
             {"es", assetText(call, "peszamla_id")},
             {"k", keyOrNull(call.value("pkezelo"))},
             {"uk", assetText(call, "pukarb_dat")},
             {"kg", frequency},
             {"tp", assetText(call, "ptelep")},
             {"fe", assetNumber(call, "pfejl_tartertek")},
             {"ftt", assetText(call, "pfejl_tarttol")},
             {"fti", assetText(call, "pfejl_tartig")},
             {"ue", assetText(call, "put_ecs")},
             {"r", assetText(call, "prendeles")},
             {"p", keyOrNull(call.value("pproject"))},
             {"px", assetText(call, "pprefix")},
             {"pn", keyOrNull(call.value("pprefix_num"))},
             {"i", id}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// TARGYI_TOROL: status 1 deletes (only an asset without movements), 6 restores.
QJsonObject deleteOrRestoreAsset(Database &db, const ProcedureCall &call)
{
    // Neither status removes a row: the asset stays in the table and torolve tells whether it is
    // live (6) or deleted (1). depreciationHeads picks its assets by that column.
    const qint64 id = integer(call.value("pfejid"));
    const qint64 status = integer(call.value("ptorolt"));
    if (status != 1 && status != 6)
        throw DatabaseError(QStringLiteral("ORA-20505: Hibás állapot: %1").arg(status), -20505);
    requireAsset(db, id);
    // Movements stand in the way of deleting only; a restore skips this test, so an asset in
    // status 1 can come back whatever rows it has.
    if (status == 1 && assetHasMovements(db, id))
        throw DatabaseError(QStringLiteral("ORA-20506: Mozgással rendelkező eszköz nem törölhető."), -20506);
    execute(db, QStringLiteral("update targyi_eszk set torolve = :s, kezelo = :k, ut_mod_dat = sysdate where id = :i"),
            {{"s", status}, {"k", keyOrNull(call.value("pkezelo"))}, {"i", id}});
    return QJsonObject();
}

// TARGYI_FELIRAS_K: a new key (pid 0) or the asset's latest key changed.
QJsonObject saveAssetKey(Database &db, const ProcedureCall &call)
{
    const qint64 asset = integer(call.value("pfejid"));
    requireAsset(db, asset);
    // For pid 0 a key is added to the asset in pfejid; for any other pid that asset's latest key
    // is changed.
    qint64 id = integer(call.value("pid"));
    const QJsonValue start = assetText(call, "pmikortol");
    if (start.isNull())
        throw DatabaseError(QStringLiteral("ORA-20507: Az érvényesség kezdete üres."), -20507);
    // The latest key is looked up from the asset in pfejid, so a key of another asset fails the
    // comparison too, as does any id when the asset has no key yet. Earlier keys stay fixed
    // because assetDepreciation picks the key by the period's end, and a changed old key would
    // alter what a past period gives.
    if (id != 0) {
        const QJsonObject last = firstRow(
            db, QStringLiteral("select id from targyi_kulcsok where targyi_id = :a order by mikortol desc, id desc limit 1"),
            {{"a", asset}});
        if (last.value(QStringLiteral("id")).toInteger() != id)
            throw DatabaseError(QStringLiteral("ORA-20508: Csak az utolsó kulcs módosítható."), -20508);
    } else {
        // The new row needs no more than its owner and start; the update below fills in the rest
        // for new and changed keys alike.
        id = nextKey(db, "targyi_kulcsok", "id");
        execute(db, QStringLiteral("insert into targyi_kulcsok (id, targyi_id, mikortol) values (:i, :a, :m)"),
                {{"i", id}, {"a", asset}, {"m", start}});
    }
    // The start is written here as well, so changing the latest key can also move the day it
    // begins. The asset is not touched: a key always stays with the one it was added to.
    execute(db,
            QStringLiteral("update targyi_kulcsok set leirasimod = :lm, kulcs = :k, leirasimod_ado = :la, torvkulcs = "
                           ":tk, konsz_kulcs = :kk, mikortol = :m, lej_datum = :ld, torvlej_datum = :tl, "
                           "konsz_lej_datum = :kl, felv_datum = sysdate, kezelo = :u, koltsegh = :c, szazalek = :s, "
                           "dolgozo = :d, ut_mod_dat = sysdate where id = :i"),
            {{"lm", keyOrNull(call.value("pleirasimod"))},
             {"k", assetNumber(call, "pkulcs")},
             {"la", keyOrNull(call.value("ptorv_leirasimod"))},
             {"tk", assetNumber(call, "ptorvkulcs")},
             {"kk", assetNumber(call, "pkonsz_kulcs")},
             {"m", start},
             {"ld", assetText(call, "plej_datum")},
             {"tl", assetText(call, "ptorvlej_datum")},
             {"kl", assetText(call, "pkonsz_lej_datum")},
             {"u", keyOrNull(call.value("pkezelo"))},
             {"c", assetText(call, "pkoltsegh")},
             {"s", assetNumber(call, "pszazalek")},
             {"d", integer(call.value("pdolgozo")) != 0 ? keyOrNull(call.value("pdolgozo")) : QJsonValue()},
             {"i", id}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// TARGYI_KULCS_TORL: the asset's latest key.
QJsonObject deleteAssetKey(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    // The call sends the key's id alone, so the asset whose keys are compared comes from the
    // stored row.
    const QJsonObject key = firstRow(db, QStringLiteral("select targyi_id from targyi_kulcsok where id = :i"), {{"i", id}});
    if (key.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20509: Nincs ilyen kulcs: %1").arg(id), -20509);
    // Once the latest key is gone the one before it becomes the latest, so keys can be taken off
    // one after another, from the newest back. A key in the middle cannot go, which would hand its
    // time to the key before it.
    const QJsonObject last = firstRow(
        db, QStringLiteral("select id from targyi_kulcsok where targyi_id = :a order by mikortol desc, id desc limit 1"),
        {{"a", key.value(QStringLiteral("targyi_id"))}});
    if (last.value(QStringLiteral("id")).toInteger() != id)
        throw DatabaseError(QStringLiteral("ORA-20510: Csak az utolsó kulcs törölhető."), -20510);
    execute(db, QStringLiteral("delete from targyi_kulcsok where id = :i"), {{"i", id}});
    return QJsonObject();
}

// A movement row into the table (targyi_forg, or the depreciation run's trial table
// targyi_forg_p) with the card's values after it; its key from that table's sequence.
// The statement gets the row's values as named parameters (:i the row's id).
void writeMovementValues(Database &db, const ProcedureCall &call, const QString &sql, qint64 id, qint64 asset,
                         const QJsonValue &date)
{
    // One list of values serves the insert and the update, so a new column has to be added here
    // and in both statements. The update does not mention :s and :kid, which is how a rewritten
    // movement keeps its number and its konyvidosz. Of the amounts only pertek and pbrutto are
    // marked as required when sent.
    execute(db, sql,
            {{"i", id},
             {"a", asset},
             {"s", integer(call.value("psorszam"))},
             {"k", integer(call.value("pmozgaskod"))},
             {"dt", assetText(call, "pdatumtol")},
             {"di", date},
             {"em", keyOrNull(call.value("pecs_tipus"))},
             {"tm", keyOrNull(call.value("ptorv_leirasimod"))},
             {"er", assetNumber(call, "pecs_szaz_sz")},
             {"tr", assetNumber(call, "pecs_szaz_t")},
             {"v", assetMoney(call, "pertek", true)},
             {"e", assetMoney(call, "pertekcsokk")},
             {"te", assetMoney(call, "ptertekcsokk")},
             {"ke", assetMoney(call, "pkonsz_ecs")},
             {"b", assetMoney(call, "pbrutto", true)},
             {"n", assetMoney(call, "pnetto")},
             {"tn", assetMoney(call, "ptnetto")},
             {"ee", assetMoney(call, "pevesertekcsokk")},
             {"he", assetMoney(call, "phalmertekcsokk")},
             {"tee", assetMoney(call, "ptevesertekcsokk")},
             {"the", assetMoney(call, "pthalmertekcsokk")},
             {"kn", assetMoney(call, "pkonsz_netto")},
             {"kh", assetMoney(call, "pkonsz_halm_ecs")},
             {"kee", assetMoney(call, "pkonsz_eves_ecs")},
             {"c", assetText(call, "pkoltsegh")},
             {"t", integer(call.value("ptart"))},
             {"u", keyOrNull(call.value("pkezelo"))},
             {"kid", assetText(call, "pkonyvidosz")},
             {"ksz", assetNumber(call, "pkonsz_ecs_szaz")}});
}

// The table's name becomes part of the SQL text, which is possible because the callers pass one of
// two literals: targyi_forg or targyi_forg_p. Both tables must therefore have the columns listed
// here. The id is drawn for the same table, so trial rows use up no ids of the real movements.
qint64 insertMovementRow(Database &db, const ProcedureCall &call, const char *table, qint64 asset, const QJsonValue &date)
{
    const qint64 id = nextKey(db, table, "id");
    writeMovementValues(
        db, call,
        QStringLiteral("insert into %1 (id, targyi_id, sorszam, mozgaskod, datumtol, datumig, ecs_tipus, "
                       "torv_leirasimod, ecs_szaz_sz, ecs_szaz_t, ertek, ertekcsokk, tertekcsokk, konsz_ecs, brutto, "
                       "netto, tnetto, evesertekcsokk, halmertekcsokk, tevesertekcsokk, thalmertekcsokk, konsz_netto, "
                       "konsz_halm_ecs, konsz_eves_ecs, koltsegh, tart, kezelo, ut_mod_dat, konyvidosz, konsz_ecs_szaz) "
                       "values (:i, :a, :s, :k, :dt, :di, :em, :tm, :er, :tr, :v, :e, :te, :ke, :b, :n, :tn, :ee, :he, "
                       ":tee, :the, :kn, :kh, :kee, :c, :t, :u, sysdate, :kid, :ksz)")
            .arg(QLatin1String(table)),
        id, asset, date);
    return id;
}

// The movement row's asset and kind checked, and its date (the row's "to" day).
QJsonValue checkedMovement(Database &db, const ProcedureCall &call, QJsonObject *kind)
{
    // Shared by the three movement writers, before they write anything. The kind's row is handed
    // back through the pointer because two of them need its ecs_szamitas afterwards, to decide
    // whether the asset's ut_ecs moves; the date is returned so that the same checked value is
    // stored.
    requireAsset(db, integer(call.value("pfejid")));
    *kind = firstRow(db, QStringLiteral("select ecs_szamitas from targyi_mozg where id = :k"),
                     {{"k", integer(call.value("pmozgaskod"))}});
    if (kind->isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20511: Nincs ilyen mozgásnem."), -20511);
    const QJsonValue date = assetText(call, "pdatumig");
    if (date.isNull())
        throw DatabaseError(QStringLiteral("ORA-20512: A mozgás dátuma üres."), -20512);
    return date;
}

// TARGYI_FELIRAS_F: a movement with the card's values after it; a movement that computes
// depreciation books it up to the day before its date.
QJsonObject saveAssetMovement(Database &db, const ProcedureCall &call)
{
    const qint64 asset = integer(call.value("pfejid"));
    QJsonObject kind;
    const QJsonValue date = checkedMovement(db, call, &kind);
    // The day is tested before the insert, so a movement in a closed period leaves neither a row
    // nor a changed head behind.
    refuseClosedDay(db, date);
    const qint64 id = insertMovementRow(db, call, "targyi_forg", asset, date);
    // For a kind that computes depreciation, the asset counts as depreciated through the day
    // before the movement: one dated 15 March sets ut_ecs to 14 March at midnight. The time is
    // appended because SQLite's date gives the day alone. Other kinds leave ut_ecs as it is.
    if (text(kind.value(QStringLiteral("ecs_szamitas"))) == QLatin1String("I"))
        execute(db, QStringLiteral("update targyi_eszk set ut_ecs = date(:d, '-1 day') || ' 00:00:00' where id = :a"),
                {{"d", date}, {"a", asset}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// TARGYI_FELIRAS_FP: a trial run's depreciation row; nothing else changes.
QJsonObject saveTrialMovement(Database &db, const ProcedureCall &call)
{
    // The row gets the same checks on asset, kind and date as a real movement, but the kind's
    // ecs_szamitas is not used and no closed period is looked at, because the row goes to the
    // trial table and neither the head nor the books change.
    QJsonObject kind;
    const QJsonValue date = checkedMovement(db, call, &kind);
    return QJsonObject{
        {QStringLiteral("pid"), insertMovementRow(db, call, "targyi_forg_p", integer(call.value("pfejid")), date)}};
}

// TARGYI_FELIRAS_FEJ_ECS: the head's values after a depreciation run and the day it is
// depreciated up to.
QJsonObject saveDepreciatedHead(Database &db, const ProcedureCall &call)
{
    // Here pid is the asset's id, where the movement writers take it from pfejid.
    const qint64 asset = integer(call.value("pid"));
    requireAsset(db, asset);
    // The day may not be blank: unlike saveAssetHead, which keeps the stored ut_ecs for a blank
    // one, this update writes the value as it comes, and a null would lose the day the asset was
    // depreciated up to.
    const QJsonValue day = assetText(call, "put_ecs");
    if (day.isNull())
        throw DatabaseError(QStringLiteral("ORA-20512: A mozgás dátuma üres."), -20512);
    // The values sent replace those of the head; nothing is added up here, so the caller has to
    // send totals and not the run's own amounts. One left out becomes 0.
    execute(db,
            QStringLiteral("update targyi_eszk set netto = :n, brutto = :b, tnetto = :tn, evesecs = :ee, halmecs = "
                           ":he, tevesecs = :te, thalmecs = :th, ut_ecs = :u, konsz_eves_ecs = :ke, konsz_halm_ecs = "
                           ":kh, konsz_netto = :kn, kezelo = :k, ut_mod_dat = sysdate where id = :i"),
            {{"n", assetMoney(call, "pnetto")},
             {"b", assetMoney(call, "pbrutto")},
             {"tn", assetMoney(call, "ptnetto")},
             {"ee", assetNumber(call, "pevesecs")},
             {"he", assetNumber(call, "phalmecs")},
             {"te", assetNumber(call, "ptevesecs")},
             {"th", assetNumber(call, "pthalmecs")},
             {"u", day},
             {"ke", assetMoney(call, "pkonsz_eves_ecs")},
             {"kh", assetMoney(call, "pkonsz_halm_ecs")},
             {"kn", assetMoney(call, "pkonsz_netto")},
             {"k", keyOrNull(call.value("pkezelo"))},
             {"i", asset}});
    return QJsonObject();
}

// TARGYI_ATIRAS_T: an accessory's depreciation after a run.
QJsonObject saveDepreciatedAccessory(Database &db, const ProcedureCall &call)
{
    // Here pid is the accessory's id. Without the check an unknown id would update no row and the
    // run would seem to have been saved.
    const qint64 id = integer(call.value("pid"));
    if (select(db, QStringLiteral("select 1 x from targyi_tartozek where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20522: Nincs ilyen tartozék: %1").arg(id), -20522);
    // Both depreciation columns are replaced by the amounts sent and not increased by them, so
    // sending the same call twice ends in the same values.
    execute(db,
            QStringLiteral("update targyi_tartozek set ertekcs = :e, tertekcs = :t, kezelo = :k, ut_mod_dat = sysdate "
                           "where id = :i"),
            {{"e", assetNumber(call, "pertekcs")},
             {"t", assetNumber(call, "ptertekcs")},
             {"k", keyOrNull(call.value("pkezelo"))},
             {"i", id}});
    return QJsonObject();
}

// accounting.get_head(filter): the live assets a depreciation run covers, with their
// values as the latest movement row keeps them (the saved card's without one). The
// filter's identifier bounds are values, compared as numbers when "szamkent" is "I"
// (then each must be a whole number), its group an id; everything reaches SQL bound.
QJsonValue depreciationHeads(Database &db, const QJsonArray &p)
{
    // The filter is taken either as a JSON object or as text holding one. Text that cannot be
    // parsed gives an empty object, so its members then count as left out.
    const QJsonObject f = p.at(0).isObject() ? p.at(0).toObject()
                                             : QJsonDocument::fromJson(text(p.at(0)).toUtf8()).object();
    const bool numeric = text(memberOf(f, QStringLiteral("szamkent"))) == QLatin1String("I");
    QString where;
    // The status and the year are bound in every case because the fixed part of the query names
    // them. Each optional condition below adds its text and its value together, so the names in
    // the SQL and in the list always agree.
    QJsonArray binds = bindList({{"st", integer(memberOf(f, QStringLiteral("ptargyi_elo")))},
                                 {"ev", text(memberOf(f, QStringLiteral("pev")))}});
    const struct
    {
        // The member's name serves as the key in the filter and as the name of the bound value.
        // Names and operators go into the SQL text from this table only; nothing the caller sent
        // does.
        const char *member, *op;
    } bounds[] = {{"aztol", ">="}, {"azig", "<="}};
    for (const auto &b : bounds) {
        const QString value = text(memberOf(f, QString::fromLatin1(b.member))).trimmed();
        if (value.isEmpty())
            continue;
        bool whole = false;
        const qint64 number = value.toLongLong(&whole);
        // The conversion is tried for both ways of comparing, but its failure matters only when
        // numbers were asked for: "12a" is then refused with Oracle's invalid number error, as is
        // a negative number, while as text it is a valid bound. As text "10" sorts before "9"; as
        // numbers 9 comes first. Assets with a prefix are left out of the numeric comparison.
        if (numeric && (!whole || number < 0))
            throw DatabaseError(QStringLiteral("ORA-01722: invalid number (%1)").arg(value), -1722);
        where += numeric ? QStringLiteral(" and e.prefix is null and cast(e.azonosito as integer) %1 :%2")
                               .arg(QLatin1String(b.op), QLatin1String(b.member))
                         : QStringLiteral(" and e.azonosito %1 :%2").arg(QLatin1String(b.op), QLatin1String(b.member));
        // The value is bound as a number or as text to match the condition, since SQLite compares
        // an integer and a text by type before it looks at their values.
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(b.member)},
                                 {QStringLiteral("value"), numeric ? QJsonValue(number) : QJsonValue(value)}});
    }
    // A group of 0 or less means all groups, so no condition is added.
    if (integer(memberOf(f, QStringLiteral("csop"))) > 0) {
        where += QStringLiteral(" and e.csoport = :csop");
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("csop")},
                                 {QStringLiteral("value"), integer(memberOf(f, QStringLiteral("csop")))}});
    }
    // A subquery for one column of the asset's latest movement, with the column's name still open
    // as %1. Latest means the highest sorszam here, and the highest id among equals.
    const QString last = QStringLiteral("(select %1 from targyi_forg l where l.targyi_id = e.id order by l.sorszam "
                                        "desc, l.id desc limit 1)");
    // The movement's value wins, then the head's, then 0. A head with gross 1000 and a last
    // movement that keeps 1200 gives 1200; without movements it gives 1000. A null in the last
    // movement also falls back to the head.
    const auto kept = [&last](const char *row, const char *head) {
        return QStringLiteral("coalesce(%1, e.%2, 0)").arg(last.arg(QLatin1String(row)), QLatin1String(head));
    };
    // The year's depreciation is summed from the movements dated in pev and does not come from the
    // head, so it is 0 for a year without movements. The filter's conditions are joined on after
    // the column expressions have been filled in. Ordering by identifier and then id keeps the
    // run's order the same each time.
    return db.executeQuery(
        QStringLiteral("select e.id ID, %1 BRUTTO, %2 NETTO, %3 TNETTO, nvl(e.maradvert, 0) MARADVERT, nvl((select "
                       "sum(y.ertekcsokk) from targyi_forg y where y.targyi_id = e.id and substr(y.datumig, 1, 4) = "
                       ":ev), 0) EVESECS, %4 HALMECS, nvl((select sum(y.tertekcsokk) from targyi_forg y where "
                       "y.targyi_id = e.id and substr(y.datumig, 1, 4) = :ev), 0) TEVESECS, %5 THALMECS, %6 "
                       "konsz_netto, nvl(e.konsz_eves_ecs, 0) konsz_eves_ecs, %7 konsz_halm_ecs, e.uzhely_dat "
                       "uzhely_dat, e.ut_ecs ut_ecs, nvl(e.fejl_tartertek, 0) fejl_tartertek, e.fejl_tarttol "
                       "fejl_tarttol, e.fejl_tartig fejl_tartig, e.koltseghely koltseghely from targyi_eszk e where "
                       "e.torolve = :st")
                .arg(kept("brutto", "brutto"), kept("netto", "netto"), kept("tnetto", "tnetto"),
                     kept("halmertekcsokk", "halmecs"), kept("thalmertekcsokk", "thalmecs"),
                     kept("konsz_netto", "konsz_netto"), kept("konsz_halm_ecs", "konsz_halm_ecs")) +
            where + QStringLiteral(" order by e.azonosito, e.id"),
        binds);
}

// The movement's asset, when it is the asset's last movement and not posted; what is
// changed or deleted otherwise is refused with the verb.
qint64 lastOpenMovement(Database &db, qint64 id, const QString &verb)
{
    // The row is read first because it names the asset; the caller sends just the movement's id.
    const QJsonObject row =
        firstRow(db, QStringLiteral("select targyi_id, fok_feladas from targyi_forg where id = :i"), {{"i", id}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20513: Nincs ilyen mozgás: %1").arg(id), -20513);
    // The last movement is the one with the highest id, the same order in which the value
    // functions look for the movement before. Each row keeps the values after it, so changing one
    // in the middle would leave the rows behind it built on values that no longer hold.
    const QJsonObject last = firstRow(db, QStringLiteral("select max(id) id from targyi_forg where targyi_id = :a"),
                                      {{"a", row.value(QStringLiteral("targyi_id"))}});
    // fok_feladas keeps the id of the document a movement was posted under, so anything but 0
    // means that its ledger lines exist. The verb is put into the message to tell a refused change
    // from a refused deletion.
    if (last.value(QStringLiteral("id")).toInteger() != id || integer(row.value(QStringLiteral("fok_feladas"))) != 0)
        throw DatabaseError(QStringLiteral("ORA-20514: Csak az utolsó, fel nem adott mozgás %1.").arg(verb), -20514);
    return integer(row.value(QStringLiteral("targyi_id")));
}

// A movement dated inside a closed period stays as it is.
void refuseClosedMovement(Database &db, qint64 id)
{
    // Tests the day stored in the row. A day sent with the call is a separate question, which
    // updateAssetMovement asks with refuseClosedDay.
    refuseClosedDays(db, QStringLiteral("select datumig from targyi_forg where id = :i"),
                     bindList({{"i", id}}));
}

// TARGYI_FORG_TORL: the asset's last movement, while it is not posted.
QJsonObject deleteAssetMovement(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    // The returned asset is not needed here; the call is made for its refusals. Both tests come
    // before the delete because the closed-period test reads the row that is about to go.
    lastOpenMovement(db, id, QStringLiteral("törölhető"));
    refuseClosedMovement(db, id);
    execute(db, QStringLiteral("delete from targyi_forg where id = :i"), {{"i", id}});
    return QJsonObject();
}

// targyi_forg_upd: the asset's last, unposted movement rewritten with the card's values
// after it; its number and asset stay.
QJsonObject updateAssetMovement(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pfid"));
    const qint64 asset = integer(call.value("pfejid"));
    // The movement's own asset must be the one the call names. The check has to come before the
    // writes, because the later statements use the id from the call both to find the movement and
    // to set the asset's ut_ecs.
    if (lastOpenMovement(db, id, QStringLiteral("módosítható")) != asset)
        throw DatabaseError(QStringLiteral("ORA-20515: A mozgás nem ehhez a tárgyi eszközhöz tartozik."), -20515);
    QJsonObject kind;
    const QJsonValue date = checkedMovement(db, call, &kind);
    // Two days are tested: the one stored and the one sent. With only the new day tested, a
    // movement could be taken out of a closed period by giving it an open date; with only the old
    // one, it could be moved into a closed period.
    refuseClosedMovement(db, id);
    refuseClosedDay(db, date);
    // The number, the asset and konyvidosz are missing from the list of columns on purpose of the
    // rule above: they keep what the insert gave them. The asset in the condition repeats the
    // ownership test in the statement itself.
    writeMovementValues(
        db, call,
        QStringLiteral("update targyi_forg set mozgaskod = :k, datumtol = :dt, datumig = :di, ecs_tipus = :em, "
                       "torv_leirasimod = :tm, ecs_szaz_sz = :er, ecs_szaz_t = :tr, ertek = :v, ertekcsokk = :e, "
                       "tertekcsokk = :te, konsz_ecs = :ke, brutto = :b, netto = :n, tnetto = :tn, evesertekcsokk = "
                       ":ee, halmertekcsokk = :he, tevesertekcsokk = :tee, thalmertekcsokk = :the, konsz_netto = :kn, "
                       "konsz_halm_ecs = :kh, konsz_eves_ecs = :kee, koltsegh = :c, tart = :t, kezelo = :u, "
                       "ut_mod_dat = sysdate, konsz_ecs_szaz = :ksz where id = :i and targyi_id = :a"),
        id, asset, date);
    // The same step as for a new movement: moving its date from 15 to 20 March moves ut_ecs from
    // 14 to 19 March. A change to a kind that does not compute depreciation leaves ut_ecs where it
    // was.
    if (text(kind.value(QStringLiteral("ecs_szamitas"))) == QLatin1String("I"))
        execute(db, QStringLiteral("update targyi_eszk set ut_ecs = date(:d, '-1 day') || ' 00:00:00' where id = :a"),
                {{"d", date}, {"a", asset}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// TARGYI_CSOPORTOS_MOD: the chosen assets (pids, ids separated by commas) take each field
// that was filled in: site, group, cost centre, statistical number, note, stock-take day.
QJsonObject updateChosenAssets(Database &db, const ProcedureCall &call)
{
    QList<qint64> ids;
    // The whole list is read and every asset looked up before the first update, so one wrong id
    // refuses the call with nothing changed. "12, 15,,18" gives 12, 15 and 18: empty parts are
    // skipped and spaces trimmed. A part of spaces alone is not empty to split and is refused as
    // no number.
    for (const QString &part : text(call.value("pids")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("ORA-20525: Hibás eszköz azonosító: %1").arg(part.left(20)), -20525);
        requireAsset(db, id);
        ids << id;
    }
    const QJsonValue group = keyOrNull(call.value("pcsoport"));
    // The group is looked up only when one was chosen; null means that each asset keeps its own.
    if (!group.isNull() &&
        select(db, QStringLiteral("select 1 x from targyi_eszk_csop where id = :g"), {{"g", group}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20503: Nincs ilyen csoport."), -20503);
    // Through coalesce a blank field keeps what the asset has, so this call can replace a value
    // but cannot empty one. The exception is kezelo, which takes the caller's value in each row, a
    // missing one included.
    for (qint64 id : ids)
        execute(db,
                QStringLiteral("update targyi_eszk set telep = coalesce(:tp, telep), csoport = coalesce(:g, csoport), "
                               "koltseghely = coalesce(:ktg, koltseghely), ksh_id = coalesce(:ksh, ksh_id), "
                               "megjegyzes = coalesce(:m, megjegyzes), leltdat = coalesce(:ld, leltdat), kezelo = "
                               ":k, ut_mod_dat = sysdate where id = :i"),
                {{"tp", assetText(call, "ptelep")},
                 {"g", group},
                 {"ktg", assetText(call, "pgazdalkodo")},
                 {"ksh", keyOrNull(call.value("pksh"))},
                 {"m", assetText(call, "pmegjegyzes")},
                 {"ld", assetText(call, "pleltdat")},
                 {"k", keyOrNull(call.value("pkezelo"))},
                 {"i", id}});
    return QJsonObject();
}

// A system parameter's number (0 when not set).
qint64 assetParam(Database &db, const char *code)
{
    // Used for the ids of the two movement kinds of an accessory's transfer. A movement written
    // with kind 0 is passed over by postAssetMovements, which takes kinds above 0.
    return integer(firstRow(db, QStringLiteral("select nvl(num_value, 0) v from system_params where code = :c"),
                            {{"c", QString::fromLatin1(code)}})
                       .value(QStringLiteral("v")));
}

// TARGYI_ATIRAS: the accessory moves from one asset to the other on the day; the giving
// asset writes the moved-out kind and the taking one the moved-in kind, each with its
// head's values after the accessory's value and depreciation left or arrived.
QJsonObject transferAccessory(Database &db, const ProcedureCall &call)
{
    const qint64 from = integer(call.value("pid_rol"));
    const qint64 to = integer(call.value("pid_re"));
    const qint64 accessory = integer(call.value("pid_tart"));
    requireAsset(db, from);
    requireAsset(db, to);
    // With one asset on both sides the two updates would cancel each other out and still leave two
    // movements behind.
    if (from == to)
        throw DatabaseError(QStringLiteral("ORA-20524: A tartozék ugyanarra a tárgyi eszközre nem vihető át."), -20524);
    // The accessory must be live and belong to the giving asset now. An accessory that has already
    // been moved is therefore refused when the same call comes a second time.
    const QJsonObject acc = firstRow(
        db,
        QStringLiteral("select nvl(ertek, 0) v, nvl(ertekcs, 0) e, nvl(tertekcs, 0) te from targyi_tartozek where id "
                       "= :i and targyi_id = :a and torolve = 6"),
        {{"i", accessory}, {"a", from}});
    if (acc.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20522: Nincs ilyen tartozék: %1").arg(accessory), -20522);
    const QJsonValue day = assetText(call, "pdatum");
    if (day.isNull())
        throw DatabaseError(QStringLiteral("ORA-20512: A mozgás dátuma üres."), -20512);
    // The amounts are read once, before the loop, so the giving and the taking side work with the
    // same figures.
    const double value = decimalNumber(acc.value(QStringLiteral("v")));
    const double dep = decimalNumber(acc.value(QStringLiteral("e")));
    const double taxDep = decimalNumber(acc.value(QStringLiteral("te")));
    // The sign turns one set of statements into both directions. An accessory worth 300 with 100
    // depreciated takes a giving asset from gross 1000, net 600 and accumulated 400 to 700, 400
    // and 300; the taking asset gains 300, 200 and 100.
    const struct
    {
        qint64 asset;
        qint64 kind;
        double sign;
    } sides[] = {{from, assetParam(db, "targyi_atv_minusz"), -1.0}, {to, assetParam(db, "targyi_atv_plusz"), 1.0}};
    for (const auto &side : sides) {
        // The head's values never fall below zero on the giving side.
        execute(db,
                QStringLiteral("update targyi_eszk set brutto = max(0, nvl(brutto, 0) + :s * :v), netto = max(0, "
                               "nvl(netto, 0) + :s * (:v - :e)), tnetto = max(0, nvl(tnetto, 0) + :s * (:v - :te)), "
                               "halmecs = max(0, nvl(halmecs, 0) + :s * :e), thalmecs = max(0, nvl(thalmecs, 0) + :s * "
                               ":te), kezelo = :u, ut_mod_dat = sysdate where id = :a"),
                {{"s", side.sign},
                 {"v", value},
                 {"e", dep},
                 {"te", taxDep},
                 {"u", keyOrNull(call.value("pkezelo"))},
                 {"a", side.asset}});
        // The head has to be updated before this row is written: the insert copies its values
        // after the movement from the head, and in the other order it would keep the values from
        // before the transfer.
        const qint64 id = nextKey(db, "targyi_forg", "id");
        // sorszam is the asset's number of movements plus one. The amounts are stored positive on
        // both sides; whether they count as an increase or a decrease is left to the signs of the
        // kind, which assetMovementLines reads when the row is posted. tart keeps the accessory's
        // id, and the year's depreciation is copied from the head unchanged.
        execute(db,
                QStringLiteral(
                    "insert into targyi_forg (id, targyi_id, sorszam, mozgaskod, datumtol, datumig, ertek, ertekcsokk, "
                    "tertekcsokk, brutto, netto, tnetto, evesertekcsokk, halmertekcsokk, tevesertekcsokk, "
                    "thalmertekcsokk, koltsegh, tart, kezelo, ut_mod_dat) select :i, e.id, (select count(*) + 1 from "
                    "targyi_forg where targyi_id = e.id), :k, :d, :d, :v, :e, :te, e.brutto, e.netto, e.tnetto, "
                    "e.evesecs, e.halmecs, e.tevesecs, e.thalmecs, e.koltseghely, :t, :u, sysdate from targyi_eszk e "
                    "where e.id = :a"),
                {{"i", id},
                 {"k", side.kind},
                 {"d", day},
                 {"v", value},
                 {"e", dep},
                 {"te", taxDep},
                 {"t", accessory},
                 {"u", keyOrNull(call.value("pkezelo"))},
                 {"a", side.asset}});
    }
    // The accessory changes its owner last, once both assets have their new values and movements.
    execute(db, QStringLiteral("update targyi_tartozek set targyi_id = :a, ut_mod_dat = sysdate where id = :i"),
            {{"a", to}, {"i", accessory}});
    return QJsonObject();
}

// accounting.ecs_szamolas(asset, mode, from, to, kind): the depreciation of one value
// kind ("a" accounting, "t" tax) of an asset for a period, by the key in force at the
// period's end and the settings of its depreciation method:
// - the period runs from the depreciation's start (the day of putting into use, the
//   first day of that year for a method charged for whole years, or the first day of
//   the next month) to the key's expiry at the latest;
// - the yearly amount is the method's basis (gross, net, or twice the net, as the asset
//   stands, less the residual value) times the yearly percentage: the key's
//   rate, or with "smaller in the first year" the method's first-year and later-year
//   percentages, or 100 / the method's years when the key gives no rate;
// - it is spread by days over the days of each calendar year, or in equal monthly parts
//   over the months the period touches;
// - never more than what is left above the residual value.
// The answer is the amount to the cent and the last day depreciated ("yyyy.mm.dd").
QJsonArray assetDepreciation(Database &db, const QJsonArray &p)
{
    const qint64 asset = integer(p.at(0));
    // The period's ends must be in the form yyyy.MM.dd, while the days stored in the tables are
    // read as ISO dates below. A day in any other form is invalid and refuses the call.
    const QDate from = QDate::fromString(text(p.at(2)), QStringLiteral("yyyy.MM.dd"));
    const QDate to = QDate::fromString(text(p.at(3)), QStringLiteral("yyyy.MM.dd"));
    const bool tax = text(p.at(4)).compare(QLatin1String("t"), Qt::CaseInsensitive) == 0;
    if (!from.isValid() || !to.isValid())
        throw DatabaseError(QStringLiteral("ORA-20515: Hibás időszak."), -20515);
    // The answer when there is nothing to depreciate: amount 0 and an empty day. It is a normal
    // result and not an error, so a run over many assets can pass over such an asset.
    const auto none = [] { return QJsonArray{0.0, QString()}; };
    // With t bound as 1 the residual value and the accumulated depreciation come from the tax
    // columns, otherwise from the accounting ones; the gross is common to both. The query reads
    // the first ten characters of the day of putting into use, which drops its time for the ISO
    // parse.
    const QJsonObject head = firstRow(
        db,
        QStringLiteral("select substr(uzhely_dat, 1, 10) inuse, nvl(case when :t = 1 then tmaradvert else "
                       "maradvert end, 0) residual, nvl(brutto, 0) gross, nvl(case when :t = 1 then thalmecs "
                       "else halmecs end, 0) acc from targyi_eszk where id = :a"),
        {{"a", asset}, {"t", tax ? 1 : 0}});
    const QDate inUse = QDate::fromString(text(head.value(QStringLiteral("inuse"))), Qt::ISODate);
    if (head.isEmpty() || !inUse.isValid())
        return none();
    // The key is the latest one that had started by the end of the period, and it is used for the
    // whole period, also when another key was in force at its beginning. For tax, an empty method
    // falls back to the accounting method, but an empty rate does not fall back: it counts as 0.
    const QJsonObject key = firstRow(
        db,
        QStringLiteral(
            "select case when :t = 1 then nvl(k.leirasimod_ado, k.leirasimod) else k.leirasimod end method, "
            "nvl(case when :t = 1 then k.torvkulcs else k.kulcs end, 0) rate, substr(case when :t = 1 then "
            "k.torvlej_datum else k.lej_datum end, 1, 10) expiry from targyi_kulcsok k where k.targyi_id = "
            ":a and date(k.mikortol) <= :to order by k.mikortol desc, k.id desc limit 1"),
        {{"a", asset}, {"t", tax ? 1 : 0}, {"to", to.toString(Qt::ISODate)}});
    if (key.isEmpty())
        return none();
    const QJsonObject method = firstRow(
        db,
        QStringLiteral("select nvl(ev, 0) ev, ecs_alap, ecs_azonos, elso_ev, tovabbi_ev, ecs_mikortol, "
                       "ecs_nap_honap from ecs_tipus where id = :m"),
        {{"m", key.value(QStringLiteral("method"))}});
    // Reads one of the method's settings as an int, so the choices below can be compared with
    // their codes.
    const auto setting = [&method](const char *name) {
        return int(integer(method.value(QLatin1String(name))));
    };

    // For an asset put into use on 15 May the start is that day by default, 1 January of the same
    // year with setting 1, and 1 June with setting 2. The next month is counted from the first of
    // the month, so a 31st cannot cause trouble, and December rolls over into January.
    QDate start = inUse;
    if (setting("ecs_mikortol") == 1)
        start = QDate(inUse.year(), 1, 1);
    else if (setting("ecs_mikortol") == 2)
        start = QDate(inUse.year(), inUse.month(), 1).addMonths(1);
    // The asked period is cut to the part in which the asset may be depreciated. The answer
    // reports the cut end, so the caller learns when the key's expiry came before the day it asked
    // for.
    const QDate first = std::max(from, start);
    QDate last = to;
    const QDate expiry = QDate::fromString(text(key.value(QStringLiteral("expiry"))), Qt::ISODate);
    if (expiry.isValid())
        last = std::min(last, expiry);
    // Covers a period that ends before the start, one that begins after the key expired, and one
    // whose ends were sent the wrong way round.
    if (last < first)
        return none();

    // The asset's values as they stand: those its last movement left, else the card's. A
    // value change inside the period is the caller's to correct for (it asks for the part
    // of the period before the change and takes the change's share of it back).
    const QJsonObject latest = firstRow(
        db,
        QStringLiteral(
            "select nvl(brutto, 0) gross, nvl(case when :t = 1 then thalmertekcsokk else halmertekcsokk end, "
            "0) acc from targyi_forg where targyi_id = :a order by id desc limit 1"),
        {{"a", asset}, {"t", tax ? 1 : 0}});
    // The head's query names its columns gross and acc as well, so either row can be read in the
    // same way. The residual value is not kept in the movements and comes from the head in both
    // cases.
    const QJsonObject &values = latest.isEmpty() ? head : latest;
    const double gross = decimalNumber(values.value(QStringLiteral("gross")));
    const double accumulated = decimalNumber(values.value(QStringLiteral("acc")));
    const double residual = decimalNumber(head.value(QStringLiteral("residual")));
    // With gross 1000, residual 100 and accumulated 400 there is 500 left. This is the upper limit
    // of the answer, and at 0 or below the asset is fully depreciated.
    const double left = gross - residual - accumulated;
    if (left <= 0)
        return none();

    // For the same asset the basis is 900 by default, 500 with setting 1 (what is left) and 1000
    // with setting 2 (twice that). The last can exceed what is left, which the clamp at the end
    // takes care of.
    double base = gross - residual;
    if (setting("ecs_alap") == 1)
        base = left;
    else if (setting("ecs_alap") == 2)
        base = 2 * left;
    const double keyRate = decimalNumber(key.value(QStringLiteral("rate")));
    // The first year is the calendar year of the depreciation's start, not of the asked period, so
    // a later period of the same asset gets the later-year percentage. When the method's own
    // percentage is not set, the rate goes on to the key's, and for a key rate of 0 to the
    // method's years: 5 years give 20 percent.
    const auto yearlyRate = [&](int year) {
        if (setting("ecs_azonos") == 1) {
            const QJsonValue own =
                method.value(year == start.year() ? QStringLiteral("elso_ev") : QStringLiteral("tovabbi_ev"));
            if (isSet(own))
                return decimalNumber(own);
        }
        if (keyRate == 0 && setting("ev") > 0)
            return 100.0 / setting("ev");
        return keyRate;
    };
    double amount = 0;
    // The period is split at the turn of each year, because both the percentage and the number of
    // days can differ from year to year. The basis stays the same for all of them.
    for (int year = first.year(); year <= last.year(); ++year) {
        const QDate a = std::max(first, QDate(year, 1, 1));
        const QDate b = std::min(last, QDate(year, 12, 31));
        const double yearly = base * yearlyRate(year) / 100.0;
        // A basis of 900 at 20 percent is 180 a year. From 15 March to 30 June the monthly way
        // counts four touched months and gives 60. The daily way counts 108 days, both ends
        // included, and gives 53.26 in a year of 365 days.
        if (setting("ecs_nap_honap") == 1)
            amount += yearly / 12.0 * (b.month() - a.month() + 1);
        else
            amount += yearly * double(a.daysTo(b) + 1) / double(a.daysInYear());
    }
    // Rounding to cents comes first and the limit last, so rounding up cannot push the amount past
    // what is left. A negative result is raised to 0.
    amount = std::clamp(std::round(amount * 100.0) / 100.0, 0.0, left);
    return QJsonArray{amount, last.toString(QStringLiteral("yyyy.MM.dd"))};
}

// The change log rows of the groups and the movement kinds: the row as it now stands,
// the operation ("I" or "U"), the time and the caller's accounting user.
void logAssetGroup(Database &db, qint64 id, const char *operation)
{
    // Copies the group's row as it is in the table, so it has to run after the write it records;
    // run before, it would log the old state. The status is derived from torolt: 'N' for a deleted
    // group, 'E' otherwise. For an id without a row the select finds nothing and no log row is
    // written.
    execute(db,
            QStringLiteral("insert into targyi_eszk_csop_log (id, eid, megnev, tfokonyv, kfokonyv, tecsfokonyv, "
                           "kecsfokonyv, prefix, status, muvelet, datetime, k_ugyi_id) select :lid, id, megnev, "
                           "tfokonyv, kfokonyv, tecsfokonyv, kecsfokonyv, prefix, case torolt when 'Y' then 'N' else "
                           "'E' end, :m, sysdate, get_ugyi_id() from targyi_eszk_csop where id = :i"),
            {{"lid", nextKey(db, "targyi_eszk_csop_log", "id")}, {"m", QString::fromLatin1(operation)}, {"i", id}});
}

// Works as logAssetGroup does, for the movement kinds: it reads the stored row and must follow the
// change. It also keeps the signs, so the log shows what a kind did to the values at that time.
void logMovementType(Database &db, qint64 id, const char *operation)
{
    execute(db,
            QStringLiteral("insert into targyi_mozg_log (id, eid, kod, megnev, brutto, netto, tnetto, evesertekcsokk, "
                           "halmertekcsokk, tevesertekcsokk, thalmertekcsokk, ecs_szamitas, status, muvelet, datetime, "
                           "k_ugyi_id) select :lid, id, kod, megnev, brutto, netto, tnetto, evesertekcsokk, "
                           "halmertekcsokk, tevesertekcsokk, thalmertekcsokk, ecs_szamitas, case torolt when 'Y' then "
                           "'N' else 'E' end, :m, sysdate, get_ugyi_id() from targyi_mozg where id = :i"),
            {{"lid", nextKey(db, "targyi_mozg_log", "id")}, {"m", QString::fromLatin1(operation)}, {"i", id}});
}

// Refuses an unknown id by itself, so the callers need no existence check of their own before they
// write.
bool movementTypeFixed(Database &db, qint64 id)
{
    const QJsonObject row = firstRow(db, QStringLiteral("select fix from targyi_mozg where id = :i"), {{"i", id}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20511: Nincs ilyen mozgásnem."), -20511);
    return text(row.value(QStringLiteral("fix"))) == QLatin1String("Y");
}

// TMOZG_INS / TMOZG_UPD: a movement type with its signs and its name in the language; a
// fixed type is not changed.
QJsonObject writeMovementType(Database &db, const ProcedureCall &call, bool insert)
{
    const QString code = text(call.value("pmozgaskod")).trimmed();
    const QString name = text(call.value("pMegnevezes")).trimmed();
    if (code.isEmpty() || name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20516: A kód és a megnevezés kötelező."), -20516);
    // A new kind has no row yet that could be fixed, so the test is made for changes alone. The
    // insert sets fix to 'N', and nothing here ever sets it to 'Y'.
    qint64 id = insert ? 0 : integer(call.value("pid"));
    if (!insert && movementTypeFixed(db, id))
        throw DatabaseError(QStringLiteral("ORA-20517: Rögzített mozgásnem nem módosítható."), -20517);
    // A sign is "+", "-", "0" or blank, and a blank one is stored as null. The gross sign carries
    // weight elsewhere: "0" marks a disposal for te_out_date, and assetMovementLines derives the
    // direction of a posting from it.
    const auto sign = [&](const char *param) {
        const QString s = text(call.value(param)).trimmed();
        if (!s.isEmpty() && s != QLatin1String("+") && s != QLatin1String("-") && s != QLatin1String("0"))
            throw DatabaseError(QStringLiteral("ORA-20518: Hibás előjel: %1").arg(s), -20518);
        return s.isEmpty() ? QJsonValue() : QJsonValue(s);
    };
    const QString computes = text(call.value("pecs_szamitas")).trimmed();
    if (insert) {
        id = nextKey(db, "targyi_mozg", "id");
        execute(db, QStringLiteral("insert into targyi_mozg (id, kod, megnev, fix) values (:i, :k, :n, 'N')"),
                {{"i", id}, {"k", code}, {"n", name}});
    }
    // Blank signs overwrite what was stored, but two columns are kept when nothing was sent:
    // ecs_szamitas for a blank text, and kapcs_mozg for a 0. Only the first character of the text
    // is stored, and the movement writers act on it when it is "I".
    execute(db,
            QStringLiteral("update targyi_mozg set kod = :k, megnev = :n, brutto = :b, netto = :nt, tnetto = :tn, "
                           "evesertekcsokk = :e, halmertekcsokk = :h, tevesertekcsokk = :te, thalmertekcsokk = :th, "
                           "ecs_szamitas = coalesce(:c, ecs_szamitas), kapcs_mozg = case when :l = 0 then kapcs_mozg "
                           "else :l end, kezelo = :u, ut_mod_dat = sysdate where id = :i"),
            {{"k", code},
             {"n", name},
             {"b", sign("pbrutto")},
             {"nt", sign("pnetto")},
             {"tn", sign("ptnetto")},
             {"e", sign("pevesertekcsokk")},
             {"h", sign("phalmertekcsokk")},
             {"te", sign("ptevesertekcsokk")},
             {"th", sign("pthalmertekcsokk")},
             {"c", computes.isEmpty() ? QJsonValue() : QJsonValue(computes.left(1))},
             {"l", integer(call.value("pkapcs_mozg"))},
             {"u", keyOrNull(call.value("pkezelo"))},
             {"i", id}});
    const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
    // Deleting and inserting replaces the name in this one language, whether or not there was one;
    // names in other languages stay. megnev itself takes the name sent last, whatever its
    // language.
    execute(db, QStringLiteral("delete from params_name where table_id = 'TARGYI_MOZG' and lang_id = :l and record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('TARGYI_MOZG', "
                           ":l, :i, :n)"),
            {{"l", lang}, {"i", id}, {"n", name}});
    logMovementType(db, id, insert ? "I" : "U");
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// TMOZG_DEL: "Y" deletes, "N" restores a type that is not fixed.
QJsonObject deleteMovementType(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    // The fixed test applies to restoring as well as to deleting, and it is also what refuses an
    // unknown id.
    if (movementTypeFixed(db, id))
        throw DatabaseError(QStringLiteral("ORA-20519: Rögzített mozgásnem nem törölhető."), -20519);
    const QString ch = text(call.value("ch")).trimmed().toUpper();
    if (ch != QLatin1String("Y") && ch != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20505: Hibás állapot: %1").arg(ch), -20505);
    // Deleting sets a flag. The row remains, so movements that use the kind still find its name
    // and signs.
    execute(db, QStringLiteral("update targyi_mozg set torolt = :c, ut_mod_dat = sysdate where id = :i"),
            {{"c", ch}, {"i", id}});
    // A deletion is logged with the operation "U" like any change; what tells it apart is the
    // status 'N' in the copied row.
    logMovementType(db, id, "U");
    return QJsonObject();
}

// tleir_ins / tleir_upd: a depreciation method of the locality with its name in the language.
QJsonObject writeDepreciationMethod(Database &db, const ProcedureCall &call, bool insert)
{
    const QString name = text(call.value("pMegnevezes")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20502: A megnevezés üres."), -20502);
    qint64 id = insert ? 0 : integer(call.value("pid"));
    // The locality is written at the insert alone and defaults to HU; the update below does not
    // list it, so it cannot be changed afterwards. An existing method must be found before its
    // settings are overwritten.
    if (insert) {
        id = nextKey(db, "ecs_tipus", "id");
        const QString locality = text(call.value("plocality")).trimmed();
        execute(db, QStringLiteral("insert into ecs_tipus (id, megnev, locality_version) values (:i, :n, :l)"),
                {{"i", id}, {"n", name}, {"l", locality.isEmpty() ? QStringLiteral("HU") : locality}});
    } else if (select(db, QStringLiteral("select 1 x from ecs_tipus where id = :i"), {{"i", id}}).isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20521: Nincs ilyen leírási mód: %1").arg(id), -20521);
    }
    // These flags are stored as "I" or null, unlike the two of the asset head, which are stored as
    // "I" or "N".
    const auto flag = [&](const char *param) {
        return text(call.value(param)) == QLatin1String("I") ? QJsonValue(QStringLiteral("I")) : QJsonValue();
    };
    // Several of these columns steer assetDepreciation: ecs_alap picks the basis, ecs_mikortol the
    // start, ecs_nap_honap days or months, ecs_azonos turns on the percentages elso_ev and
    // tovabbi_ev, and ev gives the rate when the key has none. A changed method therefore counts
    // in the next calculation for every asset whose key refers to it.
    execute(db,
            QStringLiteral("update ecs_tipus set megnev = :n, ecs_alap = :a, ecs_azonos = :az, ev = :ev, elso_ev = :e1, "
                           "tovabbi_ev = :e2, ecs_mikortol = :m, ecs_ev_honap = :eh, ecs_nap_honap = :nh, "
                           "ecs_fennmarado_ev = :f1, ecs_evenbelul_nincs_ecs = :f2, ecs_eladaskor_fel_ecs = :f3, "
                           "round_type = :r, increased_price = :ip where id = :i"),
            {{"n", name},
             {"a", integer(call.value("pecs_alap"))},
             {"az", integer(call.value("pecs_azonos"))},
             {"ev", integer(call.value("pev"))},
             {"e1", assetNumber(call, "pelso_ev")},
             {"e2", assetNumber(call, "ptovabbi_ev")},
             {"m", integer(call.value("pecs_mikortol"))},
             {"eh", integer(call.value("pecs_ev_honap"))},
             {"nh", integer(call.value("pecs_nap_honap"))},
             {"f1", flag("pecs_fennmarado_ev")},
             {"f2", flag("pecs_evenbelul_nincs_ecs")},
             {"f3", flag("pecs_eladaskor_fel_ecs")},
             {"r", integer(call.value("pround_type"))},
             {"ip", assetNumber(call, "pincreased_price")},
             {"i", id}});
    const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
    // The name is replaced for the one language sent, in the same way as for the movement kinds; a
    // language below 1 counts as 1.
    execute(db, QStringLiteral("delete from params_name where table_id = 'ECS_TIPUS' and lang_id = :l and record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('ECS_TIPUS', :l, "
                           ":i, :n)"),
            {{"l", lang}, {"i", id}, {"n", name}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// Tleir_DEL: "Y" deletes, "N" restores a method.
QJsonObject deleteDepreciationMethod(Database &db, const ProcedureCall &call)
{
    const QString ch = text(call.value("ch")).trimmed().toUpper();
    if (ch != QLatin1String("Y") && ch != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20505: Hibás állapot: %1").arg(ch), -20505);
    // The flag alone is changed. assetDepreciation reads a method without looking at torolt, so
    // assets whose key refers to a deleted method are still calculated by it.
    execute(db, QStringLiteral("update ecs_tipus set torolt = :c where id = :i"),
            {{"c", ch}, {"i", integer(call.value("pid"))}});
    return QJsonObject();
}

// TARGYI_FELIRAS_T (pfejid: the asset) / targyi_update_t (pfejid: the accessory).
QJsonObject writeAccessory(Database &db, const ProcedureCall &call, bool insert)
{
    // The parameter has two meanings: for an insert it is the asset that gets the accessory, for a
    // change it is the accessory itself.
    qint64 id = integer(call.value("pfejid"));
    if (insert) {
        requireAsset(db, id);
        // The asset's id is put aside before id takes the new accessory's key; from there on id
        // means the accessory in both branches.
        const qint64 asset = id;
        id = nextKey(db, "targyi_tartozek", "id");
        execute(db, QStringLiteral("insert into targyi_tartozek (id, targyi_id, t_szlatet_id) values (:i, :a, :t)"),
                {{"i", id}, {"a", asset}, {"t", assetText(call, "pt_szlatet_id")}});
    } else if (select(db, QStringLiteral("select 1 x from targyi_tartozek where id = :i"), {{"i", id}}).isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20522: Nincs ilyen tartozék: %1").arg(id), -20522);
    }
    // Only status 1 counts as deleted; anything else, a missing value included, makes the
    // accessory live (6).
    const qint64 status = integer(call.value("ptorolve"));
    // The owner and t_szlatet_id are not in the list: the first changes through transferAccessory
    // only, the second is set at the insert. A text left out is emptied and an amount left out
    // becomes 0.
    execute(db,
            QStringLiteral("update targyi_tartozek set sorszam = :s, megnevezes = :n, biz_szam = :b, torolve = :t, "
                           "muszaki_adatok = :m, uzhely_dat = :u, ertek = :v, ertekcs = :e, tertekcs = :te, "
                           "konsz_eves_ecs = :k, kezelo = :kz, ut_mod_dat = sysdate where id = :i"),
            {{"s", integer(call.value("psorszam"))},
             {"n", assetText(call, "pmegnevezes")},
             {"b", assetText(call, "pbiz_szam")},
             {"t", status == 1 ? 1 : 6},
             {"m", assetText(call, "pmuszaki_adatok")},
             {"u", assetText(call, "puzhely_dat")},
             {"v", assetMoney(call, "pertek")},
             {"e", assetNumber(call, "pertekcs")},
             {"te", assetNumber(call, "ptertekcs")},
             {"k", assetMoney(call, "pkonsz_eves_ecs")},
             {"kz", keyOrNull(call.value("pkezelo"))},
             {"i", id}});
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// TARGYI_TART_TORL: the asset's last live accessory.
QJsonObject deleteAccessory(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    const QJsonObject row = firstRow(db, QStringLiteral("select targyi_id from targyi_tartozek where id = :i"), {{"i", id}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20522: Nincs ilyen tartozék: %1").arg(id), -20522);
    // Only live accessories are considered, so one that is already deleted is refused here too, as
    // is any id when none is live. After a deletion the live one before it becomes the last and
    // can be deleted next.
    const QJsonObject last = firstRow(
        db, QStringLiteral("select max(id) id from targyi_tartozek where targyi_id = :a and torolve = 6"),
        {{"a", row.value(QStringLiteral("targyi_id"))}});
    if (last.value(QStringLiteral("id")).toInteger() != id)
        throw DatabaseError(QStringLiteral("ORA-20523: Csak az utolsó tartozék törölhető."), -20523);
    // The accessory stays in the table with status 1, where the queries that ask for status 6 no
    // longer see it.
    execute(db, QStringLiteral("update targyi_tartozek set torolve = 1, ut_mod_dat = sysdate where id = :i"), {{"i", id}});
    return QJsonObject();
}

// TCSOP_INS / TCSOP_UPD: a group, its accounts (an account not sent is emptied) and its
// name in the language.
QJsonObject writeAssetGroup(Database &db, const ProcedureCall &call, bool insert)
{
    const QString name = text(call.value("pMegnevezes")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20502: A megnevezés üres."), -20502);
    // These two are the accounts for an increase in value. They are mandatory because
    // assetMovementLines also falls back to them, the other way round, for a decrease in a group
    // without decrease accounts.
    if (text(call.value("ptfokonyv")).trimmed().isEmpty() || text(call.value("pkfokonyv")).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20524: Az érték növekedés számlái kötelezők."), -20524);
    qint64 id = insert ? 0 : integer(call.value("pid"));
    if (insert) {
        id = nextKey(db, "targyi_eszk_csop", "id");
        execute(db, QStringLiteral("insert into targyi_eszk_csop (id, megnev) values (:i, :n)"), {{"i", id}, {"n", name}});
    } else if (select(db, QStringLiteral("select 1 x from targyi_eszk_csop where id = :i"), {{"i", id}}).isEmpty()) {
        throw DatabaseError(QStringLiteral("ORA-20525: Nincs ilyen csoport: %1").arg(id), -20525);
    }
    // Several accounts are stored twice, as a number and as an id. The posting works with the
    // numbers and looks each one up in the year's chart, so a number has to exist in the chart of
    // every year that is posted.
    execute(db,
            QStringLiteral("update targyi_eszk_csop set megnev = :n, tfokonyv = :t1, tfokonyvid = :i1, kfokonyv = :t2, "
                           "kfokonyvid = :i2, tecsfokonyv = :t3, tecsfokid = :i3, kecsfokonyv = :t4, kecsfokid = :i4, "
                           "tcsfokonyv = :t5, tcsfokonyvid = :i5, kcsfokonyv = :t6, kcsfokonyvid = :i6, takt_fokonyv = "
                           ":t7, kakt_fokonyv = :t8, tecs_csfokonyv = :t9, kecs_csfokonyv = :t10, prefix = :p, kezelo = "
                           ":u, ut_mod_dat = sysdate where id = :i"),
            {{"n", name},
             {"t1", assetText(call, "ptfokonyv")},
             {"i1", keyOrNull(call.value("ptfoksz"))},
             {"t2", assetText(call, "pkfokonyv")},
             {"i2", keyOrNull(call.value("pkfoksz"))},
             {"t3", assetText(call, "ptecsfokonyv")},
             {"i3", keyOrNull(call.value("ptecsfoksz"))},
             {"t4", assetText(call, "pkecsfokonyv")},
             {"i4", keyOrNull(call.value("pkecsfoksz"))},
             {"t5", assetText(call, "ptcsfokonyv")},
             {"i5", keyOrNull(call.value("ptcsfoksz"))},
             {"t6", assetText(call, "pkcsfokonyv")},
             {"i6", keyOrNull(call.value("pkcsfoksz"))},
             {"t7", assetText(call, "ptakt_fokonyv")},
             {"t8", assetText(call, "pkakt_fokonyv")},
             {"t9", assetText(call, "ptecs_csfokonyv")},
             {"t10", assetText(call, "pkecs_csfokonyv")},
             {"p", assetText(call, "pprefix")},
             {"u", keyOrNull(call.value("pkezelo"))},
             {"i", id}});
    const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
    // Replaces the group's name in one language; accounting.get_group shows this name and falls
    // back to megnev for a language without one.
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'TARGYI_ESZK_CSOP' and lang_id = :l and record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                           "('TARGYI_ESZK_CSOP', :l, :i, :n)"),
            {{"l", lang}, {"i", id}, {"n", name}});
    // The log copies the row from the table, so it comes after the update has put the accounts in
    // place.
    logAssetGroup(db, id, insert ? "I" : "U");
    return QJsonObject{{QStringLiteral("pid"), id}};
}

// TCSOP_DEL: "Y" deletes, "N" restores a group.
QJsonObject deleteAssetGroup(Database &db, const ProcedureCall &call)
{
    const QString ch = text(call.value("ch")).trimmed().toUpper();
    if (ch != QLatin1String("Y") && ch != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20505: Hibás állapot: %1").arg(ch), -20505);
    // A deleted group disappears from accounting.get_group, while its row and accounts remain for
    // the assets that belong to it: postAssetMovements joins the groups without asking for torolt.
    execute(db, QStringLiteral("update targyi_eszk_csop set torolt = :c, ut_mod_dat = sysdate where id = :i"),
            {{"c", ch}, {"i", integer(call.value("pid"))}});
    logAssetGroup(db, integer(call.value("pid")), "U");
    return QJsonObject();
}

// One side pair of an asset posting: the amount goes on the debit account and the credit
// account, both of the year's chart.
struct AssetPostingLine
{
    // Accounts are kept as numbers and resolved when the line is written. The day is the ten
    // characters of the date without a time, which is appended for the ledger.
    QString debit, credit, site, costCentre, day, memo;
    // Never negative when it comes from assetMovementLines: the direction is expressed by which
    // account is the debit and which the credit.
    double amount = 0;
};

// The live account of a number in the year; an account the chart lacks stops the posting,
// so that no movement is marked posted without its ledger lines.
QJsonObject assetLedgerAccount(Database &db, const QString &number, const QString &year, const QString &asset)
{
    // A blank number is not looked up at all and counts as missing. The account must belong to the
    // posting's year, must not be deleted and must not be a collecting account (fkv_gyujtoszam
    // 'Y'), since each of these would leave the line without a place to be booked.
    const QJsonObject account =
        number.trimmed().isEmpty()
            ? QJsonObject()
            : firstRow(db,
                       QStringLiteral(
                           "select fkv_id, fkv_szamlaszam from fokonyvi_karton where fkv_szamlaszam = :n "
                           "and fkv_ervenyessegiev = :y and nvl(fkv_torolt, 'N') <> 'Y' and "
                           "fkv_gyujtoszam <> 'Y'"),
                       {{"n", number.trimmed()}, {"y", year.toLongLong()}});
    // The text passed as the asset goes into the message with the number and the year, so the user
    // can see which group needs an account; a dash stands for a blank number.
    if (account.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20527: A(z) %1 eszköz csoportjának főkönyvi száma (%2) nem könyvelhető a "
                           "%3. évben.")
                .arg(asset, number.trimmed().isEmpty() ? QStringLiteral("-") : number.trimmed(), year),
            -20527);
    return account;
}

// The ledger lines of one movement row: its value change between the group's increase
// accounts (a decrease on the decrease accounts, or the increase accounts the other way
// round when the group has none), and its depreciation between the depreciation accounts.
QList<AssetPostingLine> assetMovementLines(const QJsonObject &row)
{
    // All texts of the row are trimmed in one place, so an account of spaces counts as empty in
    // the tests below.
    const auto t = [&](const char *name) { return text(row.value(QLatin1String(name))).trimmed(); };
    QList<AssetPostingLine> out;
    // Drops amounts under half a cent, which would be booked as 0.00. A negative amount becomes a
    // positive one with the two accounts swapped: -300 on debit A and credit B is booked as 300 on
    // debit B and credit A.
    const auto add = [&](QString debit, QString credit, double amount, const QString &memo) {
        if (std::abs(amount) < 0.005)
            return;
        if (amount < 0)
            std::swap(debit, credit);
        out.append({debit, credit, t("telep"), t("koltsegh"), t("datumig").left(10), memo, std::abs(amount)});
    };
    const QString brutto = t("brutto_sign");
    const double value = decimalNumber(row.value(QStringLiteral("ertek")));
    // The row stores its value without a direction, which comes from the kind's gross sign: "+"
    // adds, "-" and "0" take away, and any other sign means that the value does not reach the
    // ledger. A value of 300 under "-" becomes -300.
    const double change = brutto == u"+" ? value : (brutto == u"-" || brutto == u"0") ? -value : 0;
    const QString name = t("azonosito") + QStringLiteral(" ") + t("mozg_nev");
    // For -300 with both decrease accounts set, 300 goes on them in their own order. When either
    // is missing, add gets -300 with the increase accounts and swaps them, so 300 is debited to
    // kfokonyv and credited to tfokonyv.
    if (change > 0 || t("tcsfokonyv").isEmpty() || t("kcsfokonyv").isEmpty())
        add(t("tfokonyv"), t("kfokonyv"), change, name);
    else
        add(t("tcsfokonyv"), t("kcsfokonyv"), -change, name);
    const double depreciation = decimalNumber(row.value(QStringLiteral("ertekcsokk")));
    // Depreciation is booked as it is unless the kind lowers the accumulated depreciation; then
    // its sign is turned and add swaps the accounts, which takes earlier depreciation back. One
    // movement can thus give no line, one or two.
    add(t("tecsfokonyv"), t("kecsfokonyv"), t("halm_sign") == u"-" ? -depreciation : depreciation, name);
    return out;
}

// FKV_FORGALOM_TARGYI_INS: posts the movements of the period not posted yet (of the group,
// site and cost centre when given) under one miscellaneous document: its booked ledger
// lines, debit and credit of each amount, itemised (ptipus 0: a pair per movement row on
// its day) or per movement kind (1: summed by kind, accounts, site and cost centre, on the
// period's last day); the rows are marked posted with the document.
QJsonObject postAssetMovements(Database &db, const ProcedureCall &call)
{
    const QJsonValue from = assetText(call, "pdattol");
    const QJsonValue to = assetText(call, "pdat");
    if (from.isNull() || to.isNull())
        throw DatabaseError(QStringLiteral("ORA-20526: Az időszak kötelező."), -20526);
    // This text is used for reading the movements, for the closed-period test and for marking the
    // rows, so all three cover the same ones. The reading query needs more joins and splits the
    // text at its first " where ", so no earlier part may contain that word. A filter left out is
    // null and lets everything through.
    const QString rows = QStringLiteral(
        "from targyi_forg tf join targyi_eszk te on te.id = tf.targyi_id where tf.mozgaskod > 0 and te.torolve <> 1 "
        "and nvl(tf.fok_feladas, 0) = 0 and (nvl(tf.ertek, 0) <> 0 or nvl(tf.ertekcsokk, 0) <> 0) and tf.datumig >= :f "
        "and tf.datumig <= :t and (:g is null or te.csoport = :g) and (:s is null or te.telep = :s) and (:k is null or "
        "tf.koltsegh = :k)");
    const QJsonValue group = keyOrNull(call.value("pcsop"));
    const QJsonValue site = assetText(call, "ptelep");
    const QJsonValue costCentre = assetText(call, "pkts");
    const QList<QJsonObject> movements = select(
        db,
        QStringLiteral(
            "select tf.id, tf.mozgaskod, tf.ertek, tf.ertekcsokk, tf.datumig, tf.koltsegh, te.azonosito, "
            "te.telep, tm.brutto brutto_sign, tm.halmertekcsokk halm_sign, tm.megnev mozg_nev, cs.tfokonyv, "
            "cs.kfokonyv, cs.tcsfokonyv, cs.kcsfokonyv, cs.tecsfokonyv, cs.kecsfokonyv ") +
            rows.section(QStringLiteral(" where "), 0, 0) +
            QStringLiteral(
                " left join targyi_mozg tm on tm.id = tf.mozgaskod left join targyi_eszk_csop cs on cs.id = "
                "te.csoport where ") +
            rows.section(QStringLiteral(" where "), 1) + QStringLiteral(" order by tf.datumig, tf.id"),
        {{"f", from}, {"t", to}, {"g", group}, {"s", site}, {"k", costCentre}});
    // With nothing to post the call ends quietly, before an empty document could be created.
    if (movements.isEmpty())
        return QJsonObject();
    // A single movement in a closed period refuses the whole posting, before anything is written.
    refuseClosedDays(db, QStringLiteral("select tf.datumig ") + rows,
                     bindList({{"f", from}, {"t", to}, {"g", group}, {"s", site}, {"k", costCentre}}));
    const bool perKind = integer(call.value("ptipus")) == 1;
    // The year decides which chart the accounts come from. Without pev it is the first four
    // characters of the period's start, so a period that runs into the next year is posted to the
    // chart of the year it began in.
    const QString year =
        text(call.value("pev")).trimmed().isEmpty() ? text(from).left(4) : text(call.value("pev")).trimmed();
    const QString lastDay = text(to).left(10);
    QList<AssetPostingLine> lines;
    // Maps a summing key to the line's place in the list, so the lines keep the order in which
    // their first movement came.
    QHash<QString, int> summed;
    for (const QJsonObject &m : movements)
        for (AssetPostingLine line : assetMovementLines(m)) {
            if (!perKind) {
                lines.append(line);
                continue;
            }
            // A summed line stands for several movements, so it takes the period's last day and
            // the kind's name in place of one movement's day and identifier.
            line.day = lastDay;
            line.memo = text(m.value(QStringLiteral("mozg_nev"))).trimmed();
            // The parts are joined with a separator that is not expected in the data; joined
            // directly, accounts "1" and "12" would give the same key as "11" and "2". Debit and
            // credit are part of the key, so an increase and a decrease of one kind with swapped
            // accounts stay two lines and are not set off against each other.
            const QString key = QStringList{text(m.value(QStringLiteral("mozgaskod"))), line.debit,
                                            line.credit, line.site, line.costCentre}
                                    .join(u'\x1f');
            if (summed.contains(key))
                lines[summed.value(key)].amount += line.amount;
            else {
                summed.insert(key, int(lines.size()));
                lines.append(line);
            }
        }
    // The document, its lines and the marks belong together. When an account is missing for a
    // later line, the exception leaves the block and the savepoint takes back what the earlier
    // ones wrote.
    inSavepoint(db, QStringLiteral("asset_posting"), [&] {
        const qint64 document = nextKey(db, "k_vegyes_fej", "k_vegyes_fejid");
        // Document 17 gets the number "TE", the year and "/17". The id is part of it, so two
        // postings of one year have different numbers.
        const QString number = QStringLiteral("TE%1/%2").arg(year).arg(document);
        // The lines are booked at once, by the session's accounting user.
        const QJsonObject now = firstRow(db, QStringLiteral("select sysdate d, get_ugyi_id() u"));
        execute(db,
                QStringLiteral(
                    "insert into k_vegyes_fej (k_vegyes_fejid, sorszam, megjegyzes1, konyvdat, k_ugyi_id, "
                    "rogzitesiido) values (:i, :n, :m, :d, get_ugyi_id(), sysdate)"),
                {{"i", document},
                 {"n", number},
                 {"m", text(call.value("pmegj"))},
                 {"d", lastDay + QStringLiteral(" 00:00:00")}});
        for (const AssetPostingLine &line : lines) {
            // The memo names the asset and the kind, or the kind alone for a summed line, and is
            // what a refusal shows for a missing account.
            const QString asset = line.memo;
            // Both accounts are resolved before the item is written, so a line is never begun with
            // only one of its sides known.
            const QJsonObject debit = assetLedgerAccount(db, line.debit, year, asset);
            const QJsonObject credit = assetLedgerAccount(db, line.credit, year, asset);
            const qint64 item = nextKey(db, "k_vegyes_torzs", "k_vegyes_torzsid");
            // Rounded after the summing, so the small remainders of many movements are added up
            // before they are cut. The item and both ledger lines use this one amount.
            const double amount = std::round(line.amount * 100) / 100;
            execute(db,
                    QStringLiteral(
                        "insert into k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, telephely, k_ugyi_id, "
                        "osszeg, megjegyzes) values (:i, :h, :s, get_ugyi_id(), :a, :m)"),
                    {{"i", item}, {"h", document}, {"s", line.site}, {"a", amount}, {"m", line.memo}});
            // "T" is the debit and "K" the credit side. Both get the same amount, document and
            // item, so every item balances in itself and so does the document. A blank site or
            // cost centre is written as null.
            for (const auto &[side, account] : {std::pair{"T", debit}, std::pair{"K", credit}})
                WriteLedgerLine(db, LedgerLines::Books,
                                {{QStringLiteral("kont_t_k"), QString::fromLatin1(side)},
                                 {QStringLiteral("kont_bizszam"), number},
                                 {QStringLiteral("kont_osszeg"), amount},
                                 {QStringLiteral("kont_status"), QStringLiteral("K")},
                                 {QStringLiteral("kont_megjegyzes"), line.memo},
                                 {QStringLiteral("fkv_id"), account.value(QStringLiteral("fkv_id"))},
                                 {QStringLiteral("dim1_kont_fkv_szam"), account.value(QStringLiteral("fkv_szamlaszam"))},
                                 {QStringLiteral("dim2_kont_datum"), line.day + QStringLiteral(" 00:00:00")},
                                 {QStringLiteral("dim3_k_ktg_id"),
                                  line.costCentre.isEmpty() ? QJsonValue() : QJsonValue(line.costCentre)},
                                 {QStringLiteral("dim4_kont_telephely"), line.site.isEmpty() ? QJsonValue() : QJsonValue(line.site)},
                                 {QStringLiteral("dim31_ktg_telephely"), line.site.isEmpty() ? QJsonValue() : QJsonValue(line.site)},
                                 {QStringLiteral("bizonylattipus"), QStringLiteral("V")},
                                 {QStringLiteral("k_vegyes_fejid"), document},
                                 {QStringLiteral("k_vegyes_torzsid"), item},
                                 {QStringLiteral("kont_kontirdat"), now.value(QStringLiteral("d"))},
                                 {QStringLiteral("k_ugyi_id_kontirozo"), now.value(QStringLiteral("u"))}});
        }
        // Comes after the ledger lines and selects by the same conditions, which still hold
        // because the rows are unposted until now. With the document's id in fok_feladas they drop
        // out of the next posting, and lastOpenMovement no longer lets them be changed or deleted.
        execute(db,
                QStringLiteral(
                    "update targyi_forg set fok_feladas = :d, fok_felad_dat = sysdate where id in (select "
                    "tf.id ") +
                    rows + u')',
                {{"f", from}, {"t", to}, {"g", group}, {"s", site}, {"k", costCentre}, {"d", document}});
    });
    return QJsonObject();
}

// Registers the area's value functions, its procedures and the methods for reading. A new
// procedure needs two entries: its registration here and its right in the list at the end.
void setupFixedAssets(AppServer &server)
{
    Database &db = server.database();
    registerValueFunctions(db);
    db.registerProcedure(QStringLiteral("TARGYI_FELIRAS_FEJ"), declaredWrites(), &saveAssetHead);
    db.registerProcedure(QStringLiteral("TARGYI_TOROL"), declaredWrites(), &deleteOrRestoreAsset);
    db.registerProcedure(QStringLiteral("TARGYI_FELIRAS_K"), declaredWrites(), &saveAssetKey);
    db.registerProcedure(QStringLiteral("TARGYI_KULCS_TORL"), declaredWrites(), &deleteAssetKey);
    db.registerProcedure(QStringLiteral("TARGYI_FELIRAS_F"), declaredWrites(), &saveAssetMovement);
    db.registerProcedure(QStringLiteral("TARGYI_FORG_TORL"), declaredWrites(), &deleteAssetMovement);
    db.registerProcedure(QStringLiteral("targyi_forg_upd"), declaredWrites(), &updateAssetMovement);
    db.registerProcedure(QStringLiteral("TARGYI_ATIRAS"), declaredWrites(), &transferAccessory);
    db.registerProcedure(QStringLiteral("TARGYI_CSOPORTOS_MOD"), declaredWrites(), &updateChosenAssets);
    // One function serves the insert and the change; the small lambdas fix its flag, so the two
    // names differ in nothing else.
    db.registerProcedure(QStringLiteral("TMOZG_INS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeMovementType(d, call, true); });
    db.registerProcedure(QStringLiteral("TMOZG_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeMovementType(d, call, false); });
    db.registerProcedure(QStringLiteral("TMOZG_DEL"), declaredWrites(), &deleteMovementType);
    db.registerProcedure(QStringLiteral("tleir_ins"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeDepreciationMethod(d, call, true); });
    db.registerProcedure(QStringLiteral("tleir_upd"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeDepreciationMethod(d, call, false); });
    db.registerProcedure(QStringLiteral("Tleir_DEL"), declaredWrites(), &deleteDepreciationMethod);
    db.registerProcedure(QStringLiteral("TARGYI_FELIRAS_T"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeAccessory(d, call, true); });
    db.registerProcedure(QStringLiteral("targyi_update_t"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeAccessory(d, call, false); });
    db.registerProcedure(QStringLiteral("TARGYI_TART_TORL"), declaredWrites(), &deleteAccessory);
    db.registerProcedure(QStringLiteral("TCSOP_INS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeAssetGroup(d, call, true); });
    db.registerProcedure(QStringLiteral("TCSOP_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeAssetGroup(d, call, false); });
    db.registerProcedure(QStringLiteral("TCSOP_DEL"), declaredWrites(), &deleteAssetGroup);
    db.registerProcedure(QStringLiteral("FKV_FORGALOM_TARGYI_INS"), declaredWrites(), &postAssetMovements);
    db.registerProcedure(QStringLiteral("TARGYI_FELIRAS_FP"), declaredWrites(), &saveTrialMovement);
    // Empties the whole trial table and ignores the call's parameters, so the rows of every asset
    // go at once and a new trial run starts from nothing.
    db.registerProcedure(QStringLiteral("TARGYI_FORG_TORL_P"), declaredWrites(), [](Database &d, const ProcedureCall &) {
        execute(d, QStringLiteral("delete from targyi_forg_p"));
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("TARGYI_FELIRAS_FEJ_ECS"), declaredWrites(), &saveDepreciatedHead);
    db.registerProcedure(QStringLiteral("TARGYI_ATIRAS_T"), declaredWrites(), &saveDepreciatedAccessory);
    // This method and the other get_ methods below are registered for any user as lookups, without
    // a right of the register; the depreciation calculation further down asks for one.
    server.registerDbMethod("accounting.get_head", anyUser(AnyUser::Lookup),
                            [](Database &d, RpcContext &, const QJsonArray &p) { return depreciationHeads(d, p); });
    server.registerDbMethod("accounting.get_group", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        // The name comes in the language asked for, and from the group's own row when that
        // language has none. Deleted groups are left out.
        return QJsonValue(d.executeQuery(
            QStringLiteral("select g.id ID, nvl(n.description, g.megnev) MEGNEVEZES from targyi_eszk_csop g left join "
                           "params_name n on n.table_id = 'TARGYI_ESZK_CSOP' and n.lang_id = :l and n.record_id = "
                           "g.id where g.torolt <> 'Y' order by g.id"),
            bindList({{"l", integer(p.at(0))}})));
    });
    server.registerDbMethod("accounting.get_key", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        // All keys of the asset in the order of their start, each with the years of its accounting
        // method, 0 when the method gives none.
        return QJsonValue(d.executeQuery(
            QStringLiteral("select k.mikortol mikortol, nvl(k.kulcs, 0) KULCS, nvl(k.torvkulcs, 0) torvKULCS, "
                           "nvl(k.konsz_kulcs, 0) konsz_kulcs, nvl(t.ev, 0) ev from targyi_kulcsok k left join "
                           "ecs_tipus t on t.id = k.leirasimod where k.targyi_id = :a order by k.mikortol, k.id"),
            bindList({{"a", integer(p.at(0))}})));
    });
    server.registerDbMethod("accounting.get_accessory", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        // Live accessories only, in the order of their numbers.
        return QJsonValue(d.executeQuery(
            QStringLiteral("select id ID, uzhely_dat UZHELY_DAT, nvl(ertek, 0) ERTEK, nvl(ertekcs, 0) ERTEKCS, "
                           "nvl(tertekcs, 0) TERTEKCS from targyi_tartozek where targyi_id = :a and torolve = 6 "
                           "order by sorszam, id"),
            bindList({{"a", integer(p.at(0))}})));
    });
    server.registerDbMethod("accounting.get_items", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        // The movements in the order of their numbers, with nulls turned into 0, so the caller can
        // calculate with each amount as it is.
        return QJsonValue(d.executeQuery(
            QStringLiteral("select sorszam SORSZAM, datumtol DATUMTOL, datumig DATUMIG, nvl(brutto, 0) BRUTTO, "
                           "nvl(ertek, 0) ertek, nvl(netto, 0) netto, nvl(tnetto, 0) tnetto, nvl(ertekcsokk, 0) "
                           "ERTEKCSOKK, nvl(tertekcsokk, 0) TERTEKCSOKK, nvl(evesertekcsokk, 0) EVESERTEKCSOKK, "
                           "nvl(halmertekcsokk, 0) HALMERTEKCSOKK, nvl(tevesertekcsokk, 0) TEVESERTEKCSOKK, "
                           "nvl(thalmertekcsokk, 0) THALMERTEKCSOKK, nvl(konsz_netto, 0) konsz_netto, "
                           "nvl(konsz_eves_ecs, 0) konsz_eves_ecs, nvl(konsz_halm_ecs, 0) konsz_halm_ecs from "
                           "targyi_forg where targyi_id = :a order by sorszam, id"),
            bindList({{"a", integer(p.at(0))}})));
    });
    // The asset's values are the fixed-asset register's: one of its rights reads them.
    server.registerDbMethod("accounting.ecs_szamolas", anyRightOf({"konyvfunc_targyieszk_lek", "konyvfunc_targyieszk_edit", "konyvfunc_targyieszk_felad"}), [](Database &d, RpcContext &ctx, const QJsonArray &p) {
        // The same three rights stand in the registration above and in this check on the session's
        // user; the two lists have to be changed together.
        requireOneRight(d, ctx.session.userId,
                        {QStringLiteral("konyvfunc_targyieszk_lek"),
                         QStringLiteral("konyvfunc_targyieszk_edit"),
                         QStringLiteral("konyvfunc_targyieszk_felad")});
        return QJsonValue(assetDepreciation(d, p));
    });
    // The names inside one need are alternatives: holding one of them is enough, as the three of
    // the view need below show.
    const RightNeed edit{{QStringLiteral("konyvfunc_targyieszk_edit")}};
    // A trial run writes only its own table: any of the register's rights will do.
    const RightNeed view{{QStringLiteral("konyvfunc_targyieszk_lek"), QStringLiteral("konyvfunc_targyieszk_edit"),
                          QStringLiteral("konyvfunc_targyieszk_felad")}};
    // Posting to the ledger has a right of its own, so a user who may only edit the register
    // cannot post its movements. The two trial procedures take any of the three rights; everything
    // else here asks for the edit right.
    requireRightsFor(db, {{"TARGYI_FELIRAS_FEJ", edit},
                          {"TARGYI_TOROL", edit},
                          {"TARGYI_FELIRAS_K", edit},
                          {"TARGYI_KULCS_TORL", edit},
                          {"TARGYI_FELIRAS_F", edit},
                          {"TARGYI_FORG_TORL", edit},
                          {"targyi_forg_upd", edit},
                          {"TARGYI_ATIRAS", edit},
                          {"TARGYI_CSOPORTOS_MOD", edit},
                          {"TMOZG_INS", edit},
                          {"TMOZG_UPD", edit},
                          {"TMOZG_DEL", edit},
                          {"tleir_ins", edit},
                          {"tleir_upd", edit},
                          {"Tleir_DEL", edit},
                          {"TARGYI_FELIRAS_T", edit},
                          {"targyi_update_t", edit},
                          {"TARGYI_TART_TORL", edit},
                          {"TCSOP_INS", edit},
                          {"TCSOP_UPD", edit},
                          {"TCSOP_DEL", edit},
                          {"TARGYI_FELIRAS_FEJ_ECS", edit},
                          {"TARGYI_ATIRAS_T", edit},
                          {"TARGYI_FELIRAS_FP", view},
                          {"TARGYI_FORG_TORL_P", view},
                          {"FKV_FORGALOM_TARGYI_INS", {{QStringLiteral("konyvfunc_targyieszk_felad")}}}});
}

// A constant at namespace scope is built while the program starts, which hands over the area's
// name and its setup function without a call from anywhere in this area.
const AreaRegistration fixedAssetsArea("accounting_assets", &setupFixedAssets);

} // namespace

} // namespace qiro::server
