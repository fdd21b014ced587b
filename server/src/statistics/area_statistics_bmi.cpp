// The BMI statistics' procedures whose figures the reference server computes from the
// documents, or, where the figures lie in books it does not keep, answers as seeded.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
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

// BMI_PART_SALE: the sales channels of the parts page come from the part lines of the
// period's parts and service invoices (not reversed, not reversing), each at its net and
// at the certified purchase value of the stock move it took out: tyres and oils by their
// booking group type from either kind, the rest of a parts invoice by the invoice's dealer
// type, else its buyer's (" " counter sales, "F", "A", "V", "K"). The workshop, internal-voucher, margin,
// cost and stock figures lie in books the stand-in does not keep and are answered as seeded.
QJsonObject bmiPartSale(Database &db, const ProcedureCall &call)
{
    const QStringList channels{QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d3"),
                               QStringLiteral("d4"), QStringLiteral("d5"), QStringLiteral("d22"),
                               QStringLiteral("d23")};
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
        QStringLiteral(
            "select case when g.art_booking_group_type = 'G' then 'd22' when g.art_booking_group_type = 'O' "
            "then 'd23' when i.inv_type_id = 1 then case "
            "coalesce(nullif(trim(coalesce(i.custype_dealer_flag, "
            "c.dealer_type)), ''), ' ') when ' ' then 'd1' when 'F' then 'd2' when 'A' then 'd3' when 'V' "
            "then 'd4' "
            "when 'K' then 'd5' end end channel, "
            "sum(coalesce(ii.netto, 0)) netto, sum(coalesce((select abs(m.quantity) * "
            "coalesce(m.certified_purchprice, 0) from storemove m where m.storemove_id = ii.storemove_id), "
            "0)) elabe "
            "from invoice i join inv_item ii on ii.inv_id = i.inv_id "
            "join article a on a.art_id = ii.art_id left join customer c on c.cus_id = i.cus_id "
            "left join art_booking_group g on g.artgroup_id = a.art_booking_group_id "
            "where i.inv_type_id in (1, 2) and i.proforma is null and i.inv_st_id is null and i.inv_std_id "
            "is null "
            "and date(i.perform_date) between :f and :t and (:s is null or i.site_id = :s) "
            "and (:b is null or ii.brand_id = :b or ii.brand_id is null) group by 1"),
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

void setupStatisticsBmi(AppServer &server)
{
    registerSeededOutputs(server.database(), {QStringLiteral("PRE_BMI_DATA")});
    server.database().registerProcedure(QStringLiteral("BMI_PART_SALE"), &bmiPartSale);
}

const AreaRegistration statisticsBmiArea("statistics_bmi", &setupStatisticsBmi);

} // namespace

} // namespace qiro::server
