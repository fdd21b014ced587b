#include "vehiclesales/core/ucarsearch.h"

#include <QDateTime>

namespace qiro::vehiclesales {

namespace {

struct UsJoin
{
    const char *prefix, *from, *condition;
};

// Outer joins brought in only when a column or condition names their alias.
constexpr UsJoin usJoins[] = {
    {"cus.", "CUSTOMER cus", "cus.cus_id(+) = a.customer_id"},
    {"cusc.", "CUSTOMER cusc", "cusc.cus_id(+) = a.customer_contact_id"},
    {"fin.", "CUSTOMER fin", "fin.cus_id(+) = a.financier_id"},
    {"finc.", "CUSTOMER finc", "finc.cus_id(+) = a.financier_contact_id"},
    {"sel.", "CUSTOMER sel", "sel.cus_id(+) = a.seller_id"},
    {"selc.", "CUSTOMER selc", "selc.cus_id(+) = a.seller_contact_id"},
    {"cus_inv.", "(SELECT * FROM invoice WHERE stornoflag IS NULL AND inv_type_id = 9) cus_inv",
     "cus_inv.order_no(+) = a.own_order_number"},
};

struct UsDate
{
    TUcarDateKind kind;
    const char *column, *caption;
};

constexpr UsDate usDates[] = {
    {TUcarDateKind::FirstInstall, "car.FIRST_INSTALL_DATE", "Üzembehelyezés"},
    {TUcarDateKind::CarValid, "car.CAR_VALID", "Műszaki érv."},
    {TUcarDateKind::GreenValid, "car.GREEN_VALID", "Zöldkártya érv."},
    {TUcarDateKind::Guarantee, "car.GUARANTEE_VALIDITY_DATE", "Gyári garancia"},
    {TUcarDateKind::Contract, "a.CONTRACT_DATE", "Szerződés dátuma"},
    {TUcarDateKind::ConsignReview, "a.CONSIGN_CONTRACT_REVIEW_DATE", "Biz. ujra szerz."},
    {TUcarDateKind::ExpectedRelease, "a.EXPECTED_RELEASE", "Vállalt teljesítés"},
    {TUcarDateKind::Release, "a.RELEASE_DATE", "Átadás"},
    {TUcarDateKind::Purchase, "a.PURCHASE_DATE", "Beszerzés"},
    {TUcarDateKind::Invoice, "cus_inv.perform_date", "Számlázás"},
    {TUcarDateKind::ConditionSurvey, "a.CONDITION_SURVEYING_DATE", "Állapot felmérés"},
    {TUcarDateKind::Storno, "a.STORNO_DATE", "Törölve"},
    {TUcarDateKind::LastModification, "a.LAST_MODIFICATION_DATE", "Utolsó módosítás"},
};

QVariant usDay(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

QStringList SplitUcarOptionsText(const QString &text, bool &all)
{
    all = text.contains(u'&');
    QStringList parts;
    QString rest = text;
    int amp;
    while ((amp = rest.indexOf(u'&')) >= 0) {
        parts << rest.left(amp);
        rest = rest.mid(amp + 1);
    }
    parts << rest.split(u'^');
    QStringList out;
    for (const QString &p : parts)
        out << p.trimmed().toUpper();
    return out;
}

TUcarSearchStatement BuildUcarSearch(const TUcarSearchCriteria &c)
{
    TUcarSearchStatement s;
    QStringList where{QStringLiteral("a.BASIC_DATA_ID NOT LIKE '-TEMPXXX%'"), QStringLiteral("a.OWN_ORDER_NUMBER IS NOT NULL"),
                      QStringLiteral("car.CAR_ID = GET_CAR_ID_BY_CAR_GUID(NULL, a.CAR_GUID, a.CUSTOMER_STATUS)")};
    QStringList words;
    int next = 0;
    const auto bind = [&](const QVariant &value) {
        const QString p = QStringLiteral("p%1").arg(++next);
        s.params.append({p, value});
        return QLatin1Char(':') + p;
    };
    // Bound in the order they stand in the text (argument evaluation order is unspecified).
    const auto between = [&](const QString &column, const QVariant &low, const QVariant &high) {
        const QString l = bind(low);
        const QString h = bind(high);
        return QStringLiteral("%1 BETWEEN %2 AND %3 + 0.99999").arg(column, l, h);
    };
    const auto inList = [&](const QString &column, const QList<int> &values) {
        QStringList marks;
        for (int v : values)
            marks << bind(v);
        return values.size() == 1 ? QStringLiteral("%1 = %2").arg(column, marks.first())
                                  : QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
    };

    // (b) supplier page.
    if (c.sellerId > 0) {
        where << QStringLiteral("a.SELLER_ID = %1").arg(bind(c.sellerId));
        words << QStringLiteral("Eladó = %1").arg(c.sellerText);
    }
    if (c.sellerContactId > 0)
        where << QStringLiteral("a.SELLER_CONTACT_ID = %1").arg(bind(c.sellerContactId));
    if (!c.projectGuid.isEmpty())
        where << QStringLiteral("a.PROJECTGUID = %1").arg(bind(c.projectGuid));
    if (c.stockElimination) {
        where << QStringLiteral("a.STOCK_ELIMINATION_INDICATOR IS NOT NULL");
        words << QStringLiteral("Készletből kivezetve");
    }
    if (c.asset) {
        where << QStringLiteral("a.ASSET_FLG IS NOT NULL");
        words << QStringLiteral("Tárgyi eszköz");
    }
    // (c) customer page partners.
    if (c.customerId > 0) {
        where << QStringLiteral("a.CUSTOMER_ID = %1").arg(bind(c.customerId));
        words << QStringLiteral("Vevő = %1").arg(c.customerText);
    }
    if (c.customerContactId > 0)
        where << QStringLiteral("a.CUSTOMER_CONTACT_ID = %1").arg(bind(c.customerContactId));
    if (c.financierId > 0) {
        where << QStringLiteral("a.FINANCIER_ID = %1").arg(bind(c.financierId));
        words << QStringLiteral("Finanszírozó = %1").arg(c.financierText);
    }
    if (c.financierContactId > 0)
        where << QStringLiteral("a.FINANCIER_CONTACT_ID = %1").arg(bind(c.financierContactId));
    // (d) dates: each ticked kind a range, any of them.
    if (c.datesActive && !c.dateKinds.isEmpty()) {
        const QDate from = c.dateFrom, to = c.dateTo;
        QStringList any;
        QString lastCaption;
        for (const UsDate &d : usDates) {
            if (!c.dateKinds.contains(d.kind))
                continue;
            const QString column = QLatin1String(d.column);
            lastCaption = QString::fromUtf8(d.caption);
            if (from == to || (!from.isValid() && !to.isValid())) {
                if (c.emptyDate || !from.isValid())
                    any << QStringLiteral("%1 IS NULL").arg(column);
                else
                    any << between(column, usDay(from), usDay(to));
            } else if (!from.isValid()) {
                any << QStringLiteral("%1 <= %2 + 0.99999").arg(column, bind(usDay(to)));
            } else if (to.isValid()) {
                any << between(column, usDay(from), usDay(to));
            } else {
                any << QStringLiteral("%1 BETWEEN %2 AND SYSDATE + 0.99999").arg(column, bind(usDay(from)));
            }
        }
        where << QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR ")));
        words << QStringLiteral("%1 dátum: %2-%3")
                     .arg(lastCaption, from.isValid() ? from.toString(QStringLiteral("yyyy.MM.dd.")) : QString(),
                          to.isValid() ? to.toString(QStringLiteral("yyyy.MM.dd.")) : QString());
    }
    // (e) purchase type.
    if (!c.purchaseTypes.isEmpty() || c.tradeIn) {
        QStringList any;
        for (int t : c.purchaseTypes)
            any << QStringLiteral("NVL(a.PURCHASE_TYPE, 0) = %1").arg(bind(t));
        if (c.tradeIn)
            any << (c.tradeInOrderNumber.trimmed().isEmpty()
                        ? QStringLiteral("a.RELATED_ORDER_NUMBER IS NOT NULL")
                        : QStringLiteral("a.RELATED_ORDER_NUMBER LIKE '%' || %1 || '%'").arg(bind(c.tradeInOrderNumber)));
        where << QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR ")));
    }
    // (f) financing.
    if (!c.salesTypes.isEmpty()) {
        QStringList any;
        for (int t : c.salesTypes)
            any << QStringLiteral("NVL(a.SALES_TYPE, 0) = %1").arg(bind(t));
        where << QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR ")));
    }
    // (g) customer status.
    if (!c.statuses.isEmpty()) {
        QStringList any;
        QStringList values;
        for (int st : c.statuses) {
            any << QStringLiteral("a.CUSTOMER_STATUS = %1").arg(bind(st));
            values << QString::number(st);
        }
        where << QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR ")));
        words << QStringLiteral("Vevői státusz = %1").arg(values.join(QStringLiteral(", ")));
    }
    // (h) the vehicle panel.
    if (c.minPrice != 0 || c.maxPrice != 0) {
        const QString low = bind(c.minPrice);
        if (c.maxPrice != 0) {
            const QString high = bind(c.maxPrice);
            where << QStringLiteral("(a.PLANNED_PRICE_BR BETWEEN %1 AND %2)").arg(low, high);
        } else {
            where << QStringLiteral("(a.PLANNED_PRICE_BR > %1)").arg(low);
        }
    }
    if (c.kmFrom > 0)
        where << QStringLiteral("a.TACHOMETER_STATE >= %1").arg(bind(c.kmFrom));
    if (c.kmTo > 0)
        where << QStringLiteral("a.TACHOMETER_STATE <= %1").arg(bind(c.kmTo));
    if (!c.yearFrom.trimmed().isEmpty())
        where << QStringLiteral("UPPER(car.PRODUCT_DATE) >= %1").arg(bind(c.yearFrom.trimmed().toUpper()));
    if (!c.yearTo.trimmed().isEmpty())
        where << QStringLiteral("UPPER(car.PRODUCT_DATE) <= %1").arg(bind(c.yearTo.trimmed().toUpper()));
    if (!c.options.isEmpty()) {
        bool all = false;
        QStringList parts;
        for (const QString &part : SplitUcarOptionsText(c.options, all))
            parts << QStringLiteral("0 < (SELECT COUNT(*) FROM UCAR_OPTIONS v WHERE a.BASIC_DATA_ID = v.BASIC_DATA_ID "
                                    "AND INSTR(UPPER(v.OPTIONS_NAME), %1) > 0)")
                         .arg(bind(part));
        where << QStringLiteral("(%1)").arg(parts.join(all ? QStringLiteral(" AND ") : QStringLiteral(" OR ")));
        words << QStringLiteral("Felszereltség = %1").arg(c.options);
    }
    if (!c.colour.isEmpty())
        where << QStringLiteral("UPPER(car.COLOUR) LIKE UPPER('%' || %1 || '%')").arg(bind(c.colour));
    if (c.fuelId > 0)
        where << QStringLiteral("car.FUEL_ID = %1").arg(bind(c.fuelId));
    // Vehicle numbers: from the start, or anywhere with the part box.
    const auto number = [&](const QString &value, bool part, const char *column, const QString &caption, bool upper) {
        if (value.isEmpty())
            return;
        const QString col = upper ? QStringLiteral("UPPER(%1)").arg(QLatin1String(column)) : QLatin1String(column);
        const QString p = bind(value);
        const QString v = upper ? QStringLiteral("UPPER(%1)").arg(p) : p;
        where << (part ? QStringLiteral("%1 LIKE '%' || %2 || '%'").arg(col, v)
                       : QStringLiteral("%1 LIKE %2 || '%'").arg(col, v));
        words << QStringLiteral("%1 = %2").arg(caption, value);
    };
    number(c.motorSerial, c.motorSerialPart, "car.MOTOR_SERIAL", QStringLiteral("Motorszám"), true);
    number(c.vin, c.vinPart, "car.VIN_NUMBER", QStringLiteral("Alvázszám"), false);
    number(c.licensePlate, c.licensePlatePart, "car.LIC_PLATE_NUM", QStringLiteral("Rendszám"), false);
    number(c.ownOrderNumber, c.ownOrderNumberPart, "a.OWN_ORDER_NUMBER", QStringLiteral("Saját rend. sz."), false);
    const auto contains = [&](const QString &value, const char *column, const QString &caption) {
        if (value.isEmpty())
            return;
        where << QStringLiteral("NLS_UPPER(%1) LIKE '%' || NLS_UPPER(%2) || '%'").arg(QLatin1String(column), bind(value));
        words << QStringLiteral("%1 = %2").arg(caption, value);
    };
    contains(c.motorType, "car.MOTOR_TYPE", QStringLiteral("Motortípus"));
    contains(c.design, "car.KIVITEL", QStringLiteral("Kivitel"));
    contains(c.type, "car.FELSZERELTSEG", QStringLiteral("Felszereltség"));
    contains(c.modelYear, "a.MODEL_YEAR", QStringLiteral("Model év"));
    contains(c.model, "car.MODELL", QStringLiteral("Model"));
    if (c.brandId > 0) {
        where << QStringLiteral("UPPER((SELECT b.BRAND FROM ncar_brand b WHERE b.BRAND_ID = a.BRAND_ID)) = UPPER(%1)")
                     .arg(bind(c.brandText));
        words << QStringLiteral("Márka = %1").arg(c.brandText);
    }
    if (c.leasingOwnManaged == 1)
        where << QStringLiteral("a.VEHICLE_LEASING_OWN_MANAGED IS NOT NULL");
    else if (c.leasingOwnManaged == 0)
        where << QStringLiteral("a.VEHICLE_LEASING_OWN_MANAGED IS NULL");
    const QList<int> sites = c.siteIds.isEmpty() ? QList<int>{c.ownSiteId} : c.siteIds;
    where << inList(QStringLiteral("a.SITE_ID"), sites);

    const QString ownSite = bind(c.ownSiteId);
    const QString language = bind(c.languageId);
    const QString columns = QStringLiteral(
                                "DECODE(a.SITE_ID, %1, 'y', NULL) OWNSITE, car.CAR_ID, car.CAR_GUID, a.BASIC_DATA_ID, "
                                "a.CUSTOMER_STATUS, a.SALES_TYPE, a.PURCHASE_TYPE, a.VAT_TYPE, a.OWN_ORDER_NUMBER, "
                                "a.TRANSFERED_TO_OTHER_DEALER, GET_SITE_CODE(a.SITE_ID) SITE_CODE, a.SITE_ID, "
                                "car.LIC_PLATE_NUM, car.VIN_NUMBER, GET_CAR_BRAND_DESC(car.BRAND_ID) BRAND, car.MODELL, "
                                "a.MODEL_YEAR, car.COLOUR, PARAMSNAME('UCAR_CUSTOMER_STATUS', %2, a.CUSTOMER_STATUS) "
                                "CSTATUS, a.PLANNED_PRICE_BR")
                                .arg(ownSite, language);
    QStringList from{QStringLiteral("car car"), QStringLiteral("ucar_basic_datas a")};
    const QString used = columns + where.join(u' ');
    for (const UsJoin &j : usJoins)
        if (used.contains(QLatin1String(j.prefix))) {
            from << QLatin1String(j.from);
            where << QLatin1String(j.condition);
        }
    s.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                .arg(columns, from.join(QStringLiteral(", ")), where.join(QStringLiteral("\n AND ")));
    s.description = words.join(QStringLiteral(", "));
    return s;
}

} // namespace qiro::vehiclesales
