#include "interfaces/ford/core/fordwltprows.h"

#include <QHash>

#include "base/jsondoc.h"

namespace qiro::ford {

namespace {

QVariant wltpItem(const QVariant &list, int index)
{
    QVariant item;
    JsonGetItem(list, index, item);
    return item;
}

// A number as the service wrote it; texts stay as they are.
QString wltpValue(const QVariant &item, const char *name)
{
    const QVariant value = JsonReadVar(item, QLatin1String(name));
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 12);
    return value.toString();
}

} // namespace

QList<TWltpCatalogRow> FordWltpCatalogRows(const QVariant &reply)
{
    QList<TWltpCatalogRow> rows;
    if (JsonCount(reply) < 2)
        return rows;
    const QVariant list = wltpItem(reply, 1);
    for (int i = 0; i < JsonCount(list); ++i) {
        const QVariant catalog = wltpItem(list, i);
        const QVariant engineering = JsonReadVar(catalog, QStringLiteral("engineeringIdentity"));
        const QVariant marketing = JsonReadVar(catalog, QStringLiteral("marketingIdentity"));
        rows.append({JsonReadStr(catalog, QStringLiteral("catalogId")), JsonReadStr(engineering, QStringLiteral("specMarket")),
                     JsonReadStr(marketing, QStringLiteral("marketingModelYear")),
                     JsonReadStr(marketing, QStringLiteral("nameplate")),
                     JsonReadStr(marketing, QStringLiteral("salesMarket"))});
    }
    return rows;
}

QList<TWltpEmissionRow> FordWltpEmissionRows(const QVariant &reply)
{
    QList<TWltpEmissionRow> rows;
    const char *const cycles[] = {"NEDC", "WLTP"};
    for (int c = 0; c < 2; ++c) {
        const QVariant list = wltpItem(reply, c);
        for (const auto &[kind, member, unit] : {std::tuple{"FE", "fe", "l/100 km"}, std::tuple{"CO2", "co2", "g/km"}})
            for (int i = 0; i < JsonCount(list); ++i) {
                const QVariant item = wltpItem(list, i);
                rows.append({QStringLiteral("%1 %2 %3").arg(QLatin1String(cycles[c]), QLatin1String(kind),
                                                            JsonReadStr(item, QStringLiteral("name"))),
                             wltpValue(item, member), QLatin1String(unit)});
            }
    }
    const QVariant further = wltpItem(reply, 2);
    for (int i = 0; i < JsonCount(further); ++i) {
        const QVariant item = wltpItem(further, i);
        rows.append({JsonReadStr(item, QStringLiteral("name")), wltpValue(item, "value"), QString()});
    }
    return rows;
}

QString FordWltpPrintParameter(const QString &key)
{
    static const QHash<QString, QString> parameters{{QStringLiteral("NEDC CO2 COMBINED"), QStringLiteral("pNEDC_CO2_COMBINED")},
                                                    {QStringLiteral("NEDC CO2 URBAN"), QStringLiteral("pNEDC_CO2_URBAN")},
                                                    {QStringLiteral("NEDC CO2 EXTRAURBAN"), QStringLiteral("pNEDC_CO2_EXTRA_URBAN")},
                                                    {QStringLiteral("WLTP FE OVERALL"), QStringLiteral("pWLTP_FE_OVERALL")},
                                                    {QStringLiteral("WLTP FE LOW"), QStringLiteral("pWLTP_FE_LOW")},
                                                    {QStringLiteral("WLTP FE MEDIUM"), QStringLiteral("pWLTP_FE_MEDIUM")},
                                                    {QStringLiteral("WLTP FE HIGH"), QStringLiteral("pWLTP_FE_HIGH")},
                                                    {QStringLiteral("WLTP FE EXTRAHIGH"), QStringLiteral("pWLTP_FE_EXTRA_HIGH")},
                                                    {QStringLiteral("WLTP CO2 OVERALL"), QStringLiteral("pWLTP_CO2_OVERALL")},
                                                    {QStringLiteral("WLTP CO2 LOW"), QStringLiteral("pWLTP_CO2_LOW")},
                                                    {QStringLiteral("WLTP CO2 MEDIUM"), QStringLiteral("pWLTP_CO2_MEDIUM")},
                                                    {QStringLiteral("WLTP CO2 HIGH"), QStringLiteral("pWLTP_CO2_HIGH")},
                                                    {QStringLiteral("WLTP CO2 EXTRAHIGH"), QStringLiteral("pWLTP_CO2_EXTRA_HIGH")}};
    return parameters.value(key);
}

} // namespace qiro::ford
