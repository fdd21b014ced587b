// The statements behind the DCAA figures, one section per figure code. Every filter is
// written so that a null parameter switches it off.

#include "serviceadmin/core/dccadetails.h"

namespace qiro::serviceadmin {

namespace {

// The repair orders of the brand, site and vehicle class.
const char *const dlOrders = "and (:pbrand_id is null or w.brand_id = :pbrand_id) "
                             "and (:psite is null or w.site_id = :psite) "
                             "and (:pvehicle_class_id is null or nvl(get_vin_vehicle_class(c.vin_number), -1) = "
                             ":pvehicle_class_id) "
                             "and nvl(w.wkstat_id, 0) <> 10";

// The articles of the brand's article group and the vehicle class.
const char *const dlParts = "and (:pbrand_id is null or a.artgroup_id = :wartgroup) "
                            "and (:pvehicle_class_id is null or nvl(get_marketing_vehicle_class('', a.art_number, "
                            "get_sysparam_brand('def_artgroup', a.artgroup_id)), -1) = :pvehicle_class_id)";

// The lines of the documents a repair order is closed with: its invoices, delivery
// notes and internal vouchers, each line with its document's number, day and site, its
// kind (2 labour) and, on an internal voucher, the pay type of the voucher's prefix. The
// ids of the other document kinds are 0.
const char *const dlDocuments =
    "from (select i.wkf_id, i.car_id, prefix_str(i.prefix, i.inv_year, i.inv_serial) docnum, i.inv_id, 0 "
    "shipment_id, 0 ivoucher_id, i.inv_type_id, null wptype_id, i.create_date doc_date, i.site_id doc_site, t.booked "
    "kind, t.art_id, t.quantity, t.q_multiplayer, t.netto, t.list_price, t.storemove_id from invoice i join inv_item "
    "t on t.inv_id = i.inv_id "
    "union all select h.wkf_id, h.car_id, prefix_str(h.shipment_prefix, h.shipment_year, h.shipment_serial), 0, "
    "h.shipment_id, 0, null, null, h.create_date, h.site_id, t.workitem_type, t.art_id, t.quantity, t.q_multiplayer, "
    "t.netto, t.list_price, t.storemove_id from shipment_head h join shipment_item t on t.shipment_id = h.shipment_id "
    "union all select h.wkf_id, h.car_id, prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial), 0, 0, "
    "h.voucher_id, null, p.wptype_id, h.voucher_date, h.site_id, t.witemtype, t.art_id, t.quantity, t.q_multiplayer, "
    "t.netto, t.list_price, t.storemove_id from internal_voucher_head h join internal_voucher_item t on t.voucher_id "
    "= h.voucher_id left join prefix p on p.prefix_id = h.prefix_id) d";

// A null quantity adds nothing, while a null multiplier counts as 1: 1.5 with multiplier 2 adds 3,
// and 1.5 without a multiplier adds 1.5.
const char *const dlHours = "sum(nvl(d.quantity, 0) * nvl(d.q_multiplayer, 1))";
// Rounds once, after adding: two lines of 10.4 give 21, where rounding them one by one would give
// 20.
const char *const dlNetto = "round(sum(nvl(d.netto, 0)))";
const char *const dlLabour = "nvl(d.kind, 0) = 2";
const char *const dlArticle = "d.art_id is not null";
// Of the three branches of dlDocuments only the internal vouchers carry a nonzero ivoucher_id and
// a pay type, so invoices and delivery notes cannot pass this test.
const char *const dlWarranty = "d.ivoucher_id <> 0 and nvl(d.wptype_id, 0) = 3";
// The exact opposite of dlWarranty. The nvl puts vouchers without a pay type on this side; with a
// plain comparison a null would fail both tests and the line would drop out of both figures. The
// brackets are needed because callers join this with "and".
const char *const dlNotWarranty = "(d.ivoucher_id = 0 or nvl(d.wptype_id, 0) <> 3)";
// The first half lets delivery notes and internal vouchers through, as their inv_id is 0; the
// second admits invoices of type 2. An invoice with no type fails both halves.
const char *const dlServiceDocs = "(d.inv_id = 0 or d.inv_type_id = 2)";
// Unlike dlOrders and dlParts this has no leading "and", so callers add it. It needs a car under
// the alias c; a car without a class becomes -1 and drops out as soon as a class is chosen.
const char *const dlCarClass = "(:pvehicle_class_id is null or nvl(get_vin_vehicle_class(c.vin_number), -1) = "
                               ":pvehicle_class_id)";

// The lines of a kind on the documents of repair orders in the period, one row per repair
// order and document. `orderOptional` keeps documents without a repair order;
// `filters` names the brand, site and class conditions of the figure.
QStringList dlDocumentLines(const QString &codes, const QString &value, const QString &condition,
                            const QString &filters, const QString &ids, const QString &extra = QString(),
                            const QString &car = QStringLiteral("w.car_id"), bool orderOptional = false,
                            bool articles = false)
{
    // The inner join drops documents without a repair order. With orderOptional they stay, but all
    // columns of w are then null, so the caller has to pass d.car_id as `car`, or such rows would
    // find no car.
    QString from = QString::fromLatin1(dlDocuments) +
                   (orderOptional ? QStringLiteral(" left join workform w on w.wkf_id = d.wkf_id")
                                  : QStringLiteral(" join workform w on w.wkf_id = d.wkf_id")) +
                   QStringLiteral(" left join car c on c.car_id = ") + car;
    // Filters that read a.artgroup_id or a.art_number fail without this join, so they go together
    // with articles = true.
    if (articles)
        from += QStringLiteral(" left join article a on a.art_id = d.art_id");
    // DccaDetailStatement relies on this layout: the codes stand in the comment line, the two
    // decorated columns on separate lines, and the only line ending with ";" comes last.
    // `condition` follows an "and", so it starts without one, while `filters` brings its own. A
    // non-empty `extra` must end with a comma because `ids` comes next. The ids are plain columns
    // and reappear in the "group by", which is what keeps one row per order and document.
    return {QStringLiteral("--") + codes,
            QStringLiteral("select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) s1__workformnumber,"),
            QStringLiteral("d.docnum s2__vouchernumber,"),
            value + QStringLiteral(" value,") + extra,
            ids,
            from,
            QStringLiteral("where d.doc_date between :pfrom_date and :pto_date and ") + condition,
            filters,
            QStringLiteral("group by w.wkf_prefix, w.wkf_year, w.wkf_serial, d.docnum, ") + ids,
            QStringLiteral("order by 1, 2;"),
            QString()};
}

QStringList dlLibrary()
{
    // In the first section an open valid_to is replaced by a far date, so a membership without an
    // end counts. With a period ending on 31 May, one valid to 31 May is in and one valid to 30
    // May is out; trunc drops the time of day from the comparison. "distinct" merges a worker
    // found through several groups or validity rows. In the second section the subselect lists a
    // car with three orders in the period once, and dlOrders has to stand inside its bracket,
    // where w and c are known.
    QStringList l = {
        // The workers of a group with a work type, employed on the period's last day.
        QStringLiteral("--l_4_1dolg"),
        QStringLiteral("select distinct l.cus_link_id,"),
        QStringLiteral("l.cus_link_name s1__cus_link_name"),
        QStringLiteral("from cus_link l, custype_link tl, custype t, cus_link_validity_dates v"),
        QStringLiteral("where tl.cus_link_id = l.cus_link_id and t.custype_id = tl.custype_id and t.worktype_id is not "
                       "null"),
        QStringLiteral("and v.cus_link_id = l.cus_link_id and v.deleted is null and trunc(v.valid_from) <= "
                       "trunc(:pto_date) and nvl(trunc(v.valid_to), to_date('2999.12.31', 'YYYY.MM.DD')) >= "
                       "trunc(:pto_date)"),
        QStringLiteral("and (:pbrand_id is null or is_cus_link_brand(v.cus_link_id, :pbrand_id) is not null)"),
        QStringLiteral("and (:psite is null or is_cus_link_site(v.cus_link_id, :psite) is not null)"),
        QStringLiteral("order by 2;"),
        QString(),
        QStringLiteral("--l_5_jav_gkdb"),
        QStringLiteral("select v.vin_number s1__vin_number,"),
        QStringLiteral("v.lic_plate_num s2__lic_plate_num"),
        QStringLiteral("from car v"),
        QStringLiteral("where v.deleted is null and v.vin_number in (select c.vin_number from workform w, car c where "
                       "c.car_id = w.car_id and w.car_arrived between :pfrom_date and :pto_date"),
        QString::fromLatin1(dlOrders) + QStringLiteral(")"),
        QStringLiteral("order by 1;"),
        QString(),
    };
    const QString hours = QString::fromLatin1(dlHours), netto = QString::fromLatin1(dlNetto);
    const QString labour = QString::fromLatin1(dlLabour), article = QString::fromLatin1(dlArticle);
    // Two of the three document ids are 0 in any row: delivery note 55 of order 9 gives 9, 0, 55,
    // 0. All are selected, so a row tells which kind of document it came from.
    const QString all = QStringLiteral("d.wkf_id, d.inv_id, d.shipment_id, d.ivoucher_id");
    // Enough for the warranty sections, where dlWarranty leaves internal vouchers alone and the
    // other two ids would be 0 throughout.
    const QString vouchers = QStringLiteral("d.wkf_id, d.ivoucher_id");
    const QString carClass = QString::fromLatin1(dlCarClass);
    const QString parts = QString::fromLatin1(dlParts);
    // The repair order's brand, and its site or the document's.
    const QString orderBrand = QStringLiteral("and (:pbrand_id is null or w.brand_id = :pbrand_id) and ") + carClass;
    // Filters by the site of the order. It differs from docSite below when an order of one site
    // has a document issued at another.
    const QString orderSite = orderBrand + QStringLiteral(" and (:psite is null or w.site_id = :psite)");
    const QString docSite = orderBrand + QStringLiteral(" and (:psite is null or d.doc_site = :psite)");
    // The brand is tested on the article's group here, not on the order's brand as in orderBrand:
    // :pbrand_id merely switches the test on, and :wartgroup is the value compared. Sections using
    // this must join the article.
    const QString partFilters = QStringLiteral("and ") + carClass +
                                QStringLiteral(" and (:pbrand_id is null or a.artgroup_id = :wartgroup) and (:psite "
                                               "is null or d.doc_site = :psite)");
    // This section and the next split the labour lines between them through dlWarranty and its
    // opposite, so with no site chosen a line falls into one of the two. With a site chosen, this
    // one goes by the order's site and the next by the document's.
    l << dlDocumentLines(QStringLiteral("l_6_1_gar_hours"), hours,
                         labour + QStringLiteral(" and ") + QString::fromLatin1(dlWarranty), orderSite, vouchers);
    l << dlDocumentLines(QStringLiteral("l_6_2_not_gar_hours"), hours,
                         labour + QStringLiteral(" and ") + QString::fromLatin1(dlNotWarranty), docSite, all);
    // A work period belongs to the report period by its start, and its hours count in full even if
    // it ends later. The hours are rounded after adding: 1.24 and 1.24 give 2.5. The joins are
    // inner, so time on an order without a car does not appear.
    l << QStringList{QStringLiteral("--l_8_1_prodtime"),
                     QStringLiteral("select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) s1__workformnumber,"),
                     QStringLiteral("c.lic_plate_num s2__lic_plate_num,"),
                     QStringLiteral("round(sum(p.hours), 1) value, w.wkf_id"),
                     QStringLiteral("from productive_times p, job j, workform w, car c"),
                     QStringLiteral("where j.job_id = p.job_id and w.wkf_id = j.wkf_id and c.car_id = w.car_id and "
                                    "p.deleted is null and p.w_start between :pfrom_date and :pto_date"),
                     QString::fromLatin1(dlOrders),
                     QStringLiteral("group by w.wkf_prefix, w.wkf_year, w.wkf_serial, c.lic_plate_num, w.wkf_id"),
                     QStringLiteral("order by 1;"),
                     QString()};
    // Same condition, filters and ids as l_6_2_not_gar_hours, with the net value in place of the
    // hours, so both lists cover the same labour lines and must be changed together.
    l << dlDocumentLines(QStringLiteral("l_12_labours"), netto,
                         labour + QStringLiteral(" and ") + QString::fromLatin1(dlNotWarranty), docSite, all);
    // There is no warranty condition here: parts on warranty vouchers are part of this total too.
    l << dlDocumentLines(QStringLiteral("l_15_parts"), netto, article, partFilters, all, QString(),
                         QStringLiteral("d.car_id"), false, true);
    // Counter invoices of the period and every document of repair orders, except an
    // invoice made of the delivery notes of a repair order, which those notes already
    // count. A counter sale is classed by its article, a repair order's part by the car.
    const QString statcode = QStringLiteral("substr(get_art_statcode(a.art_id, :wstattype), 3, 1)");
    // One statement serves four codes: `value` is the net value and the other three come from
    // `extra`. If a delivery note of 100 on a repair order is later invoiced, the note counts and
    // the invoice is left out, giving 100 and not 200. In the condition "and" binds before "or",
    // and the outer brackets hold both halves together. For elabe the store move gives the
    // quantity and the document line gives the sign, so a line of -2 with a move of 2 at price 50
    // adds -100; a line without a store move adds 0.
    l << dlDocumentLines(
        QStringLiteral("p_1_listprice, p_3_partsum, p_4_elabe, p_14_tartozek"), netto,
        article + QStringLiteral(" and (d.inv_id = 0 and d.wkf_id is not null or d.inv_type_id in (1, 2, 7) and not "
                                 "exists (select 1 from inv_item x join shipment_head sx on sx.shipment_id = "
                                 "x.shipment_id where x.inv_id = d.inv_id and sx.wkf_id is not null))"),
        QStringLiteral("and (:pvehicle_class_id is null or (case when d.inv_id <> 0 and d.inv_type_id <> 2 then "
                       "nvl(get_marketing_vehicle_class('', a.art_number, get_sysparam_brand('def_artgroup', "
                       "a.artgroup_id)), -1) else nvl(get_vin_vehicle_class(c.vin_number), -1) end) = "
                       ":pvehicle_class_id) and (:pbrand_id is null or a.artgroup_id = :wartgroup) and (:psite is "
                       "null or d.doc_site = :psite)"),
        all,
        QStringLiteral("round(sum(case when ") + statcode +
            QStringLiteral(" in ('C', 'Z') then nvl(d.netto, 0) else 0 end)) tartozek, round(sum(nvl(d.quantity, 0) "
                           "* nvl(d.q_multiplayer, 1) * nvl(d.list_price, 0))) listprice, round(sum(sign(nvl(d.quantity, "
                           "0)) * nvl((select m.quantity from storemove m where m.storemove_id = d.storemove_id), 0) * "
                           "nvl(d.q_multiplayer, 1) * nvl(certifiedpurchprice(d.storemove_id, null, null, null), 0))) "
                           "elabe,"),
        QStringLiteral("d.car_id"), true, true);
    // Takes delivery notes, vouchers that are not warranty and invoices of type 2; other invoices
    // are dropped by dlServiceDocs.
    l << dlDocumentLines(QStringLiteral("p_6_1_wkf_not_gar"), netto,
                         article + QStringLiteral(" and ") + QString::fromLatin1(dlServiceDocs) +
                             QStringLiteral(" and ") + QString::fromLatin1(dlNotWarranty),
                         partFilters, all, QString(), QStringLiteral("d.car_id"), false, true);
    // Uses the same filters as p_6_1_wkf_not_gar but the opposite warranty test, so no document
    // line is counted in both.
    l << dlDocumentLines(QStringLiteral("p_7_1_wkf_gar"), netto,
                         article + QStringLiteral(" and ") + QString::fromLatin1(dlWarranty), partFilters, vouchers,
                         QString(), QStringLiteral("d.car_id"), false, true);
    const auto movedIn = [](const char *site) {
        // Needs a storemove under the alias m and a "where" before it, as it starts with "and".
        // The site text lands inside the bracket after "is null or", so callers can pass two
        // alternatives joined with "or" without brackets of their own.
        return QStringLiteral("and m.record_create_date between :pfrom_date and :pto_date and (:psite is null or ") +
               QString::fromLatin1(site) + QStringLiteral(")");
    };
    // Counter sales by the dealer type the invoice was made with, else the customer's:
    // blank other, M contracted workshops, O fleets, S independent workshops, V resellers.
    const auto dealer = [](const char *type, const char *alias) {
        // The last nvl turns a customer without any dealer type into a blank. That matters for the
        // "not in" column: a null would make the test unknown and the sale would vanish from all
        // columns. As it is, a line lands in one column: a sale of 80 with flag O adds 80 to
        // flotta and 0 to the rest. The text ends with a comma, so another column has to follow.
        return QStringLiteral("round(sum(case when nvl(nvl(nullif(i.custype_dealer_flag, ''), "
                              "get_customer_dealertype(i.cus_id, null, i.record_create_date)), ' ') %1 then "
                              "nvl(t.netto, 0) else 0 end)) %2,")
            .arg(QString::fromLatin1(type), QString::fromLatin1(alias));
    };
    // One row per invoice with a column per dealer type, so the five codes can share the
    // statement. It decorates s2 alone, which leaves s1 empty in the result. Reading the invoice
    // tables directly keeps delivery notes and vouchers out.
    l << QStringList{QStringLiteral("--p_8_1_egyeb, p_9_1_markaszerviz, p_10_1_flotta, p_11_1_fuggetlenszerviz, "
                                    "p_12_1_viszomtelado"),
                     QStringLiteral("select i.filing_prefix s2__vouchernumber,"),
                     dealer("not in ('M', 'O', 'S', 'V')", "value"),
                     dealer("= 'M'", "markaszerviz"),
                     dealer("= 'O'", "flotta"),
                     dealer("= 'S'", "fuggetlenszerviz"),
                     dealer("= 'V'", "viszomtelado"),
                     QStringLiteral("i.inv_id"),
                     QStringLiteral("from invoice i, inv_item t, article a"),
                     QStringLiteral("where t.inv_id = i.inv_id and a.art_id = t.art_id and i.inv_type_id in (1, 7)"),
                     QStringLiteral("and i.create_date between :pfrom_date and :pto_date and (:psite is null or "
                                    "i.site_id = :psite)"),
                     parts,
                     QStringLiteral("group by i.filing_prefix, i.inv_id"),
                     QStringLiteral("order by 1;"),
                     QString()};
    // The closing stock of the period's last day, per article.
    const auto closing = [&parts](const QString &codes, const QString &condition) {
        // The rows of an article are added up: 3 pieces at 10 and 2 at 12 give value 54 and q 5.
        // The date test is an equality, so the list is empty when no closing carries the period's
        // last day. `condition` comes after the "group by" and so has to be a "having"; an empty
        // one leaves a blank line, which DccaDetailStatement skips.
        return QStringList{QStringLiteral("--") + codes,
                           QStringLiteral("select a.art_number s1__art_number,"),
                           QStringLiteral("artname(def_language, a.art_id) s2__artname,"),
                           QStringLiteral("sum(nvl(s.own_store, 0) * nvl(s.storeprice, 0)) value, sum(nvl(s.own_store, "
                                          "0)) q, a.art_id"),
                           QStringLiteral("from store_close_stock s, store_close_head h, article a"),
                           QStringLiteral("where h.store_close_id = s.store_close_id and a.art_id = s.art_id and "
                                          "trunc(h.close_date) = trunc(:pto_date)"),
                           QStringLiteral("and (:psite is null or s.site_id = :psite)"),
                           parts,
                           QStringLiteral("group by a.art_number, a.art_id"),
                           condition,
                           QStringLiteral("order by 1;"),
                           QString()};
    };
    // This expression and the next are used both for the active and for the idle articles below,
    // so the two lists judge an article by the same dates.
    const QString sold = QStringLiteral("lastsaledate(a.art_id, 0, 1, 4, 5, 0, 0, 0, 0, 0)");
    const QString supplied = QStringLiteral("lastsaledate(a.art_id, 0, 1, 1, 2, 8, 17, 0, 0, 0, 'y')");
    // Without a "having", articles whose closing quantity is 0 are listed as well, unlike in the
    // two sections that follow.
    l << closing(QStringLiteral("p_15_store, p_17_storecount"), QString());
    // One recent date is enough. With :h_date at 1 January, an article sold in March but last
    // supplied the year before is active.
    l << closing(QStringLiteral("p_18_1_aktiv"), QStringLiteral("having sum(nvl(s.own_store, 0)) > 0 and (") + sold +
                                                     QStringLiteral(" >= :h_date or ") + supplied +
                                                     QStringLiteral(" >= :h_date)"));
    // The mirror of the section above: both dates have to lie before :h_date. Changing "or", "and"
    // or a comparison in one of them without the other would let articles appear in both lists.
    l << closing(QStringLiteral("p_24_elfekvo"), QStringLiteral("having sum(nvl(s.own_store, 0)) > 0 and ") + sold +
                                                     QStringLiteral(" < :h_date and ") + supplied +
                                                     QStringLiteral(" < :h_date"));
    // Neither the period nor the site plays a part; the list narrows by brand and vehicle class
    // alone.
    l << QStringList{QStringLiteral("--p_16_artcount"),
                     QStringLiteral("select a.art_number s1__art_number,"),
                     QStringLiteral("artname(def_language, a.art_id) s2__artname,"),
                     QStringLiteral("a.art_id"),
                     QStringLiteral("from article a"),
                     QStringLiteral("where a.deleted is null"),
                     parts,
                     QStringLiteral("order by 1;"),
                     QString()};
    // The value is 1 when the whole order was reserved on the day it was placed: ordered and
    // reserved on 3 May gives 1, reserved on 4 May gives 0. Because of the left joins a move
    // without a buyer order stays in the list, and its null reserve date also gives 1. The
    // combined decoration of the first column is the reason DccaDecorationKey tries
    // vouchernumber_artnumber before vouchernumber.
    l << QStringList{QStringLiteral("--p_20_szervizfok"),
                     QStringLiteral("select prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) || ' ' || "
                                    "a.art_number s1__vouchernumber_artnumber,"),
                     QStringLiteral("prefix_str(bh.order_prefix, bh.order_year, bh.order_serial) s2__ordernumber,"),
                     QStringLiteral("case when b.total_reserve_date is null or trunc(b.total_reserve_date) = "
                                    "trunc(b.order_date) then 1 else 0 end value,"),
                     QStringLiteral("v.voucher_id, b.bhead_id buyer_order_head_id"),
                     QStringLiteral("from storemove m join voucher v on v.voucher_id = m.voucher_id join article a on "
                                    "a.art_id = m.art_id left join buyer_order b on b.bord_id = m.buyer_order_id left "
                                    "join buyer_order_head bh on bh.bhead_id = b.bhead_id"),
                     QStringLiteral("where m.movetype_id in (4, 11, 19)"),
                     movedIn("m.from_site = :psite or m.to_site = :psite"),
                     parts,
                     QStringLiteral("order by 1;"),
                     QString()};
    const auto ordered = [](const char *types, const char *what) {
        // Passing the line amount gives a sum of money, passing "1" gives a count of the same
        // order lines.
        return QStringLiteral("sum(case when h.order_type_id in (%1) then %2 else 0 end)")
            .arg(QString::fromLatin1(types), QString::fromLatin1(what));
    };
    // Rounded per order line and then added, so two lines of 10.4 give 20 here, unlike dlNetto,
    // which rounds the total.
    const char *const amount = "round(nvl(o.ordered_quantity, 0) * nvl(o.order_price, 0))";
    // The codes are separated by blanks here, which makes no difference to a lookup that searches
    // for the code anywhere in the line. A row stands for one article of one order: two lines of
    // 100 and 50 on an order of type 7 give s_gyors 150 and c_gyors 2. Orders of other types still
    // appear, with zeros in all four columns. The nvl keeps lines without a state.
    l << QStringList{QStringLiteral("-- p_21_1_VOR p_21_2_VOR_count"),
                     QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) s1__ordernumber,"),
                     QStringLiteral("a.art_number s2__art_number,"),
                     ordered("7, 17", amount) + QStringLiteral(" s_gyors, ") + ordered("7, 17", "1") +
                         QStringLiteral(" c_gyors,"),
                     ordered("6, 8", amount) + QStringLiteral(" s_lassu, ") + ordered("6, 8", "1") +
                         QStringLiteral(" c_lassu,"),
                     QStringLiteral("h.supplier_order_head_id"),
                     QStringLiteral("from supplier_order_head h, supplier_order o, article a"),
                     QStringLiteral("where o.supplier_order_head_id = h.supplier_order_head_id and a.art_id = o.art_id "
                                    "and nvl(o.order_state_id, 0) <> 90"),
                     QStringLiteral("and h.order_cre_date between :pfrom_date and :pto_date and (:psite is null or "
                                    "h.site_id = :psite)"),
                     parts,
                     QStringLiteral("group by h.order_prefix, h.order_year, h.order_serial, a.art_number, "
                                    "h.supplier_order_head_id"),
                     QStringLiteral("order by 1, 2;"),
                     QString()};
    const auto moves = [&](const char *code, const char *condition, const char *site) {
        // The lambda leaves the direction to `condition` and the matching side to `site`; the two
        // have to fit, since a receipt is found by its target site and an issue by its source. One
        // row is listed per store move, so a voucher with several moves appears several times.
        return QStringList{QStringLiteral("--") + QString::fromLatin1(code),
                           QStringLiteral("select prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                                          "s1__vouchernumber,"),
                           QStringLiteral("a.art_number s2__art_number,"),
                           QStringLiteral("v.voucher_id"),
                           QStringLiteral("from storemove m, voucher v, article a"),
                           QStringLiteral("where v.voucher_id = m.voucher_id and a.art_id = m.art_id and ") +
                               QString::fromLatin1(condition),
                           movedIn(site),
                           parts,
                           QStringLiteral("order by 1;"),
                           QString()};
    };
    // A move with both stocks filled, a transfer, passes neither this test nor the one for
    // p_23_kiadott.
    l << moves("p_22_bevett", "m.from_stock_id is null and m.to_stock_id is not null", "m.to_site = :psite");
    l << moves("p_23_kiadott", "m.from_stock_id is not null and m.to_stock_id is null", "m.from_site = :psite");
    // Purchases from the article's own supplier (a supplier reference of the voucher's
    // partner for its number), and the others.
    const auto purchases = [&](const char *code, const char *refers) {
        // `refers` stands directly before the subselect, so it can be "exists" or "not exists" and
        // nothing else around it changes.
        return QStringList{QStringLiteral("--") + QString::fromLatin1(code),
                           QStringLiteral("select prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                                          "s1__vouchernumber,"),
                           QStringLiteral("round(sum(nvl(m.quantity, 0) * certifiedpurchprice(m.storemove_id, "
                                          "m.quantity, m.certified_purchprice))) value,"),
                           QStringLiteral("v.voucher_id"),
                           QStringLiteral("from storemove m, voucher v, article a"),
                           QStringLiteral("where v.voucher_id = m.voucher_id and a.art_id = m.art_id and m.movetype_id "
                                          "in (1, 2) and m.ref_id is null"),
                           QStringLiteral("and ") + QString::fromLatin1(refers) +
                               QStringLiteral(" (select 1 from supplier_ref r where r.artnumber = a.art_number and "
                                              "r.cus_id = v.cus_id)"),
                           movedIn("m.from_site = :psite or m.to_site = :psite"),
                           parts,
                           QStringLiteral("group by v.voucher_prefix, v.voucher_year, v.voucher_serial, v.voucher_id"),
                           QStringLiteral("order by 1;"),
                           QString()};
    };
    // The two calls divide the same purchases between them move by move. A voucher with 300 from
    // moves that have a supplier reference and 200 from others shows 300 here and 200 in
    // p_27_egyebbesz.
    l << purchases("p_26_importortbol", "exists");
    l << purchases("p_27_egyebbesz", "not exists");
    return l;
}

} // namespace

const QStringList &DccaDetailLibrary()
{
    // The text is assembled on the first call and kept for the rest of the program, so the
    // returned reference stays valid and later calls cost nothing. The parameters stay in the text
    // as names, which is why one copy serves all periods, brands and sites.
    static const QStringList library = dlLibrary();
    return library;
}

} // namespace qiro::serviceadmin
