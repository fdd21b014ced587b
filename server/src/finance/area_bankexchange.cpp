// The exchange files of the outside accounting program: the server recodes an uploaded file
// from code page 852, checks the master data the file names, stores the bank head and items
// into the statement entry's temporary tables and turns a stored head into a bank document.
// Only the two temporary tables may be written, only through their own columns, and every
// value is bound: the file never decides what a statement does.
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "base/cp852.h"
#include "compatfunctions.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <functional>
#include <sqlite3.h>

namespace qiro::server {
namespace {

// The columns the file may fill, by table; a generated key column is stored as its source.
const QHash<QString, QSet<QString>> &bxWritable()
{
    // Table and column names cannot be bound, so they are put into the SQL text, and this list is
    // what limits them. Names are in lower case and callers must lower theirs before looking up.
    // The generated key is listed as btorzs_id_t, its name in the file. The columns currency_id
    // and bankfej_ev are absent because bxInsert fills them itself.
    static const QHash<QString, QSet<QString>> tables{
        {QStringLiteral("bank_fej_rogz_temp"),
         {QStringLiteral("bankfej_id"), QStringLiteral("bankfej_bszamlaszam"),
          QStringLiteral("bankfej_bizszama"), QStringLiteral("bankfej_nyitoegyenleg"),
          QStringLiteral("bankfej_terheles"), QStringLiteral("bankfej_jovairas"),
          QStringLiteral("bankfej_datum"), QStringLiteral("ugyi_id"), QStringLiteral("bank_id"),
          QStringLiteral("guid"), QStringLiteral("bank_account")}},
        {QStringLiteral("bank_torzs_rogz_temp"),
         {QStringLiteral("telep_id"),
          QStringLiteral("btorzs_id_t"),
          QStringLiteral("btorzs_jogcim_szoveg"),
          QStringLiteral("sorsz"),
          QStringLiteral("btorzs_dev_osszeg"),
          QStringLiteral("rate"),
          QStringLiteral("btorzs_megnevezes"),
          QStringLiteral("btorzs_osszeg"),
          QStringLiteral("btorzs_ugylet"),
          QStringLiteral("afakod_id"),
          QStringLiteral("bankfej_id"),
          QStringLiteral("jogcim_id"),
          QStringLiteral("devizanem_id"),
          QStringLiteral("devizanem_def"),
          QStringLiteral("knyvcim_id"),
          QStringLiteral("ktg_id"),
          QStringLiteral("szlafej_id"),
          QStringLiteral("beki_tipus"),
          QStringLiteral("gk_alvazszam"),
          QStringLiteral("afakod_nev"),
          QStringLiteral("ktg_nev")}}};
    return tables;
}

// Turns a name from the file into the column used in the SQL: trimmed, lowered, and btorzs_id_t
// renamed to btorzs_id. The check against the list works on the name before this renaming, so the
// order is check first, then rename.
QString bxColumn(const QString &name)
{
    const QString c = name.trimmed().toLower();
    return c == QLatin1String("btorzs_id_t") ? QStringLiteral("btorzs_id") : c;
}

// A refusal the reader reports as "-1" with its reason.
struct BxRefusal
{
    QString text;
};

// Has to run before any SQL is built from the names. The table must arrive trimmed and lowered, as
// the three callers pass it; columns are normalised here. One unknown column refuses the whole
// request. It throws BxRefusal, so it belongs inside bxGuarded.
void bxCheck(const QString &table, const QStringList &columns)
{
    const auto it = bxWritable().constFind(table);
    if (it == bxWritable().constEnd())
        throw BxRefusal{QStringLiteral("A(z) %1 tábla nem tölthető adatcsere fájlból").arg(table)};
    for (const QString &c : columns)
        if (!it->contains(c.trimmed().toLower()))
            throw BxRefusal{QStringLiteral("A(z) %1 oszlop nem tölthető: %2").arg(table, c)};
}

// The values arrive as the text of a JSON array. Text that does not parse, or parses to something
// else such as an object, is refused. Elements are later read with QJsonValue::toString, which
// gives an empty string for a JSON number, so amounts have to be sent as strings.
QJsonArray bxValues(const QJsonValue &sent)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text(sent).toUtf8());
    if (!doc.isArray())
        throw BxRefusal{QStringLiteral("Hibás értéklista")};
    return doc.array();
}

