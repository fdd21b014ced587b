// The turnover change log of the general ledger on the reference server: every inserted
// turnover line as written, and every changed or deleted one as it was before, with the
// accounting user who made the change and the time. The change list of the ledger's
// accounts reads it against the lines in force.

#include "appserver.h"
#include "areas.h"
#include "database.h"

#include <QStringList>

namespace qiro::server {

namespace {

// The log row of a line, from its NEW or OLD image.
QString logInsert(const char *operation, const QString &row)
{
    return QStringLiteral("INSERT INTO fkv_forg_log (kont_id, muvelet, fkv_id, fkv_szam, osszeg, t_k, bizszam, "
                          "dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id, bizonylattipus, bizonylatfej_id, "
                          "biz_torzs_id, megjegyzes, datetime, del_ugyi_id) VALUES (%1.kont_id, '%2', %1.fkv_id, "
                          "%1.dim1_kont_fkv_szam, %1.kont_osszeg, %1.kont_t_k, %1.kont_bizszam, %1.dim2_kont_datum, "
                          "%1.dim4_kont_telephely, %1.dim9_knyvcim_id, %1.bizonylattipus, coalesce(%1.t_szlafej_id, "
                          "%1.t_ptarfej_id, %1.t_bankfej_id, %1.t_befej_id, %1.t_egyebfej_id, "
                          "CAST(%1.k_vegyes_fejid AS TEXT)), coalesce(%1.t_sztorzs_id, %1.t_ptorzs_id, "
                          "%1.t_btorzs_id, %1.t_betorz_id, %1.t_etorzs_id, CAST(%1.k_vegyes_torzsid AS TEXT)), "
                          "%1.kont_megjegyzes, SYSDATE(), get_ugyi_id());")
        .arg(row, QLatin1String(operation));
}

void setupAccountingChangeLog(AppServer &server)
{
    Database &db = server.database();
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS fkv_forg_log_ins"));
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS fkv_forg_log_upd"));
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS fkv_forg_log_del"));
    db.exec(QStringLiteral("CREATE TRIGGER fkv_forg_log_ins AFTER INSERT ON fkv_forgalom BEGIN ") +
            logInsert("I", QStringLiteral("NEW")) + QStringLiteral(" END"));
    // Only what the list of account changes looks at: the account, the amount and the side.
    db.exec(QStringLiteral("CREATE TRIGGER fkv_forg_log_upd AFTER UPDATE OF fkv_id, dim1_kont_fkv_szam, kont_osszeg, "
                           "kont_t_k ON fkv_forgalom WHEN OLD.fkv_id IS NOT NEW.fkv_id OR OLD.dim1_kont_fkv_szam IS "
                           "NOT NEW.dim1_kont_fkv_szam OR OLD.kont_osszeg IS NOT NEW.kont_osszeg OR OLD.kont_t_k IS "
                           "NOT NEW.kont_t_k BEGIN ") +
            logInsert("U", QStringLiteral("OLD")) + QStringLiteral(" END"));
    db.exec(QStringLiteral("CREATE TRIGGER fkv_forg_log_del AFTER DELETE ON fkv_forgalom BEGIN ") +
            logInsert("D", QStringLiteral("OLD")) + QStringLiteral(" END"));
}

} // namespace

const AreaRegistration accountingChangeLogArea("accounting_changelog", &setupAccountingChangeLog);

} // namespace qiro::server
