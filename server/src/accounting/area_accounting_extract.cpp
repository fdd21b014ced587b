// The general-ledger extract's functions: an account's item total of one side and kind
// between two days under the list's filters, its balance before the period, and the
// dimension-level number and name of an item on an account with a breakdown, and an
// item's counter accounts.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "statementfunctions.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// The value of an item's first breakdown dimension on an account: partner, site or cost
// centre, as the dimension descriptions number them.
const char *const kBreakdownValue =
    "(SELECT CASE d.dim WHEN 3 THEN CAST(f.dim9_knyvcim_id AS TEXT) WHEN 4 THEN coalesce(f.dim31_ktg_telephely, "
    "f.dim4_kont_telephely) WHEN 5 THEN f.dim3_k_ktg_id END FROM fkv_kartondim d WHERE d.fkv_id = k.fkv_id ORDER "
    "BY d.sorsz LIMIT 1)";

QString classDay(const QJsonValue &v)
{
    QString s = text(v).trimmed().left(10);
    s.replace(u'.', u'-');
    return QDate::fromString(s, Qt::ISODate).toString(Qt::ISODate);
}

QJsonObject classBind(const char *name, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("value"), value}};
}

// acc_document.get_account_classes: the period's turnover of each account class (the
// first digit of the account number), the classes up to 4, those from 5 to 9, and all of
// them. The first day travels as "pdate_to", the last as "pdate_from". The status the
// caller sends is read only for whether it takes in virtual openings: no text of the
// call reaches the statement.
QJsonValue accountClasses(Database &db, const QJsonObject &doc)
{
    const QString from = classDay(memberOf(doc, QStringLiteral("pdate_to")));
    const QString to = classDay(memberOf(doc, QStringLiteral("pdate_from")));
    const bool virtualOpenings = text(memberOf(doc, QStringLiteral("status"))).contains(QLatin1String("'V'"));
    const QString turnover = QStringLiteral(
        "select substr(ff.dim1_kont_fkv_szam, 1, 1) cls, sum(ff.t_osszeg) t, sum(ff.k_osszeg) k from fkv_forgalom ff "
        "where ff.dim2_kont_datum >= :f and ff.dim2_kont_datum < :after and ff.ki_javit is null and ff.kit_javit is null "
        "and (ff.kont_status = 'K' or (ff.kont_status = 'V' and :v = 'Y')) and substr(ff.dim1_kont_fkv_szam, 1, 1) "
        "between '1' and '9' group by cls");
    const QString sql = QStringLiteral(
        "with c as (%1), "
        "r as (select c.cls fkv_szamlaszam, coalesce((select k.fkv_megnevezes from fokonyvi_karton k where "
        "k.fkv_szamlaszam = c.cls and k.fkv_ervenyessegiev = cast(substr(:f, 1, 4) as integer)), '') "
        "fkv_megnevezes, c.t tosszeg, c.k kosszeg from c "
        "union all select null, :negy, sum(t), sum(k) from c where cls <= '4' "
        "union all select null, :kilenc, sum(t), sum(k) from c where cls >= '5' "
        "union all select null, :kilencossz, sum(t), sum(k) from c) "
        "select fkv_szamlaszam, fkv_megnevezes, coalesce(tosszeg, 0) tosszeg, coalesce(kosszeg, 0) kosszeg, "
        "coalesce(tosszeg, 0) - coalesce(kosszeg, 0) egyenleg, case when coalesce(tosszeg, 0) >= coalesce(kosszeg, "
        "0) then 'T' else 'K' end tk from r order by fkv_szamlaszam")
                            .arg(turnover);
    return db.executeQuery(
        sql, QJsonArray{classBind("f", from), classBind("after", dayAfterText(to)),
                        classBind("v", virtualOpenings ? QStringLiteral("Y") : QStringLiteral("N")),
                        classBind("negy", text(memberOf(doc, QStringLiteral("pnegyig")))),
                        classBind("kilenc", text(memberOf(doc, QStringLiteral("pkilencig")))),
                        classBind("kilencossz", text(memberOf(doc, QStringLiteral("pkilencigossz"))))});
}

