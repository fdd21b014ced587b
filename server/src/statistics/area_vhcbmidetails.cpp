// The vehicle statistics details' server side: per query family the documents behind a
// line of the vehicle statistics for an interval, the selected blocks of the family
// joined by "union all", the new-vehicle sales filtered by the line's buyer and vehicle
// conditions.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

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
            "select own_order_number, fleet, model_desc, cus_name, bmi_model_category, bmi_model_category_desc, "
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

// The family's blocks given (each a number 1..20), joined by "union all" in their order.
QJsonValue blockRows(Database &db, const QString &family, const QString &columns, const QString &dateCondition,
                     const QJsonArray &p)
{
    QJsonArray binds{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))),
                     bind(QStringLiteral("ptodate"), isoDate(p.at(1))), bind(QStringLiteral("family"), family),
                     bind(QStringLiteral("detailed"), integer(p.at(3)) == 1 ? 1 : 0)};
    QStringList parts;
    const QJsonArray blocks = p.at(2).toArray();
    for (int i = 0; i < blocks.size(); ++i) {
        const qint64 block = integer(blocks.at(i));
        if (block < 1 || block > 20)
            throw DatabaseError(QStringLiteral("ORA-20976: Hibás blokk: %1").arg(text(blocks.at(i))), -20976);
        const QString name = QStringLiteral("b%1").arg(i);
        binds.append(bind(name, block));
        parts << QStringLiteral("select %1 from vhc_bmi_detail_row where family = :family and block = :%2 and %3")
                     .arg(columns, name, dateCondition);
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
    server.registerDbMethod("VhcBmiDetails.other_income", [interval](Database &db, RpcContext &, const QJsonArray &p) {
        return blockRows(db, QStringLiteral("other_income"),
                         QStringLiteral("inv_id, netto, elabe, filing_prefix, margin, perform_date, cus_name, id"),
                         interval, p);
    });
    server.registerDbMethod("VhcBmiDetails.used_sales", [interval](Database &db, RpcContext &, const QJsonArray &p) {
        return blockRows(db, QStringLiteral("used_sales"),
                         QStringLiteral("own_order_number, cus_name, tipus, inv_id, guid, netto inv_value, "
                                        "perform_date, filing_prefix, elabe, margin, id"),
                         interval, p);
    });
    server.registerDbMethod("VhcBmiDetails.new_costs", [interval](Database &db, RpcContext &, const QJsonArray &p) {
        return blockRows(db, QStringLiteral("new_costs"), QLatin1String(kCostColumns), interval, p);
    });
    server.registerDbMethod("VhcBmiDetails.used_costs", [interval](Database &db, RpcContext &, const QJsonArray &p) {
        return blockRows(db, QStringLiteral("used_costs"), QLatin1String(kCostColumns), interval, p);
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
    server.registerDbMethod("VhcBmiDetails.shared_margin", [interval](Database &db, RpcContext &, const QJsonArray &p) {
        return db.executeQuery(
            QStringLiteral("select own_order_number, cus_name, inv_id, filing_prefix, margin_1, perform_date "
                           "voucher_date, margin from vhc_bmi_detail_row where family = 'margin' and %1 "
                           "order by filing_prefix, margin_1")
                .arg(interval),
            QJsonArray{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))),
                       bind(QStringLiteral("ptodate"), isoDate(p.at(1)))});
    });
    // The model categories' names by code, for the captions of the model lines.
    server.registerDbMethod("VhcBmiDetails.model_categories", [](Database &db, RpcContext &, const QJsonArray &) {
        return db.executeQuery(QStringLiteral("select code, bmi_model_category, description from "
                                              "ncar_bmi_model_category where code is not null order by "
                                              "bmi_model_category"),
                               QJsonArray());
    });
}

const AreaRegistration vhcBmiDetailsArea("statistics_vhc_bmi_details", &setupVhcBmiDetails);

} // namespace

} // namespace qiro::server
