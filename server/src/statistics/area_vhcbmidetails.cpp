// The vehicle statistics details' server side: per query family the documents behind a
// line of the vehicle statistics for an interval, the selected blocks of the family
// joined by "union all", the new-vehicle sales filtered by the line's buyer and vehicle
// conditions.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <functional>

namespace qiro::server {

namespace {

const char kInterval[] = "perform_date >= :pfromdate and perform_date < date(:ptodate, '+1 day')";

QString isoDate(const QJsonValue &v)
{
    const QDate d = QDate::fromString(text(v).left(10), Qt::ISODate);
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20975: Hibás dátum: %1").arg(text(v)), -20975);
    return d.toString(Qt::ISODate);
}

QJsonObject bind(const QString &name, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

// A three-valued condition: -1 any, 0 not, 1 yes.
qint64 tri(const QJsonValue &v)
{
    const qint64 t = integer(v);
    return t == 0 || t == 1 ? t : -1;
}

// VhcBmiDetails.new_sales(from, to, brand, full net, reseller, employee, kind, category
// from, category to, same brand, fleet): one row per order whose final invoices in the
// interval sum above 0.
QJsonValue newSales(Database &db, RpcContext &, const QJsonArray &p)
{
    QJsonArray binds{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))),
                     bind(QStringLiteral("ptodate"), isoDate(p.at(1))),
                     bind(QStringLiteral("pbrand_id"), integer(p.at(2))),
                     bind(QStringLiteral("full"), integer(p.at(3)) == 1 ? 1 : 0),
                     bind(QStringLiteral("reseller"), tri(p.at(4))),
                     bind(QStringLiteral("employee"), tri(p.at(5))),
                     bind(QStringLiteral("kind"), tri(p.at(6))),
                     bind(QStringLiteral("cat_from"), integer(p.at(7))),
                     bind(QStringLiteral("cat_to"), integer(p.at(8))),
                     bind(QStringLiteral("same_brand"), tri(p.at(9))),
                     bind(QStringLiteral("fleet"), tri(p.at(10)))};
    const QString value = QStringLiteral("(case when :full = 1 then netto_full else netto end)");
    return db.executeQuery(
        QStringLiteral(
            "select own_order_number, fleet, model_desc, cus_name, bmi_model_category, "
            "bmi_model_category_desc, "
            "%1 netto, perform_date, filing_prefix, elabe, %1 - elabe margin, tamogatas, inv_id "
            "from vhc_bmi_detail_row where family = 'new_sales' and %2 and %1 > 0 "
            "and (:reseller = -1 or reseller = :reseller) and (:employee = -1 or employee = :employee) "
            "and (:kind = -1 or fajta = :kind) "
            "and (:cat_from = 0 or bmi_model_category between :cat_from and :cat_to) "
            "and (:same_brand = -1 or (case when brand_id = :pbrand_id then 1 else 0 end) = :same_brand) "
            "and (:fleet = -1 or (case when fleet is not null then 1 else 0 end) = :fleet) "
            "order by own_order_number")
            .arg(value, QLatin1String(kInterval)),
        binds);
}

// One category line sub-query of a block: the category's code and the select list over
// the item (i), its invoice (v), the item value ({v}) and the buyer's name ({cus}).
struct TCategoryPart
{
    QString code;
    QString select;
};

// The category lines of a family: its type letter, its department's cost centre and the
// parts of each block that reads them.
struct TCategoryBlocks
{
    const char *typ;
    const char *costCentre;
    std::function<QList<TCategoryPart>(qint64 block)> parts;
};

const char kCostSelect[] =
    "{v} netto, v.perform_date, v.inv_id, null guid, v.filing_prefix, 'S' tipus, {cus} cus_name";

// The incoming category of each cost block; an empty one is a block of bank lines.
TCategoryBlocks CostBlocks(const char *typ, const char *costCentre, QStringList codes)
{
    return {typ, costCentre, [codes](qint64 block) {
                const QString code = codes.value(int(block) - 1);
                return code.isEmpty() ? QList<TCategoryPart>{}
                                      : QList<TCategoryPart>{{code, QLatin1String(kCostSelect)}};
            }};
}

const TCategoryBlocks kNewCosts = CostBlocks(
    "N", "UGKSZ",
    {QStringLiteral("Uzletkot jut be"), QStringLiteral("Kozvet jut be"), QStringLiteral("Gk szallitas be"),
     QStringLiteral("Egyeb valtozo koltsegek be"), QStringLiteral("Oktatas be"), QStringLiteral("Reklam be"),
     QStringLiteral("Tesztauto be"), QString(), QStringLiteral("Vallalati gepk uzem be")});
