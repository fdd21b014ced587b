// The cash-desk closing list: the cash documents one closing of a desk took in, with
// their direction in the caller's words and the receipt and payment amounts apart; without
// a closing the same method answers the cash desk items query.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "cashqueries.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

void setupCashDeskClosing(AppServer &server)
{
    Database &db = server.database();
    // The document names the desk, the closing and the direction texts; its order_by
    // is the client's wish, but only the two known orders are taken (never spliced).
    server.registerMethod(QStringLiteral("cash_document.get_cash_document_list"), anyUser(AnyUser::Lookup), [&db](RpcContext &ctx,
                                                                                        const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        // Without a closing it is the cash desk items query's search.
        if (!doc.contains(QStringLiteral("cash_reg_closing_id")))
            return cashDocumentQuery(db, ctx, doc);
        const QString order = text(doc.value(QStringLiteral("order_by"))).simplified().toLower();
        const QString orderBy = order == QLatin1String("order by f.document_number")
                                    ? QStringLiteral("order by f.document_number")
                                    : QStringLiteral("order by f.document_date, f.document_number");
        return QJsonValue(db.executeQuery(
            QStringLiteral("select f.document_date, case f.in_out when 1 then :in_str else :out_str end BEKI, "
                           "f.document_number bizsz, c.cus_name CUS_NAME, "
                           "case f.in_out when 1 then f.document_amount else 0 end BEFIZ, "
                           "case f.in_out when 1 then 0 else f.document_amount end KIFIZ "
                           "from cash_doc_cache f left join customer c on c.cus_id = f.cus_id "
                           "where f.ptar_id = :desk and f.cash_reg_closing_id = :closing ") +
                orderBy,
            bindList({{"in_str", text(doc.value(QStringLiteral("in_str")))},
                      {"out_str", text(doc.value(QStringLiteral("out_str")))},
                      {"desk", integer(doc.value(QStringLiteral("cash_desk_id")))},
                      {"closing", integer(doc.value(QStringLiteral("cash_reg_closing_id")))}})));
    });
}

} // namespace

const AreaRegistration cashDeskClosingArea("cashdeskclosing", &setupCashDeskClosing);

} // namespace qiro::server
