// The book price history of a part. CALCULATE_PURCHPRICE_HISTORY walks the part's
// movements of the own site in their order: each receipt moves the book price to the
// average of the stock on hand and the receipt at its certified price, each issue lowers
// the stock at the price in force. The changes inside the period replace what the
// history held for it; the last change up to the period's end is marked as the valid
// price. A period starting at or before the type-4 closing date is refused (-20100), as
// is one in which the computed stock would go below zero (-20122); a period without a
// start is recomputed from that closing on.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "stockposting.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <cmath>

namespace qiro::server {

namespace {

// A date argument ("yyyy-MM-dd…" or a date-time), invalid when empty.
QDate phDay(const QJsonValue &v)
{
    const QString t = text(v).trimmed();
    if (t.isEmpty())
        return {};
    const QDateTime dt = QDateTime::fromString(t.left(19).replace(u'T', u' '), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return dt.date();
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

QJsonObject phCalculate(Database &db, const ProcedureCall &call)
{
    const qint64 art = integer(call.value("artid"));
    const QDate from = phDay(call.value("fromdate"));
    QDate to = phDay(call.value("todate"));
    if (!to.isValid())
        to = serverToday(db);
    const QJsonObject closed =
        firstRow(db, QStringLiteral("select c_date from close_dates where type = 4"));
    const QDate closedDay = phDay(closed.value(QStringLiteral("c_date")));
    if (closedDay.isValid() && from.isValid() && from <= closedDay)
        refuseStoreMove(-20100, QStringLiteral("Zárás megsértése (%1)").arg(closedDay.toString(u"yyyy.MM.dd.")));
    // Without a start the history is recomputed after the closing only: closed books
    // keep what they hold.
    const QDate start = from.isValid() ? from : closedDay;

    const QString toEnd = voucherDayText(to.addDays(1));
    const QList<QJsonObject> moves = select(
        db,
        QStringLiteral("select s.storemove_id, s.move_date, nvl(s.quantity, 0) quantity, nvl(s.certified_purchprice, "
                       "0) price, elojel(m.movetype_flag, s.from_site, s.from_storetype_id, s.to_site, "
                       "s.to_storetype_id, s.movetype_id) ej from storemove s join movetype m on m.movetype_id = "
                       "s.movetype_id where s.art_id = :a and s.move_date < :e order by s.move_date, s.storemove_id"),
        {{"a", art}, {"e", toEnd}});
    struct Change
    {
        QString date;
        double price;
        qint64 move;
    };
    QList<Change> changes;
    double stock = 0, price = 0;
    for (const QJsonObject &m : moves) {
        const int sign = int(integer(m.value(QStringLiteral("ej"))));
        if (sign == 0)
            continue;
        const QString date = text(m.value(QStringLiteral("move_date")));
        // The period starts after the first moment of its first day.
        const bool inPeriod = !start.isValid() || date > voucherDayText(start);
        const double quantity = m.value(QStringLiteral("quantity")).toDouble();
        double next = price;
        if (sign > 0) {
            const double unit = m.value(QStringLiteral("price")).toDouble();
            next = stock > 0 && stock + quantity > 0 ? (stock * price + quantity * unit) / (stock + quantity) : unit;
            stock += quantity;
        } else {
            stock -= quantity;
            if (stock < -0.00005 && inPeriod)
                refuseStoreMove(-20122, QStringLiteral("Negatív számolt készlet: %1").arg(date.left(10)));
        }
        next = std::round(next * 10000.0) / 10000.0;
        if (inPeriod && std::fabs(next - price) > 0.00005)
            changes.append({date, next, integer(m.value(QStringLiteral("storemove_id")))});
        price = next;
    }

    execute(db,
            QStringLiteral("delete from purchprice_history where art_id = :a and (:f is null or mod_date > :f) and "
                           "mod_date < :e"),
            {{"a", art}, {"f", start.isValid() ? QJsonValue(voucherDayText(start)) : QJsonValue()}, {"e", toEnd}});
    execute(db, QStringLiteral("update purchprice_history set valid = null where art_id = :a"), {{"a", art}});
    for (int i = 0; i < changes.size(); ++i) {
        const Change &c = changes.at(i);
        execute(db,
                QStringLiteral("insert into purchprice_history (purchprice_history_id, art_id, mod_date, new_price, "
                               "valid, ref_id) values (:id, :a, :d, :p, :v, :m)"),
                {{"id", nextKey(db, "purchprice_history", "purchprice_history_id")},
                 {"a", art},
                 {"d", c.date},
                 {"p", c.price},
                 {"v", i == changes.size() - 1 ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
                 {"m", c.move}});
    }
    return QJsonObject();
}

void setupPurchPriceHistory(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("CALCULATE_PURCHPRICE_HISTORY"), anyRightOf({"can_view_beszerzar"}), &phCalculate);
}

} // namespace

const AreaRegistration purchPriceHistoryArea("parts.purchprice_history", &setupPurchPriceHistory);

} // namespace qiro::server
