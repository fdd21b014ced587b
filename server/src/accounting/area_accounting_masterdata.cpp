// The accounting master data's writes: the own company record, kept per site, the
// accounting sites (their company data kept in the same per-site rows, their names per
// language), the cost-centre tree, the accounting customers and the chart of accounts (one chart per year: accounts, their names per
// language, their statement breakdown, the collector flags); each writer needs the edit
// right its window checks.

#include "accountingprefixes.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "customeraccountitems.h"
#include "database.h"
#include "ledgerlines.h"
#include "servererror.h"

#include <cmath>

namespace qiro::server {

namespace {

// An empty text becomes null, so a field the client clears is stored as null and not as an empty
// string. Nothing is trimmed here: callers that need a trimmed value, such as the names and ids,
// do that themselves before they test it for emptiness.
QJsonValue textOrNull(const ProcedureCall &call, const char *name)
{
    const QString value = text(call.value(name));
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// The change logs of the registers: the row as it now stands, the operation ("I" or "U"),
// the time and the caller's accounting user.
struct RegisterLog
{
    // These texts are spliced into the log statement as SQL, so they may only come from constants
    // such as the ones below. The entries of columns and values pair up by position: a column
    // added to one list must be added to the other at the same place. The key names the register's
    // own column, by which the row to log is picked.
    const char *log, *sequence, *columns, *values, *table, *key;
};
// The name comes from the k_koltseghely row itself, so no :name stands among the values and the
// callers leave the name argument out.
const RegisterLog kCostCentreLog{"k_ktghely_log", "K_KTGHELY_LOG_SEQ", "k_ktg_id, megnev, rovidnev, status",
                                 "k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status", "k_koltseghely", "k_ktg_id"};
// The name is a bound :name here, because writeCashDesk keeps a desk's name in params_name and not
// in k_ptar. The caller has to pass it, otherwise the log row gets a null name.
const RegisterLog kCashDeskLog{"k_ptar_log", "K_PTAR_LOG_SEQ", "k_ptar_id, ptar_nev, fkvszam, status",
                               "k_ptar_id, :name, k_ptar_fkvszam, status", "k_ptar", "k_ptar_id"};
// As with the cash desks, :name is handed in: writeBankAccount looks up the name in the caller's
// language first and passes it on.
const RegisterLog kBankAccountLog{"k_bank_log", "K_BANK_LOG_SEQ",
                                  "k_bank_id, bank_nev, bank_vezeto, fkvszam, teljes_szam, status",
                                  "k_bank_id, :name, k_bank_vezeto, k_bank_fkvszam, k_bank_teljes_szam, status",
                                  "k_bank", "k_bank_id"};

// Copies the register's row into its log with an insert from a select, so the log shows what the
// table holds at that moment. It therefore has to run after the last update of the logged columns
// and inside the same savepoint; called earlier, it would record the old values under the new
// operation.
void writeRegisterLog(Database &db, const ProcedureCall &call, const RegisterLog &log, const QJsonValue &id,
                      const char *operation, const QJsonValue &name = QJsonValue())
{
    // The select reads the register by its key, so an id without a row logs nothing and raises no
    // error; the callers have checked the id before. The inner select goes from the user id to the
    // user name and from there to the accounting user who is not deleted. Without such a user the
    // log row is still written, with a null k_ugyi_id.
    execute(db,
            QStringLiteral("insert into %1 (id, %2, muvelet, datetime, k_ugyi_id) select :lid, %3, :m, sysdate, "
                           "(select k.k_ugyi_id from k_ugyintezok k join users u on u.username = k.login_name where "
                           "u.user_id = :uid and k.deleted is null) from %4 where %5 = :id")
                .arg(QLatin1String(log.log), QLatin1String(log.columns), QLatin1String(log.values),
                     QLatin1String(log.table), QLatin1String(log.key)),
            {{"lid", nextKey(db, log.log, "id", log.sequence)},
             {"m", QString::fromLatin1(operation)},
             {"id", id},
             {"uid", call.userId},
             {"name", name}});
}

// Writes the whole company record of one site, the mail server included. The row is first made
// sure of and then updated, so the same call serves a site with and without stored company data.
// writeSite writes the same row but leaves the two smtp columns alone.
QJsonObject saveOwnCompany(Database &db, const ProcedureCall &call)
{
    const QString site = text(call.value("pTelephely")).trimmed();
    // The site must be in k_telephely before anything is written, since the insert below would
    // otherwise create a company row for a site that does not exist.
    if (select(db, QStringLiteral("select 1 x from k_telephely where telephely = :s"), {{"s", site}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20310: Nincs ilyen telephely: %1").arg(site), -20310);
    // The port can arrive as a decimal number and is kept as a whole one, rounded to the nearest:
    // 587.0 becomes 587 and 24.6 becomes 25. A port sent as null or not sent stays null and does
    // not turn into 0.
    const QJsonValue port = call.value("psmtp_port");
    const QJsonValue roundedPort = port.isNull() || port.isUndefined()
                                       ? QJsonValue()
                                       : QJsonValue(qint64(std::llround(decimalNumber(port))));
    // Creates the row only where the site has none; with an existing row the insert is ignored and
    // its data stay until the update. Without this step the update would match no row for a new
    // site and save nothing, without an error.
    execute(db, QStringLiteral("insert or ignore into sajat_cegadatok (telephely) values (:s)"),
            {{"s", site}});
    execute(db,
            QStringLiteral(
                "update sajat_cegadatok set cegnev = :n, varos = :v, cim = :c, irszam = :i, telefon = :t, "
                "adoszam = :a, kshszam = :k, euadoszam = :e, country_iso_kod = :o, smtp_server = :ss, "
                "smtp_port = :sp where telephely = :s"),
            {{"n", textOrNull(call, "pCegnev")},
             {"v", textOrNull(call, "PVaros")},
             {"c", textOrNull(call, "pCim")},
             {"i", textOrNull(call, "pIrszam")},
             {"t", textOrNull(call, "pTelefon")},
             {"a", textOrNull(call, "pAdoszam")},
             {"k", textOrNull(call, "pKSHszam")},
             {"e", textOrNull(call, "pEUAdoszam")},
             {"o", textOrNull(call, "pcountry_iso_kod")},
             {"ss", textOrNull(call, "psmtp_server")},
             {"sp", roundedPort},
             {"s", site}});
    return QJsonObject();
}

// K_TELEPHELY_INS / K_TELEPHELY_UPD: the site, its name in the language and its company data.
QJsonObject writeSite(Database &db, const ProcedureCall &call, bool insert)
{
    const QString site = text(call.value("ptelephely")).trimmed();
    // The site id is the caller's own text, not a generated key, so an empty one is refused before
    // it can become the key of the rows in the three tables written below.
    if (site.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20311: A telephely azonosítója üres."), -20311);
    // One look-up decides both refusals: an insert needs the site to be absent, an update needs it
    // to be present. The duplicate is reported with code 1 and the text of a unique constraint
    // violation, the same form the cost centres and accounts use.
    const bool exists =
        !select(db, QStringLiteral("select 1 x from k_telephely where telephely = :s"), {{"s", site}})
             .isEmpty();
    if (insert && exists)
        throw DatabaseError(
            QStringLiteral("ORA-00001: unique constraint violated (K_TELEPHELY %1)").arg(site), 1);
    if (!insert && !exists)
        throw DatabaseError(QStringLiteral("ORA-20310: Nincs ilyen telephely: %1").arg(site), -20310);
    // A new site is always live, whatever pstatus says. On an update the status is compared as
    // sent, without trimming or upper-casing, so "e" is refused while "E" passes.
    const QString status = insert ? QStringLiteral("E") : text(call.value("pstatus"));
    if (status != QLatin1String("E") && status != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20312: Hibás státusz: %1").arg(status), -20312);
    // The nev column takes the name of this call in whatever language it was written; the names
    // per language are kept apart in params_name further down.
    if (insert)
        execute(db,
                QStringLiteral(
                    "insert into k_telephely (telephely, nev, status, sajat_ceg, aim_kod) values (:s, :n, "
                    "'E', :o, :a)"),
                {{"s", site},
                 {"n", textOrNull(call, "pnev")},
                 {"o", textOrNull(call, "psajat_ceg")},
                 {"a", textOrNull(call, "paim")}});
    else
        execute(db,
                QStringLiteral(
                    "update k_telephely set nev = :n, status = :st, sajat_ceg = :o, aim_kod = :a where "
                    "telephely = :s"),
                {{"s", site},
                 {"n", textOrNull(call, "pnev")},
                 {"st", status},
                 {"o", textOrNull(call, "psajat_ceg")},
                 {"a", textOrNull(call, "paim")}});
    // A language that is 0 or negative counts as language 1, while 3 stays 3. The other writers of
    // names in params_name choose the language in the same way, so a name written without a
    // language is found under 1.
    const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
    // The name is replaced by a delete and an insert, which works whether or not the language had
    // a name before and leaves one row for it. The names in other languages are not touched.
    execute(db,
            QStringLiteral(
                "delete from params_name where table_id = 'K_TELEPHELY' and lang_id = :l and record_id = :s"),
            {{"l", lang}, {"s", site}});
    execute(db,
            QStringLiteral(
                "insert into params_name (table_id, lang_id, record_id, description) values ('K_TELEPHELY', "
                ":l, :s, :n)"),
            {{"l", lang}, {"s", site}, {"n", textOrNull(call, "pnev")}});
    // A new site has no company row yet, so it is created here for the update that follows; for a
    // site that has one the insert is ignored.
    execute(db, QStringLiteral("insert or ignore into sajat_cegadatok (telephely) values (:s)"),
            {{"s", site}});
    // The smtp server and port are deliberately absent from the column list: this call does not
    // carry them, and the values saved through saveOwnCompany stay as they are.
    execute(db,
            QStringLiteral(
                "update sajat_cegadatok set cegnev = :c, varos = :v, irszam = :i, cim = :a, telefon = :t, "
                "adoszam = :d, kshszam = :k, euadoszam = :e, country_iso_kod = :o where telephely = :s"),
            {{"c", textOrNull(call, "pcegnev")},
             {"v", textOrNull(call, "pvaros")},
             {"i", textOrNull(call, "pirszam")},
             {"a", textOrNull(call, "pcim")},
             {"t", textOrNull(call, "ptelefon")},
             {"d", textOrNull(call, "padoszam")},
             {"k", textOrNull(call, "pkshszam")},
             {"e", textOrNull(call, "peuadoszam")},
             {"o", textOrNull(call, "pcountry_iso_kod")},
             {"s", site}});
    return QJsonObject();
}


// A cost-centre id as it is kept: upper case, without separators and blanks.
QString costCentreId(const QJsonValue &v)
{
    // The same centre can be typed in several ways and must give one key: "01-02 ab" becomes
    // "0102AB". Each procedure that takes a cost-centre id from its caller passes it through here
    // before looking it up, and the length rules below count the characters that remain.
    QString id = text(v).toUpper();
    id.remove(u'-');
    id.remove(u' ');
    return id;
}

// Expects an id already normalised by costCentreId, as only the stored side is upper-cased here.
// The status is not looked at, so a centre marked "N" exists too: its id cannot be inserted again,
// and it can be restored by an update.
bool costCentreExists(Database &db, const QString &id)
{
    return !select(db, QStringLiteral("select 1 x from k_koltseghely where upper(k_ktg_id) = :i"), {{"i", id}})
                .isEmpty();
}

// K_KOLTSEGHELY_INS / K_KOLTSEGHELY_UPD: a cost centre below an existing parent, its name
// and note per language. A delete or restore sends only the status, id, names and language.
QJsonObject writeCostCentre(Database &db, const ProcedureCall &call, bool insert)
{
    const QString id = costCentreId(call.value("pid"));
    // Each level of the tree adds two characters to the id, so a valid length is even and at most
    // 12, which makes six levels. "010203" is on the third level below "0102", while "010" fits no
    // level and is refused.
    if (id.isEmpty() || id.size() > 12 || id.size() % 2 != 0)
        throw DatabaseError(QStringLiteral("ORA-20330: Hibás költséghely azonosító: %1").arg(id), -20330);
    const bool exists = costCentreExists(db, id);
    if (insert && exists)
        throw DatabaseError(QStringLiteral("ORA-00001: unique constraint violated (K_KOLTSEGHELY %1)").arg(id), 1);
    if (!insert && !exists)
        throw DatabaseError(QStringLiteral("ORA-20331: Nincs ilyen költséghely: %1").arg(id), -20331);
    // Cutting off the last two characters gives the parent: "010203" needs "0102". A two-character
    // id is at the top and needs none. Only an insert is checked, because an update cannot change
    // the id.
    if (insert && id.size() > 2 && !costCentreExists(db, id.chopped(2)))
        throw DatabaseError(QStringLiteral("ORA-20332: A költséghely szülője nem létezik: %1").arg(id), -20332);
    // The name is required for a status change as well, since the update below writes name, short
    // name and status together in each case.
    const QString name = text(call.value("pmegnev")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20333: A költséghely neve üres."), -20333);
    // An insert ignores the status sent and starts as "E". An update accepts "E" or "N" after
    // trimming and upper-casing, which is how a centre is deleted and restored: the row itself is
    // never removed here.
    const QString status = insert ? QStringLiteral("E") : text(call.value("pstatus")).trimmed().toUpper();
    if (status != QLatin1String("E") && status != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20312: Hibás státusz: %1").arg(status), -20312);
    // Only the dialog's write carries the note, sector and dates; a status change keeps them.
    const bool full = insert || call.find(QStringLiteral("pagazat")) != nullptr;
    // The centre, its log row and its name in the language belong together. In one savepoint a
    // failure in a later statement does not leave a renamed centre with its old name in
    // params_name or without a log entry.
    inSavepoint(db, QStringLiteral("ktg"), [&] {
        if (insert)
            execute(db,
                    QStringLiteral("insert into k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, status, "
                                   "k_ktg_modulvezerlo, export_status) values (:i, :n, :r, 'E', :m, :x)"),
                    {{"i", id},
                     {"n", name},
                     {"r", textOrNull(call, "providnev")},
                     {"m", textOrNull(call, "pmodulvezerlo")},
                     {"x", textOrNull(call, "pexport_status")}});
        else
            execute(db,
                    QStringLiteral("update k_koltseghely set k_ktg_megnevezes = :n, k_ktg_rovidnev = :r, status = :s "
                                   "where k_ktg_id = :i"),
                    {{"i", id}, {"n", name}, {"r", textOrNull(call, "providnev")}, {"s", status}});
        // The presence of pagazat in the call, not its value, decides this branch. A client that
        // wants note, sector and dates saved must send pagazat even when no sector is chosen;
        // otherwise these four columns keep their old contents.
        if (full) {
            // A sector of 0 or below means none and is stored as null, so the column never
            // receives a 0 from here.
            const qint64 sector = integer(call.value("pagazat"));
            execute(db,
                    QStringLiteral("update k_koltseghely set memo = :o, agazat_id = :a, valid_date_from = :f, "
                                   "valid_date_to = :t where k_ktg_id = :i"),
                    {{"i", id},
                     {"o", textOrNull(call, "pmemo")},
                     {"a", sector > 0 ? QJsonValue(sector) : QJsonValue()},
                     {"f", textOrNull(call, "pvalid_date_from")},
                     {"t", textOrNull(call, "pvalid_date_to")}});
        }
        // Placed after both updates so that the logged name, short name and status are the new
        // ones.
        writeRegisterLog(db, call, kCostCentreLog, id, insert ? "I" : "U");
        const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
        // The note of the language's row has to be read before the delete below takes the row
        // away. A status change carries no note, and without this copy deleting and restoring a
        // centre would lose it.
        const QJsonObject old = firstRow(
            db,
            QStringLiteral("select memo from params_name where table_id = 'K_KOLTSEGHELY' and lang_id = :l and "
                           "record_id = :i"),
            {{"l", lang}, {"i", id}});
        execute(db,
                QStringLiteral("delete from params_name where table_id = 'K_KOLTSEGHELY' and lang_id = :l and "
                               "record_id = :i"),
                {{"l", lang}, {"i", id}});
        // With a full write the note comes from the call, also when it is empty and so clears the
        // old one. With a status change it is the note read above, or none if the language had no
        // row yet.
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                               "('K_KOLTSEGHELY', :l, :i, :n, :o)"),
                {{"l", lang},
                 {"i", id},
                 {"n", name},
                 {"o", full ? textOrNull(call, "pmemo") : old.value(QStringLiteral("memo"))}});
    });
    return QJsonObject();
}

// KTG_SZULO_KERESO: 1 when the id's parent exists (a top-level id has none to need).
QJsonObject costCentreParentExists(Database &db, const ProcedureCall &call)
{
    const QString id = costCentreId(call.value("pID"));
    // An empty id gives 0, and "01" gives 1 without a query. For "0102" the answer depends on "01"
    // being there, in the same way as the parent check in writeCostCentre, so a client can ask
    // before it sends the insert.
    const bool ok = !id.isEmpty() && (id.size() <= 2 || costCentreExists(db, id.chopped(2)));
    return QJsonObject{{QStringLiteral("result"), ok ? 1 : 0}};
}

// KTG_SZULO_E: the number of the cost centre's children.
QJsonObject costCentreChildren(Database &db, const ProcedureCall &call)
{
    const QString id = costCentreId(call.value("pID"));
    // The prefix match finds the live centres of all depths, not just the next level, and the
    // length condition leaves out the centre itself. With "0102" and "010203" live, the answer for
    // "01" is 2. Centres marked "N" are not counted.
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select count(*) n from k_koltseghely where k_ktg_id like :p "
                                                    "and length(k_ktg_id) > :l and status = 'E'"),
                                     {{"p", id + QStringLiteral("%")}, {"l", qint64(id.size())}});
    return QJsonObject{{QStringLiteral("result"), integer(row.value(QStringLiteral("n")))}};
}

// CONCATENATE_KOLTSEGHELY: the removed cost centre's postings go to the remaining one, and
// the removed one is marked deleted, remembering which one replaced it.
QJsonObject mergeCostCentres(Database &db, const ProcedureCall &call)
{
    const QString kept = costCentreId(call.value("pNEW_ID"));
    const QString removed = costCentreId(call.value("pOLD_ID"));
    // Both ids must name existing and different centres. Merging a centre into itself would move
    // nothing and then mark the only copy as deleted.
    if (kept.isEmpty() || removed.isEmpty() || kept == removed || !costCentreExists(db, kept) ||
        !costCentreExists(db, removed))
        throw DatabaseError(QStringLiteral("ORA-20334: Hibás összevonás: %1 <- %2").arg(kept, removed), -20334);
    // A centre with a zentho_code_flag may not disappear through a merge, so it is refused as the
    // removed one. It may still be the one that stays, as kept is not tested for the flag.
    if (!select(db,
                QStringLiteral("select 1 x from k_koltseghely where k_ktg_id = :i and zentho_code_flag is not null"),
                {{"i", removed}})
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20335: Beépített költséghely nem vonható össze: %1").arg(removed),
                            -20335);
    // The postings and the mark on the removed centre change together: a failure between them
    // would otherwise leave a centre emptied of its postings but still live.
    inSavepoint(db, QStringLiteral("ktgmerge"), [&] {
        execute(db, QStringLiteral("update fkv_forgalom set dim3_k_ktg_id = :k where dim3_k_ktg_id = :r"),
                {{"k", kept}, {"r", removed}});
        // Despite its name, old_guid receives the cost-centre id of the centre that stays. The row
        // is kept as "N" and not deleted, so the link from the old id to the new one survives.
        execute(db,
                QStringLiteral("update k_koltseghely set status = 'N', old_guid = :k where k_ktg_id = :r"),
                {{"k", kept}, {"r", removed}});
        // Only the removed centre is logged, as an update, after its status has changed; the row
        // of the centre that stays has not been altered.
        writeRegisterLog(db, call, kCostCentreLog, removed, "U");
    });
    return QJsonObject();
}

// accounting.get_booking_customers: the accounting customers of a search document, every
// criterion a bound value. An id alone decides; else a GUID; a period keeps the customers
// with postings in it.
QJsonValue bookingCustomers(Database &db, const QJsonObject &doc)
{
    // The conditions and the bound values grow side by side: each condition with a placeholder
    // adds its value in the same branch. No condition at all gives a query without a where, which
    // lists the whole register.
    QStringList where;
    QJsonArray binds;
    auto bind = [&binds](const char *name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
    };
    const qint64 id = integer(memberOf(doc, QStringLiteral("pid")));
    const QString guid = text(memberOf(doc, QStringLiteral("guid"))).trimmed();
    // Any id other than 0 wins, also over a GUID sent with it, since the GUID is only looked at in
    // the else branch.
    if (id != 0) {
        // The customer asked for by its id, whatever the other criteria say.
        where << QStringLiteral("k.knyvcim_id = :pid");
        bind("pid", id);
    } else if (!guid.isEmpty()) {
        where << QStringLiteral("k.cus_guid = :guid");
        bind("guid", guid);
    }
    // True while no id was sent. A GUID does not switch the further criteria off: with a GUID and
    // a name both conditions are joined by "and", and the customer must meet both.
    const auto others = [&] { return id == 0; };
    // Only the value "E" filters. Any other status, or none, also returns the customers marked
    // deleted, which the DELETED column of the result shows as "y".
    if (text(memberOf(doc, QStringLiteral("status"))) == QLatin1String("E") && others())
        where << QStringLiteral("k.knyvcim_status = 'E'");
    const QString name = text(memberOf(doc, QStringLiteral("pname"))).trimmed();
    // Name and code match from their beginning and without regard to case, so "kov" finds "Kovex"
    // but not "Lakov".
    if (!name.isEmpty() && others()) {
        where << QStringLiteral("upper(k.knyvcim_nev) like upper(:pname) || '%'");
        bind("pname", name);
    }
    const QString code = text(memberOf(doc, QStringLiteral("pcode"))).trimmed();
    // The code belongs to the joined customer row. An accounting customer without one has a null
    // code there, which matches no pattern, so this criterion also drops the customers that are
    // not linked.
    if (!code.isEmpty() && others()) {
        where << QStringLiteral("upper(c.cus_code) like upper(:pcode) || '%'");
        bind("pcode", code);
    }
    const QString from = text(memberOf(doc, QStringLiteral("from_date"))).trimmed();
    const QString to = text(memberOf(doc, QStringLiteral("to_date"))).trimmed();
    if ((!from.isEmpty() || !to.isEmpty()) && others()) {
        // The document's dates have points, as in 2024.01.31. A period sent without a start begins
        // on 1 January 2000.
        const QDate first = QDate::fromString(from.isEmpty() ? QStringLiteral("2000.01.01") : from,
                                              QStringLiteral("yyyy.MM.dd"));
        const QDate last = to.isEmpty() ? QDate(9999, 12, 31) : QDate::fromString(to, QStringLiteral("yyyy.MM.dd"));
        // A text that is no date in that form gives an invalid QDate. It is refused here, because
        // an invalid date turned back into text would be empty and the comparison below would
        // quietly use it.
        if (!first.isValid() || !last.isValid())
            throw DatabaseError(QStringLiteral("ORA-20340: Hibás időszak: %1 - %2").arg(from, to), -20340);
        where << QStringLiteral("exists (select 1 from fkv_forgalom f where f.dim9_knyvcim_id = k.knyvcim_id and "
                                "f.kont_kontirdat >= :pfrom and f.kont_kontirdat < :pto)");
        // The posting dates are compared as text, so the bounds are written in the stored order of
        // year, month and day, with a time of midnight. Binding the points form of the document
        // would not compare correctly.
        bind("pfrom", first.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        // The end is the midnight after the last day and is excluded. For an end of 2024.01.31 the
        // bound is 2024-02-01 00:00:00, so a posting at 15:30 on the 31st is still inside.
        bind("pto", last.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    }
    // Both joins are left joins, so an accounting customer without a customer record or a type
    // stays in the list with null columns. The column aliases in capitals are the names under
    // which the caller receives the values.
    return db.executeQuery(
        QStringLiteral("select k.knyvcim_id KNYVCIM_ID, c.cus_code CUS_CODE, k.knyvcim_nev KNYVCIM_NEV, k.knyvcim_varos "
                       "KNYVCIM_VAROS, k.knyvcim_irszam KNYVCIM_IRSZAM, k.knyvcim_utca KNYVCIM_UTCA, k.knyvcim_adoszam "
                       "KNYVCIM_ADOSZAM, c.group_tax_number GROUP_TAX_NUMBER, k.knyvcim_telefon KNYVCIM_TELEFON, "
                       "t.k_ugyftip_megnev K_UGYFTIP_MEGNEV, case k.knyvcim_status when 'E' then 'Y' else 'N' end "
                       "STATUS, k.country_iso_kod COUNTRY_ISO_KOD, k.knyvcim_euadoszam KNYVCIM_EUADOSZAM, "
                       "k.vevo_fkv_szam VEVO_FKV_SZAM, k.szall_fkv_szam SZALL_FKV_SZAM, k.cus_guid CUS_GUID, "
                       "k.knyvcim_status KNYVCIM_STATUS, k.ugyftip_id K_UGYFTIP_ID, case k.knyvcim_status when 'E' "
                       "then null else 'y' end DELETED from konyvelesi_cimek k left join customer c on c.cus_guid = "
                       "k.cus_guid left join k_vev_szall_tipus t on t.k_ugyftip_id = k.ugyftip_id") +
            (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "))) +
            QStringLiteral(" order by k.knyvcim_nev"),
        binds);
}

// KONYVELESI_CIMEK_INS / KONYVELESI_CIMEK_UPD: one accounting customer with its type and
// its customer and supplier ledger accounts.
QJsonObject writeBookingCustomer(Database &db, const ProcedureCall &call, bool insert)
{
    const QString name = text(call.value("pknyvcim_nev")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20341: Az ügyfél neve üres."), -20341);
    // Not constant, because an insert replaces it by a new key; an id sent along with an insert is
    // ignored.
    qint64 id = integer(call.value("pknyvcim_id"));
    if (!insert &&
        select(db, QStringLiteral("select 1 x from konyvelesi_cimek where knyvcim_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20342: Nincs ilyen ügyfél: %1").arg(id), -20342);
    // A new customer starts live whatever status is sent. An update must bring "E" or "N"; a
    // missing status is refused and does not count as unchanged.
    const QString status = insert ? QStringLiteral("E") : text(call.value("pknyvcim_status")).trimmed().toUpper();
    if (status != QLatin1String("E") && status != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20312: Hibás státusz: %1").arg(status), -20312);
    // The insert stores only the key and the name; the update that follows fills the rest for both
    // cases. A new column therefore has to be added in one statement only.
    if (insert) {
        id = nextKey(db, "konyvelesi_cimek", "knyvcim_id");
        execute(db, QStringLiteral("insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev) values (:i, :n)"),
                {{"i", id}, {"n", name}});
    }
    // This writes the status together with the address data and both ledger accounts, so an update
    // has to carry the complete customer and not just the fields that changed.
    execute(db,
            QStringLiteral("update konyvelesi_cimek set knyvcim_nev = :n, knyvcim_varos = :v, knyvcim_irszam = :z, "
                           "knyvcim_utca = :u, knyvcim_adoszam = :a, knyvcim_telefon = :t, knyvcim_euadoszam = :e, "
                           "country_iso_kod = :c, szall_fkv_szam = :sz, vevo_fkv_szam = :vv, ugyftip_id = :ty, "
                           "knyvcim_status = :s where knyvcim_id = :i"),
            {{"i", id},
             {"n", name},
             {"v", textOrNull(call, "pknyvcim_varos")},
             {"z", textOrNull(call, "pknyvcim_irszam")},
             {"u", textOrNull(call, "pknyvcim_utca")},
             {"a", textOrNull(call, "pknyvcim_adoszam")},
             {"t", textOrNull(call, "pknyvcim_telefon")},
             {"e", textOrNull(call, "pknyvcim_euadoszam")},
             {"c", textOrNull(call, "pcountry_iso_kod")},
             {"sz", textOrNull(call, "pszall_fkv_szam")},
             {"vv", textOrNull(call, "pvevo_fkv_szam")},
             {"ty", keyOrNull(call.value("pugyftip_id"))},
             {"s", status}});
    // The log row is selected from the table after the update and so holds the values as saved.
    // The user is stored twice: as the user id of the call and as the accounting user found by the
    // login name, which is null when there is none.
    execute(db,
            QStringLiteral("insert into konyv_cim_log (knyvcim_id, knyvcim_nev, knyvcim_varos, knyvcim_irszam, "
                           "knyvcim_utca, knyvcim_adoszam, knyvcim_telefon, knyvcim_status, muvelet, user_id, "
                           "modify_date, k_ugyi_id) select knyvcim_id, knyvcim_nev, knyvcim_varos, knyvcim_irszam, "
                           "knyvcim_utca, knyvcim_adoszam, knyvcim_telefon, knyvcim_status, :m, :u, "
                           "datetime('now', 'localtime'), (select k.k_ugyi_id from k_ugyintezok k join users u on "
                           "u.username = k.login_name where u.user_id = :u and k.deleted is null) "
                           "from konyvelesi_cimek where knyvcim_id = :i"),
            {{"m", insert ? "I" : "U"}, {"u", call.userId}, {"i", id}});
    // Only an insert answers with the id, as the caller cannot know the new key otherwise; an
    // update answers with an empty object.
    return insert ? QJsonObject{{QStringLiteral("pknyvcim_id"), id}} : QJsonObject();
}

// KONYVELESI_CIMEK_OSSZEV: the old customer's postings go to the staying one, standing on
// the staying one's customer as they are moved, and with them his customer's account items;
// the old one is marked deleted.
QJsonObject mergeBookingCustomers(Database &db, const ProcedureCall &call)
{
    const qint64 kept = integer(call.value("pknyvcim_id"));
    const qint64 old = integer(call.value("pknyvcim_id_regi"));
    const auto exists = [&db](qint64 id) {
        return !select(db, QStringLiteral("select 1 x from konyvelesi_cimek where knyvcim_id = :i"), {{"i", id}})
                    .isEmpty();
    };
    // Equal ids are refused before anything else: the merge would end by marking the very customer
    // that was to stay as deleted. An id that names no customer is refused in either role, so
    // postings cannot be moved to a customer that does not exist.
    if (kept == old || !exists(kept) || !exists(old))
        throw DatabaseError(QStringLiteral("ORA-20343: Hibás összevezetés: %1 <- %2").arg(kept).arg(old), -20343);
    // Looks up in one query which customer stands behind each of the two ledger partners: "k" for
    // the one that stays and "o" for the old one. It runs before the first update, so the merge
    // itself cannot influence the result.
    const QJsonObject customers =
        firstRow(db, QStringLiteral("select %1 k, %2 o")
                         .arg(CustomerOfLedgerPartnerSql(QStringLiteral(":k")), CustomerOfLedgerPartnerSql(QStringLiteral(":o"))),
                 {{"k", kept}, {"o", old}});
    // The posted lines, the lines still in tmp_fkv_forgalom, the account items and the old
    // customer's status change in one savepoint. Half a merge would spread one customer's postings
    // over two partners.
    inSavepoint(db, QStringLiteral("knyvcim"), [&] {
        execute(db, QStringLiteral("update fkv_forgalom set dim9_knyvcim_id = :k where dim9_knyvcim_id = :o"),
                {{"k", kept}, {"o", old}});
        execute(db, QStringLiteral("update tmp_fkv_forgalom set dim9_knyvcim_id = :k where dim9_knyvcim_id = :o"),
                {{"k", kept}, {"o", old}});
        // The arguments run from the old customer to the staying one. Swapping them would move the
        // account items in the opposite direction to the postings above.
        MoveAccountItemsToCustomer(db, customers.value(QStringLiteral("o")), customers.value(QStringLiteral("k")));
        // The old row stays in the table as "N", so its id can still be looked up and its address
        // data remain.
        execute(db, QStringLiteral("update konyvelesi_cimek set knyvcim_status = 'N' where knyvcim_id = :o"),
                {{"o", old}});
    });
    return QJsonObject();
}

// JOGCIM_SZULO_E: the number of live sub-titles of a title (ids longer than six characters
// whose first six are the title's id).
QJsonObject titleChildren(Database &db, const ProcedureCall &call)
{
    const QString id = text(call.value("pID")).trimmed();
    // For the title "010203" the titles "01020301" and "01020302" count, as long as their status
    // is "E". The comparison takes exactly six characters, so an id that is shorter or longer
    // always gives 0.
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select count(*) n from k_jogcimek where length(k_jogc_id) > 6 "
                                                    "and substr(k_jogc_id, 1, 6) = :i and k_jogc_id <> :i and "
                                                    "status = 'E'"),
                                     {{"i", id}});
    return QJsonObject{{QStringLiteral("result"), integer(row.value(QStringLiteral("n")))}};
}

// The links of a title its editor sends, by column: the cost-of-goods store title, the
// repair-order item type, the cost centre, the VAT code and the guid of the replaced title.
// Each must name a row that exists (the title itself is neither its own store title nor
// replaced by itself); an empty value clears the link, a link not sent stays.
QJsonObject titleLinks(Database &db, const ProcedureCall &call, const QString &id)
{
    // One row per link. The parameter is the name the client sends, the column the one writeTitle
    // fills, and the check a query that returns a row if the value may be used. The message has a
    // %1 for the value as sent.
    struct Link
    {
        const char *param, *column, *check;
        bool number;
        int code;
        const char *message;
    };
    // The checks are all run with the same two binds, :v and :i. Those that have no use for the
    // title's id carry ":i is not null", which is true for any id and only gives the bind a place.
    // The replaced title is found by its guid, the store title by its id.
    const Link kLinks[] = {
        {"pELABE_JOGC_ID", "elabe_jogc_id", "select 1 x from k_jogcimek where k_jogc_id = :v and k_jogc_id <> :i",
         false, -20367, "Nincs ilyen ELÁBÉ jogcím: %1"},
        {"PWITYPE_ID", "witype_id", "select 1 x from workitem_type where witype_id = :v and :i is not null", true,
         -20368, "Nincs ilyen munkalap tételtípus: %1"},
        {"pcostcover_id", "costcover_ktg_id",
         "select 1 x from k_koltseghely where k_ktg_id = :v and status = 'E' and :i is not null", false, -20369,
         "Nincs ilyen költséghely: %1"},
        {"pK_AFAKOD_ID", "k_afakod_id", "select 1 x from k_afakodok where k_afakod_id = :v and :i is not null",
         true, -20370, "Nincs ilyen ÁFA kód: %1"},
        {"pold_jogc", "old_jogc", "select 1 x from k_jogcimek where guid = :v and k_jogc_id <> :i", false, -20371,
         "Nincs ilyen kiváltott jogcím: %1"},
    };
    QJsonObject out;
    for (const Link &link : kLinks) {
        // A parameter that was not sent gets no entry in the result, so writeTitle does not touch
        // its column. That differs from a parameter sent empty, which gets an entry with null and
        // clears the link.
        if (!call.find(QString::fromLatin1(link.param)))
            continue;
        const QString given = text(call.value(link.param)).trimmed();
        // A number link takes 0 for none.
        QJsonValue value;
        // For a number link 0 or less leaves the value null, and for a text link an empty text
        // does the same. A cleared link thus becomes null in the column, whichever type it has.
        if (link.number) {
            if (integer(call.value(link.param)) > 0)
                value = integer(call.value(link.param));
        } else if (!given.isEmpty()) {
            value = given;
        }
        // Clearing a link needs no check, so null goes through. The code already contains the
        // minus sign: -20367 with the prefix "ORA%1: " gives "ORA-20367: ".
        if (!value.isNull() && select(db, QString::fromLatin1(link.check), {{"v", value}, {"i", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA%1: ").arg(link.code) + QString::fromUtf8(link.message).arg(given),
                                link.code);
        // The key is the column name from the table above and never a text from the call.
        // writeTitle relies on this when it puts the key into its update statement.
        out.insert(QString::fromLatin1(link.column), value);
    }
    return out;
}

// K_JOGCIMEK_UPD: the editor's write of an existing title: its name (also per language),
// account, dimensions, direction, correcting title and account, remark, cost centre,
// validity and flags. The kind stays as it is; an unknown title or an empty name is refused.
QJsonObject writeTitle(Database &db, const ProcedureCall &call)
{
    const QString id = text(call.value("pid")).trimmed();
    if (select(db, QStringLiteral("select 1 x from k_jogcimek where k_jogc_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20360: Nincs ilyen jogcím: %1").arg(id), -20360);
    const QString name = text(call.value("pmegnev")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20361: A jogcím neve üres."), -20361);
    // The text is measured and stored untrimmed, since the position of a character may count in
    // it; more than 40 characters are refused. An empty text is stored as null.
    const QString dimensions = text(call.value("pdimenziok"));
    if (dimensions.size() > 40)
        throw DatabaseError(QStringLiteral("ORA-20362: Hibás dimenzió igény: %1").arg(dimensions), -20362);
    // The links are checked before the savepoint opens, so a wrong store title or VAT code is
    // refused while the title is still unchanged.
    const QJsonObject links = titleLinks(db, call, id);
    const qint64 taxType = integer(call.value("pTAX_TYPE_ID"));
    // The title is written in several statements, one for each group of columns the caller may
    // leave out. The savepoint makes them one change, and the log entry at its end sees all of
    // them.
    inSavepoint(db, QStringLiteral("jogc"), [&] {
        // The columns of this statement are written on each call, so the caller must send all of
        // them with their current values. The columns that may be left out are handled one by one
        // further down. The status is not among them: this procedure neither deletes nor restores
        // a title.
        execute(db,
                QStringLiteral("update k_jogcimek set k_jogc_megnevezes = :n, k_jogc_fkvszam = :f, k_jogc_fkvszam_k = :fk, "
                               "k_jogc_dimenziok = :d, beki_tipus = :b, no_konyv = :nk, system_code = :sc, "
                               "vevo_szall = :vs, tax_type_id = :tt, memo = :m, "
                               "mode_jogc_id = :mj, mode_fkv_szam = :mf, szlat_valaszthat = :sv, nyito = :ny, "
                               "utolagos_elszam = :ue, hatosagi_dij = :hd, targyi = :tg, "
                               "not_costcover_to_book = :nc, alternativ_enabled = :ae, valid_date_from = :vf, "
                               "ref_id_f = :r1, ref_id_p = :r2, ref_id_f_out = :r3, ref_id_p_out = :r4, "
                               "osszevon = :oz, termtype = :tm, ncarclaimdivide = :nd, ucarclaimdivide = :ud, "
                               "termek_ert = :te, "
                               "valid_date_to = :vt where k_jogc_id = :i"),
                {{"i", id},
                 {"n", name},
                 {"f", textOrNull(call, "pfkvszamT")},
                 {"fk", textOrNull(call, "pfkvszamK")},
                 {"d", dimensions.isEmpty() ? QJsonValue() : QJsonValue(dimensions)},
                 {"b", textOrNull(call, "pbeki_tipus")},
                 {"nk", textOrNull(call, "pno_konyv")},
                 {"sc", textOrNull(call, "psystem_code")},
                 {"vs", textOrNull(call, "pvevo_szall")},
                 {"tt", taxType > 0 ? QJsonValue(taxType) : QJsonValue()},
                 {"m", textOrNull(call, "pmemo")},
                 {"mj", textOrNull(call, "pmode_jogc_id")},
                 {"mf", textOrNull(call, "pmode_fkv_szam")},
                 {"sv", textOrNull(call, "pszlat_valaszthat")},
                 {"ny", textOrNull(call, "pnyito")},
                 {"ue", textOrNull(call, "putolagos_elszam")},
                 {"hd", textOrNull(call, "phatosagi_dij")},
                 {"tg", textOrNull(call, "ptargyi")},
                 {"nc", textOrNull(call, "pnot_costcover_to_book")},
                 {"ae", text(call.value("palternativ_enabled")) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                       : QStringLiteral("N")},
                 {"vf", textOrNull(call, "pvalid_date_from")},
                 {"r1", textOrNull(call, "pref_id_f")},
                 {"r2", textOrNull(call, "pref_id_p")},
                 {"r3", textOrNull(call, "pref_id_f_out")},
                 {"r4", textOrNull(call, "pref_id_p_out")},
                 {"oz", textOrNull(call, "posszevon")},
                 {"tm", textOrNull(call, "PTERMTYPE")},
                 {"nd", textOrNull(call, "pNcarClaimDivide")},
                 {"ud", textOrNull(call, "pUcarClaimDivide")},
                 {"te", textOrNull(call, "ptermek_ert")},
                 {"vt", textOrNull(call, "pvalid_date_to")}});
        // The property-dependent dimensions and SQL parts and the fixed dimension values; a
        // caller that sends none keeps them.
        const struct
        {
            // Pairs of a call parameter and the column it fills. The columns are put into the
            // statement as text, because a column name cannot be bound, so this list may hold
            // nothing but fixed names.
            const char *param, *column;
        } kept[] = {{"pfkv_dimenziok", "k_fkv_dimenziok"}, {"pdim_colname", "dim_colname"},
                    {"pdim_tablename", "dim_tablename"}, {"pK_JOGC_K_DIMENZIOK", "k_jogc_k_dimenziok"},
                    {"pK_DIM_COLNAME", "k_dim_colname"}, {"pK_DIM_TABLENAME", "k_dim_tablename"},
                    // The fixed values of the posting dimensions (the VAT code's is a link).
                    {"pK_KTG_ID", "k_ktg_id"}, {"pK_GKMARKA_ID", "k_gkmarka_id"},
                    {"pK_MAIN_GKMARKA_ID", "k_main_gkmarka_id"}, {"pK_CIKKCS_ID", "k_cikkcs_id"},
                    {"pK_KESZLTIP_ID", "k_keszltip_id"}, {"pK_UGYLTIP_ID", "k_ugyltip_id"},
                    {"pK_UGYLET_ID", "k_ugylet_id"}, {"pK_KTG_ID_BELSO", "k_ktg_id_belso"},
                    {"pK_BIZTIP_ID", "k_biztip_id"}};
        // The test is for presence: a parameter sent empty sets its column to null, one not sent
        // leaves it alone. Each pair is an update of its own, which spares building a column list
        // that varies from call to call.
        for (const auto &k : kept)
            if (call.find(QString::fromLatin1(k.param)))
                execute(db,
                        QStringLiteral("update k_jogcimek set %1 = :v where k_jogc_id = :i")
                            .arg(QString::fromLatin1(k.column)),
                        {{"v", textOrNull(call, k.param)}, {"i", id}});
        // The iterator's key is the column and its value the checked link or null. For a call with
        // only pK_AFAKOD_ID set to 0, one update runs and sets k_afakod_id to null.
        for (auto link = links.begin(); link != links.end(); ++link)
            execute(db, QStringLiteral("update k_jogcimek set %1 = :v where k_jogc_id = :i").arg(link.key()),
                    {{"v", link.value()}, {"i", id}});
        // Handled apart from the list above because this flag is stored as "Y" or "N" and never as
        // null: anything but an exact "Y" becomes "N", an empty text included.
        if (call.find(QStringLiteral("pK_ALTERNATIV_ENABLED")))
            execute(db, QStringLiteral("update k_jogcimek set k_alternativ_enabled = :v where k_jogc_id = :i"),
                    {{"v", text(call.value("pK_ALTERNATIV_ENABLED")) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                          : QStringLiteral("N")},
                     {"i", id}});
        const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
        // Name and memo of the title in the caller's language follow the main row. The other
        // languages keep their texts, so each has to be saved by a call of its own.
        execute(db,
                QStringLiteral("update params_name set description = :n, memo = :m where table_id = 'K_JOGCIMEK' "
                               "and lang_id = :l and record_id = :i"),
                {{"n", name}, {"m", textOrNull(call, "pmemo")}, {"l", lang}, {"i", id}});
        // The title as it now stands goes to its change log.
        execute(db, QStringLiteral("insert into k_jogcim_log select * from k_jogcim_log_row where k_jogc_id = :i"),
                {{"i", id}});
    });
    return QJsonObject();
}

// JOGCIM_FKV_INS / JOGCIM_FKV_UPD: a property-dependent ledger account of a title side:
// the value text and the account (the side stays as inserted).
QJsonObject writeTitleAccount(Database &db, const ProcedureCall &call, bool insert)
{
    const QString title = text(call.value("p_jogc_id")).trimmed();
    const QString account = text(call.value("pfkv_szam")).trimmed();
    // Both insert and update pass these checks: an account has 1 to 12 characters after trimming.
    // Whether the number is in the chart of some year is not asked, as the row belongs to a title
    // and has no year.
    if (account.isEmpty() || account.size() > 12)
        throw DatabaseError(QStringLiteral("ORA-20363: Hibás főkönyvi szám: %1").arg(account), -20363);
    // The value text is taken as it is, untrimmed, and an empty one is stored as an empty text and
    // not as null. Up to 400 characters are accepted.
    const QString values = text(call.value("pdim_values"));
    if (values.size() > 400)
        throw DatabaseError(QStringLiteral("ORA-20364: Túl hosszú dimenzió érték."), -20364);
    if (select(db, QStringLiteral("select 1 x from k_jogcimek where k_jogc_id = :i"), {{"i", title}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20360: Nincs ilyen jogcím: %1").arg(title), -20360);
    if (insert) {
        // The side may be "T", "K" or empty, and empty is stored as null. It is read on an insert
        // only: to move an account to the other side the row must be deleted and inserted again.
        const QString side = text(call.value("pT_K")).trimmed().toUpper();
        if (!side.isEmpty() && side != QLatin1String("T") && side != QLatin1String("K"))
            throw DatabaseError(QStringLiteral("ORA-20365: Hibás oldal: %1").arg(side), -20365);
        const qint64 id = nextKey(db, "jogcim_fkv", "id");
        execute(db,
                QStringLiteral(
                    "insert into jogcim_fkv (id, k_jogc_id, t_k, fkv_szam, dim_values) values (:i, :j, "
                    ":s, :f, :v)"),
                {{"i", id},
                 {"j", title},
                 {"s", side.isEmpty() ? QJsonValue() : QJsonValue(side)},
                 {"f", account},
                 {"v", values}});
        // The new key goes back to the caller, who needs it as pid for a later update or delete.
        return QJsonObject{{QStringLiteral("pid"), id}};
    }
    const qint64 id = integer(call.value("pid"));
    // The id alone is not enough: the row must also belong to the title named in the call. An id
    // from another title's list is refused and that title's account stays unchanged.
    if (select(db, QStringLiteral("select 1 x from jogcim_fkv where id = :i and k_jogc_id = :j"),
               {{"i", id}, {"j", title}})
            .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20366: Nincs ilyen tulajdonság függő főkönyvi szám: %1").arg(id), -20366);
    execute(db, QStringLiteral("update jogcim_fkv set fkv_szam = :f, dim_values = :v where id = :i"),
            {{"i", id}, {"f", account}, {"v", values}});
    return QJsonObject();
}

// JOGCIM_FKV_DEL: one property-dependent account row.
QJsonObject deleteTitleAccount(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pid"));
    // The row is looked for first because a delete that matches nothing succeeds silently; the
    // caller would then not learn that the id was wrong or the row already gone.
    if (select(db, QStringLiteral("select 1 x from jogcim_fkv where id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20366: Nincs ilyen tulajdonság függő főkönyvi szám: %1").arg(id), -20366);
    execute(db, QStringLiteral("delete from jogcim_fkv where id = :i"), {{"i", id}});
    return QJsonObject();
}

// K_PTAR_UPD: a cash desk's ledger account, name and status; the dialog's write also
// carries the note, print type, brand and site.
QJsonObject writeCashDesk(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pk_ptar_id"));
    if (select(db, QStringLiteral("select 1 x from k_ptar where k_ptar_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20350: Nincs ilyen pénztár: %1").arg(id), -20350);
    const QString status = text(call.value("pstatus")).trimmed().toUpper();
    if (status != QLatin1String("E") && status != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20312: Hibás státusz: %1").arg(status), -20312);
    const QString name = text(call.value("pk_ptar_nev")).trimmed();
    if (name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20351: A pénztár neve üres."), -20351);
    // The presence of pprint_typ marks the dialog's write. A short call, such as a change of
    // status, leaves it out and so keeps note, print type and brand.
    const bool full = call.find(QStringLiteral("pprint_typ")) != nullptr;
    const qint64 printType = integer(call.value("pprint_typ"));
    // The print type is 0, 1 or 2. It is tested only when it was sent, because its value is not
    // used in a short call.
    if (full && (printType < 0 || printType > 2))
        throw DatabaseError(QStringLiteral("ORA-20352: Hibás nyomtatási típus: %1").arg(printType), -20352);
    const qint64 lang = qMax<qint64>(1, integer(call.value("plang")));
    // Desk, log and name are written in one savepoint, since the desk's name lives in another
    // table than its account and status and the two must not drift apart.
    inSavepoint(db, QStringLiteral("ptar"), [&] {
        execute(db, QStringLiteral("update k_ptar set k_ptar_fkvszam = :f, status = :s where k_ptar_id = :i"),
                {{"i", id}, {"f", textOrNull(call, "pk_ptar_fkvszam")}, {"s", status}});
        if (full)
            execute(db,
                    QStringLiteral("update k_ptar set memo = :m, print_typ = :p, brand_id = :b where k_ptar_id = :i"),
                    {{"i", id}, {"m", textOrNull(call, "pmemo")}, {"p", printType}, {"b", keyOrNull(call.value("pbrand_id"))}});
        // The name is passed along because the register row does not supply it to the log; the
        // account and status are read from the row just updated.
        writeRegisterLog(db, call, kCashDeskLog, id, "U", name);
        // Reads the note of this language before its row is deleted. A short call brings no note,
        // and the insert below puts this one back; a full call uses its own and ignores it.
        const QJsonObject old = firstRow(
            db, QStringLiteral("select memo from params_name where table_id = 'K_PTAR' and lang_id = :l and record_id = :i"),
            {{"l", lang}, {"i", id}});
        execute(db, QStringLiteral("delete from params_name where table_id = 'K_PTAR' and lang_id = :l and record_id = :i"),
                {{"l", lang}, {"i", id}});
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                               "('K_PTAR', :l, :i, :n, :m)"),
                {{"l", lang}, {"i", id}, {"n", name}, {"m", full ? textOrNull(call, "pmemo") : old.value(QStringLiteral("memo"))}});
    });
    return QJsonObject();
}

// k_bank_upd_fkv: the ledger account of a bank account.
QJsonObject writeBankAccount(Database &db, const ProcedureCall &call)
{
    // Only the ledger account of an existing bank account is changed here; its holder, number and
    // status are left as they are and go into the log unchanged.
    const qint64 id = integer(call.value("pk_bank_id"));
    if (select(db, QStringLiteral("select 1 x from k_bank where k_bank_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20353: Nincs ilyen bankszámla: %1").arg(id), -20353);
    inSavepoint(db, QStringLiteral("bank"), [&] {
        execute(db, QStringLiteral("update k_bank set k_bank_fkvszam = :f where k_bank_id = :i"),
                {{"i", id}, {"f", textOrNull(call, "pfkv")}});
        // The name the register shows is the one of the caller's language.
        const QJsonObject name = firstRow(
            db,
            QStringLiteral("select nvl(p.description, b.k_bank_nev) n from k_bank b left join params_name p on "
                           "p.table_id = 'K_BANK' and p.lang_id = :l and p.record_id = b.k_bank_id where b.k_bank_id = :i"),
            {{"l", qMax<qint64>(1, integer(call.value("plang")))}, {"i", id}});
        // The name is the one in the caller's language or, if that language has none, the
        // k_bank_nev of the account itself. The remaining columns come from the row, so the log
        // shows the new ledger account.
        writeRegisterLog(db, call, kBankAccountLog, id, "U", name.value(QStringLiteral("n")));
    });
    return QJsonObject();
}

// The account's name in a language of the shared name table.
void writeAccountName(Database &db, qint64 id, qint64 lang, const QJsonValue &name)
{
    // Delete and insert leave one row per account and language, whether or not there was a name
    // before. Both statements must run in the caller's savepoint, as a failure between them would
    // lose the old name.
    execute(db,
            QStringLiteral("delete from params_name where table_id = 'FOKONYVI_KARTON' and lang_id = :l and "
                           "record_id = :i"),
            {{"l", lang}, {"i", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                           "('FOKONYVI_KARTON', :l, :i, :n)"),
            {{"l", lang}, {"i", id}, {"n", name}});
}

// Reduces a text to a one-character flag: " yes" becomes "Y" and "n" becomes "N". An empty or
// blank text gives null, so "not set" stays different from "N". The letter is not checked against
// a list of permitted values.
QJsonValue flagOrNull(const ProcedureCall &call, const char *name)
{
    const QString value = text(call.value(name)).trimmed().toUpper();
    return value.isEmpty() ? QJsonValue() : QJsonValue(value.left(1));
}

// FOKSZ_INS / FOKSZ_UPD: one account of a year's chart; a number is unique in its year.
QJsonObject writeAccount(Database &db, const ProcedureCall &call, bool insert)
{
    const QString number = text(call.value("pszamlaszam")).trimmed();
    const QString name = text(call.value("pMegnevezes")).trimmed();
    const qint64 year = integer(call.value("pev"));
    if (number.isEmpty() || name.isEmpty() || year <= 0)
        throw DatabaseError(QStringLiteral("ORA-20320: A főkönyvi szám, a megnevezés és az év kötelező."), -20320);
    // 0 stands for no account yet. The query for duplicates below uses it as the id to leave out,
    // so an insert is compared with the accounts already stored.
    const qint64 id = insert ? 0 : integer(call.value("pid"));
    if (!insert && select(db, QStringLiteral("select 1 x from fokonyvi_karton where fkv_id = :i"), {{"i", id}})
                       .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20321: Nincs ilyen főkönyvi szám: %1").arg(id), -20321);
    // An update must be allowed to keep its own number, hence the id is left out of the search.
    // Accounts marked deleted still count, so their number in that year stays taken. The same
    // number in another year is no duplicate, as each year has its own chart.
    if (!select(db,
                QStringLiteral("select 1 x from fokonyvi_karton where fkv_szamlaszam = :n and "
                               "fkv_ervenyessegiev = :e and fkv_id <> :i"),
                {{"n", number}, {"e", year}, {"i", id}})
             .isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-00001: unique constraint violated (FOKONYVI_KARTON %1 %2)").arg(number).arg(year),
            1);
    // Only "V" and "S" are kept; any other text, and an empty one, becomes "N". The column thus
    // never receives null or an unknown kind from here.
    const QString kind = text(call.value("pfoly_sz")).trimmed().toUpper();
    const QString currentKind = kind == QLatin1String("V") || kind == QLatin1String("S") ? kind : QStringLiteral("N");
    const qint64 dimension = integer(call.value("pfoly_sz_dim"));
    // Declared outside the savepoint because the block fills it for an insert and the answer after
    // the block returns it.
    qint64 key = id;
    inSavepoint(db, QStringLiteral("foksz"), [&] {
        if (insert)
            key = nextKey(db, "fokonyvi_karton", "fkv_id");
        // Insert and update are executed with the same list of binds, so they must use the same
        // placeholders. A new column needs a place in both statements as well as in the list. For
        // these two collector fields only an exact capital "Y" counts; everything else is stored
        // as "N".
        const QString sql =
            insert ? QStringLiteral(
                         "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_idegennev1, "
                         "fkv_idegennev2, fkv_ervenyessegiev, fkv_gyujtoszam, fkv_gyujtorekont, fkv_dimenzio_status, "
                         "fkv_folyoszamlas, fkv_folyoszamla_dim_no, fkv_afa, technikai_tul, variable_symbol, curr) "
                         "values (:id, :n, :m, :i1, :i2, :e, :g, :gk, :d, :f, :fd, :a, :t, :vs, :c)")
                   : QStringLiteral(
                         "update fokonyvi_karton set fkv_szamlaszam = :n, fkv_megnevezes = :m, fkv_idegennev1 = :i1, "
                         "fkv_idegennev2 = :i2, fkv_ervenyessegiev = :e, fkv_gyujtoszam = :g, fkv_gyujtorekont = :gk, "
                         "fkv_dimenzio_status = :d, fkv_folyoszamlas = :f, fkv_folyoszamla_dim_no = :fd, fkv_afa = :a, "
                         "technikai_tul = :t, variable_symbol = :vs, curr = :c where fkv_id = :id");
        execute(db, sql,
                {{"id", key},
                 {"n", number},
                 {"m", name},
                 {"i1", textOrNull(call, "pinev1")},
                 {"i2", textOrNull(call, "pinev2")},
                 {"e", year},
                 {"g", text(call.value("pgyujto")) == QLatin1String("Y") ? "Y" : "N"},
                 {"gk", text(call.value("pgyujtokont")) == QLatin1String("Y") ? "Y" : "N"},
                 {"d", textOrNull(call, "pdim")},
                 {"f", currentKind},
                 {"fd", dimension > 0 ? QJsonValue(dimension) : QJsonValue()},
                 {"a", flagOrNull(call, "pafa")},
                 {"t", flagOrNull(call, "ptechnikai")},
                 {"vs", flagOrNull(call, "pVARIABLE_SYMBOL")},
                 {"c", flagOrNull(call, "pCURR")}});
        // The name goes into the account row and into the name table, here under the caller's
        // language. The key is already set at this point, for an insert too, which is why the call
        // stands after the statement above.
        writeAccountName(db, key, qMax<qint64>(1, integer(call.value("plang"))), QJsonValue(name));
    });
    return insert ? QJsonObject{{QStringLiteral("pid"), key}} : QJsonObject();
}

// FKV_SZAM_DEL: marks an account deleted ("Y") or restores it ("N").
QJsonObject deleteAccount(Database &db, const ProcedureCall &call)
{
    const QString mark = text(call.value("ch")).trimmed().toUpper();
    // The mark has to be given explicitly. A missing one is refused, so a call without ch neither
    // deletes nor restores an account by accident.
    if (mark != QLatin1String("Y") && mark != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20322: Hibás törlés jelző: %1").arg(mark), -20322);
    const qint64 id = integer(call.value("pid"));
    if (select(db, QStringLiteral("select 1 x from fokonyvi_karton where fkv_id = :i"), {{"i", id}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20321: Nincs ilyen főkönyvi szám: %1").arg(id), -20321);
    // "N" is stored as null, the state of an account that was never deleted. The row, its names
    // and its breakdown remain, so a restore brings the account back complete.
    execute(db, QStringLiteral("update fokonyvi_karton set fkv_torolt = :t where fkv_id = :i"),
            {{"t", mark == QLatin1String("Y") ? QJsonValue(mark) : QJsonValue()}, {"i", id}});
    return QJsonObject();
}

// SZLATUKOR_MASOL: the accounts of one year that the target year does not have yet, with
// their names and statement breakdown.
QJsonObject copyChart(Database &db, const ProcedureCall &call)
{
    const qint64 from = integer(call.value("pmit"));
    const qint64 to = integer(call.value("phova"));
    // With equal years the search would find nothing to copy, so the call is refused as an error
    // of the caller and does not end as an empty success.
    if (from <= 0 || to <= 0 || from == to)
        throw DatabaseError(QStringLiteral("ORA-20323: Hibás évek: %1 -> %2").arg(from).arg(to), -20323);
    // The list is read completely before the first insert, so the copies cannot influence it. An
    // account whose number the target year already has is left as it is there, even one marked
    // deleted. Running the copy again after accounts were added to the source year brings over
    // only the new ones.
    const QList<QJsonObject> accounts = select(
        db,
        QStringLiteral("select fkv_id from fokonyvi_karton k where fkv_ervenyessegiev = :f and not exists (select 1 "
                       "from fokonyvi_karton c where c.fkv_szamlaszam = k.fkv_szamlaszam and c.fkv_ervenyessegiev = "
                       ":t) order by fkv_szamlaszam"),
        {{"f", from}, {"t", to}});
    // The whole chart is copied in one savepoint: if one account fails, none of the earlier ones
    // stays, and the target year does not end up with part of a chart.
    inSavepoint(db, QStringLiteral("szlatukor"), [&] {
        for (const QJsonObject &row : accounts) {
            const qint64 old = integer(row.value(QStringLiteral("fkv_id")));
            // The key is taken inside the loop, after the previous account has been inserted. The
            // names and the breakdown below use it to hang on to the new account, while the old id
            // says where they are copied from.
            const qint64 key = nextKey(db, "fokonyvi_karton", "fkv_id");
            // Everything but the key and the year is taken over, the deletion mark included: an
            // account deleted in the source year arrives deleted in the target year.
            execute(db,
                    QStringLiteral(
                        "insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_idegennev1, "
                        "fkv_idegennev2, fkv_ervenyessegiev, fkv_torolt, fkv_gyujtoszam, fkv_gyujtorekont, "
                        "fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no, fkv_afa, technikai_tul, "
                        "variable_symbol, curr, muvelet, k_ugyi_id) select :k, fkv_szamlaszam, fkv_megnevezes, "
                        "fkv_idegennev1, fkv_idegennev2, :t, fkv_torolt, fkv_gyujtoszam, fkv_gyujtorekont, "
                        "fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no, fkv_afa, technikai_tul, "
                        "variable_symbol, curr, muvelet, k_ugyi_id from fokonyvi_karton where fkv_id = :o"),
                    {{"k", key}, {"t", to}, {"o", old}});
            // Copies the names in all languages, so the new account does not depend on the
            // language of the user who runs the copy.
            execute(db,
                    QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) select "
                                   "table_id, lang_id, :k, description from params_name where table_id = "
                                   "'FOKONYVI_KARTON' and record_id = :o"),
                    {{"k", key}, {"o", old}});
            execute(db,
                    QStringLiteral("insert into fkv_kartondim (fkv_id, dim, sorsz) select :k, dim, sorsz from "
                                   "fkv_kartondim where fkv_id = :o"),
                    {{"k", key}, {"o", old}});
        }
    });
    return QJsonObject();
}

// set_fokonyvi_karton_gyujtoe: an account of the year is a collector while a live account
// of the same year has a longer number beginning with its number.
QJsonObject setCollectorFlags(Database &db, const ProcedureCall &call)
{
    // Recalculates the flag for each account of the year and so overwrites what writeAccount
    // stored from its caller. With "38" and a live "381", "38" becomes "Y" and "381", with nothing
    // longer below it, "N". If "381" is marked deleted and no other number follows "38", "38"
    // falls back to "N". Accounts of other years do not count.
    execute(db,
            QStringLiteral("update fokonyvi_karton set fkv_gyujtoszam = case when exists (select 1 from "
                           "fokonyvi_karton s where s.fkv_ervenyessegiev = fokonyvi_karton.fkv_ervenyessegiev and "
                           "nvl(s.fkv_torolt, 'N') <> 'Y' and length(s.fkv_szamlaszam) > "
                           "length(fokonyvi_karton.fkv_szamlaszam) and substr(s.fkv_szamlaszam, 1, "
                           "length(fokonyvi_karton.fkv_szamlaszam)) = fokonyvi_karton.fkv_szamlaszam) then 'Y' "
                           "else 'N' end where fkv_ervenyessegiev = :e"),
            {{"e", integer(call.value("pev"))}});
    return QJsonObject();
}

// Removes the complete statement breakdown of an account, all dimensions at once. An account
// without one is no error, so a client may call this before it sends a new breakdown through
// insertBreakdown.
QJsonObject deleteBreakdown(Database &db, const ProcedureCall &call)
{
    execute(db, QStringLiteral("delete from fkv_kartondim where fkv_id = :i"), {{"i", integer(call.value("pfkv_id"))}});
    return QJsonObject();
}

// Adds one dimension to an account's breakdown at the position psorsz. Rows that are already there
// are not replaced or renumbered, so a changed order means deleting the breakdown and inserting it
// anew.
QJsonObject insertBreakdown(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("pfkv_id"));
    const qint64 dimension = integer(call.value("pdim"));
    // Both ends must exist, the account and the dimension, since the row consists of nothing but
    // references and a position. One message serves both cases and names the two ids.
    if (select(db, QStringLiteral("select 1 x from fokonyvi_karton where fkv_id = :i"), {{"i", id}}).isEmpty() ||
        select(db, QStringLiteral("select 1 x from dimenzio_leiro where dim_id = :d"), {{"d", dimension}}).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20324: Hibás bontás: %1 / %2").arg(id).arg(dimension), -20324);
    execute(db, QStringLiteral("insert into fkv_kartondim (fkv_id, dim, sorsz) values (:i, :d, :s)"),
            {{"i", id}, {"d", dimension}, {"s", integer(call.value("psorsz"))}});
    return QJsonObject();
}

// Connects the procedure names the clients call with the functions above and then states the right
// each write needs. Where insert and update share a function, a small lambda supplies the flag, so
// the operation follows from the procedure name and cannot be chosen by a parameter.
void setupAccountingMasterData(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("K_KOLTSEGHELY_INS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeCostCentre(d, call, true); });
    db.registerProcedure(QStringLiteral("K_KOLTSEGHELY_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeCostCentre(d, call, false); });
    // The look-ups are registered for any user and do not appear in the list of rights below; they
    // only read and answer with a number.
    db.registerProcedure(QStringLiteral("KTG_SZULO_KERESO"), anyUser(AnyUser::Lookup), &costCentreParentExists);
    db.registerProcedure(QStringLiteral("KTG_SZULO_E"), anyUser(AnyUser::Lookup), &costCentreChildren);
    db.registerProcedure(QStringLiteral("CONCATENATE_KOLTSEGHELY"), declaredWrites(), &mergeCostCentres);
    db.registerProcedure(QStringLiteral("KONYVELESI_CIMEK_INS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeBookingCustomer(d, call, true); });
    db.registerProcedure(QStringLiteral("KONYVELESI_CIMEK_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeBookingCustomer(d, call, false); });
    db.registerProcedure(QStringLiteral("KONYVELESI_CIMEK_OSSZEV"), declaredWrites(), &mergeBookingCustomers);
    // The one entry here that is a method with a JSON document and not a procedure. A call without
    // parameters is treated as an empty document and returns all accounting customers.
    server.registerDbMethod("accounting.get_booking_customers", anyUser(AnyUser::Lookup), [](Database &d, RpcContext &, const QJsonArray &p) {
        return bookingCustomers(d, p.isEmpty() ? QJsonObject() : p.at(0).toObject());
    });
    db.registerProcedure(QStringLiteral("JOGCIM_SZULO_E"), anyUser(AnyUser::Lookup), &titleChildren);
    db.registerProcedure(QStringLiteral("K_JOGCIMEK_UPD"), declaredWrites(), &writeTitle);
    db.registerProcedure(QStringLiteral("JOGCIM_FKV_INS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeTitleAccount(d, call, true); });
    db.registerProcedure(QStringLiteral("JOGCIM_FKV_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeTitleAccount(d, call, false); });
    db.registerProcedure(QStringLiteral("JOGCIM_FKV_DEL"), declaredWrites(), &deleteTitleAccount);
    db.registerProcedure(QStringLiteral("K_PTAR_UPD"), declaredWrites(), &writeCashDesk);
    db.registerProcedure(QStringLiteral("k_bank_upd_fkv"), declaredWrites(), &writeBankAccount);
    db.registerProcedure(QStringLiteral("FOKSZ_INS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeAccount(d, call, true); });
    db.registerProcedure(QStringLiteral("FOKSZ_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeAccount(d, call, false); });
    db.registerProcedure(QStringLiteral("FKV_SZAM_DEL"), declaredWrites(), &deleteAccount);
    db.registerProcedure(QStringLiteral("SZLATUKOR_MASOL"), declaredWrites(), &copyChart);
    db.registerProcedure(QStringLiteral("set_fokonyvi_karton_gyujtoe"), declaredWrites(), &setCollectorFlags);
    db.registerProcedure(QStringLiteral("fkv_foksz_dim_del"), declaredWrites(), &deleteBreakdown);
    db.registerProcedure(QStringLiteral("fkv_foksz_dim_ins"), declaredWrites(), &insertBreakdown);
    db.registerProcedure(QStringLiteral("SAJAT_CEGADATOK_UPD"), declaredWrites(), &saveOwnCompany);
    db.registerProcedure(QStringLiteral("K_TELEPHELY_INS"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeSite(d, call, true); });
    db.registerProcedure(QStringLiteral("K_TELEPHELY_UPD"), declaredWrites(),
                         [](Database &d, const ProcedureCall &call) { return writeSite(d, call, false); });
    // The needs used by several procedures are named once, so that all writes of a register ask
    // for the same right. The others are written out in the list.
    const RightNeed sites{{QStringLiteral("konyvfunc_telephelyek_edit")}};
    const RightNeed chart{{QStringLiteral("konyvfunc_szlatuk_edit")}};
    const RightNeed costCentres{{QStringLiteral("konyvfunc_ktghelyek_edit")}};
    const RightNeed customers{{QStringLiteral("konyvfunc_partnerek_edit")}};
    // Each procedure registered above with declaredWrites has its entry here, under exactly the
    // name it was registered with. A new write must be added in both places. The prefix write
    // further down is not in the list, as it checks its right itself.
    requireRightsFor(db, {{"SAJAT_CEGADATOK_UPD", {{QStringLiteral("konyvfunc_sajatcegadatok_edit")}}},
                          {"K_KOLTSEGHELY_INS", costCentres},
                          {"K_KOLTSEGHELY_UPD", costCentres},
                          {"CONCATENATE_KOLTSEGHELY", costCentres},
                          {"KONYVELESI_CIMEK_INS", customers},
                          {"KONYVELESI_CIMEK_UPD", customers},
                          {"KONYVELESI_CIMEK_OSSZEV", customers},
                          {"K_JOGCIMEK_UPD", {{QStringLiteral("konyvfunc_jogcimek_edit")}}},
                          {"JOGCIM_FKV_INS", {{QStringLiteral("konyvfunc_jogcimek_edit")}}},
                          {"JOGCIM_FKV_UPD", {{QStringLiteral("konyvfunc_jogcimek_edit")}}},
                          {"JOGCIM_FKV_DEL", {{QStringLiteral("konyvfunc_jogcimek_edit")}}},
                          {"K_PTAR_UPD", {{QStringLiteral("konyvfunc_ptarhelyek_edit")}}},
                          {"k_bank_upd_fkv", {{QStringLiteral("konyvfunc_bankszamlak_edit")}}},
                          {"FOKSZ_INS", chart},
                          {"FOKSZ_UPD", chart},
                          {"FKV_SZAM_DEL", chart},
                          {"SZLATUKOR_MASOL", chart},
                          {"set_fokonyvi_karton_gyujtoe", chart},
                          {"fkv_foksz_dim_del", chart},
                          {"fkv_foksz_dim_ins", chart},
                          {"K_TELEPHELY_INS", sites},
                          {"K_TELEPHELY_UPD", sites}});
}

// Constructed when the program starts, it ties the setup function to the area's name; nothing else
// in this code calls setupAccountingMasterData.
const AreaRegistration accountingMasterDataArea("accounting_masterdata", &setupAccountingMasterData);

} // namespace

// insert_prefix / update_prefix: an accounting prefix (a prefix row with a status of its
// own) for everybody or for one administrator; its text is fixed once it exists.
bool isAccountingPrefixCall(const ProcedureCall &call)
{
    // Decides by which parameters were sent, whatever their values: pprefix_value must be there
    // and pprefix must not. A call with both, or with neither, is not an accounting prefix.
    return call.find(QStringLiteral("pprefix_value")) != nullptr && call.find(QStringLiteral("pprefix")) == nullptr;
}

// Insert and update of an accounting prefix in one function. Accounting prefixes share their table
// with other rows and are told apart by an acc_status that is not null; each look-up below
// includes that condition, so other prefixes can neither block an insert nor be changed.
QJsonObject accountingPrefixWrite(Database &db, const ProcedureCall &call, bool insert)
{
    // The right is asked for first, before any input is judged or any row is read.
    requireOneRight(db, call.userId, {QStringLiteral("konyvfunc_szla_kontirozhat")});
    // The text must be valid, 1 to 10 characters after trimming, for an update too, although the
    // update does not write it. A caller that changes owner or status therefore sends the existing
    // text along.
    const QString value = text(call.value("pprefix_value")).trimmed();
    if (value.isEmpty() || value.size() > 10)
        throw DatabaseError(QStringLiteral("ORA-20360: Hibás prefix: %1").arg(value), -20360);
    const QJsonValue owner = keyOrNull(call.value("pk_ugyi_id"));
    if (insert) {
        // The text must be unique among the accounting prefixes, whoever owns them: a second
        // administrator cannot have the same prefix as the first. Prefixes marked "N" count as
        // well, because their acc_status is not null.
        if (!select(db, QStringLiteral("select 1 x from prefix where prefix_value = :v and acc_status is not null"),
                    {{"v", value}})
                 .isEmpty())
            throw DatabaseError(QStringLiteral("ORA-00001: unique constraint violated (PREFIX %1)").arg(value), 1);
        const qint64 id = nextKey(db, "prefix", "prefix_id");
        execute(db,
                QStringLiteral("insert into prefix (prefix_id, prefix_value, k_ugyi_id, acc_status) values (:i, :v, "
                               ":o, 'E')"),
                {{"i", id}, {"v", value}, {"o", owner}});
        return QJsonObject{{QStringLiteral("p_prefix_id"), id}};
    }
    const qint64 id = integer(call.value("p_prefix_id"));
    if (select(db, QStringLiteral("select 1 x from prefix where prefix_id = :i and acc_status is not null"), {{"i", id}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20361: Nincs ilyen prefix: %1").arg(id), -20361);
    // Unlike the other registers, an empty status is allowed here and means that the present one
    // stays.
    const QString status = text(call.value("pstatus")).trimmed().toUpper();
    if (!status.isEmpty() && status != QLatin1String("E") && status != QLatin1String("N"))
        throw DatabaseError(QStringLiteral("ORA-20312: Hibás státusz: %1").arg(status), -20312);
    // An empty status is bound as null and coalesce then keeps the stored one, so acc_status never
    // becomes null and the row remains an accounting prefix. The owner has no such fallback and is
    // written on each update, so the caller must always send it.
    execute(db,
            QStringLiteral("update prefix set k_ugyi_id = :o, acc_status = coalesce(:s, acc_status) where prefix_id = :i"),
            {{"i", id}, {"o", owner}, {"s", status.isEmpty() ? QJsonValue() : QJsonValue(status)}});
    return QJsonObject();
}

} // namespace qiro::server
