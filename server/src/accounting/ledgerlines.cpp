// The one writer of ledger lines: see ledgerlines.h.

#include "ledgerlines.h"

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QHash>
#include <QJsonArray>
#include <QStringList>

namespace qiro::server {

namespace {

// The columns a line's own account, customer and VAT type follow from.
const QStringList &deciding()
{
    // Kept in lower case, since WriteLedgerLine looks lower-cased column names up in it. A column
    // that a derived expression comes to read belongs here too: otherwise a line given without it
    // has no such column in its row, and a change to it does not fire the trigger.
    static const QStringList columns{QStringLiteral("dim1_kont_fkv_szam"), QStringLiteral("dim2_kont_datum"),
                                     QStringLiteral("dim9_knyvcim_id"),    QStringLiteral("dim10_k_afakod_id"),
                                     QStringLiteral("dim12_k_jogc_id"),    QStringLiteral("dim33_inv_type_id")};
    return columns;
}

// The account's id of the line named `line`: that of its number in the chart of the line's
// year, else of the latest year that has the number.
QString accountOfLineSql(const QString &line)
{
    // Rows with fkv_torolt set count in neither lookup. The min() yields one id when a year holds
    // the number twice, and null when the year lacks it, which sends coalesce on to the latest
    // year: a line of 2024-05-03 whose number stands only in 2021 and 2023 takes the 2023 row.
    return QStringLiteral(
               "coalesce((select min(a.fkv_id) from fokonyvi_karton a where a.fkv_szamlaszam = "
               "%1.dim1_kont_fkv_szam and a.fkv_torolt is null and a.fkv_ervenyessegiev = "
               "cast(substr(%1.dim2_kont_datum, 1, 4) as integer)), (select a.fkv_id from fokonyvi_karton a "
               "where a.fkv_szamlaszam = %1.dim1_kont_fkv_szam and a.fkv_torolt is null order by "
               "a.fkv_ervenyessegiev desc limit 1))")
        .arg(line);
}

// The customer of the line named `line`, from its ledger partner.
QString customerOfLineSql(const QString &line)
{
    return QStringLiteral("case when %1.dim9_knyvcim_id is not null then %2 end")
        .arg(line, CustomerOfLedgerPartnerSql(line + QStringLiteral(".dim9_knyvcim_id")));
}

// The VAT type of the line named `line`: on a VAT account with a VAT code, else none.
QString vatTypeOfAnyLineSql(const QString &line)
{
    return QStringLiteral("case when %1.dim10_k_afakod_id is not null and %2 then %3 end")
        .arg(line, VatAccountLineSql(line), VatTypeOfLineSql(line));
}

const char *keySequence(LedgerLines lines)
{
    // The name does double duty: it is the table's name and the name handed to nextKey.
    return lines == LedgerLines::Books ? "fkv_forgalom" : "tmp_fkv_forgalom";
}

void setupLedgerLines(AppServer &server)
{
    KeepLedgerLinesWhole(server.database());
}

} // namespace

QString LedgerLineTable(LedgerLines lines)
{
    return QString::fromLatin1(keySequence(lines));
}

// The insert is one select over a one-row subquery `l` that holds the given values, so the derived
// expressions can read a value several times while it is bound once.
qint64 WriteLedgerLine(Database &db, LedgerLines lines, const QJsonObject &line)
{
    const QString table = LedgerLineTable(lines);
    QHash<QString, QJsonValue> given;
    for (auto it = line.begin(); it != line.end(); ++it)
        given.insert(it.key().toLower(), it.value());
    const qint64 id = isSet(given.value(QStringLiteral("kont_id"))) ? integer(given.value(QStringLiteral("kont_id")))
                                                                    : nextKey(db, keySequence(lines), "kont_id");
    // Put among the given values so that the loop below writes a key drawn here like a given
    // column.
    given.insert(QStringLiteral("kont_id"), id);
    const QHash<QString, QString> derived{{QStringLiteral("fkv_id"), accountOfLineSql(QStringLiteral("l"))},
                                          {QStringLiteral("cus_id"), customerOfLineSql(QStringLiteral("l"))},
                                          {QStringLiteral("dim32_afatip_id"), vatTypeOfAnyLineSql(QStringLiteral("l"))}};
    // The given values stand as one row `l` that the derived columns are read over; the
    // table's own column names (computed columns are not among them) are the only names.
    QStringList columns, values, row;
    QJsonArray binds;
    // Going over the table's columns, not the given ones, drops unknown names silently and keeps
    // the caller's names out of the SQL text.
    for (const QString &name : db.tableColumns(table)) {
        const QString c = name.toLower();
        const bool has = given.contains(c);
        const bool derivedColumn = derived.contains(c);
        // A deciding column stays in the row even when not given, because the derived expressions
        // name it; without it the insert would fail on an unknown column.
        if (!has && !derivedColumn && !deciding().contains(c))
            continue;
        if (has) {
            const QString bind = QStringLiteral("v%1").arg(binds.size());
            row << QStringLiteral(":%1 %2").arg(bind, c);
            binds.append(QJsonObject{{QStringLiteral("name"), bind}, {QStringLiteral("value"), given.value(c)}});
        } else {
            row << QStringLiteral("null %1").arg(c);
        }
        // A deciding column that was not given is read but not inserted, so the table's default
        // still applies to it.
        if (has || derivedColumn) {
            columns << c;
            // A given null yields to the derived value just as a missing one does: cus_id 12 stays
            // 12, cus_id null becomes the partner's customer.
            values << (derivedColumn ? QStringLiteral("coalesce(l.%1, %2)").arg(c, derived.value(c))
                                     : QStringLiteral("l.") + c);
        }
    }
    db.executeSql(QStringLiteral("insert into %1 (%2) select %3 from (select %4) l")
                      .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                           row.join(QStringLiteral(", "))),
                  binds);
    return id;
}

