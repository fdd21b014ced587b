// The vehicle statistics details' server side: per query family the documents behind a
// line of the vehicle statistics for an interval, the selected blocks of the family
// joined by "union all", the new-vehicle sales filtered by the line's buyer and vehicle
// conditions. Everything is read from the deals, invoices, internal vouchers, store
// moves and bank items themselves.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"
#include "vhcbminewsales.h"
#include "vhcbmiusedsales.h"

#include <functional>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// The text is cut to its first ten characters before parsing, so "2024-03-05 14:20:00" gives
// "2024-03-05". What cannot be read as a date, an empty text included, ends the call with
// ORA-20975 before a statement is run with it.
QString isoDate(const QJsonValue &v)
{
    const QDate d = QDate::fromString(text(v).left(10), Qt::ISODate);
    if (!d.isValid())
        throw DatabaseError(QStringLiteral("ORA-20975: Hibás dátum: %1").arg(text(v)), -20975);
    // The day is written out again from the parsed date, because the queries compare it as text:
    // year, month and day with leading zeros sort in the order of time.
    return d.toString(Qt::ISODate);
}

// One named parameter for executeQuery; the name is given without the colon that marks the
// placeholder in the SQL.
QJsonObject bind(const QString &name, const QJsonValue &value)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

// A three-valued condition: -1 any, 0 not, 1 yes.
qint64 tri(const QJsonValue &v)
{
    // A number other than 0 and 1, such as 2, becomes -1, so an unknown value switches the
    // condition off instead of matching no row.
    const qint64 t = integer(v);
    return t == 0 || t == 1 ? t : -1;
}

// The column (a date or date-time text) in the interval; the to-date counts whole.
QString inInterval(const QString &column)
{
    // The upper bound is the day after, exclusive: for a to-date of 2024-03-31 it is < 2024-04-01,
    // so a row stamped "2024-03-31 23:59:59" still counts, which a plain "<= :ptodate" would lose
    // in a text comparison. A row whose column is null falls out.
    return QStringLiteral("%1 >= :pfromdate and %1 < date(:ptodate, '+1 day')").arg(column);
}

// Before the end of the to-date.
QString byToDate(const QString &column)
{
    // The same upper bound as inInterval without a lower one, for states as of a day. It uses
    // :ptodate alone.
    return QStringLiteral("%1 < date(:ptodate, '+1 day')").arg(column);
}

// A valid invoice of the alias: neither a storno nor a returned one by its flag, nor one
// cancelled, which names its storno while its own flag stays empty.
QString validUnless(const char *alias, const char *flags)
{
    // An empty flag is turned into a blank first: null "not in" a list is null in SQL, and the
    // where clause would then drop the ordinary invoices too. The flags go into the text as a
    // ready list of quoted literals and are compared by case, so 's' and 'S' are separate entries.
    return QStringLiteral("(coalesce(%1.stornoflag, ' ') not in (%2) and %1.inv_st_id is null)")
        .arg(QLatin1String(alias), QLatin1String(flags));
}
QString valid(const char *alias)
{
    return validUnless(alias, "'s', 'd', 'S'");
}

// The vehicle's purchase value at the end of the to-date.
QString purchaseValue(const QString &order)
{
    // The order is an SQL expression such as "o.own_order_number", not a value. The text brings
    // the placeholder :pto_end into the statement, so whoever runs it must bind that as well;
    // blockRows finds it by searching the finished SQL.
    return QStringLiteral("VHC_PRICE_PCK__VHC_PURCHASE_PRICE_VALUE(1, %1, null, :pto_end)").arg(order);
}

// The customer is linked to a customer type whose code (or dealer mark) matches.
QString hasCustomerType(const QString &customer, const QString &typeCondition)
{
    // The result is one "exists" term, so a caller can put "not" in front of it, and a customer
    // with several matching links does not multiply the rows. A link whose deleted mark is null
    // counts as live. The type condition is SQL over the alias ct.
    return QStringLiteral("exists (select 1 from custype_link ctl join custype ct on ct.custype_id = "
                          "ctl.custype_id where ctl.cus_id = %1 and upper(coalesce(ctl.deleted, 'N')) <> 'Y' "
                          "and %2)")
        .arg(customer, typeCondition);
}

// The name of an invoice's buyer as the invoice was made: its customer version, else
// the customer.
const char kInvoiceBuyer[] =
    "coalesce((select h.cus_h_name from cus_history h where h.cus_version_id = v.cus_version_id), "
    "(select cus_name from customer where cus_id = v.cus_id))";

// VHC_PRICE_PCK.VHC_BMI_SUPPORT_PRICE_VALUE(kind, order number): the manufacturer's
// support of the vehicle, the net of the order's items on valid invoices booked under a
// code linked to the new-vehicle statistics category "Gyartoi tamogatas".
void SupportValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The category is tested with "exists" and not joined, so an item whose booking code has two
    // matching links is summed once. The outer coalesce makes the answer 0 for an order without
    // such items, where sum alone would give null.
    const QString sql =
        QStringLiteral(
            "SELECT coalesce(sum(coalesce(i.netto, 0)), 0) FROM inv_item i JOIN invoice h ON h.inv_id = "
            "i.inv_id WHERE i.order_no = ?1 AND %1 AND "
            "EXISTS (SELECT 1 FROM bmi_book_category_link l JOIN car_bmi_book_category c ON "
            "c.bmi_car_category = l.bmi_category WHERE l.book_id = i.book_id AND c.typ = 'N' AND c.code = "
            "'Gyartoi tamogatas')")
            .arg(valid("h"));
    // The order number is the second SQL argument, v[1]; it is bound as ?1 and so never becomes
    // part of the statement's text.
    scalarResult(ctx, sql.toUtf8().constData(), {argText(v[1])});
}

} // namespace