// Adds one named value in the form executeSql takes. The name is given without the colon that its
// mark carries in the SQL.
void bxBind(QJsonArray &binds, const QString &name, const QJsonValue &value)
{
    binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
}

// A null variant, such as the lookup of a column the file did not send, becomes JSON null and is
// bound as null.
QJsonValue bxJson(const QVariant &v)
{
    return v.isNull() ? QJsonValue() : QJsonValue::fromVariant(v);
}

// The answer shape shared by the three writers: 0 for done, -1 for a refusal or database error, -2
// for a row in the wrong state, existing already on insert or missing on update. The reason in
// phiba is empty on success.
QJsonObject bxAnswer(int result, const QString &why = QString())
{
    return QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("phiba"), why}};
}

// A refusal or a failed statement becomes the "-1" answer with its reason.
QJsonObject bxGuarded(const std::function<QJsonObject()> &work)
{
    // Only these two exception types become answers; any other one passes through to the caller.
    // The work runs before this function returns, so the lambdas may capture their surroundings by
    // reference.
    try {
        return work();
    } catch (const BxRefusal &r) {
        return bxAnswer(-1, r.text);
    } catch (const DatabaseError &e) {
        return bxAnswer(-1, QString::fromUtf8(e.what()));
    }
}

// Builds one insert from two parallel lists, columns in names and placeholders in marks, with the
// values in binds. A step that adds a column has to add its mark at the same position, otherwise
// values land in the wrong columns. The map row keeps the sent values by column for the later
// checks and derived values.
QJsonObject bxInsert(Database &d, const ProcedureCall &call)
{
    const QString table = text(call.value("ptable")).trimmed().toLower();
    return bxGuarded([&] {
        // Empty parts are dropped, so "a,,b" counts as two columns and needs two values.
        const QStringList columns = text(call.value("poszlop")).split(u',', Qt::SkipEmptyParts);
        const QJsonArray values = bxValues(call.value("padat"));
        bxCheck(table, columns);
        if (columns.size() != values.size())
            throw BxRefusal{QStringLiteral("Az oszlopok és értékek száma eltér")};
        QStringList names, marks;
        QJsonArray binds;
        QString account;
        QVariantMap row;
        for (int i = 0; i < columns.size(); ++i) {
            const QString c = bxColumn(columns.at(i));
            const QVariant v = values.at(i).isNull() ? QVariant() : QVariant(values.at(i).toString());
            // bank_account never becomes a column of the insert. It only carries the account
            // number by which the bank and currency are looked up further down.
            if (c == QLatin1String("bank_account")) {
                account = v.toString().trimmed();
                continue;
            }
            // If a column is named twice, the first value wins and the second is skipped.
            if (names.contains(c))
                continue;
            names << c;
            // The mark uses the position in the file's list, not in names. With columns a,
            // bank_account, b the marks are :v0 and :v2; the gap is harmless because values are
            // matched by name.
            marks << QStringLiteral(":v%1").arg(i);
            bxBind(binds, QStringLiteral("v%1").arg(i), bxJson(v));
            row.insert(c, v);
        }
        // Each table has its own key column, and the item's is compared under its renamed form
        // btorzs_id, as stored in row by bxColumn.
        const QString keyColumn = table == QLatin1String("bank_fej_rogz_temp") ? QStringLiteral("bankfej_id")
                                                                               : QStringLiteral("btorzs_id");
        if (row.value(keyColumn).toString().isEmpty())
            throw BxRefusal{QStringLiteral("Hiányzó azonosító")};
        // An existing key is answered with -2 instead of being left to fail in the insert, so the
        // reader can tell a row loaded before from a real error.
        if (!firstRow(d, QStringLiteral("select 1 x from %1 where %2 = :k").arg(table, keyColumn),
                      {{"k", bxJson(row.value(keyColumn))}})
                 .isEmpty())
            return bxAnswer(-2, QStringLiteral("A sor már létezik: %1").arg(row.value(keyColumn).toString()));
        // What the file does not carry: the user who reads it, and the head's year and state.
        if (!row.contains(QStringLiteral("ugyi_id")) ||
            row.value(QStringLiteral("ugyi_id")).toString().isEmpty()) {
            names.removeAll(QStringLiteral("ugyi_id"));
            names << QStringLiteral("ugyi_id");
            marks << QStringLiteral(":usr");
            bxBind(binds, QStringLiteral("usr"), call.userId);
        }
        if (table == QLatin1String("bank_fej_rogz_temp")) {
            // The bank and its currency come from the account of the file's bank place.
            const QJsonObject bank = firstRow(
                d,
                QStringLiteral("select b.bank_id, coalesce(c.currency_id, 1) currency_id "
                               "from bank_rogz b left join currency c on c.iso_code = "
                               "b.deviza where replace(b.bank_teljes_szam, '-', '') = "
                               "replace(:a, '-', '')"),
                {{"a", account.isEmpty() ? text(bxJson(row.value(QStringLiteral("bankfej_bszamlaszam"))))
                                         : account}});
            // The bank found by account number is used only when the file gave no bank_id, and
            // only then is an unknown account refused. With a bank_id given, a failed lookup
            // merely leads to currency 1 below.
            if (!names.contains(QStringLiteral("bank_id"))) {
                if (bank.isEmpty())
                    throw BxRefusal{QStringLiteral("Ismeretlen bankszámla: %1").arg(account)};
                names << QStringLiteral("bank_id");
                marks << QStringLiteral(":bank");
                bxBind(binds, QStringLiteral("bank"), bank.value(QStringLiteral("bank_id")));
            }
            names << QStringLiteral("currency_id");
            marks << QStringLiteral(":curr");
            bxBind(binds, QStringLiteral("curr"),
                   bank.isEmpty() ? QJsonValue(1) : bank.value(QStringLiteral("currency_id")));
            // The year comes from the statement's date: 2023-12-29 gives 2023. A missing date, or
            // text SQLite cannot read as a date, makes strftime null, and coalesce then takes the
            // current year.
            names << QStringLiteral("bankfej_ev");
            marks << QStringLiteral(
                "coalesce(cast(strftime('%Y', :day) as integer), cast(strftime('%Y', sysdate) as "
                "integer))");
            bxBind(binds, QStringLiteral("day"), bxJson(row.value(QStringLiteral("bankfej_datum"))));
        } else {
            // The defaults apply only to a column missing from the file. One that was sent with
            // null keeps its null, since the test looks at the column names and not at the values.
            if (!names.contains(QStringLiteral("sorsz"))) {
                names << QStringLiteral("sorsz");
                marks << QStringLiteral("0");
            }
            if (!names.contains(QStringLiteral("beki_tipus"))) {
                names << QStringLiteral("beki_tipus");
                marks << QStringLiteral("'J'");
            }
        }
        // All names joined here have passed bxCheck or are literals from this function. A
        // DatabaseError thrown by the insert is turned by bxGuarded into the -1 answer.
        inSavepoint(d, QStringLiteral("fglobal_insert"), [&] {
            d.executeSql(QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, names.join(u','), marks.join(u',')),
                         binds);
        });
        return bxAnswer(0);
    });
}