const TCategoryBlocks kUsedCosts = CostBlocks(
    "U", "HGK",
    {QStringLiteral("Uzletkot jut be"), QStringLiteral("Kozvet jut be"),
     QStringLiteral("Egyeb valtozo bejovo"), QStringLiteral("Oktatas be"), QStringLiteral("Reklam be"),
     QStringLiteral("Probaut be"), QString(), QStringLiteral("Vallalati gepk uzem be")});

// The other income's pairs: the outgoing code as revenue, the incoming one as purchase
// value, which lowers the margin only for the extra warranty.
const TCategoryBlocks kOtherIncome{
    "N", "UGKSZ", [](qint64 block) {
        static const QHash<qint64, QString> pairs{
            {1, QStringLiteral("Extra garancia")},   {3, QStringLiteral("Egyeb szolgaltatas")},
            {4, QStringLiteral("Egyeb kedvezmeny")}, {5, QStringLiteral("FC finansz")},
            {6, QStringLiteral("FC biztosit")},      {7, QStringLiteral("Mas finansz")},
            {8, QStringLiteral("Mas biztositasi")}};
        if (!pairs.contains(block))
            return QList<TCategoryPart>{};
        const QString name = pairs.value(block);
        const QString common = QStringLiteral("v.filing_prefix, %1 margin, v.perform_date, {cus} cus_name");
        return QList<TCategoryPart>{
            {name + QStringLiteral(" ki"),
             QStringLiteral("v.inv_id, {v} netto, 0 elabe, ") + common.arg(QStringLiteral("{v}"))},
            {name + QStringLiteral(" be"),
             QStringLiteral("v.inv_id, 0 netto, {v} elabe, ") +
                 common.arg(block == 1 ? QStringLiteral("-{v}") : QStringLiteral("{v}"))}};
    }};

// The used-vehicle income pairs: both codes as revenue and margin of no vehicle.
const TCategoryBlocks kUsedIncome{
    "U", "HGK", [](qint64 block) {
        static const QHash<qint64, QStringList> pairs{
            {9, {QStringLiteral("Egyeb ki"), QStringLiteral("Egyeb be")}},
            {10, {QStringLiteral("Ugynoki ertekesites ki"), QStringLiteral("Ugynoki ertekesites be")}},
            {11, {QStringLiteral("FC finansz/bizt kimeno"), QStringLiteral("FC finansz/bizt be")}},
            {12, {QStringLiteral("Mas finansz/bizt ki"), QStringLiteral("Mas finansz/bizt be")}}};
        QList<TCategoryPart> out;
        for (const QString &code : pairs.value(block))
            out << TCategoryPart{code,
                                 QStringLiteral("'0' own_order_number, {cus} cus_name, 'S' tipus, v.inv_id, "
                                                "null guid, {v} inv_value, v.perform_date, v.filing_prefix, "
                                                "0 elabe, {v} margin")};
        return out;
    }};

// The category lines of a code: the items of valid invoices performed in the interval
// whose booking code is linked to the category and whose cost centre is the department's.
QString CategoryLines(const TCategoryPart &part, const QString &codeBind)
{
    QString select = part.select;
    select.replace(QLatin1String("{v}"), QLatin1String("coalesce(i.netto, 0)"))
        .replace(QLatin1String("{cus}"),
                 QLatin1String("(select cus_name from customer where cus_id = v.cus_id)"));
    return QStringLiteral(
               "select %1, -i.invitem_id id from inv_item i join invoice v on v.inv_id = i.inv_id "
               "join costcover cc on cc.costcover_id = i.costcover_id and cc.zentho_code = :cost_centre "
               "where v.perform_date >= :pfromdate and v.perform_date < date(:ptodate, '+1 day') "
               "and coalesce(v.stornoflag, ' ') not in ('s', 'd', 'S') and exists (select 1 from "
               "bmi_book_category_link l join car_bmi_book_category c on c.bmi_car_category = l.bmi_category "
               "where l.book_id = i.book_id and c.typ = :typ and c.code = :%2)")
        .arg(select, codeBind);
}

