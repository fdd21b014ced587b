// The parts and service statistics' details: the documents of the ticked blocks of a
// list for an interval, brand and site, one row per document (an item counted by two
// ticked blocks only once), sorted by document number; and the documents carrying a
// shared parts margin, one row per document and share. The parts revenue's sales channels,
// the parts costs and the workshops' revenue and cost rows are read from the documents as
// the reports read them; the rest from the kept detail items of books the reference server
// does not keep.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bmipartslines.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

const QStringList kListFamilies = {QStringLiteral("parts_revenue"), QStringLiteral("parts_cost"),
                                   QStringLiteral("mech_revenue"),  QStringLiteral("mech_cost"),
                                   QStringLiteral("body_revenue"),  QStringLiteral("body_cost")};
const QStringList kMarginFamilies = {QStringLiteral("parts_margin"), QStringLiteral("mech_margin"),
                                     QStringLiteral("body_margin")};

QJsonObject detailsBind(const QString &name, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

QString detailsDate(const QJsonValue &v)
{
    const QDate d = QDate::fromString(text(v).left(10), Qt::ISODate);
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20975: Hibás dátum: %1").arg(text(v)), -20975);
    return d.toString(Qt::ISODate);
}

QString family(const QJsonValue &v, const QStringList &known)
{
    const QString f = text(v);
    if (!known.contains(f))
        throw DatabaseError(QStringLiteral("ORA-20977: Ismeretlen lista: %1").arg(f), -20977);
    return f;
}

// The interval (the to-date taken whole), the brand and the site, each null for any.
QJsonArray filterBinds(const QString &fam, const QJsonArray &p, int at)
{
    return {detailsBind(QStringLiteral("family"), fam), detailsBind(QStringLiteral("fromdate"), detailsDate(p.at(at))),
            detailsBind(QStringLiteral("todate"), detailsDate(p.at(at + 1))), detailsBind(QStringLiteral("brand_id"), keyOrNull(p.at(at + 2))),
            detailsBind(QStringLiteral("site_id"), keyOrNull(p.at(at + 3)))};
}

const char kFilter[] = "family = :family and perform_date >= :fromdate and perform_date < date(:todate, '+1 day') "
                       "and (:brand_id is null or brand_id = :brand_id) "
                       "and (:site_id is null or site_id = :site_id)";

// The block of a cost line by its category code (the channel), as the list orders them.
QString costBlock(const QStringList &codes)
{
    QString cases;
    for (int i = 0; i < codes.size(); ++i)
        cases += QStringLiteral(" when '%1' then %2").arg(codes.at(i).toLower()).arg(i + 1);
    return QStringLiteral("case channel%1 end").arg(cases);
}

// The detail items a list reads. The parts revenue: the kept ones and the part lines of
// every block from the invoices and the service internal vouchers; the parts costs: the kept ones and the cost
// lines of every block; both from the same invoice and bank lines the parts report sums.
// The workshops' revenue and cost lists read only the documents the service report counts.
QString detailItems(const QString &fam, QJsonArray &binds, const QJsonArray &p)
{
    const QString kept = QStringLiteral(
        "select family, block, doc_kind, doc_id, guid, item_key, filing_prefix, perform_date, only_parts, "
        "wkf_id, wkfnumber, netto, elabe, netto1, invtime, prodtime, margin_1, margin, brand_id, site_id, "
        "costcover_id from bmi_detail_item");
    binds.append(detailsBind(QStringLiteral("f"), detailsDate(p.at(2))));
    binds.append(detailsBind(QStringLiteral("t"), detailsDate(p.at(3))));
    binds.append(detailsBind(QStringLiteral("b"), keyOrNull(p.at(4))));
    binds.append(detailsBind(QStringLiteral("s"), keyOrNull(p.at(5))));
    if (fam == QLatin1String("parts_revenue"))
        return QStringLiteral(
                   "%1 union all select 'parts_revenue', case channel when 'd1' then 1 when 'd2' then 2 "
                   "when 'd3' then 3 when 'd4' then 4 when 'd5' then 5 when 'd11' then 6 when 'd12' then 7 when "
                   "'d13' then 8 when 'd14' then 9 when 'd17' then 10 when 'd18' then 11 when 'd19' then 12 when "
                   "'d22' then 13 when 'd23' then 14 else 15 end, doc_kind, inv_id, null, invitem_id, "
                   "filing_prefix, perform_date, case when channel = 'd22' then 'G' when channel = 'd23' then 'O' "
                   "when channel in ('d13', 'd14', 'd18', 'd19') then ' ' else '*' end, null, null, netto, elabe, "
                   "0, 0, 0, null, 0, coalesce(brand_id, :b), site_id, null from (%2) where channel is not null")
            .arg(kept, bmiPartChannelLines());
    if (fam == QLatin1String("parts_cost"))
        return QStringLiteral(
                   "%1 union all select 'parts_cost', case channel when 'd39' then 1 when 'd41' then 2 "
                   "when 'd42' then 3 when 'd43' then 4 when 'd45' then 5 else 6 end, doc_kind, doc_id, guid, "
                   "item_key, filing_prefix, perform_date, null, null, null, netto, 0, 0, 0, 0, null, 0, "
                   "coalesce(brand_id, :b), site_id, costcover_id from (%2)")
            .arg(kept, bmiPartCostLines());
    if (fam.endsWith(QLatin1String("_revenue")))
        return QStringLiteral(
                   "select shop || '_revenue' family, block, doc_kind, doc_id, null guid, item_key, "
                   "filing_prefix, perform_date, null only_parts, wkf_id, wkfnumber, netto, elabe, netto1, "
                   "invtime, prodtime, null margin_1, 0 margin, brand_id, site_id, null costcover_id from (%1)")
            .arg(bmiServiceLines());
    const QStringList &codes = fam == QLatin1String("mech_cost") ? bmiMechanicCostCodes() : bmiBodyCostCodes();
    return QStringLiteral(
               "select '%1' family, %2 block, doc_kind, doc_id, guid, item_key, filing_prefix, perform_date, "
               "null only_parts, null wkf_id, null wkfnumber, netto, 0 elabe, 0 netto1, 0 invtime, 0 prodtime, "
               "null margin_1, 0 margin, coalesce(brand_id, :b) brand_id, site_id, costcover_id from (%3)")
        .arg(fam, costBlock(codes), bmiCostLines(codes.mid(0, codes.size() - 1), codes.last()));
}

// BmiDetails.list(family, blocks, from, to, brand, site, cost centre): nothing ticked
// lists nothing; a cost list takes only the items of its cost centre.
QJsonValue detailList(Database &db, RpcContext &, const QJsonArray &p)
{
    const QString fam = family(p.at(0), kListFamilies);
    QJsonArray binds = filterBinds(fam, p, 2);
    QStringList names;
    const QJsonArray blocks = p.at(1).toArray();
    for (int i = 0; i < blocks.size(); ++i) {
        const qint64 block = integer(blocks.at(i));
        if (block < 1 || block > 20)
            throw DatabaseError(QStringLiteral("ORA-20976: Hibás blokk: %1").arg(text(blocks.at(i))), -20976);
        names << QStringLiteral(":b%1").arg(i);
        binds.append(detailsBind(QStringLiteral("b%1").arg(i), block));
    }
    if (names.isEmpty())
        return QJsonValue();
    const QString items = detailItems(fam, binds, p);
    const bool cost = fam.endsWith(QLatin1String("_cost"));
    binds.append(detailsBind(QStringLiteral("costcover"), cost ? QJsonValue(integer(p.at(6))) : QJsonValue()));
    return db.executeQuery(
        QStringLiteral(
            "select case when doc_kind = 'I' then doc_id else 0 end inv_id, "
            "case when doc_kind = 'V' then doc_id else 0 end voucher_id, doc_kind invtype, "
            "coalesce(guid, '') guid, filing_prefix, perform_date, only_parts, wkf_id, wkfnumber, "
            "sum(netto) netto, sum(elabe) elabe, sum(netto) - sum(elabe) margin, sum(netto1) netto1, "
            "sum(invtime) invtime, sum(prodtime) prodtime from (select distinct doc_kind, doc_id, guid, "
            "item_key, "
            "filing_prefix, perform_date, only_parts, wkf_id, wkfnumber, netto, elabe, netto1, invtime, "
            "prodtime "
            "from (%3) where %1 and block in (%2) "
            "and (:costcover is null or costcover_id = :costcover)) "
            "group by doc_kind, doc_id, guid, filing_prefix, perform_date, only_parts, wkf_id, wkfnumber "
            "order by filing_prefix")
            .arg(QLatin1String(kFilter), names.join(u','), items),
        binds);
}

// BmiDetails.margin(family, from, to, brand, site).
QJsonValue marginList(Database &db, RpcContext &, const QJsonArray &p)
{
    const QString fam = family(p.at(0), kMarginFamilies);
    return db.executeQuery(
        QStringLiteral("select doc_kind type, doc_id inv_id, filing_prefix, margin_1, perform_date, "
                       "sum(margin) margin from bmi_detail_item where %1 and coalesce(margin_1, 0) <> 0 "
                       "group by doc_kind, doc_id, filing_prefix, perform_date, margin_1")
            .arg(QLatin1String(kFilter)),
        filterBinds(fam, p, 1));
}

void setupBmiDetails(AppServer &server)
{
    server.registerDbMethod("BmiDetails.list", anyUser(AnyUser::Lookup), &detailList);
    server.registerDbMethod("BmiDetails.margin", anyUser(AnyUser::Lookup, "the margin rows of the BMI details"), &marginList);
}

const AreaRegistration bmiDetailsArea("statistics_bmi_details", &setupBmiDetails);

} // namespace

} // namespace qiro::server
