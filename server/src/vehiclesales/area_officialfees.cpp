// The official fees a vehicle sale must carry: a booking code marked as an official fee,
// mandatory for new and/or used vehicles. Writing a code already listed changes its marks.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

QJsonObject ofWrite(Database &db, const ProcedureCall &call)
{
    const qint64 book = integer(call.value("pbook_id"));
    if (firstRow(db, QStringLiteral("select 1 x from inv_booking_codes where book_id = :b and hatosagi_dij is not null"),
                 {{"b", book}})
            .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Jogcím kötelező!"), -20900);
    const auto flag = [&call](const char *name) {
        return isSet(call.value(name)) ? QJsonValue(QStringLiteral("y")) : QJsonValue();
    };
    execute(db,
            QStringLiteral("insert into gk_hatosagi_dijak (book_id, ugk_flag, hgk_flag) values (:b, :u, :h) on "
                           "conflict (book_id) do update set ugk_flag = excluded.ugk_flag, hgk_flag = excluded.hgk_flag"),
            {{"b", book}, {"u", flag("pugk_flag")}, {"h", flag("phgk_flag")}});
    return {};
}

void setupOfficialFees(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("WRITE_GK_HATOSAGI_DIJAK"),
                                        anyRightOf({"booking_codes"}), ofWrite);
}

} // namespace

const qiro::server::AreaRegistration officialFeesArea("officialfees", &setupOfficialFees);

} // namespace qiro::server