// The parameters come by position: from, to, brand, full, reseller, employee, kind, first and last
// category, same brand, fleet. The inner select "s" first sums the invoice items of each order in
// the interval, then the outer one joins the order and its model and applies the conditions. A new
// parameter belongs at the end, or the callers' positions shift.
QJsonValue vhcBmiNewSales(Database &db, const QJsonArray &p)
{
    // The to-date is kept because it is bound twice: as the day for the interval and, with
    // 23:59:59 added, as the moment at which the purchase value is asked.
    const QString to = isoDate(p.at(1));
    QJsonArray binds{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))), bind(QStringLiteral("ptodate"), to),
                     bind(QStringLiteral("pto_end"), to + QStringLiteral(" 23:59:59")),
                     bind(QStringLiteral("pbrand_id"), integer(p.at(2))),
                     bind(QStringLiteral("full"), integer(p.at(3)) == 1 ? 1 : 0),
                     bind(QStringLiteral("reseller"), tri(p.at(4))),
                     bind(QStringLiteral("employee"), tri(p.at(5))),
                     bind(QStringLiteral("kind"), tri(p.at(6))),
                     bind(QStringLiteral("cat_from"), integer(p.at(7))),
                     bind(QStringLiteral("cat_to"), integer(p.at(8))),
                     bind(QStringLiteral("same_brand"), tri(p.at(9))),
                     bind(QStringLiteral("fleet"), tri(p.at(10)))};
    // Both terms test the customer of the order, not the buyer on the invoice. They are put into
    // the query inside "case when ... then 1 else 0 end", so that the result can be compared with
    // the bound 0 or 1.
    const QString reseller = hasCustomerType(QStringLiteral("o.customer_id"), QStringLiteral("ct.dealer_flag = 'A'"));
    const QString employee = hasCustomerType(QStringLiteral("o.customer_id"), QStringLiteral("ct.custype_code = 90"));
    // With :full = 1 all items count except template types 20 to 23, an item without a type
    // included; otherwise just types 9 and 10. The "having" drops orders whose items cancel out:
    // 5,000,000 and -5,000,000 sum to 0. The category is the order's own, else its model's. A
    // cat_from of 0 turns the category condition off whatever cat_to is; with 3 and 5, category 4
    // stays, while an order with no category at all is dropped.
    return db.executeQuery(
        QStringLiteral(
            "select o.own_order_number, o.fleet, m.model model_desc, (select cus_name from customer where "
            "cus_id = o.customer_id) cus_name, s.category bmi_model_category, (select mc.code from "
            "ncar_bmi_model_category mc where mc.bmi_model_category = s.category) bmi_model_category_desc, "
            "s.netto, s.perform_date, s.filing_prefix, s.elabe, s.netto - s.elabe margin, "
            "VHC_PRICE_PCK__VHC_BMI_SUPPORT_PRICE_VALUE(1, o.own_order_number) tamogatas, s.inv_id "
            "from vehicle_order o join ncar_model m on m.model_id = o.model_id join (select o2.vehicle_order_id, "
            "cast(coalesce(o2.bmi_model_category, m2.bmi_model_category) as integer) category, "
            "coalesce(o2.fajta, 0) kind, sum(coalesce(i.netto, 0)) netto, max(v.perform_date) "
            "perform_date, max(v.filing_prefix) filing_prefix, max(v.inv_id) inv_id, %1 elabe "
            "from vehicle_order o2 join ncar_model m2 on m2.model_id = o2.model_id "
            "join inv_item i on i.order_no = o2.own_order_number "
            "join invoice v on v.inv_id = i.inv_id where v.inv_type_id = 8 and %2 and (case when :full = 1 "
            "then coalesce(i.temptype_id, 0) not in (20, 21, 22, 23) else i.temptype_id in (9, 10) end) "
            "group by o2.vehicle_order_id having sum(coalesce(i.netto, 0)) > 0) s "
            "on s.vehicle_order_id = o.vehicle_order_id "
            "where o.new_used_flag = 'new' and coalesce(o.transfered_to_other_dealer, '0') <> '2' "
            "and coalesce(o.customer_status, 0) <> 99 "
            "and (:reseller = -1 or (case when %3 then 1 else 0 end) = :reseller) "
            "and (:employee = -1 or (case when %4 then 1 else 0 end) = :employee) "
            "and (:kind = -1 or s.kind = :kind) "
            "and (:cat_from = 0 or s.category between :cat_from and :cat_to) "
            "and (:same_brand = -1 or (case when o.brand_id = :pbrand_id then 1 else 0 end) = :same_brand) "
            "and (:fleet = -1 or (case when o.fleet is not null then 1 else 0 end) = :fleet) "
            "order by o.own_order_number")
            .arg(purchaseValue(QStringLiteral("o2.own_order_number")), inInterval(QStringLiteral("v.perform_date")),
                 reseller, employee),
        binds);
}

