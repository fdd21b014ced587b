// The daily finance list: what moved on one day and what falls due on it, by row type:
// 0 the cash desks' items of the day (with the desks' opening balance of the day), 1 the
// bank statement items of the day, 2 the outgoing invoices due that day and still open,
// 3 the suppliers' invoices due that day and still open. Amounts are in forints.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

QJsonValue dfDayList(Database &db, const QJsonObject &doc)
{
    const QString shown = text(memberOf(doc, QStringLiteral("pdatum"))).trimmed();
    const QDate day = clientDate(shown, text(memberOf(doc, QStringLiteral("ShortDateFormat"))));
    if (!day.isValid())
        throw DatabaseError(QStringLiteral("ORA-20001: Hibás dátum: %1").arg(shown), -20001);
    const QString sql = QStringLiteral(
        "select * from ("
        // Cash: receipts and payments of the day; the opening is every desk's balance
        // before the day.
        "select 0 FTIP, cc.name KTG_NEV, nvl(inv.filing_prefix, d.document_number) FILING_PREFIX, "
        "c.cus_name CUS_NAME, case when i.item_kind = 'T' then 0 else nvl(i.item_amount_f, 0) end BEFIZ, "
        "case when i.item_kind = 'T' then nvl(i.item_amount_f, 0) else 0 end KIFIZ, null LEJ_DAT, "
        "(select nvl(sum(r.opening_value), 0) from ptar_rogz r) + nvl((select sum(case x.item_kind when 'T' "
        "then -x.item_amount_f else x.item_amount_f end) from cash_doc_cache_item x join cash_doc_cache y on "
        "y.document_guid = x.document_guid where date(y.document_date) < :day), 0) OSSZ, "
        "d.document_number SORT1, i.sorsz SORT2 "
        "from cash_doc_cache_item i join cash_doc_cache d on d.document_guid = i.document_guid "
        "left join costcover cc on cc.costcover_id = i.cost_center_id "
        "left join invoice inv on inv.inv_id = i.inv_id "
        "left join customer c on c.cus_id = nvl(i.customer_id, d.cus_id) "
        "where date(d.document_date) = :day "
        "union all "
        // Bank: the items of the statements of the day.
        "select 1, cc.name, i.filing_prefix, c.cus_name, case when i.in_out = 1 then nvl(i.item_amount, 0) "
        "else 0 end, case when i.in_out = 2 then nvl(i.item_amount, 0) else 0 end, null, "
        "(select nvl(sum(h.opening_balance_amount), 0) from bank_document h where date(h.document_date) = "
        ":day), cast(h.document_number_external as text), i.item_no "
        "from bank_document_item i join bank_document h on h.id = i.bank_document_id "
        "left join costcover cc on cc.costcover_id = i.costcover_id "
        "left join customer c on c.cus_id = i.customer_id "
        "where date(h.document_date) = :day "
        "union all "
        // Invoices due that day with something still to pay: ours to receive, the
        // suppliers' to pay; what is left is in the invoice's currency, the list in forints.
        "select case when v.sup_inv_number is null then 2 else 3 end, cc.name, v.filing_prefix, "
        "c.cus_name, case when v.sup_inv_number is null then round((nvl(v.to_pay, 0) - nvl(v.paid_value, 0)) * "
        "nvl(nullif(v.rate, 0), 1), 2) else 0 end, case when v.sup_inv_number is null then 0 else "
        "round((nvl(v.to_pay, 0) - nvl(v.paid_value, 0)) * nvl(nullif(v.rate, 0), 1), 2) end, v.deadline_date, 0, v.filing_prefix, v.inv_id "
        "from invoice v left join costcover cc on cc.costcover_id = v.costcover_id "
        "left join customer c on c.cus_id = v.cus_id "
        "where date(v.deadline_date) = :day and nvl(v.to_pay, 0) - nvl(v.paid_value, 0) > 0.005"
        ") order by FTIP, SORT1, SORT2");
    return QJsonValue(db.executeQuery(sql, bindList({{"day", day.toString(Qt::ISODate)}})));
}

void setupDailyFinance(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("cash_document.get_cash_day_list"), anyRightOf({"penzugyi_napi_gyorsr"}),
                          [&db](RpcContext &ctx, const QJsonArray &p) {
                              requireOneRight(db, ctx.session.userId, {QStringLiteral("penzugyi_napi_gyorsr")});
                              return dfDayList(db, p.isEmpty() ? QJsonObject() : p.at(0).toObject());
                          });
}

} // namespace

const AreaRegistration dailyFinanceArea("financedailylist", &setupDailyFinance);

} // namespace qiro::server
