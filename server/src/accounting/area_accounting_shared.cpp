// The SQL functions that the accounting windows' statements call: the session's
// accounting user, the country rules the accounting follows and the texts of the in/out
// sides.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"

#include <sqlite3.h>

namespace qiro::server {

namespace {

// get_ugyi_id: the accounting user of the logged-in user's login name (as
// UGYI_BEJELENTKEZHET_E answers it); null for a login that is no accounting user.
void accUgyiId(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    // A procedure's change (the books change through them) is the requesting user's too.
    const qint64 user = db->clientUser() != 0 ? db->clientUser() : db->actor().userId;
    scalarResult(ctx, "SELECT k.k_ugyi_id FROM k_ugyintezok k JOIN users u ON u.username = k.login_name "
                 "WHERE u.user_id = ?1 AND k.deleted IS NULL",
                 {QString::number(user)});
}

// def_locality: the country whose accounting rules apply ("HU", "RO", "CZ", "SK"); "HU"
// while the parameter is not set.
void accDefLocality(sqlite3_context *ctx, int, sqlite3_value **)
{
    scalarResult(ctx,
                 "SELECT coalesce((SELECT nullif(str_value, '') FROM system_params WHERE code = "
                 "'locality_version'), 'HU')",
                 {});
}

// get_in_out_typ(kind, column): the text of an in/out kind in one of its text columns
// ('f_rov' the short one, 'f_nev' the name); null for an unknown kind. Any other column
// is an error, so a statement cannot read past the kind table's texts.
void accInOutTyp(sqlite3_context *ctx, int, sqlite3_value **v)
{
    const QString column = argText(v[1]).toLower();
    if (column == QLatin1String("f_rov"))
        scalarResult(ctx, "SELECT f_rov FROM k_beki_tipus WHERE id = upper(?1)", {argText(v[0])});
    else if (column == QLatin1String("f_nev"))
        scalarResult(ctx, "SELECT f_nev FROM k_beki_tipus WHERE id = upper(?1)", {argText(v[0])});
    else
        sqlite3_result_error(
            ctx, QStringLiteral("get_in_out_typ: no text column %1").arg(argText(v[1])).toUtf8().constData(), -1);
}

void setupAccountingShared(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    registerSqlFunction(handle, "GET_UGYI_ID", 0, SQLITE_UTF8, &db, accUgyiId);
    registerSqlFunction(handle, "DEF_LOCALITY", 0, SQLITE_UTF8, nullptr, accDefLocality);
    registerSqlFunction(handle, "GET_IN_OUT_TYP", 2, SQLITE_UTF8, nullptr, accInOutTyp);
}

const AreaRegistration accountingSharedArea("accounting_shared", &setupAccountingShared);

} // namespace

} // namespace qiro::server