namespace {

QJsonValue newSales(Database &db, RpcContext &, const QJsonArray &p)
{
    return vhcBmiNewSales(db, p);
}

// One category line sub-query of a block: the category's code and the select list over
// the item (i), its invoice (v), the item value ({v}) and the buyer's name ({cus}).
struct TCategoryPart
{
    // Bound as a value and compared exactly with car_bmi_book_category.code, so the spelling,
    // abbreviations included, has to be that of the table.
    QString code;
    // CategoryLines also fills {date}, {id}, {guid}, {voucher} and {tipus}, and adds the id as the
    // last column itself. Parts that can meet in one call must list the same columns in the same
    // order, since "union all" matches them by position.
    QString select;
    bool bank = false; // bank statement items instead of invoice items
};

// A family's blocks: the type letter and department cost centre of its categories, the
// category parts of a block and the block's own rows (vehicles, stock, bank lines).
struct TFamily
{
    // Bound as :typ, which tells apart categories of the same code: "Reklam be" occurs in both the
    // "N" and the "U" cost list.
    const char *typ;
    // Compared with costcover.zentho_code; a line booked on another cost centre stays out even
    // when its booking code is linked to the category.
    const char *costCentre;
    // Either function may be left empty; blockRows tests both before calling them. A block may
    // also have rows from both, as block 8 of the used-vehicle sales does.
    std::function<QList<TCategoryPart>(qint64 block)> parts;
    std::function<QStringList(qint64 block)> own;
};

// The braces are filled by CategoryLines according to the source: {tipus} becomes S for an invoice
// item and B for a bank item, and {id} is 0 for a bank item, which is identified by its guid
// instead.
const char kCostSelect[] =
    "{v} netto, {date} perform_date, {id} inv_id, {guid} guid, {voucher} filing_prefix, '{tipus}' tipus, "
    "{cus} cus_name";

// Each cost block reads one incoming category; the bank block reads the bank items.
TFamily CostBlocks(const char *typ, const char *costCentre, QStringList codes, int bankBlock)
{
    // The lambda takes the codes by value because it lives on in the returned family after this
    // function's parameter is gone.
    return {typ, costCentre,
            [codes, bankBlock](qint64 block) {
                // Blocks count from 1 and the list from 0. QStringList::value gives an empty
                // string past the end, so block 10 of a list of nine codes yields no part instead
                // of reading out of range.
                const QString code = codes.value(int(block) - 1);
                return code.isEmpty()
                           ? QList<TCategoryPart>{}
                           : QList<TCategoryPart>{{code, QLatin1String(kCostSelect), block == bankBlock}};
            },
            nullptr};
}

// The position in the list is the block number callers send. Inserting a code in the middle
// renumbers those after it, and the bank block given at the end, here 8 for "Finanszirozas be",
// has to move along.
const TFamily kNewCosts = CostBlocks(
    "N", "UGKSZ",
    {QStringLiteral("Uzletkot jut be"), QStringLiteral("Kozvet jut be"), QStringLiteral("Gk szallitas be"),
     QStringLiteral("Egyeb valtozo koltsegek be"), QStringLiteral("Oktatas be"), QStringLiteral("Reklam be"),
     QStringLiteral("Tesztauto be"), QStringLiteral("Finanszirozas be"), QStringLiteral("Vallalati gepk uzem be")},
    8);
// The numbers differ from the new-vehicle list, as there is no "Gk szallitas be" here: "Oktatas
// be" is block 4 instead of 5, and the bank block is 7.
const TFamily kUsedCosts = CostBlocks(
    "U", "HGK",
    {QStringLiteral("Uzletkot jut be"), QStringLiteral("Kozvet jut be"),
     QStringLiteral("Egyeb valtozo bejovo"), QStringLiteral("Oktatas be"), QStringLiteral("Reklam be"),
     QStringLiteral("Probaut be"), QStringLiteral("Finanszirozasi be"), QStringLiteral("Vallalati gepk uzem be")},
    7);

// The subcontractor work of the new-vehicle department: the subcontracted items of
// service invoices of its repair orders, and the internal vouchers of its repair orders
// whose subcontracted work is split to nobody yet.
QStringList SubcontractorWork()
{
    // The alias is left open as %1, since the same join hangs on the invoice (v) in the first
    // select and on the voucher head (h) in the second.
    const QString departmentOrder = QStringLiteral(
        "join workform w on w.wkf_id = %1.wkf_id join prefix wp on wp.prefix_value = w.wkf_prefix "
        "and wp.ugk_prefix is not null");
    // The ids keep the sources of a union apart: invoice item 12 becomes -12, voucher item 12
    // -1000000012, and elsewhere bank item 12 -1500000012 and store move 12 -2000000012. That
    // holds while voucher and bank item ids stay below 500,000,000. In the second select the
    // "exists" looks at the repair order, so one undivided piece of work brings in all the items
    // of that order's vouchers in the interval.
    return {QStringLiteral("select v.inv_id, coalesce(i.netto, 0) netto, 0 elabe, v.filing_prefix, "
                           "coalesce(i.netto, 0) margin, v.perform_date, %1 cus_name, -i.invitem_id id "
                           "from inv_item i join invoice v on v.inv_id = i.inv_id %2 where i.booked = 4 "
                           "and v.inv_type_id = 2 and %3 and %4")
                .arg(QLatin1String(kInvoiceBuyer), departmentOrder.arg(QStringLiteral("v")),
                     inInterval(QStringLiteral("v.perform_date")), valid("v")),
            QStringLiteral("select h.voucher_id inv_id, coalesce(ii.inv_netto, ii.value, 0) netto, 0 elabe, "
                           "h.voucher_prefix || '/' || h.voucher_serial || '/' || h.voucher_year filing_prefix, "
                           "coalesce(ii.inv_netto, ii.value, 0) margin, h.voucher_date perform_date, "
                           "(select cus_name from customer where cus_id = h.cus_id) cus_name, -1000000000 - "
                           "ii.item_id id from internal_voucher_item ii join internal_voucher_head h on "
                           "h.voucher_id = ii.voucher_id %1 where %2 and exists (select 1 from job j join "
                           "work_item wi on wi.job_id = j.job_id join external_divide ed on ed.witem_id = "
                           "wi.witem_id where j.wkf_id = w.wkf_id and wi.witype_id = 4 and j.wptype_id in (3, 6) "
                           "and ed.invitem_id is null and ed.intvitem_id is null)")
                .arg(departmentOrder.arg(QStringLiteral("h")), inInterval(QStringLiteral("h.voucher_date")))};
}

// The other income's pairs: the outgoing code as revenue, the incoming one as purchase
// value, which lowers the margin only for the extra warranty.
const TFamily kOtherIncome{
    "N", "UGKSZ",
    [](qint64 block) {
        // Block 2 is missing from the table on purpose of the lookup below: its rows come from
        // SubcontractorWork through the family's second function.
        static const QHash<qint64, QString> pairs{
            {1, QStringLiteral("Extra garancia")},   {3, QStringLiteral("Egyeb szolgaltatas")},
            {4, QStringLiteral("Egyeb kedvezmeny")}, {5, QStringLiteral("FC finansz")},
            {6, QStringLiteral("FC biztosit")},      {7, QStringLiteral("Mas finansz")},
            {8, QStringLiteral("Mas biztositasi")}};
        if (!pairs.contains(block))
            return QList<TCategoryPart>{};
        const QString name = pairs.value(block);
        // %1 stays open for the margin, the one column of this tail that differs between the two
        // sides. The columns, with the id added later, follow the order of SubcontractorWork, so
        // block 2 can be joined with the others.
        const QString common = QStringLiteral("v.filing_prefix, %1 margin, v.perform_date, {cus} cus_name");
        // Each side fills its own amount column and puts 0 in the other. An incoming item of net
        // 40,000 gives elabe 40,000 in every pair, but margin -40,000 in block 1 and +40,000 in,
        // say, block 4.
        return QList<TCategoryPart>{
            {name + QStringLiteral(" ki"),
             QStringLiteral("v.inv_id, {v} netto, 0 elabe, ") + common.arg(QStringLiteral("{v}"))},
            {name + QStringLiteral(" be"),
             QStringLiteral("v.inv_id, 0 netto, {v} elabe, ") +
                 common.arg(block == 1 ? QStringLiteral("-{v}") : QStringLiteral("{v}"))}};
    },
    [](qint64 block) { return block == 2 ? SubcontractorWork() : QStringList{}; }};

// The used-vehicle sales of a block: valid used-vehicle invoices of the interval with
// their deal and car, by the buyer's customer types, purchase type, kind and stock type.
QStringList UsedVehicleSales(qint64 block)
{
    // The blocks are not exclusive: a plain buyer's vehicle with purchase type 6 and fajta '0'
    // meets the conditions of both 1 and 2, and block 4 looks at the stock type alone. Asked for
    // together, they return such a vehicle once per block, as "union all" removes nothing.
    static const QHash<qint64, QString> conditions{
        {1, QStringLiteral("{plain} and o.purchase_type in (2, 6) and c.fajta = '0'")},
        {2, QStringLiteral("{plain} and o.purchase_type = 6")},
        {3, QStringLiteral("{plain} and o.purchase_type in (2, 6) and c.fajta = '1'")},
        {4, QStringLiteral("{plain} and c.stock_type in (4, 5)")},
        {5, QStringLiteral("{code5} and c.fajta = '0'")},
        {6, QStringLiteral("{code5} and c.fajta = '1'")},
        {7, QStringLiteral("{code100}")}};
    // Block 8 has to be handled before the table of conditions, because it reads store moves and
    // not invoices. Its columns still follow the order of the sales select below. {value} is
    // filled last, as the same expression serves as both elabe and margin; the family adds the
    // warranty's bank lines to these rows.
    if (block == 8) {
        // The warranty's repair orders: the parts issued to them at their value.
        return {QStringLiteral(
            "select '0' own_order_number, (select cus_name from customer where cus_id = w.payer) cus_name, "
            "'M' tipus, w.wkf_id inv_id, null guid, 0 inv_value, vo.voucher_date perform_date, "
            "w.wkf_prefix || '/' || w.wkf_serial || '/' || w.wkf_year filing_prefix, {value} elabe, {value} margin, "
            "-2000000000 - sm.storemove_id id from storemove sm join voucher vo on vo.voucher_id = sm.voucher_id "
            "join workform w on w.wkf_id = vo.wkf_id join prefix vp on vp.prefix_id = vo.prefix_id and "
            "vp.wptype_id = 3 where sm.movetype_id = 16 and %1")
                    .arg(inInterval(QStringLiteral("vo.voucher_date")))
                    .replace(QLatin1String("{value}"),
                             QLatin1String("(coalesce(sm.quantity, 0) * coalesce(sm.certified_purchprice, 0) * "
                                           "-ELOJEL(1, sm.from_site, sm.from_storetype_id, sm.to_site, "
                                           "sm.to_storetype_id, sm.movetype_id))"))};
    }
    // Blocks 9 to 12 end here without rows of their own; theirs come from the income pairs of
    // kUsedSales.
    if (!conditions.contains(block))
        return {};
    const QString code = QStringLiteral("ct.custype_code = %1");
    QString condition = conditions.value(block);
    // "Plain" means a buyer with neither type 5 nor type 100, so one with no type link at all is
    // plain too. A buyer with both types meets {code5} as well as {code100}. The type is looked up
    // for the invoice's customer, while the name shown below is that of the order's customer.
    condition.replace(QLatin1String("{plain}"),
                      QStringLiteral("not ") + hasCustomerType(QStringLiteral("v.cus_id"),
                                                               QStringLiteral("ct.custype_code in (5, 100)")))
        .replace(QLatin1String("{code5}"), hasCustomerType(QStringLiteral("v.cus_id"), code.arg(5)))
        .replace(QLatin1String("{code100}"), hasCustomerType(QStringLiteral("v.cus_id"), code.arg(100)));
    // The car is joined by id or by guid, which can match more than one car row for a deal;
    // "distinct" folds the equal rows into one. The margin is the invoice value less the purchase
    // value at the end of the to-date: 2,500,000 against 2,100,000 gives 400,000.
    return {QStringLiteral(
                "select distinct o.own_order_number, (select cus_name from customer where cus_id = o.customer_id) "
                "cus_name, 'S' tipus, v.inv_id, null guid, coalesce(v.inv_value, 0) inv_value, v.perform_date, "
                "v.filing_prefix, %1 elabe, coalesce(v.inv_value, 0) - %1 margin, v.inv_id id "
                "from invoice v join vehicle_order o on o.own_order_number = v.order_no "
                "join car c on c.car_id = o.car_id or c.car_guid = o.car_guid "
                "where v.inv_type_id = 9 and %2 and %3 and %4")
                .arg(purchaseValue(QStringLiteral("o.own_order_number")), valid("v"),
                     inInterval(QStringLiteral("v.perform_date")), condition)};
}

// The columns repeat the order of the selects in UsedVehicleSales, because block 8 joins both
// kinds in one union. The order number '0' marks a line that belongs to no vehicle.
const char kUsedIncomeSelect[] = "'0' own_order_number, {cus} cus_name, '{tipus}' tipus, {id} inv_id, {guid} "
                                 "guid, {v} inv_value, {date} perform_date, {voucher} filing_prefix, 0 elabe, "
                                 "{v} margin";

// The used-vehicle department: its vehicle blocks, the warranty's bank lines and the
// income pairs, both codes as revenue and margin of no vehicle.
const TFamily kUsedSales{"U", "HGK",
                         [](qint64 block) {
                             // Both codes of a pair go through the same select, so an incoming
                             // item of 30,000 adds 30,000 to the margin just as an outgoing one
                             // does, unlike the warranty pair of kOtherIncome.
                             static const QHash<qint64, QStringList> pairs{
                                 {9, {QStringLiteral("Egyeb ki"), QStringLiteral("Egyeb be")}},
                                 {10, {QStringLiteral("Ugynoki ertekesites ki"),
                                       QStringLiteral("Ugynoki ertekesites be")}},
                                 {11, {QStringLiteral("FC finansz/bizt kimeno"), QStringLiteral("FC finansz/bizt be")}},
                                 {12, {QStringLiteral("Mas finansz/bizt ki"), QStringLiteral("Mas finansz/bizt be")}}};
                             QList<TCategoryPart> out;
                             // The third member marks a bank part: the lines are read from
                             // bank_document_item, next to the store moves that UsedVehicleSales
                             // gives for the same block.
                             if (block == 8)
                                 out << TCategoryPart{QStringLiteral("Garancia ki"),
                                                      QLatin1String(kUsedIncomeSelect), true};
                             // For a block that is not in the table value() gives an empty list,
                             // and the loop adds nothing.
                             for (const QString &code : pairs.value(block))
                                 out << TCategoryPart{code, QLatin1String(kUsedIncomeSelect)};
                             return out;
                         },
                         &UsedVehicleSales};

// The category lines of a code: the items of valid invoices performed in the interval
// (or the bank items dated in it) whose booking code is linked to the category and whose
// cost centre is the department's.
QString CategoryLines(const TCategoryPart &part, const QString &codeBind)
{
    // The part is constant and its select is shared text, so the braces are filled in a copy.
    QString select = part.select;
    // The code goes in as a named placeholder, a different one per part, while :typ is common to
    // the whole statement. As the link is tested by "exists", a booking code linked twice does not
    // double the amount.
    const QString linked = QStringLiteral(
                               "exists (select 1 from bmi_book_category_link l join car_bmi_book_category c on "
                               "c.bmi_car_category = l.bmi_category where l.book_id = %1 and c.typ = :typ and "
                               "c.code = :%2)")
                               .arg(part.bank ? QStringLiteral("b.jogc_id") : QStringLiteral("i.book_id"), codeBind);
    if (part.bank) {
        // Bank amounts get their sign from the direction: 10,000 with in_out 2 counts as 10,000,
        // with another or no direction as -10,000. The partner's name on the item stands in when
        // the customer is not found.
        select.replace(QLatin1String("{v}"),
                       QLatin1String("(case when b.in_out = 2 then coalesce(b.item_amount, 0) else "
                                     "-coalesce(b.item_amount, 0) end)"))
            .replace(QLatin1String("{cus}"),
                     QLatin1String("coalesce((select cus_name from customer where cus_id = b.customer_id), "
                                   "b.partner_name)"))
            .replace(QLatin1String("{date}"), QLatin1String("b.document_date"))
            .replace(QLatin1String("{id}"), QLatin1String("0"))
            .replace(QLatin1String("{guid}"), QLatin1String("b.guid"))
            .replace(QLatin1String("{voucher}"), QLatin1String("b.document_number"))
            .replace(QLatin1String("{tipus}"), QLatin1String("B"));
        // The inner join on the cost centre leaves out bank items that have none. The offset keeps
        // the ids apart from those of invoice and voucher items in the same union.
        return QStringLiteral("select %1, -1500000000 - b.id id from bank_document_item b join costcover cc on "
                              "cc.costcover_id = b.costcover_id and cc.zentho_code = :cost_centre where %2 and %3")
            .arg(select, inInterval(QStringLiteral("b.document_date")), linked);
    }
    // The texts put in refer to the aliases i and v, so the from clause below must keep these
    // names; the buyer's name is looked up through v as well.
    select.replace(QLatin1String("{v}"), QLatin1String("coalesce(i.netto, 0)"))
        .replace(QLatin1String("{cus}"), QLatin1String(kInvoiceBuyer))
        .replace(QLatin1String("{date}"), QLatin1String("v.perform_date"))
        .replace(QLatin1String("{id}"), QLatin1String("v.inv_id"))
        .replace(QLatin1String("{guid}"), QLatin1String("null"))
        .replace(QLatin1String("{voucher}"), QLatin1String("v.filing_prefix"))
        .replace(QLatin1String("{tipus}"), QLatin1String("S"));
    // The date counted is that of the invoice's performance, and the cost centre is the item's
    // own, so one invoice can give lines to several departments.
    return QStringLiteral(
               "select %1, -i.invitem_id id from inv_item i join invoice v on v.inv_id = i.inv_id "
               "join costcover cc on cc.costcover_id = i.costcover_id and cc.zentho_code = :cost_centre "
               "where %2 and %3 and %4")
        .arg(select, inInterval(QStringLiteral("v.perform_date")), valid("v"), linked);
}

// The family's blocks given (each a number 1..20), joined by "union all" in their order.
QJsonValue blockRows(Database &db, const TFamily &family, const QJsonArray &p)
{
    // The parameters are from, to, the array of blocks and, for the stock, the detail switch. Each
    // block adds complete selects to a list, and the binds grow along with it; in the end one
    // statement is run for them all. Both dates are checked before a block is looked at.
    const QString to = isoDate(p.at(1));
    QJsonArray binds{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))), bind(QStringLiteral("ptodate"), to)};
    QStringList parts;
    // Remembers whether a part from CategoryLines went in, as only those use :typ and
    // :cost_centre.
    bool categoryLines = false;
    // toArray gives an empty array for a value that is no array, so a single number sent in its
    // place asks for no block and the answer is null.
    const QJsonArray blocks = p.at(2).toArray();
    for (int i = 0; i < blocks.size(); ++i) {
        const qint64 block = integer(blocks.at(i));
        // The range is common to the families and wider than any of them. A number in it that a
        // family does not know, such as 15, adds no rows and raises no error; 0 or 21 refuses the
        // whole call.
        if (block < 1 || block > 20)
            throw DatabaseError(QStringLiteral("ORA-20976: Hibás blokk: %1").arg(text(blocks.at(i))), -20976);
        // The block's own rows go in before its category lines, so in a mixed block the first
        // select, from which SQLite takes the column names, is one of these.
        if (family.own)
            parts << family.own(block);
        const QList<TCategoryPart> lines = family.parts ? family.parts(block) : QList<TCategoryPart>{};
        for (int k = 0; k < lines.size(); ++k) {
            // The name is made from the positions in the call and not from the block number, so a
            // block sent twice still gets separate names: [4, 4] gives c0_0, c0_1, c1_0 and c1_1.
            const QString code = QStringLiteral("c%1_%2").arg(i).arg(k);
            binds.append(bind(code, lines.at(k).code));
            parts << CategoryLines(lines.at(k), code);
            categoryLines = true;
        }
    }
    // With no select there is nothing to run, and the answer is a null value, not an empty list of
    // rows.
    if (parts.isEmpty())
        return QJsonValue();
    // No order by follows, so the order of the rows within a block is left to SQLite; a caller
    // that needs one must sort.
    const QString sql = parts.join(QStringLiteral(" union all "));
    if (categoryLines) {
        binds.append(bind(QStringLiteral("typ"), QLatin1String(family.typ)));
        binds.append(bind(QStringLiteral("cost_centre"), QLatin1String(family.costCentre)));
    }
    // The finished text shows whether a part asked for a purchase value. Searching it works
    // because the values sent are bound and never written into the SQL.
    if (sql.contains(QLatin1String(":pto_end")))
        binds.append(bind(QStringLiteral("pto_end"), to + QStringLiteral(" 23:59:59")));
    // The fourth parameter is read only when the stock's selects are in the statement; the other
    // families can be called with three.
    if (sql.contains(QLatin1String(":detailed")))
        binds.append(bind(QStringLiteral("detailed"), integer(p.at(3)) == 1 ? 1 : 0));
    return db.executeQuery(sql, binds);
}

