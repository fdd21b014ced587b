// The service performance report on the reference server: the repair orders opened or
// invoiced in the periods (dates as text in the short date format the request names), with
// their planned hours (roster entries on their jobs), productive hours, labour hours and
// the net values of their labour (item type 2), parts (1) and other lines, the parts'
// purchase value from the supplier's reference price, and per worker his planned and
// productive hours and his invoiced share of the labour.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// "yyyy.mm.dd." and the like: the client's date format letters as Qt's.
QString pfQtFormat(QString format)
{
    // Qt reads lower-case mm as minutes, so the month letters must be upper case before the date
    // is parsed: yyyy.mm.dd. becomes yyyy.MM.dd.
    format.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    // Only a format without a two-letter month gets here, such as d.m.yyyy, which becomes
    // d.M.yyyy.
    if (!format.contains(QStringLiteral("MM")))
        format.replace(u'm', u'M');
    return format;
}

// Turns one bound of a period into the text the SQL compares with stored times. The end flag picks
// the last second of the day instead of its first, so both days of a period count in full:
// 2024-03-05 gives 2024-03-05 00:00:00 or 2024-03-05 23:59:59.
QJsonValue pfDay(const QJsonObject &doc, const char *key, const QString &format, bool end)
{
    const QString t = text(memberOf(doc, QLatin1String(key))).trimmed();
    // A blank bound becomes null, which the order query takes as no limit on that side.
    if (t.isEmpty())
        return QJsonValue();
    QDate day = QDate::fromString(t, pfQtFormat(format));
    // Text that does not fit the named format may still be an ISO date; cutting it to ten
    // characters drops a time part after the day.
    if (!day.isValid())
        day = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        throw DatabaseError(QStringLiteral("ORA-20900: Érvénytelen dátum: %1").arg(t), -20900);
    return day.toString(QStringLiteral("yyyy-MM-dd")) + (end ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00"));
}

// Net value of a work_item row aliased t, the discount being a percentage: 2 pieces at 1000 with
// 10 give 1800. Dividing by 100.0 matters, since SQLite would cut the integer division 10 / 100 to
// 0.
const char *const pfNet = "coalesce(t.quantity, 0) * coalesce(t.price, 0) * (1 - coalesce(t.discount, 0) / 100.0)";

QJsonObject pfReport(Database &db, const QJsonObject &doc)
{
    const QString format = text(memberOf(doc, QStringLiteral("psort_date_format")));
    const QJsonArray binds = bindList({{"cf", pfDay(doc, "pcre_date_from", format, false)},
                                       {"ct", pfDay(doc, "pcre_date_to", format, true)},
                                       {"if", pfDay(doc, "pinv_date_from", format, false)},
                                       {"it", pfDay(doc, "pinv_date_to", format, true)}});
    // One and the same invoice must satisfy both invoice bounds, while inv_date is the order's
    // earliest invoice and may therefore lie before the period. A serial of 42 is padded to
    // 000042.
    const QString orders = QStringLiteral(
        "select w.wkf_id, w.wkf_prefix || '-' || w.wkf_year || '/' || printf('%06d', w.wkf_serial) wkf_number, "
        "w.wkf_prefix, (select l.cus_link_name from cus_link l where l.cus_link_id = w.advisor) advice_usr_name, "
        "w.cre_date, (select min(i.create_date) from invoice i where i.wkf_id = w.wkf_id) inv_date from workform w "
        "where (:cf is null or w.cre_date >= :cf) and (:ct is null or w.cre_date <= :ct) and ((:if is null and :it is "
        "null) or exists (select 1 from invoice i where i.wkf_id = w.wkf_id and (:if is null or i.create_date >= :if) "
        "and (:it is null or i.create_date <= :it)))");
    // Correlated subqueries rather than joins, so several roster entries and productive times on
    // one order do not multiply each other. The day difference times 24 gives hours: 08:00 to
    // 10:30 is 2.5. The two markers take a further filter, empty for the whole order.
    const QString hours = QStringLiteral(
        "coalesce((select round(sum((julianday(s.w_end) - julianday(s.w_start)) * 24), 2) from worker_schedule s join "
        "job j on j.job_id = s.job_id where j.wkf_id = o.wkf_id and s.deleted is null%1), 0) scheduled_time, "
        "coalesce((select sum(p.hours) from productive_times p join job j on j.job_id = p.job_id where j.wkf_id = "
        "o.wkf_id and p.deleted is null%2), 0) produktive_time");
    const QString value = QStringLiteral("coalesce((select sum(%1) from work_item t join job j on j.job_id = t.job_id "
                                         "where j.wkf_id = o.wkf_id%2), 0)");
    const auto of = [&value](const QString &expr, const QString &where) { return value.arg(expr, where); };
    const QString lab = QStringLiteral(" and t.witype_id = 2"), part = QStringLiteral(" and t.witype_id = 1"),
                  other = QStringLiteral(" and t.witype_id not in (1, 2)");
    // The purchase value ignores the discount; a part without a reference price costs 0, so its
    // whole net value counts as profit.
    const QString buy = QStringLiteral("coalesce(t.quantity, 0) * coalesce(t.refence_supl_price, 0)");
    const QString net = QLatin1String(pfNet);
    const QString wkfs = QStringLiteral(
                             "select o.*, %1, %2 lab_quntity, %3 inv_value, %4 inv_lab, %5 elabe_part, %6 inv_part, "
                             "%6 - %5 part_profit, %7 inv_other, 0 elabe_other, %7 other_profit, %4 + %6 - %5 + %7 "
                             "gross_profit from (%8) o order by o.wkf_number")
                             .arg(hours.arg(QString(), QString()), of(QStringLiteral("coalesce(t.quantity, 0)"), lab),
                                  of(net, QString()), of(net, lab), of(buy, part), of(net, part), of(net, other), orders);
    // One row per order and worker, for workers with productive time or a labour share on it;
    // union drops duplicates, and a worker who is only rostered gets no row. His labour is his
    // invoiced time at the line's discounted price: 1.5 at 1000 with 10 percent off is 1350.
    const QString workers = QStringLiteral(
                                "select o.*, l.cus_link_name worker_usr_name, %1, coalesce((select sum(lw.inv_time) from "
                                "labour_worker lw join work_item t on t.witem_id = lw.witem_id join job j on j.job_id = "
                                "t.job_id where j.wkf_id = o.wkf_id and lw.cus_link_id = l.cus_link_id), 0) lab_quntity, "
                                "coalesce((select sum(lw.inv_time * coalesce(t.price, 0) * (1 - coalesce(t.discount, 0) "
                                "/ 100.0)) from labour_worker lw join work_item t on t.witem_id = lw.witem_id join job j "
                                "on j.job_id = t.job_id where j.wkf_id = o.wkf_id and lw.cus_link_id = l.cus_link_id), 0) "
                                "inv_lab from (%2) o join cus_link l on l.cus_link_id in (select p.cus_link_id from "
                                "productive_times p join job j on j.job_id = p.job_id where j.wkf_id = o.wkf_id union "
                                "select lw.cus_link_id from labour_worker lw join work_item t on t.witem_id = lw.witem_id "
                                "join job j on j.job_id = t.job_id where j.wkf_id = o.wkf_id) order by o.wkf_number, "
                                "l.cus_link_name")
                                .arg(hours.arg(QStringLiteral(" and s.cus_link_id = l.cus_link_id"),
                                               QStringLiteral(" and p.cus_link_id = l.cus_link_id")),
                                     orders);
    return {{QStringLiteral("wkfs"), db.executeQuery(wkfs, binds)},
            {QStringLiteral("workers"), db.executeQuery(workers, binds)}};
}

void setupFrontOfficePerformance(AppServer &server)
{
    Database &db = server.database();
    // The handler outlives this function, but the captured db refers to the server's own database,
    // not to a local copy. A call without parameters yields an empty request object.
    server.registerMethod(QStringLiteral("WorkformWorkWorkerReportInterface.WorkformWorkWorkerReport"), anyUser(AnyUser::Lookup, "the workshop's performance report"),
                          [&db](RpcContext &, const QJsonArray &p) { return QJsonValue(pfReport(db, p.at(0).toObject())); });
}

const AreaRegistration frontOfficePerformanceArea("workshop_performance", &setupFrontOfficePerformance);

} // namespace

} // namespace qiro::server