// The family's blocks given (each a number 1..20), joined by "union all" in their order;
// with categories, a block's category lines join its own rows.
QJsonValue blockRows(Database &db, const QString &family, const QString &columns,
                     const QString &dateCondition, const QJsonArray &p,
                     const TCategoryBlocks *categories = nullptr)
{
    QJsonArray binds{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))),
                     bind(QStringLiteral("ptodate"), isoDate(p.at(1))),
                     bind(QStringLiteral("family"), family),
                     bind(QStringLiteral("detailed"), integer(p.at(3)) == 1 ? 1 : 0)};
    QStringList parts;
    bool categoryLines = false;
    const QJsonArray blocks = p.at(2).toArray();
    for (int i = 0; i < blocks.size(); ++i) {
        const qint64 block = integer(blocks.at(i));
        if (block < 1 || block > 20)
            throw DatabaseError(QStringLiteral("ORA-20976: Hibás blokk: %1").arg(text(blocks.at(i))), -20976);
        const QString name = QStringLiteral("b%1").arg(i);
        binds.append(bind(name, block));
        parts << QStringLiteral(
                     "select %1 from vhc_bmi_detail_row where family = :family and block = :%2 and %3")
                     .arg(columns, name, dateCondition);
        if (!categories)
            continue;
        const QList<TCategoryPart> lines = categories->parts(block);
        for (int k = 0; k < lines.size(); ++k) {
            const QString code = QStringLiteral("c%1_%2").arg(i).arg(k);
            binds.append(bind(code, lines.at(k).code));
            parts << CategoryLines(lines.at(k), code);
            categoryLines = true;
        }
    }
    if (categoryLines) {
        binds.append(bind(QStringLiteral("typ"), QLatin1String(categories->typ)));
        binds.append(bind(QStringLiteral("cost_centre"), QLatin1String(categories->costCentre)));
    }
    if (parts.isEmpty())
        return QJsonValue();
    return db.executeQuery(parts.join(QStringLiteral(" union all ")), binds);
}

const char kCostColumns[] = "netto, perform_date, inv_id, guid, filing_prefix, tipus, cus_name, id";

void setupVhcBmiDetails(AppServer &server)
{
    server.registerDbMethod("VhcBmiDetails.new_sales", &newSales);
    const QString interval = QLatin1String(kInterval);
    server.registerDbMethod(
        "VhcBmiDetails.other_income", [interval](Database &db, RpcContext &, const QJsonArray &p) {
            return blockRows(
                db, QStringLiteral("other_income"),
                QStringLiteral("inv_id, netto, elabe, filing_prefix, margin, perform_date, cus_name, id"),
                interval, p, &kOtherIncome);
        });
    server.registerDbMethod("VhcBmiDetails.used_sales", [interval](Database &db, RpcContext &,
                                                                   const QJsonArray &p) {
        return blockRows(db, QStringLiteral("used_sales"),
                         QStringLiteral("own_order_number, cus_name, tipus, inv_id, guid, netto inv_value, "
                                        "perform_date, filing_prefix, elabe, margin, id"),
                         interval, p, &kUsedIncome);
    });
    server.registerDbMethod("VhcBmiDetails.new_costs",
                            [interval](Database &db, RpcContext &, const QJsonArray &p) {
                                return blockRows(db, QStringLiteral("new_costs"), QLatin1String(kCostColumns),
                                                 interval, p, &kNewCosts);
                            });
    server.registerDbMethod("VhcBmiDetails.used_costs",
                            [interval](Database &db, RpcContext &, const QJsonArray &p) {
                                return blockRows(db, QStringLiteral("used_costs"),
                                                 QLatin1String(kCostColumns), interval, p, &kUsedCosts);
                            });
    // On stock at the to-date: bought by then; one row per vehicle, or per purchase
    // document with the detailed switch.
    server.registerDbMethod("VhcBmiDetails.stock", [](Database &db, RpcContext &, const QJsonArray &p) {
        return blockRows(db, QStringLiteral("stock"),
                         QStringLiteral("own_order_number, elabe, filing_prefix, inv_id, tipus type, id"),
                         QStringLiteral("perform_date < date(:ptodate, '+1 day') and :pfromdate is not null "
                                        "and detailed = :detailed"),
                         p);
    });
    // The parts margin shared with the new-vehicle department, per voucher and share.
    server.registerDbMethod("VhcBmiDetails.shared_margin", [interval](Database &db, RpcContext &,
                                                                      const QJsonArray &p) {
        return db.executeQuery(
            QStringLiteral("select own_order_number, cus_name, inv_id, filing_prefix, margin_1, perform_date "
                           "voucher_date, margin from vhc_bmi_detail_row where family = 'margin' and %1 "
                           "order by filing_prefix, margin_1")
                .arg(interval),
            QJsonArray{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))),
                       bind(QStringLiteral("ptodate"), isoDate(p.at(1)))});
    });
    // The model categories' names by code, for the captions of the model lines.
    server.registerDbMethod(
        "VhcBmiDetails.model_categories", [](Database &db, RpcContext &, const QJsonArray &) {
            return db.executeQuery(QStringLiteral("select code, bmi_model_category, description from "
                                                  "ncar_bmi_model_category where code is not null order by "
                                                  "bmi_model_category"),
                                   QJsonArray());
        });
}

const AreaRegistration vhcBmiDetailsArea("statistics_vhc_bmi_details", &setupVhcBmiDetails);

} // namespace

} // namespace qiro::server
