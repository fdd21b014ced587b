// The sales invoice form's own server pieces: the marketing discount's check. The
// discount is booked under the booking title of the system parameter
// "marketing_discount_reason", with that title's VAT code; without either the switch is
// refused. update_movetemp_item_no moves a line of a temporary voucher to another line's
// number, the lines between moving up or down by one.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Success is an empty result. Both refusals are exceptions, so the reason reaches the caller as an
// error and not as a return value.
QJsonObject shVerifyMarketingDiscount(Database &db, const ProcedureCall &)
{
    const qint64 reason = integer(
        firstRow(db, QStringLiteral("select num_value from system_params where code = 'marketing_discount_reason'"), {})
            .value(QStringLiteral("num_value")));
    if (reason <= 0)
        throw DatabaseError(QStringLiteral("ORA-20916: Nincs megadva a marketing kedvezmény jogcíme!"), -20916);
    const QJsonObject title =
        firstRow(db, QStringLiteral("select def_tax_id tax_id from inv_booking_codes where book_id = :a and deleted is null"), {{"a", reason}});
    // A title marked deleted gives no row and is refused like one whose VAT code is empty or not
    // positive.
    if (title.isEmpty() || integer(title.value(QStringLiteral("tax_id"))) <= 0)
        throw DatabaseError(QStringLiteral("ORA-20917: A marketing kedvezmény jogcíméhez nincs áfakód megadva!"),
                            -20917);
    return {};
}

QJsonObject shMoveItemNo(Database &db, const ProcedureCall &call)
{
    const QJsonObject item = firstRow(
        db, QStringLiteral("select temp_head_id, item_no from move_temp_item where temp_id = :t and deleted is null"),
        {{"t", call.value("tempid")}});
    if (item.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20110: Nincs ilyen tétel {%1}").arg(integer(call.value("tempid"))),
                            -20110);
    const qint64 head = integer(item.value(QStringLiteral("temp_head_id")));
    const qint64 from = integer(item.value(QStringLiteral("item_no")));
    const qint64 to = integer(call.value("pitem_no"));
    // A target of 0 or below, or the line's present number, changes nothing and is no error.
    if (to <= 0 || to == from)
        return {};
    // The two updates stand or fall together: after the shift alone, moving 2 to 4 would leave two
    // lines numbered 2.
    db.exec(QStringLiteral("SAVEPOINT move_item_no"));
    try {
        if (from < to)
            execute(db,
                    QStringLiteral("update move_temp_item set item_no = item_no - 1 where temp_head_id = :h and "
                                   "item_no > :f and item_no <= :t"),
                    {{"h", head}, {"f", from}, {"t", to}});
        else
            execute(db,
                    QStringLiteral("update move_temp_item set item_no = item_no + 1 where temp_head_id = :h and "
                                   "item_no >= :t and item_no < :f"),
                    {{"h", head}, {"f", from}, {"t", to}});
        // Addressed by temp_id, because after the shift a neighbour bears the line's old number
        // too.
        execute(db, QStringLiteral("update move_temp_item set item_no = :t where temp_id = :id"),
                {{"t", to}, {"id", call.value("tempid")}});
        db.exec(QStringLiteral("RELEASE move_item_no"));
    } catch (...) {
        // ROLLBACK TO undoes the updates but leaves the savepoint open, so it has to be released
        // as well before the error goes on.
        db.exec(QStringLiteral("ROLLBACK TO move_item_no"));
        db.exec(QStringLiteral("RELEASE move_item_no"));
        throw;
    }
    return {};
}

} // namespace

void setupSellHead(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("verify_marketing_discount"), anyUser(AnyUser::Lookup), &shVerifyMarketingDiscount);
    db.registerProcedure(QStringLiteral("update_movetemp_item_no"), anyRightOf({"inv_edit", "voucher_edit", "workform_edit", "rent_billing_new", "rent_billing_edit"}), &shMoveItemNo);
}

const AreaRegistration sellHeadArea("sell_head", &setupSellHead);

} // namespace qiro::server