// Deletes each row whose named column equals the given value, so a column that is not a key, such
// as bankfej_id in the item table, can remove many rows. Matching no row still answers 0.
QJsonObject bxDelete(Database &d, const ProcedureCall &call)
{
    const QString table = text(call.value("ptable")).trimmed().toLower();
    return bxGuarded([&] {
        const QString where = bxColumn(text(call.value("pwhere")));
        // The name was already renamed, while the list knows the key only as btorzs_id_t, so it is
        // turned back for the check. As a result both spellings are accepted here.
        bxCheck(table, {where == QLatin1String("btorzs_id") ? QStringLiteral("btorzs_id_t") : where});
        execute(d, QStringLiteral("delete from %1 where %2 = :k").arg(table, where),
                {{"k", text(call.value("pwhere_id"))}});
        return bxAnswer(0);
    });
}

// The first column and value pick the rows and the rest are the new values. Columns
// "bankfej_id,bankfej_terheles" with ["7","150"] set bankfej_terheles to 150 where bankfej_id is
// 7.
QJsonObject bxUpdate(Database &d, const ProcedureCall &call)
{
    const QString table = text(call.value("ptable")).trimmed().toLower();
    return bxGuarded([&] {
        const QStringList columns = text(call.value("poszlop")).split(u',', Qt::SkipEmptyParts);
        const QJsonArray values = bxValues(call.value("padat"));
        bxCheck(table, columns);
        // At least two columns are needed, one to search by and one to set; with a single one the
        // set list would be empty and the SQL invalid.
        if (columns.size() < 2 || columns.size() != values.size())
            throw BxRefusal{QStringLiteral("Az oszlopok és értékek száma eltér")};
        QStringList sets;
        QJsonArray binds;
        // Starts at 1 because position 0 is the search column, which is bound separately as k.
        for (int i = 1; i < columns.size(); ++i) {
            sets << QStringLiteral("%1 = :v%2").arg(bxColumn(columns.at(i))).arg(i);
            bxBind(binds, QStringLiteral("v%1").arg(i),
                   values.at(i).isNull() ? QJsonValue() : values.at(i).toString());
        }
        const QString where = bxColumn(columns.at(0));
        bxBind(binds, QStringLiteral("k"), values.at(0).toString());
        // An update that matches no row is not an error in SQL, so the row is looked for first and
        // its absence answered with -2.
        if (firstRow(d, QStringLiteral("select 1 x from %1 where %2 = :k").arg(table, where),
                     {{"k", values.at(0).toString()}})
                .isEmpty())
            return bxAnswer(-2, QStringLiteral("A sor nem létezik: %1").arg(values.at(0).toString()));
        d.executeSql(QStringLiteral("update %1 set %2 where %3 = :k")
                         .arg(table, sets.join(QStringLiteral(", ")), where),
                     binds);
        return bxAnswer(0);
    });
}

