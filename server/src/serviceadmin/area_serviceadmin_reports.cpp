// The service reports on the reference server. SERVICE_WEEK writes the day rows of the
// weekly service report from the repair orders: visiting customers are the orders opened
// that day (booked ones came from an advance booking, repeated repairs are complaint
// orders), finished orders are those closed that day (on time when closed by their
// deadline), productive time is the day's productive-time entries, and the invoiced and
// warranty figures are the net lines of the orders invoiced (customer pay types) or closed
// (warranty 3, 5, 10 and internal 6 pay types) that day. The stand-in keeps no reception
// inspections, parts orders, invoice checks or attendance, so those figures are 0.

#include "appserver.h"
#include "arearows.h"
#include "compatfunctions.h"
#include "areas.h"
#include "database.h"
#include "stockposting.h"

#include <sqlite3.h>

#include <QDate>

#include <cmath>
#include <utility>

namespace qiro::server {

namespace {

const char *const srDayNames[] = {"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat", "Vasárnap"};

// The net value or the labour hours of the lines of the filtered orders chosen by the
// order condition and the pay types.
double srItems(Database &db, const QString &orderCondition, const QString &payTypes, const QString &value,
               const QString &kind, const QString &day, const QJsonValue &brand, const QJsonValue &site)
{
    return firstRow(db,
                    QStringLiteral("select coalesce(sum(%1), 0) v from workform w join job j on j.wkf_id = "
                                   "w.wkf_id join work_item t on t.job_id = j.job_id where (:b is null or "
                                   "w.brand_id = :b) and (:s is null or w.site_id = :s) and coalesce(t.wptype_id, "
                                   "j.wptype_id, w.wptype_id) %2%3 and %4")
                        .arg(value, payTypes, kind, orderCondition),
                    {{"b", brand}, {"s", site}, {"d", day}})
        .value(QStringLiteral("v"))
        .toDouble();
}

QJsonObject srServiceWeek(Database &db, const ProcedureCall &call)
{
    const QDate from = voucherDay(call.value("fromdate"));
    const QDate to = voucherDay(call.value("todate"));
    const QJsonValue brand = integer(call.value("pbrand_id")) > 0 ? call.value("pbrand_id") : QJsonValue();
    const QJsonValue site = integer(call.value("psite")) > 0 ? call.value("psite") : QJsonValue();
    execute(db, QStringLiteral("delete from weekly_report"));
    if (!from.isValid() || !to.isValid())
        return QJsonObject();
    const QString net = QStringLiteral("coalesce(t.quantity, 0) * coalesce(t.price, 0) * (1 - coalesce(t.discount, 0) "
                                       "/ 100.0)");
    const QString hours = QStringLiteral("coalesce(t.quantity, 0)");
    const QString invoiced = QStringLiteral("exists (select 1 from invoice i where i.wkf_id = w.wkf_id and "
                                            "date(i.create_date) = :d)");
    const QString closed = QStringLiteral("date(w.close_date) = :d");
    const QString customer = QStringLiteral("not in (3, 5, 6, 10)"), warranty = QStringLiteral("in (3, 5, 10)"),
                  warrantyInternal = QStringLiteral("in (3, 5, 6, 10)");
    const QString part = QStringLiteral(" and t.witype_id = 1"), labour = QStringLiteral(" and t.witype_id = 2");
    for (QDate d = from; d <= to && d <= from.addDays(6); d = d.addDays(1)) {
        const QString day = d.toString(Qt::ISODate);
        const auto count = [&](const QString &condition) {
            return firstRow(db,
                            QStringLiteral("select count(*) n from workform w where (:b is null or w.brand_id = :b) "
                                           "and (:s is null or w.site_id = :s) and %1")
                                .arg(condition),
                            {{"b", brand}, {"s", site}, {"d", day}})
                .value(QStringLiteral("n"))
                .toDouble();
        };
        const QString opened = QStringLiteral("date(w.cre_date) = :d");
        const double productive =
            firstRow(db,
                     QStringLiteral("select coalesce(sum(p.hours), 0) h from productive_times p left join job j on "
                                    "j.job_id = p.job_id left join workform w on w.wkf_id = j.wkf_id where "
                                    "p.deleted is null and date(p.w_start) = :d and (:b is null or w.brand_id = :b) "
                                    "and (:s is null or w.site_id = :s)"),
                     {{"b", brand}, {"s", site}, {"d", day}})
                .value(QStringLiteral("h"))
                .toDouble();
        const auto items = [&](const QString &condition, const QString &payTypes, const QString &value,
                               const QString &kind) {
            return srItems(db, condition, payTypes, value, kind, day, brand, site);
        };
        execute(db,
                QStringLiteral("insert into weekly_report (adate, day, bejel_ugyfelek, bejel_ugyfelek_elojegyzes, "
                               "elozetes_arajanlat, elozetes_atvizsgalas, ismetelt_javitasok, alkatresz_rendeles, "
                               "azonnal_kielegitett, csomagolt, elkeszult, idore_elkeszult, idoben_kiszamlazva, "
                               "szamla_magyarazva, jelenleti_ido, produktiv_ido, szamlazott_ora, belsobiz_gar_ora, "
                               "belsobiz_gar_belso_ora, szamlazott_alkatresz, belsobiz_gar_alkatresz, "
                               "szamlazott_munkadij, belsobiz_gar_munkadij, szamla_netto, belsobiz_gar) values (:a, "
                               ":day, :c1, :c2, 0, 0, :c3, 0, 0, 0, :c4, :c5, 0, 0, 0, :p, :h1, :h2, :h3, :n1, :n2, "
                               ":n3, :n4, :n5, :n6)"),
                {{"a", voucherDayText(d)},
                 {"day", QString::fromUtf8(srDayNames[d.dayOfWeek() - 1])},
                 {"c1", count(opened)},
                 {"c2", count(opened + QStringLiteral(" and w.adv_book_id is not null"))},
                 {"c3", count(opened + QStringLiteral(" and w.ref_flag = 'R'"))},
                 {"c4", count(closed)},
                 {"c5", count(closed + QStringLiteral(" and w.proposed_date is not null and w.close_date <= "
                                                      "w.proposed_date"))},
                 {"p", productive},
                 {"h1", items(invoiced, customer, hours, labour)},
                 {"h2", items(closed, warranty, hours, labour)},
                 {"h3", items(closed, warrantyInternal, hours, labour)},
                 {"n1", items(invoiced, customer, net, part)},
                 {"n2", items(closed, warranty, net, part)},
                 {"n3", items(invoiced, customer, net, labour)},
                 {"n4", items(closed, warranty, net, labour)},
                 {"n5", items(invoiced, customer, net, QString())},
                 {"n6", items(closed, warranty, net, QString())}});
    }
    return QJsonObject();
}

// DCCA_report: the month's workshop and parts figures. The stand-in counts the direct
// workers (of a group with a work type, employed on the last day; every worker serves
// every brand), the productive hours (started in the period on repair orders of the brand
// and site), the repaired vehicles (distinct VINs of the orders whose car arrived
// in the period); the hours sold
// and the revenues from the lines of the documents the repair orders were closed with in
// the period (invoices, delivery notes, internal vouchers; labour lines of kind 2, the
// warranty ones on internal vouchers whose prefix has pay type 3), the parts sold also
// from the counter invoices; the cost of goods at the certified price of the lines' store
// moves. It keeps no vehicle classes (every car is "other", -1: a class asked for finds
// none); the article count, closing stock and moves into and out of stock are counted,
// the dealer-type, accessories, activity, service-level, supplier-order and purchase
// figures are 0.
QJsonObject srDccaReport(Database &db, const ProcedureCall &call)
{
    const QDate from = voucherDay(call.value("pfrom_date"));
    const QDate to = voucherDay(call.value("pto_date"));
    const QJsonValue brand = integer(call.value("pbrand_id")) > 0 ? call.value("pbrand_id") : QJsonValue();
    const QJsonValue site = integer(call.value("psite")) > 0 ? call.value("psite") : QJsonValue();
    const QJsonValue vclass = call.value("pvehicle_class_id");
    const Binds binds{{"f", from.toString(Qt::ISODate)}, {"t", to.toString(Qt::ISODate)}, {"b", brand},
                      {"s", site},  {"c", vclass.isNull() ? QJsonValue() : QJsonValue(integer(vclass))}};
    const QString orders = QStringLiteral(
        "workform w left join car car on car.car_id = w.car_id where (:b is null or w.brand_id = :b) and (:s is null or w.site_id = :s) and (:c is null or :c = -1) and "
        "coalesce(w.wkstat_id, 0) <> 10");
    const auto number = [&db, &binds](const QString &sql) {
        return firstRow(db, sql, binds).value(QStringLiteral("v")).toDouble();
    };
    // The lines of the documents repair orders are closed with (invoices, delivery notes,
    // internal vouchers), each with its document's day and site and, on an internal
    // voucher, its prefix's pay type; counter invoices come along without an order.
    const QString documents = QStringLiteral(
        "(select i.wkf_id, i.inv_id, 0 ivoucher_id, i.inv_type_id, null wptype_id, date(i.create_date) doc_date, "
        "i.site_id doc_site, t.booked kind, t.art_id, t.quantity, coalesce(t.q_multiplayer, 1) qm, t.netto, "
        "t.list_price, t.storemove_id from invoice i join inv_item t on t.inv_id = i.inv_id union all select h.wkf_id, "
        "0, 0, null, null, date(h.create_date), h.site_id, t.workitem_type, t.art_id, t.quantity, "
        "coalesce(t.q_multiplayer, 1), t.netto, t.list_price, t.storemove_id from shipment_head h join shipment_item t "
        "on t.shipment_id = h.shipment_id union all select h.wkf_id, 0, h.voucher_id, null, p.wptype_id, "
        "date(h.voucher_date), h.site_id, t.witemtype, t.art_id, t.quantity, coalesce(t.q_multiplayer, 1), t.netto, "
        "t.list_price, t.storemove_id from internal_voucher_head h join internal_voucher_item t on t.voucher_id = "
        "h.voucher_id left join prefix p on p.prefix_id = h.prefix_id) d");
    // A document line of a repair order of the brand in the period; `site` is the order's
    // or the document's. Articles go by the brand's article group, which the stand-in
    // does not keep: a brand finds none of them.
    const auto lines = [&](const QString &value, const QString &condition, const QString &site,
                           bool optionalOrder = false) {
        return number(QStringLiteral("select coalesce(sum(%1), 0) v from %2 %3 join workform w on w.wkf_id = d.wkf_id "
                                     "where d.doc_date between :f and :t and (:c is null or :c = -1) and (:s is null "
                                     "or %4 = :s) and %5")
                          .arg(value, documents, optionalOrder ? QStringLiteral("left") : QString(), site, condition));
    };
    const QString net = QStringLiteral("coalesce(d.netto, 0)");
    const QString hours = QStringLiteral("coalesce(d.quantity, 0) * d.qm");
    const QString warranty = QStringLiteral("d.ivoucher_id <> 0 and coalesce(d.wptype_id, 0) = 3");
    const QString other = QStringLiteral("(d.ivoucher_id = 0 or coalesce(d.wptype_id, 0) <> 3)");
    const QString labour = QStringLiteral("coalesce(d.kind, 0) = 2 and (:b is null or w.brand_id = :b)");
    const QString part = QStringLiteral("d.art_id is not null and :b is null");
    const QString orderSite = QStringLiteral("w.site_id"), docSite = QStringLiteral("d.doc_site");
    // The parts sold: the repair orders' documents and the counter invoices, except an
    // invoice made of a repair order's delivery notes, which the notes count.
    const QString sold =
        part + QStringLiteral(" and (d.inv_id = 0 and d.wkf_id is not null or d.inv_type_id in (1, 2, 7) and not "
                              "exists (select 1 from inv_item x join shipment_head sx on sx.shipment_id = "
                              "x.shipment_id where x.inv_id = d.inv_id and sx.wkf_id is not null))");
    QJsonObject out;
    out.insert(QStringLiteral("l_4_1dolg"),
               number(QStringLiteral(
                   "select count(distinct l.cus_link_id) v from cus_link l join custype_link tl on tl.cus_link_id = "
                   "l.cus_link_id join custype t on t.custype_id = tl.custype_id join cus_link_validity_dates v on "
                   "v.cus_link_id = l.cus_link_id where t.worktype_id is not null and v.deleted is null and "
                   "date(v.valid_from) <= :t and coalesce(date(v.valid_to), '2999-12-31') >= :t and (:s is null or "
                   "is_cus_link_site(v.cus_link_id, :s) is not null)")));
    out.insert(QStringLiteral("l_5_jav_gkdb"),
               number(QStringLiteral("select count(distinct car.vin_number) v from %1 and date(w.car_arrived) between "
                                     ":f and :t and car.deleted is null")
                          .arg(orders)));
    out.insert(QStringLiteral("l_6_1_gar_hours"), lines(hours, labour + " and " + warranty, orderSite));
    out.insert(QStringLiteral("l_6_2_not_gar_hours"), lines(hours, labour + " and " + other, docSite));
    out.insert(QStringLiteral("l_8_1_prodtime"),
               std::round(10 * number(QStringLiteral("select coalesce(sum(p.hours), 0) v from productive_times p "
                                                     "join job j on j.job_id = p.job_id where p.deleted is null and "
                                                     "date(p.w_start) between :f and :t and j.wkf_id in (select "
                                                     "w.wkf_id from %1)")
                                          .arg(orders))) /
                   10);
    out.insert(QStringLiteral("l_12_labours"), std::round(lines(net, labour + " and " + other, docSite)));
    out.insert(QStringLiteral("l_15_parts"), std::round(lines(net, part, docSite)));
    const QString service = QStringLiteral(" and (d.inv_id = 0 or d.inv_type_id = 2)");
    out.insert(QStringLiteral("p_1_listprice"),
               std::round(lines(QStringLiteral("coalesce(d.quantity, 0) * d.qm * coalesce(d.list_price, 0)"), sold,
                                docSite, true)));
    out.insert(QStringLiteral("p_3_partsum"), std::round(lines(net, sold, docSite, true)));
    out.insert(QStringLiteral("p_4_elabe"),
               std::round(lines(QStringLiteral("(case when d.quantity > 0 then 1 when d.quantity < 0 then -1 else 0 end) "
                                               "* coalesce((select m.quantity * coalesce(m.certified_purchprice, 0) "
                                               "from storemove m where m.storemove_id = d.storemove_id), 0) * d.qm"),
                                sold, docSite, true)));
    out.insert(QStringLiteral("p_6_1_wkf_not_gar"), std::round(lines(net, part + service + " and " + other, docSite)));
    out.insert(QStringLiteral("p_7_1_wkf_gar"), std::round(lines(net, part + " and " + warranty, docSite)));
    out.insert(QStringLiteral("p_8_1_egyeb"),
               std::round(number(QStringLiteral(
                   "select coalesce(sum(ii.netto), 0) v from invoice i join inv_item ii on ii.inv_id = i.inv_id where "
                   "i.wkf_id is null and i.inv_type_id in (1, 7) and ii.art_id is not null and date(i.create_date) "
                   "between :f and :t and (:s is null or i.site_id = :s) and (:c is null or :c = -1)"))));
    // The article counts, the closing stock of the last day and the store moves in and
    // out of stock: a brand's articles are those of its article group, which the
    // stand-in does not keep, so a brand finds none.
    const QString articles = QStringLiteral("(:c is null or :c = -1) and :b is null");
    out.insert(QStringLiteral("p_16_artcount"),
               number(QStringLiteral("select count(*) v from article a where a.deleted is null and %1").arg(articles)));
    const QJsonObject stock = firstRow(
        db,
        QStringLiteral("select coalesce(sum(coalesce(s.own_store, 0) * coalesce(s.storeprice, 0)), 0) v, count(distinct "
                       "s.art_id) n from store_close_stock s join store_close_head h on h.store_close_id = "
                       "s.store_close_id where date(h.close_date) = :t and (:s is null or s.site_id = :s) and %1")
            .arg(articles),
        binds);
    out.insert(QStringLiteral("p_15_store"), stock.value(QStringLiteral("v")).toDouble());
    out.insert(QStringLiteral("p_17_storecount"), stock.value(QStringLiteral("n")).toDouble());
    const auto moves = [&](const QString &condition, const QString &site) {
        return number(QStringLiteral("select count(*) v from storemove m where %1 and date(m.record_create_date) "
                                     "between :f and :t and (:s is null or %2 = :s) and %3")
                          .arg(condition, site, articles));
    };
    out.insert(QStringLiteral("p_22_bevett"),
               moves(QStringLiteral("m.from_stock_id is null and m.to_stock_id is not null"), QStringLiteral("m.to_site")));
    out.insert(QStringLiteral("p_23_kiadott"), moves(QStringLiteral("m.from_stock_id is not null and m.to_stock_id is "
                                                                    "null"),
                                                     QStringLiteral("m.from_site")));
    for (const char *zero :
         {"p_9_1_markaszerviz", "p_10_1_flotta", "p_11_1_fuggetlenszerviz", "p_12_1_viszomtelado", "p_14_tartozek",
          "p_18_1_aktiv", "p_19_forgas", "p_20_szervizfok", "p_21_1_VOR", "p_21_2_VOR_count", "p_24_elfekvo",
          "p_26_importortbol", "p_27_egyebbesz"})
        out.insert(QString::fromLatin1(zero), 0);
    return out;
}

// is_cus_link_in_custype(worker, group): how many live memberships the worker has in the
// group (0 when none).
void srCusLinkInCustype(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT count(*) FROM custype_link WHERE cus_link_id = ?1 AND custype_id = ?2 AND deleted IS NULL",
                 {argText(v[0]), argText(v[1])});
}

// get_workform_paytype(pay type, prints the selling price): the payer type a document of
// a prefix is counted under; the stand-in keeps the prefix's own.
void srWorkformPaytype(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_value(ctx, v[0]);
}

// wkf_laboursum / wkf_valuesum / wkf_listvaluesum(invoice, internal voucher, delivery note
// [, line kind[, -, variant]]): over the lines of the one document given (the others
// null), the labour hours (kind 2, quantity × multiplier), the net value of the lines of a
// kind, or their list value; the variant "y" values the kind's lines at list price.
QString srLineSums(const char *measure, const char *kind)
{
    QString sql = QStringLiteral("SELECT ");
    const struct
    {
        const char *table, *key, *kind, *arg;
    } documents[] = {{"inv_item", "inv_id", "booked", "?1"},
                     {"internal_voucher_item", "voucher_id", "witemtype", "?2"},
                     {"shipment_item", "shipment_id", "workitem_type", "?3"}};
    bool first = true;
    for (const auto &d : documents)
        sql += QStringLiteral("%1coalesce((SELECT sum(%2) FROM %3 WHERE %4 = %5 AND %6 = %7), 0)")
                   .arg(std::exchange(first, false) ? QString() : QStringLiteral(" + "), QLatin1String(measure),
                        QLatin1String(d.table), QLatin1String(d.key), QLatin1String(d.arg), QLatin1String(d.kind),
                        QLatin1String(kind));
    return sql;
}

void srWkfLabourSum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    static const QByteArray sql = srLineSums("quantity * coalesce(q_multiplayer, 1)", "2").toUtf8();
    scalarResult(ctx, sql.constData(), {argText(v[0]), argText(v[1]), argText(v[2])});
}

