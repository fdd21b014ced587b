// The order report of parts (stock.art_order_report): the buyer-order items created in a
// period, each beside the supplier order that serves it, and the supplier-order items no
// buyer order takes up (their buyer-order columns empty, the head id 0). One part or
// all of them, one site or every site; the dates come as "yyyy.mm.dd HH:MM:SS".

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace qiro::server {

namespace {

// "yyyy.mm.dd HH:MM:SS" as the stand-in's date text; empty when not given.
QString orDate(const QJsonObject &doc, const char *name)
{
    QString t = text(memberOf(doc, QString::fromLatin1(name))).trimmed();
    // Only the separators at positions 4 and 7 change, so "2024.03.05 08:00:00" becomes
    // "2024-03-05 08:00:00". The length check keeps both positions inside the text; anything
    // shorter goes on as it came.
    if (t.size() >= 10)
        t.replace(4, 1, u'-').replace(7, 1, u'-');
    return t;
}

// Builds one statement of two halves, making the filter texts together with their binds, and
// returns its rows. A part, site or date that isn't given adds no condition.
QJsonValue orReport(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const qint64 part = integer(memberOf(doc, QStringLiteral("pART_ID")));
    const qint64 site = integer(memberOf(doc, QStringLiteral("psite_id")));
    // A language below 1 falls back to 1. The statement needs it in three places, each with its
    // own bind name.
    const qint64 lang = qMax<qint64>(1, integer(memberOf(doc, QStringLiteral("pLangId"))));
    const QString from = orDate(doc, "pFromDate");
    const QString to = orDate(doc, "pToDate");
    // The same filter for both halves, on each half's own columns and binds.
    QJsonArray binds = bindList({{"lang1", lang}, {"lang2", lang}, {"lang3", lang}});
    const auto bind = [&binds](const QString &name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    };
    // A condition and its bind are added in the same branch and must stay paired. The half's
    // letter ends the bind name: part 42 gives b.art_id = :partb in the buyer half and s.art_id =
    // :parts in the supplier half, so the two don't collide.
    const auto filter = [&](const QString &half, const QString &partCol, const QString &dateCol,
                            const QString &siteCol) {
        QStringList w;
        if (part > 0) {
            w << partCol + QStringLiteral(" = :part") + half;
            bind(QStringLiteral("part") + half, part);
        }
        if (!from.isEmpty()) {
            w << dateCol + QStringLiteral(" >= :fromdate") + half;
            bind(QStringLiteral("fromdate") + half, from);
        }
        if (!to.isEmpty()) {
            w << dateCol + QStringLiteral(" <= :todate") + half;
            bind(QStringLiteral("todate") + half, to);
        }
        if (site > 0) {
            w << siteCol + QStringLiteral(" = :site") + half;
            bind(QStringLiteral("site") + half, site);
        }
        // Without conditions this keeps the statement valid, as %2 stands right after "where" and
        // %3 right after "and".
        return w.isEmpty() ? QStringLiteral("1 = 1") : w.join(QStringLiteral(" and "));
    };
    // The item's own link wins; otherwise the lowest supplier order naming the item is taken. With
    // no link and supplier orders 12 and 9 naming it, the join uses 9. The min holds the join to
    // one supplier order, so the buyer item isn't repeated.
    const QString supplierOf = QStringLiteral(
        "coalesce(b.supplier_order_id, (select min(x.supplier_order_id) from supplier_order x where "
        "x.buyer_order_id = b.buyer_order_id))");
    // The left joins keep a buyer item that has no head, customer or supplier order. Column names
    // come from the first half and the second is matched by position, so a column added to one
    // needs its partner in the other. The second half takes a supplier item only if neither side
    // links it to a buyer order. In SQLite its null dates sort first within a part number.
    const QString sql =
        QStringLiteral(
            "select a.art_number, a.art_name, coalesce(b.order_date, h.order_cre_date) order_date, "
            "prefix_str(h.order_prefix, h.order_year, h.order_serial) border_num, c.cus_code, c.cus_name, "
            "trim(coalesce(b.memo, '') || ' ' || coalesce(h.memo, '')) buyer_memo, b.ordered_quantity, "
            "paramsname('ORDER_STATE', :lang1, b.order_state_id) border_state, b.reserved_quantity, "
            "b.complete_quantity, prefix_str(sh.order_prefix, sh.order_year, sh.order_serial) sorder_num, "
            "sh.order_cre_date suporder_date, s.ordered_quantity suporder_quantity, s.complete_quantity "
            "suporder_compl_quantity, paramsname('ORDER_STATE', :lang2, s.order_state_id) sorder_state, "
            "trim(coalesce(s.memo, '') || ' ' || coalesce(sh.memo, '')) sup_memo, coalesce(h.buyer_order_head_id, "
            "0) buyer_order_head_id, b.buyer_order_id, s.supplier_order_id, s.supplier_order_head_id from "
            "buyer_order b join article a on a.art_id = b.art_id left join buyer_order_head h on "
            "h.buyer_order_head_id = b.buyer_order_head_id left join customer c on c.cus_id = coalesce(h.cus_id, "
            "b.cus_id) left join supplier_order s on s.supplier_order_id = %1 left join supplier_order_head sh on "
            "sh.supplier_order_head_id = s.supplier_order_head_id where %2 "
            "union all "
            "select a.art_number, a.art_name, null, null, null, null, null, null, null, null, null, "
            "prefix_str(sh.order_prefix, sh.order_year, sh.order_serial), sh.order_cre_date, s.ordered_quantity, "
            "s.complete_quantity, paramsname('ORDER_STATE', :lang3, s.order_state_id), trim(coalesce(s.memo, '') "
            "|| ' ' || coalesce(sh.memo, '')), 0, null, s.supplier_order_id, s.supplier_order_head_id from "
            "supplier_order s join supplier_order_head sh on sh.supplier_order_head_id = s.supplier_order_head_id "
            "join article a on a.art_id = s.art_id where s.buyer_order_id is null and not exists (select 1 from "
            "buyer_order b where b.supplier_order_id = s.supplier_order_id) and %3 order by 1, 3")
            .arg(supplierOf,
                 filter(QStringLiteral("b"), QStringLiteral("b.art_id"), QStringLiteral("coalesce(b.order_date, h.order_cre_date)"),
                        QStringLiteral("coalesce(h.site_id, b.site_id)")),
                 filter(QStringLiteral("s"), QStringLiteral("s.art_id"), QStringLiteral("sh.order_cre_date"), QStringLiteral("sh.site_id")));
    // The binds are complete only at this point, because building sql ran both filter calls.
    return db.executeQuery(sql, binds);
}

void setupArtOrderReport(AppServer &server)
{
    Database &db = server.database();
    // The lambda holds the database by reference, so the database has to outlive the registered
    // method.
    server.registerMethod(QStringLiteral("stock.art_order_report"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return orReport(db, p); });
}

} // namespace

const AreaRegistration artOrderReportArea("parts.art_order_report", &setupArtOrderReport);

} // namespace qiro::server
