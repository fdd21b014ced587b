/*
 * Builds the SQL text and the bound parameters of a sales and stock query with one row per
 * article. BuildArtMovementQuery goes through the kept lines, swaps marker lines for text made
 * from the criteria and collects the matching parameters. The column names s0 to s11, sy0 and sy1
 * tie the parts together: amSale writes their placeholders, ArtMovementPeriod gives their dates
 * and the parameter loop binds them under the same names. A change to the set of columns therefore
 * has to be made in all of these places, and in the filter on the outer select.
 */
#include "parts/core/artmovementquery.h"

#include <QTime>

namespace qiro::parts {

namespace {

// Stands in for a missing movement date. The filter in fullw2 compares with the same expression,
// so an article without movements is not kept on account of its dates.
const char kMinDate[] = "cachedrv.get_min_move_date()";

// Index 13, for example, gives "get_sale_sum(a.art_id, :from_sy1, :to_sy1, :psite_id) sy1".
// BuildArtMovementQuery later searches for the ending ", :psite_id) s", so its spacing must stay
// as it is.
QString amSale(int index)
{
    const QString name = index < 12 ? QStringLiteral("s%1").arg(index) : QStringLiteral("sy%1").arg(index - 12);
    return QStringLiteral("get_sale_sum(a.art_id, :from_%1, :to_%1, :psite_id) %1").arg(name);
}

// Binds each id as its own parameter: "name0, name1, …".
QString amBindList(const QList<int> &ids, const QString &name, QList<QPair<QString, QVariant>> &params)
{
    // Ids 7 and 9 under the name "ag" give ":ag0, :ag1" with ag0 = 7 and ag1 = 9. The parameters
    // are appended at once, so a call belongs only where its text goes into the statement.
    QStringList marks;
    for (int i = 0; i < ids.size(); ++i) {
        marks << QStringLiteral(":%1%2").arg(name).arg(i);
        params.append({QStringLiteral("%1%2").arg(name).arg(i), ids.at(i)});
    }
    return marks.join(QStringLiteral(", "));
}

} // namespace

QStringList ArtMovementSqlTemplate()
{
    // The commas allow for empty markers: the text for --fulls1 ends with a comma, while those for
    // --fulls2 and --lastsale begin with one. The select list thus stays valid when all three are
    // blank.
    return {
        QStringLiteral("select x.* from (select a.art_id,"),
        QStringLiteral("--wa"),
        QStringLiteral("artname(:langid, a.art_id) artname, full_stock_store(a.art_id) full_store, "
                       "supplier_order_sum(a.art_id) supplier_order,"),
        QStringLiteral("get_supplier_price(a.art_id, a.ART_NUMBER, :sup_id, :pricetype, :pdec, :currency, '') "
                       "suplier_price,"),
        amSale(0) + QStringLiteral(", ") + amSale(1) + u',',
        amSale(2) + QStringLiteral(", ") + amSale(3) + u',',
        QStringLiteral("--fulls1"),
        QStringLiteral("article_locator(a.art_id, null, :psite_id) locator"),
        QStringLiteral("--fulls2"),
        QStringLiteral("--lastsale"),
        QStringLiteral("--fromstr"),
        QStringLiteral("where a.deleted is null"),
        QStringLiteral("--wh1"),
        QStringLiteral("--wb"),
        QStringLiteral("--wherestr"),
        QStringLiteral(") x where (nvl(x.supplier_order, 0) <> 0 or nvl(x.full_store, 0) <> 0 or nvl(x.s0, 0) <> 0 or "
                       "nvl(x.s1, 0) <> 0 or nvl(x.s2, 0) <> 0"),
        QStringLiteral("--fullw1"),
        QStringLiteral("--fullw2"),
        QStringLiteral(") order by x.art_number"),
    };
}

QString ArtMovementCustomerTypeCondition(const QList<int> &ids)
{
    if (ids.isEmpty())
        return QString();
    if (ids.size() == 1)
        return QStringLiteral(" = ") + QString::number(ids.first());
    QStringList keys;
    for (int id : ids)
        keys << QString::number(id);
    return QStringLiteral(" in(") + keys.join(u',') + u')';
}

QPair<QDateTime, QDateTime> ArtMovementPeriod(const QDate &today, int index)
{
    const QTime end(23, 59, 59);
    // Index 12 is the current year up to the end of today, index 13 the whole year before.
    if (index >= 12) {
        const int year = today.year() - (index - 12);
        return {QDateTime(QDate(year, 1, 1), QTime(0, 0)),
                QDateTime(index == 12 ? today : QDate(year, 12, 31), end)};
    }
    // Months are counted back from the first of the month, because addMonths from a 31st would
    // land on a clipped day. With 15 March as today, index 1 starts on 1 February and ends on the
    // day before 1 March, which also fits leap years.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-index);
    return {QDateTime(first, QTime(0, 0)), QDateTime(index == 0 ? today : first.addMonths(1).addDays(-1), end)};
}

QStringList ArtMovementFullOnlyFields()
{
    QStringList out;
    // S3 is listed although the base select contains it; the outer filter likewise tests it only
    // in the full layout.
    for (int i = 3; i < 12; ++i)
        out << QStringLiteral("S%1").arg(i);
    out << QStringLiteral("FIRST_SUPPLY") << QStringLiteral("LAST_SUPPLY") << QStringLiteral("LAST_SALE")
        << QStringLiteral("SY0") << QStringLiteral("SY1");
    return out;
}

TArtMovementQuery BuildArtMovementQuery(const QStringList &kept, const TArtMovementCriteria &c)
{
    TArtMovementQuery q;
    const bool full = c.layout != amlSimple;
    const bool brand = c.brandId > 0;
    QString fulls1, fulls2, lastSale, fullw1, fullw2, groups, brandCondition, factory;
    if (full) {
        QStringList months;
        // Starts at 4 because s0 to s3 are already in the template.
        for (int i = 4; i < 12; ++i)
            months << amSale(i);
        fulls1 = months.join(QStringLiteral(", ")) + u',';
        // The placeholders take the aggregate, the default date and the column name. A :psite_id
        // of -1 switches the site test off.
        const QString supply = QStringLiteral(
            "nvl((select %1(m.move_date) from storemove m where m.art_id = a.art_id and m.movetype_id in (1, 2, 8, "
            "15, 17, 25) and (:psite_id = -1 or m.to_site = :psite_id)), %2) %3");
        fulls2 = QStringLiteral(", ") + amSale(12) + QStringLiteral(", ") + amSale(13) + QStringLiteral(", ") +
                 supply.arg(QStringLiteral("min"), QLatin1String(kMinDate), QStringLiteral("first_supply")) +
                 QStringLiteral(", ") +
                 supply.arg(QStringLiteral("max"), QLatin1String(kMinDate), QStringLiteral("last_supply"));
        QString customers;
        // These ids are bound one by one as ct0, ct1 and so on, since they stand in a real "in"
        // list; get_sale_sum gets the same choice as text through :custypes.
        if (!c.customerTypeIds.isEmpty())
            customers = QStringLiteral(" and exists (select 1 from voucher v, custype_link l where v.voucher_id = "
                                       "m.voucher_id and l.cus_id = v.cus_id and l.deleted is null and l.custype_id "
                                       "in (%1))")
                            .arg(amBindList(c.customerTypeIds, QStringLiteral("ct"), q.params));
        lastSale = QStringLiteral(", nvl((select max(m.move_date) from storemove m where m.art_id = a.art_id and "
                                  "m.movetype_id in (4, 5, 7, 16, 18, 26) and (:psite_id = -1 or m.from_site = "
                                  ":psite_id)%1), %2) last_sale")
                       .arg(customers, QLatin1String(kMinDate));
        // Without these terms the full layout would drop an article whose only sales lie in s3 or
        // later.
        QStringList rest;
        for (int i = 3; i < 12; ++i)
            rest << QStringLiteral("nvl(x.s%1, 0) <> 0").arg(i);
        rest << QStringLiteral("nvl(x.sy0, 0) <> 0") << QStringLiteral("nvl(x.sy1, 0) <> 0");
        fullw1 = QStringLiteral(" or ") + rest.join(QStringLiteral(" or "));
        fullw2 = QStringLiteral(" or x.first_supply <> %1 or x.last_supply <> %1 or x.last_sale <> %1")
                     .arg(QLatin1String(kMinDate));
    }
    if (c.artGroupIds.size() == 1)
        groups = QStringLiteral("and a.artgroup_id = ") + amBindList(c.artGroupIds, QStringLiteral("ag"), q.params);
    else if (c.artGroupIds.size() > 1)
        groups = QStringLiteral("and a.artgroup_id in (%1)").arg(amBindList(c.artGroupIds, QStringLiteral("ag"), q.params));
    if (brand)
        brandCondition = QStringLiteral("and is_artgroup_brand(a.artgroup_id, :brand_id) is not null");
    // Only the articles the brand's default supplier lists under the same number.
    if (c.factoryOnly)
        factory = QStringLiteral("and exists (select 1 from supplier_ref r where r.artnumber = a.art_number and "
                                 "r.cus_id = :sup_id and r.deleted is null)");
    // Markers are matched by their beginning and the first hit wins, so no marker may be the
    // beginning of another one. An empty text leaves a blank line, which simply means no such
    // condition or column.
    const QList<QPair<QString, QString>> fills = {
        {QStringLiteral("--wa"), brand ? QStringLiteral("remove_brandcar_from_artnumber(a.art_number, :brandchar, "
                                                        ":brand_id) art_number,")
                                       : QStringLiteral("a.art_number art_number,")},
        {QStringLiteral("--fromstr"), QStringLiteral("from article a")},
        {QStringLiteral("--wh1"), groups},
        {QStringLiteral("--wb"), brandCondition},
        {QStringLiteral("--wherestr"), factory},
        {QStringLiteral("--fulls1"), fulls1},
        {QStringLiteral("--fulls2"), fulls2},
        {QStringLiteral("--fullw1"), fullw1},
        {QStringLiteral("--fullw2"), fullw2},
        {QStringLiteral("--lastsale"), lastSale},
    };
    // With customer types every issued quantity counts only their vouchers.
    const QString customerTypes = ArtMovementCustomerTypeCondition(c.customerTypeIds);
    for (QString line : kept) {
        for (const auto &[marker, text] : fills)
            if (line.startsWith(marker)) {
                line = text;
                break;
            }
        // Runs after the marker is filled, so the added sale columns are changed too. The trailing
        // " s" limits the match to the sale columns: the locator call ends in ":psite_id) locator"
        // and stays as it is.
        if (!customerTypes.isEmpty())
            line.replace(QStringLiteral(", :psite_id) s"), QStringLiteral(", :psite_id, null, null, null, :custypes) s"));
        q.sql << line;
    }
    const auto param = [&q](const QString &name, const QVariant &value) { q.params.append({name, value}); };
    if (!customerTypes.isEmpty())
        param(QStringLiteral("custypes"), customerTypes);
    for (int i = 0; i < 14; ++i) {
        // The simple statement has no placeholders for s4 and later, so their dates are not bound.
        if (!full && i >= 4)
            break;
        const QString name = i < 12 ? QStringLiteral("s%1").arg(i) : QStringLiteral("sy%1").arg(i - 12);
        const QPair<QDateTime, QDateTime> period = ArtMovementPeriod(c.today, i);
        param(QStringLiteral("from_") + name, period.first);
        param(QStringLiteral("to_") + name, period.second);
    }
    if (brand) {
        // Both are bound only with a brand, as only then do the --wa and --wb texts name them. A
        // brand name " abc" gives "A".
        param(QStringLiteral("brandchar"), c.brandName.trimmed().left(1).toUpper());
        param(QStringLiteral("brand_id"), c.brandId);
    }
    // Site 0 becomes -1, the value the supply and last-sale subqueries read as every site.
    param(QStringLiteral("psite_id"), c.siteId > 0 ? c.siteId : -1);
    param(QStringLiteral("langid"), c.languageId);
    param(QStringLiteral("sup_id"), c.supplierId);
    param(QStringLiteral("currency"), c.currencyId);
    param(QStringLiteral("pdec"), c.currencyDecimals);
    param(QStringLiteral("pricetype"), c.priceType);
    return q;
}

} // namespace qiro::parts
