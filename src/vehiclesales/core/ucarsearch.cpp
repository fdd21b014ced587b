#include "vehiclesales/core/ucarsearch.h"

#include <QStringList>

namespace qiro::vehiclesales {

TUcarSearchStatement BuildUcarSearch(const TUcarSearchCriteria &criteria)
{
    TUcarSearchStatement s;
    QStringList where{QStringLiteral("a.NEW_USED_FLAG = 'used'"),
                      QStringLiteral("c.CAR_ID = GET_CAR_ID_BY_CAR_GUID(NULL, a.CAR_GUID, a.CUSTOMER_STATUS)")};
    QStringList words;
    s.params.append({QStringLiteral("plang"), criteria.languageId});
    // Upper-cased matches, whole or within the text.
    const auto text = [&](const QString &value, bool part, const char *column, const char *param,
                          const QString &caption) {
        const QString v = value.trimmed();
        if (v.isEmpty())
            return;
        const QString p = QLatin1String(param);
        if (part)
            where << QStringLiteral("UPPER(%1) LIKE '%' || UPPER(:%2) || '%'").arg(QLatin1String(column), p);
        else
            where << QStringLiteral("UPPER(%1) = UPPER(:%2)").arg(QLatin1String(column), p);
        s.params.append({p, v});
        words << QStringLiteral("%1: %2").arg(caption, v);
    };
    text(criteria.ownOrderNumber, criteria.ownOrderNumberPart, "a.OWN_ORDER_NUMBER", "pOWN_ORDER_NUMBER",
         QStringLiteral("Saját rend. sz."));
    text(criteria.licensePlate, criteria.licensePlatePart, "c.LIC_PLATE_NUM", "pLIC_PLATE_NUM",
         QStringLiteral("Rendszám"));
    text(criteria.vin, criteria.vinPart, "c.VIN_NUMBER", "pVIN_NUMBER", QStringLiteral("Alvázszám"));
    if (!criteria.statuses.isEmpty()) {
        QStringList marks, values;
        for (int i = 0; i < criteria.statuses.size(); ++i) {
            const QString p = QStringLiteral("pSTATUS%1").arg(i);
            marks << QLatin1Char(':') + p;
            s.params.append({p, criteria.statuses.at(i)});
            values << QString::number(criteria.statuses.at(i));
        }
        where << QStringLiteral("a.CUSTOMER_STATUS IN (%1)").arg(marks.join(QStringLiteral(", ")));
        words << QStringLiteral("Vevői státusz: %1").arg(values.join(QStringLiteral(", ")));
    }
    if (!criteria.projectGuid.isEmpty()) {
        where << QStringLiteral("a.PROJECTGUID = :pPROJECTGUID");
        s.params.append({QStringLiteral("pPROJECTGUID"), criteria.projectGuid});
    }
    const QList<int> sites = criteria.siteIds.isEmpty() ? QList<int>{criteria.ownSiteId} : criteria.siteIds;
    QStringList siteMarks;
    for (int i = 0; i < sites.size(); ++i) {
        const QString p = QStringLiteral("pSITE%1").arg(i);
        siteMarks << QLatin1Char(':') + p;
        s.params.append({p, sites.at(i)});
    }
    where << QStringLiteral("a.SITE_ID IN (%1)").arg(siteMarks.join(QStringLiteral(", ")));
    s.params.append({QStringLiteral("pOWNSITE"), criteria.ownSiteId});
    s.sql = QStringLiteral(
                "SELECT a.BASIC_DATA_ID, a.OWN_ORDER_NUMBER, a.CAR_GUID, a.CUSTOMER_STATUS, a.PURCHASE_TYPE, "
                "a.SITE_ID, a.TRANSFERED_TO_OTHER_DEALER, DECODE(a.SITE_ID, :pOWNSITE, 'y', NULL) OWNSITE, "
                "c.LIC_PLATE_NUM, c.VIN_NUMBER, GET_CAR_BRAND_DESC(c.BRAND_ID) BRAND, c.MODELL, a.MODEL_YEAR, "
                "c.COLOUR, PARAMSNAME('UCAR_CUSTOMER_STATUS', :plang, a.CUSTOMER_STATUS) CSTATUS, "
                "a.PLANNED_PRICE_BR, GET_SITE_CODE(a.SITE_ID) SITE_CODE "
                "FROM ucar_basic_datas a, car c WHERE %1 ORDER BY a.OWN_ORDER_NUMBER")
                .arg(where.join(QStringLiteral(" AND ")));
    s.description = words.join(QStringLiteral("; "));
    return s;
}

} // namespace qiro::vehiclesales
