// BMI_SERVICE, the service pages of the preliminary BMI statistics: the labour of the
// customer-paid and insurance-paid rows of both workshops is counted from the labour lines
// of the period's service invoices. The labour costs (the workers' wages), the internal
// vouchers, the attendance, the other services, the direct costs and the capacity figures
// lie in books the reference server does not keep and are answered as seeded.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "seededoutputs.h"
#include "servererror.h"

#include <QDate>

namespace qiro::server {

namespace {

// The rows computed from the invoices and the figures of each.
const QStringList kServiceRows{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                               QStringLiteral("g1"), QStringLiteral("g2")};
const QStringList kServiceFigures{QStringLiteral("netto"), QStringLiteral("count"), QStringLiteral("invtime"),
                                  QStringLiteral("prodtime")};

bool serviceComputedOutput(const ProcedureParam &param)
{
    return param.inout.compare(QLatin1String("IN"), Qt::CaseInsensitive) != 0 &&
           kServiceRows.contains(param.name.section(u'_', 0, 0), Qt::CaseInsensitive) &&
           kServiceFigures.contains(param.name.section(u'_', 1), Qt::CaseInsensitive);
}

// The row of a job's labour: the mechanic workshop's by the job's BMI category (revision
// f1, repair f2, promotional campaign f3; a job without one takes its work type's default),
// the body shop's by who pays (the customer g1, an insurer g2); wt is the work type, j the
// job and i the invoice.
const char kServiceRow[] =
    "case when wt.bmi_work_type_id = 1 then case coalesce(j.bmi_category_id, wt.def_category) "
    "when 2 then 'f1' when 1 then 'f2' when 3 then 'f3' end when wt.bmi_work_type_id = 2 then "
    "case when i.insurance_id is null then 'g1' else 'g2' end end";

// A service invoice of the period, of the site and brand when given, neither reversed nor
// reversing.
const char kServiceInvoice[] =
    "i.inv_type_id = 2 and i.proforma is null and "
    "i.inv_st_id is null and i.inv_std_id is null and i.perform_date >= :f and i.perform_date < date(:t, '+1 "
    "day') "
    "and (:s is null or i.site_id = :s) and (:b is null or coalesce(w.brand_id, :b) = :b)";

// A labour line: booked as work.
const char kLabourLine[] = "ii.booked = 2";

QString serviceDay(const ProcedureCall &call, const char *name)
{
    const QDate d = QDate::fromString(text(call.value(name)).left(10).replace(u'.', u'-'), Qt::ISODate);
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20975: Hibás dátum: %1").arg(text(call.value(name))), -20975);
    return d.toString(Qt::ISODate);
}

// Per row: the labour net, the repair orders invoiced (an invoice of no repair order by
// itself) and the sold hours of the labour lines, the work type the line's or its job's;
// and the productive hours recorded on the jobs invoiced, negative on a credit invoice.
QHash<QString, double> serviceLabour(Database &db, const ProcedureCall &call)
{
    const Binds binds{{"f", serviceDay(call, "fromdate")},
                      {"t", serviceDay(call, "todate")},
                      {"s", keyOrNull(call.value("psite_id"))},
                      {"b", keyOrNull(call.value("pbrand_id"))}};
    QHash<QString, double> f;
    for (const QJsonObject &r : select(
             db,
             QStringLiteral(
                 "select r, sum(netto) netto, count(distinct wkf) count, sum(invtime) invtime from (select "
                 "%1 r, coalesce(ii.netto, 0) netto, coalesce(i.wkf_id, -i.inv_id) wkf, "
                 "coalesce(ii.quantity, 0) * coalesce(ii.q_multiplayer, 1) invtime from invoice i join "
                 "inv_item ii on ii.inv_id = i.inv_id left join job j on j.job_id = ii.job_id left join "
                 "workform w on w.wkf_id = i.wkf_id join work_type wt on wt.worktype_id = "
                 "coalesce(ii.wjobtype, j.worktype_id, w.worktype_id) where %2 and %3) where r is not null "
                 "group by r")
                 .arg(QLatin1String(kServiceRow), QLatin1String(kServiceInvoice), QLatin1String(kLabourLine)),
             binds))
        for (const QString &figure :
             {QStringLiteral("netto"), QStringLiteral("count"), QStringLiteral("invtime")})
            f[text(r.value(QStringLiteral("r"))) + u'_' + figure] = r.value(figure).toDouble();
    for (const QJsonObject &r : select(
             db,
             QStringLiteral(
                 "select %1 r, sum(coalesce(pt.hours, 0) * case when i.inv_value < 0 then -1 else 1 end) "
                 "prodtime from invoice i join workform w on w.wkf_id = i.wkf_id join job j on j.wkf_id = "
                 "i.wkf_id join work_type wt on wt.worktype_id = coalesce(j.worktype_id, w.worktype_id) "
                 "join productive_times pt on pt.job_id = j.job_id and coalesce(pt.deleted, 'N') <> 'Y' "
                 "where %2 and exists (select 1 from inv_item ii where ii.inv_id = i.inv_id and ii.job_id = "
                 "j.job_id and %3) group by 1")
                 .arg(QLatin1String(kServiceRow), QLatin1String(kServiceInvoice), QLatin1String(kLabourLine)),
             binds))
        f[text(r.value(QStringLiteral("r"))) + QStringLiteral("_prodtime")] =
            r.value(QStringLiteral("prodtime")).toDouble();
    return f;
}

// The service figures need the workers' wage categories; a dealer without them gets the
// refusal the application server gives (-20000). The demo says so by a seeded row.
QJsonObject bmiService(Database &db, const ProcedureCall &call)
{
    if (!firstRow(db, QStringLiteral(
                          "select 1 x from bmi_seeded_output where procedure = 'BMI_SERVICE' and output = "
                          "'wage_categories' and value = 'missing'"))
             .isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20000: A dolgozók bérkategóriái nincsenek beállítva"),
                            -20000);
    ProcedureCall seeded = call;
    seeded.params.removeIf(serviceComputedOutput);
    QJsonObject out = seededOutputs(db, QStringLiteral("BMI_SERVICE"), seeded);
    if (seeded.params.size() == call.params.size())
        return out;
    const QHash<QString, double> labour = serviceLabour(db, call);
    for (const ProcedureParam &param : call.params)
        if (serviceComputedOutput(param))
            out.insert(param.name, labour.value(param.name.toLower()));
    return out;
}

void setupBmiService(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("BMI_SERVICE"), anyUser(AnyUser::Lookup, "the service figures of a period"), bmiService);
}

const AreaRegistration bmiServiceArea("statistics_bmi_service", &setupBmiService);

} // namespace

} // namespace qiro::server
