// The statements behind the DCAA figures, one section per figure code. Every filter is
// written so that a null parameter switches it off.

#include "serviceadmin/core/dccadetails.h"

namespace qiro::serviceadmin {

namespace {

// The repair orders of the period, brand, site and vehicle class.
const char *const dlOrders = "and w.cre_date between :pfrom_date and :pto_date "
                             "and (:pbrand_id is null or w.brand_id = :pbrand_id) "
                             "and (:psite is null or w.site_id = :psite) "
                             "and (:pvehicle_class_id is null or nvl(get_vin_vehicle_class(c.vin_number), -1) = "
                             ":pvehicle_class_id) "
                             "and nvl(w.wkstat_id, 0) <> 10";

const char *const dlNet = "nvl(t.quantity, 0) * nvl(t.price, 0) * (1 - nvl(t.discount, 0) / 100)";

// The lines of a kind on the repair orders, one row per repair order.
QStringList dlOrderLines(const QString &codes, const QString &value, const QString &condition,
                         const QString &extra = QString())
{
    return {QStringLiteral("--") + codes,
            QStringLiteral("select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) s1__workformnumber,"),
            QStringLiteral("c.lic_plate_num s2__lic_plate_num,"),
            value + QStringLiteral(" value,") + extra,
            QStringLiteral("w.wkf_id"),
            QStringLiteral("from workform w, car c, job j, work_item t"),
            QStringLiteral("where c.car_id = w.car_id and j.wkf_id = w.wkf_id and t.job_id = j.job_id and ") + condition,
            QString::fromLatin1(dlOrders),
            QStringLiteral("group by w.wkf_prefix, w.wkf_year, w.wkf_serial, c.lic_plate_num, w.wkf_id"),
            QStringLiteral("order by 1;"),
            QString()};
}

QStringList dlLibrary()
{
    const QString net = QString::fromLatin1(dlNet);
    const QString warranty = QStringLiteral("nvl(t.wptype_id, j.wptype_id) = 3");
    const QString other = QStringLiteral("nvl(t.wptype_id, nvl(j.wptype_id, 0)) <> 3");
    QStringList l = {
        QStringLiteral("--l_4_1dolg"),
        QStringLiteral("select distinct p.cus_link_id,"),
        QStringLiteral("get_user_name(p.cus_link_id) s1__cus_link_name"),
        QStringLiteral("from productive_times p, job j, workform w, car c"),
        QStringLiteral("where j.job_id = p.job_id and w.wkf_id = j.wkf_id and c.car_id = w.car_id and p.deleted is "
                       "null"),
        QString::fromLatin1(dlOrders),
        QStringLiteral("order by 2;"),
        QString(),
        QStringLiteral("--l_5_jav_gkdb"),
        QStringLiteral("select distinct c.vin_number s1__vin_number,"),
        QStringLiteral("c.lic_plate_num s2__lic_plate_num"),
        QStringLiteral("from workform w, car c"),
        QStringLiteral("where c.car_id = w.car_id"),
        QString::fromLatin1(dlOrders),
        QStringLiteral("order by 1;"),
        QString(),
    };
    l << dlOrderLines(QStringLiteral("l_6_1_gar_hours"), QStringLiteral("sum(nvl(t.quantity, 0))"),
                      QStringLiteral("t.witype_id = 2 and ") + warranty);
    l << dlOrderLines(QStringLiteral("l_6_2_not_gar_hours"), QStringLiteral("sum(nvl(t.quantity, 0))"),
                      QStringLiteral("t.witype_id = 2 and ") + other);
    l << QStringList{QStringLiteral("--l_8_1_prodtime"),
                     QStringLiteral("select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) s1__workformnumber,"),
                     QStringLiteral("c.lic_plate_num s2__lic_plate_num,"),
                     QStringLiteral("round(sum(p.hours), 1) value, w.wkf_id"),
                     QStringLiteral("from productive_times p, job j, workform w, car c"),
                     QStringLiteral("where j.job_id = p.job_id and w.wkf_id = j.wkf_id and c.car_id = w.car_id and "
                                    "p.deleted is null"),
                     QString::fromLatin1(dlOrders),
                     QStringLiteral("group by w.wkf_prefix, w.wkf_year, w.wkf_serial, c.lic_plate_num, w.wkf_id"),
                     QStringLiteral("order by 1;"),
                     QString()};
    l << dlOrderLines(QStringLiteral("l_12_labours"), QStringLiteral("round(sum(") + net + QStringLiteral("))"),
                      QStringLiteral("t.witype_id = 2 and ") + other);
    l << dlOrderLines(QStringLiteral("l_15_parts"), QStringLiteral("round(sum(") + net + QStringLiteral("))"),
                      QStringLiteral("t.witype_id = 1"));
    l << dlOrderLines(
        QStringLiteral("p_1_listprice, p_3_partsum, p_4_elabe, p_14_tartozek"),
        QStringLiteral("round(sum(") + net + QStringLiteral("))"), QStringLiteral("t.witype_id = 1"),
        QStringLiteral("0 tartozek, round(sum(nvl(t.quantity, 0) * nvl(t.price, 0))) listprice, round(sum((select "
                       "nvl(sum(abs(s.quantity) * nvl(s.certified_purchprice, 0)), 0) from storemove s where "
                       "s.witem_id = t.witem_id))) elabe,"));
    l << dlOrderLines(QStringLiteral("p_6_1_wkf_not_gar"), QStringLiteral("round(sum(") + net + QStringLiteral("))"),
                      QStringLiteral("t.witype_id = 1 and ") + other);
    l << dlOrderLines(QStringLiteral("p_7_1_wkf_gar"), QStringLiteral("round(sum(") + net + QStringLiteral("))"),
                      QStringLiteral("t.witype_id = 1 and ") + warranty);
    l << QStringList{QStringLiteral("--p_16_artcount"),
                     QStringLiteral("select a.art_number s1__art_number,"),
                     QStringLiteral("a.art_name s2__artname,"),
                     QStringLiteral("a.art_id"),
                     QStringLiteral("from article a"),
                     QStringLiteral("where (:pvehicle_class_id is null or :pvehicle_class_id = -1)"),
                     QStringLiteral("order by 1;")};
    return l;
}

} // namespace

const QStringList &DccaDetailLibrary()
{
    static const QStringList library = dlLibrary();
    return library;
}

} // namespace qiro::serviceadmin