// On stock at the to-date: not finally invoiced by then, not carried out by an
// outgoing internal voucher, and bought for more than nothing.
QString onStock()
{
    // A vehicle without a final invoice gets the far date 9999-12-31 and so passes. With a to-date
    // of 2024-03-31, one last invoiced on 2024-04-02 is still on stock, one invoiced on 2024-03-31
    // at 15:00 is not. A purchase value of null fails "> 0" like a zero does.
    return QStringLiteral(
               "coalesce((select max(fv.perform_date) from invoice fv where fv.order_no = o.own_order_number and "
               "fv.inv_type_id in (8, 9) and %1), '9999-12-31') >= date(:ptodate, '+1 day') and not exists (select "
               "1 from internal_voucher_head oh where oh.car_id = o.car_id and oh.internal_voucher_type_id in "
               "(3, 8, 9) and oh.in_out_flag = '2' and oh.vou_st_id is null and %2) and %3 > 0")
        .arg(valid("fv"), byToDate(QStringLiteral("oh.voucher_date")),
             purchaseValue(QStringLiteral("o.own_order_number")));
}

// The stock of a block: with the detail switch one row per purchase document, else one
// row per vehicle with its purchase value.
QStringList StockRows(qint64 block)
{
    // The text ends in "and", so a condition must follow. Both forms of a block are put in the
    // union, and the bound :detailed lets just one of them return rows; their columns must
    // therefore agree.
    const QString perVehicle = QStringLiteral(
        "select distinct o.own_order_number, %1 elabe, null filing_prefix, 0 inv_id, 's' type, o.vehicle_order_id id "
        "from vehicle_order o where :detailed = 0 and ");
    const QString elabe = purchaseValue(QStringLiteral("o.own_order_number"));
    // These two blocks differ by the vehicle's kind, block less one: block 1 takes fajta 0 or
    // none, block 2 takes fajta 1.
    if (block == 1 || block == 2) {
        const QString kind = QStringLiteral("coalesce(o.fajta, 0) = %1")
                                 .arg(block - 1);
        // Commercial vehicles count an invoice flagged "S" as valid.
        const QString validInvoice = block == 2 ? validUnless("v", "'s', 'd'") : valid("v");
        // The purchase items up to the to-date, as a tail from "from" on. It refers to o of the
        // query around it, so it can stand only inside a subquery on vehicle_order.
        const QString purchaseItems =
            QStringLiteral("from inv_item i join invoice v on v.inv_id = i.inv_id where i.order_no = "
                           "o.own_order_number and i.book_id in (select book_id from gk_elabe_jogcimek where "
                           "gk_jogc_type = 'N') and %1 and %2")
                .arg(validInvoice, byToDate(QStringLiteral("v.perform_date")));
        // The same kind of tail for vehicles that have their purchase on an internal voucher
        // instead of an invoice.
        const QString transferred = QStringLiteral(
                                        "from internal_voucher_item ii join internal_voucher_head h on h.voucher_id "
                                        "= ii.voucher_id where ii.order_no = o.own_order_number and %1")
                                        .arg(byToDate(QStringLiteral("h.voucher_date")));
        // The part shared by all three selects below, so that the detailed and the per-vehicle
        // form start from the same vehicles.
        const QString own = QStringLiteral("o.new_used_flag = 'new' and %1 and %2").arg(kind, onStock());
        // Per vehicle, a purchase item above zero is enough, or a voucher item when
        // transfered_to_other_dealer is '1'. In detail, the documents come in two selects: invoice
        // items as type 's' and voucher items as type 'b', which tells the reader of inv_id
        // whether it is an invoice or a voucher.
        return {perVehicle.arg(elabe) + own +
                    QStringLiteral(" and (exists (select 1 %1 and coalesce(i.netto, 0) > 0) or "
                                   "(o.transfered_to_other_dealer = '1' and exists (select 1 %2)))")
                        .arg(purchaseItems, transferred),
                QStringLiteral("select o.own_order_number, coalesce(i.netto, 0) elabe, v.filing_prefix, v.inv_id, "
                               "'s' type, -i.invitem_id id from vehicle_order o, inv_item i join invoice v on "
                               "v.inv_id = i.inv_id where :detailed = 1 and %1 and i.order_no = o.own_order_number "
                               "and i.book_id in (select book_id from gk_elabe_jogcimek where gk_jogc_type = 'N') "
                               "and %2 and %3")
                    .arg(own, validInvoice, byToDate(QStringLiteral("v.perform_date"))),
                QStringLiteral("select o.own_order_number, coalesce(ii.inv_netto, ii.value, 0) elabe, "
                               "h.voucher_prefix || '/' || h.voucher_serial || '/' || h.voucher_year filing_prefix, "
                               "h.voucher_id inv_id, 'b' type, -1000000000 - ii.item_id id from vehicle_order o, "
                               "internal_voucher_item ii join internal_voucher_head h on h.voucher_id = "
                               "ii.voucher_id where :detailed = 1 and %1 and o.transfered_to_other_dealer = '1' and "
                               "ii.order_no = o.own_order_number and %2")
                    .arg(own, byToDate(QStringLiteral("h.voucher_date")))};
    }
    if (block == 3) {
        // Sold by someone who is no salesman: the final invoices of the interval, and the
        // commercial vehicles handed to another dealer on internal vouchers of it.
        const QString notSalesman = QStringLiteral(
            "not exists (select 1 from custype_link ctl join custype ct on ct.custype_id = ctl.custype_id where "
            "ctl.cus_link_id = o.salesman_usr_id and upper(coalesce(ctl.deleted, 'N')) <> 'Y' and "
            "ct.custype_code = 9)");
        // A deal with no salesman set also counts here, since a null id finds no link and "not
        // exists" is then true. Unlike the other stock blocks, this one looks at the whole
        // interval and not at the state on the to-date.
        const QString sold = QStringLiteral(
                                 "from vehicle_order o join invoice v on v.order_no = o.own_order_number and "
                                 "v.inv_type_id = 8 where %1 and %2 and coalesce(o.transfered_to_other_dealer, '0') "
                                 "<> '2' and %3")
                                 .arg(valid("v"), inInterval(QStringLiteral("v.perform_date")), notSalesman);
        const QString transferred =
            QStringLiteral("from vehicle_order o join internal_voucher_item ii on ii.order_no = o.own_order_number "
                           "join internal_voucher_head h on h.voucher_id = ii.voucher_id where "
                           "o.transfered_to_other_dealer = '1' and coalesce(o.fajta, 0) = 1 and %1 and %2")
                .arg(inInterval(QStringLiteral("h.voucher_date")), notSalesman);
        // "distinct" gives a vehicle one row per select even when two invoices or voucher items
        // lead to it. In detail each document has its own row, with the invoice's whole value as
        // elabe and not its single items.
        return {QStringLiteral("select distinct o.own_order_number, %1 elabe, null filing_prefix, 0 inv_id, 's' "
                               "type, o.vehicle_order_id id %2 and :detailed = 0")
                    .arg(elabe, sold),
                QStringLiteral("select o.own_order_number, coalesce(v.inv_value, 0) elabe, v.filing_prefix, "
                               "v.inv_id, 's' type, v.inv_id id %1 and :detailed = 1")
                    .arg(sold),
                QStringLiteral("select distinct o.own_order_number, %1 elabe, null filing_prefix, 0 inv_id, 's' "
                               "type, o.vehicle_order_id id %2 and :detailed = 0")
                    .arg(elabe, transferred),
                QStringLiteral("select o.own_order_number, coalesce(ii.inv_netto, ii.value, 0) elabe, "
                               "h.voucher_prefix || '/' || h.voucher_serial || '/' || h.voucher_year filing_prefix, "
                               "h.voucher_id inv_id, 'b' type, -1000000000 - ii.item_id id %1 and :detailed = 1")
                    .arg(transferred)};
    }
    // Used vehicles are split by the days since purchase, one age band per block.
    if (block >= 4 && block <= 7) {
        static const char *const ages[] = {"between 0 and 30", "between 30 and 61", "between 60 and 91", ">= 91"};
        // The time is cut from the purchase date, so the difference is in whole days: bought on
        // 2024-03-11 at 16:00 with a to-date of 2024-03-31 makes 20, which is block 4. A sale
        // after the to-date does not take the vehicle off the stock, since only valid invoices up
        // to that day are looked for.
        const QString used = QStringLiteral(
                                 "o.new_used_flag = 'used' and coalesce(o.customer_status, 0) < 6 and "
                                 "o.purchase_date is not null and %1 and not exists (select 1 from invoice sv "
                                 "where sv.order_no = o.own_order_number and sv.inv_type_id = 9 and %2 and %3) "
                                 "and julianday(:ptodate) - julianday(date(o.purchase_date)) %4")
                                 .arg(byToDate(QStringLiteral("o.purchase_date")), valid("sv"),
                                      byToDate(QStringLiteral("sv.perform_date")),
                                      QLatin1String(ages[block - 4]));
        // There are two forms here and no voucher select; the detail lists purchase items booked
        // under the codes of type 'U' on valid invoices.
        return {perVehicle.arg(elabe) + used,
                QStringLiteral("select o.own_order_number, coalesce(i.netto, 0) elabe, v.filing_prefix, v.inv_id, "
                               "'s' type, -i.invitem_id id from vehicle_order o, inv_item i join invoice v on "
                               "v.inv_id = i.inv_id where :detailed = 1 and %1 and i.order_no = o.own_order_number "
                               "and i.book_id in (select book_id from gk_elabe_jogcimek where gk_jogc_type = 'U') "
                               "and %2")
                    .arg(used, valid("v"))};
    }
    return {};
}

