// stock.get_sitemove_items: the items of the moves between sites by the move list's filter;
// accounting.split_deposit_invoice_items: the split of the offset deposits on the customer
// accounts of the open year and the next, recorded as a run (right konyvfunc_evvaltas).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "serverclock.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// A date text "yyyy.mm.dd[ HH:MM:SS]" as the database keeps dates; null when it is none.
QJsonValue smDay(const QJsonObject &doc, const char *key, bool endOfDay)
{
    const QString t = text(memberOf(doc, QLatin1String(key)));
    // Only the first ten characters are parsed, so a time behind the day is ignored: "2024.03.05
    // 14:30:00" gives 5 March 2024. Month and day need two digits.
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy.MM.dd"));
    if (!d.isValid())
        return QJsonValue();
    // The result uses dashes and a fixed time, so it can be compared as text with the stored
    // columns. "2024.03.05" becomes "2024-03-05 00:00:00" as a lower limit and "2024-03-05
    // 23:59:59" as an upper one, which keeps the whole last day in the range.
    return d.toString(QStringLiteral("yyyy-MM-dd")) + (endOfDay ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00"));
}

// The handlers keep a reference to the database, so it has to outlive their registration.
void setupSiteMoveList(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.get_sitemove_items"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const QJsonObject doc = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
        // A null date or voucher number lifts its condition, and so does a zero site or worker.
        // With open_items "y" only items whose received quantity differs from the sent quantity
        // less the storno remain: 10 sent, 2 storno and 8 received is settled and left out, while
        // 5 received is listed. The voucher number matches as a prefix of either the outgoing or
        // the incoming number. The left joins keep items whose site has no row.
        return QJsonValue(db.executeQuery(
            QStringLiteral(
                "select strftime('%Y.%m.%d', i.out_date) out_date, i.v_number_out, f.site_name from_site, "
                "t.site_name to_site, i.to_placename, i.art_number, i.out_quantity, i.storno_quantity, i.v_number_st, "
                "i.v_number_std, strftime('%Y.%m.%d', i.in_date) in_date, i.v_number_in, i.in_quantity, i.voucher_id "
                "from site_move_item i left join site f on f.site_id = i.from_site_id "
                "left join site t on t.site_id = i.to_site_id "
                "where (:df is null or i.out_date >= :df) and (:dt is null or i.out_date <= :dt) "
                "and (:fs = 0 or i.from_site_id = :fs) and (:ts = 0 or i.to_site_id = :ts) "
                "and (:tw = 0 or i.to_worker_id = :tw) "
                "and (nvl(:oi, 'n') <> 'y' or nvl(i.in_quantity, 0) <> i.out_quantity - nvl(i.storno_quantity, 0)) "
                "and (:vn is null or i.v_number_out like :vn || '%' or i.v_number_in like :vn || '%') "
                "order by i.out_date, i.v_number_out, i.item_id"),
            bindList({{"df", smDay(doc, "from_date", false)},
                      {"dt", smDay(doc, "to_date", true)},
                      {"fs", integer(memberOf(doc, QStringLiteral("from_site")))},
                      {"ts", integer(memberOf(doc, QStringLiteral("to_site")))},
                      {"tw", integer(memberOf(doc, QStringLiteral("to_worker")))},
                      {"oi", text(memberOf(doc, QStringLiteral("open_items")))},
                      {"vn", isSet(memberOf(doc, QStringLiteral("voucher_number")))
                                 ? QJsonValue(text(memberOf(doc, QStringLiteral("voucher_number"))))
                                 : QJsonValue()}})));
    });
    server.registerMethod(QStringLiteral("accounting.split_deposit_invoice_items"), anyRightOf({"konyvfunc_evvaltas"}), [&db](RpcContext &ctx,
                                                                                         const QJsonArray &) {
        requireOneRight(db, ctx.session.userId, {QStringLiteral("konyvfunc_evvaltas")});
        // An aggregate without grouping returns one row even from an empty table, so a missing
        // close date shows up as a null d and not as a missing row.
        const QJsonObject closed = firstRow(db, QStringLiteral("select max(c_date) d from acc_close_date where type = 7"));
        const QString d = text(closed.value(QStringLiteral("d")));
        // The open year is the one after the last close of type 7: a close date of 2023-12-31
        // gives 2024. Without such a close the current year is taken.
        const int year = d.isEmpty() ? ServerToday().year() : d.left(4).toInt() + 1;
        execute(db, QStringLiteral("insert into split_deposit_run (run_id, user_id, run_date, year) values (:r, :u, :d, :y)"),
                {{"r", nextKey(db, "split_deposit_run", "run_id")},
                 {"u", ctx.session.userId},
                 {"d", ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                 {"y", year}});
        return QJsonValue(true);
    });
}

// The constructor receives the setup function under the area's name; no other code here calls it.
const AreaRegistration siteMoveListArea("sitemovelist", &setupSiteMoveList);

} // namespace

} // namespace qiro::server