// Answers 1 for found and 0 for not found, and never an error for a missing record. This is the
// opposite sense to the writers, where 0 means success.
QJsonObject bxFound(Database &d, const QString &sql, Binds binds)
{
    return QJsonObject{{QStringLiteral("result"), firstRow(d, sql, binds).isEmpty() ? 0 : 1}};
}

void setupBankExchange(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(
        QStringLiteral("financial.open_file_with_codec"), anyUser(AnyUser::Lookup, "reads a file of the tmp/ working folder in its code page"), [&server](RpcContext &, const QJsonArray &p) {
            const QString name = text(p.at(0)).trimmed();
            // The first four characters are taken off before the prefix is tested, which is
            // harmless because both tests sit in one condition. What remains must be a plain file
            // name: "tmp/a.txt" passes, "tmp/x/a.txt" does not. Refusals here are thrown as errors
            // and not answered with -1, since this method does not go through bxGuarded.
            const QString bare = name.mid(4);
            if (!name.startsWith(QLatin1String("tmp/")) || bare.isEmpty() || bare.contains(u'/') ||
                bare.contains(u'\\') || bare.contains(QStringLiteral("..")))
                throw DatabaseError(QStringLiteral("ORA-20001: Hibás fájlnév: %1").arg(name), -20001);
            // One code page is accepted, in any letter case. The name is still required so that a
            // file in another encoding is refused rather than decoded into wrong letters.
            if (text(p.at(1)).trimmed().toLower() != QLatin1String("cp852"))
                throw DatabaseError(QStringLiteral("ORA-20001: Ismeretlen kódlap: %1").arg(text(p.at(1))),
                                    -20001);
            return QJsonValue(QJsonObject{{QStringLiteral("FILE"), DecodeCp852(server.files().read(name))}});
        });
    db.registerProcedure(QStringLiteral("fglobal_insert"), declaredWrites(), &bxInsert);
    db.registerProcedure(QStringLiteral("fglobal_delete"), declaredWrites(), &bxDelete);
    db.registerProcedure(QStringLiteral("FGlobal_update"), declaredWrites(), &bxUpdate);
    db.registerProcedure(QStringLiteral("get_usr"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        return bxFound(d, QStringLiteral("select 1 x from usr where usr_id = :i"),
                       {{"i", text(call.value("p_id"))}});
    });
    // Dashes are ignored on both sides, so 1234-5678 in the file finds an account stored as
    // 12345678.
    db.registerProcedure(QStringLiteral("get_bank"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        return bxFound(d,
                       QStringLiteral("select 1 x from bank_rogz where replace(bank_teljes_szam, '-', '') = "
                                      "replace(:a, '-', '')"),
                       {{"a", text(call.value("paccountno")).trimmed()}});
    });
    // The code must exist for the given direction; the same code under the other in_out_flag does
    // not count.
    db.registerProcedure(QStringLiteral("get_code"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        return bxFound(
            d,
            QStringLiteral("select 1 x from inv_booking_codes where booking_code = :c and in_out_flag = :io"),
            {{"c", text(call.value("pcode")).trimmed()}, {"io", integer(call.value("pinout"))}});
    });
    // The head read from a file becomes the bank's document: it is marked with its own
    // document reference so the entry shows it as written.
    db.registerProcedure(
        QStringLiteral("pkg_bank_document.write_bank_doc_from_byznys"), declaredWrites(),
        [](Database &d, const ProcedureCall &call) {
            // The answer is 0 when the head was marked and 1 when no such head is stored; a
            // missing head is not thrown as an error. The reference is built from the key, 42
            // giving BYZ-42, so a repeated call writes the same value again.
            const QString key = text(call.value("pid")).trimmed();
            if (firstRow(d, QStringLiteral("select 1 x from bank_fej_rogz_temp where bankfej_id = :k"),
                         {{"k", key}})
                    .isEmpty())
                return QJsonObject{{QStringLiteral("result"), 1}};
            execute(d,
                    QStringLiteral("update bank_fej_rogz_temp set bank_document_guid = 'BYZ-' || :k "
                                   "where bankfej_id = :k"),
                    {{"k", key}});
            return QJsonObject{{QStringLiteral("result"), 0}};
        });
    // The right is not named in the registrations above, so a procedure added to this area must
    // also be entered in this list, under the same name it is registered with.
    const RightNeed importNeed{{QStringLiteral("import_bank")}};
    requireRightsFor(db, {{"fglobal_insert", importNeed},
                          {"fglobal_delete", importNeed},
                          {"FGlobal_update", importNeed},
                          {"get_usr", importNeed},
                          {"get_bank", importNeed},
                          {"get_code", importNeed},
                          {"pkg_bank_document.write_bank_doc_from_byznys", importNeed}});
    // A partner's current reference: this server keeps no merged-partner chain, so it is the reference
    // itself.
    db.registerFunction("FIND_RECURSIVE_CUS_GUID", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        [](sqlite3_context *c, int, sqlite3_value **v) { sqlite3_result_value(c, v[0]); });
}

} // namespace

const AreaRegistration bankExchangeArea("financebankexchange", &setupBankExchange);

} // namespace qiro::server
