// BMI_SERVICE, the service pages of the preliminary BMI statistics: the revenue rows of both
// workshops (labour, vouchers, subcontractors, other services, environmental charges) and
// their direct costs are counted from the documents, the same lines the details list. The
// labour costs (the workers' wages), the attendance, the shared margins and the capacity
// figures lie in books the reference server does not keep and are answered as seeded.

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

// The report's rows counted from the documents, by the workshop and revenue row of the
// lines behind them (bmiServiceLines), and the figures of each counted there. The labour
// costs (the workers' wages) of the labour rows and the attendance are not in the documents.
struct ServiceRow
{
    const char *output;
    const char *shop;
    int block;
    QStringList figures;
};

const QList<ServiceRow> &serviceRows()
{
    const QStringList labour{QStringLiteral("netto"), QStringLiteral("count"), QStringLiteral("invtime"),
                             QStringLiteral("prodtime")};
    const QStringList vouchers{QStringLiteral("count"), QStringLiteral("invtime"), QStringLiteral("prodtime")};
    const QStringList subcontracted{QStringLiteral("netto"), QStringLiteral("elabe")};
    const QStringList net{QStringLiteral("netto")};
    static const QList<ServiceRow> rows{
        {"f1", "mech", 1, labour},        {"f2", "mech", 2, labour},  {"f3", "mech", 3, labour},
        {"f4", "mech", 4, vouchers},      {"f5", "mech", 5, vouchers}, {"f8", "mech", 6, subcontracted},
        {"f9", "mech", 7, net},           {"f10", "mech", 8, net},    {"g1", "body", 1, labour},
        {"g2", "body", 2, labour},        {"g3", "body", 3, vouchers}, {"g4", "body", 4, vouchers},
        {"g7", "body", 5, subcontracted}, {"g8", "body", 6, net},     {"g9", "body", 7, net}};
    return rows;
}

bool serviceComputedOutput(const ProcedureParam &param)
{
    if (param.inout.compare(QLatin1String("IN"), Qt::CaseInsensitive) == 0)
        return false;
    const QString name = param.name.toLower();
    if (bmiMechanicCostCodes().contains(name, Qt::CaseInsensitive) || bmiBodyCostCodes().contains(name, Qt::CaseInsensitive))
        return true;
    for (const ServiceRow &row : serviceRows())
        if (name.section(u'_', 0, 0) == QLatin1String(row.output) && row.figures.contains(name.section(u'_', 1)))
            return true;
    return false;
}

QString serviceDay(const ProcedureCall &call, const char *name)
{
    const QDate d = QDate::fromString(text(call.value(name)).left(10).replace(u'.', u'-'), Qt::ISODate);
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20975: Hibás dátum: %1").arg(text(call.value(name))), -20975);
    return d.toString(Qt::ISODate);
}

// Per row the net, the subcontractors' share, the repair orders whose lines it counts (an
// invoice of no repair order by itself), the sold and the productive hours; per cost
// category the net of its workshop's cost centre. The same lines the details list.
QHash<QString, double> serviceFigures(Database &db, const ProcedureCall &call)
{
    const Binds binds{{"f", serviceDay(call, "fromdate")},
                      {"t", serviceDay(call, "todate")},
                      {"s", keyOrNull(call.value("psite_id"))},
                      {"b", keyOrNull(call.value("pbrand_id"))}};
    QHash<QString, double> f;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select shop, block, sum(netto) netto, sum(elabe) elabe, count(distinct case when "
                               "kind = 'L' then coalesce(wkf_id, -doc_id) end) count, sum(invtime) invtime, "
                               "sum(prodtime) prodtime from (%1) group by shop, block")
                    .arg(bmiServiceLines()),
                binds))
        for (const ServiceRow &row : serviceRows())
            if (text(r.value(QStringLiteral("shop"))) == QLatin1String(row.shop) &&
                integer(r.value(QStringLiteral("block"))) == row.block)
                for (const QString &figure : row.figures)
                    f[QLatin1String(row.output) + u'_' + figure] = r.value(figure).toDouble();
    const auto costs = [&](const QStringList &codes, const char *centre) {
        for (const QJsonObject &r :
             select(db,
                    QStringLiteral("select channel, sum(netto) netto from (%1) where costcover_id = (select "
                                   "min(costcover_id) from costcover where zentho_code = '%2') group by channel")
                        .arg(bmiCostLines(codes.mid(0, codes.size() - 1), codes.last()), QLatin1String(centre)),
                    binds))
            f[text(r.value(QStringLiteral("channel")))] = r.value(QStringLiteral("netto")).toDouble();
    };
    costs(bmiMechanicCostCodes(), "SERV-SZER");
    costs(bmiBodyCostCodes(), "SERV-KAR");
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
    const QHash<QString, double> figures = serviceFigures(db, call);
    for (const ProcedureParam &param : call.params)
        if (serviceComputedOutput(param))
            out.insert(param.name, figures.value(param.name.toLower()));
    return out;
}

void setupBmiService(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("BMI_SERVICE"), anyUser(AnyUser::Lookup, "the service figures of a period"), bmiService);
}

const AreaRegistration bmiServiceArea("statistics_bmi_service", &setupBmiService);

} // namespace

} // namespace qiro::server
