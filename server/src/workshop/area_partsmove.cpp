// Parts moves on repair-order items on the reference server: the job-item writes of a
// part line (with the reservation of a stock article, which makes a buyer order when
// none is given), the conversion of a payer's buyer order into a service order, the
// equivalent quantity of a part number exchange, the price-list check, and the SQL
// functions of the stock-source list (the stock's brand test and the unit conversion).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "invoicewriter.h"
#include "stockposting.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

#include <algorithm>

namespace qiro::server {

namespace {

// is_stock_brand(stock): not null for a live stock (the demo's stocks serve every make).
void pmIsStockBrand(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx, "SELECT 1 FROM stock WHERE stock_id = ?1 AND deleted IS NULL", {argText(v[0])});
}

// artunit_quantity(article, unit, quantity): a quantity in the article's own unit given
// in the unit; unchanged without a unit or a conversion.
void pmArtUnitQuantity(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT ?3 * coalesce((SELECT c.multiplier FROM article a JOIN art_unit_conv c "
                 "ON c.art_id = a.art_id AND c.unit_id = a.unit_id AND c.to_unit_id = ?2 WHERE a.art_id = ?1), 1)",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

// The stock of the article on hand in the site's own stores less what buyer orders hold
// there: a repair order reserves what its own site can issue.
double pmFreeStock(Database &db, qint64 article, qint64 site)
{
    return firstRow(db, QStringLiteral("select freestore(:a, null, null, :s) f from dual"),
                    {{"a", article}, {"s", site}})
        .value(QStringLiteral("f"))
        .toDouble();
}

// A job that is finished (status above 5) takes no more lines; the message is the one
// the client formats for -20900.
void pmCheckJobOpen(Database &db, qint64 job)
{
    const QJsonObject row =
        firstRow(db, QStringLiteral("select job_status from job where job_id = :j"), {{"j", job}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A munka nem létezik: %1").arg(job), -20900);
    if (integer(row.value(QStringLiteral("job_status"))) > 5)
        throw DatabaseError(QStringLiteral("ORA-20900: A munka lezárt, tétel nem vehető fel rá."), -20900);
}

QJsonValue pmValue(const ProcedureCall &call, const char *name)
{
    const QJsonValue v = call.value(name);
    return v.isString() && v.toString().isEmpty() ? QJsonValue() : v;
}

// The columns a job-item write sets from its parameters.
const struct
{
    const char *param, *column;
} pmColumns[] = {{"pDISCOUNT_ID", "discount_id"},
                 {"ppm_discount_id", "pm_discount_id"},
                 {"prefence_supl_price", "refence_supl_price"},
                 {"pitem_date", "item_date"},
                 {"pART_UNIT_ID", "unit_id"},
                 {"pTAX_ID", "tax_id"},
                 {"pKSH_ID", "ksh_id"},
                 {"pQUANTITY", "quantity"},
                 {"pPRICE", "price"},
                 {"pDISCOUNT", "discount"},
                 {"pDESCRIPTION", "description"},
                 {"pborder_memo", "border_memo"},
                 {"psup_order_type", "sup_order_type"},
                 {"psup_order_cus", "sup_order_cus"},
                 {"psell_price_1", "sell_price_1"},
                 {"padd_charge", "add_charge"},
                 {"psprint_sale_type_id", "sprint_sale_type_id"},
                 {"pCAT_ID", "cat_id"},
                 {"pBOOK_ID", "book_id"},
                 {"PFCJ_CODE", "fcj_code"},
                 {"PLABOUR_CODE", "labour_code"},
                 {"PLABOUR_CODE_1", "labour_code_1"},
                 {"phide_price", "hide_price"},
                 {"pcostcover_id", "costcover_id"},
                 {"pSKILL_ID", "skill_id"},
                 {"pobsolate_percent", "obsolate_percent"},
                 {"pobsolate_value", "obsolate_value"},
                 {"pinv_partnumber", "inv_partnumber"},
                 {"pcondition_code", "condition_code"},
                 {"pmain_item", "main_item"},
                 {"porder_type", "order_type"},
                 {"porder_type_fixed", "order_type_fixed"},
                 {"pgar_item_category_code", "gar_item_category_code"},
                 {"pgar_ref_invoice_num", "gar_ref_invoice_num"},
                 // A fluid line turns into a part line when its part is chosen.
                 {"pWITYPE_ID", "witype_id"}};

void pmSetColumns(Database &db, qint64 item, const ProcedureCall &call)
{
    for (const auto &c : pmColumns) {
        if (!call.find(QLatin1String(c.param)))
            continue;
        db.executeSql(QStringLiteral("update work_item set %1 = :v where witem_id = :w").arg(QLatin1String(c.column)),
                      bindList({{"v", pmValue(call, c.param)}, {"w", item}}));
    }
    // The rate is the VAT key's: the totals and the invoice drafts count the VAT from it.
    if (call.find(QStringLiteral("pTAX_ID")))
        execute(db, QStringLiteral("update work_item set tax_rate = case when tax_id is not null then "
                                   "get_taxrate(tax_id) end where witem_id = :w"),
                {{"w", item}});
    if (isSet(call.value("pmemo")))
        execute(db, QStringLiteral("update work_item set memo = :m where witem_id = :w"),
                {{"m", call.value("pmemo")}, {"w", item}});
    if (isSet(call.value("pWKSTAT_ID")))
        execute(db, QStringLiteral("update work_item set wkstat_id = :s where witem_id = :w"),
                {{"s", integer(call.value("pWKSTAT_ID"))}, {"w", item}});
}

QJsonObject pmInsertJobItem(Database &db, const ProcedureCall &call)
{
    const qint64 job = integer(call.value("pJOB_ID"));
    pmCheckJobOpen(db, job);
    const qint64 article = integer(call.value("pART_ID"));
    // Labour, fees, subcontracted work, hire cars, text lines and parts without a stock
    // article carry their own description (and an invoice part number).
    const QJsonObject a =
        article > 0 ? firstRow(db, QStringLiteral("select art_number, art_name from article where art_id = :a"),
                               {{"a", article}})
                    : QJsonObject{{QStringLiteral("art_number"), pmValue(call, "pinv_partnumber")},
                                  {QStringLiteral("art_name"), pmValue(call, "pDESCRIPTION")}};
    if (a.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: Ismeretlen cikk: %1").arg(article), -20900);
    const qint64 item =
        nextKey(db, "work_item", "witem_id");
    const qint64 itemNo =
        integer(firstRow(db, QStringLiteral("select coalesce(max(item_no), 0) + 1 n from work_item where job_id = :j"),
                         {{"j", job}})
                    .value(QStringLiteral("n")));
    execute(db,
            QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_number, description, item_no, "
                           "art_id, reserve) values (:w, :j, :t, :n, :d, :i, :a, :r)"),
            {{"w", item},
             {"j", job},
             {"t", integer(call.value("pWITYPE_ID"))},
             {"n", a.value(QStringLiteral("art_number"))},
             {"d", a.value(QStringLiteral("art_name"))},
             {"i", itemNo},
             {"a", article},
             {"r", pmValue(call, "pRESERVE")}});
    pmSetColumns(db, item, call);

    qint64 order = integer(call.value("porderid"));
    qint64 head = integer(call.value("porderhead"));
    const double quantity = call.value("pQUANTITY").toDouble();
    if (order == 0 && integer(call.value("pRESERVE")) == 100 && quantity > 0) {
        // The reservation of a stock article: a buyer order of the repair order's payer
        // holds what the free stock gives, the rest is to be ordered.
        // The order is the repair order's site's (the caller's where the repair order names none).
        const QJsonObject wkf = firstRow(
            db,
            QStringLiteral(
                "select w.wkf_id, w.payer, coalesce(w.site_id, %1) site_id from job j join workform w "
                "on w.wkf_id = j.wkf_id where j.job_id = :j")
                .arg(QLatin1String(CallSiteSql)),
            {{"j", job}, {"user", call.userId}, {"site", sessionSiteOfId(call.sessionId)}});
        const qint64 site = integer(wkf.value(QStringLiteral("site_id")));
        head = nextKey(db, "buyer_order_head", "buyer_order_head_id");
        execute(db, QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_deposit_sum, wkf_id) "
                                   "values (:h, :c, 0, :w)"),
                {{"h", head}, {"c", wkf.value(QStringLiteral("payer"))}, {"w", wkf.value(QStringLiteral("wkf_id"))}});
        order = nextKey(db, "buyer_order", "buyer_order_id");
        const double reserved = std::clamp(pmFreeStock(db, article, site), 0.0, quantity);
        execute(db,
                QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, "
                               "reserved_quantity, cus_id, "
                               "site_id, order_state_id, buyer_order_head_id, witem_id, order_type) values "
                               "(:o, :a, :q, :r, :c, "
                               ":s, 20, :h, :w, :t)"),
                {{"o", order},
                 {"a", article},
                 {"q", quantity},
                 {"r", reserved},
                 {"c", wkf.value(QStringLiteral("payer"))},
                 {"s", site},
                 {"h", head},
                 {"w", item},
                 {"t", pmValue(call, "psup_order_type")}});
        // The line holds what its order reserved: the parts issue takes that.
        execute(db, QStringLiteral("update work_item set reserved_quantity = :r where witem_id = :w"),
                {{"r", reserved}, {"w", item}});
    } else if (order > 0) {
        execute(db, QStringLiteral("update buyer_order set witem_id = :w where buyer_order_id = :o"),
                {{"w", item}, {"o", order}});
    }
    if (order > 0)
        execute(db, QStringLiteral("update work_item set bord_id = :o where witem_id = :w"),
                {{"o", order}, {"w", item}});
    return {{QStringLiteral("pWITEM_ID"), item},
            {QStringLiteral("porderhead"), head > 0 ? QJsonValue(head) : QJsonValue()},
            {QStringLiteral("porderid"), order > 0 ? QJsonValue(order) : QJsonValue()}};
}

// A part line's changed quantity is what its buyer order orders: the reservation grows with
// what its site still holds free and gives back what the line no longer needs. Only an order
// that is still a plain reservation follows (nothing of it delivered or issued, not taken
// over as a service order); the others keep what was agreed on them.
void pmFollowQuantity(Database &db, qint64 item, double quantity)
{
    const QJsonObject order = firstRow(
        db,
        QStringLiteral("select b.buyer_order_id, b.art_id, b.site_id, nvl(b.reserved_quantity, 0) reserved "
                       "from buyer_order b join work_item w on w.witem_id = b.witem_id where b.witem_id = :w "
                       "and b.order_state_id = 20 and nvl(b.complete_quantity, 0) = 0 and "
                       "nvl(w.complete_quantity, 0) = 0 and w.bord_id = b.buyer_order_id"),
        {{"w", item}});
    if (order.isEmpty() || quantity <= 0)
        return;
    const double held = order.value(QStringLiteral("reserved")).toDouble();
    const double free = pmFreeStock(db, integer(order.value(QStringLiteral("art_id"))),
                                    integer(order.value(QStringLiteral("site_id"))));
    const double reserved = std::clamp(held + std::max(free, 0.0), 0.0, quantity);
    execute(db,
            QStringLiteral("update buyer_order set ordered_quantity = :q, reserved_quantity = :r where "
                           "buyer_order_id = :o"),
            {{"q", quantity}, {"r", reserved}, {"o", order.value(QStringLiteral("buyer_order_id"))}});
    execute(db, QStringLiteral("update work_item set reserved_quantity = :r where witem_id = :w"),
            {{"r", reserved}, {"w", item}});
}

QJsonObject pmUpdateJobItem(Database &db, const ProcedureCall &call)
{
    const qint64 item = integer(call.value("pWITEM_ID"));
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select job_id, art_id, nvl(reserved_quantity, 0) reserved, nvl(complete_quantity, 0) done, "
            "nvl(kiadott, 0) issued, quantity, "
            "(select count(*) from buyer_order b where b.witem_id = w.witem_id and "
            "nvl(b.reserved_quantity, 0) > 0) orders from work_item w where witem_id = :w"),
        {{"w", item}});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20900: A tétel nem létezik: %1").arg(item), -20900);
    pmCheckJobOpen(db, integer(row.value(QStringLiteral("job_id"))));
    // A line's article is not swapped under what is reserved or issued of it: the reservation
    // and the issue would stay on the former article.
    const qint64 article = integer(call.value("pART_ID"));
    if (article && integer(row.value(QStringLiteral("art_id"))) &&
        article != integer(row.value(QStringLiteral("art_id"))) &&
        (decimalNumber(row.value(QStringLiteral("reserved"))) > 0 ||
         decimalNumber(row.value(QStringLiteral("done"))) > 0 ||
         integer(row.value(QStringLiteral("orders"))) > 0))
        throw DatabaseError(
            QStringLiteral("ORA-20900: A tétel cikke nem cserélhető, amíg foglalás vagy kiadás van "
                           "rajta: %1")
                .arg(item),
            -20900);
    // What left the store for the line is what it sells at least: the invoice takes the
    // line's quantity.
    const bool quantityGiven = call.find(QStringLiteral("pQUANTITY")) != nullptr;
    const Decimal issued = Decimal::FromDouble(decimalNumber(row.value(QStringLiteral("issued"))));
    if (quantityGiven && issued > Decimal() &&
        checkedDraftNumber(call.value("pQUANTITY"), QStringLiteral("A tétel mennyisége"), Decimal(), Decimal(1000000000)) <
            issued)
        throw DatabaseError(QStringLiteral("ORA-20900: A tétel mennyisége nem lehet kevesebb a kiadott "
                                           "mennyiségnél (%1): %2")
                                .arg(issued.ToString(), text(call.value("pQUANTITY"))),
                            -20900);
    pmSetColumns(db, item, call);
    // A labour line divided among its workers: the time they divided, in the proportion the
    // quantity changed, is what is done of it.
    if (quantityGiven && text(call.value("pdivided_follows")) == QLatin1String("y") &&
        decimalNumber(row.value(QStringLiteral("quantity"))) != 0)
        execute(db,
                QStringLiteral("update work_item set complete_quantity = round(:q * (select nvl(sum(l.inv_time), 0) "
                               "from labour_worker l where l.witem_id = :w and l.invitem_id is null and "
                               "l.intvitem_id is null and l.shitem_id is null) / :before, 4) where witem_id = :w"),
                {{"q", call.value("pQUANTITY")}, {"before", row.value(QStringLiteral("quantity"))}, {"w", item}});
    if (article)
        execute(db,
                QStringLiteral("update work_item set art_id = :a, art_number = (select art_number from article "
                               "where art_id = :a) where witem_id = :w"),
                {{"a", article}, {"w", item}});
    if (call.find(QStringLiteral("pQUANTITY")))
        pmFollowQuantity(db, item, call.value("pQUANTITY").toDouble());
    return {{QStringLiteral("pWITEM_ID"), item}};
}

// The voucher of a receipt or an issue on the first prefix of the move type, the site's
// own first.
StoreMoveVoucher pmSiteVoucher(Database &db, int movetype, qint64 site, qint64 user)
{
    const QJsonObject prefix = firstRow(
        db,
        QStringLiteral("select prefix_id, prefix_value from prefix where movetype_id = :m and deleted is null "
                       "order by case when site_id = :s then 0 else 1 end, prefix_id"),
        {{"m", movetype}, {"s", site}});
    if (prefix.isEmpty())
        throw DatabaseError(
            QStringLiteral("ORA-20900: A telephelynek nincs %1 mozgásnemű előtagja.").arg(movetype), -20900);
    StoreMoveVoucher v;
    v.prefix = text(prefix.value(QStringLiteral("prefix_value")));
    v.prefixId = integer(prefix.value(QStringLiteral("prefix_id")));
    v.movetype = movetype;
    v.siteId = site;
    v.userId = user;
    return v;
}

// write_rece_and_to_worker: the work item is written as insert_jobitem or update_jobitem
// would (without a reservation), then the part received from the supplier enters the
// site's first stock on a receipt, and what is issued to the worker leaves it on an issue
// to the repair order and counts as issued and completed on the item.
QJsonObject pmReceiveAndIssue(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("receive_and_move_to_worker")});
    const qint64 article = integer(call.value("pART_ID"));
    if (article <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A bevételhez cikk kell."), -20900);
    const double received = call.value("pin_quantity").toDouble();
    const double issued = call.value("pout_quantity").toDouble();
    if (received < 0 || issued < 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A mennyiség nem lehet negatív."), -20900);
    const qint64 supplier = integer(call.value("psupplier"));
    if (received > 0 && supplier <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A bevételhez szállító kell."), -20900);
    const qint64 worker = integer(call.value("pworker"));
    if (issued > 0 && worker <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A kiadáshoz dolgozó kell."), -20900);
    const qint64 existing = integer(call.value("pWITEM_ID"));
    const qint64 item = existing > 0 ? integer(pmUpdateJobItem(db, call).value(QStringLiteral("pWITEM_ID")))
                                     : integer(pmInsertJobItem(db, call).value(QStringLiteral("pWITEM_ID")));
    const QJsonObject order = firstRow(
        db, QStringLiteral("select j.wkf_id from work_item i join job j on j.job_id = i.job_id where i.witem_id = :w"),
        {{"w", item}});
    const qint64 site = integer(call.value("psite_id")) > 0 ? integer(call.value("psite_id"))
                                                            : integer(firstRow(db, QStringLiteral("select self_site() s"))
                                                                          .value(QStringLiteral("s")));
    const qint64 stock = integer(
        firstRow(db, QStringLiteral("select min(stock_id) s from stock where site_id = :s and deleted is null"),
                 {{"s", site}})
            .value(QStringLiteral("s")));
    if (stock <= 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A telephelynek nincs raktára."), -20900);
    QJsonObject answer{{QStringLiteral("pWITEM_ID"), item}};
    if (received > 0) {
        StoreMoveVoucher receipt = pmSiteVoucher(db, 1, site, call.userId);
        receipt.inOut = 1;
        receipt.customerId = supplier;
        receipt.wkfId = integer(order.value(QStringLiteral("wkf_id")));
        receipt.supplyVoucher = pmValue(call, "pshipment_note_num");
        StoreMoveLine line;
        line.artId = article;
        line.quantity = received;
        line.toType = 1;
        line.toId = stock;
        line.certifiedPrice = call.value("pin_price").isNull() ? QJsonValue() : call.value("pin_price");
        line.storePrice = line.certifiedPrice;
        line.unitId = pmValue(call, "pART_UNIT_ID");
        line.witemId = item;
        line.memo = pmValue(call, "plocator");
        receipt.lines.append(line);
        answer.insert(QStringLiteral("preceipt_id"), postStoreMoveVoucher(db, receipt));
    }
    if (issued > 0) {
        StoreMoveVoucher issue = pmSiteVoucher(db, 19, site, call.userId);
        issue.inOut = 2;
        issue.wkfId = integer(order.value(QStringLiteral("wkf_id")));
        StoreMoveLine line;
        line.artId = article;
        line.quantity = issued;
        line.fromType = 1;
        line.fromId = stock;
        line.sellPrice = pmValue(call, "pPRICE");
        line.unitId = pmValue(call, "pART_UNIT_ID");
        line.witemId = item;
        line.memo = QJsonValue(QStringLiteral("%1").arg(worker));
        issue.lines.append(line);
        answer.insert(QStringLiteral("pissue_id"), postStoreMoveVoucher(db, issue));
        execute(db,
                QStringLiteral("update work_item set kiadott = coalesce(kiadott, 0) + :q, complete_quantity = "
                               "coalesce(complete_quantity, 0) + :q where witem_id = :w"),
                {{"q", issued}, {"w", item}});
    }
    return answer;
}

// The payer's buyer order becomes a service order of the repair order. An order that
// shares its head with others moves to a head of its own, taking over the deposit
// asked for; the reference server issues no deposit invoices.
QJsonObject pmChangeOrderToService(Database &db, const ProcedureCall &call)
{
    const qint64 order = integer(call.value("porderid"));
    const QJsonObject row = firstRow(
        db, QStringLiteral("select bhead_id, order_state_id, witem_id from buyer_order where bord_id = :o"),
        {{"o", order}});
    if (row.isEmpty() || integer(row.value(QStringLiteral("order_state_id"))) >= 70 ||
        integer(row.value(QStringLiteral("witem_id"))) > 0)
        throw DatabaseError(QStringLiteral("ORA-20900: A vevői rendelés már nem vehető át: %1").arg(order), -20900);
    qint64 head = integer(row.value(QStringLiteral("bhead_id")));
    const qint64 wkf = integer(call.value("new_wkf"));
    if (integer(call.value("ordercount")) > 0) {
        const double deposit = call.value("deposit").toDouble();
        const qint64 newHead =
            nextKey(db, "buyer_order_head", "buyer_order_head_id");
        execute(db,
                QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_deposit_sum, wkf_id) values "
                               "(:h, :c, :d, :w)"),
                {{"h", newHead}, {"c", integer(call.value("cus_id"))}, {"d", deposit}, {"w", wkf}});
        execute(db,
                QStringLiteral("update buyer_order_head set order_deposit_sum = order_deposit_sum - :d "
                               "where buyer_order_head_id = :h"),
                {{"d", deposit}, {"h", head}});
        head = newHead;
    } else {
        execute(db, QStringLiteral("update buyer_order_head set wkf_id = :w where buyer_order_head_id = :h"),
                {{"w", wkf}, {"h", head}});
    }
    execute(db, QStringLiteral("update buyer_order set buyer_order_head_id = :h, order_state_id = 30 where buyer_order_id = :o"),
            {{"h", head}, {"o", order}});
    return {{QStringLiteral("new_order_head"), head},
            {QStringLiteral("new_deposit_inv"), QJsonValue()},
            {QStringLiteral("st_deposit_inv"), QJsonValue()},
            {QStringLiteral("new1_deposit_inv"), QJsonValue()}};
}

// The quantity of the new part that stands for the quantity of the old one in its
// unit: the same when the new part is kept in that unit, converted when a conversion
// exists, else 0.
QJsonObject pmChangeArtUnitQuantity(Database &db, const ProcedureCall &call)
{
    const qint64 out = integer(call.value("part_out"));
    const qint64 unit = integer(call.value("punit_id"));
    const double quantity = call.value("pquantity").toDouble();
    const QJsonObject a = firstRow(db, QStringLiteral("select unit_id from article where art_id = :a"), {{"a", out}});
    if (a.isEmpty())
        return {{QStringLiteral("result"), 0}};
    const qint64 outUnit = integer(a.value(QStringLiteral("unit_id")));
    if (unit == 0 || unit == outUnit)
        return {{QStringLiteral("result"), quantity}};
    const QJsonObject c = firstRow(
        db, QStringLiteral("select multiplier from art_unit_conv where art_id = :a and unit_id = :u and to_unit_id = :t"),
        {{"a", out}, {"u", unit}, {"t", outUnit}});
    return {{QStringLiteral("result"), c.isEmpty() ? 0.0 : quantity * c.value(QStringLiteral("multiplier")).toDouble()}};
}

void setupPartsMove(AppServer &server)
{
    Database &db = server.database();
    sqlite3 *handle = db.handle();
    registerSqlFunction(handle, "IS_STOCK_BRAND", 1, SQLITE_UTF8, nullptr, pmIsStockBrand);
    registerSqlFunction(handle, "ARTUNIT_QUANTITY", 3, SQLITE_UTF8, nullptr, pmArtUnitQuantity);
    db.registerProcedure(QStringLiteral("INSERT_JOBITEM"), anyRightOf({"workform_edit"}), &pmInsertJobItem);
    db.registerProcedure(QStringLiteral("UPDATE_JOBITEM"), anyRightOf({"workform_edit"}), &pmUpdateJobItem);
    db.registerProcedure(QStringLiteral("service.change_order_type_to_service"), anyRightOf({"workform_edit"}), &pmChangeOrderToService);
    db.registerProcedure(QStringLiteral("change_art_unit_quantity"), anyRightOf({"workform_edit"}), &pmChangeArtUnitQuantity);
    db.registerProcedure(QStringLiteral("write_rece_and_to_worker"), anyRightOf({"receive_and_move_to_worker"}), &pmReceiveAndIssue);
    db.registerProcedure(QStringLiteral("stock.is_article_pricelist"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        const bool listed = !firstRow(d,
                                      QStringLiteral("select 1 f from article_pricelist where upper(art_number) = "
                                                     "upper(:n) or upper(art_number) = (select upper(art_number) "
                                                     "from article where art_id = :a)"),
                                      {{"n", text(call.value("partnumber"))}, {"a", integer(call.value("partid"))}})
                                 .isEmpty();
        return QJsonObject{{QStringLiteral("result"), listed ? QJsonValue(QStringLiteral("y")) : QJsonValue()}};
    });
}

} // namespace

const AreaRegistration partsMoveArea("workshop.parts_move", &setupPartsMove);

} // namespace qiro::server