void srWkfValueSum(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    static const QByteArray net = srLineSums("coalesce(netto, 0)", "?4").toUtf8();
    static const QByteArray listed =
        srLineSums("quantity * coalesce(q_multiplayer, 1) * coalesce(list_price, 0)", "?4").toUtf8();
    const bool atList = argc >= 6 && argText(v[5]) == QLatin1String("y");
    scalarResult(ctx, (atList ? listed : net).constData(),
                 {argText(v[0]), argText(v[1]), argText(v[2]), argText(v[3])});
}

void srWkfListValueSum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    static const QByteArray sql =
        srLineSums("quantity * coalesce(q_multiplayer, 1) * coalesce(list_price, 0)", "?4").toUtf8();
    scalarResult(ctx, sql.constData(), {argText(v[0]), argText(v[1]), argText(v[2]), argText(v[3])});
}

// wkf_invitem_type(line kind, booking code): the type a line is listed under: "B" and the
// booking code for a booked line, else "A" and its kind, "N" for kind 0, the text "NULL"
// for a line with neither.
void srInvitemType(sqlite3_context *ctx, int, sqlite3_value **v)
{
    QString type = QStringLiteral("NULL");
    if (sqlite3_value_type(v[1]) != SQLITE_NULL)
        type = QStringLiteral("B") + argText(v[1]);
    else if (sqlite3_value_type(v[0]) != SQLITE_NULL)
        type = sqlite3_value_int64(v[0]) == 0 ? QStringLiteral("N") : QStringLiteral("A") + argText(v[0]);
    const QByteArray text = type.toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// non_certified_work_items(repair order): 0 while the order holds subcontracted lines
// (kind 4) whose subcontractor invoice is not certified, else 1.
void srNonCertifiedWorkItems(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE WHEN EXISTS (SELECT 1 FROM job j JOIN work_item t ON t.job_id = j.job_id JOIN "
                 "external_divide e ON e.witem_id = t.witem_id WHERE j.wkf_id = ?1 AND t.witype_id = 4 AND "
                 "(e.certified IS NULL OR e.certified <> 'y')) THEN 0 ELSE 1 END",
                 {argText(v[0])});
}

// last_revision_date(car id): the close date of the car's last closed repair order (not
// cancelled); null when it has none.
void srLastRevisionDate(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT max(close_date) FROM workform WHERE car_id = ?1 AND close_date IS NOT NULL AND "
                           "coalesce(wkstat_id, 0) <> 10",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, v[0]);
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(stmt);
}

