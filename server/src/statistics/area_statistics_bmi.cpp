// The BMI statistics' procedures whose figures the reference server computes from the
// documents, or, where the figures lie in books it does not keep, answers as seeded; and
// the preliminary statistics a site submits, kept for the BM90 export to read.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bmipartslines.h"
#include "database.h"
#include "seededoutputs.h"
#include "servererror.h"

#include <QDate>

namespace qiro::server {

namespace {

// A period bound of the call as "yyyy-mm-dd"; refused when it is no date.
QString bmiDay(const ProcedureCall &call, const char *name)
{
    const QString t = text(call.value(name)).left(10).replace(u'.', u'-');
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20975: Hibás dátum: %1").arg(text(call.value(name))), -20975);
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The figures of the period's parts and service invoices (i, their lines ii) by the first
// column: the select up to its "where" is the caller's. An invoice counts when it is no
// pro-forma, not reversed and not reversing, performed between the days from and to, of
// the call's site and brand when given (lines of no brand count to any brand).
QList<QJsonObject> periodInvoiceFigures(Database &db, const QString &selectWhere, const ProcedureCall &call,
                                        const QString &from, const QString &to)
{
    return select(
        db,
        selectWhere +
            QStringLiteral(
                " i.inv_type_id in (1, 2) and i.proforma is null and i.inv_st_id is null and "
                "i.inv_std_id is null and date(i.perform_date) between :f and :t and (:s is null or "
                "i.site_id = :s) and (:b is null or ii.brand_id = :b or ii.brand_id is null) "
                "group by 1 order by 1"),
        {{"f", from},
         {"t", to},
         {"s", keyOrNull(call.value("psite"))},
         {"b", keyOrNull(call.value("pbrand_id"))}});
}

// BMI_PART_SALE: the sales channels of the parts page come from the part lines of the
// period's parts and service invoices (not reversed, not reversing), each at its net and
// at the certified purchase value of the stock move it took out: tyres and oils by their
// booking group type from either kind, the rest of a parts invoice by the invoice's dealer
// type, else its buyer's (" " counter sales, "F", "A", "V", "K"), the rest of a service
// invoice by its workshop and category, and the parts of the workshops' and the new-vehicle
// worksheets' internal vouchers (d11 to d24, the lines the details list); the direct costs
// (d39 to d45) from the parts store's incoming invoice and bank lines of their categories.
// The margin and stock figures lie in books the stand-in does not keep and are answered as
// seeded.
QJsonObject bmiPartSale(Database &db, const ProcedureCall &call)
{
    const QStringList channels{QStringLiteral("d1"),  QStringLiteral("d2"),  QStringLiteral("d3"),
                               QStringLiteral("d4"),  QStringLiteral("d5"),  QStringLiteral("d11"),
                               QStringLiteral("d12"), QStringLiteral("d13"), QStringLiteral("d14"),
                               QStringLiteral("d17"), QStringLiteral("d18"), QStringLiteral("d19"),
                               QStringLiteral("d22"), QStringLiteral("d23"), QStringLiteral("d24"),
                               QStringLiteral("d39"), QStringLiteral("d41"), QStringLiteral("d42"),
                               QStringLiteral("d43"), QStringLiteral("d44"), QStringLiteral("d45")};
    const auto computed = [&channels](const ProcedureParam &param) {
        return channels.contains(param.name.section(u'_', 0, 0), Qt::CaseInsensitive) &&
               param.inout.compare(QLatin1String("IN"), Qt::CaseInsensitive) != 0;
    };
    ProcedureCall seeded = call;
    seeded.params.removeIf(computed);
    QJsonObject out = seededOutputs(db, QStringLiteral("BMI_PART_SALE"), seeded);
    if (seeded.params.size() == call.params.size())
        return out; // no computed figure asked: the period is not needed
    const QList<QJsonObject> rows = select(
        db,
        QStringLiteral("select channel, sum(netto) netto, sum(elabe) elabe from (%1) where channel is not "
                       "null group by channel union all select channel, sum(netto), 0 from (%2) where "
                       "costcover_id = (select min(costcover_id) from costcover where zentho_code = 'RAKT') "
                       "group by channel")
            .arg(bmiPartChannelLines(), bmiPartCostLines()),
        {{"f", bmiDay(call, "fromdate")},
         {"t", bmiDay(call, "todate")},
         {"s", keyOrNull(call.value("psite"))},
         {"b", keyOrNull(call.value("pbrand_id"))}});
    for (const ProcedureParam &param : call.params) {
        if (!computed(param))
            continue;
        const QString channel = param.name.section(u'_', 0, 0).toLower();
        const QString figure = param.name.section(u'_', 1).toLower();
        double value = 0;
        for (const QJsonObject &r : rows)
            if (text(r.value(QStringLiteral("channel"))) == channel)
                value = r.value(figure == QLatin1String("elabe") ? QStringLiteral("elabe")
                                                                 : QStringLiteral("netto"))
                            .toDouble();
        out.insert(param.name, value);
    }
    return out;
}

// PRE_BMI_DATA: the period's preliminary statistics of a site, kept under a new id in
// bmi_head (the period sent) and bmi_items (per kind of invoice the count and the net of
// the period's parts and service invoices, not reversed, not reversing, of the brand when
// one is sent); the id goes back in pbmi_id. A period without such an invoice has nothing
// to send: no head is kept and the id is 0.
QJsonObject preBmiData(Database &db, const ProcedureCall &call)
{
    requireOneRight(
        db, call.userId,
        {QStringLiteral("BMI_newcar"), QStringLiteral("BMI_usedcar"), QStringLiteral("exporting")});
    const QString from = bmiDay(call, "pfromdate");
    const QString to = bmiDay(call, "ptodate");
    const QList<QJsonObject> items = periodInvoiceFigures(
        db,
        QStringLiteral(
            "select case i.inv_type_id when 1 then 'PARTS_INVOICES' else 'SERVICE_INVOICES' end code, "
            "count(distinct i.inv_id) value1, sum(coalesce(ii.netto, 0)) value2 "
            "from invoice i join inv_item ii on ii.inv_id = i.inv_id "
            "where "),
        call, from, to);
    if (items.isEmpty())
        return {{QStringLiteral("pbmi_id"), 0}};
    const qint64 id = nextKey(db, "bmi_head", "bmi_id");
    execute(db, QStringLiteral("insert into bmi_head (bmi_id, fromdate, todate) values (:id, :f, :t)"),
            {{"id", id}, {"f", from + QStringLiteral(" 00:00:00")}, {"t", to + QStringLiteral(" 00:00:00")}});
    for (const QJsonObject &item : items)
        execute(
            db,
            QStringLiteral("insert into bmi_items (bmi_id, code, value1, value2) values (:id, :c, :a, :b)"),
            {{"id", id},
             {"c", item.value("code")},
             {"a", item.value("value1")},
             {"b", item.value("value2")}});
    return {{QStringLiteral("pbmi_id"), id}};
}

void setupStatisticsBmi(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("PRE_BMI_DATA"), anyRightOf({"BMI_newcar", "BMI_usedcar", "exporting"}), &preBmiData);
    server.database().registerProcedure(QStringLiteral("BMI_PART_SALE"), anyUser(AnyUser::Lookup, "the parts sales figures of a period"), &bmiPartSale);
}

const AreaRegistration statisticsBmiArea("statistics_bmi", &setupStatisticsBmi);

} // namespace

} // namespace qiro::server
