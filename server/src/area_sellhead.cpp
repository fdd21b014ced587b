// The sales invoice form's own server pieces: the marketing discount's check. The
// discount is booked under the booking title of the system parameter
// "marketing_discount_reason", with that title's VAT code; without either the switch is
// refused.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

QJsonObject shVerifyMarketingDiscount(Database &db, const ProcedureCall &)
{
    const qint64 reason = integer(
        firstRow(db, QStringLiteral("select num_value from system_params where code = 'marketing_discount_reason'"), {})
            .value(QStringLiteral("num_value")));
    if (reason <= 0)
        throw DatabaseError(QStringLiteral("ORA-20916: Nincs megadva a marketing kedvezmény jogcíme!"), -20916);
    const QJsonObject title =
        firstRow(db, QStringLiteral("select def_tax_id tax_id from inv_booking_codes where book_id = :a and deleted is null"), {{"a", reason}});
    if (title.isEmpty() || integer(title.value(QStringLiteral("tax_id"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20917: A marketing kedvezmény jogcíméhez nincs áfakód megadva!"),
                            -20917);
    return {};
}

} // namespace

void setupSellHead(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("verify_marketing_discount"), &shVerifyMarketingDiscount);
}

const AreaRegistration sellHeadArea("sell_head", &setupSellHead);

} // namespace qiro::server