// storemove_value(move, quantity, certified price, sign): the move's value at its
// certified purchase price, an issue out of the own store (sign -1) counting positive.
void srStoremoveValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    if (sqlite3_value_type(v[1]) == SQLITE_NULL || sqlite3_value_type(v[2]) == SQLITE_NULL) {
        sqlite3_result_double(ctx, 0);
        return;
    }
    sqlite3_result_double(ctx, sqlite3_value_double(v[1]) * sqlite3_value_double(v[2]) * -sqlite3_value_double(v[3]));
}

// FAB_REPORT: the body-shop statistics of the period. Opened orders are those created
// in it, closed ones those closed in it by the pay type of the order (4 insurance, 1
// and 2 customer, 6 internal, 3 warranty); the hours and amounts are the labour and part
// lines of the orders invoiced in the period. The stand-in keeps no trades of workers:
// every labour line counts as the mechanics', the panel beaters' and painters' figures
// and the body-shop productive time are 0.
QJsonObject srFabReport(Database &db, const ProcedureCall &call)
{
    const QDate from = voucherDay(call.value("fromdate"));
    const QDate to = voucherDay(call.value("todate"));
    const QJsonValue brand = integer(call.value("pbrand_id")) > 0 ? call.value("pbrand_id") : QJsonValue();
    const QJsonValue site = integer(call.value("psite")) > 0 ? call.value("psite") : QJsonValue();
    const Binds binds{{"f", from.toString(Qt::ISODate)}, {"t", to.toString(Qt::ISODate)}, {"b", brand}, {"s", site}};
    const QString filter = QStringLiteral("(:b is null or w.brand_id = :b) and (:s is null or w.site_id = :s)");
    const auto number = [&db, &binds](const QString &sql) {
        return firstRow(db, sql, binds).value(QStringLiteral("v")).toDouble();
    };
    const auto closed = [&](const QString &payTypes) {
        return number(QStringLiteral("select count(*) v from workform w where %1 and date(w.close_date) between :f "
                                     "and :t and w.wptype_id in (%2)")
                          .arg(filter, payTypes));
    };
    const auto invoiced = [&](const QString &value, int kind) {
        return number(QStringLiteral("select coalesce(sum(%1), 0) v from workform w join job j on j.wkf_id = "
                                     "w.wkf_id join work_item t on t.job_id = j.job_id where %2 and t.witype_id = %3 "
                                     "and exists (select 1 from invoice i where i.wkf_id = w.wkf_id and "
                                     "date(i.create_date) between :f and :t)")
                          .arg(value, filter)
                          .arg(kind));
    };
    const QString net = QStringLiteral("coalesce(t.quantity, 0) * coalesce(t.price, 0) * (1 - coalesce(t.discount, "
                                       "0) / 100.0)");
    QJsonObject out{
        {QStringLiteral("opened_inv_wkf"),
         number(QStringLiteral("select count(*) v from workform w where %1 and date(w.cre_date) between :f and :t")
                    .arg(filter))},
        {QStringLiteral("closed_insurance_wkf"), closed(QStringLiteral("4"))},
        {QStringLiteral("closed_not_insurance_wkf"), closed(QStringLiteral("1, 2"))},
        {QStringLiteral("closed_self_wkf"), closed(QStringLiteral("6"))},
        {QStringLiteral("closed_guar_wkf"), closed(QStringLiteral("3"))},
        {QStringLiteral("inv_hours_szerelo"), invoiced(QStringLiteral("coalesce(t.quantity, 0)"), 2)},
        {QStringLiteral("inv_netto_lab_szerelo"), invoiced(net, 2)},
        {QStringLiteral("inv_parts"), invoiced(net, 1)},
    };
    for (const char *zero : {"inv_hours_lakatos", "inv_hours_fenyezo", "inv_netto_lab_lakatos", "inv_netto_lab_fenyezo",
                             "inv_parts_fenyezo", "inv_hours_karoszeria", "sum_hours_karoszeria",
                             "prodtime_karoszeria"})
        out.insert(QString::fromLatin1(zero), 0);
    return out;
}