void setupAccountingExtract(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("acc_document.get_account_classes"), byData("the caller is an accounting clerk"), [&db](RpcContext &, const QJsonArray &p) {
        return accountClasses(db, p.isEmpty() ? QJsonObject() : p.at(0).toObject());
    });
    server.serveOnReaders(QStringLiteral("acc_document.get_account_classes")); // a report: it reads alone
    // fkv_forg_tk(id, number, from, to, site, virtual openings, brand, side T/K, kind E/N/empty,
    // cost centre from, to, document number from, to); a collector or summary row (id 0)
    // sums the items of the accounts its number starts.
    RegisterStatementFunction(
        db, "FKV_FORG_TK", {13},
        QStringLiteral("SELECT coalesce(sum(CASE WHEN upper(?8) = 'T' THEN f.t_osszeg ELSE f.k_osszeg END), 0) FROM "
                       "fkv_forgalom f WHERE (CASE WHEN coalesce(?1, 0) > 0 THEN f.fkv_id = ?1 ELSE "
                       "f.dim1_kont_fkv_szam LIKE ?2 || '%' END) AND substr(f.dim2_kont_datum, 1, 10) BETWEEN "
                       "substr(?3, 1, 10) AND substr(?4, 1, 10) AND (f.kont_status = 'K' OR (f.kont_status = 'V' AND "
                       "upper(coalesce(?6, 'N')) = 'Y')) AND f.ki_javit IS NULL AND f.kit_javit IS NULL AND "
                       "(coalesce(?5, '') = '' OR f.dim31_ktg_telephely = ?5) AND (coalesce(?7, 0) = 0 OR "
                       "f.dim30_main_gk_marka = ?7) AND (coalesce(?9, '') = '' OR (upper(?9) = 'N' AND "
                       "f.bizonylattipus = 'N') OR (upper(?9) = 'E' AND coalesce(f.bizonylattipus, '-') <> 'N')) AND "
                       "(coalesce(?10, '') = '' OR f.dim3_k_ktg_id >= ?10) AND (coalesce(?11, '') = '' OR "
                       "f.dim3_k_ktg_id <= ?11) AND (coalesce(?12, '') = '' OR f.kont_bizszam >= ?12) AND "
                       "(coalesce(?13, '') = '' OR f.kont_bizszam <= ?13)"));
    // fkv_forg(id, from, to, virtual openings): the account's balance in its own sense, debit
    // less credit below class 5 and credit less debit from it on (the list turns the latter
    // round into a debit-less-credit running balance).
    RegisterStatementFunction(
        db, "FKV_FORG", {4},
        QStringLiteral("SELECT coalesce(sum(f.t_osszeg - f.k_osszeg), 0) * CASE WHEN (SELECT k.fkv_szamlaszam FROM "
                       "fokonyvi_karton k WHERE k.fkv_id = ?1) < '5' THEN 1 ELSE -1 END FROM fkv_forgalom f WHERE f.fkv_id = ?1 AND "
                       "substr(f.dim2_kont_datum, 1, 10) BETWEEN substr(?2, 1, 10) AND substr(?3, 1, 10) AND "
                       "(f.kont_status = 'K' OR (f.kont_status = 'V' AND upper(coalesce(?4, 'N')) = 'Y')) AND "
                       "f.ki_javit IS NULL AND f.kit_javit IS NULL"));
    // fkv_forg_telep(id, from, to, site, virtual openings, brand, cost centre from, to,
    // document number from, to, registration number from, to).
    RegisterStatementFunction(
        db, "FKV_FORG_TELEP", {12},
        QStringLiteral("SELECT coalesce(sum(f.t_osszeg - f.k_osszeg), 0) * CASE WHEN (SELECT k.fkv_szamlaszam FROM "
                       "fokonyvi_karton k WHERE k.fkv_id = ?1) < '5' THEN 1 ELSE -1 END FROM fkv_forgalom f WHERE f.fkv_id = ?1 AND "
                       "substr(f.dim2_kont_datum, 1, 10) BETWEEN substr(?2, 1, 10) AND substr(?3, 1, 10) AND "
                       "(f.kont_status = 'K' OR (f.kont_status = 'V' AND upper(coalesce(?5, 'N')) = 'Y')) AND "
                       "f.ki_javit IS NULL AND f.kit_javit IS NULL AND (coalesce(?4, '') = '' OR "
                       "f.dim31_ktg_telephely = ?4) AND (coalesce(?6, 0) = 0 OR f.dim30_main_gk_marka = ?6) AND "
                       "(coalesce(?7, '') = '' OR f.dim3_k_ktg_id >= ?7) AND (coalesce(?8, '') = '' OR "
                       "f.dim3_k_ktg_id <= ?8) AND (coalesce(?9, '') = '' OR f.kont_bizszam >= ?9) AND "
                       "(coalesce(?10, '') = '' OR f.kont_bizszam <= ?10) AND (coalesce(?11, '') = '' OR "
                       "f.t_szlafej_iktatszam >= ?11) AND (coalesce(?12, '') = '' OR f.t_szlafej_iktatszam <= ?12)"));
    // An item's account number and name at the level of the account's first breakdown:
    // the number (name) followed by the item's value of that dimension, when it has one.
    RegisterStatementFunction(db, "FKV_FOKSZ_DIM", {2},
                              QStringLiteral("SELECT k.fkv_szamlaszam || coalesce('.' || %1, '') FROM fokonyvi_karton "
                                             "k LEFT JOIN fkv_forgalom f ON f.kont_id = ?2 WHERE k.fkv_id = ?1")
                                  .arg(QLatin1String(kBreakdownValue)));
    RegisterStatementFunction(db, "FKV_FOKSZ_DIMNEV", {2},
                              QStringLiteral("SELECT k.fkv_megnevezes || coalesce(' ' || %1, '') FROM fokonyvi_karton "
                                             "k LEFT JOIN fkv_forgalom f ON f.kont_id = ?2 WHERE k.fkv_id = ?1")
                                  .arg(QLatin1String(kBreakdownValue)));
    // The counter accounts of an item: the other side's accounts of its document.
    RegisterStatementFunction(db, "ELLENSZAMLAK", {1},
                              QStringLiteral("SELECT group_concat(DISTINCT o.dim1_kont_fkv_szam) FROM fkv_forgalom f "
                                             "JOIN fkv_forgalom o ON o.kont_bizszam = f.kont_bizszam AND "
                                             "o.bizonylattipus IS f.bizonylattipus AND o.kont_t_k <> f.kont_t_k AND "
                                             "o.ki_javit IS NULL AND o.kit_javit IS NULL WHERE f.kont_id = ?1"));
    // The account's breakdown: its dimensions' names in order.
    RegisterStatementFunction(
        db, "FKV_FOKSZ_DIMNEV_BONT", {1},
        QStringLiteral("SELECT group_concat(n, ', ') FROM (SELECT replace(dl.megnevezes, '&', "
                       "'') n FROM fkv_kartondim d JOIN dimenzio_leiro dl ON dl.dim_id = d.dim "
                       "WHERE d.fkv_id = ?1 ORDER BY d.sorsz)"));
    // The ledger extract is the accountants' window.
    requireAccountingClerkFor(server, {"acc_document.get_account_classes"});
}

} // namespace

const AreaRegistration accountingExtractArea("accounting_extract", &setupAccountingExtract);

} // namespace qiro::server
