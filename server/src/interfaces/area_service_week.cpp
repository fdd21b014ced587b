// The weekly service report's figures: repair orders opened in the period for the brand
// (and site), those booked in advance, and the labour hours and parts of their payment
// kinds from service_week_labour.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

namespace {

// Answers all figures of the report from a single query, so they describe the same set of repair
// orders. It only reads.
QJsonObject serviceWeek(Database &db, const ProcedureCall &call)
{
    // Keeps the first ten characters, which cuts the time from a yyyy-mm-dd value that carries
    // one. In that form comparing the texts compares the days, so the check below works without
    // parsing; a period of one day is accepted.
    const QString from = text(call.value("fromdate")).left(10);
    const QString to = text(call.value("todate")).left(10);
    if (from.isEmpty() || to.isEmpty() || to < from)
        throw DatabaseError(QStringLiteral("ORA-20120: Hibás időszak: %1 - %2").arg(from, to), -20120);
    const QJsonValue site = call.value("psite");
    // This select is the one definition of which orders count. date() drops the time of day, so
    // orders opened late on the last day are still in, and a null site takes every site of the
    // brand.
    const QString orders = QStringLiteral(
        "select w.wkf_id, w.adv_book_id from workform w where date(w.cre_date) between :f and :t "
        "and w.brand_id = :b and (:s is null or w.site_id = :s)");
    const auto binds = [&] {
        return QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("f")}, {QStringLiteral("value"), from}},
                          QJsonObject{{QStringLiteral("name"), QStringLiteral("t")}, {QStringLiteral("value"), to}},
                          QJsonObject{{QStringLiteral("name"), QStringLiteral("b")},
                                      {QStringLiteral("value"), integer(call.value("pbrand_id"))}},
                          QJsonObject{{QStringLiteral("name"), QStringLiteral("s")},
                                      {QStringLiteral("value"), isSet(site) ? QJsonValue(integer(site)) : QJsonValue()}}};
    };
    // arg puts the order select in place of every %1, so totals and averages cover the same
    // orders. count(o.adv_book_id) skips nulls and so counts only booked orders. The averages
    // divide by orders having 'P' or 'W' lines, not by all visits: with 3 visits of which two have
    // 4 and 3 such hours, the result is 7 / 2 = 3.5. The factor 1.0 prevents whole-number
    // division, and nullif avoids dividing by zero.
    const QJsonObject row = rowsOf(db.executeQuery(
        QStringLiteral("select count(*) visits, count(o.adv_book_id) booked, "
                       "(select coalesce(sum(l.hours), 0) from service_week_labour l where l.pay_kind = 'P' and "
                       "l.wkf_id in (select wkf_id from (%1))) paid, "
                       "(select coalesce(sum(l.hours), 0) from service_week_labour l where l.pay_kind = 'W' and "
                       "l.wkf_id in (select wkf_id from (%1))) warranty, "
                       "(select coalesce(sum(l.hours), 0) from service_week_labour l where l.pay_kind = 'I' and "
                       "l.wkf_id in (select wkf_id from (%1))) internal, "
                       "(select coalesce(sum(l.hours), 0) * 1.0 / nullif(count(distinct l.wkf_id), 0) from "
                       "service_week_labour l where l.pay_kind in ('P', 'W') and l.wkf_id in (select wkf_id from (%1))) "
                       "hours_per_order, "
                       "(select coalesce(sum(l.parts_net), 0) * 1.0 / nullif(count(distinct l.wkf_id), 0) from "
                       "service_week_labour l where l.pay_kind in ('P', 'W') and l.wkf_id in (select wkf_id from (%1))) "
                       "parts_per_order from (%1) o")
            .arg(orders),
        binds())).value(0);
    // The query is an aggregate without grouping, so it gives one row even for a period without
    // orders.
    const auto number = [&row](const char *name) { return QJsonValue(decimalNumber(row.value(QLatin1String(name)))); };
    return {{QStringLiteral("wBejel_ugyfelek"), number("visits")},
            {QStringLiteral("wBejel_ugyfelek_elojegyzes"), number("booked")},
            {QStringLiteral("szamlazott_ora"), number("paid")},
            {QStringLiteral("belsobiz_gar_ora"), number("warranty")},
            {QStringLiteral("belsobiz_belso_ora"), number("internal")},
            {QStringLiteral("munkaora_munkalap"), number("hours_per_order")},
            {QStringLiteral("alkatresz_munkalap"), number("parts_per_order")}};
}

void setupServiceWeek(AppServer &server)
{
    // The handler makes no check of rights itself; who may call it is settled by this registration
    // alone.
    server.database().registerProcedure(QStringLiteral("service_week_1"), anyUser(AnyUser::Lookup, "the workshop figures of a week"), &serviceWeek);
}

} // namespace

const AreaRegistration serviceWeekArea("service_week", &setupServiceWeek);

} // namespace qiro::server