// sug_REPORT (and the Czech sug_report_cz): named figures of the period for the SUG
// template: the orders opened (var_sug_f_opened), their labour hours
// (var_sug_f_labour_hours) and the site's name (var_sug_s_site); the Czech variant
// names itself in var_sug_s_variant.
QJsonObject srSugReport(Database &db, const ProcedureCall &call, bool czech)
{
    const QDate from = voucherDay(call.value("fromdate"));
    const QDate to = voucherDay(call.value("todate"));
    const QJsonValue site = integer(call.value("psite_id")) > 0 ? call.value("psite_id") : QJsonValue();
    const Binds binds{{"f", from.toString(Qt::ISODate)}, {"t", to.toString(Qt::ISODate)}, {"s", site}};
    const auto value = [&db, &binds](const QString &sql) { return firstRow(db, sql, binds).value(QStringLiteral("v")); };
    return QJsonObject{
        {QStringLiteral("var_sug_f_opened"),
         value(QStringLiteral("select count(*) v from workform w where (:s is null or w.site_id = :s) and "
                              "date(w.cre_date) between :f and :t"))},
        {QStringLiteral("var_sug_f_labour_hours"),
         value(QStringLiteral("select coalesce(sum(t.quantity), 0) v from workform w join job j on j.wkf_id = "
                              "w.wkf_id join work_item t on t.job_id = j.job_id where t.witype_id = 2 and (:s is "
                              "null or w.site_id = :s) and date(w.cre_date) between :f and :t"))},
        {QStringLiteral("var_sug_s_site"),
         value(QStringLiteral("select site_name v from site where :s is not null and site_id = :s"))},
        {QStringLiteral("var_sug_s_variant"), czech ? QStringLiteral("CZ") : QString()},
    };
}