// The stock has no category parts, so :typ and :cost_centre do not occur in its statement and are
// not bound.
const TFamily kStock{"", "", nullptr, &StockRows};

// The parts margin shared with the new-vehicle department: the service internal vouchers'
// items whose profit is shared with the parts department, one row per voucher and share;
// an item without a cost centre has its voucher's.
QJsonValue sharedMargin(Database &db, const QJsonArray &p)
{
    // An item invoiced at 100,000 with a net of 80,000 and a share of 25 gives (100,000 - 80,000)
    // * 25 / 100 = 5,000; where the net is missing, the item's value is taken. Grouping by the
    // share as well keeps items of one voucher with 25 and 40 percent in two rows. The order
    // number shown is that of the car's latest deal, by the highest vehicle_order_id.
    return db.executeQuery(
        QStringLiteral(
            "select (select vo.own_order_number from vehicle_order vo where vo.car_id = h.car_id order by "
            "vo.vehicle_order_id desc limit 1) own_order_number, (select cu.cus_name from car c join customer cu "
            "on cu.cus_id = c.payer where c.car_id = h.car_id) cus_name, h.voucher_id inv_id, h.voucher_prefix "
            "|| '/' || h.voucher_serial || '/' || h.voucher_year filing_prefix, ii.margin_1, h.voucher_date, "
            "sum((coalesce(ii.inv_netto, 0) - coalesce(ii.netto, ii.value, 0)) * ii.margin_1 / 100) margin "
            "from internal_voucher_item ii join internal_voucher_head h on h.voucher_id = ii.voucher_id "
            "join costcover cc on cc.costcover_id = coalesce(ii.costcover_id, h.own_costcover_id) and cc.agazat_id = 4 "
            "where h.internal_voucher_type_id = 2 and %1 and coalesce(ii.margin_1, 0) <> 0 and ii.agazat_2 = 1 "
            "and ii.art_id is not null and coalesce(ii.inv_netto, 0) <> 0 "
            "group by h.voucher_id, ii.margin_1 order by filing_prefix, ii.margin_1")
            .arg(inInterval(QStringLiteral("h.voucher_date"))),
        QJsonArray{bind(QStringLiteral("pfromdate"), isoDate(p.at(0))),
                   bind(QStringLiteral("ptodate"), isoDate(p.at(1)))});
}

} // namespace

