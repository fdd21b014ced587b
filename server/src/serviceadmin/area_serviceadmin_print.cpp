// The repair-order print on the reference server: the print count of a repair order,
// the running version of its service copy, and the gross price of a net price under a
// tax code (as a procedure and as an SQL function of the labour-category list).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "documentsight.h"
#include "servererror.h"

#include <sqlite3.h>

#include <cmath>

namespace qiro::server {

namespace {

double spGross(Database &db, double net, qint64 taxId, int decimals)
{
    const double rate =
        firstRow(db, QStringLiteral("select tax_value from taxcode where tax_id = :t"), {{"t", taxId}})
            .value(QStringLiteral("tax_value"))
            .toDouble();
    const double scale = std::pow(10.0, double(qBound(0, decimals, 6)));
    return std::round(net * (1 + rate / 100.0) * scale) / scale;
}

// get_brutto_price(net, tax id, decimals) inside statements.
void spGrossFunction(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    sqlite3_result_double(ctx, spGross(*db, sqlite3_value_double(v[0]), sqlite3_value_int64(v[1]),
                                       sqlite3_value_int(v[2])));
}

void setupServiceAdminPrint(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_BRUTTO_PRICE", 3, SQLITE_UTF8, &db, spGrossFunction);
    db.registerProcedure(QStringLiteral("GET_BRUTTO_PRICE"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        return QJsonObject{{QStringLiteral("result"),
                            spGross(d, call.value("pnetprice").toDouble(), integer(call.value("ptax_id")),
                                    int(integer(call.value("pdec"))))}};
    });
    // A printed (or saved) repair order counts its print and remembers the format.
    db.registerProcedure(QStringLiteral("STEP_WORKFORM_PRINT_COUNT"), printedDocumentDoor(PrintedDocument::RepairOrder, "a print counter of the repair order"), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pid"));
        requireMaySeeDocument(d, call.userId, PrintedDocument::RepairOrder, id);
        if (firstRow(d, QStringLiteral("select wkf_id from workform where wkf_id = :w"), {{"w", id}}).isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: A munkalap nem található (%1).").arg(id), -20900);
        execute(d, QStringLiteral("update workform set print_count = nvl(print_count, 0) + 1 where wkf_id = :w"),
                {{"w", id}});
        return QJsonObject();
    });
    // Each service copy carries the next version of the repair order's service copy.
    db.registerProcedure(QStringLiteral("get_wkf_serv_copy_version"), printedDocumentDoor(PrintedDocument::RepairOrder, "the version of the repair order's service copy"), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("pwkf_id"));
        requireMaySeeDocument(d, call.userId, PrintedDocument::RepairOrder, id);
        execute(d,
                QStringLiteral("insert into wkf_serv_copy_version (wkf_id, version) values (:w, 1) on conflict "
                               "(wkf_id) do update set version = version + 1"),
                {{"w", id}});
        return QJsonObject{{QStringLiteral("result"),
                            integer(firstRow(d, QStringLiteral("select version from wkf_serv_copy_version where "
                                                               "wkf_id = :w"),
                                             {{"w", id}})
                                        .value(QStringLiteral("version")))}};
    });
}

} // namespace

const AreaRegistration serviceAdminPrintArea("serviceadmin_print", &setupServiceAdminPrint);

} // namespace qiro::server