// get_vin_vehicle_class(vin), get_marketing_vehicle_class(model, part number, article
// group), get_sysparam_brand(code, article group) and get_customer_dealertype(customer,
// contact, day): the stand-in keeps no vehicle or marketing classes, per-brand
// parameters or dealer types of customers, so each is null (a car is of no class, the
// report's "other").
void srNull(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_null(ctx);
}

void setupServiceAdminReports(AppServer &server)
{
    Database &db = server.database();
    // The report's table is one for the installation, filled anew by each run from every
    // site's repair orders: the run is the report window's, under the service statistics'
    // right its menu item asks.
    db.registerProcedure(QStringLiteral("SERVICE_WEEK"), anyRightOf({"service_statistic"}), &srServiceWeek);
    db.registerProcedure(QStringLiteral("DCCA_report"), anyUser(AnyUser::Lookup, "the dealer's DCCA figures of a period"), &srDccaReport);
    db.registerProcedure(QStringLiteral("FAB_REPORT"), anyUser(AnyUser::Lookup, "the body-shop report of a period"), &srFabReport);
    db.registerProcedure(QStringLiteral("sug_REPORT"), anyUser(AnyUser::Lookup, "the SUG report of a period"),
                         [](Database &d, const ProcedureCall &c) { return srSugReport(d, c, false); });
    db.registerProcedure(QStringLiteral("sug_report_cz"), anyUser(AnyUser::Lookup, "the SUG report of a period"),
                         [](Database &d, const ProcedureCall &c) { return srSugReport(d, c, true); });
    registerSqlFunction(db.handle(), "NON_CERTIFIED_WORK_ITEMS", 1, SQLITE_UTF8, nullptr, srNonCertifiedWorkItems);
    registerSqlFunction(db.handle(), "WKF_INVITEM_TYPE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        srInvitemType);
    registerSqlFunction(db.handle(), "WKF_LABOURSUM", 3, SQLITE_UTF8, nullptr, srWkfLabourSum);
    registerSqlFunction(db.handle(), "WKF_VALUESUM", 4, SQLITE_UTF8, nullptr, srWkfValueSum);
    registerSqlFunction(db.handle(), "WKF_VALUESUM", 6, SQLITE_UTF8, nullptr, srWkfValueSum);
    registerSqlFunction(db.handle(), "WKF_LISTVALUESUM", 4, SQLITE_UTF8, nullptr, srWkfListValueSum);
    registerSqlFunction(db.handle(), "GET_WORKFORM_PAYTYPE", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        srWorkformPaytype);
    registerSqlFunction(db.handle(), "IS_CUS_LINK_IN_CUSTYPE", 2, SQLITE_UTF8, nullptr, srCusLinkInCustype);
    registerSqlFunction(db.handle(), "LAST_REVISION_DATE", 1, SQLITE_UTF8, nullptr, srLastRevisionDate);
    registerSqlFunction(db.handle(), "GET_VIN_VEHICLE_CLASS", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, srNull);
    registerSqlFunction(db.handle(), "GET_MARKETING_VEHICLE_CLASS", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        srNull);
    registerSqlFunction(db.handle(), "GET_SYSPARAM_BRAND", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, srNull);
    registerSqlFunction(db.handle(), "GET_CUSTOMER_DEALERTYPE", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                        srNull);
    registerSqlFunction(db.handle(), "STOREMOVE_VALUE", 4, SQLITE_UTF8, nullptr, srStoremoveValue);
}

} // namespace

const AreaRegistration serviceAdminReportsArea("serviceadmin_reports", &setupServiceAdminReports);

} // namespace qiro::server