// The entry for code outside this file, which cannot reach the families in the unnamed namespace.
// The parameters are those of blockRows, except that the shared margin reads the two dates alone.
QJsonValue vhcBmiDetailRows(Database &db, EVhcBmiRows rows, const QJsonArray &p)
{
    // There is no default branch, so a compiler that checks enum switches can point out a new kind
    // that is not handled here; such a value would fall through to the null below.
    switch (rows) {
    case EVhcBmiRows::OtherIncome:
        return blockRows(db, kOtherIncome, p);
    case EVhcBmiRows::NewCosts:
        return blockRows(db, kNewCosts, p);
    case EVhcBmiRows::Stock:
        return blockRows(db, kStock, p);
    case EVhcBmiRows::SharedMargin:
        return sharedMargin(db, p);
    }
    return QJsonValue();
}

namespace {

void setupVhcBmiDetails(AppServer &server)
{
    // The SQL function must exist on this connection before the new-vehicle sales query runs, as
    // its text calls it. The name and the count of two arguments have to match that call.
    registerSqlFunction(server.database().handle(), "VHC_PRICE_PCK__VHC_BMI_SUPPORT_PRICE_VALUE", 2, SQLITE_UTF8,
                        nullptr, SupportValue);
    server.registerDbMethod("VhcBmiDetails.new_sales", anyUser(AnyUser::Lookup, "the vehicle BMI detail rows"), &newSales);
    // The handler keeps a reference to the family and not a copy. This holds for the constants of
    // this file, which live as long as the program; a family built locally would be gone by the
    // time a call arrives.
    const auto family = [](const TFamily &f) {
        return [&f](Database &db, RpcContext &, const QJsonArray &p) { return blockRows(db, f, p); };
    };
    // Here the kind is copied into the handler, because the parameter ends with this call. The
    // handlers go through vhcBmiDetailRows, so a remote call and a call from other server code run
    // the same query.
    const auto rows = [](EVhcBmiRows kind) {
        return
            [kind](Database &db, RpcContext &, const QJsonArray &p) { return vhcBmiDetailRows(db, kind, p); };
    };
    server.registerDbMethod("VhcBmiDetails.other_income", anyUser(AnyUser::Lookup, "the vehicle BMI detail rows"), rows(EVhcBmiRows::OtherIncome));
    server.registerDbMethod("VhcBmiDetails.used_sales", anyUser(AnyUser::Lookup, "the vehicle BMI detail rows"), family(kUsedSales));
    server.registerDbMethod("VhcBmiDetails.new_costs", anyUser(AnyUser::Lookup, "the vehicle BMI detail rows"), rows(EVhcBmiRows::NewCosts));
    server.registerDbMethod("VhcBmiDetails.used_costs", anyUser(AnyUser::Lookup, "the vehicle BMI detail rows"), family(kUsedCosts));
    server.registerDbMethod("VhcBmiDetails.stock", anyUser(AnyUser::Lookup, "the vehicle BMI detail rows"), rows(EVhcBmiRows::Stock));
    server.registerDbMethod("VhcBmiDetails.shared_margin", anyUser(AnyUser::Lookup, "the vehicle BMI detail rows"), rows(EVhcBmiRows::SharedMargin));
    // The model categories' names by code, for the captions of the model lines.
    server.registerDbMethod(
        "VhcBmiDetails.model_categories", anyUser(AnyUser::Lookup, "the BMI model categories"), [](Database &db, RpcContext &, const QJsonArray &) {
            // The call's parameters are not used. Categories without a code are left out, as they
            // could not be looked up by it.
            return db.executeQuery(QStringLiteral("select code, bmi_model_category, description from "
                                                  "ncar_bmi_model_category where code is not null order by "
                                                  "bmi_model_category"),
                                   QJsonArray());
        });
}

// Being an object at namespace level, it is constructed as the program starts and hands over the
// setup function under the area's name.
const AreaRegistration vhcBmiDetailsArea("statistics_vhc_bmi_details", &setupVhcBmiDetails);

} // namespace

// Builds the parameter list that blockRows expects, with the single block in an array of its own.
// The dates are checked there, a block outside 1 to 20 throws, and one from 13 to 20 gives a null
// value.
QJsonValue vhcBmiUsedSales(Database &db, const QJsonValue &from, const QJsonValue &to, qint64 block)
{
    return blockRows(db, kUsedSales, QJsonArray{from, to, QJsonArray{block}});
}

} // namespace qiro::server