qint64 CopyLedgerLine(Database &db, LedgerLines from, const QJsonValue &fromId, LedgerLines to,
                      const QJsonObject &changes)
{
    QJsonObject row = firstRow(db, QStringLiteral("select * from %1 where kont_id = :k").arg(LedgerLineTable(from)),
                               {{"k", fromId}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-01403: no data found (ledger line %1)").arg(text(fromId)), -1403);
    // With the source's key left in, the copy would claim that key in the target table instead of
    // drawing a new one. The source's fkv_id, cus_id and dim32_afatip_id stay in and count as
    // given, so they are derived anew only where the source or `changes` has them null.
    row.remove(QStringLiteral("kont_id"));
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key().toLower(), it.value());
    return WriteLedgerLine(db, to, row);
}

QString CustomerOfLedgerPartnerSql(const QString &partner)
{
    // The two join branches exclude each other: id and name are compared only when the partner has
    // no guid. Both must agree, so a partner 40 whose name differs from customer 40's gets null
    // rather than that customer.
    return QStringLiteral(
               "(select c.cus_id from konyvelesi_cimek k join customer c on c.cus_guid = k.cus_guid or "
               "(k.cus_guid is null and c.cus_id = k.knyvcim_id and c.cus_name = k.knyvcim_nev) where "
               "k.knyvcim_id = %1 order by case when c.cus_guid = k.cus_guid then 0 else 1 end limit 1)")
        .arg(partner);
}

QString InvoiceOfTrayKeySql(const QString &invoice, const QString &key)
{
    // The cast lets the invoice be looked up by its id; the second comparison then throws out keys
    // that merely end in the number: 'S123' passes for invoice 123, while 'B123' and 'S0123' also
    // cast to 123 but differ from 'S' || 123.
    return QStringLiteral("(%1.inv_id = cast(substr(%2, 2) as integer) and 'S' || %1.inv_id = %2)").arg(invoice, key);
}

// Each candidate becomes a text of two rank digits and its id padded to 15 digits, so min() picks
// the best rank first and the lowest id among equals; substr from 3 then cuts the ranks off. Type
// 41 of the line's own invoice type but another title ranks 01, type 7 for every invoice type with
// a fitting title ranks 10, so 41 wins. Without the padding, 10 would sort before 9. No candidate
// gives null.
QString VatTypeOfLineSql(const QString &line)
{
    // The order is a key of the select list, not an "order by": an update's correlated
    // subquery does not see the updated row there.
    return QStringLiteral(
               "(select cast(substr(min((case when d.dim33_inv_type_id = %1.dim33_inv_type_id then 0 when "
               "d.dim33_inv_type_id is null then 1 else 2 end) || (case when d.dim12_k_jogc_id is null or "
               "d.dim12_k_jogc_id = %1.dim12_k_jogc_id then 0 else 1 end) || substr('000000000000000' || "
               "d.dim32_afatip_id, -15)), "
               "3) as integer) from k_tax_type_dimension d join k_tax_type t on t.tax_type_id = "
               "d.dim32_afatip_id "
               "where t.status = 'E' and t.tipus = 'A' and t.locality_version = def_locality() and t.ev = "
               "cast(substr(%1.dim2_kont_datum, 1, 4) as integer) and d.dim10_k_afakod_id = "
               "%1.dim10_k_afakod_id "
               "and t.in_out_flag = (select case max(a.fkv_afa) when 'F' then 1 when 'V' then 2 end from "
               "fokonyvi_karton a where a.fkv_szamlaszam = %1.dim1_kont_fkv_szam and a.fkv_torolt is null))")
        .arg(line);
}

QString VatAccountLineSql(const QString &line)
{
    // A chart row of any year is enough, as long as its fkv_torolt is null: the line's own year is
    // not looked at.
    return QStringLiteral(
               "%1.dim1_kont_fkv_szam in (select fkv_szamlaszam from fokonyvi_karton where fkv_afa in "
               "('F', 'V') and fkv_torolt is null)")
        .arg(line);
}

// Each run drops and makes the triggers again, so a changed definition replaces the stored one.
// The trigger's own update sets only fkv_id, cus_id and dim32_afatip_id, none of which it watches,
// so it does not set itself off.
void KeepLedgerLinesWhole(Database &db)
{
    for (const LedgerLines lines : {LedgerLines::Books, LedgerLines::Staging}) {
        const QString table = LedgerLineTable(lines);
        if (db.tableColumns(table).isEmpty())
            continue;
        QStringList changed;
        // IS NOT compares nulls as values: a partner going from null to 5 counts as a change and
        // null to null does not, where <> would give null for both.
        for (const QString &c : deciding())
            changed << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(c);
        const QString anyChanged = changed.join(QStringLiteral(" OR "));
        // The VAT type does not follow from the partner, so a change of partner alone leaves it.
        // anyChanged must be joined before this, while the partner is still in the list.
        changed.removeAt(deciding().indexOf(QStringLiteral("dim9_knyvcim_id")));
        const QString vatChanged = changed.join(QStringLiteral(" OR "));
        // A derived column counts as set by the change only when its value differs, so an update
        // that writes the old fkv_id beside a new account number still gets a new id. A move from
        // 2024-03-01 to 2024-04-01 keeps the account id, as the year is the same. When nothing is
        // found the fkv_id stays, but cus_id and the VAT type become null.
        const QString name = QStringLiteral("ledger_line_whole_") + table;
        // What the same change sets itself stays; the rest follows from the new values.
        db.exec(QStringLiteral(
                    "DROP TRIGGER IF EXISTS %1; CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN UPDATE %3 "
                    "SET fkv_id = CASE WHEN NEW.fkv_id IS OLD.fkv_id AND (NEW.dim1_kont_fkv_szam IS NOT "
                    "OLD.dim1_kont_fkv_szam OR substr(NEW.dim2_kont_datum, 1, 4) IS NOT substr(OLD.dim2_kont_datum, "
                    "1, 4)) THEN coalesce(%5, fkv_id) ELSE fkv_id END, cus_id = CASE WHEN NEW.cus_id IS OLD.cus_id "
                    "AND NEW.dim9_knyvcim_id IS NOT OLD.dim9_knyvcim_id THEN %6 ELSE cus_id END, dim32_afatip_id = "
                    "CASE WHEN NEW.dim32_afatip_id IS OLD.dim32_afatip_id AND (%8) THEN %7 ELSE dim32_afatip_id END WHERE "
                    "kont_id = NEW.kont_id; END;")
                    .arg(name, deciding().join(QStringLiteral(", ")), table, anyChanged,
                         accountOfLineSql(QStringLiteral("NEW")), customerOfLineSql(QStringLiteral("NEW")),
                         vatTypeOfAnyLineSql(QStringLiteral("NEW")), vatChanged));
    }
}

const AreaRegistration ledgerLinesArea("accounting_ledger_lines", &setupLedgerLines);

} // namespace qiro::server
