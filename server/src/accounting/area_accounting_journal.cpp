// The journal lists of the general ledger: the counter account of a posted debit line, by
// the tray line it was posted from (bank, cash, received or own miscellaneous).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// ellen_sz(line id, kind letter, item id): the account of the first posted credit line in
// force of the same tray line; null for another kind or when there is none.
void ajCounterAccount(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString kind = argText(v[1]).trimmed().toUpper();
    const char *column = kind == QLatin1String("B")   ? "t_btorzs_id"
                         : kind == QLatin1String("P") ? "t_ptarfej_id"
                         : kind == QLatin1String("V") ? "t_etorzs_id"
                         : kind == QLatin1String("E") ? "k_vegyes_torzsid"
                                                      : nullptr;
    if (!column) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray sql = QByteArray("SELECT dim1_kont_fkv_szam FROM fkv_forgalom WHERE ") + column +
                           " = ?1 AND kont_t_k = 'K' AND kont_status = 'K' AND ki_javit IS NULL AND kit_javit IS "
                           "NULL AND kont_id <> coalesce(?2, -1) ORDER BY kont_id LIMIT 1";
    scalarResult(ctx, sql.constData(), {argText(v[0]), argText(v[2])});
}

void setupAccountingJournal(AppServer &server)
{
    server.database().registerFunction("ELLEN_SZ", 3, SQLITE_UTF8, nullptr, ajCounterAccount);
}

} // namespace

const AreaRegistration accountingJournalArea("accounting_journal", &setupAccountingJournal);

} // namespace qiro::server
